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

} // namespace orv::members
