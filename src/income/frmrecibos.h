#pragma once
#include "income/entradarecibo.h"
#include "platform/ui/screen.h"

class QDateTimeEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace orv {
class KeyToolbar;
class SortedCombo;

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

    // A receipt found by the lookup: its header and lines; the bank data, cheque box, payee
    // choosers, payee code and running total keep what they held.
    void carregarLocalizado(const QSqlRecord& r);

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    void limpar(bool esconderCheque);
    void mostrarTotal();
    void tecla(const QString& key);
    void favorecido(const income::FavorecidoEscolhido& f);
    void mostrarCabecalho(const QSqlRecord& r, bool completo);
    void mostrarDataEFone(const QSqlRecord& r);
    income::Campos cabecalho(bool inclusao) const;
    bool nomeRecebeFoco();

    income::ListasDeFavorecidos* m_favorecidos;
    income::GradeDeLinhas* m_linhas;
};

} // namespace orv
