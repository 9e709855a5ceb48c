#include "income/frmcupom.h"
#include "common/extenso.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "common/usuarioatual.h"
#include "income/frmimpressao5.h"
#include "income/frmrecibos.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "platform/ui/layout.h"
#include "platform/ui/placement.h"
#include "platform/ui/prompter.h"
#include "platform/ui/room.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include "school/blocoinscricao.h"
#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv {

QString linhaDaData(const QString& data, int brancosAntesDoAno)
{
    const QDate d = ptbr::parseDate(data);
    if (!d.isValid()) return {};
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return d.toString("dd") + QString(4, ' ') + br.monthName(d.month()).toLower() + QString(brancosAntesDoAno, ' ') +
           d.toString("yyyy");
}

BlocoCheque::BlocoCheque(QWidget* screen) : QObject(screen), m_tela(screen)
{
    m_grupo = named<QGroupBox>("fraCheque", screen);
    txtrecibo = named<QLineEdit>("txtrecibo", m_grupo);
    TXTNCHEQUE = named<QLineEdit>("TXTNCHEQUE", m_grupo);
    txtvencimento = named<DataLonga>("txtvencimento", m_grupo);
    TXTVALOR = named<QLineEdit>("TXTVALOR", m_grupo);
    TXTEXTENSO = named<QLineEdit>("TXTEXTENSO", m_grupo);
    setContent(TXTVALOR, Content::Amount);
    // A cheque written at the desk stays under a hundred thousand reais.
    setContent(TXTEXTENSO, Content::Words, Extenso(99999.99));
    Text1 = named<QLineEdit>("Text1", m_grupo);
    TXTNOMECHEQUE = named<QLineEdit>("TXTNOMECHEQUE", m_grupo);
    Text2 = named<QLineEdit>("Text2", m_grupo);
    Text3 = named<QLineEdit>("Text3", m_grupo);
    Command5 = named<QPushButton>("Command5", "IMPRIMIR CHEQUE", m_grupo);
    Command11 = named<QPushButton>("Command11", "ETIQUETA", m_grupo);

    // Laid out as the cheque form is filled in.
    auto* g = new QGridLayout(m_grupo);
    g->addWidget(txtrecibo, 0, 0);
    g->addWidget(TXTNCHEQUE, 0, 1);
    g->addWidget(txtvencimento, 0, 2);
    g->addWidget(TXTVALOR, 0, 3);
    g->addWidget(TXTEXTENSO, 1, 0, 1, 4);
    g->addWidget(Text1, 2, 0, 1, 4);
    g->addWidget(TXTNOMECHEQUE, 3, 0, 1, 4);
    g->addWidget(Text2, 4, 0, 1, 2);
    g->addWidget(Text3, 4, 2, 1, 2);
    g->addWidget(Command5, 5, 0);
    g->addWidget(Command11, 5, 1);

    for (QWidget* w :
         {static_cast<QWidget*>(TXTVALOR), static_cast<QWidget*>(TXTEXTENSO), static_cast<QWidget*>(Text3)})
        w->installEventFilter(this);
    connect(Command5, &QPushButton::clicked, this, &BlocoCheque::imprimirCheque);
    Command5->setEnabled(ScreenRegistry::instance().has("frmIMPRESSAO5"));
    connect(Command11, &QPushButton::clicked, this, &BlocoCheque::etiqueta);
}

bool BlocoCheque::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == TXTVALOR) formatarValor();
        else if (o == TXTEXTENSO) preencherExtenso();
        else if (o == Text3) montarLinhaDaData();
    } else if (e->type() == QEvent::MouseButtonPress && o == Text3) {
        montarLinhaDaData();
    }
    return false;
}

void BlocoCheque::copiarDe(const QString& tela)
{
    const auto ler = [&](const char* box) { return screenBoxText(tela, box); };
    // The amount its save stores: a voucher without lines has it in its value box, not in its total.
    const auto* origem = qobject_cast<const FrmRecibos*>(ScreenRegistry::instance().screen(tela));
    preencher(ler("txtficha"), ler("txtncheque"), ler("txtvencimento"),
              origem ? origem->caixaDoCheque()->text() : ler("Text1"), ler("Text2"), ler("TXTNOME"));
}

void BlocoCheque::copiarDoRecibo(const QSqlRecord& r)
{
    const auto campo = [&](const char* nome) { return r.value(nome).toString(); };
    preencher(campo("Ficha"), campo("NcheQue"), campo("VENCIMENTO"), campo("Text1"), extensoDoCheque(campo("Text1")),
              campo("nome"));
}

void BlocoCheque::preencher(const QString& ficha, const QString& ncheque, const QString& vencimento,
                            const QString& valor, const QString& extenso, const QString& nome)
{
    txtrecibo->setText(ficha);
    TXTNCHEQUE->setText(ncheque);
    txtvencimento->setMaskedText(vencimento);
    TXTVALOR->setText(valorDeCheque(valor));
    TXTEXTENSO->setText(extenso);
    TXTNOMECHEQUE->setText(nome);
    Text3->setText(linhaDaData(txtvencimento->maskedText(), 6));
    Text1->setText(Settings::instance().value("cheque_filler"));
    Text2->setText(Settings::instance().value("cheque_city"));
}

void BlocoCheque::formatarValor()
{
    // An amount that is not one, or one below zero (the print refuses it), stays as typed, so nothing the
    // clerk wrote is lost.
    bool ok = false;
    const double v = lerValorDeCheque(TXTVALOR->text(), &ok);
    if (ok && v >= 0) TXTVALOR->setText(valorDeCheque(TXTVALOR->text()));
}

void BlocoCheque::preencherExtenso()
{
    bool ok = false;
    const double v = lerValorDeCheque(TXTVALOR->text(), &ok);
    TXTEXTENSO->setText(ok ? Extenso(v) : QString());
}

void BlocoCheque::montarLinhaDaData() { Text3->setText(linhaDaData(txtvencimento->maskedText(), 3)); }

income::Cheque BlocoCheque::cheque() const
{
    const QString data = txtvencimento->maskedText() == ptbr::kEmptyDate ? QString() : txtvencimento->maskedText();
    return {TXTNCHEQUE->text(), data,          TXTVALOR->text(), TXTEXTENSO->text(), TXTNOMECHEQUE->text(),
            Text1->text(),      Text2->text(), Text3->text(),    txtrecibo->text(),  UsuarioLogado::atual().nome()};
}

bool BlocoCheque::conferir()
{
    const auto valor =
        conferirCheque({TXTVALOR->text(), TXTNOMECHEQUE->text(), TXTVALOR, TXTNOMECHEQUE, true, TXTEXTENSO});
    if (!valor) return false;
    TXTVALOR->setText("(" + ptbr::formatAmount(*valor) + ")");
    return true;
}

void BlocoCheque::imprimirCheque()
{
    // A cheque without a date would never be selected by the issued-cheques report's period.
    if (!holdsRealDate(txtvencimento) || !conferir()) return;
    const income::Cheque c = income::comPadroes(cheque(), income::FormaCheque::Painel);
    // The defaults stay in the boxes, as the clerk will see them printed.
    TXTNCHEQUE->setText(c.numero);
    txtvencimento->setMaskedText(c.vencimento);
    TXTVALOR->setText(c.valor);
    TXTEXTENSO->setText(c.extenso);
    TXTNOMECHEQUE->setText(c.nominal);
    Text1->setText(c.texto1);
    Text2->setText(c.cidade);
    Text3->setText(c.dataExtenso);
    // The printer records the cheque once it has printed it: one that never printed is no issued cheque.
    mostrarImpressora(true);
}

void BlocoCheque::etiqueta() { mostrarImpressora(false); }

void BlocoCheque::mostrarImpressora(bool registrar)
{
    auto& reg = ScreenRegistry::instance();
    auto* impressora = reg.get<FrmImpressao5>("frmIMPRESSAO5");
    if (!impressora) return;
    // The printer prints this panel's cheque, and once the panel is gone, that of the screen it copied; its
    // number is that screen's document's.
    impressora->abrirPeloPainel(m_tela, registrar);
    // Over a panel shown modally the printer must be the panel's child window to be usable.
    if (m_tela->isModal() || m_tela->windowModality() != Qt::NonModal)
        if (impressora->parentWidget() != m_tela) impressora->setParent(m_tela, Qt::Window);
    reg.show("frmIMPRESSAO5", ShowMode::Modeless);
}

FrmCupom::FrmCupom() : Screen("frmcupom", " Zeb")
{
    auto* outer = new QVBoxLayout(this);
    cheque = new BlocoCheque(this);
    inscricao = new BlocoInscricao(this);
    // Two columns, so that the whole desk fits a 1366 x 768 screen: the cheque over the
    // participant, the package lines over the totals; the buttons along the foot.
    auto* colunas = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(cheque->grupo());
    esquerda->addWidget(inscricao->Frame1);
    esquerda->addStretch();
    auto* direita = new QVBoxLayout;
    direita->addWidget(inscricao->fraPacotes);
    direita->addWidget(inscricao->fraTotais);
    direita->addStretch();
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita, 1);
    outer->addLayout(colunas);
    outer->addWidget(inscricao->fraBotoes);
    Command15 = named<QPushButton>("Command15", "FECHAR", this);
    outer->addWidget(Command15);
    connect(Command15, &QPushButton::clicked, this, &QWidget::close);
    connect(inscricao, &BlocoInscricao::novo, this, &FrmCupom::novo);
    // Key preview: the desk sees every key of the window before its controls.
    qApp->installEventFilter(this);
}

bool FrmCupom::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->window() != this) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && inscricao->enter(w)) return true;
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (key == Qt::Key_Escape) close();
        else focusNextField(this);
        return true;
    }
    return inscricao->VerificaTecla2(key);
}

void FrmCupom::novo()
{
    // Closed and opened again the same way, so that everything loads afresh.
    const bool modal = windowModality() != Qt::NonModal;
    if (!close()) return;
    ScreenRegistry::instance().show("frmcupom", modal ? ShowMode::Modal : ShowMode::Modeless);
}

bool FrmCupom::mayClose() { return inscricao->podeDeixar(); }

QStringList FrmCupom::storeWithoutAsking()
{
    QStringList onde;
    inscricao->podeDeixar(&onde);
    return onde;
}

void FrmCupom::copiar()
{
    // The voucher screen has the receipt screen's box names; any other opener (the cheque
    // printer loading the panel hidden, the menu) means the receipt screen. Once the panel
    // itself is the active window, the opener found at load stands.
    const QWidget* quem = currentOpener();
    if (const auto* anterior = qobject_cast<const FrmCupom*>(quem); anterior && anterior != this)
        m_origem = anterior->m_origem; // "NOVO": the same opener as before
    else if (quem != this)
        m_origem = quem && quem->objectName().compare("frmvale", Qt::CaseInsensitive) == 0 ? "frmvale" : "frmrecibos";
    cheque->copiarDe(m_origem);
}

bool FrmCupom::chequeParaImprimir(const QString& tela)
{
    if (!isVisible()) {
        m_origem = tela;
        cheque->copiarDe(tela);
    }
    return cheque->conferir();
}

bool FrmCupom::chequeDoRecibo(const QSqlRecord& r)
{
    cheque->copiarDoRecibo(r);
    return cheque->conferir();
}

void FrmCupom::load()
{
    copiar();
    inscricao->carregar();
}

void FrmCupom::showEvent(QShowEvent* e)
{
    // A panel loaded hidden (read by the cheque printer) copies afresh when a screen shows it;
    // one on screen keeps what it shows until it is closed.
    if (!m_mostrado) copiar();
    m_mostrado = true;
    Screen::showEvent(e);
}

ORVELA_SCREEN("frmcupom", FrmCupom);

} // namespace orv
