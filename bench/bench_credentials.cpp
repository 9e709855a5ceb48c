// The credential sheets (frmcredencial, FRMIDENTIDADEO, FRMIDENTIDADEC) on a church of 150,000
// members, 5,000 ministers and 20,000 convention registrations: a name list dropped down after its
// table changed (filled and shown), a name chosen (the slot filled from its row), and the sheet of
// five cards written to PDF, each beside the bare statements or drawing it needs; then the first
// preview page of each rank's credential report (with 1,000 women ministers and 10,000 rank
// cards). Times in milliseconds.
#include "credentials/frmcredencial.h"
#include "credentials/frmcredencialposto.h"
#include "platform/report/definition.h"
#include "platform/report/preview.h"
#include "platform/report/source.h"
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "platform/os/settings.h"
#include "platform/print/printer.h"
#include "platform/print/printtarget.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace orv;
using namespace orv::bench;

namespace {
// The screen's median beside the bare one, on two lines.
void row(const QString& what, const Timing& screen, const Timing& bareT)
{
    for (const auto& [how, t] : {std::pair{"screen: ", screen}, std::pair{"bare:   ", bareT}}) printRow(how + what, t);
}

// A write to the table, so that its name list is read again at the next drop-down.
std::function<void()> changed(const QString& table)
{
    return
        [table] { db::execute(DataFile::Main, QString("UPDATE \"%1\" SET nome = nome WHERE rowid = 1").arg(table)); };
}

QString someName(const char* table, int n)
{
    return db::scalar(DataFile::Main, QString("SELECT nome FROM \"%1\" WHERE rowid = ?").arg(table), {n}).toString();
}
} // namespace

int main(int argc, char** argv)
{
    BenchApp app(argc, argv);
    Settings::instance().set("print_to_pdf", "true");
    Generator g;
    g.church();
    g.members(150000);
    g.ministers(5000);
    auto& reg = ScreenRegistry::instance();
    auto* membros = reg.get<FrmCredencial>("frmcredencial");
    auto* obreiros = reg.get<FrmCredencial>("FRMIDENTIDADEO");
    membros->show();
    obreiros->show();

    printHeader("Name list dropped down after its table changed, filled and shown (10 runs)");
    auto dropDown = [](SortedCombo* c) {
        static_cast<QComboBox*>(c)->showPopup(); // refill, then the popup
        c->hidePopup();
    };
    row("membros (150,000 names)",
        measure(
            10, [&] { dropDown(membros->nome(1)); }, changed("membros")),
        measure(10, [] {
            bareList("SELECT \"nome\", rowid FROM \"membros\" WHERE \"nome\" IS NOT NULL AND \"nome\" <> '' "
                     "ORDER BY \"nome\" COLLATE PTBR");
        }));
    row("obreiros (5,000 names)",
        measure(
            10, [&] { dropDown(obreiros->nome(1)); }, changed("obreiros")),
        measure(10, [] {
            bareList("SELECT \"nome\", rowid FROM \"obreiros\" WHERE \"nome\" IS NOT NULL AND \"nome\" <> '' "
                     "ORDER BY \"nome\" COLLATE PTBR");
        }));
    printRow("screen: membros, table unchanged", measure(10, [&] { dropDown(membros->nome(1)); }));

    printHeader("A name chosen: the slot filled from its row (200 runs)");
    QStringList nomes;
    for (int i = 1; i <= 200; ++i) nomes << someName("membros", i * 700);
    int n = 0;
    row("membros", measure(200, [&] { membros->escolher(1, nomes[n++ % nomes.size()]); }), measure(200, [&] {
            const QByteArray nome = nomes[n++ % nomes.size()].toUtf8();
            bare("SELECT \"nome\", \"Ficha\", \"civil\", \"dataadmissao\", \"rg\", \"validade\", \"IGREJA\", "
                 "\"ufcong\", \"SETORNOME\" FROM \"membros\" WHERE \"nome\" = ? ORDER BY rowid",
                 {}, {nome.constData()});
        }));

    printHeader("The sheet of five cards to PDF (20 runs)");
    for (int k = 1; k <= 5; ++k) membros->escolher(k, nomes[k]);
    Printer::install(nullptr);
    const QString pasta = outputDir();
    row("Imprimir 1 - 2 - 3 - 4 - 5 (50 values)", measure(20, [&] { membros->imprimirFolha(5); }), measure(20, [&] {
            auto pdf = PrintTarget::pdf(QDir(pasta).filePath("bare.pdf"), "bare", false);
            QPainter& p = pdf->painter();
            for (int i = 0; i < 50; ++i) {
                p.setFont(twipsFont("Arial", 8));
                p.drawText(QPointF(300, 200 * i + 160), "VALOR DE UM CARTAO");
            }
            pdf->finish();
        }));

    // The convention sheet: its own name list, choice and sheet of five (slot 1 with its own values).
    g.registrations(20000);
    auto* convencao = reg.get<FrmCredencial>("FRMIDENTIDADEC");
    convencao->show();
    printHeader("The convention sheet, 20,000 registrations");
    row("torvesan name list dropped down (aim: under 300 ms)",
        measure(
            10, [&] { dropDown(convencao->nome(1)); }, changed("torvesan")),
        measure(10, [] {
            bareList("SELECT \"nome\", rowid FROM \"torvesan\" WHERE \"nome\" IS NOT NULL AND \"nome\" <> '' "
                     "ORDER BY \"nome\" COLLATE PTBR");
        }));
    QStringList registrados;
    for (int i = 1; i <= 200; ++i) registrados << someName("torvesan", i * 90);
    row("a name chosen in slot 1 (aim: under 50 ms)",
        measure(200, [&] { convencao->escolher(1, registrados[n++ % registrados.size()]); }), measure(200, [&] {
            const QByteArray nome = registrados[n++ % registrados.size()].toUtf8();
            bare("SELECT * FROM \"torvesan\" WHERE \"nome\" = ? ORDER BY rowid", {}, {nome.constData()});
        }));
    for (int k = 1; k <= 5; ++k) convencao->escolher(k, registrados[k]);
    row("Imprimir- 1 - 2 - 3 - 4 - 5 to PDF (70 values; aim: under 200 ms)",
        measure(20, [&] { convencao->imprimirFolha(5); }), measure(20, [&] {
            auto pdf = PrintTarget::pdf(QDir(pasta).filePath("bare.pdf"), "bare", false);
            QPainter& p = pdf->painter();
            for (int i = 0; i < 70; ++i) {
                p.setFont(twipsFont("Arial", 8));
                p.drawText(QPointF(300, 200 * i + 160), "VALOR DE UM CARTAO");
            }
            pdf->finish();
        }));

    // The rank credential reports: their first preview page beside the bare read of one page.
    g.womenMinisters(1000);
    g.ranks(4000, 3000, 2000, 1000);
    printHeader("Rank credential reports, first preview page (aim: under 300 ms)");
    for (const FrmCredencialPosto::Config& c : FrmCredencialPosto::telas()) {
        const report::Definition def = report::Definition::load(c.arquivo);
        row(c.tela,
            measure(10,
                    [&] {
                        report::Preview preview(report::Prepared::make(def, QString()), QString());
                        preview.renderPage(1, 96);
                    }),
            measure(10, [&] {
                const QByteArray sql =
                    QString("SELECT * FROM \"%1\" ORDER BY nome COLLATE PTBR LIMIT 20").arg(def.source).toUtf8();
                bare(sql.constData());
            }));
    }
    return 0;
}
