#pragma once

#include <QString>
#include <functional>

namespace keyer {

// A media player that plays one sound file at a time. Opening is asynchronous: after open()
// comes either `opened` or `failed`, possibly before open() returns. Every playback that play()
// started ends with one `ended`, whether it finished, was stopped or was interrupted by the next
// open().
class Player {
  public:
    struct Events {
        std::function<void()> opened;
        std::function<void(const QString& message)> failed;  // the player's error, whole
        std::function<void()> ended;
    };

    virtual ~Player() = default;
    virtual void setEvents(Events events) = 0;
    // An empty name fails as well.
    virtual void open(const QString& file) = 0;
    virtual void play() = 0;
    // Stops a playback; nothing when none plays.
    virtual void stop() = 0;
};

}  // namespace keyer
