#pragma once
#include "platform/ui/registerform.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The subsidy accounts: one row of yearly figures per subsidised minister, 2006 to 2008, with
// each year's balance worked out on the screen and never stored.
namespace orv::ministers {

// The years of an account, left to right.
const QList<int>& anosDeSubsidio();

// The five boxes of a year's column, top to bottom: annual credit, monthly credit, debit,
// headquarters credit and balance ("txtca2006", "txtc2006", "txtd2006", "txtcs2006", "txts2006").
QStringList caixasDoAno(int ano);

// The field table: the 25 stored fields in the insert's order, the balances (only cleared) and
// the record number a browse step shows.
const std::vector<FieldSpec>& camposSubsidio();

// One year's column as the balance leaves it.
struct AnoDeSubsidio {
    QString anual;
    QString mensal;
    QString debito;
    QString sede;
    QString saldo;
};

// The stored figures that are no amount (letters kept from before the screen refused them), which
// the reports read as 0: one line each, "Ficha 3 - JOSE: Credito Anual 2007 "abc"", in the order of
// the numbers; of the account with that number only, when given; the monthly credits when asked.
QStringList figurasSemValor(bool comMensal, std::optional<qint64> sistema = std::nullopt);

// The balance of a year: an empty headquarters credit or balance becomes "0,00"; every box that
// holds an amount is shown "###,##0.00" (another text stays as typed); the balance is the annual
// credit minus the debit plus the headquarters credit, an empty one counting as 0. The monthly
// credit takes no part. A box among those three that holds no amount leaves the balance empty.
AnoDeSubsidio saldoDoAno(AnoDeSubsidio ano);

} // namespace orv::ministers
