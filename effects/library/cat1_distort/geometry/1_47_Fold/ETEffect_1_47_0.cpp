/*
 * Supplies the CPU side of an accordion fold: parameter schema, range checks on incoming values,
 * and the numbers the shader needs for each draw. Values pass through the two setters into the
 * base class's storage, and DoBlit reads them back from there. It turns offset and depth into one
 * narrowing amount, solves a pair of mirrored homographies from it, and hands over to the base
 * class for the draw. The checks matter to that solve, because they keep the narrowing below one
 * half.
 */
#include "effects/library/cat1_distort/geometry/1_47_Fold/ETEffect_1_47_0.h"

#include <cmath>
#include <exception>

#include "common/NumberText.h"
#include "common/ZRLogger.h"
#include "effects/library/cat1_distort/ETPerspectiveSolve.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_47_0_Fold折叠::GetEffectDescription() { return "<1_47_0>[AE][Fold折叠]"; }
std::int32_t ETEffect_1_47_0_Fold折叠::GetVersion() { return 20231213; }

ETEffectParamList ETEffect_1_47_0_Fold折叠::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Amount", ETParamType::Int, "2", "段数", CreateSliderStyle(1, 10));
    // The default 1 makes the easing factor 0, so a newly added effect shows the layer unfolded
    // until this is lowered.
    AddParamDesc(list, "_Offset", ETParamType::Double, "1", "上下收的百分比(Handle Offset)", CreateSliderStyle(0, 1));
    // Smaller values fold more strongly: the narrowing scales with 1 - _Depth, so 1 leaves the
    // panels flat.
    AddParamDesc(list, "_Depth", ETParamType::Double, "0.8", "左右收的百分比(Max Depth)", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Shadow", ETParamType::Double, "0", "阴影(Shadow Color Factor)", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Enable1", ETParamType::Int, "0", "阴影翻转(Flip Shadow)", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_1_47_0_Fold折叠::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // Only the lower bound is checked here: 12 passes although the slider stops at 10.
    if (shaderID == ETShaderFactory::P_Amount) {
        ETDebug::Assert(value > 0, [&] {
            return "[外部设置参数错误] " + key + " 不能小于等于0，现在它的值是：" + std::to_string(value);
        });
    }
    ETEffectRVAdapter::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_1_47_0_Fold折叠::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == ETShaderFactory::P_Offset) {
        ETDebug::Assert(value >= 0.0 && value <= 1.0, [&] {
            return "[外部设置参数错误] " + key + " 只能在0到1范围内(包含)，现在它的值是：" +
                   orvik::NumberText::FormatShortest(value);
        });
    } else if (shaderID == ETShaderFactory::P_Depth) {
        // The slider reaches 0, where the panels would collapse into a line: draw the thinnest fold.
        if (value == 0.0) value = 0.001;
        // Runs after the substitution, so an exact zero passes as 0.001 while -0.5 still fails.
        // NaN fails too, since its comparisons are false.
        ETDebug::Assert(value > 0.0 && value <= 1.0, [&] {
            return "[外部设置参数错误] " + key + " 只能在0到1范围内(包含1不包含0)，现在它的值是：" +
                   orvik::NumberText::FormatShortest(value);
        });
    }
    ETEffectRVAdapter::SetupDoubleValue(key, shaderID, value);
}

float ETEffect_1_47_0_Fold折叠::easeOutSine(float x) { return std::sin(x * 3.1415927f / 2.0f); }

orvik::Matrix4x4 ETEffect_1_47_0_Fold折叠::getPerspectiveTransform(const std::array<orvik::Vector2, 4>& s,
                                                                  const std::array<orvik::Vector2, 4>& t) {
    try {
        // Point i of s pairs with point i of t, so both arrays must list their corners in the same
        // order.
        return perspective_solve::Solve(s, t);
    } catch (const std::exception& e) {
        ZRLogger::LogError(e);
        return orvik::Matrix4x4::identity;
    }
}

orvik::Vector2Int ETEffect_1_47_0_Fold折叠::ExpandResourceLayer(std::int64_t /*nrfi*/,
                                                               const Modrel::MdExpandSizeEntity& sizeEntity) {
    return sizeEntity.expandedSize;
}

ETRenderStatus ETEffect_1_47_0_Fold折叠::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    prepareEffectZoneInfo(nrfi);
    const float o = GetMatFloat(F::P_Offset);
    const float d = GetMatFloat(F::P_Depth);
    const float s = GetMatFloat(F::P_Shadow);
    // Offset 1 gives e = 0 and offset 0 gives e = 1; offset 0.5 gives sin(π/4), about 0.707, so
    // the fold is already well past half way there.
    const float e = easeOutSine(1.0f - o);
    // The product replaces the slider value under the same property, so _Shadow must hold the
    // unscaled value on entry; s is read first for that reason.
    SetupDoubleValue(F::S_Shadow, F::P_Shadow, static_cast<double>(e * s));
    // The inset of each end of the narrowed edge. With offset 0 and depth 0.8, a = 1 · 0.2 · 0.5 =
    // 0.1, so the edge runs from 0.1 to 0.9. At a = 0.5 its two corners would meet; the smallest
    // depth, 0.001, stops at 0.4995.
    const float a = e * (1.0f - d) * 0.5f;
    SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix,
                     getPerspectiveTransform({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, {{{0, 0}, {1, 0}, {1 - a, 1}, {a, 1}}}));
    // The same trapezoid mirrored in y, using the same a, so both kinds of panel have equally long
    // narrowed edges.
    SetupMatrixValue(F::S_TransformMatrix150, F::P_TransformMatrix150,
                     getPerspectiveTransform({{{0, 1}, {1, 1}, {1, 0}, {0, 0}}}, {{{0, 1}, {1, 1}, {1 - a, 0}, {a, 0}}}));
    SetupVector4Value(F::S_Size, F::P_Size,
                      orvik::Vector4(static_cast<float>(output->width()), static_cast<float>(output->height()), 0, 0));
    // Comes last because the draw uses the properties written above.
    return ETEffectRVAdapter::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_1_47_0_Fold折叠);

}  // namespace ET
