#pragma once
#include <QString>

namespace orv {
// The operating system's name for the person at the keyboard.
QString machineUserName();
// Memory the program frees is kept for its next use instead of being given back to the system at
// once: a report writes each page through buffers of some hundred kilobytes, and getting them from
// the system afresh for every page cost a third of the time of a PDF.
void keepFreedMemory();
} // namespace orv
