// What a user reads on every screen, on a 1366×768 display and on a 1024×600 one: captions against
// the pixels behind them (also when the window scrolls), window titles, grid headings in the font
// the header draws them in, and toolbars and command rows in view.
#include "platform/db/database.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/placement.h"
#include "platform/ui/screenregistry.h"
#include "shell/authorization/frmautorizacao.h"
#include "support/fixture.h"
#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

constexpr QRect kLarge{0, 0, 1366, 768};
constexpr QRect kSmall{0, 0, 1024, 600};
// The window manager's frame around a window (offscreen there is none to measure).
constexpr int kFrameWidth = 8;
// The least contrast between a caption's letters and what they stand on (the ratio asked of large
// text and of controls: black on the dark end of a painted background has 1, white on light grey 1.3).
constexpr double kLeastContrast = 3.0;
// Beside its title a title bar draws the window's icon and three buttons, each about 24 px square,
// and a margin at each end.
constexpr int kTitleBarControls = 4 * 24 + 16;

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

QString describe(const QWidget* w, const QString& text = {})
{
    const QString name = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
    return text.isEmpty() ? name : QString("%1 \"%2\"").arg(name, text);
}

// Relative luminance and contrast ratio, as the accessibility guidelines define them.
double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

int distance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// A caption the user reads: where its letters are drawn and how to take them away for a moment.
struct Caption {
    QWidget* control;
    QString text;
    QRect letters; // in the control
    std::function<void(const QString&)> setText;
};

QList<Caption> captionsOf(QWidget* window)
{
    QList<Caption> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || !w->isEnabled()) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->text().trimmed().isEmpty() || !l->pixmap().isNull()) continue;
            // Where the text is drawn: a wrapped text takes the whole label.
            QRect letters = l->contentsRect();
            if (!l->wordWrap()) {
                const QStringList lines = l->text().split('\n');
                int widest = 0;
                for (const QString& line : lines) widest = qMax(widest, l->fontMetrics().horizontalAdvance(line));
                const QSize size(widest + 2, l->fontMetrics().height() * int(lines.size()));
                letters = QStyle::alignedRect(l->layoutDirection(), l->alignment(), size, letters) & letters;
            }
            out.push_back({l, l->text(), letters, [l](const QString& t) { l->setText(t); }});
        } else if (auto* b = qobject_cast<QAbstractButton*>(w);
                   b && (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))) {
            if (b->text().trimmed().isEmpty()) continue;
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const auto part =
                qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
            out.push_back(
                {b, b->text(), b->style()->subElementRect(part, &opt, b), [b](const QString& t) { b->setText(t); }});
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (g->title().trimmed().isEmpty()) continue;
            // The title stands in the frame's top strip.
            const QRect r = QRect(0, 0, g->width(), g->fontMetrics().height() + 4) & g->rect();
            out.push_back({g, g->title(), r, [g](const QString& t) { g->setTitle(t); }});
        }
    }
    return out;
}

// The part of the control the window shows now, in the window's coordinates: a scrolling window
// shows what lies inside its viewport.
QRect onView(QWidget* window, const QWidget* w, const QRect& part)
{
    QRect r = QRect(w->mapTo(window, part.topLeft()), part.size()) & window->rect();
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); area && area->viewport() == p)
            r &= QRect(p->mapTo(window, QPoint()), p->size());
    return r;
}

// The lowest contrast between the caption's letters and the pixels behind them as the window
// shows them (the caption drawn, then the same place without it); 1 when no letter shows.
// A negative value: the caption is not on view.
double lowestContrast(QWidget* window, const Caption& c)
{
    // A caption cut by the edge of the view is judged where the view shows it whole.
    const QRect r = onView(window, c.control, c.letters);
    if (r.size() != c.letters.size() || r.isEmpty()) return -1;
    const QImage with = window->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    c.setText(QStringLiteral(" ")); // a blank keeps the control's shape (a frame's title its place)
    const QImage without = window->grab(r).toImage().convertToFormat(QImage::Format_RGB32);
    c.setText(c.text);
    QRgb ink = 0;
    int farthest = -1;
    QList<QPoint> letters;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x) {
            const int d = distance(with.pixel(x, y), without.pixel(x, y));
            if (d == 0) continue;
            letters << QPoint(x, y);
            if (d > farthest) farthest = d, ink = with.pixel(x, y);
        }
    if (letters.isEmpty()) return 1.0;
    double lowest = 21.0;
    for (const QPoint& p : letters) lowest = qMin(lowest, contrast(ink, without.pixel(p)));
    return lowest;
}

// What the program writes into a label that is empty until then (a status, a value).
const QString kWritten = QStringLiteral("Sistema Bloqueado pelo Usuário");

void captionsReadable(QWidget* window, QStringList& faults, const QString& where)
{
    // The labels the program fills later are read with a text in them.
    QList<QLabel*> filled;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->window() == window && l->isVisible() && !l->objectName().isEmpty() && l->text().isEmpty() &&
            l->pixmap().isNull() && !qobject_cast<ClickLabel*>(l)) {
            l->setText(kWritten);
            filled << l;
        }
    for (const Caption& c : captionsOf(window)) {
        const double least = lowestContrast(window, c);
        if (least >= 0 && least < kLeastContrast)
            faults << QString("%1 %2: contrast %3").arg(describe(c.control, c.text), where).arg(least, 0, 'f', 2);
    }
    for (QLabel* l : filled) l->clear();
}

QScrollArea* scrolling(QWidget* window) { return window->findChild<QScrollArea*>("rolagemJanela"); }

void scrollToEnd(QScrollArea* s, bool end)
{
    for (QScrollBar* b : {s->verticalScrollBar(), s->horizontalScrollBar()}) b->setValue(end ? b->maximum() : 0);
    settle();
}

void captionsReadableAlsoScrolled(QWidget* window, QStringList& faults)
{
    captionsReadable(window, faults, "");
    if (QScrollArea* s = scrolling(window)) {
        scrollToEnd(s, true);
        captionsReadable(window, faults, "(scrolled)");
        scrollToEnd(s, false);
    }
}

void titleWhole(QWidget* window, QStringList& faults)
{
    if (window->windowFlags() & Qt::FramelessWindowHint) return;
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int need = QFontMetrics(bold).horizontalAdvance(window->windowTitle().trimmed()) + kTitleBarControls;
    if (window->width() < need)
        faults << QString("title \"%1\" needs %2 px, the window has %3")
                      .arg(window->windowTitle())
                      .arg(need)
                      .arg(window->width());
}

// A header draws a heading bold while its column holds a selected cell (a grid that selects whole
// rows: every heading), so a heading needs its width in bold.
void headingsWholeInTheHeadersFont(QWidget* window, QStringList& faults)
{
    for (QTableView* grid : window->findChildren<QTableView*>()) {
        QHeaderView* h = grid->horizontalHeader();
        if (!grid->isVisible() || !grid->model() || !h->isVisible()) continue;
        QFont font = h->font();
        if (h->highlightSections()) font.setBold(true);
        const QFontMetrics fm(font);
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < h->count(); ++c) {
            const QString text = grid->model()->headerData(c, Qt::Horizontal).toString();
            if (text.trimmed().isEmpty() || h->isSectionHidden(c) || h->sectionSize(c) == 0) continue;
            int widest = 0;
            for (const QString& line : text.split('\n')) widest = qMax(widest, fm.horizontalAdvance(line));
            int need = widest + 2 * margin;
            if (h->isSortIndicatorShown())
                need += h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + margin;
            if (need > h->sectionSize(c))
                faults << QString("%1 heading \"%2\" needs %3 px, has %4")
                              .arg(describe(grid))
                              .arg(text)
                              .arg(need)
                              .arg(h->sectionSize(c));
        }
    }
}

// Whether the layout holds a row of at least two buttons and nothing else but room.
bool commandRow(QLayoutItem* item)
{
    QLayout* l = item->layout();
    if (!l) return false;
    int buttons = 0;
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* it = l->itemAt(i);
        if (it->spacerItem()) continue;
        if (!qobject_cast<QPushButton*>(it->widget())) return false;
        if (!it->widget()->isHidden()) ++buttons;
    }
    return buttons >= 2;
}

// The commands the user presses: the keys of every toolbar, and the buttons of a row of buttons
// that ends the window's column of controls.
QList<QWidget*> commandsOf(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible()) continue;
        if (qobject_cast<KeyToolbar*>(w) || qobject_cast<QToolBar*>(w))
            for (QToolButton* b : w->findChildren<QToolButton*>())
                if (b->isVisible() && b->objectName() != "qt_toolbar_ext_button") out << b;
    }
    QList<QLayout*> columns = {window->layout()};
    if (QScrollArea* s = scrolling(window)) columns << s->widget()->layout();
    for (QLayout* column : columns) {
        auto* box = qobject_cast<QBoxLayout*>(column);
        if (!box || box->direction() != QBoxLayout::TopToBottom) continue;
        for (int i = box->count() - 1; i >= 0; --i) {
            QLayoutItem* item = box->itemAt(i);
            if (item->spacerItem()) continue;
            if (commandRow(item))
                for (int j = 0; j < item->layout()->count(); ++j)
                    if (QWidget* b = item->layout()->itemAt(j)->widget(); b && b->isVisible()) out << b;
            break;
        }
    }
    return out;
}

void commandsOnView(QWidget* window, QStringList& faults, const QString& where)
{
    for (QWidget* b : commandsOf(window)) {
        const QRect whole(b->mapTo(window, QPoint()), b->size());
        if (onView(window, b, b->rect()) != whole)
            faults << QString("%1 out of view %2").arg(describe(b, qobject_cast<QAbstractButton*>(b)->text()), where);
    }
}

// A window that scrolls is as wide as its contents and the vertical scroll bar, within the area.
void scrollsSidewaysOnlyWhenItMust(QWidget* window, const QRect& area, QStringList& faults)
{
    QScrollArea* s = scrolling(window);
    if (!s || !s->horizontalScrollBar()->isVisible()) return;
    const QSize need = s->widget()->minimumSizeHint().expandedTo(s->widget()->minimumSize());
    const int bar = s->verticalScrollBar()->isVisible() ? s->verticalScrollBar()->width() : 0;
    const int room = area.width() - kFrameWidth - (window->width() - s->viewport()->width() - bar);
    if (need.width() + bar <= room)
        faults << QString("scrolls sideways: its contents need %1 px and the bar %2, the area gives %3")
                      .arg(need.width())
                      .arg(bar)
                      .arg(room);
}

void commandsStayOnView(QWidget* window, const QRect& area, QStringList& faults)
{
    commandsOnView(window, faults, "");
    if (QScrollArea* s = scrolling(window)) {
        scrollToEnd(s, true);
        commandsOnView(window, faults, "(scrolled)");
        scrollToEnd(s, false);
    }
    scrollsSidewaysOnlyWhenItMust(window, area, faults);
}

class ReadableScreens : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo");
        loginAs("ANA");
    }
    void TearDown() override
    {
        setAvailableArea({});
        OrvelaTest::TearDown();
    }
    // Runs the check on every screen shown on each display; the faults are listed together.
    void eachScreen(const std::function<void(QWidget*, const QRect&, QStringList&)>& check)
    {
        QStringList faults;
        auto& registry = ScreenRegistry::instance();
        for (const QRect& area : {kLarge, kSmall}) {
            setAvailableArea(area);
            const QString display = QString("%1x%2").arg(area.width()).arg(area.height());
            for (const QString& name : registry.names()) {
                registry.show(name, ShowMode::Modeless);
                QWidget* screen = registry.loaded(name);
                settle();
                if (screen && screen->isVisible()) {
                    QStringList found;
                    check(screen, area, found);
                    for (const QString& f : found) faults << display + " " + name + ": " + f;
                }
                registry.reset();
                settle();
            }
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join('\n').toStdString();
    }
};

} // namespace

TEST_F(ReadableScreens, EveryCaptionStandsOutFromTheBackgroundBehindItAlsoWhenTheWindowScrolls)
{
    eachScreen([](QWidget* w, const QRect&, QStringList& faults) { captionsReadableAlsoScrolled(w, faults); });
}

TEST_F(ReadableScreens, EveryWindowIsAsWideAsItsTitleNeeds)
{
    eachScreen([](QWidget* w, const QRect&, QStringList& faults) { titleWhole(w, faults); });
}

TEST_F(ReadableScreens, EveryGridHeadingIsWholeInTheFontTheHeaderDrawsItIn)
{
    eachScreen([](QWidget* w, const QRect&, QStringList& faults) { headingsWholeInTheHeadersFont(w, faults); });
}

TEST_F(ReadableScreens, ToolbarsAndCommandRowsStayInViewAndNothingScrollsSidewaysWithoutNeed)
{
    eachScreen([](QWidget* w, const QRect& area, QStringList& faults) { commandsStayOnView(w, area, faults); });
}

// The lists of payables, receivables and the members' and ministers' histories show each value
// whole up to the width of 34 capitals (a longer one is cut there), and no column is wider.
TEST_F(ReadableScreens, TextColumnsOfTheListsShowTheirValuesUpToAWidthOf34Capitals)
{
    const QString nome = "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA";
    const QString igreja = "CONGREGAÇÃO VILA NOVA ESPERANÇA DO ALTO DO CÉU";
    for (int i = 1; i <= 3; ++i) {
        const QString quem = i == 1 ? "ANA" : nome;
        db::execute(DataFile::Main, "INSERT INTO membros (Sistema, Ficha, nome, IGREJA, cidade) VALUES (?, ?, ?, ?, ?)",
                    {i, QString::number(i), quem, igreja, "SÃO JOSÉ DOS CAMPOS"});
        db::execute(DataFile::Main, "INSERT INTO obreiros (Sistema, Ficha, nome, cidade) VALUES (?, ?, ?, ?)",
                    {i, QString::number(i), quem, "SÃO JOSÉ DOS CAMPOS"});
        for (int tipo : {0, 1})
            db::execute(DataFile::Main,
                        "INSERT INTO pagar (vencimento, descricao, credor, doc, valor, pagamento, pago, tipoID, Tipo, "
                        "conta, codtexto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {QString("2026-12-1%1").arg(i), "ALUGUEL DO SALÃO DA " + igreja, quem, "NF 12345", "1.234,56",
                         "1000-01-01", 0, tipo, tipo ? "Entrada" : "Saida", "DESPESAS GERAIS DA SEDE", "010203"});
    }
    setAvailableArea(kLarge);
    auto& registry = ScreenRegistry::instance();
    for (const char* name : {"frmpagar", "frmreceber", "frmhistoricomembros", "frmhistoricopastor"}) {
        SCOPED_TRACE(name);
        registry.reset();
        registry.show(name, ShowMode::Modeless);
        settle();
        auto* grid = registry.loaded(name)->findChild<QTableView*>("DBGrid1");
        ASSERT_NE(grid, nullptr);
        ASSERT_GE(grid->model()->rowCount(), 3);
        const QFontMetrics fm = grid->fontMetrics();
        const int cap = fm.horizontalAdvance(QString(34, 'N'));
        // A cell draws its text inside a margin at each end, and the grid line after it.
        const int edges = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1) + 1;
        QHeaderView* h = grid->horizontalHeader();
        bool longNameSeen = false;
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c)) continue;
            int widest = 0;
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                const QString text = grid->model()->index(r, c).data().toString();
                widest = qMax(widest, fm.horizontalAdvance(text) + edges);
                longNameSeen = longNameSeen || text == nome;
            }
            const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(h->sectionSize(c), qMin(widest, cap)) << heading.toStdString();
            QFont bold = h->font();
            bold.setBold(true);
            const int headingRoom = QFontMetrics(bold).horizontalAdvance(heading) + 40;
            EXPECT_LE(h->sectionSize(c), qMax(cap, headingRoom)) << heading.toStdString();
        }
        EXPECT_TRUE(longNameSeen);
    }
}

// The payroll card is used at 1366×768: it fits whole, its command row at its foot, nothing to scroll.
TEST_F(ReadableScreens, ThePayrollCardFitsA1366x768DisplayWithItsCommandRow)
{
    setAvailableArea(kLarge);
    auto& registry = ScreenRegistry::instance();
    registry.show("FRMFOLHA", ShowMode::Modeless);
    settle();
    QWidget* folha = registry.loaded("FRMFOLHA");
    ASSERT_NE(folha, nullptr);
    EXPECT_EQ(scrolling(folha), nullptr);
    EXPECT_LE(folha->height(), kLarge.height() - 34);
    for (const char* botao : {"cmdnovo", "cmdsalvar", "cmdalterar", "cmdsair"}) {
        auto* b = folha->findChild<QPushButton*>(botao);
        ASSERT_NE(b, nullptr) << botao;
        EXPECT_TRUE(folha->rect().contains(QRect(b->mapTo(folha, QPoint()), b->size()))) << botao;
    }
}

// An authorization dialog's title is its only text: the dialog is as wide as its title needs, and its
// password box, which is the whole dialog, widens with it.
TEST_F(ReadableScreens, EachAuthorizationDialogShowsItsWholeTitleOverItsWholePasswordBox)
{
    setAvailableArea(kLarge);
    auto& registry = ScreenRegistry::instance();
    for (const FrmAutorizacao::Modelo& m : FrmAutorizacao::modelos()) {
        SCOPED_TRACE(m.nome);
        registry.reset();
        registry.show(QString::fromLatin1(m.nome), ShowMode::Modeless);
        settle();
        QWidget* dialogo = registry.loaded(QString::fromLatin1(m.nome));
        ASSERT_NE(dialogo, nullptr);
        QStringList faults;
        titleWhole(dialogo, faults);
        EXPECT_EQ(faults, QStringList());
        auto* senha = dialogo->findChild<QLineEdit*>("txtSenha");
        ASSERT_NE(senha, nullptr);
        EXPECT_EQ(senha->geometry(), dialogo->rect());
    }
}
