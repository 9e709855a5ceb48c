#include "common/cheques.h"
#include "common/extenso.h"
#include "fiscal/frmfolha.h"
#include "fiscal/frmfolhabanco.h"
#include "platform/db/database.h"
#include "platform/error.h"
#include "platform/os/legacypaths.h"
#include "platform/os/settings.h"
#include "common/trataerro.h"
#include "platform/print/rawprinter.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/report/source.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

namespace orv::test {
namespace {

// A share that refuses every job.
class ShareRecusa : public RawOutput {
public:
    void deliver(const QString&, const QByteArray&) override { throw Error(482, "Não foi possível imprimir: offline"); }
};
// A share that takes the job while another screen takes the next cheque number.
class ShareConcorrente : public CapturingRawOutput {
public:
    void deliver(const QString& share, const QByteArray& data) override
    {
        proximoCheque();
        CapturingRawOutput::deliver(share, data);
    }
};

class Folha2Test : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"folha"});
        loginAs("ANA");
        tela = screenAs<FrmFolha>("FRMFOLHA");
        tela->show();
        tela->activateWindow();
        QApplication::processEvents();
    }
    // A card: number, name, sheet code, bank, account, amounts as text.
    void cartao(qint64 n, const QString& nome, const QString& codfolha2, const QVariant& banco, const QVariant& conta,
                const QString& subsidio, const QString& conducao, const QString& vale, const QString& dizimo,
                const QString& adiantamento, const QString& total)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO folha (CODFOLHA, CODFOLHANUM, nome, folha, CODFOLHA2, banco, AGENCIA, conta, "
                    "contacontabil, contacontabildesc, SUBSIDIO, CONDUCAO, VALE, DIZIMO, Adiantamento, Total, "
                    "numcheque) VALUES (?, ?, ?, 'FUNCIONARIOS', ?, ?, '0001', '123-4', ?, ?, ?, ?, ?, ?, ?, ?, 77)",
                    {QString::number(n), n, nome, codfolha2, banco, conta,
                     conta.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant("SALARIOS, GERAIS"), subsidio,
                     conducao, vale, dizimo, adiantamento, total});
    }
    // The boxes of a loaded card of 530,00 for "JOÃO DA SILVA", reference 05/03/2010.
    void cartaoNaTela(const QString& total = "530,00")
    {
        tela->TXTCODFOLHA->setText("1");
        tela->TXTNOME->setEditText("JOÃO DA SILVA");
        tela->TXTTOTAL->setText(total);
        tela->TXTEXTENSO->setText("QUINHENTOS E TRINTA REAIS ");
        tela->txtreferente->setMaskedText("05/03/2010");
    }
    static QString hojePorExtenso()
    {
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(QDate::currentDate(), "dd    MMMM     yyyy");
    }
    StoredRow cheque(const QString& numero) { return storedRow(DataFile::Main, "CHEQUE", "NCHEQUE", numero); }
    static void escolherNaLista(SortedCombo* lista, const QString& texto)
    {
        lista->dropDown();
        ASSERT_TRUE(lista->choose(texto)) << texto.toStdString();
    }
    FrmFolha* tela = nullptr;
};

TEST_F(Folha2Test, TheChequeIsPrintedInThePayrollsLayout)
{
    EXPECT_EQ(tela->TEXT1->text(), QString("X-X").repeated(1) + QString("-X").repeated(26));
    EXPECT_EQ(tela->TEXT1->text().size(), 55);
    EXPECT_EQ(tela->Text2->text(), "SAO PAULO");
    cartaoNaTela();
    tela->Command17->click();
    ASSERT_EQ(shares.jobs.size(), 1u);
    EXPECT_EQ(shares.jobs[0].share, "recibozeb2");
    const QString b40(40, ' ');
    QByteArray esperado = QByteArray(56, ' ') + "530,00\r\n" + b40.toLatin1() + "\r\n" + QByteArray(12, ' ') +
                          "QUINHENTOS E TRINTA REAIS \r\n" + QByteArray(7, ' ') + tela->TEXT1->text().toLatin1() +
                          "\r\n" + b40.toLatin1() + "\r\n" + QByteArray(7, ' ') + "JO\xC3O DA SILVA\r\n" +
                          QByteArray(37, ' ') + "SAO PAULO  " + hojePorExtenso().toLatin1() + "\r\n" + b40.toLatin1() +
                          "\r\n\x02\x02\r\n";
    for (int i = 0; i < 9; ++i) esperado += b40.toLatin1() + "\r\n";
    EXPECT_EQ(shares.jobs[0].data, esperado);
    EXPECT_EQ(shares.jobs[0].data.count("\r\n"), 18);
    EXPECT_EQ(tela->TXTREFERENTE3->text(), hojePorExtenso());
    EXPECT_EQ(tela->TXTDATAHOJE->date(), QDate::currentDate());

    // The cheque printer's layout of the same values: a blank line first and eight last.
    const Cheque c{"1", "", "530,00", "X", "JOÃO", "F", "SAO PAULO", "hoje", {}, {}};
    QStringList folha = linhasDoCheque(c, kChequeDaFolha);
    const QStringList recibo = linhasDoCheque(c, kChequeDoRecibo);
    folha.removeLast();
    EXPECT_EQ(recibo, QStringList{b40} + folha);

    // The amount starts at column 57 whatever its length.
    for (const QString v : {"5,00", "530,00", "1.234.567,89"}) {
        shares.jobs.clear();
        tela->TXTTOTAL->setText(v);
        tela->Command17->click();
        ASSERT_EQ(shares.jobs.size(), 1u);
        const QByteArray l1 = shares.jobs[0].data.left(shares.jobs[0].data.indexOf("\r\n"));
        EXPECT_EQ(l1, QByteArray(56, ' ') + v.toLatin1());
    }
}

// A new installation: a fresh data root, no receipt ever issued, so the cheque-number counter is
// empty; the card filled, saved and loaded again as the treasurer does it.
TEST_F(Folha2Test, TheFirstChequeOfANewInstallationTakesNumberOneIsPrintedAndRecorded)
{
    ASSERT_EQ(rowCount(DataFile::Main, "numcheque"), 0);
    ASSERT_EQ(rowCount(DataFile::Main, "CHEQUE"), 0);
    userClick(tela->TXTNOME);
    userTypes(tela, "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA");
    escolherNaLista(tela->TXTFOLHA, "FUNCIONARIOS");
    escolherNaLista(tela->TXTBANCO, "Bradesco");
    userClick(tela->TXTSUBSIDIO);
    userTypes(tela, "1.000,00");
    userClick(tela->Text5); // the pay is worked out as the focus moves on
    userClick(tela->TXTTOTAL);
    ASSERT_EQ(tela->TXTTOTAL->text(), "500,00");
    userClick(tela->txtreferente); // Folha Referente ao Mês
    userTypes(tela, "05122026");
    userClick(tela->cmdsalvar);
    ASSERT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 1 ?"});
    ASSERT_EQ(rowCount(DataFile::Main, "folha"), 1);

    // Loaded from Nome: she is not in the ministers' register, which the look-up of her minister's
    // codes says as the card is shown; the cheque is another matter.
    prompter.clear();
    escolherNaLista(tela->TXTNOME, "MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA");
    EXPECT_EQ(prompter.texts(), QStringList{"Registro não existe !!!"});
    prompter.clear();
    userClick(tela->Command17); // CHEQUE
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('\n').toStdString();
    EXPECT_EQ(tela->txtnumcheque->text(), "1");
    ASSERT_EQ(shares.jobs.size(), 1u);
    EXPECT_EQ(shares.jobs[0].share, "recibozeb2");
    EXPECT_TRUE(shares.jobs[0].data.startsWith(QByteArray(56, ' ') + "500,00\r\n"));
    EXPECT_TRUE(shares.jobs[0].data.contains("MARIA APARECIDA DE JESUS CONCEI\xC7\xC3O DOS SANTOS FERREIRA"));
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT numcheque FROM numcheque"), QStringList{"1"});
    const StoredRow c = cheque("1");
    EXPECT_EQ(c["Valor"], "500,00");
    EXPECT_EQ(c["NOMECHEQUE"], QStringLiteral("MARIA APARECIDA DE JESUS CONCEIÇÃO DOS SANTOS FERREIRA"));
    EXPECT_EQ(c["recibo"], "FOLHA");
    EXPECT_EQ(c["VENCIMENTO"], "2026-12-05");
    EXPECT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "1")["numcheque"], "1");
}

TEST_F(Folha2Test, EachChequeIsRecordedWithTheNextNumber)
{
    cartao(1, "JOÃO DA SILVA", "2", "Bradesco", "020101", "500,00", "50,00", "20,00", "50,00", "0,00", "530,00");
    cartaoNaTela();
    tela->Command17->click();
    EXPECT_EQ(tela->txtnumcheque->text(), "1");
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT MAX(numcheque) FROM numcheque").toLongLong(), 1);
    EXPECT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "1")["numcheque"], "1");
    StoredRow r = cheque("1");
    EXPECT_EQ(r["NCHEQUEnum"], "1");
    EXPECT_EQ(r["recibo"], "FOLHA");
    EXPECT_EQ(r["usuario"], "");
    EXPECT_EQ(r["VENCIMENTO"], "2010-03-05");
    EXPECT_EQ(r["Valor"], "530,00");
    EXPECT_EQ(r["NOMECHEQUE"], "JOÃO DA SILVA");
    EXPECT_EQ(r["Text2"], "SAO PAULO");
    EXPECT_EQ(r["Text3"], hojePorExtenso());
    EXPECT_TRUE(prompter.calls.empty());

    // A second press prints and records a second cheque.
    tela->Command17->click();
    EXPECT_EQ(tela->txtnumcheque->text(), "2");
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 2);
    EXPECT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "1")["numcheque"], "2");

    // A number taken elsewhere while the cheque prints: the record takes the next one.
    ShareConcorrente concorrente;
    RawOutput::install(&concorrente);
    tela->Command17->click();
    RawOutput::install(&shares);
    EXPECT_EQ(tela->txtnumcheque->text(), "4");
    EXPECT_EQ(cheque("4")["recibo"], "FOLHA");
    EXPECT_EQ(cheque("3")["recibo"], "");
}

TEST_F(Folha2Test, AFailingShareOrAClearedScreenMakesNoCheque)
{
    cartao(1, "ANA", "2", "HSBC", "020101", "1,00", "", "", "", "", "1,00");
    cartaoNaTela();
    ShareRecusa recusa;
    RawOutput::install(&recusa);
    tela->Command17->click();
    RawOutput::install(&shares);
    EXPECT_EQ(prompter.texts(), QStringList{"482-Não foi possível imprimir: offline"});
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 0);
    EXPECT_EQ(rowCount(DataFile::Main, "numcheque"), 0);
    EXPECT_EQ(tela->TXTTOTAL->text(), "530,00");

    // Cleared but for the payroll's month, which clearing keeps: no amount, no payee, no cheque.
    tela->novo();
    const QString numero = tela->txtnumcheque->text();
    for (const auto& [total, mensagem] :
         {std::pair{"", "Informe o valor do cheque."}, std::pair{"0,00", "Informe o valor do cheque."},
          std::pair{"1,00", "Informe o favorecido do cheque."}}) {
        prompter.clear();
        tela->TXTTOTAL->setText(total);
        tela->Command17->click();
        EXPECT_EQ(prompter.texts(), QStringList{mensagem}) << total;
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(tela->TXTNOME->currentText(), "");
        EXPECT_EQ(tela->txtnumcheque->text(), numero);
    }
    EXPECT_TRUE(shares.jobs.empty());
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 0);
    EXPECT_EQ(rowCount(DataFile::Main, "numcheque"), 0);
    EXPECT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "1")["numcheque"], "77");
}

TEST_F(Folha2Test, AChequeThatCannotBeRecordedLeavesTheBoxesAsTheUserLeftThem)
{
    refuseInserts(DataFile::Main, "CHEQUE");
    // A card typed but for its words, its city emptied: the cheque prints, its record fails.
    tela->txtreferente->setMaskedText("05/03/2010");
    userClick(tela->TXTNOME);
    userTypes(tela, "PEDRO");
    tela->Text2->clear();
    userClick(tela->TXTTOTAL); // the total worked out, then typed over
    tela->TXTTOTAL->selectAll();
    userTypes(tela, "1.234,56");
    QMap<QString, QString> antes = boxTexts(tela);
    userClick(tela->Command17); // CHEQUE
    EXPECT_EQ(prompter.calls.size(), 1u);
    EXPECT_EQ(shares.jobs.size(), 1u);
    EXPECT_EQ(rowCount(DataFile::Main, "CHEQUE"), 0);
    // No "." is left in the empty box; the cheque's number, date and words are the screen's own.
    antes["txtnumcheque"] = "1";
    antes["TXTREFERENTE3"] = hojePorExtenso();
    antes["TXTEXTENSO"] = Extenso("1.234,56");
    EXPECT_EQ(boxesChanged(antes, tela), QStringList{});
}

TEST_F(Folha2Test, TheListingsOfTheSheetAndOfTheBanks)
{
    for (QPushButton* b : {tela->Command15, tela->Command16}) {
        prompter.clear();
        b->click();
        EXPECT_EQ(prompter.texts(), QStringList{"Selecione uma Opção."});
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_TRUE(tela->TXTFOLHA->hasFocus());
    }
    EXPECT_TRUE(reports.runs.empty());
    // A code that is no number names no option: the same message, nothing printed.
    tela->TXTFOLHA->setEditText("FUNCIONARIOS");
    for (const QString& hostil : {QStringLiteral("'; DROP TABLE membros; --"),
                                  QStringLiteral("1 or {folha.codfolha2}>0"), QStringLiteral("3\" or \"1\"=\"1")}) {
        prompter.clear();
        tela->TXTCODFOLHA2->clear();
        typeText(tela->TXTCODFOLHA2, hostil);
        tela->Command15->click();
        EXPECT_EQ(prompter.texts(), QStringList{"Selecione uma Opção."});
    }
    EXPECT_TRUE(reports.runs.empty());
    tela->TXTCODFOLHA2->setText("3");
    tela->txtreferente->setMaskedText("05/03/2010");
    tela->Command15->click();
    tela->Command16->click();
    ASSERT_EQ(reports.runs.size(), 2u);
    EXPECT_EQ(tela->txtreferente2->text(), "05 de março de 2010");
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\orvelarel\\RelreciboZERVOfolha.rpt");
    EXPECT_EQ(reports.runs[1].reportFile, "C:\\orvelarel\\RELFOLHABRADESCO.rpt");
    for (const ReportRun& r : reports.runs) {
        EXPECT_EQ(r.selectionFormula, "{folha.codfolha2}=3 and {folha.codfolha2}=3");
        EXPECT_EQ(r.windowTitle, "");
        EXPECT_EQ(r.destination, 0);
    }

    reports.runs.clear();
    const std::pair<const char*, const char*> listagens[] = {
        {"COMMAND1", "RELBRADESCO"},       {"CommandButton1", "RELHSBC"},    {"CommandButton2", "RELNOSSACAIXA"},
        {"CommandButton3", "RELCAIXA"},    {"CommandButton4", "RELBANESPA"}, {"CommandButton5", "RELBRASIL"},
        {"CommandButton6", "RELUNIBANCO"}, {"CommandButton7", "RELITAU"},    {"CommandButton8", "RELFOLHAGERAL"}};
    for (const auto& [botao, relatorio] : listagens) {
        auto* b = qobject_cast<QPushButton*>(findBox(tela, botao));
        ASSERT_NE(b, nullptr) << botao;
        b->click();
        ASSERT_FALSE(reports.runs.empty());
        EXPECT_EQ(reports.runs.back().reportFile, "C:\\orvelarel\\" + QString(relatorio) + ".rpt");
        EXPECT_EQ(reports.runs.back().windowTitle, "FOLHA DE PAGAMENTO");
        EXPECT_EQ(reports.runs.back().selectionFormula, "");
        EXPECT_EQ(reports.runs.back().destination, 0);
    }
    EXPECT_EQ(reports.runs.size(), 9u);
    reports.runs.clear();
    auto* check2 = qobject_cast<QCheckBox*>(findBox(tela, "Check2"));
    check2->click();
    check2->click();
    ASSERT_EQ(reports.runs.size(), 2u);
    EXPECT_FALSE(check2->isChecked());
    EXPECT_EQ(reports.runs[1].reportFile, "C:\\orvelarel\\RELRECIBOBRADESCO.rpt");
    EXPECT_EQ(reports.runs[1].windowTitle, "RECIBOS DA FOLHA");
    for (int i = 1; i <= 16; ++i)
        if (i != 2) EXPECT_FALSE(findBox(tela, QString("Check%1").arg(i))->isEnabled()) << i;
    // The upper "GRADE": the empty grid screen, modal.
    tela->Command20->click();
    EXPECT_EQ(modal.shown, QStringList{"frmgradefolhacaixa"});
    auto* g = screenAs<FrmGradeFolhaCaixa>("frmgradefolhacaixa");
    EXPECT_EQ(g->windowTitle(), "Grade Livro Caixa");
    EXPECT_FALSE(g->Command1->isEnabled());
    EXPECT_EQ(g->Command1->text(), "EXPORTAR PARA LANÇAMENTO");
}

TEST_F(Folha2Test, TheBankViewsAndGrids)
{
    cartao(1, "ANA", "2", "bradesco", "020101", "1.000,00", "50,50", "20,00", "100,00", "300,00", "530,00");
    cartao(2, "BIA", "2", "HSBC", "020101", "10,00", "", "", "", "", "10,00");
    cartao(3, "CIA", "2", "Itaú", "020101", "1,00", "", "", "", "", "1,00");
    const std::pair<const char*, QStringList> visoes[] = {{"folhabancos", {"ANA", "BIA", "CIA"}},
                                                          {"folhaBRADESCOCHEQUE", {"ANA"}},
                                                          {"FOLHAHSBC", {"BIA"}},
                                                          {"FOLHAITAU", {"CIA"}},
                                                          {"FOLHABANESPA", {}},
                                                          {"FOLHACAIXA", {}}};
    for (const auto& [visao, nomes] : visoes)
        EXPECT_EQ(firstColumn(DataFile::Main, QString("SELECT NOME FROM %1 ORDER BY CODID").arg(visao)), nomes)
            << visao;
    db::Query ana(DataFile::Main, "SELECT BRUTO, TOTALDESCONTOS, LIQUIDO, CONTACONTABILORDEM, INSS FROM folhabancos "
                                  "WHERE CODID = 1");
    ana.exec();
    ASSERT_TRUE(ana.next());
    EXPECT_EQ(ana.value(0).toDouble(), 1050.5);
    EXPECT_EQ(ana.value(1).toDouble(), 420.0);
    EXPECT_EQ(ana.value(2).toDouble(), 530.0);
    EXPECT_EQ(ana.value(3).toDouble(), 20101.0);
    EXPECT_EQ(ana.value(4).toDouble(), 0.0);

    modal.on("FRMFOLHABRADESCO", [](QWidget*) {});
    findBox(tela, "Command2")->metaObject();
    qobject_cast<QPushButton*>(findBox(tela, "Command2"))->click();
    EXPECT_EQ(modal.shown, QStringList{"FRMFOLHABRADESCO"});
    auto* b = screenAs<FrmFolhaBanco>("FRMFOLHABRADESCO");
    EXPECT_EQ(b->windowTitle(), " FOLHA BRADESCO");
    QAbstractItemModel* m = b->DBGrid1->model();
    ASSERT_EQ(m->columnCount(), 19);
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->headerData(15, Qt::Horizontal).toString(), "C/CeC/P");
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "CODID");
    EXPECT_EQ(m->index(0, 3).data().toString(), "ANA");
    EXPECT_EQ(m->index(0, 7).data().toString(), "R$ 1.050,50");
    EXPECT_EQ(m->index(0, 12).data().toString(), "R$ 530,00");
    EXPECT_EQ(b->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    const std::pair<const char*, const char*> titulos[] = {{"FRMFOLHAHSBC", " FOLHA HSBC"},
                                                           {"FRMFOLHANOSSACAIXA", " FOLHA NOSSA CAIXA"},
                                                           {"FRMFOLHACAIXA", " FOLHA CAIXA ECONOMICA FEDERAL"},
                                                           {"FRMFOLHABANESPA", " FOLHA BANESPA"},
                                                           {"FRMFOLHABRASIL", " FOLHA BANCO DO BRASIL"},
                                                           {"FRMFOLHAUNIBANCO", " FOLHA UNIBANCO"},
                                                           {"FRMFOLHAITAU", " FOLHA ITAU"}};
    for (const auto& [nome, titulo] : titulos) EXPECT_EQ(screenAs<FrmFolhaBanco>(nome)->windowTitle(), titulo);
    EXPECT_EQ(screenAs<FrmFolhaBanco>("FRMFOLHAITAU")->DBGrid1->model()->rowCount(), 1);
}

TEST_F(Folha2Test, EveryPayrollReportGivesItsCards)
{
    cartao(1, "ANA", "3", "bradesco", "020101", "1.000,00", "50,50", "20,00", "100,00", "300,00", "530,00");
    cartao(2, "BIA", "2", "HSBC", "020101", "10,00", "", "", "", "", "10,00");
    cartao(3, "CIA", "3", "Itaú", "020101", "1,00", "", "", "", "", "1,00");
    db::execute(DataFile::Main, "UPDATE folharef SET referente = ?", {"05 de março de 2010"});
    const QString folha3 = "{folha.codfolha2}=3 and {folha.codfolha2}=3";
    const struct {
        const char* arquivo;
        QString formula;
        QStringList nomes;
    } casos[] = {{"RelreciboZERVOfolha", folha3, {"ANA", "CIA"}},
                 {"RELFOLHABRADESCO", folha3, {"ANA", "CIA"}},
                 {"RELRECIBOBRADESCO", {}, {"ANA"}},
                 {"RELBRADESCO", {}, {"ANA"}},
                 {"RELHSBC", {}, {"BIA"}},
                 {"RELNOSSACAIXA", {}, {}},
                 {"RELCAIXA", {}, {}},
                 {"RELBANESPA", {}, {}},
                 {"RELBRASIL", {}, {}},
                 {"RELUNIBANCO", {}, {}},
                 {"RELITAU", {}, {"CIA"}},
                 {"RELFOLHAGERAL", {}, {"ANA", "BIA", "CIA"}}};
    for (const auto& c : casos) {
        QStringList nomes;
        QList<QStringList> linhas;
        QStringList documento;
        const bool ok = Guarded([&] {
            const auto p = report::Prepared::make(
                report::Definition::load("C:\\orvelarel\\" + QString(c.arquivo) + ".rpt"), c.formula);
            linhas = report::shownRows(p);
            documento = report::shownLines(p);
        });
        ASSERT_TRUE(ok) << c.arquivo << " " << prompter.lastText().toStdString();
        // A receipt says whose it is ("Eu, ANA, CPF ..."); a list has the name first.
        const bool recibo = QString(c.arquivo).contains("RECIBO", Qt::CaseInsensitive);
        if (recibo) {
            for (const QString& l : documento)
                if (l.startsWith("Eu, ")) nomes << l.mid(4).section(',', 0, 0);
        } else {
            for (const QStringList& l : linhas) nomes << l.value(0);
        }
        EXPECT_EQ(nomes, c.nomes) << c.arquivo;
        if (QString(c.arquivo) == "RELBRADESCO")
            EXPECT_EQ(linhas.value(0),
                      (QStringList{"ANA", "FUNCIONARIOS", "0001", "123-4", "1.050,50", "420,00", "530,00"}));
        if (QString(c.arquivo) == "RelreciboZERVOfolha") {
            EXPECT_TRUE(documento.contains("Eu, ANA, CPF ____________________, RG ____________________, recebi de "
                                           "IGREJA EVANGÉLICA - SEDE a importância líquida de R$ 530,00 "
                                           "(QUINHENTOS E TRINTA REAIS), referente a 05 de março de 2010, conforme "
                                           "discriminado abaixo."))
                << documento.join('\n').toStdString();
            EXPECT_EQ(linhas.value(0), (QStringList{"1.000,00", "50,50", "20,00", "100,00", "300,00", "530,00"}));
        }
    }
}

// A card saved with its account boxes empty stores "." in them; the export writes them empty, as it
// writes a field that holds nothing.
TEST_F(Folha2Test, TheExportWritesNothingForBoxesSavedEmpty)
{
    tela->TXTNOME->setEditText("MARIA");
    tela->TXTTOTAL->setText("530,00");
    prompter.answers = {AnswerYes};
    tela->cmdsalvar->click();
    ASSERT_EQ(prompter.texts(), QStringList{"Confirma Inclusão dos dados da Ficha 1 ?"});
    ASSERT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "1")["contacontabil"], ".");
    const QString arquivo = QDir(outputDir()).filePath("f.txt");
    prompter.clear();
    prompter.inputs = {arquivo};
    tela->Command19->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Total de Registros Exportados : 1"});
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("MARIA,,,530.00,\r\n"));
}

TEST_F(Folha2Test, TheExportWritesTheCardsIntoTheChosenFile)
{
    const QString arquivo = QDir(outputDir()).filePath("f.txt");
    // An empty table: an empty file.
    prompter.inputs = {arquivo};
    tela->Command19->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Total de Registros Exportados : 0"});
    EXPECT_EQ(prompter.last().icon, Icon::None);
    QFile f(arquivo);
    ASSERT_TRUE(f.exists());
    EXPECT_EQ(f.size(), 0);

    cartao(1, "SILVA, JOSÉ", "2", "HSBC", "020101", "", "", "", "", "", "530,00");
    cartao(2, "JOÃO\nPEDRO", "2", "HSBC", "020102", "", "", "", "", "", "1.234,5");
    cartao(3, "SEM CONTA", "2", "HSBC", QVariant(QMetaType::fromType<QString>()), "", "", "", "", "", "");
    // Cancel; then No keeps the file; Yes replaces it.
    prompter.clear();
    prompter.inputs = {QString()};
    tela->Command19->click();
    EXPECT_TRUE(prompter.calls.size() == 1 && prompter.calls[0].kind == "save");
    prompter.clear();
    prompter.inputs = {arquivo};
    prompter.answers = {AnswerNo};
    tela->Command19->click();
    EXPECT_EQ(prompter.texts(), QStringList{"O arquivo " + arquivo + " já existe. Deseja substituí-lo?"});
    EXPECT_EQ(prompter.last().title, "VovedOzarev");
    EXPECT_EQ(prompter.last().buttons, Buttons::YesNo);
    EXPECT_EQ(QFileInfo(arquivo).size(), 0);
    prompter.clear();
    prompter.inputs = {arquivo};
    prompter.answers = {AnswerYes};
    tela->Command19->click();
    EXPECT_EQ(prompter.lastText(), "Total de Registros Exportados : 3");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("SILVA  JOS\xC9,020101,SALARIOS  GERAIS,530.00,\r\n"
                                      "JO\xC3O PEDRO,020102,SALARIOS  GERAIS,1234.50,\r\n"
                                      "SEM CONTA,,,0.00,\r\n"));
    f.close();
    // The cards are read from the main data file, and a change after the export still writes there.
    tela->carregar("SEM CONTA");
    tela->TXTCPF->setText("999");
    prompter.answers = {AnswerYes};
    tela->cmdalterar->click();
    EXPECT_EQ(storedRow(DataFile::Main, "folha", "CODFOLHA", "3")["CPF"], "999");

    // A folder that cannot be written: reported, no file left.
    prompter.clear();
    const QString semPasta = QDir(dataRoot()).filePath("nao/existe/f.txt");
    prompter.inputs = {semPasta};
    tela->Command19->click();
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.lastText().startsWith("75-"));
    EXPECT_FALSE(QFile::exists(semPasta));
}

} // namespace
} // namespace orv::test
