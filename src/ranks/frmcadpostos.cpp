/*
 * Provides one register screen per rank, each built from its Posto and registered under that
 * Posto's screen name. The constructor sets up the toolbar keys and creates the boxes by name.
 * Only then can it take the typed pointers the screen works with and hand the lookup lists to
 * ListasDeCadastro. Every write goes through run, and the lists share that same runner. "Salvar"
 * is disabled on every load and is turned on only by a writer such as transferir; a stored card
 * clears the boxes and disables it again.
 */
#include "ranks/frmcadpostos.h"
#include "ranks/telas.h"
#include "common/titulos.h"
#include "ministers/figuras.h"
#include "ministers/listas.h"
#include "ministers/numeracao.h"
#include "ministers/obreiros.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

namespace orv {

namespace {

// Registers this screen class keyed by the Posto's tela field; the bool exists only to run the
// registration at initialization.
const bool registered = ranks::registrarTelas<FrmCadPosto>(&ranks::Posto::tela);

QList<ministers::ListaDeCadastro> listasDoCadastro(const ranks::Posto& p)
{
    // The number and name lists read the rank's own table, while the baptism's day, month and year
    // come from the shared dia, mes and ano tables.
    return {
        {.caixa = "txtficha", .tabela = p.tabela, .campo = "Ficha"},
        {.caixa = "TXTNOME", .tabela = p.tabela, .campo = "nome"},
        {.caixa = "txtdia", .tabela = "dia", .campo = "dia"},
        {.caixa = "txtmes", .tabela = "mes", .campo = "mes"},
        {.caixa = "txtano", .tabela = "ano", .campo = "ano"},
    };
}

} // namespace

FrmCadPosto::FrmCadPosto(const ranks::Posto& p)
    : RegisterScreen(p.tela, p.titulo, DataFile::Main, p.tabela, ranks::campos(p)), m_posto(p)
{
    // "Carteira" is disabled when the rank names no card screen, and it requires the credential
    // right only when the rank names one.
    setKeys({
        {.key = "Novo", .tip = "Novo"},
        {.key = "Proximo", .tip = "Proxima ", .separatorBefore = true},
        {.key = "Anterior", .tip = "Anterior"},
        {.key = "Total", .tip = "Total", .opens = p.total},
        {.key = "Salvar", .tip = "Salvar Cadastro", .separatorBefore = true},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Carteira",
         .tip = "Carteira",
         .opens = p.carteira,
         .needs = p.credencial.isEmpty() ? QStringList{} : QStringList{p.credencial},
         .disabled = p.carteira.isEmpty(),
         .separatorBefore = true},
        {.key = "Relatorio", .tip = "Relatorio de Pastores", .opens = p.relatorio, .separatorBefore = true},
        {.key = "Exportar", .tip = "Exportar", .opens = p.exportar, .needs = {p.exportado}, .separatorBefore = true},
        {.key = "Fechar", .tip = "Fechar Cadastro", .separatorBefore = true},
    });
    ministers::poeFiguras(Toolbar1, {"Novo", "Proximo", "Anterior", "Total", "Salvar", "Excluir", "Alterar", "Carteira",
                                     "Relatorio", "Exportar", "Fechar"});

    auto* frame = addFrame(new QWidget(this));
    frame->setObjectName("Frame1");
    form().createBoxes(frame);
    // The baptism's day, month and year: checked once the user changes them.
    form().keepsDayMonthYear("txtdia", "txtmes", "txtano");
    // These lookups must follow createBoxes, since the boxes do not exist before it.
    TXTREGISTRO = form().boxAs<SortedCombo>("TXTREGISTRO");
    txtficha = form().boxAs<SortedCombo>("txtficha");
    TXTNOME = form().boxAs<SortedCombo>("TXTNOME");
    txtsistema = form().boxAs<QLineEdit>("txtsistema");
    txtobs = form().boxAs<QPlainTextEdit>("txtobs");
    // The lists run their work through this screen's run, in the same way as the toolbar's writes.
    listas = new ministers::ListasDeCadastro(
        form(), listasDoCadastro(p), [this](const std::function<void()>& f) { return run(f); }, this);
    // Numbers and names in text order ("10" before "9").
    txtficha->setSorted(true);
    TXTNOME->setSorted(true);
    // TXTREGISTRO offers the rank's entry word but starts with nothing chosen and an empty edit
    // text. A card therefore gets a rank word only when one is picked or written in.
    TXTREGISTRO->addItem(p.entrada);
    TXTREGISTRO->setCurrentIndex(-1);
    TXTREGISTRO->setEditText(QString());
    layoutCard(frame);
    installEnterAsTab(this);

    connect(txtficha, &QComboBox::activated, this, &FrmCadPosto::escolherFicha);
    connect(TXTNOME, &QComboBox::activated, this, &FrmCadPosto::escolherNome);
}

void FrmCadPosto::layoutCard(QWidget* frame)
{
    txtobs->setFixedHeight(41);
    txtsistema->setMaximumWidth(60);
    // The record number as a browse step shows it: no write takes it from the box.
    txtsistema->setReadOnly(true);
    Rows rows(frame, [this](const QString& n) { return form().box(n); });
    form().layLines(rows, 1, 16);
    rows.finish();
    // The captions other screens and tests know by name.
    const QList<QPair<QString, QString>> rotulos = {
        {"txtfiliacao", "Label15"}, {"txtrumel", "Label26"}, {"txttorvesan", "Label41"}};
    for (const auto& [caixa, nome] : rotulos)
        if (QWidget* b = form().box(caixa))
            if (QLabel* l = captionOf(b)) l->setObjectName(nome);
    // The number box last; in the cooperators' register the name follows it.
    QStringList cauda = {"txtvalidade", "txtsistema"};
    // With nomeNoFim, Tab goes straight from txtficha to txtendereco, and TXTNOME joins the tail
    // after txtsistema.
    if (m_posto.nomeNoFim) {
        form().setTabOrder({"txtficha", "txtendereco"});
        cauda << "TXTNOME";
    }
    form().setTabOrder(cauda);
}

void FrmCadPosto::load()
{
    RegisterScreen::load();
    // Disabled after the base load, so that "Salvar" is on only when a writer has filled the card
    // since the screen loaded.
    habilitarSalvar(false);
    TXTREGISTRO->setFocus();
}

void FrmCadPosto::habilitarSalvar(bool sim)
{
    if (QAction* a = Toolbar1->action("Salvar")) a->setEnabled(sim);
}

void FrmCadPosto::limpaCampos()
{
    form().clear();
    TXTREGISTRO->setFocus();
}

void FrmCadPosto::novo()
{
    // Nothing new is made here: the card is cleared, this register closes, and the member screen
    // opens modally, which is where cards come from.
    limpaCampos();
    close();
    ScreenRegistry::instance().show("Frmmembros", ShowMode::Modal);
}

void FrmCadPosto::salvar()
{
    run([this] {
        // A card that incluirCartao refuses (with kCodigoRecusado, on txtficha) leaves the boxes
        // and "Salvar" as they are. Only a stored card clears the boxes and disables "Salvar".
        if (!ministers::incluirCartao(this, txtficha, nullptr, ministers::kCodigoRecusado, "txtficha")) return;
        limpaCampos();
        habilitarSalvar(false);
    });
}

void FrmCadPosto::alterar()
{
    run([this] { ministers::alterarCartao(form(), txtficha->currentText()); });
}

void FrmCadPosto::excluir()
{
    run([this] {
        // The boxes are cleared only when excluirCartao reports the card deleted.
        if (ministers::excluirCartao(form(), txtficha->currentText(), m_posto.naoCadastrado)) limpaCampos();
    });
}

void FrmCadPosto::escolherFicha(int index)
{
    // The combo's key for the picked entry, not its position, chooses the row the form shows.
    run([&] { form().showRowAt(txtficha->keyAt(index)); });
}

void FrmCadPosto::escolherNome(int index)
{
    run([&] { form().showRowAt(TXTNOME->keyAt(index)); });
}

} // namespace orv
