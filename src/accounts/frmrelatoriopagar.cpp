/*
 * Builds the payables and receivables period report screens, and the base they share with the
 * by-account screens. RelatorioDePagar makes the date-range boxes and two hidden boxes: one holds
 * the kind, the other the open-row flag. A subclass creates its own buttons and then calls dispor
 * once to lay everything out. On a click, periodo checks both dates and builds the range part of
 * the selection formula. The subclass then appends its own conditions and the kind test.
 * visualizar runs the report file with that formula and with the range in words from
 * periodoEmPalavras. Two Config values, registered under their screen names, make the one class
 * serve both kinds.
 */
#include "accounts/frmrelatoriopagar.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

namespace {
const QString kAdvertencia = QStringLiteral("Advertência");

// Payables use kind "0", so every formula ends in {Pagar.tipoid}=0, and "Por Conta" opens the
// payables by-account screen.
const FrmRelatorioPagar::Config kPagar{
    .nome = "frmrelatoriopagar",
    .titulo = " Relatorio de Contas a Pagar",
    .tipo = "0",
    .rotuloAbertas = "Contas a Pagar",
    .rotuloPagas = "Contas Pagas",
    .abertas = {"C:\\orvelarel\\Pagar2.rpt", "Relatorio de Contas a Pagar"},
    .pagas = {"C:\\orvelarel\\Pagar3.rpt", "Relatorio de Contas a Pagar"},
    .geral = {"C:\\orvelarel\\RelGeralPagar.rpt", "Relatorio de Contas a Pagar No Geral"},
    .porConta = "frmrelatoriopagarcontas"};

// Receivables use kind "1", which also makes periodoEmPalavras say "recebidas" where payables say
// "pagas".
const FrmRelatorioPagar::Config kReceber{
    .nome = "frmrelatorioreceber",
    .titulo = " Relatorio de Contas a Receber",
    .tipo = "1",
    .rotuloAbertas = "Contas a Receber",
    .rotuloPagas = "Contas Recebidas",
    .abertas = {"C:\\orvelarel\\mensalidade.rpt", "Relatorio de Contas a Receber"},
    .pagas = {"C:\\orvelarel\\mensalidade3.rpt", "Relatorio de Contas a Receber"},
    .geral = {"C:\\orvelarel\\RelGeralReceber.rpt", "Relatorio de Contas a Receber no Geral"},
    .porConta = "frmrelatoriorecebercontas"};

// The array exists only so that both add calls run while static data is initialised. Each factory
// builds a new screen from its Config.
const bool kRegistrados[] = {
    ScreenRegistry::add(kPagar.nome, [] { return static_cast<QWidget*>(new FrmRelatorioPagar(kPagar)); }),
    ScreenRegistry::add(kReceber.nome, [] { return static_cast<QWidget*>(new FrmRelatorioPagar(kReceber)); }),
};

// Makes a named box holding texto and hides it, so a formula part read from it stays out of view.
QLineEdit* oculta(QWidget* parent, const char* name, const QString& texto)
{
    auto* b = named<QLineEdit>(name, parent);
    b->setText(texto);
    b->hide();
    return b;
}

// A date as the formula writes it: Date(year,month,day), plain numbers.
QString dataDaFormula(const QDate& d) { return QString("Date(%1,%2,%3)").arg(d.year()).arg(d.month()).arg(d.day()); }
} // namespace

// Both range boxes start at today's date, so a click with no typing reports only the rows due
// today. The kind goes into txtsaida, and "0" goes into txtnao for the open-row test.
RelatorioDePagar::RelatorioDePagar(const QString& nome, const QString& titulo, const QString& tipo)
    : Screen(nome, titulo)
{
    txtdatade = named<QLineEdit>("txtdatade", this);
    txtdataate = named<QLineEdit>("txtdataate", this);
    txtdata3 = named<QDateTimeEdit>("txtdata3", this);
    txtsaida = oculta(this, "txtsaida", tipo);
    txtnao = oculta(this, "txtnao", "0");
    // The picker is set first because the range boxes copy their text from it, in two-digit-year
    // "dd/MM/yy" form.
    txtdata3->setDateTime(QDateTime::currentDateTime());
    txtdatade->setText(txtdata3->date().toString("dd/MM/yy"));
    txtdataate->setText(txtdatade->text());
    installEnterAsTab(this);
}

// The outer layout holds one group box. The two range rows and the picker row are added first,
// then the caller's lines, and finish closes the rows. The subclass's widgets must already exist
// when this runs.
void RelatorioDePagar::dispor(const std::function<void(Rows&)>& linhas)
{
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(this);
    outer->addWidget(frame);
    Rows rows(frame);
    rows.pairs({{"Data Inicial:", txtdatade}, caption("dd/mm/aa:")})
        .pairs({{"Data Final:", txtdataate}, caption("dd/mm/aa:")})
        .pairs({{txtdata3}});
    linhas(rows);
    rows.finish();
}

// Checks the start before the end, so only the first bad box gets a message and the focus.
std::optional<QString> RelatorioDePagar::periodo()
{
    const QDate de = ptbr::parseDate(txtdatade->text().trimmed());
    if (!de.isValid()) {
        MsgBox("Digite a data inicial.", Buttons::Ok, Icon::Warning, kAdvertencia);
        txtdatade->setFocus();
        return std::nullopt;
    }
    const QDate ate = ptbr::parseDate(txtdataate->text().trimmed());
    if (!ate.isValid()) {
        MsgBox("Digite a data final.", Buttons::Ok, Icon::Warning, kAdvertencia);
        txtdataate->setFocus();
        return std::nullopt;
    }
    // Both ends are inclusive on vencimentorel. The trailing "and " lets the caller append its
    // next condition directly after the closing parenthesis of Date(...).
    return "{Pagar.vencimentorel} >= " + dataDaFormula(de) + " and {Pagar.vencimentorel} <= " + dataDaFormula(ate) +
           "and ";
}

// Reparses the boxes rather than reusing periodo's result, so a box with no date prints an empty
// date string. A "1" in the kind box picks the receivable wording. An empty pagas, as for the
// general list, adds no suffix.
QString RelatorioDePagar::periodoEmPalavras(std::optional<bool> pagas) const
{
    const auto dia = [](const QLineEdit* b) { return ptbr::parseDate(b->text().trimmed()).toString("dd/MM/yyyy"); };
    QString w = "Vencimento de " + dia(txtdatade) + " a " + dia(txtdataate);
    const bool receber = txtsaida->text() == "1";
    if (pagas) w += *pagas ? (receber ? ", recebidas" : ", pagas") : (receber ? ", não recebidas" : ", não pagas");
    return w;
}

void RelatorioDePagar::visualizar(const QString& arquivo, const QString& titulo, const QString& formula,
                                  const QString& palavras)
{
    // A failure inside RunReport is caught by Guarded, so the click returns normally. Destination
    // 0 is the preview.
    Guarded([&] {
        RunReport({.reportFile = arquivo,
                   .selectionFormula = formula,
                   .windowTitle = titulo,
                   .destination = 0,
                   .selectionWords = palavras});
    });
}

// txtsim holds "1" for the settled-row test, just as txtnao holds "0" for the open-row test. The
// four buttons must exist before dispor places them.
FrmRelatorioPagar::FrmRelatorioPagar(const Config& config)
    : RelatorioDePagar(config.nome, config.titulo, config.tipo), m_config(config)
{
    txtsim = oculta(this, "txtsim", "1");
    cmdareceber = named<QPushButton>("cmdareceber", "Visualizar", this);
    cmdpago = named<QPushButton>("cmdpago", "Visualizar", this);
    Command1 = named<QPushButton>("Command1", "Visualizar", this);
    cmdconta = named<QPushButton>("cmdconta", "Por Conta", this);

    dispor([this](Rows& rows) {
        rows.above({{m_config.rotuloAbertas, cmdareceber}, {m_config.rotuloPagas, cmdpago}, {"Geral", Command1}})
            .pairs({{cmdconta}, caption("Digite uma data válida.")});
    });

    // Each list appends its own paid test before the kind: pago 0 for open rows, pago 1 for
    // settled rows, and no test for the general list. The optional bool tells the wording which
    // suffix to add.
    connect(cmdareceber, &QPushButton::clicked, this,
            [this] { listar(m_config.abertas, "{Pagar.pago}=" + txtnao->text() + " and ", false); });
    connect(cmdpago, &QPushButton::clicked, this,
            [this] { listar(m_config.pagas, "{Pagar.pago}=" + txtsim->text() + " and ", true); });
    connect(Command1, &QPushButton::clicked, this, [this] { listar(m_config.geral, QString(), std::nullopt); });
    // Opens the by-account screen named in the Config without blocking this one.
    connect(cmdconta, &QPushButton::clicked, this,
            [this] { ScreenRegistry::instance().show(m_config.porConta, ShowMode::Modeless); });
}

// A refused range stops here, its message already shown. For open payables the formula becomes the
// range, then "{Pagar.pago}=0 and ", then "{Pagar.tipoid}=0".
void FrmRelatorioPagar::listar(const Relatorio& r, const QString& selecao, std::optional<bool> pagas)
{
    const auto p = periodo();
    if (!p) return;
    visualizar(r.arquivo, r.titulo, *p + selecao + "{Pagar.tipoid}=" + txtsaida->text(), periodoEmPalavras(pagas));
}

} // namespace orv
