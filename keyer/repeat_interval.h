#pragma once

#include <QVariant>
#include <optional>

namespace keyer {

// The shortest pause of the contest call, in milliseconds: the message speaks of one second.
inline constexpr int kShortestRepeat = 1000;

// The pause between the contest call's playbacks that the setting `Valiaika` (milliseconds,
// empty counting as 0) gives, rounded to whole milliseconds; none when it is below the shortest.
std::optional<int> repeatInterval(const QVariant& valiaika);

}  // namespace keyer
