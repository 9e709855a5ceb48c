/*
 * Reads and writes the func table of the users data file. Each row holds one user: upper-cased
 * login and full name, the two password hashes, and one integer column per right named by
 * rightNames. Each write opens a db::Transaction and commits only after its last statement. Rights
 * changes and deletions first hold the user's row, re-read it and compare it with the rights the
 * screen showed. They refuse any change that would leave no user holding administracao. Passwords
 * are upper-cased before hashing and before checking, so case never matters.
 */
#include "shell/usersfile.h"
#include "common/usuarioatual.h"
#include "platform/db/database.h"
#include "platform/os/password.h"
#include <QSqlRecord>

namespace orv::shell {

const QStringList& rightNames() { return nomesDosDireitos(); }

bool UserRow::right(const QString& name) const
{
    // Names match without regard to case; a right not in the map reads as false.
    for (auto it = rights.begin(); it != rights.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    return false;
}

std::optional<UserRow> findUser(const QString& name)
{
    db::Query q(DataFile::Users, "SELECT * FROM func WHERE nomefunc = ?");
    // Logins are stored upper-cased, so "ana" finds "ANA".
    q.bind(name.toUpper()).exec();
    if (!q.next()) return std::nullopt;
    UserRow r;
    r.funcid = q.field("funcid").toLongLong();
    r.nomefunc = q.text("nomefunc");
    r.nomecomp = q.text("nomecomp");
    r.senha = q.text("senha");
    r.senhaaut = q.text("senhaaut");
    // A right column counts as held when its integer is not 0.
    for (const QString& n : rightNames()) r.rights.insert(n, q.field(n).toInt() != 0);
    return r;
}

bool readRight(const QString& userName, const QString& right) { return lerDireito(userName, right); }

bool anyUser() { return db::scalar(DataFile::Users, "SELECT COUNT(*) FROM func").toLongLong() > 0; }

namespace {
qint64 insertUser(const QString& nomefunc, const QString& nomecomp, const QString& senha, const QString& senhaaut,
                  const QStringList& rights, bool onlyFirst)
{
    const QString hash = passwordHash(senha.toUpper()), authHash = passwordHash(senhaaut.toUpper()); // slow
    db::Transaction t(DataFile::Users);
    // Taken inside the write, which keeps other writers of the table out until it ends.
    const qint64 id = db::nextNumber(DataFile::Users, "func", "funcid");
    // For the first administrator, any existing user means nothing is inserted and 0 is returned.
    // The check runs inside the transaction, so two first-run creations cannot both insert.
    if (onlyFirst && anyUser()) return 0;
    QString cols = "funcid, nomefunc, nomecomp, senha, senhaaut";
    QString marks = "?, ?, ?, ?, ?";
    for (const QString& r : rightNames()) {
        // Names are quoted because some right columns, such as Select, Update, Delete, Create and
        // Insert, are SQL words.
        cols += ", \"" + r + "\"";
        marks += ", ?";
    }
    db::Query q(DataFile::Users, "INSERT INTO func (" + cols + ") VALUES (" + marks + ")");
    q.bind(id).bind(nomefunc.toUpper()).bind(nomecomp.toUpper());
    q.bind(hash).bind(authHash);
    // The match ignores case, so "dizimo" sets the DIZIMO column. Every right not listed is
    // written as 0.
    for (const QString& r : rightNames()) q.bind(rights.contains(r, Qt::CaseInsensitive) ? 1 : 0);
    q.exec();
    t.commit();
    return id;
}
} // namespace

qint64 createUser(const QString& nomefunc, const QString& nomecomp, const QString& senha, const QString& senhaaut,
                  const QStringList& rights)
{
    return insertUser(nomefunc, nomecomp, senha, senhaaut, rights, false);
}

qint64 createFirstAdministrator(const QString& nomefunc, const QString& nomecomp, const QString& senha,
                                const QString& senhaaut)
{
    return insertUser(nomefunc, nomecomp, senha, senhaaut, rightNames(), true);
}

// The typed text is upper-cased to match hashes made from upper-cased passwords.
bool passwordOk(const UserRow& row, const QString& typed) { return passwordMatches(row.senha, typed.toUpper()); }
bool authPasswordOk(const UserRow& row, const QString& typed) { return passwordMatches(row.senhaaut, typed.toUpper()); }

void refreshPasswordHash(const UserRow& row, const QString& typed, bool authorization)
{
    const QString& old = authorization ? row.senhaaut : row.senha;
    // Only an old-format hash is rewritten. The UPDATE requires the old hash to still be there, so
    // a password changed meanwhile is not overwritten.
    if (!passwordNeedsRehash(old)) return;
    try {
        const QString hash = passwordHash(typed.toUpper());
        db::execute(
            DataFile::Users,
            QString("UPDATE func SET %1 = ? WHERE funcid = ? AND %1 = ?").arg(authorization ? "senhaaut" : "senha"),
            {hash, row.funcid, old});
    } catch (const Error&) {
        // A read-only users file keeps the old hash, which still logs in.
    }
}

namespace {
// Whether another user than funcid holds administracao; read inside the caller's transaction.
bool otherAdministrator(qint64 funcid)
{
    return db::scalar(DataFile::Users, "SELECT COUNT(*) FROM func WHERE administracao <> 0 AND funcid <> ?", {funcid})
               .toLongLong() > 0;
}
} // namespace

namespace {
// The user's row inside the write's transaction, held against other writers (none when it is gone,
// which the user screen reports itself); a row whose rights are no longer those the screen showed
// (`shown`, when given) was changed on another workstation.
std::optional<UserRow> heldUser(const QString& nomefunc, const QMap<QString, bool>* shown, bool deleting)
{
    // The row is held before it is read, so the comparison and the write that follows see the same
    // row.
    db::holdRows(DataFile::Users, "func", "nomefunc", nomefunc.toUpper());
    const auto row = findUser(nomefunc);
    if (row && shown)
        for (const QString& n : rightNames())
            if (row->right(n) != shown->value(n, false)) throw Error::changedElsewhere(deleting);
    return row;
}
} // namespace

UserChange updateRights(const QString& nomefunc, const QMap<QString, bool>& rights, const QMap<QString, bool>* shown)
{
    db::Transaction t(DataFile::Users);
    const auto row = heldUser(nomefunc, shown, false);
    if (!row) return UserChange::NotFound;
    auto wanted = [&](const QString& name) {
        for (auto it = rights.begin(); it != rights.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
        return false;
    };
    // Example: the only user with administracao unticks it. No other administrator exists, so
    // LastAdministrator is returned and nothing is written.
    if (row->right("administracao") && !wanted("administracao") && !otherAdministrator(row->funcid))
        return UserChange::LastAdministrator;
    QStringList sets;
    // Every right column is rewritten, so a right absent from rights becomes 0.
    for (const QString& r : rightNames()) sets << "\"" + r + "\" = ?";
    db::Query q(DataFile::Users, "UPDATE func SET " + sets.join(", ") + " WHERE funcid = ?");
    for (const QString& r : rightNames()) q.bind(wanted(r) ? 1 : 0);
    q.bind(row->funcid).exec();
    t.commit();
    return UserChange::Done;
}

UserChange deleteUser(const QString& nomefunc, const QMap<QString, bool>* shown)
{
    db::Transaction t(DataFile::Users);
    const auto row = heldUser(nomefunc, shown, true);
    if (!row) return UserChange::NotFound;
    // An administrator can be deleted only while another user also holds administracao.
    if (row->right("administracao") && !otherAdministrator(row->funcid)) return UserChange::LastAdministrator;
    db::execute(DataFile::Users, "DELETE FROM func WHERE funcid = ?", {row->funcid});
    t.commit();
    return UserChange::Done;
}

UserChange setPassword(const QString& nomefunc, const QString& senha)
{
    const QString hash = passwordHash(senha.toUpper()); // slow: kept out of the transaction
    db::Transaction t(DataFile::Users);
    // The row is looked up inside the transaction; a login with no row writes nothing.
    const auto row = findUser(nomefunc);
    if (!row) return UserChange::NotFound;
    db::execute(DataFile::Users, "UPDATE func SET senha = ? WHERE funcid = ?", {hash, row->funcid});
    t.commit();
    return UserChange::Done;
}

QList<UserListRow> listUsers(const QString& filter)
{
    db::Query q(DataFile::Users,
                "SELECT nomefunc, nomecomp FROM func WHERE nomefunc LIKE ? ESCAPE '\\' ORDER BY nomefunc");
    // The filter is escaped so % and _ in it match literally. An empty filter gives "%%", which
    // matches every login.
    q.bind("%" + db::likeEscape(filter) + "%").exec();
    QList<UserListRow> rows;
    while (q.next()) rows.push_back({q.text("nomefunc"), q.text("nomecomp")});
    return rows;
}

} // namespace orv::shell
