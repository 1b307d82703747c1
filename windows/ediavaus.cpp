/*
 * Asks for one name in a small modal dialog and returns it as an optional, so that the caller can
 * tell a cancelled dialog from an empty name.
 */
#include "windows/ediavaus.h"

#include <QGridLayout>
#include <QHBoxLayout>

TEdiavaus* Ediavaus = nullptr;

TEdiavaus::TEdiavaus() {
    setObjectName(QStringLiteral("Ediavaus"));
    setWindowTitle(QStringLiteral("Laitteistokokoonpanon lukeminen"));
    setModal(true);

    d1 = new QLabel(QStringLiteral("Laitteistokokoonpanon nimi"), this);
    d1->setObjectName(QStringLiteral("d1"));
    d2 = new QLineEdit(this);
    d2->setObjectName(QStringLiteral("d2"));
    d1->setBuddy(d2);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("Peruuta"), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(d1, 0, 0);
    layout->addWidget(d2, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons, 2, 0);
    resize(280, 110);

    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

std::optional<QString> TEdiavaus::askName() {
    d2->setFocus();
    // d2 is not cleared between calls, so the former name is still there; selecting it lets the
    // operator type straight over it.
    d2->selectAll();
    if (exec() != QDialog::Accepted) return std::nullopt;
    // OK on an empty field gives an empty string, not nullopt, and the text is not trimmed.
    return d2->text();
}
