#pragma once

#include <QString>

namespace radio {

// A rig's frequency as the status line shows it: kHz with a point between the thousands and a
// decimal comma before the tenths, 144300000 Hz as "144.300,0", 10368100000 Hz as "10.368.100,0".
QString frequencyText(double hz);

}  // namespace radio
