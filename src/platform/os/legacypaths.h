#pragma once
#include <QString>

namespace orv {

// The legacy program named fixed Windows paths; each one lives under the data root.
enum class DataFile { Main, Users, School, Altera, Dados };

QString dataFileName(DataFile f); // "orvela.db", ...
QString dataFilePath(DataFile f); // under the data root
QString mapLegacyPath(const QString& legacyPath);
QString outputDir(); // where PDFs and exports go; created on demand

// Where a file dialog for pictures starts: the user's Pictures folder, else the home folder.
QString picturesDir();
// True for a data file under the data root and for SQLite's files beside it (-wal, -shm, -journal),
// whatever name leads there (a link, "..", another spelling). The data layer holds them open and
// locked; any other descriptor on them, once closed, drops the process's locks.
bool isDataFile(const QString& path);
// What the user is told when a file to read or write is such a file.
QString dataFileRefused(const QString& path);
// True for the data root itself.
bool isDataRoot(const QString& folder);
// The data (names, addresses, documents, tithes) belong to this computer user alone: from here on
// every folder the program makes is 0700 and every file 0600, and the data root, with everything an
// earlier installation left in it, is brought to that. Called once at start.
void keepDataPrivate();

} // namespace orv
