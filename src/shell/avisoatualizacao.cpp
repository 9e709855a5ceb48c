#include "shell/avisoatualizacao.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/ui/placement.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>

namespace orv::shell {

namespace {
QPointer<QWidget>& janela()
{
    static QPointer<QWidget> w;
    return w;
}

// Upgrades under way, one opening inside another: the notice goes with the last.
int& emCurso()
{
    static int n = 0;
    return n;
}

// The program waits on the data file with nothing else on the screen to say so: the notice is drawn on the
// screen before the wait starts, however long the window system takes to show a new window.
void mostrarJaPintado(QWidget* w)
{
    w->show();
    w->raise();
    QElapsedTimer espera;
    espera.start();
    while ((!w->windowHandle() || !w->windowHandle()->isExposed()) && espera.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    w->repaint();
    QGuiApplication::sync();
}

QString textoDaAtualizacao(DataFile f)
{
    const QString onde = db::engine() == db::Engine::Postgres ? " no " + db::serverInWords() : QString();
    return "Atualizando " + db::fileInWords(f) + onde + "... Aguarde.";
}
} // namespace

void avisoDeAtualizacao(DataFile f, bool underway)
{
    if (!underway) {
        if (emCurso() == 0 || --emCurso() > 0) return;
        if (QWidget* aberta = janela()) {
            aberta->hide();
            aberta->deleteLater();
            janela() = nullptr;
            QApplication::restoreOverrideCursor();
        }
        return;
    }
    if (emCurso()++ > 0 || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    auto* aviso = new QFrame(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    aviso->setObjectName("avisoAtualizacao");
    aviso->setFrameShape(QFrame::Box);
    aviso->setLineWidth(1);
    auto* texto = new QLabel(textoDaAtualizacao(f), aviso);
    texto->setObjectName("lblAtualizacao");
    QFont negrito = texto->font();
    negrito.setBold(true);
    texto->setFont(negrito);
    auto* coluna = new QVBoxLayout(aviso);
    coluna->setContentsMargins(32, 24, 32, 24);
    coluna->addWidget(texto);
    janela() = aviso;
    placeWindow(aviso, currentOpener());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mostrarJaPintado(aviso);
}

void instalarAvisoDeAtualizacao()
{
    db::setUpgradeNotice(avisoDeAtualizacao);
    // What an upgrade left as it was for someone to mend goes to the error log, naming the data file.
    db::setUpgradeLog([](DataFile f, const QString& nota) {
        RegistraErro(Error(3000, "Atualização d" + db::fileInWords(f) + ": " + nota));
    });
}

} // namespace orv::shell
