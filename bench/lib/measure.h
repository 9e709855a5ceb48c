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

inline Timing timingOf(std::vector<double> ms)
{
    if (ms.empty()) return {};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back()};
}

inline double timeOnce(const std::function<void()>& step)
{
    QElapsedTimer t;
    t.start();
    step();
    return t.nsecsElapsed() / 1e6;
}

inline Timing measure(int runs, const std::function<void()>& step, const std::function<void()>& between = {})
{
    std::vector<double> ms;
    ms.reserve(runs);
    for (int i = 0; i < runs; ++i) {
        if (between) between();
        ms.push_back(timeOnce(step));
    }
    return timingOf(std::move(ms));
}

// A step on the screen and its baseline timed in pairs, the order alternating (A B, B A, ...), so
// that neither always meets the warmer cache or the quieter moment of a shared machine. `before`
// and `beforeBare` run untimed before each.
inline std::pair<Timing, Timing> measurePaired(int runs, const std::function<void()>& step,
                                               const std::function<void()>& bareStep,
                                               const std::function<void()>& before = {},
                                               const std::function<void()>& beforeBare = {})
{
    std::vector<double> a, b;
    auto one = [](const std::function<void()>& prepare, const std::function<void()>& f, std::vector<double>& out) {
        if (prepare) prepare();
        out.push_back(timeOnce(f));
    };
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            one(before, step, a);
            one(beforeBare, bareStep, b);
        } else {
            one(beforeBare, bareStep, b);
            one(before, step, a);
        }
    }
    return {timingOf(std::move(a)), timingOf(std::move(b))};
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

namespace orv::bench {

// The answer of a bench: each figure beside its baseline, their ratio, the aim and whether it is met.
class Table {
public:
    void add(const QString& step, double figure, double baseline, const QString& aim, bool met)
    {
        m_rows.push_back({step, figure, baseline, aim, met ? "yes" : "NO"});
    }
    // A figure given for reference, with no aim to meet.
    void addWithoutAim(const QString& step, double figure, double baseline, const QString& note)
    {
        m_rows.push_back({step, figure, baseline, note, "-"});
    }
    // Aim "figure <= limit x baseline".
    void addRatio(const QString& step, double figure, double baseline, double limit)
    {
        add(step, figure, baseline, QString::asprintf("ratio <= %.1f", limit), figure <= limit * baseline);
    }
    void print(const QString& title, const char* baselineIs) const
    {
        std::printf("\n%s\n%-62s %10s %10s %7s  %-22s %s\n", qPrintable(title), "step (ms, medians)", "figure",
                    "baseline", "ratio", "aim", "met");
        for (const auto& r : m_rows)
            std::printf("%-62s %10.3f %10.3f %7.2f  %-22s %s\n", qPrintable(r.step), r.figure, r.baseline,
                        r.baseline > 0 ? r.figure / r.baseline : 0.0, qPrintable(r.aim), r.met);
        std::printf("baseline: %s\n", baselineIs);
        std::fflush(stdout);
    }

private:
    struct Row {
        QString step;
        double figure, baseline;
        QString aim;
        const char* met;
    };
    std::vector<Row> m_rows;
};

} // namespace orv::bench
