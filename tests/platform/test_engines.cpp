// The data layer's promises that hold on both engines (this file runs once per engine).
#include "platform/db/database.h"
#include "platform/db/pgsql.h"
#include "platform/os/legacypaths.h"
#include "platform/os/ptbr.h"
#include "platform/os/settings.h"
#include "support/fixture.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <memory>

using namespace orv;
using namespace orv::test;

namespace {

QStringList column(const QString& sql, const QVariantList& values = {})
{
    return firstColumn(DataFile::Main, sql, values);
}

Error errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e;
    }
    return Error(0, "nenhum erro");
}

// On the server every statement after it runs as a parallel query would, as it does on large tables.
void parallelPlansOnTheServer()
{
    if (onPostgres())
        db::scalar(DataFile::Main, "SELECT set_config(CASE WHEN current_setting('server_version_num')::int >= 160000 "
                                   "THEN 'debug_parallel_query' ELSE 'force_parallel_mode' END, 'on', false)");
}

class Engines : public OrvelaTest {
protected:
    void SetUp() override
    {
        OrvelaTest::SetUp();
        db::execute(DataFile::Main, "CREATE TABLE p (n INTEGER, nome TEXT COLLATE PTBR, valor TEXT) STRICT");
    }
};

} // namespace

TEST_F(Engines, EqualsLikeAndOrderIgnoreCaseAndAccentsAlike)
{
    const QStringList stored{"JOÃO",    "Ação_50%", "ANA MARIA", "ANA-MARIA", "ANABELA", "A%C",     "A_B", "Ébano",
                             "eduardo", "Zé",       "1",         "10",        "2",       "d'ÁVILA", "DAVI"};
    for (const QString& n : stored) db::execute(DataFile::Main, "INSERT INTO p (nome) VALUES (?)", {n});

    const struct {
        const char* typed;
        const char* found;
    } equal[] = {
        {"joao", "JOÃO"},           {"AÇÃO_50%", "Ação_50%"}, {"ebano", "Ébano"}, {"ZE", "Zé"},
        {"ana maria", "ANA MARIA"}, {"ANA MARIA ", ""},       {"JOA", ""},
    };
    for (const auto& c : equal)
        EXPECT_EQ(column("SELECT nome FROM p WHERE nome = ?", {QString::fromUtf8(c.typed)}).join('|'),
                  QString::fromUtf8(c.found))
            << c.typed;

    const struct {
        const char* pattern;
        const char* found;
    } like[] = {
        {"jo%", "JOÃO"},
        {"%50\\%", "Ação_50%"},
        {"a\\_b", "A_B"},
        {"a\\%c", "A%C"},
        {"_bano", "Ébano"},
        {"D'A%", "d'ÁVILA"},
        {"%maria", "ANA MARIA|ANA-MARIA"},
        {"x%", ""},
    };
    for (const auto& c : like)
        EXPECT_EQ(
            column("SELECT nome FROM p WHERE nome LIKE ? ESCAPE '\\' ORDER BY nome", {QString::fromUtf8(c.pattern)})
                .join('|'),
            QString::fromUtf8(c.found))
            << c.pattern;

    // The order is the folded text's, character by character, on both engines.
    QStringList expected = stored;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return db::fold(a) < db::fold(b); });
    EXPECT_EQ(column("SELECT nome FROM p ORDER BY nome"), expected);
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(column("SELECT nome FROM p ORDER BY p.nome DESC"), expected);
    EXPECT_EQ(column("SELECT DISTINCT nome FROM p WHERE nome LIKE 'j%' ORDER BY nome"), QStringList{"JOÃO"});
    EXPECT_EQ(column("SELECT nome FROM p WHERE nome = 'zé' UNION SELECT nome FROM p WHERE nome = '2' ORDER BY nome"),
              (QStringList{"2", "Zé"}));
}

TEST_F(Engines, TheFoldedKeysOfTheTextsATextBeginsAreOneRange)
{
    const QStringList stored{"José",   "JOSÉ ALVES", "josefa", "Josué",  "João",    "Çésar", "cesar",
                             "Straße", "STRASSE",    "ÆSIR",   "Ørsted", "d'Ávila", "DAVI",  "ÿ",
                             "Ñandu",  "nandu",      "µ",      "",       "São J.",  "SAO",   "Ão"};
    for (const QString& n : stored) db::execute(DataFile::Main, "INSERT INTO p (nome) VALUES (?)", {n});
    db::execute(DataFile::Main, "INSERT INTO p (nome) VALUES (NULL)");
    for (const char* typed : {"jos", "JOSÉ", "ç", "ces", "strass", "STRAß", "æ",  "ae", "ø", "o", "d'a", "Ÿ",
                              "ñ",   "N",    "µ", "μ",   "são",    "sao j", "ão", "a",  "x", "%", "_"}) {
        const QString t = QString::fromUtf8(typed);
        const QStringList like =
            column("SELECT nome FROM p WHERE nome LIKE ? ESCAPE '\\' ORDER BY rowid", {db::likeEscape(t) + '%'});
        const QStringList range = column("SELECT nome FROM p WHERE sort_key(nome) >= sort_key(CAST(? AS TEXT)) AND "
                                         "sort_key(nome) < sort_key(CAST(? AS TEXT)) ORDER BY rowid",
                                         {t, t + QString::fromUcs4(U"\U0010FFFF", 1)});
        EXPECT_EQ(range, like) << typed;
    }
    // The text rules fold Latin-1 text character by character as they fold it whole.
    for (char16_t c = 0x80; c < 0x100; ++c) {
        const QString text = QString("A") + QChar(c) + "b";
        const QString d = text.normalized(QString::NormalizationForm_D);
        QString whole;
        for (QChar k : d)
            if (k.category() != QChar::Mark_NonSpacing) whole += k;
        EXPECT_EQ(db::fold(text), whole.toCaseFolded()) << int(c);
    }
}

TEST_F(Engines, AmountFunctionReadsAsTheProgramDoes)
{
    for (const char* text : {"1.234,56", "1234,56",  "R$ 10,00",   "R$1.000", "-5", "-1.234.567,8", "1.5",     "1.234",
                             "12.34",    "1,",       ",5",         "abc",     "",   "  7 ",         "1 234,5", "0,44",
                             "1.23,4",   "(150,00)", "(1.234,56)", "()"}) {
        bool ok = false;
        const double want = ptbr::parseAmount(QString::fromUtf8(text), &ok);
        EXPECT_DOUBLE_EQ(db::scalar(DataFile::Main, "SELECT ptbr_num(?)", {QString::fromUtf8(text)}).toDouble(), want)
            << text;
    }
    EXPECT_TRUE(db::scalar(DataFile::Main, "SELECT ptbr_num(NULL)").isNull());
    EXPECT_DOUBLE_EQ(db::scalar(DataFile::Main, "SELECT ptbr_num(12)").toDouble(), 12.0);
}

// The date function reads a stored date as the boxes read it, on both engines: the day in the program's own form,
// '' for a text that stands for no date, NULL for one that names no day.
TEST_F(Engines, DateFunctionReadsAStoredDateAsTheProgramDoes)
{
    for (const char* text : {"04/03/2001",
                             "4/3/2001",
                             "04.03.2001",
                             "04/03/01",
                             "04/03/30",
                             "2001-03-04",
                             "2001/03/04",
                             "1970/5/10",
                             "20010304",
                             "10051970",
                             "20122026",
                             "10000101",
                             "29022024",
                             "29022023",
                             "2001-03-04 00:00:00",
                             "2001-03-04T10:30:00.000",
                             "2001-03-04 00:00:00+00",
                             "04/03/2001 10:30",
                             " 04/03/2001 ",
                             "01/01/1000",
                             "05/03/0999",
                             "",
                             "   ",
                             "__/__/____",
                             "  /  /    ",
                             "0",
                             ".",
                             "31/02/2001",
                             "2001-02-30",
                             "12/05/19__",
                             "00/00/0000",
                             "99999999",
                             "040301",
                             "0000-01-01",
                             "04/03/2001 (aprox.)",
                             "MARCO DE 2001",
                             "31122026"}) {
        const ptbr::StoredDate d = ptbr::readStoredDate(QString::fromUtf8(text));
        const QVariant want = d.kind == ptbr::StoredDate::Unreadable ? QVariant()
                              : d.kind == ptbr::StoredDate::None     ? QVariant(QString(""))
                                                                     : QVariant(ptbr::toIso(d.date));
        const QVariant got = db::scalar(DataFile::Main, "SELECT ptbr_data(?)", {QString::fromUtf8(text)});
        EXPECT_EQ(got.isNull(), want.isNull()) << text;
        EXPECT_EQ(got.toString(), want.toString()) << text;
    }
    EXPECT_TRUE(db::scalar(DataFile::Main, "SELECT ptbr_data(NULL)").isNull());
}

TEST_F(Engines, RefusalsCarryTheLegacyNumbers)
{
    db::execute(DataFile::Main, "CREATE TABLE r (k INTEGER NOT NULL, t TEXT NOT NULL CHECK (t <> '')) STRICT");
    db::execute(DataFile::Main, "CREATE UNIQUE INDEX r_k ON r (k)");
    db::execute(DataFile::Main, "INSERT INTO r (k, t) VALUES (1, 'a')");
    const struct {
        QVariant k;
        QVariant t;
        int number;
    } cases[] = {
        {1, "b", Error::kDuplicate},    {QVariant(), "b", Error::kEmptyField}, {2, "", Error::kEmptyField},
        {"7A", "b", Error::kWrongType}, {"", "b", Error::kWrongType},
    };
    for (const auto& c : cases) {
        const Error e = errorOf([&] { db::execute(DataFile::Main, "INSERT INTO r (k, t) VALUES (?, ?)", {c.k, c.t}); });
        EXPECT_EQ(e.number(), c.number) << c.k.toString().toStdString() << "/" << c.t.toString().toStdString();
        EXPECT_TRUE(e.isRefusedWrite());
    }
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT COUNT(*) FROM r").toLongLong(), 1);
    db::Query q(DataFile::Main, "SELECT k FROM r WHERE k = 99");
    q.exec();
    EXPECT_FALSE(q.next());
    EXPECT_EQ(errorOf([&] { q.field("k"); }).number(), Error::kNoCurrentRecord);
}

TEST_F(Engines, RowidsNameRowsAndKeysAreTheirRowids)
{
    db::Query ins(DataFile::Main, "INSERT INTO p (n, nome) VALUES (?, ?)");
    ins.bind(5).bind("a").exec();
    const QVariant first = ins.lastInsertId();
    ins.bind(6).bind("b").exec();
    const QVariant second = ins.lastInsertId();
    EXPECT_GT(second.toLongLong(), first.toLongLong());
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT n FROM p WHERE rowid = ?", {second}).toLongLong(), 6);
    EXPECT_EQ(column("SELECT rowid AS orvela_rowid, * FROM p ORDER BY rowid").size(), 2);

    db::execute(DataFile::Main,
                "CREATE TABLE s (codigo INTEGER PRIMARY KEY AUTOINCREMENT, nome TEXT COLLATE PTBR) STRICT");
    db::Query s(DataFile::Main, "INSERT INTO s (nome) VALUES (?)");
    s.bind("x").exec();
    s.bind("y").exec();
    EXPECT_EQ(s.lastInsertId().toLongLong(), 2);
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT nome FROM s WHERE rowid = 2").toString(), "y");
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT codigo FROM s WHERE nome = 'X'").toLongLong(), 1);
    // A key written explicitly: the next generated one comes after it.
    db::execute(DataFile::Main, "INSERT INTO s (codigo, nome) VALUES (10, 'z')");
    s.bind("w").exec();
    EXPECT_EQ(s.lastInsertId().toLongLong(), 11);
}

TEST_F(Engines, ANamesCaseIsTheDeclaredOneWhateverTheStatementWrites)
{
    db::execute(DataFile::Main, "CREATE TABLE casos (CODcaso INTEGER, \"Nome Completo\" TEXT) STRICT");
    db::execute(DataFile::Main, "INSERT INTO CASOS (codcaso, \"NOME COMPLETO\") VALUES (1, 'a')");
    db::Query q(DataFile::Main, "SELECT * FROM Casos WHERE \"CODCASO\" = 1");
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.raw().record().fieldName(0), "CODcaso");
    EXPECT_EQ(q.raw().record().fieldName(1), "Nome Completo");
    EXPECT_EQ(q.text("nome completo"), "a");
    EXPECT_EQ(db::columns(DataFile::Main, "CASOS").size(), 2);
    EXPECT_EQ(db::columns(DataFile::Main, "CASOS")[0].type, "INTEGER");
    EXPECT_TRUE(db::isTable(DataFile::Main, "casos"));
    EXPECT_FALSE(db::isTable(DataFile::Main, "totalmembros")); // a view
    // Tables whose names carry capitals, as declared or lent by a column of the same name.
    for (const char* tabela : {"PlanoContas", "planocontas", "forma", "FORMA"}) {
        EXPECT_TRUE(db::isTable(DataFile::Main, tabela)) << tabela;
        EXPECT_FALSE(db::columns(DataFile::Main, tabela).isEmpty()) << tabela;
    }
}

// Another workstation holds a long write: the save waits briefly, then says so in Portuguese and writes nothing.
TEST_F(Engines, AWriteHeldByAnotherWorkstationIsReportedAsInUse)
{
    db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (1)");
    {
        QSqlDatabase outra = otherWorkstation(DataFile::Main, "outra");
        ASSERT_TRUE(outra.isOpen());
        QSqlQuery hold(outra);
        ASSERT_TRUE(hold.exec(onPostgres() ? "BEGIN" : "BEGIN IMMEDIATE"));
        if (onPostgres()) ASSERT_TRUE(hold.exec(db::portable(outra, "LOCK TABLE p IN EXCLUSIVE MODE")));

        QElapsedTimer clock;
        clock.start();
        const Error e = errorOf([] {
            db::Transaction t(DataFile::Main);
            db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (?)", {db::nextNumber(DataFile::Main, "p", "n")});
            t.commit();
        });
        EXPECT_EQ(e.number(), Error::kInUse);
        EXPECT_EQ(e.description(), "O arquivo de dados está em uso por outra estação. Tente novamente.");
        EXPECT_LT(clock.elapsed(), 2500);
        hold.exec("ROLLBACK");
    }
    QSqlDatabase::removeDatabase("outra");
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT COUNT(*) FROM p").toLongLong(), 1);
    // Once the other workstation is done, the same save goes through.
    db::Transaction t(DataFile::Main);
    db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (?)", {db::nextNumber(DataFile::Main, "p", "n")});
    t.commit();
    EXPECT_EQ(column("SELECT n FROM p ORDER BY n"), (QStringList{"1", "2"}));
}

// While a log is held every statement run is noted as its engine got it, with its values; none before or after.
TEST_F(Engines, AStatementLogNotesWhatRunsWithItsValues)
{
    db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (?)", {1});
    QList<db::StatementLog::Entry> notadas;
    {
        db::StatementLog log;
        db::execute(DataFile::Main, "UPDATE p SET nome = ? WHERE n = ?", {"ANA", 1});
        notadas = log.entries();
    }
    db::execute(DataFile::Main, "DELETE FROM p");
    const auto update = std::find_if(notadas.cbegin(), notadas.cend(),
                                     [](const auto& e) { return e.sql.startsWith("UPDATE p SET nome = ?"); });
    ASSERT_NE(update, notadas.cend());
    EXPECT_EQ(update->values, (QVariantList{"ANA", 1}));
    EXPECT_EQ(update->connection, db::open(DataFile::Main).connectionName());
    EXPECT_TRUE(std::none_of(notadas.cbegin(), notadas.cend(),
                             [](const auto& e) { return e.sql.startsWith("INSERT") || e.sql.startsWith("DELETE"); }));
}

namespace {
class Upgrades : public OrvelaTest {
protected:
    void TearDown() override
    {
        db::setUpgradeNotice({});
        db::overrideSchemaFolder(DataFile::Dados, {});
        OrvelaTest::TearDown();
    }
    void write(const QString& name, const QString& sql)
    {
        QDir().mkpath(folder());
        QFile f(QDir(folder()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sql.toUtf8());
    }
    QString folder() const { return QDir(dataRoot()).filePath("schema-dados"); }
    QStringList rows() { return firstColumn(DataFile::Dados, "SELECT nome FROM t ORDER BY n"); }
};
} // namespace

TEST_F(Upgrades, AnOlderFileIsUpgradedWithItsRowsAndAFailedUpgradeLeavesItAsItWas)
{
    startFromSchemaFolder(DataFile::Dados, folder());
    write("001_t.sql", "CREATE TABLE t (n INTEGER NOT NULL, nome TEXT COLLATE PTBR) STRICT;\n"
                       "CREATE UNIQUE INDEX t_n ON t (n);\n");
    db::execute(DataFile::Dados, "INSERT INTO t (n, nome) VALUES (1, 'JOÃO'), (2, 'Ana')");
    db::closeAll();

    // A newer program: its new file is applied, the rows stay.
    write("002_extra.sql", "ALTER TABLE t ADD COLUMN extra TEXT COLLATE PTBR;\nUPDATE t SET extra = 'x';\n");
    EXPECT_EQ(rows(), (QStringList{"JOÃO", "Ana"}));
    EXPECT_EQ(db::scalar(DataFile::Dados, "SELECT COUNT(*) FROM t WHERE extra = 'X'").toLongLong(), 2);
    db::closeAll();

    // A file that fails halfway: nothing of it stays, and the message says so in Portuguese.
    write("003_ruim.sql", "ALTER TABLE t ADD COLUMN outra TEXT;\nUPDATE t SET nome = 'mudou';\n"
                          "INSERT INTO naoexiste (a) VALUES (1);\n");
    const Error e = errorOf([] { db::open(DataFile::Dados); });
    EXPECT_EQ(e.number(), 3000);
    EXPECT_EQ(e.description(), "Não foi possível atualizar os dados com 003_ruim.sql; eles ficaram como estavam.");
    EXPECT_FALSE(e.detail().isEmpty()); // the engine's own text, for the log
    QFile::remove(QDir(folder()).filePath("003_ruim.sql"));
    EXPECT_EQ(rows(), (QStringList{"JOÃO", "Ana"}));
    EXPECT_TRUE(db::columns(DataFile::Dados, "t").size() == 3);
    EXPECT_EQ(db::scalar(DataFile::Dados, "SELECT COUNT(*) FROM orvela_migracao").toLongLong(), 2);

    const Error unreadable = errorOf([this] { db::readSchemaFile(QDir(folder()).filePath("004_sumiu.sql")); });
    EXPECT_TRUE(unreadable.description().startsWith("Não foi possível ler o arquivo de atualização 004_sumiu.sql"));
}

// Bringing a data file up to date may take long on a large file: the program is told just before the first
// statement of the upgrade runs and again once the file is done, also when the upgrade fails; a file already
// current tells nothing.
TEST_F(Upgrades, AnUpgradeIsAnnouncedBeforeItsStatementsRunAndEndedAfterThem)
{
    startFromSchemaFolder(DataFile::Dados, folder());
    write("001_t.sql", "CREATE TABLE t (n INTEGER NOT NULL, nome TEXT COLLATE PTBR) STRICT;\n");
    QSqlDatabase outra = otherWorkstation(DataFile::Dados, "outra");
    db::closeAll();
    QStringList avisos;
    db::setUpgradeNotice([&](DataFile f, bool underway) {
        QSqlQuery q(outra);
        q.exec("SELECT * FROM t");
        avisos << QString("%1 %2, t %3 extra")
                      .arg(dataFileName(f), underway ? "começa" : "termina",
                           q.record().indexOf("extra") >= 0 ? "com" : "sem");
    });

    write("002_extra.sql", "ALTER TABLE t ADD COLUMN extra TEXT COLLATE PTBR;\n");
    db::open(DataFile::Dados);
    EXPECT_EQ(avisos, (QStringList{"dados.db começa, t sem extra", "dados.db termina, t com extra"}));

    avisos.clear();
    db::closeAll();
    db::open(DataFile::Dados);
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(" / ").toStdString();

    write("003_ruim.sql", "ALTER TABLE t ADD COLUMN outra TEXT;\nINSERT INTO naoexiste (a) VALUES (1);\n");
    db::closeAll();
    EXPECT_EQ(errorOf([] { db::open(DataFile::Dados); }).number(), 3000);
    EXPECT_EQ(avisos, (QStringList{"dados.db começa, t com extra", "dados.db termina, t com extra"}));
    outra = QSqlDatabase();
    QSqlDatabase::removeDatabase("outra");
}

// The server side only: connections that fail say why in Portuguese.
TEST_F(Engines, AServerThatCannotBeReachedOrRefusesIsReportedInPortuguese)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    db::closeAll();
    Settings::instance().set("pg_host", QDir(dataRoot()).filePath("sem-servidor"));
    const Error e = errorOf([] { db::open(DataFile::Main); });
    EXPECT_EQ(e.number(), 3044);
    EXPECT_TRUE(e.description().startsWith("Não foi possível conectar ao servidor de dados (servidor "))
        << e.description().toStdString();

    const QSqlError noPassword("", "connection to server failed: fe_sendauth: no password supplied",
                               QSqlError::ConnectionError);
    EXPECT_EQ(db::pg::connectError(noPassword).description(),
              "O servidor de dados (servidor " + QDir(dataRoot()).filePath("sem-servidor") +
                  ") recusou a senha. Confira a linha desta estação no arquivo de senhas (.pgpass).");
    const QSqlError noDatabase("", "FATAL:  database \"orvela\" does not exist", QSqlError::ConnectionError);
    EXPECT_TRUE(db::pg::connectError(noDatabase).description().startsWith("O banco de dados do Orvela não existe"));
}

// The connection drops in the middle of the work: the write is reported lost, the next one reconnects.
TEST_F(Engines, AServerThatGoesAwayMidSaveLosesNothingConfirmed)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (1)");
    const QVariant pid = db::scalar(DataFile::Main, "SELECT pg_backend_pid()");
    {
        QSqlDatabase outra = otherWorkstation(DataFile::Main, "outra");
        db::Transaction t(DataFile::Main);
        db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (2)");
        QSqlQuery(outra).exec("SELECT pg_terminate_backend(" + pid.toString() + ")");
        const Error e = errorOf([] { db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (3)"); });
        EXPECT_EQ(e.number(), Error::kConnectionLost);
        EXPECT_EQ(e.description(), "A conexão com o servidor de dados foi perdida; o que não foi confirmado como "
                                   "salvo não foi gravado. Tente novamente.");
    }
    QSqlDatabase::removeDatabase("outra");
    EXPECT_EQ(column("SELECT n FROM p ORDER BY n"), QStringList{"1"});
}

// A statement a screen keeps works again once the connection is back.
TEST_F(Engines, AStatementKeptAcrossABrokenConnectionWorksAgain)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    db::Query kept(DataFile::Main, "INSERT INTO p (n) VALUES (?)");
    kept.bind(1).exec();
    const QVariant pid = db::scalar(DataFile::Main, "SELECT pg_backend_pid()");
    {
        QSqlDatabase outra = otherWorkstation(DataFile::Main, "outra");
        QSqlQuery(outra).exec("SELECT pg_terminate_backend(" + pid.toString() + ")");
    }
    QSqlDatabase::removeDatabase("outra");
    EXPECT_EQ(errorOf([&] { kept.bind(2).exec(); }).number(), Error::kConnectionLost);
    kept.bind(3).exec();
    EXPECT_EQ(column("SELECT n FROM p ORDER BY n"), (QStringList{"1", "3"}));
}

// Statements of a write that a refused row ends are freed once the write is undone, not inside it, where the
// server refuses to free them (and the driver logs "Unable to free statement"); none is left on the server.
TEST_F(Engines, AWriteThatFailsFreesItsStatementsOnceUndone)
{
    db::execute(DataFile::Main, "CREATE UNIQUE INDEX p_n ON p (n)");
    db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (1)");
    const auto preparados = [] {
        return onPostgres() ? db::scalar(DataFile::Main, "SELECT COUNT(*) FROM pg_prepared_statements").toInt() : 0;
    };
    const int antes = preparados();
    const LoggedMessages logged;
    for (int vez = 0; vez < 2; ++vez) {
        const Error e = errorOf([] {
            db::Transaction t(DataFile::Main);
            db::Query lida(DataFile::Main, "SELECT n FROM p WHERE n = ?");
            lida.bind(1).exec();
            db::Query nova(DataFile::Main, "INSERT INTO p (n, nome) VALUES (?, ?)");
            nova.bind(2).bind("JOSÉ").exec();
            db::Query repetida(DataFile::Main, "INSERT INTO p (n, nome) VALUES (?, ?)");
            repetida.bind(1).bind("JOSÉ").exec();
            t.commit();
        });
        EXPECT_EQ(e.number(), Error::kDuplicate);
    }
    EXPECT_EQ(logged.containing("free statement"), QStringList{});
    EXPECT_EQ(preparados(), antes);
    EXPECT_EQ(column("SELECT n FROM p ORDER BY n"), QStringList{"1"});
    db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (2)");
    EXPECT_EQ(column("SELECT n FROM p ORDER BY n"), (QStringList{"1", "2"}));
}

// A role that may not create the schemas meets a database without them.
TEST_F(Engines, ADatabaseWithoutTheSchemasAndNoRightToMakeThemSaysSo)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    const QString role = QString("orvela_leitor_%1").arg(QCoreApplication::applicationPid());
    db::execute(DataFile::Main, "CREATE ROLE " + role + " LOGIN");
    db::closeAll();
    Settings::instance().set("pg_user", role);
    const Error e = errorOf([] { db::open(DataFile::Dados); });
    EXPECT_TRUE(e.description().startsWith("O usuário do servidor de dados não tem permissão para preparar o banco "
                                           "de dados"))
        << e.description().toStdString();
    db::closeAll();
    Settings::instance().set("pg_user", qEnvironmentVariable("ORVELA_TEST_PGUSER"));
    db::execute(DataFile::Main, "DROP ROLE " + role);
}

// The few SQLite expressions the program writes read the same on the server.
TEST_F(Engines, SqliteExpressionsOfTheProgramGiveTheSameResults)
{
    parallelPlansOnTheServer();
    const struct {
        const char* text;
        double number;
    } casts[] = {
        {"12abc", 12}, {"abc", 0}, {"1,5", 1}, {" 7", 7}, {"-3.5", -3.5}, {"", 0}, {"2e3", 2000},
    };
    for (const auto& c : casts)
        EXPECT_DOUBLE_EQ(
            db::scalar(DataFile::Main, "SELECT CAST(? AS NUMERIC)", {QString::fromUtf8(c.text)}).toDouble(), c.number)
            << c.text;
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT strftime('%d/%m/%Y %H:%M:%S', ?)", {"2024-03-05T10:20:30"}).toString(),
              "05/03/2024 10:20:30");
    EXPECT_TRUE(db::scalar(DataFile::Main, "SELECT strftime('%d/%m/%Y', ?)", {"ontem"}).isNull());
    for (int n : {3, 1, 2}) db::execute(DataFile::Main, "INSERT INTO p (n) VALUES (?)", {n});
    EXPECT_EQ(column("SELECT n FROM p ORDER BY n LIMIT -1 OFFSET ?", {1}), (QStringList{"2", "3"}));
}

// GLOB reads a pattern as SQLite does on both engines, written in the statement (as the program writes it)
// or bound: its classes (negated, "]" first, ranges by code point, "-" at either end, left open), "?" and
// "*", and the characters a regular expression would take for its own. On the server a written pattern
// becomes a regular expression once, when the statement is planned, not at each row.
TEST_F(Engines, GlobReadsItsPatternAsSqliteDoes)
{
    parallelPlansOnTheServer();
    const struct {
        const char* text;
        const char* pattern;
        bool match;
    } globs[] = {
        {"05/03/2008", "[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*", true},
        {"5/03/2008", "[0-9][0-9]/[0-9][0-9]/[0-9][0-9][0-9][0-9]*", false},
        {"2008-03-05 10:00", "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*", true},
        {"a.b", "a?b", true},
        {"A.B", "a?b", false},
        {"x(1)", "x(*)", true},
        {"a]b", "a[]]b", true},
        {"a-b", "a[x-]b", true},
        {"a-b", "a[-x]b", true},
        {"a-c", "a[b-]c", true},
        {"b", "[a-c]", true},
        {"d", "[a-c]", false},
        {"c", "[c-a]", true},
        {"b", "[c-a]", false},
        {"e", "[a-c-e]", true},
        {"d", "[a-c-e]", false},
        {"x", "[^a-c]", true},
        {"b", "[^a-c]", false},
        {"]", "[^]]", false},
        {"^", "[\\^]", true},
        {"\\", "[\\^]", true},
        {"é", "[à-ê]", true},
        {"ë", "[à-ê]", false},
        {"a]", "[[:alpha:]]", true},
        {"a", "[[:alpha:]]", false},
        {"abc", "a[bc", false},
        {"a[bc", "a[bc", false},
        {"a.b", "a.b", true},
        {"axb", "a.b", false},
        {"aab", "a+b", false},
        {"(x)|{2}$", "(x)|{2}$", true},
        {"x", "(x)|{2}$", false},
        {"a\\b", "a\\b", true},
        {"it's", "it's", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"linha1\nlinha2", "linha1?linha2", true},
        {"", "*", true},
        {"", "", true},
        {"x", "", false},
        {"São Paulo", "S[ãa]o*", true},
        {"SAO", "s*", false},
    };
    for (const auto& c : globs) {
        const QString text = QString::fromUtf8(c.text), pattern = QString::fromUtf8(c.pattern);
        const QString written = "SELECT 1 WHERE ? GLOB '" + QString(pattern).replace('\'', "''") + "'";
        EXPECT_EQ(db::scalar(DataFile::Main, written, {text}).isValid(), c.match) << c.text << " " << c.pattern;
        EXPECT_EQ(db::scalar(DataFile::Main, "SELECT 1 WHERE ? GLOB ?", {text, pattern}).isValid(), c.match)
            << c.text << " " << c.pattern << " (bound)";
    }
    if (onPostgres())
        EXPECT_FALSE(column("EXPLAIN SELECT n FROM p WHERE nome GLOB '[0-9]*'").join('\n').contains("glob"));
}

// A column outside the text rules orders by its bytes on both engines, also where another table has a
// column of that name under the rules (the cash book's date beside the member register's): on the server
// such an order is then served by the column's own index, as on the file.
TEST_F(Engines, AnOrderOnAColumnOutsideTheTextRulesKeepsItsBytesOrderWhateverOtherTablesFold)
{
    db::execute(DataFile::Main, "CREATE TABLE r (nome TEXT, cod INTEGER) STRICT");
    const QStringList stored{"b", "B", "á", "a", "A", "2024-03-05", "2024-03-05 ", "Á"};
    int cod = 0;
    for (const QString& n : stored) {
        db::execute(DataFile::Main, "INSERT INTO r (nome, cod) VALUES (?, ?)", {n, ++cod});
        db::execute(DataFile::Main, "INSERT INTO p (n, nome) VALUES (?, ?)", {cod, n});
    }
    QStringList bytes = stored;
    std::sort(bytes.begin(), bytes.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    QStringList folded = stored;
    std::stable_sort(folded.begin(), folded.end(),
                     [](const QString& a, const QString& b) { return db::fold(a) < db::fold(b); });
    const struct {
        const char* sql;
        QStringList order;
    } cases[] = {
        {"SELECT nome FROM r ORDER BY nome, cod", bytes},
        {"SELECT x.nome FROM r x ORDER BY x.nome, x.cod", bytes},
        {"SELECT r.nome FROM r JOIN p ON p.n = r.cod ORDER BY r.nome, r.cod", bytes},
        {"SELECT nome FROM p ORDER BY nome, n", folded},
        {"SELECT p.nome FROM r, p WHERE p.n = r.cod ORDER BY p.nome, p.n", folded},
    };
    for (const auto& c : cases) EXPECT_EQ(column(c.sql), c.order) << c.sql;
}

// A view's column computed from columns of the text rules (the cash ledger's account joined with its
// description) is ordered by its bytes on both engines, as SQLite orders an expression; the view's columns
// shown as they stand keep the rules' order.
TEST_F(Engines, AViewsComputedTextOrdersByItsBytesAndItsColumnsByTheTextRules)
{
    const QStringList contas{"b", "Á", "A", "a", "B", "á"};
    for (const QString& c : contas)
        db::execute(DataFile::Main, "INSERT INTO caixa (conta, descricao2) VALUES (?, 'x')", {c});
    QStringList bytes, folded = contas;
    for (const QString& c : contas) bytes << c + " - x";
    std::sort(bytes.begin(), bytes.end(), [](const QString& a, const QString& b) { return a.toUtf8() < b.toUtf8(); });
    std::stable_sort(folded.begin(), folded.end(),
                     [](const QString& a, const QString& b) { return db::fold(a) < db::fold(b); });
    EXPECT_EQ(column("SELECT contadescricao FROM caixarazao ORDER BY contadescricao, cod"), bytes);
    std::reverse(bytes.begin(), bytes.end());
    EXPECT_EQ(column("SELECT r.contadescricao FROM caixarazao r ORDER BY r.contadescricao DESC, r.cod"), bytes);
    EXPECT_EQ(column("SELECT conta FROM caixarazao ORDER BY conta, cod"), folded);
}

// Amounts and dates kept in text columns compared ignoring case and accents: the server's case- and
// accent-blind collation allows no regular expression, which its amount and pattern functions use.
TEST_F(Engines, AmountsAndPatternsReadColumnsOfTheTextRules)
{
    db::execute(DataFile::Main, "INSERT INTO p (n, nome) VALUES (1, ?), (2, ?)", {"1.234,56", "2024-03-05"});
    EXPECT_DOUBLE_EQ(db::scalar(DataFile::Main, "SELECT ptbr_num(nome) FROM p WHERE n = 1").toDouble(), 1234.56);
    EXPECT_EQ(column("SELECT n FROM p WHERE nome GLOB '[0-9][0-9][0-9][0-9]-*'"), (QStringList{"2"}));
}

namespace {
// A workstation starting: every data file opened, made and upgraded when needed.
class Estacao : public OrvelaTest {};

// Four programs opening the shared data together, each running the test below.
std::vector<std::unique_ptr<QProcess>> startFourWorkstations()
{
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < 4; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(sharedDataEnvironment());
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=Estacao.DISABLED_AbreTodosOsArquivos"});
        estacoes.push_back(std::move(p));
    }
    return estacoes;
}

void expectAllOpened(std::vector<std::unique_ptr<QProcess>>& estacoes)
{
    for (auto& p : estacoes) {
        ASSERT_TRUE(p->waitForFinished(120000));
        const QString saida = QString::fromUtf8(p->readAllStandardOutput());
        EXPECT_TRUE(saida.contains("\nABERTO\n")) << saida.toStdString();
    }
}
} // namespace

// Run only as a child of the test below; prints what opening the data files gave.
TEST_F(Estacao, DISABLED_AbreTodosOsArquivos)
{
    for (DataFile f : {DataFile::Users, DataFile::Main, DataFile::School, DataFile::Altera, DataFile::Dados}) {
        const Error e = errorOf([f] { db::open(f); });
        if (e.number() != 0) {
            std::printf("FALHOU\t%s\n", e.description().toUtf8().constData());
            return;
        }
    }
    std::printf("ABERTO\n");
}

// Four workstations started together on a new server, while a fifth one is upgrading it for longer
// than a save ever waits: each makes or finds the schemas, and every upgrade file is applied once.
TEST_F(Engines, FourWorkstationsStartedTogetherOnANewServerAllOpenTheData)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    QSqlDatabase quinta = otherWorkstation(DataFile::Users, "quinta");
    db::closeAll();
    QSqlQuery atualizando(quinta);
    ASSERT_TRUE(atualizando.exec("DROP SCHEMA IF EXISTS main, users, school, altera, dados, orvela CASCADE"));
    ASSERT_TRUE(atualizando.exec("BEGIN"));
    ASSERT_TRUE(atualizando.exec("SELECT pg_advisory_xact_lock(7720501)")); // the schema upgrades' lock
    auto estacoes = startFourWorkstations();
    QThread::msleep(2500);
    atualizando.exec("COMMIT");
    expectAllOpened(estacoes);
    const int arquivos = int(db::schemaFiles(DataFile::Main).size());
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT COUNT(DISTINCT nome) FROM orvela_migracao").toInt(), arquivos);
    EXPECT_EQ(db::scalar(DataFile::Main, "SELECT COUNT(*) FROM orvela_migracao").toInt(), arquivos);
    atualizando = QSqlQuery();
    quinta.close();
    QSqlDatabase::removeDatabase("quinta");
}

// Four programs started together on a new data folder, while a fifth one holds a write on one of its
// files for longer than a save ever waits (as one upgrading it would): each makes or finds the files,
// every upgrade file is applied once, and none of them fails to start.
TEST_F(Engines, FourProgramsStartedTogetherOnANewFolderAllOpenTheData)
{
    ORVELA_SQLITE_ONLY();
    db::closeAll();
    Settings::instance().set("data_root", QDir(dataRoot()).filePath("nova"));
    const QString usuarios = dataFilePath(DataFile::Users);
    QDir().mkpath(QFileInfo(usuarios).absolutePath());
    {
        QSqlDatabase quinta = QSqlDatabase::addDatabase("QSQLITE", "quinta");
        quinta.setDatabaseName(usuarios);
        ASSERT_TRUE(quinta.open());
        QSqlQuery segura(quinta);
        ASSERT_TRUE(segura.exec("PRAGMA journal_mode=WAL"));
        ASSERT_TRUE(segura.exec("BEGIN IMMEDIATE"));
        auto estacoes = startFourWorkstations();
        QThread::msleep(2500);
        segura.exec("ROLLBACK");
        expectAllOpened(estacoes);
        segura = QSqlQuery();
        quinta.close();
    }
    QSqlDatabase::removeDatabase("quinta");
    for (DataFile f : {DataFile::Users, DataFile::Main, DataFile::School, DataFile::Altera, DataFile::Dados}) {
        const int arquivos = int(db::schemaFiles(f).size());
        EXPECT_EQ(db::scalar(f, "SELECT COUNT(*) FROM orvela_migracao").toInt(), arquivos)
            << dataFileName(f).toStdString();
    }
}

// What libpq says of a connection that failed, in the words a secretary can act on; its own text
// goes to the log only.
TEST_F(Engines, ConnectionFailuresAreSaidInPortugueseWithLibpqsTextOnlyForTheLog)
{
    Settings::instance().set("pg_service", "");
    Settings::instance().set("pg_host", "192.168.0.10");
    const QString naoConecta = "Não foi possível conectar ao servidor de dados (servidor 192.168.0.10). Verifique se "
                               "ele está ligado e acessível pela rede.";
    const struct {
        const char* libpq;
        QString frase;
    } casos[] = {
        {"connection to server at \"192.168.0.10\", port 5432 failed: Connection refused\n\tIs the server running on "
         "that host and accepting TCP/IP connections?",
         naoConecta},
        {"connection to server on socket \"/run/postgresql/.s.PGSQL.5432\" failed: No such file or directory",
         naoConecta},
        {"connection to server at \"192.168.0.10\", port 5432 failed: timeout expired",
         "O servidor de dados (servidor 192.168.0.10) não respondeu. Verifique se ele está ligado e acessível pela "
         "rede."},
        {"could not translate host name \"servidor\" to address: Name or service not known",
         "O endereço do servidor de dados (servidor 192.168.0.10) não foi encontrado na rede. Confira o nome do "
         "servidor nas configurações desta estação."},
        {"FATAL:  no pg_hba.conf entry for host \"192.168.0.20\", user \"orvela\", database \"orvela\"",
         "O servidor de dados (servidor 192.168.0.10) não aceita conexões desta estação. Peça ao administrador do "
         "servidor que a libere (veja o README)."},
        {"FATAL:  sorry, too many clients already",
         "O servidor de dados (servidor 192.168.0.10) não aceita mais conexões agora. Feche o programa nas estações "
         "que não o estão usando e tente novamente."},
        {"FATAL:  the database system is starting up",
         "O servidor de dados (servidor 192.168.0.10) está sendo ligado ou desligado. Aguarde um minuto e tente "
         "novamente."},
        {"FATAL:  role \"ana\" does not exist", "O usuário ana não existe no servidor 192.168.0.10."},
        {"FATAL:  password authentication failed for user \"orvela\"",
         "O servidor de dados (servidor 192.168.0.10) recusou a senha. Confira a linha desta estação no arquivo de "
         "senhas (.pgpass)."},
    };
    const QByteArray antes = qgetenv("PGPASSFILE");
    const QString senhas = QDir(dataRoot()).filePath("pgpass");
    {
        QFile f(senhas);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("192.168.0.10:5432:orvela:orvela:segredo\n");
    }
    QFile::setPermissions(senhas, QFile::ReadOwner | QFile::WriteOwner);
    qputenv("PGPASSFILE", senhas.toUtf8());
    for (const auto& c : casos) {
        const Error e = db::pg::connectError(QSqlError("", c.libpq, QSqlError::ConnectionError));
        EXPECT_EQ(e.number(), 3044);
        EXPECT_EQ(e.description(), c.frase);
        EXPECT_EQ(e.detail(), c.libpq);
    }
    // libpq ignores a password file others may read, and then reports the password as refused.
    QFile::setPermissions(senhas, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    for (const char* recusa : {"fe_sendauth: no password supplied", "FATAL:  password authentication failed"})
        EXPECT_EQ(db::pg::connectError(QSqlError("", recusa, QSqlError::ConnectionError)).description(),
                  "O arquivo de senhas " + senhas +
                      " pode ser lido por outros usuários, e por isso não é usado: o arquivo de senhas precisa da "
                      "permissão 600 (chmod 600 " +
                      senhas + ").");
    qputenv("PGPASSFILE", antes);
}

// A refusal the program has no word of its own for: a sentence with the server's code, and the
// server's text only in the log.
TEST_F(Engines, AnUnknownServerRefusalIsASentenceAndTheServersTextGoesToTheLog)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    const Error e = errorOf([] { db::scalar(DataFile::Main, "SELECT 1 / (SELECT COUNT(*) FROM p)"); });
    EXPECT_EQ(e.number(), 3000);
    EXPECT_EQ(e.description(),
              "O servidor de dados (servidor " + Settings::instance().value("pg_host") +
                  ") não pôde concluir a operação; o que não foi confirmado como salvo não foi gravado. Tente "
                  "novamente e, se o problema continuar, avise o responsável pelo servidor (código 22012).");
    EXPECT_TRUE(e.detail().startsWith("22012: ")) << e.detail().toStdString();
    EXPECT_TRUE(e.detail().contains("division by zero")) << e.detail().toStdString();
}
