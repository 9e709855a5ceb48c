#include "common/extenso.h"
#include "fiscal/frmfolha.h"
#include "income/frmcupom.h"
#include "income/frmimpressao5.h"
#include "income/frmrecibos.h"
#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QComboBox>
#include <QPushButton>

// Every road that numbers, prints or records a cheque, each driven as the user drives it with letters in
// its amount box, with an amount typed and the box not left, with nothing typed, and without a payee.
namespace orv::test {
namespace {

enum class Caso { Letras, Digitado, Vazio, SemFavorecido };

const QString kFavorecido = QStringLiteral("JOSÉ CONCEIÇÃO");
const QString kNumeros = QStringLiteral("Este Campo só aceita NUMEROS");
const QString kSemValor = QStringLiteral("Informe o valor do cheque.");
const QString kSemFavorecido = QStringLiteral("Informe o favorecido do cheque.");
const QString kConfirma = QStringLiteral("Confirma Inclusão dos dados da Ficha 18 ?");

// What a cheque made on the road leaves behind.
enum Feito {
    Numero = 1,     // a number taken from the counter
    Registro = 2,   // a CHEQUE row
    Impressao = 4,  // the cheque's text on the cheque printer's share
    Relatorio = 8,  // the receipt's cheque copy run
    Impressora = 16 // the cheque printer opened
};

class RotasCheque;

struct Celula {
    const char* rota;
    Caso caso;
    QStringList mensagens;
    const char* valor; // the amount the cheque is made for, as recorded or printed; nullptr: none is made
    const char* caixa; // what the amount box reads after a refusal of letters; nullptr: not asked
};

void PrintTo(const Celula& c, std::ostream* os) { *os << c.rota << " / " << int(c.caso); }

class RotasCheque : public OrvelaTest, public ::testing::WithParamInterface<Celula> {
public:
    struct Rota {
        const char* nome;
        void (RotasCheque::*preparar)(Caso);
        void (RotasCheque::*acionar)();
        QLineEdit* (RotasCheque::*caixaDoValor)();
        int feito;
    };
    static const Rota kRotas[];

protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"folha", "cheques"});
        loginAs("ANA");
        // The receipt whose number the cheque printer is given.
        db::execute(DataFile::Main, "INSERT INTO Recibos (Sistema, Ficha, vencimentodt) VALUES (17, '17', ?)",
                    {QDate::currentDate().toString("dd/MM/yyyy")});
    }

    static void ativar(QWidget* w)
    {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
    // A click in the box, what it holds selected, and the text typed over it (or deleted); the box is not left.
    static void porCima(QWidget* caixa, const QString& texto)
    {
        QWidget* janela = caixa->window();
        ativar(janela);
        userClick(caixa);
        auto* linha = qobject_cast<QComboBox*>(caixa) ? static_cast<QComboBox*>(caixa)->lineEdit()
                                                      : qobject_cast<QLineEdit*>(caixa);
        linha->selectAll();
        if (texto.isEmpty()) userKey(janela, Qt::Key_Backspace);
        else userTypes(janela, texto);
    }

    // The receipt or voucher screen as the case leaves it: the payee typed, and the amount typed into the
    // box its save stores (the total; a voucher's value), that box not left.
    void documento(const QString& nome, Caso caso, const QString& valor = "1.234,56")
    {
        doc = screenAs<FrmRecibos>(nome);
        ativar(doc);
        if (caso != Caso::Vazio && caso != Caso::SemFavorecido) typeText(doc->TXTNOME, kFavorecido);
        QLineEdit* caixa = nome == "frmvale" ? doc->txtvalor : doc->Text1;
        if (caso == Caso::Letras) porCima(caixa, "abc");
        else if (caso != Caso::Vazio) porCima(caixa, valor);
    }
    void recibo(Caso caso) { documento("frmrecibos", caso); }
    void vale(Caso caso) { documento("frmvale", caso); }
    QLineEdit* totalDoDocumento() { return doc->Text1; }
    QLineEdit* valorDoDocumento() { return doc->txtvalor; }

    // "Cheque" chosen as the form of payment.
    void escolherCheque()
    {
        doc->txtforma->dropDown();
        ASSERT_TRUE(doc->txtforma->choose("Cheque"));
    }
    // The document's "Cheque" key, then "IMPRIMIR CHEQUE" on the panel it opens.
    void painelDoDocumento()
    {
        ativar(doc);
        doc->Toolbar1->press("Cheque");
        painel = screenAs<FrmCupom>("frmcupom");
        ASSERT_TRUE(painel && painel->isVisible());
        userClick(painel->cheque->Command5);
    }

    // The panel over a receipt of 100,00 to the payee (over an untouched one for the empty case), and the
    // clerk's own typing in its boxes.
    void mesa(Caso caso)
    {
        doc = screenAs<FrmRecibos>("frmrecibos");
        ativar(doc);
        if (caso != Caso::Vazio) {
            typeText(doc->TXTNOME, kFavorecido);
            porCima(doc->Text1, "100,00");
        }
        doc->Toolbar1->press("Cheque");
        painel = screenAs<FrmCupom>("frmcupom");
        ASSERT_TRUE(painel);
        ASSERT_EQ(painel->cheque->TXTVALOR->text(), caso == Caso::Vazio ? "" : "(100,00)");
        if (caso == Caso::Letras) porCima(painel->cheque->TXTVALOR, "abc");
        else if (caso == Caso::Digitado) porCima(painel->cheque->TXTVALOR, "1.234,56");
        else if (caso == Caso::SemFavorecido) porCima(painel->cheque->TXTNOMECHEQUE, "");
    }
    void imprimirNaMesa() { userClick(painel->cheque->Command5); }
    QLineEdit* valorDaMesa() { return painel->cheque->TXTVALOR; }

    // F9 on the receipt screen, the receipt's number chosen on the cheque printer, "&IMPRIMIR".
    void impressora()
    {
        userKey(doc, Qt::Key_F9);
        auto* p = screenAs<FrmImpressao5>("frmIMPRESSAO5");
        ASSERT_TRUE(p && p->isVisible());
        p->txtorcamento->dropDown();
        ASSERT_TRUE(p->txtorcamento->choose("17"));
        ativar(p);
        userClick(p->cmdImpressao);
    }

    // The payroll card of 530,00 loaded from Nome under the month 15/12/2026, then the case's typing: letters
    // in Condução, 3000 in Vr. Subsídio, a new card saved (the form emptied), the name deleted.
    void folha(Caso caso)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO folha (CODFOLHA, CODFOLHANUM, nome, SUBSIDIO, CONDUCAO, VALE, DIZIMO, Adiantamento, "
                    "Total) VALUES ('1', 1, ?, '1.000,00', '50,00', '20,00', '100,00', '400,00', '530,00')",
                    {kFavorecido});
        cartao = screenAs<FrmFolha>("FRMFOLHA");
        ativar(cartao);
        userClick(cartao->txtreferente);
        userTypes(cartao, "15122026");
        cartao->TXTNOME->dropDown();
        ASSERT_TRUE(cartao->TXTNOME->choose(kFavorecido));
        ASSERT_EQ(cartao->TXTTOTAL->text(), "530,00");
        prompter.clear(); // the name is no minister's
        switch (caso) {
        case Caso::Letras: porCima(cartao->TXTCONDUCAO, "abc"); break;
        case Caso::Digitado: porCima(cartao->TXTSUBSIDIO, "3000"); break;
        case Caso::SemFavorecido: porCima(cartao->TXTNOME, ""); break;
        case Caso::Vazio:
            userClick(cartao->cmdnovo);
            porCima(cartao->TXTNOME, "MARIA");
            porCima(cartao->TXTSUBSIDIO, "1.000,00");
            userClick(cartao->Text5); // the pay worked out as the focus moves on
            userClick(cartao->TXTTOTAL);
            prompter.answers = {AnswerYes};
            userClick(cartao->cmdsalvar);
            ASSERT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 2 ?"});
            ASSERT_EQ(cartao->TXTNOME->currentText(), "");
            prompter.clear();
            break;
        }
    }
    void chequeDaFolha() { userClick(cartao->Command17); }
    QLineEdit* conducao() { return cartao->TXTCONDUCAO; }

    // The receipt saved, and "RECIBO COPIA DE CHEQUE" on the print dialog the save shows.
    void copiaDoCheque()
    {
        modal.on("frmrelreciboZervo", [](QWidget* w) { w->findChild<QPushButton*>("Command4")->click(); });
        prompter.answers = {AnswerYes};
        doc->Toolbar1->press("Salvar");
    }

    FrmRecibos* doc = nullptr;
    FrmCupom* painel = nullptr;
    FrmFolha* cartao = nullptr;
};

const RotasCheque::Rota RotasCheque::kRotas[] = {
    {"Recibos: Forma de Pag. Cheque", &RotasCheque::recibo, &RotasCheque::escolherCheque,
     &RotasCheque::totalDoDocumento, Numero},
    {"Vales: Forma de Pag. Cheque", &RotasCheque::vale, &RotasCheque::escolherCheque, &RotasCheque::valorDoDocumento,
     Numero},
    {"Recibos: Cheque, IMPRIMIR CHEQUE", &RotasCheque::recibo, &RotasCheque::painelDoDocumento,
     &RotasCheque::totalDoDocumento, Registro | Impressora},
    {"Vales: Vales, IMPRIMIR CHEQUE", &RotasCheque::vale, &RotasCheque::painelDoDocumento,
     &RotasCheque::valorDoDocumento, Registro | Impressora},
    {"Painel: IMPRIMIR CHEQUE", &RotasCheque::mesa, &RotasCheque::imprimirNaMesa, &RotasCheque::valorDaMesa,
     Registro | Impressora},
    {"Recibos: F9, IMPRIMIR", &RotasCheque::recibo, &RotasCheque::impressora, &RotasCheque::totalDoDocumento,
     Impressao},
    {"Folha: CHEQUE", &RotasCheque::folha, &RotasCheque::chequeDaFolha, &RotasCheque::conducao,
     Numero | Registro | Impressao},
    {"Recibos: Salvar, RECIBO COPIA DE CHEQUE", &RotasCheque::recibo, &RotasCheque::copiaDoCheque,
     &RotasCheque::totalDoDocumento, Relatorio},
};

// Letters in a receipt's or voucher's amount box are refused as they are typed, and the box emptied.
const QStringList kLetrasApagadas{kNumeros, kNumeros, kNumeros};

const Celula kCelulas[] = {
    {"Recibos: Forma de Pag. Cheque", Caso::Letras, kLetrasApagadas + QStringList{kSemValor}, nullptr, ""},
    {"Recibos: Forma de Pag. Cheque", Caso::Digitado, {}, "1.234,56", nullptr},
    {"Recibos: Forma de Pag. Cheque", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Recibos: Forma de Pag. Cheque", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},

    {"Vales: Forma de Pag. Cheque", Caso::Letras, kLetrasApagadas + QStringList{kSemValor}, nullptr, ""},
    {"Vales: Forma de Pag. Cheque", Caso::Digitado, {}, "1.234,56", nullptr},
    {"Vales: Forma de Pag. Cheque", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Vales: Forma de Pag. Cheque", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},

    {"Recibos: Cheque, IMPRIMIR CHEQUE", Caso::Letras, kLetrasApagadas + QStringList{kSemValor}, nullptr, ""},
    {"Recibos: Cheque, IMPRIMIR CHEQUE", Caso::Digitado, {}, "(1.234,56)", nullptr},
    {"Recibos: Cheque, IMPRIMIR CHEQUE", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Recibos: Cheque, IMPRIMIR CHEQUE", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},

    {"Vales: Vales, IMPRIMIR CHEQUE", Caso::Letras, kLetrasApagadas + QStringList{kSemValor}, nullptr, ""},
    {"Vales: Vales, IMPRIMIR CHEQUE", Caso::Digitado, {}, "(1.234,56)", nullptr},
    {"Vales: Vales, IMPRIMIR CHEQUE", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Vales: Vales, IMPRIMIR CHEQUE", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},

    // The clerk's letters stay in the panel's amount box, for the clerk to mend.
    {"Painel: IMPRIMIR CHEQUE", Caso::Letras, {kNumeros}, nullptr, "abc"},
    {"Painel: IMPRIMIR CHEQUE", Caso::Digitado, {}, "(1.234,56)", nullptr},
    {"Painel: IMPRIMIR CHEQUE", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Painel: IMPRIMIR CHEQUE", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},

    {"Recibos: F9, IMPRIMIR", Caso::Letras, kLetrasApagadas + QStringList{kSemValor}, nullptr, ""},
    {"Recibos: F9, IMPRIMIR", Caso::Digitado, {}, "(1.234,56)", nullptr},
    {"Recibos: F9, IMPRIMIR", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Recibos: F9, IMPRIMIR", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},

    // The payroll's total is worked out afresh from the amounts as the boxes read: 3.000,00 + 50,00 - 20,00 -
    // 100,00 - 400,00.
    {"Folha: CHEQUE", Caso::Letras, {kNumeros}, nullptr, "abc"},
    {"Folha: CHEQUE", Caso::Digitado, {}, "2.530,00", nullptr},
    {"Folha: CHEQUE", Caso::Vazio, {kSemValor}, nullptr, nullptr},
    {"Folha: CHEQUE", Caso::SemFavorecido, {kSemFavorecido}, nullptr, nullptr},

    // The copy shows the receipt as the save stored it: "0" and "." for an empty total and payee.
    {"Recibos: Salvar, RECIBO COPIA DE CHEQUE", Caso::Letras, kLetrasApagadas + QStringList{kConfirma, kSemValor},
     nullptr, nullptr},
    {"Recibos: Salvar, RECIBO COPIA DE CHEQUE", Caso::Digitado, {kConfirma}, "1.234,56", nullptr},
    {"Recibos: Salvar, RECIBO COPIA DE CHEQUE", Caso::Vazio, {kConfirma, kSemValor}, nullptr, nullptr},
    {"Recibos: Salvar, RECIBO COPIA DE CHEQUE", Caso::SemFavorecido, {kConfirma, kSemFavorecido}, nullptr, nullptr},
};

const RotasCheque::Rota& rota(const char* nome)
{
    for (const auto& r : RotasCheque::kRotas)
        if (QLatin1String(r.nome) == QLatin1String(nome)) return r;
    throw std::logic_error(nome);
}

} // namespace

TEST_P(RotasCheque, MakesAChequeOnlyForAnAmountAboveZeroAndAPayee)
{
    const Celula& c = GetParam();
    const Rota& r = rota(c.rota);
    (this->*r.preparar)(c.caso);
    (this->*r.acionar)();
    EXPECT_EQ(prompter.texts(), c.mensagens);
    if (c.caixa) EXPECT_EQ((this->*r.caixaDoValor)()->text(), c.caixa);

    const bool feito = c.valor != nullptr;
    const QString valor = feito ? QString::fromUtf8(c.valor) : QString();
    const QString palavras = Extenso(QString(valor).remove('(').remove(')'));
    const auto espera = [&](int f) { return feito && (r.feito & f); };

    EXPECT_EQ(rowCount(DataFile::Main, "numcheque"), espera(Numero) ? 1 : 0);
    ASSERT_EQ(rowCount(DataFile::Main, "CHEQUE"), espera(Registro) ? 1 : 0);
    if (espera(Registro)) {
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT Valor FROM CHEQUE"), QStringList{valor});
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT Extenso FROM CHEQUE"), QStringList{palavras});
        EXPECT_EQ(firstColumn(DataFile::Main, "SELECT NOMECHEQUE FROM CHEQUE"), QStringList{kFavorecido});
    }
    ASSERT_EQ(shares.jobs.size(), espera(Impressao) ? 1u : 0u);
    if (espera(Impressao)) {
        // The amount from column 57, the words, and the payee, as the share is given them.
        const QByteArray texto = shares.jobs[0].data;
        EXPECT_TRUE(texto.contains("\r\n" + QByteArray(56, ' ') + valor.toLatin1() + "\r\n") ||
                    texto.startsWith(QByteArray(56, ' ') + valor.toLatin1() + "\r\n"))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains("\r\n" + QByteArray(12, ' ') + palavras.toLatin1() + "\r\n"));
        EXPECT_TRUE(texto.contains("\r\n" + QByteArray(7, ' ') + kFavorecido.toLatin1() + "\r\n"));
    }
    ASSERT_EQ(reports.runs.size(), espera(Relatorio) ? 1u : 0u);
    if (espera(Relatorio)) {
        EXPECT_TRUE(reports.runs[0].reportFile.endsWith("RelreciboZERVOcopia.rpt"));
        EXPECT_EQ(reports.runs[0].selectionFormula, "{recibos.sistema}=18");
        EXPECT_EQ(storedRow(DataFile::Main, "Recibos", "Ficha", "18")["Text1"], valor);
    }
    QWidget* impressora = ScreenRegistry::instance().loaded("frmIMPRESSAO5");
    if (r.feito & Impressora) EXPECT_EQ(impressora && impressora->isVisible(), feito);
    // The numbered roads show the number they took.
    if (espera(Numero)) {
        QLineEdit* numero = doc ? doc->txtncheque : cartao->txtnumcheque;
        EXPECT_EQ(numero->text(), "1");
    }
    // The payroll shows the total and words it printed.
    if (cartao && feito) {
        EXPECT_EQ(cartao->TXTTOTAL->text(), valor);
        EXPECT_EQ(cartao->TXTEXTENSO->text(), palavras);
    }
}

namespace {
std::string nomeDaCelula(const ::testing::TestParamInfo<Celula>& i)
{
    static const char* const casos[] = {"Letras", "Digitado", "Vazio", "SemFavorecido"};
    std::string nome;
    for (const char* c = i.param.rota; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) nome += *c;
    return nome + "_" + casos[int(i.param.caso)];
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Rotas, RotasCheque, ::testing::ValuesIn(kCelulas), nomeDaCelula);

} // namespace orv::test
