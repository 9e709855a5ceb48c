/*
 * Edits the chart's sub-accounts in "PlanoContas". Each sub-account belongs to a group taken from
 * "contas". The user types or picks a group code, and Command1, or choosing from the list, runs
 * procurarGrupo: it shows the group's name in Label8 and copies the group's type into the type
 * boxes. novo needs a confirmed group; it loads the group's sub-accounts into DBGrid1, highest
 * code first, and proposes the code after the top row's. m_grade holds the limit frame and that
 * grid, hidden until abreGrade. eventFilter makes Command1 the default button only while the focus
 * is in the group box, so Enter there looks the group up.
 */
#include "accounts/frmcontas1.h"
#include "accounts/chartparts.h"
#include "accounts/planocontas.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "common/usuarioatual.h"
#include "platform/os/ptbr.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmcontas1", FrmContas1);

namespace {
using namespace accounts;
using titulo::kVoved;

// The shared account fields plus the group's code, code text and name, the user who made the row,
// and txtcod2 with no column. The flags set when each field is written; the group's code is
// written on inserts and updates, so a change can move the sub-account.
std::vector<FieldSpec> campos()
{
    std::vector<FieldSpec> c = camposDaConta();
    c.insert(c.end(), {
                          // A change moves the sub-account to the group chosen.
                          {"CODgrupo", "txtdescricaogrupo", {}, {}, Inserted | Updated},
                          {"codgrupotexto", "txtdescricaogrupo", {}, {}, Stored},
                          {"DescricaoGRUPO", "Label8", {}, {}, Stored},
                          {"usuario", "txtusuario", {}, {}, Inserted | KeptOnClear},
                          {{}, "txtcod2"},
                      });
    return c;
}

// Eleven headers in the same order as the values carregarGrade writes; the first "Nome" is the
// sub-account's and the second the group's.
const QStringList kColunas = {"Código",   "cod",       "SubConta", "Nome",    "Tipo",    "TipoID",
                              "codgrupo", "Cod Grupo", "Nome",     "usuario", "datahora"};
} // namespace

FrmContas1::FrmContas1()
    : Screen("frmcontas1", " Plano de Contas - Sub Contas"), m_form(this, DataFile::Main, "PlanoContas", campos())
{
    auto* frame = new QGroupBox(this);
    txtcod = named<QLineEdit>("txtcod", frame);
    txtdescricao = listaDeNomes(frame, "PlanoContas", m_form);
    txtdescricaogrupo = named<SortedCombo>("txtdescricaogrupo", frame);
    txtdescricaogrupo->setSorted(false);
    // The group list offers the "CODTEXTO" field of "contas", loaded when it is dropped down.
    txtdescricaogrupo->setSource({DataFile::Main, "contas", "CODTEXTO"}, SortedCombo::OnDropDown);
    txtdescricaogrupo->setOnError([](const Error& e) { TrataErro(e); });
    Label8 = named<QLabel>("Label8", frame);
    Label8->setMinimumWidth(200);
    txttipoID = named<QLineEdit>("txttipoID", frame);
    txttipo = listaDeTipos(frame, txttipoID);
    txtcod2 = named<QLineEdit>("txtcod2", frame);
    txtusuario = named<QLineEdit>("txtusuario", frame);
    txtusuario->setReadOnly(true);
    txtdatahora = named<QDateTimeEdit>("txtdatahora", frame);
    txtdatahora->setDisplayFormat("dd/MM/yyyy HH:mm:ss");
    // When the sub-account was made: stamped, not typed.
    txtdatahora->setReadOnly(true);
    Command1 = named<QPushButton>("Command1", "OK", frame);
    QHBoxLayout* botoes = botoesDaConta(this, frame);
    auto* grid = new QGridLayout(frame);
    layoutRow(grid, 0, {{"Codigo da Conta.......:", txtcod}, {"Ultima Conta Deste Grupo :", txtcod2}});
    layoutRow(grid, 1, {{"Nome da Conta........:", txtdescricao}, {"Usuário :", txtusuario}});
    layoutRow(grid, 2, {{"Grupo da Conta.......:", txtdescricaogrupo}, {"", Label8}});
    layoutRow(grid, 3, {{"Tipo..........................:", txttipo}, {"", txttipoID}});
    layoutRow(grid, 4, {{"Data :", txtdatahora}, {"", Command1}});
    grid->addLayout(botoes, 5, 0, 1, 4);
    // The group's last code and its caption stay hidden; the grid shows that code instead.
    txtcod2->hide();
    if (QLabel* l = captionOf(txtcod2)) l->hide();

    m_grade = new QWidget(this);
    auto* abaixo = new QVBoxLayout(m_grade);
    abaixo->setContentsMargins(0, 0, 0, 0);
    // The limit frame sits inside m_grade, so it appears and disappears with the grid.
    Frame1 = frameDeLimite(m_grade, &txtlimite, &txtaviso, &txtlimitereal, &txtultilizado);
    Frame1->show();
    DBGrid1 = named<QTableWidget>("DBGrid1", 0, int(kColunas.size()), m_grade);
    DBGrid1->setHorizontalHeaderLabels(kColunas);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setMinimumSize(640, 180);
    abaixo->addWidget(Frame1);
    abaixo->addWidget(DBGrid1);
    m_grade->hide();
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addWidget(m_grade);
    chainTabOrder({txtcod, txtdescricao, txtdescricaogrupo, Command1, txttipo, txttipoID, cmdnovo, cmdsalvar,
                   cmdalterar, cmdexcluir, cmdfechar, cmdgrade});

    connect(Command1, &QPushButton::clicked, this, &FrmContas1::procurarGrupo);
    connect(txtdescricaogrupo, &QComboBox::activated, this, &FrmContas1::procurarGrupo);

    // Command1 is the default button while the group box has the focus: Enter there looks it up.
    for (QWidget* w :
         {static_cast<QWidget*>(txtcod), static_cast<QWidget*>(txtdescricao), static_cast<QWidget*>(txtdescricaogrupo)})
        w->installEventFilter(this);
    // A combo's line edit takes the focus itself, so it needs the filter too, or Command1 would
    // lose default status while typing in the group box.
    if (txtdescricao->lineEdit()) txtdescricao->lineEdit()->installEventFilter(this);
    if (txtdescricaogrupo->lineEdit()) txtdescricaogrupo->lineEdit()->installEventFilter(this);
    installDefaultButtonOnEnter(this);
    // A new screen is stamped with the logged-in user and the current time.
    carimbar();
    // Where Novo sends the user before a sub-account can be started: its group.
    txtdescricaogrupo->setFocus();
}

bool FrmContas1::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        // Focus entering any other watched box clears the default, so Enter in the code or name
        // box does not look up the group.
        const bool grupo = o == txtdescricaogrupo || o == txtdescricaogrupo->lineEdit();
        if (grupo) Command1->setDefault(true);
        else Command1->setDefault(false);
    }
    return Screen::eventFilter(o, e);
}

void FrmContas1::carimbar()
{
    txtusuario->setText(UsuarioLogado::atual().nome());
    txtdatahora->setDateTime(QDateTime::currentDateTime());
}

void FrmContas1::procurarGrupo()
{
    Guarded([this] {
        // The group box holds a code, so the lookup is by code; a code with no group throws, and
        // Label8 and the type boxes keep what they showed.
        const auto g = grupoPorCodigo(txtdescricaogrupo->currentText());
        if (!g) throw Error::noCurrentRecord();
        Label8->setText(g->descricao);
        txttipo->setEditText(g->tipo);
        txttipoID->setText(g->tipoid);
    });
}

bool FrmContas1::carregarGrade()
{
    return Guarded([this] {
        const QList<Subconta> linhas = subcontasDoGrupo(txtdescricaogrupo->currentText());
        // Dropping to zero rows first discards the previous group's items before the new rows are
        // made.
        DBGrid1->setRowCount(0);
        DBGrid1->setRowCount(int(linhas.size()));
        for (int r = 0; r < linhas.size(); ++r) {
            const Subconta& s = linhas[r];
            const QStringList valores = {s.codigo,         s.cod,     s.codtexto, s.descricao,
                                         s.tipo,           s.tipoid,  s.codgrupo, s.codgrupotexto,
                                         s.descricaogrupo, s.usuario, s.datahora};
            // Each row takes the sub-account's fields in the column order of kColunas.
            for (int c = 0; c < valores.size(); ++c) DBGrid1->setItem(r, c, new QTableWidgetItem(valores[c]));
        }
    });
}

void FrmContas1::abreGrade()
{
    // The grid is shown only when the caption is kAbreGrade, but it is reloaded on every call.
    if (cmdgrade->text() == kAbreGrade) m_grade->show();
    carregarGrade();
}

void FrmContas1::novo()
{
    txtcod2->hide();
    if (QLabel* l = captionOf(txtcod2)) l->hide();
    carimbar();
    m_grade->hide();
    txtcod->clear();
    txtdescricao->setEditText({});
    for (QLineEdit* b : {txtlimite, txtlimitereal, txtaviso}) b->clear();
    // A group must be both chosen and confirmed: Label8 is filled only by procurarGrupo.
    if (txtdescricaogrupo->currentText().isEmpty()) return advertir("Escolha o GRUPO da Conta", txtdescricaogrupo);
    if (Label8->text().isEmpty()) return advertir("Escolha o GRUPO da Conta e Tecle ENTER", txtdescricaogrupo);
    if (!carregarGrade()) return;
    // The top row's "SubConta" column holds the group's highest code. If the top row holds 1042,
    // the proposal starts from 1043. An empty grid or unreadable text gives 0, so the search
    // starts at 1.
    const QTableWidgetItem* ultima = DBGrid1->item(0, 2);
    const qint64 ultimo = ultima ? ultima->text().toLongLong() : 0;
    // The next code of the group, or the first one after it that no other group has taken.
    Guarded([&] { txtcod->setText(subcontaLivre(ultimo + 1)); });
    txtdescricao->setFocus();
}

void FrmContas1::salvar()
{
    if (!codigoENomeDados(txtcod, txtdescricao)) return;
    if (txtdescricaogrupo->currentText().isEmpty()) return advertir("Escolha o GRUPO da Conta", txtdescricaogrupo);
    if (Label8->text().isEmpty()) return advertir("Escolha o GRUPO da Conta e Tecle ENTER", txtdescricaogrupo);
    const QString nome = txtdescricao->currentText().toUpper();
    txtdescricao->setEditText(nome);
    Guarded([&] {
        // A code another sub-account has is said to be taken, before anything is asked.
        if (const auto dona = contaDoCodigo(txtcod->text())) return codigoTomado(txtcod, *dona);
        // The time is stored as stamped in txtdatahora, formatted by ptbr::formatDateTime.
        const Outcome r = incluir(m_form, nome, {{"datahora", ptbr::formatDateTime(txtdatahora->dateTime())}});
        if (r != Outcome::Done) return;
        m_form.clear();
        txtcod2->hide();
        txtcod->setFocus();
    });
}

void FrmContas1::alterar()
{
    // Another group is taken with its name, looked up.
    if (txtdescricaogrupo->currentText() != m_form.shownText("txtdescricaogrupo")) {
        std::optional<Grupo> g;
        if (!Guarded([&] { g = grupoPorCodigo(txtdescricaogrupo->currentText()); })) return;
        if (!g || g->descricao != Label8->text())
            return advertir("Escolha o GRUPO da Conta e Tecle ENTER", txtdescricaogrupo);
    }
    alterarPeloCodigo(m_form, txtcod->text(), txtdescricao->currentText());
}

void FrmContas1::excluir()
{
    Guarded([this] {
        // Only a completed delete clears the sub-account's boxes. The group box and Label8 stay,
        // so the next sub-account can go into the same group.
        if (excluirPeloNome(m_form, txtdescricao->currentText()) != Outcome::Done) return;
        txtcod->clear();
        txtdescricao->setEditText({});
        txttipo->setEditText({});
        txttipoID->clear();
        txtcod->setFocus();
    });
}

} // namespace orv
