#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include <QDir>
#include <QFile>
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
    return {};
}

QString dataFilePath(DataFile f) { return QDir(Settings::instance().dataRoot()).filePath(dataFileName(f)); }

QString outputDir()
{
    QString dir = Settings::instance().value("output_dir");
    if (dir.isEmpty()) dir = QDir(Settings::instance().dataRoot()).filePath("saida");
    QDir().mkpath(dir);
    return dir;
}

namespace {
// Takes group and world access away; symbolic links and what they point at are left alone.
void makePrivate(const QString& path)
{
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) != 0 || S_ISLNK(st.st_mode)) return;
    if ((st.st_mode & 077) != 0) ::chmod(name.constData(), st.st_mode & 0700);
    if (!S_ISDIR(st.st_mode)) return;
    for (const QString& entry :
         QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        makePrivate(QDir(path).filePath(entry));
}
} // namespace

void keepDataPrivate()
{
    ::umask(077);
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
            QString rest = p.mid(prefix.size());
            rest.replace('\\', '/');
            return QDir::cleanPath(root.filePath(QLatin1String(f.local) + rest));
        }
    }
    // Any other drive path: the drive letter becomes a folder of the data root.
    QString rest = p;
    if (rest.size() >= 2 && rest[1] == ':') rest = rest.left(1).toLower() + "/" + rest.mid(2);
    rest.replace('\\', '/');
    while (rest.startsWith('/')) rest.remove(0, 1);
    // A legacy path never climbs out of the data root.
    QStringList parts;
    for (const QString& part : rest.split('/', Qt::SkipEmptyParts))
        if (part != ".." && part != ".") parts << part;
    return QDir::cleanPath(root.filePath(parts.join('/')));
}

} // namespace orv
