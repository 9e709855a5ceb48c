#include "convention/frmreltorvesan.h"
#include "convention/frmtorvesan.h"
#include "convention/frmtorvesan2008.h"
#include "convention/torvesan.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/report/source.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/placement.h"
#include "platform/ui/lookuplist.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>

using namespace orv;
using namespace orv::test;
using namespace orv::convention;

namespace {

// The dues grid as the treasurer uses it: a registration saved on the registration screen, its
// number picked from the list, the grid typed in key by key, "Alterar", then the receipts and the
// statements printed from what was stored.
class ValoresTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        // The screen the treasurer works on: the grid's bands side by side in full.
        setAvailableArea({0, 0, 1366, 768});
        addUser("maria", "senha");
        loginAs("maria");
        Settings::instance().set("church_cidade", "São Paulo");
        tela = screenAs<FrmTorvesan>("frmtorvesan");
        tela->show();
        tela->form().setText("txtnome", "JOÃO DA SILVA");
        escolher(tela->txtregistro, "PASTOR");
        prompter.answers = {AnswerYes};
        press("Salvar");
        ASSERT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 1 ?"});
        prompter.clear();
        escolher(tela->txtficha, "1");
        grade = ScreenRegistry::instance().get<FrmTorvesan2008>(kValores);
        ASSERT_TRUE(grade && grade->isVisible());
    }
    void TearDown() override
    {
        setAvailableArea({});
        OrvelaTest::TearDown();
    }
    void press(const char* key) { ASSERT_TRUE(tela->Toolbar1->press(key)) << key; }
    void escolher(QComboBox* combo, const QString& text)
    {
        auto* lista = qobject_cast<SortedCombo*>(combo);
        ASSERT_NE(lista, nullptr);
        lista->dropDown();
        ASSERT_TRUE(lista->choose(text)) << text.toStdString();
    }
    QWidget* caixa(const char* nome) { return findBox(grade, nome); }
    QComboBox* lista(const char* nome) { return qobject_cast<QComboBox*>(caixa(nome)); }
    QWidget* focada() { return grade->focusWidget(); }
    // A click in the box, which makes the grid the active window, its text selected (a date box from
    // its first place), then the keys.
    void digita(const char* nome, const QString& teclas)
    {
        QWidget* c = caixa(nome);
        grade->activateWindow();
        QApplication::setActiveWindow(grade);
        auto* combo = qobject_cast<QComboBox*>(c);
        QLineEdit* linha = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(c);
        visivel(linha);
        userClick(linha);
        if (auto* m = qobject_cast<MaskedBox*>(c)) m->home(false);
        else linha->selectAll();
        userTypes(grade, teclas);
    }
    // The grid scrolled, as the user scrolls it, until the control is in sight.
    void visivel(QWidget* w)
    {
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* rolagem = qobject_cast<QScrollArea*>(p)) rolagem->ensureWidgetVisible(w);
    }
    void duploClique(const char* nome)
    {
        QWidget* d = caixa(nome);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2), d->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d, &dbl);
    }
    // "Alterar" with Yes to both questions.
    void alterar()
    {
        prompter.clear();
        prompter.answers = {AnswerYes, AnswerYes};
        press("Alterar");
    }
    StoredRow linha(qint64 n = 1) { return storedRow(DataFile::Main, "torvesan", "Sistema", n); }
    static QString colunaDe(const char* nome)
    {
        for (const Coluna& c : colunas())
            if (QString(c.caixa).compare(nome, Qt::CaseInsensitive) == 0) return c.coluna;
        return {};
    }
    // The last report run as it prints, the day of printing as "<hoje>".
    QString impresso()
    {
        if (reports.runs.empty()) return "<nada impresso>";
        const ReportRun& r = reports.runs.back();
        const auto p = report::Prepared::make(report::Definition::load(r.reportFile), r.selectionFormula);
        const QString hoje = report::formatValue(QDate::currentDate(), "longdate");
        return report::shownLines(p).join('\n').replace(hoje, "<hoje>") + '\n';
    }
    void imprimeRecibo2007()
    {
        reports.runs.clear();
        visivel(caixa("Command1"));
        userClick(caixa("Command1")); // "RECIBO 2007"
        QWidget* recibo = ScreenRegistry::instance().loaded("frmrecibo2007");
        ASSERT_TRUE(recibo && recibo->isVisible());
        userClick(recibo->findChild<QPushButton*>("Command1")); // "VISUALIZAR 02 VIAS MATRICULA E INSCRIÇÃO"
    }
    static QString recibo2007(const QString& anuidade, const QString& inscricao)
    {
        QString via;
        for (const char* n : {"1ª VIA", "2ª VIA"})
            via += QString(n) + "\nNº 1\nRecebemos de JOÃO DA SILVA a importância de R$ " + anuidade +
                   ", referente à anuidade 2007: Anuidade de Janeiro a Dezembro de 2007, paga em 05/02/2007. Pago: "
                   "Sim.\nRecebemos de JOÃO DA SILVA a importância de R$ " +
                   inscricao +
                   ", referente à inscrição 2007: Inscrição TORVESAN 2007, paga em 06/02/2007. Pago: Sim.\nSão Paulo, "
                   "<hoje>.\nTesoureiro(a)\n";
        return via;
    }
    // The 2007 annuity typed along its Tab order, which passes its words box, and the 2007 fee
    // typed along its own, which never does: amount, Tab, paid state.
    void digita2007(const QString& anuidade, const QString& inscricao)
    {
        digita("txtpagamento2007", "05022007");
        userKey(grade, Qt::Key_Tab);
        ASSERT_EQ(focada(), caixa("txtdescricao2007"));
        duploClique("txtdescricao2007");
        userKey(grade, Qt::Key_Tab);
        userTypes(grade, anuidade);
        userKey(grade, Qt::Key_Tab);
        ASSERT_EQ(focada(), caixa("txtextenso2007"));
        userKey(grade, Qt::Key_Tab);
        escolher(lista("txtpagotexto2007"), "Sim");
        digita("txtmatpagamento2007", "06022007");
        userKey(grade, Qt::Key_Tab);
        ASSERT_EQ(focada(), caixa("txtmatvalor2007"));
        userTypes(grade, inscricao);
        userKey(grade, Qt::Key_Tab);
        ASSERT_EQ(focada(), lista("txtmatpagotexto2007"));
        escolher(lista("txtmatpagotexto2007"), "Sim");
    }

    FrmTorvesan* tela = nullptr;
    FrmTorvesan2008* grade = nullptr;
};

TEST_F(ValoresTest, TheReceiptPrintsTheWordsOfEachAmountHoweverItsWordsBoxWasLeft)
{
    digita2007("150", "50,00");
    EXPECT_EQ(boxText(caixa("txtextenso2007")), "CENTO E CINQUENTA REAIS ");
    EXPECT_EQ(boxText(caixa("txtmatextenso2007")), "0"); // never passed: as the insert stored it
    alterar();
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração dos VALORES  da Ficha -  1  ?",
                                             "Confirma a Alteração da Ficha  -  1  ?"}));
    StoredRow r = linha();
    EXPECT_EQ(r["Valor2007"] + " | " + r["Extenso2007"], "150,00 | CENTO E CINQUENTA REAIS ");
    EXPECT_EQ(r["MATValor2007"] + " | " + r["MATExtenso2007"], "50,00 | CINQUENTA REAIS ");
    EXPECT_EQ(r["MATpagotexto2007"] + r["MATpagonum2007"], "Sim1");
    EXPECT_EQ(boxText(caixa("txtmatextenso2007")), "CINQUENTA REAIS "); // the grid shows what was stored
    EXPECT_EQ(boxText(caixa("txtvalor2007")), "150,00");
    imprimeRecibo2007();
    EXPECT_EQ(prompter.texts().size(), 2); // nothing said: the grid is stored
    EXPECT_EQ(impresso(), recibo2007("150,00 (CENTO E CINQUENTA REAIS)", "50,00 (CINQUENTA REAIS)"));

    // Words cannot be typed over; the amount changed after its words were made: the words follow the amount.
    digita("txtextenso2007", "DUZENTOS REAIS");
    EXPECT_EQ(boxText(caixa("txtextenso2007")), "CENTO E CINQUENTA REAIS ");
    digita("txtmatvalor2007", "75");
    userKey(grade, Qt::Key_Tab);
    alterar();
    r = linha();
    EXPECT_EQ(r["Extenso2007"], "CENTO E CINQUENTA REAIS ");
    EXPECT_EQ(r["MATValor2007"] + " | " + r["MATExtenso2007"], "75,00 | SETENTA E CINCO REAIS ");
    imprimeRecibo2007();
    EXPECT_EQ(impresso(), recibo2007("150,00 (CENTO E CINQUENTA REAIS)", "75,00 (SETENTA E CINCO REAIS)"));
}

// A registration stored before the words were made at every save: its receipt prints the words of
// its amounts, made from them as it prints; the print writes nothing, and the registration shown
// still changes as before.
TEST_F(ValoresTest, AReceiptOfARowStoredWithTheWordsOfAnotherAmountPrintsTheWordsOfItsAmount)
{
    db::execute(DataFile::Main,
                "UPDATE torvesan SET pagamento2007 = '05/02/2007', Descricao2007 = ?, Valor2007 = '150,00', "
                "Extenso2007 = 'CENTO E CINQUENTA REAIS ', pagotexto2007 = 'Sim', pagonum2007 = 1, "
                "MATpagamento2007 = '06/02/2007', MATValor2007 = '50,00', MATExtenso2007 = '0', "
                "MATpagotexto2007 = 'Sim', MATpagonum2007 = 1, Valor2008 = '20,00', Extenso2008 = 'CEM REAIS' "
                "WHERE Sistema = 1",
                {"Anuidade de Janeiro a Dezembro de 2007"});
    escolher(tela->txtficha, "1");
    EXPECT_EQ(boxText(caixa("txtmatextenso2007")), "0"); // shown as stored
    imprimeRecibo2007();
    EXPECT_TRUE(prompter.calls.empty()) << prompter.texts().join(" | ").toStdString();
    EXPECT_EQ(impresso(), recibo2007("150,00 (CENTO E CINQUENTA REAIS)", "50,00 (CINQUENTA REAIS)"));
    const StoredRow r = linha();
    EXPECT_EQ(r["MATExtenso2007"], "0");
    EXPECT_EQ(r["Extenso2008"], "CEM REAIS");
    EXPECT_EQ(boxText(caixa("txtmatextenso2007")), "0");
    // The grid and the row agree: the next receipt prints, the next change is this screen's own and
    // stores the words of its amounts.
    imprimeRecibo2007();
    EXPECT_TRUE(prompter.calls.empty()) << prompter.texts().join(" | ").toStdString();
    tela->form().setText("txtnome", "JOÃO DA SILVA SOBRINHO");
    alterar();
    EXPECT_EQ(prompter.texts().size(), 2) << prompter.texts().join(" | ").toStdString();
    EXPECT_EQ(linha()["nome"], QString("JOÃO DA SILVA SOBRINHO"));
    EXPECT_EQ(linha()["MATExtenso2007"], "CINQUENTA REAIS ");
    EXPECT_EQ(linha()["Extenso2008"], "VINTE REAIS ");
}

// What a value box takes and how it is stored, whether the save comes after a Tab or straight from
// the toolbar with the focus still in the box; a paid state is one of its list's choices.
TEST_F(ValoresTest, AValueBoxStoresOnlyAnAmountInItsStoredFormAndAStateOnlyAChoice)
{
    const struct {
        const char* digitado;
        bool tab;
        const char* mensagem; // empty: stored
        const char* gravado;
        const char* extenso;
    } casos[] = {
        {"abc", true, "Este Campo só aceita NUMEROS", "", ""},
        {"12a", false, "Este Campo só aceita NUMEROS", "", ""},
        {"1,2,3", true, "Este Campo só aceita NUMEROS", "", ""},
        {"-50", true, "Este Campo não aceita valores negativos", "", ""},
        {"2500", true, "", "2.500,00", "DOIS MIL QUINHENTOS REAIS "},
        {"1.234,56", false, "", "1.234,56", "UM MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
        {"R$ 35", true, "", "35,00", "TRINTA E CINCO REAIS "},
        {"0", false, "", "0,00", ""},
        {"", true, "", "0,00", ""},
    };
    escolher(lista("txtpagotexto2008"), "Sim");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        const StoredRow antes = linha();
        QWidget* valor = caixa("txtvalor2008");
        digita("txtvalor2008", c.digitado);
        if (!*c.digitado) userKey(grade, Qt::Key_Backspace);
        if (c.tab) userKey(grade, Qt::Key_Tab);
        alterar();
        if (*c.mensagem) {
            EXPECT_EQ(prompter.texts(), QStringList{c.mensagem}); // before any question
            EXPECT_EQ(focada(), valor);
            EXPECT_EQ(boxText(valor), c.digitado);
            EXPECT_EQ(linha(), antes);
            continue;
        }
        EXPECT_EQ(prompter.texts().size(), 2);
        const StoredRow r = linha();
        EXPECT_EQ(r["Valor2008"], c.gravado);
        EXPECT_EQ(r["Extenso2008"], c.extenso);
        EXPECT_EQ(r["pagotexto2008"] + r["pagonum2008"], "Sim1");
        EXPECT_EQ(boxText(valor), c.gravado);
    }

    // Typed into a paid state: a choice as the list spells it, with its number; anything else is refused.
    digita("txtpagotexto2008", "nÃo");
    userKey(grade, Qt::Key_Tab);
    alterar();
    EXPECT_EQ(prompter.texts().size(), 2);
    EXPECT_EQ(linha()["pagotexto2008"] + linha()["pagonum2008"], QString("Não0"));
    EXPECT_EQ(lista("txtpagotexto2008")->currentText(), QString("Não"));
    digita("txtpagotexto2008", "Talvez");
    alterar();
    EXPECT_EQ(prompter.texts(), QStringList{"Escolha um tipo de Pagamento."});
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_EQ(focada(), lista("txtpagotexto2008"));
    EXPECT_EQ(linha()["pagotexto2008"], QString("Não"));
    // The state emptied: no choice, and no number left from the last one.
    digita("txtpagotexto2008", "");
    userKey(grade, Qt::Key_Backspace);
    alterar();
    EXPECT_EQ(linha()["pagotexto2008"] + "|" + linha()["pagonum2008"], "|0");
}

// A new registration is stored the same way; a refused one is not stored and keeps what was typed.
TEST_F(ValoresTest, SalvarStoresTheGridAsAChangeDoes)
{
    press("Novo");
    tela->form().setText("txtnome", "PEDRO");
    escolher(tela->txtregistro, "PASTOR");
    digita("txtmatvalor2009", "abc");
    prompter.answers = {AnswerYes};
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    EXPECT_EQ(rowCount(DataFile::Main, "torvesan"), 1);
    EXPECT_EQ(boxText(caixa("txtmatvalor2009")), "abc");
    digita("txtmatvalor2009", "1500");
    digita("txtmatpagotexto2009", "SIM");
    prompter.clear();
    prompter.answers = {AnswerYes};
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 2 ?"});
    const StoredRow r = linha(2);
    EXPECT_EQ(r["MATValor2009"] + " | " + r["MATExtenso2009"], "1.500,00 | UM MIL QUINHENTOS REAIS ");
    EXPECT_EQ(r["MATpagotexto2009"] + r["MATpagonum2009"], "Sim1");
    // The boxes left empty keep the insert's forms.
    EXPECT_EQ(r["Valor2008"] + " | " + r["Extenso2008"] + " | " + r["pagotexto2008"] + r["pagonum2008"],
              "0,00 | 0 | .0");
}

// Impossible or half-typed dates in any payment date of the grid, the convention fee's included,
// on a change and on a new registration: "Digite uma data válida.", nothing asked or stored, the box
// as typed and focused; corrected, the same keys store it.
TEST_F(ValoresTest, EveryPaymentDateOfTheGridIsARealDateOrNothing)
{
    for (const char* nome :
         {"txtvencimento", "txtmatpagamento2007", "txtpagamento2008", "txtpagamento2009c", "txtmatpagamento2010"}) {
        for (const char* digitado : {"31022007", "3104200", "00002007"}) {
            SCOPED_TRACE(std::string(nome) + " " + digitado);
            const StoredRow antes = linha();
            digita(nome, digitado);
            userKey(grade, Qt::Key_Tab);
            const QString mostrado = boxText(caixa(nome));
            alterar();
            EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
            EXPECT_EQ(prompter.last().title, "Advertência");
            EXPECT_EQ(focada(), caixa(nome));
            EXPECT_EQ(boxText(caixa(nome)), mostrado);
            EXPECT_EQ(linha(), antes);
            EXPECT_TRUE(tela->Toolbar1->action("Alterar")->isEnabled());
        }
        digita(nome, "28022007");
        alterar();
        EXPECT_EQ(prompter.texts().size(), 2);
        EXPECT_EQ(linha()[colunaDe(nome)], "28/02/2007");
    }
    // A date stored impossible before the check (older data) passes with its own row's change, but
    // "Salvar" copies the boxes into a new registration, whose row never held it: checked.
    db::execute(DataFile::Main, "UPDATE torvesan SET pagamento2008 = '31/02/2008' WHERE Sistema = 1");
    escolher(tela->txtficha, "1");
    alterar();
    EXPECT_EQ(prompter.texts().size(), 2);
    prompter.clear();
    prompter.answers = {AnswerYes};
    press("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
    EXPECT_EQ(focada(), caixa("txtpagamento2008"));
    EXPECT_EQ(rowCount(DataFile::Main, "torvesan"), 1);
}

// A statement adds up amounts only: a registration stored with letters in a value it sums (older
// data) is printed with its letters, and the statement names it under the total it is left out of.
TEST_F(ValoresTest, AStatementNamesTheValuesItsTotalsLeaveOut)
{
    db::execute(DataFile::Main, "UPDATE torvesan SET Valor2008 = 'abc', Valor2007 = 'cem' WHERE Sistema = 1");
    db::execute(DataFile::Main,
                "INSERT INTO torvesan (Sistema, Ficha, nome, regnum, Valor2007, Valor2008, pagonum2007) "
                "VALUES (2, '2', 'PEDRO', 2, '50,00', '30,00', 1)");
    auto* rel = screenAs<FrmRelTorvesan>("frmreltorvesan");
    rel->show();
    reports.runs.clear();
    prompter.clear();
    userClick(rel->findChild<QPushButton*>("Command12")); // "EXTRATO 2005 à 2009"
    EXPECT_TRUE(prompter.calls.empty()) << prompter.texts().join(" | ").toStdString();
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\orvelarel\\RelTorvextgeralordemnome.rpt");
    const QStringList linhas = impresso().split('\n');
    EXPECT_TRUE(linhas.contains(QString("1 | JOÃO DA SILVA | 0,00 |  | 0,00 |  | cem |  | abc |  | 0,00 | ")))
        << impresso().toStdString();
    const qsizetype total = linhas.indexOf("Total geral: 2 registros | 0,00 | 0,00 | 50,00 | 30,00 | 0,00");
    ASSERT_GE(total, 0) << impresso().toStdString();
    EXPECT_EQ(linhas.value(total + 1).toStdString(), "Fora do total: 2 valores que não são números (Ficha 1 - JOÃO DA "
                                                     "SILVA: Valor 2007 = cem, Valor 2008 = abc)");

    // A statement that does not print that registration (its rank is another) names nothing.
    escolher(rel->txtregistro, "EVANGELISTA");
    escolher(rel->txtpagotexto2007, "Sim");
    reports.runs.clear();
    userClick(rel->findChild<QPushButton*>("Command5"));
    EXPECT_TRUE(prompter.calls.empty()) << prompter.texts().join(" | ").toStdString();
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_TRUE(impresso().contains("PEDRO")) << impresso().toStdString();
    EXPECT_FALSE(impresso().contains("Fora do total")) << impresso().toStdString();
}

// Over a registration shown modally (the ministers' export), the grid is no window to minimise alone:
// it offers no minimise button, and minimised all the same it is back at once, the registration too.
// A registration picked by its number shows the grid below the registration's toolbar and within the
// screen's available area, on the smallest screens and beside a panel: what no longer fits scrolls.
TEST_F(ValoresTest, TheGridOpensWithinTheAvailableArea)
{
    for (const QRect area :
         {QRect(0, 0, 1366, 768), QRect(0, 0, 1024, 600), QRect(0, 0, 1366, 712), QRect(0, 56, 1366, 712)}) {
        SCOPED_TRACE(QString("%1x%2+%3").arg(area.width()).arg(area.height()).arg(area.y()).toStdString());
        setAvailableArea(area);
        ScreenRegistry::instance().unload(kValores);
        ScreenRegistry::instance().unload("frmtorvesan");
        QApplication::processEvents();
        ScreenRegistry::instance().show("frmtorvesan", ShowMode::Modeless);
        tela = screenAs<FrmTorvesan>("frmtorvesan");
        escolher(tela->txtficha, "1");
        grade = ScreenRegistry::instance().get<FrmTorvesan2008>(kValores);
        ASSERT_TRUE(grade && grade->isVisible());
        const QRect janela = grade->geometry().marginsAdded(windowFrame(grade));
        EXPECT_TRUE(area.contains(janela)) << janela.y() << " " << janela.height();
        const int barra = tela->Toolbar1->mapToGlobal(QPoint(0, tela->Toolbar1->height())).y();
        EXPECT_GE(janela.top(), barra);
    }
}

TEST_F(ValoresTest, TheGridOverAModalRegistrationIsNotMinimisedAlone)
{
    tela->close();
    bool semBotao = false, deVolta = false;
    modal.on("frmtorvesan", [&](QWidget* t) {
        auto* cadastro = static_cast<FrmTorvesan*>(t);
        cadastro->form().setText("txtficha", "1");
        ASSERT_TRUE(cadastro->Toolbar1->press("Valores"));
        QWidget* v = ScreenRegistry::instance().loaded(kValores);
        semBotao = v && v->isVisible() && !(v->windowFlags() & Qt::WindowMinimizeButtonHint);
        v->showMinimized();
        t->showMinimized();
        QApplication::processEvents();
        deVolta = !v->isMinimized() && !t->isMinimized();
        t->close();
    });
    ScreenRegistry::instance().show("frmtorvesan", ShowMode::Modal);
    EXPECT_TRUE(semBotao);
    EXPECT_TRUE(deVolta);
}

} // namespace
