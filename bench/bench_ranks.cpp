// The rank registers on a church of 100 sectors, 3,000 congregations and 12,000 members, with
// 5,000 presbyters, 3,000 evangelists, 8,000 deacons and 12,000 cooperators: in the largest
// register (cooperators) opening it, dropping down its number and name lists, a look-up and a
// browse step, Salvar after a transfer, Alterar and Excluir, the totals screen and the first
// preview page of its report, each beside the bare SQLite statements it runs. Milliseconds.
#include "lib/compare.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "common/usuarioatual.h"
#include "platform/db/database.h"
#include "platform/report/definition.h"
#include "platform/report/preview.h"
#include "platform/report/source.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screen.h"
#include "ranks/caminhos.h"
#include "ranks/frmcadpostos.h"
#include <QApplication>

using namespace orv;
using namespace orv::bench;

int main(int argc, char** argv)
{
    // Keeps a QT_QPA_PLATFORM value already set and falls back to offscreen otherwise; it has to
    // be set before QApplication is built, because the platform is chosen then.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    YesPrompter yes;
    // The prompter and the modal runner are local objects, so both are uninstalled before main
    // returns.
    Prompter::install(&yes);
    ShowOnly modal;
    ModalRunner::install(&modal);
    BenchDataRoot root;
    Generator g;
    g.church();
    g.members(12000);
    g.ranks(5000, 3000, 8000, 12000);
    // p gives the screen name, the totals screen and the report file used by every section below.
    const ranks::Posto& p = *ranks::postoDaTela("frmcadcooperador");
    // A user holding the right the transfer reads before it fills the register.
    db::execute(DataFile::Users, "INSERT INTO func (funcid, nomefunc, cooperador) VALUES (1, 'BENCH', 1)");
    UsuarioLogado::atual().entrar("BENCH", "1");
    auto& reg = ScreenRegistry::instance();
    // Returns the shown screen so later sections can keep driving the same instance.
    auto abrir = [&] {
        auto* t = reg.get<FrmCadPosto>(p.tela);
        t->show();
        return t;
    };

    printHeader("Opening the cooperators' register (20 runs)");
    // One untimed open first, so the timed runs leave out first-time setup; unloadAll goes with
    // each timed run so every open builds the screen again.
    abrir();
    unloadAll();
    printPair("open (built, browse cursor, shown)", measure(20, abrir, unloadAll),
              measure(20, [] { bare("SELECT MIN(rowid) FROM cooperador"); }));

    FrmCadPosto* tela = abrir();
    printHeader("Lists dropped down after their table changed (20 runs)");
    printPair("txtficha (12,000 numbers)", dropDownTimes(tela->txtficha, "cooperador", "Ficha"));
    printPair("TXTNOME (12,000 names)", dropDownTimes(tela->TXTNOME, "cooperador", "nome"));

    printHeader("Look-up and browse (200 runs)");
    tela->txtficha->dropDown();
    // i is shared by every lambda below and never reset, so each measurement carries on from the
    // last value. For example, the first look-up with i = 1 asks for number 37. The bare read adds
    // 1 because the modulo can give 0.
    int i = 0;
    printPair(
        "look-up by number (row into 44 boxes)", measure(200, [&] { tela->escolherFicha(++i * 37 % 12000); }),
        measure(200, [&] { bare("SELECT rowid AS r, * FROM cooperador WHERE rowid = ?", {++i * 37 % 12000 + 1}); }));
    // The bare step reads the first row past rowid ++i % 12000, the same one-row move that Proximo
    // makes.
    printPair("Proximo", measure(200, [&] { tela->Toolbar1->press("Proximo"); }), measure(200, [&] {
                  bare("SELECT rowid AS r, * FROM cooperador WHERE rowid > ? ORDER BY rowid LIMIT 1", {++i % 12000});
              }));

    printHeader("Commands (200 runs)");
    // Transferred cards get numbers counting up from 900001, so no two Salvar runs reuse a number.
    qint64 numero = 900000;
    auto transferido = [&] {
        ranks::transferir(p, [&](const QString& caixa) {
            // Only the number and name boxes get values; every other box gets an empty string.
            return caixa == "txtficha" ? QString::number(++numero) : caixa == "TXTNOME" ? "NOVO" : QString();
        });
    };
    printPair(
        "Salvar after a transfer (question, checks, defaults, insert, clear)",
        measure(
            200, [&] { tela->Toolbar1->press("Salvar"); }, transferido),
        measure(200, [&] {
            // The bare insert runs inside a transaction that is rolled back. This keeps the table
            // size the same across runs and leaves only the Salvar rows for the count at the end.
            bare("BEGIN IMMEDIATE");
            // Stands for the checks named in the label: a look-up of a Sistema value before the
            // insert.
            bare("SELECT rowid FROM cooperador WHERE Sistema = ?", {1999999});
            bare("INSERT INTO cooperador (Sistema, Ficha, registro, nome, endereco, cidade, uf, cep, fone, titulo, "
                 "zona, secao, cic, rg, profissional, grau, nascimento, cidadenascimento, ufnascimento, filiacao, "
                 "estadocivil, datacivil, filiacaomae, filhos, poder, dataconversao, es, onde, dia, mes, ano, IGREJA, "
                 "profissao, nomefirma, endfirma, salario, consagrado, Funcao, indicado, apresentado, obs, aprovado, "
                 "dataadmissao, validade) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,"
                 "?,?,?,?,?,?,?,?,?,?)",
                 {2000000 + ++i}, 43);
            bare("ROLLBACK");
        }));
    // Rows are loaded from numbers below 11,000. For example, i = 10 loads number 370, and the
    // delete picks rowid 371 from the same range.
    auto carregar = [&] { tela->escolherFicha(++i * 37 % 11000); };
    printChangeAndDelete(tela->Toolbar1, "Alterar (question, update)", carregar, "cooperador",
                         [&] { return qint64(++i * 37 % 11000 + 1); });

    printHeader("Totals and report (20 runs)");
    printPair("totals screen (built, filled twice)",
              measure(
                  20, [&] { reg.show(p.total, ShowMode::Modeless); }, [&] { reg.unload(p.total); }),
              measure(20, [] { bare("SELECT contardeficha FROM totalcooperador WHERE contardeficha LIKE '%'"); }));
    printPair("report: first preview page",
              measure(20,
                      [&] {
                          // The definition, the prepared rows and the preview are all built inside
                          // the timed run, so loading the report file counts toward each run.
                          auto* v = new report::Preview(
                              report::Prepared::make(report::Definition::load(p.arquivoRelatorio), QString()),
                              "Relatório de Pastores");
                          v->open();
                          delete v;
                      }),
              measure(20, [] {
                  bare("SELECT Sistema, nome, IGREJA, fone, nascimento, dataadmissao FROM cooperador ORDER BY nome "
                       "LIMIT 60");
              }));
    // Counts the stored cards above 900000 to confirm that the Salvar runs really inserted rows.
    std::printf("cards stored by the Salvar runs: %lld\n",
                static_cast<long long>(
                    db::scalar(DataFile::Main, "SELECT COUNT(*) FROM cooperador WHERE Sistema > 900000").toLongLong()));
    // Screens are unloaded while the runners are still installed; only then are the runners
    // removed.
    unloadAll();
    ModalRunner::install(nullptr);
    Prompter::install(nullptr);
    return 0;
}
