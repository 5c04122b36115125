#include "effects/library/cat4_blur/4_135_directionblur/ETRotationDirectionBlur.h"

#include <stdexcept>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/debug/ETIOPlus.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

ETEffectParamList rotation_direction_blur::Parameters(bool iterations, bool sliders) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "模糊方向0～360",
                           sliders ? ETEffect::CreateSliderStyle(0, 360) : nullptr);
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "8", "模糊半径",
                           sliders ? ETEffect::CreateSliderStyle(0, 200) : nullptr);
    if (iterations) ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Int, "1", "模糊Blit次数");
    return list;
}

void ETRotationDirectionBlurBase::WriteRatioAndLoop(ETEffect& rot, double ratioHtoW, double ratioWtoH) {
    rot.SetupDoubleValue(F::S_RatioHtoW, F::P_RatioHtoW, ratioHtoW);
    rot.SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ratioWtoH);
    rot.SetupIntegerValue(F::S_Loop, F::P_Loop, 1);
    rot.SetupIntegerValue(F::S_LoopTransparent, F::P_LoopTransparent, 0);
}

void ETRotationDirectionBlurVector::WriteTurn(ETEffect& rot, float angle, float scale, double ratioHtoW,
                                              double ratioWtoH, bool /*second*/) {
    rot.SetupVector4Value(F::S_Rotation, F::P_Rotation, orvik::Vector4{0, 0, angle, 0});
    // The depth scale is 1, not 0: the transform inverts its matrix, and a zero depth scale makes
    // it singular, which would draw an empty frame. The turn about the view axis needs only x, y.
    rot.SetupVector4Value(F::S_Scale, F::P_Scale, orvik::Vector4{scale, scale, 1, 0});
    rot.SetupVector4Value(F::S_Anchor, F::P_Anchor, orvik::Vector4{0.5f, 0.5f, 0, 0});
    rot.SetupVector4Value(F::S_Position, F::P_Position, orvik::Vector4{0, 0, 0, 0});
    WriteRatioAndLoop(rot, ratioHtoW, ratioWtoH);
}

void ETRotationDirectionBlurDouble::WriteTurn(ETEffect& rot, float angle, float scale, double ratioHtoW,
                                              double ratioWtoH, bool second) {
    rot.SetupDoubleValue(F::S_Rotation, F::P_Rotation, angle);
    rot.SetupDoubleValue(F::S_ScaleX, F::P_ScaleX, scale);
    rot.SetupDoubleValue(F::S_ScaleY, F::P_ScaleY, scale);
    rot.SetupDoubleValue(F::S_AnchorX, F::P_AnchorX, 0.5);
    rot.SetupDoubleValue(F::S_AnchorY, F::P_AnchorY, 0.5);
    rot.SetupVector4Value(F::S_Position, F::P_Position, orvik::Vector4{0, 0, 0, 0});
    if (second) WriteRatioAndLoop(rot, ratioHtoW, ratioWtoH);
}

void ETRotationDirectionBlurBase::SaveStep(const char* label, const TexturePtr& tex, const ExtProducer& ext) {
    if (!ETDebug::CanSave(ETDebug::ETSaveLayerType::SaveBlit)) return;
    const std::string name = label;
    ETIOPlus::SaveToTemp("ETBlit/" + GetFrameTag({}, [name] { return name; }, ext), tex, true, false);
}

ETRenderStatus ETRotationDirectionBlurBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    if (!output) throw std::invalid_argument("方向模糊: the output texture is null");
    const TexturePtr source = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(source != nullptr, [] { return std::string("方向模糊没有输入纹理 _InputTex"); });
    const float theta = GetMatFloat(F::P_Rotation);
    const float radius = GetMatFloat(F::P_Radius);
    if (!(radius > 0)) {
        Blit(source, output);
        DebugSaveToTempForDoBlit(output, ext);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t w = output->width(), h = output->height();
    const double ratioHtoW = static_cast<double>(w) / static_cast<double>(h);
    const double ratioWtoH = static_cast<double>(h) / static_cast<double>(w);
    const RenderTexturePtr turned = GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default,
                                                 RenderTextureReadWrite::Default, 1, false);
    const std::shared_ptr<ETEffect> rot = RotationChild();
    const std::shared_ptr<ETEffect> blur = BlurChild();

    SaveStep("_rot_0_in.png", source, ext);
    WriteTurn(*rot, -90.0f - theta, 0.5f, ratioHtoW, ratioWtoH, false);
    rot->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, source, "");
    rot->DoBlit(rfi, nrfi, turned, 0, ext);
    SaveStep("_rot_0_out.png", turned, ext);
    SaveStep("_blur_0_in.png", turned, ext);

    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, turned, "");
    blur->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    blur->SetupDoubleValue(F::S_Intensity, F::P_Intensity, radius);
    blur->DoBlit(rfi, nrfi, output, 0, ext);
    SaveStep("_rot_0_in.png", output, ext);

    WriteTurn(*rot, 90.0f + theta, 2.0f, ratioHtoW, ratioWtoH, true);
    rot->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
    rot->DoBlit(rfi, nrfi, turned, 0, ext);
    SaveStep("_rot_0_out.png", turned, ext);

    Blit(turned, output);
    DebugSaveToTempForDoBlit(output, ext);
    ReleaseTemporary(turned);
    return ETRenderStatus::Rendered;
}

// 4_135_1 and 4_135_3 draw the copy pass of 4_135_0 and 4_135_2.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_135_1_directionblur, "ETEffect_4_135_0_directionblur");
ET_EFFECT_SHADER_VARIANT(ETEffect_4_135_3_directionblur, "ETEffect_4_135_2_directionblur");

}  // namespace ET
