#pragma once
#include <QDateEdit>
#include <QString>
#include <optional>

class QKeyEvent;

// A stored date as the box that shows it, the check that reads it and the change that writes it back all take it:
// the day it names, whatever form older data keep it in, or, for a text that names no day, that text as stored.
namespace orv {

class MaskedBox;

// Whether the masked date box shows, as the load of its row left it, a stored text that names no day: a day the
// calendar lacks or a free text ("31/02/2026", "ontem"), or nothing (NULL, empty, "__/__/____", "."); the user has
// not typed in it since. Such a text counts as given: no check of a typed date refuses it, and a change of the row
// leaves it as it is stored.
bool keepsStoredDate(const MaskedBox* box, const QString& stored);

// A date picker (dd/MM/yyyy, with its calendar) that shows a stored date as a masked date box does: the day it names,
// or a text that names none as it is stored (nothing as "__/__/____"), until a date is typed, picked or put in. The
// first key that edits a kept text starts the box from today's date, the day taken first.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);
    // A stored date text put in: a day shows as that day, any other text as it is stored.
    void setStoredText(const QString& stored);
    // The stored text shown as it is, while the box shows no day; nullopt once it shows one.
    std::optional<QString> keptText() const { return m_kept; }
    // The day the box shows; invalid while it keeps a text.
    QDate day() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void stepBy(int steps) override;

private:
    void unkeep();
    std::optional<QString> m_kept;
};

} // namespace orv
