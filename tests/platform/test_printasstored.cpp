// Every print of a stored record that a register prints while it shows that record: a screen showing the record
// as stored prints it without a word; one showing a printed field typed over and not saved prints nothing and says
// what differs and what makes it print; once "Alterar" has stored the change, the print shows the new value.
#include "accounts/frmpagar.h"
#include "accounts/pagartest.h"
#include "common/trataerro.h"
#include "convention/frmrelficha.h"
#include "convention/frmtorvesan.h"
#include "members/frmcertificado.h"
#include "members/frmidentidade.h"
#include "members/frmmedica.h"
#include "members/frmmembros.h"
#include "ministers/frmcadobreiros.h"
#include "ministers/frmrelsubsidio.h"
#include "ministers/frmsubsidio.h"
#include "platform/db/database.h"
#include "platform/os/legacypaths.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/registerscreen.h"
#include "platform/ui/screenregistry.h"
#include "shell/authorization/frmautorizacao.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace orv::test {
namespace {

class Registros;

struct Impressao {
    const char* nome;
    // The record stored and shown on its screen, as the user shows it.
    void (Registros::*mostrar)();
    const char* tela;
    const char* caixa;    // a box the print shows
    const char* digitado; // typed over it
    // The print, as the user reaches it.
    void (Registros::*imprimir)();
    const char* arquivo;
    const char* formula;
    QString recusa;
    QStringList alteracao; // what "Alterar" asks and says, each answered Sim
    const char* gravado;   // printed before the change
    const char* novo;      // printed after it
};
void PrintTo(const Impressao& i, std::ostream* os) { *os << i.nome; }

void inserir(const QString& tabela, const QVariantMap& campos)
{
    QStringList nomes;
    for (const QString& c : campos.keys()) nomes << '"' + c + '"';
    db::execute(DataFile::Main,
                "INSERT INTO " + tabela + " (" + nomes.join(", ") + ") VALUES (" +
                    QStringList(nomes.size(), "?").join(", ") + ")",
                campos.values());
}

void escolher(QWidget* lista, const QString& texto)
{
    auto* c = qobject_cast<SortedCombo*>(lista);
    ASSERT_NE(c, nullptr);
    c->dropDown();
    ASSERT_TRUE(c->choose(texto)) << texto.toStdString();
}

void ativar(QWidget* w)
{
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
}

// The registers and their prints, each record stored and shown as the user shows it.
class Registros : public OrvelaTest {
public:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"pastores", "Insert"});
        loginAs("ANA");
    }
    QWidget* tela(const char* nome) { return ScreenRegistry::instance().screen(nome); }
    QWidget* caixa(const char* tela, const char* nome) { return boxOnScreenOrShown(this->tela(tela), nome); }
    void tecla(const char* tela, const char* k)
    {
        auto* t = qobject_cast<RegisterScreen*>(this->tela(tela));
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->Toolbar1->press(k)) << k;
    }

    // Cadastro de Obreiros: card 1 chosen by its number; "Ficha" prints its history sheet.
    void obreiro()
    {
        inserir("obreiros", {{"Sistema", 1},
                             {"Ficha", "1"},
                             {"nome", "JOSÉ CONCEIÇÃO"},
                             {"registro", "DIÁCONO"},
                             {"nascimento", "10/05/1970"},
                             {"endereco", "RUA DAS FLORES, 10"}});
        ativar(tela("frmcadobreiros"));
        escolher(caixa("frmcadobreiros", "txtficha"), "1");
    }
    void fichaDoObreiro() { tecla("frmcadobreiros", "Ficha"); }

    // Plano de saúde: card 1 chosen by its number; "Relatorio" and the report dialog's only button.
    void saude()
    {
        inserir("saude", {{"Sistema", 1}, {"Ficha", "1"}, {"nome", "JOSÉ CONCEIÇÃO"}, {"profissao", "PEDREIRO"}});
        ativar(tela("frmmedica"));
        escolher(caixa("frmmedica", "txtficha"), "1");
    }
    void relatorioDaSaude()
    {
        tecla("frmmedica", "Relatorio");
        auto* r = screenAs<FrmRelMedica>("frmrelmedica");
        userClick(r->cmdrelmedica);
        r->close();
    }

    // Cadastro TORVESAN: registration 1 saved from the screen, then chosen by its number (its dues come up
    // beside it).
    void torvesan()
    {
        auto* t = screenAs<FrmTorvesan>("frmtorvesan");
        ativar(t);
        porCima(caixa("frmtorvesan", "txtnome"), "JOSÉ CONCEIÇÃO");
        chooseAsUser(t->txtregistro, "PRESBITERO");
        prompter.answers = {AnswerYes};
        tecla("frmtorvesan", "Salvar");
        ASSERT_EQ(storedRow(DataFile::Main, "torvesan", "Ficha", "1")["nome"], "JOSÉ CONCEIÇÃO");
        escolher(t->txtficha, "1");
    }
    // "Ficha", then "VISUALIZAR".
    void fichaDaTorvesan()
    {
        tecla("frmtorvesan", "Ficha");
        userClick(screenAs<FrmRelFicha>("frmrelficha")->Command1);
    }
    // The dues' "RECIBO 2008", then "VISUALIZAR 02 VIAS MATRICULA E INSCRIÇÃO".
    void reciboDaTorvesan()
    {
        userClick(caixa("frmtorvesan", "Command4"));
        QWidget* recibo = ScreenRegistry::instance().loaded("frmrecibo2008");
        ASSERT_TRUE(recibo && recibo->isVisible());
        userClick(recibo->findChild<QPushButton*>("Command1"));
    }

    // Cadastro de Subsídio: account 1 chosen by its number; "Relatorio", its name chosen under "Por Nome",
    // "Visualizar".
    void subsidio()
    {
        inserir("subsidio", {{"Sistema", 1},
                             {"Ficha", "1"},
                             {"nome", "JOSÉ CONCEIÇÃO"},
                             {"IGREJA", "SEDE"},
                             {"CA2006", "1.200,00"},
                             {"c2006", "321,00"},
                             {"d2006", "0,00"},
                             {"cs2006", "0,00"}});
        ativar(tela("frmsubsidio"));
        escolher(caixa("frmsubsidio", "txtficha"), "1");
    }
    void relatorioDoSubsidio()
    {
        tecla("frmsubsidio", "Relatorio");
        auto* r = screenAs<FrmRelSubsidio>("frmrelsubsidio");
        escolher(r->form().box("TXTNOME"), "JOSÉ CONCEIÇÃO");
        userClick(r->Command2);
        r->close();
    }

    // Cadastro de Membros: member 5 chosen by name; "Carteira", the authorization password, "Tela".
    void membro()
    {
        inserir("membros", {{"Sistema", 5},
                            {"Ficha", "5"},
                            {"nr_Ficha", "5"},
                            {"nome", "ANA SOUZA"},
                            {"registro", "MEMBRO"},
                            {"rg", "12.345.678-9"}});
        ativar(tela("Frmmembros"));
        escolher(caixa("Frmmembros", "TXTNOME"), "ANA SOUZA");
    }
    void carteiraDoMembro()
    {
        modal.on("frmlogin2", [](QWidget* w) {
            auto* d = static_cast<FrmAutorizacao*>(w);
            d->txtSenha->setText("tobilesk");
            d->cmdOK->click();
        });
        FrmIdentidade* carteira = nullptr;
        modal.on("frmidentidade", [&](QWidget* w) { carteira = static_cast<FrmIdentidade*>(w); });
        tecla("Frmmembros", "Carteira");
        ASSERT_NE(carteira, nullptr);
        userClick(carteira->cmdvisualiza);
        carteira->close();
    }

    // Certificado: certificate 7 chosen by name under "Certificamos que:"; "Impressão", "Visualiza".
    void certificado()
    {
        inserir("certificado", {{"Sistema", 7}, {"Ficha", "7"}, {"nome", "BRUNO LIMA"}, {"filiacao", "PEDRO LIMA"}});
        ativar(tela("frmcertificado"));
        escolher(caixa("frmcertificado", "TXTNOME"), "BRUNO LIMA");
    }
    void visualizaCertificado()
    {
        tecla("frmcertificado", "Impressão");
        auto* i = screenAs<FrmInpressao>("frminpressao");
        userClick(i->cmdvisualiza);
        i->close();
    }

    // Contas a Pagar: a payable by cheque chosen in the list; "IMPRIMIR CHEQUE".
    void conta()
    {
        contaEmCheque("1.234,56", "JOSÉ CONCEIÇÃO");
        ativar(tela("frmpagar"));
        escolherConta();
    }
    void escolherConta()
    {
        auto* pagar = screenAs<FrmPagar>("frmpagar");
        ASSERT_EQ(pagar->grade()->rowCount(), 1);
        QTest::mouseClick(pagar->DBGrid1->viewport(), Qt::LeftButton, {},
                          pagar->DBGrid1->visualRect(pagar->grade()->index(0, 1)).center());
        ASSERT_TRUE(pagar->carregado());
    }
    void chequeDaConta() { userClick(screenAs<FrmPagar>("frmpagar")->cmdcheque); }

    // Over a box as the user types: a click, what it holds selected, the text typed; the box is not left.
    static void porCima(QWidget* c, const QString& texto)
    {
        ativar(c->window());
        userClick(c);
        if (auto* l = qobject_cast<QComboBox*>(c)) l->lineEdit()->selectAll();
        else qobject_cast<QLineEdit*>(c)->selectAll();
        userTypes(c->window(), texto);
    }
    // The print as it comes out of the report engine, its text.
    QString impresso(const ReportRun& r)
    {
        ReportRunner::install(nullptr);
        QDir(outputDir()).removeRecursively();
        const bool ok = Guarded([&] { RunReport({r.reportFile, r.selectionFormula, "", 1, ""}); });
        ReportRunner::install(&reports);
        const QStringList pdfs = QDir(outputDir()).entryList({"*.pdf"});
        if (!ok || pdfs.size() != 1) return {};
        return pdfText(QDir(outputDir()).filePath(pdfs[0])).simplified();
    }
    // The print pressed: what it says, and the text of what it runs (empty when nothing runs).
    QString imprimir(const Impressao& c, QStringList& ditos)
    {
        prompter.clear();
        reports.runs.clear();
        (this->*c.imprimir)();
        ditos = prompter.texts();
        if (reports.runs.empty()) return {};
        EXPECT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(reports.runs[0].reportFile, c.arquivo);
        EXPECT_EQ(reports.runs[0].selectionFormula, c.formula);
        return impresso(reports.runs[0]);
    }
};

class ImpressaoComoGravada : public Registros, public ::testing::WithParamInterface<Impressao> {};

QString fichaNaTela(const QString& diferenca, const QString& numero, const QString& lista)
{
    return "A ficha " + numero + " na tela não é a gravada: " + diferenca + ". Clique em Alterar para gravá-la antes " +
           "de imprimir, ou escolha a ficha " + numero + " em " + lista + " para imprimir a gravada.";
}

const QString kAlteracao1 = QStringLiteral("Confirma a Alteração da Ficha  -  1  ?");
// The registration's dues, shown beside it, are stored with it.
const QStringList kAlteracaoTorvesan = {"Confirma a Alteração dos VALORES  da Ficha -  1  ?", kAlteracao1};

const Impressao kImpressoes[] = {
    {"CadastroDeObreirosFicha",
     &Registros::obreiro,
     "frmcadobreiros",
     "txtendereco",
     "RUA NOVA, 20",
     &Registros::fichaDoObreiro,
     "C:\\orvelarel\\Relhistorico.rpt",
     "{obreiros.sistema}=1",
     fichaNaTela("Endereço RUA NOVA, 20 (gravado: RUA DAS FLORES, 10)", "1", "Numero de Ficha"),
     {kAlteracao1, "Alterado Com Sucesso!"},
     "RUA DAS FLORES, 10",
     "RUA NOVA, 20"},
    {"PlanoDeSaudeRelatorio",
     &Registros::saude,
     "frmmedica",
     "txtprofissao",
     "CARPINTEIRO",
     &Registros::relatorioDaSaude,
     "C:\\orvelarel\\Relmedica.rpt",
     "{saude.sistema}=1",
     fichaNaTela("Profissão CARPINTEIRO (gravado: PEDREIRO)", "1", "Numero de Ficha"),
     {kAlteracao1},
     "PEDREIRO",
     "CARPINTEIRO"},
    {"TorvesanFicha", &Registros::torvesan, "frmtorvesan", "txtnome", "JOSÉ DA CONCEIÇÃO", &Registros::fichaDaTorvesan,
     "C:\\orvelarel\\RelFormTorvesan.rpt", "{TORVESAN.SISTEMA}=1",
     fichaNaTela("Nome JOSÉ DA CONCEIÇÃO (gravado: JOSÉ CONCEIÇÃO)", "1", "N.Ficha"), kAlteracaoTorvesan,
     "JOSÉ CONCEIÇÃO", "JOSÉ DA CONCEIÇÃO"},
    {"TorvesanRecibo2008", &Registros::torvesan, "frmtorvesan", "txtnome", "JOSÉ DA CONCEIÇÃO",
     &Registros::reciboDaTorvesan, "C:\\orvelarel\\Relrectorvesan2008.rpt", "{torvesan.sistema}=1",
     fichaNaTela("Nome JOSÉ DA CONCEIÇÃO (gravado: JOSÉ CONCEIÇÃO)", "1", "N.Ficha"), kAlteracaoTorvesan,
     "Recebemos de JOSÉ CONCEIÇÃO", "Recebemos de JOSÉ DA CONCEIÇÃO"},
    {"SubsidioPorNome",
     &Registros::subsidio,
     "frmsubsidio",
     "txtc2006",
     "654",
     &Registros::relatorioDoSubsidio,
     "C:\\OrvelaRel\\Relsubsidio.rpt",
     "{subsidio.sistema}=1",
     fichaNaTela("Credito Mensal (Subsídio de 2006) 654,00 (gravado: 321,00)", "1", "Numero de Ficha"),
     {kAlteracao1},
     "321,00",
     "654,00"},
    {"CarteiraDoMembro",
     &Registros::membro,
     "Frmmembros",
     "txtrg",
     "98.765.432-1",
     &Registros::carteiraDoMembro,
     "C:\\orvelarel\\Relcarteira.rpt",
     "{membros.sistema}=5",
     fichaNaTela("RG 98.765.432-1 (gravado: 12.345.678-9)", "5", "Numero de Ficha"),
     {"Confirma a Alteração da Ficha  -  5  ?"},
     "RG 12.345.678-9",
     "RG 98.765.432-1"},
    {"Certificado",
     &Registros::certificado,
     "frmcertificado",
     "txtfiliacao",
     "PAULO LIMA",
     &Registros::visualizaCertificado,
     "C:\\OrvelaRel\\Relvisualizacertificado.rpt",
     "{certificado.sistema}=7",
     "O certificado 7 na tela não é o gravado: Filho de PAULO LIMA (gravado: PEDRO LIMA). Clique em Alterar para "
     "gravá-lo antes de imprimir, ou escolha-o de novo em Certificamos que para imprimir o gravado.",
     {"Confirma a Alteração do Certificado  -  7  ?"},
     "PEDRO LIMA",
     "PAULO LIMA"},
    {"ContasAPagarCheque",
     &Registros::conta,
     "frmpagar",
     "txtportador",
     "MARIA DA SILVA",
     &Registros::chequeDaConta,
     "C:\\OrvelaRel\\relCHEQUE.rpt",
     "{Pagar.linha}=1",
     "A conta na tela não é a gravada: Nominal MARIA DA SILVA (gravado: JOSÉ CONCEIÇÃO). Clique em Alterar para "
     "gravá-la antes de imprimir, ou escolha-a de novo na lista para imprimir a gravada.",
     {"Confirma esta Alteração?"},
     "JOSÉ CONCEIÇÃO",
     "MARIA DA SILVA"},
};

} // namespace

TEST_P(ImpressaoComoGravada, PrintsTheRecordShownAsStoredAndRefusesOneShownOtherwise)
{
    const Impressao& c = GetParam();
    (this->*c.mostrar)();
    if (HasFatalFailure()) return;
    QStringList ditos;

    // Shown as stored: printed without a word.
    QString texto = imprimir(c, ditos);
    EXPECT_EQ(ditos, QStringList{});
    EXPECT_TRUE(texto.contains(c.gravado)) << texto.toStdString();

    // A printed field typed over and not saved: nothing printed, the difference and the way out said.
    porCima(caixa(c.tela, c.caixa), c.digitado);
    texto = imprimir(c, ditos);
    EXPECT_EQ(ditos, QStringList{c.recusa});
    EXPECT_TRUE(reports.runs.empty());
    if (!prompter.calls.empty()) {
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_EQ(prompter.last().title, "Advertência");
    }

    // The advice followed: "Alterar", and the print shows the new value.
    prompter.clear();
    prompter.answers = std::deque<int>(c.alteracao.size(), AnswerYes);
    ASSERT_TRUE(qobject_cast<KeyToolbar*>(tela(c.tela)->findChild<KeyToolbar*>("Toolbar1"))->press("Alterar"));
    EXPECT_EQ(prompter.texts(), c.alteracao);
    // The payables screen clears itself after a change: the payable is chosen again.
    if (QLatin1String(c.tela) == QLatin1String("frmpagar")) escolherConta();
    texto = imprimir(c, ditos);
    EXPECT_EQ(ditos, QStringList{});
    EXPECT_TRUE(texto.contains(c.novo)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(c.gravado)) << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Impressoes, ImpressaoComoGravada, ::testing::ValuesIn(kImpressoes),
                         [](const ::testing::TestParamInfo<Impressao>& i) { return std::string(i.param.nome); });

} // namespace orv::test

namespace orv::test {
namespace {
// A print refused over a box "Alterar" would refuse too: that refusal comes first, so that the advice works.
struct AntesDeAlterar {
    const char* nome;
    void (Registros::*mostrar)();
    const char* tela;
    const char* caixa;
    const char* teclas; // typed into the box emptied
    void (Registros::*imprimir)();
    QString recusa;
};
void PrintTo(const AntesDeAlterar& a, std::ostream* os) { *os << a.nome; }

const AntesDeAlterar kAntesDeAlterar[] = {
    {"DataQueNaoExiste", &Registros::obreiro, "frmcadobreiros", "txtnascimento", "31021970", &Registros::fichaDoObreiro,
     "A ficha 1 na tela não é a gravada: Dt. Nasc 31/02/1970 (gravado: 10/05/1970). Digite uma data válida. Depois "
     "clique em Alterar para gravá-la antes de imprimir, ou escolha a ficha 1 em Numero de Ficha para imprimir a "
     "gravada."},
    {"VencimentoQueNaoExiste", &Registros::conta, "frmpagar", "txtvencimento", "31022026", &Registros::chequeDaConta,
     "A conta na tela não é a gravada: Vencimento 31/02/2026 (gravado: 20/12/2026). Digite uma data válida. Depois "
     "clique em Alterar para gravá-la antes de imprimir, ou escolha-a de novo na lista para imprimir a gravada."},
};

class RecusaAntesDoConselho : public Registros, public ::testing::WithParamInterface<AntesDeAlterar> {};
} // namespace

TEST_P(RecusaAntesDoConselho, SaysWhatAlterarWouldRefuseBeforeItsAdvice)
{
    const AntesDeAlterar& a = GetParam();
    (this->*a.mostrar)();
    if (HasFatalFailure()) return;
    retypeText(caixa(a.tela, a.caixa), a.teclas);
    prompter.clear();
    reports.runs.clear();
    (this->*a.imprimir)();
    EXPECT_EQ(prompter.texts(), QStringList{a.recusa});
    EXPECT_TRUE(reports.runs.empty());
    // What the advice names is what "Alterar" says.
    prompter.clear();
    prompter.answers = {AnswerNo};
    ASSERT_TRUE(qobject_cast<KeyToolbar*>(tela(a.tela)->findChild<KeyToolbar*>("Toolbar1"))->press("Alterar"));
    ASSERT_FALSE(prompter.texts().isEmpty());
    EXPECT_TRUE(a.recusa.contains(". " + prompter.texts().constFirst() + " Depois"))
        << prompter.texts().join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Casos, RecusaAntesDoConselho, ::testing::ValuesIn(kAntesDeAlterar),
                         [](const ::testing::TestParamInfo<AntesDeAlterar>& i) { return std::string(i.param.nome); });

} // namespace orv::test
