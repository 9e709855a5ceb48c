/*
 * Defines the three promotion screens and registers each one under its screen name at
 * initialization. Each screen lays its buttons in a centred column from fixed twip sizes. A click
 * builds an Escolha from the source register's current boxes and its rank's copy table, then hands
 * it to ministers::transferir. Only when that succeeds are the source register and this screen
 * unloaded.
 */
#include "ranks/frmpromocao.h"
#include "ministers/transferencia.h"
#include "platform/ui/screenregistry.h"
#include "ranks/postos.h"
#include <QPushButton>

namespace orv {

namespace {
const QString kObreiros = QStringLiteral("frmcadobreiros");

const bool registrados = [] {
    for (const FrmPromocao::Modelo& m : FrmPromocao::modelos())
        ScreenRegistry::add(m.tela, [&m] { return static_cast<QWidget*>(new FrmPromocao(m)); });
    return true;
}();

// The buttons from the highest rank down to the one below the source's.
QList<FrmPromocao::Botao> botoes(int quantos)
{
    // The ranks are listed highest first, so first(quantos) keeps the ranks above the source. The
    // presbyters take 2 (PASTOR, EVANGELISTA) and the cooperators take all 4.
    const QList<FrmPromocao::Botao> todos = {{"Command4", "PASTOR", kObreiros},
                                             {"Command3", "EVANGELISTA", "frmcadevangelista"},
                                             {"Command2", "PRESBITERO", "frmcadpresbiteros"},
                                             {"Command1", "DIACONO", "frmcaddiacono"}};
    return todos.first(quantos);
}
} // namespace

const QList<FrmPromocao::Modelo>& FrmPromocao::modelos()
{
    static const QList<Modelo> m = {
        {"frmexportarpresbiteros", " Exportar Prebitero", "frmcadpresbiteros", {3015, 1350}, botoes(2)},
        {"frmexportarDiaconos", " Exportar Diacono", "frmcaddiacono", {3165, 1830}, botoes(3)},
        {"frmexportarObreiros", " Exportar Cooperador", "frmcadcooperador", {3510, 2235}, botoes(4)},
    };
    return m;
}

FrmPromocao::FrmPromocao(const Modelo& m) : Screen(m.tela, m.titulo), m_modelo(m)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // At 15 twips per pixel, 3015 x 1350 twips gives a 201 x 90 client area.
    setFixedSize(m.twips / 15);
    // Buttons are 2655 twips wide and centred: on a 3015-twip screen the left edge is (3015 -
    // 2655) / 2 = 180 twips, 12 pixels. Each following button sits 480 twips below the last,
    // starting at 240.
    const int esquerda = (m.twips.width() - 2655) / 2;
    int topo = 240;
    for (const Botao& b : std::as_const(m_modelo.botoes)) {
        auto* botao = new QPushButton(b.palavra, this);
        botao->setObjectName(b.nome);
        botao->setGeometry(esquerda / 15, topo / 15, 2655 / 15, 375 / 15);
        topo += 480;
        // b refers into m_modelo.botoes, which belongs to this screen, so it lasts as long as the
        // buttons do.
        connect(botao, &QPushButton::clicked, this, [this, &b] { promover(b); });
    }
}

void FrmPromocao::promover(const Botao& b)
{
    const ranks::Posto* origem = ranks::postoDaTela(m_modelo.origem);
    const ministers::TabelaDeCopia tabela = ranks::copiaDaPromocao(*origem);
    // The source as it stands, unsaved edits included; an empty one when nothing had opened it.
    const ministers::Valores pessoa = ministers::lerCaixas(ScreenRegistry::instance().screen(m_modelo.origem), tabela);
    // Only the ministers' register asks for a right: the password came before this screen.
    const ministers::Escolha escolha = {.alvo = b.alvo,
                                        .direito = b.alvo == kObreiros ? QStringLiteral("pastores") : QString(),
                                        .tabela = tabela,
                                        .registro = b.palavra,
                                        .cartaoLimpo = true,
                                        .habilitaSalvar = true};
    // The names are taken as local copies before any unload; the second unload is of this very
    // screen.
    const QString origemTela = m_modelo.origem;
    const QString tela = m_modelo.tela;
    // A refused or failed transfer leaves both the source register and this screen loaded.
    if (!ministers::transferir(escolha, pessoa, {})) return;
    ScreenRegistry::instance().unload(origemTela);
    ScreenRegistry::instance().unload(tela);
}

} // namespace orv
