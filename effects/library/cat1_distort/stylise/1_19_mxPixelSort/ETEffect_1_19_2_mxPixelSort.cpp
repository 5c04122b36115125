/*
 * Adapts parameter values on their way into the material and leaves the rendering to the shared
 * GPU routine. The angle arrives as an integer and is stored as radians, while the offset is
 * mirrored as it is stored. DoBlit therefore works with converted values and must not convert them
 * again.
 */
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/ETEffect_1_19_2_mxPixelSort.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/library/cat1_distort/stylise/1_19_mxPixelSort/PixelSortSchema.h"

namespace ET {

std::string ETEffect_1_19_2_mxPixelSort::GetEffectDescription() { return "<1_19_2>[MX插件PixelSort2][像素拉伸][修改“偏移”参数逻辑]"; }
std::int32_t ETEffect_1_19_2_mxPixelSort::GetVersion() { return 20220719; }

ETEffectParamList ETEffect_1_19_2_mxPixelSort::GetParameters() {
    return pixelsort_schema::Parameters(pixelsort_schema::Version::GpuReversedOffset);
}

void ETEffect_1_19_2_mxPixelSort::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // Radians are fractional, so the integer key is stored through the base class's double setter.
    if (key == "_Angle") {
        ETEffect::SetupDoubleValue(key, shaderID, pixelsort_gpu::AngleRadians(value));
        return;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_1_19_2_mxPixelSort::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // An offset of 0.25 is stored as 0.75, so reading the stored value back does not give the
    // number that was set.
    ETEffect::SetupDoubleValue(key, shaderID, key == "_Offset" ? 1.0 - value : value);
}

ETRenderStatus ETEffect_1_19_2_mxPixelSort::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return pixelsort_gpu::RenderGpu(*this, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_19_2_mxPixelSort);

// The same program as 1_19_1's, under this class's name.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_19_2_mxPixelSort, "ETEffect_1_19_1_mxPixelSort");

}  // namespace ET
