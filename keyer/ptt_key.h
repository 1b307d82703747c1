#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "keyer/ptt.h"

namespace keyer {

// F12 keys the transmitter while it is held down, in each window given to it: PTT on when it
// goes down, PTT off when it comes up. The key's repeats while it is held (on X11 each repeat is
// a key-up and a key-down) change nothing. A key-up that never comes, because another program
// took the focus while F12 was held, is made up for: PTT goes off when the program loses the
// focus. An F12 that comes up in another window of the program ends the hold as well.
class PttKey : public QObject {
  public:
    explicit PttKey(Ptt& ptt, QObject* parent = nullptr);

    void addWindow(QWidget& window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool inWindows(QObject* watched) const;
    void release();

    Ptt& ptt_;
    QList<QPointer<QWidget>> windows_;
    bool held_ = false;
};

}  // namespace keyer
