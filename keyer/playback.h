#pragma once

#include <QString>
#include <functional>

#include "keyer/player.h"
#include "keyer/ptt.h"

namespace keyer {

// The voice keyer's playbacks: each file is played with the transmitter keyed for as long as it
// plays. A file that cannot be opened keys nothing. A playback interrupted by the next one
// keeps PTT on for the next one: only the end of the last one releases it.
class Playback {
  public:
    Playback(Player& player, Ptt& ptt);

    // Opens the file and, once it is open, keys PTT and plays it; a playback in progress is
    // interrupted.
    void start(const QString& file);
    void stop() { player_.stop(); }
    bool playing() const { return state_ == State::Playing; }

    // The playback that start() began has ended and PTT is off (not told for an interrupted
    // one, which the next takes over).
    std::function<void()> ended;
    // The file could not be opened: the player's error.
    std::function<void(const QString& message)> failed;

  private:
    enum class State { Idle, Opening, Playing };
    void opened();
    void openFailed(const QString& message);
    void playerEnded();

    Player& player_;
    Ptt& ptt_;
    State state_ = State::Idle;
    // PTT was keyed by a playback that the opening file interrupted.
    bool keyedByInterrupted_ = false;
};

}  // namespace keyer
