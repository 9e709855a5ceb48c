/*
 * Builds the yearly tithe-card register and its report pop-up. FrmDizimos lays out twelve monthly
 * amounts, twelve monthly payment entries and a total over a RegisterScreen whose field list comes
 * from campos(). What differs between registers (table, report, messages, extra fields, whether
 * the lists load one card per entry) is held in a CartoesDeDizimo, so a derived screen reuses the
 * whole layout. Salvar and Alterar write only after prepararCartao, which by default runs somar to
 * check each month and recompute the total. Alterar and Excluir find their row through cartaoAlvo.
 * FrmRelDizimo runs one report per radio option, on click.
 */
#include "income/frmdizimos.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace orv {

// The registered names are the ones each constructor passes on, and "frmrelDizimo" is the report
// that the member register's Relatorio key opens.
ORVELA_SCREEN("frmdizimos", FrmDizimos);
ORVELA_SCREEN("frmrelDizimo", FrmRelDizimo);

namespace {
using titulo::kVoved;
const QString kDot = ptbr::kEmptyText;
const QString kZero = QStringLiteral("0,00");
// Month keys indexed 0 to 11; campo makes the field names from them and caixa makes the box names.
const char* const kMeses[12] = {"jan", "fev", "mar", "abr", "mai", "jun", "jul", "ago", "set", "out", "nov", "dez"};
const char* const kNomes[12] = {"Janeiro :", "Fevereiro :", "Março :",    "Abril :",   "Maio :",     "Junho :",
                                "Julho :",   "Agosto :",    "Setembro :", "Outubro :", "Novembro :", "Dezembro :"};

// The field of a month: September is "Set".
QString campo(int m, const QString& sufixo = {})
{
    const QString c = QLatin1String(kMeses[m]);
    // Only index 8 is capitalised, and only in the field name: campo(8, "1") is "Set1", campo(0)
    // is "jan", while caixa(8) stays "txtset".
    return (m == 8 ? QStringLiteral("Set") : c) + sufixo;
}
QString caixa(int m, const QString& sufixo = {}) { return "txt" + QLatin1String(kMeses[m]) + sufixo; }

// Field order: the card's identity, the twelve amounts, Total, the twelve payment entries,
// txtsistema, then a derived register's extras. The number box txtficha is bound to both "Sistema"
// and "Ficha", so an insert writes the typed number into both columns.
std::vector<FieldSpec> campos(const std::vector<FieldSpec>& extras = {})
{
    std::vector<FieldSpec> c = {
        {"Sistema", "txtficha", {}, {}, Inserted},       {"registro", "txtcargo", {}, kDot},
        {"Ficha", "txtficha", {}, {}, Shown | Inserted}, {"nome", "txtnome", {}, kDot},
        {"congregacao", "txtcongregacao", {}, kDot},     {"ano", "txtano", {}, kDot},
    };
    // Each month's amount starts as "0,00" on insert and is handled as an amount, as is Total.
    for (int m = 0; m < 12; ++m) c.push_back({campo(m), caixa(m), {}, kZero, Stored, {}, 0, BoxKind::Amount});
    c.push_back({"Total", "txttotal", {}, kZero, Stored, {}, 0, BoxKind::Amount});
    for (int m = 0; m < 12; ++m) c.push_back({campo(m, "1"), caixa(m, "1"), {}, kDot});
    c.push_back({"Sistema", "txtsistema", {}, {}, ShownOnBrowse});
    c.insert(c.end(), extras.begin(), extras.end());
    return c;
}

// An unsorted list read from one column of the main data file when it drops down; read errors go
// to TrataErro.
SortedCombo* lista(QWidget* parent, const char* nome, const QString& tabela, const QString& coluna)
{
    auto* c = named<SortedCombo>(nome, parent);
    c->setSorted(false);
    c->setSource({DataFile::Main, tabela, coluna}, SortedCombo::OnDropDown);
    c->setOnError([](const Error& e) { TrataErro(e); });
    return c;
}

// A sum as plain text: no thousands separator, no fixed decimals ("600", "30,5", "0").
QString somaSimples(double v)
{
    // Trailing zeros are cut only after the decimal point: 600 gives "600.00", then "600.", then
    // "600"; 30.5 gives "30.50", then "30.5", then "30,5".
    QString s = QString::number(v, 'f', 2);
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        if (s.endsWith('.')) s.chop(1);
    }
    // A value that rounds to zero from below prints as "-0.00" and is cut to "-0"; it is shown as
    // "0".
    if (s == "-0") s = "0";
    return s.replace('.', ',');
}
} // namespace

FrmDizimos::FrmDizimos()
    : FrmDizimos({.nome = "frmdizimos",
                  .titulo = " Cadastro de Dizimos",
                  .tabela = "dizimo",
                  .relatorio = "frmrelDizimo",
                  .semNumero = "Numero de Cadastro Obrigatório, Clique no Botão Novo.",
                  .focoSemNumero = "txtficha",
                  .naoCadastrado = "DIZIMO NÃO CADASTRADO"})
{
}

// Variant registers pass their own CartoesDeDizimo, so their extra fields join the form before its
// boxes are made.
FrmDizimos::FrmDizimos(const CartoesDeDizimo& c)
    : RegisterScreen(c.nome, c.titulo, DataFile::Main, c.tabela, campos(c.extras)), m_cartoes(c)
{
    setKeys({
        {.key = "Novo", .tip = "Novo"},
        {.key = "Proximo", .tip = "Proxima "},
        {.key = "Anterior", .tip = "Anterior"},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Relatorio", .tip = "Relatorio de Pastores", .opens = c.relatorio},
        {.key = "Fechar", .tip = "Fechar Cadastro"},
    });

    // Kept in m_frame so that derived screens can reach the frame through frame().
    auto* frame = m_frame = addFrame(new QGroupBox(this));
    txtficha = lista(frame, "txtficha", c.tabela, "Ficha");
    txtnome = lista(frame, "txtnome", c.tabela, "nome");
    txtano = lista(frame, "txtano", "ano", "ano");
    txtcargo = named<SortedCombo>("txtcargo", frame);
    txtcargo->setEditable(true);
    txtcargo->addItems({"COOPERADOR", "DIÁCONO", "EVANGELISTA", "MEMBRO", "PASTOR", "PRESBITERO"});
    // No rank is preselected, so an empty card shows an empty rank.
    txtcargo->setCurrentIndex(-1);
    cmdsoma = named<QPushButton>("cmdsoma", "+", frame);
    // The form's own boxes (txttotal, txtsistema, the month boxes) are looked up by name only
    // after this call.
    form().createBoxes(frame);
    txttotal = form().boxAs<QLineEdit>("txttotal");
    form().box("txtsistema")->setEnabled(false);

    Rows rows(frame);
    rows.pairs({{"Numero de Cadastro :", "txtficha"}, {{}, "txtsistema"}})
        .pairs({{"Nome Dizimista:", "txtnome"}, {"Cargo:", "txtcargo"}})
        .pairs({{"Congregação :", "txtcongregacao"}, {"Ano :", "txtano"}});
    auto* valores = new QGroupBox("Valor dos Dizimos", frame);
    auto* pagamentos = new QGroupBox("Pagamento dos Dizimos", frame);
    // The same grid is built twice: the amounts group uses the plain month boxes and the payments
    // group uses the ones ending in "1".
    const std::pair<QGroupBox*, QString> grupos[] = {{valores, QString()}, {pagamentos, QStringLiteral("1")}};
    for (const auto& [grupo, sufixo] : grupos) {
        Rows r(grupo);
        // Wide enough for an amount such as "1.500,00".
        for (int m = 0; m < 12; ++m) form().box(caixa(m, sufixo))->setMinimumWidth(80);
        // Two months per row, Janeiro beside Fevereiro up to Novembro beside Dezembro: six rows.
        for (int m = 0; m < 12; m += 2)
            r.pairs({{QString::fromUtf8(kNomes[m]), form().box(caixa(m, sufixo))},
                     {QString::fromUtf8(kNomes[m + 1]), form().box(caixa(m + 1, sufixo))}});
        r.finish();
    }
    // The two month groups sit side by side, with the total and "+" on the row below.
    rows.place(valores, 0).place(pagamentos, 1).next().pairs({{"TOTAL :", "txttotal"}, {{}, "cmdsoma"}});
    rows.finish();

    connect(txtficha, &QComboBox::activated, this, [this](int i) { mostrarDaLista(txtficha, "Ficha", i); });
    connect(txtnome, &QComboBox::activated, this, [this](int i) { mostrarDaLista(txtnome, "nome", i); });
    connect(cmdsoma, &QPushButton::clicked, this, &FrmDizimos::somar);
}

void FrmDizimos::mostrarDaLista(SortedCombo* lista, const QString& campo, int indice)
{
    run([&] {
        // The entry chosen names its own card while the box still shows its text.
        const QVariant cartao = m_cartoes.porCartao && indice >= 0 && lista->itemText(indice) == lista->currentText()
                                    ? lista->keyAt(indice)
                                    : QVariant();
        if (cartao.isValid()) {
            form().showRowAt(cartao);
            // Browsing (Proximo, Anterior) then goes on from the card just shown.
            form().browseFrom(cartao);
        } else {
            form().showFirstWhere(campo, lista->currentText());
        }
    });
}

// The member register names a card by the number typed.
std::pair<QString, QVariant> FrmDizimos::cartaoAlvo() { return {"Ficha", txtficha->currentText()}; }

void FrmDizimos::limpar()
{
    form().clear();
    txtficha->setFocus();
}

void FrmDizimos::novo()
{
    limpar();
    // Only the number box is filled; the rest of the card stays cleared.
    run([this] { txtficha->setEditText(QString::number(form().nextNumber("Sistema"))); });
}

bool FrmDizimos::somar()
{
    double total = 0;
    for (int m = 0; m < 12; ++m) {
        const QString box = caixa(m);
        // An empty month becomes "0,00" first, so it passes the check and adds nothing.
        if (form().text(box).trimmed().isEmpty()) form().setText(box, kZero);
        // A month's tithe is a sum received: an amount, not below zero.
        if (const QString recusa = amountRefusal(form().text(box), true); !recusa.isEmpty()) {
            MsgBox(recusa);
            form().focus(box);
            // The first refused month stops the sum, and the total box keeps its old text.
            return false;
        }
        total += ptbr::parseAmount(form().text(box));
    }
    // For example, 100,00 in January, 50,50 in March and zeros elsewhere give "150,5".
    txttotal->setText(somaSimples(total));
    return true;
}

void FrmDizimos::salvar()
{
    // An empty number keeps the card typed: the user is told to take a number first.
    if (txtficha->currentText().trimmed().isEmpty()) {
        MsgBox(m_cartoes.semNumero, Buttons::Ok, Icon::Warning, QStringLiteral("Advertência"));
        form().focus(m_cartoes.focoSemNumero);
        return;
    }
    run([this] {
        // The check runs prepararCartao, so a month that fails somar stops the insert, as does a
        // number that is already taken or blank.
        const Outcome r = form().insertRow(
            {.question = "Confirma Inclusão dos dados do Cadastro " + txtficha->currentText().toUpper() + " ?",
             .title = kVoved,
             .refused = "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente novamente "
                        "ou se preferir cancele a operação",
             .refusedBox = "txtficha",
             .check = [this] { return prepararCartao(); }});
        if (r != Outcome::Done) return;
        // After a successful insert, novo clears the card and puts in the next number, and the
        // line after it empties the number box again, leaving a blank card with the focus on the
        // number.
        novo();
        txtficha->setEditText({});
    });
}

void FrmDizimos::alterar()
{
    // Checked before the question is asked: a bad month stops the change at once.
    if (!prepararCartao()) return;
    run([this] {
        const auto [campo, valor] = cartaoAlvo();
        form().changeRow(
            campo, valor,
            {.question = "Confirma a Alteração da Ficha  -  " + txtficha->currentText() + "  ?", .title = kVoved});
    });
}

void FrmDizimos::excluir()
{
    run([this] {
        const auto [campo, valor] = cartaoAlvo();
        const Outcome r = form().deleteRow(
            campo, valor,
            {.question = "Confirma a Exclusão do Registro !!!", .title = kVoved, .notFound = m_cartoes.naoCadastrado});
        // The card is cleared only when the row was really deleted.
        if (r == Outcome::Done) limpar();
    });
}

FrmRelDizimo::FrmRelDizimo() : FrmRelDizimo("frmrelDizimo", "Relatório de Dizimos", {}) {}

// The suffix follows each report file's name: with "ob", the first option runs
// C:\OrvelaRel\Reldizimosemvalorob.rpt.
FrmRelDizimo::FrmRelDizimo(const QString& nome, const QString& titulo, const QString& sufixo) : Screen(nome, titulo)
{
    auto* linha = new QHBoxLayout(this);
    // Below the window's visible area: it takes the first focus, so no visible option is chosen.
    Option1 = named<QRadioButton>("Option1", "Option1", this);
    Option1->setGeometry(0, 2000, 10, 10);
    optsemvalor = named<QRadioButton>("optsemvalor", "Imprimir sem valor", this);
    optcomvalor = named<QRadioButton>("optcomvalor", "Imprimir com valor", this);
    opttela = named<QRadioButton>("opttela", "Tela", this);
    const std::tuple<QRadioButton*, const char*, const char*, int> opcoes[] = {
        {optsemvalor, "Reldizimosemvalor", "", 1},
        {optcomvalor, "Reldizimovalor", "Relatorio de Pastores", 1},
        {opttela, "Reldizimovalor", "Relatório de Pastores", 0}};
    for (const auto& [opcao, arquivo, titulo, destino] : opcoes) {
        linha->addWidget(opcao);
        const ReportRun run{QString("C:\\OrvelaRel\\%1%2.rpt").arg(QLatin1String(arquivo), sufixo), QString(),
                            QString::fromUtf8(titulo), destino};
        // The ReportRun is captured by value, so each option keeps its own file and title after
        // the loop moves on.
        connect(opcao, &QRadioButton::clicked, this, [run] { Guarded([&] { RunReport(run); }); });
    }
    // The hidden option comes first in the tab order, before the visible ones.
    setTabOrder(Option1, optsemvalor);
    resize(420, 60);
}

// Each load gives the focus back to the hidden option.
void FrmRelDizimo::load() { Option1->setFocus(); }

} // namespace orv
