#pragma once

class QTranslator;

namespace orv {

// Installs Qt's own Brazilian Portuguese texts (file dialogs, standard buttons, context menus).
// Returns the installed translator, or nullptr when the translation is not on the machine
// (package qt6-translations-l10n); the program then runs with Qt's English texts.
QTranslator* loadToolkitTranslation();

// The program reads and writes Brazilian Portuguese whatever the system's locale (a fresh system
// runs C.UTF-8): QLocale's default becomes pt_BR, so that dates, numbers, month names and the date
// pickers' display form are Brazilian, and Qt's own texts are loaded. Called before any window is made.
void useBrazilianPortuguese();

} // namespace orv
