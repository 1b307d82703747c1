/*
 * Subtracts in milliseconds and wraps into one day: 01:30 minus 3:00 is negative and becomes
 * 22:30.
 */
#include "db/utc.h"

QTime utcTimeOfDay(const QDateTime& local, const QTime& difference) {
    const int dayMs = 24 * 60 * 60 * 1000;
    const int offset = difference.isValid() ? difference.msecsSinceStartOfDay() : 0;
    const int ms = ((local.time().msecsSinceStartOfDay() - offset) % dayMs + dayMs) % dayMs;
    return QTime::fromMSecsSinceStartOfDay(ms);
}
