/*
 * Draws long shadows in a single shader pass, with the numbers the shader needs worked out on the
 * CPU beforehand. Each DoBlit first checks whether there is anything to cast and, if not, copies
 * the input; otherwise it writes derived values over the material's properties and hands over to
 * ETEffect::DoBlit. The expanding versions ask for a larger canvas in Expand, then rescale the
 * length to that canvas while drawing. Since "_Iterations" is replaced by its converted value, the
 * parameters have to be set again before another draw.
 */
#include "effects/library/cat5_key/5_7_mxLongShadow/ETLongShadowEffects.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/effects/COMMath.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

namespace {

using F = ETShaderFactory;

// Entries of the fade table: entry k belongs to the point k / 150 of the shadow's length.
constexpr int kLongShadowFadeSteps = 150;

// The texture and angle rows open every schema in this file, so a change here moves or alters them
// for all four versions.
void AddLongShadowLeadingRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    // The slider runs past one turn in both directions. Where the angle goes through sine and
    // cosine, as in DrawCastWithFadeTable, 420 points the same way as 60.
    ETEffect::AddParamDesc(list, "_Degree", ETParamType::Double, "60", "0-360 度", ETEffect::CreateSliderStyle(-600, 600));
}

// The schema shared by 5_7_0, 5_7_1 and 5_7_2.
ETEffectParamList LongShadowSingleColourSchema() {
    ETEffectParamList list;
    AddLongShadowLeadingRows(list);
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Double, "0.3", "强度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "阿尔法", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Double, "0", "缩放", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Fill", ETParamType::Double, "1", "填充", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Solid", ETParamType::Double, "1", "固态", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Fade", ETParamType::Double, "1", "褪色", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

// Shared by every version: nothing to cast when the length is 0 or both opacities are 0.
bool LongShadowHasNothingToCast(float iterations, float opacity, float fill) {
    // The comparisons are exact, so a very small length still draws. Opacity 0 alone is not
    // enough: with "_Fill" at 1 the layer's own content still has to pass through the shader.
    return iterations == 0.0f || (opacity == 0.0f && fill == 0.0f);
}

// Both sides are converted before dividing, because an integer division would turn 1920 by 1080
// into 1 instead of about 1.78. The output must be non-null and have a height above 0.
double LongShadowRatio(const ETEffect::RenderTexturePtr& output) {
    return static_cast<double>(output->width()) / static_cast<double>(output->height());
}

}  // namespace

// ---- 5_7_0 ------------------------------------------------------------------------------------

std::string ETEffect_5_7_0_mxLongShadow::GetEffectDescription() { return "<5_7_0>[MX][长阴影]"; }
std::int32_t ETEffect_5_7_0_mxLongShadow::GetVersion() { return 20220516; }
ETEffectParamList ETEffect_5_7_0_mxLongShadow::GetParameters() { return LongShadowSingleColourSchema(); }

void ETEffect_5_7_0_mxLongShadow::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The test is on the shader ID, not the key text. Cubing leaves 0 and 1 where they are and
    // lowers what lies between: 0.5 is stored as 0.125. Calling this twice with an already stored
    // value would cube it again.
    if (shaderID == F::P_Solid) value = std::pow(value, 3.0);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_5_7_0_mxLongShadow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t passIndex, const ExtProducer& ext) {
    if (LongShadowHasNothingToCast(GetMatFloat(F::P_Iterations), GetMatFloat(F::P_Opacity), GetMatFloat(F::P_Fill)))
        return DoBlitByShaderID(F::P_InputTex, output, ext);
    // This goes through the override above, which passes it on unchanged because the ID is not
    // that of "_Solid".
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, LongShadowRatio(output));
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

// ---- shared by 5_7_1, 5_7_2 and 5_7_6 -----------------------------------------------------------

orvik::Vector2Int ETLongShadowExpandingBase::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // The length comes from the parameter because a draw overwrites the material's "_Iterations"
    // with the converted length, and sizing the canvas from that would make it too small.
    const double i = FindParam<double>("_Iterations", nrfi);
    if (i == 0.0) return sizeEntity.expandedSize;
    // The factor adds one length on each side of the layer: 0.3 gives 1.6, so a 1000 pixel width
    // becomes 1600. LengthOnEnlargedTexture undoes this growth for the shader.
    return ETMath::RoundToVector2Int(sizeEntity.expandedSize, static_cast<float>(i * 2.0 + 1.0));
}

// *status is written only when the result is true, so callers initialise it themselves and read it
// only after a copy.
bool ETLongShadowExpandingBase::CopiedWithoutShadow(const RenderTexturePtr& output, const ExtProducer& ext,
                                                   ETRenderStatus* status) {
    if (!LongShadowHasNothingToCast(GetMatFloat(F::P_Iterations), GetMatFloat(F::P_Opacity), GetMatFloat(F::P_Fill)))
        return false;
    *status = DoBlitByShaderID(F::P_InputTex, output, ext);
    return true;
}

// A length of 0.3 on a layer 1000 wide, enlarged to 1600, becomes 0.3 * 1000 / 1600 = 0.1875,
// which is the same 300 pixels. The width alone is enough because Expand applies one factor to
// both axes.
float ETLongShadowExpandingBase::LengthOnEnlargedTexture() const {
    const float iterations = GetMatFloat(F::P_Iterations);
    const auto size = ExpandSize();
    // A record without an enlarged width would divide by zero; the length is then kept.
    if (!size || size->expandedSize.x <= 0) return iterations;
    return iterations * static_cast<float>(size->oriRenderSize.x) / static_cast<float>(size->expandedSize.x);
}

void ETLongShadowExpandingBase::SetRatioWtoH(const RenderTexturePtr& output) {
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, LongShadowRatio(output));
}

ETRenderStatus ETLongShadowExpandingBase::DrawCastWithFadeTable(std::int64_t rfi, std::int64_t nrfi,
                                                               const RenderTexturePtr& output, const ExtProducer& ext) {
    // All four values are read before anything is written: "_Solid" and "_Iterations" are both
    // replaced below, and reading them later would smooth or shrink them a second time.
    const float solid = GetMatFloat(F::P_Solid);
    const float length = LengthOnEnlargedTexture();
    const float degree = GetMatFloat(F::P_Degree);
    const float fade = GetMatFloat(F::P_Fade);

    // Angle 0 gives (0, 1), 90 gives about (1, 0) and 60 gives about (0.87, 0.5), so sine belongs
    // to x and cosine to y.
    const float theta = degree * static_cast<float>(3.14159265358979323846 / 180.0);
    SetupVector4Value(F::S_Direction, F::P_Direction, orvik::Vector4(std::sin(theta), std::cos(theta), 0.0f, 0.0f));
    SetupDoubleValue(F::S_Solid, F::P_Solid, COMMath::SmoothStep(0.0f, 1.0f, solid));

    // One more slot than there are steps lets index k stand for k / 150 directly. Entry 0 keeps
    // its initial 0 and takes no part in the test for ones.
    std::vector<float> table(kLongShadowFadeSteps + 1, 0.0f);
    bool allOnes = true;
    for (int k = kLongShadowFadeSteps; k >= 1; --k) {
        table[static_cast<size_t>(k)] =
            COMMath::SmoothStep(0.0f, fade, static_cast<float>(k) / static_cast<float>(kLongShadowFadeSteps));
        // The comparison is exact, so a single entry below 1 selects pass 0. With the default fade
        // of 1, entry 75 is evaluated halfway along the curve and the table is not all ones.
        if (table[static_cast<size_t>(k)] != 1.0f) allOnes = false;
    }
    SetupFloatArrayValue(F::S_Values, F::P_Values, table);
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, length);
    SetRatioWtoH(output);
    // The qualified name calls the base version directly. A plain DoBlit would dispatch back to
    // the override that called this method and never end.
    return ETEffect::DoBlit(rfi, nrfi, output, allOnes ? 1 : 0, ext);
}

// ---- 5_7_1 ------------------------------------------------------------------------------------

std::string ETEffect_5_7_1_mxLongShadow::GetEffectDescription() { return "<5_7_1>[MX][长阴影]"; }
std::int32_t ETEffect_5_7_1_mxLongShadow::GetVersion() { return 20220531; }
ETEffectParamList ETEffect_5_7_1_mxLongShadow::GetParameters() { return LongShadowSingleColourSchema(); }

// The fade table and direction vector are not computed here: the shader receives "_Degree",
// "_Solid" and "_Fade" as stored, and the caller's passIndex is kept. "_Solid" is not cubed
// either, as that override belongs to 5_7_0 alone.
ETRenderStatus ETEffect_5_7_1_mxLongShadow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t passIndex, const ExtProducer& ext) {
    ETRenderStatus status = ETRenderStatus::Rendered;
    if (CopiedWithoutShadow(output, ext, &status)) return status;
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, LengthOnEnlargedTexture());
    SetRatioWtoH(output);
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

// ---- 5_7_2 ------------------------------------------------------------------------------------

std::string ETEffect_5_7_2_mxLongShadow::GetEffectDescription() { return "<5_7_2>[MX][长阴影]"; }
std::int32_t ETEffect_5_7_2_mxLongShadow::GetVersion() { return 20220531; }
ETEffectParamList ETEffect_5_7_2_mxLongShadow::GetParameters() { return LongShadowSingleColourSchema(); }

ETRenderStatus ETEffect_5_7_2_mxLongShadow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETRenderStatus status = ETRenderStatus::Rendered;
    if (CopiedWithoutShadow(output, ext, &status)) return status;
    // The pass is chosen from the fade table, which is why the caller's index is ignored.
    return DrawCastWithFadeTable(rfi, nrfi, output, ext);
}

// Seven of the arguments are doubles, so swapping two still compiles. The order here is opacity,
// scale, fill; the half-size versions take fill, scale, opacity. Call this before DoBlit, which
// reads its values back from the material.
void ETEffect_5_7_2_mxLongShadow::SetupParams(const TexturePtr& texture, double degree, const orvik::Color& color,
                                              double iter, double opac, double scale, double fill, double solid,
                                              double fade) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, texture, "");
    SetupDoubleValue(F::S_Degree, F::P_Degree, degree);
    SetupColorValue(F::S_Color, F::P_Color, color);
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, iter);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, opac);
    SetupDoubleValue(F::S_Scale, F::P_Scale, scale);
    SetupDoubleValue(F::S_Fill, F::P_Fill, fill);
    SetupDoubleValue(F::S_Solid, F::P_Solid, solid);
    SetupDoubleValue(F::S_Fade, F::P_Fade, fade);
}

// ---- 5_7_6 ------------------------------------------------------------------------------------

std::string ETEffect_5_7_6_mxLongShadow::GetEffectDescription() { return "<5_7_6>[MX][长阴影]"; }
std::int32_t ETEffect_5_7_6_mxLongShadow::GetVersion() { return 20240909; }

ETEffectParamList ETEffect_5_7_6_mxLongShadow::GetParameters() {
    ETEffectParamList list;
    AddLongShadowLeadingRows(list);
    AddParamDesc(list, "_Iterations", ETParamType::Double, "0.3", "强度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "阿尔法", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "0", "缩放", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Fill", ETParamType::Double, "1", "填充", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Solid", ETParamType::Double, "1", "固态", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Fade", ETParamType::Double, "1", "褪色", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,1,1,1", "颜色1");
    AddParamDesc(list, "_Color2", ETParamType::Color, "0,0,0,0", "颜色2");
    // The list stores the mode as text, "0" for the gradient and "1" for the radial form, and
    // SetupParams passes the same numbers as an integer.
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "模式", CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"梯度", "0"}, {"径向", "1"}}));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Range", ETParamType::Double, "0", "渐变范围", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    return list;
}

ETRenderStatus ETEffect_5_7_6_mxLongShadow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETRenderStatus status = ETRenderStatus::Rendered;
    // The copy and the draw both leave their result in status, so either outcome reaches the note
    // below.
    if (!CopiedWithoutShadow(output, ext, &status)) status = DrawCastWithFadeTable(rfi, nrfi, output, ext);
    statusNote_.Note(EffectName(), "shadow", status);
    // The real status goes no further than the note. Callers, including 5_7_7 when it falls back
    // to this effect, see Rendered whatever the draw reported.
    return ETRenderStatus::Rendered;
}

// Here the range comes before the angle, and the colours follow the fade instead of the angle as
// in 5_7_2.
void ETEffect_5_7_6_mxLongShadow::SetupParams(const TexturePtr& texture, double degree, double iter, double opac,
                                              double scale, double fill, double solid, double fade,
                                              const orvik::Color& _Color1, const orvik::Color& _Color2,
                                              std::int32_t _Type, const orvik::Vector4& _Position, double _Range,
                                              double _Angle) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, texture, "");
    SetupDoubleValue(F::S_Degree, F::P_Degree, degree);
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, iter);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, opac);
    SetupDoubleValue(F::S_Scale, F::P_Scale, scale);
    SetupDoubleValue(F::S_Fill, F::P_Fill, fill);
    SetupDoubleValue(F::S_Solid, F::P_Solid, solid);
    SetupDoubleValue(F::S_Fade, F::P_Fade, fade);
    SetupColorValue(F::S_Color1, F::P_Color1, _Color1);
    SetupColorValue(F::S_Color2, F::P_Color2, _Color2);
    SetupIntegerValue(F::S_Type, F::P_Type, _Type);
    SetupVector4Value(F::S_Position, F::P_Position, _Position);
    SetupDoubleValue(F::S_Range, F::P_Range, _Range);
    SetupDoubleValue(F::S_Angle, F::P_Angle, _Angle);
}

ET_REGISTER_EFFECT(ETEffect_5_7_0_mxLongShadow);
ET_REGISTER_EFFECT(ETEffect_5_7_1_mxLongShadow);
// ETEffect_5_7_1_mxLongShadow draws with the program of ETEffect_5_7_0_mxLongShadow.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_7_1_mxLongShadow, "ETEffect_5_7_0_mxLongShadow");
ET_REGISTER_EFFECT(ETEffect_5_7_2_mxLongShadow);
ET_REGISTER_EFFECT(ETEffect_5_7_6_mxLongShadow);

}  // namespace ET
