#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/table/field.h"
#include "platform/table/row_cache.h"
#include "platform/table/sqlite.h"
#include "platform/table/subscription.h"

namespace tbl {

struct TextMatch;

enum class State { Inactive, Browse, Edit, Insert };

struct LocateOptions {
    bool prefix = false;           // the field begins with the value
    bool caseInsensitive = false;  // letters compared without case
};

// Stands for one stored record; valid while the record stays in the view.
struct Bookmark {
    qint64 rowid = 0;
    bool valid() const { return rowid != 0; }
};

// What a bound control is told when the table changes.
enum class Change { DataSet, Record, Field, State };

// What the table did to a row of its file.
enum class RowWrite { Inserted, Updated, Deleted };

// A table object over one SQLite table. The current view (the rows that the master link, the
// order and the filter callback let through) is held in memory as the rows' rowids in the
// file's order, read with one query that the order's index answers (a filtered view reads the
// fields that the filter callback reads as well); moves, counts, positions and bookmarks work on
// it in memory. A row's values are read from the file when they are asked for (the current
// record, the rows a grid shows, a pass) and the most recent are kept (RowCache). Posts and
// deletes write through at once and update the view in place.
class Table {
  public:
    using Event = std::function<void(Table&)>;
    using FilterCallback = std::function<bool(Table&)>;
    using Listener = std::function<void(Change, int fieldIndex)>;
    using Values = std::vector<QVariant>;  // a row's stored fields, by field index

    Table(Database& db, QString schema, QString tableName);
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Reads the field definitions from the file and the rows of the view. Columns named in
    // hiddenColumns get no field object: the program neither reads nor writes them. A field
    // object lives as long as its table: opened again, the table keeps the field objects of its
    // columns, with their properties, so that pointers to them stay good. A column that a field
    // object stands for and that is no longer in the file (or is hidden now) ends the open with
    // an error; the table and its field objects stay as they were.
    void open();
    QStringList hiddenColumns;
    void close();
    bool active() const { return state_ != State::Inactive; }
    const QString& tableName() const { return table_; }
    Database& database() const { return db_; }

    // Field objects.
    int fieldCount() const { return int(fields_.size()); }
    Field& field(int index) const { return *fields_[size_t(index)]; }
    Field& field(const QString& name) const;  // throws when there is none
    Field* findField(const QString& name) const;
    Field& addCalculatedField(const QString& name, FieldType type, int size = 0);
    Field& addLookupField(const QString& name, FieldType type, int size, Table& lookupTable,
                          const QString& sourceField, const QString& keyField,
                          const QString& resultField);

    // Moves. Moving away from an edited or inserted record stores it first.
    void first();
    void last();
    void next();
    void prior();
    void moveToRecNo(int recNo);
    bool bof() const { return bof_; }
    bool eof() const { return eof_; }
    int recordCount() const { return int(view_.size()); }
    int recNo() const;  // 1-based position of the current record in the view; 0 when empty
    bool isEmpty() const { return view_.empty(); }

    // Edit states.
    State state() const { return state_; }
    bool editing() const { return state_ == State::Edit || state_ == State::Insert; }
    // A field of the edited or inserted record was set since edit() or append() (the defaults
    // of a new record do not count).
    bool modified() const { return modified_; }
    void edit();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    // Stores an edited or inserted record; nothing in browse state.
    void checkBrowseMode();

    bool locate(const QString& fieldName, const QVariant& value, LocateOptions options = {});
    Bookmark bookmark() const;
    bool gotoBookmark(const Bookmark& mark);

    // The master-detail link: this table shows the rows whose fields equal the master's
    // current record. Empty master fields clear the link.
    void setMasterSource(Table* master);
    void setMasterFields(const QString& fields);
    const QString& masterFields() const { return masterFieldNames_; }

    // Order by an index of the file (empty: primary order), or by a list of field names
    // separated by ";" (empty: primary order).
    void setIndexName(const QString& name);
    void setIndexFieldNames(const QString& fields);
    const QString& indexName() const { return indexName_; }
    bool hasIndex(const QString& name) const;

    // The filter callback and filtering; installing a callback or switching filtering stores an
    // edited record first and then moves to the first record of the view.
    void setFilterCallback(FilterCallback callback);
    void setFiltered(bool on);
    bool filtered() const { return filtered_; }

    // Bound controls follow the table again, once, at the last enable.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }
    void refresh();

    void setAutoCalcFields(bool on) { autoCalc_ = on; }
    bool autoCalcFields() const { return autoCalc_; }

    void addIndex(const QString& name, const QString& fields, bool caseInsensitive = false);

    // Rows of the view without moving: for grids and passes over many rows.
    QVariant viewValue(int row, const Field& field) const;
    // A stored field of a row of the view, without copying: for passes over many rows. The
    // reference stays good while the pass reads the rest of that row (see RowCache), not
    // across a change of the view.
    const QVariant& rawValue(int row, const Field& field) const;
    // The same as last stored, even for the row being edited.
    const QVariant& storedValue(int row, const Field& field) const;
    // A pass over the stored fields of the view's rows from `from` to the end, in the view's
    // order and as stored: from the top with one query of the given fields (the other fields of
    // the values are empty), which reads a long view many times faster than row by row; from
    // further down row by row. `visit` gets each row's position and values, and must not change
    // the table.
    void forEachRow(const std::vector<const Field*>& fields,
                    const std::function<void(int row, const Values& values)>& visit,
                    int from = 0) const;
    int viewRowOf(const Bookmark& mark) const;
    int currentRow() const { return current_; }
    // Counts every change of the view's rows, their values or their order: a pass that keeps
    // something derived from the view knows when to build it again. Appending one row at the
    // end of the view counts exactly one.
    qint64 viewChanges() const { return viewChanges_; }
    qint64 rowidAt(int row) const { return view_[size_t(row)]; }
    // How many rows' values have been read from the file for single rows (the current record,
    // the rows a grid shows, a pass row by row and the rows read ahead for it): a grid reads
    // about the rows it shows.
    qint64 rowsRead() const { return rowsRead_; }

    // The listener hears of every change of the table while the subscription lives; it is not
    // called after the subscription ends, not even in a change already being told. The
    // subscription may outlive the table.
    [[nodiscard]] Subscription addListener(Listener listener);

    // Dataset events.
    Event BeforeInsert, OnNewRecord, BeforePost, AfterPost, BeforeDelete, AfterDelete, AfterScroll,
        OnCalcFields;
    FilterCallback OnFilterRecord;
    // Told of each row that the table writes to its file, right after the write: its rowid and
    // what was done. While it runs, the field objects read the row as it is now stored (a
    // deleted row as it was). For what is kept beside the view, such as an index of the rows:
    // it hears every write, whichever events are detached. It must not throw.
    std::function<void(Table&, qint64 rowid, RowWrite write)> RowWritten;

  private:
    friend class Field;
    struct OrderKey {
        int field;
        bool noCase;
        FieldType type;  // of the field, so that a sort need not look it up at every comparison
    };
    struct IndexInfo {
        QString name;
        std::vector<OrderKey> keys;
        bool unique = false;
    };

    struct Column {
        QString name;
        FieldType type;
        int size;
    };
    std::vector<Column> readColumns() const;
    void readFields();
    void resolveLinkFields();
    void readIndexes();

    // The view's query: the rowid and the given fields of the rows of the master link, in the
    // view's order when `ordered`; the link values are bound.
    std::unique_ptr<Statement> viewQuery(const std::vector<int>& fields, bool ordered) const;
    std::vector<qint64> readView();
    // The link's rows that the filter callback lets through; false when the callback read a
    // field that the query did not hold, which the next query holds.
    bool readFiltered(std::vector<qint64>& rows);
    QVariant unreadFilterField(const Field& field) const;
    // The first row of the view whose field's value matches; -1 when none. A text's match,
    // when given, answers from the stored bytes where it can.
    int findRow(const Field& field, const std::function<bool(const QVariant&)>& matches,
                const TextMatch* text = nullptr) const;
    // Reads the view again and keeps the given row current when it is still there (else the
    // first).
    void reload(qint64 keepRowid, bool notifyControls = true);
    void placeKeeping(qint64 rowid, bool notifyControls);
    qint64 currentRowid() const;
    bool before(const Values& a, qint64 aRowid, const Values& b, qint64 bRowid) const;
    int placeFor(const Values& values, qint64 rowid) const;
    bool accepts(const Values& values) const;
    void placeCurrent(qint64 rowid);
    void afterMove();
    void notify(Change change, int field = -1);
    QVariant linkValue(int keyIndex) const;
    QList<int> masterLinkFields() const;
    std::vector<QVariant> currentLinkValues() const;
    std::vector<QVariant> newBuffer() const;

    // The stored values of a row of the view, or of any row of the file: read when not at hand.
    const Values& rowValues(int row) const;
    const Values& valuesOf(qint64 rowid) const;
    void readAhead(int row) const;
    void readRows(const std::vector<qint64>& rowids) const;
    Statement& rowsQuery(size_t places) const;

    // The record that field objects read: a row being filtered or calculated, the edit buffer,
    // or the current row of the view.
    const Values* activeValues() const;
    QVariant fieldValue(const Field& field) const;
    QVariant calculatedValue(const Field& field) const;
    QVariant lookupValue(const Field& field) const;
    QVariant lookedUp(int keyField, const QVariant& key, int resultField) const;
    void setFieldValue(Field& field, const QVariant& value);

    void insertRecord();
    void updateRecord();
    QString insertSql_;  // the insert of every stored field, made at the first insert
    void bindValues(Statement& statement, const std::vector<QVariant>& values) const;

    Database& db_;
    QString schema_;
    QString table_;
    std::vector<std::unique_ptr<Field>> fields_;
    int dataFieldCount_ = 0;
    std::vector<IndexInfo> indexes_;
    std::vector<OrderKey> primaryOrder_;
    std::vector<OrderKey> order_;
    QString indexName_;

    std::vector<qint64> view_;  // the rowids of the view's rows in its order
    mutable RowCache rows_;
    mutable std::vector<std::unique_ptr<Statement>> rowsQueries_;  // by the rowids they take
    mutable qint64 rowsRead_ = 0;
    // A pass reading the view's rows one after another: where it will next find a row not read,
    // and how many rows were read ahead for it last time.
    mutable int nextUnread_ = -1;
    mutable size_t readAhead_ = 1;
    int current_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    State state_ = State::Inactive;
    std::vector<QVariant> buffer_;
    bool modified_ = false;

    Table* master_ = nullptr;
    Subscription masterLink_;
    QString masterFieldNames_;
    std::vector<int> linkFields_;
    std::vector<QVariant> linkValues_;  // the master's values that the view was read for

    bool filtered_ = false;
    bool autoCalc_ = true;
    int disableCount_ = 0;
    bool pendingNotify_ = false;

    mutable const std::vector<QVariant>* context_ = nullptr;
    // The row that the filter callback decides while the view is read: the query holds the
    // fields that filter callbacks of this table have read (filterFields_), read only those.
    struct FilterRow {
        qint64 rowid = 0;
        Values values;
        bool missed = false;  // the callback read another field
    };
    mutable FilterRow* filterRow_ = nullptr;
    mutable std::vector<char> filterFields_;
    mutable std::vector<QVariant>* calcContext_ = nullptr;
    mutable qint64 lookupVersion_ = -1;
    mutable QHash<QString, qint64> lookupCache_;  // key text: the first row that has it
    mutable int lookupCacheField_ = -1;
    qint64 version_ = 0;
    qint64 viewChanges_ = 0;

    struct ListenerSlot {
        Listener listener;
        bool attached = true;
    };
    std::vector<std::shared_ptr<ListenerSlot>> listeners_;
};

// Detaches an event (or any std::function member) for the life of the guard; every way out,
// an exception included, puts it back.
template <class Slot>
class Detached {
  public:
    explicit Detached(Slot& slot) : slot_(slot), saved_(std::move(slot)) { slot_ = nullptr; }
    ~Detached() { slot_ = std::move(saved_); }
    Detached(const Detached&) = delete;
    Detached& operator=(const Detached&) = delete;

  private:
    Slot& slot_;
    Slot saved_;
};

// Suspends a table's bound controls for the life of the guard.
class ControlsDisabled {
  public:
    explicit ControlsDisabled(Table& table) : table_(table) { table_.disableControls(); }
    ~ControlsDisabled() { table_.enableControls(); }
    ControlsDisabled(const ControlsDisabled&) = delete;
    ControlsDisabled& operator=(const ControlsDisabled&) = delete;

  private:
    Table& table_;
};

}  // namespace tbl
