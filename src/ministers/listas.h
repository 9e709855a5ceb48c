#pragma once
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <functional>

namespace orv {
class RegisterForm;
class SortedCombo;
} // namespace orv

// The list rule of the person registers. Every list box is refilled from its table in the
// table's stored order, in one step, when its list drops down (and when it gets the focus, where
// asked); a refill keeps the box's text and the codes beside it. A choice (a pick in the open
// list, or a move with the arrow keys) reads the chosen row again and copies its fields into
// boxes. A text typed into the box counts as choosing the first item of that text when the
// focus leaves the box; a text that names no item empties the boxes the choice would fill.
namespace orv::ministers {

struct ListaDeCadastro {
    QString caixa;  // the list box, made by the form from the field table
    QString tabela; // source table and its item field
    QString campo;
    bool refazNoFoco = false;
    // Fields of the chosen row and the boxes they go to; an empty list: the choice only stays.
    QList<QPair<QString, QString>> copia = {};
    // A failed choice ends without a word (the rank); otherwise the error reporter names it.
    bool silenciosa = false;
    // The list keeps its entries sorted as text instead of in the table's order.
    bool ordenada = false;
    // A typed text that names no item, the empty text included, is reported as a missing record
    // and leaves the boxes as they were (instead of emptying them).
    bool faltaInforma = false;
    // A list of fixed choices: a save or change stores one of its items as the item spells it (a
    // typed "sim" as "Sim", with its code), or nothing; a text that names none stops it, with the
    // focus on the box. A text kept as the shown row gave it passes as it is.
    bool fixa = false;
};

// The rank list (`TXTREGISTRO`): a choice writes the rank and its code (`TXTREGNUM`), a failed one
// says nothing.
ListaDeCadastro listaDeRegistro(bool refazNoFoco = true);

class ListasDeCadastro : public QObject {
public:
    // `run` runs an action under the screen's error reporter (RegisterScreen::run).
    ListasDeCadastro(RegisterForm& form, QList<ListaDeCadastro> listas,
                     std::function<bool(const std::function<void()>&)> run, QObject* parent);
    SortedCombo* combo(const QString& caixa) const;
    // The choice of the entry at the index of the box's list.
    void escolher(const QString& caixa, int index);
    // The text of the box taken as a choice (on leaving it).
    void conferirDigitado(const QString& caixa);
    // Each list of fixed choices holds one of its items, or nothing (see ListaDeCadastro::fixa):
    // the form runs it before a save's or a change's question, however the save was reached.
    bool escolhasFixas();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const ListaDeCadastro* lista(const QString& caixa) const;
    void copiar(const ListaDeCadastro& l, const QList<QPair<QString, QString>>& valores);
    void agir(const ListaDeCadastro& l, const std::function<void()>& acao);
    RegisterForm& m_form;
    QList<ListaDeCadastro> m_listas;
    std::function<bool(const std::function<void()>&)> m_run;
};

} // namespace orv::ministers
