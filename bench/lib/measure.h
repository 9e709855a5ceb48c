#pragma once
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

// Timing of repeated steps: median, 95th percentile and worst, in milliseconds.
namespace orv::bench {

struct Timing {
    double median = 0, p95 = 0, worst = 0;
};

inline Timing measure(int runs, const std::function<void()>& step, const std::function<void()>& between = {})
{
    std::vector<double> ms;
    ms.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        if (between) between();
        QElapsedTimer t;
        t.start();
        step();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back()};
}

inline void printRow(const QString& what, const Timing& t)
{
    std::printf("%-58s %9.3f %9.3f %9.3f\n", qPrintable(what), t.median, t.p95, t.worst);
}

inline void printHeader(const QString& title)
{
    std::printf("\n%s\n%-58s %9s %9s %9s\n", qPrintable(title), "step", "median", "p95", "worst");
}

} // namespace orv::bench
