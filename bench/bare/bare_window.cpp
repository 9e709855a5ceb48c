// The bare Qt Widgets program bench_startup compares the program with: linked with Qt Widgets
// alone, it shows a small window (a label, two boxes and a button) and, on a press, a second one
// in its place. Its windows and widgets carry the names the program's login and main window carry,
// so that the probe bench_startup loads into both (bench/probe) watches and presses them alike.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget first;
    first.setObjectName("frmlogin");
    auto* layout = new QVBoxLayout(&first);
    layout->addWidget(new QLabel("Usuario :"));
    auto* name = new QLineEdit;
    name->setObjectName("TXTNOME");
    layout->addWidget(name);
    auto* password = new QLineEdit;
    password->setObjectName("txtSenha");
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(password);
    auto* ok = new QPushButton("OK");
    ok->setObjectName("cmdOK");
    layout->addWidget(ok);
    QWidget second;
    second.setObjectName("MDIPrincipal2");
    auto* inside = new QVBoxLayout(&second);
    inside->addWidget(new QLabel("Principal"));
    auto* part = new QLabel("Figuras");
    part->setObjectName("Picture2");
    inside->addWidget(part);
    QObject::connect(ok, &QPushButton::clicked, [&] {
        first.hide();
        second.show();
    });
    first.show();
    return app.exec();
}
