#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

namespace ctl {

// One column of a data grid: which field it shows and how. A column keeps its position.
// Written with designated initializers: {.field = "Kutsu", .title = "Kutsu", .width = 70}.
struct GridColumn {
    QString field;
    QString title;
    int width = 64;
    // The widest text the column must show uncut ("12345 km"); the column is made at least as
    // wide as this text and as its title in the grid's fonts.
    QString widest = QString();
    bool visible = true;
    bool readOnly = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color = QColor();                   // text colour; invalid: the grid's own
    std::optional<QFont> font = std::nullopt;  // cell font; none: the grid's own
    QStringList pickList = QStringList();      // non-empty: edited with a drop-down of these
};

}  // namespace ctl
