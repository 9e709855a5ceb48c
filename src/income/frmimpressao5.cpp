#include "income/frmimpressao5.h"
#include "common/barcode.h"
#include "common/shared.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "income/cheques.h"
#include "income/frmcupom.h"
#include "income/tesouraria.h"
#include "platform/ui/layout.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/placement.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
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

// Whether the receipt exists; a number that is empty or not whole is no receipt.
bool reciboExiste(const QString& numero)
{
    try {
        return ExisteRegistro("recibos", "sistema", numero);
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
    txtorcamento->dropDown();
    txtorcamento->setCurrentText(screenBoxText("frmrecibos", "txtficha"));
    txtData->setText(screenBoxText("frmrecibos", "txtvencimento"));
    desenhar();
}

void FrmImpressao5::abertaPor(const QWidget* quem)
{
    if (const auto* painel = qobject_cast<const FrmCupom*>(quem)) {
        m_documento = painel->origem();
        return;
    }
    const bool vale = quem && quem->objectName().compare("frmvale", Qt::CaseInsensitive) == 0;
    m_documento = vale ? "frmvale" : "frmrecibos";
}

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
        if (const auto r = income::reciboPorFicha(ficha)) txtData->setText(r->value("vencimentodt").toString());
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
        // The number box holds a whole number the receipts have (its existence was tested).
        recibo = income::reciboPorFicha(QString::number(numero.trimmed().toLongLong()));
        if (!recibo) throw Error::noCurrentRecord();
    }
    auto* cupom = reg.get<FrmCupom>("frmcupom");
    if (!cupom) {
        conferirCheque({}); // no panel, no cheque: said as one without an amount
        return std::nullopt;
    }
    if (!(daTela ? cupom->chequeParaImprimir(m_documento) : cupom->chequeDoRecibo(*recibo))) return std::nullopt;
    return cupom->cheque->cheque();
}

void FrmImpressao5::imprimir()
{
    const QString numero = txtorcamento->currentText();
    bool existe = false;
    if (!Guarded([&] { existe = reciboExiste(numero); })) return;
    if (existe) {
        // The number only has to exist; the cheque is the one on view. One that cannot be made, or a share that
        // cannot be written, keeps the screen open with its number for another try.
        std::optional<income::Cheque> c;
        if (!Guarded([&] { c = chequeNaTela(numero); }) || !c) return;
        if (!Guarded([&] { income::imprimirCheque(income::kShareCheque, *c, income::kChequeDoRecibo); })) return;
    } else {
        MsgBox("Cupom não cadastrado", Buttons::Ok, Icon::Critical, titulo::kMensagemAoUsuario);
    }
    txtorcamento->setCurrentText("");
    close();
}

ORVELA_SCREEN("frmIMPRESSAO5", FrmImpressao5);

} // namespace orv
