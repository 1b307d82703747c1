#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/table/subscription.h"

class TKisadata;
class QChartView;

// The charts of the current contest "Kaaviot": QSOs per hour, the running total score, the
// distances in classes of 50 km and the bearings of the worked stations on a polar chart, one
// chart on each tab. While shown it follows the current contest and draws again after the QSO
// rows have changed; the chart on view can be saved as a PNG picture.
class TKaaviot : public QWidget {
  public:
    TKaaviot();
    TKaaviot(const TKaaviot&) = delete;
    TKaaviot& operator=(const TKaaviot&) = delete;

    // Draws the charts of the current contest from its stored rows.
    void piirra();
    // "Tallenna kuvana...": asks for the file and saves the chart on view.
    void TallennaClick();
    // Saves the chart on view as a PNG picture; an error is shown naming the file.
    bool saveChart(const QString& file);

    // Asks for the file to save into (the standard save dialog); empty when cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> chooseFile;

    QLabel* Otsikko;  // the contest, its date and its number of QSOs
    QTabWidget* Valilehdet;
    QChartView *Tuntikaavio, *Pistekaavio, *Matkakaavio, *Suuntakaavio;
    QPushButton *Tallenna, *Sulje;
    QTimer* Piirto;  // draws once after the changes of one command

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void follow();
    QChartView* addChart(const char* name, const QString& tab);

    TKisadata* data_;
    std::vector<tbl::Subscription> listeners_;  // the contest and QSO tables, while shown
    double drawnContest_ = -1;
};

// The instance, set by start-up as it creates it.
extern TKaaviot* Kaaviot;
