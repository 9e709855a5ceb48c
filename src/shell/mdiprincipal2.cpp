#include "shell/mdiprincipal2.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "shell/operacaoarquivos.h"
#include "platform/db/database.h"
#include "platform/os/machine.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "shell/dispatch.h"
#include "shell/frmlogin.h"
#include <QCloseEvent>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("MDIPrincipal2", MDIPrincipal2);

using shell::Action;
using shell::Binding;
using shell::Place;

namespace {
const QColor kVerde(0xC0, 0xFF, 0xC0);   // &HC0FFC0
const QColor kAmarelo(0xFF, 0xFF, 0xC0); // &HC0FFFF
const QString kSemTela = QStringLiteral("Tela não disponível nesta versão.");

const QString kVersiculo = QStringLiteral(
    "Não desaparecia de diante do povo a coluna de nuvem de dia, nem a coluna de fogo de noite. Ex. 13.22");

void pinta(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    w->setPalette(p);
}
} // namespace

MDIPrincipal2::MDIPrincipal2() : Screen("MDIPrincipal2", titulo::kVoved + " - Versão 10.2")
{
    resize(1180, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Picture1 = new QFrame(this);
    Picture1->setObjectName("Picture1");
    layout->addWidget(Picture1, 1);
    m_area = new QVBoxLayout(Picture1);
    LABEL3 = new QLabel(Picture1);
    LABEL3->setObjectName("LABEL3");
    // The text is far wider than the window; it must not widen it.
    LABEL3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    QFont f = LABEL3->font();
    f.setBold(true);
    LABEL3->setFont(f);
    m_area->addWidget(LABEL3);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    for (int i = 1; i <= 6; ++i) {
        auto* panel = new QLabel(StatusBar1);
        panel->setObjectName(QString("Panel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        StatusBar1->addPermanentWidget(panel, i >= 5 ? 2 : 0);
        m_panels.push_back(panel);
    }
    layout->addWidget(StatusBar1);
    setPanelText(1, "Gerenciamento de Igrejas");
    setPanelText(2, ptbr::formatDate(QDate::currentDate()));
    // Caps Lock and Num Lock (panels 3 and 4) have no portable reading; they stay blank.

    Timer3 = new QTimer(this);
    Timer3->setObjectName("Timer3");
    connect(Timer3, &QTimer::timeout, this, &MDIPrincipal2::rolaBanner);
    connect(Timer3, &QTimer::timeout, this, [this] {
        const QString hoje = ptbr::formatDate(QDate::currentDate());
        if (panelText(2) != hoje) setPanelText(2, hoje);
    });

    // The menu bar with its menus, the toolbar's keys and the picture area are built once the window
    // has been painted (completar), so that the wait after a login ends with the window on the screen.
}

void MDIPrincipal2::completar()
{
    if (m_completa) return;
    m_completa = true;
    MenuBar1 = new QMenuBar(this);
    MenuBar1->setObjectName("MenuBar1");
    static_cast<QVBoxLayout*>(layout())->setMenuBar(MenuBar1);
    MenuBar1->show();
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, Toolbar1);
    Toolbar1->show();
    // Built after the first paint: it keeps its place as the controls shown at opening do.
    keepPlaceWhenHidden({Toolbar1});
    connect(Toolbar1, &QToolBar::actionTriggered, this, [this](QAction* a) { toolbarClick(a->data().toString()); });
    buildMenus();
    for (const Binding& b : shell::bindings()) {
        if (b.place != Place::Toolbar) continue;
        QAction* a = Toolbar1->addAction(b.caption);
        a->setObjectName(b.entry);
        a->setToolTip(b.entry);
        a->setData(b.entry);
        m_entries.push_back({&b, a, nullptr, b.entry});
    }
    buildPictureArea();
    atualiza();
}

void MDIPrincipal2::paintEvent(QPaintEvent* e)
{
    Screen::paintEvent(e);
    if (!m_completa && !m_agendada) {
        m_agendada = true;
        QTimer::singleShot(0, this, &MDIPrincipal2::completar);
    }
}

void MDIPrincipal2::buildMenus()
{
    QHash<QString, QMenu*> menus;
    for (const Binding& b : shell::bindings()) {
        if (b.place != Place::Menu) continue;
        const QStringList parts = b.entry.split(" > ");
        QMenu* parent = nullptr;
        QString path;
        for (int i = 0; i + 1 < parts.size(); ++i) {
            path += (i ? " > " : "") + parts[i];
            QMenu*& m = menus[path];
            if (!m) {
                m = parent ? parent->addMenu(parts[i]) : MenuBar1->addMenu(parts[i]);
                if (!parent) connect(m, &QMenu::aboutToShow, this, &MDIPrincipal2::atualizaEntradas);
                m->setToolTipsVisible(true);
                m_menus.push_back(m);
            }
            parent = m;
        }
        if (b.action == Action::Separator) {
            if (parent) parent->addSeparator();
            continue;
        }
        QAction* a = parent ? parent->addAction(parts.last()) : MenuBar1->addAction(parts.last());
        connect(a, &QAction::triggered, this, [this, bp = &b] { aciona(*bp); });
        m_entries.push_back({&b, a, nullptr, a->toolTip()});
    }
}

void MDIPrincipal2::buildPictureArea()
{
    // The picture buttons in one row along the top, every one in sight.
    Picture2 = new QWidget(Picture1);
    Picture2->setObjectName("Picture2");
    auto* row = new QHBoxLayout(Picture2);
    row->setContentsMargins(0, 0, 0, 0);

    // The command buttons side by side in a grid on the right, none over another.
    auto* grid = new QGridLayout;
    int n = 0;
    for (const Binding& b : shell::bindings()) {
        if (b.place == Place::Picture) {
            auto* pic = new ClickLabel(b.caption.trimmed(), Picture2);
            pic->setObjectName(b.entry);
            pic->setToolTip(b.caption.trimmed());
            pic->setAlignment(Qt::AlignCenter);
            pic->setWordWrap(true);
            pic->setFixedSize(96, 64);
            pic->setFrameShape(QFrame::Box);
            pic->setAutoFillBackground(true);
            pinta(pic, kVerde);
            pic->installEventFilter(this);
            connect(pic, &ClickLabel::clicked, this, [this, pic, bp = &b] {
                if (pic->isEnabled()) aciona(*bp);
            });
            row->addWidget(pic);
            m_pictures.push_back(pic);
            m_entries.push_back({&b, nullptr, pic, pic->toolTip()});
        } else if (b.place == Place::Button) {
            auto* btn = new QPushButton(b.caption, Picture1);
            btn->setObjectName(b.entry);
            btn->setMinimumWidth(140);
            connect(btn, &QPushButton::clicked, this, [this, bp = &b] { aciona(*bp); });
            grid->addWidget(btn, n / 3, n % 3);
            btn->show(); // the window may be on the screen already
            ++n;
            m_entries.push_back({&b, nullptr, btn, btn->toolTip()});
        }
    }
    row->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addStretch(1);
    middle->addLayout(grid);
    // Above the banner, which is there from the start.
    m_area->insertWidget(0, Picture2);
    m_area->insertStretch(1, 1);
    m_area->insertLayout(2, middle);
    m_area->insertStretch(3, 1);
    Picture2->show();
}

void MDIPrincipal2::load()
{
    try {
        db::open(DataFile::Main);
    } catch (const Error& e) {
        // Nothing can work without the main data file: say so and end the run.
        m_falhou = true;
        const QString onde = db::engine() == db::Engine::Postgres ? "os dados principais no " + db::serverInWords()
                                                                  : QString("o arquivo de dados principal");
        MsgBox("Não foi possível abrir " + onde + ". O sistema será encerrado.\n" + e.description(), Buttons::Ok,
               Icon::Critical, titulo::kVoved);
        RegistraErro(e);
        m_encerrando = true;
        endProgram();
        return;
    }
    LABEL3->setText(textoBanner());
    Timer3->start(150);
    setPanelText(5, " Usuário de Rede Windows:  " + machineUserName());
    setPanelText(6, "Usuário do  Sistema Cavel: ");
}

QString MDIPrincipal2::textoBanner()
{
    return "* " + Settings::instance().value("church_name").toUpper() + " * " + kVersiculo + " *" + QString(137, ' ');
}

void MDIPrincipal2::rolaBanner()
{
    const QString t = LABEL3->text();
    if (t.size() > 1) LABEL3->setText(t.mid(1) + t.front());
}

void MDIPrincipal2::toolbarClick(const QString& key)
{
    const Binding* b = shell::findBinding(Place::Toolbar, key);
    if (b && shell::isEnabled(*b)) aciona(*b);
}

void MDIPrincipal2::aciona(const Binding& b)
{
    switch (b.action) {
    case Action::Open: shell::openBinding(b); break;
    case Action::LeaveAsk:
        if (MsgBox("Quer sair do sistema ?", Buttons::YesNo, Icon::None, "ORVELA") == AnswerYes) encerra();
        break;
    case Action::LeaveWarn:
        if (MsgBox("Deseja sair do Sistema?", Buttons::YesNo, Icon::Warning, "Atenção") == AnswerYes) close();
        break;
    case Action::EndNow: encerra(); break;
    case Action::Relogin:
        if (auto* login = ScreenRegistry::instance().get<FrmLogin>("frmlogin")) login->relogin();
        break;
    case Action::Lock:
        if (auto* login = ScreenRegistry::instance().get<FrmLogin>("frmlogin")) login->bloquear();
        break;
    case Action::FormatDiskette: FormataDisquete(this, "A"); break;
    case Action::Nothing:
    case Action::Separator: break;
    }
}

void MDIPrincipal2::atualizaEntradas()
{
    completar();
    atualiza();
}

void MDIPrincipal2::atualiza()
{
    for (const Entry& e : m_entries) {
        const bool on = shell::isEnabled(*e.binding);
        // An entry whose screen this program does not have yet says so.
        const QString dica = e.binding->action == Action::Open && !shell::isAvailable(*e.binding) ? kSemTela : e.dica;
        if (e.action) {
            e.action->setEnabled(on);
            e.action->setToolTip(dica);
        }
        if (e.widget) {
            e.widget->setEnabled(on);
            e.widget->setToolTip(dica);
        }
    }
    // A picture that can no longer be pressed loses its hover colour.
    for (ClickLabel* pic : m_pictures)
        if (!pic->isEnabled()) pinta(pic, kVerde);
    // A menu is usable when something in it is; submenus come after their parents.
    for (auto it = m_menus.rbegin(); it != m_menus.rend(); ++it) {
        bool any = false;
        for (QAction* a : (*it)->actions()) any = any || (!a->isSeparator() && a->isEnabled());
        (*it)->menuAction()->setEnabled(any);
    }
}

void MDIPrincipal2::setPanelText(int panel, const QString& text)
{
    if (panel >= 1 && panel <= int(m_panels.size())) m_panels[panel - 1]->setText(text);
}

QString MDIPrincipal2::panelText(int panel) const
{
    return panel >= 1 && panel <= int(m_panels.size()) ? m_panels[panel - 1]->text() : QString();
}

QAction* MDIPrincipal2::menuEntry(const QString& path)
{
    completar();
    for (const Entry& e : m_entries)
        if (e.binding->place == Place::Menu && e.binding->entry == path) return e.action;
    return nullptr;
}

QAction* MDIPrincipal2::toolbarButton(const QString& key)
{
    completar();
    for (const Entry& e : m_entries)
        if (e.binding->place == Place::Toolbar && e.binding->entry == key) return e.action;
    return nullptr;
}

QWidget* MDIPrincipal2::control(const QString& name)
{
    completar();
    return findChild<QWidget*>(name);
}

bool MDIPrincipal2::eventFilter(QObject* watched, QEvent* e)
{
    // A disabled picture sees no mouse, as the legacy controls did: only enabled ones take the hover colour.
    auto* alvo = qobject_cast<QWidget*>(watched);
    if (e->type() == QEvent::Enter && alvo && alvo->isEnabled())
        for (ClickLabel* pic : m_pictures) pinta(pic, pic == watched ? kAmarelo : kVerde);
    return Screen::eventFilter(watched, e);
}

void MDIPrincipal2::showEvent(QShowEvent* e)
{
    atualiza();
    Screen::showEvent(e);
}

void MDIPrincipal2::setVisible(bool visible)
{
    // After a failed load the window is never shown; the run is ending.
    if (visible && m_falhou) return;
    Screen::setVisible(visible);
}

bool MDIPrincipal2::encerra()
{
    m_encerrando = true;
    if (endProgram()) return true;
    m_encerrando = false;
    return false;
}

void MDIPrincipal2::closeEvent(QCloseEvent* e)
{
    // Closing the main window, however it happens, ends the program without a question of its own; a screen
    // that asks its own and is answered No keeps both open.
    if (!m_encerrando && !encerra()) {
        e->ignore();
        return;
    }
    e->accept();
}

} // namespace orv
