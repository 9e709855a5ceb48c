// Receipts, vouchers and daily entries saved from several workstations, and on a data server that
// stops answering in the middle of a save.
#include "income/frmlancamentosdiarios.h"
#include "income/frmvale.h"
#include "platform/os/settings.h"
#include "platform/ui/screenregistry.h"
#include "recibostest.h"
#include <cstdio>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

const QString kMaria = "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA";

// The three screens that number their rows as the receipt screen does.
class EstacoesTest : public RecibosTest {
protected:
    struct Tela {
        const char* nome;
        QString tabela;
        QString pergunta;                                    // the save's question for the first number
        QString primeira, segunda;                           // the first and second numbers, as stored in Ficha
        QString ocupada;                                     // the notice when another workstation took the first one
        std::function<KeyToolbar*(EstacoesTest&)> preencher; // opens the screen and types a row
        std::function<void(const QString&)> carregar;        // shows the row with that number
    };
    static std::vector<Tela> telas()
    {
        return {
            {"recibo", "Recibos", "Confirma Inclusão dos dados da Ficha 1 ?", "1", "2",
             "A Ficha 1 foi ocupada por outra estação; este recibo foi salvo como Ficha 2.",
             [](EstacoesTest& t) { return t.reciboDeTrezentos(); },
             [](const QString& n) { screenAs<FrmRecibos>("frmrecibos")->carregarPorNumero(n); }},
            {"vale", "RecibosVale", "Confirma Inclusão dos dados do Vale 1 ?", "1", "2",
             "O Vale 1 foi ocupado por outra estação; este vale foi salvo como Vale 2.",
             [](EstacoesTest& t) {
                 t.tela = screenAs<FrmVale>("frmvale");
                 t.tela->show();
                 t.tela->TXTNOME->setEditText(kMaria);
                 t.tela->txtreferente->setText("ALMOÇO");
                 t.tela->txtvalor->setText("1.234,56");
                 return t.tela->Toolbar1;
             },
             [](const QString& n) { screenAs<FrmVale>("frmvale")->carregarPorNumero(n); }},
            {"lançamento diário", "Reciboslancamentos", "Confirma Inclusão dos dados da Ficha 0001 ?", "0001", "0002",
             "A Ficha 0001 foi ocupada por outra estação; este lançamento foi salvo como Ficha 0002.",
             [](EstacoesTest& t) {
                 auto* d = screenAs<FrmLancamentosDiarios>("frmlancamentosdiarios");
                 d->show();
                 d->txtvencimento->setMaskedText("12/03/2026");
                 d->txtnome->setEditText(kMaria);
                 d->Text3->setText("1.234,56");
                 return d->Toolbar1;
             },
             [](const QString& n) { screenAs<FrmLancamentosDiarios>("frmlancamentosdiarios")->carregarPorNumero(n); }},
        };
    }
    // The receipt of the report: 300,00 in two lines, for a payee with a long accented name.
    void SetUp() override
    {
        RecibosTest::SetUp();
        addConta("010101", "OFERTAS");
    }
    KeyToolbar* reciboDeTrezentos()
    {
        abrir();
        tela->TXTNOME->setEditText(kMaria);
        linha("010101", "Oferta", "150,00");
        linha("010101", "Culto", "150");
        return tela->Toolbar1;
    }
    QString nomeNaFicha(const QString& tabela, const QString& ficha)
    {
        return db::scalar(DataFile::Main, QString("SELECT nome FROM %1 WHERE Ficha = ?").arg(tabela), {ficha})
            .toString();
    }
};

} // namespace

// Another workstation saves under the number the question showed while it is up: the row is stored
// under the next number, and the screen says which, as the member register does.
TEST_F(EstacoesTest, ANumberTakenByAnotherWorkstationIsSaidWithTheNumberStored)
{
    for (const Tela& t : telas()) {
        SCOPED_TRACE(t.nome);
        KeyToolbar* teclas = t.preencher(*this);
        prompter.clear();
        prompter.duringNextQuestion = [&t] {
            otherWorkstationExec(DataFile::Main,
                                 QString("INSERT INTO %1 (Sistema, Ficha, nome) VALUES (1, '%2', 'OUTRA ESTAÇÃO')")
                                     .arg(t.tabela, t.primeira));
        };
        teclas->press("Salvar");
        EXPECT_EQ(prompter.texts(), (QStringList{t.pergunta, t.ocupada}));
        EXPECT_EQ(nomeNaFicha(t.tabela, t.primeira), "OUTRA ESTAÇÃO");
        EXPECT_EQ(nomeNaFicha(t.tabela, t.segunda), kMaria);
        // The next save, with nothing in between, says nothing about numbers.
        t.preencher(*this);
        prompter.clear();
        teclas->press("Salvar");
        EXPECT_EQ(prompter.texts().size(), 1) << prompter.texts().join(" | ").toStdString();
        ScreenRegistry::instance().reset();
    }
}

// A row deleted on another workstation after it was opened here: "Alterar" says it no longer exists
// and writes nothing, on each screen the receipt helpers serve.
TEST_F(EstacoesTest, ChangingARowAnotherWorkstationDeletedSaysItNoLongerExists)
{
    for (const Tela& t : telas()) {
        SCOPED_TRACE(t.nome);
        KeyToolbar* teclas = t.preencher(*this);
        teclas->press("Salvar");
        t.carregar(t.primeira);
        otherWorkstationExec(DataFile::Main, QString("DELETE FROM %1 WHERE Ficha = '%2'").arg(t.tabela, t.primeira));
        prompter.clear();
        teclas->press("Alterar");
        EXPECT_EQ(prompter.texts(), QStringList{"Este registro foi excluído em outra estação depois que foi aberto "
                                                "aqui; ele não existe mais."});
        EXPECT_EQ(count(t.tabela), 0);
        ScreenRegistry::instance().reset();
    }
}

// The report's case: a receipt of 300,00 in two lines whose COMMIT is slow, and the server stops
// answering during it. The user is told only what the server then says: saved (the screen as after
// any save, with the number), or not saved (the receipt still on the screen, and Salvar stores it once).
TEST_F(EstacoesTest, AReceiptWhoseSaveLostItsAnswerIsStoredOnceAndTheMessageSaysWhich)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    Settings::instance().set("pg_timeout", "1");
    const QString servidor = "servidor " + Settings::instance().value("pg_host");
    const struct {
        bool recusa;
        QString disse;
        qint64 recibos; // stored after the press
    } casos[] = {
        {false,
         "O servidor de dados (" + servidor +
             ") demorou a responder, mas a gravação foi confirmada: este recibo foi salvo como Ficha 1.",
         1},
        {true,
         "3151-O servidor de dados (" + servidor +
             ") não respondeu a tempo. Verifique se ele está ligado e acessível pela rede; o que não foi confirmado "
             "como salvo não foi gravado.",
         0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.recusa ? "recusado" : "gravado");
        db::execute(DataFile::Main, "DELETE FROM Recibos");
        db::execute(DataFile::Main, "DELETE FROM Itens1");
        slowCommit(DataFile::Main, "Recibos", 1, c.recusa);
        reciboDeTrezentos();
        prompter.clear();
        modal.shown.clear();
        {
            FrozenCommit parado(2);
            salvar();
            EXPECT_TRUE(parado.froze());
        }
        EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 1 ?", c.disse}));
        EXPECT_EQ(count("Recibos"), c.recibos);
        EXPECT_EQ(count("Itens1"), 2 * c.recibos);
        db::execute(DataFile::Main, "DROP TRIGGER lenta_Recibos ON Recibos");
        if (c.recibos) {
            // As after any save: the receipt printed, the screen emptied for the next one.
            EXPECT_EQ(modal.shown, QStringList{"frmrelreciboZervo"});
            EXPECT_EQ(tela->grdItens->rowCount(), 0);
            EXPECT_EQ(tela->TXTNOME->currentText(), "");
        } else {
            // Still on the screen; saved again, it is stored once.
            EXPECT_EQ(tela->grdItens->rowCount(), 2);
            EXPECT_EQ(tela->TXTNOME->currentText(), kMaria);
            prompter.clear();
            salvar();
            EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 1 ?"});
            EXPECT_EQ(count("Recibos"), 1);
            EXPECT_EQ(count("Itens1"), 2);
        }
        EXPECT_EQ(recibo("1")["Text1"], "300,00");
        ScreenRegistry::instance().reset();
    }
}

// One receipt saved, then the server stops answering the receipt screen's reads: it does not answer in time
// (another workstation holds the table), or the connection is found lost (every socket of the workstation cut on
// its side while idle, as `ss -K` cuts them, or shut). Each read (the account button, a receipt found by its
// number or by its payee) says a read's words whatever ended it, fills nothing, and reads at the next try. A
// save or a change whose connection is found lost at its write says a write's words and stores nothing; saved
// again, it is stored once.
TEST_F(EstacoesTest, AReadSaysAReadsWordsWhateverEndedItAndAWriteAWritesWords)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    Settings::instance().set("pg_timeout", "1");
    const QString servidor = "servidor " + Settings::instance().value("pg_host");
    const QString leituraPerdida = "3151-A conexão com o servidor de dados (" + servidor +
                                   ") foi perdida. Verifique se ele está ligado e acessível pela rede e tente de novo.";
    const QString leituraSemResposta = "3151-O servidor de dados (" + servidor +
                                       ") não respondeu a tempo. Verifique se ele está ligado e acessível pela rede e "
                                       "tente de novo quando ele voltar a responder.";
    const QString gravacaoPerdida = "3151-A conexão com o servidor de dados foi perdida; o que não foi confirmado como "
                                    "salvo não foi gravado. Tente novamente.";
    reciboDeTrezentos();
    salvar();
    ASSERT_EQ(count("Recibos"), 1);

    enum class Fim { Limite, Abortada, Fechada };
    const struct {
        const char* nome;
        Fim fim;
    } fins[] = {{"sem resposta a tempo", Fim::Limite},
                {"conexão abortada na estação", Fim::Abortada},
                {"conexão fechada na estação", Fim::Fechada}};
    // The read, ended the way given; false where this machine cannot end it so.
    const auto lerAte = [](Fim fim, const QString& tabela, const std::function<void()>& ler) {
        if (fim == Fim::Limite) {
            const TableHeldElsewhere trava(tabela);
            ler();
            return true;
        }
        const CutConnection corte(fim == Fim::Abortada ? CutConnection::Aborted : CutConnection::Shutdown,
                                  CutConnection::Now);
        if (!corte.possible()) return false;
        ler();
        return true;
    };
    const struct {
        const char* leitura;
        QString tabela; // the table it reads first
        std::function<void()> preparar, ler;
        std::function<QString()> mostrado; // what the screen shows of what it read
        QString lido;
    } leituras[] = {
        {"o botão da conta", "\"PlanoContas\"",
         [this] {
             tela->Toolbar1->press("Novo");
             tela->TXTNOME->setEditText(kMaria);
             tela->txtreferente->setText("Oferta 1");
             tela->txtcod->setEditText("010101");
         },
         [this] { tela->Command6->click(); }, [this] { return tela->txtdescricao2->text(); }, "OFERTAS"},
        {"o recibo pelo número", "\"Recibos\"", [this] { tela->Toolbar1->press("Novo"); },
         [this] { tela->carregarPorNumero("1"); }, [this] { return tela->TXTNOME->currentText(); }, kMaria},
        {"o recibo pelo nome", "\"Recibos\"", [this] { tela->Toolbar1->press("Novo"); },
         [this] { tela->carregarPorNome(kMaria); }, [this] { return tela->txtficha->currentText(); }, "1"},
    };
    for (const auto& l : leituras) {
        for (const auto& f : fins) {
            SCOPED_TRACE(std::string(l.leitura) + ", " + f.nome);
            l.preparar();
            prompter.clear();
            if (!lerAte(f.fim, l.tabela, l.ler)) {
                std::fprintf(stderr, "%s: not made here (it needs the right to destroy a socket)\n", f.nome);
                continue;
            }
            EXPECT_EQ(prompter.texts(), QStringList{f.fim == Fim::Limite ? leituraSemResposta : leituraPerdida});
            EXPECT_EQ(l.mostrado(), QString());
            prompter.clear();
            l.ler();
            EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('\n').toStdString();
            EXPECT_EQ(l.mostrado(), l.lido);
        }
    }

    // A save or a change whose connection is found lost: cut before the press (the press's own reads meet it,
    // the number or the row it checks) or while its question is up (its write meets it).
    const struct {
        const char* escrita;
        std::function<QString(int)> preparar; // types the write's n-th try; gives its question
        QString tecla;
        std::function<QString()> gravado;                  // what is stored of it
        std::function<QString(const QString&, int)> salva; // what is stored of it once the n-th try is stored
    } escritas[] = {
        {"Salvar",
         [this](int) {
             tela->Toolbar1->press("Novo");
             tela->TXTNOME->setEditText(kMaria);
             linha("010101", "Oferta 1", "10");
             return "Confirma Inclusão dos dados da Ficha " + QString::number(count("Recibos") + 1) + " ?";
         },
         "Salvar", [this] { return QString::number(count("Recibos")); },
         [](const QString& antes, int) { return QString::number(antes.toInt() + 1); }},
        {"Alterar",
         [this](int n) {
             tela->carregarPorNumero("1");
             tela->TXTNOME->setEditText(QString("JOSÉ DA SILVA %1").arg(n));
             return QString("Confirma a Alteração da Ficha  -  1  ?");
         },
         "Alterar", [this] { return recibo("1")["nome"]; },
         [](const QString&, int n) { return QString("JOSÉ DA SILVA %1").arg(n); }},
    };
    int n = 0;
    for (const auto& e : escritas) {
        for (const bool naPergunta : {false, true}) {
            for (const CutConnection::Way como : {CutConnection::Aborted, CutConnection::Shutdown}) {
                SCOPED_TRACE(std::string(e.escrita) + (naPergunta ? ", durante a pergunta" : ", antes") +
                             (como == CutConnection::Aborted ? ", abortada" : ", fechada"));
                const QString pergunta = e.preparar(++n);
                const QString antes = e.gravado();
                prompter.clear();
                prompter.answers = {AnswerYes};
                bool cortada = false;
                const auto cortar = [&] { cortada = CutConnection(como, CutConnection::Now).possible(); };
                if (naPergunta) prompter.duringNextQuestion = cortar;
                else cortar();
                tela->Toolbar1->press(e.tecla);
                prompter.duringNextQuestion = {};
                if (!cortada) continue;
                EXPECT_EQ(prompter.texts(),
                          naPergunta ? (QStringList{pergunta, gravacaoPerdida}) : QStringList{gravacaoPerdida});
                EXPECT_EQ(e.gravado(), antes);
                // Still on the screen: pressed again, it is stored once.
                prompter.clear();
                prompter.answers = {AnswerYes};
                tela->Toolbar1->press(e.tecla);
                EXPECT_EQ(prompter.texts().value(0), pergunta);
                EXPECT_EQ(e.gravado(), e.salva(antes, n));
            }
        }
    }
}
