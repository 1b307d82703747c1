/*
 * Builds the settings dialog and ties its fields to two tables: Table3 for the operator, general
 * and label pages, Table6 for the station configurations, of which one record is shown at a time.
 * The constructor makes pages and buttons only; the fields are created once a data module is
 * attached. Each opening passes through prepare(), which puts Table3 into editing. Each way of
 * closing ends in done(), which commits the fields, stores the radio page and writes both tables,
 * and a refused value keeps the dialog open.
 */
#include "windows/asematiedot.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <vector>

#include "db/kisadata.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"
#include "windows/entry_line_return.h"
#include "windows/radio_tab.h"

TAsematiedot* Asematiedot = nullptr;

namespace {

// Returns the control with its own type, so that making, naming and assigning it fit in one
// expression.
template <class Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// The tab widget shows the pages in the order of these calls, not in the order of their numbers.
QWidget* page(QTabWidget* tabs, const char* name, const QString& caption) {
    auto* sheet = named(new QWidget(tabs), name);
    tabs->addTab(sheet, caption);
    return sheet;
}

QGridLayout* gridOf(QWidget* sheet) {
    auto* grid = new QGridLayout(sheet);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(14);
    // Nearly no spacing between rows, because place() makes the gaps itself with rows of their
    // own.
    grid->setVerticalSpacing(1);
    return grid;
}

// A control and the caption above it; a check box carries its caption itself.
struct Entry {
    QString caption{};
    QWidget* control{};
};

// Places the entries in the given order down the columns, each column taking its share; the
// rows below the last entry take the free space.
void place(QGridLayout* grid, const std::vector<Entry>& entries, int columns) {
    // Rounded up, so the last column is the short one: 11 entries in 2 columns give (11 + 1) / 2 =
    // 6, that is 6 and 5, and 15 entries give 8 and 7. The number of columns must be at least 1.
    const int perColumn = (int(entries.size()) + columns - 1) / columns;
    int lastRow = 0;
    for (int c = 0; c < columns; ++c) {
        int row = 0;
        for (int i = c * perColumn; i < std::min(int(entries.size()), (c + 1) * perColumn); ++i) {
            const Entry& e = entries[size_t(i)];
            if (!e.caption.isEmpty()) {
                // The grid must already belong to a page, directly or through an outer layout, or
                // parentWidget() has no widget to give the label.
                auto* label = new QLabel(e.caption, grid->parentWidget());
                label->setBuddy(e.control);
                grid->addWidget(label, row++, c);
            } else if (row > 0) {
                // An entry without a caption gets a small gap in place of the label, except at the
                // top of a column.
                grid->setRowMinimumHeight(row++, 4);
            }
            e.control->setFixedHeight(21);
            grid->addWidget(e.control, row++, c);
            // A captioned entry thus takes three rows: label, control and gap. Six of them fill
            // rows 0 to 17 and leave row at 18.
            grid->setRowMinimumHeight(row++, 6);
        }
        lastRow = std::max(lastRow, row);
    }
    // The longest column decides. With columns of 18 and 15 rows, row 18 is the first free one and
    // takes the spare height, which keeps the fields packed at the top.
    grid->setRowStretch(lastRow, 1);
}

// Reads the table again from its file and goes to its first record, as reopening it would: every
// window then sees the stored values. The field objects that the data module holds stay valid.
void reread(tbl::Table& table) {
    table.refresh();
    table.first();
}

}  // namespace

TAsematiedot::TAsematiedot() {
    setObjectName(QStringLiteral("Asematiedot"));
    setWindowTitle(QStringLiteral("Asetukset"));
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 8);
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet2 = page(PageControl1, "TabSheet2", QStringLiteral("Operaattori"));
    TabSheet1 = page(PageControl1, "TabSheet1", QStringLiteral("Radioamatööriasema"));
    TabSheet3 = page(PageControl1, "TabSheet3", QStringLiteral("Muut asetukset"));
    TabSheet4 = page(PageControl1, "TabSheet4", QStringLiteral("QSO-tarrat"));
    // This page makes its own content and reads and writes its own settings, so no bind method
    // deals with it.
    TabSheet5 = named(new RadioTab(PageControl1), "TabSheet5");
    PageControl1->addTab(TabSheet5, QStringLiteral("Radio ja roottori"));
    // Set only here: nothing else in the class changes the page, so a window opened again is on
    // the page where it was left.
    PageControl1->setCurrentWidget(TabSheet3);
    column->addWidget(PageControl1, 1);

    operatorGrid_ = gridOf(TabSheet2);
    otherGrid_ = gridOf(TabSheet3);
    labelsGrid_ = gridOf(TabSheet4);
    // The station page needs a row of buttons below its fields, so its grid sits inside a column
    // instead of being the page's own layout as on the other pages.
    auto* stationColumn = new QVBoxLayout(TabSheet1);
    stationColumn->setContentsMargins(0, 0, 0, 8);
    stationGrid_ = new QGridLayout;
    stationGrid_->setContentsMargins(10, 8, 10, 0);
    stationGrid_->setHorizontalSpacing(14);
    stationGrid_->setVerticalSpacing(1);
    stationColumn->addLayout(stationGrid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(10, 0, 10, 0);
    auto button = [](QWidget* parent, const char* name, const QString& caption) {
        auto* b = named(new QPushButton(caption, parent), name);
        // Enter in a field must not close the window or press a button.
        b->setAutoDefault(false);
        return b;
    };
    Button2 = button(TabSheet1, "Button2", QStringLiteral("Edellinen"));
    Button3 = button(TabSheet1, "Button3", QStringLiteral("Seuraava"));
    Button4 = button(TabSheet1, "Button4", QStringLiteral("Lisää"));
    Button5 = button(TabSheet1, "Button5", QStringLiteral("Poista"));
    for (QPushButton* b : {Button2, Button3, Button4, Button5}) buttons->addWidget(b);
    stationColumn->addLayout(buttons);
    connect(Button2, &QPushButton::clicked, this, [this] { edellinen(); });
    connect(Button3, &QPushButton::clicked, this, [this] { seuraava(); });
    // The handler names do not follow the button names: Button4 adds a configuration through
    // Button2Click(), Button5 deletes one through Button3Click().
    connect(Button4, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button3Click(); });

    Button1 = button(this, "Button1", QStringLiteral("OK"));
    Button1->setFixedWidth(75);
    column->addWidget(Button1, 0, Qt::AlignHCenter);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    FormCreate();
    // F11 closes the window first, which stores the settings; a refused value keeps the window
    // open, and the focus in it.
    back::installF11(*this, [this] { return close(); });
}

void TAsematiedot::FormCreate() {
    resize(458, 458);
    // Uses the size just set, so the resize has to come first. Without a screen the position is
    // left to the window system.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Works once: later calls are ignored, even with another data module, since a second round would
// create every field again. The window keeps a plain pointer and does not own the data.
void TAsematiedot::attachData(TKisadata& data) {
    if (data_) return;
    data_ = &data;
    bindOperator(data);
    bindStation(data);
    bindOther(data);
    bindLabels(data);
}

// The field names are no guide to the content; the captions passed to place() are. Osoite, for
// one, holds the club and Raosr2 the licence class. The controls are created in the order in which
// they are placed, because Qt's default tab order follows creation.
void TAsematiedot::bindOperator(TKisadata& data) {
    tbl::Table& station = data.Table3;
    QWidget* sheet = TabSheet2;
    auto edit = [&](const char* name, const char* field) {
        return named(new ctl::DBEdit(station, QString::fromLatin1(field), sheet), name);
    };
    DBEdit2 = edit("DBEdit2", "Operaattori");
    DBEdit20 = edit("DBEdit20", "Oprc");
    DBEdit3 = edit("DBEdit3", "Lahiosoite");
    DBEdit24 = edit("DBEdit24", "Oosr2");
    DBEdit4 = edit("DBEdit4", "Pn");
    DBEdit18 = edit("DBEdit18", "Kotip");
    DBEdit19 = edit("DBEdit19", "Maa");
    DBEdit25 = edit("DBEdit25", "Puh");
    DBEdit26 = edit("DBEdit26", "Kbbs");
    DBComboBox3 =
        named(new ctl::DBComboBox(station, QStringLiteral("Raosr2"), sheet), "DBComboBox3");
    DBComboBox3->setItems(
        {QStringLiteral("(L) Tietoliikenneluokka"), QStringLiteral("(T) Teknillinen luokka"),
         QStringLiteral("(P) Perusluokka"), QStringLiteral("(P+T) Perus- + teknillinen luokka"),
         QStringLiteral("(Y) Yleisluokka"), QStringLiteral("(C) Kerholuokka")});
    DBEdit11 = edit("DBEdit11", "Osoite");
    place(operatorGrid_,
          {{QStringLiteral("Operaattorin nimi"), DBEdit2},
           {QStringLiteral("Operaattorin kutsu"), DBEdit20},
           {QStringLiteral("Osoiterivi 1"), DBEdit3},
           {QStringLiteral("Osoiterivi 2"), DBEdit24},
           {QStringLiteral("Postinumero"), DBEdit4},
           {QStringLiteral("Kotipaikka"), DBEdit18},
           {QStringLiteral("Maa"), DBEdit19},
           {QStringLiteral("Puhelinnumero"), DBEdit25},
           {QStringLiteral("KotiBBS / e-mail"), DBEdit26},
           {QStringLiteral("Pätevyysluokka"), DBComboBox3},
           {QStringLiteral("Kerho (jonka tilille pisteet lisätään)"), DBEdit11}},
          2);
}

// Fills the page from the current record of Table6, so the same fields show another configuration
// when the table moves. The 15 entries are split into 8 and 7.
void TAsematiedot::bindStation(TKisadata& data) {
    tbl::Table& configurations = data.Table6;
    QWidget* sheet = TabSheet1;
    auto edit = [&](const char* name, const char* field) {
        return named(new ctl::DBEdit(configurations, QString::fromLatin1(field), sheet), name);
    };
    DBEdit1 = edit("DBEdit1", "Kokoonpano");
    DBEdit37 = edit("DBEdit37", "Kutsu");
    DBEdit38 = edit("DBEdit38", "Lokaattori");
    DBEdit39 = edit("DBEdit39", "Kuntanumero");
    DBEdit36 = edit("DBEdit36", "Hasl");
    DBEdit35 = edit("DBEdit35", "Hagl");
    DBEdit34 = edit("DBEdit34", "Osr1");
    DBEdit33 = edit("DBEdit33", "Osr2");
    DBEdit32 = edit("DBEdit32", "Kunta");
    DBEdit31 = edit("DBEdit31", "Tx");
    DBEdit30 = edit("DBEdit30", "Txpw");
    DBEdit29 = edit("DBEdit29", "Rx");
    DBEdit28 = edit("DBEdit28", "Ant");
    DBEdit17 = edit("DBEdit17", "Long");
    DBEdit16 = edit("DBEdit16", "Lat");
    place(stationGrid_,
          {{QStringLiteral("Kokoonpanon nimi"), DBEdit1},
           {QStringLiteral("Kutsu"), DBEdit37},
           {QStringLiteral("LOC"), DBEdit38},
           {QStringLiteral("Kuntanumero"), DBEdit39},
           {QStringLiteral("Ant H asl m"), DBEdit36},
           {QStringLiteral("Ant H agl m"), DBEdit35},
           {QStringLiteral("Osoiterivi 1"), DBEdit34},
           {QStringLiteral("Osoiterivi 2"), DBEdit33},
           {QStringLiteral("Kunta"), DBEdit32},
           {QStringLiteral("TX"), DBEdit31},
           {QStringLiteral("TX Power (W)"), DBEdit30},
           {QStringLiteral("RX"), DBEdit29},
           {QStringLiteral("Ant"), DBEdit28},
           {QStringLiteral("Longitudi"), DBEdit17},
           {QStringLiteral("Latitudi"), DBEdit16}},
          2);
    // The configuration buttons come after the fields in the tab order.
    setTabOrder(DBEdit16, Button2);
    // Needed because the constructor made the buttons before these fields existed, so the default
    // order would reach them first. Each call links one pair, which is why the chain runs from the
    // last field through all four buttons.
    setTabOrder(Button2, Button3);
    setTabOrder(Button3, Button4);
    setTabOrder(Button4, Button5);
}

void TAsematiedot::bindOther(TKisadata& data) {
    tbl::Table& station = data.Table3;
    QWidget* sheet = TabSheet3;
    DBEdit12 = named(new ctl::DBEdit(station, QStringLiteral("Gmt"), sheet), "DBEdit12");
    DBEdit15 = named(new ctl::DBEdit(station, QStringLiteral("Valiaika"), sheet), "DBEdit15");
    DBEdit10 = named(new ctl::DBEdit(station, QStringLiteral("Raosr1"), sheet), "DBEdit10");
    DBCheckBox1 =
        named(new ctl::DBCheckBox(station, QStringLiteral("Tangentti"), sheet), "DBCheckBox1");
    DBCheckBox1->setText(QStringLiteral("PTT:n ohjaus rinnakkais/sarjaportin kautta"));
    DBComboBox2 =
        named(new ctl::DBComboBox(station, QStringLiteral("Portti"), sheet), "DBComboBox2");
    // A starting list only: prepare() replaces it at each opening when portChoices is set.
    DBComboBox2->setItems({QStringLiteral("Com1"), QStringLiteral("Com2"), QStringLiteral("Com3"),
                           QStringLiteral("Com4"), QStringLiteral("Lpt1")});
    DBCheckBox2 = named(new ctl::DBCheckBox(station, QStringLiteral("Hasl"), sheet), "DBCheckBox2");
    DBCheckBox2->setText(
        QStringLiteral("QSOjen tallennus VARMUUS.TXT:hen jokaisen syötön yhteydessä"));
    // The column holds one of the texts 1 and 2 rather than the check box's usual pair. Table3
    // uses Hasl and Ant as switches, while the fields of the same names in Table6 hold the antenna
    // height and the antenna.
    DBCheckBox2->setValues(QStringLiteral("1"), QStringLiteral("2"));
    DBCheckBox3 = named(new ctl::DBCheckBox(station, QStringLiteral("Ant"), sheet), "DBCheckBox3");
    DBCheckBox3->setText(QStringLiteral("Siirry vakiolokiin heti ohjelman käynnistyessä"));
    DBCheckBox3->setValues(QStringLiteral("1"), QStringLiteral("2"));
    // In a single column the fields would stretch over the whole page. The default directory keeps
    // the full width, as a path needs it.
    DBEdit12->setMaximumWidth(100);
    DBEdit15->setMaximumWidth(100);
    DBComboBox2->setMaximumWidth(100);
    place(otherGrid_,
          {{QStringLiteral("Ero UTC-aikaan"), DBEdit12},
           {QStringLiteral("Voicebugin kilpakutsun väli (ms) (1 s = 1 000 ms)"), DBEdit15},
           {QStringLiteral("Oletushakemisto kilpailutiedostoille"), DBEdit10},
           {QString(), DBCheckBox1},
           {QStringLiteral("Tietoliikenneportti"), DBComboBox2},
           {QString(), DBCheckBox2},
           {QString(), DBCheckBox3}},
          1);
}

void TAsematiedot::bindLabels(TKisadata& data) {
    tbl::Table& station = data.Table3;
    QWidget* sheet = TabSheet4;
    auto edit = [&](const char* name, const char* field) {
        auto* e = named(new ctl::DBEdit(station, QString::fromLatin1(field), sheet), name);
        e->setMaximumWidth(100);
        return e;
    };
    DBComboBox1 =
        named(new ctl::DBComboBox(station, QStringLiteral("Kolumnit"), sheet), "DBComboBox1");
    DBComboBox1->setItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    DBComboBox1->setMaximumWidth(100);
    DBEdit6 = edit("DBEdit6", "Korkeus");
    DBEdit5 = edit("DBEdit5", "Ylamarginaali");
    DBEdit7 = edit("DBEdit7", "Alamarginaali");
    DBEdit8 = edit("DBEdit8", "Vasenmarginaali");
    DBEdit9 = edit("DBEdit9", "Oikeamarginaali");
    // Made without the helper, which would limit the closing text of the label to the 100 pixels
    // meant for numbers.
    DBEdit13 = named(new ctl::DBEdit(station, QStringLiteral("Firstrf"), sheet), "DBEdit13");
    place(labelsGrid_,
          {{QStringLiteral("Tarroja sivusuunnassa"), DBComboBox1},
           {QStringLiteral("Tarran korkeus mm"), DBEdit6},
           {QStringLiteral("Ylämarginaali"), DBEdit5},
           {QStringLiteral("Alamarginaali"), DBEdit7},
           {QStringLiteral("Vasen marginaali"), DBEdit8},
           {QStringLiteral("Oikea marginaali"), DBEdit9},
           {QStringLiteral("Tarran loppukaneetti"), DBEdit13}},
          1);
}

// Gets the window ready for one opening and returns false if it must not be shown. The global data
// module is attached on the first call that finds one. The port list and the radio page are loaded
// anew each time, and a failure to start editing Table3 makes the result false.
bool TAsematiedot::prepare() {
    if (!data_ && ::Kisadata) attachData(*::Kisadata);
    if (!data_) return false;
    if (portChoices) DBComboBox2->setItems(portChoices());
    TabSheet5->load(data_->directory());
    return ctl::guarded(this, [this] { data_->Table3.edit(); });
}

void TAsematiedot::openFromMenu() {
    if (prepare()) exec();
}

// Unlike openFromMenu() this returns at once. A window that is already visible is not brought
// forward by show(), hence the other two calls.
void TAsematiedot::openModeless() {
    if (!prepare()) return;
    show();
    raise();
    activateWindow();
}

void TAsematiedot::Button1Click() {
    close();
}

// Writes text still standing in the fields into the records, on all pages and not just the visible
// one. It stops at the first control that refuses, so the caller must give up what it was about to
// do; controls before that one are committed already.
bool TAsematiedot::commitControls() {
    for (ctl::DBEdit* edit : findChildren<ctl::DBEdit*>()) {
        if (!edit->commit()) return false;
    }
    for (ctl::DBComboBox* combo : findChildren<ctl::DBComboBox*>()) {
        if (!combo->commit()) return false;
    }
    return true;
}

// Stores everything and tells whether the window may close. The fields go first, since a refused
// value must stop the closing before anything is written to disk here. Without data there is
// nothing to store and the answer is true.
bool TAsematiedot::FormClose() {
    if (!data_) return true;
    if (!commitControls()) return false;
    // A settings file that cannot be written is said, and does not keep the window open.
    const QString unstored = TabSheet5->store(data_->directory());
    if (!unstored.isEmpty()) ctl::showError(this, unstored);
    // An error in any of these steps gives false, and the window stays open. The radio page has
    // been stored by then and is not taken back.
    return ctl::guarded(this, [this] {
        // Both tables leave editing before either is read again, so that the reread finds no
        // unfinished record.
        data_->Table3.checkBrowseMode();
        data_->Table6.checkBrowseMode();
        reread(data_->Table3);
        // This also moves to the first record, so the configuration shown at closing is not
        // remembered.
        reread(data_->Table6);
    });
}

// QDialog leads the title bar's close button, Esc and close() here through reject(). Returning
// without the base call leaves the dialog visible, and Qt then ignores the close event, so this
// one test guards every way out.
void TAsematiedot::done(int result) {
    if (!FormClose()) return;
    QDialog::done(result);
}

void TAsematiedot::edellinen() {
    // The move leaves the current record, so text not yet committed has to reach it first; a
    // refused value cancels the move.
    if (!data_ || !commitControls()) return;
    ctl::guarded(this, [this] { data_->Table6.prior(); });
}

void TAsematiedot::seuraava() {
    if (!data_ || !commitControls()) return;
    ctl::guarded(this, [this] { data_->Table6.next(); });
}

void TAsematiedot::Button2Click() {
    if (!data_ || !commitControls()) return;
    // The focus goes to the name of the new configuration only if the record was really begun.
    if (ctl::guarded(this, [this] { data_->Table6.append(); })) {
        DBEdit1->setFocus(Qt::OtherFocusReason);
    }
}

void TAsematiedot::Button3Click() {
    if (!data_ || !commitControls()) return;
    tbl::Table& configurations = data_->Table6;
    // A table can count as empty while its first record is still being inserted. That record is on
    // the screen and may be deleted, so the method returns only when there is no such record
    // either.
    if (configurations.isEmpty() && configurations.state() != tbl::State::Insert) return;
    // The fields were committed above, so the question shows the name as it is now typed, not as
    // it was last stored.
    const QString question = QStringLiteral("Poistetaan kokoonpano ") +
                             data_->Table6Kokoonpano->asString() +
                             QStringLiteral(", oletko varma?");
    const msg::Asking asking{.title = QStringLiteral("Vahvistus")};
    // Any answer but Yes, including closing the box, keeps the record.
    if (msg::confirm(this, question, QMessageBox::Yes | QMessageBox::No, asking) !=
        QMessageBox::Yes) {
        return;
    }
    ctl::guarded(this, [&configurations] { configurations.deleteRecord(); });
}
