/*
 * Lays out a SavedLog as a plain text log: labelled header lines, then a table with one row for
 * each QSO. textLogLines builds the header and calls qsoLine for the rows. The labels are filled
 * with blanks to 16 characters so that the values start in one column.
 */
#include "io/text_log_writer.h"

#include "db/contest_type.h"
#include "io/field_text.h"
#include "platform/table/text_format.h"

namespace io {

namespace {

const QString kDistanceFormat = QStringLiteral("0 km");

// The column widths here belong to the title row in textLogLines, and the two have to be changed
// together.
QString qsoLine(const QsoValues& qso) {
    // Only the exact text "D" marks a duplicate. Its reports and locator are then replaced by DUP
    // texts of 4, 4 and 6 characters, the last as long as a locator like KP14RA, so the columns
    // after them keep their places.
    const bool duplicate = qso.Tupla == QLatin1String("D");
    const QString dup = QStringLiteral("DUP ");
    QString line;
    line += field::padded(field::date(qso.Pvm), 11);
    line += field::time(qso.Utc);
    line += QLatin1Char(' ');
    line += field::padded(qso.Kutsu, 10);
    line += duplicate ? dup : field::padded(qso.Rsta, 4);
    line += duplicate ? dup : field::padded(qso.Rsts, 4);
    line += duplicate ? QStringLiteral("DUP   ") : qso.Qra;
    line += QLatin1Char(' ');
    line += field::padded(field::withPattern(qso.Ohc, QStringLiteral("000")), 4);
    line += field::padded(field::number(qso.Band), 5);
    line += field::padded(qso.Mode, 5);
    line += field::padded(field::withPattern(qso.Qrb, kDistanceFormat), 10);
    // The last column is not padded, so the points end the line.
    line += tbl::text::formatNumber(qso.Pist);
    return line;
}

}  // namespace

QStringList textLogLines(const SavedLog& log) {
    const ContestValues& c = log.contest;
    const StationValues& s = log.station;
    const EquipmentValues& e = log.equipment;
    const QString rule(80, QLatin1Char('-'));

    QStringList lines{
        QStringLiteral("VHF-UHF LOG"),
        QString(),
        QStringLiteral("Date            ") + field::date(c.Pvm),
        QStringLiteral("Contest         ") + c.Kisanimi,
        QStringLiteral("Section         ") + c.Section,
        QStringLiteral("Name of opr     ") + s.Operaattori,
        QStringLiteral("Class           ") + s.Raosr2,
        QStringLiteral("Address         ") + e.Osr1,
        QStringLiteral("Postaddress     ") + e.Osr2,
        QStringLiteral("QTH address     ") + e.Kunta,
        QStringLiteral("Club            ") + s.Osoite,
        QString(),
        rule,
        QStringLiteral("Callsign        ") + c.Call,
        QStringLiteral("Total points    ") + field::number(c.Totalpoints),
        QStringLiteral("QRA-loc         ") + c.Wwl,
    };
    // This line is present only for contest types that score municipalities, so the lines after it
    // have no fixed index.
    if (contestTypeOf(c.Tyyppi).scoresMunicipalities()) {
        lines.append(QStringLiteral("OH-Counties     ") + field::number(c.Kuntia));
    }
    // The QSO count is the number of rows in the log, duplicates included, while the squares come
    // from the stored contest record.
    lines += QStringList{
        QStringLiteral("Number of QSOs  ") + QString::number(log.qsos.size()) +
            QStringLiteral(" Sqs ") + field::number(c.Ruutuja),
        QStringLiteral("Best QRB        ") + field::withPattern(c.Bestqrb, kDistanceFormat) +
            QStringLiteral(", to ") + c.Betqrbst,
        rule,
        QString(),
        QStringLiteral("Long            ") + e.Long,
        QStringLiteral("Lat             ") + e.Lat,
        QStringLiteral("Height AGL m    ") + field::number(e.Hagl),
        QStringLiteral("Height ASL m    ") + field::number(e.Hasl),
        QStringLiteral("TX              ") + e.Tx,
        QStringLiteral("Power           ") + e.Txpw,
        QStringLiteral("RX              ") + e.Rx,
        QStringLiteral("Ant             ") + e.Ant,
        QString(),
        QStringLiteral(
            "DATE       UTC      CALL      RST RST LOC    OHC BAND MODE QRB      POINTS"),
        QString(74, QLatin1Char('-')),
    };
    // Rows keep the order of log.qsos; without QSOs the text ends at the dashed line.
    for (const QsoValues& qso : log.qsos) lines.append(qsoLine(qso));
    return lines;
}

}  // namespace io
