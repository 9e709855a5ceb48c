#pragma once
#include "platform/ui/screen.h"
#include <QList>

class QPushButton;

namespace orv {
class SortedCombo;

// The summaries of the congregations' monthly reports for a period, and the list of the
// congregations in arrears.
class FrmRelLanc : public Screen {
    Q_OBJECT
public:
    FrmRelLanc();

    // One report button: its frame's date boxes, its report file and the formula's tail.
    enum class Formula { D, DSetor, DCongregacao, Anual };
    struct Botao {
        QPushButton* botao;
        int quadro; // the number of its frame's date boxes
        QString arquivo;
        Formula formula;
    };
    const QList<Botao>& botoes() const { return m_botoes; }
    // Runs a button's report with its formula; nothing after a message.
    void executar(const Botao& b);
    void emAtraso();
    void setorPorCodigo();
    void setorPorNome();
    void congregacaoPorCodigo();
    void congregacaoPorNome();

    MaskedBox* txtdatade[10] = {};
    MaskedBox* txtdataate[10] = {};
    SortedCombo *txtsetor, *txtsetornome, *txtcodcong, *txtcong;
    QPushButton *cmdAnterior, *cmdAtraso;

private:
    bool eventFilter(QObject* o, QEvent* e) override;
    QList<Botao> m_botoes;
};

} // namespace orv
