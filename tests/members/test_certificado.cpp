/*
 * Tests the baptism certificate screen, both when the member register opens it and copies the
 * register's boxes into it, and when it is opened alone. The fixture fills member 12 in the
 * register before opening the certificate and keeps that screen in cert, so cbox and setCbox work
 * only after abrirDoCadastro or an explicit screenAs assignment. Each test presses toolbar or
 * print-choice buttons and scripts the prompter's answers in the order the questions come. It then
 * checks the messages shown, the row stored in the certificado table, the report runs recorded and
 * the boxes left on screen.
 */
#include "members/frmcertificado.h"
#include "membrostest.h"
#include <QPushButton>

using namespace orv;
using namespace orv::test;

namespace {
// Compared whole, trailing spaces included, so the refusal text must match character for
// character.
const QString kExistente = "Certificado já Existente.   ";

class CertificadoTest : public MembrosTest {
protected:
    // The member register showing member 12, then the certificate opened from it.
    FrmCertificado* abrirDoCadastro()
    {
        // The register's boxes are filled before the certificate opens, because the certificate
        // copies them when it opens.
        abrir();
        setBox("txtficha", "12");
        setBox("TXTNOME", "Ana Souza");
        setBox("txtfiliacao", "José Souza");
        setBox("txtnascidade", "Campinas");
        setBox("txtuf2", "SP");
        setBox("txtdia", "05");
        setBox("txtmes", "MAIO");
        setBox("txtano", "1990");
        // Also stores the screen in cert, which every cbox and setCbox call reads.
        return cert = screenAs<FrmCertificado>("frmcertificado");
    }
    // Reads a box of the certificate, unlike setBox, which writes into the register.
    QString cbox(const QString& name) { return boxText(findBox(cert, name)); }
    void setCbox(const QString& name, const QString& text) { setBoxText(findBox(cert, name), text); }
    // Finds the stored certificate by its Ficha column.
    StoredRow certificado(const QString& ficha) { return storedRow(DataFile::Main, "certificado", "Ficha", ficha); }
    FrmCertificado* cert = nullptr;
};
} // namespace

// The copied boxes match the register, while the minister and the baptism date boxes are not
// copied and start empty.
TEST_F(CertificadoTest, OpensWithTheMemberOfTheRegisterAndALockedNumber)
{
    abrirDoCadastro();
    EXPECT_EQ(cbox("txtficha"), "12");
    EXPECT_EQ(cbox("TXTNOME"), "Ana Souza");
    EXPECT_EQ(cbox("txtfiliacao"), "José Souza");
    EXPECT_EQ(cbox("txtnascidade"), "Campinas");
    EXPECT_EQ(cbox("txtuf2"), "SP");
    // Concatenating the three date boxes checks day, month and year in one comparison: "05" +
    // "MAIO" + "1990".
    EXPECT_EQ(cbox("txtdia") + cbox("txtmes") + cbox("txtano"), "05MAIO1990");
    EXPECT_EQ(cbox("txtdirigente"), "");
    EXPECT_EQ(cbox("txtdia1") + cbox("txtmes1") + cbox("txtano1"), "");
    EXPECT_TRUE(cert->txtficha->isReadOnly());
    // Streaming the action's name makes a failure say which action was enabled.
    for (const char* nada : {"Excluir", "Carteira", "Carta", "Certificado"})
        EXPECT_FALSE(cert->Toolbar1->action(nada)->isEnabled()) << nada;
}

// Opened on its own, nothing is copied, and opening does not load the register.
TEST_F(CertificadoTest, OpenedWithoutTheRegisterShowsNoMember)
{
    cert = screenAs<FrmCertificado>("frmcertificado");
    EXPECT_EQ(cbox("txtficha") + cbox("TXTNOME"), "");
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("Frmmembros"));
}

TEST_F(CertificadoTest, SalvarStoresDotsInEmptyBoxesPrintsAndEmptiesTheScreen)
{
    abrirDoCadastro();
    setCbox("txtdia1", "10");
    // The first Yes answers the confirmation and the second answers the print question.
    prompter.answers = {AnswerYes, AnswerYes};
    cert->Toolbar1->press("Salvar");

    // The confirmation shows the name upper-cased, while the print question keeps the case as
    // typed.
    ASSERT_EQ(prompter.calls.size(), 2u);
    EXPECT_EQ(prompter.calls[0].text, "Confirma o Certificado de Batismo  de  ANA SOUZA ?");
    EXPECT_EQ(prompter.calls[0].title, "VovedOzarev");
    EXPECT_EQ(prompter.calls[0].icon, Icon::None);
    EXPECT_EQ(prompter.calls[1].text, "Deseja Imprimir o Certificado de  - Ana Souza  Agora ? ");
    EXPECT_EQ(prompter.calls[1].title, "Impressão");
    EXPECT_EQ(prompter.calls[1].icon, Icon::Question);

    // Empty boxes are stored as ".", so dirigente, mes1 and ano1 hold dots while dia1 keeps the
    // typed "10".
    const StoredRow r = certificado("12");
    EXPECT_EQ(r["Sistema"], "12");
    EXPECT_EQ(r["nome"], "Ana Souza");
    EXPECT_EQ(r["filiacao"], "José Souza");
    EXPECT_EQ(r["dirigente"], ".");
    EXPECT_EQ(r["dia1"], "10");
    EXPECT_EQ(r["mes1"], ".");
    EXPECT_EQ(r["ano1"], ".");

    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\OrvelaRel\\Relimprimicertificado.rpt");
    // The report is selected by the Sistema number, here equal to the ficha, 12.
    EXPECT_EQ(reports.runs[0].selectionFormula, "{certificado.sistema}=12");
    EXPECT_EQ(reports.runs[0].windowTitle, "Certificado de Batismo");
    EXPECT_EQ(reports.runs[0].destination, 1);
    // After printing, the screen is emptied.
    EXPECT_EQ(cbox("txtficha") + cbox("TXTNOME") + cbox("txtdirigente"), "");
}

TEST_F(CertificadoTest, NoPrintAndRefusalsLeaveTheFirstCertificateAlone)
{
    abrirDoCadastro();
    // Yes stores the row and No skips printing, so no report runs.
    prompter.answers = {AnswerYes, AnswerNo};
    cert->Toolbar1->press("Salvar");
    EXPECT_TRUE(reports.runs.empty());
    ASSERT_EQ(certificado("12")["nome"], "Ana Souza");

    // A second certificate for member 12 is refused and the screen closes.
    cert = screenAs<FrmCertificado>("frmcertificado");
    cert->close();
    cert = screenAs<FrmCertificado>("frmcertificado");
    setCbox("TXTNOME", "Outra Pessoa");
    // Clearing the prompter makes lastText and last refer to the refusal alone.
    prompter.clear();
    prompter.answers = {AnswerYes};
    cert->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.lastText(), kExistente);
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    // The refusal closes the screen and leaves the single first row untouched.
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcertificado"));
    EXPECT_EQ(rowCount(DataFile::Main, "certificado"), 1);
    EXPECT_EQ(certificado("12")["nome"], "Ana Souza");
}

TEST_F(CertificadoTest, EmptyNameClosesAndNoKeepsEveryBox)
{
    abrirDoCadastro();
    // Answering No to the confirmation stores nothing, and the screen keeps its boxes with no dots
    // written into the empty ones.
    prompter.answers = {AnswerNo};
    cert->Toolbar1->press("Salvar");
    EXPECT_EQ(prompter.lastText(), "Inclusão cancelada");
    EXPECT_EQ(cbox("txtdirigente"), "");
    EXPECT_EQ(cbox("TXTNOME"), "Ana Souza");
    EXPECT_EQ(rowCount(DataFile::Main, "certificado"), 0);

    // Novo empties the number, and a Salvar without one closes the screen without asking anything.
    cert->Toolbar1->press("Novo");
    EXPECT_EQ(cbox("txtficha"), "");
    prompter.clear();
    cert->Toolbar1->press("Salvar");
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(ScreenRegistry::instance().isLoaded("frmcertificado"));
}

TEST_F(CertificadoTest, AlterarWritesTheBoxesAsTheyStandAndAChosenNameLoadsItsCertificate)
{
    // A row inserted directly, so that choosing its name on a fresh screen has something to load.
    db::execute(DataFile::Main,
                "INSERT INTO certificado (Sistema, Ficha, nome, filiacao, nascidade, uf2, dia, mes, ano, dirigente, "
                "dia1, mes1, ano1) VALUES (7, '7', 'Bruno Lima', 'Pai', 'Santos', 'SP', '01', 'MAIO', '2000', "
                "'Pr. Paulo', '02', 'JUNHO', '2001')");
    cert = screenAs<FrmCertificado>("frmcertificado");
    // Choosing the name fills every box from the stored row, including the ones a register copy
    // leaves empty.
    escolher(cert->TXTNOME, "Bruno Lima");
    EXPECT_EQ(cbox("txtficha"), "7");
    EXPECT_EQ(cbox("txtdirigente"), "Pr. Paulo");
    EXPECT_EQ(cbox("txtmes1"), "JUNHO");

    // Unlike Salvar, Alterar stores an emptied box as "" rather than ".", and keeps the Sistema
    // number.
    setCbox("txtdirigente", "");
    prompter.answers = {AnswerYes};
    cert->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.lastText(), "Confirma a Alteração do Certificado  -  7  ?");
    EXPECT_EQ(certificado("7")["dirigente"], "");
    EXPECT_EQ(certificado("7")["Sistema"], "7");

    // The print choice covers the certificate shown, to the printer or the preview.
    auto* imp = screenAs<FrmInpressao>("frminpressao");
    // The preview runs the preview report for the certificate shown (Sistema 7) with destination
    // 0.
    imp->cmdvisualiza->click();
    cert->Toolbar1->press("Novo");
    // After Novo empties the screen, the printer run carries an empty selection formula and
    // destination 1.
    imp->cmdimprimir->click();
    ASSERT_EQ(reports.runs.size(), 2u);
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\OrvelaRel\\Relvisualizacertificado.rpt");
    EXPECT_EQ(reports.runs[0].selectionFormula, "{certificado.sistema}=7");
    EXPECT_EQ(reports.runs[0].destination, 0);
    EXPECT_EQ(reports.runs[1].reportFile, "C:\\OrvelaRel\\Relimprimicertificado.rpt");
    EXPECT_EQ(reports.runs[1].selectionFormula, "");
    EXPECT_EQ(reports.runs[1].destination, 1);

    // The report itself prints the certificate.
    const QString texto = textoDoRelatorio("C:\\OrvelaRel\\Relimprimicertificado.rpt", "{certificado.sistema}=7");
    EXPECT_TRUE(texto.contains("Bruno Lima")) << texto.toStdString();
}

TEST_F(CertificadoTest, TheMemberRegisterOpensTheCertificate)
{
    // On the register's own toolbar the Certificado action is enabled, and pressing it records
    // frmcertificado as shown modally.
    abrir();
    EXPECT_TRUE(tela->Toolbar1->action("Certificado")->isEnabled());
    tela->Toolbar1->press("Certificado");
    EXPECT_TRUE(modal.shown.contains("frmcertificado"));
}

// The certificate prints no day its month lacks: one copied from the member register is refused by
// Salvar before its question (nothing stored, nothing printed), and a certificate stored so before is
// not printed from the print choice; a free text kept from earlier ("dia 2") prints as ever.
TEST_F(CertificadoTest, NoCertificatePrintsADayItsMonthLacks)
{
    abrirDoCadastro();
    setBox("txtdia", "31");
    setBox("txtmes", "FEVEREIRO");
    setBox("txtano", "1985");
    // The certificate copied 05 MAIO 1990 when it opened, so preencherDe copies the register's
    // changed date into the open screen again.
    cert->preencherDe("Frmmembros");
    EXPECT_EQ(cbox("txtdia") + cbox("txtmes") + cbox("txtano"), "31FEVEREIRO1985");
    prompter.answers = {AnswerYes, AnswerYes};
    cert->Toolbar1->press("Salvar");
    // The refusal is the only message, so neither question is reached and the day box keeps "31".
    EXPECT_EQ(prompter.texts(), QStringList{"Digite uma data válida."});
    EXPECT_EQ(rowCount(DataFile::Main, "certificado"), 0);
    EXPECT_TRUE(reports.runs.empty());
    EXPECT_EQ(cbox("txtdia"), "31");

    // Mended, it is stored and printed.
    setCbox("txtdia", "28");
    prompter.clear();
    prompter.answers = {AnswerYes, AnswerYes};
    cert->Toolbar1->press("Salvar");
    // With a possible day, both questions are asked, the row stores 28 and one report runs.
    EXPECT_EQ(prompter.texts().size(), 2);
    EXPECT_EQ(certificado("12")["dia"], "28");
    EXPECT_EQ(reports.runs.size(), 1u);

    // Certificates stored before: the print choice refuses the impossible day, the free text prints.
    const struct {
        const char *dia, *mes, *ano, *dia1, *mes1, *ano1;
        bool imprime;
    } casos[] = {
        {"31", "FEVEREIRO", "1985", ".", ".", ".", false},    {"30", "02", "85", ".", ".", ".", false},
        {"05", "MAIO", "1990", "31", "ABRIL", "2001", false}, {"dia 2", "de março", "85", "10", "MAIO", "2001", true},
        {"29", "FEVEREIRO", "2000", ".", ".", ".", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.dia) + "/" + c.mes + "/" + c.ano + " " + c.dia1 + "/" + c.mes1);
        // Emptied so that each case's row is the only one with Sistema 7.
        db::execute(DataFile::Main, "DELETE FROM certificado");
        db::execute(DataFile::Main,
                    "INSERT INTO certificado (Sistema, Ficha, nome, dia, mes, ano, dia1, mes1, ano1) "
                    "VALUES (7, '7', 'Bruno Lima', ?, ?, ?, ?, ?, ?)",
                    {c.dia, c.mes, c.ano, c.dia1, c.mes1, c.ano1});
        cert = screenAs<FrmCertificado>("frmcertificado");
        escolher(cert->TXTNOME, "Bruno Lima");
        // Cleared after loading, so the counts below belong to the print buttons alone.
        reports.runs.clear();
        prompter.clear();
        auto* imp = screenAs<FrmInpressao>("frminpressao");
        imp->cmdvisualiza->click();
        imp->cmdimprimir->click();
        // A refused case runs nothing and shows the refusal once per button, two in all.
        EXPECT_EQ(reports.runs.size(), c.imprime ? 2u : 0u);
        const QStringList recusas = {"Digite uma data válida.", "Digite uma data válida."};
        EXPECT_EQ(prompter.texts(), c.imprime ? QStringList{} : recusas);
    }
}
