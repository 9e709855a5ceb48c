#include "ministers/numeracao.h"
#include "common/titulos.h"
#include "ministers/obreiros.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/registerform.h"

namespace orv::ministers {

namespace {
// The refusal; the number box emptied when asked, then focused.
void recusar(SortedCombo* txtficha, bool esvaziar)
{
    MsgBox(kCodigoRecusado, Buttons::Ok, Icon::Information, titulo::kVoved);
    if (esvaziar) txtficha->setEditText(QString());
    txtficha->setFocus();
}
} // namespace

bool numeroVazio(QWidget* tela, const RegisterForm& form, SortedCombo* txtficha)
{
    if (!txtficha->currentText().isEmpty()) return false;
    // Only an empty screen closes; a typed card is kept.
    if (form.isCleared()) tela->close();
    else recusar(txtficha, false);
    return true;
}

bool numeroLivre(RegisterForm& form, SortedCombo* txtficha)
{
    form.putInsertDefaults();
    const QString n = txtficha->currentText();
    if (numeroValido(n) && !form.firstWhere("Sistema", n.toLongLong())) return true;
    recusar(txtficha, true);
    return false;
}

} // namespace orv::ministers
