#pragma once
#include "common/titulos.h"
#include "platform/ui/formatada.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/screen.h"
#include "platform/ui/typedboxes.h"
#include <QDate>
#include <QSqlRecord>
#include <QList>
#include <QStringList>
#include <optional>

class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableView;

namespace orv {
class KeyToolbar;
class SortedCombo;
namespace income {
class ListasDeFavorecidos;
struct FavorecidoEscolhido;
} // namespace income
namespace accounts {
class GradePagar;
struct LinhaPagar;
} // namespace accounts

// The payables screen: a payable (a row of pagar) is scheduled to a payee on an account, with
// its payment form and cheque, listed latest due date first, found by period, loaded from the
// list, changed, deleted, and its cheque printed. The receivables screen is the same screen
// configured for the other kind.
class FrmPagar : public Screen {
    Q_OBJECT
public:
    FrmPagar();

    void novo();
    void salvar();
    void alterar();
    void excluir();
    void localizar(); // "OK" of "Localizar"
    void listar();    // the list of the opening ("Limpar")
    void imprimirCheque();
    // Loads the grid's row into the boxes.
    void carregar(int row);
    void escolherCodigo(const QString& codigo);
    void escolherGrupo(const QString& nome);
    void escolherTipo(const QString& tipo);
    void escolherPago(const QString& opcao);
    void escolherForma(const QString& forma);
    bool chequeVisivel() const;
    std::optional<qint64> carregado() const { return m_carregado; }
    accounts::GradePagar* grade() const { return m_grade; }

    KeyToolbar* Toolbar1;
    MaskedBox *txtvencimento, *txtpagamento;
    QLineEdit *txtdescricao, *txtvalor, *txtdoc, *txtpago, *txtfone, *txttipoID, *txtformacod;
    SortedCombo *txtpagotexto, *txtcod, *txtdescricao2, *txttipo, *txtforma;
    SortedCombo *txtobreiro, *txtnomecomp, *txtnome, *txtforn;
    QLineEdit *txtficha, *txtfichamem, *txts2006, *txtcredor, *txtcodcredor, *txtcodpg;
    SortedCombo *txtbanco, *txtdia, *txtmes, *txtano;
    QLineEdit *txtchequen, *txtportador, *txtdtcheque, *Text2, *txtvalor2;
    QPushButton* cmdcheque;
    QLineEdit *txtusuario, *txtlimite, *txtaviso, *txtlimitereal, *txtsaida;
    QDateTimeEdit* txtdatahora;
    QTableView* DBGrid1;
    MaskedBox *dtinicial, *dtfinal;
    QPushButton *Command3, *Command2, *Command6;

protected:
    // What the receivables screen changes.
    struct Config {
        QString nome = "frmpagar";
        QString titulo = " Contas a Pagar";
        QString tipo = "Saida";                  // the kind the list shows
        QString relatorio = "frmrelatoriopagar"; // the report screen "Imprimir" opens
        QString rotuloPago = "Pago :";
        QString rotuloPagamento = "Data Pagamento :";
        QString rotuloForma = "Forma de Pagamento :";
        QString destino = "Destino"; // the caption of the payee's column
        int colunas = 27;            // the grid shows the first columns of the payables grid
        // The payables' own parts: the cheque block, the payee code, the member and supplier lists,
        // the paid colour, "Balanço", the question before a save, the kind in the search, every
        // field loaded and written, and the minus of every amount. Without them the minister list
        // reads the subsidy register and a save writes the fields of a receivable.
        bool pagar = true;
        // What the amount box shows while the focus is elsewhere: every amount with one minus.
        QString (*formaDoValor)(const QString&) = &valorComMenos;
        QString dataInvalida = "Digite uma data de pagamento válida."; // a payment date that is no date
    };
    explicit FrmPagar(const Config& config);

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    void tecla(const QString& key);
    void limpar();
    void mostrarCheque(bool mostrar, bool esvaziar);
    void corDoPagamento(bool pago);
    void favorecido(const income::FavorecidoEscolhido& f);
    void escolherSubsidiado(const QString& nome);
    void escolherCongregacao(const QString& nome);
    void avisoDeLimite(const QString& conta);
    // The row loaded or reached is gone: the boxes empty and the list shows what is left (`depois`: once the
    // click or key that reached the row is over). `dizer`: it is said.
    void sumiu(bool dizer, bool depois);
    // The dates and the amount a save or a change (`alteracao`) writes; otherwise the refusal, said.
    bool datasValidas(QDate& vencimento, QDate& pagamento, bool alteracao);
    std::optional<BoxRefusal> recusaDasDatas(QDate& vencimento, QDate& pagamento, bool alteracao) const;
    // The payable loaded has in that field a date that names no day ("31/02/2026", "ontem", nothing), and its box
    // still shows it as loaded: a change leaves it as stored.
    bool comoGravada(const MaskedBox* caixa, const char* campo) const;
    // Where the boxes show the payable loaded otherwise than stored, in what its cheque shows (`vencimento`: the due
    // date as stored).
    QStringList diferencasDoCheque(const accounts::LinhaPagar& gravada, const QString& vencimento) const;

    Config m_config;
    income::ListasDeFavorecidos* m_favorecidos;
    accounts::GradePagar* m_grade;
    QList<QWidget*> m_bloco; // the cheque block
    std::optional<qint64> m_carregado;
    // A save whose outcome the data server did not tell, asked about at the next save.
    SaveInDoubt m_duvida{{}, titulo::kVoved};
    // What follows a save: the boxes emptied for the next one, the list read again.
    void gravado();
    // The row (`lido` as read) into the boxes, as every load shows it, the screen holding it for a change.
    void mostrarLinha(const std::optional<accounts::LinhaPagar>& l, const QSqlRecord& lido, qint64 rowid);
    // The cheque block shown for a cheque, hidden for cash or a payment awaited, as the form of payment reads.
    void chequeDaForma();
};

} // namespace orv
