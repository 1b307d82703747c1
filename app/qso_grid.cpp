// The main window's QSO grid: Enter-key navigation, the locator cell, the OHC column and
// deleting a QSO.

#include <QKeyEvent>

#include "app/kilpalomake.h"
#include "db/contest_type.h"
#include "db/kisadata.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"

void TKilpalomake::connectGrid() {
    DBGrid1->keyPressHook = [this](QKeyEvent* event) { return DBGrid1KeyPress(event); };
    // Only a type that scores municipalities takes them typed into the grid.
    DBGrid1->columnReadOnly = [this](int column) {
        return column == DBGrid1->columnPosition(QStringLiteral("Ohc")) &&
               !contestTypeOf(data_->contestType()).scoresMunicipalities();
    };
    connect(DBGrid1, &ctl::DBGrid::cellClicked, this,
            [this](int column) { DBGrid1CellClick(column); });
    connect(DBGrid1, &ctl::DBGrid::gridEntered, this, [this] { DBGrid1Enter(); });
}

bool TKilpalomake::DBGrid1KeyPress(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    const auto selected = [this](const char* field) {
        return DBGrid1->selectedField().compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
    };
    // From the last column that a QSO needs to the next row's first (a new row on the last).
    if (selected("Qra")) {
        DBGrid1->home();
        DBGrid1->nextRow();
    }
    if (selected("Kutsu") && Reaali->isChecked()) {
        // Real-time entry stamped the date and time: on to the reports.
        DBGrid1->selectColumn(DBGrid1->columnPosition(QStringLiteral("Rsta")));
        return true;
    }
    DBGrid1->selectNextColumn();
    return true;
}

void TKilpalomake::DBGrid1CellClick(int column) {
    if (DBGrid1->column(column).field.compare(QLatin1String("Qra"), Qt::CaseInsensitive) != 0) {
        return;
    }
    setQraEcho(data_->Table2Qra->asString(), QraOrigin::Clicked, data_->Table2Kutsu->asString());
}

void TKilpalomake::DBGrid1Enter() {
    if (DBGrid1->selectedField().compare(QLatin1String("Utc"), Qt::CaseInsensitive) == 0) {
        DBGrid1->viewport()->update();
    }
}

void TKilpalomake::Poista1Click() {
    if (!data_) return;
    ctl::guarded(this, [this] {
        tbl::Table& rows = data_->Table2;
        if (rows.isEmpty() && !rows.editing()) return;
        const QString question =
            QStringLiteral("Poistetaan QSO ") + data_->Table2Kutsu->displayText() +
            QLatin1Char(' ') + data_->Table2Pvm->displayText() + QStringLiteral(", oletko varma?");
        if (msg::confirm(this, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
            return;
        }
        rows.deleteRecord();
    });
}
