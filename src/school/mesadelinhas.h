#pragma once
#include "platform/os/legacypaths.h"
#include "school/escola.h"
#include <QObject>
#include <QString>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace orv {
class ClickLabel;
class SortedCombo;

// How a screen has its line-entry desk.
struct ConfiguracaoDaMesa {
    DataFile arquivo = DataFile::School;   // whose produto the lines draw on
    bool comCusto = true;                  // the cost box and the grid's hidden "custo" column
    bool trocaLinhaEscolhida = true;       // "OK" on a picked line changes it (else it adds a line)
    bool enterConfirmaEmTodoCampo = false; // Enter anywhere presses the default "OK", not only in the list
};

// The lines of a sale drawn from stock, written once for the desks that have them: the package
// list txtdescricao, quantity, unit price, the stock boxes, "OK" (cmdCadItem), the grid grdItens
// (number, "Quant.", "Descrição", "Vr.Unitario", "Total", "codP"[, "custo"]), the removals and the
// running total in txtTotal. A line is checked before it is taken; the package is the one whose name
// is confirmed. A line writes nothing until its form is saved: the save takes the stock (and the unit
// price) of the lines it stores in its own transaction, so that a line never stored (removed, its form
// cleared or closed, the program ended however) leaves the stock as it was. The stock boxes show the
// package's stored stock less this desk's lines not yet stored.
class MesaDeLinhas : public QObject {
    Q_OBJECT
public:
    MesaDeLinhas(QWidget* tela, const ConfiguracaoDaMesa& config);

    // Grid columns.
    enum Coluna { ColNumero, ColQuant, ColDescricao, ColUnitario, ColTotal, ColCodigo, ColCusto };

    // The empty grid (heading row only), line mode 1 and a zero running total.
    void FormataGrid();
    void limpar();
    // The package chosen by name: its code, name, price ("###,##0.00"), quantity "1", stock in
    // both boxes, cost and description. A name no package has goes to the error reporter.
    void escolherPacote(const QString& nome);
    // "OK": a new line (mode 1) or the change of the picked line (mode 2). False when refused.
    bool confirmar();
    // The package, quantity and unit price boxes hold a line (a package, a count above zero, a price not below
    // zero); otherwise the refusal ("Campos Obrigatórios em Branco") and false.
    bool linhaPreenchida();
    // The package named in the package box; none after "Registro não existe !!!" (or a failed read, reported).
    std::optional<escola::Pacote> pacoteDaLinha();
    // The stock boxes read afresh for the package they show (the stock moved by a write).
    void releEstoque();
    // Picks a grid line (0-based) for a change: its values into the boxes and its stock shown.
    void escolherLinha(int linha);
    // F4: removes the current line after "Exclui este ítem?".
    void excluir();
    // The picture: removes the current line after its own question.
    void excluirPelaImagem();
    // What the lines not yet stored take from stock, in the order they were confirmed, for the save that stores
    // them: a stored line changed since gives back what its record took, and a stored line removed gives it back.
    QList<escola::MovimentoDeEstoque> retiradas() const;
    // The lines on the grid are stored now (their stock with them); the stock boxes show it.
    void linhasGravadas();
    // Each line's mark, renewed whenever the line is confirmed again: a save that recorded them tells later
    // which lines it stored.
    QList<int> marcas() const;
    // Each line's identity, kept when the line is changed (its mark is renewed).
    QList<int> identidades() const;
    // The desk holds stored rows, each standing for a line: the k-th of the last rows for the line of the k-th
    // identity, stored as that line showed when it bore the k-th mark. A line still bearing it shows its row as stored;
    // one changed since stands for it until a write stores it; a row whose line is gone was removed (removidas).
    void guardarLinhas(const QList<int>& identidades, const QList<int>& marcas,
                       const QList<escola::LinhaGuardada>& gravadas);
    // Whether that line (0-based) shows its record as stored.
    bool gravada(int linha) const;
    // The stored row that line (0-based) stands for, as stored; none for a line never stored.
    std::optional<escola::LinhaGuardada> gravadaComo(int linha) const;
    // The stored rows whose lines were removed from the desk since, for the write that removes them.
    QList<escola::LinhaGuardada> removidas() const;
    // The form drops its lines (cleared for another): the grid is emptied and the stock boxes show the
    // stored stock again. Nothing is written.
    void descartarLinhas();
    // The unit price rounded to a whole number on leaving its box ("#": 12,70 -> 13; below
    // one half, empty).
    void arredondarPreco();

    int modo() const { return m_modo; }
    double total() const { return m_total; }
    int linhas() const;
    // One line of the grid as text, by column.
    QString celula(int linha, Coluna c) const;
    // Whether Enter, with the focus on that control, confirms the line.
    bool enterConfirma(QWidget* foco) const;
    // The package list's focus colours and default-button role on or off.
    void destacarLista(bool destacar);
    void setHabilitado(bool ok);

    SortedCombo* txtdescricao;
    QLineEdit *txtquantidade, *txtpreco, *txtestoque1, *txtestoque, *txtcustocupom, *txtprodutoID, *txtTotal;
    QLabel* Label14;
    QPushButton* cmdCadItem;
    QTableWidget* grdItens;
    ClickLabel* Image3;

signals:
    // The running total changed (a line confirmed, changed or removed).
    void totalMudou(double total);
    // A line was added or changed and the boxes emptied.
    void linhaConfirmada();

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    bool remover(const QString& pergunta);
    // The package's stock as this desk will leave it: stored, less the desk's lines not yet stored.
    qint64 estoqueDaMesa(const escola::Pacote& p) const;
    // Both stock boxes for that package.
    void mostrarEstoque(const escola::Pacote& p);
    void mostrarTotal(double total);
    // The running total: the sum of the lines' totals as the grid shows them (and as they are stored).
    double somaDasLinhas() const;
    void esvaziarCaixas();
    ConfiguracaoDaMesa m_config;
    int m_modo = 1;
    double m_total = 0;
    int m_linhaEscolhida = -1;
    int m_confirmadas = 0;     // lines confirmed so far: the order their prices are taken in
    int m_criadas = 0;         // lines added so far: their identities
    QString m_pacoteDoEstoque; // the package whose stock the boxes show
    QList<escola::LinhaGuardada> m_removidas;
};

// "#,##0.00" of a line's amounts; "" when the text is not an amount.
QString formatarValorDeLinha(const QString& texto);

// Boxes of the desks' participant blocks: a fixed list that also takes typed text, a date picker
// shown "dd/mm/yyyy", and a box's text as the desks store it (a date picker's date as
// "dd/mm/yyyy"; writing a text that is no date leaves the picker as it was).
QComboBox* caixaDeLista(const QString& nome, const QStringList& itens, QWidget* pai);
QDateEdit* caixaDeData(const QString& nome, QWidget* pai);
QString lerCaixa(QWidget* caixa);
void escreverCaixa(QWidget* caixa, const QString& valor);

} // namespace orv
