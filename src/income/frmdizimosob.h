#pragma once
#include "income/frmdizimos.h"

class QLineEdit;

namespace orv {

// A list of a look-up table (Descricao, CODTEXTO) beside the box of its code. Getting the focus or
// dropping down empties the list's text and refills the list; a choice puts its code into the box.
// A text that names an item counts as choosing it, one that names none empties the code.
class ListaComCodigo : public QObject {
    Q_OBJECT
public:
    ListaComCodigo(SortedCombo* lista, QLineEdit* codigo, const QString& tabela);
    // The code of a typed text, read now when no choice gave it.
    void resolver();

private:
    SortedCombo* m_lista;
    QLineEdit* m_codigo;
    QString m_tabela;
};

// The ministers' yearly tithe cards: the member cards with the minister's status and report group,
// started from a minister look-up. A minister's cards share his number, one card per year.
class FrmDizimosOb : public FrmDizimos {
    Q_OBJECT
public:
    FrmDizimosOb();

    void novo() override;
    // The minister of that name into the card: number, rank, church, name, status and the year.
    void localizarObreiro(const QString& nome);

    SortedCombo *TXTNOME2, *TXTSTATUS, *TXTRELATORIO;
    QLineEdit *TXTNUMSTATUS, *TXTCODRELATORIO;

protected:
    std::pair<QString, QVariant> cartaoAlvo() override;
    bool prepararCartao() override;

private:
    ListaComCodigo *m_status, *m_relatorio;
};

// The ministers' tithe-card reports: the three of the member cards on the ministers' files, and
// the cards of one report group.
class FrmRelDizimoOb : public FrmRelDizimo {
    Q_OBJECT
public:
    FrmRelDizimoOb();
    void visualizar(); // Command1

    SortedCombo* TXTRELATORIO;
    QLineEdit* txtcodrelatorio;
    QPushButton* Command1;

private:
    ListaComCodigo* m_relatorio;
};

} // namespace orv
