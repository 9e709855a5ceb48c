/*
 * Tests the minister report screen and the report definitions it runs. Each button either checks
 * its choices and hands one report file with a selection formula to the recording report runner,
 * or warns and moves focus to the box still missing. The fixture's helpers choose from lists, type
 * and leave boxes, and click buttons by object name. Other tests check list order and lookups,
 * rows deleted after a list was filled, and the rows each definition selects. Two further tests
 * check the register keys that open screens modally and the layout of a printed PDF.
 */
#include "ministers/frmrelpastor.h"
#include "ministers/listas.h"
#include "obreirostest.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/report/source.h"
#include <QPushButton>

namespace orv::test {

namespace {

class RelPastorTest : public ObreirosTest {
protected:
    // Shows the screen as well, because later checks look at focus and visibility.
    FrmRelPastor* abrirRel()
    {
        rel = screenAs<FrmRelPastor>("frmrelpastor");
        rel->show();
        return rel;
    }
    QWidget* caixa(const QString& nome) { return findBox(rel, nome); }
    SortedCombo* lista(const QString& nome) { return qobject_cast<SortedCombo*>(caixa(nome)); }
    bool escolher(const QString& nome, const QString& texto)
    {
        lista(nome)->dropDown();
        return lista(nome)->choose(texto);
    }
    // Types into the box and then sends FocusOut, as a user typing and tabbing away would, so the
    // screen's leave lookup runs.
    void digitar(const QString& nome, const QString& texto)
    {
        setBoxText(caixa(nome), texto);
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(caixa(nome), &e);
    }
    // Returns the list's items in their current order, for comparing sort order.
    QStringList entradas(const QString& nome)
    {
        QStringList out;
        for (int i = 0; i < lista(nome)->count(); ++i) out << lista(nome)->itemText(i);
        return out;
    }
    void clicar(const QString& botao) { qobject_cast<QPushButton*>(caixa(botao))->click(); }
    FrmRelPastor* rel = nullptr;
};

// Loads the definition from the fixed report folder, prepares it with the formula and returns the
// rows it would show. An empty formula selects every row.
QList<QStringList> linhas(const QString& arquivo, const QString& formula)
{
    return report::shownRows(
        report::Prepared::make(report::Definition::load("C:\\orvelarel\\" + arquivo + ".rpt"), formula));
}

} // namespace

TEST_F(RelPastorTest, EachOptionChecksItsChoicesAndRunsItsListToThePreview)
{
    addCongregacao(12, "VILA");
    db::execute(DataFile::Main, "INSERT INTO setor (setor, nome) VALUES ('NORTE', 'N')");
    // The sector code is read back after the insert rather than written into the cases, so the
    // expected formula uses whatever code the table gave.
    const QString setor = firstColumn(DataFile::Main, "SELECT codset FROM setor").value(0);
    // One button press per case. When arquivo is empty, the press must run nothing, give mensagem
    // as a warning and leave focus on the box named by foco.
    const struct {
        const char* caso;
        QMap<QString, QString> escolhas; // picked from the list
        QMap<QString, QString> digitadas;
        QString botao;
        QString arquivo; // empty: no run
        QString formula;
        QString mensagem;
        QString foco;
    } casos[] = {
        {"no congregation: every minister", {}, {}, "Command1", "RelobreirosCONG", "", "", ""},
        {"a congregation", {{"txtigreja", "VILA"}}, {}, "Command1", "RelobreirosCONG", "{obreiros.codcong}=12", "", ""},
        {"general", {}, {}, "Command2", "Relobreirosgeral", "", "", ""},
        {"rank", {{"TXTREGISTRO", "PRESBITERO"}}, {}, "Command3", "RelobreirosCARGO", "{obreiros.regnum}=3", "", ""},
        {"no rank", {}, {}, "Command3", "", "", "Escolha Um Cargo.", "TXTREGISTRO"},
        {"a typed rank naming none",
         {},
         {{"TXTREGISTRO", "BISPO"}},
         "Command3",
         "",
         "",
         "Escolha Um Cargo.",
         "TXTREGISTRO"},
        {"a typed rank naming one",
         {},
         {{"TXTREGISTRO", "PASTOR"}},
         "Command3",
         "RelobreirosCARGO",
         "{obreiros.regnum}=1",
         "",
         ""},
        {"sector", {{"txtsetor", "NORTE"}}, {}, "Command4", "Relsetorobr", "{obreiros.setor}=" + setor, "", ""},
        {"no sector", {}, {}, "Command4", "", "", "Escolha Um Setor.", "txtsetor"},
        {"status", {{"TXTSTATUS", "INATIVO"}}, {}, "Command5", "RelSTATUS2", "{obreiros.NUMSTATUS}=2", "", ""},
        {"a typed status naming none", {}, {{"TXTSTATUS", "X"}}, "Command5", "", "", "Escolha Um STATUS.", "TXTSTATUS"},
        {"sector leaders", {}, {}, "Command6", "RelDIRSETOR", "{obreiros.dirigentesetornum}=1", "", ""},
        {"rank and congregation",
         {{"TXTREGISTRO", "PRESBITERO"}, {"txtigreja", "VILA"}},
         {},
         "cmdareceber",
         "Relobreiros",
         "{obreiros.regnum}=3 and {obreiros.codcong}=12",
         "",
         ""},
        {"rank without congregation",
         {{"TXTREGISTRO", "PRESBITERO"}},
         {},
         "cmdareceber",
         "",
         "",
         "Escolha Uma Congregação.",
         "txtigreja"},
        {"neither", {}, {}, "cmdareceber", "", "", "Escolha Um Cargo.", "TXTREGISTRO"},
    };
    // Runs and prompts are cleared, and the screen is opened and closed for each case, so no
    // choice carries into the next case.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        reports.runs.clear();
        prompter.calls.clear();
        abrirRel();
        for (auto i = c.escolhas.begin(); i != c.escolhas.end(); ++i) ASSERT_TRUE(escolher(i.key(), i.value()));
        for (auto i = c.digitadas.begin(); i != c.digitadas.end(); ++i) digitar(i.key(), i.value());
        clicar(c.botao);
        if (c.arquivo.isEmpty()) {
            EXPECT_TRUE(reports.runs.empty());
            ASSERT_EQ(prompter.texts(), QStringList{c.mensagem});
            EXPECT_EQ(prompter.last().icon, Icon::Warning);
            EXPECT_EQ(prompter.last().title, "Advertência");
            EXPECT_EQ(rel->focusWidget(), caixa(c.foco));
        } else {
            EXPECT_TRUE(prompter.calls.empty());
            ASSERT_EQ(reports.runs.size(), 1u);
            EXPECT_EQ(reports.runs[0].reportFile, "C:\\orvelarel\\" + c.arquivo + ".rpt");
            EXPECT_EQ(reports.runs[0].selectionFormula, c.formula);
            // Destination 0 is expected for every run from this screen.
            EXPECT_EQ(reports.runs[0].destination, 0);
        }
        rel->close();
    }
}

TEST_F(RelPastorTest, TheListsKeepTheirOrderAndTheirChoice)
{
    // The codes are 101, 102 and 110. The names sort as text, so the lists must read "1", "10",
    // "2" and not numeric order.
    for (const char* nome : {"2", "10", "1"}) {
        addCongregacao(QString(nome).toLongLong() + 100, nome);
        db::execute(DataFile::Main, "INSERT INTO setor (setor) VALUES (?)", {QString(nome)});
    }
    abrirRel();
    EXPECT_EQ(rel->windowTitle(), "Relatório de Obreiros");
    lista("TXTREGISTRO")->dropDown();
    // The rank list keeps the table's stored row order instead of sorting.
    EXPECT_EQ(entradas("TXTREGISTRO"), firstColumn(DataFile::Main, "SELECT registro FROM registro ORDER BY rowid"));
    for (const char* l : {"txtigreja", "txtsetor"}) {
        lista(l)->dropDown();
        EXPECT_EQ(entradas(l), (QStringList{"1", "10", "2"})) << l;
    }
    // The hidden sector-leader box holds 1, the value the Command6 formula uses.
    EXPECT_EQ(boxText(caixa("TXTDIRSETOR")), "1");
    EXPECT_TRUE(caixa("TXTDIRSETOR")->isHidden());

    ASSERT_TRUE(escolher("txtigreja", "10"));
    EXPECT_EQ(boxText(caixa("txtcodcong")), "110");
    // A typed name looked up on leaving replaces the chosen one's code: "2" gives 102.
    digitar("txtigreja", "2");
    EXPECT_EQ(boxText(caixa("txtcodcong")), "102");

    // A sector chosen, left and entered again stays chosen.
    ASSERT_TRUE(escolher("txtsetor", "10"));
    const QString codigo = boxText(caixa("txtcodsetor"));
    // Typing the same sector, leaving and entering again must not clear the code chosen before.
    // Command4 then runs with that code.
    digitar("txtsetor", "10");
    lista("txtsetor")->setFocus();
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(caixa("txtsetor"), &in);
    EXPECT_EQ(boxText(caixa("txtsetor")), "10");
    EXPECT_EQ(boxText(caixa("txtcodsetor")), codigo);
    clicar("Command4");
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].selectionFormula, "{obreiros.setor}=" + codigo);
}

TEST_F(RelPastorTest, ARowDeletedAfterTheFillIsSilentForTheRankAndReportedForTheCongregation)
{
    addCongregacao(7, "SEDE");
    abrirRel();
    lista("TXTREGISTRO")->dropDown();
    lista("txtigreja")->dropDown();
    // Both rows vanish after the lists were filled. Picking the stale items must then differ: the
    // rank silently leaves TXTREGNUM empty, while the congregation prompts once and the screen
    // stays open.
    db::execute(DataFile::Main, "DELETE FROM registro WHERE registro = 'PASTOR'");
    db::execute(DataFile::Main, "DELETE FROM congregacao");
    rel->listas().escolher("TXTREGISTRO", lista("TXTREGISTRO")->findText("PASTOR"));
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(boxText(caixa("TXTREGNUM")), "");
    rel->listas().escolher("txtigreja", lista("txtigreja")->findText("SEDE"));
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    EXPECT_TRUE(rel->isVisible());
}

TEST_F(RelPastorTest, TheListsSelectAndGroupTheirRows)
{
    addObreiro(1, "ZECA", {{"regnum", "3"}, {"registro", "PRESBITERO"}, {"IGREJA", "VILA"}, {"codcong", "12"}});
    addObreiro(2, "ANA", {{"regnum", "13"}, {"registro", "X"}, {"IGREJA", "VILA"}, {"codcong", "12"}});
    addObreiro(3, "BIA", {{"regnum", ""}, {"IGREJA", "SEDE"}, {"codcong", "1"}});
    addObreiro(4, "CAIO", {{"regnum", "3"}, {"registro", "PRESBITERO"}, {"IGREJA", "SEDE"}, {"codcong", "1"}});
    // Column 1 of each shown row is taken as the minister's name.
    auto nomes = [](const QList<QStringList>& rows) {
        QStringList out;
        for (const QStringList& r : rows) out << r.value(1);
        return out;
    };
    // With regnum 3, only CAIO and ZECA are picked, sorted by name.
    EXPECT_EQ(nomes(linhas("RelobreirosCARGO", "{obreiros.regnum}=3")), (QStringList{"CAIO", "ZECA"}));
    EXPECT_EQ(nomes(linhas("Relobreiros", "{obreiros.regnum}=3 and {obreiros.codcong}=12")), QStringList{"ZECA"});
    // Grouped by congregation, SEDE's BIA and CAIO first and then VILA's ANA and ZECA, names
    // sorted inside each group. The general list sorts all four by name alone.
    EXPECT_EQ(nomes(linhas("RelobreirosCONG", "")), (QStringList{"BIA", "CAIO", "ANA", "ZECA"}));
    EXPECT_EQ(nomes(linhas("Relobreirosgeral", "")), (QStringList{"ANA", "BIA", "CAIO", "ZECA"}));
    // With no formula, each of these definitions shows all four ministers.
    for (const char* arquivo : {"Relsetorobr", "RelSTATUS2", "RelDIRSETOR", "Relhistoricocand"})
        EXPECT_EQ(linhas(arquivo, "").size(), 4) << arquivo;
    EXPECT_EQ(report::Definition::load("C:\\orvelarel\\Relhistoricocand.rpt").title, "Ficha de Candidato");
}

TEST_F(RelPastorTest, TheRegisterKeysOpenTheScreensModally)
{
    abrir();
    tela->show();
    // Each register key must open its screen modally, in press order, and Etiqueta opens the label
    // screen.
    for (const char* chave : {"Total", "Historico", "Relatorio", "Etiqueta"}) press(chave);
    EXPECT_EQ(modal.shown,
              (QStringList{"frmtotalpastor", "frmhistoricopastor", "frmrelpastor", "frmestiquetaobreiro"}));
}

// The general list, printed, gives a name of 45 characters and a sector's long name whole, at the
// size of the rest of their line: the page's free width goes to them.
TEST_F(RelPastorTest, TheGeneralListPrintsLongNamesAndSectorsWholeAtTheLinesSize)
{
    const QString nome = QStringLiteral("MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS");
    addObreiro(7, nome,
               {{"registro", "EVANGELISTA"},
                {"IGREJA", "JARDIM SÃO PEDRO"},
                {"SETORNOME", "SETOR 03 - ZONA SUL E LITORAL"},
                {"fone", "(11) 98765-4321"},
                {"Status", "JUBILADO"}});
    addObreiro(8, "JOSÉ DA SILVA", {{"registro", "PASTOR"}, {"IGREJA", "SEDE"}, {"SETORNOME", "SETOR 04 - CENTRO"}});
    // Installing no recording runner lets the button's run go on to a real preview, which
    // printThePreview turns into a PDF.
    ReportRunner::install(nullptr);
    abrirRel();
    clicar("Command2");
    const QString pdf = printThePreview();
    ASSERT_FALSE(pdf.isEmpty()) << prompter.lastText().toStdString();
    const QString texto = pdfText(pdf);
    for (const QString& inteiro : {nome, QStringLiteral("SETOR 03 - ZONA SUL E LITORAL"),
                                   QStringLiteral("JARDIM SÃO PEDRO"), QStringLiteral("SETOR 04 - CENTRO")})
        EXPECT_TRUE(texto.contains(inteiro)) << inteiro.toStdString();
    // No ellipsis anywhere means no field was cut short.
    EXPECT_FALSE(texto.contains(QStringLiteral("…")));
    // Every word of the name's line is printed at one size.
    const QList<PdfWord> palavras = pdfWords(pdf);
    // The rank word EVANGELISTA marks the long name's line. Every word whose top lies within 1
    // unit of it must match its height within 0.01.
    double topo = -1, altura = 0;
    for (const PdfWord& w : palavras)
        if (w.text == "EVANGELISTA") topo = w.top, altura = w.height();
    ASSERT_GT(topo, 0);
    for (const PdfWord& w : palavras)
        if (qAbs(w.top - topo) < 1) EXPECT_NEAR(w.height(), altura, 0.01) << w.text.toStdString();
}

} // namespace orv::test
