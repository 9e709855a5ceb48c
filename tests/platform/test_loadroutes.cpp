// Every register whose row can be loaded more than one way (its number, its name, a search, the browse
// keys): whichever way loaded it, "Alterar" with nothing typed leaves the stored row exactly as it was,
// also when the boxes that way does not fill still hold an earlier row.
#include "buscaderecibos.h"
#include "common/extenso.h"
#include "income/frmgraderecibos.h"
#include "income/frmlocficha.h"
#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

using Valores = QMap<QString, QVariant>;

// A load route of a screen, as the user takes it, for the row numbered n.
using Carga = std::function<void(QWidget* tela, int n)>;

struct Caso {
    const char* tela;
    const char* rota; // how the row is loaded, in words
    const char* tabela;
    const char* chave; // the field the row is read back by
    // The stored row n, whole: every field the given value or, when none is given, one of its own.
    std::function<Valores(int n)> linha;
    Carga primeira;                         // how an earlier row is loaded before, so that the boxes hold another row
    Carga carregar;                         // the route under test
    std::function<QString(int n)> pergunta; // the change's question for row n
    std::function<void(int n)> tambem = {}; // what else the row needs stored
    // Fields the change stamps with its own moment (a card's last update), as it always has.
    QStringList carimbos = {};
};

QWidget* caixa(QWidget* tela, const char* nome)
{
    QWidget* w = findBox(tela, nome);
    EXPECT_NE(w, nullptr) << nome;
    return w;
}

void apertar(QWidget* tela, const QString& tecla)
{
    auto* barra = tela->findChild<KeyToolbar*>();
    ASSERT_NE(barra, nullptr);
    ASSERT_TRUE(barra->press(tecla)) << tecla.toStdString();
}

// A pick from the list, as the user drops it down and clicks the entry.
void escolher(QWidget* tela, const char* lista, const QString& texto)
{
    auto* c = qobject_cast<SortedCombo*>(caixa(tela, lista));
    ASSERT_NE(c, nullptr) << lista;
    c->dropDown();
    ASSERT_TRUE(c->choose(texto)) << lista << " " << texto.toStdString();
}

Carga pelaLista(const char* lista, std::function<QString(int)> texto)
{
    return [lista, texto](QWidget* tela, int n) { escolher(tela, lista, texto(n)); };
}

// The ministers' tithe entries load by name on a click in the payee box, after the name is typed there.
void peloClique(QWidget* tela, const QString& nome)
{
    auto* box = qobject_cast<QLineEdit*>(caixa(tela, "txtnome"));
    ASSERT_NE(box, nullptr);
    box->clear();
    typeText(box, nome);
    QTest::mouseClick(box, Qt::LeftButton);
}

QString numero(int n) { return QString::number(n); }

// A receipt-style header (receipts, vouchers, the cash entries): every field its own, as a save stores
// them; the total in words made from the total, the date written out from the date, the code twice.
Valores cabecalho(int n, const QString& ficha, const QString& nome, bool banco)
{
    const QString total = n == 1 ? "1.234,56" : "2.500,00";
    const QString data = n == 1 ? "05/05/2006" : "17/11/2007";
    Valores v{{"Sistema", n},
              {"Ficha", ficha},
              {"nome", nome},
              {"dia", n == 1 ? "05" : "17"},
              {"mes", n == 1 ? "MAIO" : "NOVEMBRO"},
              {"ano", n == 1 ? "2006" : "2007"},
              {"Text1", total},
              {"Text2", Extenso(total)},
              {"FORMA", n == 1 ? "Dinheiro" : "Cheque"},
              {"formacod", n == 1 ? "1" : "2"},
              {"formacodtexto", n == 1 ? "1" : "2"},
              {"tipo", "Entrada"},
              {"TIPOID", "1"},
              {"tipoidtexto", "1"},
              {"COD", "010101"},
              {"CODTEXTO", "010101"},
              {"descricao2", "OFERTAS"},
              {"VENCIMENTO", data},
              {"vencimentodt", data},
              {"vencimentotexto", n == 1 ? "05 de maio de 2006" : "17 de novembro de 2007"},
              {"fone", n == 1 ? "(81) 3333-1111" : "(11) 4444-2222"},
              {"ficha2", n == 1 ? "41" : "42"}};
    if (banco) {
        v.insert("banco", n == 1 ? "Banco do Brasil" : "Caixa Econômica Federal");
        v.insert("AGENCIA", n == 1 ? "0001-9" : "1234-5");
        v.insert("conta", n == 1 ? "11111-1" : "98765-0");
        v.insert("NcheQue", numero(n));
        v.insert("NCHEQUEnum", numero(n));
    }
    return v;
}

QString recebedor(int n) { return n == 1 ? "PEDRO DE SOUZA" : "SANT'ANA MATERIAIS"; }
QString lancamento(int n) { return numero(n).rightJustified(4, '0'); }
QString perguntaDaFicha(const QString& ficha) { return "Confirma a Alteração da Ficha  -  " + ficha + "  ?"; }

// A member's letter.
QString membro(int n) { return n == 1 ? "ANA SOUZA" : "BIA LIMA"; }
Valores cartaDoMembro(int n)
{
    return {{"Sistema", n},
            {"Ficha", numero(n)},
            {"nome", membro(n)},
            {"cep", n == 1 ? "50000-100" : "01310-200"},
            {"nascido", n == 1 ? "15/03/1970" : "02/08/1985"},
            {"niver", n == 1 ? "03" : "08"},
            {"niverrel", n == 1 ? "03" : "08"},
            {"mesniver", n == 1 ? "MARÇO" : "AGOSTO"}};
}

// The browse keys: "Proximo" until the key box shows row n.
Carga peloBrowse(const char* caixaChave, std::function<QString(int)> chave = numero)
{
    return [caixaChave, chave](QWidget* tela, int n) {
        for (int i = 0; i < 4 && boxText(caixa(tela, caixaChave)) != chave(n); ++i) apertar(tela, "Proximo");
        ASSERT_EQ(boxText(caixa(tela, caixaChave)), chave(n));
    };
}

// The members' number dialog opened by "Localiza": the number typed, OK.
Carga pelaLocalizacao(const char* dialogo)
{
    return [dialogo](QWidget* tela, int n) {
        auto& modal = static_cast<ModalDouble&>(ModalRunner::current());
        modal.on(dialogo, [n](QWidget* d) {
            auto* numeroBox = qobject_cast<QLineEdit*>(findBox(d, "txtlocrecibo"));
            ASSERT_NE(numeroBox, nullptr);
            numeroBox->clear();
            typeText(numeroBox, numero(n));
            userClick(findBox(d, "cmdOK"));
        });
        apertar(tela, "Localiza");
    };
}

// A person's register row: the number twice and the name; every other field its own. The registers
// that stamp who changed a row last were last changed by the user at work.
QString pessoa(int n) { return n == 1 ? "ANA PRIMEIRA" : "BIA SEGUNDA"; }
Valores fichaDe(int n) { return {{"Sistema", n}, {"Ficha", numero(n)}, {"nome", pessoa(n)}, {"usuario", "ANA"}}; }
// A tithe card: twelve months of 10,00 and their total.
Valores cartaoDeDizimo(int n)
{
    Valores v = fichaDe(n);
    for (const char* mes : {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "Set", "out", "nov", "dez"})
        v.insert(mes, "10,00");
    v.insert("Total", "120");
    // The ministers' card keeps the status code twice.
    v.insert("NUMSTATUS", "1");
    v.insert("NUMSTATUSTXT", "1");
    return v;
}
// A member as the register stores one: the birth date also as month/day/year, the record number and the
// sector again, and the fixed texts every save and change writes.
Valores membroCheio(int n)
{
    Valores v = fichaDe(n);
    v.insert("nascido", n == 1 ? "15/03/1970" : "02/08/1985");
    v.insert("niver", n == 1 ? "03/15/1970" : "08/02/1985");
    v.insert("nr_Ficha", numero(n));
    v.insert("setor", numero(n + 2));
    v.insert("ID_departamento", numero(n + 2));
    v.insert("usuario", QStringLiteral("Usuário Local: ANA"));
    for (const auto& [campo, texto] :
         {std::pair{"tel_res", "0"}, std::pair{"tel_COM", "0"}, std::pair{"data", "01/01/1001"},
          std::pair{"Valor", "0"}, std::pair{"OCORRENCIA", "."}})
        v.insert(campo, texto);
    return v;
}
// A convention card with every year's dues paid.
Valores convencional(int n)
{
    Valores v = fichaDe(n);
    for (const db::Column& c : db::columns(DataFile::Main, "torvesan")) {
        if (c.name.contains("pagotexto", Qt::CaseInsensitive)) v.insert(c.name, "Sim");
        else if (c.name.contains("pagonum", Qt::CaseInsensitive)) v.insert(c.name, "1");
        else if (c.name.startsWith("MATDescricao"))
            v.insert(c.name, QStringLiteral("Inscrição TORVESAN ") + c.name.right(4));
    }
    v.insert("pacote", ".");
    v.insert("numpacote", "0");
    return v;
}
// The convention card found with its dues on view: its change asks first about the dues.
Caso comValores(Caso c)
{
    c.pergunta = [](int n) { return "Confirma a Alteração dos VALORES  da Ficha -  " + numero(n) + "  ?"; };
    return c;
}

// A register found first by a list of its own (`lista`, showing `campoDaLista`), then by the route under test.
Caso registro(const char* tela, const char* rota, const char* tabela, const char* chave,
              std::function<Valores(int)> linha, const char* lista, const char* campoDaLista, Carga carregar,
              std::function<QString(int)> pergunta, QStringList carimbos = {})
{
    const auto texto = [linha, campo = QString(campoDaLista)](int n) { return linha(n).value(campo).toString(); };
    return {.tela = tela,
            .rota = rota,
            .tabela = tabela,
            .chave = chave,
            .linha = linha,
            .primeira = pelaLista(lista, texto),
            .carregar = std::move(carregar),
            .pergunta = std::move(pergunta),
            .carimbos = std::move(carimbos)};
}
// A numbered register found first by its number list.
Caso ficha(const char* tela, const char* rota, const char* tabela, Carga carregar,
           std::function<Valores(int)> linha = fichaDe, QStringList carimbos = {})
{
    return registro(
        tela, rota, tabela, "Ficha", std::move(linha), "txtficha", "Ficha", std::move(carregar),
        [](int n) { return perguntaDaFicha(numero(n)); }, std::move(carimbos));
}
Valores congregacao(int n)
{
    return {{"COD", n}, {"cod2", numero(n)}, {"congregacao", n == 1 ? "SEDE" : "JARDIM SÃO PEDRO"}};
}
Valores imovel(int n) { return {{"imovel", n == 1 ? "TEMPLO SEDE" : "CASA PASTORAL"}}; }
// A holder of an office (a congregation's leader, a treasurer, ...): its code twice, its name and congregation.
std::function<Valores(int)> dirigente(const char* campoNome)
{
    return [campoNome](int n) {
        return Valores{{"COD", n},
                       {"cod2", numero(n)},
                       {campoNome, n == 1 ? "JOSÉ PRIMEIRO" : "JOÃO SEGUNDO"},
                       {"nomecomp", n == 1 ? "SEDE" : "JARDIM SÃO PEDRO"}};
    };
}
struct Cargo {
    const char* tela;
    const char* tabela;
    const char* campo;
    const char* caixa;
    const char* pergunta;
};
const Cargo kCargos[] = {
    {"frmdirigentes", "dirigentes", "dir", "txtdirsetor", "Confirma a Alteração do Dirigente -  "},
    {"frmdirigentesetor", "dirigentesetor", "dirsetor", "txtdirsetor", "Confirma a Alteração do Dirigente -  "},
    {"frmtesoureiro", "tesoureiro", "TES", "txttes", "Confirma a Alteração do Tesoureiro -  "},
    {"frmsecretario", "secretario", "SEC", "txtsec", "Confirma a Alteração do secretario -  "},
    {"FRMcirculo", "circulo", "cir", "txtcir", "Confirma a Alteração do Dir. Círculo Oração -  "},
    {"frmjovem", "jovem", "jo", "txtjo", "Confirma a Alteração do Jovem -  "},
};
Caso cargo(const Cargo& c, const char* rota, bool browse)
{
    const auto linha = dirigente(c.campo);
    const auto nome = [linha, campo = QString(c.campo)](int n) { return linha(n).value(campo).toString(); };
    return registro(c.tela, rota, c.tabela, "cod2", linha, c.caixa, c.campo,
                    browse ? peloBrowse("txtcod2") : pelaLista(c.caixa, nome),
                    [nome, p = QString(c.pergunta)](int n) { return p + nome(n) + "  ?"; });
}

// A receipt-style row (receipts, vouchers, the cash entries), each with its number as the screen writes it.
Valores recibo(int n) { return cabecalho(n, numero(n), recebedor(n), true); }
Valores lancamentoDiario(int n)
{
    Valores v = cabecalho(n, lancamento(n), recebedor(n), false);
    v.insert("referente", "ALUGUEL " + numero(n));
    v.insert("Text3", "0");
    return v;
}
// A minister's tithe: an inflow, for the month written in the month box.
Valores dizimoDeObreiro(int n)
{
    Valores v = cabecalho(n, lancamento(n), recebedor(n), false);
    v.insert("referente", n == 1 ? "04/2006" : "10/2007");
    v.insert("Text3", v.value("Text1"));
    v.insert("Text1", "0");
    return v;
}
// A receipt-style screen whose rows are found first by their number list (`numeroDe` as it lists them).
Caso entrada(const char* tela, const char* rota, const char* tabela, std::function<Valores(int)> linha,
             std::function<QString(int)> numeroDe, Carga carregar)
{
    return {.tela = tela,
            .rota = rota,
            .tabela = tabela,
            .chave = "Ficha",
            .linha = std::move(linha),
            .primeira = pelaLista("txtficha", numeroDe),
            .carregar = std::move(carregar),
            .pergunta = [numeroDe](int n) { return perguntaDaFicha(numeroDe(n)); }};
}
// The letters screen, on a letter.
Caso carta(const char* rota, Carga carregar)
{
    return {.tela = "frmcarta",
            .rota = rota,
            .tabela = "carta",
            .chave = "Ficha",
            .linha = cartaDoMembro,
            .primeira = pelaLista("txtficha", numero),
            .carregar = std::move(carregar),
            .pergunta = [](int n) { return "Confirma a Alteração do Membro  -  " + membro(n) + "  ?"; }};
}

const Caso kCasos[] = {
    entrada("frmrecibos", "número", "Recibos", recibo, numero, pelaLista("txtficha", numero)),
    entrada("frmrecibos", "nome", "Recibos", recibo, numero, pelaLista("TXTNOME", recebedor)),
    entrada("frmrecibos", "busca", "Recibos", recibo, numero, [](QWidget* t, int) { pelaBusca(t, "sant'ana"); }),
    entrada("frmvale", "número", "RecibosVale", recibo, numero, pelaLista("txtficha", numero)),
    entrada("frmvale", "nome", "RecibosVale", recibo, numero, pelaLista("TXTNOME", recebedor)),
    entrada("frmlancamentosdiarios", "número", "Reciboslancamentos", lancamentoDiario, lancamento,
            pelaLista("txtficha", lancamento)),
    entrada("frmlancamentosdiarios", "nome", "Reciboslancamentos", lancamentoDiario, lancamento,
            pelaLista("txtnome", recebedor)),
    // Its number list is a working box the user never sees: both loads are the click in the payee box.
    [] {
        Caso c = entrada("frmlancamentosdiariosob", "nome", "ReciboslancamentosOB", dizimoDeObreiro, lancamento,
                         [](QWidget* t, int n) { peloClique(t, recebedor(n)); });
        c.primeira = c.carregar;
        return c;
    }(),
    carta("número", pelaLista("txtficha", numero)),
    carta("nome", pelaLista("TXTNOME", membro)),
    ficha("frmdizimos", "número", "dizimo", pelaLista("txtficha", numero), cartaoDeDizimo),
    ficha("frmdizimos", "nome", "dizimo", pelaLista("txtnome", pessoa), cartaoDeDizimo),
    ficha("frmdizimos", "Proximo", "dizimo", peloBrowse("txtficha"), cartaoDeDizimo),
    ficha("frmdizimosOb", "número", "dizimoob", pelaLista("txtficha", numero), cartaoDeDizimo),
    ficha("frmdizimosOb", "nome", "dizimoob", pelaLista("txtnome", pessoa), cartaoDeDizimo),
    ficha("frmdizimosOb", "Proximo", "dizimoob", peloBrowse("txtficha"), cartaoDeDizimo),
    ficha("frmmedica", "número", "saude", pelaLista("txtficha", numero)),
    ficha("frmmedica", "nome", "saude", pelaLista("TXTNOME", pessoa)),
    ficha("frmmedica", "Proximo", "saude", peloBrowse("txtficha")),
    ficha("Frmmembros", "número", "membros", pelaLista("txtficha", numero), membroCheio, {"datausuario"}),
    ficha("Frmmembros", "nome", "membros", pelaLista("TXTNOME", pessoa), membroCheio, {"datausuario"}),
    ficha("Frmmembros", "Proximo", "membros", peloBrowse("txtficha"), membroCheio, {"datausuario"}),
    ficha("Frmmembros", "Localiza", "membros", pelaLocalizacao("frmlocmembro"), membroCheio, {"datausuario"}),
    ficha("frmmembroscon", "número", "membros", pelaLista("txtficha", numero), membroCheio, {"datausuario"}),
    ficha("frmmembroscon", "nome", "membros", pelaLista("TXTNOME", pessoa), membroCheio, {"datausuario"}),
    ficha("frmmembroscon", "Proximo", "membros", peloBrowse("txtficha"), membroCheio, {"datausuario"}),
    ficha("frmmembroscon", "Localiza", "membros", pelaLocalizacao("frmlocmembrocon"), membroCheio, {"datausuario"}),
    ficha("frmcadobreiros", "número", "obreiros", pelaLista("txtficha", numero)),
    ficha("frmcadobreiros", "nome", "obreiros", pelaLista("TXTNOME", pessoa)),
    ficha("frmcadobreiras", "número", "obreiras", pelaLista("txtficha", numero)),
    ficha("frmcadobreiras", "nome", "obreiras", pelaLista("TXTNOME", pessoa)),
    ficha("frmcadobreiras", "Proximo", "obreiras", peloBrowse("txtficha")),
    ficha("frmcandidato", "número", "candidato", pelaLista("txtficha", numero)),
    ficha("frmcandidato", "nome", "candidato", pelaLista("TXTNOME", pessoa)),
    ficha("frmcandidato", "Proximo", "candidato", peloBrowse("txtficha")),
    ficha("frmsubsidio", "número", "subsidio", pelaLista("txtficha", numero)),
    ficha("frmsubsidio", "nome", "subsidio", pelaLista("TXTNOME", pessoa)),
    ficha("frmcadpresbiteros", "número", "presbitero", pelaLista("txtficha", numero)),
    ficha("frmcadpresbiteros", "nome", "presbitero", pelaLista("TXTNOME", pessoa)),
    ficha("frmcadpresbiteros", "Proximo", "presbitero", peloBrowse("txtficha")),
    ficha("frmcadevangelista", "número", "evangelista", pelaLista("txtficha", numero)),
    ficha("frmcadevangelista", "nome", "evangelista", pelaLista("TXTNOME", pessoa)),
    ficha("frmcadevangelista", "Proximo", "evangelista", peloBrowse("txtficha")),
    ficha("frmcaddiacono", "número", "diacono", pelaLista("txtficha", numero)),
    ficha("frmcaddiacono", "nome", "diacono", pelaLista("TXTNOME", pessoa)),
    ficha("frmcaddiacono", "Proximo", "diacono", peloBrowse("txtficha")),
    ficha("frmcadcooperador", "número", "cooperador", pelaLista("txtficha", numero)),
    ficha("frmcadcooperador", "nome", "cooperador", pelaLista("TXTNOME", pessoa)),
    ficha("frmcadcooperador", "Proximo", "cooperador", peloBrowse("txtficha")),
    ficha("frmseminario", "número", "seminario", pelaLista("txtficha", numero)),
    ficha("frmseminario", "nome", "seminario", pelaLista("txtnome", pessoa)),
    ficha("frmseminario", "Proximo", "seminario", peloBrowse("txtficha")),
    comValores(ficha("frmtorvesan", "número", "torvesan", pelaLista("txtficha", numero), convencional, {"DTATUA"})),
    comValores(ficha("frmtorvesan", "nome", "torvesan", pelaLista("txtnome", pessoa), convencional, {"DTATUA"})),
    comValores(ficha("frmtorvesan", "Proximo", "torvesan", peloBrowse("txtficha"), convencional, {"DTATUA"})),
    registro("frmcongregacao", "nome", "congregacao", "cod2", congregacao, "txtnomecomp", "congregacao",
             pelaLista("txtnomecomp", [](int n) { return congregacao(n).value("congregacao").toString(); }),
             [](int n) { return "Confirma a Alteração da Congregação  -  " + numero(n) + "  ?"; }),
    registro("frmcongregacao", "Proximo", "congregacao", "cod2", congregacao, "txtnomecomp", "congregacao",
             peloBrowse("txtcod2"),
             [](int n) { return "Confirma a Alteração da Congregação  -  " + numero(n) + "  ?"; }),
    registro("frmpatrimonio", "nome", "imoveis", "imovel", imovel, "txtimovel", "imovel",
             pelaLista("txtimovel", [](int n) { return imovel(n).value("imovel").toString(); }),
             [](int) { return QStringLiteral("Confirma alteração do Cadastro? "); }),
    registro("frmpatrimonio", "Proximo", "imoveis", "imovel", imovel, "txtimovel", "imovel",
             peloBrowse("txtimovel", [](int n) { return imovel(n).value("imovel").toString(); }),
             [](int) { return QStringLiteral("Confirma alteração do Cadastro? "); }),
    cargo(kCargos[0], "nome", false),
    cargo(kCargos[0], "Proximo", true),
    cargo(kCargos[1], "nome", false),
    cargo(kCargos[1], "Proximo", true),
    cargo(kCargos[2], "nome", false),
    cargo(kCargos[2], "Proximo", true),
    cargo(kCargos[3], "nome", false),
    cargo(kCargos[3], "Proximo", true),
    cargo(kCargos[4], "nome", false),
    cargo(kCargos[4], "Proximo", true),
    cargo(kCargos[5], "nome", false),
    cargo(kCargos[5], "Proximo", true),
};

// The row as stored: every field, its value given or one of its own (a number for a number field).
void guardar(const QString& tabela, int n, const Valores& dados)
{
    storeRow(DataFile::Main, tabela, dados, [n](const ColumnToFill& c) -> QVariant {
        // An amount field holds an amount, its words the amount's; a picture stays empty.
        if (c.type == "BLOB") return {};
        if (c.type == "INTEGER" || c.type == "REAL") return n * 100 + c.place + 1;
        if (c.name.contains("valor", Qt::CaseInsensitive)) return QString::number(n * 10) + ",00";
        if (c.name.contains("extenso", Qt::CaseInsensitive)) return Extenso(QString::number(n * 10) + ",00");
        return c.name.toLower() + " " + QString::number(n);
    });
}

void PrintTo(const Caso& c, std::ostream* os) { *os << c.tela << " (" << c.rota << ")"; }

class RotasDeCarga : public OrvelaTest, public ::testing::WithParamInterface<Caso> {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"pastores"});
        loginAs("ANA");
    }
};

TEST_P(RotasDeCarga, AChangeWithNothingTypedLeavesTheStoredRowAsItWas)
{
    const Caso& c = GetParam();
    for (int n : {1, 2}) {
        guardar(c.tabela, n, c.linha(n));
        if (c.tambem) c.tambem(n);
    }
    const StoredRow antes = storedRow(DataFile::Main, c.tabela, c.chave, c.linha(2).value(c.chave));
    ASSERT_FALSE(antes.isEmpty());
    QWidget* tela = ScreenRegistry::instance().screen(c.tela);
    ASSERT_NE(tela, nullptr);
    tela->show();
    c.primeira(tela, 1);
    c.carregar(tela, 2);
    ASSERT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();
    apertar(tela, "Alterar");
    ASSERT_FALSE(prompter.calls.empty());
    EXPECT_EQ(prompter.calls.front().text.toStdString(), c.pergunta(2).toStdString());
    const StoredRow depois = storedRow(DataFile::Main, c.tabela, c.chave, c.linha(2).value(c.chave));
    for (auto i = antes.begin(); i != antes.end(); ++i)
        if (!c.carimbos.contains(i.key(), Qt::CaseInsensitive))
            EXPECT_EQ(depois[i.key()].toStdString(), i.value().toStdString()) << i.key().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Telas, RotasDeCarga, ::testing::ValuesIn(kCasos), [](const auto& i) {
    QString nome = QString(i.param.tela) + "_" + QString(i.param.rota);
    nome.replace("ú", "u");
    nome.remove(QRegularExpression("[^A-Za-z0-9_]"));
    return nome.toStdString();
});

} // namespace
