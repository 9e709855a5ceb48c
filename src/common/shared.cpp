#include "common/shared.h"
#include "common/usuarioatual.h"
#include "platform/db/database.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QWidget>
#include <cmath>

namespace orv {

void AbreConexao() { db::open(DataFile::Main); }

bool chaveMantida(const QString& mostrada, const QString& atual, QWidget* caixa, const QString& mensagem)
{
    if (mostrada.isEmpty() || mostrada == atual) return true;
    {
        // The message takes the focus from the key box; leaving the box would take the key typed there as a
        // choice and show that row under a message that names the one shown. The box keeps what was typed.
        auto* lista = qobject_cast<QComboBox*>(caixa);
        const QSignalBlocker caixaParada(caixa);
        const QSignalBlocker textoParado(lista ? lista->lineEdit() : nullptr);
        MsgBox(mensagem.arg(mostrada), Buttons::Ok, Icon::Warning, QStringLiteral("Advertência"));
    }
    if (caixa) caixa->setFocus();
    return false;
}

bool ExisteRegistro(const QString& tabela, const QString& campo, const QString& valor)
{
    struct Pair {
        const char* table;
        const char* field;
        DataFile file;
    };
    static const Pair allowed[] = {
        {"recibos", "sistema", DataFile::Main},
        {"recibosvale", "sistema", DataFile::Main},
        {"itens1", "orcamento", DataFile::School},
        {"itens2", "orcamento", DataFile::Main},
    };
    const Pair* pair = nullptr;
    for (const Pair& p : allowed)
        if (tabela.compare(QLatin1String(p.table), Qt::CaseInsensitive) == 0 &&
            campo.compare(QLatin1String(p.field), Qt::CaseInsensitive) == 0)
            pair = &p;
    if (!pair) throw Error(3078, QString("A tabela ou o campo '%1.%2' não pode ser consultado.").arg(tabela, campo));
    static const QRegularExpression whole("^\\s*-?\\d{1,18}\\s*$");
    if (!whole.match(valor).hasMatch()) throw Error(3464, "Tipo de dados incompatível na expressão de critério.");
    const QVariant n =
        db::scalar(pair->file, QString("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(pair->table, pair->field),
                   {valor.trimmed().toLongLong()});
    return n.toLongLong() != 0;
}

bool VerificaTecla(int key)
{
    QWidget* active = QApplication::activeWindow();
    if (!active) return false;
    if (key == Qt::Key_Escape || key == 27) {
        active->close();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == 13) {
        focusNextField(active);
        return true;
    }
    return false;
}

QImage PintaFundoImagem(int width, int height)
{
    QImage img(qMax(1, width), qMax(1, height), QImage::Format_RGB32);
    QPainter p(&img);
    const double unit = double(img.width()) / 176.0;
    for (int i = 0; i < 176; ++i) {
        const int x0 = qRound(i * unit), x1 = qRound((i + 1) * unit);
        p.fillRect(QRect(x0, 0, qMax(1, x1 - x0), img.height()), QColor(0, i, i));
    }
    return img;
}

namespace {
const char* const kTituloPintado = "orvelaTituloPintado";

// The band of the background at a place across a widget of that width.
QColor bandAt(int x, int width)
{
    const int i = qBound(0, int(176.0 * x / qMax(1, width)), 175);
    return QColor(0, i, i);
}

// Contrast of two colours as the accessibility guidelines measure it (1 to 21).
double contrastOf(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double s) { return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Where a caption's letters stand in the control; an empty rectangle for a control that is no caption.
QRect lettersOf(const QWidget* c)
{
    const auto widest = [](const QFontMetrics& fm, const QString& text) {
        int w = 0;
        for (const QString& line : text.split('\n')) w = qMax(w, fm.horizontalAdvance(line));
        return w;
    };
    if (auto* l = qobject_cast<const QLabel*>(c)) {
        if (!l->pixmap().isNull()) return {};
        // A label the program fills later (a status, a value) may take its whole width.
        if (l->text().isEmpty()) return l->contentsRect();
        const QSize size(qMin(widest(l->fontMetrics(), l->text()), l->contentsRect().width()), l->height());
        return QStyle::alignedRect(l->layoutDirection(), l->alignment(), size, l->contentsRect());
    }
    if (qobject_cast<const QCheckBox*>(c) || qobject_cast<const QRadioButton*>(c))
        return static_cast<const QAbstractButton*>(c)->text().isEmpty() ? QRect() : c->rect();
    if (auto* g = qobject_cast<const QGroupBox*>(c))
        return g->title().isEmpty() ? QRect() : QRect(0, 0, widest(g->fontMetrics(), g->title()) + 16, g->height());
    return {};
}

// The bands, painted on the window and, when it scrolls, on the contents that scroll: each in
// bands across its own width. Each caption standing on the bands takes white or black, whichever
// stands out more from the bands behind its letters.
class Background : public QObject {
public:
    explicit Background(QWidget* w) : QObject(w), m_w(w)
    {
        w->installEventFilter(this);
        paint(w);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) {
            paint(static_cast<QWidget*>(o));
            // The captions are placed once the layout has laid them out.
            if (!m_pending) {
                m_pending = true;
                QMetaObject::invokeMethod(
                    this, [this] { colourCaptions(); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void paint(QWidget* w)
    {
        QPalette pal = w->palette();
        pal.setBrush(QPalette::Window, QBrush(PintaFundoImagem(w->width(), w->height())));
        w->setPalette(pal);
        w->setAutoFillBackground(true);
        if (w != m_w) return;
        // The window's contents moved into a scroll area: they carry the bands from then on.
        QWidget* contents = m_w->findChild<QWidget*>("conteudoJanela");
        if (contents && contents != m_contents) {
            m_contents = contents;
            contents->installEventFilter(this);
            paint(contents);
        }
    }
    void colourCaptions()
    {
        m_pending = false;
        for (QWidget* c : m_w->findChildren<QWidget*>()) {
            const QRect letters = lettersOf(c);
            if (letters.isEmpty() || c->window() != m_w) continue;
            // The widget the bands are painted on; a caption on anything that paints its own
            // background (a toolbar, a box) is left as it is.
            QWidget* bands = nullptr;
            for (QWidget* p = c->parentWidget(); p && !bands; p = p->parentWidget()) {
                if (p == m_w || p == m_contents) bands = p;
                else if (p->autoFillBackground() || p->testAttribute(Qt::WA_StyledBackground)) break;
            }
            if (!bands) continue;
            const QPoint at = c->mapTo(bands, letters.topLeft());
            const QColor darkest = bandAt(at.x(), bands->width());
            const QColor lightest = bandAt(at.x() + letters.width() - 1, bands->width());
            const QColor ink =
                contrastOf(Qt::white, lightest) >= contrastOf(Qt::black, darkest) ? Qt::white : Qt::black;
            if (auto* g = qobject_cast<QGroupBox*>(c)) {
                // The frame's own colour would pass to the controls inside it: its title alone takes it.
                const QString own = QString("QGroupBox { color: %1; }").arg(ink.name());
                if (g->styleSheet().isEmpty() || g->property(kTituloPintado).toBool()) {
                    if (g->styleSheet() != own) g->setStyleSheet(own);
                    g->setProperty(kTituloPintado, true);
                }
                continue;
            }
            if (c->palette().color(QPalette::WindowText) == ink) continue;
            QPalette pal = c->palette();
            pal.setColor(QPalette::WindowText, ink);
            c->setPalette(pal);
        }
    }
    QWidget* m_w;
    QPointer<QWidget> m_contents;
    bool m_pending = false;
};
} // namespace

void PintaFundo(QWidget* screen)
{
    if (screen) new Background(screen);
}

QString UsuarioAtual() { return UsuarioLogado::atual().nome(); }
QString CodUsuarioAtual() { return UsuarioLogado::atual().codigo(); }

} // namespace orv
