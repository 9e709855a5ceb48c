#pragma once
#include "accounts/contabil.h"
#include "common/titulos.h"
#include "platform/ui/savenotice.h"
#include "platform/ui/screen.h"

class QDateEdit;
class QDateTimeEdit;
class QLabel;

namespace orv {
class KeyToolbar;
class SortedCombo;

// What the two accounting-entry screens do differently.
struct ConfiguracaoContabil {
    QString nome;
    QString titulo;
    QString tabela;
    bool creditoEmCima; // the credit account's block above the debit account's
};

// The accounting entries out (frmcontabil) and in (frmcontabil2): a numbered entry with a debit
// and a credit account of the accounting chart, one amount, a date and a history. Only adds.
class FrmContabil : public Screen {
    Q_OBJECT
public:
    explicit FrmContabil(const ConfiguracaoContabil& c);

    void novo();
    void salvar();
    const ConfiguracaoContabil& configuracao() const { return m_config; }

    KeyToolbar* Toolbar1;
    QLineEdit* txtnlanc;
    QDateEdit* txtData;
    SortedCombo *txtconta, *txtdescricao2, *Combo1, *Combo2;
    QLabel *Label10, *Label14, *Label8, *Label11, *Label3, *Label9;
    QLineEdit *txthistorico, *txtentrada;
    // Hidden.
    QLineEdit *txtnome, *txtcoduser;
    QDateTimeEdit* txtdatahora;

private:
    // One side's code and description lists and its three labels (number, family, family code).
    struct Lado {
        SortedCombo *codigo, *descricao;
        QLabel *conta, *familia, *codfamilia;
        // The texts last looked up, so leaving a box does not look it up again.
        QString lidoCodigo, lidoDescricao;
    };
    void escolher(Lado& lado, bool porCodigo, const QString& texto);
    void limpar();
    Lado m_debito, m_credito;
    ConfiguracaoContabil m_config;
    // An entry whose outcome the data server did not tell, asked about at the next save.
    SaveInDoubt m_duvida{{.row = "este lançamento", .noun = "Lançamento", .feminine = false}, titulo::kVoved};
};

} // namespace orv
