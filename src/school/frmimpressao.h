#pragma once
#include "platform/ui/screen.h"
#include "school/talao.h"

class QLabel;
class QPushButton;

namespace orv {
class SortedCombo;

// How a slip window differs from the others.
struct ConfiguracaoDoTalao {
    QString nome;           // the window's name
    QString titulo;         // its caption
    QString rotulo;         // the number box's caption
    bool botaoComImagem;    // the print button shows a picture instead of "&IMPRIMIR"
    talao::Origem origem;   // whose rows it lists and prints
    QString fonte;          // the desk it copies the number and date from, and closes
    bool eventos;           // the convention's heading block (else the Bible school's)
    bool reabreFonte;       // closing it shows the desk again, modally
    bool dataAntesDoNumero; // the tab order takes the date box before the number box
};

// A slip window: takes the receipt number and date of its desk, closes the desk, lets the user
// keep the number or pick another, prints the receipt as a 40-column slip and closes.
class FrmImpressaoTalao : public Screen {
    Q_OBJECT
public:
    explicit FrmImpressaoTalao(const ConfiguracaoDoTalao& config);

    // The print button: the slip, or "Cupom não cadastrado"; the window closes either way.
    void imprimir();
    // A number picked from the list: its date into the date box.
    void escolherNumero(const QString& numero);

    SortedCombo* txtorcamento;
    QLineEdit* txtData;
    QLabel *lblData, *Label1;
    QPushButton* cmdImpressao;

protected:
    void load() override;
    void closeEvent(QCloseEvent* e) override;

private:
    ConfiguracaoDoTalao m_config;
    bool m_reaberta = false;
};

} // namespace orv
