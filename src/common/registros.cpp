#include "common/trataerro.h"
#include "platform/ui/registerscreen.h"

// The register screens report their errors through the program's error reporter.
static const bool orvela_registros = [] {
    orv::RegisterScreen::setErrorReporter([](const orv::Error& e) { orv::TrataErro(e); });
    return true;
}();
