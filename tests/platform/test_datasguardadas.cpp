// A stored date in every form older data keep it in, and a text that names no day ("31/02/2026", "ontem", nothing):
// every register screen with a date box shows it as its box reads it, a text that names no day as it is stored and
// never the date of the row shown before, whichever route loaded the row; a change of another box, typed through the
// screen, leaves the date as stored (the same day; a text that names no day byte for byte), and the cash book's
// December as it was.
#include "buscaderecibos.h"
#include "common/extenso.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/storeddates.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

using Valores = QMap<QString, QVariant>;

// A date as older data keep it, and what a date box "99/99/9999" shows of it.
struct Forma {
    const char* nome;
    QVariant guardada;
    const char* mostrada;
};
const Forma kFormas[] = {
    {"Iso", "2026-12-20", "20/12/2026"},
    {"DiaMesAno", "20/12/2026", "20/12/2026"},
    {"OitoDigitos", "20122026", "20/12/2026"},
    {"ComHora", "2026-12-20 00:00:00", "20/12/2026"},
    {"DiaQueNaoExiste", "31/02/2026", "31/02/2026"},
    {"TextoLivre", "ontem", "ontem"},
    {"Nula", QVariant(), "__/__/____"},
    {"Vazia", "", "__/__/____"},
};
const QDate kDia(2026, 12, 20);
bool nomeiaDia(const Forma& f) { return ptbr::readStoredDate(f.guardada.toString()).kind == ptbr::StoredDate::Day; }

// Row n as another day left it: every text field a text of its own (an amount field an amount), every number field
// a number, and the given values.
void guardar(const QString& tabela, int n, const Valores& dados)
{
    storeRow(DataFile::Main, tabela, dados, [n](const ColumnToFill& c) -> QVariant {
        if (c.type == "BLOB") return {};
        if (c.type == "INTEGER" || c.type == "REAL") return n * 100 + c.place;
        return c.name.contains("valor", Qt::CaseInsensitive) ? "10,00" : "antes";
    });
}

QString numero(int n) { return QString::number(n); }
QString pessoa(int n) { return n == 1 ? "ANA PRIMEIRA" : "BIA SEGUNDA"; }

// What the date box shows.
QString mostrado(QWidget* caixa)
{
    if (auto* d = qobject_cast<DatePicker*>(caixa)) return d->text();
    return boxText(caixa);
}

void apertar(QWidget* tela, const QString& tecla) { clickKey(tela, tecla); }

// A route that loads row 1 (a real day) or row 2 (the date under test).
using Carga = std::function<void(QWidget* tela, int n)>;

// A pick from the list, as the user drops it down and clicks the entry.
Carga pelaLista(const char* lista, std::function<QString(int)> texto)
{
    return [lista, texto](QWidget* tela, int n) { chooseAsUser(findBox(tela, lista), texto(n)); };
}

// The browse keys, "Proximo" and "Anterior", until the key box shows row n.
Carga peloBrowse(const char* caixaChave)
{
    return [caixaChave](QWidget* tela, int n) {
        for (int i = 0; i < 4 && boxText(findBox(tela, caixaChave)) != numero(n); ++i)
            apertar(tela, boxText(findBox(tela, caixaChave)).toInt() >= n ? "Anterior" : "Proximo");
        ASSERT_EQ(boxText(findBox(tela, caixaChave)), numero(n));
    };
}

// The grid's row that shows row n's text in that column.
int linhaDaGrade(QAbstractItemView* grade, int coluna, const QString& texto)
{
    for (int r = 0; r < grade->model()->rowCount(); ++r)
        if (grade->model()->index(r, coluna).data().toString() == texto) return r;
    return -1;
}

// A click on the grid's row that shows row n.
Carga peloClique(const char* nomeDaGrade, int coluna, std::function<QString(int)> texto)
{
    return [=](QWidget* tela, int n) {
        auto* grade = qobject_cast<QAbstractItemView*>(findBox(tela, nomeDaGrade));
        ASSERT_NE(grade, nullptr);
        const int r = linhaDaGrade(grade, coluna, texto(n));
        ASSERT_GE(r, 0) << texto(n).toStdString();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {},
                          grade->visualRect(grade->model()->index(r, coluna)).center());
        QApplication::processEvents();
    };
}

// Ctrl+Home, and Ctrl+End when the first row is not row n: the grid holds the two rows.
Carga pelasPontas(const char* nomeDaGrade, int coluna, std::function<QString(int)> texto)
{
    return [=](QWidget* tela, int n) {
        auto* grade = qobject_cast<QAbstractItemView*>(findBox(tela, nomeDaGrade));
        ASSERT_NE(grade, nullptr);
        for (Qt::Key ponta : {Qt::Key_Home, Qt::Key_End}) {
            grade->setFocus();
            QTest::keyClick(grade, ponta, Qt::ControlModifier);
            QApplication::processEvents();
            if (grade->currentIndex().siblingAtColumn(coluna).data().toString() == texto(n)) return;
        }
        FAIL() << "no end of the grid shows " << texto(n).toStdString();
    };
}

// The ministers' tithe entries load by name on a click in the payee box, after the name is typed there.
void peloNomeClicado(QWidget* tela, int n)
{
    auto* box = qobject_cast<QLineEdit*>(findBox(tela, "txtnome"));
    ASSERT_NE(box, nullptr);
    box->clear();
    typeText(box, pessoa(n));
    QTest::mouseClick(box, Qt::LeftButton);
}

struct Tela {
    const char* nome;
    const char* tabela;
    const char* campo; // the date field
    const char* caixa; // its box
    // Row n stored with the date given: the fields besides those `guardar` gives every row.
    std::function<Valores(int n)> linha;
    QList<std::pair<const char*, Carga>> rotas;
    const char* outra;      // the box typed in: " ALTERADA" after what it holds
    const char* outroCampo; // its field
    const char* chave;      // the field row 2 is read back by
    QVariant valorDaChave;
    // Two-digit years ("20/12/26"), and the rows without a date not listed (the missions' book).
    bool curta = false;
    std::function<void()> antes = {}; // what else the screen needs stored
    const char* novo = nullptr;       // typed over what the box holds instead
    // What a date typed over the stored one that names no day gets: "31022026", refused in these words; a picker,
    // which takes only days, stores "10122026" as `redigitada`.
    QString recusa = QStringLiteral("Digite uma data válida.");
    QString redigitada = {};
};

void PrintTo(const Tela& t, std::ostream* os) { *os << t.nome << " (" << t.campo << ")"; }

// A numbered register with a date box: its row by number, by name and by the browse keys.
Tela ficha(const char* tela, const char* tabela, const char* campo, const char* caixa,
           const char* listaDeNomes = "TXTNOME")
{
    return {.nome = tela,
            .tabela = tabela,
            .campo = campo,
            .caixa = caixa,
            .linha =
                [](int n) {
                    return Valores{{"Sistema", n}, {"Ficha", numero(n)}, {"nome", pessoa(n)}};
                },
            .rotas = {{"Proximo", peloBrowse("txtficha")},
                      {"número", pelaLista("txtficha", numero)},
                      {"nome", pelaLista(listaDeNomes, pessoa)}},
            .outra = "txtcidade",
            .outroCampo = "cidade",
            .chave = "Ficha",
            .valorDaChave = "2"};
}

// A payable (or receivable) not paid, or paid, its description the row's.
QString conta(int n) { return n == 1 ? "CONTA DE LUZ" : "CONTA DE ÁGUA"; }
Tela pagar(const char* tela, const char* campo, const char* caixa, bool saida)
{
    return {.nome = tela,
            .tabela = "pagar",
            .campo = campo,
            .caixa = caixa,
            .linha =
                [saida](int n) {
                    return Valores{{"vencimento", "2026-11-15"},
                                   {"vencimentorel", "2026-11-15"},
                                   {"pagamento", "2026-11-16"},
                                   {"pago", 1},
                                   {"pagotexto", "Sim"},
                                   {"descricao", conta(n)},
                                   {"valor", saida ? "-10,00" : "10,00"},
                                   {"valor2", "10,00"},
                                   {"tipo", saida ? "Saida" : "Entrada"},
                                   {"tipoID", saida ? 0 : 1},
                                   {"forma", "Dinheiro"},
                                   {"formacod", "1"},
                                   {"conta", "DESPESAS GERAIS"},
                                   {"codtexto", "0001"},
                                   {"cod", 1},
                                   {"dia", "."},
                                   {"mes", "."},
                                   {"ano", "."}};
                },
            .rotas = {{"clique", peloClique("DBGrid1", 1, conta)},
                      {"Ctrl+Home/Ctrl+End", pelasPontas("DBGrid1", 1, conta)}},
            .outra = "txtdescricao",
            .outroCampo = "descricao",
            .chave = "descricao",
            .valorDaChave = QString(conta(2) + " ALTERADA")};
}

// A line of the fiscal cash book, on December 5th or on the date given.
QString historico(int n) { return n == 1 ? "DIZIMO DO DIA 5" : "OFERTA"; }
Tela caixa(const char* campo, const char* caixa)
{
    return {.nome = "frmfiscal",
            .tabela = "caixa",
            .campo = campo,
            .caixa = caixa,
            .linha =
                [](int n) {
                    return Valores{{"cod", n + 100},
                                   {"data", "2026-12-05"},
                                   {"data2", "2026-12-05"},
                                   {"dataconf", "05/12/2026"},
                                   {"conta", "010101"},
                                   {"contanum", 10101},
                                   {"descricao2", "DIZIMOS"},
                                   {"historico", historico(n)},
                                   {"entrada", n == 1 ? "100,00" : "170,00"},
                                   {"saida", "0,00"},
                                   {"codcong", 1},
                                   {"codcongtxt", "1"},
                                   {"congregacao", "SEDE"},
                                   {"datahora", "2026-12-05"},
                                   {"LABEL10", "FAVORECIDO"},
                                   {"dez08", "05/12/2026"},
                                   {"dez08vrent", n == 1 ? "100,00" : "170,00"},
                                   {"dez08vrsaida", "0,00"}};
                },
            .rotas = {{"clique", peloClique("DBGrid1", 3, historico)},
                      {"Ctrl+Home/Ctrl+End", pelasPontas("DBGrid1", 3, historico)}},
            .outra = "txthistorico",
            .outroCampo = "historico",
            .chave = "cod",
            .valorDaChave = 102,
            .antes =
                [] {
                    db::execute(DataFile::Main,
                                "INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo) VALUES (10101, "
                                "'010101', 'DIZIMOS', 'Entrada')");
                    db::execute(DataFile::Main,
                                "INSERT INTO congregacao (COD, cod2, congregacao, setor) VALUES (1, '1', 'SEDE', 1)");
                }};
}

// A receipt-style row (receipts, vouchers, the daily cash entries) numbered n, of the payee of row n.
Valores recibo(int n)
{
    // An amount and a day, month and year the change checks.
    return {{"Sistema", n},     {"Ficha", numero(n)}, {"nome", pessoa(n)},
            {"dia", "20"},      {"mes", "DEZEMBRO"},  {"ano", "2026"},
            {"Text1", "10,00"}, {"Text3", "0"},       {"VENCIMENTO", "15/11/2026"}};
}
Tela entrada(const char* tela, const char* tabela, QList<std::pair<const char*, Carga>> rotas)
{
    return {.nome = tela,
            .tabela = tabela,
            .campo = "VENCIMENTO",
            .caixa = "txtvencimento",
            .linha = recibo,
            .rotas = std::move(rotas),
            .outra = "txtrg",
            .outroCampo = "rg",
            .chave = "Ficha",
            .valorDaChave = "2"};
}

// The missions' book: its entries by a click on the grid, or its ends.
QString missao(int n) { return n == 1 ? "DOC 1" : "DOC 2"; }
Tela missoes()
{
    return {.nome = "frmmissao",
            .tabela = "missao",
            .campo = "vencimento",
            .caixa = "txtvencimento",
            .linha =
                [](int n) {
                    return Valores{{"vencimento", "2026-11-15"},
                                   {"descricao", "OFERTA MISSIONÁRIA"},
                                   {"credor", missao(n)},
                                   {"doc", "10,00"},
                                   {"valor", ""}};
                },
            .rotas = {{"clique", peloClique("DBGrid1", 2, missao)},
                      {"Ctrl+Home/Ctrl+End", pelasPontas("DBGrid1", 2, missao)}},
            .outra = "txtcredor",
            .outroCampo = "credor",
            .chave = "credor",
            .valorDaChave = QString(missao(2) + " ALTERADA"),
            .curta = true};
}

Tela comRecusa(Tela t, const QString& recusa)
{
    t.recusa = recusa;
    return t;
}
Tela redigitadaComo(Tela t, const QString& gravada)
{
    t.recusa.clear();
    t.redigitada = gravada;
    return t;
}

const Tela kTelas[] = {
    pagar("frmpagar", "vencimento", "txtvencimento", true),
    comRecusa(pagar("frmpagar", "pagamento", "txtpagamento", true), "Digite uma data de pagamento válida."),
    pagar("frmreceber", "vencimento", "txtvencimento", false),
    comRecusa(pagar("frmreceber", "pagamento", "txtpagamento", false), "Digite uma data de recebimento válida."),
    redigitadaComo(caixa("data", "txtData"), "2026-12-10"),
    redigitadaComo(caixa("dataconf", "txtdataconf"), "10/12/2026"),
    missoes(),
    entrada("frmrecibos", "Recibos",
            {{"número", pelaLista("txtficha", numero)},
             {"nome", pelaLista("TXTNOME", pessoa)},
             {"busca", [](QWidget* t, int n) { pelaBusca(t, pessoa(n).left(3)); }}}),
    entrada("frmvale", "RecibosVale",
            {{"número", pelaLista("txtficha", numero)}, {"nome", pelaLista("TXTNOME", pessoa)}}),
    [] {
        // Its payee's documents are out of sight; its other boxes go with the entry's posting too.
        Tela t = entrada("frmlancamentosdiarios", "Reciboslancamentos",
                         {{"número", pelaLista("txtficha", numero)}, {"nome", pelaLista("txtnome", pessoa)}});
        t.outra = "txtdia";
        t.outroCampo = "dia";
        t.novo = "21";
        return t;
    }(),
    entrada("frmlancamentosdiariosob", "ReciboslancamentosOB", {{"nome", peloNomeClicado}}),
    ficha("Frmmembros", "membros", "nascido", "txtnascido"),
    ficha("frmmedica", "saude", "nascimento", "txtnascimento"),
    [] {
        // The ministers' register has no browse keys.
        Tela t = ficha("frmcadobreiros", "obreiros", "nascimento", "txtnascimento");
        t.rotas.removeFirst();
        return t;
    }(),
    ficha("frmcadobreiras", "obreiras", "nascimento", "txtnascimento"),
    ficha("frmcandidato", "candidato", "nascimento", "txtnascimento"),
    ficha("frmcadpresbiteros", "presbitero", "nascimento", "txtnascimento"),
    ficha("frmcadevangelista", "evangelista", "nascimento", "txtnascimento"),
    ficha("frmcaddiacono", "diacono", "nascimento", "txtnascimento"),
    ficha("frmcadcooperador", "cooperador", "nascimento", "txtnascimento"),
    ficha("frmseminario", "seminario", "nascimento", "txtnascimento", "txtnome"),
    [] {
        // A convention card with every year's dues paid.
        Tela t = ficha("frmtorvesan", "torvesan", "nascimento", "txtnascimento", "txtnome");
        t.linha = [linha = t.linha](int n) {
            Valores v = linha(n);
            for (const db::Column& c : db::columns(DataFile::Main, "torvesan")) {
                if (c.name.contains("pagotexto", Qt::CaseInsensitive)) v.insert(c.name, "Sim");
                else if (c.name.contains("pagonum", Qt::CaseInsensitive)) v.insert(c.name, "1");
            }
            v.insert("pacote", ".");
            v.insert("numpacote", "0");
            return v;
        };
        return t;
    }(),
    [] {
        Tela t = ficha("frmcongregacao", "congregacao", "dirnascimento", "txtdirnascimento");
        t.linha = [](int n) { return Valores{{"COD", n}, {"cod2", numero(n)}, {"congregacao", pessoa(n)}}; };
        t.rotas = {{"Proximo", peloBrowse("txtcod2")}, {"nome", pelaLista("txtnomecomp", pessoa)}};
        t.chave = "cod2";
        return t;
    }(),
};

// The fiscal book's December for congregation 1: its lines as the daily book shows them, and its total.
QStringList dezembro()
{
    const auto r = report::Prepared::make(
        report::Definition::load("C:\\orvela\\Caixasoma.rpt"),
        "{caixa.data} >= Date(2026,12,1) and {caixa.data} <= Date(2026,12,31)and {caixa.codcong}=1");
    return report::shownLines(r);
}

class DatasGuardadas : public OrvelaTest, public ::testing::WithParamInterface<Tela> {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", shell::rightNames());
        loginAs("ANA");
    }
    // The screen afresh, as the user opens it.
    QWidget* abrir(const char* nome)
    {
        if (QWidget* aberta = ScreenRegistry::instance().loaded(nome)) {
            aberta->close();
            QApplication::processEvents();
        }
        return openScreen(nome);
    }
    // A click in the box and the keys typed after what it holds.
    static void digitarDepois(QWidget* c, const QString& teclas)
    {
        c->window()->activateWindow();
        QApplication::setActiveWindow(c->window());
        userClick(c);
        if (auto* e = qobject_cast<QLineEdit*>(c)) e->end(false);
        userTypes(c->window(), teclas);
    }
};

TEST_P(DatasGuardadas, EachLoadShowsTheStoredDateAndAChangeOfAnotherBoxLeavesItAsStored)
{
    const Tela& t = GetParam();
    if (t.antes) t.antes();
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.nome);
        // The missions' book lists only the entries that have a date.
        if (t.curta && !f.guardada.isValid()) continue;
        if (t.curta && f.guardada.toString().isEmpty()) continue;
        db::execute(DataFile::Main, QString("DELETE FROM \"%1\"").arg(t.tabela));
        for (int n : {1, 2}) {
            Valores v = t.linha(n);
            if (n == 2) v.insert(t.campo, f.guardada);
            guardar(t.tabela, n, v);
        }
        if (QString(t.campo) == "data") db::execute(DataFile::Main, "UPDATE caixa SET data2 = data WHERE cod = 102");
        const QStringList antes = dezembro();
        QWidget* tela = abrir(t.nome);
        ASSERT_NE(tela, nullptr);
        QWidget* data = findBox(tela, t.caixa);
        ASSERT_NE(data, nullptr);
        QString esperado = f.mostrada;
        if (t.curta && nomeiaDia(f)) esperado = "20/12/26";
        for (const auto& [rota, carregar] : t.rotas) {
            SCOPED_TRACE(rota);
            carregar(tela, 1);
            ASSERT_NE(mostrado(data), esperado);
            carregar(tela, 2);
            EXPECT_EQ(mostrado(data), esperado);
        }
        ASSERT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();

        if (t.novo) chooseAsUser(findBox(tela, t.outra), t.novo);
        else digitarDepois(findBox(tela, t.outra), " ALTERADA");
        prompter.answers = {AnswerYes, AnswerYes, AnswerYes};
        apertar(tela, "Alterar");
        for (const QString& m : prompter.texts())
            EXPECT_TRUE(m.startsWith("Confirma") || m == "Alterado Com Sucesso!") << m.toStdString();
        prompter.clear();

        const StoredRow depois = storedRow(DataFile::Main, t.tabela, t.chave, t.valorDaChave);
        ASSERT_FALSE(depois.isEmpty()) << "the change was not stored";
        if (t.novo) EXPECT_EQ(depois[t.outroCampo], t.novo);
        else EXPECT_TRUE(depois[t.outroCampo].endsWith(" ALTERADA")) << depois[t.outroCampo].toStdString();
        const QVariant gravada = db::scalar(
            DataFile::Main, QString("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(t.campo, t.tabela, t.chave),
            {t.valorDaChave});
        if (nomeiaDia(f)) {
            EXPECT_EQ(ptbr::storedDate(gravada.toString()), kDia) << gravada.toString().toStdString();
        } else {
            EXPECT_EQ(gravada.isNull(), f.guardada.isNull()) << gravada.toString().toStdString();
            EXPECT_EQ(gravada.toString(), f.guardada.toString());
        }
        // The cash book's December: a line whose date names no day stays out of it, one of December 20th is in it
        // once, as its box shows.
        if (QString(t.campo) == "data") {
            const QStringList agora = dezembro();
            if (!nomeiaDia(f)) EXPECT_EQ(agora, antes);
            else EXPECT_EQ(agora.filter(historico(2) + " ALTERADA").size(), 1) << agora.join('\n').toStdString();
        }
    }
}

TEST_P(DatasGuardadas, ADateTypedOverOneThatNamesNoDayIsCheckedAsTyped)
{
    const Tela& t = GetParam();
    if (t.antes) t.antes();
    for (int n : {1, 2}) {
        Valores v = t.linha(n);
        if (n == 2) v.insert(t.campo, "ontem");
        guardar(t.tabela, n, v);
    }
    QWidget* tela = abrir(t.nome);
    ASSERT_NE(tela, nullptr);
    const auto& [rota, carregar] = t.rotas.back();
    SCOPED_TRACE(rota);
    carregar(tela, 1);
    carregar(tela, 2);
    QWidget* data = findBox(tela, t.caixa);
    ASSERT_EQ(mostrado(data), "ontem");
    // Typed as the user types a date: a click in the box and the digits.
    tela->activateWindow();
    QApplication::setActiveWindow(tela);
    userClick(data);
    if (auto* d = qobject_cast<DatePicker*>(data)) {
        d->clearFocus();
        d->setFocus(Qt::TabFocusReason);
    }
    userTypes(tela, t.recusa.isEmpty() ? "10122026" : "31022026");
    prompter.answers = {AnswerYes, AnswerYes, AnswerYes};
    apertar(tela, "Alterar");
    const QVariant gravada = db::scalar(
        DataFile::Main, QString("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(t.campo, t.tabela, t.chave),
        {QString(t.chave) == "descricao" || QString(t.chave) == "credor" ? t.linha(2).value(t.chave) : t.valorDaChave});
    if (t.recusa.isEmpty()) {
        EXPECT_EQ(gravada.toString(), t.redigitada);
        return;
    }
    ASSERT_FALSE(prompter.calls.empty());
    EXPECT_EQ(prompter.calls.front().text, t.recusa);
    EXPECT_TRUE(data->hasFocus());
    EXPECT_EQ(gravada.toString(), "ontem");
}

INSTANTIATE_TEST_SUITE_P(Telas, DatasGuardadas, ::testing::ValuesIn(kTelas), [](const auto& i) {
    QString nome = QString(i.param.nome) + "_" + i.param.campo;
    return nome.remove(QRegularExpression("[^A-Za-z0-9_]")).toStdString();
});

} // namespace
