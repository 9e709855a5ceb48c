/*
 * Drives the receivables screen, which writes to the same "pagar" table as the payables screen and
 * builds on the same fixture, so rows from either screen are read back with the same helpers. A
 * test can switch to the payables screen with abrir. The fixture logs in a user with two rights,
 * adds a "Saida" group and an "Entrada" group of kind number 1, and opens this screen. The helpers
 * below type and save a receivable, read the grid's descriptions, run the period search and load a
 * grid row. The tests cover what the screen shows, which rows each screen lists, the sign each row
 * keeps and the refusals raised before any question.
 */
#include "accounts/frmreceber.h"
#include "pagartest.h"
#include <QApplication>
#include <QLabel>

using namespace orv;
using namespace orv::test;

namespace {
// Keeps the opened screen in receber, which the helpers below use.
class FrmReceberTest : public PagarTest {
protected:
    void SetUp() override
    {
        PagarTest::SetUp();
        // The logged-in user is the one stamped on the rows saved here.
        addUser("RITA", "segredo", {"crc", "cpg"});
        loginAs("RITA");
        addGrupo("0001", "DESPESAS GERAIS");
        addGrupo("0102", "OFERTAS", "Entrada", 1);
        // Opened last, on the groups already stored.
        receber = abrirReceber();
    }
    FrmReceber* abrirReceber()
    {
        // The screen comes from the registry and is shown, so the visibility checks in the tests
        // mean what the user sees.
        auto* t = screenAs<FrmReceber>("frmreceber");
        t->show();
        return t;
    }
    // The subsidy register belongs to the ministers' subsystem; a small one where it is missing.
    void addSubsidiado(const QString& ficha, const QString& nome, const QString& c2006)
    {
        // Created only when absent, with just the columns the insert below fills.
        if (!db::isTable(DataFile::Main, "subsidio"))
            db::execute(DataFile::Main, "CREATE TABLE subsidio (Sistema INTEGER, Ficha TEXT, nome TEXT, c2006 TEXT)");
        db::execute(DataFile::Main, "INSERT INTO subsidio (Sistema, Ficha, nome, c2006) VALUES (?, ?, ?, ?)",
                    {ficha.toLongLong(), ficha, nome, c2006});
    }
    void addCongregacao(qint64 cod, const QString& nome)
    {
        // The congregation's code is stored both as a number and as text; the sector is always 1.
        db::execute(DataFile::Main, "INSERT INTO congregacao (COD, cod2, congregacao, setor) VALUES (?, ?, ?, 1)",
                    {cod, QString::number(cod), nome});
    }
    // A receivable typed and saved; the account group is optional.
    void lancar(const QString& venc, const QString& descricao, const QString& valor, const QString& grupo = {})
    {
        receber->txtvencimento->setMaskedText(venc);
        receber->txtdescricao->setText(descricao);
        receber->txtvalor->setText(valor);
        // With no group given, nothing is chosen, and the save runs with no account.
        if (!grupo.isEmpty()) escolher(receber->txtdescricao2, grupo);
        receber->Toolbar1->press("Salvar");
    }
    QStringList lista() const
    {
        QStringList out;
        // Descriptions are read top to bottom, in the grid's current order.
        for (int r = 0; r < receber->grade()->rowCount(); ++r) out << receber->grade()->texto(r, "descricao");
        return out;
    }
    void buscar(const QString& de, const QString& ate)
    {
        receber->dtinicial->setMaskedText(de);
        receber->dtfinal->setMaskedText(ate);
        // Command3 runs the search on the two dates just set.
        receber->Command3->click();
    }
    // Selecting a grid row loads it into the boxes.
    void linha(int r) { receber->DBGrid1->setCurrentIndex(receber->grade()->index(r, 0)); }
    FrmReceber* receber = nullptr;
};
} // namespace

// Receivables captions replace the payables ones, and the grid has fourteen columns.
TEST_F(FrmReceberTest, TheScreenShowsTheReceivablesLabelsAndFourteenColumns)
{
    EXPECT_EQ(receber->windowTitle(), " Contas a Receber");
    QStringList rotulos;
    for (auto* l : receber->findChildren<QLabel*>())
        if (l->isVisibleTo(receber)) rotulos << l->text();
    for (const char* r : {"Recebido :", "Dt. Recebimento :", "Forma de Recebimento :"})
        EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
    for (const char* r : {"Pago :", "Data Pagamento :", "Forma de Pagamento :", "Membro :", "Banco.....:"})
        EXPECT_FALSE(rotulos.contains(QString::fromUtf8(r))) << r;
    ASSERT_EQ(receber->grade()->columnCount(), 14);
    QStringList titulos;
    for (int c = 0; c < 14; ++c) titulos << receber->grade()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, (QStringList{"Vencimento", "Descricao", "Obreiro", "Doc", "Valor R$", "Pagamento", "Pago",
                                    "vencimentorel", "Fone", "Pago", "Conta", "Cod", "Tipo", "ID"}));
    // This screen has no balance key at all, not merely a disabled one.
    EXPECT_EQ(receber->Toolbar1->action("Balanço"), nullptr);
    EXPECT_EQ(receber->Toolbar1->action("Proximo")->toolTip(), "Proxima ");
    // The payables screen's name and supplier lists do not exist here.
    EXPECT_EQ(receber->txtnome, nullptr);
    EXPECT_EQ(receber->txtforn, nullptr);
    EXPECT_FALSE(receber->chequeVisivel());
    // Nothing of the cheque block stays on the screen, unplaced over the captions.
    for (QWidget* w : std::initializer_list<QWidget*>{receber->txtvalor2, receber->Text2, receber->txtchequen,
                                                      receber->txtportador, receber->txtdtcheque})
        EXPECT_FALSE(w->isVisibleTo(receber)) << w->objectName().toStdString();
    // The kind box reads "Entrada" from the start.
    EXPECT_EQ(receber->txtsaida->text(), "Entrada");
}

// A save with no account asks nothing and stores the amount positive, with placeholder account
// fields.
TEST_F(FrmReceberTest, ASaveWithoutAccountStoresTheReceivableFieldsAndAsksNothing)
{
    lancar("15/03/2027", "SEM CONTA", "1500");
    EXPECT_TRUE(prompter.calls.empty());
    const auto r = pagar("SEM CONTA");
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r["vencimento"], "2027-03-15");
    EXPECT_EQ(r["vencimentorel"], "2027-03-15");
    // No minus is added here: 1500 is stored as "1.500,00".
    EXPECT_EQ(r["valor"], "1.500,00");
    EXPECT_EQ(r["conta"], "NULO");
    EXPECT_EQ(r["COD"], "0");
    EXPECT_EQ(r["codtexto"], "0");
    EXPECT_EQ(r["Tipo"], "");
    // The kind number is checked through SQL because a NULL reads back as empty text, like an
    // empty string.
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT COUNT(*) FROM pagar WHERE tipoID IS NULL").toInt(), 1);
    EXPECT_EQ(r["pagotexto"], "Não");
    EXPECT_EQ(r["pago"], "0");
    EXPECT_EQ(r["pagamento"], "1000-01-01");
    for (const char* f : {"credor", "doc", "fone", "banco", "campo11", "campo12", "forma", "formacod", "formacodtexto",
                          "codcredor", "codcredortexto"})
        EXPECT_EQ(r[f], ".") << f;
    EXPECT_EQ(r["usuario"], "RITA");
    EXPECT_EQ(r["datahora"], QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(r["campo18"], "");
    // Every column from position 26 to the last stays empty.
    for (int i = 26; i < accounts::kColunasPagar; ++i) EXPECT_EQ(r[accounts::colunasPagar()[i]], "") << i;
    // Without a kind it is no receivable: the list does not show it.
    EXPECT_FALSE(lista().contains("SEM CONTA"));
    EXPECT_EQ(receber->txtvencimento->maskedText(), "__/__/____");
    EXPECT_EQ(receber->txtdescricao->text(), "");
}

// The kind and codes come from the chosen group, and each screen lists only its own kind.
TEST_F(FrmReceberTest, TheKindComesFromTheAccountAndEachScreenListsItsOwn)
{
    lancar("10/03/2027", "OFERTA MARCO", "250,5", "OFERTAS");
    lancar("12/03/2027", "OFERTA ABRIL", "40", "OFERTAS");
    lancar("11/03/2027", "ENGANO", "80", "DESPESAS GERAIS");
    EXPECT_TRUE(prompter.calls.empty());
    auto r = pagar("OFERTA MARCO");
    // "250,5" is stored with two decimals.
    EXPECT_EQ(r["valor"], "250,50");
    EXPECT_EQ(r["Tipo"], "Entrada");
    EXPECT_EQ(r["tipoID"], "1");
    // COD holds the group's code as a number and codtexto keeps it padded.
    EXPECT_EQ(r["COD"], "102");
    EXPECT_EQ(r["codtexto"], "0102");
    // No sign is added to a sum received (a minus typed is refused).
    EXPECT_EQ(pagar("OFERTA ABRIL")["valor"], "40,00");
    r = pagar("ENGANO");
    EXPECT_EQ(r["Tipo"], "Saida");
    EXPECT_EQ(r["tipoID"], "0");
    // Even under a "Saida" group, this screen stores the amount without a minus.
    EXPECT_EQ(r["valor"], "80,00");
    // Latest due date first; the "Saida" row is the payables screen's.
    EXPECT_EQ(lista(), (QStringList{"OFERTA ABRIL", "OFERTA MARCO"}));
    EXPECT_EQ(receber->grade()->texto(0, "vencimento"), "12/03/2027");
    // abrir opens the payables screen, which lists only the "Saida" row.
    abrir();
    EXPECT_EQ(listaDescricoes(), QStringList{"ENGANO"});
}

// Two payer lists feed one payer name and code; the later choice overwrites both, and each list
// keeps its own text.
TEST_F(FrmReceberTest, TheLastPayerChosenWinsAndTheListsKeepTheirText)
{
    addSubsidiado("57", "PR. JOSE", "1500");
    addCongregacao(15, "VILA NOVA");
    // Reopened so the lists are built from the records just added.
    receber->close();
    receber = abrirReceber();
    ASSERT_TRUE(receber->txtobreiro->isEnabled());
    escolher(receber->txtobreiro, "PR. JOSE");
    EXPECT_EQ(receber->txtcredor->text(), "PR. JOSE");
    // A minister's record number becomes both the payer code and the record box.
    EXPECT_EQ(receber->txtcodcredor->text(), "57");
    EXPECT_EQ(receber->txtficha->text(), "57");
    EXPECT_EQ(receber->txts2006->text(), "1.500,00");
    escolher(receber->txtnomecomp, "VILA NOVA");
    EXPECT_EQ(receber->txtobreiro->currentText(), "PR. JOSE");
    EXPECT_EQ(receber->txtcredor->text(), "VILA NOVA");
    EXPECT_EQ(receber->txtcodcredor->text(), "15");
    lancar("01/04/2027", "DIZIMO VILA", "300", "OFERTAS");
    const auto r = pagar("DIZIMO VILA");
    EXPECT_EQ(r["credor"], "VILA NOVA");
    EXPECT_EQ(r["codcredor"], "15");
    EXPECT_EQ(r["codcredortexto"], "15");
    // The payables-only payee code stays empty on this screen.
    EXPECT_EQ(r["codcredorpg"], "");
    // "Novo" empties both lists and the subsidy.
    escolher(receber->txtobreiro, "PR. JOSE");
    receber->Toolbar1->press("Novo");
    EXPECT_EQ(receber->txtobreiro->currentText(), "");
    EXPECT_EQ(receber->txts2006->text(), "");
}

// With no subsidy table, the minister list is disabled while the congregation list stays usable.
TEST_F(FrmReceberTest, WithoutTheSubsidyRegisterTheMinisterListIsDisabled)
{
    receber->close();
    // The two views are dropped first, then the table.
    db::execute(DataFile::Main, "DROP VIEW IF EXISTS subsidio_saldos");
    db::execute(DataFile::Main, "DROP VIEW IF EXISTS subsidio_anos");
    db::execute(DataFile::Main, "DROP TABLE IF EXISTS subsidio");
    receber = abrirReceber();
    EXPECT_FALSE(receber->txtobreiro->isEnabled());
    EXPECT_TRUE(receber->txtnomecomp->isEnabled());
}

// The search lists both kinds, earliest first, while Command2 brings back only the receivables,
// latest first.
TEST_F(FrmReceberTest, TheSearchListsBothKindsEarliestFirstAndLimparGoesBack)
{
    lancar("09/05/2027", "ANTES", "1", "OFERTAS");
    lancar("12/05/2027", "FIM", "1", "OFERTAS");
    lancar("10/05/2027", "INICIO", "1", "OFERTAS");
    lancar("11/05/2027", "PAGAMENTO", "1", "DESPESAS GERAIS");
    lancar("13/05/2027", "DEPOIS", "1", "OFERTAS");
    buscar("10/05/2027", "12/05/2027");
    // The "Saida" row due the 11th is included by the search.
    EXPECT_EQ(lista(), (QStringList{"INICIO", "PAGAMENTO", "FIM"}));
    // Both date boxes are emptied after a search.
    EXPECT_EQ(receber->dtinicial->maskedText(), "__/__/____");
    EXPECT_EQ(receber->dtfinal->maskedText(), "__/__/____");
    receber->Command2->click();
    EXPECT_EQ(lista(), (QStringList{"DEPOIS", "FIM", "INICIO", "ANTES"}));

    const struct {
        const char *de, *ate, *mensagem;
    } erros[] = {{"__/__/____", "12/05/2027", "Digite a data inicial."},
                 {"30/02/2027", "12/05/2027", "Digite uma data válida."}, // typed, but no date
                 {"10/05/2027", "__/__/____", "Digite a data final."}};
    for (const auto& e : erros) {
        prompter.clear();
        buscar(e.de, e.ate);
        EXPECT_EQ(prompter.texts(), QStringList{e.mensagem});
        EXPECT_EQ(prompter.last().title, "Advertência");
        // A refused search leaves the full list of four as it was.
        EXPECT_EQ(lista().size(), 4);
    }
}

// "Alterar" keeps each row's own sign, refuses a typed minus before asking, and writes back the
// form and payer from the boxes.
TEST_F(FrmReceberTest, AlterarKeepsTheSignOfTheRowItChangesAndWritesItsFormAndPayer)
{
    lancar("10/06/2027", "ALUGUEL SALAO", "500", "OFERTAS");
    abrir();
    // A payable saved on the payables screen, stored with its minus.
    agendar("11/06/2027", "CONTA DE LUZ", "90");
    ASSERT_EQ(pagar("CONTA DE LUZ")["valor"], "-90,00");
    prompter.clear();
    // Without a loaded row nothing is asked.
    receber->Toolbar1->press("Alterar");
    EXPECT_TRUE(prompter.calls.empty());

    buscar("01/06/2027", "30/06/2027");
    ASSERT_EQ(lista(), (QStringList{"ALUGUEL SALAO", "CONTA DE LUZ"}));
    // Typed before loading; loading must overwrite these boxes with the row's values.
    receber->txtforma->setEditText("Dinheiro");
    receber->txtcodcredor->setText("99");
    linha(0);
    EXPECT_EQ(receber->txtvalor->text(), "500,00");
    EXPECT_EQ(receber->txtdescricao2->currentText(), "OFERTAS");
    EXPECT_EQ(receber->txtcod->currentText(), "0102");
    EXPECT_EQ(receber->txttipoID->text(), "1");
    // Unpaid: the day that stands for it shows as no date, as in the list.
    EXPECT_EQ(receber->txtpagamento->maskedText(), "__/__/____");
    // The payer number and the form are the row's, not what the boxes held: a change writes them back.
    EXPECT_EQ(receber->txtcodcredor->text(), ".");
    EXPECT_EQ(receber->txtforma->currentText(), ".");
    receber->txtforma->setEditText("Dinheiro");
    receber->txtcodcredor->setText("99");
    receber->txtpagamento->setMaskedText("15/06/2027");
    escolher(receber->txtpagotexto, "Sim");
    // A sum received takes no minus: refused before the question, the box as typed, the row as it was.
    receber->txtvalor->setText("-550");
    prompter.clear();
    receber->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo não aceita valores negativos"});
    EXPECT_EQ(pagar("ALUGUEL SALAO")["valor"], "500,00");
    EXPECT_EQ(receber->txtvalor->text(), "-550");
    receber->txtvalor->setText("550");
    prompter.clear();
    prompter.answers = {AnswerYes};
    receber->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma esta Alteração?"});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    auto r = pagar("ALUGUEL SALAO");
    EXPECT_EQ(r["valor"], "550,00");
    EXPECT_EQ(r["pagamento"], "2027-06-15");
    EXPECT_EQ(r["pago"], "1");
    EXPECT_EQ(r["pagotexto"], "Sim");
    EXPECT_EQ(r["banco"], ".");
    EXPECT_EQ(r["codcredor"], "99");
    EXPECT_EQ(r["forma"], "Dinheiro");
    // After the change nothing is loaded, yet the row stays in the list.
    EXPECT_FALSE(receber->carregado());
    EXPECT_TRUE(lista().contains("ALUGUEL SALAO"));

    // A payable found by the search stays negative.
    buscar("01/06/2027", "30/06/2027");
    linha(1);
    ASSERT_EQ(receber->txtdescricao->text(), "CONTA DE LUZ");
    receber->txtvalor->setText("95");
    prompter.answers = {AnswerYes};
    receber->Toolbar1->press("Alterar");
    r = pagar("CONTA DE LUZ");
    // "95" on a payable row is stored as "-95,00", with its kind unchanged.
    EXPECT_EQ(r["valor"], "-95,00");
    EXPECT_EQ(r["Tipo"], "Saida");

    // "No" changes nothing; a due date that is no date is refused before the question.
    buscar("01/06/2027", "30/06/2027");
    linha(1);
    receber->txtvalor->setText("1");
    prompter.clear();
    prompter.answers = {AnswerNo};
    receber->Toolbar1->press("Alterar");
    EXPECT_EQ(pagar("CONTA DE LUZ")["valor"], "-95,00");
    // An emptied due date gets one warning, and the stored due date is unchanged.
    receber->txtvencimento->setMaskedText("__/__/____");
    prompter.clear();
    receber->Toolbar1->press("Alterar");
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_EQ(pagar("CONTA DE LUZ")["vencimento"], "2027-06-11");
}

// Deleting needs a loaded row and a Yes, and removes that row only.
TEST_F(FrmReceberTest, ExcluirDeletesOnlyTheLoadedRow)
{
    lancar("10/07/2027", "MENSALIDADE", "20", "OFERTAS");
    lancar("11/07/2027", "MENSALIDADE", "30", "OFERTAS");
    receber->Toolbar1->press("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"CONTA NÃO CADASTRADA"});
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 2);

    // Row 1 is the earlier due date, since the list runs latest first.
    linha(1); // 10/07
    prompter.answers = {AnswerNo};
    receber->Toolbar1->press("Excluir");
    EXPECT_EQ(prompter.last().text, "Deseja Excluir esta Conta!!!");
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 2);
    prompter.answers = {AnswerYes};
    receber->Toolbar1->press("Excluir");
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 1);
    // The row still stored is the 30,00 one, due 11/07.
    EXPECT_EQ(pagar("MENSALIDADE")["valor"], "30,00");
    EXPECT_EQ(lista(), QStringList{"MENSALIDADE"});
    EXPECT_EQ(receber->txtvencimento->maskedText(), "__/__/____");
    EXPECT_EQ(receber->txtdescricao->text(), "");
}

// Focus entering the account list upper-cases the description, accents included. A group warns
// only when its warning figure reaches its limit.
TEST_F(FrmReceberTest, TheAccountListUpperCasesTheDescriptionAndWarnsAtTheLimit)
{
    addGrupo("0103", "MISSOES", "Entrada", 1, "1000", "1000", "1200");
    addGrupo("0104", "OBRAS", "Entrada", 1, "1000", "999", "1200");
    addGrupo("0105", "OUTRAS", "Entrada", 1, {}, "abc", {});
    receber->txtdescricao->setText("oferta de missões");
    QFocusEvent foco(QEvent::FocusIn);
    QApplication::sendEvent(receber->txtdescricao2, &foco);
    EXPECT_EQ(receber->txtdescricao->text(), "OFERTA DE MISSÕES");
    escolher(receber->txtdescricao2, "MISSOES");
    EXPECT_EQ(
        prompter.texts(),
        QStringList{"A Conta - MISSOES esta com R$ 1000 Reais de seu Limite de R$ 1200 - Solicite um novo Limite!"});
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, "Advertência");
    // One group's warning figure is under its limit; the other has no limit and a warning that is
    // not a number. Neither warns.
    for (const char* g : {"OBRAS", "OUTRAS"}) {
        prompter.clear();
        escolher(receber->txtdescricao2, g);
        EXPECT_TRUE(prompter.calls.empty()) << g;
    }
    // A group that gives no warning still fills the code.
    EXPECT_EQ(receber->txtcod->currentText(), "0105");
}

// Each refusal keeps the boxes and stores no row.
TEST_F(FrmReceberTest, BadInputIsRefusedAndKeepsTheBoxes)
{
    // A due date left as the mask, or 31/04, gives one warning.
    for (const char* venc : {"__/__/____", "31/04/2027"}) {
        prompter.clear();
        lancar(venc, "RUIM", "10", "OFERTAS");
        ASSERT_EQ(prompter.calls.size(), 1u) << venc;
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(receber->txtdescricao->text(), "RUIM");
    }
    // The date of receipt, as its caption calls it.
    prompter.clear();
    receber->txtpagamento->setMaskedText("31/02/2026");
    lancar("10/12/2026", "RUIM", "10", "OFERTAS");
    // The receipt date has its own message.
    EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data de recebimento válida."});
    // Cleared, so it plays no part in what follows.
    receber->txtpagamento->setMaskedText("");
    prompter.clear();
    receber->txtvalor->setText("dez");
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    EXPECT_EQ(receber->txtvalor->text(), "");
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 0);
}

// A sum received is typed as a positive figure: a minus is never hidden nor stored.
TEST_F(FrmReceberTest, TheAmountShowsInItsFormWhileTheFocusIsElsewhereAndAMinusIsShownAndRefused)
{
    // Out of focus, "1500" shows as "1.500,00", but "-150" shows exactly as typed.
    auto* valor = dynamic_cast<Formatada<QLineEdit>*>(receber->txtvalor);
    ASSERT_TRUE(valor);
    for (const auto& [digitado, mostrado] :
         {std::pair{"1500", "1.500,00"}, std::pair{"-150", "-150"}, std::pair{"", ""}}) {
        receber->txtvalor->setText(digitado);
        EXPECT_EQ(valor->textoMostrado(), mostrado) << digitado;
    }
    prompter.clear();
    // The save refuses the minus before any question and keeps the box as typed.
    lancar("10/12/2026", "OFERTA", "-150", "OFERTAS");
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo não aceita valores negativos"});
    EXPECT_EQ(rowCount(DataFile::Main, "pagar"), 0);
    EXPECT_EQ(receber->txtvalor->text(), "-150");
}

// "Imprimir" opens the receivables report screen, shown without a modal dialog.
TEST_F(FrmReceberTest, ImprimirOpensTheReceivablesReportScreen)
{
    ASSERT_TRUE(receber->Toolbar1->action("Imprimir")->isEnabled());
    receber->Toolbar1->press("Imprimir");
    auto* w = ScreenRegistry::instance().loaded("frmrelatorioreceber");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(modal.shown.isEmpty());
}

// The user added here holds only the payables right, so the receivables entries must not open the
// screen for them.
TEST_F(FrmReceberTest, TheEntriesOpenTheScreenModelessOnlyWithTheRightCrc)
{
    receber->close();
    addUser("jose", "senha", {"cpg"});
    entradasAbrem("&Tesouraria > &Contas a Receber", "Picture3", "CommandButton2", "frmreceber", "jose", "RITA",
                  [](QWidget* w) { EXPECT_EQ(w->windowTitle(), " Contas a Receber"); });
}
