/*
 * Tests the registration desk frmcupom through the CupomTest fixture: its state on opening,
 * picking a package and confirming a line, changing or removing a picked line, price rounding,
 * refused lines, the rank asked before the tax number, sorted lists, and loading a registration by
 * name. It also covers keys and buttons, the fit on a 1366 by 768 screen, and typing over the date
 * shown in frmcupom2. abrir opens the desk and sets tela, mesa() is its lines block, and linha
 * confirms a line. Stock stored in produto changes only when Command3 is answered Yes; before that
 * the desk shows stock as its lines would leave it.
 */
#include "platform/os/ptbr.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/placement.h"
#include "platform/ui/room.h"
#include "platform/ui/screen.h"
#include "cupomtest.h"
#include "school/frmcupom2.h"
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using namespace orv;
using namespace orv::test;

TEST_F(CupomTest, OpensEmptyWithTheCountOfRegistrations)
{
    // Four rows holding the numbers 1, 1, 2 and 3. The "T. Fichas" cell later shows 3, the count
    // of distinct numbers rather than of rows.
    for (int n : {1, 1, 2, 3})
        db::execute(DataFile::School, "INSERT INTO itens1 (orcamento, cliente) VALUES (?, 'X')", {n});
    BlocoInscricao* b = abrir();
    EXPECT_EQ(tela->windowTitle(), " Zeb");
    EXPECT_TRUE(b->txtorcamento->text().isEmpty());
    EXPECT_TRUE(b->txtorcamento->isEnabled());
    // The down payment and the balance both start at "0,00".
    EXPECT_EQ(b->txtsinal->text(), "0,00");
    EXPECT_EQ(b->txtsaldo->text(), "0,00");
    EXPECT_FALSE(mesa()->grdItens->isVisible());
    EXPECT_TRUE(mesa()->txtTotal->isReadOnly());
    // Mode 1 is the mode in which OK adds a new line. It returns to 1 after a changed line is
    // confirmed.
    EXPECT_EQ(mesa()->modo(), 1);
    EXPECT_EQ(b->Label12->text(), ptbr::formatDate(QDate::currentDate()));
    EXPECT_EQ(b->txtData->text(), ptbr::formatDate(QDate::currentDate()));
    // The calculation button and the two slip buttons start disabled.
    for (QPushButton* p : {b->cmdcalcula, b->cmd1parc, b->cmd2parc}) EXPECT_FALSE(p->isEnabled());
    ASSERT_EQ(b->Grade2->rowCount(), 1);
    EXPECT_EQ(b->Grade2->item(0, 1)->text(), "3");
    EXPECT_EQ(b->Grade2->horizontalHeaderItem(1)->text(), "T. Fichas");
    QStringList titulos;
    for (int c = 0; c < mesa()->grdItens->columnCount(); ++c)
        titulos << mesa()->grdItens->horizontalHeaderItem(c)->text();
    // Grid headings; the Total heading is padded with 21 spaces.
    EXPECT_EQ(titulos,
              (QStringList{"", "Quant.", "Descrição", "Vr.Unitario", QString(21, ' ') + "Total", "codP", "custo"}));
    // OK becomes the default button only once the package list has focus.
    EXPECT_FALSE(mesa()->cmdCadItem->isDefault());
    // The cheque block is still there, copied from the receipt screen.
    EXPECT_NE(findBox(tela, "TXTNCHEQUE"), nullptr);
}

TEST_F(CupomTest, ChoosingAPackageFillsTheLineAndTheListTurnsGreen)
{
    pacote("Pacote D'Ouro", "12,5", 10, "4,00", 7);
    abrir();
    // Focusing the package list makes OK the default and colours the list green.
    foco(mesa()->txtdescricao);
    EXPECT_TRUE(mesa()->cmdCadItem->isDefault());
    EXPECT_TRUE(mesa()->txtdescricao->styleSheet().contains("#80FF80"));
    // Choosing fills the code, quantity 1, the price as "12,50" from "12,5", both stock boxes, the
    // cost and Label14, without any prompt.
    ASSERT_TRUE(mesa()->txtdescricao->choose("Pacote D'Ouro"));
    EXPECT_EQ(mesa()->txtprodutoID->text(), "7");
    EXPECT_EQ(mesa()->txtquantidade->text(), "1");
    EXPECT_EQ(mesa()->txtpreco->text(), "12,50");
    EXPECT_EQ(mesa()->txtestoque1->text(), "10");
    EXPECT_EQ(mesa()->txtestoque->text(), "10");
    EXPECT_EQ(mesa()->txtcustocupom->text(), "4,00");
    EXPECT_EQ(mesa()->Label14->text(), "Descrição de Pacote D'Ouro");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(CupomTest, AConfirmedLineTakesItsQuantityFromStock)
{
    pacote("Básico", "20,00", 10, "4,00", 7);
    BlocoInscricao* b = abrir();
    // With a down payment of 10,00, the balance is 3 × 20,00 − 10,00 = 50,00.
    b->txtsinal->setText("10,00");
    ASSERT_TRUE(linha("Básico", "3"));
    // Taken by the save: until then the desk shows the stock as its lines will leave it.
    EXPECT_EQ(estoque("Básico"), 10);
    EXPECT_TRUE(mesa()->grdItens->isVisibleTo(tela));
    // The grid row: line number, quantity, name, unit price, total 60,00, package code and cost.
    EXPECT_EQ(linhaDaGrade(0), (QStringList{"1", "3", "Básico", "20,00", "60,00", "7", "4,00"}));
    EXPECT_EQ(mesa()->txtTotal->text(), "60,00");
    EXPECT_EQ(b->txtsaldo->text(), "50,00");
    // The boxes emptied for the next line.
    EXPECT_TRUE(mesa()->txtdescricao->currentText().isEmpty());
    EXPECT_TRUE(mesa()->txtquantidade->text().isEmpty());
    EXPECT_TRUE(mesa()->Label14->text().isEmpty());

    // Stock has no lower bound; a fractional quantity counts whole in stock.
    pacote("Raro", "1000", 1);
    // Raro costs 1000 and has stock 1. Two units give 2.000,00, and its shown stock is 1 − 2 = −1.
    ASSERT_TRUE(linha("Raro", "2"));
    EXPECT_EQ(linhaDaGrade(1)[4], "2.000,00");
    // The third argument is the price, so 1,5 × 10 = 15,00. Básico's shown stock is 10 − 3 − 1 =
    // 6, so the 1,5 takes 1 from stock.
    ASSERT_TRUE(linha("Básico", "1,5", "10"));
    // Both stock boxes count the line just confirmed.
    EXPECT_EQ(mesa()->txtestoque1->text(), "6");
    EXPECT_EQ(mesa()->txtestoque->text(), "6");
    EXPECT_EQ(linhaDaGrade(2)[4], "15,00");
    // 60,00 + 2.000,00 + 15,00 = 2.075,00.
    EXPECT_EQ(mesa()->txtTotal->text(), "2.075,00");
    EXPECT_EQ(estoqueMostrado("Básico"), "6");
    EXPECT_EQ(estoqueMostrado("Raro"), "-1");
    EXPECT_EQ(estoque("Básico"), 10);
    EXPECT_EQ(estoque("Raro"), 1);
    EXPECT_EQ(preco("Básico"), "20,00");

    // The save takes them; the package takes the unit price of its last line.
    prompter.answers = {AnswerYes};
    // The save writes three itens1 rows and moves the stored stock, and Básico's price becomes
    // 10,00 from its last line.
    QTest::mouseClick(b->Command3, Qt::LeftButton);
    EXPECT_EQ(rowCount(DataFile::School, "itens1"), 3);
    EXPECT_EQ(estoque("Básico"), 6);
    EXPECT_EQ(estoque("Raro"), -1);
    EXPECT_EQ(preco("Básico"), "10,00");
}

TEST_F(CupomTest, ThePriceIsRoundedOnLeavingItsBox)
{
    pacote("Básico", "20,00", 10);
    abrir();
    mesa()->txtdescricao->dropDown();
    mesa()->txtdescricao->choose("Básico");
    const struct {
        const char* digitado;
        const char* fica;
    } casos[] = {{"12,70", "13"}, {"12,30", "12"}, {"0,49", ""}, {"0,50", "1"}, {"abc", "abc"}};
    for (const auto& c : casos) {
        mesa()->txtpreco->setText(c.digitado);
        foco(mesa()->txtpreco);
        EXPECT_EQ(mesa()->txtpreco->text(), c.fica) << c.digitado;
    }
    mesa()->txtpreco->setText("12,70");
    foco(mesa()->txtpreco);
    mesa()->txtquantidade->setText("1");
    mesa()->cmdCadItem->click();
    // The rounded 13 is stored as 13,00 for both the unit price and the total.
    EXPECT_EQ(linhaDaGrade(0)[3], "13,00");
    EXPECT_EQ(linhaDaGrade(0)[4], "13,00");
}

TEST_F(CupomTest, ARefusedLineLeavesThePackageAsItWas)
{
    pacote("Básico", "20,00", 10);
    abrir();
    const struct {
        const char* pacote;
        const char* quantidade;
        const char* preco;
        const char* mensagem;
    } casos[] = {
        {"Básico", "", "20,00", "Campos Obrigatórios em Branco"},
        {"Básico", "abc", "20,00", "Campos Obrigatórios em Branco"},
        {"Básico", "0", "20,00", "Campos Obrigatórios em Branco"},
        // A count or a price below zero is no blank box: it is said as it is.
        {"Básico", "-2", "20,00", "Este Campo não aceita valores negativos"},
        {"Básico", "2", "-20,00", "Este Campo não aceita valores negativos"},
        {"Básico", "2", "", "Campos Obrigatórios em Branco"},
        {"Básico", "2", "xyz", "Campos Obrigatórios em Branco"},
        {"", "2", "20,00", "Campos Obrigatórios em Branco"},
        {"Não existe", "2", "20,00", "Registro não existe !!!"},
    };
    // For each refusal: its message, no line added, and the package's stock and price unchanged.
    for (const auto& c : casos) {
        prompter.clear();
        mesa()->txtdescricao->setEditText(c.pacote);
        mesa()->txtquantidade->setText(c.quantidade);
        mesa()->txtpreco->setText(c.preco);
        mesa()->cmdCadItem->click();
        EXPECT_EQ(prompter.lastText(), c.mensagem) << c.pacote << "|" << c.quantidade << "|" << c.preco;
        EXPECT_EQ(mesa()->linhas(), 0);
        EXPECT_EQ(estoque("Básico"), 10);
        EXPECT_EQ(preco("Básico"), "20,00");
    }
}

TEST_F(CupomTest, APickedLineIsChangedByTheDifference)
{
    pacote("A", "10,00", 10, "4,00", 1);
    pacote("B", "5,00", 10, "4,00", 2);
    pacote("C", "1,00", 10, "4,00", 3);
    BlocoInscricao* b = abrir();
    // The total is 10,00 + 2 × 5,00 + 3 × 1,00 = 23,00.
    linha("A", "1");
    linha("B", "2");
    linha("C", "3");
    EXPECT_EQ(mesa()->txtTotal->text(), "23,00");

    mesa()->grdItens->setCurrentCell(1, 0);
    // F5 on row 1 loads that line into the boxes and switches to mode 2. The stock box shows 10 −
    // 2 = 8.
    tecla(mesa()->grdItens, Qt::Key_F5);
    EXPECT_EQ(mesa()->modo(), 2);
    EXPECT_EQ(mesa()->txtdescricao->currentText(), "B");
    EXPECT_EQ(mesa()->txtquantidade->text(), "2");
    EXPECT_EQ(mesa()->txtpreco->text(), "5,00");
    EXPECT_EQ(mesa()->txtestoque1->text(), "8");
    // The quantity changes from 2 to 5, so the total is 23,00 − 10,00 + 25,00 = 38,00. With no
    // down payment, the balance equals the total.
    mesa()->txtquantidade->setText("5");
    mesa()->cmdCadItem->click();
    EXPECT_EQ(linhaDaGrade(1).mid(1, 4), (QStringList{"5", "B", "5,00", "25,00"}));
    EXPECT_EQ(mesa()->linhas(), 3);
    EXPECT_EQ(mesa()->txtTotal->text(), "38,00");
    EXPECT_EQ(b->txtsaldo->text(), "38,00");
    EXPECT_EQ(mesa()->modo(), 1);

    // A changed package gives the old one its quantity back.
    mesa()->escolherLinha(0);
    // Switching the picked A line to C returns A's 1 unit. C now takes 3 + 2, and the total is
    // 38,00 − 10,00 + 2,00 = 30,00.
    mesa()->txtdescricao->setEditText("C");
    mesa()->txtquantidade->setText("2");
    mesa()->txtpreco->setText("1,00");
    mesa()->cmdCadItem->click();
    EXPECT_EQ(linhaDaGrade(0).mid(1, 5), (QStringList{"2", "C", "1,00", "2,00", "3"}));
    EXPECT_EQ(mesa()->txtTotal->text(), "30,00");
    // The desk shows what its lines take now.
    EXPECT_EQ(estoqueMostrado("A"), "10");
    EXPECT_EQ(estoqueMostrado("B"), "5");
    EXPECT_EQ(estoqueMostrado("C"), "5");

    // The next "OK" adds a new line again.
    linha("A", "1");
    EXPECT_EQ(mesa()->linhas(), 4);
    EXPECT_EQ(mesa()->txtTotal->text(), "40,00");

    // Stored, the lines take what they hold now.
    EXPECT_EQ(estoque("A"), 10);
    prompter.answers = {AnswerYes};
    // Only the save moves the stored stock, to the values the desk showed.
    QTest::mouseClick(b->Command3, Qt::LeftButton);
    EXPECT_EQ(firstColumn(DataFile::School, "SELECT nome || '|' || estoque FROM produto ORDER BY nome"),
              (QStringList{"A|9", "B|5", "C|5"}));
}

TEST_F(CupomTest, RemovalsTakeTheGridRowAndGiveItsStockBack)
{
    pacote("A", "10,00", 10);
    pacote("B", "5,00", 10);
    BlocoInscricao* b = abrir();
    b->txtsinal->setText("5,00");
    linha("A", "2");
    linha("B", "3");
    // Another line's values in the boxes do not matter: the current row is removed.
    mesa()->grdItens->setCurrentCell(0, 0);
    mesa()->txtquantidade->setText("9");

    // No keeps both lines.
    prompter.answers = {AnswerNo};
    tecla(mesa()->grdItens, Qt::Key_F4);
    EXPECT_EQ(prompter.last().text, "Exclui este ítem?");
    EXPECT_EQ(prompter.last().title, "Atenção");
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
    EXPECT_EQ(mesa()->linhas(), 2);

    // Removing the A line (2 × 10,00) gives its stock back. The total drops to 15,00 and the
    // balance is 15,00 − 5,00 = 10,00.
    prompter.answers = {AnswerYes};
    tecla(mesa()->grdItens, Qt::Key_F4);
    EXPECT_EQ(mesa()->linhas(), 1);
    EXPECT_EQ(mesa()->txtestoque->text(), "10");
    EXPECT_EQ(mesa()->txtTotal->text(), "15,00");
    EXPECT_EQ(b->txtsaldo->text(), "10,00");

    mesa()->grdItens->setCurrentCell(0, 0);
    prompter.answers = {AnswerYes};
    // The picture asks its own question. It removes the B line, leaving a total of 0,00 and a
    // balance of −5,00.
    mesa()->Image3->click();
    EXPECT_EQ(prompter.last().text, "Você tem certeza que deseja EXCLUIR este ítem?");
    EXPECT_EQ(prompter.last().title, "Atenção");
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    EXPECT_EQ(mesa()->linhas(), 0);
    // A line not stored gives its stock back by the picture too.
    EXPECT_EQ(mesa()->txtestoque->text(), "10");
    EXPECT_EQ(estoque("A"), 10);
    EXPECT_EQ(estoque("B"), 10);
    EXPECT_EQ(mesa()->txtTotal->text(), "0,00");
    EXPECT_EQ(b->txtsaldo->text(), "-5,00");

    // With no line, nothing is asked.
    prompter.clear();
    // With no rows, neither F4 nor the picture asks anything.
    tecla(mesa()->grdItens, Qt::Key_F4);
    mesa()->Image3->click();
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(CupomTest, TheTaxNumberAsksForARankFirst)
{
    BlocoInscricao* b = abrir();
    // Focusing the tax number before a rank warns. Picking Diacono fills txtregnum with 4, and
    // then no warning is given.
    foco(b->txtcpf);
    EXPECT_EQ(prompter.lastText(), "Selecione um Cargo ");
    b->txtcargo->dropDown();
    ASSERT_TRUE(b->txtcargo->choose("Diacono"));
    EXPECT_EQ(b->txtregnum->text(), "4");
    prompter.clear();
    foco(b->txtcpf);
    EXPECT_TRUE(prompter.calls.empty());

    b->txtcaravana->dropDown();
    // The yes/no lists write their codes: SIM gives 1 and NÃO gives 0.
    ASSERT_TRUE(b->txtcaravana->choose("SIM"));
    EXPECT_EQ(b->txtcaravanacod->text(), "1");
    b->txtmaterial->dropDown();
    ASSERT_TRUE(b->txtmaterial->choose("NÃO"));
    EXPECT_EQ(b->txtmaterialcod->text(), "0");
}

TEST_F(CupomTest, ListsAreSortedWithDuplicates)
{
    // Names with duplicates and accents. The list sorts them ignoring case and accents, keeps the
    // duplicates, and suppliers sort the same way.
    for (const char* n : {"beto", "Ana", "beto", "Álvaro"})
        db::execute(DataFile::School, "INSERT INTO itens1 (orcamento, cliente) VALUES (1, ?)", {n});
    db::execute(DataFile::School, "INSERT INTO fornecedor (nome) VALUES ('Zeta'), ('alfa')");
    BlocoInscricao* b = abrir();
    const auto itens = [](QComboBox* c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    };
    foco(b->txtnome);
    EXPECT_EQ(itens(b->txtnome), (QStringList{"Álvaro", "Ana", "beto", "beto"}));
    foco(b->txtcargo);
    EXPECT_EQ(itens(b->txtcargo),
              (QStringList{"Cooperador", "Diacono", "Evangelista", "Membro", "Pastor", "Presbitero"}));
    foco(b->txtqual);
    EXPECT_EQ(itens(b->txtqual), (QStringList{"alfa", "Zeta"}));
    // The total is the sum of the lines: dropping the name list down leaves its box locked.
    b->txtnome->dropDown();
    EXPECT_TRUE(mesa()->txtTotal->isReadOnly());
}

TEST_F(CupomTest, ARegistrationIsLoadedByName)
{
    const QStringList campos = {
        "endereco",  "Sexo",       "profissao",  "cargo",       "cargoid",     "CPF",         "rg",       "bairro",
        "cep",       "cidade",     "email",      "IGREJA",      "dirige",      "congregacao", "caravana", "qual",
        "pagamento", "sinal",      "saldo",      "avista",      "obs",         "fone",        "Qtde",     "Descricao",
        "preco",     "norcamento", "totalcupom", "caravanacod", "materialcod", "material",    "uf",       "parcelas"};
    const QStringList caixas = {
        "txtendereco", "txtsexo",          "TXTPROFISSAO", "txtcargo",       "txtregnum",      "txtcpf",
        "txtrg",       "txtbairro",        "txtcep",       "txtcidade",      "txtemail",       "txtigreja",
        "txtdirige",   "txtcongregacao",   "txtcaravana",  "txtqual",        "txtpagamento",   "txtsinal",
        "txtsaldo",    "txtavista",        "txtobs",       "txttelefone",    "txtquantidade",  "txtdescricao",
        "txtpreco",    "txtorcamento",     "txtTotal",     "txtcaravanacod", "txtmaterialcod", "txtmaterial",
        "TXTUF",       "txtnumeroparcelas"};
    // Fields and boxes pair up by index, so the two lists must have the same length.
    ASSERT_EQ(campos.size(), caixas.size());
    // A name of over 2000 characters with an accent and an apostrophe.
    const QString nome = "Zé D'Ávila " + QString(2000, 'x');
    // The registration number 4 is written inline. The six bound values are the name and five
    // dates, and each field in the loop adds one more.
    QString colunas = "cliente, orcamento, nascimento, datapar, pag1, pag2, pag3", marcas = "?, 4, ?, ?, ?, ?, ?";
    QVariantList valores{nome, "07/09/1960", "15/11/2007", "10/03/2007", "10/04/2007", "__/__/____"};
    for (const QString& c : campos) {
        colunas += ", " + c;
        marcas += ", ?";
        // Each field holds its own name plus the first ten characters of the name, so a box
        // showing the wrong field fails.
        valores << c + " de " + nome.left(10);
    }
    db::execute(DataFile::School, "INSERT INTO itens1 (" + colunas + ") VALUES (" + marcas + ")", valores);
    // A second registration shares the name with another address. The expectations below read the
    // first row's values.
    db::execute(DataFile::School, "INSERT INTO itens1 (cliente, orcamento, endereco) VALUES (?, 9, 'outra')", {nome});

    BlocoInscricao* b = abrir();
    foco(b->txtnome);
    ASSERT_TRUE(b->txtnome->choose(nome));
    for (int i = 0; i < campos.size(); ++i)
        EXPECT_EQ(boxText(findBox(tela, caixas[i])), campos[i] + " de " + nome.left(10)) << caixas[i].toStdString();
    EXPECT_EQ(b->txtnascimento->maskedText(), "07/09/1960");
    EXPECT_EQ(b->txtdatacon->maskedText(), "15/11/2007");
    EXPECT_EQ(b->txt1pag->maskedText(), "10/03/2007");
    EXPECT_EQ(b->txt2pag->maskedText(), "10/04/2007");
    // The blank mask stored for pag3 comes back as it is.
    EXPECT_EQ(b->txt3pag->maskedText(), "__/__/____");
    EXPECT_EQ(b->txtnome->currentText(), nome);
    // Once a registration is loaded, OK is disabled and the total stays read-only.
    EXPECT_FALSE(mesa()->cmdCadItem->isEnabled());
    EXPECT_TRUE(mesa()->txtTotal->isReadOnly());
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(CupomTest, KeysAndButtons)
{
    pacote("A", "10,00", 10);
    ScreenRegistry::instance().overrideFactory("frmimpressao4", nullptr); // a program without the draw slip
    BlocoInscricao* b = abrir();
    // Enter in the package list confirms the line; elsewhere it moves on.
    foco(mesa()->txtdescricao);
    ASSERT_TRUE(mesa()->txtdescricao->choose("A"));
    // Enter in the package list confirms the line; in the notes box it adds nothing.
    tecla(mesa()->txtdescricao, Qt::Key_Return);
    EXPECT_EQ(mesa()->linhas(), 1);
    tecla(b->txtobs, Qt::Key_Return);
    EXPECT_EQ(mesa()->linhas(), 1);

    // Keys with nothing behind them, and buttons that name no screen, never end the program.
    for (int k : {Qt::Key_F1, Qt::Key_F6}) tecla(b->txtobs, k);
    for (QPushButton* p :
         {b->Command6, b->Command9, b->Command7, b->cmdgrade, b->Command10, b->Command14, b->Command16, b->Command17}) {
        EXPECT_FALSE(p->isEnabled()) << p->text().toStdString();
        p->click();
    }
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(tela->isVisible());

    // "NOVO" opens the desk afresh.
    b->Command8->click();
    // NOVO reopens the screen, and events are processed before reading the new block.
    QApplication::processEvents();
    BlocoInscricao* novo = screenAs<FrmCupom>("frmcupom")->inscricao;
    ASSERT_NE(novo, nullptr);
    EXPECT_EQ(novo->mesa->linhas(), 0);
    EXPECT_TRUE(screenAs<FrmCupom>("frmcupom")->isVisible());

    // Esc closes it.
    tecla(novo->txtobs, Qt::Key_Escape);
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcupom"));
}

TEST_F(CupomTest, TheWholeDeskFitsA1366By768Screen)
{
    // The available area is 1366 by 728.
    setAvailableArea({0, 0, 1366, 728});
    pacote("Pacote D'Ouro", "12,5", 10);
    abrir();
    linha("Pacote D'Ouro", "3");
    QApplication::processEvents();
    // No scrolling: every block of the panel is in the window at once.
    EXPECT_EQ(tela->findChild<QScrollArea*>("rolagemJanela"), nullptr);
    EXPECT_LE(tela->width(), 1366);
    EXPECT_LE(tela->height(), 728);
    EXPECT_GE(mesa()->txtdescricao->width(), 200);
    // The cheque value box, Command15 and Grade2 must lie inside the window's rectangle.
    for (QWidget* w : {static_cast<QWidget*>(tela->cheque->TXTVALOR), static_cast<QWidget*>(tela->Command15),
                       static_cast<QWidget*>(tela->inscricao->Grade2)})
        EXPECT_TRUE(tela->rect().contains(QRect(w->mapTo(tela, QPoint()), w->size()))) << w->objectName().toStdString();
    // The lines' grid reads its headings whole ("Vr.Unitario", "Total").
    QHeaderView* titulos = mesa()->grdItens->horizontalHeader();
    // Each visible column must be at least as wide as its heading.
    for (int c = 0; c < titulos->count(); ++c)
        if (!titulos->isSectionHidden(c))
            EXPECT_GE(titulos->sectionSize(c), headingWidth(titulos, c))
                << mesa()->grdItens->horizontalHeaderItem(c)->text().toStdString();
    // The area is reset so later tests see the default.
    setAvailableArea({});
}

namespace orv::test {

// A date typed over the one a school date box shows (the event receipt's "Data Pag." shows today's) replaces
// it whole, as the user types it: with or without slashes, the box reached by a click or by Tab.
TEST_F(CupomTest, ADateTypedOverThePresetOneReplacesItWhole)
{
    // Shown modeless and activated, and events are processed, so focus and typed keys reach the
    // box.
    ScreenRegistry::instance().show("frmcupom2", ShowMode::Modeless);
    auto* tela = screenAs<FrmCupom2>("frmcupom2");
    QDateEdit* data = tela->txtdatapag;
    tela->activateWindow();
    QApplication::processEvents();
    enum Chegada { Clique, Tab, CliqueEHome };
    const struct {
        const char* teclas;
        Chegada chegada;
        QDate preposta;
        QDate data;
    } casos[] = {
        {"12/05/1980", Clique, {2026, 12, 14}, {1980, 5, 12}},
        {"12051980", Clique, {2026, 12, 14}, {1980, 5, 12}},
        {"1/5/1980", Clique, {2026, 12, 14}, {1980, 5, 1}},
        {"12/05/1980", Tab, {2026, 12, 14}, {1980, 5, 12}},
        {"31/01/2001", Tab, {2026, 12, 14}, {2001, 1, 31}},
        // From the first position after Home: the preset day is no longer kept.
        {"12/05/1980", CliqueEHome, {2026, 12, 15}, {1980, 5, 12}},
        {"12051980", CliqueEHome, {2026, 12, 15}, {1980, 5, 12}},
        {"31/01/2001", CliqueEHome, {2026, 2, 5}, {2001, 1, 31}},
        {"31/01/2001", Clique, {2026, 2, 5}, {2001, 1, 31}},
        {"1/5/1980", CliqueEHome, {2026, 12, 15}, {1980, 5, 1}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.teclas) + (c.chegada == Tab      ? " por Tab"
                                              : c.chegada == Clique ? " por clique"
                                                                    : " Home"));
        tela->setFocus();
        data->setDate(c.preposta);
        // The box is reached either by Tab or by a user click.
        if (c.chegada == Tab) data->setFocus(Qt::TabFocusReason);
        else userClick(data);
        ASSERT_TRUE(data->hasFocus());
        // Home moves the cursor to the first position before typing.
        if (c.chegada == CliqueEHome) userKey(tela, Qt::Key_Home);
        userTypes(tela, c.teclas);
        EXPECT_EQ(data->date(), c.data);
    }
    // Each digit takes the place of the one shown; a step that makes no date waits for the next.
    const struct {
        QDate preposta;
        const char* teclas;
        const char* mostra;
    } passos[] = {{{2026, 12, 15}, "1", "15/12/2026"},
                  {{2026, 12, 15}, "12/0", "12/02/2026"},
                  {{2026, 12, 15}, "12/05/19", "12/05/1926"},
                  {{2026, 2, 5}, "31", "05/02/2026"},
                  {{2026, 2, 5}, "31/01", "31/01/2026"}};
    // Each digit replaces the one shown. On 15/12/2026, "12/0" gives 12/02/2026 and "12/05/19"
    // gives 12/05/1926. On 05/02/2026, "31" is no date in February, so the box stays as it was
    // until "/01" follows.
    for (const auto& p : passos) {
        SCOPED_TRACE(p.teclas);
        tela->setFocus();
        data->setDate(p.preposta);
        userClick(data);
        userKey(tela, Qt::Key_Home);
        userTypes(tela, p.teclas);
        EXPECT_EQ(data->text(), p.mostra);
    }
}

} // namespace orv::test
