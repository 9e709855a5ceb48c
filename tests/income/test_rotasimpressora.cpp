#include "common/extenso.h"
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
#include <tuple>

// The cheque printer left open once what opened it is closed: the cheque panel, the voucher or receipt screen,
// the daily cash. Its "&IMPRIMIR" prints the cheque still on view (the panel's, else the one the panel copies
// from the receipt or voucher screen on view), else that of the stored receipt or voucher its number box names
// (a voucher's cheque is tested among the vouchers), checked as every cheque is; or it says why not and stays
// open. It never closes without printing or saying so. Opened by the panel's "IMPRIMIR CHEQUE", the cheque it
// prints is recorded, once.
namespace orv::test {
namespace {

const QString kSemValor = QStringLiteral("Informe o valor do cheque.");
const QString kNaoCadastrado = QStringLiteral("Cupom não cadastrado");

struct Celula {
    const char* rota;
    const char* numero; // typed into the printer's "Nº :"
    const char* valor;  // the amount printed; nullptr: nothing is printed
    const char* nominal;
    QStringList mensagens;
};

void PrintTo(const Celula& c, std::ostream* os) { *os << c.rota << " / " << c.numero; }

class ImpressoraAberta : public OrvelaTest, public ::testing::WithParamInterface<Celula> {
public:
    struct Rota {
        const char* nome;
        void (ImpressoraAberta::*abrir)();
        QStringList fechadas; // closed, in this order, once the printer is open
        bool registra;        // opened by "IMPRIMIR CHEQUE": the cheque printed is recorded
    };
    static const Rota kRotas[];

protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"cheques"});
        loginAs("ANA");
        // Receipt 1 of 400,00 to JOSÉ and voucher 1 of 180,00 to MARIA DAS DORES; receipt and voucher 2 saved
        // blank, as a save stores an empty total and payee.
        const std::tuple<const char*, const char*, const char*, const char*, const char*> documentos[] = {
            {"Recibos", "JOSÉ CONCEIÇÃO", "400,00", "05/03/2026", "06/03/2026"},
            {"RecibosVale", "MARIA DAS DORES", "180,00", "07/03/2026", "08/03/2026"}};
        for (const auto& [tabela, nome, valor, data, outra] : documentos) {
            db::execute(
                DataFile::Main,
                QString("INSERT INTO %1 (Sistema, Ficha, nome, Text1, Text2, VENCIMENTO, vencimentodt, NcheQue) "
                        "VALUES (1, '1', ?, ?, ?, ?, ?, '0')")
                    .arg(tabela),
                {QString::fromUtf8(nome), valor, Extenso(valor), data, data});
            db::execute(DataFile::Main,
                        QString("INSERT INTO %1 (Sistema, Ficha, nome, Text1, Text2, VENCIMENTO) VALUES (2, '2', '.', "
                                "'0', '.', ?)")
                            .arg(tabela),
                        {outra});
        }
    }

    static void ativar(QWidget* w)
    {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
    }
    // The payee and the amount typed into the screen as the user types them, the amount box not left.
    FrmRecibos* documento(const QString& nome, const QString& favorecido, const QString& valor)
    {
        auto* doc = screenAs<FrmRecibos>(nome);
        ativar(doc);
        typeText(doc->TXTNOME, favorecido);
        userClick(nome == "frmvale" ? doc->txtvalor : doc->Text1);
        userTypes(doc, valor);
        return doc;
    }
    // The document's "Cheque" key ("Vales" on the voucher screen) and "IMPRIMIR CHEQUE" on the panel.
    void pelaMesa(FrmRecibos* doc)
    {
        doc->Toolbar1->press("Cheque");
        auto* painel = screenAs<FrmCupom>("frmcupom");
        ativar(painel);
        userClick(painel->cheque->Command5);
    }
    void mesaDoRecibo() { pelaMesa(documento("frmrecibos", "MARIA", "250,00")); }
    void mesaDoVale() { pelaMesa(documento("frmvale", "ANA", "150,00")); }
    void f9NoRecibo() { userKey(documento("frmrecibos", "MARIA", "250,00"), Qt::Key_F9); }
    void f9NoVale() { userKey(documento("frmvale", "ANA", "150,00"), Qt::Key_F9); }
    void f9NoCaixa()
    {
        QWidget* caixa = ScreenRegistry::instance().screen("frmlancamentosdiarios");
        ativar(caixa);
        userKey(caixa, Qt::Key_F9);
    }

    static void fechar(const QString& nome)
    {
        QWidget* w = ScreenRegistry::instance().loaded(nome);
        ASSERT_NE(w, nullptr) << nome.toStdString();
        if (auto* painel = qobject_cast<FrmCupom*>(w)) userClick(painel->Command15);
        else if (auto* doc = qobject_cast<FrmRecibos*>(w)) doc->Toolbar1->press("Fechar");
        else w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(ScreenRegistry::instance().isLoaded(nome) && ScreenRegistry::instance().loaded(nome)->isVisible());
    }
};

const ImpressoraAberta::Rota ImpressoraAberta::kRotas[] = {
    {"Recibos: Cheque, IMPRIMIR CHEQUE, painel fechado", &ImpressoraAberta::mesaDoRecibo, {"frmcupom"}, true},
    {"Recibos: Cheque, IMPRIMIR CHEQUE, painel e recibos fechados",
     &ImpressoraAberta::mesaDoRecibo,
     {"frmcupom", "frmrecibos"},
     true},
    {"Vales: Vales, IMPRIMIR CHEQUE, painel fechado", &ImpressoraAberta::mesaDoVale, {"frmcupom"}, true},
    {"Vales: Vales, IMPRIMIR CHEQUE, painel e vales fechados",
     &ImpressoraAberta::mesaDoVale,
     {"frmcupom", "frmvale"},
     true},
    {"Recibos: F9, recibos fechado", &ImpressoraAberta::f9NoRecibo, {"frmrecibos"}, false},
    {"Vales: F9", &ImpressoraAberta::f9NoVale, {}, false},
    {"Vales: F9, vales fechado", &ImpressoraAberta::f9NoVale, {"frmvale"}, false},
    {"Lancamentos Diarios: F9, fechado", &ImpressoraAberta::f9NoCaixa, {"frmlancamentosdiarios"}, false},
};

// With the screen its cheque was copied from on view, the printer prints that screen's cheque whatever stored
// receipt (or voucher) its number names; with neither that screen nor the panel on view, the stored document's own
// cheque, or why it has none. A voucher's number is a voucher's: 3 is none.
const Celula kCelulas[] = {
    {"Recibos: Cheque, IMPRIMIR CHEQUE, painel fechado", "1", "(250,00)", "MARIA", {}},
    {"Recibos: Cheque, IMPRIMIR CHEQUE, painel fechado", "2", "(250,00)", "MARIA", {}},
    {"Recibos: Cheque, IMPRIMIR CHEQUE, painel e recibos fechados", "1", "(400,00)", "JOSÉ CONCEIÇÃO", {}},
    {"Recibos: Cheque, IMPRIMIR CHEQUE, painel e recibos fechados", "2", nullptr, nullptr, {kSemValor}},
    {"Vales: Vales, IMPRIMIR CHEQUE, painel fechado", "1", "(150,00)", "ANA", {}},
    {"Vales: Vales, IMPRIMIR CHEQUE, painel fechado", "3", nullptr, nullptr, {kNaoCadastrado}},
    // The panel and the voucher closed, Nº 1.
    {"Vales: Vales, IMPRIMIR CHEQUE, painel e vales fechados", "1", "(180,00)", "MARIA DAS DORES", {}},
    {"Vales: Vales, IMPRIMIR CHEQUE, painel e vales fechados", "2", nullptr, nullptr, {kSemValor}},
    {"Recibos: F9, recibos fechado", "1", "(400,00)", "JOSÉ CONCEIÇÃO", {}},
    {"Recibos: F9, recibos fechado", "2", nullptr, nullptr, {kSemValor}},
    {"Vales: F9", "1", "(150,00)", "ANA", {}},
    {"Vales: F9, vales fechado", "1", "(180,00)", "MARIA DAS DORES", {}},
    {"Vales: F9, vales fechado", "2", nullptr, nullptr, {kSemValor}},
    {"Vales: F9, vales fechado", "3", nullptr, nullptr, {kNaoCadastrado}},
    {"Lancamentos Diarios: F9, fechado", "1", "(400,00)", "JOSÉ CONCEIÇÃO", {}},
    {"Lancamentos Diarios: F9, fechado", "2", nullptr, nullptr, {kSemValor}},
    {"Lancamentos Diarios: F9, fechado", "3", nullptr, nullptr, {kNaoCadastrado}},
};

const ImpressoraAberta::Rota& rota(const char* nome)
{
    for (const auto& r : ImpressoraAberta::kRotas)
        if (QLatin1String(r.nome) == QLatin1String(nome)) return r;
    throw std::logic_error(nome);
}

} // namespace

TEST_P(ImpressoraAberta, PrintsTheChequeOnViewOrTheStoredReceiptsOrSaysWhyNot)
{
    const Celula& c = GetParam();
    const Rota& r = rota(c.rota);
    (this->*r.abrir)();
    auto* impressora = qobject_cast<FrmImpressao5*>(ScreenRegistry::instance().loaded("frmIMPRESSAO5"));
    ASSERT_TRUE(impressora && impressora->isVisible());
    for (const QString& nome : r.fechadas) {
        fechar(nome);
        if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(impressora->isVisible());
    const int registrados = rowCount(DataFile::Main, "CHEQUE");
    shares.jobs.clear();
    prompter.clear();

    // "Nº :" typed over, then "&IMPRIMIR".
    ativar(impressora);
    userClick(impressora->txtorcamento);
    impressora->txtorcamento->lineEdit()->selectAll();
    userTypes(impressora, c.numero);
    userClick(impressora->cmdImpressao);

    EXPECT_EQ(prompter.texts(), c.mensagens);
    const bool impresso = c.valor != nullptr;
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), registrados + (impresso && r.registra ? 1 : 0));
    EXPECT_EQ(registrados, 0); // nothing recorded before it printed
    ASSERT_EQ(shares.jobs.size(), impresso ? 1u : 0u);
    // Printed, or told the number is no receipt's, it closes; a cheque refused, it stays with the number for
    // another try.
    const bool fica = !impresso && c.mensagens != QStringList{kNaoCadastrado};
    EXPECT_EQ(ScreenRegistry::instance().isLoaded("frmIMPRESSAO5"), fica);
    if (fica) {
        EXPECT_TRUE(impressora->isVisible());
        EXPECT_EQ(impressora->txtorcamento->currentText(), c.numero);
        return;
    }
    if (!impresso) return;
    const QString valor = QString::fromUtf8(c.valor);
    const QList<QByteArray> linhas = shares.jobs[0].data.split('\n');
    EXPECT_EQ(shares.jobs[0].share, "recibozeb2");
    EXPECT_EQ(linhas.value(1), QByteArray(56, ' ') + valor.toLatin1() + "\r");
    EXPECT_EQ(linhas.value(3), QByteArray(12, ' ') + Extenso(valor.mid(1, valor.size() - 2)).toLatin1() + "\r");
    EXPECT_EQ(linhas.value(6), QByteArray(7, ' ') + QString::fromUtf8(c.nominal).toLatin1() + "\r");
}

namespace {
std::string nomeDaCelula(const ::testing::TestParamInfo<Celula>& i)
{
    std::string nome;
    for (const char* c = i.param.rota; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) nome += *c;
    return nome + "_N" + i.param.numero;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(Rotas, ImpressoraAberta, ::testing::ValuesIn(kCelulas), nomeDaCelula);

} // namespace orv::test
