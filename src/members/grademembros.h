#pragma once
#include "members/listasdados.h"

class QTableView;

namespace orv::members {

// A read-only grid of member rows, captioned with the field names.
QTableView* novaGrade(const QString& name, QWidget* parent);
// Shows the rows in the grid; an empty Grade empties it.
void mostrarGrade(QTableView* grade, const Grade& g);

} // namespace orv::members
