#pragma once
#include "platform/ui/registerscreen.h"
#include <QPointer>

class QComboBox;
class QDateTimeEdit;
class QPlainTextEdit;

namespace orv {
class FrmTorvesan2008;
class SortedCombo;

// The convention registration screen: one registration of a minister over two screens (this one
// and the dues screen). It opens from the main window, or prefilled by the ministers' export,
// which writes its boxes by name before showing it.
class FrmTorvesan : public RegisterScreen {
    Q_OBJECT
public:
    FrmTorvesan();

    // A click on a mark box: "x" in it, "." in the others of its group.
    void marcar(const QString& box);
    // The double-click in txtmatriztorv: the head-office church's nine fields.
    void preencherMatriz();
    void escolherCargo(int index);
    void escolherStatus(int index);
    void escolherIgreja(int index);

    // "Novo": both screens cleared for a new registration; run by name by the screens that
    // prefill this one, before they write.
    Q_INVOKABLE void LimpaCampos();
    void novo() override { LimpaCampos(); }
    void salvar() override;
    void alterar() override;
    void excluir() override;
    void proximo() override;
    void anterior() override;
    // The picks of txtficha and txtnome; the load by name is also run by name, by the ministers'
    // export of a minister already registered.
    void carregaPorFicha(int index);
    Q_INVOKABLE void carregaPorNome();
    // "Valores": the dues screen shown with the registration whose number txtficha holds.
    void CarregaValores();
    // "Etiqueta": the name label, as plain text to the label printer's share.
    void etiqueta();
    // Whether the dues screen shows what is stored for the registration in txtficha: a receipt
    // prints the stored values. True with no dues screen or no such registration.
    bool valoresGravados();

    SortedCombo* txtregistro;
    SortedCombo* txtficha;
    SortedCombo* txtnome;
    SortedCombo* txtstatus;
    SortedCombo* txtigreja;
    SortedCombo* txtdia;
    SortedCombo* txtmes;
    SortedCombo* txtano;
    QComboBox* txtsetor;
    QComboBox* txtsetornome;
    QPlainTextEdit* txtobs;
    QDateTimeEdit* TXTDTATUA;

protected:
    void load() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    // The dues screen closes with its registration, however it was opened.
    void closeEvent(QCloseEvent* e) override;

private:
    // Both screens show this row; it is the registration the writes work on.
    void mostra(const QSqlRecord& row);
    // A dues screen created since the registration was shown takes that registration's dues.
    void valoresEmDia();
    void mostraValores();
    // The dues grid, created hidden when it is not there.
    FrmTorvesan2008* grade();
    // The dues grid's boxes can be stored (checked against the stored row `gravada`); else the grid
    // is on view, its box refused and focused.
    bool valoresConferidos(const QSqlRecord& gravada);
    // The after-insert clearing when true, else that of "Novo".
    void limpa(bool aposInclusao);
    // One of the two edits: asked with the number between the two texts, the columns of that writer.
    void altera(const QString& antes, const QString& depois, unsigned escrita);
    QList<QPair<QString, QVariant>> valores(unsigned escrita);
    // The rank's code (and, for a change, the status's) that the write stores as a number holds one: else the
    // list it comes from is named, with how to fill it, and focused, the form left as it is.
    bool codigosPreenchidos(bool alteracao);
    void passo(bool frente);
    QPointer<QWidget> m_valoresDe; // the dues screen that holds that registration's dues
    SortedCombo* lista(QWidget* parent, const char* name, const QString& table, const QString& field, bool sorted);
    void layoutCadastro(QWidget* body);
};

} // namespace orv
