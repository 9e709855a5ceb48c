#pragma once
#include "common/titulos.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/screen.h"
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableView;

namespace orv {
class ClickLabel;
class KeyToolbar;
class SortedCombo;
namespace accounts {
class GradeLanc;
struct CongregacaoDoLanc;
} // namespace accounts

// The congregations' monthly reports: each keyed with its breakdown, checked against the month
// already on file, stored in Lanc and its balance posted at once as a paid income of pagar.
class FrmLancamentos : public Screen {
    Q_OBJECT
public:
    FrmLancamentos();

    void novo();
    void salvar();
    // Clears the report as "Novo" does; with manterFoco the focus and TXTREFERENTE3 stay.
    void limpar(bool manterFoco);
    void congregacaoPorCodigo();
    void congregacaoPorNome();
    void carregar(const QString& campo, const QString& numero);
    // Entering the year box: the congregation's reports, the key, and the warning for a month on file.
    void verificarDuplicidade();
    // Leaving the year box and "DUPLICIDADE": the congregation's reports and the key, no warning.
    void listarDuplicidade();
    void escolherForma();
    // The computed boxes, as entering each one works it out.
    void calcularSaldo();
    void calcularTotal();
    void calcularDiferenca();
    void calcularMedia();
    accounts::GradeLanc* grade() const { return m_grade; }

    KeyToolbar* Toolbar1;
    SortedCombo *txtnumlanc, *txtcod2, *txtnomecomp, *txtano, *txtforma, *txtbanco;
    QLineEdit *txtcod, *txtsetor, *txtsetornome, *txtcodpg;
    MaskedBox *txtdatalan, *txtreferente, *txtdtcheque;
    QLineEdit *TXTENTRADA, *TXTSAIDA, *txtretiro, *txtapropriacao, *txtsede, *txtsaldo;
    QLineEdit *txtconta, *txtnomeconta, *txtformacod, *txtchequen, *txtportador;
    QLineEdit *txtdin, *txtcheque, *txtpre, *txtvales, *txtdep, *TXTTOTAL, *txtdiferenca, *txtmedia;
    QLineEdit *txtdesc1, *txtdesc2, *txtreferente2, *TXTREFERENTE3, *txtnome;
    QLabel *lblbanco, *lblchequen, *lblportador, *lbldtcheque;
    QTableView* DBGrid1;
    QPushButton *cmdOK, *cmdDuplicidade, *cmdEtiqueta;

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    void tecla(const QString& key);
    // Fills the congregation's boxes from the look-up; "Registro não existe !!!" when it finds none.
    void congregacao(const std::function<std::optional<accounts::CongregacaoDoLanc>()>& busca);
    void padrao(bool ok);
    void chequeVisivel(bool visivel);
    // The typed amounts as they stand (all of them, or those given); false after the message for a
    // box that holds no amount, or one below zero: each is a sum taken in, spent or handed over.
    bool valoresLidos();
    bool valoresLidos(std::initializer_list<QLineEdit*> caixas);

    accounts::GradeLanc* m_grade;
    QString m_mostrado; // the number of the report the boxes show
    // A report whose save the data server did not answer, asked about at the next save.
    SaveInDoubt m_duvida{{.row = "este lançamento", .noun = "Lançamento Nº", .feminine = false}, titulo::kOrvela};
    // What follows a save of that number: the screen cleared, the number shown, the list read again.
    void gravado(const QString& numero);
};

// The warning of a month already on file; "X" clears the report screen and closes it.
class FrmDupli : public Screen {
    Q_OBJECT
public:
    FrmDupli();
    ClickLabel* lblX;
};

// The reports of a period listed and deleted.
class FrmExcluirLanc : public Screen {
    Q_OBJECT
public:
    FrmExcluirLanc();
    void ok();
    // Deletes the reports selected in the grid after the question.
    void excluirSelecionados();
    accounts::GradeLanc* grade() const { return m_grade; }

    MaskedBox *dtinicial, *dtfinal;
    QPushButton* cmdOK;
    QTableView* DBGrid1;

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    accounts::GradeLanc* m_grade;
};

} // namespace orv
