#pragma once
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

// What the convention screens read besides their register: ranks, statuses and the head office.
namespace orv::convention {

// What a pick from a lookup list names: the first row of the table whose field equals the
// picked text, the row with exactly that text first, else the first one equal but for case and
// accents. Every column of the row; 3021 (no current record) when there is none.
QSqlRecord linhaEscolhida(const QString& tabela, const QString& campo, const QString& texto);

// The head-office church, box by box in the order the double-click writes it. City, state and
// region are fixed; address, area code, district, president, telephone and postal code are
// installation settings (torvesan_matriz_endereco, _ddd, _bairro, _presidente, _telefone, _cep;
// empty until set).
QList<QPair<QString, QString>> matriz();

// The words a words column keeps for the amount: its words (Extenso); for an amount that has none
// (nothing, zero, no amount), words that are an empty form ("" or the insert's "0") stay as they are.
QString extensoDe(const QString& valor, const QString& atual);

// Writes the values into the registration at that rowid, in one transaction; 3021 (no current
// record) when it went away meanwhile. With the row as a screen loaded it (`carregado`), the write is
// refused when another workstation changed those values since (Error::changedElsewhere).
void gravaRegistro(const QVariant& rowid, const QList<QPair<QString, QVariant>>& valores,
                   const QSqlRecord& carregado = {});

// Whole numbers the register keeps in number columns: a text that is no whole number stops the
// write before the database sees it, as an empty field (3421), not as a refused name.
void confereNumeros(const QList<QPair<QString, QVariant>>& valores);

} // namespace orv::convention
