// The main window's contest commands: new and deleted contests, the contest list, the oldest and
// newest contest, the type and configuration of the current contest, and its recalculation. The
// rules are in db/contest_commands; these handlers ask, call them and show the result.

#include "app/kilpalomake.h"
#include "db/contest_commands.h"
#include "db/kisadata.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"
#include "windows/kisahaku.h"

void TKilpalomake::connectContestCommands() {
    const std::pair<QAction*, void (TKilpalomake::*)()> items[] = {
        {Liskilpailu1, &TKilpalomake::ToolButton1Click},
        {Poistakilpailu1, &TKilpalomake::ToolButton4Click},
        {Etsikilpailulistasta1, &TKilpalomake::ToolButton2Click},
        {Laskeuudelleen1, &TKilpalomake::Laskeuudelleen1Click},
    };
    for (const auto& [action, command] : items) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    }
    const std::pair<QAbstractButton*, void (TKilpalomake::*)()> buttons[] = {
        {ToolButton1, &TKilpalomake::ToolButton1Click},
        {ToolButton4, &TKilpalomake::ToolButton4Click},
        {ToolButton2, &TKilpalomake::ToolButton2Click},
        {ToolButton13, &TKilpalomake::ToolButton13Click},
        {ToolButton14, &TKilpalomake::ToolButton14Click},
    };
    for (const auto& [button, command] : buttons) {
        button->setEnabled(true);
        connect(button, &QAbstractButton::clicked, this, [this, command] { (this->*command)(); });
    }
    connect(Kisatyyppi, &ctl::DBComboBox::changed, this, [this] { KisatyyppiChange(); });
    connect(DBLookupComboBox1, &ctl::DBLookupComboBox::clicked, this,
            [this] { DBLookupComboBox1Click(); });
}

void TKilpalomake::ToolButton1Click() {
    ctl::guarded(this, [this] {
        storePendingEdits();
        newContest(*data_);
    });
}

void TKilpalomake::ToolButton4Click() {
    const QMessageBox::StandardButton answer =
        msg::confirm(this, QStringLiteral("Oletko varma?"),
                     QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer != QMessageBox::Yes) return;
    ctl::guarded(this, [this] { deleteContest(*data_); });
}

void TKilpalomake::ToolButton2Click() {
    ctl::guarded(this, [this] {
        storePendingEdits();
        // The list opens in date order; the order that the operator chooses in it ends with it,
        // and the contest stays.
        const ContestOrder listOrder(*data_, QStringLiteral("pvm"));
        if (Kisahaku) {
            Kisahaku->mainWindow = {
                [this] { return DBEdit12->text(); },
                [this] { turhatpois(); },
                [this] {
                    show();
                    raise();
                    activateWindow();
                    Edit1->setFocus();
                },
            };
            Kisahaku->exec();
        }
    });
}

void TKilpalomake::ToolButton14Click() {
    ctl::guarded(this, [this] {
        storePendingEdits();
        goToNewestContest(*data_);
        turhatpois();
        data_->Table2.last();
    });
}

void TKilpalomake::KisatyyppiChange() {
    ctl::guarded(this, [this] { contestTypeChanged(*data_); });
}

void TKilpalomake::DBLookupComboBox1Click() {
    ctl::guarded(this, [this] { configurationChosen(*data_); });
}

void TKilpalomake::Laskeuudelleen1Click() {
    ctl::guarded(this, [this] {
        storePendingEdits();
        recalculateContest(*data_);
    });
}
