#pragma once
#include "measure.h"
#include "platform/report/preview.h"
#include "platform/report/source.h"
#include <vector>

namespace orv::bench {

// A report's preview as its user meets it: the window made with its first page, the next page,
// the last page; each `runs` times on a fresh preview.
struct PageTimes {
    Timing first, next, last;
    int pages = 0;
};

inline PageTimes pageTimes(const report::Prepared& report, int runs = 3)
{
    std::vector<double> first, next, last;
    PageTimes out;
    for (int i = 0; i < runs; ++i) {
        report::Preview* preview = nullptr;
        first.push_back(timeOnce([&] { preview = new report::Preview(report, {}); }));
        next.push_back(timeOnce([&] { preview->nextPage(); }));
        last.push_back(timeOnce([&] { preview->lastPage(); }));
        out.pages = preview->pageCount();
        delete preview;
    }
    out.first = timingOf(first), out.next = timingOf(next), out.last = timingOf(last);
    return out;
}

} // namespace orv::bench
