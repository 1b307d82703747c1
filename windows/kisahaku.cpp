/*
 * Lists the contests of the data module's Table1 in a modal window, where a click chooses the
 * current contest and a click on a column title orders the list. The grid works on the table
 * itself, so the choice takes effect at once and closing returns nothing to the caller. The
 * handlers only pass the news on to the data module's hooks and to the functions in mainWindow,
 * which may be unset and are tested before each call.
 */
#include "windows/kisahaku.h"

#include <QEvent>
#include <QHeaderView>
#include <QVBoxLayout>
#include <array>

#include "db/contest_commands.h"
#include "db/kisadata.h"
#include "platform/controls/show_error.h"
#include "platform/controls/window_key.h"
#include "windows/list_windows.h"

TKisahaku* Kisahaku = nullptr;

namespace {

// The index that a click on a column's title orders by, by column position; the number column
// keeps the order it has.
const std::array<const char*, 6> titleOrders{nullptr,    "call",   "pvm",
                                             "kisanimi", "tyyppi", "totalpoints"};

}  // namespace

TKisahaku::TKisahaku() : data_(Kisadata) {
    setObjectName(QStringLiteral("Kisahaku"));
    setWindowTitle(QStringLiteral("Kilpailut"));
    setModal(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);
    // Without a data module there is no grid, which is why FormActivate tests DBGrid1 first.
    if (data_) {
        DBGrid1 = new ctl::DBGrid(data_->Table1, this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
        using ctl::GridColumn;
        // The columns must stand in the order of titleOrders, which DBGrid1TitleClick reads by
        // position: the title at position 2, "Pvm", orders by "pvm".
        DBGrid1->setColumns({
            GridColumn{.field = "Kisanumero", .title = "Nro", .width = 32, .alignment = centred},
            GridColumn{.field = "Call", .title = "Call", .width = 80},
            GridColumn{.field = "Pvm", .title = "Pvm", .width = 72, .widest = "00.00.0000"},
            GridColumn{.field = "Kisanimi", .title = "Kilpailun nimi", .width = 180},
            GridColumn{.field = "Tyyppi", .title = "Tyyppi", .width = 120},
            GridColumn{.field = "Totalpoints", .title = "Yhteispisteet", .width = 80},
        });
        DBGrid1->setGridReadOnly(true);
        DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
        DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
        DBGrid1->horizontalHeader()->setSectionsClickable(true);
        keepWholeRowSelected(*DBGrid1);
        connect(DBGrid1, &ctl::DBGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
        connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Button1Click(); });
        connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this](int pos) { DBGrid1TitleClick(pos); });
        column->addWidget(DBGrid1, 1);
    }

    Button1 = new QPushButton(QStringLiteral("Sulje"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Dialog buttons are auto-default unless told otherwise, and Enter in the list would then
    // press this one and close the window.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addStretch();
    column->addLayout(buttons);

    resize(600, 320);
    ctl::addWindowKey(*this, Qt::Key_F11, [this] { backToEntryLine(); });
}

void TKisahaku::showEvent(QShowEvent* event) {
    // Centred on the desktop at every showing.
    centreOnDesktop(*this);
    QDialog::showEvent(event);
    FormActivate();
}

void TKisahaku::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // This event comes both when the window gains and when it loses activation; only the gain
    // should move the focus to the list.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TKisahaku::FormActivate() {
    if (DBGrid1) DBGrid1->setFocus();
}

// The grid has made the clicked row the current contest.
void TKisahaku::DBGrid1CellClick() {
    if (!data_) return;
    ctl::guarded(this, [this] {
        if (mainWindow.ownLocatorText) {
            Hooks::tell(data_->hooks.setOwnLocator, mainWindow.ownLocatorText());
        }
        if (mainWindow.showGridColumns) mainWindow.showGridColumns();
    });
}

void TKisahaku::DBGrid1TitleClick(int column) {
    // The range is tested before the array is read. The null entry of position 0 ends here too, so
    // a click on "Nro" changes nothing.
    if (!data_ || column < 0 || column >= int(titleOrders.size()) || !titleOrders[size_t(column)]) {
        return;
    }
    ctl::guarded(this,
                 [&] { orderContests(*data_, QString::fromLatin1(titleOrders[size_t(column)])); });
}

void TKisahaku::Button1Click() {
    accept();
}

void TKisahaku::backToEntryLine() {
    // Closed first, because an open modal dialog blocks input to the main window, where the entry
    // line is.
    accept();
    if (mainWindow.showEntryLine) mainWindow.showEntryLine();
}
