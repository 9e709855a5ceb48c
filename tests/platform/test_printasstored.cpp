// Every print of a stored record that a register prints while it shows that record: a screen showing the record
// as stored prints it without a word; one showing a printed field typed over and not saved prints nothing and says
// what differs and what makes it print; once "Alterar" has stored the change, the print shows the new value.
#include "accounts/frmpagar.h"
#include "accounts/pagartest.h"
#include "buscaderecibos.h"
#include "income/frmrelrecibozervo.h"
#include "income/tesouraria.h"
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
        auto* barra = this->tela(tela)->findChild<KeyToolbar*>();
        ASSERT_NE(barra, nullptr);
        ASSERT_TRUE(barra->press(k)) << k;
    }

    // A register's list, dropped down and the entry clicked, as the user chooses a record.
    void naLista(const char* t, const char* lista, const QString& texto)
    {
        ativar(tela(t));
        escolher(caixa(t, lista), texto);
    }
    // The browse key "Proximo" until the number box shows the record.
    void proximoAte(const char* t, const QString& numero)
    {
        ativar(tela(t));
        for (int i = 0; i < 3 && boxText(caixa(t, "txtficha")) != numero; ++i) tecla(t, "Proximo");
        ASSERT_EQ(boxText(caixa(t, "txtficha")), numero);
    }
    // "Localiza": the number typed into its dialog, "ok".
    void localiza(const char* t, const char* dialogo, const QString& numero)
    {
        modal.on(dialogo, [numero](QWidget* d) {
            auto* caixaDoNumero = qobject_cast<QLineEdit*>(findBox(d, "txtlocrecibo"));
            ASSERT_NE(caixaDoNumero, nullptr);
            typeText(caixaDoNumero, numero);
            userClick(findBox(d, "cmdOK"));
        });
        ativar(tela(t));
        tecla(t, "Localiza");
    }

    // Cadastro de Obreiros: card 1 chosen by its number; "Ficha" prints its history sheet.
    void guardarObreiro()
    {
        inserir("obreiros", {{"Sistema", 1},
                             {"Ficha", "1"},
                             {"nome", "JOSÉ CONCEIÇÃO"},
                             {"registro", "DIÁCONO"},
                             {"nascimento", "10/05/1970"},
                             {"endereco", "RUA DAS FLORES, 10"}});
    }
    void obreiro()
    {
        guardarObreiro();
        naLista("frmcadobreiros", "txtficha", "1");
    }
    void fichaDoObreiro() { tecla("frmcadobreiros", "Ficha"); }

    // Plano de saúde: card 1 chosen by its number; "Relatorio" and the report dialog's only button.
    void guardarSaude()
    {
        inserir("saude", {{"Sistema", 1}, {"Ficha", "1"}, {"nome", "JOSÉ CONCEIÇÃO"}, {"profissao", "PEDREIRO"}});
    }
    void saude()
    {
        guardarSaude();
        naLista("frmmedica", "txtficha", "1");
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
    void guardarTorvesan()
    {
        auto* t = screenAs<FrmTorvesan>("frmtorvesan");
        ativar(t);
        porCima(caixa("frmtorvesan", "txtnome"), "JOSÉ CONCEIÇÃO");
        chooseAsUser(t->txtregistro, "PRESBITERO");
        prompter.answers = {AnswerYes};
        tecla("frmtorvesan", "Salvar");
        ASSERT_EQ(storedRow(DataFile::Main, "torvesan", "Ficha", "1")["nome"], "JOSÉ CONCEIÇÃO");
        prompter.clear();
    }
    void torvesan()
    {
        guardarTorvesan();
        naLista("frmtorvesan", "txtficha", "1");
    }
    // "Ficha", then "VISUALIZAR".
    void fichaDaTorvesan()
    {
        tecla("frmtorvesan", "Ficha");
        userClick(screenAs<FrmRelFicha>("frmrelficha")->Command1);
    }
    // The dues' "RECIBO 2008", then "VISUALIZAR 02 VIAS MATRICULA E INSCRIÇÃO".
    void reciboDaTorvesan() { reciboDe("Command4", "frmrecibo2008"); }
    // The dues' "RECIBO 2005", then "VISUALIZAR 01 VIA".
    void recibo2005DaTorvesan() { reciboDe("Command2", "frmrecibo2005"); }
    void reciboDe(const char* botao, const char* tela)
    {
        // Scrolled to, as the user scrolls the dues to a year out of sight.
        QWidget* b = caixa("frmtorvesan", botao);
        ASSERT_TRUE(bringIntoSight(b));
        userClick(b);
        QWidget* recibo = ScreenRegistry::instance().loaded(tela);
        ASSERT_TRUE(recibo && recibo->isVisible());
        userClick(recibo->findChild<QPushButton*>("Command1"));
        recibo->close();
    }

    // Cadastro de Subsídio: account 1 chosen by its number; "Relatorio", its name chosen under "Por Nome",
    // "Visualizar".
    void guardarSubsidio()
    {
        inserir("subsidio", {{"Sistema", 1},
                             {"Ficha", "1"},
                             {"nome", "JOSÉ CONCEIÇÃO"},
                             {"IGREJA", "SEDE"},
                             {"CA2006", "1.200,00"},
                             {"c2006", "321,00"},
                             {"d2006", "0,00"},
                             {"cs2006", "0,00"}});
    }
    void subsidio()
    {
        guardarSubsidio();
        naLista("frmsubsidio", "txtficha", "1");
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
    void guardarMembro()
    {
        inserir("membros", {{"Sistema", 5},
                            {"Ficha", "5"},
                            {"nr_Ficha", "5"},
                            {"nome", "ANA SOUZA"},
                            {"registro", "MEMBRO"},
                            {"rg", "12.345.678-9"}});
    }
    void membro()
    {
        guardarMembro();
        naLista("Frmmembros", "TXTNOME", "ANA SOUZA");
    }
    // Member 5's RG changed and saved on the consultation screen.
    void rgAlteradoNaConsulta()
    {
        naLista("frmmembroscon", "txtficha", "5");
        porCima(caixa("frmmembroscon", "txtrg"), "98.765.432-1");
        prompter.clear();
        prompter.answers = {AnswerYes};
        tecla("frmmembroscon", "Alterar");
        ASSERT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  5  ?"});
    }
    void carteiraDoMembro() { carteira("Frmmembros"); }
    void carteiraDaConsulta() { carteira("frmmembroscon"); }
    void carteira(const char* tela)
    {
        modal.on("frmlogin2", [](QWidget* w) {
            auto* d = static_cast<FrmAutorizacao*>(w);
            d->txtSenha->setText("tobilesk");
            d->cmdOK->click();
        });
        FrmIdentidade* carteira = nullptr;
        modal.on("frmidentidade", [&](QWidget* w) { carteira = static_cast<FrmIdentidade*>(w); });
        tecla(tela, "Carteira");
        ASSERT_NE(carteira, nullptr);
        userClick(carteira->cmdvisualiza);
        carteira->close();
    }

    // Certificado: certificate 7 chosen by name under "Certificamos que:"; "Impressão", "Visualiza". The
    // certificate is member 7's, who is stored as it certifies him.
    void guardarCertificado()
    {
        inserir("certificado", {{"Sistema", 7}, {"Ficha", "7"}, {"nome", "BRUNO LIMA"}, {"filiacao", "PEDRO LIMA"}});
        inserir("membros", {{"Sistema", 7},
                            {"Ficha", "7"},
                            {"nr_Ficha", "7"},
                            {"nome", "BRUNO LIMA"},
                            {"registro", "MEMBRO"},
                            {"filiação", "PEDRO LIMA"}});
    }
    void certificado()
    {
        guardarCertificado();
        naLista("frmcertificado", "TXTNOME", "BRUNO LIMA");
    }
    // "Certificado" of a member register showing member 7 (chosen by number): the certificate fills from it.
    void certificadoDoMembro(const char* cadastro)
    {
        naLista(cadastro, "txtficha", "7");
        tecla(cadastro, "Certificado");
        QWidget* c = tela("frmcertificado");
        ASSERT_TRUE(c->isVisible());
        ASSERT_EQ(boxText(caixa("frmcertificado", "txtficha")), "7");
        ativar(c);
    }
    void visualizaCertificado()
    {
        tecla("frmcertificado", "Impressão");
        auto* i = screenAs<FrmInpressao>("frminpressao");
        userClick(i->cmdvisualiza);
        i->close();
    }

    // Emissão de Recibos: receipt 1 of 400,00, paid in cash on 05/03/2026; "Relatorio", then "RECIBO".
    void guardarRecibo()
    {
        income::salvarRecibo({{"nome", "JOSÉ CONCEIÇÃO"},
                              {"Text1", "400,00"},
                              {"FORMA", "Dinheiro"},
                              {"VENCIMENTO", "05/03/2026"},
                              {"vencimentodt", "05/03/2026"}},
                             {{"010101", "DÍZIMOS", "DÍZIMO DE MARÇO", "400,00"}});
    }
    void reciboPelaBusca()
    {
        ativar(tela("frmrecibos"));
        pelaBusca(tela("frmrecibos"), "JOSÉ");
    }
    void reciboImpresso()
    {
        tecla("frmrecibos", "Relatorio");
        auto* dialogo = screenAs<FrmRelReciboZervo>("frmrelreciboZervo");
        ativar(dialogo);
        userClick(dialogo->Command1);
        dialogo->close();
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
    // The print pressed runs without a word: the text it prints.
    QString imprimeCalado(void (Registros::*pressionar)(), const QString& arquivo, const QString& formula)
    {
        QStringList ditos;
        const QString texto = imprimir(pressionar, arquivo, formula, ditos);
        EXPECT_EQ(ditos, QStringList{});
        EXPECT_EQ(reports.runs.size(), 1u);
        return texto;
    }
    // The print pressed is refused in these words, and runs nothing.
    void recusada(void (Registros::*pressionar)(), const QString& arquivo, const QString& formula,
                  const QString& recusa)
    {
        QStringList ditos;
        imprimir(pressionar, arquivo, formula, ditos);
        EXPECT_EQ(ditos, QStringList{recusa});
        EXPECT_TRUE(reports.runs.empty());
    }
    // The print pressed: what it says, and the text of what it runs (empty when nothing runs).
    QString imprimir(const Impressao& c, QStringList& ditos)
    {
        return imprimir(c.imprimir, c.arquivo, c.formula, ditos);
    }
    QString imprimir(void (Registros::*pressionar)(), const QString& arquivo, const QString& formula,
                     QStringList& ditos)
    {
        prompter.clear();
        reports.runs.clear();
        (this->*pressionar)();
        ditos = prompter.texts();
        if (reports.runs.empty()) return {};
        EXPECT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(reports.runs[0].reportFile, arquivo);
        EXPECT_EQ(reports.runs[0].selectionFormula, formula);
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

namespace orv::test {
namespace {
// Every route by which a register shows a stored record that a print prints: whichever route showed it, the record
// shown as stored prints, a printed box typed over is refused with the words of the route by number, and the
// advice followed (the record chosen again as the refusal says) prints the stored record.
// A register's record and its print, as the route table reads them.
struct Registro {
    void (Registros::*guardar)();
    const char* tela;
    const char* caixa;
    const char* digitado;
    void (Registros::*imprimir)();
    const char* arquivo;
    const char* formula;
    QString recusa;
    const char* lista; // where the refusal's advice says to choose the record again, and what
    const char* escolha;
    const char* gravado; // in the print
};
struct Rota {
    const char* nome;
    Registro registro;
    std::function<void(Registros&)> mostrar; // the route under test
};
void PrintTo(const Rota& r, std::ostream* os) { *os << r.nome; }

std::function<void(Registros&)> pelaLista(const char* tela, const char* lista, const char* texto)
{
    return [=](Registros& r) { r.naLista(tela, lista, texto); };
}
std::function<void(Registros&)> peloProximo(const char* tela, const char* numero)
{
    return [=](Registros& r) { r.proximoAte(tela, numero); };
}
std::function<void(Registros&)> pelaLocalizacao(const char* tela, const char* dialogo, const char* numero)
{
    return [=](Registros& r) { r.localiza(tela, dialogo, numero); };
}

Registro membro(const char* tela, void (Registros::*imprimir)())
{
    return {&Registros::guardarMembro,
            tela,
            "txtrg",
            "98.765.432-1",
            imprimir,
            "C:\\orvelarel\\Relcarteira.rpt",
            "{membros.sistema}=5",
            fichaNaTela("RG 98.765.432-1 (gravado: 12.345.678-9)", "5", "Numero de Ficha"),
            "txtficha",
            "5",
            "RG 12.345.678-9"};
}
const Registro kMembro = membro("Frmmembros", &Registros::carteiraDoMembro);
const Registro kConsulta = membro("frmmembroscon", &Registros::carteiraDaConsulta);
const Registro kTorvesan = {&Registros::guardarTorvesan,
                            "frmtorvesan",
                            "txtnome",
                            "JOSÉ DA CONCEIÇÃO",
                            &Registros::fichaDaTorvesan,
                            "C:\\orvelarel\\RelFormTorvesan.rpt",
                            "{TORVESAN.SISTEMA}=1",
                            fichaNaTela("Nome JOSÉ DA CONCEIÇÃO (gravado: JOSÉ CONCEIÇÃO)", "1", "N.Ficha"),
                            "txtficha",
                            "1",
                            "JOSÉ CONCEIÇÃO"};
const Registro kCertificado = {
    &Registros::guardarCertificado,
    "frmcertificado",
    "txtfiliacao",
    "PAULO LIMA",
    &Registros::visualizaCertificado,
    "C:\\OrvelaRel\\Relvisualizacertificado.rpt",
    "{certificado.sistema}=7",
    "O certificado 7 na tela não é o gravado: Filho de PAULO LIMA (gravado: PEDRO LIMA). Clique em Alterar para "
    "gravá-lo antes de imprimir, ou escolha-o de novo em Certificamos que para imprimir o gravado.",
    "TXTNOME",
    "BRUNO LIMA",
    "PEDRO LIMA"};
const Registro kObreiro = {&Registros::guardarObreiro,
                           "frmcadobreiros",
                           "txtendereco",
                           "RUA NOVA, 20",
                           &Registros::fichaDoObreiro,
                           "C:\\orvelarel\\Relhistorico.rpt",
                           "{obreiros.sistema}=1",
                           fichaNaTela("Endereço RUA NOVA, 20 (gravado: RUA DAS FLORES, 10)", "1", "Numero de Ficha"),
                           "txtficha",
                           "1",
                           "RUA DAS FLORES, 10"};
const Registro kSaude = {&Registros::guardarSaude,
                         "frmmedica",
                         "txtprofissao",
                         "CARPINTEIRO",
                         &Registros::relatorioDaSaude,
                         "C:\\orvelarel\\Relmedica.rpt",
                         "{saude.sistema}=1",
                         fichaNaTela("Profissão CARPINTEIRO (gravado: PEDREIRO)", "1", "Numero de Ficha"),
                         "txtficha",
                         "1",
                         "PEDREIRO"};
const Registro kSubsidio = {
    &Registros::guardarSubsidio,
    "frmsubsidio",
    "txtc2006",
    "654",
    &Registros::relatorioDoSubsidio,
    "C:\\OrvelaRel\\Relsubsidio.rpt",
    "{subsidio.sistema}=1",
    fichaNaTela("Credito Mensal (Subsídio de 2006) 654,00 (gravado: 321,00)", "1", "Numero de Ficha"),
    "txtficha",
    "1",
    "321,00"};
const Registro kRecibo = {
    &Registros::guardarRecibo,
    "frmrecibos",
    "txtvencimento",
    "06032026",
    &Registros::reciboImpresso,
    "C:\\orvelarel\\RelreciboZERVO.rpt",
    "{recibos.sistema}=1",
    "O recibo 1 na tela não é o gravado: Data 06/03/2026 (gravado: 05/03/2026). Clique em Alterar "
    "para gravá-lo antes de imprimir, ou escolha o recibo 1 em RECIBO Nº para imprimir o gravado.",
    "txtficha",
    "1",
    "JOSÉ CONCEIÇÃO"};
// The payable is chosen in the list whatever the route: its advice is the list again.
const Registro kConta = {&Registros::conta,
                         "frmpagar",
                         "txtportador",
                         "MARIA DA SILVA",
                         &Registros::chequeDaConta,
                         "C:\\OrvelaRel\\relCHEQUE.rpt",
                         "{Pagar.linha}=1",
                         "A conta na tela não é a gravada: Nominal MARIA DA SILVA (gravado: JOSÉ CONCEIÇÃO). Clique em "
                         "Alterar para gravá-la antes de imprimir, ou escolha-a de novo na lista para imprimir a "
                         "gravada.",
                         nullptr,
                         nullptr,
                         "JOSÉ CONCEIÇÃO"};

const Rota kRotas[] = {
    {"MembroPeloNumero", kMembro, pelaLista("Frmmembros", "txtficha", "5")},
    {"MembroPeloNome", kMembro, pelaLista("Frmmembros", "TXTNOME", "ANA SOUZA")},
    {"MembroPeloProximo", kMembro, peloProximo("Frmmembros", "5")},
    {"MembroPeloLocaliza", kMembro, pelaLocalizacao("Frmmembros", "frmlocmembro", "5")},
    {"ConsultaPeloNumero", kConsulta, pelaLista("frmmembroscon", "txtficha", "5")},
    {"ConsultaPeloNome", kConsulta, pelaLista("frmmembroscon", "TXTNOME", "ANA SOUZA")},
    {"ConsultaPeloProximo", kConsulta, peloProximo("frmmembroscon", "5")},
    {"ConsultaPeloLocaliza", kConsulta, pelaLocalizacao("frmmembroscon", "frmlocmembrocon", "5")},
    {"TorvesanPeloNumero", kTorvesan, pelaLista("frmtorvesan", "txtficha", "1")},
    {"TorvesanPeloNome", kTorvesan, pelaLista("frmtorvesan", "txtnome", "JOSÉ CONCEIÇÃO")},
    {"TorvesanPeloProximo", kTorvesan, peloProximo("frmtorvesan", "1")},
    {"CertificadoPeloNome", kCertificado, pelaLista("frmcertificado", "TXTNOME", "BRUNO LIMA")},
    {"CertificadoDoCadastroDeMembros", kCertificado, [](Registros& r) { r.certificadoDoMembro("Frmmembros"); }},
    {"CertificadoDaConsultaDeMembros", kCertificado, [](Registros& r) { r.certificadoDoMembro("frmmembroscon"); }},
    {"ObreiroPeloNumero", kObreiro, pelaLista("frmcadobreiros", "txtficha", "1")},
    {"ObreiroPeloNome", kObreiro, pelaLista("frmcadobreiros", "TXTNOME", "JOSÉ CONCEIÇÃO")},
    {"SaudePeloNumero", kSaude, pelaLista("frmmedica", "txtficha", "1")},
    {"SaudePeloNome", kSaude, pelaLista("frmmedica", "TXTNOME", "JOSÉ CONCEIÇÃO")},
    {"SaudePeloProximo", kSaude, peloProximo("frmmedica", "1")},
    {"SubsidioPeloNumero", kSubsidio, pelaLista("frmsubsidio", "txtficha", "1")},
    {"SubsidioPeloNome", kSubsidio, pelaLista("frmsubsidio", "TXTNOME", "JOSÉ CONCEIÇÃO")},
    {"ReciboPeloNumero", kRecibo, pelaLista("frmrecibos", "txtficha", "1")},
    {"ReciboPeloNome", kRecibo, pelaLista("frmrecibos", "TXTNOME", "JOSÉ CONCEIÇÃO")},
    {"ReciboPelaBusca", kRecibo, [](Registros& r) { r.reciboPelaBusca(); }},
    {"ContaPelaLista", kConta, [](Registros&) {}},
};

class RotaDaImpressao : public Registros, public ::testing::WithParamInterface<Rota> {};
} // namespace

TEST_P(RotaDaImpressao, EveryRouteComparesTheRecordItShowsAndItsAdviceWorks)
{
    const Rota& rota = GetParam();
    const Registro& r = rota.registro;
    (this->*r.guardar)();
    if (HasFatalFailure()) return;
    rota.mostrar(*this);
    if (HasFatalFailure()) return;
    ASSERT_EQ(prompter.texts(), QStringList{});

    // Shown as stored: printed without a word.
    QString texto = imprimeCalado(r.imprimir, r.arquivo, r.formula);
    EXPECT_TRUE(texto.contains(r.gravado)) << texto.toStdString();

    // Typed over: refused as the record shown by its number is, nothing run.
    porCima(caixa(r.tela, r.caixa), r.digitado);
    recusada(r.imprimir, r.arquivo, r.formula, r.recusa);

    // The advice followed: the record chosen again prints as stored.
    prompter.clear();
    if (r.lista) naLista(r.tela, r.lista, r.escolha);
    else escolherConta();
    EXPECT_EQ(prompter.texts(), QStringList{});
    texto = imprimeCalado(r.imprimir, r.arquivo, r.formula);
    EXPECT_TRUE(texto.contains(r.gravado)) << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rotas, RotaDaImpressao, ::testing::ValuesIn(kRotas),
                         [](const ::testing::TestParamInfo<Rota>& i) { return std::string(i.param.nome); });

namespace {
// A stored form that the box shows in its own form (a date written otherwise, a postal code without its dash, a
// memo with a lone CR, an empty date kept as blanks or as nothing) is the same value: the record nobody changed
// prints, chosen again prints again, and a value typed over it is still refused, said as the box reads it.
struct Forma {
    const char* nome;
    void (Registros::*mostrar)(); // stored and shown by its number
    const char* tabela;
    const char* chave; // the record's number field and value
    const char* numero;
    QVariantMap guardado; // the fields as older data keep them
    std::function<void(Registros&)> escolherDeNovo;
    void (Registros::*imprimir)();
    const char* arquivo;
    const char* formula;
    const char* tela = nullptr; // a box typed over, its keys, and the refusal
    const char* caixa = nullptr;
    const char* teclas = nullptr;
    QString recusa = {};
};
void PrintTo(const Forma& f, std::ostream* os) { *os << f.nome; }

Forma doObreiro(const char* nome, QVariantMap guardado, const char* caixa = nullptr, const char* teclas = nullptr,
                const QString& diferenca = {})
{
    return {nome,
            &Registros::obreiro,
            "obreiros",
            "Ficha",
            "1",
            std::move(guardado),
            pelaLista("frmcadobreiros", "txtficha", "1"),
            &Registros::fichaDoObreiro,
            "C:\\orvelarel\\Relhistorico.rpt",
            "{obreiros.sistema}=1",
            caixa ? "frmcadobreiros" : nullptr,
            caixa,
            teclas,
            diferenca.isEmpty() ? QString() : fichaNaTela(diferenca, "1", "Numero de Ficha")};
}
Forma daTorvesan(const char* nome, QVariantMap guardado, void (Registros::*imprimir)() = &Registros::fichaDaTorvesan,
                 const char* arquivo = "C:\\orvelarel\\RelFormTorvesan.rpt",
                 const char* formula = "{TORVESAN.SISTEMA}=1")
{
    return {nome,
            &Registros::torvesan,
            "torvesan",
            "Ficha",
            "1",
            std::move(guardado),
            pelaLista("frmtorvesan", "txtficha", "1"),
            imprimir,
            arquivo,
            formula};
}

const Forma kFormas[] = {
    doObreiro("DataIso", {{"nascimento", "2001-03-04"}}, "txtnascimento", "05032001",
              "Dt. Nasc 05/03/2001 (gravado: 04/03/2001)"),
    doObreiro("DataSemZeros", {{"nascimento", "1/2/2027"}}, "txtnascimento", "02012027",
              "Dt. Nasc 02/01/2027 (gravado: 01/02/2027)"),
    doObreiro("DataDeBrancos", {{"nascimento", "  /  /    "}}, "txtnascimento", "10051970",
              "Dt. Nasc 10/05/1970 (gravado: em branco)"),
    doObreiro("DataVazia", {{"nascimento", ""}}),
    doObreiro("CepSemHifen", {{"cep", "50000100"}}, "txtcep", "50000101", "Cep 50000-101 (gravado: 50000100)"),
    doObreiro("MemoComCR", {{"obs", "PRIMEIRA LINHA\rSEGUNDA LINHA"}}),
    doObreiro("MemoComCRLF", {{"obs", "PRIMEIRA LINHA\r\nSEGUNDA LINHA\r\n"}}),
    {"SaudeDataECep",
     &Registros::saude,
     "saude",
     "Ficha",
     "1",
     {{"nascimento", "1970-05-10"}, {"cep", "01310200"}},
     pelaLista("frmmedica", "txtficha", "1"),
     &Registros::relatorioDaSaude,
     "C:\\orvelarel\\Relmedica.rpt",
     "{saude.sistema}=1"},
    {"MembroAdmissaoIso",
     &Registros::membro,
     "membros",
     "Ficha",
     "5",
     {{"dataadmissao", "2001-03-04"}, {"validade", "1/2/2027"}},
     pelaLista("Frmmembros", "txtficha", "5"),
     &Registros::carteiraDoMembro,
     "C:\\orvelarel\\Relcarteira.rpt",
     "{membros.sistema}=5"},
    daTorvesan("TorvesanDataCepEMemo",
               {{"nascimento", "1/2/1960"}, {"cep", "50000100"}, {"obs", "CONSAGRADO EM 1990\rPASTOR EM 2000"}}),
    daTorvesan("TorvesanVencimentoVazio", {{"VENCIMENTO", ""}}, &Registros::recibo2005DaTorvesan,
               "C:\\orvelarel\\Relrectorvesan2005.rpt", "{torvesan.sistema}=1"),
    daTorvesan("TorvesanPagamentoVazio", {{"pagamento2008", ""}, {"MATpagamento2008", "  /  /    "}},
               &Registros::reciboDaTorvesan, "C:\\orvelarel\\Relrectorvesan2008.rpt", "{torvesan.sistema}=1"),
};

class FormaGuardada : public Registros, public ::testing::WithParamInterface<Forma> {};
} // namespace

TEST_P(FormaGuardada, ARecordNobodyChangedPrintsWhateverFormItIsStoredIn)
{
    const Forma& f = GetParam();
    (this->*f.mostrar)();
    if (HasFatalFailure()) return;
    // As older data keep it, and the record chosen again.
    QStringList sets;
    for (const QString& campo : f.guardado.keys()) sets << '"' + campo + "\" = ?";
    QVariantList valores = f.guardado.values();
    valores << f.numero;
    db::execute(DataFile::Main, QString("UPDATE %1 SET %2 WHERE \"%3\" = ?").arg(f.tabela, sets.join(", "), f.chave),
                valores);
    prompter.clear();
    f.escolherDeNovo(*this);
    ASSERT_EQ(prompter.texts(), QStringList{});

    imprimeCalado(f.imprimir, f.arquivo, f.formula);
    // Chosen again, as a refusal's advice says: it prints again.
    f.escolherDeNovo(*this);
    imprimeCalado(f.imprimir, f.arquivo, f.formula);
    if (!f.caixa) return;

    // Another value typed over it is still another value, and the advice still works.
    retypeText(caixa(f.tela, f.caixa), f.teclas);
    recusada(f.imprimir, f.arquivo, f.formula, f.recusa);
    f.escolherDeNovo(*this);
    imprimeCalado(f.imprimir, f.arquivo, f.formula);
}

INSTANTIATE_TEST_SUITE_P(Formas, FormaGuardada, ::testing::ValuesIn(kFormas),
                         [](const ::testing::TestParamInfo<Forma>& i) { return std::string(i.param.nome); });

namespace {
// A date as older data keep it is read one way by the box that shows it, by the print's comparison and by the
// change that writes it back. The box shows the day it names in the mask's form, no date as the empty mask (the
// stand-in "." as it is) and a text that names no day as it is stored; the record nobody changed prints without a
// word, chosen again it prints again; and a change of another box stores the date as the box shows it, the same day
// (a date column: in its ISO form), or the text that names no day as it was.
struct FormaDeData {
    const char* nome;
    const char* guardada; // as older data keep it
    const char* mostrada; // in the box
    const char* alterada; // stored by a change of another box
};
void PrintTo(const FormaDeData& f, std::ostream* os) { *os << f.nome; }

const FormaDeData kFormasDeData[] = {
    {"AnoPrimeiroComBarras", "2001/03/04", "04/03/2001", "04/03/2001"},
    {"AnoPrimeiroSemSeparador", "20010304", "04/03/2001", "04/03/2001"},
    {"AnoPrimeiro1970", "1970/05/10", "10/05/1970", "10/05/1970"},
    {"DiaPrimeiroSemSeparador", "10051970", "10/05/1970", "10/05/1970"},
    {"DiaPrimeiroSemSeparadorDezembro", "20122026", "20/12/2026", "20/12/2026"},
    {"Iso", "2001-03-04", "04/03/2001", "04/03/2001"},
    {"IsoComHora", "2001-03-04 00:00:00", "04/03/2001", "04/03/2001"},
    {"DiaComHora", "04/03/2001 10:30", "04/03/2001", "04/03/2001"},
    {"SemZeros", "4/3/2001", "04/03/2001", "04/03/2001"},
    {"AnoDeDoisDigitos", "04/03/01", "04/03/2001", "04/03/2001"},
    {"ComPontos", "04.03.2001", "04/03/2001", "04/03/2001"},
    {"NaMascara", "20/12/2026", "20/12/2026", "20/12/2026"},
    {"DiaQueNaoExiste", "31/02/2001", "31/02/2001", "31/02/2001"},
    {"DigitadaEmParte", "12/05/19__", "12/05/19__", "12/05/19__"},
    {"TextoLivre", "MARCO DE 2001", "MARCO DE 2001", "MARCO DE 2001"},
    {"MascaraVazia", "__/__/____", "__/__/____", "__/__/____"},
    {"Brancos", "  /  /    ", "__/__/____", "__/__/____"},
    {"Zero", "0", "__/__/____", "__/__/____"},
    {"Ponto", ".", ".", "."},
    {"Vazia", "", "__/__/____", "__/__/____"},
};

// A screen showing a stored date, its print, and a change of another of its boxes.
struct TelaDeData {
    const char* nome;
    void (Registros::*mostrar)(); // the record stored and shown
    const char* tabela;
    const char* chave; // the record's key field and value
    const char* numero;
    const char* campo; // the date's field and box
    const char* tela;
    const char* caixa;
    std::function<void(Registros&)> escolherDeNovo;
    void (Registros::*imprimir)();
    const char* arquivo;
    const char* formula;
    const char* outraCaixa; // changed to this text before "Alterar", and its field
    const char* outroTexto;
    const char* outroCampo;
    QStringList alteracao; // what "Alterar" asks and says, each answered Sim
    // A date column (ISO) that a payable needs: a day is written back in that form, no date is refused.
    bool colunaDeData = false;
};
void PrintTo(const TelaDeData& t, std::ostream* os) { *os << t.nome; }

const TelaDeData kTelasDeData[] = {
    {"Obreiro",
     &Registros::obreiro,
     "obreiros",
     "Ficha",
     "1",
     "nascimento",
     "frmcadobreiros",
     "txtnascimento",
     pelaLista("frmcadobreiros", "txtficha", "1"),
     &Registros::fichaDoObreiro,
     "C:\\orvelarel\\Relhistorico.rpt",
     "{obreiros.sistema}=1",
     "txtendereco",
     "RUA NOVA, 20",
     "endereco",
     {kAlteracao1, "Alterado Com Sucesso!"}},
    {"Membro",
     &Registros::membro,
     "membros",
     "Ficha",
     "5",
     "dataadmissao",
     "Frmmembros",
     "txtdataadmissao",
     pelaLista("Frmmembros", "txtficha", "5"),
     &Registros::carteiraDoMembro,
     "C:\\orvelarel\\Relcarteira.rpt",
     "{membros.sistema}=5",
     "txtrg",
     "98.765.432-1",
     "rg",
     {"Confirma a Alteração da Ficha  -  5  ?"}},
    {"Conta",
     &Registros::conta,
     "pagar",
     "rowid",
     "1",
     "vencimento",
     "frmpagar",
     "txtvencimento",
     [](Registros& r) { r.escolherConta(); },
     &Registros::chequeDaConta,
     "C:\\OrvelaRel\\relCHEQUE.rpt",
     "{Pagar.linha}=1",
     "txtportador",
     "MARIA DA SILVA",
     "portador",
     {"Confirma esta Alteração?"},
     true},
};

class DataGuardada : public Registros, public ::testing::WithParamInterface<std::tuple<TelaDeData, FormaDeData>> {};
} // namespace

TEST_P(DataGuardada, IsShownComparedAndWrittenBackAsTheDayItNames)
{
    const auto& [t, f] = GetParam();
    (this->*t.mostrar)();
    if (HasFatalFailure()) return;
    db::execute(DataFile::Main, QString("UPDATE %1 SET \"%2\" = ? WHERE \"%3\" = ?").arg(t.tabela, t.campo, t.chave),
                {f.guardada, t.numero});
    prompter.clear();
    t.escolherDeNovo(*this);
    ASSERT_EQ(prompter.texts(), QStringList{});
    // A date column shows no date as nothing, whatever stands for it.
    const bool semData = ptbr::readStoredDate(f.guardada).kind == ptbr::StoredDate::None;
    EXPECT_EQ(qobject_cast<QLineEdit*>(caixa(t.tela, t.caixa))->displayText(),
              t.colunaDeData && semData ? ptbr::kEmptyDate : QString(f.mostrada));

    // Printed without a word, and again once chosen again.
    imprimeCalado(t.imprimir, t.arquivo, t.formula);
    t.escolherDeNovo(*this);
    imprimeCalado(t.imprimir, t.arquivo, t.formula);

    // Another box changed and stored: the date as the box shows it, the same day in a date column's form.
    const QDate dia = ptbr::storedDate(f.guardada);
    QString depois = f.alterada;
    QStringList ditos = t.alteracao;
    if (t.colunaDeData && dia.isValid()) depois = ptbr::toIso(dia);
    // A payable without a due date is not stored, as ever.
    if (t.colunaDeData && semData) {
        depois = f.guardada;
        ditos = {"Digite a data de vencimento."};
    }
    const StoredRow antes = storedRow(DataFile::Main, t.tabela, t.chave, t.numero);
    porCima(caixa(t.tela, t.outraCaixa), t.outroTexto);
    prompter.clear();
    prompter.answers = std::deque<int>(ditos.size(), AnswerYes);
    tecla(t.tela, "Alterar");
    EXPECT_EQ(prompter.texts(), ditos);
    const StoredRow agora = storedRow(DataFile::Main, t.tabela, t.chave, t.numero);
    EXPECT_EQ(agora[t.campo], depois);
    if (ditos == t.alteracao) EXPECT_EQ(agora[t.outroCampo], t.outroTexto);
    else EXPECT_EQ(agora, antes);
}

INSTANTIATE_TEST_SUITE_P(Formas, DataGuardada,
                         ::testing::Combine(::testing::ValuesIn(kTelasDeData), ::testing::ValuesIn(kFormasDeData)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).nome) + "_" + std::get<1>(i.param).nome;
                         });

// A postal code stored as the "0" a save stores for nothing reads as the empty mask that shows it: printed without a
// word, and stored as that empty mask by a change of another box.
TEST_F(Registros, APostalCodeStoredAsZeroIsAnEmptyMask)
{
    obreiro();
    db::execute(DataFile::Main, "UPDATE obreiros SET cep = '0' WHERE Ficha = '1'");
    naLista("frmcadobreiros", "txtficha", "1");
    EXPECT_EQ(boxText(caixa("frmcadobreiros", "txtCep")), "_____-___");
    imprimeCalado(&Registros::fichaDoObreiro, "C:\\orvelarel\\Relhistorico.rpt", "{obreiros.sistema}=1");
    porCima(caixa("frmcadobreiros", "txtendereco"), "RUA NOVA, 20");
    prompter.clear();
    prompter.answers = {AnswerYes, AnswerYes};
    tecla("frmcadobreiros", "Alterar");
    EXPECT_EQ(prompter.texts(), (QStringList{kAlteracao1, "Alterado Com Sucesso!"}));
    const StoredRow row = storedRow(DataFile::Main, "obreiros", "Ficha", "1");
    EXPECT_EQ(row["endereco"], "RUA NOVA, 20");
    EXPECT_EQ(row["cep"], "_____-___");
}

namespace {
// Member 5 is shown on the member register and on the consultation screen; its RG is then changed and saved
// elsewhere. The register's print, "Alterar" and "Excluir" say where the change came from, and the print's advice
// is the step that works: the member chosen again, which prints the change.
struct Origem {
    const char* nome;
    std::function<void(Registros&)> alterar;
    QString onde;      // in the print's refusal
    QString alteracao; // what "Alterar" and "Excluir" then say
    QString exclusao;
};
void PrintTo(const Origem& o, std::ostream* os) { *os << o.nome; }

const Origem kOrigens[] = {
    {"OutraTelaDestaEstacao", [](Registros& r) { r.rgAlteradoNaConsulta(); }, "em outra tela desta estação",
     "Este registro foi alterado em outra tela desta estação depois que foi aberto aqui. Abra-o de novo para ver a "
     "alteração antes de alterar.",
     "Este registro foi alterado em outra tela desta estação depois que foi aberto aqui. Abra-o de novo para ver a "
     "alteração antes de excluir."},
    {"OutraEstacao",
     [](Registros&) {
         otherWorkstationExec(DataFile::Main, "UPDATE membros SET rg = '98.765.432-1' WHERE Ficha = '5'");
     },
     "em outra estação", Error::changedElsewhere().description(), Error::changedElsewhere(true).description()},
};

class OrigemDaAlteracao : public Registros, public ::testing::WithParamInterface<Origem> {};
} // namespace

TEST_P(OrigemDaAlteracao, TheWordsFitWhereTheChangeCameFromAndTheAdviceWorks)
{
    const Origem& o = GetParam();
    guardarMembro();
    naLista("Frmmembros", "txtficha", "5");
    o.alterar(*this);
    if (HasFatalFailure()) return;
    ASSERT_EQ(storedRow(DataFile::Main, "membros", "Ficha", "5")["rg"], "98.765.432-1");
    ativar(tela("Frmmembros"));
    ASSERT_EQ(boxText(caixa("Frmmembros", "txtrg")), "12.345.678-9");

    const QString carteira = QStringLiteral("C:\\orvelarel\\Relcarteira.rpt");
    recusada(&Registros::carteiraDoMembro, carteira, "{membros.sistema}=5",
             "A ficha 5 na tela não é a gravada: RG 12.345.678-9 (gravado: 98.765.432-1). Ela foi alterada " + o.onde +
                 " depois que foi aberta aqui: escolha a ficha 5 em Numero de Ficha para imprimir a gravada.");

    // Neither the change nor the delete overwrites it, each in the words of where it came from.
    prompter.clear();
    prompter.answers = {AnswerYes};
    tecla("Frmmembros", "Alterar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração da Ficha  -  5  ?", o.alteracao}));
    prompter.clear();
    prompter.answers = {AnswerYes};
    tecla("Frmmembros", "Excluir");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Exclusão do Registro !!!", o.exclusao}));
    EXPECT_EQ(storedRow(DataFile::Main, "membros", "Ficha", "5")["rg"], "98.765.432-1");

    // The advice followed: the member chosen again prints as stored, and a change of it is stored.
    prompter.clear();
    naLista("Frmmembros", "txtficha", "5");
    const QString texto = imprimeCalado(&Registros::carteiraDoMembro, carteira, "{membros.sistema}=5");
    EXPECT_TRUE(texto.contains("RG 98.765.432-1")) << texto.toStdString();
    porCima(caixa("Frmmembros", "txtrg"), "11.111.111-1");
    prompter.clear();
    prompter.answers = {AnswerYes};
    tecla("Frmmembros", "Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  5  ?"});
    EXPECT_EQ(storedRow(DataFile::Main, "membros", "Ficha", "5")["rg"], "11.111.111-1");
}

INSTANTIATE_TEST_SUITE_P(Origens, OrigemDaAlteracao, ::testing::ValuesIn(kOrigens),
                         [](const ::testing::TestParamInfo<Origem>& i) { return std::string(i.param.nome); });

// A member deleted on the consultation screen while the register shows it: the register's change says so in the
// words of this workstation.
TEST_F(Registros, ARowDeletedOnAnotherScreenOfThisWorkstationIsSaidSo)
{
    guardarMembro();
    naLista("Frmmembros", "txtficha", "5");
    naLista("frmmembroscon", "txtficha", "5");
    prompter.answers = {AnswerYes};
    tecla("frmmembroscon", "Excluir");
    ASSERT_EQ(rowCount(DataFile::Main, "membros"), 0);
    prompter.clear();
    prompter.answers = {AnswerYes};
    ativar(tela("Frmmembros"));
    tecla("Frmmembros", "Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{Error::deletedHere().description()});
}

} // namespace orv::test
