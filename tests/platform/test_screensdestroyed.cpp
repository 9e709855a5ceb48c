// A screen dies without running its own code on its dead parts. Deleted while a box holding what the user typed
// has the focus, or closed by the window system while the program is busy, nothing the destruction sends (the
// focus leaving the box, a list taking its typed text as a choice, an event filter's event) reaches the screen's
// handlers: no message, no crash, and under valgrind no read of freed memory.
//
// "Closed while busy" is Alt+F4 as the program meets it when it was busy for a moment: the window system closes
// the window, then its word that the same window is active again (sent as the keys that closed it are let go)
// comes before the program deletes the closed window, so the focus is back in a box of a hidden window when its
// children are deleted. Every box of every screen dies so, the focus handed on from box to box as they die.
#include "platform/db/database.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/placement.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QWindow>
#include <optional>

using namespace orv;
using namespace orv::test;

namespace {

enum class Way { Deleted, ClosedWhileBusy };

const char* said(Way way) { return way == Way::Deleted ? "deleted" : "closed while busy"; }

// The boxes of the window the user types in, in the order the screen made them (the same for every instance of
// the screen); a list's or a date's own text box is the list's or the date's.
QList<QWidget*> typingBoxes(QWidget* screen)
{
    QList<QWidget*> out;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (w->window() != screen || !takesTyping(w) || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;
        out << w;
    }
    return out;
}

// A list or a date, whose own focus-out takes what was typed as a choice (and emits it).
bool choosesOnLeaving(const QWidget* w)
{
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

bool inside(QWidget* screen, QWidget* w) { return w && (w == screen || screen->isAncestorOf(w)); }

// A control of a screen as another instance of the screen has it: its name, and its place among the controls of
// that name (a screen may make some of its controls only as it is shown).
struct Place {
    QString name;
    int rank = 0;
};

Place placeOf(QWidget* screen, QWidget* w)
{
    int rank = 0;
    for (QWidget* c : screen->findChildren<QWidget*>()) {
        if (c == w) break;
        rank += c->objectName() == w->objectName();
    }
    return {w->objectName(), rank};
}

QWidget* atPlace(QWidget* screen, const Place& p)
{
    int rank = 0;
    for (QWidget* c : screen->findChildren<QWidget*>())
        if (c->objectName() == p.name && rank++ == p.rank) return c;
    return nullptr;
}

// The controls of the screen in the order they die: each before its children, children in the order made.
void inDeathOrder(QObject* o, QList<QWidget*>& out)
{
    for (QObject* c : o->children()) {
        if (auto* w = qobject_cast<QWidget*>(c)) out << w;
        inDeathOrder(c, out);
    }
}

class ScreensDestroyedTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        setAvailableArea({0, 0, 1366, 768});
        addUser("ANA", "segredo");
        loginAs("ANA");
        // Cards numbered 1 and 2: a "2" typed into a number list names one of them.
        for (const int ficha : {1, 2}) {
            db::execute(DataFile::Main, "INSERT INTO obreiros (Sistema, Ficha, nome) VALUES (?, ?, ?)",
                        {ficha, QString::number(ficha), "OBREIRO " + QString::number(ficha)});
            db::execute(DataFile::Main, "INSERT INTO membros (Sistema, Ficha, nome) VALUES (?, ?, ?)",
                        {ficha, QString::number(ficha), "MEMBRO " + QString::number(ficha)});
        }
    }
    void TearDown() override
    {
        setAvailableArea({});
        OrvelaTest::TearDown();
    }

public:
    // The screen shown afresh, as the user opens it; nullptr when it does not stay on view.
    static QWidget* open(const QString& name)
    {
        auto& registry = ScreenRegistry::instance();
        registry.reset();
        registry.show(name, ShowMode::Modeless);
        QWidget* screen = registry.loaded(name);
        QApplication::processEvents();
        if (!screen || !screen->isVisible()) return nullptr;
        QApplication::setActiveWindow(screen);
        return screen;
    }

    struct Death {
        int withFocus = 0; // boxes that had the focus as they died
        QStringList faults;
    };

    // What the screen said while it died.
    Death saidWhileDying(const QString& what, std::size_t before, int withFocus) const
    {
        Death d{withFocus, {}};
        for (std::size_t i = before; i < prompter.calls.size(); ++i)
            d.faults << what + ": said while dying \"" + prompter.calls[i].text + "\"";
        return d;
    }

    // The user in the box (the one the screen opens in when none is given), its list read as a drop-down reads
    // it, and the text typed into it; false when that led elsewhere (a message, another window).
    static bool typeInto(QWidget* screen, QWidget* box, const QString& typed)
    {
        box->setFocus(Qt::MouseFocusReason);
        if (auto* list = qobject_cast<SortedCombo*>(box)) list->dropDown();
        typeText(box, typed);
        return QApplication::focusWidget() == box && ScreenRegistry::instance().loaded(screen->objectName());
    }

    // The screen opened afresh, the user typing into its box at that place (the one it opens in when none is
    // given); then the screen goes the given way.
    Death dies(const QString& name, std::optional<Place> place, Way way, const QString& typed = "2")
    {
        QWidget* screen = open(name);
        if (!screen) return {};
        QWidget* box = place ? atPlace(screen, *place) : QApplication::focusWidget();
        if (!inside(screen, box)) return place ? Death{0, {name + ": no box " + place->name + " this time"}} : Death{};
        if (!typeInto(screen, box, typed)) return {};
        const QString what = QString("%1 (%2, %3)").arg(name, nameOf(box), said(way));
        const QPointer<QWidget> alive(screen);
        if (way == Way::ClosedWhileBusy) {
            screen->windowHandle()->close();
            if (!alive || alive->isVisible()) return {}; // a screen that asked and stayed
            QApplication::setActiveWindow(screen);
            box->setFocus(Qt::ActiveWindowFocusReason);
            if (QApplication::focusWidget() != box) return {0, {what + ": the focus is not back in the closed window"}};
        }
        const std::size_t before = prompter.calls.size();
        if (way == Way::ClosedWhileBusy) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A screen kept loaded when closed (the login) dies only with the program.
        if (alive) delete alive.data();
        return saidWhileDying(what, before, 1);
    }

    // The screen loaded and not shown, as the window system's late word leaves a closed window: active, the
    // focus in one of its boxes. Text typed into each box at those places; then it is deleted, the focus in the
    // first of them to die, and as each dies the focus goes on to the next one, so that each dies holding it.
    Death diesWithTheFocusInEachBox(const QString& name, const QList<Place>& places)
    {
        auto& registry = ScreenRegistry::instance();
        registry.reset();
        QWidget* screen = registry.screen(name);
        if (!screen) return {};
        QApplication::setActiveWindow(screen);
        QList<QWidget*> typed, inOrder;
        for (const Place& p : places)
            if (QWidget* box = atPlace(screen, p); box && typeInto(screen, box, "2")) typed << box;
        inDeathOrder(screen, inOrder);
        QList<QPointer<QWidget>> order;
        for (QWidget* w : std::as_const(inOrder))
            if (typed.contains(w)) order << w;
        if (order.isEmpty()) return {};
        QObject relay;
        int withFocus = 0;
        for (int i = 0; i < order.size(); ++i)
            QObject::connect(order[i], &QObject::destroyed, &relay, [&, i] {
                QWidget* next = i + 1 < order.size() ? order[i + 1].data() : nullptr;
                if (!next) return;
                next->setFocus(Qt::OtherFocusReason);
                withFocus += QApplication::focusWidget() == next;
            });
        order.first()->setFocus(Qt::OtherFocusReason);
        withFocus += QApplication::focusWidget() == order.first();
        const std::size_t before = prompter.calls.size();
        delete screen;
        return saidWhileDying(name + " (deleted hidden)", before, withFocus);
    }
};

struct Typed {
    const char* screen;
    const char* box;
    const char* text;
};

// Each way a screen dies, with the user in that box after typing that text: nothing said, and gone.
void diesEachWay(ScreensDestroyedTest& t, const QList<Typed>& rows)
{
    for (const Typed& r : rows)
        for (const Way way : {Way::Deleted, Way::ClosedWhileBusy}) {
            SCOPED_TRACE(QString("%1 %2 %3").arg(r.screen, r.box, said(way)).toStdString());
            QWidget* screen = t.open(r.screen);
            ASSERT_NE(screen, nullptr);
            QWidget* box = findBox(screen, r.box);
            ASSERT_NE(box, nullptr);
            const auto d = t.dies(r.screen, placeOf(screen, box), way, r.text);
            EXPECT_EQ(d.withFocus, 1);
            EXPECT_TRUE(d.faults.isEmpty()) << d.faults.join('\n').toStdString();
            EXPECT_FALSE(ScreenRegistry::instance().loaded(r.screen));
        }
}

} // namespace

// "Relatório de Obreiros" (Cadastro de Obreiros > Relatorio) opens with the user in its Cargo list; Alt+F4 while
// the program is busy, or the screen deleted, with a rank or a congregation typed into its lists.
TEST_F(ScreensDestroyedTest, TheMinistersReportDiesWithTheUserInItsLists)
{
    diesEachWay(*this, {{"frmrelpastor", "TXTREGISTRO", "PAS"}, {"frmrelpastor", "txtigreja", "SEDE"}});
}

// Cadastro de Obreiros with a number typed into "Numero de Ficha" and not picked: the focus leaving the box takes
// card 2 of its list as the choice. The members' register has the same number list.
TEST_F(ScreensDestroyedTest, TheRegistersDieWithANumberTypedAndNotPicked)
{
    diesEachWay(*this, {{"frmcadobreiros", "txtficha", "2"}, {"Frmmembros", "txtficha", "2"}});
}

// Every registered screen: closed while busy and deleted with the user in the box it opens in, deleted with the
// user in each of its lists, and deleted hidden with the focus in each of its boxes in turn. On the server, where
// every list is read from it and a destruction goes the same way, each screen with the user in the box it opens in.
TEST_F(ScreensDestroyedTest, EveryScreenDiesWithoutRunningOnItsDeadPartsWhateverBoxHoldsTheFocus)
{
    QStringList faults;
    int rows = 0;
    const auto add = [&](const ScreensDestroyedTest::Death& d) {
        rows += d.withFocus;
        faults << d.faults;
    };
    for (const QString& name : ScreenRegistry::instance().names()) {
        for (const Way way : {Way::Deleted, Way::ClosedWhileBusy}) add(dies(name, std::nullopt, way));
        if (onPostgres()) continue;
        QWidget* screen = open(name);
        if (!screen) continue;
        QList<Place> boxes, lists;
        for (QWidget* box : typingBoxes(screen)) {
            boxes << placeOf(screen, box);
            if (choosesOnLeaving(box)) lists << boxes.last();
        }
        for (const Place& list : lists) add(dies(name, list, Way::Deleted));
        add(diesWithTheFocusInEachBox(name, boxes));
    }
    ScreenRegistry::instance().reset();
    EXPECT_GT(rows, onPostgres() ? 100 : 2000);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join('\n').toStdString();
}
