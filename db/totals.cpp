#include "db/totals.h"

#include "db/backup_line.h"
#include "db/contest_index.h"
#include "db/kisadata.h"
#include "db/scoring.h"
#include "platform/table/value_access.h"

namespace {

scoring::QsoScore scoreOf(const QVariant& tupla, const QVariant& qrb, const QVariant& band) {
    return {tbl::textOf(tupla) == QLatin1String("D"), !tbl::isEmpty(qrb), tbl::numberOf(qrb),
            tbl::numberOf(band)};
}

// The contest record's total fields and their values.
std::vector<std::pair<tbl::Field*, QVariant>> totalFields(TKisadata& data,
                                                          const scoring::Totals& totals) {
    return {{data.Table1Ruutuja, double(totals.squares)},
            {data.Table1Kuntia, double(totals.municipalities)},
            {data.Table1Points, totals.points},
            {data.Table1Bestqrb, totals.bestQrb},
            {data.Table1Betqrbst,
             totals.bestStation.isEmpty() ? QVariant() : QVariant(totals.bestStation)},
            {data.Table1Ruutupoints, totals.squarePoints},
            {data.Table1Kuntapoints, totals.municipalityPoints},
            {data.Table1Totalpoints, totals.totalPoints}};
}

// The totals of the contest's rows in QSO-number order: from the view when it holds exactly
// them, otherwise from the file.
scoring::Totals contestTotals(TKisadata& data) {
    if (data.qsoViewIsNormal()) return data.contestIndex->totals(data);
    return storedContestTotals(data, data.Table1Kisanumero->asFloat(),
                               contestTypeOf(data.contestType()));
}

void setIfDifferent(tbl::Field& field, const QVariant& value) {
    if (field.value() != value) field.setValue(value);
}

}  // namespace

double qsoPointsOfRow(TKisadata& data) {
    return scoring::qsoPoints(
        scoreOf(data.Table2Tupla->value(), data.Table2Qrb->value(), data.Table2Band->value()),
        contestTypeOf(data.contestType()));
}

void appendSafetyLine(TKisadata& data) {
    if (data.Table3Hasl->isNull() || data.Table3Hasl->asFloat() != 1) return;
    const auto optional = [](const tbl::Field& f) {
        return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
    };
    BackupValues values{
        data.Table2Kutsu->asString(),  data.Table2Pvm->asDate(),    data.Table2Utc->asTime(),
        data.Table2Utcloppu->asTime(), data.Table2Mode->asString(), data.Table2Rsta->asString(),
        data.Table2Rsts->asString(),   optional(*data.Table2Ohc),   data.Table2Qra->asString(),
        optional(*data.Table2Qrb),     data.Table2Pist->asFloat()};
    try {
        appendBackupLine(data.backupFile(), values);
    } catch (const tbl::EngineError& e) {
        Hooks::tell(data.hooks.showError, e.message());
    }
}

void recomputeTotals(TKisadata& data) {
    tbl::Table& contest = data.Table1;
    if (contest.isEmpty() && !contest.editing()) return;
    const scoring::Totals totals = contestTotals(data);
    tbl::ControlsDisabled quietContest(contest);
    contest.edit();
    for (const auto& [field, value] : totalFields(data, totals)) setIfDifferent(*field, value);
    contest.post();
}

scoring::Totals storedContestTotals(TKisadata& data, double contestNumber,
                                    const ContestType& type) {
    scoring::TotalsCounter counter(type);
    tbl::Statement select(data.db,
                          QStringLiteral("SELECT Tupla, Qrb, Band, Ohc, Uusi, Kutsu FROM "
                                         "kisarivi.kisarivi WHERE Kisanumero = ?1 ORDER BY "
                                         "Kusonumero"));
    select.bind(1, contestNumber);
    while (select.step()) {
        const QVariant qrb = select.column(1);
        counter.add({select.column(0).toString() == QLatin1String("D"), !qrb.isNull(),
                     qrb.toDouble(), select.column(2).toDouble()},
                    select.column(3).toDouble(), select.column(4).toString() == QLatin1String("N"),
                    select.column(5).toString());
    }
    return counter.result();
}

void storeContestTotals(TKisadata& data, double contestNumber, const scoring::Totals& totals) {
    QStringList sets;
    QVariantList values;
    for (const auto& [field, value] : totalFields(data, totals)) {
        values << value;
        sets << QStringLiteral("\"%1\" = ?%2").arg(field->name()).arg(values.size());
    }
    tbl::Statement update(data.db, QStringLiteral("UPDATE main.kisa SET %1 WHERE Kisanumero = ?%2")
                                       .arg(sets.join(QStringLiteral(", ")))
                                       .arg(values.size() + 1));
    for (int i = 0; i < values.size(); ++i) update.bind(i + 1, values[i]);
    update.bind(values.size() + 1, contestNumber);
    update.step();
}

void Table2AfterPost(TKisadata& data) {
    appendSafetyLine(data);
    if (data.inRowPass()) {
        data.deferTotals();
        return;
    }
    // The row is stored already: a failure of the totals is shown and does not undo it.
    try {
        recomputeTotals(data);
    } catch (const tbl::EngineError& e) {
        Hooks::tell(data.hooks.showError, e.message());
    }
}
