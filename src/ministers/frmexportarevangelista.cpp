/*
 * Shows the dialog that sends the ministers' register's card on to four targets: health plan,
 * congregation, convention and subsidy. Each tool button holds one transfer from the static
 * botoes() table and is turned off when its target is missing. exportar reads the register's boxes
 * through the button's copy table. For the convention it proposes a new number only when the name
 * is not registered yet. It then transfers the values, closes the dialog and unloads the register.
 */
#include "ministers/frmexportarevangelista.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "ministers/convencao.h"
#include "ministers/exportacao.h"
#include "platform/os/ptbr.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QFontMetrics>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

namespace orv {

ORVELA_SCREEN("frmexportarevangelista", FrmExportarEvangelista);

namespace {
const QString kCadastro = QStringLiteral("frmcadobreiros");

// Twips to pixels: {2520, 1800, 2295, 1575} gives {168, 120, 153, 105}.
QRect pixels(const QRect& t) { return {t.x() / 15, t.y() / 15, t.width() / 15, t.height() / 15}; }

ministers::Escolha escolha(const QString& alvo, const ministers::TabelaDeCopia& tabela, bool limpa, bool mostra)
{
    // Every target here needs the right "pastores". The card flags and the show flag differ per
    // button.
    return {.alvo = alvo, .direito = "pastores", .tabela = tabela, .cartaoLimpo = limpa, .mostrar = mostra};
}

QStyle::StandardPixmap figura(const QString& botao)
{
    static const QHash<QString, QStyle::StandardPixmap> figuras = {
        {"Command1", QStyle::SP_DirHomeIcon},
        {"Command2", QStyle::SP_FileDialogDetailedView},
        {"Command3", QStyle::SP_DialogApplyButton},
        {"Command4", QStyle::SP_MessageBoxInformation},
    };
    // A button name missing from the table gets the file icon.
    return figuras.value(botao, QStyle::SP_FileIcon);
}
} // namespace

const QList<FrmExportarEvangelista::Botao>& FrmExportarEvangelista::botoes()
{
    // The congregation keeps its own data: only the leader block, written in full, changes.
    static const QList<Botao> b = {
        {"Command4",
         "Plano de Saúde",
         {120, 120, 2295, 1575},
         escolha("frmmedica", ministers::obreiroParaPlanoDeSaude(), true, true)},
        {"Command1",
         "Cadastro de Congregação",
         {2520, 120, 2295, 1575},
         escolha("frmcongregacao", ministers::obreiroParaCongregacao(), false, false)},
        {"Command2",
         "TORVESAN",
         {120, 1800, 2295, 1575},
         escolha("frmtorvesan", ministers::obreiroParaConvencao(), true, true)},
        {"Command3",
         "SUBSÍDIO",
         {2520, 1800, 2295, 1575},
         escolha("frmsubsidio", ministers::obreiroParaSubsidio(), true, false)},
    };
    return b;
}

FrmExportarEvangelista::FrmExportarEvangelista() : Screen("frmexportarevangelista", " Exportar Obreiro")
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // 328 x 233 pixels.
    setFixedSize(4920 / 15, 3495 / 15);
    for (const Botao& b : botoes()) {
        auto* botao = new QToolButton(this);
        botao->setObjectName(b.nome);
        botao->setText(QString::fromUtf8(b.legenda));
        botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        botao->setIcon(style()->standardIcon(figura(b.nome)));
        botao->setIconSize({48, 48});
        botao->setGeometry(pixels(b.twips));
        // A caption wider than its button is set smaller rather than cut.
        QFont letra = botao->font();
        // The font shrinks in 0.5-point steps until the caption fits within the button width minus
        // 10 pixels, and never below 6 points. A 9-point caption too wide by one step ends at 8.5
        // points.
        while (letra.pointSizeF() > 6 && QFontMetrics(letra).horizontalAdvance(botao->text()) > botao->width() - 10)
            letra.setPointSizeF(letra.pointSizeF() - 0.5);
        botao->setFont(letra);
        // A target the program lacks cannot be chosen.
        botao->setEnabled(ScreenRegistry::instance().has(b.escolha.alvo));
        // b refers to the static table, so the reference stays valid for as long as the button
        // exists.
        connect(botao, &QToolButton::clicked, this, [this, &b] { exportar(b); });
    }
    // The members are found by the object names set in the loop.
    Command1 = findChild<QToolButton*>("Command1");
    Command2 = findChild<QToolButton*>("Command2");
    Command3 = findChild<QToolButton*>("Command3");
    Command4 = findChild<QToolButton*>("Command4");
}

void FrmExportarEvangelista::exportar(const Botao& b)
{
    // Always the ministers' register: loaded afresh (and empty) when nothing had opened it.
    ministers::Valores obreiro = ministers::lerCaixas(ScreenRegistry::instance().screen(kCadastro), b.escolha.tabela);
    // The dialog closes during the export: what follows needs only these copies.
    ministers::Escolha e = b.escolha;
    // Only a table that copies kNumeroProposto gets the convention check, and break stops at the
    // first such entry.
    for (const ministers::Copia& c : b.escolha.tabela)
        if (c.de == ministers::kNumeroProposto) {
            // A minister the convention already has is shown his registration, not given a second number.
            std::optional<ministers::RegistroConvencao> registrado;
            const QString nome = obreiro.value("TXTNOME").trimmed();
            if (!Guarded([&] {
                    // An empty name, or the empty-text marker, skips the lookup, so the card gets
                    // a newly proposed number.
                    if (!nome.isEmpty() && nome != ptbr::kEmptyText) registrado = ministers::registroConvencao(nome);
                    if (!registrado) obreiro.insert(c.de, ministers::numeroPropostoConvencao());
                }))
                return;
            if (registrado) {
                // With the table cleared nothing is copied. The target gets only a message, the
                // registered name in txtnome and a call by name to carregaPorNome.
                e.tabela.clear();
                e.depoisDeCopiar = [r = *registrado](QWidget* convencao) {
                    MsgBox("Obreiro já cadastrado na TORVESAN com a Ficha " + r.ficha + ".", Buttons::Ok,
                           Icon::Information, titulo::kVoved);
                    setBoxText(findBox(convencao, "txtnome"), r.nome);
                    QMetaObject::invokeMethod(convencao, "carregaPorNome");
                };
            }
            break;
        }
    // The register's values are copied: it closes with the dialog, before the target is shown.
    QPointer<FrmExportarEvangelista> dialogo(this);
    // The register is unloaded in the closing callback, after the values were read, so the
    // target's data does not depend on it.
    ministers::transferir(e, obreiro, [dialogo] {
        if (dialogo) dialogo->close();
        ScreenRegistry::instance().unload(kCadastro);
    });
}

} // namespace orv
