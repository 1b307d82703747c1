/*
 * Selects the QSOs of all contests on one band and in one date range, and turns them into a
 * grouped text list with totals. saveSquareList drives it: SquareListSelection filters the QSO
 * table, squareListQsos copies the rows, squareListLines feeds them to a ListWriter, and the file
 * is written after the selection has ended. Grouping compares a QSO only with the one before it,
 * so the rows must arrive sorted. The filter values live in data.params, which an enclosing view
 * may share, so they are saved and put back.
 */
#include "io/square_list.h"

#include "db/kisadata.h"
#include "io/field_text.h"
#include "io/protected_files.h"
#include "io/saved_file.h"
#include "io/text_codec.h"

namespace io {

namespace {

constexpr int kSquareLength = 4;
const QString kIndent = QStringLiteral("     ");

// Builds the lines as the list goes from one QSO to the next.
class ListWriter {
  public:
    explicit ListWriter(bool bigSquares) : bigSquares_(bigSquares) {}

    // Opens the list: with no earlier QSO to compare with, it writes all three headings and starts
    // both counts at 1. It has to run once before next().
    void first(const SquareListQso& qso) {
        mode(qso);
        date(qso);
        heading(squareOf(qso.qra, bigSquares_));
        list_.lines << kIndent + qso.kutsu + QLatin1Char(' ') + qso.qra;
        list_.squares = 1;
        list_.qsos = 1;
    }

    // Writes only the headings that changed, except that a new date repeats the square under it.
    // With big squares, KP14RA followed by KP14XB on the next day gives the date and KP14 again,
    // while squares stays 1 and qsos becomes 2. A square that returns after another one is counted
    // again.
    void next(const SquareListQso& previous, const SquareListQso& qso) {
        const QString square = squareOf(qso.qra, bigSquares_);
        const bool sameSquare = square == squareOf(previous.qra, bigSquares_);
        if (qso.muoto != previous.muoto) mode(qso);
        // The dates are compared as printed, so a heading appears only when its text differs.
        if (field::date(qso.pvm) != field::date(previous.pvm)) {
            date(qso);
            if (sameSquare) heading(square);
        }
        // When the date and the square both change, the branch above leaves the heading to this
        // one, so it is written once.
        if (!sameSquare) {
            heading(square);
            ++list_.squares;
        }
        list_.lines << qsoLine(qso);
        ++list_.qsos;
    }

    void none() { list_.lines << QString() << QStringLiteral("Ei QSOja valitulla aikavälillä."); }

    // Moves the list out of the writer, so this must be the last call on it. A plain return of the
    // member would copy it.
    SquareList totals() {
        list_.lines << QString()
                    << QStringLiteral("Yhteensä workittuja ruutuja: %1").arg(list_.squares)
                    << QStringLiteral("Yhteensä workittuja QSOja  : %1").arg(list_.qsos);
        return std::move(list_);
    }

    void title(const QString& text) { list_.lines << text; }

  private:
    void mode(const SquareListQso& qso) {
        list_.lines << QString() << QStringLiteral("Etenemismuoto: ") + qso.muoto;
    }
    void date(const SquareListQso& qso) {
        list_.lines << QString() << kIndent + field::date(qso.pvm);
    }
    void heading(const QString& square) {
        list_.lines << QString() << kIndent + square << kIndent + QString(15, QLatin1Char('-'))
                    << QString();
    }
    QString qsoLine(const SquareListQso& qso) const {
        if (bigSquares_) return kIndent + qso.kutsu + QLatin1Char(' ') + qso.qra;
        return kIndent + qso.kutsu + QLatin1Char(' ') + field::date(qso.pvm) + QLatin1Char(' ') +
               field::time(qso.utc) + QLatin1Char(' ') + qso.qra;
    }

    bool bigSquares_;
    SquareList list_;
};

QString textOf(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

}  // namespace

// A locator shorter than four characters comes back whole, and an empty one forms a square of its
// own, the empty text.
QString squareOf(const QString& qra, bool bigSquares) {
    return bigSquares ? qra.left(kSquareLength) : qra;
}

SquareList squareListLines(const QString& call, const QString& wwl, const SquareListChoice& choice,
                           const std::vector<SquareListQso>& qsos) {
    ListWriter list(choice.bigSquares);
    list.title(call + QStringLiteral(" (") + wwl + QStringLiteral("), ") + choice.band +
               QStringLiteral(" MHz WORKITUT RUUDUT AJALTA ") + field::date(choice.from) +
               QStringLiteral(" - ") + field::date(choice.to));
    if (qsos.empty()) {
        list.none();
        return list.totals();
    }
    list.first(qsos.front());
    // Starts at 1 because first() has already taken element 0.
    for (size_t i = 1; i < qsos.size(); ++i) list.next(qsos[i - 1], qsos[i]);
    return list.totals();
}

QString proposedSquareListName(const QString& oprc, const QString& band) {
    return oprc + QStringLiteral("_workitut_ruudut_") + band + QStringLiteral(".txt");
}

// wholeBand can throw, so it runs before any filter value is assigned. The values are in place
// before filters::pvm is called with data.
QsoSelection::Choice squareListView(TKisadata& data, const SquareListChoice& choice) {
    const int band = filters::wholeBand(choice.band);
    data.params.alaku = choice.from;
    data.params.loppu = choice.to;
    data.params.valintaBand = band;
    return {.allContests = true,
            .index = QStringLiteral("workitut"),
            .fieldOrder = {},
            .filter = filters::pvm(data)};
}

// The initialisers copy the old filter values before the body runs, because squareListView
// overwrites them.
SquareListSelection::SquareListSelection(TKisadata& data, const SquareListChoice& choice)
    : data_(data),
      alaku_(data.params.alaku),
      loppu_(data.params.loppu),
      valintaBand_(data.params.valintaBand) {
    // A constructor that throws gets no destructor call, so the filter values have to be put back
    // here before the exception goes on.
    try {
        selection_.emplace(data_, squareListView(data_, choice), QsoSelection::Controls::Suspended);
    } catch (...) {
        restoreFilterValues();
        throw;
    }
}

SquareListSelection::~SquareListSelection() {
    // The enclosing view is filtered again with its own values.
    restoreFilterValues();
    selection_.reset();
}

void SquareListSelection::restoreFilterValues() {
    data_.params.alaku = alaku_;
    data_.params.loppu = loppu_;
    data_.params.valintaBand = valintaBand_;
}

// Copies the values row by row, so the result stays valid after the selection has ended.
std::vector<SquareListQso> squareListQsos(const TKisadata& data) {
    const tbl::Table& rows = data.Table2;
    std::vector<SquareListQso> qsos;
    qsos.reserve(size_t(rows.recordCount()));
    for (int row = 0; row < rows.recordCount(); ++row) {
        const auto raw = [&](const tbl::Field* field) -> const QVariant& {
            return rows.rawValue(row, *field);
        };
        qsos.push_back({.muoto = textOf(raw(data.Table2Muoto)),
                        .pvm = raw(data.Table2Pvm).toDate(),
                        .utc = raw(data.Table2Utc).toTime(),
                        .kutsu = textOf(raw(data.Table2Kutsu)),
                        .qra = textOf(raw(data.Table2Qra))});
    }
    return qsos;
}

SquareList saveSquareList(TKisadata& data, const SquareListChoice& choice, const QString& path) {
    refuseProtectedTarget(data, path);
    // Built in place because the selection can be neither copied nor moved; the optional lets it
    // end before the function does.
    std::optional<SquareListSelection> rows(std::in_place, data, choice);
    SquareList list = squareListLines(data.Table1Call->asString(), data.Table1Wwl->asString(),
                                      choice, squareListQsos(data));
    // The QSO table is back in its earlier view before the file is written, also when the writing
    // then fails. If the reading throws, the destructor of the optional does the same.
    rows.reset();
    writeWholeFile(path, encodeLines(list.lines));
    return list;
}

}  // namespace io
