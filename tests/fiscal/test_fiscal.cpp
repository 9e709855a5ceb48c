/*
 * Tests the daily ledger screen through its own widgets and public methods. The fixture seeds
 * settings, a user with the fiscal right, one sector, four chart-of-accounts rows, a congregation,
 * an obreiro, a member and a supplier. It then accepts the entity screen, which opens the ledger.
 * The tests fill boxes, send keys or call the screen's save, change, delete, grid-click and
 * toolbar-action methods. They check the rows stored in caixa, the prompter's messages, the grid's
 * cells and the sector file written for upload. One test checks the Enter-route transition table
 * on its own, without a screen.
 */
#include "fiscal/frmentidade.h"
#include "fiscal/frmfiscal.h"
#include "platform/db/database.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTableView>
#include <QToolBar>

namespace orv::test {
namespace {

// Runs one parameterized statement on the main data file; every seed row below goes through it.
void inserir(const QString& sql, const QVariantList& valores) { db::execute(DataFile::Main, sql, valores); }

class FiscalTest : public OrvelaTest {
protected:
    // The base SetUp runs first, so the database, prompter and modal hooks exist before anything
    // is seeded or shown.
    void SetUp() override
    {
        OrvelaTest::SetUp();
        // The entity picked below and the cnpj stored with each line match these settings, as the
        // F3 test checks.
        Settings::instance().set("church_name", "IGREJA CENTRAL");
        Settings::instance().set("church_cnpj", "12.345.678/0001-90");
        addUser("ANA", "segredo", {"fiscal"});
        loginAs("ANA");
        inserir("INSERT INTO setor (setor) VALUES (?)", {"NORTE"});
        // The sector's code is read back because the table assigns it. It names the export file
        // and is expected in each line's codsetor.
        setor = db::scalar(DataFile::Main, "SELECT codset FROM setor").toString();
        // Each row holds a code, a description, a type and a group code. The type decides which
        // amount box shows: the in box for Entrada, the out box for Saida. 021221 is the account
        // that asks for an observation, and 030303 is used by no line until the change test.
        const char* contas[][4] = {{"010101", "DIZIMOS", "Entrada", "0101"},
                                   {"020202", "ALUGUEL", "Saida", "0202"},
                                   {"021221", "DESPESAS DIVERSAS", "Saida", "0212"},
                                   {"030303", "SEM USO", "Saida", "0303"}};
        // COD runs 1 to 4 in insertion order, which is the order the lists are expected to follow.
        int n = 1;
        for (const auto& c : contas)
            inserir("INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, codgrupotexto, DescricaoGRUPO) VALUES "
                    "(?, ?, ?, ?, ?, ?)",
                    {n++, QString(c[0]), QString(c[1]), QString(c[2]), QString(c[3]), "GRUPO " + QString(c[3])});
        inserir("INSERT INTO congregacao (COD, cod2, congregacao, setor, SETORNOME) VALUES (?, ?, ?, ?, ?)",
                {3, "3", "VILA NOVA", setor.toInt(), "NORTE"});
        // The apostrophe in this name makes every statement that carries it depend on parameter
        // binding rather than quoting.
        inserir("INSERT INTO obreiros (Sistema, Ficha, nome) VALUES (?, ?, ?)", {7, "7", "JOSÉ O'BRIEN"});
        inserir("INSERT INTO membros (Sistema, Ficha, nome) VALUES (?, ?, ?)", {1234, "1234", "MARIA"});
        inserir("INSERT INTO fornecedor (COD, CODTEXTO, nome) VALUES (?, ?, ?)", {25, "25", "PAPELARIA"});

        // The ledger only opens after the entity and sector are chosen and accepted, so it is
        // looked up afterwards and must already be visible.
        auto* e = screenAs<FrmEntidade>("frmentidade");
        e->show();
        e->txtentidade->dropDown();
        e->txtentidade->choose("IGREJA CENTRAL");
        e->txtsetornome->dropDown();
        e->txtsetornome->choose("NORTE");
        e->ok();
        tela = screenAs<FrmFiscal>("frmfiscal");
        ASSERT_TRUE(tela->isVisible());
        // Activating the window and draining events lets focus-driven handlers run before any test
        // starts.
        tela->activateWindow();
        QApplication::processEvents();
    }
    // Drops the list first, as a user would, then picks the entry. A failed ASSERT here only
    // leaves the helper, but it still fails the test and names the text.
    void escolher(SortedCombo* lista, const QString& texto)
    {
        lista->dropDown();
        ASSERT_TRUE(lista->choose(texto)) << texto.toStdString();
    }
    // The line of the edge case: 15/03/2009, account 010101, congregation 3, 100,00 in.
    void linhaDeMarco()
    {
        tela->txtData->setDate(QDate(2009, 3, 15));
        escolher(tela->txtconta, "010101");
        escolher(tela->txtnomecomp, "VILA NOVA");
        tela->txtentrada->setText("100,00");
    }
    // Sends a bare key press straight to the widget. There is no release, and the widget does not
    // need focus for this.
    void tecla(QWidget* w, int key)
    {
        QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &k);
    }
    // The newest line is the one with the highest cod.
    StoredRow ultima() const
    {
        return storedRow(DataFile::Main, "caixa", "cod", db::scalar(DataFile::Main, "SELECT MAX(cod) FROM caixa"));
    }
    QByteArray arquivo() const
    {
        QFile f(mapLegacyPath("c:\\orvela\\" + setor + ".txt"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    FrmFiscal* tela = nullptr;
    QString setor;
};

// The lists keep table order rather than sorting. 000500 is inserted last and must come last,
// although it sorts first. The checker list draws from the same obreiros rows as txtnome2.
TEST_F(FiscalTest, AsListasMostramAsLinhasNaOrdemDaTabela)
{
    inserir("INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo) VALUES (?, ?, ?, ?)",
            {5, "000500", "ABONO", "Entrada"});
    inserir("INSERT INTO congregacao (COD, cod2, congregacao, setor) VALUES (?, ?, ?, ?)",
            {4, "4", "ALDEIA", setor.toInt()});
    inserir("INSERT INTO obreiros (Sistema, Ficha, nome) VALUES (?, ?, ?)", {8, "8", "ANTONIO"});
    inserir("INSERT INTO membros (Sistema, Ficha, nome) VALUES (?, ?, ?)", {5, "5", "ANA"});
    inserir("INSERT INTO fornecedor (COD, CODTEXTO, nome) VALUES (?, ?, ?)", {26, "26", "ACME"});
    const auto itens = [](SortedCombo* c) {
        c->dropDown();
        QStringList l;
        for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(itens(tela->txtconta), (QStringList{"010101", "020202", "021221", "030303", "000500"}));
    EXPECT_EQ(itens(tela->txtdescricao2), (QStringList{"DIZIMOS", "ALUGUEL", "DESPESAS DIVERSAS", "SEM USO", "ABONO"}));
    EXPECT_EQ(itens(tela->txtnomecomp), (QStringList{"VILA NOVA", "ALDEIA"}));
    EXPECT_EQ(itens(tela->txtnome2), (QStringList{"JOSÉ O'BRIEN", "ANTONIO"}));
    EXPECT_EQ(itens(tela->txtmembro), (QStringList{"MARIA", "ANA"}));
    EXPECT_EQ(itens(tela->txtforn), (QStringList{"PAPELARIA", "ACME"}));
    EXPECT_EQ(itens(tela->txtconferido), (QStringList{"JOSÉ O'BRIEN", "ANTONIO"}));
}

// The checker's list shows a long name whole and its arrow; the checker's number stands beside it,
// inside the window, and neither covers the other.
TEST_F(FiscalTest, OConferidoPorMostraASetaEONumeroAoLado)
{
    // Sistema 9 and Ficha "1234" differ on purpose: the number box must show the Ficha.
    inserir("INSERT INTO obreiros (Sistema, Ficha, nome) VALUES (?, ?, ?)",
            {9, "1234", "MARIA APARECIDA DE JESUS CONCEIÇÃO"});
    escolher(tela->txtconferido, "MARIA APARECIDA DE JESUS CONCEIÇÃO");
    EXPECT_EQ(tela->txtcodconferido->text(), "1234");
    QApplication::processEvents();
    // Both geometries are in the shared parent's coordinates, so they can be compared directly,
    // and the number must also lie inside that parent.
    const QRect lista = tela->txtconferido->geometry(), numero = tela->txtcodconferido->geometry();
    EXPECT_FALSE(lista.intersects(numero));
    EXPECT_GT(numero.left(), lista.right());
    EXPECT_TRUE(tela->txtcodconferido->parentWidget()->rect().contains(numero));
    // Builds the style option the way the combo paints itself to get the arrow's rectangle in the
    // combo's own coordinates. The rectangle is then moved by the combo's top-left corner into
    // parent coordinates.
    QStyleOptionComboBox opcao;
    opcao.initFrom(tela->txtconferido);
    opcao.editable = tela->txtconferido->isEditable();
    const QRect seta = tela->txtconferido->style()
                           ->subControlRect(QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxArrow, tela->txtconferido)
                           .translated(lista.topLeft());
    // Only visible direct siblings are checked against the arrow; hidden boxes may overlap it.
    for (QWidget* outro :
         tela->txtconferido->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (outro != tela->txtconferido && outro->isVisible())
            EXPECT_FALSE(outro->geometry().intersects(seta)) << outro->objectName().toStdString();
}

TEST_F(FiscalTest, LinhaDeMarcoSalvaComF3)
{
    EXPECT_EQ(tela->windowTitle(), " Lançamentos Diário");
    EXPECT_EQ(tela->lblentidade->text(), "IGREJA CENTRAL");
    linhaDeMarco();
    tela->txtData->setDate(QDate(2009, 3, 15));
    // F3 pressed in the history box saves the line without calling salvar.
    tecla(tela->txthistorico, Qt::Key_F3);
    ASSERT_EQ(rowCount(DataFile::Main, "caixa"), 1);
    const auto r = ultima();
    // The date is stored in ISO form. The month's column (mar08 for March) holds it as dd/MM/yyyy,
    // and its in/out columns hold the amounts, with "0,00" for the side not used.
    EXPECT_EQ(r["data"], "2009-03-15");
    EXPECT_EQ(r["mar08"], "15/03/2009");
    EXPECT_EQ(r["mar08vrent"], "100,00");
    EXPECT_EQ(r["mar08vrsaida"], "0,00");
    EXPECT_EQ(r["descricao2"], "DIZIMOS");
    EXPECT_EQ(r["CODGRUPO"], "0101");
    EXPECT_EQ(r["codcong"], "3");
    EXPECT_EQ(r["codsetor"], setor);
    EXPECT_EQ(r["usuario"], "ANA");
    EXPECT_EQ(r["codent"], "1");
    EXPECT_EQ(r["entidade"], "IGREJA CENTRAL");
    EXPECT_EQ(r["cnpj"], "12.345.678/0001-90");
    // What stays for the next line, and what is emptied.
    EXPECT_EQ(tela->txtnomecomp->currentText(), "VILA NOVA");
    EXPECT_EQ(tela->txtData->date(), QDate(2009, 3, 15));
    EXPECT_EQ(tela->txtconta->currentText(), "");
    EXPECT_EQ(tela->txtentrada->text(), "");
    // With the account cleared, the in box hides again until the next account's type shows a box.
    EXPECT_FALSE(tela->txtentrada->isVisibleTo(tela));
    // A good save shows no message at all.
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_EQ(tela->DBGrid1->model()->rowCount(), 1);
    // Grid column 4 shows the amount with the currency sign.
    EXPECT_EQ(tela->DBGrid1->model()->index(0, 4).data().toString(), "R$ 100,00");
}

// The month columns follow the date at save time, not at the moment the amount was typed. Moving
// to 02/04/2009 fills abr08 and leaves mar08 empty.
TEST_F(FiscalTest, DataMudadaDepoisDoValorGravaOProprioMes)
{
    linhaDeMarco();
    tela->txtentrada->setFocus();
    tela->txtData->setDate(QDate(2009, 4, 2));
    tela->salvar();
    const auto r = ultima();
    EXPECT_EQ(r["abr08"], "02/04/2009");
    EXPECT_EQ(r["mar08"], "");
}

// An empty account, letters, and a text with two commas are all refused with the blank-fields
// message. The typed amount stays in its box and no row is stored. The prompter is cleared on each
// pass so every case sees its own message.
TEST_F(FiscalTest, LinhaRecusadaGuardaAsCaixas)
{
    struct Caso {
        const char* conta;
        const char* entrada;
    };
    for (const Caso& c : {Caso{"", "100,00"}, Caso{"010101", "abc"}, Caso{"010101", "1,2,3"}}) {
        prompter.clear();
        tela->txtconta->setEditText(c.conta);
        tela->txtentrada->setText(c.entrada);
        tela->salvar();
        EXPECT_EQ(prompter.texts(), QStringList{"Não pode haver campos em branco !!!"}) << c.entrada;
        EXPECT_EQ(tela->txtentrada->text(), c.entrada);
        EXPECT_EQ(rowCount(DataFile::Main, "caixa"), 0);
    }
}

TEST_F(FiscalTest, ContaPorCodigoEPorDescricao)
{
    // Choosing by code fills the description, and choosing by description fills the code. Each
    // choice shows the in or out box from the account's type.
    escolher(tela->txtconta, "010101");
    EXPECT_EQ(tela->txtdescricao2->currentText(), "DIZIMOS");
    EXPECT_TRUE(tela->txtentrada->isVisibleTo(tela));
    EXPECT_FALSE(tela->txtsaida->isVisibleTo(tela));
    tela->txtentrada->setText("10,00");
    escolher(tela->txtdescricao2, "ALUGUEL");
    EXPECT_EQ(tela->txtconta->currentText(), "020202");
    EXPECT_FALSE(tela->txtentrada->isVisibleTo(tela));
    EXPECT_TRUE(tela->txtsaida->isVisibleTo(tela));
    // "5" is stored as "5,00". The "10,00" typed for the first account stays in the now-hidden in
    // box and is stored beside it.
    tela->txtsaida->setText("5");
    escolher(tela->txtnomecomp, "VILA NOVA");
    tela->salvar();
    EXPECT_EQ(ultima()["entrada"], "10,00");
    EXPECT_EQ(ultima()["saida"], "5,00");

    // The observation account: by description the out box too, by code only the observation.
    escolher(tela->txtdescricao2, "DESPESAS DIVERSAS");
    // The observation account warns when chosen. Through the description it shows both the
    // observation and out boxes, and it arms the Congregacao route, as in the transition table.
    EXPECT_EQ(prompter.lastText(), "DESCREVA A OBSERVAÇÃO");
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_TRUE(tela->txtobs->isVisibleTo(tela));
    EXPECT_TRUE(tela->txtsaida->isVisibleTo(tela));
    EXPECT_EQ(tela->rota(), RotaEnter::Congregacao);
    tela->novo();
    escolher(tela->txtconta, "021221");
    EXPECT_TRUE(tela->txtobs->isVisibleTo(tela));
    EXPECT_FALSE(tela->txtsaida->isVisibleTo(tela));

    // A typed code of no account keeps the former one.
    prompter.clear();
    tela->txtconta->setEditText("999999");
    // An unknown typed code is reported and leaves the previously chosen account's description in
    // place.
    tela->escolherContaPorCodigo();
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    EXPECT_EQ(tela->txtdescricao2->currentText(), "DESPESAS DIVERSAS");
}

// Label12 is a two-digit prefix per list followed by the row's number padded to eight digits: 7
// becomes 1100000007 for obreiros, 1234 becomes 1300001234 for members, and 25 becomes 1400000025
// for suppliers. The last list chosen sets it.
TEST_F(FiscalTest, FavorecidoUltimaEscolhaVence)
{
    escolher(tela->txtnome2, "JOSÉ O'BRIEN");
    EXPECT_EQ(tela->Label12->text(), "1100000007");
    EXPECT_EQ(tela->label10->text(), "JOSÉ O'BRIEN");
    escolher(tela->txtmembro, "MARIA");
    EXPECT_EQ(tela->Label12->text(), "1300001234");
    // Choosing a member empties the obreiro list's items but leaves its text.
    EXPECT_EQ(tela->txtnome2->count(), 0);
    EXPECT_EQ(tela->txtnome2->currentText(), "JOSÉ O'BRIEN");
    escolher(tela->txtforn, "PAPELARIA");
    EXPECT_EQ(tela->Label12->text(), "1400000025");
    EXPECT_EQ(tela->LABEL11->text(), "25");
    EXPECT_EQ(tela->label10->text(), "PAPELARIA");
    escolher(tela->txtconferido, "JOSÉ O'BRIEN");
    // The checker's number box shows the obreiro's Ficha, here "7".
    EXPECT_EQ(tela->txtcodconferido->text(), "7");
}

// Each case gives a route before an event and the route expected after it. Some events only disarm
// certain routes: FocoOutro resets Codigo but not Obreiro, FocoHistorico resets Obreiro but not
// Membro, and Limpeza resets Codigo but not Favorecido. A failure prints both enums as ints.
TEST(RotaEnterTest, EventosArmamEDesarmam)
{
    using R = RotaEnter;
    using E = EventoEnter;
    struct Caso {
        R antes;
        E evento;
        R depois;
    };
    const Caso casos[] = {
        {R::Nenhuma, E::FocoConta, R::Codigo},
        {R::Codigo, E::ContaObservacao, R::Congregacao},
        {R::Nenhuma, E::CongregacaoEscolhida, R::Obreiro},
        {R::Obreiro, E::FocoObreiro, R::Membro},
        {R::Membro, E::FocoMembro, R::Favorecido},
        {R::Codigo, E::FocoOutro, R::Nenhuma},
        {R::Obreiro, E::FocoOutro, R::Obreiro},
        {R::Codigo, E::FocoCongregacao, R::Nenhuma},
        {R::Congregacao, E::FocoCongregacao, R::Nenhuma},
        {R::Obreiro, E::FocoCongregacao, R::Obreiro},
        {R::Obreiro, E::FocoHistorico, R::Nenhuma},
        {R::Membro, E::FocoHistorico, R::Membro},
        {R::Favorecido, E::FocoFavorecido, R::Nenhuma},
        {R::Codigo, E::Limpeza, R::Nenhuma},
        {R::Favorecido, E::Limpeza, R::Favorecido},
    };
    for (const auto& c : casos)
        EXPECT_EQ(proximaRota(c.antes, c.evento), c.depois) << int(c.antes) << " " << int(c.evento);
}

TEST_F(FiscalTest, EnterNoCodigoEscolheAContaEVaiParaACongregacao)
{
    // Focusing the code box arms the Codigo route. Draining events lets the focus handler run
    // before the route is read.
    tela->txtconta->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(tela->rota(), RotaEnter::Codigo);
    tela->txtconta->setEditText("020202");
    // Return on the armed route picks the typed account and moves focus to the congregation list.
    tecla(tela->txtconta, Qt::Key_Return);
    EXPECT_EQ(tela->txtdescricao2->currentText(), "ALUGUEL");
    EXPECT_EQ(QApplication::focusWidget(), tela->txtnomecomp);
}

TEST_F(FiscalTest, CliqueAlterarEExcluir)
{
    linhaDeMarco();
    escolher(tela->txtnome2, "JOSÉ O'BRIEN");
    tela->txthistorico->setText("OFERTA");
    tela->salvar();
    const QString cod = ultima()["cod"];

    // Without a loaded line nothing is asked.
    prompter.clear();
    // With no grid line loaded, both change and delete report a missing record and ask nothing.
    tela->alterar();
    tela->excluir();
    EXPECT_EQ(prompter.texts(), (QStringList{"Registro não existe !!!", "Registro não existe !!!"}));

    // Clicking row 0 loads that line into the boxes, including the congregation number and group
    // label. label10 stays empty even though the line was saved with an obreiro.
    tela->clicarGrade(0);
    EXPECT_EQ(tela->txtcod->text(), cod);
    EXPECT_EQ(tela->txtconta->currentText(), "010101");
    EXPECT_EQ(tela->txthistorico->text(), "OFERTA");
    EXPECT_EQ(tela->txtentrada->text(), "100,00");
    EXPECT_EQ(tela->txtData->date(), QDate(2009, 3, 15));
    EXPECT_EQ(tela->txtcod2->text(), "3");
    EXPECT_EQ(tela->Label14->text(), "GRUPO 0101");
    EXPECT_EQ(tela->label10->text(), "");

    // Changed to 02/04/2009, 250,00 and an account no line used yet.
    tela->txtData->setDate(QDate(2009, 4, 2));
    tela->txtentrada->setText("250");
    // The account is typed rather than chosen, and the change still stores its group.
    tela->txtconta->setEditText("030303");
    prompter.clear();
    tela->alterar();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma esta Alteração?"});
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    auto r = storedRow(DataFile::Main, "caixa", "cod", cod.toLongLong());
    EXPECT_EQ(r["data"], "2009-04-02");
    EXPECT_EQ(r["data2"], "2009-04-02");
    // Changing the date moves the values from mar08 into abr08 and empties the March columns.
    // contanum drops the leading zero (030303 becomes 30303), and LABEL12 keeps the obreiro code
    // saved before.
    EXPECT_EQ(r["abr08"], "02/04/2009");
    EXPECT_EQ(r["abr08vrent"], "250,00");
    EXPECT_EQ(r["mar08"], "");
    EXPECT_EQ(r["mar08vrent"], "");
    EXPECT_EQ(r["conta"], "030303");
    EXPECT_EQ(r["contanum"], "30303");
    EXPECT_EQ(r["CODGRUPO"], "0303");
    EXPECT_EQ(r["LABEL12"], "1100000007");
    // The code box is emptied after the change, so the loaded line is no longer the target.
    EXPECT_EQ(tela->txtcod->text(), "");

    // "Salvar" after a click adds a new line.
    tela->clicarGrade(0);
    tela->salvar();
    EXPECT_EQ(rowCount(DataFile::Main, "caixa"), 2);

    // Excluir: an unknown history, then No, then Yes.
    tela->clicarGrade(0);
    tela->txthistorico->setText("NENHUM");
    prompter.clear();
    tela->excluir();
    // A history that matches no account stops the deletion with this message before any question
    // is asked.
    EXPECT_EQ(prompter.texts(), QStringList{"CONTA NÃO CADASTRADA"});
    tela->clicarGrade(0);
    const QString alvo = tela->txtcod->text();
    // The queued No refuses the deletion, and the line stays. The next click reloads the line for
    // the following attempt.
    prompter.answers = {AnswerNo};
    tela->excluir();
    EXPECT_EQ(rowCount(DataFile::Main, "caixa"), 2);
    tela->clicarGrade(0);
    prompter.clear();
    // With no answer queued the question is still shown, and the deletion goes through.
    tela->excluir();
    EXPECT_EQ(prompter.texts(), QStringList{"Deseja Excluir este Lançamento!!!"});
    EXPECT_EQ(rowCount(DataFile::Main, "caixa"), 1);
    // The row removed is the one whose code the grid click loaded.
    EXPECT_TRUE(storedRow(DataFile::Main, "caixa", "cod", alvo.toLongLong()).isEmpty());
}

TEST_F(FiscalTest, UploadSedeEscreveOArquivoEAbreATransferencia)
{
    // The transfer window is closed as soon as it is shown, so the action returns and the test can
    // check what was shown.
    modal.on("frmFTP", [](QWidget* w) { w->close(); });
    tela->acao("Upload SEDE");
    EXPECT_EQ(prompter.texts(), QStringList{"Total de Registros Exportados : 0 VERIFIQUE SUA CONEXÃO COM A INTERNT "
                                            "ANTES DE ENVIAR OS DADOS "});
    EXPECT_EQ(prompter.last().icon, Icon::None);
    EXPECT_EQ(arquivo(), QByteArray());
    EXPECT_EQ(modal.shown, QStringList{"frmFTP"});

    linhaDeMarco();
    tela->salvar();
    prompter.clear();
    tela->acao("Upload SEDE");
    EXPECT_TRUE(prompter.lastText().startsWith("Total de Registros Exportados : 1 "));
    // One exported line holds 68 semicolons.
    EXPECT_EQ(arquivo().count(';'), 68);

    // A sector code that names no sector writes nothing.
    setScreenBoxText("frmentidade", "txtsetor", "..\\x");
    prompter.clear();
    tela->acao("Upload SEDE");
    EXPECT_EQ(prompter.texts(), QStringList{"Selecione seu Setor."});
    EXPECT_EQ(modal.shown.size(), 2);
}

// The keys that move the grid's highlight load the line they reach, as a click does: Ctrl+End, then "Excluir"
// deletes the last line; Ctrl+Home, then "Alterar" changes the first. The grid taking the focus (Tab) makes a row
// current on its own, which loads nothing over what was typed.
TEST_F(FiscalTest, AlterarEExcluirAgemNaLinhaAQueAsTeclasChegam)
{
    // Three lines on the 15th, 16th and 17th, each with its own history, so each row can be told
    // apart.
    for (const auto& [dia, historico] : {std::pair{15, "PRIMEIRA"}, {16, "SEGUNDA"}, {17, "TERCEIRA"}}) {
        linhaDeMarco();
        tela->txtData->setDate(QDate(2009, 3, dia));
        tela->txthistorico->setText(historico);
        tela->salvar();
    }
    const auto historicos = [] { return firstColumn(DataFile::Main, "SELECT historico FROM caixa ORDER BY data"); };
    ASSERT_EQ(historicos(), (QStringList{"PRIMEIRA", "SEGUNDA", "TERCEIRA"}));
    tela->txthistorico->setText("DIGITADA");
    // Taking focus by Tab makes a grid row current, but it must not load that row over the typed
    // history.
    tela->DBGrid1->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(tela->txthistorico->text(), "DIGITADA");

    // Newest first: the click on the second line, then Ctrl+End to the last.
    QTest::mouseClick(tela->DBGrid1->viewport(), Qt::LeftButton, {},
                      tela->DBGrid1->visualRect(tela->DBGrid1->model()->index(1, 3)).center());
    EXPECT_EQ(tela->txthistorico->text(), "SEGUNDA");
    QTest::keyClick(tela->DBGrid1, Qt::Key_End, Qt::ControlModifier);
    // The grid lists newest first, so row 1 is the 16th and Ctrl+End reaches the oldest line, the
    // 15th.
    EXPECT_EQ(tela->txthistorico->text(), "PRIMEIRA");
    prompter.clear();
    prompter.answers = {AnswerYes};
    tela->excluir();
    EXPECT_EQ(prompter.texts(), QStringList{"Deseja Excluir este Lançamento!!!"});
    EXPECT_EQ(historicos(), (QStringList{"SEGUNDA", "TERCEIRA"}));

    // After the deletion, Down and then Ctrl+Home bring the highlight back to row 0, the newest
    // line.
    QTest::keyClick(tela->DBGrid1, Qt::Key_Down);
    QTest::keyClick(tela->DBGrid1, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(tela->txthistorico->text(), "TERCEIRA");
    // "300" is stored as "300,00" by the change.
    tela->txtentrada->setText("300");
    prompter.clear();
    prompter.answers = {AnswerYes};
    tela->alterar();
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma esta Alteração?"});
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT historico || '|' || entrada FROM caixa ORDER BY data"),
              (QStringList{"SEGUNDA|100,00", "TERCEIRA|300,00"}));
}

// A line shown whose date names no day leaves that text in the date box: the next new line is not stored with it
// (nor with the date of a line shown before), but waits for a day typed.
TEST_F(FiscalTest, UmaLinhaNovaPedeUmDiaEnaoOTextoDeUmaLinhaMostrada)
{
    linhaDeMarco();
    tela->txthistorico->setText("COM DIA");
    tela->salvar();
    // Writes a text that is no date straight into the stored row. recarregar rebuilds the grid
    // from the table, so the click shows that raw text.
    db::execute(DataFile::Main, "UPDATE caixa SET data = 'ontem', data2 = 'ontem'");
    tela->recarregar();
    QTest::mouseClick(tela->DBGrid1->viewport(), Qt::LeftButton, {},
                      tela->DBGrid1->visualRect(tela->DBGrid1->model()->index(0, 3)).center());
    EXPECT_EQ(tela->DBGrid1->model()->index(0, 1).data().toString(), "ontem");
    EXPECT_EQ(tela->txtData->text(), "ontem");

    // novo clears the loaded line, but the date box still holds the text. The save refuses it,
    // sends focus to the date box and stores nothing.
    tela->novo();
    escolher(tela->txtconta, "010101");
    tela->txthistorico->setText("NOVA");
    tela->txtentrada->setText("50");
    prompter.clear();
    tela->salvar();
    EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
    EXPECT_TRUE(tela->txtData->hasFocus());
    EXPECT_EQ(rowCount(DataFile::Main, "caixa"), 1);

    // The day typed, key by key, is the new line's.
    tela->txtData->clearFocus();
    tela->txtData->setFocus(Qt::TabFocusReason);
    // The eight digits fill the dd/MM/yyyy mask, so the new line is stored as 2026-12-05.
    typeText(tela->txtData, "05122026");
    prompter.clear();
    tela->salvar();
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT historico || '|' || data FROM caixa ORDER BY cod"),
              (QStringList{"COM DIA|ontem", "NOVA|2026-12-05"}));

    // The head office's file takes each date as stored: the day, or the text that names none.
    modal.on("frmFTP", [](QWidget* w) { w->close(); });
    tela->acao("Upload SEDE");
    QStringList datas;
    // Field 1 of each non-empty line is the date: a stored day goes out as dd/MM/yyyy, and a
    // non-date text goes out unchanged.
    for (const QByteArray& linha : arquivo().split('\n'))
        if (!linha.isEmpty()) datas << QString::fromLatin1(linha.split(';').value(1));
    EXPECT_EQ(datas, (QStringList{"ontem", "05/12/2026"}));
}

} // namespace
} // namespace orv::test
