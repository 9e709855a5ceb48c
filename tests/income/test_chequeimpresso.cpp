// A cheque is recorded in CHEQUE once, when it prints: the voucher's cheque prints from the panel the voucher
// opens (the cheque printer tests the voucher's number among the vouchers), and a press of "IMPRIMIR CHEQUE"
// that prints nothing (the printer closed, a number that is no document, a share that refuses the text) records
// nothing. The treasury's month: a receipt's cheque of 477,45 and a voucher's of 180,00, each printed through
// its own screens; the issued cheques list the two, and their report reads two cheques, 657,45.
#include "common/extenso.h"
#include "income/frmchequesemitidos.h"
#include "income/frmcupom.h"
#include "income/frmimpressao5.h"
#include "income/frmvale.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "recibostest.h"
#include <QDir>
#include <QPushButton>
#include <QTableView>

using namespace orv;
using namespace orv::test;

namespace {

const QString kJose = QStringLiteral("JOSÉ CONCEIÇÃO");
const QString kMaria = QStringLiteral("MARIA DAS DORES");

// A share that refuses the cheque's text, as a printer switched off does.
class ShareDesligada : public RawOutput {
public:
    void deliver(const QString&, const QByteArray&) override
    {
        throw Error(482, "Não foi possível imprimir em recibozeb2: impressora desligada.");
    }
};

class ChequeImpresso : public RecibosTest {
protected:
    void SetUp() override
    {
        RecibosTest::SetUp();
        addConta("010101", "OFERTAS");
    }
    static void ativar(QWidget* w)
    {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
    FrmImpressao5* impressora()
    {
        QWidget* w = ScreenRegistry::instance().loaded("frmIMPRESSAO5");
        return w && w->isVisible() ? qobject_cast<FrmImpressao5*>(w) : nullptr;
    }
    // "Cheque" chosen as the form of payment on the document shown.
    void emCheque()
    {
        tela->txtforma->dropDown();
        ASSERT_TRUE(tela->txtforma->choose("Cheque"));
    }
    // The receipt of 477,45 to José, paid by cheque (number 1), saved: its print dialog closed, and on the panel
    // the save opens, "IMPRIMIR CHEQUE" and the printer's "&IMPRIMIR".
    void reciboEmCheque()
    {
        abrir();
        ativar(tela);
        typeText(tela->TXTNOME, kJose);
        tela->txtvencimento->setMaskedText("15/12/2026");
        linha("010101", "Aluguel do salão", "477,45");
        emCheque();
        ASSERT_EQ(tela->txtncheque->text(), "1");
        modal.on("frmrelreciboZervo", [](QWidget* w) { w->close(); });
        modal.on("frmcupom", [this](QWidget* w) {
            auto* painel = qobject_cast<FrmCupom*>(w);
            ASSERT_TRUE(painel);
            EXPECT_EQ(painel->cheque->TXTVALOR->text(), "(477,45)");
            userClick(painel->cheque->Command5);
            FrmImpressao5* p = impressora();
            ASSERT_TRUE(p);
            EXPECT_EQ(p->txtorcamento->currentText(), "1");
            userClick(p->cmdImpressao);
            w->close();
        });
        salvar();
        ASSERT_EQ(recibo("1")["NcheQue"], "1");
    }
    // The voucher of 180,00 to Maria, paid by cheque (the number given), saved (its slip printed), then chosen by
    // its number and its "Vales" key pressed: the panel over the voucher's cheque.
    FrmCupom* painelDoVale(const QString& cheque)
    {
        tela = screenAs<FrmVale>("frmvale");
        ativar(tela);
        typeText(tela->TXTNOME, kMaria);
        tela->txtvencimento->setMaskedText("16/12/2026");
        typeText(tela->txtvalor, "180,00");
        emCheque();
        EXPECT_EQ(tela->txtncheque->text(), cheque);
        salvar();
        EXPECT_EQ(storedRow(DataFile::Main, "RecibosVale", "Ficha", "1")["NcheQue"], cheque);
        shares.jobs.clear(); // the voucher's slip
        tela->txtficha->dropDown();
        EXPECT_TRUE(tela->txtficha->choose("1"));
        return abrirPainelDoVale();
    }
    FrmCupom* abrirPainelDoVale()
    {
        ativar(tela);
        tela->Toolbar1->press("Cheque");
        auto* painel = qobject_cast<FrmCupom*>(ScreenRegistry::instance().loaded("frmcupom"));
        EXPECT_TRUE(painel && painel->isVisible());
        return painel;
    }
    QStringList cheques()
    {
        return firstColumn(DataFile::Main, "SELECT NCHEQUE || ' ' || recibo || ' ' || Valor || ' ' || NOMECHEQUE || "
                                           "' ' || COALESCE(usuario, '-') FROM CHEQUE ORDER BY rowid");
    }
};

} // namespace

TEST_F(ChequeImpresso, TheVouchersChequePrintsFromItsPanelAndEachChequeIsRecordedOnceWhenItPrints)
{
    reciboEmCheque();
    ASSERT_EQ(shares.jobs.size(), 1u);
    EXPECT_TRUE(shares.jobs[0].data.contains(QByteArray(56, ' ') + "(477,45)\r\n"));
    EXPECT_EQ(cheques(), QStringList{"1 1 (477,45) " + kJose + " ANA"});
    shares.jobs.clear();
    prompter.clear();

    // The panel shows the voucher's cheque; the printer, the voucher's number and date.
    FrmCupom* painel = painelDoVale("2");
    ASSERT_TRUE(painel);
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados do Vale 1 ?"});
    prompter.clear();
    EXPECT_EQ(painel->cheque->txtrecibo->text(), "1");
    EXPECT_EQ(painel->cheque->TXTNCHEQUE->text(), "2");
    EXPECT_EQ(painel->cheque->TXTVALOR->text(), "(180,00)");
    EXPECT_EQ(painel->cheque->TXTNOMECHEQUE->text(), kMaria);
    userClick(painel->cheque->Command5);
    FrmImpressao5* p = impressora();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->txtorcamento->currentText(), "1");
    EXPECT_EQ(p->txtData->text(), "16/12/2026");
    // Pressed again before printing: still one cheque to print, nothing recorded yet.
    userClick(painel->cheque->Command5);
    EXPECT_EQ(impressora(), p);
    EXPECT_EQ(cheques().size(), 1);
    userClick(p->cmdImpressao);
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_FALSE(impressora());
    ASSERT_EQ(shares.jobs.size(), 1u);
    const QList<QByteArray> texto = shares.jobs[0].data.split('\n');
    EXPECT_EQ(texto.value(1), QByteArray(56, ' ') + "(180,00)\r");
    EXPECT_EQ(texto.value(3), QByteArray(12, ' ') + Extenso("180,00").toLatin1() + "\r");
    EXPECT_EQ(texto.value(6), QByteArray(7, ' ') + "MARIA DAS DORES\r");
    EXPECT_EQ(texto.value(7), QByteArray(37, ' ') + "SAO PAULO  16    dezembro      2026\r");
    EXPECT_EQ(cheques(), (QStringList{"1 1 (477,45) " + kJose + " ANA", "2 VALE 1 (180,00) " + kMaria + " ANA"}));

    // The issued cheques: two, for 657,45, each named by its document.
    ScreenRegistry::instance().show("frmchequesemitidos", ShowMode::Modeless);
    auto* lista = screenAs<FrmChequesEmitidos>("frmchequesemitidos");
    ASSERT_EQ(lista->DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(lista->DBGrid1->model()->index(0, 9).data().toString(), "VALE 1");
    EXPECT_EQ(lista->DBGrid1->model()->index(1, 9).data().toString(), "1");
    retypeText(lista->txtdatade, "01/12/2026");
    retypeText(lista->txtdataate, "31/12/2026");
    userClick(lista->Command1);
    ASSERT_EQ(reports.runs.size(), 1u);
    const auto rel =
        report::Prepared::make(report::Definition::load(reports.runs[0].reportFile), reports.runs[0].selectionFormula);
    EXPECT_EQ(report::shownRows(rel), (QList<QStringList>{{"1", "15/12/2026", kJose, "477,45", "Recibo 1", "ANA"},
                                                          {"2", "16/12/2026", kMaria, "180,00", "Vale 1", "ANA"}}));
    const QString pdf = dataRoot() + "/cheques.pdf";
    ASSERT_TRUE(report::writePdf(rel, pdf, "Relatório de Cheques Emitidos"));
    EXPECT_TRUE(pdfText(pdf).simplified().contains("2 registros 657,45")) << pdfText(pdf).toStdString();
}

// Every way a press of "IMPRIMIR CHEQUE" can end without a printed cheque records none; the cheque printed after
// it is recorded once.
TEST_F(ChequeImpresso, APressThatPrintsNothingRecordsNothing)
{
    const QString naoCadastrado = QStringLiteral("Cupom não cadastrado");
    const QString desligada = QStringLiteral("482-Não foi possível imprimir em recibozeb2: impressora desligada.");
    const struct {
        const char* caso;
        std::function<void(FrmImpressao5*)> depois; // what the clerk does on the printer
        QStringList mensagens;
        bool aberta; // the printer is still open after it
    } casos[] = {
        {"the printer closed", [](FrmImpressao5* p) { p->close(); }, {}, false},
        {"Esc on the printer",
         [](FrmImpressao5* p) {
             p->activateWindow();
             QApplication::setActiveWindow(p);
             p->setFocus();
             userKey(p, Qt::Key_Escape);
         },
         {},
         false},
        {"a number that is no voucher",
         [](FrmImpressao5* p) {
             retypeText(p->txtorcamento->lineEdit(), "9");
             userClick(p->cmdImpressao);
         },
         {naoCadastrado},
         false},
        {"a share that refuses the text",
         [](FrmImpressao5* p) {
             ShareDesligada desligadaDeVez;
             RawOutput::install(&desligadaDeVez);
             userClick(p->cmdImpressao);
             RawOutput::install(nullptr);
         },
         {desligada},
         true},
    };
    FrmCupom* painel = painelDoVale("1");
    ASSERT_TRUE(painel);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        RawOutput::install(&shares);
        prompter.clear();
        userClick(painel->cheque->Command5);
        FrmImpressao5* p = impressora();
        ASSERT_TRUE(p);
        EXPECT_EQ(p->txtorcamento->currentText(), "1");
        c.depois(p);
        RawOutput::install(&shares);
        EXPECT_EQ(prompter.texts(), c.mensagens);
        EXPECT_EQ(impressora() != nullptr, c.aberta);
        EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 0);
        EXPECT_TRUE(shares.jobs.empty());
        if (FrmImpressao5* aberta = impressora()) aberta->close();
    }
    // Printed at last: one row. "ETIQUETA" prints one more and records none.
    prompter.clear();
    userClick(painel->cheque->Command5);
    ASSERT_TRUE(impressora());
    userClick(impressora()->cmdImpressao);
    userClick(painel->cheque->Command11);
    ASSERT_TRUE(impressora());
    userClick(impressora()->cmdImpressao);
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_EQ(shares.jobs.size(), 2u);
    EXPECT_EQ(cheques(), QStringList{"1 VALE 1 (180,00) " + kMaria + " ANA"});
}
