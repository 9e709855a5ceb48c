// The member register on a church of 150,000 members: opening it, dropping down its number and
// name lists (every member), loading a member by number (from the list and through the lookup)
// and saving a new member, each beside the bare SQLite statements it runs. Times in milliseconds.
//
//   bench_members [members] [runs]      (default 150000 members, 30 runs of each step)
#include "lib/benchkit.h"
#include "lib/generator.h"
#include "lib/measure.h"
#include "members/frmlocmembro.h"
#include "members/frmmembros.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/screen.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QRandomGenerator>

using namespace orv;
using namespace orv::bench;

namespace {

// A modal show returns at once: the bench drives the dialogs itself.
class ShowOnly : public ModalRunner {
public:
    void runModal(QWidget* w, const QString&) override { w->show(); }
};

// Notes the first paint of a window.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) painted = true;
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 150000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 30;
    BenchDataRoot root;
    YesPrompter yes;
    Prompter::install(&yes);
    ShowOnly modal;
    ModalRunner::install(&modal);
    setScreenBoxText("frmlogin", "TXTNOME", "BENCH");

    QElapsedTimer gen;
    gen.start();
    Generator g;
    g.church();
    g.members(count);
    std::printf("generated 100 sectors, 3,000 congregations and %d members in %.1f s\n", count,
                gen.nsecsElapsed() / 1e9);

    PaintWatch watch;
    app.installEventFilter(&watch);
    ScreenRegistry& reg = ScreenRegistry::instance();
    FrmMembros* tela = nullptr;
    auto abrir = [&] {
        watch.painted = false;
        reg.show("Frmmembros", ShowMode::Modeless);
        tela = reg.get<FrmMembros>("Frmmembros");
        while (!watch.painted) QApplication::processEvents();
    };
    QRandomGenerator rnd(11);
    auto qualquer = [&] { return QString::number(rnd.bounded(1, count + 1)); };

    // Fonts, style and the platform are set up once per process (in the program the login and
    // the main window have done it); the first open and the first drop-downs are shown apart.
    printHeader(QString("Opening the member register (%1 runs)").arg(runs));
    printRow("first open in the process (platform set-up included)", measure(1, abrir));
    printRow("first drop-down of the number list in the process", measure(1, [&] { tela->txtficha->dropDown(); }));
    printRow("first drop-down of the name list in the process", measure(1, [&] { tela->TXTNOME->dropDown(); }));
    unloadAll();
    printRow("screen: create, load (browse, grid), show, first paint", measure(runs, abrir, unloadAll));
    printRow("bare: MIN(rowid) and the grid's first page", measure(runs, [] {
                 bare("SELECT MIN(rowid) FROM \"membros\"");
                 bare("SELECT \"Sistema\", Ficha, IGREJA, usuario, SETORNOME, strftime('%d/%m/%Y %H:%M:%S', "
                      "datausuario) FROM \"membros\" WHERE (usuario LIKE ? ESCAPE '\\') ORDER BY \"Sistema\" LIMIT 256",
                      {}, {"%USUARIO%"});
             }));

    abrir();
    printHeader(QString("The lists of every member, as on each drop-down (%1 runs)").arg(runs));
    printRow("screen: drop down the number list", measure(runs, [&] { tela->txtficha->dropDown(); }));
    printRow("bare: SELECT Ficha, rowid FROM membros", measure(runs, [] { bare("SELECT \"Ficha\", rowid FROM \"membros\""); }));
    printRow("screen: drop down the name list", measure(runs, [&] { tela->TXTNOME->dropDown(); }));
    printRow("bare: SELECT nome, rowid FROM membros", measure(runs, [] { bare("SELECT \"nome\", rowid FROM \"membros\""); }));

    printHeader(QString("Loading a member by number (%1 runs, random members)").arg(runs));
    QString numero;
    printRow("screen: click on a number in the list (52 boxes shown)",
             measure(runs, [&] { tela->txtficha->choose(numero); }, [&] { numero = qualquer(); }));
    qint64 n = 0;
    printRow("bare: the row by its rowid", measure(runs, [&] { bare("SELECT * FROM \"membros\" WHERE rowid = ?", {n}); },
                                                    [&] { n = rnd.bounded(1, count + 1); }));
    printRow("screen: Localiza, number typed, ok (dialog closed)",
             measure(
                 runs, [&] { reg.get<FrmLocMembro>("frmlocmembro")->ok(); },
                 [&] {
                     QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                     reg.show("frmlocmembro", ShowMode::Modal);
                     reg.get<FrmLocMembro>("frmlocmembro")->txtlocrecibo->setText(qualquer());
                 }));
    QByteArray texto;
    printRow("bare: the row by Ficha", measure(runs, [&] {
                 bare("SELECT * FROM \"membros\" WHERE \"Ficha\" = ? ORDER BY rowid LIMIT 1", {}, {texto.constData()});
             }, [&] { texto = qualquer().toUtf8(); }));

    printHeader(QString("Saving a new member (%1 runs)").arg(runs));
    printRow("screen: Salvar on a loaded member (number, question, insert, clear)",
             measure(runs, [&] { tela->Toolbar1->press("Salvar"); }, [&] { tela->txtficha->choose(qualquer()); }));
    printRow("bare: BEGIN IMMEDIATE, MAX(Sistema), copy of a row, COMMIT", measure(runs, [] {
                 bare("BEGIN IMMEDIATE");
                 bare("SELECT MAX(\"Sistema\") FROM \"membros\"");
                 bare("INSERT INTO membros (registro, Ficha, Sistema, IGREJA, nome, endereco, civil, n, fone, bairro, cep, "
                      "cidade, uf, uf2, nascido, niver, nascidade, \"filiação\", filiacaomae, conjugue, datacas, filhos, "
                      "maiores, menores, grau, profissao, firma, endfirma, rg, cic, titulo, zona, secao, consagrado, "
                      "ondefoi, datacons, qual, dia, mes, ano, batismo2, local1, local2, admitidopor, em, jafoimembro, "
                      "obs, dataadmissao, validade, codcong, setor, SETORNOME, cidadecong, ufcong, usuario, datausuario, "
                      "nr_Ficha, ID_departamento, tel_res, tel_COM, data, Valor, OCORRENCIA) "
                      "SELECT registro, Ficha, (SELECT MAX(Sistema) + 1 FROM membros), IGREJA, nome, endereco, civil, n, "
                      "fone, bairro, cep, cidade, uf, uf2, nascido, niver, nascidade, \"filiação\", filiacaomae, conjugue, "
                      "datacas, filhos, maiores, menores, grau, profissao, firma, endfirma, rg, cic, titulo, zona, secao, "
                      "consagrado, ondefoi, datacons, qual, dia, mes, ano, batismo2, local1, local2, admitidopor, em, "
                      "jafoimembro, obs, dataadmissao, validade, codcong, setor, SETORNOME, cidadecong, ufcong, usuario, "
                      "datausuario, nr_Ficha, ID_departamento, tel_res, tel_COM, data, Valor, OCORRENCIA "
                      "FROM membros WHERE rowid = 1");
                 bare("COMMIT");
             }));

    unloadAll();
    ModalRunner::install(nullptr);
    Prompter::install(nullptr);
    return 0;
}
