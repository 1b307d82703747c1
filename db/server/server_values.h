#pragma once

#include <QString>
#include <QVariant>

#include "platform/server/pg.h"
#include "platform/table/field.h"

namespace shared {

// A field's value in the server's text form; empty is NULL.
pg::Param toServer(tbl::FieldType type, const QVariant& value);
// A value that the server sent for a column selected by columnList(), in the field's type.
QVariant fromServer(tbl::FieldType type, const pg::Result& result, int row, int column);

// The stored fields of a table, quoted for a query: "Kisanumero", "Pvm", ...; in a select, times
// come as HH:MM:SS.zzz, and the names are of the table's alias when one is given.
QString columnList(const tbl::Table& table, bool forSelect, const QString& alias = {});
// "$first, $first+1, ..." for the stored fields of the table.
QString placeholders(const tbl::Table& table, int first = 1);
// The number of the table's stored fields (without the calculated and looked-up ones).
int storedFieldCount(const tbl::Table& table);

// A number as the channel and the change log name it: "12" for a whole number.
QByteArray numberText(double number);

}  // namespace shared
