#include "platform/os/ptbr.h"
#include "school/escola.h"
#include "school/parcelas.h"
#include "cupomtest.h"
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

class InscricaoTest : public CupomTest {
protected:
    // A desk with a participant and lines of packages A (10,00) and B (5,00), ready to save.
    BlocoInscricao* preparar(const QStringList& quantidades = {"1"})
    {
        pacote("A", "10,00", 50, "4,00", 1);
        pacote("B", "5,00", 50, "2,00", 2);
        BlocoInscricao* b = abrir();
        b->txtnome->setEditText("Zé D'Ávila");
        b->txttelefone->setText("5555-0000");
        for (int i = 0; i < quantidades.size(); ++i) linha(i % 2 ? "B" : "A", quantidades[i]);
        return b;
    }
    static void inscricoes(int ate)
    {
        for (int n = 1; n <= ate; ++n)
            db::execute(DataFile::School, "INSERT INTO itens1 (orcamento, cliente) VALUES (?, 'Outro')", {n});
    }
    // A click on a box of the desk, scrolled into the middle of the sight first, as the user scrolls to it: the
    // desk is wider than the test's screen.
    void clicar(QWidget* caixa)
    {
        QApplication::setActiveWindow(tela);
        QApplication::processEvents();
        for (QWidget* p = caixa->parentWidget(); p; p = p->parentWidget())
            if (auto* rolagem = qobject_cast<QScrollArea*>(p)) {
                const QPoint centro = caixa->mapTo(rolagem->viewport(), caixa->rect().center());
                const QSize vista = rolagem->viewport()->size();
                QScrollBar* h = rolagem->horizontalScrollBar();
                QScrollBar* v = rolagem->verticalScrollBar();
                h->setValue(h->value() + centro.x() - vista.width() / 2);
                v->setValue(v->value() + centro.y() - vista.height() / 2);
            }
        userClick(caixa);
    }
    static qint64 pagar() { return rowCount(DataFile::Main, "pagar"); }
    static qint64 itens() { return rowCount(DataFile::School, "itens1"); }
    // Registrations stored by number and participant (a deacon of that congregation, one line of A), and the desk
    // on view, the first of them chosen in NOME.
    BlocoInscricao* escolherInscricao(std::initializer_list<std::pair<int, const char*>> guardadas,
                                      const char* congregacao)
    {
        for (const auto& [n, nome] : guardadas) guardada(n, QString::number(n), nome, congregacao);
        return mesaComAInscricao(guardadas.begin()->second);
    }
    // A registration stored under those numbers (NULL when not valid), as older desks and imports left some.
    static void guardada(const QVariant& orcamento, const QVariant& norcamento, const QString& nome,
                         const QString& congregacao)
    {
        db::execute(DataFile::School,
                    "INSERT INTO itens1 (orcamento, norcamento, cliente, cargo, congregacao, Qtde, Descricao) "
                    "VALUES (?, ?, ?, 'Diacono', ?, '1', 'A')",
                    {orcamento.isValid() ? orcamento : QVariant(QMetaType(QMetaType::LongLong)),
                     norcamento.isValid() ? norcamento : QVariant(QMetaType(QMetaType::QString)), nome, congregacao});
    }
    // The desk on view, the registration of that name chosen in NOME.
    BlocoInscricao* mesaComAInscricao(const QString& nome)
    {
        BlocoInscricao* b = abrir();
        tela->show();
        tela->activateWindow();
        QApplication::processEvents();
        chooseAsUser(b->txtnome, nome);
        return b;
    }
};

QStringList colunaDe(const QString& sql, const QVariantList& v = {}) { return firstColumn(DataFile::School, sql, v); }

} // namespace

TEST_F(InscricaoTest, NumbersTheRegistrationAndAsksFirst)
{
    BlocoInscricao* b = preparar();
    prompter.answers = {AnswerNo};
    b->txtorcamento->setText("77");
    b->Command3->click();
    EXPECT_EQ(prompter.last().text, "Fechar Cupom Nº 1 ?");
    EXPECT_EQ(prompter.last().title, "Zeb");
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
    EXPECT_EQ(b->txtorcamento->text(), "1");
    EXPECT_EQ(itens(), 0);

    inscricoes(7);
    prompter.answers = {AnswerNo};
    tecla(b->txtobs, Qt::Key_F3);
    EXPECT_EQ(prompter.last().text, "Fechar Cupom Nº 8 ?");
    EXPECT_EQ(b->txtorcamento->text(), "8");
    EXPECT_EQ(itens(), 7);
    EXPECT_EQ(pagar(), 0);

    prompter.answers = {AnswerYes};
    b->Command3->click();
    EXPECT_EQ(colunaDe("SELECT DISTINCT orcamento FROM itens1 WHERE cliente = ?", {"Zé D'Ávila"}), QStringList{"8"});
}

TEST_F(InscricaoTest, ANumberTakenMeanwhileGivesTheNextOne)
{
    inscricoes(3);
    EXPECT_EQ(escola::proximaInscricao(), 4);
    // Another desk stores 4 between the question and the write.
    db::execute(DataFile::School, "INSERT INTO itens1 (orcamento, cliente) VALUES (4, 'Outra mesa')");
    escola::NovaInscricao nova;
    nova.data = QDate(2007, 3, 5);
    nova.linhas = {{"1", "1", "A", "10,00", "10,00", "4,00"}};
    qint64 paraParcelas = 0;
    EXPECT_EQ(escola::salvarInscricao(nova,
                                      [&](qint64 n) {
                                          paraParcelas = n;
                                          return QList<accounts::LinhaPagar>{};
                                      }),
              5);
    EXPECT_EQ(paraParcelas, 5);
    EXPECT_EQ(storedRow(DataFile::School, "itens1", "orcamento", 5)["norcamento"], "5");
}

TEST_F(InscricaoTest, ThreeLinesGiveThreeRowsOfOneRegistration)
{
    BlocoInscricao* b = preparar({"2", "3", "1"});
    b->txtcpf->setText("123.456.789-01");
    b->txtpagamento->setEditText("Boleto");
    b->txt1pag->setMaskedText("10/03/2007");
    b->txtdata3->setDate(QDate(2007, 3, 5));
    prompter.answers = {AnswerYes};
    b->Command3->click();
    // The desk closes itself while the program has no registration slip screen.
    QApplication::processEvents();
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcupom"));

    ASSERT_EQ(itens(), 3);
    const QStringList linhas = colunaDe(
        "SELECT norcamento || '|' || orcamento || '|' || produtoid || '|' || Qtde || '|' || Descricao || '|' || "
        "valortotal || '|' || preco || '|' || custo || '|' || cliente || '|' || CPF || '|' || pagamento || '|' || "
        "pag1 || '|' || data FROM itens1 ORDER BY orcamentoid");
    EXPECT_EQ(linhas,
              (QStringList{"1|1|1|2|A|20,00|10,00|4,00|Zé D'Ávila|123.456.789-01|Boleto|10/03/2007|2007-03-05",
                           "1|1|2|3|B|15,00|5,00|2,00|Zé D'Ávila|123.456.789-01|Boleto|10/03/2007|2007-03-05",
                           "1|1|1|1|A|10,00|10,00|4,00|Zé D'Ávila|123.456.789-01|Boleto|10/03/2007|2007-03-05"}));
    EXPECT_EQ(storedRow(DataFile::School, "itens1", "orcamento", 1)["totalcupom"], "45,00");
}

TEST_F(InscricaoTest, EmptyBoxesAreStoredWithTheirDefaults)
{
    BlocoInscricao* b = preparar();
    b->txtnome->setEditText("");
    b->txtsinal->clear();
    prompter.answers = {AnswerYes};
    b->Command3->click();
    const StoredRow r = storedRow(DataFile::School, "itens1", "orcamento", 1);
    EXPECT_EQ(r["cliente"], ".");
    EXPECT_EQ(r["Sexo"], "MASC");
    EXPECT_EQ(r["caravanacod"], "0");
    EXPECT_EQ(r["materialcod"], "0");
    EXPECT_EQ(r["parcelas"], "0");
    EXPECT_EQ(r["material"], "Não");
    EXPECT_EQ(r["recebido"], "0,00");
    EXPECT_EQ(r["troco"], "0,00");
    EXPECT_EQ(r["sinal"], ".");
    EXPECT_EQ(r["endereco"], ".");
    EXPECT_EQ(r["cargoid"], "");
    EXPECT_EQ(r["pag1"], "__/__/____");
    EXPECT_EQ(r["nascimento"], ptbr::formatDate(QDate::currentDate()));
    EXPECT_EQ(r["Descricao"], "A");
    EXPECT_EQ(pagar(), 0);
}

TEST_F(InscricaoTest, ARegistrationWithoutLinesIsRefused)
{
    BlocoInscricao* b = abrir();
    b->txtnome->setEditText("Sem pacote");
    b->txtnumeroparcelas->setEditText("2");
    b->Command3->click();
    EXPECT_EQ(prompter.last().text, "Inscrição sem pacotes: confirme ao menos um pacote.");
    EXPECT_EQ(prompter.last().title, "Zeb");
    EXPECT_EQ(prompter.calls.size(), 1u);
    EXPECT_TRUE(b->txtorcamento->text().isEmpty());
    EXPECT_EQ(itens(), 0);
    EXPECT_EQ(pagar(), 0);
}

TEST_F(InscricaoTest, AFailureOnTheSecondInstalmentWritesNothing)
{
    if (onPostgres()) {
        db::execute(DataFile::Main, "CREATE OR REPLACE FUNCTION recusa2() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                    "IF NEW.doc = '02' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$");
        db::execute(DataFile::Main,
                    "CREATE TRIGGER recusa2 BEFORE INSERT ON pagar FOR EACH ROW EXECUTE FUNCTION recusa2()");
    } else {
        db::execute(DataFile::Main, "CREATE TRIGGER recusa2 BEFORE INSERT ON pagar WHEN NEW.doc = '02' "
                                    "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    }
    BlocoInscricao* b = preparar({"1", "1"});
    b->txtnumeroparcelas->setEditText("3");
    prompter.answers = {AnswerYes};
    b->Command3->click();
    // The refusal goes to the error reporter.
    EXPECT_EQ(prompter.calls.size(), 2u);
    EXPECT_NE(prompter.lastText(), "Fechar Cupom Nº 1 ?");
    EXPECT_EQ(itens(), 0);
    EXPECT_EQ(pagar(), 0);
    EXPECT_EQ(b->mesa->linhas(), 2);
    EXPECT_TRUE(ScreenRegistry::instance().isLoaded("frmcupom"));
}

TEST_F(InscricaoTest, DueDatesFollowTheDayRule)
{
    const struct {
        QDate primeiro;
        int n;
        QStringList datas;
    } casos[] = {
        {{2007, 11, 15}, 3, {"15/11/2007", "15/12/2007", "15/01/2008"}},
        {{2008, 1, 31}, 3, {"31/01/2008", "28/02/2008", "31/03/2008"}},
        {{2007, 5, 31}, 4, {"31/05/2007", "30/06/2007", "31/07/2007", "31/08/2007"}},
        {{2007, 1, 30}, 2, {"30/01/2007", "28/02/2007"}},
        {{2008, 1, 29}, 2, {"29/01/2008", "29/02/2008"}},
    };
    for (const auto& c : casos) {
        QStringList datas;
        for (int k = 1; k <= c.n; ++k) datas << ptbr::formatDate(escola::vencimentoDaParcela(c.primeiro, k));
        EXPECT_EQ(datas, c.datas) << c.primeiro.toString().toStdString();
    }
}

TEST_F(InscricaoTest, EveryColumnOfAnInstalment)
{
    db::execute(DataFile::School, "INSERT INTO itens1 (orcamento, cliente) VALUES (41, 'Outro')");
    BlocoInscricao* b = preparar({"3"});
    const QString nome = "Zé D'Ávila \"Neto\" " + QString(2000, 'x');
    b->txtnome->setEditText(nome);
    b->txtpagamento->setEditText("Dinheiro");
    b->txtnumeroparcelas->setEditText("3");
    b->txtdatacon->setMaskedText("15/11/2007");
    b->txtdata3->setDate(QDate(2007, 3, 5));
    b->txtsaldo->setText("100,00");
    prompter.answers = {AnswerYes};
    b->Command3->click();
    ASSERT_EQ(pagar(), 3);
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT valor FROM pagar ORDER BY rowid"),
              (QStringList{"33,33", "33,33", "33,34"}));
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT descricao FROM pagar ORDER BY rowid"),
              (QStringList{"01 Parcela", "02 Parcela", "03 Parcela"}));
    const StoredRow r = storedRow(DataFile::Main, "pagar", "doc", "01");
    const QMap<QString, QString> esperado{
        {"vencimento", "2007-11-15"},
        {"descricao", "01 Parcela"},
        {"credor", nome},
        {"doc", "01"},
        {"valor", "33,33"},
        {"pagamento", "1000-01-01"},
        {"pago", "0"},
        {"vencimentorel", "2007-11-15"},
        {"fone", "5555-0000"},
        {"pagotexto", "Não"},
        {"banco", "."},
        {"campo11", "."},
        {"campo12", "."},
        {"conta", "Taxa de Inscrição - EBD – Obreiros"},
        {"COD", "10506"},
        {"codtexto", "010506"},
        {"Tipo", "Entrada"},
        {"tipoID", "1"},
        {"campo18", "0"},
        {"forma", "Dinheiro"},
        {"formacod", "100"},
        {"formacodtexto", "100"},
        {"usuario", "ZEB 2007"},
        {"datahora", "2007-03-05"},
        {"codcredor", "42"},
        {"codcredortexto", "42"},
        {"chequen", "."},
        {"dtcheque", "__/__/____"},
        {"text2", "."},
        {"portador", "."},
        {"valor2", "."},
        {"dia", ""},
        {"mes", ""},
        {"ano", ""},
        {"valorentrada", "33,33"},
        {"valorsaida", "0,00"},
        {"codcredorpg", "1500000042"},
    };
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        EXPECT_EQ(r[it.key()], it.value()) << it.key().toStdString();
    EXPECT_EQ(storedRow(DataFile::School, "itens1", "orcamento", 42)["cliente"], nome);
}

TEST_F(InscricaoTest, TheCountIsReadByItsLeadingDigits)
{
    const struct {
        const char* contagem;
        qint64 linhas;
    } casos[] = {{"2x", 2}, {"abc", 0}, {"", 0}, {"2", 2}};
    for (const auto& c : casos) {
        db::execute(DataFile::Main, "DELETE FROM pagar");
        db::execute(DataFile::School, "DELETE FROM produto");
        BlocoInscricao* b = preparar();
        b->txtpagamento->setEditText("Dinheiro");
        b->txtnumeroparcelas->setEditText(c.contagem);
        prompter.answers = {AnswerYes};
        b->Command3->click();
        EXPECT_EQ(pagar(), c.linhas) << c.contagem;
        if (ScreenRegistry::instance().isLoaded("frmcupom")) tela->close();
        QApplication::processEvents();
    }
}

TEST_F(InscricaoTest, ABalanceThatIsNoAmountIsRefused)
{
    BlocoInscricao* b = preparar();
    b->txtnumeroparcelas->setEditText("2");
    b->txtsaldo->clear();
    prompter.answers = {AnswerYes};
    b->Command3->click();
    EXPECT_EQ(prompter.last().text, "Saldo a receber inválido.");
    EXPECT_EQ(prompter.last().title, "Zeb");
    EXPECT_EQ(itens(), 0);
    EXPECT_EQ(pagar(), 0);
}

// The figures a save stores agree with each other: lines of 50,00 and 50,00 with a down payment of 10 (balance
// 90,00), then a third line of 75,00 confirmed, which empties the down payment's box for the next amount while the
// balance reads 165,00. SALVAR works the balance out from what the desk shows: the total less the down payment
// shown, unless the clerk typed the balance over; the instalments divide the balance stored.
TEST_F(InscricaoTest, SalvarStoresTheBalanceOfTheFiguresTheDeskShows)
{
    const struct {
        const char* nome;
        std::function<void(BlocoInscricao*)> depois; // after the third line, before SALVAR
        QString gravado;                             // totalcupom|sinal|saldo
        QStringList parcelas;
    } casos[] = {
        {"the down payment left empty", [](BlocoInscricao*) {}, "175,00|.|175,00", {"87,50", "87,50"}},
        {"the down payment typed again",
         [this](BlocoInscricao*) { userTypes(tela, "10"); },
         "175,00|10,00|165,00",
         {"82,50", "82,50"}},
        {"the balance typed over",
         [this](BlocoInscricao* b) {
             clicar(b->txtsaldo);
             b->txtsaldo->selectAll();
             userTypes(tela, "100");
         },
         "175,00|0,00|100,00",
         {"50,00", "50,00"}},
    };
    pacote("A", "10,00", 50, "4,00", 1);
    pacote("B", "5,00", 50, "2,00", 2);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        BlocoInscricao* b = abrir();
        QApplication::setActiveWindow(tela);
        typeText(b->txtnome, "Zé D'Ávila");
        linha("A", "5");
        // Each line confirmed, the focus goes on to the down payment, emptied for the amount.
        linha("B", "10");
        ASSERT_TRUE(b->txtsinal->hasFocus());
        userTypes(tela, "10");
        clicar(b->txtpagamento);
        ASSERT_EQ(b->txtsaldo->text(), "90,00");
        ASSERT_TRUE(escolher(b->txtnumeroparcelas, "2"));
        linha("B", "15");
        ASSERT_EQ(mesa()->txtTotal->text(), "175,00");
        ASSERT_EQ(b->txtsinal->text(), "");
        ASSERT_EQ(b->txtsaldo->text(), "165,00");
        c.depois(b);
        prompter.clear();
        clicar(b->Command3);
        EXPECT_EQ(prompter.texts(), QStringList{"Fechar Cupom Nº 1 ?"});
        const StoredRow r = storedRow(DataFile::School, "itens1", "orcamento", 1);
        EXPECT_EQ(QStringList({r["totalcupom"], r["sinal"], r["saldo"]}).join('|'), c.gravado);
        EXPECT_EQ(colunaDe("SELECT DISTINCT saldo FROM itens1"), QStringList{r["saldo"]});
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT valor FROM pagar ORDER BY doc"), c.parcelas);
        EXPECT_EQ(b->txtsaldo->text(), r["saldo"]);
        // The slip window the save opened goes, and with it the desk.
        assentar();
        ScreenRegistry::instance().reset();
        assentar();
        db::execute(DataFile::School, "DELETE FROM itens1");
        db::execute(DataFile::Main, "DELETE FROM pagar");
    }
}

// ALTERA too: a registration of 100,00 with a down payment of 10,00 (balance 90,00) chosen by name, the down
// payment's box entered (which empties it) and ALTERA pressed: the balance stored is the total less the down
// payment shown, and the posted instalments that followed the old one are named. Nothing touched, ALTERA leaves
// a balance stored otherwise (typed over at its save) as it is.
TEST_F(InscricaoTest, AlteraStoresTheBalanceOfTheFiguresTheDeskShows)
{
    pacote("A", "10,00", 50, "4,00", 1);
    BlocoInscricao* b = abrir();
    QApplication::setActiveWindow(tela);
    typeText(b->txtnome, "Zé D'Ávila");
    linha("A", "10");
    ASSERT_TRUE(b->txtsinal->hasFocus());
    userTypes(tela, "10");
    clicar(b->txtpagamento);
    ASSERT_TRUE(escolher(b->txtnumeroparcelas, "2"));
    retypeText(b->txtdatacon, "10032027");
    prompter.clear();
    clicar(b->Command3);
    ASSERT_EQ(prompter.texts(), QStringList{"Fechar Cupom Nº 1 ?"});
    assentar();
    ScreenRegistry::instance().reset();
    assentar();

    b = mesaComAInscricao("Zé D'Ávila");
    ASSERT_EQ(b->txtsaldo->text(), "90,00");
    prompter.clear();
    clicar(b->Command4);
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Inscrição  -  Zé D'Ávila  ?"});
    EXPECT_EQ(storedRow(DataFile::School, "itens1", "orcamento", 1)["saldo"], "90,00");

    clicar(b->txtsinal);
    ASSERT_EQ(b->txtsinal->text(), "");
    prompter.clear();
    clicar(b->Command4);
    EXPECT_EQ(prompter.texts(),
              (QStringList{"Confirma a Alteração da Inscrição  -  Zé D'Ávila  ?",
                           "A inscrição 1 foi alterada: o sinal de entrada passou de 10,00 para 0,00 e o saldo a "
                           "receber passou de 90,00 para 100,00. As parcelas já lançadas continuam como foram "
                           "lançadas: 01 Parcela 10/03/2027 45,00; 02 Parcela 10/04/2027 45,00. Se for preciso, "
                           "ajuste-as em Contas a Receber."}));
    const StoredRow r = storedRow(DataFile::School, "itens1", "orcamento", 1);
    EXPECT_EQ(QStringList({r["totalcupom"], r["sinal"], r["saldo"]}).join('|'), "100,00||100,00");
    EXPECT_EQ(b->txtsaldo->text(), "100,00");
}

TEST_F(InscricaoTest, DownPaymentBalanceAndMonthlyValue)
{
    pacote("Grande", "300,00", 5);
    BlocoInscricao* b = abrir();
    linha("Grande", "1");
    foco(b->txtsinal);
    EXPECT_TRUE(b->txtsinal->text().isEmpty());
    EXPECT_FALSE(mesa()->cmdCadItem->isDefault());
    b->txtsinal->setText("50");
    foco(b->txtsinal);
    b->txtsinal->setText("50");
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(b->txtsinal, &out);
    EXPECT_EQ(b->txtsinal->text(), "50,00");
    foco(b->txtsaldo);
    EXPECT_EQ(b->txtsaldo->text(), "250,00");
    ASSERT_TRUE(escolher(b->txtnumeroparcelas, "2"));
    EXPECT_EQ(b->txtvrmensal->text(), "125,00");

    // An empty down payment becomes "0,00" when the balance is computed.
    b->txtsinal->clear();
    foco(b->txtpagamento);
    EXPECT_EQ(b->txtsinal->text(), "0,00");
    EXPECT_EQ(b->txtsaldo->text(), "300,00");

    b->txtsinal->setText("abc");
    QApplication::sendEvent(b->txtsinal, &out);
    EXPECT_EQ(prompter.last().text, "Valor inválido.");
    EXPECT_EQ(prompter.last().title, "Zeb");
    EXPECT_EQ(b->txtsinal->text(), "abc");
    // The focus back in the refused box keeps the text to correct; entering it afresh empties it.
    for (const char* esperado : {"abc", ""}) {
        QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(b->txtsinal, &in);
        EXPECT_EQ(b->txtsinal->text(), esperado);
    }

    // Switching to another window and back keeps the typed down payment.
    prompter.clear();
    b->txtsinal->setText("50,00");
    for (Qt::FocusReason r : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason})
        for (QEvent::Type t : {QEvent::FocusOut, QEvent::FocusIn}) {
            QFocusEvent ev(t, r);
            QApplication::sendEvent(b->txtsinal, &ev);
        }
    EXPECT_EQ(b->txtsinal->text(), "50,00");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(InscricaoTest, F3InTheDownPaymentBoxPostsTheBalanceOfTheDownPaymentShown)
{
    const struct {
        const char *preco, *sinal, *sinalMostrado, *saldo;
        QStringList parcelas;
    } casos[] = {{"300,00", "100", "100,00", "200,00", {"100,00", "100,00"}}, {"300,00", "300", "300,00", "0,00", {}}};
    for (const auto& c : casos) {
        db::execute(DataFile::Main, "DELETE FROM pagar");
        db::execute(DataFile::School, "DELETE FROM produto");
        pacote("Pacote", c.preco, 5);
        BlocoInscricao* b = abrir();
        b->txtnome->setEditText("Zé D'Ávila");
        linha("Pacote", "1");
        ASSERT_TRUE(escolher(b->txtnumeroparcelas, "2"));
        // The clerk enters the down payment, which empties it, and types the amount.
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(b->txtsinal, &entra);
        QTest::keyClicks(b->txtsinal, c.sinal);
        prompter.answers = {AnswerYes};
        tecla(b->txtsinal, Qt::Key_F3);
        EXPECT_EQ(prompter.texts().value(0), "Fechar Cupom Nº 1 ?") << c.sinal;
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT valor FROM pagar ORDER BY rowid"), c.parcelas) << c.sinal;
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT valorentrada FROM pagar ORDER BY rowid"), c.parcelas) << c.sinal;
        const StoredRow r = storedRow(DataFile::School, "itens1", "orcamento", 1);
        EXPECT_EQ((QStringList{r["sinal"], r["saldo"]}), (QStringList{c.sinalMostrado, c.saldo}));
        db::execute(DataFile::School, "DELETE FROM itens1");
        if (ScreenRegistry::instance().isLoaded("frmcupom")) tela->close();
        QApplication::processEvents();
        prompter.clear();
    }
}

// A down payment above the total would post a balance owed below zero: wherever the clerk goes on
// from it (leaving the box, the monthly value, "Calcular", F3, "SALVAR", a package removed after
// "Calcular"), it is refused before anything is numbered or stored, and the desk stays as it was.
TEST_F(InscricaoTest, ADownPaymentAboveTheTotalIsRefusedBeforeAnythingIsStored)
{
    const QString recusa = "O sinal de entrada (500,00) não pode ser maior que o total da inscrição (300,00).";
    const auto digitarSinal = [this](BlocoInscricao* b, const QString& sinal) {
        QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(b->txtsinal, &entra);
        QTest::keyClicks(b->txtsinal, sinal);
    };
    const auto sair = [](QWidget* w) {
        QFocusEvent sai(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &sai);
    };
    const struct {
        const char* caminho;
        std::function<void(BlocoInscricao*)> passos;
        QStringList mensagens;
        const char* sinal; // the down-payment box afterwards
    } casos[] = {
        {"F3 in the box",
         [&](BlocoInscricao* b) {
             digitarSinal(b, "500");
             tecla(b->txtsinal, Qt::Key_F3);
         },
         {recusa},
         "500"},
        {"Tab, form, count, Calcular, SALVAR",
         [&](BlocoInscricao* b) {
             digitarSinal(b, "500");
             sair(b->txtsinal);
             ASSERT_TRUE(escolher(b->txtpagamento, "Deposito Bancario"));
             ASSERT_TRUE(escolher(b->txtpagamento, "A Receber"));
             ASSERT_TRUE(escolher(b->txtnumeroparcelas, "2"));
             EXPECT_EQ(b->txtvrmensal->text(), "");
             b->cmdcalcula->click();
             EXPECT_EQ(b->txtvrbo1->text(), "") << "no slip value from a refused down payment";
             tecla(b->txtobs, Qt::Key_F3);
             b->Command3->click();
         },
         {recusa, recusa, recusa, recusa, recusa},
         "500"},
        {"a package removed after Calcular",
         [&](BlocoInscricao* b) {
             linha("CAMISETA", "2");
             digitarSinal(b, "500");
             sair(b->txtsinal);
             ASSERT_TRUE(escolher(b->txtpagamento, "Deposito Bancario"));
             ASSERT_TRUE(escolher(b->txtnumeroparcelas, "2"));
             b->cmdcalcula->click();
             EXPECT_EQ(b->txtsaldo->text(), "0,00");
             mesa()->grdItens->setCurrentCell(1, 0);
             tecla(mesa()->grdItens, Qt::Key_F5);
             prompter.answers = {AnswerYes};
             tecla(mesa()->grdItens, Qt::Key_F4);
             ASSERT_EQ(mesa()->txtTotal->text(), "300,00");
             tecla(b->txtobs, Qt::Key_F3);
         },
         {"Exclui este ítem?", recusa},
         "500,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        db::execute(DataFile::School, "DELETE FROM produto");
        pacote("PACOTE COMPLETO", "300,00", 5);
        pacote("CAMISETA", "100,00", 5);
        BlocoInscricao* b = abrir();
        b->txtnome->setEditText("Zé D'Ávila");
        linha("PACOTE COMPLETO", "1");
        prompter.clear();
        c.passos(b);
        EXPECT_EQ(prompter.texts(), c.mensagens);
        EXPECT_EQ(prompter.last().title, "Zeb");
        EXPECT_EQ(pagar(), 0);
        EXPECT_EQ(itens(), 0);
        EXPECT_EQ(b->txtorcamento->text(), "");
        EXPECT_EQ(b->txtsinal->text(), c.sinal);
        EXPECT_EQ(b->txtnome->currentText(), "Zé D'Ávila");

        // Put right (the refused text is back in its box, selected and typed over), the same desk saves and
        // posts its balance.
        QFocusEvent volta(QEvent::FocusIn, Qt::OtherFocusReason);
        QApplication::sendEvent(b->txtsinal, &volta);
        b->txtsinal->selectAll();
        QTest::keyClicks(b->txtsinal, "100");
        ASSERT_TRUE(escolher(b->txtnumeroparcelas, "2"));
        prompter.clear();
        prompter.answers = {AnswerYes};
        tecla(b->txtsinal, Qt::Key_F3);
        EXPECT_EQ(prompter.texts().value(0), "Fechar Cupom Nº 1 ?");
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT valor FROM pagar ORDER BY rowid"),
                  (QStringList{"100,00", "100,00"}));
        db::execute(DataFile::Main, "DELETE FROM pagar");
        db::execute(DataFile::School, "DELETE FROM itens1");
        if (ScreenRegistry::instance().isLoaded("frmcupom")) tela->close();
        QApplication::processEvents();
    }
}

// An amount typed is stored in its stored form; what a load by name showed and the clerk left alone (a date
// stored in part, a balance stored empty) ALTERA writes back as it is stored.
TEST_F(InscricaoTest, TypedAmountsAreStoredInTheirFormAndLoadedValuesAsTheyAre)
{
    BlocoInscricao* b = preparar();
    ASSERT_TRUE(escolher(b->txtnumeroparcelas, "2"));
    b->txtsaldo->setText("9");
    b->txtavista->setText("1234,5");
    prompter.answers = {AnswerYes};
    b->Command3->click();
    StoredRow r = storedRow(DataFile::School, "itens1", "orcamento", 1);
    EXPECT_EQ((QStringList{r["saldo"], r["avista"]}), (QStringList{"9,00", "1.234,50"}));
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT valor FROM pagar ORDER BY rowid"), (QStringList{"4,50", "4,50"}));
    if (ScreenRegistry::instance().isLoaded("frmcupom")) tela->close();
    QApplication::processEvents();

    db::execute(DataFile::School, "INSERT INTO itens1 (orcamento, cliente, pag1, saldo, avista, parcelas) VALUES "
                                  "(7, 'Ana', '10/03/____', '.', '.', '2')");
    b = abrir();
    b->txtnome->dropDown();
    ASSERT_TRUE(b->txtnome->choose("Ana"));
    b->txtavista->setText("50");
    prompter.clear();
    prompter.answers = {AnswerYes};
    b->Command4->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Inscrição  -  Ana  ?"});
    r = storedRow(DataFile::School, "itens1", "orcamento", 7);
    EXPECT_EQ((QStringList{r["pag1"], r["saldo"], r["avista"]}), (QStringList{"10/03/____", ".", "50,00"}));
}

// A balance typed below zero is no balance to post.
TEST_F(InscricaoTest, ANegativeBalanceIsRefusedBeforeTheQuestion)
{
    BlocoInscricao* b = preparar();
    ASSERT_TRUE(escolher(b->txtnumeroparcelas, "2"));
    b->txtsaldo->setText("-10,00");
    b->Command3->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Saldo a receber inválido."});
    EXPECT_EQ(b->txtorcamento->text(), "");
    EXPECT_EQ(b->txtsaldo->text(), "-10,00");
    EXPECT_EQ(itens(), 0);
    EXPECT_EQ(pagar(), 0);
}

// The first due date is typed as the other date boxes are: a day its month lacks is refused on SALVAR and F3,
// before anything is numbered or stored, and stays in the box to correct.
TEST_F(InscricaoTest, AFirstDueDateItsMonthLacksIsRefused)
{
    BlocoInscricao* b = preparar();
    ASSERT_TRUE(escolher(b->txtpagamento, "A Receber"));
    ASSERT_TRUE(escolher(b->txtnumeroparcelas, "2"));
    const auto digitarVencimento = [&](const QString& teclas) {
        clicar(b->txtdatacon);
        b->txtdatacon->selectAll();
        userTypes(tela, teclas);
    };
    digitarVencimento("31022027");
    for (const auto& salvar : std::initializer_list<std::function<void()>>{[&] { clicar(b->Command3); },
                                                                           [&] { userKey(tela, Qt::Key_F3); }}) {
        prompter.clear();
        salvar();
        EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
        EXPECT_EQ(b->txtdatacon->maskedText(), "31/02/2027");
        EXPECT_TRUE(b->txtdatacon->hasFocus());
        EXPECT_EQ(b->txtorcamento->text(), "");
        EXPECT_EQ(itens(), 0);
        EXPECT_EQ(pagar(), 0);
    }
    digitarVencimento("28022027");
    prompter.clear();
    prompter.answers = {AnswerYes};
    clicar(b->Command3);
    EXPECT_EQ(prompter.texts(), QStringList{"Fechar Cupom Nº 1 ?"});
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT vencimento FROM pagar ORDER BY rowid"),
              (QStringList{"2027-02-28", "2027-03-28"}));
    EXPECT_EQ(storedRow(DataFile::School, "itens1", "orcamento", 1)["datapar"], "28/02/2027");
}

// Paid in full at entry, the registration owes nothing: no instalment is posted, whatever the count.
TEST_F(InscricaoTest, ARegistrationPaidInFullPostsNoInstalment)
{
    pacote("A", "10,00", 50, "4,00", 1);
    BlocoInscricao* b = abrir();
    QApplication::setActiveWindow(tela);
    b->txtnome->setEditText("Zé D'Ávila");
    // The package confirmed, the focus goes on to the down payment, emptied for the amount.
    linha("A", "1");
    ASSERT_TRUE(b->txtsinal->hasFocus());
    ASSERT_EQ(b->txtsinal->text(), "");
    userTypes(tela, "10");
    clicar(b->txtpagamento);
    ASSERT_TRUE(escolher(b->txtpagamento, "A Receber"));
    ASSERT_TRUE(escolher(b->txtnumeroparcelas, "2"));
    EXPECT_EQ(b->txtsaldo->text(), "0,00");
    prompter.answers = {AnswerYes};
    clicar(b->Command3);
    EXPECT_EQ(prompter.texts(), QStringList{"Fechar Cupom Nº 1 ?"});
    const StoredRow r = storedRow(DataFile::School, "itens1", "orcamento", 1);
    EXPECT_EQ((QStringList{r["sinal"], r["saldo"], r["parcelas"]}), (QStringList{"10,00", "0,00", "2"}));
    EXPECT_EQ(pagar(), 0);
}

// "Calcular" splits only a balance F3 would post: one below zero gets F3's refusal, and the slips stay as they were.
TEST_F(InscricaoTest, CalcularRefusesTheBalanceF3Refuses)
{
    BlocoInscricao* b = preparar();
    ASSERT_TRUE(escolher(b->txtpagamento, "Deposito Bancario"));
    clicar(b->txtsaldo);
    b->txtsaldo->selectAll();
    userTypes(tela, "-50,00");
    userKey(tela, Qt::Key_F3);
    EXPECT_EQ(prompter.texts(), QStringList{"Saldo a receber inválido."});
    prompter.clear();
    clicar(b->cmdcalcula);
    EXPECT_EQ(prompter.texts(), QStringList{"Saldo a receber inválido."});
    EXPECT_EQ(prompter.last().title, "Zeb");
    EXPECT_EQ((QStringList{b->txtvrbo12->text(), b->txtvrbo1->text(), b->txtvrbo2->text()}), (QStringList{"", "", ""}));
    EXPECT_EQ(b->txtsaldo->text(), "-50,00");
    EXPECT_TRUE(b->txtsaldo->hasFocus());
    EXPECT_EQ(pagar(), 0);
}

TEST_F(InscricaoTest, PaymentFormOpensTheSlipsAndTheSplit)
{
    BlocoInscricao* b = abrir();
    const struct {
        const char* forma;
        bool boletos, calcula;
    } casos[] = {{"Boleto", true, true},     {"A Receber", true, true},          {"Cheque Pre", false, true},
                 {"A Receber", false, true}, {"Deposito Bancario", false, true}, {"Dinheiro", false, false}};
    for (const auto& c : casos) {
        ASSERT_TRUE(escolher(b->txtpagamento, c.forma));
        EXPECT_EQ(b->cmd1parc->isEnabled(), c.boletos) << c.forma;
        EXPECT_EQ(b->cmd2parc->isEnabled(), c.boletos) << c.forma;
        EXPECT_EQ(b->cmdcalcula->isEnabled(), c.calcula) << c.forma;
    }
    escolher(b->txtpagamento, "Boleto");
    b->txtpagamento->setEditText("");
    for (QPushButton* p : {b->cmd1parc, b->cmd2parc, b->cmdcalcula}) EXPECT_FALSE(p->isEnabled());
}

TEST_F(InscricaoTest, CalcularSplitsTheBalanceBetweenTheSlips)
{
    BlocoInscricao* b = abrir();
    ASSERT_TRUE(escolher(b->txtpagamento, "Deposito Bancario"));
    const struct {
        const char* saldo;
        const char* segunda;
        const char* vrbo1;
        const char* vrbo2;
    } casos[] = {{"250,00", "10/04/2007", "125,00", "125,00"},
                 {"250,00", "", "250,00", "0,00"},
                 {"100,01", "10/04/2007", "50,01", "50,00"}};
    for (const auto& c : casos) {
        b->txtsaldo->setText(c.saldo);
        b->txt1pag->setMaskedText("10/03/2007");
        b->txt2pag->setMaskedText(c.segunda);
        b->cmdcalcula->click();
        EXPECT_EQ(b->txtvrbo1->text(), c.vrbo1) << c.saldo << c.segunda;
        EXPECT_EQ(b->txtvrbo2->text(), c.vrbo2) << c.saldo << c.segunda;
    }
}

TEST_F(InscricaoTest, AlteraChangesOneRowOfTheParticipant)
{
    for (int n : {3, 5})
        db::execute(
            DataFile::School,
            "INSERT INTO itens1 (orcamento, cliente, endereco, Qtde, Descricao) VALUES (?, 'Ana', 'velho', '1', "
            "'A')",
            {n});
    BlocoInscricao* b = abrir();
    b->txtnome->dropDown();
    ASSERT_TRUE(b->txtnome->choose("Ana"));
    b->txtendereco->setText("Rua Nova");
    b->txtnumeroparcelas->setEditText("");
    prompter.answers = {AnswerYes};
    b->Command4->click();
    EXPECT_EQ(prompter.last().text, "Confirma a Alteração da Inscrição  -  Ana  ?");
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(b->txtnumeroparcelas->currentText(), "0");
    EXPECT_EQ(colunaDe("SELECT endereco FROM itens1 ORDER BY orcamentoid"), (QStringList{"Rua Nova", "velho"}));
    EXPECT_EQ(storedRow(DataFile::School, "itens1", "orcamento", 3)["parcelas"], "0");

    // Another name over the one shown: the registration shown keeps its name, said; nothing is asked or written.
    prompter.clear();
    b->txtnome->setEditText("Ninguém");
    b->Command4->click();
    EXPECT_EQ(prompter.texts(), QStringList{"O nome da inscrição não se altera: a alteração é da inscrição mostrada "
                                            "(Ana). Volte o nome a Ana, ou escolha na lista a inscrição que quer "
                                            "alterar."});
    EXPECT_EQ(colunaDe("SELECT endereco FROM itens1 ORDER BY orcamentoid"), (QStringList{"Rua Nova", "velho"}));
}

TEST_F(InscricaoTest, TheCertificateOfTheNumberOrOfAll)
{
    BlocoInscricao* b = abrir();
    b->txtorcamento->setText("8");
    b->Command12->click();
    b->txtorcamento->clear();
    b->Command12->click();
    ASSERT_EQ(reports.runs.size(), 2u);
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\orvelarel\\RelimprimicertificadoZeb.rpt");
    EXPECT_EQ(reports.runs[0].windowTitle, "Certificado Zeb");
    EXPECT_EQ(reports.runs[0].selectionFormula, "{ITENS1.orcamento}=8");
    EXPECT_EQ(reports.runs[1].selectionFormula, "");
}

// While the desk shows a registration, CT.Zeb prints that one: chosen by name with its number copy missing or empty
// (older rows), or with "Recibo:" emptied by hand, by its stored number; one without any number is refused. Every
// registration prints only while the desk shows none.
TEST_F(InscricaoTest, TheCertificateOfARegistrationShownWithAnEmptyNumberBoxIsThatRegistrations)
{
    guardada(3, {}, "Ana", "CENTRO");
    guardada(4, "", "Bia", "CENTRO");
    guardada(5, "5", "Caio", "CENTRO");
    guardada({}, {}, "Davi", "CENTRO");
    const struct {
        const char* nome;
        bool esvaziar; // "Recibo:" emptied by hand
        QString formula;
        QStringList disse;
    } casos[] = {
        {"Ana", false, "{ITENS1.orcamento}=3", {}},
        {"Bia", false, "{ITENS1.orcamento}=4", {}},
        {"Caio", true, "{ITENS1.orcamento}=5", {}},
        {"Davi",
         false,
         {},
         {"A inscrição mostrada (Davi) não tem número: o certificado sai só de uma inscrição "
          "numerada."}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        BlocoInscricao* b = mesaComAInscricao(c.nome);
        EXPECT_EQ(b->txtnome->currentText(), c.nome);
        if (c.esvaziar) {
            clicar(b->txtorcamento);
            b->txtorcamento->selectAll();
            userKey(tela, Qt::Key_Delete);
        }
        ASSERT_EQ(b->txtorcamento->text(), "");
        prompter.clear();
        reports.runs.clear();
        clicar(b->Command12);
        EXPECT_EQ(prompter.texts(), c.disse);
        if (c.formula.isEmpty()) {
            EXPECT_TRUE(reports.runs.empty());
        } else {
            ASSERT_EQ(reports.runs.size(), 1u);
            EXPECT_EQ(reports.runs[0].selectionFormula, c.formula);
        }
        ScreenRegistry::instance().reset();
    }
    // No registration shown: an empty box prints every one.
    BlocoInscricao* b = abrir();
    reports.runs.clear();
    b->Command12->click();
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].selectionFormula, "");
}

// The certificate prints the registration as stored: while the desk shows the one it loaded otherwise, it is
// refused, where they differ said, and the advice is one ALTERA takes.
TEST_F(InscricaoTest, TheCertificateOfARegistrationShownOtherwiseIsRefusedUntilItIsChanged)
{
    BlocoInscricao* b = escolherInscricao({{3, "Ana"}}, "Vila Nova");
    ASSERT_EQ(b->txtorcamento->text(), "3");
    clicar(b->txtcargo);
    b->txtcargo->lineEdit()->selectAll();
    userTypes(tela, "Presbitero");
    // The desk's change button reads ALTERA.
    const QString conselho = " em ALTERA para gravá-la antes de imprimir, ou escolha-a de novo em NOME para imprimir "
                             "a gravada.";
    struct {
        const char* nome;
        QString aviso;
    } casos[] = {
        {"Ana", "A inscrição 3 na tela não é a gravada: CARGO Presbitero (gravado: Diacono). Clique" + conselho},
        {"Ninguém",
         "A inscrição 3 na tela não é a gravada: NOME Ninguém (gravado: Ana); CARGO Presbitero (gravado: Diacono). O "
         "nome da inscrição não se altera: a alteração é da inscrição mostrada (Ana). Volte o nome a Ana, ou escolha "
         "na lista a inscrição que quer alterar. Depois clique" +
             conselho},
    };
    for (const auto& c : casos) {
        b->txtnome->setEditText(c.nome);
        prompter.clear();
        clicar(b->Command12);
        EXPECT_EQ(prompter.texts(), QStringList{c.aviso});
        EXPECT_TRUE(reports.runs.empty());
    }
    // The advice followed: the name back, ALTERA, and the certificate prints what is now stored.
    b->txtnome->setEditText("Ana");
    prompter.answers = {AnswerYes};
    clicar(b->Command4);
    EXPECT_EQ(storedRow(DataFile::School, "itens1", "orcamento", 3)["cargo"], "Presbitero");
    prompter.clear();
    clicar(b->Command12);
    EXPECT_TRUE(prompter.texts().isEmpty());
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].selectionFormula, "{ITENS1.orcamento}=3");
}

// A number typed into "Recibo:" over the registration shown names another registration: CT.Zeb would print that
// one beside the one the desk shows. It is refused, saying which it would print, and both ways out print.
TEST_F(InscricaoTest, TheCertificateOfANumberTypedOverTheRegistrationShownIsRefusedAndEachWayOutPrints)
{
    BlocoInscricao* b = escolherInscricao({{3, "Ana"}, {4, "Bia"}}, "CENTRO");
    ASSERT_EQ(b->txtorcamento->text(), "3");
    const auto digitarNumero = [&](const char* numero) {
        clicar(b->txtorcamento);
        b->txtorcamento->selectAll();
        userTypes(tela, numero);
    };
    digitarNumero("4");
    prompter.clear();
    clicar(b->Command12);
    EXPECT_EQ(prompter.texts(),
              QStringList{"A tela mostra a inscrição 3, mas Recibo tem 4: a impressão sairia da inscrição 4, que não "
                          "é a da tela. Escolha em NOME o nome da inscrição 4 para vê-la antes de imprimir, ou ponha "
                          "3 de volta em Recibo para imprimir a inscrição 3."});
    EXPECT_TRUE(reports.runs.empty());

    // The number put back prints the registration shown; the other one chosen in NOME prints it.
    digitarNumero("3");
    prompter.clear();
    clicar(b->Command12);
    chooseAsUser(b->txtnome, "Bia");
    ASSERT_EQ(b->txtorcamento->text(), "4");
    clicar(b->Command12);
    EXPECT_TRUE(prompter.texts().isEmpty());
    ASSERT_EQ(reports.runs.size(), 2u);
    EXPECT_EQ(reports.runs[0].selectionFormula, "{ITENS1.orcamento}=3");
    EXPECT_EQ(reports.runs[1].selectionFormula, "{ITENS1.orcamento}=4");
}

// Another workstation changes the registration after the desk loaded it: ALTERA would be refused, so the refusal
// of the certificate says so and advises choosing it again, which prints what is stored.
TEST_F(InscricaoTest, TheCertificateOfARegistrationChangedElsewhereSinceItWasLoadedIsChosenAgain)
{
    BlocoInscricao* b = escolherInscricao({{3, "Ana"}}, "CENTRO");
    ASSERT_EQ(b->txtcongregacao->text(), "CENTRO");
    otherWorkstationExec(DataFile::School, "UPDATE itens1 SET congregacao = 'VILA NOVA' WHERE orcamento = 3");
    prompter.clear();
    clicar(b->Command12);
    EXPECT_EQ(prompter.texts(),
              QStringList{"A inscrição 3 na tela não é a gravada: CONGREGAÇÃO CENTRO (gravado: VILA NOVA). Ela foi "
                          "alterada em outra estação depois que foi aberta aqui: escolha-a de novo em NOME para "
                          "imprimir a gravada."});
    EXPECT_TRUE(reports.runs.empty());
    // The advice followed prints.
    chooseAsUser(b->txtnome, "Ana");
    EXPECT_EQ(b->txtcongregacao->text(), "VILA NOVA");
    prompter.clear();
    clicar(b->Command12);
    EXPECT_TRUE(prompter.texts().isEmpty());
    ASSERT_EQ(reports.runs.size(), 1u);
}

TEST_F(InscricaoTest, TheCertificatePrintsOnePagePerRegistration)
{
    ReportRunner::install(nullptr); // the engine itself
    for (const auto& [n, nome] : {std::pair{3, "Ana Lima"}, std::pair{4, "Zé D'Ávila"}})
        for (int linhaN = 0; linhaN < 2; ++linhaN)
            db::execute(DataFile::School,
                        "INSERT INTO itens1 (orcamento, cliente, cargo, congregacao, data) VALUES (?, ?, 'Diacono', "
                        "'Vila Nova', '2007-03-05')",
                        {n, nome});
    RunReport({"C:\\orvelarel\\RelimprimicertificadoZeb.rpt", "{ITENS1.orcamento}=4", "Certificado Zeb", 1, ""});
    const QStringList pdfs = QDir(outputDir()).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    const QString texto = pdfText(QDir(outputDir()).filePath(pdfs[0]));
    EXPECT_TRUE(texto.contains("CERTIFICADO"));
    EXPECT_TRUE(texto.contains("Zé D'Ávila"));
    EXPECT_TRUE(texto.contains("Diacono") && texto.contains("Vila Nova") && texto.contains("05/03/2007"));
    EXPECT_FALSE(texto.contains("Ana Lima"));
    EXPECT_FALSE(texto.contains("Página 2"));

    // A number box that is not a whole number prints no certificate, whatever it holds: the user
    // is told.
    QDir(outputDir()).removeRecursively();
    prompter.clear();
    BlocoInscricao* b = abrir();
    QStringList avisos;
    for (const QString& hostil : {QStringLiteral("abc"), QStringLiteral("'; DROP TABLE membros; --"),
                                  QStringLiteral("1 or {ITENS1.orcamento}>0"), QStringLiteral("4\" or \"1\"=\"1")}) {
        b->txtorcamento->clear();
        typeText(b->txtorcamento, hostil);
        b->Command12->click();
        avisos << "\"" + hostil + "\" não é um número válido.";
    }
    EXPECT_EQ(prompter.texts(), avisos);
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_TRUE(QDir(outputDir()).entryList({"*.pdf"}).isEmpty());
    ReportRunner::install(&reports);
}

TEST_F(InscricaoTest, InstalmentsAreWholeCentsAddingUpToTheBalance)
{
    const struct {
        double saldo;
        int n;
        QList<double> valores;
    } casos[] = {
        {100.00, 3, {33.33, 33.33, 33.34}},
        {100.01, 2, {50.01, 50.00}},
        {250.00, 1, {250.00}},
        // A small balance in many instalments: none below zero.
        {0.11, 7, {0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.05}},
        {10.00, 0, {}},
    };
    for (const auto& c : casos) {
        const QList<double> v = escola::valoresDasParcelas(c.saldo, c.n);
        ASSERT_EQ(v.size(), c.valores.size()) << c.saldo << " / " << c.n;
        for (int i = 0; i < v.size(); ++i)
            EXPECT_NEAR(v[i], c.valores[i], 0.001) << c.saldo << " / " << c.n << " #" << i;
    }
}

// NOVO presets today's date as the birth date; a date typed over it from its first position (a
// click, Home) is the one stored, whatever day today is.
TEST_F(InscricaoTest, ABirthDateTypedFromTheFirstPositionIsStored)
{
    pacote("A", "10,00", 50, "4,00", 1);
    BlocoInscricao* b = abrir();
    tela->show();
    tela->activateWindow();
    QApplication::processEvents();
    // "NOVO" closes the desk and opens it afresh.
    userClick(b->Command8);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    b = abrir();
    ASSERT_TRUE(tela->isVisible());
    tela->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(b->txtnascimento->maskedText(), ptbr::formatDate(QDate::currentDate()));
    b->txtnome->setEditText("Zé D'Ávila");
    linha("A", "1");
    clicar(b->txtnascimento);
    userKey(tela, Qt::Key_Home);
    userTypes(tela, "12/05/1980");
    userKey(tela, Qt::Key_Tab);
    EXPECT_EQ(b->txtnascimento->maskedText(), "12/05/1980");
    prompter.answers = {AnswerYes};
    // Tab scrolled the desk to the next box: the user scrolls back to the button.
    clicar(b->Command3);
    EXPECT_EQ(storedRow(DataFile::School, "itens1", "orcamento", 1)["nascimento"], "12/05/1980");
}
