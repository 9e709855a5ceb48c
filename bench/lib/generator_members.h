#pragma once
#include <QtGlobal>

// Member cards for a large church, written straight into the main data file of the current
// data root. Congregations are taken from the file; when it has none, a set of sectors and
// congregations is made first. The same seed always gives the same rows.
namespace orv::bench {

struct MembersStats {
    qint64 members = 0;
    qint64 congregations = 0;
    double seconds = 0;
};

MembersStats generateMembers(int count = 150000, quint32 seed = 7);

} // namespace orv::bench
