#pragma once
#include "platform/net/ftpclient.h"
#include "platform/ui/screen.h"
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QThread;

namespace orv {
class ClickLabel;

// "Transferir Livros para SEDE": sends the head-office upload file to the head office's FTP
// server, and is a small FTP client besides. Each operation runs on a worker thread while the
// window goes on; a new operation cancels one still running. The window opens on the header and
// the two big buttons (the log shows once sending starts); the client's controls lie below them,
// in sight once the window is enlarged.
class FrmFTP : public Screen {
    Q_OBJECT
public:
    FrmFTP();
    ~FrmFTP() override;

    void conectarServidor(); // "CONECTAR AO SERVIDOR"
    void alternarConexao();  // cmdConnect
    void enviarDados();      // "ENVIAR DADOS-->"
    void receber();          // "<--"
    void criarPasta();       // "&MkDir"
    void apagar();           // "&Delete"
    void entrarPasta(const QString& entrada);
    void atualizaArquivosLocais();
    // A drive picked from the drive list: its folder, or "Drive Error" when it cannot be read.
    void escolherUnidade(int indice);
    bool conectado() const { return m_conectado; }
    QString pastaRemota() const { return m_pasta; }

    QLabel* Label1;
    QPushButton* Command2;
    QPushButton* cmdSend;
    QPlainTextEdit* txtLog;
    QLineEdit* txtAddress;
    QLineEdit* txtUsername;
    QLineEdit* txtPassword;
    QPushButton* cmdConnect;
    QLabel* lblStatus;
    QListWidget* lstRemote;
    QLabel* lblRemoteDirectory;
    QPushButton* cmdMkDir;
    QPushButton* cmdDelete;
    QPushButton* cmdReceive;
    QComboBox* drvList;
    QLineEdit* dirList;
    QListWidget* filList;
    QLineEdit* txtarquivo;
    ClickLabel* lblSite;
    QPushButton* Command1;

signals:
    // Each text the state line takes, as the transfer goes.
    void estadoMudou(const QString& texto);

protected:
    void load() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    bool executa(const QString& operacao, const std::function<net::FtpResultado()>& trabalho, bool atualizar = false);
    bool atualizaLista();
    void registra(const QString& linha);
    void estado(const QString& texto);
    void habilita(bool conectado);
    void desconectar();
    void paraTrabalho(); // cancels the running operation and waits for its end
    QString arquivoLocal(const QString& nome) const;
    QStringList selecionados();
    void listarUnidades();

    QWidget* m_topo;  // header, the two big buttons and the log
    QWidget* m_resto; // the client's controls, below the first sight

    net::FtpCliente m_cliente;
    QThread* m_trabalho = nullptr;
    bool m_conectado = false;
    int m_emCurso = 0;       // operations on the way (a press during one starts another)
    bool m_fechando = false; // closed while one was on the way
    QString m_pasta = "/";
};

} // namespace orv
