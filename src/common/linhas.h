#pragma once
#include "platform/os/legacypaths.h"
#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// Rows found and changed the way the screens do it, for the data modules of every subsystem.
namespace orv {

// The row a text picked from a list names: the one holding exactly that text first, then the first
// one equal to it under the data file's text rules (case and accents ignored); empty when none.
std::optional<QSqlRecord> linhaPorTexto(DataFile f, const QString& tabela, const QString& campo, const QString& texto);

// Writes the fields (name, value) of the rows whose key field equals the key, in one transaction;
// false when there is no such row. `carregada` is the row as the screen loaded it (empty when it
// showed none): when a field written no longer holds what it read, because another workstation
// changed or deleted the row since, nothing is written (Error::changedElsewhere, deletedElsewhere).
bool alterarLinhas(DataFile f, const QString& tabela, const QList<std::pair<QString, QString>>& campos,
                   const QString& campoChave, const QString& chave, const QSqlRecord& carregada = {});
// The same inside a transaction the caller holds, for a change that writes other rows with it.
bool alterarLinhasNaTransacao(DataFile f, const QString& tabela, const QList<std::pair<QString, QString>>& campos,
                              const QString& campoChave, const QString& chave, const QSqlRecord& carregada = {});

// Inserts one row: the leading fields (`nomes`, `valores`), then the fields (name, text) of
// `campos`; returns the row's id.
qint64 incluirLinha(DataFile f, const QString& tabela, QStringList nomes, QVariantList valores,
                    const QList<std::pair<QString, QString>>& campos = {});

// The fields of a one-row table's first row, as text (empty texts when the table has no row).
QStringList linhaUnica(DataFile f, const QString& tabela, const QStringList& campos);
// Writes the fields into that row, adding it when the table has none, in one transaction.
void gravarLinhaUnica(DataFile f, const QString& tabela, const QStringList& campos, const QStringList& valores);

} // namespace orv
