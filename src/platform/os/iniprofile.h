#pragma once
#include <QString>

namespace orv {

// A Windows-style profile file ([section] and key=value lines). Not QSettings:
// its keys cannot hold "/", and the log's keys are dates.
bool iniWrite(const QString& path, const QString& section, const QString& key, const QString& value);
QString iniRead(const QString& path, const QString& section, const QString& key);
bool iniHasKey(const QString& path, const QString& section, const QString& key);

} // namespace orv
