#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/room.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "platform/os/settings.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

const QString kData = "Digite uma data válida.";
const QString kNumeros = "Este Campo só aceita NUMEROS";
const QString kNegativos = "Este Campo não aceita valores negativos";

// Every amount box and every whole-date box of every screen, as the user meets it: a value the box
// cannot hold typed key by key, the save reached as the user reaches it, and then the screen's own
// message, nothing stored, and the box still as the user left it.
class TypedBoxesTest : public OrvelaTest {
public:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", shell::rightNames());
        loginAs("ANA");
    }
    QWidget* abrir(const QString& nome)
    {
        auto& registry = ScreenRegistry::instance();
        registry.reset();
        tela = registry.screen(nome);
        tela->show();
        tela->activateWindow();
        QApplication::processEvents();
        return tela;
    }
    QWidget* caixa(const QString& nome) const { return boxOnScreenOrShown(tela, nome); }
    // A pick in the list as the user makes it: it drops down and an entry is clicked.
    void escolher(const QString& lista, const QString& texto)
    {
        SCOPED_TRACE(lista.toStdString());
        chooseAsUser(caixa(lista), texto);
    }
    // A click in the box, what it holds selected, and the keys typed.
    void digitar(const QString& nome, const QString& teclas)
    {
        QWidget* c = caixa(nome);
        ASSERT_NE(c, nullptr) << nome.toStdString();
        // Scrolled into sight, and a click that brings its window to the front.
        for (QWidget* p = c->parentWidget(); p; p = p->parentWidget())
            if (auto* rolagem = qobject_cast<QScrollArea*>(p)) rolagem->ensureWidgetVisible(c);
        c->window()->activateWindow();
        QApplication::setActiveWindow(c->window());
        userClick(c);
        if (auto* l = qobject_cast<QComboBox*>(c)) l->lineEdit()->selectAll();
        else if (auto* e = qobject_cast<QLineEdit*>(c)) e->selectAll();
        // No keys: what the box held is rubbed out.
        if (teclas.isEmpty()) userKey(c->window(), Qt::Key_Backspace);
        userTypes(c->window(), teclas);
    }
    // A key of the screen's toolbar, else the button of that name.
    void clicar(const QString& nome) { clickKey(tela, nome); }
    QWidget* tela = nullptr;
};

// A table of the main file, or of the file its prefix names ("escola:itens1", the Bible school's).
std::pair<DataFile, QString> tabelaDe(const QString& nome)
{
    static const QMap<QString, DataFile> arquivos{
        {"escola", DataFile::School}, {"altera", DataFile::Altera}, {"dados", DataFile::Dados}};
    const qsizetype p = nome.indexOf(':');
    if (p < 0) return {DataFile::Main, nome};
    return {arquivos.value(nome.left(p)), nome.mid(p + 1)};
}

void esvaziar(const QString& tabela)
{
    const auto [arquivo, t] = tabelaDe(tabela);
    db::execute(arquivo, "DELETE FROM " + t);
}

// Every row of the tables, each value as text.
QStringList conteudo(const QStringList& tabelas)
{
    QStringList out;
    for (const QString& t : tabelas) {
        const auto [arquivo, tabela] = tabelaDe(t);
        QSqlQuery q(db::open(arquivo));
        EXPECT_TRUE(q.exec(db::portable(db::open(arquivo), "SELECT * FROM " + tabela))) << t.toStdString();
        while (q.next()) {
            QStringList linha{t};
            for (int i = 0; i < q.record().count(); ++i) linha << q.value(i).toString();
            out << linha.join('|');
        }
    }
    out.sort();
    return out;
}

using Preparo = std::function<void(TypedBoxesTest&)>;

// The table holds only the rows inserted here (the look-up rows a screen needs).
void soEstas(const QString& tabela, const QString& insert, const QVariantList& valores = {})
{
    esvaziar(tabela);
    db::execute(tabelaDe(tabela).first, insert, valores);
}

// A screen as its write is reached: the key or button that writes, the tables it writes, and what the
// user does first (a card loaded, the boxes a save asks for first filled).
struct Tela {
    QString nome; // the screen the boxes are on
    QString salvar;
    QStringList tabelas;
    Preparo preparar;
    QString abre = {}; // the screen the user opens to reach them, when another
};

struct Caso {
    QString tela;
    QString caixa;
    QString digitado; // the keys
    QString mostra;   // what the box shows of them
    QStringList mensagens;
    QString salvar = {};      // another key than the screen's; "F3" the key; "-": refused as typed, nothing to save
    QStringList tabelas = {}; // written by that key, when others than the screen's
    Preparo antes = {};       // what the user does on the screen before typing, besides its own steps
};

// The boxes that reach no write, with what they are for (screen.box, lower case).
QMap<QString, QString> semEscrita()
{
    QMap<QString, QString> m;
    const auto por = [&](const QString& tela, const QStringList& caixas, const QString& porque) {
        for (const QString& c : caixas) m.insert((tela + "." + c).toLower(), porque);
    };
    const QString periodo = "the period of a report, a list or a search";
    por("frmbalanco", {"txtdatade2", "txtdataate2"}, periodo);
    por("frmgrafico", {"txtdatade", "txtdataate", "txtdatade2", "txtdataate2"}, periodo);
    for (int i = 2; i <= 9; ++i)
        por("frmrellanc", {QString("txtdatade%1").arg(i), QString("txtdataate%1").arg(i)}, periodo);
    por("frmperiodo", {"dtinicial", "dtfinal"}, periodo);
    por("frmpagar", {"dtinicial", "dtfinal"}, periodo);
    por("frmreceber", {"dtinicial", "dtfinal"}, periodo);
    por("frmfiscal", {"dtinicial", "dtfinal", "txtvrinicial", "txtvrfinal"}, periodo);
    por("frmexcluirlanc", {"dtinicial", "dtfinal"}, "the period of the reports to delete: nothing is stored from it");
    por("frmcalc", {"text1"}, "the calculator's date: worked with, never stored");
    por("frmcaixageral", {"TXTENTRADA", "TXTSAIDA", "TXTSALDO"}, "the day's totals, read from the cash book");
    por("frmobreiroscon",
        {"txtnascimento", "txtdatacivil", "txtdataconversao", "txtes", "txtaprovado", "txtdataadmissao", "txtvalidade"},
        "the consultation register: it writes nothing");
    por("frmfolha", {"Text5"},
        "the advance worked out: the focus passes straight on, and the save takes it from its box");
    por("frmdizimos", {"txttotal"}, "the card's total: the save writes the sum of its months");
    por("frmdizimosob", {"txttotal"}, "the card's total: the save writes the sum of its months");
    por("frmcupom2", {"txtcustocupom"}, "the cost, never shown on the slip desk");
    por("frmcupom", {"txtvrmensal"}, "the monthly value, shown to the clerk: the posting works out its own");
    por("frmcupom", {"txtvrbo12"}, "half the balance, worked out by Calcular and shown, never stored");
    por("frmcupom", {"txt3pag", "txtrecebido", "txttroco"},
        "hidden: never shown nor typed; it keeps what the desk or a load put there");
    return m;
}

// The sums that take a signed figure by design, with why (screen.box, lower case): each is worked out
// from sums that take none, and shows below zero what went out beyond what came in.
QMap<QString, QString> comSinalPorDesenho()
{
    QMap<QString, QString> m;
    m.insert("frmlancamentos.txtsaldo", "the month's balance: income less what went out and was handed over");
    m.insert("frmlancamentos.txtdiferenca", "the balance less the total of its breakdown");
    m.insert("frmlancamentos.txtmedia", "the balance as a percentage of the income");
    for (const char* ano : {"2006", "2007", "2008"})
        m.insert(QString("frmsubsidio.txts") + ano, "the year's balance: the credits less the debit, never stored");
    return m;
}

} // namespace

TEST_F(TypedBoxesTest, EveryAmountAndDateBoxStoresOnlyWhatItCanHold)
{
    // A card of a register, stored as another day left it, and loaded by its number.
    const auto cartao = [](const QString& insert, const QString& lista, const QString& numero) -> Preparo {
        return [=](TypedBoxesTest& t) {
            db::execute(DataFile::Main, insert);
            t.escolher(lista, numero);
        };
    };
    const QString obreiro = "(Sistema, Ficha, nome) VALUES (4, '4', 'PEDRO')";
    // A card whose baptism was stored as free text, as older cards hold it.
    const QString batizado =
        "(Sistema, Ficha, nome, dia, mes, ano) VALUES (4, '4', 'PEDRO', 'dia 2', 'de março', '85')";
    const auto conta = [](const QString& tipo) -> Preparo {
        return [=](TypedBoxesTest& t) {
            soEstas(
                "contas",
                "INSERT INTO contas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (1, '1', 'DESPESAS GERAIS', ?, ?)",
                {tipo, tipo == "Entrada" ? 1 : 0});
            t.escolher("txtdescricao2", "DESPESAS GERAIS");
            t.digitar("txtvencimento", "10122026");
        };
    };
    const auto fiscal = [](const QString& conta) -> Preparo {
        return [=](TypedBoxesTest& t) {
            soEstas("setor", "INSERT INTO setor (setor) VALUES ('NORTE')");
            soEstas("PlanoContas", "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo) VALUES (1, '010101', "
                                   "'DIZIMOS', 'Entrada'), (2, '020202', 'ALUGUEL', 'Saida')");
            t.escolher("txtentidade", Settings::instance().value("church_name"));
            t.escolher("txtsetornome", "NORTE");
            t.clicar("cmdok");
            t.tela = ScreenRegistry::instance().loaded("frmfiscal");
            ASSERT_TRUE(t.tela && t.tela->isVisible());
            t.escolher("txtconta", conta);
        };
    };
    const std::vector<Tela> telas = {
        {"frmcadobreiros", "Alterar", {"obreiros"}, cartao("INSERT INTO obreiros " + batizado, "txtficha", "4")},
        {"frmcadobreiras", "Alterar", {"obreiras"}, cartao("INSERT INTO obreiras " + batizado, "txtficha", "4")},
        {"frmcandidato", "Alterar", {"candidato"}, cartao("INSERT INTO candidato " + batizado, "txtficha", "4")},
        {"frmcadpresbiteros", "Alterar", {"presbitero"}, cartao("INSERT INTO presbitero " + batizado, "txtficha", "4")},
        {"frmcadevangelista",
         "Alterar",
         {"evangelista"},
         cartao("INSERT INTO evangelista " + batizado, "txtficha", "4")},
        {"frmcaddiacono", "Alterar", {"diacono"}, cartao("INSERT INTO diacono " + batizado, "txtficha", "4")},
        {"frmcadcooperador", "Alterar", {"cooperador"}, cartao("INSERT INTO cooperador " + batizado, "txtficha", "4")},
        {"Frmmembros", "Alterar", {"membros"}, cartao("INSERT INTO membros " + batizado, "txtficha", "4")},
        {"frmmedica", "Alterar", {"saude"}, cartao("INSERT INTO saude " + obreiro, "txtficha", "4")},
        {"frmseminario",
         "Alterar",
         {"seminario"},
         cartao("INSERT INTO seminario (sistema, ficha, nome) VALUES ('4', '4', 'PEDRO')", "txtficha", "4")},
        {"frmtorvesan",
         "Alterar",
         {"torvesan"},
         cartao("INSERT INTO torvesan (Sistema, Ficha, nome, regnum, NUMSTATUS, dia, mes, ano) VALUES (4, '4', "
                "'PEDRO', 1, 0, "
                "'dia 2', 'de março', '85')",
                "txtficha", "4")},
        // The registration's dues, in their own window, stored by the registration's Alterar.
        {"frmtorvesan2008",
         "Alterar",
         {"torvesan"},
         cartao("INSERT INTO torvesan " + obreiro, "txtficha", "4"),
         "frmtorvesan"},
        {"frmsubsidio", "Alterar", {"subsidio"}, cartao("INSERT INTO subsidio " + obreiro, "txtficha", "4")},
        // The same card on the consultation register, and the baptism certificate, loaded by its name or
        // made new.
        {"frmmembroscon", "Alterar", {"membros"}, cartao("INSERT INTO membros " + batizado, "txtficha", "4")},
        {"Frmmembros#novo", "Salvar", {"membros"}, [](TypedBoxesTest& t) { t.digitar("TXTNOME", "PEDRO"); }},
        {"frmcertificado",
         "Alterar",
         {"certificado"},
         cartao("INSERT INTO certificado " + batizado, "TXTNOME", "PEDRO")},
        {"frmcertificado#novo", "Salvar", {"certificado"}, [](TypedBoxesTest& t) { t.digitar("TXTNOME", "PEDRO"); }},
        // A letter loaded by its number.
        {"frmcarta#alterar",
         "Alterar",
         {"carta"},
         cartao("INSERT INTO carta (Sistema, Ficha, numnum, nome, dia, mes, ano) VALUES (4, '4', 4, 'PEDRO', "
                "'dia 2', 'de março', '85')",
                "txtficha", "4")},
        {"frmcarta",
         "Salvar",
         {"carta"},
         [](TypedBoxesTest& t) {
             t.clicar("Novo");
             t.digitar("TXTNOME", "PEDRO");
         }},
        {"frmcongregacao",
         "Alterar",
         {"congregacao"},
         cartao("INSERT INTO congregacao (COD, cod2, congregacao, setor) VALUES (4, '4', 'SEDE', 1)", "txtnomecomp",
                "SEDE")},
        {"frmpatrimonio",
         "Alterar",
         {"imoveis"},
         cartao("INSERT INTO imoveis (imovel, endereco) VALUES ('CASA', 'RUA A')", "txtimovel", "CASA")},
        // An entry of the missions' book: its date typed first when an amount is tried.
        {"frmmissao", "Salvar", {"missao"}, [](TypedBoxesTest& t) { t.digitar("txtvencimento", "010205"); }},
        {"FRMFOLHA", "cmdsalvar", {"folha"}, [](TypedBoxesTest& t) { t.digitar("TXTNOME", "PEDRO"); }},
        {"frmrecibos", "Salvar", {"Recibos", "Itens1"}, {}},
        {"frmvale", "Salvar", {"RecibosVale"}, [](TypedBoxesTest& t) { t.digitar("txtvalor", "10,00"); }},
        {"frmlancamentosdiarios",
         "Salvar",
         {"Reciboslancamentos", "pagar"},
         [](TypedBoxesTest& t) { t.digitar("Text3", "10,00"); }},
        {"frmlancamentosdiariosob", "Salvar", {"ReciboslancamentosOB", "pagar"}, {}},
        {"frmdizimos", "Salvar", {"dizimo"}, [](TypedBoxesTest& t) { t.digitar("txtficha", "1"); }},
        // A payable or receivable of a group, due on a day, unless the due date is the box typed.
        {"frmpagar", "Salvar", {"pagar"}, conta("Saida")},
        {"frmreceber", "Salvar", {"pagar"}, conta("Entrada")},
        // A congregation's report on a day, paid by cheque.
        {"frmlancamentos",
         "cmdOK",
         {"Lanc", "pagar"},
         [](TypedBoxesTest& t) {
             soEstas("congregacao",
                     "INSERT INTO congregacao (COD, cod2, congregacao, setor) VALUES (7, '12', 'CENTRAL', 1)");
             t.digitar("txtcod2", "12");
             userKey(t.tela, Qt::Key_Tab);
             t.digitar("txtdatalan", "10062010");
             t.escolher("txtforma", "Cheque");
         }},
        {"frmcontabil", "Salvar", {"caixacont"}, {}},
        {"frmcontabil2", "Salvar", {"caixacont2"}, {}},
        // The cheque panel over a receipt's cheque.
        {"frmcupom",
         "Command5",
         {"CHEQUE"},
         [](TypedBoxesTest& t) {
             t.digitar("TXTVALOR", "1.234,56");
             t.digitar("txtvencimento", "05032007");
         }},
        // The Bible-school desk: a registration as the clerk makes it (a name, the rank, a package confirmed,
        // to be received in two instalments), closed by SALVAR.
        {"frmcupom#inscricao",
         "Command3",
         {"escola:itens1", "pagar"},
         [](TypedBoxesTest& t) {
             soEstas("escola:produto", "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) "
                                       "VALUES (1, 'PACOTE COMPLETO', '300,00', 5, '4,00', 'PACOTE COMPLETO')");
             t.digitar("txtnome", "PEDRO");
             t.escolher("txtcargo", "Membro");
             t.escolher("txtdescricao", "PACOTE COMPLETO");
             t.clicar("cmdCadItem");
             t.escolher("txtpagamento", "A Receber");
             t.escolher("txtnumeroparcelas", "2");
         }},
        // A registration stored on another day, loaded by its name and changed by ALTERA.
        {"frmcupom#altera",
         "Command4",
         {"escola:itens1"},
         [](TypedBoxesTest& t) {
             soEstas("escola:itens1",
                     "INSERT INTO itens1 (orcamento, norcamento, cliente, Descricao, Qtde, preco, valortotal, "
                     "totalcupom, sinal, saldo, avista, pag1, pag2, pag3, parcelas, datapar) VALUES (1, '1', 'PEDRO', "
                     "'PACOTE COMPLETO', '1', '300,00', '300,00', '300,00', '100,00', '200,00', '.', '__/__/____', "
                     "'__/__/____', '__/__/____', '2', '05/03/2007')");
             t.escolher("txtnome", "PEDRO");
         }},
        // A slip's line: a product chosen, one of it, at the price typed.
        {"frmcupom2",
         "cmdCadItem",
         {"produto"},
         [](TypedBoxesTest& t) {
             soEstas("produto", "INSERT INTO produto (produtoID, nome, preco, estoque, custo, descricao) "
                                "VALUES (1, 'LIVRO', '10,00', 5, '1,00', 'LIVRO')");
             t.escolher("txtdescricao", "LIVRO");
             t.digitar("txtquantidade", "1");
         }},
        // The fiscal book of the church chosen, a line of an inflow account, and ("#saida") of an outflow one.
        {"frmfiscal", "Salvar", {"caixa"}, fiscal("010101"), "frmentidade"},
        {"frmfiscal#saida", "Salvar", {"caixa"}, fiscal("020202"), "frmentidade"},
        {"frmdizimosOb", "Salvar", {"dizimoob"}, [](TypedBoxesTest& t) { t.digitar("txtficha", "1"); }},
    };

    std::vector<Caso> casos;
    const auto datas = [&](const QString& nome, const QStringList& caixas) {
        for (const QString& c : caixas) casos.push_back({nome, c, "31022007", "31/02/2007", {kData}});
    };
    const QStringList obreiros = {"txtnascimento", "txtdatacivil",    "txtdataconversao", "txtes",
                                  "txtaprovado",   "txtdataadmissao", "txtvalidade"};
    datas("frmcadobreiros", obreiros + QStringList{"txtpc", "txtec", "txtpbc", "txtdc", "txtcc"});
    for (const char* n : {"frmcadobreiras", "frmcandidato", "frmcadpresbiteros", "frmcadevangelista", "frmcaddiacono",
                          "frmcadcooperador"})
        datas(n, obreiros);
    datas("Frmmembros",
          {"txtnascido", "txtdatacas", "txtdatacons", "txtbatismo2", "txtem", "txtdataadmissao", "txtvalidade"});
    datas("frmmedica",
          {"txtnascimento", "txtadmissao", "txtnascimento1", "txtnascimento2", "txtnascimento3", "txtnascimento4"});
    datas("frmseminario", {"txtnascimento"});
    datas("frmtorvesan", obreiros);
    // The subsidy, shown after its password: a sum paid, never below zero.
    const Preparo subsidio = [this](TypedBoxesTest& t) {
        modal.on("frmlogin4", [](QWidget* d) {
            setBoxText(findBox(d, "txtSenha"), "tobilesk");
            qobject_cast<QAbstractButton*>(findBox(d, "cmdOK"))->click();
        });
        t.clicar("Command1"); // Visualizar
    };
    casos.push_back({"frmcadobreiros", "txtsubsidio", "abc", "abc", {kNumeros}, {}, {}, subsidio});
    // The focus given back shows the amount in its form, as whenever the focus enters the box.
    casos.push_back({"frmcadobreiros", "txtsubsidio", "-100", "-100,00", {kNegativos}, {}, {}, subsidio});
    casos.push_back({"frmseminario", "txtvalor", "abc", "abc", {kNumeros}});
    casos.push_back({"frmseminario", "txtvalor", "-100", "-100", {kNegativos}});
    // The convention registration refuses a whole impossible date on Salvar too.
    for (const QString& c : obreiros) casos.push_back({"frmtorvesan", c, "31022007", "31/02/2007", {kData}, "Salvar"});
    datas("frmcarta", {"txtnascido", "txtdataadmissao", "data"});
    datas("frmtorvesan2008", {"txtvencimento", "txtpagamento2006", "txtpagamento2007", "txtmatpagamento2007",
                              "txtpagamento2008", "txtmatpagamento2008", "txtpagamento2009", "txtmatpagamento2009",
                              "txtpagamento2009c", "txtpagamento2010", "txtmatpagamento2010"});
    for (const char* c :
         {"txtvalor", "txtvalor2006", "txtvalor2007", "txtmatvalor2007", "txtvalor2008", "txtmatvalor2008",
          "txtvalor2009", "txtmatvalor2009", "txtvalor2009c", "txtvalor2010", "txtmatvalor2010"}) {
        casos.push_back({"frmtorvesan2008", c, "abc", "abc", {kNumeros}});
        casos.push_back({"frmtorvesan2008", c, "-100", "-100", {kNegativos}});
    }
    datas("frmcongregacao", {"txtdirnascimento"});
    casos.push_back({"frmpatrimonio", "txtvalor", "abc", "abc", {kNumeros}});
    casos.push_back({"frmpatrimonio", "txtvalor", "-100", "-100", {kNegativos}});
    casos.push_back({"frmmissao", "txtvencimento", "310205", "31/02/05", {kData}});
    for (const char* c : {"txtdoc", "txtvalor"})
        for (const auto& [digitado, mensagem] :
             {std::pair{"abc", QString("Digite um valor válido.")}, std::pair{"-100", kNegativos}})
            casos.push_back({"frmmissao", c, digitado, digitado, {mensagem}});
    for (const int ano : {2006, 2007, 2008})
        for (const char* c : {"txtca", "txtc", "txtd", "txtcs"})
            for (const auto& [digitado, mensagem] : {std::pair{"abc", kNumeros}, std::pair{"-100", kNegativos}})
                casos.push_back({"frmsubsidio", c + QString::number(ano), digitado, digitado, {mensagem}});
    for (const char* c :
         {"txtsalariobase", "TXTSUBSIDIO", "TXTCONDUCAO", "TXTVALE", "txtadiantamento", "TXTDIZIMO", "TXTTOTAL"})
        for (const auto& [digitado, mensagem] : {std::pair{"abc", kNumeros}, std::pair{"-100", kNegativos}})
            casos.push_back({"FRMFOLHA", c, digitado, digitado, {mensagem}});
    // The payroll's cheque is recorded only under a real reference month, and for an amount.
    const QStringList cheques = {"CHEQUE", "numcheque"};
    for (const QString& mes : {"31022007", "", "1202"})
        casos.push_back({"FRMFOLHA",
                         "txtreferente",
                         mes,
                         mes.isEmpty()   ? "__/__/____"
                         : mes == "1202" ? "12/02/____"
                                         : "31/02/2007",
                         {kData},
                         "Command17",
                         cheques});
    casos.push_back({"FRMFOLHA", "TXTTOTAL", "abc", "abc", {kNumeros}, "Command17", cheques, [](TypedBoxesTest& t) {
                         t.digitar("txtreferente", "05122026");
                     }});
    // Refused as it is typed, as the receipts' amount boxes are: the box never holds it.
    const QStringList tresVezes = {kNumeros, kNumeros, kNumeros};
    for (const char* t : {"frmrecibos", "frmvale", "frmlancamentosdiarios", "frmlancamentosdiariosob"})
        casos.push_back({t, "txtvencimento", "31022007", "31/02/2007", {kData}});
    for (const auto& [t, c] :
         {std::pair{"frmrecibos", "txtvalor"}, std::pair{"frmrecibos", "Text1"}, std::pair{"frmvale", "txtvalor"},
          std::pair{"frmvale", "Text1"}, std::pair{"frmlancamentosdiarios", "Text3"},
          std::pair{"frmlancamentosdiarios", "Text1"}})
        casos.push_back({t, c, "abc", "", tresVezes, "-"});
    casos.push_back({"frmlancamentosdiariosob", "Text3", "abc", "abc", {kNumeros}});
    // A minus is typed into them as an amount begins; the save (or the green arrow) refuses it, the box as
    // typed: a sum received or paid takes the sign its screen gives it.
    for (const auto& [t, c] :
         {std::pair{"frmrecibos", "txtvalor"}, std::pair{"frmrecibos", "Text1"}, std::pair{"frmvale", "txtvalor"},
          std::pair{"frmvale", "Text1"}, std::pair{"frmlancamentosdiarios", "Text3"},
          std::pair{"frmlancamentosdiarios", "Text1"}, std::pair{"frmlancamentosdiariosob", "Text3"}})
        casos.push_back({t, c, "-100", "-100", {kNegativos}});
    // A line of a receipt, its account and description given, and of a voucher on its own account.
    const Preparo linhaDoRecibo = [](TypedBoxesTest& t) {
        soEstas("PlanoContas", "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, TIPOID) VALUES (1, "
                               "'000001', 'DIZIMOS', 'Entrada', 1)");
        t.digitar("txtreferente", "Dízimo de dezembro");
        t.escolher("txtcod", "000001");
    };
    casos.push_back({"frmrecibos", "txtvalor", "-100", "-100", {kNegativos}, "cmdcaditem", {}, linhaDoRecibo});
    casos.push_back({"frmvale", "txtvalor", "-100", "-100", {kNegativos}, "cmdcaditem", {}, [](TypedBoxesTest& t) {
                         t.digitar("txtreferente", "PASSAGEM");
                     }});
    for (const char* t : {"frmpagar", "frmreceber"}) {
        casos.push_back({t, "txtvencimento", "31022007", "31/02/2007", {kData}});
        casos.push_back({t, "txtvalor", "abc", "", tresVezes, "-"});
    }
    casos.push_back({"frmreceber", "txtvalor", "-100", "-100", {kNegativos}});
    casos.push_back({"frmpagar", "txtpagamento", "31022007", "31/02/2007", {"Digite uma data de pagamento válida."}});
    casos.push_back(
        {"frmreceber", "txtpagamento", "31022007", "31/02/2007", {"Digite uma data de recebimento válida."}});
    datas("frmlancamentos", {"txtdatalan", "txtdtcheque"});
    for (const char* c : {"TXTENTRADA", "TXTSAIDA", "txtretiro", "txtapropriacao", "txtsede", "txtdin", "txtcheque",
                          "txtpre", "txtvales", "txtdep"})
        for (const auto& [digitado, mensagem] : {std::pair{"abc", kNumeros}, std::pair{"-100", kNegativos}})
            casos.push_back({"frmlancamentos", c, digitado, digitado, {mensagem}});
    for (const char* t : {"frmcontabil", "frmcontabil2"})
        for (const auto& [digitado, mensagem] : {std::pair{"abc", kNumeros}, std::pair{"-100", kNegativos}})
            casos.push_back({t, "txtentrada", digitado, digitado, {mensagem}});
    datas("frmcupom", {"txtvencimento"});
    casos.push_back({"frmcupom", "TXTVALOR", "abc", "abc", {kNumeros}});
    casos.push_back({"frmcupom", "TXTVALOR", "-100", "-100", {kNegativos}});
    // The Bible-school desk: the down payment, the balance, the cash value and the payment dates are stored by
    // SALVAR (F3) and ALTERA; the package's price and cost go into the line by OK; the slip values by a slip.
    const QString kValor = "Valor inválido.", kSaldo = "Saldo a receber inválido.";
    for (const char* t : {"frmcupom#inscricao", "frmcupom#altera"}) {
        casos.push_back({t, "txtsinal", "abc", "abc", {kValor}});
        casos.push_back({t, "txtsinal", "-100", "-100", {kNegativos}});
        casos.push_back({t, "txtsaldo", "abc", "abc", {kSaldo}});
        casos.push_back({t, "txtsaldo", "-100", "-100", {kSaldo}});
        casos.push_back({t, "txtavista", "abc", "abc", {kNumeros}});
        casos.push_back({t, "txtavista", "-100", "-100", {kNegativos}});
        datas(t, {"txt1pag", "txt2pag"});
    }
    // F3 in the box itself.
    for (const auto& [c, mensagem] :
         {std::pair{"txtsinal", kValor}, std::pair{"txtsaldo", kSaldo}, std::pair{"txtavista", kNumeros}})
        casos.push_back({"frmcupom#inscricao", c, "abc", "abc", {mensagem}, "F3"});
    casos.push_back({"frmcupom#inscricao", "txt1pag", "31022007", "31/02/2007", {kData}, "F3"});
    // The count and the price of the package line a load by name shows, written by ALTERA (the total is the sum of
    // the lines: its box is not typed).
    for (const char* c : {"txtpreco", "txtquantidade"}) {
        casos.push_back({"frmcupom#altera", c, "abc", "abc", {kNumeros}});
        casos.push_back({"frmcupom#altera", c, "-5", "-5", {kNegativos}});
    }
    // A package's line, confirmed by OK: its price, and the cost the line keeps for the registration.
    const QStringList produto = {"escola:produto"};
    const Preparo outroPacote = [](TypedBoxesTest& t) { t.escolher("txtdescricao", "PACOTE COMPLETO"); };
    casos.push_back({"frmcupom#inscricao",
                     "txtpreco",
                     "abc",
                     "abc",
                     {"Campos Obrigatórios em Branco"},
                     "cmdCadItem",
                     produto,
                     outroPacote});
    casos.push_back(
        {"frmcupom#inscricao", "txtcustocupom", "abc", "abc", {kNumeros}, "cmdCadItem", produto, outroPacote});
    casos.push_back(
        {"frmcupom#inscricao", "txtcustocupom", "-100", "-100", {kNegativos}, "cmdCadItem", produto, outroPacote});
    // A count or a price below zero is no blank box: it is said as it is.
    for (const char* c : {"txtquantidade", "txtpreco"})
        casos.push_back({"frmcupom#inscricao", c, "-5", "-5", {kNegativos}, "cmdCadItem", produto, outroPacote});
    // The bank slips of a registration paid by slip, the issuer configured.
    const Preparo boleto = [](TypedBoxesTest& t) {
        for (const auto& [chave, valor] :
             {std::pair{"boleto_agencia", "1234"}, std::pair{"boleto_conta", "12345"}, std::pair{"boleto_dac", "6"}})
            Settings::instance().set(chave, valor);
        t.digitar("txtcep", "01310100");
        t.escolher("txtpagamento", "Boleto");
        t.digitar("txt1pag", "10032007");
        t.digitar("txt2pag", "10042007");
    };
    const QStringList boletos = {"altera:TBSAC", "dados:tbdados"};
    for (const auto& [c, botao] : {std::pair{"txtvrbo1", "cmd1parc"}, std::pair{"txtvrbo2", "cmd2parc"}})
        for (const char* v : {"abc", "-100"})
            casos.push_back({"frmcupom#inscricao", c, v, v, {"Valor inválido."}, botao, boletos, boleto});
    casos.push_back({"frmcupom2", "txtpreco", "abc", "abc", {"Campos Obrigatórios em Branco"}});
    for (const char* c : {"txtquantidade", "txtpreco"}) casos.push_back({"frmcupom2", c, "-2", "-2", {kNegativos}});
    // The fiscal book's own words for a value its table cannot take.
    casos.push_back({"frmfiscal", "txtentrada", "abc", "abc", {"Não pode haver campos em branco !!!"}});
    casos.push_back({"frmfiscal#saida", "txtsaida", "abc", "abc", {"Não pode haver campos em branco !!!"}});
    // The account says whether the line takes money in or pays it out: neither sum takes a minus.
    casos.push_back({"frmfiscal", "txtentrada", "-100", "-100", {kNegativos}});
    casos.push_back({"frmfiscal#saida", "txtsaida", "-100", "-100", {kNegativos}});
    for (const char* t : {"frmdizimos", "frmdizimosOb"})
        for (const char* m : {"txtjan", "txtfev", "txtmar", "txtabr", "txtmai", "txtjun", "txtjul", "txtago", "txtset",
                              "txtout", "txtnov", "txtdez"})
            for (const auto& [digitado, mensagem] : {std::pair{"abc", kNumeros}, std::pair{"-100", kNegativos}})
                casos.push_back({t, m, digitado, digitado, {"Confirma Inclusão dos dados do Cadastro 1 ?", mensagem}});

    // The desk's first due date and birth date, date boxes of their own: a day its month lacks is refused by
    // SALVAR and by ALTERA, never turned into another date.
    for (const char* t : {"frmcupom#inscricao", "frmcupom#altera"}) {
        casos.push_back({t, "txtdatacon", "31022027", "31/02/2027", {kData}});
        casos.push_back({t, "txtnascimento", "31022000", "31/02/2000", {kData}});
    }

    // A date kept in three boxes (day, month, year) that is no day of the calendar: refused by the write,
    // the focus on the day.
    const Preparo fevereiro2007 = [](TypedBoxesTest& t) {
        t.digitar("txtmes", "02");
        t.digitar("txtano", "2007");
    };
    casos.push_back({"frmpagar", "txtdia", "31", "31", {kData}, {}, {}, fevereiro2007});
    // The baptism's day, month and year of every register that keeps them: 31 / FEVEREIRO / 1985, on a new
    // card and on a card loaded with a free text stored; the certificate's own date too.
    const QStringList batismos = {"Frmmembros",          "Frmmembros#novo",  "frmmembroscon",     "frmcertificado",
                                  "frmcertificado#novo", "frmcarta",         "frmcarta#alterar",  "frmcadobreiros",
                                  "frmcadobreiras",      "frmcandidato",     "frmcadpresbiteros", "frmcadevangelista",
                                  "frmcaddiacono",       "frmcadcooperador", "frmtorvesan"};
    const auto fevereiro1985 = [](const QString& mes, const QString& ano) -> Preparo {
        return [=](TypedBoxesTest& t) {
            t.digitar(mes, "FEVEREIRO");
            t.digitar(ano, "1985");
        };
    };
    for (const QString& t : batismos)
        casos.push_back({t, "txtdia", "31", "31", {kData}, {}, {}, fevereiro1985("txtmes", "txtano")});
    for (const char* t : {"frmcertificado", "frmcertificado#novo"})
        casos.push_back({t, "txtdia1", "30", "30", {kData}, {}, {}, fevereiro1985("txtmes1", "txtano1")});
    casos.push_back({"frmtorvesan", "txtdia", "31", "31", {kData}, "Salvar", {}, fevereiro1985("txtmes", "txtano")});
    // A month that is none, and beside a stored free day the month typed makes the three a date to check.
    casos.push_back({"Frmmembros#novo", "txtmes", "FEVEREROS", "FEVEREROS", {kData}});
    for (const char* t : {"Frmmembros", "frmcadobreiros", "frmcertificado", "frmcarta#alterar", "frmtorvesan"})
        casos.push_back({t, "txtmes", "FEVEREIRO", "FEVEREIRO", {kData}});

    QStringList vistos, comSinal; // the boxes in the table, and those given a minus
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.tela + " " + c.caixa + " " + c.digitado).toStdString());
        const auto t = std::find_if(telas.begin(), telas.end(), [&](const Tela& t) { return t.nome == c.tela; });
        ASSERT_NE(t, telas.end());
        const QString nome = c.tela.section('#', 0, 0);
        vistos << nome + "." + c.caixa;
        if (c.digitado.startsWith('-')) comSinal << nome + "." + c.caixa;
        abrir(t->abre.isEmpty() ? nome : t->abre);
        if (t->preparar) t->preparar(*this);
        if (c.antes) c.antes(*this);
        if (HasFatalFailure()) return;
        const QStringList tabelas = c.tabelas.isEmpty() ? t->tabelas : c.tabelas;
        const QStringList antes = conteudo(tabelas);
        prompter.clear();
        digitar(c.caixa, c.digitado);
        prompter.answers = {AnswerYes, AnswerYes, AnswerOk, AnswerOk};
        shares.jobs.clear();
        if (c.salvar == "F3") userKey(tela, Qt::Key_F3);
        else if (c.salvar != "-") clicar(c.salvar.isEmpty() ? t->salvar : c.salvar);
        // The refusal's message took the window's activation and gave it back as it closed.
        if (QWidget* janela = caixa(c.caixa)->window(); !prompter.calls.empty() && janela->isActiveWindow()) {
            QApplication::setActiveWindow(nullptr);
            QApplication::setActiveWindow(janela);
        }
        QApplication::processEvents();
        EXPECT_EQ(prompter.texts(), c.mensagens);
        EXPECT_TRUE(shares.jobs.empty()); // nor printed
        EXPECT_EQ(conteudo(tabelas), antes);
        EXPECT_EQ(boxText(caixa(c.caixa)), c.mostra);
        for (const QString& tabela : t->tabelas + c.tabelas) esvaziar(tabela);
    }

    // A payable is stored with its minus however its sum is typed: "-100" stores what "100" stores.
    const auto pagavel = [&](const QString& digitado) {
        const auto t = std::find_if(telas.begin(), telas.end(), [](const Tela& t) { return t.nome == "frmpagar"; });
        abrir("frmpagar");
        t->preparar(*this);
        digitar("txtvalor", digitado);
        prompter.clear();
        prompter.answers = {AnswerYes};
        clicar(t->salvar);
        QApplication::processEvents();
        EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão deste Lançamento em  DESPESAS GERAIS ?"});
        QStringList gravado;
        QSqlQuery q(db::open(DataFile::Main));
        EXPECT_TRUE(q.exec(db::portable(db::open(DataFile::Main), "SELECT valor, valorsaida, valor2 FROM pagar")));
        while (q.next()) gravado << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
        esvaziar("pagar");
        return gravado;
    };
    EXPECT_EQ(pagavel("100"), QStringList{"-100,00|-100,00|100,00"});
    EXPECT_EQ(pagavel("-100"), QStringList{"-100,00|-100,00|100,00"});
    comSinal << "frmpagar.txtvalor";

    // The cheque's date: a day of the calendar in the three boxes is stored as typed, and so is a date given
    // in part.
    const auto pagar = std::find_if(telas.begin(), telas.end(), [](const Tela& t) { return t.nome == "frmpagar"; });
    for (const auto& [dia, mes, ano, diaGravado] :
         {std::tuple{"29", "FEVEREIRO", "2008", "29"}, std::tuple{"", "MARÇO", "2026", "."}}) {
        SCOPED_TRACE(std::string(dia) + "/" + mes + "/" + ano);
        abrir("frmpagar");
        pagar->preparar(*this);
        for (const auto& [caixa, teclas] : {std::pair{"txtdia", dia}, {"txtmes", mes}, {"txtano", ano}})
            digitar(caixa, QString::fromUtf8(teclas));
        prompter.clear();
        prompter.answers = {AnswerYes};
        clicar(pagar->salvar);
        QApplication::processEvents();
        EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão deste Lançamento em  DESPESAS GERAIS ?"});
        QSqlQuery q(db::open(DataFile::Main));
        EXPECT_TRUE(q.exec("SELECT dia, mes, ano FROM pagar"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), diaGravado);
        EXPECT_EQ(q.value(1).toString(), QString::fromUtf8(mes));
        EXPECT_EQ(q.value(2).toString(), ano);
        esvaziar("pagar");
    }

    // A change that leaves the three boxes as the card showed them keeps the free text stored, on every
    // register that keeps the baptism so; a day of the calendar typed is stored as typed.
    for (const QString& nome : batismos) {
        const auto t = std::find_if(telas.begin(), telas.end(), [&](const Tela& t) { return t.nome == nome; });
        if (t->salvar != "Alterar") continue;
        const QString tabela = t->tabelas.first();
        for (auto [dia, gravado] : {std::pair{QString(), QStringList{"dia 2", "de março", "85"}},
                                    std::pair{QString("28"), QStringList{"28", "de março", "85"}}}) {
            SCOPED_TRACE((nome + " " + dia).toStdString());
            abrir(nome.section('#', 0, 0));
            t->preparar(*this);
            if (!dia.isEmpty()) {
                digitar("txtmes", "FEVEREIRO");
                digitar("txtdia", dia);
                gravado[1] = "FEVEREIRO";
            }
            prompter.clear();
            // Every question answered Yes (the convention asks for its dues first, and refuses them blank).
            prompter.answers = {AnswerYes, AnswerYes, AnswerYes, AnswerYes};
            clicar("Alterar");
            QApplication::processEvents();
            EXPECT_FALSE(prompter.texts().contains(kData)) << prompter.texts().join('\n').toStdString();
            QSqlQuery q(db::open(DataFile::Main));
            EXPECT_TRUE(q.exec("SELECT dia, mes, ano FROM " + tabela));
            ASSERT_TRUE(q.next());
            EXPECT_EQ((QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}), gravado)
                << prompter.texts().join('\n').toStdString();
            esvaziar(tabela);
        }
    }

    // Every box of every screen the program has is in the table above, or says why it stores nothing; and
    // every sum or count is given a minus there, or says why it takes one.
    QStringList faltam, semMenos;
    const QMap<QString, QString> isentas = semEscrita(), assinadas = comSinalPorDesenho();
    auto& registry = ScreenRegistry::instance();
    for (const QString& nome : registry.names()) {
        registry.reset();
        QWidget* s = registry.screen(nome);
        if (!s) continue;
        for (QLineEdit* e : s->findChildren<QLineEdit*>()) {
            const auto* m = qobject_cast<MaskedBox*>(e);
            const bool soma = contentOf(e) == Content::Amount || contentOf(e) == Content::Quantity;
            if (!((m && m->isDate()) || soma) || e->isReadOnly() || e->window() != s) continue;
            const QString chave = nome + "." + e->objectName();
            if (isentas.contains(chave.toLower())) continue;
            if (!vistos.contains(chave, Qt::CaseInsensitive)) faltam << chave;
            if (soma && !comSinal.contains(chave, Qt::CaseInsensitive) && !assinadas.contains(chave.toLower()))
                semMenos << chave;
        }
    }
    // The boxes named as signed are boxes of their screens.
    for (const QString& chave : assinadas.keys()) {
        registry.reset();
        EXPECT_NE(findBox(registry.screen(chave.section('.', 0, 0)), chave.section('.', 1)), nullptr)
            << chave.toStdString();
    }
    registry.reset();
    EXPECT_TRUE(faltam.isEmpty()) << faltam.join('\n').toStdString();
    EXPECT_TRUE(semMenos.isEmpty()) << semMenos.join('\n').toStdString();

    // The convention and seminary registers keep a date typed in part as typed ("12/02/____"), as they
    // always did, on Salvar and on Alterar; only a whole date must be a day of the calendar.
    const auto nascimento = [](const QString& tabela) {
        return db::scalar(DataFile::Main, "SELECT nascimento FROM " + tabela).toString();
    };
    // A new registration of a pastor, then its change.
    abrir("frmtorvesan");
    digitar("txtnome", "PEDRO");
    escolher("txtregistro", "PASTOR");
    digitar("txtnascimento", "1202");
    prompter.clear();
    prompter.answers = {AnswerYes};
    clicar("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 1 ?"});
    EXPECT_EQ(nascimento("torvesan"), "12/02/____");
    escolher("txtficha", "1");
    digitar("txtnascimento", "0503");
    prompter.clear();
    prompter.answers = {AnswerYes, AnswerYes};
    clicar("Alterar");
    EXPECT_EQ(prompter.texts(), (QStringList{"Confirma a Alteração dos VALORES  da Ficha -  1  ?",
                                             "Confirma a Alteração da Ficha  -  1  ?"}));
    EXPECT_EQ(nascimento("torvesan"), "05/03/____");

    // A seminary student.
    abrir("frmseminario");
    digitar("txtficha", "4");
    digitar("txtnascimento", "1202");
    prompter.clear();
    prompter.answers = {AnswerYes};
    clicar("Salvar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 4 ?"});
    EXPECT_EQ(nascimento("seminario"), "12/02/____");
}
