#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "db/scoring.h"
#include "platform/table/table.h"

class TKisadata;

// A row's band and square, as the new-square rules compare them: the band's number (an empty band
// equal only to an empty one) and the first four characters of its locator, packed.
struct SquarePlace {
    bool hasBand = false;
    double band = 0;
    quint64 square = 0;
    int squareLength = 0;  // 4, or fewer for a locator cut short; 0 without a locator

    static SquarePlace of(const QVariant& band, const QString& locator);
    bool onBandOf(const SquarePlace& other) const {
        return hasBand == other.hasBand && band == other.band;
    }
    // Whether the locator here begins with the other's square (or with all of a shorter one).
    bool beginsWith(const SquarePlace& other) const;
    friend bool operator==(const SquarePlace&, const SquarePlace&) = default;
};
size_t qHash(const SquarePlace& place, size_t seed = 0);

// A count changed by `by`; a count that reaches 0 goes, so that the hash holds only what is there.
template <class Key>
void changeCount(QHash<Key, int>& counts, const Key& key, int by) {
    if ((counts[key] += by) == 0) counts.remove(key);
}

// How many rows of each station worked each four-character square on each band; a station is
// known by its call, or by a number that stands for it.
template <class Call>
class SquareCalls {
  public:
    // A row's part added (by 1) or taken away (by -1); a row without a full square has none.
    void count(const SquarePlace& place, const Call& call, int by = 1) {
        if (place.squareLength < 4) return;
        changeCount(rows_, place, by);
        changeCount(byCall_, ByCall{place, call}, by);
    }
    // Whether a station other than `call` worked the four-character square on the band.
    bool workedByAnother(const SquarePlace& place, const Call& call) const {
        return rows_.value(place) > byCall_.value(ByCall{place, call});
    }

  private:
    struct ByCall {
        SquarePlace place;
        Call call;
        friend bool operator==(const ByCall&, const ByCall&) = default;
        friend size_t qHash(const ByCall& key, size_t seed) {
            return qHashMulti(seed, key.place, key.call);
        }
    };
    QHash<SquarePlace, int> rows_;
    QHash<ByCall, int> byCall_;
};

// What logging and the totals ask of all the QSO rows of the current contest: how often a call
// was worked on a band, whether another station worked a square, the totals, and the marks that
// a changed row gives the rows after it. It is built from the contest's rows read in the order
// of the QSO-number index, either a slice at a time while the main window is idle (so that the
// first F2 after a move finds it ready) or at once by the first question that needs it, and then
// kept up to date from every row that the QSO table writes (TKisadata passes them on); it is
// built again only for another contest, or after a rollback has put the files back (forget()).
//
// Bands compare as numbers, an empty band equal only to an empty one; calls as exact texts.
class ContestIndex {
  public:
    explicit ContestIndex(TKisadata& data) : data_(data) {}

    // The current contest's rows with the call on the band. Before the index is built it is
    // answered by one indexed query, so the first call typed after start reads no whole contest.
    int workedOnBand(const QString& call, const QVariant& band);
    // The same count over the rows of every contest, by the same query.
    int workedOnBandInAnyContest(const QString& call, const QVariant& band);
    // Whether a row of another station on the band has a locator that begins with the square
    // (its first four characters, or all of a locator cut short): any row of the contest, or
    // only the rows before `position` in QSO-number order.
    bool squareWorkedByAnother(const QVariant& band, const QString& call, const QString& square,
                               std::optional<int> before = std::nullopt);
    scoring::Totals totals();

    // Rows by their place in QSO-number order, which is the order of the QSO table's normal
    // view.
    int rowCount();
    qint64 rowidAt(int position) const { return rows_[size_t(position)].rowid; }

    // A stored row's band and square, to compare with what the row becomes.
    SquarePlace placeAt(int position) const;
    // After the row at `position` was stored with a new band or locator (it was at `before`):
    // the rows after it whose new-square mark the rows before them no longer give, with the mark
    // they should have. A duplicate ("D") keeps its mark.
    struct Mark {
        int position;
        bool opens;
    };
    std::vector<Mark> marksChangedAfter(int position, const SquarePlace& before);

    // Built now for the current contest, so that the rows about to be written enter it one by one
    // (an import into a new contest) instead of being read back when next asked.
    void buildNow() { build(); }
    // Whether it is built for the current contest.
    bool current();
    // Reads at most `rows` more rows of the current contest into the index; true when it is
    // built. A row written meanwhile starts the reading again, as another contest does.
    bool buildSome(int rows);
    // Passed on from the QSO table for every row it writes, while its fields read that row.
    void rowWritten(qint64 rowid, tbl::RowWrite write);
    // The files were put back: the index is built again when next asked.
    void forget() {
        built_ = false;
        reading_.reset();
    }

  private:
    struct Row {
        qint64 rowid = 0;
        SquarePlace place;
        bool hasNumber = false;
        double number = 0;  // the QSO number, which orders the rows
        bool hasQrb = false;
        double qrb = 0;
        double ohc = 0;
        int call = 0;  // in calls_
        bool newSquare = false;
        bool duplicate = false;
        double points = 0;  // by the rules of pointsType_
    };
    struct CallOnBand {
        int call;
        bool hasBand;
        double band;
        friend bool operator==(const CallOnBand&, const CallOnBand&) = default;
    };
    friend size_t qHash(const CallOnBand& key, size_t seed);

    // Where a build that is read a slice at a time has come to in the QSO-number index: the
    // rows without a number first, then the numbered ones after the last read.
    struct Reading {
        QVariant contest;
        bool unnumberedRead = false;
        QVariant lastNumber;  // as stored; invalid before the first numbered row
        qint64 lastRowid = 0;
    };

    static bool inOrder(const Row& a, const Row& b);
    void build();
    void startReading();
    // Reads up to `limit` rows (all when negative) after those read; the number it read.
    int readRows(int limit);
    // The rows of the contest under the condition, up to `limit`, with ?2 and ?3 bound to the
    // last number and rowid read when the number is given.
    int readWhere(const QString& condition, int limit, const QVariant& lastNumber = {},
                  qint64 lastRowid = 0);
    Row rowOf(const tbl::Statement& select);
    void finishReading();
    Row rowOfFields();
    int callId(const QString& call);
    void count(Row& row, int by);
    int find(const Row& row, tbl::RowWrite write) const;
    void insert(const Row& row);
    void erase(int position);
    bool opensSquare(int position) const;
    // Whether a row of another station among the first `end` rows, on the place's band, has a
    // locator that begins with its square.
    bool workedBefore(const SquarePlace& place, int call, int end) const;
    void scoreRows(const ContestType& type);
    // The row's points by the rules of pointsType_.
    void score(Row& row) const;
    // The row's points added to the sum (by 1) or taken away from it (by -1).
    void sumPoints(const Row& row, int by);
    double pointsInOrder() const;
    void findBest();

    TKisadata& data_;
    bool built_ = false;
    std::optional<Reading> reading_;  // a build under way
    QVariant contest_;                // the contest number that the rows are of
    std::vector<Row> rows_;
    std::vector<QString> calls_;
    QHash<QString, int> callIds_;
    QHash<CallOnBand, int> callCounts_;
    SquareCalls<int> squares_;
    QHash<double, int> municipalityCounts_;  // Ohc other than 0
    int newSquares_ = 0;
    // The rows' points: while every row scores a whole number, their sum is exact in any order
    // and kept row by row; otherwise it is summed in QSO-number order, as a log is read.
    const ContestType* pointsType_ = nullptr;
    double wholePoints_ = 0;
    int fractionalRows_ = 0;
    // The first row at the longest distance; unknown after that row changed or went.
    std::optional<Row> best_;
    bool bestKnown_ = true;
};
