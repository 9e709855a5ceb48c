#pragma once
#include "platform/ui/registerscreen.h"

class QPushButton;

namespace orv {
class SortedCombo;

// Baptism certificates: one per member, filled from the member shown on the member register
// when the screen opens, stored, changed and printed.
class FrmCertificado : public RegisterScreen {
    Q_OBJECT
public:
    FrmCertificado();
    void novo() override;
    void salvar() override;
    void alterar() override;
    void escolherNome(int index);
    // Fills the boxes from the member shown on the screen of that name (the member register,
    // or the consultation screen that opened this one): the certificate is that member's, whatever
    // number is typed in its number box.
    void preencherDe(const QString& tela);
    // "Certificado" of a member screen: the certificate of the member it shows, or, while its number
    // box names another member than the one shown (a number typed and not chosen), a refusal naming
    // both, and nothing opened.
    static void abrirDoMembro(const QString& tela);

    SortedCombo* TXTNOME;
    QLineEdit* txtficha;
    SortedCombo* txtdia;
    SortedCombo* txtmes;
    SortedCombo* txtano;
    SortedCombo* txtdia1;
    SortedCombo* txtmes1;
    SortedCombo* txtano1;

protected:
    void load() override;

private:
    // Asks and prints the certificate just stored; false when the print failed.
    bool oferecerImpressao();
};

// The print choice: the certificate of the number on the certificate screen (all of them when
// it holds none), to the printer or to the preview.
class FrmInpressao : public Screen {
    Q_OBJECT
public:
    FrmInpressao();
    void imprimir();
    void visualizar();

    QPushButton* cmdimprimir;
    QPushButton* cmdvisualiza;

private:
    // The certificate of the number the certificate screen shows, by that report file, to that destination.
    void imprimirComo(const QString& arquivo, int destino);
};

} // namespace orv
