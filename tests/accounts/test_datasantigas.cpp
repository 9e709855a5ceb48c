// A stored date is read one way by the lists and reports too. December's payables, two of them kept by older or
// imported rows as "20/12/2026" and "20122026": once the data file is brought up to date, Contas a Pagar's
// December search, "Contas a Pagar em Aberto" and "Geral" for December and the daily cash's PROGRAMADO list
// count every one of them by the day its box shows (the open total -1.589,92, not -1.556,59); a due date that
// names no day stays as it is stored and is named in the log.
#include "accounts/frmrelatoriopagar.h"
#include "pagartest.h"
#include "platform/report/definition.h"
#include "platform/report/engine.h"
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace orv;
using namespace orv::test;

namespace {

const QString kAtualizacao = QStringLiteral("181_datas_no_formato.sql");

class DatasAntigas : public PagarTest {
protected:
    void SetUp() override
    {
        PagarTest::SetUp();
        // The data file as it was before the upgrade, with the rows older builds or an import left in it.
        antes = QDir(dataRoot()).filePath("schema-main");
        QDir().mkpath(antes);
        for (const QString& f : db::schemaFiles(DataFile::Main))
            if (QFileInfo(f).fileName() < kAtualizacao) QFile::copy(f, QDir(antes).filePath(QFileInfo(f).fileName()));
        startFromSchemaFolder(DataFile::Main, antes);
        addGrupo("0001", "DESPESAS GERAIS");
        contaEmAberto("2026-12-05", "CONTA DE LUZ", "-1.000,00");
        contaEmAberto("2026-12-15", "ALUGUEL", "-556,59");
        contaEmAberto("20/12/2026", "CONTA DE ÁGUA", "-20,00");
        contaEmAberto("20122026", "TELEFONE", "-13,33");
        contaEmAberto("30/11/2026", "NOVEMBRO", "-1,00");
        contaEmAberto("01012027", "JANEIRO", "-2,00");
        ilegivel = contaEmAberto("31/12/20__", "DATA PELA METADE", "-4,00");
        contaEmAberto("20/12/2026", "OFERTA DE DEZEMBRO", "50,00", false);
        db::closeAll();
        db::overrideSchemaFolder(DataFile::Main, {});
        db::setUpgradeLog([this](DataFile f, const QString& arquivo, const QStringList& notas) {
            if (f != DataFile::Main) return;
            ++entregas;
            for (const QString& n : notas) log << arquivo + ": " + n;
        });
    }
    void TearDown() override
    {
        db::setUpgradeLog({});
        db::overrideSchemaFolder(DataFile::Main, {});
        PagarTest::TearDown();
    }
    // The report the screen ran, its lines as shown.
    QStringList relatorio()
    {
        EXPECT_EQ(reports.runs.size(), 1u);
        if (reports.runs.empty()) return {};
        const ReportRun r = reports.runs.front();
        reports.runs.clear();
        return report::shownLines(report::Prepared::make(report::Definition::load(r.reportFile), r.selectionFormula));
    }
    static QStringList comecando(const QStringList& linhas, const QString& inicio)
    {
        QStringList out;
        for (const QString& l : linhas)
            if (l.startsWith(inicio)) out << l;
        return out;
    }
    QString antes; // the schema files before the upgrade
    QStringList log;
    int entregas = 0; // the times the notes were handed over
    qint64 ilegivel = 0;
};

// A statement that sets an index aside, after the comments before it.
const QRegularExpression kDropIndex(R"(^\s*DROP INDEX)", QRegularExpression::MultilineOption);

const QStringList kDezembro = {"CONTA DE LUZ", "ALUGUEL", "CONTA DE ÁGUA", "TELEFONE"};

} // namespace

TEST_F(DatasAntigas, EveryPeriodCountsARowByTheDayItsBoxShows)
{
    abrir();
    // Each due date is stored as the day it named, in the program's own form; the one that names no day stays.
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT vencimento || ' ' || vencimentorel FROM pagar ORDER BY rowid"),
              (QStringList{"2026-12-05 2026-12-05", "2026-12-15 2026-12-15", "2026-12-20 2026-12-20",
                           "2026-12-20 2026-12-20", "2026-11-30 2026-11-30", "2027-01-01 2027-01-01",
                           "31/12/20__ 31/12/20__", "2026-12-20 2026-12-20"}));
    const QString nota = QStringLiteral("%1: pagar.%2, linha %3: \"31/12/20__\" não é uma data; ficou como estava.");
    EXPECT_EQ(log, (QStringList{nota.arg(kAtualizacao, "vencimento").arg(ilegivel),
                                nota.arg(kAtualizacao, "vencimentorel").arg(ilegivel)}));
    EXPECT_FALSE(db::isTable(DataFile::Main, "orvela_notas"));

    // Contas a Pagar: the box and the grid show the day; December's search lists the four.
    selecionar("TELEFONE");
    EXPECT_EQ(tela->txtvencimento->maskedText(), "20/12/2026");
    EXPECT_EQ(tela->txtpagamento->maskedText(), "__/__/____"); // not paid
    selecionar("DATA PELA METADE");
    EXPECT_EQ(tela->txtvencimento->maskedText(), "31/12/20__");
    retypeText(tela->dtinicial, "01122026");
    retypeText(tela->dtfinal, "31122026");
    userClick(tela->Command3);
    EXPECT_EQ(listaDescricoes(), (QStringList{"CONTA DE LUZ", "ALUGUEL", "CONTA DE ÁGUA", "TELEFONE"}));
    EXPECT_EQ(tela->grade()->texto(3, "vencimento"), "20/12/2026");

    // The reports of December.
    auto* rel = screenAs<FrmRelatorioPagar>("frmrelatoriopagar");
    rel->show();
    retypeText(rel->txtdatade, "01/12/2026");
    retypeText(rel->txtdataate, "31/12/2026");
    const struct {
        const char* botao;
        const char* total;
    } botoes[] = {{"cmdareceber", "Total geral: 4 registros | -1.589,92"},
                  {"Command1", "Total geral: 4 registros | -1.589,92"}};
    for (const auto& b : botoes) {
        SCOPED_TRACE(b.botao);
        userClick(rel->findChild<QAbstractButton*>(b.botao));
        const QStringList linhas = relatorio();
        EXPECT_EQ(comecando(linhas, "Total geral"), QStringList{b.total}) << linhas.join('\n').toStdString();
        for (const QString& d : kDezembro)
            EXPECT_EQ(linhas.filter(d).size(), 1) << d.toStdString() << "\n" << linhas.join('\n').toStdString();
        EXPECT_TRUE(linhas.filter("NOVEMBRO").isEmpty());
        EXPECT_TRUE(linhas.filter("JANEIRO").isEmpty());
    }

    // The daily cash's scheduled payments of December.
    QWidget* diario = ScreenRegistry::instance().screen("frmlancamentosdiarios");
    diario->show();
    auto* programado = diario->findChild<QAbstractButton*>("Option4");
    QTest::mouseClick(programado, Qt::LeftButton, {}, QPoint(5, programado->height() / 2));
    QWidget* periodo = ScreenRegistry::instance().loaded("FRMPERIODO");
    ASSERT_TRUE(periodo);
    retypeText(periodo->findChild<QWidget*>("dtinicial"), "01122026");
    retypeText(periodo->findChild<QWidget*>("dtfinal"), "31122026");
    userClick(periodo->findChild<QAbstractButton*>("Command3"));
    auto* grade = dynamic_cast<accounts::GradePagar*>(diario->findChild<QTableView*>("DBGrid1")->model());
    ASSERT_TRUE(grade);
    QStringList programados;
    for (int r = 0; r < grade->rowCount(); ++r) programados << grade->texto(r, "descricao");
    EXPECT_EQ(programados, kDezembro);
}

// Every date column the upgrade reads, in the forms older rows keep: a day in another form is rewritten, a text that
// names no day is kept and noted once, a text that stands for no date is kept without a note. Each table is rewritten
// by one statement, and the notes are handed over at once.
TEST_F(DatasAntigas, EachDateIsRewrittenKeptOrNotedOnceAndEachTableIsRewrittenByOneStatement)
{
    const struct {
        const char* tabela;
        const char* coluna;
        const char* gravado;
        const char* depois;
        bool nota;
    } casos[] = {
        {"CHEQUE", "VENCIMENTO", "00/00/0000", "00/00/0000", false},
        {"CHEQUE", "VENCIMENTO", "__/__/____", "__/__/____", false},
        {"CHEQUE", "VENCIMENTO", "", "", false},
        {"CHEQUE", "VENCIMENTO", "20/12/2026", "2026-12-20", false},
        {"CHEQUE", "VENCIMENTO", "31/02/2026", "31/02/2026", true},
        {"CHEQUE", "VENCIMENTO", "2026-12-20", "2026-12-20", false},
        {"Lanc", "datalanc", "0000-00-00 00:00:00", "0000-00-00 00:00:00", false},
        {"Lanc", "datalanc", "05.03.2026", "2026-03-05", false},
        {"Lanc", "datalanc", "12/05/19__", "12/05/19__", true},
        {"caixa", "data", "20122026", "2026-12-20", false},
        {"caixa", "data2", "00/00/00", "00/00/00", false},
        {"caixa", "datahora", "A COMBINAR", "A COMBINAR", true},
        {"caixacont", "data", "0", "0", false},
        {"caixacont2", "data", ".", ".", false},
        {"caixacont2", "data", "2026/12/20 10:30", "2026-12-20", false},
        {"missao", "vencimento", "00/00/0000", "00/00/0000", false},
        {"missao", "vencimento", "29/02/2027", "29/02/2027", true},
        {"itens2", "data", "1/2/2026", "2026-02-01", false},
        {"pedido1", "data", "31/04/2026", "31/04/2026", true},
    };
    db::overrideSchemaFolder(DataFile::Main, antes);
    QList<qint64> linhas;
    for (const auto& c : casos) {
        // The accounting entries need their number.
        const bool numerada = QString(c.tabela).startsWith("caixacont");
        db::Query q(DataFile::Main, QString("INSERT INTO %1 (%2%3) VALUES (?%4)")
                                        .arg(c.tabela, c.coluna, numerada ? ", codnum" : "", numerada ? ", ?" : ""));
        q.bind(QString::fromUtf8(c.gravado));
        if (numerada) q.bind(linhas.size() + 1);
        linhas << q.exec().lastInsertId().toLongLong();
    }
    db::closeAll();
    db::overrideSchemaFolder(DataFile::Main, {});

    QHash<QString, int> atualizacoes; // UPDATE statements by table
    {
        const db::StatementLog enviadas;
        db::open(DataFile::Main);
        static const QRegularExpression update(R"(^\s*UPDATE\s+"?(\w+))", QRegularExpression::CaseInsensitiveOption);
        for (const auto& e : enviadas.entries()) {
            if (const auto m = update.match(e.sql); m.hasMatch()) ++atualizacoes[m.captured(1).toLower()];
            // A few rows keep the indexes up as they go.
            EXPECT_FALSE(e.sql.contains(kDropIndex)) << e.sql.toStdString();
        }
    }
    EXPECT_EQ(atualizacoes, (QHash<QString, int>{{"pagar", 1},
                                                 {"cheque", 1},
                                                 {"lanc", 1},
                                                 {"caixa", 1},
                                                 {"caixacont", 1},
                                                 {"caixacont2", 1},
                                                 {"missao", 1},
                                                 {"itens2", 1},
                                                 {"pedido1", 1}}));

    const QString nota = QStringLiteral("%1: %2.%3, linha %4: \"%5\" não é uma data; ficou como estava.");
    QStringList notas = {nota.arg(kAtualizacao, "pagar", "vencimento").arg(ilegivel).arg("31/12/20__"),
                         nota.arg(kAtualizacao, "pagar", "vencimentorel").arg(ilegivel).arg("31/12/20__")};
    for (qsizetype i = 0; i < std::ssize(casos); ++i) {
        const auto& c = casos[i];
        SCOPED_TRACE(QString("%1.%2 \"%3\"").arg(c.tabela, c.coluna, QString::fromUtf8(c.gravado)).toStdString());
        EXPECT_EQ(db::scalar(DataFile::Main, QString("SELECT %1 FROM %2 WHERE rowid = ?").arg(c.coluna, c.tabela),
                             {linhas[i]})
                      .toString(),
                  QString::fromUtf8(c.depois));
        if (c.nota)
            notas << nota.arg(kAtualizacao, c.tabela, c.coluna).arg(linhas[i]).arg(QString::fromUtf8(c.gravado));
    }
    EXPECT_EQ(log, notas);
    EXPECT_EQ(entregas, 1);
    EXPECT_FALSE(db::isTable(DataFile::Main, "orvela_notas"));
}

// A rewrite of most of a large table makes the indexes of its dates anew after it instead of keeping them up row by
// row: they are there afterwards as they were before, and every row has its day.
TEST_F(DatasAntigas, ALargeRewriteMakesTheIndexesOfItsDatesAgainAsTheyWere)
{
    db::overrideSchemaFolder(DataFile::Main, antes);
    const auto indices = [] {
        return firstColumn(DataFile::Main,
                           onPostgres()
                               ? "SELECT indexdef FROM pg_indexes WHERE schemaname = current_schema() AND "
                                 "tablename IN ('pagar', 'caixa') ORDER BY indexname"
                               : "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name IN ('pagar', "
                                 "'caixa') AND sql IS NOT NULL ORDER BY name");
    };
    // 10,000 rows of each, their dates as "dd/12/2026".
    const QString dezembro = "CAST(10 + i % 18 AS TEXT) || '/12/2026'";
    const QString linhas = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) ";
    db::execute(DataFile::Main,
                linhas + QString("INSERT INTO pagar (vencimento, vencimentorel, pagamento, datahora, "
                                 "descricao, tipoID, pago) SELECT %1, %1, '01/01/1000', %1, 'CONTA ' || "
                                 "CAST(i AS TEXT), 0, 0 FROM n")
                             .arg(dezembro));
    db::execute(DataFile::Main,
                linhas + QString("INSERT INTO caixa (data, data2, datahora, historico) SELECT %1, %1, %1, 'LINHA ' || "
                                 "CAST(i AS TEXT) FROM n")
                             .arg(dezembro));
    const QStringList antesDaAtualizacao = indices();
    ASSERT_GE(antesDaAtualizacao.size(), 10);
    db::closeAll();
    db::overrideSchemaFolder(DataFile::Main, {});

    int refeitos = 0; // indexes set aside for the rewrite
    {
        const db::StatementLog enviadas;
        db::open(DataFile::Main);
        for (const auto& e : enviadas.entries()) refeitos += e.sql.contains(kDropIndex);
    }
    EXPECT_EQ(refeitos, onPostgres() ? 9 : 10); // the server keeps its own ledger index up as it goes
    EXPECT_EQ(indices(), antesDaAtualizacao);
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT vencimento || ' ' || vencimentorel || ' ' || pagamento || ' ' || "
                                          "datahora FROM pagar WHERE descricao = 'CONTA 9'"),
              QStringList{"2026-12-19 2026-12-19 1000-01-01 2026-12-19"});
    EXPECT_EQ(firstColumn(DataFile::Main,
                          "SELECT data || ' ' || data2 || ' ' || datahora FROM caixa WHERE historico = 'LINHA 27'"),
              QStringList{"2026-12-19 2026-12-19 2026-12-19"});
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT count(*) FROM pagar WHERE vencimento = '2026-12-19'").toInt(), 556);
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT count(*) FROM caixa WHERE data = '2026-12-19'").toInt(), 556);
    EXPECT_EQ(log.size(), 2); // the fixture's date that names no day, in its two columns
}
