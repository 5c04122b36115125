/*
 * Draws a halftone print in two shader passes and, when _blur is above zero, hands the result to a
 * cached child effect for blurring. Two parameters are intercepted on their way to the material:
 * the angle is turned into rotation vectors through BuildRotateInfo, and the intensity stays on
 * the CPU as _blur. DoBlit then picks its pass order from _blur and scales the blur with the
 * _Radius stored in the material, so these values must be set before the draw they are meant for.
 */
#include "effects/library/cat5_key/5_90_halftoneCMYK/ETHalftoneCmykEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

namespace {

using F = ETShaderFactory;

}  // namespace

// ---- 5_90_0 ------------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_90_0_halftoneCMYK::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "ZR_Adjust_Contrast_Film.png", "对比度lut");
    AddParamDesc(list, "_Amount", ETParamType::Double, "100.0", "数量", CreateSliderStyle(1, 500));
    // Besides feeding the material, this value scales the child's blur strength in DoBlit.
    AddParamDesc(list, "_Radius", ETParamType::Double, "0", "亮度", CreateSliderStyle(-10, 10));
    AddParamDesc(list, "_Contrast", ETParamType::Double, "0", "对比度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.5", "羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "45.0", "角度", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.5", "相位", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Limit", ETParamType::Int, "0", "模式");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.2", "模糊", CreateSliderStyle(0, 1));
    return list;
}
std::string ETEffect_5_90_0_halftoneCMYK::GetEffectDescription() { return "<5_90_0>[CMYK半色调点]"; }
std::int32_t ETEffect_5_90_0_halftoneCMYK::GetVersion() { return 20240715; }

orvik::Vector4 ETEffect_5_90_0_halftoneCMYK::BuildRotateInfo(double angle, double start, bool clockwise) {
    const double a = clockwise ? angle + start : 360.0 - start - angle;
    // fmod keeps the sign of its first operand, so -30 stays -30 and 400 becomes 40; t therefore
    // lies strictly between minus and plus one full turn. The fourth component below keeps the
    // unwrapped angle, 400 in that example, and leaves out start.
    const float t = static_cast<float>(std::fmod(a, 360.0) / 57.29577951308232);
    return {std::cos(t), std::sin(-t), -t, static_cast<float>(angle)};
}

void ETEffect_5_90_0_halftoneCMYK::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == static_cast<int>(F::P_Angle)) {
        const double a = value;
        SetupVector4Value(F::S_Rotation, F::P_Rotation, BuildRotateInfo(a, 0, true));
        // Each screen angle is paired with its complement to 360, which is the opposite turn: 45
        // gives (0.7071, -0.7071) and 315 gives (0.7071, 0.7071), the same cosine with the sine's
        // sign changed.
        SetupVector4Value(F::S_Rotation1Next, F::P_Rotation1Next, BuildRotateInfo(360.0 - a, 0, true));
        SetupVector4Value(F::S_Rotation2, F::P_Rotation2, BuildRotateInfo(a + 15.0, 0, true));
        SetupVector4Value(F::S_Rotation2Next, F::P_Rotation2Next, BuildRotateInfo(360.0 - (a + 15.0), 0, true));
        SetupVector4Value(F::S_Rotation3, F::P_Rotation3, BuildRotateInfo(a + 45.0, 0, true));
        SetupVector4Value(F::S_RotationX, F::P_RotationX, BuildRotateInfo(360.0 - (a + 45.0), 0, true));
        SetupVector4Value(F::S_RotationY, F::P_RotationY, BuildRotateInfo(a + 75.0, 0, true));
        SetupVector4Value(F::S_RotationZ, F::P_RotationZ, BuildRotateInfo(360.0 - (a + 75.0), 0, true));
        return;
    }
    if (shaderID == static_cast<int>(F::P_Intensity)) {
        _blur = value;
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_5_90_0_halftoneCMYK::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                    const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                    const ExtProducer& ext) {
    RenderTexturePtr temp;
    if (_blur > 0) {
        const float r = GetMatFloat(F::P_Radius);
        // With blur, output doubles as the intermediate target: pass 0 fills it, pass 1 reads it
        // into temp, and the child overwrites it last. One temporary is enough, but the order
        // cannot change.
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        temp = GetTemporary(output->width(), output->height(), 0);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
        ETEffect::DoBlit(rfi, nrfi, temp, 1, ext);
        const auto child = GetOrCreateCacheEffect("4_6_8");
        child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, temp, "");
        // Radius 0 to 10 maps to 0 to _blur * 100: radius 5 at blur 0.2 gives 10, while radius 10
        // at blur 1 gives 100 and is cut to 20.
        const float mapped = static_cast<float>(
            ETMath::MapValue(0, 10, r, 0, static_cast<double>(static_cast<float>(_blur) * 100.0f)));
        child->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(std::min(20.0f, mapped)));
        child->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
        child->DoBlit(rfi, nrfi, output, 0, {});
    } else {
        temp = GetTemporary(output->width(), output->height(), 0);
        ETEffect::DoBlit(rfi, nrfi, temp, 0, ext);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, temp, "");
        ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    }
    // Both branches take exactly one temporary, so this single release serves either path.
    ReleaseTemporary(temp);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_90_0_halftoneCMYK);

}  // namespace ET
