/*
 * Builds the main window of the contest log and ties its controls to the contest data. The
 * constructor lays out what needs no tables; attachData, called once they are open and before the
 * window is first shown, fills the places left free with bound controls and gives the data layer
 * its hooks back into the window. Showing, activating and closing the window then drive the rest.
 * Every way out goes through Lopetus1Click, which ends the program only when pending work has been
 * stored and the tables closed.
 */
#include "app/kilpalomake.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStorageInfo>
#include <QTimer>

#include "app/radio_panel.h"
#include "db/contest_commands.h"
#include "db/contest_type.h"
#include "db/kisadata.h"
#include "platform/controls/cp1252_validator.h"
#include "platform/controls/look.h"
#include "platform/controls/show_error.h"
#include "platform/controls/window_key.h"
#include "platform/table/error_text.h"

TKilpalomake* Kilpalomake = nullptr;

namespace {

const QColor silver(192, 192, 192);

// The families are tried in order, and the sans serif hint steers the choice when none of them is
// installed. The size is in pixels, so the text keeps to the fixed pixel heights and widths of the
// controls whatever the screen's point scaling.
QFont pixelFont(const QStringList& families, int pixels, bool bold = false) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The fixed vertical policy keeps a caption at its own height, so that spare height in a layout
// goes to the stretching rows and not between a caption and its field.
QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

// Read-only fields: light blue with navy text, out of the tab order.
void makeDisplay(QLineEdit* edit) {
    // Click focus still lets the operator select and copy the text with the mouse, while Tab
    // passes the field by.
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, ctl::kLightBlue);
    palette.setColor(QPalette::Text, ctl::kNavy);
    edit->setPalette(palette);
}

// Keys held with Alt belong to the menus (Alt+T opens "Tiedosto"): the entry line types none of
// them. Ctrl+Alt is AltGr on some keyboards and still types.
class AltKeysToMenus : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Returning true ends the event here, so the line edit never sees the key. With Alt alone held
    // the test is true and nothing is typed; with Ctrl and Alt both held the second half fails and
    // the character goes through. Other events are passed on unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const Qt::KeyboardModifiers held = static_cast<QKeyEvent*>(event)->modifiers();
            if ((held & Qt::AltModifier) && !(held & Qt::ControlModifier)) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Hands back the pointer it was given, with its own type, so that a control can be created, named
// and stored in a single expression. The name is read as Latin-1, so it should stay plain ASCII.
template <class Control>
Control* named(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Shared by the echo row, the unsaved-QSO line below it, the own station's fields and the totals,
// so that a change here moves them together.
constexpr int fieldHeight = 19;

// The operator's size and position of the window, in the user's settings; the first run starts
// at 640 x 480 in the middle of the screen.
const char windowPlaceKey[] = "Kilpalomake/geometry";
// Below this the disk counts as full: storing a QSO copies each 4 KiB page that it changes into
// a journal of every file it writes, and a commit over two files writes a super-journal too.
constexpr qint64 kFullDiskBelow = 64 * 1024;
// Below this the status area warns, well before a QSO fails.
constexpr qint64 kLowDiskBelow = 20 * 1024 * 1024;

}  // namespace

// The order matters: connectKeys uses Edit1, which createLayout makes, and restorePlace comes last
// so that a saved place overrides the default one set just before it. No table is touched here,
// since data_ is given only by attachData.
TKilpalomake::TKilpalomake() {
    setObjectName(QStringLiteral("Kilpalomake"));
    setWindowTitle(QStringLiteral("Tuiskuri"));
    setFont(ctl::windowFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, silver);
    palette.setColor(QPalette::Button, silver);
    setPalette(palette);
    setAutoFillBackground(true);

    createMenus();
    createToolBar();
    createLayout();
    createStatusArea();

    resize(640, 480);
    // Centres on the area left free by task bars. With 1920 x 1040 free from the origin, the 640 x
    // 480 frame gets its top left corner at 640, 280. Without a screen the window system chooses
    // the position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    connectKeys();
    restorePlace();
}

TKilpalomake::~TKilpalomake() = default;

// Makes everything that can exist without open tables. The header, grid, own station and totals
// layouts are kept in members because bindHeader, bindGrid and bindEchoAndTotals add their
// controls to them later; the row and column numbers used here and there have to agree.
void TKilpalomake::createLayout() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(6, 2, 6, 4);
    column->setSpacing(3);

    // Contest header: captions now, the bound controls once the tables are open.
    headerGrid_ = new QGridLayout;
    headerGrid_->setHorizontalSpacing(6);
    headerGrid_->setVerticalSpacing(1);
    // The captions go to row 0, and bindHeader puts its controls in row 1 in the same order, so a
    // change of order here must be made there too. Column 2, the contest's name, takes the spare
    // width.
    const QString headerCaptions[] = {
        QStringLiteral("Section"),    QStringLiteral("Pvm"),
        QStringLiteral("Kisan nimi"), QStringLiteral("Kisan tyyppi"),
        QStringLiteral("Mode"),       QStringLiteral("Käytettävä kokoonpano")};
    for (int i = 0; i < 6; ++i) headerGrid_->addWidget(caption(headerCaptions[i], central), 0, i);
    headerGrid_->setColumnStretch(2, 1);
    column->addLayout(headerGrid_);

    // Stays empty until bindGrid. Its stretch of 1 in the column gives the grid the extra height
    // of a larger window.
    gridPlace_ = new QVBoxLayout;
    gridPlace_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(gridPlace_, 1);

    // "Vapaamuotoinen syöttö": a line with its caption, the entry line below it.
    auto* separator = new QHBoxLayout;
    separator->setSpacing(4);
    auto line = [central] {
        auto* f = new QFrame(central);
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    };
    auto* leftLine = line();
    leftLine->setFixedWidth(10);
    separator->addWidget(leftLine);
    separator->addWidget(caption(QStringLiteral("Vapaamuotoinen syöttö"), central));
    separator->addWidget(line(), 1);
    column->addLayout(separator);

    Edit1 = named(new QLineEdit(central), "Edit1");
    // Validator and event filter both have Edit1 as their parent, so they live exactly as long as
    // the line they serve.
    auto* validator = new ctl::Cp1252Validator(Edit1);
    validator->setUpperCase(true);
    Edit1->setValidator(validator);
    Edit1->installEventFilter(new AltKeysToMenus(Edit1));
    Edit1->setToolTip(
        QStringLiteral("Syötä tähän riville vapaasti kuson tiedot (esim OH9QZX KP14RA 599S 599 "
                       "640o ->Enter)"));
    Edit1->setFixedHeight(21);
    column->addWidget(Edit1);

    // The echo row.
    echoGrid_ = new QGridLayout;
    echoGrid_->setHorizontalSpacing(3);
    echoGrid_->setVerticalSpacing(1);
    struct Echo {
        const char* caption;
        QLineEdit** edit;
        const char* name;
        int stretch;
    };
    // One row per field, from left to right as on the screen, which is why Edit11 comes before
    // Edit10. The table holds the addresses of the members, so the loop both creates each field
    // and stores it where the rest of the class finds it. Captions are read as Latin-1.
    const Echo echoes[] = {{"Kutsu", &Edit2, "Edit2", 8}, {"Pvm", &Edit3, "Edit3", 7},
                           {"UTC", &Edit4, "Edit4", 4},   {"Mode", &Edit5, "Edit5", 4},
                           {"Rsta", &Edit6, "Edit6", 4},  {"Rsts", &Edit7, "Edit7", 4},
                           {"OHC", &Edit8, "Edit8", 3},   {"QRA", &Edit9, "Edit9", 6},
                           {"QRB", &Edit11, "Edit11", 5}, {"QTF", &Edit10, "Edit10", 3}};
    int at = 0;
    for (const Echo& echo : echoes) {
        echoGrid_->addWidget(caption(QString::fromLatin1(echo.caption), central), 0, at);
        *echo.edit = named(new QLineEdit(central), echo.name);
        makeDisplay(*echo.edit);
        (*echo.edit)->setFixedHeight(fieldHeight);
        echoGrid_->addWidget(*echo.edit, 1, at);
        echoGrid_->setColumnStretch(at, echo.stretch);
        ++at;
    }
    // After the ten fields of the table, at is 10: QTH takes column 10 and the QSL label column
    // 11. The QTH field is made apart from the others but looks and behaves the same.
    echoGrid_->addWidget(caption(QStringLiteral("QTH"), central), 0, at);
    edit12 = named(new QLineEdit(central), "edit12");
    makeDisplay(edit12);
    edit12->setFixedHeight(fieldHeight);
    echoGrid_->addWidget(edit12, 1, at);
    echoGrid_->setColumnStretch(at, 10);
    qsl = named(new QLabel(QStringLiteral("QSL"), central), "qsl");
    qsl->setFont(pixelFont(font().families(), 11, true));
    echoGrid_->addWidget(qsl, 1, at + 1);
    setQslRequested(false);
    column->addLayout(echoGrid_);
    tallentamatta = named(new QLabel(central), "tallentamatta");
    tallentamatta->setFixedHeight(fieldHeight);  // empty, it keeps its place: nothing moves
    QPalette red = tallentamatta->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    tallentamatta->setPalette(red);
    column->addWidget(tallentamatta);

    // Bottom: switches and TX on the left, logging buttons and own station in the middle,
    // the totals on the right.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    auto* switches = new QVBoxLayout;
    switches->setSpacing(0);
    viisysi =
        named(new QCheckBox(QStringLiteral("RSTissä 599 / 59 oletuksena"), central), "viisysi");
    viisysi->setToolTip(
        QStringLiteral("Jos tämä on valittuna, annetuksi ja saaduksi RST:ksi tulee automaattisesti "
                       "59 tai 599 moden mukaan."));
    Reaali = named(new QCheckBox(QStringLiteral("Reaaliaikainen syöttö"), central), "Reaali");
    Reaali->setChecked(true);
    Reaali->setToolTip(
        QStringLiteral("Jos tämä on valittuna, uutta riviä lisätessä päivämäärä ja aika tulevat "
                       "automaattisesti ja kursori hyppää kutsu-kentästä rsta-kenttään."));
    qrahaku = named(new QCheckBox(QStringLiteral("QRAn haku tietokannasta"), central), "qrahaku");
    qrahaku->setChecked(true);
    qrahaku->setToolTip(
        QStringLiteral("Jos tämä on valittuna, hakee automaattisesti kutsua vastaavan QRAn "
                       "kaikkien kilpailuiden tietokannasta."));
    Lahetys = named(new QLabel(QStringLiteral("TX"), central), "Lahetys");
    Lahetys->setAlignment(Qt::AlignCenter);
    Lahetys->setFixedSize(34, 17);
    Lahetys->setFrameShape(QFrame::Panel);
    Lahetys->setFrameShadow(QFrame::Sunken);
    Lahetys->setFont(pixelFont(font().families(), 11, true));
    Lahetys->setAutoFillBackground(true);
    Lahetys->setToolTip(
        QStringLiteral("TX-ilmaisin. Kun painat F12-näppäintä, PTT kytkeytyy ja tämä muuttuu "
                       "punaiseksi."));
    showTx(false);
    for (QCheckBox* box : {viisysi, Reaali, qrahaku}) switches->addWidget(box);
    switches->addLayout(createTxRow(central));
    switches->addStretch();
    bottom->addLayout(switches);

    ownStationGrid_ = new QGridLayout;
    ownStationGrid_->setHorizontalSpacing(4);
    ownStationGrid_->setVerticalSpacing(1);
    Button1 = named(new QPushButton(QStringLiteral("Lokiin F2"), central), "Button1");
    Button1->setToolTip(
        QStringLiteral("Siirtää tiedot lokiin. Jos päivämäärää/aikaa ei ole, laittaa nykyisen."));
    Button2 = named(new QPushButton(QStringLiteral("Tyhjää F5"), central), "Button2");
    for (QPushButton* b : {Button1, Button2}) {
        b->setEnabled(false);  // until the tables are open
        b->setFixedHeight(25);
        // A click leaves the focus where the operator types.
        b->setFocusPolicy(Qt::TabFocus);
    }
    ownStationGrid_->addWidget(Button1, 0, 0);
    ownStationGrid_->addWidget(Button2, 0, 1);
    // Row 1 is only a 4 pixel gap between the buttons and the captions. Row 3 is left for the call
    // and locator that bindEchoAndTotals adds, and the stretch of row 4 keeps all of it at the
    // top.
    ownStationGrid_->setRowMinimumHeight(1, 4);
    ownStationGrid_->addWidget(caption(QStringLiteral("Kutsu"), central), 2, 0);
    ownStationGrid_->addWidget(caption(QStringLiteral("LOC"), central), 2, 1);
    ownStationGrid_->setRowStretch(4, 1);
    bottom->addLayout(ownStationGrid_);

    totalsGrid_ = new QGridLayout;
    totalsGrid_->setHorizontalSpacing(4);
    totalsGrid_->setVerticalSpacing(2);
    // The first index is the pair of columns, the second the row. A caption goes to column 2 * c
    // and its value to the column right of it: "Ruutupisteet" is at c = 1, r = 1, so it lands in
    // row 1, column 2, and bindEchoAndTotals puts its field in row 1, column 3.
    const QString totalCaptions[2][4] = {
        {QStringLiteral("Pisin QSO"), QStringLiteral("Asemalle"), QStringLiteral("Ruutuja"),
         QStringLiteral("Kuntia")},
        {QStringLiteral("Pisteet"), QStringLiteral("Ruutupisteet"), QStringLiteral("Kuntapisteet"),
         QStringLiteral("Yhteispisteet")}};
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 4; ++r) {
            auto* label = caption(totalCaptions[c][r], central);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            totalsGrid_->addWidget(label, r, 2 * c);
        }
    }
    totalsGrid_->setRowStretch(4, 1);
    bottom->addStretch();
    bottom->addLayout(totalsGrid_);
    column->addLayout(bottom);
}

// The bar starts hidden and takes no height; showDiskSpace brings it up only while there is
// something to warn about.
void TKilpalomake::createStatusArea() {
    levytila = named(new QLabel(this), "levytila");
    QPalette red = levytila->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    levytila->setPalette(red);
    statusBar()->addWidget(levytila, 1);
    statusBar()->hide();
}

// One statfs of the working directory's disk: cheap enough for every logged QSO.
void TKilpalomake::showDiskSpace() {
    if (!data_) return;
    const QStorageInfo disk(data_->directory());
    // A disk that cannot be queried gives -1, which passes neither test below: an unknown amount
    // of space raises no warning.
    const qint64 free = disk.isValid() ? disk.bytesAvailable() : -1;
    QString warning;
    // The smaller limit is tested first, since a full disk is also below the larger one. With 30
    // KiB free the text is that of a full disk; with 5 MiB free it is the early warning, showing
    // "5,0" with the Finnish decimal comma; from 20 MiB up the text stays empty.
    if (free >= 0 && free < kFullDiskBelow) {
        warning = tbl::storageMessage(QStringLiteral("kisarivi.db"), tbl::diskFullCause(), {});
    } else if (free >= 0 && free < kLowDiskBelow) {
        warning =
            QStringLiteral(
                "Levytila on vähissä: työhakemiston %1 levyllä on vapaana %2 Mt; "
                "vapauta tilaa, ettei QSOjen tallennus keskeydy")
                .arg(QDir::toNativeSeparators(data_->directory()),
                     QLocale(QLocale::Finnish).toString(double(free) / (1024 * 1024), 'f', 1));
    }
    // Set on every call, also when empty, so that a warning goes away and the bar hides again once
    // space has been freed.
    levytila->setText(warning);
    statusBar()->setVisible(!warning.isEmpty());
}

// To be called once: it creates the bound controls and attaches the hooks. The window keeps only
// the address of data, which must outlive its use here. bindHeader comes before bindEchoAndTotals,
// which continues the tab order from DBLookupComboBox1, and the grid exists before the hooks that
// write to it are attached.
void TKilpalomake::attachData(TKisadata& data) {
    data_ = &data;
    bindHeader(data);
    bindGrid(data);
    bindEchoAndTotals(data);
    fillHooks(data);
    connectEntryLine();
    connectGrid();
    connectCommands();
    connectContestCommands();
    attachRadio();
    showDiskSpace();
    Edit1->setFocus();
}

// Creates the editors of the contest record. All are bound to fields of Table1, so they follow its
// current record; the station set-up field also takes its choices from Table6.
void TKilpalomake::bindHeader(TKisadata& data) {
    tbl::Table& contest = data.Table1;
    QWidget* parent = centralWidget();
    dbedit3 = named(new ctl::DBComboBox(contest, QStringLiteral("Section"), parent), "dbedit3");
    dbedit3->setItems({QStringLiteral("Fone"), QStringLiteral("Yleinen"), QStringLiteral("FM"),
                       QStringLiteral("Multimode")});
    DBEdit1 = named(new ctl::DBEdit(contest, QStringLiteral("Pvm"), parent), "DBEdit1");
    DBEdit2 = named(new ctl::DBComboBox(contest, QStringLiteral("Kisanimi"), parent), "DBEdit2");
    DBEdit2->setItems({QStringLiteral("1,3 GHz-testi"), QStringLiteral("50 MHz-testi"),
                       QStringLiteral("Gigatesti"), QStringLiteral("Mikroaaltotesti"),
                       QStringLiteral("Tietoliikenneluokan aktiivisuuskisa"),
                       QStringLiteral("UHF-testi"), QStringLiteral("UHF-torstai"),
                       QStringLiteral("VHF-testi")});
    DBEdit2->setSorted(true);
    Kisatyyppi =
        named(new ctl::DBComboBox(contest, QStringLiteral("Tyyppi"), parent), "Kisatyyppi");
    Kisatyyppi->setItems(contestTypeTexts());
    Kisatyyppi->setSorted(true);
    DBComboBox1 =
        named(new ctl::DBComboBox(contest, QStringLiteral("Mode"), parent), "DBComboBox1");
    DBComboBox1->setItems({QStringLiteral("CW"), QStringLiteral("FM"), QStringLiteral("SSB")});
    DBLookupComboBox1 =
        named(new ctl::DBLookupComboBox(contest, QStringLiteral("Kokoonpano"), parent),
              "DBLookupComboBox1");
    DBLookupComboBox1->setListSource(data.Table6, QStringLiteral("Kokoonpano"));
    DBLookupComboBox1->setDropDownRows(3);

    QWidget* header[] = {dbedit3, DBEdit1, DBEdit2, Kisatyyppi, DBComboBox1, DBLookupComboBox1};
    // Goes index by index with the array above. The 0 belongs to DBEdit2, which gets no fixed
    // width because its column is the one that stretches.
    const int widths[] = {76, 72, 0, 124, 54, 128};  // 0: takes the rest
    for (int i = 0; i < 6; ++i) {
        header[i]->setFixedHeight(21);
        if (widths[i] > 0) header[i]->setFixedWidth(widths[i]);
        if (auto* combo = qobject_cast<QComboBox*>(header[i])) {
            // The window's width decides, not the longest item.
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            combo->setMinimumContentsLength(4);
        }
        headerGrid_->addWidget(header[i], 1, i);
    }
    // Tab would otherwise follow the order of creation. The chain is set pair by pair and goes on
    // in bindEchoAndTotals to the own call and locator.
    setTabOrder(dbedit3, DBEdit1);
    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, Kisatyyppi);
    setTabOrder(Kisatyyppi, DBComboBox1);
    setTabOrder(DBComboBox1, DBLookupComboBox1);
}

// Sets up the QSO grid on Table2. A column is known by its position in the list below, and the
// width, visibility, read-only and alignment settings here, like the rules in turhatpois, all use
// those numbers. A column added or moved in the middle shifts every later position, so all of
// these must be changed with it.
void TKilpalomake::bindGrid(TKisadata& data) {
    DBGrid1 = named(new ctl::DBGrid(data.Table2, centralWidget()), "DBGrid1");
    // Arial, or a font of the same widths, so that the columns' widths fit their texts.
    const QFont cells = ctl::arialFont(13);
    DBGrid1->setFont(cells);
    DBGrid1->horizontalHeader()->setFont(font());
    // Rows as tight as the cell font; a narrow cell shows the beginning of its text, cut off at
    // the cell's edge without an ellipsis.
    DBGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(cells).height() + 4);
    DBGrid1->verticalHeader()->setFixedWidth(12);
    DBGrid1->setTextElideMode(Qt::ElideNone);
    const QFont marks = ctl::arialFont(11);

    using ctl::GridColumn;
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    auto col = [](const char* field, const char* title, int width) {
        GridColumn c;
        c.field = QString::fromLatin1(field);
        c.title = QString::fromLatin1(title);
        c.width = width;
        return c;
    };
    // Positions count from 0: Kusonumero is 0, Utc 4, Mode 6, Qrb 11 and Muoto 19. Band is there
    // twice, at 1 and 14, so that it can be shown near the beginning or after the points; a column
    // of that field has to be addressed by position, not by field name.
    std::vector<GridColumn> columns{
        col("Kusonumero", "Nro", 25), col("Band", "Band", 40), col("Kutsu", "Kutsu", 70),
        col("Pvm", "Pvm", 67),        col("Utc", "Utc", 35),   col("Utcloppu", "Loppui", 40),
        col("Mode", "Mode", 35),      col("Rsta", "Rsta", 30), col("Rsts", "Rsts", 30),
        col("Ohc", "OHC", 30),        col("Qra", "LOC", 60),   col("Qrb", "QRB", 55),
        col("Qth", "QTH", 50),        col("Pist", "Pist", 30), col("Band", "Band", 40),
        col("Qsl", "QSL", 20),        col("Huom", "Huom", 35), col("Uusi", "N", 15),
        col("Tupla", "D", 10),        col("Muoto", "Em", 64)};
    // The widest texts that the columns show whole: five-digit QSO numbers, points and
    // distances, the highest band, a whole date, a call with its suffix.
    const std::pair<int, const char*> widest[] = {
        {0, "00000"}, {1, "10000"},   {2, "OH9QZX/P"},  {3, "00.00.0000"}, {4, "0000"},
        {5, "0000"},  {10, "MM99WW"}, {11, "12345 km"}, {13, "12345"},     {14, "10000"}};
    for (const auto& [position, text] : widest) {
        columns[size_t(position)].widest = QString::fromLatin1(text);
    }
    // Band at 1, Utcloppu and Qth start hidden, and turhatpois shows them when the contest's type
    // calls for it. The read-only columns are the QSO number, distance, points and the two marks N
    // and D.
    for (const int hidden : {1, 5, 12}) columns[size_t(hidden)].visible = false;
    for (const int readOnly : {0, 11, 13, 17, 18}) columns[size_t(readOnly)].readOnly = true;
    for (const int c : {4, 6, 7, 8, 9, 13, 14}) columns[size_t(c)].alignment = centred;
    columns[6].pickList = {QStringLiteral("CW"), QStringLiteral("FM"), QStringLiteral("SSB")};
    columns[17].color = QColor(0, 128, 0);
    columns[17].font = marks;
    columns[18].color = QColor(255, 0, 0);
    columns[18].font = marks;
    columns[19].pickList = {QStringLiteral("Aurora"), QStringLiteral("AuroraE"),
                            QStringLiteral("EME"),    QStringLiteral("Es"),
                            QStringLiteral("Heard"),  QStringLiteral("MS"),
                            QStringLiteral("Tropo"),  QStringLiteral("Sat")};
    // The list is moved into the grid, so columns must not be used after this line.
    DBGrid1->setColumns(std::move(columns));
    // The starting size; a larger window gives the grid more rows and room.
    DBGrid1->setMinimumSize(615, 193);
    DBGrid1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the point in its viewport's coordinates. Mapping from the grid itself
    // would put the menu off by the headers' width and height.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Oikeanappi1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    gridPlace_->addWidget(DBGrid1);
}

// Adds the own station's two editable fields and the eight totals, all bound to the contest record
// in Table1. The echo row itself was made in createLayout and is not bound to a table.
void TKilpalomake::bindEchoAndTotals(TKisadata& data) {
    QWidget* parent = centralWidget();
    DBEdit11 = named(new ctl::DBEdit(data.Table1, QStringLiteral("Call"), parent), "DBEdit11");
    DBEdit12 = named(new ctl::DBEdit(data.Table1, QStringLiteral("Wwl"), parent), "DBEdit12");
    for (ctl::DBEdit* own : {DBEdit11, DBEdit12}) own->setFixedHeight(fieldHeight);
    ownStationGrid_->addWidget(DBEdit11, 3, 0);
    ownStationGrid_->addWidget(DBEdit12, 3, 1);
    setTabOrder(DBLookupComboBox1, DBEdit11);
    setTabOrder(DBEdit11, DBEdit12);

    struct Total {
        ctl::DBEdit** edit;
        const char* name;
        const char* field;
        int row, column;
    };
    // Row and column must match the captions in createLayout: Ruutuja has its caption in row 2,
    // column 0, so its field is in row 2, column 1.
    const Total totals[] = {
        {&DBEdit9, "DBEdit9", "Bestqrb", 0, 1},     {&DBEdit8, "DBEdit8", "Betqrbst", 1, 1},
        {&DBEdit10, "DBEdit10", "Ruutuja", 2, 1},   {&DBEdit13, "DBEdit13", "Kuntia", 3, 1},
        {&DBEdit7, "DBEdit7", "Points", 0, 3},      {&DBEdit4, "DBEdit4", "Ruutupoints", 1, 3},
        {&DBEdit5, "DBEdit5", "Kuntapoints", 2, 3}, {&DBEdit6, "DBEdit6", "Totalpoints", 3, 3}};
    for (const Total& total : totals) {
        *total.edit = named(new ctl::DBEdit(data.Table1, QString::fromLatin1(total.field), parent),
                            total.name);
        // Being read-only does more than set the look: storePendingEdits passes over read-only
        // fields, so the totals are never written back from the screen.
        makeDisplay(*total.edit);
        (*total.edit)->setFixedSize(62, fieldHeight);
        totalsGrid_->addWidget(*total.edit, total.row, total.column);
    }
}

// Lets the data layer ask for the window's switches and show texts without knowing the window's
// class. The functions capture this and read the controls when called, so a switch counts as it
// stands at that moment. What attach returns is kept in hooks_ with the window.
void TKilpalomake::fillHooks(TKisadata& data) {
    Hooks& h = data.hooks;
    hooks_.push_back(Hooks::attach(h.reaali, [this] { return Reaali->isChecked(); }));
    hooks_.push_back(Hooks::attach(h.viisysi, [this] { return viisysi->isChecked(); }));
    hooks_.push_back(Hooks::attach(h.qrahaku, [this] { return qrahaku->isChecked(); }));
    hooks_.push_back(Hooks::attach(h.kirjausKaynnissa, [this] { return kirjausKaynnissa; }));
    hooks_.push_back(Hooks::attach(h.mainWindowShowing, [this] { return isVisible(); }));
    // A locator that arrives this way is marked as proposed, and goes along with the call held in
    // hakuKutsu at that moment.
    hooks_.push_back(Hooks::attach(h.setQraEcho, [this](const QString& t) {
        setQraEcho(t, QraOrigin::Proposed, data_->params.hakuKutsu);
    }));
    hooks_.push_back(Hooks::attach(h.setQtfEcho, [this](const QString& t) { Edit10->setText(t); }));
    hooks_.push_back(Hooks::attach(h.setQrbEcho, [this](const QString& t) { Edit11->setText(t); }));
    hooks_.push_back(Hooks::attach(h.setCaption, [this](const QString& t) { setWindowTitle(t); }));
    hooks_.push_back(Hooks::attach(h.showGridColumns, [this] { turhatpois(); }));
    hooks_.push_back(
        Hooks::attach(h.setGridHint, [this](const QString& t) { DBGrid1->setHintText(t); }));
    hooks_.push_back(Hooks::attach(h.beep, [] { QApplication::beep(); }));
    hooks_.push_back(
        Hooks::attach(h.showError, [this](const QString& m) { ctl::showError(this, m); }));
    // A logged QSO's totals are stored on the next turn, after the operator has seen them.
    hooks_.push_back(Hooks::attach(h.totalsPending, [this] {
        // A zero delay still waits until control is back in the event loop. Giving this as the
        // context drops the call if the window is destroyed first.
        QTimer::singleShot(0, this, [this] { data_->storePendingTotals(); });
    }));
    // Made before the hook that uses it. Each want() restarts the same single-shot timer, so
    // several contest changes in quick succession lead to one start of reading, 100 ms after the
    // last of them.
    indexBuild_ = new IdleIndexBuild(data, this);
    hooks_.push_back(Hooks::attach(h.contestIndexWanted, [this] { indexBuild_->want(); }));
}

// --- events -------------------------------------------------------------------------------

void TKilpalomake::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again whenever a hidden window is shown, but the starting position in the
    // log is chosen only once. The flag is set before FormShow, so a show event during it does not
    // start it again. It is used up even without data, which is why attachData must come before
    // the first show.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TKilpalomake::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The same event reports both gaining and losing activation; the second test lets only the
    // gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// ending_ carries the answer. If it is already set, the close is accepted at once. Otherwise
// FormClose tries to store everything, and Lopetus1Click sets the flag only on success; if it is
// still false afterwards, the event is ignored and the window stays open with the operator's data.
void TKilpalomake::closeEvent(QCloseEvent* event) {
    if (!ending_) FormClose();
    if (ending_) {
        event->accept();
    } else {
        event->ignore();
    }
}

// The function keys work for the window as a whole, while Return is taken from Edit1 alone, so
// that it keeps its own meaning in the grid and the other fields.
void TKilpalomake::connectKeys() {
    ctl::addWindowKey(*this, Qt::Key_F2, [this] { button1click(); });
    ctl::addWindowKey(*this, Qt::Key_F5, [this] { Telous(); });
    ctl::addWindowKey(*this, Qt::Key_F11, [this] { focusEntryLine(); });
    ctl::addWindowKey(*this, Qt::Key_F1, [this] { Tuiskuriohje1Click(); });
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Edit1KeyPress(); });
}

void TKilpalomake::FormShow() {
    if (!data_) return;
    ctl::guarded(this, [this] {
        // With the value "1" the program starts at the oldest contest, with the focus in the grid.
        // Otherwise it starts at the last contest, with the focus in the entry line. The return
        // leaves only the inner function.
        if (data_->Table3Ant->asString() == QLatin1String("1")) {
            ToolButton13Click();
            return;
        }
        data_->Table1.last();
        Edit1->setFocus();
        turhatpois();
    });
}

// Runs each time the window becomes active, so the title and the own locator are brought up to
// date after another window has been in front. The locator is taken from the field's text as it
// now stands.
void TKilpalomake::FormActivate() {
    kirjausKaynnissa = false;
    if (!data_) return;
    Hooks::tell(data_->hooks.setOwnLocator, DBEdit12->text());
    setWindowTitle(contestCaption());
}

// Put together from the header's controls, not from the table: with the contest name VHF-testi it
// reads "Tuiskuri - VHF-testi", a space and the text of the date field. The controls must exist,
// so FormActivate calls it only after checking data_.
QString TKilpalomake::contestCaption() const {
    return QStringLiteral("Tuiskuri - ") + DBEdit2->currentText() + QLatin1Char(' ') +
           DBEdit1->text();
}

// Without data there is nothing to store, and the program ends directly. Otherwise a failure in
// either step makes guarded return false, Lopetus1Click is not called and closeEvent refuses the
// close.
void TKilpalomake::FormClose() {
    if (!data_) {
        Lopetus1Click();
        return;
    }
    // The totals waiting for the turn first, so that a contest record that cannot be stored
    // keeps the program open.
    if (ctl::guarded(this, [this] {
            data_->storePendingTotals();
            storePendingEdits();
        })) {
        Lopetus1Click();
    }
}

// Stores for itself as well, because it does not rely on FormClose having run first. Closing the
// tables comes last, since the two steps before it still write to them. If any step fails, it
// returns before ending_ is set and the program goes on.
void TKilpalomake::Lopetus1Click() {
    if (data_ && !ctl::guarded(this, [this] {
            data_->storePendingTotals();
            storePendingEdits();
            data_->closeTables();
        })) {
        return;
    }
    rememberPlace();
    // Set before quit(), so that a close event arriving while the program ends is accepted without
    // storing again to closed tables.
    ending_ = true;
    QCoreApplication::quit();
}

void TKilpalomake::restorePlace() {
    // On the first run the value is an empty byte array, which restoreGeometry rejects without
    // changing anything: the centred window of the constructor stays.
    restoreGeometry(QSettings().value(QLatin1String(windowPlaceKey)).toByteArray());
}

void TKilpalomake::rememberPlace() const {
    QSettings().setValue(QLatin1String(windowPlaceKey), saveGeometry());
}

// Works from the outside in: first the grid's open cell, then the texts of the single fields go to
// their records, and only then are the records stored. Storing first would leave out what is still
// being typed. An editor that refuses its text ends the whole run with SilentAbort, which makes
// the callers' guarded return false. It needs the controls that attachData makes.
void TKilpalomake::storePendingEdits() {
    if (!DBGrid1->commitEditor()) throw tbl::SilentAbort();
    // The search covers the whole tree below the window, so an editable DBEdit added anywhere in
    // it is included without a change here.
    for (ctl::DBEdit* edit : findChildren<ctl::DBEdit*>()) {
        if (!edit->isReadOnly() && !edit->commit()) throw tbl::SilentAbort();
    }
    for (ctl::DBComboBox* combo : findChildren<ctl::DBComboBox*>()) {
        if (!combo->commit()) throw tbl::SilentAbort();
    }
    // The QSO row first: storing it brings the contest's totals up to date. A contest record
    // that shows totals waiting for the window's turn is stored then, with them: F2 commits
    // only its own row.
    data_->Table2.checkBrowseMode();
    if (!data_->totalsWaiting()) data_->Table1.checkBrowseMode();
}

// --- contest moves and grid columns -------------------------------------------------------

void TKilpalomake::ToolButton13Click() {
    // The move comes first, because turhatpois reads the type from the header, which by then shows
    // the new contest, and Table2.last() is meant for that contest's QSOs. The cursor ends on the
    // last QSO in the Kutsu column, found by field name. data_ must be set.
    ctl::guarded(this, [this] {
        goToOldestContest(*data_);
        turhatpois();
        data_->Table2.last();
        DBGrid1->setFocus();
        DBGrid1->selectColumn(DBGrid1->columnPosition(QStringLiteral("Kutsu")));
    });
}

// Adapts the grid's optional columns to the current contest type. It has to be called after each
// change of contest or type; the data layer asks for it through the showGridColumns hook.
void TKilpalomake::turhatpois() {
    // The grid exists only after bindGrid, so an earlier call does nothing.
    if (!DBGrid1) return;
    const TypeColumns& rule = contestTypeOf(Kisatyyppi->currentText()).columns;
    const std::pair<int, ColumnShown> columns[] = {
        {1, rule.band1},   {5, rule.utcloppu5}, {9, rule.ohc9},   {12, rule.qth12},
        {13, rule.pist13}, {14, rule.band14},   {16, rule.huom16}};
    for (const auto& [position, shown] : columns) {
        // Keep leaves a column as it is, so what it shows then depends on the contest types chosen
        // before, or on the starting visibility from bindGrid. Show and hide set it outright.
        if (shown != ColumnShown::Keep) {
            DBGrid1->setColumnVisible(position, shown == ColumnShown::Show);
        }
    }
}

// The window may be hidden or behind others, so it is shown, raised and activated before the focus
// is moved; focus alone would not bring it forward. With the shortcut reason, a line edit that
// gains the focus selects its text, so typing replaces what was there. If Edit1 already has the
// focus, its cursor and selection stay.
void TKilpalomake::focusEntryLine() {
    show();
    raise();
    activateWindow();
    Edit1->setFocus(Qt::ShortcutFocusReason);
}
