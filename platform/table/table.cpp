/*
 * Gives cursor-style access to one SQLite table: view_ lists rowids in memory and current_ is a
 * position in that list. Field reads go through fieldValue() to activeValues(), which picks the
 * row being decided or calculated, the edit buffer or the current row. edit() and append() fill
 * buffer_, setFieldValue() changes it, and post() writes it and then adjusts the view in place or
 * reads it again. Moves and changes of order or filter call checkBrowseMode() first, so a pending
 * record is written before the view changes under it. Controls and linked detail tables learn of
 * changes through notify().
 */
#include "platform/table/table.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/table/errors.h"
#include "platform/table/storage.h"

namespace tbl {

namespace {

// Maps a declared column type to a field type and writes *size on every path. "VARCHAR(40)" gives
// String with size 40, "INTEGER" gives Float, and a declaration not recognised here, such as
// "TEXT", gives String with size 0.
FieldType typeOfDeclaration(const QString& declared, int* size) {
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString type = declared.trimmed().toUpper();
    *size = 0;
    if (type == QLatin1String("DATE")) return FieldType::Date;
    if (type == QLatin1String("TIME")) return FieldType::Time;
    if (type == QLatin1String("BOOLEAN")) return FieldType::Boolean;
    if (type == QLatin1String("FLOAT") || type == QLatin1String("REAL") ||
        type.startsWith(QLatin1String("INT"))) {
        return FieldType::Float;
    }
    // The pattern is anchored at both ends, so "VARCHAR (40)" with a space does not match and its
    // size stays 0. A number too large for int also gives 0, because toInt() returns 0 on failure.
    const auto match = varchar.match(type);
    if (match.hasMatch()) *size = match.captured(1).toInt();
    return FieldType::String;
}

}  // namespace

Table::Table(Database& db, QString schema, QString tableName)
    : db_(db), schema_(std::move(schema)), table_(std::move(tableName)) {}

// The order of steps matters: index keys, link fields and order_ hold field indexes, so the fields
// must be read and numbered before anything is resolved against them. An error from readFields()
// leaves state_ and view_ untouched.
void Table::open() {
    insertSql_.clear();  // the fields may be others now
    readFields();
    readIndexes();
    order_ = primaryOrder_;
    resolveLinkFields();
    rowsQueries_.clear();  // their columns are the fields read now
    state_ = State::Browse;
    reload(currentRowid());
    if (!view_.empty()) current_ = 0;
}

void Table::close() {
    // A pending record is written while the view and its current row still exist; if that throws,
    // the table stays open with the edit intact.
    if (editing()) post();
    view_.clear();
    rows_.clear();
    rowsQueries_.clear();
    current_ = -1;
    state_ = State::Inactive;
    // Sent after state_ is Inactive, so a listener that asks active() gets false. The field
    // objects are kept for the next open().
    notify(Change::DataSet);
}

std::vector<Table::Column> Table::readColumns() const {
    std::vector<Column> columns;
    Statement info(db_,
                   QStringLiteral("PRAGMA %1.table_info(%2)").arg(quoted(schema_), quoted(table_)));
    while (info.step()) {
        const QString name = info.column(1).toString();
        if (hiddenColumns.contains(name, Qt::CaseInsensitive)) continue;
        int size = 0;
        const FieldType type = typeOfDeclaration(info.column(2).toString(), &size);
        columns.push_back({name, type, size});
    }
    // SQLite answers table_info for an unknown table with no rows rather than an error, so an
    // empty list is how a missing table shows itself. A table whose columns are all hidden ends
    // here too.
    if (columns.empty()) {
        throw EngineError(QStringLiteral("Taulua %1 ei löydy tiedostosta").arg(table_));
    }
    return columns;
}

// The stored fields in the file's order, then the calculated and looked-up ones in the order
// they were added. A column keeps the field object of its name, so pointers to it stay good;
// everything is checked before a field object moves, so an error leaves them as they were.
void Table::readFields() {
    const std::vector<Column> columns = readColumns();
    for (const auto& f : fields_) {
        const bool inFile = std::any_of(columns.begin(), columns.end(), [&](const Column& c) {
            return c.name.compare(f->name(), Qt::CaseInsensitive) == 0;
        });
        if (f->kind() == FieldKind::Data && !inFile) {
            throw EngineError(
                QStringLiteral("Taulussa %1 ei ole enää kenttää %2, jota ohjelma käyttää")
                    .arg(table_, f->name()));
        }
    }
    // The null test is needed because the loop below moves field objects out of fields_ one by one
    // and leaves null pointers behind while the search goes on.
    const auto storedField = [this](const QString& name) {
        return std::find_if(fields_.begin(), fields_.end(), [&name](const auto& f) {
            return f && f->kind() == FieldKind::Data &&
                   f->name().compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    std::vector<std::unique_ptr<Field>> arranged;
    for (const Column& c : columns) {
        const auto old = storedField(c.name);
        // A column without a field object gets a new one. Its index 0 is provisional; the last
        // loop of the method numbers all the fields.
        if (old == fields_.end()) {
            arranged.push_back(
                std::make_unique<Field>(*this, 0, c.name, c.type, c.size, FieldKind::Data));
            continue;
        }
        (*old)->type_ = c.type;
        (*old)->size_ = c.size;
        arranged.push_back(std::move(*old));
    }
    // Stored fields take the indexes 0 to dataFieldCount_ - 1, and row values, buffer_ and the SQL
    // parameters rely on that. With A, B and calculated X present and a new column C in the file,
    // the result is A, B, C, X, and X moves from index 2 to 3.
    dataFieldCount_ = int(arranged.size());
    for (auto& f : fields_) {
        if (f) arranged.push_back(std::move(f));  // calculated and looked up, in their order
    }
    fields_ = std::move(arranged);
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = int(i);
}

// Rebuilds indexes_ and primaryOrder_ from the file, with keys held as field indexes. order_ is
// left alone, so callers that want another order set it themselves.
void Table::readIndexes() {
    indexes_.clear();
    primaryOrder_.clear();
    Statement list(db_,
                   QStringLiteral("PRAGMA %1.index_list(%2)").arg(quoted(schema_), quoted(table_)));
    std::vector<std::pair<QString, bool>> names;
    while (list.step()) names.emplace_back(list.column(1).toString(), list.column(2).toInt() != 0);
    // Sorting by name makes the choice of primary order independent of the sequence in which
    // SQLite lists the indexes.
    std::sort(names.begin(), names.end());
    for (const auto& [name, unique] : names) {
        IndexInfo index{name, {}, unique};
        Statement columns(
            db_, QStringLiteral("PRAGMA %1.index_xinfo(%2)").arg(quoted(schema_), quoted(name)));
        while (columns.step()) {
            // index_xinfo also lists columns that are stored in the index but are not keys (column
            // 5 is 0), and gives a negative column number for the rowid or an expression. None of
            // these has a field to sort by.
            if (columns.column(5).toInt() == 0 || columns.column(1).toInt() < 0) continue;
            const Field* keyField = findField(columns.column(2).toString());
            // A key column without a field object, for instance a hidden one, is left out, and the
            // index orders by its remaining keys.
            if (!keyField || keyField->kind() != FieldKind::Data) continue;
            index.keys.push_back({keyField->index(),
                                  columns.column(4).toString().compare(QLatin1String("NOCASE"),
                                                                       Qt::CaseInsensitive) == 0,
                                  keyField->type()});
        }
        // The first unique index by name that has usable keys becomes the primary order. When
        // there is none, primaryOrder_ stays empty and before() compares rowids alone.
        if (unique && primaryOrder_.empty()) primaryOrder_ = index.keys;
        indexes_.push_back(std::move(index));
    }
}

Field& Table::field(const QString& name) const {
    if (Field* f = findField(name)) return *f;
    throw EngineError(QStringLiteral("Taulussa %1 ei ole kenttää %2").arg(table_, name));
}

// Linear search without regard to case; the first match wins, and null means that no field has the
// name.
Field* Table::findField(const QString& name) const {
    for (const auto& f : fields_) {
        if (f->name().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    }
    return nullptr;
}

// Appends the field with the next free index. Added before the first open() it may get index 0;
// after five columns are read, readFields() puts it at 5. The returned reference survives this,
// because fields_ owns each object through a pointer.
Field& Table::addCalculatedField(const QString& name, FieldType type, int size) {
    fields_.push_back(std::make_unique<Field>(*this, int(fields_.size()), name, type, size,
                                              FieldKind::Calculated));
    return *fields_.back();
}

Field& Table::addLookupField(const QString& name, FieldType type, int size, Table& lookupTable,
                             const QString& sourceField, const QString& keyField,
                             const QString& resultField) {
    fields_.push_back(
        std::make_unique<Field>(*this, int(fields_.size()), name, type, size, FieldKind::Lookup));
    // The three names are kept as text and looked up at each read, so a wrong name shows itself at
    // the first read, not here. The other table is held by plain pointer and must live as long as
    // this field is read.
    fields_.back()->lookup = {&lookupTable, sourceField, keyField, resultField};
    return *fields_.back();
}

// --- reading the view --------------------------------------------------------------------

QVariant Table::linkValue(int keyIndex) const {
    if (!master_ || !master_->active()) return QVariant();
    const QStringList names = masterFieldNames_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return master_->field(names.at(keyIndex).trimmed()).value();
}

// Returns 0 when there is no current row; placeKeeping() reads 0 as no row to keep.
qint64 Table::currentRowid() const {
    return current_ >= 0 && current_ < int(view_.size()) ? view_[size_t(current_)] : 0;
}

// Compares key by key and settles ties by rowid, so two different rows are never equal and each
// has one definite place in the view.
bool Table::before(const Values& a, qint64 aRowid, const Values& b, qint64 bRowid) const {
    for (const OrderKey& key : order_) {
        const int c =
            compareValues(key.type, a[size_t(key.field)], b[size_t(key.field)], key.noCase);
        if (c != 0) return c < 0;
    }
    return aRowid < bRowid;
}

// Where a row goes in the view: after every row that does not sort after it. A row logged at
// the end is compared with the last row only; elsewhere a binary search reads a few rows.
int Table::placeFor(const Values& values, qint64 rowid) const {
    int low = 0, high = int(view_.size());
    // The test for an empty view must come first, since there is no last row to read then.
    if (high == 0 || !before(values, rowid, rowValues(high - 1), view_.back())) return high;
    // The place lies within low..high throughout. With keys 10, 20, 20, 30 and a new 20 of higher
    // rowid: middle 2 is not after it, so low is 3; middle 3 is after it, so high is 3, and the
    // row goes in at 3.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (before(values, rowid, rowValues(middle), view_[size_t(middle)])) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return low;
}

bool Table::accepts(const Values& values) const {
    if (!filtered_ || !OnFilterRecord) return true;
    // Pointing context_ at these values makes the callback's field reads return the row being
    // decided rather than the edit buffer or the current row.
    Restore<const Values*> row(context_, &values);
    return OnFilterRecord(const_cast<Table&>(*this));
}

// Makes the given row current, or the first row when it is 0 or no longer in the view, and sets
// bof_ and eof_ to match. It does not raise AfterScroll; callers that count as a move do so
// themselves.
void Table::placeKeeping(qint64 rowid, bool notifyControls) {
    current_ = view_.empty() ? -1 : 0;
    if (rowid != 0) {
        const int row = viewRowOf({rowid});
        if (row >= 0) current_ = row;
    }
    bof_ = view_.empty() || current_ == 0;
    eof_ = view_.empty();
    if (notifyControls) notify(Change::DataSet);
}

// Unlike placeKeeping(), leaves the position, bof_ and eof_ alone when the row is gone, and tells
// nobody.
void Table::placeCurrent(qint64 rowid) {
    const int row = viewRowOf({rowid});
    if (row >= 0) current_ = row;
}

void Table::refresh() {
    checkBrowseMode();
    reload(currentRowid());
}

// --- moves --------------------------------------------------------------------------------

int Table::recNo() const {
    return current_ < 0 ? 0 : current_ + 1;
}

// Controls are told before the event handler runs. AfterScroll is called even while controls are
// disabled, and also when next() or prior() could not move.
void Table::afterMove() {
    notify(Change::Record);
    if (AfterScroll) AfterScroll(*this);
}

void Table::first() {
    checkBrowseMode();
    current_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    afterMove();
}

void Table::last() {
    checkBrowseMode();
    current_ = int(view_.size()) - 1;
    bof_ = view_.empty();
    eof_ = true;
    afterMove();
}

void Table::next() {
    checkBrowseMode();
    if (current_ + 1 < int(view_.size())) {
        ++current_;
        bof_ = eof_ = false;
    } else {
        // eof_ is set by the step beyond the last row, not on reaching it. With three rows the
        // third next() leaves current_ at 2 and sets eof_, so a loop that runs until eof() handles
        // the last row as well.
        eof_ = true;
    }
    afterMove();
}

void Table::prior() {
    checkBrowseMode();
    if (current_ > 0) {
        --current_;
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
    afterMove();
}

void Table::moveToRecNo(int recNo) {
    checkBrowseMode();
    if (view_.empty()) return;
    // Numbers out of range go to the nearest end: with five rows, 0 gives row 0 and 99 gives row
    // 4.
    current_ = std::clamp(recNo - 1, 0, int(view_.size()) - 1);
    bof_ = eof_ = false;
    afterMove();
}

bool Table::locate(const QString& fieldName, const QVariant& value, LocateOptions options) {
    // Looked up before the pending record is posted, so an unknown name throws without writing
    // anything.
    Field& f = field(fieldName);
    checkBrowseMode();
    const bool isText = f.type() == FieldType::String;
    const TextMatch text{isText ? value.toString() : QString(), options.prefix,
                         options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive};
    // Values of other types are converted to the field's type once, before the search; the prefix
    // and case options apply to text alone.
    const QVariant typed = isText ? QVariant() : f.convert(value);
    const int found = findRow(
        f,
        [&](const QVariant& v) {
            if (isText) return text.matches(v.toString());
            // Comparing the null state first means that a null value finds null fields and nothing
            // else.
            return v.isNull() == typed.isNull() && compareValues(f.type(), v, typed, false) == 0;
        },
        isText ? &text : nullptr);
    // A failed search leaves the position, bof_ and eof_ as they were and raises no move event,
    // though a pending record has been posted by now.
    if (found < 0) return false;
    current_ = found;
    bof_ = eof_ = false;
    afterMove();
    return true;
}

Bookmark Table::bookmark() const {
    // A new record has no rowid yet, while current_ still points at the row that was current
    // before append(). Without this test the bookmark would stand for that other row.
    if (state_ == State::Insert || current_ < 0) return {};
    return {view_[size_t(current_)]};
}

int Table::viewRowOf(const Bookmark& mark) const {
    // The view is sorted by order_, not by rowid, so the search is linear; callers in long loops
    // pay for it at each call.
    const auto it = std::find(view_.begin(), view_.end(), mark.rowid);
    return it == view_.end() ? -1 : int(it - view_.begin());
}

bool Table::gotoBookmark(const Bookmark& mark) {
    checkBrowseMode();
    const int row = mark.valid() ? viewRowOf(mark) : -1;
    if (row < 0) return false;
    current_ = row;
    bof_ = eof_ = false;
    afterMove();
    return true;
}

// --- edit states --------------------------------------------------------------------------

std::vector<QVariant> Table::newBuffer() const {
    std::vector<QVariant> values(static_cast<size_t>(dataFieldCount_));
    for (size_t k = 0; k < linkFields_.size(); ++k) {
        values[size_t(linkFields_[k])] = linkValue(int(k));
    }
    return values;
}

void Table::checkBrowseMode() {
    if (editing()) post();
}

void Table::edit() {
    if (editing()) return;
    if (state_ == State::Inactive) throw EngineError(QStringLiteral("Taulu ei ole auki"));
    // With no row to edit, editing starts a new record instead, so the state afterwards may be
    // Insert.
    if (view_.empty()) {
        append();
        return;
    }
    // The buffer is a copy; the stored values remain apart from it, and post() and updateRecord()
    // compare the two to find what changed.
    buffer_ = rowValues(current_);
    modified_ = false;
    state_ = State::Edit;
    notify(Change::State);
}

void Table::append() {
    checkBrowseMode();
    if (state_ == State::Inactive) throw EngineError(QStringLiteral("Taulu ei ole auki"));
    // Runs while the table is still in browse state, so an exception from the handler leaves no
    // half-started record.
    if (BeforeInsert) BeforeInsert(*this);
    buffer_ = newBuffer();
    state_ = State::Insert;
    // Called in the Insert state with the buffer ready, because setFieldValue() refuses stored
    // fields in any other than an edit state.
    if (OnNewRecord) OnNewRecord(*this);
    // The defaults of a new record do not count as a change by the user.
    modified_ = false;
    notify(Change::State);
    afterMove();
}

// Parameters count from 1 and follow field indexes, the same sequence in which insertRecord()
// lists the columns.
void Table::bindValues(Statement& statement, const std::vector<QVariant>& values) const {
    for (int i = 0; i < dataFieldCount_; ++i) {
        statement.bind(i + 1, toStorage(field(i).type(), values[size_t(i)]));
    }
}

void Table::insertRecord() {
    // The text is built once and reused, since it depends only on the stored fields; open() clears
    // it when they may have changed.
    if (insertSql_.isEmpty()) {
        QString columns, params;
        for (int i = 0; i < dataFieldCount_; ++i) {
            columns += (i ? QStringLiteral(", ") : QString()) + quoted(field(i).name());
            params += i ? QStringLiteral(", ?") : QStringLiteral("?");
        }
        insertSql_ = QStringLiteral("INSERT INTO %1.%2 (%3) VALUES (%4)")
                         .arg(quoted(schema_), quoted(table_), columns, params);
    }
    Statement& insert = db_.cached(insertSql_);
    bindValues(insert, buffer_);
    insert.step();
    // Taken before RowWritten is called, because a handler that inserts through the same
    // connection would change it.
    const qint64 rowid = db_.lastInsertRowid();
    // buffer_ must still hold the record here, as the handler's field reads go through it. It is
    // moved away on the next line.
    if (RowWritten) RowWritten(*this, rowid, RowWrite::Inserted);
    Values stored = std::move(buffer_);
    ++viewChanges_;
    // The row enters the view only if its link fields equal the values that the view was read for.
    // If those are 7, a row posted with 8 is written to the file but not shown, and current_ stays
    // where it was. A null link value matches nothing.
    bool linked = true;
    for (size_t k = 0; k < linkFields_.size(); ++k) {
        linked = linked &&
                 compareValues(field(linkFields_[k]).type(), stored[size_t(linkFields_[k])],
                               linkValues_[k], false) == 0 &&
                 !linkValues_[k].isNull();
    }
    if (linked && accepts(stored)) {
        const int row = placeFor(stored, rowid);
        view_.insert(view_.begin() + row, rowid);
        current_ = row;
    }
    rows_.put(rowid, std::move(stored));
    ++version_;
}

// Writes the changed fields of the current row, then picks the cheapest repair of the view: read
// it again when the link or a filtered order is affected, otherwise move or remove the one row.
void Table::updateRecord() {
    const qint64 rowid = view_[size_t(current_)];
    const Values old = rowValues(current_);
    const auto changed = [&](int f) { return old[size_t(f)] != buffer_[size_t(f)]; };
    // Only the changed fields are written: SQLite then keeps only the indexes that hold them.
    QString sets;
    std::vector<int> written;
    for (int i = 0; i < dataFieldCount_; ++i) {
        if (!changed(i)) continue;
        sets += (written.empty() ? QString() : QStringLiteral(", ")) + quoted(field(i).name()) +
                QStringLiteral(" = ?");
        written.push_back(i);
    }
    Statement& update = db_.cached(QStringLiteral("UPDATE %1.%2 SET %3 WHERE rowid = ?")
                                       .arg(quoted(schema_), quoted(table_), sets));
    for (size_t k = 0; k < written.size(); ++k) {
        update.bind(int(k) + 1, toStorage(field(written[k]).type(), buffer_[size_t(written[k])]));
    }
    update.bind(int(written.size()) + 1, rowid);
    update.step();
    if (RowWritten) RowWritten(*this, rowid, RowWrite::Updated);
    // Both tests compare old with buffer_, so they must be made before the buffer is moved into
    // stored.
    const bool leavesLink = std::any_of(linkFields_.begin(), linkFields_.end(), changed);
    const bool moves = std::any_of(order_.begin(), order_.end(),
                                   [&](const OrderKey& key) { return changed(key.field); });
    Values stored = std::move(buffer_);
    ++version_;
    ++viewChanges_;
    if (leavesLink) {
        reload(rowid, true);
        if (viewRowOf({rowid}) < 0) current_ = std::min(current_, int(view_.size()) - 1);
        return;
    }
    if (moves && filtered_ && OnFilterRecord) {
        // Filtered, as when the filter is switched on: every row is decided again.
        reload(0, false);
        placeCurrent(rowid);
        return;
    }
    if (moves) {
        // The row leaves the view before its new place is sought, so it is not compared with its
        // own former values. Moving key 10 in 10, 20, 30 to 25 leaves 20, 30, and the row goes in
        // at 1.
        view_.erase(view_.begin() + current_);
        current_ = placeFor(stored, rowid);
        view_.insert(view_.begin() + current_, rowid);
    } else if (!accepts(stored)) {
        // The row stays in the file but no longer passes the filter, so the row after it becomes
        // current, or the one before when it was last. Removing a sole row gives -1.
        view_.erase(view_.begin() + current_);
        current_ = std::min(current_, int(view_.size()) - 1);
    }
    rows_.put(rowid, std::move(stored));
}

void Table::post() {
    if (!editing()) return;
    // Equal values end the edit here without BeforePost, AfterPost or a write.
    if (state_ == State::Edit && buffer_ == rowValues(current_)) {
        // Nothing changed: the record is not stored again.
        state_ = State::Browse;
        notify(Change::State);
        return;
    }
    // The state is still Edit or Insert, so the handler may set fields. If it or the write throws,
    // the state has not been changed and the record is still being edited.
    if (BeforePost) BeforePost(*this);
    if (state_ == State::Insert) {
        insertRecord();
    } else {
        updateRecord();
    }
    state_ = State::Browse;
    modified_ = false;
    bof_ = eof_ = false;
    // Controls hear of the new view only now, with the stored record current.
    notify(Change::DataSet);
    notify(Change::State);
    if (AfterPost) AfterPost(*this);
}

// Neither edit() nor append() moves current_, so dropping the buffer is enough to make the former
// row current again.
void Table::cancel() {
    if (!editing()) return;
    buffer_.clear();
    state_ = State::Browse;
    modified_ = false;
    notify(Change::State);
    notify(Change::Record);
}

void Table::deleteRecord() {
    // A record not yet stored is simply dropped: nothing is deleted from the file and the delete
    // events do not run.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit) cancel();
    if (current_ < 0) throw EngineError(QStringLiteral("Taulu %1 on tyhjä").arg(table_));
    if (BeforeDelete) BeforeDelete(*this);
    // The handler may have changed the view, so the position is tested again before it is used.
    if (current_ < 0) return;
    const qint64 rowid = view_[size_t(current_)];
    Statement remove(
        db_,
        QStringLiteral("DELETE FROM %1.%2 WHERE rowid = ?").arg(quoted(schema_), quoted(table_)));
    remove.bind(1, rowid);
    remove.step();
    // Called while the row is still in view_, so current_ still stands for it when the handler
    // reads fields.
    if (RowWritten) RowWritten(*this, rowid, RowWrite::Deleted);
    const int row = current_;
    ++viewChanges_;
    view_.erase(view_.begin() + row);
    rows_.erase(rowid);
    ++version_;
    // The next row takes the deleted one's place. Deleting row 4 of five gives 3, and deleting the
    // only row gives -1 with both bof_ and eof_ set.
    current_ = std::min(row, int(view_.size()) - 1);
    bof_ = current_ <= 0;
    eof_ = view_.empty();
    notify(Change::DataSet);
    if (AfterDelete) AfterDelete(*this);
    afterMove();
}

// --- link, order, filter ------------------------------------------------------------------

void Table::setMasterSource(Table* master) {
    masterLink_ = {};
    master_ = master;
    if (!master_) return;
    masterLink_ = master_->addListener([this](Change change, int fieldIndex) {
        if (state_ == State::Inactive || linkFields_.empty()) return;
        // While the master is edited, a change matters only if it touches a link field; other
        // field changes are passed over without comparing values.
        if (change == Change::Field && !masterLinkFields().contains(fieldIndex)) return;
        // The master also reports changes that keep its key, such as a repaint or a post of other
        // fields. Comparing with the values last read for avoids a needless query and keeps this
        // table's position.
        if (currentLinkValues() == linkValues_) return;
        // Posted before the reload, so the pending detail row is still judged against the link
        // values it was entered under.
        checkBrowseMode();
        reload(0);
        current_ = view_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = view_.empty();
        afterMove();
    });
}

// The same names serve both tables: here they give indexes in the master, in resolveLinkFields()
// indexes in this table.
QList<int> Table::masterLinkFields() const {
    QList<int> indexes;
    for (const QString& name : masterFieldNames_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        indexes << master_->field(name.trimmed()).index();
    }
    return indexes;
}

std::vector<QVariant> Table::currentLinkValues() const {
    std::vector<QVariant> values;
    for (size_t k = 0; k < linkFields_.size(); ++k) values.push_back(linkValue(int(k)));
    return values;
}

void Table::setMasterFields(const QString& fields) {
    checkBrowseMode();
    masterFieldNames_ = fields;
    // Field names cannot be resolved before the fields are read, so a closed table keeps just the
    // text.
    if (!active()) return;  // resolved when the table opens
    resolveLinkFields();
    reload(currentRowid());
}

void Table::resolveLinkFields() {
    linkFields_.clear();
    for (const QString& name : masterFieldNames_.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        linkFields_.push_back(field(name.trimmed()).index());
    }
}

bool Table::hasIndex(const QString& name) const {
    return std::any_of(indexes_.begin(), indexes_.end(), [&](const IndexInfo& index) {
        return index.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

void Table::setIndexName(const QString& name) {
    checkBrowseMode();
    if (name.isEmpty()) {
        order_ = primaryOrder_;
    } else {
        const auto it = std::find_if(indexes_.begin(), indexes_.end(), [&](const IndexInfo& i) {
            return i.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it == indexes_.end()) {
            // Thrown before order_ or indexName_ changes, so an unknown index leaves the order as
            // it was.
            throw EngineError(QStringLiteral("Taulusta %1 puuttuu hakemisto %2").arg(table_, name));
        }
        order_ = it->keys;
    }
    indexName_ = name;
    reload(currentRowid());
}

void Table::setIndexFieldNames(const QString& fields) {
    checkBrowseMode();
    // Keys are gathered apart, so an unknown field name throws with order_ still intact. They
    // compare text with case, whatever the collation of an index on the same fields.
    std::vector<OrderKey> keys;
    for (const QString& name : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const Field& key = field(name.trimmed());
        keys.push_back({key.index(), false, key.type()});
    }
    order_ = keys.empty() ? primaryOrder_ : keys;
    indexName_.clear();
    reload(currentRowid());
}

// Rows are read again only when filtering is on; otherwise the callback is just kept. The call to
// first() raises the move events in both cases.
void Table::setFilterCallback(FilterCallback callback) {
    checkBrowseMode();
    OnFilterRecord = std::move(callback);
    if (filtered_) reload(0);
    first();
}

void Table::setFiltered(bool on) {
    checkBrowseMode();
    // Taken before filtered_ changes. Switching filtering on without a callback narrows nothing,
    // for example, so the view is kept and only the position is reset.
    const bool narrowed = filtered_ && OnFilterRecord;
    filtered_ = on;
    // A view that the filter did not narrow and does not narrow now holds its rows already.
    if (narrowed || (filtered_ && OnFilterRecord)) {
        reload(0);
    } else {
        placeKeeping(0, true);
    }
    first();
}

// Fields are looked up first, so an unknown name throws before any SQL runs. Reading the indexes
// again lets setIndexName() find the new one; the order in use does not change.
void Table::addIndex(const QString& name, const QString& fields, bool caseInsensitive) {
    QStringList columns;
    for (const QString& f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        columns << quoted(field(f.trimmed()).name()) +
                       (caseInsensitive ? QStringLiteral(" COLLATE NOCASE") : QString());
    }
    db_.exec(QStringLiteral("CREATE INDEX %1.%2 ON %3 (%4)")
                 .arg(quoted(schema_), quoted(name), quoted(table_), columns.join(", ")));
    readIndexes();
}

// --- controls -----------------------------------------------------------------------------

void Table::disableControls() {
    ++disableCount_;
}

void Table::enableControls() {
    // Disables nest, and a surplus enable does nothing. After two disables and several moves, the
    // first enable stays silent and the second sends one DataSet change for them all.
    if (disableCount_ == 0 || --disableCount_ > 0) return;
    if (pendingNotify_) {
        pendingNotify_ = false;
        notify(Change::DataSet);
    }
}

Subscription Table::addListener(Listener listener) {
    auto slot = std::make_shared<ListenerSlot>(ListenerSlot{std::move(listener)});
    listeners_.push_back(slot);
    // The slot dies with the table: a subscription that outlives the table finds it gone.
    return Subscription([this, weak = std::weak_ptr<ListenerSlot>(slot)] {
        const auto live = weak.lock();
        if (!live) return;
        live->attached = false;
        listeners_.erase(std::find(listeners_.begin(), listeners_.end(), live));
    });
}

void Table::notify(Change change, int fieldIndex) {
    // What was held back is not recorded, only that something was. Linked detail tables listen
    // here too, so they do not follow the master until its controls are enabled again.
    if (disableCount_ > 0) {
        pendingNotify_ = true;
        return;
    }
    // A listener may end subscriptions, its own too: the copy keeps every slot alive until the
    // round ends, and a slot detached meanwhile is skipped.
    const auto round = listeners_;
    for (const auto& slot : round) {
        if (slot->attached) slot->listener(change, fieldIndex);
    }
}

// --- field values -------------------------------------------------------------------------

const Table::Values* Table::activeValues() const {
    if (context_) return context_;
    if (editing()) return &buffer_;
    if (current_ >= 0 && current_ < int(view_.size())) return &rowValues(current_);
    return nullptr;
}

QVariant Table::fieldValue(const Field& f) const {
    switch (f.kind()) {
        case FieldKind::Data: {
            const auto* values = activeValues();
            if (!values) return QVariant();
            // While the view is read through the filter, the row holds only the fields its query
            // asked for. A field outside that set would look empty, so it is fetched separately.
            if (filterRow_ && values == &filterRow_->values && !filterFields_[size_t(f.index())]) {
                return unreadFilterField(f);
            }
            return (*values)[size_t(f.index())];
        }
        case FieldKind::Calculated:
            return calculatedValue(f);
        case FieldKind::Lookup:
            return lookupValue(f);
    }
    return QVariant();
}

QVariant Table::calculatedValue(const Field& f) const {
    // Slots count from the first field after the stored ones: with five stored fields, index 6
    // uses slot 1. Looked-up fields have slots too, which keeps the arithmetic simple.
    const size_t slot = size_t(f.index() - dataFieldCount_);
    // Set while OnCalcFields runs: one calculated field may read another and gets what has been
    // assigned so far, instead of starting the handler again without end.
    if (calcContext_) return (*calcContext_)[slot];
    if (!OnCalcFields || !activeValues()) return QVariant();
    std::vector<QVariant> calculated(fields_.size() - size_t(dataFieldCount_));
    {
        Restore<std::vector<QVariant>*> calc(calcContext_, &calculated);
        // Runs anew for each read made from outside the handler, as no result is kept; a costly
        // handler is felt in grids and long passes.
        OnCalcFields(const_cast<Table&>(*this));
    }
    return calculated[slot];
}

QVariant Table::lookupValue(const Field& f) const {
    const Field::Lookup& l = f.lookup;
    if (!l.table) return QVariant();
    // The source may be any kind of field, since its value comes through the ordinary field read
    // and so follows the row under decision or the edit buffer. A null key finds nothing.
    const QVariant key = field(l.sourceField).value();
    if (key.isNull()) return QVariant();
    const Table& other = *l.table;
    return other.lookedUp(other.field(l.keyField).index(), key, other.field(l.resultField).index());
}

const QVariant& Table::rawValue(int row, const Field& f) const {
    // The result is a reference, so a row out of range or a field that is not stored needs a null
    // value that outlives the call.
    static const QVariant none;
    if (row < 0 || row >= int(view_.size()) || f.kind() != FieldKind::Data) return none;
    if (row == current_ && state_ == State::Edit) return buffer_[size_t(f.index())];
    return rowValues(row)[size_t(f.index())];
}

// Checks nothing: the row must lie in the view and the field must be a stored one, as its index
// goes straight into the row's values.
const QVariant& Table::storedValue(int row, const Field& f) const {
    return rowValues(row)[size_t(f.index())];
}

QVariant Table::viewValue(int row, const Field& f) const {
    if (row < 0 || row >= int(view_.size())) return QVariant();
    // The edited row is read through the buffer, so its calculated and looked-up fields reflect
    // unsaved input. Other rows are put in context_, which takes precedence over the buffer.
    if (row == current_ && state_ == State::Edit) return fieldValue(f);
    Restore<const Values*> context(context_, &rowValues(row));
    return fieldValue(f);
}

void Table::setFieldValue(Field& f, const QVariant& value) {
    // Calculated fields can be set only while OnCalcFields runs, and the value goes to that run's
    // slots, not to buffer_. It needs no edit state and tells no listener.
    if (f.kind() == FieldKind::Calculated && calcContext_) {
        (*calcContext_)[size_t(f.index() - dataFieldCount_)] = value;
        return;
    }
    if (f.kind() != FieldKind::Data) {
        throw EngineError(QStringLiteral("Kenttää %1 ei voi muuttaa").arg(f.name()));
    }
    if (!editing()) {
        throw EngineError(QStringLiteral("Taulu %1 ei ole muokkaustilassa").arg(table_));
    }
    // The buffer is changed before anyone is told, so listeners and then OnChange read the new
    // value. A handler that sets further fields comes back through here, and one that sets its own
    // field must stop by itself.
    buffer_[size_t(f.index())] = value;
    modified_ = true;
    notify(Change::Field, f.index());
    if (f.OnChange) f.OnChange(f);
}

}  // namespace tbl
