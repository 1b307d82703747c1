/*
 * Shows the QSOs of all contests in one modal list that can be ordered, filtered, searched, marked
 * with a QSL state and deleted from. QSOlista lends the shared QSO table to the list while exec
 * runs: it detaches the main grid, installs a QsoSelection and attaches its own grid, and scope
 * guards undo this in reverse. selection_ is set only during that time, and ordering, filtering,
 * searching and deleting do nothing without it. Order and filter both pass through choice_, so
 * changing one keeps the other. A picked row is only noted while the list is open; moveToPicked
 * uses it once the normal view is back.
 */
#include "windows/kusolista.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "db/contest_update.h"
#include "db/kisadata.h"
#include "platform/controls/cp1252_validator.h"
#include "platform/controls/look.h"
#include "platform/controls/message_boxes.h"
#include "platform/controls/show_error.h"
#include "windows/entry_line_return.h"
#include "windows/list_windows.h"
#include "windows/ohje.h"
#include "windows/pictures.h"
#include "windows/qsotasemaan.h"

Tkusolista* kusolista = nullptr;

namespace {

// The index of the file that a click on a column's title orders by; the other titles do nothing.
const std::pair<const char*, const char*> titleOrders[] = {
    {"Kutsu", "call"},    {"Pvm", "paivays"}, {"Utc", "kello"}, {"Rsta", "annetturst"},
    {"Rsts", "saaturst"}, {"Ohc", "kunta"},   {"Qra", "loka"},  {"Qrb", "matka"}};

// The filter choices in the order of ComboBox1.
enum Rajaus { EiMitaan, Lahetetyt, Saadut, SaadutLahetetyt, Luvatut, Kutsu, Loka, Pvm };

// The search choices in the order of hakukentta.
enum Haku { Kutsulla, Ohclla, Qralla };

// The QSL state that a key sets. L adds the promise to a single state letter ("S" gives "SL");
// anything else, the promise itself and a blank included, becomes "L".
QString qslAfterKey(const QString& now, QChar key) {
    switch (key.unicode()) {
        case 'H':
            return QStringLiteral("H");
        case 'S':
            return QStringLiteral("S");
        case 'A':
            return QStringLiteral("SH");
        case 'X':
            return QStringLiteral(" ");
        default:
            break;
    }
    // Only a one-letter state other than L takes the suffix: "H" becomes "HL". "SH" and "SL" are
    // two characters long, so they are replaced by a plain "L", as an empty value is.
    const bool oneState = now.size() == 1 && now != QLatin1String("L") && now != QLatin1String(" ");
    return oneState ? now + QLatin1Char('L') : QStringLiteral("L");
}

QLabel* label(const QString& text, const char* name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default, so without this Enter in the search field would press
    // one of them.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

Tkusolista::Tkusolista() : data_(Kisadata) {
    setObjectName(QStringLiteral("kusolista"));
    setWindowTitle(QStringLiteral("QSO-lista"));
    setFont(ctl::windowFont());
    createControls();
    resize(589, 480);
    // Closing this way leaves picked empty, so the table returns to the row it had before the list
    // opened.
    back::installF11(*this, [this] {
        reject();
        return true;
    });
}

void Tkusolista::createControls() {
    auto* column = new QVBoxLayout(this);
    Label5 = label(QStringLiteral("Kaikki QSOt kaikista kilpailuista näkyvät tässä ikkunassa. "
                                  "Painamalla sinisiä otsikoita voit valita lajitteluperusteen."),
                   "Label5", this);
    Label5->setWordWrap(true);
    column->addWidget(Label5);

    auto* search = new QGridLayout;
    Label1 = label(QStringLiteral("Haku "), "Label1", this);
    auto* magnifier = label(QString(), "Image1", this);
    magnifier->setPixmap(pictures::magnifier());
    hakukentta = new QComboBox(this);
    hakukentta->setObjectName(QStringLiteral("hakukentta"));
    hakukentta->addItems(
        {QStringLiteral("Kutsulla"), QStringLiteral("Ohc:lla"), QStringLiteral("Qra:lla")});
    hakukentta->setToolTip(QStringLiteral("Valitse tähän hakuperuste"));
    teksti = new QLineEdit(this);
    teksti->setObjectName(QStringLiteral("teksti"));
    auto* upper = new ctl::Cp1252Validator(teksti);
    upper->setUpperCase(true);
    teksti->setValidator(upper);
    teksti->setToolTip(
        QStringLiteral("Kirjoita tähän haettava teksti. Ohjelma hakee tekstin heti "
                       "kun kentän sisältö muuttuu"));
    Label2 = label(QStringLiteral("QSO-rajaus"), "Label2", this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Ei mitään"), QStringLiteral("Lähetetyt"),
                         QStringLiteral("Saadut"), QStringLiteral("Saadut/Lähetetyt"),
                         QStringLiteral("Luvatut"), QStringLiteral("Kutsu"),
                         QStringLiteral("4 kirj. LOC"), QStringLiteral("Pvm")});
    auto* searchLabel = new QHBoxLayout;
    searchLabel->addWidget(Label1);
    searchLabel->addWidget(magnifier);
    searchLabel->addStretch();
    search->addLayout(searchLabel, 0, 0);
    search->addWidget(hakukentta, 1, 0);
    search->addWidget(teksti, 1, 1);
    search->setColumnStretch(2, 1);
    search->addWidget(Label2, 0, 3);
    search->addWidget(ComboBox1, 1, 3);
    column->addLayout(search);

    createGrid();
    // Without a data module at construction there is no grid, and QSOlista then returns at once.
    if (DBGrid1) column->addWidget(DBGrid1, 1);

    Button1 = button(QStringLiteral("Apua?"), "Button1", this);
    Button3 = button(QStringLiteral("QSOt"), "Button3", this);
    Button2 = button(QStringLiteral("Sulje"), "Button2", this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Button1, Button3, Button2}) buttons->addWidget(b);
    buttons->addStretch();
    column->addLayout(buttons);

    connect(teksti, &QLineEdit::textChanged, this, [this] { tekstiChange(); });
    // The activated signal comes only from the user's own choice, but also when the same item is
    // chosen again. Choosing "Kutsu" a second time therefore filters by the call of the row that
    // is selected then.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { showHelp(this, help::QsoList); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void Tkusolista::createGrid() {
    if (!data_) return;
    DBGrid1 = new ctl::DBGrid(data_->Table2, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Off the table until the list opens: a hidden list does not follow every move.
    DBGrid1->setAttached(false);
    DBGrid1->setFont(ctl::arialFont(13));
    DBGrid1->setColumns(qsoListColumns());
    DBGrid1->verticalHeader()->setFixedWidth(12);
    DBGrid1->setGridReadOnly(true);
    // Double clicks and letter keys must not open a cell editor, since here they pick the row and
    // set its QSL state.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    keepWholeRowSelected(*DBGrid1);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->keyPressHook = [this](QKeyEvent* event) { return DBGrid1KeyPress(event); };
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int pos) { DBGrid1TitleClick(pos); });
}

// --- opening and closing ------------------------------------------------------------------

void Tkusolista::QSOlista(const MainWindow& main) {
    if (!data_ || !DBGrid1) return;
    tbl::Table& rows = data_->Table2;
    // A pick left from an earlier opening must not move the table when this one closes.
    picked.reset();
    ctl::guarded(main.window, [&] {
        // Taken while the table still has its normal view; it is used again only after the inner
        // block has restored that view.
        const tbl::Bookmark former = rows.bookmark();
        {
            // Each of these is undone in the reverse order when the list closes, however.
            const auto setMainGrid = [&main](bool on) {
                if (main.setQsoGridAttached) main.setQsoGridAttached(on);
            };
            setMainGrid(false);
            const auto mainGridBack = qScopeGuard([&] { setMainGrid(true); });
            // A QSO deleted here brings its own contest up to date (poistaRivi).
            const tbl::Detached recalculation(rows.AfterDelete);
            // Each opening starts afresh: the order and filter chosen last time are dropped, and
            // only the all-contests flag is set.
            choice_ = {.allContests = true};
            QsoSelection allContests(*data_, choice_);
            // The guards unwind from the last one: the window loses its parent, the list's grid is
            // detached, selection_ returns to null, allContests is destroyed, the delete handler
            // comes back, and finally the main grid is attached. Keep this declaration after
            // allContests, so that selection_ is cleared before the object it points to is gone.
            const QScopedValueRollback<QsoSelection*> open(selection_, &allContests);
            DBGrid1->setAttached(true);
            const auto gridOff = qScopeGuard([this] { DBGrid1->setAttached(false); });
            // Modal over the main window alone, so that the station history opened from the list
            // can be used beside it.
            setParent(main.window, windowFlags());
            setWindowModality(Qt::WindowModal);
            // Without a parent between openings, the list is not deleted along with the main
            // window that last showed it.
            const auto ownWindow = qScopeGuard([this] { setParent(nullptr, windowFlags()); });
            exec();
        }
        rows.gotoBookmark(former);
        moveToPicked();
    });
}

void Tkusolista::moveToPicked() {
    if (!picked) return;
    const Picked qso = *picked;
    // Cleared before the searches, so the pick is used up even when its contest is not found or a
    // search throws.
    picked.reset();
    // The contest becomes current, and its rows are the QSO table's view.
    if (!data_->Table1.locate(QStringLiteral("Kisanumero"), qso.contest)) return;
    data_->Table2.locate(QStringLiteral("Kusonumero"), qso.qso);
}

void Tkusolista::showEvent(QShowEvent* event) {
    centreOnDesktop(*this);
    QDialog::showEvent(event);
    FormActivate();
}

void Tkusolista::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Qt sends ActivationChange both when the window gains and when it loses activation; only the
    // gain counts here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

// Also when the operator comes back from the station history: the filter chosen stays, the
// combos show their first choices.
void Tkusolista::FormActivate() {
    if (!selection_) return;
    showCount();
    const QSignalBlocker filterQuiet(ComboBox1), searchQuiet(hakukentta);
    ComboBox1->setCurrentIndex(EiMitaan);
    hakukentta->setCurrentIndex(Kutsulla);
}

void Tkusolista::showCount() {
    setWindowTitle(QStringLiteral("QSO-lista, qsoja: %1").arg(data_->Table2.recordCount()));
}

// --- order, filter and search -------------------------------------------------------------

void Tkusolista::select(const QsoSelection::Choice& choice) {
    if (!selection_) return;
    // Remembered so that the next title click or filter choice starts from what is in force now.
    choice_ = choice;
    selection_->change(choice_);
}

void Tkusolista::DBGrid1TitleClick(int column) {
    if (!selection_ || column < 0 || column >= int(DBGrid1->columns().size())) return;
    const QString& field = DBGrid1->column(column).field;
    // A column missing from titleOrders, such as Mode or Pist, runs through the loop without a
    // match and leaves the order as it is.
    for (const auto& [name, index] : titleOrders) {
        if (field != QLatin1String(name)) continue;
        ctl::guarded(this, [&] {
            // Working on a copy keeps the other settings. With the Saadut filter in force, a click
            // on Utc changes the index to "kello" and the filter stays.
            QsoSelection::Choice ordered = choice_;
            ordered.index = QString::fromLatin1(index);
            select(ordered);
        });
        return;
    }
}

void Tkusolista::ComboBox1Change() {
    if (!selection_) return;
    ctl::guarded(this, [this] {
        tbl::Table& rows = data_->Table2;
        FilterParams& params = data_->params;
        QsoSelection::Choice filtered = choice_;
        switch (ComboBox1->currentIndex()) {
            case EiMitaan: {
                // Removing the filter brings rows back around the selected one; the bookmark keeps
                // the list on the QSO it was on. This case selects by itself, because the bookmark
                // has to be applied after the change.
                const tbl::Bookmark before = rows.bookmark();
                filtered.filter = nullptr;
                select(filtered);
                rows.gotoBookmark(before);
                break;
            }
            case Lahetetyt:
                filtered.filter = filters::lahetetyt();
                break;
            case Saadut:
                filtered.filter = filters::saadut();
                break;
            case SaadutLahetetyt:
                filtered.filter = filters::saadutlahet();
                break;
            case Luvatut:
                filtered.filter = filters::luvatut();
                break;
            case Kutsu:
                // The filter is given only the data module, so the call travels through the shared
                // params. It is read from the selected row now, before select changes which rows
                // are shown.
                params.listaKutsu = data_->Table2Kutsu->asString();
                filtered.filter = filters::kutsulla(*data_);
                break;
            case Loka:
                // The row's whole Qra value is handed over here, not just its first four
                // characters.
                params.listaLoka = data_->Table2Qra->asString();
                filtered.filter = filters::lokalla(*data_);
                break;
            case Pvm:
                params.listaPvm = data_->Table2Pvm->asString();
                filtered.filter = filters::deitilla(*data_);
                break;
        }
        // EiMitaan has already made its selection and left the filter null, so it is not applied
        // twice; the filters set in the other cases take effect here.
        if (filtered.filter) select(filtered);
        showCount();
    });
}

// The first row in the list's order that begins with the typed text (a municipality number
// equal to it); without one, and with nothing typed, the list stays where it is.
void Tkusolista::tekstiChange() {
    if (!selection_ || teksti->text().isEmpty()) return;
    ctl::guarded(this, [this] {
        tbl::Table& rows = data_->Table2;
        const QString text = teksti->text();
        const tbl::LocateOptions beginning{.prefix = true, .caseInsensitive = true};
        switch (hakukentta->currentIndex()) {
            case Kutsulla:
                rows.locate(QStringLiteral("Kutsu"), text, beginning);
                break;
            case Qralla:
                rows.locate(QStringLiteral("Qra"), text, beginning);
                break;
            case Ohclla: {
                // Ohc is searched as a number, so the text has to convert completely: "12" looks
                // for 12, while "12A" fails to convert and moves nothing.
                bool number = false;
                const int ohc = text.toInt(&number);
                if (number) rows.locate(QStringLiteral("Ohc"), double(ohc));
                break;
            }
        }
    });
}

// --- keys, picking and deleting -----------------------------------------------------------

bool Tkusolista::DBGrid1KeyPress(QKeyEvent* event) {
    // Tested before the modifier check below, which turns away every other key held with Ctrl or
    // Alt.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        poistaRivi();
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        DBGrid1DblClick();
        return true;
    }
    const QString key = event->text().toUpper();
    // The length test is needed as well as contains: keys such as the arrows give an empty text,
    // which any string contains, and "HL" would match as a substring. Upper-casing above lets
    // small letters work too.
    if (key.size() != 1 || !QStringLiteral("HLSXA").contains(key)) return false;
    setQsl(key.at(0));
    return true;
}

// A QSL state changes no score: the row is stored without recomputing its contest's totals.
void Tkusolista::setQsl(QChar key) {
    tbl::Table& rows = data_->Table2;
    if (rows.isEmpty()) return;
    ctl::guarded(this, [&] {
        const tbl::Detached totals(rows.AfterPost);
        rows.edit();
        data_->Table2Qsl->setValue(qslAfterKey(data_->Table2Qsl->asString(), key));
        rows.post();
    });
}

void Tkusolista::DBGrid1DblClick() {
    tbl::Table& rows = data_->Table2;
    if (rows.isEmpty()) return;
    // The QSO is remembered by its contest and QSO numbers, not by a bookmark, because the list's
    // view of the table is gone by the time moveToPicked looks for it.
    picked = Picked{data_->Table2Kisanumero->asFloat(), data_->Table2Kusonumero->asFloat()};
    accept();
}

void Tkusolista::poistaRivi() {
    tbl::Table& rows = data_->Table2;
    if (!selection_ || rows.isEmpty()) return;
    const QString question =
        QStringLiteral("Poistetaanko QSO %1 %2?")
            .arg(data_->Table2Kutsu->displayText(), data_->Table2Pvm->displayText());
    if (msg::confirm(this, question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        return;
    }
    ctl::guarded(this, [&] {
        // Read before the delete, since afterwards the fields no longer belong to the deleted QSO.
        const double contest = data_->Table2Kisanumero->asFloat();
        rows.deleteRecord();
        // QSOlista has detached the table's AfterDelete handler while the list is open, so the
        // contest of the deleted QSO is updated explicitly. That contest need not be the current
        // one.
        bringContestUpToDate(*data_, contest);
        showCount();
    });
}

void Tkusolista::Button3Click() {
    if (Qsotasemaan && data_) Qsotasemaan->QSOtasemaan();
}

void Tkusolista::Button2Click() {
    // This ends the dialog's event loop, but exec returns to QSOlista only after this handler has
    // finished. The station history is therefore told to close before the main window gets its
    // view back.
    reject();
    if (Qsotasemaan) Qsotasemaan->close();
}
