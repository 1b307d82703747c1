#pragma once

#include <QString>

namespace tbl {
class Field;
}

namespace rpt {

// The field's text as a report prints it: its display text, or with a mask ("dd.mm" day and
// month of a date, "hhmm" hours and minutes of a time, "0 km" a whole number and its unit)
// formatted by the mask. An empty field prints empty.
QString fieldText(const tbl::Field& field, const QString& mask);

}  // namespace rpt
