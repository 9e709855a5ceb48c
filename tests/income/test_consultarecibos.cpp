/*
 * Tests the receipt lookups: the name search grid, the number lookup dialog, the print dialog and
 * the pending vouchers screen. The fixture writes rows straight into Recibos, Itens1 and
 * RecibosVale in the main data file. It then drives the screens the way a user does, through key
 * events, mouse clicks and ScreenRegistry. Reading the search grid is always done in the same
 * order: type or set the text, wait for the grid's pause timer, then fetch every page before
 * reading a column. Tests that load receipts call the inherited abrir() first, so that tela holds
 * the main screen, and they check prompter for messages and reports for report runs.
 */
#include "common/extenso.h"
#include "common/reportrun.h"
#include "income/frmgraderecibos.h"
#include "income/frmlocficha.h"
#include "income/frmrelrecibozervo.h"
#include "income/frmvalespendentes.h"
#include "income/recibosconsulta.h"
#include "platform/os/legacypaths.h"
#include "platform/ui/screenregistry.h"
#include "recibostest.h"
#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QEventLoop>
#include <QTimer>
#include <QTest>
#include <functional>
#include <tuple>

using namespace orv;
using namespace orv::test;

namespace {

// Receipts and vouchers written straight into the main file.
class ConsultaRecibosTest : public RecibosTest {
protected:
    // Sistema is the numeric key and Ficha the same number as text. The other fields are fixed
    // (CIC, RG, May 2026, cheque payment, BANCO X, account 010101), so tests can check what a
    // lookup loads. The value goes into Text1 exactly as passed, for example "1234,5".
    void addRecibo(qint64 numero, const QString& nome, const QString& valor = "10,00")
    {
        db::execute(DataFile::Main,
                    "INSERT INTO Recibos (Sistema, Ficha, nome, cic, rg, dia, mes, ano, Text1, Text2, referente, "
                    "FORMA, formacodtexto, VENCIMENTO, ficha2, fone, banco, CODTEXTO) VALUES (?, ?, ?, 'CIC', 'RG', "
                    "'05', 'MAIO', '2026', ?, 'DEZ REAIS', 'OFERTA', 'Cheque', '2', '05/05/2026', 'F2', '5555', "
                    "'BANCO X', '010101')",
                    {numero, QString::number(numero), nome, valor});
    }
    // The line belongs to the receipt whose number, as text, is in norcamento. Tests add lines for
    // near numbers such as "120" and "129" to check that only the whole number matches, not a
    // prefix.
    void addLinha(const QString& recibo, const QString& referente, const QString& valor)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO Itens1 (norcamento, COD, descricao2, referente, valor) VALUES (?, '010101', "
                    "'OFERTAS', ?, ?)",
                    {recibo, referente, valor});
    }
    // A voucher is tied to a payee only by name. Its value is kept as text, so invalid values such
    // as "abc" can be stored and their display checked.
    void addVale(const QString& nome, const QString& referente, const QString& valor)
    {
        db::execute(DataFile::Main,
                    "INSERT INTO RecibosVale (nome, VENCIMENTO, referente, Text1) VALUES (?, '01/05/2026', ?, ?)",
                    {nome, referente, valor});
    }
    // Fetches the search screen by its registry name and shows it; the test keeps this pointer for
    // the rest of its steps.
    FrmGradeRecibos* busca()
    {
        auto* b = screenAs<FrmGradeRecibos>("frmGradeRecibos");
        b->show();
        return b;
    }
    // The grid is read once typing pauses: waits for that pause.
    static void pausa(FrmGradeRecibos* b)
    {
        // If the timer is not running, no read is pending and the function returns at once; a
        // missing timer fails the test here.
        auto* t = b->findChild<QTimer*>("tmrPausa");
        ASSERT_NE(t, nullptr);
        if (!t->isActive()) return;
        QEventLoop espera;
        // The connection is queued, so quit is delivered only after every direct handler of the
        // same timeout has returned.
        QObject::connect(t, &QTimer::timeout, &espera, &QEventLoop::quit, Qt::QueuedConnection);
        espera.exec();
    }
    // The text typed key by key into an emptied box, as a user types it, then the pause.
    static void digitar(FrmGradeRecibos* b, const QString& texto)
    {
        // Clearing first makes the typed text replace the previous search instead of being
        // appended to it.
        b->txtgerente->clear();
        for (QChar c : texto) {
            // Key code 0 with the character as text delivers accented letters and symbols that
            // have no key code of their own.
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(b->txtgerente, &k);
        }
        pausa(b);
    }
    static QStringList colunaDa(const QTableView* g, int c)
    {
        // The model may load rows in pages, so fetchMore is called until nothing is left. Without
        // it, a large result would be read only as far as its first pages.
        QStringList out;
        QAbstractItemModel* m = g->model();
        while (m->canFetchMore({})) m->fetchMore({});
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
        return out;
    }
    // Shows the lookup dialog without blocking, puts the number in its box and presses Enter,
    // which runs the lookup. The dialog is returned so callers can check whether it closed.
    FrmLocFicha* localizar(const QString& numero)
    {
        auto* loc = screenAs<FrmLocFicha>("frmlocficha");
        ScreenRegistry::instance().show("frmlocficha", ShowMode::Modeless);
        loc->txtlocrecibo->setText(numero);
        QTest_enter(loc->txtlocrecibo);
        return loc;
    }
    static void QTest_enter(QWidget* w)
    {
        // The key is sent straight to the widget rather than through focus, so it arrives even
        // when the window is not active.
        QKeyEvent k(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &k);
    }
    // Recibos, Localizar, the text typed, a click and a double click on the first row, Enter at "Tecle ENTER".
    void escolherNaBusca(const QString& texto)
    {
        // The toolbar's Localizar loads the search screen. An ASSERT failing here returns only
        // from this helper, not from the calling test.
        tela->Toolbar1->press("Localizar");
        auto* b = qobject_cast<FrmGradeRecibos*>(ScreenRegistry::instance().loaded("frmGradeRecibos"));
        ASSERT_NE(b, nullptr);
        digitar(b, texto);
        // This is the name cell of the first row. The click selects that row, and the double click
        // hands the row's number to the lookup dialog.
        const QRect linha = b->Grade2->visualRect(b->Grade2->model()->index(0, 2));
        QTest::mouseClick(b->Grade2->viewport(), Qt::LeftButton, {}, linha.center());
        QTest::mouseDClick(b->Grade2->viewport(), Qt::LeftButton, {}, linha.center());
        QTest_enter(screenAs<FrmLocFicha>("frmlocficha")->txtlocrecibo);
    }
};

} // namespace

TEST_F(ConsultaRecibosTest, TheSearchListsByTheBeginningOfTheNameNewestFirst)
{
    // Eight receipts. Only three names begin with "jo" in any case; "MARIA JO" and "50% JOAO"
    // contain it but do not begin with it.
    addRecibo(3, "joao silva", "1234,5");
    addRecibo(5, "JOSE LIMA");
    addRecibo(7, "Joana");
    addRecibo(9, "MARIA JO");
    addRecibo(11, "50% JOAO");
    addRecibo(12, "A_B");
    addRecibo(13, "AXB");
    addRecibo(14, "O'HARA");
    auto* b = busca();
    // Nothing is listed until text has been typed and the pause has passed.
    EXPECT_EQ(b->Grade2->model()->rowCount(), 0); // opens empty
    b->txtgerente->setText("jo");
    // setText starts the pause timer; the model does not change until the timer fires.
    EXPECT_EQ(b->Grade2->model()->rowCount(), 0); // not read until typing pauses
    pausa(b);
    EXPECT_EQ(colunaDa(b->Grade2, 1), (QStringList{"7", "5", "3"}));
    EXPECT_EQ(colunaDa(b->Grade2, 2), (QStringList{"Joana", "JOSE LIMA", "joao silva"}));
    // "1234,5" is shown as "1.234,50", with a thousands dot and two decimals. It is the last row
    // because receipt 3 is the oldest.
    EXPECT_EQ(colunaDa(b->Grade2, 5).last(), "1.234,50");
    // Column 0 has an empty heading and holds no text.
    EXPECT_EQ(colunaDa(b->Grade2, 0), (QStringList{"", "", ""}));
    EXPECT_EQ(b->Grade2->currentIndex().row(), 0);
    // Empty text lists every receipt, from 14 down to 3.
    b->txtgerente->clear();
    pausa(b);
    EXPECT_EQ(colunaDa(b->Grade2, 1), (QStringList{"14", "13", "12", "11", "9", "7", "5", "3"}));
    // Wildcards and quotes are plain letters.
    for (const auto& [texto, numeros] :
         {std::pair{QString("50%"), QStringList{"11"}}, std::pair{QString("A_"), QStringList{"12"}},
          std::pair{QString("%"), QStringList{}}, std::pair{QString("O'"), QStringList{"14"}}}) {
        // "%" lists nothing because no name begins with a percent sign. "A_" lists only A_B, not
        // AXB, so the underscore is not a wildcard. "O'" finds O'HARA without breaking the query.
        digitar(b, texto);
        EXPECT_EQ(colunaDa(b->Grade2, 1), numeros) << texto.toStdString();
    }
    // The grid's headings: column 0 has none, then receipt number, name, date, reference and
    // value.
    const QStringList titulos = {"", "RECIBO", "NOME", "DATA", "REFERENTE", "VALOR"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(b->Grade2->model()->headerData(c, Qt::Horizontal).toString(), titulos[c]);
}

// A beginning that thousands of names share lists what a rare one does: its names, newest first.
TEST_F(ConsultaRecibosTest, ABeginningManyNamesShareListsNewestFirstAsARareOne)
{
    // muitos MARIA receipts, numbered 1 to muitos, are generated in one recursive insert, so the
    // newest MARIA is numbered muitos.
    const int muitos = income::GradeRecibos::kMuitosNomes + 100;
    db::execute(DataFile::Main,
                "INSERT INTO Recibos (Sistema, Ficha, nome, Text1, VENCIMENTO) WITH RECURSIVE n(i) AS (SELECT 1 "
                "UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i, CAST(i AS TEXT), 'MARIA ' || CAST(i AS TEXT), "
                "'10,00', '05/05/2026' FROM n",
                {muitos});
    // Manoel gets the next number, so it is the newest and comes first for "ma". JOSÉ is newer
    // still but does not begin with "ma".
    addRecibo(muitos + 1, "Manoel");
    addRecibo(muitos + 2, "JOSÉ");
    auto* b = busca();
    // "ma" lists every MARIA plus Manoel, which is muitos + 1 rows. "MAN" lists only Manoel.
    // "maria 2" lists the MARIA numbers beginning with 2.
    for (const auto& [texto, primeiros, total] :
         {std::tuple{QString("ma"), QStringList{"Manoel", "MARIA 2100", "MARIA 2099"}, muitos + 1},
          std::tuple{QString("MAN"), QStringList{"Manoel"}, 1},
          std::tuple{QString("maria 2"), QStringList{"MARIA 2100", "MARIA 2099", "MARIA 2098"}, 212}}) {
        SCOPED_TRACE(texto.toStdString());
        digitar(b, texto);
        const QStringList nomes = colunaDa(b->Grade2, 2);
        EXPECT_EQ(nomes.mid(0, primeiros.size()), primeiros);
        EXPECT_EQ(nomes.size(), total);
        const QStringList numeros = colunaDa(b->Grade2, 1);
        // Receipt numbers must fall strictly at every row, including across page boundaries of a
        // large result.
        for (int i = 1; i < numeros.size(); ++i) ASSERT_GT(numeros[i - 1].toInt(), numeros[i].toInt());
    }
}

// The end of a name thousands of receipts share is reached at once (Ctrl+End), and whatever order
// the grid's pages are read in (the end first, one the scroll bar is dropped on in the middle, then
// upwards from the end and downwards from the middle) every place holds its receipt, newest first.
TEST_F(ConsultaRecibosTest, TheEndOfANameManyReceiptsShareIsReachedAtOnceAndEveryPlaceHoldsItsReceipt)
{
    // Receipts are numbered 3*i, so the numbers are spaced. Every seventh name is JOSÉ and the
    // rest are Maria. muitos + muitos/6 rows leave at least muitos Marias; with 700 rows, for
    // example, 100 are JOSÉ and 600 are Maria.
    const int muitos = income::GradeRecibos::kMuitosNomes + 150;
    db::execute(DataFile::Main,
                "INSERT INTO Recibos (Sistema, Ficha, nome, Text1, VENCIMENTO) WITH RECURSIVE n(i) AS (SELECT 1 "
                "UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT 3 * i, CAST(3 * i AS TEXT), CASE WHEN i % 7 = 0 "
                "THEN 'JOSÉ ' ELSE 'Maria ' END || CAST(i AS TEXT), '10,00', '05/05/2026' FROM n",
                {muitos + muitos / 6});
    // The data file's own LIKE, newest first, gives the order the grid must match row by row.
    const QStringList esperado =
        firstColumn(DataFile::Main, "SELECT Sistema FROM Recibos WHERE nome LIKE 'maria%' ORDER BY Sistema DESC");
    ASSERT_GE(esperado.size(), muitos);
    auto* b = busca();
    digitar(b, "MARIA");
    QAbstractItemModel* m = b->Grade2->model();
    // rowCount is read without fetching, so the grid must report the full count as soon as the
    // pause has passed.
    ASSERT_EQ(m->rowCount(), esperado.size());
    b->Grade2->setFocus();
    // Ctrl+End must land on the very last row and show the oldest receipt there.
    QTest::keyClick(b->Grade2, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(b->Grade2->currentIndex().row(), esperado.size() - 1);
    EXPECT_EQ(b->Grade2->currentIndex().sibling(esperado.size() - 1, 1).data().toString(), esperado.last());
    // Adding 7 puts the row off an even split of the rows.
    const int meio = esperado.size() / 2 + 7;
    // The scroll bar value is set to a row number, and the first visible row is expected to be
    // that row, so it scrolls one row per step.
    b->Grade2->verticalScrollBar()->setValue(meio);
    QApplication::processEvents();
    EXPECT_EQ(b->Grade2->rowAt(0), meio);
    EXPECT_EQ(m->index(meio, 1).data().toString(), esperado[meio]);
    // Reading upward from the end touches pages in reverse order; every row must still hold its
    // expected receipt.
    for (int r = esperado.size() - 1; r >= 0; --r) ASSERT_EQ(m->index(r, 1).data().toString(), esperado[r]) << r;
    // Names were built as Maria i with the number 3*i, so dividing the number by 3 gives the
    // name's suffix back.
    EXPECT_EQ(m->index(meio, 2).data().toString(), "Maria " + QString::number(esperado[meio].toInt() / 3));
}

TEST_F(ConsultaRecibosTest, TheSearchFindsWhatTheNameBeginsWithWhateverItsCaseOrAccents)
{
    // 22 names, with mixed case, accents, cedilla, ß, an apostrophe and an empty name, numbered 1
    // to 22 in the order listed.
    const QStringList nomes{"José Lima",     "JOSÉ ALVES", "jose souza", "Josué",  "JÓSE",  "João", "Çésar", "cesar",
                            "César Álvares", "ÁLVARO",     "álvaro",     "Alvaro", "Ávila", "Zé",   "ZEZÉ",  "Straße",
                            "D'ÁVILA",       "Maria José", "ÉDSON",      "edson",  "Édi",   ""};
    qint64 n = 0;
    for (const QString& nome : nomes) addRecibo(++n, nome);
    // A receipt with a NULL name is never listed, not even for empty text, which lists 22 rows and
    // not 23.
    db::execute(DataFile::Main, "INSERT INTO Recibos (Sistema, Ficha, nome) VALUES (99, '99', NULL)");
    auto* b = busca();
    // What the grid lists is what the payee name's beginning selects in the data file.
    const auto comecam = [](const QString& texto) {
        return firstColumn(DataFile::Main,
                           "SELECT Sistema FROM Recibos WHERE nome LIKE ? ESCAPE '\\' ORDER BY Sistema DESC",
                           {db::likeEscape(texto) + '%'});
    };
    const struct {
        const char* texto;
        int quantos; // rows the name's beginning selects
    } casos[] = {{"jos", 5},     {"JOSÉ", 4}, {"Jós", 5},    {"josu", 1}, {"joa", 1},     {"ç", 3},  {"CES", 3},
                 {"césar á", 1}, {"alv", 3},  {"ÁLVARO", 3}, {"av", 1},   {"z", 2},       {"zé", 2}, {"STRA", 1},
                 {"STRAß", 1},   {"d'", 1},   {"ed", 3},     {"ÉDS", 2},  {"maria j", 1}, {"x", 0},  {"", 22}};
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        digitar(b, texto);
        const QStringList esperado = comecam(texto);
        EXPECT_EQ(esperado.size(), c.quantos) << c.texto;
        EXPECT_EQ(colunaDa(b->Grade2, 1), esperado) << c.texto;
    }
    // Typing on reads only the text typed last, once typing pauses.
    digitar(b, "jos");
    // These keys arrive without a pause, so each one only restarts the timer and the 5 rows from
    // "jos" stay listed.
    for (QChar c : QString("é a")) {
        QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(b->txtgerente, &k);
        EXPECT_EQ(colunaDa(b->Grade2, 1).size(), 5);
    }
    pausa(b);
    // After the pause, "josé a" is read as a whole and lists only JOSÉ ALVES, receipt 2.
    EXPECT_EQ(colunaDa(b->Grade2, 1), QStringList{"2"});
}

TEST_F(ConsultaRecibosTest, ADoubleClickHandsTheNumberToTheLookup)
{
    addRecibo(4, "JOAO");
    abrir();
    auto* b = busca();
    digitar(b, "JO");
    // escolher hands the current row's number to the lookup dialog and unloads the search screen.
    // lblultimo then shows the number handed over.
    b->escolher();
    EXPECT_EQ(ScreenRegistry::instance().loaded("frmGradeRecibos"), nullptr);
    auto* loc = qobject_cast<FrmLocFicha*>(ScreenRegistry::instance().loaded("frmlocficha"));
    ASSERT_NE(loc, nullptr);
    EXPECT_TRUE(loc->isVisible());
    EXPECT_EQ(loc->txtlocrecibo->text(), "4");
    EXPECT_EQ(loc->lblultimo->text(), "4");

    // The heading row of an empty result gives the heading's text.
    b = busca();
    // "ZZ" lists nothing. escolher then hands over the grid's heading text "RECIBO", which the
    // lookup rejects on OK.
    digitar(b, "ZZ");
    b->escolher();
    loc = qobject_cast<FrmLocFicha*>(ScreenRegistry::instance().loaded("frmlocficha"));
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(loc->txtlocrecibo->text(), "RECIBO");
    loc->cmdok->click();
    EXPECT_EQ(prompter.texts(), QStringList{"RECIBO NÃO CADASTRADO"});
}

TEST_F(ConsultaRecibosTest, TheLookupRefusesWhatNoReceiptHas)
{
    addRecibo(12, "JOAO");
    abrir();
    // Each value is rejected with one message: text, an absent number, empty text and the heading
    // text. The dialog closes and the main screen stays empty.
    for (const QString& numero : {QString("abc"), QString("13"), QString(), QString("RECIBO")}) {
        prompter.clear();
        auto* loc = localizar(numero);
        EXPECT_EQ(prompter.texts(), QStringList{"RECIBO NÃO CADASTRADO"}) << numero.toStdString();
        EXPECT_FALSE(loc->isVisible());
        EXPECT_TRUE(tela->isVisible());
        EXPECT_EQ(tela->txtficha->currentText(), "");
    }
    // The same number written otherwise is receipt 12.
    for (const QString& numero : {QString(" 12"), QString("012")}) {
        prompter.clear();
        localizar(numero);
        EXPECT_EQ(prompter.texts(), QStringList{}) << numero.toStdString();
        EXPECT_EQ(tela->txtficha->currentText(), "12");
        // novo empties the screen, so the next lookup must fill it again.
        tela->novo();
    }
    // On reopening, the dialog shows the last number found (12), not any of the rejected ones.
    auto* loc = screenAs<FrmLocFicha>("frmlocficha");
    ScreenRegistry::instance().show("frmlocficha", ShowMode::Modeless);
    EXPECT_EQ(loc->lblultimo->text(), "12");
}

TEST_F(ConsultaRecibosTest, TheLookupLoadsOnlyTheReceiptsOwnLinesAndItsOwnBankBoxes)
{
    // Lines of receipts 120 and 129 are added between receipt 12's own lines, so a prefix match
    // would show up.
    addRecibo(12, "JOAO", "30,00");
    addLinha("12", "DOZE A", "10,00");
    addLinha("120", "CENTO E VINTE", "1,00");
    addLinha("12", "DOZE B", "20,00");
    addLinha("129", "CENTO E VINTE E NOVE", "2,00");
    abrir();
    // The bank boxes are filled before the lookup, to check that they are replaced.
    tela->txtbanco->setEditText("MEU BANCO");
    tela->txtncheque->setText("777");
    localizar("12");
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(tela->txtficha->currentText(), "12");
    EXPECT_EQ(tela->TXTNOME->currentText(), "JOAO");
    EXPECT_EQ(tela->txtcic->text(), "CIC");
    EXPECT_EQ(tela->txtmes->currentText(), "MAIO");
    EXPECT_EQ(tela->txtficha2->text(), "F2");
    EXPECT_EQ(tela->txtfone->text(), "5555");
    EXPECT_EQ(tela->Text1->text(), "30,00");
    EXPECT_EQ(tela->txtvencimento->maskedText(), "05/05/2026");
    EXPECT_EQ(coluna(3), (QStringList{"DOZE A", "DOZE B"}));
    // The bank boxes show the receipt's own, as its number shows them: nothing of what they held stays.
    EXPECT_EQ(tela->txtbanco->currentText(), "BANCO X");
    // addRecibo does not set NcheQue, so the cheque box is empty instead of keeping "777".
    EXPECT_EQ(tela->txtncheque->text(), "");
    // The receipt's FORMA is Cheque, so the cheque panel is shown.
    EXPECT_TRUE(tela->chequeVisivel());
}

TEST_F(ConsultaRecibosTest, EachPrintButtonRunsItsReportForTheNumberShown)
{
    abrir();
    auto* d = screenAs<FrmRelReciboZervo>("frmrelreciboZervo");
    // Each button runs one report file from a fixed folder.
    const std::pair<QPushButton*, QString> botoes[] = {{d->Command1, "RelreciboZERVO"},
                                                       {d->Command2, "RelreciboZERVOb"},
                                                       {d->Command3, "RelreciboZERVObanco"},
                                                       {d->Command4, "RelreciboZERVOcopia"},
                                                       {d->Command5, "RelreciboZERVOcopiaINF"}};
    const QStringList captions = {"RECIBO", "LADO (B)", "RECIBO COM DEPOSITO", "RECIBO COPIA DE CHEQUE",
                                  "INFORMAÇÃO DE PAGAMENTO"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(botoes[i].first->text(), captions[i]);
    // With no number, the selection formula is empty; with 12, it selects that receipt only.
    for (const QString& ficha : {QString(), QString("12")}) {
        tela->txtficha->setEditText(ficha);
        for (const auto& [botao, arquivo] : botoes) {
            reports.runs.clear();
            botao->click();
            ASSERT_EQ(reports.runs.size(), 1u);
            EXPECT_EQ(reports.runs[0].reportFile, "C:\\orvelarel\\" + arquivo + ".rpt");
            EXPECT_EQ(reports.runs[0].selectionFormula, ficha.isEmpty() ? "" : "{recibos.sistema}=12");
            EXPECT_EQ(reports.runs[0].windowTitle, "Recibo VOVEDOZAREV");
            EXPECT_EQ(reports.runs[0].destination, 0);
        }
    }
    // F9 opens the cheque printer modally.
    ScreenRegistry::instance().overrideFactory("frmIMPRESSAO5", [] { return new Screen("frmIMPRESSAO5", "x"); });
    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    // F9 is sent to a button of the print dialog, not to the dialog itself.
    QApplication::sendEvent(d->Command1, &f9);
    EXPECT_EQ(modal.shown, QStringList{"frmIMPRESSAO5"});
}

TEST_F(ConsultaRecibosTest, TheFiveLayoutsPrintTheReceiptAndItsLines)
{
    // With no runner installed, RunReport writes a PDF into outputDir, which the loop reads.
    ReportRunner::install(nullptr);
    addRecibo(12, "JOAO DA SILVA", "30,00");
    addLinha("12", "DOZE A", "10,00");
    addLinha("12", "DOZE B", "20,00");
    addRecibo(13, "OUTRO NOME");
    addLinha("13", "TREZE", "10,00");
    abrir();
    tela->txtficha->setEditText("12");
    for (const QString& arquivo : {"RelreciboZERVO", "RelreciboZERVOb", "RelreciboZERVObanco", "RelreciboZERVOcopia",
                                   "RelreciboZERVOcopiaINF"}) {
        // Earlier PDFs are removed so each layout leaves exactly one file to read.
        for (const QString& f : QDir(outputDir()).entryList({"*.pdf"})) QFile::remove(QDir(outputDir()).filePath(f));
        prompter.clear();
        RunReport({"C:\\orvelarel\\" + arquivo + ".rpt", "{recibos.sistema}=12", "Recibo VOVEDOZAREV", 1, ""});
        const QStringList pdfs = QDir(outputDir()).entryList({"*.pdf"});
        ASSERT_EQ(pdfs.size(), 1) << arquivo.toStdString() << " " << prompter.texts().join("|").toStdString();
        const QString text = pdfText(QDir(outputDir()).filePath(pdfs[0]));
        EXPECT_TRUE(text.contains("DOZE B")) << arquivo.toStdString();
        // Receipt 13's line must not appear, because the formula selects receipt 12 alone.
        EXPECT_FALSE(text.contains("TREZE")) << arquivo.toStdString();
    }
}

TEST_F(ConsultaRecibosTest, PendingVouchersSumAndPullOneIntoALine)
{
    addConta("010101", "OFERTAS");
    // ANA's vouchers sum to 35,00 + 10,50 + 0 = 45,50, with "abc" counting as zero. BIA's voucher
    // is not included.
    addVale("ANA", "ALMOCO", "35,00");
    addVale("ANA", "GASOLINA", "10,50");
    addVale("ANA", "ERRADO", "abc");
    addVale("BIA", "LIVRO", "5,00");
    abrir();
    tela->TXTNOME->setEditText("ANA");
    ScreenRegistry::instance().show("FRMVALESPENDENTES", ShowMode::Modeless);
    auto* v = screenAs<FrmValesPendentes>("FRMVALESPENDENTES");
    // The summary has one row, for the name typed in TXTNOME.
    ASSERT_EQ(v->DBGrid2->rowCount(), 1);
    EXPECT_EQ(v->DBGrid2->item(0, 0)->text(), "ANA");
    EXPECT_EQ(v->DBGrid2->item(0, 1)->text(), "R$ 45,50");
    EXPECT_EQ(v->Command1->text(), "ABRIR GRADE");
    v->Command1->click();
    EXPECT_EQ(v->Command1->text(), "FECHAR GRADE");
    ASSERT_EQ(v->DBGrid1->rowCount(), 3);
    EXPECT_EQ(v->DBGrid1->item(0, 0)->text(), "01/05/2026");
    // The voucher holding "abc" is shown in the third row as R$ 0,00.
    EXPECT_EQ(v->DBGrid1->item(2, 2)->text(), "R$ 0,00");
    // Choosing a voucher fills the line's reference and value; no message is shown.
    v->escolherVale(0);
    EXPECT_EQ(tela->txtreferente->text(), "ALMOCO");
    EXPECT_EQ(tela->txtvalor->text(), "R$ 35,00");
    EXPECT_TRUE(prompter.texts().isEmpty());
    tela->txtcod->setEditText("010101");
    tela->Command6->click();
    // Adding the line sets the receipt total to the voucher's 35,00.
    tela->cmdcaditem->click();
    EXPECT_EQ(tela->Text1->text(), "35,00");
    // All four vouchers are still stored: pulling one into a line does not delete it.
    EXPECT_EQ(count("RecibosVale"), 4);
    v->Command1->click();
    EXPECT_EQ(v->Command1->text(), "ABRIR GRADE");

    // A payee without vouchers: an empty summary and an empty list.
    v->close();
    // A payee with no vouchers: both grids are empty, but the toggle button still changes its
    // caption.
    tela->TXTNOME->setEditText("CARLOS");
    ScreenRegistry::instance().show("FRMVALESPENDENTES", ShowMode::Modeless);
    v = screenAs<FrmValesPendentes>("FRMVALESPENDENTES");
    EXPECT_EQ(v->DBGrid2->rowCount(), 0);
    v->Command1->click();
    EXPECT_EQ(v->DBGrid1->rowCount(), 0);
    EXPECT_EQ(v->Command1->text(), "FECHAR GRADE");
}

TEST_F(ConsultaRecibosTest, AReceiptFoundBySearchKeepsItsChequeAndBankThroughAChangeWithNothingTyped)
{
    addConta("010101", "OFERTAS");
    addRecibo(1, "JOAO");
    // The print dialog and the cheque panel the save shows are closed by the user.
    for (const char* janela : {"frmrelreciboZervo", "frmcupom"}) modal.on(janela, [](QWidget* w) { w->close(); });
    abrir();
    // Receipt 2, paid by cheque, typed and saved as the treasurer does.
    typeText(tela->TXTNOME, "SANT'ANA MATERIAIS DE CONSTRUÇÃO");
    digitarLinha("CIMENTO E AREIA", "010101", "1.500,00");
    tela->txtforma->dropDown();
    ASSERT_TRUE(tela->txtforma->choose("Cheque"));
    tela->txtbanco->dropDown();
    ASSERT_TRUE(tela->txtbanco->choose("Caixa Econômica Federal"));
    typeText(tela->txtagencia, "1234-5");
    typeText(tela->txtconta, "98765-0");
    // The cheque box proposes 1 before saving.
    ASSERT_EQ(tela->txtncheque->text(), "1");
    salvar();
    // Receipt 1 already exists, so the new receipt is number 2.
    const StoredRow salvo = recibo("2");
    ASSERT_EQ(salvo["nome"], "SANT'ANA MATERIAIS DE CONSTRUÇÃO");
    ASSERT_EQ(salvo["banco"], "Caixa Econômica Federal");
    ASSERT_EQ(salvo["NcheQue"], "1");

    // Recibos, Localizar, "sant'ana", a double click on its row, Enter at "Tecle ENTER".
    tela->close();
    abrir();
    tela->Toolbar1->press("Localizar");
    auto* b = qobject_cast<FrmGradeRecibos*>(ScreenRegistry::instance().loaded("frmGradeRecibos"));
    ASSERT_NE(b, nullptr);
    // The search must match the apostrophe literally and list receipt 2 alone.
    digitar(b, "sant'ana");
    ASSERT_EQ(colunaDa(b->Grade2, 1), QStringList{"2"});
    const QRect linha = b->Grade2->visualRect(b->Grade2->model()->index(0, 2));
    QTest::mouseClick(b->Grade2->viewport(), Qt::LeftButton, {}, linha.center());
    QTest::mouseDClick(b->Grade2->viewport(), Qt::LeftButton, {}, linha.center());
    auto* loc = qobject_cast<FrmLocFicha*>(ScreenRegistry::instance().loaded("frmlocficha"));
    ASSERT_NE(loc, nullptr);
    // The title starts with a space.
    ASSERT_EQ(loc->windowTitle(), " Tecle ENTER");
    QTest_enter(loc->txtlocrecibo);
    // The search shows the receipt with its own bank data and cheque box.
    ASSERT_EQ(tela->txtficha->currentText(), "2");
    EXPECT_EQ(tela->txtbanco->currentText(), "Caixa Econômica Federal");
    EXPECT_EQ(tela->txtncheque->text(), "1");
    EXPECT_TRUE(tela->chequeVisivel());

    prompter.clear();
    // Alterar with nothing typed only asks for confirmation; the stored row stays equal to what
    // was saved.
    tela->Toolbar1->press("Alterar");
    EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  2  ?"});
    EXPECT_EQ(recibo("2"), salvo);

    // The cheque copy prints the cheque and its bank.
    ReportRunner::install(nullptr);
    tela->Toolbar1->press("Relatorio");
    auto* impressao = qobject_cast<FrmRelReciboZervo*>(ScreenRegistry::instance().loaded("frmrelreciboZervo"));
    ASSERT_NE(impressao, nullptr);
    userClick(impressao->Command4);
    const QString pdf = printThePreview();
    ASSERT_FALSE(pdf.isEmpty()) << prompter.texts().join("|").toStdString();
    EXPECT_TRUE(pdfText(pdf).contains("Cheque nº 1, banco Caixa Econômica Federal.")) << pdfText(pdf).toStdString();
}

// A receipt found by the search after another receipt shows its own bank, branch, account and cheque number, never
// the earlier receipt's: the deposit receipt, the cheque copy and the payment information print what the screen
// shows, and a bank box typed over is refused by its caption.
TEST_F(ConsultaRecibosTest, AReceiptFoundBySearchAfterAnotherShowsAndPrintsItsOwnBank)
{
    const std::tuple<qint64, const char*, const char*, const char*, const char*, const char*> recibos[] = {
        {1, "JOAO", "BANCO UM", "0001", "111-1", "11"}, {2, "SANT'ANA", "BANCO DOIS", "2222", "222-2", "22"}};
    // Two receipts with different bank, branch, account and cheque data, each with one line.
    for (const auto& [n, nome, banco, agencia, conta, cheque] : recibos) {
        addRecibo(n, nome);
        db::execute(DataFile::Main,
                    "UPDATE Recibos SET banco = ?, AGENCIA = ?, conta = ?, NcheQue = ? WHERE Sistema = ?",
                    {banco, agencia, conta, cheque, n});
        addLinha(QString::number(n), "OFERTA", "10,00");
    }
    abrir();
    // Loading receipt 1 first fills the bank boxes with BANCO UM, which receipt 2 must replace.
    tela->txtficha->dropDown();
    ASSERT_TRUE(tela->txtficha->choose("1"));
    ASSERT_EQ(tela->txtbanco->currentText(), "BANCO UM");

    escolherNaBusca("sant");
    ASSERT_EQ(tela->txtficha->currentText(), "2");
    EXPECT_EQ(tela->txtbanco->currentText(), "BANCO DOIS");
    EXPECT_EQ(tela->txtagencia->text(), "2222");
    EXPECT_EQ(tela->txtconta->text(), "222-2");
    EXPECT_EQ(tela->txtncheque->text(), "22");

    ReportRunner::install(nullptr);
    tela->Toolbar1->press("Relatorio");
    auto* impressao = screenAs<FrmRelReciboZervo>("frmrelreciboZervo");
    // The deposit receipt, the cheque copy and the payment information each print receipt 2's bank
    // data.
    const std::pair<QPushButton*, const char*> impressos[] = {
        {impressao->Command3, "Depósito no banco BANCO DOIS, agência 2222, conta 222-2."},
        {impressao->Command4, "Cheque nº 22, banco BANCO DOIS."},
        {impressao->Command5, "Banco BANCO DOIS, agência 2222, conta 222-2, cheque nº 22."}};
    for (const auto& [botao, banco] : impressos) {
        prompter.clear();
        userClick(botao);
        const QString pdf = printThePreview();
        ASSERT_FALSE(pdf.isEmpty()) << botao->text().toStdString() << ": " << prompter.texts().join("|").toStdString();
        EXPECT_EQ(prompter.texts(), QStringList{"Impressão gravada em " + pdf});
        const QString texto = pdfText(pdf).simplified();
        EXPECT_TRUE(texto.contains(banco)) << texto.toStdString();
        EXPECT_FALSE(texto.contains("BANCO UM")) << texto.toStdString();
    }

    // A branch typed over the one shown: refused by the box's caption, nothing printed.
    retypeText(tela->txtagencia, "9999");
    for (QPushButton* botao : {impressao->Command3, impressao->Command5}) {
        prompter.clear();
        userClick(botao);
        // The message names the box by its caption and shows the typed and the stored values.
        EXPECT_EQ(prompter.texts(),
                  QStringList{"O recibo 2 na tela não é o gravado: Agência 9999 (gravado: 2222). Clique em Alterar "
                              "para gravá-lo antes de imprimir, ou escolha o recibo 2 em RECIBO Nº para imprimir o "
                              "gravado."});
        EXPECT_TRUE(printThePreview().isEmpty());
    }
}

// A receipt loaded by any route (its number, its payee's name, the search) shows nothing in the line boxes of a
// line clicked on the receipt shown before it (that line's R$ 350,00), so that its change and its prints go on
// without a line nobody typed; and its bank boxes show its own bank, which its prints carry.
TEST_F(ConsultaRecibosTest, EveryRouteLoadsAReceiptWithEmptyLineBoxesAndItsOwnBank)
{
    addConta("010101", "OFERTAS");
    // Receipt 1's line is 350,00; receipt 2's is 100,00 and has its own bank data.
    const std::tuple<qint64, const char*, const char*, const char*, const char*, const char*, const char*> recibos[] = {
        {1, "JOAO", "350,00", "BANCO UM", "0001", "111-1", "11"},
        {2, "SANT'ANA", "100,00", "BANCO DOIS", "2222", "222-2", "22"}};
    for (const auto& [n, nome, valor, banco, agencia, conta, cheque] : recibos) {
        addRecibo(n, nome, valor);
        db::execute(DataFile::Main,
                    "UPDATE Recibos SET banco = ?, AGENCIA = ?, conta = ?, NcheQue = ?, Text2 = ? WHERE Sistema = ?",
                    {banco, agencia, conta, cheque, Extenso(valor), n});
        addLinha(QString::number(n), "ALUGUEL", valor);
    }
    // Receipt 2 as stored, to compare after each Alterar.
    const StoredRow antes = recibo("2");
    const struct {
        const char* rota;
        std::function<void()> carregar;
    } rotas[] = {
        {"RECIBO Nº",
         [this] {
             tela->txtficha->dropDown();
             ASSERT_TRUE(tela->txtficha->choose("2"));
         }},
        {"Nome",
         [this] {
             tela->TXTNOME->dropDown();
             ASSERT_TRUE(tela->TXTNOME->choose("SANT'ANA"));
         }},
        {"Localizar", [this] { escolherNaBusca("sant"); }},
    };
    for (const auto& r : rotas) {
        SCOPED_TRACE(r.rota);
        // Each route starts from a fresh main screen showing receipt 1 with its line clicked, so
        // the line boxes hold 350,00.
        abrir();
        QApplication::setActiveWindow(tela);
        tela->txtficha->dropDown();
        ASSERT_TRUE(tela->txtficha->choose("1"));
        clicarLinha(0);
        ASSERT_EQ(tela->txtvalor->text(), "350,00");
        r.carregar();
        ASSERT_EQ(tela->txtficha->currentText(), "2");
        // The line value box must be empty after loading, so that no line nobody typed reaches the
        // change or the prints.
        EXPECT_EQ(tela->txtvalor->text(), "");
        EXPECT_EQ(tela->txtbanco->currentText(), "BANCO DOIS");
        EXPECT_EQ(tela->txtagencia->text(), "2222");
        EXPECT_EQ(tela->txtconta->text(), "222-2");
        EXPECT_EQ(tela->txtncheque->text(), "22");
        EXPECT_TRUE(tela->chequeVisivel());

        // Alterar with nothing typed asks only its question and leaves the receipt as stored; RECIBO prints.
        prompter.clear();
        // The confirmation question is answered yes. The stored row must still be unchanged,
        // because nothing was typed.
        prompter.answers = {AnswerYes};
        tela->Toolbar1->press("Alterar");
        EXPECT_EQ(prompter.texts(), QStringList{"Confirma a Alteração da Ficha  -  2  ?"});
        EXPECT_EQ(recibo("2"), antes);
        prompter.clear();
        reports.runs.clear();
        tela->Toolbar1->press("Relatorio");
        auto* impressao = screenAs<FrmRelReciboZervo>("frmrelreciboZervo");
        userClick(impressao->Command1);
        EXPECT_EQ(prompter.texts(), QStringList{});
        ASSERT_EQ(reports.runs.size(), 1u);
        EXPECT_EQ(reports.runs[0].selectionFormula, "{recibos.sistema}=2");
        impressao->close();
        tela->close();
        // Posted deletions are flushed so the closed screens are destroyed before the next route
        // opens them again.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
