/*
 * Reduces a rig's mode to the log's by one stateless switch, which RigWorker::readDevice() applies
 * to each mode before signalling it.
 */
#include "radio/rig_mode.h"

#include <hamlib/rig.h>

namespace radio {

QString modeEcho(std::uint64_t hamlibMode) {
    switch (rmode_t(hamlibMode)) {
        case RIG_MODE_USB:
        case RIG_MODE_LSB:
            return QStringLiteral("SSB");
        case RIG_MODE_CW:
        case RIG_MODE_CWR:
            return QStringLiteral("CW");
        case RIG_MODE_FM:
        case RIG_MODE_PKTFM:
            return QStringLiteral("FM");
        default:
            return {};
    }
}

}  // namespace radio
