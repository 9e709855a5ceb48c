// The member register on a large church: opening it, dropping down its number and name lists,
// loading a member by number (from the list and through the lookup) and saving a new member,
// each beside the bare SQL statements that the step runs. Run with QT_QPA_PLATFORM=offscreen.
//
//   bench_members [members] [runs]      (default 150000 members, 15 runs of each step)
#include "lib/generator_members.h"
#include "members/frmlocmembro.h"
#include "members/frmmembros.h"
#include "platform/db/database.h"
#include "platform/os/settings.h"
#include "platform/ui/keytoolbar.h"
#include "platform/ui/lookuplist.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QRandomGenerator>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace orv;

namespace {

// Answers Yes to every question and counts the messages.
class YesPrompter : public Prompter {
public:
    int messages = 0;
    int message(const QString&, Buttons b, Icon, const QString&) override
    {
        ++messages;
        return b == Buttons::YesNo ? AnswerYes : AnswerOk;
    }
    QString input(const QString&, const QString&, const QString& d) override { return d; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
};

// A modal show returns at once: the dialogs are driven by the bench itself.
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

// Milliseconds of the first run (cold) and of the runs after two warm-up runs.
struct Timing {
    double first = 0;
    std::vector<double> runs;
};

struct Line {
    const char* what;
    Timing screen, bare;
};

// Times f after an untimed setup, 2 + runs times.
Timing timed(int runs, const std::function<void()>& setup, const std::function<void()>& f)
{
    Timing out;
    for (int i = -2; i < runs; ++i) {
        if (setup) setup();
        QElapsedTimer t;
        t.start();
        f();
        const double ms = t.nsecsElapsed() / 1e6;
        if (i == -2) out.first = ms;
        if (i >= 0) out.runs.push_back(ms);
    }
    return out;
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Steps through every row of a statement, as a list fill reads it.
qint64 stepAll(const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(db::open(DataFile::Main));
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values) q.addBindValue(v);
    q.exec();
    qint64 n = 0;
    while (q.next()) {
        q.value(0);
        ++n;
    }
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvela");
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 150000;
    const int runs = argc > 2 ? QByteArray(argv[2]).toInt() : 15;

    QTemporaryDir dir;
    Settings::instance().set("data_root", dir.path());
    Settings::instance().set("print_to_pdf", "true");
    YesPrompter prompter;
    Prompter::install(&prompter);
    ShowOnly modal;
    ModalRunner::install(&modal);
    setScreenBoxText("frmlogin", "TXTNOME", "BENCH");

    const bench::MembersStats g = bench::generateMembers(count);
    std::printf("%lld members in %lld congregations generated in %.1f s\n", g.members, g.congregations, g.seconds);
    std::fflush(stdout);

    PaintWatch watch;
    app.installEventFilter(&watch);
    ScreenRegistry& reg = ScreenRegistry::instance();
    auto close = [&] {
        if (QWidget* w = reg.loaded("Frmmembros")) w->close();
        flushDeletes();
    };
    std::vector<Line> lines;

    // Opening: the screen built, its browse cursor and grid opened, shown and painted.
    lines.push_back({"open the member register (shown, painted)",
                     timed(runs, close,
                           [&] {
                               watch.painted = false;
                               reg.show("Frmmembros", ShowMode::Modeless);
                               while (!watch.painted) QApplication::processEvents();
                           }),
                     timed(runs, {}, [&] {
                         db::scalar(DataFile::Main, "SELECT MIN(rowid) FROM membros");
                         QSqlQuery q(db::open(DataFile::Main));
                         q.prepare("SELECT Sistema, Ficha, IGREJA, usuario, SETORNOME, strftime('%d/%m/%Y %H:%M:%S', "
                                   "datausuario) FROM membros WHERE (usuario LIKE ? ESCAPE '\\') ORDER BY Sistema LIMIT 256");
                         q.addBindValue("%USUARIO%");
                         q.exec();
                         while (q.next()) q.value(0);
                     })});
    close();
    auto* tela = reg.get<FrmMembros>("Frmmembros");
    tela->show();
    QApplication::processEvents();

    // The lists hold every member: one drop-down reads, sorts and fills them.
    lines.push_back({"drop down the number list (every member)", timed(runs, {}, [&] { tela->txtficha->dropDown(); }),
                     timed(runs, {}, [&] { stepAll("SELECT \"Ficha\", rowid FROM \"membros\""); })});
    lines.push_back({"drop down the name list (every member)", timed(runs, {}, [&] { tela->TXTNOME->dropDown(); }),
                     timed(runs, {}, [&] { stepAll("SELECT \"nome\", rowid FROM \"membros\""); })});

    // Loading by number: a click on an entry of the dropped-down list.
    QRandomGenerator rnd(11);
    QString numero;
    lines.push_back({"load a member by number (click in the list)",
                     timed(runs, [&] { numero = QString::number(rnd.bounded(1, count + 1)); },
                           [&] {
                               tela->txtficha->choose(numero);
                               QApplication::processEvents();
                           }),
                     timed(runs, [&] { numero = QString::number(rnd.bounded(1, count + 1)); },
                           [&] { stepAll("SELECT * FROM membros WHERE rowid = ?", {numero.toLongLong()}); })});

    // Loading by number through the lookup: typed number, "ok".
    lines.push_back({"load a member by number (lookup, ok)",
                     timed(runs,
                           [&] {
                               numero = QString::number(rnd.bounded(1, count + 1));
                               reg.show("frmlocmembro", ShowMode::Modal);
                               reg.get<FrmLocMembro>("frmlocmembro")->txtlocrecibo->setText(numero);
                           },
                           [&] {
                               reg.get<FrmLocMembro>("frmlocmembro")->ok();
                               QApplication::processEvents();
                           }),
                     timed(runs, [&] { numero = QString::number(rnd.bounded(1, count + 1)); },
                           [&] { stepAll("SELECT * FROM membros WHERE Ficha = ? ORDER BY rowid LIMIT 1", {numero}); })});
    flushDeletes();

    // Saving: a member loaded on the screen, then "Salvar" (number, question, insert, clear).
    std::vector<QVariant> linha;
    lines.push_back({"save a new member (Salvar)",
                     timed(runs, [&] { tela->txtficha->choose(QString::number(rnd.bounded(1, count + 1))); },
                           [&] {
                               tela->Toolbar1->press("Salvar");
                               QApplication::processEvents();
                           }),
                     timed(runs,
                           [&] {
                               QSqlQuery q(db::open(DataFile::Main));
                               q.exec("SELECT * FROM membros WHERE rowid = 1");
                               q.next();
                               linha.clear();
                               for (int i = 0; i < q.record().count(); ++i) linha.push_back(q.value(i));
                           },
                           [&] {
                               db::Transaction t(DataFile::Main);
                               const qint64 n = db::nextNumber(DataFile::Main, "membros", "Sistema");
                               QSqlQuery q(db::open(DataFile::Main));
                               QSqlRecord r = q.driver()->record("membros");
                               QStringList cols, marks;
                               for (int i = 0; i < r.count(); ++i) {
                                   cols << '"' + r.fieldName(i) + '"';
                                   marks << "?";
                               }
                               q.prepare("INSERT INTO membros (" + cols.join(", ") + ") VALUES (" + marks.join(", ") + ")");
                               for (int i = 0; i < r.count(); ++i)
                                   q.addBindValue(r.fieldName(i) == "Sistema" ? QVariant(n) : linha[size_t(i)]);
                               if (!q.exec()) throw db::errorFrom(q.lastError());
                               t.commit();
                           })});

    std::printf("\n%lld members, %d runs each, medians in ms (min-max), platform %s\n", g.members, runs,
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-46s %22s %8s %22s\n", "", "screen", "1st run", "bare statements");
    for (const Line& l : lines) {
        auto mm = [](const std::vector<double>& v) {
            return QString("%1 (%2-%3)")
                .arg(median(v), 0, 'f', 1)
                .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 1)
                .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 1);
        };
        std::printf("%-46s %22s %8.1f %22s\n", l.what, qPrintable(mm(l.screen.runs)), l.screen.first,
                    qPrintable(mm(l.bare.runs)));
    }
    std::printf("messages shown: %d\n", prompter.messages);
    close();
    reg.reset();
    db::closeAll();
    return 0;
}
