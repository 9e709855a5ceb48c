#include "convention/frmrelficha.h"
#include "convention/frmtorvesan.h"
#include "convention/torvesan.h"
#include "obreirostest.h"
#include <QApplication>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace orv;
using namespace orv::test;

namespace {

// The convention registration reached as the secretary reaches it: the ministers' register open
// from the chooser, a pastor picked, "Exportar", the authorization password, "TORVESAN"; every
// window of the chain modal as the program shows it, every press and key given through the window
// system, so that a window a modal one blocks takes none.
class ExportarTorvesanTest : public ObreirosTest {
protected:
    void SetUp() override
    {
        ObreirosTest::SetUp();
        addCongregacao(4, "SEDE");
        addObreiro(132, "JOSÉ DA SILVA",
                   {{"registro", "PASTOR"},
                    {"regnum", "1"},
                    {"IGREJA", "SEDE"},
                    {"codcong", "4"},
                    {"aprovado", "10/10/1990"}});
        modal.on("frmloginexportarevangelista", [](QWidget* senha) {
            userTypes(senha, "tobilesk");
            userKey(senha, Qt::Key_Return);
        });
        modal.on("frmexportarevangelista",
                 [](QWidget* d) { userClick(d->findChild<QToolButton*>("Command2")); }); // "TORVESAN"
    }
    // The register shown without blocking, as "OBREIROS" shows it, the pastor picked, "Exportar"
    // pressed; `naConvencao` is what the user does on the registration screen.
    void exportar(std::function<void(FrmTorvesan*)> naConvencao)
    {
        ScreenRegistry::instance().show("frmcadobreiros", ShowMode::Modeless);
        abrir();
        ASSERT_TRUE(choose("txtficha", "132"));
        modal.on("frmtorvesan", [naConvencao](QWidget* w) { naConvencao(qobject_cast<FrmTorvesan*>(w)); });
        userClick(tela->Toolbar1->button("Exportar"));
    }
    static void tecla(FrmTorvesan* t, const char* key) { userClick(t->Toolbar1->button(key)); }
    static QWidget* grade() { return ScreenRegistry::instance().loaded(convention::kValores); }
    StoredRow registro(qint64 n) { return storedRow(DataFile::Main, "torvesan", "Sistema", n); }
};

} // namespace

// The dues typed on the export's registration screen are stored by "Alterar": the dues window
// opens beside the registration without blocking it. A receipt prints what is stored, and says so
// while the window shows dues not stored yet. Minimised, restored and closed, the dues window leaves
// the registration taking input, and once it is closed every window. The ministers' register does
// not stay open behind the registration.
TEST_F(ExportarTorvesanTest, TheDuesOfTheExportedRegistrationAreStoredAndItsReceiptPrintsThem)
{
    QStringList passos;
    exportar([&](FrmTorvesan* t) {
        passos << "TORVESAN";
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcadobreiros"));
        BlockedInput cadastro(t);
        EXPECT_EQ(t->txtnome->currentText(), "JOSÉ DA SILVA");
        EXPECT_EQ(t->txtficha->currentText(), "1");
        tecla(t, "Salvar");
        ASSERT_EQ(registro(1)["nome"], "JOSÉ DA SILVA");

        // Ficha 1 picked from N.Ficha: the dues window comes up beside the registration.
        t->txtficha->dropDown();
        ASSERT_TRUE(t->txtficha->choose("1"));
        QWidget* v = grade();
        ASSERT_TRUE(v && v->isVisible());
        EXPECT_EQ(v->windowTitle(), "GRADE  DA TORVESAN DE 2005 A 2010");
        EXPECT_FALSE(v->isModal());
        EXPECT_FALSE(cadastro.blocked);
        // Below the registration's toolbar: "Alterar" is not covered by it.
        const QWidget* alterar = t->Toolbar1->button("Alterar");
        EXPECT_GE(v->frameGeometry().top(), alterar->mapToGlobal(QPoint(0, alterar->height())).y());
        auto* valor = qobject_cast<QLineEdit*>(findBox(v, "txtvalor2007"));
        userClick(valor);
        valor->selectAll(); // over the 0,00 the insert stored
        userTypes(v, "150");
        EXPECT_EQ(boxText(findBox(v, "txtvalor2007")), "150");

        // "RECIBO 2007" before the dues are stored: the receipt would print 0,00.
        const auto recibo = [&] {
            userClick(findBox(v, "Command1"));
            QWidget* r = ScreenRegistry::instance().loaded("frmrecibo2007");
            EXPECT_TRUE(r && r->isVisible());
            if (r) userClick(findBox(r, "Command1"));
            if (r) r->close();
        };
        prompter.clear();
        recibo();
        EXPECT_EQ(prompter.texts(), QStringList{kValoresNaoGravados});
        EXPECT_TRUE(reports.runs.empty());

        prompter.clear();
        tecla(t, "Alterar");
        EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração dos VALORES  da Ficha -  1  ?",
                                                 "Confirma a Alteração da Ficha  -  1  ?"}));
        EXPECT_EQ(registro(1)["Valor2007"], "150,00"); // stored in its stored form
        prompter.clear();
        recibo();
        EXPECT_TRUE(prompter.calls.empty());
        ASSERT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(reports.runs[0].reportFile, "C:\\orvelarel\\Relrectorvesan2007.rpt");
        EXPECT_EQ(reports.runs[0].selectionFormula, "{torvesan.sistema}=1");

        v->showMinimized();
        QApplication::processEvents();
        v->showNormal();
        QApplication::processEvents();
        v->close();
        QApplication::processEvents();
        EXPECT_FALSE(cadastro.blocked);
        userClick(t->form().box("txtcasado"));
        EXPECT_EQ(t->form().text("txtcasado"), "x");
        tecla(t, "Fechar");
        passos << "fechada";
    });
    EXPECT_EQ(passos, (QStringList{"TORVESAN", "fechada"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcadobreiros"));
    ScreenRegistry::instance().show("frmcadobreiros", ShowMode::Modeless);
    abrir();
    BlockedInput cadastro(tela);
    EXPECT_FALSE(cadastro.blocked);
}

// A minister the convention already has is found: his registration is shown, with its number, and
// no second number is proposed. Another minister gets the next number.
TEST_F(ExportarTorvesanTest, AMinisterAlreadyRegisteredIsFoundNotGivenASecondNumber)
{
    addObreiro(140, "PEDRO ALVES", {{"registro", "PASTOR"}, {"regnum", "1"}, {"IGREJA", "SEDE"}});
    exportar([](FrmTorvesan* t) {
        tecla(t, "Salvar");
        tecla(t, "Fechar");
    });
    ASSERT_EQ(rowCount(DataFile::Main, "torvesan"), 1);
    db::execute(DataFile::Main, "UPDATE torvesan SET Valor2007 = '150', obs = 'ANOTADO' WHERE Sistema = 1");

    prompter.clear();
    QStringList visto;
    exportar([&](FrmTorvesan* t) {
        visto << t->txtficha->currentText() << t->form().text("txttorvesan") << t->txtnome->currentText()
              << t->txtobs->toPlainText() << boxText(findBox(grade(), "txtvalor2007"));
        tecla(t, "Fechar");
    });
    EXPECT_EQ(prompter.texts(), QStringList{"Obreiro já cadastrado na TORVESAN com a Ficha 1."});
    EXPECT_EQ(visto, (QStringList{"1", "1", "JOSÉ DA SILVA", "ANOTADO", "150"}));
    EXPECT_EQ(rowCount(DataFile::Main, "torvesan"), 1);

    // Another minister is proposed the next number.
    ScreenRegistry::instance().show("frmcadobreiros", ShowMode::Modeless);
    abrir();
    ASSERT_TRUE(choose("txtficha", "140"));
    modal.on("frmtorvesan", [&](QWidget* w) {
        auto* t = qobject_cast<FrmTorvesan*>(w);
        visto = {t->txtficha->currentText(), t->txtnome->currentText()};
        tecla(t, "Fechar");
    });
    userClick(tela->Toolbar1->button("Exportar"));
    EXPECT_EQ(visto, (QStringList{"2", "PEDRO ALVES"}));
}
