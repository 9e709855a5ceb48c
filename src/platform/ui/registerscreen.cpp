/*
 * Builds a register screen's toolbar from a list of keys and checks whether a print would show a
 * row other than what the screen displays. Each key press goes through a lower-case key → handler
 * table to its own handler, a screen it opens, or one of the standard actions. Each form access
 * that can fail goes through run(), so an error cuts the step short and the caller then refuses
 * instead of printing. The print checks come in two steps: rowToPrint picks the record number from
 * the box and the shown row, then printsAsStored compares the shown fields with the stored ones.
 */
#include "platform/ui/registerscreen.h"
#include "platform/report/definition.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QAction>
#include <QFrame>
#include <QRegularExpression>
#include <QLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {
// A single runner shared by every register screen. It stays empty until setRunner installs one.
RegisterScreen::Runner& runner()
{
    static RegisterScreen::Runner r;
    return r;
}
} // namespace

void RegisterScreen::setRunner(Runner r) { runner() = std::move(r); }

bool RegisterScreen::run(const std::function<void()>& action) const
{
    // Without a runner, the action runs directly and nothing catches its errors, so it always
    // counts as finished.
    if (runner()) return runner()(action);
    action();
    return true;
}

bool RegisterScreen::printsAsStored(const QString& reportFile, const QString& keyField, const QString& key,
                                    const StoredRecord& record, const QString& firstStep) const
{
    QStringList differences;
    QString refusal;
    ChangedSince since = ChangedSince::Nothing;
    // If run returns false, an error stopped the comparison part-way, so the print is refused with
    // no message of this function's own.
    if (!run([&] {
            differences =
                m_form.differencesFromStored(report::Definition::load(reportFile).selectedFields(), keyField, key);
            // The refusal and the changed-since state are only asked for when the row differs;
            // otherwise they keep their empty defaults.
            if (differences.isEmpty()) return;
            refusal = m_form.changeRefusal();
            since = m_form.shownRowChanged();
        }))
        return false;
    if (differences.isEmpty()) return true;
    // Joins the step needed first and the form's refusal. For example, "Ponha 7 de volta…" and "X"
    // become "Ponha 7 de volta…. X"; if there is no refusal, the step stands alone.
    if (!firstStep.isEmpty()) refusal = refusal.isEmpty() ? firstStep : firstStep + ". " + refusal;
    MsgBox(notAsStored(record, differences, refusal, since), Buttons::Ok, Icon::Warning, QStringLiteral("Advertência"));
    return false;
}

namespace {
// The record number of the row the form shows, which the prints select on; its key as loaded where the table keeps
// none.
QString shownNumber(const RegisterForm& f, const QString& keyField)
{
    // Prefers the stored "Sistema" value and falls back to the key field when that is empty.
    const QString n = f.loadedKey(QStringLiteral("Sistema"));
    return n.isEmpty() ? f.loadedKey(keyField) : n;
}
bool showsRow(const RegisterForm& f) { return f.shownRowId().isValid(); }
} // namespace

std::optional<QString> RegisterScreen::rowToPrint(const QString& keyField, const QString& key, const QString& keyBox,
                                                  const std::function<StoredRecord(const QString&)>& record,
                                                  const StepOnRecord& step) const
{
    const QString k = key.trimmed();
    // Every record (none shown), or the number the box holds.
    if (!showsRow(m_form)) return k;
    const QString numero = shownNumber(m_form, keyField);
    // An empty box while a record is shown: that record, not every one; so is a box that names it in whatever text
    // its number is kept.
    if (k.isEmpty() || m_form.namesShown(keyField, k) || sameNumber(k, numero)) return numero;
    // A number the print took from elsewhere than the box, or a text that is no whole number (the print refuses it
    // in its own words).
    static const QRegularExpression inteiro(QStringLiteral("^-?[0-9]+$"));
    // Only a whole number typed into the box itself goes on to the over-typed check. For example,
    // with record 7 shown and the box holding "99", k is "99", which matches the box and the
    // pattern, so the user is told and nullopt is returned.
    if (m_form.text(keyBox).trimmed() != k || !inteiro.match(k).hasMatch()) return k;
    bool gravado = true;
    // gravado stays true if the lookup throws, but run then returns false and nothing is said.
    if (!run([&] { gravado = m_form.firstWhere(keyField, k).has_value(); })) return std::nullopt;
    const QString shown = m_form.loadedKey(keyField);
    sayOverTypedKey(m_form.box(keyBox),
                    notTheRecordShown(record(k), record(shown), m_form.caption(keyBox), k, shown, gravado, step));
    return std::nullopt;
}

StoredRecord RegisterScreen::cardOf(const RegisterForm& form, const QString& number)
{
    const QString n = number.trimmed();
    if (!n.isEmpty()) return {"a ficha " + n, true, "escolha a ficha " + n + " em " + form.caption("txtficha")};
    // Kept without a number: told and chosen again by its name.
    QString lista;
    // Takes the caption of the first field named "nome" (in any case) that has a box. If none has
    // one, the hint ends with an empty caption.
    for (const FieldSpec& f : form.fields())
        if (f.field.compare(QLatin1String("nome"), Qt::CaseInsensitive) == 0 && !f.box.isEmpty()) {
            lista = form.caption(f.box);
            break;
        }
    return {"a ficha de " + form.loadedKey(QStringLiteral("nome")), true, "escolha-a de novo em " + lista};
}

StoredRecord RegisterScreen::cardNumbered(const QString& number) const
{
    // When the number is the shown row's, the card is named by its Ficha as loaded, not by the
    // number that was passed in.
    if (showsRow(m_form) && sameNumber(number, shownNumber(m_form, QStringLiteral("Ficha"))))
        return card(m_form.loadedKey(QStringLiteral("Ficha")));
    return card(number);
}

QString RegisterScreen::noCardToChange(const RegisterForm& form, const QString& number)
{
    const QString caixa = form.caption(QStringLiteral("txtficha"));
    const QString n = number.trimmed();
    // The appended suffix means the text is never empty, so upper-casing its first character is
    // always valid. For example, "99" gives "A ficha 99 não está gravada: nada foi alterado."
    QString texto =
        (n.isEmpty() ? caixa + " está em branco" : cardOf(form, n).name + " não está gravada") + ": nada foi alterado.";
    texto[0] = texto[0].toUpper();
    if (!showsRow(form)) return texto;
    const QString mostrada = form.loadedKey(QStringLiteral("Ficha"));
    // Only while a row is shown does the message add how to put its number back into the box.
    return texto + " " + keyPutBack(caixa, mostrada) + " para alterar " + cardOf(form, mostrada).name + ".";
}

std::optional<QString> RegisterScreen::printsCardAsStored(const QString& reportFile, const QString& number) const
{
    const QString ficha = QStringLiteral("Ficha");
    const auto n = rowToPrint(ficha, number, QStringLiteral("txtficha"), [this](const QString& k) { return card(k); });
    if (!n) return std::nullopt;
    // The record shown while its number box names it not (emptied): its change finds it by that box.
    const bool mostrada = showsRow(m_form) && sameNumber(*n, shownNumber(m_form, ficha));
    // The put-back step is given only when the shown row is printed while the box does not name
    // it, for example after the box was emptied.
    const QString antes = mostrada && !m_form.namesShown(ficha, number)
                              ? keyPutBack(m_form.caption("txtficha"), m_form.loadedKey(ficha))
                              : QString();
    // Compared on "Sistema", the record number the prints select on, not on Ficha.
    if (!printsAsStored(reportFile, QStringLiteral("Sistema"), *n, cardNumbered(*n), antes)) return std::nullopt;
    return n;
}

std::optional<QString> RegisterScreen::printsCardAsStored(const QString& screen, const QString& reportFile,
                                                          const QString& number, bool fromItsBox)
{
    const auto* s = qobject_cast<const RegisterScreen*>(ScreenRegistry::instance().loaded(screen));
    const QString n = number.trimmed();
    // With no register screen of that name loaded, nothing is checked and the trimmed number goes
    // through.
    if (!s) return n;
    if (fromItsBox) return s->printsCardAsStored(reportFile, number);
    // A number the dialog chose itself skips rowToPrint and is only compared against the stored
    // row.
    if (!s->printsAsStored(reportFile, QStringLiteral("Sistema"), n, s->cardNumbered(n))) return std::nullopt;
    return n;
}

std::optional<QString> RegisterScreen::printsCardShown(const QString& screen, const QString& number)
{
    const auto* s = qobject_cast<const RegisterScreen*>(ScreenRegistry::instance().loaded(screen));
    if (!s) return number.trimmed();
    return s->rowToPrint(QStringLiteral("Ficha"), number, QStringLiteral("txtficha"),
                         [s](const QString& k) { return s->card(k); });
}

RegisterScreen::RegisterScreen(const QString& name, const QString& caption, DataFile file, const QString& table,
                               std::vector<FieldSpec> fields)
    : Screen(name, caption), m_form(this, file, table, std::move(fields))
{
    // The toolbar is added first, so every body added later through addBody sits under it.
    m_outer = new QVBoxLayout(this);
    Toolbar1 = new KeyToolbar(this);
    m_outer->addWidget(Toolbar1);
    connect(Toolbar1, &KeyToolbar::buttonClick, this, &RegisterScreen::toolbar);
}

void RegisterScreen::setKeys(std::initializer_list<RegisterKey> keys)
{
    using Action = void (RegisterScreen::*)();
    // Keyed in lower case, like m_handlers, so "Novo" and "novo" find the same action.
    static const QHash<QString, Action> standard = {
        {"novo", &RegisterScreen::novo},       {"salvar", &RegisterScreen::salvar},
        {"alterar", &RegisterScreen::alterar}, {"excluir", &RegisterScreen::excluir},
        {"proximo", &RegisterScreen::proximo}, {"anterior", &RegisterScreen::anterior},
        {"fechar", &RegisterScreen::fechar},
    };
    for (const RegisterKey& k : keys) {
        if (k.separatorBefore) {
            // The separator is added straight to the toolbar's layout just before the key is
            // added, so it lands between this key and the previous one.
            auto* line = new QFrame(Toolbar1);
            line->setObjectName("separator");
            line->setFrameShape(QFrame::VLine);
            line->setFrameShadow(QFrame::Sunken);
            Toolbar1->layout()->addWidget(line);
        }
        QAction* a = Toolbar1->addKey(k.key, k.tip);
        if (k.disabled) {
            a->setEnabled(false);
            // A disabled key gets no handler and is not tracked in m_opening, so atualizarTeclas
            // never enables it.
            continue;
        }
        if (k.hidden) {
            a->setVisible(false);
            a->setEnabled(false);
            if (QWidget* b = Toolbar1->button(k.key)) b->hide();
        }
        std::function<void()> handler = k.run;
        if (!k.opens.isEmpty()) {
            // The key's own handler wins. Even so, a key that opens a screen is still tracked, so
            // its availability follows the registry.
            if (!handler)
                handler = [screen = k.opens, mode = k.mode] { ScreenRegistry::instance().show(screen, mode); };
            m_opening.push_back(k);
        }
        if (!handler)
            if (const Action a = standard.value(k.key.toLower())) handler = [this, a] { (this->*a)(); };
        // The handler is stored even when it is empty; toolbar() skips empty handlers.
        m_handlers.insert(k.key.toLower(), handler);
    }
}

void RegisterScreen::addBody(QWidget* w) { m_outer->addWidget(w); }

void RegisterScreen::toolbar(const QString& key)
{
    // A key with no entry yields an empty function, so a press on it does nothing.
    if (const auto handler = m_handlers.value(key.toLower())) handler();
}

void RegisterScreen::proximo()
{
    // Any error during browsing is reported by the runner, and the screen stays on its current
    // row.
    run([this] { m_form.browseNext(); });
}

void RegisterScreen::anterior()
{
    run([this] { m_form.browsePrevious(); });
}

void RegisterScreen::atualizarTeclas()
{
    const ScreenRegistry& r = ScreenRegistry::instance();
    for (const RegisterKey& k : std::as_const(m_opening)) {
        bool tem = r.has(k.opens);
        // A key stays enabled only while the registry has its target screen and every screen
        // listed in needs.
        for (const QString& tela : k.needs) tem = tem && r.has(tela);
        if (QAction* a = Toolbar1->action(k.key)) a->setEnabled(tem);
    }
}

void RegisterScreen::load()
{
    run([this] { m_form.openBrowse(); });
    // Availability is refreshed after the browse opens, even if opening it failed.
    atualizarTeclas();
}

void RegisterScreen::showEvent(QShowEvent* e)
{
    // The keys are refreshed before the base show, so screens registered since the last show are
    // taken into account.
    atualizarTeclas();
    Screen::showEvent(e);
}

} // namespace orv
