#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "io/square_list.h"

class TKisadata;

// The date-range window "Valitse rajapäivämäärät" of the worked squares list: a band, a date
// range and the size of the squares, then "Tallenna" (the list as a text file) or "Tulosta"
// (the printed list in the preview). Not modal. Its values stay when it closes, and the save
// command reads them also when the preview runs it; the two dates are set again each time the
// window is shown.
class TDatevalinta : public QWidget {
  public:
    // On the data module of the running program.
    TDatevalinta();
    explicit TDatevalinta(TKisadata& data);

    // The save command: the list of the window's values to a file that the save dialog asks
    // for. A band that is not a whole number is refused with a message, and the window stays.
    void Button1Click();
    // The print command: the printed list in the preview, whose "Tallenna" runs Button1Click.
    void Button3Click();

    QLabel *Label1, *Label2, *Label3;
    QDateEdit* alaku;      // start date: QSOs after it
    QDateEdit* loppu;      // end date: QSOs up to and including it
    QComboBox* ComboBox1;  // band
    QCheckBox* isot;       // four-character squares
    QPushButton* Button2;  // "Tallenna"
    QPushButton* Button3;  // "Tulosta"

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FormShow();
    // The window's values; throws tbl::ConversionError when the band is not a whole number.
    io::SquareListChoice choice() const;
    // Asks for the file and writes the list.
    void wwltallennus(const io::SquareListChoice& chosen);

    TKisadata& data_;
};

// The one date-range window of the running program (set by start-up).
extern TDatevalinta* Datevalinta;
