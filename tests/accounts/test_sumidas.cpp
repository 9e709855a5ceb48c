// A row another workstation deleted (or the daily cash screen here, with its entry) or changed after a grid listed
// it, reached by every route the grid screens offer: a row that is gone is said and leaves the list, and the
// boxes never show a row other than the one the list highlights; a changed one shows as it is now.
#include "accounts/frmlancamentos.h"
#include "accounts/frmplanodecontas.h"
#include "accounts/frmreceber.h"
#include "accounts/lanc.h"
#include "income/frmlancamentosdiarios.h"
#include "income/lancamentos.h"
#include "pagartest.h"
#include <QApplication>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

const QString kExcluido =
    QStringLiteral("Este registro foi excluído depois que a lista foi lida; ele não existe mais e saiu da lista.");
// A cell typed over a row gone since it was listed: the write finds it gone.
const QString kExcluidoNaEscrita =
    QStringLiteral("Este registro foi excluído em outra estação depois que foi aberto aqui; ele não existe mais.");
const QString kAlterado = QStringLiteral("Este registro foi alterado em outra estação depois que foi aberto aqui. "
                                         "Abra-o de novo para ver a alteração antes de alterar.");

enum class Tela { Pagar, Receber, Diario, LivroGrade, LivroNumero, Seletor };

// Two payables (LUZ, AGUA), two receivables (OFERTA, DOACAO) of March 2026, two monthly reports (CENTRAL,
// JARDIM) and two outflow accounts.
class SumidasTest : public PagarTest {
public:
    using PagarTest::prompter;
    void SetUp() override
    {
        PagarTest::SetUp();
        luz = conta("LUZ", "2026-03-10", "-150,00", 0);
        conta("AGUA", "2026-03-05", "-80,00", 0);
        conta("OFERTA", "2026-03-12", "500,00", 1);
        conta("DOACAO", "2026-03-11", "300,00", 1);
        db::execute(DataFile::Main,
                    "INSERT INTO congregacao (COD, cod2, congregacao, setor) VALUES (7, '7', 'CENTRAL', 1)");
        for (const char* cong : {"CENTRAL", "JARDIM"})
            db::execute(DataFile::Main,
                        "INSERT INTO Lanc (codcon, codcontxt, cong, datalanc, saldo, desc1) VALUES ('7', '7', ?, "
                        "'2026-03-02', '100,00', '.')",
                        {cong});
        addSubconta("020101", "ENERGIA");
        addSubconta("020102", "AGUA E ESGOTO");
    }
    static qint64 conta(const QString& descricao, const QString& venc, const QString& valor, int tipoid)
    {
        accounts::LinhaPagar l;
        l.vencimento = l.vencimentorel = ptbr::fromIso(venc);
        l.pagamento = accounts::kNaoPago;
        l.pago = 0;
        l.pagotexto = "Não";
        l.descricao = descricao;
        l.valor = valor;
        l.tipo = tipoid ? "Entrada" : "Saida";
        l.tipoID = tipoid;
        l.conta = "DESPESAS";
        l.codtexto = "0201";
        return accounts::incluirPagar(l);
    }
    template <class T> T* mostrar(const QString& nome)
    {
        auto* w = screenAs<T>(nome);
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    FrmPagar* pagar() { return mostrar<FrmPagar>("frmpagar"); }
    FrmReceber* receber() { return mostrar<FrmReceber>("frmreceber"); }
    FrmLancamentosDiarios* diario() { return mostrar<FrmLancamentosDiarios>("frmlancamentosdiarios"); }
    FrmLancamentos* livro() { return mostrar<FrmLancamentos>("frmlancamentos"); }
    FrmPlanoDeContas* seletor() { return screenAs<FrmPlanoDeContas>("FRMGRADESAIDA"); }

    // A click on the grid's line whose column holds the text, as the user clicks it.
    static void clicar(QTableView* grade, const QString& coluna, const QString& texto, bool duplo = false)
    {
        auto* m = grade->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString() == coluna &&
                    m->index(r, c).data().toString() == texto) {
                    grade->scrollTo(m->index(r, c));
                    const QPoint onde = grade->visualRect(m->index(r, c)).center();
                    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, onde);
                    if (duplo) QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, onde);
                    QApplication::processEvents();
                    return;
                }
        ADD_FAILURE() << texto.toStdString() << " not listed";
    }
    static void clicarNaConta(FrmPagar* f, const QString& descricao) { clicar(f->DBGrid1, "Descricao", descricao); }
    // The period of March typed into the search ("Localizar") and OK.
    static void localizar(FrmPagar* f)
    {
        for (const auto& [caixa, teclas] :
             {std::pair<QWidget*, QString>{f->dtinicial, "01032026"}, {f->dtfinal, "31032026"}}) {
            userClick(caixa);
            userTypes(f, teclas);
        }
        userClick(f->Command3);
    }
    // PROGRAMADO, the period of March, OK: the unpaid payables listed on the daily cash screen.
    void programados()
    {
        auto* d = diario();
        userClick(d->Option4);
        auto* periodo = screenAs<FrmPeriodo>("FRMPERIODO");
        QApplication::setActiveWindow(periodo);
        for (const auto& [caixa, teclas] :
             {std::pair<QWidget*, QString>{periodo->dtinicial, "01032026"}, {periodo->dtfinal, "31032026"}}) {
            userClick(caixa);
            userTypes(periodo, teclas);
        }
        userClick(periodo->Command3);
        QApplication::setActiveWindow(d);
    }
    // A cell of the reports' grid typed in place: a double-click on it, the text, Enter.
    void digitarNaGrade(const QString& cong, const QString& texto)
    {
        auto* l = livro();
        clicar(l->DBGrid1, "CONG.", cong);
        const int linha = l->DBGrid1->currentIndex().row();
        int desc1 = -1;
        for (int c = 0; c < l->grade()->columnCount(); ++c)
            if (l->grade()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == "desc1") desc1 = c;
        l->DBGrid1->scrollTo(l->grade()->index(linha, desc1));
        const QPoint onde = l->DBGrid1->visualRect(l->grade()->index(linha, desc1)).center();
        QTest::mouseClick(l->DBGrid1->viewport(), Qt::LeftButton, {}, onde);
        QTest::mouseDClick(l->DBGrid1->viewport(), Qt::LeftButton, {}, onde);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, l->DBGrid1);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    // What the screen's list shows, line by line, and what its boxes show.
    QStringList listadas(Tela t)
    {
        QStringList out;
        switch (t) {
        case Tela::Pagar:
        case Tela::Receber: {
            auto* f = t == Tela::Pagar ? pagar() : receber();
            for (int r = 0; r < f->grade()->rowCount(); ++r)
                out << f->grade()->texto(r, "descricao") + " " + f->grade()->texto(r, "valor");
            break;
        }
        case Tela::Diario:
            for (int r = 0; r < diario()->programados()->rowCount(); ++r)
                out << diario()->programados()->texto(r, "descricao") + " " +
                           diario()->programados()->texto(r, "valor");
            break;
        case Tela::LivroGrade:
            for (int r = 0; r < livro()->grade()->rowCount(); ++r)
                out << livro()->grade()->texto(r, "Cong") + " " + livro()->grade()->texto(r, "desc1");
            break;
        case Tela::LivroNumero:
            for (int i = 0; i < livro()->txtnumlanc->count(); ++i) out << livro()->txtnumlanc->itemText(i);
            break;
        case Tela::Seletor:
            for (int r = 0; r < seletor()->Grid1->rowCount(); ++r) out << seletor()->Grid1->item(r, 1)->text();
            break;
        }
        return out;
    }
    QString mostrado(Tela t)
    {
        switch (t) {
        case Tela::Pagar:
        case Tela::Receber: {
            auto* f = t == Tela::Pagar ? pagar() : receber();
            return (f->txtdescricao->text() + " " + f->txtvalor->text()).trimmed();
        }
        case Tela::Diario: return (diario()->txtreferente->text() + " " + diario()->Text1->text()).trimmed();
        case Tela::LivroGrade: return {};
        case Tela::LivroNumero:
            return (livro()->txtnumlanc->currentText() + " " + livro()->txtnomecomp->currentText()).trimmed();
        case Tela::Seletor: return (diario()->txtcod->currentText() + " " + diario()->txtdescricao2->text()).trimmed();
        }
        return {};
    }
    qint64 luz = 0;
};

struct Caso {
    const char* nome;
    Tela tela;
    void (*abrir)(SumidasTest&);  // the screen as the user has it: listed, a row shown
    void (*outra)(SumidasTest&);  // meanwhile, on another workstation (or on the daily cash screen)
    void (*chegar)(SumidasTest&); // the route that reaches the row
    QStringList mensagens;
    QStringList listadas;
    QString mostrado;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

void outra(const QString& sql) { otherWorkstationExec(DataFile::Main, sql); }
void abrePagarNaLuz(SumidasTest& t) { SumidasTest::clicarNaConta(t.pagar(), "LUZ"); }
void abreReceberNaOferta(SumidasTest& t) { SumidasTest::clicarNaConta(t.receber(), "OFERTA"); }
void abreDiarioNaAgua(SumidasTest& t)
{
    t.programados();
    SumidasTest::clicar(t.diario()->DBGrid1, "Descricao", "AGUA");
}
void semAgua(SumidasTest&) { outra("DELETE FROM pagar WHERE descricao = 'AGUA'"); }
void semDoacao(SumidasTest&) { outra("DELETE FROM pagar WHERE descricao = 'DOACAO'"); }
void aguaAMais(SumidasTest&) { outra("UPDATE pagar SET valor = '-95,00' WHERE descricao = 'AGUA'"); }
void luzAMais(SumidasTest&) { outra("UPDATE pagar SET valor = '-175,00' WHERE descricao = 'LUZ'"); }
void semJardim(SumidasTest&) { outra("DELETE FROM Lanc WHERE cong = 'JARDIM'"); }
// The first report loaded from the number's list, which then drops down again.
void abreLivroNoPrimeiro(SumidasTest& t)
{
    chooseAsUser(t.livro()->txtnumlanc, "1");
    t.livro()->txtnumlanc->dropDown();
}

class SumidasTabela : public SumidasTest, public ::testing::WithParamInterface<Caso> {};

const Caso kCasos[] = {
    // The issue's own: a payable deleted elsewhere, clicked while another one is shown. Its line goes, and the
    // boxes no longer show the payable shown before (which Alterar would then have written).
    {"PagarCliqueNaExcluida",
     Tela::Pagar,
     abrePagarNaLuz,
     semAgua,
     [](SumidasTest& t) { SumidasTest::clicarNaConta(t.pagar(), "AGUA"); },
     {kExcluido},
     {"LUZ -150,00"},
     ""},
    {"PagarSetaParaAExcluida",
     Tela::Pagar,
     abrePagarNaLuz,
     semAgua,
     [](SumidasTest& t) { userKey(t.pagar(), Qt::Key_Down); },
     {kExcluido},
     {"LUZ -150,00"},
     ""},
    // The daily cash screen here deleted its entry with the posting Contas a Pagar lists.
    {"PagarCliqueNaExcluidaPeloDiario",
     Tela::Pagar,
     [](SumidasTest& t) {
         income::Campos campos{{"nome", "VILA NOVA"},
                               {"referente", "GAS"},
                               {"Text1", "40"},
                               {"Text3", "0"},
                               {"VENCIMENTO", "03/03/2026"}};
         auto l = income::espelhoDeLancamento({.data = QDate(2026, 3, 3),
                                               .referente = "GAS",
                                               .credor = "VILA NOVA",
                                               .tipo = "Saida",
                                               .tipoid = "0",
                                               .valor = "40",
                                               .saida = true});
         income::salvarLancamento(campos, l);
         abrePagarNaLuz(t);
     },
     [](SumidasTest& t) {
         auto* d = t.diario();
         userClick(d->txtficha);
         userTypes(d, "0001");
         userKey(d, Qt::Key_Return);
         t.prompter.answers = {AnswerYes};
         d->Toolbar1->press("Excluir");
         t.prompter.clear();
     },
     [](SumidasTest& t) { SumidasTest::clicarNaConta(t.pagar(), "GAS"); },
     {kExcluido},
     {"LUZ -150,00", "AGUA -80,00"},
     ""},
    // Changed elsewhere: the boxes and the line show it as it is now.
    {"PagarCliqueNaAlterada",
     Tela::Pagar,
     abrePagarNaLuz,
     aguaAMais,
     [](SumidasTest& t) { SumidasTest::clicarNaConta(t.pagar(), "AGUA"); },
     {},
     {"LUZ -150,00", "AGUA -95,00"},
     "AGUA -95,00"},
    {"ReceberCliqueNaExcluida",
     Tela::Receber,
     abreReceberNaOferta,
     semDoacao,
     [](SumidasTest& t) { SumidasTest::clicarNaConta(t.receber(), "DOACAO"); },
     {kExcluido},
     {"OFERTA 500,00"},
     ""},
    // In a search, the search stays: the line goes from it.
    {"ReceberNaBuscaCliqueNaExcluida",
     Tela::Receber,
     [](SumidasTest& t) {
         SumidasTest::localizar(t.receber());
         abreReceberNaOferta(t);
     },
     semDoacao,
     [](SumidasTest& t) { SumidasTest::clicarNaConta(t.receber(), "DOACAO"); },
     {kExcluido},
     {"AGUA -80,00", "LUZ -150,00", "OFERTA 500,00"},
     ""},
    {"ReceberSetaParaAAlterada",
     Tela::Receber,
     abreReceberNaOferta,
     [](SumidasTest&) { outra("UPDATE pagar SET valor = '350,00' WHERE descricao = 'DOACAO'"); },
     [](SumidasTest& t) { userKey(t.receber(), Qt::Key_Down); },
     {},
     {"OFERTA 500,00", "DOACAO 350,00"},
     "DOACAO 350,00"},
    // The daily cash screen's scheduled payables: the boxes keep nothing of the payable copied before.
    {"DiarioCliqueNaExcluida",
     Tela::Diario,
     abreDiarioNaAgua,
     [](SumidasTest&) { outra("DELETE FROM pagar WHERE descricao = 'LUZ'"); },
     [](SumidasTest& t) { SumidasTest::clicar(t.diario()->DBGrid1, "Descricao", "LUZ"); },
     {kExcluido},
     {"AGUA -80,00"},
     ""},
    {"DiarioSetaParaAExcluida",
     Tela::Diario,
     abreDiarioNaAgua,
     [](SumidasTest&) { outra("DELETE FROM pagar WHERE descricao = 'LUZ'"); },
     [](SumidasTest& t) { userKey(t.diario(), Qt::Key_Down); },
     {kExcluido},
     {"AGUA -80,00"},
     ""},
    {"DiarioCliqueNaAlterada",
     Tela::Diario,
     abreDiarioNaAgua,
     luzAMais,
     [](SumidasTest& t) { SumidasTest::clicar(t.diario()->DBGrid1, "Descricao", "LUZ"); },
     {},
     {"AGUA -80,00", "LUZ -175,00"},
     "LUZ -175,00"},
    // The reports' grid: a cell typed on a report gone leaves the grid; on one changed, it shows the change.
    {"LivroCelulaNaExcluida",
     Tela::LivroGrade,
     [](SumidasTest& t) { t.livro()->grade()->listarTodos(); },
     semJardim,
     [](SumidasTest& t) { t.digitarNaGrade("JARDIM", "CORRIGIDO"); },
     {kExcluidoNaEscrita},
     {"CENTRAL ."},
     ""},
    {"LivroCelulaNaAlterada",
     Tela::LivroGrade,
     [](SumidasTest& t) { t.livro()->grade()->listarTodos(); },
     [](SumidasTest&) { outra("UPDATE Lanc SET desc1 = 'DA OUTRA' WHERE cong = 'JARDIM'"); },
     [](SumidasTest& t) { t.digitarNaGrade("JARDIM", "CORRIGIDO"); },
     {kAlterado},
     {"CENTRAL .", "JARDIM DA OUTRA"},
     ""},
    // The report number's list, dropped down before the report went: it leaves the list, and the number box
    // shows again the report the boxes show.
    {"LivroListaDoNumero",
     Tela::LivroNumero,
     abreLivroNoPrimeiro,
     semJardim,
     [](SumidasTest& t) { ASSERT_TRUE(t.livro()->txtnumlanc->choose("2")); },
     {kExcluido},
     {"1"},
     "1 CENTRAL"},
    // The number typed and the box left: the same; a number never on file is the look-up's "Registro não existe".
    {"LivroNumeroDigitado",
     Tela::LivroNumero,
     abreLivroNoPrimeiro,
     semJardim,
     [](SumidasTest& t) {
         for (const char* numero : {"2", "9"}) {
             userClick(t.livro()->txtnumlanc);
             retypeText(t.livro()->txtnumlanc->lineEdit(), numero);
             userKey(t.livro(), Qt::Key_Tab);
         }
     },
     {kExcluido, "Registro não existe !!!"},
     {"1"},
     "1 CENTRAL"},
    // The outflow accounts' picker of the daily cash screen: an account gone writes nothing; a changed one
    // writes what it now is.
    {"SeletorDuploCliqueNaExcluida",
     Tela::Seletor,
     [](SumidasTest& t) { userClick(t.diario()->Option3); },
     [](SumidasTest&) { outra("DELETE FROM PlanoContas WHERE CODTEXTO = '020102'"); },
     [](SumidasTest& t) { SumidasTest::clicar(t.seletor()->Grid1, "COD.CONTA", "020102", true); },
     {kExcluido},
     {"020101"},
     ""},
    {"SeletorDuploCliqueNaAlterada",
     Tela::Seletor,
     [](SumidasTest& t) { userClick(t.diario()->Option3); },
     [](SumidasTest&) { outra("UPDATE PlanoContas SET Descricao = 'AGUA POTAVEL' WHERE CODTEXTO = '020102'"); },
     [](SumidasTest& t) { SumidasTest::clicar(t.seletor()->Grid1, "COD.CONTA", "020102", true); },
     {},
     {"020101", "020102"},
     "020102 AGUA POTAVEL"},
};

} // namespace

TEST_P(SumidasTabela, AGoneRowIsSaidAndLeavesTheListAndTheBoxesShowOnlyTheRowHighlighted)
{
    const Caso& c = GetParam();
    c.abrir(*this);
    c.outra(*this);
    prompter.clear();
    c.chegar(*this);
    QApplication::processEvents();
    EXPECT_EQ(prompter.texts(), c.mensagens);
    EXPECT_EQ(listadas(c.tela), c.listadas);
    EXPECT_EQ(mostrado(c.tela), c.mostrado);
    // Alterar then writes no row the list does not show.
    if (c.tela == Tela::Pagar && c.mostrado.isEmpty()) {
        prompter.clear();
        prompter.answers = {AnswerYes};
        pagar()->Toolbar1->press("Alterar");
        EXPECT_EQ(prompter.texts(), QStringList{});
        EXPECT_EQ(accounts::lerPagar(luz)->valor, "-150,00");
    }
}

INSTANTIATE_TEST_SUITE_P(Rotas, SumidasTabela, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });
