#pragma once

// Whether the texts that a window shows fit their places, measured as Qt itself measures them
// for the header, the cells and the controls.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>

#include "platform/controls/db_grid.h"

namespace app_test {

// Every shown column is as wide as its title needs and as the texts of the rows in view need.
inline void expectColumnsUncut(ctl::DBGrid& grid) {
    QHeaderView* header = grid.horizontalHeader();
    // The header's hint for a title, not raised to the header's least section size.
    header->setMinimumSectionSize(1);
    QAbstractItemView& view = grid;
    for (int c = 0; c < int(grid.columns().size()); ++c) {
        if (!grid.isColumnVisible(c)) continue;
        SCOPED_TRACE(grid.column(c).title.toStdString());
        EXPECT_GE(grid.columnWidth(c), header->sectionSizeHint(c)) << "the title is cut";
        EXPECT_GE(grid.columnWidth(c), view.sizeHintForColumn(c)) << "a cell's text is cut";
    }
}

// Every shown caption, check box and button of the window is as wide as its text needs.
inline void expectCaptionsUncut(const QWidget& window) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->text().isEmpty()) continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || button->text().isEmpty()) continue;
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
}

}  // namespace app_test
