// The member register (Frmmembros) and the member lookup (frmlocmembro) on churches of 15,000,
// 150,000 and 600,000 members: opening the register, dropping down its number and name lists
// (every member), a click on an entry of a list, opening the lookup and finding a number, and
// saving a new member. Each step is timed on the screen, beside the bare SQLite statements it
// runs and the widget cost of the same step on a tiny table (20 members). The data is generated
// once and grown from one size to the next. Times in milliseconds.
//
//   bench_members [sizes...]      (default 15000 150000 600000)
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "lib/pages.h"
#include "members/frmlocmembro.h"
#include "members/frmmembros.h"
#include "platform/report/definition.h"
#include "platform/report/preview.h"
#include "platform/report/source.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QRandomGenerator>
#include <malloc.h>

using namespace orv;
using namespace orv::bench;

namespace {

size_t heapInUse()
{
    // glibc's uordblks counts bytes in allocated chunks and hblkhd counts bytes in mmap'd blocks.
    // Their sum is all heap in use, large allocations included.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Both lists carry the rowid beside each text and are sorted with the PTBR collation.
const char* kNumberList = "SELECT \"Ficha\", rowid FROM \"membros\" ORDER BY \"Ficha\" COLLATE PTBR";
const char* kNameList = "SELECT \"nome\", rowid FROM \"membros\" ORDER BY \"nome\" COLLATE PTBR";

// The medians of every step at one size.
struct Figures {
    // Every field is a median in milliseconds, except bytesPerMember, which is a byte count.
    double open = 0, openBare = 0;
    double firstNumber = 0, firstName = 0, numberBare = 0, nameBare = 0;
    double againNumber = 0, againName = 0;
    double bytesPerMember = 0;
    double click = 0, clickBare = 0;
    double lookupOpen = 0, lookupOpenBare = 0, lookupOk = 0, lookupBare = 0;
    double save = 0, saveBare = 0;
};

class MemberBench {
public:
    // The paint watcher filters the events of the whole application, which is how open can tell
    // when the register has been painted.
    MemberBench(QApplication& app) : m_app(app) { app.installEventFilter(&m_watch); }

    FrmMembros* open()
    {
        // The flag is cleared before show, and events are then processed until a paint is seen. A
        // timed open therefore ends at the first paint, and it would not return without one.
        m_watch.painted = false;
        m_reg.show("Frmmembros", ShowMode::Modeless);
        auto* tela = m_reg.get<FrmMembros>("Frmmembros");
        while (!m_watch.painted) QApplication::processEvents();
        return tela;
    }

    Figures run(int count, int runs)
    {
        Figures f;
        // The fixed seed gives every size the same sequence of picks. bounded(1, count + 1) yields
        // 1 to count inclusive.
        QRandomGenerator rnd(11);
        auto anyNumber = [&] { return QString::number(rnd.bounded(1, count + 1)); };
        FrmMembros* tela = nullptr;

        unloadAll();
        // unloadAll runs between the runs, so every open creates the register anew.
        f.open = measure(
                     runs, [&] { tela = open(); }, unloadAll)
                     .median;
        f.openBare = measure(runs, [] {
                         bare("SELECT MIN(rowid) FROM \"membros\"");
                         bare("SELECT \"Sistema\", Ficha, IGREJA, usuario, SETORNOME, strftime('%d/%m/%Y %H:%M:%S', "
                              "datausuario) FROM \"membros\" WHERE (usuario LIKE ? ESCAPE '\\') ORDER BY \"Sistema\" "
                              "LIMIT 256",
                              {}, {"%USUARIO%"});
                     }).median;

        // A first drop-down is one on a freshly opened register; a repeated one finds the table unchanged.
        auto fresh = [&] {
            unloadAll();
            tela = open();
        };
        f.firstNumber = measure(
                            runs, [&] { dropDownShown(tela->txtficha); }, fresh)
                            .median;
        // No reset happens here, so the screen that the last fresh call opened and dropped down is
        // dropped down again over an unchanged table.
        f.againNumber = measure(runs, [&] { dropDownShown(tela->txtficha); }).median;
        f.firstName = measure(
                          runs, [&] { dropDownShown(tela->TXTNOME); }, fresh)
                          .median;
        f.againName = measure(runs, [&] { dropDownShown(tela->TXTNOME); }).median;
        f.numberBare = measure(runs, [] { bareList(kNumberList); }).median;
        f.nameBare = measure(runs, [] { bareList(kNameList); }).median;

        // What both lists of a fresh register hold beyond their texts.
        fresh();
        // The heap is read around both drop-downs on a fresh register. The byte length of every
        // Ficha and nome is then taken away, and the rest is split over the members and the two
        // lists. For example, 15,000 members with 4,000,000 bytes of growth and 500,000 text bytes
        // give 3,500,000 / 15,000 / 2 ≈ 117.
        const size_t before = heapInUse();
        tela->txtficha->dropDown();
        tela->TXTNOME->dropDown();
        const double texts = db::scalar(DataFile::Main, "SELECT SUM(LENGTH(CAST(\"Ficha\" AS BLOB))) + "
                                                        "SUM(LENGTH(CAST(\"nome\" AS BLOB))) FROM membros")
                                 .toDouble();
        f.bytesPerMember = (double(heapInUse() - before) - texts) / count / 2;

        // A click on an entry: the list's entry chosen by its row, as the popup's view gives it.
        int row = 0;
        f.click = measure(
                      runs,
                      [&] {
                          tela->txtficha->setCurrentIndex(row);
                          // setCurrentIndex alone does not emit QComboBox::activated, so the
                          // signal is emitted here as a user's click would emit it.
                          emit tela->txtficha->activated(row);
                      },
                      [&] { row = int(rnd.bounded(tela->txtficha->count())); })
                      .median;
        qint64 n = 0;
        f.clickBare = measure(
                          runs, [&] { bare("SELECT * FROM \"membros\" WHERE rowid = ?", {n}); },
                          [&] { n = rnd.bounded(1, count + 1); })
                          .median;

        // Delivers pending DeferredDelete events, so objects queued with deleteLater are destroyed
        // at once.
        auto closeLookup = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
        f.lookupOpen = measure(
                           runs, [&] { m_reg.show("frmlocmembro", ShowMode::Modal); },
                           [&] {
                               // Before each timed show, any open lookup is closed and unloaded
                               // and its deletion is flushed, so every run builds the lookup anew.
                               if (auto* d = m_reg.get<FrmLocMembro>("frmlocmembro")) d->close();
                               m_reg.unload("frmlocmembro");
                               closeLookup();
                           })
                           .median;
        // The lookup shows the members' total, filled twice as it loads (for "1", then for all).
        f.lookupOpenBare = measure(runs, [] {
                               for (const char* start : {"1%", "%"})
                                   bare("SELECT contardeficha FROM totalmembros WHERE contardeficha LIKE ? ESCAPE '\\' "
                                        "ORDER BY contardeficha",
                                        {}, {start});
                           }).median;
        f.lookupOk = measure(
                         runs, [&] { m_reg.get<FrmLocMembro>("frmlocmembro")->ok(); },
                         [&] {
                             // Each run reopens the lookup and types a random number beforehand,
                             // so only ok is timed.
                             closeLookup();
                             m_reg.show("frmlocmembro", ShowMode::Modal);
                             m_reg.get<FrmLocMembro>("frmlocmembro")->txtlocrecibo->setText(anyNumber());
                         })
                         .median;
        // text is kept outside the statement's lambda, so its constData pointer stays valid while
        // the statement runs.
        QByteArray text;
        f.lookupBare = measure(
                           runs,
                           [&] {
                               bare("SELECT * FROM \"membros\" WHERE \"Ficha\" = ? ORDER BY rowid LIMIT 1", {},
                                    {text.constData()});
                           },
                           [&] { text = anyNumber().toUtf8(); })
                           .median;

        f.save = measure(
                     runs, [&] { tela->Toolbar1->press("Salvar"); },
                     [&] {
                         const int r = int(rnd.bounded(tela->txtficha->count()));
                         tela->txtficha->setCurrentIndex(r);
                         emit tela->txtficha->activated(r);
                     })
                     .median;
        f.saveBare =
            measure(runs, [] {
                // BEGIN IMMEDIATE takes the write lock at the start. The insert copies row 1 with
                // Sistema set to the maximum plus one and is committed, so each run adds one row
                // to the table.
                bare("BEGIN IMMEDIATE");
                bare("SELECT MAX(\"Sistema\") FROM \"membros\"");
                bare(
                    "INSERT INTO membros (registro, Ficha, Sistema, IGREJA, nome, endereco, civil, n, fone, bairro, "
                    "cep, "
                    "cidade, uf, uf2, nascido, niver, nascidade, \"filiação\", filiacaomae, conjugue, datacas, filhos, "
                    "maiores, menores, grau, profissao, firma, endfirma, rg, cic, titulo, zona, secao, consagrado, "
                    "ondefoi, datacons, qual, dia, mes, ano, batismo2, local1, local2, admitidopor, em, jafoimembro, "
                    "obs, dataadmissao, validade, codcong, setor, SETORNOME, cidadecong, ufcong, usuario, datausuario, "
                    "nr_Ficha, ID_departamento, tel_res, tel_COM, data, Valor, OCORRENCIA) "
                    "SELECT registro, Ficha, (SELECT MAX(Sistema) + 1 FROM membros), IGREJA, nome, endereco, civil, n, "
                    "fone, bairro, cep, cidade, uf, uf2, nascido, niver, nascidade, \"filiação\", filiacaomae, "
                    "conjugue, "
                    "datacas, filhos, maiores, menores, grau, profissao, firma, endfirma, rg, cic, titulo, zona, "
                    "secao, "
                    "consagrado, ondefoi, datacons, qual, dia, mes, ano, batismo2, local1, local2, admitidopor, em, "
                    "jafoimembro, obs, dataadmissao, validade, codcong, setor, SETORNOME, cidadecong, ufcong, usuario, "
                    "datausuario, nr_Ficha, ID_departamento, tel_res, tel_COM, data, Valor, OCORRENCIA "
                    "FROM membros WHERE rowid = 1");
                bare("COMMIT");
            }).median;
        // The screens are unloaded so the next size starts with none open.
        unloadAll();
        return f;
    }

private:
    QApplication& m_app;
    PaintWatch m_watch;
    ScreenRegistry& m_reg = ScreenRegistry::instance();
};

// The member lists by congregation (every congregation, and the one of the box) and the general
// list: the preview's first page, the next page and the last, each beside the bare read of its
// first page (3 runs).
void reports(int size)
{
    const struct {
        const char* passo;
        const char* arquivo;
        QString formula;
        const char* bare;
    } casos[] = {
        {"by congregation, every congregation",
         "C:\\orvelarel\\Relmembroscong.rpt",
         {},
         "SELECT * FROM membros ORDER BY IGREJA, nome, rowid LIMIT 60"},
        {"by congregation, one congregation", "C:\\orvelarel\\Relmembroscong.rpt", "{MEMBROS.codcong}=7",
         "SELECT * FROM membros WHERE CAST(codcong AS NUMERIC) = 7 ORDER BY IGREJA, nome, rowid LIMIT 60"},
        {"general list",
         "C:\\orvelarel\\Relmembrosgeral.rpt",
         {},
         "SELECT * FROM membros ORDER BY nome, rowid LIMIT 60"},
    };
    Table t;
    for (const auto& c : casos) {
        const auto rel = report::Prepared::make(report::Definition::load(c.arquivo), c.formula);
        // The bare read of the first 60 rows is the comparison column for all three page times of
        // a case.
        const Timing l = measure(3, [&] { bare(c.bare); });
        const PageTimes p = pageTimes(rel);
        const Timing &a = p.first, &b = p.next, &u = p.last;
        const int paginas = p.pages;
        // The first page must stay under 300 ms and the next page under 100 ms, each in its worst
        // run. The last page is only recorded, beside its page count.
        t.add(QString("%1: first page").arg(c.passo), a.median, l.median, "worst < 300", a.worst < 300);
        t.add(QString("%1: next page").arg(c.passo), b.median, l.median, "worst < 100", b.worst < 100);
        t.add(QString("%1: last page (%2 pages)").arg(c.passo).arg(paginas), u.median, l.median, "(measured)", true);
    }
    t.print(QString("Member reports at %1 members, 3 runs each").arg(size),
            "the bare read of the first page's rows (60) straight on SQLite");
}

} // namespace

int main(int argc, char** argv)
{
    // An existing QT_QPA_PLATFORM is kept; otherwise offscreen is set. Either way this happens
    // before QApplication reads it.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QList<int> sizes;
    // Sizes are taken in the given order, and an argument that is not a number becomes 0.
    for (int i = 1; i < argc; ++i) sizes << QByteArray(argv[i]).toInt();
    if (sizes.isEmpty()) sizes = {15000, 150000, 600000};
    BenchDataRoot root;
    YesPrompter yes;
    // The prompter and the modal runner are installed before any screen opens, and both are
    // removed at the end.
    Prompter::install(&yes);
    ShowOnly modal;
    ModalRunner::install(&modal);
    setScreenBoxText("frmlogin", "TXTNOME", "BENCH");

    Generator g;
    g.church();
    // The 20 members give the tiny table whose step times stand for the widget cost.
    g.members(20);
    MemberBench bench(app);
    // Fonts, style and the platform are set up once per process (in the program the login and the
    // main window have done it): a first open and the first drop-downs are left out.
    FrmMembros* warm = bench.open();
    warm->txtficha->dropDown();
    warm->TXTNOME->dropDown();
    // Thirty runs on 20 members give the widget cost that each size's step limits add.
    const Figures tiny = bench.run(20, 30);

    // have holds the members already present, and each size only adds the difference. With the
    // defaults that is 14,980, then 135,000, then 450,000 members.
    int have = 20;
    for (int size : sizes) {
        QElapsedTimer gen;
        gen.start();
        g.members(size - have);
        have = size;
        std::printf("\n%d members (grown in %.1f s)", size, gen.nsecsElapsed() / 1e9);
        // Bigger tables get fewer runs: 600,000 and up get 7, 150,000 and up get 15, and all
        // others get 30, so 200,000 gets 15.
        const int runs = size >= 600000 ? 7 : size >= 150000 ? 15 : 30;
        const Figures f = bench.run(size, runs);
        // Steps: screen <= 2 x bare + the widget cost (the same step on 20 members).
        auto step = [](Table& t, const QString& what, double screen, double bareMs, double widget) {
            // The limit is twice the bare time plus the widget time. For example, a bare time of
            // 40 ms and a widget cost of 25 ms allow 105 ms.
            t.add(what, screen, 2 * bareMs + widget, "ratio <= 1", screen <= 2 * bareMs + widget);
        };
        Table t;
        step(t, "open the register (create, browse, grid, show, paint)", f.open, f.openBare, tiny.open);
        t.addRatio("number list, first drop-down (vs its bare read)", f.firstNumber, f.numberBare, 2);
        t.add("number list, repeated drop-down (table unchanged)", f.againNumber, f.numberBare, "under 10 ms",
              f.againNumber < 10);
        t.addRatio("name list, first drop-down (vs its bare read)", f.firstName, f.nameBare, 2);
        t.add("name list, repeated drop-down (table unchanged)", f.againName, f.nameBare, "under 10 ms",
              f.againName < 10);
        // 100 bytes is both the comparison column and the limit.
        t.add("bytes per member in a list beyond its text", f.bytesPerMember, 100, "under 100", f.bytesPerMember < 100);
        step(t, "click on a number in the list (52 boxes shown)", f.click, f.clickBare, tiny.click);
        step(t, "open the lookup (Localiza)", f.lookupOpen, f.lookupOpenBare, tiny.lookupOpen);
        step(t, "lookup: number typed, ok (register filled, closed)", f.lookupOk, f.lookupBare, tiny.lookupOk);
        step(t, "Salvar on a loaded member (number, question, insert, clear)", f.save, f.saveBare, tiny.save);
        t.print(QString("%1 members, %2 runs each").arg(size).arg(runs),
                "2 x the bare statements + the same step on 20 members (widget cost); lists: their bare read "
                "(statement stepped, texts copied out)");
        // The member reports are measured at each size after its table has been printed.
        reports(size);
    }
    unloadAll();
    ModalRunner::install(nullptr);
    Prompter::install(nullptr);
    return 0;
}
