/*
 * Draws a lens distortion with proportions computed from the input texture, choosing the pass by
 * the sign of the field of view. SetupParams or the material supplies the inputs; DoBlit then
 * copies the picture for a negligible field of view, or derives the lens values and stores them
 * all before the base draw.
 */
#include "effects/library/cat1_distort/optics/1_3_opticsCompensation/ETEffect_1_3_2_opticsCompensation.h"

#include <cmath>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/optics/1_3_opticsCompensation/ETOpticsCompensationShared.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_1_3_2_opticsCompensation::GetEffectDescription() { return "<1_3_2>[光学补偿][修复安卓异常]"; }

std::int32_t ETEffect_1_3_2_opticsCompensation::GetVersion() { return 20230712; }

ETEffectParamList ETEffect_1_3_2_opticsCompensation::GetParameters() {
    ETEffectParamList list;
    optics_compensation::AddInputAndPosition(list);
    AddParamDesc(list, "_FOV", ETParamType::Double, "0", "视口", CreateSliderStyle(-3, 3));
    return list;
}

void ETEffect_1_3_2_opticsCompensation::SetupParams(const TexturePtr& _InputTex, double _PositionX,
                                                    double _PositionY, double _FOV) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupDoubleValue(F::S_PositionX, F::P_PositionX, _PositionX);
    SetupDoubleValue(F::S_PositionY, F::P_PositionY, _PositionY);
    // Stored unmapped: DoBlit applies RemapFOV, so callers pass the slider value, not the remapped
    // one.
    SetupDoubleValue(F::S_FOV, F::P_FOV, _FOV);
}

ETRenderStatus ETEffect_1_3_2_opticsCompensation::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                         const ExtProducer& ext) {
    const TexturePtr in = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(in != nullptr, [] { return std::string("<1_3_2> 光学补偿：参数未找到：_InputTex"); });
    ETDebug::Assert(output != nullptr, [] { return std::string("<1_3_2> 光学补偿：没有输出纹理"); });
    float f = GetMatFloat(F::P_FOV);
    // Returning here also keeps f away from 0 for the 1 / f below, which therefore stays at or
    // under about 1000.
    if (std::fabs(f) <= 0.001f) {
        Blit(in, output);
        return ETRenderStatus::Rendered;
    }
    // Both sides are cast first because an integer division would turn 1920 / 1080 into 1.
    const float r = static_cast<float>(in->width()) / static_cast<float>(in->height());
    f = optics_compensation::RemapFOV(f);
    SetupDoubleValue(F::S_Length, F::P_Length, static_cast<double>(std::sqrt(r * r + 1.0f)));
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(r));
    SetupDoubleValue(F::S_Radius, F::P_Radius, static_cast<double>(std::fabs(1.0f / f)));
    SetupDoubleValue(F::S_FOV, F::P_FOV, static_cast<double>(f));
    // f cannot be 0 here, so the else case means negative: -3 is remapped to -5.666667 and takes
    // pass 1.
    ETEffect::DoBlit(rfi, nrfi, output, f > 0.0f ? 0 : 1, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_1_3_2_opticsCompensation);

}  // namespace ET
