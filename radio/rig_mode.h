#pragma once

#include <QString>
#include <cstdint>

namespace radio {

// The log's mode of a Hamlib mode (rmode_t): USB and LSB are "SSB", CW and CWR "CW", FM and PKTFM
// "FM"; any other mode (AM, RTTY, the data modes) is none of the log's and gives an empty text.
QString modeEcho(std::uint64_t hamlibMode);

}  // namespace radio
