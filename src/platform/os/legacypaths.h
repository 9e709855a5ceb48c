#pragma once
#include <QString>

namespace orv {

// The legacy program named fixed Windows paths; each one lives under the data root.
enum class DataFile { Main, Users, School, Altera, Dados };

QString dataFileName(DataFile f); // "orvela.db", ...
QString dataFilePath(DataFile f); // under the data root
QString mapLegacyPath(const QString& legacyPath);
QString outputDir(); // where PDFs and exports go; created on demand

} // namespace orv
