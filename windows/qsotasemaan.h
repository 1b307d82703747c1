#pragma once

#include <QString>
#include <QTimer>
#include <QWidget>

#include "platform/table/subscription.h"
#include "windows/query_grid.h"

class TKisadata;

// The station history "Qsot tämän aseman kanssa": every QSO of every contest with one call sign,
// in a read-only grid on the data module's query kusot. "QSOt asemaan" fills it for the main
// window's current QSO; while it is shown it follows the call being worked, refilled once the
// command that moved the QSO table or changed the entry line's call has returned.
//
// It is created before the data module; its grid is made when it is first filled.
class TQsotasemaan : public QWidget {
  public:
    TQsotasemaan();
    TQsotasemaan(const TQsotasemaan&) = delete;
    TQsotasemaan& operator=(const TQsotasemaan&) = delete;

    // "QSOt asemaan": the QSOs with the call of the QSO table's current row, and the window shown.
    void QSOtasemaan();
    // The query kusot for the call, the call passed as a parameter.
    void haeAsema(const QString& call);
    const QString& call() const { return call_; }

    QueryGrid* DBGrid1 = nullptr;
    QTimer* Paivitys;  // refills once after the calls of one command

  private:
    bool bindData();

    TKisadata* data_ = nullptr;
    QString call_;
    QString wanted_;
    tbl::Subscription historyHook_;
};

// The instance, set by start-up as it creates it.
extern TQsotasemaan* Qsotasemaan;
