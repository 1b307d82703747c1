#pragma once

#include <QLabel>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "radio/rig.h"
#include "radio/rotator.h"

class TKisadata;

// The main window's rig and rotator, as the working directory's tuiskuri.ini names them: the
// rig's frequency in the status label `radiotila` ("144.300,0" or "Ei yhteyttä radioon"), its band
// for the next QSO where the contest type gives none, a warning in `bandivaroitus` where the
// type's band is another, its mode for the mode echo; the rotator turned on request, its heading
// for the bearing window, and a rotator that stops answering said once in `roottoritila`.
class RadioPanel : public QObject {
  public:
    RadioPanel(TKisadata& data, QLabel* radiotila, QLabel* bandivaroitus, QLabel* roottoritila);
    ~RadioPanel() override;

    // Reads the settings and starts the devices they name; devices whose settings have not
    // changed since the last call go on as they are (after the settings window).
    void connectDevices();

    // The rig's band for the next QSO: none while the rig is not heard, on a frequency of no
    // band of the log, or in a contest type of one band.
    std::optional<double> band() const;
    // The log's mode of the rig's mode; empty without one.
    const QString& mode() const { return mode_; }
    void turnAntenna(int bearing);
    // Shows the warning again for the current contest's type.
    void showBandWarning();

    // The rig's mode changed (also to none).
    std::function<void(const QString& mode)> modeChanged;
    // The rotator's heading as the bearing window shows it ("123 ast"), empty when not heard.
    std::function<void(const QString& text)> headingChanged;

    // The devices, for a read at once; null when the settings name none.
    radio::Rig* rig() const { return rig_.get(); }
    radio::Rotator* rotator() const { return rotator_.get(); }

  private:
    void rigRead(double hz, const QString& mode);
    void rigAnswering(bool yes);
    void rotatorAnswering(bool yes);
    void startRig(const radio::DeviceSettings& settings);
    void startRotator(const radio::DeviceSettings& settings);
    void setMode(const QString& mode);
    static void setText(QLabel* label, const QString& text);

    TKisadata& data_;
    QLabel *radiotila_, *bandivaroitus_, *roottoritila_;
    std::unique_ptr<radio::Rig> rig_;
    std::unique_ptr<radio::Rotator> rotator_;
    std::optional<radio::DeviceSettings> rigSettings_, rotatorSettings_;  // of the devices now
    std::optional<double> mhz_;  // the rig's frequency while it answers
    QString mode_;
};
