#pragma once
#include "income/frmgraderecibos.h"
#include "income/frmlocficha.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace orv::test {

// The receipt search of a receipt screen, as the user takes it: "Localizar", the beginning of the name typed, a
// double click on the first row found, Enter at "Tecle ENTER".
inline void pelaBusca(QWidget* tela, const QString& comeco)
{
    auto* barra = tela->findChild<KeyToolbar*>();
    ASSERT_NE(barra, nullptr);
    ASSERT_TRUE(barra->press("Localizar"));
    auto* busca = qobject_cast<FrmGradeRecibos*>(ScreenRegistry::instance().loaded("frmGradeRecibos"));
    ASSERT_NE(busca, nullptr);
    busca->txtgerente->setFocus();
    typeText(busca->txtgerente, comeco);
    if (auto* pausa = busca->findChild<QTimer*>("tmrPausa"); pausa && pausa->isActive()) {
        QEventLoop espera;
        QObject::connect(pausa, &QTimer::timeout, &espera, &QEventLoop::quit, Qt::QueuedConnection);
        espera.exec();
    }
    ASSERT_GT(busca->Grade2->model()->rowCount(), 0);
    const QRect linha = busca->Grade2->visualRect(busca->Grade2->model()->index(0, 2));
    QTest::mouseClick(busca->Grade2->viewport(), Qt::LeftButton, {}, linha.center());
    QTest::mouseDClick(busca->Grade2->viewport(), Qt::LeftButton, {}, linha.center());
    auto* loc = qobject_cast<FrmLocFicha*>(ScreenRegistry::instance().loaded("frmlocficha"));
    ASSERT_NE(loc, nullptr);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(loc->txtlocrecibo, &enter);
}

} // namespace orv::test
