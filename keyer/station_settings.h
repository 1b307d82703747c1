#pragma once

#include <QVariant>

#include "keyer/ptt.h"

class TKisadata;

// The voice keyer's and PTT's settings in the station record, as they stand now (also while
// the settings window edits them).
namespace keyer {

PttSettings pttSettings(const TKisadata& data);
// `Valiaika`, the contest call's pause in milliseconds; null when empty.
QVariant valiaika(const TKisadata& data);

}  // namespace keyer
