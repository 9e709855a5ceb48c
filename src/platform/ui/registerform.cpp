#include "platform/ui/registerform.h"
#include "platform/ui/standins.h"
#include "platform/ui/storeddates.h"
#include "platform/ui/asstored.h"
#include "platform/db/database.h"
#include "platform/db/ownchanges.h"
#include "platform/os/ptbr.h"
#include "platform/ui/room.h"
#include "platform/ui/screen.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include <QApplication>
#include <QGroupBox>
#include <algorithm>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>

namespace orv {

namespace {
QString quoted(const QString& name) { return '"' + name + '"'; }

// The text a StoresAmount box writes: an amount in its stored form, anything else as it is.
QString storedForm(const FieldSpec& f, const QString& text)
{
    return (f.use & StoresAmount) ? inStoredForm(text) : text;
}
} // namespace

RegisterForm::RegisterForm(QWidget* screen, DataFile file, QString table, std::vector<FieldSpec> fields)
    : m_screen(screen), m_file(file), m_table(std::move(table)), m_fields(std::move(fields)), m_cursor(file, m_table),
      m_statements(file)
{
    for (const FieldSpec& f : m_fields)
        if (!f.screen.isEmpty() && !f.box.isEmpty()) m_elsewhere.insert(f.box.toLower(), f.screen);
    m_doubt.watchBoxes(screen, [this] { return m_loaded; });
}

namespace {
QString maskOf(const FieldSpec& f)
{
    if (!f.mask.isEmpty()) return f.mask;
    if (f.kind == BoxKind::Date) return QStringLiteral("99/99/9999");
    if (f.kind == BoxKind::Cep) return QStringLiteral("99999-999");
    return {};
}

QWidget* makeBox(const FieldSpec& f, QWidget* parent)
{
    const QString mask = maskOf(f);
    if (!mask.isEmpty()) return new MaskedBox(mask, parent);
    switch (f.kind) {
    case BoxKind::List: return new SortedCombo(parent);
    case BoxKind::Memo: {
        auto* t = new QPlainTextEdit(parent);
        t->setTabChangesFocus(true);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        return t;
    }
    case BoxKind::Amount: {
        auto* e = new QLineEdit(parent);
        setContent(e, Content::Amount);
        return e;
    }
    case BoxKind::Number: {
        auto* e = new QLineEdit(parent);
        keepRoomFor(e, QStringLiteral("000000000"));
        return e;
    }
    case BoxKind::Name: {
        auto* e = new QLineEdit(parent);
        setContent(e, Content::Name);
        return e;
    }
    default: return new QLineEdit(parent);
    }
}
} // namespace

void RegisterForm::createBoxes(QWidget* parent)
{
    for (const FieldSpec& f : m_fields) {
        if (!f.screen.isEmpty() || f.box.isEmpty() || box(f.box)) continue;
        QWidget* w = makeBox(f, parent ? parent : m_screen.data());
        w->setObjectName(f.box);
        if (f.kind == BoxKind::Hidden) {
            w->hide();
            w->setFocusPolicy(Qt::NoFocus);
        }
        m_boxes.insert(f.box.toLower(), w);
    }
}

QWidget* RegisterForm::box(const QString& name) const
{
    const QString k = name.toLower();
    if (QWidget* w = m_boxes.value(k)) return w;
    const QString other = m_elsewhere.value(k);
    QWidget* w = nullptr;
    if (other.isEmpty()) w = findBox(m_screen, name);
    else if (QWidget* s = ScreenRegistry::instance().screen(other)) w = findBox(s, name);
    if (w) m_boxes.insert(k, w);
    return w;
}

QString RegisterForm::text(const QString& name) const { return boxText(box(name)); }

void RegisterForm::setText(const QString& name, const QString& text)
{
    if (QWidget* w = box(name)) setBoxText(w, text);
}

void RegisterForm::focus(const QString& name) const
{
    if (QWidget* w = box(name)) w->setFocus();
}

void RegisterForm::setTabOrder(const QStringList& names) const
{
    for (qsizetype i = 1; i < names.size(); ++i) {
        QWidget* a = box(names[i - 1]);
        QWidget* b = box(names[i]);
        if (a && b) QWidget::setTabOrder(a, b);
    }
}

void RegisterForm::clear()
{
    m_doubt.forget();
    m_shown.clear();
    m_shownTexts.clear();
    m_loaded = QSqlRecord();
    QSet<QString> done;
    for (const FieldSpec& f : m_fields) {
        if ((f.use & KeptOnClear) || done.contains(f.box.toLower())) continue;
        done.insert(f.box.toLower());
        if (auto* m = boxAs<MaskedBox>(f.box)) m->clearMask();
        else setText(f.box, QString());
    }
}

bool RegisterForm::isCleared() const { return isClearedExcept({}); }

bool RegisterForm::isClearedExcept(const QStringList& boxes) const
{
    QSet<QString> done;
    for (const QString& b : boxes) done.insert(b.toLower());
    for (const FieldSpec& f : m_fields) {
        if ((f.use & KeptOnClear) || done.contains(f.box.toLower())) continue;
        done.insert(f.box.toLower());
        QWidget* w = box(f.box);
        // A masked box is clear while none of its places holds a character.
        if (auto* m = qobject_cast<MaskedBox*>(w)) {
            if (!m->text().remove(QRegularExpression("[^0-9A-Za-z]")).isEmpty()) return false;
        } else if (!boxText(w).isEmpty()) {
            return false;
        }
    }
    return true;
}

QList<Cell> RegisterForm::line(int n) const
{
    QList<Cell> cells;
    QSet<QString> done;
    for (const FieldSpec& f : m_fields) {
        if (f.line != n || f.kind == BoxKind::Hidden || done.contains(f.box.toLower())) continue;
        done.insert(f.box.toLower());
        cells.push_back(Cell(f.label, box(f.box)));
    }
    return cells;
}

void RegisterForm::layLines(Rows& rows, int from, int to) const
{
    for (int n = from; n <= to; ++n) rows.wide(line(n));
}

void RegisterForm::showRow(const QSqlRecord& row, bool browsing)
{
    const unsigned shown = browsing ? (Shown | ShownOnBrowse) : Shown;
    QList<QPair<QString, QString>> texts;
    for (const FieldSpec& f : m_fields) {
        if (!(f.use & shown) || f.field.isEmpty()) continue;
        const int i = row.indexOf(f.field);
        if (i < 0) throw Error(3265, QString("Item não encontrado nesta coleção. (%1)").arg(f.field));
        texts.push_back({f.box, row.value(i).toString()});
    }
    for (const auto& [name, text] : texts) {
        // A date kept in part ("10/05/197") is shown, and written back by a change of another box, as stored.
        if (auto* m = boxAs<MaskedBox>(name)) m->setStoredText(text);
        else setText(name, text);
        m_shownTexts.insert(name.toLower(), text);
    }
    standsFor(row);
}

QSqlRecord RegisterForm::asLoaded(const QSqlRecord& row) const
{
    const QVariant rowid = row.value(BrowseCursor::kRowId);
    return !m_loaded.isEmpty() && m_loaded.value(BrowseCursor::kRowId) == rowid ? m_loaded : row;
}

void RegisterForm::rowWritten(const QVariant& rowid)
{
    if (m_shown != rowid || !rowid.isValid()) return;
    if (const auto now = rowAt(rowid)) m_loaded = db::markedLoaded(*now);
}

void RegisterForm::standsFor(const QSqlRecord& row)
{
    const int id = row.indexOf(BrowseCursor::kRowId);
    m_shown = id < 0 ? QVariant() : row.value(id);
    m_loaded = id < 0 ? QSqlRecord() : db::markedLoaded(row);
}

void RegisterForm::putInsertDefaults()
{
    StandIns standIns;
    putInsertDefaults(standIns);
    standIns.keep();
}

void RegisterForm::putInsertDefaults(StandIns& standIns)
{
    for (const FieldSpec& f : m_fields)
        if ((f.use & Inserted) && !f.insertDefault.isEmpty()) standIns.fill(box(f.box), f.insertDefault);
}

const FieldSpec* RegisterForm::missingNumber(const QString& except) const
{
    if (m_numberFields.isEmpty())
        for (const db::Column& c : db::columns(m_file, m_table))
            if (c.type == QLatin1String("INTEGER") || c.type == QLatin1String("REAL"))
                m_numberFields.insert(c.name.toLower());
    static const QRegularExpression number(QStringLiteral("^\\s*-?[0-9]+([.,][0-9]+)?\\s*$"));
    for (const FieldSpec& f : m_fields) {
        if (!(f.use & Inserted) || f.field.isEmpty() || f.box.compare(except, Qt::CaseInsensitive) == 0) continue;
        if (!m_numberFields.contains(f.field.toLower()) || !text(f.box).trimmed().isEmpty()) continue;
        // Only a box the user sees and can fill is named to him.
        const QWidget* b = box(f.box);
        if (!b || !b->isVisibleTo(b->window()) || !b->isEnabled()) continue;
        if (!number.match(f.insertDefault).hasMatch()) return &f;
    }
    return nullptr;
}

void RegisterForm::setCaption(const QString& box, const QString& caption) { m_captions.insert(box.toLower(), caption); }

QString RegisterForm::captionText(const FieldSpec& f) const
{
    if (const auto c = m_captions.constFind(f.box.toLower()); c != m_captions.constEnd()) return *c;
    // A part of a date kept as its day, month and year: the date's caption, and which part.
    for (const auto& boxes : m_dayMonthYear)
        for (int k = 0; k < 3; ++k) {
            if (boxes[k].compare(f.box, Qt::CaseInsensitive) != 0) continue;
            static const char* const parte[] = {"dia", "mês", "ano"};
            const auto dia = std::find_if(m_fields.begin(), m_fields.end(), [&](const FieldSpec& o) {
                return o.box.compare(boxes[0], Qt::CaseInsensitive) == 0;
            });
            return ownCaption(dia == m_fields.end() ? f : *dia) + " (" + QString::fromUtf8(parte[k]) + ")";
        }
    return ownCaption(f);
}

QString RegisterForm::ownCaption(const FieldSpec& f) const
{
    QString t = f.label;
    if (const QLabel* l = captionOf(box(f.box))) t = l->text();
    t.remove('&');
    while (!t.isEmpty() && (t.endsWith(':') || t.endsWith('.') || t.endsWith(' '))) t.chop(1);
    return t.trimmed().isEmpty() ? f.field : t.trimmed();
}

std::optional<BoxRefusal> RegisterForm::dateRefusal(unsigned uses, const QString& message) const
{
    for (const FieldSpec& f : m_fields) {
        if (uses && !(f.use & uses)) continue;
        auto* m = boxAs<MaskedBox>(f.box);
        if (!m || !m->isDate() || m->keepsText() || m->isEmpty()) continue;
        // Dates kept as typed are this screen's own: one typed in part is stored so, a whole one must
        // be a day of the calendar. Those of another screen are checked whole.
        if (m_datesAsTyped && f.screen.isEmpty() && m->maskedText().contains('_')) continue;
        // Only what the user can see and has typed: a date the shown row holds, or one in a box
        // the screen never shows, passes through as it is.
        if (!m->isVisibleTo(m->window()) || m->maskedText() == shownText(f.box)) continue;
        // On another screen, boxes this one fills as it loads a row: only a date the user typed there.
        if (!f.screen.isEmpty() && !m->isModified()) continue;
        // An incomplete date ("12/__/____") is no date either.
        if (isRealDate(m->maskedText())) continue;
        return BoxRefusal{m, message.isEmpty() ? kValidDate : message, Icon::Warning, QStringLiteral("Advertência"),
                          m->window() != m_screen.data()};
    }
    for (const auto& boxes : m_dayMonthYear) {
        QWidget* day = box(boxes[0]);
        QWidget* month = box(boxes[1]);
        QWidget* year = box(boxes[2]);
        if (!day || !month || !year || !day->isVisibleTo(day->window())) continue;
        if (uses && std::none_of(m_fields.begin(), m_fields.end(), [&](const FieldSpec& f) {
                return (f.use & uses) && boxes[0].compare(f.box, Qt::CaseInsensitive) == 0;
            }))
            continue;
        const bool untouched =
            std::all_of(boxes.begin(), boxes.end(), [this](const QString& b) { return text(b) == shownText(b); });
        if (untouched) continue;
        if (auto r = dayMonthYearRefusal(day, month, year)) return r;
    }
    return std::nullopt;
}

bool RegisterForm::datesAreValid(unsigned uses, const QString& message) const
{
    return saidRefusal(dateRefusal(uses, message));
}

void RegisterForm::keepsDayMonthYear(const QString& day, const QString& month, const QString& year)
{
    m_dayMonthYear.push_back({day, month, year});
}

void RegisterForm::dayMonthYearGiven()
{
    for (const auto& boxes : m_dayMonthYear)
        for (const QString& b : boxes) m_shownTexts.insert(b.toLower(), text(b));
}

std::optional<BoxRefusal> RegisterForm::amountRefusalOf(unsigned uses) const
{
    for (const FieldSpec& f : m_fields) {
        if (!(f.use & (StoresAmount | TypedAmount)) || f.field.isEmpty() || (uses && !(f.use & uses))) continue;
        const QString t = text(f.box);
        if (t == shownText(f.box)) continue;
        const QString refusal = amountRefusal(t, f.use & NoNegative);
        if (refusal.isEmpty()) continue;
        // A box out of the user's sight passes as it is: he could neither see nor mend it.
        QWidget* b = box(f.box);
        if (!b || !b->isVisibleTo(b->window())) continue;
        return BoxRefusal{b, refusal};
    }
    return std::nullopt;
}

bool RegisterForm::amountsAreValid(unsigned uses) const { return saidRefusal(amountRefusalOf(uses)); }

QString RegisterForm::changeRefusal() const
{
    auto r = dateRefusal(Updated, {});
    if (!r) r = amountRefusalOf(Updated);
    return r ? r->text : QString();
}

QStringList RegisterForm::differencesFromStored(const QStringList& fields, const QString& keyField,
                                                const QString& key) const
{
    if (!m_shown.isValid() || m_loaded.isEmpty() || m_loaded.value(keyField).toString().trimmed() != key.trimmed())
        return {};
    const auto stored = rowAt(m_shown);
    if (!stored) return {};
    QStringList out;
    QSet<QString> done;
    for (const FieldSpec& f : m_fields) {
        if (!(f.use & Updated) || f.field.isEmpty() || f.box.isEmpty() || done.contains(f.field.toLower())) continue;
        if (!fields.contains(f.field, Qt::CaseInsensitive)) continue;
        // The boxes of another screen show nothing while it is not open.
        if (!f.screen.isEmpty() && !ScreenRegistry::instance().loaded(f.screen)) continue;
        done.insert(f.field.toLower());
        if (const QString d = differenceSaid(distinctCaption(f), storedForm(f, text(f.box)),
                                             stored->value(f.field).toString(), readingOf(f), box(f.box));
            !d.isEmpty())
            out << d;
    }
    return out;
}

QString RegisterForm::loadedKey(const QString& keyField) const
{
    if (!m_shown.isValid() || m_loaded.isEmpty()) return {};
    return m_loaded.value(keyField).toString().trimmed();
}

ChangedSince RegisterForm::shownRowChanged() const
{
    if (!m_shown.isValid() || m_loaded.isEmpty()) return ChangedSince::Nothing;
    return changedSinceLoaded(m_file, m_table, m_loaded, rowAt(m_shown));
}

Reading RegisterForm::readingOf(const FieldSpec& f) const
{
    if (f.use & (StoresAmount | TypedAmount)) return Reading::Amount;
    // A masked box shows a date, or a code, in its own form whatever form it is stored in.
    if (const auto* m = boxAs<MaskedBox>(f.box)) return m->isDate() ? Reading::Date : Reading::Digits;
    return Reading::Text;
}

bool RegisterForm::readsAsStored(const QString& name, const QString& stored) const
{
    for (const FieldSpec& f : m_fields)
        if (!f.field.isEmpty() && f.box.compare(name, Qt::CaseInsensitive) == 0)
            return readAlike(storedForm(f, text(f.box)), stored, readingOf(f), box(f.box));
    return readAlike(text(name), stored, Reading::Text, box(name));
}

QString RegisterForm::distinctCaption(const FieldSpec& f) const
{
    const QString c = captionText(f);
    const bool shared = std::any_of(m_fields.begin(), m_fields.end(), [&](const FieldSpec& o) {
        return !o.box.isEmpty() && o.box.compare(f.box, Qt::CaseInsensitive) != 0 &&
               (o.screen.isEmpty() || ScreenRegistry::instance().loaded(o.screen)) && captionText(o) == c;
    });
    if (!shared) return c;
    // A caption repeated in several frames (a year's "Credito Mensal") is told apart by its frame.
    for (const QWidget* p = box(f.box) ? box(f.box)->parentWidget() : nullptr; p; p = p->parentWidget())
        if (const auto* g = qobject_cast<const QGroupBox*>(p); g && !g->title().isEmpty())
            return c + " (" + g->title() + ")";
    return c;
}

QString RegisterForm::caption(const QString& name) const
{
    for (const FieldSpec& f : m_fields)
        if (f.box.compare(name, Qt::CaseInsensitive) == 0) return captionText(f);
    return {};
}

bool RegisterForm::boxesAreValid(unsigned uses) const
{
    return datesAreValid(uses) && amountsAreValid(uses) && (!m_boxCheck || m_boxCheck());
}

void RegisterForm::showStoredAmounts(unsigned uses)
{
    for (const FieldSpec& f : m_fields)
        if ((f.use & StoresAmount) && (f.use & uses) && !f.field.isEmpty()) setText(f.box, storedForm(f, text(f.box)));
}

QVariant RegisterForm::changeValue(const FieldSpec& f) const
{
    // A date that names no day (or none), shown as the row held it and left so, goes back as it is stored.
    const auto* m = boxAs<MaskedBox>(f.box);
    if (m && m->isDate() && m_loaded.value(f.field).toString() == shownText(f.box) &&
        keepsStoredDate(m, shownText(f.box)))
        return m_loaded.value(f.field);
    return storedForm(f, text(f.box));
}

QVariant RegisterForm::changeValue(const QString& field) const
{
    for (const FieldSpec& f : m_fields)
        if ((f.use & Updated) && f.field.compare(field, Qt::CaseInsensitive) == 0) return changeValue(f);
    return {};
}

FieldValues RegisterForm::values(unsigned use) const
{
    FieldValues out;
    for (const FieldSpec& f : m_fields) {
        if (!(f.use & use) || f.field.isEmpty()) continue;
        if (use == Updated) {
            out.push_back({f.field, changeValue(f)});
            continue;
        }
        QString t = storedForm(f, text(f.box));
        if (use == Inserted && (f.use & UpperOnInsert)) t = t.toUpper();
        out.push_back({f.field, t});
    }
    return out;
}

std::optional<QSqlRecord> RegisterForm::firstWhere(const QString& field, const QVariant& value) const
{
    db::Query& q = m_statements(QString("SELECT rowid AS %1, * FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
                                    .arg(BrowseCursor::kRowId, quoted(m_table), quoted(field)));
    q.bind(value).exec();
    const bool found = q.next();
    const QSqlRecord r = found ? q.raw().record() : QSqlRecord();
    q.raw().finish();
    if (!found) return std::nullopt;
    return r;
}

bool RegisterForm::namesShown(const QString& keyField, const QString& key) const
{
    if (!m_shown.isValid() || m_loaded.isEmpty()) return false;
    const int i = m_loaded.indexOf(keyField);
    return i >= 0 && sameNumber(m_loaded.value(i).toString(), key);
}

std::optional<QSqlRecord> RegisterForm::rowNamed(const QString& keyField, const QVariant& key) const
{
    if (namesShown(keyField, key.toString())) return rowAt(m_shown);
    if (m_shown.isValid() && !m_loaded.isEmpty() && key.toString().trimmed().isEmpty()) return std::nullopt;
    return firstWhere(keyField, key);
}

std::optional<QSqlRecord> RegisterForm::pickedRow(const QString& field, const QString& text) const
{
    db::Query& q = m_statements(QString("SELECT rowid AS %1, * FROM %2 WHERE %3 = ? ORDER BY rowid")
                                    .arg(BrowseCursor::kRowId, quoted(m_table), quoted(field)));
    q.bind(text).exec();
    std::optional<QSqlRecord> first;
    while (q.next()) {
        const QSqlRecord r = q.raw().record();
        if (r.value(field).toString() == text) {
            first = r;
            break;
        }
        if (!first) first = r;
    }
    q.raw().finish();
    return first;
}

std::optional<QSqlRecord> RegisterForm::rowAt(const QVariant& rowid) const
{
    if (!rowid.isValid()) return std::nullopt;
    return firstWhere(QStringLiteral("rowid"), rowid);
}

void RegisterForm::showFirstWhere(const QString& field, const QVariant& value)
{
    const auto r = firstWhere(field, value);
    if (!r) throw Error::noCurrentRecord();
    showRow(*r);
}

void RegisterForm::showRowAt(const QVariant& rowid)
{
    const auto r = rowAt(rowid);
    if (!r) throw Error::noCurrentRecord();
    showRow(*r);
}

qint64 RegisterForm::nextNumber(const QString& column) const
{
    return db::nextNumber(m_file, quoted(m_table), quoted(column));
}

void RegisterForm::openBrowse() { m_cursor.open(); }

void RegisterForm::browseFrom(const QVariant& rowid)
{
    if (rowid.isValid()) m_cursor.moveTo(rowid.toLongLong());
}

bool RegisterForm::browseNext()
{
    const auto r = m_cursor.next();
    if (r) showRow(*r, true);
    return r.has_value();
}

bool RegisterForm::browsePrevious()
{
    const auto r = m_cursor.previous();
    if (r) showRow(*r, true);
    return r.has_value();
}

void RegisterForm::refuse(const InsertSteps& s)
{
    MsgBox(s.refused, Buttons::Ok, Icon::Information, s.refusedTitle.isEmpty() ? s.title : s.refusedTitle);
    if (!s.refusedBox.isEmpty()) {
        setText(s.refusedBox, QString());
        focus(s.refusedBox);
    }
}

QStringList RegisterForm::insertedShown(const QString& numberBox) const
{
    QSet<QString> boxes;
    for (const FieldSpec& f : m_fields)
        if ((f.use & Inserted) && !f.box.isEmpty() && !m_elsewhere.contains(f.box.toLower()))
            boxes.insert(f.box.toLower());
    boxes.remove(numberBox.toLower());
    QStringList shown;
    for (const QString& t : shownOn(m_screen))
        if (boxes.contains(t.section('=', 0, 0).toLower())) shown << t;
    return shown;
}

void RegisterForm::holdInserted(const InsertSteps& s, const QString& number)
{
    if (!s.numberBox.isEmpty() && !number.isEmpty()) setText(s.numberBox, number);
    // The row as the insert stored it (another workstation's change since is not in it, so a change refuses to
    // overwrite that unseen), shown as a load of it shows it.
    auto row = m_doubt.storedRow(m_table);
    if (!row) row = rowAt(m_inserted);
    if (row) showRow(*row);
    // The boxes the row does not show hold what the insert stored for them, as after it.
    putInsertDefaults();
    m_doubt.heldAsLoaded();
    // The number is the row's, whatever the press put there before it asked.
    if (!s.numberBox.isEmpty() && !number.isEmpty()) setText(s.numberBox, number);
}

QString RegisterForm::notChanged(const QWidget* b, const QString& numberBox) const
{
    if (!b || b->objectName().compare(numberBox, Qt::CaseInsensitive) == 0) return {};
    const FieldSpec* inserted = nullptr;
    for (const FieldSpec& f : m_fields) {
        if (f.field.isEmpty() || box(f.box) != b) continue;
        if (f.use & Updated) return {};
        if ((f.use & Inserted) && !inserted) inserted = &f;
    }
    return inserted && b->isVisibleTo(m_screen) ? captionText(*inserted) : QString();
}

Outcome RegisterForm::insertRow(const InsertSteps& s)
{
    // A save of this form whose outcome was not known is asked about first. Stored, the form is left as after
    // that save (its number shown, its stand-ins and amounts as stored, its row the one inserted) and the screen
    // goes on as after any save; still not known, it fails as that save did (the user was told), and nothing
    // that follows a save runs.
    const SaveInDoubt::Press press = m_doubt.press();
    m_doubt.setWords(s.number, s.title);
    m_doubt.watch([this, box = s.numberBox] { return insertedShown(box); });
    bool storedBefore = false, held = false;
    if (!m_doubt.mayStore(
            [&](const QString& number) {
                storedBefore = true;
                if (!s.numberBox.isEmpty() && !number.isEmpty()) setText(s.numberBox, number);
                putInsertDefaults();
                showStoredAmounts(Inserted);
            },
            {[&](const QString& number) {
                 held = true;
                 holdInserted(s, number);
             },
             s.later, s.laterSavesAgain,
             [this, &s](const QWidget* b) { return s.laterSavesAgain ? QString() : notChanged(b, s.numberBox); }})) {
        if (held) return Outcome::Held;
        // Held before: nothing stored (said), the number the row's own whatever the press put there.
        if (m_doubt.refusedAsHeld()) {
            if (!s.numberBox.isEmpty()) setText(s.numberBox, shownText(s.numberBox));
            return Outcome::Held;
        }
        if (!storedBefore) throw SaveInDoubt::stillUnknown();
        return Outcome::Done;
    }
    // Nothing asked and no box touched: what was typed stays for the user to complete.
    if (!s.required.isEmpty() && text(s.required).trimmed().isEmpty()) {
        refuse(s);
        return Outcome::Refused;
    }
    if (!boxesAreValid(Inserted)) return Outcome::Stopped;
    if (MsgBox(s.question, Buttons::YesNo, s.icon, s.title) != AnswerYes) {
        MsgBox(QStringLiteral("Inclusão cancelada"), Buttons::Ok, Icon::Information,
               s.cancelledTitle.isEmpty() ? s.title : s.cancelledTitle);
        return Outcome::Cancelled;
    }
    // The stand-ins of empty boxes go into the row; a save that does not end in a row takes them
    // back, so the form stays as the user left it.
    StandIns standIns;
    if (s.check && !s.check()) return Outcome::Stopped;
    putInsertDefaults(standIns);
    const QString asked = s.numberBox.isEmpty() ? QString() : text(s.numberBox);
    try {
        db::Transaction t(m_file);
        if (s.beforeWrite) s.beforeWrite();
        FieldValues v = values(Inserted);
        v += s.extra;
        QStringList names, marks;
        for (const auto& [field, value] : v) {
            names << quoted(field);
            marks << QStringLiteral("?");
        }
        db::Query& q = m_statements(
            QString("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(m_table), names.join(", "), marks.join(", ")));
        for (const auto& p : v) q.bind(p.second);
        q.exec();
        m_inserted = q.lastInsertId();
        if (!s.numberBox.isEmpty()) db::noteSaving(text(s.numberBox));
        db::noteSavedRows(
            m_file, m_table,
            QString("SELECT rowid AS %1, * FROM %2 WHERE rowid = ?").arg(BrowseCursor::kRowId, quoted(m_table)),
            {m_inserted});
        t.commit();
    } catch (const Error& e) {
        m_doubt.keep();
        if (!e.isRefusedWrite()) throw;
        standIns.takeBack();
        // A number field left empty cannot take the stand-in: the refusal names it.
        if (const FieldSpec* f = missingNumber(s.refusedBox)) {
            MsgBox("Preencha o campo \"" + captionText(*f) + "\": ele não pode ficar em branco.", Buttons::Ok,
                   Icon::Information, s.refusedTitle.isEmpty() ? s.title : s.refusedTitle);
            focus(f->box);
            return Outcome::Refused;
        }
        refuse(s);
        return Outcome::Refused;
    }
    standIns.keep();
    // The boxes show the row just stored, not one loaded before it: its number names no other record.
    m_shown.clear();
    m_loaded = QSqlRecord();
    showStoredAmounts(Inserted);
    if (!s.numberBox.isEmpty()) sayNumberSaved(asked, text(s.numberBox), s.number, s.title);
    return Outcome::Done;
}

Outcome RegisterForm::changeRow(const QString& keyField, const QVariant& key, const ChangeSteps& s)
{
    const auto row = rowNamed(keyField, key);
    if (!row) {
        // The row this screen shows went away on another workstation.
        const int k = m_loaded.indexOf(
            keyField.compare("rowid", Qt::CaseInsensitive) == 0 ? QString::fromLatin1(BrowseCursor::kRowId) : keyField);
        if ((k >= 0 && m_loaded.value(k).toString() == key.toString()) || namesShown(keyField, key.toString()))
            throw db::changedHere(m_file, m_table, m_loaded, std::nullopt) ? Error::deletedHere()
                                                                           : Error::deletedElsewhere();
        if (!s.notFound.isEmpty()) MsgBox(s.notFound, Buttons::Ok, Icon::Warning, QStringLiteral("Advertência"));
        return Outcome::NotFound;
    }
    if (!boxesAreValid(Updated)) return Outcome::Stopped;
    if (MsgBox(s.question, Buttons::YesNo, s.icon, s.title) != AnswerYes) return Outcome::Cancelled;
    FieldValues v = values(Updated);
    v += s.extra;
    QStringList sets, written;
    for (const auto& p : v) {
        sets << quoted(p.first) + " = ?";
        written << p.first;
    }
    const QVariant rowid = row->value(BrowseCursor::kRowId);
    db::Transaction t(m_file);
    // The fields this change writes still hold what the screen loaded (or, for a row it did not
    // show, what it found before the question): another workstation's change is never overwritten.
    try {
        db::confirmUnchanged(m_file, quoted(m_table), QStringLiteral("rowid"), rowid, asLoaded(*row), written);
    } catch (const Error& e) {
        // A row the screen never showed that went away while the question was up: no current record.
        if (e.number() == Error::kDeletedElsewhere &&
            !(!m_loaded.isEmpty() && m_loaded.value(BrowseCursor::kRowId) == rowid))
            throw Error::noCurrentRecord();
        throw;
    }
    db::Query& q = m_statements(QString("UPDATE %1 SET %2 WHERE rowid = ?").arg(quoted(m_table), sets.join(", ")));
    for (const auto& p : v) q.bind(p.second);
    q.bind(rowid).exec();
    t.commit();
    showStoredAmounts(Updated);
    // What was just written is this screen's own: a second change of it compares with it.
    rowWritten(rowid);
    return Outcome::Done;
}

Outcome RegisterForm::deleteRow(const QString& keyField, const QVariant& key, const DeleteSteps& s)
{
    const auto row = rowNamed(keyField, key);
    if (!row) {
        QApplication::beep();
        MsgBox(s.notFound);
        return Outcome::NotFound;
    }
    if (MsgBox(s.question, Buttons::YesNo, s.icon, s.title) != AnswerYes) return Outcome::Cancelled;
    const QVariant rowid = row->value(BrowseCursor::kRowId);
    // What the user saw of the row, as it is now: a row changed elsewhere is not deleted unseen.
    QStringList seen;
    for (const FieldSpec& f : m_fields)
        if ((f.use & Shown) && !f.field.isEmpty()) seen << f.field;
    db::Transaction t(m_file);
    // A row the screen never showed that went away meanwhile is gone as asked.
    if ((!m_loaded.isEmpty() && m_loaded.value(BrowseCursor::kRowId) == rowid) ||
        db::scalar(m_file, QString("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoted(m_table)), {rowid}).isValid())
        db::confirmUnchanged(m_file, quoted(m_table), QStringLiteral("rowid"), rowid, asLoaded(*row), seen, true);
    db::Query& q = m_statements(QString("DELETE FROM %1 WHERE rowid = ?").arg(quoted(m_table)));
    q.bind(rowid).exec();
    t.commit();
    return Outcome::Done;
}

} // namespace orv
