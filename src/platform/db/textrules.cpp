#include "platform/db/database.h"
#include "platform/db/dbinternal.h"
#include "platform/os/ptbr.h"
#include <QHash>
#include <QSqlDriver>
#include <sqlite3.h>
#include <algorithm>
#include <array>
#include <utility>

// The text rules of the SQLite files: the collation and LIKE blind to case and accents, and the
// functions on amounts, dates and sort keys, registered on every connection.

namespace orv::db {

namespace {

bool isAscii(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x80) return false;
    return true;
}

// The folded form of a UTF-8 text, remembered: a sort compares each text many times.
QString folded(const char* s, int n)
{
    thread_local QHash<QByteArray, QString> seen;
    const auto it = seen.constFind(QByteArray::fromRawData(s, n));
    if (it != seen.cend()) return *it;
    if (seen.size() > 50000) seen.clear();
    const QString f = fold(QString::fromUtf8(s, n));
    seen.insert(QByteArray(s, n), f);
    return f;
}

int collate(void*, int n1, const void* s1, int n2, const void* s2)
{
    // Texts that differ within an ASCII start (most names and codes) compare byte by byte, ignoring
    // case, as the folded texts would: sorting thousands of rows builds no strings.
    const auto* a8 = static_cast<const unsigned char*>(s1);
    const auto* b8 = static_cast<const unsigned char*>(s2);
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : int(c); };
    // Against an empty text (a list leaving out empty rows asks this of every row): a text opening
    // with an ASCII character never folds to nothing.
    if (n1 == 0 || n2 == 0) {
        if (n1 == n2) return 0;
        if (n2 == 0 && a8[0] < 0x80) return 1;
        if (n1 == 0 && b8[0] < 0x80) return -1;
    }
    const int common = std::min(n1, n2);
    bool ascii = true;
    for (int k = 0; k < common && ascii; ++k) {
        ascii = a8[k] < 0x80 && b8[k] < 0x80;
        if (ascii && lower(a8[k]) != lower(b8[k])) return lower(a8[k]) - lower(b8[k]);
    }
    const unsigned char* rest = n1 > n2 ? a8 : b8;
    for (int k = common; k < std::max(n1, n2) && ascii; ++k) ascii = rest[k] < 0x80;
    if (ascii) return n1 - n2;
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    if (isAscii(a) && isAscii(b)) return a.compare(b, Qt::CaseInsensitive);
    return folded(static_cast<const char*>(s1), n1).compare(folded(static_cast<const char*>(s2), n2));
}

// LIKE with % and _, an optional ESCAPE character, blind to case and accents.
bool likeMatch(QStringView pattern, qsizetype pi, QStringView text, qsizetype ti, QChar esc)
{
    while (pi < pattern.size()) {
        QChar p = pattern[pi];
        if (!esc.isNull() && p == esc && pi + 1 < pattern.size()) {
            if (ti >= text.size() || text[ti] != pattern[pi + 1]) return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (p == '%') {
            while (pi < pattern.size() && pattern[pi] == '%') ++pi;
            if (pi == pattern.size()) return true;
            for (qsizetype k = ti; k <= text.size(); ++k)
                if (likeMatch(pattern, pi, text, k, esc)) return true;
            return false;
        }
        if (ti >= text.size()) return false;
        if (p != '_' && p != text[ti]) return false;
        ++pi;
        ++ti;
    }
    return ti == text.size();
}

constexpr char16_t kWhole = 0xFFFF;

// Canonical decomposition, the marks left out, case folded.
QString foldWhole(const QString& s)
{
    const QString d = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing) out += c;
    return out.toCaseFolded();
}

// Each Latin-1 character folded on its own, as fold() folds it; kWhole where it folds to more than
// one character (ß). A text of such characters folds character by character.
const std::array<char16_t, 256>& latin1Folds()
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const QString f = foldWhole(QString(QChar(char16_t(c))));
            t[c] = f.size() == 1 ? f[0].unicode() : kWhole;
        }
        return t;
    }();
    return table;
}

// The folded form of UTF-8 text into `out`, with no allocation once `out` has grown: Latin-1 text
// (nearly every name and history) goes through the table; anything else is folded whole.
void foldUtf8(const unsigned char* s, int n, QString& out)
{
    const auto& table = latin1Folds();
    out.resize(n);
    QChar* o = out.data();
    for (int i = 0; i < n;) {
        const unsigned c = s[i];
        char16_t f = kWhole;
        if (c < 0x80) {
            f = table[c];
            ++i;
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < n) { // U+0080 to U+00FF
            f = table[((c & 0x1F) << 6) | (s[i + 1] & 0x3F)];
            i += 2;
        }
        if (f == kWhole) {
            out = fold(QString::fromUtf8(reinterpret_cast<const char*>(s), n));
            return;
        }
        *o++ = QChar(f);
    }
    out.resize(o - out.constData());
}

// The folded pattern and escape character of a LIKE, kept with the statement while they stay the same.
struct LikePattern {
    QString folded;
    QChar esc;
};

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // A pattern bound once is folded once per statement, not once per row; the escape argument
    // carries a mark, so that a new escape character reads the pattern again.
    const auto* kept = static_cast<const LikePattern*>(sqlite3_get_auxdata(ctx, 0));
    const bool same = kept && (argc < 3 || sqlite3_get_auxdata(ctx, 2));
    LikePattern made;
    if (!same) {
        made.folded = fold(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))));
        if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
            const QString e = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])));
            if (e.size() != 1) {
                sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
                return;
            }
            made.esc = e[0];
        }
    }
    const LikePattern& pattern = same ? *kept : made;
    thread_local QString text;
    foldUtf8(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), text);
    sqlite3_result_int(ctx, likeMatch(pattern.folded, 0, text, 0, pattern.esc) ? 1 : 0);
    // Kept last: SQLite may discard what it is given at once.
    if (!same) {
        if (argc == 3) sqlite3_set_auxdata(ctx, 2, ctx, nullptr);
        sqlite3_set_auxdata(ctx, 0, new LikePattern(std::move(made)),
                            [](void* p) { delete static_cast<LikePattern*>(p); });
    }
}

// ptbr_num('1.234,56') = 1234.56: sums and orders of amounts stored as text.
void amountFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
    }
    bool ok = false;
    const double v =
        ptbr::parseAmount(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0]))), &ok);
    sqlite3_result_double(ctx, ok ? v : 0.0);
}

// ptbr_data('20122026') = '2026-12-20': the day a stored date text names, read as the boxes read it
// (ptbr::readStoredDate), in the program's own form; '' for a text that stands for no date (nothing, an
// empty mask, "." or "0"); NULL for one that names no day ("31/02/2026", "12/05/19__", a free text).
// "20/12/2026" read straight from its bytes as readStoredDate reads it (a day, a month and a year of four digits),
// its ISO form written into `iso`, without the text and patterns that reading makes: the form a whole table of older
// rows may keep, read a million times by an upgrade. False for any other text, and for a day the calendar lacks.
bool plainDayMonthYear(const unsigned char* s, int n, char (&iso)[10])
{
    const auto digit = [s](int i) { return s[i] >= '0' && s[i] <= '9'; };
    const auto separator = [s](int i) { return s[i] == '/' || s[i] == '.' || s[i] == '-'; };
    if (n != 10 || !separator(2) || !separator(5)) return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!digit(i)) return false;
    const auto number = [s](int from, int count) {
        int v = 0;
        for (int i = from; i < from + count; ++i) v = v * 10 + (s[i] - '0');
        return v;
    };
    if (!QDate::isValid(number(6, 4), number(3, 2), number(0, 2))) return false;
    const char order[10] = {6, 7, 8, 9, -1, 3, 4, -1, 0, 1}; // yyyy-mm-dd from dd/mm/yyyy
    for (int i = 0; i < 10; ++i) iso[i] = order[i] < 0 ? '-' : char(s[int(order[i])]);
    return true;
}

void dateFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = sqlite3_value_text(argv[0]);
    const int size = sqlite3_value_bytes(argv[0]);
    if (char iso[10]; plainDayMonthYear(text, size, iso)) {
        sqlite3_result_text(ctx, iso, 10, SQLITE_TRANSIENT);
        return;
    }
    const ptbr::StoredDate d = ptbr::readStoredDate(QString::fromUtf8(reinterpret_cast<const char*>(text), size));
    if (d.kind == ptbr::StoredDate::Unreadable) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray iso = d.kind == ptbr::StoredDate::Day ? ptbr::toIso(d.date).toUtf8() : QByteArray();
    sqlite3_result_text(ctx, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
}

// nao_iso(a, b, ...) = 1 when any of its values is not NULL and not a date in the program's own form, exactly
// 'YYYY-MM-DD' in digits (x GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'), else 0: a row's dates tested in one
// call, a tenth of what the patterns cost, where an upgrade reads every row of a large table for older dates.
void notIsoFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    for (int a = 0; a < argc; ++a) {
        if (sqlite3_value_type(argv[a]) == SQLITE_NULL) continue;
        const unsigned char* s = sqlite3_value_text(argv[a]);
        bool iso = sqlite3_value_bytes(argv[a]) == 10 && s[4] == '-' && s[7] == '-';
        for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) iso = iso && s[i] >= '0' && s[i] <= '9';
        if (!iso) {
            sqlite3_result_int(ctx, 1);
            return;
        }
    }
    sqlite3_result_int(ctx, 0);
}

// sort_key('Joséfa') = the bytes of 'josefa': a text's folded form as UTF-8, so that the texts
// beginning with a folded text are one range of an index on it (the same helper on the server).
// Numbers are their own key.
void sortKeyFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
    }
    thread_local QString folded;
    foldUtf8(sqlite3_value_text(argv[0]), sqlite3_value_bytes(argv[0]), folded);
    const QByteArray bytes = folded.toUtf8();
    sqlite3_result_blob(ctx, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
}

} // namespace

sqlite3* withFunctions(const QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db);
    if (!h) throw Error(3044, "O driver SQLite não está disponível.");
    sqlite3_extended_result_codes(h, 1);
    sqlite3_create_collation(h, "PTBR", SQLITE_UTF8, nullptr, collate);
    for (int args : {2, 3})
        sqlite3_create_function(h, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction, nullptr,
                                nullptr);
    sqlite3_create_function(h, "ptbr_num", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, amountFunction, nullptr,
                            nullptr);
    sqlite3_create_function(h, "ptbr_data", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, dateFunction, nullptr,
                            nullptr);
    sqlite3_create_function(h, "nao_iso", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, notIsoFunction, nullptr,
                            nullptr);
    sqlite3_create_function(h, "sort_key", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sortKeyFunction, nullptr,
                            nullptr);
    return h;
}

QString fold(const QString& s)
{
    if (isAscii(s)) return s.toLower();
    const auto& table = latin1Folds();
    QString out(s.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (QChar c : s) {
        const char16_t f = c.unicode() < 256 ? table[c.unicode()] : kWhole;
        if (f == kWhole) return foldWhole(s);
        *o++ = QChar(f);
    }
    return out;
}

QString likeEscape(const QString& s)
{
    QString out;
    for (QChar c : s) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

} // namespace orv::db
