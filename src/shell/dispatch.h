#pragma once
#include "platform/ui/screenregistry.h"
#include <QString>
#include <vector>

namespace orv::shell {

// Where an entry of the main window sits.
enum class Place { Menu, Toolbar, Picture, Button };

// What an entry does: open a screen, or one of the shell's own actions.
enum class Action {
    Open,
    Nothing,        // defined in the window, with nothing behind it
    Separator,      // a line between menu entries
    LeaveAsk,       // "&Sair": asks, then ends the program
    LeaveWarn,      // Cadastro > "&Sair": asks with a warning, then closes the window
    EndNow,         // toolbar "Sair": ends the program without a word
    Relogin,        // Sistema > Login
    Lock,           // Sistema > Bloquear
    FormatDiskette, // Backup > Formatar Disquete
};

// One entry of the main window and what it is bound to.
struct Binding {
    Place place;
    QString entry;   // menu path ("&Tesouraria > &Comissão Fiscal"), toolbar key, or control name
    QString caption; // toolbar key or command button caption; for picture buttons, the caption of the screen they open
    bool offered;    // offered by the window as delivered
    Action action;
    QString screen; // the screen opened by Action::Open
    QString right;  // field of func tested first; empty: opened without a check
    ShowMode mode;
    QString refusalTitle; // title of the refusal message
};

// Every entry of the main window, in the window's order.
const std::vector<Binding>& bindings();
const Binding* findBinding(Place place, const QString& entry);

// Offered by the window, or every entry when the installation asks for all of them.
bool isOffered(const Binding& b);
// The program has what the entry needs: its screen is registered, or it is a shell action.
bool isAvailable(const Binding& b);
inline bool isEnabled(const Binding& b) { return isOffered(b) && isAvailable(b); }

// The current user's right for the entry, read afresh; the refusal, or why the right could not
// be read, is shown here. True for entries without a right.
bool rightGranted(const Binding& b);
// Rights check, then the screen in the entry's own mode. Returns whether it was shown.
bool openBinding(const Binding& b);

} // namespace orv::shell
