#pragma once

#include <chrono>

namespace radio {

// How long a device that does not answer is left alone before the next try: one second after the
// first failure, doubling after each further one up to half a minute, so that a rig switched off
// for the night costs nothing and one switched on again is found within half a minute.
class Backoff {
  public:
    // The wait before the next try, and the failure counted.
    std::chrono::milliseconds next();
    // The device answered: the next failure waits a second again.
    void reset() { failures_ = 0; }

    static constexpr std::chrono::milliseconds kFirst{1000};
    static constexpr std::chrono::milliseconds kLongest{30000};

  private:
    int failures_ = 0;
};

}  // namespace radio
