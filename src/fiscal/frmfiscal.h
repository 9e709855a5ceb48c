#pragma once
#include "common/titulos.h"
#include "fiscal/caixadados.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/screen.h"
#include "platform/ui/storeddates.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;

namespace orv {

class PagedQuery;
class SortedCombo;

// Where Enter goes on the cash-book screen: at most one route is armed at a time.
enum class RotaEnter { Nenhuma, Codigo, Congregacao, Obreiro, Membro, Favorecido };
// What arms and disarms the routes.
enum class EventoEnter {
    FocoConta,            // focus enters the account code list
    ContaObservacao,      // an account that asks for the observation is chosen
    CongregacaoEscolhida, // a congregation is picked
    FocoObreiro,          // focus enters the minister list
    FocoMembro,           // focus enters the member list
    FocoOutro,            // dates, verifier, observation, amounts; verifier or congregation dropped down
    FocoCongregacao,      // focus enters the congregation list
    FocoHistorico,        // focus enters the history box
    FocoFavorecido,       // focus enters the payee name box
    Limpeza,              // opening, "Novo", "Salvar", "Excluir"
};
RotaEnter proximaRota(RotaEnter atual, EventoEnter evento);

// The fiscal cash book's entry screen: one line keyed after another for the chosen entity.
class FrmFiscal : public Screen {
    Q_OBJECT
public:
    FrmFiscal();

    void novo();
    void salvar();
    void alterar();
    void excluir();
    void upload();
    void recarregar(); // the grid with every line, newest first, and the screen cleared as "Novo"
    // The grid's lines by a search button; the boxes stay and the focus goes to the account code.
    void filtrar(const fiscal::ConsultaCaixa& consulta);
    void filtrarPeriodo();           // congregation 1 between the two date boxes
    void acao(const QString& botao); // a toolbar button by its caption
    void escolherContaPorCodigo();
    void escolherContaPorDescricao();
    void escolherCongregacao();
    void escolherObreiro();
    void escolherMembro();
    void escolherFornecedor();
    void escolherConferido();
    void clicarGrade(int linha);
    // A line (as listed, or read whole) into the boxes, as the grid's click shows it, the screen holding it for a
    // change.
    void mostrarLinha(const QSqlRecord& r);
    RotaEnter rota() const { return m_rota; }

    QLabel* lblcodenttxt;
    QLabel* lblentidade;
    QLabel* lblcnpj;
    SortedCombo* txtconferido;
    QLineEdit* txtcodconferido;
    // A line's date, and the day it was checked, shown as stored.
    DatePicker* txtData;
    DatePicker* txtdataconf;
    SortedCombo* txtconta;
    SortedCombo* txtdescricao2;
    QLabel* Label14;
    SortedCombo* txtnomecomp;
    QLineEdit* txtcodsetor;
    QLineEdit* txtsetornome;
    SortedCombo* txtnome2;
    SortedCombo* txtmembro;
    SortedCombo* txtforn;
    QLineEdit* label10;
    QLabel* LABEL11;
    QLineEdit* txthistorico;
    QLabel* lblobs;
    QLineEdit* txtobs;
    QLabel* lblentrada;
    QLineEdit* txtentrada;
    QLabel* lblsaida;
    QLineEdit* txtsaida;
    // Working values held out of sight.
    QLineEdit* txttipo;
    QLineEdit* Label13;
    QLineEdit* Label12;
    QLineEdit* txtcod2;
    QLineEdit* txtcodhis;
    QDateEdit* txtdatahora;
    QLineEdit* txtNome;
    QLineEdit* txtcoduser;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* txtcod;
    QToolBar* Toolbar1;
    QLineEdit* txtlochistorico;
    QPushButton* Command13;
    QLineEdit* dtinicial;
    QLineEdit* dtfinal;
    QPushButton* Command8;
    QLineEdit* txtvrinicial;
    QPushButton* Command10;
    QLineEdit* txtvrfinal;
    QPushButton* Command11;
    QPushButton* Command9;
    QPushButton* Command12;
    QPushButton* Command7;
    QTableView* DBGrid1;

protected:
    void load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The line's sum, in or out, holds no amount below zero; else the refusal and false.
    bool somasSemSinal();
    void mostrarValores(bool entrada, bool saida);
    void escolherConta(bool porDescricao);
    // The cod of the line the last grid click loaded; 0, reported, when none is.
    qint64 linhaCarregada() const;
    // The line as the grid showed it when `cod` is the line clicked, else nothing to compare with.
    QSqlRecord mostrada(qint64 cod) const;
    // The date box keeps the text of that field of the line shown (a date that names no day, or none).
    static bool comoCarregada(const DatePicker* data, const QSqlRecord& carregada, const char* campo);
    fiscal::LinhaCaixa linhaDasCaixas() const; // the boxes as a line of the cash book
    void aplicarConta(const QString& codigo, const QString& tipo, bool porDescricao);
    void evento(EventoEnter e) { m_rota = proximaRota(m_rota, e); }
    void enter();
    void tomarMes();
    void limparLinha(); // what "Novo" and "Salvar" empty
    PagedQuery* m_grade = nullptr;
    RotaEnter m_rota = RotaEnter::Nenhuma;
    // A line whose save the data server did not answer, asked about at the next save.
    SaveInDoubt m_duvida{{}, titulo::kVoved};
    void gravada(); // what follows a save: the note emptied, the book listed again, the line boxes emptied
};

} // namespace orv
