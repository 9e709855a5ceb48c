#pragma once
#include "ministers/copia.h"
#include <QString>

// The minister export: the minister shown on the ministers' register carried into the
// congregation's leader block, a subsidy account, a new convention registration or the health
// plan. Each target is a copy table; the export itself writes no table.
namespace orv::ministers {

// The source of the proposed convention number in a copy (no box of the register).
inline const QString kNumeroProposto = QStringLiteral("#numeroproposto");

// The number proposed to a new convention registration: the largest of torvesan plus 1, "1" for
// an empty table, as plain text.
QString numeroPropostoConvencao();

// Register boxes into the congregation's leader block: ten boxes, the number into two of them.
const TabelaDeCopia& obreiroParaCongregacao();
// Twelve boxes into the subsidy screen, each into the box of the same name.
const TabelaDeCopia& obreiroParaSubsidio();
// Seventeen boxes into the health-plan screen, each into the box of the same name.
const TabelaDeCopia& obreiroParaPlanoDeSaude();
// Into the convention screen: 42 boxes, the proposed number twice, seven code and user boxes, and
// the approval date as the consecration. The minister's own number, convention number and
// consecration text stay behind.
const TabelaDeCopia& obreiroParaConvencao();

} // namespace orv::ministers
