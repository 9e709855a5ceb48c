#include "members/frmmembros.h"
#include "common/shared.h"
#include "common/trataerro.h"
#include "members/consultapaginada.h"
#include "members/membros.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QAction>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("Frmmembros", FrmMembros);

namespace {
using members::kVoved;

// 12030 x 8640 twips inside the frame, at 15 twips a pixel.
constexpr int kLargura = 802;
constexpr int kAltura = 576;

// The screens a key reaches, the first one shown by the key: the key is offered only when the
// program has all of them (an authorization dialog and the screen it shows on the right password).
struct Tecla {
    const char* tecla;
    QStringList telas;
};
const QList<Tecla>& teclasDeTelas()
{
    static const QList<Tecla> t = {
        {"Localiza", {"frmlocmembro"}},
        {"Carteira", {"frmlogin2", "frmidentidade"}},
        {"Carteira2", {"frmlogin5", "frmcredencial"}},
        {"Carta", {"frmcarta"}},
        {"Certificado", {"frmcertificado"}},
        {"Historico", {"frmhistoricomembros"}},
        {"Relatorio", {"frmrelmembros"}},
        {"Exportar", {"frmlogin3", "frmexportar2"}},
    };
    return t;
}

SortedCombo* lista(QWidget* parent, const char* name, const QString& table, const QString& field, bool sorted)
{
    auto* c = new SortedCombo(parent);
    c->setObjectName(name);
    c->setSorted(sorted);
    c->setSource({DataFile::Main, table, field}, SortedCombo::OnDropDown);
    c->setOnError([](const Error& e) { TrataErro(e); });
    // Lists of every member: the width comes from the box, not from measuring each entry.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(4);
    if (auto* v = qobject_cast<QListView*>(c->view())) v->setUniformItemSizes(true);
    return c;
}
} // namespace

FrmMembros::FrmMembros()
    : Screen("Frmmembros", "Cadastro de Membros"), m_form(this, DataFile::Main, "membros", members::campos())
{
    setStyleSheet("QLabel { color: white; }");
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(2);
    Toolbar1 = new KeyToolbar(this);
    Toolbar1->addKey("Novo");
    Toolbar1->addKey("Proximo", "Proxima ");
    Toolbar1->addKey("Anterior");
    Toolbar1->addKey("Localiza");
    Toolbar1->addKey("Salvar", "Salvar Cadastro");
    Toolbar1->addKey("Excluir", "Excluir Cadastro");
    Toolbar1->addKey("Alterar", "Alterar Cadastro");
    Toolbar1->addKey("Carteira");
    Toolbar1->addKey("Carteira2");
    Toolbar1->addKey("Carta");
    Toolbar1->addKey("Certificado");
    Toolbar1->addKey("Historico");
    Toolbar1->addKey("Relatorio");
    Toolbar1->addKey("Exportar");
    Toolbar1->addKey("Fechar", "Fechar Cadastro");
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->setStyleSheet("QToolBar { background: #D4D0C8; } QToolButton { padding: 2px 3px; }");
    outer->addWidget(Toolbar1);

    auto* frame = new QWidget(this);
    outer->addWidget(frame);
    TXTREGISTRO = new QComboBox(frame);
    TXTREGISTRO->setObjectName("TXTREGISTRO");
    TXTREGISTRO->setEditable(true);
    TXTREGISTRO->setInsertPolicy(QComboBox::NoInsert);
    TXTREGISTRO->addItem(members::kRegistroMembro);
    TXTREGISTRO->setEditText(members::kRegistroMembro);
    txtficha = lista(frame, "txtficha", "membros", "Ficha", true);
    TXTNOME = lista(frame, "TXTNOME", "membros", "nome", true);
    txtigreja = lista(frame, "txtigreja", "congregacao", "congregacao", true);
    txtadmitido = lista(frame, "txtadmitido", "admitido", "admitidopor", false);
    txtdia = lista(frame, "txtdia", "dia", "dia", false);
    txtmes = lista(frame, "txtmes", "mes", "mes", false);
    txtano = lista(frame, "txtano", "ano", "ano", false);
    txtsetor = new SortedCombo(frame);
    txtsetor->setObjectName("txtsetor");
    txtsetornome = new SortedCombo(frame);
    txtsetornome->setObjectName("txtsetornome");
    m_form.createBoxes(frame);
    auto b = [this](const char* name) { return m_form.box(name); };
    b("txtobs")->setMinimumHeight(36);
    const int data = b("txtnascido")->fontMetrics().horizontalAdvance("00/00/00000") + 12;
    for (const char* d : {"txtnascido", "txtdatacas", "txtdatacons", "txtbatismo2", "txtem", "txtdataadmissao",
                          "txtvalidade"})
        b(d)->setFixedWidth(data);
    for (const char* curto : {"txtuf2", "txtUf", "txtn", "txtfilhos", "txtmaiores", "txtmenores", "txtzona", "txtsecao"})
        b(curto)->setMaximumWidth(48);

    // Filled by the screen itself, not typed.
    txtusuario = new QLineEdit(frame);
    txtusuario->setObjectName("txtusuario");
    txtdatausuario = new QDateTimeEdit(QDateTime::currentDateTime(), frame);
    txtdatausuario->setObjectName("txtdatausuario");
    txtdatausuario->setDisplayFormat("dd/MM/yyyy HH:mm:ss");
    txtcoddepto = new QLineEdit(frame);
    txtcoddepto->setObjectName("txtcoddepto");
    for (QWidget* w : {b("txtcodcong"), static_cast<QWidget*>(txtsetor), static_cast<QWidget*>(txtsetornome),
                       b("txtcidadecong"), b("txtufcong"), static_cast<QWidget*>(txtusuario),
                       static_cast<QWidget*>(txtdatausuario), static_cast<QWidget*>(txtcoddepto)})
        w->hide();

    // Rows of the card: left half | right half.
    auto* g = new QGridLayout(frame);
    g->setVerticalSpacing(2);
    int linha = 0;
    auto metade = [&](int col, std::initializer_list<std::pair<QString, QWidget*>> pares) {
        auto* h = new QHBoxLayout;
        for (const auto& [rotulo, w] : pares) {
            if (!rotulo.isEmpty()) h->addWidget(new QLabel(rotulo, frame));
            h->addWidget(w, 1);
        }
        g->addLayout(h, linha, col);
    };
    auto par = [&](std::initializer_list<std::pair<QString, QWidget*>> esq,
                   std::initializer_list<std::pair<QString, QWidget*>> dir) {
        if (esq.size()) metade(0, esq);
        if (dir.size()) metade(1, dir);
        ++linha;
    };
    par({{"Ficha de Registro de :", TXTREGISTRO}}, {{"Numero de Ficha :", txtficha}});
    par({{"Nome :", TXTNOME}}, {{"Igreja em :", txtigreja}});
    par({{"Endereço :", b("txtendereco")}}, {{"Estado Civil :", b("txtcivil")}});
    par({{"Bairro :", b("txtBairro")}}, {{"Numero :", b("txtn")}, {"Fone :", b("txtfone")}});
    par({{"Nascido em :", b("txtnascido")}, {"Cidade :", b("txtnascidade")}, {"/", b("txtuf2")}},
        {{"Cep :", b("txtCep")}, {"Cidade :", b("txtCidade")}, {"UF :", b("txtUf")}});
    par({{"Cônjugue :", b("txtconjugue")}}, {{"Filiação Pai:", b("txtfiliacao")}});
    par({{"Grau de Instrução :", b("txtgrau")}, {"Profissão :", b("txtprofissao")}},
        {{"Filiação Mãe:", b("txtfiliacaomae")}});
    auto* maiores = new QLabel("Maiores :", frame);
    auto* menores = new QLabel("Menores", frame);
    par({{"Nome Firma:", b("txtfirma")}},
        {{"Casamento:", b("txtdatacas")}, {" Filhos :", b("txtfilhos")}, {{}, b("txtmaiores")}, {{}, maiores},
         {{}, b("txtmenores")}, {{}, menores}});
    par({{"Titulo de Eleitor :", b("txttitulo")}, {"Zona :", b("txtzona")}, {"Seção :", b("txtsecao")}},
        {{"End. Firma :", b("txtend")}});
    par({{"Foi Consagrado por algum Ministério :", b("txtconsagrado")}},
        {{"RG :", b("txtrg")}, {"CIC :", b("txtcic")}});
    par({{"Data de Conversão :", b("txtdatacons")}, {"Batismo no Esp.Santo :", b("txtbatismo2")}},
        {{"Qual :", b("txtqual")}});
    par({{"Batismo nas Aguas :", txtdia}, {{}, txtmes}, {{}, txtano}},
        {{"Onde foi consagrado e por quem :", b("txtondefoi")}});
    par({{"Admitido Por  :", txtadmitido}, {"Em :", b("txtem")}}, {{"Local :", b("txtlocal1")}});
    par({}, {{"Local :", b("txtlocal2")}});
    par({}, {{"Já foi membro do Moranti ?", b("txtjafoimembro")}});
    auto* obs = new QHBoxLayout;
    obs->addWidget(new QLabel("Observação :", frame));
    obs->addWidget(b("txtobs"), 1);
    g->addLayout(obs, linha++, 0, 1, 2);

    // Last row: admission and validity, and beside them the grid of the latest saves.
    auto* datas = new QGridLayout;
    datas->addWidget(new QLabel("Data de Admissão :", frame), 0, 0);
    datas->addWidget(b("txtdataadmissao"), 0, 1);
    datas->addWidget(new QLabel("Validade Carteirinha:", frame), 1, 0);
    datas->addWidget(b("txtvalidade"), 1, 1);
    datas->setRowStretch(2, 1);
    datas->setColumnStretch(2, 1);
    g->addLayout(datas, linha, 0);
    auto* caixa = new QGroupBox("SETORES ON - LINE", frame);
    caixa->setStyleSheet("QGroupBox { color: white; }");
    auto* v = new QVBoxLayout(caixa);
    DBGrid1 = new QTableView(caixa);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumHeight(90);
    m_grade = new members::ConsultaPaginada(DataFile::Main, "membros", "Sistema",
                                            {{"FICHA", "Ficha"},
                                             {"IGREJA", "IGREJA"},
                                             {"USUARIO", "usuario"},
                                             {"SETOR", "SETORNOME"},
                                             {"DATA HORA", "strftime('%d/%m/%Y %H:%M:%S', datausuario)"}},
                                            this);
    DBGrid1->setModel(m_grade);
    TXTLOCALIZA = new QLineEdit(caixa);
    TXTLOCALIZA->setObjectName("TXTLOCALIZA");
    TXTLOCALIZA->hide();
    Command1 = new QPushButton("Command1", caixa);
    Command1->setObjectName("Command1");
    Command1->hide();
    v->addWidget(DBGrid1);
    g->addWidget(caixa, linha, 1);
    g->setRowStretch(linha, 1);

    m_form.setTabOrder({"TXTREGISTRO", "txtficha", "TXTNOME", "txtigreja", "txtendereco", "txtcivil", "txtBairro",
                        "txtn", "txtfone", "txtnascido", "txtnascidade", "txtuf2", "txtCep", "txtCidade", "txtUf",
                        "txtconjugue", "txtfiliacao", "txtgrau", "txtprofissao", "txtfiliacaomae", "txtfirma",
                        "txtdatacas", "txtfilhos", "txtmaiores", "txtmenores", "txttitulo", "txtzona", "txtsecao",
                        "txtend", "txtconsagrado", "txtrg", "txtcic", "txtdatacons", "txtbatismo2", "txtqual",
                        "txtdia", "txtmes", "txtano", "txtondefoi", "txtadmitido", "txtem", "txtlocal1",
                        "txtlocal2", "txtjafoimembro", "txtobs", "txtdataadmissao", "txtvalidade"});
    installEnterAsTab(this);

    connect(Toolbar1, &KeyToolbar::buttonClick, this, &FrmMembros::toolbar);
    connect(txtficha, &QComboBox::activated, this, &FrmMembros::escolherFicha);
    connect(TXTNOME, &QComboBox::activated, this, &FrmMembros::escolherNome);
    connect(txtigreja, &QComboBox::activated, this, &FrmMembros::escolherIgreja);
    connect(txtadmitido, &QComboBox::activated, this, [this] { lerLookup(txtadmitido, "admitido", "admitidopor"); });
    connect(txtdia, &QComboBox::activated, this, [this] { lerLookup(txtdia, "dia", "dia"); });
    connect(txtmes, &QComboBox::activated, this, [this] { lerLookup(txtmes, "mes", "mes"); });
    connect(txtano, &QComboBox::activated, this, [this] { lerLookup(txtano, "ano", "ano"); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        carregarGrade();
        DBGrid1->setFocus();
    });
}

void FrmMembros::load()
{
    resize(kLargura, kAltura);
    txtusuario->setText(UsuarioAtual());
    txtdatausuario->setDateTime(QDateTime::currentDateTime());
    Guarded([this] { m_form.openBrowse(); });
    PintaFundo(this);
    carregarGrade();
    atualizarTeclas();
}

void FrmMembros::showEvent(QShowEvent* e)
{
    atualizarTeclas();
    Screen::showEvent(e);
}

bool FrmMembros::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        unsetCursor();
        resize(kLargura, kAltura);
    }
    return Screen::event(e);
}

void FrmMembros::atualizarTeclas()
{
    const ScreenRegistry& r = ScreenRegistry::instance();
    for (const Tecla& t : teclasDeTelas()) {
        bool tem = true;
        for (const QString& tela : t.telas) tem = tem && r.has(tela);
        if (QAction* a = Toolbar1->action(t.tecla)) a->setEnabled(tem);
    }
}

void FrmMembros::carregarGrade()
{
    TXTLOCALIZA->setText("USUARIO");
    m_grade->consultar("usuario LIKE ? ESCAPE '\\'", {"%" + db::likeEscape(TXTLOCALIZA->text()) + "%"});
}

void FrmMembros::toolbar(const QString& key)
{
    if (key == "Novo") novo();
    else if (key == "Proximo") proximo();
    else if (key == "Anterior") anterior();
    else if (key == "Salvar") salvar();
    else if (key == "Excluir") excluir();
    else if (key == "Alterar") alterar();
    else if (key == "Fechar") close();
    else
        for (const Tecla& t : teclasDeTelas())
            if (key == t.tecla) ScreenRegistry::instance().show(t.telas.first(), ShowMode::Modal);
}

void FrmMembros::novo()
{
    m_form.clear();
    TXTREGISTRO->setFocus();
}

void FrmMembros::carimbarUsuario()
{
    txtusuario->setText(UsuarioAtual());
    txtdatausuario->setDateTime(QDateTime::currentDateTime());
}

void FrmMembros::salvar()
{
    carimbarUsuario();
    Guarded([this] {
        AbreConexao();
        const auto numerar = [this] { txtficha->setEditText(QString::number(m_form.nextNumber("Sistema"))); };
        numerar();
        const QString n = txtficha->currentText();
        InsertSteps passos{{"Confirma Inclusão dos dados da Ficha " + n + " ?", kVoved},
                           kVoved,
                           "MEMBRO já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente "
                           "novamente ou se preferir cancele a operação",
                           kVoved,
                           "TXTNOME",
                           // Taken again inside the write, so two workstations never share a number.
                           numerar,
                           members::camposCalculados(m_form.text("txtnascido"), txtusuario->text(),
                                                     txtdatausuario->dateTime())};
        if (m_form.insertRow(passos) != Outcome::Done) return;
        // The transfer dialog reads the saved member from this screen's boxes.
        if (ScreenRegistry::instance().has("frmexportar")) ScreenRegistry::instance().show("frmexportar", ShowMode::Modal);
        novo();
    });
}

void FrmMembros::alterar()
{
    txtdatausuario->setDateTime(QDateTime::currentDateTime());
    Guarded([this] {
        const QString n = txtficha->currentText();
        m_form.changeRow("Ficha", n, {"Confirma a Alteração da Ficha  -  " + n + "  ?", kVoved, Icon::Question},
                         members::camposCalculados(m_form.text("txtnascido"), txtusuario->text(),
                                                   txtdatausuario->dateTime()));
    });
}

void FrmMembros::excluir()
{
    Guarded([this] {
        const Outcome r = m_form.deleteRow("Ficha", txtficha->currentText(), "MEMBRO NÃO CADASTRADO(A)",
                                           {"Confirma a Exclusão do Registro !!!", kVoved, Icon::Question});
        if (r != Outcome::Done) return;
        novo();
        TXTREGISTRO->setEditText(members::kRegistroMembro);
    });
}

void FrmMembros::proximo()
{
    Guarded([this] { m_form.browseNext(); });
}

void FrmMembros::anterior()
{
    Guarded([this] { m_form.browsePrevious(); });
}

void FrmMembros::escolherFicha(int index)
{
    Guarded([&] { m_form.showRowAt(txtficha->keyAt(index)); });
}

void FrmMembros::escolherNome(int index)
{
    Guarded([&] { m_form.showRowAt(TXTNOME->keyAt(index)); });
}

void FrmMembros::escolherIgreja(int index)
{
    Guarded([&] {
        db::Query q(DataFile::Main,
                    "SELECT COD, congregacao, setor, SETORNOME, cidade, uf FROM congregacao WHERE rowid = ?");
        q.bind(txtigreja->keyAt(index)).exec();
        if (!q.next()) throw Error::noCurrentRecord();
        m_form.setText("txtcodcong", q.text("COD"));
        m_form.setText("txtigreja", q.text("congregacao"));
        m_form.setText("txtsetor", q.text("setor"));
        m_form.setText("txtsetornome", q.text("SETORNOME"));
        m_form.setText("txtcidadecong", q.text("cidade"));
        m_form.setText("txtufcong", q.text("uf"));
    });
}

void FrmMembros::lerLookup(SortedCombo* combo, const QString& table, const QString& field)
{
    Guarded([&] {
        const QVariant v = db::scalar(DataFile::Main, QString("SELECT \"%1\" FROM \"%2\" WHERE \"%1\" = ?").arg(field, table),
                                      {combo->currentText()});
        if (!v.isValid()) throw Error::noCurrentRecord();
        combo->setEditText(v.toString());
    });
}

} // namespace orv
