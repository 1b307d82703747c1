#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

class TKisadata;

// The statistics window "Tilastoa": the report of the squares worked and the longest QSOs per
// band in fixed-width type, which the operator can copy to the clipboard. "Tilastoa" asks for the
// date range first.
//
// It is created before the data module and reads it when the command runs.
class Ttilasto : public QWidget {
  public:
    Ttilasto();
    Ttilasto(const Ttilasto&) = delete;
    Ttilasto& operator=(const Ttilasto&) = delete;

    // "Tilastoa": the date range from the dialog (1 January to 31 December of this year to start
    // with), then the report of that range in the window, which is shown. "Peruuta" ends it.
    void Tilastoa();

    void Button1Click();  // "Sulje"
    void Button2Click();  // "Kopioi leikepöydälle": the whole text

    QPlainTextEdit* Memo1;
    QPushButton *Button1, *Button2;
};

// The instance, set by start-up as it creates it.
extern Ttilasto* tilasto;
