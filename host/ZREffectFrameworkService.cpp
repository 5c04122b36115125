#include "host/ZREffectFrameworkService.h"

#include "effects/framework/debug/ETEffectCapture.h"
#include "effects/framework/layers/ZREffectRenderBase.h"
#include "effects/framework/layers/ZRModrelEffectRenderLayer.h"
#include "effects/framework/layers/ZRMotionTileRenderLayer.h"
#include "effects/framework/layers/ZRSptrEffectRenderLayer.h"

namespace orvik {

void ZREffectFrameworkService::SetDefaultResourcesPath(const std::string& folder) {
    ZREffectRenderBase::SetDefaultResourcesPath(folder);
}

void ZREffectFrameworkService::BeginEffectCapture(const std::string& folder) {
    ET::ETEffectCapture::Begin(folder);
    // The package layers write the pictures of every track under the folder as well. A folder
    // they cannot prepare ends the capture again: no switch stays on for later frames.
    try {
        ZRModrelEffectRenderLayer::SetSaveTempRTToLocal(folder);
    } catch (...) {
        ET::ETEffectCapture::End();
        throw;
    }
}

void ZREffectFrameworkService::EndEffectCapture() {
    ZRModrelEffectRenderLayer::SetSaveTempEnd();
    ET::ETEffectCapture::End();
}

void ZREffectFrameworkService::Install() {
    OrvikEngineServices::InstallEffectFrameworkService(std::make_shared<ZREffectFrameworkService>());
    // The effect framework's layer classes.
    ZRModrelEffectRenderLayer::RegisterLayerClass();
    ZRSptrEffectRenderLayer::RegisterLayerClass();
    Ovrik_AE::MdEffects::ZRMotionTileRenderLayer::RegisterLayerClass();
}

}  // namespace orvik
