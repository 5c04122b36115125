/*
 * Offers the linear gradient under several parameter schemas, with the points given as vectors or
 * as single coordinates, and in some with scale, turn and offset. Values are kept in the adapter
 * or passed to a cached 3_6_0 child; DoBlit then works out the final start and end points, writes
 * them into the child and lets it draw. Two kinds of turn are in use: TurnAboutMiddle pivots on
 * the middle of the two points, ETGradientRampTurnEffect on the centre of the output.
 */
#include "effects/library/cat3_colour/3_6_aeGradientRamp/ETGradientRampAdapters.h"

#include <cmath>
#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/math/Quaternion.h"

namespace ET {

namespace gradient_ramp {

// TRS scales first, then turns about z, then translates, so the translation itself is neither
// scaled nor turned.
orvik::Matrix4x4 PlaneTurn(const orvik::Vector3& translation, float degrees, float scale) {
    return orvik::Matrix4x4::TRS(translation, orvik::Quaternion::Euler(0.0f, 0.0f, degrees), {scale, scale, scale});
}

namespace {

// The split schemas: input, start X/Y, start colour, end X/Y, end colour and opacity, with the
// given slider defaults.
ETEffectParamList SplitParameters(const char* px, const char* py, const char* ax, const char* ay) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_PositionX", ETParamType::Double, px, "渐变起点-X", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_PositionY", ETParamType::Double, py, "渐变起点-Y", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "0,0,0,0", "起始颜色");
    ETEffect::AddParamDesc(list, "_AnchorX", ETParamType::Double, ax, "渐变终点-X", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_AnchorY", ETParamType::Double, ay, "渐变终点-Y", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_ColorTo", ETParamType::Color, "1,1,1,1", "结束颜色");
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "与原始图像混合", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

// 3_6_3, 3_6_4 and 3_6_5: the points as vectors with scale, rotation and offset.
ETEffectParamList TurnParameters() {
    // The default points lie level at mid-height, from x 0.25 to 0.75. 3_6_4 shares them but adds
    // a quarter turn when drawing, so the same defaults run from top to bottom there.
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Position", ETParamType::Vector4, "0.25, 0.5, 0, 0", "渐变起点");
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "0,0,0,0", "起始颜色");
    ETEffect::AddParamDesc(list, "_Position2", ETParamType::Vector4, "0.75, 0.5, 0, 0", "渐变终点");
    ETEffect::AddParamDesc(list, "_ColorTo", ETParamType::Color, "1,1,1,1", "结束颜色");
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "与原始图像混合", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Double, "1", "放大缩小", ETEffect::CreateSliderStyle(0, 30));
    ETEffect::AddParamDesc(list, "_Degree", ETParamType::Double, "0", "角度0-360", ETEffect::CreateSliderStyle(-360, 360));
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    return list;
}

float AspectOf(const ETEffect::RenderTexturePtr& output) {
    return static_cast<float>(output->width()) / static_cast<float>(output->height());
}

// The two points turned by m about their middle in a frame where y is divided by the aspect a;
// `point` says whether m's translation applies, `shift` is added after m. Returns the start and
// the end point.
std::pair<orvik::Vector4, orvik::Vector4> TurnAboutMiddle(float px, float py, float ax, float ay, float a,
                                                          const orvik::Matrix4x4& m, bool point,
                                                          const orvik::Vector2& shift) {
    // x is a fraction of the width and y of the height, so turning the raw values would distort
    // the line on an output that is not square. Dividing y by width / height puts both axes in
    // units of the picture's width: on a 2:1 output a y of 0.5 becomes 0.25.
    const float pyA = py / a, ayA = ay / a;
    const float cx = px + (ax - px) * 0.5f, cy = pyA + (ayA - pyA) * 0.5f;
    // Relative to the middle the two points are opposite vectors, so turning and scaling leave the
    // middle in place, and a scale of 0 brings both points onto it.
    const orvik::Vector3 ds{px - cx, pyA - cy, 0.0f}, de{ax - cx, ayA - cy, 0.0f};
    // MultiplyPoint3x4 adds m's translation, MultiplyVector leaves it out. Both points get the
    // same treatment, so a translation moves the line without changing its length or direction.
    const orvik::Vector3 s = point ? m.MultiplyPoint3x4(ds) : m.MultiplyVector(ds);
    const orvik::Vector3 e = point ? m.MultiplyPoint3x4(de) : m.MultiplyVector(de);
    // Multiplying by a turns y back into a fraction of the height. shift counts in picture widths
    // on both axes: on a 2:1 output a shift.y of 0.1 moves the points by 0.2 of the height.
    return {{cx + (s.x + shift.x), a * (cy + (s.y + shift.y)), 0.0f, 0.0f},
            {cx + (e.x + shift.x), a * (cy + (e.y + shift.y)), 0.0f, 0.0f}};
}

}  // namespace
}  // namespace gradient_ramp

// ---- 3_6_1 and 3_6_2 --------------------------------------------------------------------------

void ETGradientRampSplitAdapter::InitEffect() {
    ETEffect::InitEffect();
    // Fetched once and kept. The setters, NeedRetain and DrawChild go straight through ownEffect_,
    // so InitEffect has to run before them.
    ownEffect_ = GetOrCreateCacheEffect("3_6_0", "3_6_0");
}

bool ETGradientRampSplitAdapter::NeedRetain() { return ownEffect_->NeedRetain(); }

void ETGradientRampSplitAdapter::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                    const TexturePtr& value, const std::string& name) {
    ownEffect_->SetupUrlInputValue(key, shaderID, value, name);
}

void ETGradientRampSplitAdapter::SetupColorValue(const std::string& key, std::int32_t shaderID,
                                                 const orvik::Color& value) {
    ownEffect_->SetupColorValue(key, shaderID, value);
}

void ETGradientRampSplitAdapter::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    ownEffect_->SetupIntegerValue(key, shaderID, value);
}

// Writes both points on every call, right before the draw. The child overwrites its stored points
// when the canvas is enlarged, so this puts them back into the layer's own coordinates each time;
// input, colours and opacity stay as the setters left them.
ETRenderStatus ETGradientRampSplitAdapter::DrawChild(const orvik::Vector4& start, const orvik::Vector4& end,
                                                     std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                     std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    ownEffect_->SetupVector4Value(F::S_Position, F::P_Position, start);
    ownEffect_->SetupVector4Value(F::S_Position2, F::P_Position2, end);
    return ownEffect_->DoBlit(rfi, nrfi, output, passIndex, ext);
}

std::string ETEffect_3_6_1_aeGradientRamp::GetEffectDescription() { return "<3_6_1>[AE][梯度渐变拆XY]"; }
std::int32_t ETEffect_3_6_1_aeGradientRamp::GetVersion() { return 20220105; }
ETEffectParamList ETEffect_3_6_1_aeGradientRamp::GetParameters() {
    // The defaults run from corner to corner, the same line as the default points of 3_6_0.
    return gradient_ramp::SplitParameters("0", "0", "1", "1");
}

// The four coordinates go to the base setter and stay with this effect, where DoBlit reads them;
// any other number, such as _Opacity, goes to the child that draws with it.
void ETEffect_3_6_1_aeGradientRamp::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = ETShaderFactory;
    if (shaderID == F::P_PositionX || shaderID == F::P_PositionY || shaderID == F::P_AnchorX || shaderID == F::P_AnchorY)
        ETEffect::SetupDoubleValue(key, shaderID, value);
    else
        OwnEffect()->SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_3_6_1_aeGradientRamp::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t passIndex,
                                                     const ExtProducer& ext) {
    using F = ETShaderFactory;
    return DrawChild({GetMatFloat(F::P_PositionX), GetMatFloat(F::P_PositionY), 0.0f, 0.0f},
                     {GetMatFloat(F::P_AnchorX), GetMatFloat(F::P_AnchorY), 0.0f, 0.0f}, rfi, nrfi, output, passIndex,
                     ext);
}

std::string ETEffect_3_6_2_aeGradientRamp::GetEffectDescription() { return "<3_6_2>[AE][梯度渐变拆XY缩放旋转]"; }
std::int32_t ETEffect_3_6_2_aeGradientRamp::GetVersion() { return 20220129; }
ETEffectParamList ETEffect_3_6_2_aeGradientRamp::GetParameters() {
    ETEffectParamList list = gradient_ramp::SplitParameters("0.25", "0.5", "0.75", "0.5");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "放大缩小", CreateSliderStyle(0, 30));
    AddParamDesc(list, "_Degree", ETParamType::Double, "0", "角度0-360", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_X1", ETParamType::Double, "0", "偏移X", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_Y1", ETParamType::Double, "0", "偏移Y", CreateSliderStyle(-2, 2));
    return list;
}

// Picks values by key, not by shader id. Turn, scale and offset stay in fields for DoBlit;
// everything else goes to the child, the four coordinates included, which is why DoBlit reads
// those from the child and not from this effect as 3_6_1 does.
void ETEffect_3_6_2_aeGradientRamp::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == "_Degree")
        degree = static_cast<float>(value);
    else if (key == "_Scale")
        scale = static_cast<float>(value);
    else if (key == "_X1")
        x1 = static_cast<float>(value);
    else if (key == "_Y1")
        y1 = static_cast<float>(value);
    else
        OwnEffect()->SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_3_6_2_aeGradientRamp::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t passIndex,
                                                     const ExtProducer& ext) {
    using F = ETShaderFactory;
    const ETEffect& child = *OwnEffect();
    const float a = gradient_ramp::AspectOf(output);
    // The offset is added after the turn, in the frame of picture heights.
    const auto [start, end] = gradient_ramp::TurnAboutMiddle(
        child.GetMatFloat(F::P_PositionX), child.GetMatFloat(F::P_PositionY), child.GetMatFloat(F::P_AnchorX),
        child.GetMatFloat(F::P_AnchorY), a, gradient_ramp::PlaneTurn({0.0f, 0.0f, 0.0f}, degree, scale), false,
        {x1, y1});
    // The turned points land in _Position and _Position2, while the source coordinates keep their
    // own ids in the child, so a repeated draw starts from the same line and the turn does not add
    // up.
    return DrawChild(start, end, rfi, nrfi, output, passIndex, ext);
}

// ---- 3_6_3 and 3_6_5 --------------------------------------------------------------------------

std::shared_ptr<ETEffect_3_6_0_aeGradientRamp> ETGradientRampTurnEffect::OwnEffect() {
    // The cast is needed because SetupParams belongs to the concrete class. It gives an empty
    // pointer for an effect of another type, so the key has to yield exactly this class.
    return std::dynamic_pointer_cast<ETEffect_3_6_0_aeGradientRamp>(GetOrCreateCacheEffect("3_6_0", "3_6_0"));
}

void ETGradientRampTurnEffect::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Position,
                                           const orvik::Color& _Color, const orvik::Vector4& _Position2,
                                           const orvik::Color& _ColorTo, double _Opacity, double _Scale,
                                           double _Degree, const orvik::Vector4& _Offset) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupVector4Value(F::S_Position, F::P_Position, _Position);
    SetupColorValue(F::S_Color, F::P_Color, _Color);
    SetupVector4Value(F::S_Position2, F::P_Position2, _Position2);
    SetupColorValue(F::S_ColorTo, F::P_ColorTo, _ColorTo);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, _Opacity);
    SetupDoubleValue(F::S_Scale, F::P_Scale, _Scale);
    SetupDoubleValue(F::S_Degree, F::P_Degree, _Degree);
    SetupVector4Value(F::S_Offset, F::P_Offset, _Offset);
}

ETRenderStatus ETGradientRampTurnEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t passIndex, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const orvik::Vector4 p = GetMatVector(F::P_Position), p2 = GetMatVector(F::P_Position2);
    const orvik::Vector4 c0 = GetMatVector(F::P_Color), c1 = GetMatVector(F::P_ColorTo);
    const float opacity = GetMatFloat(F::P_Opacity), s = GetMatFloat(F::P_Scale), d = GetMatFloat(F::P_Degree);
    const orvik::Vector4 o = GetMatVector(F::P_Offset);
    // Exact multiples of 180 are moved by 0.001 degrees: 0 becomes 0.001 and -180 becomes
    // -179.999, while other angles pass unchanged. The default points, both at y 0.5, therefore
    // get slightly different y values even at _Degree 0.
    const float theta = std::fmod(d, 180.0f) == 0.0f ? d + 0.001f : d;

    const float w = static_cast<float>(output->width()), h = static_cast<float>(output->height());
    const orvik::Matrix4x4 m = gradient_ramp::PlaneTurn({0.0f, 0.0f, 0.0f}, theta, s);
    // The turn works in pixels from the centre of the output, so it pivots on (0.5, 0.5) and not
    // on the middle of the points. With _Scale 2 and _Degree 0 on a 1000 by 500 output, a start of
    // (0.25, 0.5) becomes about (-500, 0) and an end of (0.75, 0.5) about (500, 0).
    const orvik::Vector3 f = m.MultiplyVector({(p.x - 0.5f) * w, (p.y - 0.5f) * h, 0.0f});
    const orvik::Vector3 g = m.MultiplyVector({(p2.x - 0.5f) * w, (p2.y - 0.5f) * h, 0.0f});

    const std::shared_ptr<ETEffect_3_6_0_aeGradientRamp> child = OwnEffect();
    // Dividing by the size and adding 0.5 leads back to fractions: -500 and 500 give x 0 and 1.
    // The offset joins after the turn, so it is neither scaled nor turned, and an _Offset y of 0.1
    // moves the line by a tenth of the height.
    child->SetupParams(input, {(f.x + o.x * w) / w + 0.5f, (f.y + o.y * h) / h + 0.5f, 0.0f, 0.0f}, c0,
                       {(g.x + o.x * w) / w + 0.5f, (g.y + o.y * h) / h + 0.5f, 0.0f, 0.0f}, c1,
                       static_cast<double>(opacity));
    return child->DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_3_6_3_aeGradientRamp, "<3_6_3>[AE][梯度渐变缩放旋转]", 20220501,
                         gradient_ramp::TurnParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_3_6_5_aeGradientRamp, "<3_6_5>[AE][梯度渐变缩放旋转]", 20240911,
                         gradient_ramp::TurnParameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_3_6_5_aeGradientRamp, "ETEffect_3_6_3_aeGradientRamp");

// ---- 3_6_4 -------------------------------------------------------------------------------------

std::string ETEffect_3_6_4_aeGradientRamp::GetEffectDescription() {
    return "<3_6_4>[AE][梯度渐变缩放旋转][顺时针旋转，默认上黑下白]";
}
std::int32_t ETEffect_3_6_4_aeGradientRamp::GetVersion() { return 20230511; }
ETEffectParamList ETEffect_3_6_4_aeGradientRamp::GetParameters() { return gradient_ramp::TurnParameters(); }

// Asks the cache on each use instead of keeping a pointer. What the setters store reaches DoBlit
// through the child, so the same key pair has to lead to the same instance.
std::shared_ptr<ETEffect> ETEffect_3_6_4_aeGradientRamp::OwnEffect() { return GetOrCreateCacheEffect("3_6_0", "3_6_0"); }

bool ETEffect_3_6_4_aeGradientRamp::NeedRetain() { return OwnEffect()->NeedRetain(); }

void ETEffect_3_6_4_aeGradientRamp::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                       const TexturePtr& value, const std::string& name) {
    OwnEffect()->SetupUrlInputValue(key, shaderID, value, name);
}

void ETEffect_3_6_4_aeGradientRamp::SetupColorValue(const std::string& key, std::int32_t shaderID,
                                                    const orvik::Color& value) {
    OwnEffect()->SetupColorValue(key, shaderID, value);
}

void ETEffect_3_6_4_aeGradientRamp::SetupVector4Value(const std::string& key, std::int32_t shaderID,
                                                      const orvik::Vector4& value) {
    // _Offset stays here because DoBlit builds it into the matrix; the points and other vectors
    // are stored in the child.
    if (shaderID == ETShaderFactory::P_Offset)
        offset = value;
    else
        OwnEffect()->SetupVector4Value(key, shaderID, value);
}

void ETEffect_3_6_4_aeGradientRamp::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == "_Degree")
        degree = static_cast<float>(value);
    else if (key == "_Scale")
        scale = static_cast<float>(value);
    else
        OwnEffect()->SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_3_6_4_aeGradientRamp::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t passIndex,
                                                     const ExtProducer& ext) {
    using F = ETShaderFactory;
    const std::shared_ptr<ETEffect> child = OwnEffect();
    const orvik::Vector4 p = child->GetMatVector(F::P_Position), p2 = child->GetMatVector(F::P_Position2);
    // The added 90 degrees make the line vertical at _Degree 0: on a 2:1 output the default points
    // (0.25, 0.5) and (0.75, 0.5) become (0.5, 0) and (0.5, 1). The offset travels as the matrix's
    // translation, hence the true and the zero shift; its y counts in picture widths, not in
    // heights as in 3_6_3.
    const auto [start, end] = gradient_ramp::TurnAboutMiddle(
        p.x, p.y, p2.x, p2.y, gradient_ramp::AspectOf(output),
        gradient_ramp::PlaneTurn({offset.x, offset.y, 0.0f}, degree + 90.0f, scale), true, {0.0f, 0.0f});
    child->SetupVector4Value(F::S_Position, F::P_Position, start);
    child->SetupVector4Value(F::S_Position2, F::P_Position2, end);
    return child->DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_6_1_aeGradientRamp);
ET_REGISTER_EFFECT(ETEffect_3_6_2_aeGradientRamp);
ET_EFFECT_SHADER_VARIANT(ETEffect_3_6_2_aeGradientRamp, "ETEffect_3_6_1_aeGradientRamp");
ET_REGISTER_EFFECT(ETEffect_3_6_4_aeGradientRamp);
ET_EFFECT_SHADER_VARIANT(ETEffect_3_6_4_aeGradientRamp, "ETEffect_3_6_3_aeGradientRamp");

}  // namespace ET
