/*
 * Drives the receipt desk FrmCupom2 through keys and clicks. Lines are added to its MesaDeLinhas
 * grid, with the stock shown as the lines will leave it. Only a confirmed save (F3 or Salvar)
 * writes one itens2 row per line and updates each product's stock and price. The tests cover the
 * next free number, refused lines and rows, removing lines, loading a participant by name, and
 * closing. The two slip windows are plain QWidget windows, so a test only asks whether they are
 * shown, and the prompter's answers list sets the reply to each question.
 */
#include "eventostest.h"
#include "platform/os/ptbr.h"
#include "school/eventos.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include "platform/ui/layout.h"

using namespace orv;
using namespace orv::test;

namespace {

// Adds plain slip windows and a ready-made receipt to the events fixture.
class Cupom2Test : public EventosTest {
protected:
    void SetUp() override
    {
        EventosTest::SetUp();
        // Both slip windows are replaced in SetUp, so every test can load them; one test removes
        // them again.
        standIn("frmimpressao3");
        standIn("frmimpressao4");
    }
    // A desk with a participant and three lines of A (10,00) and B (2,50).
    FrmCupom2* preparar()
    {
        // Stock of 50 for both lets later checks see what a save took.
        produto("A", "10,00", 50, 1);
        produto("B", "2,50", 50, 2);
        FrmCupom2* t = abrir();
        t->txtnome->setEditText("Zé D'Ávila");
        t->txtcargo->setEditText("Pastor");
        t->txtcidade->setText("Campinas");
        // Two A lines and one B: 2 × 10,00 + 3 × 2,50 + 1 × 10,00 makes 37,50.
        linha("A", "2");
        linha("B", "3");
        linha("A", "1");
        return t;
    }
    static QStringList itens2(const QString& colunas)
    {
        // Rows come in counter order, so the lists compare line by line with the grid.
        return firstColumn(DataFile::Main, "SELECT " + colunas + " FROM itens2 ORDER BY orcamentoid");
    }
    static bool mostrada(const QString& nome)
    {
        // A window counts as shown only if the registry has it loaded and it is visible; a name
        // not loaded gives false.
        QWidget* w = ScreenRegistry::instance().loaded(nome);
        return w && w->isVisible();
    }
    // Makes the table refuse the row of that line description, as the engine refuses a bad row.
    static void recusarLinha(const QString& descricao)
    {
        // SQLite takes the condition in the trigger itself. PostgreSQL needs a function that
        // raises for that description, and a trigger that calls it for each row.
        if (!onPostgres()) {
            db::execute(DataFile::Main,
                        "CREATE TRIGGER recusa_linha BEFORE INSERT ON itens2 WHEN NEW.descricaoitem = '" + descricao +
                            "' BEGIN SELECT RAISE(ABORT, 'recusado'); END");
            return;
        }
        db::execute(DataFile::Main,
                    "CREATE OR REPLACE FUNCTION recusa_linha() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                    "NEW.descricaoitem = '" +
                        descricao + "' THEN RAISE EXCEPTION 'recusado'; END IF; RETURN NEW; END $$");
        db::execute(DataFile::Main,
                    "CREATE TRIGGER recusa_linha BEFORE INSERT ON itens2 FOR EACH ROW EXECUTE FUNCTION recusa_linha()");
    }
};

// A fresh desk with no stored rows.
TEST_F(Cupom2Test, TheDeskAsItOpens)
{
    FrmCupom2* t = abrir();
    EXPECT_EQ(t->windowTitle(), "Form1");
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(t->txtorcamento->isReadOnly());
    EXPECT_EQ(t->txtorcamento->text(), "1");
    EXPECT_EQ(t->txtnorcamento->text(), "1");
    const QString hoje = ptbr::formatDate(QDate::currentDate());
    EXPECT_EQ(t->txtData->text(), hoje);
    EXPECT_EQ(t->Label12->text(), hoje);
    EXPECT_EQ(t->txtdatapag->date(), QDate::currentDate());
    // The clock label shows hh:mm:ss, refreshed by a timer firing every 1000 ms.
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(t->LBLHora->text()).hasMatch());
    EXPECT_EQ(t->relogio->interval(), 1000);
    EXPECT_TRUE(t->relogio->isActive());
    for (QWidget* w : QList<QWidget*>{t->txtnorcamento, t->txtdata3, t->txtData, t->txtrefeicao, t->txtalojamento,
                                      t->txttransporte, mesa()->txtprodutoID})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_EQ(captionOf(t->txtrefeicao)->text(), "Refeição:");
    EXPECT_EQ(captionOf(t->txtcheque)->text(), "Nº Doc:");
    EXPECT_EQ(captionOf(mesa()->txtdescricao)->text(), "Descriminação :");
    EXPECT_EQ(captionOf(mesa()->txtTotal)->text(), "TOTAL DO  RECIBO");
    EXPECT_TRUE(mesa()->txtTotal->isReadOnly());
    EXPECT_TRUE(mesa()->txtestoque->isReadOnly());
    EXPECT_TRUE(mesa()->cmdCadItem->isDefault());
    QStringList lista;
    for (int i = 0; i < t->txtcondicoes->count(); ++i) lista << t->txtcondicoes->itemText(i);
    EXPECT_EQ(lista, (QStringList{"Boleto", "Cartão", "Cheque", "Débito Conta", "Dinheiro"}));
    EXPECT_TRUE(t->txtcondicoes->isEditable());
    QTableWidget* g = mesa()->grdItens;
    ASSERT_EQ(g->columnCount(), 6);
    // Column 4's header is padded with 21 spaces, and column 5, the product id, is hidden.
    EXPECT_EQ(g->horizontalHeaderItem(4)->text(), QString(21, ' ') + "Total");
    EXPECT_TRUE(g->isColumnHidden(5));
}

// With receipts 1 to 41 stored, the desk offers 42.
TEST_F(Cupom2Test, TheNumberIsTheNextFreeOne)
{
    for (int n = 1; n <= 41; ++n) linhasGravadas(n, "Outro");
    FrmCupom2* t = abrir();
    EXPECT_EQ(t->txtorcamento->text(), "42");
    produto("A", "10,00", 50, 1);
    linha("A", "1");
    prompter.answers = {AnswerNo};
    tecla(t->txtcidade, Qt::Key_F3);
    EXPECT_EQ(prompter.last().text, "Fechar Recibo Nº 42 ?");
    EXPECT_EQ(prompter.last().title, "VOVEDOZAREV");
    EXPECT_EQ(prompter.last().icon, Icon::None);
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
    // No to "Fechar Recibo" leaves the 41 rows and shows no slip.
    EXPECT_EQ(rowCount(DataFile::Main, "itens2"), 41);
    EXPECT_FALSE(mostrada("frmimpressao3"));

    prompter.answers = {AnswerYes};
    tecla(t->txtcidade, Qt::Key_F3);
    // Yes stores the line under 42 and shows the slip; a new desk then offers 43.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT norcamento FROM itens2 WHERE orcamento = 42"), QStringList{"42"});
    EXPECT_TRUE(mostrada("frmimpressao3"));
    t->close();
    EXPECT_EQ(abrir()->txtorcamento->text(), "43");
}

// The number is checked again at the save. A row stored under 42 by another desk after this one
// opened moves the save to 43, and both number boxes follow.
TEST_F(Cupom2Test, ANumberTakenMeanwhileGivesTheNextOne)
{
    for (int n = 1; n <= 41; ++n) linhasGravadas(n, "Outro");
    produto("A", "10,00", 50, 1);
    FrmCupom2* t = abrir();
    linha("A", "1");
    linhasGravadas(42, "Outra mesa");
    prompter.answers = {AnswerYes};
    t->Salvar();
    EXPECT_EQ(t->txtorcamento->text(), "43");
    EXPECT_EQ(t->txtnorcamento->text(), "43");
    // No participant name was typed, so the line is stored with cliente '.'.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT norcamento FROM itens2 WHERE cliente = '.'"), QStringList{"43"});
}

// With the number box empty, F3 asks nothing and shows no slip.
TEST_F(Cupom2Test, EmptyNumberBoxDoesNothing)
{
    FrmCupom2* t = abrir();
    t->txtorcamento->clear();
    tecla(t->txtnome, Qt::Key_F3);
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(mostrada("frmimpressao3"));
}

TEST_F(Cupom2Test, AddingLines)
{
    produto("A", "7,00", 10, 1);
    FrmCupom2* t = abrir();
    mesa()->txtdescricao->dropDown();
    ASSERT_TRUE(mesa()->txtdescricao->choose("A"));
    // Choosing a product fills quantity 1, its price, its stock in both boxes and its id in the
    // hidden box.
    EXPECT_EQ(mesa()->txtquantidade->text(), "1");
    EXPECT_EQ(mesa()->txtpreco->text(), "7,00");
    EXPECT_EQ(mesa()->txtestoque->text(), "10");
    EXPECT_EQ(mesa()->txtestoque1->text(), "10");
    EXPECT_EQ(mesa()->txtprodutoID->text(), "1");

    mesa()->txtquantidade->setText("2");
    mesa()->txtpreco->setText("12,60");
    // Leaving the price box rounds 12,60 to the whole 13.
    foco(mesa()->txtpreco);
    EXPECT_EQ(mesa()->txtpreco->text(), "13");
    tecla(t->txtcidade, Qt::Key_Return); // Enter in any field adds the line
    // Grid columns: line number, quantity, product, price, line total (2 × 13,00 = 26,00) and the
    // hidden id.
    EXPECT_EQ(linhaDaGrade(0), (QStringList{"1", "2", "A", "13,00", "26,00", "1"}));
    // Nothing is written before the save; the desk shows the stock as its lines will leave it.
    EXPECT_EQ(estoque("A"), 10);
    EXPECT_EQ(preco("A"), "7,00");
    EXPECT_EQ(mesa()->txtTotal->text(), "26,00");
    EXPECT_EQ(mesa()->txtdescricao->currentText(), "");
    EXPECT_EQ(mesa()->txtquantidade->text(), "");
    // Both stock boxes count the line just confirmed.
    EXPECT_EQ(mesa()->txtestoque1->text(), "8");
    EXPECT_EQ(mesa()->txtestoque->text(), "8");
    EXPECT_EQ(estoqueMostrado("A"), "8");

    // The same product again, without choosing it, counts on what the desk already took.
    mesa()->txtdescricao->setEditText("A");
    mesa()->txtquantidade->setText("3");
    mesa()->txtpreco->setText("13");
    mesa()->cmdCadItem->click();

    // "1,5" counts 1.5 in the line and 1 in stock.
    linha("A", "1,5", "10,00");
    // 1,5 at 10,00 gives 15,00 while stock drops by 1, to 10 − 2 − 3 − 1 = 4. The total is 26 + 39
    // + 15 = 80.
    EXPECT_EQ(linhaDaGrade(2), (QStringList{"3", "1,5", "A", "10,00", "15,00", "1"}));
    EXPECT_EQ(mesa()->txtestoque1->text(), "4");
    EXPECT_EQ(mesa()->txtTotal->text(), "80,00");
    EXPECT_NEAR(mesa()->total(), 80.0, 1e-9);
    EXPECT_EQ(estoque("A"), 10);

    // The save takes 2 + 3 + 1 and the price of the last line.
    prompter.answers = {AnswerYes};
    // F3 with Yes stores three rows; stock falls to 4, and the product's price becomes the last
    // line's 10,00.
    tecla(t->txtcidade, Qt::Key_F3);
    EXPECT_EQ(rowCount(DataFile::Main, "itens2"), 3);
    EXPECT_EQ(estoque("A"), 4);
    EXPECT_EQ(preco("A"), "10,00");
}

TEST_F(Cupom2Test, ARefusedLineLeavesTheProductAlone)
{
    produto("A", "7,00", 10, 1);
    abrir();
    struct Caso {
        const char* descricao;
        const char* quantidade;
        const char* preco;
        const char* mensagem;
    };
    // Empty, non-numeric or zero quantities, empty or non-numeric prices and an empty description
    // all give the blank-fields message; only an unknown product name gives the missing-record
    // message.
    const Caso casos[] = {
        {"A", "", "7,00", "Campos Obrigatórios em Branco"},  {"A", "abc", "7,00", "Campos Obrigatórios em Branco"},
        {"A", "0", "7,00", "Campos Obrigatórios em Branco"}, {"A", "2", "", "Campos Obrigatórios em Branco"},
        {"A", "2", "x", "Campos Obrigatórios em Branco"},    {"", "2", "7,00", "Campos Obrigatórios em Branco"},
        {"Nenhum", "2", "7,00", "Registro não existe !!!"},
    };
    for (const Caso& c : casos) {
        prompter.clear();
        mesa()->txtdescricao->setEditText(c.descricao);
        mesa()->txtquantidade->setText(c.quantidade);
        mesa()->txtpreco->setText(c.preco);
        mesa()->cmdCadItem->click();
        ASSERT_FALSE(prompter.calls.empty()) << c.quantidade;
        EXPECT_EQ(prompter.last().text, c.mensagem) << c.descricao << "|" << c.quantidade << "|" << c.preco;
        // Each refusal leaves the grid empty and product A's stored stock and price as they were.
        EXPECT_EQ(mesa()->linhas(), 0);
        EXPECT_EQ(estoque("A"), 10);
        EXPECT_EQ(preco("A"), "7,00");
    }
    prompter.clear();
    mesa()->txtdescricao->setEditText("A");
    mesa()->txtquantidade->setText("");
    mesa()->cmdCadItem->click();
    // A message without its own title gets the program's title and an Ok button.
    EXPECT_EQ(prompter.last().title, "ORVELA"); // the program's own, as for a message without one
    EXPECT_EQ(prompter.last().buttons, Buttons::Ok);
    // A price below one half is emptied on leaving its box, then refused.
    mesa()->txtpreco->setText("0,40");
    // 0,40 is emptied when the box loses focus, so a later add would be refused as blank.
    foco(mesa()->txtpreco);
    EXPECT_EQ(mesa()->txtpreco->text(), "");
}

TEST_F(Cupom2Test, PickingAndRemovingLines)
{
    produto("A", "7,00", 10, 1);
    FrmCupom2* t = abrir();
    linha("A", "2");
    // A removal with no current line does nothing.
    mesa()->grdItens->setCurrentCell(-1, -1);
    tecla(t->txtnome, Qt::Key_F4);
    EXPECT_TRUE(prompter.calls.empty());

    // A picked line added again becomes a second line and takes its stock again.
    mesa()->escolherLinha(0);
    EXPECT_EQ(mesa()->txtquantidade->text(), "2");
    EXPECT_EQ(mesa()->txtestoque->text(), "8");
    mesa()->cmdCadItem->click();
    EXPECT_EQ(mesa()->linhas(), 2);
    EXPECT_EQ(mesa()->txtTotal->text(), "28,00");

    // F4 gives the picked line's quantity back, and so does the picture: neither line was stored.
    mesa()->escolherLinha(1);
    EXPECT_EQ(mesa()->txtestoque->text(), "6");
    prompter.answers = {AnswerYes};
    tecla(t->txtnome, Qt::Key_F4);
    EXPECT_EQ(prompter.last().text, "Exclui este ítem?");
    EXPECT_EQ(prompter.last().title, "Atenção");
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
    EXPECT_EQ(mesa()->linhas(), 1);
    EXPECT_EQ(mesa()->txtestoque->text(), "8");
    EXPECT_EQ(mesa()->txtTotal->text(), "14,00");

    // F5 on the grid, then the Image3 picture, removes the remaining line after its own question.
    // The shown stock returns to 10, and the stored stock was never touched.
    tecla(mesa()->grdItens, Qt::Key_F5);
    prompter.answers = {AnswerYes};
    mesa()->Image3->click();
    EXPECT_EQ(prompter.last().text, "Você tem certeza que deseja EXCLUIR este ítem?");
    EXPECT_EQ(prompter.last().title, "Atenção");
    EXPECT_EQ(mesa()->linhas(), 0);
    EXPECT_EQ(mesa()->txtestoque->text(), "10");
    EXPECT_EQ(mesa()->txtTotal->text(), "0,00");
    EXPECT_EQ(estoque("A"), 10);
}

TEST_F(Cupom2Test, SavingStoresOneRowPerLine)
{
    FrmCupom2* t = preparar();
    t->txtdata3->setDate(QDate(2009, 3, 7));
    t->txtdatapag->setDate(QDate(2009, 3, 10));
    t->txtpagamento->setEditText("À Vista");
    t->txtesposa->setText(QString(2000, 'x'));
    // No to the question stores nothing and leaves the empty address box as it was.
    prompter.answers = {AnswerNo};
    t->Salvar();
    EXPECT_EQ(rowCount(DataFile::Main, "itens2"), 0);
    EXPECT_EQ(t->txtendereco->text(), "");

    prompter.answers = {AnswerYes};
    t->Salvar();
    // Each line keeps its own product, quantity, total and price. norcamento and orcamento are
    // both 1, data is txtdata3 in ISO form, and the empty Descricao is stored as '.'.
    EXPECT_EQ(itens2("norcamento || '|' || orcamento || '|' || produtoid || '|' || qtde || '|' || descricaoitem || "
                     "'|' || valortotal || '|' || preco || '|' || Descricao || '|' || data"),
              (QStringList{"1|1|1|2|A|20,00|10,00|.|2009-03-07", "1|1|2|3|B|7,50|2,50|.|2009-03-07",
                           "1|1|1|1|A|10,00|10,00|.|2009-03-07"}));
    const QString participante = "cliente || '|' || registro || '|' || cidade || '|' || endereco || '|' || "
                                 "complemento || '|' || pag2 || '|' || pag1 || '|' || datapag || '|' || refeicao || "
                                 "'|' || alojamento || '|' || transporte || '|' || CPF || '|' || chequen";
    // Every row repeats the participant. Empty boxes are stored as '.', and datapag is written
    // dd/MM/yyyy from txtdatapag.
    const QString esperado = "Zé D'Ávila|Pastor|Campinas|.|.|À Vista|.|10/03/2009|.|.|.|.|.";
    EXPECT_EQ(itens2(participante), (QStringList{esperado, esperado, esperado}));
    // The 2000-character observation is stored whole in each row.
    EXPECT_EQ(itens2("ESPOSA"), QStringList(3, QString(2000, 'x')));
    // After the save, the empty address box itself shows '.'.
    EXPECT_EQ(t->txtendereco->text(), ".");
    EXPECT_TRUE(mostrada("frmimpressao3"));
    // The slip is shown modeless, not through the modal helper.
    EXPECT_FALSE(modal.shown.contains("frmimpressao3", Qt::CaseInsensitive));
}

TEST_F(Cupom2Test, ARefusedRowStoresNoneOfTheReceipt)
{
    FrmCupom2* t = preparar();
    db::execute(DataFile::Main, "UPDATE produto SET nome = 'C' WHERE nome = 'A'");
    // Grid row 2 is renamed to C to match the renamed product, so recusarLinha refuses that line's
    // row at insert.
    mesa()->grdItens->item(2, MesaDeLinhas::ColDescricao)->setText("C");
    recusarLinha("C");
    prompter.answers = {AnswerYes};
    t->Salvar();
    // The whole receipt is undone: no itens2 rows, and no stock taken from B or C.
    EXPECT_EQ(rowCount(DataFile::Main, "itens2"), 0);
    // Nor the stock its lines take.
    EXPECT_EQ(estoque("B"), 50);
    EXPECT_EQ(estoque("C"), 50);
    // The question, then the error message; no slip is shown, and the desk stays open.
    EXPECT_EQ(prompter.calls.size(), 2u); // the question, then the error reporter's message
    EXPECT_FALSE(mostrada("frmimpressao3"));
    EXPECT_TRUE(t->isVisible());
}

// Yes on a desk without lines writes nothing but still shows the slip, and keeps number 1.
TEST_F(Cupom2Test, AReceiptWithoutLinesStoresNothingAndGoesOn)
{
    FrmCupom2* t = abrir();
    prompter.answers = {AnswerYes};
    t->Salvar();
    EXPECT_EQ(rowCount(DataFile::Main, "itens2"), 0);
    EXPECT_TRUE(mostrada("frmimpressao3"));
    EXPECT_EQ(t->txtorcamento->text(), "1");
}

TEST_F(Cupom2Test, WithoutTheSlipWindowTheDeskClosesItself)
{
    // With both slip factories set to null, F6 leaves the desk open, while F3 with Yes closes it;
    // processEvents runs the pending close before the check.
    ScreenRegistry::instance().overrideFactory("frmimpressao3", nullptr);
    ScreenRegistry::instance().overrideFactory("frmimpressao4", nullptr);
    FrmCupom2* t = abrir();
    tecla(t->txtnome, Qt::Key_F6);
    EXPECT_TRUE(t->isVisible());
    prompter.answers = {AnswerYes};
    tecla(t->txtnome, Qt::Key_F3);
    QApplication::processEvents();
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcupom2"));
}

TEST_F(Cupom2Test, KeysOpenAndClose)
{
    FrmCupom2* t = abrir();
    // F6 shows frmimpressao4 modeless; F10 and the Image4 picture raise no message.
    tecla(t->txtnome, Qt::Key_F6);
    EXPECT_TRUE(mostrada("frmimpressao4"));
    EXPECT_TRUE(modal.shown.isEmpty());
    tecla(t->txtnome, Qt::Key_F10);
    t->Image4->click();
    EXPECT_TRUE(prompter.calls.empty());
    // Escape closes the desk once the pending events are processed.
    tecla(t->txtcep, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcupom2"));
}

TEST_F(Cupom2Test, TheNameListHasOneEntryPerRow)
{
    linhasGravadas(1, "Zeca", 3);
    linhasGravadas(2, "ana");
    FrmCupom2* t = abrir();
    t->txtnome->dropDown();
    QStringList nomes;
    for (int i = 0; i < t->txtnome->count(); ++i) nomes << t->txtnome->itemText(i);
    // One entry per stored row, sorted without regard to case: three Zeca rows give three entries,
    // and lowercase ana still comes first.
    EXPECT_EQ(nomes, (QStringList{"ana", "Zeca", "Zeca", "Zeca"}));
}

TEST_F(Cupom2Test, ANameLookupFillsTheParticipantAndASaveJoinsTheReceipt)
{
    produto("A", "10,00", 50, 1);
    linhasGravadas(5, "Outro");
    // A full receipt 7 for JOÃO, stored as another desk would store it.
    db::execute(DataFile::Main,
                "INSERT INTO itens2 (norcamento, orcamento, cliente, data, registro, ESPOSA, endereco, complemento, "
                "bairro, cidade, estado, cep, fone, rg, CPF, setor, congregacao, pag1, pag2, datapag, chequen, "
                "refeicao, alojamento, transporte, Descricao, qtde, descricaoitem, valortotal, preco, produtoid) "
                "VALUES ('7', 7, 'JOÃO', '2009-03-07', 'Diacono', 'obs', 'Rua 1', 'ap 2', 'Centro', 'Jundiaí', 'SP', "
                "'13200-000', '5555', 'rg1', 'cpf1', 'S1', 'Sede', 'Cheque', 'À Prazo', '10/04/2009', 'D9', 'Sim', "
                "'Não', 'Sim', 'desc', '1', 'A', '10,00', '10,00', '1')");
    FrmCupom2* t = abrir();
    linha("A", "2");
    // Label12 is marked to show that loading a participant does not overwrite it.
    t->Label12->setText("marca");
    t->txtnome->dropDown();
    ASSERT_TRUE(t->txtnome->choose("JOÃO"));
    // Choosing JOÃO takes his receipt's number 7, its date and every participant field, including
    // condition, payment and the description box.
    EXPECT_EQ(t->txtorcamento->text(), "7");
    EXPECT_EQ(t->txtnorcamento->text(), "7");
    EXPECT_EQ(t->txtdata3->date(), QDate(2009, 3, 7));
    EXPECT_EQ(t->txtData->text(), "07/03/2009");
    const QList<QPair<QWidget*, QString>> esperado{{t->txtcargo, "Diacono"},     {t->txtesposa, "obs"},
                                                   {t->txtendereco, "Rua 1"},    {t->txtcomplemento, "ap 2"},
                                                   {t->txtbairro, "Centro"},     {t->txtcidade, "Jundiaí"},
                                                   {t->txtestado, "SP"},         {t->txtcep, "13200-000"},
                                                   {t->txtfone, "5555"},         {t->txtrg, "rg1"},
                                                   {t->txtcpf, "cpf1"},          {t->txtsetor, "S1"},
                                                   {t->txtcongregacao, "Sede"},  {t->txtcondicoes, "Cheque"},
                                                   {t->txtpagamento, "À Prazo"}, {t->txtcheque, "D9"},
                                                   {t->txtrefeicao, "Sim"},      {t->txtalojamento, "Não"},
                                                   {t->txttransporte, "Sim"},    {mesa()->txtdescricao, "desc"},
                                                   {t->txtnome, "JOÃO"}};
    for (const auto& [caixa, valor] : esperado) EXPECT_EQ(boxText(caixa), valor) << caixa->objectName().toStdString();
    EXPECT_EQ(t->txtdatapag->date(), QDate(2009, 4, 10));
    // The lines, the totals and Label12 stay.
    EXPECT_EQ(mesa()->linhas(), 1);
    EXPECT_EQ(mesa()->txtTotal->text(), "20,00");
    EXPECT_EQ(t->Label12->text(), "marca");

    prompter.answers = {AnswerYes};
    t->Salvar();
    // The save adds the new line to receipt 7 with its date: the stored line of 1 first, then the
    // new line of 2.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT orcamento || '|' || data || '|' || qtde FROM itens2 WHERE cliente "
                                          "= 'JOÃO' ORDER BY orcamentoid"),
              (QStringList{"7|2009-03-07|1", "7|2009-03-07|2"}));
    EXPECT_EQ(t->txtorcamento->text(), "7");
}

TEST_F(Cupom2Test, ANameNoRowHasIsReported)
{
    FrmCupom2* t = abrir();
    // An unknown name gives the missing-record message and keeps number 1.
    t->carregarPorNome("Ninguém");
    EXPECT_EQ(prompter.lastText(), "Registro não existe !!!");
    EXPECT_EQ(t->txtorcamento->text(), "1");
}

} // namespace
