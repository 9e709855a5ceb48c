#include "members/frmcertificado.h"
#include "common/reportrun.h"
#include "common/titulos.h"
#include "common/trataerro.h"
#include "members/combolista.h"
#include "members/relatorios.h"
#include "platform/os/ptbr.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "platform/ui/typedboxes.h"
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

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

// The boxes the certificate takes from the member's screen.
const QString kDoMembro[] = {"TXTNOME", "txtfiliacao", "txtnascidade", "txtuf2",
                             "txtdia",  "txtmes",      "txtano",       "txtficha"};

std::optional<QString> formula(const QString& ficha) { return formulaDoCodigo("{certificado.sistema}", ficha); }

// A day its month lacks ("31 de FEVEREIRO"): a number of a day and a month that make no day of the
// calendar. A free text kept from earlier ("dia 2") prints as it was stored.
bool diaQueOMesNaoTem(const QString& dia, const QString& mes, const QString& ano)
{
    return dayMonthYearFault(dia, mes, ano) == 1 && dayMonthYearFault(dia, {}, {}) == 0;
}

// The stored certificate of a member's number: by its number field, which the prints select on ("7 " kept
// as the text of 7 is the same certificate); by the text itself when it is no number.
std::optional<QSqlRecord> certificadoDe(const RegisterForm& form, const QString& ficha)
{
    const QString n = ficha.trimmed();
    if (n.isEmpty()) return std::nullopt;
    bool numero = false;
    const qlonglong sistema = n.toLongLong(&numero);
    return numero ? form.firstWhere("Sistema", sistema) : form.firstWhere("Ficha", n);
}

// The certificate prints as stored: one the certificate screen shows otherwise is refused, said. It is named by the
// number its screen shows.
bool comoGravado(const QString& arquivo, const QString& sistema)
{
    const auto* tela = qobject_cast<const FrmCertificado*>(ScreenRegistry::instance().loaded("frmcertificado"));
    if (!tela) return true;
    const QString n = tela->txtficha->text().trimmed();
    return tela->printsAsStored(arquivo, "Sistema", sistema.trimmed(),
                                {n.isEmpty() ? QStringLiteral("o certificado") : "o certificado " + n, false,
                                 "escolha-o de novo em " + tela->form().caption("TXTNOME")});
}

// The record number a print of the certificate screen is for: the certificate it shows, in whatever text its number
// is kept (none included); the number its box holds while it shows none (every certificate when empty).
QString numeroDaImpressao()
{
    const auto* tela = qobject_cast<const FrmCertificado*>(ScreenRegistry::instance().loaded("frmcertificado"));
    if (tela && tela->form().shownRowId().isValid()) return tela->form().loadedKey("Sistema");
    return screenBoxText("frmcertificado", "txtficha");
}

// A number with no certificate stored (a member's, copied by the route from the member screens) would print an
// empty page: said instead, with the way to store it, and false.
bool temCertificado(const QString& ficha)
{
    auto* tela = qobject_cast<FrmCertificado*>(ScreenRegistry::instance().loaded("frmcertificado"));
    bool numero = false;
    ficha.trimmed().toLongLong(&numero);
    if (!tela || !numero) return true;
    std::optional<QSqlRecord> r;
    if (!Guarded([&] { r = certificadoDe(tela->form(), ficha); })) return false;
    if (r) return true;
    MsgBox("A ficha " + ficha.trimmed() + " não tem certificado gravado: clique em Salvar para gravá-lo antes de " +
               "imprimir.",
           Buttons::Ok, Icon::Warning, titulo::kAdvertencia);
    return false;
}

// The stored certificate of that number prints no day its month lacks; otherwise "Digite uma data
// válida." and false: the certificate is mended and changed first.
bool datasImprimiveis(const QString& ficha)
{
    auto* tela = qobject_cast<FrmCertificado*>(ScreenRegistry::instance().loaded("frmcertificado"));
    if (!tela || ficha.trimmed().isEmpty()) return true;
    std::optional<QSqlRecord> r;
    if (!Guarded([&] { r = certificadoDe(tela->form(), ficha); }) || !r) return true;
    const auto campo = [&](const char* c) { return r->value(c).toString(); };
    if (!diaQueOMesNaoTem(campo("dia"), campo("mes"), campo("ano")) &&
        !diaQueOMesNaoTem(campo("dia1"), campo("mes1"), campo("ano1")))
        return true;
    MsgBox(kValidDate, Buttons::Ok, Icon::Warning, QStringLiteral("Advertência"));
    return false;
}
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
    // The baptism's date and the certificate's own: checked once typed, and a certificate is never
    // stored with a day its month lacks, whether typed or copied from the member.
    form().keepsDayMonthYear("txtdia", "txtmes", "txtano");
    form().keepsDayMonthYear("txtdia1", "txtmes1", "txtano1");
    form().setBoxCheck([this] {
        for (const auto& [dia, mes, ano] : {std::array{txtdia, txtmes, txtano}, std::array{txtdia1, txtmes1, txtano1}})
            if (diaQueOMesNaoTem(dia->currentText(), mes->currentText(), ano->currentText()))
                return holdsDayMonthYear(dia, mes, ano);
        return true;
    });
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
    // The baptism's parts, each under the word the user reads before it ("em", "de", "de"), told apart.
    form().setCaption("txtdia", "em (dia do batismo)");
    form().setCaption("txtmes", "de (mês do batismo)");
    form().setCaption("txtano", "de (ano do batismo)");

    connect(TXTNOME, &QComboBox::activated, this, &FrmCertificado::escolherNome);
}

void FrmCertificado::load()
{
    RegisterScreen::load();
    // A member register that is not open shows no member: the boxes stay empty.
    if (ScreenRegistry::instance().isLoaded("Frmmembros")) preencherDe("Frmmembros");
    txtficha->setReadOnly(true);
    // Where Novo starts a certificate: the name it certifies.
    TXTNOME->setFocus();
}

void FrmCertificado::preencherDe(const QString& tela)
{
    for (const QString& b : kDoMembro) form().setText(b, screenBoxText(tela, b));
    // The member shown is the one the certificate is of, whatever its number box holds: its record number, in
    // whatever text its card keeps it.
    if (const auto* membros = qobject_cast<const RegisterScreen*>(ScreenRegistry::instance().loaded(tela)))
        if (const QString n = membros->form().loadedKey("Sistema"); !n.isEmpty()) txtficha->setText(n);
    // The member's number is that of the certificate the prints and "Alterar" reach: the boxes stand for it
    // once stored, so that a print of it while they show something else is refused as on any other route.
    std::optional<QSqlRecord> gravado;
    run([&] { gravado = certificadoDe(form(), txtficha->text()); });
    // The certificate's own boxes (the pastor, the place and date) show the stored certificate's, or nothing
    // for a member without one; a box the member leaves empty, or writes as the certificate does in other
    // letters or digits ("janeiro" for "JANEIRO", "5" for "05"), shows what the certificate holds. So the
    // certificate nobody changed prints, and "Alterar" stores no box this copy left empty over a stored value
    // nor rewrites a value that means the same.
    for (const FieldSpec& f : form().fields()) {
        if (!(f.use & Updated) || f.field.isEmpty()) continue;
        const QString nele = gravado ? gravado->value(f.field).toString() : QString();
        const QString doMembro = form().text(f.box);
        if (!std::count(std::begin(kDoMembro), std::end(kDoMembro), f.box)) form().setText(f.box, nele);
        else if (!readAlike(nele, {}) && (readAlike(doMembro, {}) || readAlike(doMembro, nele, Reading::Written)))
            form().setText(f.box, nele);
    }
    // The baptism as the member's card keeps it: a free text passes, a day its month lacks does not.
    form().dayMonthYearGiven();
    form().standsFor(gravado.value_or(QSqlRecord()));
}

void FrmCertificado::abrirDoMembro(const QString& tela)
{
    if (const auto* membros = qobject_cast<const RegisterScreen*>(ScreenRegistry::instance().loaded(tela))) {
        const StepOnRecord abrir{"o certificado seria", "abrir o certificado", true};
        if (!membros->rowToPrint(
                "Ficha", membros->form().text("txtficha"), "txtficha",
                [membros](const QString& n) { return membros->card(n); }, abrir))
            return;
    }
    // Its loading fills it from the member register; the consultation screen's member is its own.
    auto* c = ScreenRegistry::instance().get<FrmCertificado>("frmcertificado");
    if (c && tela != QLatin1String("Frmmembros")) c->preencherDe(tela);
    ScreenRegistry::instance().show("frmcertificado", ShowMode::Modal);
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
    if (!f || !datasImprimiveis(ficha)) return true;
    return Guarded([&] { RunReport({kImprimir, *f, kTitulo, 1}); });
}

void FrmCertificado::alterar()
{
    run([this] {
        const QString n = txtficha->text();
        const ChangeSteps passos{.question = "Confirma a Alteração do Certificado  -  " + n + "  ?",
                                 .title = kVoved,
                                 .notFound = "A ficha " + n.trimmed() +
                                             " não tem certificado gravado: nada foi alterado. Clique em Salvar para "
                                             "gravá-lo."};
        // The certificate shown, by its row, whatever text its number is kept in (its number box is not typed in).
        if (form().shownRowId().isValid()) {
            form().changeRow("rowid", form().shownRowId(), passos);
            return;
        }
        // None shown (after Novo): no certificate is the one meant.
        if (n.trimmed().isEmpty()) {
            MsgBox("Nenhum certificado foi alterado: escolha um em " + form().caption("TXTNOME") + ".", Buttons::Ok,
                   Icon::Warning, titulo::kAdvertencia);
            return;
        }
        // A member's number, as the prints select it.
        bool numero = false;
        const qlonglong sistema = n.trimmed().toLongLong(&numero);
        form().changeRow(numero ? "Sistema" : "Ficha", numero ? QVariant(sistema) : QVariant(n), passos);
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

void FrmInpressao::imprimir() { imprimirComo(kImprimir, 1); }

void FrmInpressao::visualizar() { imprimirComo(kVisualizar, 0); }

void FrmInpressao::imprimirComo(const QString& arquivo, int destino)
{
    const QString ficha = numeroDaImpressao();
    if (comoGravado(arquivo, ficha) && temCertificado(ficha) && datasImprimiveis(ficha))
        members::executarRelatorio(arquivo, formula(ficha), kTitulo, destino);
}

} // namespace orv
