/*
 * Tests the FTP client's name handling and the transfer screen against a real server. For each
 * test, FtpTest starts a pyftpdlib server on the loopback address, serving a folder under the data
 * root. It reads the port the server prints and stores the address, user and password in the
 * settings the screen reads, and the test is skipped if the server cannot start. A stub entity
 * screen supplies the sector, from which the screen takes the file to send. Tests click the
 * buttons, then compare the folders, the status line, the command log and the prompter.
 */
#include "platform/db/database.h"
#include "platform/net/ftpclient.h"
#include "platform/os/settings.h"
#include "shell/frmftp.h"
#include "support/fixture.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QComboBox>
#include <QTest>

using namespace orv;
using namespace orv::test;
using net::FtpCliente;

namespace {

// Checked later to appear nowhere in the log or the status line.
const QString kSenha = "s3nh@-secreta";

// A local FTP server (pyftpdlib) on the loopback address, in a folder of its own, for one test.
const char* kServidor = R"(
import logging, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
logging.disable(logging.CRITICAL)
a = DummyAuthorizer()
a.add_user(sys.argv[2], sys.argv[3], sys.argv[1], perm="elradfmwMT")
a.add_user("leitor", sys.argv[3], sys.argv[1], perm="elr")  # may read, not write
FTPHandler.authorizer = a
if len(sys.argv) > 4:  # a slow line, bytes a second
    ThrottledDTPHandler.read_limit = ThrottledDTPHandler.write_limit = int(sys.argv[4])
    FTPHandler.dtp_handler = ThrottledDTPHandler
s = FTPServer(("127.0.0.1", 0), FTPHandler)
print(s.socket.getsockname()[1], flush=True)
s.serve_forever()
)";

class FtpTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        // The script takes its folder, user and password as arguments 1 to 3. When lento is set,
        // it also takes a rate in bytes a second as the fourth. A second user, "leitor", has the
        // same password and read-only rights.
        ASSERT_TRUE(QDir().mkpath(raiz()));
        // Debian's own interpreter, which has the package.
        servidor.start(QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3",
                       QStringList{"-c", kServidor, raiz(), "sede", kSenha} +
                           (lento ? QStringList{"65536"} : QStringList{}));
        // The server prints its port once it is listening. Port 0 in the script lets the system
        // choose a free port, so waiting for that line means waiting until the server is ready.
        if (!servidor.waitForStarted(10000) || !servidor.waitForReadyRead(10000))
            GTEST_SKIP() << "python3-pyftpdlib is not available";
        porta = QString::fromLatin1(servidor.readLine()).trimmed().toInt();
        ASSERT_GT(porta, 0);
        // The host setting carries the port chosen for this run after a colon.
        Settings::instance().set("ftp_host", QString("127.0.0.1:%1").arg(porta));
        Settings::instance().set("ftp_user", "sede");
        Settings::instance().set("ftp_password", kSenha);
        // The entity screen of the fiscal books, as far as the transfer reads it.
        ScreenRegistry::instance().overrideFactory("frmentidade", [] {
            auto* s = new Screen("frmentidade", " Entidades");
            (new QLineEdit(s))->setObjectName("txtsetor");
            return s;
        });
    }
    void TearDown() override
    {
        // The screen is unloaded first, while the server still answers, and then the server
        // process is killed and waited for.
        ScreenRegistry::instance().unload("frmFTP");
        servidor.kill();
        servidor.waitForFinished(5000);
        OrvelaTest::TearDown();
    }
    QString raiz() const { return QDir(dataRoot()).filePath("servidor"); }
    void grava(const QString& caminho, const QByteArray& dados)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    QByteArray le(const QString& caminho)
    {
        QFile f(caminho);
        // A missing file reads as "(nenhum)", so a failing comparison shows that nothing arrived
        // rather than an empty string.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(nenhum)");
    }
    FrmFTP* tela() { return screenAs<FrmFTP>("frmFTP"); }
    // The screen connected, its local folder "recebidos" (in `local`).
    FrmFTP* conectadaComPastaLocal()
    {
        auto* f = tela();
        QDir().mkpath(local);
        // The local folder is set before connecting, so received files go there and not into the
        // data folder.
        f->dirList->setText(local);
        f->Command2->click();
        return f;
    }
    static QStringList itens(QListWidget* l)
    {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    // A user's double-click on the entry of the list.
    static void duploClique(QListWidget* l, const QString& texto)
    {
        const auto achados = l->findItems(texto, Qt::MatchExactly);
        ASSERT_EQ(achados.size(), 1) << texto.toStdString();
        // The item is scrolled into view first so that the click lands on it. A single click comes
        // before the double-click, as it does for a user.
        l->scrollToItem(achados[0]);
        const QPoint ponto = l->visualItemRect(achados[0]).center();
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, ponto);
    }
    // The window as a user sees it: shown, and enlarged so that the client's controls are in sight.
    FrmFTP* aberta()
    {
        auto* f = tela();
        f->show();
        // At a height of 900 the layout test finds every control inside the window.
        f->resize(f->width(), 900);
        return f;
    }
    static void seleciona(QListWidget* l, const QString& texto)
    {
        // Selects exactly the items with that text and clears every other selection.
        for (int i = 0; i < l->count(); ++i) l->item(i)->setSelected(l->item(i)->text() == texto);
    }
    QProcess servidor;
    int porta = 0;
    bool lento = false;
    QString local = QDir(dataRoot()).filePath("recebidos");
};

class FtpLentoTest : public FtpTest {
protected:
    void SetUp() override
    {
        // Must be set before the base SetUp, which passes the rate to the server only when lento
        // is true.
        lento = true;
        FtpTest::SetUp();
    }
};

} // namespace

TEST(FtpNomes, ListingsAndRemoteNames)
{
    // A Unix listing with a folder, a file named by a number, a name with spaces whose date has a
    // year in place of a time, the "." and ".." entries, and a DOS-style line.
    const QByteArray lista = "drwxr-xr-x   2 sede     sede         4096 Dec 13 10:00 livros\r\n"
                             "-rw-r--r--   1 sede     sede          120 Dec 13 10:00 7.txt\r\n"
                             "-rw-r--r--   1 sede     sede          120 Dec 13  2025 nome com espaço.txt\r\n"
                             "drwxr-xr-x   2 sede     sede         4096 Dec 13 10:00 .\r\n"
                             "drwxr-xr-x   2 sede     sede         4096 Dec 13 10:00 ..\r\n"
                             "12-13-26  10:00AM       <DIR>          antigos\r\n";
    // Folders end in "/", "." is dropped, ".." is kept as "../", and a name with spaces comes out
    // whole.
    EXPECT_EQ(FtpCliente::entradas(lista), (QStringList{"livros/", "7.txt", "nome com espaço.txt", "../", "antigos/"}));
    const struct {
        QString remoto, local;
    } nomes[] = {{"7.txt", "7.txt"},        {"../../etc/passwd", "passwd"}, {"..", ""},
                 {"a\\..\\b.txt", "b.txt"}, {"x\r\nDELE y", "xDELE y"},     {"livros/", ""}};
    // Each remote name becomes a local file name. Only the last path part is kept, after either
    // kind of slash, line breaks are removed, and ".." or a folder entry gives an empty name.
    for (const auto& n : nomes) EXPECT_EQ(FtpCliente::nomeSeguro(n.remoto), n.local) << n.remoto.toStdString();
    // junta puts exactly one "/" between folder and name, and pai of a first-level folder is the
    // root.
    EXPECT_EQ(FtpCliente::junta("/", "7.txt"), "/7.txt");
    EXPECT_EQ(FtpCliente::junta("/livros", "7.txt"), "/livros/7.txt");
    EXPECT_EQ(FtpCliente::pai("/livros/2026"), "/livros");
    EXPECT_EQ(FtpCliente::pai("/livros"), "/");
}

TEST_F(FtpTest, ConnectingListsTheServerAndPressingAgainDisconnects)
{
    grava(raiz() + "/antigo.txt", "x");
    QDir(raiz()).mkdir("livros");
    // Sector "7" makes the screen propose "7.txt" once connected.
    setScreenBoxText("frmentidade", "txtsetor", "7");
    auto* f = tela();
    EXPECT_EQ(f->windowTitle(), "Transferir Livros para SEDE");
    EXPECT_EQ(f->lblStatus->text(), "Ready");
    EXPECT_FALSE(f->cmdSend->isEnabled());
    EXPECT_FALSE(f->lstRemote->isEnabled());
    EXPECT_TRUE(f->txtLog->isHidden());
    EXPECT_EQ(f->txtPassword->echoMode(), QLineEdit::Password);

    // Command2 connects when the screen is disconnected and disconnects when it is connected.
    f->Command2->click();
    EXPECT_EQ(f->Label1->text(), "SERVIDOR CONECTADO");
    EXPECT_EQ(f->txtarquivo->text(), "7.txt");
    EXPECT_EQ(f->lblStatus->text(), "OPERAÇÃO Complete");
    EXPECT_EQ(f->lblRemoteDirectory->text(), "/");
    EXPECT_EQ(itens(f->lstRemote), (QStringList{"antigo.txt", "livros/"}));
    for (QWidget* w : {(QWidget*)f->cmdSend, (QWidget*)f->cmdReceive, (QWidget*)f->cmdMkDir, (QWidget*)f->cmdDelete,
                       (QWidget*)f->lstRemote})
        EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(f->cmdConnect->text(), "D&isconnect from Remote Host");

    // entrarPasta takes a listing entry. Inside a folder, the listing offers "../" as the way up.
    f->entrarPasta("livros/");
    EXPECT_EQ(f->lblRemoteDirectory->text(), "/livros");
    EXPECT_EQ(itens(f->lstRemote), QStringList{"../"});

    f->Command2->click();
    EXPECT_FALSE(f->conectado());
    EXPECT_FALSE(f->cmdSend->isEnabled());
    EXPECT_EQ(f->cmdConnect->text(), "&Connect to Remote Host");
    EXPECT_EQ(f->lblStatus->text(), "Disconnected");
    // The log holds one line per command: a listing and the working folder after connecting and
    // after each cd, then quit on disconnecting.
    EXPECT_EQ(f->txtLog->toPlainText(),
              "Command: dir\nCommand: pwd\nCommand: cd livros\nCommand: dir\nCommand: pwd\nCommand: quit");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(FtpTest, TheWindowShowsTheHeaderAndTheTwoButtonsFirstAndTheRestOnceEnlarged)
{
    auto* f = tela();
    f->show();
    // A widget's rectangle in window coordinates, to test whether it lies in sight.
    const auto lugar = [f](QWidget* w) { return QRect(w->mapTo(f, QPoint(0, 0)), w->size()); };
    for (QWidget* w : {(QWidget*)f->Label1, (QWidget*)f->Command2, (QWidget*)f->cmdSend})
        EXPECT_TRUE(f->rect().contains(lugar(w).center())) << w->objectName().toStdString();
    EXPECT_TRUE(f->txtLog->isHidden());
    const QList<QWidget*> resto = {f->txtAddress, f->cmdConnect, f->lblStatus, f->drvList, f->lstRemote, f->filList};
    // Before the window is enlarged, these lie wholly outside its visible area.
    for (QWidget* w : resto) EXPECT_FALSE(f->rect().intersects(lugar(w))) << w->objectName().toStdString();
    // Sending shows the log in the window's first sight.
    f->Command2->click();
    ASSERT_TRUE(f->conectado());
    f->cmdSend->click();
    EXPECT_FALSE(f->txtLog->isHidden());
    EXPECT_TRUE(f->rect().contains(lugar(f->txtLog)));
    // At 900 pixels high, every remaining control is inside the window.
    f->resize(f->width(), 900);
    for (QWidget* w : resto) EXPECT_TRUE(f->rect().contains(lugar(w))) << w->objectName().toStdString();
}

// The boxes of the server's address lie below the window's first sight: keys typed as it opens go into no box
// the user cannot see, and "CONECTAR AO SERVIDOR" connects with the address the settings give.
TEST_F(FtpTest, KeysTypedAsTheWindowOpensGoIntoNoBoxOutOfSight)
{
    // Shown the way the registry shows it to a user, then made active so that focus is given.
    ScreenRegistry::instance().show("frmFTP", ShowMode::Modeless);
    auto* f = tela();
    QApplication::setActiveWindow(f);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->Command2);
    // The keys reach Command2, which takes no text, so the address and user boxes keep what the
    // settings gave them.
    userTypes(f, "abc");
    EXPECT_EQ(f->txtAddress->text(), QString("127.0.0.1:%1").arg(porta));
    EXPECT_EQ(f->txtUsername->text(), "sede");
    f->Command2->click();
    EXPECT_TRUE(f->conectado());
    EXPECT_EQ(f->lblStatus->text(), "OPERAÇÃO Complete");
}

TEST_F(FtpTest, ADoubleClickEntersAFolderAndOnDotDotGoesBackUp)
{
    grava(raiz() + "/antigo.txt", "x");
    QDir(raiz()).mkpath("livros/2026");
    grava(raiz() + "/livros/7.txt", "y");
    auto* f = aberta();
    f->Command2->click();
    ASSERT_TRUE(f->conectado());
    EXPECT_EQ(itens(f->lstRemote), (QStringList{"antigo.txt", "livros/"})); // no way up from the top
    duploClique(f->lstRemote, "livros/");
    EXPECT_EQ(f->lblRemoteDirectory->text(), "/livros");
    // Inside a folder "../" comes first, then the subfolders and files by name.
    EXPECT_EQ(itens(f->lstRemote), (QStringList{"../", "2026/", "7.txt"}));
    duploClique(f->lstRemote, "2026/");
    EXPECT_EQ(f->lblRemoteDirectory->text(), "/livros/2026");
    EXPECT_EQ(itens(f->lstRemote), QStringList{"../"});
    // Two steps up return to the root, which lists no "../".
    duploClique(f->lstRemote, "../");
    duploClique(f->lstRemote, "../");
    EXPECT_EQ(f->lblRemoteDirectory->text(), "/");
    EXPECT_EQ(itens(f->lstRemote), (QStringList{"antigo.txt", "livros/"}));
    // A file is no folder: a double-click on it runs nothing.
    const QString antes = f->txtLog->toPlainText();
    duploClique(f->lstRemote, "antigo.txt");
    EXPECT_EQ(f->txtLog->toPlainText(), antes);
    EXPECT_TRUE(f->txtLog->toPlainText().contains("Command: cd livros\nCommand: dir\nCommand: pwd\nCommand: cd 2026\n"
                                                  "Command: dir\nCommand: pwd\nCommand: cd ..\n"));
}

TEST_F(FtpTest, TheStateLineFollowsTheTransfer)
{
    grava(raiz() + "/antigo.txt", "x");
    auto* f = aberta();
    QStringList estados;
    QObject::connect(f, &FrmFTP::estadoMudou, f, [&](const QString& t) { estados << t; });
    f->Command2->click();
    ASSERT_TRUE(f->conectado());
    // Each moment in the order the transfer goes through them (a moment may come again).
    const QStringList esperados = {"Connecting ...",   "Resolving Host", "Host Resolved",     "Connecting ...",
                                   "Connected",        "Request Sent",   "Response Received", "OPERAÇÃO Complete",
                                   "Requesting ...",   "Request Sent",   "Receiving ...",     "Response Received",
                                   "OPERAÇÃO Complete"};
    // i advances only when a state matches the next expected one. Repeated or extra states in
    // between are allowed, but the expected states must appear in this order.
    qsizetype i = 0;
    for (const QString& e : estados)
        if (i < esperados.size() && e == esperados[i]) ++i;
    EXPECT_EQ(i, esperados.size()) << estados.join(" | ").toStdString();
    EXPECT_EQ(estados.last(), "OPERAÇÃO Complete");
    EXPECT_EQ(f->lblStatus->text(), "OPERAÇÃO Complete");

    estados.clear();
    f->Command2->click();
    // Disconnecting reports exactly these two states.
    EXPECT_EQ(estados, (QStringList{"Disconnecting ...", "Disconnected"}));
}

TEST_F(FtpTest, TheDriveListOffersTheDataFolderTheLettersAndTheMountsAndADriveNotReadyIsADriveError)
{
    // A removable drive "a" in the settings, with no folder behind it yet.
    Settings::instance().set("drives/a", "removable");
    // mapLegacyPath turns the old drive path into a file under the test's folders, where the data
    // folder's entry lists it.
    grava(mapLegacyPath("c:\\orvela\\7.txt"), "1");
    auto* f = aberta();
    QStringList nomes, pastas;
    for (int i = 0; i < f->drvList->count(); ++i) {
        nomes << f->drvList->itemText(i);
        pastas << f->drvList->itemData(i).toString();
    }
    ASSERT_GE(nomes.size(), 3) << nomes.join(" | ").toStdString();
    // The data folder comes first as "c:", then the letters from the settings, then the mounted
    // file systems.
    EXPECT_EQ(nomes.mid(0, 2), (QStringList{"c: [dados do Orvela]", "a: [removível]"}));
    EXPECT_TRUE(pastas.contains("/")) << pastas.join(" | ").toStdString(); // the mounted file systems
    EXPECT_EQ(f->drvList->currentIndex(), 0);
    EXPECT_EQ(itens(f->filList), QStringList{"7.txt"});

    // No medium in "a:" yet: the drive cannot be read, and the list goes back.
    const QString pasta = f->dirList->text();
    f->drvList->setFocus();
    // Down moves to "a:", whose folder does not exist yet.
    QTest::keyClick(f->drvList, Qt::Key_Down);
    EXPECT_EQ(prompter.texts(), QStringList{"Dispositivo não disponível: a: [removível]"});
    EXPECT_EQ(prompter.last().title, "Drive Error");
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(f->drvList->currentIndex(), 0);
    EXPECT_EQ(f->dirList->text(), pasta);

    // With the medium in, its files are listed.
    ASSERT_TRUE(QDir().mkpath(mapLegacyPath("a:\\")));
    grava(mapLegacyPath("a:\\copia.txt"), "2");
    prompter.clear();
    QTest::keyClick(f->drvList, Qt::Key_Down);
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(f->dirList->text(), QDir::toNativeSeparators(mapLegacyPath("a:\\")));
    EXPECT_EQ(itens(f->filList), QStringList{"copia.txt"});
}

TEST_F(FtpTest, SendingPutsTheExportedFileOnTheServerAndLogsTheTransfer)
{
    setScreenBoxText("frmentidade", "txtsetor", "7");
    // The file that the sector's export produces, which Send takes from the mapped "c:\\orvela".
    const QString exportado = mapLegacyPath("c:\\orvela\\7.txt");
    grava(exportado, "1;02/01/2026;;101;OFERTA\r\n");
    auto* f = tela();
    EXPECT_EQ(itens(f->filList), QStringList{"7.txt"});
    f->Command2->click();
    f->cmdSend->click();
    EXPECT_FALSE(f->txtLog->isHidden());
    EXPECT_EQ(le(raiz() + "/7.txt"), "1;02/01/2026;;101;OFERTA\r\n");
    EXPECT_EQ(itens(f->lstRemote), QStringList{"7.txt"});
    // The log names the local file in native form and the remote one as an absolute path, then
    // gives the success line and a fresh listing.
    EXPECT_EQ(f->txtLog->toPlainText(), "Command: dir\nCommand: pwd\nCommand: send " +
                                            QDir::toNativeSeparators(exportado) +
                                            " /7.txt\nTRANSFERIDO COM SUCESSO\nCommand: dir\nCommand: pwd");
    EXPECT_FALSE(f->txtLog->toPlainText().contains(kSenha));
    EXPECT_FALSE(f->lblStatus->text().contains(kSenha));
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(FtpTest, AnUploadTheServerRefusesIsNotReportedAsTransferred)
{
    // This user may read but not write, so the server refuses the upload.
    Settings::instance().set("ftp_user", "leitor");
    setScreenBoxText("frmentidade", "txtsetor", "7");
    grava(mapLegacyPath("c:\\orvela\\7.txt"), "1;2\r\n");
    auto* f = tela();
    f->Command2->click();
    ASSERT_TRUE(f->conectado());
    f->cmdSend->click();
    EXPECT_FALSE(QFileInfo::exists(raiz() + "/7.txt"));
    // The server's 550 reply becomes both the status line and the last line of the log.
    EXPECT_TRUE(f->lblStatus->text().startsWith("550 ")) << f->lblStatus->text().toStdString();
    EXPECT_TRUE(f->txtLog->toPlainText().endsWith("/7.txt\n" + f->lblStatus->text()))
        << f->txtLog->toPlainText().toStdString();
    EXPECT_FALSE(f->txtLog->toPlainText().contains("TRANSFERIDO COM SUCESSO"));
}

TEST_F(FtpTest, WithoutASectorOrAnExportNothingIsSent)
{
    auto* f = tela();
    f->Command2->click();
    // No sector has been set, so no file is proposed.
    EXPECT_EQ(f->txtarquivo->text(), "");
    f->cmdSend->click();
    EXPECT_EQ(prompter.lastText(), "Nenhum setor foi escolhido na tela Entidades: não há arquivo para enviar.");

    setScreenBoxText("frmentidade", "txtsetor", "9");
    f->Command2->click(); // disconnects
    f->Command2->click(); // connects again
    EXPECT_EQ(f->txtarquivo->text(), "9.txt");
    f->cmdSend->click();
    EXPECT_EQ(prompter.lastText(), "O arquivo " + QDir::toNativeSeparators(mapLegacyPath("c:\\orvela\\9.txt")) +
                                       " não foi encontrado. Gere o arquivo com \"Upload SEDE\" antes de enviar.");
    // Neither case reaches the server.
    EXPECT_TRUE(QDir(raiz()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(f->txtLog->toPlainText().contains("TRANSFERIDO"));
}

TEST_F(FtpTest, ReceiveMakeFolderAndDelete)
{
    grava(raiz() + "/retorno.txt", "da sede");
    auto* f = conectadaComPastaLocal();

    seleciona(f->lstRemote, "retorno.txt");
    f->cmdReceive->click();
    EXPECT_EQ(le(local + "/retorno.txt"), "da sede");
    EXPECT_EQ(itens(f->filList), QStringList{"retorno.txt"});
    // After receiving, the selection is cleared and the local list shows the new file.
    EXPECT_TRUE(f->lstRemote->selectedItems().isEmpty());

    // Names with blanks, accents and "%" travel encoded.
    grava(raiz() + "/Relação 100% #2.txt", "acentos");
    f->entrarPasta("../"); // refreshes the listing of the root
    seleciona(f->lstRemote, "Relação 100% #2.txt");
    f->cmdReceive->click();
    EXPECT_EQ(le(local + "/Relação 100% #2.txt"), "acentos");
    seleciona(f->lstRemote, "Relação 100% #2.txt");
    // Deleting asks for confirmation, and this queued answer is the reply.
    prompter.answers.push_back(AnswerYes);
    f->cmdDelete->click();
    EXPECT_FALSE(QFileInfo::exists(raiz() + "/Relação 100% #2.txt"));
    EXPECT_TRUE(f->lstRemote->selectedItems().isEmpty());

    prompter.inputs.push_back("novos");
    f->cmdMkDir->click();
    // The folder name is asked for with this prompt and title.
    EXPECT_EQ(prompter.last().text, "Enter directory name");
    EXPECT_EQ(prompter.last().title, "Make Directory");
    EXPECT_TRUE(QFileInfo(raiz() + "/novos").isDir());
    // The listing is refreshed after the folder is made, and the entries are sorted by name.
    EXPECT_EQ(itens(f->lstRemote), (QStringList{"novos/", "retorno.txt"}));

    // A name is one plain name: a line break never reaches the server as a second command.
    prompter.inputs.push_back("x\r\nDELE retorno.txt");
    f->cmdMkDir->click();
    // The name is refused with a status line, and the file named on its second line stays on the
    // server.
    EXPECT_TRUE(f->lblStatus->text().startsWith("Nome inválido: ")) << f->lblStatus->text().toStdString();
    EXPECT_TRUE(QFileInfo::exists(raiz() + "/retorno.txt"));

    f->lstRemote->selectAll();
    // Declining the confirmation leaves both entries.
    prompter.answers.push_back(AnswerNo);
    f->cmdDelete->click();
    EXPECT_EQ(prompter.last().text, "Are you sure");
    EXPECT_EQ(prompter.last().title, "Delete");
    EXPECT_EQ(itens(f->lstRemote).size(), 2);

    f->lstRemote->selectAll();
    prompter.answers.push_back(AnswerYes);
    f->cmdDelete->click();
    EXPECT_TRUE(itens(f->lstRemote).isEmpty());
    EXPECT_TRUE(QDir(raiz()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    // The folder is removed with rmdir and the file with delete, and then the listing is
    // refreshed.
    EXPECT_TRUE(f->txtLog->toPlainText().contains("Command: rmdir novos\nCommand: delete retorno.txt\nCommand: dir"));
}

TEST_F(FtpTest, AWrongPasswordOrNoServerLeavesTheScreenDisconnectedWithTheReply)
{
    // Nothing listens on port 1 of the loopback address.
    const int semServidor = 1;
    const struct {
        QString endereco, senha, resposta;
    } casos[] = {
        {QString("127.0.0.1:%1").arg(porta), "errada", "530 Authentication failed."},
        {QString("127.0.0.1:%1").arg(semServidor), kSenha, "Couldn't connect to server"},
        {"127.0.0.1/../x", kSenha, "Endereço do servidor inválido: 127.0.0.1/../x"},
    };
    // Each case starts from a freshly built screen with the user from the settings, and replaces
    // only the address and the password.
    for (const auto& c : casos) {
        ScreenRegistry::instance().unload("frmFTP");
        auto* f = tela();
        f->txtAddress->setText(c.endereco);
        f->txtPassword->setText(c.senha);
        f->Command2->click();
        // A failure leaves the screen disconnected, with no header text and the reply in both the
        // status line and the log.
        EXPECT_FALSE(f->conectado());
        EXPECT_EQ(f->Label1->text(), "");
        EXPECT_FALSE(f->cmdSend->isEnabled());
        EXPECT_TRUE(f->lblStatus->text().contains(c.resposta)) << f->lblStatus->text().toStdString();
        EXPECT_TRUE(f->txtLog->toPlainText().contains(c.resposta)) << f->txtLog->toPlainText().toStdString();
        EXPECT_FALSE(f->txtLog->toPlainText().contains(c.senha));
    }
}

TEST_F(FtpLentoTest, ANewOperationCancelsOneStillRunningWhileTheWindowGoesOn)
{
    grava(raiz() + "/grande.txt", QByteArray(1 << 20, 'x')); // some sixteen seconds on this line
    auto* f = conectadaComPastaLocal();
    seleciona(f->lstRemote, "grande.txt");
    QElapsedTimer relogio;
    relogio.start();
    // Pressed while the state line says the file is coming: the window answers, and the transfer stops.
    bool recebendo = false;
    // The first "Receiving ..." schedules a folder change 100 ms later. Later ones are ignored, so
    // the change happens only once.
    QObject::connect(f, &FrmFTP::estadoMudou, f, [f, &recebendo](const QString& t) {
        if (t != "Receiving ..." || recebendo) return;
        recebendo = true;
        // A new operation started while one is running cancels it.
        QTimer::singleShot(100, f, [f] { f->entrarPasta("../"); });
    });
    // If the transfer has not reported receiving within 5 seconds, the folder change is made
    // anyway. The test then ends and fails on recebendo instead of waiting for the whole file.
    QTimer::singleShot(5000, f, [f, &recebendo] {
        if (!recebendo) f->entrarPasta("../");
    });
    // The click returns after the cancelled receive and the folder change have both run.
    f->cmdReceive->click();
    EXPECT_TRUE(recebendo);
    // Well under the 16 seconds the whole file would take: 1048576 bytes at 65536 a second.
    EXPECT_LT(relogio.elapsed(), 8000);
    EXPECT_FALSE(QFileInfo::exists(local + "/grande.txt"));
    // No partial file, hidden or not, is left.
    EXPECT_TRUE(QDir(local).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(f->txtLog->toPlainText().endsWith("Command: recv grande.txt " + QDir::toNativeSeparators(local) +
                                                  "/grande.txt\nCommand: cd ..\nCommand: dir\nCommand: pwd"))
        << f->txtLog->toPlainText().toStdString();
    EXPECT_EQ(f->lblStatus->text(), "OPERAÇÃO Complete");
    // The root lists no "../", so the only entry is the file.
    EXPECT_EQ(itens(f->lstRemote), QStringList{"grande.txt"});
}

TEST_F(FtpLentoTest, ClosingTheWindowDuringATransferStopsItAndClosesOnceItStopped)
{
    grava(raiz() + "/grande.txt", QByteArray(1 << 20, 'x'));
    auto* f = conectadaComPastaLocal();
    seleciona(f->lstRemote, "grande.txt");
    QElapsedTimer relogio;
    relogio.start();
    // Closes the window 300 ms into the receive, while the click is still running the transfer.
    QTimer::singleShot(300, f, [f] { f->close(); });
    f->cmdReceive->click();
    EXPECT_LT(relogio.elapsed(), 8000);
    // The window hides at once, while unloading it waits until the transfer has stopped.
    EXPECT_TRUE(f->isHidden());
    QCoreApplication::sendPostedEvents(); // the close that waited for the operation
    // Deleting the screen is deferred, and this flushes the deletion so that the registry no
    // longer holds the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmFTP"));
    EXPECT_FALSE(QFileInfo::exists(local + "/grande.txt"));
}

// The local list starts in the data folder: a file of the server named as a data file is not
// received over the data in use, and a data file is not sent (reading it would loosen the locks
// that the program holds on it).
TEST_F(FtpTest, NoDataFileInUseIsReceivedOverOrSent)
{
    const QString dados = dataFilePath(DataFile::Main);
    // A row in the data in use, to show that it survives the refused receive.
    db::execute(DataFile::Main, "INSERT INTO membros (Sistema, Ficha, nome) VALUES (1, '1', 'ANA')");
    // A file on the server named like the main data file.
    grava(raiz() + "/orvela.db", "de outra estação");
    auto* f = tela();
    f->Command2->click();
    ASSERT_TRUE(f->conectado());
    seleciona(f->lstRemote, "orvela.db");
    f->cmdReceive->click();
    const QString recusa = "O arquivo " + QDir::toNativeSeparators(dados) +
                           " é um arquivo de dados do programa, em uso, e não pode ser usado aqui.";
    // The refusal names the local data file in native form and appears as the status line and as
    // the last line of the log.
    EXPECT_EQ(f->lblStatus->text(), recusa);
    EXPECT_TRUE(f->txtLog->toPlainText().endsWith("orvela.db\n" + recusa)) << f->txtLog->toPlainText().toStdString();
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT nome FROM membros"), QStringList{"ANA"});

    // Naming the data file as the file to send is refused the same way, and the server's copy
    // stays as it was.
    f->txtarquivo->setText("orvela.db");
    f->cmdSend->click();
    EXPECT_EQ(f->lblStatus->text(), recusa);
    EXPECT_FALSE(f->txtLog->toPlainText().contains("TRANSFERIDO"));
    EXPECT_EQ(le(raiz() + "/orvela.db"), "de outra estação");
}
