#include "platform/table/table.h"

#include <QRegularExpression>
#include <algorithm>
#include <bit>

#include "platform/table/errors.h"
#include "platform/table/text_format.h"

namespace tbl {

namespace {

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
    const auto match = varchar.match(type);
    if (match.hasMatch()) *size = match.captured(1).toInt();
    return FieldType::String;
}

// The digits of text[from, from + count), or -1 when one is not a digit.
int digitsAt(const QString& text, int from, int count) {
    if (from + count > text.size()) return -1;
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Stored dates are YYYY-MM-DD; read by hand, as Qt's general parser is slow for whole views.
QDate storedDate(const QString& text) {
    if (text.size() != 10 || text.at(4) != '-' || text.at(7) != '-') return {};
    return QDate(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
}

// Stored times are HH:MM:SS.zzz (HH:MM:SS and HH:MM are read too).
QTime storedTime(const QString& text) {
    if (text.size() < 5 || text.at(2) != ':') return {};
    const int seconds = text.size() >= 8 && text.at(5) == ':' ? digitsAt(text, 6, 2) : 0;
    const int ms = text.size() >= 12 && text.at(8) == '.' ? digitsAt(text, 9, 3) : 0;
    return QTime(digitsAt(text, 0, 2), digitsAt(text, 3, 2), seconds, ms);
}

QVariant fromStorage(FieldType type, const QVariant& stored) {
    if (stored.isNull()) return QVariant();
    switch (type) {
        case FieldType::Float:
            if (stored.typeId() == QMetaType::QString) {
                const auto n = text::parseNumber(stored.toString());
                return n ? QVariant(*n) : QVariant();
            }
            return stored.toDouble();
        case FieldType::Date: {
            const QDate date = storedDate(stored.toString());
            return date.isValid() ? QVariant(date) : QVariant();
        }
        case FieldType::Time: {
            const QTime time = storedTime(stored.toString());
            return time.isValid() ? QVariant(time) : QVariant();
        }
        case FieldType::Boolean:
            return stored.toLongLong() != 0;
        case FieldType::String:
            return stored.toString();
    }
    return stored;
}

// As QDate's "yyyy-MM-dd".
QString storedDateText(const QDate& date) {
    if (!date.isValid() || date.year() < 1 || date.year() > 9999) {
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    }
    QString stored;
    stored.reserve(10);
    text::appendDigits(stored, date.year(), 4);
    stored.append(u'-');
    text::appendDigits(stored, date.month(), 2);
    stored.append(u'-');
    text::appendDigits(stored, date.day(), 2);
    return stored;
}

// As QTime's "HH:mm:ss.zzz".
QString storedTimeText(const QTime& time) {
    if (!time.isValid()) return time.toString(QStringLiteral("HH:mm:ss.zzz"));
    QString stored;
    stored.reserve(12);
    text::appendDigits(stored, time.hour(), 2);
    stored.append(u':');
    text::appendDigits(stored, time.minute(), 2);
    stored.append(u':');
    text::appendDigits(stored, time.second(), 2);
    stored.append(u'.');
    text::appendDigits(stored, time.msec(), 3);
    return stored;
}

QVariant toStorage(FieldType type, const QVariant& value) {
    if (value.isNull()) return QVariant();
    switch (type) {
        case FieldType::Float:
            return value.toDouble();
        case FieldType::Date:
            return storedDateText(value.toDate());
        case FieldType::Time:
            return storedTimeText(value.toTime());
        case FieldType::Boolean:
            return qlonglong(value.toBool() ? 1 : 0);
        case FieldType::String:
            return value.toString();
    }
    return value;
}

// Reads one column of the rows of a select into its field's type. Modes, reports, dates and
// times repeat from row to row: a value stored as the one above it in its column is shared with
// it instead of being converted and kept again.
class ColumnReader {
  public:
    explicit ColumnReader(FieldType type) : type_(type) {}

    const QVariant& read(const Statement& select, int column) {
        const Statement::Stored stored = select.stored(column);
        if (!(stored == above_)) {
            value_ = fromStorage(type_, select.column(column));
            aboveBytes_ = stored.bytes.toByteArray();
            above_ = stored;
            above_.bytes = aboveBytes_;
        }
        return value_;
    }

  private:
    FieldType type_;
    Statement::Stored above_{Statement::Stored::Kind::Null};
    QByteArray aboveBytes_;  // the bytes of above_, kept past the step they came from
    QVariant value_;
};

// A value as the view holds it, in its field's type (fromStorage and Field::convert make it so),
// read in place; a value in another form is converted.
template <class T>
T held(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<T>())
        return *static_cast<const T*>(value.constData());
    return value.value<T>();
}

// The text of a value, in place when it is held as one, else converted into `copy`.
const QString& heldText(const QVariant& value, QString& copy) {
    if (value.metaType() == QMetaType::fromType<QString>()) {
        return *static_cast<const QString*>(value.constData());
    }
    copy = value.toString();
    return copy;
}

template <class T>
int compareHeld(const QVariant& a, const QVariant& b) {
    const T x = held<T>(a);
    const T y = held<T>(b);
    return x < y ? -1 : (y < x ? 1 : 0);
}

// Compares two values of one field as the storage orders them: empty first, ASCII letters
// folded for case-insensitive keys. Both are held in the field's type, or empty (invalid): a
// sort of a whole view compares them millions of times, so they are read in place.
int compareValues(FieldType type, const QVariant& a, const QVariant& b, bool noCase) {
    if (!a.isValid() || !b.isValid()) return int(a.isValid()) - int(b.isValid());
    switch (type) {
        case FieldType::Float:
            return compareHeld<double>(a, b);
        case FieldType::Date:
            return compareHeld<QDate>(a, b);
        case FieldType::Time:
            return compareHeld<QTime>(a, b);
        case FieldType::Boolean:
            return int(held<bool>(a)) - int(held<bool>(b));
        case FieldType::String:
            break;
    }
    // Text values are QStrings, read in place: a sort compares them many times.
    QString xCopy, yCopy;
    const QString& x = heldText(a, xCopy);
    const QString& y = heldText(b, yCopy);
    if (!noCase) return QString::compare(x, y);
    // Letters are folded only where the texts differ: most keys are stored in one case.
    const QChar *px = x.constData(), *py = y.constData();
    const QChar* const endX = px + std::min(x.size(), y.size());
    for (;; ++px, ++py) {
        std::tie(px, py) = std::mismatch(px, endX, py);
        if (px == endX) break;
        char16_t cx = px->unicode(), cy = py->unicode();
        if (cx >= 'a' && cx <= 'z') cx = char16_t(cx - 32);
        if (cy >= 'a' && cy <= 'z') cy = char16_t(cy - 32);
        if (cx != cy) return cx < cy ? -1 : 1;
    }
    return int(x.size() > y.size()) - int(x.size() < y.size());
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QString keyText(const QVariant& v) {
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// Puts a pointer back when the scope ends.
template <class T>
class Restore {
  public:
    Restore(T& slot, T value) : slot_(slot), saved_(slot) { slot_ = value; }
    ~Restore() { slot_ = saved_; }

  private:
    T& slot_;
    T saved_;
};

// The first characters of a text as the bits of a number that orders as the texts do (letters
// folded for a case-insensitive key), eight bits a character. A character that does not fit in
// eight bits ends the prefix, so that texts whose prefixes are equal are compared in full.
quint64 textPrefix(const QString& text, bool noCase) {
    quint64 prefix = 0;
    int shift = 56;
    for (const QChar ch : text) {
        char16_t c = ch.unicode();
        if (noCase && c >= 'a' && c <= 'z') c = char16_t(c - 32);
        prefix |= quint64(std::min<char16_t>(c, 0xFF)) << shift;
        if (c >= 0xFF || shift == 0) break;
        shift -= 8;
    }
    return prefix;
}

// The bits of a double as a number that orders as the doubles do.
quint64 orderedBits(double value) {
    const auto bits = std::bit_cast<quint64>(value == 0 ? 0.0 : value);  // -0 equals 0
    return bits >> 63 ? ~bits : bits | (quint64(1) << 63);
}

// Orders rows by one key (a click on a grid's title orders a whole view so): each row's key is
// taken out once into an array that the sort reads without following pointers into the rows,
// and only texts whose first characters are equal are compared in full. Empty keys first, equal
// keys in row id order, as Table::lessThan orders them.
template <class Rows, class Key>
void sortByOneKey(Rows& rows, const Key& key) {
    struct Entry {
        bool present;
        quint64 prefix;
        const QVariant* value;
        qint64 rowid;
        size_t row;
    };
    std::vector<Entry> entries;
    entries.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QVariant& v = rows[i]->values[size_t(key.field)];
        quint64 prefix = 0;
        if (v.isValid()) {
            switch (key.type) {
                case FieldType::Float:
                    prefix = orderedBits(held<double>(v));
                    break;
                case FieldType::Date:
                    prefix = quint64(held<QDate>(v).toJulianDay()) ^ (quint64(1) << 63);
                    break;
                case FieldType::Time:
                    prefix = quint64(held<QTime>(v).msecsSinceStartOfDay());
                    break;
                case FieldType::Boolean:
                    prefix = held<bool>(v) ? 1 : 0;
                    break;
                case FieldType::String: {
                    QString copy;
                    prefix = textPrefix(heldText(v, copy), key.noCase);
                    break;
                }
            }
        }
        entries.push_back({v.isValid(), prefix, &v, rows[i]->rowid, i});
    }
    std::sort(entries.begin(), entries.end(), [&key](const Entry& a, const Entry& b) {
        if (a.present != b.present) return !a.present;
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        if (a.present && key.type == FieldType::String) {
            const int c = compareValues(key.type, *a.value, *b.value, key.noCase);
            if (c != 0) return c < 0;
        }
        return a.rowid < b.rowid;
    });
    Rows sorted;
    sorted.reserve(rows.size());
    for (const Entry& e : entries) sorted.push_back(std::move(rows[e.row]));
    rows = std::move(sorted);
}

}  // namespace

Table::Table(Database& db, QString schema, QString tableName)
    : db_(db), schema_(std::move(schema)), table_(std::move(tableName)) {}

void Table::open() {
    insertSql_.clear();  // the fields may be others now
    readFields();
    readIndexes();
    order_ = primaryOrder_;
    resolveLinkFields();
    state_ = State::Browse;
    reload();
    if (!view_.empty()) current_ = 0;
}

void Table::close() {
    if (editing()) post();
    base_.clear();
    view_.clear();
    current_ = -1;
    state_ = State::Inactive;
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
    const auto storedField = [this](const QString& name) {
        return std::find_if(fields_.begin(), fields_.end(), [&name](const auto& f) {
            return f && f->kind() == FieldKind::Data &&
                   f->name().compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    std::vector<std::unique_ptr<Field>> arranged;
    for (const Column& c : columns) {
        const auto old = storedField(c.name);
        if (old == fields_.end()) {
            arranged.push_back(
                std::make_unique<Field>(*this, 0, c.name, c.type, c.size, FieldKind::Data));
            continue;
        }
        (*old)->type_ = c.type;
        (*old)->size_ = c.size;
        arranged.push_back(std::move(*old));
    }
    dataFieldCount_ = int(arranged.size());
    for (auto& f : fields_) {
        if (f) arranged.push_back(std::move(f));  // calculated and looked up, in their order
    }
    fields_ = std::move(arranged);
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->index_ = int(i);
}

void Table::readIndexes() {
    indexes_.clear();
    primaryOrder_.clear();
    Statement list(db_,
                   QStringLiteral("PRAGMA %1.index_list(%2)").arg(quoted(schema_), quoted(table_)));
    std::vector<std::pair<QString, bool>> names;
    while (list.step()) names.emplace_back(list.column(1).toString(), list.column(2).toInt() != 0);
    std::sort(names.begin(), names.end());
    for (const auto& [name, unique] : names) {
        IndexInfo index{name, {}, unique};
        Statement columns(
            db_, QStringLiteral("PRAGMA %1.index_xinfo(%2)").arg(quoted(schema_), quoted(name)));
        while (columns.step()) {
            if (columns.column(5).toInt() == 0 || columns.column(1).toInt() < 0) continue;
            const Field* keyField = findField(columns.column(2).toString());
            if (!keyField || keyField->kind() != FieldKind::Data) continue;
            index.keys.push_back({keyField->index(),
                                  columns.column(4).toString().compare(QLatin1String("NOCASE"),
                                                                       Qt::CaseInsensitive) == 0,
                                  keyField->type()});
        }
        if (unique && primaryOrder_.empty()) primaryOrder_ = index.keys;
        indexes_.push_back(std::move(index));
    }
}

Field& Table::field(const QString& name) const {
    if (Field* f = findField(name)) return *f;
    throw EngineError(QStringLiteral("Taulussa %1 ei ole kenttää %2").arg(table_, name));
}

Field* Table::findField(const QString& name) const {
    for (const auto& f : fields_) {
        if (f->name().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    }
    return nullptr;
}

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
    fields_.back()->lookup = {&lookupTable, sourceField, keyField, resultField};
    return *fields_.back();
}

// --- reading the view --------------------------------------------------------------------

QVariant Table::linkValue(int keyIndex) const {
    if (!master_ || !master_->active()) return QVariant();
    const QStringList names = masterFieldNames_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return master_->field(names.at(keyIndex).trimmed()).value();
}

void Table::reload() {
    QString sql = QStringLiteral("SELECT rowid");
    for (int i = 0; i < dataFieldCount_; ++i) sql += QStringLiteral(", ") + quoted(field(i).name());
    sql += QStringLiteral(" FROM %1.%2").arg(quoted(schema_), quoted(table_));
    for (size_t k = 0; k < linkFields_.size(); ++k) {
        sql += (k == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) +
               quoted(field(linkFields_[k]).name()) + QStringLiteral(" = ?");
    }
    Statement select(db_, sql);
    linkValues_ = currentLinkValues();
    for (size_t k = 0; k < linkFields_.size(); ++k) {
        select.bind(int(k) + 1, toStorage(field(linkFields_[k]).type(), linkValues_[k]));
    }
    std::vector<std::unique_ptr<Record>> rows;
    std::vector<ColumnReader> columns;
    columns.reserve(size_t(dataFieldCount_));
    for (int i = 0; i < dataFieldCount_; ++i) columns.emplace_back(field(i).type());
    while (select.step()) {
        auto record = std::make_unique<Record>();
        record->rowid = select.column(0).toLongLong();
        record->values.reserve(size_t(dataFieldCount_));
        for (int i = 0; i < dataFieldCount_; ++i) {
            record->values.push_back(columns[size_t(i)].read(select, i + 1));
        }
        rows.push_back(std::move(record));
    }
    const qint64 keep = currentRowid();
    view_.clear();
    base_ = std::move(rows);
    ++version_;
    sortBase();
    refilterKeeping(keep, true);
}

bool Table::lessThan(const Record& a, const Record& b) const {
    for (const OrderKey& key : order_) {
        const int c = compareValues(key.type, a.values[size_t(key.field)],
                                    b.values[size_t(key.field)], key.noCase);
        if (c != 0) return c < 0;
    }
    return a.rowid < b.rowid;
}

void Table::sortBase() {
    ++viewChanges_;
    const auto less = [this](const auto& a, const auto& b) { return lessThan(*a, *b); };
    // Rows read in the order they are stored are often in it already.
    if (std::is_sorted(base_.begin(), base_.end(), less)) return;
    if (order_.size() == 1) {
        sortByOneKey(base_, order_.front());
    } else {
        std::stable_sort(base_.begin(), base_.end(), less);
    }
}

bool Table::accepts(const Record& record) const {
    if (!filtered_ || !OnFilterRecord) return true;
    Restore<const std::vector<QVariant>*> row(context_, &record.values);
    return OnFilterRecord(const_cast<Table&>(*this));
}

void Table::refilter(bool keepCurrent, bool notifyControls) {
    refilterKeeping(keepCurrent ? currentRowid() : 0, notifyControls);
}

qint64 Table::currentRowid() const {
    return current_ >= 0 && current_ < int(view_.size()) ? view_[size_t(current_)]->rowid : 0;
}

void Table::refilterKeeping(qint64 rowid, bool notifyControls) {
    ++viewChanges_;
    view_.clear();
    view_.reserve(base_.size());
    for (const auto& record : base_) {
        if (accepts(*record)) view_.push_back(record.get());
    }
    current_ = view_.empty() ? -1 : 0;
    if (rowid != 0) {
        const int row = viewRowOf({rowid});
        if (row >= 0) current_ = row;
    }
    bof_ = view_.empty() || current_ == 0;
    eof_ = view_.empty();
    if (notifyControls) notify(Change::DataSet);
}

void Table::placeCurrent(const Record* record) {
    if (!record) return;
    const auto it = std::find(view_.begin(), view_.end(), record);
    if (it != view_.end()) current_ = int(it - view_.begin());
}

void Table::refresh() {
    checkBrowseMode();
    reload();
}

// --- moves --------------------------------------------------------------------------------

int Table::recNo() const {
    return current_ < 0 ? 0 : current_ + 1;
}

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
    current_ = std::clamp(recNo - 1, 0, int(view_.size()) - 1);
    bof_ = eof_ = false;
    afterMove();
}

bool Table::locate(const QString& fieldName, const QVariant& value, LocateOptions options) {
    Field& f = field(fieldName);
    checkBrowseMode();
    const QString wanted = f.type() == FieldType::String ? value.toString() : QString();
    const QVariant typed = f.type() == FieldType::String ? QVariant() : f.convert(value);
    const Qt::CaseSensitivity cs =
        options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    int found = -1;
    for (size_t i = 0; i < view_.size() && found < 0; ++i) {
        Restore<const std::vector<QVariant>*> row(context_, &view_[i]->values);
        const QVariant v = f.value();
        if (f.type() == FieldType::String) {
            const QString s = v.toString();
            if (options.prefix ? s.startsWith(wanted, cs) : s.compare(wanted, cs) == 0) {
                found = int(i);
            }
        } else if (v.isNull() == typed.isNull() && compareValues(f.type(), v, typed, false) == 0) {
            found = int(i);
        }
    }
    if (found < 0) return false;
    current_ = found;
    bof_ = eof_ = false;
    afterMove();
    return true;
}

Bookmark Table::bookmark() const {
    if (state_ == State::Insert || current_ < 0) return {};
    return {view_[size_t(current_)]->rowid};
}

int Table::viewRowOf(const Bookmark& mark) const {
    for (size_t i = 0; i < view_.size(); ++i) {
        if (view_[i]->rowid == mark.rowid) return int(i);
    }
    return -1;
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
    if (view_.empty()) {
        append();
        return;
    }
    buffer_ = view_[size_t(current_)]->values;
    modified_ = false;
    state_ = State::Edit;
    notify(Change::State);
}

void Table::append() {
    checkBrowseMode();
    if (state_ == State::Inactive) throw EngineError(QStringLiteral("Taulu ei ole auki"));
    if (BeforeInsert) BeforeInsert(*this);
    buffer_ = newBuffer();
    state_ = State::Insert;
    if (OnNewRecord) OnNewRecord(*this);
    // The defaults of a new record do not count as a change by the user.
    modified_ = false;
    notify(Change::State);
    afterMove();
}

void Table::bindValues(Statement& statement, const std::vector<QVariant>& values) const {
    for (int i = 0; i < dataFieldCount_; ++i) {
        statement.bind(i + 1, toStorage(field(i).type(), values[size_t(i)]));
    }
}

void Table::insertRecord() {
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
    if (RowWritten) RowWritten(*this, db_.lastInsertRowid(), RowWrite::Inserted);

    auto record = std::make_unique<Record>();
    record->rowid = db_.lastInsertRowid();
    record->values = std::move(buffer_);
    Record* stored = record.get();
    ++viewChanges_;
    bool linked = true;
    for (size_t k = 0; k < linkFields_.size(); ++k) {
        linked = linked &&
                 compareValues(field(linkFields_[k]).type(), stored->values[size_t(linkFields_[k])],
                               linkValues_[k], false) == 0 &&
                 !linkValues_[k].isNull();
    }
    if (linked) {
        const auto at = std::upper_bound(
            base_.begin(), base_.end(), stored,
            [this](const Record* r, const auto& other) { return lessThan(*r, *other); });
        base_.insert(at, std::move(record));
        if (accepts(*stored)) {
            const auto place = std::upper_bound(
                view_.begin(), view_.end(), stored,
                [this](const Record* r, const Record* other) { return lessThan(*r, *other); });
            const auto inserted = view_.insert(place, stored);
            current_ = int(inserted - view_.begin());
        }
    }
    ++version_;
}

void Table::updateRecord() {
    Record* record = view_[size_t(current_)];
    const auto changed = [&](int f) { return record->values[size_t(f)] != buffer_[size_t(f)]; };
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
    update.bind(int(written.size()) + 1, record->rowid);
    update.step();
    if (RowWritten) RowWritten(*this, record->rowid, RowWrite::Updated);
    const bool leavesLink = std::any_of(linkFields_.begin(), linkFields_.end(), changed);
    const bool moves = std::any_of(order_.begin(), order_.end(),
                                   [&](const OrderKey& key) { return changed(key.field); });
    const qint64 rowid = record->rowid;
    record->values = std::move(buffer_);
    ++version_;
    ++viewChanges_;
    if (leavesLink) {
        reload();
        if (viewRowOf({rowid}) < 0) current_ = std::min(current_, int(view_.size()) - 1);
    } else if (moves) {
        sortBase();
        refilter(false, false);
        placeCurrent(record);
    } else if (!accepts(*record)) {
        view_.erase(view_.begin() + current_);
        current_ = std::min(current_, int(view_.size()) - 1);
    }
}

void Table::post() {
    if (!editing()) return;
    if (state_ == State::Edit && buffer_ == view_[size_t(current_)]->values) {
        // Nothing changed: the record is not stored again.
        state_ = State::Browse;
        notify(Change::State);
        return;
    }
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

void Table::cancel() {
    if (!editing()) return;
    buffer_.clear();
    state_ = State::Browse;
    modified_ = false;
    notify(Change::State);
    notify(Change::Record);
}

void Table::deleteRecord() {
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit) cancel();
    if (current_ < 0) throw EngineError(QStringLiteral("Taulu %1 on tyhjä").arg(table_));
    if (BeforeDelete) BeforeDelete(*this);
    if (current_ < 0) return;
    Record* record = view_[size_t(current_)];
    Statement remove(
        db_,
        QStringLiteral("DELETE FROM %1.%2 WHERE rowid = ?").arg(quoted(schema_), quoted(table_)));
    remove.bind(1, record->rowid);
    remove.step();
    if (RowWritten) RowWritten(*this, record->rowid, RowWrite::Deleted);
    const int row = current_;
    ++viewChanges_;
    view_.erase(view_.begin() + row);
    base_.erase(std::find_if(base_.begin(), base_.end(),
                             [record](const auto& r) { return r.get() == record; }));
    ++version_;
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
        if (change == Change::Field && !masterLinkFields().contains(fieldIndex)) return;
        if (currentLinkValues() == linkValues_) return;
        checkBrowseMode();
        reload();
        current_ = view_.empty() ? -1 : 0;
        bof_ = true;
        eof_ = view_.empty();
        afterMove();
    });
}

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
    if (!active()) return;  // resolved when the table opens
    resolveLinkFields();
    reload();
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
            throw EngineError(QStringLiteral("Taulusta %1 puuttuu hakemisto %2").arg(table_, name));
        }
        order_ = it->keys;
    }
    indexName_ = name;
    sortBase();
    refilter(true);
}

void Table::setIndexFieldNames(const QString& fields) {
    checkBrowseMode();
    std::vector<OrderKey> keys;
    for (const QString& name : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const Field& key = field(name.trimmed());
        keys.push_back({key.index(), false, key.type()});
    }
    order_ = keys.empty() ? primaryOrder_ : keys;
    indexName_.clear();
    sortBase();
    refilter(true);
}

void Table::setFilterCallback(FilterCallback callback) {
    checkBrowseMode();
    OnFilterRecord = std::move(callback);
    if (filtered_) refilter(false);
    first();
}

void Table::setFiltered(bool on) {
    checkBrowseMode();
    filtered_ = on;
    refilter(false);
    first();
}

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

const std::vector<QVariant>* Table::activeValues() const {
    if (context_) return context_;
    if (editing()) return &buffer_;
    if (current_ >= 0 && current_ < int(view_.size())) return &view_[size_t(current_)]->values;
    return nullptr;
}

QVariant Table::fieldValue(const Field& f) const {
    switch (f.kind()) {
        case FieldKind::Data: {
            const auto* values = activeValues();
            return values ? (*values)[size_t(f.index())] : QVariant();
        }
        case FieldKind::Calculated:
            return calculatedValue(f);
        case FieldKind::Lookup:
            return lookupValue(f);
    }
    return QVariant();
}

QVariant Table::calculatedValue(const Field& f) const {
    const size_t slot = size_t(f.index() - dataFieldCount_);
    if (calcContext_) return (*calcContext_)[slot];
    if (!OnCalcFields || !activeValues()) return QVariant();
    std::vector<QVariant> calculated(fields_.size() - size_t(dataFieldCount_));
    {
        Restore<std::vector<QVariant>*> calc(calcContext_, &calculated);
        OnCalcFields(const_cast<Table&>(*this));
    }
    return calculated[slot];
}

const Table::Record* Table::findByKey(int keyField, const QVariant& key) const {
    if (lookupVersion_ != version_ || lookupCacheField_ != keyField) {
        lookupCache_.clear();
        for (const auto& record : base_) {
            const QString k = keyText(record->values[size_t(keyField)]);
            if (!lookupCache_.contains(k)) lookupCache_.insert(k, record.get());
        }
        lookupVersion_ = version_;
        lookupCacheField_ = keyField;
    }
    return lookupCache_.value(keyText(key), nullptr);
}

QVariant Table::lookupValue(const Field& f) const {
    const Field::Lookup& l = f.lookup;
    if (!l.table) return QVariant();
    const QVariant key = field(l.sourceField).value();
    if (key.isNull()) return QVariant();
    const Record* record = l.table->findByKey(l.table->field(l.keyField).index(), key);
    if (!record) return QVariant();
    return record->values[size_t(l.table->field(l.resultField).index())];
}

const QVariant& Table::rawValue(int row, const Field& f) const {
    static const QVariant none;
    if (row < 0 || row >= int(view_.size()) || f.kind() != FieldKind::Data) return none;
    if (row == current_ && state_ == State::Edit) return buffer_[size_t(f.index())];
    return view_[size_t(row)]->values[size_t(f.index())];
}

QVariant Table::viewValue(int row, const Field& f) const {
    if (row < 0 || row >= int(view_.size())) return QVariant();
    if (row == current_ && state_ == State::Edit) return fieldValue(f);
    Restore<const std::vector<QVariant>*> context(context_, &view_[size_t(row)]->values);
    return fieldValue(f);
}

void Table::setFieldValue(Field& f, const QVariant& value) {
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
    buffer_[size_t(f.index())] = value;
    modified_ = true;
    notify(Change::Field, f.index());
    if (f.OnChange) f.OnChange(f);
}

}  // namespace tbl
