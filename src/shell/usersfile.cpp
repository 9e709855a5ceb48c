#include "shell/usersfile.h"
#include "common/usuarioatual.h"
#include "platform/db/database.h"
#include "platform/os/password.h"
#include <QSqlRecord>

namespace orv::shell {

const QStringList& rightNames() { return nomesDosDireitos(); }

bool UserRow::right(const QString& name) const
{
    for (auto it = rights.begin(); it != rights.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    return false;
}

std::optional<UserRow> findUser(const QString& name)
{
    db::Query q(DataFile::Users, "SELECT * FROM func WHERE nomefunc = ?");
    q.bind(name.toUpper()).exec();
    if (!q.next()) return std::nullopt;
    UserRow r;
    r.funcid = q.field("funcid").toLongLong();
    r.nomefunc = q.text("nomefunc");
    r.nomecomp = q.text("nomecomp");
    r.senha = q.text("senha");
    r.senhaaut = q.text("senhaaut");
    for (const QString& n : rightNames()) r.rights.insert(n, q.field(n).toInt() != 0);
    return r;
}

bool readRight(const QString& userName, const QString& right) { return lerDireito(userName, right); }

bool anyUser() { return db::scalar(DataFile::Users, "SELECT COUNT(*) FROM func").toLongLong() > 0; }

qint64 createUser(const QString& nomefunc, const QString& nomecomp, const QString& senha, const QString& senhaaut,
                  const QStringList& rights)
{
    db::Transaction t(DataFile::Users);
    const qint64 id = db::nextNumber(DataFile::Users, "func", "funcid");
    QString cols = "funcid, nomefunc, nomecomp, senha, senhaaut";
    QString marks = "?, ?, ?, ?, ?";
    for (const QString& r : rightNames()) {
        cols += ", \"" + r + "\"";
        marks += ", ?";
    }
    db::Query q(DataFile::Users, "INSERT INTO func (" + cols + ") VALUES (" + marks + ")");
    q.bind(id).bind(nomefunc.toUpper()).bind(nomecomp.toUpper());
    q.bind(passwordHash(senha.toUpper())).bind(passwordHash(senhaaut.toUpper()));
    for (const QString& r : rightNames()) q.bind(rights.contains(r, Qt::CaseInsensitive) ? 1 : 0);
    q.exec();
    t.commit();
    return id;
}

bool passwordOk(const UserRow& row, const QString& typed) { return passwordMatches(row.senha, typed.toUpper()); }
bool authPasswordOk(const UserRow& row, const QString& typed) { return passwordMatches(row.senhaaut, typed.toUpper()); }

void refreshPasswordHash(const UserRow& row, const QString& typed, bool authorization)
{
    const QString& old = authorization ? row.senhaaut : row.senha;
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

UserChange updateRights(const QString& nomefunc, const QMap<QString, bool>& rights)
{
    db::Transaction t(DataFile::Users);
    const auto row = findUser(nomefunc);
    if (!row) return UserChange::NotFound;
    auto wanted = [&](const QString& name) {
        for (auto it = rights.begin(); it != rights.end(); ++it)
            if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
        return false;
    };
    if (row->right("administracao") && !wanted("administracao") && !otherAdministrator(row->funcid))
        return UserChange::LastAdministrator;
    QStringList sets;
    for (const QString& r : rightNames()) sets << "\"" + r + "\" = ?";
    db::Query q(DataFile::Users, "UPDATE func SET " + sets.join(", ") + " WHERE funcid = ?");
    for (const QString& r : rightNames()) q.bind(wanted(r) ? 1 : 0);
    q.bind(row->funcid).exec();
    t.commit();
    return UserChange::Done;
}

UserChange deleteUser(const QString& nomefunc)
{
    db::Transaction t(DataFile::Users);
    const auto row = findUser(nomefunc);
    if (!row) return UserChange::NotFound;
    if (row->right("administracao") && !otherAdministrator(row->funcid)) return UserChange::LastAdministrator;
    db::execute(DataFile::Users, "DELETE FROM func WHERE funcid = ?", {row->funcid});
    t.commit();
    return UserChange::Done;
}

UserChange setPassword(const QString& nomefunc, const QString& senha)
{
    const QString hash = passwordHash(senha.toUpper()); // slow: kept out of the transaction
    db::Transaction t(DataFile::Users);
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
    q.bind("%" + db::likeEscape(filter) + "%").exec();
    QList<UserListRow> rows;
    while (q.next()) rows.push_back({q.text("nomefunc"), q.text("nomecomp")});
    return rows;
}

} // namespace orv::shell
