/*
 * Tests the payroll card screen through keys, focus moves and button clicks. The fixture logs in a
 * user with the folha right, and each test opens the screen with abrir after seeding any folha,
 * obreiros or PlanoContas rows it needs. Pay is worked out as focus leaves the boxes. The expected
 * values follow the rule advance = 40% and tithe = 10% of the subsidy, and total = subsidy −
 * advance − tithe + conveyance − vouchers, with the words from Extenso. The tests also cover
 * saving and changing cards, the lock that guards the board's sheet and protected names, the
 * reference month, and access from the main menu.
 */
#include "common/extenso.h"
#include "fiscal/frmfolha.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/formatada.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "shell/authorization/frmsenha.h"
#include "shell/mdiprincipal2.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

namespace orv::test {
namespace {

// The refusal shown for a name that is blank or already on a card.
const QString kNomeRecusado = "NOME já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente "
                              "novamente ou se preferir cancele a operação";
// The code that passes the lock in these tests; its lowercase form is refused.
const QString kCodigo = "DEZU948375607418";

class FolhaTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"folha"});
        loginAs("ANA");
    }
    // The screen is created and registered under "FRMFOLHA", then shown and activated so focus
    // events reach it.
    FrmFolha* abrir()
    {
        tela = screenAs<FrmFolha>("FRMFOLHA");
        tela->show();
        tela->activateWindow();
        QApplication::processEvents();
        return tela;
    }
    // Activating the window first makes setFocus give real focus changes, and those changes are
    // what trigger the screen's computations.
    void foco(QWidget* w)
    {
        w->window()->activateWindow();
        w->setFocus();
        QApplication::processEvents();
    }
    // Typed into a list box, key by key.
    void digitar(SortedCombo* lista, const QString& texto)
    {
        foco(lista);
        lista->setEditText({});
        for (const QChar c : texto) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(lista->lineEdit(), &k);
        }
    }
    // Tab goes to whichever widget has focus now, so the helper moves focus onward from wherever
    // the previous step left it.
    void tab()
    {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget(), &k);
        QApplication::processEvents();
    }
    // Subsidy, conveyance and vouchers typed, then the focus moved through the computed boxes.
    void calcular(const QString& subsidio, const QString& conducao = {}, const QString& vale = {})
    {
        tela->TXTSUBSIDIO->setText(subsidio);
        tela->TXTCONDUCAO->setText(conducao);
        tela->TXTVALE->setText(vale);
        foco(tela->TXTVALE);
        tab(); // Text5: the advance, then straight on to the tithe
        EXPECT_EQ(QApplication::focusWidget(), tela->TXTDIZIMO);
        tab(); // TXTTOTAL
    }
    void addObreiro(const QString& ficha, const QString& nome)
    {
        db::execute(DataFile::Main, "INSERT INTO obreiros (Sistema, Ficha, nome) VALUES (?, ?, ?)",
                    {ficha.toLongLong(), ficha, nome});
    }
    // A card stored straight into the table.
    void addCartao(qint64 n, const QString& nome, const QString& subsidio = "1.000,00")
    {
        db::execute(DataFile::Main,
                    "INSERT INTO folha (SALARIOBASE, CODFOLHA, CODFOLHANUM, OBREIRO, OBREIRO2, nome, endereco, bairro, "
                    "cidade, uf, CPF, rg, folha, CODFOLHA2, contacontabil, contacontabildesc, banco, AGENCIA, conta, "
                    "SUBSIDIO, CONDUCAO, VALE, DIZIMO, Total, FORMA, CODFORMA, NOMINAL, Extenso, Adiantamento, "
                    "numcheque) VALUES ('500,00', ?, ?, '3', '1100000003', ?, 'RUA A', 'CENTRO', 'SAO PAULO', 'SP', "
                    "'123', '456', 'FUNCIONARIOS', '2', '020101', 'SALARIOS', 'Bradesco', '0001', '9999', ?, "
                    "'50', '20', '100', '530', 'Cheque', '2', 'NOMINAL', 'ANTIGO', '400', 77)",
                    {QString::number(n), n, nome, subsidio});
    }
    // Cards are looked up by their numeric code.
    StoredRow cartao(qint64 n) { return storedRow(DataFile::Main, "folha", "CODFOLHANUM", n); }
    // A choice from the list as the user makes it: the list drops down, then an entry is clicked.
    static bool escolher(SortedCombo* lista, const QString& texto)
    {
        lista->dropDown();
        return lista->choose(texto);
    }
    // The lock counts as open while its screen is still loaded.
    bool travaAberta() const { return ScreenRegistry::instance().isLoaded("FRMSENHA"); }
    // The lock answers with the given texts, the last one passing it (an empty last one: SAIR).
    void travaResponde(QStringList codigos, std::function<void()> durante = {})
    {
        // Runs when the lock is shown modally. durante sees the payroll's state while the lock is
        // up. Each code is typed and confirmed in turn, and an empty code clicks Command2 (SAIR)
        // and stops. The list is captured by value, so it outlives the call.
        modal.on("FRMSENHA", [=, this](QWidget* w) {
            if (durante) durante();
            auto* s = static_cast<FrmSenha*>(w);
            for (const QString& c : codigos) {
                if (c.isEmpty()) {
                    s->Command2->click();
                    return;
                }
                s->Text1->setText(c);
                s->Command1->click();
            }
        });
    }

    FrmFolha* tela = nullptr;
};

TEST_F(FolhaTest, OpensWithTheBaseSalaryTodayWrittenOutAndTheChequeListingAndBankControls)
{
    abrir();
    EXPECT_EQ(tela->windowTitle(), " Folha de Pagamento");
    EXPECT_EQ(tela->txtsalariobase->text(), "465,00");
    const QDate hoje = QDate::currentDate();
    EXPECT_EQ(tela->TXTDATAHOJE->date(), hoje);
    // TXTREFERENTE3 holds the two-digit day, four spaces, the month's name, eight spaces and the
    // year.
    static const char* const meses[12] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                          "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    EXPECT_EQ(tela->TXTREFERENTE3->text(), QString("%1    %2        %3")
                                               .arg(hoje.day(), 2, 10, QChar('0'))
                                               .arg(QString::fromUtf8(meses[hoje.month() - 1]))
                                               .arg(hoje.year()));
    QStringList rotulos;
    for (auto* l : tela->findChildren<QLabel*>()) rotulos << l->text();
    EXPECT_TRUE(rotulos.contains("Vr. Subsídio...:"));
    EXPECT_FALSE(rotulos.contains("Subsidio............ :"));
    // The cheque listing and bank buttons are enabled.
    for (QPushButton* b : {tela->Command17, tela->Command15, tela->Command16, tela->Command19, tela->Command20})
        EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    for (const char* nome :
         {"Command2", "Command9", "COMMAND1", "CommandButton7", "CommandButton8", "Check1", "Check16"}) {
        // Each control is found by its object name; a missing one stops the test.
        QWidget* w = findBox(tela, nome);
        ASSERT_NE(w, nullptr) << nome;
        // The print marks other than the Bradesco receipts' have no action.
        EXPECT_EQ(w->isEnabled(), !QString(nome).startsWith("Check")) << nome;
    }
    // EXCLUIR and LISTAGEM do nothing.
    addCartao(1, "JOSE");
    // Neither button deletes a row, shows a message or opens a window.
    tela->cmdexcluir->click();
    tela->cmdlistagem->click();
    EXPECT_EQ(rowCount(DataFile::Main, "folha"), 1);
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_TRUE(modal.shown.isEmpty());
}

TEST_F(FolhaTest, ThePayIsComputedAsTheFocusMovesThroughTheBoxes)
{
    struct Caso {
        QString subsidio, conducao, vale;
        QString adiantamento, dizimo, total, extenso;
        QString mostrados; // subsidy, conveyance and vouchers as formatted
    };
    // For the first case: advance = 40% of 1.000,00 = 400,00, tithe = 10% = 100,00, and total =
    // 1.000,00 − 400,00 − 100,00 + 50,00 − 20,00 = 530,00. The second case gives the same pay from
    // unformatted digits.
    const Caso casos[] = {
        {"1.000,00", "50,00", "20,00", "400,00", "100,00", "530,00", "QUINHENTOS E TRINTA REAIS ",
         "1.000,00|50,00|20,00"},
        {"1000", "50", "20", "400,00", "100,00", "530,00", "QUINHENTOS E TRINTA REAIS ", "1.000,00|50,00|20,00"},
        {"465,00", "", "", "186,00", "46,50", "232,50", "DUZENTOS E TRINTA E DOIS REAIS E CINQUENTA CENTAVOS",
         "465,00|0,00|0,00"},
        // Blank amounts count as zero.
        {"", "", "", "0,00", "0,00", "0,00", "", "0,00|0,00|0,00"},
        // Half a centavo away from zero, and the rounded advance and tithe are the ones deducted.
        {"10,05", "", "", "4,02", "1,01", "5,02", "CINCO REAIS E DOIS CENTAVOS", "10,05|0,00|0,00"},
        {"0,05", "", "", "0,02", "0,01", "0,02", "DOIS CENTAVOS", "0,05|0,00|0,00"},
        // Past the words' range: the amounts, no words.
        {"20.000.000,00", "", "", "8.000.000,00", "2.000.000,00", "10.000.000,00", "", "20.000.000,00|0,00|0,00"},
    };
    abrir();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.subsidio.toStdString());
        // novo clears the card before each case, so no box carries over from the previous one.
        tela->novo();
        calcular(c.subsidio, c.conducao, c.vale);
        EXPECT_EQ(tela->Text5->text(), c.adiantamento);
        EXPECT_EQ(tela->txtadiantamento->text(), c.adiantamento);
        EXPECT_EQ(tela->TXTDIZIMO->text(), c.dizimo);
        EXPECT_EQ(tela->TXTTOTAL->text(), c.total);
        EXPECT_EQ(tela->TXTEXTENSO->text(), c.extenso);
        EXPECT_EQ(QStringList({tela->TXTSUBSIDIO->text(), tela->TXTCONDUCAO->text(), tela->TXTVALE->text()}).join('|'),
                  c.mostrados);
    }
    EXPECT_TRUE(prompter.calls.empty());
}

// A subsidy typed as letters is not worked out as 0,00 without a word: the pay computation says so and
// gives the box back to the user, as the save would.
TEST_F(FolhaTest, ASubsidyThatIsNoAmountIsSaidAsThePayIsWorkedOut)
{
    abrir();
    userClick(tela->TXTSUBSIDIO);
    userTypes(tela, "abc");
    for (int i = 0; i < 3; ++i) userKey(tela, Qt::Key_Tab); // Condução, Vales, then the advance
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    // The message sends focus back to the subsidy, keeps the letters, and leaves the advance and
    // tithe unset.
    EXPECT_EQ(QApplication::focusWidget(), tela->TXTSUBSIDIO);
    EXPECT_EQ(tela->TXTSUBSIDIO->text(), "abc");
    EXPECT_EQ(tela->Text5->text(), "");
    EXPECT_EQ(tela->TXTDIZIMO->text(), "");

    // Mended, the pay is worked out; an unreadable conveyance stops the total the same way.
    tela->TXTSUBSIDIO->selectAll();
    userTypes(tela, "1.000,00");
    userKey(tela, Qt::Key_Tab);
    userTypes(tela, "xyz");
    prompter.clear();
    userKey(tela, Qt::Key_Tab);
    userKey(tela, Qt::Key_Tab);
    // An unreadable conveyance does not stop the advance or tithe, which come from the subsidy
    // alone. The total then refuses it and sends focus back to the conveyance box.
    EXPECT_EQ(tela->Text5->text(), "400,00");
    EXPECT_EQ(QApplication::focusWidget(), tela->TXTDIZIMO);
    EXPECT_EQ(tela->TXTDIZIMO->text(), "100,00");
    EXPECT_EQ(tela->TXTCONDUCAO->text(), "xyz");
    userKey(tela, Qt::Key_Tab); // the total
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    EXPECT_EQ(QApplication::focusWidget(), tela->TXTCONDUCAO);
    EXPECT_EQ(tela->TXTTOTAL->text(), "");
}

// A subsidy typed below zero gives no advance, tithe or total below zero: the computation says so, as
// for letters, and gives the box back; vouchers below zero stop the total the same way, and no card is
// stored with them.
TEST_F(FolhaTest, ASumBelowZeroIsSaidAsThePayIsWorkedOutAndNoCardIsStoredWithIt)
{
    // A negative amount gets its own message, distinct from the one for letters.
    const QStringList negativo = {"Este Campo não aceita valores negativos"};
    abrir();
    userClick(tela->TXTSUBSIDIO);
    userTypes(tela, "-1000");
    for (int i = 0; i < 3; ++i) userKey(tela, Qt::Key_Tab); // Condução, Vales, then the advance
    EXPECT_EQ(prompter.texts(), negativo);
    EXPECT_EQ(QApplication::focusWidget(), tela->TXTSUBSIDIO);
    EXPECT_EQ(tela->TXTSUBSIDIO->text(), "-1000");
    for (QLineEdit* b : {tela->Text5, tela->txtadiantamento, tela->TXTDIZIMO, tela->TXTTOTAL}) EXPECT_EQ(b->text(), "");

    tela->TXTSUBSIDIO->selectAll();
    userTypes(tela, "1.000,00");
    userKey(tela, Qt::Key_Tab);
    userKey(tela, Qt::Key_Tab);
    userTypes(tela, "-20");
    prompter.clear();
    userKey(tela, Qt::Key_Tab); // the advance, then the tithe
    EXPECT_EQ(tela->Text5->text(), "400,00");
    EXPECT_EQ(tela->TXTDIZIMO->text(), "100,00");
    userKey(tela, Qt::Key_Tab); // the total
    EXPECT_EQ(prompter.texts(), negativo);
    // Negative vouchers stop the total and send focus back to the vouchers box.
    EXPECT_EQ(QApplication::focusWidget(), tela->TXTVALE);
    EXPECT_EQ(tela->TXTTOTAL->text(), "");

    tela->TXTNOME->setEditText("PEDRO");
    prompter.clear();
    // The save refuses with the same message, stores no card and keeps the vouchers text.
    tela->cmdsalvar->click();
    EXPECT_EQ(prompter.texts(), negativo);
    EXPECT_EQ(rowCount(DataFile::Main, "folha"), 0);
    EXPECT_EQ(tela->TXTVALE->text(), "-20");
}

TEST_F(FolhaTest, ATypedTitheIsKeptAndDeductedUntilTheTitheBoxIsEnteredAgain)
{
    abrir();
    tela->TXTSUBSIDIO->setText("1.000,00");
    // Entering Text5 works out the advance and passes focus on to the tithe box, where a different
    // tithe is then typed.
    foco(tela->Text5);
    ASSERT_EQ(QApplication::focusWidget(), tela->TXTDIZIMO);
    tela->TXTDIZIMO->setText("80,00");
    foco(tela->TXTTOTAL);
    EXPECT_EQ(tela->TXTDIZIMO->text(), "80,00");
    // The typed tithe is deducted: 1.000,00 − 400,00 − 80,00 = 520,00.
    EXPECT_EQ(tela->TXTTOTAL->text(), "520,00");
    foco(tela->TXTFORMA);
    foco(tela->TXTEXTENSO);
    EXPECT_EQ(tela->TXTEXTENSO->text(), "QUINHENTOS E VINTE REAIS ");
    // Entering the tithe box again recomputes it from the subsidy (100,00), and the total becomes
    // 500,00.
    foco(tela->TXTDIZIMO);
    EXPECT_EQ(tela->TXTDIZIMO->text(), "100,00");
    foco(tela->TXTTOTAL);
    EXPECT_EQ(tela->TXTTOTAL->text(), "500,00");
}

TEST_F(FolhaTest, ADoubleClickInTheSubsidyCopiesTheBaseSalary)
{
    abrir();
    // The same event is sent twice, so the second copy shows that the current base salary is read
    // on each double click.
    QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(tela->TXTSUBSIDIO, &duplo);
    EXPECT_EQ(tela->TXTSUBSIDIO->text(), "465,00");
    tela->txtsalariobase->setText("1.200,00");
    QApplication::sendEvent(tela->TXTSUBSIDIO, &duplo);
    EXPECT_EQ(tela->TXTSUBSIDIO->text(), "1.200,00");
}

TEST_F(FolhaTest, SavingNumbersTheCardAsksAndStoresTheDefaultsThenClears)
{
    abrir();
    tela->TXTNOME->setEditText("JOSÉ DA SILVA");
    tela->txtreferente->setMaskedText("05/03/2010");
    tela->txtnumcheque->setText("12");
    // The first click takes the queued No: the question names the next number, a cancellation
    // notice follows, the number stays shown and no card is stored.
    prompter.answers = {AnswerNo};
    tela->cmdsalvar->click();
    ASSERT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 1 ?", "Inclusão cancelada"}));
    EXPECT_EQ(prompter.calls[0].buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.calls[0].title, "VovedOzarev");
    EXPECT_EQ(prompter.calls[1].icon, Icon::Information);
    EXPECT_EQ(prompter.calls[1].title, "VovedOzarev");
    EXPECT_EQ(tela->TXTCODFOLHA->text(), "1");
    EXPECT_EQ(rowCount(DataFile::Main, "folha"), 0);

    prompter.clear();
    // With no queued answer left, the save goes ahead.
    tela->cmdsalvar->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 1 ?"});
    const StoredRow r = cartao(1);
    EXPECT_EQ(r["CODFOLHA"], "1");
    EXPECT_EQ(r["nome"], "JOSÉ DA SILVA");
    EXPECT_EQ(r["SALARIOBASE"], "465,00");
    // Empty text boxes are stored as "." and empty amounts and codes as "0". The cheque number
    // shown is not stored, so numcheque stays NULL.
    for (const char* c : {"endereco", "bairro", "cidade", "uf", "CPF", "rg", "folha", "contacontabil",
                          "contacontabildesc", "banco", "AGENCIA", "conta", "FORMA", "NOMINAL", "Extenso"})
        EXPECT_EQ(r[c], ".") << c;
    for (const char* c :
         {"OBREIRO", "CODFOLHA2", "CODFORMA", "SUBSIDIO", "CONDUCAO", "VALE", "DIZIMO", "Total", "Adiantamento"})
        EXPECT_EQ(r[c], "0") << c;
    EXPECT_EQ(r["OBREIRO2"], "");
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT COUNT(*) FROM folha WHERE numcheque IS NULL").toInt(), 1);
    EXPECT_EQ(r.size(), 31 + (onPostgres() ? 1 : 0)); // no user, no date (the server adds its rowid)

    // Cleared, but for the base salary, the cheque number, the month and the dates.
    for (QLineEdit* b : {tela->TXTCODFOLHA, tela->TXTOBREIRO, tela->TXTOBREIRO2, tela->TXTENDERECO, tela->TXTCPF,
                         tela->TXTSUBSIDIO, tela->TXTTOTAL, tela->TXTEXTENSO, tela->TXTCODFOLHA2, tela->TXTCODFORMA})
        EXPECT_EQ(b->text(), "") << b->objectName().toStdString();
    for (SortedCombo* c : {tela->TXTNOME, tela->TXTFOLHA, tela->TXTBANCO, tela->TXTFORMA, tela->TXTNOME2})
        EXPECT_EQ(c->currentText(), "") << c->objectName().toStdString();
    EXPECT_EQ(tela->txtsalariobase->text(), "465,00");
    EXPECT_EQ(tela->txtadiantamento->text(), "");
    EXPECT_EQ(tela->txtnumcheque->text(), "12");
    EXPECT_EQ(tela->txtreferente->maskedText(), "05/03/2010");
    EXPECT_EQ(tela->TXTDATAHOJE->date(), QDate::currentDate());
}

// Besides the formatted text, the total is also stored as the number 530.0 in totalnum.
TEST_F(FolhaTest, ACardWithTheComputedPayStoresTheBoxesAndTheTotalAsANumber)
{
    abrir();
    tela->TXTNOME->setEditText("MARIA");
    calcular("1.000,00", "50,00", "20,00");
    tela->cmdsalvar->click();
    const StoredRow r = cartao(1);
    EXPECT_EQ(r["SUBSIDIO"], "1.000,00");
    EXPECT_EQ(r["Adiantamento"], "400,00");
    EXPECT_EQ(r["DIZIMO"], "100,00");
    EXPECT_EQ(r["Total"], "530,00");
    EXPECT_EQ(r["Extenso"], "QUINHENTOS E TRINTA REAIS ");
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT totalnum FROM folha WHERE CODFOLHANUM = 1").toDouble(), 530.0);
}

// The advance is the card's own: the card emptied by SALVAR shows none, and the next card saved without working
// its pay out stores none.
TEST_F(FolhaTest, TheCardEmptiedBySalvarShowsNoAdvanceOfTheCardSaved)
{
    abrir();
    digitar(tela->TXTNOME, "MARIA");
    userClick(tela->TXTSUBSIDIO);
    userTypes(tela, "1000");
    for (int i = 0; i < 3; ++i) userKey(tela, Qt::Key_Tab);
    ASSERT_EQ(tela->Text5->text(), "400,00");
    ASSERT_EQ(tela->txtadiantamento->text(), "400,00");
    prompter.answers = {AnswerYes};
    userClick(tela->cmdsalvar);
    ASSERT_EQ(cartao(1)["Adiantamento"], "400,00");
    // After the save the advance boxes are emptied. The next card, saved without working out its
    // pay, stores "0" as its advance.
    EXPECT_EQ(tela->Text5->text(), "");
    EXPECT_EQ(tela->txtadiantamento->text(), "");

    digitar(tela->TXTNOME, "JOANA");
    prompter.answers = {AnswerYes};
    userClick(tela->cmdsalvar);
    EXPECT_EQ(cartao(2)["nome"], "JOANA");
    EXPECT_EQ(cartao(2)["Adiantamento"], "0");
}

TEST_F(FolhaTest, ASecondCardUnderOneNameOrASecondBlankOneIsRefused)
{
    abrir();
    // Runs once with a name and once blank. The first save succeeds, and the second under the same
    // name is refused after its question (two calls). The name box is emptied and focused while
    // the tax number typed stays, and no second card is stored.
    for (const QString& nome : {QString("JOSÉ"), QString()}) {
        SCOPED_TRACE(nome.toStdString());
        const qint64 antes = rowCount(DataFile::Main, "folha");
        tela->TXTNOME->setEditText(nome);
        tela->cmdsalvar->click();
        EXPECT_EQ(rowCount(DataFile::Main, "folha"), antes + 1);
        prompter.clear();
        tela->TXTNOME->setEditText(nome);
        tela->TXTCPF->setText("999");
        tela->cmdsalvar->click();
        ASSERT_EQ(prompter.calls.size(), 2u);
        EXPECT_EQ(prompter.last().text, kNomeRecusado);
        EXPECT_EQ(prompter.last().icon, Icon::Information);
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        EXPECT_EQ(tela->TXTNOME->currentText(), "");
        EXPECT_EQ(QApplication::focusWidget(), tela->TXTNOME);
        EXPECT_EQ(tela->TXTCPF->text(), "999");
        EXPECT_EQ(rowCount(DataFile::Main, "folha"), antes + 1);
    }
    // The blank name is stored as ".".
    EXPECT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHANUM", 2)["nome"], ".");
}

// A card the table refuses ends its save's transaction on the server; what the save prepared there is freed
// once that transaction is rolled back, never inside it (the server refuses it there, and the driver logs
// "Unable to free statement"). The next save goes through.
TEST_F(FolhaTest, ARefusedCardFreesItsStatementsAfterTheSaveIsUndone)
{
    abrir();
    tela->TXTNOME->setEditText("JOSÉ");
    tela->cmdsalvar->click();
    {
        // Collects log messages only within this block. Neither the refused save nor the following
        // good one may log a failure to free a statement.
        const LoggedMessages logged;
        prompter.clear();
        tela->TXTNOME->setEditText("JOSÉ");
        tela->cmdsalvar->click();
        EXPECT_EQ(prompter.lastText(), kNomeRecusado);
        EXPECT_EQ(logged.containing("free statement"), QStringList{});
        prompter.clear();
        tela->TXTNOME->setEditText("MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA");
        tela->cmdsalvar->click();
        EXPECT_EQ(logged.containing("free statement"), QStringList{});
    }
    // Only the last save's question is counted, since the prompter was cleared just before it.
    EXPECT_EQ(prompter.calls.size(), 1u); // the question alone
    EXPECT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHANUM", 2)["nome"],
              QString("MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA"));
    EXPECT_EQ(rowCount(DataFile::Main, "folha"), 2);
}

TEST_F(FolhaTest, ARefusedCardLeavesEveryBoxAsTheUserLeftIt)
{
    // A card named "." makes the blank name of the next save a duplicate.
    addCartao(1, "."); // a card saved without a name
    abrir();
    // Again no name; the tax number and the subsidy typed, the rest left empty.
    typeText(tela->TXTCPF, "123.456.789-00");
    typeText(tela->TXTSUBSIDIO, "1.234,56");
    // A snapshot of every box's text, used to confirm that the refused save changes only the boxes
    // named below.
    QMap<QString, QString> antes = boxTexts(tela);
    prompter.answers = {AnswerYes};
    tela->cmdsalvar->click();
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 2 ?", kNomeRecusado}));
    // No "." or "0" is left in the empty boxes; the number is the one the question named, and the pay is
    // shown as the save worked it out from the subsidy typed.
    antes["TXTCODFOLHA"] = "2";
    for (const auto& [caixa, valor] :
         {std::pair{"TXTCONDUCAO", "0,00"}, std::pair{"TXTVALE", "0,00"}, std::pair{"Text5", "493,82"},
          std::pair{"txtadiantamento", "493,82"}, std::pair{"TXTDIZIMO", "123,46"}, std::pair{"TXTTOTAL", "617,28"}})
        antes[caixa] = valor;
    // 1.234,56 gives an advance of 493,82 and a tithe of 123,46 (123,456 rounded). The total is
    // 1.234,56 − 493,82 − 123,46 = 617,28, and its words come from Extenso.
    antes["TXTEXTENSO"] = Extenso("617,28");
    EXPECT_EQ(boxesChanged(antes, tela), QStringList{});
    EXPECT_EQ(QApplication::focusWidget(), tela->TXTNOME);
    EXPECT_EQ(rowCount(DataFile::Main, "folha"), 1);
}

TEST_F(FolhaTest, AnAmountBoxHoldingNoAmountIsRefusedBySaveAndChange)
{
    abrir();
    addCartao(1, "JOSE");
    tela->TXTNOME->setEditText("PEDRO");
    tela->TXTCONDUCAO->setText("cinquenta");
    tela->cmdsalvar->click();
    // The amount check comes before numbering, so the card number stays empty, the message has no
    // icon, and focus goes to the bad box.
    ASSERT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    EXPECT_EQ(prompter.last().icon, Icon::None);
    EXPECT_EQ(prompter.last().title, "ORVELA");
    EXPECT_EQ(rowCount(DataFile::Main, "folha"), 1);
    EXPECT_EQ(tela->TXTCONDUCAO->text(), "cinquenta");
    EXPECT_EQ(tela->TXTCODFOLHA->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), tela->TXTCONDUCAO);

    prompter.clear();
    ASSERT_TRUE(escolher(tela->TXTNOME, "JOSE"));
    prompter.clear();
    // The letter O in place of a zero is refused by the change too, and the stored vouchers stay
    // "20".
    tela->TXTVALE->setText("2O,00");
    tela->cmdalterar->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    EXPECT_EQ(cartao(1)["VALE"], "20");
    EXPECT_EQ(tela->TXTVALE->text(), "2O,00");

    // "." is how a blank base salary is stored: a card holding it saves again.
    tela->novo();
    tela->txtsalariobase->setText(".");
    tela->TXTNOME->setEditText("PAULO");
    prompter.clear();
    tela->cmdsalvar->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 2 ?"});
    EXPECT_EQ(cartao(2)["SALARIOBASE"], ".");
}

// The card stores its amounts as '50', '20' and '100' and its words as 'ANTIGO'. Loading shows the
// amounts formatted, rebuilds the words from the total, shows the advance exactly as stored and
// empties the cheque number.
TEST_F(FolhaTest, ChoosingANameLoadsTheCardRebuildsTheWordsAndLooksTheMinisterUp)
{
    addCartao(1, "D'ÁVILA");
    addCartao(2, "JOÃO", "2.000,00");
    addObreiro("7", "JOÃO");
    abrir();
    tela->txtnumcheque->setText("55");
    ASSERT_TRUE(escolher(tela->TXTNOME, "D'ÁVILA"));
    EXPECT_EQ(tela->txtsalariobase->text(), "500,00");
    EXPECT_EQ(tela->TXTCODFOLHA->text(), "1");
    EXPECT_EQ(tela->TXTENDERECO->text(), "RUA A");
    EXPECT_EQ(tela->TXTFOLHA->currentText(), "FUNCIONARIOS");
    EXPECT_EQ(tela->TXTCODFOLHA2->text(), "2");
    EXPECT_EQ(tela->TXTCONTACONTABIL->currentText(), "020101");
    EXPECT_EQ(tela->txtcontacontabildesc->currentText(), "SALARIOS");
    EXPECT_EQ(tela->TXTBANCO->currentText(), "Bradesco");
    EXPECT_EQ(tela->TXTSUBSIDIO->text(), "1.000,00");
    EXPECT_EQ(tela->TXTCONDUCAO->text(), "50,00");
    EXPECT_EQ(tela->TXTVALE->text(), "20,00");
    EXPECT_EQ(tela->TXTDIZIMO->text(), "100,00");
    EXPECT_EQ(tela->TXTTOTAL->text(), "530,00");
    EXPECT_EQ(tela->txtadiantamento->text(), "400"); // as stored
    EXPECT_EQ(tela->TXTFORMA->currentText(), "Cheque");
    EXPECT_EQ(tela->TXTCODFORMA->text(), "2");
    EXPECT_EQ(tela->TXTNOMINAL->text(), "NOMINAL");
    EXPECT_EQ(tela->TXTEXTENSO->text(), "QUINHENTOS E TRINTA REAIS ");
    EXPECT_EQ(tela->txtnumcheque->text(), "");
    // Not in the ministers' register: the card's own codes stay.
    EXPECT_EQ(tela->TXTNOME2->currentText(), "D'ÁVILA");
    EXPECT_EQ(QApplication::focusWidget(), tela->TXTNOME2);
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    EXPECT_EQ(tela->TXTOBREIRO->text(), "3");
    EXPECT_EQ(tela->TXTOBREIRO2->text(), "1100000003");

    prompter.clear();
    foco(tela->TXTENDERECO);
    ASSERT_TRUE(escolher(tela->TXTNOME, "JOÃO"));
    EXPECT_TRUE(prompter.calls.empty());
    // With a match, the codes come from the register: Ficha 7 gives 7 and 1100000007.
    EXPECT_EQ(tela->TXTOBREIRO->text(), "7");
    EXPECT_EQ(tela->TXTOBREIRO2->text(), "1100000007");
    EXPECT_EQ(tela->TXTSUBSIDIO->text(), "2.000,00");
}

// A card entered on the screen, then another loaded from Nome: the advance beside its caption is the
// loaded card's, as is the one at the far right.
TEST_F(FolhaTest, ALoadedCardShowsItsOwnAdvanceBesideItsCaption)
{
    addCartao(1, "PEDRO");
    db::execute(DataFile::Main, "UPDATE folha SET Adiantamento = '1.000,00' WHERE CODFOLHANUM = 1");
    abrir();
    userClick(tela->TXTSUBSIDIO);
    userTypes(tela, "3.333,33");
    for (int i = 0; i < 3; ++i) userKey(tela, Qt::Key_Tab);
    ASSERT_EQ(tela->Text5->text(), "1.333,33");
    ASSERT_TRUE(escolher(tela->TXTNOME, "PEDRO"));
    // 3.333,33 had given an advance of 1.333,33. Loading the card replaces it in both boxes with
    // the card's stored 1.000,00.
    EXPECT_EQ(tela->Text5->text(), "1.000,00");
    EXPECT_EQ(tela->txtadiantamento->text(), "1.000,00");
    EXPECT_EQ(tela->TXTSUBSIDIO->text(), "1.000,00");
}

TEST_F(FolhaTest, ListsFillTheirCodes)
{
    db::execute(DataFile::Main,
                "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao) VALUES (20101, '020101', 'SALARIOS')");
    addObreiro("12", "PEDRO");
    abrir();
    // Account code and description fill each other. Choosing a payment form, an obreiro or a sheet
    // fills its code box, and none of these shows a message or a window.
    ASSERT_TRUE(escolher(tela->TXTCONTACONTABIL, "020101"));
    EXPECT_EQ(tela->txtcontacontabildesc->currentText(), "SALARIOS");
    tela->TXTCONTACONTABIL->setEditText({});
    ASSERT_TRUE(escolher(tela->txtcontacontabildesc, "SALARIOS"));
    EXPECT_EQ(tela->TXTCONTACONTABIL->currentText(), "020101");
    ASSERT_TRUE(escolher(tela->TXTFORMA, "Depósito"));
    EXPECT_EQ(tela->TXTCODFORMA->text(), "4");
    ASSERT_TRUE(escolher(tela->TXTNOME2, "PEDRO"));
    EXPECT_EQ(tela->TXTOBREIRO->text(), "12");
    EXPECT_EQ(tela->TXTOBREIRO2->text(), "1100000012");
    ASSERT_TRUE(escolher(tela->TXTFOLHA, "FUNCIONARIOS"));
    EXPECT_EQ(tela->TXTCODFOLHA2->text(), "2");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_TRUE(modal.shown.isEmpty());
}

TEST_F(FolhaTest, ChangingRewritesTheCardWithItsBaseSalaryButNotItsNumbersOrChequeNumber)
{
    addCartao(1, "JOSE");
    addCartao(2, "MARIA");
    abrir();
    prompter.answers = {AnswerYes};
    // Even with a Yes queued, no question is asked while no card is loaded or the number names no
    // card.
    tela->cmdalterar->click(); // a cleared screen: nothing
    EXPECT_TRUE(prompter.calls.empty());
    tela->TXTCODFOLHA->setText("99"); // no such card: nothing
    tela->cmdalterar->click();
    EXPECT_TRUE(prompter.calls.empty());

    ASSERT_TRUE(escolher(tela->TXTNOME, "JOSE"));
    prompter.clear();
    tela->txtsalariobase->setText("900,00");
    tela->TXTNOME->setEditText("JOSÉ NOVO");
    tela->TXTENDERECO->setText("RUA B");
    tela->TXTUF->setText(""); // written as it stands
    tela->TXTSUBSIDIO->setText("2.000,00");
    foco(tela->TXTTOTAL);
    prompter.answers = {AnswerNo};
    // The queued No leaves the stored card unchanged. The next click has no answer queued and goes
    // through.
    tela->cmdalterar->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  JOSÉ NOVO  ?"});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(cartao(1)["nome"], "JOSE");

    prompter.clear();
    tela->cmdalterar->click();
    ASSERT_EQ(prompter.texts(),
              (QStringList{"Confirma a Alteração da Ficha  -  JOSÉ NOVO  ?", "Alterado Com Sucesso!"}));
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    const StoredRow r = cartao(1);
    EXPECT_EQ(r["nome"], "JOSÉ NOVO");
    EXPECT_EQ(r["endereco"], "RUA B");
    // An emptied box is written empty, not as ".", unlike a new card's save.
    EXPECT_EQ(r["uf"], "");
    EXPECT_EQ(r["SUBSIDIO"], "2.000,00");
    // The new subsidy's advance and tithe, worked out by the change as leaving the subsidy works them
    // out, and deducted from it.
    EXPECT_EQ(r["Adiantamento"], "800,00");
    EXPECT_EQ(r["DIZIMO"], "200,00");
    EXPECT_EQ(r["Total"], "1.030,00");
    EXPECT_EQ(r["Extenso"], Extenso("1.030,00"));
    EXPECT_EQ(tela->TXTTOTAL->text(), "1.030,00");
    EXPECT_EQ(r["SALARIOBASE"], "900,00"); // the base salary shown is written too
    EXPECT_EQ(r["CODFOLHA"], "1");
    // The card number and stored cheque number 77 are kept by the change.
    EXPECT_EQ(r["numcheque"], "77");
    EXPECT_EQ(cartao(2)["nome"], "MARIA");
    EXPECT_EQ(tela->TXTNOME->currentText(), "JOSÉ NOVO"); // the card stays
}

TEST_F(FolhaTest, ChoosingTheBoardsSheetSetsItsCodeThenLocks)
{
    abrir();
    QString codigoNaTrava;
    // The lock stands in front of the payroll and stays a window without border or title bar.
    QWidget* trava = nullptr;
    Qt::WindowFlags bordas;
    QWindow* naFrenteDe = nullptr;
    // The lowercase code is refused first, so the lock only closes on the second answer. durante
    // records the sheet code and the lock's window while the lock is up.
    travaResponde({"dezu948375607418", kCodigo}, [&] {
        codigoNaTrava = tela->TXTCODFOLHA2->text();
        trava = ScreenRegistry::instance().loaded("FRMSENHA");
        bordas = trava->windowFlags();
        naFrenteDe = trava->windowHandle() ? trava->windowHandle()->transientParent() : nullptr;
    });
    ASSERT_TRUE(escolher(tela->TXTFOLHA, "DIRETORIA"));
    EXPECT_EQ(modal.shown, QStringList{"FRMSENHA"});
    // The board's sheet code is already set before the lock appears.
    EXPECT_EQ(codigoNaTrava, "1");
    ASSERT_NE(trava, nullptr);
    EXPECT_TRUE(bordas.testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(bordas.testFlag(Qt::WindowTitleHint));
    EXPECT_EQ(naFrenteDe, tela->windowHandle());
    EXPECT_FALSE(travaAberta());
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(programEnds, 0);

    // A typed sheet counts as chosen, but typing the board's sheet does not lock; an unknown one has no code.
    modal.shown.clear();
    // Opening the list and closing it without a choice must not lock.
    tela->TXTFOLHA->dropDown(); // opened again, closed unchosen
    // A typed sheet sets its code once focus leaves the box, and an unknown sheet leaves the code
    // empty. Typing the board's sheet never shows the lock, even with Return.
    for (const auto& [digitada, codigo] : {std::pair{"FUNCIONARIOS", "2"}, {"DIRETORIA", "1"}, {"OUTRA", ""}}) {
        digitar(tela->TXTFOLHA, digitada);
        foco(tela->TXTCONTACONTABIL);
        EXPECT_EQ(tela->TXTCODFOLHA2->text(), codigo) << digitada;
    }
    tela->TXTFOLHA->setCurrentIndex(tela->TXTFOLHA->findText("FUNCIONARIOS"));
    digitar(tela->TXTFOLHA, "DIRETORIA");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(tela->TXTFOLHA, &enter);
    EXPECT_TRUE(modal.shown.isEmpty());
    digitar(tela->TXTFORMA, "Cheque");
    foco(tela->TXTNOMINAL);
    EXPECT_EQ(tela->TXTCODFORMA->text(), "2");

    // A wrong code leaves it open; SAIR ends the program.
    travaResponde({"dezu948375607418"});
    ASSERT_TRUE(escolher(tela->TXTFOLHA, "DIRETORIA"));
    EXPECT_TRUE(travaAberta());
    EXPECT_TRUE(prompter.calls.empty());
    static_cast<FrmSenha*>(ScreenRegistry::instance().loaded("FRMSENHA"))->Command2->click();
    EXPECT_EQ(programEnds, 1);
}

TEST_F(FolhaTest, AProtectedCardIsShownOnlyAfterTheLock)
{
    Settings::instance().set("payroll_protected_names", "MARIA (JOSÉ) | ANA. | ANA");
    // The setting is split at "|" and each part trimmed, keeping order and punctuation, so one
    // entry and its copy without the dot are separate names.
    EXPECT_EQ(FrmFolha::nomesProtegidos(), (QStringList{"MARIA (JOSÉ)", "ANA.", "ANA"}));
    addCartao(1, "ANA.");
    addCartao(2, "maria (josé)");
    abrir();
    QString subsidioNaTrava = "?";
    travaResponde({kCodigo}, [&] { subsidioNaTrava = tela->TXTSUBSIDIO->text() + tela->TXTCODFOLHA->text(); });
    ASSERT_TRUE(escolher(tela->TXTNOME, "ANA."));
    EXPECT_EQ(modal.shown, QStringList{"FRMSENHA"});
    // The lock is shown before the card loads, so the subsidy and number were still empty while it
    // was up.
    EXPECT_EQ(subsidioNaTrava, "");
    EXPECT_EQ(tela->TXTCODFOLHA->text(), "1");
    EXPECT_EQ(tela->TXTSUBSIDIO->text(), "1.000,00");

    // Another case is another name.
    modal.shown.clear();
    // Matching is case-sensitive, so the lowercase card opens without the lock.
    ASSERT_TRUE(escolher(tela->TXTNOME, "maria (josé)"));
    EXPECT_TRUE(modal.shown.isEmpty());
    EXPECT_EQ(tela->TXTCODFOLHA->text(), "2");

    // SAIR on the lock: the card never reaches the screen.
    tela->novo();
    travaResponde({""});
    // SAIR on the lock ends the program, and the card is never loaded.
    ASSERT_TRUE(escolher(tela->TXTNOME, "ANA."));
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(tela->TXTCODFOLHA->text(), "");
    EXPECT_EQ(tela->TXTSUBSIDIO->text(), "");
}

TEST_F(FolhaTest, TheReferenceMonthIsWrittenOutAndKeptFromOneOpeningToTheNext)
{
    abrir();
    // An empty reference shows the mask's placeholders.
    EXPECT_EQ(tela->txtreferente->maskedText(), "__/__/____");
    tela->txtreferente->setMaskedText("05/03/2010");
    // Leaving the reference writes it out in words, displays it in its own spaced form, and stores
    // both forms in folharef keyed by the masked date.
    foco(tela->txtreferente2);
    EXPECT_EQ(tela->txtreferente2->text(), "05 de março de 2010");
    auto* referente = dynamic_cast<Formatada<MaskedBox>*>(tela->txtreferente);
    ASSERT_TRUE(referente);
    EXPECT_EQ(referente->textoMostrado(), "05     março     2010");
    const StoredRow r = storedRow(DataFile::Main, "folharef", "referente2", "05/03/2010");
    EXPECT_EQ(r["referente"], "05 de março de 2010");
    // The second date is never left by focus, so no second row is written. Reopened, the masked
    // box holds this last date while the words are still the stored ones.
    tela->txtreferente->setMaskedText("10/12/2026");
    tela->cmdsair->click();
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("FRMFOLHA"));
    EXPECT_EQ(rowCount(DataFile::Main, "folharef"), 1);
    abrir();
    EXPECT_EQ(tela->txtreferente->maskedText(), "10/12/2026");
    EXPECT_EQ(tela->txtreferente2->text(), "05 de março de 2010");
}

TEST_F(FolhaTest, TheMainWindowsEntryOpensItModelessOnlyWithTheRightFolha)
{
    // This user has no folha right, but the menu entry is enabled for everyone.
    addUser("JOSE", "senha", {"Insert"});
    auto* principal = screenAs<MDIPrincipal2>("MDIPrincipal2");
    QAction* entrada = principal->menuEntry("&Tesouraria > Folha");
    ASSERT_NE(entrada, nullptr);
    EXPECT_TRUE(entrada->isEnabled());
    loginAs("JOSE");
    entrada->trigger();
    // Without the right, the access message is shown and the screen never loads.
    EXPECT_EQ(prompter.texts(), QStringList{"Você não tem direitos de acesso a esta tela, por favor contate o "
                                            "administrador do sistema."});
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("FRMFOLHA"));
    loginAs("ANA");
    prompter.clear();
    entrada->trigger();
    // With the right, the screen opens visible with no message and no modal window, so it is
    // modeless.
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_TRUE(modal.shown.isEmpty());
    QWidget* w = ScreenRegistry::instance().loaded("FRMFOLHA");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
}

} // namespace
} // namespace orv::test
