#include "platform/db/database.h"
#include "platform/db/dbinternal.h"
#include "platform/db/pginternal.h"
#include "platform/db/pgsql.h"
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

// The server's own side of every data file: the helper functions and operators of the schema "orvela",
// the tables' change counters, the indexes only the server's planner uses, and the schema files.
namespace orv::db::pg {

namespace {

// The helpers every schema relies on, in the schema "orvela": the fold of decision 18 for
// LIKE (PostgreSQL 15 refuses LIKE on a nondeterministic collation, so LIKE on text resolves to
// an operator of this schema, found before pg_catalog's), the collation for = and ORDER BY,
// the pt-BR amount, SQLite's GLOB and strftime, and the tables' change counters. Every statement
// can run again.
constexpr int kHelpersVersion = 12; // raised with every change below
const char* const kHelpers[] = {
    "CREATE SCHEMA IF NOT EXISTS orvela",
    "CREATE EXTENSION IF NOT EXISTS unaccent SCHEMA orvela",
    "CREATE COLLATION IF NOT EXISTS orvela.ptbr (provider = icu, locale = 'und-u-ks-level1', deterministic = false)",
    R"(CREATE OR REPLACE FUNCTION orvela.fold(text) RETURNS text LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
       RETURN pg_catalog.lower(orvela.unaccent('orvela.unaccent'::regdictionary, $1) COLLATE "und-x-icu"))",
    // The order of SQLite's collation: the folded text, character by character (bytes of UTF-8 keep
    // that order); a number of a column that is text elsewhere sorts as a number. The fold is written out
    // rather than called: the server cannot inline these functions (their parts are only stable), and a
    // function called from inside another is planned again at every call, five times the fold's own cost.
    R"(CREATE OR REPLACE FUNCTION orvela.sort_key(text) RETURNS bytea LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
       RETURN convert_to(pg_catalog.lower(orvela.unaccent('orvela.unaccent'::regdictionary, $1) COLLATE "und-x-icu"),
                         'UTF8'))",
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
    // SQLite's GLOB pattern as a regular expression of the server, rule for rule: * and ? (any text, any
    // character), classes with ^, ] first and ranges by code point, everything else as it stands; a class
    // left open matches nothing. Written with a constant pattern (as the program writes it), GLOB is the
    // match against the expression this gives, made once when the statement is planned: glob below is
    // inlined, and the server evaluates this on its constant pattern there.
    R"(CREATE OR REPLACE FUNCTION orvela.glob_regex(text) RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE STRICT AS $f$
       DECLARE p text COLLATE "C" := $1; n int := length($1); r text COLLATE "C" := '^'; k text COLLATE "C";
               c text COLLATE "C"; lo text COLLATE "C"; hi text COLLATE "C"; i int := 1; neg boolean;
       BEGIN
         WHILE i <= n LOOP
           c := substr(p, i, 1);
           i := i + 1;
           IF c = '*' THEN r := r || '.*';
           ELSIF c = chr(63) THEN r := r || '.';
           ELSIF c <> '[' THEN r := r || CASE WHEN c ~ '^[!-/:-@[-`{-~]$' THEN '\' ELSE '' END || c;
           ELSE
             neg := substr(p, i, 1) = '^';
             IF neg THEN i := i + 1; END IF;
             k := '';
             IF substr(p, i, 1) = ']' THEN k := '\]'; i := i + 1; END IF;
             lo := NULL;
             WHILE i <= n AND substr(p, i, 1) <> ']' LOOP
               c := substr(p, i, 1);
               IF c = '-' AND lo IS NOT NULL AND i < n AND substr(p, i + 1, 1) <> ']' THEN
                 hi := substr(p, i + 1, 1);
                 IF hi > lo THEN k := k || '-' || CASE WHEN hi ~ '^[!-/:-@[-`{-~]$' THEN '\' ELSE '' END || hi; END IF;
                 lo := NULL;
                 i := i + 2;
               ELSE
                 k := k || CASE WHEN c ~ '^[!-/:-@[-`{-~]$' THEN '\' ELSE '' END || c;
                 lo := c;
                 i := i + 1;
               END IF;
             END LOOP;
             IF i > n THEN RETURN '^[^\x01-\U0010ffff]'; END IF;
             i := i + 1;
             r := r || CASE WHEN k = '' AND neg THEN '.' WHEN k = '' THEN '[^\x01-\U0010ffff]'
                            WHEN neg THEN '[^' || k || ']' ELSE '[' || k || ']' END;
           END IF;
         END LOOP;
         RETURN r || '$';
       END $f$)",
    R"(CREATE OR REPLACE FUNCTION orvela.glob(text, text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE STRICT
       RETURN ($1 COLLATE "C") OPERATOR(pg_catalog.~) orvela.glob_regex($2))",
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
    // The program's reading of a stored date (ptbr::readStoredDate), rule for rule: the ISO day a text names,
    // '' for one that stands for no date, NULL for one that names no day.
    R"(CREATE OR REPLACE FUNCTION orvela.ptbr_data(text) RETURNS text LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE STRICT AS $f$
       DECLARE t text COLLATE "C" := $1;
               hora text COLLATE "C" := '(?:[ T]+\d{1,2}:\d{2}(?::\d{2})?(?:[.,]\d+)?\s*(?:Z|[+-]\d{2}(?::?\d{2})?)?)?$';
               m text[]; y int; mo int; d int; fim int;
       BEGIN
         -- "20/12/2026" read at once: the form a whole table of older rows may keep.
         IF t ~ '^[0-9]{2}[/.-][0-9]{2}[/.-][0-9]{4}$' THEN
           d := substr(t, 1, 2)::int; mo := substr(t, 4, 2)::int; y := substr(t, 7, 4)::int;
         ELSE
           t := regexp_replace(t, '^\s+|\s+$', '', 'g');
           IF t = '0' OR t ~ '^[_/.: -]*$' THEN RETURN ''; END IF;
           m := regexp_match(t, '^(\d{4})[/.-](\d{1,2})[/.-](\d{1,2})' || hora);
           IF m IS NOT NULL THEN
             y := m[1]::int; mo := m[2]::int; d := m[3]::int;
           ELSE
             m := regexp_match(t, '^(\d{1,2})[/.-](\d{1,2})[/.-](\d{2}|\d{4})' || hora);
             IF m IS NOT NULL THEN
               d := m[1]::int; mo := m[2]::int; y := m[3]::int;
               IF length(m[3]) = 2 THEN y := y + CASE WHEN y < 30 THEN 2000 ELSE 1900 END; END IF;
             ELSE
               m := regexp_match(t, '^(\d{8})' || hora);
               IF m IS NULL THEN RETURN NULL; END IF;
               y := substr(m[1], 1, 4)::int; mo := substr(m[1], 5, 2)::int; d := substr(m[1], 7, 2)::int;
               fim := CASE WHEN mo BETWEEN 1 AND 12 AND y > 0
                           THEN extract(day FROM make_date(y, mo, 1) + interval '1 month' - interval '1 day')::int END;
               IF NOT (y BETWEEN 1000 AND 2999 AND d BETWEEN 1 AND coalesce(fim, 0)) THEN
                 y := substr(m[1], 5, 4)::int; mo := substr(m[1], 3, 2)::int; d := substr(m[1], 1, 2)::int;
               END IF;
             END IF;
           END IF;
         END IF;
         IF y < 1 OR mo NOT BETWEEN 1 AND 12 THEN RETURN NULL; END IF;
         fim := extract(day FROM make_date(y, mo, 1) + interval '1 month' - interval '1 day')::int;
         IF d NOT BETWEEN 1 AND fim THEN RETURN NULL; END IF;
         RETURN lpad(y::text, 4, '0') || '-' || lpad(mo::text, 2, '0') || '-' || lpad(d::text, 2, '0');
       END $f$)",
    // A row's dates tested at once, as SQLite's nao_iso: true when any is not NULL and not exactly 'YYYY-MM-DD' in
    // digits. One to four dates, each a plain expression the planner puts in the statement.
    R"(CREATE OR REPLACE FUNCTION orvela.nao_iso(text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE
       RETURN coalesce(($1 COLLATE "C") !~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$', false))",
    R"(CREATE OR REPLACE FUNCTION orvela.nao_iso(text, text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE
       RETURN orvela.nao_iso($1) OR orvela.nao_iso($2))",
    R"(CREATE OR REPLACE FUNCTION orvela.nao_iso(text, text, text) RETURNS boolean LANGUAGE sql IMMUTABLE PARALLEL SAFE
       RETURN orvela.nao_iso($1) OR orvela.nao_iso($2) OR orvela.nao_iso($3))",
    R"(CREATE OR REPLACE FUNCTION orvela.nao_iso(text, text, text, text) RETURNS boolean LANGUAGE sql IMMUTABLE
       PARALLEL SAFE RETURN orvela.nao_iso($1) OR orvela.nao_iso($2) OR orvela.nao_iso($3) OR orvela.nao_iso($4))",
    R"(DO $d$ BEGIN
         IF NOT EXISTS (SELECT 1 FROM pg_operator WHERE oprname = '~~' AND oprnamespace = 'orvela'::regnamespace) THEN
           CREATE OPERATOR orvela.~~ (LEFTARG = text, RIGHTARG = text, FUNCTION = orvela.like_fold);
           CREATE OPERATOR orvela.~~ (LEFTARG = bigint, RIGHTARG = text, FUNCTION = orvela.like_fold);
           CREATE OPERATOR orvela.~~ (LEFTARG = double precision, RIGHTARG = text, FUNCTION = orvela.like_fold);
           CREATE OPERATOR orvela.!~~ (LEFTARG = text, RIGHTARG = text, FUNCTION = orvela.not_like_fold);
           CREATE OPERATOR orvela.~# (LEFTARG = text, RIGHTARG = text, FUNCTION = orvela.glob);
         END IF;
       END $d$)",
    // Each table's changes: another workstation sees a table's count of changes and latest change move
    // when (and only when) the rows it may have read change. A transaction that writes a table adds one
    // to the count of one of the table's rows and gives it a new number, inside the transaction, at its
    // first write of the table. A rollback takes it back; the numbers come from one sequence,
    // so a change rolled back and another made never give a count and number already seen, and a change
    // committed late with an older number still moves the count. A row held by another writer's
    // transaction is passed over (one is added when all are held): no writer waits for another on them,
    // and a table has no more rows than writers at once, so the check reads a few rows however many
    // writes were made. The row is updated in place (the index untouched, old versions cleared as the page
    // is next used) where a row a statement grew without end. Each opening of a data file folds a table's
    // rows into one of the same count and latest number, passing over rows that writers or another
    // workstation folding them hold; folding many (rows noted by an earlier version, one a statement)
    // renews the planner's statistics. A transaction that does not read committed rows (a tool's) adds a
    // row: updating one changed since it began would fail it.
    "CREATE SEQUENCE IF NOT EXISTS orvela.mudanca_versao",
    "CREATE TABLE IF NOT EXISTS orvela.mudancas (esquema text NOT NULL, tabela text NOT NULL, versao bigint NOT "
    "NULL, n bigint NOT NULL DEFAULT 1)",
    "CREATE INDEX IF NOT EXISTS mudancas_tabela ON orvela.mudancas (esquema, tabela)",
    // The transaction's own writes of the table are counted in a setting of its own (orvela.mudou_<table's
    // oid>), which the check of the same connection reads too: rows it read between two writes of its
    // transaction are read again. The names are taken as text of the database's collation: the
    // trigger's own (name, "C") would keep the index from serving the search.
    R"(CREATE OR REPLACE FUNCTION orvela.conta_mudanca() RETURNS trigger LANGUAGE plpgsql AS $f$
       DECLARE feitas text := 'orvela.mudou_' || TG_RELID; antes text := current_setting(feitas, true);
               s text; t text; linha tid;
       BEGIN
         IF antes <> '' THEN
           PERFORM set_config(feitas, (antes::bigint + 1)::text, true);
           RETURN NULL;
         END IF;
         s := TG_TABLE_SCHEMA;
         t := lower(TG_TABLE_NAME);
         IF current_setting('transaction_isolation') = 'read committed' THEN
           SELECT ctid INTO linha FROM orvela.mudancas WHERE esquema = s AND tabela = t
             LIMIT 1 FOR NO KEY UPDATE SKIP LOCKED;
         END IF;
         IF linha IS NULL THEN
           INSERT INTO orvela.mudancas (esquema, tabela, versao) VALUES (s, t, nextval('orvela.mudanca_versao'));
         ELSE
           UPDATE orvela.mudancas SET n = n + 1, versao = nextval('orvela.mudanca_versao') WHERE ctid = linha;
         END IF;
         PERFORM set_config(feitas, '1', true);
         RETURN NULL;
       END $f$)",
    R"(CREATE OR REPLACE FUNCTION orvela.junta_mudancas(s text) RETURNS void LANGUAGE plpgsql AS $f$
       DECLARE juntadas bigint;
       BEGIN
         WITH juntas AS (
           DELETE FROM orvela.mudancas WHERE ctid = ANY (ARRAY(
             SELECT ctid FROM orvela.mudancas WHERE esquema = s AND tabela IN
               (SELECT tabela FROM orvela.mudancas WHERE esquema = s GROUP BY tabela HAVING count(*) > 1)
             FOR UPDATE SKIP LOCKED))
           RETURNING tabela, versao, n),
         juntada AS (
           INSERT INTO orvela.mudancas (esquema, tabela, versao, n)
             SELECT s, tabela, max(versao), sum(n) FROM juntas GROUP BY tabela)
         SELECT count(*) INTO juntadas FROM juntas;
         IF juntadas > 1000 THEN ANALYZE orvela.mudancas; END IF;
       END $f$)",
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
    // What the catalog says of the data files' names (pgsql.cpp), kept until the schema changes.
    "CREATE TABLE IF NOT EXISTS orvela.catalogo (servidor text PRIMARY KEY, palavras json NOT NULL, nomes json NOT "
    "NULL)",
    "DELETE FROM orvela.catalogo",
    // The mark a save leaves in its own transaction, one row per server session (its key made by its
    // first save), so that a save whose COMMIT lost its answer is known stored only by what it wrote
    // itself: a server that crashed gives the ids of the transactions it lost to later ones, so an id's
    // status alone proves nothing. A session's first mark clears the rows of sessions silent for a day
    // (a look-up comes within seconds), passing over rows other sessions hold. Nothing for a
    // transaction that wrote nothing.
    "CREATE TABLE IF NOT EXISTS orvela.gravacoes (sessao uuid PRIMARY KEY, marca uuid NOT NULL, quando timestamptz "
    "NOT NULL DEFAULT now())",
    R"(CREATE OR REPLACE FUNCTION orvela.marca_gravacao(OUT transacao text, OUT chave uuid, OUT sinal uuid)
       LANGUAGE plpgsql AS $f$
       DECLARE x xid8 := pg_current_xact_id_if_assigned(); s text := current_setting('orvela.sessao', true);
       BEGIN
         IF x IS NULL THEN RETURN; END IF;
         transacao := x::text;
         sinal := gen_random_uuid();
         IF coalesce(s, '') <> '' THEN
           chave := s::uuid;
           UPDATE orvela.gravacoes SET marca = sinal, quando = now() WHERE sessao = chave;
           IF FOUND THEN RETURN; END IF;
         ELSE
           chave := gen_random_uuid();
           PERFORM set_config('orvela.sessao', chave::text, false);
         END IF;
         INSERT INTO orvela.gravacoes (sessao, marca) VALUES (chave, sinal);
         DELETE FROM orvela.gravacoes WHERE ctid = ANY (ARRAY(
           SELECT ctid FROM orvela.gravacoes WHERE quando < now() - interval '1 day' FOR UPDATE SKIP LOCKED));
       END $f$)",
};

} // namespace

// A table created now counts its changes from its first row (a temporary one has nowhere to count them).
QString countChanges(const QString& table)
{
    return QString("CREATE OR REPLACE TRIGGER orvela_mudanca AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON %1 FOR "
                   "EACH STATEMENT EXECUTE FUNCTION orvela.conta_mudanca()")
        .arg(table);
}

namespace {

// Runs a statement of the schema or of a schema file; its failure is said as the upgrade's.
QSqlQuery runQuery(const QSqlDatabase& db, const QString& sql, const QString& context)
{
    QSqlQuery q(db);
    if (q.exec(sql)) return q;
    const QSqlError e = q.lastError();
    if (e.nativeErrorCode() == "42501")
        throw Error(3044, QString("O usuário do servidor de dados não tem permissão para preparar o banco de dados "
                                  "(%1). Peça ao administrador do servidor que o crie ou que dê essa permissão.")
                              .arg(context));
    const Error err = pg::errorFrom(e);
    if (err.number() == Error::kInUse || connectionLost(e)) throw err;
    throw migrationError(context, err.detail().isEmpty() ? err.description() : err.detail());
}

void run(const QSqlDatabase& db, const QString& sql, const QString& context) { runQuery(db, sql, context); }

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

} // namespace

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
    UpgradeWatch::underway();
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

} // namespace

// The schema files not applied yet.
QStringList pendingFiles(const QSqlDatabase& db, DataFile f)
{
    const QSet<QString> done = appliedFiles(db, f);
    QStringList out;
    for (const QString& path : schemaFiles(f))
        if (!done.contains(QFileInfo(path).fileName())) out << path;
    return out;
}

// Every table of the data file counts its changes (tables made before the counters, or by a tool), and a
// table's rows of changes are folded into one where writers left more (a failure leaves them as they are,
// a few more to read); both known from one reading, so that an opening with nothing to do does nothing.
void countChanges(const QSqlDatabase& db, DataFile f)
{
    const QString schema = schemaName(f);
    const auto state = [&] {
        QSqlQuery q(db);
        if (!q.exec(QString("SELECT orvela.sem_contador('%1'), EXISTS (SELECT 1 FROM orvela.mudancas WHERE esquema "
                            "= '%1' GROUP BY tabela HAVING count(*) > 1)")
                        .arg(schema)) ||
            !q.next())
            throw pg::errorFrom(q.lastError());
        return std::pair{q.value(0).toLongLong(), q.value(1).toBool()};
    };
    const auto [missing, unfolded] = state();
    if (unfolded) QSqlQuery(db).exec(QString("SELECT orvela.junta_mudancas('%1')").arg(schema));
    if (missing == 0) return;
    UpgradeWatch::underway();
    const UpgradeLock lock(db);
    if (state().first == 0) return; // another workstation did it meanwhile
    run(db, "BEGIN", "orvela");
    try {
        run(db, QString("SELECT orvela.contar_mudancas('%1')").arg(schema), "orvela");
        run(db, "COMMIT", "orvela");
    } catch (...) {
        QSqlQuery(db).exec("ROLLBACK");
        throw;
    }
}

namespace {

// Indexes only the server's planner uses, made when missing (those of the member reports' orders are the
// schema's own, 161_relatorios_membros_servidor.pg.sql). The cash book's search of a text inside the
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
    // Names looked up one by one (a fresh session reads little of the catalog for them, where a search of
    // its index views cost more than the rest of the opening).
    QSqlQuery q(db);
    q.prepare("SELECT i.name FROM unnest(string_to_array(?, ','), string_to_array(?, ',')) AS i(name, tab) "
              "WHERE to_regclass(format('%I.%I', CAST(? AS text), i.name)) IS NULL "
              "AND to_regclass(format('%I.%I', CAST(? AS text), i.tab)) IS NOT NULL");
    q.addBindValue(wanted.join(','));
    q.addBindValue(tables.join(','));
    q.addBindValue(schemaName(f));
    q.addBindValue(schemaName(f));
    if (!q.exec()) throw pg::errorFrom(q.lastError());
    QStringList missing;
    while (q.next()) missing << q.value(0).toString();
    return missing;
}

} // namespace

void ensureServerIndexes(const QSqlDatabase& db, DataFile f)
{
    if (missingServerIndexes(db, f).isEmpty()) return;
    UpgradeWatch::underway();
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

namespace {
// Whether a guarded statement of a schema file is to run: its guard's query gives a row.
bool guardHolds(const QSqlDatabase& db, const QString& guard, const QString& name)
{
    return runQuery(db, translate(guard), name).next();
}

// The notes the schema file just run left for the log (setUpgradeLog), in the order it wrote them; their table
// goes with them.
QStringList takeNotes(const QSqlDatabase& db, const QString& schema, const QString& name)
{
    const QString table = QString("\"%1\".%2").arg(schema, kUpgradeNotes);
    QSqlQuery q(db);
    if (!q.exec(QString("SELECT to_regclass('%1') IS NOT NULL").arg(table)) || !q.next())
        throw pg::errorFrom(q.lastError());
    QStringList notes;
    if (!q.value(0).toBool()) return notes;
    if (!q.exec("SELECT texto FROM " + table + " ORDER BY rowid")) throw pg::errorFrom(q.lastError());
    while (q.next()) notes << q.value(0).toString();
    run(db, "DROP TABLE " + table, name);
    return notes;
}
} // namespace

void migrate(const QSqlDatabase& db, DataFile f)
{
    const QString schema = schemaName(f);
    const QStringList files = schemaFiles(f);
    if (pendingFiles(db, f).isEmpty()) return;
    UpgradeWatch::underway();
    const UpgradeLock lock(db);
    const QSet<QString> done = appliedFiles(db, f); // another workstation may have applied them meanwhile
    QList<std::pair<QString, QStringList>> pending; // each file's name and statements
    int total = 0;
    for (const QString& path : files)
        if (const QString name = QFileInfo(path).fileName(); !done.contains(name)) {
            pending.push_back({name, statements(readSchemaFile(path))});
            total += int(pending.last().second.size());
        }
    int ran = 0;
    if (!pending.isEmpty()) upgradeProgress(f, ran, total);
    for (const auto& [name, sql] : std::as_const(pending)) {
        run(db, "BEGIN", name);
        try {
            run(db, QString("CREATE SCHEMA IF NOT EXISTS \"%1\"").arg(schema), name);
            run(db,
                QString("CREATE TABLE IF NOT EXISTS \"%1\".orvela_migracao (nome text NOT NULL PRIMARY KEY)")
                    .arg(schema),
                name);
            for (const QString& st : sql) {
                if (const QString guard = statementGuard(st); guard.isEmpty() || guardHolds(db, guard, name)) {
                    QStringList after;
                    const QString sent = translate(st, &after);
                    StatementLog::note(db, sent, {});
                    run(db, sent, name);
                    for (const QString& a : after) run(db, a, name);
                }
                upgradeProgress(f, ++ran, total);
            }
            const QStringList notes = takeNotes(db, schema, name);
            QSqlQuery q(db);
            q.prepare(QString("INSERT INTO \"%1\".orvela_migracao (nome) VALUES (?)").arg(schema));
            q.addBindValue(name);
            if (!q.exec()) throw pg::errorFrom(q.lastError());
            run(db, "DELETE FROM orvela.catalogo", name);
            run(db, "COMMIT", name);
            logUpgradeNotes(f, name, notes);
        } catch (...) {
            QSqlQuery(db).exec("ROLLBACK");
            throw;
        }
    }
    // The views made, here or by the workstation waited for, whose columns' rules the statements' words
    // depend on.
    readCatalogNames(db);
}

} // namespace orv::db::pg
