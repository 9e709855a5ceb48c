// Names, addresses, documents and tithes are readable by this computer user alone (both engines).
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/print/rawprinter.h"
#include "support/fixture.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <sys/stat.h>

using namespace orv;
using namespace orv::test;

namespace {

// The permission bits of a file or folder, as ls shows them in octal.
QString modo(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return "ausente";
    return QString::number(st.st_mode & 0777, 8);
}

void escrever(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("dados");
}

// Every folder and file under the root, with its permission bits.
QStringList modos(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out << QDir(root).relativeFilePath(path) + " " + modo(path);
    }
    out.sort();
    return out;
}

class Privacy : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        m_umask = ::umask(022); // as a program started by the desktop has it
    }
    void TearDown() override
    {
        ::umask(m_umask);
        OrvelaTest::TearDown();
    }

private:
    mode_t m_umask = 022;
};

} // namespace

TEST_F(Privacy, AnEarlierInstallationIsTightenedAtStartAndWhatTheProgramMakesIsTheUsersAlone)
{
    // An installation made before: folders 0755, files 0644, as the program used to leave them.
    const QString raiz = dataRoot();
    db::open(DataFile::Main);
    db::closeAll();
    escrever(QDir(raiz).filePath("VERUVEDOVOZ24.LOG"));
    escrever(QDir(raiz).filePath("saida/ficha-antiga.pdf"));
    escrever(QDir(raiz).filePath("fotos/1005.jpg"));
    ASSERT_EQ(modo(QDir(raiz).filePath("saida")), "755");
    ASSERT_EQ(modo(QDir(raiz).filePath("saida/ficha-antiga.pdf")), "644");

    keepDataPrivate();
    EXPECT_EQ(modo(raiz), "700");
    for (const QString& linha : modos(raiz)) {
        const bool pasta = QFileInfo(QDir(raiz).filePath(linha.section(' ', 0, 0))).isDir();
        EXPECT_TRUE(linha.endsWith(pasta ? " 700" : " 600")) << linha.toStdString();
    }
    if (!onPostgres()) EXPECT_EQ(modo(dataFilePath(DataFile::Main)), "600");

    // From now on: the error log, a printed report's PDF, a text sent to a printer share that writes to
    // a folder, a new output folder, and a new data file.
    QFile::remove(logFilePath());
    QDir(QDir(raiz).filePath("saida")).removeRecursively();
    TrataErro(Error(3000, "Erro de teste"));
    addUser("ANA", "senha1");
    ReportRunner::install(nullptr);
    RunReport({"c:\\orvelarel\\Relusuarios.rpt", "", "", 1, ""});
    RawOutput::install(nullptr);
    Settings::instance().set("shares/default", "folder:" + QDir(raiz).filePath("cupons"));
    RawOutput::current().deliver("", "CUPOM\r\n");
    db::closeAll();
    if (!onPostgres()) QFile::remove(dataFilePath(DataFile::Dados));
    db::open(DataFile::Dados);

    const QStringList feitos = modos(raiz);
    EXPECT_TRUE(feitos.contains("VERUVEDOVOZ24.LOG 600")) << feitos.join(", ").toStdString();
    EXPECT_TRUE(feitos.contains("saida 700")) << feitos.join(", ").toStdString();
    EXPECT_TRUE(feitos.contains("cupons 700")) << feitos.join(", ").toStdString();
    EXPECT_EQ(QDir(outputDir()).entryList({"*.pdf"}).size(), 1);
    EXPECT_EQ(QDir(QDir(raiz).filePath("cupons")).entryList(QDir::Files).size(), 1);
    for (const QString& linha : feitos) {
        const bool pasta = QFileInfo(QDir(raiz).filePath(linha.section(' ', 0, 0))).isDir();
        EXPECT_TRUE(linha.endsWith(pasta ? " 700" : " 600")) << linha.toStdString();
    }
    if (!onPostgres()) EXPECT_EQ(modo(dataFilePath(DataFile::Dados)), "600");
}
