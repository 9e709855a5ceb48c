/*
 * FrmCadastro is the one register screen shared by the women ministers' and candidates' registers,
 * set up entirely by a Cadastro. Both are registered with ScreenRegistry by name at static
 * initialisation. The constructor builds boxes, lists and layout from the Cadastro. The actions
 * run clearing, saving, changing and deleting through ministers:: helpers inside run(), and
 * choosing a number or name shows that row.
 */
#include "ministers/frmcadastro.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "ministers/figuras.h"
#include "ministers/numeracao.h"
#include "ministers/obreiros.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace orv {

namespace {

// 11850 x 8535 twips, at 15 twips a pixel.
constexpr int kLargura = 790;
constexpr int kAltura = 569;

QWidget* fabrica(const ministers::Cadastro& c) { return new FrmCadastro(c); }
// The bool only forces both registrations to run at static initialisation. With &&, the
// candidates' screen is added only if the first add returns true.
const bool registrados = ScreenRegistry::add("frmcadobreiras", [] { return fabrica(ministers::cadastroObreiras()); }) &&
                         ScreenRegistry::add("frmcandidato", [] { return fabrica(ministers::cadastroCandidato()); });
} // namespace

FrmCadastro::FrmCadastro(const ministers::Cadastro& c)
    : RegisterScreen(c.tela, c.titulo, DataFile::Main, c.tabela, c.campos), m_c(c)
{
    // A fixed rank marks the women's register, whose card key opens frmloginobreiras. The
    // candidates' register gets fewer keys, with its report key opening frmrelpastor.
    if (!c.registroFixo.isEmpty()) {
        setKeys({
            {.key = "Novo", .tip = "Novo"},
            {.key = "Proximo", .tip = "Proxima "},
            {.key = "Anterior", .tip = "Anterior"},
            {.key = "Total", .tip = "Total", .disabled = true},
            {.key = "Salvar", .tip = "Salvar Cadastro"},
            {.key = "Excluir", .tip = "Excluir Cadastro"},
            {.key = "Alterar", .tip = "Alterar Cadastro"},
            {.key = "Carteira", .tip = "Carteira", .opens = "frmloginobreiras", .needs = {"frmcredencialpastora"}},
            {.key = "Carteira2", .tip = "Carteira2", .disabled = true},
            {.key = "Historico", .tip = "Historico", .disabled = true},
            {.key = "Relatorio", .tip = "Relatorio de Pastores", .disabled = true, .separatorBefore = true},
            {.key = "Etiqueta", .tip = "Etiqueta", .disabled = true},
            {.key = "Exportar", .tip = "Exportar", .disabled = true, .separatorBefore = true},
            {.key = "Fechar", .tip = "Fechar Cadastro"},
        });
    } else {
        setKeys({
            {.key = "Novo", .tip = "Novo"},
            {.key = "Proximo", .tip = "Proxima ", .separatorBefore = true},
            {.key = "Anterior", .tip = "Anterior"},
            {.key = "Total", .tip = "Total", .disabled = true},
            {.key = "Salvar", .tip = "Salvar Cadastro", .separatorBefore = true},
            {.key = "Excluir", .tip = "Excluir Cadastro"},
            {.key = "Alterar", .tip = "Alterar Cadastro"},
            {.key = "Carteira", .tip = "Carteira", .disabled = true, .separatorBefore = true},
            {.key = "Relatorio", .tip = "Relatorio de Pastores", .opens = "frmrelpastor", .separatorBefore = true},
            {.key = "Fechar", .tip = "Fechar Cadastro", .separatorBefore = true},
        });
    }
    // The women ministers' keys carry the ministers' pictures; the candidates' their captions only.
    if (!c.registroFixo.isEmpty()) ministers::poeFiguras(Toolbar1, ministers::kTeclasComFigura);
    else Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* frame = addFrame(new QWidget(this));
    frame->setObjectName("Frame1");
    // The boxes must exist before the pointers, the lists, the fixed rank texts and the layout
    // below use them.
    form().createBoxes(frame);
    // The baptism's day, month and year: checked once the user changes them.
    form().keepsDayMonthYear("txtdia", "txtmes", "txtano");
    txtficha = form().boxAs<SortedCombo>("txtficha");
    TXTNOME = form().boxAs<SortedCombo>("TXTNOME");
    txtigreja = form().boxAs<SortedCombo>("txtigreja");
    txtusuario = form().boxAs<QLineEdit>("txtusuario");
    // List lookups go through this screen's run, the same wrapper the actions use.
    listas = new ministers::ListasDeCadastro(
        form(), c.listas, [this](const std::function<void()>& f) { return run(f); }, this);
    if (!c.registroFixo.isEmpty()) {
        form().setText("TXTREGISTRO", c.registroFixo);
        form().setText("TXTREGNUM", c.regnumFixo);
    }

    ministers::layCartao(form(), frame);
    // Only a Cadastro that gives a tab order sets one; the candidates' register keeps the default.
    if (!c.ordemTab.isEmpty()) form().setTabOrder(c.ordemTab);
    installEnterAsTab(this);

    // activated fires on a user's choice, not when code sets the combo text, so loading a row does
    // not set off another load.
    connect(txtficha, &QComboBox::activated, this, &FrmCadastro::escolherFicha);
    connect(TXTNOME, &QComboBox::activated, this, &FrmCadastro::escolherNome);
}

void FrmCadastro::load()
{
    // Size and user are set on every load, before the base load runs.
    resize(kLargura, kAltura);
    txtusuario->setText(UsuarioAtual());
    RegisterScreen::load();
    form().focus("TXTREGISTRO");
}

void FrmCadastro::limpaCampos() { form().clear(); }

void FrmCadastro::novo()
{
    limpaCampos();
    form().focus("TXTREGISTRO");
    // The number is proposed after the clear, so the clear cannot wipe it.
    run([this] { ministers::proporNumero(form(), txtficha); });
}

void FrmCadastro::salvar()
{
    // The user box is refreshed before each save and change, so the written row carries the
    // current user.
    txtusuario->setText(UsuarioAtual());
    run([this] {
        AbreConexao();
        // A refused insert leaves the card filled; only a success clears it and returns focus.
        if (!ministers::incluirCartao(this, txtficha, txtigreja, ministers::kNomeRecusado, "TXTNOME")) return;
        limpaCampos();
        form().focus("TXTREGISTRO");
    });
}

void FrmCadastro::alterar()
{
    txtusuario->setText(UsuarioAtual());
    run([this] {
        const QString n = txtficha->currentText();
        // A failed change stops here. A register without tituloAlterado also skips the message and
        // the convention offer, even when perguntaConvencao is set.
        if (!ministers::alterarCartao(form(), n) || m_c.tituloAlterado.isEmpty()) return;
        MsgBox("Alterado Com Sucesso!", Buttons::Ok, Icon::Information, m_c.tituloAlterado);
        // The number read before the change is the one the convention offer uses.
        if (m_c.perguntaConvencao) ministers::oferecerConvencao(this, form().text("TXTREGISTRO"), n);
    });
}

void FrmCadastro::excluir()
{
    run([this] {
        if (!ministers::excluirCartao(form(), txtficha->currentText())) return;
        // Boxes in mantidosNaExclusao keep the deleted card's text; for candidates that is only
        // the rank code.
        ministers::limparMantendo(form(), m_c.mantidosNaExclusao);
        form().focus("TXTREGISTRO");
    });
}

void FrmCadastro::mostrarLinha(const std::function<void()>& mostrar)
{
    // The subsidy text is reformatted after every shown row, and only on cards that have that box.
    run([&] {
        mostrar();
        if (form().box("txtsubsidio"))
            form().setText("txtsubsidio", ministers::formatarSubsidio(form().text("txtsubsidio")));
    });
}

void FrmCadastro::escolherFicha(int index)
{
    // keyAt gives the row key of the chosen entry, and showRowAt loads that row into the card.
    mostrarLinha([&] { form().showRowAt(txtficha->keyAt(index)); });
}

void FrmCadastro::escolherNome(int index)
{
    mostrarLinha([&] { form().showRowAt(TXTNOME->keyAt(index)); });
}

} // namespace orv
