/*
 * Turns the readings of a rig and a rotator into label texts and callbacks for the main window.
 * connectDevices starts the devices, whose signals then drive the rest: the rig's readings set
 * mhz_ and mode_, and losing the rig clears both. The band and the band warning are worked out
 * from mhz_ and the contest type at each call, so a change of type needs showBandWarning called
 * again.
 */
#include "app/radio_panel.h"

#include "db/contest_type.h"
#include "db/kisadata.h"
#include "io/band_forms.h"
#include "radio/device_settings.h"
#include "radio/frequency_text.h"

namespace {

QString bandText(double band) {
    return QString::number(band, 'f', 0) + QStringLiteral(" MHz");
}

}  // namespace

RadioPanel::RadioPanel(TKisadata& data, QLabel* radiotila, QLabel* bandivaroitus,
                       QLabel* roottoritila)
    : data_(data),
      radiotila_(radiotila),
      bandivaroitus_(bandivaroitus),
      roottoritila_(roottoritila) {
    // Hidden here because setText returns early when the text is unchanged, so an empty text would
    // never hide a label that is still empty.
    for (QLabel* label : {radiotila_, bandivaroitus_, roottoritila_}) label->hide();
}

RadioPanel::~RadioPanel() = default;

void RadioPanel::connectDevices() {
    using radio::Device;
    const radio::DeviceSettings rig = radio::readSettings(data_.directory(), Device::Rig);
    // The stored settings start out as an empty optional, which differs from any settings, so the
    // first call starts both devices.
    if (rig != rigSettings_) startRig(rig);
    const radio::DeviceSettings rotator = radio::readSettings(data_.directory(), Device::Rotator);
    if (rotator != rotatorSettings_) startRotator(rotator);
}

void RadioPanel::startRig(const radio::DeviceSettings& settings) {
    rig_.reset();
    rigSettings_ = settings;
    // With rig_ already null this clears the frequency, warning and mode of the old rig without
    // showing the lost connection text; the label is emptied on the next line.
    rigAnswering(false);
    setText(radiotila_, {});
    // Polling off, the rig is not asked at all.
    if (!settings.configured() || !settings.polling) return;
    rig_ = std::make_unique<radio::Rig>(settings);
    connect(rig_.get(), &radio::Rig::read, this, &RadioPanel::rigRead);
    connect(rig_.get(), &radio::Rig::answering, this, &RadioPanel::rigAnswering);
    connect(rig_.get(), &radio::Rig::unusable, this,
            [this](const QString& why) { setText(radiotila_, why); });
}

void RadioPanel::startRotator(const radio::DeviceSettings& settings) {
    rotator_.reset();
    // Kept even when no rotator is configured, so that the next connectDevices sees no change;
    // rotatorAnswering also reads the device name from here.
    rotatorSettings_ = settings;
    setText(roottoritila_, {});
    if (headingChanged) headingChanged({});
    if (!settings.configured()) return;
    rotator_ = std::make_unique<radio::Rotator>(settings);
    connect(rotator_.get(), &radio::Rotator::answering, this, &RadioPanel::rotatorAnswering);
    connect(rotator_.get(), &radio::Rotator::unusable, this,
            [this](const QString& why) { setText(roottoritila_, why); });
    connect(rotator_.get(), &radio::Rotator::heading, this, [this](double azimuth) {
        if (headingChanged) {
            // Rounded to whole degrees: 122.6 gives "123 ast".
            headingChanged(QString::number(qRound(azimuth)) + QStringLiteral(" ast"));
        }
    });
}

std::optional<double> RadioPanel::band() const {
    // A contest type with a band of its own decides the band, so the rig's is not offered.
    if (!mhz_ || contestTypeOf(data_.contestType()).newQsoBand) return std::nullopt;
    return io::bandOfFrequency(*mhz_);
}

void RadioPanel::turnAntenna(int bearing) {
    if (rotator_) rotator_->turnTo(bearing);
}

void RadioPanel::rigRead(double hz, const QString& mode) {
    // Set before showBandWarning, which reads it; 144300000 Hz becomes 144.3.
    mhz_ = hz / 1e6;
    setText(radiotila_, radio::frequencyText(hz));
    showBandWarning();
    setMode(mode);
}

void RadioPanel::rigAnswering(bool yes) {
    if (yes) return;  // the first reading shows the frequency
    mhz_.reset();
    if (rig_) setText(radiotila_, QStringLiteral("Ei yhteyttä radioon"));
    showBandWarning();
    setMode({});
}

// An unheard rig gives an empty warning, which hides the label. A frequency outside the log's
// bands warns in any contest type, while a differing band warns just where the type sets one: rig
// band 432 against contest band 144 names both.
void RadioPanel::showBandWarning() {
    QString warning;
    if (mhz_) {
        const std::optional<double> rigBand = io::bandOfFrequency(*mhz_);
        const std::optional<double> contestBand = contestTypeOf(data_.contestType()).newQsoBand;
        if (!rigBand) {
            warning = QStringLiteral("Radion taajuus ei ole lokin bandilla");
        } else if (contestBand && *contestBand != *rigBand) {
            warning = QStringLiteral("Radio on bandilla %1, kilpailun bandi on %2")
                          .arg(bandText(*rigBand), bandText(*contestBand));
        }
    }
    setText(bandivaroitus_, warning);
}

void RadioPanel::rotatorAnswering(bool yes) {
    setText(
        roottoritila_,
        yes ? QString() : QStringLiteral("Roottori ei vastaa (%1)").arg(rotatorSettings_->device));
    if (!yes && headingChanged) headingChanged({});
}

void RadioPanel::setMode(const QString& mode) {
    // Repeated readings of the same mode stop here, so modeChanged runs on real changes alone.
    if (mode == mode_) return;
    mode_ = mode;
    if (modeChanged) modeChanged(mode_);
}

void RadioPanel::setText(QLabel* label, const QString& text) {
    if (label->text() == text) return;
    label->setText(text);
    label->setVisible(!text.isEmpty());
}
