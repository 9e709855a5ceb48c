// Every register with a change command: a row loaded as the user loads it, every box the user can change
// typed or chosen anew, "Alterar", and the stored row then holds what each box showed. A box the change
// does not write is named here with the reason, or the screen does not let the user change it.
#include "credentials/cartoes.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/registerscreen.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSqlQuery>
#include <QSet>
#include <QSqlRecord>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

using Valores = QMap<QString, QVariant>;
// A text for each box, by its name in lower case.
using PorCaixa = QMap<QString, QString>;

struct Cadastro {
    const char* tela;
    const char* rota; // how the row is loaded, in words
    const char* tabela;
    const char* chave;    // the field the row is read back by
    Valores linha;        // the stored row, besides what every row gets (see gravar)
    const char* lista;    // the list the row is chosen from; none for a row reached by the browse keys
    QString escolha;      // the entry chosen
    PorCaixa fixas;       // boxes the user can change that the change does not write, each with why
    QStringList outras{}; // other windows whose boxes belong to the row
    QString alterar = "Alterar";
    // The field table, for a screen that is no register.
    std::vector<FieldSpec> campos{};
    PorCaixa textos{}; // what the user types into a box that takes only some texts (a state's two letters)
    // What the user does after the load, before he types (a box shown after its password).
    std::function<void(ModalDouble&, QWidget*)> depois = {};
};

PorCaixa porCaixa(std::initializer_list<std::pair<const char*, const char*>> l)
{
    PorCaixa m;
    for (const auto& [caixa, porque] : l) m.insert(QString(caixa).toLower(), porque);
    return m;
}

const char* const kNumero = "the number the change finds its row by: another number names another row";

// A row as another day left it: every text field a text of its own, every number field a number, and the
// given values.
void gravar(const QString& tabela, const Valores& dados)
{
    storeRow(DataFile::Main, tabela, dados, [](const ColumnToFill& c) -> QVariant {
        if (c.type == "BLOB") return {};
        return c.type == "INTEGER" || c.type == "REAL" ? QVariant(3) : QVariant("antes");
    });
}

QString tipoDe(const QString& tabela, const QString& campo)
{
    for (const db::Column& c : db::columns(DataFile::Main, tabela))
        if (c.name.compare(campo, Qt::CaseInsensitive) == 0) return c.type;
    return {};
}

// The boxes of a window the user can change: on view, enabled, reachable, not read-only.
QList<QWidget*> editaveis(QWidget* janela)
{
    QList<QWidget*> out;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->window() != janela || !w->isVisibleTo(janela) || !w->isEnabled() ||
            w->focusPolicy() == Qt::NoFocus)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->isReadOnly() || qobject_cast<QComboBox*>(w->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                continue;
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            if (t->isReadOnly()) continue;
        } else if (auto* d = qobject_cast<QAbstractSpinBox*>(w)) {
            if (d->isReadOnly()) continue;
        } else if (!qobject_cast<QComboBox*>(w) && !qobject_cast<QCheckBox*>(w) &&
                   !qobject_cast<QAbstractSpinBox*>(w)) {
            continue;
        }
        out << w;
    }
    return out;
}

// A click in the box, what it holds selected, and the keys typed.
void digitar(QWidget* c, const QString& teclas)
{
    for (QWidget* p = c->parentWidget(); p; p = p->parentWidget())
        if (auto* rolagem = qobject_cast<QScrollArea*>(p)) rolagem->ensureWidgetVisible(c);
    c->window()->activateWindow();
    QApplication::setActiveWindow(c->window());
    userClick(c);
    if (auto* l = qobject_cast<QComboBox*>(c); l && l->lineEdit()) l->lineEdit()->selectAll();
    else if (auto* e = qobject_cast<QLineEdit*>(c)) e->selectAll();
    else if (auto* t = qobject_cast<QPlainTextEdit*>(c)) t->selectAll();
    userTypes(c->window(), teclas);
}

// What the user puts into the box to change it: a date, a postal code, an amount, a number, another
// entry of its list, a tick, or a text of its own. `linhas` are the box's lines of the field table.
void mudar(QWidget* c, const QList<const FieldSpec*>& linhas, const QString& tabela, int vez)
{
    const QString nome = c->objectName();
    const QString texto = QString("Novo %1 %2").arg(nome.mid(3).toLower()).arg(vez);
    bool valor = contentOf(c) == Content::Amount, numero = false;
    for (const FieldSpec* f : linhas) {
        valor = valor || (f->use & (StoresAmount | TypedAmount));
        numero = numero || tipoDe(tabela, f->field) == "INTEGER" || tipoDe(tabela, f->field) == "REAL";
    }
    if (auto* m = qobject_cast<MaskedBox*>(c)) {
        digitar(c, m->isDate() ? QStringLiteral("2309198%1").arg(vez) : QStringLiteral("1234567%1").arg(vez));
    } else if (auto* b = qobject_cast<QCheckBox*>(c)) {
        userClick(b);
    } else if (auto* l = qobject_cast<SortedCombo*>(c)) {
        // The register's own lists (a number, a name) take what is typed; another list a pick from it.
        const bool propria = l->source().table.compare(tabela, Qt::CaseInsensitive) == 0;
        if (!propria) l->dropDown();
        if (propria || l->count() == 0) {
            digitar(c, numero ? QString::number(70 + vez) : texto);
            return;
        }
        const QString ultima = l->itemText(l->count() - 1);
        ASSERT_TRUE(l->choose(ultima == l->currentText() ? l->itemText(0) : ultima)) << nome.toStdString();
    } else if (auto* l = qobject_cast<QComboBox*>(c); l && l->count() > 0) {
        const int i = l->currentIndex() == l->count() - 1 ? 0 : l->count() - 1;
        l->setCurrentIndex(i);
        emit l->activated(i);
    } else if (valor) {
        digitar(c, QStringLiteral("1.234,5%1").arg(vez));
    } else if (numero) {
        digitar(c, QString::number(70 + vez));
    } else {
        digitar(c, texto);
    }
}

// What the field holds once the box's text is written.
QString gravado(const FieldSpec& f, const QString& texto)
{
    if (!(f.use & StoresAmount)) return texto;
    bool ok = false;
    const double v = ptbr::parseAmount(texto, &ok);
    return ok && !texto.trimmed().isEmpty() ? ptbr::formatAmount(v) : texto;
}

QWidget* caixaDe(const QList<QWidget*>& janelas, const QString& nome)
{
    for (QWidget* j : janelas)
        if (QWidget* c = findBox(j, nome)) return c;
    return nullptr;
}

// What each field of the use would take from the screen now, by field (lower case), and from which box.
struct Leitura {
    QMap<QString, QString> valor, caixa;
};
Leitura ler(const std::vector<FieldSpec>& campos, const QList<QWidget*>& janelas, unsigned uso)
{
    Leitura l;
    for (const FieldSpec& f : campos) {
        if (!(f.use & uso) || f.field.isEmpty()) continue;
        QWidget* caixa = caixaDe(janelas, f.box);
        if (!caixa) continue;
        const QString t = gravado(f, boxText(caixa));
        l.valor.insert(f.field.toLower(), uso == Inserted && (f.use & UpperOnInsert) ? t.toUpper() : t);
        l.caixa.insert(f.field.toLower(), f.box);
    }
    return l;
}

// Every box of the windows the user can change, but the fixed ones, changed as he changes it. The
// boxes no line of the use writes are returned.
QStringList mudarTudo(const QList<QWidget*>& janelas, const std::vector<FieldSpec>& campos, const PorCaixa& fixas,
                      const PorCaixa& textos, const QString& tabela, unsigned uso)
{
    QStringList semEscrita;
    int vez = 0;
    for (QWidget* j : janelas)
        for (QWidget* caixa : editaveis(j)) {
            if (fixas.contains(caixa->objectName().toLower())) continue;
            QList<const FieldSpec*> linhas;
            bool escrita = false;
            for (const FieldSpec& f : campos)
                if (f.box.compare(caixa->objectName(), Qt::CaseInsensitive) == 0 && !f.field.isEmpty()) {
                    linhas << &f;
                    escrita = escrita || (f.use & uso);
                }
            if (!escrita) semEscrita << caixa->objectName();
            if (textos.contains(caixa->objectName().toLower()))
                digitar(caixa, textos.value(caixa->objectName().toLower()));
            else mudar(caixa, linhas, tabela, ++vez % 10);
        }
    return semEscrita;
}

// The fields whose stored text differs from what the screen showed when its question was answered; `so`,
// when given, names the fields compared.
QStringList diferencas(const Leitura& mostrado, const StoredRow& gravada, const QSet<QString>& so = {})
{
    QStringList out;
    for (auto i = mostrado.valor.begin(); i != mostrado.valor.end(); ++i) {
        if (gravada.value(i.key()) == i.value() || (!so.isEmpty() && !so.contains(i.key()))) continue;
        out << QString("%1 (%2): shown \"%3\", stored \"%4\"")
                   .arg(i.key(), mostrado.caixa.value(i.key()), i.value(), gravada.value(i.key()));
    }
    return out;
}

// A key of the screen's toolbar, else its button of that name, clicked as the user clicks it.
void apertar(QWidget* tela, const QString& nome) { clickKey(tela, nome); }

void PrintTo(const Cadastro& c, std::ostream* os) { *os << c.tela << " (" << c.rota << ")"; }

class AlteracoesCadastros : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", shell::rightNames());
        loginAs("ANA");
        // The lists the registers pick from.
        db::execute(DataFile::Main, "INSERT INTO setor (codset, setor, nome) VALUES (1, 'NORTE', 'Pr. Norte'), "
                                    "(2, 'SUL', 'Pr. Sul')");
        db::execute(DataFile::Main,
                    "INSERT INTO congregacao (COD, cod2, congregacao, cidade, uf, setor, SETORNOME) VALUES "
                    "(1, '1', 'SEDE', 'Recife', 'PE', 1, 'NORTE'), (2, '2', 'VILA NOVA', 'Olinda', 'PE', 2, 'SUL')");
    }
};

class AlteracoesTelas : public AlteracoesCadastros, public ::testing::WithParamInterface<Cadastro> {};

TEST_P(AlteracoesTelas, EveryBoxTheUserCanChangeIsStoredByTheChange)
{
    const Cadastro& c = GetParam();
    gravar(c.tabela, c.linha);
    auto* tela = ScreenRegistry::instance().screen(c.tela);
    ASSERT_NE(tela, nullptr);
    tela->show();
    tela->activateWindow();
    QApplication::processEvents();
    if (c.lista) {
        auto* lista = qobject_cast<QComboBox*>(findBox(tela, c.lista));
        ASSERT_NE(lista, nullptr) << c.lista;
        if (auto* l = qobject_cast<SortedCombo*>(lista)) {
            l->dropDown();
            ASSERT_TRUE(l->choose(c.escolha)) << c.escolha.toStdString();
        }
    }
    if (c.depois) c.depois(modal, tela);
    ASSERT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();

    QList<QWidget*> janelas{tela};
    for (const QString& o : c.outras) janelas << ScreenRegistry::instance().screen(o);
    const std::vector<FieldSpec>& campos =
        c.campos.empty() ? static_cast<RegisterScreen*>(tela)->form().fields() : c.campos;
    const Leitura carregado = ler(campos, janelas, Updated);

    const QStringList semEscrita = mudarTudo(janelas, campos, c.fixas, c.textos, c.tabela, Updated);
    EXPECT_TRUE(semEscrita.isEmpty()) << "boxes the user can change that no change writes: "
                                      << semEscrita.join(", ").toStdString();
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();

    // What the screen shows as the user confirms the change.
    Leitura mostrado;
    prompter.clear();
    prompter.duringNextQuestion = [&] { mostrado = ler(campos, janelas, Updated); };
    apertar(tela, c.alterar);
    const QStringList mensagens = prompter.texts();
    ASSERT_FALSE(mostrado.valor.isEmpty()) << mensagens.join("|").toStdString();
    for (const QString& m : mensagens)
        EXPECT_TRUE(m.startsWith("Confirma a Alteração") || m.startsWith("Confirma alteração") ||
                    m.startsWith("Alterado Com Sucesso") || m.startsWith("Deseja Atualizar"))
            << m.toStdString();

    const QString chave = mostrado.valor.value(QString(c.chave).toLower(), c.linha.value(c.chave).toString());
    const StoredRow depois = storedRow(DataFile::Main, c.tabela, c.chave, chave);
    ASSERT_FALSE(depois.isEmpty()) << c.chave << " = " << chave.toStdString();
    // The fields whose boxes the user changed, or a pick filled: a box he left as its load left it keeps
    // what is stored.
    QSet<QString> mudados;
    for (auto i = mostrado.valor.begin(); i != mostrado.valor.end(); ++i)
        if (carregado.valor.value(i.key()) != i.value()) mudados.insert(i.key());
    const QStringList diferentes = diferencas(mostrado, depois, mudados);
    EXPECT_TRUE(diferentes.isEmpty()) << diferentes.join("\n").toStdString();
}

Valores ficha(std::initializer_list<std::pair<const QString, QVariant>> mais = {})
{
    Valores v{{"Sistema", 5}, {"Ficha", "5"}, {"nome", "ANA ANTIGA"}};
    for (const auto& [k, x] : mais) v.insert(k, x);
    return v;
}

// A numbered register, its row chosen by its number.
Cadastro porNumero(const char* tela, const char* tabela, PorCaixa fixas = {})
{
    fixas.insert("txtficha", kNumero);
    return {.tela = tela,
            .rota = "número",
            .tabela = tabela,
            .chave = "Ficha",
            .linha = ficha(),
            .lista = "txtficha",
            .escolha = "5",
            .fixas = fixas};
}

// The baptism's day, month and year typed into boxes that take only a day of the calendar.
PorCaixa batismo() { return porCaixa({{"txtdia", "10"}, {"txtmes", "JUNHO"}, {"txtano", "2026"}}); }

// A register whose baptism boxes take what anything is typed into them (no list to pick from).
Cadastro comBatismo(Cadastro c)
{
    c.textos = batismo();
    return c;
}

// The same register, its row chosen by its name.
Cadastro porNome(Cadastro c, const char* lista = "TXTNOME")
{
    c.rota = "nome";
    c.lista = lista;
    c.escolha = "ANA ANTIGA";
    return c;
}

// The same register, its row reached by "Proximo" (pressed until the key box shows the row's key).
Cadastro peloProximo(Cadastro c, const char* caixa = "txtficha", const char* chave = "5")
{
    c.rota = "Proximo";
    c.lista = nullptr;
    c.depois = [caixa, chave](ModalDouble&, QWidget* tela) {
        for (int i = 0; i < 4 && boxText(findBox(tela, caixa)) != chave; ++i) apertar(tela, "Proximo");
        ASSERT_EQ(boxText(findBox(tela, caixa)), chave);
    };
    return c;
}

// A member found by the number typed into the dialog "Localiza" opens.
Cadastro pelaLocalizacao(Cadastro c, const char* dialogo)
{
    c.rota = "Localiza";
    c.lista = nullptr;
    c.depois = [dialogo](ModalDouble& modal, QWidget* tela) {
        modal.on(dialogo, [](QWidget* d) {
            digitar(findBox(d, "txtlocrecibo"), "5");
            userClick(findBox(d, "cmdOK"));
        });
        apertar(tela, "Localiza");
        ASSERT_EQ(boxText(findBox(tela, "txtficha")), "5");
    };
    return c;
}

// The departments' screen is no register: its boxes and fields.
std::vector<FieldSpec> departamento()
{
    return {{"COD", "txtcod", {}, {}, Inserted},
            {"CODTEXTO", "txtcod", {}, {}, Inserted},
            {"Descricao", "txtdescricao", {}, {}, Inserted | Updated}};
}

// The letter's boxes that are no part of it.
PorCaixa foraDaCarta()
{
    const char* const situacao = "the status is no part of the letter: neither its save nor its change stores it";
    return porCaixa({{"TXTMEMBRO", "imports a member's data: no field of the letter"},
                     {"TXTOBREIRO", "imports a minister's data: no field of the letter"},
                     {"txtDatacli", "the reference date of the credential's expiry check"},
                     {"txtvalidade2", "the credential's validity date of the expiry check"},
                     {"txtstatus", situacao},
                     {"txtnumstatus", situacao}});
}

// The holders of an office: the row chosen by the holder's name.
Cadastro cargo(const char* tela, const char* tabela, const char* campo, const char* lista)
{
    return {.tela = tela,
            .rota = "nome",
            .tabela = tabela,
            .chave = "cod2",
            .linha = {{"COD", 5}, {"cod2", "5"}, {campo, "JOSÉ ANTIGO"}, {"nomecomp", "SEDE"}},
            .lista = lista,
            .escolha = "JOSÉ ANTIGO",
            .fixas = porCaixa({{"txtcod2", kNumero}})};
}

// A congregation, chosen by its name.
Cadastro congregacao()
{
    return {.tela = "frmcongregacao",
            .rota = "nome",
            .tabela = "congregacao",
            .chave = "cod2",
            .linha = {{"COD", 5}, {"cod2", "5"}, {"congregacao", "CONGREGAÇÃO ANTIGA"}},
            .lista = "txtnomecomp",
            .escolha = "CONGREGAÇÃO ANTIGA",
            .fixas = porCaixa({{"txtcod2", kNumero}})};
}

// A supplier, chosen by its name.
Cadastro fornecedor()
{
    return {.tela = "frmfornecedores",
            .rota = "nome",
            .tabela = "fornecedor",
            .chave = "nome",
            .linha = {{"COD", 5}, {"CODTEXTO", "5"}, {"nome", "LOJA ANTIGA"}, {"uf", "PE"}},
            .lista = "txtnome",
            .escolha = "LOJA ANTIGA",
            .fixas =
                porCaixa({{"txtnome", "the name the change finds its row by: another name names another supplier"}}),
            .textos = porCaixa({{"txtuf", "PB"}})};
}

// A property, chosen by its name.
Cadastro patrimonio()
{
    return {.tela = "frmpatrimonio",
            .rota = "nome",
            .tabela = "imoveis",
            .chave = "imovel",
            .linha = {{"imovel", "TEMPLO ANTIGO"}},
            .lista = "txtimovel",
            .escolha = "TEMPLO ANTIGO"};
}

const Cadastro kCadastros[] = {
    porNumero("Frmmembros", "membros"),
    porNome(porNumero("Frmmembros", "membros")),
    peloProximo(porNumero("Frmmembros", "membros")),
    pelaLocalizacao(porNumero("Frmmembros", "membros"), "frmlocmembro"),
    comBatismo(porNumero("frmmembroscon", "membros")),
    porNome(comBatismo(porNumero("frmmembroscon", "membros"))),
    peloProximo(comBatismo(porNumero("frmmembroscon", "membros"))),
    pelaLocalizacao(comBatismo(porNumero("frmmembroscon", "membros")), "frmlocmembrocon"),
    porNumero("frmmedica", "saude"),
    porNome(porNumero("frmmedica", "saude")),
    peloProximo(porNumero("frmmedica", "saude")),
    porNumero("frmcadobreiros", "obreiros"),
    porNome(porNumero("frmcadobreiros", "obreiros")),
    // The subsidy, shown after the authorization password.
    [] {
        Cadastro c = porNumero("frmcadobreiros", "obreiros");
        c.rota = "número, subsídio à vista";
        c.depois = [](ModalDouble& modal, QWidget* tela) {
            modal.on("frmlogin4", [](QWidget* d) {
                digitar(findBox(d, "txtSenha"), "tobilesk");
                qobject_cast<QAbstractButton*>(findBox(d, "cmdOK"))->click();
            });
            userClick(findBox(tela, "Command1"));
            ASSERT_TRUE(findBox(tela, "txtsubsidio")->isVisible());
        };
        return c;
    }(),
    porNumero("frmcadobreiras", "obreiras"),
    porNome(porNumero("frmcadobreiras", "obreiras")),
    peloProximo(porNumero("frmcadobreiras", "obreiras")),
    porNumero("frmcandidato", "candidato"),
    porNome(porNumero("frmcandidato", "candidato")),
    peloProximo(porNumero("frmcandidato", "candidato")),
    porNumero("frmcadpresbiteros", "presbitero"),
    porNome(porNumero("frmcadpresbiteros", "presbitero")),
    peloProximo(porNumero("frmcadpresbiteros", "presbitero")),
    porNumero("frmcadevangelista", "evangelista"),
    porNome(porNumero("frmcadevangelista", "evangelista")),
    peloProximo(porNumero("frmcadevangelista", "evangelista")),
    porNumero("frmcaddiacono", "diacono"),
    porNome(porNumero("frmcaddiacono", "diacono")),
    peloProximo(porNumero("frmcaddiacono", "diacono")),
    porNumero("frmcadcooperador", "cooperador"),
    porNome(porNumero("frmcadcooperador", "cooperador")),
    peloProximo(porNumero("frmcadcooperador", "cooperador")),
    porNumero("frmseminario", "seminario"),
    porNome(porNumero("frmseminario", "seminario"), "txtnome"),
    peloProximo(porNumero("frmseminario", "seminario")),
    [] {
        Cadastro c = porNumero("frmtorvesan", "torvesan");
        c.outras = {"frmtorvesan2008"};
        return c;
    }(),
    // Loaded by name or by the browse, the dues are shown by "Valores".
    [] {
        Cadastro c = porNome(porNumero("frmtorvesan", "torvesan"), "txtnome");
        c.outras = {"frmtorvesan2008"};
        c.depois = [](ModalDouble&, QWidget* tela) { apertar(tela, "Valores"); };
        return c;
    }(),
    [] {
        Cadastro c = peloProximo(porNumero("frmtorvesan", "torvesan"));
        c.outras = {"frmtorvesan2008"};
        c.depois = [proximo = c.depois](ModalDouble& modal, QWidget* tela) {
            proximo(modal, tela);
            apertar(tela, "Valores");
        };
        return c;
    }(),
    [] {
        Cadastro c = comBatismo(porNumero("frmcarta", "carta", foraDaCarta()));
        c.chave = "numnum";
        c.linha.insert("numnum", 5);
        return c;
    }(),
    [] {
        Cadastro c = comBatismo(porNumero("frmcarta", "carta", foraDaCarta()));
        c.rota = "nome";
        c.chave = "numnum";
        c.linha.insert("numnum", 5);
        c.lista = "TXTNOME";
        c.escolha = "ANA ANTIGA";
        return c;
    }(),
    {.tela = "frmcertificado",
     .rota = "nome",
     .tabela = "certificado",
     .chave = "Ficha",
     .linha = ficha(),
     .lista = "TXTNOME",
     .escolha = "ANA ANTIGA"},
    {.tela = "frmdepartamento",
     .rota = "nome",
     .tabela = "departamentos",
     .chave = "CODTEXTO",
     .linha = {{"COD", 5}, {"CODTEXTO", "5"}, {"Descricao", "JOVENS"}},
     .lista = "txtdescricao",
     .escolha = "JOVENS",
     .fixas = porCaixa({{"txtcod", kNumero}}),
     .alterar = "cmdalterar",
     .campos = departamento()},
    congregacao(),
    peloProximo(congregacao(), "txtcod2"),
    cargo("frmdirigentes", "dirigentes", "dir", "txtdirsetor"),
    peloProximo(cargo("frmdirigentes", "dirigentes", "dir", "txtdirsetor"), "txtcod2"),
    cargo("frmdirigentesetor", "dirigentesetor", "dirsetor", "txtdirsetor"),
    peloProximo(cargo("frmdirigentesetor", "dirigentesetor", "dirsetor", "txtdirsetor"), "txtcod2"),
    cargo("frmtesoureiro", "tesoureiro", "TES", "txttes"),
    peloProximo(cargo("frmtesoureiro", "tesoureiro", "TES", "txttes"), "txtcod2"),
    cargo("frmsecretario", "secretario", "SEC", "txtsec"),
    peloProximo(cargo("frmsecretario", "secretario", "SEC", "txtsec"), "txtcod2"),
    cargo("FRMcirculo", "circulo", "cir", "txtcir"),
    peloProximo(cargo("FRMcirculo", "circulo", "cir", "txtcir"), "txtcod2"),
    cargo("frmjovem", "jovem", "jo", "txtjo"),
    peloProximo(cargo("frmjovem", "jovem", "jo", "txtjo"), "txtcod2"),
    fornecedor(),
    patrimonio(),
    peloProximo(patrimonio(), "txtimovel", "TEMPLO ANTIGO"),
};

INSTANTIATE_TEST_SUITE_P(Telas, AlteracoesTelas, ::testing::ValuesIn(kCadastros), [](const auto& i) {
    QString nome = QString(i.param.tela) + "_" + QString(i.param.rota);
    nome.replace("ú", "u").replace("í", "i").replace("à", "a");
    nome.remove(QRegularExpression("[^A-Za-z0-9_]"));
    return nome.toStdString();
});

// Every row of the table, each field as text.
QList<StoredRow> linhas(const QString& tabela)
{
    QList<StoredRow> out;
    QSqlQuery q(db::open(DataFile::Main));
    EXPECT_TRUE(q.exec(db::portable(db::open(DataFile::Main), "SELECT * FROM \"" + tabela + "\"")))
        << tabela.toStdString();
    while (q.next()) {
        StoredRow r;
        for (int i = 0; i < q.record().count(); ++i) r.insert(q.record().fieldName(i), q.value(i).toString());
        out << r;
    }
    return out;
}

// A register's save of a new row, as the user makes it.
struct Inclusao {
    const char* tela;
    const char* tabela;
    PorCaixa fixas = {};   // boxes left as the screen puts them (the number it proposes), with why
    QString novo = "Novo"; // empty: the screen as it opens
    QString salvar = "Salvar";
    std::vector<FieldSpec> campos{};
    std::function<void()> preparar = {};             // what the user does first, before the screen's "Novo"
    PorCaixa textos{};                               // what the user types into a box that takes only some texts
    bool salvarDeOutraTela = false;                  // "Salvar" is enabled by the screen that fills this one
    QStringList outras{};                            // other windows whose boxes belong to the row
    std::function<void(QWidget*)> depoisDoNovo = {}; // what the user does after "Novo" (shows those windows)
};

void PrintTo(const Inclusao& c, std::ostream* os) { *os << c.tela; }

class InclusoesTelas : public AlteracoesCadastros, public ::testing::WithParamInterface<Inclusao> {};

// Every box the user can fill, filled, and "Salvar": the new row holds what each box showed.
TEST_P(InclusoesTelas, ASaveStoresWhatTheScreenShows)
{
    const Inclusao& c = GetParam();
    if (c.preparar) c.preparar();
    const QList<StoredRow> antes = linhas(c.tabela);
    auto* tela = ScreenRegistry::instance().screen(c.tela);
    ASSERT_NE(tela, nullptr);
    tela->show();
    tela->activateWindow();
    QApplication::processEvents();
    if (!c.novo.isEmpty()) apertar(tela, c.novo);
    if (c.salvarDeOutraTela) QMetaObject::invokeMethod(tela, "habilitarSalvar");
    if (c.depoisDoNovo) c.depoisDoNovo(tela);
    prompter.clear();
    QList<QWidget*> janelas{tela};
    for (const QString& o : c.outras) janelas << ScreenRegistry::instance().screen(o);
    const std::vector<FieldSpec>& campos =
        c.campos.empty() ? static_cast<RegisterScreen*>(tela)->form().fields() : c.campos;
    const QStringList semEscrita = mudarTudo(janelas, campos, c.fixas, c.textos, c.tabela, Inserted);
    EXPECT_TRUE(semEscrita.isEmpty()) << "boxes the user can fill that the save does not store: "
                                      << semEscrita.join(", ").toStdString();
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();

    // What the screen shows as the user confirms the save; an empty box takes the save's stand-in.
    Leitura mostrado;
    prompter.clear();
    prompter.duringNextQuestion = [&] {
        mostrado = ler(campos, janelas, Inserted);
        for (auto i = mostrado.valor.begin(); i != mostrado.valor.end();)
            i = i->isEmpty() ? mostrado.valor.erase(i) : std::next(i);
    };
    apertar(tela, c.salvar);
    const QStringList mensagens = prompter.texts();
    ASSERT_FALSE(mostrado.valor.isEmpty()) << mensagens.join("|").toStdString();

    QList<StoredRow> novas = linhas(c.tabela);
    for (const StoredRow& r : antes) novas.removeOne(r);
    ASSERT_EQ(novas.size(), 1) << mensagens.join("|").toStdString();
    const QStringList diferentes = diferencas(mostrado, novas[0]);
    EXPECT_TRUE(diferentes.isEmpty()) << diferentes.join("\n").toStdString();
}

const char* const kProposto = "the number the screen proposes for the new row";

const Inclusao kInclusoes[] = {
    {"Frmmembros", "membros", porCaixa({{"txtficha", "the number the save takes"}})},
    {"frmmedica", "saude", porCaixa({{"txtficha", kProposto}})},
    {"frmcadobreiros", "obreiros", porCaixa({{"txtficha", kProposto}})},
    {"frmcadobreiras", "obreiras", porCaixa({{"txtficha", kProposto}})},
    {"frmcandidato", "candidato", porCaixa({{"txtficha", kProposto}})},
    {"frmseminario", "seminario"},
    // Filled by the transfer from another register, which enables "Salvar"; the boxes then typed over.
    {.tela = "frmcadpresbiteros", .tabela = "presbitero", .novo = {}, .salvarDeOutraTela = true},
    {.tela = "frmcadevangelista", .tabela = "evangelista", .novo = {}, .salvarDeOutraTela = true},
    {.tela = "frmcaddiacono", .tabela = "diacono", .novo = {}, .salvarDeOutraTela = true},
    {.tela = "frmcadcooperador", .tabela = "cooperador", .novo = {}, .salvarDeOutraTela = true},
    // Its "Novo" opens the member register: a card typed on the screen as it opens.
    {.tela = "frmmembroscon", .tabela = "membros", .novo = {}, .textos = batismo()},
    {"frmtorvesan", "torvesan", porCaixa({{"txtficha", "the number the save takes"}})},
    // Its dues typed too, in the window "Valores" shows.
    {.tela = "frmtorvesan",
     .tabela = "torvesan",
     .fixas = porCaixa({{"txtficha", "the number the save takes"}}),
     .outras = {"frmtorvesan2008"},
     .depoisDoNovo = [](QWidget* tela) { apertar(tela, "Valores"); }},
    {.tela = "frmcarta", .tabela = "carta", .fixas = foraDaCarta(), .textos = batismo()},
    // Opened from the member register, with the member on view there.
    {.tela = "frmcertificado",
     .tabela = "certificado",
     .novo = {},
     .preparar =
         [] {
             gravar("membros", ficha());
             auto* membros = ScreenRegistry::instance().screen("Frmmembros");
             membros->show();
             auto* lista = qobject_cast<SortedCombo*>(findBox(membros, "txtficha"));
             lista->dropDown();
             ASSERT_TRUE(lista->choose("5"));
         }},
    {"frmcongregacao", "congregacao"},
    {"frmdirigentes", "dirigentes"},
    {"frmdirigentesetor", "dirigentesetor"},
    {"frmtesoureiro", "tesoureiro"},
    {"frmsecretario", "secretario"},
    {"FRMcirculo", "circulo"},
    {"frmjovem", "jovem"},
    {.tela = "frmfornecedores", .tabela = "fornecedor", .textos = porCaixa({{"txtuf", "PB"}})},
    {"frmpatrimonio", "imoveis"},
    {.tela = "frmdepartamento",
     .tabela = "departamentos",
     .novo = "cmdnovo",
     .salvar = "cmdsalvar",
     .campos = departamento()},
    {.tela = "frmsetor", .tabela = "setor", .novo = {}, .campos = {{"setor", "txtsetor", {}, {}, Inserted}}},
};

INSTANTIATE_TEST_SUITE_P(Telas, InclusoesTelas, ::testing::ValuesIn(kInclusoes), [](const auto& i) {
    return i.param.tela + std::string(i.param.outras.isEmpty() ? "" : "_outras");
});

// The user screen loaded for a change of rights ("Alterar Acesso"): every box it leaves open to the user is a
// right, and "Atualizar" stores each as it shows; the name, the login and the passwords cannot be changed there.
TEST_F(AlteracoesCadastros, TheRightsChangeStoresEveryBoxItLeavesOpen)
{
    addUser("PEDRO", "antiga", {"cpg", "fiscal"}, "outra");
    auto* busca = ScreenRegistry::instance().screen("frmpesquisausuario");
    busca->show();
    auto* grade = busca->findChild<QTableWidget*>("Grade2");
    ASSERT_NE(grade, nullptr);
    const auto linhaDe = [grade](const QString& login) {
        for (int i = 0; i < grade->rowCount(); ++i)
            if (grade->item(i, 0)->text() == login) return i;
        return -1;
    };
    ASSERT_GE(linhaDe("PEDRO"), 0);
    grade->setCurrentCell(linhaDe("PEDRO"), 0);
    apertar(busca, "cmdacesso");
    QWidget* tela = ScreenRegistry::instance().loaded("frmnovousuario");
    ASSERT_TRUE(tela && tela->isVisible());
    QStringList naoDireitos;
    for (QWidget* caixa : editaveis(tela)) {
        auto* b = qobject_cast<QCheckBox*>(caixa);
        if (!b) {
            naoDireitos << caixa->objectName();
            digitar(caixa, "NOVA");
            continue;
        }
        userClick(b);
    }
    EXPECT_TRUE(naoDireitos.isEmpty()) << "boxes the rights change does not store: "
                                       << naoDireitos.join(", ").toStdString();
    const auto antes = shell::findUser("PEDRO");
    ASSERT_TRUE(antes);
    prompter.clear();
    apertar(tela, "cmdalterar");
    EXPECT_EQ(prompter.lastText(), "Os direitos de acesso foram alterados com sucesso!");
    const auto depois = shell::findUser("PEDRO");
    ASSERT_TRUE(depois);
    EXPECT_EQ(depois->senhaaut, antes->senhaaut);
    EXPECT_EQ(depois->senha, antes->senha);
    int mudados = 0;
    for (auto i = antes->rights.begin(); i != antes->rights.end(); ++i)
        mudados += depois->rights.value(i.key()) != i.value();
    EXPECT_EQ(mudados, antes->rights.size());
}

// A new user as the screen shows it: name, login, both passwords and every right ticked.
TEST_F(AlteracoesCadastros, ANewUserIsStoredAsTheScreenShowsIt)
{
    QWidget* tela = ScreenRegistry::instance().screen("frmnovousuario");
    tela->show();
    for (const auto& [caixa, texto] :
         {std::pair{"TxtNomecomp", "Pedro de Souza"}, std::pair{"txtNome", "pedro"}, std::pair{"TxtSenha", "abc123"},
          std::pair{"TxtSenha2", "abc123"}, std::pair{"txtsenhaaut", "outra9"}})
        digitar(findBox(tela, caixa), texto);
    for (QCheckBox* b : tela->findChildren<QCheckBox*>()) userClick(b);
    prompter.clear();
    apertar(tela, "cmdOk");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados do usuário PEDRO ?"});
    const auto u = shell::findUser("PEDRO");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->nomecomp, "PEDRO DE SOUZA"); // names are stored upper-cased
    EXPECT_TRUE(shell::passwordOk(*u, "abc123"));
    EXPECT_TRUE(shell::authPasswordOk(*u, "outra9"));
    EXPECT_EQ(u->rights.size(), 34);
    QStringList semDireito;
    for (const QString& direito : shell::rightNames())
        if (!u->right(direito)) semDireito << direito;
    EXPECT_TRUE(semDireito.isEmpty()) << semDireito.join(", ").toStdString();
}

// The card layouts store the set on view when it is left (another set, or the screen closed): every
// position typed is stored as the screen showed it.
TEST_F(AlteracoesCadastros, TheCardLayoutsStoreEveryPositionTyped)
{
    using namespace credenciais;
    for (const Posicoes* p : {&posicoesDeMembros(), &posicoesDeObreiros(), &posicoesDeConvencao()}) {
        SCOPED_TRACE(p->tela.toStdString());
        QWidget* tela = ScreenRegistry::instance().screen(p->tela);
        ASSERT_NE(tela, nullptr);
        tela->show();
        QMap<QString, QString> mostrado;
        int vez = 0;
        for (QWidget* caixa : editaveis(tela)) {
            const QString texto = QString("%1,5").arg(100 + ++vez);
            digitar(caixa, texto);
            mostrado.insert(caixa->objectName().mid(3).toLower(), boxText(caixa));
        }
        EXPECT_EQ(mostrado.size(), camposDoLayout(*p).size());
        tela->close();
        EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join("|").toStdString();
        QMap<QString, QString> gravado;
        const StoredRow linha = linhas(p->tabela).value(0);
        for (auto i = linha.begin(); i != linha.end(); ++i) gravado.insert(i.key().toLower(), i.value());
        QStringList diferentes;
        for (auto i = mostrado.begin(); i != mostrado.end(); ++i)
            if (gravado.value(i.key()).toDouble() != ptbr::parseAmount(i.value()))
                diferentes
                    << QString("%1: shown \"%2\", stored \"%3\"").arg(i.key(), i.value(), gravado.value(i.key()));
        EXPECT_TRUE(diferentes.isEmpty()) << diferentes.join("\n").toStdString();
    }
}

} // namespace
