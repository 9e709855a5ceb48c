// Every print of a stored record that a register prints while it shows that record: a screen showing the record
// as stored prints it without a word; one showing a printed field typed over and not saved prints nothing and says
// what differs and what makes it print; once "Alterar" has stored the change, the print shows the new value.
#include "accounts/frmpagar.h"
#include "accounts/pagartest.h"
#include "buscaderecibos.h"
#include "income/frmcupom.h"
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
#include "platform/report/definition.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/registerscreen.h"
#include "platform/ui/screenregistry.h"
#include "school/blocoinscricao.h"
#include "shell/authorization/frmautorizacao.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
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
    // A screen that clears itself after a change: the record chosen again.
    std::function<void(Registros&)> mostrarDeNovo = {};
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

// Each message as the real box shows it: it takes the focus from the window it is asked over while it is up (a list
// there takes what was typed in it as its choice when the focus leaves it), and gives it back once answered.
class MensagemTomaOFoco : public Prompter {
public:
    explicit MensagemTomaOFoco(Prompter& atras) : m_atras(atras) { Prompter::install(this); }
    ~MensagemTomaOFoco() override { Prompter::install(&m_atras); }
    int message(const QString& texto, Buttons b, Icon i, const QString& titulo) override
    {
        QWidget* antes = QApplication::activeWindow();
        QWidget caixa;
        ativar(&caixa);
        const int resposta = m_atras.message(texto, b, i, titulo);
        caixa.hide();
        if (antes) ativar(antes);
        return resposta;
    }
    QString input(const QString& p, const QString& t, const QString& d) override { return m_atras.input(p, t, d); }
    QString openFile(const QString& t, const QString& f, const QString& x) override
    {
        return m_atras.openFile(t, f, x);
    }
    QString saveFile(const QString& t, const QString& f, const QString& x) override
    {
        return m_atras.saveFile(t, f, x);
    }

private:
    Prompter& m_atras;
};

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
    // The dues' "RECIBO 2010", then "VISUALIZAR 02 VIAS ANUIDADE E MATRICULA".
    void recibo2010DaTorvesan() { reciboDe("Command6", "frmrecibo2010"); }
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
    void relatorioDoSubsidio() { subsidioDe("JOSÉ CONCEIÇÃO"); }
    void subsidioPorNome() { subsidioDe("BRUNO LIMA"); }
    void subsidioDe(const QString& nome)
    {
        tecla("frmsubsidio", "Relatorio");
        auto* r = screenAs<FrmRelSubsidio>("frmrelsubsidio");
        escolher(r->form().box("TXTNOME"), nome);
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
    void membroNaConsulta()
    {
        guardarMembro();
        naLista("frmmembroscon", "txtficha", "5");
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

    // The registration desk's "CT.Zeb".
    void certificadoZeb() { userClick(screenAs<FrmCupom>("frmcupom")->inscricao->Command12); }

    // Carta de Recomendação ou Mudança: letter 1 chosen by its number; "Impressão".
    void guardarCarta()
    {
        inserir(
            "carta",
            {{"Sistema", 1}, {"Ficha", "1"}, {"nome", "JOSÉ CONCEIÇÃO"}, {"numnum", 1}, {"endereco", "RUA VELHA, 1"}});
    }
    void carta()
    {
        guardarCarta();
        naLista("frmcarta", "txtficha", "1");
    }
    void impressaoDaCarta() { tecla("frmcarta", "Impressão"); }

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
    void recibo()
    {
        guardarRecibo();
        reciboPelaBusca();
    }
    void reciboImpresso() { reciboPor(&FrmRelReciboZervo::Command1); }
    // "Relatorio", then "INFORMAÇÃO DE PAGAMENTO".
    void informacaoDePagamento() { reciboPor(&FrmRelReciboZervo::Command5); }
    void reciboPor(QPushButton* FrmRelReciboZervo::*botao)
    {
        tecla("frmrecibos", "Relatorio");
        auto* dialogo = screenAs<FrmRelReciboZervo>("frmrelreciboZervo");
        ativar(dialogo);
        userClick(dialogo->*botao);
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
    // A box emptied as the user empties it: what it holds selected and deleted; the box is not left.
    static void apagar(QWidget* c)
    {
        ativar(c->window());
        userClick(c);
        if (auto* l = qobject_cast<QComboBox*>(c)) l->lineEdit()->selectAll();
        else qobject_cast<QLineEdit*>(c)->selectAll();
        userKey(c->window(), Qt::Key_Delete);
        ASSERT_EQ(boxText(c), "");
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

// Letter 1, its address typed over: the refusal.
const char* const kRelCarta = "C:\\OrvelaRel\\relcarta.rpt";
// A letter is named by its own number (its person's number is every letter's of that person).
QString cartaNaTela(const QString& diferenca)
{
    return "A carta nº 1 na tela não é a gravada: " + diferenca +
           ". Clique em Alterar para gravá-la antes de imprimir, ou escolha-a de novo em Numero de Ficha para imprimir "
           "a gravada.";
}
const QString kCartaNaTela = cartaNaTela("Endereço RUA OUTRA, 99 (gravado: RUA VELHA, 1)");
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
    // The letter's screen clears itself after a change.
    {"CartaImpressao",
     &Registros::carta,
     "frmcarta",
     "txtendereco",
     "RUA OUTRA, 99",
     &Registros::impressaoDaCarta,
     kRelCarta,
     "{carta.numnum}=1",
     kCartaNaTela,
     {"Confirma a Alteração do Membro  -  JOSÉ CONCEIÇÃO  ?"},
     "Endereço: RUA VELHA, 1",
     "Endereço: RUA OUTRA, 99",
     [](Registros& r) { r.naLista("frmcarta", "txtficha", "1"); }},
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
    if (c.mostrarDeNovo) c.mostrarDeNovo(*this);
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
    "O recibo 1 na tela não é o gravado: São Paulo (data) 06/03/2026 (gravado: 05/03/2026). Clique em Alterar "
    "para gravá-lo antes de imprimir, ou escolha o recibo 1 em RECIBO Nº para imprimir o gravado.",
    "txtficha",
    "1",
    "JOSÉ CONCEIÇÃO"};
// A letter is shown whole by its number or its name.
const Registro kCarta = {&Registros::guardarCarta,
                         "frmcarta",
                         "txtendereco",
                         "RUA OUTRA, 99",
                         &Registros::impressaoDaCarta,
                         kRelCarta,
                         "{carta.numnum}=1",
                         kCartaNaTela,
                         "txtficha",
                         "1",
                         "Endereço: RUA VELHA, 1"};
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
    {"CartaPeloNumero", kCarta, pelaLista("frmcarta", "txtficha", "1")},
    {"CartaPeloNome", kCarta, pelaLista("frmcarta", "TXTNOME", "JOSÉ CONCEIÇÃO")},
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
// A number box emptied by hand while the screen shows a record: the print is of that record, never of every record.
// A box typed over is refused as on any route, and the advice names the number to put back before "Alterar", which
// finds the record by that box.
struct Apagado {
    const char* nome;
    Registro registro;   // chosen by its number
    const char* legenda; // the number box's caption
};
void PrintTo(const Apagado& a, std::ostream* os) { *os << a.nome; }

const Apagado kApagados[] = {
    {"CarteiraDoMembro", kMembro, "Numero de Ficha"},
    {"CarteiraDaConsulta", kConsulta, "Numero de Ficha"},
    {"TorvesanFicha", kTorvesan, "N.Ficha"},
    {"ObreiroFicha", kObreiro, "Numero de Ficha"},
    {"PlanoDeSaude", kSaude, "Numero de Ficha"},
    {"Recibo", kRecibo, "RECIBO Nº"},
    {"Carta", kCarta, "Numero de Ficha"},
};

class NumeroApagado : public Registros, public ::testing::WithParamInterface<Apagado> {};
} // namespace

TEST_P(NumeroApagado, PrintsTheRecordShownAndItsAdviceNamesTheNumberToPutBack)
{
    const Registro& r = GetParam().registro;
    (this->*r.guardar)();
    if (HasFatalFailure()) return;
    naLista(r.tela, "txtficha", r.escolha);
    if (HasFatalFailure()) return;
    QWidget* numero = caixa(r.tela, "txtficha");
    apagar(numero);
    if (HasFatalFailure()) return;

    // The record shown, not every record, without a word.
    QString texto = imprimeCalado(r.imprimir, r.arquivo, r.formula);
    EXPECT_TRUE(texto.contains(r.gravado)) << texto.toStdString();

    // Typed over: refused, the number put back before "Alterar".
    porCima(caixa(r.tela, r.caixa), r.digitado);
    QString recusa = r.recusa;
    recusa.replace(". Clique em Alterar", QString(". Ponha ") + r.escolha + " de volta em " + GetParam().legenda +
                                              ". Depois clique em Alterar");
    recusada(r.imprimir, r.arquivo, r.formula, recusa);

    // Put back, the record shown by its number is refused as it is on every route; chosen again, it prints.
    porCima(numero, r.escolha);
    recusada(r.imprimir, r.arquivo, r.formula, r.recusa);
    prompter.clear();
    naLista(r.tela, "txtficha", r.escolha);
    texto = imprimeCalado(r.imprimir, r.arquivo, r.formula);
    EXPECT_TRUE(texto.contains(r.gravado)) << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Impressoes, NumeroApagado, ::testing::ValuesIn(kApagados),
                         [](const ::testing::TestParamInfo<Apagado>& i) { return std::string(i.param.nome); });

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
    QStringList impresso = {}; // in the print: each date as the day its box shows
};
void PrintTo(const Forma& f, std::ostream* os) { *os << f.nome; }

Forma comImpresso(Forma f, QStringList impresso)
{
    f.impresso = std::move(impresso);
    return f;
}

// Member 5's card, shown by its number on a member screen.
Forma daCarteira(const char* nome, void (Registros::*mostrar)(), const char* tela, void (Registros::*imprimir)(),
                 QVariantMap guardado, QStringList impresso)
{
    return comImpresso({nome, mostrar, "membros", "Ficha", "5", std::move(guardado), pelaLista(tela, "txtficha", "5"),
                        imprimir, "C:\\orvelarel\\Relcarteira.rpt", "{membros.sistema}=5"},
                       std::move(impresso));
}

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
    comImpresso(doObreiro("DatasAnoPrimeiroEDiaPrimeiro", {{"nascimento", "2001/03/04"}, {"aprovado", "10051970"}}),
                {"Dt. Nasc.: 04/03/2001", "Consagrado em: 10/05/1970"}),
    doObreiro("CepSemHifen", {{"cep", "50000100"}}, "txtcep", "50000101", "Cep 50000-101 (gravado: 50000100)"),
    doObreiro("MemoComCR", {{"obs", "PRIMEIRA LINHA\rSEGUNDA LINHA"}}),
    doObreiro("MemoComCRLF", {{"obs", "PRIMEIRA LINHA\r\nSEGUNDA LINHA\r\n"}}),
    comImpresso({"SaudeDataECep",
                 &Registros::saude,
                 "saude",
                 "Ficha",
                 "1",
                 {{"nascimento", "1970-05-10"}, {"cep", "01310200"}},
                 pelaLista("frmmedica", "txtficha", "1"),
                 &Registros::relatorioDaSaude,
                 "C:\\orvelarel\\Relmedica.rpt",
                 "{saude.sistema}=1"},
                {"10/05/1970"}),
    daCarteira("MembroAdmissaoIso", &Registros::membro, "Frmmembros", &Registros::carteiraDoMembro,
               {{"dataadmissao", "2001-03-04"}, {"validade", "1/2/2027"}},
               {"desde 04/03/2001", "Validade: 01/02/2027"}),
    daCarteira("MembroAdmissaoDiaPrimeiro", &Registros::membro, "Frmmembros", &Registros::carteiraDoMembro,
               {{"dataadmissao", "10051970"}, {"validade", "2001/03/04"}},
               {"desde 10/05/1970", "Validade: 04/03/2001"}),
    // The consultation screen shows the stored text in its plain boxes; the card shows the day.
    daCarteira("ConsultaAdmissaoDiaPrimeiro", &Registros::membroNaConsulta, "frmmembroscon",
               &Registros::carteiraDaConsulta, {{"dataadmissao", "10051970"}, {"validade", "2001/03/04"}},
               {"desde 10/05/1970", "Validade: 04/03/2001"}),
    comImpresso(
        daTorvesan("TorvesanDataCepEMemo",
                   {{"nascimento", "1/2/1960"}, {"cep", "50000100"}, {"obs", "CONSAGRADO EM 1990\rPASTOR EM 2000"}}),
        {"Dt. Nasc.: 01/02/1960"}),
    // The letter's date written out, and its birth and admission dates, each the day its box shows.
    comImpresso({"CartaDatas",
                 &Registros::carta,
                 "carta",
                 "numnum",
                 "1",
                 {{"data", "05.03.2026"}, {"nascido", "1970-08-15"}, {"dataadmissao", "2/1/1990"}},
                 pelaLista("frmcarta", "TXTNOME", "JOSÉ CONCEIÇÃO"),
                 &Registros::impressaoDaCarta,
                 kRelCarta,
                 "{carta.numnum}=1",
                 "frmcarta",
                 "data",
                 "06032026",
                 cartaNaTela("Data 06/03/2026 (gravado: 05/03/2026)")},
                {"SAO PAULO, 05 de março de 2026.", "nascido(a) em 15/08/1970", "desde 02/01/1990"}),
    daTorvesan("TorvesanVencimentoVazio", {{"VENCIMENTO", ""}}, &Registros::recibo2005DaTorvesan,
               "C:\\orvelarel\\Relrectorvesan2005.rpt", "{torvesan.sistema}=1"),
    daTorvesan("TorvesanPagamentoVazio", {{"pagamento2008", ""}, {"MATpagamento2008", "  /  /    "}},
               &Registros::reciboDaTorvesan, "C:\\orvelarel\\Relrectorvesan2008.rpt", "{torvesan.sistema}=1"),
    // The yearly receipts and the payment information print the day a payment date names, as its box shows it.
    comImpresso(daTorvesan("TorvesanRecibo2005PagoEmOitoDigitos", {{"VENCIMENTO", "20050305"}},
                           &Registros::recibo2005DaTorvesan, "C:\\orvelarel\\Relrectorvesan2005.rpt",
                           "{torvesan.sistema}=1"),
                {"paga em 05/03/2005."}),
    comImpresso(daTorvesan("TorvesanRecibo2010PagoComHora",
                           {{"pagamento2010", "2010-03-05 00:00:00"}, {"MATpagamento2010", "2010/03/06"}},
                           &Registros::recibo2010DaTorvesan, "C:\\orvelarel\\Relrectorvesan2010.rpt",
                           "{torvesan.sistema}=1"),
                {"paga em 05/03/2010.", "paga em 06/03/2010."}),
    comImpresso({"ReciboInformacaoDePagamento",
                 &Registros::recibo,
                 "Recibos",
                 "Ficha",
                 "1",
                 {{"VENCIMENTO", "2026/03/05"}},
                 [](Registros& r) { r.reciboPelaBusca(); },
                 &Registros::informacaoDePagamento,
                 "C:\\orvelarel\\RelreciboZERVOcopiaINF.rpt",
                 "{recibos.sistema}=1"},
                {"Recibo Nº 1, de 05/03/2026"}),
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

    const QString texto = imprimeCalado(f.imprimir, f.arquivo, f.formula);
    for (const QString& dia : f.impresso) EXPECT_TRUE(texto.contains(dia)) << texto.toStdString();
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
// (a date column: in its ISO form), or the text that names no day, or none, as it was.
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
    {"GuardadaEmParte", "10/05/197", "10/05/197", "10/05/197"},
    {"TextoLivre", "MARCO DE 2001", "MARCO DE 2001", "MARCO DE 2001"},
    {"MascaraVazia", "__/__/____", "__/__/____", "__/__/____"},
    {"Brancos", "  /  /    ", "__/__/____", "  /  /    "},
    {"Zero", "0", "__/__/____", "0"},
    {"Ponto", ".", ".", "."},
    {"Vazia", "", "__/__/____", ""},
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
    {"Torvesan", &Registros::torvesan, "torvesan", "Ficha", "1", "nascimento", "frmtorvesan", "txtnascimento",
     pelaLista("frmtorvesan", "txtficha", "1"), &Registros::fichaDaTorvesan, "C:\\orvelarel\\RelFormTorvesan.rpt",
     "{TORVESAN.SISTEMA}=1", "txtendereco", "RUA NOVA, 20", "endereco", kAlteracaoTorvesan},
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

    // Another box changed and stored: the date as the box shows it, the same day in a date column's form; one that
    // names no day, or none, as it is stored.
    const QDate dia = ptbr::storedDate(f.guardada);
    QString depois = f.alterada;
    if (t.colunaDeData && dia.isValid()) depois = ptbr::toIso(dia);
    porCima(caixa(t.tela, t.outraCaixa), t.outroTexto);
    prompter.clear();
    prompter.answers = std::deque<int>(t.alteracao.size(), AnswerYes);
    tecla(t.tela, "Alterar");
    EXPECT_EQ(prompter.texts(), t.alteracao);
    const StoredRow agora = storedRow(DataFile::Main, t.tabela, t.chave, t.numero);
    EXPECT_EQ(agora[t.campo], depois);
    EXPECT_EQ(agora[t.outroCampo], t.outroTexto);
}

INSTANTIATE_TEST_SUITE_P(Formas, DataGuardada,
                         ::testing::Combine(::testing::ValuesIn(kTelasDeData), ::testing::ValuesIn(kFormasDeData)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).nome) + "_" + std::get<1>(i.param).nome;
                         });

// A date the registration keeps in part, short of the mask's end ("10/05/197"): shown as stored whichever way the
// registration is reached, printed without a word, and written back as stored by a change of another box, never
// filled out with the mask's places.
TEST_F(Registros, TorvesanKeepsADateStoredInPartAsStored)
{
    guardarTorvesan();
    db::execute(DataFile::Main, "UPDATE torvesan SET nascimento = '10/05/197' WHERE Ficha = '1'");
    for (const auto& [rota, mostrar] :
         {std::pair<const char*, std::function<void()>>{"numero", [this] { naLista("frmtorvesan", "txtficha", "1"); }},
          {"proximo", [this] { proximoAte("frmtorvesan", "1"); }}}) {
        SCOPED_TRACE(rota);
        prompter.clear();
        mostrar();
        if (HasFatalFailure()) return;
        EXPECT_EQ(qobject_cast<QLineEdit*>(caixa("frmtorvesan", "txtnascimento"))->displayText(), "10/05/197");
        imprimeCalado(&Registros::fichaDaTorvesan, "C:\\orvelarel\\RelFormTorvesan.rpt", "{TORVESAN.SISTEMA}=1");
        porCima(caixa("frmtorvesan", "txtendereco"), QString("RUA ") + rota);
        prompter.clear();
        prompter.answers = std::deque<int>(kAlteracaoTorvesan.size(), AnswerYes);
        tecla("frmtorvesan", "Alterar");
        EXPECT_EQ(prompter.texts(), kAlteracaoTorvesan);
        const StoredRow r = storedRow(DataFile::Main, "torvesan", "Ficha", "1");
        EXPECT_EQ(r["nascimento"] + "|" + r["endereco"], QString("10/05/197|RUA ") + rota);
    }
}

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

namespace orv::test {
namespace {
// A number typed over the record shown and not chosen names another record: a print from that box would print the
// other record beside the one the screen shows. The print refuses, saying which record it would print and how to
// print either; or, where the focus leaves the screen for the print's own window, the list takes the number typed as
// its choice first, and the record printed is the one then shown. A number of no stored record is refused whatever
// the route, and each way out a refusal gives prints what it says.
struct NumeroDigitado {
    const char* nome;
    void (Registros::*guardar)();          // the record shown, stored
    std::function<void(Registros&)> outro; // another record, stored, whose number is typed
    const char* tela;
    const char* numero;   // the record shown, chosen by it in the number box
    const char* digitado; // the other record's
    void (Registros::*imprimir)();
    const char* arquivo;
    const char* formula;      // of the record shown; the other's ends in its own number
    QString recusa;           // of the other record's number
    QString semGravado;       // of the number 99, which no record has
    const char* gravado;      // in the print of the record shown
    const char* outroGravado; // in the other's
    bool mesmaJanela = false; // the print is pressed on the screen itself: the focus stays in the number box
};
void PrintTo(const NumeroDigitado& n, std::ostream* os) { *os << n.nome; }

QString outraFicha(const QString& caixa, const QString& mostrada, const QString& digitada)
{
    return "A tela mostra a ficha " + mostrada + ", mas " + caixa + " tem " + digitada +
           ": a impressão sairia da ficha " + digitada + ", que não é a da tela. Escolha a ficha " + digitada + " em " +
           caixa + " para vê-la antes de imprimir, ou ponha " + mostrada + " de volta em " + caixa +
           " para imprimir a ficha " + mostrada + ".";
}
QString fichaNenhuma(const QString& caixa, const QString& mostrada)
{
    return "A tela mostra a ficha " + mostrada + ", mas " + caixa + " tem 99, e a ficha 99 não está gravada: ponha " +
           mostrada + " de volta em " + caixa + " para imprimir a ficha " + mostrada + ".";
}

std::function<void(Registros&)> outraLinha(const char* tabela, int numero, QVariantMap campos = {})
{
    return [=](Registros&) {
        QVariantMap c = campos;
        c.insert("Sistema", numero);
        c.insert("Ficha", QString::number(numero));
        c.insert("nome", "MARIA DOIS");
        inserir(tabela, c);
    };
}

NumeroDigitado daTorvesan(const char* nome, void (Registros::*imprimir)(), const char* arquivo, const char* formula,
                          const char* gravado, const char* outroGravado)
{
    return {nome,
            &Registros::guardarTorvesan,
            outraLinha("torvesan", 2),
            "frmtorvesan",
            "1",
            "2",
            imprimir,
            arquivo,
            formula,
            outraFicha("N.Ficha", "1", "2"),
            fichaNenhuma("N.Ficha", "1"),
            gravado,
            outroGravado};
}
NumeroDigitado doMembro(const char* nome, const char* tela, void (Registros::*imprimir)())
{
    return {nome,
            &Registros::guardarMembro,
            outraLinha("membros", 6, {{"nr_Ficha", "6"}, {"registro", "MEMBRO"}}),
            tela,
            "5",
            "6",
            imprimir,
            "C:\\orvelarel\\Relcarteira.rpt",
            "{membros.sistema}=5",
            outraFicha("Numero de Ficha", "5", "6"),
            fichaNenhuma("Numero de Ficha", "5"),
            "ANA SOUZA",
            "MARIA DOIS"};
}

const NumeroDigitado kNumerosDigitados[] = {
    {"CadastroDeObreirosFicha", &Registros::guardarObreiro, outraLinha("obreiros", 2), "frmcadobreiros", "1", "2",
     &Registros::fichaDoObreiro, "C:\\orvelarel\\Relhistorico.rpt", "{obreiros.sistema}=1",
     outraFicha("Numero de Ficha", "1", "2"), fichaNenhuma("Numero de Ficha", "1"), "JOSÉ CONCEIÇÃO", "MARIA DOIS",
     true},
    {"PlanoDeSaudeRelatorio", &Registros::guardarSaude, outraLinha("saude", 2), "frmmedica", "1", "2",
     &Registros::relatorioDaSaude, "C:\\orvelarel\\Relmedica.rpt", "{saude.sistema}=1",
     outraFicha("Numero de Ficha", "1", "2"), fichaNenhuma("Numero de Ficha", "1"), "JOSÉ CONCEIÇÃO", "MARIA DOIS"},
    daTorvesan("TorvesanFicha", &Registros::fichaDaTorvesan, "C:\\orvelarel\\RelFormTorvesan.rpt",
               "{TORVESAN.SISTEMA}=1", "JOSÉ CONCEIÇÃO", "MARIA DOIS"),
    daTorvesan("TorvesanRecibo2008", &Registros::reciboDaTorvesan, "C:\\orvelarel\\Relrectorvesan2008.rpt",
               "{torvesan.sistema}=1", "Recebemos de JOSÉ CONCEIÇÃO", "Recebemos de MARIA DOIS"),
    daTorvesan("TorvesanRecibo2005", &Registros::recibo2005DaTorvesan, "C:\\orvelarel\\Relrectorvesan2005.rpt",
               "{torvesan.sistema}=1", "JOSÉ CONCEIÇÃO", "MARIA DOIS"),
    doMembro("CarteiraDoMembro", "Frmmembros", &Registros::carteiraDoMembro),
    doMembro("CarteiraDaConsulta", "frmmembroscon", &Registros::carteiraDaConsulta),
    // A letter prints by its own number: a person's number typed over the letter shown is a box typed over.
    {"CartaImpressao", &Registros::guardarCarta, outraLinha("carta", 2, {{"numnum", 2}}), "frmcarta", "1", "2",
     &Registros::impressaoDaCarta, "C:\\OrvelaRel\\relcarta.rpt", "{carta.numnum}=1",
     cartaNaTela("Numero de Ficha 2 (gravado: 1)"), cartaNaTela("Numero de Ficha 99 (gravado: 1)"), "JOSÉ CONCEIÇÃO",
     "MARIA DOIS", true},
    {"Recibo", &Registros::guardarRecibo,
     [](Registros&) {
         income::salvarRecibo({{"nome", "MARIA DOIS"},
                               {"Text1", "70,00"},
                               {"FORMA", "Dinheiro"},
                               {"VENCIMENTO", "06/03/2026"},
                               {"vencimentodt", "06/03/2026"}},
                              {{"010101", "DÍZIMOS", "DÍZIMO DE MARÇO", "70,00"}});
     },
     "frmrecibos", "1", "2", &Registros::reciboImpresso, "C:\\orvelarel\\RelreciboZERVO.rpt", "{recibos.sistema}=1",
     "A tela mostra o recibo 1, mas RECIBO Nº tem 2: a impressão sairia do recibo 2, que não é o da tela. Escolha o "
     "recibo 2 em RECIBO Nº para vê-lo antes de imprimir, ou ponha 1 de volta em RECIBO Nº para imprimir o recibo 1.",
     "A tela mostra o recibo 1, mas RECIBO Nº tem 99, e o recibo 99 não está gravado: ponha 1 de volta em RECIBO Nº "
     "para imprimir o recibo 1.",
     "JOSÉ CONCEIÇÃO", "MARIA DOIS"},
};

class NumeroNaoEscolhido : public Registros, public ::testing::WithParamInterface<NumeroDigitado> {};
} // namespace

TEST_P(NumeroNaoEscolhido, APrintNeverPrintsARecordATypedNumberNamesBesideTheOneShown)
{
    const NumeroDigitado& n = GetParam();
    (this->*n.guardar)();
    if (HasFatalFailure()) return;
    n.outro(*this);
    naLista(n.tela, "txtficha", n.numero);
    if (HasFatalFailure()) return;
    ASSERT_EQ(prompter.texts(), QStringList{});
    const QString formula = QString::fromUtf8(n.formula);
    const QString base = formula.chopped(QString::fromUtf8(n.numero).size());
    QWidget* numero = caixa(n.tela, "txtficha");

    // A number no record has, typed over the record shown: refused, the number left as typed.
    porCima(numero, "99");
    recusada(n.imprimir, n.arquivo, base + "99", n.semGravado);
    EXPECT_EQ(boxText(numero), "99");

    // The number put back: the record shown prints.
    porCima(numero, n.numero);
    QString texto = imprimeCalado(n.imprimir, n.arquivo, formula);
    EXPECT_TRUE(texto.contains(n.gravado)) << texto.toStdString();

    // The number box emptied: the record shown prints, never every record.
    apagar(numero);
    texto = imprimeCalado(n.imprimir, n.arquivo, formula);
    EXPECT_TRUE(texto.contains(n.gravado)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(n.outroGravado)) << texto.toStdString();

    // The other record's number typed over it: refused, or taken by the list as its choice when the focus left the
    // screen for the print's window, the other record then shown and printed. The refusal's box takes the focus as
    // the real one does: the screen still shows the record it names.
    porCima(numero, n.digitado);
    QStringList ditos;
    {
        const MensagemTomaOFoco foco(prompter);
        texto = imprimir(n.imprimir, n.arquivo, base + n.digitado, ditos);
    }
    if (n.mesmaJanela || !ditos.isEmpty()) {
        EXPECT_EQ(ditos, QStringList{n.recusa});
        EXPECT_TRUE(reports.runs.empty());
        EXPECT_NE(boxText(caixa(n.tela, "txtnome")), "MARIA DOIS");
        EXPECT_EQ(boxText(numero), n.digitado);
    } else {
        EXPECT_EQ(boxText(caixa(n.tela, "txtnome")), "MARIA DOIS");
        EXPECT_TRUE(texto.contains(n.outroGravado)) << texto.toStdString();
    }

    // The other record chosen, as the refusal says: it is shown, and prints.
    prompter.clear();
    naLista(n.tela, "txtficha", n.digitado);
    EXPECT_EQ(boxText(caixa(n.tela, "txtnome")), "MARIA DOIS");
    texto = imprimeCalado(n.imprimir, n.arquivo, base + n.digitado);
    EXPECT_TRUE(texto.contains(n.outroGravado)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(n.gravado)) << texto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Impressoes, NumeroNaoEscolhido, ::testing::ValuesIn(kNumerosDigitados),
                         [](const ::testing::TestParamInfo<NumeroDigitado>& i) { return std::string(i.param.nome); });

} // namespace orv::test

namespace orv::test {
namespace {
const QString kVisualiza = QStringLiteral("C:\\OrvelaRel\\Relvisualizacertificado.rpt");
const QString kImprime = QStringLiteral("C:\\OrvelaRel\\Relimprimicertificado.rpt");

// A member baptised, as his card keeps it, and the certificate he was given: the pastor, "São Paulo, 20 de DEZEMBRO
// de 2020".
const QVariantMap kBatizado = {{"registro", "MEMBRO"},
                               {"filiação", "PEDRO LIMA"},
                               {"nascidade", "CAMPINAS"},
                               {"uf2", "SP"},
                               {"dia", "10"},
                               {"mes", "JANEIRO"},
                               {"ano", "1990"}};
const QVariantMap kCertificadoDado = {{"filiacao", "PEDRO LIMA"},
                                      {"nascidade", "CAMPINAS"},
                                      {"uf2", "SP"},
                                      {"dia", "10"},
                                      {"mes", "JANEIRO"},
                                      {"ano", "1990"},
                                      {"dirigente", "PR. JOAO VELHO"},
                                      {"dia1", "20"},
                                      {"mes1", "DEZEMBRO"},
                                      {"ano1", "2020"}};
QVariantMap com(QVariantMap campos, const QVariantMap& mais)
{
    campos.insert(mais);
    return campos;
}

// "Certificado" on a member screen showing a member chosen by number: the certificate takes the member's boxes,
// and its own (the pastor, the place and date) from the certificate stored for that member.
class CertificadoPelaRota : public Registros, public ::testing::WithParamInterface<const char*> {
public:
    // A member baptised, and (when asked) the certificate he was given: the pastor, "São Paulo, 20 de DEZEMBRO de
    // 2020".
    void guardarBatizado(int numero, bool comCertificado, const QString& nome = "BRUNO LIMA")
    {
        const QString n = QString::number(numero);
        inserir("membros", com(kBatizado, {{"Sistema", numero}, {"Ficha", n}, {"nr_Ficha", n}, {"nome", nome}}));
        if (!comCertificado) return;
        inserir("certificado", com(kCertificadoDado, {{"Sistema", numero}, {"Ficha", n}, {"nome", nome}}));
    }
    // The member chosen by number on the screen under test, and its "Certificado".
    void pelaRota(const QString& numero)
    {
        const char* cadastro = GetParam();
        naLista(cadastro, "txtficha", numero);
        tecla(cadastro, "Certificado");
        QWidget* c = tela("frmcertificado");
        ASSERT_TRUE(c->isVisible());
        ASSERT_EQ(boxText(caixa("frmcertificado", "txtficha")), numero);
        ativar(c);
    }
    QString noCertificado(const char* nome) { return boxText(caixa("frmcertificado", nome)); }
    bool certificadoAberto()
    {
        const QWidget* c = ScreenRegistry::instance().loaded("frmcertificado");
        return c && c->isVisible();
    }
    void fecharCertificado()
    {
        if (QWidget* c = ScreenRegistry::instance().loaded("frmcertificado")) c->close();
        QApplication::processEvents();
    }
    StoredRow certificado(const QString& ficha) { return storedRow(DataFile::Main, "certificado", "Ficha", ficha); }
    // Member 7 baptised and the certificate he was given, then as older data keep them (`ajuste`), shown by the route.
    void certificado7(std::initializer_list<const char*> ajustes = {})
    {
        guardarBatizado(7, true);
        for (const char* a : ajustes) db::execute(DataFile::Main, a);
        pelaRota("7");
    }
    // "Impressão", "Visualiza" of certificate 7, printed without a word: its text.
    QString visualiza7()
    {
        return imprimeCalado(&Registros::visualizaCertificado, kVisualiza, "{certificado.sistema}=7");
    }
    // "Alterar" of the certificate shown, answered Sim.
    void alterarCertificado(const QString& numero)
    {
        prompter.clear();
        prompter.answers = {AnswerYes};
        tecla("frmcertificado", "Alterar");
        EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração do Certificado  -  " + numero + "  ?"});
    }
};

const char* const kCadastros[] = {"Frmmembros", "frmmembroscon"};
} // namespace

// The certificate nobody changed: the route shows it whole and it prints as stored, without a word.
TEST_P(CertificadoPelaRota, TheStoredCertificateUnchangedPrints)
{
    guardarBatizado(7, true);
    pelaRota("7");
    if (HasFatalFailure()) return;
    EXPECT_EQ(prompter.texts(), QStringList{});
    EXPECT_EQ(noCertificado("TXTNOME") + "|" + noCertificado("txtfiliacao") + "|" + noCertificado("txtdirigente"),
              "BRUNO LIMA|PEDRO LIMA|PR. JOAO VELHO");
    EXPECT_EQ(noCertificado("txtdia1") + " " + noCertificado("txtmes1") + " " + noCertificado("txtano1"),
              "20 DEZEMBRO 2020");

    const QString texto = visualiza7();
    EXPECT_TRUE(texto.contains("Certificamos que BRUNO LIMA, filho(a) de PEDRO LIMA, natural de CAMPINAS"))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("ministrado pelo pastor PR. JOAO VELHO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("em 10 de JANEIRO de 1990")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("São Paulo, 20 de DEZEMBRO de 2020.")) << texto.toStdString();
}

// A box the member leaves empty shows what the certificate holds: nothing of it is refused, nor erased by "Alterar".
TEST_P(CertificadoPelaRota, ABoxTheMemberLeavesEmptyShowsTheCertificates)
{
    certificado7({"UPDATE membros SET \"filiação\" = '.', nascidade = '' WHERE Ficha = '7'"});
    if (HasFatalFailure()) return;
    EXPECT_EQ(noCertificado("txtfiliacao") + "|" + noCertificado("txtnascidade"), "PEDRO LIMA|CAMPINAS");
    visualiza7();
    alterarCertificado("7");
    const StoredRow r = certificado("7");
    EXPECT_EQ(r["filiacao"] + "|" + r["nascidade"] + "|" + r["dirigente"] + "|" + r["mes1"],
              "PEDRO LIMA|CAMPINAS|PR. JOAO VELHO|DEZEMBRO");
}

// Typed over: refused naming each box by its caption, and the advice followed ("Alterar") stores what was typed and
// keeps every other box as stored; the print then shows it.
TEST_P(CertificadoPelaRota, TypedOverIsRefusedAndTheAdviceStoresNothingElse)
{
    guardarBatizado(7, true);
    pelaRota("7");
    if (HasFatalFailure()) return;
    porCima(caixa("frmcertificado", "txtdirigente"), "PR. NOVO");
    porCima(caixa("frmcertificado", "txtmes1"), "NOVEMBRO");
    recusada(
        &Registros::visualizaCertificado, kVisualiza, "{certificado.sistema}=7",
        "O certificado 7 na tela não é o gravado: da Igreja, pelo batismo, que foi ministrado pelo pastor PR. NOVO "
        "(gravado: PR. JOAO VELHO); São Paulo (mês) NOVEMBRO (gravado: DEZEMBRO). Clique em Alterar para gravá-lo "
        "antes de imprimir, ou escolha-o de novo em Certificamos que para imprimir o gravado.");

    alterarCertificado("7");
    StoredRow r = certificado("7");
    EXPECT_EQ(QStringList({r["nome"], r["filiacao"], r["nascidade"], r["uf2"], r["dia"], r["mes"], r["ano"],
                           r["dirigente"], r["dia1"], r["mes1"], r["ano1"]})
                  .join("|"),
              "BRUNO LIMA|PEDRO LIMA|CAMPINAS|SP|10|JANEIRO|1990|PR. NOVO|20|NOVEMBRO|2020");
    const QString texto = visualiza7();
    EXPECT_TRUE(texto.contains("pastor PR. NOVO")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("São Paulo, 20 de NOVEMBRO de 2020.")) << texto.toStdString();
}

// A member without a certificate: the print says so and runs nothing (no empty page); its advice, "Salvar", stores
// the certificate, which the route then prints as stored.
TEST_P(CertificadoPelaRota, AMemberWithoutOneIsToldSoAndTheAdviceWorks)
{
    guardarBatizado(8, false);
    pelaRota("8");
    if (HasFatalFailure()) return;
    EXPECT_EQ(noCertificado("txtdirigente") + noCertificado("txtdia1") + noCertificado("txtmes1") +
                  noCertificado("txtano1"),
              "");
    recusada(&Registros::visualizaCertificado, kVisualiza, "{certificado.sistema}=8",
             "A ficha 8 não tem certificado gravado: clique em Salvar para gravá-lo antes de imprimir.");
    EXPECT_EQ(prompter.last().icon, Icon::Warning);

    porCima(caixa("frmcertificado", "txtdirigente"), "PR. JOAO VELHO");
    prompter.clear();
    reports.runs.clear();
    prompter.answers = {AnswerYes, AnswerYes};
    tecla("frmcertificado", "Salvar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma o Certificado de Batismo  de  BRUNO LIMA ?",
                                             "Deseja Imprimir o Certificado de  - BRUNO LIMA  Agora ? "}));
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_EQ(reports.runs[0].reportFile, kImprime);
    EXPECT_EQ(reports.runs[0].selectionFormula, "{certificado.sistema}=8");
    EXPECT_EQ(certificado("8")["dirigente"], "PR. JOAO VELHO");

    // Saved a moment ago, the route shows it and it prints as stored.
    tela("frmcertificado")->close();
    QApplication::processEvents();
    prompter.clear();
    pelaRota("8");
    if (HasFatalFailure()) return;
    EXPECT_EQ(noCertificado("txtdirigente"), "PR. JOAO VELHO");
    const QString texto = imprimeCalado(&Registros::visualizaCertificado, kVisualiza, "{certificado.sistema}=8");
    EXPECT_TRUE(texto.contains("ministrado pelo pastor PR. JOAO VELHO")) << texto.toStdString();
}

// A number typed over the member shown and not chosen names another member: no certificate opens, the refusal names
// both (the screen still showing its member while it is up), and no certificate is stored or changed; whether that
// member has a certificate or not, or no member has the number. Each way out the refusal gives opens the certificate
// it names, and the one put back stores the member's own.
TEST_P(CertificadoPelaRota, ANumberTypedAndNotChosenOpensNoCertificate)
{
    const char* cadastro = GetParam();
    const QString outro =
        "A tela mostra a ficha 1, mas Numero de Ficha tem 9: o certificado seria da ficha 9, que não é a da tela. "
        "Escolha a ficha 9 em Numero de Ficha para vê-la antes de abrir o certificado, ou ponha 1 de volta em Numero "
        "de Ficha para abrir o certificado da ficha 1.";
    const QString nenhum = "A tela mostra a ficha 1, mas Numero de Ficha tem 99, e a ficha 99 não está gravada: ponha "
                           "1 de volta em Numero de Ficha para abrir o certificado da ficha 1.";
    for (const bool outroTemCertificado : {true, false}) {
        SCOPED_TRACE(outroTemCertificado ? "BIA com certificado" : "BIA sem certificado");
        fecharCertificado();
        db::execute(DataFile::Main, "DELETE FROM membros");
        db::execute(DataFile::Main, "DELETE FROM certificado");
        guardarBatizado(1, false, "ANA LIMA");
        guardarBatizado(9, outroTemCertificado, "BIA LIMA");
        const StoredRow antes = certificado("9");
        naLista(cadastro, "txtficha", "1");
        QWidget* numero = caixa(cadastro, "txtficha");
        for (const auto& [digitado, recusa] : {std::pair{"9", outro}, std::pair{"99", nenhum}}) {
            porCima(numero, digitado);
            prompter.clear();
            modal.shown.clear();
            {
                const MensagemTomaOFoco foco(prompter);
                tecla(cadastro, "Certificado");
            }
            EXPECT_EQ(prompter.texts(), QStringList{recusa});
            EXPECT_FALSE(modal.shown.contains("frmcertificado"));
            EXPECT_FALSE(certificadoAberto());
            EXPECT_EQ(boxText(caixa(cadastro, "TXTNOME")), "ANA LIMA");
            EXPECT_EQ(boxText(numero), digitado);
        }
        EXPECT_EQ(rowCount(DataFile::Main, "certificado"), outroTemCertificado ? 1 : 0);

        // Put back: the member shown's certificate opens, and is stored under her number.
        porCima(numero, "1");
        prompter.clear();
        tecla(cadastro, "Certificado");
        ASSERT_TRUE(certificadoAberto());
        EXPECT_EQ(noCertificado("txtficha") + "|" + noCertificado("TXTNOME"), "1|ANA LIMA");
        EXPECT_EQ(noCertificado("txtdirigente"), "");
        ativar(tela("frmcertificado"));
        porCima(caixa("frmcertificado", "txtdirigente"), "PR. JOAO NOVO");
        prompter.answers = {AnswerYes, AnswerNo};
        tecla("frmcertificado", "Salvar");
        EXPECT_EQ(prompter.texts(), (QStringList{"Confirma o Certificado de Batismo  de  ANA LIMA ?",
                                                 "Deseja Imprimir o Certificado de  - ANA LIMA  Agora ? "}));
        EXPECT_EQ(certificado("1")["nome"] + "|" + certificado("1")["dirigente"], "ANA LIMA|PR. JOAO NOVO");
        EXPECT_EQ(certificado("9"), antes);
        fecharCertificado();

        // The other member chosen, as the refusal says: hers opens.
        prompter.clear();
        naLista(cadastro, "txtficha", "9");
        tecla(cadastro, "Certificado");
        ASSERT_TRUE(certificadoAberto());
        EXPECT_EQ(noCertificado("txtficha") + "|" + noCertificado("TXTNOME") + "|" + noCertificado("txtdirigente"),
                  QString("9|BIA LIMA|") + (outroTemCertificado ? "PR. JOAO VELHO" : ""));
        EXPECT_EQ(prompter.texts(), QStringList{});
    }
}

// The number box emptied while the member is shown: the certificate is that member's.
TEST_P(CertificadoPelaRota, TheNumberBoxEmptiedOpensTheMemberShown)
{
    const char* cadastro = GetParam();
    guardarBatizado(7, true);
    naLista(cadastro, "txtficha", "7");
    apagar(caixa(cadastro, "txtficha"));
    if (HasFatalFailure()) return;
    tecla(cadastro, "Certificado");
    ASSERT_TRUE(certificadoAberto());
    EXPECT_EQ(noCertificado("txtficha") + "|" + noCertificado("txtdirigente"), "7|PR. JOAO VELHO");
    ativar(tela("frmcertificado"));
    visualiza7();
}

// A certificate stored with a blank after its number ("7 ") is the member's: the route shows it, it prints, and its
// change is stored in it.
TEST_P(CertificadoPelaRota, ACertificateStoredWithABlankAfterItsNumberIsFound)
{
    certificado7({"UPDATE certificado SET Ficha = '7 ' WHERE Sistema = 7"});
    if (HasFatalFailure()) return;
    EXPECT_EQ(noCertificado("txtdirigente") + "|" + noCertificado("txtmes1"), "PR. JOAO VELHO|DEZEMBRO");
    visualiza7();

    porCima(caixa("frmcertificado", "txtdirigente"), "PR. NOVO");
    recusada(
        &Registros::visualizaCertificado, kVisualiza, "{certificado.sistema}=7",
        "O certificado 7 na tela não é o gravado: da Igreja, pelo batismo, que foi ministrado pelo pastor PR. NOVO "
        "(gravado: PR. JOAO VELHO). Clique em Alterar para gravá-lo antes de imprimir, ou escolha-o de novo em "
        "Certificamos que para imprimir o gravado.");
    alterarCertificado("7");
    const StoredRow r = certificado("7 ");
    EXPECT_EQ(r["dirigente"] + "|" + r["nome"] + "|" + r["mes1"], "PR. NOVO|BRUNO LIMA|DEZEMBRO");
    const QString texto = visualiza7();
    EXPECT_TRUE(texto.contains("pastor PR. NOVO")) << texto.toStdString();
}

// The member's card and the certificate write the same value otherwise ("janeiro" and "JANEIRO", "sp" and "SP", the
// day "5" and "05"): no difference. The certificate shows and prints as stored, a change of another box keeps its
// spelling, and a value that means something else is still refused.
TEST_P(CertificadoPelaRota, TheSameValueWrittenOtherwiseIsNoDifference)
{
    certificado7({"UPDATE certificado SET dia = '05', mes = 'JANEIRO', uf2 = 'SP' WHERE Sistema = 7",
                  "UPDATE membros SET dia = '5', mes = 'janeiro', uf2 = 'sp' WHERE Ficha = '7'"});
    if (HasFatalFailure()) return;
    EXPECT_EQ(noCertificado("txtdia") + " " + noCertificado("txtmes") + " " + noCertificado("txtuf2"), "05 JANEIRO SP");
    visualiza7();

    porCima(caixa("frmcertificado", "txtdirigente"), "PR. NOVO");
    alterarCertificado("7");
    const StoredRow r = certificado("7");
    EXPECT_EQ(QStringList({r["dia"], r["mes"], r["uf2"], r["dirigente"]}).join("|"), "05|JANEIRO|SP|PR. NOVO");

    fecharCertificado();
    db::execute(DataFile::Main, "UPDATE membros SET mes = 'fevereiro' WHERE Ficha = '7'");
    pelaRota("7");
    if (HasFatalFailure()) return;
    recusada(&Registros::visualizaCertificado, kVisualiza, "{certificado.sistema}=7",
             "O certificado 7 na tela não é o gravado: de (mês do batismo) fevereiro (gravado: JANEIRO). Clique em "
             "Alterar para gravá-lo antes de imprimir, ou escolha-o de novo em Certificamos que para imprimir o "
             "gravado.");
}

// A month written with or without its accent ("MARÇO" and "MARCO") is the same month, as its case is: the
// certificate shows its own spelling, prints without a word, and a change of another box keeps it.
TEST_P(CertificadoPelaRota, AMonthWithOrWithoutItsAccentIsTheSameMonth)
{
    for (const auto& [doCertificado, doMembro] : {std::pair{"MARÇO", "MARCO"}, std::pair{"MARCO", "Março"}}) {
        SCOPED_TRACE(doCertificado);
        fecharCertificado();
        db::execute(DataFile::Main, "DELETE FROM membros");
        db::execute(DataFile::Main, "DELETE FROM certificado");
        certificado7({"UPDATE certificado SET mes = '" + QByteArray(doCertificado) + "' WHERE Sistema = 7",
                      "UPDATE membros SET mes = '" + QByteArray(doMembro) + "' WHERE Sistema = 7"});
        if (HasFatalFailure()) return;
        EXPECT_EQ(noCertificado("txtmes"), doCertificado);
        visualiza7();
        porCima(caixa("frmcertificado", "txtdirigente"), "PR. NOVO");
        alterarCertificado("7");
        EXPECT_EQ(certificado("7")["mes"] + "|" + certificado("7")["dirigente"], QString(doCertificado) + "|PR. NOVO");
    }
}

INSTANTIATE_TEST_SUITE_P(Cadastros, CertificadoPelaRota, ::testing::ValuesIn(kCadastros),
                         [](const ::testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

// "Membro" stored in "Ficha de Registro de": the box turns it into its list's "MEMBRO" once left, which is the same
// entry, not a difference: the card prints.
TEST_F(Registros, AListsOwnSpellingOfTheStoredEntryIsNoDifference)
{
    for (const char* guardado : {"Membro", "membro"}) {
        SCOPED_TRACE(guardado);
        db::execute(DataFile::Main, "DELETE FROM membros");
        guardarMembro();
        db::execute(DataFile::Main, "UPDATE membros SET registro = ? WHERE Ficha = '5'", {guardado});
        naLista("Frmmembros", "txtficha", "5");
        QWidget* registro = caixa("Frmmembros", "TXTREGISTRO");
        ASSERT_EQ(boxText(registro), guardado);
        userClick(registro);
        QTest::keyClick(registro->window(), Qt::Key_Tab);
        ASSERT_EQ(boxText(registro), "MEMBRO");
        imprimeCalado(&Registros::carteiraDoMembro, "C:\\orvelarel\\Relcarteira.rpt", "{membros.sistema}=5");
        // Another entry typed is still another.
        porCima(registro, "VISITANTE");
        recusada(
            &Registros::carteiraDoMembro, "C:\\orvelarel\\Relcarteira.rpt", "{membros.sistema}=5",
            fichaNaTela(QString("Ficha de Registro de VISITANTE (gravado: ") + guardado + ")", "5", "Numero de Ficha"));
    }
}

} // namespace orv::test

namespace orv::test {
namespace {
// Every as-stored print, each box it compares typed over: the refusal names every box by the caption the user sees
// beside it on that screen (the start or end of that caption where it runs on, its frame's title or the part of a
// date it holds told in brackets where boxes share a caption), never by a field's or box's name, and no two boxes
// alike.
struct Legendas {
    const char* nome;
    void (Registros::*mostrar)();
    const char* tela;
    void (Registros::*imprimir)();
    const char* arquivo;
    // The boxes the print compares where the screen is no register form; else its form's, by the print's fields.
    QStringList caixas = {};
};
void PrintTo(const Legendas& l, std::ostream* os) { *os << l.nome; }

const Legendas kLegendas[] = {
    {"CadastroDeObreiros", &Registros::obreiro, "frmcadobreiros", &Registros::fichaDoObreiro,
     "C:\\orvelarel\\Relhistorico.rpt"},
    {"PlanoDeSaude", &Registros::saude, "frmmedica", &Registros::relatorioDaSaude, "C:\\orvelarel\\Relmedica.rpt"},
    {"TorvesanFicha", &Registros::torvesan, "frmtorvesan", &Registros::fichaDaTorvesan,
     "C:\\orvelarel\\RelFormTorvesan.rpt"},
    {"Subsidio", &Registros::subsidio, "frmsubsidio", &Registros::relatorioDoSubsidio,
     "C:\\OrvelaRel\\Relsubsidio.rpt"},
    {"CarteiraDoMembro", &Registros::membro, "Frmmembros", &Registros::carteiraDoMembro,
     "C:\\orvelarel\\Relcarteira.rpt"},
    {"CarteiraDaConsulta", &Registros::membroNaConsulta, "frmmembroscon", &Registros::carteiraDaConsulta,
     "C:\\orvelarel\\Relcarteira.rpt"},
    {"Certificado", &Registros::certificado, "frmcertificado", &Registros::visualizaCertificado,
     "C:\\OrvelaRel\\Relvisualizacertificado.rpt"},
    {"Carta", &Registros::carta, "frmcarta", &Registros::impressaoDaCarta, "C:\\OrvelaRel\\relcarta.rpt"},
    {"Recibo",
     &Registros::recibo,
     "frmrecibos",
     &Registros::reciboImpresso,
     "C:\\orvelarel\\RelreciboZERVO.rpt",
     {"TXTNOME", "txtcic", "txtrg", "txtforma", "txtvencimento"}},
    // The cheque's amount, a box with no caption of its own, is told as "Valor do Cheque".
    {"ContaEmCheque",
     &Registros::conta,
     "frmpagar",
     &Registros::chequeDaConta,
     "C:\\OrvelaRel\\relCHEQUE.rpt",
     {"txtvencimento", "txtdescricao", "txtcredor", "txtbanco", "txtchequen", "txtportador", "txtdtcheque", "txtdia",
      "txtmes", "txtano"}},
};

// A caption as the user reads it: no accelerator mark, no trailing dots, colon or blanks.
QString legenda(QString t)
{
    t.remove('&');
    t = t.simplified();
    while (!t.isEmpty() && (t.endsWith(':') || t.endsWith('.') || t.endsWith(' '))) t.chop(1);
    return t;
}

class LegendaDasDiferencas : public Registros, public ::testing::WithParamInterface<Legendas> {};
} // namespace

TEST_P(LegendaDasDiferencas, EveryDifferenceNamesACaptionTheUserSees)
{
    const Legendas& l = GetParam();
    (this->*l.mostrar)();
    if (HasFatalFailure()) return;
    QWidget* t = tela(l.tela);
    QStringList caixas = l.caixas;
    if (caixas.isEmpty()) {
        auto* r = qobject_cast<RegisterScreen*>(t);
        ASSERT_NE(r, nullptr);
        const QStringList impressos = report::Definition::load(l.arquivo).selectedFields();
        for (const FieldSpec& f : r->form().fields()) {
            if (!(f.use & Updated) || f.field.isEmpty() || f.box.isEmpty() ||
                !impressos.contains(f.field, Qt::CaseInsensitive) || caixas.contains(f.box, Qt::CaseInsensitive))
                continue;
            // The number names the record the print is for.
            if (f.box.compare("txtficha", Qt::CaseInsensitive) == 0) continue;
            // A registration's dues, in the window beside it, are refused apart ("Os valores mostrados na grade...").
            if (!f.screen.isEmpty()) continue;
            caixas << f.box;
        }
    }
    ASSERT_GE(caixas.size(), 3) << caixas.join(", ").toStdString();

    // Each box typed over with a text of its own; a date or code in its mask.
    QMap<QString, QString> ditas; // the box's text as a refusal says it -> the box
    int i = 0;
    for (const QString& nome : std::as_const(caixas)) {
        QWidget* b = boxOnScreenOrShown(t, nome);
        ASSERT_NE(b, nullptr) << nome.toStdString();
        ativar(b->window());
        if (auto* m = qobject_cast<MaskedBox*>(b)) {
            retypeText(
                m,
                m->isDate()
                    ? QString("%1%2%3").arg(i % 28 + 1, 2, 10, QChar('0')).arg(i / 28 + 1, 2, 10, QChar('0')).arg(2004)
                    : QString::number(10000000 + i));
        } else {
            setBoxText(b, {});
            typeText(b, QString(QChar('A' + i % 26)) + QChar('K' + i / 26) + "QZ");
            // A box of amounts takes only figures.
            if (boxText(b).isEmpty()) typeText(b, QString::number(60 + i) + ",00");
        }
        const QString dita = boxText(b).trimmed();
        ASSERT_FALSE(dita.isEmpty() || dita.contains('_')) << nome.toStdString() << " " << dita.toStdString();
        ASSERT_FALSE(ditas.contains(dita)) << nome.toStdString() << " " << dita.toStdString();
        ditas.insert(dita, nome);
        ++i;
    }
    ativar(t);
    prompter.clear();
    reports.runs.clear();
    (this->*l.imprimir)();
    EXPECT_TRUE(reports.runs.empty());
    ASSERT_EQ(prompter.texts().size(), 1) << prompter.texts().join(" | ").toStdString();
    const QString recusa = prompter.texts().constFirst();
    const qsizetype inicio = recusa.indexOf(": ", recusa.indexOf(" na tela não é ")) + 2;
    ASSERT_GT(inicio, 1) << recusa.toStdString();

    // The captions the user sees: every label and frame title of the screen and of the windows it showed.
    QStringList vistas;
    for (const QString& nome : std::as_const(caixas)) {
        QWidget* janela = boxOnScreenOrShown(t, nome)->window();
        for (const QLabel* rotulo : janela->findChildren<QLabel*>())
            if (rotulo->isVisibleTo(janela)) vistas << legenda(rotulo->text());
        for (const QGroupBox* g : janela->findChildren<QGroupBox*>())
            if (g->isVisibleTo(janela)) vistas << legenda(g->title());
    }
    QStringList ditasSob;
    for (auto it = ditas.cbegin(); it != ditas.cend(); ++it) {
        SCOPED_TRACE(it.value().toStdString());
        const qsizetype fim = recusa.indexOf(" " + it.key() + " (gravado: ");
        ASSERT_GE(fim, inicio) << recusa.toStdString();
        const qsizetype de = std::max(inicio, recusa.lastIndexOf("; ", fim) + 2);
        const QString sob = recusa.mid(de, fim - de);
        ditasSob << sob;
        // What it names the box by stands beside it (the end of a caption where a line of words ends in the box),
        // a bracket telling it apart aside.
        const auto visto = [&](const QString& c) {
            const QString vista = legenda(c);
            return std::any_of(vistas.cbegin(), vistas.cend(), [&](const QString& v) {
                return v == vista || v.endsWith(" " + vista) || v.startsWith(vista + " ");
            });
        };
        EXPECT_TRUE(visto(sob) || (sob.endsWith(')') && sob.contains(" (") && visto(sob.left(sob.lastIndexOf(" (")))))
            << sob.toStdString();
    }
    QStringList unicas = ditasSob;
    unicas.removeDuplicates();
    EXPECT_EQ(unicas.size(), ditasSob.size()) << ditasSob.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Impressoes, LegendaDasDiferencas, ::testing::ValuesIn(kLegendas),
                         [](const ::testing::TestParamInfo<Legendas>& i) { return std::string(i.param.nome); });

} // namespace orv::test

namespace orv::test {
namespace {
// A record's number is kept twice: as its record number (`Sistema`, which the prints select on) and as a text copy
// (`Ficha`), which older data keep otherwise: "07", " 7", or nothing at all. Whatever the copy holds, every route
// acts on the record it shows, by its row: the print prints that record alone, without a word while it is shown as
// stored; a box typed over is refused in the program's words; "Alterar" stores into that row and no other.
struct FormaDoNumero {
    const char* nome;
    const char* copia; // record 7's number as its copy keeps it
};
void PrintTo(const FormaDoNumero& f, std::ostream* os) { *os << f.nome; }

const FormaDoNumero kFormasDoNumero[] = {{"Sete", "7"}, {"ZeroSete", "07"}, {"BrancoSete", " 7"}, {"Vazio", ""}};

// Record 7 (BRUNO LIMA) with its copy as given, and record 8 (CARLA DIAS) with "8"; where the table lets two records
// keep no copy, record 9 (DENISE ROCHA) is stored first without one too, so that a look-up by the empty text finds
// another record than the one shown.
void tresRegistros(const char* tabela, const QString& copia, QVariantMap doSete, const QVariantMap& dosOutros = {},
                   bool copiaRepete = false)
{
    const auto registro = [&](int sistema, const QString& ficha, const char* nome, QVariantMap campos) {
        campos.insert("Sistema", sistema);
        campos.insert("Ficha", ficha);
        campos.insert("nome", nome);
        inserir(tabela, campos);
    };
    if (copia.isEmpty() && copiaRepete) registro(9, "", "DENISE ROCHA", dosOutros);
    registro(7, copia, "BRUNO LIMA", std::move(doSete));
    registro(8, "8", "CARLA DIAS", dosOutros);
}

QString naTela(const QString& copia, const QString& diferenca, const QString& lista = "Numero de Ficha",
               const QString& nomes = "Nome")
{
    const QString n = copia.trimmed();
    if (!n.isEmpty()) return fichaNaTela(diferenca, n, lista);
    return "A ficha de BRUNO LIMA na tela não é a gravada: " + diferenca + ". Clique em Alterar para gravá-la antes " +
           "de imprimir, ou escolha-a de novo em " + nomes + " para imprimir a gravada.";
}

struct RotaDoNumero {
    const char* nome;
    std::function<void(const QString& copia)> guardar;
    std::function<void(Registros&)> mostrar; // record 7 chosen by its name
    const char* tela;                        // where its box is typed over and changed
    const char* caixa;
    const char* digitado;
    void (Registros::*imprimir)();
    const char* arquivo;
    const char* formula;
    const char* gravado; // in the print of record 7 as stored
    std::function<QString(const QString& copia)> recusa;
    std::function<QStringList(Registros&)> alteracao; // what the change asks and says, each answered Sim
    // Where record 7's field of that box is stored, by its record number.
    DataFile dados;
    const char* tabela;
    const char* chave;
    const char* campo;
    std::function<void(Registros&)> alterar = {}; // "Alterar" of the screen, unless given
    const char* alterado = nullptr;               // as the change stores what was typed, unless as typed
};
void PrintTo(const RotaDoNumero& r, std::ostream* os) { *os << r.nome; }

// The member, kept with his card's copy as given, and his baptism certificate, kept so too.
void batizado(const QString& copia)
{
    tresRegistros("membros", copia, com(kBatizado, {{"nr_Ficha", copia}}), {{"registro", "MEMBRO"}}, true);
    tresRegistros("certificado", copia, kCertificadoDado, kCertificadoDado);
}

// The certificate opened by "Certificado" of a member screen showing member 7, chosen by his name (or another).
std::function<void(Registros&)> certificadoDe(const char* cadastro, const char* nome = "BRUNO LIMA")
{
    return [=](Registros& r) {
        r.naLista(cadastro, "TXTNOME", nome);
        r.tecla(cadastro, "Certificado");
        QWidget* c = r.tela("frmcertificado");
        ASSERT_TRUE(c->isVisible());
        ativar(c);
    };
}

QStringList perguntaDaFicha(Registros& r, const char* tela, const QStringList& depois = {})
{
    return QStringList{"Confirma a Alteração da Ficha  -  " + boxText(r.caixa(tela, "txtficha")) + "  ?"} + depois;
}

RotaDoNumero certificadoPor(const char* nome, const char* cadastro)
{
    return {nome,
            batizado,
            certificadoDe(cadastro),
            "frmcertificado",
            "txtdirigente",
            "PR. NOVO",
            &Registros::visualizaCertificado,
            "C:\\OrvelaRel\\Relvisualizacertificado.rpt",
            "{certificado.sistema}=7",
            "pastor PR. JOAO VELHO",
            [](const QString&) {
                return QString("O certificado 7 na tela não é o gravado: da Igreja, pelo batismo, que foi ministrado "
                               "pelo pastor PR. NOVO (gravado: PR. JOAO VELHO). Clique em Alterar para gravá-lo antes "
                               "de imprimir, ou escolha-o de novo em Certificamos que para imprimir o gravado.");
            },
            [](Registros&) { return QStringList{"Confirma a Alteração do Certificado  -  7  ?"}; },
            DataFile::Main,
            "certificado",
            "Sistema",
            "dirigente"};
}

RotaDoNumero carteiraPor(const char* nome, const char* cadastro, void (Registros::*carteira)())
{
    return {nome,
            [](const QString& copia) {
                tresRegistros("membros", copia, {{"nr_Ficha", copia}, {"registro", "MEMBRO"}, {"rg", "12.345.678-9"}},
                              {{"registro", "MEMBRO"}, {"rg", "11.111.111-1"}}, true);
            },
            pelaLista(cadastro, "TXTNOME", "BRUNO LIMA"),
            cadastro,
            "txtrg",
            "98.765.432-1",
            carteira,
            "C:\\orvelarel\\Relcarteira.rpt",
            "{membros.sistema}=7",
            "RG 12.345.678-9",
            [](const QString& copia) { return naTela(copia, "RG 98.765.432-1 (gravado: 12.345.678-9)"); },
            [cadastro](Registros& r) { return perguntaDaFicha(r, cadastro); },
            DataFile::Main,
            "membros",
            "Sistema",
            "rg"};
}

const RotaDoNumero kRotasDoNumero[] = {
    certificadoPor("CertificadoDoCadastro", "Frmmembros"),
    certificadoPor("CertificadoDaConsulta", "frmmembroscon"),
    carteiraPor("CarteiraDoCadastro", "Frmmembros", &Registros::carteiraDoMembro),
    carteiraPor("CarteiraDaConsulta", "frmmembroscon", &Registros::carteiraDaConsulta),
    {"Saude",
     [](const QString& copia) {
         tresRegistros("saude", copia, {{"profissao", "PEDREIRO"}}, {{"profissao", "PINTOR"}});
     },
     pelaLista("frmmedica", "TXTNOME", "BRUNO LIMA"), "frmmedica", "txtprofissao", "CARPINTEIRO",
     &Registros::relatorioDaSaude, "C:\\orvelarel\\Relmedica.rpt", "{saude.sistema}=7", "PEDREIRO",
     [](const QString& copia) { return naTela(copia, "Profissão CARPINTEIRO (gravado: PEDREIRO)"); },
     [](Registros& r) { return perguntaDaFicha(r, "frmmedica"); }, DataFile::Main, "saude", "Sistema", "profissao"},
    {"TorvesanFicha",
     [](const QString& copia) {
         const QVariantMap c = {{"registro", "PRESBITERO"},
                                {"regnum", 3},
                                {"Status", "ATIVO"},
                                {"NUMSTATUS", 1},
                                {"endereco", "RUA DAS FLORES, 10"}};
         tresRegistros("torvesan", copia, c, c, true);
     },
     pelaLista("frmtorvesan", "txtnome", "BRUNO LIMA"), "frmtorvesan", "txtendereco", "RUA NOVA, 20",
     &Registros::fichaDaTorvesan, "C:\\orvelarel\\RelFormTorvesan.rpt", "{TORVESAN.SISTEMA}=7", "RUA DAS FLORES, 10",
     [](const QString& copia) {
         return naTela(copia, "Endereço RUA NOVA, 20 (gravado: RUA DAS FLORES, 10)", "N.Ficha", "Nome");
     },
     [](Registros& r) {
         return QStringList{"Confirma a Alteração dos VALORES  da Ficha -  " +
                            boxText(r.caixa("frmtorvesan", "txtficha")) + "  ?"} +
                perguntaDaFicha(r, "frmtorvesan");
     },
     DataFile::Main, "torvesan", "Sistema", "endereco"},
    {"Obreiros",
     [](const QString& copia) {
         tresRegistros("obreiros", copia, {{"registro", "DIÁCONO"}, {"endereco", "RUA DAS FLORES, 10"}},
                       {{"registro", "DIÁCONO"}});
     },
     pelaLista("frmcadobreiros", "TXTNOME", "BRUNO LIMA"), "frmcadobreiros", "txtendereco", "RUA NOVA, 20",
     &Registros::fichaDoObreiro, "C:\\orvelarel\\Relhistorico.rpt", "{obreiros.sistema}=7", "RUA DAS FLORES, 10",
     [](const QString& copia) { return naTela(copia, "Endereço RUA NOVA, 20 (gravado: RUA DAS FLORES, 10)"); },
     [](Registros& r) { return perguntaDaFicha(r, "frmcadobreiros", {"Alterado Com Sucesso!"}); }, DataFile::Main,
     "obreiros", "Sistema", "endereco"},
    {"SubsidioPorNome",
     [](const QString& copia) {
         const QVariantMap c = {
             {"IGREJA", "SEDE"}, {"CA2006", "1.200,00"}, {"c2006", "321,00"}, {"d2006", "0,00"}, {"cs2006", "0,00"}};
         tresRegistros("subsidio", copia, c, c);
     },
     pelaLista("frmsubsidio", "TXTNOME", "BRUNO LIMA"),
     "frmsubsidio",
     "txtc2006",
     "654",
     &Registros::subsidioPorNome,
     "C:\\OrvelaRel\\Relsubsidio.rpt",
     "{subsidio.sistema}=7",
     "321,00",
     [](const QString& copia) { return naTela(copia, "Credito Mensal (Subsídio de 2006) 654,00 (gravado: 321,00)"); },
     [](Registros& r) { return perguntaDaFicha(r, "frmsubsidio"); },
     DataFile::Main,
     "subsidio",
     "Sistema",
     "c2006",
     {},
     "654,00"},
    {"CTZebPeloNome",
     [](const QString& copia) {
         const auto inscricao = [](int numero, const QString& norcamento, const char* nome) {
             db::execute(DataFile::School,
                         "INSERT INTO itens1 (orcamento, norcamento, cliente, cargo, congregacao, Qtde, Descricao) "
                         "VALUES (?, ?, ?, 'Diacono', 'CENTRO', '1', 'A')",
                         {numero, norcamento, nome});
         };
         if (copia.isEmpty()) inscricao(9, "", "DENISE ROCHA");
         inscricao(7, copia, "BRUNO LIMA");
         inscricao(8, "8", "CARLA DIAS");
     },
     [](Registros& r) {
         ScreenRegistry::instance().show("frmcupom", ShowMode::Modeless);
         auto* cupom = screenAs<FrmCupom>("frmcupom");
         ativar(cupom);
         chooseAsUser(cupom->inscricao->txtnome, "BRUNO LIMA");
     },
     "frmcupom", "txtcargo", "Presbitero", &Registros::certificadoZeb, "C:\\orvelarel\\RelimprimicertificadoZeb.rpt",
     "{ITENS1.orcamento}=7", "Diacono da congregação CENTRO",
     [](const QString&) {
         return QString("A inscrição 7 na tela não é a gravada: CARGO Presbitero (gravado: Diacono). Clique em ALTERA "
                        "para gravá-la antes de imprimir, ou escolha-a de novo em NOME para imprimir a gravada.");
     },
     [](Registros&) { return QStringList{"Confirma a Alteração da Inscrição  -  BRUNO LIMA  ?"}; }, DataFile::School,
     "itens1", "orcamento", "cargo",
     [](Registros&) { userClick(screenAs<FrmCupom>("frmcupom")->inscricao->Command4); }},
};

class NumeroGuardado : public Registros,
                       public ::testing::WithParamInterface<std::tuple<RotaDoNumero, FormaDoNumero>> {};
} // namespace

TEST_P(NumeroGuardado, EveryRouteActsOnTheRecordItShowsWhateverTextItsNumberIsKeptIn)
{
    const auto& [r, f] = GetParam();
    r.guardar(f.copia);
    r.mostrar(*this);
    if (HasFatalFailure()) return;
    ASSERT_EQ(prompter.texts(), QStringList{});

    // Nothing typed: record 7 alone is printed, without a word.
    QString texto = imprimeCalado(r.imprimir, r.arquivo, r.formula);
    EXPECT_TRUE(texto.contains("BRUNO LIMA") && texto.contains(r.gravado)) << texto.toStdString();
    EXPECT_FALSE(texto.contains("CARLA DIAS") || texto.contains("DENISE ROCHA")) << texto.toStdString();

    // A box typed over: refused in the program's words, nothing printed.
    porCima(caixa(r.tela, r.caixa), r.digitado);
    recusada(r.imprimir, r.arquivo, r.formula, r.recusa(f.copia));

    // "Alterar": stored into record 7's row, no other record touched; the print then shows it.
    const auto guardado = [&](int numero) { return storedRow(r.dados, r.tabela, r.chave, numero).value(r.campo); };
    const QStringList outros = {guardado(8), guardado(9)};
    const QStringList perguntas = r.alteracao(*this);
    prompter.clear();
    prompter.answers = std::deque<int>(perguntas.size(), AnswerYes);
    if (r.alterar) r.alterar(*this);
    else tecla(r.tela, "Alterar");
    EXPECT_EQ(prompter.texts(), perguntas);
    const QString alterado = r.alterado ? r.alterado : r.digitado;
    EXPECT_EQ(guardado(7), alterado);
    EXPECT_EQ((QStringList{guardado(8), guardado(9)}), outros);
    texto = imprimeCalado(r.imprimir, r.arquivo, r.formula);
    EXPECT_TRUE(texto.contains(alterado)) << texto.toStdString();
}

namespace {
// A change that finds no record to store into says so, what the number box holds and how to change the record shown;
// nothing is stored, in no record (a member kept without a number is not the one an emptied number box names).
struct NadaAlterado {
    const char* nome;
    std::function<void(Registros&)> preparar; // stored and shown, the number box as the case leaves it, a box typed
    const char* tela;
    QString dito;
    const char* tabela; // none of its rows changes
};
void PrintTo(const NadaAlterado& n, std::ostream* os) { *os << n.nome; }

// Record 7 chosen by its name, its number box emptied (or `numero` typed over it), `caixa` typed over.
std::function<void(Registros&)> semFicha(const char* tabela, const char* tela, const char* caixa, const char* numero)
{
    return [=](Registros& r) {
        if (QLatin1String(tabela) == QLatin1String("membros")) {
            tresRegistros(tabela, "7", {{"registro", "MEMBRO"}, {"nr_Ficha", "7"}}, {{"registro", "MEMBRO"}});
            inserir("membros", {{"Sistema", 9}, {"Ficha", ""}, {"nome", "DENISE ROCHA"}, {"registro", "MEMBRO"}});
        } else {
            tresRegistros(tabela, "7", {});
        }
        r.naLista(tela, "TXTNOME", "BRUNO LIMA");
        if (*numero) Registros::porCima(r.caixa(tela, "txtficha"), numero);
        else Registros::apagar(r.caixa(tela, "txtficha"));
        Registros::porCima(r.caixa(tela, caixa), "OUTRO");
    };
}
const QString kApagada = "Numero de Ficha está em branco: nada foi alterado. Ponha 7 de volta em Numero de Ficha "
                         "para alterar a ficha 7.";
const QString kNenhuma =
    "A ficha 99 não está gravada: nada foi alterado. Ponha 7 de volta em Numero de Ficha para alterar a ficha 7.";

const NadaAlterado kNadaAlterado[] = {
    {"CadastroNumeroApagado", semFicha("membros", "Frmmembros", "txtrg", ""), "Frmmembros", kApagada, "membros"},
    {"ConsultaNumeroApagado", semFicha("membros", "frmmembroscon", "txtrg", ""), "frmmembroscon", kApagada, "membros"},
    {"SaudeNumeroSemFicha", semFicha("saude", "frmmedica", "txtprofissao", "99"), "frmmedica", kNenhuma, "saude"},
    {"ObreiroNumeroSemFicha", semFicha("obreiros", "frmcadobreiros", "txtendereco", "99"), "frmcadobreiros", kNenhuma,
     "obreiros"},
    // The subsidy screen keeps the number of the account shown: its own words.
    {"SubsidioNumeroApagado", semFicha("subsidio", "frmsubsidio", "txtc2006", ""), "frmsubsidio",
     "O número da ficha não se altera: a alteração é da ficha mostrada (7). Volte o número a 7, ou escolha na lista a "
     "ficha que quer alterar.",
     "subsidio"},
    {"TorvesanNenhumaNaTela",
     [](Registros& r) {
         tresRegistros("torvesan", "7", {{"regnum", 3}, {"NUMSTATUS", 1}});
         ativar(r.tela("frmtorvesan"));
         Registros::porCima(r.caixa("frmtorvesan", "txtficha"), "99");
     },
     "frmtorvesan", "A ficha 99 não está gravada: nada foi alterado.", "torvesan"},
    {"CertificadoDeQuemNaoTem",
     [](Registros& r) {
         tresRegistros("membros", "7", {{"registro", "MEMBRO"}}, {{"registro", "MEMBRO"}});
         inserir("certificado", {{"Sistema", 7}, {"Ficha", "7"}, {"nome", "BRUNO LIMA"}});
         certificadoDe("Frmmembros", "CARLA DIAS")(r);
         Registros::porCima(r.caixa("frmcertificado", "txtdirigente"), "PR. NOVO");
     },
     "frmcertificado", "A ficha 8 não tem certificado gravado: nada foi alterado. Clique em Salvar para gravá-lo.",
     "certificado"},
    {"CertificadoNenhumNaTela",
     [](Registros& r) {
         inserir("certificado", {{"Sistema", 7}, {"Ficha", ""}, {"nome", "BRUNO LIMA"}, {"dirigente", "PR. VELHO"}});
         ativar(r.tela("frmcertificado"));
         Registros::porCima(r.caixa("frmcertificado", "txtdirigente"), "PR. NOVO");
     },
     "frmcertificado", "Nenhum certificado foi alterado: escolha um em Certificamos que.", "certificado"},
};

class NadaParaAlterar : public Registros, public ::testing::WithParamInterface<NadaAlterado> {};
} // namespace

TEST_P(NadaParaAlterar, AChangeThatFindsNoRecordSaysSoAndStoresNothing)
{
    const NadaAlterado& n = GetParam();
    n.preparar(*this);
    if (HasFatalFailure()) return;
    const QString todos = QString("SELECT * FROM %1 ORDER BY Sistema").arg(n.tabela);
    const QList<StoredRow> antes = storedRows(DataFile::Main, todos);
    prompter.clear();
    prompter.answers = {AnswerYes, AnswerYes};
    tecla(n.tela, "Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{n.dito});
    if (!prompter.calls.empty()) EXPECT_EQ(prompter.last().icon, Icon::Warning);
    EXPECT_EQ(storedRows(DataFile::Main, todos), antes);
}

INSTANTIATE_TEST_SUITE_P(Casos, NadaParaAlterar, ::testing::ValuesIn(kNadaAlterado),
                         [](const ::testing::TestParamInfo<NadaAlterado>& i) { return std::string(i.param.nome); });

INSTANTIATE_TEST_SUITE_P(Rotas, NumeroGuardado,
                         ::testing::Combine(::testing::ValuesIn(kRotasDoNumero), ::testing::ValuesIn(kFormasDoNumero)),
                         [](const auto& i) {
                             return std::string(std::get<0>(i.param).nome) + "_" + std::get<1>(i.param).nome;
                         });

} // namespace orv::test
