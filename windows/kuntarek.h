#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/controls/db_grid.h"

class TKisadata;

// The municipality register "Kunnat": the municipalities of kunnat.db in an editable grid, and a
// search that moves to the first municipality whose name begins with the typed text. New
// municipalities get the next number after the last one (the data module's rule); deleting a row
// (Ctrl+Delete) asks first.
class Tkuntarek : public QWidget {
  public:
    Tkuntarek();

    // The menu command "Toiminnot" > "Suomen kunnat": shows the register, not modal.
    void openFromMenu();
    // Binds the grid to the data module's municipality table (done when the window is created
    // after the data module, otherwise when it is first opened).
    void attachData(TKisadata& data);

    // Handlers.
    void tekstiChange();
    void Button1Click();  // "Sulje"

    ctl::DBGrid* DBGrid1 = nullptr;  // null until bound
    QLabel* Label1;                  // "Haku "
    QLabel* Image1;                  // the magnifier
    QLineEdit* teksti;
    QPushButton* Button1;

  protected:
    // A row still being edited is stored when the window closes, as leaving the row would.
    void closeEvent(QCloseEvent* event) override;

  private:
    bool gridKey(QKeyEvent* event);
    void deleteRow();

    TKisadata* data_ = nullptr;
    QVBoxLayout* column_;
};

extern Tkuntarek* kuntarek;
