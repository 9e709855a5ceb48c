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
UpgradeLog& upgradeLog()
{
    static auto* l = new UpgradeLog;
    return *l;
}
} // namespace

void setUpgradeLog(UpgradeLog l) { upgradeLog() = std::move(l); }

void logUpgradeNotes(DataFile f, const QString& file, const QStringList& notes)
{
    for (const QString& n : notes) {
        // What the log does with it is no part of the data: a failure to write it stops nothing.
        try {
            if (upgradeLog()) upgradeLog()(f, file + ": " + n);
        } catch (...) {
        }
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
