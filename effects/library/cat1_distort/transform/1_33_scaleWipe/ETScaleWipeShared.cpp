/*
 * Builds the values for a one-pass stretch away from a line through an anchor, shared by two
 * effect keys. Angle and stretch are transformed when they are set; DoBlit later reads the stored
 * forms back from the material, derives the line from them and the input's aspect ratio, and sends
 * it to the shader. Values must therefore be set before the draw, and the transform must not be
 * applied a second time.
 */
#include "effects/library/cat1_distort/transform/1_33_scaleWipe/ETScaleWipeShared.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

using ScaleWipeItems = std::vector<std::pair<std::string, std::string>>;

ETEffectParamList ETScaleWipeParameterList(const std::string& centerLabel) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    ETEffect::AddParamDesc(list, "_Stretch", ETParamType::Double, "0", "拉伸程度", ETEffect::CreateSliderStyle(-10, 10));
    ETEffect::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0.0, 0.0", "中心");
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(0, 360));
    // The choices map to the integers that DoBlit compares with 1, so any stored value other than
    // 1 counts as hidden.
    ETEffect::AddParamDesc(list, "_Center", ETParamType::Int, "0", centerLabel,
                           ETEffect::CreateListStyle(ScaleWipeItems{{"隐藏", "0"}, {"显示", "1"}}));
    return list;
}

ETScaleWipeLine ETScaleWipeLineOf(float angleDegrees, const orvik::Vector4& anchor, float ratioWtoH) {
    // Sine, cosine and tangent all start from this one rounded angle, so the slope and the
    // rotation describe the same line.
    const float a = static_cast<float>(static_cast<double>(angleDegrees) / 57.29577951308232);
    const float s = std::sin(a);
    const float c = std::cos(a);
    const double t = std::tan(static_cast<double>(a));
    const double r = ratioWtoH;
    ETScaleWipeLine line;
    // Multiplying anchor.x by r measures x in picture heights, like y, so the slope is not skewed
    // by the aspect ratio. The line is y = t x + z: for t = -0.57735, anchor (0.25, 0.5) and r =
    // 2, z is 0.78868, and at x = 0.5 the line gives y = 0.5, the anchor again.
    line.paramData = {-1.0f, static_cast<float>(t), static_cast<float>(anchor.y - t * anchor.x * r),
                      static_cast<float>(1.0 / std::sqrt(t * t + 1.0))};
    line.rotation = {c, -s, a, 0.0f};
    return line;
}

void ETScaleWipeBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The result lies between 0 and 720, and whole turns collapse: 720 has remainder 0 and is
    // stored as 360.
    if (key == ETShaderFactory::S_Angle)
        value = 360.0 - std::fmod(value, 360.0);
    else if (key == ETShaderFactory::S_Stretch && value != 0.0)
        value *= 0.985;
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETScaleWipeBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                       std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const ETSizeEntity preview = PreviewSize();
    SetupVector4Value(F::S_PreviewSize, F::P_PreviewSize,
                      orvik::Vector4{0.0f, 0.0f, static_cast<float>(preview.width), static_cast<float>(preview.height)});
    const std::int32_t center = GetMatInteger(F::P_Center) == 1 ? 1 : (ShowUIDots() ? 1 : 0);
    SetupIntegerValue(F::S_Center, F::P_Center, center);

    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // Both sizes become float before dividing, since integer division would turn 9 / 16 into 0; a
    // zero height falls back to 1 as well.
    const float ratio = input && input->height() > 0
                            ? static_cast<float>(input->width()) / static_cast<float>(input->height())
                            : 1.0f;
    const ETScaleWipeLine line = ETScaleWipeLineOf(GetMatFloat(F::P_Angle), GetMatVector(F::P_Anchor), ratio);
    SetupVector4Value(F::S_ParamData, F::P_ParamData, line.paramData);
    SetupVector4Value(F::S_Rotation, F::P_Rotation, line.rotation);
    // The pass is fixed at 0 whatever index the caller gives, and it comes last because the draw
    // uses the values set above.
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

orvik::Vector2Int ETScaleWipeOwnSize::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 1.0f);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_33_0_scaleWipe, "<1_33_0>[AE][片段拉伸 scale wipe]", 20221220,
                         ETScaleWipeParameterList("旋转中心"));
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_33_1_scaleWipe, "<1_33_1>[AE][片段拉伸]", 20230921, ETScaleWipeParameterList("显示锚点"));
// Both keys run one program, so a change to the values DoBlit sends has to suit both.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_33_1_scaleWipe, "ETEffect_1_33_0_scaleWipe");

}  // namespace ET
