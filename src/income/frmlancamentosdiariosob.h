#pragma once
#include "common/titulos.h"
#include "income/entradarecibo.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/screen.h"

class QDateTimeEdit;
class QPushButton;

namespace orv {
class KeyToolbar;
class SortedCombo;

// The tithes ministers and congregation leaders hand in: each entry numbered and posted at once
// as a paid inflow of pagar, on the preset account of ministers' tithes, with the minister's
// congregation, sector, city and state and the month it refers to.
class FrmLancamentosDiariosOb : public Screen {
    Q_OBJECT
public:
    FrmLancamentosDiariosOb();

    void novo();
    void salvar();
    void alterar();
    void excluir();
    void carregarPorNumero(const QString& numero);
    void carregarPorNome(const QString& nome);
    void contaPorCodigo();

    KeyToolbar* Toolbar1;
    SortedCombo *txtnome2, *txtnomecomp, *txtmembro, *txtforn;
    QLineEdit *txtnome, *txtrg, *txtcic, *txtfone;
    SortedCombo *txtigreja, *txtsetornome;
    QLineEdit *TXTCODCONG, *TXTSETOR, *TXTCIDADECONG, *TXTUFCONG;
    MaskedBox *txtmesreferente2, *txtvencimento;
    SortedCombo* txtcod;
    QLineEdit* txtdescricao2;
    SortedCombo* txtforma;
    QLineEdit* Text3;
    // Working boxes, never shown.
    SortedCombo *txtficha, *txtdia, *txtmes, *txtano;
    QLineEdit *Text1, *Text2, *txtreferente, *txttipo, *txttipoid, *txtusuario, *txtficha2, *txtvencimentotexto,
        *txtformacod, *txtcodpg;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command6;
    QDateTimeEdit *txtdata3, *txtdatahora;

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    void tecla(const QString& key);
    void limpar();
    void favorecido(const income::FavorecidoEscolhido& f);
    // The congregation and sector checks run when a box gets the focus.
    void aoEntrar(QWidget* caixa);
    void verificarCongregacao();
    void verificarSetor();
    income::Campos campos(bool inclusao) const;

    income::ListasDeFavorecidos* m_favorecidos;
    bool m_verificando = false;
    // An entry whose outcome the data server did not tell, asked about at the next save.
    SaveInDoubt m_duvida{{.row = "este lançamento"}, titulo::kVoved};
};

} // namespace orv
