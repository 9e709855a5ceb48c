// A daily cash entry's "Alterar" and "Excluir" over 1,000,000 rows of pagar (argument: the rows), timed as
// the user waits for them: the click on the screen's toolbar, the question answered Yes by the prompter, up to
// the screen taking input again. Each click is timed in pairs with the bare data-layer write of another entry
// (its row updated, or deleted, in a transaction of its own), the order alternating. The entries are saved
// and loaded through the screen, so the bench follows whatever the screen runs. It then prints the plans of
// the statements each click ran, as the data layer's statement log took them (EXPLAIN QUERY PLAN on SQLite,
// EXPLAIN on the server), and checks that each change reached its posting and each delete took it.
//
//   scripts/bench.sh postagens [rows] [pairs]     (SQLite, then a private PostgreSQL server started for it)
//   build/bench/bench_postagens [rows] [pairs]    (default 1000000, 30; the server too when
//                                                  ORVELA_BENCH_PGHOST names one)
#include "income/frmlancamentosdiarios.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "lib/server.h"
#include "lib/serverbare.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace orv;
using namespace orv::bench;

namespace {

// A click the user waits for at once: well under the tenth of a second that reads as no wait.
constexpr double kAim = 100;

QString ficha(int n) { return QString::number(n).rightJustified(4, '0'); }

// The toolbar key pressed and the screen done with it: what the press posted (a repaint, the boxes emptied)
// handled.
void clicar(FrmLancamentosDiarios* tela, const char* tecla)
{
    tela->Toolbar1->press(tecla);
    QCoreApplication::processEvents();
}

// An outflow of 10,00 to a supplier on account 000201, saved as the user saves it.
void lancar(FrmLancamentosDiarios* tela, int n)
{
    for (int i = 1; i <= n; ++i) {
        clicar(tela, "Novo");
        tela->txtvencimento->setMaskedText("14/12/2026");
        tela->txtcod->setEditText("000201");
        tela->Command6->click();
        tela->txtnome->setEditText("FORNECEDOR " + QString::number(i));
        tela->txtreferente->setText("Conta de luz");
        tela->Text1->setText("10");
        clicar(tela, "Salvar");
    }
}

// The entry chosen from the number list, as the user picks it.
void carregar(FrmLancamentosDiarios* tela, int n)
{
    clicar(tela, "Novo");
    tela->txtficha->dropDown();
    if (!tela->txtficha->choose(ficha(n))) std::fprintf(stderr, "entry %s is not in the list\n", qPrintable(ficha(n)));
}

// The bare write of an entry through the data layer: its row alone, in a transaction of its own.
void escreverSo(const QString& sql, const QVariantList& valores)
{
    db::Transaction t(DataFile::Main);
    db::execute(DataFile::Main, sql, valores);
    t.commit();
}

// The plan of each statement that reads or writes rows, once per text, with the values of its first run.
void imprimirPlanos(const char* clique, const QList<db::StatementLog::Entry>& log)
{
    static const QRegularExpression comRows("^\\s*(SELECT|INSERT|UPDATE|DELETE|WITH)\\b",
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList vistos;
    std::printf("\nstatements run by one click on %s (%lld in all):\n", clique, qlonglong(log.size()));
    for (const db::StatementLog::Entry& e : log) {
        if (!comRows.match(e.sql).hasMatch() || vistos.contains(e.sql)) continue;
        vistos << e.sql;
        int vezes = 0;
        for (const db::StatementLog::Entry& o : log) vezes += o.sql == e.sql;
        // A statement's text up to its first 160 characters: a write names every column.
        const QString texto = e.sql.simplified();
        std::printf("  %dx %s%s\n", vezes, qPrintable(texto.left(160)), texto.size() > 160 ? "..." : "");
        QSqlDatabase conexao = QSqlDatabase::database(e.connection, false);
        QSqlQuery plano(conexao);
        const bool servidor = conexao.driverName() == "QPSQL";
        bool lido = false;
        if (servidor) {
            // The plan the program's statement runs with: its generic plan (the session plans every statement
            // so), asked of the statement prepared under a name of its own, the values given as literals.
            QStringList valores;
            for (const QVariant& v : e.values) {
                QSqlField campo("v", v.metaType());
                campo.setValue(v);
                valores << conexao.driver()->formatValue(campo);
            }
            lido = plano.exec("PREPARE orvela_plano AS " + numberedValues(e.sql)) &&
                   plano.exec("EXPLAIN EXECUTE orvela_plano" +
                              (valores.isEmpty() ? QString() : "(" + valores.join(", ") + ")"));
        } else {
            lido = plano.prepare("EXPLAIN QUERY PLAN " + e.sql);
            for (int i = 0; i < e.values.size(); ++i) plano.bindValue(i, e.values[i]);
            lido = lido && plano.exec();
        }
        if (!lido) {
            std::printf("      (no plan: %s)\n", qPrintable(plano.lastError().text()));
            if (servidor) QSqlQuery(conexao).exec("DEALLOCATE orvela_plano");
            continue;
        }
        // SQLite gives its plan's steps in the fourth column, the server its lines in the first.
        while (plano.next()) std::printf("      %s\n", qPrintable(plano.value(servidor ? 0 : 3).toString()));
        if (servidor) QSqlQuery(conexao).exec("DEALLOCATE orvela_plano");
    }
}

int medir(int linhas, int pares, bool servidor)
{
    QString banco;
    Settings& s = Settings::instance();
    if (servidor) {
        banco = QString("orvela_bench_%1").arg(QCoreApplication::applicationPid());
        if (!adminExec("CREATE DATABASE " + banco + " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'"))
            return 1;
        useServerDatabase(banco);
        // Generating takes longer than a screen's statement may.
        s.set("pg_timeout", "600");
    }
    const char* motor = servidor ? "the server" : "SQLite";

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    g.accounts(50, 500);
    g.payables(linhas);
    if (servidor) settle();
    auto* tela = ScreenRegistry::instance().get<FrmLancamentosDiarios>("frmlancamentosdiarios");
    tela->show();
    // For each of the two clicks: the screen's entries, the bare writes' and one whose click is logged.
    const int entradas = 4 * pares + 2;
    lancar(tela, entradas);
    s.set("pg_timeout", "");
    std::printf("\n%s: generated %d payables and saved %d entries through the screen in %.0f ms\n", motor, linhas,
                entradas, gen.nsecsElapsed() / 1e6);
    std::fflush(stdout);

    // Each pair changes one entry's amount from 10 to 11 through the screen, and another's bare.
    int tela1 = 1, bare1 = 1 + pares;
    const auto [alteracao, alteracaoBare] = measurePaired(
        pares, [&] { clicar(tela, "Alterar"); },
        [&] {
            escreverSo("UPDATE Reciboslancamentos SET Text1 = ? WHERE Ficha = ?", {"11", ficha(bare1++)});
        },
        [&] {
            carregar(tela, tela1++);
            tela->Text1->setText("11");
        });
    // Each pair deletes one entry through the screen, and another bare (its posting left behind).
    int tela2 = 1 + 2 * pares, bare2 = 1 + 3 * pares;
    const auto [exclusao, exclusaoBare] = measurePaired(
        pares, [&] { clicar(tela, "Excluir"); },
        [&] { escreverSo("DELETE FROM Reciboslancamentos WHERE Ficha = ?", {ficha(bare2++)}); },
        [&] { carregar(tela, tela2++); });

    printHeader(QString("%1: the clicks (%2 pairs)").arg(motor).arg(pares));
    printRow("Alterar: click -> done (question answered Yes)", alteracao);
    printRow("  bare: the entry's row updated in its transaction", alteracaoBare);
    printRow("Excluir: click -> done (question answered Yes)", exclusao);
    printRow("  bare: the entry's row deleted in its transaction", exclusaoBare);

    // One click of each, logged.
    db::StatementLog log;
    carregar(tela, entradas - 1);
    tela->Text1->setText("12");
    log.clear();
    clicar(tela, "Alterar");
    const QList<db::StatementLog::Entry> daAlteracao = log.entries();
    carregar(tela, entradas);
    log.clear();
    clicar(tela, "Excluir");
    imprimirPlanos("Alterar", daAlteracao);
    imprimirPlanos("Excluir", log.entries());

    // What the clicks wrote: each change reached its posting, each delete took it, and the bare deletes
    // left theirs.
    const auto contar = [](const QString& sql, const QVariantList& v = {}) {
        return db::scalar(DataFile::Main, sql, v).toLongLong();
    };
    const qint64 alteradas = contar("SELECT COUNT(*) FROM pagar WHERE descricao = 'Conta de luz' AND doc >= ? AND "
                                    "doc <= ? AND valor = '-11,00'",
                                    {ficha(1), ficha(pares)});
    const qint64 restantes = contar("SELECT COUNT(*) FROM pagar WHERE descricao = 'Conta de luz'");
    const int semExcluidas = entradas - pares - 1;
    std::printf("\npostings changed by the screen's changes: %lld (expected %d); postings left of the %d entries: %lld "
                "(expected %d)\n",
                alteradas, pares, entradas, restantes, semExcluidas);

    Table answer;
    const auto veredito = [&](const QString& passo, const Timing& t, const Timing& b) {
        answer.add(passo, t.median, b.median, QString("worst < %1").arg(kAim), t.worst < kAim);
    };
    veredito(QString("Alterar of an entry at %1 pagar rows").arg(linhas), alteracao, alteracaoBare);
    veredito(QString("Excluir of an entry at %1 pagar rows").arg(linhas), exclusao, exclusaoBare);
    answer.print(QString("A daily cash entry's change and delete, clicked, on %1").arg(motor),
                 "the bare write of the entry's row alone, in its transaction (same pairs)");
    unloadAll();
    db::closeAll();
    if (servidor) adminExec("DROP DATABASE " + banco);
    return alteradas == pares && restantes == semExcluidas ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const QString motor = argc > 3 ? QString(argv[3]) : QString();
    BenchApp app(argc, argv);
    ShowOnly modal;
    ModalRunner::install(&modal);
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int pares = argc > 2 ? std::atoi(argv[2]) : 30;
    if (motor == "servidor") return medir(linhas, pares, true);
    int r = medir(linhas, pares, false);
    // The server in a process of its own: nothing of SQLite's run stays with it.
    if (!qEnvironmentVariable("ORVELA_BENCH_PGHOST").isEmpty())
        r |= QProcess::execute(QCoreApplication::applicationFilePath(),
                               {QString::number(linhas), QString::number(pares), "servidor"});
    ModalRunner::install(nullptr);
    return r;
}
