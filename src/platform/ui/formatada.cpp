#include "platform/ui/formatada.h"
#include "platform/os/ptbr.h"
#include <QDate>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace orv {

void pintaTexto(QLineEdit* box, const QString& texto)
{
    QPainter p(box);
    QStyleOptionFrame opt;
    opt.initFrom(box);
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (box->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    box->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, box);
    const QRect r = box->style()->subElementRect(QStyle::SE_LineEditContents, &opt, box).adjusted(2, 0, -2, 0);
    p.setPen(box->palette().color(QPalette::Text));
    p.drawText(r, int(box->alignment()) | Qt::AlignVCenter, texto);
}

QString dataCurta(const QString& data)
{
    const QDate d = ptbr::parseDate(data);
    return d.isValid() && data.size() == 10 ? d.toString("dd/MM/yy") : data;
}

QString valorMostrado(const QString& valor)
{
    bool ok = false;
    const double v = ptbr::parseAmount(valor, &ok);
    return ok && !valor.trimmed().isEmpty() ? ptbr::formatAmount(qAbs(v)) : valor;
}

} // namespace orv
