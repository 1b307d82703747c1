#include "keyer/playback.h"

#include <utility>

namespace keyer {

Playback::Playback(Player& player, Ptt& ptt) : player_(player), ptt_(ptt) {
    player_.setEvents({.opened = [this] { opened(); },
                       .failed = [this](const QString& message) { openFailed(message); },
                       .ended = [this] { playerEnded(); }});
}

void Playback::start(const QString& file) {
    keyedByInterrupted_ = keyedByInterrupted_ || state_ == State::Playing;
    state_ = State::Opening;
    player_.open(file);
}

void Playback::opened() {
    if (state_ != State::Opening) return;
    const bool interrupted = std::exchange(keyedByInterrupted_, false);
    // A port that failed has shown its error; nothing is sent out without the transmitter.
    if (!ptt_.on()) {
        state_ = State::Idle;
        if (interrupted) ptt_.off();
        return;
    }
    state_ = State::Playing;
    player_.play();
}

void Playback::openFailed(const QString& message) {
    if (state_ != State::Opening) return;
    state_ = State::Idle;
    // The interrupted playback's end comes now: nothing plays any more.
    if (std::exchange(keyedByInterrupted_, false)) ptt_.off();
    if (failed) failed(message);
}

void Playback::playerEnded() {
    // The end of an interrupted playback: the file being opened takes PTT over.
    if (state_ != State::Playing) return;
    state_ = State::Idle;
    ptt_.off();
    if (ended) ended();
}

}  // namespace keyer
