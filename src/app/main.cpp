/*
 * Starts the desktop program: names the application, applies the Brazilian Portuguese texts and
 * the data-privacy setting, installs the update notice, then opens the users data before any
 * screen appears. If that open fails, the message names the server on Postgres or the users file
 * otherwise, the error is logged, every connection is closed and the process exits with 1. With no
 * user yet, the first-administrator screen must create one before the login screen runs the event
 * loop.
 */
#include "common/trataerro.h"
#include "platform/db/database.h"
#include "platform/os/legacypaths.h"
#include "platform/os/machine.h"
#include "platform/os/toolkittexts.h"
#include "platform/ui/prompter.h"
#include "platform/ui/screenregistry.h"
#include "shell/avisoatualizacao.h"
#include "shell/usersfile.h"
#include <QApplication>

int main(int argc, char** argv)
{
    orv::keepFreedMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvela");
    QApplication::setApplicationVersion("10.2");
    using namespace orv;
    useBrazilianPortuguese();
    keepDataPrivate();
    shell::instalarAvisoDeAtualizacao();
    bool haveUsers = false;
    try {
        db::open(DataFile::Users);
        haveUsers = shell::anyUser();
    } catch (const Error& e) {
        // On the server no file of this PC is involved: the message names the server.
        MsgBox(db::engine() == db::Engine::Postgres
                   ? "Não foi possível abrir os dados de usuários no " + db::serverInWords() + ":\n" + e.description()
                   : "Não foi possível abrir o arquivo de usuários:\n" + dataFilePath(DataFile::Users) + "\n" +
                         e.description(),
               Buttons::Ok, Icon::Critical, "Sistema");
        RegistraErro(e);
        db::closeAll();
        return 1;
    }
    auto& screens = ScreenRegistry::instance();
    if (!haveUsers) {
        screens.show("frmprimeiroadmin", ShowMode::Modal);
        // Asked again because the modal screen can be closed without saving a user; with still
        // none there is nothing to log into, so the program exits with 0.
        if (!shell::anyUser()) {
            db::closeAll();
            return 0;
        }
    }
    screens.show("frmlogin", ShowMode::Modeless);
    const int status = app.exec();
    // The connections are closed after the event loop returns, for the status it gives too.
    db::closeAll();
    return status;
}
