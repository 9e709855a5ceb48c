#include "structure/frmcongregacao.h"
#include "common/shared.h"
#include "common/trataerro.h"
#include "platform/os/ptbr.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "shell/usersfile.h"
#include "structure/estrutura.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmcongregacao", FrmCongregacao);

namespace {
const QString kDot = ptbr::kEmptyText;
const QString kOrvela = QStringLiteral("Orvela");
const QString kVoved = QStringLiteral("VovedOzarev");

// Field, box, mask, insert default, uses. The code box gives both COD and cod2 at insert only.
std::vector<FieldSpec> campos()
{
    return {
        {"cod2", "txtcod2", {}, kDot, Shown | Inserted | UpperOnInsert},
        {"COD", "txtcod2", {}, kDot, Inserted | UpperOnInsert},
        {"COD", "txtcod", {}, {}, Shown},
        {"congregacao", "txtnomecomp", {}, kDot},
        {"End", "txtsenha", {}, kDot},
        {"bairro", "txtBairro", {}, kDot},
        {"cidade", "txtCidade", {}, kDot},
        {"uf", "txtUf", {}, kDot},
        {"cep", "txtCep", {}, kDot},
        {"Tel", "txtTel", {}, kDot},
        {"Ponto", "txtPonto", {}, kDot},
        {"Salao", "txtSalão", {}, kDot},
        {"Situacao", "txtSituação", {}, kDot},
        {"Horario", "txtHorario", {}, kDot},
        {"setor", "txtsetor", {}, kDot},
        {"SETORNOME", "txtsetornome", {}, kDot},
        {"dirigente", "txtdirigente", {}, kDot},
        {"Ficha", "txtficha", {}, kDot},
        {"fichatxt", "txtfichatxt", {}, kDot},
        {"direndereco", "txtdirendereco", {}, kDot},
        {"dirbairro", "txtdirbairro", {}, kDot},
        {"dircidade", "txtdircidade", {}, kDot},
        {"diruf", "txtdiruf", {}, kDot},
        {"dirtel", "txtdirtel", {}, kDot},
        {"dircpf", "txtdircpf", {}, kDot},
        {"dirnascimento", "txtdirnascimento", "99/99/9999", ptbr::kEmptyDate},
    };
}
} // namespace

FrmCongregacao::FrmCongregacao()
    : Screen("frmcongregacao", "Cadastro de Congregações"), m_form(this, DataFile::Main, "congregacao", campos())
{
    auto* outer = new QVBoxLayout(this);
    Toolbar1 = new KeyToolbar(this);
    Toolbar1->addKey("Novo", "Novo");
    Toolbar1->addKey("Proximo", "Proxima ");
    Toolbar1->addKey("Anterior", "Anterior");
    Toolbar1->addKey("Grafico", "Grafico");
    Toolbar1->addKey("Salvar", "Salvar Cadastro");
    Toolbar1->addKey("Excluir", "Excluir Cadastro");
    Toolbar1->addKey("Alterar", "Alterar Cadastro");
    Toolbar1->addKey("Imprimir");
    Toolbar1->addKey("Fechar", "Fechar Cadastro");
    outer->addWidget(Toolbar1);

    auto* frame = new QGroupBox("Congregação", this);
    outer->addWidget(frame);
    txtnomecomp = structure::comboCongregacoes(frame, SortedCombo::OnDropDown);
    txtsetor = named<SortedCombo>("txtsetor", frame);
    txtsetornome = named<SortedCombo>("txtsetornome", frame);
    structure::ligarSetores(txtsetor, txtsetornome);
    m_form.createBoxes(frame);
    txtcod2 = m_form.boxAs<QLineEdit>("txtcod2");
    txtcod = m_form.boxAs<QLineEdit>("txtcod");
    txtcod->hide();
    txtdirnascimento = m_form.boxAs<MaskedBox>("txtdirnascimento");
    Command1 = named<QPushButton>("Command1", "Localizar", frame);
    Command2 = named<QPushButton>("Command2", "Tempo de Dirigente", frame);

    // The leader's boxes are set apart by their background.
    for (const char* b : {"txtdirigente", "txtficha", "txtfichatxt", "txtdirendereco", "txtdiruf", "txtdirbairro",
                          "txtdircidade", "txtdirtel", "txtdircpf", "txtdirnascimento"})
        m_form.box(b)->setStyleSheet("background-color: #FFFFC0;");
    // Two boxes in one place: the record number is kept a second time as text.
    m_form.box("txtfichatxt")->hide();

    auto* g = new QGridLayout(frame);
    auto b = [this](const char* name) { return m_form.box(name); };
    layoutRow(g, 0, {{"Codigo :", txtcod2}, {"Congregação :", txtnomecomp}});
    layoutRow(g, 1, {{"Endereço :", b("txtsenha")}, {"Bairro :", b("txtBairro")}});
    layoutRow(g, 2, {{"UF :", b("txtUf")}, {"Cidade :", b("txtCidade")}, {"Cep:", b("txtCep")}});
    layoutRow(g, 3, {{"Ponto de Pregação :", b("txtPonto")}, {"Tel.:", b("txtTel")}});
    layoutRow(g, 4, {{"Situação do Imóvel :", b("txtSituação")}, {"Salão Alugado:", b("txtSalão")}});
    layoutRow(g, 5, {{"Horário de Culto :", b("txtHorario")}, {{}, txtcod}});
    layoutRow(g, 6, {{"Cod.Setor :", txtsetor}, {"Nome do Setor :", txtsetornome}});
    layoutRow(g, 7, {{"Dirigente da Cong. :", b("txtdirigente")}, {{}, Command1}});
    layoutRow(g, 8, {{"Credêncial :", b("txtficha")}, {{}, Command2}});
    g->addWidget(b("txtfichatxt"), 8, 1);
    layoutRow(g, 9, {{"Endereço :", b("txtdirendereco")}, {"UF :", b("txtdiruf")}});
    layoutRow(g, 10, {{"Bairro :", b("txtdirbairro")}, {"Cidade :", b("txtdircidade")}});
    layoutRow(g, 11, {{"Tel :", b("txtdirtel")}, {"CPF :", b("txtdircpf")}, {"Dt. Nasc. :", txtdirnascimento}});
    m_form.setTabOrder({"txtcod2", "txtnomecomp", "txtsenha", "txtBairro", "txtUf", "txtCidade", "txtCep", "txtPonto",
                        "txtTel", "txtSituação", "txtSalão", "txtHorario", "txtdirigente", "txtsetor", "txtsetornome",
                        "Command1", "txtficha", "Command2", "txtdirendereco", "txtdiruf", "txtdirbairro",
                        "txtdircidade", "txtdirtel", "txtdircpf", "txtdirnascimento"});

    connect(Toolbar1, &KeyToolbar::buttonClick, this, &FrmCongregacao::toolbar);
    connect(txtnomecomp, &QComboBox::activated, this, &FrmCongregacao::escolherCongregacao);
    connect(Command1, &QPushButton::clicked, this,
            [] { ScreenRegistry::instance().show("frmcadobreiros", ShowMode::Modal); });
    connect(Command2, &QPushButton::clicked, this, [] { ScreenRegistry::instance().show("Frmcalc", ShowMode::Modal); });
}

void FrmCongregacao::load()
{
    Guarded([this] { m_form.openBrowse(); });
}

void FrmCongregacao::toolbar(const QString& key)
{
    if (key == "Novo") novo();
    else if (key == "Proximo") proximo();
    else if (key == "Anterior") anterior();
    else if (key == "Grafico") ScreenRegistry::instance().show("frmgrafico", ShowMode::Modal);
    else if (key == "Salvar") salvar();
    else if (key == "Excluir") excluir();
    else if (key == "Alterar") alterar();
    else if (key == "Imprimir") ScreenRegistry::instance().show("frmrelcongregacao", ShowMode::Modal);
    else if (key == "Fechar") close();
}

void FrmCongregacao::novo()
{
    m_form.clear();
    txtnomecomp->setFocus();
    Guarded([this] {
        const QString n = QString::number(m_form.nextNumber("COD"));
        txtcod->setText(n);
        txtcod2->setText(n);
    });
}

void FrmCongregacao::salvar()
{
    if (txtnomecomp->currentText().isEmpty()) {
        close();
        return;
    }
    Guarded([this] {
        const Outcome r = m_form.insertRow(
            {{"Confirma Inclusão dos dados do Código " + txtcod2->text().toUpper() + " ?", kOrvela}, kOrvela,
             "Código já cadastrado ou em branco, por gentileza altere o Código escolhido e tente novamente ou se "
             "preferir cancele a operação",
             kOrvela, "txtcod2"});
        if (r != Outcome::Done) return;
        m_form.clear();
        txtnomecomp->setFocus();
    });
}

void FrmCongregacao::alterar()
{
    Guarded([this] {
        m_form.changeRow("cod2", txtcod2->text(),
                         {"Confirma a Alteração da Congregação  -  " + txtcod2->text() + "  ?", kVoved, Icon::Question});
    });
}

void FrmCongregacao::excluir()
{
    Guarded([this] {
        const QString usuario = UsuarioAtual();
        if (!shell::readRight(usuario, "congdel")) {
            MsgBox(usuario.toUpper() + " ! " + "Você não tem Direitos de Acesso para EXCLUIR. ", Buttons::Ok,
                   Icon::Warning, kVoved);
            return;
        }
        const Outcome r = m_form.deleteRow("cod2", txtcod2->text(), structure::kCongregacaoNaoCadastrada,
                                           {"Confirma a Exclusão desta Congregação !!!", kVoved, Icon::Question});
        if (r != Outcome::Done) return;
        novo();
        txtcod2->setFocus();
    });
}

void FrmCongregacao::proximo()
{
    Guarded([this] { m_form.browseNext(); });
}

void FrmCongregacao::anterior()
{
    Guarded([this] { m_form.browsePrevious(); });
}

void FrmCongregacao::escolherCongregacao(int index)
{
    Guarded([&] { m_form.showRowAt(txtnomecomp->keyAt(index)); });
}

} // namespace orv
