#pragma once
#include "platform/ui/formatada.h"
#include "income/cheques.h"
#include "platform/ui/screen.h"

class QGroupBox;
class QPushButton;

namespace orv {
class BlocoInscricao;

// The cheque block of the cheque panel: one cheque laid out as the form is filled in, copied
// from the screen that opened the panel, recorded in CHEQUE and printed by the cheque printer.
// It is one group of controls so that other blocks can share the panel's screen.
class BlocoCheque : public QObject {
    Q_OBJECT
public:
    explicit BlocoCheque(QWidget* screen);
    QGroupBox* grupo() const { return m_grupo; }

    // Copies the cheque of the screen by name (frmrecibos or frmvale, whose boxes share names).
    void copiarDe(const QString& tela);
    // Copies the cheque of a stored receipt, its words made from its amount.
    void copiarDoRecibo(const QSqlRecord& r);
    // "IMPRIMIR CHEQUE": the defaults into the empty boxes, then the printer, which records the cheque in
    // CHEQUE once it has printed it.
    void imprimirCheque();
    // Whether the cheque, as its boxes read now, can be made (an amount above zero and a payee); its
    // amount is then shown in the cheque form and its words made from it. Otherwise the user is told
    // why not (common/cheques.h) and nothing changes.
    bool conferir();
    // "ETIQUETA": the printer, nothing recorded.
    void etiqueta();
    // The focus rules of the amount, the words and the date line.
    void formatarValor();
    void preencherExtenso();
    void montarLinhaDaData();
    income::Cheque cheque() const;

    QLineEdit *txtrecibo, *TXTNCHEQUE;
    DataLonga* txtvencimento; // typed "##/##/####", shown "DD     MMMM     YYYY" without the focus
    QLineEdit *TXTVALOR, *TXTEXTENSO, *Text1, *TXTNOMECHEQUE, *Text2, *Text3;
    QPushButton *Command5, *Command11;

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The cheque printer over this panel's cheque; `registrar`: the cheque it prints is recorded.
    void mostrarImpressora(bool registrar);
    // The boxes from a document's number, cheque number, date, amount, words and payee, with the city
    // and filler of the settings and the date line made from the date.
    void preencher(const QString& ficha, const QString& ncheque, const QString& vencimento, const QString& valor,
                   const QString& extenso, const QString& nome);
    QWidget* m_tela;
    QGroupBox* m_grupo;
};

// The date line: the day, the month's name in lower case and the year, with the blanks given.
QString linhaDaData(const QString& data, int brancosAntesDoAno);

// The cheque panel frmcupom.
class FrmCupom : public Screen {
    Q_OBJECT
public:
    FrmCupom();
    BlocoCheque* cheque;
    BlocoInscricao* inscricao;
    QPushButton* Command15; // FECHAR
    // The cheque as the cheque printer prints it: a panel that is not on screen copies afresh the cheque of
    // the screen named (the receipt or voucher screen), so that what is printed is what that screen shows
    // now. False, the user told why, when no cheque can be made of it.
    bool chequeParaImprimir(const QString& tela);
    // The same from a stored receipt, for a printer whose panel and screen are gone.
    bool chequeDoRecibo(const QSqlRecord& r);
    // The screen whose cheque the panel copied: frmrecibos or frmvale.
    const QString& origem() const { return m_origem; }

protected:
    void load() override;
    void showEvent(QShowEvent* e) override;

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    // Closed (FECHAR, Esc, the close box, NOVO, the program's end) only when the desk lets go of what it still owes.
    bool mayClose() override;
    // The program's end with no way back: what the desk still owes, named with where to post it.
    QStringList storeWithoutAsking() override;
    void copiar();
    void novo();
    bool m_mostrado = false;
    QString m_origem = QStringLiteral("frmrecibos");
};

} // namespace orv
