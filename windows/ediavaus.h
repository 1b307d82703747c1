#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <optional>

// The configuration name dialog "Laitteistokokoonpanon lukeminen" of the open command: the name
// under which the equipment values of an EDI file become a new configuration.
class TEdiavaus : public QDialog {
  public:
    TEdiavaus();

    // Shows the dialog modally: the text of d2 after "OK", nullopt after "Peruuta" (or closing
    // the dialog), which stops the import before anything is stored.
    std::optional<QString> askName();

    QLabel* d1;
    QLineEdit* d2;
    QPushButton* Button1;  // "OK"
    QPushButton* Button2;  // "Peruuta"
};

extern TEdiavaus* Ediavaus;
