#include "shell/avisoatualizacao.h"
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/placement.h"
#include "platform/ui/prompter.h"
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <utility>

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

// The values each data file's upgrade kept as stored, and where their list was written, said once the notice goes.
struct Mantidas {
    qsizetype quantas = 0;
    QString onde;
};
QMap<int, Mantidas>& mantidas()
{
    static QMap<int, Mantidas> m;
    return m;
}

void dizerMantidas()
{
    const QMap<int, Mantidas> ditas = std::exchange(mantidas(), {});
    for (auto it = ditas.cbegin(); it != ditas.cend(); ++it) {
        const QString arquivo = db::fileInWords(DataFile(it.key()));
        const QString onde = QDir::toNativeSeparators(it->onde);
        MsgBox(it->quantas == 1
                   ? QString("A atualização d%1 terminou. 1 data gravada não indica um dia e ficou como estava; ela "
                             "está, com a tabela e a linha, no arquivo %2.")
                         .arg(arquivo, onde)
                   : QString("A atualização d%1 terminou. %2 datas gravadas não indicam um dia e ficaram como "
                             "estavam; a lista, com a tabela e a linha de cada uma, está no arquivo %3.")
                         .arg(arquivo, QLocale(QLocale::Portuguese, QLocale::Brazil).toString(it->quantas), onde),
               Buttons::Ok, Icon::Information, "Orvela");
    }
}

// Writes a schema file's notes at the end of the notes file in one write: a heading with the moment, the data
// file and the schema file, then one line each. Where that file cannot be written they go to the error log, as
// one entry.
void anotar(DataFile f, const QString& arquivo, const QStringList& notas)
{
    const QString cabecalho = QDateTime::currentDateTime().toString("dd/MM/yyyy HH:mm:ss") + " - atualização d" +
                              db::fileInWords(f) + " (" + arquivo + ")";
    QString onde = arquivoDasNotas();
    QFile saida(onde);
    const QByteArray texto = (cabecalho + ":\n" + notas.join('\n') + "\n\n").toUtf8();
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Append) || saida.write(texto) != texto.size()) {
        onde = logFilePath();
        RegistraErro(Error(3000, cabecalho + ": " + notas.join(" | ")));
    }
    Mantidas& m = mantidas()[int(f)];
    m.quantas += notas.size();
    m.onde = onde;
}
} // namespace

QString arquivoDasNotas() { return QDir(Settings::instance().dataRoot()).filePath("ATUALIZACAO.TXT"); }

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
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) dizerMantidas();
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
    // The steps done, once the upgrade counts them; its place is kept meanwhile, so the window keeps its size.
    auto* barra = new QProgressBar(aviso);
    barra->setObjectName("barraAtualizacao");
    barra->setFormat("%v de %m etapas");
    QSizePolicy lugar = barra->sizePolicy();
    lugar.setRetainSizeWhenHidden(true);
    barra->setSizePolicy(lugar);
    barra->hide();
    auto* coluna = new QVBoxLayout(aviso);
    coluna->setContentsMargins(32, 24, 32, 24);
    coluna->addWidget(texto);
    coluna->addWidget(barra);
    janela() = aviso;
    placeWindow(aviso, currentOpener());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mostrarJaPintado(aviso);
}

void progressoDaAtualizacao(DataFile, int feitos, int total)
{
    QWidget* aviso = janela();
    auto* barra = aviso ? aviso->findChild<QProgressBar*>("barraAtualizacao") : nullptr;
    if (!barra) return;
    const bool andou = barra->isHidden() || barra->maximum() != total || barra->value() != feitos;
    barra->setRange(0, std::max(total, 1));
    barra->setValue(feitos);
    barra->show();
    // Between two statements the window system's events are taken too (the notice uncovered, the program asked
    // whether it still answers); inside a long one, whose data file takes nothing else meanwhile, the notice is
    // only drawn again.
    if (andou) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    aviso->repaint();
}

void instalarAvisoDeAtualizacao()
{
    db::setUpgradeNotice(avisoDeAtualizacao);
    db::setUpgradeProgress(progressoDaAtualizacao);
    // What an upgrade left as it was for someone to mend, written where the user can read it and counted.
    db::setUpgradeLog(anotar);
}

} // namespace orv::shell
