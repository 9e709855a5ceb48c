#include "platform/ui/savenotice.h"
#include "platform/db/database.h"
#include "platform/ui/prompter.h"

namespace orv {

namespace {
QString late(const QString& end)
{
    return "O " + db::serverInWords() + " demorou a responder, mas a gravação foi confirmada" + end;
}
} // namespace

void sayNumberSaved(const QString& asked, const QString& stored, const NumberWords& w, const QString& title)
{
    const bool wasLate = db::takeLateCommit();
    const QString taken =
        QStringLiteral("%1 %2 %3 foi %4 por outra estação; %5 foi salvo como %2 %6.")
            .arg(w.feminine ? "A" : "O", w.noun, asked, w.feminine ? "ocupada" : "ocupado", w.row, stored);
    QString text;
    if (asked != stored) text = wasLate ? late(". ") + taken : taken;
    else if (wasLate) text = late(QStringLiteral(": %1 foi salvo como %2 %3.").arg(w.row, w.noun, stored));
    if (!text.isEmpty()) MsgBox(text, Buttons::Ok, Icon::Information, title);
}

void sayLateSave(const QString& title)
{
    if (db::takeLateCommit()) MsgBox(late("."), Buttons::Ok, Icon::Information, title);
}

} // namespace orv
