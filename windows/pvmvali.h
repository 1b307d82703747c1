#pragma once

#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

// The date range dialog "Valitse aikaväli" of the statistics: a start and an end date, each
// with a drop-down calendar. A QSO counts when it is dated after the start date and not after
// the end date. "OK" takes the range, "Peruuta" ends the command that asked.
class Tpvmvali : public QDialog {
  public:
    Tpvmvali();
    Tpvmvali(const Tpvmvali&) = delete;
    Tpvmvali& operator=(const Tpvmvali&) = delete;

    // Asks for the range, starting from 1 January and 31 December of `year`; true on "OK".
    bool askYear(int year);

    void Button2Click();  // "Peruuta"

    QLabel *Label1, *Label2;
    QDateEdit *alkudate, *loppudate;
    QPushButton *Button1, *Button2;
};

// The instance, set by start-up as it creates it.
extern Tpvmvali* pvmvali;
