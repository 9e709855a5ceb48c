#pragma once
#include "platform/ui/screen.h"
#include <QList>

class QPushButton;

namespace orv {

// Runs the report to the preview for the registration whose number the registration screen
// shows at this moment: the formula is the field followed by that number, or empty (every
// registration) when the box is empty.
void rodaDaFicha(const QString& arquivo, const QString& campo);
// A yearly receipt of the registration shown; while the dues screen shows values not yet stored
// for it, the user is told so and nothing is printed.
void reciboDaFicha(const QString& arquivo);
inline const QString kValoresNaoGravados =
    QStringLiteral("Os valores mostrados na grade ainda não foram gravados. Grave-os com \"Alterar\" no cadastro "
                   "antes de imprimir o recibo.");

// The record sheets of the registration shown, the blank sheet and the RUMEL sheet.
class FrmRelFicha : public Screen {
    Q_OBJECT
public:
    FrmRelFicha();
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};

// A yearly receipt screen: each button runs its receipt for the registration shown.
class FrmRecibo : public Screen {
    Q_OBJECT
public:
    struct Botao {
        const char* nome;
        const char* legenda;
        const char* arquivo; // empty: a button with no action, shown disabled
    };
    struct Config {
        const char* tela;
        const char* titulo;
        QList<Botao> botoes;
    };
    explicit FrmRecibo(const Config& config);
    static const QList<Config>& telas();
};

} // namespace orv
