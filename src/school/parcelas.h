#pragma once
#include "accounts/pagar.h"
#include <QDate>
#include <QList>
#include <QString>

// The registration's balance as monthly receivables of the treasury.
namespace orv::escola {

// The day to use in a month for a due day: the 31st becomes the month's length by the table of the
// Bible school (February 28, leap years included); other days stay.
int Verifica_dia(int dia, int mes);
// The due date of instalment k (1 for the first) from the first due date: the same day k - 1 months
// on, by Verifica_dia; a 29th or 30th that February lacks becomes its last day.
QDate vencimentoDaParcela(const QDate& primeiro, int k);
// The amounts of n instalments of a balance in whole cents; the last one takes the remainder
// (100,00 in 3: 33,33, 33,33 and 33,34).
QList<double> valoresDasParcelas(double saldo, int n);

// What the posting reads from the desk.
struct TermosDasParcelas {
    QDate primeiroVencimento;
    int contagem = 0; // read by leading digits; below 1 posts nothing
    double saldo = 0;
    QString nome, fone, forma;
    QDate dataDaInscricao;
};
// LancaParcelas: one receivable of pagar per instalment of registration `numero`; none when nothing is owed.
QList<accounts::LinhaPagar> LancaParcelas(const TermosDasParcelas& t, qint64 numero);

// Inside the write's transaction: the instalments of registration `numero` posted as `lancadas` become `novas`
// (nothing written when they are the same). False, and nothing written, when those stored are no longer as posted:
// one received, changed or removed since, or another added.
bool refazerParcelas(qint64 numero, const QList<accounts::LinhaPagar>& lancadas,
                     const QList<accounts::LinhaPagar>& novas);

// The payee code of registration `numero`'s instalments: "15" and the number in 8 digits ("1500000042").
QString credorDaInscricao(qint64 numero);
// An instalment as posted (and as the receivables screens may have changed it since).
struct ParcelaLancada {
    QString descricao; // "01 Parcela"
    QDate vencimento;
    QString valor;
    bool recebida = false; // written off as received (pago 1) in Contas a Receber
    QDate recebimento;     // the day it was received, when it was
};
// The instalments of registration `numero` in the main file's pagar, on the registration account, by due date.
QList<ParcelaLancada> parcelasLancadas(qint64 numero);

} // namespace orv::escola
