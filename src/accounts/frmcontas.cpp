/*
 * Edits the chart's account groups in the "contas" table through m_form, a RegisterForm built from
 * camposDaConta. The name list, type list, button row and limit frame come from shared chart
 * helpers, and the buttons call novo, salvar, alterar, excluir and abreGrade. novo clears the form
 * and proposes a free code. salvar requires a code, a name and a type, upper-cases the name and
 * refuses a code another group already has before it inserts. alterar acts on the row with the
 * shown code; excluir acts on the row with the shown name.
 */
#include "accounts/frmcontas.h"
#include "accounts/chartparts.h"
#include "accounts/planocontas.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmcontas", FrmContas);

using namespace accounts;

FrmContas::FrmContas()
    : Screen("frmcontas", " Plano de Contas - GRUPO"), m_form(this, DataFile::Main, "contas", camposDaConta())
{
    auto* frame = new QGroupBox(this);
    txtcod = named<QLineEdit>("txtcod", frame);
    txtdescricao = listaDeNomes(frame, "contas", m_form);
    txttipoID = named<QLineEdit>("txttipoID", frame);
    txttipo = listaDeTipos(frame, txttipoID);
    // Frame1 and its limit boxes are built by frameDeLimite; the button row is laid out inside the
    // group box.
    QHBoxLayout* botoes = botoesDaConta(this, frame);
    Frame1 = frameDeLimite(this, &txtlimite, &txtaviso, &txtlimitereal, &txtultilizado);

    auto* grid = new QGridLayout(frame);
    layoutRow(grid, 0, {{"Codigo do Grupo......:", txtcod}});
    layoutRow(grid, 1, {{"Nome do Grupo........:", txtdescricao}});
    layoutRow(grid, 2, {{"Tipo..........................:", txttipo}, {"", txttipoID}});
    grid->addLayout(botoes, 3, 0, 1, 4);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addWidget(Frame1);
    chainTabOrder({txtcod, txtdescricao, txttipo, txttipoID, cmdnovo, cmdsalvar, cmdalterar, cmdexcluir, cmdfechar,
                   cmdgrade, txtlimite, txtaviso, txtlimitereal, txtultilizado});
    // Where Novo starts a group: its name.
    txtdescricao->setFocus();
}

void FrmContas::abreGrade()
{
    // The limit frame is shown only while the grade button's caption is kAbreGrade.
    if (cmdgrade->text() == kAbreGrade) Frame1->show();
}

void FrmContas::novo()
{
    // The limit frame is hidden again and its limit boxes are cleared as well as the form.
    Frame1->hide();
    m_form.clear();
    for (QLineEdit* b : {txtlimite, txtlimitereal, txtaviso}) b->clear();
    // The next code, or the first one after it that no group has taken.
    Guarded([this] { txtcod->setText(grupoLivre()); });
    txtdescricao->setFocus();
}

void FrmContas::salvar()
{
    if (!codigoENomeDados(txtcod, txtdescricao)) return;
    if (txttipo->currentText().isEmpty()) return advertir("Escolha o Tipo da Conta", txttipo);
    // The name is stored upper-case and shown that way, so the box matches what was written.
    const QString nome = txtdescricao->currentText().toUpper();
    txtdescricao->setEditText(nome);
    Guarded([&] {
        // A code another group has is said to be taken, before anything is asked.
        if (const auto dono = grupoPorCodigo(txtcod->text())) return codigoTomado(txtcod, dono->descricao);
        const Outcome r = incluir(m_form, nome);
        // Only when the insert is done is the form cleared; when it is refused or cancelled, the
        // user's text stays for correction.
        if (r != Outcome::Done) return;
        m_form.clear();
        txtcod->setFocus();
    });
}

void FrmContas::alterar() { alterarPeloCodigo(m_form, txtcod->text(), txtdescricao->currentText()); }

void FrmContas::excluir()
{
    Guarded([this] {
        // The delete is found by name, not by code. Only a completed delete clears the form.
        const Outcome r = excluirPeloNome(m_form, txtdescricao->currentText());
        if (r != Outcome::Done) return;
        m_form.clear();
        txtcod->setFocus();
    });
}

} // namespace orv
