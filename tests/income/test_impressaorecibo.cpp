#include "recibostest.h"
#include "common/extenso.h"
#include "income/frmrelrecibozervo.h"
#include "platform/ui/screenregistry.h"
#include <QPushButton>

// The receipt print dialog prints the receipt as stored: while the receipt screen shows that receipt otherwise in
// anything a print shows (total, lines, payee, date, bank...), each print says what differs and what makes it
// print, and prints nothing; what a print does not show does not hold it back.
namespace orv::test {
namespace {

struct Botao {
    const char* nome;
    const char* arquivo;
};
const Botao kBotoes[] = {{"Command1", "RelreciboZERVO"},
                         {"Command2", "RelreciboZERVOb"},
                         {"Command3", "RelreciboZERVObanco"},
                         {"Command4", "RelreciboZERVOcopia"},
                         {"Command5", "RelreciboZERVOcopiaINF"}};

// What a print refused over receipt 1 says: where the screen differs and, when "Alterar" would refuse too,
// what it refuses first.
QString naoEOGravado(const QString& diferencas, const QString& antes = {})
{
    return "O recibo 1 na tela não é o gravado: " + diferencas + "." +
           (antes.isEmpty() ? "" : " " + antes + " Depois") + (antes.isEmpty() ? " Clique" : " clique") +
           " em Alterar para gravá-lo antes de imprimir, ou escolha o recibo 1 em RECIBO Nº para imprimir o gravado.";
}
const QString kSomaDasLinhas = QStringLiteral("O Total do Recibo não é a soma das linhas (400,00): corrija o total ou "
                                              "as linhas.");

struct Caso {
    const char* nome;
    void (*mudar)(FrmRecibos*);
    // What each of the five prints says, in the order of the buttons; empty: it prints.
    QStringList mensagens;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// Over a box as the user types: a click, what it holds selected, the text typed.
void porCima(QWidget* caixa, const QString& texto)
{
    userClick(caixa);
    if (auto* c = qobject_cast<QComboBox*>(caixa)) c->lineEdit()->selectAll();
    else qobject_cast<QLineEdit*>(caixa)->selectAll();
    userTypes(caixa->window(), texto);
}

const QString kTotal = naoEOGravado("Total do Recibo 500,00 (gravado: 400,00)", kSomaDasLinhas);
const QString kFavorecido = naoEOGravado(
    "Favorecido MARIA DA SILVA (gravado: JOSÉ CONCEIÇÃO); CPF CIC-M (gravado: 123.456.789-00); R.G. RG-M (gravado: "
    "12.345.678-9)");
const QString kFavorecidoECpf =
    naoEOGravado("Favorecido MARIA DA SILVA (gravado: JOSÉ CONCEIÇÃO); CPF CIC-M (gravado: 123.456.789-00)");
const QString kData = naoEOGravado("São Paulo (data) 06/03/2026 (gravado: 05/03/2026)");
const QString kAgencia = naoEOGravado("Agência 0002 (gravado: 0001)");
const QString kSemALinha = naoEOGravado("Total do Recibo 300,00 (gravado: 400,00); as linhas");

const Caso kCasos[] = {
    {"NadaMudado", [](FrmRecibos*) {}, {{}, {}, {}, {}, {}}},
    // 500 typed into "Total do Recibo" and the box not left.
    {"Total500", [](FrmRecibos* t) { porCima(t->Text1, "500"); }, {kTotal, kTotal, kTotal, kTotal, kTotal}},
    // Another payee chosen: the back side prints no payee, the information sheet no R.G.
    {"OutroFavorecido",
     [](FrmRecibos* t) { chooseAsUser(t->txtmembro, "MARIA DA SILVA"); },
     {kFavorecido, {}, kFavorecido, kFavorecido, kFavorecidoECpf}},
    {"OutraData", [](FrmRecibos* t) { porCima(t->txtvencimento, "06032026"); }, {kData, {}, kData, kData, kData}},
    // The branch: on the deposit receipt and the information sheet only.
    {"OutraAgencia", [](FrmRecibos* t) { porCima(t->txtagencia, "0002"); }, {{}, {}, kAgencia, {}, kAgencia}},
    // A line removed: the total follows the lines, which "Alterar" takes as they are.
    {"LinhaRemovida",
     [](FrmRecibos* t) {
         QAbstractItemView* g = t->grdItens;
         QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(1, 3)).center());
         userClick(t->Command4);
     },
     {kSemALinha, kSemALinha, kSemALinha, kSemALinha, kSemALinha}},
    // Found by its payee's name, the bank shows as stored, as by its number: every print goes.
    {"PeloNome",
     [](FrmRecibos* t) {
         t->novo();
         t->TXTNOME->dropDown();
         ASSERT_TRUE(t->TXTNOME->choose("JOSÉ CONCEIÇÃO"));
         ASSERT_EQ(t->txtagencia->text(), "0001");
         ASSERT_EQ(t->txtbanco->currentText(), "Banco do Brasil");
         ASSERT_EQ(t->txtconta->text(), "12345-6");
     },
     {{}, {}, {}, {}, {}}},
    // Found by name, then its branch typed over: the bank's prints say so, as by its number.
    {"PeloNomeOutraAgencia",
     [](FrmRecibos* t) {
         t->novo();
         t->TXTNOME->dropDown();
         ASSERT_TRUE(t->TXTNOME->choose("JOSÉ CONCEIÇÃO"));
         porCima(t->txtagencia, "0002");
     },
     {{}, {}, kAgencia, {}, kAgencia}},
};

class ImpressaoDoRecibo : public RecibosTest, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        RecibosTest::SetUp();
        addMembro("7", "MARIA DA SILVA");
        // Receipt 1 of 400,00 in two lines, paid in cash, with the bank of a deposit.
        income::salvarRecibo(
            {{"nome", "JOSÉ CONCEIÇÃO"},
             {"cic", "123.456.789-00"},
             {"rg", "12.345.678-9"},
             {"Text1", "400,00"},
             {"Text2", Extenso("400,00")},
             {"FORMA", "Dinheiro"},
             {"formacod", "1"},
             {"formacodtexto", "1"},
             {"VENCIMENTO", "05/03/2026"},
             {"vencimentodt", "05/03/2026"},
             {"vencimentotexto", "05 de março de 2026"},
             {"banco", "Banco do Brasil"},
             {"AGENCIA", "0001"},
             {"conta", "12345-6"},
             {"NcheQue", "0"}},
            {{"010101", "DÍZIMOS", "DÍZIMO DE MARÇO", "300,00"}, {"010102", "OFERTAS", "OFERTA DO CULTO", "100,00"}});
        abrir();
        QApplication::setActiveWindow(tela);
        tela->txtficha->dropDown();
        ASSERT_TRUE(tela->txtficha->choose("1"));
        ASSERT_EQ(tela->Text1->text(), "400,00");
    }
    // "Relatorio", then the print's button; what it says.
    QStringList imprimir(const Botao& b)
    {
        prompter.clear();
        prompter.answers = {AnswerYes};
        reports.runs.clear();
        tela->Toolbar1->press("Relatorio");
        auto* dialogo = screenAs<FrmRelReciboZervo>("frmrelreciboZervo");
        dialogo->activateWindow();
        QApplication::setActiveWindow(dialogo);
        userClick(dialogo->findChild<QPushButton*>(b.nome));
        return prompter.texts();
    }
};

} // namespace

TEST_P(ImpressaoDoRecibo, EachPrintSaysWhereTheScreenIsNotTheStoredReceipt)
{
    const Caso& c = GetParam();
    c.mudar(tela);
    if (HasFatalFailure()) return;
    for (int i = 0; i < 5; ++i) {
        const Botao& b = kBotoes[i];
        const QString mensagem = c.mensagens[i];
        EXPECT_EQ(imprimir(b), mensagem.isEmpty() ? QStringList{} : QStringList{mensagem}) << b.nome;
        if (!mensagem.isEmpty()) {
            EXPECT_TRUE(reports.runs.empty()) << b.nome;
            EXPECT_EQ(prompter.last().title, "Advertência");
            EXPECT_EQ(prompter.last().icon, Icon::Warning);
            continue;
        }
        ASSERT_EQ(reports.runs.size(), 1u) << b.nome;
        EXPECT_EQ(reports.runs[0].reportFile, QString("C:\\orvelarel\\%1.rpt").arg(b.arquivo));
        EXPECT_EQ(reports.runs[0].selectionFormula, "{recibos.sistema}=1");
    }
    // Nothing printed or refused changes the receipt.
    EXPECT_EQ(recibo("1")["Text1"], "400,00");
    EXPECT_EQ(count("Itens1"), 2);
}

INSTANTIATE_TEST_SUITE_P(Casos, ImpressaoDoRecibo, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// A total typed and not saved, to the end: the refusal's advice followed in one step (a line of 100,00 makes
// the lines agree with the 500,00 typed), "Alterar" then goes, and the receipt prints at 500,00 with its words.
TEST_F(RecibosTest, APrintRefusedForATotalNotSavedPrintsOnceTheAdviceIsFollowed)
{
    ReportRunner::install(nullptr);
    addConta("010101", "DÍZIMOS");
    addConta("010102", "OFERTAS");
    income::salvarRecibo({{"nome", "JOSÉ CONCEIÇÃO"}, {"Text1", "400,00"}, {"VENCIMENTO", "05/03/2026"}},
                         {{"010101", "DÍZIMOS", "DÍZIMO DE MARÇO", "400,00"}});
    abrir();
    QApplication::setActiveWindow(tela);
    tela->txtficha->dropDown();
    ASSERT_TRUE(tela->txtficha->choose("1"));
    porCima(tela->Text1, "500");

    tela->Toolbar1->press("Relatorio");
    auto* dialogo = screenAs<FrmRelReciboZervo>("frmrelreciboZervo");
    QApplication::setActiveWindow(dialogo);
    prompter.clear();
    userClick(dialogo->Command1);
    EXPECT_EQ(prompter.texts(),
              QStringList{"O recibo 1 na tela não é o gravado: Total do Recibo 500,00 (gravado: 400,00). O Total do "
                          "Recibo não é a soma das linhas (400,00): corrija o total ou as linhas. Depois clique em "
                          "Alterar para gravá-lo antes de imprimir, ou escolha o recibo 1 em RECIBO Nº para imprimir o "
                          "gravado."});
    EXPECT_TRUE(ScreenRegistry::instance().loaded("frmrelreciboZervo")->isVisible());

    digitarLinha("OFERTA DO CULTO", "010102", "100,00");
    ASSERT_EQ(tela->Text1->text(), "500,00");
    prompter.clear();
    prompter.answers = {AnswerYes};
    tela->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  1  ?"});
    EXPECT_EQ(recibo("1")["Text1"], "500,00");

    prompter.clear();
    QApplication::setActiveWindow(dialogo);
    userClick(dialogo->Command1);
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join(" | ").toStdString();
    const QString pdf = printThePreview();
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = pdfText(pdf).simplified();
    EXPECT_TRUE(texto.contains("R$ 500,00 (QUINHENTOS REAIS)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("OFERTA DO CULTO")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("R$ 400,00")) << texto.toStdString();
}

} // namespace orv::test
