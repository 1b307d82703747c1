// The main window's part of the rig and the rotator: the labels beside TX, the rig's band and
// mode in the next QSO, and Ctrl+K, which turns the antenna.

#include <QShortcut>

#include "app/kilpalomake.h"
#include "app/radio_panel.h"
#include "db/kisadata.h"
#include "geo/locator.h"
#include "windows/suunta.h"

// Creates the three labels without text, since the RadioPanel that attachRadio makes fills them;
// this has to run first, because attachRadio passes the pointers on.
QLayout* TKilpalomake::createTxRow(QWidget* parent) {
    radiotila = new QLabel(parent);
    radiotila->setObjectName(QStringLiteral("radiotila"));
    bandivaroitus = new QLabel(parent);
    bandivaroitus->setObjectName(QStringLiteral("bandivaroitus"));
    roottoritila = new QLabel(parent);
    roottoritila->setObjectName(QStringLiteral("roottoritila"));
    for (QLabel* warning : {bandivaroitus, roottoritila}) {
        QPalette red = warning->palette();
        red.setColor(QPalette::WindowText, QColor(255, 0, 0));
        warning->setPalette(red);
    }
    auto* tx = new QHBoxLayout;
    tx->setSpacing(6);
    tx->addWidget(Lahetys);
    tx->addWidget(radiotila);
    tx->addWidget(bandivaroitus);
    tx->addStretch();
    auto* rows = new QVBoxLayout;
    rows->setSpacing(0);
    rows->addLayout(tx);
    rows->addWidget(roottoritila);
    return rows;
}

void TKilpalomake::attachRadio() {
    radio_ = std::make_unique<RadioPanel>(*data_, radiotila, bandivaroitus, roottoritila);
    radio_->modeChanged = [this](const QString&) {
        // A typed mode in modeToken_ outranks the rig's, and an empty Edit5 stays empty until
        // something else fills it.
        if (modeToken_.isEmpty() && !Edit5->text().isEmpty()) showModeEcho();
    };
    radio_->headingChanged = [](const QString& text) {
        if (Suunta) Suunta->showHeading(text);
    };
    // The callbacks are set before this call because the first start of the rotator calls
    // headingChanged at once with an empty text.
    radio_->connectDevices();
    // A contest of another type asks the warning again.
    hooks_.push_back(data_->Table1.addListener([this](tbl::Change change, int field) {
        // Moving to another record or reloading the table can change the contest type as much as
        // an edit of Tyyppi does; edits of other fields leave the warning alone.
        if (change == tbl::Change::Record || change == tbl::Change::DataSet ||
            (change == tbl::Change::Field && field == data_->Table1Tyyppi->index())) {
            radio_->showBandWarning();
        }
    }));
    auto* turn = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    turn->setContext(Qt::WindowShortcut);
    connect(turn, &QShortcut::activated, this, [this] { kaannaAntenni(); });
}

// Picks the first that is not empty of modeToken_ and the rig's mode, and otherwise takes the
// contest record's mode.
void TKilpalomake::showModeEcho() {
    const QString& rigMode = radio_->mode();
    Edit5->setText(!modeToken_.isEmpty() ? modeToken_
                   : !rigMode.isEmpty()  ? rigMode
                                         : data_->Table1Mode->displayText());
}

void TKilpalomake::kaannaAntenni() {
    if (!data_) return;
    // While a cell is being edited the focus is on a child of the grid, so the grid's own hasFocus
    // is not enough.
    const bool fromGrid = DBGrid1->hasFocus() || DBGrid1->isAncestorOf(focusWidget());
    const QString locator = fromGrid ? data_->Table2Qra->asString() : Edit9->text();
    const auto bearing = geo::distanceBearing(data_->Table1Wwl->asString(), locator);
    // Without a bearing between the two locators the antenna stays where it is.
    if (bearing) radio_->turnAntenna(bearing->bearingDeg);
}
