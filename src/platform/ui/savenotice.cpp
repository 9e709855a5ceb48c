#include "platform/ui/savenotice.h"
#include "platform/db/database.h"
#include "platform/ui/prompter.h"

namespace orv {

namespace {
QString late(const QString& end)
{
    return "O " + db::serverInWords() + " demorou a responder, mas a gravação foi confirmada" + end;
}

QString salvo(const NumberWords& w) { return w.rowFeminine ? QStringLiteral("salva") : QStringLiteral("salvo"); }
} // namespace

void sayNumberSaved(const QString& asked, const QString& stored, const NumberWords& w, const QString& title)
{
    const bool wasLate = db::takeLateCommit();
    const QString taken =
        QStringLiteral("%1 %2 %3 foi %4 por outra estação; %5 foi %6 como %2 %7.")
            .arg(w.feminine ? "A" : "O", w.noun, asked, w.feminine ? "ocupada" : "ocupado", w.row, salvo(w), stored);
    QString text;
    if (asked != stored) text = wasLate ? late(". ") + taken : taken;
    else if (wasLate) text = late(QStringLiteral(": %1 foi %2 como %3 %4.").arg(w.row, salvo(w), w.noun, stored));
    if (!text.isEmpty()) MsgBox(text, Buttons::Ok, Icon::Information, title);
}

void sayLateSave(const QString& title)
{
    if (db::takeLateCommit()) MsgBox(late("."), Buttons::Ok, Icon::Information, title);
}

SaveInDoubt::SaveInDoubt(NumberWords words, QString title) : m_words(std::move(words)), m_title(std::move(title)) {}

void SaveInDoubt::setWords(const NumberWords& words, const QString& title)
{
    m_words = words;
    m_title = title;
}

bool SaveInDoubt::mayStore(const std::function<void(const QString& number)>& stored)
{
    // A save of another screen whose outcome was not known is that screen's to keep, not this press's.
    db::takeUnsettledSave();
    if (!m_kept) return true;
    switch (db::fateOf(*m_kept)) {
    case db::SaveFate::NotStored: m_kept.reset(); return true;
    case db::SaveFate::Unknown: MsgBox(stillUnknown().description(), Buttons::Ok, Icon::Warning, m_title); return false;
    case db::SaveFate::Stored: break;
    }
    const QString number = m_kept->saved.toString();
    m_kept.reset();
    QString text = QStringLiteral("A gravação anterior foi concluída");
    if (!number.isEmpty() && !m_words.row.isEmpty())
        text += QStringLiteral(": %1 foi %2 como %3 %4").arg(m_words.row, salvo(m_words), m_words.noun, number);
    MsgBox(text + ".", Buttons::Ok, Icon::Information, m_title);
    if (stored) stored(number);
    return false;
}

void SaveInDoubt::store(const std::function<void()>& save)
{
    try {
        save();
    } catch (...) {
        keep();
        throw;
    }
}

void SaveInDoubt::keep()
{
    if (auto save = db::takeUnsettledSave()) m_kept = std::make_shared<db::UnsettledSave>(std::move(*save));
}

void SaveInDoubt::forget() { m_kept.reset(); }

Error SaveInDoubt::stillUnknown()
{
    return Error(Error::kConnectionLost, "O " + db::serverInWords() +
                                             " ainda não respondeu se a gravação anterior foi concluída; nada foi "
                                             "gravado de novo. Tente outra vez quando ele voltar a responder.")
        .said();
}

} // namespace orv
