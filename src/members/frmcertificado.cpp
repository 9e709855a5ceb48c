#include "members/frmcertificado.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "members/combolista.h"
#include "members/relatorios.h"
#include "platform/os/ptbr.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orv {

ORVELA_SCREEN("frmcertificado", FrmCertificado);
ORVELA_SCREEN("frminpressao", FrmInpressao);

namespace {
using titulo::kVoved;
const QString kImprimir = QStringLiteral("C:\\OrvelaRel\\Relimprimicertificado.rpt");
const QString kVisualizar = QStringLiteral("C:\\OrvelaRel\\Relvisualizacertificado.rpt");
const QString kTitulo = QStringLiteral("Certificado de Batismo");

std::vector<FieldSpec> campos()
{
    const QString dot = ptbr::kEmptyText;
    return {
        {"Sistema", "txtficha", {}, {}, Inserted},
        {"Ficha", "txtficha", {}, {}, Shown | Inserted},
        {"nome", "TXTNOME", {}, dot},
        {"filiacao", "txtfiliacao", {}, dot},
        {"nascidade", "txtnascidade", {}, dot},
        {"uf2", "txtuf2", {}, dot},
        {"dia", "txtdia", {}, dot},
        {"mes", "txtmes", {}, dot},
        {"ano", "txtano", {}, dot},
        {"dirigente", "txtdirigente", {}, dot},
        {"dia1", "txtdia1", {}, dot},
        {"mes1", "txtmes1", {}, dot},
        {"ano1", "txtano1", {}, dot},
    };
}

std::optional<QString> formula(const QString& ficha) { return formulaDoCodigo("{certificado.sistema}", ficha); }
} // namespace

FrmCertificado::FrmCertificado()
    : RegisterScreen("frmcertificado", " Certificado", DataFile::Main, "certificado", campos())
{
    setKeys({
        {.key = "Novo"},
        {.key = "Salvar", .tip = "Salvar Cadastro"},
        {.key = "Alterar"},
        {.key = "Excluir", .tip = "Excluir Cadastro", .disabled = true},
        {.key = "Carteira", .disabled = true},
        {.key = "Carta", .disabled = true},
        {.key = "Certificado", .disabled = true},
        {.key = "Impressão", .opens = "frminpressao"},
        {.key = "Fechar", .tip = "Fechar Cadastro"},
    });
    auto* frame = addFrame(new QGroupBox(this));
    TXTNOME = tableList(frame, "TXTNOME", {DataFile::Main, "certificado", "nome"}, true,
                        [](const Error& e) { TrataErro(e); });
    txtdia = members::comboDaLista(frame, "txtdia", members::Lista::Dia);
    txtmes = members::comboDaLista(frame, "txtmes", members::Lista::Mes);
    txtano = members::comboDaLista(frame, "txtano", members::Lista::Ano);
    txtdia1 = members::comboDaLista(frame, "txtdia1", members::Lista::Dia);
    txtmes1 = members::comboDaLista(frame, "txtmes1", members::Lista::Mes);
    txtano1 = members::comboDaLista(frame, "txtano1", members::Lista::Ano);
    form().createBoxes(frame);
    txtficha = form().boxAs<QLineEdit>("txtficha");
    txtficha->setMaximumWidth(80);

    auto* titulo = new QLabel(kTitulo, frame);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet("font-size: 16pt; font-weight: bold;");
    Rows rows(frame, [this](const QString& n) { return form().box(n); });
    rows.wide({titulo, {"Ficha nº", "txtficha"}})
        .wide({{"Certificamos que:", "TXTNOME"}})
        .wide({{"Filho de:", "txtfiliacao"}})
        .wide({{"Natural de:", "txtnascidade"}, {"Estado de:", "txtuf2"}})
        .wide({caption("de acordo com seu testemunho publico a sua profissão de fé, foi admitido como membro ")})
        .wide({{"da Igreja, pelo batismo, que foi ministrado pelo pastor:", "txtdirigente"}})
        .wide({{"em nome do Pai, Filho e do Espirito Santo, em ", "txtdia"}, {"de", "txtmes"}, {"de", "txtano"}})
        .wide({{"São Paulo", "txtdia1"}, "txtmes1", "txtano1"});
    rows.finish();

    connect(TXTNOME, &QComboBox::activated, this, &FrmCertificado::escolherNome);
}

void FrmCertificado::load()
{
    RegisterScreen::load();
    // A member register that is not open shows no member: the boxes stay empty.
    if (ScreenRegistry::instance().isLoaded("Frmmembros")) preencherDe("Frmmembros");
    txtficha->setReadOnly(true);
}

void FrmCertificado::preencherDe(const QString& tela)
{
    for (const char* b : {"TXTNOME", "txtfiliacao", "txtnascidade", "txtuf2", "txtdia", "txtmes", "txtano", "txtficha"})
        form().setText(b, screenBoxText(tela, b));
}

void FrmCertificado::novo()
{
    form().clear();
    TXTNOME->setFocus();
}

void FrmCertificado::salvar()
{
    if (TXTNOME->currentText().isEmpty()) {
        close();
        return;
    }
    run([this] {
        const Outcome r = form().insertRow(
            {.question = "Confirma o Certificado de Batismo  de  " + TXTNOME->currentText().toUpper() + " ?",
             .title = kVoved,
             .refused = "Certificado já Existente.   ",
             .refusedBox = "txtficha"});
        if (r == Outcome::Refused) {
            close();
            return;
        }
        if (r != Outcome::Done) return;
        if (oferecerImpressao()) novo();
    });
}

bool FrmCertificado::oferecerImpressao()
{
    const QString ficha = txtficha->text();
    if (MsgBox("Deseja Imprimir o Certificado de  - " + TXTNOME->currentText() + "  Agora ? ", Buttons::YesNo,
               Icon::Question, "Impressão") != AnswerYes)
        return true;
    const auto f = formula(ficha);
    if (!f) return true;
    return Guarded([&] { RunReport({kImprimir, *f, kTitulo, 1}); });
}

void FrmCertificado::alterar()
{
    run([this] {
        const QString n = txtficha->text();
        form().changeRow("Ficha", n,
                         {.question = "Confirma a Alteração do Certificado  -  " + n + "  ?", .title = kVoved});
    });
}

void FrmCertificado::escolherNome(int index)
{
    run([&] { form().showRowAt(TXTNOME->keyAt(index)); });
}

FrmInpressao::FrmInpressao() : Screen("frminpressao", "  Selecione a Impressão")
{
    cmdimprimir = named<QPushButton>("cmdimprimir", "Imprimir", this);
    cmdvisualiza = named<QPushButton>("cmdvisualiza", "Visualiza", this);
    auto* h = new QHBoxLayout(this);
    h->addWidget(cmdimprimir);
    h->addWidget(cmdvisualiza);
    connect(cmdimprimir, &QPushButton::clicked, this, &FrmInpressao::imprimir);
    connect(cmdvisualiza, &QPushButton::clicked, this, &FrmInpressao::visualizar);
}

void FrmInpressao::imprimir()
{
    members::executarRelatorio(kImprimir, formula(screenBoxText("frmcertificado", "txtficha")), kTitulo, 1);
}

void FrmInpressao::visualizar()
{
    members::executarRelatorio(kVisualizar, formula(screenBoxText("frmcertificado", "txtficha")), kTitulo, 0);
}

} // namespace orv
