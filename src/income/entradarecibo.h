#pragma once
#include "income/tesouraria.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include <QDate>
#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;
class QWidget;

namespace orv {
class MaskedBox;
class SortedCombo;
} // namespace orv

// The parts of the receipt-style entry screens (receipts, vouchers, daily cash, ministers'
// tithes) written once: the four payee lists, the lines grid with its running total, the
// amount box rule, the default-button rule and the screen keys that open other screens.
namespace orv::income {

// What choosing a payee gives the screen. Boxes a kind does not fill are left empty here
// (std::nullopt) and keep what they held on the screen.
struct FavorecidoEscolhido {
    Credor tipo;
    QString nome;
    QString ficha2; // the payee's own number
    QString codpg;  // the payee code
    std::optional<QString> cic, rg, fone;
    QSqlRecord linha; // the payee's whole row
};

// How a screen has the four payee lists; the defaults are the receipt screen's.
struct ConfiguracaoDasListas {
    const char* nomes[4] = {"txtnome2", "txtnomecomp", "txtmembro",
                            "txtforn"};     // minister, congregation, member, supplier
    bool esvaziaAsOutras = true;            // dropping one list down empties the others
    const char* numeroDoFornecedor = "COD"; // the supplier's field that is its payee number
};

// The four payee lists txtnome2 (ministers), txtnomecomp (congregations), txtmembro (members)
// and txtforn (suppliers). Dropping one down empties the other three and fills its own; the
// minister list also refills when it gets the focus. A list whose table the data file lacks is
// disabled. Choosing a name reads the payee's row and reports it through escolhido(); a name with
// no row goes to TrataErro ("Registro não existe !!!").
class ListasDeFavorecidos : public QObject {
    Q_OBJECT
public:
    explicit ListasDeFavorecidos(QWidget* parent);
    ListasDeFavorecidos(QWidget* parent, const ConfiguracaoDasListas& config);
    SortedCombo* lista(Credor tipo) const;

signals:
    void antesDeEscolher(); // a name was chosen, before its row is read
    void escolhido(const orv::income::FavorecidoEscolhido& f);

private:
    void esvaziarOutras(SortedCombo* exceto, bool tambemFornecedor = true);
    void escolher(Credor tipo, const QString& nome);
    SortedCombo* m_listas[4] = {};
    ConfiguracaoDasListas m_config;
};

// The lines grid grdItens (columns: number, "Conta", "Nome Conta", "Descrição", "Valor") and the
// running total. A line's number is its position when it was added; removal does not renumber.
class GradeDeLinhas : public QObject {
    Q_OBJECT
public:
    explicit GradeDeLinhas(QWidget* parent);
    QTableWidget* grade() const { return m_grade; }

    // The empty grid: heading row only.
    void FormataGrid();
    // Appends a line and adds its value (an amount text) to the running total.
    void adicionar(const LinhaRecibo& linha);
    // Removes the current line (the last one when none is current) and takes its own value off
    // the running total, which starts from `totalMostrado` (the total box may have been typed
    // in). Returns false when the grid has no line.
    bool removerAtual(double totalMostrado);
    // Shows stored lines (number column empty), the first one current; the running total is their sum,
    // so that a line added or removed next counts from the lines shown.
    void mostrar(const QList<LinhaRecibo>& linhas);
    QList<LinhaRecibo> linhas() const;
    // The sum of the lines' values; empty when a line holds no amount.
    std::optional<double> soma() const;

    double total() const { return m_total; }
    void setTotal(double t) { m_total = t; }

signals:
    void linhaEscolhida(const orv::income::LinhaRecibo& linha);

private:
    void poeLinha(const QString& numero, const LinhaRecibo& l);
    QTableWidget* m_grade;
    double m_total = 0;
};

// An amount box: a text that can never become an amount shows "Este Campo só aceita NUMEROS" and
// empties the box. Accepted: empty, "1.234,56", "50,5", "R$ 35,00", "-150" (kept for the save to
// refuse or to sign), and every start of an amount as it is typed ("1.", "1.234,").
void aceitaSoValor(QLineEdit* box);

// The default-button rule: `botao` becomes the window's only default button when `ao` gets the
// focus; it stops being the default when `deixa` gets the focus.
void botaoPadrao(QPushButton* botao, QWidget* ao, QWidget* deixa);

// Keys the screen sees before its boxes that open a screen by name, not modally (F4, F9).
void teclaAbre(QWidget* screen, int key, const QString& tela);

// A date written out: "12 de dezembro de 2026"; empty for an invalid date.
QString dataPorExtenso(const QDate& d);

// A key the screen sees before its boxes, whichever of them has the focus (F3 saving).
void teclaFaz(QWidget* screen, int key, std::function<void()> acao);

// What the receipt-style saves say when the data file refuses the row.
inline const QString kNomeRecusado = QStringLiteral(
    "NOME já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente novamente ou se preferir "
    "cancele a operação");
// A list of the field of every row of a main-file table, sorted unless told otherwise, refilled
// on drop-down unless told otherwise; a failed fill goes to TrataErro.
SortedCombo* lista(QWidget* parent, const char* name, const QString& tabela, const QString& campo, bool ordenada = true,
                   int refill = SortedCombo::OnDropDown);
// The day, month and year lists ("DIA :", "MES :", "ANO :"), refilled on drop-down and on focus.
SortedCombo* listaDeData(QWidget* parent, const char* campo);
// Their texts when the screen opens: "0", "." and "0"; the first key typed into one replaces them.
void datasIniciais(SortedCombo* dia, SortedCombo* mes, SortedCombo* ano);
// A box the user does not see.
QLineEdit* oculta(QWidget* parent, const char* name);
// Shows a screen by name when the program has it.
void abrir(const QString& tela, ShowMode modo);
// The sub-account of the code into its name, type and type-id boxes; "Registro não existe !!!"
// when the chart lacks it.
// False when the accounts could not be read (the reporter has said why); a code without an account
// is reported as such.
bool mostrarConta(const QString& codigo, QLineEdit* descricao, QLineEdit* tipo, QLineEdit* tipoid);
// "Converte" writes the total in words; "Limpa" empties both and goes back to the total.
void botoesDoExtenso(QPushButton* converte, QPushButton* limpa, QLineEdit* total, QLineEdit* extenso);
// A field of a receipt-style row and the box (by name) a load shows it in and a save reads it from;
// `origem`, for a field made from another box (the date written out, from the date), names that box.
struct CampoDaCaixa {
    const char* campo;
    const char* caixa;
    const char* origem = nullptr;
};
// The header every load of a receipt-style row shows, whichever way the row was found: number, payee,
// documents, amounts, what it refers to, account, form of payment and date.
inline const QList<CampoDaCaixa> kCabecalho = {{"Ficha", "txtficha"},
                                               {"nome", "txtnome"},
                                               {"cic", "txtcic"},
                                               {"rg", "txtrg"},
                                               {"Text1", "Text1"},
                                               {"Text2", "Text2"},
                                               {"referente", "txtreferente"},
                                               {"tipo", "txttipo"},
                                               {"tipoidtexto", "txttipoid"},
                                               {"CODTEXTO", "txtcod"},
                                               {"descricao2", "txtdescricao2"},
                                               {"FORMA", "txtforma"},
                                               {"formacodtexto", "txtformacod"},
                                               {"VENCIMENTO", "txtvencimento"}};
// What a load by number adds to the header: the day, month and year lists, the payee's number and phone.
inline const QList<CampoDaCaixa> kDataEFone = {
    {"dia", "txtdia"}, {"mes", "txtmes"}, {"ano", "txtano"}, {"ficha2", "txtficha2"}, {"fone", "txtfone"}};
// What every receipt-style save and change writes: payee, day, month and year, total and its words, form of
// payment, the date three ways and the phone.
inline const QList<CampoDaCaixa> kGravados = {{"nome", "txtnome"},
                                              {"cic", "txtcic"},
                                              {"rg", "txtrg"},
                                              {"dia", "txtdia"},
                                              {"mes", "txtmes"},
                                              {"ano", "txtano"},
                                              {"Text1", "Text1"},
                                              {"Text2", "Text2"},
                                              {"FORMA", "txtforma"},
                                              {"formacod", "txtformacod"},
                                              {"formacodtexto", "txtformacod"},
                                              {"VENCIMENTO", "txtvencimento"},
                                              {"vencimentodt", "txtvencimento"},
                                              {"vencimentotexto", "txtvencimentotexto", "txtvencimento"},
                                              {"fone", "txtfone"}};
// The fields of the row into the screen's boxes (those it has); what was shown, for setLoadedRow.
QList<ShownField> mostrarCampos(QWidget* tela, const QSqlRecord& r, const QList<CampoDaCaixa>& campos);
// The fields from the screen's boxes as a save writes them. A change (`alteracao`) of the row the screen
// loaded (its number in txtficha) writes only what that load showed and what changed since: a box the
// load did not fill, empty or holding an earlier row, leaves its field as it is stored.
Campos camposDasCaixas(QWidget* tela, const QList<CampoDaCaixa>& campos, bool alteracao);
// Empties the screen's boxes of those fields: a load that does not show them leaves nothing of an earlier row
// there, and a change then leaves the fields as stored.
void esvaziarCaixas(QWidget* tela, const QList<CampoDaCaixa>& campos);
// A stored entry (daily cash or tithe entry) into the screen's boxes, the header above and the inflow
// amount; with `completo` also the day, month and year lists, the payee's number and phone, which a load
// by name empties.
void mostrarLancamento(QWidget* tela, const QSqlRecord& r, bool completo);
// An entry a save of unknown outcome stored (under the number `ficha`), found stored while the screen shows what was
// changed since: shown as a load by its number shows it, as that save stored it (the row `duvida` holds under the
// table's name; else as stored now), with what the user changed since on top, for its change to store the rest.
void segurarLancamento(QWidget* tela, SaveInDoubt& duvida, const QString& tabela, const QString& ficha);

// Shows a screen by name without waiting; over a modal screen it opens as that screen's child
// window, so that it takes input. Nothing happens while the program lacks the screen.
void mostrarSemEsperar(QWidget* tela, const QString& nome);

// The fields of an entry from the screen's boxes, by their names (the box of the month or text referred to
// given apart), as an insert (`inclusao`) or a change writes them; a change writes the outflow's words
// only with a new outflow, made from it.
Campos camposDoLancamento(const QWidget* tela, const char* caixaDoReferente, bool inclusao);

// The first box that holds neither an amount nor nothing ("1." left half typed) gets "Este Campo
// só aceita NUMEROS", and with `semNegativos` (a sum received or paid, its sign the screen's) one
// below zero "Este Campo não aceita valores negativos", and the focus; false then.
bool valoresValidos(std::initializer_list<QLineEdit*> caixas, bool semNegativos = true);

// Makes the button its window's only default button.
void tornarPadrao(QPushButton* botao);

// The payee chosen into the screen's payee boxes (txtnome, txtficha2, txtcodpg; txtcic, txtrg and
// txtfone when the kind gives them).
void copiarFavorecido(QWidget* tela, const FavorecidoEscolhido& f);
// The sub-account whose code txtcod holds into txtdescricao2, txttipo and txttipoid; a code the
// chart lacks goes to the error reporter.
void contaNaTela(QWidget* tela);
// The paid pagar row of the entry the screen's boxes hold, the amount from Text1 (an outflow) or
// Text3.
struct Espelho;
Espelho espelhoDaTela(const QWidget* tela, bool saida);

// What "Alterar" writes once the user said Yes: the entry numbered `ficha`, which the screen showed as
// `carregado` (another workstation's change since is not overwritten unseen).
using Alteracao = std::function<void(const QString& ficha, const QSqlRecord& carregado)>;
// "Alterar": when `tabela` holds the entry numbered `ficha` and the user says Yes to "Confirma a
// Alteração da Ficha  -  N  ?", `gravar` writes it.
void alterarComPergunta(QWidget* tela, const QString& tabela, const QString& ficha, const Alteracao& gravar);
// "Excluir"'s checks: `tabela` holds the entry numbered `ficha` (else a beep and `naoCadastrado`) and
// the user says Yes to "Confirma a Exclusão do Registro !!!". True when it may go.
bool confirmaExclusao(const QString& tabela, const QString& ficha, const QString& naoCadastrado);
// A due date that is no date gets "Digite uma data válida." and the focus; false then. For a change
// (`alteracao`), a date that names no day (or none), left as the row loaded showed it, passes: it stays as stored.
bool vencimentoValido(MaskedBox* caixa, bool alteracao = false);
// The date box of the row its screen loaded (VENCIMENTO) still shows, as that load left it, a date that names no
// day (or none): a change leaves it, and what is made from it, as stored.
bool vencimentoComoGravado(const MaskedBox* caixa);
// "Alterar" of a receipt-style screen, by its boxes' names: a date in txtvencimento that is no date
// is refused as "Salvar" refuses it; else txtvencimentotexto is the date written out and the row of
// `tabela` numbered as txtficha shows takes `campos()` after the question (alterarComPergunta).
void alterarDaTela(QWidget* tela, const QString& tabela, const std::function<Campos()>& campos);
// The same where the change writes more than the row's fields (a receipt's lines with it).
void alterarDaTela(QWidget* tela, const QString& tabela, const Alteracao& gravar);

} // namespace orv::income
