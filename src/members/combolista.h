#pragma once
#include "members/membrosdados.h"

namespace orv {
class SortedCombo;
} // namespace orv
class QWidget;

namespace orv::members {

// A combo over one of the small tables (admission, day, month, year): its list keeps the
// table's order, and a choice is read back from the table (3021 when the entry is gone).
SortedCombo* comboDaLista(QWidget* parent, const char* name, Lista l);

// The combo lists a field of every row of the table, refilled as asked (on drop-down by
// default); a failed refill goes to the error reporter. Its width comes from the box, not from
// measuring each entry.
void listarDaTabela(SortedCombo* c, const QString& tabela, const QString& campo, int refazer = 1);

} // namespace orv::members
