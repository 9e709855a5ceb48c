/*
 * Builds the member register: a toolbar of keys, a card of boxes from members::campos laid out in
 * left and right halves, and a grid of recent saves. The number, name and congregation lists fetch
 * their rows when dropped down. Choosing a number or name shows that member. Choosing a
 * congregation copies its code, sector, city and state into hidden boxes of the form. Saving
 * stamps the user and time and takes the next number twice, once for the question and again inside
 * the write, then opens the transfer dialog if the program has it and clears the card. Changing
 * and deleting look up the member by the number shown.
 */
#include "members/frmmembros.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "members/frmcertificado.h"
#include "members/membros.h"
#include "members/membrosdados.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("Frmmembros", FrmMembros);

namespace {
using titulo::kVoved;

// 12030 x 8640 twips inside the frame, at 15 twips a pixel.
constexpr int kLargura = 802;
// load and every window activation apply this size, so the window keeps returning to it.
constexpr int kAltura = 576;
} // namespace

FrmMembros::FrmMembros()
    : RegisterScreen("Frmmembros", "Cadastro de Membros", DataFile::Main, "membros", members::campos())
{
    // Keys that open a screen are offered only when the program has it (and the one its
    // authorization dialog leads to).
    setKeys({
        {.key = "Novo"},
        {.key = "Proximo", .tip = "Proxima "},
        {.key = "Anterior"},
        {.key = "Localiza", .opens = "frmlocmembro"},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Carteira", .opens = "frmlogin2", .needs = {"frmidentidade"}},
        {.key = "Carteira2", .opens = "frmlogin5", .needs = {"frmcredencial"}},
        {.key = "Carta", .opens = "frmcarta"},
        {.key = "Certificado", .run = [] { FrmCertificado::abrirDoMembro("Frmmembros"); }, .opens = "frmcertificado"},
        {.key = "Historico", .opens = "frmhistoricomembros"},
        {.key = "Relatorio", .opens = "frmrelmembros"},
        {.key = "Exportar", .opens = "frmlogin3", .needs = {"frmexportar2"}},
        {.key = "Fechar", .tip = "Fechar Cadastro"},
    });
    outerLayout()->setSpacing(2);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Toolbar1->setStyleSheet("QToolButton { padding: 2px 3px; }");

    auto* frame = addFrame(new QWidget(this));
    TXTREGISTRO = named<QComboBox>("TXTREGISTRO", frame);
    // The registration is free text with one stock entry. NoInsert stops typed text from being
    // added to the list.
    TXTREGISTRO->setEditable(true);
    TXTREGISTRO->setInsertPolicy(QComboBox::NoInsert);
    TXTREGISTRO->addItem(members::kRegistroMembro);
    TXTREGISTRO->setEditText(members::kRegistroMembro);
    // The number, name and congregation lists are sorted; the four small-table lists keep their
    // table order.
    txtficha = lista(frame, "txtficha", "membros", "Ficha", true);
    TXTNOME = lista(frame, "TXTNOME", "membros", "nome", true);
    txtigreja = lista(frame, "txtigreja", "congregacao", "congregacao", true);
    txtadmitido = lista(frame, "txtadmitido", members::Lista::Admitido);
    txtdia = lista(frame, "txtdia", members::Lista::Dia);
    txtmes = lista(frame, "txtmes", members::Lista::Mes);
    txtano = lista(frame, "txtano", members::Lista::Ano);
    txtsetor = named<SortedCombo>("txtsetor", frame);
    txtsetornome = named<SortedCombo>("txtsetornome", frame);
    // The boxes built above by name are made before createBoxes builds the rest of the field
    // table's boxes.
    form().createBoxes(frame);
    // The baptism's day, month and year: checked once the user changes them.
    form().keepsDayMonthYear("txtdia", "txtmes", "txtano");
    // Filled by the screen itself, not typed.
    txtusuario = named<QLineEdit>("txtusuario", frame);
    // Starts at the current time; load and carimbarUsuario reset it, and alterar refreshes it.
    txtdatausuario = named<QDateTimeEdit>("txtdatausuario", QDateTime::currentDateTime(), frame);
    txtdatausuario->setDisplayFormat("dd/MM/yyyy HH:mm:ss");
    txtcoddepto = named<QLineEdit>("txtcoddepto", frame);
    // The congregation details, the user stamp and the department code stay in the form but are
    // not shown. escolherIgreja and the stamps fill some of them.
    for (const char* hidden : {"txtcodcong", "txtsetor", "txtsetornome", "txtcidadecong", "txtufcong", "txtusuario",
                               "txtdatausuario", "txtcoddepto"})
        form().box(hidden)->hide();
    layoutCard(frame);
    installEnterAsTab(this);

    connect(txtficha, &QComboBox::activated, this, &FrmMembros::escolherFicha);
    connect(TXTNOME, &QComboBox::activated, this, &FrmMembros::escolherNome);
    connect(txtigreja, &QComboBox::activated, this, &FrmMembros::escolherIgreja);
    connect(Command1, &QPushButton::clicked, this, [this] {
        carregarGrade();
        DBGrid1->setFocus();
    });
}

SortedCombo* FrmMembros::lista(QWidget* parent, const char* name, const QString& table, const QString& field,
                               bool sorted)
{
    auto* c = named<SortedCombo>(name, parent);
    c->setSorted(sorted);
    // Rows are fetched when the list drops down, and load errors go to TrataErro.
    c->setSource({DataFile::Main, table, field}, SortedCombo::OnDropDown);
    c->setOnError([](const Error& e) { TrataErro(e); });
    // Lists of every member: the width comes from the box, not from measuring each entry.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Four characters is the minimum width the box reserves, whatever the entries' lengths.
    c->setMinimumContentsLength(4);
    return c;
}

// A list of the register's own small tables: a choice is read back from its table.
SortedCombo* FrmMembros::lista(QWidget* parent, const char* name, members::Lista l)
{
    // Each small list names the table and field it reads; lists built this way are unsorted.
    const members::FonteDeLista f = members::fonte(l);
    SortedCombo* c = lista(parent, name, f.tabela, f.campo, false);
    connect(c, &QComboBox::activated, this,
            [this, c, l] { run([&] { c->setEditText(members::valorDaLista(l, c->currentText())); }); });
    return c;
}

// The card: rows of a left and a right half, the notes across, and at the bottom the
// admission dates beside the grid of the latest saves.
void FrmMembros::layoutCard(QWidget* frame)
{
    auto b = [this](const char* name) { return form().box(name); };
    b("txtobs")->setMinimumHeight(36);
    // All date boxes share one width: the advance of a sample date with a five-digit year, plus 12
    // pixels.
    const int data = b("txtnascido")->fontMetrics().horizontalAdvance("00/00/00000") + 12;
    for (const char* d :
         {"txtnascido", "txtdatacas", "txtdatacons", "txtbatismo2", "txtem", "txtdataadmissao", "txtvalidade"})
        b(d)->setFixedWidth(data);
    for (const char* curto :
         {"txtuf2", "txtUf", "txtn", "txtfilhos", "txtmaiores", "txtmenores", "txtzona", "txtsecao"})
        b(curto)->setMaximumWidth(48);

    Rows rows(frame, [this](const QString& n) { return form().box(n); });
    rows.grid()->setVerticalSpacing(2);
    rows.halves({{"Ficha de Registro de :", "TXTREGISTRO"}}, {{"Numero de Ficha :", "txtficha"}})
        .halves({{"Nome :", "TXTNOME"}}, {{"Igreja em :", "txtigreja"}})
        .halves({{"Endereço :", "txtendereco"}}, {{"Estado Civil :", "txtcivil"}})
        .halves({{"Bairro :", "txtBairro"}}, {{"Numero :", "txtn"}, {"Fone :", "txtfone"}})
        .halves({{"Nascido em :", "txtnascido"}, {"Cidade :", "txtnascidade"}, {"/", "txtuf2"}},
                {{"Cep :", "txtCep"}, {"Cidade :", "txtCidade"}, {"UF :", "txtUf"}})
        .halves({{"Cônjugue :", "txtconjugue"}}, {{"Filiação Pai:", "txtfiliacao"}})
        .halves({{"Grau de Instrução :", "txtgrau"}, {"Profissão :", "txtprofissao"}},
                {{"Filiação Mãe:", "txtfiliacaomae"}})
        .halves({{"Nome Firma:", "txtfirma"}}, {{"Casamento:", "txtdatacas"},
                                                {" Filhos :", "txtfilhos"},
                                                "txtmaiores",
                                                caption("Maiores :"),
                                                "txtmenores",
                                                caption("Menores")})
        .halves({{"Titulo de Eleitor :", "txttitulo"}, {"Zona :", "txtzona"}, {"Seção :", "txtsecao"}},
                {{"End. Firma :", "txtend"}})
        .halves({{"Foi Consagrado por algum Ministério :", "txtconsagrado"}}, {{"RG :", "txtrg"}, {"CIC :", "txtcic"}})
        .halves({{"Data de Conversão :", "txtdatacons"}, {"Batismo no Esp.Santo :", "txtbatismo2"}},
                {{"Qual :", "txtqual"}})
        .halves({{"Batismo nas Aguas :", "txtdia"}, "txtmes", "txtano"},
                {{"Onde foi consagrado e por quem :", "txtondefoi"}})
        .halves({{"Admitido Por  :", "txtadmitido"}, {"Em :", "txtem"}}, {{"Local :", "txtlocal1"}})
        .halves({}, {{"Local :", "txtlocal2"}})
        .halves({}, {{"Já foi membro do Moranti ?", "txtjafoimembro"}})
        .wide({{"Observação :", "txtobs"}});
    // datas is a nested grid for the two admission dates. Its stretch row and column keep those
    // dates packed in the top-left corner.
    Rows datas(rows);
    datas.pairs({{"Data de Admissão :", "txtdataadmissao"}}).pairs({{"Validade Carteirinha:", "txtvalidade"}});
    datas.grid()->setRowStretch(2, 1);
    datas.grid()->setColumnStretch(2, 1);
    // The dates go in column 0 and the recent-saves grid in column 1 of the row under the notes.
    rows.place(datas, 0).place(gradeOnLine(frame), 1);
    // The row after the last takes the spare height, so the card stays packed at the top.
    rows.grid()->setRowStretch(rows.row(), 1);
    rows.finish();
}

// The grid "SETORES ON - LINE" of the latest saves.
QWidget* FrmMembros::gradeOnLine(QWidget* frame)
{
    auto* caixa = new QGroupBox("SETORES ON - LINE", frame);
    auto* v = new QVBoxLayout(caixa);
    DBGrid1 = named<QTableView>("DBGrid1", caixa);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->setDefaultSectionSize(18);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumHeight(90);
    // The model belongs to the screen and is filtered again on each carregarGrade.
    m_grade = members::gradeDeSalvamentos(this);
    DBGrid1->setModel(m_grade);
    TXTLOCALIZA = named<QLineEdit>("TXTLOCALIZA", caixa);
    // TXTLOCALIZA and Command1 are hidden, but Command1's click still reloads the grid and focuses
    // it.
    TXTLOCALIZA->hide();
    Command1 = named<QPushButton>("Command1", "Command1", caixa);
    Command1->hide();
    v->addWidget(DBGrid1);
    return caixa;
}

void FrmMembros::load()
{
    resize(kLargura, kAltura);
    // The stamp boxes are set before the base load runs.
    txtusuario->setText(UsuarioAtual());
    txtdatausuario->setDateTime(QDateTime::currentDateTime());
    RegisterScreen::load();
    PintaFundo(this);
    // The grid is filtered after the base load, on every load.
    carregarGrade();
}

bool FrmMembros::event(QEvent* e)
{
    // On activation, the cursor is reset and the window forced back to its fixed size before
    // normal handling.
    if (e->type() == QEvent::WindowActivate) {
        unsetCursor();
        resize(kLargura, kAltura);
    }
    return RegisterScreen::event(e);
}

void FrmMembros::carregarGrade()
{
    TXTLOCALIZA->setText("USUARIO");
    // The filter value always arrives through the hidden TXTLOCALIZA box as the literal text
    // "USUARIO".
    members::filtrarPorUsuario(m_grade, TXTLOCALIZA->text());
}

void FrmMembros::novo()
{
    form().clear();
    TXTREGISTRO->setFocus();
}

void FrmMembros::carimbarUsuario()
{
    txtusuario->setText(UsuarioAtual());
    txtdatausuario->setDateTime(QDateTime::currentDateTime());
}

void FrmMembros::salvar()
{
    // The stamp is taken before the question, so it records when the save was asked for.
    carimbarUsuario();
    run([this] {
        AbreConexao();
        const auto numerar = [this] { txtficha->setEditText(QString::number(form().nextNumber("Sistema"))); };
        // Taken here so the question can show a number; beforeWrite takes it again inside the
        // write.
        numerar();
        const Outcome r = form().insertRow(
            {.question = "Confirma Inclusão dos dados da Ficha " + txtficha->currentText() + " ?",
             .title = kVoved,
             .refused = "MEMBRO já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente novamente "
                        "ou se preferir cancele a operação",
             .refusedBox = "TXTNOME",
             // Taken again inside the write, so two workstations never share a number.
             .beforeWrite = numerar,
             .extra =
                 members::camposCalculados(form().text("txtnascido"), txtusuario->text(), txtdatausuario->dateTime()),
             .numberBox = "txtficha",
             .number = {.row = "este membro"}});
        // A refusal, a "no" or a failure keeps the card as typed.
        if (r != Outcome::Done) return;
        // The transfer dialog reads the saved member from this screen's boxes.
        if (ScreenRegistry::instance().has("frmexportar"))
            ScreenRegistry::instance().show("frmexportar", ShowMode::Modal);
        // The card is cleared only after the modal transfer dialog returns, because that dialog
        // reads these boxes.
        novo();
    });
}

void FrmMembros::alterar()
{
    // Only the time is refreshed; the user box keeps what load or the last save set.
    txtdatausuario->setDateTime(QDateTime::currentDateTime());
    run([this] {
        const QString n = txtficha->currentText();
        form().changeRow("Ficha", n,
                         {.question = "Confirma a Alteração da Ficha  -  " + n + "  ?",
                          .title = kVoved,
                          .extra = members::camposCalculados(form().text("txtnascido"), txtusuario->text(),
                                                             txtdatausuario->dateTime()),
                          .notFound = noCardToChange(form(), n)});
    });
}

void FrmMembros::excluir()
{
    run([this] {
        const Outcome r = form().deleteRow("Ficha", txtficha->currentText(),
                                           {.question = "Confirma a Exclusão do Registro !!!",
                                            .title = kVoved,
                                            .notFound = "MEMBRO NÃO CADASTRADO(A)"});
        // A failed or refused delete keeps the card shown.
        if (r != Outcome::Done) return;
        novo();
        // After novo, the registration box is set back to the stock member entry.
        TXTREGISTRO->setEditText(members::kRegistroMembro);
    });
}

void FrmMembros::escolherFicha(int index)
{
    run([&] { form().showRowAt(txtficha->keyAt(index)); });
}

void FrmMembros::escolherNome(int index)
{
    run([&] { form().showRowAt(TXTNOME->keyAt(index)); });
}

void FrmMembros::escolherIgreja(int index)
{
    run([&] {
        // The congregation row supplies six values; txtigreja itself is rewritten with the
        // congregation name from that row.
        const members::IgrejaDoMembro i = members::igrejaDaLinha(txtigreja->keyAt(index));
        form().setText("txtcodcong", i.cod);
        form().setText("txtigreja", i.congregacao);
        form().setText("txtsetor", i.setor);
        form().setText("txtsetornome", i.setorNome);
        form().setText("txtcidadecong", i.cidade);
        form().setText("txtufcong", i.uf);
    });
}

} // namespace orv
