// A screen whose own button closes it and then opens another window (a modal screen, a message) stays
// until that click is over: deleted under it, the toolkit's button writes into freed memory when the
// click returns, which corrupts the heap and may crash the program much later (at its end).
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// A screen with a tool button (as a toolbar's keys are) whose click closes the screen and then does `next`.
class Origem : public Screen {
public:
    explicit Origem(std::function<void()> next) : Screen("origem", "Origem")
    {
        botao = new QToolButton(this);
        botao->setText("Abrir");
        (new QVBoxLayout(this))->addWidget(botao);
        resize(200, 100);
        connect(botao, &QToolButton::clicked, this, [this, next] {
            close();
            next();
        });
    }
    QToolButton* botao;
};

class ClosedUnderClickTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        ScreenRegistry::instance().overrideFactory("destino", [] { return new Screen("destino", "Destino"); });
    }
};

} // namespace

TEST_F(ClosedUnderClickTest, AScreenClosedByItsOwnButtonStaysUntilTheClickIsOverWhateverItOpensNext)
{
    enum Depois { TelaModal, TelaModalDoTeste, Mensagem };
    const struct {
        const char* caso;
        Depois depois;
    } casos[] = {
        {"a modal screen, shown as the program shows it", TelaModal},
        {"a modal screen, shown by the tests' stand-in", TelaModalDoTeste},
        {"a message, shown as the program shows it", Mensagem},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QPointer<QWidget> origem;
        bool viva = false, aberta = false;
        // While the window opened next is up, its event loop has run: the closed screen must still be there.
        const auto durante = [&] {
            QApplication::processEvents();
            aberta = true;
            viva = !origem.isNull();
        };
        ScreenRegistry::instance().overrideFactory("origem", [&] {
            return new Origem([&] {
                if (c.depois == Mensagem) MsgBox("Aviso", Buttons::Ok, Icon::Information, "Teste");
                else ScreenRegistry::instance().show("destino", ShowMode::Modal);
            });
        });
        ModalRunner::install(c.depois == TelaModalDoTeste ? static_cast<ModalRunner*>(&modal) : nullptr);
        Prompter::install(c.depois == Mensagem ? nullptr : &prompter);
        modal.on("destino", [&](QWidget* d) {
            durante();
            d->close();
        });
        // The program's own event loops: the user answers once the window is up.
        QTimer quemUsa;
        quemUsa.setInterval(20);
        QObject::connect(&quemUsa, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (aberta || !w->isVisible() || !(box || w->objectName() == "destino")) continue;
                durante();
                if (box) box->accept();
                else w->close();
            }
        });
        quemUsa.start();

        ScreenRegistry::instance().show("origem", ShowMode::Modeless);
        origem = ScreenRegistry::instance().loaded("origem");
        ASSERT_TRUE(origem);
        userClick(static_cast<Origem*>(origem.data())->botao);
        quemUsa.stop();

        EXPECT_TRUE(aberta);
        EXPECT_TRUE(viva);
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("origem"));
        // Once the click is over it goes, and the next show builds it afresh.
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(origem.isNull());
        Prompter::install(&prompter);
    }
}
