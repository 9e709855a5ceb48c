// The receipt screen and the receipt search on a large church: by default 600,000 members, 1,000
// suppliers, 50 account groups with 500 sub-accounts and 1,000,000 receipts. Opening the screen,
// dropping down the payee lists and the receipt-number list up to their popups painted (first,
// repeated, and after another payee list emptied them), loading a receipt with its lines, saving
// one of five lines, and typing a payee's name into the receipt search key by key, each beside the
// bare SQLite statements it runs, in pairs whose order alternates; every step must stay under
// 300 ms and a repeated drop-down under 10 ms.
//
//   bench_income [members] [receipts]
#include "income/frmgraderecibos.h"
#include "income/frmrecibos.h"
#include "income/recibosconsulta.h"
#include "platform/db/database.h"
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>

using namespace orv;
using namespace orv::bench;

namespace {

// The receipt search's first page of a name's beginning as the bare statement reads it: the range
// of the folded name's index, newest first.
const char* const kBusca = "SELECT Sistema, '', Sistema, nome, VENCIMENTO, referente, Text1 FROM Recibos WHERE "
                           "sort_key(nome) >= sort_key(CAST(? AS TEXT)) AND sort_key(nome) < sort_key(CAST(? AS "
                           "TEXT)) ORDER BY Sistema DESC LIMIT 200";
// The same page as the search read it before: every receipt tested, newest first, until 200 match.
const char* const kBuscaAntes = "SELECT Sistema, '', Sistema, nome, VENCIMENTO, referente, Text1 FROM Recibos WHERE "
                                "nome LIKE ? ESCAPE '\\' ORDER BY Sistema DESC LIMIT 200";

// A page the scroll bar is dropped on in the middle of a name's receipts, as the search reads it: counted
// from the nearer end (%1 the direction, %2 the receipts skipped), its numbers first from the index on the
// folded name and the number. And as it read it before: every receipt of the name read and sorted.
const char* const kMeio =
    "SELECT Sistema, '', Sistema, nome, VENCIMENTO, referente, Text1 FROM Recibos WHERE Sistema IN "
    "(SELECT Sistema FROM Recibos WHERE (sort_key(nome) >= sort_key(CAST(? AS TEXT)) AND "
    "sort_key(nome) < sort_key(CAST(? AS TEXT))) ORDER BY Sistema%1 LIMIT 200 OFFSET %2) "
    "ORDER BY Sistema%1";
const char* const kMeioAntes = "SELECT Sistema, '', Sistema, nome, VENCIMENTO, referente, Text1 FROM Recibos WHERE "
                               "(sort_key(nome) >= sort_key(CAST(? AS TEXT)) AND sort_key(nome) < sort_key(CAST(? AS "
                               "TEXT))) ORDER BY Sistema%1 LIMIT 200 OFFSET %2";

void bareSearch(const QString& prefix)
{
    const QByteArray a = prefix.toUtf8(), b = (prefix + QString::fromUcs4(U"\U0010FFFF", 1)).toUtf8();
    bare(kBusca, {}, {a.constData(), b.constData()});
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    // The receipt printout a save opens is shown, not waited on.
    ShowOnly modal;
    ModalRunner::install(&modal);
    const int members = argc > 1 ? QByteArray(argv[1]).toInt() : 600000;
    const int receipts = argc > 2 ? QByteArray(argv[2]).toInt() : 1000000;

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.treasury(members, receipts, 1);
    db::refreshStatistics(DataFile::Main); // as the next start of the program does
    std::printf("generated the church, %d members, 1,000 suppliers, 550 accounts and %d receipts in %.0f s\n", members,
                receipts, gen.nsecsElapsed() / 1e9);

    Table answer;
    const double kAim = 300;
    auto verdict = [&](const QString& step, const Timing& t, const Timing& b) { addWorst(answer, step, t, b, kAim); };

    FrmRecibos* tela = nullptr;
    const auto open = [&] {
        tela = ScreenRegistry::instance().get<FrmRecibos>("frmrecibos");
        tela->show();
    };
    const Timing first = measure(1, open);
    unloadAll();
    printHeader("Opening the receipt screen (20 runs)");
    printRow("first open in the process (platform set-up included)", first);
    const auto [opening, openingBare] = measurePaired(
        20, open,
        [] {
            bare("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'obreiros'");
            bare("SELECT name FROM sqlite_schema WHERE type = 'table' AND name = 'fornecedor'");
        },
        unloadAll);
    printPair("create, load, show", opening, openingBare);
    verdict("open the receipt screen", opening, openingBare);

    open();
    QApplication::processEvents();
    const QString n = QString::number(members);
    printHeader("The member list (" + n + " names) and the receipt-number list, popups painted (10 runs)");
    const auto [membros, membrosBare] = measurePaired(
        10, [&] { dropDownShown(tela->txtmembro); }, [] { bareList("SELECT nome, rowid FROM membros ORDER BY rowid"); },
        [] { touchTable("membros"); });
    printPair("member list after a change to membros", membros, membrosBare);
    verdict("drop down the member list (" + n + " names)", membros, membrosBare);
    const Timing again = measure(10, [&] { dropDownShown(tela->txtmembro); });
    printRow("screen: member list again, table unchanged", again);
    answer.add("  the same, repeated (table unchanged)", again.median, membrosBare.median, "worst < 10",
               again.worst < 10);
    const Timing afterOther = measure(
        10, [&] { dropDownShown(tela->txtmembro); }, [&] { dropDownShown(tela->txtnomecomp); });
    printRow("screen: member list after the congregation list emptied it", afterOther);
    answer.add("  the same, after another payee list emptied it", afterOther.median, membrosBare.median, "worst < 10",
               afterOther.worst < 10);

    const QString r = QString::number(receipts);
    const auto [numeros, numerosBare] = measurePaired(
        10, [&] { dropDownShown(tela->txtficha); }, [] { bareList("SELECT Ficha, rowid FROM Recibos ORDER BY rowid"); },
        [] { touchTable("Recibos"); });
    printPair("receipt-number list after a change to Recibos", numeros, numerosBare);
    verdict("drop down the receipt-number list (" + r + " numbers)", numeros, numerosBare);
    const Timing numerosAgain = measure(10, [&] { dropDownShown(tela->txtficha); });
    printRow("screen: receipt-number list again, table unchanged", numerosAgain);
    answer.add("  the same, repeated (table unchanged)", numerosAgain.median, numerosBare.median, "worst < 10",
               numerosAgain.worst < 10);

    printHeader("Loading a receipt with its lines (200 runs)");
    int k = 0;
    const auto [load, loadBare] = measurePaired(
        200, [&] { tela->carregarPorNumero(QString::number(1 + (k++ * 487) % receipts)); },
        [&] {
            const QByteArray num = QByteArray::number(1 + (k++ * 487) % receipts);
            bare("SELECT * FROM Recibos WHERE Ficha = ? ORDER BY rowid LIMIT 1", {}, {num.constData()});
            bare("SELECT COD, descricao2, referente, valor FROM Itens1 WHERE norcamento = ? ORDER BY rowid", {},
                 {num.constData()});
        });
    printPair("load by number, header and lines shown", load, loadBare);
    verdict("load a receipt with its lines", load, loadBare);

    printHeader("Saving a receipt of five lines (100 runs)");
    auto fill = [&] {
        tela->novo();
        tela->txtmembro->dropDown();
        tela->txtmembro->choose(tela->txtmembro->itemText(k++ % 1000));
        for (int i = 0; i < 5; ++i) {
            tela->txtreferente->setText("Linha");
            tela->txtcod->setEditText("000101");
            tela->contaPorCodigo();
            tela->txtvalor->setText("12,34");
            tela->adicionarLinha();
        }
    };
    qint64 num = 2 * qint64(receipts) + 1;
    const auto [save, saveBare] = measurePaired(
        100, [&] { tela->Toolbar1->press("Salvar"); },
        [&] {
            bare("BEGIN IMMEDIATE");
            bare("SELECT MAX(Sistema) FROM Recibos");
            bare("INSERT INTO Recibos (Sistema, Ficha, nome) VALUES (?, ?, 'X')", {num},
                 {QByteArray::number(num).constData()});
            for (int i = 0; i < 5; ++i)
                bare("INSERT INTO Itens1 (orcamento, norcamento, COD, valor) VALUES (?, ?, '000101', '12,34')", {num},
                     {QByteArray::number(num).constData()});
            ++num;
            bare("ROLLBACK");
        },
        fill);
    printPair("Salvar (number, question, header and 5 lines, clear)", save, saveBare);
    verdict("save a receipt of five lines", save, saveBare);
    unloadAll();

    // The receipt search: a payee's name typed key by key, as a user types it.
    printHeader("The receipt search over " + r + " receipts");
    auto* busca = ScreenRegistry::instance().get<FrmGradeRecibos>("frmGradeRecibos");
    busca->show();
    QApplication::processEvents();
    auto* pausa = busca->findChild<QTimer*>("tmrPausa");
    const auto digitar = [&](const QString& nome) {
        busca->txtgerente->clear();
        std::vector<double> teclas;
        for (QChar c : nome)
            teclas.push_back(timeOnce([&] {
                QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(busca->txtgerente, &key);
                QApplication::processEvents();
            }));
        // From the last key to the grid filled: the pause, then the read.
        const double grade = timeOnce([&] {
            while (pausa->isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
        return std::pair{timingOf(teclas), grade};
    };
    printPlan(kBusca, {"M", "M"});
    for (const QString& nome : {QString("ZACARIAS"), QString("MARIA"), QString("JOSÉ SILVA"), QString("M")}) {
        std::vector<double> grades;
        Timing teclas;
        for (int i = 0; i < 5; ++i) {
            const auto [t, g] = digitar(nome);
            teclas = t;
            grades.push_back(g);
        }
        const Timing grade = timingOf(grades);
        const int linhas = busca->Grade2->model()->rowCount();
        printRow("screen: each key of \"" + nome + "\" (worst of the last typing)", teclas);
        printRow(QString("screen: last key -> grid filled (pause of %1 ms included, %2 rows)")
                     .arg(FrmGradeRecibos::kPausa)
                     .arg(linhas),
                 grade);
        income::GradeRecibos modelo;
        const auto [leitura, leituraBare] = measurePaired(
            10,
            [&] {
                modelo.listar(nome);
                (void)modelo.index(0, 1).data();
            },
            [&] { bareSearch(nome); });
        printPair("the read of \"" + nome + "\" (first page)", leitura, leituraBare);
        const QByteArray antes = (db::likeEscape(nome) + '%').toUtf8();
        const Timing lido = measure(3, [&] { bare(kBuscaAntes, {}, {antes.constData()}); });
        printRow("before: every receipt tested, newest first (bare)", lido);
        // To the oldest receipt of the name: Ctrl+End in the grid, up to the grid painted; beside the bare
        // read of its oldest receipts.
        const QByteArray primeiro = nome.toUtf8(), depois = (nome + QString::fromUcs4(U"\U0010FFFF", 1)).toUtf8();
        const auto [fim, fimBare] = measurePaired(
            5, [&] { keyShown(busca->Grade2, Qt::Key_End, Qt::ControlModifier); },
            [&] {
                // As the search reads it: walking the receipts in number order when many names share the
                // beginning, else the range of the folded name's index.
                bare(linhas >= income::GradeRecibos::kMuitosNomes
                         ? "SELECT Sistema, '', Sistema, nome, VENCIMENTO, referente, Text1 FROM Recibos WHERE "
                           "+sort_key(nome) >= sort_key(CAST(? AS TEXT)) AND +sort_key(nome) < sort_key(CAST(? AS "
                           "TEXT)) ORDER BY Sistema LIMIT 200"
                         : "SELECT Sistema, '', Sistema, nome, VENCIMENTO, referente, Text1 FROM Recibos WHERE "
                           "sort_key(nome) >= sort_key(CAST(? AS TEXT)) AND sort_key(nome) < sort_key(CAST(? AS "
                           "TEXT)) ORDER BY Sistema LIMIT 200",
                     {}, {primeiro.constData(), depois.constData()});
            },
            [&] { digitar(nome); });
        printPair("Ctrl+End: the oldest receipt of \"" + nome + "\" shown", fim, fimBare);
        // The scroll bar dropped on the middle page, up to its receipts painted.
        constexpr int kPagina = income::GradeRecibos::kPagina;
        if (linhas > 2 * kPagina) {
            const int primeira = linhas / 2 / kPagina * kPagina;
            const int abaixo = linhas - primeira - kPagina;
            const bool deBaixo = abaixo < primeira;
            const QString direcao = deBaixo ? "" : " DESC";
            const int pular = deBaixo ? abaixo : primeira;
            const QByteArray meioSql = QString(kMeio).arg(direcao).arg(pular).toUtf8();
            const QByteArray antesSql = QString(kMeioAntes).arg(direcao).arg(pular).toUtf8();
            const auto [meio, meioBare] = measurePaired(
                5, [&] { scrollBarDropped(busca->Grade2, primeira + 50); },
                [&] {
                    bare(meioSql.constData(), {}, {primeiro.constData(), depois.constData()});
                },
                [&] { digitar(nome); });
            printPair("scroll bar dropped in the middle of \"" + nome + "\"", meio, meioBare);
            const Timing antes = measure(3, [&] {
                bare(antesSql.constData(), {}, {primeiro.constData(), depois.constData()});
            });
            printRow("before: every receipt of it read and sorted (bare)", antes);
            answer.add("search \"" + nome + "\": scroll bar dropped in the middle", meio.median, meioBare.median,
                       "worst < 300", meio.worst < kAim);
        }
        answer.add("search \"" + nome + "\": a key typed (worst)", teclas.worst, 0, "worst < 50", teclas.worst < 50);
        answer.add("search \"" + nome + "\": scrolled to its end (Ctrl+End)", fim.median, fimBare.median, "worst < 300",
                   fim.worst < kAim);
        answer.add("search \"" + nome + "\": last key -> grid (pause included)", grade.median, leituraBare.median,
                   "worst < 300", grade.worst < kAim);
        answer.add("  its read (first page), beside the bare read", leitura.median, leituraBare.median, "worst < 150",
                   leitura.worst < 150);
    }

    answer.print("The receipt screen and search against their aims",
                 "the bare statements (SQLite handle), in pairs with the screen's step");
    unloadAll();
    ModalRunner::install(nullptr);
    Prompter::install(nullptr);
    return 0;
}
