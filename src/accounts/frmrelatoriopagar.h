#pragma once
#include "platform/ui/screen.h"
#include <functional>
#include <optional>

class QDateTimeEdit;
class QPushButton;

namespace orv {

class Rows;

// What the payables and receivables report screens share: the due-date range, whose boxes hold
// today ("dd/mm/yy") at opening, and the hidden kind (0 payables, 1 receivables) and open flag.
class RelatorioDePagar : public Screen {
    Q_OBJECT
public:
    QLineEdit *txtdatade, *txtdataate, *txtsaida, *txtnao;
    QDateTimeEdit* txtdata3;

protected:
    RelatorioDePagar(const QString& nome, const QString& titulo, const QString& tipo);
    // Lays out the range boxes and, under them, the screen's own lines.
    void dispor(const std::function<void(Rows&)>& linhas);
    // The formula's range, ending in ")and " before the list's own part; nothing when a box is
    // empty or holds no date (refused with its message, the focus on the box).
    std::optional<QString> periodo();
    // The same range in the words the report prints for it, "Vencimento de 01/12/2026 a 31/12/2026",
    // followed by ", não pagas" or ", pagas" (", não recebidas", ", recebidas") for the open or settled rows.
    QString periodoEmPalavras(std::optional<bool> pagas) const;
    // Runs the report file to the preview; failures go to the error reporter.
    static void visualizar(const QString& arquivo, const QString& titulo, const QString& formula,
                           const QString& palavras);
};

// The period screens: the open, the settled and all rows of one kind due in the range.
class FrmRelatorioPagar : public RelatorioDePagar {
    Q_OBJECT
public:
    struct Relatorio {
        QString arquivo, titulo;
    };
    struct Config {
        QString nome, titulo, tipo;
        QString rotuloAbertas, rotuloPagas; // the captions over the open and settled lists
        Relatorio abertas, pagas, geral;
        QString porConta; // the by-account screen of the kind
    };
    explicit FrmRelatorioPagar(const Config& config);

    QLineEdit* txtsim;
    QPushButton *cmdareceber, *cmdpago, *Command1, *cmdconta;

private:
    void listar(const Relatorio& r, const QString& selecao, std::optional<bool> pagas);
    Config m_config;
};

} // namespace orv
