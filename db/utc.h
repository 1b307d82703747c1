#pragma once

#include <QDateTime>
#include <QTime>

// UTC now: the local time of day minus the difference to UTC, wrapped into one day; the date is
// not changed. An empty difference counts as 0:00:00.
QTime utcTimeOfDay(const QDateTime& local, const QTime& difference);
