/*
 * Builds and runs the user screen: a grid of identity boxes, a frame of right check boxes laid out
 * from two tables, and a command column. As first shown it registers a new user through
 * shell::createUser. The search screen instead calls carregar, which through usar hides Incluir,
 * disables the identity boxes and shows Atualizar or Excluir for the loaded user. m_direitos maps
 * each func field to its box, and m_mostrados keeps the rights as loaded; updateRights and
 * deleteUser compare the stored row against it. m_duvida and m_incluido carry a save whose outcome
 * was not known into the next Incluir press.
 */
#include "shell/users/frmnovousuario.h"
#include "common/shared.h"
#include "common/trataerro.h"
#include "platform/os/settings.h"
#include "platform/ui/room.h"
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
// One right's check box: nome becomes the object name, legenda the caption, and campo the func
// column it stands for and its key in m_direitos.
struct CaixaDireito {
    const char* nome;
    const char* legenda;
    const char* campo;
    int coluna; // 0 left, 1 right, 2 the boxes stacked at the bottom right
    int linha;  // row in the frame, under the group captions
};

// Every right has its box on view, grouped under a caption. The two boxes the original showed
// keep their captions and places: "Administração" heads the left column, "Comissão Fiscal"
// stands in the right column level with "Cadastro Setor".
const CaixaDireito kCaixas[] = {
    {"CheckAdm", "Administração - Cadastrar Usuarios", "administracao", 0, 1},
    {"CheckIns", "Cadastro de Membros", "Insert", 0, 3},
    {"CheckDizimo", "Cadastro Dizimistas", "DIZIMO", 0, 4},
    {"Checkpatrimonio", "Cadastro Patrimonio", "patrimonio", 0, 5},
    {"Checkaldeva", "Cadastro Aldevas", "aldeva", 0, 6},
    {"Checkpastores", "Cadastro de Obreiros", "pastores", 0, 8},
    {"Checkevangelista", "Cadastro de Evangelista", "evangelista", 0, 9},
    {"Checkpresbiteros", "Cadastro de Presbiteros", "presbiteros", 0, 10},
    {"Checkdiacono", "Cadastro de Diacono", "diacono", 0, 11},
    {"Checkcooperador", "Cadastro Cooperador", "cooperador", 0, 12},
    {"Checksetor", "Cadastro Setor", "setor", 0, 14},
    {"Checkdirigentes", "Cadastro Dirigentes", "dirigentes", 0, 15},
    {"Checkdirigentesetor", "Cadastro Dirigentes de Setor", "dirigentesetor", 0, 16},
    {"Checkcongregacao", "Cadastro Congregação", "congregacao", 0, 17},
    {"Checkcongdel", "Excluir Congregação", "congdel", 0, 18},
    {"Checktesoureiro", "Cadastro Tesoureiro", "tesoureiro", 1, 3},
    {"Checksecretario", "Cadastro Secretario", "secretario", 1, 4},
    {"Checkcirculo", "Cadastro Cir. Oração", "circulo", 1, 5},
    {"Checkjovem", "Cadastro Jovens", "jovem", 1, 6},
    {"Checklancamento", "Cadastro Lançamentos", "lancamento", 1, 8},
    {"Checkseminario", "Cadastro Seminário", "seminario", 1, 9},
    {"Checkcpg", "Contas a Pagar", "cpg", 1, 10},
    {"Checkcrc", "Contas a Receber", "crc", 1, 11},
    {"Checkcontas", "Plano de Contas", "contas", 1, 12},
    {"Checkfiscal", "Comissão Fiscal", "fiscal", 1, 14},
    {"Checkdiz", "Dizimos de Dirigentes", "DIZ", 1, 15},
    {"Checkobr", "Dizimos de Obreiros", "obr", 1, 16},
    {"CheckFOLHA", "Folha de Pagamento", "folha", 1, 17},
    {"Checkcheques", "Cheques Emitidos", "cheques", 1, 18},
    {"CheckCrt", "Cadastro de Imóveis", "Create", 2, 14},
    {"CheckCli", "Cadastro de Obreiros", "Clientes", 2, 15},
    {"CheckSel", "Select", "Select", 2, 16},
    {"CheckUpd", "Update", "Update", 2, 17},
    {"CheckDel", "Delete", "Delete", 2, 18},
};

// A bold caption placed in the same grid as the boxes.
struct Grupo {
    const char* legenda;
    int coluna;
    int linha;
};
// Each caption takes the row just above its boxes in kCaixas (rows 2, 7 and 13), so a right placed
// in one of those rows would sit on top of a caption.
const Grupo kGrupos[] = {
    {"Cadastros", 0, 2},
    {"Obreiros", 0, 7},
    {"Estrutura", 0, 13},
    {"Departamentos", 1, 2},
    {"Tesouraria e Seminário", 1, 7},
    {"Fiscal, Dízimos e Folha", 1, 13},
    {"Outros", 2, 13},
};

// The end of a change or deletion: success closes the screen, a vanished row too; the last
// administrator's refusal leaves it open as it stands.
void concluir(QWidget* tela, shell::UserChange r, const QString& sucesso, const QString& recusa)
{
    // The message is shown before the screen closes, so the user reads it with the screen still in
    // view.
    switch (r) {
    case shell::UserChange::Done: users::aviso(sucesso); break;
    case shell::UserChange::NotFound: users::aviso(users::kUsuarioNaoEncontrado); break;
    case shell::UserChange::LastAdministrator: users::aviso(recusa); return;
    }
    tela->close();
}
} // namespace

// Identity boxes go at top left and the rights frame below them; the command column spans both
// rows on the right.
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
    // Tab goes through the boxes in form order, with the authorization box last even though it
    // sits beside the password.
    setTabOrder(TxtNomecomp, txtNome);
    setTabOrder(txtNome, TxtSenha);
    setTabOrder(TxtSenha, TxtSenha2);
    setTabOrder(TxtSenha2, txtsenhaaut);

    auto* quadro = new QGroupBox(this);
    quadro->setStyleSheet("QGroupBox { background: lightgray; }");
    auto* grade = new QGridLayout(quadro);
    // Captions are added before the boxes; no two share a cell.
    for (const Grupo& g : kGrupos) {
        auto* legenda = new QLabel(QString::fromUtf8(g.legenda), quadro);
        QFont f = legenda->font();
        f.setBold(true);
        legenda->setFont(f);
        grade->addWidget(legenda, g.linha, g.coluna);
    }
    // Every ticked right reaches the database only through m_direitos: createUser gets the ticked
    // keys and updateRights gets direitos(), and both store 0 for any func right with no box here.
    for (const CaixaDireito& c : kCaixas) {
        auto* check = new QCheckBox(QString::fromUtf8(c.legenda), quadro);
        check->setObjectName(c.nome);
        // A red deep enough to read on the grey of the frame.
        if (c.coluna == 0 && c.linha == 1) check->setStyleSheet("color: #B00000;");
        grade->addWidget(check, c.linha, c.coluna);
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

    // A mismatch is reported as soon as the confirmation box is left, before any button is
    // pressed.
    users::conferirAoSair(TxtSenha, TxtSenha2);
    connect(cmdOk, &QPushButton::clicked, this, &FrmNovoUsuario::incluir);
    connect(cmdalterar, &QPushButton::clicked, this, &FrmNovoUsuario::atualizar);
    connect(cmdexcluir, &QPushButton::clicked, this, &FrmNovoUsuario::excluir);
    connect(cmdfechar, &QPushButton::clicked, this, &QWidget::close);
}

// Puts the screen in its new-user state: Incluir is the only save button on view.
void FrmNovoUsuario::load()
{
    cmdalterar->hide();
    cmdexcluir->hide();
    // They show for a user found; their place stays, so the others do not move.
    keepPlaceWhenHidden({cmdalterar, cmdexcluir});
    // A new user starts with the configured default authorization password; usar clears it for a
    // loaded user.
    txtsenhaaut->setText(Settings::instance().value("default_auth_password"));
    // What a save stores: the boxes and the rights.
    m_duvida.watch([this] { return shownOn(this); });
}

// The match ignores case, so direito("diz") finds the box keyed "DIZ". It returns nullptr when no
// field matches.
QCheckBox* FrmNovoUsuario::direito(const QString& campo) const
{
    for (auto it = m_direitos.begin(); it != m_direitos.end(); ++it)
        if (it.key().compare(campo, Qt::CaseInsensitive) == 0) return it.value();
    return nullptr;
}

QStringList FrmNovoUsuario::identidade() const
{
    // The login is upper-cased as insertUser stores it, so "ana" and "ANA" give the same identity.
    return {TxtNomecomp->text(), txtNome->text().toUpper(), TxtSenha->text(), TxtSenha2->text(), txtsenhaaut->text()};
}

QMap<QString, bool> FrmNovoUsuario::direitos() const
{
    QMap<QString, bool> m;
    // The keys are kCaixas' campo spellings; updateRights matches them to func columns without
    // regard to case.
    for (auto it = m_direitos.begin(); it != m_direitos.end(); ++it) m.insert(it.key(), it.value()->isChecked());
    return m;
}

void FrmNovoUsuario::incluir()
{
    // A user whose save's outcome was not known is asked about first: stored, the screen closes as after it.
    // With only the rights changed since, the screen changes the stored user's rights from then on (Atualizar);
    // a name, login or password can be stored only as another user.
    const SaveInDoubt::Press prensa = m_duvida.press();
    // True only when an earlier Incluir on this screen recorded a user, and the full name, login
    // and all three passwords are unchanged since. Only rights may differ.
    const bool soDireitos = m_incluido && m_incluido->identidade == identidade();
    // If the doubtful save proves stored and only rights changed, the screen switches to Alterar
    // Acesso. m_mostrados is then set to the rights stored, so the next Atualizar compares against
    // what was really written.
    const LaterChanges depois{
        [this, soDireitos](const QString&) {
            if (!soDireitos) return;
            usar(Uso::AlterarAcesso);
            m_mostrados = m_incluido->direitos;
            // The rights ticked since are kept until Atualizar stores them.
            m_duvida.keptOn(this, [this] { return direitos() != m_mostrados; });
        },
        soDireitos ? SaveInDoubt::clickToStore(cmdalterar->text())
                   : QStringLiteral("esta tela não altera o nome, o login nem a senha de um usuário gravado; para "
                                    "gravar o que está na tela como outro usuário, clique em Incluir com outro login."),
        true};
    // A false answer ends this press; the close callback is what runs when the earlier save is
    // found stored.
    if (!m_duvida.mayStore([this](const QString&) { close(); }, depois)) return;
    // An empty full name counts as nothing to save: the screen closes with no message.
    if (TxtNomecomp->text().isEmpty()) {
        close();
        return;
    }
    // The confirmation may never have been left, so it is checked again here.
    if (!users::senhaNova(TxtSenha, TxtSenha2, "Senha em branco, por favor digite a senha!")) return;
    // The authorization password must also be filled in.
    if (!users::exigir(txtsenhaaut, "Senha de autorização em branco, por favor digite a senha de autorização!")) return;
    // Upper-cased here for the question; insertUser upper-cases it again when it stores it.
    const QString login = txtNome->text().toUpper();
    if (!users::confirma("Confirma Inclusão dos dados do usuário " + login + " ?")) {
        users::aviso("Inclusão cancelada");
        return;
    }
    // Used for a blank login and for a write the database refused, both with the same message. The
    // login box is emptied for a new choice.
    auto recusado = [this] {
        users::aviso("Login já cadastrado ou em branco, por gentileza altere o login escolhido e tente novamente "
                     "ou se preferir cancele a operação");
        txtNome->clear();
        txtNome->setFocus();
    };
    // A login of spaces only, such as "   ", is refused before any write.
    if (login.trimmed().isEmpty()) return recusado();
    // The campo keys of the ticked boxes; insertUser matches them to rightNames without regard to
    // case.
    QStringList marcados;
    for (auto it = m_direitos.begin(); it != m_direitos.end(); ++it)
        if (it.value()->isChecked()) marcados << it.key();
    bool recusou = false;
    // Recorded before the write, so it exists even when the write's outcome is not known, and the
    // next press can compare against it.
    m_incluido = Incluido{identidade(), direitos()};
    // Only a refused write is handled here. Any other error leaves Guarded returning false, and
    // the screen stays open with its boxes.
    const bool ok = Guarded([&] {
        try {
            m_duvida.store([&] {
                shell::createUser(login, TxtNomecomp->text(), TxtSenha->text(), txtsenhaaut->text(), marcados);
            });
        } catch (const Error& e) {
            if (!e.isRefusedWrite()) throw;
            recusou = true;
        }
    });
    if (recusou) return recusado();
    // A successful save closes the screen.
    if (ok) close();
}

// usar runs first, so the buttons and disabled boxes are in place before the user's data fill
// them.
void FrmNovoUsuario::carregar(const QString& nomefunc, const QString& nomecomp, const QMap<QString, bool>& direitos,
                              Uso uso)
{
    usar(uso);
    m_mostrados = direitos;
    TxtNomecomp->setText(nomecomp);
    txtNome->setText(nomefunc);
    // Each box is ticked when its field matches a key of direitos without regard to case. A box
    // with no matching key is cleared, so nothing stays ticked from a user shown earlier.
    for (auto it = m_direitos.begin(); it != m_direitos.end(); ++it) {
        bool marcado = false;
        for (auto d = direitos.begin(); d != direitos.end(); ++d)
            if (d.key().compare(it.key(), Qt::CaseInsensitive) == 0) marcado = d.value();
        it.value()->setChecked(marcado);
    }
}

void FrmNovoUsuario::usar(Uso uso)
{
    // No loaded use can insert; Atualizar is shown only for AlterarAcesso and Excluir only for
    // Excluir.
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
    // Name, login and passwords cannot be changed in these uses; only the rights can, through
    // Atualizar.
    for (QLineEdit* e : {TxtNomecomp, txtNome, TxtSenha, TxtSenha2}) e->setEnabled(false);
    // The authorization password is not changed here either: the box holds the new user's default.
    txtsenhaaut->clear();
    txtsenhaaut->setEnabled(false);
}

void FrmNovoUsuario::atualizar()
{
    const QString login = txtNome->text();
    // Declining also closes the screen, not just the question.
    if (!users::confirma("Tem certeza que deseja alterar os diretos de acesso do usuário " + login.toUpper() + "?")) {
        users::aviso("Alteração cancelada pelo usuário!");
        close();
        return;
    }
    shell::UserChange r = shell::UserChange::Done;
    // m_mostrados lets updateRights refuse when another workstation changed this user's rights
    // since they were loaded. On any error the screen stays open.
    if (!Guarded([&] { r = shell::updateRights(login, direitos(), &m_mostrados); })) return;
    // Stored: the rights shown are the user's now.
    if (r == shell::UserChange::Done) m_mostrados = direitos();
    concluir(this, r, "Os direitos de acesso foram alterados com sucesso!",
             "Não é possível retirar o acesso à Administração do último administrador do sistema!");
}

void FrmNovoUsuario::excluir()
{
    const QString login = txtNome->text();
    // The logged-in user's own row holds the session; deleting it would leave nobody behind it.
    std::optional<shell::UserRow> atual, alvo;
    // Both users are read in one guarded step; a failure leaves the screen as it is.
    if (!Guarded([&] {
            atual = shell::findUser(UsuarioAtual());
            alvo = shell::findUser(login);
        }))
        return;
    // The users are compared by funcid rather than by login text. If either row is missing,
    // nothing is refused here; deleteUser then reports NotFound.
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
    // Passing m_mostrados makes the deletion refuse a user whose rights were changed elsewhere
    // since loading.
    if (!Guarded([&] { r = shell::deleteUser(login, &m_mostrados); })) return;
    concluir(this, r, "Excluido com Sucesso !", "Não é possível excluir o último administrador do sistema!");
}

} // namespace orv
