/*
 * Runs the subsidy reports: one for all accounts and one for the account picked by name. A
 * RegisterForm over subsidio holds the name list, the txtficha box and a hidden txtsistema box.
 * Picking a name copies the row's Ficha, Sistema and nome into them. Before either report runs,
 * stored figures that are not numbers are listed in a warning, and the report follows once the
 * warning is dismissed.
 */
#include "ministers/frmrelsubsidio.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "ministers/listas.h"
#include "ministers/obreiros.h"
#include "ministers/subsidio.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/registerscreen.h"
#include "platform/ui/screenregistry.h"
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmrelsubsidio", FrmRelSubsidio);

namespace {
QRect twips(int x, int y, int w, int h) { return {x / 15, y / 15, w / 15, h / 15}; }

// Figures the report reads as 0 are named before it runs: no account leaves a total unseen.
void avisarFigurasSemValor(const QStringList& figuras)
{
    // An empty list shows no message.
    if (figuras.isEmpty()) return;
    constexpr qsizetype kMostradas = 10;
    // At most 10 figures are listed: with 13, the first 10 show, followed by "... e mais 3.".
    QStringList linhas = figuras.mid(0, kMostradas);
    if (figuras.size() > kMostradas) linhas << "... e mais " + QString::number(figuras.size() - kMostradas) + ".";
    MsgBox("Estes valores guardados não são números: o relatório os conta como 0 nos saldos e nos totais.\n\n" +
               linhas.join('\n') + "\n\nCorrija-os no Cadastro de Subsídio.",
           Buttons::Ok, Icon::Warning, "Advertência");
}
} // namespace

FrmRelSubsidio::FrmRelSubsidio() : Screen("frmrelsubsidio", " Relatorio de Subsídios")
{
    // 5415 x 3360 twips give 361 x 224 pixels.
    setFixedSize(twips(0, 0, 5415, 3360).size());
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // txtsistema is never placed; it only carries the picked account's record number for porNome.
    m_form = std::make_unique<RegisterForm>(
        this, DataFile::Main, "subsidio",
        std::vector<FieldSpec>{{.field = {}, .box = "TXTNOME", .use = 0, .kind = BoxKind::List},
                               {.field = {}, .box = "txtficha", .use = 0},
                               {.field = {}, .box = "txtsistema", .use = 0, .kind = BoxKind::Hidden}});

    auto* geral = named<QGroupBox>("Frame1", "Geral", this);
    geral->setGeometry(twips(120, 120, 5175, 975));
    auto* porNome = named<QGroupBox>("Frame2", "Por Nome", this);
    porNome->setGeometry(twips(120, 1215, 5175, 2025));
    m_form->createBoxes(porNome);
    auto* rotulo = new QLabel("Nome :", porNome);
    rotulo->setGeometry(twips(120, 360, 735, 315));
    m_form->box("TXTNOME")->setGeometry(twips(840, 360, 4215, 315));
    m_form->box("txtficha")->setGeometry(twips(840, 840, 1215, 315));
    // The user cannot type in txtficha; it shows only what the name list copies.
    qobject_cast<QLineEdit*>(m_form->box("txtficha"))->setReadOnly(true);

    Command1 = named<QPushButton>("Command1", "Visualizar", geral);
    Command1->setGeometry(twips(1800, 360, 1575, 435));
    Command2 = named<QPushButton>("Command2", "Visualizar", porNome);
    Command2->setGeometry(twips(1800, 1380, 1575, 435));
    connect(Command1, &QPushButton::clicked, this, &FrmRelSubsidio::geral);
    connect(Command2, &QPushButton::clicked, this, &FrmRelSubsidio::porNome);

    // Made after createBoxes, since the list writes to TXTNOME, txtficha and txtsistema by name.
    m_listas = new ministers::ListasDeCadastro(
        *m_form,
        {{.caixa = "TXTNOME",
          .tabela = "subsidio",
          .campo = "nome",
          .copia = {{"Ficha", "txtficha"}, {"Sistema", "txtsistema"}, {"nome", "TXTNOME"}},
          .ordenada = true}},
        [](const std::function<void()>& f) { return Guarded(f); }, this);
}

FrmRelSubsidio::~FrmRelSubsidio() = default;

void FrmRelSubsidio::geral()
{
    // The check and the report share one Guarded step, so a failed check stops the report.
    Guarded([&] {
        // With false, the check covers every account; porNome passes true and the account's
        // number.
        avisarFigurasSemValor(ministers::figurasSemValor(false));
        RunReport({"C:\\OrvelaRel\\Relsubsidiogeral.rpt", {}, windowTitle(), 0});
    });
}

void FrmRelSubsidio::porNome()
{
    // Only a name that named an account gives its record number, also an account kept without a number copy.
    const QString ficha = m_form->text("txtsistema").trimmed();
    // The name must not be empty and txtsistema must pass numeroValido; otherwise the warning
    // shows and focus returns to the name list.
    if (m_form->text("TXTNOME").isEmpty() || !ministers::numeroValido(ficha)) {
        MsgBox("Selecione um NOME.", Buttons::Ok, Icon::Warning, "Advertência");
        m_form->focus("TXTNOME");
        return;
    }
    // The account prints as stored, also while the subsidy screen shows it; its number is the name chosen here.
    const QString arquivo = QStringLiteral("C:\\OrvelaRel\\Relsubsidio.rpt");
    // When this returns false, nothing prints; the same file and number go to the report below.
    if (!RegisterScreen::printsCardAsStored("frmsubsidio", arquivo, ficha, false)) return;
    Guarded([&] {
        // The figure check takes the number from ficha.toLongLong(), and the report selects
        // {subsidio.sistema} by the same text.
        avisarFigurasSemValor(ministers::figurasSemValor(true, ficha.toLongLong()));
        RunReport({arquivo, *comparacaoNumero("{subsidio.sistema}", ficha), windowTitle(), 0});
    });
}

} // namespace orv
