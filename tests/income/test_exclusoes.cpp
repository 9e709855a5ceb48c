// The deletes of the entry screens that post a paid row of pagar with their save (the daily cash, the
// ministers' tithes and the congregations' monthly reports): the delete takes its posting, in its own
// transaction, and says beforehand what it cannot take.
#include "recibostest.h"
#include "accounts/frmbalanco.h"
#include "accounts/frmlancamentos.h"
#include "accounts/frmreceber.h"
#include "accounts/lanc.h"
#include "accounts/pagar.h"
#include "income/frmlancamentosdiarios.h"
#include "income/frmlancamentosdiariosob.h"
#include "income/lancamentos.h"
#include "platform/os/ptbr.h"
#include "platform/report/engine.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

const QString kPergunta = QStringLiteral("Confirma a Exclusão do Registro !!!");

// Three entries keyed on their screens and a paid payable of Contas a Pagar that shares a number with one
// of them: daily cash 0001 (Oferta, inflow of 500 from Vila Nova), daily cash 0002 (Conta de luz, outflow
// of 80 to Vila Nova, ENERGIA ELÉTRICA) and the tithe 0001 (JOAO, 400 to DIZIMOS OBREIROS).
class ExclusaoTest : public RecibosTest {
public:
    using RecibosTest::prompter;
    void SetUp() override
    {
        RecibosTest::SetUp();
        addConta("020101", "ENERGIA ELÉTRICA", "Saida", 0);
        addConta("010101", "OFERTAS", "Entrada", 1);
        addCongregacao(2, "VILA NOVA");
        addObreiro("57", "JOAO");
        accounts::LinhaPagar aluguel;
        aluguel.vencimento = aluguel.pagamento = aluguel.vencimentorel = QDate(2026, 12, 10);
        aluguel.descricao = "ALUGUEL";
        aluguel.credor = "IMOBILIARIA";
        aluguel.doc = "0002";
        aluguel.valor = aluguel.valorsaida = "-1.000,00";
        aluguel.pago = 1;
        aluguel.pagotexto = "Sim";
        aluguel.conta = "ALUGUEL";
        aluguel.codtexto = "020202";
        aluguel.tipo = "Saida";
        aluguel.tipoID = 0;
        accounts::incluirPagar(aluguel);

        diario();
        lancar("010101", "Oferta", nullptr, "500");
        lancar("020101", "Conta de luz", "80", nullptr);
        dizimo();
        tela3->txtnome2->dropDown();
        ASSERT_TRUE(tela3->txtnome2->choose("JOAO"));
        userClick(tela3->Text3);
        userTypes(tela3, "400");
        prompter.answers = {AnswerYes};
        tela3->Toolbar1->press("Salvar");
        ASSERT_EQ(postagens(), (QStringList{"0001 400,00", "0001 500,00", "0002 -1.000,00", "0002 -80,00"}));
        prompter.clear();
    }
    FrmLancamentosDiarios* diario()
    {
        tela2 = screenAs<FrmLancamentosDiarios>("frmlancamentosdiarios");
        tela2->show();
        QApplication::setActiveWindow(tela2);
        return tela2;
    }
    FrmLancamentosDiariosOb* dizimo()
    {
        tela3 = screenAs<FrmLancamentosDiariosOb>("frmlancamentosdiariosob");
        tela3->show();
        QApplication::setActiveWindow(tela3);
        retypeText(tela3->txtvencimento, "14122026");
        return tela3;
    }
    // A daily cash entry keyed as the treasurer keys it: Novo, the congregation chosen from its list, the
    // account code confirmed, the purpose, the amount, the date, Salvar and Sim.
    void lancar(const QString& cod, const QString& referente, const char* saida, const char* entrada)
    {
        tela2->Toolbar1->press("Novo");
        static_cast<QComboBox*>(tela2->txtnomecomp)->showPopup();
        QAbstractItemView* v = tela2->txtnomecomp->view();
        const QRect r = v->visualRect(v->model()->index(tela2->txtnomecomp->findText("VILA NOVA"), 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        userClick(tela2->txtcod);
        userTypes(tela2, cod);
        userKey(tela2, Qt::Key_Return);
        for (const auto& [caixa, teclas] : {std::pair<QWidget*, QString>{tela2->txtreferente, referente},
                                            {tela2->Text1, saida ? saida : ""},
                                            {tela2->Text3, entrada ? entrada : ""}}) {
            if (teclas.isEmpty()) continue;
            userClick(caixa);
            userTypes(tela2, teclas);
        }
        retypeText(tela2->txtvencimento, "14122026");
        prompter.answers = {AnswerYes};
        tela2->Toolbar1->press("Salvar");
    }
    // The posting rows left, as "doc valor", in doc then amount order.
    static QStringList postagens()
    {
        QStringList out;
        db::Query q(DataFile::Main, "SELECT doc, valor FROM pagar ORDER BY doc, rowid");
        q.exec();
        while (q.next()) out << q.value(0).toString() + " " + q.value(1).toString();
        std::sort(out.begin(), out.end());
        return out;
    }
    // The entries left, as "table ficha", and the monthly reports, as "Lanc congregation".
    static QStringList lancamentos()
    {
        QStringList out;
        for (const QString& t : {income::kLancamentos, income::kLancamentosOB}) {
            db::Query q(DataFile::Main, QString("SELECT Ficha FROM %1 ORDER BY Ficha").arg(t));
            q.exec();
            while (q.next()) out << t + " " + q.value(0).toString();
        }
        for (const QString& cong : firstColumn(DataFile::Main, "SELECT cong FROM Lanc ORDER BY NumLanc"))
            out << "Lanc " + cong;
        return out;
    }
    // Lançamentos: the monthly report of CONGREGAÇÃO VILA NOVA (Doc 1) for November, keyed on 01/12/2026 as the
    // treasurer keys it: the congregation chosen from its list, 2.000,00 in, 500,00 out, OK and Sim. Its balance,
    // 1.500,00, is posted to Contas a Receber.
    void relatorio()
    {
        addCongregacao(1, "CONGREGAÇÃO VILA NOVA");
        livro = screenAs<FrmLancamentos>("frmlancamentos");
        livro->show();
        QApplication::setActiveWindow(livro);
        livro->txtnomecomp->dropDown();
        ASSERT_TRUE(livro->txtnomecomp->choose("CONGREGAÇÃO VILA NOVA"));
        for (const auto& [caixa, teclas] : {std::pair<QWidget*, QString>{livro->txtdatalan, "01122026"},
                                            {livro->txtreferente, "112026"},
                                            {livro->TXTENTRADA, "2000"},
                                            {livro->TXTSAIDA, "500"}}) {
            userClick(caixa);
            userTypes(livro, teclas);
        }
        prompter.answers = {AnswerYes};
        userClick(livro->cmdOK);
        ASSERT_EQ(firstColumn(DataFile::Main, "SELECT valor FROM pagar WHERE doc = '1'"), QStringList{"1.500,00"});
        ASSERT_EQ(relatoriosListados(), QStringList{"CONGREGAÇÃO VILA NOVA"});
        prompter.clear();
    }
    // The reports the Lançamentos grid lists.
    QStringList relatoriosListados() const
    {
        QStringList out;
        for (int r = 0; r < livro->grade()->rowCount(); ++r) out << livro->grade()->texto(r, "Cong");
        return out;
    }
    // Contas a Receber: the report's posting clicked in the list, then `acao` (a change or Excluir).
    void naPostagem(const std::function<void(FrmReceber*)>& acao)
    {
        auto* r = screenAs<FrmReceber>("frmreceber");
        r->show();
        QApplication::setActiveWindow(r);
        userClick(r->Command2); // Limpar: the receivables as they stand
        int linha = -1;
        for (int i = 0; i < r->grade()->rowCount(); ++i)
            if (r->grade()->texto(i, "descricao") == "Lançamentos") linha = i;
        ASSERT_GE(linha, 0);
        QTest::mouseClick(r->DBGrid1->viewport(), Qt::LeftButton, {},
                          r->DBGrid1->visualRect(r->grade()->index(linha, 1)).center());
        ASSERT_EQ(r->txtdescricao->text(), "Lançamentos");
        acao(r);
        r->close();
    }
    // The posting's amount retyped in Contas a Receber, Alterar and Sim.
    void receberAltera(const QString& teclas)
    {
        naPostagem([&](FrmReceber* r) {
            retypeText(r->txtvalor, teclas);
            prompter.clear();
            prompter.answers = {AnswerYes};
            r->Toolbar1->press("Alterar");
            EXPECT_EQ(prompter.texts(), QStringList{"Confirma esta Alteração?"});
        });
    }
    // Lançamentos > Excluir: the reports of December listed, the report selected and the Delete key.
    void excluirRelatorio()
    {
        modal.on("frmexcluirLanc", [this](QWidget* w) {
            auto* ex = static_cast<FrmExcluirLanc*>(w);
            QApplication::setActiveWindow(ex);
            for (const auto& [caixa, teclas] :
                 {std::pair<QWidget*, QString>{ex->dtinicial, "01122026"}, {ex->dtfinal, "31122026"}}) {
                userClick(caixa);
                userTypes(ex, teclas);
            }
            userClick(ex->cmdOK);
            ASSERT_EQ(ex->grade()->rowCount(), 1);
            QTest::mouseClick(ex->DBGrid1->viewport(), Qt::LeftButton, {},
                              ex->DBGrid1->visualRect(ex->grade()->index(0, 3)).center());
            userKey(ex, Qt::Key_Delete);
            ex->close();
        });
        QApplication::setActiveWindow(livro);
    }
    // Balanço > BALANCETES SINTÉTICO of December, as printed.
    QStringList balanco()
    {
        auto* b = screenAs<FrmBalanco>("frmbalanco");
        b->show();
        QApplication::setActiveWindow(b);
        for (const auto& [caixa, teclas] :
             {std::pair<QWidget*, QString>{b->txtdatade2, "01122026"}, {b->txtdataate2, "31122026"}}) {
            userClick(caixa);
            userTypes(b, teclas);
        }
        reports.runs.clear();
        userClick(b->CommandButton1);
        b->close();
        if (reports.runs.size() != 1u) return {"no report"};
        const auto& run = reports.runs.back();
        return report::shownLines(
            report::Prepared::make(report::Definition::load(run.reportFile), run.selectionFormula));
    }
    // Loads an entry by the routes the users take.
    void diarioPeloNumero(const QString& ficha)
    {
        diario();
        tela2->Toolbar1->press("Novo");
        userClick(tela2->txtficha);
        userTypes(tela2, ficha);
        userKey(tela2, Qt::Key_Return);
        ASSERT_EQ(tela2->txtficha->currentText(), ficha);
    }
    void diarioPeloFavorecido(const QString& nome)
    {
        diario();
        tela2->Toolbar1->press("Novo");
        tela2->txtnome->dropDown();
        ASSERT_TRUE(tela2->txtnome->choose(nome));
    }
    void dizimoPeloNumero(const QString& ficha)
    {
        dizimo();
        tela3->Toolbar1->press("Novo");
        // Picked from the number list, which drops down.
        chooseAsUser(tela3->txtficha, ficha);
        ASSERT_EQ(tela3->txtficha->currentText(), ficha);
        ASSERT_EQ(tela3->Text3->text(), "400");
    }
    void dizimoPeloFavorecido(const QString& nome)
    {
        dizimo();
        tela3->Toolbar1->press("Novo");
        userClick(tela3->txtnome);
        userTypes(tela3, nome);
        QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(tela3->txtnome, &clique);
    }
    // A posting changed on the payables screen (another workstation's change, as it stores it).
    static void mudarPostagem(const QString& doc, const QString& valor, const QString& novo)
    {
        db::execute(DataFile::Main, "UPDATE pagar SET valor = ?, valor2 = ? WHERE doc = ? AND valor = ?",
                    {novo, novo, doc, valor});
    }
    FrmLancamentosDiarios* tela2 = nullptr;
    FrmLancamentosDiariosOb* tela3 = nullptr;
    FrmLancamentos* livro = nullptr;
};

struct Caso {
    const char* nome;
    void (*antes)(ExclusaoTest&); // what happened elsewhere since the save
    void (*carregar)(ExclusaoTest&);
    KeyToolbar* (*toolbar)(ExclusaoTest&);
    std::deque<int> respostas;
    QStringList mensagens;
    QStringList lancamentosFicam;
    QStringList postagensFicam;
    QStringList balanco;                     // as added up by hand from the rows left
    void (*depois)(ExclusaoTest&) = nullptr; // entered again after the delete
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class ExclusaoTabela : public ExclusaoTest, public ::testing::WithParamInterface<Caso> {
public:
    static void diario0001(ExclusaoTest& t) { t.diarioPeloNumero("0001"); }
};

} // namespace

// Every entry screen whose save posts a row of pagar, by each route that loads an entry, then Excluir and
// Sim: the entry goes with its posting, every other row stays, and the balance sheet adds up what is left.
TEST_P(ExclusaoTabela, ADeleteTakesItsPostingAndTheBalanceSheetAddsUpTheRest)
{
    const Caso& c = GetParam();
    if (c.antes) c.antes(*this);
    c.carregar(*this);
    prompter.clear();
    prompter.answers = c.respostas;
    c.toolbar(*this)->press("Excluir");
    EXPECT_EQ(prompter.texts(), c.mensagens);
    EXPECT_EQ(lancamentos(), c.lancamentosFicam);
    if (c.depois) c.depois(*this);
    EXPECT_EQ(postagens(), c.postagensFicam);
    EXPECT_EQ(balanco(), c.balanco);
}

// Balanço SINTÉTICO of what is left, added up by hand: each account's rows, each kind's, and all.
QStringList folha(const QStringList& entradas, const QString& totalEntradas, const QStringList& saidas,
                  const QString& totalSaidas, const QString& total)
{
    return QStringList{"Tipo: Entrada"} + entradas + QStringList{"Subtotal Tipo Entrada | " + totalEntradas} +
           QStringList{"Tipo: Saida"} + saidas +
           QStringList{"Subtotal Tipo Saida | " + totalSaidas, "Total geral | " + total};
}
const QString kDizimos = QStringLiteral("DIZIMOS OBREIROS | 400,00");
const QString kOfertas = QStringLiteral("OFERTAS | 500,00");
const QString kAluguel = QStringLiteral("ALUGUEL | -1.000,00");
const QString kLuz = QStringLiteral("ENERGIA ELÉTRICA | -80,00");
const QStringList kTodasAsPostagens{"0001 400,00", "0001 500,00", "0002 -1.000,00", "0002 -80,00"};

KeyToolbar* doDiario(ExclusaoTest& t) { return t.tela2->Toolbar1; }
KeyToolbar* doDizimo(ExclusaoTest& t) { return t.tela3->Toolbar1; }
KeyToolbar* doLivro(ExclusaoTest& t) { return t.livro->Toolbar1; }

// The report's posting changed, as the balance sheet adds it up.
const QString kRelatorioAlterado = QStringLiteral("ENTRADAS DE RELATORIOS DE CONGREGAÇÕES | 1.550,00");
const QString kRelatorioAlteradoNaTela =
    kPergunta + "\n\nA conta deste lançamento foi alterada em Contas a Receber depois de lançada: Doc 1, 01/12/2026, "
                "Lançamentos, CONGREGAÇÃO VILA NOVA, 1.550,00. Sim exclui o lançamento e essa conta; Não, só o "
                "lançamento.";
// The report keyed, its posting changed to 1.550,00 in Contas a Receber, then Lançamentos > Excluir.
void relatorioAlteradoEmReceber(ExclusaoTest& t)
{
    t.relatorio();
    t.receberAltera("1550");
    t.excluirRelatorio();
}
// The Lançamentos grid lists what is left.
void livroSemORelatorio(ExclusaoTest& t) { EXPECT_EQ(t.relatoriosListados(), QStringList{}); }
void livroComORelatorio(ExclusaoTest& t) { EXPECT_EQ(t.relatoriosListados(), QStringList{"CONGREGAÇÃO VILA NOVA"}); }

const Caso kCasos[] = {
    // Lançamento Nº 0002 > Excluir > Sim: Conta de luz goes with its -80,00; the payable of Contas a Pagar
    // under the same number stays.
    {"DiarioSaidaPeloNumero",
     nullptr,
     [](ExclusaoTest& t) { t.diarioPeloNumero("0002"); },
     doDiario,
     {AnswerYes},
     {kPergunta},
     {"Reciboslancamentos 0001", "ReciboslancamentosOB 0001"},
     {"0001 400,00", "0001 500,00", "0002 -1.000,00"},
     folha({kDizimos, kOfertas}, "900,00", {kAluguel}, "-1.000,00", "-100,00")},
    // The payee list loads the first entry of Vila Nova, the inflow; the tithe of the same number stays.
    {"DiarioEntradaPeloFavorecido",
     nullptr,
     [](ExclusaoTest& t) { t.diarioPeloFavorecido("VILA NOVA"); },
     doDiario,
     {AnswerYes},
     {kPergunta},
     {"Reciboslancamentos 0002", "ReciboslancamentosOB 0001"},
     {"0001 400,00", "0002 -1.000,00", "0002 -80,00"},
     folha({kDizimos}, "400,00", {kAluguel, kLuz}, "-1.080,00", "-680,00")},
    // Dizimos de Dirigentes: entry 0001 loaded through the Favorecido box, or by its number.
    {"DizimoPeloFavorecido",
     nullptr,
     [](ExclusaoTest& t) { t.dizimoPeloFavorecido("JOAO"); },
     doDizimo,
     {AnswerYes},
     {kPergunta},
     {"Reciboslancamentos 0001", "Reciboslancamentos 0002"},
     {"0001 500,00", "0002 -1.000,00", "0002 -80,00"},
     folha({kOfertas}, "500,00", {kAluguel, kLuz}, "-1.080,00", "-580,00")},
    {"DizimoPeloNumero",
     nullptr,
     [](ExclusaoTest& t) { t.dizimoPeloNumero("0001"); },
     doDizimo,
     {AnswerYes},
     {kPergunta},
     {"Reciboslancamentos 0001", "Reciboslancamentos 0002"},
     {"0001 500,00", "0002 -1.000,00", "0002 -80,00"},
     folha({kOfertas}, "500,00", {kAluguel, kLuz}, "-1.080,00", "-580,00")},
    // Answered No: nothing goes.
    {"DiarioRespondidoNao",
     nullptr,
     [](ExclusaoTest& t) { t.diarioPeloNumero("0002"); },
     doDiario,
     {AnswerNo},
     {kPergunta},
     {"Reciboslancamentos 0001", "Reciboslancamentos 0002", "ReciboslancamentosOB 0001"},
     kTodasAsPostagens,
     folha({kDizimos, kOfertas}, "900,00", {kAluguel, kLuz}, "-1.080,00", "-180,00")},
    // The posting's amount changed in Contas a Pagar: the entry's change is refused before its question,
    // naming that screen; the delete shows the changed posting and takes it on Sim; the entry keyed again
    // has one posting.
    {"DiarioDepoisDaRecusaDaAlteracao",
     [](ExclusaoTest&) { ExclusaoTest::mudarPostagem("0002", "-80,00", "-85,00"); },
     [](ExclusaoTest& t) {
         t.diarioPeloNumero("0002");
         retypeText(t.tela2->Text1, "90");
         t.prompter.clear();
         t.prompter.answers = {AnswerYes};
         t.tela2->Toolbar1->press("Alterar");
         EXPECT_EQ(t.prompter.texts(),
                   QStringList{"O lançamento 0002 não foi alterado: a sua conta em Contas a Pagar (Doc 0002, -80,00) "
                               "foi alterada ou excluída depois de lançada. Altere-a em Contas a Pagar e este "
                               "lançamento aqui, ou exclua-o e lance-o de novo."});
     },
     doDiario,
     {AnswerYes},
     {kPergunta + "\n\nA conta deste lançamento foi alterada em Contas a Pagar depois de lançada: Doc 0002, "
                  "14/12/2026, Conta de luz, VILA NOVA, -85,00. Sim exclui o lançamento e essa conta; Não, só o "
                  "lançamento."},
     {"Reciboslancamentos 0001", "ReciboslancamentosOB 0001"},
     kTodasAsPostagens,
     folha({kDizimos, kOfertas}, "900,00", {kAluguel, kLuz}, "-1.080,00", "-180,00"),
     [](ExclusaoTest& t) {
         t.diario();
         t.lancar("020101", "Conta de luz", "80", nullptr);
     }},
    // The same, answered No: the entry alone goes, the changed posting stays where the user keeps it.
    {"DiarioComAContaAlteradaSoOLancamento",
     [](ExclusaoTest&) { ExclusaoTest::mudarPostagem("0002", "-80,00", "-85,00"); },
     [](ExclusaoTest& t) { t.diarioPeloNumero("0002"); },
     doDiario,
     {AnswerNo},
     {kPergunta + "\n\nA conta deste lançamento foi alterada em Contas a Pagar depois de lançada: Doc 0002, "
                  "14/12/2026, Conta de luz, VILA NOVA, -85,00. Sim exclui o lançamento e essa conta; Não, só o "
                  "lançamento."},
     {"Reciboslancamentos 0001", "ReciboslancamentosOB 0001"},
     {"0001 400,00", "0001 500,00", "0002 -1.000,00", "0002 -85,00"},
     folha({kDizimos, kOfertas}, "900,00", {kAluguel, "ENERGIA ELÉTRICA | -85,00"}, "-1.085,00", "-185,00")},
    // The inflow's posting was deleted in Contas a Receber: said in the question; the tithe's posting of the
    // same number is the tithe's and stays.
    {"DiarioComAContaExcluidaLa",
     [](ExclusaoTest&) { db::execute(DataFile::Main, "DELETE FROM pagar WHERE doc = '0001' AND valor = '500,00'"); },
     [](ExclusaoTest& t) { t.diarioPeloNumero("0001"); },
     doDiario,
     {AnswerYes},
     {kPergunta + "\n\nNenhuma conta do Doc 0001 em Contas a Receber é mais a deste lançamento (500,00): foi "
                  "excluída ou mudada lá. Se ainda existir, exclua-a em Contas a Receber."},
     {"Reciboslancamentos 0002", "ReciboslancamentosOB 0001"},
     {"0001 400,00", "0002 -1.000,00", "0002 -80,00"},
     folha({kDizimos}, "400,00", {kAluguel, kLuz}, "-1.080,00", "-680,00")},
    // Two postings alike (what a delete used to leave, then the entry keyed again): neither is told apart,
    // both stay and the user is told.
    {"DiarioComAContaEmDobro",
     [](ExclusaoTest&) {
         for (const qint64 rowid : accounts::pagarDoDoc("0002"))
             if (const auto l = accounts::lerPagar(rowid); l && l->valor == "-80,00") accounts::incluirPagar(*l);
     },
     [](ExclusaoTest& t) { t.diarioPeloNumero("0002"); },
     doDiario,
     {AnswerYes},
     {kPergunta + "\n\nHá 2 contas do Doc 0002 em Contas a Pagar que podem ser a deste lançamento (-80,00), e não "
                  "se sabe qual é: o lançamento é excluído sem elas; exclua lá a que for dele."},
     {"Reciboslancamentos 0001", "ReciboslancamentosOB 0001"},
     {"0001 400,00", "0001 500,00", "0002 -1.000,00", "0002 -80,00", "0002 -80,00"},
     folha({kDizimos, kOfertas}, "900,00", {kAluguel, "ENERGIA ELÉTRICA | -160,00"}, "-1.160,00", "-260,00")},
    // Lançamentos > Excluir of a report whose posting was not touched: the plain question; the report goes with
    // its posting, and leaves the grid.
    {"RelatorioComSuaConta",
     nullptr,
     [](ExclusaoTest& t) {
         t.relatorio();
         t.excluirRelatorio();
     },
     doLivro,
     {AnswerYes},
     {kPergunta},
     {"Reciboslancamentos 0001", "Reciboslancamentos 0002", "ReciboslancamentosOB 0001"},
     kTodasAsPostagens,
     folha({kDizimos, kOfertas}, "900,00", {kAluguel, kLuz}, "-1.080,00", "-180,00"),
     livroSemORelatorio},
    // The report of CONGREGAÇÃO VILA NOVA (2.000,00 / 500,00, balance 1.500,00), its posting (Doc 1) changed to
    // 1.550,00 in Contas a Receber: the question names it where it lives, Sim takes both and the balance sheet no
    // longer counts the report.
    {"RelatorioComAContaAlteradaEmReceber",
     nullptr,
     relatorioAlteradoEmReceber,
     doLivro,
     {AnswerYes},
     {kRelatorioAlteradoNaTela},
     {"Reciboslancamentos 0001", "Reciboslancamentos 0002", "ReciboslancamentosOB 0001"},
     kTodasAsPostagens,
     folha({kDizimos, kOfertas}, "900,00", {kAluguel, kLuz}, "-1.080,00", "-180,00"),
     livroSemORelatorio},
    // Não: the report alone goes; the changed posting stays where the user keeps it.
    {"RelatorioComAContaAlteradaSoORelatorio",
     nullptr,
     relatorioAlteradoEmReceber,
     doLivro,
     {AnswerNo},
     {kRelatorioAlteradoNaTela},
     {"Reciboslancamentos 0001", "Reciboslancamentos 0002", "ReciboslancamentosOB 0001"},
     kTodasAsPostagens + QStringList{"1 1.550,00"},
     folha({kDizimos, kRelatorioAlterado, kOfertas}, "2.450,00", {kAluguel, kLuz}, "-1.080,00", "1.370,00"),
     livroSemORelatorio},
    // Cancelar: nothing goes.
    {"RelatorioComAContaAlteradaCancelado",
     nullptr,
     relatorioAlteradoEmReceber,
     doLivro,
     {AnswerCancel},
     {kRelatorioAlteradoNaTela},
     {"Reciboslancamentos 0001", "Reciboslancamentos 0002", "ReciboslancamentosOB 0001", "Lanc CONGREGAÇÃO VILA NOVA"},
     kTodasAsPostagens + QStringList{"1 1.550,00"},
     folha({kDizimos, kRelatorioAlterado, kOfertas}, "2.450,00", {kAluguel, kLuz}, "-1.080,00", "1.370,00"),
     livroComORelatorio},
    // The posting deleted in Contas a Receber: said in the question, naming that screen; the report goes.
    {"RelatorioComAContaExcluidaEmReceber",
     nullptr,
     [](ExclusaoTest& t) {
         t.relatorio();
         t.naPostagem([&](FrmReceber* r) {
             t.prompter.answers = {AnswerYes};
             r->Toolbar1->press("Excluir");
         });
         t.excluirRelatorio();
     },
     doLivro,
     {AnswerYes},
     {kPergunta + "\n\nNenhuma conta \"Lançamentos\" de CONGREGAÇÃO VILA NOVA, 01/12/2026, em Contas a Receber é "
                  "mais a deste lançamento (1.500,00): foi excluída ou mudada lá. Se ainda existir, exclua-a em Contas "
                  "a Receber."},
     {"Reciboslancamentos 0001", "Reciboslancamentos 0002", "ReciboslancamentosOB 0001"},
     kTodasAsPostagens,
     folha({kDizimos, kOfertas}, "900,00", {kAluguel, kLuz}, "-1.080,00", "-180,00"),
     livroSemORelatorio},
    // Two postings alike and one report: neither is told apart, both stay and the user is told.
    {"RelatorioComAContaEmDobro",
     nullptr,
     [](ExclusaoTest& t) {
         t.relatorio();
         for (const qint64 rowid : accounts::pagarDoDoc("1"))
             if (const auto l = accounts::lerPagar(rowid)) accounts::incluirPagar(*l);
         t.excluirRelatorio();
     },
     doLivro,
     {AnswerYes},
     {kPergunta + "\n\nHá 2 contas \"Lançamentos\" de CONGREGAÇÃO VILA NOVA, 01/12/2026, em Contas a Receber que "
                  "podem ser a deste lançamento (1.500,00), e não se sabe qual é: o lançamento é excluído sem elas; "
                  "exclua lá a que for dele."},
     {"Reciboslancamentos 0001", "Reciboslancamentos 0002", "ReciboslancamentosOB 0001"},
     kTodasAsPostagens + QStringList{"1 1.500,00", "1 1.500,00"},
     folha({kDizimos, "ENTRADAS DE RELATORIOS DE CONGREGAÇÕES | 3.000,00", kOfertas}, "3.900,00", {kAluguel, kLuz},
           "-1.080,00", "2.820,00"),
     livroSemORelatorio},
};

INSTANTIATE_TEST_SUITE_P(Rotas, ExclusaoTabela, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

namespace {
struct Recusa {
    const char* nome;
    KeyToolbar* (*carregar)(ExclusaoTest&);
    const char* outra; // another workstation's change while the question is up
    QString disse;
    QStringList postagensFicam;
};
void PrintTo(const Recusa& c, std::ostream* os) { *os << c.nome; }
class ExclusaoRecusada : public ExclusaoTest, public ::testing::WithParamInterface<Recusa> {};

const QString kDepois = QStringLiteral(" em outra estação depois que ele foi aberto aqui. Abra-o de novo para ver a "
                                       "alteração antes de excluir.");
const Recusa kRecusas[] = {
    {"DiarioContaAlterada",
     [](ExclusaoTest& t) {
         t.diarioPeloNumero("0002");
         return t.tela2->Toolbar1;
     },
     "UPDATE pagar SET valor = '-85,00' WHERE doc = '0002' AND valor = '-80,00'",
     "A conta deste lançamento em Contas a Pagar (Doc 0002, -80,00) foi alterada" + kDepois,
     {"0001 400,00", "0001 500,00", "0002 -1.000,00", "0002 -85,00"}},
    {"DiarioContaExcluida",
     [](ExclusaoTest& t) {
         t.diarioPeloNumero("0002");
         return t.tela2->Toolbar1;
     },
     "DELETE FROM pagar WHERE doc = '0002' AND valor = '-80,00'",
     "A conta deste lançamento em Contas a Pagar (Doc 0002, -80,00) foi excluída" + kDepois,
     {"0001 400,00", "0001 500,00", "0002 -1.000,00"}},
    {"DizimoContaAlterada",
     [](ExclusaoTest& t) {
         t.dizimoPeloNumero("0001");
         return t.tela3->Toolbar1;
     },
     "UPDATE pagar SET valor = '450,00' WHERE doc = '0001' AND valor = '400,00'",
     "A conta deste lançamento em Contas a Receber (Doc 0001, 400,00) foi alterada" + kDepois,
     {"0001 450,00", "0001 500,00", "0002 -1.000,00", "0002 -80,00"}},
    {"RelatorioContaAlterada",
     [](ExclusaoTest& t) {
         t.relatorio();
         t.excluirRelatorio();
         return t.livro->Toolbar1;
     },
     "UPDATE pagar SET valor = '1.550,00' WHERE doc = '1'",
     "A conta deste lançamento em Contas a Receber (Doc 1, 1.500,00) foi alterada" + kDepois,
     kTodasAsPostagens + QStringList{"1 1.550,00"}},
};
} // namespace

// Another workstation changes or deletes the posting while the delete's question is up: nothing is deleted, and
// the refusal names the posting (the screen it lives on, its doc and amount as the question showed them), not
// "this record", which the user reads as the entry shown.
TEST_P(ExclusaoRecusada, APostingChangedElsewhereDuringTheQuestionIsNamedAndNothingIsDeleted)
{
    const Recusa& c = GetParam();
    KeyToolbar* toolbar = c.carregar(*this);
    const QStringList lancados = lancamentos();
    prompter.clear();
    prompter.answers = {AnswerYes};
    prompter.duringNextQuestion = [&] { otherWorkstationExec(DataFile::Main, c.outra); };
    toolbar->press("Excluir");
    EXPECT_EQ(prompter.texts(), (QStringList{kPergunta, c.disse}));
    EXPECT_EQ(lancamentos(), lancados);
    EXPECT_EQ(postagens(), c.postagensFicam);
}

INSTANTIATE_TEST_SUITE_P(Recusas, ExclusaoRecusada, ::testing::ValuesIn(kRecusas),
                         [](const ::testing::TestParamInfo<Recusa>& i) { return std::string(i.param.nome); });
