/*
 * Copies the current contest out of the data module and turns it into the bytes of a log file.
 * saveLog sets the order: the target is checked, the format settled, savedLogOf fills a plain
 * SavedLog, logFileBytes passes that to the line writer of the format, and writeWholeFile stores
 * the result. The writers are handed the SavedLog alone, so a value they need has to be copied
 * here first. Reading has side effects on the tables: pending edits are posted and current records
 * move.
 */
#include "io/save_log.h"

#include <QFileInfo>

#include "db/kisadata.h"
#include "io/adif_writer.h"
#include "io/protected_files.h"
#include "io/reg1test_writer.h"
#include "io/saved_file.h"
#include "io/text_codec.h"
#include "io/text_log_writer.h"

namespace io {

namespace {

std::optional<double> numberOf(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    return value.toDouble();
}

std::optional<double> numberOf(const tbl::Field& field) {
    return numberOf(field.value());
}

QString textOf(const QVariant& value) {
    return value.isNull() ? QString() : value.toString();
}

// Reads the current contest record straight through its field pointers, without the test for an
// empty table that Record makes. savedLogOf therefore refuses an empty contest table before it
// calls this.
ContestValues contestValues(const TKisadata& data) {
    return {.Kisanimi = data.Table1Kisanimi->asString(),
            .Pvm = data.Table1Pvm->asDate(),
            .Tyyppi = data.Table1Tyyppi->asString(),
            .Call = data.Table1Call->asString(),
            .Wwl = data.Table1Wwl->asString(),
            .Section = data.Table1Section->asString(),
            .Kuntia = numberOf(*data.Table1Kuntia),
            .Ruutuja = numberOf(*data.Table1Ruutuja),
            .Points = numberOf(*data.Table1Points),
            .Ruutupoints = numberOf(*data.Table1Ruutupoints),
            .Kuntapoints = numberOf(*data.Table1Kuntapoints),
            .Totalpoints = numberOf(*data.Table1Totalpoints),
            .Bestqrb = numberOf(*data.Table1Bestqrb),
            .Betqrbst = data.Table1Betqrbst->asString()};
}

// The fields of a table's current record by name; an empty table reads as empty fields.
class Record {
  public:
    explicit Record(const tbl::Table& table) : table_(table) {}
    // A null result from findField reads as empty text, just like an empty table. A name that does
    // not match a column thus leaves a blank in the file and raises no error.
    QString text(const char* name) const {
        const tbl::Field* field = table_.findField(QString::fromLatin1(name));
        return field && !table_.isEmpty() ? field->asString() : QString();
    }
    std::optional<double> number(const char* name) const {
        const tbl::Field* field = table_.findField(QString::fromLatin1(name));
        return field && !table_.isEmpty() ? numberOf(*field) : std::nullopt;
    }

  private:
    // Nothing is copied when a Record is made: the table must outlive it, and the record has to be
    // the current one before text() or number() is called.
    const tbl::Table& table_;
};

// Takes Table3 at whatever record is current; unlike equipmentValues it looks nothing up.
StationValues stationValues(const TKisadata& data) {
    const Record r(data.Table3);
    return {.Oprc = r.text("Oprc"),
            .Operaattori = r.text("Operaattori"),
            .Lahiosoite = r.text("Lahiosoite"),
            .Oosr2 = r.text("Oosr2"),
            .Pn = r.text("Pn"),
            .Kotip = r.text("Kotip"),
            .Maa = r.text("Maa"),
            .Puh = r.text("Puh"),
            .Kbbs = r.text("Kbbs"),
            .Osoite = r.text("Osoite"),
            .Raosr2 = r.text("Raosr2")};
}

// The contest's own configuration (Kokoonpano), which the main window keeps current: the save
// command and the command line write the same equipment whichever record was current before. A
// contest whose configuration is no longer in the table has none to write.
EquipmentValues equipmentValues(TKisadata& data) {
    tbl::Table& configurations = data.Table6;
    // locate moves the current record that the Record below reads, so it has to come first. The
    // move is not undone, which is why data is not const here.
    if (!configurations.locate(QStringLiteral("Kokoonpano"), data.Table1Kokoonpano->asString())) {
        return {};
    }
    const Record r(configurations);
    return {.Osr1 = r.text("Osr1"),
            .Osr2 = r.text("Osr2"),
            .Tx = r.text("Tx"),
            .Txpw = r.text("Txpw"),
            .Rx = r.text("Rx"),
            .Ant = r.text("Ant"),
            .Hagl = r.number("Hagl"),
            .Hasl = r.number("Hasl"),
            .Kunta = r.text("Kunta"),
            .Long = r.text("Long"),
            .Lat = r.text("Lat")};
}

// Addresses the row by its index, counted from 0, so the loop in savedLogOf need not move the
// current record for each QSO. Blank numbers stay nullopt, except Pist: it comes from viewValue
// and is a plain double, so a missing value there becomes 0.
QsoValues qsoValues(const TKisadata& data, int row) {
    const tbl::Table& rows = data.Table2;
    // The written return type matters: a deduced one would copy the QVariant at each call. It
    // relies on rawValue returning a reference that outlives the call.
    const auto raw = [&](const tbl::Field* field) -> const QVariant& {
        return rows.rawValue(row, *field);
    };
    return {.Pvm = raw(data.Table2Pvm).toDate(),
            .Utc = raw(data.Table2Utc).toTime(),
            .Kutsu = textOf(raw(data.Table2Kutsu)),
            .Mode = textOf(raw(data.Table2Mode)),
            .Rsta = textOf(raw(data.Table2Rsta)),
            .Rsts = textOf(raw(data.Table2Rsts)),
            .Ohc = numberOf(raw(data.Table2Ohc)),
            .Qra = textOf(raw(data.Table2Qra)),
            // Calculated for the row, from the contest's rules.
            .Pist = rows.viewValue(row, *data.Table2Pist).toDouble(),
            .Uusi = textOf(raw(data.Table2Uusi)),
            .Tupla = textOf(raw(data.Table2Tupla)),
            .Band = numberOf(raw(data.Table2Band)),
            .Muoto = textOf(raw(data.Table2Muoto)),
            .Qrb = numberOf(raw(data.Table2Qrb)),
            .Qsl = textOf(raw(data.Table2Qsl)),
            .Huom = textOf(raw(data.Table2Huom))};
}

}  // namespace

// Entries 1, 2 and 4 decide without looking at the name: index 1 with "log.adi" still gives
// REG1TEST. Only entry 3 leaves the switch and goes on to the extension.
SaveFormat saveFormatOf(int filterIndex, const QString& path) {
    switch (filterIndex) {
        case 1:
            return SaveFormat::Reg1test;
        case 2:
            return SaveFormat::Text;
        case 4:
            return SaveFormat::Adif;
        case 3:
            break;
        default:
            throw tbl::EngineError(QStringLiteral("Tallennusmuotoa %1 ei ole.").arg(filterIndex));
    }
    // suffix() is the part after the last dot, without the dot: "testi.2001.EDI" gives "EDI" and
    // matches "edi". A name without a dot gives an empty text and ends at the throw below.
    const QString extension = QFileInfo(path).suffix();
    if (extension.compare(QLatin1String("edi"), Qt::CaseInsensitive) == 0) {
        return SaveFormat::Reg1test;
    }
    if (extension.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0) {
        return SaveFormat::Text;
    }
    if (extension.compare(QLatin1String("adi"), Qt::CaseInsensitive) == 0) {
        return SaveFormat::Adif;
    }
    throw tbl::EngineError(
        QStringLiteral("Tiedoston %1 tallennusmuotoa ei tunnisteta nimen päätteestä. Valitse "
                       "tiedostotyyppi tai anna nimelle pääte .edi, .txt tai .adi.")
            .arg(QFileInfo(path).fileName()));
}

SavedLog savedLogOf(TKisadata& data, const SaveProgress& progress) {
    tbl::Table& contest = data.Table1;
    tbl::Table& rows = data.Table2;
    // Both calls precede the emptiness test and the reads, so the values copied below include
    // edits that were still pending.
    contest.checkBrowseMode();
    rows.checkBrowseMode();
    if (contest.isEmpty()) {
        throw tbl::EngineError(QStringLiteral("Tallennettavaa kilpailua ei ole."));
    }

    // The guard lasts until the function is left, by return or by exception, so the move to the
    // last row is also made while the display is suspended.
    tbl::ControlsDisabled quiet(rows);
    SavedLog log{.contest = contestValues(data),
                 .station = stationValues(data),
                 .equipment = equipmentValues(data),
                 .qsos = {}};
    const int total = rows.recordCount();
    log.qsos.reserve(size_t(total));
    for (int row = 0; row < total; ++row) {
        log.qsos.push_back(qsoValues(data, row));
        // Three rows report (1, 3), (2, 3) and (3, 3); a contest without QSOs reports nothing. The
        // test is needed because the default progress is an empty std::function, and calling one
        // throws.
        if (progress) progress(row + 1, total);
    }
    rows.last();
    return log;
}

QByteArray logFileBytes(const SavedLog& log, SaveFormat format) {
    switch (format) {
        case SaveFormat::Reg1test:
            return encodeLines(reg1testLines(log));
        case SaveFormat::Text:
            return encodeLines(textLogLines(log));
        case SaveFormat::Adif:
            return encodeLines(adifLines(log));
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // that warns of unhandled enumerators can point here when a format is added.
    return {};
}

// Settling the format before savedLogOf means that an unknown extension throws before edits are
// posted or the QSO table is moved. The bytes are complete in memory before writeWholeFile opens
// anything.
void saveLog(TKisadata& data, const QString& path, int filterIndex, const SaveProgress& progress) {
    refuseProtectedTarget(data, path);
    const SaveFormat format = saveFormatOf(filterIndex, path);
    writeWholeFile(path, logFileBytes(savedLogOf(data, progress), format));
}

}  // namespace io
