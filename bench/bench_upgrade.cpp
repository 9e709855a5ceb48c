// The first start of a build whose upgrade brings the stored dates to the program's form: the main data file opened
// (its upgrade, the notice with its progress, the notes written and said), on data files made by the schema files
// before that upgrade, each time from the same copy. The upgrade as this build has it ("new") against another text
// of the same schema file ("old", given as a file), interleaved run by run, on SQLite data files:
//
//   nothing to rewrite   1,000,000 payables and 1,000,000 cash-book lines, every date in the program's form
//   dd/mm/aaaa           the same rows, their dates kept as "dd/mm/aaaa"
//   base                 100,000 payables, 100,000 cash-book lines, 20,000 cheques, dates in the program's form
//   00/00/0000           the base and 50,000 cheques whose due date is "00/00/0000"
//   no day named         the base and 50,000 cheques whose due date names no day ("31/02/2026", "12/05/19__")
//
// bench/README-upgrade.md gives the figures and how to run it.
#include "common/trataerro.h"
#include "lib/benchkit.h"
#include "lib/measure.h"
#include "lib/server.h"
#include "platform/os/settings.h"
#include "shell/avisoatualizacao.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace orv;
using namespace orv::bench;

namespace {

const QString kUpgrade = QStringLiteral("181_datas_no_formato.sql");

// The main data file's schema files as this build has them, written to `folder`; those named before `before`
// alone when it is given, the upgrade's text replaced by `upgrade` when that is given.
void schemaFolder(const QString& folder, const QString& before = {}, const QString& upgrade = {})
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QDirIterator it(":/schema/main", {"*.sql"}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).fileName();
        if (!before.isEmpty() && name >= before) continue;
        const QString to = QDir(folder).filePath(name);
        if (name == kUpgrade && !upgrade.isEmpty()) QFile::copy(upgrade, to);
        else QFile::copy(path, to);
        QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

void pointAt(const QString& root)
{
    db::closeAll();
    Settings::instance().set("data_root", root);
}

// With ORVELA_BENCH_PGHOST the roots are databases of that server, one per root, copied for each run.
bool onServer() { return !qEnvironmentVariable("ORVELA_BENCH_PGHOST").isEmpty(); }

// The dates of a generated row: `dia` as the program stores it, or as "dd/mm/aaaa".
QString form(bool ddmm, const QString& iso)
{
    if (!ddmm) return iso;
    return onServer() ? "to_char(CAST(" + iso + " AS date), 'DD/MM/YYYY')" : "strftime('%d/%m/%Y', " + iso + ")";
}

// `n` rows written by `insert` (INSERT ... SELECT ... FROM d, where d gives i from 1 to n and dia, a day of three
// years from its number), bare on the main file's connection.
void rows(int n, const QString& insert)
{
    if (!onServer()) {
        bare(QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
                     "d(i, dia) AS (SELECT i, date('2024-01-01', '+' || (i * 7919 % 1096) || ' days') FROM n) %2")
                 .arg(n)
                 .arg(insert)
                 .toUtf8()
                 .constData());
        return;
    }
    QString sql = insert;
    // The same days as SQLite's, i reduced first: i * 7919 overflows the server's integer past 271,000 rows.
    sql.replace(" FROM d",
                QString(" FROM (SELECT i, to_char(DATE '2024-01-01' + i % 1096 * 7919 % 1096, 'YYYY-MM-DD') AS "
                        "dia FROM generate_series(1, %1) AS i) AS d")
                    .arg(n));
    const QSqlDatabase db = db::open(DataFile::Main);
    sql = db::portable(db, sql); // the columns as the server's tables name them
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(sql), qPrintable(q.lastError().text()));
        std::exit(1);
    }
}

QString padded8(const QString& n)
{
    return onServer() ? "lpad(CAST(" + n + " AS text), 8, '0')" : "printf('%08d', " + n + ")";
}

void payables(int n, bool ddmm)
{
    const QString dia = form(ddmm, "dia");
    rows(n, QString("INSERT INTO pagar (vencimento, descricao, credor, doc, valor, pagamento, pago, vencimentorel, "
                    "fone, pagotexto, banco, campo11, campo12, conta, COD, codtexto, Tipo, tipoID, forma, formacod, "
                    "formacodtexto, usuario, datahora, codcredor, codcredortexto, chequen, dtcheque, text2, "
                    "portador, valor2, dia, mes, ano, valorentrada, valorsaida, codcredorpg, origem, indicador1, "
                    "indicador2) SELECT %1, 'ALUGUEL ' || i, 'CREDOR NUMERO ' || (i % 5000), i, '-1.234,56', "
                    "CASE WHEN i % 3 = 0 THEN %1 ELSE %2 END, CASE WHEN i % 3 = 0 THEN 1 ELSE 0 END, %1, "
                    "'(11) 4444-5555', CASE WHEN i % 3 = 0 THEN 'Sim' ELSE 'Não' END, '.', '.', '.', "
                    "'DESPESAS GERAIS', 101, '000101', 'Saida', 0, 'Dinheiro', '1', '1', 'ANA', %1, i % 150000, "
                    "i % 150000, '.', '.', '.', '.', '1.234,56', '.', '.', '.', NULL, '-1.234,56', '13' || %3, "
                    "'PROGRAMACAO', '1', '1' FROM d")
                .arg(dia, form(ddmm, "'1000-01-01'"), padded8("i % 150000")));
}

void cashBook(int n, bool ddmm)
{
    const QString dia = form(ddmm, "dia");
    rows(n, QString("INSERT INTO caixa (data, data2, conta, historico, entrada, saida, pago, descricao2, codcong, "
                    "codcongtxt, congregacao, usuario, datahora, codhis, coduser, codsetor, setor, contanum, "
                    "CODGRUPO, DESCRICAOGRUPO, codent, codenttxt, entidade) SELECT %1, %1, '1.01', "
                    "'DIZIMOS E OFERTAS ' || (i % 1000), CASE WHEN i % 2 = 0 THEN '150,00' END, CASE WHEN i % 2 "
                    "= 1 THEN '80,00' END, 0, 'RECEITAS', i % 600, i % 600, 'CONGREGACAO ' || (i % 600), "
                    "'ANA', %1, i % 1000, '1', i % 30, 'SETOR ' || (i % 30), 101, '01', 'RECEITAS', 1, '1', "
                    "'SEDE' FROM d")
                .arg(dia));
}

void cheques(int n, const QString& vencimento)
{
    rows(n, QString("INSERT INTO CHEQUE (NCHEQUE, NCHEQUEnum, VENCIMENTO, Valor, Extenso, NOMECHEQUE, Text1, "
                    "recibo, usuario) SELECT i, i, %1, '(1.234,56)', 'MIL DUZENTOS E TRINTA E QUATRO REAIS', "
                    "'FORNECEDOR ' || (i % 3000), 'X-X-X-X-X', i % 100000, 'TESOUREIRO' FROM d")
                .arg(vencimento));
}

// The other tables whose dates the upgrade reads, at a size a headquarters has, in the program's form.
void others(const std::function<int(int)>& sized)
{
    rows(sized(20000), "INSERT INTO Lanc (NumLanc, codcon, codcontxt, cong, datalanc, referente, entrada, saida) "
                       "SELECT i, i % 600, i % 600, 'CONGREGACAO ' || (i % 600), dia, 'JANEIRO', '1.000,00', "
                       "'0,00' FROM d");
    for (const char* t : {"caixacont", "caixacont2"})
        rows(sized(10000), QString("INSERT INTO %1 (COD, codnum, data, datarel, contadebito, valordebito, "
                                   "contacredito, valorcredito, Historico, usuario) SELECT i, i, dia, dia, '1.01', "
                                   "'10,00', '2.01', '10,00', 'HISTORICO ' || i, 'ANA' FROM d")
                               .arg(t));
    rows(sized(5000), "INSERT INTO missao (vencimento, descricao, credor, doc, valor) SELECT dia, 'MISSAO ' || i, "
                      "'CREDOR', i, '10,00' FROM d");
    rows(sized(20000), "INSERT INTO itens2 (norcamento, orcamento, cliente, data, qtde, descricaoitem, valortotal, "
                       "preco) SELECT i / 3, i / 3, 'CLIENTE ' || (i % 900), dia, 1, 'ITEM', '10,00', '10,00' FROM d");
    rows(sized(5000), "INSERT INTO pedido1 (norcamento, orcamento, nome, data, Valor) SELECT i, i, 'CLIENTE ' || i, "
                      "dia, '10,00' FROM d");
}

// A root's database on the server.
QString database(const QString& root) { return "orvela_upg_" + QString(root).replace('-', '_'); }

struct Root {
    const char* name;
    int payables, cashBook;
    bool ddmm;
    const char* extraCheques; // the due date of 50,000 more cheques; none when null
};
const Root kRoots[] = {
    {"em-dia", 1000000, 1000000, false, nullptr},
    {"ddmm", 1000000, 1000000, true, nullptr},
    {"base", 100000, 100000, false, nullptr},
    {"zeros", 100000, 100000, false, "'00/00/0000'"},
    {"ilegiveis", 100000, 100000, false,
     "CASE i % 3 WHEN 0 THEN '31/02/2026' WHEN 1 THEN '12/05/19__' ELSE 'A COMBINAR ' || i END"},
};

// The roots named in `only` (comma-separated; every root when empty), made afresh.
int generate(const QString& folder, const QString& only = {})
{
    // ORVELA_BENCH_SCALE=<fraction>: every size at that fraction, a quick trial.
    bool given = false;
    const double scale = qEnvironmentVariable("ORVELA_BENCH_SCALE").toDouble(&given);
    const auto sized = [&](int full) { return given && scale > 0 ? std::max(1, int(full * scale)) : full; };
    const QString before = QDir(folder).filePath("schema-antes");
    schemaFolder(before, kUpgrade);
    for (const Root& r : kRoots) {
        if (!only.isEmpty() && !only.split(',').contains(r.name)) continue;
        QElapsedTimer took;
        took.start();
        const QString root = QDir(folder).filePath(r.name);
        QDir(root).removeRecursively();
        QDir().mkpath(root);
        pointAt(root);
        if (onServer()) {
            adminExec("DROP DATABASE IF EXISTS " + database(r.name) + " WITH (FORCE)");
            if (!adminExec("CREATE DATABASE " + database(r.name) +
                           " TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'"))
                return 1;
            useServerDatabase(database(r.name));
        }
        db::overrideSchemaFolder(DataFile::Main, before);
        {
            db::Transaction t(DataFile::Main);
            payables(sized(r.payables), r.ddmm);
            cashBook(sized(r.cashBook), r.ddmm);
            cheques(sized(20000), "dia");
            if (r.extraCheques) cheques(sized(50000), r.extraCheques);
            others(sized);
            t.commit();
        }
        settle(); // the statistics as the last start of the older build left them (on the server, its vacuum's)
        db::closeAll();
        std::printf("%-10s generated in %.1f s (%.0f MB)\n", r.name, took.nsecsElapsed() / 1e9,
                    onServer() ? 0.0 : QFileInfo(QDir(root).filePath("orvela.db")).size() / 1e6);
        std::fflush(stdout);
    }
    db::overrideSchemaFolder(DataFile::Main, {});
    return 0;
}

// One first start: the root's file copied afresh (untimed), then opened with the schema files of `schema`.
struct Start {
    double ms = 0;
    int progressCalls = 0;
    double longestGapMs = 0; // between the notice and a progress call, two calls, or the last call and the end
    int notes = 0;
};

Start firstStart(const QString& folder, const QString& root, const QString& schema)
{
    const QString run = QDir(folder).filePath("run");
    pointAt(run);
    QDir(run).removeRecursively();
    QDir().mkpath(run);
    if (onServer()) {
        adminExec("DROP DATABASE IF EXISTS " + database("run") + " WITH (FORCE)");
        adminExec("CREATE DATABASE " + database("run") + " TEMPLATE " + database(root) + " STRATEGY FILE_COPY");
        useServerDatabase(database("run"));
    } else {
        QFile::copy(QDir(QDir(folder).filePath(root)).filePath("orvela.db"), QDir(run).filePath("orvela.db"));
    }
    db::overrideSchemaFolder(DataFile::Main, QDir(folder).filePath(schema));
    Start s;
    QElapsedTimer since;
    db::setUpgradeNotice([&](DataFile f, bool underway) {
        shell::avisoDeAtualizacao(f, underway);
        if (underway) since.start();
        else if (since.isValid()) s.longestGapMs = std::max(s.longestGapMs, since.nsecsElapsed() / 1e6);
    });
    static const bool eachStep = !qEnvironmentVariableIsEmpty("ORVELA_BENCH_STEPS");
    db::setUpgradeProgress([&](DataFile f, int done, int total) {
        ++s.progressCalls;
        if (eachStep && since.isValid() && since.nsecsElapsed() > 20000000)
            std::printf("  step %d of %d: %.0f ms\n", done, total, since.nsecsElapsed() / 1e6);
        s.longestGapMs = std::max(s.longestGapMs, since.nsecsElapsed() / 1e6);
        since.restart();
        shell::progressoDaAtualizacao(f, done, total);
    });
    QElapsedTimer t;
    t.start();
    db::open(DataFile::Main);
    s.ms = t.nsecsElapsed() / 1e6;
    db::closeAll();
    if (onServer()) adminExec("DROP DATABASE " + database("run") + " WITH (FORCE)");
    QFile notes(shell::arquivoDasNotas());
    if (notes.open(QIODevice::ReadOnly))
        for (const QByteArray& line : notes.readAll().split('\n'))
            if (line.contains("linha ")) ++s.notes;
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The notes written as the program wrote them before: one entry of the error log each.
double noteByNote(const QString& folder, int n)
{
    const QString run = QDir(folder).filePath("run");
    pointAt(run);
    QDir(run).removeRecursively();
    QDir().mkpath(run);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < n; ++i)
        RegistraErro(Error(3000, QString("Atualização do arquivo de dados principal: %1: CHEQUE.VENCIMENTO, linha %2: "
                                         "\"00/00/0000\" não é uma data; ficou como estava.")
                                     .arg(kUpgrade)
                                     .arg(i + 1)));
    return t.nsecsElapsed() / 1e6;
}

int compare(const QString& folder, const QString& oldUpgrade, int runs, const QString& only)
{
    // A server's databases are made for the run (scripts/bench.sh starts a private server for it and removes it
    // after); SQLite's files are kept in the folder by `generate`.
    if (onServer() && generate(folder, only) != 0) return 1;
    schemaFolder(QDir(folder).filePath("schema-novo"));
    schemaFolder(QDir(folder).filePath("schema-velho"), {}, oldUpgrade);
    shell::instalarAvisoDeAtualizacao();
    struct Case {
        QString root, schema;
        std::vector<double> ms;
        Start last;
    };
    std::vector<Case> cases;
    for (const char* root : {"em-dia", "ddmm", "base", "zeros", "ilegiveis"})
        if (only.isEmpty() || only.split(',').contains(root))
            for (const char* schema : {"schema-velho", "schema-novo"}) cases.push_back({root, schema, {}, {}});
    for (int r = 0; r < runs; ++r) {
        // Old and new in turn, the order reversed every other run.
        for (size_t k = 0; k < cases.size(); ++k) {
            Case& c = cases[r % 2 == 0 ? k : (k % 2 == 0 ? k + 1 : k - 1)];
            c.last = firstStart(folder, c.root, c.schema);
            c.ms.push_back(c.last.ms);
            std::printf("run %d %-10s %-13s %10.1f ms, %d progress calls, longest gap %.0f ms, %d notes\n", r + 1,
                        qPrintable(c.root), qPrintable(c.schema), c.last.ms, c.last.progressCalls, c.last.longestGapMs,
                        c.last.notes);
            std::fflush(stdout);
        }
    }
    const auto find = [&](const QString& root, const QString& schema) -> const Case* {
        for (const Case& c : cases)
            if (c.root == root && c.schema == schema) return &c;
        return nullptr;
    };
    Table answer;
    const auto pair = [&](const QString& root, const QString& what, double aimMs) {
        const Case* neu = find(root, "schema-novo");
        const Case* old = find(root, "schema-velho");
        if (!neu || !old) return;
        const double figure = median(neu->ms);
        answer.add(what, figure, median(old->ms), QString("within %1 s").arg(aimMs / 1000), figure <= aimMs);
        answer.addWithoutAim("  notes written (new / old)", neu->last.notes, old->last.notes, "(count)");
        answer.addWithoutAim("  progress calls (new / old)", neu->last.progressCalls, old->last.progressCalls,
                             "(count)");
        answer.addWithoutAim("  longest wait between calls (new / old)", neu->last.longestGapMs, old->last.longestGapMs,
                             "(ms)");
    };
    pair("em-dia", "nothing to rewrite: first start", 1000);
    pair("ddmm", "dd/mm/aaaa, 1M payables, 1M lines: first start", 30000);
    pair("base", "base (100k payables, 100k lines, 20k cheques)", 1000);
    pair("zeros", "base + 50,000 cheques \"00/00/0000\"", 1000);
    pair("ilegiveis", "base + 50,000 cheques naming no day", 1000);
    if (const Case* z = find("zeros", "schema-novo"), *b = find("base", "schema-novo"); z && b)
        answer.add("50,000 \"00/00/0000\": new, against the base", median(z->ms), median(b->ms), "added < 500 ms",
                   median(z->ms) - median(b->ms) < 500);
    if (const Case* i = find("ilegiveis", "schema-novo"), *b = find("base", "schema-novo"); i && b)
        answer.add("50,000 naming no day: new, against the base", median(i->ms), median(b->ms), "added < 1000 ms",
                   median(i->ms) - median(b->ms) < 1000);
    for (int n : {1000, 2000})
        answer.addWithoutAim(QString("%1 notes written one error-log entry each").arg(n), noteByNote(folder, n), 0,
                             "(as before)");
    answer.print(QString("First start, this build's upgrade against %1, %2 runs each, interleaved")
                     .arg(QFileInfo(oldUpgrade).fileName())
                     .arg(runs),
                 "the same root with the old text of the upgrade (for the base rows: the base root, new text)");
    db::setUpgradeNotice({});
    db::setUpgradeProgress({});
    db::setUpgradeLog({});
    db::overrideSchemaFolder(DataFile::Main, {});
    pointAt(folder);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    YesPrompter yes;
    Prompter::install(&yes);
    BenchDataRoot settings; // the settings of the run in a folder of its own
    // Generating, and the older upgrade of a large database, take longer than the program waits by default.
    Settings::instance().set("pg_timeout", "600");
    Settings::instance().set("pg_long_timeout", "3600");
    const QStringList a = app.arguments();
    int status = 2;
    if (a.size() >= 3 && a[1] == "generate") status = generate(QFileInfo(a[2]).absoluteFilePath());
    else if (a.size() >= 4 && a[1] == "compare")
        status = compare(QFileInfo(a[2]).absoluteFilePath(), QFileInfo(a[3]).absoluteFilePath(),
                         a.size() > 4 ? a[4].toInt() : 3, a.size() > 5 ? a[5] : QString());
    else
        std::fprintf(stderr, "usage: bench_upgrade generate DIR\n"
                             "       bench_upgrade compare DIR OLD_181.sql [runs] [roots, comma-separated]\n");
    Prompter::install(nullptr);
    return status;
}
