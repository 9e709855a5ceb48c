#include "common/extenso.h"
#include "common/trataerro.h"
#include "platform/report/definition.h"
#include "platform/ui/registerscreen.h"

// The register screens run their actions under the program's error reporter.
static const bool orvela_registros = [] {
    orv::RegisterScreen::setRunner([](const std::function<void()>& action) { return orv::Guarded(action); });
    return true;
}();

// A report prints an amount's words from the amount itself ({Valor:words}), whatever words were
// stored beside it: no printed amount carries the words of another.
static const bool orvela_registros_extenso = [] {
    orv::report::registerFormat("words", [](const QString& valor) { return orv::Extenso(valor).trimmed(); });
    return true;
}();
