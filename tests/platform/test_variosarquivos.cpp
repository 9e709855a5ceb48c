// One save over several data files (this file runs once per engine): on the server one transaction holds
// every file's schema; two SQLite files commit back to back and say what was stored when the second fails.
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "support/fixture.h"
#include "support/rows.h"
#include <QSqlRecord>
#include <sqlite3.h>
#include <functional>

using namespace orv;
using namespace orv::test;

namespace {

class VariosArquivos : public OrvelaTest {
protected:
    // The Bible school's registrations and the main file's receipt lines share the table name itens1; only the
    // school's has `cliente`, only the main file's `nome`.
    static qint64 naEscola() { return rowCount(DataFile::School, "itens1"); }
    static qint64 noPrincipal() { return rowCount(DataFile::Main, "Itens1"); }
    static void gravarNosDois(int n)
    {
        db::execute(DataFile::School, "INSERT INTO itens1 (orcamento, cliente) VALUES (?, 'ZÉ')", {n});
        db::execute(DataFile::Main, "INSERT INTO Itens1 (norcamento, orcamento, nome) VALUES (?, ?, 'ZÉ')",
                    {QString::number(n), n});
    }
    static QString erroDe(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const Error& e) {
            return QString("%1-%2").arg(e.number()).arg(e.description());
        }
        return {};
    }
};

} // namespace

// Each file's statements find its own tables inside the one transaction, whatever order they come in, by a
// statement made for the occasion or one kept and prepared before: the number taken on each, the row checked
// and held on the second file, and every statement after the commit on its own file again. Nothing is stored
// without the commit; with it, both.
TEST_F(VariosArquivos, EachFilesStatementsFindItsOwnTablesInOneTransaction)
{
    db::Query mantida(DataFile::Main, "SELECT COUNT(*) FROM itens1 WHERE nome = ?");
    const auto contarMantida = [&] {
        mantida.bind("ZÉ").exec();
        return mantida.next() ? mantida.value(0).toLongLong() : -1;
    };
    EXPECT_EQ(contarMantida(), 0);
    const auto sessao = [](DataFile f) { return db::scalar(f, "SELECT pg_backend_pid()").toLongLong(); };
    {
        db::Transaction t({DataFile::School, DataFile::Main});
        EXPECT_EQ(db::nextNumber(DataFile::School, "itens1", "orcamento"), 1);
        gravarNosDois(1);
        EXPECT_EQ(db::nextNumber(DataFile::Main, "Itens1", "orcamento"), 2);
        EXPECT_EQ(db::nextNumber(DataFile::School, "itens1", "orcamento"), 2);
        EXPECT_EQ(contarMantida(), 1);
        if (onPostgres()) EXPECT_EQ(sessao(DataFile::School), sessao(DataFile::Main));
        // Not committed: rolled back on both.
    }
    EXPECT_EQ(naEscola(), 0);
    EXPECT_EQ(noPrincipal(), 0);
    EXPECT_EQ(contarMantida(), 0);

    db::execute(DataFile::Main, "INSERT INTO Itens1 (norcamento, orcamento, nome) VALUES ('7', 7, 'ANA')");
    QSqlRecord lida;
    {
        db::Query q(DataFile::Main, "SELECT * FROM Itens1 WHERE orcamento = 7");
        q.exec();
        ASSERT_TRUE(q.next());
        lida = q.raw().record();
    }
    {
        db::Transaction t({DataFile::School, DataFile::Main});
        gravarNosDois(1);
        db::holdRows(DataFile::Main, "Itens1", "orcamento", 7);
        EXPECT_EQ(db::confirmUnchanged(DataFile::Main, "Itens1", "orcamento", 7, lida).value("nome").toString(), "ANA");
        db::execute(DataFile::School, "UPDATE itens1 SET cliente = 'ZÉ D''ÁVILA' WHERE orcamento = 1");
        EXPECT_EQ(contarMantida(), 1);
        t.commit();
    }
    EXPECT_EQ(firstColumn(DataFile::School, "SELECT cliente FROM itens1"), QStringList{"ZÉ D'ÁVILA"});
    EXPECT_EQ(firstColumn(DataFile::Main, "SELECT nome FROM Itens1 ORDER BY orcamento"), (QStringList{"ZÉ", "ANA"}));
    EXPECT_EQ(contarMantida(), 1);
    if (onPostgres()) EXPECT_NE(sessao(DataFile::School), sessao(DataFile::Main));

    // Changed elsewhere meanwhile, the row of the second file refuses the whole save.
    otherWorkstationExec(DataFile::Main, "UPDATE Itens1 SET nome = 'ANA MARIA' WHERE orcamento = 7");
    EXPECT_EQ(erroDe([&] {
                  db::Transaction t({DataFile::School, DataFile::Main});
                  gravarNosDois(2);
                  db::confirmUnchanged(DataFile::Main, "Itens1", "orcamento", 7, lida);
                  t.commit();
              }),
              "3197-" + Error::changedElsewhere().description());
    EXPECT_EQ(naEscola(), 1);
    EXPECT_EQ(noPrincipal(), 2);
}

// The second file's part refused at the COMMIT. On the server the save is one transaction: nothing of either
// file is stored. Two SQLite files commit back to back: the first stays stored, and the error says which
// file holds the save and which does not. Refused at the first file's COMMIT, nothing is stored on either.
// The files take the next save as usual.
TEST_F(VariosArquivos, ACommitRefusedOnOneFileStoresTheSaveWholeOrSaysWhatWasStored)
{
    const QString campoEmBranco = "3315-O campo não pode ficar em branco. (";
    refuseCommits(DataFile::Main, "Itens1");
    QString disse;
    QList<DataFile> gravados, naoGravados;
    try {
        db::Transaction t({DataFile::School, DataFile::Main});
        gravarNosDois(1);
        t.commit();
    } catch (const db::PartlyStored& e) {
        disse = e.description();
        gravados = e.stored;
        naoGravados = e.notStored;
    } catch (const Error& e) {
        disse = QString("%1-%2").arg(e.number()).arg(e.description());
    }
    if (onPostgres()) {
        EXPECT_TRUE(disse.startsWith(campoEmBranco)) << disse.toStdString();
        EXPECT_EQ(naEscola(), 0);
    } else {
        EXPECT_EQ(disse, "A gravação foi feita só em parte: o que ia para o arquivo de dados da Escola Bíblica foi "
                         "gravado, mas o que ia para o arquivo de dados principal não foi.");
        EXPECT_EQ(gravados, QList<DataFile>{DataFile::School});
        EXPECT_EQ(naoGravados, QList<DataFile>{DataFile::Main});
        EXPECT_EQ(naEscola(), 1);
    }
    EXPECT_EQ(noPrincipal(), 0);
    acceptCommits(DataFile::Main, "Itens1");

    refuseCommits(DataFile::School, "itens1");
    const qint64 antes = naEscola();
    EXPECT_TRUE(erroDe([] {
                    db::Transaction t({DataFile::School, DataFile::Main});
                    gravarNosDois(2);
                    t.commit();
                }).startsWith(onPostgres() ? campoEmBranco : "3315-"));
    EXPECT_EQ(naEscola(), antes);
    EXPECT_EQ(noPrincipal(), 0);
    acceptCommits(DataFile::School, "itens1");

    db::Transaction t({DataFile::School, DataFile::Main});
    gravarNosDois(3);
    t.commit();
    EXPECT_EQ(naEscola(), antes + 1);
    EXPECT_EQ(noPrincipal(), 1);
}

// The second file's COMMIT refused for the file's own trouble (its disk full): what was stored and what was not,
// then why, with what to do before saving again; the engine's words in the detail only.
TEST_F(VariosArquivos, APartialStoreRefusedForTheFilesOwnTroubleSaysWhy)
{
    if (onPostgres()) GTEST_SKIP() << "two SQLite files";
    const QString cheio = "O disco do arquivo de dados '" + dataFilePath(DataFile::Main) +
                          "' está cheio; libere espaço nesse disco antes de gravar de novo.";
    const std::optional<Error> causa =
        db::fileTroubleError(SQLITE_FULL, dataFilePath(DataFile::Main), "database or disk is full");
    ASSERT_TRUE(causa);
    const db::PartlyStored e({DataFile::School}, {DataFile::Main}, *causa);
    EXPECT_EQ(e.description(), "A gravação foi feita só em parte: o que ia para o arquivo de dados da Escola Bíblica "
                               "foi gravado, mas o que ia para o arquivo de dados principal não foi. " +
                                   cheio);
    EXPECT_EQ(e.fileTrouble(), cheio);
    EXPECT_EQ(e.detail(), causa->description() + " [13: database or disk is full]");
}

// On the server: the one connection of a save over two files breaks in the middle (a restart). Every later
// step, of either file, says the connection was lost and none runs on a new connection; nothing is stored.
TEST_F(VariosArquivos, AfterItsConnectionBrokeNoStepOfEitherFileRunsAlone)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    const QString perdida =
        "3151-A conexão com o servidor de dados foi perdida; o que não foi confirmado como salvo não "
        "foi gravado. Tente novamente.";
    QStringList disse;
    try {
        db::Transaction t({DataFile::School, DataFile::Main});
        gravarNosDois(1);
        serverRestarts();
        for (DataFile f : {DataFile::School, DataFile::Main})
            disse << erroDe([f] { db::scalar(f, "SELECT COUNT(*) FROM itens1"); });
        disse << erroDe([] { gravarNosDois(2); });
        t.commit();
    } catch (const Error& e) {
        disse << QString("%1-%2").arg(e.number()).arg(e.description());
    }
    EXPECT_EQ(disse, QStringList(4, perdida));
    EXPECT_EQ(naEscola(), 0);
    EXPECT_EQ(noPrincipal(), 0);
}

// On the server: a connection found broken (the server restarted) says so once; the program's other
// connections to the server, broken by the same restart, are opened afresh before their next use instead
// of each failing once more.
TEST_F(VariosArquivos, OneConnectionFoundBrokenOpensTheOthersAfresh)
{
    if (!onPostgres()) GTEST_SKIP() << "about the server";
    const QList<DataFile> arquivos{DataFile::School, DataFile::Main, DataFile::Altera, DataFile::Dados};
    for (DataFile f : arquivos) db::scalar(f, "SELECT 1");
    serverRestarts();
    QStringList disse;
    for (DataFile f : arquivos) disse << erroDe([f] { db::scalar(f, "SELECT 1"); });
    EXPECT_EQ(disse,
              (QStringList{"3151-A conexão com o servidor de dados (servidor " + Settings::instance().value("pg_host") +
                               ") foi perdida. Verifique se ele está ligado e acessível pela rede e tente de "
                               "novo.",
                           "", "", ""}));
}
