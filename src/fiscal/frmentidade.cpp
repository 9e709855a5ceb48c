/*
 * Builds the entity chooser. Its entity and sector lists come from the main data file's entidades
 * and setor tables when they drop down. Picking or typing an entity fills the read-only boxes from
 * fiscal::entidadePorNome, and picking a sector fills its code from fiscal::codigoDoSetor. ok
 * requires a known entity and a sector name, then passes the entity to the cash-book screen
 * "frmfiscal". If that screen is loaded, ok writes its three entity labels and raises it.
 * Otherwise ok shows it modeless, and that screen's load reads these boxes itself. The first show
 * runs fiscal::prepararEntidades once.
 */
#include "fiscal/frmentidade.h"
#include "common/trataerro.h"
#include "fiscal/caixadados.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace orv {

ORVELA_SCREEN("frmentidade", FrmEntidade);

namespace {
// Title of every warning box this screen shows.
const QString kAdvertencia = QStringLiteral("Advertência");
}

FrmEntidade::FrmEntidade() : Screen("frmentidade", " Entidades")
{
    setFixedSize(520, 330);
    auto rotulo = [this](const QString& texto, int x, int y) {
        auto* l = new QLabel(texto, this);
        l->setGeometry(x, y, 90, 22);
    };
    // The detail boxes are read-only: only escolherEntidade and escolherSetor fill them.
    auto caixa = [this](const QString& nome, int x, int y, int w) {
        auto* e = named<QLineEdit>(nome, this);
        e->setGeometry(x, y, w, 22);
        e->setReadOnly(true);
        return e;
    };
    rotulo("Entidade :", 12, 14);
    txtentidade = named<SortedCombo>("txtentidade", this, SortedCombo::Order::Table);
    txtentidade->setGeometry(104, 12, 400, 24);
    // Entity names are read from the entidades table when the list drops down.
    txtentidade->setSource({DataFile::Main, "entidades", "entidade"}, SortedCombo::OnDropDown);
    rotulo("Código :", 12, 46);
    txtcod = caixa("txtcod", 104, 44, 60);
    txtent = caixa("txtent", 170, 44, 334);
    rotulo("CNPJ :", 12, 76);
    txtcnpj = caixa("txtcnpj", 104, 74, 200);
    rotulo("Endereço :", 12, 106);
    txtendereco = caixa("txtendereco", 104, 104, 400);
    rotulo("Bairro :", 12, 136);
    txtBairro = caixa("txtBairro", 104, 134, 160);
    txtCidade = caixa("txtCidade", 270, 134, 160);
    txtUf = caixa("txtUf", 436, 134, 30);
    rotulo("CEP :", 12, 166);
    txtCep = caixa("txtCep", 104, 164, 100);
    rotulo("Setor :", 12, 206);
    txtsetornome = named<SortedCombo>("txtsetornome", this, SortedCombo::Order::Table);
    txtsetornome->setGeometry(104, 204, 300, 24);
    txtsetornome->setSource({DataFile::Main, "setor", "setor"}, SortedCombo::OnDropDown);
    txtsetor = caixa("txtsetor", 410, 204, 60);
    cmdok = named<QPushButton>("cmdok", "OK", this);
    cmdok->setGeometry(300, 270, 96, 32);
    cmdsair = named<QPushButton>("cmdsair", "Sair", this);
    cmdsair->setGeometry(408, 270, 96, 32);

    // Closing only hides it: the choice is read for the rest of the run.
    setKeepLoadedOnClose(true);
    // currentTextChanged fires on typing as well as on picking, so the detail boxes follow every
    // keystroke.
    connect(txtentidade, &QComboBox::currentTextChanged, this, &FrmEntidade::escolherEntidade);
    connect(txtsetornome, &QComboBox::currentTextChanged, this, &FrmEntidade::escolherSetor);
    // A sector picked from the list sends the focus on to "OK".
    connect(txtsetornome, &QComboBox::activated, cmdok, [this] { cmdok->setFocus(); });
    connect(cmdok, &QPushButton::clicked, this, &FrmEntidade::ok);
    connect(cmdsair, &QPushButton::clicked, this, &QWidget::hide);
}

void FrmEntidade::showEvent(QShowEvent* e)
{
    // std::exchange sets m_prepared to true and returns its old value, so prepararEntidades runs
    // only on the first show, even when Guarded reports that it failed.
    if (!std::exchange(m_prepared, true)) Guarded([] { fiscal::prepararEntidades(); });
    Screen::showEvent(e);
}

void FrmEntidade::escolherEntidade()
{
    Guarded([this] {
        const auto e = fiscal::entidadePorNome(txtentidade->currentText());
        // An unknown or half-typed name fills the boxes from a default-constructed Entidade, so
        // the previous entity's details do not remain on screen.
        const fiscal::Entidade v = e.value_or(fiscal::Entidade{});
        txtcod->setText(v.codigo);
        txtent->setText(v.nome);
        txtcnpj->setText(v.cnpj);
        txtendereco->setText(v.endereco);
        txtBairro->setText(v.bairro);
        txtCidade->setText(v.cidade);
        txtUf->setText(v.uf);
        txtCep->setText(v.cep);
    });
}

void FrmEntidade::escolherSetor()
{
    // An unknown sector name leaves the code box empty.
    Guarded([this] { txtsetor->setText(fiscal::codigoDoSetor(txtsetornome->currentText()).value_or(QString())); });
}

void FrmEntidade::ok()
{
    // txtcod is filled only from a found entity, so an empty box means no known entity has been
    // chosen.
    if (txtcod->text().isEmpty()) {
        MsgBox("Selecione uma Entidade.", Buttons::Ok, Icon::Warning, kAdvertencia);
        txtentidade->setFocus();
        return;
    }
    // The sector is checked by its name text, not by the code in txtsetor.
    if (txtsetornome->currentText().isEmpty()) {
        MsgBox("Selecione seu Setor.", Buttons::Ok, Icon::Warning, kAdvertencia);
        txtsetornome->setFocus();
        return;
    }
    auto& reg = ScreenRegistry::instance();
    // When "frmfiscal" is not registered, OK does nothing.
    if (!reg.has("frmfiscal")) return;
    // An open cash-book screen takes only the new entity; otherwise it opens.
    if (QWidget* f = reg.loaded("frmfiscal")) {
        // The three labels are written into the cash-book screen that is already loaded; the lines
        // it shows are not listed again.
        setScreenBoxText("frmfiscal", "lblcodenttxt", txtcod->text());
        setScreenBoxText("frmfiscal", "lblentidade", txtent->text());
        setScreenBoxText("frmfiscal", "lblcnpj", txtcnpj->text());
        f->raise();
        return;
    }
    // When shown fresh, the cash-book screen's load copies txtcod, txtent and txtcnpj from this
    // screen.
    reg.show("frmfiscal", ShowMode::Modeless);
}

} // namespace orv
