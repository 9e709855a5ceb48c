#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::shell {

// The 34 rights of table func, in field order.
const QStringList& rightNames();

struct UserRow {
    qint64 funcid = 0;
    QString nomefunc;
    QString nomecomp;
    QString senha;    // hash
    QString senhaaut; // hash
    QMap<QString, bool> rights;
    bool right(const QString& name) const;
};

// The row whose nomefunc equals the name (case and accents ignored), if any.
std::optional<UserRow> findUser(const QString& name);
// The named right of the user's row, read afresh; 3021 when the row no longer exists.
bool readRight(const QString& userName, const QString& right);
bool anyUser();
// Adds a row; funcid is the largest plus one. Names and passwords are upper-cased, passwords hashed.
qint64 createUser(const QString& nomefunc, const QString& nomecomp, const QString& senha,
                  const QString& senhaaut, const QStringList& rights);
bool passwordOk(const UserRow& row, const QString& typed);
bool authPasswordOk(const UserRow& row, const QString& typed);

} // namespace orv::shell
