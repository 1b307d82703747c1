/*
 * Carries a post or delete of the contest or QSO table over to PostgreSQL. The four writing
 * methods share one course: open a transaction, take a change number, change the rows, note the
 * touched keys under that number and commit. New values come from the table's edit buffer, while
 * an existing row is found by its stored key, since the edit may have changed the key itself.
 * Totals are worked out from the server's rows after the change, in the same transaction.
 */
#include "db/server/server_writes.h"

#include "db/kisadata.h"
#include "db/server/server_totals.h"
#include "db/server/server_values.h"

namespace shared {

namespace {

// The total fields, which the server computes from the rows and never takes from a position.
const QStringList& totalFieldNames() {
    static const QStringList names{"Ruutuja",  "Kuntia",      "Points",      "Bestqrb",
                                   "Betqrbst", "Ruutupoints", "Kuntapoints", "Totalpoints"};
    return names;
}

bool isTotal(const tbl::Field& f) {
    return totalFieldNames().contains(f.name(), Qt::CaseInsensitive);
}

// The edited record's stored fields as parameters.
std::vector<pg::Param> bufferParams(const tbl::Table& table) {
    std::vector<pg::Param> params;
    for (int i = 0; i < storedFieldCount(table); ++i) {
        params.push_back(toServer(table.field(i).type(), table.field(i).value()));
    }
    return params;
}

// A value of the record as it was last stored (the key that the server knows it by).
QVariant storedOf(const tbl::Table& table, const tbl::Field& f) {
    return table.storedValue(table.currentRow(), f);
}

double numberGiven(const pg::Result& r) {
    return r.text(0, 0).toDouble();
}

pg::Param number(double n) {
    return numberText(n);
}

}  // namespace

QByteArray qsoChannel(double contest) {
    return "tuiskuri_kisa_" + numberText(contest);
}

// The UPDATE locks the counter's row and returns the new value in one step, so it must come before
// a MAX is read for a new number; two positions could otherwise get the same one. Being a plain
// row and not a sequence, the counter falls back on a rollback, and a failed change leaves no gap.
qint64 takeChangeNumber(pg::Connection& c) {
    return c.exec("UPDATE tuiskuri.muutos SET viimeinen = viimeinen + 1 RETURNING viimeinen")
        .text(0, 0)
        .toLongLong();
}

void noteChange(pg::Connection& c, qint64 id, double contest, const QVariant& qso) {
    const pg::Param qsoNumber = qso.isNull() ? pg::Param() : number(qso.toDouble());
    c.exec("INSERT INTO tuiskuri.muutokset (id, kisanumero, kusonumero) VALUES ($1, $2, $3)",
           {QByteArray::number(id), number(contest), qsoNumber});
    const QByteArray channel = qso.isNull() ? QByteArray(contestChannel) : qsoChannel(contest);
    // PostgreSQL delivers a notification at commit and drops it on a rollback, so a listener that
    // wakes finds the change in the log. Equal notices of one transaction arrive as one: deleting
    // a contest with 300 rows wakes a listener of its channel once.
    c.exec("SELECT pg_notify($1, $2)", {channel, QByteArray::number(id)});
}

void ServerWrites::storeQso(bool totals) {
    tbl::Table& rows = data_.Table2;
    const double contest = data_.Table2Kisanumero->asFloat();
    pg::ServerTransaction t(c_);
    const qint64 id = takeChangeNumber(c_);
    if (rows.state() == tbl::State::Insert) {
        // The next number of the contest, or the one proposed here when it is higher: a row
        // that another position deleted may still be in this position's tables.
        const double given =
            numberGiven(c_.exec("SELECT GREATEST(COALESCE(MAX(\"Kusonumero\"), 0) + 1, $2) "
                                "FROM kisarivi.kisarivi WHERE \"Kisanumero\" = $1",
                                {number(contest), number(data_.Table2Kusonumero->asFloat())}));
        // Set before bufferParams() reads the buffer, so that the insert carries the given number.
        // With 41 the highest on the server, a proposed 40 becomes 42 and a proposed 44 stays.
        if (given != data_.Table2Kusonumero->asFloat()) data_.Table2Kusonumero->setAsFloat(given);
        const QString sql = QStringLiteral("INSERT INTO kisarivi.kisarivi (%1) VALUES (%2)")
                                .arg(columnList(rows, false), placeholders(rows));
        c_.exec(sql.toUtf8().constData(), bufferParams(rows));
        noteChange(c_, id, contest, given);
    } else {
        const QVariant oldContest = storedOf(rows, *data_.Table2Kisanumero);
        const QVariant oldQso = storedOf(rows, *data_.Table2Kusonumero);
        // The field values take $1 to $n and the old key the next two: 21 stored fields put the
        // key in $22 and $23. The whole row is written, so the last store wins for all its fields,
        // unlike in storeContest().
        const int n = storedFieldCount(rows);
        const QString sql = QStringLiteral(
                                "UPDATE kisarivi.kisarivi SET (%1) = ROW(%2) WHERE "
                                "\"Kisanumero\" = $%3 AND \"Kusonumero\" = $%4")
                                .arg(columnList(rows, false), placeholders(rows))
                                .arg(n + 1)
                                .arg(n + 2);
        std::vector<pg::Param> params = bufferParams(rows);
        params.push_back(number(oldContest.toDouble()));
        params.push_back(number(oldQso.toDouble()));
        if (c_.exec(sql.toUtf8().constData(), params).affected() == 0) {
            // Thrown before anything is noted or committed. SharedLog::write() passes this text on
            // as it is while the connection is good.
            throw pg::ServerError(
                QStringLiteral("QSOta %1 ei ole enää palvelimella: se on poistettu toisella "
                               "työasemalla")
                    .arg(data_.Table2Kutsu->asString()));
        }
        noteChange(c_, id, oldContest.toDouble(), oldQso);
        // A row whose key changed is noted under both keys: QSO 7 edited to 9 gives entries for 7
        // and for 9, the one that is gone and the one that came.
        if (oldQso != data_.Table2Kusonumero->value() || oldContest.toDouble() != contest) {
            noteChange(c_, id, contest, data_.Table2Kusonumero->value());
        }
    }
    if (totals) {
        recomputeTotals(contest);
        // The totals are stored in the contest record, so that record is noted too.
        noteChange(c_, id, contest, QVariant());
    }
    t.commit();
}

void ServerWrites::deleteQso(bool totals) {
    tbl::Table& rows = data_.Table2;
    const double contest = storedOf(rows, *data_.Table2Kisanumero).toDouble();
    const QVariant qso = storedOf(rows, *data_.Table2Kusonumero);
    pg::ServerTransaction t(c_);
    const qint64 id = takeChangeNumber(c_);
    c_.exec("DELETE FROM kisarivi.kisarivi WHERE \"Kisanumero\" = $1 AND \"Kusonumero\" = $2",
            {number(contest), number(qso.toDouble())});
    // A row that is already gone from the server raises no error here; its key is noted all the
    // same.
    noteChange(c_, id, contest, qso);
    if (totals) {
        recomputeTotals(contest);
        noteChange(c_, id, contest, QVariant());
    }
    t.commit();
}

void ServerWrites::storeContest(bool totalsFresh) {
    tbl::Table& contests = data_.Table1;
    pg::ServerTransaction t(c_);
    const qint64 id = takeChangeNumber(c_);
    if (contests.state() == tbl::State::Insert) {
        const double given = numberGiven(
            c_.exec("SELECT GREATEST(COALESCE(MAX(\"Kisanumero\"), 0) + 1, $1) FROM kisa.kisa",
                    {number(data_.Table1Kisanumero->asFloat())}));
        if (given != data_.Table1Kisanumero->asFloat()) data_.Table1Kisanumero->setAsFloat(given);
        const QString sql = QStringLiteral("INSERT INTO kisa.kisa (%1) VALUES (%2)")
                                .arg(columnList(contests, false), placeholders(contests));
        // An insert sends the total fields as they stand in the buffer and recomputes nothing.
        c_.exec(sql.toUtf8().constData(), bufferParams(contests));
        noteChange(c_, id, given, QVariant());
        t.commit();
        return;
    }
    const double old = storedOf(contests, *data_.Table1Kisanumero).toDouble();
    QStringList sets;
    // The old contest number is $1, and the changed fields follow from $2, as the size is read
    // after the push: two changed fields become $2 and $3.
    std::vector<pg::Param> params{number(old)};
    bool totalsChanged = false;
    for (int i = 0; i < storedFieldCount(contests); ++i) {
        const tbl::Field& f = contests.field(i);
        // Fields equal to the stored record are left out, so that another position's change to a
        // different field of the same contest survives this store.
        if (f.value() == storedOf(contests, f)) continue;
        if (isTotal(f)) {
            totalsChanged = true;
            continue;
        }
        params.push_back(toServer(f.type(), f.value()));
        sets << QStringLiteral("\"%1\" = $%2").arg(f.name()).arg(params.size());
    }
    if (!sets.isEmpty()) {
        const QString sql = QStringLiteral("UPDATE kisa.kisa SET %1 WHERE \"Kisanumero\" = $1")
                                .arg(sets.join(QStringLiteral(", ")));
        c_.exec(sql.toUtf8().constData(), params);
    }
    // When no field but totals differs and the totals are fresh, the method leaves here without a
    // commit: no contest field has been sent and nothing noted.
    const double now = data_.Table1Kisanumero->asFloat();
    // A change of the type changes the points: the totals follow it.
    if (sets.isEmpty() && totalsFresh) return;
    // This must follow the UPDATE, because serverTotals() reads the contest's type from the
    // server.
    if (totalsChanged || !sets.isEmpty()) recomputeTotals(now);
    noteChange(c_, id, now, QVariant());
    t.commit();
}

void ServerWrites::deleteContest() {
    const double contest = storedOf(data_.Table1, *data_.Table1Kisanumero).toDouble();
    pg::ServerTransaction t(c_);
    const qint64 id = takeChangeNumber(c_);
    // RETURNING names the QSO rows that the server still had under this contest, so that each can
    // be noted along with the contest itself.
    const pg::Result gone =
        c_.exec("DELETE FROM kisarivi.kisarivi WHERE \"Kisanumero\" = $1 RETURNING \"Kusonumero\"",
                {number(contest)});
    for (int r = 0; r < gone.rows(); ++r) noteChange(c_, id, contest, gone.text(r, 0).toDouble());
    c_.exec("DELETE FROM kisa.kisa WHERE \"Kisanumero\" = $1", {number(contest)});
    noteChange(c_, id, contest, QVariant());
    t.commit();
}

// Does nothing when the server has no such contest. It opens no transaction of its own, so the
// sums take in what the caller has just written or deleted.
void ServerWrites::recomputeTotals(double contest) {
    const std::optional<scoring::Totals> totals = serverTotals(c_, contest);
    if (!totals) return;
    const scoring::Totals& s = *totals;
    // The parameters follow the order of $1 to $9 here, which differs from that of
    // totalFieldNames(). An empty station name is stored as NULL.
    c_.exec(
        "UPDATE kisa.kisa SET \"Ruutuja\" = $2, \"Kuntia\" = $3, \"Points\" = $4, "
        "\"Bestqrb\" = $5, \"Betqrbst\" = $6, \"Ruutupoints\" = $7, \"Kuntapoints\" = $8, "
        "\"Totalpoints\" = $9 WHERE \"Kisanumero\" = $1",
        {number(contest), number(s.squares), number(s.municipalities), number(s.points),
         number(s.bestQrb),
         s.bestStation.isEmpty() ? pg::Param() : pg::Param(s.bestStation.toUtf8()),
         number(s.squarePoints), number(s.municipalityPoints), number(s.totalPoints)});
}

}  // namespace shared
