/*
 * Checks the FRMIDENTIDADEC credential sheet filled from torvesan rows. Each slot is filled by
 * choosing a name. The Command buttons print one slot's card, the sheet of two or all five slots
 * as recorded printer calls, with positions and fonts read from the configcredencialC table
 * through the frmconfigc screen, which is loaded hidden. Slot 1 shows some values from other
 * sources (today's date, the birth state, the admission words, the rank), and the print-order and
 * caption checks pin these down. Later cases cover a bad layout stopping only the jobs that print
 * its value, the rank report screens and their report files, a real PDF, and the screens' size.
 */
#include "convention/frmtorvesan.h"
#include "credentials/frmcredencialposto.h"
#include "credenciaistest.h"
#include "platform/os/settings.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/report/source.h"
#include <QDateEdit>
#include <QLabel>
#include <QToolButton>

namespace {

// The eleven stems of slot 1's own card, in its print order.
const QStringList kCartaoDoSlot1 = {"nome",       "cidade", "aprovado",         "ficha",       "rg",      "cic",
                                    "nascimento", "rumel",  "cidadenascimento", "estadocivil", "filiacao"};

// Fixture adding torvesan rows whose values can be told apart by their text.
class TorvesanCartaoTest : public CredenciaisTest {
protected:
    // Stores one torvesan row keyed by n in Sistema, Ficha and torvesan, with the other fields
    // fixed or built from nome; e.g. n = 7 and JOSÉ give rumel "R7", rg "RG JOSÉ" and filiacao
    // "PAI JOSÉ".
    void addTorvesan(qint64 n, const QString& nome, const QMap<QString, QVariant>& outros = {})
    {
        QMap<QString, QVariant> c = {{"Sistema", n},
                                     {"Ficha", QString::number(n)},
                                     {"nome", nome},
                                     {"cidade", "RECIFE"},
                                     {"uf", "PE"},
                                     {"aprovado", "01/02/1990"},
                                     {"rg", "RG " + nome},
                                     {"cic", "CPF " + nome},
                                     {"nascimento", "03/04/1960"},
                                     {"rumel", "R" + QString::number(n)},
                                     {"cidadenascimento", "OLINDA"},
                                     {"ufnascimento", "PB"},
                                     {"estadocivil", "CASADO"},
                                     {"filiacao", "PAI " + nome},
                                     {"filiacaomae", "MÃE " + nome},
                                     {"torvesan", QString::number(n)},
                                     {"dataadmissao", "10/05/2004"},
                                     {"registro", "PASTOR"}};
        // QMap::insert with a map replaces any default whose key is in outros, so {"dataadmissao",
        // QVariant()} stores a null admission instead of 10/05/2004; keys not among the defaults
        // are added.
        c.insert(outros);
        inserir("torvesan", c);
    }
};

// Today's date in the dd/MM/yyyy form that slot 1's cidade box shows after a name is chosen.
const QString hoje() { return QDate::currentDate().toString("dd/MM/yyyy"); }

} // namespace

// Choosing the same name in both slots shows where slot 1 takes its values from, compared with
// slot 2's stored ones.
TEST_F(TorvesanCartaoTest, SlotOneTakesTheDateTheBirthStateTheAdmissionAndTheRank)
{
    addTorvesan(7, "JOSÉ");
    auto* f = folha("FRMIDENTIDADEC");
    EXPECT_EQ(f->windowTitle(), " CREDENCIAL ORVESAN");
    ASSERT_NE(f->TXTDTATUA, nullptr);
    // The picker is first set to a past day, so the later check proves that choosing a name moves
    // it to today.
    f->TXTDTATUA->setDate(QDate(2001, 1, 1));
    escolher(f, 1, "JOSÉ");
    escolher(f, 2, "JOSÉ");
    EXPECT_EQ(f->TXTDTATUA->date(), QDate::currentDate());
    // Pairs of (slot 1, slot 2) texts per stem: slot 1's cidade shows today, cidadenascimento the
    // birth state, filiacao the words and the admission, and estadocivil the rank; uf,
    // filiacaomae, torvesan, ficha and rumel are the same in both slots.
    const QMap<QString, QPair<QString, QString>> esperados = {
        {"cidade", {hoje(), "RECIFE"}},
        {"cidadenascimento", {"PB", "OLINDA"}},
        {"filiacao", {"Recebido em :10/05/2004", "PAI JOSÉ"}},
        {"estadocivil", {"PASTOR", "CASADO"}},
        {"uf", {"PE", "PE"}},
        {"filiacaomae", {"MÃE JOSÉ", "MÃE JOSÉ"}},
        {"torvesan", {"7", "7"}},
        {"ficha", {"7", "7"}},
        {"rumel", {"R7", "R7"}},
    };
    for (auto it = esperados.begin(); it != esperados.end(); ++it) {
        // Box names are "txt" + stem + slot number, e.g. txtcidade1 and txtcidade2.
        EXPECT_EQ(caixa(f, "txt" + it.key() + "1"), it.value().first) << it.key().toStdString();
        EXPECT_EQ(caixa(f, "txt" + it.key() + "2"), it.value().second) << it.key().toStdString();
    }
    EXPECT_TRUE(prompter.calls.empty());

    // Slot 1 shows no caption beside the date, the rank and the admission; its unprinted boxes keep theirs.
    const auto legenda = [f](const QString& caixa) {
        // A caption is the QLabel whose buddy is the box. A box with no such label gives
        // "(nenhuma)", which can never equal an empty caption, so the checks can tell an emptied
        // caption from a missing label.
        for (QLabel* l : f->findChildren<QLabel*>())
            if (l->buddy() == f->caixa(caixa)) return l->text();
        return QString("(nenhuma)");
    };
    for (const char* c : {"txtcidade1", "txtestadocivil1", "txtfiliacao1"}) EXPECT_EQ(legenda(c), "") << c;
    EXPECT_EQ(legenda("txtuf1"), "UF.....: ");
    EXPECT_EQ(legenda("txttorvesan1"), "TORVESAN.........: ");
    EXPECT_EQ(legenda("txtrg1"), "RG.........: ");
    EXPECT_EQ(legenda("txtcidade2"), "Cidade...: ");
    // The three captions the card does not use still stand in slot 1's group, in its corner.
    QStringList noSlot1;
    // Only labels whose direct parent is Frame1 count, and empty texts are skipped, so the blanked
    // slot 1 captions do not hide the ones that still stand there.
    for (QLabel* l : f->findChildren<QLabel*>("", Qt::FindChildrenRecursively))
        if (l->parentWidget() == f->findChild<QWidget*>("Frame1") && !l->text().isEmpty()) noSlot1 << l->text();
    for (const char* t : {"Cidade...: ", "Est.Civil...: ", "Pai.........: ", "UF.....: ", "Mãe.........: "})
        EXPECT_TRUE(noSlot1.contains(t)) << t;
}

// Command1 prints slot 1 alone as eleven texts followed by EndDoc. Command3 prints the sheet of
// two as fourteen texts per slot, in one document.
TEST_F(TorvesanCartaoTest, ImprimirOnePrintsElevenValuesAtSetOnesOwnStems)
{
    addTorvesan(7, "JOSÉ");
    auto* f = folha("FRMIDENTIDADEC");
    escolher(f, 1, "JOSÉ");
    // A date typed over the copied one is printed as it stands; the picker moves to today.
    setBoxText(f->caixa("txtcidade1"), "25/12/2030");
    f->TXTDTATUA->setDate(QDate(2001, 1, 1));
    pressionar(f, "Command1");
    // Printing also moves the picker back to today, as choosing a name did.
    EXPECT_EQ(f->TXTDTATUA->date(), QDate::currentDate());
    // Eleven text calls plus the closing EndDoc make twelve.
    ASSERT_EQ(printer.calls.size(), 12u);
    EXPECT_EQ(printer.calls.back().kind, Call::EndDoc);
    EXPECT_EQ(printer.documents(), 1);
    const QMap<QString, QString> texto = {{"nome", "JOSÉ"},
                                          {"cidade", "25/12/2030"},
                                          {"aprovado", "01/02/1990"},
                                          {"ficha", "7"},
                                          {"rg", "RG JOSÉ"},
                                          {"cic", "CPF JOSÉ"},
                                          {"nascimento", "03/04/1960"},
                                          {"rumel", "R7"},
                                          {"cidadenascimento", "PB"},
                                          {"estadocivil", "PASTOR"},
                                          {"filiacao", "Recebido em :10/05/2004"}};
    const auto t = textos();
    for (int i = 0; i < 11; ++i) {
        const QString raiz = kCartaoDoSlot1[i];
        SCOPED_TRACE(raiz.toStdString());
        // Texts come in kCartaoDoSlot1 order with the values the boxes showed: PB for
        // cidadenascimento, PASTOR for estadocivil and the admission words for filiacao.
        EXPECT_EQ(t[i].text, texto[raiz]);
        EXPECT_EQ(t[i].x, 300);
        // Each text sits at x 300 and at y 200 times the stem's index in kOrdemObreiro; a stem at
        // index 3 prints at y 600.
        EXPECT_EQ(t[i].y, 200 * kOrdemObreiro.indexOf(raiz)); // set 1's own line of that stem
        EXPECT_EQ(t[i].fontSize, 8);
    }

    // The sheet of two: slot 1's fourteen boxes first, then slot 2's.
    escolher(f, 2, "JOSÉ");
    // Clearing the recorded calls leaves only the sheet of two for textos().
    printer.calls.clear();
    pressionar(f, "Command3");
    const auto s = textos();
    ASSERT_EQ(s.size(), 28);
    QStringList slot1;
    for (int i = 0; i < 14; ++i) slot1 << s[i].text;
    // Slot 1's fourteen in print order: the eleven, plus uf after cidade, and filiacaomae and
    // torvesan at the end.
    EXPECT_EQ(slot1, (QStringList{"JOSÉ", "25/12/2030", "PE", "01/02/1990", "7", "RG JOSÉ", "CPF JOSÉ", "03/04/1960",
                                  "R7", "PB", "PASTOR", "Recebido em :10/05/2004", "MÃE JOSÉ", "7"}));
    EXPECT_EQ(s[14].text, "JOSÉ");
    EXPECT_EQ(s[14 + 1].text, "RECIFE");
    // Slot 2's nome prints at y 2880, followed by its stored cidade RECIFE.
    EXPECT_EQ(s[14].y, 2880);
    EXPECT_EQ(printer.documents(), 1);
}

TEST_F(TorvesanCartaoTest, EachSlotTakesItsOwnSetAndAFontChangeMovesOneCard)
{
    const Posicoes& p = posicoesDeConvencao();
    EXPECT_EQ(p.tabela, "configcredencialC");
    // layoutDistinto gives the slots different values, so the expected numbers tell which slot's
    // settings each of the 70 texts used.
    layoutDistinto(p);
    addTorvesan(1, "ANA");
    auto* f = folha("FRMIDENTIDADEC");
    for (int k = 1; k <= 5; ++k) escolher(f, k, "ANA");
    pressionar(f, "Command8");
    const auto t = textos();
    // Command8 prints all five slots, fourteen texts each.
    ASSERT_EQ(t.size(), 70);
    for (int i = 0; i < 70; ++i) {
        // Text i belongs to slot i / 14 + 1 and is box i % 14 within it; e.g. i = 17 gives slot 2,
        // box 3, so x 2030, y 2031 and font 2.5.
        const int k = i / 14 + 1, n = i % 14;
        EXPECT_EQ(t[i].x, k * 1000 + n * 10) << i;
        EXPECT_EQ(t[i].y, k * 1000 + n * 10 + 1) << i;
        EXPECT_EQ(t[i].fontSize, k + 0.5) << i;
    }
    // The print loaded frmconfigc without showing it, and the next print reads its boxes.
    auto* layout = layoutCarregado("frmconfigc");
    ASSERT_NE(layout, nullptr);
    EXPECT_FALSE(layout->isVisible());
    // Only slot 2's font box changes, so only texts 14 to 27 must move to size 14; the others keep
    // their earlier sizes.
    layout->caixa("fonte2")->setText("14");
    printer.calls.clear();
    pressionar(f, "Command8");
    const auto depois = textos();
    ASSERT_EQ(depois.size(), 70);
    for (int i = 0; i < 70; ++i) EXPECT_EQ(depois[i].fontSize, i / 14 == 1 ? 14 : t[i].fontSize) << i;
}

TEST_F(TorvesanCartaoTest, AdmissionsAsStoredAndANameGoneEmptiesSlotOne)
{
    // Row 1 stores a null admission, row 2 the empty mask text, row 3 a name with both kinds of
    // quote and row 4 a 2000-character name.
    addTorvesan(1, "SEM DATA", {{"dataadmissao", QVariant()}});
    addTorvesan(2, "MÁSCARA", {{"dataadmissao", "__/__/____"}});
    addTorvesan(3, "D'ÁVILA \"DUDU\"");
    addTorvesan(4, QString(2000, QChar(u'Ç')));
    auto* f = folha("FRMIDENTIDADEC");
    escolher(f, 1, "SEM DATA");
    // A null admission leaves only the words.
    EXPECT_EQ(caixa(f, "txtfiliacao1"), "Recebido em :");
    // An admission left empty in its masked box is no date: the words alone, on the sheet and on the card.
    escolher(f, 1, "MÁSCARA");
    EXPECT_EQ(caixa(f, "txtfiliacao1"), "Recebido em :");
    pressionar(f, "Command1");
    // Index 10 is filiacao, the eleventh stem of slot 1's card.
    EXPECT_EQ(textos().value(10).text, "Recebido em :");
    printer.calls.clear();
    escolher(f, 1, "D'ÁVILA \"DUDU\"");
    // The quotes survive the lookup and reach rg unchanged.
    EXPECT_EQ(caixa(f, "txtrg1"), "RG D'ÁVILA \"DUDU\"");
    escolher(f, 2, QString(2000, QChar(u'Ç')));
    // Command2 prints slot 2 alone, and its first text is the whole 2000-character name.
    pressionar(f, "Command2");
    EXPECT_EQ(textos()[0].text, QString(2000, QChar(u'Ç')));
    EXPECT_TRUE(prompter.calls.empty());

    // The list is opened before the row is deleted, so it still offers the name.
    f->nome(1)->dropDown();
    db::execute(DataFile::Main, "DELETE FROM torvesan WHERE Sistema = 3");
    ASSERT_TRUE(f->nome(1)->choose("D'ÁVILA \"DUDU\""));
    // The vanished row gives one message and empties every slot 1 box named in kOrdemObreiro,
    // while slot 2 keeps its ficha 4.
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    for (const QString& r : kOrdemObreiro) EXPECT_EQ(caixa(f, "txt" + r + "1"), "") << r.toStdString();
    EXPECT_EQ(caixa(f, "txtficha2"), "4");
}

// Command10, captioned C and inside Frame1, shows frmconfigc modally. The handler runs while that
// screen is open.
TEST_F(TorvesanCartaoTest, CShowsTheLayoutModallyAndItsEditsReachTheNextPrint)
{
    addTorvesan(1, "ANA");
    auto* f = folha("FRMIDENTIDADEC");
    escolher(f, 1, "ANA");
    QPushButton* c = f->botao("Command10");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->text(), "C");
    EXPECT_TRUE(f->findChild<QWidget*>("Frame1")->isAncestorOf(c));
    modal.on("frmconfigc", [this, f](QWidget* w) {
        auto* layout = qobject_cast<FrmConfig*>(w);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->windowTitle(), " Config Torvesan");
        // The layout boxes take pt-BR numbers: "1.440" reads as 1440 with a thousands dot, and
        // "12,5" as 12.5 with a decimal comma.
        layout->caixa("nomex1")->setText("1.440");
        // A print made while the layout is still open already uses the new value.
        pressionar(f, "Command1"); // an edit there prints at the next press
        EXPECT_EQ(textos()[0].x, 1440);
        layout->caixa("nomey1")->setText("12,5");
        layout->close();
    });
    c->click();
    EXPECT_EQ(modal.shown, QStringList{"frmconfigc"});
    // Closing the modal layout unloads it, but its values are already stored in configcredencialC;
    // configcredencialO keeps its x of 300.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmconfigc"));
    EXPECT_EQ(naTabela("configcredencialC", "nomex1").toDouble(), 1440);
    EXPECT_EQ(naTabela("configcredencialC", "nomey1").toDouble(), 12.5);
    EXPECT_EQ(naTabela("configcredencialO", "nomex1").toDouble(), 300);
    printer.calls.clear();
    pressionar(f, "Command1");
    // The next print loads the layout again, hidden, and reads the stored 1440 and 12.5.
    ASSERT_NE(layoutCarregado("frmconfigc"), nullptr);
    EXPECT_FALSE(layoutCarregado("frmconfigc")->isVisible());
    EXPECT_EQ(textos()[0].x, 1440);
    EXPECT_EQ(textos()[0].y, 12.5);
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(TorvesanCartaoTest, ABadLayoutStopsOnlyTheJobsThatPrintItsValue)
{
    addTorvesan(1, "ANA");
    auto* f = folha("FRMIDENTIDADEC");
    escolher(f, 1, "ANA");
    escolher(f, 2, "ANA");
    // This first print only loads frmconfigc hidden, so its boxes can be edited.
    pressionar(f, "Command1"); // loads the layout hidden
    auto* layout = layoutCarregado("frmconfigc");
    ASSERT_NE(layout, nullptr);
    // filiacaomaex1 set to "abc" does not stop Command1, whose eleven texts leave filiacaomae out,
    // but it stops Command3, which prints it. "1.440" and "12,5" are valid numbers.
    const struct {
        const char* campo;
        const char* texto;
        const char* botao;
        bool imprime;
    } casos[] = {
        {"filiacaox1", "abc", "Command1", false},    {"filiacaox1", "", "Command1", false},
        {"fonte1", "-5", "Command1", false},         {"filiacaomaex1", "abc", "Command1", true},
        {"filiacaomaex1", "abc", "Command3", false}, {"filiacaomaex1", "1.440", "Command3", true},
        {"fonte2", "12,5", "Command3", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString("%1 = \"%2\" on %3").arg(c.campo, c.texto, c.botao).toStdString());
        // The old text is put back after each press, so later cases start from the loaded layout.
        const QString antes = layout->caixa(c.campo)->text();
        layout->caixa(c.campo)->setText(c.texto);
        printer.calls.clear();
        prompter.clear();
        pressionar(f, c.botao);
        layout->caixa(c.campo)->setText(antes);
        if (c.imprime) {
            EXPECT_TRUE(prompter.calls.empty());
            EXPECT_FALSE(printer.calls.empty());
            continue;
        }
        // A stopped job sends nothing to the printer.
        EXPECT_TRUE(printer.calls.empty());
        // Named as the layout screen shows the box, not by the table's field.
        const QString caixa = QString(c.campo).startsWith("fonte")         ? "Fonte"
                              : QString(c.campo).startsWith("filiacaomae") ? "Filiação Mãe, Coluna"
                                                                           : "Filiação, Coluna";
        // The message names the screen, the slot as 0 plus the field's last character, and the
        // box's caption; e.g. filiacaox1 gives "Config Torvesan, 01, Filiação, Coluna".
        // filiacaomae is checked before the general case because filiacaomaex1 also starts with
        // filiacao.
        EXPECT_EQ(prompter.texts(), QStringList{"Configuração de impressão inválida: Config Torvesan, 0" +
                                                QString(c.campo).right(1) + ", " + caixa});
    }
}

TEST_F(TorvesanCartaoTest, CarteiraOnTheConventionScreenShowsTheSheetWithoutADialog)
{
    // The user is added with an empty third argument. The Carteira action still shows the sheet
    // modally, with no message.
    addUser("sem", "senha", {});
    loginAs("sem");
    auto* t = screenAs<FrmTorvesan>("frmtorvesan");
    t->show();
    modal.on("FRMIDENTIDADEC", [](QWidget* w) { EXPECT_NE(qobject_cast<FrmCredencial*>(w), nullptr); });
    ASSERT_TRUE(t->Toolbar1->action("Carteira")->isEnabled());
    ASSERT_TRUE(t->Toolbar1->press("Carteira"));
    EXPECT_EQ(modal.shown, QStringList{"FRMIDENTIDADEC"});
    EXPECT_TRUE(prompter.calls.empty());
}

// Each rank screen's only button has an icon, no text and its label as tooltip. Two presses give
// two runs of the same .rpt file, each with no selection formula, no window title and destination
// 0.
TEST_F(TorvesanCartaoTest, EachRankReportScreenRunsItsFileToThePreviewOnEveryPress)
{
    const struct {
        const char* tela;
        QString titulo;
        QString rotulo;
        QString arquivo;
    } casos[] = {
        {"frmcredencialdiacono", " Credencial Diácono", "Credencial de Diácono",
         "C:\\Orvelarel\\Relcarteirageraldiacono.rpt"},
        {"frmcredencialevangelista", " Credencial de Evangelista", "Credencial de Evangelista",
         "C:\\Orvelarel\\relcarteirageralevangelista.rpt"},
        {"frmcredencialpastor", " Credencial de Obreiros", "Credencial de Obreiros",
         "C:\\Orvelarel\\relcarteirageralpastores.rpt"},
        {"frmcredencialpastora", " Credencial de Obreiras", "Credencial de Obreiras",
         "C:\\Orvelarel\\relcarteirageralpastoras.rpt"},
        {"frmcredencialpresbitero", " Credencial de Presbiteros", "Credencial de Presbitero",
         "C:\\Orvelarel\\relcarteirageralpresbitero.rpt"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tela);
        auto* t = screenAs<FrmCredencialPosto>(c.tela);
        EXPECT_EQ(t->windowTitle(), c.titulo);
        EXPECT_EQ(t->Label1->text(), c.rotulo);
        EXPECT_EQ(t->Command1->text(), "");
        EXPECT_FALSE(t->Command1->icon().isNull());
        EXPECT_EQ(t->Command1->toolTip(), c.rotulo);
        reports.runs.clear();
        t->Command1->click();
        t->Command1->click();
        ASSERT_EQ(reports.runs.size(), 2u);
        for (const ReportRun& r : reports.runs) {
            EXPECT_EQ(r.reportFile, c.arquivo);
            EXPECT_EQ(r.selectionFormula, "");
            EXPECT_EQ(r.windowTitle, "");
            EXPECT_EQ(r.destination, 0);
        }
        // Closing unloads the screen, so each case works on a freshly built one.
        t->close();
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded(c.tela));
    }
}

// Each register screen's Carteira shows its password dialog and then, once senhaCerta has set the
// right password, the matching rank report screen, both recorded in that order.
TEST_F(TorvesanCartaoTest, EachRegistersDialogShowsItsReportScreenAfterThePassword)
{
    const struct {
        const char* registro;
        const char* dialogo;
        const char* tela; // empty: the dialog opens nothing
    } casos[] = {
        {"frmcaddiacono", "frmdiacono", "frmcredencialdiacono"},
        {"frmcadevangelista", "frmloginevangelista", "frmcredencialevangelista"},
        {"frmcadpresbiteros", "frmloginpresbitero", "frmcredencialpresbitero"},
        {"frmcadobreiros", "frmloginObreiros", "frmcredencialpastor"},
        {"frmcadobreiras", "frmloginobreiras", "frmcredencialpastora"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.registro);
        // modal.shown is cleared for each case, so each check sees only that case's two screens.
        modal.shown.clear();
        senhaCerta(c.dialogo);
        auto* registro = screenAs<RegisterScreen>(c.registro);
        registro->show();
        ASSERT_TRUE(registro->Toolbar1->press("Carteira"));
        EXPECT_EQ(modal.shown, (QStringList{c.dialogo, c.tela}));
        registro->close();
    }
    // The cooperators' dialog opens nothing after the right password.
    modal.shown.clear();
    senhaCerta("frmlogincooperador");
    ScreenRegistry::instance().show("frmlogincooperador", ShowMode::Modal);
    EXPECT_EQ(modal.shown, QStringList{"frmlogincooperador"});
}

TEST_F(TorvesanCartaoTest, TheRankReportsListThosePresentByNameWithoutTheSubsidy)
{
    // Rows with NUMSTATUS 1 or none are listed; those with 2, 3 and 4 are not, so the pastors'
    // report holds ANA and ZECA only.
    inserir("obreiros", {{"Sistema", 1},
                         {"Ficha", "1"},
                         {"nome", "ZECA"},
                         {"registro", "PASTOR"},
                         {"rumel", "R1"},
                         {"torvesan", "T1"},
                         {"NUMSTATUS", "1"},
                         {"SUBSIDIO", "9.999,00"}});
    inserir("obreiros", {{"Sistema", 2}, {"Ficha", "2"}, {"nome", "ABEL"}, {"NUMSTATUS", "4"}});
    inserir("obreiros", {{"Sistema", 3}, {"Ficha", "3"}, {"nome", "BETO"}, {"NUMSTATUS", "2"}});
    inserir("obreiros", {{"Sistema", 4}, {"Ficha", "4"}, {"nome", "CAIO"}, {"NUMSTATUS", "3"}});
    inserir("obreiros", {{"Sistema", 5}, {"Ficha", "5"}, {"nome", "ANA"}});
    inserir("diacono", {{"Sistema", 8}, {"Ficha", "8"}, {"nome", "DAVI"}, {"registro", "DIÁCONO"}});
    // Loads a report definition, lowercases its column fields and returns them with the rows it
    // shows under an empty selection, so columns can be found by name with indexOf.
    const auto linhas = [](const QString& arquivo) {
        const auto def = report::Definition::load(arquivo);
        QStringList campos;
        for (const auto& c : def.columns) campos << c.field.toLower();
        return std::make_pair(campos, report::shownRows(report::Prepared::make(def, QString())));
    };
    const auto [campos, pastores] = linhas("relcarteirageralpastores");
    ASSERT_EQ(pastores.size(), 2);
    // Rows come sorted by name, and column 1 is nome because the first three columns are ficha,
    // nome and registro.
    EXPECT_EQ(pastores[0][1], "ANA");
    EXPECT_EQ(pastores[1][1], "ZECA");
    EXPECT_EQ(pastores[1][campos.indexOf("rumel")], "R1");
    EXPECT_EQ(pastores[1][campos.indexOf("torvesan")], "T1");
    EXPECT_EQ(report::Definition::load("relcarteirageralpastores").title, "Credencial de Obreiros");
    const auto [camposDiacono, diaconos] = linhas("Relcarteirageraldiacono");
    ASSERT_EQ(diaconos.size(), 1);
    EXPECT_EQ(diaconos[0][1], "DAVI");
    // The deacons' report has no rumel column.
    EXPECT_FALSE(camposDiacono.contains("rumel"));
    for (const char* a : {"Relcarteirageraldiacono", "relcarteirageralevangelista", "relcarteirageralpastores",
                          "relcarteirageralpastoras", "relcarteirageralpresbitero"}) {
        SCOPED_TRACE(a);
        const auto [c, rows] = linhas(a);
        // No rank report has a subsidio column, and all start with ficha, nome, registro.
        EXPECT_FALSE(c.contains("subsidio"));
        EXPECT_EQ(c.mid(0, 3), (QStringList{"ficha", "nome", "registro"}));
    }
    // Each credential reads as the card handed out: what it certifies, with the person's values.
    Settings::instance().set("church_name", "IGREJA EVANGÉLICA BETEL");
    // With no runner installed the report runs for real into outputDir. reports is installed again
    // right after, so later runs are recorded again.
    ReportRunner::install(nullptr);
    // The formula {obreiros.sistema}=1 with destination 1 makes a file for ZECA's credential
    // alone.
    Guarded([] { RunReport({"C:\\Orvelarel\\relcarteirageralpastores.rpt", "{obreiros.sistema}=1", "", 1, ""}); });
    ReportRunner::install(&reports);
    const QStringList pdfs = QDir(outputDir()).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    const QString texto = pdfText(QDir(outputDir()).filePath(pdfs[0])).simplified();
    // The church name comes from the setting just made; the rest comes from ZECA's row.
    for (const QString& parte : {QString("CREDENCIAL DE PASTOR DA IGREJA EVANGÉLICA BETEL"), QString("Ficha nº 1"),
                                 QString("Certificamos que ZECA, PASTOR, consagrado(a) em"), QString("RUMEL: R1"),
                                 QString("Pastor Presidente ZECA")})
        EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
    // Neither page numbering nor a selection line appears on the card.
    EXPECT_FALSE(texto.contains("Página") || texto.contains("Seleção:"));
}

TEST_F(TorvesanCartaoTest, TheSheetAndItsLayoutFitA1366By768ScreenWithoutScrolling)
{
    // The task bar and the title bar leave 728 lines.
    for (const char* tela : {"FRMIDENTIDADEC", "frmconfigc"}) {
        QWidget* w = ScreenRegistry::instance().screen(tela);
        ASSERT_NE(w, nullptr) << tela;
        // The size each screen asks for, grown to its minimum hint, must fit in 1366 by 728.
        const QSize s = w->sizeHint().expandedTo(w->minimumSizeHint());
        EXPECT_LE(s.width(), 1366) << tela;
        EXPECT_LE(s.height(), 728) << tela;
        // Each screen is unloaded after its check.
        ScreenRegistry::instance().unload(tela);
    }
}
