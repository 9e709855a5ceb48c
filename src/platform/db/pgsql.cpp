#include "platform/db/pgsql.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include <QDir>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/stat.h>

namespace orv::db::pg {

namespace {

struct Token {
    enum Kind { Space, Word, Ident, String, Comment, Dollar, Number, Punct } kind;
    QString text;
};

std::vector<Token> tokenize(const QString& s)
{
    std::vector<Token> out;
    const int n = s.size();
    int i = 0;
    auto isWordStart = [](QChar c) { return c.isLetter() || c == '_'; };
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; };
    while (i < n) {
        const QChar c = s[i];
        int j = i + 1;
        Token::Kind kind = Token::Punct;
        if (c.isSpace()) {
            while (j < n && s[j].isSpace()) ++j;
            kind = Token::Space;
        } else if (c == '\'' || c == '"') {
            kind = c == '\'' ? Token::String : Token::Ident;
            while (j < n) {
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                ++j;
            }
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            while (j < n && s[j] != '\n') ++j;
            kind = Token::Comment;
        } else if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            const int end = s.indexOf("*/", i + 2);
            j = end < 0 ? n : end + 2;
            kind = Token::Comment;
        } else if (c == '$' && i + 1 < n && (s[i + 1] == '$' || isWordStart(s[i + 1]))) {
            const int close = s.indexOf('$', i + 1);
            if (close > 0) {
                const QString tag = s.mid(i, close - i + 1);
                const int end = s.indexOf(tag, close + 1);
                j = end < 0 ? n : end + tag.size();
                kind = Token::Dollar;
            }
        } else if (isWordStart(c)) {
            while (j < n && isWordChar(s[j])) ++j;
            kind = Token::Word;
        } else if (c.isDigit()) {
            while (j < n && (s[j].isLetterOrNumber() || s[j] == '.')) ++j;
            kind = Token::Number;
        }
        out.push_back({kind, s.mid(i, j - i)});
        i = j;
    }
    return out;
}

// SQLite ignores the case of names, quoted or not, and reports them as declared; PostgreSQL keeps
// quoted case. Every name is therefore written in the case it was first declared with, found in
// the database's catalog or in the CREATE TABLE statements translated, so that both engines
// accept the same statements and return the same field names.
struct Names {
    QHash<QString, QString> declared; // lower case -> as declared
    QSet<QString> keywords;           // never taken for names when written unquoted
    QSet<QString> folded;             // columns declared COLLATE PTBR, lower case
    // Each table or view whose every column is known, with its columns of the text rules (lower case):
    // an order on a column of such tables alone folds only when one of them declares it so.
    QHash<QString, QSet<QString>> foldedIn;
    bool scanning = false; // reading the schema files: a name with capitals wins
};
Names& names()
{
    static Names n;
    return n;
}

void declare(const QString& name)
{
    if (name.isEmpty()) return;
    const auto it = names().declared.constFind(name.toLower());
    if (it == names().declared.cend() || (names().scanning && *it == it->toLower()))
        names().declared.insert(name.toLower(), name);
}

bool significant(const Token& t) { return t.kind != Token::Space && t.kind != Token::Comment; }

bool isWord(const Token& t, const char* w)
{
    return t.kind == Token::Word && t.text.compare(w, Qt::CaseInsensitive) == 0;
}

QString rawName(const Token& t)
{
    return t.kind == Token::Ident ? t.text.mid(1, t.text.size() - 2).replace("\"\"", "\"") : t.text;
}

// The name as this database spells it; empty for an unquoted keyword, which stays as written.
QString identifierName(const Token& t)
{
    const QString raw = rawName(t);
    const QString lower = raw.toLower();
    if (t.kind == Token::Word && names().keywords.contains(lower)) return {};
    return names().declared.value(lower, lower);
}

QString quotedName(const QString& name) { return '"' + QString(name).replace("\"", "\"\"") + '"'; }

// The helpers every schema relies on, in the schema "orvela": the fold of decision 18 for
// LIKE (PostgreSQL 15 refuses LIKE on a nondeterministic collation, so LIKE on text resolves to
// an operator of this schema, found before pg_catalog's), the collation for = and ORDER BY,
// the pt-BR amount, SQLite's GLOB and strftime, and the tables' change counters. Every statement
// can run again.
constexpr int kHelpersVersion = 7; // raised with every change below
const char* const kHelpers[] = {
    "CREATE SCHEMA IF NOT EXISTS orvela",
    "CREATE EXTENSION IF NOT EXISTS unaccent SCHEMA orvela",
    "CREATE COLLATION IF NOT EXISTS orvela.ptbr (provider = icu, locale = 'und-u-ks-level1', deterministic = false)",
    R"(CREATE OR REPLACE FUNCTION orvela.fold(text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
       RETURN pg_catalog.lower(orvela.unaccent('orvela.unaccent'::regdictionary, $1) COLLATE "und-x-icu"))",
    // The order of SQLite's collation: the folded text, character by character (bytes of UTF-8 keep
    // that order); a number of a column that is text elsewhere sorts as a number.
    R"(CREATE OR REPLACE FUNCTION orvela.sort_key(text) RETURNS bytea LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
       RETURN convert_to(orvela.fold($1), 'UTF8'))",
    R"(CREATE OR REPLACE FUNCTION orvela.sort_key(bigint) RETURNS bigint LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
       RETURN $1)",
    R"(CREATE OR REPLACE FUNCTION orvela.sort_key(double precision) RETURNS double precision LANGUAGE sql IMMUTABLE
       PARALLEL SAFE STRICT RETURN $1)",
    // SQLite's CAST(x AS NUMERIC): the number the text starts with, 0 when none, never an error.
    R"(CREATE OR REPLACE FUNCTION orvela.sqlite_numeric(text) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
       RETURN COALESCE(substring(ltrim($1) FROM '^[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?')::numeric, 0))",
    R"(CREATE OR REPLACE FUNCTION orvela.sqlite_numeric(numeric) RETURNS numeric LANGUAGE sql IMMUTABLE PARALLEL SAFE
       STRICT RETURN $1)",
    // An explicit key moves the key generator past it, as SQLite's next key is past every key used.
    R"(CREATE OR REPLACE FUNCTION orvela.sync_key() RETURNS trigger LANGUAGE plpgsql AS $f$
       DECLARE top bigint; seq text;
       BEGIN
         EXECUTE format('SELECT max(%I) FROM novas', TG_ARGV[0]) INTO top;
         seq := pg_get_serial_sequence(format('%I.%I', TG_TABLE_SCHEMA, TG_TABLE_NAME), TG_ARGV[0]);
         IF top IS NOT NULL AND seq IS NOT NULL THEN
           EXECUTE format('SELECT setval(%L, greatest(%s, (SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM %s)))',
                          seq, top, seq);
         END IF;
         RETURN NULL;
       END $f$)",
    // A body in text, read again at each call for the collation of its arguments: a LIKE on a column of the
    // text rules then reads as fold(column) in that column's collation, which an index on the fold serves.
    R"(CREATE OR REPLACE FUNCTION orvela.like_fold(text, text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
       AS $f$ SELECT (orvela.fold($1) COLLATE "C") OPERATOR(pg_catalog.~~) (orvela.fold($2) COLLATE "C") $f$)",
    R"(CREATE OR REPLACE FUNCTION orvela.like_fold(bigint, text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
       RETURN orvela.like_fold($1::text, $2))",
    R"(CREATE OR REPLACE FUNCTION orvela.like_fold(double precision, text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
       RETURN orvela.like_fold($1::text, $2))",
    R"(CREATE OR REPLACE FUNCTION orvela.not_like_fold(text, text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
       AS $f$ SELECT NOT orvela.like_fold($1, $2) $f$)",
    R"(CREATE OR REPLACE FUNCTION orvela.glob(text, text) RETURNS boolean LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE STRICT AS $f$
       DECLARE p text COLLATE "C" := $2; r text COLLATE "C" := '^'; c text COLLATE "C"; i int := 1;
               inclass boolean := false;
       BEGIN
         WHILE i <= length(p) LOOP
           c := substr(p, i, 1);
           IF inclass THEN
             IF c = ']' THEN inclass := false; END IF;
             r := r || c;
           ELSIF c = '[' THEN
             inclass := true; r := r || c;
             IF substr(p, i + 1, 1) = '^' THEN r := r || '^'; i := i + 1; END IF;
           ELSIF c = '*' THEN r := r || '.*';
           ELSIF c = chr(63) THEN r := r || '.';
           ELSE r := r || regexp_replace(c, '([.^$+(){}|\\])', '\\\1');
           END IF;
           i := i + 1;
         END LOOP;
         RETURN ($1 COLLATE "C") ~ (r || '$');
       END $f$)",
    // Not parallel safe: the exception block is a subtransaction, which a parallel query may not start.
    R"(CREATE OR REPLACE FUNCTION orvela.strftime(text, text) RETURNS text LANGUAGE plpgsql STABLE PARALLEL UNSAFE STRICT AS $f$
       DECLARE t timestamp;
       BEGIN
         BEGIN t := $2::timestamp; EXCEPTION WHEN others THEN RETURN NULL; END;
         RETURN to_char(t, replace(replace(replace(replace(replace(replace(replace($1,
                '%Y', 'YYYY'), '%m', 'MM'), '%d', 'DD'), '%H', 'HH24'), '%M', 'MI'), '%S', 'SS'), '%%', '%'));
       END $f$)",
    // The program's pt-BR amount reader, rule for rule. Its texts are read in the "C" collation: a
    // column of the text rules would lend its collation, which allows no regular expression.
    R"(CREATE OR REPLACE FUNCTION orvela.ptbr_num(text) RETURNS double precision LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE STRICT AS $f$
       DECLARE t text COLLATE "C" := $1; neg boolean := false; n text COLLATE "C";
       BEGIN
         t := regexp_replace(t, '^\s+|\s+$', '', 'g');
         t := regexp_replace(t, '^R\$\s*', '');
         t := replace(t, ' ', '');
         IF left(t, 1) = '-' THEN neg := true; t := substr(t, 2);
         ELSIF length(t) > 2 AND left(t, 1) = '(' AND right(t, 1) = ')' THEN neg := true; t := substr(t, 2, length(t) - 2);
         END IF;
         IF t ~ '^[0-9]{1,3}(\.[0-9]{3})*(,[0-9]*)?$' OR t ~ '^[0-9]+(,[0-9]*)?$' THEN
           n := replace(replace(t, '.', ''), ',', '.');
           IF right(n, 1) = '.' THEN n := left(n, -1); END IF;
         ELSIF t ~ '^[0-9]{1,3}(\.[0-9]{3})+$' THEN n := replace(t, '.', '');
         ELSIF t ~ '^[0-9]*\.[0-9]+$' OR t ~ '^[0-9]+$' THEN n := t;
         ELSE RETURN 0;
         END IF;
         RETURN CASE WHEN neg THEN -(n::double precision) ELSE n::double precision END;
       END $f$)",
    R"(CREATE OR REPLACE FUNCTION orvela.ptbr_num(double precision) RETURNS double precision LANGUAGE sql IMMUTABLE
       PARALLEL SAFE STRICT RETURN $1)",
    R"(DO $d$ BEGIN
         IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = '~~' AND oprnamespace = 'orvela'::regnamespace) THEN
           CREATE OPERATOR orvela.~~ (LEFTARG = text, RIGHTARG = text, FUNCTION = orvela.like_fold);
           CREATE OPERATOR orvela.~~ (LEFTARG = bigint, RIGHTARG = text, FUNCTION = orvela.like_fold);
           CREATE OPERATOR orvela.~~ (LEFTARG = double precision, RIGHTARG = text, FUNCTION = orvela.like_fold);
           CREATE OPERATOR orvela.!~~ (LEFTARG = text, RIGHTARG = text, FUNCTION = orvela.not_like_fold);
           CREATE OPERATOR orvela.~# (LEFTARG = text, RIGHTARG = text, FUNCTION = orvela.glob);
         END IF;
       END $d$)",
    // Each table's changes: every statement that writes a table adds a row for it, inside the
    // writing transaction, so that another workstation sees the table's count and latest change move
    // when (and only when) the rows it may have read change. Rows are only added (no writer waits for
    // another), their numbers come from one sequence (a change rolled back and another made never
    // give a count and number already seen), and each opening of a data file folds a table's rows
    // into one with the same count and latest number.
    "CREATE SEQUENCE IF NOT EXISTS orvela.mudanca_versao",
    "CREATE TABLE IF NOT EXISTS orvela.mudancas (esquema text NOT NULL, tabela text NOT NULL, versao bigint NOT "
    "NULL, n bigint NOT NULL DEFAULT 1)",
    "CREATE INDEX IF NOT EXISTS mudancas_tabela ON orvela.mudancas (esquema, tabela)",
    R"(CREATE OR REPLACE FUNCTION orvela.conta_mudanca() RETURNS trigger LANGUAGE plpgsql AS $f$
       BEGIN
         INSERT INTO orvela.mudancas (esquema, tabela, versao)
           VALUES (TG_TABLE_SCHEMA, lower(TG_TABLE_NAME), nextval('orvela.mudanca_versao'));
         RETURN NULL;
       END $f$)",
    R"(CREATE OR REPLACE FUNCTION orvela.junta_mudancas(s text) RETURNS void LANGUAGE sql AS $f$
       WITH juntas AS (
         DELETE FROM orvela.mudancas WHERE esquema = s AND tabela IN
           (SELECT tabela FROM orvela.mudancas WHERE esquema = s GROUP BY tabela HAVING count(*) > 1)
         RETURNING tabela, versao, n)
       INSERT INTO orvela.mudancas (esquema, tabela, versao, n)
         SELECT s, tabela, max(versao), sum(n) FROM juntas GROUP BY tabela $f$)",
    // The tables of a schema that do not count their changes yet.
    R"(CREATE OR REPLACE FUNCTION orvela.sem_contador(s text) RETURNS bigint LANGUAGE sql STABLE AS $f$
       SELECT count(*) FROM pg_class c WHERE c.relnamespace = to_regnamespace(s) AND c.relkind = 'r'
         AND c.relname <> 'orvela_migracao'
         AND NOT EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = c.oid AND t.tgname = 'orvela_mudanca') $f$)",
    R"(CREATE OR REPLACE FUNCTION orvela.contar_mudancas(s text) RETURNS void LANGUAGE plpgsql AS $f$
       DECLARE t text;
       BEGIN
         FOR t IN SELECT c.relname FROM pg_class c WHERE c.relnamespace = to_regnamespace(s) AND c.relkind = 'r'
                    AND c.relname <> 'orvela_migracao'
                    AND NOT EXISTS (SELECT 1 FROM pg_trigger g WHERE g.tgrelid = c.oid AND g.tgname = 'orvela_mudanca')
         LOOP
           EXECUTE format('CREATE OR REPLACE TRIGGER orvela_mudanca AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %I.%I '
                          'FOR EACH STATEMENT EXECUTE FUNCTION orvela.conta_mudanca()', s, t);
         END LOOP;
       END $f$)",
};

// A table created now counts its changes from its first row (a temporary one has nowhere to count them).
QString countChanges(const QString& table)
{
    return QString("CREATE OR REPLACE TRIGGER orvela_mudanca AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %1 FOR "
                   "EACH STATEMENT EXECUTE FUNCTION orvela.conta_mudanca()")
        .arg(table);
}

void run(const QSqlDatabase& db, const QString& sql, const QString& context)
{
    QSqlQuery q(db);
    if (q.exec(sql)) return;
    const QSqlError e = q.lastError();
    if (e.nativeErrorCode() == "42501")
        throw Error(3044, QString("O usuário do servidor de dados não tem permissão para preparar o banco de dados "
                                  "(%1). Peça ao administrador do servidor que o crie ou que dê essa permissão.")
                              .arg(context));
    const Error err = pg::errorFrom(e);
    if (err.number() == Error::kInUse || connectionLost(e)) throw err;
    throw migrationError(context, err.detail().isEmpty() ? err.description() : err.detail());
}

// One lock for every schema change of the database, so that workstations starting together never
// apply one file twice. It is taken before the change's transaction begins: a transaction that
// began before another workstation created a schema may still not see it after the wait, and its
// CREATE SCHEMA IF NOT EXISTS then fails on the name. Those started together wait for the one
// upgrading however long it takes (within the long time limit), not the brief wait of a save.
class UpgradeLock {
public:
    explicit UpgradeLock(const QSqlDatabase& db) : m_db(db)
    {
        run(m_db, "SET lock_timeout = 0", "orvela");
        try {
            run(m_db, "SELECT pg_advisory_lock(7720501)", "orvela");
        } catch (...) {
            QSqlQuery(m_db).exec("SET lock_timeout = '1500ms'");
            throw;
        }
        QSqlQuery(m_db).exec("SET lock_timeout = '1500ms'");
    }
    ~UpgradeLock() { QSqlQuery(m_db).exec("SELECT pg_advisory_unlock(7720501)"); }
    UpgradeLock(const UpgradeLock&) = delete;
    UpgradeLock& operator=(const UpgradeLock&) = delete;

private:
    QSqlDatabase m_db;
};

bool helpersCurrent(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    return q.exec("SELECT CASE WHEN to_regproc('orvela.helpers_version') IS NULL THEN 0 "
                  "ELSE orvela.helpers_version() END") &&
           q.next() && q.value(0).toInt() >= kHelpersVersion;
}

void ensureHelpers(const QSqlDatabase& db)
{
    if (helpersCurrent(db)) return;
    const UpgradeLock lock(db);
    // Another workstation may have made them while this one waited.
    if (helpersCurrent(db)) return;
    run(db, "BEGIN", "orvela");
    try {
        for (const char* sql : kHelpers) run(db, QString::fromUtf8(sql), "orvela");
        run(db,
            QString("CREATE OR REPLACE FUNCTION orvela.helpers_version() RETURNS integer LANGUAGE sql IMMUTABLE "
                    "RETURN %1")
                .arg(kHelpersVersion),
            "orvela");
        run(db, "COMMIT", "orvela");
    } catch (...) {
        QSqlQuery(db).exec("ROLLBACK");
        throw;
    }
}

// The names of every schema file first, so that the case they settle on does not depend on
// which file a database was made from first ("valor" of one table, "Valor" of another).
void scanSchemaNames()
{
    static const bool scanned = [] {
        names().scanning = true;
        for (DataFile f : {DataFile::Main, DataFile::Users, DataFile::School, DataFile::Altera, DataFile::Dados})
            for (const QString& path : schemaFiles(f))
                for (const QString& st : statements(readSchemaFile(path))) translate(st);
        names().scanning = false;
        return true;
    }();
    (void)scanned;
}

void loadNames(const QSqlDatabase& db)
{
    scanSchemaNames();
    // Then what the database holds beyond them (once: the schema files name everything else).
    static bool loaded = false;
    if (loaded) return;
    QSqlQuery q(db);
    if (!q.exec("SELECT word FROM pg_get_keywords()")) return;
    while (q.next()) names().keywords.insert(q.value(0).toString());
    if (!q.exec("SELECT c.relname, a.attname, a.attcollation = 'orvela.ptbr'::regcollation FROM pg_attribute a "
                "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                "WHERE n.nspname IN ('main', 'users', 'school', 'altera', 'dados') AND c.relkind IN ('r', 'v') "
                "AND a.attnum > 0 AND NOT a.attisdropped ORDER BY n.nspname, c.relname, a.attnum"))
        return;
    while (q.next()) {
        declare(q.value(0).toString());
        declare(q.value(1).toString());
        QSet<QString>& of = names().foldedIn[q.value(0).toString().toLower()];
        if (q.value(2).toBool()) {
            names().folded.insert(q.value(1).toString().toLower());
            of.insert(q.value(1).toString().toLower());
        }
    }
    loaded = true;
}

} // namespace

QString schemaName(DataFile f)
{
    static const char* names[] = {"main", "users", "school", "altera", "dados"};
    return names[static_cast<int>(f)];
}

namespace {

size_t nextSignificant(const std::vector<Token>& t, size_t i)
{
    for (++i; i < t.size(); ++i)
        if (significant(t[i])) return i;
    return t.size();
}

// CREATE TABLE name (...): the position of the "(" opening its column list (t.size() for any other
// statement) and the table's name. Declares the table's and columns' names, and notes PTBR columns.
size_t scanCreateTable(const std::vector<Token>& t, QString* tableName)
{
    static const Token none{Token::Space, {}};
    auto at = [&t](size_t i) -> const Token& { return i < t.size() ? t[i] : none; };
    auto nextSig = [&t](size_t i) { return nextSignificant(t, i); };
    size_t i = 0;
    while (i < t.size() && !significant(t[i])) ++i;
    if (!isWord(at(i), "CREATE")) return t.size();
    size_t k = nextSig(i);
    if (isWord(at(k), "TEMP") || isWord(at(k), "TEMPORARY")) k = nextSig(k);
    if (!isWord(at(k), "TABLE")) return t.size();
    k = nextSig(k);
    if (isWord(at(k), "IF")) k = nextSig(nextSig(nextSig(k)));
    size_t nameAt = k;
    while (at(nextSig(k)).text == ".") k = nameAt = nextSig(nextSig(k));
    const size_t open = nextSig(k);
    if (at(open).text != "(") return t.size();
    declare(rawName(at(nameAt)));
    *tableName = identifierName(at(nameAt));
    QSet<QString>& of = names().foldedIn[rawName(at(nameAt)).toLower()];
    // Column names: the first word of each element of the list, constraints aside.
    int d = 0;
    bool elementStart = true;
    QString column;
    for (size_t j = open + 1; j < t.size() && d >= 0; ++j) {
        if (!significant(t[j])) continue;
        if (t[j].text == "(") ++d;
        else if (t[j].text == ")") --d;
        else if (d == 0 && t[j].text == ",") elementStart = true;
        else if (elementStart) {
            elementStart = false;
            column.clear();
            static const QStringList constraints{"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"};
            if (!(t[j].kind == Token::Word && constraints.contains(t[j].text.toUpper()))) {
                column = rawName(t[j]);
                declare(column);
            }
        } else if (d == 0 && !column.isEmpty() && isWord(t[j], "COLLATE") && isWord(at(nextSig(j)), "PTBR")) {
            names().folded.insert(column.toLower());
            of.insert(column.toLower());
        }
    }
    return open;
}

// ALTER TABLE name ...: a column added under the text rules is noted; a table renamed to the name is
// no longer known whole (its columns are those of the old name).
void scanAlterTable(const std::vector<Token>& t)
{
    static const Token none{Token::Space, {}};
    auto at = [&t](size_t i) -> const Token& { return i < t.size() ? t[i] : none; };
    auto nextSig = [&t](size_t i) { return nextSignificant(t, i); };
    size_t i = 0;
    while (i < t.size() && !significant(t[i])) ++i;
    if (!isWord(at(i), "ALTER") || !isWord(at(nextSig(i)), "TABLE")) return;
    size_t k = nextSig(nextSig(i));
    if (isWord(at(k), "IF")) k = nextSig(nextSig(k));
    while (at(nextSig(k)).text == ".") k = nextSig(nextSig(k));
    const QString table = rawName(at(k)).toLower();
    k = nextSig(k);
    if (isWord(at(k), "RENAME") && isWord(at(nextSig(k)), "TO")) {
        names().foldedIn.remove(rawName(at(nextSig(nextSig(k)))).toLower());
        return;
    }
    if (!isWord(at(k), "ADD")) return;
    k = nextSig(k);
    if (isWord(at(k), "COLUMN")) k = nextSig(k);
    if (isWord(at(k), "IF")) k = nextSig(nextSig(nextSig(k)));
    const QString column = rawName(at(k)).toLower();
    for (size_t j = k; j < t.size(); j = nextSig(j))
        if (isWord(t[j], "COLLATE") && isWord(at(nextSig(j)), "PTBR")) {
            names().folded.insert(column);
            if (names().foldedIn.contains(table)) names().foldedIn[table].insert(column);
        }
}

// The tables and views a statement reads (after FROM and JOIN), each under its name and its alias (lower
// case); false when one of them is a subquery, a function or a relation not known whole, so that nothing is
// concluded from the rest.
bool knownRelations(const std::vector<Token>& t, QHash<QString, QString>* out)
{
    static const Token none{Token::Space, {}};
    auto at = [&t](size_t i) -> const Token& { return i < t.size() ? t[i] : none; };
    auto nextSig = [&t](size_t i) { return nextSignificant(t, i); };
    static const QSet<QString> clauses{"where",  "join",    "inner",  "left",      "right",  "full",
                                       "cross",  "natural", "on",     "using",     "group",  "order",
                                       "having", "limit",   "offset", "union",     "except", "intersect",
                                       "window", "for",     "set",    "returning", "values"};
    for (size_t i = 0; i < t.size(); ++i) {
        if (!isWord(t[i], "FROM") && !isWord(t[i], "JOIN")) continue;
        size_t k = nextSig(i);
        for (;;) {
            if (at(k).kind != Token::Word && at(k).kind != Token::Ident) return false;
            while (at(nextSig(k)).text == ".") k = nextSig(nextSig(k));
            const QString name = rawName(at(k)).toLower();
            if (!names().foldedIn.contains(name) || at(nextSig(k)).text == "(") return false;
            out->insert(name, name);
            k = nextSig(k);
            if (isWord(at(k), "AS")) k = nextSig(k);
            if ((at(k).kind == Token::Word && !clauses.contains(at(k).text.toLower())) || at(k).kind == Token::Ident) {
                out->insert(rawName(at(k)).toLower(), name);
                k = nextSig(k);
            }
            if (at(k).text != ",") break;
            k = nextSig(k);
        }
    }
    return true;
}

} // namespace

QString translate(const QString& sql, QStringList* after)
{
    std::vector<Token> t = tokenize(sql);
    auto nextSig = [&t](size_t i) { return nextSignificant(t, i); };
    auto at = [&t](size_t i) -> const Token& {
        static const Token none{Token::Space, {}};
        return i < t.size() ? t[i] : none;
    };

    // CREATE TABLE name ( ... ): where its column list starts; which column is the key alias comes below.
    QString tableName;
    size_t createOpen = scanCreateTable(t, &tableName);
    bool temporary = false;
    for (size_t i = 0, n = 0; i < t.size() && n < 2; ++i)
        if (significant(t[i]) && n++ == 1) temporary = isWord(t[i], "TEMP") || isWord(t[i], "TEMPORARY");

    // An order on a column folds when the column is under the text rules in a table the statement
    // reads (in any of them when one is not known whole).
    QHash<QString, QString> relations; // by name and by alias
    const bool relationsKnown = knownRelations(t, &relations) && !relations.isEmpty();
    const auto foldedHere = [&](const QString& qualifier, const QString& column) {
        if (!names().folded.contains(column)) return false;
        if (!relationsKnown) return true;
        if (relations.contains(qualifier)) return names().foldedIn.value(relations.value(qualifier)).contains(column);
        for (const QString& r : std::as_const(relations))
            if (names().foldedIn.value(r).contains(column)) return true;
        return false;
    };
    scanAlterTable(t);

    // Where the result is a DISTINCT or compound select, ORDER BY may only name result columns.
    bool plainOrder = true;
    for (const Token& tok : t)
        if (isWord(tok, "DISTINCT") || isWord(tok, "UNION") || isWord(tok, "INTERSECT") || isWord(tok, "EXCEPT"))
            plainOrder = false;

    QString out;
    QString keyAlias;
    int depth = 0;
    int orderDepth = -1; // inside ORDER BY at this depth
    QSet<size_t> skip;   // tokens already rewritten
    bool itemStart = false;
    size_t lastSig = t.size();
    for (size_t i = 0; i < t.size(); ++i) {
        Token& tok = t[i];
        const QString prev = lastSig < t.size() ? t[lastSig].text : QString();
        if (significant(tok)) lastSig = i;
        // ORDER BY a column of the PTBR collation sorts as SQLite's collation does: by the folded
        // text, character by character (the ICU collation would place punctuation differently).
        if (significant(tok) && orderDepth >= 0) {
            if (depth < orderDepth || (depth == orderDepth && (isWord(tok, "LIMIT") || isWord(tok, "OFFSET") ||
                                                               tok.text == ";" || tok.text == ")")))
                orderDepth = -1;
            else if (depth == orderDepth && tok.text == ",") itemStart = true;
            else if (itemStart && (tok.kind == Token::Word || tok.kind == Token::Ident)) {
                itemStart = false;
                size_t k = nextSig(i);
                size_t last = i;
                size_t qualifier = t.size(); // the table or alias before the column's name
                while (at(k).text == "." &&
                       (at(nextSig(k)).kind == Token::Word || at(nextSig(k)).kind == Token::Ident)) {
                    qualifier = last;
                    last = nextSig(k);
                    k = nextSig(last);
                }
                const Token& after = at(k);
                const bool alone = k >= t.size() || after.text == "," || after.text == ")" || after.text == ";" ||
                                   isWord(after, "ASC") || isWord(after, "DESC") || isWord(after, "NULLS") ||
                                   isWord(after, "LIMIT") || isWord(after, "OFFSET");
                if (alone && foldedHere(qualifier < t.size() ? rawName(t[qualifier]).toLower() : QString(),
                                        rawName(t[last]).toLower())) {
                    QString ref;
                    for (size_t j = i; j <= last; ++j) {
                        if (!significant(t[j])) continue;
                        if (t[j].kind == Token::Punct) ref += t[j].text;
                        else {
                            const QString n = identifierName(t[j]);
                            ref += n.isEmpty() ? t[j].text : quotedName(n);
                        }
                    }
                    out += "orvela.sort_key(" + ref + ")";
                    i = last;
                    lastSig = last;
                    continue;
                }
            } else itemStart = false;
        }
        if (plainOrder && isWord(tok, "BY") && prev.compare("ORDER", Qt::CaseInsensitive) == 0) {
            orderDepth = depth;
            itemStart = true;
        }
        switch (tok.kind) {
        case Token::Ident: out += quotedName(identifierName(tok)); continue;
        case Token::Punct:
            if (tok.text == "(") ++depth;
            if (tok.text == ")") {
                --depth;
                if (createOpen < t.size() && depth == 0) {
                    out += keyAlias.isEmpty()
                               ? QString(", rowid bigint GENERATED BY DEFAULT AS IDENTITY UNIQUE")
                               : QString(", rowid bigint GENERATED ALWAYS AS (%1) STORED").arg(quotedName(keyAlias));
                    if (!keyAlias.isEmpty() && after)
                        *after << QString("CREATE OR REPLACE TRIGGER %1 AFTER INSERT ON %2 REFERENCING NEW TABLE AS "
                                          "novas FOR EACH "
                                          "STATEMENT EXECUTE FUNCTION orvela.sync_key('%3')")
                                      .arg(quotedName("orvela_chave_" + tableName), quotedName(tableName),
                                           QString(keyAlias).replace('\'', "''"));
                    if (after && !temporary) *after << countChanges(quotedName(tableName));
                    createOpen = t.size();
                }
            }
            out += tok.text;
            continue;
        case Token::Word: break;
        default: out += tok.text; continue;
        }
        const QString w = tok.text.toUpper();
        if (skip.contains(i)) continue;
        if (w == "CAST" && at(nextSig(i)).text == "(") {
            // CAST(x AS NUMERIC) of a text that is no number is 0 in SQLite, an error in PostgreSQL.
            int d = 0;
            size_t close = nextSig(i);
            for (; close < t.size(); ++close) {
                if (t[close].text == "(") ++d;
                if (t[close].text == ")" && --d == 0) break;
            }
            size_t type = close;
            do --type;
            while (type > i && !significant(t[type]));
            size_t as = type;
            do --as;
            while (as > i && !significant(t[as]));
            if (close < t.size() && isWord(t[type], "NUMERIC") && isWord(t[as], "AS")) {
                skip << type << as;
                out += "orvela.sqlite_numeric";
                continue;
            }
        }
        if (w == "COLLATE") {
            const size_t k = nextSig(i);
            if (isWord(at(k), "PTBR") || isWord(at(k), "NOCASE")) {
                out += "COLLATE orvela.ptbr";
                i = k;
                lastSig = k;
                continue;
            }
            if (at(k).kind == Token::Ident) { // a collation of the server by its own name ("C")
                out += "COLLATE " + at(k).text;
                i = k;
                lastSig = k;
                continue;
            }
        } else if (w == "STRICT" && prev == ")") {
            continue;
        } else if (w == "AUTOINCREMENT") {
            continue;
        } else if (w == "GLOB") {
            out += "OPERATOR(orvela.~#)";
            continue;
        } else if (w == "INSTR" && at(nextSig(i)).text == "(") {
            out += "strpos";
            continue;
        } else if (w == "BLOB") {
            out += "bytea";
            continue;
        } else if (w == "REAL") {
            out += "double precision";
            continue;
        } else if (w == "LIMIT") {
            const size_t k = nextSig(i);
            if (at(k).text == "-" && at(nextSig(k)).text == "1") {
                out += "LIMIT ALL";
                i = nextSig(k);
                lastSig = i;
                continue;
            }
        } else if (w == "INTEGER") {
            size_t k = nextSig(i);
            if (isWord(at(k), "NOT") && isWord(at(nextSig(k)), "NULL")) k = nextSig(nextSig(k));
            if (createOpen < t.size() && depth == 1 && isWord(at(k), "PRIMARY")) {
                // SQLite's INTEGER PRIMARY KEY is the rowid itself.
                size_t name = i;
                do --name;
                while (name > 0 && !significant(t[name]));
                keyAlias = identifierName(t[name]);
                if (keyAlias.isEmpty()) keyAlias = t[name].text.toLower();
                out += "bigint GENERATED BY DEFAULT AS IDENTITY";
                continue;
            }
            out += "bigint";
            continue;
        }
        if (i > 0 && t[i - 1].text == ":") { // a named placeholder or a cast: as written
            out += tok.text;
            continue;
        }
        const QString name = identifierName(tok);
        out += name.isEmpty() ? tok.text : name == name.toLower() && !name.contains('"') ? name : quotedName(name);
    }
    return out;
}

QStringList statements(const QString& script)
{
    QStringList out;
    QString current;
    bool any = false;
    for (const Token& tok : tokenize(script)) {
        if (tok.kind == Token::Punct && tok.text == ";") {
            if (any) out << current.trimmed();
            current.clear();
            any = false;
            continue;
        }
        if (significant(tok)) any = true;
        current += tok.text;
    }
    if (any) out << current.trimmed();
    return out;
}

bool isInsert(const QString& sql)
{
    for (const Token& tok : tokenize(sql)) {
        if (!significant(tok)) continue;
        if (!isWord(tok, "INSERT")) return false;
        return !sql.contains("RETURNING", Qt::CaseInsensitive);
    }
    return false;
}

QString serverName()
{
    const Settings& s = Settings::instance();
    if (!s.value("pg_service").isEmpty()) return "serviço " + s.value("pg_service");
    return s.value("pg_host").isEmpty() ? QString("servidor local") : "servidor " + s.value("pg_host");
}

namespace {

// libpq ignores a password file that others may read, and then reports the password as refused.
QString passwordFileTooOpen()
{
    QString path = qEnvironmentVariable("PGPASSFILE");
    if (path.isEmpty()) path = QDir::home().filePath(".pgpass");
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return (st.st_mode & (S_IRWXG | S_IRWXO)) ? path : QString();
}

} // namespace

QString connectFailure(const QString& text)
{
    const QString server = serverName();
    const Settings& s = Settings::instance();
    if (text.contains("password authentication failed") || text.contains("no password supplied")) {
        if (const QString file = passwordFileTooOpen(); !file.isEmpty())
            return QString(
                       "O arquivo de senhas %1 pode ser lido por outros usuários, e por isso não é usado: o arquivo "
                       "de senhas precisa da permissão 600 (chmod 600 %1).")
                .arg(file);
        return QString("O servidor de dados (%1) recusou a senha. Confira a linha desta estação no arquivo de senhas "
                       "(.pgpass).")
            .arg(server);
    }
    if (text.contains("definition of service"))
        return QString("O serviço \"%1\" não está no arquivo pg_service.conf desta estação.")
            .arg(s.value("pg_service"));
    if (text.contains("database \"") && text.contains("does not exist"))
        return QString("O banco de dados do Orvela não existe no %1. Peça ao administrador que o crie (veja o README).")
            .arg(server);
    if (text.contains("role \"") && text.contains("does not exist"))
        return QString("O usuário %1 não existe no %2.").arg(text.section('"', 1, 1), server);
    if (text.contains("no pg_hba.conf entry"))
        return QString("O servidor de dados (%1) não aceita conexões desta estação. Peça ao administrador do servidor "
                       "que a libere (veja o README).")
            .arg(server);
    if (text.contains("too many clients") || text.contains("remaining connection slots"))
        return QString("O servidor de dados (%1) não aceita mais conexões agora. Feche o programa nas estações que "
                       "não o estão usando e tente novamente.")
            .arg(server);
    if (text.contains("the database system is"))
        return QString("O servidor de dados (%1) está sendo ligado ou desligado. Aguarde um minuto e tente novamente.")
            .arg(server);
    if (text.contains("could not translate host name"))
        return QString("O endereço do servidor de dados (%1) não foi encontrado na rede. Confira o nome do servidor "
                       "nas configurações desta estação.")
            .arg(server);
    if (text.contains("timeout expired"))
        return QString("O servidor de dados (%1) não respondeu. Verifique se ele está ligado e acessível pela rede.")
            .arg(server);
    if (text.contains("connection to server") || text.contains("could not connect") ||
        text.contains("Connection refused") || text.contains("No such file or directory") ||
        text.contains("unreachable") || text.contains("No route to host"))
        return QString("Não foi possível conectar ao servidor de dados (%1). Verifique se ele está ligado e acessível "
                       "pela rede.")
            .arg(server);
    return {};
}

Error connectError(const QSqlError& e)
{
    const QString text = (e.databaseText().isEmpty() ? e.text() : e.databaseText()).trimmed();
    QString sentence = connectFailure(text);
    if (sentence.isEmpty())
        sentence = QString("Não foi possível conectar ao servidor de dados (%1). Verifique se ele está ligado e "
                           "acessível pela rede.")
                       .arg(serverName());
    return Error(3044, sentence).withDetail(text);
}

bool connectionLost(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    if (code.startsWith("08") || code == "57P01" || code == "57P02" || code == "57P03") return true;
    const QString text = e.text();
    return text.contains("server closed the connection") || text.contains("no connection to the server") ||
           text.contains("connection to server was lost") || text.contains("terminating connection");
}

Error notAnswering(const QString& detail)
{
    return Error(Error::kConnectionLost,
                 QString("O servidor de dados (%1) não respondeu a tempo. Verifique se ele está ligado e acessível "
                         "pela rede; o que não foi confirmado como salvo não foi gravado.")
                     .arg(serverName()))
        .withDetail(detail);
}

Error errorFrom(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    const QString detail = (code.isEmpty() ? QString() : code + ": ") + text.trimmed();
    if (connectionLost(e))
        return Error(Error::kConnectionLost, "A conexão com o servidor de dados foi perdida; o que não foi confirmado "
                                             "como salvo não foi gravado. Tente novamente.")
            .withDetail(detail);
    if (code == "23505") return duplicateError(text);
    if (code == "23502" || code == "23514" || code.startsWith("23")) return emptyFieldError(text);
    if (code == "22P02" || code == "22003" || code == "22007" || code == "22008" || code == "42804")
        return wrongTypeError(text);
    if (code == "55P03" || code == "40001" || code == "40P01") return Error::inUse().withDetail(detail);
    if (code == "57014") return notAnswering(detail);
    const QString server = serverName();
    QString sentence;
    if (code == "53100")
        sentence = QString("O disco do servidor de dados (%1) está cheio; nada foi gravado. Avise o responsável pelo "
                           "servidor.")
                       .arg(server);
    else if (code.startsWith("53"))
        sentence = QString("O servidor de dados (%1) está sobrecarregado; nada foi gravado. Tente novamente em alguns "
                           "instantes.")
                       .arg(server);
    else if (code == "42501")
        sentence = "O usuário do servidor de dados não tem permissão para esta operação; nada foi gravado. Peça ao "
                   "administrador do servidor que dê essa permissão.";
    else if (code == "25006")
        sentence = QString("O servidor de dados (%1) só permite leitura agora; nada foi gravado. Avise o responsável "
                           "pelo servidor.")
                       .arg(server);
    else
        sentence = QString("O servidor de dados (%1) não pôde concluir a operação; o que não foi confirmado como salvo "
                           "não foi gravado. Tente novamente e, se o problema continuar, avise o responsável pelo "
                           "servidor (código %2).")
                       .arg(server, code.isEmpty() ? QString("desconhecido") : code);
    return Error(3000, sentence).withDetail(detail);
}

namespace {

// One thread for the process cuts the connection of a call that outlives its limit: a server that
// stops answering (stopped, unplugged, or a network that drops packets) would otherwise keep the
// window frozen for as long as the operating system waits, which is minutes.
class Watchdog {
public:
    static Watchdog& instance()
    {
        static Watchdog w;
        return w;
    }
    quint64 arm(int socket, int ms)
    {
        std::lock_guard lock(m_mutex);
        if (!m_thread.joinable()) m_thread = std::thread([this] { loop(); });
        const quint64 ticket = ++m_next;
        m_armed.insert(ticket, {socket, Clock::now() + std::chrono::milliseconds(ms), false});
        m_wake.notify_one();
        return ticket;
    }
    // Ends the watch; true when the limit cut the connection.
    bool disarm(quint64 ticket)
    {
        std::lock_guard lock(m_mutex);
        return m_armed.take(ticket).fired;
    }
    bool fired(quint64 ticket)
    {
        std::lock_guard lock(m_mutex);
        return m_armed.value(ticket).fired;
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable()) m_thread.join();
    }

private:
    using Clock = std::chrono::steady_clock;
    struct Armed {
        int socket = -1;
        Clock::time_point until;
        bool fired = false;
    };
    void loop()
    {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            auto next = Clock::time_point::max();
            for (auto it = m_armed.begin(); it != m_armed.end(); ++it) {
                if (it->fired) continue;
                if (it->until <= Clock::now()) {
                    // The blocked call then fails at once, as on a connection the server closed.
                    ::shutdown(it->socket, SHUT_RDWR);
                    it->fired = true;
                } else {
                    next = std::min(next, it->until);
                }
            }
            if (next == Clock::time_point::max()) m_wake.wait(lock);
            else m_wake.wait_until(lock, next);
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::thread m_thread;
    QHash<quint64, Armed> m_armed;
    quint64 m_next = 0;
    bool m_stop = false;
};

// The socket of a server connection: libpq's.
int socketOf(const QSqlDatabase& db)
{
    void* connection = connectionOf(db);
    const auto pqSocket = reinterpret_cast<int (*)(const void*)>(libpq("PQsocket"));
    return connection && pqSocket ? pqSocket(connection) : -1;
}

int secondsSetting(const char* key, int fallback)
{
    bool ok = false;
    const double v = Settings::instance().value(key).trimmed().replace(',', '.').toDouble(&ok);
    return ok && v > 0 ? int(v * 1000) : fallback * 1000;
}

} // namespace

void* libpq(const char* function)
{
    // Loaded by the server driver with the first connection to the server.
    static void* lib = nullptr;
    if (!lib) lib = dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
    return lib ? dlsym(lib, function) : nullptr;
}

void* connectionOf(const QSqlDatabase& db)
{
    if (!db.isOpen()) return nullptr;
    const QVariant h = db.driver()->handle();
    // The driver declares libpq's PGconn*, which the metatype system names by its struct.
    if (!h.isValid() || (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<void* const*>(h.data());
}

bool transactionFailed(const QSqlDatabase& db)
{
    using Status = int (*)(const void*);
    constexpr int kInError = 3; // PQTRANS_INERROR
    const auto status = reinterpret_cast<Status>(libpq("PQtransactionStatus"));
    void* connection = connectionOf(db);
    return status && connection && status(connection) == kInError;
}

namespace {

// The text a value is sent in, and its type for the server (0: the server infers it from where it stands,
// as it does for a quoted text); whole numbers and fractions are typed, as they are when written out.
struct SentValue {
    QByteArray text;
    unsigned type = 0;
    bool null = false;
    bool binary = false;
};

SentValue sentValue(const QVariant& v)
{
    constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kFloat8 = 701;
    SentValue out;
    if (v.isNull() || !v.isValid() ||
        (v.typeId() == QMetaType::QString && static_cast<const QString*>(v.constData())->isNull())) {
        out.null = true;
        return out;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        out.text = v.toBool() ? "true" : "false";
        out.type = kBool;
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out.text = v.toByteArray();
        out.type = kInt8;
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        out.text = QByteArray::number(v.toDouble(), 'g', 17);
        out.type = kFloat8;
        break;
    case QMetaType::QByteArray:
        out.text = v.toByteArray();
        out.type = kBytea;
        out.binary = true;
        break;
    case QMetaType::QDate: out.text = v.toDate().toString(Qt::ISODate).toUtf8(); break;
    case QMetaType::QDateTime: out.text = v.toDateTime().toString(Qt::ISODate).toUtf8(); break;
    default: out.text = v.toString().toUtf8(); break;
    }
    return out;
}

} // namespace

QSqlError execParams(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    using ExecParams =
        void* (*)(void*, const char*, int, const unsigned*, const char* const*, const int*, const int*, int);
    using Status = int (*)(const void*);
    using Field = char* (*)(const void*, int);
    using Message = char* (*)(const void*);
    using Clear = void (*)(void*);
    const auto exec = reinterpret_cast<ExecParams>(libpq("PQexecParams"));
    const auto status = reinterpret_cast<Status>(libpq("PQresultStatus"));
    const auto field = reinterpret_cast<Field>(libpq("PQresultErrorField"));
    const auto message = reinterpret_cast<Message>(libpq("PQerrorMessage"));
    const auto clear = reinterpret_cast<Clear>(libpq("PQclear"));
    void* connection = connectionOf(db);
    if (!connection || !exec || !status || !field || !message || !clear)
        return QSqlError("QPSQL", "no connection to the server", QSqlError::ConnectionError);

    // "?" in the statement's words are the server's $1, $2, ...
    QString numbered;
    int n = 0;
    for (const Token& tok : tokenize(sql))
        numbered += tok.kind == Token::Punct && tok.text == "?" ? "$" + QString::number(++n) : tok.text;
    std::vector<SentValue> sent;
    for (const QVariant& v : values) sent.push_back(sentValue(v));
    std::vector<unsigned> types;
    std::vector<const char*> texts;
    std::vector<int> lengths, formats;
    for (const SentValue& v : sent) {
        types.push_back(v.type);
        texts.push_back(v.null ? nullptr : v.text.constData());
        lengths.push_back(int(v.text.size()));
        formats.push_back(v.binary ? 1 : 0);
    }
    void* result = exec(connection, numbered.toUtf8().constData(), int(sent.size()), types.data(), texts.data(),
                        lengths.data(), formats.data(), 0);
    constexpr int kCommandOk = 1, kTuplesOk = 2;
    const int st = result ? status(result) : -1;
    QSqlError error;
    if (st != kCommandOk && st != kTuplesOk) {
        const char* code = result ? field(result, 'C') : nullptr;
        error = QSqlError("QPSQL", QString::fromUtf8(message(connection)), QSqlError::StatementError,
                          code ? QString::fromLatin1(code) : QString());
    }
    if (result) clear(result);
    return error;
}

int timeLimitMs(Patience p)
{
    return p == Patience::Long ? secondsSetting("pg_long_timeout", 300) : secondsSetting("pg_timeout", 5);
}

Deadline::Deadline(const QSqlDatabase& db, Patience p)
{
    const int socket = socketOf(db);
    if (socket >= 0) m_ticket = Watchdog::instance().arm(socket, timeLimitMs(p));
}

Deadline::~Deadline()
{
    if (m_ticket) Watchdog::instance().disarm(m_ticket);
}

bool Deadline::expired() const { return m_ticket && Watchdog::instance().fired(m_ticket); }

Fate fateOf(const QString& xid, qint64 backend)
{
    // Asked on a connection of its own: the one that lost the answer is gone, and the screen's next
    // connection must not begin as a side effect of asking. The server is asked again until it says,
    // for up to three times the limit of one statement: long enough for a server that stopped for a
    // moment to come back and finish what it was doing, short enough not to keep the window frozen.
    const QString name = QStringLiteral("orvela-desfecho");
    const int budget = 3 * timeLimitMs(Patience::Interactive);
    QElapsedTimer clock;
    clock.start();
    Fate fate = Fate::Unknown;
    {
        QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                       : QSqlDatabase::addDatabase("QPSQL", name);
        configure(db);
        bool terminated = false;
        while (fate == Fate::Unknown) {
            if (db.isOpen() || db.open()) {
                QSqlQuery q(db);
                const Deadline limit(db);
                q.prepare("SELECT pg_xact_status(CAST(? AS xid8)), "
                          "(SELECT state FROM pg_stat_activity WHERE pid = ?)");
                q.addBindValue(xid);
                q.addBindValue(backend);
                if (q.exec() && q.next()) {
                    const QString status = q.value(0).toString();
                    if (status == "committed") fate = Fate::Committed;
                    else if (status == "aborted") fate = Fate::RolledBack;
                    else if (status != "in progress") break; // too old to be known: cannot happen in practice
                    // Still open and idle: the COMMIT never reached it, and never will; ending that
                    // session settles it. A session still running the COMMIT is left to finish it.
                    else if (!terminated && q.value(1).toString().startsWith("idle in transaction")) {
                        QSqlQuery end(db);
                        end.prepare("SELECT pg_terminate_backend(?)");
                        end.addBindValue(backend);
                        terminated = end.exec();
                    }
                } else {
                    db.close();
                }
            }
            if (fate != Fate::Unknown || clock.elapsed() >= budget) break;
            QThread::msleep(100);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return fate;
}

Error outcomeUnknown(const QString& detail)
{
    return Error(Error::kConnectionLost,
                 QString("O servidor de dados (%1) não respondeu a tempo, e não foi possível saber se a gravação "
                         "foi concluída. Quando ele voltar a responder, confira se ela foi gravada antes de gravar "
                         "de novo.")
                     .arg(serverName()))
        .withDetail(detail);
}

namespace {

// The schema files applied to the data file's schema, by name.
QSet<QString> appliedFiles(const QSqlDatabase& db, DataFile f)
{
    QSet<QString> out;
    QSqlQuery q(db);
    if (q.exec(QString("SELECT nome FROM \"%1\".orvela_migracao").arg(schemaName(f))))
        while (q.next()) out.insert(q.value(0).toString());
    return out;
}

// The schema files not applied yet.
QStringList pendingFiles(const QSqlDatabase& db, DataFile f)
{
    const QSet<QString> done = appliedFiles(db, f);
    QStringList out;
    for (const QString& path : schemaFiles(f))
        if (!done.contains(QFileInfo(path).fileName())) out << path;
    return out;
}

void ensureServerIndexes(const QSqlDatabase& db, DataFile f);

// Every table of the data file counts its changes (tables made before the counters, or by a tool).
void countChanges(const QSqlDatabase& db, DataFile f)
{
    const QString schema = schemaName(f);
    const auto missing = [&] {
        QSqlQuery q(db);
        q.prepare("SELECT orvela.sem_contador(?)");
        q.addBindValue(schema);
        if (!q.exec() || !q.next()) throw pg::errorFrom(q.lastError());
        return q.value(0).toLongLong();
    };
    // A table's rows of changes folded into one (a failure leaves them as they are: only their number
    // grows).
    QSqlQuery(db).exec(QString("SELECT orvela.junta_mudancas('%1')").arg(schema));
    if (missing() == 0) return;
    const UpgradeLock lock(db);
    if (missing() == 0) return; // another workstation did it meanwhile
    run(db, "BEGIN", "orvela");
    try {
        run(db, QString("SELECT orvela.contar_mudancas('%1')").arg(schema), "orvela");
        run(db, "COMMIT", "orvela");
    } catch (...) {
        QSqlQuery(db).exec("ROLLBACK");
        throw;
    }
}

} // namespace

void configure(QSqlDatabase& db)
{
    const Settings& s = Settings::instance();
    // Keepalives find a server that went away while the connection was idle (a pulled cable), within
    // a minute instead of the system's two hours. Connecting waits as long as a statement of a screen
    // (libpq counts whole seconds, two at least).
    const int connectSeconds = std::max(2, (timeLimitMs(Patience::Interactive) + 999) / 1000);
    QStringList options{"connect_timeout=" + QString::number(connectSeconds),
                        "application_name=orvela",
                        "keepalives=1",
                        "keepalives_idle=30",
                        "keepalives_interval=5",
                        "keepalives_count=3"};
    if (!s.value("pg_service").isEmpty()) options << "service=" + s.value("pg_service");
    if (!s.value("pg_host").isEmpty()) db.setHostName(s.value("pg_host"));
    if (!s.value("pg_port").isEmpty()) db.setPort(s.value("pg_port").toInt());
    if (!s.value("pg_database").isEmpty()) db.setDatabaseName(s.value("pg_database"));
    if (!s.value("pg_user").isEmpty()) db.setUserName(s.value("pg_user"));
    db.setConnectOptions(options.join(';'));
}

namespace {

// Connects and sets the session up; `prepare` also makes the schema and its helpers current, which
// another connection to a data file already opened need not do again.
void openConnection(QSqlDatabase& db, DataFile f, bool prepare)
{
    scanSchemaNames(); // before any time limit runs: it reads no more than the program's own files
    configure(db);
    if (!db.open()) throw connectError(db.lastError());
    try {
        QSqlQuery q(db);
        bool current = false;
        {
            // Opening again after a break waits no longer than any statement of a screen.
            const Deadline limit(db);
            // A lock held by another workstation is waited for briefly, then reported. No statement runs
            // on the server longer than the longest wait of the program (the server ends it when this end
            // stopped waiting).
            if (!q.exec(QString("SET search_path = \"%1\", orvela, pg_catalog").arg(schemaName(f))) ||
                !q.exec("SET lock_timeout = '1500ms'") ||
                !q.exec(QString("SET statement_timeout = %1").arg(timeLimitMs(Patience::Long))) ||
                !q.exec("SET client_min_messages = warning") ||
                // Plans that do not depend on the values bound: a filtered page of a large table is then
                // read in its order until the page is full, as SQLite reads it, instead of being sorted
                // whole after a guess that the filter keeps few rows.
                !q.exec("SET plan_cache_mode = force_generic_plan"))
                throw limit.expired() ? notAnswering(q.lastError().text()) : pg::errorFrom(q.lastError());
            current = !prepare || (helpersCurrent(db) && pendingFiles(db, f).isEmpty());
            if (current) loadNames(db);
            if (limit.expired()) throw notAnswering();
        }
        if (!current) {
            // Making or upgrading the schemas, or waiting for the workstation doing it, may take long.
            const Deadline limit(db, Patience::Long);
            ensureHelpers(db);
            loadNames(db);
            migrate(db, f);
        }
        if (prepare) {
            // Indexes the server's planner alone uses, and the tables' change counters: made when missing.
            const Deadline limit(db, Patience::Long);
            ensureServerIndexes(db, f);
            countChanges(db, f);
        }
    } catch (...) {
        db.close();
        throw;
    }
}

} // namespace

void open(QSqlDatabase& db, DataFile f) { openConnection(db, f, true); }

void openAnother(QSqlDatabase& db, DataFile f) { openConnection(db, f, false); }

namespace {

// Indexes only the server's planner uses, made when missing. The member lists read in the order of the
// text rules, which on the server is the folded text's (an index on the column gives another): from these
// their first page comes without sorting every member. The cash book's search of a text inside the
// history tests the folded text that its index keeps, reading in the grid's order (a common text), or
// finds the few lines holding a rare one through its trigrams (pg_trgm, from the server's contrib
// package; without it, the search reads that index to its end). SQLite reads the same orders and searches
// from the schema's own indexes. In the schema files' words; %1 is the schema of pg_trgm's operators.
struct ServerIndex {
    DataFile file;
    const char* table;
    const char* name;
    const char* definition;
    bool trigrams;
};
const ServerIndex kServerIndexes[] = {
    {DataFile::Main, "membros", "membros_relatorio_congregacao",
     "CREATE INDEX membros_relatorio_congregacao ON membros (orvela.sort_key(IGREJA), orvela.sort_key(nome), rowid)",
     false},
    {DataFile::Main, "membros", "membros_relatorio_departamento",
     "CREATE INDEX membros_relatorio_departamento ON membros (orvela.sort_key(coddepto), orvela.sort_key(nome), rowid)",
     false},
    {DataFile::Main, "membros", "membros_relatorio_geral",
     "CREATE INDEX membros_relatorio_geral ON membros (orvela.sort_key(nome), rowid)", false},
    {DataFile::Main, "caixa", "caixa_historico_busca",
     "CREATE INDEX caixa_historico_busca ON caixa (orvela.sort_key(historico), cod, "
     "(orvela.fold(historico) COLLATE \"C\")) INCLUDE (historico)",
     false},
    {DataFile::Main, "caixa", "caixa_historico_trigramas",
     "CREATE INDEX caixa_historico_trigramas ON caixa USING gin ((orvela.fold(historico) COLLATE \"C\") "
     "%1.gin_trgm_ops)",
     true},
};

// Whether pg_trgm could not be had on this server (not installed, or the role may not create it): asked once a run.
bool& trigramsUnavailable()
{
    static bool unavailable = false;
    return unavailable;
}

// The schema of pg_trgm's operator classes; empty when the extension is not in the database.
QString trigramSchema(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (q.exec("SELECT n.nspname FROM pg_opclass c JOIN pg_namespace n ON n.oid = c.opcnamespace "
               "WHERE c.opcname = 'gin_trgm_ops' LIMIT 1") &&
        q.next())
        return q.value(0).toString();
    return {};
}

// The server's indexes of the data file not made yet, on its tables that exist (an older schema may lack one).
QStringList missingServerIndexes(const QSqlDatabase& db, DataFile f)
{
    QStringList wanted, tables;
    for (const ServerIndex& i : kServerIndexes)
        if (i.file == f && !(i.trigrams && trigramsUnavailable())) {
            wanted << i.name;
            tables << i.table;
        }
    if (wanted.isEmpty()) return {};
    QSqlQuery q(db);
    q.prepare("SELECT indexname FROM pg_indexes WHERE schemaname = ? AND indexname = ANY(string_to_array(?, ',')) "
              "UNION ALL SELECT i.name FROM unnest(string_to_array(?, ','), string_to_array(?, ',')) AS i(name, tab) "
              "WHERE NOT EXISTS (SELECT 1 FROM pg_tables WHERE schemaname = ? AND lower(tablename) = i.tab)");
    q.addBindValue(schemaName(f));
    q.addBindValue(wanted.join(','));
    q.addBindValue(wanted.join(','));
    q.addBindValue(tables.join(','));
    q.addBindValue(schemaName(f));
    if (!q.exec()) throw pg::errorFrom(q.lastError());
    while (q.next()) wanted.removeAll(q.value(0).toString());
    return wanted;
}

void ensureServerIndexes(const QSqlDatabase& db, DataFile f)
{
    if (missingServerIndexes(db, f).isEmpty()) return;
    const UpgradeLock lock(db);
    const QStringList missing = missingServerIndexes(db, f); // another workstation may have made them
    QString trigrams = trigramSchema(db);
    bool wantsTrigrams = false;
    for (const ServerIndex& i : kServerIndexes)
        wantsTrigrams = wantsTrigrams || (i.trigrams && missing.contains(i.name));
    if (wantsTrigrams && trigrams.isEmpty()) {
        // In the helpers' schema where the role may create it; a server without the contrib package, or a
        // role without the right, keeps its searches without the trigrams.
        QSqlQuery q(db);
        if (q.exec("CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA orvela")) trigrams = trigramSchema(db);
        if (trigrams.isEmpty()) trigramsUnavailable() = true;
    }
    QStringList tables;
    for (const ServerIndex& i : kServerIndexes) {
        if (i.file != f || !missing.contains(i.name) || (i.trigrams && trigrams.isEmpty())) continue;
        QString sql = translate(QString::fromUtf8(i.definition));
        if (i.trigrams) sql = sql.arg(quotedName(trigrams));
        run(db, sql, i.name);
        if (!tables.contains(i.table)) tables << i.table;
    }
    // The planner learns what the folded texts hold only from statistics, which a table that does not change
    // would otherwise get only much later: without them a common text looks rare.
    for (const QString& t : std::as_const(tables)) run(db, translate("ANALYZE " + t), t);
}

} // namespace

void migrate(const QSqlDatabase& db, DataFile f)
{
    const QString schema = schemaName(f);
    const QStringList files = schemaFiles(f);
    if (pendingFiles(db, f).isEmpty()) return;
    const UpgradeLock lock(db);
    const QSet<QString> done = appliedFiles(db, f); // another workstation may have applied them meanwhile
    for (const QString& path : files) {
        const QString name = QFileInfo(path).fileName();
        if (done.contains(name)) continue;
        const QString sql = readSchemaFile(path);
        run(db, "BEGIN", name);
        try {
            run(db, QString("CREATE SCHEMA IF NOT EXISTS \"%1\"").arg(schema), name);
            run(db,
                QString("CREATE TABLE IF NOT EXISTS \"%1\".orvela_migracao (nome text NOT NULL PRIMARY KEY)")
                    .arg(schema),
                name);
            for (const QString& st : statements(sql)) {
                QStringList after;
                run(db, translate(st, &after), name);
                for (const QString& a : after) run(db, a, name);
            }
            QSqlQuery q(db);
            q.prepare(QString("INSERT INTO \"%1\".orvela_migracao (nome) VALUES (?)").arg(schema));
            q.addBindValue(name);
            if (!q.exec()) throw pg::errorFrom(q.lastError());
            run(db, "COMMIT", name);
        } catch (...) {
            QSqlQuery(db).exec("ROLLBACK");
            throw;
        }
    }
}

} // namespace orv::db::pg
