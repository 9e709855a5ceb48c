/*
 * Tests the day, month and year count between two dates, and the calculator screen built on it.
 * contarTempo is checked on its own against a table of calendar edges. CalcTest then opens the
 * screen through the fixture with its "today" pinned, so every count comes out the same on any
 * day. Each screen test types into the masked date box, presses a button and reads what the
 * fixture's prompter was asked to show, so the message text, title and icon are the results
 * compared. The Tab test also needs the window shown and active, because keyboard focus only moves
 * there.
 */
#include "shell/frmcalc.h"
#include "support/fixture.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

using namespace orv;
using namespace orv::test;

TEST(ContarTempo, CountsCalendarBoundaries)
{
    // One row per case: the start, the end, and the counts expected in days, months and years. The
    // third row shows one day across a month end counting as one month. The last row runs
    // backwards, so every count is negative.
    const struct {
        QDate de, ate;
        qint64 dias;
        int meses, anos;
    } casos[] = {
        {{2023, 12, 31}, {2024, 1, 1}, 1, 1, 1},
        {{2020, 3, 15}, {2024, 3, 14}, 1460, 48, 4},
        {{2024, 1, 31}, {2024, 2, 1}, 1, 1, 0},
        {{2024, 5, 10}, {2024, 1, 1}, -130, -4, 0},
    };
    for (const auto& c : casos) {
        const TempoDecorrido t = contarTempo(c.de, c.ate);
        EXPECT_EQ(t.dias, c.dias) << c.de.toString().toStdString();
        EXPECT_EQ(t.meses, c.meses);
        EXPECT_EQ(t.anos, c.anos);
    }
}

namespace {
class CalcTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        calc = screenAs<FrmCalc>("Frmcalc");
        // With today pinned, "Calcular agora" counts from the typed date up to this day. Typing
        // the day before gives 1 day, 1 month and 1 year, as in the first table row.
        calc->setHoje(QDate(2024, 1, 1));
    }
    FrmCalc* calc = nullptr;
};
} // namespace

TEST_F(CalcTest, CalcularAgoraShowsDaysMonthsAndYears)
{
    calc->text1->setMaskedText("31/12/2023");
    calc->Command3->click();
    ASSERT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(prompter.last().text, " Tempo de Dirigente : \n ============================== \n Em dias : 1 dias \n"
                                    " Em meses : 1 meses \n Em anos : 1 anos \n");
    EXPECT_EQ(prompter.last().title, " Calculo de Tempo de Congregação. ");
    EXPECT_EQ(prompter.last().icon, Icon::None);
}

TEST_F(CalcTest, AnInvalidDateIsRefusedAndNothingIsComputed)
{
    // An empty box and a day that the month does not have must both raise this one error prompt
    // and no result message.
    for (const char* t : {"", "31/02/2023"}) {
        prompter.clear();
        calc->text1->setMaskedText(t);
        calc->Command3->click();
        ASSERT_EQ(prompter.calls.size(), 1u);
        EXPECT_EQ(prompter.last().text, " Data Invalida !! ");
        EXPECT_EQ(prompter.last().title, " Erro na Data ");
        EXPECT_EQ(prompter.last().icon, Icon::Critical);
    }
}

TEST_F(CalcTest, TheCountdownCountsDaysFromTodayToTheTypedDate)
{
    // The prompter hands out one answer per question, in order: a date fourteen days after the
    // pinned today, then an empty reply, then a word that is no date.
    prompter.inputs = {"15/01/2024", "", "amanhã"};
    calc->Command1->click();
    EXPECT_EQ(prompter.calls[0].text, "Digite uma data : Use o formato: DD/MM/AAAA (15/11/2003) ");
    EXPECT_EQ(prompter.last().text, "Faltam 14 dias  até 15/01/2024");
    EXPECT_EQ(prompter.last().title, "Data atual => 01/01/2024");
    EXPECT_EQ(prompter.last().icon, Icon::Information);
    prompter.clear();
    calc->Command1->click();
    EXPECT_EQ(prompter.calls.size(), 1u); // only the question
    // This click takes the third answer, which is refused with a critical prompt.
    calc->Command1->click();
    EXPECT_EQ(prompter.last().text, " Data Inválida ");
    EXPECT_EQ(prompter.last().icon, Icon::Critical);
}

TEST_F(CalcTest, LeavingTheDateWithTabChecksItWhicheverControlIsNext)
{
    calc->show();
    QApplication::setActiveWindow(calc);
    // Each pass puts a different widget after the box. With Command3 denied focus, Tab lands on
    // Command1, so the check on leaving is shown not to depend on which control comes next.
    for (QWidget* next : {static_cast<QWidget*>(calc->Command3), static_cast<QWidget*>(calc->Command1)}) {
        SCOPED_TRACE(next->objectName().toStdString());
        prompter.clear();
        // The Tab stops between the box and the next control are taken out of the way.
        calc->Command3->setFocusPolicy(next == calc->Command3 ? Qt::StrongFocus : Qt::NoFocus);
        calc->text1->setFocus(Qt::OtherFocusReason);
        calc->text1->setMaskedText("31/02/2023");
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(calc->text1, &tab);
        ASSERT_EQ(prompter.calls.size(), 1u);
        EXPECT_EQ(prompter.last().text, " Data Invalida !! ");
        EXPECT_EQ(prompter.last().title, " Erro na Data ");
        EXPECT_EQ(QApplication::focusWidget(), calc->text1); // the focus stays in the box

        // A valid date passes on silently and becomes the start date.
        prompter.clear();
        calc->text1->setMaskedText("31/12/2023");
        // A valid date lets the same Tab through with no prompt.
        QApplication::sendEvent(calc->text1, &tab);
        EXPECT_TRUE(prompter.calls.empty());
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
}
