/*
 * Crops a picture to a chosen width-to-height shape, picking the shader pass by comparing that
 * shape with the output's. Both ratios are worked out anew in DoBlit and stored in the material
 * before the base class draws, so they follow the current target.
 */
#include "effects/library/cat5_key/5_11_cutScale/ETCutScaleEffect.h"

#include <string>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ETOutputAspect.h"

namespace ET {

namespace {

using F = ETShaderFactory;

}  // namespace

ETEffectParamList ETEffect_5_11_0_cutScale::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5,0.5,0,0", "中心", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "缩放", CreateSliderStyle(0, 10));
    // Despite the name, x is the width: 4,1 on a 32 x 16 output keeps the full width and 8 rows.
    AddParamDesc(list, "_RatioHtoW", ETParamType::Vector4, "1,1,0,0", "W ：H", CreatePostionStyle(0, 1));
    return list;
}
std::string ETEffect_5_11_0_cutScale::GetEffectDescription() { return "<5_11_0>[裁剪]"; }
std::int32_t ETEffect_5_11_0_cutScale::GetVersion() { return 20220615; }

ETRenderStatus ETEffect_5_11_0_cutScale::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETDebug::Assert(output != nullptr, [this] { return "裁剪 " + EffectName() + " 的输出 output 不是 RenderTexture"; });
    const orvik::Vector4 shape = GetMatVector(F::P_RatioHtoW);
    // Dividing in single precision decides near ties: 16 / 9 becomes 1.77777779, just above the
    // double 1920 / 1080, so pass 0 is drawn. 9 / 16 is exact, ties with 1080 / 1920 and gets pass
    // 1. A shape of 5 : 0 gives infinity, hence pass 0.
    const double ratio = static_cast<double>(static_cast<float>(shape.x) / static_cast<float>(shape.y));
    SetupDoubleValue(F::S_Ratio, F::P_Ratio, ratio);
    const double outputRatio = ETOutputAspectRatio(output);
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, outputRatio);
    // A 0 : 0 shape gives NaN, which compares false: the narrower pass.
    const std::int32_t pass = ratio > outputRatio ? 0 : 1;
    return ETEffect::DoBlit(rfi, nrfi, output, pass, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_11_0_cutScale);

}  // namespace ET
