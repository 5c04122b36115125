/*
 * Five variants of a mosaic effect, each with a description, a version number, a parameter list
 * and a registration at the end. The variants differ mainly in how "_Number" becomes the value the
 * shader receives. 5_40_1 passes it on unchanged, 5_40_2 scales it by the output size and lets a
 * cached 5_40_1 do the drawing, and 5_40_3 and 5_40_4 replace it with a reciprocal just before the
 * draw. Values that depend on the output are computed inside DoBlit, because the target is only
 * known there, so parameters must be set before the draw.
 */
#include "effects/library/cat5_key/5_40_pixelation/ETPixelationEffects.h"

#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using PixelF = ETShaderFactory;

namespace {

// The layout of 5_40_1 .. 5_40_4; they differ in the default and slider of "_Number".
ETEffectParamList PixelationNumberSchema(const char* numberDefault, double sliderMin, double sliderMax) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Number", ETParamType::Double, numberDefault, "大小",
                           ETEffect::CreateSliderStyle(sliderMin, sliderMax));
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "0", "0 不变, 1 锐化");
    return list;
}

// "_RatioWtoH" = width / height of the output, in double precision.
void SetupPixelationRatio(ETEffect& e, const ETEffect::RenderTexturePtr& output) {
    // Both sides are cast before dividing, since an integer quotient would turn 1920 x 1080 into 1
    // instead of about 1.78.
    e.SetupDoubleValue(PixelF::S_RatioWtoH, PixelF::P_RatioWtoH,
                       static_cast<double>(output->width()) / static_cast<double>(output->height()));
}

// 5_40_3 and 5_40_4 send "_Number" = 1 / (3 size), in single precision: the cells across.
void SendPixelationReciprocal(ETEffect& e, float size) {
    // A size of 0.1 sends 1 / 0.3, about 3.33, so a larger size means fewer cells. Callers must
    // rule out size 0 first, as both DoBlit methods here do.
    e.SetupDoubleValue(PixelF::S_Number, PixelF::P_Number, static_cast<double>(1.0f / (3.0f * size)));
}

}  // namespace

// ---- 5_40_0 --------------------------------------------------------------------------------------

std::string ETEffect_5_40_0_pixelation::GetEffectDescription() { return "<5_40_0>[马赛克]"; }
std::int32_t ETEffect_5_40_0_pixelation::GetVersion() { return 20211021; }
ETEffectParamList ETEffect_5_40_0_pixelation::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // Cells are counted separately across and down, so this variant needs no width to height
    // ratio, unlike the ones built on "_Number".
    AddParamDesc(list, "_NumPixelsH", ETParamType::Double, "10", "横向像素数量");
    AddParamDesc(list, "_NumPixelsV", ETParamType::Double, "10", "竖向像素数量");
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "0 不变, 1 锐化");
    return list;
}

// ---- 5_40_1 --------------------------------------------------------------------------------------

std::string ETEffect_5_40_1_pixelation::GetEffectDescription() { return "<5_40_1>[马赛克]"; }
std::int32_t ETEffect_5_40_1_pixelation::GetVersion() { return 20220129; }
ETEffectParamList ETEffect_5_40_1_pixelation::GetParameters() { return PixelationNumberSchema("10", 1, 100); }

ETRenderStatus ETEffect_5_40_1_pixelation::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Sent again on every draw, because the ratio belongs to the output passed in and the next
    // output may have another shape.
    SetupPixelationRatio(*this, output);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

// ---- 5_40_2 --------------------------------------------------------------------------------------

std::string ETEffect_5_40_2_pixelation::GetEffectDescription() { return "<5_40_2>[马赛克]"; }
std::int32_t ETEffect_5_40_2_pixelation::GetVersion() { return 20220501; }
ETEffectParamList ETEffect_5_40_2_pixelation::GetParameters() { return PixelationNumberSchema("0", 0, 1); }

// The setters and DoBlit all reach the child through this key, so the parameters they set land on
// the instance that later draws.
std::shared_ptr<ETEffect> ETEffect_5_40_2_pixelation::ETEffect_5_40_1() { return GetOrCreateCacheEffect("5_40_1", "5_40_1"); }

void ETEffect_5_40_2_pixelation::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                    const TexturePtr& value, const std::string& name) {
    // The input goes to both effects: the child samples it for the cells, while this effect needs
    // its own copy for the direct DoBlitByShaderID path in DoBlit.
    ETEffect_5_40_1()->SetupUrlInputValue(key, shaderID, value, name);
    ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

void ETEffect_5_40_2_pixelation::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // Only the child gets integers such as "_Mode", since it is the one that draws the cells.
    ETEffect_5_40_1()->SetupIntegerValue(key, shaderID, value);
}

void ETEffect_5_40_2_pixelation::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // "_Number" is held back because its final value depends on the output size, which is not
    // known until DoBlit. The match is on the shader ID, not on the key string.
    if (shaderID == PixelF::P_Number) {
        inputNum = static_cast<float>(value);
        return;
    }
    ETEffect_5_40_1()->SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_5_40_2_pixelation::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The height of outputs at least twice as wide as high (integer quotient), else the width.
    const std::int32_t w = output->width(), h = output->height();
    // 1920 x 1080 has quotient 1 and uses the width, 1920; 2160 x 1080 has quotient 2 and uses the
    // height, 1080. Portrait outputs have quotient 0 and use the width. The test on h prevents a
    // division by zero.
    const std::int32_t reference = (h != 0 && w / h >= 2) ? h : w;
    // Exactly 1 bypasses the child and draws from this effect's own "_InputTex".
    if (inputNum == 1.0f) return DoBlitByShaderID(PixelF::P_InputTex, output, ext);
    const auto child = ETEffect_5_40_1();
    // With "_Number" 0.5 on a 1920 x 1080 output the child gets 0.5 * 1920 * 0.25 = 240. This must
    // come before the child's draw, which reads the value.
    child->SetupDoubleValue(PixelF::S_Number, PixelF::P_Number,
                            static_cast<double>(inputNum * static_cast<float>(reference) * 0.25f));
    // The child's own DoBlit sends the ratio for this same output, so it is not sent here.
    return child->DoBlit(rfi, nrfi, output, 0, ext);
}

// ---- 5_40_3 --------------------------------------------------------------------------------------

std::string ETEffect_5_40_3_pixelation::GetEffectDescription() { return "<5_40_3>[马赛克]"; }
std::int32_t ETEffect_5_40_3_pixelation::GetVersion() { return 20220525; }
ETEffectParamList ETEffect_5_40_3_pixelation::GetParameters() { return PixelationNumberSchema("10", 0, 1); }

ETRenderStatus ETEffect_5_40_3_pixelation::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Read before SendPixelationReciprocal runs, because that call sends a different value under
    // the same "_Number" ID.
    const float size = GetMatFloat(PixelF::P_Number);
    // Size 0 has no finite reciprocal, so the input is drawn directly and neither the ratio nor
    // the reciprocal is sent.
    if (size == 0.0f) return DoBlitByShaderID(PixelF::P_InputTex, output, ext);
    SetupPixelationRatio(*this, output);
    SendPixelationReciprocal(*this, size);
    return ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

// ---- 5_40_4 --------------------------------------------------------------------------------------

std::string ETEffect_5_40_4_pixelation::GetEffectDescription() { return "<5_40_4>[马赛克][针对_Mode=1优化]"; }
std::int32_t ETEffect_5_40_4_pixelation::GetVersion() { return 20220525; }
ETEffectParamList ETEffect_5_40_4_pixelation::GetParameters() { return PixelationNumberSchema("10", 0, 1); }

ETRenderStatus ETEffect_5_40_4_pixelation::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const float size = GetMatFloat(PixelF::P_Number);
    if (size == 0.0f) return DoBlitByShaderID(PixelF::P_InputTex, output, ext);
    SetupPixelationRatio(*this, output);
    // Here "_Mode" selects the shader pass, whereas 5_40_3 stays on pass 0 whatever the mode. A
    // mode of 2, for example, falls back to pass 0.
    const std::int32_t mode = GetMatInteger(PixelF::P_Mode);
    SendPixelationReciprocal(*this, size);
    // Plain cells for every mode but the sharpened one (the shader has passes 0 and 1 only).
    return ETEffect::DoBlit(rfi, nrfi, output, mode == 1 ? 1 : 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_40_0_pixelation);
ET_REGISTER_EFFECT(ETEffect_5_40_1_pixelation);
ET_REGISTER_EFFECT(ETEffect_5_40_2_pixelation);
// ETEffect_5_40_2_pixelation draws with the program of ETEffect_5_40_1_pixelation.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_40_2_pixelation, "ETEffect_5_40_1_pixelation");
ET_REGISTER_EFFECT(ETEffect_5_40_3_pixelation);
ET_REGISTER_EFFECT(ETEffect_5_40_4_pixelation);

}  // namespace ET
