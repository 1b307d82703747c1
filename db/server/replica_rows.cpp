/*
 * Writes fetched server records into the local tables. A QSO of the contest on show goes through
 * the table component, so that the view follows; other QSOs and the contest records go straight to
 * the file. While the object lives, the QSO table's events are off and the controls of both tables
 * are still. finish() has to follow the last record, as it rereads what was written past the
 * components and returns to the bookmarked row.
 */
#include "db/server/replica_rows.h"

#include <utility>

#include "db/kisadata.h"
#include "db/server/server_values.h"

namespace shared {

// The QSO table's events and field events off, and the bound controls of both tables quiet.
struct ReplicaRows::Quiet {
    explicit Quiet(TKisadata& data) : rows(data.Table2), contests(data.Table1) {
        // Records from the server arrive complete, so the handlers that number, default or check a
        // row typed by the user must not run on them.
        for (tbl::Table::Event* e : eventSlots()) events.push_back(std::exchange(*e, nullptr));
        for (int i = 0; i < rows.fieldCount(); ++i) {
            changes.push_back(std::move(rows.field(i).OnChange));
            rows.field(i).OnChange = nullptr;
        }
    }
    // The handlers are back before the controls wake: members, and with them the two control
    // guards, are destroyed after this body has run.
    ~Quiet() {
        const auto s = eventSlots();
        for (size_t i = 0; i < s.size(); ++i) *s[i] = std::move(events[i]);
        for (int i = 0; i < rows.fieldCount(); ++i) rows.field(i).OnChange = changes[size_t(i)];
    }
    // The constructor and the destructor pair slots with saved handlers by position, so the order
    // here must be the same on both calls.
    std::vector<tbl::Table::Event*> eventSlots() {
        return {&rows.BeforeInsert, &rows.OnNewRecord, &rows.BeforePost, &rows.AfterPost,
                &rows.BeforeDelete, &rows.AfterDelete, &rows.AfterScroll};
    }
    // Declared ahead of the guards, which are initialised from these references in declaration
    // order.
    tbl::Table& rows;
    tbl::Table& contests;
    tbl::ControlsDisabled quietRows{rows}, quietContests{contests};
    std::vector<tbl::Table::Event> events;
    std::vector<std::function<void(tbl::Field&)>> changes;
};

ReplicaRows::ReplicaRows(TKisadata& data)
    : data_(data), quiet_(std::make_unique<Quiet>(data)), back_(data.Table2.bookmark()) {}

// Defined here, where Quiet is a complete type, as unique_ptr needs to delete it.
ReplicaRows::~ReplicaRows() = default;

int ReplicaRows::viewRowOf(double qso) const {
    const tbl::Table& rows = data_.Table2;
    // Searched from the end, where a recently added QSO is found in few steps when the view is in
    // number order.
    for (int row = rows.recordCount() - 1; row >= 0; --row) {
        if (rows.storedValue(row, *data_.Table2Kusonumero).toDouble() == qso) return row;
    }
    return -1;
}

void ReplicaRows::applyQso(const Fetched::Record& r) {
    const bool onShow = !data_.Table1.isEmpty() && data_.Table1Kisanumero->asFloat() == r.contest;
    if (onShow) {
        applyInView(r);
        return;
    }
    writeFile(data_.Table2, QStringLiteral("\"Kisanumero\" = ?1 AND \"Kusonumero\" = ?2"),
              {r.contest, r.qso}, r);
}

void ReplicaRows::applyInView(const Fetched::Record& r) {
    tbl::Table& rows = data_.Table2;
    const int row = viewRowOf(r.qso.toDouble());
    if (!r.values) {
        if (row < 0) return;
        // viewRowOf() counts from 0 and record numbers from 1: row 4 is record 5.
        rows.moveToRecNo(row + 1);
        rows.deleteRecord();
        return;
    }
    const std::vector<QVariant>& values = *r.values;
    if (row >= 0) {
        // A record that already has these values is left alone, without an edit or a post.
        bool same = true;
        for (size_t i = 0; i < values.size() && same; ++i) {
            same = rows.storedValue(row, rows.field(int(i))) == values[i];
        }
        if (same) return;
        rows.moveToRecNo(row + 1);
        rows.edit();
    } else {
        rows.append();
    }
    for (size_t i = 0; i < values.size(); ++i) {
        tbl::Field& f = rows.field(int(i));
        if (f.value() != values[i]) f.setValue(values[i]);
    }
    rows.post();
}

void ReplicaRows::applyContest(const Fetched::Record& r) {
    writeFile(data_.Table1, QStringLiteral("\"Kisanumero\" = ?1"), {r.contest}, r);
    contestsChanged_ = true;
}

// Updated in place, so that the row keeps its place (and a current record stays current).
void ReplicaRows::writeFile(const tbl::Table& table, const QString& where,
                            const std::vector<QVariant>& key, const Fetched::Record& r) {
    tbl::Statement find(
        data_.db, QStringLiteral("SELECT rowid FROM %1 WHERE %2").arg(fileTableOf(table), where));
    for (size_t i = 0; i < key.size(); ++i) find.bind(int(i) + 1, key[i]);
    const qint64 rowid = find.step() ? find.column(0).toLongLong() : 0;
    // Rowids given by SQLite start from 1, so 0 can mean that no record was found. A found record
    // is deleted or updated, a missing one is inserted, and a deletion of a missing one does
    // nothing.
    if (rowid != 0) {
        tbl::Statement remove(
            data_.db, QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(fileTableOf(table)));
        if (!r.values) {
            remove.bind(1, rowid);
            remove.step();
            return;
        }
        // Parameters 1 to n are the fields and n + 1 is the rowid: with 12 stored fields the WHERE
        // takes ?13.
        QStringList sets;
        for (int i = 0; i < storedFieldCount(table); ++i) {
            sets << QStringLiteral("\"%1\" = ?%2").arg(table.field(i).name()).arg(i + 1);
        }
        tbl::Statement update(data_.db, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                            .arg(fileTableOf(table), sets.join(", "))
                                            .arg(sets.size() + 1));
        for (size_t i = 0; i < r.values->size(); ++i) {
            update.bind(int(i) + 1, fileValue(table.field(int(i)).type(), (*r.values)[i]));
        }
        update.bind(sets.size() + 1, rowid);
        update.step();
        return;
    }
    if (r.values) insertIntoFile(data_.db, table, *r.values);
}

// For a whole fetch only: each of its records has values, which are used here without asking. No
// transaction is opened here, so holding the deletes and inserts together is up to the caller.
void ReplicaRows::replaceAll(const Fetched& fetched) {
    data_.db.exec(QStringLiteral("DELETE FROM main.kisa"));
    data_.db.exec(QStringLiteral("DELETE FROM kisarivi.kisarivi"));
    for (const Fetched::Record& r : fetched.contests)
        insertIntoFile(data_.db, data_.Table1, *r.values);
    for (const Fetched::Record& r : fetched.qsos) insertIntoFile(data_.db, data_.Table2, *r.values);
    contestsChanged_ = rereadQsos_ = true;
    // The bookmarked row was deleted above, so the place to return to is given up.
    back_ = {};
}

void ReplicaRows::finish() {
    tbl::Table& contests = data_.Table1;
    // Noted before the refresh, which may leave another record current.
    const QVariant contest = contests.isEmpty() ? QVariant() : data_.Table1Kisanumero->value();
    if (contestsChanged_) {
        contests.refresh();
        // After a full replacement the contest's row is a new one, so it is looked up by number;
        // when the server no longer has it, the first contest becomes current.
        if (!contest.isNull() && rereadQsos_ &&
            !contests.locate(QStringLiteral("Kisanumero"), contest)) {
            contests.first();
        }
    }
    // Needed only after replaceAll(): a single QSO of the contest on show went through the table,
    // and the others are not in its view.
    if (rereadQsos_) data_.Table2.refresh();
    data_.Table2.gotoBookmark(back_);
}

}  // namespace shared
