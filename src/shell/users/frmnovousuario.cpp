#include "shell/users/frmnovousuario.h"
#include "common/shared.h"
#include "common/trataerro.h"
#include "platform/os/settings.h"
#include "platform/ui/screenregistry.h"
#include "shell/users/usuarios.h"
#include "shell/usersfile.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmnovousuario", FrmNovoUsuario);

namespace {
struct CaixaDireito {
    const char* nome;
    const char* legenda;
    const char* campo;
    bool visivel;
    int coluna; // 0 left, 1 right, 2 stacked at the bottom right
    int linha;
};

const CaixaDireito kCaixas[] = {
    {"CheckAdm", "Administração - Cadastrar Usuarios", "administracao", true, 0, 1},
    {"CheckIns", "Cadastro de Membros", "Insert", false, 0, 2},
    {"CheckDizimo", "Cadastro Dizimistas", "DIZIMO", false, 0, 3},
    {"Checkpatrimonio", "Cadastro Patrimonio", "patrimonio", false, 0, 4},
    {"Checkaldeva", "Cadastro Aldevas", "aldeva", false, 0, 5},
    {"Checkpastores", "Cadastro de Obreiros", "pastores", false, 0, 6},
    {"Checkevangelista", "Cadastro de Evangelista", "evangelista", false, 0, 7},
    {"Checkpresbiteros", "Cadastro de Presbiteros", "presbiteros", false, 0, 8},
    {"Checkdiacono", "Cadastro de Diacono", "diacono", false, 0, 9},
    {"Checkcooperador", "Cadastro Cooperador", "cooperador", false, 0, 10},
    {"Checksetor", "Cadastro Setor", "setor", false, 0, 11},
    {"Checkdirigentes", "Cadastro Dirigentes", "dirigentes", false, 0, 12},
    {"Checkdirigentesetor", "Cadastro Dirigentes de Setor", "dirigentesetor", false, 0, 13},
    {"Checkcongregacao", "Cadastro Congregação", "congregacao", false, 0, 14},
    {"Checkcongdel", "Excluir Congregação", "congdel", false, 0, 15},
    {"Checktesoureiro", "Cadastro Tesoureiro", "tesoureiro", false, 1, 2},
    {"Checksecretario", "Cadastro Secretario", "secretario", false, 1, 3},
    {"Checkcirculo", "Cadastro Cir. Oração", "circulo", false, 1, 4},
    {"Checkjovem", "Cadastro Jovens", "jovem", false, 1, 5},
    {"Checklancamento", "Cadastro Lançamentos", "lancamento", false, 1, 6},
    {"Checkseminario", "Cadastro Seminário", "seminario", false, 1, 7},
    {"Checkcpg", "Contas a Pagar", "cpg", false, 1, 8},
    {"Checkcrc", "Contas a Receber", "crc", false, 1, 9},
    {"Checkcontas", "Plano de Contas", "contas", false, 1, 10},
    {"Checkfiscal", "Comissão Fiscal", "fiscal", true, 1, 11},
    {"Checkdiz", "Dizimos de Dirigentes", "DIZ", false, 1, 12},
    {"Checkobr", "Dizimos de Obreiros", "obr", false, 1, 13},
    {"CheckFOLHA", "Folha de Pagamento", "folha", false, 1, 14},
    {"Checkcheques", "Cheques Emitidos", "cheques", false, 1, 15},
    {"CheckCrt", "Cadastro de Imóveis", "Create", false, 2, 16},
    {"CheckCli", "Cadastro de Obreiros", "Clientes", false, 2, 17},
    {"CheckSel", "Select", "Select", false, 2, 18},
    {"CheckUpd", "Update", "Update", false, 2, 19},
    {"CheckDel", "Delete", "Delete", false, 2, 20},
};

// The end of a change or deletion: success closes the screen, a vanished row too; the last
// administrator's refusal leaves it open as it stands.
void concluir(QWidget* tela, shell::UserChange r, const QString& sucesso, const QString& recusa)
{
    switch (r) {
    case shell::UserChange::Done: users::aviso(sucesso); break;
    case shell::UserChange::NotFound: users::aviso(users::kUsuarioNaoEncontrado); break;
    case shell::UserChange::LastAdministrator: users::aviso(recusa); return;
    }
    tela->close();
}
} // namespace

FrmNovoUsuario::FrmNovoUsuario() : Screen("frmnovousuario", "Novo Usuario")
{
    auto* top = new QGridLayout(this);

    auto* identidade = new QGroupBox(this);
    auto* form = new QGridLayout(identidade);
    TxtNomecomp = users::caixa(this, "TxtNomecomp");
    txtNome = users::caixa(this, "txtNome");
    TxtSenha = users::caixa(this, "TxtSenha", true);
    TxtSenha2 = users::caixa(this, "TxtSenha2", true);
    txtsenhaaut = users::caixa(this, "txtsenhaaut", true);
    form->addWidget(new QLabel("Nome Completo:", this), 0, 0);
    form->addWidget(TxtNomecomp, 0, 1, 1, 3);
    form->addWidget(new QLabel("Login:", this), 1, 0);
    form->addWidget(txtNome, 1, 1);
    form->addWidget(new QLabel("Senha:", this), 2, 0);
    form->addWidget(TxtSenha, 2, 1);
    form->addWidget(new QLabel("Confirmar Senha:", this), 3, 0);
    form->addWidget(TxtSenha2, 3, 1);
    auto* autorizacao = new QLabel("Senha de Autorização:", this);
    autorizacao->setStyleSheet("color: blue;");
    form->addWidget(autorizacao, 2, 2);
    form->addWidget(txtsenhaaut, 2, 3);
    setTabOrder(TxtNomecomp, txtNome);
    setTabOrder(txtNome, TxtSenha);
    setTabOrder(TxtSenha, TxtSenha2);
    setTabOrder(TxtSenha2, txtsenhaaut);

    auto* quadro = new QGroupBox(this);
    quadro->setStyleSheet("QGroupBox { background: lightgray; }");
    auto* grade = new QGridLayout(quadro);
    for (const CaixaDireito& c : kCaixas) {
        auto* check = new QCheckBox(QString::fromUtf8(c.legenda), quadro);
        check->setObjectName(c.nome);
        if (c.coluna == 0 && c.linha == 1) check->setStyleSheet("color: red;");
        grade->addWidget(check, c.linha, c.coluna == 0 ? 0 : 1);
        check->setVisible(c.visivel);
        m_direitos.insert(c.campo, check);
    }

    auto* comandos = new QGroupBox("Comandos", this);
    auto* col = new QVBoxLayout(comandos);
    cmdOk = users::botao(this, col, "cmdOk", "Incluir");
    cmdexcluir = users::botao(this, col, "cmdexcluir", "Excluir");
    cmdalterar = users::botao(this, col, "cmdalterar", "Atualizar");
    cmdfechar = users::botao(this, col, "cmdfechar", "Fechar");
    col->addStretch();

    top->addWidget(identidade, 0, 0);
    top->addWidget(quadro, 1, 0);
    top->addWidget(comandos, 0, 1, 2, 1);

    users::conferirAoSair(TxtSenha, TxtSenha2);
    connect(cmdOk, &QPushButton::clicked, this, &FrmNovoUsuario::incluir);
    connect(cmdalterar, &QPushButton::clicked, this, &FrmNovoUsuario::atualizar);
    connect(cmdexcluir, &QPushButton::clicked, this, &FrmNovoUsuario::excluir);
    connect(cmdfechar, &QPushButton::clicked, this, &QWidget::close);
}

void FrmNovoUsuario::load()
{
    cmdalterar->hide();
    cmdexcluir->hide();
    txtsenhaaut->setText(Settings::instance().value("default_auth_password"));
}

QCheckBox* FrmNovoUsuario::direito(const QString& campo) const
{
    for (auto it = m_direitos.begin(); it != m_direitos.end(); ++it)
        if (it.key().compare(campo, Qt::CaseInsensitive) == 0) return it.value();
    return nullptr;
}

QMap<QString, bool> FrmNovoUsuario::direitos() const
{
    QMap<QString, bool> m;
    for (auto it = m_direitos.begin(); it != m_direitos.end(); ++it) m.insert(it.key(), it.value()->isChecked());
    return m;
}

void FrmNovoUsuario::incluir()
{
    if (TxtNomecomp->text().isEmpty()) {
        close();
        return;
    }
    // The confirmation may never have been left, so it is checked again here.
    if (!users::senhaNova(TxtSenha, TxtSenha2, "Senha em branco, por favor digite a senha!")) return;
    if (!users::exigir(txtsenhaaut, "Senha de autorização em branco, por favor digite a senha de autorização!"))
        return;
    const QString login = txtNome->text().toUpper();
    if (!users::confirma("Confirma Inclusão dos dados do usuário " + login + " ?")) {
        users::aviso("Inclusão cancelada");
        return;
    }
    auto recusado = [this] {
        users::aviso("Login já cadastrado ou em branco, por gentileza altere o login escolhido e tente novamente "
                     "ou se preferir cancele a operação");
        txtNome->clear();
        txtNome->setFocus();
    };
    if (login.trimmed().isEmpty()) return recusado();
    QStringList marcados;
    for (auto it = m_direitos.begin(); it != m_direitos.end(); ++it)
        if (it.value()->isChecked()) marcados << it.key();
    bool recusou = false;
    const bool ok = Guarded([&] {
        try {
            shell::createUser(login, TxtNomecomp->text(), TxtSenha->text(), txtsenhaaut->text(), marcados);
        } catch (const Error& e) {
            if (!e.isRefusedWrite()) throw;
            recusou = true;
        }
    });
    if (recusou) return recusado();
    if (ok) close();
}

void FrmNovoUsuario::carregar(const QString& nomefunc, const QString& nomecomp, const QMap<QString, bool>& direitos,
                              Uso uso)
{
    cmdOk->hide();
    switch (uso) {
    case Uso::AlterarAcesso:
        cmdalterar->show();
        setWindowTitle("Alterar Acesso");
        break;
    case Uso::Pesquisar:
        cmdalterar->hide();
        setWindowTitle("Pesquisa de Usuario");
        break;
    case Uso::Excluir:
        cmdalterar->hide();
        cmdexcluir->show();
        setWindowTitle("Excluir Usuario");
        break;
    }
    for (QLineEdit* e : {TxtNomecomp, txtNome, TxtSenha, TxtSenha2}) e->setEnabled(false);
    TxtNomecomp->setText(nomecomp);
    txtNome->setText(nomefunc);
    for (auto it = m_direitos.begin(); it != m_direitos.end(); ++it) {
        bool marcado = false;
        for (auto d = direitos.begin(); d != direitos.end(); ++d)
            if (d.key().compare(it.key(), Qt::CaseInsensitive) == 0) marcado = d.value();
        it.value()->setChecked(marcado);
    }
}

void FrmNovoUsuario::atualizar()
{
    const QString login = txtNome->text();
    if (!users::confirma("Tem certeza que deseja alterar os diretos de acesso do usuário " + login.toUpper() + "?")) {
        users::aviso("Alteração cancelada pelo usuário!");
        close();
        return;
    }
    shell::UserChange r = shell::UserChange::Done;
    if (!Guarded([&] { r = shell::updateRights(login, direitos()); })) return;
    concluir(this, r, "Os direitos de acesso foram alterados com sucesso!",
             "Não é possível retirar o acesso à Administração do último administrador do sistema!");
}

void FrmNovoUsuario::excluir()
{
    const QString login = txtNome->text();
    // The logged-in user's own row holds the session; deleting it would leave nobody behind it.
    std::optional<shell::UserRow> atual, alvo;
    if (!Guarded([&] {
            atual = shell::findUser(UsuarioAtual());
            alvo = shell::findUser(login);
        }))
        return;
    if (atual && alvo && atual->funcid == alvo->funcid) {
        users::aviso("Não é possível excluir o usuário conectado ao sistema!");
        return;
    }
    if (!users::confirma("Tem certeza que deseja Excluir o usuário " + login.toUpper() + "?")) {
        users::aviso("Exclusão cancelada pelo usuário!");
        close();
        return;
    }
    shell::UserChange r = shell::UserChange::Done;
    if (!Guarded([&] { r = shell::deleteUser(login); })) return;
    concluir(this, r, "Excluido com Sucesso !", "Não é possível excluir o último administrador do sistema!");
}

} // namespace orv
