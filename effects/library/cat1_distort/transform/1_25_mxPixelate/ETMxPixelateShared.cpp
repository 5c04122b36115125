/*
 * Turns whole-number controls into the floats the shader reads and draws one pass per cell shape.
 * Values pass through SetupIntegerValue into the material, and DoBlit reads them back from there,
 * combines size with stretch and picks the pass. The stretch slot is both input and output of a
 * draw, so set it afresh before each DoBlit. Three variants share these rows and this code,
 * differing in the sign that AngleSign returns.
 */
#include "effects/library/cat1_distort/transform/1_25_mxPixelate/ETMxPixelateShared.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

#include "effects/framework/core/ETPassChoice.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

ETEffectParamList ETMxPixelateRows() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Int, "1", "大小", ETEffect::CreateSliderStyle(1, 500));
    ETEffect::AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 0, 0", "拉伸");
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Int, "0.0", "角", ETEffect::CreateSliderStyle(0, 360));
    ETEffect::AddParamDesc(list, "_Pattern", ETParamType::Double, "0.0", "装饰图案", ETEffect::CreateSliderStyle(0, 1));
    // The option values double as pass indices, so they must stay in step with the shader's passes
    // and the 0..4 bound in DoBlit.
    ETEffect::AddParamDesc(list, "_EdgeShape", ETParamType::Int, "0", "马赛克形状",
                           ETEffect::CreateListStyle(Items{
                               {"四边形", "0"}, {"正方形", "1"}, {"六边形", "2"}, {"三角形", "3"}, {"圆形", "4"}}));
    return list;
}

void ETMxPixelateBase::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    using F = ETShaderFactory;
    // The branch is chosen by name alone; shaderID is passed on unchanged, so the two must denote
    // the same parameter.
    if (key == F::S_Angle) {
        // With AngleSign() at -1, 90 becomes -1 x 90 / 180 x π = -π/2.
        ETEffect::SetupDoubleValue(key, shaderID, AngleSign() * static_cast<double>(value) / 180.0 * std::numbers::pi);
    } else if (key == F::S_Size) {
        // The slider's 1..500 becomes 0.001..0.5; 20 gives 0.02.
        ETEffect::SetupDoubleValue(key, shaderID, static_cast<double>(value) * 0.001);
    } else {
        ETEffect::SetupIntegerValue(key, shaderID, value);
    }
}

ETRenderStatus ETMxPixelateBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                        std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Checked before the stretch is overwritten, so a rejected shape leaves the material's stretch
    // unscaled.
    const std::int32_t shape = ETCheckedPassChoice(*this, "_EdgeShape", GetMatInteger(F::P_EdgeShape), 0, 4);
    const float s = GetMatFloat(F::P_Size);
    const orvik::Vector4 stretch = GetMatVector(F::P_Stretch);
    // Size 0.02 and stretch (-2, 0.5) give (0.04, 0.01); fabs keeps a negative stretch from giving
    // a negative cell size.
    SetupVector4Value(F::S_Stretch, F::P_Stretch,
                      orvik::Vector4(s * std::fabs(stretch.x), s * std::fabs(stretch.y), 0, 0));
    // The base is named explicitly because an unqualified call would re-enter this override.
    ETEffect::DoBlit(rfi, nrfi, output, shape, ext);
    return ETRenderStatus::Rendered;
}

void ETMxPixelateBase::SetupPixelateParams(const TexturePtr& _InputTex, std::int32_t _Size,
                                           const orvik::Vector4& _Stretch, const orvik::Vector4& _Offset,
                                           std::int32_t _Angle, double _Pattern, std::int32_t _EdgeShape) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    // The qualified call bypasses virtual dispatch, so an override of SetupIntegerValue in a
    // derived class would not run here.
    ETMxPixelateBase::SetupIntegerValue(F::S_Size, F::P_Size, _Size);
    // Stored unscaled; DoBlit multiplies it by the size.
    SetupVector4Value(F::S_Stretch, F::P_Stretch, _Stretch);
    SetupVector4Value(F::S_Offset, F::P_Offset, _Offset);
    ETMxPixelateBase::SetupIntegerValue(F::S_Angle, F::P_Angle, _Angle);
    SetupDoubleValue(F::S_Pattern, F::P_Pattern, _Pattern);
    ETMxPixelateBase::SetupIntegerValue(F::S_EdgeShape, F::P_EdgeShape, _EdgeShape);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_25_0_mxPixelate, "<1_25_0>[MXPixelate][像素化]", 20220719, ETMxPixelateRows());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_25_1_mxPixelate, "<1_25_1>[MXPixelate][像素化][校正角度调整的方向：正为顺时针，负为逆时针]",
                         20220719, ETMxPixelateRows());
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_25_2_mxPixelate, "<1_25_2>[MXPixelate][像素化][针对<9_18_2>进行的优化]", 20240423,
                         ETMxPixelateRows());
// 1_25_1 and 1_25_2 run 1_25_0's program (their _Angle arrives negated).
ET_EFFECT_SHADER_VARIANT(ETEffect_1_25_1_mxPixelate, "ETEffect_1_25_0_mxPixelate");
ET_EFFECT_SHADER_VARIANT(ETEffect_1_25_2_mxPixelate, "ETEffect_1_25_0_mxPixelate");

}  // namespace ET
