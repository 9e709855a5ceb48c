#pragma once
#include "accounts/planocontas.h"
#include "platform/ui/screen.h"
#include <QPointer>

class QPushButton;
class QTableWidget;

namespace orv {

// One account picker of the chart, as its configuration line makes it.
struct Seletor {
    enum Lista {
        Modelo,    // opens by code; keyword search and three orders by buttons
        PorCodigo, // a code prefix box listing on every change
        PorTipo,   // a hidden filter of the type text
    };
    QString nome;
    QString titulo;
    bool modal;
    QString alvo; // the screen written into when no screen said it opened the picker
    Lista lista;
    QString filtro = {};      // the type a PorTipo picker lists
    bool focoNaForma = false; // after the write: the target's Option1, then its txtforma
    // Names of the grid and of "Pesquisar Agora", "Ordem Conta", "Ordem de Descrição" and "Ordem de  Família",
    // when they are not Grid1 and the cmd... names; given, they follow the keyword box in the tab order.
    QStringList nomes = {};
    // The target's boxes and the grid column each one takes; empty: txtcod, txtdescricao2, txttipo, txttipoid.
    QList<std::pair<QString, int>> escrita = {};
    int colunas = 6;          // the seventh, hidden, holds the group code
    bool valorDoTipo = false; // after the write: the target's in or out amount box shown, by the type
};

// The account pickers: the sub-accounts in a six-column grid; a double-click writes the account's
// code, name, type and type identifier into the screen that opened the picker and closes it.
class FrmPlanoDeContas : public Screen {
    Q_OBJECT
    // The screen that opened the picker, given by that screen before the show.
    Q_PROPERTY(QWidget* opener READ opener WRITE setOpener)
public:
    explicit FrmPlanoDeContas(const Seletor& s);
    QWidget* opener() const { return m_opener; }
    void setOpener(QWidget* w) { m_opener = w; }

    // Lists the sub-accounts the filter gives, row 1 current when there is one.
    void listar(accounts::Filtro filtro, const QString& texto);
    // The double-click on a grid row (0 is the first account).
    void escolher(int row);

    void ordemConta();
    void pesquisarAgora();
    void ordemDescricao();
    void ordemFamilia();

    QTableWidget* Grid1;
    QLineEdit *txtdirigente, *txtgerente, *txtcaravana, *txtfamilia, *txtfiltro;
    QPushButton *cmdordemconta, *cmdpesquisar, *cmdordemdescricao, *cmdordemfamilia;

protected:
    void load() override;

private:
    // The account's line in the grid.
    void mostrar(int row, const accounts::Subconta& s);
    Seletor m_seletor;
    QPointer<QWidget> m_opener;
};

} // namespace orv
