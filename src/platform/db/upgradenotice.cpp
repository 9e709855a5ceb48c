#include "platform/db/database.h"
#include "platform/db/dbinternal.h"

// The notice that a data file is being brought up to date, given by the program around the long steps.

namespace orv::db {

namespace {
UpgradeNotice& notice()
{
    static auto* n = new UpgradeNotice;
    return *n;
}
// The opening under way (the innermost, when opening one file opens another).
UpgradeWatch* g_opening = nullptr;

void tell(DataFile f, bool underway)
{
    // What the program shows is no part of the data: a failure to show it stops nothing.
    try {
        if (notice()) notice()(f, underway);
    } catch (...) {
    }
}
} // namespace

void setUpgradeNotice(UpgradeNotice n) { notice() = std::move(n); }

namespace {
UpgradeProgress& progress()
{
    static auto* p = new UpgradeProgress;
    return *p;
}
UpgradeLog& upgradeLog()
{
    static auto* l = new UpgradeLog;
    return *l;
}
} // namespace

void setUpgradeProgress(UpgradeProgress p) { progress() = std::move(p); }

void setUpgradeLog(UpgradeLog l) { upgradeLog() = std::move(l); }

void upgradeProgress(DataFile f, int done, int total)
{
    // As the notice: a failure to show it stops nothing.
    try {
        if (progress()) progress()(f, done, total);
    } catch (...) {
    }
}

void logUpgradeNotes(DataFile f, const QString& file, const QStringList& notes)
{
    if (notes.isEmpty()) return;
    // What the log does with them is no part of the data: a failure to write them stops nothing.
    try {
        if (upgradeLog()) upgradeLog()(f, file, notes);
    } catch (...) {
    }
}

UpgradeWatch::UpgradeWatch(DataFile f) : m_file(f), m_outer(g_opening) { g_opening = this; }

UpgradeWatch::~UpgradeWatch()
{
    g_opening = m_outer;
    if (m_shown) tell(m_file, false);
}

void UpgradeWatch::underway()
{
    if (!g_opening || g_opening->m_shown) return;
    g_opening->m_shown = true;
    tell(g_opening->m_file, true);
}

} // namespace orv::db
