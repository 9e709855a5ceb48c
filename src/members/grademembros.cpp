/*
 * These functions build the read-only member grids and fill them from a Grade. novaGrade must
 * create the view, because mostrarGrade casts the model to the QStandardItemModel made there.
 */
#include "members/grademembros.h"
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace orv::members {

QTableView* novaGrade(const QString& name, QWidget* parent)
{
    auto* v = new QTableView(parent);
    v->setObjectName(name);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->setDefaultSectionSize(18);
    v->setModel(new QStandardItemModel(v));
    return v;
}

void mostrarGrade(QTableView* grade, const Grade& g)
{
    auto* m = static_cast<QStandardItemModel*>(grade->model());
    m->clear();
    m->setColumnCount(g.campos.size());
    m->setHorizontalHeaderLabels(g.campos);
    m->setRowCount(g.linhas.size());
    for (int r = 0; r < g.linhas.size(); ++r) {
        const QStringList& linha = g.linhas.at(r);
        for (int c = 0; c < linha.size(); ++c) {
            auto* it = new QStandardItem(linha.at(c));
            // The first cell of each row carries the row's rowid under Qt::UserRole. When there
            // are fewer keys than rows, value() gives an empty QVariant.
            if (c == 0) it->setData(g.chaves.value(r), Qt::UserRole);
            m->setItem(r, c, it);
        }
    }
}

} // namespace orv::members
