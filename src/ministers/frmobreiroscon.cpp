/*
 * Builds a register screen over the obreiros table for reading cards. All toolbar keys except
 * Proximo, Anterior and Fechar are declared disabled. The boxes come from the consultation field
 * list, and two sorted combos jump to the row whose number or name was picked. load sizes the
 * window, puts the current user in txtusuario, runs the base load and focuses TXTREGISTRO.
 */
#include "ministers/frmobreiroscon.h"
#include "common/shared.h"
#include "ministers/cadastros.h"
#include "ministers/listas.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace orv {

ORVELA_SCREEN("frmobreiroscon", FrmObreirosCon);

namespace {
// 11850 x 8535 twips, at 15 twips a pixel.
constexpr int kLargura = 790;
constexpr int kAltura = 569;
} // namespace

FrmObreirosCon::FrmObreirosCon()
    : RegisterScreen("frmobreiroscon", " Consulta de Obreiros", DataFile::Main, "obreiros", ministers::camposConsulta())
{
    // separatorBefore puts a gap before a key, grouping the keys on the toolbar.
    setKeys({
        {.key = "Novo", .tip = "Novo", .disabled = true},
        {.key = "Proximo", .tip = "Proxima ", .separatorBefore = true},
        {.key = "Anterior", .tip = "Anterior"},
        {.key = "Total", .tip = "Total", .disabled = true},
        {.key = "Salvar", .tip = "Salvar Cadastro", .disabled = true, .separatorBefore = true},
        {.key = "Excluir", .tip = "Excluir Cadastro", .disabled = true},
        {.key = "Alterar", .tip = "Alterar Cadastro", .disabled = true},
        {.key = "Carteira", .tip = "Carteira", .disabled = true, .separatorBefore = true},
        {.key = "Historico", .tip = "Historico", .disabled = true},
        {.key = "Relatorio", .tip = "Relatorio de Pastores", .disabled = true, .separatorBefore = true},
        {.key = "Fechar", .tip = "Fechar Cadastro", .separatorBefore = true},
    });
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto* frame = addFrame(new QWidget(this));
    frame->setObjectName("Frame1");
    // The three boxAs lookups below find boxes by name, so the boxes must be created first.
    form().createBoxes(frame);
    txtficha = form().boxAs<SortedCombo>("txtficha");
    TXTNOME = form().boxAs<SortedCombo>("TXTNOME");
    txtusuario = form().boxAs<QLineEdit>("txtusuario");
    // The lookup lists run their work through this screen's run.
    listas = new ministers::ListasDeCadastro(
        form(), ministers::listasConsulta(), [this](const std::function<void()>& f) { return run(f); }, this);
    ministers::layCartao(form(), frame);
    // The captions of these two boxes get the names Label39 and Label40; a box with no caption is
    // skipped.
    for (const auto& [caixa, nome] : {std::pair{"txtdataadmissao", "Label39"}, {"txtaprovado", "Label40"}})
        if (QLabel* l = captionOf(form().box(caixa))) l->setObjectName(nome);
    installEnterAsTab(this);

    connect(txtficha, &QComboBox::activated, this, &FrmObreirosCon::escolherFicha);
    connect(TXTNOME, &QComboBox::activated, this, &FrmObreirosCon::escolherNome);
}

void FrmObreirosCon::load()
{
    resize(kLargura, kAltura);
    txtusuario->setText(UsuarioAtual());
    RegisterScreen::load();
    form().focus("TXTREGISTRO");
}

void FrmObreirosCon::escolherFicha(int index)
{
    // The activated entry's key, not its text, picks the row, so entries with equal text still
    // lead to their own cards.
    run([&] { form().showRowAt(txtficha->keyAt(index)); });
}

void FrmObreirosCon::escolherNome(int index)
{
    run([&] { form().showRowAt(TXTNOME->keyAt(index)); });
}

} // namespace orv
