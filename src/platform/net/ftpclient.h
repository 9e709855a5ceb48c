#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <mutex>

typedef void CURL;

namespace orv::net {

struct Curl; // libcurl's functions, loaded on first use

// The moments of a transfer, numbered as the legacy transfer control reported them; the client
// reports 1, 2, 3, 4, 6, 7 and 8, the screen the others.
enum class FtpEstado {
    ResolvendoHost = 1,
    HostResolvido = 2,
    Conectando = 3,
    Conectado = 4,
    PedidoEnviado = 6,
    Recebendo = 7,
    RespostaRecebida = 8,
};

// The outcome of one FTP operation: on failure the server's last reply (or the connection's
// error) in `erro`.
struct FtpResultado {
    bool ok = false;
    bool cancelado = false;
    QString erro;
    QByteArray dados;
};

// A small FTP client on libcurl. Paths are absolute on the server ("/", "/livros"); each name is
// URL-encoded, never spliced into a command line. One operation runs at a time; it may run on a
// worker thread while cancelar() is called from another.
class FtpCliente {
public:
    FtpCliente();
    ~FtpCliente();
    FtpCliente(const FtpCliente&) = delete;
    FtpCliente& operator=(const FtpCliente&) = delete;

    // Address as "host" or "host:port"; false when it is not a plain address.
    bool configurar(const QString& endereco, const QString& usuario, const QString& senha);

    // Logs in and learns the folder the server starts in (pastaInicial()).
    FtpResultado conectar();
    QString pastaInicial() const { return m_inicial; }
    FtpResultado listar(const QString& pasta);
    FtpResultado verificarPasta(const QString& pasta);
    FtpResultado criarPasta(const QString& pasta, const QString& nome);
    FtpResultado removerPasta(const QString& pasta, const QString& nome);
    FtpResultado apagar(const QString& pasta, const QString& nome);
    FtpResultado enviar(const QString& arquivoLocal, const QString& pasta, const QString& nome);
    FtpResultado receber(const QString& pasta, const QString& nome, const QString& arquivoLocal);
    // Ends the session (QUIT) and forgets the connection.
    void sair();
    void cancelar() { m_cancelar = true; }
    // Called, on the thread that runs the operation, as the transfer goes from one moment to the next.
    void aoMudarEstado(std::function<void(FtpEstado)> f) { m_aoMudar = std::move(f); }
    // What libcurl's callbacks report: a moment, a name resolve starting, a line of its trace (by its kind).
    void estado(FtpEstado e);
    void resolvendo();
    void depuracao(int tipo, const char* texto, size_t tamanho);

    // The names of a LIST reply, folders ending with "/" ("." left out, ".." kept as "../").
    static QStringList entradas(const QByteArray& lista);
    // A remote name as a local file name: its last part, without control characters, "." or
    // ".."; empty when nothing usable is left.
    static QString nomeSeguro(const QString& nomeRemoto);
    // "pasta" joined with "nome" as an absolute server path.
    static QString junta(const QString& pasta, const QString& nome);
    static QString pai(const QString& pasta);

private:
    QString url(const QString& pasta, const QString& nome = {}) const;
    FtpResultado executar(const QString& url, const std::function<void(CURL*)>& preparar);
    FtpResultado comando(const QString& pasta, const QString& linha);

    const Curl* m_lib; // the library's functions; null when it could not be loaded
    CURL* m_curl = nullptr;
    QString m_endereco, m_usuario, m_senha, m_inicial;
    std::atomic<bool> m_cancelar{false};
    QStringList m_respostas; // the server's reply lines of the running operation
    std::function<void(FtpEstado)> m_aoMudar;
    int m_estado = 0;      // the last moment reported in the running operation
    bool m_ligado = false; // its connection is made: later "Trying" lines are its data connections
};

} // namespace orv::net
