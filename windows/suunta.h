#pragma once

#include <QLabel>
#include <QWidget>

#include "platform/table/subscription.h"

class TKisadata;

// The bearing display "Suunta": the bearing of the last distance calculation in large type,
// for example "237 ast". Every calculation writes it through the data module's hook, which the
// window fills when it is created, whether the window is shown or not; shown, it displays the
// last bearing written.
class TSuunta : public QWidget {
  public:
    TSuunta();
    TSuunta(const TSuunta&) = delete;
    TSuunta& operator=(const TSuunta&) = delete;

    // Shown, the window also comes to the front and becomes active.
    void setVisible(bool visible) override;

    // The rotator's heading under the bearing ("Antenni 123 ast"); hidden while no rotator
    // answers (empty text).
    void showHeading(const QString& heading);

    QLabel* qtf;      // empty until the first bearing
    QLabel* antenni;  // the rotator's heading

  private:
    TKisadata* data_;
    tbl::Subscription bearingHook_;
};

// The instance, set by start-up as it creates it.
extern TSuunta* Suunta;
