/*
 * Drives the cash-book screen FrmFiscal, its account picker, the cash report screen and the bank
 * reconciliation screen through their widgets. The fixture's prompter records each message and
 * dialog answer, and its report log records each report run. Cash lines go in through
 * fiscal::salvarLinhaCaixa by way of the linha helper. Each filter button is then clicked, and the
 * grid column, with every page fetched, is compared with an order the test computes from the
 * stored rows. Tests about the data server's time limit skip on other engines and hold caixa
 * elsewhere to make a read run out of time. Report tests load the chosen definition with the
 * recorded selection formula and compare its shown rows with text files kept under the source
 * tree.
 */
#include "accounts/frmplanodecontas.h"
#include "fiscal/caixadados.h"
#include "fiscal/conciliacao.h"
#include "fiscal/frmconciliacao.h"
#include "fiscal/frmfiscal.h"
#include "fiscal/frmrelatoriocaixa.h"
#include "platform/db/database.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include "platform/report/source.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/pagedquery.h"
#include "platform/ui/screenregistry.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace orv::test {
namespace {

// Runs one statement with bound values on the main data file.
void inserir(const QString& sql, const QVariantList& valores) { db::execute(DataFile::Main, sql, valores); }

// A cash-book line of a congregation: date, history, in, out.
void linha(int codcong, const QDate& data, const QString& historico, const QString& entrada, const QString& saida,
           const QString& conta = "010101", const QString& favorecido = {}, const QString& descricao = {})
{
    fiscal::LinhaCaixa l;
    l.data = data;
    l.conta = conta;
    // The description defaults to "DIZIMOS" for the default account and "ALUGUEL" for any other
    // unless one is given; the ledger test passes its own to vary case and accents.
    l.descricao2 = !descricao.isEmpty() ? descricao : conta == "010101" ? "DIZIMOS" : "ALUGUEL";
    l.historico = historico;
    l.entrada = entrada;
    l.saida = saida;
    // The congregation name is derived from its code, for example 3 gives "CONG 3".
    l.codcong = QString::number(codcong);
    l.congregacao = "CONG " + l.codcong;
    // The payee goes into label10; the save, date-confirmation and entity code fields are filled
    // so the save accepts the line.
    l.label10 = favorecido;
    l.datahora = data;
    l.dataconf = data;
    l.codent = "1";
    fiscal::salvarLinhaCaixa(l);
}

// Fetches every remaining page before reading, so the list covers all rows and not only the first
// page the model loaded; it returns column c of each row as text.
QStringList coluna(QAbstractItemModel* m, int c)
{
    while (m->canFetchMore({})) m->fetchMore({});
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
    return out;
}

class Caixa2Test : public OrvelaTest {
protected:
    // Logs in as a user with the "fiscal" permission, seeds the chart of accounts, then opens,
    // shows and activates the cash screen so focus checks work.
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"fiscal"});
        loginAs("ANA");
        // Each account has a code, description, type, group code and group name; TIPOID is "1"
        // only for the "Entrada" type.
        const char* contas[][5] = {{"010113", "DIZIMOS OBREIROS", "Entrada", "0101", "RECEITAS"},
                                   {"020101", "LUZ", "Saida", "0201", "DESPESAS"},
                                   {"021221", "DESPESAS DIVERSAS", "Saida", "0212", "DIVERSAS"},
                                   {"030100", "100% FIEL", "Campanha", "0301", "CAMPANHAS"},
                                   {"110000", "FORA DO ZERO", "Entrada", "1100", "OUTRAS"}};
        // COD counts up from 1 across both inserts.
        int n = 1;
        for (const auto& c : contas)
            inserir("INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo, TIPOID, codgrupotexto, DescricaoGRUPO) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {n++, QString(c[0]), QString(c[1]), QString(c[2]), QString(c[2]) == "Entrada" ? "1" : "0",
                     QString(c[3]), QString(c[4])});
        // An account without a family.
        inserir("INSERT INTO PlanoContas (COD, CODTEXTO, Descricao, tipo) VALUES (?, ?, ?, ?)",
                {n++, "010200", "SEM FAMILIA", "Entrada"});
        tela = screenAs<FrmFiscal>("frmfiscal");
        tela->show();
        tela->activateWindow();
        QApplication::processEvents();
    }
    // Sends a key press straight to the widget with no modifiers.
    void tecla(QWidget* w, int key)
    {
        QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &k);
    }
    // Column 3 of the cash grid is the history.
    QStringList historicos() { return coluna(tela->DBGrid1->model(), 3); }
    // F4 in the history box opens the account picker; the picker is looked up in the screen
    // registry and is null if that screen is not loaded.
    FrmPlanoDeContas* picker()
    {
        tecla(tela->txthistorico, Qt::Key_F4);
        return qobject_cast<FrmPlanoDeContas*>(ScreenRegistry::instance().loaded("FRMPLANOCONTASFISCAL"));
    }
    FrmFiscal* tela = nullptr;
};

// Five lines: in and out amounts of different lengths, two congregations, March and its edges.
class FiltrosTest : public Caixa2Test {
protected:
    void SetUp() override
    {
        Caixa2Test::SetUp();
        // 1 and 31 March and 15 March in congregation 2 sit inside March; 28 February and 1 April
        // sit at its edges. "%" and "_" in the histories test literal matching.
        linha(1, QDate(2009, 3, 1), "ALUGUEL MARÇO", "900,00", "");
        linha(1, QDate(2009, 3, 31), "100% DIZIMO", "1.000,00", "");
        linha(2, QDate(2009, 3, 15), "OFERTA", "", "50,00");
        linha(1, QDate(2009, 2, 28), "LUZ", "", "1.200,00");
        linha(1, QDate(2009, 4, 1), "agua_x", "", "9,00");
        tela->recarregar();
    }
};

TEST_F(FiltrosTest, TheSixButtonsListAndOrderTheLines)
{
    // Empty history text lists every line by folded history descending: "OFERTA", "LUZ", "aluguel
    // marco", "agua_x", "100% dizimo". "%" and "_" match only themselves, "marco" finds "MARÇO",
    // and quote or wildcard characters find nothing. Entrada "0,00" lists all lines, because empty
    // amounts are stored as "0,00": 1.000,00, then 900,00, then the zero amounts newest cod first.
    // Saída "0" gives 1.200,00, 50,00, 9,00, then the zeros.
    const struct {
        QPushButton* botao;
        QLineEdit* caixa;
        QString texto;
        QStringList linhas;
    } casos[] = {
        {tela->Command13, tela->txtlochistorico, "", {"OFERTA", "LUZ", "ALUGUEL MARÇO", "agua_x", "100% DIZIMO"}},
        {tela->Command13, tela->txtlochistorico, "%", {"100% DIZIMO"}},
        {tela->Command13, tela->txtlochistorico, "_", {"agua_x"}},
        {tela->Command13, tela->txtlochistorico, "marco", {"ALUGUEL MARÇO"}},
        {tela->Command13, tela->txtlochistorico, "a'*?[", {}},
        {tela->Command10, tela->txtvrinicial, "0,00", {"100% DIZIMO", "ALUGUEL MARÇO", "agua_x", "LUZ", "OFERTA"}},
        {tela->Command10, tela->txtvrinicial, "1.", {"100% DIZIMO"}},
        {tela->Command10, tela->txtvrinicial, "%", {}},
        {tela->Command11, tela->txtvrfinal, "*", {}},
        {tela->Command11, tela->txtvrfinal, "0", {"LUZ", "OFERTA", "agua_x", "100% DIZIMO", "ALUGUEL MARÇO"}},
        {tela->Command9, nullptr, {}, {"100% DIZIMO", "ALUGUEL MARÇO", "agua_x", "LUZ", "OFERTA"}},
        {tela->Command12, nullptr, {}, {"LUZ", "OFERTA", "agua_x", "100% DIZIMO", "ALUGUEL MARÇO"}},
    };
    // Before each button, the screen is reloaded, the history box is filled and focused, and the
    // amount box is hidden. Each button must then leave the history text alone, set the Enter
    // route to Codigo and move focus to the account box.
    for (const auto& c : casos) {
        tela->recarregar();
        tela->txthistorico->setText("mantido");
        tela->txthistorico->setFocus();
        tela->txtentrada->hide();
        if (c.caixa) c.caixa->setText(c.texto);
        c.botao->click();
        EXPECT_EQ(historicos(), c.linhas) << c.botao->objectName().toStdString() << " " << c.texto.toStdString();
        EXPECT_EQ(tela->rota(), RotaEnter::Codigo);
        EXPECT_TRUE(tela->txtconta->hasFocus());
        EXPECT_EQ(tela->txthistorico->text(), "mantido");
    }
    // No case, not even the wildcard texts, may raise a message.
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(FiltrosTest, TheAmountFiltersListEveryLineHoldingTheTextLargestAmountFirst)
{
    // Hundreds of lines, many of one amount, so that the grid reads more than one page and equal
    // amounts meet at a page's edge.
    for (int i = 0; i < 450; ++i)
        linha(1 + i % 3, QDate(2010, 1, 1 + i % 28), QString("L%1").arg(i),
              ptbr::formatAmount((i % 7) * 100.5 + (i % 50 == 0 ? 1000 : 0)), ptbr::formatAmount((i % 11) * 9.9));
    // Keeps the amounts as stored text, so containment is checked on the formatted amount, as the
    // screen does. In the loop above, every fiftieth line gets 1000 added; for example i = 50
    // gives 1 × 100.5 + 1000 = 1100.5.
    struct Linha {
        QString cod, entrada, saida;
    };
    QList<Linha> linhas;
    db::Query q(DataFile::Main, "SELECT cod, entrada, saida FROM caixa");
    q.exec();
    while (q.next()) linhas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    // Every line whose amount's text holds the text typed, the largest amount first, then the newest line.
    const auto esperado = [&linhas](bool entrada, const QString& texto) {
        QList<Linha> achadas;
        for (const Linha& l : linhas)
            if ((entrada ? l.entrada : l.saida).contains(texto)) achadas.append(l);
        // A stable sort keeps ties deterministic together with the cod tiebreak.
        std::stable_sort(achadas.begin(), achadas.end(), [entrada](const Linha& a, const Linha& b) {
            const double x = ptbr::parseAmount(entrada ? a.entrada : a.saida);
            const double y = ptbr::parseAmount(entrada ? b.entrada : b.saida);
            return x != y ? x > y : a.cod.toLongLong() > b.cod.toLongLong();
        });
        QStringList cods;
        for (const Linha& l : achadas) cods << l.cod;
        return cods;
    };
    // "" matches every line and "xyz" matches none; both are run for the in and out filters.
    for (const char* texto : {"0,5", "1.", "00", "5", "9,9", "3,", "xyz", ""}) {
        for (const bool entrada : {true, false}) {
            QLineEdit* caixa = entrada ? tela->txtvrinicial : tela->txtvrfinal;
            caixa->setText(texto);
            (entrada ? tela->Command10 : tela->Command11)->click();
            const QStringList cods = coluna(tela->DBGrid1->model(), 0);
            EXPECT_EQ(cods, esperado(entrada, texto)) << texto << (entrada ? " entrada" : " saída");
        }
    }
    // Guards that the "00" case really spans more than one 200-row grid page.
    EXPECT_GT(esperado(true, "00").size(), 200);
}

// "Todas" lists every line newest date first, the newest line first within a day, page after page, on
// both engines: many lines share a day, and days meet at the grid's page edges.
TEST_F(FiltrosTest, EveryLineNewestFirstAcrossThePagesOnBothEngines)
{
    // Days are (i × 37) mod 29 after 1 January 2010, with odd lines moved 400 days earlier, so
    // each day holds many lines in two separate ranges.
    for (int i = 0; i < 430; ++i)
        linha(1 + i % 3, QDate(2010, 1, 1).addDays((i * 37) % 29 - (i % 2 ? 400 : 0)), QString("L%1").arg(i), "1,00",
              "");
    QList<std::pair<QString, qint64>> linhas; // date, cod
    db::Query q(DataFile::Main, "SELECT data, cod FROM caixa");
    q.exec();
    while (q.next()) linhas.append({q.value(0).toString(), q.value(1).toLongLong()});
    // Sorts the pairs descending: first the stored ISO date text, which sorts like the date, then
    // cod.
    std::sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) { return a > b; });
    QStringList esperado;
    for (const auto& l : linhas) esperado << QString::number(l.second);
    // "Limpar" lists every line again.
    tela->Command7->click(); // "Limpar": every line again
    EXPECT_EQ(coluna(tela->DBGrid1->model(), 0), esperado);
    // 430 lines added plus the fixture's 5.
    EXPECT_EQ(esperado.size(), 435);
}

// "Localizar Histórico" lists every line whose history holds the text, ignoring case and accents, the
// history's order descending and the newest line first within one history, page after page, on both engines.
TEST_F(FiltrosTest, TheHistorySearchListsEveryLineHoldingTheTextAcrossThePages)
{
    // Accented and plain spellings of one word, plus an underscore, check that the search folds
    // case and accents but treats "_" literally.
    const QStringList palavras{"DÍZIMO", "dizimo", "OFERTA", "Água_fria", "MARIA APARECIDA DE JESUS CONCEIÇÃO"};
    for (int i = 0; i < 520; ++i)
        linha(1, QDate(2010, 1, 1 + i % 28), QString("%1 %2").arg(palavras[i % palavras.size()]).arg(i % 37), "1,00",
              "");
    QList<std::pair<QString, qint64>> linhas; // history, cod
    db::Query q(DataFile::Main, "SELECT historico, cod FROM caixa");
    q.exec();
    while (q.next()) linhas.append({q.value(0).toString(), q.value(1).toLongLong()});
    const auto esperado = [&linhas](const QString& texto) {
        QList<std::pair<QString, qint64>> achadas;
        for (const auto& l : linhas)
            if (db::fold(l.first).contains(db::fold(texto))) achadas.append({db::fold(l.first), l.second});
        // Orders descending by folded history, then by cod, matching the screen's order.
        std::sort(achadas.begin(), achadas.end(), [](const auto& a, const auto& b) { return a > b; });
        QStringList cods;
        for (const auto& l : achadas) cods << QString::number(l.second);
        return cods;
    };
    // "1" hits the numeric suffixes, and "conceicao d" matches across a word boundary of the
    // folded name.
    for (const char* texto : {"dízimo", "1", "água_", "conceicao d", "zzz"}) {
        tela->txtlochistorico->setText(QString::fromUtf8(texto));
        tela->Command13->click();
        EXPECT_EQ(coluna(tela->DBGrid1->model(), 0), esperado(QString::fromUtf8(texto))) << texto;
    }
    // Guards that "dizimo" spans more than one grid page.
    EXPECT_GT(esperado("dizimo").size(), 200);
}

// "Localizar Histórico" on a text hundreds of lines hold: the grid shows its first page; Ctrl+End reaches
// the last line found at once, and from then on the grid holds every line found. Whatever order its
// pages are then read in (up from the end, out from where the scroll bar is dropped), each place holds the
// line that the history's order (folded, descending, ties newest first) puts there, on both engines:
// histories that fold alike and histories that differ only in punctuation meet at the pages' edges.
TEST_F(FiltrosTest, TheHistorySearchReachesItsEndAtOnceAndEveryPlaceHoldsItsLine)
{
    // Seven histories that fold alike or differ only in punctuation; i × 3 mod 7 runs through all
    // seven because 3 and 7 share no factor.
    const QStringList historicos{"DÍZIMO 1", "dizimo 1", "Dizimo-1", "DIZIMO 1.", "dízimo~1", "DIZIMO A", "dizimo a"};
    {
        // One transaction for the 630 inserts.
        db::Transaction t(DataFile::Main);
        for (int i = 0; i < 630; ++i)
            linha(1, QDate(2010, 1, 1 + i % 28), historicos[(i * 3) % historicos.size()], "1,00", "");
        t.commit();
    }
    QList<std::pair<QByteArray, qint64>> linhas; // folded history, cod
    db::Query q(DataFile::Main, "SELECT historico, cod FROM caixa");
    q.exec();
    // The fixture's "100% DIZIMO" also matches, giving 630 + 1 = 631 lines.
    while (q.next())
        if (db::fold(q.value(0).toString()).contains("dizimo"))
            linhas.append({db::fold(q.value(0).toString()).toUtf8(), q.value(1).toLongLong()});
    // Compares the folded text as UTF-8 bytes, descending, then cod descending.
    std::sort(linhas.begin(), linhas.end(), [](const auto& a, const auto& b) { return a > b; });
    QStringList esperado;
    for (const auto& l : linhas) esperado << QString::number(l.second);
    ASSERT_EQ(esperado.size(), 631);

    tela->txtlochistorico->setText("Dízimo");
    tela->Command13->click();
    QTableView* grade = tela->DBGrid1;
    QAbstractItemModel* m = grade->model();
    // The search first loads only a 200-row page.
    EXPECT_EQ(m->rowCount(), 200);
    grade->setFocus();
    const auto ctrlEnd = [&] {
        QKeyEvent k(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(grade, &k);
        QApplication::processEvents();
    };
    // Ctrl+End must load every remaining row at once and put the current row on the last one.
    ctrlEnd();
    EXPECT_EQ(m->rowCount(), esperado.size());
    EXPECT_EQ(grade->currentIndex().row(), esperado.size() - 1);
    EXPECT_EQ(grade->currentIndex().siblingAtColumn(0).data().toString(), esperado.last());
    const int meio = esperado.size() / 2;
    // The scroll bar counts rows, so setting it to meio puts row meio at the top of the view.
    grade->verticalScrollBar()->setValue(meio);
    QApplication::processEvents();
    EXPECT_EQ(grade->rowAt(0), meio);
    EXPECT_EQ(m->index(meio, 0).data().toString(), esperado[meio]);
    // Walks from the end upward so rows are checked in an order different from the one they were
    // fetched in.
    for (int r = esperado.size() - 1; r >= 0; --r) ASSERT_EQ(m->index(r, 0).data().toString(), esperado[r]) << r;
    // The line clicked is the one loaded.
    tela->clicarGrade(meio + 1);
    EXPECT_EQ(tela->txtcod->text(), esperado[meio + 1]);
}

namespace {
// What a read the server did not answer in time says, as the screen shows it.
QString leituraSemResposta()
{
    // Builds the screen's timeout message around the configured pg_host.
    return "3151-O servidor de dados (servidor " + Settings::instance().value("pg_host") +
           ") não respondeu a tempo. Verifique se ele está ligado e acessível pela rede e tente de novo quando ele "
           "voltar a responder.";
}
} // namespace

// On the data server, "Localizar Histórico" on a text hundreds of lines hold while another workstation holds
// the cash book in a long write: Ctrl+End, whose count the server does not give in time, says so in a read's
// words and leaves the grid unfinished at its first 200 lines. Once the cash book is free, the user's next
// step to the end (Ctrl+End again, or the scroll bar let go at its end) reads on to the last line found.
TEST_F(FiltrosTest, AHistorySearchWhoseCountTheServerDidNotGiveInTimeReadsOnAtTheNextStepToTheEnd)
{
    // Only the data server enforces the time limit, so other engines skip this test.
    if (!onPostgres()) GTEST_SKIP() << "about the server's time limit";
    Settings::instance().set("pg_timeout", "1");
    {
        db::Transaction t(DataFile::Main);
        for (int i = 1; i <= 630; ++i)
            linha(1, QDate(2010, 1, 1 + i % 28), QString("DIZIMO %1").arg(i, 4, 10, QChar('0')), "1,00", "");
        t.commit();
    }
    // Descending by history: "100% DIZIMO" of the fixture comes last.
    const QString ultima =
        db::scalar(DataFile::Main, "SELECT cod FROM caixa WHERE historico = ?", {"100% DIZIMO"}).toString();
    QTableView* grade = tela->DBGrid1;
    QAbstractItemModel* m = grade->model();
    const auto ctrlEnd = [&] {
        grade->setFocus();
        QKeyEvent k(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(grade, &k);
        QApplication::processEvents();
    };
    // Lets go of the scroll bar at its end: it asserts the bar is already at maximum, then presses
    // and releases on the handle.
    const auto soltarABarraNoFim = [&] {
        QScrollBar* barra = grade->verticalScrollBar();
        ASSERT_EQ(barra->value(), barra->maximum());
        // On its handle, which the end of the rows read puts just above the arrow at the foot.
        const QPoint alca(barra->width() / 2, barra->height() - barra->width() - 3);
        QTest::mousePress(barra, Qt::LeftButton, {}, alca);
        ASSERT_TRUE(barra->isSliderDown());
        QTest::mouseRelease(barra, Qt::LeftButton, {}, alca);
        QApplication::processEvents();
    };
    const struct {
        const char* passo;
        std::function<void()> ir;
    } passos[] = {{"Ctrl+End de novo", ctrlEnd}, {"a barra de rolagem solta no fim", soltarABarraNoFim}};
    for (const auto& p : passos) {
        SCOPED_TRACE(p.passo);
        prompter.clear();
        tela->txtlochistorico->setText("DIZIMO");
        tela->Command13->click();
        ASSERT_EQ(m->rowCount(), 200);
        // Starting on row 0 shows that a failed Ctrl+End still moves to the last loaded row, 199.
        grade->setCurrentIndex(m->index(0, 0)); // on the grid's first line
        {
            // The table is held only while Ctrl+End runs and is released when this block ends.
            const TableHeldElsewhere trava("caixa");
            ctrlEnd();
        }
        // Exactly one message, with the read-timeout wording.
        EXPECT_EQ(prompter.texts(), QStringList{leituraSemResposta()});
        EXPECT_EQ(m->rowCount(), 200);
        EXPECT_EQ(grade->currentIndex().row(), 199);
        p.ir();
        // The next step to the end reads on to all 631 lines without another Ctrl+End.
        EXPECT_EQ(m->rowCount(), 631);
        ctrlEnd();
        EXPECT_EQ(grade->currentIndex().row(), 630);
        EXPECT_EQ(grade->currentIndex().siblingAtColumn(0).data().toString(), ultima);
        // The successful reads after the lock add no message.
        EXPECT_EQ(prompter.texts().size(), 1);
    }
}

// On the data server, every filter of the cash book whose read the server does not answer in time (another
// workstation holds the cash book in a long write) says so in a read's words, not in a save's; the same
// filter lists its lines once the cash book is free.
TEST_F(FiltrosTest, EveryFilterTheServerDidNotAnswerInTimeSaysAReadsWords)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server's time limit";
    Settings::instance().set("pg_timeout", "1");
    // Each case gives the filter, its button, how to fill its boxes, and the number of lines it
    // must list once the table is free. The period case gives 2 because only congregation 1's two
    // March lines qualify.
    const struct {
        const char* filtro;
        QPushButton* botao;
        std::function<void()> preparar;
        int linhas;
    } casos[] = {
        {"Localizar Histórico", tela->Command13, [&] { tela->txtlochistorico->setText("dizimo"); }, 1},
        {"Vr. Entrada", tela->Command10, [&] { tela->txtvrinicial->setText("1."); }, 1},
        {"Vr. Saida", tela->Command11, [&] { tela->txtvrfinal->setText("0"); }, 5},
        {"ENTRADA", tela->Command9, [] {}, 5},
        {"SAIDA", tela->Command12, [] {}, 5},
        {"período", tela->Command8,
         [&] {
             tela->dtinicial->setText("01032009");
             tela->dtfinal->setText("31032009");
         },
         2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filtro);
        prompter.clear();
        // The boxes are filled again before the second click, so the retry does not depend on what
        // the failed click left in them.
        c.preparar();
        {
            const TableHeldElsewhere trava("caixa");
            c.botao->click();
        }
        // The timeout must be worded as a read, whichever filter ran.
        EXPECT_EQ(prompter.texts(), QStringList{leituraSemResposta()});
        c.preparar();
        c.botao->click();
        EXPECT_EQ(historicos().size(), c.linhas);
        EXPECT_EQ(prompter.texts().size(), 1);
    }
}

TEST_F(FiltrosTest, ThePeriodListsCongregationOneAndEmptiesTheDateBoxes)
{
    // An empty date box shows the input mask.
    EXPECT_EQ(tela->dtinicial->displayText(), "__/__/____");
    tela->dtinicial->setText("01032009");
    tela->dtfinal->setText("31032009");
    tela->Command8->click();
    // The period filter keeps only congregation 1, so the 15 March line of congregation 2 is left
    // out, as are the February and April lines.
    EXPECT_EQ(historicos(), (QStringList{"100% DIZIMO", "ALUGUEL MARÇO"}));
    // The filter empties both date boxes after it runs.
    EXPECT_EQ(tela->dtinicial->displayText(), "__/__/____");
    EXPECT_EQ(tela->dtfinal->displayText(), "__/__/____");
    EXPECT_EQ(tela->rota(), RotaEnter::Codigo);
    // Two-digit years: 30 is 1930.
    tela->dtinicial->setText("010130");
    tela->dtfinal->setText("311230");
    tela->Command8->click();
    EXPECT_EQ(historicos(), QStringList{});
    EXPECT_TRUE(prompter.calls.empty());

    // The filter stays until "Salvar" reloads every line.
    tela->txtlochistorico->setText("%");
    tela->Command13->click();
    EXPECT_EQ(historicos(), QStringList{"100% DIZIMO"});
    // "Novo" keeps the current filter.
    tela->acao("Novo");
    EXPECT_EQ(historicos(), QStringList{"100% DIZIMO"});
    tela->txtentrada->setText("1,00");
    tela->txthistorico->setText("NOVA");
    // Fills the fields a save needs: amount, history, account, congregation code and entity code.
    tela->txtconta->setEditText("010113");
    tela->txtcod2->setText("1");
    tela->lblcodenttxt->setText("1");
    tela->acao("Salvar");
    // "Salvar" reloads without the filter: the 5 fixture lines plus the new one.
    EXPECT_EQ(historicos().size(), 6);
}

TEST_F(FiltrosTest, AMissingOrImpossibleDateStopsTheFilter)
{
    tela->txtlochistorico->setText("%");
    tela->Command13->click();
    // Cases: a missing start, an impossible 31 February, a missing end, and an end with day 99.
    // Each case warns, focuses the box at fault and leaves the previous "%" result in the grid.
    const struct {
        QString inicio, fim, mensagem;
        QLineEdit* foco;
    } casos[] = {{"", "31032009", "Digite a data inicial.", tela->dtinicial},
                 {"31022009", "31032009", "Digite a data inicial.", tela->dtinicial},
                 {"01032009", "", "Digite a data final.", tela->dtfinal},
                 {"01032009", "99992009", "Digite a data final.", tela->dtfinal}};
    for (const auto& c : casos) {
        prompter.clear();
        tela->dtinicial->setText(c.inicio);
        tela->dtfinal->setText(c.fim);
        // Captured to prove that a refused filter does not empty the end box.
        const QString antes = tela->dtfinal->displayText();
        tela->Command8->click();
        EXPECT_EQ(prompter.texts(), QStringList{c.mensagem});
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_TRUE(c.foco->hasFocus()) << c.mensagem.toStdString();
        EXPECT_EQ(historicos(), QStringList{"100% DIZIMO"});
        EXPECT_EQ(tela->dtfinal->displayText(), antes);
    }
}

TEST_F(Caixa2Test, ThePickerListsSearchesAndOrders)
{
    FrmPlanoDeContas* p = picker();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), "Plano de Contas");
    auto* grade = p->findChild<QTableWidget*>("Grade2");
    // The table widget named "Grade2" is the picker's Grid1.
    ASSERT_EQ(grade, p->Grid1);
    QStringList titulos;
    for (int c = 0; c < 7; ++c) titulos << grade->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{"", "COD.CONTA", "DESCRIÇAO DA CONTA", "TIPO DA CONTA", "FAMILIA", "ID", ""}));
    EXPECT_TRUE(grade->isColumnHidden(5) && grade->isColumnHidden(6));
    // The list starts sorted by code with the first row current.
    EXPECT_EQ(coluna(grade->model(), 1), (QStringList{"010113", "010200", "020101", "021221", "030100"}));
    EXPECT_EQ(grade->currentRow(), 0);
    EXPECT_EQ(p->findChild<QPushButton*>("Command4")->text(), "Pesquisar Agora");
    EXPECT_EQ(p->findChild<QPushButton*>("Command3")->text(), "Ordem de  Família");
    // Tab order: keyword, "Pesquisar Agora", the three orders.
    QStringList ordem;
    // Walks the focus chain from the keyword box, collecting the first five widgets that accept
    // Tab.
    for (QWidget* w = p->txtgerente; ordem.size() < 5; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) ordem << w->objectName();
    EXPECT_EQ(ordem, (QStringList{"txtgerente", "Command4", "Command1", "Command2", "Command3"}));

    // "dizimo" finds "DIZIMOS OBREIROS" regardless of case.
    p->txtgerente->setText("dizimo");
    p->findChild<QPushButton*>("Command4")->click();
    EXPECT_EQ(coluna(grade->model(), 2), QStringList{"DIZIMOS OBREIROS"});
    // "%" matches only "100% FIEL" literally; the other wildcard and quote characters match
    // nothing.
    for (const char* chave : {"nada", "%", "'", "*", "[", "?"}) {
        p->txtgerente->setText(chave);
        p->cmdpesquisar->click();
        EXPECT_EQ(coluna(grade->model(), 1), QString(chave) == "%" ? QStringList{"030100"} : QStringList{}) << chave;
    }
    // A double click on the list without account rows writes nothing and keeps the picker open.
    p->escolher(grade->currentRow());
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(tela->txtconta->currentText(), "");

    // Command2 orders by description; Command3 then orders by family, with the family-less account
    // first as an empty name.
    p->findChild<QPushButton*>("Command2")->click();
    EXPECT_EQ(coluna(grade->model(), 2), (QStringList{"100% FIEL", "DESPESAS DIVERSAS", "DIZIMOS OBREIROS",
                                                      "FORA DO ZERO", "LUZ", "SEM FAMILIA"}));
    p->findChild<QPushButton*>("Command3")->click();
    EXPECT_EQ(coluna(grade->model(), 4), (QStringList{"", "CAMPANHAS", "DESPESAS", "DIVERSAS", "OUTRAS", "RECEITAS"}));
    // A second F4 brings the same list forward.
    EXPECT_EQ(picker(), p);
    EXPECT_EQ(coluna(grade->model(), 4).size(), 6);
    EXPECT_TRUE(prompter.calls.empty());
}

TEST_F(Caixa2Test, APickWritesTheFiveValuesAndShowsTheAmountOfItsType)
{
    const struct {
        QString conta, descricao, tipo, familia, grupo;
        bool entrada, saida;
    } casos[] = {{"010113", "DIZIMOS OBREIROS", "Entrada", "RECEITAS", "0101", true, false},
                 {"021221", "DESPESAS DIVERSAS", "Saida", "DIVERSAS", "0212", false, true},
                 {"030100", "100% FIEL", "Campanha", "CAMPANHAS", "0301", false, true}};
    // Each pick fills account, description, type, family name and group code, then shows the
    // amount box(es) for the account's type: "Entrada" shows only the in box, while "Saida" and
    // "Campanha" show the out box and its label.
    for (const auto& c : casos) {
        FrmPlanoDeContas* p = picker();
        ASSERT_NE(p, nullptr);
        p->txtgerente->setText(c.descricao);
        p->cmdpesquisar->click();
        p->escolher(p->Grid1->currentRow());
        // The picker closes after a pick.
        EXPECT_FALSE(ScreenRegistry::instance().isLoaded("FRMPLANOCONTASFISCAL"));
        EXPECT_EQ(tela->txtconta->currentText(), c.conta);
        EXPECT_EQ(tela->txtdescricao2->currentText(), c.descricao);
        EXPECT_EQ(tela->txttipo->text(), c.tipo);
        EXPECT_EQ(tela->Label14->text(), c.familia);
        EXPECT_EQ(tela->Label13->text(), c.grupo);
        EXPECT_EQ(tela->txtentrada->isVisibleTo(tela), c.entrada) << c.conta.toStdString();
        EXPECT_EQ(tela->txtsaida->isVisibleTo(tela), c.saida) << c.conta.toStdString();
        EXPECT_EQ(tela->lblsaida->isVisibleTo(tela), c.saida);
    }
    // "021221" through the picker: no observation message.
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_FALSE(tela->txtobs->isVisibleTo(tela));
}

class RelatorioCaixaTest : public Caixa2Test {
protected:
    void SetUp() override
    {
        Caixa2Test::SetUp();
        // Two congregations, one whose name has an apostrophe, both in sector 1.
        for (const auto& [cod, nome] : {std::pair{7, "VILA D'OESTE"}, std::pair{8, "CENTRO"}})
            inserir("INSERT INTO congregacao (COD, cod2, congregacao, setor) VALUES (?, ?, ?, ?)",
                    {cod, QString::number(cod), QString::fromUtf8(nome), 1});
    }
    // "Imprimir" opens the cash report screen or brings it forward; this returns it from the
    // registry.
    FrmRelatorioCaixa* abrir()
    {
        tela->acao("Imprimir");
        return qobject_cast<FrmRelatorioCaixa*>(ScreenRegistry::instance().loaded("frmrelatoriocaixa"));
    }
    // Opens the list and picks the name, failing the test if the name is not there.
    void escolher(SortedCombo* c, const QString& nome)
    {
        c->dropDown();
        ASSERT_TRUE(c->choose(nome));
    }
};

TEST_F(RelatorioCaixaTest, ChecksInOrderThenRunsWithThePeriodAndTheCode)
{
    FrmRelatorioCaixa* r = abrir();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->windowTitle(), " Relatorio Caixa");
    EXPECT_FALSE(r->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
    EXPECT_EQ(r->Label1->text(), "Digite uma data válida.");
    r->activateWindow();
    QApplication::processEvents();
    const struct {
        QString de, ate;
        bool congregacao;
        QString mensagem;
        QWidget* foco;
    } casos[] = {{"", "", false, "Digite a data inicial.", r->txtdatade},
                 {"01/05/08", "", false, "Digite a data final.", r->txtdataate},
                 {"01/05/08", "31/05/08", false, "Selecione uma Congregação.", r->txtnomecomp},
                 {"31/13/2008", "31/05/08", true, "Digite uma data válida.", r->txtdatade},
                 {"01/05/08", "ab/cd/efgh", true, "Digite uma data válida.", r->txtdataate}};
    for (const auto& c : casos) {
        prompter.clear();
        r->txtdatade->setText(c.de);
        r->txtdataate->setText(c.ate);
        if (c.congregacao) escolher(r->txtnomecomp, "VILA D'OESTE");
        r->Command1->click();
        EXPECT_EQ(prompter.texts(), QStringList{c.mensagem});
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        EXPECT_TRUE(c.foco->hasFocus()) << c.mensagem.toStdString();
        EXPECT_TRUE(reports.runs.empty());
    }
    prompter.clear();
    r->txtdatade->setText("01/05/08");
    r->txtdataate->setText("31/05/08");
    // Picking VILA D'OESTE in the earlier cases left its code, 7.
    EXPECT_EQ(r->txtcod2->text(), "7");
    // Command1 and Command8 run two different reports. The dates are read day first: "01/05/08"
    // becomes Date(2008,5,1) and "5/1/2008" becomes Date(2008,1,5).
    r->Command1->click();
    r->txtdatade->setText("5/1/2008");
    r->Command8->click();
    ASSERT_EQ(reports.runs.size(), 2u);
    EXPECT_EQ(reports.runs[0].reportFile, "C:\\orvela\\Caixasoma.rpt");
    EXPECT_EQ(reports.runs[0].selectionFormula,
              "{caixa.data} >= Date(2008,5,1) and {caixa.data} <= Date(2008,5,31)and {caixa.codcong}=7");
    EXPECT_EQ(reports.runs[0].windowTitle, "");
    EXPECT_EQ(reports.runs[0].destination, 0);
    EXPECT_EQ(reports.runs[1].reportFile, "C:\\orvela\\CaixaSomaRAZAOANALITICOcong.rpt");
    EXPECT_TRUE(reports.runs[1].selectionFormula.startsWith("{caixa.data} >= Date(2008,1,5) and"));
    EXPECT_TRUE(prompter.calls.empty());

    // A second "Imprimir" brings the same screen forward unchanged; the period survives a reopening.
    EXPECT_EQ(abrir(), r);
    EXPECT_EQ(r->txtcod2->text(), "7");
    r->close();
    QApplication::processEvents();
    // Closing the screen saves the period in the Periodo table.
    EXPECT_EQ(storedRow(DataFile::Main, "Periodo", "PERIODOFINAL", "31/05/08")["PERIODOINICIAL"], "5/1/2008");
    r = abrir();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->txtdatade->text(), "5/1/2008");
    EXPECT_EQ(r->txtdataate->text(), "31/05/08");
    // Reopening restores the dates but not the congregation code.
    EXPECT_EQ(r->txtcod2->text(), "");
}

TEST_F(RelatorioCaixaTest, TheListAndItsCodeAlwaysAgree)
{
    FrmRelatorioCaixa* r = abrir();
    ASSERT_NE(r, nullptr);
    r->activateWindow();
    r->txtdatade->setText("01/05/08");
    r->txtdataate->setText("31/05/08");
    escolher(r->txtnomecomp, "CENTRO");
    EXPECT_EQ(r->txtcod2->text(), "8");
    // The list opened again and closed without a pick shows no name: no code either, and no run.
    r->txtnomecomp->dropDown();
    EXPECT_EQ(r->txtnomecomp->currentText(), "");
    EXPECT_EQ(r->txtcod2->text(), "");
    r->Command1->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Selecione uma Congregação."});
    EXPECT_TRUE(reports.runs.empty());

    // A name typed key by key: the code of the name it spells when the report runs.
    prompter.clear();
    // Typing does not set the code; it is resolved when the report runs, and the lower-case name
    // still resolves to 7.
    typeText(r->txtnomecomp, "vila d'oeste");
    EXPECT_EQ(r->txtcod2->text(), "");
    r->Command8->click();
    EXPECT_TRUE(prompter.calls.empty());
    EXPECT_EQ(r->txtcod2->text(), "7");
    ASSERT_EQ(reports.runs.size(), 1u);
    EXPECT_TRUE(reports.runs[0].selectionFormula.endsWith("{caixa.codcong}=7"));

    // A name typed over the chosen one takes its code away.
    escolher(r->txtnomecomp, "CENTRO");
    // Text typed after a chosen name clears its code, so the next run is refused.
    typeText(r->txtnomecomp, " NOVO");
    EXPECT_EQ(r->txtnomecomp->currentText(), "CENTRO NOVO");
    EXPECT_EQ(r->txtcod2->text(), "");
    r->Command1->click();
    EXPECT_EQ(prompter.texts(), QStringList{"Selecione uma Congregação."});
    EXPECT_EQ(reports.runs.size(), 1u);
}

// Reads an expected-output file from ORVELA_SOURCE_DIR. When the file is missing it returns a
// marker naming it, so the comparison fails visibly.
QString esperado(const QString& nome)
{
    QFile f(qEnvironmentVariable("ORVELA_SOURCE_DIR") + "/tests/fiscal/esperado/" + nome);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : "<" + nome + " missing>";
}

// Prepares the report with the formula and joins each shown row's cells with " | ", one row per
// line.
QString linhasDoRelatorio(const QString& arquivo, const QString& formula)
{
    const auto rel = report::Prepared::make(report::Definition::load(arquivo), formula);
    QString out;
    for (const QStringList& l : report::shownRows(rel)) out += l.join(" | ") + "\n";
    return out;
}

TEST_F(RelatorioCaixaTest, BothReportsGiveTheCongregationsLinesOfThePeriod)
{
    // Two congregations, two entities; lines inside and outside May 2008.
    const struct {
        int cong;
        QDate data;
        const char* historico;
        const char* entrada;
        const char* saida;
        const char* conta;
        const char* codent;
    } linhas[] = {{7, {2008, 5, 1}, "DIZIMO DO DIA 1", "100,00", "", "010101", "1"},
                  {7, {2008, 5, 1}, "ALUGUEL", "", "1.500,00", "020202", "2"},
                  {7, {2008, 5, 31}, "DIZIMO DO FIM", "1.000,50", "", "010101", "2"},
                  {7, {2008, 6, 1}, "FORA DO MES", "9,00", "", "010101", "1"},
                  {7, {2008, 4, 30}, "ANTES DO MES", "8,00", "", "010101", "1"},
                  {8, {2008, 5, 10}, "OUTRA CONGREGACAO", "7,00", "", "010101", "1"}};
    for (const auto& l : linhas) {
        fiscal::LinhaCaixa c;
        c.data = l.data;
        c.conta = l.conta;
        c.descricao2 = QString(l.conta) == "010101" ? "DIZIMOS" : "ALUGUEL";
        c.historico = l.historico;
        c.entrada = l.entrada;
        c.saida = l.saida;
        c.codcong = QString::number(l.cong);
        c.label10 = "FAVORECIDO";
        c.datahora = c.dataconf = l.data;
        c.codent = l.codent;
        fiscal::salvarLinhaCaixa(c);
    }
    // The same formula the screen built for this period and congregation 7.
    const QString formula = "{caixa.data} >= Date(2008,5,1) and {caixa.data} <= Date(2008,5,31)and {caixa.codcong}=7";
    EXPECT_EQ(linhasDoRelatorio("C:\\orvela\\Caixasoma.rpt", formula), esperado("Caixasoma.txt"));
    EXPECT_EQ(linhasDoRelatorio("C:\\orvela\\CaixaSomaRAZAOANALITICOcong.rpt", formula),
              esperado("CaixaSomaRAZAOANALITICOcong.txt"));
}

// The ledger reads its lines account by account as SQLite reads them from its index: the account joined
// with its description by its bytes (capitals before small letters, accented letters after both), then the
// date. Descriptions of one account that differ only in case or accents, which the text rules would put
// together, stay apart in that order on both engines.
TEST_F(RelatorioCaixaTest, TheLedgerListsItsLinesInOneOrderOnBothEngines)
{
    // One account's descriptions differ only in case or accents; both the descriptions and the
    // dates are shuffled.
    const struct {
        const char* conta;
        const char* descricao;
        int dia;
        const char* historico;
    } linhas[] = {{"010101", "DIZIMOS", 10, "DIZIMOS dia 10"}, {"010101", "dizimos", 2, "dizimos dia 2"},
                  {"020202", "Água", 20, "Água dia 20"},       {"010101", "Dízimos", 3, "Dízimos dia 3"},
                  {"020202", "agua", 4, "agua dia 4"},         {"020202", "AGUA", 5, "AGUA dia 5"},
                  {"010101", "DIZIMOS", 1, "DIZIMOS dia 1"}};
    for (const auto& l : linhas)
        linha(7, {2008, 5, l.dia}, QString::fromUtf8(l.historico), "1.234,56", "", QString::fromUtf8(l.conta),
              "FAVORECIDO", QString::fromUtf8(l.descricao));
    // Outside the period, and in congregation 8, so the report omits both.
    linha(7, {2008, 6, 1}, "FORA DO PERIODO", "9,00", "", "020202");
    linha(8, {2008, 5, 6}, "OUTRA CONGREGACAO", "7,00", "", "020202");

    FrmRelatorioCaixa* r = abrir();
    ASSERT_NE(r, nullptr);
    r->txtdatade->setText("01/05/2008");
    r->txtdataate->setText("31/05/2008");
    escolher(r->txtnomecomp, "VILA D'OESTE");
    r->Command8->click();
    ASSERT_EQ(reports.runs.size(), 1u);
    const auto rel =
        report::Prepared::make(report::Definition::load(reports.runs[0].reportFile), reports.runs[0].selectionFormula);
    QStringList historicos;
    // Column 1 of each shown row is the history.
    for (const QStringList& l : report::shownRows(rel)) historicos << l.value(1);
    // Byte order: "DIZIMOS" sorts before "Dízimos" because "I" is below the accented letter's
    // bytes, and "dizimos" comes after both. In the other account, "AGUA" comes before "agua",
    // which comes before "Água". Within one description, lines go by date: day 1, then day 10.
    EXPECT_EQ(historicos, (QStringList{"DIZIMOS dia 1", "DIZIMOS dia 10", "Dízimos dia 3", "dizimos dia 2",
                                       "AGUA dia 5", "agua dia 4", "Água dia 20"}));
}

class ConciliacaoTest : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        addUser("ANA", "segredo", {"fiscal"});
        loginAs("ANA");
        tela = screenAs<FrmConciliacao>("frmconciliacao");
    }
    // Writes the bytes to a file under the data root and returns its path.
    QString arquivo(const QByteArray& bytes, const QString& nome = "extrato.txt")
    {
        const QString caminho = QDir(dataRoot()).filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return caminho;
    }
    // The prompter answers the file dialog with the path; an empty path cancels it.
    void importar(const QString& caminho)
    {
        prompter.clear();
        prompter.inputs = {caminho};
        tela->Command1->click();
    }
    // Reads stored rows in insertion order as date, history, doc and value.
    QList<QStringList> linhas() const
    {
        QList<QStringList> out;
        db::Query q(DataFile::Main, "SELECT data, historico, doc, valor FROM conciliacao ORDER BY rowid");
        q.exec();
        while (q.next())
            out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                               q.value(3).toString()};
        return out;
    }
    FrmConciliacao* tela = nullptr;
};

// Takes the first four ";" cells without trimming and pads missing ones with empty cells. n counts
// every field, including a trailing empty one: "a;b;" gives 3.
TEST_F(ConciliacaoTest, TheSplitGivesFourCells)
{
    const struct {
        QString linha;
        QStringList celulas;
        int campos;
    } casos[] = {{"a;;c;d;e;f", {"a", "", "c", "d"}, 6},
                 {" 01/02/2009 ; Depósito ;  ; 10,00 ", {" 01/02/2009 ", " Depósito ", "  ", " 10,00 "}, 4},
                 {"só", {"só", "", "", ""}, 1},
                 {"a;b;", {"a", "b", "", ""}, 3}};
    for (const auto& c : casos) {
        int n = 0;
        const fiscal::LinhaExtrato l = fiscal::dividirLinha(c.linha, &n);
        EXPECT_EQ(QStringList(l.begin(), l.end()), c.celulas) << c.linha.toStdString();
        EXPECT_EQ(n, c.campos);
    }
}

TEST_F(ConciliacaoTest, ImportsWholeFilesWhateverTheirLineEnds)
{
    EXPECT_EQ(tela->windowTitle(), " Conciliação Bancária");
    EXPECT_EQ(tela->Command1->text(), "IMPORTAR  EXTRATO  BANCÁRIO");
    QStringList titulos;
    for (int c = 0; c < 4; ++c) titulos << tela->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos, (QStringList{"DATA", "HISTORICO", "N.DOC.", "VALOR"}));
    EXPECT_EQ(tela->Timer1->interval(), 5000);

    int n = 0;
    // Every line-end style is read the same way, and the blank middle line is skipped.
    for (const QByteArray fim : {"\r\n", "\r", "\n"}) {
        importar(arquivo("01/02/2009; Depósito ;;1.234,56;x;y" + fim + "  " + fim + "2/2/09;TARIFA;77;-3,50" + fim,
                         "e" + QByteArray::number(++n) + ".txt"));
        EXPECT_EQ(prompter.texts(), QStringList{"Arquivo Importado com sucesso !! "});
        EXPECT_EQ(prompter.last().icon, Icon::None);
        EXPECT_EQ(prompter.last().title, "ORVELA");
    }
    // Cells are stored untrimmed, and an empty doc is stored as "".
    const QList<QStringList> uma = {{"01/02/2009", " Depósito ", "", "1.234,56"}, {"2/2/09", "TARIFA", "77", "-3,50"}};
    // Each import appends; the same file three times gives three copies.
    EXPECT_EQ(linhas(), uma + uma + uma);
    EXPECT_EQ(tela->DBGrid1->model()->rowCount(), 6);
    EXPECT_EQ(tela->DBGrid1->model()->index(0, 1).data().toString(), " Depósito ");

    // The same history from a Windows-1252 file is stored alike.
    QStringEncoder ansi("windows-1252");
    const QByteArray emAnsi = ansi.encode(QString("03/02/2009;Depósito;1;5,00"));
    // In windows-1252 each of the 26 characters is one byte, so this file is not UTF-8.
    ASSERT_EQ(emAnsi.size(), 26);
    importar(arquivo(emAnsi));
    EXPECT_EQ(linhas().last().value(1), "Depósito");
    EXPECT_EQ(rowCount(DataFile::Main, "conciliacao"), 7);

    // Empty and blank files: success and no row.
    for (const QByteArray vazio : {QByteArray(), QByteArray("  \r\n\r\n")}) {
        importar(arquivo(vazio));
        EXPECT_EQ(prompter.texts(), QStringList{"Arquivo Importado com sucesso !! "});
    }
    EXPECT_EQ(rowCount(DataFile::Main, "conciliacao"), 7);
    // Cancelling does nothing; the dialog opens on the setting's folder.
    importar({});
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(prompter.last().kind, "open");
    EXPECT_EQ(prompter.last().text, "Extrato Bancário");
}

TEST_F(ConciliacaoTest, TheRefreshKeepsTheScrollPosition)
{
    QList<fiscal::LinhaExtrato> linhas;
    for (int i = 0; i < 1000; ++i) linhas.append({"01/02/2009", QString("H%1").arg(i), "", "1,00"});
    fiscal::gravarExtrato(linhas);
    tela->atualizar();
    tela->show();
    QApplication::processEvents();
    QAbstractItemModel* m = tela->DBGrid1->model();
    while (m->rowCount() < 700 && m->canFetchMore({})) m->fetchMore({});
    QApplication::processEvents();
    tela->DBGrid1->scrollTo(m->index(500, 0), QAbstractItemView::PositionAtTop);
    QApplication::processEvents();
    const int topo = tela->DBGrid1->rowAt(0);
    ASSERT_GT(topo, 400);
    // A new row is appended, then the refresh must keep the same top row showing the same line.
    fiscal::gravarExtrato({{"02/02/2009", "NOVA", "", "2,00"}});
    tela->atualizar();
    QApplication::processEvents();
    EXPECT_EQ(tela->DBGrid1->rowAt(0), topo);
    EXPECT_EQ(m->index(topo, 1).data().toString(), QString("H%1").arg(topo));
    tela->close();
}

TEST_F(ConciliacaoTest, BadFilesStoreNothing)
{
    QByteArray boas;
    for (int i = 0; i < 5; ++i) boas += "01/02/2009;H;D;1,00\r\n";
    QByteArray muitas;
    for (int i = 0; i < 25; ++i) muitas += "x;y\n";
    const QString grande = arquivo(QByteArray(5 * 1024 * 1024 + 1, 'a'), "grande.txt");
    const QString longa = QString(5000, 'h');
    const struct {
        QString caminho;
        QString mensagem;
    } casos[] = {
        {arquivo(boas + "31/02/2009;H;D;1,00\r\n" + boas + "01/02/2009;H;D;1,0x\r\nab;c\r\n", "ruim.txt"),
         "Extrato não importado. Corrija as linhas:\nLinha 6: data inválida.\nLinha 12: valor inválido.\n"
         "Linha 13: menos de quatro campos."},
        {arquivo(muitas, "muitas.txt"), ""},
        {arquivo(QByteArray("01/02/2009;H;D;1,00\0\n", 21), "binario.txt"), ""},
        {grande, "O arquivo " + grande + " não é um extrato em texto."},
        {QDir(dataRoot()).filePath("nao-existe.txt"),
         "Não foi possível ler o arquivo " + QDir(dataRoot()).filePath("nao-existe.txt") + "."},
    };
    for (const auto& c : casos) {
        importar(c.caminho);
        ASSERT_EQ(prompter.texts().size(), 1) << c.caminho.toStdString();
        EXPECT_EQ(prompter.last().title, "Advertência");
        EXPECT_EQ(prompter.last().icon, Icon::Warning);
        if (!c.mensagem.isEmpty()) EXPECT_EQ(prompter.lastText(), c.mensagem);
    }
    EXPECT_EQ(prompter.lastText(), casos[4].mensagem);
    importar(casos[1].caminho);
    QStringList esperadas{"Extrato não importado. Corrija as linhas:"};
    for (int i = 1; i <= 20; ++i) esperadas << QString("Linha %1: menos de quatro campos.").arg(i);
    // 25 bad lines: the first 20 are listed and the remaining 5 are summarised.
    esperadas << "... e mais 5 linhas.";
    EXPECT_EQ(prompter.lastText(), esperadas.join('\n'));
    importar(casos[2].caminho);
    // A NUL byte makes the file count as not text.
    EXPECT_TRUE(prompter.lastText().endsWith("binario.txt não é um extrato em texto."));
    // Long lines and many fields are fine.
    importar(arquivo(("01/02/2009;" + longa + ";D;1,00" + QString(";x").repeated(100)).toUtf8(), "longa.txt"));
    EXPECT_EQ(prompter.lastText(), "Arquivo Importado com sucesso !! ");
    // One row in all: none of the refused files stored anything.
    ASSERT_EQ(linhas().size(), 1);
    EXPECT_EQ(linhas()[0].value(1), longa);
}

} // namespace
} // namespace orv::test
