/*
 * Screens for rank credential reports. telas() lists five configurations, each registered as a
 * screen, and each screen shows its caption above a button with a drawn card. Pressing the button
 * runs the configured report file through RunReport inside Guarded, so a failure is reported and
 * the button can be pressed again.
 */
#include "credentials/frmcredencialposto.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include "platform/ui/screenregistry.h"
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orv {

namespace {
// The lambda captures a reference to an element of the static list in telas(). That list lives
// until the program ends, so the reference stays valid for every screen made later.
const bool registrados = [] {
    for (const FrmCredencialPosto::Config& c : FrmCredencialPosto::telas())
        ScreenRegistry::add(c.tela, [&c] { return static_cast<QWidget*>(new FrmCredencialPosto(c)); });
    return true;
}();

// A credential card: a frame, a photo place and three lines of text.
QIcon figuraDeCartao()
{
    // The pixmap is drawn at 64×44, the same size as the icon set on the button, so it is shown
    // without scaling.
    QPixmap p(64, 44);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 60, 110), 2));
    g.setBrush(QColor(235, 240, 250));
    g.drawRoundedRect(QRectF(1, 1, 62, 42), 5, 5);
    g.setBrush(QColor(170, 180, 200));
    g.drawRect(QRectF(7, 9, 16, 22));
    g.setPen(QPen(QColor(40, 60, 110), 2));
    for (int y : {12, 20, 28}) g.drawLine(29, y, 56, y);
    return QIcon(p);
}
} // namespace

const QList<FrmCredencialPosto::Config>& FrmCredencialPosto::telas()
{
    // Each entry gives, in order, the screen name to register, the window title, the caption also
    // used as tooltip, and the report file to run.
    static const QList<Config> t = {
        {"frmcredencialdiacono", " Credencial Diácono", "Credencial de Diácono",
         "C:\\Orvelarel\\Relcarteirageraldiacono.rpt"},
        {"frmcredencialevangelista", " Credencial de Evangelista", "Credencial de Evangelista",
         "C:\\Orvelarel\\relcarteirageralevangelista.rpt"},
        {"frmcredencialpastor", " Credencial de Obreiros", "Credencial de Obreiros",
         "C:\\Orvelarel\\relcarteirageralpastores.rpt"},
        {"frmcredencialpastora", " Credencial de Obreiras", "Credencial de Obreiras",
         "C:\\Orvelarel\\relcarteirageralpastoras.rpt"},
        {"frmcredencialpresbitero", " Credencial de Presbiteros", "Credencial de Presbitero",
         "C:\\Orvelarel\\relcarteirageralpresbitero.rpt"},
    };
    return t;
}

// The report path is copied into a QString when the screen is built; each press runs that same
// file.
FrmCredencialPosto::FrmCredencialPosto(const Config& c) : Screen(c.tela, c.titulo), m_arquivo(c.arquivo)
{
    auto* coluna = new QVBoxLayout(this);
    Label1 = named<QLabel>("Label1", c.rotulo, this);
    Label1->setAlignment(Qt::AlignCenter);
    Command1 = named<QToolButton>("Command1", this);
    Command1->setIcon(figuraDeCartao());
    Command1->setIconSize(QSize(64, 44));
    Command1->setToolTip(c.rotulo);
    coluna->addWidget(Label1);
    coluna->addWidget(Command1, 0, Qt::AlignHCenter);
    connect(Command1, &QToolButton::clicked, this, &FrmCredencialPosto::visualizar);
}

void FrmCredencialPosto::visualizar()
{
    // A report that cannot run is reported; the screen stays open.
    Guarded([this] { RunReport({m_arquivo, QString(), QString(), 0}); });
}

} // namespace orv
