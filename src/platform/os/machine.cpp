#include "platform/os/machine.h"
#include <pwd.h>
#include <unistd.h>

namespace orv {
QString machineUserName()
{
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}
} // namespace orv
