// A daily cash entry's change and delete over 1,000,000 rows of pagar (argument: the rows), each
// timed in pairs with the old one, which wrote the entry alone: the change and the delete now find
// the entry's posting by its doc and write it in the same transaction. Aim: within 2 x the old one.
#include "income/lancamentos.h"
#include "income/tesouraria.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/db/database.h"
#include <QElapsedTimer>

using namespace orv;
using namespace orv::bench;

namespace {

// Entries posted as the screen posts them: an outflow of 10,00 to a supplier on account 010101.
void lancar(int n)
{
    for (int i = 0; i < n; ++i) {
        income::Espelho e;
        e.data = QDate(2026, 12, 14);
        e.referente = "Conta de luz";
        e.credor = "FORNECEDOR " + QString::number(i);
        e.conta = "ENERGIA ELÉTRICA";
        e.cod = "010101";
        e.tipo = "Saida";
        e.tipoid = "0";
        e.forma = "Dinheiro";
        e.formacod = "1";
        e.usuario = "ANA";
        e.datahora = e.data;
        e.valor = "10";
        e.saida = true;
        income::salvarLancamento(income::kLancamentos,
                                 {{"nome", e.credor},
                                  {"referente", e.referente},
                                  {"VENCIMENTO", "14/12/2026"},
                                  {"descricao2", e.conta},
                                  {"CODTEXTO", e.cod},
                                  {"tipo", e.tipo},
                                  {"TIPOID", e.tipoid},
                                  {"FORMA", e.forma},
                                  {"formacod", e.formacod},
                                  {"Text1", e.valor},
                                  {"Text3", "0"}},
                                 income::espelhoDeLancamento(e));
    }
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int pares = 30;

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    g.accounts(50, 500);
    g.payables(linhas);
    lancar(4 * pares);
    std::printf("generated %d payables and %d entries in %.0f ms\n", linhas, 4 * pares, gen.nsecsElapsed() / 1e6);
    printPlan("SELECT rowid FROM pagar WHERE doc = ? ORDER BY rowid", {"0001"});

    // Each pair changes two entries' amount from 10 to 11: the new change writes the entry and its posting,
    // the old one the entry alone.
    int novo = 1, antigo = 1 + pares;
    const auto ficha = [](int i) { return income::fichaLancamento(i); };
    const auto [alteracao, alteracaoAntiga] = measurePaired(
        pares,
        [&] {
            income::alterarLancamento(income::kLancamentos, ficha(novo++), {{"Text1", "11"}});
        },
        [&] {
            income::alterarPorFicha(income::kLancamentos, ficha(antigo++), {{"Text1", "11"}});
        });
    printHeader(QString("A change of the amount (%1 pairs)").arg(pares));
    printRow("new: entry and its posting", alteracao);
    printRow("old: the entry alone", alteracaoAntiga);

    // Each pair deletes two entries: the new delete with its posting, the old one the entry alone.
    novo = 1 + 2 * pares;
    antigo = 1 + 3 * pares;
    const auto [exclusao, exclusaoAntiga] = measurePaired(
        pares, [&] { income::excluirLancamento(income::kLancamentos, ficha(novo++)); },
        [&] { income::excluirPorFicha(income::kLancamentos, ficha(antigo++)); });
    printHeader(QString("A delete (%1 pairs)").arg(pares));
    printRow("new: entry and its posting", exclusao);
    printRow("old: the entry alone", exclusaoAntiga);
    const qint64 restantes =
        db::scalar(DataFile::Main, "SELECT COUNT(*) FROM pagar WHERE descricao = 'Conta de luz'").toLongLong();
    // The old delete left its posting: of the entries' postings, those of the new deletes alone are gone.
    std::printf("postings left of the %d entries: %lld (expected %d)\n", 4 * pares, restantes, 3 * pares);

    Table answer;
    answer.addRatio(QString("change an entry's amount at %1 pagar rows").arg(linhas), alteracao.median,
                    alteracaoAntiga.median, 2);
    answer.addRatio(QString("delete an entry at %1 pagar rows").arg(linhas), exclusao.median, alteracaoAntiga.median,
                    2);
    answer.addWithoutAim("  the delete against the old delete (entry alone)", exclusao.median, exclusaoAntiga.median,
                         "for reference");
    answer.print("A daily cash entry's change and delete with its posting",
                 "the old change, which wrote the entry alone (same pairs); for the last row the old delete");
    unloadAll();
    Prompter::install(nullptr);
    return 0;
}
