#pragma once

#include <QDialog>
#include <QPushButton>
#include <QString>
#include <functional>

#include "platform/controls/db_grid.h"

class TKisadata;

// The contest list "Kilpailut": every contest of kisa.db in a read-only grid, shown modally by
// the main window's "Hae kilpailu listasta". A click on a row makes that contest current; a
// click on a column title orders the list by that column's index.
class TKisahaku : public QDialog {
  public:
    TKisahaku();

    // What the list does in the main window, filled in by the main window before it shows the
    // list. An empty link does nothing.
    struct MainWindowLinks {
        std::function<QString()> ownLocatorText;  // its own-locator field DBEdit12
        std::function<void()> showGridColumns;    // turhatpois
        std::function<void()> showEntryLine;      // shown, active, the entry line Edit1 focused
    };
    MainWindowLinks mainWindow;

    // Events.
    void FormActivate();
    void DBGrid1CellClick();
    void DBGrid1TitleClick(int column);
    void Button1Click();
    // F11: the list closes, as the main window takes no input while it is open, and the focus
    // goes to the main window's entry line.
    void backToEntryLine();

    ctl::DBGrid* DBGrid1 = nullptr;
    QPushButton* Button1;

  protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    TKisadata* data_;
};

// The instance, set by start-up as it creates it.
extern TKisahaku* Kisahaku;
