/*
 * Maps the legacy program's fixed Windows paths and data file names onto the data root from
 * Settings, and guards that root. isDataRoot and isDataFile compare paths after resolving links,
 * so any spelling of a data file is recognised. keepDataPrivate narrows the permissions on the
 * root. mapLegacyPath first tries exact data file paths, then known folder prefixes, and finally
 * turns any drive letter into a folder of the root.
 */
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sys/stat.h>

namespace orv {

QString dataFileName(DataFile f)
{
    switch (f) {
    case DataFile::Main: return "orvela.db";
    case DataFile::Users: return "vosk.db";
    case DataFile::School: return "base.db";
    case DataFile::Altera: return "altera.db";
    case DataFile::Dados: return "dados.db";
    }
    // Reached only for a value outside the enum's named members.
    return {};
}

QString dataFilePath(DataFile f) { return QDir(Settings::instance().dataRoot()).filePath(dataFileName(f)); }

QString outputDir()
{
    QString dir = Settings::instance().value("output_dir");
    // With no output_dir setting, output goes to saida under the data root.
    if (dir.isEmpty()) dir = QDir(Settings::instance().dataRoot()).filePath("saida");
    // The folder is created on every call, so callers can write into it at once.
    QDir().mkpath(dir);
    return dir;
}

QString picturesDir()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

namespace {

// The folder with links resolved, or the cleaned path when it does not exist.
QString realFolder(const QString& folder)
{
    const QString real = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so the cleaned absolute path is
    // compared instead.
    return real.isEmpty() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) : real;
}

} // namespace

bool isDataRoot(const QString& folder)
{
    return !folder.isEmpty() && realFolder(folder) == realFolder(Settings::instance().dataRoot());
}

bool isDataFile(const QString& path)
{
    if (path.isEmpty()) return false;
    const QFileInfo asked(path);
    // A link is judged by the file it leads to.
    const QString real = asked.canonicalFilePath();
    // When the file does not exist yet, its absolute path is judged, and isDataRoot still resolves
    // the folder it sits in.
    const QFileInfo file(real.isEmpty() ? asked.absoluteFilePath() : real);
    if (!isDataRoot(file.absolutePath())) return false;
    static const DataFile all[] = {DataFile::Main, DataFile::Users, DataFile::School, DataFile::Altera,
                                   DataFile::Dados};
    // Each data file counts together with its SQLite companions: orvela.db-wal matches orvela.db
    // plus "-wal".
    for (DataFile f : all)
        for (const char* companion : {"", "-wal", "-shm", "-journal"})
            if (file.fileName() == dataFileName(f) + QLatin1String(companion)) return true;
    return false;
}

QString dataFileRefused(const QString& path)
{
    return "O arquivo " + QDir::toNativeSeparators(path) +
           " é um arquivo de dados do programa, em uso, e não pode ser usado aqui.";
}

namespace {
// Takes group and world access away; symbolic links and what they point at are left alone.
void makePrivate(const QString& path)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    // lstat rather than stat, so a link is seen as a link and left alone instead of being
    // followed.
    if (::lstat(name.constData(), &st) != 0 || S_ISLNK(st.st_mode)) return;
    // Only the owner bits are kept: 0755 becomes 0700 and 0644 becomes 0600, and an entry with no
    // group or world bits is not touched.
    if ((st.st_mode & 077) != 0) ::chmod(name.constData(), st.st_mode & 0700);
    if (!S_ISDIR(st.st_mode)) return;
    // NoSymLinks keeps linked entries out of the walk, so the recursion stays within real entries
    // under the root.
    for (const QString& entry :
         QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        makePrivate(QDir(path).filePath(entry));
}
} // namespace

void keepDataPrivate()
{
    ::umask(077);
    // The umask is set before the root is made, so the root and everything created afterwards get
    // no group or world bits.
    const QString root = Settings::instance().dataRoot();
    QDir().mkpath(root);
    makePrivate(root);
    // An output folder of the user's choosing elsewhere keeps its own permissions; the files written
    // into it are the user's alone all the same.
    outputDir();
}

QString mapLegacyPath(const QString& legacyPath)
{
    QString p = legacyPath.trimmed();
    p.replace('/', '\\');
    const QString lower = p.toLower();
    static const struct {
        const char* legacy;
        DataFile file;
    } files[] = {
        {"c:\\orvela\\orvela.mdb", DataFile::Main},
        {"t:\\orvela.mdb", DataFile::Main},
        {"c:\\orvela\\vosk.mdb", DataFile::Users},
        {"t:\\base.mdb", DataFile::School},
        {"c:\\nuvra\\base\\base.mdb", DataFile::School},
        {"i:\\altera.mdb", DataFile::Altera},
        {"i:\\dados.mdb", DataFile::Dados},
    };
    // Exact matches are compared in lower case after slashes become backslashes, so
    // C:/Orvela/ORVELA.MDB maps to orvela.db.
    for (const auto& f : files)
        if (lower == QLatin1String(f.legacy)) return dataFilePath(f.file);

    const QDir root(Settings::instance().dataRoot());
    static const struct {
        const char* prefix;
        const char* local;
    } folders[] = {
        {"c:\\orvelarel\\", "relatorios/"},
        {"c:\\orvelafot\\", "fotos/"},
        {"c:\\orvela\\", ""},
        {"c:\\veruvedovoz24.log", "VERUVEDOVOZ24.LOG"},
    };
    for (const auto& f : folders) {
        const QString prefix = QLatin1String(f.prefix);
        if (lower.startsWith(prefix)) {
            // The part after the prefix keeps its own case: c:\\orvelafot\\A.jpg becomes
            // fotos/A.jpg under the root.
            QString rest = p.mid(prefix.size());
            rest.replace('\\', '/');
            return QDir::cleanPath(root.filePath(QLatin1String(f.local) + rest));
        }
    }
    // Any other drive path: the drive letter becomes a folder of the data root.
    QString rest = p;
    // A drive letter becomes a lower-case folder: T:\\docs\\x.txt becomes t/docs/x.txt.
    if (rest.size() >= 2 && rest[1] == ':') rest = rest.left(1).toLower() + "/" + rest.mid(2);
    rest.replace('\\', '/');
    while (rest.startsWith('/')) rest.remove(0, 1);
    // A legacy path never climbs out of the data root.
    QStringList parts;
    // Dropping the . and .. parts keeps the result under the root: a:\\..\\..\\etc becomes a/etc.
    for (const QString& part : rest.split('/', Qt::SkipEmptyParts))
        if (part != ".." && part != ".") parts << part;
    return QDir::cleanPath(root.filePath(parts.join('/')));
}

} // namespace orv
