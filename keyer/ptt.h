#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "keyer/ptt_line.h"
#include "platform/table/subscription.h"

namespace keyer {

// The two settings that steer PTT, as the station record holds them now.
struct PttSettings {
    bool tangentti = false;  // PTT control on
    QString portti;          // "Com1", "Lpt1", ...
};

// PTT on and PTT off, shared by the main window's F12, the voice keyer's F12 and its
// playbacks: the one state of the transmitter's keying line and of the two TX indicators.
//
// The settings are read afresh by every call. The serial port is opened by PTT on and held open,
// with RTS raised, until PTT off: `pttPaalla`. The parallel port is claimed by the first PTT on
// and each call writes its byte again from then on. A port's failure is shown with `showError` and
// ends the call where it happened; the indicators then keep the state they had.
class Ptt {
  public:
    using Settings = std::function<PttSettings()>;
    using ShowError = std::function<void(const QString& message)>;
    Ptt(Settings settings, LineOpener open, ShowError showError);
    // Releases what is still keyed, before the ports close: a transmitter is never left keyed.
    ~Ptt();
    Ptt(const Ptt&) = delete;
    Ptt& operator=(const Ptt&) = delete;

    // False when a port failed (its error has been shown); true also when PTT control is off.
    bool on();
    void off();

    // The serial port is open with RTS raised.
    bool pttPaalla() const { return serial_ != nullptr; }
    // What the indicators show.
    bool indicatorsOn() const { return indicatorsOn_; }
    // The indicator is told every change of the indicators' state while the subscription lives.
    [[nodiscard]] tbl::Subscription addIndicator(std::function<void(bool on)> indicator);

  private:
    void keySerial(const QString& portti);
    void releaseSerial();
    // The parallel port, claimed at its first use under the name `portti`.
    void writeParallel(const QString& portti, bool keyed);
    bool anythingKeyed() const { return serial_ || parallelKeyed_; }
    void setIndicators(bool on);

    Settings settings_;
    LineOpener open_;
    ShowError showError_;
    std::unique_ptr<PttLine> serial_;
    std::unique_ptr<PttLine> parallel_;
    bool parallelKeyed_ = false;
    bool indicatorsOn_ = false;
    // Shared with the subscriptions, which may outlive this object.
    struct Indicators {
        int nextId = 0;
        std::vector<std::pair<int, std::function<void(bool)>>> list;
    };
    std::shared_ptr<Indicators> indicators_ = std::make_shared<Indicators>();
};

}  // namespace keyer
