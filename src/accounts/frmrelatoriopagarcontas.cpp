/*
 * Builds the by-account report screens for payables and receivables. They reuse the shared range
 * boxes and add an account-group picker with its code box. Choosing a name in the picker fills the
 * code through escolherConta. On Visualizar, listar checks the range, looks the typed name up
 * again, requires a numeric code and runs the open-row report of the kind for that account. Two
 * Config values, registered by screen name, make the one class serve both kinds.
 */
#include "accounts/frmrelatoriopagarcontas.h"
#include "accounts/pagar.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QPushButton>

namespace orv {

namespace {
const FrmRelatorioPagarContas::Config kPagar{.nome = "frmrelatoriopagarcontas",
                                             .titulo = " CPG por Contas",
                                             .tipo = "0",
                                             .arquivo = "C:\\orvelarel\\Pagar23.rpt",
                                             .tituloDoRelatorio = "Relatorio de Contas a Pagar"};
const FrmRelatorioPagarContas::Config kReceber{.nome = "frmrelatoriorecebercontas",
                                               .titulo = " CRC Por Conta",
                                               .tipo = "1",
                                               .arquivo = "C:\\orvelarel\\Pagar24.rpt",
                                               .tituloDoRelatorio = "Relatorio de Contas a Pagar"};

// The add calls run during static initialisation. Each registered factory builds a new screen from
// its Config.
const bool kRegistrados[] = {
    ScreenRegistry::add(kPagar.nome, [] { return static_cast<QWidget*>(new FrmRelatorioPagarContas(kPagar)); }),
    ScreenRegistry::add(kReceber.nome, [] { return static_cast<QWidget*>(new FrmRelatorioPagarContas(kReceber)); }),
};
} // namespace

FrmRelatorioPagarContas::FrmRelatorioPagarContas(const Config& config)
    : RelatorioDePagar(config.nome, config.titulo, config.tipo), m_config(config)
{
    // The picker keeps the source's order and refills from the Descricao column of contas when
    // dropped down or focused. Its load errors go to the error reporter, and its width is set to
    // fit a name.
    txtdescricao = named<SortedCombo>("txtdescricao", this);
    txtdescricao->setSorted(false);
    txtdescricao->setSource({DataFile::Main, "contas", "Descricao"}, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    txtdescricao->setOnError([](const Error& e) { TrataErro(e); });
    setContent(txtdescricao, Content::Name);
    txtcod = named<QLineEdit>("txtcod", this);
    cmdareceber = named<QPushButton>("cmdareceber", "Visualizar", this);

    dispor([this](Rows& rows) {
        rows.pairs({{"Conta........:", txtdescricao}}).pairs({{"Codigo......:", txtcod}}).pairs({{cmdareceber}});
    });

    connect(txtdescricao, &SortedCombo::focusGained, this,
            [this] { txtdescricao->setEditText(txtdescricao->currentText().toUpper()); });
    // activated carries the chosen index, and the item text at that index is the name looked up.
    connect(txtdescricao, &QComboBox::activated, this, [this](int i) { escolherConta(txtdescricao->itemText(i)); });
    connect(cmdareceber, &QPushButton::clicked, this, &FrmRelatorioPagarContas::listar);
}

// A name of no group raises the no-current-record error inside Guarded, which reports it. The code
// box then keeps its earlier text.
void FrmRelatorioPagarContas::escolherConta(const QString& nome)
{
    Guarded([&] {
        const auto g = accounts::grupoPorNome(nome);
        if (!g) throw Error::noCurrentRecord();
        txtcod->setText(g->codtexto);
    });
}

// The range is checked first, so a bad date is reported before a missing account.
void FrmRelatorioPagarContas::listar()
{
    const auto p = periodo();
    if (!p) return;
    // A typed name counts as chosen when it names a group; one naming none leaves no code.
    std::optional<accounts::GrupoDeContas> g;
    const QString nome = txtdescricao->currentText().trimmed();
    // A lookup that throws ends the click after Guarded has reported it. An empty name skips the
    // lookup and leaves g empty.
    if (!nome.isEmpty() && !Guarded([&] { g = accounts::grupoPorNome(nome); })) return;
    // The code box is rewritten from the lookup on every click, so a code left from an earlier
    // choice does not outlive a changed name.
    txtcod->setText(g ? g->codtexto : QString());
    // A code that is no number names no account.
    const auto conta = comparacaoNumero("{Pagar.COD}", txtcod->text());
    if (!conta) {
        MsgBox("Selecione a Conta.", Buttons::Ok, Icon::Warning, QStringLiteral("Advertência"));
        txtdescricao->setFocus();
        return;
    }
    // The formula joins four parts: the range, the account test on {Pagar.COD}, the open test
    // "{Pagar.pago}=0" and the kind, such as "{Pagar.tipoid}=1" for receivables. The words always
    // use the open-row suffix, then add the group's code and the typed name.
    visualizar(m_config.arquivo, m_config.tituloDoRelatorio,
               *p + *conta + " and {Pagar.pago}=" + txtnao->text() + " and {Pagar.tipoid}=" + txtsaida->text(),
               periodoEmPalavras(false) + ", conta " + g->codtexto + " - " + nome);
}

} // namespace orv
