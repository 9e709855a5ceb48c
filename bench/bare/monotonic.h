#pragma once
#include <QtGlobal>
#include <ctime>

// The monotonic clock in nanoseconds, the same in every process: a start-up is timed from a time
// one process takes and another reads.
inline qint64 monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}
