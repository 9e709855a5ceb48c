#include "common/trataerro.h"
#include "platform/ui/registerscreen.h"

// The register screens run their actions under the program's error reporter.
static const bool orvela_registros = [] {
    orv::RegisterScreen::setRunner([](const std::function<void()>& action) { return orv::Guarded(action); });
    return true;
}();
