// The Bible-school desk on the cheque panel over a large school file (400 packages, 20,000
// registrations of one to four lines), 200,000 receivables, 100,000 issued cheques and 100,000
// bank slips: opening the desk, the name list, a package, a line, a load by name, a save with its
// instalments, a cheque and a slip, each beside the bare SQLite statements it runs.
#include "income/frmcupom.h"
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/os/settings.h"
#include "platform/ui/lookuplist.h"
#include "school/blocoinscricao.h"
#include "school/mesadelinhas.h"
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>

using namespace orv;
using namespace orv::bench;

namespace {

// Reads the raw sqlite3 pointer that the Qt SQLite driver keeps in its handle variant, so the data
// file must be open on the SQLite driver for the cast to hold.
sqlite3* handleOf(DataFile f)
{
    const QVariant v = db::open(f).driver()->handle();
    return *static_cast<sqlite3* const*>(v.data());
}

// Statements run bare on a data file's handle, every column of every row read; texts bound in order.
void bareOn(DataFile f, const char* sql, std::initializer_list<const char*> texts = {})
{
    // Any statement that fails to prepare ends the whole bench with its message, so a wrong table
    // or column shows at once instead of timing nothing.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handleOf(f), sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(handleOf(f)));
        std::exit(1);
    }
    int i = 1;
    // SQLITE_TRANSIENT makes SQLite copy each text, so a pointer only has to live through this
    // call; parameters are numbered from 1 in the order given.
    for (const char* t : texts) sqlite3_bind_text(st, i++, t, -1, SQLITE_TRANSIENT);
    stepAll(st);
}

FrmCupom* abrir()
{
    // The desk is shown first and then fetched by the same name, so every caller gets the instance
    // that is on screen.
    ScreenRegistry::instance().show("frmcupom", ShowMode::Modeless);
    return ScreenRegistry::instance().get<FrmCupom>("frmcupom");
}

void fecharMesa()
{
    // Posted deferred deletes are run at once, so the unloaded desk and its widgets are gone
    // before the next open and no run pays for the previous one's clean-up.
    ScreenRegistry::instance().unload("frmcupom");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    // Bank details under the boleto keys, set before any screen opens.
    Settings::instance().set("boleto_agencia", "1234");
    Settings::instance().set("boleto_conta", "12345");
    Settings::instance().set("boleto_dac", "6");

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    g.accounts(5, 50);
    g.payables(200000);
    g.cheques(100000);
    g.school(400, 20000);
    g.slips(100000);
    std::printf("generated 20,000 registrations (%lld lines), 200,000 receivables, 100,000 cheques and 100,000 slips "
                "in %.0f ms\n",
                db::scalar(DataFile::School, "SELECT COUNT(*) FROM itens1").toLongLong(), gen.nsecsElapsed() / 1e6);
    // The participant of registration 10000 is read once, so every load-by-name run looks up the
    // same existing name.
    const QString umNome =
        db::scalar(DataFile::School, "SELECT cliente FROM itens1 WHERE orcamento = 10000").toString();
    // The UTF-8 bytes are held outside the lambda so the pointer given to bareOn stays valid on
    // every run.
    const QByteArray umNomeUtf8 = umNome.toUtf8();

    Table answer;
    // Each step's screen and bare timings go into the table with an aim in milliseconds, for
    // example 300 for the desk's open and 100 for most steps.
    const auto verdict = [&](const char* step, const Timing& t, const Timing& b, double aim) {
        addWorst(answer, step, t, b, aim);
    };

    // Over a loaded receipt screen, whose cheque the panel copies.
    ScreenRegistry::instance().screen("frmrecibos");
    printHeader("Opening the desk (20 runs)");
    // fecharMesa is passed as the step between runs, so each of the 20 opens starts with no desk
    // loaded.
    const Timing abertura = measure(
        20, [] { abrir(); }, fecharMesa);
    printRow("screen: create, copy the cheque, count, load, show", abertura);
    const Timing aberturaBare =
        measure(20, [] { bareOn(DataFile::School, "SELECT contardeorcamento FROM totalFichas"); });
    printRow("bare: the count of registrations", aberturaBare);
    verdict("open the desk", abertura, aberturaBare, 300);

    // One desk stays open for the name list, package, line and load steps, reached through its
    // registration block and that block's line table.
    FrmCupom* tela = abrir();
    BlocoInscricao* b = tela->inscricao;
    MesaDeLinhas* m = b->mesa;

    printHeader("The name list on focus, after a change to itens1 (20 runs)");
    const Timing nomes = measure(
        20,
        [&] {
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            // A FocusIn sent straight to the name box runs the same fill the user's tab into it
            // would.
            QApplication::sendEvent(b->txtnome, &in);
        },
        [] { db::execute(DataFile::School, "UPDATE itens1 SET obs = '.' WHERE orcamentoid = 1"); });
    printRow(QString("screen: %1 names read and sorted").arg(b->txtnome->count()), nomes);
    const Timing nomesBare = measure(20, [] {
        sqlite3_stmt* st = nullptr;
        // The bare read is every name with its rowid, not sorted, so the sort shows in the
        // screen's figure alone.
        sqlite3_prepare_v2(handleOf(DataFile::School), "SELECT cliente, rowid FROM itens1", -1, &st, nullptr);
        stepAll(st);
    });
    printRow("bare: every name", nomesBare);
    verdict("fill the name list", nomes, nomesBare, 100);

    printHeader("A package chosen and a line confirmed (50 runs)");
    const Timing pacote = measure(50, [&] { m->escolherPacote("Pacote 200"); });
    printRow("screen: the package's row into the boxes", pacote);
    const Timing pacoteBare = measure(50, [] {
        bareOn(DataFile::School, "SELECT produtoID, nome, preco, estoque, custo, descricao FROM produto WHERE nome = ?",
               {"Pacote 200"});
    });
    printRow("bare: the package's row", pacoteBare);
    verdict("choose a package", pacote, pacoteBare, 100);

    // The first line shows the grid, hidden until then.
    m->txtdescricao->setEditText("Pacote 123");
    m->txtquantidade->setText("1");
    m->txtpreco->setText("100,00");
    QElapsedTimer primeira;
    primeira.start();
    m->confirmar();
    std::printf("%-58s %9.3f\n", "screen: the first line, the grid shown", primeira.nsecsElapsed() / 1e6);
    const Timing linha = measure(
        50, [&] { m->confirmar(); },
        [&] {
            m->txtdescricao->setEditText("Pacote 123");
            m->txtquantidade->setText("1");
            m->txtpreco->setText("100,00");
        });
    printRow("screen: checked, grid and totals (the stock moves with the save)", linha);
    const Timing linhaBare = measure(50, [] {
        bareOn(DataFile::School, "SELECT produtoID, nome, preco, estoque, custo, descricao FROM produto WHERE nome = ?",
               {"Pacote 123"});
    });
    printRow("bare: the package read", linhaBare);
    verdict("confirm a line", linha, linhaBare, 100);

    printHeader("A registration loaded by name (50 runs)");
    const Timing carga = measure(50, [&] { b->carregarPorNome(umNome); });
    printRow("screen: the first row into the boxes", carga);
    const Timing cargaBare = measure(50, [&] {
        // The bare query is ordered by orcamentoid, as the participant's rows are read.
        bareOn(DataFile::School, "SELECT rowid, * FROM itens1 WHERE cliente = ? ORDER BY orcamentoid",
               {umNomeUtf8.constData()});
    });
    printRow("bare: the participant's rows", cargaBare);
    verdict("load by name", carga, cargaBare, 100);
    fecharMesa();

    printHeader("A four-line registration saved with three instalments (20 runs)");
    // desk is set only by the step between runs, which must run before each timed Salvar; each
    // save then works on a fresh desk holding four lines.
    FrmCupom* desk = nullptr;
    const Timing salvar = measure(
        20, [&] { desk->inscricao->Salvar(); },
        [&] {
            fecharMesa();
            desk = abrir();
            MesaDeLinhas* d = desk->inscricao->mesa;
            for (int i = 0; i < 4; ++i) {
                // Packages 100 to 103, one each at 100,00, then a new participant's name and 3
                // instalments.
                d->txtdescricao->setEditText(QString("Pacote %1").arg(100 + i));
                d->txtquantidade->setText("1");
                d->txtpreco->setText("100,00");
                d->confirmar();
            }
            desk->inscricao->txtnome->setEditText("Participante Novo");
            desk->inscricao->txtnumeroparcelas->setEditText("3");
        });
    printRow("screen: number, question, 4 rows, their stock and 3 receivables, both files", salvar);
    const Timing salvarBare = measure(20, [] {
        // Both files' transactions open before any write and both are rolled back, so the bare
        // runs leave the files as they were.
        bareOn(DataFile::School, "BEGIN IMMEDIATE");
        bareOn(DataFile::Main, "BEGIN IMMEDIATE");
        bareOn(DataFile::School, "SELECT MAX(orcamento) FROM itens1");
        for (int i = 0; i < 4; ++i)
            bareOn(DataFile::School, "INSERT INTO itens1 (orcamento, cliente, Descricao) VALUES (99999, 'x', 'y')");
        for (int i = 0; i < 4; ++i)
            bareOn(DataFile::School,
                   "UPDATE produto SET estoque = COALESCE(estoque, 0) - 1, preco = '100,00' WHERE nome = ?",
                   {QString("Pacote %1").arg(100 + i).toUtf8().constData()});
        for (int i = 0; i < 3; ++i)
            bareOn(DataFile::Main, "INSERT INTO pagar (descricao, credor, valor) VALUES ('01 Parcela', 'x', '1,00')");
        bareOn(DataFile::School, "ROLLBACK");
        bareOn(DataFile::Main, "ROLLBACK");
    });
    printRow("bare: the same writes in two transactions", salvarBare);
    verdict("save a registration", salvar, salvarBare, 100);
    fecharMesa();

    printHeader("A cheque and a bank slip recorded (20 runs)");
    // A new desk for the cheque and slip steps, after the one used by the save was closed.
    tela = abrir();
    const Timing cheque = measure(
        20, [&] { tela->cheque->imprimirCheque(); },
        [&] {
            // Each run starts with frmIMPRESSAO5 unloaded and the same due date typed in again.
            ScreenRegistry::instance().unload("frmIMPRESSAO5");
            tela->cheque->txtvencimento->setMaskedText("05/03/2024");
        });
    printRow("screen: one CHEQUE row, the printer opened", cheque);
    const Timing chequeBare = measure(20, [] {
        // This bare row is written outside any transaction, so it stays in the file on every run.
        bareOn(DataFile::Main, "INSERT INTO CHEQUE (NCHEQUE, NCHEQUEnum, VENCIMENTO, Valor, Extenso, NOMECHEQUE, "
                               "Text1, Text2, Text3, recibo, usuario) VALUES ('1', '1', '2024-03-05', '(1,00)', '.', "
                               "'.', '.', '.', '.', '1', 'ANA')");
    });
    printRow("bare: the row", chequeBare);
    verdict("record a cheque", cheque, chequeBare, 50);

    // The slip's payer, postcode, first due date and value are filled once, so every run records
    // the same slip.
    BlocoInscricao* s = tela->inscricao;
    s->txtnome->setEditText("Participante Novo");
    s->txtcep->setText("01310100");
    s->txt1pag->setMaskedText("10/03/2024");
    s->txtvrbo1->setText("100,00");
    const Timing slip = measure(20, [&] { s->gravarBoleto(1); });
    printRow("screen: payer and slip, both files, the number on its index", slip);
    const Timing slipBare = measure(20, [] {
        // The slip touches two files, Altera and Dados, each in its own transaction and both
        // rolled back.
        bareOn(DataFile::Altera, "BEGIN IMMEDIATE");
        bareOn(DataFile::Dados, "BEGIN IMMEDIATE");
        bareOn(DataFile::Altera, "INSERT INTO TBSAC (CODSAC, NOMESAC) VALUES ('1', 'x')");
        bareOn(DataFile::Dados, "SELECT MAX(numero) FROM tbdados");
        bareOn(DataFile::Dados, "INSERT INTO tbdados (numeroreg, NOMESAC) VALUES ('999999', 'x')");
        bareOn(DataFile::Altera, "ROLLBACK");
        bareOn(DataFile::Dados, "ROLLBACK");
    });
    printRow("bare: the same writes in two transactions", slipBare);
    verdict("record a bank slip", slip, slipBare, 100);

    answer.print("The Bible-school desk against its aims", "the bare statements");
    unloadAll();
    Prompter::install(nullptr);
    return 0;
}
