#include "platform/ui/lookuprows.h"
#include "platform/db/database.h"
#include <QListWidget>
#include <array>

namespace orv {

namespace lookup {

namespace {
constexpr char16_t kWhole = 0xFFFF;

// Latin-1 folded one character at a time, through a table the database's own folding fills;
// kWhole where a character folds to more than one (ß).
char16_t foldLatin1(char16_t c)
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int c = 0; c < 256; ++c) {
            const QString f = db::fold(QString(QChar(c)));
            t[c] = f.size() == 1 ? f[0].unicode() : kWhole;
        }
        return t;
    }();
    return c < 256 ? table[c] : kWhole;
}

// The next character of UTF-8 text (the database's own, so well formed).
char32_t nextChar(const uchar*& p, const uchar* end)
{
    const uint c = *p;
    if (c < 0x80 || end - p < 2) return ++p, c;
    if (c < 0xE0) return p += 2, ((c & 0x1F) << 6) | (p[-1] & 0x3F);
    if (c < 0xF0 || end - p < 4) return p += 3, ((c & 0x0F) << 12) | ((p[-2] & 0x3F) << 6) | (p[-1] & 0x3F);
    return p += 4, ((c & 0x07) << 18) | ((p[-3] & 0x3F) << 12) | ((p[-2] & 0x3F) << 6) | (p[-1] & 0x3F);
}
} // namespace

// The folded form of a list entry. Latin-1 text, by far the usual case, is folded through the
// table, so a list of thousands sorts quickly; any other text is folded whole.
QString sortKey(const QString& s)
{
    QString out(s.size(), Qt::Uninitialized);
    QChar* o = out.data();
    for (QChar c : s) {
        const char16_t f = foldLatin1(c.unicode());
        if (f == kWhole) return db::fold(s);
        *o++ = QChar(f);
    }
    return out;
}

// The order of two UTF-8 texts once folded (negative, 0 or positive), without making either
// folded text when both are Latin-1, as nearly every name is.
int foldedCompare(QByteArrayView a, QByteArrayView b)
{
    if (a == b) return 0;
    const auto whole = [&] { return sortKey(QString::fromUtf8(a)).compare(sortKey(QString::fromUtf8(b))); };
    const auto* p = reinterpret_cast<const uchar*>(a.data());
    const auto* q = reinterpret_cast<const uchar*>(b.data());
    const uchar *pe = p + a.size(), *qe = q + b.size();
    while (p < pe && q < qe) {
        const char32_t x = nextChar(p, pe), y = nextChar(q, qe);
        const char16_t fx = x < 256 ? foldLatin1(char16_t(x)) : kWhole, fy = y < 256 ? foldLatin1(char16_t(y)) : kWhole;
        if (fx == kWhole || fy == kWhole) return whole();
        if (fx != fy) return fx < fy ? -1 : 1;
    }
    // What is left may be marks that fold to nothing.
    const auto plain = [](const uchar* r, const uchar* e) {
        while (r < e) {
            const char32_t c = nextChar(r, e);
            if (c >= 256 || foldLatin1(char16_t(c)) == kWhole) return false;
        }
        return true;
    };
    if (!plain(p, pe) || !plain(q, qe)) return whole();
    return p < pe ? 1 : q < qe ? -1 : 0;
}

// Where text a stands against text b in the lists' text order (negative: before), on their UTF-8.
int textOrder(QByteArrayView a, QByteArrayView b)
{
    if (a == b) return 0;
    const int c = foldedCompare(a, b);
    return c != 0 ? c : QString::fromUtf8(a).compare(QString::fromUtf8(b));
}

} // namespace lookup

bool sortsBefore(const QString& a, const QString& b)
{
    const int c = lookup::sortKey(a).compare(lookup::sortKey(b));
    return c != 0 ? c < 0 : a < b;
}

void sortEntries(QList<LookupEntry>& entries)
{
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) keys.emplace_back(lookup::sortKey(entries[i].text), i);
    const auto before = [&](const auto& x, const auto& y) {
        const int c = x.first.compare(y.first);
        return c != 0 ? c < 0 : entries[x.second].text < entries[y.second].text;
    };
    // Rows read through an index on the field mostly come in order already.
    if (std::is_sorted(keys.begin(), keys.end(), before)) return;
    std::stable_sort(keys.begin(), keys.end(), before);
    QList<LookupEntry> sorted;
    sorted.reserve(entries.size());
    for (const auto& k : keys) sorted.push_back(std::move(entries[k.second]));
    entries = std::move(sorted);
}

void fillSorted(QListWidget* list, QList<LookupEntry> entries)
{
    sortEntries(entries);
    const bool was = list->blockSignals(true);
    list->clear();
    for (const LookupEntry& e : entries) {
        auto* item = new QListWidgetItem(e.text, list);
        item->setData(Qt::UserRole, e.key);
    }
    list->setCurrentRow(-1);
    list->blockSignals(was);
}

void insertSorted(QListWidget* list, const QString& text, const QVariant& key)
{
    int i = 0;
    while (i < list->count() && !sortsBefore(text, list->item(i)->text())) ++i;
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, key);
    const bool was = list->blockSignals(true);
    list->insertItem(i, item);
    list->blockSignals(was);
}

} // namespace orv
