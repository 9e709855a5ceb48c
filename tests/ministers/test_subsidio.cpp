/*
 * Tests the subsidy account screen, its yearly balance rule and its reports. Each year has four
 * stored amounts and a balance worked out as the annual credit less the debit plus the
 * headquarters credit, with the monthly credit left out. The fixture inserts subsidy rows directly
 * and reads them back by Ficha. The tests drive the screen's Novo, Salvar, Alterar and Excluir
 * keys and check the prompts, the stored rows and the cleared boxes. The rest check access rights,
 * list order, rank and congregation lookups, amount validation before saving, the refusal of a
 * failed delete, and the report screen's runs, warnings and printed output.
 */
#include "common/trataerro.h"
#include "ministers/frmexportarevangelista.h"
#include "ministers/frmrelsubsidio.h"
#include "ministers/frmsubsidio.h"
#include "ministers/subsidio.h"
#include "obreirostest.h"
#include "platform/os/ptbr.h"
#include "shell/dispatch.h"
#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QToolButton>

using namespace orv;
using namespace orv::test;

namespace {
// These texts are compared exactly with the prompter's calls, so they must match the screen's
// wording character for character.
const QString kSemDireito =
    "Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.";
const QString kCodigoRecusado = "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente "
                                "novamente ou se preferir cancele a operação";
const QString kIgreja = " O Campo IGREJA NÃO pode estar em BRANCO. Você deve SELECIONAR uma Congregação! ";

// The twelve stored amounts, field and box.
QList<QPair<QString, QString>> valores()
{
    // Gives twelve pairs in a fixed order: CA2006 to CA2008, then c, d and cs for the same years.
    // Each box name is "txt" plus the lowercased field, as CA2006 gives txtca2006. The Alterar
    // test depends on this order when it numbers the amounts 1 to 12.
    QList<QPair<QString, QString>> out;
    for (const char* c : {"CA", "c", "d", "cs"})
        for (const int ano : {2006, 2007, 2008}) {
            const QString f = c + QString::number(ano);
            out.push_back({f, "txt" + f.toLower()});
        }
    return out;
}

class SubsidioTest : public ObreirosTest {
protected:
    FrmSubsidio* subsidio() { return sub = screenAs<FrmSubsidio>("frmsubsidio"); }
    QString sbox(const QString& n) { return boxText(findBox(sub, n)); }
    void setS(const QString& n, const QString& t) { setBoxText(findBox(sub, n), t); }
    SortedCombo* scombo(const QString& n) { return qobject_cast<SortedCombo*>(findBox(sub, n)); }
    bool schoose(const QString& n, const QString& t)
    {
        scombo(n)->dropDown();
        return scombo(n)->choose(t);
    }
    void spress(const QString& key) { ASSERT_TRUE(sub->Toolbar1->press(key)) << key.toStdString(); }
    void sleave(const QString& n)
    {
        QFocusEvent e(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(findBox(sub, n), &e);
    }
    // Sistema gets the number itself and Ficha its text. Extra fields are added as named columns,
    // with one "?" placeholder per column, so any key must be a real subsidy column.
    void addConta(qint64 n, const QString& nome, const QMap<QString, QString>& campos = {})
    {
        QStringList nomes{"Sistema", "Ficha", "nome"};
        QVariantList vals{n, QString::number(n), nome};
        for (auto i = campos.begin(); i != campos.end(); ++i) {
            nomes << i.key();
            vals << i.value();
        }
        QStringList marcas;
        for (qsizetype i = 0; i < nomes.size(); ++i) marcas << "?";
        db::execute(DataFile::Main,
                    QString("INSERT INTO subsidio (%1) VALUES (%2)").arg(nomes.join(", "), marcas.join(", ")), vals);
    }
    StoredRow conta(const QString& ficha) { return storedRow(DataFile::Main, "subsidio", "Ficha", ficha); }
    qint64 contas() { return rowCount(DataFile::Main, "subsidio"); }

    FrmSubsidio* sub = nullptr;
};
} // namespace

// The first case works out 12.000,00 − 3.500,50 + 500 = 8.999,50, with the 1.000,00 playing no
// part. Swapping that entry for 77 or "abc" changes nothing. Readable amounts come back as
// "1.500,50". "1500.50" is read with a dot decimal and "R$ 10" gives 10,00. An empty headquarters
// credit becomes 0,00, while other empty amounts stay empty. Any amount that cannot be read, such
// as letters, "1.2.3", a quote or 2000 nines, stays as typed and leaves the balance empty. A stale
// balance such as "1,00" is replaced.
TEST(SaldoDoAno, TheBalanceOfAYear)
{
    struct Caso {
        ministers::AnoDeSubsidio antes;
        ministers::AnoDeSubsidio depois;
    };
    const QString longo(2000, QChar('9'));
    const QList<Caso> casos = {
        {{"12.000,00", "1.000,00", "3.500,50", "500", ""}, {"12.000,00", "1.000,00", "3.500,50", "500,00", "8.999,50"}},
        // The monthly credit takes no part, amount or not.
        {{"12.000,00", "77", "3.500,50", "500", ""}, {"12.000,00", "77,00", "3.500,50", "500,00", "8.999,50"}},
        {{"12.000,00", "abc", "3.500,50", "500", ""}, {"12.000,00", "abc", "3.500,50", "500,00", "8.999,50"}},
        {{"100", "", "", "", ""}, {"100,00", "", "", "0,00", "100,00"}},
        {{"", "", "", "", ""}, {"", "", "", "0,00", "0,00"}},
        {{"250", "", "500", "", "1,00"}, {"250,00", "", "500,00", "0,00", "-250,00"}},
        {{"-250", "", "", "", ""}, {"-250,00", "", "", "0,00", "-250,00"}},
        {{"1500.50", "", "", "", ""}, {"1.500,50", "", "", "0,00", "1.500,50"}},
        {{"R$ 10", "", "", "", ""}, {"10,00", "", "", "0,00", "10,00"}},
        {{"abc", "", "100", "", ""}, {"abc", "", "100,00", "0,00", ""}},
        {{"100", "", "1.2.3", "", ""}, {"100,00", "", "1.2.3", "0,00", ""}},
        {{"100", "", "", "x'y", ""}, {"100,00", "", "", "x'y", ""}},
        {{longo, "", "", "", ""}, {longo, "", "", "0,00", ""}},
    };
    for (const Caso& c : casos) {
        const auto a = ministers::saldoDoAno(c.antes);
        SCOPED_TRACE(c.antes.anual.left(20).toStdString() + " / " + c.antes.debito.toStdString());
        EXPECT_EQ(a.anual, c.depois.anual);
        EXPECT_EQ(a.mensal, c.depois.mensal);
        EXPECT_EQ(a.debito, c.depois.debito);
        EXPECT_EQ(a.sede, c.depois.sede);
        EXPECT_EQ(a.saldo, c.depois.saldo);
    }
}

TEST_F(SubsidioTest, EnteringABalanceBoxWorksOutOnlyThatYear)
{
    subsidio();
    for (const auto& [b, t] : {std::pair{"txtca2007", "12.000,00"},
                               {"txtc2007", "1.000,00"},
                               {"txtd2007", "3.500,50"},
                               {"txtcs2007", "500"},
                               {"txtca2006", "1500"}})
        setS(b, t);
    // Entering a year's balance box works out only that year. 2006 keeps its unformatted "1500"
    // and gets no balance.
    QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(findBox(sub, "txts2007"), &e);
    EXPECT_EQ(sbox("txtcs2007"), "500,00");
    EXPECT_EQ(sbox("txts2007"), "8.999,50");
    EXPECT_EQ(sbox("txtca2006"), "1500");
    EXPECT_EQ(sbox("txts2006"), "");
    EXPECT_TRUE(prompter.calls.empty());
    // The tab order reaches a year's balance right after its headquarters credit.
    sub->show();
    // The tab order must go headquarters credit, then balance, then the next year's annual credit,
    // and from txtfuncao to the first 2006 box.
    for (const auto& [de, para] :
         {std::pair{"txtcs2007", "txts2007"}, {"txts2006", "txtca2007"}, {"txtfuncao", "txtca2006"}}) {
        findBox(sub, de)->setFocus();
        focusNextField(sub);
        EXPECT_EQ(sub->focusWidget(), findBox(sub, para)) << de;
    }
}

TEST_F(SubsidioTest, TheScreenAndItsToolbar)
{
    subsidio();
    EXPECT_EQ(sub->windowTitle(), " Cadastro de Subsídio");
    const QStringList keys = {"Novo",    "Proximo",  "Anterior",  "Total",     "Salvar",   "Obreiros", "Excluir",
                              "Alterar", "Carteira", "Historico", "Relatorio", "Etiqueta", "Exportar", "Fechar"};
    // These seven keys must be both hidden and disabled. The other seven must be both visible and
    // enabled.
    const QStringList ocultas = {"Proximo", "Anterior", "Total", "Carteira", "Historico", "Etiqueta", "Exportar"};
    for (const QString& k : keys) {
        QAction* a = sub->Toolbar1->action(k);
        ASSERT_TRUE(a) << k.toStdString();
        EXPECT_EQ(a->isVisible(), !ocultas.contains(k)) << k.toStdString();
        EXPECT_EQ(a->isEnabled(), !ocultas.contains(k)) << k.toStdString();
    }
    EXPECT_EQ(sub->Toolbar1->action("Obreiros")->toolTip(), "Importar");
    EXPECT_EQ(sbox("txtusuario"), "ANA");
    for (const char* oculta : {"TXTREGNUM", "txtcodcong", "txtsetor", "txtsetornome", "txtcidadecong", "txtufcong",
                               "txtsistema", "txtusuario"})
        EXPECT_FALSE(findBox(sub, oculta)->isVisibleTo(sub)) << oculta;
    EXPECT_EQ(qobject_cast<QLineEdit*>(findBox(sub, "txts2008"))->alignment() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(captionOf(findBox(sub, "txtd2008"))->text(), "Debito................");
}

// Unlike the lookup screen, this screen checks the pastores right at open. Once the right is gone,
// the menu entry shows the refusal and loads nothing.
TEST_F(SubsidioTest, TheTreasuryMenuOpensTheScreenBehindTheRight)
{
    const shell::Binding* b = shell::findBinding(shell::Place::Menu, "&Tesouraria > Subsidios");
    ASSERT_TRUE(b);
    EXPECT_TRUE(shell::isAvailable(*b));
    EXPECT_TRUE(shell::openBinding(*b));
    ASSERT_TRUE(ScreenRegistry::instance().isLoaded("frmsubsidio"));
    EXPECT_TRUE(ScreenRegistry::instance().loaded("frmsubsidio")->isVisible());
    EXPECT_TRUE(modal.shown.isEmpty());
    ScreenRegistry::instance().unload("frmsubsidio");

    db::execute(DataFile::Users, "UPDATE func SET pastores = 0 WHERE nomefunc = 'ANA'");
    shell::openBinding(*b);
    EXPECT_EQ(prompter.texts(), QStringList{kSemDireito});
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmsubsidio"));
}

TEST_F(SubsidioTest, ObreirosOpensTheRegisterOnlyWithTheRight)
{
    subsidio();
    // The right is checked at each press. A refused press loads nothing, and the same key opens
    // the register modally once the right is back.
    db::execute(DataFile::Users, "UPDATE func SET pastores = 0 WHERE nomefunc = 'ANA'");
    spress("Obreiros");
    EXPECT_EQ(prompter.texts(), QStringList{kSemDireito});
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcadobreiros"));
    db::execute(DataFile::Users, "UPDATE func SET pastores = 1 WHERE nomefunc = 'ANA'");
    spress("Obreiros");
    EXPECT_EQ(modal.shown, QStringList{"frmcadobreiros"});
    spress("Relatorio");
    EXPECT_EQ(modal.shown, (QStringList{"frmcadobreiros", "frmrelsubsidio"}));
}

TEST_F(SubsidioTest, NovoProposesTheNextNumber)
{
    subsidio();
    setS("TXTNOME", "VELHO");
    setS("txtca2006", "1,00");
    // Novo clears the boxes but keeps the user, and proposes 1 on an empty table. With account 57
    // stored it proposes 58, the highest number plus one.
    spress("Novo");
    EXPECT_EQ(sbox("txtficha"), "1");
    EXPECT_EQ(sbox("TXTNOME"), "");
    EXPECT_EQ(sbox("txtca2006"), "");
    EXPECT_EQ(sbox("txtusuario"), "ANA");
    addConta(57, "PEDRO");
    spress("Novo");
    EXPECT_EQ(sbox("txtficha"), "58");
}

TEST_F(SubsidioTest, SalvarWithOnlyACongregationStoresTheDefaults)
{
    addCongregacao(4, "SEDE");
    subsidio();
    spress("Novo");
    ASSERT_TRUE(schoose("txtigreja", "SEDE"));
    // With the prompter's default answer to the confirm, the row is stored. Missing text fields
    // get ".", regnum stays empty and all twelve amounts get 0,00. The congregation fields come
    // from the congregacao row that addCongregacao gave SEDE.
    spress("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 1 ?"});
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    const auto r = conta("1");
    EXPECT_EQ(r["Sistema"], "1");
    for (const char* f : {"registro", "nome", "Funcao"}) EXPECT_EQ(r[f], ".") << f;
    EXPECT_EQ(r["regnum"], "");
    const QMap<QString, QString> cong = {{"IGREJA", "SEDE"},     {"codcong", "4"},         {"setor", "3"},
                                         {"SETORNOME", "NORTE"}, {"cidadecong", "RECIFE"}, {"ufcong", "PE"}};
    for (auto i = cong.begin(); i != cong.end(); ++i) EXPECT_EQ(r[i.key()], i.value()) << i.key().toStdString();
    EXPECT_EQ(r["usuario"], "ANA");
    for (const auto& [f, b] : valores()) EXPECT_EQ(r[f], "0,00") << f.toStdString();
    // Cleared for the next account.
    EXPECT_EQ(sbox("txtficha"), "");
    EXPECT_EQ(sbox("txtigreja"), "");
    EXPECT_EQ(sbox("txtusuario"), "ANA");
}

TEST_F(SubsidioTest, SalvarRefusals)
{
    addCongregacao(4, "SEDE");
    addConta(7, "PEDRO");
    subsidio();
    // Nothing typed: the screen closes.
    spress("Salvar");
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmsubsidio"));
    EXPECT_TRUE(prompter.calls.empty());

    // A card without a number: kept, and told.
    subsidio();
    setS("TXTNOME", "JOSE");
    spress("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{kCodigoRecusado});
    EXPECT_EQ(sbox("TXTNOME"), "JOSE");

    // No congregation: the IGREJA warning, the focus on the list.
    prompter.clear();
    sub->show();
    setS("txtficha", "8");
    spress("Salvar");
    // The confirm comes first and the congregation check second. That warning carries no icon and
    // no title and moves focus to the list.
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 8 ?", kIgreja}));
    EXPECT_EQ(prompter.last().icon, Icon::None);
    EXPECT_EQ(prompter.last().title, "");
    EXPECT_EQ(sub->focusWidget(), findBox(sub, "txtigreja"));

    // No: cancelled.
    prompter.clear();
    ASSERT_TRUE(schoose("txtigreja", "SEDE"));
    // Answering No stores nothing and says the inclusion was cancelled. The table still holds only
    // account 7.
    prompter.answers = {AnswerNo};
    spress("Salvar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 8 ?", "Inclusão cancelada"}));
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(contas(), 1);

    // Numbers held or not whole: the refusal, the number emptied.
    for (const QString& n : {QString("7"), QString("12a"), QString(" 7"), QString(25, QChar('9'))}) {
        SCOPED_TRACE(n.toStdString());
        prompter.clear();
        setS("txtficha", n);
        spress("Salvar");
        EXPECT_EQ(prompter.lastText(), kCodigoRecusado);
        EXPECT_EQ(sbox("txtficha"), "");
        EXPECT_EQ(sbox("TXTNOME"), "JOSE");
        EXPECT_EQ(contas(), 1);
    }
}

TEST_F(SubsidioTest, AnExportedNumberIsStoredInBothFields)
{
    addCongregacao(4, "SEDE");
    subsidio();
    ASSERT_TRUE(schoose("txtigreja", "SEDE"));
    // A number typed by hand, 132, is stored as both Ficha and Sistema. A name with an apostrophe
    // and accents is stored unchanged.
    setS("txtficha", "132");
    setS("TXTNOME", "JOÃO D'ÁVILA");
    setS("txtca2006", "1.200,00");
    spress("Salvar");
    const auto r = conta("132");
    EXPECT_EQ(r["Sistema"], "132");
    EXPECT_EQ(r["nome"], "JOÃO D'ÁVILA");
    EXPECT_EQ(r["CA2006"], "1.200,00");
}

TEST_F(SubsidioTest, LoadsByNumberAndNameShowTheRowAndItsBalances)
{
    for (const int n : {1, 2, 10, 11}) addConta(n, n == 2 ? "ANA" : "ZÉ " + QString::number(n));
    addConta(3, "JOSE",
             {{"registro", "PASTOR"},
              {"IGREJA", "SEDE"},
              {"Funcao", "DIRIGENTE"},
              {"regnum", "1"},
              {"CA2006", "1500"},
              {"d2006", "500"},
              {"cs2006", ""},
              {"CA2007", "abc"},
              {"CA2008", "100"},
              {"d2008", "350"},
              {"usuario", "OUTRO"}});
    addConta(4, "JOSE", {{"CA2006", "2.000,00"}});
    subsidio();
    // Numbers are listed as text, so 10 and 11 come before 2.
    scombo("txtficha")->dropDown();
    EXPECT_EQ(scombo("txtficha")->itemText(0), "1");
    EXPECT_EQ(scombo("txtficha")->itemText(1), "10");
    EXPECT_EQ(scombo("txtficha")->itemText(2), "11");
    EXPECT_EQ(scombo("txtficha")->itemText(3), "2");
    setS("txtsistema", "fica");
    ASSERT_TRUE(scombo("txtficha")->choose("3"));
    EXPECT_EQ(sbox("TXTNOME"), "JOSE");
    EXPECT_EQ(sbox("TXTREGISTRO"), "PASTOR");
    EXPECT_EQ(sbox("TXTREGNUM"), "1");
    EXPECT_EQ(sbox("txtfuncao"), "DIRIGENTE");
    // Loaded amounts are shown formatted, and an empty headquarters credit shows 0,00. The 2006
    // balance is 1500 − 500 + 0 = 1.000,00, and 2008 gives 100 − 350 = −250,00.
    EXPECT_EQ(sbox("txtca2006"), "1.500,00");
    EXPECT_EQ(sbox("txtcs2006"), "0,00");
    EXPECT_EQ(sbox("txts2006"), "1.000,00");
    // A stored text that is no amount stays, and only its year has no balance.
    EXPECT_EQ(sbox("txtca2007"), "abc");
    EXPECT_EQ(sbox("txts2007"), "");
    EXPECT_EQ(sbox("txts2008"), "-250,00");
    // Loading leaves the system box and the user box as they were.
    EXPECT_EQ(sbox("txtsistema"), "fica");
    EXPECT_EQ(sbox("txtusuario"), "ANA");
    EXPECT_TRUE(prompter.calls.empty());

    // Two accounts under one name: each item is its own account.
    scombo("TXTNOME")->dropDown();
    EXPECT_EQ(scombo("TXTNOME")->itemText(0), "ANA");
    EXPECT_EQ(scombo("TXTNOME")->findText("JOSE"), 1);
    // Two accounts are both named JOSE. findText returns the first, so item 2 is activated
    // directly and must load account 4 with its own amounts and balance.
    scombo("TXTNOME")->setCurrentIndex(2);
    emit scombo("TXTNOME")->activated(2);
    EXPECT_EQ(sbox("txtficha"), "4");
    EXPECT_EQ(sbox("txtca2006"), "2.000,00");
    EXPECT_EQ(sbox("txts2006"), "2.000,00");
}

TEST_F(SubsidioTest, RankAndCongregationChosenOrTyped)
{
    addCongregacao(4, "SEDE");
    addCongregacao(5, "VILA NOVA", "OLINDA");
    subsidio();
    // The rank list keeps table order, PASTOR before EVANGELISTA. A typed rank is matched on
    // leaving without regard to case, and an unknown one empties TXTREGNUM.
    scombo("TXTREGISTRO")->dropDown();
    EXPECT_EQ(scombo("TXTREGISTRO")->itemText(0), "PASTOR");
    EXPECT_EQ(scombo("TXTREGISTRO")->itemText(1), "EVANGELISTA");
    ASSERT_TRUE(scombo("TXTREGISTRO")->choose("PRESBITERO"));
    EXPECT_EQ(sbox("TXTREGNUM"), "3");
    setS("TXTREGISTRO", "evangelista");
    sleave("TXTREGISTRO");
    EXPECT_EQ(sbox("TXTREGNUM"), "2");
    setS("TXTREGISTRO", "BISPO");
    sleave("TXTREGISTRO");
    EXPECT_EQ(sbox("TXTREGNUM"), "");

    scombo("txtigreja")->dropDown();
    EXPECT_EQ(scombo("txtigreja")->itemText(0), "SEDE");
    setS("txtigreja", "vila nova");
    sleave("txtigreja");
    EXPECT_EQ(sbox("txtcodcong"), "5");
    EXPECT_EQ(sbox("txtcidadecong"), "OLINDA");
    // Unlike the lookup screen, an unknown congregation name just empties the code and city, with
    // no prompt.
    setS("txtigreja", "O'HARA");
    sleave("txtigreja");
    EXPECT_EQ(sbox("txtcodcong"), "");
    EXPECT_EQ(sbox("txtcidadecong"), "");
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(SubsidioTest, AlterarWritesTheBoxesAsTheyStand)
{
    addConta(5, "PEDRO", {{"usuario", "OUTRO"}, {"CA2006", "1,00"}});
    subsidio();
    // An unknown number: nothing stored, and said so.
    setS("txtficha", "9");
    spress("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"A ficha 9 não está gravada: nada foi alterado."});
    prompter.clear();

    loginAs("ANA");
    setS("txtficha", "5");
    setS("TXTNOME", "PEDRO II");
    setS("TXTREGISTRO", "PASTOR");
    // The congregation is emptied on purpose, because Alterar must store empty boxes as empty
    // rather than keep the old values.
    setS("txtigreja", "");
    setS("txtcodcong", "");
    int i = 0;
    for (const auto& [f, b] : valores()) setS(b, QString::number(++i) + ",00");
    spress("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  5  ?"});
    EXPECT_EQ(prompter.last().icon, Icon::Question);
    const auto r = conta("5");
    EXPECT_EQ(r["nome"], "PEDRO II");
    EXPECT_EQ(r["registro"], "PASTOR");
    EXPECT_EQ(r["IGREJA"], "");
    EXPECT_EQ(r["codcong"], "");
    // usuario becomes the logged-in user and Sistema keeps 5. The amounts come back numbered 1 to
    // 12 in the order of valores().
    EXPECT_EQ(r["usuario"], "ANA");
    EXPECT_EQ(r["Sistema"], "5");
    i = 0;
    for (const auto& [f, b] : valores()) EXPECT_EQ(r[f], QString::number(++i) + ",00") << f.toStdString();
}

// An amount typed and saved at once, the focus still in its box, is stored in its stored form, as
// when the focus had gone through the year's balance; by "Salvar" as by "Alterar". A text that is
// no amount is refused.
TEST_F(SubsidioTest, AnAmountSavedWithoutLeavingItsBoxIsStoredFormatted)
{
    addCongregacao(4, "SEDE");
    addConta(5, "PEDRO", {{"CA2006", "1,00"}, {"IGREJA", "SEDE"}, {"cidadecong", "RECIFE"}});
    subsidio()->show();
    sub->activateWindow();
    QApplication::processEvents();
    // Clicks into the box, selects its text and types through real input. The test asserts the
    // focus is still there, so no leave handling has run before the key press.
    const auto digitar = [this](const char* caixa, const QString& texto) {
        auto* b = qobject_cast<QLineEdit*>(findBox(sub, caixa));
        userClick(b);
        b->selectAll();
        userTypes(sub, texto);
        ASSERT_TRUE(b->hasFocus());
    };
    ASSERT_TRUE(schoose("txtficha", "5"));
    // Letters are no amount: nothing is asked or stored, and the box keeps them for the user to mend.
    digitar("txtca2006", "2500");
    digitar("txtd2007", "12abc");
    // A box holding letters stops Alterar before the confirm. Nothing is stored, not even the
    // valid 2500, and focus returns to the bad box with its text kept.
    userClick(sub->Toolbar1->button("Alterar"));
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo só aceita NUMEROS"});
    EXPECT_EQ(conta("5")["CA2006"], "1,00");
    EXPECT_EQ(sbox("txtd2007"), "12abc");
    EXPECT_EQ(sbox("txtca2006"), "2500");
    EXPECT_TRUE(findBox(sub, "txtd2007")->hasFocus());
    prompter.clear();
    digitar("txtd2007", "1234,5");
    userClick(sub->Toolbar1->button("Alterar"));
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  5  ?"});
    // After the mend, both boxes are stored and shown formatted: 2500 as 2.500,00 and 1234,5 as
    // 1.234,50.
    EXPECT_EQ(conta("5")["CA2006"], "2.500,00");
    EXPECT_EQ(conta("5")["d2007"], "1.234,50");
    // The boxes show what was stored.
    EXPECT_EQ(sbox("txtca2006"), "2.500,00");
    EXPECT_EQ(sbox("txtd2007"), "1.234,50");

    userClick(sub->Toolbar1->button("Novo"));
    ASSERT_TRUE(schoose("txtigreja", "SEDE"));
    // A sum credited takes no minus: refused, the box as typed, nothing stored.
    digitar("txtcs2008", "-300");
    digitar("txtca2008", "12000");
    prompter.clear();
    userClick(sub->Toolbar1->button("Salvar"));
    // The negative credit is refused before anything is stored. The new account, number 6, does
    // not yet exist, so its row has no cs2008.
    EXPECT_EQ(prompter.texts(), QStringList{"Este Campo não aceita valores negativos"});
    EXPECT_EQ(sbox("txtcs2008"), "-300");
    EXPECT_FALSE(conta("6").contains("cs2008"));
    digitar("txtcs2008", "300");
    userClick(sub->Toolbar1->button("Salvar"));
    EXPECT_EQ(conta("6")["CA2008"], "12.000,00");
    EXPECT_EQ(conta("6")["cs2008"], "300,00");
    // An amount never typed in the new account is stored as 0,00.
    EXPECT_EQ(conta("6")["CA2006"], "0,00");
}

TEST_F(SubsidioTest, ExcluirDeletesTheAccountOfTheNumberShown)
{
    addConta(5, "PEDRO", {{"regnum", "1"}});
    subsidio();
    setS("txtficha", "6");
    spress("Excluir");
    // Excluir on an unknown number gives the unregistered message with no icon.
    EXPECT_EQ(prompter.texts(), QStringList{"OBREIRO NÃO CADASTRADO"});
    EXPECT_EQ(prompter.last().icon, Icon::None);

    prompter.clear();
    ASSERT_TRUE(schoose("txtficha", "5"));
    setS("txtca2006", "9,00");
    spress("Excluir");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Exclusão do Registro !!!"});
    // After the confirm the row is gone and the shown boxes are cleared. TXTREGNUM is expected to
    // keep the loaded 1.
    EXPECT_EQ(contas(), 0);
    EXPECT_EQ(sbox("txtficha"), "");
    EXPECT_EQ(sbox("TXTNOME"), "");
    EXPECT_EQ(sbox("txtca2006"), "");
    EXPECT_EQ(sbox("TXTREGNUM"), "1");
}

TEST_F(SubsidioTest, AFailedDeleteIsRolledBack)
{
    addConta(5, "PEDRO");
    subsidio();
    setS("txtficha", "5");
    // The trigger makes every delete on subsidio fail, written for whichever database backs the
    // test.
    if (onPostgres()) {
        db::execute(DataFile::Main, "CREATE OR REPLACE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS "
                                    "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$");
        db::execute(DataFile::Main,
                    "CREATE TRIGGER recusa AFTER DELETE ON subsidio FOR EACH ROW EXECUTE FUNCTION recusa()");
    } else {
        db::execute(DataFile::Main,
                    "CREATE TRIGGER recusa AFTER DELETE ON subsidio BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    }
    spress("Excluir");
    // The row must survive, the number box keep 5, and exactly two prompts appear.
    EXPECT_EQ(contas(), 1);
    EXPECT_EQ(prompter.calls.size(), 2u);
    EXPECT_EQ(sbox("txtficha"), "5");
}

TEST_F(SubsidioTest, TheReportScreenRunsTheGeneralAndOneAccountsReport)
{
    addConta(12, "PEDRO");
    addConta(3, "ANA");
    auto* r = screenAs<FrmRelSubsidio>("frmrelsubsidio");
    EXPECT_EQ(r->windowTitle(), " Relatorio de Subsídios");
    r->show();
    r->Command2->click();
    // Command2 with no name chosen warns, moves focus to the name list and runs nothing.
    EXPECT_EQ(prompter.texts(), QStringList{"Selecione um NOME."});
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, "Advertência");
    EXPECT_EQ(r->focusWidget(), r->form().box("TXTNOME"));
    EXPECT_TRUE(reports.runs.empty());

    r->Command1->click();
    ASSERT_EQ(reports.runs.size(), 1u);
    // Command1 runs the general report with no formula and destination 0.
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\OrvelaRel\\Relsubsidiogeral.rpt");
    EXPECT_EQ(reports.runs[0].selectionFormula, "");
    EXPECT_EQ(reports.runs[0].destination, 0);

    auto* nome = r->form().boxAs<SortedCombo>("TXTNOME");
    nome->dropDown();
    EXPECT_EQ(nome->itemText(0), "ANA");
    ASSERT_TRUE(nome->choose("PEDRO"));
    // Choosing PEDRO fills his number, and Command2 selects that account by its system number.
    EXPECT_EQ(r->form().text("txtficha"), "12");
    r->Command2->click();
    ASSERT_EQ(reports.runs.size(), 2u);
    EXPECT_EQ(reports.runs[1].reportFile, "C:\\OrvelaRel\\Relsubsidio.rpt");
    EXPECT_EQ(reports.runs[1].selectionFormula, "{subsidio.sistema}=12");
}

// Figures stored with letters before the screen refused them are read as 0 by the reports: the user
// is told which before the report runs, so no account leaves a balance or a total unseen.
TEST_F(SubsidioTest, TheReportsNameTheFiguresTheyReadAsZero)
{
    // d2008 "3.500,50" is a readable amount, so it must not be listed. Only letters, and in the
    // last part "?", count as figures read as zero.
    addConta(7, "JOSE", {{"CA2007", "abc"}, {"c2006", "mil"}, {"d2008", "3.500,50"}});
    addConta(2, "ANA", {{"cs2006", "x1"}, {"CA2006", "250"}});
    addConta(9, "ZÉ");
    auto* r = screenAs<FrmRelSubsidio>("frmrelsubsidio");
    r->show();
    const QString cabeca = "Estes valores guardados não são números: o relatório os conta como 0 nos saldos e nos "
                           "totais.\n\n";
    const QString pe = "\n\nCorrija-os no Cadastro de Subsídio.";
    // The general report lists accounts by number, 2 before 7, and leaves out the monthly credit,
    // so JOSE's c2006 "mil" is not named. The report still runs after the warning.
    userClick(r->Command1);
    // The general report shows no monthly credit.
    EXPECT_EQ(prompter.texts(), QStringList{cabeca +
                                            "Ficha 2 - ANA: Cr.Sede 2006 \"x1\"\n"
                                            "Ficha 7 - JOSE: Credito Anual 2007 \"abc\"" +
                                            pe});
    EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(prompter.last().title, "Advertência");
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\OrvelaRel\\Relsubsidiogeral.rpt");

    // One account's sheet: its own figures, the monthly credit included; a clean account says nothing.
    auto* nome = r->form().boxAs<SortedCombo>("TXTNOME");
    // One account's warning includes its monthly credit. ZÉ has nothing to name, so the list is
    // empty, and each case still runs one report.
    const QString jose = "Ficha 7 - JOSE: Credito Mensal 2006 \"mil\"\nFicha 7 - JOSE: Credito Anual 2007 \"abc\"";
    for (const auto& [quem, aviso] :
         {std::pair<QString, QStringList>{"JOSE", {cabeca + jose + pe}}, std::pair<QString, QStringList>{"ZÉ", {}}}) {
        prompter.clear();
        reports.runs.clear();
        nome->dropDown();
        ASSERT_TRUE(nome->choose(quem));
        userClick(r->Command2);
        EXPECT_EQ(prompter.texts(), aviso) << quem.toStdString();
        EXPECT_EQ(reports.runs.size(), 1u);
    }

    // Eleven figures: ten named, the count of the others.
    for (int n = 20; n < 31; ++n) addConta(n, "N" + QString::number(n), {{"d2006", "?"}});
    db::execute(DataFile::Main, "DELETE FROM subsidio WHERE Sistema < 10");
    prompter.clear();
    userClick(r->Command1);
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_TRUE(prompter.lastText().contains("Ficha 29 - N29: Debito 2006 \"?\"\n... e mais 1.\n\n"))
        << prompter.lastText().toStdString();
    EXPECT_FALSE(prompter.lastText().contains("N30"));
}

TEST_F(SubsidioTest, TheReportRowsCarryTheBalances)
{
    addConta(1, "PEDRO", {{"CA2006", "12.000,00"}, {"d2006", "3.500,50"}, {"cs2006", "500"}, {"CA2007", "1500"}});
    addConta(2, "ANA", {{"CA2006", "250"}, {"CA2008", "250"}, {"d2008", "500"}, {"cs2007", ""}, {"c2006", "999"}});
    QStringList linhas;
    // The rows of the subsidio_saldos view, ordered by system number, are compared line by line
    // with a file under the source folder named by ORVELA_SOURCE_DIR.
    db::Query q(DataFile::Main, "SELECT sistema, nome, s2006, s2007, s2008 FROM subsidio_saldos ORDER BY sistema");
    q.exec();
    while (q.next())
        linhas << QStringList{q.value(0).toString(), q.value(1).toString(), ptbr::formatAmount(q.value(2).toDouble()),
                              ptbr::formatAmount(q.value(3).toDouble()), ptbr::formatAmount(q.value(4).toDouble())}
                      .join(";");
    QFile esperado(QProcessEnvironment::systemEnvironment().value("ORVELA_SOURCE_DIR") +
                   "/tests/ministers/subsidio_saldos.expected");
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    EXPECT_EQ(linhas.join('\n') + '\n', QString::fromUtf8(esperado.readAll()));

    // The general report prints them, with their sums.
    ReportRunner::install(nullptr);
    QDir(outputDir()).removeRecursively();
    ASSERT_TRUE(Guarded([] { RunReport({"C:\\OrvelaRel\\Relsubsidiogeral.rpt", {}, "", 1, ""}); }));
    ReportRunner::install(&reports);
    const QStringList pdfs = QDir(outputDir()).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    const QString texto = pdfText(QDir(outputDir()).filePath(pdfs[0]));
    // PEDRO's 2006 balance, his 2007 credit, ANA's 2008 balance and a summed figure must all
    // appear. ANA's line must print before PEDRO's.
    for (const char* t : {"8.999,50", "1.500,00", "-250,00", "12.250,00"}) EXPECT_TRUE(texto.contains(t)) << t;
    EXPECT_LT(texto.indexOf("ANA"), texto.indexOf("PEDRO"));
}

// The general report, printed from its screen, gives a name of 45 characters whole, at the size of
// the amounts beside it, with every year's figures.
TEST_F(SubsidioTest, TheGeneralReportPrintsALongNameWholeAtTheLinesSize)
{
    const QString nome = QStringLiteral("MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS");
    addConta(3, nome,
             {{"IGREJA", "JARDIM SÃO PEDRO"},
              {"CA2006", "12.000,00"},
              {"d2006", "3.500,50"},
              {"cs2006", "500"},
              {"CA2008", "250"},
              {"d2008", "500"}});
    ReportRunner::install(nullptr);
    auto* r = screenAs<FrmRelSubsidio>("frmrelsubsidio");
    r->show();
    userClick(r->Command1);
    const QString pdf = printThePreview();
    ASSERT_FALSE(pdf.isEmpty()) << prompter.lastText().toStdString();
    const QString texto = pdfText(pdf);
    // The long name appears once for each of the three years, and no ellipsis means it was not
    // cut.
    EXPECT_EQ(texto.count(nome), 3); // a line each year
    EXPECT_FALSE(texto.contains(QStringLiteral("…")));
    for (const char* valor : {"12.000,00", "3.500,50", "8.999,50", "-250,00"})
        EXPECT_TRUE(texto.contains(valor)) << valor;
    const QList<PdfWord> palavras = pdfWords(pdf);
    double topo = -1, altura = 0;
    // Only the first line with 8.999,50 is used. Every word within 1 unit of its top must share
    // its height, and at least ten words must share that line.
    for (const PdfWord& w : palavras)
        if (w.text == "8.999,50" && topo < 0) topo = w.top, altura = w.height();
    ASSERT_GT(topo, 0);
    int naLinha = 0;
    for (const PdfWord& w : palavras)
        if (qAbs(w.top - topo) < 1) {
            ++naLinha;
            EXPECT_NEAR(w.height(), altura, 0.01) << w.text.toStdString();
        }
    EXPECT_GE(naLinha, 10); // the number, the seven words of the name, the congregation, the amounts
}

TEST_F(SubsidioTest, AmountsAndCaptionsHaveRoomToBeRead)
{
    subsidio()->show();
    // Each year's amount boxes must be wider than the text "-999.999,99" in their own font.
    for (const int ano : {2006, 2007, 2008})
        for (const QString& n : ministers::caixasDoAno(ano)) {
            QWidget* c = findBox(sub, n);
            EXPECT_GT(c->width(), c->fontMetrics().horizontalAdvance("-999.999,99")) << n.toStdString();
        }
    auto* d = screenAs<FrmExportarEvangelista>("frmexportarevangelista");
    // Each button's text on the export screen must fit its width with more than 8 pixels to spare.
    for (QToolButton* b : {d->Command1, d->Command2, d->Command3, d->Command4})
        EXPECT_LT(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width() - 8) << b->text().toStdString();
}
