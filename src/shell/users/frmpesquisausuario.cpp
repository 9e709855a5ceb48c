/*
 * Lists users in a read-only, single-selection table of login and full name, and passes the
 * selected one to other screens. The three loading buttons re-read the user by login, open the
 * user screen and call its carregar in the matching use. Trocar senha opens the password screen
 * and writes the login and full name into its hidden boxes. Each action re-reads the row, so a
 * user deleted after the list was filled gets the not-found message instead of stale data.
 */
#include "shell/users/frmpesquisausuario.h"
#include "common/trataerro.h"
#include "platform/ui/screenregistry.h"
#include "shell/users/usuarios.h"
#include "shell/usersfile.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmpesquisausuario", FrmPesquisaUsuario);

FrmPesquisaUsuario::FrmPesquisaUsuario() : Screen("frmpesquisausuario", "Pesquisa de Usuarios")
{
    auto* outer = new QHBoxLayout(this);
    Grade2 = new QTableWidget(0, 2, this);
    Grade2->setObjectName("Grade2");
    Grade2->setHorizontalHeaderLabels({"Usuario", "Nome Completo"});
    Grade2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade2->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade2->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade2->horizontalHeader()->setStretchLastSection(true);
    Grade2->verticalHeader()->hide();
    outer->addWidget(Grade2, 1);

    auto* comandos = new QGroupBox("Comandos", this);
    auto* col = new QVBoxLayout(comandos);
    cmdacesso = users::botao(this, col, "cmdacesso", "Alterar Acesso");
    cmdpesquisa = users::botao(this, col, "cmdpesquisa", "Pesquisar");
    cmdexcluir = users::botao(this, col, "cmdexcluir", "Excluir Usuario");
    cmdtrocarsenha = users::botao(this, col, "cmdtrocarsenha", "Trocar senha");
    cmdfechar = users::botao(this, col, "cmdfechar", "Fechar");
    col->addStretch();
    outer->addWidget(comandos);

    connect(cmdacesso, &QPushButton::clicked, this, &FrmPesquisaUsuario::alterarAcesso);
    connect(cmdpesquisa, &QPushButton::clicked, this, &FrmPesquisaUsuario::pesquisar);
    connect(cmdexcluir, &QPushButton::clicked, this, &FrmPesquisaUsuario::excluirUsuario);
    connect(cmdtrocarsenha, &QPushButton::clicked, this, &FrmPesquisaUsuario::trocarSenha);
    connect(cmdfechar, &QPushButton::clicked, this, &QWidget::close);
}

void FrmPesquisaUsuario::load()
{
    QList<shell::UserListRow> rows;
    // With m_filtro empty, listUsers matches every login. If the read fails, rows stays empty and
    // the table is emptied.
    Guarded([&] { rows = shell::listUsers(m_filtro); });
    Grade2->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        Grade2->setItem(i, 0, new QTableWidgetItem(rows[i].nomefunc));
        Grade2->setItem(i, 1, new QTableWidgetItem(rows[i].nomecomp));
    }
    // The first row is selected, so the buttons work without a click.
    if (!rows.isEmpty()) Grade2->setCurrentCell(0, 0);
}

QString FrmPesquisaUsuario::usuarioEscolhido() const
{
    const int row = Grade2->currentRow();
    // currentRow is -1 with no selection; the empty login makes every action do nothing.
    if (row < 0 || !Grade2->item(row, 0)) return {};
    return Grade2->item(row, 0)->text();
}

void FrmPesquisaUsuario::alterarAcesso() { abrirUsuario(FrmNovoUsuario::Uso::AlterarAcesso); }
void FrmPesquisaUsuario::pesquisar() { abrirUsuario(FrmNovoUsuario::Uso::Pesquisar); }
void FrmPesquisaUsuario::excluirUsuario() { abrirUsuario(FrmNovoUsuario::Uso::Excluir); }

void FrmPesquisaUsuario::abrirUsuario(FrmNovoUsuario::Uso uso)
{
    const QString login = usuarioEscolhido();
    if (login.isEmpty()) return;
    std::optional<shell::UserRow> row;
    if (!Guarded([&] { row = shell::findUser(login); })) return;
    if (!row) return users::aviso(users::kUsuarioNaoEncontrado);
    auto& reg = ScreenRegistry::instance();
    // get is called after show, and carregar runs only if get returns the screen.
    reg.show("frmnovousuario", ShowMode::Modeless);
    if (auto* tela = reg.get<FrmNovoUsuario>("frmnovousuario"))
        tela->carregar(row->nomefunc, row->nomecomp, row->rights, uso);
}

void FrmPesquisaUsuario::trocarSenha()
{
    const QString login = usuarioEscolhido();
    if (login.isEmpty()) return;
    std::optional<shell::UserRow> row;
    if (!Guarded([&] { row = shell::findUser(login); })) return;
    if (!row) return users::aviso(users::kUsuarioNaoEncontrado);
    ScreenRegistry::instance().show("frmtrocarsenha", ShowMode::Modeless);
    // These names are the object names FrmTrocarSenha gives its two hidden boxes.
    setScreenBoxText("frmtrocarsenha", "txtNome", row->nomefunc);
    setScreenBoxText("frmtrocarsenha", "TxtNomecomp", row->nomecomp);
}

} // namespace orv
