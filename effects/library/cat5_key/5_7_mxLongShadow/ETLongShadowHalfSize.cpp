/*
 * Draws long shadows in two passes, doing the costly part at half the input's size. The input's
 * alpha is extracted into a small R8 texture, pass 0 turns that into an RG16 texture, and pass 1
 * combines it with the rest into the output, optionally with a gradient texture. Each DoBlit
 * copies the input when there is nothing to cast, and falls back to a single-pass child effect
 * when the device lacks either texture format. The versions differ in the direction vector, fade
 * table and gradient they hand to the shared DrawHalfSize, which overwrites material properties,
 * so parameters are set anew before each draw.
 */
#include "effects/library/cat5_key/5_7_mxLongShadow/ETLongShadowHalfSize.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/ZRLogger.h"
#include "effects/framework/support/ETChildCast.h"
#include "common/effects/COMMath.h"
#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat5_key/5_26_RadialGradient/ETRadialGradientEffects.h"

namespace ET {

namespace {

using SF = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

// Entries of the full fade table (its last index).
constexpr int kHalfSizeFadeEntries = 150;
// Single-precision degrees to radians, as the single-pass versions convert.
constexpr float kHalfSizeDegToRad = static_cast<float>(3.14159265358979323846 / 180.0);

// The rows the versions share, in schema order.
void AddHalfSizeLeadingRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入纹理");
    ETEffect::AddParamDesc(list, "_Degree", ETParamType::Double, "60", "0-360 度", ETEffect::CreateSliderStyle(-600, 600));
}

// These five rows are kept together so that each version can place its own rows before and after
// them. The order of the calls is the order of the schema.
void AddHalfSizeShadowRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "阿尔法", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Double, "0", "缩放", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Fill", ETParamType::Double, "1", "填充", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Solid", ETParamType::Double, "1", "固态", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Fade", ETParamType::Double, "1", "褪色", ETEffect::CreateSliderStyle(0, 1));
}

void AddHalfSizeRatioRow(ETEffectParamList& list) {
    // The threshold is only stored on the material; no computation in this file depends on it.
    // 5_7_4 leaves this row out and has "_Amount" instead.
    ETEffect::AddParamDesc(list, "_Ratio", ETParamType::Double, "0.001", "阈值", ETEffect::CreateSliderStyle(0, 0.005));
}

// 5_7_3 and 5_7_5: the nine rows of 5_7_2, then the threshold.
ETEffectParamList HalfSizeSingleColourSchema() {
    ETEffectParamList list;
    AddHalfSizeLeadingRows(list);
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Double, "0.3", "强度", ETEffect::CreateSliderStyle(0, 1));
    AddHalfSizeShadowRows(list);
    AddHalfSizeRatioRow(list);
    return list;
}

// The direction of a shadow cast at `degree` + 180, with `z` as its third component.
orvik::Vector4 HalfSizeDirection(float degree, float z) {
    // The half turn reverses the direction: 60 becomes 240, giving about (-0.87, -0.5). The
    // fallback paths add the same 180 to the angle they pass to their child, so both paths cast
    // the same way.
    const float alpha = (degree + 180.0f) * kHalfSizeDegToRad;
    return {std::sin(alpha), std::cos(alpha), z, 0.0f};
}

}  // namespace

// ---- shared computations ------------------------------------------------------------------------

orvik::Vector2Int LongShadowGrownCanvas(double iterations, const orvik::Vector2Int& expanded) {
    // Takes the length as a parameter value, not the converted one. 0.015 gives the factor 1.03,
    // so 1000 pixels become 1030; 0.5 doubles the canvas. A length of exactly 0 skips the rounding
    // and keeps the size as it is.
    if (iterations == 0.0) return expanded;
    return ETMath::RoundToVector2Int(expanded, static_cast<float>(iterations * 2.0 + 1.0));
}

// The table is 151 long whatever `entries` says, so the shader array keeps its size. The curve is
// spread over the first n entries and the rest stay 0: with 80 entries, entry 40 is evaluated at
// 0.5, entry 80 at 1, and entries 81 to 150 are 0.
std::vector<float> LongShadowFadeTable(float fade, int entries) {
    std::vector<float> table(kHalfSizeFadeEntries + 1, 0.0f);
    // The minimum keeps the index inside the table. For zero or negative `entries` the loop below
    // does not run, so there is no division by n and the table is all zeros.
    const int n = std::min(entries, kHalfSizeFadeEntries);
    for (int k = n; k >= 1; --k)
        table[static_cast<size_t>(k)] = COMMath::SmoothStep(0.0f, fade, static_cast<float>(k) / static_cast<float>(n));
    return table;
}

// Brings any finite angle into the range from 0 up to but not including 360. The inner fmod keeps
// the sign of its argument, hence the added turn: -30 becomes 330, 750 becomes 30 and 360 becomes
// 0.
float LongShadowFoldedDegree(float degree) {
    return std::fabs(std::fmod(std::fmod(degree, 360.0f) + 360.0f, 360.0f));
}

// ---- the two-pass path --------------------------------------------------------------------------

template <class Base>
std::shared_ptr<ETEffect_3_8_0_extractColor> ETLongShadowHalfSizeDrawing<Base>::Get3_8_0() {
    return ETCachedChildAs<ETEffect_3_8_0_extractColor>(*this, "3_8_0");
}

// Both formats are required, R8 for the extracted alpha and RG16 for the result of pass 0. If
// either is missing, DoBlit uses the single-pass child and DrawHalfSize is not entered.
template <class Base>
bool ETLongShadowHalfSizeDrawing<Base>::HalfSizePathAvailable() {
    return COMTextureHelper::SupportsR8Texture() && COMTextureHelper::SupportsRG16Texture();
}

template <class Base>
bool ETLongShadowHalfSizeDrawing<Base>::CopiedWithoutShadow(const RenderTexturePtr& output, const ExtProducer& ext,
                                                            ETRenderStatus* status) {
    // The explicit this-> is needed because Base is a template parameter: without it the compiler
    // does not look for these names in the base class.
    const float iterations = this->GetMatFloat(SF::P_Iterations);
    const float opacity = this->GetMatFloat(SF::P_Opacity);
    const float fill = this->GetMatFloat(SF::P_Fill);
    // This is the same condition the single-pass versions test. Keep the two in step, or the
    // fallback child would decide differently from the effect that called it.
    if (!(iterations == 0.0f || (opacity == 0.0f && fill == 0.0f))) return false;
    *status = this->DoBlitByShaderID(SF::P_InputTex, output, ext);
    return true;
}

// Converts the length from a share of the original width to a share of the enlarged one. For 5_7_4
// with 0.015 on a layer grown from 1000 to 1030 the result is about 0.01456, still 15 pixels. Call
// it before DrawHalfSize, which stores the converted length in the property read here.
template <class Base>
float ETLongShadowHalfSizeDrawing<Base>::LengthOnEnlargedTexture() const {
    const float iterations = this->GetMatFloat(SF::P_Iterations);
    const auto size = this->ExpandSize();
    // A record without an enlarged width would divide by zero; the length is then kept.
    if (!size || size->expandedSize.x <= 0) return iterations;
    return iterations * static_cast<float>(size->oriRenderSize.x) / static_cast<float>(size->expandedSize.x);
}

// The caller sets "_Direction" first and passes solid and length as they were before any
// overwriting. An empty `gradient` means that no second texture is made and "_InputTexB" is left
// alone.
template <class Base>
ETRenderStatus ETLongShadowHalfSizeDrawing<Base>::DrawHalfSize(
    std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, const ExtProducer& ext, float solid,
    float length, const std::vector<float>& table, const std::function<void(const RenderTexturePtr&)>& gradient) {
    const auto input = this->GetMatTexture(SF::P_InputTex);
    this->SetupDoubleValue(SF::S_Solid, SF::P_Solid, COMMath::SmoothStep(0.0f, 1.0f, solid));
    this->SetupFloatArrayValue(SF::S_Values, SF::P_Values, table);
    this->SetupDoubleValue(SF::S_Iterations, SF::P_Iterations, length);
    // The aspect is taken from the full output, not from the half-size textures, whose halved
    // sides are rounded down and may differ slightly in proportion.
    this->SetupDoubleValue(SF::S_RatioWtoH, SF::P_RatioWtoH,
                           static_cast<double>(output->width()) / static_cast<double>(output->height()));

    // Integer division rounds down, so 1081 becomes 540. A null input gives 0 by 0 here instead of
    // being dereferenced.
    const int w = input ? input->width() / 2 : 0;
    const int h = input ? input->height() / 2 : 0;
    const RenderTexturePtr a = this->GetTemporary(w, h, 0, RenderTextureFormat::R8);
    const auto extract = Get3_8_0();
    // Only the alpha is needed to find the silhouette, which is why one 8-bit channel is enough
    // for this texture.
    extract->SetupParams(input, ETEffect_3_8_0_extractColor::Mode::输入RGBA_to_A);
    extract->DoBlit(rfi, nrfi, a, 0, ext);

    const RenderTexturePtr b = this->GetTemporary(w, h, 0, RenderTextureFormat::RG16);
    this->SetupUrlInputValue(SF::S_InputTexA, SF::P_InputTexA, a, "");
    // As in the single-pass versions, the qualified call avoids dispatching back to the DoBlit
    // override that led here. Pass 0 reads the alpha through "_InputTexA" and writes the RG16
    // texture.
    this->ETEffect::DoBlit(rfi, nrfi, b, 0, ext);
    // The alpha texture can go back now because pass 0 was its last reader; "_InputTexA" is
    // pointed at the next texture before pass 1 runs.
    this->ReleaseTemporary(a);

    RenderTexturePtr c;
    if (gradient) {
        // The gradient is drawn at half size too, but in the default format, since it carries
        // colour. It is made after the alpha has been released, so the two are not held at the
        // same time.
        c = this->GetTemporary(w, h);
        gradient(c);
        this->SetupUrlInputValue(SF::S_InputTexB, SF::P_InputTexB, c, "");
    }
    // The same slot now carries the result of pass 0. Leaving this out would make pass 1 sample
    // the alpha texture that has already been released.
    this->SetupUrlInputValue(SF::S_InputTexA, SF::P_InputTexA, b, "");
    this->ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    // Both remaining textures are inputs of pass 1, so they can be released only after that draw.
    this->ReleaseTemporary(b);
    if (c) this->ReleaseTemporary(c);
    // The results of the inner draws are not passed on; this path reports Rendered in every case.
    return ETRenderStatus::Rendered;
}

// The template bodies live in this source file, so only the bases instantiated here can be linked.
// Using the class with another base needs a further line.
template class ETLongShadowHalfSizeDrawing<ETEffectRVAdapter>;
template class ETLongShadowHalfSizeDrawing<ETEffect>;

// ---- 5_7_3 and 5_7_5 ------------------------------------------------------------------------------

std::shared_ptr<ETEffect_5_7_2_mxLongShadow> ETLongShadowHalfSizeEffect::Get5_7_2() {
    // The child is looked up by its key in this effect's cache, and is only asked for when the
    // half-size path is unavailable.
    return ETCachedChildAs<ETEffect_5_7_2_mxLongShadow>(*this, "5_7_2");
}

ETRenderStatus ETLongShadowHalfSizeEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETRenderStatus status = ETRenderStatus::Rendered;
    // This comes before the choice of path, so an empty shadow needs neither temporary textures
    // nor a child.
    if (CopiedWithoutShadow(output, ext, &status)) return status;
    const float solid = GetMatFloat(SF::P_Solid);
    const float degree = GetMatFloat(SF::P_Degree);
    const float fade = GetMatFloat(SF::P_Fade);
    const auto input = GetMatTexture(SF::P_InputTex);

    if (HalfSizePathAvailable()) {
        // The length must be taken before DrawHalfSize runs, as that call replaces "_Iterations"
        // with it.
        const float length = LengthOnEnlargedTexture();
        prepareEffectZoneInfo(nrfi);
        // The third component carries the angle folded into one turn, without the added 180: for
        // -30 the vector points along 150 while z is 330.
        SetupVector4Value(SF::S_Direction, SF::P_Direction, HalfSizeDirection(degree, LongShadowFoldedDegree(degree)));
        return DrawHalfSize(rfi, nrfi, output, ext, solid, length, LongShadowFadeTable(fade, kHalfSizeFadeEntries));
    }
    const auto child = Get5_7_2();
    // "_Iterations" is passed unconverted because the child does its own conversion to the
    // enlarged texture; passing the converted length would shrink it twice. The scale is fixed at
    // 0, and "_Ratio" has no counterpart in the child.
    child->SetupParams(input, degree + 180.0f, GetMatColor(SF::P_Color), GetMatFloat(SF::P_Iterations),
                       GetMatFloat(SF::P_Opacity), 0.0, GetMatFloat(SF::P_Fill), solid, fade);
    // The child repeats the test for an empty shadow on the same values, then picks its own pass,
    // so the 0 given here has no effect.
    return child->DoBlit(rfi, nrfi, output, 0, ext);
}

orvik::Vector2Int ETLongShadowHalfSizeEffect::ExpandResourceLayer(std::int64_t nrfi,
                                                                  const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Reads the parameter and not the material, where a draw may already have left the converted
    // length.
    return LongShadowGrownCanvas(FindParam<double>("_Iterations", nrfi), sizeEntity.expandedSize);
}

// Fill comes before scale and opacity here, the reverse of 5_7_2's SetupParams. All are doubles,
// so arguments copied from a call to the other effect compile with fill and opacity exchanged.
void ETLongShadowHalfSizeEffect::SetupParams(const TexturePtr& _InputTex, double _Degree, const orvik::Color& _Color,
                                             double _Iterations, double _Fill, double _Scale, double _Opacity,
                                             double _Solid, double _Fade, double _ratio) {
    SetupUrlInputValue(SF::S_InputTex, SF::P_InputTex, _InputTex, "");
    SetupDoubleValue(SF::S_Degree, SF::P_Degree, _Degree);
    SetupDoubleValue(SF::S_Iterations, SF::P_Iterations, _Iterations);
    SetupColorValue(SF::S_Color, SF::P_Color, _Color);
    SetupDoubleValue(SF::S_Scale, SF::P_Scale, _Scale);
    SetupDoubleValue(SF::S_Fill, SF::P_Fill, _Fill);
    SetupDoubleValue(SF::S_Solid, SF::P_Solid, _Solid);
    SetupDoubleValue(SF::S_Fade, SF::P_Fade, _Fade);
    SetupDoubleValue(SF::S_Opacity, SF::P_Opacity, _Opacity);
    SetupDoubleValue(SF::S_Ratio, SF::P_Ratio, _ratio);
}

std::string ETEffect_5_7_3_mxLongShadow::GetEffectDescription() { return "<5_7_3>[MX][长阴影]"; }
std::int32_t ETEffect_5_7_3_mxLongShadow::GetVersion() { return 20220531; }
ETEffectParamList ETEffect_5_7_3_mxLongShadow::GetParameters() { return HalfSizeSingleColourSchema(); }

std::string ETEffect_5_7_5_mxLongShadow::GetEffectDescription() { return "<5_7_5>[MX][长阴影][矢量锯齿]"; }
std::int32_t ETEffect_5_7_5_mxLongShadow::GetVersion() { return 20220531; }
ETEffectParamList ETEffect_5_7_5_mxLongShadow::GetParameters() { return HalfSizeSingleColourSchema(); }

// ---- 5_7_4 ----------------------------------------------------------------------------------------

std::string ETEffect_5_7_4_mxLongShadow::GetEffectDescription() { return "<5_7_4>[MX][长阴影][0.015~0.025强度适配]"; }
std::int32_t ETEffect_5_7_4_mxLongShadow::GetVersion() { return 20230531; }

ETEffectParamList ETEffect_5_7_4_mxLongShadow::GetParameters() {
    ETEffectParamList list;
    AddHalfSizeLeadingRows(list);
    AddParamDesc(list, "_Color", ETParamType::Color, "1,1,1,1", "颜色");
    // Over this narrow range the canvas grows by just 3 to 5 percent: the factor is 1.03 at 0.015
    // and 1.05 at 0.025.
    AddParamDesc(list, "_Iterations", ETParamType::Double, "0.015", "强度", CreateSliderStyle(0.015, 0.025));
    AddHalfSizeShadowRows(list);
    // The upper limit equals the last index of the fade table. The slider does not bind values set
    // through SetupParams, so DoBlit checks the limit again.
    AddParamDesc(list, "_Amount", ETParamType::Int, "80", "迭代次数", CreateSliderStyle(1, 150));
    return list;
}

orvik::Vector2Int ETEffect_5_7_4_mxLongShadow::Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return LongShadowGrownCanvas(FindParam<double>("_Iterations", nrfi), sizeEntity.expandedSize);
}

std::shared_ptr<ETEffect_5_7_2_mxLongShadow> ETEffect_5_7_4_mxLongShadow::Get5_7_2() {
    return ETCachedChildAs<ETEffect_5_7_2_mxLongShadow>(*this, "5_7_2");
}

ETRenderStatus ETEffect_5_7_4_mxLongShadow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETRenderStatus status = ETRenderStatus::Rendered;
    if (CopiedWithoutShadow(output, ext, &status)) return status;
    const float solid = GetMatFloat(SF::P_Solid);
    const float degree = GetMatFloat(SF::P_Degree);
    const float fade = GetMatFloat(SF::P_Fade);
    const auto input = GetMatTexture(SF::P_InputTex);

    if (HalfSizePathAvailable()) {
        const float length = LengthOnEnlargedTexture();
        // The third component is 0 here, while 5_7_3, 5_7_5 and 5_7_7 put the folded angle in it.
        SetupVector4Value(SF::S_Direction, SF::P_Direction, HalfSizeDirection(degree, 0.0f));
        // The table holds 150 entries beyond entry 0: a longer "_Amount" is drawn with all of them.
        int amount = GetMatInteger(SF::P_Amount);
        if (amount > kHalfSizeFadeEntries) {
            // The flag belongs to the instance and is not reset in this file, so the message
            // appears once and not on every draw. It is written before the clamp below, so that it
            // shows the amount that was asked for.
            if (!amountClampLogged_) {
                amountClampLogged_ = true;
                ZRLogger::LogError("长阴影 _Amount 超出范围，按 150 绘制 Effect=" + EffectName() +
                                   "; _Amount=" + std::to_string(amount));
            }
            amount = kHalfSizeFadeEntries;
        }
        // With the default of 80, the fade completes its curve at entry 80 and the entries after
        // it are 0, instead of being stretched over all 150.
        return DrawHalfSize(rfi, nrfi, output, ext, solid, length, LongShadowFadeTable(fade, amount));
    }
    const auto child = Get5_7_2();
    // "_Amount" is not passed on: the child builds its table over the full 150 steps.
    child->SetupParams(input, degree + 180.0f, GetMatColor(SF::P_Color), GetMatFloat(SF::P_Iterations),
                       GetMatFloat(SF::P_Opacity), 0.0, GetMatFloat(SF::P_Fill), solid, fade);
    return child->DoBlit(rfi, nrfi, output, 0, ext);
}

// The integer amount sits between the length and the fill, and fill again precedes opacity.
void ETEffect_5_7_4_mxLongShadow::SetupParams(const TexturePtr& _InputTex, double _Degree, const orvik::Color& _Color,
                                              double _Iterations, std::int32_t _Amount, double _Fill, double _Scale,
                                              double _Opacity, double _Solid, double _Fade) {
    SetupUrlInputValue(SF::S_InputTex, SF::P_InputTex, _InputTex, "");
    SetupDoubleValue(SF::S_Degree, SF::P_Degree, _Degree);
    SetupDoubleValue(SF::S_Iterations, SF::P_Iterations, _Iterations);
    SetupColorValue(SF::S_Color, SF::P_Color, _Color);
    SetupDoubleValue(SF::S_Scale, SF::P_Scale, _Scale);
    SetupDoubleValue(SF::S_Fill, SF::P_Fill, _Fill);
    SetupDoubleValue(SF::S_Solid, SF::P_Solid, _Solid);
    SetupDoubleValue(SF::S_Fade, SF::P_Fade, _Fade);
    SetupDoubleValue(SF::S_Opacity, SF::P_Opacity, _Opacity);
    SetupIntegerValue(SF::S_Amount, SF::P_Amount, _Amount);
}

// ---- 5_7_7 ----------------------------------------------------------------------------------------

std::string ETEffect_5_7_7_mxLongShadow::GetEffectDescription() { return "<5_7_7>[MX][长阴影][优化]"; }
std::int32_t ETEffect_5_7_7_mxLongShadow::GetVersion() { return 20240909; }

ETEffectParamList ETEffect_5_7_7_mxLongShadow::GetParameters() {
    ETEffectParamList list;
    AddHalfSizeLeadingRows(list);
    AddParamDesc(list, "_Iterations", ETParamType::Double, "0.3", "强度", CreateSliderStyle(0, 1));
    AddHalfSizeShadowRows(list);
    AddHalfSizeRatioRow(list);
    AddParamDesc(list, "_Color1", ETParamType::Color, "1,1,1,1", "颜色1");
    AddParamDesc(list, "_Color2", ETParamType::Color, "0,0,0,0", "颜色2");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"梯度", "0"}, {"径向", "1"}}));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_Range", ETParamType::Double, "0", "渐变范围", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    return list;
}

std::shared_ptr<ETEffect_5_7_6_mxLongShadow> ETEffect_5_7_7_mxLongShadow::Get5_7_6() {
    return ETCachedChildAs<ETEffect_5_7_6_mxLongShadow>(*this, "5_7_6");
}

// Works like 5_7_3 but colours the shadow from a gradient texture in place of "_Color". The
// gradient values are read up front because both the fallback child and the callback further down
// use them.
ETRenderStatus ETEffect_5_7_7_mxLongShadow::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    ETRenderStatus status = ETRenderStatus::Rendered;
    if (CopiedWithoutShadow(output, ext, &status)) return status;
    const float solid = GetMatFloat(SF::P_Solid);
    const float degree = GetMatFloat(SF::P_Degree);
    const float fade = GetMatFloat(SF::P_Fade);
    const auto input = GetMatTexture(SF::P_InputTex);
    const orvik::Color c1 = GetMatColor(SF::P_Color1);
    const orvik::Color c2 = GetMatColor(SF::P_Color2);
    const orvik::Vector4 p = GetMatVector(SF::P_Position);
    const float g = GetMatFloat(SF::P_Angle);
    const float r = GetMatFloat(SF::P_Range);
    const std::int32_t t = GetMatInteger(SF::P_Type);

    if (!HalfSizePathAvailable()) {
        const auto child = Get5_7_6();
        // The child takes the range before the angle, so r precedes g; the radial gradient below
        // takes them the other way round. The scale is again fixed at 0.
        child->SetupParams(input, degree + 180.0f, GetMatFloat(SF::P_Iterations), GetMatFloat(SF::P_Opacity), 0.0,
                           GetMatFloat(SF::P_Fill), solid, fade, c1, c2, t, p, r, g);
        return child->DoBlit(rfi, nrfi, output, 0, ext);
    }

    const float length = LengthOnEnlargedTexture();
    prepareEffectZoneInfo(nrfi);
    SetupVector4Value(SF::S_Direction, SF::P_Direction, HalfSizeDirection(degree, LongShadowFoldedDegree(degree)));
    // Capturing by reference is fine because DrawHalfSize runs the callback before it returns,
    // while these locals still exist. The target is the half-size colour texture, which
    // DrawHalfSize creates and releases.
    const auto drawGradient = [&](const RenderTexturePtr& target) {
        // Any value other than 0 selects the radial form, though the schema offers only 0 and 1.
        if (t != 0) {
            const auto radial = ETCachedChildAs<ETEffect_5_26_1_RadialGradient>(*this, "5_26_1");
            radial->SetupParams(input, c1, c2, g, r, orvik::Vector4(1, 1, 1, 1), p, 1.0, 1.0, 0, 0);
            radial->DoBlit(rfi, nrfi, target, 0, ext);
            return;
        }
        // The gradient ramp (another category's effect, set property by property in the order of
        // its SetupParams).
        const auto ramp = GetOrCreateCacheEffect("3_6_5");
        ramp->SetupUrlInputValue(SF::S_InputTex, SF::P_InputTex, input, "");
        // The two ends lie symmetrically about the centre, with c1 at 0.5 + r and c2 at 0.5 - r. A
        // range of 0.5 places them at 1 and 0, while the default range of 0 puts both at 0.5. The
        // angle is not worked into these points but set separately as "_Degree".
        ramp->SetupVector4Value(SF::S_Position, SF::P_Position, orvik::Vector4(0.5f, r + 0.5f, 0, 0));
        ramp->SetupColorValue(SF::S_Color, SF::P_Color, c1);
        ramp->SetupVector4Value(SF::S_Position2, SF::P_Position2, orvik::Vector4(0.5f, 0.5f - r, 0, 0));
        ramp->SetupColorValue(SF::S_ColorTo, SF::P_ColorTo, c2);
        ramp->SetupDoubleValue(SF::S_Opacity, SF::P_Opacity, 0.0);
        ramp->SetupDoubleValue(SF::S_Scale, SF::P_Scale, 1.0);
        ramp->SetupDoubleValue(SF::S_Degree, SF::P_Degree, g);
        ramp->SetupVector4Value(SF::S_Offset, SF::P_Offset, p);
        ramp->DoBlit(rfi, nrfi, target, 0, ext);
    };
    // Passing the callback makes DrawHalfSize fill "_InputTexB" between its two passes.
    return DrawHalfSize(rfi, nrfi, output, ext, solid, length, LongShadowFadeTable(fade, kHalfSizeFadeEntries),
                        drawGradient);
}

orvik::Vector2Int ETEffect_5_7_7_mxLongShadow::ExpandResourceLayer(std::int64_t nrfi,
                                                                   const Modrel::MdExpandSizeEntity& sizeEntity) {
    return LongShadowGrownCanvas(FindParam<double>("_Iterations", nrfi), sizeEntity.expandedSize);
}

ET_REGISTER_EFFECT(ETEffect_5_7_3_mxLongShadow);
ET_REGISTER_EFFECT(ETEffect_5_7_4_mxLongShadow);
ET_REGISTER_EFFECT(ETEffect_5_7_5_mxLongShadow);
ET_REGISTER_EFFECT(ETEffect_5_7_7_mxLongShadow);
// 5_7_4 draws with the program of 5_7_3, its copies counted by "_Amount"; 5_7_5 with the same
// program, its shadow's edges smoothed.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_7_4_mxLongShadow, "ETEffect_5_7_3_mxLongShadow", {"LONG_SHADOW_AMOUNT_ENTRIES", "1"});
// Both variants are built from the program of 5_7_3 and differ from it by one define each, so a
// change to that shader also reaches 5_7_4 and 5_7_5.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_7_5_mxLongShadow, "ETEffect_5_7_3_mxLongShadow", {"LONG_SHADOW_SMOOTH_EDGES", "1"});

}  // namespace ET
