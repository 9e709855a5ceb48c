/*
 * Shows the chooser window: a picture drawn at run time, the "OBREIROS" button and a motto, all
 * placed from twips to pixels. Controls added by other subsystems through acrescimos() are stacked
 * under these, and the window grows to hold them. abrirCadastro checks the right first, then opens
 * the ministers' register through the screen registry.
 */
#include "ministers/frmescolha.h"
#include "ministers/acesso.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/layout.h"
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QWindow>

namespace orv {

ORVELA_SCREEN("frmescolha", FrmEscolha);

namespace {
const QString kCadastro = QStringLiteral("frmcadobreiros");

// Twips become pixels at 15 a pixel, cut to whole numbers: (1560, 600, 1140, 1620) gives (104, 40,
// 76, 108).
QRect pixels(int x, int y, int w, int h) { return {x / 15, y / 15, w / 15, h / 15}; }

// Two figures side by side under one roof: the chooser's picture.
QPixmap figura(const QSize& tamanho)
{
    QPixmap p(tamanho);
    p.fill(QColor(0xFF, 0xFF, 0xE0));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const qreal w = tamanho.width();
    const qreal h = tamanho.height();
    g.setPen(QPen(QColor(0x30, 0x30, 0x60), 2));
    QPainterPath telhado;
    telhado.moveTo(w * 0.1, h * 0.35);
    telhado.lineTo(w * 0.5, h * 0.1);
    telhado.lineTo(w * 0.9, h * 0.35);
    g.drawPath(telhado);
    g.setBrush(QColor(0x40, 0x60, 0xA0));
    for (const qreal x : {w * 0.32, w * 0.68}) {
        g.drawEllipse(QPointF(x, h * 0.45), w * 0.09, w * 0.09);
        g.drawRoundedRect(QRectF(x - w * 0.12, h * 0.55, w * 0.24, h * 0.35), 4, 4);
    }
    g.drawLine(QPointF(w * 0.44, h * 0.68), QPointF(w * 0.56, h * 0.68));
    return p;
}
} // namespace

FrmEscolha::FrmEscolha() : Screen("frmescolha", " Cadastro de Obreiros")
{
    // 294 x 216 pixels, before the added controls grow it.
    setFixedSize(4410 / 15, 3240 / 15);
    Image1 = named<ClickLabel>("Image1", this);
    Image1->setGeometry(pixels(1560, 600, 1140, 1620));
    Image1->setPixmap(figura(Image1->size()));
    Image1->setCursor(Qt::PointingHandCursor);
    cmdpastor = named<QPushButton>("cmdpastor", "OBREIROS", this);
    cmdpastor->setGeometry(pixels(1080, 2400, 2055, 495));
    cmdpastor->setStyleSheet("QPushButton { background-color: #FFFFC0; }");
    Label1 = named<QLabel>("Label1", "UM POR TODOS, E TODOS POR UM", this);
    Label1->setGeometry(pixels(0, 3000, 4095, 255));
    Label1->setAlignment(Qt::AlignCenter);
    // What other subsystems add (the rank buttons) stands under the rest, apart from the window's
    // edges; a wider window keeps the picture, the button and the motto in its middle.
    const int margem = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
    QSize tamanho = size();
    // Each added control goes at the left margin, under everything placed so far. The width
    // becomes the widest of the window and the control plus two margins. Example: a 300 x 30
    // control with a 9-pixel margin turns 294 x 216 into 318 x 255.
    for (const auto& acrescimo : acrescimos()) {
        QWidget* w = acrescimo(this);
        w->adjustSize();
        w->move(margem, tamanho.height());
        tamanho = {std::max(tamanho.width(), w->width() + 2 * margem), tamanho.height() + w->height() + margem};
    }
    // width() is still the first size here, because the new size is set only afterwards. In the
    // example, (318 - 294) / 2 moves the three own items 12 pixels right.
    const int desvio = (tamanho.width() - width()) / 2;
    for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(cmdpastor), static_cast<QWidget*>(Label1)})
        w->move(w->x() + desvio, w->y());
    setFixedSize(tamanho);

    connect(Image1, &ClickLabel::clicked, this, [this] { abrirCadastro(ShowMode::Modal); });
    connect(cmdpastor, &QPushButton::clicked, this, [this] { abrirCadastro(ShowMode::Modeless); });
}

QList<std::function<QWidget*(QWidget*)>>& FrmEscolha::acrescimos()
{
    static QList<std::function<QWidget*(QWidget*)>> lista;
    return lista;
}

void FrmEscolha::abrirCadastro(ShowMode modo)
{
    // A refused right opens nothing, in either mode.
    if (!ministers::podeAbrirCadastro()) return;
    auto& registro = ScreenRegistry::instance();
    QWidget* cadastro = registro.screen(kCadastro);
    if (cadastro && modo == ShowMode::Modeless && window()->windowHandle()) {
        // A chooser shown modally would block a register merely shown beside it: the register
        // stands over the chooser instead, and both stay usable.
        cadastro->winId();
        if (QWindow* janela = cadastro->windowHandle()) janela->setTransientParent(window()->windowHandle());
    }
    registro.show(kCadastro, modo);
}

} // namespace orv
