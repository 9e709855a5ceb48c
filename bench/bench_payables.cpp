// The payables screen over 200,000 rows of pagar: opening it with its list (first rows), the list
// reload after a save, the period search and loading a selected row, each beside the bare SQLite
// statements it runs. Aims (worst of the runs): 300, 150, 150 and 20 ms.
#include "lib/telapagar.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include <QApplication>

using namespace orv;
using namespace orv::bench;

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    gerarPagar();
    Table answer;
    medirTela({.tela = "frmpagar",
               .nome = "payables",
               .pagina = "SELECT rowid, * FROM pagar WHERE Tipo LIKE '%Saida%' ORDER BY vencimento DESC, rowid DESC "
                         "LIMIT 200",
               .periodo = "SELECT rowid, * FROM pagar WHERE tipoID = 0 AND vencimento >= '2025-03-01' AND "
                          "vencimento <= '2025-03-31' ORDER BY vencimento, rowid LIMIT 200",
               .preencher =
                   [](FrmPagar* tela) {
                       tela->txtdescricao2->dropDown();
                       tela->txtdescricao2->choose(tela->txtdescricao2->itemText(1));
                   },
               .aAbrir = 300,
               .aRecarregar = 150,
               .aBuscar = 150,
               .aCarregar = 20},
              answer);
    answer.print("The payables screen against its aims", "the bare statements");
    Prompter::install(nullptr);
    return 0;
}
