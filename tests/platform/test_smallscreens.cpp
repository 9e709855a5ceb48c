// Every screen of the program on the available areas of small displays.
#include "platform/ui/placement.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "shell/usersfile.h"
#include "support/fixture.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

// A control as the user sees it: where it stands in the window, and a name that tells it apart
// in another opening of the same screen.
struct Controle {
    QString chave;
    QRect lugar;
    bool naBarra = false; // a key of a toolbar
};

bool daMoldura(const QWidget* w)
{
    const QString n = w->objectName();
    return n == "rolagemJanela" || n == "conteudoJanela" || n == "qt_scrollarea_viewport";
}

// The program's own controls: named ones, and unnamed captions and buttons by their text. Qt's
// inner parts (a combo's editor, a view's scroll bars) come and go with the size and are left out.
QString nomeDe(const QWidget* w)
{
    const QString n = w->objectName();
    if (!n.isEmpty()) return n.startsWith("qt_") || daMoldura(w) ? QString() : n;
    if (auto* l = qobject_cast<const QLabel*>(w); l && !l->text().isEmpty()) return "rótulo " + l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w); b && !b->text().isEmpty()) return "botão " + b->text();
    return {};
}

QList<Controle> controlesVisiveis(QWidget* janela)
{
    QList<Controle> out;
    QHash<QString, int> vistos;
    for (QWidget* c : janela->findChildren<QWidget*>()) {
        if (c->isWindow() || !c->isVisible() || nomeDe(c).isEmpty()) continue;
        QStringList caminho;
        bool interno = false;
        for (const QWidget* p = c; p && p != janela; p = p->parentWidget()) {
            if (daMoldura(p)) continue;
            const QString n = nomeDe(p);
            if (n.isEmpty() && p != c) continue;
            interno = interno || p->objectName().startsWith("qt_");
            caminho.prepend(n);
        }
        if (interno) continue;
        QString chave = caminho.join('/');
        if (const int n = vistos[chave]++) chave += QString("#%1").arg(n + 1);
        bool naBarra = false;
        for (const QWidget* p = c; p && !naBarra; p = p->parentWidget()) naBarra = qobject_cast<const QToolBar*>(p);
        QRect lugar(c->mapTo(janela, QPoint(0, 0)), c->size());
        // A window that scrolls is measured unrolled: what stays in view below or beside the part that
        // scrolls stands after all of its contents, as it stood before.
        if (auto* rolagem = janela->findChild<QScrollArea*>("rolagemJanela"); rolagem && !rolagem->isAncestorOf(c)) {
            const QRect vista(rolagem->viewport()->mapTo(janela, QPoint(0, 0)), rolagem->viewport()->size());
            const QSize oculto = rolagem->widget()->size() - vista.size();
            if (lugar.top() > vista.bottom()) lugar.translate(0, qMax(0, oculto.height()));
            if (lugar.left() > vista.right()) lugar.translate(qMax(0, oculto.width()), 0);
        }
        out.push_back({chave, lugar, naBarra});
    }
    return out;
}

// The user sees the box: whole, or one wider than the view from its left edge, as much as the view holds.
bool seVe(QWidget* caixa)
{
    if (inSight(caixa)) return true;
    auto* rolagem = caixa->window()->findChild<QScrollArea*>("rolagemJanela");
    if (!rolagem || !rolagem->isAncestorOf(caixa)) return false;
    const QRect vista = rolagem->viewport()->rect();
    const QRect lugar(caixa->mapTo(rolagem->viewport(), QPoint()), caixa->size());
    return lugar.width() > vista.width() && lugar.left() >= 0 && lugar.top() >= 0 && lugar.bottom() <= vista.bottom();
}

class SmallScreens : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ADMIN", "segredo", shell::rightNames());
        loginAs("ADMIN");
    }
    void TearDown() override
    {
        setAvailableArea({});
        OrvelaTest::TearDown();
    }
    // The screen opened afresh on that area; nullptr when it does not stay on view.
    QWidget* abrir(const QString& nome, const QRect& area)
    {
        auto& registro = ScreenRegistry::instance();
        registro.reset();
        setAvailableArea(area);
        registro.show(nome, ShowMode::Modeless);
        QApplication::processEvents();
        QWidget* w = registro.loaded(nome);
        if (!w || !w->isVisible()) return nullptr;
        // On a window system the window manager makes it the active one a moment later.
        (void)QTest::qWaitForWindowActive(w, 2000);
        return w;
    }
    static void ativar(QWidget* w)
    {
        w->activateWindow();
        QApplication::setActiveWindow(w);
        (void)QTest::qWaitForWindowActive(w, 2000);
        QApplication::processEvents();
    }
    // A screen of forty boxes, opened on an area a tenth of its height, the focus on the box named.
    QWidget* abrirTelaLonga(const QString& foco = {})
    {
        ScreenRegistry::instance().overrideFactory("teladelonga", [foco] {
            auto* tela = new Screen("teladelonga", "Tela longa");
            auto* coluna = new QVBoxLayout(tela);
            for (int i = 1; i <= 40; ++i) {
                auto* caixa = new QLineEdit(tela);
                caixa->setObjectName(QString("caixa%1").arg(i));
                coluna->addWidget(caixa);
            }
            if (!foco.isEmpty()) tela->findChild<QLineEdit*>(foco)->setFocus();
            return static_cast<QWidget*>(tela);
        });
        setAvailableArea(QRect(0, 0, 1024, 400));
        ScreenRegistry::instance().show("teladelonga", ShowMode::Modeless);
        QApplication::processEvents();
        QWidget* w = ScreenRegistry::instance().loaded("teladelonga");
        if (w) (void)QTest::qWaitForWindowActive(w, 2000);
        return w;
    }
};

} // namespace

// A window too tall for the area scrolls; the controls that its screen hides stay hidden (a hidden
// login-name box that appeared took typed text into the stored rows), and the others keep where
// they stand against each other.
TEST_F(SmallScreens, EveryScreenKeepsItsHiddenControlsHiddenAndItsPlacesWhenItScrolls)
{
    const QRect grande(0, 0, 3840, 2160);
    const QList<QRect> areas = {{0, 0, 1366, 768}, {0, 0, 1366, 712}, {0, 0, 1280, 720}, {0, 0, 1024, 600}};
    const QStringList nomes = ScreenRegistry::instance().names();
    ASSERT_GT(nomes.size(), 50);
    int rolaram = 0;
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        QWidget* cheia = abrir(nome, grande);
        if (!cheia) continue;
        EXPECT_EQ(cheia->findChild<QScrollArea*>("rolagemJanela"), nullptr);
        const QList<Controle> antes = controlesVisiveis(cheia);
        QHash<QString, QRect> lugarAntes;
        for (const Controle& c : antes) lugarAntes.insert(c.chave, c.lugar);
        for (const QRect& area : areas) {
            SCOPED_TRACE(QString("%1x%2").arg(area.width()).arg(area.height()).toStdString());
            QWidget* w = abrir(nome, area);
            ASSERT_NE(w, nullptr);
            const QList<Controle> depois = controlesVisiveis(w);
            QStringList chavesAntes, chavesDepois;
            for (const Controle& c : antes) chavesAntes << c.chave;
            for (const Controle& c : depois) chavesDepois << c.chave;
            chavesAntes.sort();
            chavesDepois.sort();
            // A toolbar too narrow for its keys puts the last ones behind its "more" button.
            QStringList transbordadas;
            for (QToolBar* barra : w->findChildren<QToolBar*>())
                if (auto* mais = barra->findChild<QWidget*>("qt_toolbar_ext_button"); mais && mais->isVisible())
                    transbordadas << barra->objectName() + "/";
            const auto naExtensao = [&](const QString& k) {
                return std::any_of(transbordadas.begin(), transbordadas.end(),
                                   [&](const QString& b) { return k.contains(b); });
            };
            QStringList faltam, sobram;
            for (const QString& k : chavesAntes)
                if (!chavesDepois.contains(k) && !naExtensao(k)) faltam << k;
            for (const QString& k : chavesDepois)
                if (!chavesAntes.contains(k)) sobram << k;
            EXPECT_EQ(faltam, QStringList()); // hidden by the smaller area
            EXPECT_EQ(sobram, QStringList()); // shown by it
            // Against each other: what stood wholly left of another in its row (or above another in
            // its column) still does. A toolbar's keys flow onto more rows when narrow.
            for (const Controle& a : depois)
                for (const Controle& b : depois) {
                    if (a.naBarra || b.naBarra || !lugarAntes.contains(a.chave) || !lugarAntes.contains(b.chave))
                        continue;
                    const QRect a0 = lugarAntes[a.chave], b0 = lugarAntes[b.chave];
                    const bool mesmaLinha = a0.top() <= b0.bottom() && b0.top() <= a0.bottom();
                    const bool mesmaColuna = a0.left() <= b0.right() && b0.left() <= a0.right();
                    if (mesmaLinha && a0.right() < b0.left())
                        EXPECT_LT(a.lugar.right(), b.lugar.left())
                            << a.chave.toStdString() << " | " << b.chave.toStdString();
                    if (mesmaColuna && a0.bottom() < b0.top())
                        EXPECT_LT(a.lugar.bottom(), b.lugar.top())
                            << a.chave.toStdString() << " | " << b.chave.toStdString();
                }
            // A scroll area only where the contents do not fit the window.
            if (auto* rolagem = w->findChild<QScrollArea*>("rolagemJanela")) {
                ++rolaram;
                const QSize precisa = rolagem->widget()->minimumSize().expandedTo(rolagem->widget()->minimumSizeHint());
                const QSize cabe = rolagem->maximumViewportSize();
                EXPECT_TRUE(precisa.width() > cabe.width() || precisa.height() > cabe.height())
                    << precisa.width() << "x" << precisa.height() << " in " << cabe.width() << "x" << cabe.height();
            }
        }
    }
    EXPECT_GT(rolaram, 0); // the small areas do make some screens scroll
}

// Screens that fit the width of a 1024×600 display: they may scroll down, never sideways, and their
// names still show whole.
TEST_F(SmallScreens, TheReceivablesFitTheWidthOfA1024x600Display)
{
    for (const char* nome : {"frmreceber"}) {
        SCOPED_TRACE(nome);
        QWidget* w = abrir(nome, {0, 0, 1024, 600});
        ASSERT_NE(w, nullptr);
        if (auto* rolagem = w->findChild<QScrollArea*>("rolagemJanela")) {
            const QWidget* conteudo = rolagem->widget();
            const int precisa = conteudo->minimumSize().expandedTo(conteudo->minimumSizeHint()).width();
            EXPECT_LE(precisa, rolagem->viewport()->width());
            EXPECT_FALSE(rolagem->horizontalScrollBar()->isVisible());
        }
        EXPECT_LE(w->frameGeometry().width(), 1024);
    }
}

// On a system set to C.UTF-8, as the tests run, every date picker of the program shows its date the
// Brazilian way ("14 Dec 2026 05:22:21" was shown), and its calendar speaks Portuguese.
TEST_F(SmallScreens, EveryDatePickerShowsTheBrazilianForm)
{
    EXPECT_EQ(QLocale().name(), "pt_BR");
    const QRegularExpression brasileira(R"(^\d\d/\d\d/\d{4}( \d\d:\d\d(:\d\d)?)?$)");
    int pickers = 0;
    for (const QString& nome : ScreenRegistry::instance().names()) {
        SCOPED_TRACE(nome.toStdString());
        QWidget* w = abrir(nome, {0, 0, 3840, 2160});
        if (!w) continue;
        for (QDateTimeEdit* d : w->findChildren<QDateTimeEdit*>()) {
            ++pickers;
            d->setDateTime(QDateTime(QDate(2026, 12, 14), QTime(5, 22, 21)));
            EXPECT_TRUE(brasileira.match(d->text()).hasMatch())
                << d->objectName().toStdString() << " " << d->text().toStdString();
            EXPECT_TRUE(d->text().startsWith("14/12/2026")) << d->objectName().toStdString();
            EXPECT_EQ(d->locale().name(), "pt_BR") << d->objectName().toStdString();
        }
    }
    EXPECT_GT(pickers, 10);
}

// A window shrunk to a small display scrolls: the box its screen opens in, below the first view, is brought
// into view, and what is typed at once goes there, where the user sees it.
TEST_F(SmallScreens, AWindowThatScrollsOpensWithItsFirstBoxInView)
{
    // As a screen chooses its first box.
    QWidget* tela = abrirTelaLonga("caixa35");
    ASSERT_TRUE(tela && tela->isVisible());
    auto* rolagem = tela->findChild<QScrollArea*>("rolagemJanela");
    ASSERT_NE(rolagem, nullptr);
    auto* caixa = tela->findChild<QLineEdit*>("caixa35");
    EXPECT_EQ(QApplication::focusWidget(), caixa);
    const QRect vista(rolagem->viewport()->mapTo(tela, QPoint()), rolagem->viewport()->size());
    EXPECT_TRUE(vista.contains(QRect(caixa->mapTo(tela, QPoint()), caixa->size())));
    userTypes(tela, "abc");
    EXPECT_EQ(caixa->text(), "abc");
}

// On a small display every window that scrolls keeps the focus in view as it moves: Enter from box to box (as the
// user fills a form) and a command that sends the focus to a box never leave the user typing into a box below or
// beside the part shown. A click is left where the user put it.
TEST_F(SmallScreens, TheFocusMovedByEnterOrByTheScreenIsAlwaysInView)
{
    const QRect pequena(0, 0, 1024, 600);
    int rolaram = 0, passos = 0;
    for (const QString& nome : ScreenRegistry::instance().names()) {
        SCOPED_TRACE(nome.toStdString());
        QWidget* w = abrir(nome, pequena);
        if (!w || !w->findChild<QScrollArea*>("rolagemJanela")) continue;
        ++rolaram;
        QWidget* inicio = nullptr;
        for (int i = 0; i < 60; ++i) {
            focusNextField(w);
            QApplication::processEvents();
            QWidget* foco = QApplication::focusWidget();
            if (!foco || foco == inicio) break;
            if (!inicio) inicio = foco;
            ++passos;
            if (takesTyping(foco)) EXPECT_TRUE(seVe(foco)) << foco->objectName().toStdString();
        }
    }
    EXPECT_GT(rolaram, 10);
    EXPECT_GT(passos, 200);

    // A command of the screen sends the focus to a box below the part shown.
    ScreenRegistry::instance().reset();
    QWidget* tela = abrirTelaLonga();
    ASSERT_TRUE(tela && tela->isVisible());
    auto* caixa = tela->findChild<QLineEdit*>("caixa38");
    ASSERT_FALSE(inSight(caixa));
    caixa->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(inSight(caixa));
    userTypes(tela, "abc");
    EXPECT_EQ(caixa->text(), "abc");

    // A box chosen while another window is in front (the program's message) comes into view when the window is
    // back; the box the user left, scrolled out of view with the scroll bar, comes back without the view moving
    // (a click that brings the window back lands where the user sees).
    auto* rolagem = tela->findChild<QScrollArea*>("rolagemJanela");
    QWidget mensagem;
    mensagem.resize(200, 100);
    mensagem.show();
    const auto atras = [&](const std::function<void()>& enquanto) {
        ativar(&mensagem);
        enquanto();
        ativar(tela);
    };
    auto* primeira = tela->findChild<QLineEdit*>("caixa1");
    atras([&] { primeira->setFocus(); });
    EXPECT_EQ(QApplication::focusWidget(), primeira);
    EXPECT_TRUE(inSight(primeira));
    rolagem->verticalScrollBar()->setValue(rolagem->verticalScrollBar()->maximum());
    ASSERT_FALSE(inSight(primeira));
    atras([] {});
    EXPECT_EQ(QApplication::focusWidget(), primeira);
    EXPECT_EQ(rolagem->verticalScrollBar()->value(), rolagem->verticalScrollBar()->maximum());
}
