/*
 * Tests the backup screen and the copy routine behind it. CopiaTest points the screen at a folder
 * "copias" under the data root. Its helpers read a finished copy back by moving the data root to a
 * temporary folder, opening the copy there as the program would, and moving the root back. On
 * SQLite each data file is marked with a row of its own, so a copy can be traced to its source,
 * and OutraEstacaoGravando commits from a second connection on its own thread while a copy runs.
 * On PostgreSQL the copy is a pg_dump archive.
 */
#include "platform/db/backup.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/db/pgsql.h"
#include "platform/os/settings.h"
#include "shell/frmcopia.h"
#include "shell/mdiprincipal2.h"
#include "shell/operacaoarquivos.h"
#include "support/fixture.h"
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QProcess>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <sqlite3.h>
#include <thread>

using namespace orv;
using namespace orv::test;

namespace {

// Another workstation committing a statement again and again on its own connection to the file,
// a pause between commits, until it is stopped (at the latest when it goes).
class OutraEstacaoGravando {
public:
    // The thread starts in the constructor, so writing begins at once. The lambda reads the two
    // atomic members, which are declared before m_escritor and are therefore built before the
    // thread runs.
    OutraEstacaoGravando(const QString& arquivo, const char* sql, int pausaMs = 0)
        : m_escritor([this, arquivo, sql, pausaMs] {
              sqlite3* db = nullptr;
              sqlite3_open(QFile::encodeName(arquivo).constData(), &db);
              // Five seconds of busy waiting lets the writer wait for locks held by the copy or by
              // the program's own connection, instead of giving up at once.
              sqlite3_busy_timeout(db, 5000);
              while (!m_parar) {
                  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
                  // The counter rises after every run of the statement. The tests read it to know
                  // that commits happened before or during a copy.
                  ++m_gravadas;
                  if (pausaMs) std::this_thread::sleep_for(std::chrono::milliseconds(pausaMs));
              }
              sqlite3_close(db);
          })
    {
    }
    ~OutraEstacaoGravando() { parar(); }
    // Spins, yielding the processor, until at least n runs have finished.
    void esperarGravacoes(int n) const
    {
        while (m_gravadas < n) std::this_thread::yield();
    }
    int gravadas() const { return m_gravadas; }
    // The flag ends the loop after the statement in progress, and join waits until the connection
    // is closed. A second call, as the destructor makes after a test has already stopped the
    // writer, finds the thread no longer joinable.
    void parar()
    {
        m_parar = true;
        if (m_escritor.joinable()) m_escritor.join();
    }

private:
    // Set only by parar. The loop reads it between runs of the statement.
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_gravadas{0};
    std::thread m_escritor;
};

class CopiaTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        destino = QDir(dataRoot()).filePath("copias");
        firstColumn(DataFile::Main, "SELECT 1"); // the main file as the program has it open
    }
    FrmCopia* tela()
    {
        auto* t = screenAs<FrmCopia>("frmcopia");
        t->Txtdestino->setText(destino);
        return t;
    }
    // The names are sorted and hidden files are included, so a temporary or journal file left
    // beside a copy shows up in every comparison.
    QStringList arquivos() const { return QDir(destino).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // A copy opened as the program opens its main file: integrity check, and whether the
    // writer's rows came along.
    QString integridade(const QString& arquivo)
    {
        // The copy is opened under the main file's name in its own temporary folder, so the file
        // in the backup folder stays as it is.
        QTemporaryDir outra;
        EXPECT_TRUE(QFile::copy(arquivo, outra.filePath("orvela.db")));
        const QString antes = Settings::instance().value("data_root");
        // Connections are closed both before and after the data root moves. Otherwise an open
        // connection would still answer for the old file, or the tests after this call would go on
        // reading the copy.
        db::closeAll();
        Settings::instance().set("data_root", outra.path());
        QString r = db::scalar(DataFile::Main, "PRAGMA integrity_check").toString();
        if (db::isTable(DataFile::Main, "escrita"))
            r += QString("/%1").arg(db::scalar(DataFile::Main, "SELECT count(*) FROM escrita").toInt() > 0);
        db::closeAll();
        Settings::instance().set("data_root", antes);
        return r;
    }
    // A copy opened as the program opens that data file: its integrity check and its mark.
    QString conteudo(const QString& arquivo, DataFile f)
    {
        // The same swap as in integridade, but under the name of data file f, so the query opens
        // the copy as that file. The result is the check's text, a space, and the marca rows
        // joined by commas.
        QTemporaryDir outra;
        EXPECT_TRUE(QFile::copy(arquivo, outra.filePath(dataFileName(f))));
        const QString antes = Settings::instance().value("data_root");
        db::closeAll();
        Settings::instance().set("data_root", outra.path());
        QString r = db::scalar(f, "PRAGMA integrity_check").toString();
        r += " " + firstColumn(f, "SELECT texto FROM marca").join(',');
        db::closeAll();
        Settings::instance().set("data_root", antes);
        return r;
    }
    // Every data file holds a row telling it apart.
    static void marcar(DataFile f)
    {
        // Each mark names its own file, so a copy read back with conteudo gives "ok MARCA "
        // followed by the name of the file it came from.
        db::execute(f, "CREATE TABLE marca (texto TEXT)");
        db::execute(f, "INSERT INTO marca (texto) VALUES (?)", {"MARCA " + dataFileName(f)});
    }
    // What "Gerar Backup" says once it has copied these.
    QString concluida(const QStringList& copias) const
    {
        // Built from destino as the tests set it, so the expected text matches only copies written
        // into that folder.
        return " Cópia de Segurança Concluida. \n\nCopiado para " + destino + ":\n" + copias.join('\n');
    }
    // Rows enough that the copy takes several steps.
    void engorda()
    {
        // Uses a connection of its own rather than the program's. hex(randomblob(1000)) gives 2000
        // characters, so 3000 rows add some 6 MB to the main file.
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(dataFilePath(DataFile::Main)).constData(), &h);
        sqlite3_busy_timeout(h, 5000);
        sqlite3_exec(h,
                     "CREATE TABLE escrita (n INTEGER, texto TEXT); WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                     "SELECT x + 1 FROM c WHERE x < 3000) INSERT INTO escrita SELECT x, hex(randomblob(1000)) FROM c",
                     nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    QString destino;
};

} // namespace

TEST_F(CopiaTest, TheScreenStartsFromTheSettings)
{
    auto* t = screenAs<FrmCopia>("frmcopia");
    EXPECT_EQ(t->windowTitle(), " Backup do Sistema VovedOzarev");
    EXPECT_EQ(t->Command1->text(), "Iniciar Backup");
    // With no setting, the destination is the "backup" folder under the data root, shown with
    // native separators.
    EXPECT_EQ(t->Txtdestino->text(), QDir::toNativeSeparators(QDir(dataRoot()).filePath("backup")));
    if (onPostgres()) {
        EXPECT_TRUE(t->txtorigem->text().startsWith("Servidor PostgreSQL")) << t->txtorigem->text().toStdString();
        EXPECT_TRUE(t->txtorigem->isReadOnly());
    } else {
        EXPECT_EQ(t->txtorigem->text(), QDir::toNativeSeparators(dataFilePath(DataFile::Main)));
    }
    // Unloading makes the next screenAs build a fresh screen, which reads the settings again.
    ScreenRegistry::instance().unload("frmcopia");
    Settings::instance().set("backup_dir", "/srv/copias");
    // On SQLite the saved backup_source is not what the box shows: the box still names the current
    // main file.
    Settings::instance().set("backup_source", "T:\\ORVELA.MDB");
    t = screenAs<FrmCopia>("frmcopia");
    EXPECT_EQ(t->Txtdestino->text(), "/srv/copias");
    if (!onPostgres()) EXPECT_EQ(t->txtorigem->text(), QDir::toNativeSeparators(dataFilePath(DataFile::Main)));
}

// Every data file of the data root is copied, each whole with its rows; the message names each copy
// and what it holds. A second backup to the same folder leaves the first one's files as they were,
// its own with one suffix between them.
TEST_F(CopiaTest, EveryDataFileIsCopiedAndTwoBackupsToOneFolderLeaveTwoSets)
{
    ORVELA_SQLITE_ONLY();
    // This order matches oQueGuardam, which pairs each file with the description that the message
    // gives it.
    const QList<DataFile> todos = {DataFile::Main, DataFile::Users, DataFile::School, DataFile::Altera,
                                   DataFile::Dados};
    for (DataFile f : todos) marcar(f);
    const QStringList oQueGuardam = {"dados principais", "usuários", "Escola Bíblica", "sacados dos boletos",
                                     "boletos"};
    // The first pass writes plain names. The second, into the same folder, must put " (2)" before
    // the extension instead of overwriting.
    for (const QString sufixo : {"", " (2)"}) {
        prompter.clear();
        tela()->Command1->click();
        QStringList copias;
        for (int i = 0; i < todos.size(); ++i)
            copias << QFileInfo(dataFileName(todos[i])).completeBaseName() + sufixo + ".db - " + oQueGuardam[i];
        EXPECT_EQ(prompter.texts(), QStringList{concluida(copias)});
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcopia")); // the screen closes
    }
    // Both sets, ten files sorted by name: the first backup's files remain beside the second's.
    EXPECT_EQ(arquivos(), (QStringList{"altera (2).db", "altera.db", "base (2).db", "base.db", "dados (2).db",
                                       "dados.db", "orvela (2).db", "orvela.db", "vosk (2).db", "vosk.db"}));
    for (DataFile f : todos)
        for (const QString sufixo : {"", " (2)"}) {
            const QString copia = QFileInfo(dataFileName(f)).completeBaseName() + sufixo + ".db";
            EXPECT_EQ(conteudo(QDir(destino).filePath(copia), f), "ok MARCA " + dataFileName(f)) << copia.toStdString();
        }

    // A file named as the source other than a data file is copied alone, as it is named.
    prompter.clear();
    // A copy of the users file under another name. Read back as the users file, it still carries
    // that file's mark.
    QFile::copy(dataFilePath(DataFile::Users), QDir(dataRoot()).filePath("antigo.db"));
    auto* t = tela();
    t->txtorigem->setText(QDir(dataRoot()).filePath("antigo.db"));
    t->Command1->click();
    EXPECT_EQ(prompter.texts(), QStringList{concluida({"antigo.db"})});
    EXPECT_EQ(conteudo(QDir(destino).filePath("antigo.db"), DataFile::Users), "ok MARCA vosk.db");
}

// "Origem:" names the main file, but every data file comes along: the screen says what the copy
// takes, and that is what the copy writes.
TEST_F(CopiaTest, TheScreenSaysWhichFilesTheCopyTakes)
{
    ORVELA_SQLITE_ONLY();
    // Reading these files opens them, so they exist and the label lists them beside the main file.
    firstColumn(DataFile::School, "SELECT 1");
    firstColumn(DataFile::Users, "SELECT 1");
    auto* t = tela();
    t->show();
    ASSERT_TRUE(t->lblCopia->isVisible());
    // The label's first line is a heading and each further line names a copy and what it holds. So
    // dito.mid(1) must be exactly the list that the finished copy reports.
    const QStringList dito = t->lblCopia->text().split('\n');
    ASSERT_EQ(dito.value(0), "Serão copiados:");
    EXPECT_TRUE(dito.contains("orvela.db - dados principais"));
    EXPECT_TRUE(dito.contains("vosk.db - usuários"));
    EXPECT_TRUE(dito.contains("base.db - Escola Bíblica"));
    t->Command1->click();
    EXPECT_EQ(prompter.texts(), QStringList{concluida(dito.mid(1))});

    // Another file is copied alone, and the screen says so.
    QFile::copy(dataFilePath(DataFile::Users), QDir(dataRoot()).filePath("antigo.db"));
    t = tela();
    t->show();
    // Ctrl+A selects the box's text so that the typed path replaces it. The label follows the
    // typing.
    QTest::keyClick(t->txtorigem, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(t->txtorigem, QDir(dataRoot()).filePath("antigo.db"));
    EXPECT_EQ(t->lblCopia->text(), "Será copiado:\nantigo.db");
}

// One data file that cannot be copied stops the backup: it says why, and none of the set is left.
TEST_F(CopiaTest, AFileOfTheSetThatCannotBeCopiedLeavesNoCopy)
{
    ORVELA_SQLITE_ONLY();
    marcar(DataFile::Main);
    marcar(DataFile::Users);
    // The school file is overwritten with 8192 bytes that are no database, so one file of the set
    // cannot be opened as data while the two marked files can.
    QFile estragado(dataFilePath(DataFile::School));
    ASSERT_TRUE(estragado.open(QIODevice::WriteOnly));
    estragado.write(QByteArray(8192, 'x'));
    estragado.close();
    tela()->Command1->click();
    EXPECT_EQ(prompter.texts(),
              QStringList{"O arquivo " + dataFilePath(DataFile::School) + " não é um arquivo de dados."});
    // Nothing of the set remains, not even copies of the files that could be read.
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(',').toStdString();
}

TEST_F(CopiaTest, ABackupTakenWhileAnotherWorkstationWritesIsConsistent)
{
    ORVELA_SQLITE_ONLY();
    const QString origem = dataFilePath(DataFile::Main);
    db::execute(DataFile::Main, "CREATE TABLE escrita (n INTEGER, texto TEXT)");
    // Each commit adds two rows in one immediate transaction, so a consistent copy holds either
    // both rows or neither.
    OutraEstacaoGravando escritor(origem, "BEGIN IMMEDIATE; INSERT INTO escrita SELECT 1, hex(randomblob(2000)); "
                                          "INSERT INTO escrita SELECT 2, hex(randomblob(2000)); COMMIT;");
    // Twenty finished commits make sure the writer is busy before the copy starts.
    escritor.esperarGravacoes(20);
    // A page at a time, so that the writer gets in between the steps.
    const db::ResultadoCopia r = db::copiaOnline(origem, destino, {}, 1);
    escritor.parar();
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_EQ(r.arquivo, QDir(destino).filePath("orvela.db"));
    EXPECT_EQ(integridade(r.arquivo), "ok/1");
    EXPECT_EQ(arquivos(), QStringList{"orvela.db"}); // no temporary file left
}

TEST_F(CopiaTest, ABackupOfABigFileEndsWhileAnotherWorkstationCommitsEveryFewMilliseconds)
{
    ORVELA_SQLITE_ONLY();
    const QString origem = dataFilePath(DataFile::Main);
    {
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(origem).constData(), &h);
        sqlite3_busy_timeout(h, 5000);
        sqlite3_exec(h,
                     "CREATE TABLE escrita (n INTEGER, texto TEXT); WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                     "SELECT x + 1 FROM c WHERE x < 10000) INSERT INTO escrita SELECT x, hex(randomblob(2000)) FROM c",
                     nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    // At 4000 characters a row, 10000 rows make roughly 40 MB. The check requires the file and its
    // WAL together to pass 30 MiB, which is 31457280 bytes.
    ASSERT_GT(QFileInfo(origem).size() + QFileInfo(origem + "-wal").size(), 30 << 20);
    OutraEstacaoGravando escritor(origem,
                                  "BEGIN IMMEDIATE; INSERT INTO escrita SELECT 0, hex(randomblob(500)); COMMIT;", 3);
    escritor.esperarGravacoes(5);

    auto* t = tela();
    QList<int> valores;
    int noInicio = -1, antesDoFim = 0;
    QTimer observa;
    // An interval of 0 fires on every turn of the event loop, which keeps running inside the click
    // while the copy shows its progress dialog.
    observa.setInterval(0);
    QObject::connect(&observa, &QTimer::timeout, t, [&] {
        auto* barra = t->progresso() ? t->progresso()->findChild<QProgressBar*>() : nullptr;
        // Only changes of the bar's value are kept, so the list is the sequence of distinct steps.
        if (barra && (valores.isEmpty() || valores.last() != barra->value())) valores << barra->value();
        // noInicio takes the writer's count on the first turn and antesDoFim on the last, so their
        // difference is the number of commits made while the copy ran.
        if (noInicio < 0) noInicio = escritor.gravadas();
        antesDoFim = escritor.gravadas();
    });
    observa.start();
    // A copy that never ends is given up after a minute, and the test fails on its message.
    QTimer::singleShot(60000, t, [t] {
        if (t->progresso()) t->progresso()->cancel();
    });
    t->Command1->click();
    observa.stop();
    escritor.parar();

    EXPECT_EQ(prompter.texts(), QStringList{concluida({"orvela.db - dados principais"})});
    EXPECT_GT(antesDoFim - noInicio, 2); // the other workstation went on committing while the copy ran
    ASSERT_FALSE(valores.isEmpty());
    // The bar never goes back, even though the writer keeps adding rows during the copy.
    for (qsizetype i = 1; i < valores.size(); ++i) EXPECT_GE(valores[i], valores[i - 1]) << "step " << i;
    ASSERT_EQ(arquivos(), QStringList{"orvela.db"});
    EXPECT_EQ(integridade(QDir(destino).filePath("orvela.db")), "ok/1");
}

TEST_F(CopiaTest, ACancelledBackupSaysItFailedAndLeavesNothing)
{
    ORVELA_SQLITE_ONLY();
    // Enough rows that the copy is still running when the timer fires.
    engorda();
    auto* t = tela();
    // A zero-delay timer fires on the first turn of the event loop inside the click, while the
    // progress dialog is up, and cancels it.
    QTimer::singleShot(0, t, [t] {
        if (t->progresso()) t->progresso()->cancel();
    });
    t->Command1->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Operação falhou !!!"});
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(',').toStdString();
}

TEST_F(CopiaTest, AFailedBackupSaysWhy)
{
    ORVELA_SQLITE_ONLY();
    // 8192 bytes of text that are no database.
    const QString texto = QDir(dataRoot()).filePath("notas.txt");
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(8192, 'x'));
    f.close();
    // An empty regular file named "arquivo": nothing below it can be a folder.
    QFile bloqueio(QDir(dataRoot()).filePath("arquivo"));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // One failure per case: a missing source, a source that is no database, and a destination
    // folder that cannot be made.
    const struct {
        QString origem, destino, mensagem;
    } casos[] = {
        {QDir(dataRoot()).filePath("sumiu.db"), destino,
         "O arquivo de origem " + QDir(dataRoot()).filePath("sumiu.db") + " não foi encontrado."},
        {texto, destino, "O arquivo " + texto + " não é um arquivo de dados."},
        {dataFilePath(DataFile::Main), bloqueio.fileName() + "/sub",
         "Não foi possível abrir a pasta de destino " + bloqueio.fileName() + "/sub."},
    };
    for (const auto& c : casos) {
        prompter.clear();
        auto* t = tela();
        t->txtorigem->setText(c.origem);
        t->Txtdestino->setText(c.destino);
        t->Command1->click();
        ASSERT_EQ(prompter.calls.size(), 1u);
        EXPECT_EQ(prompter.last().text, c.mensagem);
        EXPECT_EQ(prompter.last().icon, Icon::Critical);
    }
    // None of the failures leaves anything in the default destination.
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(',').toStdString();
}

TEST_F(CopiaTest, OnTheServerTheBackupIsADumpOfTheDatabase)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    if (QStandardPaths::findExecutable("pg_dump").isEmpty()) GTEST_SKIP() << "pg_dump is not installed";
    const QList<DataFile> todos = {DataFile::Main, DataFile::Users, DataFile::School, DataFile::Altera,
                                   DataFile::Dados};
    for (DataFile f : todos) marcar(f);
    // Two backups, so the second archive takes " (2)".
    for (int i = 0; i < 2; ++i) tela()->Command1->click();
    // The archive is named after today's date, so the expected names are built the same way.
    const QString nome = "orvela-" + QDate::currentDate().toString("yyyy-MM-dd");
    const QString oQueGuarda = " - dados principais, usuários, Escola Bíblica, sacados dos boletos, boletos "
                               "(servidor PostgreSQL)";
    EXPECT_EQ(prompter.texts(),
              (QStringList{concluida({nome + ".dump" + oQueGuarda}), concluida({nome + " (2).dump" + oQueGuarda})}));
    ASSERT_EQ(arquivos(), (QStringList{nome + " (2).dump", nome + ".dump"}));
    QFile f(QDir(destino).filePath(nome + ".dump"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // These five bytes open pg_dump's custom archive format.
    EXPECT_EQ(f.read(5), "PGDMP");
    // Every schema's rows are in the copy.
    if (!QStandardPaths::findExecutable("pg_restore").isEmpty()) {
        QProcess restaura;
        // With --data-only and --file=-, pg_restore prints the archive's data as SQL on standard
        // output. That output is searched for each schema's COPY of marca and for its mark.
        restaura.start("pg_restore", {"--data-only", "--file=-", f.fileName()});
        ASSERT_TRUE(restaura.waitForFinished(60000));
        const QString texto = QString::fromUtf8(restaura.readAllStandardOutput());
        for (DataFile d : todos) {
            EXPECT_TRUE(texto.contains("COPY " + db::pg::schemaName(d) + ".marca")) << dataFileName(d).toStdString();
            EXPECT_TRUE(texto.contains("MARCA " + dataFileName(d))) << dataFileName(d).toStdString();
        }
    }

    // A database the server does not have: pg_dump's reason in Portuguese, its own text in the log, and
    // no file.
    prompter.clear();
    // A database name the server does not have makes pg_dump fail.
    Settings::instance().set("pg_database", "nao_existe");
    tela()->Command1->click();
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.last().text, "A cópia do servidor falhou: O banco de dados do Orvela não existe no servidor " +
                                        Settings::instance().value("pg_host") +
                                        ". Peça ao administrador que o crie (veja o README).");
    EXPECT_EQ(prompter.last().icon, Icon::Critical);
    // Only the two earlier archives are there: the failed dump leaves no file.
    EXPECT_EQ(arquivos().size(), 2);
    QFile log(logFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The prompt shows the translated reason, while pg_dump's own error text goes to the log.
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("pg_dump: error:"));
}

TEST_F(CopiaTest, OnlyARemovableDriveCouldBeFormatted)
{
    // Drive kinds come from settings keyed by the lower-case letter.
    Settings::instance().set("drives/c", "fixed");
    Settings::instance().set("drives/e", "removable");
    const QString recusa = "O drive informado não é um drive de discos removíveis";
    const struct {
        QString drive, mensagem;
        Icon icone;
    } casos[] = {
        {"A", recusa, Icon::Warning},
        {"c", recusa, Icon::Warning},
        {"E:\\",
         "A formatação de discos não está disponível nesta versão; formate o disco E: pelo sistema operacional.",
         Icon::Information},
    };
    for (const auto& c : casos) {
        prompter.clear();
        // The letter matches in either case, with or without ":\\". "c" is fixed, "A" has no kind
        // and is refused too, and "E:\\" is removable, so it only gets the information text.
        FormataDisquete(nullptr, c.drive);
        ASSERT_EQ(prompter.calls.size(), 1u);
        EXPECT_EQ(prompter.last().text, c.mensagem);
        EXPECT_EQ(prompter.last().icon, c.icone);
        EXPECT_EQ(prompter.last().title, "Formatar Disquete");
    }
}

TEST_F(CopiaTest, TheMainWindowsBackupMenuOpensTheScreenAndRefusesTheDiskette)
{
    // The menu is built for a logged-in user, and the backup entry is enabled for this one.
    addUser("ANA", "segredo");
    loginAs("ANA");
    auto* main = screenAs<MDIPrincipal2>("MDIPrincipal2");
    QAction* backup = main->menuEntry("&Backup > &Gerar Backup");
    ASSERT_NE(backup, nullptr);
    EXPECT_TRUE(backup->isEnabled());
    backup->trigger();
    QWidget* tela = ScreenRegistry::instance().loaded("frmcopia");
    ASSERT_NE(tela, nullptr);
    EXPECT_TRUE(tela->isVisible()); // modeless, behind no right
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_TRUE(prompter.calls.empty());

    // The diskette entry asks about drive A:, which has no removable kind here, so it gets the
    // refusal.
    main->menuEntry("&Backup > &Formatar Disquete 3½ (A:)")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"O drive informado não é um drive de discos removíveis"});
}
