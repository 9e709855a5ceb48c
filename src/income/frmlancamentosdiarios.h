#pragma once
#include "common/titulos.h"
#include "income/entradarecibo.h"
#include "income/lancamentos.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/screen.h"

class QDateTimeEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace orv {
class KeyToolbar;
class SortedCombo;
class StandIns;

// The daily cash screen: single movements out of and into the treasury, each numbered and posted
// at once as a paid row of pagar; also lists the unpaid payables of a period and writes one off.
class FrmLancamentosDiarios : public Screen {
    Q_OBJECT
public:
    FrmLancamentosDiarios();

    void novo();
    void salvar();
    void alterar();
    void excluir();
    void baixa();
    void carregarPorNumero(const QString& numero);
    void carregarPorNome(const QString& nome);
    void contaPorCodigo();
    // The unpaid payables of the period into the grid, which is then shown.
    void listarProgramados(const QDate& de, const QDate& ate);
    income::GradeProgramados* programados() const { return m_programados; }
    // Copies the grid's row into the boxes.
    void copiarLinha(int row);
    bool gradeVisivel() const;

    KeyToolbar* Toolbar1;
    SortedCombo *txtnome2, *txtnomecomp, *txtmembro, *txtforn;
    SortedCombo *txtficha, *txtnome;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    SortedCombo* txtcod;
    QLineEdit* txtdescricao2;
    MaskedBox* txtvencimento;
    SortedCombo *txtpagotexto, *txtforma;
    QLineEdit *txtreferente, *Text3, *Text1, *Text2;
    QPushButton *Command1, *Command2;
    SortedCombo *txtdia, *txtmes, *txtano;
    QTableView* DBGrid1;
    // Hidden.
    QLineEdit *txtrg, *txtcic, *txtfone, *txtficha2, *txtcodpg, *txttipo, *txttipoid, *txtvencimentotexto, *txtpago,
        *txtformacod, *txtusuario;
    QDateTimeEdit* txtdatahora;
    QPushButton* Command6;

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    void tecla(const QString& key);
    void limpar(bool esconderGrade);
    void favorecido(const income::FavorecidoEscolhido& f);
    void mostrar(const QSqlRecord& r, bool completo);
    // Posts one direction: 1 posted, 0 answered No, -1 failed (the save ends).
    int postar(bool saida, StandIns& vazios);
    // The data file's refusal of an entry: its message, and the payee name emptied for another.
    void recusarNome();
    income::Campos campos(bool inclusao) const;
    // Empties what copiarLinha copied.
    void esquecerProgramado();

    income::ListasDeFavorecidos* m_favorecidos;
    income::GradeProgramados* m_programados;
    // An entry whose outcome the data server did not tell, asked about at the next save, and whether it was
    // the outflow's.
    SaveInDoubt m_duvida{{.row = "este lançamento"}, titulo::kVoved};
    bool m_duvidaSaida = false;
    // At a press's start, the entry found stored (whether the outflow's, and its number): posted already.
    std::optional<std::pair<bool, QString>> m_postadoAntes;
};

// The period dialog of the write-off: lists the unpaid payables of the period on the daily cash
// screen and closes. It keeps nothing between openings.
class FrmPeriodo : public Screen {
    Q_OBJECT
public:
    FrmPeriodo();
    void ok(); // Command3

    MaskedBox *dtinicial, *dtfinal;
    QPushButton* Command3;
};

namespace income {
// "Excluir" of an entry screen (the daily cash or the ministers' tithes): the entry numbered as txtficha
// shows (else a beep and `naoCadastrado`) is deleted with its posting once the user says Yes. The question
// says beforehand what happens to a posting changed or deleted on the payables, or not told apart. True
// when the entry was deleted.
bool excluirLancamentoDaTela(QWidget* tela, const QString& tabela, const QString& naoCadastrado);
// "Alterar"'s refusal of a change its posting no longer takes, said before the question: false then.
bool alteracaoCabeNaPostagem(QWidget* tela, const QString& tabela, const Campos& campos);
} // namespace income

} // namespace orv
