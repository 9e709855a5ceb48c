/*
 * A print window for a receipt slip, built from a ConfiguracaoDoTalao; three configurations are
 * registered under their names when the program loads. On load it copies the number and the date
 * from the boxes of its source desk, then closes that desk on the next event-loop turn. Picking a
 * number from the list fills the date from that stored number. The print button prints with the
 * events or the registration model and closes the window. On close, a configuration with
 * reabreFonte shows the desk again modally, once.
 */
#include "school/frmimpressao.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace orv {

FrmImpressaoTalao::FrmImpressaoTalao(const ConfiguracaoDoTalao& config)
    : Screen(config.nome, config.titulo), m_config(config)
{
    txtorcamento = named<SortedCombo>("txtorcamento", this);
    txtorcamento->setSorted(false);
    // The number list is read from the origin's file and table, both when it drops down and when
    // it takes focus.
    txtorcamento->setSource({talao::arquivo(config.origem), talao::tabela(config.origem), "norcamento"},
                            SortedCombo::OnDropDown | SortedCombo::OnFocus);
    txtorcamento->setOnError([](const Error& e) { TrataErro(e); });
    txtData = named<QLineEdit>("txtData", this);
    lblData = named<QLabel>("lblData", "Data:", this);
    Label1 = named<QLabel>("Label1", config.rotulo, this);
    cmdImpressao = named<QPushButton>("cmdImpressao", this);
    if (config.botaoComImagem) {
        cmdImpressao->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
        cmdImpressao->setToolTip(QStringLiteral("Imprimir"));
    } else {
        cmdImpressao->setText(QStringLiteral("&IMPRIMIR"));
    }
    cmdImpressao->setDefault(true);

    auto* g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(txtorcamento, 0, 1);
    g->addWidget(lblData, 1, 0);
    g->addWidget(txtData, 1, 1);
    g->addWidget(cmdImpressao, 2, 0, 1, 2);
    // Either way the print button heads the chain; only frmimpressao3 takes the date box before
    // the number box.
    if (config.dataAntesDoNumero) chainTabOrder({cmdImpressao, txtData, txtorcamento});
    else chainTabOrder({cmdImpressao, txtorcamento, txtData});
    // Enter in a box presses the print button; Esc only closes a dropped list.
    installDefaultButtonOnEnter(this);

    connect(cmdImpressao, &QPushButton::clicked, this, &FrmImpressaoTalao::imprimir);
    connect(txtorcamento, &QComboBox::activated, this, [this](int i) { escolherNumero(txtorcamento->itemText(i)); });
}

void FrmImpressaoTalao::load()
{
    txtorcamento->dropDown();
    // The desk is read (loaded hidden when it is not open), then closed once this window's
    // loading is over: the desk may be the one whose handler opened this window.
    txtorcamento->setEditText(screenBoxText(m_config.fonte, "txtorcamento"));
    txtData->setText(screenBoxText(m_config.fonte, "txtData"));
    const QString fonte = m_config.fonte;
    QTimer::singleShot(0, qApp, [fonte] {
        auto& reg = ScreenRegistry::instance();
        // The desk is unloaded only when it was loaded and accepted its close; a desk that refuses
        // to close stays.
        if (QWidget* w = reg.loaded(fonte); w && w->close()) reg.unload(fonte);
    });
    cmdImpressao->setFocus();
}

void FrmImpressaoTalao::escolherNumero(const QString& numero)
{
    Guarded([&] {
        const auto data = talao::dataDoNumero(m_config.origem, numero);
        // A number with no stored row raises a no-current-record error, which Guarded reports;
        // both boxes keep their text.
        if (!data) throw Error::noCurrentRecord();
        // A stored date that is not valid empties the date box instead of showing it.
        txtData->setText(data->isValid() ? ptbr::formatDate(*data) : QString());
        txtorcamento->setEditText(numero);
    });
}

void FrmImpressaoTalao::imprimir()
{
    const talao::Modelo modelo = m_config.eventos ? talao::modeloEventos() : talao::modeloInscricao();
    talao::imprimirOuAvisar(m_config.origem, modelo, txtorcamento->currentText(), txtData->text());
    txtorcamento->setEditText(QString());
    close();
}

void FrmImpressaoTalao::closeEvent(QCloseEvent* e)
{
    Screen::closeEvent(e);
    // It goes on only for an accepted close of a configuration that asks for it; m_reaberta keeps
    // a second closeEvent from showing the desk twice.
    if (!e->isAccepted() || !m_config.reabreFonte || m_reaberta) return;
    m_reaberta = true;
    // Shown once this window has gone, so that no modal run starts inside a closing window.
    const QString fonte = m_config.fonte;
    QTimer::singleShot(0, qApp, [fonte] { ScreenRegistry::instance().show(fonte, ShowMode::Modal); });
}

namespace {
const bool kRegistradas = [] {
    using talao::Origem;
    // Fields follow ConfiguracaoDoTalao's order; for example frmimpressao4 captions its box
    // "Recibo :", lists the Eventos origin, copies from and reopens frmcupom2, prints the
    // convention heading and keeps the number box before the date.
    const ConfiguracaoDoTalao telas[] = {
        {"frmimpressao1", "Impressão", "Cupom:", false, Origem::Inscricoes, "frmcupom", false, false, false},
        {"frmimpressao3", "Imprimir", "Cupom:", true, Origem::Eventos, "frmcupom2", true, false, true},
        {"frmimpressao4", "Imprimir", "Recibo :", false, Origem::Eventos, "frmcupom2", true, true, false},
    };
    for (const ConfiguracaoDoTalao& c : telas)
        ScreenRegistry::add(c.nome, [c] { return static_cast<QWidget*>(new FrmImpressaoTalao(c)); });
    return true;
}();
} // namespace

} // namespace orv
