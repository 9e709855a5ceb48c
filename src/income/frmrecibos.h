#pragma once
#include "platform/ui/asstored.h"
#include "income/entradarecibo.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/screen.h"
#include "platform/ui/typedboxes.h"

class QDateTimeEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace orv {
class KeyToolbar;
class SortedCombo;

// What a screen built on the receipt screen (the vouchers) changes of it.
struct ConfiguracaoRecibo {
    QString nome = QStringLiteral("frmrecibos");
    QString titulo = QStringLiteral(" EMISSÃO DE RECIBOS");
    QString tabela = QStringLiteral("Recibos"); // its rows, listed and found by number and name
    QString rotuloNumero = QStringLiteral("RECIBO Nº");
    QString rotuloConta = QStringLiteral("Conta.:");
    QString perguntaInclusao = QStringLiteral("Confirma Inclusão dos dados da Ficha ");
    // The number as the question calls it, for the notice of a number another workstation took.
    NumberWords numero = {.row = QStringLiteral("este recibo")};
    QString naoCadastrado = QStringLiteral("RECIBO NÃO CADASTRADO");
    // The name box shows the payee's pending vouchers; a payee chosen closes them and takes the
    // focus to the name box; getting the focus there ends cmdcaditem's turn as the default.
    bool valesPendentes = true;
    // The lines are stored, shown and deleted with the row.
    bool comLinhas = true;
    // "Novo" and the clear after a save leave the four account boxes as they are.
    bool mantemConta = false;
    // Said when a save has no amount to store (nothing is written); empty: the save goes on.
    QString semValor = {};
};

// The receipt screen: a numbered receipt with a payee, account lines, the total and the total in
// words is issued, found again by number or payee name, changed and deleted.
class FrmRecibos : public Screen {
    Q_OBJECT
public:
    FrmRecibos();

    void novo();
    void salvar();
    void alterar();
    void excluir();
    void FormataGrid();
    // Loads the receipt with the number, or the first one with the payee name.
    void carregarPorNumero(const QString& numero);
    void carregarPorNome(const QString& nome);
    void adicionarLinha(); // cmdcaditem
    void removerLinha();   // Command4
    void contaPorCodigo(); // Command6: the account of the code in txtcod
    void escolherForma(const QString& forma);
    bool chequeVisivel() const;
    // The box holding the amount a cheque of this receipt is made out for, as it reads now: the total,
    // or for a voucher typed without lines the value its save stores.
    QLineEdit* caixaDoCheque() const;
    double totalCorrente() const { return m_linhas->total(); }

    KeyToolbar* Toolbar1;
    SortedCombo *txtnome2, *txtnomecomp, *txtmembro, *txtforn;
    SortedCombo *txtficha, *TXTNOME;
    QLineEdit *txtrg, *txtcic, *txtfone;
    MaskedBox* txtvencimento;
    QLineEdit* txtreferente;
    SortedCombo* txtcod;
    QLineEdit *txtdescricao2, *txtvalor;
    QPushButton *cmdcaditem, *Command4;
    QTableWidget* grdItens;
    QLineEdit *Text1, *Text2;
    QPushButton *Command1, *Command2;
    SortedCombo *txtforma, *txtbanco;
    QLineEdit *txtagencia, *txtconta, *txtncheque;
    QLabel* lblncheque;
    SortedCombo *txtdia, *txtmes, *txtano;
    // Hidden.
    QLineEdit *txtficha2, *txtcodpg, *txttipo, *txttipoid, *txtformacod, *txtvencimentotexto, *txtusuario, *Text3;
    QDateTimeEdit *txtdata3, *txtdatahora;
    QPushButton* Command6;

    // A receipt found by the lookup: its header, bank data and lines, the running total their sum; the payee
    // choosers and payee code keep what they held.
    void carregarLocalizado(const QSqlRecord& r);
    // The number of the stored receipt the screen shows (as loaded, without blanks around it); empty when it shows
    // none or one kept without a number.
    QString numeroCarregado() const;
    // The same as stored, blanks included: what its lines are kept under.
    QString fichaCarregada() const;
    // The record number (Sistema) of the stored receipt the screen shows, which the prints select on; empty when it
    // shows none.
    QString sistemaCarregado() const;
    // Whether the screen shows a stored receipt, kept with a number or without one.
    bool mostraGravado() const;
    // Whether a print from the number box is of the receipt the screen shows: the box names it, in whatever text
    // its number is kept ("07", " 7"), or is empty while the screen shows one.
    bool impressoNaTela() const;

    // Why "Alterar" would refuse the screen as it reads now, in its own words; none when it would go on to
    // its question.
    std::optional<BoxRefusal> recusaDaAlteracao() const;
    // Where the screen no longer shows the stored row it loaded, among the given fields of that row (those a
    // print shows): each said as its caption, the value shown and the one stored ("Total do Recibo 500,00
    // (gravado: 400,00)"), the lines as "as linhas". Only what "Alterar" would write counts, so that Alterar
    // makes the two agree. Empty when a print from the number box is of no row this screen loaded.
    QStringList diferencasDoGravado(const QStringList& campos) const;
    // Whether the receipt shown is still stored as the screen loaded it, and if not where it was changed.
    ChangedSince gravadoMudou() const;

protected:
    explicit FrmRecibos(const ConfiguracaoRecibo& config);
    // The save's own steps: the row stored (returns its number) and what follows it before the
    // screen is cleared.
    virtual qint64 gravar();
    virtual void depoisDeGravar(qint64 numero);
    const ConfiguracaoRecibo& configuracao() const { return m_config; }
    // The box whose amount a save (`inclusao`) or a change stores: the total box, except that a new
    // row whose lines are not stored takes the amount typed when no line was entered.
    QLineEdit* caixaDoValor(bool inclusao) const;
    // The lines the grid shows.
    QList<income::LinhaRecibo> linhasDaGrade() const;
    // The header fields from the boxes as a save (`inclusao`) or a change writes them.
    income::Campos cabecalho(bool inclusao) const;
    // The header's fields and the boxes they are written from.
    QList<income::CampoDaCaixa> caixasDoCabecalho() const;

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    void limpar(bool esconderCheque);
    void mostrarTotal();
    void tecla(const QString& key);
    void favorecido(const income::FavorecidoEscolhido& f);
    bool nomeRecebeFoco();
    // The amount the save (`inclusao`) or the change writes, and then the other amount box, hold an
    // amount not below zero or nothing; otherwise the refusal is said.
    bool valoresValidos(bool inclusao);
    std::optional<BoxRefusal> recusaDosValores(bool inclusao) const;
    // A receipt with lines stores their sum as its total: a total that is not is refused, said.
    bool totalDasLinhas();
    std::optional<BoxRefusal> recusaDoTotal() const;
    // A line typed into the line boxes and not added to the grid, refused before a change.
    std::optional<BoxRefusal> recusaDaLinhaPorIncluir() const;
    // Its amount, checked as the save checks it, and its payee make a cheque (common/cheques.h).
    bool chequeConferido();
    // The amount box in its stored form ("2500" as "2.500,00"), and the total's words made from it.
    void naFormaGravada(QLineEdit* valor);
    // The ways a receipt is found: its number, its payee's name, the search.
    enum class Rota { Numero, Nome, Busca };
    // A receipt found: its header as that way shows it and, for a screen that stores lines, its lines and
    // running total.
    void mostrarRecibo(const QSqlRecord& r, Rota rota);
    // The line boxes emptied after a line is added or removed.
    void limparLinha();
    // What follows a save of that number: its own steps, then the screen cleared for the next one.
    // The receipt stored under that number held as loaded, for a change of it, the boxes as they are.
    void mostrarGravado(const QString& numero);
    void concluir(qint64 numero);

    ConfiguracaoRecibo m_config;
    bool m_contaIlegivel = false; // the last account look-up could not read the accounts
    income::ListasDeFavorecidos* m_favorecidos;
    income::GradeDeLinhas* m_linhas;
    // The stored lines of the receipt shown, as read: a change compares them with the stored ones.
    QList<income::LinhaRecibo> m_linhasLidas;
    // A save whose outcome the data server did not tell, asked about at the next save.
    SaveInDoubt m_duvida;
};

} // namespace orv
