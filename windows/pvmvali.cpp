/*
 * Asks for a date range in a modal dialog and tells whether it was accepted. askYear sets both
 * dates and then runs the dialog; the button "Peruuta" and the F11 key both end it through
 * Button2Click. The chosen dates are not returned: they stay in alkudate and loppudate, to be read
 * after a true answer.
 */
#include "windows/pvmvali.h"

#include <QVBoxLayout>

#include "platform/controls/look.h"
#include "windows/entry_line_return.h"

Tpvmvali* pvmvali = nullptr;

namespace {

QDateEdit* datePicker(const char* name, QWidget* parent) {
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("d.M.yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

}  // namespace

Tpvmvali::Tpvmvali() {
    setObjectName(QStringLiteral("pvmvali"));
    setWindowTitle(QStringLiteral("Valitse aikaväli"));
    setFont(ctl::windowFont());
    Label1 = new QLabel(QStringLiteral("Alkaa päivämäärästä"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    alkudate = datePicker("alkudate", this);
    Label2 = new QLabel(QStringLiteral("Loppuu päivämäärään"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    loppudate = datePicker("loppudate", this);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter presses "OK". "Peruuta" has its autoDefault turned off below, as a dialog's button
    // would otherwise become the default one while it has the focus.
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Peruuta"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setAutoDefault(false);

    auto* column = new QVBoxLayout(this);
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, alkudate, Label2, loppudate}) {
        column->addWidget(w);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    column->addStretch();
    column->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    resize(224, 171);
    // F11 ends the command as "Peruuta" does, and goes back to the entry line.
    back::installF11(*this, [this] {
        Button2Click();
        return true;
    });
}

bool Tpvmvali::askYear(int year) {
    // Set at every call, because the dialog keeps its dates between calls: year 2001 gives
    // 1.1.2001 and 31.12.2001 whatever was chosen before.
    alkudate->setDate(QDate(year, 1, 1));
    loppudate->setDate(QDate(year, 12, 31));
    return exec() == QDialog::Accepted;
}

// The command has not touched the QSO table yet: ending it is all there is to do.
void Tpvmvali::Button2Click() {
    reject();
}
