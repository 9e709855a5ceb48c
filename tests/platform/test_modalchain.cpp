#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

using namespace orv;
using namespace orv::test;

namespace {

// A screen with one button that counts its clicks; the window system's blocking of it is followed.
class Contador : public Screen {
public:
    explicit Contador(const QString& nome) : Screen(nome, nome)
    {
        botao = new QPushButton("OK", this);
        (new QVBoxLayout(this))->addWidget(botao);
        QObject::connect(botao, &QPushButton::clicked, this, [this] { ++cliques; });
        resize(200, 100);
        bloqueio = new BlockedInput(this);
    }
    QPushButton* botao;
    BlockedInput* bloqueio;
    int cliques = 0;
};

class ModalChainTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        for (const char* nome : {"tela", "filha", "outra"})
            ScreenRegistry::instance().overrideFactory(nome, [nome] { return new Contador(nome); });
    }
    Contador* tela(const char* nome) { return static_cast<Contador*>(ScreenRegistry::instance().screen(nome)); }
    // Whether a click reaches the screen's button, as the window system delivers it.
    bool tomaClique(const char* nome)
    {
        Contador* t = tela(nome);
        const int antes = t->cliques;
        if (t->bloqueio->blocked) return false;
        userClick(t->botao);
        return t->cliques == antes + 1;
    }
    // The user minimises the window, restores it and closes it.
    static void minimizaRestauraFecha(QWidget* w)
    {
        w->showMinimized();
        QApplication::processEvents();
        w->showNormal();
        QApplication::processEvents();
        w->close();
        QApplication::processEvents();
    }
};

} // namespace

// A window shown without waiting over a modal one becomes the modal one on top; minimised, restored
// and closed, it leaves the modal window below it taking input again, and every window once that
// one is gone. A window the modal one owns takes input beside it and never becomes modal.
TEST_F(ModalChainTest, AWindowMinimisedRestoredAndClosedLeavesNoWindowWithoutInput)
{
    bool filhaBloqueava = true, filhaModal = true, telaComFilha = false, telaDepois = false;
    modal.on("tela", [&](QWidget* t) {
        ScreenRegistry::instance().show("outra", ShowMode::Modeless);
        EXPECT_EQ(QApplication::activeModalWidget(), tela("outra"));
        EXPECT_FALSE(tomaClique("tela"));
        minimizaRestauraFecha(tela("outra"));
        telaDepois = tomaClique("tela");

        tela("filha")->setParent(t, Qt::Window);
        tela("filha")->bloqueio = new BlockedInput(tela("filha"));
        ScreenRegistry::instance().show("filha", ShowMode::Modeless);
        filhaModal = tela("filha")->isModal();
        filhaBloqueava = !tomaClique("filha");
        telaComFilha = tomaClique("tela");
        minimizaRestauraFecha(tela("filha"));
        t->close();
    });
    ScreenRegistry::instance().show("tela", ShowMode::Modal);
    EXPECT_TRUE(telaDepois);
    EXPECT_FALSE(filhaModal);
    EXPECT_FALSE(filhaBloqueava);
    EXPECT_TRUE(telaComFilha);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ScreenRegistry::instance().show("outra", ShowMode::Modeless);
    EXPECT_TRUE(tomaClique("outra"));
}

// A window shown modally by the real modal loop goes on waiting while it is minimised; closed after
// being restored, it ends the wait and leaves every window taking input.
TEST_F(ModalChainTest, AMinimisedModalWindowIsStillWaitedFor)
{
    ModalRunner::install(nullptr);
    QWidget* t = tela("tela");
    bool acabou = false;
    QStringList passos;
    QTimer::singleShot(0, t, [t] { t->showMinimized(); });
    QTimer::singleShot(100, t, [&] {
        passos << (acabou ? "espera acabou" : "ainda esperando");
        passos << (QApplication::activeModalWidget() == t ? "modal" : "sem modal");
        t->showNormal();
        t->close();
    });
    ScreenRegistry::instance().show("tela", ShowMode::Modal);
    acabou = true;
    for (int i = 0; i < 50 && passos.isEmpty(); ++i) QTest::qWait(10);
    EXPECT_EQ(passos, (QStringList{"ainda esperando", "modal"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ScreenRegistry::instance().show("outra", ShowMode::Modeless);
    EXPECT_TRUE(tomaClique("outra"));
}

// A window over a modal one offers no minimise button; minimised all the same by the window system,
// which minimises the windows it stands in front of with it, it is back on view at once with the
// modal window, which takes input again. With no modal window up, windows minimise as ever.
TEST_F(ModalChainTest, WhileAModalWindowIsUpNoWindowStaysMinimised)
{
    bool semBotao = false, filhaDeVolta = false, telaDeVolta = false, telaToma = false;
    modal.on("tela", [&](QWidget* t) {
        tela("filha")->setParent(t, Qt::Window);
        tela("filha")->bloqueio = new BlockedInput(tela("filha"));
        ScreenRegistry::instance().show("filha", ShowMode::Modeless);
        semBotao = !(tela("filha")->windowFlags() & Qt::WindowMinimizeButtonHint);
        tela("filha")->showMinimized();
        t->showMinimized();
        QApplication::processEvents();
        filhaDeVolta = tela("filha")->isVisible() && !tela("filha")->isMinimized();
        telaDeVolta = !t->isMinimized();
        telaToma = tomaClique("tela");
        t->close();
    });
    ScreenRegistry::instance().show("tela", ShowMode::Modal);
    EXPECT_TRUE(semBotao);
    EXPECT_TRUE(filhaDeVolta);
    EXPECT_TRUE(telaDeVolta);
    EXPECT_TRUE(telaToma);
    ScreenRegistry::instance().show("outra", ShowMode::Modeless);
    EXPECT_TRUE(tela("outra")->windowFlags() & Qt::WindowMinimizeButtonHint);
    tela("outra")->showMinimized();
    QApplication::processEvents();
    EXPECT_TRUE(tela("outra")->isMinimized());
}
