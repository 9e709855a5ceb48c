#pragma once
#include "platform/os/legacypaths.h"
#include "platform/print/rawprinter.h"
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The forty-column slips and the event coupon: the rows of one receipt (a Bible-school
// registration or an event receipt) and the lines printed from them.
namespace orv::talao {

// Whose rows a slip prints: the Bible school's registrations (itens1 of its own file, rank in
// cargo) or the convention's event receipts (itens2 of the main file, rank in registro).
enum class Origem { Inscricoes, Eventos };
DataFile arquivo(Origem o);
QString tabela(Origem o);

struct Linha {
    QString nome;  // the product's name
    QString qtde;  // as stored
    QString valor; // the line's total, as stored ("1.234,50")
};
struct Recibo {
    QString cliente, cargo;
    QList<Linha> linhas; // in the order they were written
};
// The lines of that number stored on that date, with their products; none when there is none.
std::optional<Recibo> ler(Origem o, qint64 numero, const QDate& data);
// The date of the first row of that number text; none when no row has it.
std::optional<QDate> dataDoNumero(Origem o, const QString& norcamento);

// What tells the slips apart from the coupon.
struct Modelo {
    QStringList cabecalho;   // the heading block, as printed
    bool comCargo = true;    // "NOME" and "CARGO" lines; else one "CLIENTE" line
    QString rotuloNumero;    // "Recibo: " or "Cupom: "
    QString titulo;          // "DESCRICAO" or "PRODUTO"
    QStringList rodape;      // printed centred between two "*" rules
    int linhasEmBranco = 15; // 40 blanks each, at the end
};
// The heading blocks of the registration slip and of the event slips, and the coupon's model,
// from the settings (each text cut at 40 characters).
Modelo modeloInscricao();
Modelo modeloEventos();
Modelo modeloCupom();

// The whole slip as a raw job for the default printer's port.
RawPrintJob montar(const Modelo& m, qint64 numero, const QDate& data, const Recibo& r);

// Prints the receipt of that number and date (as typed) with that model to the default printer's
// port. False, with nothing sent, when the number is no 32-bit whole number, the date no date,
// or no line of that number is stored on that date; a failed read or send is an Error.
bool imprimir(Origem o, const Modelo& m, const QString& numero, const QString& data);

// The same; when the receipt is not there, "Cupom não cadastrado" (critical, "Mensagem ao usuário");
// a failure goes to the error reporter.
void imprimirOuAvisar(Origem o, const Modelo& m, const QString& numero, const QString& data);

// "0.00" of the slips: a decimal comma and no thousands point ("1234,50", "3,33").
QString valor40(double v);

} // namespace orv::talao
