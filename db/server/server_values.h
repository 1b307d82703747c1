#pragma once

#include <QString>
#include <QVariant>
#include <vector>

#include "platform/server/pg.h"
#include "platform/table/field.h"
#include "platform/table/sqlite.h"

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

// A value in the form the table files hold it.
QVariant fileValue(tbl::FieldType type, const QVariant& value);
// The table of the data module's connection that the table object reads ("kisarivi.kisarivi").
QString fileTableOf(const tbl::Table& table);
// A record of the stored fields' values, inserted into the table's file.
void insertIntoFile(tbl::Database& db, const tbl::Table& table,
                    const std::vector<QVariant>& values);

// A number as the channel and the change log name it: "12" for a whole number.
QByteArray numberText(double number);

}  // namespace shared
