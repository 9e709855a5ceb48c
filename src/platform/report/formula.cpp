/*
 * Turns a typed selection formula into a parameterized SQL condition, a Portuguese wording of the
 * same condition, and a test for rows whose compared date field holds no date. tokenize splits the
 * text into tokens and always ends the list with an End token. Parser reads those tokens by
 * recursive descent (or, then and, then not, parentheses and comparisons) into a Node tree,
 * checking each {table.field} against the report's tables and the lookup. Compiler walks the
 * finished tree twice: sql() builds the condition and fills values in the order their "?" appear,
 * and words() builds the wording. Any error throws Error carrying the trimmed formula and a
 * 1-based position.
 */
#include "platform/report/formula.h"
#include "platform/error.h"
#include <QDate>
#include <memory>
#include <vector>

namespace orv::report {
namespace {

constexpr int kFormulaError = 20515;

// pos is the index of the token's first character in the formula; the End token takes the
// formula's length, so an error at the end points just past the text.
struct Token {
    enum Kind { End, Field, Number, Text, Word, LParen, RParen, Comma, Op, Minus } kind = End;
    QString text;
    int pos = 0;
};

// Keeps the trimmed formula so that every message can quote it; at() reports pos + 1, a 1-based
// position.
class Failure {
public:
    Failure(const QString& formula) : m_formula(formula.trimmed()) {}
    // Never returns, so a caller can end a path with it where a value would otherwise be required,
    // as operand() does.
    [[noreturn]] void at(int pos, const QString& detail) const
    {
        throw Error(
            kFormulaError,
            QString("Fórmula de seleção inválida (posição %1): %2. Fórmula: %3").arg(pos + 1).arg(detail, m_formula));
    }

private:
    QString m_formula;
};

// Wording of a token for messages: a field shown in braces, a text marked as text, End as the end
// of the formula, anything else as its raw text in quotes.
QString describe(const Token& t)
{
    switch (t.kind) {
    case Token::End: return "o fim da fórmula";
    case Token::Field: return "{" + t.text + "}";
    case Token::Text: return "o texto \"" + t.text + "\"";
    default: return "\"" + t.text + "\"";
    }
}

std::vector<Token> tokenize(const QString& s, const Failure& fail)
{
    std::vector<Token> out;
    int i = 0;
    const int n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        Token t;
        t.pos = i;
        if (c == '{') {
            // A field runs to the first "}", so a field name cannot hold one; with no "}" left,
            // the error points at the opening brace.
            const int close = s.indexOf('}', i + 1);
            if (close < 0) fail.at(i, "falta \"}\" no campo que começa aqui");
            t.kind = Token::Field;
            // The text between the braces is trimmed: "{ a.b }" gives "a.b".
            t.text = s.mid(i + 1, close - i - 1).trimmed();
            i = close + 1;
        } else if (c.isDigit()) {
            int j = i;
            while (j < n && s[j].isDigit()) ++j;
            // A fraction is read only when a digit follows the dot: "3.5" is one token, while "3."
            // gives "3" and then fails on the unexpected ".".
            if (j + 1 < n && s[j] == '.' && s[j + 1].isDigit()) {
                ++j;
                while (j < n && s[j].isDigit()) ++j;
            }
            t.kind = Token::Number;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == '"' || c == '\'') {
            // Either quote character opens a text and only the same character closes it; that
            // character doubled inside stands for one, so 'it''s' reads it's, and the other quote
            // character is plain text.
            QString v;
            int j = i + 1;
            for (;;) {
                if (j >= n) fail.at(i, "falta a aspa que fecha o texto que começa aqui");
                if (s[j] == c) {
                    if (j + 1 < n && s[j + 1] == c) {
                        v += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                v += s[j++];
            }
            t.kind = Token::Text;
            t.text = v;
            // Steps past the closing quote.
            i = j + 1;
        } else if (c.isLetter()) {
            int j = i;
            while (j < n && (s[j].isLetterOrNumber() || s[j] == '_')) ++j;
            t.kind = Token::Word;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == '<' || c == '>' || c == '=') {
            t.kind = Token::Op;
            t.text = c;
            // Only "<>", "<=" and ">=" combine; "=<" becomes "=" followed by a separate "<", which
            // the parser rejects where it expects a value.
            if (c == '<' && i + 1 < n && (s[i + 1] == '>' || s[i + 1] == '=')) t.text += s[i + 1];
            else if (c == '>' && i + 1 < n && s[i + 1] == '=') t.text += s[i + 1];
            // Advances by one or two characters, as many as the operator took.
            i += t.text.size();
        } else if (c == '(' || c == ')' || c == ',' || c == '-') {
            // The minus is kept as its own token so that operand() can attach it only to a number
            // that follows.
            t.kind = c == '(' ? Token::LParen : c == ')' ? Token::RParen : c == ',' ? Token::Comma : Token::Minus;
            t.text = c;
            ++i;
        } else {
            fail.at(i, QString("caractere \"%1\" inesperado").arg(c));
        }
        out.push_back(t);
    }
    // The End token closes every list, so peek() always has a token to return at the end of the
    // input.
    Token end;
    end.pos = n;
    out.push_back(end);
    return out;
}

// Which members are meaningful depends on kind, as the member comments say.
struct Operand {
    enum Kind { Field, Number, Text, Date } kind = Number;
    QString written;  // field as written, number as written
    SourceField info; // Field
    QVariant value;   // Number, Text
    QDate date;       // Date
};

// Or and And use a and b; Not uses a only, with b left null; Compare uses left, op and right.
struct Node {
    enum Kind { Or, And, Not, Compare } kind = Compare;
    std::unique_ptr<Node> a, b;
    Operand left, right;
    QString op;
};

// Tokenizes in its constructor, so a tokenizing error is thrown before parse() is called.
class Parser {
public:
    Parser(const QString& formula, const QStringList& tables, const FieldLookup& lookup)
        : m_fail(formula), m_tokens(tokenize(formula, m_fail)), m_tables(tables), m_lookup(lookup)
    {
    }

    // After the whole condition, any token left over, such as a stray ")", is an error.
    std::unique_ptr<Node> parse()
    {
        auto n = parseOr();
        if (peek().kind != Token::End)
            m_fail.at(peek().pos, "sobra " + describe(peek()) + " depois do fim da condição");
        return n;
    }

private:
    const Token& peek() const { return m_tokens[m_at]; }
    const Token& take() { return m_tokens[m_at++]; }
    // Keywords match in any case: "OR", "Or" and "or" are the same.
    bool isWord(const char* w) const
    {
        return peek().kind == Token::Word && peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }

    std::unique_ptr<Node> binary(Node::Kind k, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->a = std::move(a);
        n->b = std::move(b);
        return n;
    }

    // Left-associative: "a or b or c" builds ((a or b) or c). Since each side is parsed by
    // parseAnd, "a or b and c" builds a or (b and c).
    std::unique_ptr<Node> parseOr()
    {
        auto n = parseAnd();
        while (isWord("or")) {
            take();
            n = binary(Node::Or, std::move(n), parseAnd());
        }
        return n;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto n = parseNot();
        while (isWord("and")) {
            take();
            n = binary(Node::And, std::move(n), parseNot());
        }
        return n;
    }

    // The lowest level: a not, a parenthesized condition or a single comparison.
    std::unique_ptr<Node> parseNot()
    {
        // Box text goes into formulas as typed: nesting is bounded so that no text can exhaust the stack.
        struct Depth {
            int& d;
            // Each call raises the depth and the destructor lowers it again, even when at() throws
            // on the way out.
            explicit Depth(int& depth) : d(++depth) {}
            ~Depth() { --d; }
        } depth(m_depth);
        // A "not" or a "(" re-enters parseNot, directly or through parseOr and parseAnd, so the
        // 101st level of nesting fails.
        if (m_depth > 100) m_fail.at(peek().pos, "a fórmula aninha condições demais");
        if (isWord("not")) {
            take();
            // "not not x" nests: the operand of a not is parsed by parseNot again.
            return binary(Node::Not, parseNot(), nullptr);
        }
        if (peek().kind == Token::LParen) {
            const Token open = take();
            auto n = parseOr();
            // A missing ")" is reported at the "(" it should close.
            if (peek().kind != Token::RParen) m_fail.at(open.pos, "falta o \")\" que fecha o \"(\" desta posição");
            take();
            return n;
        }
        // The count is never reset, so it caps the comparisons in the whole formula, flat chains
        // of "and" as well as nested ones.
        if (++m_comparisons > 200) m_fail.at(peek().pos, "a fórmula tem comparações demais");
        auto n = std::make_unique<Node>();
        n->left = operand("uma condição");
        if (peek().kind != Token::Op)
            m_fail.at(peek().pos, "falta um operador de comparação (=, <>, <, <=, >, >=) antes de " + describe(peek()));
        n->op = take().text;
        n->right = operand("um valor depois de \"" + n->op + "\"");
        return n;
    }

    // expected names what was wanted here, for the message when the token cannot start an operand.
    Operand operand(const QString& expected)
    {
        const Token t = peek();
        Operand o;
        switch (t.kind) {
        case Token::Field: return field(take());
        case Token::Number: return number(take(), false);
        case Token::Minus:
            take();
            // The tokenizer skips spaces, so "- 5" reads as -5; "-{t.a}" fails.
            if (peek().kind != Token::Number) m_fail.at(peek().pos, "falta um número depois de \"-\"");
            return number(take(), true);
        case Token::Text:
            o.kind = Operand::Text;
            o.value = take().text;
            return o;
        case Token::Word:
            if (t.text.compare("date", Qt::CaseInsensitive) == 0) return date();
            // A keyword where a value belongs gets the general "falta ..." message, not "unknown
            // word".
            if (t.text.compare("and", Qt::CaseInsensitive) == 0 || t.text.compare("or", Qt::CaseInsensitive) == 0 ||
                t.text.compare("not", Qt::CaseInsensitive) == 0)
                break;
            m_fail.at(t.pos, "palavra \"" + t.text + "\" desconhecida");
        default: break;
        }
        m_fail.at(t.pos, "falta " + expected + (t.kind == Token::End ? QString() : ", antes de " + describe(t)));
    }

    // Splits at the first dot: "{t.a.b}" gives table "t" and name "a.b". The table must be one the
    // report reads, but the lookup receives only the name.
    Operand field(const Token& t)
    {
        const int dot = t.text.indexOf('.');
        const QString table = dot < 0 ? QString() : t.text.left(dot).trimmed();
        const QString name = dot < 0 ? t.text : t.text.mid(dot + 1).trimmed();
        if (table.isEmpty() || name.isEmpty()) m_fail.at(t.pos, "o campo {" + t.text + "} deveria ser {tabela.campo}");
        bool known = false;
        for (const QString& tb : m_tables) known = known || tb.compare(table, Qt::CaseInsensitive) == 0;
        if (!known)
            throw Error(kFormulaError, QString("Tabela desconhecida na fórmula de seleção: {%1} (o relatório lê %2).")
                                           .arg(t.text, m_tables.join(", ")));
        const auto info = m_lookup(name);
        if (!info) throw Error(kFormulaError, QString("Campo desconhecido na fórmula de seleção: {%1}.").arg(t.text));
        Operand o;
        o.kind = Operand::Field;
        // written keeps the name without its table; words() passes it to the caption callback and
        // sql() uses it to list each date field once.
        o.written = name;
        o.info = *info;
        return o;
    }

    // A number that fits qlonglong is kept as an integer, anything else as a double: "12" gives
    // 12, and "-" with "2.5" gives -2.5.
    Operand number(const Token& t, bool negative)
    {
        Operand o;
        o.kind = Operand::Number;
        o.written = (negative ? "-" : "") + t.text;
        bool ok = false;
        const qlonglong whole = o.written.toLongLong(&ok);
        o.value = ok ? QVariant(whole) : QVariant(o.written.toDouble());
        return o;
    }

    // One argument must be a single Number token that converts to int, so "2.5" fails, and so does
    // a negative number, since the minus is a separate token. At the end of the input the error
    // points at the Date word.
    int dateArgument(const Token& start)
    {
        const Token t = take();
        bool ok = false;
        const int v = t.text.toInt(&ok);
        if (t.kind != Token::Number || !ok)
            m_fail.at(t.kind == Token::End ? start.pos : t.pos, "Date pede três números inteiros: Date(ano,mês,dia)");
        return v;
    }

    // Expects the word Date, "(", three integers separated by commas, then ")"; every shape error
    // points at the Date word.
    Operand date()
    {
        const Token start = take();
        if (take().kind != Token::LParen) m_fail.at(start.pos, "Date pede três números inteiros: Date(ano,mês,dia)");
        int parts[3];
        for (int k = 0; k < 3; ++k) {
            parts[k] = dateArgument(start);
            const Token sep = take();
            if (sep.kind != (k < 2 ? Token::Comma : Token::RParen))
                m_fail.at(start.pos, "Date pede três números inteiros: Date(ano,mês,dia)");
        }
        Operand o;
        o.kind = Operand::Date;
        // QDate checks the day exists, so a thirtieth of February fails here with its own message.
        o.date = QDate(parts[0], parts[1], parts[2]);
        if (!o.date.isValid())
            m_fail.at(start.pos, QString("a data Date(%1,%2,%3) não existe").arg(parts[0]).arg(parts[1]).arg(parts[2]));
        return o;
    }

    // Declared before m_tokens: members are initialized in declaration order, so m_fail exists
    // when the constructor passes it to tokenize.
    Failure m_fail;
    std::vector<Token> m_tokens;
    // Index of the next token to take.
    size_t m_at = 0;
    int m_depth = 0;
    int m_comparisons = 0;
    QStringList m_tables;
    // Held by reference: the caller's lookup must outlive the parser, as it does in
    // compileFormula.
    const FieldLookup& m_lookup;
};

// Quotes an SQL identifier, doubling any double quote inside: a"b becomes "a""b".
QString quoted(const QString& name) { return "\"" + QString(name).replace('"', "\"\"") + "\""; }

// A substring test on the declared type: "VARCHAR(40)" counts as text, while an empty type does
// not.
bool isTextType(const QString& type) { return type.contains("CHAR") || type.contains("CLOB") || type.contains("TEXT"); }

} // namespace

// A field not held as DD/MM/YYYY is read as its quoted column. For one that is, characters 7 to
// 10, 4 to 5 and 1 to 2 are joined with dashes; the trailing "*" of the pattern lets text follow
// the date, and a value that does not match leaves the CASE without a branch, giving NULL.
QString fieldExpression(const SourceField& f)
{
    const QString q = quoted(f.name);
    if (!f.dmyDate) return q;
    // "DD/MM/YYYY" read as "YYYY-MM-DD", so that it orders and compares as a date; text that is
    // no date (an untouched "__/__/____") is read as no value.
    return QString("(CASE WHEN %1 GLOB '[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*' "
                   "THEN substr(%1,7,4)||'-'||substr(%1,4,2)||'-'||substr(%1,1,2) END)")
        .arg(q);
}

namespace {

// A field compared with a date: only values that hold a date take part, as a missing date
// never satisfies a date comparison.
QString dateExpression(const SourceField& f)
{
    // A DD/MM/YYYY field already reads as NULL when it holds no date.
    if (f.dmyDate) return fieldExpression(f);
    // For a field held as ISO text, only values that start with the YYYY-MM-DD shape pass through;
    // anything else reads as NULL.
    return QString("(CASE WHEN %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN %1 END)").arg(quoted(f.name));
}

} // namespace

namespace {

// When a constant stands on the left, the sides are swapped and the operator mirrored: "5 < {t.a}"
// becomes "{t.a} > 5". "=" and "<>" read the same both ways.
QString mirrored(const QString& op)
{
    if (op == "<") return ">";
    if (op == ">") return "<";
    if (op == "<=") return ">=";
    if (op == ">=") return "<=";
    return op;
}

// Call sql() before reading values, undated or undatedFields, which it fills; words() is
// independent of them.
class Compiler {
public:
    Compiler(const CaptionOf& caption) : m_caption(caption) {}
    QVariantList values;
    QStringList undated, undatedFields; // of each field compared with a date: its rows without one

    QString sql(const Node& n)
    {
        // Values are bound in the order their "?" appear, so each part is built in turn.
        if (n.kind == Node::Not) {
            // Counts the NOTs above the part being built, so that date comparisons under a NOT
            // avoid indexedDate.
            ++m_negated;
            const QString a = sql(*n.a);
            --m_negated;
            return "(NOT " + a + ")";
        }
        if (n.kind != Node::Compare) {
            // The left side is built before the right so that its values are bound first.
            const QString a = sql(*n.a);
            const QString b = sql(*n.b);
            return "(" + a + (n.kind == Node::Or ? " OR " : " AND ") + b + ")";
        }
        Operand l = n.left, r = n.right;
        QString op = n.op;
        if (l.kind != Operand::Field && r.kind == Operand::Field) {
            std::swap(l, r);
            op = mirrored(op);
        }
        // With no field on either side, both constants are bound and SQL compares them: "1 = 1"
        // gives "? = ?" with 1 and 1 bound.
        if (l.kind != Operand::Field) {
            const QString a = bind(l);
            return a + " " + op + " " + bind(r);
        }
        QString col = fieldExpression(l.info);
        switch (r.kind) {
        // Both fields go through fieldExpression, so a DD/MM/YYYY field compares in its ISO
        // reading.
        case Operand::Field: return col + " " + op + " " + fieldExpression(r.info);
        case Operand::Text: return col + " " + op + " " + bind(r);
        case Operand::Number:
            // Unquoted numbers compare as numbers, also with a field that holds digits as text; "+ 0" leaves
            // the text's collation behind, so that an index on the number serves the comparison.
            return (isTextType(l.info.type) && !l.info.dmyDate ? "CAST(" + col + " AS NUMERIC) + 0" : col) + " " + op +
                   " " + bind(r);
        case Operand::Date: break;
        }
        // A date means the whole day: values that carry a time still fall inside it.
        const QDate day = r.date, next = r.date.addDays(1);
        // Each field is listed once, matched by its name without regard to case; compileFormula
        // joins the tests with OR.
        if (!undatedFields.contains(l.written, Qt::CaseInsensitive)) {
            undatedFields << l.written;
            undated << dateExpression(l.info) + " IS NULL";
        }
        // The indexed form is used only outside any NOT and only for fields held as ISO text.
        if (m_negated == 0 && !l.info.dmyDate) return indexedDate(l.info, op, day, next);
        col = dateExpression(l.info);
        // The bounds map onto whole days: "<" below the day, "<=" below the next day, ">" from the
        // next day, ">=" from the day.
        if (op == "=" || op == "<>") {
            const QString from = bindDate(day);
            const QString to = bindDate(next);
            return op == "=" ? "(" + col + " >= " + from + " AND " + col + " < " + to + ")"
                             : "(" + col + " < " + from + " OR " + col + " >= " + to + ")";
        }
        if (op == "<") return col + " < " + bindDate(day);
        if (op == "<=") return col + " < " + bindDate(next);
        if (op == ">") return col + " >= " + bindDate(next);
        // The only operator left here is ">=", since the tokenizer yields no others.
        return col + " >= " + bindDate(day);
    }

    // Outside a NOT a value that is no date may read false instead of unknown (neither is
    // selected), so the field is compared as it stands and an index on it serves the range.
    QString indexedDate(const SourceField& f, const QString& op, const QDate& day, const QDate& next)
    {
        const QString c = quoted(f.name);
        const QString isDate = c + " GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*'";
        QString test;
        if (op == "=" || op == "<>") {
            // Bound in the order the two "?" stand.
            const QString from = bindDate(day);
            const QString to = bindDate(next);
            test = op == "=" ? c + " >= " + from + " AND " + c + " < " + to
                             : "(" + c + " < " + from + " OR " + c + " >= " + to + ")";
        } else if (op == "<") test = c + " < " + bindDate(day);
        else if (op == "<=") test = c + " < " + bindDate(next);
        else if (op == ">") test = c + " >= " + bindDate(next);
        else test = c + " >= " + bindDate(day);
        return "(" + test + " AND " + isDate + ")";
    }

    // Precedences run Or 1, And 2, Not 3, Compare 4, and a part is put in parentheses only when it
    // binds more loosely than its parent: an and over an or gives "(a ou b) e c". The top call,
    // with parent 0, is never parenthesized.
    QString words(const Node& n, int parent = 0)
    {
        const int prec = n.kind == Node::Or ? 1 : n.kind == Node::And ? 2 : n.kind == Node::Not ? 3 : 4;
        QString w;
        switch (n.kind) {
        case Node::Or: w = words(*n.a, prec) + " ou " + words(*n.b, prec); break;
        case Node::And: w = words(*n.a, prec) + " e " + words(*n.b, prec); break;
        case Node::Not: w = "não " + words(*n.a, prec); break;
        // A comparison keeps the operator as typed and shows a field by its caption.
        case Node::Compare: w = word(n.left) + " " + n.op + " " + word(n.right); break;
        }
        return prec < parent ? "(" + w + ")" : w;
    }

private:
    // Each call appends one value and returns one "?", so the order of the calls is the order of
    // binding.
    QString bind(const Operand& o)
    {
        if (o.kind == Operand::Date) return bindDate(o.date);
        values << o.value;
        return "?";
    }
    QString bindDate(const QDate& d)
    {
        // ISO "yyyy-MM-dd", the same shape that fieldExpression and the stored ISO values compare
        // as.
        values << d.toString(Qt::ISODate);
        return "?";
    }
    QString word(const Operand& o) const
    {
        switch (o.kind) {
        case Operand::Field: return m_caption(o.written);
        case Operand::Number: return o.written;
        // The text is shown between double quotes as it is, with no doubling of quotes inside it.
        case Operand::Text: return "\"" + o.value.toString() + "\"";
        case Operand::Date: return o.date.toString("dd/MM/yyyy");
        }
        return {};
    }
    // Held by reference: the caller's callback must outlive the compiler.
    const CaptionOf& m_caption;
    int m_negated = 0; // how many NOTs the part being built stands under
};

} // namespace

Selection compileFormula(const QString& formula, const QStringList& tables, const FieldLookup& lookup,
                         const CaptionOf& caption)
{
    Selection s;
    // A blank formula gives an empty Selection, whose empty condition selects every row.
    if (formula.trimmed().isEmpty()) return s;
    Parser parser(formula, tables, lookup);
    // Parsing is finished before compiling begins, so a formula that throws binds no values.
    const auto tree = parser.parse();
    Compiler c(caption);
    s.where = c.sql(*tree);
    s.values = c.values;
    s.words = c.words(*tree);
    // Joined with OR, the tests hold for a row lacking a date in any of the fields compared with a
    // date.
    s.undated = c.undated.join(" OR ");
    s.undatedFields = c.undatedFields;
    return s;
}

} // namespace orv::report
