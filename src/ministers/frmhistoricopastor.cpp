/*
 * Lists ministers in a query, fills the labels and photo box from the row the user picks, stores a
 * new photo for that row, and prints one of two report sheets for it. The constructor builds the
 * widgets at twip positions and wires the buttons and the grid, and load fills the query with
 * every minister. Picking a row, by moving the current row or by clicking it, goes through
 * escolher, which sets m_obreiro, m_sistema and m_foto. AbreFoto and imprimir read those three
 * values. cmdok is the default button and runs the name search.
 */
#include "ministers/frmhistoricopastor.h"
#include "common/foto.h"
#include "common/reportrun.h"
#include "common/trataerro.h"
#include "ministers/historico.h"
#include "platform/ui/layout.h"
#include "platform/ui/pagedquery.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

namespace orv {

// Registers the screen under this name in the screen registry, where other screens find it by that
// name.
ORVELA_SCREEN("frmhistoricopastor", FrmHistoricoPastor);

namespace {
// Turns a twip rectangle into pixels at 15 twips a pixel, truncating: (120, 2400, 2655, 375)
// becomes (8, 160, 177, 25).
QRect twips(int x, int y, int w, int h) { return {x / 15, y / 15, w / 15, h / 15}; }

// Makes a named label of type Rotulo, either QLabel or a subclass such as ElidedLabel, in Arial at
// the given rectangle; it is returned as a plain QLabel so both kinds are handled alike.
template <class Rotulo = QLabel> QLabel* rotulo(const char* nome, QWidget* pai, QRect onde)
{
    auto* l = named<Rotulo>(nome, pai);
    l->setFont(QFont("Arial"));
    l->setGeometry(onde);
    return l;
}

QPushButton* botao(const char* nome, const char* legenda, QWidget* pai, QRect onde)
{
    auto* b = named<QPushButton>(nome, legenda, pai);
    b->setGeometry(onde);
    return b;
}
} // namespace

FrmHistoricoPastor::FrmHistoricoPastor() : Screen("frmhistoricopastor", " Histórico de Pastores")
{
    // 11880 x 7995 twips give a window of 792 x 533 pixels.
    resize(11880 / 15, 7995 / 15);
    auto* frame = named<QFrame>("Frame1", this);
    frame->setGeometry(twips(0, 0, 11775, 7935));
    OLE1 = rotulo("OLE1", frame, twips(120, 120, 2655, 2175));
    OLE1->setFrameShape(QFrame::Box);
    OLE1->setAlignment(Qt::AlignCenter);
    Command1 = botao("Command1", "Inserir Foto", frame, twips(120, 2400, 2655, 375));
    cmdok = botao("cmdok", "OK", frame, twips(120, 2520, 735, 255));
    // As the default button, cmdok is the one installDefaultButtonOnEnter below ties to Enter.
    cmdok->setDefault(true);
    txtregistro = rotulo<ElidedLabel>("txtregistro", frame, twips(2880, 120, 1575, 375));
    txtficha = rotulo<ElidedLabel>("txtficha", frame, twips(4680, 120, 1575, 375));
    txtnome = rotulo<ElidedLabel>("txtnome", frame, twips(6480, 120, 5175, 375));
    txtobs = rotulo<ElidedLabel>("txtobs", frame, twips(3120, 600, 8775, 1935));
    txtobs->setWordWrap(true);
    txtobs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The search caption is in the screen's own font; only the labels of the chosen row are Arial.
    named<QLabel>("Label1", "Digite Nome e Tecle ENTER", frame)->setGeometry(twips(240, 2880, 2895, 255));
    txtlocaliza = named<QLineEdit>("txtlocaliza", frame);
    setContent(txtlocaliza, Content::Name);
    txtlocaliza->setGeometry(twips(240, 3120, 2895, 285));
    // "Nova Pesquisa" stands after the search box, which has room for a whole name.
    cmdnovo = botao("cmdnovo", "Nova Pesquisa", frame, twips(3240, 3000, 1575, 375));
    // The search box spans pixels 16 to 208 (x 240 and width 2895 twips), so the button goes to
    // 208 + 8 = 216; its twip x also gives 216, so the move changes nothing unless the box
    // geometry changes.
    cmdnovo->move(txtlocaliza->geometry().right() + 8, cmdnovo->y());
    cmdimprimir = botao("cmdimprimir", "Imprimir Ficha", frame, twips(6960, 3000, 1575, 375));
    Command2 = botao("Command2", "Imprimir Ficha Candidato", frame, twips(9135, 3000, 2400, 375));
    // The "OK" button lies under "Inserir Foto", as it always did: Enter is how it is used.
    Command1->raise();
    DBGrid1 = named<QTableView>("DBGrid1", frame);
    DBGrid1->setGeometry(twips(120, 3600, 11535, 3975));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row height follows the grid's font: text height plus 4 pixels.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 4);
    // The grid shows the query as its model; the query gets rows only from load, pesquisar and
    // novaPesquisa.
    consulta = ministers::consultaHistorico(this);
    DBGrid1->setModel(consulta);
    fitColumnsToValues(DBGrid1);
    installDefaultButtonOnEnter(this);

    connect(cmdok, &QPushButton::clicked, this, &FrmHistoricoPastor::pesquisar);
    connect(cmdnovo, &QPushButton::clicked, this, &FrmHistoricoPastor::novaPesquisa);
    connect(Command1, &QPushButton::clicked, this, &FrmHistoricoPastor::AbreFoto);
    connect(cmdimprimir, &QPushButton::clicked, this, &FrmHistoricoPastor::imprimirFicha);
    connect(Command2, &QPushButton::clicked, this, &FrmHistoricoPastor::imprimirFichaCandidato);
    // A move of the current row, by keyboard or by code, leads to escolher.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid()) escolher(atual.row());
    });
    // Clicking the row that is already current emits no currentRowChanged, so clicks are wired as
    // well; a click on a new row runs escolher twice.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid()) escolher(i.row());
    });
}

// Fills the query with the full list and puts the cursor in the search box for typing.
void FrmHistoricoPastor::load()
{
    ministers::listarTodos(*consulta);
    txtlocaliza->setFocus();
}

// Focus moves to the grid so the results can be walked at once.
void FrmHistoricoPastor::pesquisar()
{
    ministers::pesquisarNome(*consulta, txtlocaliza->text());
    DBGrid1->setFocus();
}

// Lists by name with listarPorNome, not with the listarTodos used by load.
void FrmHistoricoPastor::novaPesquisa()
{
    txtlocaliza->clear();
    ministers::listarPorNome(*consulta);
    txtlocaliza->setFocus();
}

void FrmHistoricoPastor::escolher(int row)
{
    // A row outside the model, such as -1, is ignored and the previous choice stays.
    if (row < 0 || row >= consulta->rowCount()) return;
    const auto texto = [&](int coluna) { return consulta->valueAt(row, coluna).toString(); };
    // Columns 1, 2 and 3 fill txtregistro, txtficha and txtnome, column 40 fills txtobs, and
    // column 0 becomes m_sistema below.
    txtregistro->setText(texto(1));
    txtficha->setText(texto(2));
    txtnome->setText(texto(3));
    txtobs->setText(texto(40));
    m_obreiro = consulta->keyAt(row);
    m_sistema = texto(0);
    // The photo is read again from storage; m_foto keeps it as the photo the user last saw, which
    // AbreFoto passes on when it writes.
    mostrarFoto(OLE1, m_foto = fotoAgora());
}

QByteArray FrmHistoricoPastor::fotoAgora()
{
    QByteArray foto;
    // If the read fails inside Guarded, foto stays empty and the box shows no photo.
    Guarded([&] { foto = ministers::fotoDoObreiro(m_obreiro); });
    return foto;
}

void FrmHistoricoPastor::AbreFoto()
{
    // The photo goes into the row the user chose; before a choice there is none.
    if (!m_obreiro.isValid()) {
        MsgBox("Selecione uma Ficha.", Buttons::Ok, Icon::Warning, "Advertência");
        return;
    }
    const QByteArray foto = pedirFoto();
    // An empty result stores nothing.
    if (foto.isEmpty()) return;
    // Another workstation's photo is not replaced unseen: refused, the box then shows it.
    bool outraEstacao = false;
    // On success the box shows the new photo. A refusal because the stored photo changed
    // (outraEstacao) reads and shows the stored one. Any other failure leaves the box as it was.
    if (Guarded([&] { ministers::gravarFotoDoObreiro(m_obreiro, foto, m_foto); }, outraEstacao))
        mostrarFoto(OLE1, m_foto = foto);
    else if (outraEstacao) mostrarFoto(OLE1, m_foto = fotoAgora());
}

void FrmHistoricoPastor::imprimir(const QString& arquivo)
{
    // The minister chosen, also one whose card keeps no number; every sheet only before one is chosen.
    const QString numero = m_obreiro.isValid() && !m_sistema.trimmed().isEmpty() ? m_sistema : txtficha->text();
    // Selects by {obreiros.sistema}; when formulaDoCodigo rejects the number, nothing prints.
    const auto formula = formulaDoCodigo("{obreiros.sistema}", numero);
    if (!formula) return;
    // The title passed is the window title with its leading space trimmed: "Histórico de
    // Pastores".
    Guarded([&] { RunReport({arquivo, *formula, windowTitle().trimmed(), 0}); });
}

// Both sheets go through imprimir and differ only in the report file.
void FrmHistoricoPastor::imprimirFicha() { imprimir("C:\\orvelarel\\Relhistorico.rpt"); }

void FrmHistoricoPastor::imprimirFichaCandidato() { imprimir("C:\\orvelarel\\Relhistoricocand.rpt"); }

} // namespace orv
