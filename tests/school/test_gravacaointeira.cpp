// The Bible-school desk's saves over two data files (the registration with its instalments, the payer with its
// slip) are stored whole or said true, and a press after a failure completes or settles what the last one left:
// nothing is stored twice and the stock is taken once.
#include "income/frmcupom.h"
#include "platform/os/settings.h"
#include "school/frmcupom2.h"
#include "cupomtest.h"
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

using namespace orv;
using namespace orv::test;

namespace {

const QString kPacote = QStringLiteral("PACOTE ZEB");
const QString kNome = QStringLiteral("Zé D'Ávila");

// How the second file of a save fails at its first press: its COMMIT refused; its server process ended in the
// COMMIT; its connection cut while the COMMIT runs on (the answer lost, the save stored); the server stopped in
// the COMMIT past the look-up's patience (for `segundos`).
enum class Falha { Recusada, Encerrada, Cortada, Parada };
// A press of the save's button: what the test does first (the failure lifted; with `encerraAoSoltar` the stopped
// server process is ended as it is let go, so that its save is never stored), what the user reads, and what is
// stored after it (not looked at when empty: the server finishes the save on its own meanwhile).
struct Passo {
    bool libera = false, encerraAoSoltar = false;
    QStringList disse;
    QStringList gravado;
    bool mesaAberta = true;
};
struct Caso {
    const char* nome;
    bool sqlite, servidor;
    Falha falha;
    double segundos;
    std::vector<Passo> passos;
};
// One of the desk's saves over two data files as the table drives it: the table of its second file that fails,
// the file whose connection holds the save on the server, how it is typed into the desk (the button that stores
// it) and what it stored, with the stock.
struct Gravacao {
    DataFile segundo;
    QString tabela;
    DataFile primeiro;
    std::function<QPushButton*()> digitar;
    std::function<QStringList()> gravado;
};

class GravacaoInteiraTest : public CupomTest {
protected:
    void SetUp() override
    {
        CupomTest::SetUp();
        Settings::instance().set("pg_timeout", "1");
        cedenteConfigurado();
        pacote(kPacote, "150,00", 20, "40,00", 1);
        // The office's last registration: the next is Nº 1358.
        db::execute(DataFile::School, "INSERT INTO itens1 (orcamento, cliente) VALUES (1357, 'Outra')");
    }
    // The registration, typed as the clerk types it: 4 packages of 150,00 (stock 20), a down payment
    // of 100 and the balance of 500,00 in 2 instalments.
    BlocoInscricao* inscricaoDigitada()
    {
        BlocoInscricao* b = abrir();
        typeText(b->txtnome, kNome);
        chooseAsUser(mesa()->txtdescricao, kPacote);
        mesa()->txtquantidade->selectAll();
        QTest::keyClicks(mesa()->txtquantidade, "4");
        QTest::mouseClick(mesa()->cmdCadItem, Qt::LeftButton);
        EXPECT_EQ(mesa()->linhas(), 1);
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(b->txtsinal, &entra);
        QTest::keyClicks(b->txtsinal, "100");
        chooseAsUser(b->txtnumeroparcelas, "2");
        return b;
    }
    // A registration's payer paid by slip, typed into the desk.
    BlocoInscricao* boletoDigitado()
    {
        BlocoInscricao* b = abrir();
        digitarBoleto(b, kNome);
        return b;
    }
    static QStringList inscricoes()
    {
        return firstColumn(DataFile::School, "SELECT orcamento || '|' || Qtde FROM itens1 WHERE orcamento > 1357");
    }
    static QStringList parcelas()
    {
        return firstColumn(DataFile::Main,
                           "SELECT codcredortexto || '|' || doc || '|' || valor FROM pagar ORDER BY doc");
    }
    static QStringList sacados() { return firstColumn(DataFile::Altera, "SELECT CODSAC || '|' || NOMESAC FROM TBSAC"); }
    static QStringList boletos()
    {
        return firstColumn(DataFile::Dados, "SELECT numeroreg || '|' || CODSAC || '|' || VALORDOC FROM tbdados");
    }
    static bool mesaAberta()
    {
        QApplication::processEvents();
        return ScreenRegistry::instance().isLoaded("frmcupom");
    }
    QString servidor() const { return "servidor de dados (servidor " + Settings::instance().value("pg_host") + ")"; }
    // Each case of a save over two data files, from the desk typed afresh.
    void percorrer(const Gravacao& g, const std::vector<Caso>& casos);
    // The desks and the slip window a save opened, closed before the next case.
    static void fecharTudo()
    {
        QApplication::processEvents();
        for (const char* nome : {"frmcupom", "frmcupom2", "frmimpressao1", "frmimpressao3"})
            if (QWidget* w = ScreenRegistry::instance().loaded(nome)) w->close();
        QApplication::processEvents();
    }
};

const QString kPerdida = "3151-A conexão com o servidor de dados foi perdida; o que não foi confirmado como salvo não "
                         "foi gravado. Tente novamente.";

} // namespace

void GravacaoInteiraTest::percorrer(const Gravacao& g, const std::vector<Caso>& casos)
{
    for (const Caso& c : casos) {
        if (!(onPostgres() ? c.servidor : c.sqlite)) continue;
        SCOPED_TRACE(c.nome);
        for (const auto& [arquivo, sql] : std::initializer_list<std::pair<DataFile, const char*>>{
                 {DataFile::School, "DELETE FROM itens1 WHERE orcamento > 1357"},
                 {DataFile::School, "UPDATE produto SET estoque = 20"},
                 {DataFile::Main, "DELETE FROM pagar"},
                 {DataFile::Altera, "DELETE FROM TBSAC"},
                 {DataFile::Dados, "DELETE FROM tbdados"}})
            db::execute(arquivo, sql);
        QPushButton* botao = g.digitar();
        std::unique_ptr<FrozenCommit> parado;
        std::unique_ptr<CutConnection> corte;
        if (c.falha == Falha::Recusada) {
            refuseCommits(g.segundo, g.tabela);
        } else {
            slowCommit(g.segundo, g.tabela, c.falha == Falha::Encerrada ? 5 : 1);
            if (c.falha == Falha::Cortada)
                corte = std::make_unique<CutConnection>(CutConnection::Shutdown, CutConnection::AtCommit, g.primeiro);
            else
                parado = std::make_unique<FrozenCommit>(
                    c.segundos, c.falha == Falha::Encerrada ? FrozenCommit::Terminate : FrozenCommit::Stop);
        }
        bool liberada = false;
        const auto liberar = [&] {
            if (std::exchange(liberada, true)) return;
            parado.reset();
            corte.reset();
            if (c.falha == Falha::Recusada) acceptCommits(g.segundo, g.tabela);
            // Another workstation's statement waits for a COMMIT let go a moment ago to end.
            else otherWorkstationExec(g.segundo, "DROP TRIGGER lenta_" + g.tabela + " ON " + g.tabela);
        };
        for (size_t i = 0; i < c.passos.size(); ++i) {
            const Passo& p = c.passos[i];
            SCOPED_TRACE(i + 1);
            if (p.encerraAoSoltar) parado->endWhenLetGo();
            if (p.libera) liberar();
            prompter.clear();
            prompter.answers = {AnswerYes};
            QTest::mouseClick(botao, Qt::LeftButton);
            EXPECT_EQ(prompter.texts(), p.disse);
            if (!p.gravado.isEmpty()) EXPECT_EQ(g.gravado(), p.gravado);
            EXPECT_EQ(mesaAberta(), p.mesaAberta);
            if (!p.mesaAberta) break;
        }
        liberar();
        fecharTudo();
    }
}

// SALVAR of a registration with a balance in 2 instalments, its second file failing in each way: refused at
// the COMMIT, its server process ended in the COMMIT, its answer lost (and found stored), its answer lost and
// its fate not known. On the server the save is one transaction: nothing of it is stored, or all of it. Two SQLite
// files cannot commit as one: the registration and its stock are stored, the message says the instalments
// are not, and SALVAR posts them alone. A press after a save whose fate was not known asks first what became
// of it. Whatever happened, the registration is stored once (Nº 1358, never 1359 beside it) and its 4 packages
// leave the stock once.
TEST_F(GravacaoInteiraTest, ARegistrationAndItsInstalmentsAreStoredWholeOrCompletedOnce)
{
    const QString pergunta = "Fechar Cupom Nº 1358 ?";
    const QStringList nada{"estoque 20"}, soAInscricao{"1358|4", "estoque 16"},
        inteira{"1358|4", "1358|01|250,00", "1358|02|250,00", "estoque 16"};
    const QString confirmada =
        "O " + servidor() +
        " demorou a responder, mas a gravação foi confirmada: esta inscrição foi salva como Cupom Nº 1358.";
    const QString concluida = "A gravação anterior foi concluída: esta inscrição foi salva como Cupom Nº 1358.";
    const QString desconhecida = "3151-O " + servidor() +
                                 " não respondeu a tempo, e não foi possível saber se a gravação foi concluída. Quando "
                                 "ele voltar a responder, confira se ela foi gravada antes de gravar de novo.";
    const QString aindaDesconhecida = "O " + servidor() +
                                      " ainda não respondeu se a gravação anterior foi concluída; nada foi gravado de "
                                      "novo. Tente outra vez quando ele voltar a responder.";
    const std::vector<Caso> casos{
        {"recusada no COMMIT (SQLite: gravada só a inscrição)",
         true,
         false,
         Falha::Recusada,
         0,
         {{false,
           false,
           {pergunta, "A inscrição Nº 1358 e o estoque dos seus pacotes foram gravados, mas as parcelas dela não foram "
                      "lançadas em Contas a Receber. Clique em SALVAR de novo para lançá-las; a inscrição não será "
                      "gravada outra vez."},
           soAInscricao},
          {false,
           false,
           {"A inscrição Nº 1358 e o estoque dos seus pacotes estão gravados, mas as parcelas dela ainda não foram "
            "lançadas em Contas a Receber. Clique em SALVAR de novo para lançá-las; a inscrição não será gravada outra "
            "vez."},
           soAInscricao},
          {true,
           false,
           {"As 2 parcelas da inscrição Nº 1358 foram lançadas em Contas a Receber; a inscrição e o estoque dos seus "
            "pacotes já estavam gravados."},
           inteira,
           false}}},
        {"recusada no COMMIT (servidor: nada gravado)",
         false,
         true,
         Falha::Recusada,
         0,
         {{false, false, {pergunta, "Não pode haver campos em branco !!!"}, nada},
          {true, false, {pergunta}, inteira, false}}},
        {"processo do servidor encerrado no COMMIT",
         false,
         true,
         Falha::Encerrada,
         0,
         {{false, false, {pergunta, kPerdida}, nada}, {true, false, {pergunta}, inteira, false}}},
        {"resposta perdida, gravada",
         false,
         true,
         Falha::Cortada,
         0,
         {{false, false, {pergunta, confirmada}, inteira, false}}},
        {"desfecho desconhecido; o próximo SALVAR pergunta: gravada",
         false,
         true,
         Falha::Parada,
         5.5,
         {{false, false, {pergunta, desconhecida}}, {true, false, {concluida}, inteira, false}}},
        {"desfecho desconhecido duas vezes; o processo encerrado, o próximo SALVAR grava",
         false,
         true,
         Falha::Parada,
         8.5,
         {{false, false, {pergunta, desconhecida}},
          {false, false, {aindaDesconhecida}},
          {true, true, {pergunta}, inteira, false}}},
    };
    percorrer({DataFile::Main, "pagar", DataFile::School,
               [this] {
                   BlocoInscricao* b = inscricaoDigitada();
                   return b->Command3;
               },
               [this] { return inscricoes() + parcelas() + QStringList{QString("estoque %1").arg(estoque(kPacote))}; }},
              casos);
}

// "1ª Parc. Boleto" with its slip failing in each way: the payer row and the slip row are stored together or
// not at all; where two SQLite files cannot, the message says the payer was stored and the next press of the
// button writes the slip alone. There is never a second payer row for one slip.
TEST_F(GravacaoInteiraTest, APayerAndItsSlipAreStoredWholeOrCompletedOnce)
{
    const QString pergunta = "SALVAR BOLETO DE 10/03/2007 ?";
    const QStringList nada{"Nº "}, soOSacado{"42|" + kNome, "Nº "},
        inteiro{"42|" + kNome, "00001|42|250,00", "Nº 00001"};
    const QString desconhecida = "3151-O " + servidor() +
                                 " não respondeu a tempo, e não foi possível saber se a gravação foi concluída. Quando "
                                 "ele voltar a responder, confira se ela foi gravada antes de gravar de novo.";
    const std::vector<Caso> casos{
        {"recusada no COMMIT (SQLite: gravado só o sacado)",
         true,
         false,
         Falha::Recusada,
         0,
         {{false,
           false,
           {pergunta, "O sacado " + kNome +
                          " (inscrição Nº 42) foi gravado, mas o boleto de 10/03/2007 não foi gravado. Clique de novo "
                          "no mesmo botão para gravar só o boleto; o sacado não será gravado outra vez."},
           soOSacado},
          {true, false, {"O boleto Nº 00001 de 10/03/2007 foi gravado; o sacado já estava gravado."}, inteiro}}},
        {"recusada no COMMIT (servidor: nada gravado)",
         false,
         true,
         Falha::Recusada,
         0,
         {{false, false, {pergunta, "Não pode haver campos em branco !!!"}, nada}, {true, false, {pergunta}, inteiro}}},
        {"processo do servidor encerrado no COMMIT",
         false,
         true,
         Falha::Encerrada,
         0,
         {{false, false, {pergunta, kPerdida}, nada}, {true, false, {pergunta}, inteiro}}},
        {"resposta perdida, gravada",
         false,
         true,
         Falha::Cortada,
         0,
         {{false,
           false,
           {pergunta, "O " + servidor() + " demorou a responder, mas a gravação foi confirmada."},
           inteiro}}},
        {"desfecho desconhecido; o próximo clique pergunta: gravado",
         false,
         true,
         Falha::Parada,
         5.5,
         {{false, false, {pergunta, desconhecida}},
          {true, false, {"A gravação anterior foi concluída: o boleto foi salvo como Nº 00001."}, inteiro}}},
    };
    BlocoInscricao* b = nullptr;
    percorrer({DataFile::Dados, "tbdados", DataFile::Altera,
               [&] {
                   b = boletoDigitado();
                   return b->cmd1parc;
               },
               [&] { return sacados() + boletos() + QStringList{"Nº " + b->txtnumeroreg->text()}; }},
              casos);
}

// Another workstation stores the number the question showed: the registration is stored under the next one,
// and the desk says so in its question's words.
TEST_F(GravacaoInteiraTest, ANumberTakenByAnotherWorkstationIsSaid)
{
    BlocoInscricao* b = inscricaoDigitada();
    prompter.answers = {AnswerYes};
    prompter.duringNextQuestion = [] {
        otherWorkstationExec(DataFile::School,
                             "INSERT INTO itens1 (orcamento, cliente) VALUES (1358, 'Outra estação')");
    };
    QTest::mouseClick(b->Command3, Qt::LeftButton);
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Fechar Cupom Nº 1358 ?", "O Cupom Nº 1358 foi ocupado por outra estação; "
                                                     "esta inscrição foi salva como Cupom Nº 1359."}));
    EXPECT_EQ(prompter.last().title, "Zeb");
    EXPECT_EQ(firstColumn(DataFile::School, "SELECT orcamento FROM itens1 WHERE cliente = ?", {kNome}),
              QStringList{"1359"});
    EXPECT_EQ(parcelas(), (QStringList{"1359|01|250,00", "1359|02|250,00"}));
    EXPECT_FALSE(mesaAberta());
}

// The server restarted while a desk was open (every session of the program ended): the first press says the
// connection was lost, and the first retry stores, once: the Bible-school desk's SALVAR and "1ª Parc. Boleto",
// and the event desk's SALVAR.
TEST_F(GravacaoInteiraTest, AfterARestartTheFirstRetryStores)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    const QString leitura = "3151-A conexão com o " + servidor() +
                            " foi perdida. Verifique se ele está ligado e acessível pela rede e tente de novo.";
    db::execute(DataFile::Main, "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) VALUES (1, "
                                "'CAMISETA', '30,00', 10, '10,00', '.')");
    FrmCupom2* eventos = nullptr;
    const struct {
        const char* mesa;
        std::function<QPushButton*()> abrir;
        QStringList primeira, segunda;
        std::function<QStringList()> gravado;
        QStringList esperado;
    } casos[] = {
        {"SALVAR da Escola Bíblica",
         [&] { return inscricaoDigitada()->Command3; },
         {leitura},
         {"Fechar Cupom Nº 1358 ?"},
         [] { return inscricoes() + parcelas(); },
         {"1358|4", "1358|01|250,00", "1358|02|250,00"}},
        {"1ª Parc. Boleto",
         [&] { return boletoDigitado()->cmd1parc; },
         {"SALVAR BOLETO DE 10/03/2007 ?", kPerdida},
         {"SALVAR BOLETO DE 10/03/2007 ?"},
         [] { return sacados() + boletos(); },
         {"42|" + kNome, "00001|42|250,00"}},
        {"Salvar da mesa de eventos",
         [&] {
             ScreenRegistry::instance().show("frmcupom2", ShowMode::Modeless);
             eventos = screenAs<FrmCupom2>("frmcupom2");
             chooseAsUser(eventos->mesa->txtdescricao, "CAMISETA");
             QTest::mouseClick(eventos->mesa->cmdCadItem, Qt::LeftButton);
             return static_cast<QPushButton*>(nullptr);
         },
         {"Fechar Recibo Nº 1 ?", kPerdida},
         {"Fechar Recibo Nº 1 ?"},
         [] {
             return firstColumn(DataFile::Main, "SELECT orcamento || '|' || qtde FROM itens2") +
                    firstColumn(DataFile::Main, "SELECT estoque FROM produto");
         },
         {"1|1", "9"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mesa);
        QPushButton* botao = c.abrir();
        const auto pressionar = [&] {
            prompter.clear();
            prompter.answers = {AnswerYes};
            if (botao) QTest::mouseClick(botao, Qt::LeftButton);
            else tecla(eventos->txtcidade, Qt::Key_F3);
        };
        // Every data file in use when the server restarts.
        for (DataFile f : {DataFile::Main, DataFile::Users, DataFile::School, DataFile::Altera, DataFile::Dados})
            db::scalar(f, "SELECT 1");
        serverRestarts();
        pressionar();
        EXPECT_EQ(prompter.texts(), c.primeira);
        pressionar();
        EXPECT_EQ(prompter.texts(), c.segunda);
        EXPECT_EQ(c.gravado(), c.esperado);
        fecharTudo();
    }
}
