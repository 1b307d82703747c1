/*
 * Collects a band, two dates and a square size, and turns them into a worked squares list, either
 * as a text file or in the print preview. Both commands first take one checked snapshot of the
 * controls, then close the window and work from that snapshot. The preview gets the save command
 * as a callback, which reads the controls again, so they must outlive the closed window.
 */
#include "app/datevalinta.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>

#include "app/kilpalomake.h"
#include "app/log_files.h"
#include "db/kisadata.h"
#include "platform/controls/show_error.h"
#include "reports/esikatselu.h"
#include "reports/workitut2.h"
#include "windows/entry_line_return.h"

TDatevalinta* Datevalinta = nullptr;

namespace {

constexpr int kDaysBack = 60;
const QString kShortDate = QStringLiteral("d.M.yyyy");

// Returns the pointer it was given with its own type, so a control can be created, named and
// stored in its member in one expression.
template <class Control>
Control* named(Control* control, const char* name, const QString& hint = {}) {
    control->setObjectName(QString::fromLatin1(name));
    control->setToolTip(hint);
    return control;
}

QDateEdit* datePicker(QWidget* parent, const char* name, const QString& hint) {
    auto* picker = named(new QDateEdit(parent), name, hint);
    picker->setDisplayFormat(kShortDate);
    picker->setCalendarPopup(true);
    return picker;
}

}  // namespace

// Dereferences the global data module, so that must exist before this constructor runs.
TDatevalinta::TDatevalinta() : TDatevalinta(*Kisadata) {}

TDatevalinta::TDatevalinta(TKisadata& data) : data_(data) {
    setObjectName(QStringLiteral("Datevalinta"));
    setWindowTitle(QStringLiteral("Valitse rajapäivämäärät"));

    Label1 = named(new QLabel(QStringLiteral("Alku"), this), "Label1");
    alaku = datePicker(
        this, "alaku",
        QStringLiteral("Aseta tähän päivämäärä josta workittujen ruutujen listaus aloitetaan"));
    Label2 = named(new QLabel(QStringLiteral("Loppu"), this), "Label2");
    loppu = datePicker(
        this, "loppu",
        QStringLiteral("Aseta tähän päivämäärä johon asti workittuja ruutuja listataan"));
    Label3 = named(new QLabel(QStringLiteral("Bandi"), this), "Label3");
    ComboBox1 = named(new QComboBox(this), "ComboBox1",
                      QStringLiteral("Bandi, jolta workitut ruudut listataan"));
    ComboBox1->setEditable(true);
    // The operator may type a band that is not in the list, and Enter does not add it there. The
    // text can therefore be anything, which is why choice() checks it.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems({"50", "144", "433", "1296", "3400", "5670", "10000", "24000"});
    ComboBox1->setCurrentText(QStringLiteral("144"));
    isot =
        named(new QCheckBox(QStringLiteral("Isot/pienet ruudut (KP14 vai KP14RA)"), this), "isot",
              QStringLiteral("Valitse tämä, jos haluat listata vain isot (4 merkkiä) ruudut."));
    isot->setChecked(true);
    Button2 = named(new QPushButton(QStringLiteral("Tallenna"), this), "Button2");
    Button3 = named(new QPushButton(QStringLiteral("Tulosta"), this), "Button3");
    Label1->setBuddy(alaku);
    Label2->setBuddy(loppu);
    Label3->setBuddy(ComboBox1);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(alaku, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(loppu, 1, 1);
    layout->addWidget(Label3, 2, 0);
    layout->addWidget(ComboBox1, 2, 1);
    layout->addWidget(isot, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button2);
    buttons->addWidget(Button3);
    layout->addLayout(buttons, 4, 0, 1, 2);

    // The save button runs Button1Click, not a handler of its own number; the preview calls the
    // same handler.
    connect(Button2, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    back::installF11(*this, [this] { return close(); });
}

void TDatevalinta::showEvent(QShowEvent* event) {
    // Shown again after being closed, not when coming back from the task bar.
    if (!event->spontaneous()) FormShow();
    QWidget::showEvent(event);
}

// Dates come from the data module's clock hook, not the system clock directly. With 31.3.2023 as
// today, the range starts on 30.1.2023.
void TDatevalinta::FormShow() {
    const QDate today = data_.hooks.now().date();
    alaku->setDate(today.addDays(-kDaysBack));
    loppu->setDate(today);
}

io::SquareListChoice TDatevalinta::choice() const {
    const io::SquareListChoice chosen{.band = ComboBox1->currentText().trimmed(),
                                      .from = alaku->date(),
                                      .to = loppu->date(),
                                      .bigSquares = isot->isChecked()};
    // Called only for the exception it throws on a band that is not a whole number; the result is
    // dropped and the band stays text.
    filters::wholeBand(chosen.band);
    return chosen;
}

void TDatevalinta::Button1Click() {
    ctl::guarded(this, [this] {
        // Must come before close(): a refused band leaves by exception, and the window stays open
        // for correction.
        const io::SquareListChoice chosen = choice();
        close();
        wwltallennus(chosen);
    });
}

// Has no error handling of its own; exceptions reach the guard in Button1Click.
void TDatevalinta::wwltallennus(const io::SquareListChoice& chosen) {
    // The field may be absent from the table; the proposed file name is then built from an empty
    // string.
    const tbl::Field* oprc = data_.Table3.findField(QStringLiteral("Oprc"));
    const files::Request request{
        .title = QStringLiteral("Tallenna workitut ruudut tiedostoon niemeltä.."),
        .directory = data_.Table3Raosr1->asString(),
        .fileName = io::proposedSquareListName(oprc ? oprc->asString() : QString(), chosen.band),
        .filters = {QStringLiteral("ASCII-tiedostot (*.txt)")},
    };
    // The dialog belongs to the main window because this one is already closed.
    const std::optional<files::Choice> file = files::askSavePath(Kilpalomake, request);
    // A cancelled dialog ends here with nothing written.
    if (!file || file->path.isEmpty()) return;
    io::saveSquareList(data_, chosen, file->path);
}

void TDatevalinta::Button3Click() {
    if (!Esikatselu || !workitut2) return;
    ctl::guarded(this, [this] {
        const io::SquareListChoice chosen = choice();
        workitut2->setChoice(chosen);
        // The rows are also prepared before close(), so a failure here leaves the window open.
        const QsoSelection::Choice rows = io::squareListView(data_, chosen);
        close();
        Esikatselu->showReport(workitut2->report(), rows, [this] { Button1Click(); });
    });
}
