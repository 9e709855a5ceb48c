#include "platform/db/pgsql.h"
#include "platform/db/database.h"
#include "platform/db/pginternal.h"
#include "platform/os/settings.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSqlQuery>
#include <sys/stat.h>

// The server's words for the program's statements, and its errors in the program's words.
namespace orv::db::pg {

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

namespace {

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
    // Each view's columns that SQLite orders by their bytes although the server gives them the text rules'
    // collation (lower case): see scanCreateView.
    QHash<QString, QSet<QString>> bytesIn;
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

} // namespace

QString quotedName(const QString& name) { return '"' + QString(name).replace("\"", "\"\"") + '"'; }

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
    if (!loaded) loaded = readCatalogNames(db);
}

// The views' columns of the text rules are known from the catalog alone. What it says changes only with
// the schema (a schema file applied, the helpers made again, both of which drop the copy) and the server's
// version (its keywords), so a copy kept in orvela.catalogo serves every opening until then: reading the
// catalog costs a fresh session more than the rest of its opening.
bool readCatalogNames(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    const QString kept = "SELECT palavras, nomes FROM orvela.catalogo WHERE servidor = "
                         "current_setting('server_version_num')";
    if (!q.exec(kept) || !q.next()) {
        if (!q.exec("INSERT INTO orvela.catalogo (servidor, palavras, nomes) SELECT "
                    "current_setting('server_version_num'), (SELECT json_agg(word) FROM pg_get_keywords()), "
                    "(SELECT coalesce(json_agg(json_build_array(c.relname, a.attname, a.attcollation = "
                    "'orvela.ptbr'::regcollation) ORDER BY n.nspname, c.relname, a.attnum), '[]') FROM pg_attribute a "
                    "JOIN pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
                    "WHERE n.nspname IN ('main', 'users', 'school', 'altera', 'dados') AND c.relkind IN ('r', 'v') "
                    "AND a.attnum > 0 AND NOT a.attisdropped) "
                    "ON CONFLICT (servidor) DO UPDATE SET palavras = EXCLUDED.palavras, nomes = EXCLUDED.nomes "
                    "RETURNING palavras, nomes") ||
            !q.next())
            return false;
    }
    for (const QJsonValue& word : QJsonDocument::fromJson(q.value(0).toByteArray()).array())
        names().keywords.insert(word.toString());
    for (const QJsonValue& row : QJsonDocument::fromJson(q.value(1).toByteArray()).array()) {
        const QJsonArray column = row.toArray();
        const QString table = column.at(0).toString(), name = column.at(1).toString();
        declare(table);
        declare(name);
        QSet<QString>& of = names().foldedIn[table.toLower()];
        if (column.at(2).toBool()) {
            names().folded.insert(name.toLower());
            of.insert(name.toLower());
        }
    }
    return true;
}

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

// CREATE [TEMP] TABLE or VIEW [IF NOT EXISTS] name: the position of the name (of its last part when
// qualified); t.size() for any other statement.
size_t createdName(const std::vector<Token>& t, const char* what)
{
    static const Token none{Token::Space, {}};
    auto at = [&t](size_t i) -> const Token& { return i < t.size() ? t[i] : none; };
    auto nextSig = [&t](size_t i) { return nextSignificant(t, i); };
    size_t k = 0;
    while (k < t.size() && !significant(t[k])) ++k;
    if (!isWord(at(k), "CREATE")) return t.size();
    k = nextSig(k);
    if (isWord(at(k), "TEMP") || isWord(at(k), "TEMPORARY")) k = nextSig(k);
    if (!isWord(at(k), what)) return t.size();
    k = nextSig(k);
    if (isWord(at(k), "IF")) k = nextSig(nextSig(nextSig(k)));
    while (at(nextSig(k)).text == ".") k = nextSig(nextSig(k));
    return k;
}

// CREATE TABLE name (...): the position of the "(" opening its column list (t.size() for any other
// statement) and the table's name. Declares the table's and columns' names, and notes PTBR columns.
size_t scanCreateTable(const std::vector<Token>& t, QString* tableName)
{
    static const Token none{Token::Space, {}};
    auto at = [&t](size_t i) -> const Token& { return i < t.size() ? t[i] : none; };
    auto nextSig = [&t](size_t i) { return nextSignificant(t, i); };
    const size_t nameAt = createdName(t, "TABLE");
    if (nameAt >= t.size()) return t.size();
    const size_t open = nextSig(nameAt);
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

// CREATE VIEW name AS SELECT ...: notes the view's columns that SQLite orders by their bytes. SQLite orders a
// view's column by the collation of the column it shows (as it stands, in parentheses or cast) or of the COLLATE
// it carries; any other expression, as a concatenation of columns of the text rules, by its bytes, where the
// server gives the expression the rules' collation. An order on such a column reads it by its bytes there too.
void scanCreateView(const std::vector<Token>& t)
{
    static const Token none{Token::Space, {}};
    auto at = [&t](size_t i) -> const Token& { return i < t.size() ? t[i] : none; };
    auto nextSig = [&t](size_t i) { return nextSignificant(t, i); };
    size_t k = createdName(t, "VIEW");
    if (k >= t.size()) return;
    const QString view = rawName(at(k)).toLower();
    k = nextSig(k);
    QStringList named; // the view's own list of column names, when it gives one
    if (at(k).text == "(") {
        for (k = nextSig(k); k < t.size() && at(k).text != ")"; k = nextSig(k))
            if (at(k).text != ",") named << rawName(at(k)).toLower();
        k = nextSig(k);
    }
    if (!isWord(at(k), "AS") || !isWord(at(nextSig(k)), "SELECT")) return;
    k = nextSig(nextSig(k));
    if (isWord(at(k), "DISTINCT") || isWord(at(k), "ALL")) k = nextSig(k);
    // The select list's items, each its significant tokens.
    std::vector<std::vector<size_t>> items(1);
    for (int depth = 0; k < t.size(); k = nextSig(k)) {
        if (t[k].text == "(") ++depth;
        if (t[k].text == ")") --depth;
        if (depth == 0 && isWord(t[k], "FROM")) break;
        if (depth == 0 && t[k].text == ",") items.emplace_back();
        else items.back().push_back(k);
    }
    QSet<QString>& bytes = names().bytesIn[view];
    bytes.clear();
    for (size_t n = 0; n < items.size(); ++n) {
        std::vector<size_t> e = items[n];
        QString name = n < size_t(named.size()) ? named[n] : QString();
        if (e.size() > 2 && isWord(t[e[e.size() - 2]], "AS")) {
            if (name.isEmpty()) name = rawName(t[e.back()]).toLower();
            e.resize(e.size() - 2);
        }
        // The parenthesis opening at e[from] closes at the item's end.
        const auto enclosing = [&](size_t from) {
            int depth = 0;
            for (size_t j = from; j < e.size(); ++j) {
                if (t[e[j]].text == "(") ++depth;
                if (t[e[j]].text == ")" && --depth == 0) return j == e.size() - 1;
            }
            return false;
        };
        while (e.size() > 2 && t[e.front()].text == "(" && enclosing(0))
            e = std::vector<size_t>(e.begin() + 1, e.end() - 1);
        if (e.size() > 4 && isWord(t[e[0]], "CAST") && t[e[1]].text == "(" && enclosing(1)) {
            // CAST(column AS type) keeps the column's collation.
            size_t as = 2;
            while (as < e.size() && !isWord(t[e[as]], "AS")) ++as;
            e = std::vector<size_t>(e.begin() + 2, e.begin() + as);
        }
        bool collated = false;
        for (size_t j : e) collated = collated || isWord(t[j], "COLLATE");
        const bool column = e.size() == 1 || (e.size() == 3 && t[e[1]].text == ".");
        if (!name.isEmpty() && !column && !collated) bytes.insert(name);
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
    // reads (in any of them when one is not known whole); on a view's column that SQLite orders by its
    // bytes, it reads the bytes.
    QHash<QString, QString> relations; // by name and by alias
    const bool relationsKnown = knownRelations(t, &relations) && !relations.isEmpty();
    enum class Order { AsItStands, Folded, Bytes };
    const auto orderHere = [&](const QString& qualifier, const QString& column) {
        if (!names().folded.contains(column)) return Order::AsItStands;
        if (!relationsKnown) return Order::Folded;
        const auto in = [&column](const QString& r) {
            if (!names().foldedIn.value(r).contains(column)) return Order::AsItStands;
            return names().bytesIn.value(r).contains(column) ? Order::Bytes : Order::Folded;
        };
        if (relations.contains(qualifier)) return in(relations.value(qualifier));
        for (const QString& r : std::as_const(relations))
            if (names().foldedIn.value(r).contains(column)) return in(r);
        return Order::AsItStands;
    };
    scanAlterTable(t);
    scanCreateView(t);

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
                const Order order = alone
                                        ? orderHere(qualifier < t.size() ? rawName(t[qualifier]).toLower() : QString(),
                                                    rawName(t[last]).toLower())
                                        : Order::AsItStands;
                if (order != Order::AsItStands) {
                    QString ref;
                    for (size_t j = i; j <= last; ++j) {
                        if (!significant(t[j])) continue;
                        if (t[j].kind == Token::Punct) ref += t[j].text;
                        else {
                            const QString n = identifierName(t[j]);
                            ref += n.isEmpty() ? t[j].text : quotedName(n);
                        }
                    }
                    out += order == Order::Folded ? "orvela.sort_key(" + ref + ")" : ref + " COLLATE ucs_basic";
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
    // Everything the server answers carries its SQLSTATE; libpq's own failures (a socket that failed, timed
    // out or was reset, whatever the system's words for it) and a statement on a closed connection carry none.
    const QString code = e.nativeErrorCode();
    return code.isEmpty() || code.startsWith("08") || code == "57P01" || code == "57P02" || code == "57P03";
}

bool connectionLost(const QSqlDatabase& db, const QSqlError& e) { return connectionBroken(db) || connectionLost(e); }

Error lostConnection(const QString& detail, Call call)
{
    return Error(Error::kConnectionLost,
                 call == Call::Read ? QString("A conexão com o servidor de dados (%1) foi perdida. Verifique se ele "
                                              "está ligado e acessível pela rede e tente de novo.")
                                          .arg(serverName())
                                    : QString("A conexão com o servidor de dados foi perdida; o que não foi "
                                              "confirmado como salvo não foi gravado. Tente novamente."))
        .withDetail(detail);
}

Error notAnswering(const QString& detail, Call call)
{
    const QString start = QString("O servidor de dados (%1) não respondeu a tempo. Verifique se ele está ligado e "
                                  "acessível pela rede")
                              .arg(serverName());
    return Error(Error::kConnectionLost,
                 start + (call == Call::Read ? " e tente de novo quando ele voltar a responder."
                                             : "; o que não foi confirmado como salvo não foi gravado."))
        .withDetail(detail);
}

Error errorFrom(const QSqlError& e, Call call, bool lost)
{
    const QString code = e.nativeErrorCode();
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    const QString detail = (code.isEmpty() ? QString() : code + ": ") + text.trimmed();
    if (lost || connectionLost(e)) return lostConnection(detail, call);
    if (code == "23505") return duplicateError(text);
    if (code == "23502" || code == "23514" || code.startsWith("23")) return emptyFieldError(text);
    if (code == "22P02" || code == "22003" || code == "22007" || code == "22008" || code == "42804")
        return wrongTypeError(text);
    if (code == "55P03" || code == "40001" || code == "40P01") return Error::inUse().withDetail(detail);
    if (code == "57014") return notAnswering(detail, call);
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
    else if (code == "58030")
        sentence = QString("Houve um erro de leitura ou gravação no disco do servidor de dados (%1); nada foi gravado. "
                           "Avise o responsável pelo servidor.")
                       .arg(server);
    else if (code == "XX001" || code == "XX002")
        sentence = QString("Há dados danificados no servidor de dados (%1); nada foi gravado. Avise o responsável pelo "
                           "servidor.")
                       .arg(server);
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

} // namespace orv::db::pg
