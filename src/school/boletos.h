#pragma once
#include "platform/error.h"
#include <QDate>
#include <QList>
#include <QString>

// The Bible school's bank slips, recorded for the outside bank-slip program: a payer row in TBSAC
// (I:\ALTERA.mdb) and a slip row in tbdados (I:\dados.mdb).
namespace orv::escola {

// The postal-code rule: only a code of digits passes (no dash, not empty).
bool cepAceito(const QString& cep);
// CEPSAC: the digits padded with zeros to 8.
QString cepDoSacado(const QString& cep);
// CGCCPFSAC: a number padded with zeros to 14 digits; any other text unchanged.
QString cgcCpfDoSacado(const QString& numero);

// The issuer's installation values; complete when branch, account and check digit have their lengths.
struct Cedente {
    QString nome, agencia, conta, dac, instrucao2;
    bool completo() const;
};
Cedente cedente();

// A slip as the desk gives it.
struct Boleto {
    QString registro; // the registration number (empty before the save)
    QString nome, endereco, cpf, bairro, cep, cidade, estado;
    QDate vencimento;
    QDate documento; // the registration date
    QString valor;   // as the box shows it
};
// Adds the payer row and the slip row in one transaction over both files (the slip number taken inside it):
// on the server both or neither is stored. Two SQLite files commit one after the other (the payer first): when
// the slip is refused after the payer was stored, BoletoPendente says so. Returns the slip's number ("00001").
QString gravarBoleto(const Boleto& b);
// A payer stored whose slip was not: its message says so, and that the same button writes the slip alone.
class BoletoPendente : public Error {
public:
    BoletoPendente(const Boleto& b, const Error& causa, bool deNovo = false);
    Boleto boleto;
};
// Adds the slip row alone, its payer already stored; refused, BoletoPendente again. Returns its number.
QString gravarSoOBoleto(const Boleto& b);

// A slip as recorded for a registration: its number, its due date (invalid when the row holds none) as the
// row's text, and its value.
struct BoletoGravado {
    QString numero;
    QDate vencimento;
    QString datavenc;
    QString valor;
};
// The slips recorded for registration `numero` of participant `nome`, in the order of their numbers: those under its
// number (NUMDOC), and those of a payer of that name recorded before the registration had a number (NUMDOC empty),
// as a slip recorded at the desk before SALVAR is.
QList<BoletoGravado> boletosDaInscricao(qint64 numero, const QString& nome);

} // namespace orv::escola
