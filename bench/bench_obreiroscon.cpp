// The consultation register (frmobreiroscon) on 10,000 ministers: opening it, its name list, a
// look-up and a browse step, each beside the bare SQLite statements it runs; and a promotion from
// the presbyters' register, from the button to the target's show. Times in milliseconds.
#include "common/usuarioatual.h"
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "ministers/frmobreiroscon.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include "ranks/frmcadpostos.h"
#include "ranks/frmpromocao.h"
#include <QPushButton>

using namespace orv;
using namespace orv::bench;

namespace {
// Every row goes into this table, which is printed once at the end.
Table tabela;

// Each measured pair goes through printPairUnder100 into the shared table instead of being printed
// at once.
void row(const QString& what, const Timing& screen, const Timing& bareT)
{
    printPairUnder100(tabela, what, screen, bareT);
}
} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    ShowOnly mostra;
    // The modal runner is installed before any screen opens and is removed again just before main
    // returns.
    ModalRunner::install(&mostra);
    Generator g;
    g.church();
    g.ministers(10000);
    // 2,000 presbyters are generated, which is why the promotion look-ups take the counter modulo
    // 2000.
    g.ranks(2000, 0, 0, 0);
    // A user named BENCH is added to the users' file and logged in before any screen is opened.
    db::execute(DataFile::Users, "INSERT INTO func (funcid, nomefunc, pastores) VALUES (1, 'BENCH', 1)");
    UsuarioLogado::atual().entrar("BENCH", "1");
    auto& reg = ScreenRegistry::instance();
    auto abrir = [&] {
        auto* t = reg.get<FrmObreirosCon>("frmobreiroscon");
        t->show();
        return t;
    };

    printHeader("The consultation register");
    abrir();
    unloadAll();
    row("open (built, browse cursor, shown)", measure(20, abrir, unloadAll),
        measure(20, [] { bare("SELECT MIN(rowid) FROM \"obreiros\""); }));
    FrmObreirosCon* tela = abrir();
    // The UPDATE changes no value, but it touches the table before each drop-down, so every run
    // reloads the 10,000 names.
    row("TXTNOME (10,000 names) after a change",
        measure(
            20, [&] { tela->TXTNOME->dropDown(); },
            [] { bare("UPDATE obreiros SET rowid = rowid WHERE rowid = (SELECT MIN(rowid) FROM obreiros)"); }),
        measure(20, [] { bareList("SELECT \"nome\", rowid FROM \"obreiros\" ORDER BY rowid"); }));
    // The number list is filled so that escolherFicha can pick by position.
    tela->txtficha->dropDown();
    int i = 0;
    row("look-up by number", measure(200, [&] { tela->escolherFicha(++i * 37 % 10000); }),
        measure(200, [&] { bare("SELECT rowid AS r, * FROM \"obreiros\" WHERE rowid = ?", {++i * 37 % 10000 + 1}); }));
    row("browse step (Proximo)", measure(200, [&] { tela->Toolbar1->press("Proximo"); }), measure(200, [&] {
            // i carries on from the look-ups, so the bare step reads the row after an ever larger
            // rowid.
            bare("SELECT rowid AS r, * FROM \"obreiros\" WHERE rowid > ? ORDER BY rowid LIMIT 1", {++i});
        }));
    unloadAll();

    printHeader("Promotion of a presbyter, from the button to the target's show (50 runs)");
    for (const char* botao : {"Command4", "Command3"}) {
        FrmPromocao* promocao = nullptr;
        const FrmPromocao::Botao* b = nullptr;
        // The button is looked up by name among the buttons of the first promotion model.
        for (const auto& x : FrmPromocao::modelos().first().botoes)
            if (x.nome == botao) b = &x;
        // preparar loads a presbyter before each promotion and fetches the promotion screen. For
        // example, i = 401 gives 14837 % 2000 = 837.
        auto preparar = [&] {
            auto* r = reg.get<FrmCadPosto>("frmcadpresbiteros");
            r->txtficha->dropDown();
            r->escolherFicha(++i * 37 % 2000);
            promocao = reg.get<FrmPromocao>("frmexportarpresbiteros");
        };
        row(QString("%1 (%2)").arg(botao, b->palavra),
            measure(
                50, [&] { promocao->promover(*b); }, preparar),
            measure(50,
                    [&] { bare("SELECT rowid AS r, * FROM \"presbitero\" WHERE rowid = ?", {++i * 37 % 2000 + 1}); }));
        // Both screens are unloaded before the next button is timed.
        unloadAll();
    }

    tabela.print("frmobreiroscon and the promotions", "the bare SQLite statements of the step");
    ModalRunner::install(nullptr);
    return 0;
}
