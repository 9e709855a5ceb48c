#include "income/frmcupom.h"
#include "platform/db/database.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "school/blocoinscricao.h"
#include "school/frmcupom2.h"
#include "school/mesadelinhas.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include <poll.h>
#include <unistd.h>

using namespace orv;
using namespace orv::test;

namespace {

// The two desks that draw lines from stock: the event receipts (the main file's products) and the
// Bible school's registrations (the school file's packages).
enum class Mesa { Eventos, Escola };

const QString kProduto = QStringLiteral("CAMISETA");

DataFile arquivoDe(Mesa m) { return m == Mesa::Eventos ? DataFile::Main : DataFile::School; }
QString telaDe(Mesa m) { return m == Mesa::Eventos ? "frmcupom2" : "frmcupom"; }

// The slip windows a save opens, in their place: the desk stays as its save left it.
void semJanelasDeTalao()
{
    for (const char* nome : {"frmimpressao1", "frmimpressao3", "frmimpressao4"})
        ScreenRegistry::instance().overrideFactory(nome, [] { return new QWidget; });
}

MesaDeLinhas* abrirMesa(Mesa m)
{
    ScreenRegistry::instance().show(telaDe(m), ShowMode::Modeless);
    if (m == Mesa::Eventos) return screenAs<FrmCupom2>("frmcupom2")->mesa;
    return screenAs<FrmCupom>("frmcupom")->inscricao->mesa;
}

void fecharMesa(Mesa m)
{
    if (QWidget* w = ScreenRegistry::instance().loaded(telaDe(m))) w->close();
}

// The product clicked in its list, the quantity typed over the "1" it shows, and "OK".
void linha(MesaDeLinhas* d, const QString& quantidade)
{
    chooseAsUser(d->txtdescricao, kProduto);
    d->txtquantidade->setFocus();
    d->txtquantidade->selectAll();
    QTest::keyClicks(d->txtquantidade, quantidade);
    QTest::mouseClick(d->cmdCadItem, Qt::LeftButton);
}

void linhas(MesaDeLinhas* d, const QString& quantidades)
{
    for (const QString& q : quantidades.split(',', Qt::SkipEmptyParts)) linha(d, q);
}

qint64 soma(const QString& quantidades)
{
    qint64 s = 0;
    for (const QString& q : quantidades.split(',', Qt::SkipEmptyParts)) s += q.toLongLong();
    return s;
}

// The stock the desk shows for the product once it is chosen.
QString mostrado(MesaDeLinhas* d)
{
    chooseAsUser(d->txtdescricao, kProduto);
    return d->txtestoque1->text();
}

// F3, as both desks save.
void salvar(MesaDeLinhas* d) { QTest::keyClick(d->txtquantidade, Qt::Key_F3); }

qint64 estoque(Mesa m)
{
    return db::scalar(arquivoDe(m), "SELECT estoque FROM produto WHERE nome = ?", {kProduto}).toLongLong();
}

// Another workstation: this test program again, in a process of its own on the test's data, running the
// test below. It says what its desk shows, saves when told, and ends only when killed.
class OutraEstacao {
public:
    OutraEstacao(Mesa m, const QString& quantidades)
    {
        QProcessEnvironment env = sharedDataEnvironment();
        env.insert("ORVELA_MESA", m == Mesa::Eventos ? "eventos" : "escola");
        env.insert("ORVELA_LINHAS", quantidades);
        m_p.setProcessEnvironment(env);
        m_p.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_also_run_disabled_tests", "--gtest_filter=EstacaoComLinhas.DISABLED_AcrescentaEEspera"});
    }
    ~OutraEstacao() { matar(); }
    // What the workstation said after the word, once it says it; empty (and a failure) when it never does.
    QString esperar(const QString& palavra)
    {
        const QDeadlineTimer limite(120000);
        for (;;) {
            const QStringList ditas = m_lido.split('\n');
            for (int i = 0; i + 1 < ditas.size(); ++i) {
                if (!ditas[i].startsWith(palavra + '\t')) continue;
                m_lido = ditas.mid(i + 1).join('\n');
                return ditas[i].mid(palavra.size() + 1);
            }
            if (limite.hasExpired() || m_p.state() == QProcess::NotRunning) break;
            m_p.waitForReadyRead(200);
            m_lido += QString::fromUtf8(m_p.readAllStandardOutput());
        }
        ADD_FAILURE() << "the other workstation never said " << palavra.toStdString() << ":\n"
                      << m_lido.toStdString() << m_p.readAllStandardError().toStdString();
        return {};
    }
    void salvar() { m_p.write("SALVAR\n"); }
    // As a crash or a power cut ends it: SIGKILL, nothing of its own runs.
    void matar()
    {
        if (m_p.state() == QProcess::NotRunning) return;
        m_p.kill();
        m_p.waitForFinished(30000);
    }

private:
    QProcess m_p;
    QString m_lido;
};

// The next line of the input, the windows kept painted and answering meanwhile; false at its end.
bool lerComando(std::string& comando)
{
    comando.clear();
    for (;;) {
        QApplication::processEvents();
        pollfd entrada{0, POLLIN, 0};
        if (::poll(&entrada, 1, 50) <= 0) continue;
        char c = 0;
        if (::read(0, &c, 1) != 1) return false;
        if (c == '\n') return true;
        comando += c;
    }
}

class EstacaoComLinhas : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        loginAs("ANA");
        semJanelasDeTalao();
    }
};

// Run only by OutraEstacao: the desk of ORVELA_MESA with the lines of ORVELA_LINHAS added through the
// screen and never saved unless told.
TEST_F(EstacaoComLinhas, DISABLED_AcrescentaEEspera)
{
    const Mesa m = qEnvironmentVariable("ORVELA_MESA") == "eventos" ? Mesa::Eventos : Mesa::Escola;
    MesaDeLinhas* d = abrirMesa(m);
    linhas(d, qEnvironmentVariable("ORVELA_LINHAS"));
    std::printf("MOSTRA\t%s\n", mostrado(d).toUtf8().constData());
    std::fflush(stdout);
    std::string comando;
    while (lerComando(comando)) {
        if (comando != "SALVAR") continue;
        prompter.answers = {AnswerYes};
        salvar(d);
        std::printf("SALVO\t%s\n", d->txtestoque1->text().toUtf8().constData());
        std::fflush(stdout);
    }
}

class EstoqueNaQuedaTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo");
        loginAs("ANA");
        semJanelasDeTalao();
    }
    static void produto(Mesa m, qint64 estoque)
    {
        db::execute(arquivoDe(m), "DELETE FROM produto");
        db::execute(arquivoDe(m),
                    "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) VALUES (1, ?, '25,00', "
                    "?, '10,00', 'Camiseta do evento')",
                    {kProduto, estoque});
    }
    // The program started again: its windows and its connections are new.
    static void proximoInicio()
    {
        ScreenRegistry::instance().reset();
        semJanelasDeTalao();
        db::closeAll();
    }
};

// Lines added and never saved take no stock, however the program ends: the other workstations here add them
// through their desk and are killed, or save them; this one saves its own meanwhile, and then starts again.
TEST_F(EstoqueNaQuedaTest, LinesNeverSavedTakeNoStockWhenTheProgramIsKilled)
{
    struct Outra {
        QString quantidades;
        bool salva = false;
    };
    const struct {
        const char* nome;
        Mesa mesa;
        qint64 inicial;
        QList<Outra> outras; // started first; their lines stay unsaved until told
        QString daqui;       // saved here while the others hold theirs
        qint64 naVolta;      // the stored stock at the next start
        QString depois;      // saved at the next start
        qint64 noFim;
    } casos[] = {
        {"event desk: 86, three lines of 2, killed", Mesa::Eventos, 86, {{"2,2,2"}}, {}, 86, {}, 86},
        {"Bible-school desk: 50, three lines of 2, killed", Mesa::Escola, 50, {{"2,2,2"}}, {}, 50, {}, 50},
        {"event desk: two killed, then a save", Mesa::Eventos, 86, {{"2,2,2"}, {"5"}}, {}, 86, "2,3", 81},
        {"Bible-school desk: two killed, then a save", Mesa::Escola, 50, {{"2,2,2"}, {"5"}}, {}, 50, "2,3", 45},
        {"event desk: two workstations, one saves, one killed", Mesa::Eventos, 86, {{"2,2,2"}}, "5", 81, {}, 81},
        {"Bible-school desk: two workstations, one saves, one killed", Mesa::Escola, 50, {{"2,2,2"}}, "5", 45, {}, 45},
        {"event desk: two workstations, both save", Mesa::Eventos, 86, {{"2,2,2", true}}, "5", 75, "1", 74},
        {"Bible-school desk: two workstations, both save", Mesa::Escola, 50, {{"2,2,2", true}}, "5", 39, "1", 38},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        produto(c.mesa, c.inicial);
        std::vector<std::unique_ptr<OutraEstacao>> outras;
        for (const Outra& o : c.outras) {
            outras.push_back(std::make_unique<OutraEstacao>(c.mesa, o.quantidades));
            // Each desk shows the stock as its own lines will leave it.
            EXPECT_EQ(outras.back()->esperar("MOSTRA"), QString::number(c.inicial - soma(o.quantidades)));
        }
        EXPECT_EQ(estoque(c.mesa), c.inicial);
        qint64 guardado = c.inicial;
        if (!c.daqui.isEmpty()) {
            MesaDeLinhas* d = abrirMesa(c.mesa);
            linhas(d, c.daqui);
            prompter.answers = {AnswerYes};
            salvar(d);
            guardado -= soma(c.daqui);
            EXPECT_EQ(estoque(c.mesa), guardado);
            fecharMesa(c.mesa);
        }
        for (size_t i = 0; i < outras.size(); ++i) {
            if (!c.outras[int(i)].salva) continue;
            outras[i]->salvar();
            guardado -= soma(c.outras[int(i)].quantidades);
            // Its desk then shows the stock as stored, this workstation's save included.
            EXPECT_EQ(outras[i]->esperar("SALVO"), QString::number(guardado));
        }
        for (auto& o : outras) o->matar();

        proximoInicio();
        EXPECT_EQ(estoque(c.mesa), c.naVolta);
        MesaDeLinhas* d = abrirMesa(c.mesa);
        EXPECT_EQ(mostrado(d), QString::number(c.naVolta));
        if (!c.depois.isEmpty()) {
            linhas(d, c.depois);
            prompter.answers = {AnswerYes};
            salvar(d);
        }
        EXPECT_EQ(estoque(c.mesa), c.noFim);
        fecharMesa(c.mesa);
        proximoInicio();
        EXPECT_EQ(estoque(c.mesa), c.noFim);
    }
}

} // namespace
