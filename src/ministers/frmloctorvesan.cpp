/*
 * Takes a name, looks up the convention registration it names and, after a Yes, writes into it
 * values read from the boxes of the register that started the flow. ok does the lookup and gathers
 * the values in one guarded step, then asks, then writes. encerrar then closes this screen, then
 * clears and unloads the registration screen. A failure in the guarded step leaves this screen
 * open.
 */
#include "ministers/frmloctorvesan.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "ministers/convencao.h"
#include "platform/ui/prompter.h"
#include "platform/ui/registerscreen.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmloctorvesan", FrmLocTorvesan);

namespace {
// The authorization dialog's screen name; its "opener" property holds the register that asked.
const QString kDialogo = QStringLiteral("frmloginexportarevangelistatorvesan");
} // namespace

FrmLocTorvesan::FrmLocTorvesan() : Screen("frmloctorvesan", "Nome do Obreiro")
{
    // 8460 x 1035 twips, at 15 twips a pixel; only the name lies inside.
    setFixedSize(564, 69);
    txtlocrecibo = new QLineEdit(this);
    txtlocrecibo->setObjectName("txtlocrecibo");
    txtlocrecibo->setFont(QFont("Arial Black", 12));
    txtlocrecibo->setGeometry(8, 16, 545, 41);
    cmdok = new QPushButton("ok", this);
    cmdok->setObjectName("cmdok");
    cmdok->setDefault(true);
    cmdok->setAutoDefault(true);
    cmdok->setGeometry(8, 80, 80, 24);
    connect(txtlocrecibo, &QLineEdit::returnPressed, cmdok, &QPushButton::click);
    connect(cmdok, &QPushButton::clicked, this, &FrmLocTorvesan::ok);
}

QWidget* FrmLocTorvesan::abridor() const
{
    // The dialog's opener comes first. Without a loaded dialog or an opener, the loaded
    // frmcadobreiros is used, and the result is null when that is not loaded either.
    if (QWidget* d = ScreenRegistry::instance().loaded(kDialogo))
        if (auto* w = d->property("opener").value<QWidget*>()) return w;
    return ScreenRegistry::instance().loaded("frmcadobreiros");
}

void FrmLocTorvesan::ok()
{
    std::optional<ministers::RegistroConvencao> registro;
    QList<QPair<QString, QVariant>> valores;
    const bool lido = Guarded([&] {
        registro = ministers::registroConvencao(txtlocrecibo->text());
        if (!registro) return;
        auto* tela = qobject_cast<RegisterScreen*>(abridor());
        if (!tela) throw Error(-1, "Cadastro de obreiros não está aberto.");
        // The women ministers' register is recognised by its object name, in any letter case, and
        // valoresConvencao gets the opposite flag.
        const bool obreira = tela->objectName().compare("frmcadobreiras", Qt::CaseInsensitive) == 0;
        valores = ministers::valoresConvencao(
            [tela](const QString& caixa) -> std::optional<QString> {
                QWidget* b = tela->form().box(caixa);
                // A box the register lacks gives nullopt, not an empty text.
                if (!b) return std::nullopt;
                return boxText(b);
            },
            !obreira);
    });
    // A failed lookup or gathering ends here and the screen stays open.
    if (!lido) return;
    if (!registro) {
        QApplication::beep();
        MsgBox("OBREIRO NÃO CADASTRADO");
    } else if (MsgBox("Confirma a Alteração da Ficha  -  " + registro->ficha + "  ?", Buttons::YesNo, Icon::Question,
                      titulo::kVoved) == AnswerYes) {
        Guarded([&] { ministers::gravaConvencao(registro->rowid, valores); });
    }
    // Reached after "not found", No, Yes, or a failed write.
    encerrar();
}

void FrmLocTorvesan::encerrar()
{
    close();
    // The registration screen drops what it showed: it may hold the registration just written.
    if (QWidget* t = ScreenRegistry::instance().loaded("frmtorvesan")) QMetaObject::invokeMethod(t, "LimpaCampos");
    ScreenRegistry::instance().unload("frmtorvesan");
}

} // namespace orv
