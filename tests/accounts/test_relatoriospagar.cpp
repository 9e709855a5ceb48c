/*
 * Drives the payables and receivables report screens through their buttons and checks the report
 * run each click records, the warnings for bad input, and the account list of the per-account
 * screens. It also prints each report definition against fixed rows and compares the text with a
 * file of expected lines. The fixture extends PagarTest with three account groups and helpers that
 * open a screen by registry name, insert a payable row and read a printed report back as text. The
 * table kBotoes pairs each screen and button with the file, window title, type value, extra clause
 * and words the run must carry. Tests clear the recorded runs or prompts before acting, so the
 * counts they check belong to the click under test.
 */
#include "accounts/frmrelatoriopagar.h"
#include "accounts/frmrelatoriopagarcontas.h"
#include "pagartest.h"
#include "platform/os/settings.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/report/source.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {
// Selection prefix every period screen must build for 01/02/2007 to 28/02/2007. Each expected
// formula is this prefix, then the row's extra clause, then the tipoid test; for the payables
// 'cmdareceber' button that gives the prefix followed by "{Pagar.pago}=0 and {Pagar.tipoid}=0".
const QString kFevereiro = "{Pagar.vencimentorel} >= Date(2007,2,1) and {Pagar.vencimentorel} <= Date(2007,2,28)and ";

// One row per screen and button: registry name, window title with its leading space, button object
// name, report file, report window title, the value the screen shows in its type box ("0"
// payables, "1" receivables), the clause between the date range and the tipoid test, and the
// selection in words. Receivables and per-account screens reuse the payables button names.
const struct {
    const char *tela, *titulo, *botao, *arquivo, *janela, *tipo, *selecao, *palavras;
} kBotoes[] = {
    {"frmrelatoriopagar", " Relatorio de Contas a Pagar", "cmdareceber", "C:\\orvelarel\\Pagar2.rpt",
     "Relatorio de Contas a Pagar", "0", "{Pagar.pago}=0 and ", "Vencimento de 01/02/2007 a 28/02/2007, não pagas"},
    {"frmrelatoriopagar", " Relatorio de Contas a Pagar", "cmdpago", "C:\\orvelarel\\Pagar3.rpt",
     "Relatorio de Contas a Pagar", "0", "{Pagar.pago}=1 and ", "Vencimento de 01/02/2007 a 28/02/2007, pagas"},
    {"frmrelatoriopagar", " Relatorio de Contas a Pagar", "Command1", "C:\\orvelarel\\RelGeralPagar.rpt",
     "Relatorio de Contas a Pagar No Geral", "0", "", "Vencimento de 01/02/2007 a 28/02/2007"},
    {"frmrelatorioreceber", " Relatorio de Contas a Receber", "cmdareceber", "C:\\orvelarel\\mensalidade.rpt",
     "Relatorio de Contas a Receber", "1", "{Pagar.pago}=0 and ",
     "Vencimento de 01/02/2007 a 28/02/2007, não recebidas"},
    {"frmrelatorioreceber", " Relatorio de Contas a Receber", "cmdpago", "C:\\orvelarel\\mensalidade3.rpt",
     "Relatorio de Contas a Receber", "1", "{Pagar.pago}=1 and ", "Vencimento de 01/02/2007 a 28/02/2007, recebidas"},
    {"frmrelatorioreceber", " Relatorio de Contas a Receber", "Command1", "C:\\orvelarel\\RelGeralReceber.rpt",
     "Relatorio de Contas a Receber no Geral", "1", "", "Vencimento de 01/02/2007 a 28/02/2007"},
    {"frmrelatoriopagarcontas", " CPG por Contas", "cmdareceber", "C:\\orvelarel\\Pagar23.rpt",
     "Relatorio de Contas a Pagar", "0", "{Pagar.COD}=0102 and {Pagar.pago}=0 and ",
     "Vencimento de 01/02/2007 a 28/02/2007, não pagas, conta 0102 - OFERTAS"},
    {"frmrelatoriorecebercontas", " CRC Por Conta", "cmdareceber", "C:\\orvelarel\\Pagar24.rpt",
     "Relatorio de Contas a Pagar", "1", "{Pagar.COD}=0102 and {Pagar.pago}=0 and ",
     "Vencimento de 01/02/2007 a 28/02/2007, não recebidas, conta 0102 - OFERTAS"},
};

class RelatoriosPagarTest : public PagarTest {
protected:
    // The base setup runs first so the groups land in its data. 0102 OFERTAS is added as "Entrada"
    // with id 1 and 0103 D'ÁGUA as "Saida" with id 0; the account-list and code-lookup tests below
    // rely on these three groups and their codes.
    void SetUp() override
    {
        PagarTest::SetUp();
        addGrupo("0001", "DESPESAS GERAIS");
        addGrupo("0102", "OFERTAS", "Entrada", 1);
        addGrupo("0103", "D'ÁGUA", "Saida", 0);
    }
    // Every screen in kBotoes is reached through this base type, and the per-account ones are told
    // apart later with qobject_cast. Showing the screen before returning means titles and box
    // values are read from a live window.
    template <class T = RelatorioDePagar> T* tela(const QString& nome)
    {
        auto* t = screenAs<T>(nome);
        t->show();
        return t;
    }
    // A row as the treasury screens write it.
    static void linha(const QString& venc, const QString& descricao, const QString& valor, const QString& conta,
                      const QString& cod, int tipoid, const QString& pagamento = {})
    {
        // Both due-date fields get the same date. An empty payment means unpaid: the not-paid
        // constant, pago 0 and text "Não"; a given payment date sets pago 1 and "Sim". The code is
        // kept both as a number and as typed text, so "0102" is stored as 102 and as "0102".
        accounts::LinhaPagar l;
        l.vencimento = l.vencimentorel = ptbr::parseDate(venc);
        l.descricao = descricao;
        l.credor = l.doc = ".";
        l.valor = valor;
        l.pagamento = pagamento.isEmpty() ? accounts::kNaoPago : ptbr::parseDate(pagamento);
        l.pago = pagamento.isEmpty() ? 0 : 1;
        l.pagotexto = pagamento.isEmpty() ? "Não" : "Sim";
        l.conta = conta;
        l.cod = cod.toLongLong();
        l.codtexto = cod;
        // Any non-zero id gives "Entrada", zero gives "Saida", so the text and tipoID never
        // disagree.
        l.tipo = tipoid ? "Entrada" : "Saida";
        l.tipoID = tipoid;
        accounts::incluirPagar(l);
    }
    // The report's lines between its title (and the selection in words, when it has them) and the
    // foot of the page, blanks folded.
    QStringList linhasDoRelatorio(const QString& arquivo, const QString& formula)
    {
        // The report is rendered to a PDF at one fixed path in the test data folder, and its
        // extracted text is then scanned line by line.
        const QString pdf = QDir(dataRoot()).filePath("relatorio.pdf");
        const report::Definition def = report::Definition::load(arquivo);
        EXPECT_TRUE(report::writePdf(report::Prepared::make(def, formula), pdf, "R"));
        QStringList out;
        // Lines count only after the title has been seen; the title itself, blank lines and any
        // "Seleção:" line are dropped. The loop stops at the "Emitido em" footer, so nothing after
        // it reaches the comparison.
        bool corpo = false;
        for (const QString& l : pdfText(pdf).split('\n')) {
            // simplified() trims and folds inner whitespace, so spacing differences in the PDF
            // text do not affect the comparison.
            const QString t = l.simplified();
            if (t.startsWith("Emitido em")) break;
            if (corpo && !t.isEmpty() && !t.startsWith(QStringLiteral("Seleção:"))) out << t;
            if (t == def.title) corpo = true;
        }
        return out;
    }
};
} // namespace

TEST_F(RelatoriosPagarTest, EachButtonRunsItsReportWithTheFormulaOfTheRange)
{
    // Each row starts with an empty run list and its own screen, so the single expected run
    // belongs to this click.
    for (const auto& b : kBotoes) {
        SCOPED_TRACE(std::string(b.tela) + " " + b.botao);
        reports.runs.clear();
        auto* t = tela(b.tela);
        EXPECT_EQ(t->windowTitle(), QString::fromUtf8(b.titulo));
        EXPECT_EQ(t->txtsaida->text(), b.tipo);
        // The start date has a four-digit year and the end a two-digit one; both must come out as
        // Date(2007,...) in the formula.
        t->txtdatade->setText("01/02/2007");
        t->txtdataate->setText("28/02/07");
        // Only the per-account screens have an account box. Choosing OFERTAS is what supplies
        // their "{Pagar.COD}=0102 and " clause.
        if (auto* c = qobject_cast<FrmRelatorioPagarContas*>(t)) escolher(c->txtdescricao, "OFERTAS");
        t->findChild<QPushButton*>(b.botao)->click();
        // No prompt means every box was accepted before the run.
        EXPECT_TRUE(prompter.calls.empty());
        ASSERT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(reports.runs[0].reportFile, b.arquivo);
        EXPECT_EQ(reports.runs[0].windowTitle, b.janela);
        EXPECT_EQ(reports.runs[0].destination, 0);
        // For the receivables general button the row's clause is empty, so the prefix is followed
        // directly by "{Pagar.tipoid}=1".
        EXPECT_EQ(reports.runs[0].selectionFormula, kFevereiro + b.selecao + "{Pagar.tipoid}=" + b.tipo);
        // The report says what it selected in the screen's words.
        EXPECT_EQ(reports.runs[0].selectionWords, QString::fromUtf8(b.palavras));
        // Every formula the screens build is one the report reads.
        EXPECT_NO_THROW(report::Prepared::make(report::Definition::load(b.arquivo), reports.runs[0].selectionFormula));
        // Closed before the next row opens its screen by name.
        t->close();
    }
}

TEST_F(RelatoriosPagarTest, BothBoxesHoldTodayAtOpeningAndPorContaOpensTheScreenOfTheKind)
{
    // Both date boxes are expected to hold the current date in dd/MM/yy, a two-digit year.
    const QString hoje = QDate::currentDate().toString("dd/MM/yy");
    for (const char* nome :
         {"frmrelatoriopagar", "frmrelatorioreceber", "frmrelatoriopagarcontas", "frmrelatoriorecebercontas"}) {
        auto* t = tela(nome);
        EXPECT_EQ(t->txtdatade->text(), hoje) << nome;
        EXPECT_EQ(t->txtdataate->text(), hoje) << nome;
    }
    const struct {
        const char *tela, *porConta, *titulo;
    } casos[] = {{"frmrelatoriopagar", "frmrelatoriopagarcontas", " CPG por Contas"},
                 {"frmrelatorioreceber", "frmrelatoriorecebercontas", " CRC Por Conta"}};
    for (const auto& c : casos) {
        // All four screens were opened by the loop above, so unloading first makes the click load
        // the per-account screen itself rather than find the earlier instance.
        ScreenRegistry::instance().unload(c.porConta);
        tela<FrmRelatorioPagar>(c.tela)->cmdconta->click();
        auto* w = ScreenRegistry::instance().loaded(c.porConta);
        ASSERT_NE(w, nullptr) << c.tela;
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), c.titulo);
    }
    // The per-account screens open modeless: nothing was recorded as a modal show.
    EXPECT_TRUE(modal.shown.isEmpty());
    // The payables screen's "Imprimir" opens the payables report screen.
    ScreenRegistry::instance().unload("frmrelatoriopagar");
    // abrir() comes from the base fixture; pressing its "Imprimir" action must load the report
    // screen that was just unloaded and make it visible.
    abrir()->Toolbar1->press("Imprimir");
    ASSERT_TRUE(ScreenRegistry::instance().isLoaded("frmrelatoriopagar"));
    EXPECT_TRUE(ScreenRegistry::instance().loaded("frmrelatoriopagar")->isVisible());
}

TEST_F(RelatoriosPagarTest, EmptyOrWrongBoxesAreRefusedInTheirOrderAndRunNothing)
{
    auto* c = tela<FrmRelatorioPagarContas>("frmrelatoriopagarcontas");
    // The checks run in the order start date, end date, account, and each case fails at exactly
    // one of them. An impossible date such as 31/02/07 counts as no start date, a word counts as
    // no end date, and a name that matches no group counts as no account.
    const struct {
        const char *de, *ate, *conta, *mensagem;
    } casos[] = {
        {"", "", "", "Digite a data inicial."},
        {"31/02/07", "28/02/07", "OFERTAS", "Digite a data inicial."},
        {"01/02/07", "", "", "Digite a data final."},
        {"01/02/07", "fevereiro", "OFERTAS", "Digite a data final."},
        {"01/02/07", "28/02/07", "", "Selecione a Conta."},
        {"01/02/07", "28/02/07", "NAO EXISTE", "Selecione a Conta."},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.de) + "|" + k.ate + "|" + k.conta);
        prompter.clear();
        c->txtdatade->setText(k.de);
        c->txtdataate->setText(k.ate);
        c->txtdescricao->setEditText(k.conta);
        // The code box is preset on every pass. Afterwards it is empty, so the last case, an
        // unknown name, cleared the preset 0102 instead of leaving it for the formula.
        c->txtcod->setText("0102");
        c->cmdareceber->click();
        // Exactly one message per click: the first failing check ends the handler before any run.
        EXPECT_EQ(prompter.texts(), QStringList{k.mensagem});
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_TRUE(reports.runs.empty());
    }
    EXPECT_EQ(c->txtcod->text(), "");
    // A typed name that names a group counts as chosen, quotes and case alike.
    prompter.clear();
    // Lower case still matches the group D'ÁGUA, apostrophe and all. Its code 0103 lands in the
    // code box and in the formula clause.
    c->txtdescricao->setEditText("d'água");
    c->cmdareceber->click();
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(c->txtcod->text(), "0103");
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_TRUE(reports.runs[0].selectionFormula.contains("{Pagar.COD}=0103 and "));

    // The period screens refuse the same way.
    auto* p = tela<FrmRelatorioPagar>("frmrelatorioreceber");
    // The period screen has no account check. An empty start date warns on cmdpago and an empty
    // end date warns on Command1, and neither runs. The run list was not cleared, so its one entry
    // is the per-account run above.
    p->txtdatade->setText("");
    prompter.clear();
    p->cmdpago->click();
    p->txtdatade->setText("01/02/07");
    p->txtdataate->setText("");
    p->Command1->click();
    EXPECT_EQ(prompter.texts(), (QStringList{"Digite a data inicial.", "Digite a data final."}));
    EXPECT_EQ(reports.runs.size(), 1u);
}

TEST_F(RelatoriosPagarTest, TheAccountListFillsOnEnteringAndAChoiceGivesTheCode)
{
    auto* c = tela<FrmRelatorioPagarContas>("frmrelatoriorecebercontas");
    c->txtdescricao->setEditText("ofertas");
    // Entering the account box fills its list. The typed "ofertas" is replaced by the stored
    // "OFERTAS", and the list holds all three groups whatever their type.
    QFocusEvent foco(QEvent::FocusIn);
    QApplication::sendEvent(c->txtdescricao, &foco);
    EXPECT_EQ(c->txtdescricao->currentText(), "OFERTAS");
    EXPECT_EQ(c->txtdescricao->count(), 3);
    escolher(c->txtdescricao, "D'ÁGUA");
    EXPECT_EQ(c->txtcod->text(), "0103");
    // A name no group has gets the "Registro não existe !!!" prompt.
    c->escolherConta("SUMIU");
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
}

TEST_F(RelatoriosPagarTest, EachDefinitionListsItsRowsAndTotalsAsExpected)
{
    Settings::instance().set("church_name", "IGREJA TESTE");
    // The rows straddle the period: 31/01 and 01/03 fall outside February, LUZ, DIZIMO and MENSAL
    // are paid, and SUBCONTA has code 010201, which starts with 0102, so the 0102 case shows
    // whether that longer code is kept apart.
    linha("31/01/2007", "ANTES", "-10,00", "DESPESAS GERAIS", "0001", 0);
    linha("01/02/2007", "ALUGUEL", "-1.500,00", "DESPESAS GERAIS", "0001", 0);
    linha("05/02/2007", "AGUA", "-40,50", "D'ÁGUA", "0103", 0);
    linha("28/02/2007", "LUZ", "-90,00", "DESPESAS GERAIS", "0001", 0, "27/02/2007");
    linha("01/03/2007", "DEPOIS", "-20,00", "DESPESAS GERAIS", "0001", 0);
    linha("10/02/2007", "OFERTA", "300,00", "OFERTAS", "0102", 1);
    linha("15/02/2007", "SUBCONTA", "50,00", "ENTRADAS", "010201", 1);
    linha("28/02/2007", "DIZIMO", "1.200,00", "OFERTAS", "0102", 1, "28/02/2007");
    linha("01/02/2007", "MENSAL", "25,00", "OFERTAS", "0102", 1, "02/02/2007");

    // The expected lines come from a text file found through ORVELA_SOURCE_DIR. A line "== Name"
    // opens that report's section, blank and '#' lines are skipped, and every other line is added
    // to the current section.
    QFile f(QDir(qEnvironmentVariable("ORVELA_SOURCE_DIR")).filePath("tests/accounts/relatoriospagar.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QMap<QString, QStringList> esperado;
    QString atual;
    for (const QString& l : QString::fromUtf8(f.readAll()).split('\n')) {
        if (l.startsWith("== ")) atual = l.mid(3);
        else if (!l.isEmpty() && !l.startsWith('#')) esperado[atual] << l;
    }
    // Pagar23 is checked with account 0001, not the 0102 the screen test chose, so it lists unpaid
    // expense rows.
    const struct {
        const char *arquivo, *selecao;
    } casos[] = {
        {"Pagar2", "{Pagar.pago}=0 and {Pagar.tipoid}=0"},
        {"Pagar3", "{Pagar.pago}=1 and {Pagar.tipoid}=0"},
        {"RelGeralPagar", "{Pagar.tipoid}=0"},
        {"mensalidade", "{Pagar.pago}=0 and {Pagar.tipoid}=1"},
        {"mensalidade3", "{Pagar.pago}=1 and {Pagar.tipoid}=1"},
        {"RelGeralReceber", "{Pagar.tipoid}=1"},
        {"Pagar23", "{Pagar.COD}=0001 and {Pagar.pago}=0 and {Pagar.tipoid}=0"},
        {"Pagar24", "{Pagar.COD}=0102 and {Pagar.pago}=0 and {Pagar.tipoid}=1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString arquivo = QString("C:\\orvelarel\\%1.rpt").arg(c.arquivo);
        // A report with no section in the file is compared with an empty list, because value()
        // returns a default-constructed list.
        EXPECT_EQ(linhasDoRelatorio(arquivo, kFevereiro + c.selecao), esperado.value(c.arquivo));
        // A start after the end selects nothing.
        const QString invertido =
            "{Pagar.vencimentorel} >= Date(2007,2,28) and {Pagar.vencimentorel} <= Date(2007,2,1)and " +
            QString(c.selecao);
        EXPECT_EQ(report::Prepared::make(report::Definition::load(arquivo), invertido).count(), 0);
    }
}
