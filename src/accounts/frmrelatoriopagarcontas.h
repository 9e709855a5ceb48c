#pragma once
#include "accounts/frmrelatoriopagar.h"

namespace orv {

class SortedCombo;

// The by-account screens: the open rows of one kind due in the range under one account group.
class FrmRelatorioPagarContas : public RelatorioDePagar {
    Q_OBJECT
public:
    struct Config {
        QString nome, titulo, tipo;
        QString arquivo, tituloDoRelatorio;
    };
    explicit FrmRelatorioPagarContas(const Config& config);

    // The group's code from its name; a name of no group is reported.
    void escolherConta(const QString& nome);
    void listar(); // "Visualizar"

    SortedCombo* txtdescricao;
    QLineEdit* txtcod;
    QPushButton* cmdareceber;

private:
    Config m_config;
};

} // namespace orv
