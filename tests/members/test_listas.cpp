/*
 * Tests the member list screens: the report screen that turns its congregation and department
 * boxes into selection formulas, the rendered text of each list report, the ID card opened from a
 * register through the authorization dialog, the printed card's address line, and the birthday
 * list filtered by month. Modal dialogs are answered by handlers registered on `modal` before the
 * key that shows them is pressed, because the handler runs while that press is still inside the
 * dialog. Report clicks are recorded in `reports.runs`, and `expectRun` empties that list after
 * each check. This lets a later `runs.empty()` prove that a refused click printed nothing.
 */
#include "members/frmaniversariantes.h"
#include "members/frmidentidade.h"
#include "members/frmmembroscon.h"
#include "members/frmrelmembros.h"
#include "members/listasdados.h"
#include "membrostest.h"
#include "common/trataerro.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "shell/authorization/frmautorizacao.h"
#include "shell/dispatch.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

using namespace orv;
using namespace orv::test;

namespace {
class ListasTest : public MembrosTest {
protected:
    // Inserts a congregation whose cod2 text mirrors the numeric code and whose setor is always 1.
    // The report screen later maps the name back to this code, so "JARDIM" becomes 7.
    void addCongregacao(qint64 cod, const QString& nome)
    {
        db::execute(DataFile::Main, "INSERT INTO congregacao (COD, cod2, congregacao, setor) VALUES (?, ?, ?, 1)",
                    {cod, QString::number(cod), nome});
    }
    // Inserts a department whose CODTEXTO mirrors COD. It lets a chosen name such as "JOVENS"
    // resolve to code 3.
    void addDepto(qint64 cod, const QString& nome)
    {
        db::execute(DataFile::Main, "INSERT INTO departamentos (COD, CODTEXTO, Descricao) VALUES (?, ?, ?)",
                    {cod, QString::number(cod), nome});
    }
    // Checks that exactly one report ran, with this file and formula, then clears the record so
    // the next click is checked alone. An ASSERT failure here returns from this helper only, not
    // from the calling test.
    void expectRun(const QString& file, const QString& formula)
    {
        ASSERT_EQ(reports.runs.size(), 1u) << file.toStdString();
        EXPECT_EQ(reports.runs[0].reportFile, file);
        EXPECT_EQ(reports.runs[0].selectionFormula, formula);
        reports.runs.clear();
    }
    // The member's ID card, as the secretary opens it: the member picked on the register, "Carteira",
    // the authorization password.
    FrmIdentidade* abrirCarteira(const QString& nome)
    {
        // Opens the member register. The name is then chosen on it, so the card reads that member.
        abrir();
        escolher(tela->TXTNOME, nome);
        // Registered before "Carteira" is pressed, because the modal login runs inside the press.
        // The handler enters the authorization password and confirms.
        modal.on("frmlogin2", [](QWidget* w) {
            auto* d = static_cast<FrmAutorizacao*>(w);
            d->txtSenha->setText("tobilesk");
            d->cmdOK->click();
        });
        FrmIdentidade* card = nullptr;
        // Captures the card widget as it is shown. `card` stays null if the card screen never
        // appears, which is why callers assert on it.
        modal.on("frmidentidade", [&](QWidget* w) { card = static_cast<FrmIdentidade*>(w); });
        press("Carteira");
        // Only the last two shown dialogs are compared, so dialogs from earlier in the same test
        // do not matter. The login must come before the card.
        EXPECT_EQ(modal.shown.mid(modal.shown.size() - 2), (QStringList{"frmlogin2", "frmidentidade"}));
        return card;
    }
    // The names in the grid's column "nome", in the grid's order.
    static QStringList nomes(QTableView* grade)
    {
        // The last column whose header is "nome" wins. If none matches, col stays -1, every index
        // is invalid, and each entry reads as an empty string.
        const auto* m = grade->model();
        int col = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == "nome") col = c;
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, col).data().toString();
        return out;
    }
};
} // namespace

TEST_F(ListasTest, TheMemberListsRunWithTheCodeOfWhatTheBoxesShow)
{
    addCongregacao(7, "JARDIM");
    addCongregacao(12, "VILA NOVA");
    addDepto(3, "JOVENS");
    // Opens the report screen after the rows exist, so its boxes can list them.
    auto* rel = screenAs<FrmRelMembros>("frmrelmembros");

    // Empty boxes list every member.
    rel->Command1->click();
    // An empty box gives an empty formula, meaning no selection. Each of the three buttons prints
    // its own report file.
    expectRun("C:\\orvelarel\\Relmembroscong.rpt", "");
    rel->Command2->click();
    expectRun("C:\\orvelarel\\Relmembrosdepto.rpt", "");
    rel->cmdgeral->click();
    expectRun("C:\\orvelarel\\Relmembrosgeral.rpt", "");

    // Choosing "JARDIM" fills the hidden code box with 7. The formula is built from that code, not
    // from the name.
    escolher(rel->txtnomecomp, "JARDIM");
    EXPECT_EQ(rel->txtcod2->text(), "7");
    rel->Command1->click();
    expectRun("C:\\orvelarel\\Relmembroscong.rpt", "{MEMBROS.codcong}=7");

    escolher(rel->txtdepartamento, "JOVENS");
    EXPECT_EQ(rel->txtcoddepto->text(), "3");
    rel->Command2->click();
    expectRun("C:\\orvelarel\\Relmembrosdepto.rpt", "{MEMBROS.coddepto}=3");

    // A name typed over a choice is looked up again; one that names nothing prints nothing.
    rel->txtnomecomp->setEditText("vila nova");
    // The box was edited to "vila nova" in lower case, yet it still resolves to code 12. The
    // lookup is redone from the text on each click.
    rel->Command1->click();
    expectRun("C:\\orvelarel\\Relmembroscong.rpt", "{MEMBROS.codcong}=12");
    rel->txtdepartamento->setEditText("SENHORAS");
    rel->Command2->click();
    // An unknown department stops the print. Only the message is left behind.
    EXPECT_TRUE(reports.runs.empty());
    EXPECT_EQ(prompter.lastText(), QString("DEPARTAMENTO NÃO CADASTRADO"));
    rel->txtnomecomp->setEditText("NENHUMA");
    rel->Command1->click();
    EXPECT_TRUE(reports.runs.empty());
    EXPECT_EQ(prompter.lastText(), QString("Congregação Não Cadastrada"));
}

TEST_F(ListasTest, TheListDefinitionsPrintTheSelectedMembers)
{
    // Member 1 sits in congregation 7 and department 3. Member 2 sits in congregation 12 with no
    // department, so each formula separates the two.
    addMembro(1, "ANA", {{"codcong", "7"}, {"IGREJA", "JARDIM"}, {"coddepto", "3"}});
    addMembro(2, "BRUNO", {{"codcong", "12"}, {"IGREJA", "VILA NOVA"}});
    // Each case renders one report with its formula and lists texts that must or must not appear.
    // The card case selects sistema=2, so only the second member's card prints. The blank history
    // form must carry its headings and no member at all.
    const struct {
        const char* file;
        const char* formula;
        QStringList present, absent;
    } cases[] = {
        {"C:\\orvelarel\\Relmembroscong.rpt", "{MEMBROS.codcong}=7", {"ANA", "JARDIM"}, {"BRUNO"}},
        {"C:\\orvelarel\\Relmembrosdepto.rpt", "{MEMBROS.coddepto}=3", {"ANA"}, {"BRUNO"}},
        {"C:\\orvelarel\\Relmembrosgeral.rpt", "", {"ANA", "BRUNO"}, {}},
        {"C:\\orvelarel\\Relcarteira.rpt", "{membros.sistema}=2", {"BRUNO", "VILA NOVA"}, {"ANA"}},
        {"C:\\orvelarel\\Relcarteirageral.rpt", "", {"ANA", "BRUNO"}, {}},
        {"C:\\orvelarel\\RelhistoricoMembros.rpt", "{membros.sistema}=1", {"ANA", "Filiação Mãe"}, {"BRUNO"}},
        {"C:\\orvelarel\\RelhistoricoMembrosBranco.rpt", "", {"Ficha de Membro", "Filiação Mãe"}, {"ANA", "BRUNO"}},
    };
    for (const auto& c : cases) {
        // Words as they read, whatever line a document's paragraph broke them on.
        const QString text = textoDoRelatorio(c.file, c.formula).simplified();
        // Asserted first, because an empty render would make every "absent" check pass without
        // proving anything.
        ASSERT_FALSE(text.isEmpty()) << c.file;
        for (const QString& s : c.present) EXPECT_TRUE(text.contains(s)) << c.file << " " << s.toStdString();
        for (const QString& s : c.absent) EXPECT_FALSE(text.contains(s)) << c.file << " " << s.toStdString();
    }
}

TEST_F(ListasTest, TheIdCardShowsTheMemberOnTheRegisterAfterThePassword)
{
    // The rank is stored in lower case here. The card is expected to show "MEMBRO", so the card
    // upper-cases it.
    addMembro(5, "ANA SOUZA",
              {{"registro", "membro"},
               {"civil", "CASADA"},
               {"dataadmissao", "10/02/2001"},
               {"rg", "12.345.678-9"},
               {"validade", "31/12/2030"},
               {"IGREJA", "JARDIM"},
               {"uf", "SP"}});
    FrmIdentidade* card = abrirCarteira("ANA SOUZA");
    // Exact equality, since this test opened no other dialog.
    EXPECT_EQ(modal.shown, (QStringList{"frmlogin2", "frmidentidade"}));
    ASSERT_NE(card, nullptr);
    // Both number labels carry the member number, 5. The other labels carry their stored fields
    // unchanged.
    const QList<QPair<QLabel*, QString>> esperado = {
        {card->txtregistro, "MEMBRO"}, {card->txtficha, "5"},
        {card->txtfichaverso, "5"},    {card->txtnome, "ANA SOUZA"},
        {card->txtcivil, "CASADA"},    {card->txtdataadmissao, "10/02/2001"},
        {card->txtrg, "12.345.678-9"}, {card->txtvalidade, "31/12/2030"},
        {card->txtigreja, "JARDIM"},   {card->txtuf, "SP"}};
    // The label's object name is streamed so a failure says which label was wrong.
    for (const auto& [label, texto] : esperado) EXPECT_EQ(label->text(), texto) << label->objectName().toStdString();

    card->cmdvisualiza->click();
    // "Tela" prints the card of the number on the register, so the formula is sistema=5.
    expectRun("C:\\orvelarel\\Relcarteira.rpt", "{membros.sistema}=5");
    // A typed number that is not a number never reaches the formula: the user is told, nothing prints.
    tela->txtficha->setEditText(QString());
    typeText(tela->txtficha, "5 or 1=1");
    card->cmdvisualiza->click();
    EXPECT_TRUE(reports.runs.empty());
    // The message quotes the typed text back to the user.
    EXPECT_EQ(prompter.lastText(), "\"5 or 1=1\" não é um número válido.");
    // "Geral" prints every card, so no formula is passed.
    card->cmdtodos->click();
    expectRun("C:\\orvelarel\\Relcarteirageral.rpt", "");
    // "Tela" reads the register again: its number box emptied while it shows the member prints that member's
    // card; only a register that shows none prints every card.
    tela->txtficha->setEditText("");
    card->cmdvisualiza->click();
    expectRun("C:\\orvelarel\\Relcarteira.rpt", "{membros.sistema}=5");
    // "Novo" leaves the register showing no member. The same card report then runs with an empty
    // formula, printing all cards.
    press("Novo");
    card->cmdvisualiza->click();
    expectRun("C:\\orvelarel\\Relcarteira.rpt", "");
}

// The printed card, from "Tela" and from "Geral", carries the head office's address where the
// screen's card shows it: under the church's name, above the card's number. An installation with
// no address prints no line for it.
TEST_F(ListasTest, ThePrintedIdCardCarriesTheHeadOfficesAddressAsTheScreensCardDoes)
{
    // The printed title is a fixed heading followed by this church name. It is looked up exactly
    // at the line further down.
    Settings::instance().set("church_name", "IGREJA EVANGÉLICA BETEL");
    addMembro(5, "ANA SOUZA",
              {{"registro", "MEMBRO"},
               {"civil", "CASADA"},
               {"dataadmissao", "10/02/2001"},
               {"rg", "12.345.678-9"},
               {"IGREJA", "JARDIM"},
               {"uf", "SP"}});
    // Runs once with an address and once with an empty one. An empty address must produce no line
    // of its own on the printout.
    for (const QString& sede : {QString("Rua das Flores, 123 - Centro - Osasco/SP"), QString()}) {
        SCOPED_TRACE(sede.toStdString());
        Settings::instance().set("church_address", sede);
        FrmIdentidade* card = abrirCarteira("ANA SOUZA");
        ASSERT_NE(card, nullptr);
        // Starts true when there is no address, so the screen check applies only when one is set.
        // Some QLabel must then show the address exactly.
        bool naTela = sede.isEmpty();
        for (const QLabel* l : card->findChildren<QLabel*>()) naTela = naTela || l->text() == sede;
        EXPECT_TRUE(naTela) << "the screen's card shows the address";
        for (QPushButton* botao : {card->cmdvisualiza, card->cmdtodos}) {
            SCOPED_TRACE(botao->text().toStdString());
            // Cleared per button, so index 0 below is this button's run.
            reports.runs.clear();
            userClick(botao);
            ASSERT_EQ(reports.runs.size(), 1u);
            const QString texto = textoDoRelatorio(reports.runs[0].reportFile, reports.runs[0].selectionFormula);
            // Blank lines are dropped and each line is simplified, so `linhas` holds the visible
            // lines in order.
            QStringList linhas;
            for (const QString& l : texto.split('\n'))
                if (!l.simplified().isEmpty()) linhas << l.simplified();
            const qsizetype titulo =
                linhas.indexOf(QString("CÉDULA DE IDENTIDADE DE MEMBRO DA IGREJA EVANGÉLICA BETEL"));
            ASSERT_GE(titulo, 0) << texto.toStdString();
            // With an address, the two lines after the title are the address and then "Ficha nº
            // 5". Without one, the number line follows the title directly.
            const QStringList depois = sede.isEmpty() ? QStringList{"Ficha nº 5"} : QStringList{sede, "Ficha nº 5"};
            EXPECT_EQ(linhas.mid(titulo + 1, depois.size()), depois) << texto.toStdString();
            // An underscore anywhere would fail this, for example an unfilled date mask such as
            // __/__/____ printed on the card.
            EXPECT_FALSE(texto.contains('_')) << texto.toStdString();
        }
        // Both screens are closed so the next pass opens them afresh under the new address
        // setting.
        card->close();
        tela->close();
    }
}

TEST_F(ListasTest, TheBirthdayListHoldsTheMonthOnlyOrderedByDay)
{
    // niver is the birth date month first.
    addMembro(1, "DEZ 25", {{"nascido", "25/12/1970"}, {"niver", "12/25/1970"}});
    // A niver value is month/day/year, so 12/03/1980 is day 3 of December.
    addMembro(2, "DEZ 03", {{"nascido", "03/12/1980"}, {"niver", "12/03/1980"}});
    addMembro(3, "DIA 12 DE MAIO", {{"nascido", "12/05/1960"}, {"niver", "05/12/1960"}});
    addMembro(4, "ANO 2012", {{"nascido", "01/01/2012"}, {"niver", "01/01/2012"}});
    // A blank mask has no month. It shows up only in the unfiltered list.
    addMembro(5, "SEM DATA", {{"nascido", "__/__/____"}, {"niver", "__/__/____"}});
    // This member is added with no dates at all, and is expected in none of the lists.
    addMembro(6, "SEM CHAVE");
    auto* aniv = screenAs<FrmAniversariantes>("frmaniversariantes");
    // A one-digit month is shown back padded ("5" becomes "05") and a leading space is dropped.
    // The empty search lists by day across months: 01, 03, 12, 25, then the blank mask last.
    const struct {
        QString digitado, mostrado;
        QStringList nomes;
    } casos[] = {
        {"12", "12", {"DEZ 03", "DEZ 25"}},
        {"5", "05", {"DIA 12 DE MAIO"}},
        {" 01", "01", {"ANO 2012"}},
        {"", "", {"ANO 2012", "DEZ 03", "DIA 12 DE MAIO", "DEZ 25", "SEM DATA"}},
    };
    for (const auto& c : casos) {
        aniv->txtlocaliza->setEditText(c.digitado);
        aniv->cmdOK->click();
        EXPECT_EQ(nomes(aniv->DBGrid1), c.nomes) << c.digitado.toStdString();
        EXPECT_EQ(aniv->txtlocaliza->currentText(), c.mostrado);
    }
    const auto* m = aniv->DBGrid1->model();
    // All 53 member columns are in the grid, checked at the first, a middle and the last header.
    ASSERT_EQ(m->columnCount(), 53);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "sistema");
    EXPECT_EQ(m->headerData(16, Qt::Horizontal).toString(), "filiação");
    EXPECT_EQ(m->headerData(52, Qt::Horizontal).toString(), "ufcong");
    // No valid month and no empty search raises a message.
    EXPECT_TRUE(prompter.calls.empty());

    // Anything but a month is refused and kept; "Nova Pesquisa" leaves the screen as opened.
    for (const QString& ruim : {"13", "0", "dez", "12%", "005"}) {
        prompter.clear();
        aniv->txtlocaliza->setEditText(ruim);
        aniv->cmdOK->click();
        EXPECT_EQ(prompter.texts(), QStringList{"Digite o número do mês, de 1 a 12."}) << ruim.toStdString();
        EXPECT_EQ(aniv->txtlocaliza->currentText(), ruim);
    }
    // "Nova Pesquisa" empties both the box and the grid.
    aniv->cmdnovo->click();
    EXPECT_EQ(aniv->txtlocaliza->currentText(), "");
    EXPECT_EQ(aniv->DBGrid1->model()->rowCount(), 0);

    // The dispatch entry for the birthday list names no right and opens modeless.
    const shell::Binding* b = entrada("frmaniversariantes");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->right.isEmpty());
    EXPECT_EQ(b->mode, ShowMode::Modeless);
}

TEST_F(ListasTest, TheIdCardReadsTheScreenWhoseCarteiraOpenedIt)
{
    addMembro(5, "ANA SOUZA", {{"rg", "11"}});
    addMembro(6, "RUI COSTA", {{"rg", "22"}});
    // Two screens hold different members at once: the register shows member 5 and the consult
    // screen shows member 6.
    abrir();
    escolher(tela->TXTNOME, "ANA SOUZA");
    auto* con = screenAs<FrmMembrosCon>("frmmembroscon");
    escolher(con->TXTNOME, "RUI COSTA");
    modal.on("frmlogin2", [](QWidget* w) {
        auto* d = static_cast<FrmAutorizacao*>(w);
        d->txtSenha->setText("tobilesk");
        d->cmdOK->click();
    });
    const struct {
        RegisterScreen* tela;
        QString nome, rg, ficha;
    } casos[] = {{con, "RUI COSTA", "22", "6"}, {tela, "ANA SOUZA", "11", "5"}, {con, "RUI COSTA", "22", "6"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        FrmIdentidade* card = nullptr;
        // Re-registered each pass so the handler writes this pass's `card`. `shown` is cleared so
        // the exact comparison holds per pass.
        modal.on("frmidentidade", [&](QWidget* w) { card = static_cast<FrmIdentidade*>(w); });
        modal.shown.clear();
        c.tela->Toolbar1->press("Carteira");
        EXPECT_EQ(modal.shown, (QStringList{"frmlogin2", "frmidentidade"}));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->txtnome->text(), c.nome);
        EXPECT_EQ(card->txtrg->text(), c.rg);
        card->cmdvisualiza->click();
        expectRun("C:\\orvelarel\\Relcarteira.rpt", "{membros.sistema}=" + c.ficha);
        // Closed so the next pass gets a new card widget.
        card->close();
    }
}

TEST_F(ListasTest, TheIdCardShowsALongNameWhole)
{
    // A long name with an accent and an apostrophe, paired with a long church name below.
    const QString nome = "MARIA D'ÁVILA DOS SANTOS";
    addMembro(6, nome, {{"registro", "membro"}, {"civil", "DIVORCIADA"}, {"IGREJA", "JARDIM DAS OLIVEIRAS"}});
    abrir();
    escolher(tela->TXTNOME, nome);
    modal.on("frmlogin2", [](QWidget* w) {
        auto* d = static_cast<FrmAutorizacao*>(w);
        d->txtSenha->setText("tobilesk");
        d->cmdOK->click();
    });
    QStringList cortados;
    // Measured inside the handler, while the modal card is up. The window is shown and events
    // processed so the labels have real sizes, and it is polished so the styled font is the one
    // measured.
    modal.on("frmidentidade", [&](QWidget* w) {
        auto* card = static_cast<FrmIdentidade*>(w);
        card->show();
        QApplication::processEvents();
        for (QLabel* l : {card->txtnome, card->txtcivil, card->txtigreja, card->txtregistro}) {
            l->ensurePolished();
            // A label is recorded as cut when its text is wider than its contents rectangle.
            if (l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width()) cortados << l->text();
        }
    });
    press("Carteira");
    EXPECT_EQ(modal.shown, (QStringList{"frmlogin2", "frmidentidade"}));
    EXPECT_EQ(cortados, QStringList{});
}
