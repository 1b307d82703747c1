#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <optional>

#include "db/qso_selection.h"
#include "platform/controls/db_grid.h"

class QKeyEvent;
class TKisadata;

// The QSO list "QSO-lista": every QSO of every contest in one read-only grid, opened modally
// over the main window by its "QSO-lista". A click on a blue title orders the list, the filter
// combo narrows it to a QSL state or to the call, square or date of the selected QSO, typing in
// the search field moves to the first QSO that matches, single keys set the QSL state, and Enter
// or a double click picks a QSO, to which the main window then moves.
class Tkusolista : public QDialog {
  public:
    Tkusolista();
    Tkusolista(const Tkusolista&) = delete;
    Tkusolista& operator=(const Tkusolista&) = delete;

    // What the list does to the main window, given by the main window as it opens the list.
    struct MainWindow {
        QWidget* window = nullptr;                              // the list is modal over it
        std::function<void(bool attached)> setQsoGridAttached;  // its QSO grid off the table
    };
    // "QSO-lista": the list over all contests. When it closes the QSO table has its normal view
    // again and is on the row it had before, or on the picked QSO, whose contest is then the
    // current contest.
    void QSOlista(const MainWindow& main);

    // Events.
    void FormActivate();
    void DBGrid1TitleClick(int column);
    void tekstiChange();
    void ComboBox1Change();
    bool DBGrid1KeyPress(QKeyEvent* event);  // true when the key was used
    void DBGrid1DblClick();
    void Button3Click();  // "QSOt": the station history of the selected QSO's call
    void Button2Click();  // "Sulje": the list and the station history close
    void poistaRivi();    // Ctrl+Delete: the selected QSO, after a question

    // The picked QSO, kept until the command that opened the list has moved to it.
    struct Picked {
        double contest = 0;
        double qso = 0;
    };
    std::optional<Picked> picked;

    QLabel *Label5, *Label1, *Label2;
    QComboBox *hakukentta, *ComboBox1;
    QLineEdit* teksti;
    ctl::DBGrid* DBGrid1 = nullptr;
    QPushButton *Button1, *Button3, *Button2;

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void createControls();
    void createGrid();
    // The rows of the open list: all contests, with the order and the filter chosen.
    void select(const QsoSelection::Choice& choice);
    void setQsl(QChar key);
    void showCount();
    void moveToPicked();

    TKisadata* data_;
    QsoSelection* selection_ = nullptr;  // while the list is open
    QsoSelection::Choice choice_;
};

// The instance, set by start-up as it creates it.
extern Tkusolista* kusolista;
