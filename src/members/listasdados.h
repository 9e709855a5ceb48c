#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// What the member lists, the birthday list, the history and the departments read and write
// in the main data file.
namespace orv::members {

inline const QString kDepartamentoNaoCadastrado = QStringLiteral("DEPARTAMENTO NÃO CADASTRADO");

// The CODTEXTO of the department of that name; empty when there is none.
std::optional<QString> codigoDoDepartamento(const QString& descricao);

// Rows read for a grid: the field names (its captions) and every row's values as text.
struct Grade {
    QStringList campos;
    QList<QStringList> linhas;
    QList<QVariant> chaves; // the rowid of each row
};

// The birthday list of a month ("1" to "12", with or without a leading zero), ordered by the
// birth date as stored (day first). An empty month lists every member with a birthday key.
Grade aniversariantes(const QString& mes);
// The month typed in the birthday box, as the birthday key begins ("5" -> "05"); empty for
// an empty box; nullopt for anything that is not a month.
std::optional<QString> mesDoAniversario(const QString& texto);

// The history grid: the members whose name contains the text (taken literally), by name
// when asked, otherwise in stored order.
Grade historico(const QString& nome, bool porNome);

// The member's photo; empty when none.
QByteArray fotoDoMembro(const QVariant& rowid);
// Stores the photo in the member's row, as orv::gravarFoto does: refused when the photo the screen showed
// (`mostrada`) is no longer the stored one or the row is gone.
void gravarFoto(const QVariant& rowid, const QByteArray& foto, const QByteArray& mostrada);

} // namespace orv::members
