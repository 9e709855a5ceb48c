#pragma once
#include "school/boletos.h"
#include "school/escola.h"
#include "platform/ui/savenotice.h"
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QWidget;

namespace orv {
class MaskedBox;
class MesaDeLinhas;
class SortedCombo;

// The Bible school's registration desk on the cheque panel: the participant, the package lines
// (the shared line-entry desk), the totals and payment terms, the count of registrations and
// the desk's buttons. The screen that hosts it lays out its frames and passes its keys on.
class BlocoInscricao : public QObject {
    Q_OBJECT
public:
    explicit BlocoInscricao(QWidget* tela);

    // The frames in the order the screen shows them.
    QGroupBox *Frame1, *fraPacotes, *fraTotais, *fraBotoes;

    // The load's own steps: buttons, count, the empty registration.
    void carregar();
    void LimpaInscricao();
    void CarregaTotalFichas();
    // A function key of the desk (F1, F3 to F6); false when it is not one.
    bool VerificaTecla2(int key);
    // Enter on the focused control: whether the desk took it (confirming a line).
    bool enter(QWidget* foco);
    // The registration of that name into the boxes ("OK" disabled). The total box stays locked: the total is the
    // sum of the registration's lines, which ALTERA works out.
    void carregarPorNome(const QString& nome);
    // "SALVAR" (F3): numbers and writes the registration and its instalments.
    void Salvar();
    // "ALTERA": the loaded (or first) row of the name in the name box takes the line's boxes, and every row of
    // its registration the participant's and payment boxes; the figures that follow are written with them. On a
    // registration stored without its instalments it completes that save, as SALVAR does.
    void AlteraInscricao();
    // "CT.Zeb": the certificate of the registration shown (the number box's, or the stored number of the one shown
    // when the box is empty), as stored; every one when the desk shows none and the box is empty.
    void certificado();
    // The payment terms.
    void calcularSaldo();
    void escolherForma(const QString& forma);
    void calcularMensal();
    // "Vr. Mensal": the first instalment the balance shown gives in the count shown (as the posting works it out);
    // empty when none would be posted from a balance.
    void mostrarMensal();
    void Calcular();
    // "1ª Parc. Boleto" and "2ª Parc. Boleto": a bank slip of the first or second payment date.
    void gravarBoleto(int parcela);
    // The postal-code rule; false (after its message) when the code is refused.
    bool conferirCep();
    // Whether the desk may be closed or cleared. While it still owes the completion of a save stored in part (a
    // registration's instalments, a payer's slip) the user is asked first: "Não" keeps the desk as it is; "Sim"
    // lets the completion go and says where to post the rest. Given `semPergunta` (the program ends with no way
    // back), nothing is asked or said: the completion goes, and where to post the rest is added there.
    bool podeDeixar(QStringList* semPergunta = nullptr);

    MesaDeLinhas* mesa;
    // Participant.
    SortedCombo* txtnome;
    QComboBox* txtsexo;
    // Typed as the due dates are, so that a day its month lacks is refused, not turned into another date.
    MaskedBox* txtnascimento;
    QLineEdit* TXTPROFISSAO;
    SortedCombo* txtcargo;
    QLineEdit *txtregnum, *txtcpf, *txtrg, *txtendereco, *txtcep, *txtcidade, *txtbairro, *TXTUF, *txtemail,
        *txttelefone, *txtigreja;
    QComboBox* txtdirige;
    QLineEdit* txtcongregacao;
    SortedCombo* txtcaravana;
    QLineEdit* txtcaravanacod;
    SortedCombo* txtqual;
    QDateEdit *txtdata3, *txtdata2;
    QLineEdit *txtData, *txtnorcamento;
    // Totals, number and payment.
    QLineEdit *txtsinal, *txtsaldo, *txtorcamento;
    QComboBox *txtpagamento, *txtnumeroparcelas;
    // The first due date: typed as the other date boxes are, so that a day its month lacks is refused.
    MaskedBox* txtdatacon;
    QLineEdit *txtvrmensal, *txtavista;
    MaskedBox *txt1pag, *txt2pag, *txt3pag;
    SortedCombo* txtmaterial;
    QLineEdit *txtmaterialcod, *txtobs, *txtrecebido, *txttroco;
    QTableWidget* Grade2;
    QLabel *Label12, *LBLHora, *Label13;
    QPushButton *cmdcalcula, *cmd1parc, *cmd2parc;
    QLineEdit *txtvrbo1, *txtvrbo2, *txtvrbo12, *txtdia, *txtmes2, *txtano, *txtpar, *txtnumeroreg;
    // Buttons.
    QPushButton *Command8, *Command3, *Command4, *Command12, *Command6, *Command9, *Command7, *cmdgrade, *Command10,
        *Command14, *Command16, *Command17;
    QTimer* relogio;

signals:
    // "NOVO": the screen closes and opens again.
    void novo();

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    void montarParticipante();
    void montarTotais();
    void montarBotoes();
    void escolherOpcao(SortedCombo* lista, QLineEdit* codigo);
    void mostrarSaldo(double total);
    void Imprimir2();
    // Whether the certificate of that number may print: while the desk shows the registration it loaded (as
    // stored now: `gravada`), the number is its and its printed boxes read as stored; otherwise the refusal.
    bool certificadoComoGravado(const QString& numero, const std::optional<escola::LinhaDeInscricao>& gravada);
    void sairDoSinal();
    // The down payment as leaving its box leaves it ("###,##0.00") and the balance from it; one refused
    // by sinalEQuantia gets the box again, and false.
    bool conferirSinal();
    // The down payment is nothing or an amount not below zero; otherwise "Valor inválido." (for an
    // amount below zero "Este Campo não aceita valores negativos"), the box again with its text, and false.
    bool sinalEQuantia();
    // The balance a save stores and posts: nothing only when nothing is posted, else an amount not below
    // zero; otherwise "Saldo a receber inválido.", the box again with its text, and false. "Calcular"
    // splits only such a balance.
    bool saldoGravavel(int parcelas);
    // Every amount and date box the write stores holds what it can hold (SALVAR posting that many
    // instalments, or ALTERA); otherwise the box's refusal and false.
    bool caixasGravaveis(int parcelas, bool alteracao);
    // Whether ALTERA writes the box as typed: it no longer reads as the load by name left it.
    bool tocada(QWidget* caixa, bool alteracao) const;
    // Before a write: the balance worked out afresh from what the desk shows, the total less the down payment
    // (an empty one counting none), unless the clerk typed the balance over; ALTERA leaves it as loaded while
    // neither the total nor the down payment changed.
    void saldoDaTela(bool alteracao);
    bool saldoDigitado() const;
    // What the posting of the instalments reads from the desk.
    escola::TermosDasParcelas termosDaTela() const;
    // The amounts in those boxes in their stored form ("###,##0.00"), shown so on the desk too.
    void mostrarComoGravadas(const QList<QLineEdit*>& caixas, bool alteracao);
    // A down payment above the total would leave a balance owed below zero: "O sinal de entrada ..."
    // and the box again (its text kept), and false.
    bool sinalCabeNoTotal();
    void recusarSinal(const QString& mensagem);
    void metadeDoSaldo();
    // Whether the line shown (package, quantity, unit price) no longer reads as the load by name left it.
    bool linhaTocada() const;
    // The texts the boxes ALTERA compares with show now: those of the row as loaded or as just changed.
    void lembrarCarregadas();
    // After a change of what the instalments follow from (the total, the down payment, the balance, the count,
    // the first due date): the instalments posted and the slips recorded for the registration, which stay as
    // they were.
    void avisarParcelas(const escola::InscricaoAlterada& feita);
    // The desk as after a stored registration: its lines stored, its number shown, the slip screen shown
    // (which closes the desk).
    void inscricaoGravada(qint64 numero);
    // A package line of the grid (0-based) as the save writes it, and those not stored yet.
    escola::LinhaDePacote linhaDaMesa(int linha) const;
    QList<escola::LinhaDePacote> linhasDaMesa() const;
    // The lines of a held registration as the desk shows them, for ALTERA: those removed, changed and added since
    // they were stored, with the stock they give and take.
    void linhasRetidas(escola::AlteracaoDeInscricao& alteracao) const;
    // A registration whose save's outcome was not known, found stored with something changed on the desk since:
    // the desk holds it as a load by name does (inscricaoRetida), for ALTERA to store the rest.
    LaterChanges inscricaoMudadaDepois();
    void inscricaoRetida(qint64 numero);
    // The desk holds registration `numero` as stored: its rows stand for the lines of those identities as they
    // showed under those marks (MesaDeLinhas::guardarLinhas), its first row is the one ALTERA changes and
    // compares with.
    bool guardarInscricao(qint64 numero, const QList<int>& identidades, const QList<int>& marcas);
    // After a write of the held registration: the desk holds it as stored now, its total and balance as stored.
    void retidaComoGravada(qint64 numero);
    // ALTERA's write (`perguntar`: after its question). On a registration stored without its instalments it is the
    // press that completes the save: the desk stored whole, the instalments posted from what is stored, said so, and
    // the desk goes as after a save stored whole.
    void alterar(bool perguntar);
    // What a slip of that payment (1 or 2) stores, as the desk shows it.
    QStringList dadosDoBoleto(int parcela) const;
    // What the press that completed a registration stored without its instalments stored and posted.
    void avisarConclusao(const escola::InscricaoAlterada& feita);
    QWidget* m_tela;
    // What a save over two data files left undone (two SQLite files cannot commit as one), for the next
    // press of the same button: a registration's instalments, a payer's slip (by slip 1 or 2).
    std::optional<escola::ParcelasPendentes> m_parcelasPendentes;
    std::optional<escola::Boleto> m_boletoPendente[2];
    // Saves whose outcome the data server did not tell: SALVAR's and each slip button's.
    SaveInDoubt m_inscricaoIncerta;
    SaveInDoubt m_boletoIncerto[2];
    // What SALVAR's last save stored: the identities and marks of its lines in the order of their rows
    // (MesaDeLinhas), its name, the instalments it posted (those a held registration's ALTERA last posted) and
    // the registration as it wrote it.
    struct Gravando {
        QList<int> identidades, marcas;
        QString nome;
        QList<accounts::LinhaPagar> parcelas;
        escola::NovaInscricao inscricao;
    } m_gravando;
    // The registration held after its save of unknown outcome was found stored: ALTERA stores the desk whole.
    std::optional<qint64> m_inscricaoRetida;
    // The row a load by name showed, and the name it was loaded under.
    qint64 m_linhaCarregada = 0;
    QString m_nomeCarregado;
    // A refused down payment: the focus goes back to it with the text kept for correcting.
    bool m_sinalRecusado = false;
    bool m_sinalDigitado = false; // a down payment typed since the balance was last computed
    // The balance as the desk last worked it out (or loaded it): one the box no longer shows was typed over.
    QString m_saldoMostrado;
    // A refused balance: the focus goes back to it without working it out afresh.
    bool m_saldoRecusado = false;
    // The texts a load by name put into the amount and date boxes.
    QHash<QWidget*, QString> m_carregadas;
};

} // namespace orv
