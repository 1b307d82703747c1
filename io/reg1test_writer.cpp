#include "io/reg1test_writer.h"

#include "db/contest_type.h"
#include "db/scoring.h"
#include "geo/locator.h"
#include "io/field_text.h"
#include "platform/table/text_format.h"

#include <algorithm>
#include <array>

namespace io {

namespace {

// The values of the header that follow the contest type.
struct TypeTexts {
    QString pBand{};
    int squareMultiplier{};
    QString pExch{};
    QString cExcs{};
    QString cExcB{};
};

TypeTexts typeTexts(const ContestValues& contest) {
    const ContestType& type = contestTypeOf(contest.Tyyppi);
    TypeTexts texts{.pBand = type.ediBand,
                    // CWWLs and CWWLB agree only with the points that the scoring gives a square.
                    .squareMultiplier = type.pointsPerSquare,
                    .pExch = QString(),
                    .cExcs = QStringLiteral("0;0;1"),
                    .cExcB = QString()};
    if (type.scoresMunicipalities()) {
        texts.pExch = QStringLiteral("County");
        texts.cExcs = field::number(contest.Kuntia) + QLatin1Char(';') +
                      QString::number(type.pointsPerMunicipality) + QStringLiteral(";1");
        texts.cExcB = field::number(contest.Kuntapoints);
    }
    return texts;
}

// YYYYMMDD with the year as its full number; empty for an empty date.
QString contestDateDigits(const QDate& date) {
    if (!date.isValid()) return QString();
    return QString::number(date.year()) + field::twoDigits(date.month()) +
           field::twoDigits(date.day());
}

// The contest's last day: its date, or the later day of a QSO after midnight, so that the
// dates that a robot counts hold every QSO of a contest that runs over midnight.
QDate lastDay(const SavedLog& log) {
    QDate last = log.contest.Pvm;
    if (!last.isValid()) return last;
    for (const QsoValues& qso : log.qsos) last = std::max(last, qso.Pvm);
    return last;
}

// YYMMDD: the third and fourth digit of the four-digit year, the month and the day.
QString qsoDateDigits(const QDate& date) {
    if (!date.isValid()) return QString();
    return QString::number(date.year()).rightJustified(4, QLatin1Char('0')).mid(2, 2) +
           field::twoDigits(date.month()) + field::twoDigits(date.day());
}

QString modeCode(const QString& mode) {
    if (mode == QLatin1String("SSB")) return QStringLiteral("1");
    if (mode == QLatin1String("CW")) return QStringLiteral("2");
    if (mode == QLatin1String("FM")) return QStringLiteral("6");
    return QStringLiteral("0");
}

// An antenna height as a whole number; an empty height is 0.
QString wholeHeight(const std::optional<double>& height) {
    return QString::number(tbl::text::roundHalfAway(height.value_or(0)));
}

// The points of a QSO line as a whole number (a distance of an imported log may have decimals,
// which a decimal comma would make no number to a robot), a half going to the even neighbour as
// the program's other roundings do.
qint64 linePoints(const QsoValues& qso) {
    return geo::roundHalfEven(qso.Pist);
}

// The claimed QSO points: the sum of the lines' points, so that a robot adding them gets the same.
qint64 claimedQsoPoints(const SavedLog& log) {
    qint64 sum = 0;
    for (const QsoValues& qso : log.qsos) sum += linePoints(qso);
    return sum;
}

// The claimed total: the QSO points of the lines with the square and municipality points.
qint64 claimedTotal(const SavedLog& log) {
    const ContestValues& c = log.contest;
    return claimedQsoPoints(log) + geo::roundHalfEven(c.Ruutupoints.value_or(0)) +
           geo::roundHalfEven(c.Kuntapoints.value_or(0));
}

QString qsoLine(const QsoValues& qso) {
    const QStringList fields{
        qsoDateDigits(qso.Pvm),
        field::hhmm(qso.Utc),
        qso.Kutsu,
        modeCode(qso.Mode),
        qso.Rsta,
        QString(),  // sent QSO number: serial numbers are never written
        qso.Rsts,
        QString(),  // received QSO number
        field::withPattern(qso.Ohc, QStringLiteral("000")),
        qso.Qra,
        QString::number(linePoints(qso)),
        QString(),  // new exchange
        qso.Uusi,
        QString(),  // new DXCC
        qso.Tupla,
    };
    return fields.join(QLatin1Char(';'));
}

}  // namespace

QStringList reg1testLines(const SavedLog& log) {
    const ContestValues& c = log.contest;
    const StationValues& s = log.station;
    const EquipmentValues& e = log.equipment;
    const TypeTexts type = typeTexts(c);
    const QString rows = QString::number(log.qsos.size());
    const QString date = contestDateDigits(c.Pvm);
    const QString end = contestDateDigits(lastDay(log));
    const QString bestQrb = tbl::text::formatNumber(c.Bestqrb.value_or(0));

    QStringList lines{
        QStringLiteral("[REG1TEST;1]"),
        QStringLiteral("TName=") + c.Kisanimi,
        QStringLiteral("TDate=") + date + QLatin1Char(';') + end,
        QStringLiteral("PCall=") + c.Call,
        QStringLiteral("PWWLo=") + c.Wwl,
        QStringLiteral("PExch=") + type.pExch,
        QStringLiteral("PAdr1=") + e.Osr1,
        QStringLiteral("PAdr2=") + e.Osr2,
        QStringLiteral("PSect=") + c.Section,
        QStringLiteral("PBand=") + type.pBand,
        QStringLiteral("PClub=") + s.Osoite,
        QStringLiteral("RName=") + s.Operaattori,
        QStringLiteral("RCall=") + s.Oprc,
        QStringLiteral("RAdr1=") + s.Lahiosoite,
        QStringLiteral("RAdr2=") + s.Oosr2,
        QStringLiteral("RPoCo=") + s.Pn,
        QStringLiteral("RCity=") + s.Kotip,
        QStringLiteral("RCoun=") + s.Maa,
        QStringLiteral("RPhon=") + s.Puh,
        QStringLiteral("RHBBS=") + s.Kbbs,
        QStringLiteral("MOpe1="),
        QStringLiteral("MOpe2="),
        QStringLiteral("STXEq=") + e.Tx,
        QStringLiteral("SPowe=") + e.Txpw,
        QStringLiteral("SRXEq=") + e.Rx,
        QStringLiteral("SAnte=") + e.Ant,
        QStringLiteral("SAntH=") + wholeHeight(e.Hagl) + QLatin1Char(';') + wholeHeight(e.Hasl),
        QStringLiteral("CQSOs=") + rows + QStringLiteral(";1"),
        QStringLiteral("CQSOP=") + QString::number(claimedQsoPoints(log)),
        QStringLiteral("CWWLs=") + field::number(c.Ruutuja) + QLatin1Char(';') +
            QString::number(type.squareMultiplier) + QStringLiteral(";1"),
        QStringLiteral("CWWLB=") + field::number(c.Ruutupoints),
        QStringLiteral("CExcs=") + type.cExcs,
        QStringLiteral("CExcB=") + type.cExcB,
        QStringLiteral("CDXCs=0;0;0"),
        QStringLiteral("CDXCB=0"),
        QStringLiteral("CToSc=") + QString::number(claimedTotal(log)),
        // The locator of the longest QSO is not kept, so its place stays empty.
        QStringLiteral("CODXC=") + c.Betqrbst + QStringLiteral(";;") + bestQrb,
        QStringLiteral("[Remarks]"),
        QStringLiteral("[QSORecords;") + rows + QLatin1Char(']'),
    };
    for (const QsoValues& qso : log.qsos) lines.append(qsoLine(qso));
    lines.append(QStringLiteral("[This EDI saved by Tuiskuri ") + QLatin1String(kVersionText) +
                 QLatin1Char(']'));
    return lines;
}

QString finnishMonthName(int month) {
    static const std::array<const char*, 12> names = {
        "tammikuu", "helmikuu", "maaliskuu", "huhtikuu", "toukokuu",  "kesäkuu",
        "heinäkuu", "elokuu",   "syyskuu",   "lokakuu",  "marraskuu", "joulukuu"};
    if (month < 1 || month > 12) return QString();
    return QString::fromUtf8(names[size_t(month - 1)]);
}

QString proposedFileName(const QString& oprc, const QString& type, const QDate& date) {
    const QString month = date.isValid() ? finnishMonthName(date.month()) : QString();
    const QString year = date.isValid() ? QString::number(date.year()) : QString();
    return oprc + QLatin1Char('_') + type + QLatin1Char('_') + month + QLatin1Char('_') + year;
}

}  // namespace io
