// The bare Qt Widgets program bench_startup compares the program with: linked with Qt Widgets
// alone, it shows a small window (a label, a box and a button) and, on a press, a second one in
// its place, and prints the same figures as the program's side:
//   ms from process start to main(), to the first window shown, and from the press to the second.
//   bench_bare_window <process start, CLOCK_MONOTONIC ns>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>
#include <ctime>

namespace {
qint64 nowNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// Calls a handler once, after the first paint of a window.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* w, std::function<void()> f) : m_f(std::move(f)) { w->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && m_f) {
            QTimer::singleShot(0, m_f);
            m_f = nullptr;
            o->removeEventFilter(this);
        }
        return false;
    }

private:
    std::function<void()> m_f;
};
} // namespace

int main(int argc, char** argv)
{
    const qint64 atMain = nowNs();
    const qint64 t0 = argc > 1 ? QByteArray(argv[1]).toLongLong() : atMain;
    QApplication app(argc, argv);
    QWidget first;
    auto* layout = new QVBoxLayout(&first);
    layout->addWidget(new QLabel("Usuario :"));
    layout->addWidget(new QLineEdit);
    auto* ok = new QPushButton("OK");
    layout->addWidget(ok);
    QWidget second;
    (new QVBoxLayout(&second))->addWidget(new QLabel("Principal"));
    qint64 toFirst = 0, pressed = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] {
        first.hide();
        second.show();
    });
    FirstPaint a(&first, [&] {
        toFirst = nowNs() - t0;
        pressed = nowNs();
        ok->click();
    });
    FirstPaint b(&second, [&] {
        std::printf("%.3f %.3f %.3f 0\n", (atMain - t0) / 1e6, toFirst / 1e6, (nowNs() - pressed) / 1e6);
        std::fflush(stdout);
        QApplication::exit(0);
    });
    first.show();
    return app.exec();
}
