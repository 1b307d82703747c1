/*
 * Fetches the records touched after a given change number, or all records, with their present
 * contents. For a partial fetch the change list gives the distinct keys and a left join adds each
 * record as it is now, or NULLs when it is gone. The contest and QSO queries share one column
 * layout in both modes (keys, presence marker, stored fields), which lets a single reader handle
 * them all.
 */
#include "db/server/fetched.h"

#include "db/server/server_values.h"
#include "platform/server/pg.h"
#include "platform/table/table.h"

namespace shared {

namespace {

// Reads rows whose first columns are the key (one or two) and then the table's stored fields,
// which are NULL when the record is gone.
void readRecords(const pg::Result& r, int keys, const tbl::Table& table,
                 std::vector<Fetched::Record>& out) {
    const int n = storedFieldCount(table);
    for (int row = 0; row < r.rows(); ++row) {
        Fetched::Record record;
        record.contest = r.text(row, 0).toDouble();
        if (keys == 2) record.qso = r.text(row, 1).toDouble();
        // The column after the keys is the presence marker: with two keys, column 2 is tested and
        // the fields start at column 3. A NULL there leaves values unset, which means a deleted
        // record.
        if (!r.isNull(row, keys)) {
            std::vector<QVariant> values;
            for (int i = 0; i < n; ++i) {
                values.push_back(fromServer(table.field(i).type(), r, row, keys + 1 + i));
            }
            record.values = std::move(values);
        }
        out.push_back(std::move(record));
    }
}

}  // namespace

Fetched fetchChanges(pg::Connection& c, qint64 since, const tbl::Table& contests,
                     const tbl::Table& qsos) {
    Fetched f;
    f.whole = since < 0;
    // The last change number and the records come from one snapshot. A change committed during the
    // reads is in neither, so the next fetch from f.last still finds it.
    pg::ServerTransaction t(c, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    f.last = c.exec("SELECT viimeinen FROM tuiskuri.muutos").text(0, 0).toLongLong();
    const pg::Param from = QByteArray::number(since);
    // The present marker (a constant column) tells a record that is there from one that is gone.
    const QString contestSql =
        f.whole ? QStringLiteral("SELECT k.\"Kisanumero\", 1, %1 FROM kisa.kisa k")
                : QStringLiteral(
                      "SELECT m.kisanumero, k.\"Kisanumero\", %1 FROM (SELECT DISTINCT kisanumero "
                      "FROM tuiskuri.muutokset WHERE id > $1 AND kusonumero IS NULL) m LEFT JOIN "
                      "kisa.kisa k ON k.\"Kisanumero\" = m.kisanumero");
    // DISTINCT folds repeated changes: a QSO changed three times after `since` comes once, in its
    // latest state. Rows with an empty QSO number belong to the contest query.
    const QString qsoSql =
        f.whole ? QStringLiteral(
                      "SELECT r.\"Kisanumero\", r.\"Kusonumero\", 1, %1 FROM "
                      "kisarivi.kisarivi r")
                : QStringLiteral(
                      "SELECT m.kisanumero, m.kusonumero, r.\"Kisanumero\", %1 FROM (SELECT "
                      "DISTINCT kisanumero, kusonumero FROM tuiskuri.muutokset WHERE id > $1 AND "
                      "kusonumero IS NOT NULL) m LEFT JOIN kisarivi.kisarivi r ON "
                      "r.\"Kisanumero\" = m.kisanumero AND r.\"Kusonumero\" = m.kusonumero "
                      "ORDER BY m.kisanumero, m.kusonumero");
    // The SQL of a whole fetch has no $1, and the server refuses a parameter count that does not
    // match the statement.
    const std::vector<pg::Param> params =
        f.whole ? std::vector<pg::Param>{} : std::vector<pg::Param>{from};
    // Fills %1 with the table's columns under the alias of the joined record; the server's own $1
    // is not a place marker to QString::arg and stays.
    const auto prefixed = [](const QString& sql, const QString& alias, const tbl::Table& table) {
        return sql.arg(columnList(table, true, alias)).toUtf8();
    };
    readRecords(c.exec(prefixed(contestSql, "k", contests).constData(), params), 1, contests,
                f.contests);
    readRecords(c.exec(prefixed(qsoSql, "r", qsos).constData(), params), 2, qsos, f.qsos);
    t.commit();
    return f;
}

}  // namespace shared
