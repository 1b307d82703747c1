/*
 * Rounds a frequency to tenths of a kHz as an integer, then builds the text from its digits.
 */
#include "radio/frequency_text.h"

#include <cmath>

namespace radio {

QString frequencyText(double hz) {
    const auto tenthsOfKHz = static_cast<long long>(std::llround(hz / 100.0));
    QString whole = QString::number(tenthsOfKHz / 10);
    // Working from the right keeps the remaining positions valid: "10368100" gets points at 5,
    // then 2.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3) whole.insert(at, QLatin1Char('.'));
    return whole + QLatin1Char(',') + QString::number(tenthsOfKHz % 10);
}

}  // namespace radio
