/*
 * Registration screen of the convention, built on RegisterScreen. It binds a form of boxes to the
 * torvesan table and adds table-backed lists whose picks fill code boxes, one-choice groups marked
 * with "x", and toolbar keys that insert, change, delete, browse, print a label or open related
 * screens. It works with the dues screen (convention::kValores): m_valoresDe records which window
 * held the txtvalor box when a row was last shown, so valoresEmDia can refill the dues boxes once
 * that screen appears later. Saves and changes check the dues grid before writing. Inserts number
 * the registration from Sistema; changes go through convention::gravaRegistro with the row as it
 * was loaded.
 */
#include "convention/frmtorvesan.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "convention/convencaodados.h"
#include "convention/frmtorvesan2008.h"
#include "convention/torvesan.h"
#include "platform/print/rawprinter.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/room.h"
#include "platform/ui/placement.h"
#include "platform/ui/screenregistry.h"
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>

namespace orv {

ORVELA_SCREEN("frmtorvesan", FrmTorvesan);

namespace {
// The insert leaves the postal code without its mask, empty; the mask comes back when the box is
// used or filled again.
void mascaraCep(QWidget* w)
{
    // The box is assumed to be a QLineEdit. A mask already set is left alone, so repeated calls
    // have no further effect.
    auto* l = static_cast<QLineEdit*>(w);
    if (l->inputMask().isEmpty()) l->setInputMask("99999-999;_");
}

// The one-choice groups, each in the screen's order.
const QList<QStringList>& grupos()
{
    // marcar uses these lists: the clicked box gets "x" and every other box in its group gets ".".
    static const QList<QStringList> g = {
        {"txtpastor", "txtevangelista"},
        {"txtsolteiro", "txtcasado", "txtviuvo", "txtdivorciado"},
        {"txtbrasileira", "txtestrangeira"},
        {"txt1ano", "txt2ano", "txt3ano", "txtbacharel", "txtcorresp"},
        {"txtprimaria", "txt1", "txt2", "txttecnico", "txtsuperior"},
        {"txtres", "txtendcaixa"},
    };
    return g;
}

const QString kNomeRecusado =
    QStringLiteral("NOME já cadastrado ou em branco, por gentileza altere o NOME escolhido e tente novamente ou se "
                   "preferir cancele a operação");

// Boxes that a clearing leaves holding "0": after "Novo" and a delete, and after an insert.
const QStringList kZeroAposNovo = {"txtpagotexto2009c", "txtpagonum2009c", "txtpagotexto2010", "txtpagonum2010",
                                   "txtdescricao2009NUMc"};
// After an insert, more boxes are zeroed than after "Novo" or a delete: the kZeroAposNovo list
// plus the earlier years' payment and enrolment boxes.
const QStringList kZeroAposInclusao =
    kZeroAposNovo + QStringList{"txtpagotexto",      "txtpago",          "txtpagotexto2006",    "txtpagonum2006",
                                "txtpagotexto2007",  "txtpagonum2007",   "txtpagotexto2008",    "txtpagonum2008",
                                "txtpagotexto2009",  "txtpagonum2009",   "txtmatpagotexto2008", "txtmatpagonum2008",
                                "txtmatpagonum2007", "txtmatextenso2007"};
} // namespace

FrmTorvesan::FrmTorvesan()
    : RegisterScreen(convention::kCadastro, " CADASTRO TORVESAN", DataFile::Main, "torvesan", convention::campos())
{
    // "Recibo" has no action and is left out.
    setKeys({
        {.key = "Novo"},
        {.key = "Proximo", .tip = "Proxima "},
        {.key = "Anterior"},
        {.key = "Total", .opens = "frmtotaltorvesan"},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Excluir", .tip = "Excluir Cadastro"},
        {.key = "Alterar", .tip = "Alterar Cadastro"},
        {.key = "Historico", .opens = "frmhistoricopastor"},
        {.key = "Relatorio", .tip = "Extrato da TORVESAN", .opens = "frmreltorvesan", .mode = ShowMode::Modeless},
        {.key = "Ficha", .opens = "frmrelficha", .mode = ShowMode::Modeless},
        {.key = "Etiqueta", .run = [this] { etiqueta(); }},
        {.key = "Valores", .run = [this] { CarregaValores(); }},
        {.key = "Carteira", .opens = "FRMIDENTIDADEC"},
        {.key = "Fechar", .tip = "Fechar Cadastro"},
    });
    const QList<QPair<const char*, QStyle::StandardPixmap>> figuras = {
        {"Novo", QStyle::SP_FileIcon},
        {"Proximo", QStyle::SP_ArrowForward},
        {"Anterior", QStyle::SP_ArrowBack},
        {"Salvar", QStyle::SP_DialogSaveButton},
        {"Excluir", QStyle::SP_TrashIcon},
        {"Alterar", QStyle::SP_FileDialogDetailedView},
        {"Fechar", QStyle::SP_DialogCloseButton},
    };
    // Only these seven keys get a standard style icon.
    for (const auto& [key, figura] : figuras) Toolbar1->action(key)->setIcon(style()->standardIcon(figura));

    auto* body = addFrame(new QWidget(this));
    // The last argument chooses sorting: the rank list and the baptism day, month and year lists
    // keep table order.
    txtregistro = lista(body, "txtregistro", "registro", "registro", false);
    txtficha = lista(body, "txtficha", "torvesan", "Ficha", true);
    txtnome = lista(body, "txtnome", "torvesan", "nome", true);
    txtstatus = lista(body, "txtstatus", "status", "Descricao", true);
    txtigreja = lista(body, "txtigreja", "congregacao", "congregacao", true);
    txtdia = lista(body, "txtdia", "dia", "dia", false);
    txtmes = lista(body, "txtmes", "mes", "mes", false);
    txtano = lista(body, "txtano", "ano", "ano", false);
    // Filled by the church choice; no list of their own.
    for (QComboBox** c : {&txtsetor, &txtsetornome}) {
        *c = new QComboBox(body);
        (*c)->setEditable(true);
        (*c)->setInsertPolicy(QComboBox::NoInsert);
    }
    // Named so that form().box and setCaption can reach these hand-built combos by name, like the
    // other boxes.
    txtsetor->setObjectName("txtsetor");
    txtsetornome->setObjectName("txtsetornome");
    for (QWidget* nome : std::initializer_list<QWidget*>{txtnome, txtigreja, txtsetornome})
        setContent(nome, Content::Name);
    txtobs = named<QPlainTextEdit>("txtobs", body);
    txtobs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtobs->setTabChangesFocus(false);
    TXTDTATUA = named<QDateTimeEdit>("TXTDTATUA", QDateTime::currentDateTime(), body);
    TXTDTATUA->setCalendarPopup(true);
    TXTDTATUA->setDisplayFormat("dd/MM/yyyy HH:mm:ss");
    // The moment of the last save or change, which each write stamps itself.
    TXTDTATUA->setReadOnly(true);
    // The calls below reach boxes through form().box, so they come after the boxes are created.
    form().createBoxes(body);
    // The baptism's day, month and year: checked once the user changes them.
    form().keepsDayMonthYear("txtdia", "txtmes", "txtano");
    // The church's sector, shown without a caption of its own beside the church.
    form().setCaption("txtsetor", "Congrega em (código do setor)");
    form().setCaption("txtsetornome", "Congrega em (setor)");
    form().storeDatesAsTyped();
    // Each group box is 24 px wide and centred, and gets this screen's event filter so that a
    // click on it marks the group.
    for (const QStringList& grupo : grupos())
        for (const QString& b : grupo) {
            QWidget* w = form().box(b);
            static_cast<QLineEdit*>(w)->setAlignment(Qt::AlignCenter);
            w->setFixedWidth(24);
            w->installEventFilter(this);
        }
    form().box("txtuf")->setProperty("alignment", int(Qt::AlignCenter));
    form().box("txtmatriztorv")->installEventFilter(this);
    // Wide enough for "00/00/00000" plus 12 px; the postal code box shares this width.
    const int data = fontMetrics().horizontalAdvance("00/00/00000") + 12;
    for (const char* d : {"txtes", "txtaprovado", "txtnascimento", "txtdataconversao", "txtdataadmissao",
                          "txtdatacivil", "txtvalidade", "txtcep"})
        form().box(d)->setFixedWidth(data);
    for (const char* curto : {"txtuf", "txtufnascimento", "txtestadotorvcong", "txtmatrizestado", "txtdddtorvcong",
                              "txtmatrizddd", "TXTREGNUM", "txtnumstatus", "txtfilhos", "txtzona", "txtsecao"})
        form().box(curto)->setMaximumWidth(60);
    layoutCadastro(body);
    installEnterSendsTab(this);

    connect(txtficha, &QComboBox::activated, this, &FrmTorvesan::carregaPorFicha);
    connect(txtnome, &QComboBox::activated, this, &FrmTorvesan::carregaPorNome);
    // The filter restores the postal code mask when the box gains focus, since an insert removes
    // it.
    form().box("txtcep")->installEventFilter(this);
    connect(txtregistro, &QComboBox::activated, this, &FrmTorvesan::escolherCargo);
    connect(txtstatus, &QComboBox::activated, this, &FrmTorvesan::escolherStatus);
    // Opening the status list forgets the code even when nothing is then picked.
    connect(txtstatus, &SortedCombo::droppingDown, this, [this] { form().setText("txtnumstatus", {}); });
    connect(txtigreja, &QComboBox::activated, this, &FrmTorvesan::escolherIgreja);
    // Day, month and year of the baptism: a pick writes the list's own row back.
    for (const auto& par : {std::pair<SortedCombo*, QString>{txtdia, "dia"}, {txtmes, "mes"}, {txtano, "ano"}}) {
        SortedCombo* c = par.first;
        const QString tabela = par.second;
        // The pick is rewritten with the table's own text for that entry; lookup errors go through
        // run.
        connect(c, &QComboBox::activated, this, [this, c, tabela] {
            run([&] {
                c->setEditText(convention::linhaEscolhida(tabela, tabela, c->currentText()).value(tabela).toString());
            });
        });
    }
}

SortedCombo* FrmTorvesan::lista(QWidget* parent, const char* name, const QString& table, const QString& field,
                                bool sorted)
{
    return tableList(parent, name, {DataFile::Main, table, field}, sorted, [](const Error& e) { TrataErro(e); });
}

// The groups of the screen from top to bottom, each a frame of its own and each line laid out
// on its own; the tab order runs through them in that order.
void FrmTorvesan::layoutCadastro(QWidget* body)
{
    auto* grid = new QGridLayout(body);
    QList<QWidget*> ordem;
    const auto finder = [this](const QString& n) { return form().box(n); };
    // Each call appends its group's tab order to ordem, so the order of the grupo calls below is
    // the screen's tab order.
    const auto grupo = [&](const QString& titulo, int row, int col, int span,
                           const std::function<void(Rows&)>& linhas) {
        auto* frame = new QGroupBox(titulo, body);
        Rows rows(frame, finder);
        rows.grid()->setVerticalSpacing(2);
        linhas(rows);
        ordem += rows.order();
        grid->addWidget(frame, row, col, 1, span);
    };

    // Identification spans both columns of grid row 0; rows 1 and 2 hold two groups side by side,
    // and row 3 spans both columns again.
    grupo("Identificação", 0, 0, 2, [](Rows& r) {
        r.wide({{"Cargo", "txtregistro"}, "TXTREGNUM", {"N.Ficha :", "txtficha"}})
            .wide({{"Nome :", "txtnome"}, {"STATUS :", "txtstatus"}, "txtnumstatus"});
    });
    grupo("Batismo, consagração e igreja que serve", 1, 0, 1, [](Rows& r) {
        r.wide({{"Batismo nas Aguas :", "txtdia"}, "txtmes", "txtano"})
            .wide({{"Batismo no Esp.Santo :", "txtes"}})
            .wide({{"Pastor", "txtpastor"}, {"Evangelista", "txtevangelista"}})
            .wide({{"Data Consagração :", "txtaprovado"}, {"Local :", "txtonde"}})
            .wide({{"End.Igreja que Serve :", "txtendtorvcong"}})
            .wide({{"DDD :", "txtdddtorvcong"}, {"Tel.:", "txtteltorvcong"}})
            .wide({{"Bairro :", "txtbairrotorvcong"}, {"Cidade :", "txtcidadetorvcong"}})
            .wide({{"Estado :", "txtestadotorvcong"}, {"Cep:", "txtceptorvcong"}});
    });
    grupo("Matriz que serve", 1, 1, 1, [](Rows& r) {
        r.wide({{"End.Matriz que Serve :", "txtmatriztorv"}})
            .wide({{"DDD :", "txtmatrizddd"}, {"Tel.:", "txtmatriztel"}, {"Região:", "txtregiao"}})
            .wide({{"Bairro :", "txtmatrizbairro"}, {"Cidade :", "txtmatrizcidade"}})
            .wide({{"Estado :", "txtmatrizestado"}, {"Cep:", "txtmatrizcep"}})
            .wide({{"Nome do Presidente :", "txtmatrizpresidente"}})
            .wide({"TXTDTATUA"});
    });
    grupo("Dados pessoais", 2, 0, 1, [](Rows& r) {
        r.wide({{"Dt. Nasc. :", "txtnascimento"}})
            .wide({{"Solteiro", "txtsolteiro"},
                   {"Casado", "txtcasado"},
                   {"Viúvo", "txtviuvo"},
                   {"Divorciado", "txtdivorciado"}})
            .wide({{"Brasileira", "txtbrasileira"}, {"Estrangeira", "txtestrangeira"}})
            .wide({{"Natural (Cidade/UF) :", "txtcidadenascimento"}, {"/", "txtufnascimento"}})
            .wide({{"Nome da Esposa:", "txtesposa"}})
            .wide({{"Nome doi  PAI:", "txtfiliacao"}})
            .wide({{"Nome da  MÃE:", "txtfiliacaomae"}})
            .wide({{"CIC :", "txtcic"}, {"RG:", "txtrg"}})
            .wide({caption("Curso Teologico :"),
                   {"1º Ano", "txt1ano"},
                   {"2º Ano", "txt2ano"},
                   {"3º Ano", "txt3ano"},
                   {"Bacharel", "txtbacharel"},
                   {"Correspondencia Oficializado", "txtcorresp"}})
            .wide({caption("Instrução :"),
                   {"Primaria", "txtprimaria"},
                   {"1º Ciclo", "txt1"},
                   {"2º Ciclo", "txt2"},
                   {"Tecnico", "txttecnico"},
                   {"Superior", "txtsuperior"}});
    });
    grupo("Endereço e igreja", 2, 1, 1, [](Rows& r) {
        r.wide({{"Endereço :", "txtendereco"}})
            .wide({{"Telefone :", "txtfone"}, {"Bairro :", "txtbairro"}})
            .wide({{"Cidade :", "txtcidade"}, {"Estado :", "txtuf"}, {"Cep :", "txtcep"}})
            .wide({{"Caixa Postal :", "txtcaixa"}, {"ZC :", "txtzc"}})
            .wide({{"Profissão :", "txtprofissao"}})
            .wide({{"Congrega em :", "txtigreja"}, {"RUMEL:", "txtrumel"}})
            .wide({caption("Endereço para Correspondencia :"),
                   {"Residencial", "txtres"},
                   {"Caixa postal", "txtendcaixa"}})
            .wide({{"Data de Conversão :", "txtdataconversao"}, {"Data de Admissão :", "txtdataadmissao"}})
            .wide({"txtsistema", "txtusuario", "txtcodcong", "txtsetor", "txtsetornome", "txtcidadecong", "txtufcong"});
    });
    grupo("Dados profissionais e ministeriais", 3, 0, 2, [](Rows& r) {
        r.wide({{"Histórico :", "txtobs"}})
            .wide({{"Quantos Filhos ? :", "txtfilhos"}, {"Todos em seu Poder? :", "txtpoder"}})
            .wide(
                {{"None da Firma :", "txtnomefirma"}, {"End.Firma :", "txtendfirma"}, {"Quanto Ganha:", "txtsalario"}})
            .wide({{"Titulo de Eleitor :", "txttitulo"}, {"Zona :", "txtzona"}, {"Seção :", "txtsecao"}})
            .wide({{"Escolaridade :", "txtgrau"}, {"Est. Civil :", "txtestadocivil"}, {"Em :", "txtdatacivil"}})
            .wide(
                {{"Cart.Prof. :", "txtprofissional"}, {"Consagrado :", "txtconsagrado"}, {"TORVESAN :", "txttorvesan"}})
            .wide({{"Apres.por :", "txtapresentado"}, {"Função :", "txtfuncao"}, {"Indicado Para :", "txtindicado"}})
            .wide({{"Validade Carteirinha:", "txtvalidade"}});
    });
    // Tab order follows the groups top to bottom and left to right, and within each group the
    // order its rows produce.
    chainTabOrder(ordem);
    // Holder fields: filled by the program, not typed.
    for (const char* b : {"txtsistema", "txtusuario", "txtcodcong", "txtcidadecong", "txtufcong"})
        static_cast<QLineEdit*>(form().box(b))->setReadOnly(true);
}

void FrmTorvesan::load()
{
    // The current user is written into txtusuario after the base load.
    RegisterScreen::load();
    form().setText("txtusuario", UsuarioAtual());
}

bool FrmTorvesan::eventFilter(QObject* o, QEvent* e)
{
    auto* w = qobject_cast<QWidget*>(o);
    // Focus on the postal code brings its mask back.
    if (w && e->type() == QEvent::FocusIn && w->objectName() == "txtcep") mascaraCep(w);
    // Any filtered widget except the head-office and postal code boxes; marcar does nothing for a
    // name that is in no group.
    if (w && e->type() == QEvent::MouseButtonPress && w->objectName() != "txtmatriztorv" && w->objectName() != "txtcep")
        marcar(w->objectName());
    if (w && e->type() == QEvent::MouseButtonDblClick && w->objectName() == "txtmatriztorv") {
        preencherMatriz();
        // The double-click is consumed here and does not reach the base filter.
        return true;
    }
    return RegisterScreen::eventFilter(o, e);
}

void FrmTorvesan::marcar(const QString& box)
{
    for (const QStringList& grupo : grupos()) {
        if (!grupo.contains(box, Qt::CaseInsensitive)) continue;
        // Example: a click on txtcasado writes "." into txtsolteiro, "x" into txtcasado and "."
        // into txtviuvo and txtdivorciado. Names are compared without regard to case.
        for (const QString& b : grupo) form().setText(b, b.compare(box, Qt::CaseInsensitive) == 0 ? "x" : ".");
    }
}

void FrmTorvesan::preencherMatriz()
{
    // Writes each head-office box in the order convention::matriz lists them.
    for (const auto& [box, valor] : convention::matriz()) form().setText(box, valor);
}

void FrmTorvesan::escolherCargo(int)
{
    // A failed rank pick leaves both boxes as they were and says nothing.
    try {
        const QSqlRecord r = convention::linhaEscolhida("registro", "registro", txtregistro->currentText());
        txtregistro->setEditText(r.value("registro").toString());
        // A row found but without a COD value writes an empty code.
        form().setText("TXTREGNUM", r.value("COD").toString());
    } catch (const Error&) {
    }
}

void FrmTorvesan::escolherStatus(int)
{
    run([&] {
        form().setText(
            "txtnumstatus",
            convention::linhaEscolhida("status", "Descricao", txtstatus->currentText()).value("CODTEXTO").toString());
    });
}

void FrmTorvesan::escolherIgreja(int)
{
    run([&] {
        const QSqlRecord r = convention::linhaEscolhida("congregacao", "congregacao", txtigreja->currentText());
        // One congregation row fills six boxes: its code, the church name as stored, the sector
        // code and name, the city and the state.
        for (const auto& [box, campo] : {std::pair<const char*, const char*>{"txtcodcong", "COD"},
                                         {"txtigreja", "congregacao"},
                                         {"txtsetor", "setor"},
                                         {"txtsetornome", "SETORNOME"},
                                         {"txtcidadecong", "cidade"},
                                         {"txtufcong", "uf"}})
            form().setText(box, r.value(campo).toString());
    });
}

// --- The registration shown ---

void FrmTorvesan::mostra(const QSqlRecord& row)
{
    // The mask is restored before the row is shown, so a stored postal code fills the box through
    // the mask.
    mascaraCep(form().box("txtcep"));
    form().showRow(row);
    QWidget* v = form().box("txtvalor");
    // Records the window that holds txtvalor at this moment; valoresEmDia compares against it to
    // tell whether the dues boxes were filled for this row.
    m_valoresDe = v ? v->window() : nullptr;
}

void FrmTorvesan::valoresEmDia()
{
    QWidget* v = form().box("txtvalor");
    // Nothing to do when there is no dues box, or when its window is the one recorded when the row
    // was last shown.
    if (!v || v->window() == m_valoresDe) return;
    m_valoresDe = v->window();
    // The registration shown, by its row: also one kept without a number, or with its number in another text.
    const auto row = form().rowAt(form().shownRowId());
    if (!row) return;
    for (const convention::Coluna& c : convention::colunas())
        if (c.tela == convention::D && c.carga) form().setText(c.caixa, row->value(c.coluna).toString());
}

void FrmTorvesan::mostraValores()
{
    QWidget* v = ScreenRegistry::instance().screen(convention::kValores);
    if (!v) return;
    // Shown from a modal registration screen, it must be its child to be usable.
    if (isModal() && v->parentWidget() != this) {
        v->setParent(this, Qt::Window);
        m_valoresDe = v;
    }
    ScreenRegistry::instance().show(convention::kValores, ShowMode::Modeless);
    // Below this screen's toolbar: "Alterar", which stores the dues, stays in reach beside them. A
    // window just shown may not know its frame yet: this screen's frame stands for it.
    int topo = Toolbar1->mapToGlobal(QPoint(0, Toolbar1->height())).y();
    for (const QToolButton* b : Toolbar1->findChildren<QToolButton*>())
        if (b->isVisible()) topo = qMax(topo, b->mapToGlobal(QPoint(0, b->height())).y());
    const QRect area = availableArea(this);
    // A frame larger than the client geometry means the window manager has placed a frame on the
    // dues window.
    const bool conhecida = v->frameGeometry() != v->geometry();
    const QMargins moldura = windowFrame(conhecida ? v : this);
    // Moved only when its top lies above the toolbar's bottom and more than 200 px remain below.
    // Example: screen bottom 1039, top limit 120, frame 30 px above and 8 px below give a height
    // of 1040 - 120 - 38 = 882.
    if (v->frameGeometry().top() < topo && area.bottom() - topo > 200) {
        // Its lower edge stays on the screen: what no longer fits below the toolbar scrolls. Made
        // shorter before it moves, it never passes the screen's edge on the way.
        fitHeight(v, area.bottom() + 1 - topo - moldura.top() - moldura.bottom());
        // Without a known frame, the client top is placed one frame height lower so that the
        // frame's outer edge lands on the limit.
        v->move(v->frameGeometry().left(), conhecida ? topo : topo + moldura.top());
    }
}

void FrmTorvesan::closeEvent(QCloseEvent* e)
{
    RegisterScreen::closeEvent(e);
    // A close refused by the base class (for example, unsaved changes it asks about) keeps the
    // dues window open too.
    if (!e->isAccepted()) return;
    if (QWidget* v = ScreenRegistry::instance().loaded(convention::kValores); v && v->isVisible()) v->close();
}

FrmTorvesan2008* FrmTorvesan::grade()
{
    return qobject_cast<FrmTorvesan2008*>(ScreenRegistry::instance().screen(convention::kValores));
}

bool FrmTorvesan::valoresConferidos(const QSqlRecord& gravada)
{
    FrmTorvesan2008* g = grade();
    // True with no grid, or with a grid whose values match the row; otherwise the grid is brought
    // into view and the caller stops.
    if (!g || g->conferir(gravada)) return true;
    if (!g->isVisible()) mostraValores();
    return false;
}

void FrmTorvesan::carregaPorFicha(int index)
{
    run([&] {
        // The entry chosen, by its row: two registrations may keep the same number text (none included).
        const auto row = form().rowAt(txtficha->keyAt(index));
        if (!row) throw Error::noCurrentRecord();
        mostra(*row);
        mostraValores();
    });
}

void FrmTorvesan::carregaPorNome()
{
    run([this] {
        // Read by the form, with what its print and its change compare it by.
        const auto row = form().pickedRow("nome", txtnome->currentText());
        if (!row) throw Error::noCurrentRecord();
        mostra(*row);
    });
}

bool FrmTorvesan::valoresGravados()
{
    // With no dues screen loaded there is no grid to differ from the store.
    if (!ScreenRegistry::instance().isLoaded(convention::kValores)) return true;
    valoresEmDia();
    const auto row = form().rowNamed("Ficha", form().text("txtficha"));
    // With no stored registration under this number there is nothing to compare, so the values
    // count as stored.
    if (!row) return true;
    // Each box read as it reads the stored value: an empty due date shows as an empty mask.
    for (const convention::Coluna& c : convention::colunas())
        if (c.tela == convention::D && *c.caixa && !form().readsAsStored(c.caixa, row->value(c.coluna).toString()))
            return false;
    return true;
}

void FrmTorvesan::CarregaValores()
{
    // The dues screen is shown before the row, so the row is shown once that screen is in place.
    mostraValores();
    run([this] {
        const auto row = form().rowNamed("Ficha", form().text("txtficha"));
        if (!row) throw Error::noCurrentRecord();
        mostra(*row);
    });
}

void FrmTorvesan::proximo() { passo(true); }

void FrmTorvesan::anterior() { passo(false); }

void FrmTorvesan::passo(bool frente)
{
    run([this, frente] {
        mascaraCep(form().box("txtcep"));
        // A browse that does not move returns here and leaves m_valoresDe as it was.
        if (!(frente ? form().browseNext() : form().browsePrevious())) return;
        QWidget* v = form().box("txtvalor");
        m_valoresDe = v ? v->window() : nullptr;
    });
}

// --- The record store ---

void FrmTorvesan::limpa(bool aposInclusao)
{
    QWidget* cep = form().box("txtcep");
    mascaraCep(cep);
    form().clear();
    // Example: after "Novo" five boxes read "0"; after an insert those five plus fourteen more do.
    for (const QString& b : aposInclusao ? kZeroAposInclusao : kZeroAposNovo) form().setText(b, "0");
    if (aposInclusao) {
        auto* l = static_cast<QLineEdit*>(cep);
        // After an insert the postal code is left unmasked and empty until focus or a shown row
        // restores the mask.
        l->setInputMask(QString());
        l->clear();
    }
    QWidget* v = form().box("txtvalor");
    m_valoresDe = v ? v->window() : nullptr;
    form().focus("txtregistro");
}

void FrmTorvesan::LimpaCampos() { limpa(false); }

QList<QPair<QString, QVariant>> FrmTorvesan::valores(unsigned escrita)
{
    QList<QPair<QString, QVariant>> out;
    for (const convention::Coluna& c : convention::colunas()) {
        // escrita is a bit mask: only columns whose own write bits share a bit with it are
        // written, so valores(convention::I) gives the insert's columns and valores(convention::V)
        // the dues columns.
        if (!(c.escrita & escrita)) continue;
        const QString coluna = c.coluna;
        // The stamp, the two package columns and the boxless fee descriptions are written the same
        // way for every kind of write; only boxed columns differ, as typed text on an insert and
        // the form's change value otherwise.
        if (coluna == "DTATUA") out.push_back({coluna, TXTDTATUA->dateTime().toString(Qt::ISODate)});
        else if (coluna == "pacote") out.push_back({coluna, QStringLiteral(".")});
        else if (coluna == "numpacote") out.push_back({coluna, QStringLiteral("0")});
        else if (!*c.caixa) out.push_back({coluna, QString(c.padrao)}); // the fixed fee descriptions
        else if (escrita & convention::I) out.push_back({coluna, form().text(c.caixa)});
        else out.push_back({coluna, form().changeValue(coluna)});
    }
    return out;
}

bool FrmTorvesan::codigosPreenchidos(bool alteracao)
{
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]+$"));
    // An insert stores "0" for a status left out; a change stores the box as it is.
    const std::pair<const char*, const char*> codigos[] = {{"txtregistro", "TXTREGNUM"}, {"txtstatus", "txtnumstatus"}};
    for (const auto& [lista, codigo] : codigos) {
        // On an insert the status code is not checked.
        if (!alteracao && QLatin1String(lista) == QLatin1String("txtstatus")) continue;
        const QString texto = form().text(codigo).trimmed();
        // Trimmed first, so " 12 " passes; an empty text or "12a" is refused with a message that
        // names the list by its caption.
        if (numero.match(texto).hasMatch()) continue;
        const QString legenda = form().caption(lista);
        const QString nome = legenda.toLower();
        return saidRefusal(
            BoxRefusal{form().box(lista),
                       "O código do " + nome + " (ao lado de " + legenda + ") " +
                           (texto.isEmpty() ? QStringLiteral("está em branco") : QStringLiteral("não é um número")) +
                           ". Escolha o " + nome + " na lista de " + legenda + ": o código vem com a escolha.",
                       Icon::Warning, QStringLiteral("Advertência")});
    }
    return true;
}

void FrmTorvesan::salvar()
{
    const bool feito = run([this] {
        // Stamped before the checks so the question shows the moment of this save.
        TXTDTATUA->setDateTime(QDateTime::currentDateTime());
        valoresEmDia();
        // The grid is checked against no stored row, and the codes as for an insert; either
        // refusal ends the save before any question.
        if (!valoresConferidos({}) || !codigosPreenchidos(false)) return;
        const auto numera = [this] {
            // The next Sistema number becomes both the sheet number and the torvesan number, so
            // the question can quote it.
            const QString n = QString::number(form().nextNumber("Sistema"));
            form().setText("txtficha", n);
            form().setText("txttorvesan", n);
        };
        numera();
        InsertSteps passos{
            .question = "Confirma Inclusão dos dados da Ficha " + form().text("txtficha").toUpper() + " ?",
            .title = titulo::kVoved,
            .refused = kNomeRecusado,
            .refusedBox = "txtnome",
            .numberBox = "txtficha",
            .number = {.row = "este cadastro"},
        };
        passos.beforeWrite = [&] {
            // Inside the write's transaction: the number is taken again, as another station
            // may have saved since the question.
            numera();
            // The grid is told the values are being stored with this insert.
            if (FrmTorvesan2008* g = grade()) g->comoGravado(true);
            TXTDTATUA->setDateTime(QDateTime::currentDateTime());
            const auto v = valores(convention::I);
            // A non-integer value for an INTEGER column throws here and stops the insert before
            // any row is written.
            convention::confereNumeros(v);
            // What no box of the form holds: the moment and the fixed fee descriptions.
            passos.extra.clear();
            // Only the stamp and the MATDescricao columns are passed as extra values.
            for (const auto& p : v)
                if (p.first == "DTATUA" || p.first.startsWith("MATDescricao")) passos.extra.push_back(p);
        };
        const Outcome r = form().insertRow(passos);
        // Only a completed insert clears the form, with the insert's zero list and an unmasked
        // postal code.
        if (r == Outcome::Done) limpa(true);
        // After a refused or stopped insert focus stays where insertRow left it; every other
        // outcome returns focus to the rank list.
        if (r != Outcome::Refused && r != Outcome::Stopped) form().focus("txtregistro");
    });
    // An error thrown inside run also returns focus to the rank list.
    if (!feito) form().focus("txtregistro");
}

void FrmTorvesan::altera(const QString& antes, const QString& depois, unsigned escrita)
{
    run([&] {
        const QString ficha = form().text("txtficha");
        const auto row = form().rowNamed("Ficha", ficha);
        // No stored row under the number means nothing is asked or written.
        if (!row) return;
        if (MsgBox(antes + ficha + depois, Buttons::YesNo, Icon::Question, titulo::kVoved) != AnswerYes) return;
        FrmTorvesan2008* g = (escrita & convention::V) ? grade() : nullptr;
        // Only a dues write tells the grid its values are being stored, and only after the user
        // said yes.
        if (g) g->comoGravado(false);
        const QVariant rowid = row->value(BrowseCursor::kRowId);
        // The row as loaded lets the write refuse values changed at another workstation since.
        convention::gravaRegistro(rowid, valores(escrita), form().asLoaded(*row));
        // Called only after gravaRegistro returns without throwing.
        form().rowWritten(rowid);
    });
}

void FrmTorvesan::alterar()
{
    // Stamped before the checks, so both writes store this moment.
    TXTDTATUA->setDateTime(QDateTime::currentDateTime());
    run([this] { valoresEmDia(); });
    // The registration the number box names (the one shown, in whatever text its number is kept): with none, nothing
    // is changed, and said.
    std::optional<QSqlRecord> gravada;
    // An error while looking up the row ends the change.
    if (!run([&] { gravada = form().rowNamed("Ficha", form().text("txtficha")); })) return;
    if (!gravada) {
        MsgBox(noCardToChange(form(), form().text("txtficha")), Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
        return;
    }
    // A payment date of the dues screen is a date or nothing.
    if (!form().datesAreValid(orv::Updated)) return;
    // The whole row first, while the dues screen says so; each question is answered on its own.
    const bool inteira = screenBoxText(convention::kValores, "TXTFORM") == "1";
    // A grid its row cannot store stops both before any question.
    bool conferidos = true;
    if (inteira) run([&] { conferidos = valoresConferidos(*gravada); });
    if (!conferidos) return;
    // A code the write stores as a number: named with its list before any question.
    bool codigos = true;
    run([&] { codigos = codigosPreenchidos(true); });
    if (!codigos) return;
    // The dues question comes first; answering no to it still leaves the registration question.
    if (inteira) altera("Confirma a Alteração dos VALORES  da Ficha -  ", "  ?", convention::V);
    altera("Confirma a Alteração da Ficha  -  ", "  ?", convention::A);
}

void FrmTorvesan::excluir()
{
    run([this] {
        const QString ficha = form().text("txtficha");
        // Checked before the delete's own question, so an unknown number only beeps and says so.
        if (!form().rowNamed("Ficha", ficha)) {
            QApplication::beep();
            MsgBox("OBREIRO NÃO CADASTRADO", Buttons::Ok, Icon::None, titulo::kOrvela);
            return;
        }
        const Outcome r = form().deleteRow("Ficha", ficha,
                                           {.question = "Confirma a Exclusão do Registro !!!",
                                            .title = titulo::kVoved,
                                            .notFound = "OBREIRO NÃO CADASTRADO"});
        // Only a completed delete clears the form, with the shorter zero list of "Novo".
        if (r == Outcome::Done) LimpaCampos();
    });
}

void FrmTorvesan::etiqueta()
{
    // The name as the box holds it, the empty text included; a share out of reach is reported.
    Guarded([this] {
        RawPrintJob job("ETIQUETA");
        // Each margin line is 40 spaces.
        const QString margem(40, ' ');
        job.line(margem).line(margem).line(margem);
        // The name line is indented by 8 spaces.
        job.line(QString(8, ' ') + txtnome->currentText());
        // The two bytes are sent as they are, followed by an empty line.
        job.bytes(QByteArray("\x02\x02")).line();
        for (int i = 0; i < 4; ++i) job.line(margem);
        // Errors from building or sending the job are reported through Guarded.
        job.send();
    });
}

} // namespace orv
