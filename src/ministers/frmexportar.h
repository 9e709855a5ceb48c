#pragma once
#include "ministers/transferencia.h"
#include "platform/ui/screen.h"
#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <functional>

class QCheckBox;
class QPushButton;

namespace orv {

// The member transfer dialogs " Exportar": frmexportar after a member save (it keeps its own
// copy of the member's boxes, taken when it opens), frmexportar2 after the member screen's
// "Exportar" password (it reads the member screen when a choice is clicked). A choice is a
// check box that starts its transfer when clicked; "Cancelar" only closes the dialog.
class FrmExportar : public Screen {
    Q_OBJECT
public:
    struct Opcao {
        const char* nome;
        const char* legenda;
        QRect twips;
        ministers::Escolha escolha;
        QStringList descarregar; // screens unloaded after the transfer (or its refusal)
    };
    struct Modelo {
        const char* nome;
        QSize twips;       // client area
        bool copiaAoAbrir; // the member's boxes are copied when the dialog opens
        bool escuro;       // dark grey, white captions
        QRect cancelarTwips;
        QList<Opcao> opcoes;
    };
    static const QList<Modelo>& modelos();

    // Choices another subsystem places under the dialog's own (the rank registers' choices), made
    // on the dialog; filled at static initialisation. They get a reader of the member's boxes (the
    // dialog's copy or the member screen) and the closing steps of the dialog's first choice.
    using LeitorDeMembro = std::function<QString(const QString& caixa)>;
    using Acrescimo =
        std::function<QWidget*(QWidget* dialogo, LeitorDeMembro membro, std::function<void()> fechamento)>;
    static QList<Acrescimo>& acrescimos();

    explicit FrmExportar(const Modelo& m);
    // The copy taken when the dialog opened (frmexportar).
    const ministers::Valores& copia() const { return m_copia; }

    QPushButton* Command1;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void escolher(const Opcao& o);
    // Closes the dialog, then unloads the screens the choice names.
    static void fechar(QPointer<FrmExportar> dialogo, const QStringList& descarregar);
    Modelo m_modelo;
    ministers::Valores m_copia;
};

} // namespace orv
