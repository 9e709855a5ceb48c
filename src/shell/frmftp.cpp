/*
 * FTP transfer screen with two parts. The top strip holds a header, a connect button, a send
 * button and a log. Below it is a small client with login fields, a remote listing, a drive and
 * folder choice, and receive, make-folder and delete actions. Every remote action goes through
 * executa, which runs one FtpCliente call on a worker thread while a local event loop keeps the
 * window responsive, then reports the outcome in lblStatus and txtLog. m_pasta is the remote
 * folder, which each action copies before it starts. m_emCurso and m_fechando hold back a close
 * until the last running operation has returned.
 */
#include "shell/frmftp.h"
#include "platform/os/drives.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "platform/ui/clicklabel.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace orv {

ORVELA_SCREEN("frmFTP", FrmFTP);

namespace {
const QString kTitulo = QStringLiteral("Transferir Livros para SEDE");

// The drive list, read afresh each time it opens: media come and go.
class ListaDeUnidades : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Set by the constructor to listarUnidades, and called before each popup opens.
    std::function<void()> aoAbrir;

protected:
    // The refresh comes first so that a drive added since the last look is already in this popup.
    void showPopup() override
    {
        if (aoAbrir) aoAbrir();
        QComboBox::showPopup();
    }
};

QString textoDoEstado(net::FtpEstado e)
{
    switch (e) {
    case net::FtpEstado::ResolvendoHost: return QStringLiteral("Resolving Host");
    case net::FtpEstado::HostResolvido: return QStringLiteral("Host Resolved");
    case net::FtpEstado::Conectando: return QStringLiteral("Connecting ...");
    case net::FtpEstado::Conectado: return QStringLiteral("Connected");
    case net::FtpEstado::PedidoEnviado: return QStringLiteral("Request Sent");
    case net::FtpEstado::Recebendo: return QStringLiteral("Receiving ...");
    case net::FtpEstado::RespostaRecebida: return QStringLiteral("Response Received");
    }
    // Reached only for a value outside the listed states, which gives an empty status text.
    return {};
}
} // namespace

FrmFTP::FrmFTP() : Screen("frmFTP", kTitulo)
{
    // No layout is set on the screen itself. resizeEvent places these two parts by hand, which
    // lets m_resto sit below the first visible height.
    m_topo = new QWidget(this);
    m_resto = new QWidget(this);
    const auto botao = [](QWidget* pai, const QString& nome, const QString& texto) {
        auto* b = new QPushButton(texto, pai);
        b->setObjectName(nome);
        return b;
    };
    const auto caixa = [this](const QString& nome) {
        auto* e = new QLineEdit(m_resto);
        e->setObjectName(nome);
        return e;
    };
    Label1 = new ElidedLabel(m_topo);
    Label1->setObjectName("Label1");
    Command2 = botao(m_topo, "Command2", "CONECTAR AO SERVIDOR");
    cmdSend = botao(m_topo, "cmdSend", "ENVIAR DADOS-->");
    // Only these two buttons get the taller minimum, so they stand out in the top strip.
    for (QPushButton* b : {Command2, cmdSend}) b->setMinimumHeight(48);
    txtLog = new QPlainTextEdit(m_topo);
    txtLog->setObjectName("txtLog");
    txtLog->setReadOnly(true);
    txtLog->setStyleSheet("QPlainTextEdit { background: #404040; color: yellow; }");
    txtLog->setFixedHeight(140);
    // The log's place stays while it is hidden, as the window first shows it.
    QSizePolicy lugar = txtLog->sizePolicy();
    lugar.setRetainSizeWhenHidden(true);
    txtLog->setSizePolicy(lugar);
    txtAddress = caixa("txtAddress");
    txtUsername = caixa("txtUsername");
    txtPassword = caixa("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    cmdConnect = botao(m_resto, "cmdConnect", "&Connect to Remote Host");
    lblStatus = new QLabel("Ready", m_resto);
    lblStatus->setObjectName("lblStatus");
    lstRemote = new QListWidget(m_resto);
    lstRemote->setObjectName("lstRemote");
    lstRemote->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lblRemoteDirectory = new QLabel("/", m_resto);
    lblRemoteDirectory->setObjectName("lblRemoteDirectory");
    cmdMkDir = botao(m_resto, "cmdMkDir", "&MkDir");
    cmdDelete = botao(m_resto, "cmdDelete", "&Delete");
    cmdReceive = botao(m_resto, "cmdReceive", "<--");
    auto* unidades = new ListaDeUnidades(m_resto);
    // Each open of the drive list reads the drives afresh and keeps the current choice when it
    // still exists.
    unidades->aoAbrir = [this] { listarUnidades(); };
    drvList = unidades;
    drvList->setObjectName("drvList");
    dirList = caixa("dirList");
    filList = new QListWidget(m_resto);
    filList->setObjectName("filList");
    txtarquivo = caixa("txtarquivo");
    lblSite = new ClickLabel(m_resto);
    lblSite->setObjectName("lblSite");
    Command1 = botao(m_resto, "Command1", "Download");

    auto* topo = new QGridLayout(m_topo);
    topo->addWidget(Label1, 0, 0, 1, 2);
    topo->addWidget(Command2, 1, 0);
    topo->addWidget(cmdSend, 1, 1);
    topo->addWidget(txtLog, 2, 0, 1, 2);
    auto* grid = new QGridLayout(m_resto);
    grid->addWidget(new QLabel("Endereço:", m_resto), 0, 0);
    grid->addWidget(txtAddress, 0, 1);
    grid->addWidget(new QLabel("Usuário:", m_resto), 0, 2);
    grid->addWidget(txtUsername, 0, 3);
    grid->addWidget(new QLabel("Senha:", m_resto), 1, 0);
    grid->addWidget(txtPassword, 1, 1);
    grid->addWidget(cmdConnect, 1, 2, 1, 2);
    grid->addWidget(lblStatus, 2, 0, 1, 4);
    grid->addWidget(drvList, 3, 0, 1, 2);
    grid->addWidget(lblRemoteDirectory, 3, 2, 1, 2);
    grid->addWidget(dirList, 4, 0, 1, 2);
    grid->addWidget(filList, 5, 0, 3, 2);
    grid->addWidget(lstRemote, 4, 2, 4, 2);
    auto* acoes = new QHBoxLayout;
    for (QPushButton* b : {cmdReceive, cmdMkDir, cmdDelete}) acoes->addWidget(b);
    grid->addLayout(acoes, 8, 2, 1, 2);
    grid->addWidget(txtarquivo, 8, 0, 1, 2);
    grid->addWidget(lblSite, 9, 0, 1, 3);
    grid->addWidget(Command1, 9, 3);
    // At first sight the header, the two buttons and the log's place; the rest below.
    resize(std::max(m_topo->sizeHint().width(), m_resto->sizeHint().width()), m_topo->sizeHint().height());

    connect(Command2, &QPushButton::clicked, this, &FrmFTP::conectarServidor);
    connect(cmdConnect, &QPushButton::clicked, this, &FrmFTP::alternarConexao);
    connect(cmdSend, &QPushButton::clicked, this, &FrmFTP::enviarDados);
    connect(cmdReceive, &QPushButton::clicked, this, &FrmFTP::receber);
    connect(cmdMkDir, &QPushButton::clicked, this, &FrmFTP::criarPasta);
    connect(cmdDelete, &QPushButton::clicked, this, &FrmFTP::apagar);
    connect(lstRemote, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { entrarPasta(item->text()); });
    // activated fires only on a user's choice, not on the setCurrentIndex calls in listarUnidades
    // or in escolherUnidade's rollback, so those calls do not trigger it again.
    connect(drvList, &QComboBox::activated, this, &FrmFTP::escolherUnidade);
    // The local list is reread when typing in the folder box ends.
    connect(dirList, &QLineEdit::editingFinished, this, &FrmFTP::atualizaArquivosLocais);
    // Only a nonempty setting is opened, so a missing key makes the click do nothing.
    const auto abre = [](const QString& chave) {
        const QString endereco = Settings::instance().value(chave);
        if (!endereco.isEmpty()) QDesktopServices::openUrl(QUrl(endereco));
    };
    connect(lblSite, &ClickLabel::clicked, this, [abre] { abre("download_support_url"); });
    connect(Command1, &QPushButton::clicked, this, [abre] { abre("download_second_url"); });
    txtLog->installEventFilter(this);
    filList->installEventFilter(this);
    // Hover events are delivered only with WA_Hover set, and the filter below needs them to
    // underline the site label.
    lblSite->setAttribute(Qt::WA_Hover);
    lblSite->installEventFilter(this);
    // The client reports from the operation's thread; the state line changes on the window's.
    m_cliente.aoMudarEstado([this](net::FtpEstado e) {
        // The queued call carries this as its context, so the update runs on the window's thread.
        QMetaObject::invokeMethod(
            this, [this, e] { estado(textoDoEstado(e)); }, Qt::QueuedConnection);
    });
}

void FrmFTP::resizeEvent(QResizeEvent* e)
{
    Screen::resizeEvent(e);
    const int alto = m_topo->sizeHint().height();
    m_topo->setGeometry(0, 0, width(), alto);
    // m_resto takes the remaining height but never less than its own size hint. In a short window
    // it reaches past the bottom edge instead of squeezing its controls.
    m_resto->setGeometry(0, alto, width(), std::max(m_resto->sizeHint().height(), height() - alto));
}

// Any worker is stopped and joined before the members its call uses are destroyed.
FrmFTP::~FrmFTP() { paraTrabalho(); }

void FrmFTP::load()
{
    const Settings& s = Settings::instance();
    txtAddress->setText(s.value("ftp_host"));
    txtUsername->setText(s.value("ftp_user"));
    txtPassword->setText(s.value("ftp_password"));
    lblSite->setText(s.value("church_site"));
    // The upload file is written into the data folder; that is where the local list starts.
    dirList->setText(QDir::toNativeSeparators(mapLegacyPath("c:\\orvela\\")));
    listarUnidades();
    txtLog->hide();
    // The remote controls stay disabled until a connection succeeds.
    habilita(false);
    atualizaArquivosLocais();
}

bool FrmFTP::eventFilter(QObject* o, QEvent* e)
{
    if (o == txtLog && e->type() == QEvent::FocusIn) {
        // Focus that lands on the read-only log is passed on to the address box.
        txtAddress->setFocus();
    } else if (o == filList && e->type() == QEvent::FocusIn) {
        // Moving into the local file list hides the log again, and enviarDados shows it.
        txtLog->hide();
    } else if (o == lblSite && (e->type() == QEvent::HoverEnter || e->type() == QEvent::HoverLeave)) {
        QFont f = lblSite->font();
        // The site label is underlined while the pointer is over it, like a link.
        f.setUnderline(e->type() == QEvent::HoverEnter);
        lblSite->setFont(f);
    }
    return Screen::eventFilter(o, e);
}

void FrmFTP::closeEvent(QCloseEvent* e)
{
    if (m_emCurso > 0) {
        // Closed while an operation runs: it is cancelled, and the window goes once it has stopped.
        m_fechando = true;
        paraTrabalho();
        hide();
        e->ignore();
        return;
    }
    // A plain close while connected sends quit before the screen goes.
    if (m_conectado) desconectar();
    Screen::closeEvent(e);
}

void FrmFTP::registra(const QString& linha)
{
    txtLog->appendPlainText(linha);
    // Moving to the end keeps the newest line in view.
    txtLog->moveCursor(QTextCursor::End);
}

void FrmFTP::estado(const QString& texto)
{
    lblStatus->setText(texto);
    // Every status text, from a worker report or a result, is also emitted, so other code can
    // follow the transfer.
    emit estadoMudou(texto);
}

void FrmFTP::habilita(bool conectado)
{
    // m_conectado follows only this call, so it changes with the buttons it enables.
    m_conectado = conectado;
    for (QWidget* w :
         {static_cast<QWidget*>(cmdSend), static_cast<QWidget*>(cmdReceive), static_cast<QWidget*>(cmdMkDir),
          static_cast<QWidget*>(cmdDelete), static_cast<QWidget*>(lstRemote)})
        w->setEnabled(conectado);
    cmdConnect->setText(conectado ? "D&isconnect from Remote Host" : "&Connect to Remote Host");
}

void FrmFTP::paraTrabalho()
{
    // This returns at once when no worker exists.
    if (!m_trabalho) return;
    m_cliente.cancelar();
    // Waiting guarantees that no worker is still using m_cliente once this returns.
    m_trabalho->wait();
}

// Returns true only when the call succeeded and, with atualizar set, the refreshed listing also
// succeeded. A pending close, a cancel and a failure all return false, and only a failure writes
// its error to the status line and the log.
bool FrmFTP::executa(const QString& operacao, const std::function<net::FtpResultado()>& trabalho, bool atualizar)
{
    // Once a close is pending, nothing new starts.
    if (m_fechando) return false;
    // A new operation cancels one still running.
    paraTrabalho();
    // An empty name, as connect passes, leaves out the "Command:" line and the "Requesting"
    // status.
    if (!operacao.isEmpty()) {
        registra("Command: " + operacao);
        estado("Requesting ...");
    }
    net::FtpResultado r;
    {
        ++m_emCurso;
        // The worker writes into r, a local of this frame, which stays alive until the wait below
        // has returned.
        QThread* t = QThread::create([&r, &trabalho] { r = trabalho(); });
        m_trabalho = t;
        QEventLoop espera;
        connect(t, &QThread::finished, &espera, &QEventLoop::quit);
        t->start();
        // exec keeps the window handling events until finished quits it. That includes presses
        // that start nested executa calls, each of which first stops this worker. A thread already
        // finished skips the loop.
        if (!t->isFinished()) espera.exec();
        // The wait makes sure the thread has fully ended before it is deleted.
        t->wait();
        // The moments it reported reach the state line before its outcome does.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
        // A nested executa may have put its own thread into m_trabalho, so only this call's own
        // thread is cleared.
        if (m_trabalho == t) m_trabalho = nullptr;
        delete t;
        // A close asked for meanwhile happens once no operation is on the way.
        if (--m_emCurso == 0 && m_fechando) QTimer::singleShot(0, this, &QWidget::close);
    }
    // A close asked for during the wait drops the result without any message.
    if (m_fechando) return false;
    // A cancelled operation ends quietly, with no error shown.
    if (r.cancelado) return false;
    if (!r.ok) {
        estado(r.erro);
        registra(r.erro);
        return false;
    }
    estado("OPERAÇÃO Complete");
    return atualizar ? atualizaLista() : true;
}

bool FrmFTP::atualizaLista()
{
    // The list is cleared first, so a failed listing leaves it empty.
    lstRemote->clear();
    QByteArray lista;
    // The folder is copied because m_pasta can change during the nested event loop.
    const QString pasta = m_pasta;
    if (!executa("dir", [this, pasta, &lista] {
            auto r = m_cliente.listar(pasta);
            lista = r.dados;
            return r;
        }))
        return false;
    QStringList entradas = net::FtpCliente::entradas(lista);
    // In /livros, a listing of "./" and "a.txt" becomes "../" and "a.txt", while at "/" no "../"
    // is added.
    entradas.removeAll("./");
    // Inside a folder the way back up is always listed, whether or not the server lists it.
    if (m_pasta != "/" && !entradas.contains("../")) entradas.prepend("../");
    lstRemote->addItems(entradas);
    registra("Command: pwd");
    lblRemoteDirectory->setText(m_pasta);
    return true;
}

void FrmFTP::alternarConexao()
{
    paraTrabalho();
    if (!m_conectado) {
        // An address that configurar refuses stops here, before any thread runs, and the status
        // text is copied to the log.
        if (!m_cliente.configurar(txtAddress->text(), txtUsername->text(), txtPassword->text())) {
            estado("Endereço do servidor inválido: " + txtAddress->text());
            registra(lblStatus->text());
            return;
        }
        estado("Connecting ...");
        if (!executa({}, [this] { return m_cliente.conectar(); })) return;
        estado("Connected");
        // The listing starts at the folder the client reports after connecting.
        m_pasta = m_cliente.pastaInicial();
        if (!atualizaLista()) {
            // If the first listing fails, the session is closed again and the remote controls stay
            // disabled.
            m_cliente.sair();
            return;
        }
        habilita(true);
    } else {
        desconectar();
    }
}

void FrmFTP::desconectar()
{
    estado("Disconnecting ...");
    registra("Command: quit");
    // The worker is stopped before quitting, so quit never runs alongside another call on
    // m_cliente.
    paraTrabalho();
    m_cliente.sair();
    habilita(false);
    lstRemote->clear();
    estado("Disconnected");
}

void FrmFTP::conectarServidor()
{
    alternarConexao();
    // The header says so only once the server has answered.
    Label1->setText(m_conectado ? "SERVIDOR CONECTADO" : QString());
    // The file name comes from the frmentidade screen. A setor of "S12" gives "S12.txt", while an
    // empty setor leaves the name empty and enviarDados refuses it.
    const QString setor = screenBoxText("frmentidade", "txtsetor").trimmed();
    txtarquivo->setText(setor.isEmpty() ? QString() : setor + ".txt");
}

// The name is joined to the folder typed in dirList, not to the selected drive.
QString FrmFTP::arquivoLocal(const QString& nome) const { return QDir(dirList->text()).filePath(nome); }

void FrmFTP::enviarDados()
{
    txtLog->show();
    const QString nome = net::FtpCliente::nomeSeguro(txtarquivo->text());
    // A name left empty or starting with a dot after cleaning is refused, which includes ".txt".
    if (nome.isEmpty() || nome.startsWith('.')) {
        MsgBox("Nenhum setor foi escolhido na tela Entidades: não há arquivo para enviar.", Buttons::Ok, Icon::Warning,
               kTitulo);
        return;
    }
    // Exactly the file that the head-office export wrote.
    const QString local = mapLegacyPath("c:\\orvela\\" + nome);
    if (!QFileInfo(local).isFile()) {
        MsgBox("O arquivo " + QDir::toNativeSeparators(local) +
                   " não foi encontrado. Gere o arquivo com \"Upload SEDE\" antes de enviar.",
               Buttons::Ok, Icon::Warning, kTitulo);
        return;
    }
    const QString pasta = m_pasta;
    // Only a successful send refreshes the remote list, while the local list is reread in every
    // case once the checks have passed.
    if (executa("send " + QDir::toNativeSeparators(local) + " " + net::FtpCliente::junta(pasta, nome),
                [this, local, pasta, nome] { return m_cliente.enviar(local, pasta, nome); })) {
        registra("TRANSFERIDO COM SUCESSO");
        atualizaLista();
    }
    atualizaArquivosLocais();
}

QStringList FrmFTP::selecionados()
{
    // Texts, not items: a listing refreshed by another press meanwhile replaces the items.
    QStringList r;
    for (QListWidgetItem* item : lstRemote->selectedItems()) r << item->text();
    return r;
}

void FrmFTP::receber()
{
    const QStringList entradas = selecionados();
    // The selection is cleared at once, and the loop works on the copied texts.
    lstRemote->clearSelection();
    for (const QString& entrada : entradas) {
        // Entries ending in "/" are folders and are not fetched. Each file gets its own executa,
        // so one failure does not stop the rest.
        if (entrada.endsWith('/')) continue;
        const QString nome = net::FtpCliente::nomeSeguro(entrada);
        if (nome.isEmpty()) {
            registra("Nome inválido: " + entrada);
            continue;
        }
        const QString local = arquivoLocal(nome);
        const QString pasta = m_pasta;
        executa("recv " + entrada + " " + QDir::toNativeSeparators(local),
                [this, pasta, entrada, local] { return m_cliente.receber(pasta, entrada, local); });
    }
    atualizaArquivosLocais();
}

void FrmFTP::criarPasta()
{
    const QString nome = InputBox("Enter directory name", "Make Directory");
    if (nome.isEmpty()) return;
    const QString pasta = m_pasta;
    executa(
        "mkdir " + nome, [this, pasta, nome] { return m_cliente.criarPasta(pasta, nome); }, true);
}

void FrmFTP::apagar()
{
    if (MsgBox("Are you sure", Buttons::YesNo, Icon::Question, "Delete") != AnswerYes) return;
    // All deletions use the folder current when the question was answered.
    const QString pasta = m_pasta;
    for (const QString& entrada : selecionados()) {
        if (entrada.endsWith('/')) {
            // A folder entry loses its trailing slash, so "old/" becomes rmdir "old".
            const QString nome = entrada.chopped(1);
            executa("rmdir " + nome, [this, pasta, nome] { return m_cliente.removerPasta(pasta, nome); });
        } else {
            executa("delete " + entrada, [this, pasta, entrada] { return m_cliente.apagar(pasta, entrada); });
        }
    }
    // The listing is refreshed once after all entries, even when some of them failed.
    atualizaLista();
}

void FrmFTP::entrarPasta(const QString& entrada)
{
    // Only folder entries, which end in "/", are entered.
    if (!entrada.endsWith('/')) return;
    const QString nome = entrada.chopped(1);
    const QString destino = nome == ".." ? net::FtpCliente::pai(m_pasta) : net::FtpCliente::junta(m_pasta, nome);
    // A name that nomeSeguro would change is not entered at all.
    if (nome != ".." && net::FtpCliente::nomeSeguro(nome) != nome) return;
    if (executa("cd " + nome, [this, destino] { return m_cliente.verificarPasta(destino); })) {
        // m_pasta changes only after the server has confirmed the destination folder.
        m_pasta = destino;
        atualizaLista();
    }
}

void FrmFTP::listarUnidades()
{
    // The current drive is matched by its folder data, so it stays chosen when its entry moves in
    // the refreshed list.
    const QString antes = drvList->currentData().toString();
    drvList->clear();
    for (const Unidade& u : unidades()) drvList->addItem(u.nome, u.pasta);
    const int i = drvList->findData(antes);
    // When the earlier drive is gone, the first entry is chosen.
    drvList->setCurrentIndex(i < 0 ? 0 : i);
}

void FrmFTP::escolherUnidade(int indice)
{
    const Unidade u{drvList->itemText(indice), drvList->itemData(indice).toString()};
    const QString erro = erroDaUnidade(u);
    if (!erro.isEmpty()) {
        MsgBox(erro, Buttons::Ok, Icon::Warning, "Drive Error");
        // The list goes back to the drive of the folder shown.
        const QString pasta = QDir::cleanPath(QDir::fromNativeSeparators(dirList->text()));
        int volta = 0;
        qsizetype maior = -1;
        for (int i = 0; i < drvList->count(); ++i) {
            const QString raiz = QDir::cleanPath(drvList->itemData(i).toString());
            // The added "/" keeps "/media/usb2/x" from matching the root "/media/usb".
            const bool dentro = pasta == raiz || pasta.startsWith(raiz.endsWith('/') ? raiz : raiz + '/');
            // The longest matching root wins. With roots "/" and "/media/usb" and the folder
            // "/media/usb/dados", the second is chosen, and with no match index 0 stays.
            if (dentro && raiz.size() > maior) {
                volta = i;
                maior = raiz.size();
            }
        }
        drvList->setCurrentIndex(volta);
        return;
    }
    dirList->setText(QDir::toNativeSeparators(u.pasta));
    atualizaArquivosLocais();
}

void FrmFTP::atualizaArquivosLocais()
{
    filList->clear();
    // Only .txt files are listed, sorted by name without regard to case, and a missing folder
    // gives an empty list.
    const QStringList nomes = QDir(dirList->text()).entryList({"*.txt"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    filList->addItems(nomes);
}

} // namespace orv
