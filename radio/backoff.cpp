#include "radio/backoff.h"

#include <algorithm>

namespace radio {

std::chrono::milliseconds Backoff::next() {
    // 2^5 seconds is past the longest wait already; counting further would only overflow.
    const int doublings = std::min(failures_, 5);
    if (failures_ < 5) ++failures_;
    return std::min(kFirst * (1 << doublings), kLongest);
}

}  // namespace radio
