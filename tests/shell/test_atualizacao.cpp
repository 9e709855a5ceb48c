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
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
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
        shell::instalarAvisoDeAtualizacao(); // the notes and the progress as the program has them
        // The notice's bar at each step the upgrade reports, and the paints of the notice so far.
        db::setUpgradeProgress([this](DataFile f, int feitos, int total) {
            shell::progressoDaAtualizacao(f, feitos, total);
            QProgressBar* barra = aviso() ? aviso()->findChild<QProgressBar*>("barraAtualizacao") : nullptr;
            passos.push_back({feitos, total, barra && barra->isVisible() ? barra->text() : QString(), pinturas.n});
        });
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
        db::setUpgradeProgress({});
        db::setUpgradeLog({});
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
    struct Passo {
        int feitos, total;
        QString barra; // the bar's text, as drawn
        int pinturas;  // the notice's paints so far
    };
    std::vector<Passo> passos;
};

// Notes at each message whether the notice was still on the screen, and passes the message on.
class Vigia : public Prompter {
public:
    explicit Vigia(Prompter& p) : m_p(p) { Prompter::install(this); }
    ~Vigia() override { Prompter::install(&m_p); }
    Vigia(const Vigia&) = delete;
    Vigia& operator=(const Vigia&) = delete;
    int message(const QString& text, Buttons b, Icon i, const QString& title) override
    {
        avisoNaTela << (aviso() != nullptr || QApplication::overrideCursor() != nullptr);
        return m_p.message(text, b, i, title);
    }
    QString input(const QString& p, const QString& t, const QString& d) override { return m_p.input(p, t, d); }
    QString openFile(const QString& t, const QString& f, const QString& x) override { return m_p.openFile(t, f, x); }
    QString saveFile(const QString& t, const QString& f, const QString& x) override { return m_p.saveFile(t, f, x); }
    QList<bool> avisoNaTela;

private:
    Prompter& m_p;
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

// A data file whose cheques keep due dates that name no day: once the upgrade is done, after the notice is gone, the
// user is told how many were kept as stored and which file lists them (ATUALIZACAO.TXT in the data root, after a
// heading naming the data file and the upgrade); a date that stands for none ("00/00/0000") is not counted.
// Meanwhile the notice's bar counts the upgrade's steps, drawn again at each.
TEST_F(AtualizacaoTest, TheNoticeCountsTheStepsAndTheUserIsToldWhichDatesWereKeptAndWhereTheListIs)
{
    const QString antes = QDir(dataRoot()).filePath("schema-antes");
    QDir().mkpath(antes);
    for (const QString& f : db::schemaFiles(DataFile::Main))
        if (QFileInfo(f).fileName() < "181_datas_no_formato.sql")
            ASSERT_TRUE(QFile::copy(f, QDir(antes).filePath(QFileInfo(f).fileName())));
    const QString arquivo = onPostgres() ? "dos dados principais" : "do arquivo de dados principal";
    const QString lista = QDir::toNativeSeparators(QDir(dataRoot()).filePath("ATUALIZACAO.TXT"));
    const struct {
        QStringList vencimentos;
        QString mensagem;
    } casos[] = {
        {{"00/00/0000", "31/02/2026", "20/12/2026"},
         "A atualização " + arquivo +
             " terminou. 1 data gravada não indica um dia e ficou como estava; ela está, com a tabela e a linha, no "
             "arquivo " +
             lista + "."},
        {{"31/02/2026", "00/00/0000", "12/05/19__"},
         "A atualização " + arquivo +
             " terminou. 2 datas gravadas não indicam um dia e ficaram como estavam; a lista, com a tabela e a linha "
             "de cada uma, está no arquivo " +
             lista + "."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.vencimentos.join(' ').toStdString());
        ScreenRegistry::instance().reset();
        startFromSchemaFolder(DataFile::Main, antes);
        QStringList notas;
        for (const QString& v : caso.vencimentos) {
            db::Query q(DataFile::Main, "INSERT INTO CHEQUE (NCHEQUE, VENCIMENTO) VALUES ('1', ?)");
            const qint64 linha = q.bind(v).exec().lastInsertId().toLongLong();
            if (v != "00/00/0000" && v != "20/12/2026")
                notas << QString("CHEQUE.VENCIMENTO, linha %1: \"%2\" não é uma data; ficou como estava.")
                             .arg(linha)
                             .arg(v);
        }
        db::closeAll();
        db::overrideSchemaFolder(DataFile::Main, QDir(dataRoot()).filePath("schema-novo"));
        QFile::remove(lista);
        vistas.clear();
        passos.clear();
        prompter.clear();
        const Vigia vigia(prompter);

        entrar();
        ASSERT_EQ(prompter.texts(), QStringList{caso.mensagem});
        EXPECT_EQ(prompter.last().icon, Icon::Information);
        EXPECT_EQ(vigia.avisoNaTela, (QList<bool>{false}));
        EXPECT_TRUE(ScreenRegistry::instance().get<MDIPrincipal2>("MDIPrincipal2")->isVisible());
        QFile escrita(lista);
        ASSERT_TRUE(escrita.open(QIODevice::ReadOnly));
        QStringList linhas = QString::fromUtf8(escrita.readAll()).split('\n');
        ASSERT_GE(linhas.size(), 1);
        EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d - atualização " + arquivo +
                                       " \\(181_datas_no_formato\\.sql\\):$")
                        .match(linhas.takeFirst())
                        .hasMatch());
        EXPECT_EQ(linhas, notas + QStringList({"", ""}));

        // The bar went from none done to all, a step at a time, its count drawn each time.
        ASSERT_GE(passos.size(), 3u);
        const int total = passos.front().total;
        EXPECT_EQ(passos.front().feitos, 0);
        EXPECT_EQ(passos.back().feitos, total);
        EXPECT_EQ(passos.back().barra, QString("%1 de %1 etapas").arg(total));
        for (size_t i = 1; i < passos.size(); ++i) {
            EXPECT_EQ(passos[i].total, total);
            // A statement that runs long reports the same count again.
            EXPECT_TRUE(passos[i].feitos - passos[i - 1].feitos == 1 || passos[i].feitos == passos[i - 1].feitos);
            EXPECT_EQ(passos[i].barra, QString("%1 de %2 etapas").arg(passos[i].feitos).arg(total));
            EXPECT_GT(passos[i].pinturas, passos[i - 1].pinturas);
        }
    }
}
