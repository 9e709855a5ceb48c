#include "platform/db/database.h"
#include "shell/avisoatualizacao.h"
#include "shell/frmlogin.h"
#include "shell/mdiprincipal2.h"
#include "support/fixture.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QWindow>

using namespace orv;
using namespace orv::test;

namespace {

// What the user sees of the notice at a moment: whether it is on view and drawn, and its words.
struct Vista {
    bool naTela = false;
    int pinturas = 0;
    QString texto;
    bool cursorDeEspera = false;
    bool tabelaNova = false; // the upgrade's own table, as another workstation sees the file
    size_t mensagens = 0;    // messages said so far
};

// Counts the paints of the notice's window.
class Pinturas : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() &&
            static_cast<QWidget*>(o)->window()->objectName() == "avisoAtualizacao")
            ++n;
        return false;
    }
};

QWidget* aviso()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "avisoAtualizacao" && w->isVisible()) return w;
    return nullptr;
}

// A newer program over the main data file: its schema files and one more, not applied yet.
class AtualizacaoTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo");
        outra = otherWorkstation(DataFile::Main, "outra");
        const QString pasta = QDir(dataRoot()).filePath("schema-novo");
        QDir().mkpath(pasta);
        for (const QString& f : db::schemaFiles(DataFile::Main))
            ASSERT_TRUE(QFile::copy(f, QDir(pasta).filePath(QFileInfo(f).fileName())));
        QFile extra(QDir(pasta).filePath("999_nova_versao.sql"));
        ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
        extra.write("CREATE TABLE nova_versao (n INTEGER) STRICT;\n");
        extra.close();
        db::closeAll();
        db::overrideSchemaFolder(DataFile::Main, pasta);
        qApp->installEventFilter(&pinturas);
        // What the user sees at each call of the notice, the notice itself being the program's.
        db::setUpgradeNotice([this](DataFile f, bool underway) {
            shell::avisoDeAtualizacao(f, underway);
            Vista v;
            if (QWidget* w = aviso()) {
                v.naTela = w->windowHandle() && w->windowHandle()->isExposed();
                v.texto = w->findChild<QLabel*>()->text();
            }
            v.pinturas = pinturas.n;
            v.cursorDeEspera =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            QSqlQuery q(outra);
            v.tabelaNova = q.exec("SELECT n FROM nova_versao");
            v.mensagens = prompter.calls.size();
            vistas.push_back(v);
        });
    }
    void TearDown() override
    {
        db::setUpgradeNotice({});
        qApp->removeEventFilter(&pinturas);
        db::overrideSchemaFolder(DataFile::Main, {});
        outra = QSqlDatabase();
        QSqlDatabase::removeDatabase("outra");
        OrvelaTest::TearDown();
    }
    void entrar()
    {
        auto* login = screenAs<FrmLogin>("frmlogin");
        login->show();
        login->TXTNOME->setText("ana");
        login->txtSenha->setText("segredo");
        login->cmdOK->click();
    }
    QString texto() const
    {
        return onPostgres() ? "Atualizando os dados principais no " + db::serverInWords() + "... Aguarde."
                            : QString("Atualizando o arquivo de dados principal... Aguarde.");
    }
    QSqlDatabase outra;
    Pinturas pinturas;
    std::vector<Vista> vistas;
};

} // namespace

// The first start after an upgrade: between the login's OK and the main window the main data file is brought up
// to date, and meanwhile the notice is on the screen, drawn before the file's first statement runs; it is gone,
// with the busy cursor, once the main window shows.
TEST_F(AtualizacaoTest, BetweenTheLoginAndTheMainWindowANoticeSaysTheDataFileIsBeingBroughtUpToDate)
{
    entrar();
    ASSERT_TRUE(prompter.calls.empty()) << prompter.lastText().toStdString();
    ASSERT_EQ(vistas.size(), 2u);
    const Vista& antes = vistas[0];
    EXPECT_TRUE(antes.naTela);
    EXPECT_GT(antes.pinturas, 0);
    EXPECT_EQ(antes.texto, texto());
    EXPECT_TRUE(antes.cursorDeEspera);
    EXPECT_FALSE(antes.tabelaNova);
    const Vista& depois = vistas[1];
    EXPECT_FALSE(depois.naTela);
    EXPECT_FALSE(depois.cursorDeEspera);
    EXPECT_TRUE(depois.tabelaNova);
    EXPECT_EQ(aviso(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    auto* main = ScreenRegistry::instance().get<MDIPrincipal2>("MDIPrincipal2");
    EXPECT_TRUE(main->isVisible());

    // The next start finds the file current: no notice.
    vistas.clear();
    ScreenRegistry::instance().reset();
    db::closeAll();
    entrar();
    EXPECT_TRUE(vistas.empty());
}

// An upgrade that fails takes its notice away before the message says so.
TEST_F(AtualizacaoTest, AFailedUpgradeTakesItsNoticeAwayBeforeTheMessage)
{
    QFile ruim(QDir(dataRoot()).filePath("schema-novo/999_nova_versao.sql"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ruim.write("INSERT INTO naoexiste (a) VALUES (1);\n");
    ruim.close();
    entrar();
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_TRUE(vistas[0].naTela);
    EXPECT_FALSE(vistas[1].naTela);
    EXPECT_EQ(vistas[1].mensagens, 0u);
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_TRUE(prompter.calls[0].text.startsWith("Não foi possível abrir ")) << prompter.calls[0].text.toStdString();
    EXPECT_EQ(aviso(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(programEnds, 1);
}
