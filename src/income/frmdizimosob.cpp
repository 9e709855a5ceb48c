/*
 * Builds the ministers' tithe register on top of FrmDizimos, and its reports. extras() adds a
 * status and a report group, each as a description list next to a read-only code box.
 * ListaComCodigo keeps each list and its code box in step, and resolver turns typed text into a
 * code before a card is written. FrmDizimosOb fills a card from a minister look-up and finds cards
 * by rowid, since one minister's number repeats across years. FrmRelDizimoOb keeps the member
 * reports on the "ob" files and adds a report of one group chosen by code.
 */
#include "income/frmdizimosob.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "income/dizimosob.h"
#include "income/tesouraria.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmdizimosOb", FrmDizimosOb);
ORVELA_SCREEN("frmreldizimoob", FrmRelDizimoOb);

namespace {

// TXTNUMSTATUS is bound twice: NUMSTATUS as usual, and NUMSTATUSTXT only when a row is inserted or
// updated. The one code box therefore writes both columns.
std::vector<FieldSpec> extras()
{
    const QString dot = ptbr::kEmptyText, zero = QStringLiteral("0");
    return {
        {.field = "Status", .box = "TXTSTATUS", .insertDefault = dot, .kind = BoxKind::List},
        {.field = "NUMSTATUS", .box = "TXTNUMSTATUS", .insertDefault = zero},
        {.field = "NUMSTATUSTXT", .box = "TXTNUMSTATUS", .insertDefault = zero, .use = Inserted | Updated},
        {.field = "Relatorio", .box = "TXTRELATORIO", .insertDefault = dot, .kind = BoxKind::List},
        {.field = "CODRelatorio", .box = "TXTCODRELATORIO", .insertDefault = zero},
    };
}

} // namespace

ListaComCodigo::ListaComCodigo(SortedCombo* lista, QLineEdit* codigo, const QString& tabela)
    : QObject(lista), m_lista(lista), m_codigo(codigo), m_tabela(tabela)
{
    lista->setSorted(false);
    // Descriptions are shown with CODTEXTO as each item's key, and the list is refilled when it
    // drops down and when it gets the focus.
    lista->setSource({DataFile::Main, tabela, "Descricao", "CODTEXTO"}, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    lista->setOnError([](const Error& e) { TrataErro(e); });
    // Emptying the text also empties the code: the empty text no longer matches the current item,
    // so the editTextChanged handler clears the code box.
    const auto esvaziar = [lista] { lista->setEditText({}); };
    connect(lista, &SortedCombo::focusGained, this, esvaziar);
    connect(lista, &SortedCombo::droppingDown, this, esvaziar);
    connect(lista, &QComboBox::editTextChanged, this, [this](const QString& t) {
        const int i = m_lista->currentIndex();
        // Any typing that moves the text off the current item clears the code; choosing an item
        // sets it again from that item's key.
        if (i < 0 || m_lista->itemText(i) != t) m_codigo->clear();
    });
    connect(lista, &QComboBox::activated, this, [this](int i) { m_codigo->setText(m_lista->keyAt(i).toString()); });
}

void ListaComCodigo::resolver()
{
    const QString texto = m_lista->currentText();
    // There is nothing to resolve when the list is empty or a choice has already given the code.
    if (texto.isEmpty() || !m_codigo->text().isEmpty()) return;
    // When no description matches the text, the code stays empty.
    if (const auto cod = income::codigoDaDescricao(m_tabela, texto)) m_codigo->setText(*cod);
}

FrmDizimosOb::FrmDizimosOb()
    : FrmDizimos({.nome = "frmdizimosOb",
                  .titulo = " Dizimos de Obreiros",
                  .tabela = "dizimoob",
                  .relatorio = "frmreldizimoob",
                  .semNumero = "Numero de Cadastro Obrigatório, Localize o Obreiro.",
                  .focoSemNumero = "TXTNOME2",
                  .naoCadastrado = "dizimoob NÃO CADASTRADO",
                  .extras = extras(),
                  .porCartao = true})
{
    auto* grupo = new QGroupBox(this);
    TXTNOME2 = named<SortedCombo>("TXTNOME2", grupo);
    TXTNOME2->setSorted(false);
    // If the check fails or finds no table, the look-up stays disabled and gets no source.
    bool temObreiros = false;
    Guarded([&] { temObreiros = income::existeTabela("obreiros"); });
    TXTNOME2->setEnabled(temObreiros);
    if (temObreiros) TXTNOME2->setSource({DataFile::Main, "obreiros", "nome"}, SortedCombo::OnDropDown);
    TXTNOME2->setOnError([](const Error& e) { TrataErro(e); });
    TXTSTATUS = form().boxAs<SortedCombo>("TXTSTATUS");
    TXTRELATORIO = form().boxAs<SortedCombo>("TXTRELATORIO");
    TXTNUMSTATUS = form().boxAs<QLineEdit>("TXTNUMSTATUS");
    TXTCODRELATORIO = form().boxAs<QLineEdit>("TXTCODRELATORIO");
    // The boxes exist because the base constructor has already made the form's boxes, extras
    // included.
    m_status = new ListaComCodigo(TXTSTATUS, TXTNUMSTATUS, "statusOBR");
    m_relatorio = new ListaComCodigo(TXTRELATORIO, TXTCODRELATORIO, "RELATORIO");
    // The codes are their lists': chosen there, never typed apart.
    TXTNUMSTATUS->setReadOnly(true);
    TXTCODRELATORIO->setReadOnly(true);

    // Names are long, the codes beside them short.
    for (QWidget* w : std::initializer_list<QWidget*>{TXTNOME2, TXTSTATUS, TXTRELATORIO}) w->setMinimumWidth(280);
    for (QWidget* w : std::initializer_list<QWidget*>{TXTNUMSTATUS, TXTCODRELATORIO}) w->setMaximumWidth(80);
    Rows rows(grupo);
    rows.pairs({{"LOCALIZAR OBREIRO :", TXTNOME2}})
        .pairs({{"STATUS:", TXTSTATUS}, {TXTNUMSTATUS}})
        .pairs({{"RELATORIO:", TXTRELATORIO}, {TXTCODRELATORIO}});
    rows.finish();
    // The look-up group is placed second in the screen's outer layout.
    outerLayout()->insertWidget(1, grupo);

    connect(TXTNOME2, &QComboBox::activated, this, [this] { localizarObreiro(TXTNOME2->currentText()); });
}

// No number is taken: a minister's card gets its number from the minister look-up.
void FrmDizimosOb::novo() { limpar(); }

void FrmDizimosOb::localizarObreiro(const QString& nome)
{
    run([&] {
        const auto r = income::favorecido(income::Credor::Obreiro, nome);
        // A name with no minister stops the copy before any box changes.
        if (!r) throw Error::noCurrentRecord();
        const std::pair<const char*, const char*> copias[] = {
            {"Ficha", "txtficha"}, {"registro", "txtcargo"}, {"IGREJA", "txtcongregacao"},
            {"nome", "txtnome"},   {"Status", "TXTSTATUS"},  {"NUMSTATUS", "TXTNUMSTATUS"}};
        // The minister's "registro" fills the rank box and "IGREJA" fills the congregation box.
        for (const auto& [campo, caixa] : copias) form().setText(caixa, r->value(campo).toString());
        // The year comes from the setting minister_tithe_year, not from the current date.
        form().setText("txtano", Settings::instance().value("minister_tithe_year"));
    });
}

std::pair<QString, QVariant> FrmDizimosOb::cartaoAlvo()
{
    // The card shown while the number box still holds its number; else the number and year typed.
    const QString ficha = txtficha->currentText();
    // A card that is still shown is named by its rowid, as long as the number box still holds its
    // number. If the user types another number, the card is found by that number and the year
    // instead.
    const QVariant mostrado = form().shownRowId();
    if (mostrado.isValid())
        if (const auto r = form().rowAt(mostrado); r && r->value("Ficha").toString() == ficha)
            return {"rowid", mostrado};
    const auto cartao = income::cartaoDoAno(ficha, txtano->currentText());
    // When no card has that number and year, -1 is passed as the rowid.
    return {"rowid", cartao ? *cartao : QVariant(qint64(-1))};
}

bool FrmDizimosOb::prepararCartao()
{
    // Both codes are resolved before the months are checked; a failure inside run stops the write.
    if (!run([this] {
            m_status->resolver();
            m_relatorio->resolver();
        }))
        return false;
    return somar();
}

// The "ob" suffix points the three inherited options at the ministers' files, such as
// Reldizimovalorob.rpt.
FrmRelDizimoOb::FrmRelDizimoOb() : FrmRelDizimo("frmreldizimoob", " Dizimos de Obreiros", "ob")
{
    auto* grupo = new QGroupBox(this);
    TXTRELATORIO = named<SortedCombo>("TXTRELATORIO", grupo);
    txtcodrelatorio = named<QLineEdit>("txtcodrelatorio", grupo);
    Command1 = named<QPushButton>("Command1", "VISUALIZAR", grupo);
    m_relatorio = new ListaComCodigo(TXTRELATORIO, txtcodrelatorio, "RELATORIO");
    TXTRELATORIO->setMinimumWidth(220);
    txtcodrelatorio->setMaximumWidth(60);
    Rows rows(grupo);
    rows.pairs({{"RELATORIO:", TXTRELATORIO}, {txtcodrelatorio}, {Command1}});
    rows.finish();
    // The group joins the base's row of options, to their right.
    if (auto* linha = qobject_cast<QBoxLayout*>(layout())) linha->addWidget(grupo);
    resize(700, 80);
    connect(Command1, &QPushButton::clicked, this, &FrmRelDizimoOb::visualizar);
}

void FrmRelDizimoOb::visualizar()
{
    Guarded([this] {
        m_relatorio->resolver();
        // Every card without a code.
        const auto formula = formulaDoCodigo("{dizimoob.CODRELATORIO}", txtcodrelatorio->text());
        if (formula) RunReport({"C:\\OrvelaRel\\Reldizimosemvalorobrel.rpt", *formula, {}, 0});
    });
}

} // namespace orv
