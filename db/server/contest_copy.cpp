/*
 * Copies one contest with its QSO rows between the local file and the server, in either direction.
 * Each way reads the source records first, as lists of values in stored-field order, and refuses
 * when the source lacks the contest or the target already has it. The target is then written in
 * one transaction, so a failure half-way leaves no partial contest there. Local inserts go past
 * the table components, which therefore have to be refreshed afterwards.
 */
#include "db/server/contest_copy.h"

#include "db/kisadata.h"
#include "db/server/server_schema.h"
#include "db/server/server_values.h"
#include "db/server/server_writes.h"
#include "platform/server/pg.h"

namespace shared {

namespace {

// The records of a table's file that belong to the contest, with their stored fields.
std::vector<std::vector<QVariant>> fileRecords(TKisadata& data, const tbl::Table& table,
                                               double number) {
    // Read from the file and not through the table component, so that a filter, an order or the
    // link to the current contest does not decide which rows are copied.
    tbl::Statement select(
        data.db, QStringLiteral("SELECT %1 FROM %2 WHERE \"Kisanumero\" = ?1 ORDER BY rowid")
                     .arg(columnList(table, false), fileTableOf(table)));
    select.bind(1, number);
    std::vector<std::vector<QVariant>> records;
    while (select.step()) {
        std::vector<QVariant> values;
        for (int i = 0; i < storedFieldCount(table); ++i) values.push_back(select.column(i));
        records.push_back(std::move(values));
    }
    return records;
}

// A value as the file holds it (a number, or a text: dates and times in ISO form, as the server
// reads them too).
pg::Param paramOfFile(const QVariant& stored) {
    if (stored.isNull()) return std::nullopt;
    // Whole numbers and reals share one path through double, which holds whole numbers exactly up
    // to 2^53.
    if (stored.typeId() == QMetaType::Double || stored.typeId() == QMetaType::LongLong) {
        return numberText(stored.toDouble());
    }
    return stored.toString().toUtf8();
}

void insertOnServer(pg::Connection& c, const tbl::Table& table, const QString& serverTable,
                    const std::vector<QVariant>& values) {
    std::vector<pg::Param> params;
    for (const QVariant& v : values) params.push_back(paramOfFile(v));
    // Columns and placeholders are both made from the table's definition, so the values must come
    // in the same stored-field order, one for each field.
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(serverTable, columnList(table, false), placeholders(table));
    c.exec(sql.toUtf8().constData(), params);
}

std::vector<std::vector<QVariant>> serverRecords(pg::Connection& c, const tbl::Table& table,
                                                 const char* serverTable, double number) {
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE \"Kisanumero\" = $1")
                            .arg(columnList(table, true), QString::fromLatin1(serverTable));
    const pg::Result r = c.exec(sql.toUtf8().constData(), {numberText(number)});
    std::vector<std::vector<QVariant>> records;
    for (int row = 0; row < r.rows(); ++row) {
        std::vector<QVariant> values;
        for (int i = 0; i < storedFieldCount(table); ++i) {
            values.push_back(fromServer(table.field(i).type(), r, row, i));
        }
        records.push_back(std::move(values));
    }
    return records;
}

QString numberName(double number) {
    return QString::fromLatin1(numberText(number));
}

}  // namespace

int pushContest(TKisadata& data, pg::Connection& c, double number) {
    const auto contest = fileRecords(data, data.Table1, number);
    if (contest.empty()) {
        throw tbl::EngineError(
            QStringLiteral("Kilpailua numero %1 ei ole kisa.db:ssä").arg(numberName(number)));
    }
    // Both reads come before the server is touched; a contest number missing from the file ends
    // the copy without any change there.
    const auto rows = fileRecords(data, data.Table2, number);
    setUpSession(c);
    createServerTables(c);
    pg::ServerTransaction t(c);
    // One change number covers the whole copy. The QSO rows and the contest record are all noted
    // under it, so a position that asks for changes after an earlier number gets them together.
    const qint64 id = takeChangeNumber(c);
    if (c.exec("SELECT 1 FROM kisa.kisa WHERE \"Kisanumero\" = $1", {numberText(number)}).rows()) {
        throw tbl::EngineError(QStringLiteral("Palvelimella on jo kilpailu numero %1; mitään ei "
                                              "kopioitu")
                                   .arg(numberName(number)));
    }
    insertOnServer(c, data.Table1, QStringLiteral("kisa.kisa"), contest.front());
    // The field's index is also its place in a record, because fileRecords() lists the stored
    // fields from index 0 on.
    const int qso = data.Table2Kusonumero->index();
    for (const auto& row : rows) {
        insertOnServer(c, data.Table2, QStringLiteral("kisarivi.kisarivi"), row);
        noteChange(c, id, number, row[size_t(qso)].toDouble());
    }
    // An empty QSO number notes a change of the contest record itself; fetchChanges() tells the
    // two kinds apart by it.
    noteChange(c, id, number, QVariant());
    t.commit();
    return int(rows.size());
}

int pullContest(TKisadata& data, pg::Connection& c, double number) {
    setUpSession(c);
    // Both selects read the same snapshot, so a contest and its rows fit together even when
    // another position stores a QSO between the two.
    pg::ServerTransaction read(c, "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    const auto contest = serverRecords(c, data.Table1, "kisa.kisa", number);
    const auto rows = serverRecords(c, data.Table2, "kisarivi.kisarivi", number);
    // Ended before the file work, so that the server transaction does not stay open while the file
    // is written.
    read.commit();
    if (contest.empty()) {
        throw tbl::EngineError(
            QStringLiteral("Palvelimella ei ole kilpailua numero %1").arg(numberName(number)));
    }
    // Asked of the file, so that a contest outside the table's present view is found too.
    if (!fileRecords(data, data.Table1, number).empty()) {
        throw tbl::EngineError(QStringLiteral("kisa.db:ssä on jo kilpailu numero %1; mitään ei "
                                              "kopioitu")
                                   .arg(numberName(number)));
    }
    tbl::Transaction t = data.transaction();
    insertIntoFile(data.db, data.Table1, contest.front());
    for (const auto& row : rows) insertIntoFile(data.db, data.Table2, row);
    t.commit();
    // The contests come first, because the QSO table is linked to the current contest by its
    // number.
    data.Table1.refresh();
    data.Table2.refresh();
    return int(rows.size());
}

}  // namespace shared
