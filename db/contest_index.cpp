#include "db/contest_index.h"

#include <algorithm>
#include <cmath>

#include "db/kisadata.h"
#include "platform/table/text_format.h"
#include "platform/table/value_access.h"

namespace {

// A number as stored in the file, read as the table engine reads it: a number, a text that
// reads as one, or none.
QVariant storedNumber(const QVariant& stored) {
    if (stored.isNull()) return QVariant();
    if (stored.typeId() != QMetaType::QString) return stored.toDouble();
    const auto number = tbl::text::parseNumber(stored.toString());
    return number ? QVariant(*number) : QVariant();
}

// -0 and 0 are one number, and one key.
double keyNumber(double value) {
    return value == 0 ? 0.0 : value;
}

}  // namespace

// --- squares ------------------------------------------------------------------------------

SquarePlace SquarePlace::of(const QVariant& band, const QString& locator) {
    SquarePlace place;
    place.hasBand = !tbl::isEmpty(band);
    place.band = keyNumber(tbl::numberOf(band));
    place.squareLength = int(std::min<qsizetype>(locator.size(), 4));
    for (int i = 0; i < place.squareLength; ++i) {
        place.square |= quint64(locator.at(i).unicode()) << (16 * i);
    }
    return place;
}

bool SquarePlace::beginsWith(const SquarePlace& other) const {
    if (squareLength < other.squareLength) return false;
    const quint64 mask =
        other.squareLength == 4 ? ~quint64(0) : (quint64(1) << (16 * other.squareLength)) - 1;
    return (square & mask) == other.square;
}

size_t qHash(const SquarePlace& place, size_t seed) {
    return qHashMulti(seed, place.hasBand, place.band, place.square, place.squareLength);
}

// --- the questions ------------------------------------------------------------------------

namespace {

// The rows with the call on the band, found through the call's case-insensitive index; an
// empty call is the rows without one.
int countInFile(TKisadata& data, const QString& call, const QVariant& band,
                const QVariant& contest) {
    QString sql = QStringLiteral("SELECT count(*) FROM kisarivi.kisarivi WHERE Band IS ?2 AND ");
    sql += call.isEmpty() ? QStringLiteral("Kutsu IS NULL")
                          : QStringLiteral("Kutsu = ?1 COLLATE NOCASE AND Kutsu = ?1");
    if (contest.isValid()) sql += QStringLiteral(" AND Kisanumero = ?3");
    tbl::Statement select(data.db, sql);
    if (!call.isEmpty()) select.bind(1, call);
    select.bind(2, band);
    if (contest.isValid()) select.bind(3, contest);
    return select.step() ? select.column(0).toInt() : 0;
}

}  // namespace

size_t qHash(const ContestIndex::CallOnBand& key, size_t seed) {
    return qHashMulti(seed, key.call, key.hasBand, key.band);
}

int ContestIndex::workedOnBand(const QString& call, const QVariant& band) {
    if (!current()) {
        const QVariant contest = data_.Table1Kisanumero->value();
        return contest.isValid() ? countInFile(data_, call, band, contest) : 0;
    }
    const auto id = callIds_.constFind(call);
    if (id == callIds_.constEnd()) return 0;
    const SquarePlace place = SquarePlace::of(band, QString());
    return callCounts_.value({*id, place.hasBand, place.band});
}

int ContestIndex::workedOnBandInAnyContest(const QString& call, const QVariant& band) {
    return countInFile(data_, call, band, QVariant());
}

bool ContestIndex::squareWorkedByAnother(const QVariant& band, const QString& call,
                                         const QString& square, std::optional<int> before) {
    if (!current()) build();
    const SquarePlace wanted = SquarePlace::of(band, square);
    const int station = callIds_.value(call, -1);
    if (!before && wanted.squareLength == 4) return squares_.workedByAnother(wanted, station);
    return workedBefore(wanted, station, before.value_or(int(rows_.size())));
}

scoring::Totals ContestIndex::totals() {
    if (!current()) build();
    const ContestType& type = contestTypeOf(data_.contestType());
    if (&type != pointsType_) scoreRows(type);
    if (!bestKnown_) findBest();
    scoring::Totals sums;
    sums.points = fractionalRows_ == 0 ? wholePoints_ : pointsInOrder();
    sums.squares = newSquares_;
    sums.municipalities = int(municipalityCounts_.size());
    if (best_) {
        sums.bestQrb = best_->qrb;
        sums.bestStation = calls_[size_t(best_->call)];
    }
    return scoring::scored(sums, type);
}

int ContestIndex::rowCount() {
    if (!current()) build();
    return int(rows_.size());
}

SquarePlace ContestIndex::placeAt(int position) const {
    return rows_[size_t(position)].place;
}

// The rows of the squares at `before` and at the changed row are walked once in QSO-number
// order, counting per call the rows seen so far: a row opens its square when every earlier row
// of the square is its own station's. A locator cut short asks the rows before it on its own.
std::vector<ContestIndex::Mark> ContestIndex::marksChangedAfter(int position,
                                                                const SquarePlace& before) {
    struct Square {
        SquarePlace place;
        QHash<int, int> seen{};  // rows so far by call
        int total = 0;
    };
    std::vector<Square> squares{{before}};
    const SquarePlace& now = rows_[size_t(position)].place;
    if (!(now == before)) squares.push_back({now});
    std::vector<Mark> marks;
    const auto mark = [&](int at, bool opens) {
        if (opens != rows_[size_t(at)].newSquare) marks.push_back({at, opens});
    };
    for (int j = 0; j < int(rows_.size()); ++j) {
        const Row& row = rows_[size_t(j)];
        const bool remarked = j > position && !row.duplicate;
        if (row.place.squareLength == 4) {
            for (Square& square : squares) {
                if (row.place.square != square.place.square || !(row.place == square.place)) {
                    continue;
                }
                if (remarked) mark(j, square.total == square.seen.value(row.call));
                ++square.total;
                ++square.seen[row.call];
            }
        } else if (row.place.squareLength > 0 && remarked &&
                   std::any_of(squares.begin(), squares.end(), [&](const Square& s) {
                       return row.place.onBandOf(s.place) && s.place.beginsWith(row.place);
                   })) {
            mark(j, opensSquare(j));
        }
    }
    return marks;
}

bool ContestIndex::opensSquare(int position) const {
    const Row& row = rows_[size_t(position)];
    return !workedBefore(row.place, row.call, position);
}

bool ContestIndex::workedBefore(const SquarePlace& place, int call, int end) const {
    const auto last = rows_.begin() + std::clamp(end, 0, int(rows_.size()));
    return std::any_of(rows_.begin(), last, [&](const Row& earlier) {
        return earlier.call != call && earlier.place.onBandOf(place) &&
               earlier.place.beginsWith(place);
    });
}

// --- keeping it ---------------------------------------------------------------------------

// The order of the QSO table's primary index: the QSO number, an empty one first, then the
// rowid.
bool ContestIndex::inOrder(const Row& a, const Row& b) {
    if (a.hasNumber != b.hasNumber) return !a.hasNumber;
    if (a.number != b.number) return a.number < b.number;
    return a.rowid < b.rowid;
}

bool ContestIndex::current() {
    return built_ && data_.Table1Kisanumero->value() == contest_;
}

// The contest's rows are read in the order of the QSO-number index, which is the view's order
// unless a number is stored as text: they are sorted then. A build in slices goes on from the
// last row read by its number and rowid, which the index orders as well.
void ContestIndex::build() {
    if (!reading_ || reading_->contest != data_.Table1Kisanumero->value()) startReading();
    readRows(-1);
    finishReading();
}

bool ContestIndex::buildSome(int rows) {
    if (current()) return true;
    if (!reading_ || reading_->contest != data_.Table1Kisanumero->value()) startReading();
    if (readRows(rows) == rows) return false;
    finishReading();
    return true;
}

void ContestIndex::startReading() {
    built_ = false;
    rows_.clear();
    calls_.clear();
    callIds_.clear();
    callCounts_.clear();
    squares_ = {};
    municipalityCounts_.clear();
    newSquares_ = 0;
    pointsType_ = &contestTypeOf(data_.contestType());
    wholePoints_ = 0;
    fractionalRows_ = 0;
    best_.reset();
    bestKnown_ = true;
    reading_.emplace();
    reading_->contest = data_.Table1Kisanumero->value();
}

int ContestIndex::readRows(int limit) {
    if (!reading_->contest.isValid()) return 0;
    int read = 0;
    // The rows without a number, all of them, and in the first slice.
    if (!reading_->unnumberedRead) {
        read = readWhere(QStringLiteral("Kusonumero IS NULL ORDER BY rowid"), -1);
        reading_->unnumberedRead = true;
    }
    const int rest = limit < 0 ? limit : std::max(limit - read, 0);
    if (!reading_->lastNumber.isValid()) {
        return read +
               readWhere(QStringLiteral("Kusonumero IS NOT NULL ORDER BY Kusonumero, rowid"), rest);
    }
    return read +
           readWhere(QStringLiteral("(Kusonumero, rowid) > (?2, ?3) ORDER BY Kusonumero, rowid"),
                     rest, reading_->lastNumber, reading_->lastRowid);
}

int ContestIndex::readWhere(const QString& condition, int limit, const QVariant& lastNumber,
                            qint64 lastRowid) {
    QString sql = QStringLiteral(
                      "SELECT rowid, Kusonumero, Kutsu, Band, substr(Qra, 1, 4), Qrb, Ohc, "
                      "Uusi = 'N', Tupla = 'D' FROM kisarivi.kisarivi WHERE Kisanumero = ?1 AND ") +
                  condition;
    if (limit >= 0) sql += QStringLiteral(" LIMIT ?4");
    tbl::Statement select(data_.db, sql);
    select.bind(1, reading_->contest);
    if (lastNumber.isValid()) {
        select.bind(2, lastNumber);
        select.bind(3, lastRowid);
    }
    if (limit >= 0) select.bind(4, limit);
    int read = 0;
    for (; select.step(); ++read) {
        Row row = rowOf(select);
        count(row, 1);
        rows_.push_back(row);
        // Where the next slice goes on: the number as stored, which the index orders.
        if (const QVariant stored = select.column(1); !stored.isNull()) {
            reading_->lastNumber = stored;
            reading_->lastRowid = row.rowid;
        }
    }
    return read;
}

ContestIndex::Row ContestIndex::rowOf(const tbl::Statement& select) {
    Row row;
    row.rowid = select.column(0).toLongLong();
    const QVariant number = storedNumber(select.column(1));
    row.hasNumber = number.isValid();
    row.number = tbl::numberOf(number);
    row.call = callId(select.column(2).toString());
    row.place = SquarePlace::of(storedNumber(select.column(3)), select.column(4).toString());
    const QVariant qrb = storedNumber(select.column(5));
    row.hasQrb = qrb.isValid();
    row.qrb = tbl::numberOf(qrb);
    row.ohc = keyNumber(tbl::numberOf(storedNumber(select.column(6))));
    row.newSquare = select.column(7).toInt() == 1;
    row.duplicate = select.column(8).toInt() == 1;
    return row;
}

void ContestIndex::finishReading() {
    contest_ = reading_->contest;
    reading_.reset();
    built_ = true;
    if (!std::is_sorted(rows_.begin(), rows_.end(), inOrder)) {
        std::sort(rows_.begin(), rows_.end(), inOrder);
    }
}

ContestIndex::Row ContestIndex::rowOfFields() {
    const TKisadata& d = data_;
    Row row;
    const QVariant number = d.Table2Kusonumero->value();
    row.hasNumber = number.isValid();
    row.number = tbl::numberOf(number);
    row.call = callId(d.Table2Kutsu->asString());
    row.place = SquarePlace::of(d.Table2Band->value(), d.Table2Qra->asString());
    const QVariant qrb = d.Table2Qrb->value();
    row.hasQrb = qrb.isValid();
    row.qrb = tbl::numberOf(qrb);
    row.ohc = keyNumber(tbl::numberOf(d.Table2Ohc->value()));
    row.newSquare = d.Table2Uusi->asString() == QLatin1String("N");
    row.duplicate = d.Table2Tupla->asString() == QLatin1String("D");
    return row;
}

int ContestIndex::callId(const QString& call) {
    const auto found = callIds_.constFind(call);
    if (found != callIds_.constEnd()) return *found;
    calls_.push_back(call);
    return *callIds_.insert(call, int(calls_.size()) - 1);
}

namespace {

bool whole(double points) {
    return std::floor(points) == points && std::abs(points) < 0x1p52;
}

}  // namespace

void ContestIndex::scoreRows(const ContestType& type) {
    pointsType_ = &type;
    wholePoints_ = 0;
    fractionalRows_ = 0;
    for (Row& row : rows_) {
        score(row);
        sumPoints(row, 1);
    }
}

void ContestIndex::score(Row& row) const {
    row.points =
        scoring::qsoPoints({row.duplicate, row.hasQrb, row.qrb, row.place.band}, *pointsType_);
}

void ContestIndex::sumPoints(const Row& row, int by) {
    if (whole(row.points)) {
        wholePoints_ += by * row.points;
    } else {
        fractionalRows_ += by;
    }
}

double ContestIndex::pointsInOrder() const {
    double points = 0;
    for (const Row& row : rows_) points += row.points;
    return points;
}

void ContestIndex::findBest() {
    best_.reset();
    for (const Row& row : rows_) {
        if (row.hasQrb && (!best_ || row.qrb > best_->qrb)) best_ = row;
    }
    bestKnown_ = true;
}

// Adds a row's part of the counts (by 1) or takes it away (by -1).
void ContestIndex::count(Row& row, int by) {
    const SquarePlace& place = row.place;
    const CallOnBand onBand{row.call, place.hasBand, place.band};
    changeCount(callCounts_, onBand, by);
    squares_.count(place, row.call, by);
    if (row.ohc != 0) changeCount(municipalityCounts_, row.ohc, by);
    if (row.newSquare) newSquares_ += by;
    if (by > 0) score(row);
    sumPoints(row, by);
    if (by < 0 && best_ && best_->rowid == row.rowid) bestKnown_ = false;
    const bool further =
        bestKnown_ && row.hasQrb &&
        (!best_ || row.qrb > best_->qrb || (row.qrb == best_->qrb && inOrder(row, *best_)));
    if (by > 0 && further) best_ = row;
}

void ContestIndex::rowWritten(qint64 rowid, tbl::RowWrite write) {
    reading_.reset();
    if (!built_) return;
    // A row written while another contest is current may be one of these rows, or become one.
    if (!current()) {
        built_ = false;
        return;
    }
    Row row = rowOfFields();
    row.rowid = rowid;
    const int at = find(row, write);
    const bool stays =
        write != tbl::RowWrite::Deleted && data_.Table2Kisanumero->value() == contest_;
    if (at >= 0 && stays && !inOrder(row, rows_[size_t(at)]) && !inOrder(rows_[size_t(at)], row)) {
        // Its place in the order stays.
        count(rows_[size_t(at)], -1);
        rows_[size_t(at)] = row;
        count(rows_[size_t(at)], 1);
        return;
    }
    if (at >= 0) erase(at);
    if (stays) insert(row);
}

// Where the written row was: found by its place in the order (its number as written, or as it
// was for a deleted row), or else row by row (its number changed, or it came from another
// contest); -1 for a new row or one that was not the contest's.
int ContestIndex::find(const Row& row, tbl::RowWrite write) const {
    if (write == tbl::RowWrite::Inserted) return -1;
    const auto place = std::lower_bound(rows_.begin(), rows_.end(), row, inOrder);
    if (place != rows_.end() && place->rowid == row.rowid) return int(place - rows_.begin());
    const auto found = std::find_if(rows_.begin(), rows_.end(),
                                    [&](const Row& r) { return r.rowid == row.rowid; });
    return found == rows_.end() ? -1 : int(found - rows_.begin());
}

void ContestIndex::insert(const Row& row) {
    count(*rows_.insert(std::upper_bound(rows_.begin(), rows_.end(), row, inOrder), row), 1);
}

void ContestIndex::erase(int position) {
    count(rows_[size_t(position)], -1);
    rows_.erase(rows_.begin() + position);
}
