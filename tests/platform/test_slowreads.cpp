// Reads the data server did not answer in time: what the user is told, and what a grid or a list holds
// afterwards. A read says so in a read's words, whatever statements it runs; a grid or a list it cut is not
// taken as whole, and reads on at the next step that needs its rows; the rest of a large list, read while
// the user works, never says anything and comes whole however slow the server is.
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/pagedquery.h"
#include "platform/ui/userinput.h"
#include "support/fixture.h"
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QKeyEvent>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace orv;
using namespace orv::test;

namespace {

QString naoRespondeuATempo()
{
    return "O servidor de dados (servidor " + Settings::instance().value("pg_host") +
           ") não respondeu a tempo. Verifique se ele está ligado e acessível pela rede e tente de novo quando ele "
           "voltar a responder.";
}

class LeituraCortada : public OrvelaTest {
protected:
    static constexpr int kLinhas = 450;
    void SetUp() override
    {
        OrvelaTest::SetUp();
        if (!onPostgres()) GTEST_SKIP() << "about the server's time limit";
        Settings::instance().set("pg_timeout", "1");
        db::execute(DataFile::Main, "CREATE TABLE linha (n INTEGER PRIMARY KEY, nome TEXT COLLATE PTBR) STRICT");
        QStringList linhas;
        QVariantList valores;
        for (int n = 1; n <= kLinhas; ++n) {
            linhas << "(?, ?)";
            valores << n << QString("LINHA %1").arg(n, 3, 10, QChar('0'));
        }
        db::execute(DataFile::Main, "INSERT INTO linha (n, nome) VALUES " + linhas.join(", "), valores);
    }
    // Ctrl+End in the grid, as the user presses it.
    static void ctrlEnd(QTableView& grade)
    {
        grade.setFocus();
        QKeyEvent k(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
        QApplication::sendEvent(&grade, &k);
        QApplication::processEvents();
    }
};

} // namespace

// A grid's read cut by the time limit while another workstation holds the table: the first page, the
// next one, a search's keys read first (a cursor of the server), the count of a search scrolled past its
// first page, the count of a counted grid, a page of it read as it is painted. Each says the read's words
// once; the grid is not taken as whole (it can read more, or shows that page blank); once the table is
// free, Ctrl+End reads on and the grid ends on its last row, every place holding its row.
TEST_F(LeituraCortada, AGridCutByTheTimeLimitSaysTheReadsWordsAndReadsOnAtTheNextStepToItsEnd)
{
    enum class Corte { PrimeiraLeitura, CtrlEnd, MeioPintado };
    const struct {
        const char* caso;
        PagedQuery::Length comprimento;
        bool chavesPrimeiro;
        Corte corte;
    } casos[] = {
        {"primeira página", PagedQuery::Length::AsRead, false, Corte::PrimeiraLeitura},
        {"página seguinte", PagedQuery::Length::AsRead, false, Corte::CtrlEnd},
        {"busca, chaves primeiro, primeira página", PagedQuery::Length::CountedWhenScrolled, true,
         Corte::PrimeiraLeitura},
        {"busca, chaves primeiro, página seguinte", PagedQuery::Length::AsRead, true, Corte::CtrlEnd},
        {"busca, contagem ao passar da primeira página", PagedQuery::Length::CountedWhenScrolled, true, Corte::CtrlEnd},
        {"grade contada, contagem", PagedQuery::Length::Counted, false, Corte::PrimeiraLeitura},
        {"grade contada, página do meio pintada", PagedQuery::Length::Counted, false, Corte::MeioPintado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        PagedQuery grade(DataFile::Main, "linha", "n", {{"NOME", "nome"}}, 100);
        grade.setLength(c.comprimento);
        grade.setKeysFirst(c.chavesPrimeiro);
        QStringList ditos;
        grade.setOnError([&](const Error& e) { ditos << e.description(); });
        QTableView vista;
        vista.setModel(&grade);
        vista.resize(400, 300);
        vista.show();
        const auto listar = [&] { grade.query("n > ?", {0}); };
        if (c.corte != Corte::PrimeiraLeitura) listar();
        {
            const TableHeldElsewhere trava("linha");
            switch (c.corte) {
            case Corte::PrimeiraLeitura: listar(); break;
            case Corte::CtrlEnd: ctrlEnd(vista); break;
            case Corte::MeioPintado:
                vista.scrollTo(grade.index(kLinhas / 2, 0), QAbstractItemView::PositionAtTop);
                vista.viewport()->repaint();
                QApplication::processEvents();
                break;
            }
            // Told once: the view, asking for rows on its own meanwhile, reads nothing until the user acts.
            QApplication::processEvents();
            grade.fetchMore({});
            if (c.corte == Corte::MeioPintado) vista.viewport()->repaint();
        }
        ASSERT_EQ(ditos, QStringList{naoRespondeuATempo()});
        if (c.corte == Corte::MeioPintado) EXPECT_TRUE(grade.keyAt(kLinhas / 2).isNull());
        // Not whole: more to read once the user acts (the view asks again at the user's next step only).
        EXPECT_FALSE(grade.canFetchMore({}));
        UserInput::instance().note();
        if (c.corte != Corte::MeioPintado) EXPECT_TRUE(grade.canFetchMore({}));
        ctrlEnd(vista);
        while (grade.canFetchMore({})) grade.fetchMore({});
        ASSERT_EQ(grade.rowCount(), kLinhas);
        for (int r = 0; r < kLinhas; ++r) ASSERT_EQ(grade.keyAt(r).toInt(), r + 1) << r;
        ctrlEnd(vista);
        EXPECT_EQ(vista.currentIndex().row(), kLinhas - 1);
        EXPECT_EQ(ditos.size(), 1);
    }
}

// A list dropped down while another workstation holds its table: the plan the server is asked for is cut by
// the time limit and said in the read's words; the next drop-down lists every row.
TEST_F(LeituraCortada, AListWhoseDropDownIsCutSaysTheReadsWordsAndTheNextDropDownListsEveryRow)
{
    QWidget janela;
    SortedCombo lista(&janela, false);
    lista.setSource({DataFile::Main, "linha", "nome"}, SortedCombo::OnDropDown);
    QStringList ditos;
    lista.setOnError([&](const Error& e) { ditos << e.description(); });
    {
        const TableHeldElsewhere trava("linha");
        lista.dropDown();
    }
    EXPECT_EQ(ditos, QStringList{naoRespondeuATempo()});
    lista.dropDown();
    EXPECT_EQ(lista.count(), kLinhas);
    EXPECT_EQ(ditos.size(), 1);
}

namespace {

// A member list as a large headquarters has it, on a server that reads the last names of the list slowly: a
// millisecond each (a table whose rows the server checks one by one, other workstations' work), so that a
// step of a few hundred of them outlasts the time limit.
class ListaLenta : public OrvelaTest {
protected:
    static constexpr int kRapidos = 8000;
    static constexpr int kLentos = 2000;
    static constexpr const char* kVista = "membros_devagar";
    void SetUp() override
    {
        OrvelaTest::SetUp();
        if (!onPostgres()) GTEST_SKIP() << "about the server's time limit";
    }
    // What a workstation's list shows: how many entries, and their texts in order, summed up.
    static QString resumo(const QStringList& textos)
    {
        return QString("%1 %2")
            .arg(textos.size())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(textos.join('\n').toUtf8(), QCryptographicHash::Sha1).toHex()));
    }
};

} // namespace

// Run only as a child of the test below: one workstation drops the list down, then lets the rest of it come
// under a short time limit, and prints what it was told and what the list then holds.
TEST_F(ListaLenta, DISABLED_UmaEstacaoLeALista)
{
    QWidget janela;
    janela.resize(400, 300);
    auto* lista = new SortedCombo(&janela, false);
    lista->setGeometry(10, 10, 300, 25);
    lista->setSource({DataFile::Main, kVista, "nome"}, SortedCombo::OnDropDown);
    QStringList ditos;
    lista->setOnError([&](const Error& e) { ditos << e.description() + " (" + e.detail() + ")"; });
    janela.show();
    static_cast<QComboBox*>(lista)->showPopup();
    std::printf("PASSO A PASSO\t%d\n", lista->filling() ? 1 : 0);
    Settings::instance().set("pg_timeout", qEnvironmentVariable("ORVELA_LIMITE"));
    const bool inteira = QTest::qWaitFor([&] { return !lista->filling(); }, 120000);
    QStringList textos;
    for (int i = 0; i < lista->count(); ++i) textos << lista->itemText(i);
    std::printf("INTEIRA\t%d\nLISTA\t%s\n", inteira ? 1 : 0, qPrintable(resumo(textos)));
    for (const QString& d : std::as_const(ditos)) std::printf("DISSE\t%s\n", d.toUtf8().constData());
    std::fflush(stdout);
}

// Four workstations drop the member list down at once on a server that reads part of it slowly, under a time
// limit of 0,4 s: the rest of the list, read while the users work, is read in steps small enough to be answered
// in time (smaller once one was not); none of them says anything, and each list ends whole and in order.
TEST_F(ListaLenta, FourWorkstationsReadALargeListFromASlowServerWholeWithoutAWord)
{
    QStringList nomes;
    {
        db::Transaction t(DataFile::Main);
        QStringList linhas;
        QVariantList valores;
        const QStringList prenomes{"ANA", "BENTO", "CÉLIA", "DAVI", "ÉRICA", "JOSÉ", "MARIA", "PAULO", "RUTE"};
        for (int i = 1; i <= kRapidos + kLentos; ++i) {
            const QString nome = i <= kRapidos ? QString("%1 SILVA %2").arg(prenomes[i % prenomes.size()]).arg(i)
                                               : QString("ZULEICA LENTA %1").arg(i);
            nomes << nome;
            linhas << "(?, ?, ?)";
            valores << QString::number(i) << i << nome;
            if (linhas.size() == 500) {
                db::execute(DataFile::Main, "INSERT INTO membros (Ficha, Sistema, nome) VALUES " + linhas.join(", "),
                            valores);
                linhas.clear();
                valores.clear();
            }
        }
        t.commit();
    }
    {
        QSqlDatabase outra = otherWorkstation(DataFile::Main, "orvela-test-lenta");
        QSqlQuery q(outra);
        // Costly as the planner sees it, so that the list's rows come from the index that gives their order and
        // only those read are tested.
        ASSERT_TRUE(q.exec("CREATE FUNCTION devagar(nome text) RETURNS boolean LANGUAGE plpgsql VOLATILE COST 10000 AS "
                           "$$ BEGIN IF strpos(nome COLLATE \"C\", 'LENTA') > 0 THEN PERFORM pg_sleep(0.001); END IF; "
                           "RETURN true; END $$"))
            << q.lastError().text().toStdString();
        ASSERT_TRUE(
            q.exec(QString("CREATE VIEW %1 AS SELECT nome, rowid FROM membros WHERE devagar(nome)").arg(kVista)))
            << q.lastError().text().toStdString();
        QSqlQuery(outra).exec("ANALYZE membros");
    }
    QSqlDatabase::removeDatabase("orvela-test-lenta");
    QList<LookupEntry> esperado;
    for (const QString& n : std::as_const(nomes)) esperado.push_back({n, {}});
    sortEntries(esperado);
    QStringList textos;
    for (const LookupEntry& e : std::as_const(esperado)) textos << e.text;

    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < 4; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = sharedDataEnvironment();
        env.insert("ORVELA_LIMITE", "0.4");
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=ListaLenta.DISABLED_UmaEstacaoLeALista"});
        estacoes.push_back(std::move(p));
    }
    for (auto& p : estacoes) {
        ASSERT_TRUE(p->waitForFinished(180000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        QStringList ditos;
        QMap<QString, QString> valores;
        for (const QString& linha : QString::fromUtf8(p->readAllStandardOutput()).split('\n')) {
            const QStringList campos = linha.split('\t');
            if (campos.size() < 2) continue;
            if (campos[0] == "DISSE") ditos << campos[1];
            else valores.insert(campos[0], campos[1]);
        }
        EXPECT_EQ(valores.value("PASSO A PASSO"), "1") << "the list read its rest a step at a time";
        EXPECT_EQ(ditos, QStringList{});
        EXPECT_EQ(valores.value("INTEIRA"), "1");
        EXPECT_EQ(valores.value("LISTA"), resumo(textos));
    }
}
