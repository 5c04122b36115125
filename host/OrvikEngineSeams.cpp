/*
 * Keeps one shared reference per installed service and lends out raw pointers, which callers must
 * not keep past a replacement or Reset.
 */
#include "host/OrvikEngineSeams.h"

#include <utility>

namespace {
std::shared_ptr<IOrvikTextService> g_textService;
std::shared_ptr<IOrvikEffectFrameworkService> g_effectService;
}  // namespace

void OrvikEngineServices::InstallTextService(std::shared_ptr<IOrvikTextService> service) {
    g_textService = std::move(service);
}
void OrvikEngineServices::InstallEffectFrameworkService(std::shared_ptr<IOrvikEffectFrameworkService> service) {
    g_effectService = std::move(service);
}
IOrvikTextService* OrvikEngineServices::TextService() { return g_textService.get(); }
IOrvikEffectFrameworkService* OrvikEngineServices::EffectFrameworkService() { return g_effectService.get(); }
// Engine shutdown calls this before the GPU device stops; a service held nowhere else is destroyed
// here.
void OrvikEngineServices::Reset() {
    g_textService.reset();
    g_effectService.reset();
}
