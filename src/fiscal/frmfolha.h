#pragma once
#include "common/titulos.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/screen.h"
#include <QList>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <utility>

class QDateEdit;
class QPushButton;

namespace orv {
class SortedCombo;

// The payroll cards: one card per person the church pays, the pay worked out from the subsidy
// as the focus moves through the amount boxes, saved under a new number, loaded by name and
// changed. The board's sheet and the protected persons' cards are behind the payroll lock.
class FrmFolha : public Screen {
    Q_OBJECT
public:
    FrmFolha();

    void novo();
    void salvar();
    void alterar();
    // The card of the name (the lock first for a protected name).
    void carregar(const QString& nome);
    // The pay computation, run as the focus enters each box.
    void entraAdiantamento(); // Text5
    void entraDizimo();       // TXTDIZIMO
    void entraTotal();        // TXTTOTAL
    void entraExtenso();      // TXTEXTENSO
    // "CHEQUE": the card's cheque to the cheque printer, then recorded with the next number.
    void cheque();
    // "RECIBOS" and "FOLHA": the report of the chosen sheet.
    void listagemDaFolha(const QString& relatorio);
    // The lower "GRADE": the cards exported into a file the user chooses.
    void exportar();
    // The names whose cards are behind the lock (setting payroll_protected_names, "|" between names).
    static QStringList nomesProtegidos();

    QLineEdit *txtsalariobase, *TXTCODFOLHA, *TXTOBREIRO, *TXTOBREIRO2;
    SortedCombo* TXTNOME;
    QLineEdit *TXTENDERECO, *TXTBAIRRO, *TXTCIDADE, *TXTUF, *TXTCPF, *TXTRG;
    SortedCombo* TXTFOLHA;
    QLineEdit* TXTCODFOLHA2;
    SortedCombo *TXTCONTACONTABIL, *txtcontacontabildesc, *TXTBANCO;
    QLineEdit *TXTAGENCIA, *TXTCONTA;
    QLineEdit *TXTSUBSIDIO, *TXTCONDUCAO, *TXTVALE, *Text5, *txtadiantamento, *TXTDIZIMO, *TXTTOTAL;
    SortedCombo* TXTFORMA;
    QLineEdit *TXTCODFORMA, *TXTNOMINAL, *TXTEXTENSO;
    SortedCombo* TXTNOME2;
    QDateEdit* TXTDATAHOJE;
    QLineEdit* TXTREFERENTE3;
    MaskedBox* txtreferente;
    QLineEdit *txtreferente2, *txtnumcheque, *TEXT1, *Text2;
    QPushButton *cmdnovo, *cmdsalvar, *cmdalterar, *cmdexcluir, *cmdlistagem, *cmdsair;
    QPushButton *Command17, *Command15, *Command16, *Command19, *Command20;
    QWidget* painelBancos;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void escolherFolha();
    void ministro();
    void codigoDigitado(SortedCombo* lista, QLineEdit* codigo, std::optional<QString> (*busca)(const QString&));
    void referenteEscrito();
    void gravarReferencia();
    bool trancar();
    // Each box holds an amount not below zero or is empty; else "Este Campo só aceita NUMEROS" (or "Este
    // Campo não aceita valores negativos") and the focus given back to it, before anything is worked
    // out, asked or written.
    bool valoresConferidos(std::initializer_list<QLineEdit*> caixas);
    // The amounts the total is worked out from (subsidy, transport, vouchers, tithe, advance), in
    // centavos as their boxes read (empty, or no amount, as 0).
    QList<qint64> parcelas() const;
    // The total as moving into its box works it out: subsidy and transport less vouchers, tithe and
    // advance, each as its box shows it.
    qint64 totalDasParcelas() const;
    // The pay as moving through the boxes works it out, before a command reads it: each worked-out box
    // (advance, tithe, total, words) whose amounts changed since it was worked out, typed or loaded is
    // worked out again and shown, every amount in its stored form. False, the user told and the box
    // given back, when a box holds no amount or the total comes out below zero.
    bool pagamentoEmDia();
    // The worked-out boxes stand for the amounts they were worked out from as they read now.
    void pagamentoVisto();
    // The card into the boxes, as every load shows it, the screen holding it for a change.
    void mostrarCartao(const QSqlRecord& r);
    // The card's columns as the boxes stand (all but the base salary and the numbers).
    QList<std::pair<QString, QString>> cartao() const;
    QList<std::pair<QString, QWidget*>> m_colunas;
    bool m_folhaDigitada = false; // the sheet's box is being left or entered: its text was typed
    bool m_devolvendo = false;    // the focus goes back to a refused box: nothing is worked out
    // The amounts the total shown was worked out from, typed over or loaded with; other amounts now
    // mean a total the screen no longer stands by.
    QList<qint64> m_totalDe;
    // Likewise the subsidy the advance (worked out, and as deducted) and the tithe stand for, and the
    // total the words stand for.
    qint64 m_text5De = 0, m_adiantamentoDe = 0, m_dizimoDe = 0, m_extensoDe = 0;
    // A card whose save the data server did not answer, asked about at the next save.
    SaveInDoubt m_duvida{{.row = "este registro"}, titulo::kVoved};
};

} // namespace orv
