#pragma once
#include "platform/ui/lookuplist.h"
#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>

// What the credential screens read and write in the main data file.
namespace orv::credenciais {

// The name list of a sheet: every row's name of the register, rows without a name left out.
LookupSource fonteDeNomes(const QString& tabela);
// The fields of the row whose name is exactly the text, else of the first row equal to it under
// the text rules ("JOAO" finds "JOÃO" only when no "JOAO" exists); field (lower case) -> text, a
// field without a value as empty text. Empty when no row has the name.
std::optional<QHash<QString, QString>> pessoaPorNome(const QString& tabela, const QStringList& campos,
                                                     const QString& nome);

// The rows of a layout table in table order, by rowid.
QList<qint64> linhasDoLayout(const QString& tabela);
// One row's fields as the layout boxes show them: pt-BR numbers ("1440", "12,5"), empty for none; with
// `lida`, also the stored values as read, for gravarLinhaDoLayout.
QHash<QString, QString> linhaDoLayout(const QString& tabela, qint64 rowid, const QStringList& campos,
                                      QSqlRecord* lida = nullptr);
// Stores the boxes' texts (field, text) into the row. Each text is read as a pt-BR number, an
// empty one as no value; a text that is not a number is refused and nothing is written. The row must
// still hold what the screen showed (`mostrada`, as linhaDoLayout read it, or as the last store
// left it): another workstation's positions are not overwritten unseen (Error::changedElsewhere,
// Error::deletedElsewhere). Returns the row's values as stored now, for the next store.
QSqlRecord gravarLinhaDoLayout(const QString& tabela, qint64 rowid, const QList<QPair<QString, QString>>& textos,
                               const QSqlRecord& mostrada);
// A number as a layout box shows it.
QString numeroDoLayout(double v);
// Whether a layout box's text can be stored: nothing (no value) or a pt-BR number.
bool valorDoLayoutAceito(const QString& texto);

} // namespace orv::credenciais
