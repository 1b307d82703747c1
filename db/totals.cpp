#include "db/totals.h"

#include "db/backup_line.h"
#include "db/kisadata.h"
#include "db/scoring.h"

namespace {

scoring::QsoScore scoreOf(const QVariant& tupla, const QVariant& qrb, const QVariant& band) {
    return {tupla.toString() == QLatin1String("D"), !qrb.isNull(), qrb.toDouble(), band.toDouble()};
}

bool normalView(const TKisadata& data) {
    const tbl::Table& rows = data.Table2;
    return rows.masterFields().compare(QLatin1String("Kisanumero"), Qt::CaseInsensitive) == 0 &&
           !rows.filtered() && rows.indexName().isEmpty();
}

// The contest's rows in QSO-number order: from the view when it holds exactly them, otherwise
// from the file.
std::vector<scoring::TotalsRow> contestRows(TKisadata& data) {
    std::vector<scoring::TotalsRow> rows;
    if (normalView(data)) {
        const tbl::Table& t = data.Table2;
        rows.reserve(size_t(t.recordCount()));
        for (int r = 0; r < t.recordCount(); ++r) {
            rows.push_back(
                {scoreOf(t.viewValue(r, *data.Table2Tupla), t.viewValue(r, *data.Table2Qrb),
                         t.viewValue(r, *data.Table2Band)),
                 t.viewValue(r, *data.Table2Ohc).toDouble(),
                 t.viewValue(r, *data.Table2Uusi).toString() == QLatin1String("N"),
                 t.viewValue(r, *data.Table2Kutsu).toString()});
        }
        return rows;
    }
    tbl::Statement select(data.db,
                          QStringLiteral("SELECT Tupla, Qrb, Band, Ohc, Uusi, Kutsu FROM "
                                         "kisarivi.kisarivi WHERE Kisanumero = ?1 ORDER BY "
                                         "Kusonumero"));
    select.bind(1, data.Table1Kisanumero->asFloat());
    while (select.step()) {
        rows.push_back({scoreOf(select.column(0), select.column(1), select.column(2)),
                        select.column(3).toDouble(),
                        select.column(4).toString() == QLatin1String("N"),
                        select.column(5).toString()});
    }
    return rows;
}

void setIfDifferent(tbl::Field& field, const QVariant& value) {
    if (field.value() != value) field.setValue(value);
}

}  // namespace

double qsoPointsOfRow(TKisadata& data) {
    return scoring::qsoPoints(
        scoreOf(data.Table2Tupla->value(), data.Table2Qrb->value(), data.Table2Band->value()),
        data.contestType());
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
    const scoring::Totals totals = scoring::computeTotals(contestRows(data), data.contestType());
    tbl::ControlsDisabled quietContest(contest);
    contest.edit();
    setIfDifferent(*data.Table1Ruutuja, double(totals.squares));
    setIfDifferent(*data.Table1Kuntia, double(totals.municipalities));
    setIfDifferent(*data.Table1Points, totals.points);
    setIfDifferent(*data.Table1Bestqrb, totals.bestQrb);
    setIfDifferent(*data.Table1Betqrbst,
                   totals.bestStation.isEmpty() ? QVariant() : QVariant(totals.bestStation));
    setIfDifferent(*data.Table1Ruutupoints, totals.squarePoints);
    setIfDifferent(*data.Table1Kuntapoints, totals.municipalityPoints);
    setIfDifferent(*data.Table1Totalpoints, totals.totalPoints);
    contest.post();
}

void Table2AfterPost(TKisadata& data) {
    appendSafetyLine(data);
    if (data.inRowPass()) {
        data.deferTotals();
        return;
    }
    recomputeTotals(data);
}
