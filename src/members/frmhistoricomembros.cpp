/*
 * Shows member history. A search box lists members in the grid, and moving the grid's current row
 * fills the labels and the photo box. It also keeps the member's rowid, its record number and the
 * photo shown. Inserir Foto writes a checked picture file to that rowid and passes the photo shown
 * along with the new one. Imprimir Ficha prints the history report selected by the record number,
 * and a blank form prints with no selection.
 */
#include "members/frmhistoricomembros.h"
#include "common/foto.h"
#include "common/trataerro.h"
#include "members/grademembros.h"
#include "common/reportrun.h"
#include "members/relatorios.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace orv {

ORVELA_SCREEN("frmhistoricomembros", FrmHistoricoMembros);

namespace {
const QString kArquivoInvalido = QStringLiteral("Arquivo inválido.");

// The picture file's bytes when it is an image within the size limit; empty otherwise.
QByteArray lerImagem(const QString& arquivo, qint64 limite)
{
    QFile f(arquivo);
    // The size is checked before opening, so an oversized file is never read. With kMaiorFoto at
    // 5,242,880 bytes, a 6,000,000-byte file returns empty at once.
    if (f.size() > limite || !f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    // A file that QImage cannot decode also yields empty, whatever its extension says.
    if (QImage::fromData(bytes).isNull()) return {};
    return bytes;
}

// Read-only data boxes: an ElidedLabel drawn as a sunken panel, handed back as a plain QLabel.
QLabel* rotulo(const char* name, QWidget* parent)
{
    auto* l = named<ElidedLabel>(name, parent);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}
} // namespace

FrmHistoricoMembros::FrmHistoricoMembros() : Screen("frmhistoricomembros", " Historico de Membros")
{
    OLE1 = named<QLabel>("OLE1", this);
    OLE1->setFrameShape(QFrame::Box);
    // Fixed 120 by 150 box. mostrarFoto scales each photo to this size, keeping its aspect ratio.
    OLE1->setFixedSize(120, 150);
    OLE1->setAlignment(Qt::AlignCenter);
    Command1 = named<QPushButton>("Command1", "Inserir Foto", this);
    TXTREGISTRO = rotulo("TXTREGISTRO", this);
    txtficha = rotulo("txtficha", this);
    TXTNOME = rotulo("TXTNOME", this);
    txtobs = rotulo("txtobs", this);
    txtobs->setWordWrap(true);
    txtobs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtobs->setMinimumHeight(80);
    txtlocaliza = named<QLineEdit>("txtlocaliza", this);
    cmdOK = named<QPushButton>("cmdOK", "OK", this);
    cmdOK->setDefault(true);
    cmdnovo = named<QPushButton>("cmdnovo", "Nova Pesquisa", this);
    cmdimprimir = named<QPushButton>("cmdimprimir", "Imprimir Ficha", this);
    Command2 = named<QPushButton>("Command2", "Formulario em Branco", this);
    DBGrid1 = members::novaGrade("DBGrid1", this);
    fitColumnsToValues(DBGrid1);

    auto* g = new QGridLayout(this);
    g->addWidget(OLE1, 0, 0, 3, 1);
    auto* dados = new QGridLayout;
    layoutRow(dados, 0, {{"Registro :", TXTREGISTRO}, {"Ficha :", txtficha}, {"Nome :", TXTNOME}});
    dados->addWidget(txtobs, 1, 0, 1, 6);
    dados->setColumnStretch(5, 1);
    g->addLayout(dados, 0, 1, 3, 3);
    g->addWidget(Command1, 3, 0);
    g->addWidget(new QLabel("Digite Nome e Tecle ENTER", this), 4, 0);
    auto* busca = new QHBoxLayout;
    busca->addWidget(txtlocaliza, 1);
    busca->addWidget(cmdOK);
    busca->addWidget(cmdnovo);
    busca->addWidget(cmdimprimir);
    busca->addWidget(Command2);
    g->addLayout(busca, 5, 0, 1, 4);
    g->addWidget(DBGrid1, 6, 0, 1, 4);
    g->setRowStretch(6, 1);
    g->setColumnStretch(3, 1);
    resize(820, 560);
    installDefaultButtonOnEnter(this);

    connect(cmdOK, &QPushButton::clicked, this, &FrmHistoricoMembros::pesquisar);
    connect(cmdnovo, &QPushButton::clicked, this, &FrmHistoricoMembros::novaPesquisa);
    connect(Command1, &QPushButton::clicked, this, &FrmHistoricoMembros::AbreFoto);
    connect(cmdimprimir, &QPushButton::clicked, this, &FrmHistoricoMembros::imprimirFicha);
    connect(Command2, &QPushButton::clicked, this, &FrmHistoricoMembros::formularioBranco);
    // Only a valid current index fills the labels; an invalid one leaves them as they were.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid()) escolher(atual.row());
    });
}

// Opening the screen lists an empty search by name.
void FrmHistoricoMembros::load() { novaPesquisa(); }

void FrmHistoricoMembros::listar(bool porNome)
{
    // The query's result is passed straight to mostrarGrade, so if historico fails the grid keeps
    // its previous rows.
    Guarded([&] { members::mostrarGrade(DBGrid1, members::historico(txtlocaliza->text(), porNome)); });
}

void FrmHistoricoMembros::novaPesquisa()
{
    txtlocaliza->clear();
    listar(true);
    txtlocaliza->setFocus();
}

void FrmHistoricoMembros::pesquisar()
{
    listar(false);
    DBGrid1->setFocus();
}

void FrmHistoricoMembros::escolher(int row)
{
    const auto* m = DBGrid1->model();
    // Columns are found by header text, not by position. A header that is absent gives an empty
    // string rather than another column's value.
    const auto campo = [&](const QString& nome) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == nome) return m->index(row, c).data().toString();
        return QString();
    };
    TXTREGISTRO->setText(campo("registro"));
    txtficha->setText(campo("ficha"));
    TXTNOME->setText(campo("nome"));
    txtobs->setText(campo("obs"));
    // Column 0's UserRole holds the rowid used for both reading and writing the photo. m_foto is
    // passed to gravarFoto as the photo being replaced.
    m_membro = m->index(row, 0).data(Qt::UserRole);
    m_sistema = campo("sistema");
    mostrarFoto(m_foto = fotoAgora());
}

QByteArray FrmHistoricoMembros::fotoAgora()
{
    QByteArray foto;
    // If the read fails, the empty result clears the photo box.
    Guarded([&] { foto = members::fotoDoMembro(m_membro); });
    return foto;
}

void FrmHistoricoMembros::mostrarFoto(const QByteArray& foto)
{
    QPixmap p;
    // Empty bytes, or bytes QPixmap cannot decode, clear the box instead of leaving the previous
    // member's photo.
    if (foto.isEmpty() || !p.loadFromData(foto)) {
        OLE1->clear();
        return;
    }
    OLE1->setPixmap(p.scaled(OLE1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void FrmHistoricoMembros::AbreFoto()
{
    // The photo goes into the chosen member's row at once; with no member chosen there is no
    // row to put it in.
    if (!m_membro.isValid()) {
        MsgBox("Escolha o membro na lista antes de inserir a foto.", Buttons::Ok, Icon::Information);
        return;
    }
    // Loops until a picture is stored or the file choice is cancelled (an empty name). An invalid
    // file shows a message and asks again.
    for (;;) {
        const QString arquivo = escolherArquivoDeFoto();
        if (arquivo.isEmpty()) return;
        // The last three characters, lower-cased, must occur in the list: 'foto.JPG' gives 'jpg'
        // and is read, while 'foto.png' and 'foto.jpeg' ('peg') are refused.
        const QString fim = arquivo.right(3).toLower();
        // Whatever the name says, only a picture file within the limit is stored.
        const QByteArray foto =
            QString("bmp gif jpg tif").contains(fim) ? lerImagem(arquivo, kMaiorFoto) : QByteArray();
        if (foto.isEmpty()) {
            MsgBox(kArquivoInvalido, Buttons::Ok, Icon::Information);
            continue;
        }
        // Another workstation's photo is not replaced unseen: refused, the box then shows it.
        bool outraEstacao = false;
        // On success, the new bytes become both the shown and the remembered photo. When the
        // failure sets outraEstacao, the stored photo is read again and shown. On any other
        // failure the box stays as it was.
        if (Guarded([&] { members::gravarFoto(m_membro, foto, m_foto); }, outraEstacao)) mostrarFoto(m_foto = foto);
        else if (outraEstacao) mostrarFoto(m_foto = fotoAgora());
        return;
    }
}

void FrmHistoricoMembros::imprimirFicha()
{
    // The member chosen, also one whose card keeps no number; every member only before one is chosen.
    const QString numero = m_membro.isValid() && !m_sistema.trimmed().isEmpty() ? m_sistema : txtficha->text();
    members::executarRelatorio("C:\\orvelarel\\RelhistoricoMembros.rpt", formulaDoCodigo("{membros.sistema}", numero),
                               "Histórico de Membros");
}

void FrmHistoricoMembros::formularioBranco()
{
    // An empty selection formula is passed, since the blank form is for no member.
    members::executarRelatorio("C:\\orvelarel\\RelhistoricoMembrosBranco.rpt", QString(), "Ficha de Membro em Branco");
}

} // namespace orv
