#include "keyer/ptt.h"

#include "keyer/port_names.h"

namespace keyer {

QString portReport(const QString& text, int code) {
    return text + QStringLiteral(" (Error: ") + QString::number(code) + QStringLiteral(") ");
}

Ptt::Ptt(Settings settings, LineOpener open, ShowError showError)
    : settings_(std::move(settings)), open_(std::move(open)), showError_(std::move(showError)) {}

Ptt::~Ptt() {
    // A failure here has no one to be shown to; closing the device drops RTS all the same.
    try {
        if (parallelKeyed_) parallel_->setKeyed(false);
    } catch (const PortError&) {
    }
    try {
        if (serial_) serial_->setKeyed(false);
    } catch (const PortError&) {
    }
}

bool Ptt::on() {
    const PttSettings settings = settings_();
    if (!settings.tangentti) return true;
    try {
        if (isParallelPort(settings.portti)) {
            writeParallel(settings.portti, true);
        } else if (!serial_) {
            keySerial(settings.portti);
        }
    } catch (const PortError& e) {
        showError_(e.message());
        return false;
    }
    setIndicators(true);
    return true;
}

// Every line that is keyed is released, also one that the settings no longer name: a port
// changed (or PTT control switched off) while the transmitter was keyed must not leave it so.
void Ptt::off() {
    const PttSettings settings = settings_();
    if (!settings.tangentti && !anythingKeyed()) return;
    try {
        // Only a parallel port that PTT on has claimed has anything to release.
        if (parallel_ &&
            (parallelKeyed_ || (settings.tangentti && isParallelPort(settings.portti)))) {
            writeParallel(settings.portti, false);
        }
        if (serial_) releaseSerial();
    } catch (const PortError& e) {
        showError_(e.message());
        return;
    }
    setIndicators(false);
}

void Ptt::keySerial(const QString& portti) {
    std::unique_ptr<PttLine> line = open_(portti);
    // A port whose RTS cannot be raised is closed again (the line goes with the exception).
    line->setKeyed(true);
    serial_ = std::move(line);
}

void Ptt::releaseSerial() {
    // The port closes also when lowering RTS fails: closing drops the line.
    const std::unique_ptr<PttLine> line = std::move(serial_);
    line->setKeyed(false);
}

void Ptt::writeParallel(const QString& portti, bool keyed) {
    if (!parallel_) parallel_ = open_(portti);
    parallel_->setKeyed(keyed);
    parallelKeyed_ = keyed;
}

void Ptt::setIndicators(bool on) {
    indicatorsOn_ = on;
    // A copy: an indicator may end its subscription while it is told.
    const auto list = indicators_->list;
    for (const auto& [id, indicator] : list) indicator(on);
}

tbl::Subscription Ptt::addIndicator(std::function<void(bool on)> indicator) {
    const int id = indicators_->nextId++;
    indicators_->list.emplace_back(id, std::move(indicator));
    return tbl::Subscription([weak = std::weak_ptr<Indicators>(indicators_), id] {
        if (const auto indicators = weak.lock()) {
            std::erase_if(indicators->list, [id](const auto& entry) { return entry.first == id; });
        }
    });
}

}  // namespace keyer
