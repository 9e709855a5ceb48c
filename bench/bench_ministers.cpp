// The ministers' register (frmcadobreiros) on a church of 100 sectors, 3,000 congregations and
// 10,000 ministers: opening it, dropping down its number, name and congregation lists, a look-up
// by number and by name, and Novo, Salvar, Alterar and Excluir, each beside the bare SQLite
// statements it runs. Times in milliseconds.
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "ministers/frmcadobreiros.h"
#include "ministers/obreiros.h"
#include "platform/db/database.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QSqlDriver>
#include <sqlite3.h>

using namespace orv;
using namespace orv::bench;

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    Generator g;
    g.church();
    g.ministers(10000);
    // The registry hands out screens by name; abrir fetches the ministers' register from it, shows
    // it and returns it, so every step below works on the screen the registry holds.
    auto& reg = ScreenRegistry::instance();
    auto abrir = [&] {
        auto* t = reg.get<FrmCadObreiros>("frmcadobreiros");
        t->show();
        return t;
    };

    printHeader("Opening the register (20 runs)");
    // One open and unload before timing, so costs paid only on the first open stay out of the 20
    // timed runs.
    abrir();
    unloadAll();
    // unloadAll is given to measure beside abrir so the register is unloaded between opens and
    // each timed open builds it again.
    printPair("open (built, browse cursor, shown)", measure(20, abrir, unloadAll),
              measure(20, [] { bare("SELECT MIN(rowid) FROM \"obreiros\""); }));

    // This instance stays open for the list, look-up and command steps up to the final unloadAll.
    FrmCadObreiros* tela = abrir();
    printHeader("Lists dropped down after their table changed (20 runs)");
    printPair("txtficha (10,000 numbers)", dropDownTimes(tela->txtficha, "obreiros", "Ficha"));
    printPair("TXTNOME (10,000 names)", dropDownTimes(tela->TXTNOME, "obreiros", "nome"));
    printPair("txtigreja (3,000 congregations)", dropDownTimes(tela->txtigreja, "congregacao", "congregacao"));

    printHeader("Look-ups (200 runs)");
    // Both lists are filled before the look-ups, since escolherFicha and escolherNome take a
    // position in them.
    tela->txtficha->dropDown();
    tela->TXTNOME->dropDown();
    // One counter is shared by every lambda below, so the screen and the bare statement reach
    // different rows. For example, i = 1 gives position 37, and the bare step that follows, at i =
    // 2, reads rowid 75.
    int i = 0;
    printPair(
        "by number (row into 68 boxes)", measure(200, [&] { tela->escolherFicha(++i * 37 % 10000); }),
        measure(200, [&] { bare("SELECT rowid AS r, * FROM \"obreiros\" WHERE rowid = ?", {++i * 37 % 10000 + 1}); }));
    printPair("by name", measure(200, [&] { tela->escolherNome(++i * 37 % 10000); }), measure(200, [&] {
                  bare("SELECT rowid AS r, * FROM \"obreiros\" WHERE rowid = ?", {++i * 37 % 10000 + 1});
              }));

    printHeader("Commands (200 runs)");
    printPair("Novo (clear, next number)", measure(200, [&] { tela->Toolbar1->press("Novo"); }),
              measure(200, [] { bare("SELECT MAX(\"Sistema\") FROM \"obreiros\""); }));
    // The congregation list is filled once, so itemText(5) in ficha finds an entry on every run.
    tela->txtigreja->dropDown();
    // ficha fills a fresh record before each timed Salvar: Novo clears the boxes, then a name is
    // typed and the sixth congregation is chosen.
    auto ficha = [&] {
        tela->Toolbar1->press("Novo");
        setBoxText(tela->TXTNOME, "NOVO OBREIRO");
        tela->txtigreja->choose(tela->txtigreja->itemText(5));
    };
    printPair(
        "Salvar (question, checks, defaults, insert, clear)",
        measure(
            200, [&] { tela->Toolbar1->press("Salvar"); }, ficha),
        measure(200, [&] {
            // The bare save is run inside a transaction: first the number is looked up, then the
            // row is inserted with its 68 columns, and ROLLBACK at the end keeps the table at its
            // 10,000 rows across the 200 runs.
            bare("BEGIN IMMEDIATE");
            bare("SELECT rowid FROM \"obreiros\" WHERE \"Sistema\" = ?", {999999});
            bare("INSERT INTO \"obreiros\" (\"Sistema\", \"Ficha\", \"registro\", \"nome\", \"endereco\", \"bairro\", "
                 "\"cidade\", \"uf\", \"cep\", \"fone\", \"cel\", \"titulo\", \"zona\", \"secao\", \"cic\", \"rg\", "
                 "\"profissional\", \"grau\", \"nascimento\", \"cidadenascimento\", \"ufnascimento\", \"filiacao\", "
                 "\"estadocivil\", \"datacivil\", \"filiacaomae\", \"filhos\", \"poder\", \"ESPOSA\", "
                 "\"dataconversao\", \"es\", \"onde\", \"dia\", \"mes\", \"ano\", \"IGREJA\", \"profissao\", "
                 "\"nomefirma\", \"endfirma\", \"salario\", \"consagrado\", \"Funcao\", \"indicado\", \"apresentado\", "
                 "\"obs\", \"aprovado\", \"rumel\", \"torvesan\", \"dataadmissao\", \"validade\", \"Status\", \"pc\", "
                 "\"ec\", \"pbc\", \"dc\", \"cc\", \"SUBSIDIO\", \"dirigente\", \"dirigentesetor\", \"quantidade\", "
                 "\"regnum\", \"codcong\", \"setor\", \"SETORNOME\", \"cidadecong\", \"ufcong\", \"NUMSTATUS\", "
                 "\"dirigentenum\", \"dirigentesetornum\", \"usuario\") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                 "?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                 "?,?)",
                 {2000000 + ++i}, 68);
            bare("ROLLBACK");
        }));
    // carregar loads a row for each Alterar and Excluir run, and the rowid lambda picks a row by
    // the same counter rule for the bare statements.
    auto carregar = [&] { tela->escolherFicha(++i * 37 % 10000); };
    printChangeAndDelete(tela->Toolbar1, "Alterar (question, update, message)", carregar, "obreiros",
                         [&] { return qint64(++i * 37 % 10000 + 1); });
    // The screens are unloaded before the prompter is removed.
    unloadAll();
    Prompter::install(nullptr);
    return 0;
}
