/*
 * Turns field values into the text that PostgreSQL takes and back, and into the form that the
 * SQLite files hold, and builds the matching pieces of SQL. The field's type picks the form in
 * both directions. Names, placeholders and values agree by position alone, so the loops that build
 * them, here and in ServerWrites, run over the same storedFieldCount().
 */
#include "db/server/server_values.h"

#include "platform/table/table.h"

namespace shared {

pg::Param toServer(tbl::FieldType type, const QVariant& value) {
    if (value.isNull() || !value.isValid()) return std::nullopt;
    switch (type) {
        case tbl::FieldType::Float:
            return numberText(value.toDouble());
        case tbl::FieldType::Date:
            return value.toDate().toString(Qt::ISODate).toLatin1();
        case tbl::FieldType::Time:
            return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        case tbl::FieldType::Boolean:
            return QByteArray(value.toBool() ? "true" : "false");
        case tbl::FieldType::String:
            return value.toString().toUtf8();
    }
    return std::nullopt;
}

QVariant fromServer(tbl::FieldType type, const pg::Result& result, int row, int column) {
    if (result.isNull(row, column)) return QVariant();
    const QByteArray text = result.text(row, column);
    switch (type) {
        case tbl::FieldType::Float:
            return text.toDouble();
        case tbl::FieldType::Date:
            return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
        case tbl::FieldType::Time:
            // Needs the three decimals that columnList() asks for with to_char. PostgreSQL's own
            // text for a time drops trailing zeros, and 07:05:00 does not fit this pattern.
            return QTime::fromString(QString::fromLatin1(text), QStringLiteral("HH:mm:ss.zzz"));
        case tbl::FieldType::Boolean:
            return text == "t" || text == "true";
        case tbl::FieldType::String:
            return QString::fromUtf8(text);
    }
    return QVariant();
}

int storedFieldCount(const tbl::Table& table) {
    int count = 0;
    // Stops at the first field of another kind, so the stored fields must stand before the
    // calculated ones: data, data, calculated, data counts 2.
    while (count < table.fieldCount() && table.field(count).kind() == tbl::FieldKind::Data) {
        ++count;
    }
    return count;
}

QString columnList(const tbl::Table& table, bool forSelect, const QString& alias) {
    QStringList names;
    for (int i = 0; i < storedFieldCount(table); ++i) {
        const tbl::Field& f = table.field(i);
        const QString quoted = (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) +
                               QLatin1Char('"') + f.name() + QLatin1Char('"');
        names << (forSelect && f.type() == tbl::FieldType::Time
                      ? QStringLiteral("to_char(%1, 'HH24:MI:SS.MS')").arg(quoted)
                      : quoted);
    }
    return names.join(QStringLiteral(", "));
}

QString placeholders(const tbl::Table& table, int first) {
    QStringList marks;
    for (int i = 0; i < storedFieldCount(table); ++i) {
        marks << QStringLiteral("$%1").arg(first + i);
    }
    return marks.join(QStringLiteral(", "));
}

// Dates and times go into the file as text and booleans as 0 or 1; numbers and strings pass
// through unchanged.
QVariant fileValue(tbl::FieldType type, const QVariant& value) {
    if (value.isNull()) return QVariant();
    switch (type) {
        case tbl::FieldType::Date:
            return value.toDate().toString(Qt::ISODate);
        case tbl::FieldType::Time:
            return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
        case tbl::FieldType::Boolean:
            return qlonglong(value.toBool() ? 1 : 0);
        default:
            return value;
    }
}

// Any table not named kisa is taken for the QSO table.
QString fileTableOf(const tbl::Table& table) {
    return table.tableName() == QLatin1String("kisa") ? QStringLiteral("main.kisa")
                                                      : QStringLiteral("kisarivi.kisarivi");
}

void insertIntoFile(tbl::Database& db, const tbl::Table& table,
                    const std::vector<QVariant>& values) {
    // SQLite takes ?1, ?2 as numbered parameters, so the dollar signs are swapped. The names are
    // asked for without to_char, which belongs in a select.
    tbl::Statement insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(fileTableOf(table), columnList(table, false),
                                       placeholders(table).replace('$', '?')));
    // Parameters count from 1, fields from 0. A value missing at the end stays unbound, which
    // SQLite stores as NULL.
    for (size_t i = 0; i < values.size(); ++i) {
        insert.bind(int(i) + 1, fileValue(table.field(int(i)).type(), values[i]));
    }
    insert.step();
}

// Seventeen significant digits bring a finite double back exactly: 12 gives "12", and 0.1 gives
// "0.10000000000000001".
QByteArray numberText(double number) {
    return QByteArray::number(number, 'g', 17);
}

}  // namespace shared
