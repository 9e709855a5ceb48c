#include "income/frmimpressao5.h"
#include "common/barcode.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "income/cheques.h"
#include "income/frmcupom.h"
#include "income/tesouraria.h"
#include "income/vales.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/placement.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace orv {
namespace {

struct Tamanho {
    const char* texto;
    int altura;
    int fonte;
};
constexpr Tamanho kTamanhos[] = {{"Pequeno", 56, 8}, {"Médio", 96, 10}, {"Grande", 120, 14}};

// Whether the document exists in its table; a number that is empty or not whole is none.
bool documentoExiste(const QString& tabela, const QString& numero)
{
    try {
        return ExisteRegistro(tabela, "sistema", numero);
    } catch (const Error& e) {
        if (e.number() == 3464) return false;
        throw;
    }
}

} // namespace

FrmImpressao5::FrmImpressao5() : Screen("frmIMPRESSAO5", " CHEQUE")
{
    txtorcamento = named<SortedCombo>("txtorcamento", this);
    txtorcamento->setSorted(false);
    txtorcamento->setSource({DataFile::Main, "Recibos", "Ficha"}, SortedCombo::OnDropDown | SortedCombo::OnFocus);
    txtorcamento->setOnError([](const Error& e) { TrataErro(e); });
    txtData = named<QLineEdit>("txtData", this);
    TXT1 = named<QComboBox>("TXT1", this);
    TXT1->setEditable(true);
    TXT1->addItems({"R E C I B O", "R E C I B O ", "V A L E !"});
    Picture1 = named<QLabel>("Picture1", this);
    Picture1->setFrameShape(QFrame::Box);
    for (int i = 0; i < 3; ++i) {
        optSize[i] = named<QRadioButton>("optSize", QString::fromUtf8(kTamanhos[i].texto), this);
        connect(optSize[i], &QRadioButton::clicked, this, [this, i] { tamanho(i); });
    }
    cmdImpressao = named<QPushButton>("cmdImpressao", "&IMPRIMIR", this);

    auto* g = new QGridLayout(this);
    layoutRow(g, 0, {{"Nº :", txtorcamento}, {"Data:", txtData}});
    g->addWidget(TXT1, 1, 0, 1, 4);
    g->addWidget(Picture1, 2, 0, 1, 4);
    for (int i = 0; i < 3; ++i) g->addWidget(optSize[i], 3, i);
    g->addWidget(cmdImpressao, 4, 0, 1, 4);

    tamanho(1);
    optSize[1]->setChecked(false);
    connect(txtorcamento, &QComboBox::editTextChanged, this, &FrmImpressao5::desenhar);
    connect(txtorcamento, &QComboBox::activated, this, &FrmImpressao5::escolhido);
    connect(cmdImpressao, &QPushButton::clicked, this, &FrmImpressao5::imprimir);
    installEnterAsTabEscCloses(this);
}

void FrmImpressao5::load()
{
    abertaPor(currentOpener());
    TXT1->setCurrentText("R E C I B O");
    doDocumento();
}

void FrmImpressao5::abrirPeloPainel(const QWidget* painel, bool registrar)
{
    abertaPor(painel);
    m_registrar = registrar;
    doDocumento();
}

void FrmImpressao5::doDocumento()
{
    txtorcamento->dropDown();
    txtorcamento->setCurrentText(screenBoxText(m_documento, "txtficha"));
    txtData->setText(screenBoxText(m_documento, "txtvencimento"));
    desenhar();
}

void FrmImpressao5::abertaPor(const QWidget* quem)
{
    if (const auto* painel = qobject_cast<const FrmCupom*>(quem)) {
        m_documento = painel->origem();
    } else {
        const bool vale = quem && quem->objectName().compare("frmvale", Qt::CaseInsensitive) == 0;
        m_documento = vale ? "frmvale" : "frmrecibos";
    }
    // The numbers offered are those the print tests: the vouchers' for a voucher's cheque.
    if (txtorcamento->source().table != tabela())
        txtorcamento->setSource({DataFile::Main, tabela(), "Ficha"}, SortedCombo::OnDropDown | SortedCombo::OnFocus);
}

QString FrmImpressao5::tabela() const { return m_documento == "frmvale" ? income::kTabelaVales : "Recibos"; }

bool FrmImpressao5::event(QEvent* e)
{
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "opener")
        abertaPor(property("opener").value<QWidget*>());
    if (e->type() == QEvent::WindowActivate) {
        // Each activation clears "Médio" (the size it gave stays).
        optSize[1]->setAutoExclusive(false);
        optSize[1]->setChecked(false);
        optSize[1]->setAutoExclusive(true);
    }
    return Screen::event(e);
}

void FrmImpressao5::tamanho(int indice)
{
    const Tamanho& t = kTamanhos[indice];
    Picture1->setFixedHeight(t.altura + Picture1->height() - Picture1->contentsRect().height());
    QFont f = Picture1->font();
    f.setPointSize(t.fonte);
    Picture1->setFont(f);
}

void FrmImpressao5::desenhar() { DesenhaCodigoBarras(txtorcamento->currentText(), Picture1); }

void FrmImpressao5::escolhido(int indice)
{
    Guarded([&] {
        const QString ficha = txtorcamento->itemText(indice);
        if (const auto r = income::registroPorFicha(tabela(), ficha))
            txtData->setText(r->value("vencimentodt").toString());
        txtorcamento->setCurrentText(ficha);
        desenhar();
    });
}

std::optional<income::Cheque> FrmImpressao5::chequeNaTela(const QString& numero)
{
    auto& reg = ScreenRegistry::instance();
    const auto naTela = [&](const QString& nome) {
        const QWidget* w = reg.loaded(nome);
        return w && w->isVisible();
    };
    const bool daTela = naTela("frmcupom") || naTela(m_documento);
    std::optional<QSqlRecord> recibo;
    if (!daTela) {
        // The number box holds a whole number the document's table has (its existence was tested).
        recibo = income::registroPorFicha(tabela(), QString::number(numero.trimmed().toLongLong()));
        if (!recibo) throw Error::noCurrentRecord();
    }
    auto* cupom = reg.get<FrmCupom>("frmcupom");
    if (!cupom) {
        conferirCheque({}); // no panel, no cheque: said as one without an amount
        return std::nullopt;
    }
    if (!(daTela ? cupom->chequeParaImprimir(m_documento) : cupom->chequeDoRecibo(*recibo))) return std::nullopt;
    // A cheque to be recorded has its date: the issued cheques are reported by it.
    if (m_registrar && !holdsRealDate(cupom->cheque->txtvencimento)) return std::nullopt;
    return cupom->cheque->cheque();
}

void FrmImpressao5::imprimir()
{
    const QString numero = txtorcamento->currentText();
    bool existe = false;
    if (!Guarded([&] { existe = documentoExiste(tabela(), numero); })) return;
    if (existe) {
        // The number only has to exist; the cheque is the one on view. One that cannot be made, or a share that
        // cannot be written, keeps the screen open with its number for another try.
        std::optional<income::Cheque> c;
        if (!Guarded([&] { c = chequeNaTela(numero); }) || !c) return;
        if (!Guarded([&] { income::imprimirCheque(income::kShareCheque, *c, income::kChequeDoRecibo); })) return;
        // Recorded once it is printed, as printed: a cheque that did not print is in no list of issued cheques.
        if (m_registrar) {
            const auto forma = m_documento == "frmvale" ? income::FormaCheque::Vale : income::FormaCheque::Painel;
            Guarded([&] { income::gravarCheque(*c, forma); });
        }
    } else {
        MsgBox("Cupom não cadastrado", Buttons::Ok, Icon::Critical, titulo::kMensagemAoUsuario);
    }
    txtorcamento->setCurrentText("");
    close();
}

ORVELA_SCREEN("frmIMPRESSAO5", FrmImpressao5);

} // namespace orv
