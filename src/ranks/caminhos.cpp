/*
 * Builds the ways into the rank registers for other screens: a reader of a loaded screen's boxes
 * by name, the chooser's row of rank buttons and the transfer dialog's column of rank ticks. When
 * this file's globals are initialized, the two widget builders are appended to the lists that
 * FrmEscolha and FrmExportar take their extra widgets from. A button opens its register modally
 * once the right is granted. A tick hides the dialog, copies the member's boxes into the cleared
 * register through transferir, and then runs the dialog's own closing steps.
 */
#include "ranks/caminhos.h"
#include "ministers/acesso.h"
#include "ministers/frmescolha.h"
#include "ministers/frmexportar.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include "ranks/frmcadpostos.h"
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::ranks {

namespace {
// In the order the chooser and the dialogs place them: evangelists, presbyters, deacons, cooperators.
QList<const Posto*> naOrdemDosBotoes()
{
    QList<const Posto*> out;
    for (const QString& t : {"frmcadevangelista", "frmcadpresbiteros", "frmcaddiacono", "frmcadcooperador"})
        out << postoDaTela(t);
    return out;
}

// The ministers' chooser and transfer dialogs offer the ranks through their own lists.
const bool oferecidos = [] {
    // The lists are appended to once, during static initialization; nothing reads the bool itself.
    FrmEscolha::acrescimos() << botoesDoEscolha;
    FrmExportar::acrescimos() << escolhasDaTransferencia;
    return true;
}();
} // namespace

LeitorDeMembro leitorDaTela(const QString& tela)
{
    // The screen is looked up on every read, not when the reader is made, so a reader built before
    // the screen loads still works later. While no screen is registered under that name, every box
    // reads as an empty string.
    return [tela](const QString& caixa) {
        QWidget* s = ScreenRegistry::instance().screen(tela);
        return s ? boxText(findBox(s, caixa)) : QString();
    };
}

void abrirCadastro(const Posto& p)
{
    if (!ministers::podeAbrir(p.direito)) return;
    ScreenRegistry::instance().show(p.tela, ShowMode::Modal);
}

bool transferir(const Posto& p, const LeitorDeMembro& membro)
{
    // The right is checked before the register is fetched or cleared, so a refusal leaves the
    // register as it was.
    if (!ministers::podeAbrir(p.direito)) return false;
    auto* alvo = ScreenRegistry::instance().get<FrmCadPosto>(p.tela);
    if (!alvo) return false;
    alvo->limpaCampos();
    // Each copy pair reads member box c.de and writes it into register box c.para.
    for (const ministers::Copia& c : copiaDoMembro()) alvo->form().setText(c.para, membro(c.de));
    // The baptism as the member's card keeps it, not typed here.
    alvo->form().dayMonthYearGiven();
    // The rank word is written after the copied boxes, so it replaces anything the copy put into
    // TXTREGISTRO.
    alvo->form().setText("TXTREGISTRO", p.palavra);
    alvo->habilitarSalvar(true);
    ScreenRegistry::instance().show(p.tela, ShowMode::Modal);
    return true;
}

QWidget* botoesDoEscolha(QWidget* escolha)
{
    auto* faixa = new QWidget(escolha);
    auto* linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    for (const Posto* p : naOrdemDosBotoes()) {
        auto* b = new QPushButton(p->legendaBotao, faixa);
        b->setObjectName(p->botao);
        // The width is the caption's need, but never less than 81 pixels, and the height is fixed:
        // 1215 x 495 twips at 15 twips per pixel gives 81 x 33.
        b->setFixedSize(qMax(81, b->sizeHint().width()), 33);
        QObject::connect(b, &QPushButton::clicked, faixa, [p] { abrirCadastro(*p); });
        linha->addWidget(b);
    }
    return faixa;
}

QWidget* escolhasDaTransferencia(QWidget* dialogo, LeitorDeMembro membro, std::function<void()> fechamento)
{
    auto* coluna = new QWidget(dialogo);
    auto* v = new QVBoxLayout(coluna);
    v->setContentsMargins(0, 0, 0, 0);
    for (const Posto* p : naOrdemDosBotoes()) {
        auto* c = new QCheckBox(p->legendaEscolha, coluna);
        c->setObjectName(p->escolha);
        // The dialog is hidden before the transfer. fechamento runs after transferir returns,
        // whether or not the register was shown.
        QObject::connect(c, &QCheckBox::clicked, coluna, [p, dialogo, membro, fechamento] {
            dialogo->hide();
            transferir(*p, membro);
            if (fechamento) fechamento();
        });
        v->addWidget(c);
    }
    return coluna;
}

} // namespace orv::ranks
