#pragma once
#include "platform/os/legacypaths.h"
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

// Where a change of a stored row came from. The program notes each row its own changes wrote, as it was
// before and after the write (both read inside the write's transaction), so that a screen whose row changed
// since it loaded it can tell a change saved on another screen of this program from another workstation's:
// only the first is a chain of this program's own writes leading from the row it loaded to the row stored.
namespace orv::db {

// Inside a change's (or delete's) transaction, where confirmUnchanged read the row `before` the write: the
// row is read again as the transaction commits, and both are kept once it is committed.
void expectOwnChange(DataFile f, const QString& table, const QString& keyField, const QVariant& key,
                     const QSqlRecord& before);

// A row as a screen loads it, marked with the moment: only this program's changes after it count for it in
// changedHere (a field of the row's own, which no table has). For a row without the mark none is claimed.
QSqlRecord markedLoaded(const QSqlRecord& row);

// Whether the stored row went from `loaded` (as a screen loaded it) to `now` (none: deleted) through this
// program's own changes alone since it was loaded, one after another.
bool changedHere(DataFile f, const QString& table, const QSqlRecord& loaded, const std::optional<QSqlRecord>& now);

// Two readings of one field hold the same value: texts, numbers and dates by their text (a null and an empty
// text alike), pictures byte for byte.
bool sameValue(const QVariant& a, const QVariant& b);
// Two readings of one row hold the same values in every field both have.
bool sameRow(const QSqlRecord& a, const QSqlRecord& b);

// For the transactions (transactions.cpp): the rows expected on the connection read again before its
// COMMIT; kept once it is committed; forgotten when it ends otherwise.
void readBackOwnChanges(const QString& connection);
void keepOwnChanges(const QString& connection);
void forgetOwnChanges(const QString& connection);

} // namespace orv::db
