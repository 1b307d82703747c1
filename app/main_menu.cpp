// The main window's menu bar, the grid's popup menu and the toolbar, and the commands that
// open other windows.

#include <QShortcut>

#include "app/kilpalomake.h"
#include "app/radio_panel.h"
#include "app/toolbar_icons.h"
#include "platform/controls/show_error.h"
#include "reports/esikatselu.h"
#include "reports/liuska.h"
#include "windows/about.h"
#include "windows/asematiedot.h"
#include "windows/kaaviot.h"
#include "windows/kello.h"
#include "windows/kuntarek.h"
#include "windows/kusolista.h"
#include "windows/lokaattorikartta.h"
#include "windows/ohje.h"
#include "windows/qsotasemaan.h"
#include "windows/suunta.h"
#include "windows/tilasto.h"
#include "windows/vali.h"

namespace {

// A menu item named as its form's component; disabled until its command exists.
QAction* item(QMenu* menu, const char* name, const QString& caption, const QString& hint = {}) {
    // The menu owns the action, and items stand in the order in which they are created. The
    // caption's "&" marks the access key, so it should differ from those of the other items in the
    // same menu.
    auto* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setEnabled(false);
    if (!hint.isEmpty()) {
        // The hint is set twice because Qt shows it in two places: the tooltip at the item and the
        // status tip in the status bar.
        action->setToolTip(hint);
        action->setStatusTip(hint);
    }
    return action;
}

// The parent owns the menu, but creating it places it nowhere: the caller still has to add it to
// the menu bar or to another menu, or open it as a popup.
QMenu* menu(QWidget* parent, const char* name, const QString& caption) {
    auto* m = new QMenu(caption, parent);
    m->setObjectName(QString::fromLatin1(name));
    // The menu and the action that stands for it in its parent menu carry the same name, so a
    // lookup by object name finds either one, depending on the type asked for.
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    // QMenu does not show its items' tooltips by default, so without this the hints set in item()
    // would appear in the status bar alone.
    m->setToolTipsVisible(true);
    return m;
}

}  // namespace

// Builds the whole structure with nearly everything disabled, since the window exists before its
// tables. connectCommands() later enables the items it lists and ties them to their handlers, so a
// new item needs a row there or a connection elsewhere, or it stays grey.
void TKilpalomake::createMenus() {
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);

    QMenu* tiedosto = menu(this, "Tiedosto1", QStringLiteral("&Tiedosto"));
    Asemantiedot1 = item(tiedosto, "Asemantiedot1", QStringLiteral("&Asetukset"));
    LataaEDItiedosto1 = item(tiedosto, "LataaEDItiedosto1", QStringLiteral("A&vaa..."));
    MuodostaIDEfile1 = item(tiedosto, "MuodostaIDEfile1", QStringLiteral("&Tallenna..."));
    Tulosta1 = menu(this, "Tulosta1", QStringLiteral("T&ulosta..."));
    // The submenu takes its place after "Tallenna..." here, while still empty; the items created
    // in it below appear in it all the same.
    tiedosto->addMenu(Tulosta1);
    Tulostus1 = item(Tulosta1, "Tulostus1", QStringLiteral("&Loki"));
    QSOtarrojentulostus1 = item(Tulosta1, "QSOtarrojentulostus1",
                                QStringLiteral("QSO-tarrat luvatuille &tästä lokista"));
    QSOtarratluvatuillekaikistakisoista1 =
        item(Tulosta1, "QSOtarratluvatuillekaikistakisoista1",
             QStringLiteral("QSO-tarrat luvatuille &kaikista lokeista"));
    QSOtarratkaikilletstkisasta1 = item(Tulosta1, "QSOtarratkaikilletstkisasta1",
                                        QStringLiteral("QSO-tarrat kaikille tä&stä lokista"));
    QSOtarratkaikillekaikistakisoista1 =
        item(Tulosta1, "QSOtarratkaikillekaikistakisoista1",
             QStringLiteral("QSO-tarrat kaikille kaikista lok&eista"));
    Workitutruudutlista1 =
        item(Tulosta1, "Workitutruudutlista1", QStringLiteral("&Workitut ruudut-lista"));
    OHAVHF2 = item(Tulosta1, "OHAVHF2", QStringLiteral("OHA &VHF"));
    OHAVHF1442 = item(Tulosta1, "OHAVHF1442", QStringLiteral("OHA VHF &144"));
    OHAVHF4321 = item(Tulosta1, "OHAVHF4321", QStringLiteral("OHA &UHF 432"));
    Tietokantojentyhjennys1 =
        item(tiedosto, "Tietokantojentyhjennys1", QStringLiteral("T&yhjennys"),
             QStringLiteral("Tyhjentää tietokannat, ole varovainen!"));
    Lopetus1 = item(tiedosto, "Lopetus1", QStringLiteral("&Lopetus"));
    // Leaving the program must work before the tables are open, so this item is enabled and
    // connected at once and has no row in connectCommands().
    Lopetus1->setEnabled(true);
    connect(Lopetus1, &QAction::triggered, this, [this] { Lopetus1Click(); });
    MainMenu1->addMenu(tiedosto);

    QMenu* kilpailu = menu(this, "Kilpailu1", QStringLiteral("&Kilpailu"));
    Liskilpailu1 = item(kilpailu, "Liskilpailu1", QStringLiteral("&Lisää kilpailu"));
    Poistakilpailu1 = item(kilpailu, "Poistakilpailu1", QStringLiteral("&Poista kilpailu"));
    Etsikilpailulistasta1 =
        item(kilpailu, "Etsikilpailulistasta1", QStringLiteral("&Etsi kilpailu listasta"));
    Laskeuudelleen1 = item(kilpailu, "Laskeuudelleen1", QStringLiteral("Laske &uudelleen"));
    MainMenu1->addMenu(kilpailu);

    QMenu* qso = menu(this, "QSO1", QStringLiteral("&QSO"));
    Poista2 = item(qso, "Poista2", QStringLiteral("&Poista"));
    MainMenu1->addMenu(qso);

    QMenu* toiminnot = menu(this, "Toiminnot1", QStringLiteral("T&oiminnot"));
    Voicebug = item(toiminnot, "Voicebug", QStringLiteral("&Voicebug"));
    QSOlista1 = item(toiminnot, "QSOlista1", QStringLiteral("&QSO-lista"));
    Lokaattorikartta1 = item(toiminnot, "Lokaattorikartta1", QStringLiteral("Lokaattori&kartta"));
    Lokaattorilaskennat1 =
        item(toiminnot, "Lokaattorilaskennat1", QStringLiteral("&Lokaattorilaskennat"));
    UTCkello1 = item(toiminnot, "UTCkello1", QStringLiteral("&UTC-kello"));
    Suunta1 = item(toiminnot, "Suunta1", QStringLiteral("&Suunta"));
    Suomenkunnat1 = item(toiminnot, "Suomenkunnat1", QStringLiteral("Suomen ku&nnat"));
    LOGdump1 = item(
        toiminnot, "LOGdump1", QStringLiteral("&GCMWin vienti"),
        QStringLiteral("Tallentaa lokaattorit erillisiin tiedostoihin GMCWin - ohjelmaa varten"));
    Tilastoa1 = item(toiminnot, "Tilastoa1", QStringLiteral("&Tilastoa"));
    Kaaviot1 = item(toiminnot, "Kaaviot1", QStringLiteral("Kaav&iot"),
                    QStringLiteral("Nykyisen kilpailun kaaviot: QSOt tunneittain, pisteet, "
                                   "etäisyydet ja suunnat"));
    QSOtasemaan1 = item(toiminnot, "QSOtasemaan1", QStringLiteral("QSOt &asemaan"));
    MainMenu1->addMenu(toiminnot);

    QMenu* apua = menu(this, "Apua1", QStringLiteral("&Apua"));
    Tuiskuriohje1 = item(apua, "Tuiskuriohje1", QStringLiteral("Tuiskuri &ohje"));
    Tietojaohjelmasta1 = item(apua, "Tietojaohjelmasta1", QStringLiteral("&Tietoja ohjelmasta"));
    MainMenu1->addMenu(apua);

    // The grid's popup has no caption and is not added to the menu bar. Its single item does the
    // same as Poista2 in the QSO menu; connectCommands() gives both the same handler.
    Oikeanappi1 = menu(this, "Oikeanappi1", QString());
    Poista1 = item(Oikeanappi1, "Poista1", QStringLiteral("&Poista"));

    // F10 opens the menu bar on its first menu. It is this window's own key, so that another
    // window can give F10 a meaning of its own.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("F10"));
    // constFirst() needs a menu bar that is not empty, which holds because the menus were added
    // above. The first one is "Tiedosto", so a menu added before it would become the one that F10
    // opens.
    connect(f10, &QShortcut::activated, this,
            [this] { MainMenu1->setActiveAction(MainMenu1->actions().constFirst()); });
}

// Creates the buttons in their order on the screen, which differs from their numbering, and leaves
// them disabled like the menu items. It also creates ProgressBar1, which the file commands in
// app/log_files.cpp use, so it has to run before those can be started.
void TKilpalomake::createToolBar() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    // QMainWindow offers a right-click menu that can hide its toolbars. Preventing it keeps this
    // toolbar, and with it the progress bar, in view.
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    // Makes one button, appends it to the toolbar and returns it for its member pointer, so the
    // order of the calls below is the order from left to right.
    auto button = [this](const char* name, ToolIcon icon, const QString& hint) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(toolIcon(icon));
        b->setAutoRaise(true);
        b->setFixedSize(25, 25);
        b->setToolTip(hint);
        b->setStatusTip(hint);
        b->setEnabled(false);
        ToolBar1->addWidget(b);
        return b;
    };
    ToolButton1 = button("ToolButton1", ToolIcon::NewContest, QStringLiteral("Uusi kilpailu"));
    ToolButton4 =
        button("ToolButton4", ToolIcon::DeleteContest, QStringLiteral("Poista tämä kilpailu"));
    ToolButton8 = button("ToolButton8", ToolIcon::Open, QStringLiteral("Avaa kilpailutiedosto"));
    ToolButton6 = button("ToolButton6", ToolIcon::Save, QStringLiteral("Tallenna"));
    ToolButton2 =
        button("ToolButton2", ToolIcon::FindContest, QStringLiteral("Hae kilpailu listasta"));
    ToolButton13 = button("ToolButton13", ToolIcon::Oldest,
                          QStringLiteral("Hyppää vanhimpaan lokiin (vakioloki)"));
    ToolButton14 =
        button("ToolButton14", ToolIcon::Newest, QStringLiteral("Hyppää uusimpaan lokiin"));
    // This button's hint is kept but not shown as a tooltip.
    ToolButton14->setToolTip(QString());
    ToolButton3 = button("ToolButton3", ToolIcon::Print, QStringLiteral("Tulostus"));
    ToolButton5 = button("ToolButton5", ToolIcon::Voicebug, QStringLiteral("Voicebug"));
    ToolButton7 =
        button("ToolButton7", ToolIcon::LocatorCalc, QStringLiteral("Lokaattorilaskennat"));
    ToolButton9 = button("ToolButton9", ToolIcon::QsoList, QStringLiteral("QSO-lista"));
    ToolButton11 = button("ToolButton11", ToolIcon::Clock, QStringLiteral("UTC-kello"));
    ToolButton12 = button("ToolButton12", ToolIcon::Bearing, QStringLiteral("Suunnan näyttö"));
    ToolButton10 = button("ToolButton10", ToolIcon::Exit, QStringLiteral("Lopetus"));
    // Like "Lopetus" in the menu, this button works from the start and is not in the table of
    // connectCommands().
    ToolButton10->setEnabled(true);
    connect(ToolButton10, &QToolButton::clicked, this, [this] { Lopetus1Click(); });

    // The progress bar of the long file operations, at the row's right end, hidden until used.
    auto* right = new QWidget(ToolBar1);
    auto* rightLayout = new QHBoxLayout(right);
    rightLayout->setContentsMargins(8, 0, 4, 0);
    // The stretch takes up the free width to the left of the bar and so pushes it to the right
    // edge.
    rightLayout->addStretch();
    ProgressBar1 = new QProgressBar(right);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setFixedSize(150, 16);
    ProgressBar1->setTextVisible(false);
    // ProgressShown in app/log_files.cpp shows the bar for the length of one command and hides it
    // again.
    ProgressBar1->hide();
    rightLayout->addWidget(ProgressBar1);
    // The container must expand to take the rest of the row; otherwise the bar would stand right
    // after the exit button.
    right->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    ToolBar1->addWidget(right);
}

// The commands whose work exists, once the tables are open.
void TKilpalomake::connectCommands() {
    // Each row pairs an item with its handler, and the names do not always match: OHAVHF1442 runs
    // Awardianomus1Click, which prints Award::Vhf144, while OHAVHF2 runs OHAVHF1Click, which
    // prints Award::Distance. Go by the captions in createMenus() when changing a row.
    const std::pair<QAction*, void (TKilpalomake::*)()> items[] = {
        {Poista2, &TKilpalomake::Poista1Click},
        {Poista1, &TKilpalomake::Poista1Click},
        {Lokaattorilaskennat1, &TKilpalomake::Lokaattorilaskennat1Click},
        {UTCkello1, &TKilpalomake::UTCkello1Click},
        {Suunta1, &TKilpalomake::Suunta1Click},
        {Tietokantojentyhjennys1, &TKilpalomake::Tietokantojentyhjennys1Click},
        {LataaEDItiedosto1, &TKilpalomake::ToolButton8Click},
        {MuodostaIDEfile1, &TKilpalomake::MuodostaIDEfile1Click},
        {Tulostus1, &TKilpalomake::Tulostus1Click},
        {QSOtarrojentulostus1, &TKilpalomake::QSOtarrojentulostus1Click},
        {QSOtarratluvatuillekaikistakisoista1,
         &TKilpalomake::QSOtarratluvatuillekaikistakisoista1Click},
        {QSOtarratkaikilletstkisasta1, &TKilpalomake::QSOtarratkaikilletstkisasta1Click},
        {QSOtarratkaikillekaikistakisoista1,
         &TKilpalomake::QSOtarratkaikillekaikistakisoista1Click},
        {OHAVHF1442, &TKilpalomake::Awardianomus1Click},
        {OHAVHF4321, &TKilpalomake::OHAUHF4331Click},
        {OHAVHF2, &TKilpalomake::OHAVHF1Click},
        {Asemantiedot1, &TKilpalomake::Asemantiedot1Click},
        {Suomenkunnat1, &TKilpalomake::Suomenkunnat1Click},
        {Tuiskuriohje1, &TKilpalomake::Tuiskuriohje1Click},
        {Tietojaohjelmasta1, &TKilpalomake::Tietojaohjelmasta1Click},
        {Kaaviot1, &TKilpalomake::Kaaviot1Click},
        {QSOtasemaan1, &TKilpalomake::QSOtasemaan1Click},
        {QSOlista1, &TKilpalomake::QSOlista1Click},
        {Tilastoa1, &TKilpalomake::Tilastoa1Click},
        {Voicebug, &TKilpalomake::VoicebugClick},
        {LOGdump1, &TKilpalomake::LOGdump1Click},
        {Workitutruudutlista1, &TKilpalomake::Workitutruudutlista1Click},
    };
    // The handler is captured by value because the table is a local array that is gone when a
    // command is chosen. The function must run once per window: a second run would connect
    // everything again, and one click would then run its command twice.
    for (const auto& [action, command] : items) {
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, [this, command] { (this->*command)(); });
    }
    // Karttaesille: the locator map of the current contest.
    Lokaattorikartta1->setEnabled(true);
    // Form1 is looked up when the item is chosen, not when it is connected, so the map window may
    // be created later than this.
    connect(Lokaattorikartta1, &QAction::triggered, this, [] {
        if (Form1) Form1->Lokaattorikarttatmkisa1Click();
    });
    // The table holds QAbstractButton pointers so that toolbar buttons and the push buttons
    // Button1 and Button2 fit in one list. All of them must have been created by now. A toolbar
    // button shares its handler with the menu item of the same command, so a change in the handler
    // reaches both.
    const std::pair<QAbstractButton*, void (TKilpalomake::*)()> buttons[] = {
        {ToolButton7, &TKilpalomake::Lokaattorilaskennat1Click},
        {ToolButton11, &TKilpalomake::UTCkello1Click},
        {ToolButton12, &TKilpalomake::Suunta1Click},
        {ToolButton8, &TKilpalomake::ToolButton8Click},
        {ToolButton6, &TKilpalomake::MuodostaIDEfile1Click},
        {ToolButton9, &TKilpalomake::QSOlista1Click},
        {ToolButton3, &TKilpalomake::Tulostus1Click},
        {Button1, &TKilpalomake::button1click},
        {Button2, &TKilpalomake::Telous},
        {ToolButton5, &TKilpalomake::VoicebugClick},
    };
    for (const auto& [button, command] : buttons) {
        button->setEnabled(true);
        // The lambda takes no argument and so drops the checked state that clicked() carries,
        // which the handlers have no parameter for.
        connect(button, &QAbstractButton::clicked, this, [this, command] { (this->*command)(); });
    }
}

void TKilpalomake::Lokaattorilaskennat1Click() {
    // The windows opened from here are reached through global pointers. While one is null, its
    // command does nothing.
    if (vali) vali->show();
}

void TKilpalomake::UTCkello1Click() {
    if (Kello) Kello->show();
}

void TKilpalomake::Suunta1Click() {
    if (Suunta) Suunta->show();
}

void TKilpalomake::Asemantiedot1Click() {
    if (!Asematiedot) return;
    // The settings window is modal, so the next step runs after it has been closed. The devices
    // are then connected again whether or not a setting was changed.
    Asematiedot->openFromMenu();
    // The tab "Radio ja roottori" may name other devices now.
    if (radio_) radio_->connectDevices();
}

void TKilpalomake::Suomenkunnat1Click() {
    if (kuntarek) kuntarek->openFromMenu();
}

void TKilpalomake::Tuiskuriohje1Click() {
    showHelp(this, help::Contents);
}

void TKilpalomake::Tietojaohjelmasta1Click() {
    if (About) About->openFromMenu();
}

void TKilpalomake::Tulostus1Click() {
    // All three are needed: the tables, the preview and the slip report. If one is absent, the
    // command ends without a message.
    if (!data_ || !Esikatselu || !liuska) return;
    ctl::guarded(this, [this] {
        storePendingEdits();
        // The slip prints the QSO table as it stands; its save is the main window's.
        Esikatselu->showReport(liuska->report(), {}, [this] { MuodostaIDEfile1Click(); });
    });
}

void TKilpalomake::Kaaviot1Click() {
    // chartsWindow may hold no function, and calling an empty std::function throws, so it is
    // tested first. The function may also return null, which the next line catches.
    TKaaviot* charts = chartsWindow ? chartsWindow() : nullptr;
    if (!charts) return;
    charts->show();
    // show() alone does not bring forward a window that is already open behind others, so it is
    // raised and activated too.
    charts->raise();
    charts->activateWindow();
}

void TKilpalomake::QSOtasemaan1Click() {
    if (!Qsotasemaan) return;
    // The call of the row as the operator sees it, typing included.
    if (ctl::guarded(this, [this] { storePendingEdits(); })) Qsotasemaan->QSOtasemaan();
}

void TKilpalomake::QSOlista1Click() {
    // The tests run from left to right: without the list window nothing is stored, and when
    // storing the edits fails, the list is not opened.
    if (!kusolista || !ctl::guarded(this, [this] { storePendingEdits(); })) return;
    // Besides this window the list gets a switch for DBGrid1, with which it can detach the grid
    // from its data and attach it again. The switch uses DBGrid1 without a test, which relies on
    // attachData() having created the grid.
    kusolista->QSOlista({this, [this](bool attached) { DBGrid1->setAttached(attached); }});
}

void TKilpalomake::Tilastoa1Click() {
    // The statistics open only after the row being edited has been stored, so what was just typed
    // is in the tables by then.
    if (tilasto && ctl::guarded(this, [this] { storePendingEdits(); })) tilasto->Tilastoa();
}
