/*
 * Draws a sheet's card items onto an A4 page image in twips and shows that page at 96 dpi in a
 * scrolling window titled "Tela". The items are the ones trabalho built for printing, so they
 * appear where the printer would put them.
 */
#include "credentials/visualizacao.h"
#include "platform/print/printtarget.h"
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace orv {

namespace {
// An A4 page in twips.
constexpr double kLargura = 11906;
constexpr double kAltura = 16838;
} // namespace

VisualizacaoCartoes::VisualizacaoCartoes(const QList<credenciais::Item>& itens, QWidget* parent)
    : QWidget(parent, Qt::Window), m_itens(itens)
{
    setObjectName("frmtela");
    setWindowTitle("Tela");
    auto* area = new QScrollArea(this);
    auto* folha = new QLabel(area);
    folha->setPixmap(QPixmap::fromImage(pagina(96)));
    area->setWidget(folha);
    auto* l = new QVBoxLayout(this);
    l->addWidget(area);
    resize(860, 700);
}

QImage VisualizacaoCartoes::pagina(double dpi) const
{
    // 1440 twips make an inch, so at 96 dpi the scale is 96/1440. The page becomes 11906/15 ≈ 794
    // by 16838/15 ≈ 1123 pixels.
    const double escala = dpi / 1440.0;
    QImage img(qRound(kLargura * escala), qRound(kAltura * escala), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    // After scaling, item positions and twipsFont sizes are used in twips unchanged.
    p.scale(escala, escala);
    p.setPen(Qt::black);
    for (const credenciais::Item& it : m_itens) {
        const QFont f = twipsFont("Arial", it.tamanho);
        p.setFont(f);
        // A position is the top-left corner of the text, as on the printer.
        p.drawText(QPointF(it.x, it.y + QFontMetricsF(f).ascent()), it.texto);
    }
    return img;
}

} // namespace orv
