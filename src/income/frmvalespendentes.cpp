/*
 * Lists the pending vouchers of the payee that the receipt screen shows, and copies one of them
 * into that screen. Each time the window is shown, DBGrid2 is refilled with the summary for the
 * receipt screen's payee. Command1 opens or closes DBGrid1, which lists the vouchers of the name
 * that load copied into the hidden TXTNOME. Choosing a row, by click or by keys, writes its
 * purpose and value into the receipt screen's boxes.
 */
#include "income/frmvalespendentes.h"
#include "common/trataerro.h"
#include "income/frmrecibos.h"
#include "income/recibosconsulta.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/userinput.h"
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("FRMVALESPENDENTES", FrmValesPendentes);

namespace {
// The window's closed and open heights; the grid toggle switches between them and keeps the width.
constexpr int kFechada = 1695 / 15;
constexpr int kAberta = 3525 / 15;
const QString kAbrir = QStringLiteral("ABRIR GRADE");
const QString kFechar = QStringLiteral("FECHAR GRADE");

// Builds a read-only grid that selects whole rows, with one column per caption.
QTableWidget* grade(QWidget* parent, const char* name, const QStringList& titulos)
{
    auto* g = named<QTableWidget>(name, parent);
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

// Replaces the grid's whole content: the row count follows the list, so an empty list leaves zero
// rows, and each cell gets a new item that the table takes over.
void poe(QTableWidget* g, const QList<QStringList>& linhas)
{
    g->setRowCount(int(linhas.size()));
    for (int r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < linhas[r].size(); ++c) g->setItem(r, c, new QTableWidgetItem(linhas[r][c]));
}
} // namespace

FrmValesPendentes::FrmValesPendentes() : Screen("FRMVALESPENDENTES", " VALES PENDENTES")
{
    auto* outer = new QVBoxLayout(this);
    DBGrid2 = grade(this, "DBGrid2", {"NOME", "VALOR"});
    outer->addWidget(DBGrid2);
    Label1 = named<QLabel>("Label1", this);
    Label1->setText("VALES PENDENTES");
    outer->addWidget(Label1);
    Command1 = named<QPushButton>("Command1", this);
    Command1->setText(kAbrir);
    outer->addWidget(Command1);
    DBGrid1 = grade(this, "DBGrid1", {"DT", "REFERENTE", "VALOR"});
    outer->addWidget(DBGrid1, 1);
    DBGrid1->hide();
    TXTNOME = named<QLineEdit>("TXTNOME", this);
    TXTNOME->hide();
    connect(Command1, &QPushButton::clicked, this, &FrmValesPendentes::abrirOuFecharGrade);
    connect(DBGrid1, &QTableWidget::cellClicked, this, [this](int r, int) { escolherVale(r); });
    loadRowsReachedByKeys(DBGrid1, [this](int r) { escolherVale(r); });
}

FrmRecibos* FrmValesPendentes::recibos() const
{
    return qobject_cast<FrmRecibos*>(ScreenRegistry::instance().loaded("frmrecibos"));
}

void FrmValesPendentes::load()
{
    resize(width(), kFechada);
    // The voucher grid is later queried by this copy, so it shows the payee as it stood at load
    // and not a name typed afterwards.
    if (FrmRecibos* r = recibos()) TXTNOME->setText(r->TXTNOME->currentText());
}

void FrmValesPendentes::showEvent(QShowEvent* e)
{
    Screen::showEvent(e);
    // Each time the receipt screen's payee box takes the focus the summary is read again.
    const FrmRecibos* r = recibos();
    // Falls back to the hidden copy when the receipt screen is not loaded.
    const QString nome = r ? r->TXTNOME->currentText() : TXTNOME->text();
    // A failing read leaves the grid with its previous rows.
    Guarded([&] {
        QList<QStringList> linhas;
        for (const income::ResumoVale& v : income::resumoDosVales(nome)) linhas.append({v.nome, v.soma});
        poe(DBGrid2, linhas);
    });
}

void FrmValesPendentes::mostrarVales()
{
    Guarded([&] {
        QList<QStringList> linhas;
        for (const income::Vale& v : income::valesDe(TXTNOME->text()))
            linhas.append({v.vencimento, v.referente, v.valor});
        poe(DBGrid1, linhas);
    });
}

void FrmValesPendentes::abrirOuFecharGrade()
{
    // The list is read again on every toggle, even when closing. The button's caption holds the
    // state: "ABRIR GRADE" means the grid is closed now.
    mostrarVales();
    const bool abrir = Command1->text() == kAbrir;
    DBGrid1->setVisible(abrir);
    resize(width(), abrir ? kAberta : kFechada);
    Command1->setText(abrir ? kFechar : kAbrir);
}

void FrmValesPendentes::escolherVale(int linha)
{
    FrmRecibos* r = recibos();
    // With no receipt screen loaded, or a row outside the grid, nothing is copied; columns 1 and 2
    // are REFERENTE and VALOR.
    if (!r || linha < 0 || linha >= DBGrid1->rowCount()) return;
    r->txtreferente->setText(DBGrid1->item(linha, 1)->text());
    r->txtvalor->setText(DBGrid1->item(linha, 2)->text());
}

} // namespace orv
