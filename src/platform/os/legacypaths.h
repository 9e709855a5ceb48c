#pragma once
#include <QString>

namespace orv {

// The legacy program named fixed Windows paths; each one lives under the data root.
enum class DataFile { Main, Users, School, Altera, Dados };

QString dataFileName(DataFile f); // "orvela.db", ...
QString dataFilePath(DataFile f); // under the data root
QString mapLegacyPath(const QString& legacyPath);
QString outputDir(); // where PDFs and exports go; created on demand

// The data (names, addresses, documents, tithes) belong to this computer user alone: from here on
// every folder the program makes is 0700 and every file 0600, and the data root, with everything an
// earlier installation left in it, is brought to that. Called once at start.
void keepDataPrivate();

} // namespace orv
