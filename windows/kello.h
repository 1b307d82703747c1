#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>

class TKisadata;

// The UTC clock "UTC-aika": a small tool window beside the main window that shows the UTC time
// of day in large type, from the computer's local clock and the station's difference to UTC
// (the station record's Gmt). It ticks once a second while it is shown.
class TKello : public QWidget {
  public:
    TKello();
    TKello(const TKello&) = delete;
    TKello& operator=(const TKello&) = delete;

    // Events.
    void FormShow();
    void FormClose();
    void Timer1Timer();

    // Shown, the window also comes to the front and becomes active.
    void setVisible(bool visible) override;

    QLabel* Label1;  // the time, empty until the first tick
    QTimer* Timer1;

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    TKisadata* data_;
};

// The instance, set by start-up as it creates it.
extern TKello* Kello;
