#include "host/ZREffectFrameworkService.h"

#include "effects/framework/debug/ETEffectCapture.h"
#include "effects/framework/layers/ZREffectRenderBase.h"

namespace orvik {

void ZREffectFrameworkService::SetDefaultResourcesPath(const std::string& folder) {
    ZREffectRenderBase::SetDefaultResourcesPath(folder);
}

void ZREffectFrameworkService::BeginEffectCapture(const std::string& folder) { ET::ETEffectCapture::Begin(folder); }

void ZREffectFrameworkService::EndEffectCapture() { ET::ETEffectCapture::End(); }

void ZREffectFrameworkService::Install() {
    OrvikEngineServices::InstallEffectFrameworkService(std::make_shared<ZREffectFrameworkService>());
}

}  // namespace orvik
