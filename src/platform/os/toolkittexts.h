#pragma once

class QTranslator;

namespace orv {

// Installs Qt's own Brazilian Portuguese texts (file dialogs, standard buttons, context menus).
// Returns the installed translator, or nullptr when the translation is not on the machine
// (package qt6-translations-l10n); the program then runs with Qt's English texts.
QTranslator* loadToolkitTranslation();

} // namespace orv
