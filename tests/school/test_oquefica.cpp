// What the Bible-school desk leaves as posted and what it still owes: ALTERA of a registration whose instalments
// were posted (and whose slip was recorded) names what stays as it was and posts nothing; a desk that stored a save in
// part asks before it is closed or cleared, and says where to post the rest when the user lets it go.
#include "cupomtest.h"
#include "platform/os/ptbr.h"
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace orv;
using namespace orv::test;

namespace {

const QString kNome = QStringLiteral("Zé D'Ávila");
const QString kPacote = QStringLiteral("PACOTE ZEB");

class OQueFicaTest : public CupomTest {
protected:
    void SetUp() override
    {
        CupomTest::SetUp();
        cedenteConfigurado();
        pacote(kPacote, "200,00", 20, "40,00", 1);
        // Two registrations of other participants: the one typed here is Nº 3.
        for (int n : {1, 2})
            db::execute(DataFile::School, "INSERT INTO itens1 (orcamento, norcamento, cliente) VALUES (?, ?, ?)",
                        {n, QString::number(n), QString("Outra %1").arg(n)});
    }
    // The registration as the clerk types it: 1 package of 200,00, paid by slip, a down payment of 50,00 and the
    // balance of 150,00 in `parcelas` instalments from 15/01/2027 (none when empty).
    BlocoInscricao* digitar(const QString& parcelas)
    {
        BlocoInscricao* b = abrir();
        typeText(b->txtnome, kNome);
        retypeText(b->txtendereco, "Rua A, 1");
        retypeText(b->txtcep, "01310100");
        typeText(b->txtcidade, "São Paulo");
        chooseAsUser(mesa()->txtdescricao, kPacote);
        retypeText(mesa()->txtquantidade, "1");
        QTest::mouseClick(mesa()->cmdCadItem, Qt::LeftButton);
        EXPECT_EQ(mesa()->linhas(), 1);
        retypeText(b->txtsinal, "50");
        // The payment form clicked: the balance follows the down payment.
        QFocusEvent sai(QEvent::FocusOut, Qt::MouseFocusReason), entra(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(b->txtsinal, &sai);
        QApplication::sendEvent(b->txtpagamento, &entra);
        chooseAsUser(b->txtpagamento, "Boleto");
        EXPECT_EQ(b->txtsaldo->text(), "150,00");
        if (!parcelas.isEmpty()) chooseAsUser(b->txtnumeroparcelas, parcelas);
        retypeText(b->txtdatacon, "15012027");
        return b;
    }
    // Typed and stored by SALVAR and "Sim"; the slip window it opens is closed unprinted. With `boleto`, its first
    // slip is recorded first for 10/02/2027 by "1ª Parc. Boleto", before the registration has a number.
    void inscrever(const QString& parcelas, bool boleto = false)
    {
        BlocoInscricao* b = digitar(parcelas);
        if (boleto) {
            prompter.clear();
            retypeText(b->txt1pag, "10022027");
            prompter.answers = {AnswerYes};
            QTest::mouseClick(b->cmd1parc, Qt::LeftButton);
            EXPECT_EQ(prompter.texts(), QStringList{"SALVAR BOLETO DE 10/02/2027 ?"});
        }
        salvarSemTalao(b);
    }
    // The registration chosen again in NOME, its first slip recorded for 10/02/2027 by "1ª Parc. Boleto", and the
    // desk closed.
    void gravarBoleto()
    {
        BlocoInscricao* b = abrir();
        chooseAsUser(b->txtnome, kNome);
        chooseAsUser(b->txtpagamento, "Boleto");
        retypeText(b->txt1pag, "10022027");
        prompter.answers = {AnswerYes};
        QTest::mouseClick(b->cmd1parc, Qt::LeftButton);
        EXPECT_EQ(prompter.texts(), QStringList{"SALVAR BOLETO DE 10/02/2027 ?"});
        QTest::mouseClick(tela->Command15, Qt::LeftButton);
        assentar();
        prompter.clear();
    }
    static QStringList pagar()
    {
        return firstColumn(DataFile::Main, "SELECT codcredortexto || '|' || doc || '|' || vencimento || '|' || valor "
                                           "|| '|' || pago || '|' || pagotexto || '|' || pagamento FROM pagar ORDER BY "
                                           "rowid");
    }
    static QStringList boletos()
    {
        return firstColumn(DataFile::Dados,
                           "SELECT numeroreg || '|' || NUMDOC || '|' || datavenc || '|' || VALORDOC FROM tbdados");
    }
    static QStringList sacados() { return firstColumn(DataFile::Altera, "SELECT CODSAC || '|' || NOMESAC FROM TBSAC"); }
    static QStringList inscricao()
    {
        return firstColumn(DataFile::School,
                           "SELECT orcamento || '|' || totalcupom || '|' || sinal || '|' || saldo || '|' || parcelas "
                           "|| '|' || datapar FROM itens1 WHERE cliente = ?",
                           {kNome});
    }
    static bool mesaAberta()
    {
        assentar();
        return ScreenRegistry::instance().isLoaded("frmcupom");
    }
};

const QString kPergunta = "Confirma a Alteração da Inscrição  -  " + kNome + "  ?";
const QString kParcelas = " As parcelas já lançadas continuam como foram lançadas: 01 Parcela 15/01/2027 75,00 (já "
                          "recebida em 14/01/2027); 02 Parcela 15/02/2027 75,00.";
const QString kBoleto = " O boleto já gravado continua como foi gravado: Nº 00001 de 10/02/2027 150,00.";

} // namespace

// ALTERA of registration 3 (200,00, down payment 50,00, 2 x 75,00 posted, the first already received, and a slip
// recorded before SALVAR or under its number) over each field its instalments and slip follow from: the change is
// stored, nothing is posted or changed in Contas a Receber or among the slips, and the notice names each instalment
// (and which is received) and the slip, which stay as they were; another participant's slip is not named. A change of
// anything else says nothing more.
TEST_F(OQueFicaTest, AlteraNamesTheInstalmentsAndTheSlipThatStayAsPosted)
{
    enum Boleto { Nenhum, AntesDeSalvar, PeloNome };
    const struct Caso {
        const char* mudanca;
        QString parcelas; // Nº Parc. typed at the registration
        Boleto boleto;    // a slip recorded for it: before SALVAR, or by the registration chosen again in NOME
        std::function<void(BlocoInscricao*)> digitar;
        QString aviso; // what ALTERA says after its question; empty: nothing more
        QString gravada;
    } casos[] = {
        {"SINAL 50,00 -> 100,00", "2", Nenhum, [](BlocoInscricao* b) { retypeText(b->txtsinal, "100"); },
         "A inscrição 3 foi alterada: o sinal de entrada passou de 50,00 para 100,00 e o saldo a receber passou de "
         "150,00 para 100,00." +
             kParcelas + " Se for preciso, ajuste-as em Contas a Receber.",
         "3|200,00|100,00|100,00|2|15/01/2027"},
        {"Nº Parc. 2 -> 3", "2", PeloNome, [](BlocoInscricao* b) { chooseAsUser(b->txtnumeroparcelas, "3"); },
         "A inscrição 3 foi alterada: o número de parcelas passou de 2 para 3." + kParcelas + kBoleto +
             " Se for preciso, ajuste as parcelas em Contas a Receber e o boleto no programa de boletos.",
         "3|200,00|50,00|150,00|3|15/01/2027"},
        {"Data Vencimento 15/01/2027 -> 20/03/2027", "2", Nenhum,
         [](BlocoInscricao* b) { retypeText(b->txtdatacon, "20032027"); },
         "A inscrição 3 foi alterada: a data de vencimento passou de 15/01/2027 para 20/03/2027." + kParcelas +
             " Se for preciso, ajuste-as em Contas a Receber.",
         "3|200,00|50,00|150,00|2|20/03/2027"},
        {"SALDO A RECEBER typed, 150,00 -> 120,00", "2", Nenhum,
         [](BlocoInscricao* b) { retypeText(b->txtsaldo, "120"); },
         "A inscrição 3 foi alterada: o saldo a receber passou de 150,00 para 120,00." + kParcelas +
             " Se for preciso, ajuste-as em Contas a Receber.",
         "3|200,00|50,00|120,00|2|15/01/2027"},
        {"the total, by the quantity 1 -> 2", "2", AntesDeSalvar,
         [](BlocoInscricao* b) { retypeText(b->mesa->txtquantidade, "2"); },
         "A inscrição 3 foi alterada: o total passou de 200,00 para 400,00 e o saldo a receber passou de 150,00 para "
         "350,00." +
             kParcelas + kBoleto +
             " Se for preciso, ajuste as parcelas em Contas a Receber e o boleto no programa de boletos.",
         "3|400,00|50,00|350,00|2|15/01/2027"},
        {"the down payment of a registration with a slip and no instalment", "", AntesDeSalvar,
         [](BlocoInscricao* b) { retypeText(b->txtsinal, "100"); },
         "A inscrição 3 foi alterada: o sinal de entrada passou de 50,00 para 100,00 e o saldo a receber passou de "
         "150,00 para 100,00." +
             kBoleto + " Se for preciso, ajuste-o no programa de boletos.",
         "3|200,00|100,00|100,00|0|15/01/2027"},
        {"the congregation: nothing the instalments follow from",
         "2",
         PeloNome,
         [](BlocoInscricao* b) { retypeText(b->txtcongregacao, "VILA NOVA"); },
         {},
         "3|200,00|50,00|150,00|2|15/01/2027"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mudanca);
        db::execute(DataFile::School, "DELETE FROM itens1 WHERE orcamento > 2");
        db::execute(DataFile::Main, "DELETE FROM pagar");
        db::execute(DataFile::Altera, "DELETE FROM TBSAC");
        db::execute(DataFile::Dados, "DELETE FROM tbdados");
        inscrever(c.parcelas, c.boleto == AntesDeSalvar);
        // The first instalment received in Contas a Receber.
        db::execute(DataFile::Main,
                    "UPDATE pagar SET pago = 1, pagotexto = 'Sim', pagamento = '2027-01-14' WHERE doc = '01'");
        if (c.boleto == PeloNome) gravarBoleto();
        ASSERT_EQ(boletos(),
                  c.boleto == Nenhum
                      ? QStringList{}
                      : QStringList{QString("00001|%1|10022027|150,00").arg(c.boleto == PeloNome ? "3" : "")});
        // Another participant's slip, recorded before a registration number.
        db::execute(DataFile::Dados,
                    "INSERT INTO tbdados (numeroreg, NUMDOC, NOMESAC, datavenc, VALORDOC) VALUES ('00002', '', "
                    "'Outra 1', '10022027', '90,00')");
        const QStringList lancadas = pagar(), gravados = boletos();
        ASSERT_EQ(lancadas.size(), c.parcelas.isEmpty() ? 0 : 2);

        BlocoInscricao* b = abrir();
        chooseAsUser(b->txtnome, kNome);
        ASSERT_EQ(b->txtorcamento->text(), "3");
        c.digitar(b);
        prompter.clear();
        prompter.answers = {AnswerYes};
        QTest::mouseClick(b->Command4, Qt::LeftButton);
        EXPECT_EQ(prompter.texts(), (c.aviso.isEmpty() ? QStringList{kPergunta} : QStringList{kPergunta, c.aviso}));
        if (!c.aviso.isEmpty()) EXPECT_EQ(prompter.last().icon, Icon::Information);
        EXPECT_EQ(inscricao(), QStringList{c.gravada});
        EXPECT_EQ(pagar(), lancadas);
        EXPECT_EQ(boletos(), gravados);
        QTest::mouseClick(tela->Command15, Qt::LeftButton);
        EXPECT_FALSE(mesaAberta());
    }
}

// A registration stored on SQLite without its instalments (the main file refused them): each way of leaving the desk
// (FECHAR, the window's close box, Esc, NOVO) asks first. "Não" keeps the desk as it was, and SALVAR then posts the
// instalments; "Sim" lets them go, says where to post them and what, and the desk closes (NOVO opens it empty).
TEST_F(OQueFicaTest, ADeskThatOwesItsInstalmentsAsksBeforeItIsLeft)
{
    ORVELA_SQLITE_ONLY();
    const QString pergunta =
        "As 2 parcelas da inscrição Nº 3 ainda não foram lançadas em Contas a Receber; a inscrição "
        "e o estoque dos seus pacotes estão gravados. Para lançá-las agora, clique em Não e depois "
        "em SALVAR. Sair sem lançá-las?";
    const QString onde = "As parcelas da inscrição Nº 3 não foram lançadas. Lance-as em Contas a Receber, na conta "
                         "010506 (Taxa de Inscrição - EBD – Obreiros), em nome de " +
                         kNome +
                         ": 01 Parcela, vencimento 15/01/2027, 75,00; 02 Parcela, vencimento 15/02/2027, 75,00.";
    enum class Saida { Fechar, Xis, Esc, Novo };
    const struct Caso {
        const char* nome;
        Saida saida;
        int resposta;
    } casos[] = {
        {"FECHAR, Não", Saida::Fechar, AnswerNo}, {"FECHAR, Sim", Saida::Fechar, AnswerYes},
        {"close box, Não", Saida::Xis, AnswerNo}, {"close box, Sim", Saida::Xis, AnswerYes},
        {"Esc, Não", Saida::Esc, AnswerNo},       {"Esc, Sim", Saida::Esc, AnswerYes},
        {"NOVO, Não", Saida::Novo, AnswerNo},     {"NOVO, Sim", Saida::Novo, AnswerYes},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db::execute(DataFile::School, "DELETE FROM itens1 WHERE orcamento > 2");
        db::execute(DataFile::Main, "DELETE FROM pagar");
        BlocoInscricao* b = digitar("2");
        refuseCommits(DataFile::Main, "pagar");
        prompter.clear();
        prompter.answers = {AnswerYes};
        QTest::mouseClick(b->Command3, Qt::LeftButton);
        ASSERT_EQ(prompter.texts().size(), 2);
        ASSERT_TRUE(prompter.texts()[1].contains("as parcelas dela não foram lançadas"))
            << prompter.lastText().toStdString();
        FrmCupom* antes = tela;
        const QMap<QString, QString> caixas = boxTexts(antes);

        prompter.clear();
        prompter.answers = {c.resposta};
        switch (c.saida) {
        case Saida::Fechar: QTest::mouseClick(antes->Command15, Qt::LeftButton); break;
        case Saida::Xis: antes->windowHandle()->close(); break;
        case Saida::Esc: tecla(b->txtnome, Qt::Key_Escape); break;
        case Saida::Novo: QTest::mouseClick(b->Command8, Qt::LeftButton); break;
        }
        assentar();
        EXPECT_EQ(inscricao(), QStringList{"3|200,00|50,00|150,00|2|15/01/2027"});
        EXPECT_EQ(pagar(), QStringList{});
        acceptCommits(DataFile::Main, "pagar");
        if (c.resposta == AnswerNo) {
            EXPECT_EQ(prompter.texts(), QStringList{pergunta});
            EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
            EXPECT_EQ(prompter.last().title, "Zeb");
            // The same desk, as it was: SALVAR posts the instalments alone.
            ASSERT_EQ(ScreenRegistry::instance().loaded("frmcupom"), antes);
            EXPECT_TRUE(antes->isVisible());
            EXPECT_EQ(boxesChanged(caixas, antes), QStringList{});
            prompter.clear();
            QTest::mouseClick(b->Command3, Qt::LeftButton);
            EXPECT_EQ(prompter.texts(), QStringList{"As 2 parcelas da inscrição Nº 3 foram lançadas em Contas a "
                                                    "Receber; a inscrição e o estoque dos seus pacotes já estavam "
                                                    "gravados."});
            EXPECT_EQ(pagar(), (QStringList{"3|01|2027-01-15|75,00|0|Não|1000-01-01",
                                            "3|02|2027-02-15|75,00|0|Não|1000-01-01"}));
        } else {
            EXPECT_EQ(prompter.texts(), (QStringList{pergunta, onde}));
            EXPECT_EQ(prompter.last().icon, Icon::Information);
            if (c.saida == Saida::Novo) {
                // A new desk, empty, that owes nothing: it closes without a word.
                auto* nova = qobject_cast<FrmCupom*>(ScreenRegistry::instance().loaded("frmcupom"));
                ASSERT_NE(nova, nullptr);
                EXPECT_NE(nova, antes);
                EXPECT_EQ(nova->inscricao->txtorcamento->text(), "");
                EXPECT_EQ(nova->inscricao->mesa->linhas(), 0);
                prompter.clear();
                nova->close();
                EXPECT_EQ(prompter.texts(), QStringList{});
            }
            EXPECT_FALSE(mesaAberta());
            EXPECT_EQ(pagar(), QStringList{});
        }
        if (QWidget* w = ScreenRegistry::instance().loaded("frmimpressao1")) w->close();
        assentar();
    }
}

// A payer stored on SQLite without its slip (the slips' file refused it): FECHAR asks first. "Não" keeps the desk,
// whose button then writes the slip alone; "Sim" says what was not recorded and how to record it, and following that
// records the payer again with the slip.
TEST_F(OQueFicaTest, ADeskThatOwesASlipAsksBeforeItIsLeft)
{
    ORVELA_SQLITE_ONLY();
    inscrever("2");
    const QString pergunta =
        "O boleto de 10/02/2027 de " + kNome +
        " (inscrição Nº 3) ainda não foi gravado; o sacado dele está gravado. Para gravá-lo agora, "
        "clique em Não e depois em 1ª Parc. Boleto. Sair sem gravá-lo?";
    for (int resposta : {AnswerNo, AnswerYes}) {
        SCOPED_TRACE(resposta == AnswerNo ? "Não" : "Sim");
        db::execute(DataFile::Altera, "DELETE FROM TBSAC");
        db::execute(DataFile::Dados, "DELETE FROM tbdados");
        BlocoInscricao* b = abrir();
        chooseAsUser(b->txtnome, kNome);
        chooseAsUser(b->txtpagamento, "Boleto");
        retypeText(b->txt1pag, "10022027");
        refuseCommits(DataFile::Dados, "tbdados");
        prompter.answers = {AnswerYes};
        QTest::mouseClick(b->cmd1parc, Qt::LeftButton);
        acceptCommits(DataFile::Dados, "tbdados");
        EXPECT_EQ(sacados(), QStringList{"3|" + kNome});
        EXPECT_EQ(boletos(), QStringList{});

        prompter.clear();
        prompter.answers = {resposta};
        QTest::mouseClick(tela->Command15, Qt::LeftButton);
        if (resposta == AnswerNo) {
            EXPECT_EQ(prompter.texts(), QStringList{pergunta});
            EXPECT_EQ(prompter.last().title, "BOLETO ZEB");
            ASSERT_TRUE(mesaAberta());
            prompter.clear();
            QTest::mouseClick(b->cmd1parc, Qt::LeftButton);
            EXPECT_EQ(prompter.texts(),
                      QStringList{"O boleto Nº 00001 de 10/02/2027 foi gravado; o sacado já estava gravado."});
            EXPECT_EQ(sacados(), QStringList{"3|" + kNome});
        } else {
            EXPECT_EQ(prompter.texts(),
                      (QStringList{pergunta, "O boleto de 10/02/2027 de " + kNome +
                                                 " (inscrição Nº 3), de 150,00, não foi gravado; só o sacado ficou "
                                                 "gravado. Para gravá-lo, volte a esta tela com os dados do sacado, "
                                                 "escolha Boleto em Forma de Pagamento e clique em 1ª Parc. Boleto; o "
                                                 "sacado será gravado outra vez."}));
            EXPECT_FALSE(mesaAberta());
            EXPECT_EQ(boletos(), QStringList{});
            // The advice followed.
            b = abrir();
            chooseAsUser(b->txtnome, kNome);
            chooseAsUser(b->txtpagamento, "Boleto");
            retypeText(b->txt1pag, "10022027");
            prompter.clear();
            prompter.answers = {AnswerYes};
            QTest::mouseClick(b->cmd1parc, Qt::LeftButton);
            EXPECT_EQ(prompter.texts(), QStringList{"SALVAR BOLETO DE 10/02/2027 ?"});
            EXPECT_EQ(sacados(), (QStringList{"3|" + kNome, "3|" + kNome}));
        }
        EXPECT_EQ(boletos(), QStringList{"00001|3|10022027|150,00"});
        prompter.clear();
        QTest::mouseClick(tela->Command15, Qt::LeftButton);
        EXPECT_EQ(prompter.texts(), QStringList{});
        EXPECT_FALSE(mesaAberta());
    }
}

// A desk that owes nothing closes and clears without a word, on both engines: after a registration stored whole, its
// slip recorded, and on a desk opened afresh.
TEST_F(OQueFicaTest, ADeskThatOwesNothingIsLeftWithoutAWord)
{
    inscrever("2");
    EXPECT_EQ(pagar().size(), 2);
    EXPECT_FALSE(mesaAberta());
    gravarBoleto();
    EXPECT_EQ(boletos().size(), 1);
    EXPECT_FALSE(mesaAberta());
    BlocoInscricao* b = abrir();
    FrmCupom* antes = tela;
    typeText(b->txtnome, kNome);
    QTest::mouseClick(b->Command8, Qt::LeftButton);
    assentar();
    EXPECT_EQ(prompter.texts(), QStringList{});
    auto* nova = qobject_cast<FrmCupom*>(ScreenRegistry::instance().loaded("frmcupom"));
    ASSERT_NE(nova, nullptr);
    EXPECT_NE(nova, antes);
    nova->windowHandle()->close();
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_FALSE(mesaAberta());
}
