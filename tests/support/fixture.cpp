#include "support/fixture.h"
#include "platform/db/database.h"
#include "platform/os/password.h"
#include "platform/os/settings.h"
#include "platform/ui/screen.h"
#include "shell/authorization/frmautorizacao.h"
#include "shell/usersfile.h"
#include "common/reportrun.h"
#include "common/usuarioatual.h"
#include <QApplication>
#include <QProcess>

namespace orv::test {

void OrvelaTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    db::closeAll();
    Settings::instance().load(m_dir.filePath("orvela.ini"));
    Settings::instance().clearOverrides();
    Settings::instance().set("data_root", m_dir.path());
    Settings::instance().set("print_to_pdf", "true");
    setFastPasswordHashing(true);
    Prompter::install(&prompter);
    ModalRunner::install(&modal);
    ReportRunner::install(&reports);
    Printer::install(&printer);
    RawOutput::install(&shares);
    installProgramEnd([this] { ++programEnds; });
    ScreenRegistry::instance().reset();
    UsuarioLogado::atual().sair();
    FrmAutorizacao::zerarContadores(); // the dialogs' counters last a whole run
}

void OrvelaTest::TearDown()
{
    ScreenRegistry::instance().reset();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    installProgramEnd({});
    ModalRunner::install(nullptr);
    ReportRunner::install(nullptr);
    Printer::install(nullptr);
    RawOutput::install(nullptr);
    Prompter::install(nullptr);
    db::closeAll();
    Settings::instance().clearOverrides();
}

qint64 OrvelaTest::addUser(const QString& name, const QString& password, const QStringList& rights,
                           const QString& authPassword)
{
    return shell::createUser(name, name + " COMPLETO", password, authPassword, rights);
}

void OrvelaTest::loginAs(const QString& name)
{
    const auto row = shell::findUser(name);
    const QString codigo = row ? QString::number(row->funcid) : QString();
    setScreenBoxText("frmlogin", "TXTNOME", name);
    setScreenBoxText("frmlogin", "txtcoduser", codigo);
    UsuarioLogado::atual().entrar(name, codigo);
}

QString pdfText(const QString& path)
{
    QProcess p;
    p.start("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace orv::test
