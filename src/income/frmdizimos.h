#pragma once
#include "platform/ui/registerscreen.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace orv {
class SortedCombo;

// What sets one register of yearly tithe cards apart from the members' one.
struct CartoesDeDizimo {
    QString nome, titulo, tabela;
    QString relatorio;                  // the report pop-up "Relatorio" shows
    QString semNumero;                  // Salvar's warning when the number is empty
    QString focoSemNumero;              // the box that warning puts the focus on
    QString naoCadastrado;              // Excluir of a number without a card
    std::vector<FieldSpec> extras = {}; // fields after the member card's
    // The number and name lists hold one entry per card, each loading its own card.
    bool porCartao = false;
};

// The members' yearly tithe cards: twelve monthly amounts with their total and payments.
class FrmDizimos : public RegisterScreen {
    Q_OBJECT
public:
    FrmDizimos();

    void novo() override;
    void salvar() override;
    void alterar() override;
    void excluir() override;
    // "+": the twelve months added up into the total box; false (and the message, the focus on
    // the box) when a month is not an amount.
    bool somar();

    SortedCombo *txtficha, *txtnome, *txtcargo, *txtano;
    QLineEdit* txttotal;
    QPushButton* cmdsoma;

protected:
    explicit FrmDizimos(const CartoesDeDizimo& c);
    void limpar();
    // The card Alterar and Excluir act on: a field and its value.
    virtual std::pair<QString, QVariant> cartaoAlvo();
    // Before a card is written (Salvar after Yes, Alterar): false stops the write.
    virtual bool prepararCartao() { return somar(); }
    QGroupBox* frame() const { return m_frame; }

private:
    void mostrarDaLista(SortedCombo* lista, const QString& campo, int indice);
    CartoesDeDizimo m_cartoes;
    QGroupBox* m_frame;
};

// The tithe-card report pop-up: each option runs its report at once.
class FrmRelDizimo : public Screen {
    Q_OBJECT
public:
    FrmRelDizimo();
    QRadioButton *Option1, *optsemvalor, *optcomvalor, *opttela;

protected:
    // The pop-up of another set of cards: its report files are these names followed by `sufixo`.
    FrmRelDizimo(const QString& nome, const QString& titulo, const QString& sufixo);
    void load() override;
};

} // namespace orv
