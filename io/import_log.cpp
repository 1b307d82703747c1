#include "io/import_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>
#include <span>

#include "db/contest_index.h"
#include "db/kisadata.h"
#include "db/qso_events.h"
#include "db/totals.h"
#include "io/edi_reader.h"
#include "io/other_readers.h"
#include "io/text_codec.h"
#include "platform/table/cp1252.h"

namespace io {

namespace {

bool fixedColumns(ImportKind kind) {
    return kind != ImportKind::Edi;
}

// Blanks at either end of a fixed column's text: the column's filling, or (the Rastas sent
// report) the last place of the column before it.
QString withoutColumnBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' ')) ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.mid(begin, end - begin);
}

// A text as it goes into its field: for the fixed-column formats without the blanks around the
// value, and cut to the field's size.
QString storedText(const tbl::Field& field, const QString& text, bool fixed) {
    QString value = fixed ? withoutColumnBlanks(text) : text;
    if (field.size() > 0 && value.size() > field.size()) {
        value.truncate(field.size());
        if (fixed) value = withoutColumnBlanks(value);
    }
    return value;
}

void setText(tbl::Field& field, const std::optional<QString>& text, bool fixed) {
    if (text) field.setAsString(storedText(field, *text, fixed));
}

// On the way out by an exception, a record left half set is not stored by a later move.
class CancelPendingOnThrow {
  public:
    explicit CancelPendingOnThrow(TKisadata& data)
        : data_(data), exceptions_(std::uncaught_exceptions()) {}
    ~CancelPendingOnThrow() {
        if (std::uncaught_exceptions() == exceptions_) return;
        for (tbl::Table* table : {&data_.Table2, &data_.Table6, &data_.Table3, &data_.Table1}) {
            if (table->editing()) table->cancel();
        }
    }
    CancelPendingOnThrow(const CancelPendingOnThrow&) = delete;
    CancelPendingOnThrow& operator=(const CancelPendingOnThrow&) = delete;

  private:
    TKisadata& data_;
    int exceptions_;
};

// A new configuration of the file's equipment values, and the station record from the file.
void storeEquipment(TKisadata& data, const ImportedLog& log, const QString& name) {
    tbl::Table& station = data.Table3;
    tbl::Table& equipment = data.Table6;
    if (station.isEmpty()) {
        station.append();
    } else {
        station.edit();
    }
    equipment.append();

    const auto text = [](tbl::Table& table, const char* field, const std::optional<QString>& v) {
        setText(table.field(QString::fromLatin1(field)), v, false);
    };
    const auto whole = [](tbl::Table& table, const char* field, const std::optional<int>& v) {
        if (v) table.field(QString::fromLatin1(field)).setAsInteger(*v);
    };
    const ImportedEquipment& e = log.equipment;
    text(equipment, "Kutsu", e.Kutsu);
    text(equipment, "Lokaattori", e.Lokaattori);
    text(equipment, "Osr1", e.Osr1);
    text(equipment, "Osr2", e.Osr2);
    text(equipment, "Kunta", e.Kunta);
    text(equipment, "Tx", e.Tx);
    text(equipment, "Txpw", e.Txpw);
    text(equipment, "Rx", e.Rx);
    text(equipment, "Ant", e.Ant);
    whole(equipment, "Hagl", e.Hagl);
    whole(equipment, "Hasl", e.Hasl);
    const ImportedStation& s = log.station;
    text(station, "Operaattori", s.Operaattori);
    text(station, "Oprc", s.Oprc);
    text(station, "Lahiosoite", s.Lahiosoite);
    text(station, "Oosr2", s.Oosr2);
    text(station, "Pn", s.Pn);
    text(station, "Kotip", s.Kotip);
    text(station, "Puh", s.Puh);
    text(station, "Kbbs", s.Kbbs);

    data.Table6Kokoonpano->setAsString(name);
    equipment.post();
    station.post();
    data.Table1Kokoonpano->setAsString(name);
}

// The new contest record with its defaults from the record events, the file's contest values
// over them, stored at once.
void appendContest(TKisadata& data, ImportKind kind, const ImportedLog& log,
                   const std::optional<QString>& equipmentName) {
    tbl::Detached ownLocator(data.Table1Wwl->OnChange);
    tbl::Detached calculated(data.Table2.OnCalcFields);
    data.Table1.append();
    const bool fixed = fixedColumns(kind);
    const ImportedContest& c = log.contest;
    setText(*data.Table1Kisanimi, c.Kisanimi, fixed);
    if (c.Pvm) data.Table1Pvm->setAsDate(*c.Pvm);
    setText(*data.Table1Call, c.Call, fixed);
    setText(*data.Table1Wwl, c.Wwl, fixed);
    setText(*data.Table1Section, c.Section, fixed);
    setText(*data.Table1Tyyppi, c.Tyyppi, fixed);
    if (equipmentName) storeEquipment(data, log, *equipmentName);
    data.Table1.post();
}

// The values of a QSO line, in the order in which each format sets them: the record events of
// the mode, the reports, the locator and the band see the values set before them.
enum class QsoValue { Pvm, Utc, Kutsu, Mode, Rsta, Rsts, Ohc, Qra, Qrb, Band, Uusi, Tupla };

using V = QsoValue;
constexpr QsoValue kEdiOrder[] = {V::Band, V::Pvm, V::Utc, V::Kutsu, V::Mode, V::Rsta,
                                  V::Rsts, V::Ohc, V::Qra, V::Qrb,   V::Uusi, V::Tupla};
constexpr QsoValue kRaikuOrder[] = {V::Pvm, V::Utc, V::Kutsu, V::Rsta, V::Rsts, V::Band, V::Mode};
constexpr QsoValue kTessuOrder[] = {V::Pvm,  V::Utc, V::Kutsu, V::Rsta,
                                    V::Rsts, V::Ohc, V::Mode,  V::Qra};
constexpr QsoValue kRastasOrder[] = {V::Pvm, V::Utc, V::Kutsu, V::Rsta, V::Rsts,
                                     V::Qra, V::Ohc, V::Band,  V::Mode};

std::span<const QsoValue> orderOf(ImportKind kind) {
    switch (kind) {
        case ImportKind::Edi:
            return kEdiOrder;
        case ImportKind::Raiku:
        case ImportKind::Lokkari:
            return kRaikuOrder;
        case ImportKind::Tessu:
            return kTessuOrder;
        case ImportKind::Rastas:
            return kRastasOrder;
    }
    return {};
}

void setQsoValue(TKisadata& data, QsoValue value, const ImportedQso& q, bool fixed) {
    switch (value) {
        case QsoValue::Pvm:
            data.Table2Pvm->setAsDate(q.Pvm);
            break;
        case QsoValue::Utc:
            data.Table2Utc->setAsTime(q.Utc);
            break;
        case QsoValue::Kutsu:
            setText(*data.Table2Kutsu, q.Kutsu, fixed);
            break;
        case QsoValue::Mode:
            setText(*data.Table2Mode, q.Mode, fixed);
            break;
        case QsoValue::Rsta:
            setText(*data.Table2Rsta, q.Rsta, fixed);
            break;
        case QsoValue::Rsts:
            setText(*data.Table2Rsts, q.Rsts, fixed);
            break;
        case QsoValue::Ohc:
            if (q.Ohc) data.Table2Ohc->setAsInteger(*q.Ohc);
            break;
        case QsoValue::Qra:
            setText(*data.Table2Qra, q.Qra, fixed);
            break;
        case QsoValue::Qrb:
            // The EDI file's points replace the distance that the locator gave; an empty
            // points field leaves the distance empty.
            if (q.Qrb) {
                data.Table2Qrb->setAsFloat(*q.Qrb);
            } else {
                data.Table2Qrb->clear();
            }
            break;
        case QsoValue::Band:
            if (q.Band) data.Table2Band->setAsFloat(*q.Band);
            break;
        case QsoValue::Uusi:
            setText(*data.Table2Uusi, q.Uusi, fixed);
            break;
        case QsoValue::Tupla:
            setText(*data.Table2Tupla, q.Tupla, fixed);
            break;
    }
}

int storeRows(TKisadata& data, ImportKind kind, const ImportedLog& log,
              const ImportProgress& progress) {
    tbl::Table& rows = data.Table2;
    const bool fixed = fixedColumns(kind);
    const std::span<const QsoValue> order = orderOf(kind);
    const int total = int(log.qsos.size());
    {
        // The EDI rows take their distances and marks from the file, so the locator and band
        // events that would set them are off; the after-post handling runs once, for the last
        // row, when it is stored below.
        std::optional<tbl::Detached<tbl::Table::Event>> afterPost;
        std::optional<tbl::Detached<std::function<void(tbl::Field&)>>> locator, band;
        if (kind == ImportKind::Edi) {
            afterPost.emplace(rows.AfterPost);
            locator.emplace(data.Table2Qra->OnChange);
            band.emplace(data.Table2Band->OnChange);
        }
        for (int i = 0; i < total; ++i) {
            rows.append();  // stores the row before
            for (QsoValue value : order) setQsoValue(data, value, log.qsos[size_t(i)], fixed);
            if (kind == ImportKind::Rastas) rows.post();
            if (progress) progress(i + 1, total);
        }
    }
    if (kind == ImportKind::Rastas && !rows.isEmpty()) {
        rows.first();
        markSquares(data);
        Table2AfterPost(data);
    }
    rows.first();
    return rows.recordCount();
}

ImportedLog readLog(ImportKind kind, const QByteArray& file, const QStringList& lines,
                    int tessuYear) {
    switch (kind) {
        case ImportKind::Edi:
            return readEdi(lines);
        case ImportKind::Raiku:
            return readRaiku(lines);
        case ImportKind::Tessu:
            return readTessu(tbl::cp1252::decode(file), tessuYear);
        case ImportKind::Lokkari:
            return readLokkari(lines);
        case ImportKind::Rastas:
            return readRastas(lines);
    }
    throw tbl::EngineError(QStringLiteral("Tuntematon tiedostomuoto %1").arg(int(kind)));
}

// The contest, its configuration and its rows: all of them, or on an error of the tables none.
ImportResult storeLog(TKisadata& data, ImportKind kind, const ImportedLog& log,
                      const std::optional<QString>& equipmentName, const ImportProgress& progress) {
    TKisadata::RowPass pass(data, TKisadata::RowPass::OnThrow::Undo);
    CancelPendingOnThrow cancel(data);
    appendContest(data, kind, log, kind == ImportKind::Edi ? equipmentName : std::nullopt);
    data.contestIndex->buildNow();
    ImportResult result;
    result.contest = data.Table1Kisanumero->asInteger();
    result.qsos = storeRows(data, kind, log, progress);
    result.announced = log.announcedQsos;
    // Computed when the pass ends, also for a file without QSO lines.
    data.deferTotals();
    pass.finish();
    return result;
}

}  // namespace

ImportResult storeImportedLog(TKisadata& data, ImportKind kind, const ImportedLog& log,
                              const std::optional<QString>& equipmentName,
                              const ImportProgress& progress) {
    tbl::Table& contest = data.Table1;
    tbl::Table& rows = data.Table2;
    contest.checkBrowseMode();
    rows.checkBrowseMode();
    data.restoreNormalView();

    tbl::Detached callCheck(data.Table2Kutsu->OnChange);
    tbl::ControlsDisabled quiet(rows);
    const QFileInfo backup(data.backupFile());
    const bool backupExisted = backup.exists();
    const qint64 backupLength = backup.size();
    try {
        return storeLog(data, kind, log, equipmentName, progress);
    } catch (const tbl::EngineError& e) {
        // The backup lines of rows that are not stored go with them.
        if (backupExisted) {
            QFile::resize(backup.filePath(), backupLength);
        } else {
            QFile::remove(backup.filePath());
        }
        throw tbl::EngineError(
            QStringLiteral("tuonti peruttiin, mitään ei tallennettu: %1").arg(e.message()));
    }
}

QString shortfallNote(const ImportResult& result) {
    if (!result.announced || *result.announced <= result.qsos) return QString();
    return QStringLiteral("tiedostossa ilmoitettiin %1 %2, luettiin %3")
        .arg(*result.announced)
        .arg(*result.announced == 1 ? QStringLiteral("QSO") : QStringLiteral("QSOa"))
        .arg(result.qsos);
}

ImportResult importLog(TKisadata& data, ImportKind kind, const QByteArray& file,
                       const ImportOptions& options, const ImportProgress& progress) {
    const QStringList lines = decodeLines(file);
    ImportedLog log;
    std::optional<ImportStopped> stopped;
    try {
        log = readLog(kind, file, lines, options.tessuYear);
    } catch (const ImportError& e) {
        if (e.section() == FileSection::Header) {
            throw ImportStopped(e.message(), e.line(), ImportResult{});
        }
        stopped.emplace(e.message(), e.line(), ImportResult{});
        log = e.partial();
    }
    std::optional<QString> equipmentName;
    if (kind == ImportKind::Edi && options.equipmentName) equipmentName = options.equipmentName();
    const ImportResult result = storeImportedLog(data, kind, log, equipmentName, progress);
    if (stopped) throw ImportStopped(stopped->message(), stopped->line(), result);
    return result;
}

ImportResult importLogFile(TKisadata& data, ImportKind kind, const QString& path,
                           const ImportOptions& options, const ImportProgress& progress) {
    return importLog(data, kind, readFile(path), options, progress);
}

}  // namespace io
