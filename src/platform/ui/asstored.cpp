#include "platform/ui/asstored.h"
#include "platform/db/database.h"
#include "platform/db/ownchanges.h"
#include "platform/os/ptbr.h"
#include "platform/ui/prompter.h"
#include "platform/ui/typedboxes.h"
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QtMath>
#include <algorithm>

namespace orv {

namespace {
// The text as the comparison reads it; empty for what reads as nothing.
QString read(const QString& text, Reading reading)
{
    QString t = text;
    // Every kind of line end is one: a memo shows a lone CR as a new line.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    t.replace(QChar::ParagraphSeparator, QChar('\n'));
    t.replace(QChar::LineSeparator, QChar('\n'));
    t = t.trimmed();
    if (t == ptbr::kEmptyText) return {};
    if (reading != Reading::Text && reading != Reading::Written && t == QLatin1String("0")) return {};
    if (reading == Reading::Written) {
        static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]+$"));
        if (wholeNumber.match(t).hasMatch()) {
            while (t.size() > 1 && t.front() == QChar('0')) t.remove(0, 1);
            return t;
        }
        return db::fold(t);
    }
    // A sum of nothing, however written ("0,00"), is no sum.
    if (reading == Reading::Amount)
        if (const auto v = amountIn(t); v && qRound64(*v * 100) == 0) return {};
    if (reading == Reading::Date) {
        // A date is read as the box that shows it reads it.
        const ptbr::StoredDate stored = ptbr::readStoredDate(t);
        if (stored.kind == ptbr::StoredDate::None) return {};
        if (stored.kind == ptbr::StoredDate::Day) return ptbr::formatDate(stored.date);
        // Part of a date, kept as typed: its places left empty are no part of it, nor the separators after
        // the last part typed ("0_/__/____" is the "0" stored for no date).
        t.remove('_');
        t.remove(' ');
        while (!t.isEmpty() && QStringLiteral("/-.").contains(t.back())) t.chop(1);
        return t == QLatin1String("0") ? QString() : t;
    }
    if (reading == Reading::Digits) {
        static const QRegularExpression code("^[0-9 ._/()-]*$");
        if (code.match(t).hasMatch()) return t.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    }
    // A mask with nothing typed in it: only its places and separators.
    if (t.contains('_')) {
        QString typed = t;
        typed.remove(QRegularExpression(QStringLiteral("[_/.:() -]")));
        if (typed.isEmpty()) return {};
    }
    return t;
}

QString said(const QString& text, Reading reading)
{
    const QString t = read(text, reading);
    if (t.isEmpty()) return QStringLiteral("em branco");
    if (reading == Reading::Amount)
        if (const auto v = amountIn(t)) return ptbr::formatAmount(*v);
    if (reading == Reading::Date && ptbr::storedDate(t).isValid()) return t;
    // A code as its box shows it, a part of a date as typed, a value as written.
    if (reading == Reading::Date || reading == Reading::Digits || reading == Reading::Written) return text.trimmed();
    return t;
}
} // namespace

QString inListSpelling(const QWidget* box, const QString& text)
{
    const auto* list = qobject_cast<const QComboBox*>(box);
    if (!list) return text;
    // The box's own matching: its case ignored unless its completion heeds case.
    Qt::MatchFlags flags = Qt::MatchFixedString;
    if (const QLineEdit* e = list->lineEdit();
        e && e->completer() && e->completer()->caseSensitivity() == Qt::CaseSensitive)
        flags |= Qt::MatchCaseSensitive;
    const int i = list->findText(text.trimmed(), flags);
    return i < 0 ? text : list->itemText(i);
}

bool readAlike(const QString& shown, const QString& stored, Reading reading, const QWidget* list)
{
    // The same text reads alike, however its list spells it: no look-up.
    if (shown == stored) return true;
    const QString a = read(inListSpelling(list, shown), reading), b = read(inListSpelling(list, stored), reading);
    if (reading == Reading::Amount && !a.isEmpty() && !b.isEmpty())
        if (const auto x = amountIn(a), y = amountIn(b); x && y) return qRound64(*x * 100) == qRound64(*y * 100);
    return a == b;
}

QString differenceSaid(const QString& caption, const QString& shown, const QString& stored, Reading reading,
                       const QWidget* list)
{
    if (readAlike(shown, stored, reading, list)) return {};
    return caption + " " + said(shown, reading) + " (gravado: " + said(stored, reading) + ")";
}

ChangedSince changedSinceLoaded(DataFile file, const QString& table, const QSqlRecord& loaded,
                                const std::optional<QSqlRecord>& stored)
{
    if (loaded.isEmpty() || (stored && db::sameRow(loaded, *stored))) return ChangedSince::Nothing;
    return db::changedHere(file, table, loaded, stored) ? ChangedSince::ThisStation : ChangedSince::OtherStation;
}

QString notAsStored(const StoredRecord& record, const QStringList& differences, const QString& changeRefusal,
                    ChangedSince since)
{
    const QString gravado = record.feminine ? QStringLiteral("a gravada") : QStringLiteral("o gravado");
    QString nome = record.name;
    if (!nome.isEmpty()) nome[0] = nome[0].toUpper();
    QString texto = nome + " na tela não é " + gravado + ": " + differences.join("; ") + ".";
    // A record changed since the screen loaded it cannot be changed from here: a change would be refused.
    if (since != ChangedSince::Nothing) {
        const QString a = record.feminine ? QStringLiteral("a") : QStringLiteral("o");
        const QString onde = since == ChangedSince::ThisStation ? QStringLiteral("em outra tela desta estação")
                                                                : QStringLiteral("em outra estação");
        return texto + " " + (record.feminine ? "Ela" : "Ele") + " foi alterad" + a + " " + onde +
               " depois que foi abert" + a + " aqui: " + record.reshow + " para imprimir " + gravado + ".";
    }
    // What "Alterar" would refuse comes first, so that the advice works at once.
    if (const QString antes = changeRefusal.trimmed(); !antes.isEmpty())
        texto += " " + antes + (antes.endsWith('.') ? "" : ".") + " Depois clique";
    else texto += " Clique";
    return texto + " em " + record.changeCommand + " para " + (record.feminine ? "gravá-la" : "gravá-lo") +
           " antes de imprimir, ou " + record.reshow + " para imprimir " + gravado + ".";
}

QString notTheRecordShown(const StoredRecord& printed, const StoredRecord& shown, const QString& keyCaption,
                          const QString& typedKey, const QString& shownKey, bool printedIsStored,
                          const StepOnRecord& step)
{
    const QString texto = "A tela mostra " + shown.name + ", mas " + keyCaption + " tem " + typedKey.trimmed();
    // "d" + "a ficha 2": "da ficha 2"; "d" + "o recibo 2": "do recibo 2".
    QString deVolta = keyPutBack(keyCaption, shownKey);
    deVolta[0] = deVolta[0].toLower();
    deVolta += " para " + step.verb + (step.ofRecord ? " d" : " ") + shown.name + ".";
    // A number of no stored record: only the way back works.
    if (!printedIsStored)
        return texto + ", e " + printed.name + " não está gravad" + (printed.feminine ? "a" : "o") + ": " + deVolta;
    QString outro = printed.reshow;
    if (!outro.isEmpty()) outro[0] = outro[0].toUpper();
    return texto + ": " + step.outcome + " d" + printed.name + ", que não é " + (printed.feminine ? "a" : "o") +
           " da tela. " + outro + " para " + (printed.feminine ? "vê-la" : "vê-lo") + " antes de " + step.verb +
           ", ou " + deVolta;
}

QString keyPutBack(const QString& keyCaption, const QString& shownKey)
{
    if (shownKey.trimmed().isEmpty()) return "Deixe " + keyCaption + " em branco";
    return "Ponha " + shownKey.trimmed() + " de volta em " + keyCaption;
}

bool sameNumber(const QString& a, const QString& b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    if (x == y) return true;
    static const QRegularExpression whole(QStringLiteral("^[0-9]+$"));
    if (!whole.match(x).hasMatch() || !whole.match(y).hasMatch()) return false;
    const auto digits = [](const QString& t) {
        qsizetype i = 0;
        while (i + 1 < t.size() && t[i] == QChar('0')) ++i;
        return t.mid(i);
    };
    return digits(x) == digits(y);
}

void sayOverTypedKey(QWidget* keyBox, const QString& text)
{
    // The message takes the focus from the box: its line's end of editing is what makes a list choose.
    const auto* list = qobject_cast<QComboBox*>(keyBox);
    const QSignalBlocker box(keyBox);
    const QSignalBlocker line(list ? static_cast<QObject*>(list->lineEdit()) : nullptr);
    MsgBox(text, Buttons::Ok, Icon::Warning, QStringLiteral("Advertência"));
}

} // namespace orv
