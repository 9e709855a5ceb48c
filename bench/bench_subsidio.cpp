// The subsidy accounts (frmsubsidio) with 5,000 accounts beside 10,000 ministers and 20,000
// convention registrations on a church of 3,000 congregations: opening the screen, its three
// lists, a load with its balances, Salvar, each export button up to its target's show, and the
// first preview page of the general report, each beside the bare SQLite statements it runs.
// Times in milliseconds.
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "common/usuarioatual.h"
#include "ministers/frmcadobreiros.h"
#include "ministers/frmexportarevangelista.h"
#include "ministers/frmsubsidio.h"
#include "platform/report/preview.h"
#include "platform/report/source.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"

using namespace orv;
using namespace orv::bench;

namespace {
// Collects one row per measured step from every part of main, and is printed only once, at the
// end.
Table tabela;

// Every step goes through here, pairing the screen's timing with the timing of its bare
// statements, so all pairs land in the one table printed at the end.
void row(const QString& what, const Timing& screen, const Timing& bareT)
{
    printPairUnder100(tabela, what, screen, bareT);
}
} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    ShowOnly mostra;
    // Modal dialogs now only show and return at once, so exportar can be timed without blocking;
    // this is undone before mostra goes out of scope.
    ModalRunner::install(&mostra);
    Generator g;
    g.church();
    g.ministers(10000);
    g.registrations(20000);
    g.subsidies(5000);
    // A user holding the right the export reads before it copies.
    db::execute(DataFile::Users, "INSERT INTO func (funcid, nomefunc, pastores) VALUES (1, 'BENCH', 1)");
    // Logs in as the user just inserted, so the export steps further down run with its rights.
    UsuarioLogado::atual().entrar("BENCH", "1");
    auto& reg = ScreenRegistry::instance();
    // Shows the screen from the registry, so each call after an unloadAll builds it afresh.
    auto abrir = [&] {
        auto* t = reg.get<FrmSubsidio>("frmsubsidio");
        t->show();
        return t;
    };

    printHeader("Opening the subsidy screen (20 runs)");
    // One open and unload before the timing, so the measured runs do not include the very first
    // open.
    abrir();
    unloadAll();
    row("open (built, browse cursor, shown)", measure(20, abrir, unloadAll),
        measure(20, [] { bare("SELECT MIN(rowid) FROM \"subsidio\""); }));

    // This instance stays open for the lists, the loads and the saves until the unloadAll that
    // follows them.
    FrmSubsidio* tela = abrir();
    printHeader("Lists dropped down after their table changed (20 runs)");
    // The pair's first member is the screen's timing and its second the bare one.
    const auto fichas = dropDownTimes(tela->txtficha, "subsidio", "Ficha");
    row("txtficha (5,000 numbers, text order)", fichas.first, fichas.second);
    const auto nomes = dropDownTimes(tela->TXTNOME, "subsidio", "nome");
    row("TXTNOME (5,000 names, text order)", nomes.first, nomes.second);
    const auto igrejas = dropDownTimes(tela->txtigreja, "congregacao", "congregacao");
    row("txtigreja (3,000 congregations)", igrejas.first, igrejas.second);

    printHeader("Load and save (200 runs)");
    tela->txtficha->dropDown();
    // One counter shared by every later step, so each run touches another row: i = 1 loads number
    // 37, i = 136 loads 5032 % 5000 = 32; the bare side adds 1 to make it a rowid.
    int i = 0;
    row("load by number with the three balances", measure(200, [&] { tela->escolherFicha(++i * 37 % 5000); }),
        measure(200, [&] { bare("SELECT rowid AS r, * FROM \"subsidio\" WHERE rowid = ?", {++i * 37 % 5000 + 1}); }));
    // Fills the congregation list so that itemText(5) exists when conta picks it.
    tela->txtigreja->dropDown();
    // Runs before each timed Salvar: a new record with a name and the sixth congregation, so every
    // save has a filled form.
    auto conta = [&] {
        tela->Toolbar1->press("Novo");
        setBoxText(tela->TXTNOME, "NOVA CONTA");
        tela->txtigreja->choose(tela->txtigreja->itemText(5));
    };
    row("Salvar (question, checks, defaults, insert, clear)",
        measure(
            200, [&] { tela->Toolbar1->press("Salvar"); }, conta),
        measure(200, [&] {
            bare("BEGIN IMMEDIATE");
            bare("SELECT rowid FROM \"subsidio\" WHERE \"Sistema\" = ?", {999999});
            // 25 columns: the first is bound as the whole number 2000000 + i, and the count
            // overload binds the other 24 as the text "12".
            bare("INSERT INTO \"subsidio\" (\"Sistema\", \"registro\", \"Ficha\", \"nome\", \"IGREJA\", \"Funcao\", "
                 "\"codcong\", \"setor\", \"SETORNOME\", \"cidadecong\", \"ufcong\", \"regnum\", \"usuario\", "
                 "\"CA2006\", \"CA2007\", \"CA2008\", \"c2006\", \"c2007\", \"c2008\", \"d2006\", \"d2007\", "
                 "\"d2008\", \"cs2006\", \"cs2007\", \"cs2008\") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                 "?,?,?)",
                 {2000000 + ++i}, 24);
            // Rolling back leaves no bare rows behind, so the count below shows only the rows the
            // screen's saves added.
            bare("ROLLBACK");
        }));
    std::printf("accounts after the saves: %lld (5,000 before)\n",
                db::scalar(DataFile::Main, "SELECT COUNT(*) FROM subsidio").toLongLong());
    unloadAll();

    printHeader("Export buttons, from the press to the target's show (50 runs)");
    struct Botao {
        const char* nome;
        const char* alvo;
    };
    // The target names only label the row and choose the bare statement; the press itself is what
    // exportar does.
    for (const Botao& b :
         {Botao{"Command1", "frmcongregacao"}, Botao{"Command3", "frmsubsidio"}, Botao{"Command2", "frmtorvesan"}}) {
        // Set to the entry of botoes() whose nome matches the button's name.
        const FrmExportarEvangelista::Botao* botao = nullptr;
        for (const auto& x : FrmExportarEvangelista::botoes())
            if (QString(x.nome) == b.nome) botao = &x;
        FrmExportarEvangelista* dialogo = nullptr;
        // Runs before each timed press: a minister loaded by a number that changes with i (modulo
        // 10,000), then the export dialog taken from the registry.
        auto preparar = [&] {
            auto* r = reg.get<FrmCadObreiros>("frmcadobreiros");
            r->txtficha->dropDown();
            r->escolherFicha(++i * 37 % 10000);
            dialogo = reg.get<FrmExportarEvangelista>("frmexportarevangelista");
        };
        // Only the convention target is paired with reading the highest number in torvesan; the
        // others are paired with a bare SELECT 1.
        const bool convencao = QString(b.alvo) == "frmtorvesan";
        row(QString("%1 into %2").arg(b.nome, b.alvo),
            measure(
                50, [&] { dialogo->exportar(*botao); }, preparar),
            measure(50, [&] {
                // The right is read from the users file; here the rest: the proposed number.
                bare(convencao ? "SELECT MAX(sistema) FROM torvesan" : "SELECT 1");
            }));
        // Unloads the minister screen and the dialog, so the next button starts from screens built
        // afresh.
        unloadAll();
    }

    printHeader("The general report's first preview page (10 runs)");
    const report::Prepared relatorio =
        report::Prepared::make(report::Definition::load("C:\\OrvelaRel\\Relsubsidiogeral.rpt"), "");
    // The Preview lives only inside the lambda, so each run builds the first page and then
    // destroys it; the bare side reads 60 ordered rows of subsidio_saldos.
    row("Relsubsidiogeral, 5,000 accounts, first page", measure(10, [&] { report::Preview p(relatorio, "Subsídios"); }),
        measure(10, [] { bare("SELECT * FROM subsidio_saldos ORDER BY nome, sistema LIMIT 60"); }));

    tabela.print("frmsubsidio and the minister export", "the bare SQLite statements of the step");
    // Uninstalled before mostra is destroyed at the end of main.
    ModalRunner::install(nullptr);
    return 0;
}
