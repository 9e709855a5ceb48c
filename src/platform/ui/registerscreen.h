#pragma once
#include "platform/ui/asstored.h"
#include "platform/ui/registerform.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/screen.h"
#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>
#include <initializer_list>

class QVBoxLayout;

namespace orv {
class KeyToolbar;

// A key of a register's toolbar. Its action is, in this order: its own handler; a screen shown
// by name, modally unless `mode` says otherwise (offered only while the program has that screen
// and every one in `needs`); or the screen's standard action of that name: "Novo", "Salvar", "Alterar", "Excluir" (the
// screen's overrides), "Proximo", "Anterior" (browse forward, back) and "Fechar" (close).
// A key with its own handler that leads to a screen names it in `opens` too: it is offered only while
// the program has that screen. A disabled key has no action.
struct RegisterKey {
    QString key; // the caption, and what a press reports
    QString tip = {};
    std::function<void()> run = {};
    QString opens = {};
    QStringList needs = {};          // screens the shown one leads to (a password dialog's target)
    ShowMode mode = ShowMode::Modal; // how `opens` is shown
    bool disabled = false;           // a key that does nothing: shown greyed, a press runs nothing
    bool separatorBefore = false;    // a line between this key and the one before
    bool hidden = false;             // not shown and never enabled (a key kept for its action only)
};

// The register screen: a RegisterForm over one table, the standard toolbar on top, and one
// table from key to handler. A screen derives from it, gives its field table and its keys,
// lays out its frame (layout.h), and writes only its own rules (novo, salvar, ...).
//
//   FrmCongregacao::FrmCongregacao()
//       : RegisterScreen("frmcongregacao", "Cadastro de Congregações", DataFile::Main, "congregacao", campos())
//   {
//       setKeys({{.key = "Novo", .tip = "Novo"},                   // runs novo()
//                {.key = "Proximo", .tip = "Proxima "},            // default: the next row
//                {.key = "Grafico", .tip = "Grafico", .opens = "frmgrafico"}, ...});
//       auto* frame = addFrame(new QGroupBox("Congregação", this));
//       ...
//   }
class RegisterScreen : public Screen {
    Q_OBJECT
public:
    RegisterScreen(const QString& name, const QString& caption, DataFile file, const QString& table,
                   std::vector<FieldSpec> fields);

    RegisterForm& form() { return m_form; }
    const RegisterForm& form() const { return m_form; }
    // A toolbar press, by key: runs the key's handler.
    void toolbar(const QString& key);
    // The standard actions. The four writes do nothing until a screen gives them its rules.
    virtual void novo() {}
    virtual void salvar() {}
    virtual void alterar() {}
    virtual void excluir() {}
    // The next or previous row shown.
    virtual void proximo();
    virtual void anterior();
    virtual void fechar() { close(); }
    // Keys whose screens the program does not have are disabled; run on load and on every show.
    void atualizarTeclas();

    // Runs an action under the program's error reporter: an error abandons it and is reported.
    // Returns whether it finished.
    bool run(const std::function<void()>& action) const;
    // A print of the stored row whose `keyField` reads `key`, by the report file it runs: true while this
    // screen shows that row as stored (or another row, or none); otherwise the user is told where the
    // screen shows it otherwise, what "Alterar" would refuse first (`firstStep` before it: a step the change
    // needs first) and how to print either (a row changed since the screen loaded it, by another of its screens or
    // another workstation, is chosen again), and false.
    bool printsAsStored(const QString& reportFile, const QString& keyField, const QString& key,
                        const StoredRecord& record, const QString& firstStep = {}) const;
    // The key of the row a print from the number box `keyBox` is for, given the box's text `key`: while the screen
    // shows a stored row, that row's record number (its `Sistema`, which the prints select on) when the box names
    // it in whatever text its number is kept ("07", " 7", or nothing for a row kept without one) or is empty, never
    // every row while one is shown; the number the box holds while the screen shows none (every row when empty).
    // nullopt when the screen shows a stored row and the box names another (a number typed over it and not
    // chosen): the user is told which record the print would print, that the screen shows another and how to
    // print either (notTheRecordShown, as `step` says it), and the screen keeps showing its record meanwhile.
    // `record` names the record of a key (of the row shown, by its `keyField` as loaded). A text that is no whole
    // number is given back as it is: the print refuses it in its own words.
    std::optional<QString> rowToPrint(const QString& keyField, const QString& key, const QString& keyBox,
                                      const std::function<StoredRecord(const QString&)>& record,
                                      const StepOnRecord& step = {}) const;
    // Both for a card by its number ("Ficha", read from the box "txtficha"): the card shown named as its number box
    // showed it. The record number the print is for (rowToPrint), compared as stored; nullopt when refused.
    std::optional<QString> printsCardAsStored(const QString& reportFile, const QString& number) const;
    // The same asked of the register screen by that name while it is loaded (a print dialog reads the
    // number from it); the number itself while it is not. A record number the dialog chose itself (`fromItsBox`
    // false) is not checked against the screen's number box.
    static std::optional<QString> printsCardAsStored(const QString& screen, const QString& reportFile,
                                                     const QString& number, bool fromItsBox = true);
    // The first check alone (rowToPrint), asked so of the register screen by that name.
    static std::optional<QString> printsCardShown(const QString& screen, const QString& number);
    // A card by its number, as a refusal names it: "a ficha N", shown again from the number box; a card kept without
    // a number (an empty one) is the card shown, "a ficha de NOME", shown again from its name list.
    StoredRecord card(const QString& number) const { return cardOf(m_form, number); }
    static StoredRecord cardOf(const RegisterForm& form, const QString& number);
    // What "Alterar" of a card says when no card has the number its box holds (`number`), and how to change the one
    // shown: "A ficha 99 não está gravada: nada foi alterado. Ponha 7 de volta em Numero de Ficha para alterar a
    // ficha 7."
    static QString noCardToChange(const RegisterForm& form, const QString& number);
    using Runner = std::function<bool(const std::function<void()>&)>;
    // How actions run (installed once by the program's shared procedures).
    static void setRunner(Runner r);

    KeyToolbar* Toolbar1;

protected:
    // The toolbar, in the order given. Call once, in the constructor.
    void setKeys(std::initializer_list<RegisterKey> keys);
    // Adds the body under the toolbar and returns it.
    template <class W> W* addFrame(W* frame)
    {
        addBody(frame);
        return frame;
    }
    QVBoxLayout* outerLayout() const { return m_outer; }
    // Opens the browse cursor; a derived load() calls it first.
    void load() override;
    void showEvent(QShowEvent* e) override;

private:
    void addBody(QWidget* w);
    // The card the record number names: the one shown, named as its number box showed it, when the screen shows it.
    StoredRecord cardNumbered(const QString& number) const;
    RegisterForm m_form;
    QVBoxLayout* m_outer;
    QHash<QString, std::function<void()>> m_handlers; // by key, lower case
    QList<RegisterKey> m_opening;                     // keys that open a screen
};

} // namespace orv
