#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <vector>

#include "platform/table/subscription.h"

class TKisadata;

// The distance window "Välimatkan laskeminen": two locators typed into six-place edits, the
// coordinates of their subsquare centres, and the distance and bearing between them. The
// arithmetic is the data module's `lokaattorinselvitys`; this window gives it its edits' texts
// and shows what it writes back, through the data module's hooks, which it fills when it is
// created. Its own-locator edit is kept equal to the current contest's own locator by the
// main window and the contest rules, through the same hooks.
class Tvali : public QWidget {
  public:
    Tvali();
    Tvali(const Tvali&) = delete;
    Tvali& operator=(const Tvali&) = delete;

    // Events.
    void Edit9Change();
    void Edit10Change();
    void FormActivate();

    // Shown, the window also comes to the front and becomes active.
    void setVisible(bool visible) override;

    // Own station: locator and coordinates.
    QLineEdit* Edit9;
    QLineEdit *olat, *olong;
    // Other station.
    QLineEdit* Edit10;
    QLineEdit *vaalat, *vaalong;
    // Results: distance "97 km" and bearing "89".
    QLabel* Label7;
    QLabel* Label14;

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void createLayout();
    void fillHooks();

    TKisadata* data_;
    std::vector<tbl::Subscription> hooks_;  // the data module's hooks that this window fills
};

// The instance, set by start-up as it creates it.
extern Tvali* vali;
