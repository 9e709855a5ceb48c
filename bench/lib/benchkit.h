#pragma once
#include "platform/db/database.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include "generator.h"
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSqlDriver>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>
#include <sqlite3.h>

// What every screen benchmark needs besides the generator and the timing: a prompter that
// answers Yes, statements run bare on the connection's SQLite handle, screens unloaded.
namespace orv::bench {

// Every question answered Yes, nothing shown.
class YesPrompter : public Prompter {
public:
    int message(const QString&, Buttons b, Icon, const QString&) override
    {
        return b == Buttons::YesNo || b == Buttons::YesNoCancel ? AnswerYes : AnswerOk;
    }
    QString input(const QString&, const QString&, const QString& d) override { return d; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
};

// A modal show returns at once: the bench drives the dialogs itself.
class ShowOnly : public ModalRunner {
public:
    void runModal(QWidget* w, const QString&) override { w->show(); }
};

// Notes the first paint of a window (or of the widget it watches, with anyWidget).
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool anyWidget = false;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && (anyWidget || static_cast<QWidget*>(o)->isWindow()))
            painted = true;
        return false;
    }
};

inline sqlite3* mainHandle()
{
    const QVariant v = db::open(DataFile::Main).driver()->handle();
    return *static_cast<sqlite3* const*>(v.data());
}

inline sqlite3_stmt* prepareBare(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(mainHandle(), sql, -1, &st, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(mainHandle()));
        std::exit(1);
    }
    return st;
}

inline void stepAll(sqlite3_stmt* st)
{
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) (void)sqlite3_column_text(st, c);
    sqlite3_finalize(st);
}

// A statement run straight on the main file's handle, every column of every row read; whole
// numbers bound first, then the texts.
inline void bare(const char* sql, std::initializer_list<qint64> ints = {},
                 std::initializer_list<const char*> texts = {})
{
    sqlite3_stmt* st = prepareBare(sql);
    int i = 1;
    for (qint64 v : ints) sqlite3_bind_int64(st, i++, v);
    for (const char* t : texts) sqlite3_bind_text(st, i++, t, -1, SQLITE_TRANSIENT);
    stepAll(st);
}

// The same with `count` text values all "12" after the whole numbers (a row of boxes).
inline void bare(const char* sql, std::initializer_list<qint64> ints, int count)
{
    sqlite3_stmt* st = prepareBare(sql);
    int i = 1;
    for (qint64 v : ints) sqlite3_bind_int64(st, i++, v);
    for (int k = 0; k < count; ++k) sqlite3_bind_text(st, i++, "12", -1, SQLITE_STATIC);
    stepAll(st);
}

// What a screen bench starts with: the offscreen platform unless another is set, the application,
// every question answered Yes and a fresh data root.
class BenchApp {
public:
    BenchApp(int& argc, char** argv) : m_platform(platform()), m_app(argc, argv) { Prompter::install(&m_yes); }
    ~BenchApp() { Prompter::install(nullptr); }

private:
    static bool platform()
    {
        if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }
    bool m_platform;
    QApplication m_app;
    YesPrompter m_yes;
    BenchDataRoot m_root;
};

// A list dropped down as a user drops it: the popup shown (the list refilled first when its
// source says so) until its rows have been painted, then closed. The list's window must be shown.
inline void dropDownShown(QComboBox* list)
{
    PaintWatch seen;
    QWidget* rows = list->view()->viewport();
    rows->installEventFilter(&seen);
    seen.anyWidget = true;
    list->showPopup();
    // An empty list shows no popup: there is nothing to wait for.
    if (list->count() == 0) {
        rows->removeEventFilter(&seen);
        return;
    }
    QElapsedTimer waited;
    waited.start();
    while (!seen.painted && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    rows->removeEventFilter(&seen);
    if (!seen.painted) std::fprintf(stderr, "the list %s was not painted\n", qPrintable(list->objectName()));
    list->hidePopup();
}

// A key pressed in a list or grid as a user presses it, up to the rows it shows painted.
inline void keyShown(QAbstractItemView* view, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    PaintWatch seen;
    seen.anyWidget = true;
    view->viewport()->installEventFilter(&seen);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(view, &press);
    QElapsedTimer waited;
    waited.start();
    while (!seen.painted && waited.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    view->viewport()->removeEventFilter(&seen);
}

// A grid's scroll bar dropped at a value as a user drops it, up to the rows it shows painted.
inline void scrollBarDropped(QAbstractItemView* view, int value)
{
    PaintWatch seen;
    seen.anyWidget = true;
    view->viewport()->installEventFilter(&seen);
    view->verticalScrollBar()->setValue(value);
    QElapsedTimer waited;
    waited.start();
    while (!seen.painted && waited.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    view->viewport()->removeEventFilter(&seen);
}

// Every screen unloaded and deleted, so that the next open builds it afresh.
inline void unloadAll()
{
    ScreenRegistry::instance().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace orv::bench

namespace orv::bench {

// The query plan SQLite takes for a statement (values bound as texts), printed line by line.
inline void printPlan(const char* sql, std::initializer_list<const char*> texts = {})
{
    sqlite3_stmt* st = prepareBare((QByteArray("EXPLAIN QUERY PLAN ") + sql).constData());
    int i = 1;
    for (const char* t : texts) sqlite3_bind_text(st, i++, t, -1, SQLITE_TRANSIENT);
    std::printf("plan: %.90s...\n", sql);
    while (sqlite3_step(st) == SQLITE_ROW)
        std::printf("  %s\n", reinterpret_cast<const char*>(sqlite3_column_text(st, 3)));
    sqlite3_finalize(st);
}

// A list read bare: the statement stepped and each row's text copied out into one buffer (the
// least a read that keeps the texts does), the key taken.
inline void bareList(const char* sql)
{
    static std::vector<char> buffer;
    sqlite3_stmt* st = prepareBare(sql);
    buffer.clear();
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        buffer.insert(buffer.end(), t, t + sqlite3_column_bytes(st, 0));
        (void)sqlite3_column_int64(st, 1);
    }
    sqlite3_finalize(st);
}

} // namespace orv::bench
