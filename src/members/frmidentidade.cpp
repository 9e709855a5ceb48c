#include "members/frmidentidade.h"
#include "common/reportrun.h"
#include "members/relatorios.h"
#include "platform/ui/registerscreen.h"
#include "platform/os/settings.h"
#include "platform/ui/layout.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

ORVELA_SCREEN("frmidentidade", FrmIdentidade);

namespace {
const QString kMembros = QStringLiteral("Frmmembros");

// The member register, or the consultation register when that one opened the password dialog
// in front of the card.
QString telaDoMembro()
{
    // The password dialog records in its "opener" property the screen that opened it. When that
    // dialog is not loaded, or the property holds no widget, the member register is used.
    QWidget* senha = ScreenRegistry::instance().loaded("frmlogin2");
    auto* quem = senha ? senha->property("opener").value<QWidget*>() : nullptr;
    // Only the consultation register is taken by name, so the result is always either
    // "frmmembroscon" or the member register.
    return quem && quem->objectName() == "frmmembroscon" ? quem->objectName() : kMembros;
}

QLabel* valor(const char* name, QWidget* parent)
{
    auto* l = named<ElidedLabel>(name, parent);
    // Bold marks these value labels apart from the captions that texto makes.
    l->setStyleSheet("font-weight: bold;");
    return l;
}

QLabel* texto(const QString& t, QWidget* parent, Qt::Alignment a = Qt::AlignLeft)
{
    auto* l = new QLabel(t, parent);
    // The caller's horizontal alignment is combined with vertical centring. Word wrap lets a long
    // church name or address take two lines inside the fixed face.
    l->setAlignment(a | Qt::AlignVCenter);
    l->setWordWrap(true);
    return l;
}

QFrame* face(QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setFrameShape(QFrame::Box);
    // Wider than the printed card, so that a long name reads whole on the screen.
    f->setFixedSize(440, 215);
    return f;
}
} // namespace

FrmIdentidade::FrmIdentidade() : Screen("frmidentidade", " Cédula de Identidade")
{
    // The church's name and the head office's address come from the settings of the installation.
    const QString igreja = Settings::instance().value("church_name");
    const QString sede = Settings::instance().value("church_address");

    // The front is a four-column grid: rows 0 to 2 span all columns, and rows 3 to 6 hold caption
    // and value pairs.
    auto* frente = face(this);
    txtregistro = valor("txtregistro", frente);
    txtficha = valor("txtficha", frente);
    txtnome = valor("txtnome", frente);
    txtcivil = valor("txtcivil", frente);
    txtdataadmissao = valor("txtdataadmissao", frente);
    txtrg = valor("txtrg", frente);
    auto* foto = texto("Foto 3x4", frente, Qt::AlignHCenter);
    foto->setFrameShape(QFrame::Box);
    foto->setFixedSize(72, 96);
    auto* f = new QGridLayout(frente);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(texto("CÉDULA DE IDENTIDADE DE", frente));
    titulo->addWidget(txtregistro);
    titulo->addWidget(texto("DA", frente));
    titulo->addStretch();
    f->addLayout(titulo, 0, 0, 1, 4);
    f->addWidget(texto(igreja, frente), 1, 0, 1, 4);
    f->addWidget(texto(sede, frente), 2, 0, 1, 4);
    layoutRow(f, 3, {{"Ficha nº ", txtficha}});
    auto* nome = new QLabel("Nome : ", frente);
    nome->setBuddy(txtnome);
    f->addWidget(nome, 4, 0);
    f->addWidget(txtnome, 4, 1, 1, 2); // up to the photo
    layoutRow(f, 5, {{"Est.Civil : ", txtcivil}});
    layoutRow(f, 6, {{"Adm. : ", txtdataadmissao}, {"RG : ", txtrg}});
    // Placed after the rows, the photo takes column 3 across rows 3 to 5, beside the card number,
    // name and civil status lines.
    f->addWidget(foto, 3, 3, 3, 1);

    // On the back, the number and validity sit above their captions, and the congregation and
    // state share one line above the spaced-out word.
    auto* verso = face(this);
    txtfichaverso = valor("txtfichaverso", verso);
    txtvalidade = valor("txtvalidade", verso);
    txtigreja = valor("txtigreja", verso);
    txtuf = valor("txtuf", verso);
    auto* v = new QGridLayout(verso);
    v->addWidget(texto(igreja, verso, Qt::AlignHCenter), 0, 0, 1, 2);
    v->addWidget(txtfichaverso, 1, 0);
    v->addWidget(txtvalidade, 1, 1);
    v->addWidget(texto("Ficha nº ", verso), 2, 0);
    v->addWidget(texto("Validade", verso), 2, 1);
    auto* cong = new QHBoxLayout;
    cong->addWidget(txtigreja);
    cong->addWidget(txtuf);
    v->addLayout(cong, 3, 0, 1, 2);
    v->addWidget(texto("C O N G R E G A Ç Ã O", verso, Qt::AlignHCenter), 4, 0, 1, 2);

    cmdvisualiza = named<QPushButton>("cmdvisualiza", "Tela", this);
    cmdtodos = named<QPushButton>("cmdtodos", "Geral", this);
    auto* faces = new QHBoxLayout;
    faces->addWidget(frente);
    faces->addWidget(verso);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdvisualiza);
    botoes->addWidget(cmdtodos);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(faces);
    outer->addLayout(botoes);

    connect(cmdvisualiza, &QPushButton::clicked, this, &FrmIdentidade::tela);
    connect(cmdtodos, &QPushButton::clicked, this, &FrmIdentidade::todos);
}

void FrmIdentidade::load()
{
    // Chosen again on every load, because either register may have opened the card; tela reuses
    // this choice.
    m_membro = telaDoMembro();
    const auto membro = [this](const char* box) { return screenBoxText(m_membro, box); };
    // Box names are passed as the source screen spells them, mixed case included. The registration
    // is shown in capitals.
    txtregistro->setText(membro("TXTREGISTRO").toUpper());
    txtficha->setText(membro("txtficha"));
    // The back repeats the front's card number, read from the same box.
    txtfichaverso->setText(membro("txtficha"));
    txtnome->setText(membro("TXTNOME"));
    txtcivil->setText(membro("txtcivil"));
    txtdataadmissao->setText(membro("txtdataadmissao"));
    txtrg->setText(membro("txtrg"));
    txtvalidade->setText(membro("txtvalidade"));
    txtigreja->setText(membro("txtigreja"));
    txtuf->setText(membro("txtUf"));
}

void FrmIdentidade::tela()
{
    const QString arquivo = QStringLiteral("C:\\orvelarel\\Relcarteira.rpt");
    // The number is read from the source screen's box, not from the card's label, so it follows
    // what that screen shows at the moment of printing.
    const QString ficha = screenBoxText(m_membro, "txtficha");
    // The card prints the member shown, as stored.
    const auto n = RegisterScreen::printsCardAsStored(m_membro, arquivo, ficha);
    // With no number returned, nothing is printed.
    if (!n) return;
    // The formula on membros.sistema is built from the returned number.
    members::executarRelatorio(arquivo, formulaDoCodigo("{membros.sistema}", *n), "Cédula de Identidade");
}

void FrmIdentidade::todos()
{
    // No formula is passed, unlike tela.
    members::executarRelatorio("C:\\orvelarel\\Relcarteirageral.rpt", QString(), "Cédulas de Identidade");
}

} // namespace orv
