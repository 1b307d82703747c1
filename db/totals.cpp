/*
 * Keeps the contest record's totals in step with its QSO rows. Table2AfterPost writes the backup
 * line and then takes one of three ways: defer during a row pass, show now and store soon, or
 * store at once. The current contest's totals come from contestIndex, while storedContestTotals
 * counts them from the database by contest number and storeContestTotals writes totals back by
 * number too. Both routes share totalsFields, which pairs each field with its value.
 */
#include "db/totals.h"

#include <algorithm>
#include <vector>

#include "db/backup_line.h"
#include "db/contest_index.h"
#include "db/kisadata.h"
#include "db/scoring.h"
#include "platform/table/value_access.h"

namespace {

// Whether a distance exists travels apart from its number, so an empty one is not mistaken for 0
// km.
scoring::QsoScore scoreOf(const QVariant& tupla, const QVariant& qrb, const QVariant& band) {
    return {tbl::textOf(tupla) == QLatin1String("D"), !tbl::isEmpty(qrb), tbl::numberOf(qrb),
            tbl::numberOf(band)};
}

// The contest record's totals fields with the values of the totals.
std::vector<std::pair<tbl::Field*, QVariant>> totalsFields(TKisadata& data,
                                                           const scoring::Totals& totals) {
    // An empty best station goes into the record as null, not as empty text.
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

void setTotals(const std::vector<std::pair<tbl::Field*, QVariant>>& fields) {
    for (const auto& [field, value] : fields) {
        if (field->value() != value) field->setValue(value);
    }
}

// An empty table whose record is still being edited counts as having a contest.
bool noContest(const tbl::Table& contest) {
    return contest.isEmpty() && !contest.editing();
}

}  // namespace

double qsoPointsOfRow(TKisadata& data) {
    return scoring::qsoPoints(
        scoreOf(data.Table2Tupla->value(), data.Table2Qrb->value(), data.Table2Band->value()),
        contestTypeOf(data.contestType()));
}

void appendSafetyLine(TKisadata& data) {
    // Only a setting of exactly 1 writes the line; null or another number skips it.
    if (data.Table3Hasl->isNull() || data.Table3Hasl->asFloat() != 1) return;
    // Keeps a null number apart from a real 0 in the backup values.
    const auto optional = [](const tbl::Field& f) {
        return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
    };
    BackupValues values{
        data.Table2Kutsu->asString(),  data.Table2Pvm->asDate(),    data.Table2Utc->asTime(),
        data.Table2Utcloppu->asTime(), data.Table2Mode->asString(), data.Table2Rsta->asString(),
        data.Table2Rsts->asString(),   optional(*data.Table2Ohc),   data.Table2Qra->asString(),
        optional(*data.Table2Qrb),     data.Table2Pist->asFloat()};
    try {
        data.appendBackup(values);
    } catch (const tbl::EngineError& e) {
        Hooks::tell(data.hooks.showError, e.message());
    }
}

void showTotals(TKisadata& data) {
    tbl::Table& contest = data.Table1;
    if (noContest(contest)) return;
    const auto fields = totalsFields(data, data.contestIndex->totals());
    // When nothing differs, the record is not put into the edit state at all.
    const bool same = std::all_of(fields.begin(), fields.end(),
                                  [](const auto& f) { return f.first->value() == f.second; });
    if (same) return;
    tbl::ControlsDisabled quietContest(contest);
    contest.edit();
    setTotals(fields);
}

void recomputeTotals(TKisadata& data) {
    tbl::Table& contest = data.Table1;
    if (noContest(contest)) return;
    const auto fields = totalsFields(data, data.contestIndex->totals());
    tbl::ControlsDisabled quietContest(contest);
    // Unlike showTotals, this edits and posts even when each total is unchanged; setTotals then
    // sets no field.
    contest.edit();
    setTotals(fields);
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
    for (const auto& [field, value] : totalsFields(data, totals)) {
        values << value;
        // The size after the append is the placeholder's number: the first field gets ?1, the
        // eighth ?8, and the contest number follows as ?9.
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
    // Only the totals wait for the end of the pass; the backup line of this row has been dealt
    // with above.
    if (data.inRowPass()) {
        data.deferTotals();
        return;
    }
    // The row is stored already: a failure of the totals is shown and does not undo it.
    try {
        // The values go into the record first; if that throws an EngineError, no store is asked
        // for.
        if (data.totalsFollow()) {
            showTotals(data);
            data.storeTotalsSoon();
        } else {
            recomputeTotals(data);
        }
    } catch (const tbl::EngineError& e) {
        Hooks::tell(data.hooks.showError, e.message());
    }
}
