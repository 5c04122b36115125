#pragma once
// The 3D raster extrude ("3D 栅格挤压"): the layer's picture extruded into a lit solid of thickness
// "_Depth". Three passes over square intermediates of the picture's larger side (1.25 times it with
// "_Mode" on): pass 0 fits the picture into the square, the Dual Kawase child 4_6_8 blurs it, pass 1
// builds the relief from the sharp and blurred squares, pass 2 ray-marches the relief into the output.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_4_6_8_dualKawaseBlur;

class ETEffect_5_74_0_3DRasterExtrude : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The cached blur child (created on first use), or null when the cache holds another class.
    std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> BlurEffect();
};

}  // namespace ET
