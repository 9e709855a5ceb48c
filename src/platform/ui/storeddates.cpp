/*
 * Decides whether a masked date box keeps a stored text that names no day, and gives the date
 * picker the same keep: the text is held in m_kept, the picker is parked on kKept, and that text
 * is shown in its place.
 */
#include "platform/ui/storeddates.h"
#include "platform/os/ptbr.h"
#include "platform/ui/room.h"
#include "platform/ui/screen.h"
#include <QKeyEvent>

namespace orv {

bool keepsStoredDate(const MaskedBox* box, const QString& stored)
{
    // A box typed in since the load keeps nothing, and neither does a stored text that names a
    // day.
    if (!box || box->isModified()) return false;
    const ptbr::StoredDate::Kind kind = ptbr::readStoredDate(stored).kind;
    if (kind == ptbr::StoredDate::Day) return false;
    // When nothing was stored, an empty box counts too, whatever form its empty text takes.
    return box->maskedText() == stored || (kind == ptbr::StoredDate::None && box->isEmpty());
}

namespace {
// The least date the picker takes stands for a kept text, which it shows in its place.
const QDate kKept(100, 1, 1);
} // namespace

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(kKept);
    setContent(this, Content::Date);
    // A date picked, stepped to or put in ends the kept text.
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        // Setting the date to kKept, as setStoredText does after storing m_kept, must not end the
        // keep it has just begun.
        if (!m_kept || d == kKept) return;
        m_kept.reset();
        setSpecialValueText({});
    });
}

void DatePicker::setStoredText(const QString& stored)
{
    const ptbr::StoredDate d = ptbr::readStoredDate(stored);
    // A day at or before kKept cannot be told apart from the kept marker, so it is kept as text as
    // well.
    if (d.kind == ptbr::StoredDate::Day && d.date > kKept) {
        setDate(d.date);
        return;
    }
    m_kept = stored;
    setSpecialValueText(d.kind == ptbr::StoredDate::None ? ptbr::kEmptyDate : stored);
    setDate(kKept);
}

QDate DatePicker::day() const { return m_kept ? QDate() : date(); }

void DatePicker::unkeep()
{
    setDate(QDate::currentDate());
    setCurrentSection(QDateTimeEdit::DaySection);
    setSelectedSection(QDateTimeEdit::DaySection);
}

void DatePicker::keyPressEvent(QKeyEvent* e)
{
    const bool edits = (!e->text().isEmpty() && e->text().at(0).isPrint()) || e->key() == Qt::Key_Backspace ||
                       e->key() == Qt::Key_Delete || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down ||
                       e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown;
    if (m_kept && edits) unkeep();
    QDateEdit::keyPressEvent(e);
}

void DatePicker::stepBy(int steps)
{
    if (m_kept) unkeep();
    QDateEdit::stepBy(steps);
}

} // namespace orv
