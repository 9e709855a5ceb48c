#pragma once
#include "platform/ui/savenotice.h"
#include "platform/ui/screen.h"
#include "school/eventos.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QTimer;

namespace orv {
class ClickLabel;
class MesaDeLinhas;
class SortedCombo;

// The convention's event receipts desk: a participant, lines of products drawn from the main
// file's stock (the shared line-entry desk), saved under one receipt number.
class FrmCupom2 : public Screen {
    Q_OBJECT
public:
    FrmCupom2();

    // Clearing for a new receipt: the next free number, no lines, the participant's boxes empty.
    void LimpaRecibo();
    // The first stored line of that participant into the boxes; its number and date stand.
    void carregarPorNome(const QString& nome);
    // F3: stores the grid's lines under the receipt's number, then the slip window.
    void Salvar();
    // F6: the receipt slip window.
    void Imprimir2();
    // The picture Image2: stores the receipt with its header when asked to, prints it as a
    // coupon and clears the desk for a new receipt.
    void ImprimirCupom1();
    // F3 to F6 and F10; false when the key is none of them.
    bool VerificaTecla2(int key);

    MesaDeLinhas* mesa;
    QGroupBox* Frame1;
    QLineEdit* txtorcamento;
    QComboBox* txtcargo;
    SortedCombo* txtnome;
    QLineEdit *txtendereco, *txtcomplemento, *txtbairro, *txtcidade, *txtestado, *txtrg, *txtcpf, *txtsetor,
        *txtcongregacao, *txtfone, *txtcep, *txtesposa;
    QComboBox *txtpagamento, *txtcondicoes;
    QDateEdit *txtdatapag, *txtdata3;
    QLineEdit *txtcheque, *txtnorcamento, *txtData;
    QComboBox *txtrefeicao, *txtalojamento, *txttransporte;
    QLabel *Label12, *LBLHora;
    ClickLabel *Image4, *Image2;
    QTimer* relogio;

protected:
    void load() override;

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    // The receipt on the desk as the save writes it ("." into the empty boxes first).
    eventos::NovoRecibo montarRecibo();
    // Stores it; the number box then shows the number it got. False when it failed (reported).
    bool gravar(const eventos::NovoRecibo& recibo);
    // The desk as after its receipt was stored under that number.
    void gravado(const QString& numero);
    // A save of the desk whose outcome was not known, asked about first (SaveInDoubt::mayStore): true when none
    // is kept or it was not stored. Stored, the desk ends as after it and `depois` runs; with something changed
    // since, the desk holds it (mudadoDepois).
    bool anteriorResolvida(const std::function<void()>& depois);
    // A save of unknown outcome found stored with something changed since: the receipt held as a look-up by name
    // holds it, its stored lines standing for its rows, and the advice.
    LaterChanges mudadoDepois();
    // After F3's save: the slip window, which takes the number and the date and closes the desk.
    void mostrarTalao();
    // After the coupon's save: the coupon printed, the desk cleared for a new receipt.
    void imprimirCupom();
    // Whether the receipt on the desk was found by name (it keeps its number and date), or held as stored after a
    // save of unknown outcome (its stored lines on the desk).
    bool m_achado = false;
    bool m_retido = false;
    // A save of the desk whose outcome the data server did not tell, asked about at the next save.
    SaveInDoubt m_duvida;
    // The identities and marks of the lines the last save stored, in the order of their rows (MesaDeLinhas).
    QList<int> m_identidadesGravando, m_marcasGravando;
};

} // namespace orv
