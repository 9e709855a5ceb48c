/*
 * Tests how a member card is carried from the member screen into the ministers' register
 * (frmcadobreiros) or the health-plan screen (frmmedica). Two dialogs drive it: frmexportar opens
 * after a member is saved, and frmexportar2 opens on its own, reached in one test through
 * "Exportar" and a password. kTabela pairs each member box with its box on each target, and
 * SaudeStandIn stands in for the health-plan screen with just those boxes. Modal hooks run scripts
 * while each dialog or target is up. The tests cover which rows each choice carries, card
 * numbering, refusals for missing rights, postal-code handling and the chooser screen
 * (EscolhaTest), whose rights are read again at each click.
 */
#include "members/frmmembros.h"
#include "ministers/copia.h"
#include "ministers/frmescolha.h"
#include "ministers/frmexportar.h"
#include "ministers/obreiros.h"
#include "obreirostest.h"
#include "platform/ui/clicklabel.h"
#include "shell/dispatch.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <QWindow>

using namespace orv;
using namespace orv::test;

namespace {
// Each refusal for a missing right is expected with exactly this text.
const QString kSemDireito =
    "Você não tem direitos de acesso a esta tela, por favor contate o administrador do sistema.";

// The transfer table: member box, ministers' register box, health-plan box ("" where not carried).
struct Linha {
    const char* membro;
    const char* obreiro;
    // An empty entry makes the checks skip that row for the health-plan target.
    const char* saude;
};
// Thirty-nine rows, and their order matters: frmexportar offers the first 38, so the last row,
// txtBairro, is carried only by frmexportar2.
const QList<Linha> kTabela = {
    {"txtficha", "txtficha", "txtficha"},
    {"TXTNOME", "TXTNOME", "TXTNOME"},
    {"txtendereco", "txtendereco", "txtendereco"},
    {"txtCidade", "txtCidade", "txtCidade"},
    {"txtUf", "txtUf", "txtUf"},
    {"txtCep", "txtCep", "txtCep"},
    {"txtfone", "txtfone", "txtfone"},
    {"txttitulo", "txttitulo", ""},
    {"txtzona", "txtzona", ""},
    {"txtsecao", "txtsecao", ""},
    {"txtcic", "txtcic", "txtcic"},
    {"txtrg", "txtrg", "txtrg"},
    {"txtgrau", "txtgrau", ""},
    {"txtnascido", "txtnascimento", "txtnascimento"},
    {"txtfiliacao", "txtfiliacao", ""},
    {"txtfiliacaomae", "txtfiliacaomae", "txtfiliacaomae"},
    {"txtcivil", "txtestadocivil", ""},
    {"txtfilhos", "txtfilhos", ""},
    {"txtbatismo2", "txtes", ""},
    {"txtlocal1", "txtonde", ""},
    {"txtdia", "txtdia", ""},
    {"txtmes", "txtmes", ""},
    {"txtano", "txtano", ""},
    {"txtnascidade", "txtcidadenascimento", "txtcidadenascimento"},
    {"txtuf2", "txtufnascimento", "txtufnascimento"},
    {"txtigreja", "txtigreja", ""},
    {"txtfirma", "txtnomefirma", ""},
    {"txtend", "txtendfirma", ""},
    {"txtdatacas", "txtdatacivil", ""},
    {"txtprofissao", "txtprofissao", "txtprofissao"},
    {"txtdataadmissao", "txtdataadmissao", ""},
    {"txtvalidade", "txtvalidade", ""},
    {"txtdatacons", "txtdataconversao", ""},
    {"txtcodcong", "txtcodcong", ""},
    {"txtsetor", "txtsetor", ""},
    {"txtsetornome", "txtsetornome", ""},
    {"txtcidadecong", "txtcidadecong", ""},
    {"txtufcong", "txtufcong", ""},
    {"txtBairro", "txtBairro", "txtBairro"},
};

// The health-plan screen as the transfer sees it: its boxes by name.
class SaudeStandIn : public QWidget {
public:
    // Three editable combo boxes, line edits and two masked boxes, found by name. txtconjuge has
    // no row in the table, so its text shows whether a transfer touches boxes outside it.
    SaudeStandIn()
    {
        for (const char* n : {"TXTREGISTRO", "txtficha", "TXTNOME"}) {
            auto* c = named<QComboBox>(n, this);
            c->setEditable(true);
        }
        for (const char* n :
             {"TXTREGNUM", "txtendereco", "txtCidade", "txtUf", "txtfone", "txtcic", "txtrg", "txtfiliacaomae",
              "txtcidadenascimento", "txtufnascimento", "txtprofissao", "txtBairro", "txtconjuge"})
            named<QLineEdit>(n, this);
        named<MaskedBox>("txtCep", "99999-999", this);
        named<MaskedBox>("txtnascimento", "99/99/9999", this);
    }
};

class TransferenciaTest : public ObreirosTest {
protected:
    // Fetched by name through screenAs on each call, so the helpers act on the member screen the
    // registry currently holds.
    FrmMembros* membros() { return screenAs<FrmMembros>("Frmmembros"); }
    QString membroBox(const QString& n) { return boxText(findBox(membros(), n)); }
    void setMembro(const QString& n, const QString& t) { setBoxText(findBox(membros(), n), t); }
    QString obreiroBox(const QString& n) { return screenBoxText("frmcadobreiros", n); }
    // Each member box of the table holds a text of its own; dates and the postal code in their forms.
    void preencherMembro()
    {
        // i is the 1-based row number; a masked box gets a date built from it, e.g. row 14 gets
        // "14/03/1924" and row 29 gets "29/03/1939". Every other box gets its own name after "v ",
        // so a value landing in the wrong target box is visible.
        int i = 0;
        for (const Linha& l : kTabela) {
            ++i;
            const QString n = l.membro;
            if (qobject_cast<MaskedBox*>(findBox(membros(), n)))
                setMembro(n, QString("%1/03/19%2").arg(i, 2, 10, QChar('0')).arg(i + 10));
            else if (n == "txtCep") setMembro(n, "12345678");
            else setMembro(n, "v " + n);
        }
    }
    // The postal code is compared in its filled-mask form; every other row is compared with what
    // the member box shows after filling, its mask rendering included.
    QString esperado(const Linha& l) { return QString(l.membro) == "txtCep" ? "12345-678" : membroBox(l.membro); }
    // The dialog shown as its opener shows it; the script runs while it is up.
    void abrirDialogo(const QString& nome, const std::function<void(FrmExportar*)>& script)
    {
        // frmexportar and frmexportar2 are both cast to FrmExportar, so one helper serves both
        // dialogs.
        modal.on(nome, [script](QWidget* w) { script(qobject_cast<FrmExportar*>(w)); });
        ScreenRegistry::instance().show(nome, ShowMode::Modal);
    }
    void escolher(const QString& dialogo, const QString& caixa)
    {
        abrirDialogo(dialogo, [caixa](FrmExportar* d) {
            auto* c = d->findChild<QCheckBox*>(caixa);
            // An ASSERT inside the lambda only leaves the lambda, so a missing or disabled box is
            // recorded as a failure and the caller goes on.
            ASSERT_TRUE(c && c->isEnabled()) << caixa.toStdString();
            c->click();
        });
    }
    // A card already in the register, as another minister left it.
    void cartaoAnterior()
    {
        // The card gets values that no table row carries, such as spouse, notes and status, so
        // later checks can tell whether a transfer cleared them or a refusal kept them.
        auto* t = abrir();
        for (const auto& [b, v] : {std::pair{"TXTREGISTRO", "PASTOR"},
                                   {"TXTREGNUM", "1"},
                                   {"TXTNOME", "PEDRO"},
                                   {"txtesposa", "MARTA"},
                                   {"txtobs", "nota antiga"},
                                   {"txtpc", "01/01/2001"},
                                   {"txtstatus", "ATIVO"},
                                   {"txtsubsidio", "1.500,00"},
                                   {"txttorvesan", "77"},
                                   {"txtBairro", "CENTRO"}})
            setBoxText(findBox(t, b), v);
        // Salvar is disabled so the tests can see whether the transfer enables it again.
        t->Toolbar1->action("Salvar")->setEnabled(false);
    }
};
} // namespace

TEST_F(TransferenciaTest, EachChoiceCarriesItsRowsOfTheTableAndNothingElse)
{
    struct Caso {
        const char* dialogo;
        const char* caixa;
        const char* alvo;
        int linhas; // rows of the table offered to the target
    };
    ScreenRegistry::instance().overrideFactory("frmmedica", [] { return new SaudeStandIn; });
    for (const Caso& c :
         {Caso{"frmexportar", "Check1", "frmcadobreiros", 38}, Caso{"frmexportar2", "Check1", "frmcadobreiros", 39},
          Caso{"frmexportar2", "Check6", "frmmedica", 39}}) {
        SCOPED_TRACE(std::string(c.dialogo) + " " + c.caixa);
        // Both targets are unloaded each round, so every case starts from freshly built screens.
        ScreenRegistry::instance().unload("frmcadobreiros");
        ScreenRegistry::instance().unload("frmmedica");
        setScreenBoxText("frmmedica", "txtconjuge", "fica");
        preencherMembro();
        QMap<QString, QString> antes;
        // The expected values are taken before the dialog opens, from the member screen as filled.
        for (const Linha& l : kTabela) antes[l.membro] = esperado(l);
        modal.shown.clear();
        escolher(c.dialogo, c.caixa);
        // The dialog comes up first and then the chosen target, shown modally by the transfer.
        EXPECT_EQ(modal.shown, (QStringList{c.dialogo, c.alvo}));
        const bool saude = QString(c.alvo) == "frmmedica";
        for (int i = 0; i < kTabela.size(); ++i) {
            const Linha& l = kTabela[i];
            const QString destino = saude ? l.saude : l.obreiro;
            if (destino.isEmpty()) continue;
            // The empty register gives the ministers' card number 1. For frmexportar, row 39
            // (txtBairro) is past its 38 rows and so stays empty on the register.
            const QString valor = screenBoxText(c.alvo, destino);
            // The ministers' register numbers its cards itself: its next number, 1 in an empty one.
            if (!saude && destino == "txtficha") EXPECT_EQ(valor, "1");
            else if (i < c.linhas) EXPECT_EQ(valor, antes[l.membro]) << l.membro;
            else EXPECT_EQ(valor, "") << l.membro;
        }
        // Rank word and rank code are never carried, whatever the target.
        EXPECT_EQ(screenBoxText(c.alvo, "TXTREGISTRO"), "");
        EXPECT_EQ(screenBoxText(c.alvo, "TXTREGNUM"), "");
        if (saude) EXPECT_EQ(screenBoxText("frmmedica", "txtconjuge"), "fica");
        // frmexportar2 unloads the member screen afterwards.
        EXPECT_EQ(ScreenRegistry::instance().isLoaded("Frmmembros"), QString(c.dialogo) == "frmexportar");
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded(c.dialogo));
        // Only boxes change; no card is stored until the user saves the target.
        EXPECT_EQ(count(), 0); // the transfer itself stores nothing
    }
}

TEST_F(TransferenciaTest, AMemberSavedAndTickedBecomesAMinisterCard)
{
    // The earlier card is left unsaved, so the register is still empty and the next number is 1.
    cartaoAnterior();
    membros();
    setMembro("TXTNOME", "JOSÉ D'ÁVILA");
    setMembro("txtcodcong", "4");
    setMembro("txtsetor", "3");
    setMembro("txtsetornome", "NORTE");
    setMembro("txtcidadecong", "RECIFE");
    setMembro("txtufcong", "PE");
    setMembro("txtBairro", "BOA VISTA");
    modal.on("frmexportar", [](QWidget* d) { d->findChild<QCheckBox*>("Check1")->click(); });
    QMap<QString, QString> visto;
    bool salvarHabilitado = false;
    // Runs while the register is up after the member save: it records the boxes, sets a rank, then
    // saves from inside the hook.
    modal.on("frmcadobreiros", [&](QWidget* w) {
        auto* t = qobject_cast<FrmCadObreiros*>(w);
        for (const char* b : {"txtficha", "TXTNOME", "txtfone", "txtCep", "txtnascimento", "TXTREGISTRO", "TXTREGNUM",
                              "txtcodcong", "txtsetornome", "txtufcong", "txtBairro", "txtesposa", "txtobs", "txtpc",
                              "txtstatus", "txtsubsidio", "txttorvesan", "txtusuario"})
            visto[b] = boxText(findBox(t, b));
        // Salvar was disabled by cartaoAnterior, so a true value shows that the transfer enabled
        // it.
        salvarHabilitado = t->Toolbar1->action("Salvar")->isEnabled();
        setBoxText(t->TXTREGISTRO, "PASTOR");
        ASSERT_TRUE(t->Toolbar1->press("Salvar"));
    });
    // Saving the member stores it and opens frmexportar, whose hook ticks Check1 and so leads to
    // the register's hook.
    membros()->Toolbar1->press("Salvar");

    EXPECT_EQ(modal.shown, (QStringList{"frmexportar", "frmcadobreiros"}));
    EXPECT_TRUE(salvarHabilitado);
    // The empty phone and postal code show as "." and "00000-000" on the register, the birth date
    // stays an empty mask, and txtusuario holds the logged-in user's name.
    const QMap<QString, QString> esperado = {{"txtficha", "1"},
                                             {"TXTNOME", "JOSÉ D'ÁVILA"},
                                             {"txtfone", "."},
                                             {"txtCep", "00000-000"},
                                             {"txtnascimento", "__/__/____"},
                                             {"TXTREGISTRO", ""},
                                             {"TXTREGNUM", ""},
                                             {"txtcodcong", "4"},
                                             {"txtsetornome", "NORTE"},
                                             {"txtufcong", "PE"},
                                             // Not carried by frmexportar, and the card was cleared first.
                                             {"txtBairro", ""},
                                             {"txtesposa", ""},
                                             {"txtobs", ""},
                                             {"txtpc", "__/__/____"},
                                             {"txtstatus", ""},
                                             {"txtsubsidio", ""},
                                             {"txttorvesan", ""},
                                             {"txtusuario", "ANA"}};
    EXPECT_EQ(visto, esperado);
    const auto card = obreiro("1");
    EXPECT_EQ(card["Sistema"], "1");
    EXPECT_EQ(card["nome"], "JOSÉ D'ÁVILA");
    EXPECT_EQ(card["registro"], "PASTOR");
    // The spouse box was empty when saved, yet the stored card holds "." for it.
    EXPECT_EQ(card["ESPOSA"], ".");
    // The member is stored as well, under its own number 1, apart from the ministers' card.
    EXPECT_EQ(storedRow(DataFile::Main, "membros", "Ficha", "1")["nome"], "JOSÉ D'ÁVILA");
    // Back on a cleared member screen.
    EXPECT_EQ(membroBox("TXTNOME"), "");
    EXPECT_EQ(membroBox("txtnascido"), "__/__/____");
}

// Members and ministers are numbered apart: a member carried into the ministers' register is given the
// register's next number, as "Novo" gives it, and the card is saved under it, also where the register
// holds a card under the member's own number. The chain as the user goes through it: "Exportar" on
// the member screen, the password, " Obreiro", a rank, "Salvar".
TEST_F(TransferenciaTest, AMemberCarriedIntoTheRegisterTakesTheRegistersNextNumber)
{
    // The register already holds cards 1 and 7, so the next number is 8, one past the highest, and
    // not 3, one past the count.
    addCongregacao(4, "SEDE");
    addObreiro(1, "PEDRO ALVES");
    addObreiro(7, "PAULO LIMA");
    auto* m = membros();
    m->show();
    for (const auto& [caixa, texto] : {std::pair{"txtficha", "1"},
                                       {"TXTNOME", "JOSÉ D'ÁVILA"},
                                       {"txtigreja", "SEDE"},
                                       {"txtcodcong", "4"},
                                       {"txtcidadecong", "RECIFE"},
                                       {"txtufcong", "PE"}})
        setMembro(caixa, texto);
    // The hook types the password and presses Return for the login dialog that "Exportar" opens
    // first.
    modal.on("frmlogin3", [](QWidget* senha) {
        userTypes(senha, "tobilesk");
        userKey(senha, Qt::Key_Return);
    });
    modal.on("frmexportar2", [](QWidget* d) { userClick(d->findChild<QCheckBox*>("Check1")); });
    QString proposto;
    QStringList mensagens;
    modal.on("frmcadobreiros", [&](QWidget* w) {
        auto* t = qobject_cast<FrmCadObreiros*>(w);
        proposto = t->txtficha->currentText();
        // The list is dropped down before a rank is chosen, as a user would do it.
        t->TXTREGISTRO->dropDown();
        ASSERT_TRUE(t->TXTREGISTRO->choose("PASTOR"));
        userClick(t->Toolbar1->button("Salvar"));
        mensagens = prompter.texts();
        t->close();
    });
    userClick(m->Toolbar1->button("Exportar"));
    EXPECT_EQ(modal.shown, (QStringList{"frmlogin3", "frmexportar2", "frmcadobreiros"}));
    EXPECT_EQ(proposto, "8");
    // The confirmation names the number proposed, 8, not the member's number 1.
    EXPECT_EQ(mensagens, QStringList{"Confirma Inclusão dos dados da Ficha 8 ?"});
    EXPECT_EQ(obreiro("8")["nome"], "JOSÉ D'ÁVILA");
    EXPECT_EQ(obreiro("8")["registro"], "PASTOR");
    // The card that already had the member's number is left as it was.
    EXPECT_EQ(obreiro("1")["nome"], "PEDRO ALVES");
}

TEST_F(TransferenciaTest, ARefusedSaveOfTheCopiedCardLeavesItAsTheUserLeftIt)
{
    addObreiro(7, "OUTRO");
    membros();
    setMembro("TXTNOME", "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA");
    setMembro("txtcodcong", "4");
    setMembro("txtcidadecong", "RECIFE");
    setMembro("txtufcong", "PE");
    modal.on("frmexportar", [](QWidget* d) { d->findChild<QCheckBox*>("Check1")->click(); });
    QMap<QString, QString> antes, depois;
    QStringList mensagens, mudados;
    modal.on("frmcadobreiros", [&](QWidget* w) {
        auto* t = qobject_cast<FrmCadObreiros*>(w);
        setBoxText(t->TXTREGISTRO, "PASTOR");
        // A number another card holds, typed over the one proposed.
        retypeText(t->txtficha->lineEdit(), "7");
        antes = boxTexts(t);
        prompter.clear();
        ASSERT_TRUE(t->Toolbar1->press("Salvar"));
        mensagens = prompter.texts();
        // The refused number is emptied, so it is marked empty here; any other changed box then
        // shows in mudados.
        antes["txtficha"] = ""; // the number held is emptied for another
        mudados = boxesChanged(antes, t);
        depois = boxTexts(t);
    });
    membros()->Toolbar1->press("Salvar");
    EXPECT_EQ(mensagens, (QStringList{"Confirma Inclusão dos dados da Ficha 7 ?", ministers::kCodigoRecusado}));
    // Only the number held is emptied; no "." in the empty boxes, no "-" for the status.
    ASSERT_FALSE(antes.isEmpty());
    // No box besides the number changed, so the refusal leaves the card as the user left it.
    EXPECT_EQ(mudados, QStringList{});
    EXPECT_EQ(depois.value("txtstatus"), "");
    EXPECT_EQ(depois.value("txtesposa"), "");
    // Only the card added at the start is stored.
    EXPECT_EQ(count(), 1);
}

TEST_F(TransferenciaTest, ARefusalLeavesTheTargetsUntouchedAndTheDialogsStillClose)
{
    cartaoAnterior();
    ScreenRegistry::instance().overrideFactory("frmmedica", [] { return new SaudeStandIn; });
    setScreenBoxText("frmmedica", "TXTNOME", "ANTIGO");
    // One user lacks the ministers' right, and the other has it but is deleted before the
    // transfer.
    addUser("BIA", "segredo", {"congregacao"});
    addUser("CAIO", "segredo", {"pastores"});
    const QString semLinha = "Não foi possível verificar seu direito de acesso: o usuário \"CAIO\" não está mais "
                             "cadastrado.";
    struct Caso {
        const char* usuario;
        const char* dialogo;
        const char* caixa;
        QString mensagem;
    };
    for (const Caso& c :
         {Caso{"BIA", "frmexportar", "Check1", kSemDireito}, Caso{"BIA", "frmexportar2", "Check1", kSemDireito},
          Caso{"BIA", "frmexportar2", "Check6", kSemDireito}, Caso{"CAIO", "frmexportar2", "Check1", semLinha}}) {
        SCOPED_TRACE(std::string(c.dialogo) + " " + c.caixa + " " + c.usuario);
        loginAs(c.usuario);
        // The row is deleted after the login, so the right check at the click finds no user and
        // gives the semLinha message instead of kSemDireito.
        if (QString(c.usuario) == "CAIO") db::execute(DataFile::Users, "DELETE FROM func WHERE nomefunc = 'CAIO'");
        setMembro("TXTNOME", "JOSE");
        prompter.calls.clear();
        modal.shown.clear();
        escolher(c.dialogo, c.caixa);
        EXPECT_EQ(prompter.texts(), QStringList{c.mensagem});
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        // Only the dialog was shown; the refused target never came up.
        EXPECT_EQ(modal.shown, QStringList{c.dialogo});
        EXPECT_EQ(obreiroBox("TXTNOME"), "PEDRO");
        EXPECT_EQ(obreiroBox("TXTREGISTRO"), "PASTOR");
        EXPECT_EQ(obreiroBox("txtesposa"), "MARTA");
        // The register keeps the earlier card, stays hidden and keeps Salvar disabled.
        EXPECT_FALSE(ScreenRegistry::instance().screen("frmcadobreiros")->isVisible());
        EXPECT_FALSE(screenAs<FrmCadObreiros>("frmcadobreiros")->Toolbar1->action("Salvar")->isEnabled());
        EXPECT_EQ(screenBoxText("frmmedica", "TXTNOME"), "ANTIGO");
        // The dialog is unloaded even though the transfer was refused; the member screen follows
        // the same rule as a successful transfer.
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded(c.dialogo));
        EXPECT_EQ(ScreenRegistry::instance().isLoaded("Frmmembros"), QString(c.dialogo) == "frmexportar");
    }
}

TEST_F(TransferenciaTest, ARefusalAfterASaveStillEndsWithAClearedMemberScreen)
{
    cartaoAnterior();
    // This user may insert members but lacks the ministers' right, so the member save succeeds and
    // the transfer is refused.
    addUser("BIA", "segredo", {"Insert"});
    loginAs("BIA");
    membros();
    setMembro("TXTNOME", "JOSE");
    modal.on("frmexportar", [](QWidget* d) { d->findChild<QCheckBox*>("Check1")->click(); });
    membros()->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma Inclusão dos dados da Ficha 1 ?", kSemDireito}));
    EXPECT_EQ(modal.shown, QStringList{"frmexportar"});
    EXPECT_EQ(storedRow(DataFile::Main, "membros", "Ficha", "1")["nome"], "JOSE");
    // The member screen is cleared even though the transfer after the save was refused.
    EXPECT_EQ(membroBox("TXTNOME"), "");
    EXPECT_EQ(obreiroBox("TXTNOME"), "PEDRO");
    // Nothing was stored in the register.
    EXPECT_EQ(count(), 0);
}

TEST_F(TransferenciaTest, CancelarClearsTheMemberScreenOnlyAfterASave)
{
    membros();
    setMembro("TXTNOME", "ANA");
    // Command1 is "Cancelar"; after a save it closes frmexportar and clears the member screen.
    modal.on("frmexportar", [](QWidget* d) { qobject_cast<FrmExportar*>(d)->Command1->click(); });
    membros()->Toolbar1->press("Salvar");
    EXPECT_EQ(modal.shown, QStringList{"frmexportar"});
    EXPECT_EQ(membroBox("TXTNOME"), "");
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmexportar"));

    setMembro("TXTNOME", "RUI");
    // frmexportar2 opened without a save: cancelling leaves the member screen loaded with its
    // text.
    abrirDialogo("frmexportar2", [](FrmExportar* d) { d->Command1->click(); });
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmexportar2"));
    ASSERT_TRUE(ScreenRegistry::instance().isLoaded("Frmmembros"));
    EXPECT_EQ(membroBox("TXTNOME"), "RUI");
    EXPECT_EQ(modal.shown, (QStringList{"frmexportar", "frmexportar2"}));
}

TEST_F(TransferenciaTest, Frmexportar2CarriesUnsavedEditsWhileFrmexportarKeepsWhatItCopiedOnOpening)
{
    // The stored member is named ANA, so the register's value shows whether the stored row or the
    // unsaved screen was carried.
    db::execute(DataFile::Main, "INSERT INTO membros (Sistema, Ficha, nome) VALUES (5, '5', 'ANA')");
    membros();
    setMembro("txtficha", "5");
    setMembro("TXTNOME", "ANA MARIA");
    escolher("frmexportar2", "Check1");
    EXPECT_EQ(obreiroBox("TXTNOME"), "ANA MARIA");
    // The member's number 5 is not carried into the register's number box.
    EXPECT_EQ(obreiroBox("txtficha"), "1"); // the register's own next number
    // The transfer does not save the member's unsaved edit.
    EXPECT_EQ(storedRow(DataFile::Main, "membros", "Ficha", "5")["nome"], "ANA");

    setMembro("TXTNOME", "LUIZ");
    abrirDialogo("frmexportar", [this](FrmExportar* d) {
        // frmexportar has already copied the boxes on opening, so an edit made while it is up is
        // not carried.
        EXPECT_EQ(d->copia().value("TXTNOME"), "LUIZ");
        setMembro("TXTNOME", "OUTRO");
        d->findChild<QCheckBox*>("Check1")->click();
    });
    EXPECT_EQ(obreiroBox("TXTNOME"), "LUIZ");
}

TEST_F(TransferenciaTest, APostalCodeFillsTheMaskOnlyWithEightDigits)
{
    // Traced from the cases: any text with exactly eight digits and only dots, dashes or spaces
    // around them fills the mask, so "12.345-678" and "1234-5678" both give "12345-678". Four
    // digits, nine digits, a lone "." or a word such as "CEP" leave it as an empty mask.
    const QList<QPair<QString, QString>> casos = {
        {"12345678", "12345-678"},     {"12345-678", "12345-678"},  {"12.345-678", "12345-678"},
        {"00000-000", "00000-000"},    {" 12345678 ", "12345-678"}, {"1234", "_____-___"},
        {"123456789", "_____-___"},    {".", "_____-___"},          {"", "_____-___"},
        {"CEP 12345678", "_____-___"}, {"1234-5678", "12345-678"},
    };
    abrir();
    for (const auto& [texto, visto] : casos) {
        // The mask is set again each round so no earlier case's text carries over.
        setBox("txtCep", "99999-999");
        // Takes the source values by name, the target screen, and a map from source names to
        // target box names.
        ministers::copiar({{"txtCep", texto}}, tela, {{"txtCep", "txtCep"}});
        EXPECT_EQ(box("txtCep"), visto) << texto.toStdString();
    }
    // Dates keep their mask text, partly typed ones too; long texts and quotes pass as they are.
    const QString longo(2000, QChar('x'));
    // Quotes pass through unescaped, and a 2000-character text is not cut.
    ministers::copiar({{"a", "12/03/19__"}, {"b", "__/__/____"}, {"c", longo}, {"d", "O'Neil \"Zé\""}}, tela,
                      {{"a", "txtnascimento"}, {"b", "txtes"}, {"c", "txtendereco"}, {"d", "TXTNOME"}});
    EXPECT_EQ(box("txtnascimento"), "12/03/19__");
    EXPECT_EQ(box("txtes"), "__/__/____");
    EXPECT_EQ(box("txtendereco"), longo);
    EXPECT_EQ(box("TXTNOME"), "O'Neil \"Zé\"");
}

TEST_F(TransferenciaTest, ARegisterOpenWithoutBlockingIsShownAgainModallyWithTheCopiedCard)
{
    cartaoAnterior();
    // The register is first shown without blocking, with the earlier card on it.
    ScreenRegistry::instance().show("frmcadobreiros", ShowMode::Modeless);
    ASSERT_TRUE(tela->isVisible());
    membros();
    setMembro("TXTNOME", "JOSE");
    QString nome;
    modal.on("frmcadobreiros", [&](QWidget* w) { nome = screenBoxText("frmcadobreiros", "TXTNOME"); });
    escolher("frmexportar2", "Check1");
    EXPECT_EQ(modal.shown, (QStringList{"frmexportar2", "frmcadobreiros"}));
    EXPECT_EQ(nome, "JOSE");
    // The earlier card's spouse is gone, so the card was cleared before the copy.
    EXPECT_EQ(obreiroBox("txtesposa"), "");
}

TEST_F(TransferenciaTest, PlanoDeSaudeIsDisabledWhileTheProgramHasNoHealthPlanScreen)
{
    // An empty factory gives the program no health-plan screen.
    ScreenRegistry::instance().overrideFactory("frmmedica", {});
    auto* d = screenAs<FrmExportar>("frmexportar2");
    EXPECT_EQ(d->windowTitle(), " Exportar");
    EXPECT_EQ(d->findChild<QCheckBox*>("Check1")->text(), " Obreiro");
    EXPECT_TRUE(d->findChild<QCheckBox*>("Check1")->isEnabled());
    EXPECT_EQ(d->findChild<QCheckBox*>("Check6")->text(), " Plano de Saude");
    EXPECT_FALSE(d->findChild<QCheckBox*>("Check6")->isEnabled());
    EXPECT_EQ(d->Command1->text(), "Cancelar");
    // " Obreiro" and the four ranks.
    EXPECT_EQ(screenAs<FrmExportar>("frmexportar")->findChildren<QCheckBox*>().size(), 5);
}

class EscolhaTest : public ObreirosTest {
protected:
    // Shows the chooser, so the tests can check it stays visible after each click.
    FrmEscolha* escolha()
    {
        auto* e = screenAs<FrmEscolha>("frmescolha");
        e->show();
        return e;
    }
    // Takes the ministers' right from the logged-in user in the users database, while the program
    // runs.
    void semPastores() { db::execute(DataFile::Users, "UPDATE func SET pastores = 0 WHERE nomefunc = 'ANA'"); }
};

TEST_F(EscolhaTest, TheToolbarReachesTheChooserAndItsControlsOpenTheRegister)
{
    // The toolbar's "Obreiros" entry must be available and open the chooser modally.
    const shell::Binding* b = shell::findBinding(shell::Place::Toolbar, "Obreiros");
    ASSERT_TRUE(b);
    EXPECT_TRUE(shell::isAvailable(*b));
    EXPECT_TRUE(shell::openBinding(*b));
    EXPECT_EQ(modal.shown, QStringList{"frmescolha"});
    auto* e = screenAs<FrmEscolha>("frmescolha");
    EXPECT_EQ(e->windowTitle(), " Cadastro de Obreiros");
    EXPECT_EQ(e->cmdpastor->text(), "OBREIROS");
    EXPECT_EQ(e->Label1->text(), "UM POR TODOS, E TODOS POR UM");
    for (const char* posto : {"Command1", "Command2", "Command3", "Command4"})
        EXPECT_TRUE(e->findChild<QPushButton*>(posto)->isVisibleTo(e)) << posto;

    // The picture: modally; the chooser is usable again afterwards.
    e->Image1->click();
    // The picture opens the register modally, so it is recorded as a second modal show.
    EXPECT_EQ(modal.shown, (QStringList{"frmescolha", "frmcadobreiros"}));
    ScreenRegistry::instance().screen("frmcadobreiros")->close();
    EXPECT_TRUE(e->isVisible());

    // "OBREIROS": beside the chooser, even when the chooser itself is modal.
    e->setWindowModality(Qt::ApplicationModal);
    e->cmdpastor->click();
    auto* cadastro = ScreenRegistry::instance().loaded("frmcadobreiros");
    ASSERT_TRUE(cadastro);
    EXPECT_TRUE(cadastro->isVisible());
    // Still two: "OBREIROS" opened the register without a modal show.
    EXPECT_EQ(modal.shown.size(), 2);
    ASSERT_TRUE(cadastro->windowHandle());
    // The register's window is transient for the chooser's window, so it opens beside the chooser.
    EXPECT_EQ(cadastro->windowHandle()->transientParent(), e->windowHandle());
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(EscolhaTest, BothControlsReadTheRightAtEachClick)
{
    auto* e = escolha();
    semPastores();
    // Both controls are tried with the right taken away after the chooser opened, so each must
    // read the right again at its click.
    for (auto clique :
         {std::function<void()>([e] { e->Image1->click(); }), std::function<void()>([e] { e->cmdpastor->click(); })}) {
        prompter.calls.clear();
        clique();
        EXPECT_EQ(prompter.texts(), QStringList{kSemDireito});
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(prompter.last().title, "VovedOzarev");
        // A refused click does not load the register, and the chooser stays up.
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcadobreiros"));
        EXPECT_TRUE(e->isVisible());
    }
    EXPECT_TRUE(modal.shown.isEmpty());

    // Granted again while the program runs: the next click opens.
    db::execute(DataFile::Users, "UPDATE func SET pastores = 1 WHERE nomefunc = 'ANA'");
    prompter.calls.clear();
    e->Image1->click();
    EXPECT_EQ(modal.shown, QStringList{"frmcadobreiros"});
    EXPECT_TRUE(prompter.calls.empty());
}
