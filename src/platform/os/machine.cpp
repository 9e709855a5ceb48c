#include "platform/os/machine.h"
#include <pwd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unistd.h>

namespace orv {
QString machineUserName()
{
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

void keepFreedMemory()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB come from the heap, and up to 64 MB freed at its top stay with the program.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
} // namespace orv
