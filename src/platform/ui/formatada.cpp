/*
 * Turns a field's stored text into the form a Formatada box shows while it has no focus. Each
 * function returns the text unchanged when it cannot read it. pintaTexto then draws the box's
 * frame with that form in place of the typed text.
 */
#include "platform/ui/formatada.h"
#include "platform/os/ptbr.h"
#include <QDate>
#include <QLocale>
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
    // Only a ten-character text is shortened ("12/05/2008" becomes "12/05/08"); a date read from a
    // shorter form stays as typed.
    return d.isValid() && data.size() == 10 ? d.toString("dd/MM/yy") : data;
}

QString dataInteira(const QString& data) { return data; }

QString valorMostrado(const QString& valor)
{
    bool ok = false;
    const double v = ptbr::parseAmount(valor, &ok);
    // A minus is never hidden: a sum that has one shows it as it is.
    return ok && v >= 0 && !valor.trimmed().isEmpty() ? ptbr::formatAmount(v) : valor;
}

QString dataLonga(const QString& data)
{
    // Only the full "dd/MM/yyyy" form is written out.
    const QDate d = QDate::fromString(data, "dd/MM/yyyy");
    if (!d.isValid()) return data;
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return d.toString("dd") + QString(5, ' ') + br.monthName(d.month()).toLower() + QString(5, ' ') +
           d.toString("yyyy");
}

DataLonga::DataLonga(QWidget* parent) : Formatada<MaskedBox>(&dataLonga, "##/##/####", parent)
{
    // Room for the widest month written out in the box's font.
    QStringList datas;
    // Day 10 of each month of 2000 gives all twelve month names, so keepRoomFor can size the box
    // for the widest.
    for (int mes = 1; mes <= 12; ++mes) datas << dataLonga(QDate(2000, mes, 10).toString("dd/MM/yyyy"));
    keepRoomFor(this, datas);
}

QString mesAno(const QString& mes)
{
    // "03/2007" is read as "01/03/2007", which is valid, and becomes "03-2007".
    const QDate d = QDate::fromString("01/" + mes, "dd/MM/yyyy");
    return d.isValid() ? d.toString("MM-yyyy") : mes;
}

QString valorComMenos(const QString& valor)
{
    bool ok = false;
    const double v = ptbr::parseAmount(valor, &ok);
    // qAbs drops any minus already there, so "-1234,5" still gets exactly one minus.
    return ok && !valor.trimmed().isEmpty() ? "-" + ptbr::formatAmount(qAbs(v)) : valor;
}

} // namespace orv
