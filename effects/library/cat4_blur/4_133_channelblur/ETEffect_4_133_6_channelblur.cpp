/*
 * Blurs the input's channels one at a time, each by its own radius, through a single child effect
 * held in blurEffect. ChooseBlur must run before RenderChannel, which dereferences that child
 * unchecked; DoBlit calls it directly, while the extraction paths rely on BeforeExtractPaths. Both
 * routes then meet in RenderChannel and differ in the colour mask they pass.
 */
#include "effects/library/cat4_blur/4_133_channelblur/ETEffect_4_133_6_channelblur.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;
namespace cbe = channel_blur_extract;

std::string ETEffect_4_133_6_channelblur::GetEffectDescription() { return "<4_133_6>[AE][通道模糊][使用双重模糊]"; }
std::int32_t ETEffect_4_133_6_channelblur::GetVersion() { return 20220615; }
ETEffectParamList ETEffect_4_133_6_channelblur::GetParameters() { return cbe::Parameters(); }

void ETEffect_4_133_6_channelblur::ChooseBlur(std::int32_t mode) {
    if (mode == 2) {
        blurEffect = GetEffect_4_6_6();
        // The child has its own _Mode, so this effect's 2 only selects the child and is not passed
        // on.
        blurEffect->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    } else {
        blurEffect = GetEffect_4_0_8();
        blurEffect->SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    }
}

void ETEffect_4_133_6_channelblur::RenderChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& texture,
                                                 const RenderTexturePtr& outputTex, float iradius,
                                                 std::int32_t colorMask, const std::function<std::string()>& tag) {
    blurEffect->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, texture, "");
    blurEffect->SetupDoubleValue(F::S_Intensity, F::P_Intensity, static_cast<double>(iradius));
    // Set on every call because the child is reused: a mask left by an earlier channel would
    // otherwise limit this draw.
    blurEffect->SetupIntegerValue(F::S_ColorMask, F::P_ColorMask, colorMask);
    BlitChild(*blurEffect, rfi, nrfi, texture, outputTex, tag);
}

ETRenderStatus ETEffect_4_133_6_channelblur::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const auto matFloat = [this](std::int32_t id) { return GetMatFloat(id); };
    const ETRenderStatus copied = DoBlitByShaderID(F::P_InputTex, output, ext);
    // Returns before ChooseBlur, so blurEffect keeps its previous value, possibly null.
    if (cbe::AllRadiiZero(matFloat)) return copied;
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ChooseBlur(GetMatInteger(F::P_Mode));
    // Each draw reads the input, not the output, so no channel is blurred from another's result.
    // Radii 20, 0, 30, 40 give draws with masks 8, 2, 1, and green stays as copied.
    for (const cbe::ChannelRow& row : cbe::Channels()) {
        const float radius = GetMatFloat(row.radiusID);
        // Written as a negation so that NaN is skipped along with zero and negative radii.
        if (!(radius > 0.0f)) continue;
        const std::string tag = row.tag;
        RenderChannel(rfi, nrfi, input, output, radius, row.colorMask, [tag] { return tag; });
    }
    return ETRenderStatus::Rendered;
}

void ETEffect_4_133_6_channelblur::BeforeExtractPaths() {
    if (!blurEffect) ChooseBlur(GetMatInteger(F::P_Mode));
}

void ETEffect_4_133_6_channelblur::BlurChannel(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& source,
                                               const RenderTexturePtr& target, float radius, std::int32_t /*dir*/,
                                               const cbe::ChannelRow& row) {
    const std::string tag = row.tag;
    // 15 is 8 + 4 + 2 + 1. The direction goes unused here because ChooseBlur has already set it on
    // the child.
    RenderChannel(rfi, nrfi, source, target, radius, 15, [tag] { return tag; });
}

ET_REGISTER_EFFECT(ETEffect_4_133_6_channelblur);
// The passes of 4_133_5.
ET_EFFECT_SHADER_VARIANT(ETEffect_4_133_6_channelblur, "ETEffect_4_133_5_channelblur");

}  // namespace ET
