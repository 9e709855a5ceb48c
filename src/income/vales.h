#pragma once
#include <QString>
#include <QStringList>

// The vouchers (table RecibosVale) are stored through the header-table functions of
// tesouraria.h; here is their slip for the voucher printer's share.
namespace orv::income {

inline const QString kTabelaVales = QStringLiteral("RecibosVale");
// The share the voucher slips go to.
inline const QString kShareVale = QStringLiteral("GENERICO");

// A stored voucher as its slip shows it: the boxes' texts as they stand.
struct ValeImpresso {
    QString igreja; // the church's name line (imprimirVale takes the setting church_name)
    QString numero;
    QString data;
    QString nome;
    QString rg;
    QString cic;
    QString referente;
    QString valor;
};

// The 25 lines of the 40-column slip the payee signs: the church, " V A L E " and the number,
// the date, payee, identity numbers, purpose, the amount in double-width bold (ESC SO, ESC E),
// the signature line and the bytes 02 02, then blank lines.
QStringList linhasDoVale(const ValeImpresso& v);
// Writes the slip to the voucher printer's share (Windows-1252, CR LF); a share that cannot be
// written is an orv::Error. The church's name line is the setting church_name.
void imprimirVale(ValeImpresso v);

} // namespace orv::income
