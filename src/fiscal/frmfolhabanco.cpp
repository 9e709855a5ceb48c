/*
 * Registers one read-only grid screen per bank listed in kBancos, each bound to its own view, plus
 * a cash-book grid screen with an export button. A bank screen's grid is built in the constructor
 * but gets its model only in load, which queries the bank's view and hands errors to TrataErro.
 */
#include "fiscal/frmfolhabanco.h"
#include "common/trataerro.h"
#include "fiscal/folhadados.h"
#include "platform/ui/layout.h"
#include "platform/ui/pagedquery.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {
namespace {

// One bank screen: the name it is registered and opened under, its window title, and the view its
// grid is filled from.
struct Banco {
    const char* nome;
    const char* titulo;
    const char* visao;
};
const Banco kBancos[] = {
    {"FRMFOLHABRADESCO", " FOLHA BRADESCO", "folhaBRADESCOCHEQUE"},
    {"FRMFOLHAHSBC", " FOLHA HSBC", "FOLHAHSBC"},
    {"FRMFOLHANOSSACAIXA", " FOLHA NOSSA CAIXA", "FOLHANOSSACAIXA"},
    {"FRMFOLHACAIXA", " FOLHA CAIXA ECONOMICA FEDERAL", "FOLHACAIXA"},
    {"FRMFOLHABANESPA", " FOLHA BANESPA", "FOLHABANESPA"},
    {"FRMFOLHABRASIL", " FOLHA BANCO DO BRASIL", "FOLHABRASIL"},
    {"FRMFOLHAUNIBANCO", " FOLHA UNIBANCO", "FOLHAUNIBANCO"},
    {"FRMFOLHAITAU", " FOLHA ITAU", "FOLHAITAU"},
};

// Runs at static initialisation, so every bank screen is registered before any is opened; the flag
// exists only to make the loop run.
const bool kRegistrados = [] {
    for (const Banco& b : kBancos)
        ScreenRegistry::add(b.nome,
                            [b] { return static_cast<QWidget*>(new FrmFolhaBanco(b.nome, b.titulo, b.visao)); });
    return true;
}();

} // namespace

ORVELA_SCREEN("frmgradefolhacaixa", FrmGradeFolhaCaixa);

FrmFolhaBanco::FrmFolhaBanco(const QString& nome, const QString& titulo, const QString& visao)
    : Screen(nome, titulo), m_visao(visao)
{
    resize(960, 480);
    DBGrid1 = named<QTableView>("DBGrid1", this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    (new QVBoxLayout(this))->addWidget(DBGrid1);
}

void FrmFolhaBanco::load()
{
    PagedQuery* m = fiscal::novoModeloBanco(m_visao, this);
    // The error handler is set before the query, so a failure on the first load is reported too.
    m->setOnError([](const Error& e) { TrataErro(e); });
    DBGrid1->setModel(m);
    keepHeadingsWhole(DBGrid1);
    m->query({}, {}); // every card of the bank
}

FrmGradeFolhaCaixa::FrmGradeFolhaCaixa() : Screen("frmgradefolhacaixa", "Grade Livro Caixa")
{
    resize(640, 420);
    auto* v = new QVBoxLayout(this);
    grdItens = named<QTableWidget>("grdItens", this);
    Text1 = named<QLineEdit>("Text1", this);
    Command1 = named<QPushButton>("Command1", "EXPORTAR PARA LANÇAMENTO", this);
    Command1->setEnabled(false);
    v->addWidget(grdItens);
    v->addWidget(Text1);
    v->addWidget(Command1);
}

} // namespace orv
