/*
 * Runs a receipt search as the name is typed. Each change to the name box restarts a one-shot
 * timer, so the receipt model lists only once typing pauses. consultar refreshes the model and
 * selects the first row's number column. A double click hands the current row's number to the
 * frmlocficha screen, shows that screen and closes this one.
 */
#include "income/frmgraderecibos.h"
#include "income/frmlocficha.h"
#include "income/recibosconsulta.h"
#include "platform/ui/layout.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmGradeRecibos", FrmGradeRecibos);

FrmGradeRecibos::FrmGradeRecibos() : Screen("frmGradeRecibos", " Localizar Recibos")
{
    auto* outer = new QVBoxLayout(this);
    auto* frameNome = new QGroupBox("Digite o Nome do Favorecido", this);
    auto* l1 = new QVBoxLayout(frameNome);
    txtgerente = named<QLineEdit>("txtgerente", frameNome);
    l1->addWidget(txtgerente);
    outer->addWidget(frameNome);

    auto* frameGrade = new QGroupBox("Resultado da consulta ", this);
    auto* l2 = new QVBoxLayout(frameGrade);
    Grade2 = named<QTableView>("Grade2", frameGrade);
    m_grade = new income::GradeRecibos(this);
    Grade2->setModel(m_grade);
    Grade2->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade2->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade2->verticalHeader()->hide();
    const int twips[] = {200, 700, 3400, 1000, 3500, 800};
    // The widths are in twips at 15 per pixel: 3400 becomes 226 pixels.
    for (int c = 0; c < 6; ++c) Grade2->setColumnWidth(c, twips[c] / 15);
    keepHeadingsWhole(Grade2);
    l2->addWidget(Grade2);
    outer->addWidget(frameGrade, 1);
    resize(720, 420);

    // A key does not wait for the receipts of the text so far: the grid is read once typing pauses.
    m_pausa = new QTimer(this);
    m_pausa->setObjectName("tmrPausa");
    m_pausa->setSingleShot(true);
    m_pausa->setInterval(kPausa);
    connect(m_pausa, &QTimer::timeout, this, &FrmGradeRecibos::consultar);
    // Typing "ANA" quickly restarts the timer three times and gives a single query after the last
    // key.
    connect(txtgerente, &QLineEdit::textChanged, m_pausa, qOverload<>(&QTimer::start));
    connect(Grade2, &QTableView::doubleClicked, this, &FrmGradeRecibos::escolher);
}

void FrmGradeRecibos::consultar()
{
    m_grade->listar(txtgerente->text());
    // Column 1 holds the receipt number that escolher reads.
    if (m_grade->rowCount() > 0) Grade2->setCurrentIndex(m_grade->index(0, 1));
}

void FrmGradeRecibos::escolher()
{
    const QModelIndex atual = Grade2->currentIndex();
    const QString numero = atual.isValid() ? m_grade->index(atual.row(), 1).data().toString()
                                           : m_grade->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString();
    auto* loc = ScreenRegistry::instance().get<FrmLocFicha>("frmlocficha");
    // Without the lookup screen nothing is handed over, and this window stays open.
    if (!loc) return;
    loc->txtlocrecibo->setText(numero);
    ScreenRegistry::instance().show("frmlocficha", ShowMode::Modeless);
    close();
}

} // namespace orv
