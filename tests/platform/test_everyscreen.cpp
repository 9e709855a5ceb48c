#include "platform/ui/clicklabel.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/placement.h"
#include "platform/ui/room.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include <QAbstractButton>
#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTextEdit>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

using namespace orv;
using namespace orv::test;

namespace {

// A display of 1366×768, as the program is used, and the smallest the program is used on.
constexpr QRect kArea{0, 0, 1366, 768};
constexpr QRect kSmallArea{0, 0, 1024, 600};

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
}

// Every screen of the program, shown as a user opens it on a 1366×768 display at the default font.
class EveryScreenTest : public OrvelaTest {
protected:
    QRect area = kArea;
    void SetUp() override
    {
        OrvelaTest::SetUp();
        setAvailableArea(area);
        addUser("ANA", "segredo");
        loginAs("ANA");
    }
    void TearDown() override
    {
        setAvailableArea({});
        OrvelaTest::TearDown();
    }

    // Runs the check on each screen shown; its faults are listed together at the end.
    void eachScreen(const std::function<void(QWidget*, QStringList&)>& check)
    {
        QStringList faults;
        auto& registry = ScreenRegistry::instance();
        for (const QString& name : registry.names()) {
            registry.show(name, ShowMode::Modeless);
            QWidget* screen = registry.loaded(name);
            settle();
            if (!screen || !screen->isVisible()) continue;
            QStringList found;
            check(screen, found);
            for (const QString& f : found) faults << name + ": " + f;
            registry.reset();
            settle();
        }
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join('\n').toStdString();
    }
};

// Whether the layout or one nested in it places the widget.
bool places(QLayout* layout, QWidget* w)
{
    for (int i = 0; layout && i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w || places(item->layout(), w)) return true;
    }
    return false;
}

bool laidOut(QWidget* w) { return w->parentWidget() && places(w->parentWidget()->layout(), w); }

// The controls of the window the user sees, and those hidden in a place kept for them; a control
// put outside the window (to take the first focus unseen) is none of them.
QList<QWidget*> controls(QWidget* window)
{
    QList<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window) continue;
        const bool kept = w->isHidden() && w->sizePolicy().retainSizeWhenHidden() && laidOut(w) &&
                          w->parentWidget()->isVisibleTo(window);
        if (!w->isVisibleTo(window) && !kept) continue;
        if (!window->rect().intersects(QRect(w->mapTo(window, QPoint()), w->size()))) continue;
        out << w;
    }
    return out;
}

QString describe(const QWidget* w, const QString& text)
{
    return QString("%1 \"%2\"").arg(w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName(), text);
}

// The widest line of a caption as drawn.
int textWidth(const QFontMetrics& fm, QString text, bool mnemonic)
{
    if (mnemonic) text.replace(QRegularExpression("&(.)"), "\\1");
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

// The room a button gives its text, and what its text and icon take.
std::pair<int, int> buttonRoom(QAbstractButton* b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    QStyle::SubElement part = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b)) part = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b)) part = QStyle::SE_RadioButtonContents;
    const int room = b->style()->subElementRect(part, &opt, b).width();
    int need = textWidth(b->fontMetrics(), b->text(), true);
    if (!b->icon().isNull()) need += b->iconSize().width() + 4;
    if (part == QStyle::SE_PushButtonContents) need += 2; // the focus frame's inset
    return {room, need};
}

void boxesShowTheirWidestValue(QWidget* screen, QStringList& faults)
{
    for (QWidget* w : controls(screen)) {
        const QString widest = widestText(w);
        if (widest.isEmpty()) continue;
        const int need = w->fontMetrics().horizontalAdvance(widest);
        const int room = textRoom(w);
        if (need > room) faults << QString("%1 needs %2 px, has %3").arg(describe(w, widest)).arg(need).arg(room);
    }
}

// What a box that holds a name holds, and the realistic value it must show whole: names of about
// 30-34 characters, whole month names, the longest status.
struct NameValue {
    const char* kind;
    QStringList values;
};
const NameValue kPerson{"pessoa", {"MARIA APARECIDA DE JESUS CONCEIÇÃO"}};
const NameValue kCongregation{"congregação", {"CONGREGAÇÃO VILA NOVA ESPERANÇA"}};
const NameValue kSector{"setor", {"SETOR 03 - ZONA SUL E LITORAL"}};
const NameValue kSupplier{"fornecedor", {"DISTRIBUIDORA DE PAPÉIS PERNAMBUCO"}};
const NameValue kAccount{"conta", {"MATERIAL DE LIMPEZA E CONSERVAÇÃO"}};
const NameValue kDepartment{"departamento", {"UNIÃO DE MOCIDADE E ADOLESCENTES"}};
const NameValue kMonth{"mês",
                       {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO", "AGOSTO", "SETEMBRO",
                        "OUTUBRO", "NOVEMBRO", "DEZEMBRO"}};
const NameValue kStatus{"status", {"ATIVO", "INATIVO", "JUBILADO", "FALECIDO"}};

// Lower case, without accents, blanks and dots simplified: "Congreg.....:" reads "congreg :".
QString plain(const QString& text)
{
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing) out += c.toLower();
    out.replace(QRegularExpression("[.:]+"), " ");
    return out.simplified();
}

bool isBox(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The caption a user reads for the box: its buddy, else the label before it in its line with no
// other control between them, else the label standing over it.
QString captionFor(QWidget* box, QWidget* window)
{
    if (QLabel* l = captionOf(box)) return l->text();
    const auto at = [window](const QWidget* w) { return QRect(w->mapTo(window, QPoint()), w->size()); };
    const QRect b = at(box);
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    QLabel* left = nullptr;
    QLabel* over = nullptr;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(window) || l->text().isEmpty() || !l->pixmap().isNull()) continue;
        const QRect r = at(l);
        if (r.center().y() >= b.top() && r.center().y() <= b.bottom() && r.right() <= b.left() + 2) {
            const QRect between(QPoint(r.right() + 1, b.top()), QPoint(b.left() - 1, b.bottom()));
            const bool crossed = std::any_of(all.begin(), all.end(), [&](QWidget* w) {
                return w != box && w->isVisibleTo(window) && isBox(w) && !qobject_cast<QComboBox*>(w->parentWidget()) &&
                       at(w).intersects(between) && at(w).right() < b.left();
            });
            if (!crossed && (!left || r.right() > at(left).right())) left = l;
        } else if (r.bottom() <= b.top() + 2 && b.top() - r.bottom() < 24 && qAbs(r.left() - b.left()) < 30) {
            over = l;
        }
    }
    return left ? left->text() : over ? over->text() : QString();
}

// The name a box holds, told by the table its list is filled from, else by its own name, else by
// its caption; nullptr when it holds none.
const NameValue* nameHeldBy(QWidget* box, QWidget* window)
{
    if (auto* c = qobject_cast<SortedCombo*>(box); c && !c->source().table.isEmpty()) {
        const QString table = c->source().table.toLower(), field = c->source().field.toLower();
        if (table == "mes") return &kMonth;
        if (table == "status" || table == "statusobr") return &kStatus;
        if (table == "congregacao" && field == "congregacao") return &kCongregation;
        if (table == "setor" && field == "setor") return &kSector;
        if (table == "fornecedor" && field == "nome") return &kSupplier;
        if (table == "departamentos" && field == "descricao") return &kDepartment;
        if (field == "descricao" && table.contains("conta")) return &kAccount;
        // Days, years, ranks, yes and no, packages, numbers and codes.
        static const QStringList others = {"dia",   "ano",  "registro", "pago",   "forma",
                                           "banco", "tipo", "opcoes",   "produto"};
        if (others.contains(table) || field.contains(QRegularExpression("^(ficha|cod|num|cred|norcamento)")))
            return nullptr;
        // The office holders' lists: the holder's name.
        static const QStringList holders = {"nome", "nomecomp", "nomefunc", "dir", "dirsetor",
                                            "tes",  "sec",      "cir",      "jo"};
        if (holders.contains(field)) return &kPerson;
    }
    // A list of a few entries the screen gives ("NÃO", "SIM") holds those.
    if (auto* c = qobject_cast<QComboBox*>(box); c && !qobject_cast<SortedCombo*>(box) && c->count() > 0)
        return nullptr;
    // A caption naming a number, a code, an address part, a date or a login.
    const QString caption = plain(captionFor(box, window));
    static const QRegularExpression notAName(
        "\\?|\\b(cod|codigo|n|no|nº|num|numero|cpf|cnpj|cic|rg|cep|uf|data|dt|valor|fone|tel|ddd|cidade|end|endereco|"
        "bairro|qtde|quantidade|agencia|login|usuario)\\b");
    if (caption.contains(notAName)) return nullptr;
    QString name = box->objectName().toLower();
    if (name.startsWith("txt")) name = name.mid(3);
    static const QRegularExpression person("^(nome\\d*|nomecomp|obreiro|membro|credor|dirigente|dirsetor|esposa|"
                                           "filiacao|filiacaomae|matrizpresidente|conferido|contato|sec|tes|"
                                           "supervisor|presidente)$");
    if (name.contains(QRegularExpression("^(uf|cod|num|cep|cic|rg|fone|tel|data|valor)"))) return nullptr;
    if (name.contains(QRegularExpression("^mes\\d*$"))) return &kMonth;
    if (name == "status") return &kStatus;
    if (name == "setornome" || name == "nomesetor") return &kSector;
    if (name.contains(QRegularExpression("^(igreja\\d*|congregacao|cong)$"))) return &kCongregation;
    if (name == "forn" || name == "fornecedor") return &kSupplier;
    if ((name == "descricao2" || name == "descricao") && (caption.isEmpty() || caption.contains("conta")))
        return &kAccount;
    if (name.contains(person)) return &kPerson;
    if (caption.contains(QRegularExpression("\\bmes\\b"))) return &kMonth;
    if (caption.contains("status")) return &kStatus;
    if (caption.contains("setor")) return &kSector;
    if (caption.contains(QRegularExpression("congreg|igreja"))) return &kCongregation;
    if (caption.contains("fornecedor")) return &kSupplier;
    if (caption.contains(QRegularExpression("nome|favorecido|obreiro|membro|dirigente|tesoureiro|secretari|"
                                            "presidente|supervisor|contato|esposa|filiacao|\\bpai\\b|\\bmae\\b")))
        return &kPerson;
    return nullptr;
}

// How much of the box's width its frames cut off: a box wider than the frame it was placed in
// shows only the part inside. A window that scrolls shows the rest by scrolling.
int cutOff(const QWidget* box)
{
    QRect r = box->rect();
    for (const QWidget* w = box; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
        if (w->objectName() == "conteudoJanela") break;
        r = r.translated(w->pos()).intersected(w->parentWidget()->rect());
    }
    return box->width() - r.width();
}

// The longest name a box may be given: it shows its beginning.
const QString kLongestName = QStringLiteral("MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA");

void namesShowWhole(QWidget* screen, QStringList& faults)
{
    for (QWidget* w : controls(screen)) {
        if (w->isHidden() || !(qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w))) continue;
        auto* line = qobject_cast<QLineEdit*>(w);
        // A list's own editor, a spin box's and a masked box hold no name.
        // A box that states what it holds otherwise is measured by that.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
            (line && !line->inputMask().isEmpty()) ||
            (!widestText(w).isEmpty() && contentOf(w) != Content::Name && contentOf(w) != Content::Month))
            continue;
        // A mark box a character wide holds no name either.
        const NameValue* held = w->maximumWidth() < 40 ? nullptr : nameHeldBy(w, screen);
        if (!held) continue;
        QString widest;
        for (const QString& v : held->values)
            if (w->fontMetrics().horizontalAdvance(v) > w->fontMetrics().horizontalAdvance(widest)) widest = v;
        const int need = w->fontMetrics().horizontalAdvance(widest);
        const int room = textRoom(w) - cutOff(w);
        if (need > room)
            faults << QString("%1 (%2) needs %3 px, has %4").arg(describe(w, widest), held->kind).arg(need).arg(room);
        // Filled by the program with a name longer than it, the box shows the name's beginning.
        if (auto* c = qobject_cast<QComboBox*>(w)) line = c->lineEdit();
        if (!line || line->hasFocus()) continue;
        const QString before = boxText(w);
        setBoxText(w, kLongestName);
        if (line->cursorPosition() != 0)
            faults << describe(w, kLongestName) + " shows the end of its text, not its beginning";
        setBoxText(w, before);
    }
}

void captionsFitTheirControls(QWidget* screen, QStringList& faults)
{
    for (QWidget* w : controls(screen)) {
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // A data label elides; a banner set to ignore its text's width runs past its window.
            if (qobject_cast<ElidedLabel*>(l) || l->wordWrap() || l->text().isEmpty() ||
                Qt::mightBeRichText(l->text()) || l->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
                continue;
            const int room = l->contentsRect().width() - 2 * l->margin() - qMax(l->indent(), 0);
            const int need = textWidth(l->fontMetrics(), l->text(), l->buddy() != nullptr);
            if (need > room)
                faults << QString("%1 needs %2 px, has %3").arg(describe(l, l->text())).arg(need).arg(room);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->text().isEmpty() ||
                !qobject_cast<QPushButton*>(b) && !qobject_cast<QCheckBox*>(b) && !qobject_cast<QRadioButton*>(b))
                continue;
            const auto [room, need] = buttonRoom(b);
            if (need > room)
                faults << QString("%1 needs %2 px, has %3").arg(describe(b, b->text())).arg(need).arg(room);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const int need = textWidth(g->fontMetrics(), g->title(), true);
            if (!g->title().isEmpty() && need + 16 > g->width())
                faults << QString("%1 needs %2 px, has %3").arg(describe(g, g->title())).arg(need).arg(g->width());
        }
    }
}

void noCaptionIsCutByAControlOverIt(QWidget* screen, QStringList& faults)
{
    for (QWidget* w : controls(screen)) {
        auto* l = qobject_cast<QLabel*>(w);
        auto* b = qobject_cast<QAbstractButton*>(w);
        const QString text = l ? l->text() : b ? b->text() : QString();
        if (text.isEmpty() || !w->parentWidget() || (l && l->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored))
            continue;
        // Where the text is drawn; a label that wraps its text uses its own width.
        QSize size(textWidth(w->fontMetrics(), text, b || l->buddy()), w->fontMetrics().height());
        if (l && l->wordWrap())
            size = w->fontMetrics()
                       .boundingRect(l->contentsRect(), Qt::TextWordWrap, text)
                       .size()
                       .boundedTo(l->contentsRect().size());
        const Qt::Alignment a = l ? l->alignment() : Qt::AlignCenter;
        // The line's leading may touch a neighbour; the letters may not.
        const QRect drawn = QStyle::alignedRect(w->layoutDirection(), a, size, w->contentsRect())
                                .translated(w->pos())
                                .adjusted(0, 1, 0, -1);
        if (!w->parentWidget()->rect().contains(drawn)) faults << describe(w, text) + " cut by its frame's edge";
        const QObjectList siblings = w->parentWidget()->children();
        // Siblings made later are drawn over it; one that hides it whole does so on purpose.
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            auto* other = qobject_cast<QWidget*>(siblings[i]);
            if (!other || other->isWindow() || !other->isVisibleTo(screen)) continue;
            if (other->geometry().intersects(drawn) && !other->geometry().contains(w->geometry()))
                faults << describe(w, text) + " cut by " + describe(other, QString());
        }
    }
}

// A caption stands apart from the box before it and from its own box after it: its letters at
// least a blank's width from either.
void captionsStandApartFromTheBoxBefore(QWidget* screen, QStringList& faults)
{
    for (QWidget* w : controls(screen)) {
        auto* l = qobject_cast<QLabel*>(w);
        if (!l || !l->buddy() || l->text().isEmpty() || !l->parentWidget() || w->isHidden()) continue;
        if (!(l->alignment() & Qt::AlignLeft) && (l->alignment() & Qt::AlignHorizontal_Mask)) continue;
        const int letters = l->x() + l->contentsRect().left() + l->margin() + qMax(l->indent(), 0);
        const int blank = l->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        // Its own box, on its line after it.
        QWidget* own = l->buddy();
        if (own->isVisibleTo(screen) && own->parentWidget() == l->parentWidget()) {
            const QRect b = own->geometry();
            const int end = letters + textWidth(l->fontMetrics(), l->text(), true);
            if (b.top() <= l->geometry().bottom() && b.bottom() >= l->y() && b.left() >= letters &&
                b.left() - end < blank)
                faults << QString("%1 is %2 px from its box %3")
                              .arg(describe(l, l->text()))
                              .arg(b.left() - end)
                              .arg(describe(own, ""));
        }
        for (QWidget* box : l->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (box == l || box->isHidden() || qobject_cast<QLabel*>(box) || !isBox(box)) continue;
            const QRect b = box->geometry();
            if (b.bottom() < l->y() || b.top() > l->geometry().bottom() || b.right() >= letters) continue;
            if (letters - b.right() - 1 < blank)
                faults << QString("%1 is %2 px from %3")
                              .arg(describe(l, l->text()))
                              .arg(letters - b.right() - 1)
                              .arg(describe(box, ""));
        }
    }
}

// In a toolbar whose keys show pictures over their captions, a key without a picture keeps its
// caption on the captions' line: every key of a row as tall as the others, its caption at the foot.
void toolbarCaptionsStandOnOneLine(QWidget* screen, QStringList& faults)
{
    for (KeyToolbar* bar : screen->findChildren<KeyToolbar*>()) {
        if (!bar->isVisibleTo(screen)) continue;
        QList<QToolButton*> keys;
        for (QToolButton* b : bar->findChildren<QToolButton*>())
            if (b->isVisibleTo(screen) && !b->text().isEmpty()) keys << b;
        const bool pictures = std::any_of(keys.begin(), keys.end(), [](QToolButton* b) { return !b->icon().isNull(); });
        if (!pictures) continue;
        for (QToolButton* b : keys)
            for (QToolButton* other : keys)
                if (!other->icon().isNull() && other->y() == b->y() && other->height() != b->height()) {
                    faults << QString("%1 is %2 px tall beside %3 of %4 px")
                                  .arg(describe(b, b->text()))
                                  .arg(b->height())
                                  .arg(describe(other, other->text()))
                                  .arg(other->height());
                    break;
                }
    }
}

void gridHeadingsAreWhole(QWidget* screen, QStringList& faults)
{
    for (QWidget* w : controls(screen)) {
        auto* grid = qobject_cast<QTableView*>(w);
        if (!grid || !grid->model() || !grid->horizontalHeader()->isVisibleTo(screen)) continue;
        QHeaderView* h = grid->horizontalHeader();
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString text = grid->model()->headerData(c, Qt::Horizontal).toString();
            if (text.trimmed().isEmpty() || h->isSectionHidden(c) || h->sectionSize(c) == 0) continue;
            const int need = headingWidth(h, c);
            if (need > h->sectionSize(c))
                faults << QString("%1 column %2 needs %3 px, has %4")
                              .arg(describe(grid, text))
                              .arg(c)
                              .arg(need)
                              .arg(h->sectionSize(c));
        }
    }
}

void fitsTheDisplayAndALongTextDoesNotWidenIt(QWidget* screen, QStringList& faults)
{
    if (!kArea.contains(screen->frameGeometry()))
        faults << QString("leaves the display: %1,%2 %3×%4")
                      .arg(screen->x())
                      .arg(screen->y())
                      .arg(screen->width())
                      .arg(screen->height());
    // A screen taller than the display scrolls down; none is wider than the display.
    if (auto* rolagem = screen->findChild<QScrollArea*>("rolagemJanela")) {
        const QSize need = rolagem->widget()->minimumSizeHint().expandedTo(rolagem->widget()->minimumSize());
        if (need.width() > screen->width()) faults << QString("scrolls across: needs %1 px").arg(need.width());
    }
    // A label that shows data (empty until something is shown) keeps its window's size.
    const QSize before = screen->size();
    for (QWidget* w : controls(screen)) {
        // A label named on the screen and empty until data are shown in it.
        auto* l = qobject_cast<QLabel*>(w);
        if (!l || l->objectName().isEmpty() || !l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull() ||
            !l->isVisibleTo(screen) || qobject_cast<ClickLabel*>(l) || qobject_cast<QStatusBar*>(l->parentWidget()))
            continue;
        l->setText(QString(251, 'M'));
        settle();
        if (screen->size() != before)
            faults << QString("%1 widens it to %2 px").arg(describe(l, "")).arg(screen->width());
        l->clear();
        settle();
    }
}

void aControlHiddenLeavesTheOthersInPlace(QWidget* screen, QStringList& faults)
{
    // A hidden control that holds the focus passes it on, and a window that scrolls scrolls to where it goes:
    // that moves no control of the layout.
    if (QWidget* f = screen->focusWidget()) f->clearFocus();
    for (QWidget* hidden : controls(screen)) {
        // A label that wraps its text is measured by its width: the program never hides one.
        if (hidden->isHidden() || !laidOut(hidden) || hidden->hasHeightForWidth()) continue;
        QHash<QWidget*, QPoint> places;
        for (QWidget* w : controls(screen)) places.insert(w, w->mapTo(screen, QPoint()));
        hidden->hide();
        settle();
        QStringList moved;
        for (auto it = places.cbegin(); it != places.cend(); ++it)
            if (it.key() != hidden && !hidden->isAncestorOf(it.key()) &&
                it.key()->mapTo(screen, QPoint()) != it.value())
                moved << describe(it.key(), "");
        if (!moved.isEmpty()) faults << describe(hidden, "") + " moves " + moved.join(", ");
        hidden->show();
        settle();
    }
}

// Whether the user sees the control's rectangle: inside its window and inside the view of every scroll area
// around it (a window shrunk to the display scrolls).
bool seen(QWidget* screen, const QWidget* w)
{
    const QRect box(w->mapTo(screen, QPoint()), w->size());
    QRect shown = box & screen->rect();
    for (const QWidget* p = w->parentWidget(); p && p != screen; p = p->parentWidget())
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p))
            shown &= QRect(area->viewport()->mapTo(screen, QPoint()), area->viewport()->size());
    return w->isVisible() && shown.width() == box.width() &&
           shown.height() >= std::min(box.height(), 2 * w->fontMetrics().height());
}

QString nameOf(const QWidget* w)
{
    if (!w) return "nowhere";
    QString where = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
    if (w->objectName().isEmpty() && w->parentWidget()) where += " in " + w->parentWidget()->objectName();
    return where;
}

// The control that has the focus in the screen: typed keys go there.
QWidget* focusOf(QWidget* screen)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == screen ? focus : screen->focusWidget();
}

// The screen opens with the focus in a box the user sees and types in, whenever it has one in sight.
void opensWhereTheUserTypes(QWidget* screen, QStringList& faults)
{
    QWidget* focus = focusOf(screen);
    if (orv::takesTyping(focus)) {
        if (!seen(screen, focus)) faults << "opens with the focus in " + nameOf(focus) + ", out of sight";
        return;
    }
    QWidget* first = nullptr;
    for (QWidget* w : controls(screen))
        if (orv::takesTyping(w) && (w->focusPolicy() & Qt::TabFocus) && seen(screen, w)) {
            first = w;
            break;
        }
    if (!first) return; // nothing to type in
    QString where = nameOf(focus);
    if (focus) {
        if (!focus->isEnabled()) where += " (disabled)";
        else if (!focus->isVisible()) where += " (hidden)";
        else if (auto* line = qobject_cast<QLineEdit*>(focus); line && line->isReadOnly()) where += " (read-only)";
    }
    faults << "opens with the focus " + where + ", not in a box the user types in (" + first->objectName() + ")";
}

// The screen's "Novo" (a toolbar key or a button of that caption), when it has one on view.
std::function<void()> novoOf(QWidget* screen)
{
    for (auto* bar : screen->findChildren<KeyToolbar*>())
        if (QAction* a = bar->action("Novo"); a && a->isEnabled() && bar->isVisible())
            return [bar] { bar->press("Novo"); };
    for (auto* b : screen->findChildren<QAbstractButton*>())
        if (b->text().remove('&').trimmed().compare("Novo", Qt::CaseInsensitive) == 0 && b->isEnabled() &&
            b->isVisible() && b->window() == screen)
            return [b] { b->click(); };
    return {};
}

// A screen opens where its "Novo" puts the focus for a new record. A "Novo" that leaves the focus where the
// user was (it clears the boxes alone) puts it nowhere of its own.
void opensWhereNovoPutsTheFocus(QWidget* screen, QStringList& faults)
{
    // The monthly ledger opens on its report number: leaving its congregation code, which holds "1" from the
    // start, looks that congregation up, and a user who opens the ledger to load a report or work in its grid
    // would meet the look-up (or "Registro não existe !!!") for a report he did not start.
    if (screen->objectName() == "frmlancamentos") return;
    const auto novo = novoOf(screen);
    if (!novo) return;
    QWidget* opening = focusOf(screen);
    // The user at work in another box of the form, the last one of the tab order.
    QWidget* elsewhere = nullptr;
    for (QWidget* w : controls(screen))
        if (w != opening && orv::takesTyping(w) && (w->focusPolicy() & Qt::TabFocus) && seen(screen, w) &&
            !w->focusProxy())
            elsewhere = w;
    if (!elsewhere) return;
    elsewhere->setFocus(Qt::MouseFocusReason);
    settle();
    const QPointer<QWidget> still(screen), wasAt(elsewhere);
    novo();
    settle();
    if (!still) return; // a Novo that leads to another screen
    QWidget* after = focusOf(screen);
    if (after == wasAt || !after || after->window() != screen) return;
    if (after != opening) faults << "opens in " + nameOf(opening) + ", its Novo puts the focus in " + nameOf(after);
}

} // namespace

// Each screen is opened once and every check runs on it, so that the whole program is looked at
// in a few seconds; the checks that hide or fill controls put them back, and run last.
TEST_F(EveryScreenTest, EveryScreenShowsItsValuesAndCaptionsWholeAndKeepsItsPlaces)
{
    const std::pair<const char*, void (*)(QWidget*, QStringList&)> checks[] = {
        {"box", boxesShowTheirWidestValue},
        {"name", namesShowWhole},
        {"caption", captionsFitTheirControls},
        {"covered", noCaptionIsCutByAControlOverIt},
        {"apart", captionsStandApartFromTheBoxBefore},
        {"keys", toolbarCaptionsStandOnOneLine},
        {"heading", gridHeadingsAreWhole},
        {"size", fitsTheDisplayAndALongTextDoesNotWidenIt},
        {"hidden", aControlHiddenLeavesTheOthersInPlace},
    };
    eachScreen([&](QWidget* screen, QStringList& faults) {
        for (const auto& [kind, check] : checks) {
            QStringList found;
            check(screen, found);
            for (const QString& f : found) faults << QString("[%1] %2").arg(kind, f);
        }
    });
}

// A screen opens with the focus in a box the user can type in: keys typed at once go somewhere, never
// into a number the program gives, a disabled box or a button. A screen with nothing to type in is free.
TEST_F(EveryScreenTest, EveryScreenOpensWithTheFocusInABoxTheUserTypesIn) { eachScreen(opensWhereTheUserTypes); }

// Novo readies the screen for a new record; opening it readies it the same way.
TEST_F(EveryScreenTest, EveryScreenWithANovoOpensWhereItsNovoPutsTheFocus) { eachScreen(opensWhereNovoPutsTheFocus); }

// On the smallest display a window scrolls; its boxes still show a name whole.
class EveryScreenOnASmallDisplay : public EveryScreenTest {
protected:
    void SetUp() override
    {
        area = kSmallArea;
        EveryScreenTest::SetUp();
    }
};

TEST_F(EveryScreenOnASmallDisplay, EveryScreenShowsNamesWhole)
{
    eachScreen([](QWidget* screen, QStringList& faults) { namesShowWhole(screen, faults); });
}

// A window shrunk to the display scrolls: the box the screen opens in is brought into view.
TEST_F(EveryScreenOnASmallDisplay, EveryScreenOpensWithTheFocusInABoxTheUserTypesIn)
{
    eachScreen(opensWhereTheUserTypes);
}

TEST_F(EveryScreenOnASmallDisplay, EveryScreenWithANovoOpensWhereItsNovoPutsTheFocus)
{
    eachScreen(opensWhereNovoPutsTheFocus);
}

// A box the program fills shows the beginning of a name longer than the box; what the user types
// stays as typed, the cursor after it; a name chosen from a list while the user is in it shows its
// beginning once the user leaves.
TEST_F(OrvelaTest, ABoxFilledByTheProgramShowsTheBeginningOfItsText)
{
    Screen tela("tela", "Tela");
    auto* caixa = new QLineEdit(&tela);
    auto* lista = new SortedCombo(&tela);
    lista->addSorted(kLongestName);
    auto* outra = new QLineEdit(&tela);
    auto* linhas = new QVBoxLayout(&tela);
    for (QWidget* w : {static_cast<QWidget*>(caixa), static_cast<QWidget*>(lista), static_cast<QWidget*>(outra)})
        linhas->addWidget(w);
    tela.resize(200, 120);
    tela.show();
    tela.activateWindow();
    QApplication::setActiveWindow(&tela);
    settle();

    outra->setFocus();
    caixa->setText(kLongestName);
    lista->setEditText(kLongestName);
    EXPECT_EQ(caixa->cursorPosition(), 0);
    EXPECT_EQ(lista->lineEdit()->cursorPosition(), 0);

    caixa->clear();
    caixa->setFocus();
    ASSERT_TRUE(caixa->hasFocus());
    userTypes(&tela, "JOSÉ");
    EXPECT_EQ(caixa->text(), "JOSÉ");
    EXPECT_EQ(caixa->cursorPosition(), 4);

    lista->setEditText({});
    lista->setFocus();
    ASSERT_TRUE(lista->choose(kLongestName));
    outra->setFocus();
    EXPECT_EQ(lista->currentText(), kLongestName);
    EXPECT_EQ(lista->lineEdit()->cursorPosition(), 0);
}
