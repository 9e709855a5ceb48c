#pragma once
#include "credentials/cartoes.h"
#include "platform/ui/screen.h"
#include <QHash>
#include <QList>
#include <QPointer>

class QDateEdit;
class QPushButton;

namespace orv {
class SortedCombo;

// A credential sheet: five card slots one under the other, each a sorted name list, its value
// boxes and its single-card button, and four sheet buttons that print slots 1 to k in one job.
// Configured by a kind of card (cartoes.h). It starts empty and writes nothing to the database.
class FrmCredencial : public Screen {
    Q_OBJECT
public:
    explicit FrmCredencial(const credenciais::Tipo& tipo);

    // A name chosen in the list of the slot: the slot's boxes from the register's row.
    void escolher(int slot, const QString& nome);
    // The single-card button of the slot, and the sheet button that ends with slot k.
    void imprimirCartao(int slot);
    void imprimirFolha(int ate);
    // "Tela": the five cards as the sheet of five would print them, in a preview window.
    void tela();

    SortedCombo* nome(int slot) const { return m_nomes.value(slot - 1); }
    QWidget* caixa(const QString& nome) const { return m_caixas.value(nome.toLower()); }
    QPushButton* botao(const QString& nome) const;
    // The preview window "Tela" opened last (nullptr before).
    QWidget* visualizacao() const { return m_visualizacao; }
    const credenciais::Tipo& tipo() const { return m_tipo; }

    // The date picker of slot 1's group, on the sheets that have one (nullptr otherwise).
    QDateEdit* TXTDTATUA = nullptr;

private:
    QWidget* montarSlot(int slot);
    // The job of the given slots, or nothing when the layout holds an unusable value (said).
    std::optional<QList<credenciais::Item>> trabalho(const QList<int>& quais, bool cartaoUnico);
    void imprimirSlots(const QList<int>& quais, bool cartaoUnico);
    void limparSlot(int slot);
    const credenciais::Tipo& m_tipo;
    QList<SortedCombo*> m_nomes;
    QHash<QString, QWidget*> m_caixas; // every value box by name, lower case (the name lists too)
    QPointer<QWidget> m_visualizacao;
};

} // namespace orv
