/*
 * Shows one column of totals for a rank. Each change of the hidden filter box refills the grid
 * with the lines ranks::totais gives for that rank and filter. Failures while filling are passed
 * to Guarded.
 */
#include "ranks/frmtotalpostos.h"
#include "ranks/telas.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

namespace {
const bool registered = ranks::registrarTelas<FrmTotalPosto>(&ranks::Posto::total);
} // namespace

FrmTotalPosto::FrmTotalPosto(const ranks::Posto& p) : Screen(p.total, QString()), m_posto(p)
{
    auto* v = new QVBoxLayout(this);
    Grade2 = named<QTableWidget>("Grade2", 0, 2, this);
    Grade2->verticalHeader()->hide();
    Grade2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade2->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade2->horizontalHeader()->setMinimumSectionSize(1);
    v->addWidget(Grade2);
    // Never seen: the filter of the count.
    txtnorcamento = named<QLineEdit>("txtnorcamento", this);
    txtnorcamento->hide();
    resize(220, 120);
    connect(txtnorcamento, &QLineEdit::textChanged, this, &FrmTotalPosto::preencher);
}

void FrmTotalPosto::load()
{
    // Two writes, so that the second always changes the text and fires preencher, even when the
    // box was already empty.
    txtnorcamento->setText("1");
    txtnorcamento->setText("");
}

void FrmTotalPosto::preencher()
{
    Guarded([this] {
        const QStringList totais = ranks::totais(m_posto, txtnorcamento->text());
        Grade2->setRowCount(0);
        // 10 and 2800 twips.
        Grade2->setColumnWidth(0, 1);
        Grade2->setColumnWidth(1, 187);
        Grade2->setHorizontalHeaderLabels({QString(), m_posto.cabecalhoTotal});
        for (const QString& total : totais) {
            const int row = Grade2->rowCount();
            Grade2->insertRow(row);
            Grade2->setItem(row, 1, new QTableWidgetItem(total));
        }
        // The first total is made current only when there is at least one row.
        if (Grade2->rowCount() > 0) Grade2->setCurrentCell(0, 1);
    });
}

} // namespace orv
