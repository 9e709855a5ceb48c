/*
 * Builds one " Exportar" dialog for each entry of modelos(), all added to the screen registry at
 * static initialisation. The check boxes come from the model's choices and are turned off when the
 * registry has no target for them. Controls from other subsystems go under the choices and push
 * "Cancelar" down. A click runs escolher, which gathers the member's values from the copy or from
 * the member screen, calls ministers::transferir and unloads the screens the choice names.
 */
#include "ministers/frmexportar.h"
#include "common/trataerro.h"
#include "ministers/numeracao.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/registerscreen.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

namespace orv {
namespace {
const QString kMembros = QStringLiteral("Frmmembros");

// Integer division by 15, as in the chooser: {240, 720, 1335, 375} gives {16, 48, 89, 25}.
QRect pixels(const QRect& twips) { return {twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15}; }

// Members and ministers are numbered apart: the card takes the register's next number, as "Novo"
// gives it, and not the member's, which another minister's card may hold.
void numeroDoCadastro(QWidget* cadastro)
{
    // Nothing happens unless the target is a RegisterScreen with a "txtficha" combo.
    auto* registro = qobject_cast<RegisterScreen*>(cadastro);
    auto* ficha = registro ? registro->form().boxAs<SortedCombo>("txtficha") : nullptr;
    if (ficha) Guarded([&] { ministers::proporNumero(registro->form(), ficha); });
}

ministers::Escolha obreiro(bool comBairro)
{
    // comBairro picks the variant of the member-to-minister table: frmexportar uses false and
    // frmexportar2 uses true.
    return {.alvo = "frmcadobreiros",
            .direito = "pastores",
            .tabela = ministers::membroParaObreiro(comBairro),
            .cartaoLimpo = true,
            .habilitaSalvar = true,
            .depoisDeCopiar = numeroDoCadastro};
}

// The lambda runs once, during static initialisation. Each factory captures its Modelo by value.
const bool registrados = [] {
    for (const FrmExportar::Modelo& m : FrmExportar::modelos())
        ScreenRegistry::add(QString::fromLatin1(m.nome), [m] { return static_cast<QWidget*>(new FrmExportar(m)); });
    return true;
}();
} // namespace

const QList<FrmExportar::Modelo>& FrmExportar::modelos()
{
    // Each model gives the client size and the Cancel rectangle in twips. Each choice gives its
    // check box's name, caption, rectangle, transfer and the screens to unload.
    static const QList<Modelo> tabela = {
        {.nome = "frmexportar",
         .twips = {1740, 1260},
         .copiaAoAbrir = true,
         .escuro = true,
         .cancelarTwips = {240, 720, 1335, 375},
         .opcoes = {{"Check1", " Obreiro", {240, 240, 1335, 255}, obreiro(false), {}}}},
        {.nome = "frmexportar2",
         .twips = {2250, 1815},
         .copiaAoAbrir = false,
         .escuro = false,
         .cancelarTwips = {480, 1200, 1335, 375},
         .opcoes = {{"Check1", " Obreiro", {360, 240, 1335, 255}, obreiro(true), {kMembros, "frmmembroscon"}},
                    {"Check6",
                     " Plano de Saude",
                     {360, 720, 1695, 255},
                     {.alvo = "frmmedica", .direito = "pastores", .tabela = ministers::membroParaPlanoDeSaude()},
                     {kMembros}}}},
    };
    return tabela;
}

FrmExportar::FrmExportar(const Modelo& m) : Screen(QString::fromLatin1(m.nome), " Exportar"), m_modelo(m)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // 1740 x 1260 twips gives 116 x 84 pixels. 2250 x 1815 gives 150 x 121.
    setFixedSize(m.twips / 15);
    if (m.escuro) {
        QPalette fundo = palette();
        fundo.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
        setPalette(fundo);
        setAutoFillBackground(true);
        setStyleSheet("QCheckBox { color: white; }");
    }
    // The loop walks the member copy m_modelo and not m, so the choice each lambda holds by
    // reference lives as long as the dialog.
    for (const Opcao& o : std::as_const(m_modelo.opcoes)) {
        auto* caixa = new QCheckBox(QString::fromUtf8(o.legenda), this);
        caixa->setObjectName(QString::fromLatin1(o.nome));
        caixa->setGeometry(pixels(o.twips));
        widenToCaption(caixa);
        // A choice whose target the program lacks cannot be taken.
        caixa->setEnabled(ScreenRegistry::instance().has(o.escolha.alvo));
        connect(caixa, &QCheckBox::clicked, this, [this, &o] { escolher(o); });
    }
    Command1 = new QPushButton("Cancelar", this);
    Command1->setObjectName("Command1");
    Command1->setGeometry(pixels(m.cancelarTwips));
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    const LeitorDeMembro membro = [this](const QString& caixa) {
        // frmexportar reads its own copy. frmexportar2 reads the member screen at the moment of
        // the call and gets an empty text when the registry gives no member screen.
        if (m_modelo.copiaAoAbrir) return m_copia.value(caixa);
        QWidget* tela = ScreenRegistry::instance().screen(kMembros);
        return tela ? boxText(findBox(tela, caixa)) : QString();
    };
    // Added controls close with the steps of the first choice. value(0) gives an empty list when
    // the model has no choice.
    const QStringList descarregar = m_modelo.opcoes.value(0).descarregar;
    // The choices other subsystems add (the ranks) follow this dialog's own choices, before "Cancelar".
    const int margem = style()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, this);
    QSize tamanho = size();
    // Added controls start where "Cancelar" stood. Each one pushes the next down by its height
    // plus a margin, and "Cancelar" ends up under the last of them.
    int y = Command1->y();
    for (const Acrescimo& acrescimo : acrescimos()) {
        // The QPointer lets the closing steps skip close() when the dialog has already been
        // deleted.
        QWidget* w = acrescimo(this, membro, [dialogo = QPointer(this), descarregar] { fechar(dialogo, descarregar); });
        w->adjustSize();
        w->move(pixels(m.opcoes.value(0).twips).left(), y);
        y += w->height() + margem;
        tamanho = {std::max(tamanho.width(), w->x() + w->width() + margem), tamanho.height() + w->height() + margem};
    }
    Command1->move(Command1->x(), y);
    setFixedSize(tamanho);
}

QList<FrmExportar::Acrescimo>& FrmExportar::acrescimos()
{
    static QList<Acrescimo> lista;
    return lista;
}

void FrmExportar::fechar(QPointer<FrmExportar> dialogo, const QStringList& descarregar)
{
    if (dialogo) dialogo->close();
    // Only screens that are loaded are unloaded.
    for (const QString& tela : descarregar)
        if (ScreenRegistry::instance().isLoaded(tela)) ScreenRegistry::instance().unload(tela);
}

void FrmExportar::showEvent(QShowEvent* e)
{
    // The copy is taken each time the dialog opens: the member just saved.
    if (m_modelo.copiaAoAbrir && !e->spontaneous())
        m_copia =
            ministers::lerCaixas(ScreenRegistry::instance().screen(kMembros), ministers::membroParaObreiro(false));
    Screen::showEvent(e);
}

void FrmExportar::escolher(const Opcao& o)
{
    // The dialog closes during the transfer: what follows needs only these copies.
    const ministers::Escolha escolha = o.escolha;
    const QStringList descarregar = o.descarregar;
    const ministers::Valores membro =
        m_modelo.copiaAoAbrir ? m_copia
                              : ministers::lerCaixas(ScreenRegistry::instance().screen(kMembros), escolha.tabela);
    QPointer<FrmExportar> dialogo(this);
    ministers::transferir(escolha, membro, [dialogo] {
        if (dialogo) dialogo->close();
    });
    // The dialog is not closed here; only the transfer's callback closes it. The choice's screens
    // are unloaded right after transferir returns.
    fechar(nullptr, descarregar);
}

} // namespace orv
