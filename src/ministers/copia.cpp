#include "ministers/copia.h"
#include "platform/ui/registerscreen.h"
#include "platform/ui/screen.h"
#include <QRegularExpression>

namespace orv::ministers {

Valores lerCaixas(QWidget* origem, const TabelaDeCopia& tabela)
{
    Valores v;
    for (const Copia& c : tabela)
        if (QWidget* caixa = findBox(origem, c.de)) v.insert(c.de, boxText(caixa));
    return v;
}

QString cepParaMascara(const QString& texto)
{
    static const QRegularExpression forma("^[0-9 .-]*$");
    QString digitos = texto;
    digitos.remove(QRegularExpression("[^0-9]"));
    if (digitos.size() != 8 || !forma.match(texto).hasMatch()) return {};
    return digitos.left(5) + "-" + digitos.mid(5);
}

void copiar(const Valores& valores, QWidget* alvo, const TabelaDeCopia& tabela)
{
    for (const Copia& c : tabela) {
        const auto texto = valores.constFind(c.de);
        QWidget* caixa = findBox(alvo, c.para);
        if (texto == valores.constEnd() || !caixa) continue;
        auto* mascara = qobject_cast<MaskedBox*>(caixa);
        if (mascara && mascara->isCep()) {
            // A text that does not fit the mask leaves it empty rather than half filled.
            const QString cep = cepParaMascara(*texto);
            if (cep.isEmpty()) mascara->clearMask();
            else mascara->setMaskedText(cep);
        } else {
            setBoxText(caixa, *texto);
        }
    }
    // A baptism's day, month and year carried over are the source's, not typed here.
    if (auto* r = qobject_cast<RegisterScreen*>(alvo)) r->form().dayMonthYearGiven();
}

} // namespace orv::ministers
