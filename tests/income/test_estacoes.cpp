// Receipts, vouchers and daily entries saved from several workstations, and on a data server that
// stops answering in the middle of a save.
#include "income/frmlancamentosdiarios.h"
#include "income/frmvale.h"
#include "platform/os/settings.h"
#include "platform/ui/screenregistry.h"
#include "recibostest.h"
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
