/*
 * Builds a small date calculator with two actions. The first reports the time from a masked date
 * to today in days, months and years. The second asks for a date and reports the days left until
 * it. The date box is checked when focus leaves it for another widget of this window, and an
 * accepted date is kept in m_inicio, which calcular reads after checking the box again. Both
 * results are measured against hoje(), which tests can pin through setHoje.
 */
#include "shell/frmcalc.h"
#include "platform/os/ptbr.h"
#include "platform/ui/prompter.h"
#include "platform/ui/registerform.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QFocusEvent>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("Frmcalc", FrmCalc);

// Months and years come from the year and month fields only, with the day ignored. From 31/01/2023
// to 01/02/2023 this gives 1 day, 1 month and 0 years. From 15/03/2020 to 14/03/2023 it gives 1094
// days, 36 months and 3 years. A start after the end gives negative counts.
TempoDecorrido contarTempo(const QDate& de, const QDate& ate)
{
    return {de.daysTo(ate), (ate.year() - de.year()) * 12 + ate.month() - de.month(), ate.year() - de.year()};
}

FrmCalc::FrmCalc() : Screen("Frmcalc", " Cálculo")
{
    // Only the date and "CALCULAR AGORA" lie in the window; the countdown button and a button
    // without action lie outside it, reached through the focus order.
    setFixedSize(2895 / 15, 1680 / 15);
    text1 = named<MaskedBox>("text1", "99/99/9999", this);
    text1->setGeometry(24, 12, 144, 24);
    Command3 = named<QPushButton>("Command3", "CALCULAR AGORA", this);
    Command3->setGeometry(24, 48, 144, 32);
    Command1 = named<QPushButton>("Command1", this);
    Command1->setGeometry(24, 200, 144, 32);
    Command2 = named<QPushButton>("Command2", this);
    Command2->setGeometry(24, 240, 144, 32);
    setTabOrder(text1, Command3);
    setTabOrder(Command3, Command1);
    setTabOrder(Command1, Command2);
    text1->installEventFilter(this);
    connect(Command3, &QPushButton::clicked, this, &FrmCalc::calcular);
    connect(Command1, &QPushButton::clicked, this, &FrmCalc::contagem);
}

bool FrmCalc::eventFilter(QObject* o, QEvent* e)
{
    // The date is checked whenever the focus moves on within the window, Tab or click. Only a
    // click on "CALCULAR AGORA" is left to that button, which checks the date itself.
    if (o == text1 && e->type() == QEvent::FocusOut) {
        // The cast is sound only because the event type was checked as FocusOut first.
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        QWidget* next = QApplication::focusWidget();
        // A click on Command3 is left out so that the error box does not appear twice, once here
        // and once from calcular's own check.
        const bool clickOnCalcular = reason == Qt::MouseFocusReason && next == Command3;
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) &&
            !clickOnCalcular && next && next->window() == this)
            validar();
    }
    // The base filter still sees every event, so focus-out is never swallowed here.
    return Screen::eventFilter(o, e);
}

bool FrmCalc::validar()
{
    const QDate d = ptbr::parseDate(text1->maskedText());
    // m_inicio changes only on success, so a rejected entry keeps the last accepted date.
    if (!d.isValid()) {
        MsgBox(" Data Invalida !! ", Buttons::Ok, Icon::Critical, " Erro na Data ");
        text1->setFocus();
        return false;
    }
    m_inicio = d;
    return true;
}

void FrmCalc::calcular()
{
    // The check runs again here because a click on this button skips the focus-out check.
    if (!validar()) return;
    const TempoDecorrido t = contarTempo(m_inicio, hoje());
    MsgBox(" Tempo de Dirigente : \n"
           " ============================== \n"
           " Em dias : " +
               QString::number(t.dias) + " dias \n" + " Em meses : " + QString::number(t.meses) + " meses \n" +
               " Em anos : " + QString::number(t.anos) + " anos \n",
           Buttons::Ok, Icon::None, " Calculo de Tempo de Congregação. ");
}

void FrmCalc::contagem()
{
    const QString typed = InputBox("Digite uma data : Use o formato: DD/MM/AAAA (15/11/2003) ");
    // An empty answer ends without any message.
    if (typed.isEmpty()) return;
    const QDate d = ptbr::parseDate(typed);
    if (!d.isValid()) {
        MsgBox(" Data Inválida ", Buttons::Ok, Icon::Critical);
        return;
    }
    // daysTo is negative for a date already past, so the count shown is then negative. The typed
    // text is echoed back, not the parsed date.
    MsgBox("Faltam " + QString::number(hoje().daysTo(d)) + " dias " + " até " + typed, Buttons::Ok, Icon::Information,
           "Data atual => " + ptbr::formatDate(hoje()));
}

} // namespace orv
