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
qint64 createUser(const QString& nomefunc, const QString& nomecomp, const QString& senha, const QString& senhaaut,
                  const QStringList& rights);
// The first user, with every right, only while the users file has none: 0 when another workstation
// has just created one (checked inside the write).
qint64 createFirstAdministrator(const QString& nomefunc, const QString& nomecomp, const QString& senha,
                                const QString& senhaaut);
bool passwordOk(const UserRow& row, const QString& typed);
bool authPasswordOk(const UserRow& row, const QString& typed);
// After a right password: when its stored hash was made with older parameters, stores it again
// with today's (only if the row still holds that hash). A failure here loses nothing and says nothing.
void refreshPasswordHash(const UserRow& row, const QString& typed, bool authorization);

// Outcome of a change to an existing user.
enum class UserChange { Done, NotFound, LastAdministrator };
// Writes the 34 rights of the user's row (names and passwords untouched). The last user
// holding administracao keeps it. `shown`: the rights as the screen showed them; rights changed
// on another workstation since are not overwritten (Error::changedElsewhere).
UserChange updateRights(const QString& nomefunc, const QMap<QString, bool>& rights,
                        const QMap<QString, bool>* shown = nullptr);
// Deletes the user's row, unless it is the last one holding administracao (or, with `shown`, its
// rights changed on another workstation since the screen showed them).
UserChange deleteUser(const QString& nomefunc, const QMap<QString, bool>* shown = nullptr);
// Stores a new login password (upper-cased, hashed). NotFound when the row is gone.
UserChange setPassword(const QString& nomefunc, const QString& senha);

struct UserListRow {
    QString nomefunc;
    QString nomecomp;
};
// Users whose login contains the filter (taken literally), in login order.
QList<UserListRow> listUsers(const QString& filter = {});

} // namespace orv::shell
