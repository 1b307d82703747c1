#include "keyer/repeat_interval.h"

#include <cmath>
#include <limits>

namespace keyer {

std::optional<int> repeatInterval(const QVariant& valiaika) {
    const double milliseconds = valiaika.isNull() ? 0.0 : valiaika.toDouble();
    if (!(milliseconds >= kShortestRepeat)) return std::nullopt;
    // A timer counts in int milliseconds: a longer pause waits as long as a timer can.
    return int(std::min(std::round(milliseconds), double(std::numeric_limits<int>::max())));
}

}  // namespace keyer
