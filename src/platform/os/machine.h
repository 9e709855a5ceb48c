#pragma once
#include <QString>

namespace orv {
// The operating system's name for the person at the keyboard.
QString machineUserName();
} // namespace orv
