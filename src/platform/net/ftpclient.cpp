/*
 * Runs FTP transfers through libcurl, loaded at run time, for one server whose host, user and
 * password configurar stores. Every operation builds its address with url() and goes through
 * executar, which resets one reused curl handle, applies the common options and callbacks, lets
 * the caller's preparar add its own, runs the transfer, and turns a failure into the server's last
 * error reply or libcurl's text. The resolver and trace callbacks feed estado, which reports each
 * change of FtpEstado to m_aoMudar. sair frees the handle, and configurar calls it when the
 * settings change. Static helpers read listings and clean names and paths.
 */
#include "platform/net/ftpclient.h"
#include "platform/os/legacypaths.h"
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <curl/curl.h>
#include <dlfcn.h>

namespace orv::net {

// libcurl, loaded when the first FTP client is made rather than with the program: it brings some
// thirty libraries of its own (TLS, Kerberos, LDAP, SSH...), which a run that sends no file
// should not load at start.
struct Curl {
    // Each pointer takes the libcurl function of the matching name through dlsym, and every call
    // in this file goes through these pointers.
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    void (*easy_reset)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    void (*easy_cleanup)(CURL*);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
};

namespace {

// Null when the library or one of its functions cannot be loaded.
const Curl* carregaCurl()
{
    // The lambda runs once; its result, null included, is kept for every later client, so a failed
    // load is not retried.
    static const Curl* lib = []() -> const Curl* {
        void* h = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!h) return nullptr;
        // Static, so the returned pointer stays valid for the rest of the run.
        static Curl c;
        bool todas = true;
        // todas turns false as soon as any lookup returns null, so a library missing even one
        // function is refused as a whole.
        const auto liga = [&](auto& f, const char* nome) {
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(h, nome));
            todas = todas && f;
        };
        liga(c.global_init, "curl_global_init");
        liga(c.easy_init, "curl_easy_init");
        liga(c.easy_reset, "curl_easy_reset");
        liga(c.easy_setopt, "curl_easy_setopt");
        liga(c.easy_perform, "curl_easy_perform");
        liga(c.easy_getinfo, "curl_easy_getinfo");
        liga(c.easy_strerror, "curl_easy_strerror");
        liga(c.easy_cleanup, "curl_easy_cleanup");
        liga(c.slist_append, "curl_slist_append");
        liga(c.slist_free_all, "curl_slist_free_all");
        if (!todas || c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return &c;
    }();
    return lib;
}

// Default write callback. Returning exactly tam * n tells libcurl that every byte was taken; any
// other count stops the transfer with a write error.
size_t gravaMemoria(char* p, size_t tam, size_t n, void* destino)
{
    static_cast<QByteArray*>(destino)->append(p, qsizetype(tam * n));
    return tam * n;
}

// Used by receber. A short or failed write gives a count other than tam * n, which makes libcurl
// stop the download.
size_t gravaArquivo(char* p, size_t tam, size_t n, void* destino)
{
    return size_t(static_cast<QIODevice*>(destino)->write(p, qint64(tam * n)));
}

// Upload source: a return of 0 at end of file ends the upload, and a read error aborts the
// transfer.
size_t leArquivo(char* p, size_t tam, size_t n, void* origem)
{
    const qint64 lidos = static_cast<QIODevice*>(origem)->read(p, qint64(tam * n));
    return lidos < 0 ? CURL_READFUNC_ABORT : size_t(lidos);
}

// Header callback: for FTP each call is one reply line from the server. Lines are kept trimmed and
// in order, and blank ones are dropped, so executar can search them from the end.
size_t guardaResposta(char* p, size_t tam, size_t n, void* respostas)
{
    const QString linha = QString::fromUtf8(p, qsizetype(tam * n)).trimmed();
    if (!linha.isEmpty()) static_cast<QStringList*>(respostas)->append(linha);
    return tam * n;
}

// A nonzero return aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which executar reports as
// cancelado.
int progresso(void* cancelar, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool>*>(cancelar)->load() ? 1 : 0;
}

// Returns 0, so name resolution goes ahead.
int resolucao(void*, void*, void* cliente)
{
    static_cast<FtpCliente*>(cliente)->resolvendo();
    return 0;
}

int depura(CURL*, curl_infotype tipo, char* texto, size_t tamanho, void* cliente)
{
    static_cast<FtpCliente*>(cliente)->depuracao(int(tipo), texto, tamanho);
    return 0;
}

// A name passes only if nomeSeguro leaves it unchanged. For example, "a/b" becomes "b" and "  x"
// becomes "x", so both are refused.
bool nomeValido(const QString& nome) { return !nome.isEmpty() && FtpCliente::nomeSeguro(nome) == nome; }

} // namespace

// m_lib is null when libcurl could not be loaded. executar then answers every call with an error
// and never touches curl.
FtpCliente::FtpCliente() : m_lib(carregaCurl()) {}

FtpCliente::~FtpCliente() { sair(); }

bool FtpCliente::configurar(const QString& endereco, const QString& usuario, const QString& senha)
{
    QString e = endereco.trimmed();
    if (e.startsWith("ftp://", Qt::CaseInsensitive)) e = e.mid(6);
    while (e.endsWith('/')) e.chop(1);
    static const QRegularExpression simples("^[A-Za-z0-9.\\-]+(:[0-9]{1,5})?$");
    if (!simples.match(e).hasMatch()) return false;
    // A changed setting drops the open session, so the next transfer logs in with the new values.
    if (e != m_endereco || usuario != m_usuario || senha != m_senha) sair();
    m_endereco = e;
    m_usuario = usuario;
    m_senha = senha;
    return true;
}

QString FtpCliente::url(const QString& pasta, const QString& nome) const
{
    // "%2F" first: the path is taken from the server's root, not from the login folder.
    QString u = "ftp://" + m_endereco + "/%2F";
    QStringList partes;
    for (const QString& p : pasta.split('/', Qt::SkipEmptyParts))
        partes << QString::fromLatin1(QUrl::toPercentEncoding(p));
    u += partes.join('/');
    if (!partes.isEmpty()) u += '/';
    if (!nome.isEmpty()) u += QString::fromLatin1(QUrl::toPercentEncoding(nome));
    return u;
}

// The handle is kept between calls so that libcurl can reuse its connection. easy_reset clears the
// previous call's options, and the state tracking is restarted so each transfer reports its states
// afresh.
FtpResultado FtpCliente::executar(const QString& endereco, const std::function<void(CURL*)>& preparar)
{
    FtpResultado r;
    m_cancelar = false;
    m_respostas.clear();
    if (!m_lib) {
        r.erro = "Não foi possível carregar a biblioteca de transferência de arquivos (libcurl.so.4).";
        return r;
    }
    if (!m_curl) m_curl = m_lib->easy_init();
    CURL* c = m_curl;
    m_lib->easy_reset(c);
    // Starts zeroed, so an empty buffer after a failure means libcurl wrote no text and
    // easy_strerror is used instead.
    char erro[CURL_ERROR_SIZE] = {0};
    const QByteArray u = endereco.toUtf8(), usuario = m_usuario.toUtf8(), senha = m_senha.toUtf8();
    m_lib->easy_setopt(c, CURLOPT_URL, u.constData());
    m_lib->easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
    m_lib->easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    m_lib->easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    m_lib->easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 15L);
    m_lib->easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    m_lib->easy_setopt(c, CURLOPT_HEADERFUNCTION, guardaResposta);
    m_lib->easy_setopt(c, CURLOPT_HEADERDATA, &m_respostas);
    // Without NOPROGRESS 0, libcurl never calls progresso and a cancel would go unseen.
    m_lib->easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    m_lib->easy_setopt(c, CURLOPT_XFERINFOFUNCTION, progresso);
    m_lib->easy_setopt(c, CURLOPT_XFERINFODATA, &m_cancelar);
    // By default received data goes into r.dados. receber replaces this destination in preparar,
    // which runs after these defaults.
    m_lib->easy_setopt(c, CURLOPT_WRITEFUNCTION, gravaMemoria);
    m_lib->easy_setopt(c, CURLOPT_WRITEDATA, &r.dados);
    m_lib->easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    // The moments of the transfer come from the resolver and from libcurl's trace of the exchange
    // (only its kind is looked at: the commands sent include the password).
    m_estado = 0;
    m_ligado = false;
    m_lib->easy_setopt(c, CURLOPT_RESOLVER_START_FUNCTION, resolucao);
    m_lib->easy_setopt(c, CURLOPT_RESOLVER_START_DATA, this);
    m_lib->easy_setopt(c, CURLOPT_DEBUGFUNCTION, depura);
    m_lib->easy_setopt(c, CURLOPT_DEBUGDATA, this);
    m_lib->easy_setopt(c, CURLOPT_VERBOSE, 1L);
    // Runs last, so the options it sets override the common ones above.
    preparar(c);
    const CURLcode rc = m_lib->easy_perform(c);
    if (rc == CURLE_OK) {
        r.ok = true;
        return r;
    }
    r.cancelado = rc == CURLE_ABORTED_BY_CALLBACK;
    // The server's own reply says most; the library's text when the server said nothing.
    QString resposta;
    // Searches from the last reply backwards for a 4xx or 5xx line. After "230 Logged in" and "550
    // No such file", the 550 line is reported.
    for (auto it = m_respostas.crbegin(); it != m_respostas.crend(); ++it)
        if (!it->isEmpty() && (it->at(0) == '4' || it->at(0) == '5')) {
            resposta = *it;
            break;
        }
    r.erro = !resposta.isEmpty() ? resposta : QString::fromUtf8(*erro ? erro : m_lib->easy_strerror(rc));
    // A broken session is not reused.
    if (rc == CURLE_LOGIN_DENIED || rc == CURLE_COULDNT_CONNECT || rc == CURLE_OPERATION_TIMEDOUT) sair();
    return r;
}

// Repeated states are dropped, so a trace that sends many headers in a row reports a single
// change.
void FtpCliente::estado(FtpEstado e)
{
    if (int(e) == m_estado) return;
    m_estado = int(e);
    if (m_aoMudar) m_aoMudar(e);
}

void FtpCliente::resolvendo()
{
    // The server's address for a data connection is no new host.
    if (!m_ligado) estado(FtpEstado::ResolvendoHost);
}

// Only the text of CURLINFO_TEXT entries is read. Header and data entries count by their kind
// alone.
void FtpCliente::depuracao(int tipo, const char* texto, size_t tamanho)
{
    switch (tipo) {
    case CURLINFO_TEXT: {
        const QByteArray t = QByteArray(texto, qsizetype(tamanho)).trimmed();
        if (t.startsWith("Trying ") && !m_ligado) {
            estado(FtpEstado::HostResolvido);
            estado(FtpEstado::Conectando);
        } else if (t.startsWith("Connected to ") && !m_ligado) {
            m_ligado = true;
            estado(FtpEstado::Conectado);
        } else if (t.startsWith("Re-using existing connection")) {
            m_ligado = true;
        }
        break;
    }
    case CURLINFO_HEADER_OUT: estado(FtpEstado::PedidoEnviado); break;
    case CURLINFO_HEADER_IN: estado(FtpEstado::RespostaRecebida); break;
    case CURLINFO_DATA_IN: estado(FtpEstado::Recebendo); break;
    default: break;
    }
}

FtpResultado FtpCliente::conectar()
{
    // NOBODY logs in at the root without transferring anything.
    FtpResultado r = executar(url({}), [this](CURL* c) { m_lib->easy_setopt(c, CURLOPT_NOBODY, 1L); });
    // The login's own folder, as the server's PWD gave it.
    char* entrada = nullptr;
    // The entry path falls back to "/" when the login failed or the server gave no path. A
    // relative answer such as "home/u" is stored as "/home/u".
    if (r.ok && m_curl && m_lib->easy_getinfo(m_curl, CURLINFO_FTP_ENTRY_PATH, &entrada) == CURLE_OK && entrada)
        m_inicial = QString::fromUtf8(entrada);
    else m_inicial = "/";
    if (!m_inicial.startsWith('/')) m_inicial.prepend('/');
    return r;
}

FtpResultado FtpCliente::listar(const QString& pasta)
{
    // The folder address ends in "/", so the body is the server's listing, returned in r.dados for
    // entradas to read.
    return executar(url(pasta), [](CURL*) {});
}

FtpResultado FtpCliente::verificarPasta(const QString& pasta)
{
    // Like conectar, but aimed at the folder, so success depends on the server accepting that
    // path, and no listing is transferred.
    return executar(url(pasta), [this](CURL* c) { m_lib->easy_setopt(c, CURLOPT_NOBODY, 1L); });
}

FtpResultado FtpCliente::comando(const QString& pasta, const QString& linha)
{
    const QByteArray texto = linha.toUtf8();
    // With no library the list stays null. executar then returns its load error before preparar
    // runs, so the null list is never used.
    curl_slist* lista = m_lib ? m_lib->slist_append(nullptr, texto.constData()) : nullptr;
    FtpResultado r = executar(url(pasta), [this, lista](CURL* c) {
        m_lib->easy_setopt(c, CURLOPT_NOBODY, 1L);
        m_lib->easy_setopt(c, CURLOPT_QUOTE, lista);
    });
    // Freed only after executar has returned, because the handle refers to the list until the
    // transfer ends.
    if (lista) m_lib->slist_free_all(lista);
    return r;
}

// A name goes into a command only when it is one plain name (no separators, no line breaks).
FtpResultado FtpCliente::criarPasta(const QString& pasta, const QString& nome)
{
    // A name such as "x\r\nDELE y" loses its line breaks in nomeSeguro, differs from the original
    // and is refused before any command is built.
    if (!nomeValido(nome)) return {false, false, "Nome inválido: " + nome, {}};
    return comando(pasta, "MKD " + nome);
}

FtpResultado FtpCliente::removerPasta(const QString& pasta, const QString& nome)
{
    if (!nomeValido(nome)) return {false, false, "Nome inválido: " + nome, {}};
    return comando(pasta, "RMD " + nome);
}

FtpResultado FtpCliente::apagar(const QString& pasta, const QString& nome)
{
    if (!nomeValido(nome)) return {false, false, "Nome inválido: " + nome, {}};
    return comando(pasta, "DELE " + nome);
}

FtpResultado FtpCliente::enviar(const QString& arquivoLocal, const QString& pasta, const QString& nome)
{
    // Reading it here would drop the locks the data layer holds on it.
    if (isDataFile(arquivoLocal)) return {false, false, dataFileRefused(arquivoLocal), {}};
    QFile f(arquivoLocal);
    if (!f.open(QIODevice::ReadOnly)) return {false, false, "Não foi possível ler o arquivo " + arquivoLocal, {}};
    // The lambda holds f by reference, which is sound here only because executar finishes the
    // transfer before enviar returns. The file size is given so the upload's length is known in
    // advance.
    return executar(url(pasta, nome), [this, &f](CURL* c) {
        m_lib->easy_setopt(c, CURLOPT_UPLOAD, 1L);
        m_lib->easy_setopt(c, CURLOPT_READFUNCTION, leArquivo);
        m_lib->easy_setopt(c, CURLOPT_READDATA, static_cast<QIODevice*>(&f));
        m_lib->easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(f.size()));
    });
}

FtpResultado FtpCliente::receber(const QString& pasta, const QString& nome, const QString& arquivoLocal)
{
    // A data file in use is never replaced under the program.
    if (isDataFile(arquivoLocal)) return {false, false, dataFileRefused(arquivoLocal), {}};
    // Written aside and put in place only when complete: a failed transfer leaves the old file.
    QSaveFile f(arquivoLocal);
    if (!f.open(QIODevice::WriteOnly)) return {false, false, "Não foi possível gravar o arquivo " + arquivoLocal, {}};
    // Bytes go straight into the temporary file. On failure commit is not called, and the
    // QSaveFile discards the temporary file when it goes out of scope.
    FtpResultado r = executar(url(pasta, nome), [this, &f](CURL* c) {
        m_lib->easy_setopt(c, CURLOPT_WRITEFUNCTION, gravaArquivo);
        m_lib->easy_setopt(c, CURLOPT_WRITEDATA, static_cast<QIODevice*>(&f));
    });
    // Even after a complete transfer, putting the file in place can fail, for example when the
    // folder is read only; that turns the result into an error.
    if (r.ok && !f.commit()) {
        r.ok = false;
        r.erro = "Não foi possível gravar o arquivo " + arquivoLocal;
    }
    return r;
}

void FtpCliente::sair()
{
    // Cleaning the handle sends QUIT on its open connection; the screen says that part itself.
    if (m_curl) {
        // Tracing is turned off first, so the QUIT exchange sent by cleanup does not reach depura
        // or change the reported state.
        m_lib->easy_setopt(m_curl, CURLOPT_VERBOSE, 0L);
        m_lib->easy_cleanup(m_curl);
    }
    m_curl = nullptr;
}

// For example, "drwxr-xr-x 2 u g 4096 Jan 1 10:00 docs" gives "docs/" and the link "lnk -> alvo"
// gives "lnk". The DOS line "01-01-24 10:00AM <DIR> docs" gives "docs/". A line that fits neither
// format is kept whole, and "." is dropped.
QStringList FtpCliente::entradas(const QByteArray& lista)
{
    QStringList nomes;
    static const QRegularExpression unix(
        "^([dlbcps-])[rwxsStT-]{9}\\S*\\s+\\d+\\s+\\S+\\s+\\S+\\s+\\d+\\s+\\S+\\s+\\S+\\s+\\S+\\s(.+)$");
    static const QRegularExpression dos("^\\S+\\s+\\S+\\s+(<DIR>|\\d+)\\s+(.+)$");
    for (QString linha : QString::fromUtf8(lista).split('\n')) {
        if (linha.endsWith('\r')) linha.chop(1);
        if (linha.trimmed().isEmpty() || linha.startsWith("total ")) continue;
        QString nome = linha;
        bool pasta = false;
        if (const auto m = unix.match(linha); m.hasMatch()) {
            nome = m.captured(2);
            pasta = m.captured(1) == "d";
            if (m.captured(1) == "l") nome = nome.section(" -> ", 0, 0);
        } else if (const auto d = dos.match(linha); d.hasMatch()) {
            nome = d.captured(2);
            pasta = d.captured(1) == "<DIR>";
        }
        if (nome == ".") continue;
        // ".." is the way back up, whatever the line says of it.
        nomes << (pasta || nome == ".." ? nome + "/" : nome);
    }
    return nomes;
}

// Keeps only the part after the last separator, with either slash counted, and strips control
// characters and surrounding spaces. "..\\dir\\f.txt" gives "f.txt"; "." and ".." give an empty
// string.
QString FtpCliente::nomeSeguro(const QString& nomeRemoto)
{
    QString n = nomeRemoto;
    n.replace('\\', '/');
    n = n.section('/', -1);
    QString limpo;
    for (const QChar ch : n)
        if (ch.unicode() >= 0x20 && ch.unicode() != 0x7F) limpo += ch;
    limpo = limpo.trimmed();
    if (limpo == "." || limpo == "..") return {};
    return limpo;
}

// Always returns an absolute path: ("a", "x") gives "/a/x", ("/a/", "") gives "/a", and ("", "")
// gives "/".
QString FtpCliente::junta(const QString& pasta, const QString& nome)
{
    QString p = pasta.endsWith('/') ? pasta : pasta + "/";
    if (!p.startsWith('/')) p.prepend('/');
    return nome.isEmpty() ? p.left(p.size() > 1 ? p.size() - 1 : 1) : p + nome;
}

// Trailing slashes are ignored: "/a/b/" gives "/a". A path with no parent, such as "/a", "a" or
// "/", gives "/".
QString FtpCliente::pai(const QString& pasta)
{
    QString p = pasta;
    while (p.size() > 1 && p.endsWith('/')) p.chop(1);
    const int i = p.lastIndexOf('/');
    return i <= 0 ? QString("/") : p.left(i);
}

} // namespace orv::net
