/*
 * Builds the bank reconciliation screen: an import button above a read-only, row-selecting grid
 * fed by the paged query from fiscal::novoModeloConciliacao. load lists the table once and starts
 * a five-second timer, and each tick calls atualizar, which lists the table again through
 * fiscal::listarConciliacao and puts the grid back at the row that was on top. importar first
 * settles any earlier import whose save went unanswered (m_duvida). It then asks for a file, reads
 * it with fiscal::lerExtrato, and stops with a message on each failed state. Otherwise it stores
 * the lines through m_duvida and lists the table again.
 */
#include "fiscal/frmconciliacao.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "fiscal/conciliacao.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/ui/layout.h"
#include "platform/ui/pagedquery.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmconciliacao", FrmConciliacao);

namespace {
using titulo::kAdvertencia;
// Timer period in milliseconds: 5000 ms makes atualizar run every five seconds.
constexpr int kIntervalo = 5000;
} // namespace

FrmConciliacao::FrmConciliacao() : Screen("frmconciliacao", " Conciliação Bancária")
{
    resize(760, 520);
    auto* v = new QVBoxLayout(this);
    Command1 = named<QPushButton>("Command1", "IMPORTAR  EXTRATO  BANCÁRIO", this);
    v->addWidget(Command1);
    DBGrid1 = named<QTableView>("DBGrid1", this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade = fiscal::novoModeloConciliacao(this);
    // Errors the paged model raises while it fetches further rows are shown through TrataErro
    // rather than lost.
    m_grade->setOnError([](const Error& e) { TrataErro(e); });
    DBGrid1->setModel(m_grade);
    v->addWidget(DBGrid1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kIntervalo);
    connect(Timer1, &QTimer::timeout, this, &FrmConciliacao::atualizar);
    connect(Command1, &QPushButton::clicked, this, &FrmConciliacao::importar);
}

void FrmConciliacao::load()
{
    // The grid is filled before the timer starts, so lines show at once instead of after the first
    // five-second tick.
    atualizar();
    Timer1->start();
}

void FrmConciliacao::atualizar()
{
    // rowAt(0) is -1 on an empty grid, so it is clamped to 0. visiveis is the number of rows that
    // fit: a 240 px viewport with 24 px rows gives 10, and both max(1) guards keep it at least 1
    // for a zero height.
    const int topo = std::max(0, DBGrid1->rowAt(0));
    const int visiveis =
        std::max(1, DBGrid1->viewport()->height() / std::max(1, DBGrid1->verticalHeader()->defaultSectionSize()));
    Guarded([this] { fiscal::listarConciliacao(m_grade); });
    // Back where the user had it: past the first page, the lines counted as Ctrl+End counts them (read page
    // after page, the end of a long statement took seconds at every refresh).
    if (m_grade->rowCount() < topo + visiveis) m_grade->countEveryRow();
    // The grid scrolls back only when the old top row still exists after the new listing; with
    // topo 40 and 30 rows now listed, it stays at its start.
    if (topo > 0 && topo < m_grade->rowCount())
        DBGrid1->scrollTo(m_grade->index(topo, 0), QAbstractItemView::PositionAtTop);
}

void FrmConciliacao::importar()
{
    // An import whose outcome was not known is asked about before another file is chosen: stored, its lines are
    // listed; imported again, they would be there twice.
    if (!m_duvida.mayStore([this](const QString&) { atualizar(); })) return;
    // Only the folder of the last statement path kept in the "extrato_bancario" setting is used as
    // the dialog's starting place, not its file name.
    const QString padrao = mapLegacyPath(Settings::instance().value("extrato_bancario"));
    const QString caminho =
        Prompter::current().openFile("Extrato Bancário", QFileInfo(padrao).absolutePath(), "Texto (*.txt);;Todos (*)");
    // An empty path means the dialog was cancelled; nothing is read.
    if (caminho.isEmpty()) return;
    const fiscal::Extrato e = fiscal::lerExtrato(caminho);
    // Each failed reading state shows its own message and returns before anything is stored;
    // LinhasRuins lists every line reported in e.erros.
    switch (e.estado) {
    case fiscal::Extrato::NaoLido:
        MsgBox("Não foi possível ler o arquivo " + caminho + ".", Buttons::Ok, Icon::Warning, kAdvertencia);
        return;
    case fiscal::Extrato::NaoTexto:
        MsgBox("O arquivo " + caminho + " não é um extrato em texto.", Buttons::Ok, Icon::Warning, kAdvertencia);
        return;
    case fiscal::Extrato::LinhasRuins:
        MsgBox("Extrato não importado. Corrija as linhas:\n" + e.erros.join('\n'), Buttons::Ok, Icon::Warning,
               kAdvertencia);
        return;
    case fiscal::Extrato::Lido: break;
    }
    // The write goes through m_duvida.store, so a save the server did not answer is remembered for
    // the next import; when Guarded reports a failure there is no success message and no new
    // listing.
    if (!Guarded([&] { m_duvida.store([&] { fiscal::gravarExtrato(e.linhas); }); })) return;
    MsgBox("Arquivo Importado com sucesso !! ");
    atualizar();
}

} // namespace orv
