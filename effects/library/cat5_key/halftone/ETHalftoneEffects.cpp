/*
 * Turns the parameters of five halftone effects into the values their shaders read, and runs their
 * passes. Parameters arrive one at a time through the Setup methods, which rewrite a few on the
 * way: an angle becomes rotation vectors, a size also sets a child's blur strength. DoBlit reads
 * back what was stored, so the input texture and parameters have to be set before it runs. The
 * dots and lines share two helpers and draw one pass, the nets draw over a child's blur, and the
 * CMYK screens chain two passes and may end in a blur child.
 */
#include "effects/library/cat5_key/halftone/ETHalftoneEffects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "platform/gpu/Texture.h"

namespace ET {

namespace {

using F = ETShaderFactory;

// The schema of the dots and lines; only the default of "_Phase" differs.
ETEffectParamList HalftoneScreenParameters(const char* phaseDefault) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Cells across the picture's width. HalftoneScreenBlit divides by it, and the slider's lower
    // end of 1 keeps the divisor above zero.
    ETEffect::AddParamDesc(list, "_Amount", ETParamType::Double, "100.0", "数量", ETEffect::CreateSliderStyle(1, 500));
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "0.5", "强度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "45.0", "角度", ETEffect::CreateSliderStyle(0, 1440));
    ETEffect::AddParamDesc(list, "_Phase", ETParamType::Double, phaseDefault, "相位",
                           ETEffect::CreateSliderStyle(-100, 100));
    ETEffect::AddParamDesc(list, "_Shadow", ETParamType::Color, "0.0666, 0.2, 0.3333, 1.0", "颜色1");
    ETEffect::AddParamDesc(list, "_Highlight", ETParamType::Color, "1.0, 0.9333, 0.8666, 1.0", "颜色2");
    ETEffect::AddParamDesc(list, "_Limit", ETParamType::Int, "0", "减半隐藏");
    return list;
}

// "_Angle" of the dots and lines: the screen rotation and its inverse; false for other keys.
bool HalftoneScreenAngle(ETEffect& e, std::int32_t shaderID, double v) {
    // Matches by shader ID, not by the key string. False tells the calling SetupDoubleValue to
    // pass the value on to the base.
    if (shaderID != static_cast<int>(F::P_Angle)) return false;
    // fmod keeps the sign of its first operand, so a can be negative: 45 gives 315, 400 gives -40
    // and -30 gives 30.
    const double a = std::fmod(360.0 - v, 360.0);
    const float theta1 = static_cast<float>(a * -3.1415926 / 180.0);
    // The two angles add up to -360 degrees, so their cosines agree and their sines are opposite.
    // For 45 they are -315 and -45 degrees, giving (0.7071, 0.7071) and (0.7071, -0.7071).
    const float theta2 = static_cast<float>((360.0 - a) * -3.1415926 / 180.0);
    const float angle = static_cast<float>(v);
    // The third component carries the angle as sent: 400 stays 400, although the rotation is that
    // of 40 degrees.
    e.SetupVector4Value(F::S_Rotation, F::P_Rotation, {std::cos(theta1), std::sin(theta1), angle, 0.0f});
    e.SetupVector4Value(F::S_Rotation1, F::P_Rotation1, {std::cos(theta2), std::sin(theta2), angle, 0.0f});
    return true;
}

// The cell grid of the dots and lines from the input texture's size; pass 0 whatever was asked.
ETRenderStatus HalftoneScreenBlit(ETEffect& e, std::int64_t rfi, std::int64_t nrfi,
                                  const ETEffect::RenderTexturePtr& output, const ETEffect::ExtProducer& ext) {
    // Without a texture handed in, the material holds the shader's shared black default.
    const ETEffect::TexturePtr input = e.GetMatTexture(F::P_InputTex);
    // Has to come before the size is read below. The tests expect an exception here, with nothing
    // drawn.
    ETDebug::Assert(input != nullptr && input != orvik::gpu::Texture2D::blackTexture(), [&e] { return "半色调 " + e.EffectName() + " 缺少输入纹理 _InputTex"; });
    const float w = static_cast<float>(input->width());
    const float h = static_cast<float>(input->height());
    const float amount = e.GetMatFloat(F::P_Amount);
    // Width of a cell in input pixels, used for both axes so that cells are square. 1920 x 1080
    // with 100 cells gives 19.2 pixels, tile sizes 0.01 and 0.0178, and half extents of 50 and
    // 28.125 cells.
    const float tile = w / amount;
    e.SetupVector4Value(F::S_TileSize, F::P_TileSize, {tile / w, tile / h, w * 0.5f / tile, h * 0.5f / tile});
    e.SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, static_cast<double>(w / h));
    // The qualified name calls the base version directly. A plain e.DoBlit would dispatch to the
    // class's override, which calls this helper again without end.
    e.ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

}  // namespace

// ---- 5_12_0, 5_12_1, 5_13_0 --------------------------------------------------------------------

#define ET_HALFTONE_SCREEN_DEFINITIONS(Class)                                                                   \
    void Class::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {                 \
        if (!HalftoneScreenAngle(*this, shaderID, value)) ETEffect::SetupDoubleValue(key, shaderID, value);     \
    }                                                                                                           \
    ETRenderStatus Class::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,          \
                                 std::int32_t /*passIndex*/, const ExtProducer& ext) {                          \
        return HalftoneScreenBlit(*this, rfi, nrfi, output, ext);                                               \
    }

ETEffectParamList ETEffect_5_12_0_halftoneDots::GetParameters() { return HalftoneScreenParameters("0.5"); }
std::string ETEffect_5_12_0_halftoneDots::GetEffectDescription() { return "<5_12_0>[半色调点]"; }
std::int32_t ETEffect_5_12_0_halftoneDots::GetVersion() { return 20220906; }
// Supplies the bodies that ET_HALFTONE_SCREEN_OPERATIONS declares in the class. The signatures in
// the two macros have to change together.
ET_HALFTONE_SCREEN_DEFINITIONS(ETEffect_5_12_0_halftoneDots)
ET_REGISTER_EFFECT(ETEffect_5_12_0_halftoneDots);

ETEffectParamList ETEffect_5_12_1_halftoneDots::GetParameters() { return HalftoneScreenParameters("0.5"); }
std::string ETEffect_5_12_1_halftoneDots::GetEffectDescription() { return "<5_12_1>[半色调点][grayOpt]"; }
std::int32_t ETEffect_5_12_1_halftoneDots::GetVersion() { return 20231020; }
ET_HALFTONE_SCREEN_DEFINITIONS(ETEffect_5_12_1_halftoneDots)
ET_REGISTER_EFFECT(ETEffect_5_12_1_halftoneDots);

ETEffectParamList ETEffect_5_13_0_halftoneLines::GetParameters() { return HalftoneScreenParameters("0.0"); }
std::string ETEffect_5_13_0_halftoneLines::GetEffectDescription() { return "<5_13_0>[半色调线]"; }
std::int32_t ETEffect_5_13_0_halftoneLines::GetVersion() { return 20220906; }
ET_HALFTONE_SCREEN_DEFINITIONS(ETEffect_5_13_0_halftoneLines)
ET_REGISTER_EFFECT(ETEffect_5_13_0_halftoneLines);

#undef ET_HALFTONE_SCREEN_DEFINITIONS

// ---- 5_16_0 ------------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_16_0_halftoneNets::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0.0, 0.0", "center");
    AddParamDesc(list, "_Size", ETParamType::Double, "20.0", "大小", CreateSliderStyle(1, 255));
    AddParamDesc(list, "_BackgroundColor", ETParamType::Color, "0.0, 0.0, 0.0, 1.0", "background color");
    // Each pair holds a label and its number as text. The numbers do not mean the same as in
    // "_Fill" below: 2 is the tinted source here and none there.
    AddParamDesc(list, "_BackgroundFill", ETParamType::Int, "0", "background fill",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"color", "0"}, {"tile", "1"}, {"source（tinted）", "2"}, {"knockout", "3"}}));
    AddParamDesc(list, "_Color", ETParamType::Color, "1.0, 1.0, 1.0, 1.0", "squares color");
    AddParamDesc(list, "_Fill", ETParamType::Int, "0", "squares fill",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                     {"color", "0"}, {"tile", "1"}, {"none", "2"}, {"knockout", "3"}}));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    return list;
}
std::string ETEffect_5_16_0_halftoneNets::GetEffectDescription() { return "<5_16_0>[半色调网格]"; }
std::int32_t ETEffect_5_16_0_halftoneNets::GetVersion() { return 20230703; }

// The Setup methods and DoBlit all reach the child through this call, so a strength or texture set
// earlier is in place when the child draws.
std::shared_ptr<ETEffect> ETEffect_5_16_0_halftoneNets::Effect_4_6_5() { return GetOrCreateCacheEffect("4_6_5", "4_6_5"); }

void ETEffect_5_16_0_halftoneNets::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                      const TexturePtr& value, const std::string& name) {
    if (key == "_InputTex") Effect_4_6_5()->SetupUrlInputValue(key, shaderID, value, name);
    ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

void ETEffect_5_16_0_halftoneNets::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The negative power gives small squares a high intensity and large ones a low one: size 1
    // gives 409.7, 20 about 46.63 and 255 about 10.06.
    if (key == "_Size")
        Effect_4_6_5()->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 406.0 * std::pow(value, -0.75) + 3.7);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_5_16_0_halftoneNets::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                    const RenderTexturePtr& output, std::int32_t passIndex,
                                                    const ExtProducer& ext) {
    const RenderTexturePtr temp = GetTemporary(output->width(), output->height(), 0);
    // Runs first because the nets pass samples what it draws. Its status is not looked at.
    Effect_4_6_5()->DoBlit(rfi, nrfi, temp, passIndex, ext);
    ETEffect::SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, temp, "");
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
    // Released only after the draw that reads it, which is why the status waits in a local.
    ReleaseTemporary(temp);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_5_16_0_halftoneNets);

// ---- 5_90_0 ------------------------------------------------------------------------------------

ETEffectParamList ETEffect_5_90_0_halftoneCMYK::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "ZR_Adjust_Contrast_Film.png", "对比度lut");
    AddParamDesc(list, "_Amount", ETParamType::Double, "100.0", "数量", CreateSliderStyle(1, 500));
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

// The rotation uses the reduced sum or difference, while the last component keeps the angle
// argument as it came, without start. For 315, start 0 and clockwise, t is 5.4978 and the result
// (0.7071, 0.7071, -5.4978, 315).
orvik::Vector4 ETEffect_5_90_0_halftoneCMYK::BuildRotateInfo(double angle, double start, bool clockwise) {
    const double a = clockwise ? angle + start : 360.0 - start - angle;
    // The divisor turns degrees into radians. The sign survives fmod, so -30 gives t = -0.5236 and
    // a third component of 0.5236.
    const float t = static_cast<float>(std::fmod(a, 360.0) / 57.29577951308232);
    return {std::cos(t), std::sin(-t), -t, static_cast<float>(angle)};
}

void ETEffect_5_90_0_halftoneCMYK::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == static_cast<int>(F::P_Angle)) {
        const double a = value;
        // The eight vectors form four pairs, one for each screen. The second of a pair is built
        // from 360 minus the first angle, which keeps the cosine and flips the sine, and so undoes
        // the first rotation. With 45 the last pair uses 120 and 240 degrees.
        SetupVector4Value(F::S_Rotation, F::P_Rotation, BuildRotateInfo(a, 0, true));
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
        // No shader value is written here; DoBlit uses the field to choose its branch and to scale
        // the child's strength.
        _blur = value;
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

// One temporary is enough in both branches, because the output doubles as an intermediate target
// when a blur follows. No step reads the texture it writes: the image goes output, temporary,
// output with blur, and temporary, output without.
ETRenderStatus ETEffect_5_90_0_halftoneCMYK::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                    const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                    const ExtProducer& ext) {
    RenderTexturePtr temp;
    // Only this strength picks the branch: with "_Radius" 0 the child still runs, at intensity 0.
    if (_blur > 0) {
        const float r = GetMatFloat(F::P_Radius);
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        temp = GetTemporary(output->width(), output->height(), 0);
        // Pass 1 also reads "_InputTex", so the key is pointed at what pass 0 has just drawn.
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
        ETEffect::DoBlit(rfi, nrfi, temp, 1, ext);
        const auto child = GetOrCreateCacheEffect("4_6_8");
        child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, temp, "");
        // Radius 5 with blur 0.2 maps to 10. Radius 10 with blur 1 maps to 100, which the cap
        // below cuts to 20.
        const float mapped = static_cast<float>(
            ETMath::MapValue(0, 10, r, 0, static_cast<double>(static_cast<float>(_blur) * 100.0f)));
        child->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(std::min(20.0f, mapped)));
        child->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
        // Draws over the pass 0 image, which is no longer needed. The child gets an empty ext
        // instead of the caller's, and its status is dropped.
        child->DoBlit(rfi, nrfi, output, 0, {});
    } else {
        temp = GetTemporary(output->width(), output->height(), 0);
        ETEffect::DoBlit(rfi, nrfi, temp, 0, ext);
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, temp, "");
        ETEffect::DoBlit(rfi, nrfi, output, 1, ext);
    }
    ReleaseTemporary(temp);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_90_0_halftoneCMYK);

}  // namespace ET
