/*
 * Builds the look as a chain in which each child effect draws from the result of the one before
 * it. DoBlit reads the look's parameters once, then for each step fetches a child by its key, sets
 * its values and draws it. Results alternate between the output and one temporary, so the order of
 * the steps also decides which texture holds the current picture. The untouched layer comes back
 * in twice after the grain, as the blend's bottom and as the mask's top. The child getters go
 * through a cache, so the values a child needs are written again before its draw.
 */
#include "effects/library/cat9_composite/stylise/9_0_8Bit/ETEffect_9_0_0_8Bit.h"

#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETChildCast.h"
#include "platform/math/Vector.h"

namespace ET {

namespace {

using F = ETShaderFactory;
using Items = std::vector<std::pair<std::string, std::string>>;

// The debug name of the transform's render, made once.
const ETEffect::ExtProducer& EightBitDebugName() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // reference returned here stays valid for callers.
    static const ETEffect::ExtProducer name = [] { return std::string("[9_0_0]"); };
    return name;
}

}  // namespace

std::string ETEffect_9_0_0_8Bit::GetEffectDescription() { return "<9_0_0>[8Bit]"; }
std::int32_t ETEffect_9_0_0_8Bit::GetVersion() { return 20210412; }

ETEffectParamList ETEffect_9_0_0_8Bit::GetParameters() {
    // Defaults are given as text and the entries are added in the order written here. DoBlit reads
    // the same keys back through their shader IDs, so a key or type changed here must be changed
    // there too.
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "静止", CreateListStyle(Items{{"动", "0"}, {"静止", "1"}}));
    // The list of the blend dispatcher's modes, as every look with a blend-mode choice offers it.
    AddParamDesc(list, "_Mode", ETParamType::Int, "31", "混合模式", CreateModeListStyle());
    // With the default 0.004 the value sits near the low end of its 0 to 0.05 slider. DoBlit hands
    // this number to the pixelation and _Radius to the sharpening just as they are read, with no
    // clamping of its own.
    AddParamDesc(list, "_Number", ETParamType::Double, "0.004", "缩放", CreateSliderStyle(0, 0.05));
    AddParamDesc(list, "_Radius", ETParamType::Int, "3", "锐化", CreateSliderStyle(0, 13));
    // In the schema for the editor; the render does not read it.
    AddParamDesc(list, "_Level", ETParamType::Int, "0", "切换锐化", CreateSliderStyle(0, 1));
    return list;
}

std::shared_ptr<ETEffect> ETEffect_9_0_0_8Bit::GrainEffect() { return GetOrCreateCacheEffect("6_1_3"); }
std::shared_ptr<ETEffect> ETEffect_9_0_0_8Bit::TransformEffect() { return GetOrCreateCacheEffect("1_1_2"); }
std::shared_ptr<ETEffect> ETEffect_9_0_0_8Bit::BlendEffect() { return GetOrCreateCacheEffect("2_999_0"); }
std::shared_ptr<ETEffect> ETEffect_9_0_0_8Bit::MaskEffect() { return GetOrCreateCacheEffect("2_60_0"); }
std::shared_ptr<ETEffect> ETEffect_9_0_0_8Bit::PixelateEffect() { return GetOrCreateCacheEffect("5_40_4"); }
// Fetched as its own class, unlike the other children, which are used through the ETEffect base.
std::shared_ptr<ETEffect_4_2_3_aeUnsharpenMask> ETEffect_9_0_0_8Bit::SharpenEffect() {
    return ETCachedChildAs<ETEffect_4_2_3_aeUnsharpenMask>(*this, "4_2_3");
}
std::shared_ptr<ETEffect> ETEffect_9_0_0_8Bit::PosteriseEffect() { return GetOrCreateCacheEffect("3_4_1"); }

ETRenderStatus ETEffect_9_0_0_8Bit::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                         std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The input must not be the same texture as the output: the grain overwrites the output first,
    // and the blend and the mask still read the input after that.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const std::int32_t type = GetMatInteger(F::P_Type);
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    const double number = GetMatFloat(F::P_Number);
    const std::int32_t radius = GetMatInteger(F::P_Radius);

    // Black-and-white grain into the output.
    const std::shared_ptr<ETEffect> grain = GrainEffect();
    grain->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    grain->SetupIntegerValue(F::S_Type, F::P_Type, type);
    // The grain's own _Mode is fixed at 0. The look's _Mode parameter is meant for the blend
    // further down, although both children take it under the same key.
    grain->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    grain->DoBlit(rfi, nrfi, output, 0, ext);

    // One temporary is enough because no step reads the texture it draws into. The seven draws go
    // output, T, output, T, output, T, output; the odd count makes the last one land in the
    // output. Adding or removing a single step would leave the final picture in T and call for a
    // copy.
    const RenderTexturePtr t = GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                                            RenderTextureReadWrite::Default, 1, false);

    // The grain scaled up about the centre into T.
    const std::shared_ptr<ETEffect> transform = TransformEffect();
    transform->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
    transform->SetupVector4Value(F::S_Anchor, F::P_Anchor, orvik::Vector4(0.5f, 0.5f, 0.0f, 0.0f));
    transform->SetupVector4Value(F::S_Position, F::P_Position, orvik::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
    // At 1.16 about the centre, roughly the middle 1 / 1.16 = 86% of the grain's width and height
    // fills the frame, so each grain appears 16% larger.
    transform->SetupVector4Value(F::S_Scale, F::P_Scale, orvik::Vector4(1.16f, 1.16f, 1.16f, 1.0f));
    transform->SetupDoubleValue(F::S_Rotation, F::P_Rotation, 0.0);
    // This step passes the fixed debug name; the other six children receive the caller's ext.
    transform->DoBlit(rfi, nrfi, t, 0, EightBitDebugName());

    // The grain over the layer at 0.1 by the chosen mode (the mode first: the dispatcher forwards
    // inputs and opacity to the child of its current mode).
    const std::shared_ptr<ETEffect> blend = BlendEffect();
    blend->SetupIntegerValue(F::S_Mode, F::P_Mode, mode);
    blend->SetupIntegerValue(F::S_UseAlpha, F::P_UseAlpha, 1);
    blend->SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, t, "");
    blend->SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, input, "");
    blend->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 0.1);
    blend->DoBlit(rfi, nrfi, output, 0, ext);

    // The grained picture limited by the layer's shape into T.
    const std::shared_ptr<ETEffect> mask = MaskEffect();
    // The roles are turned round from the blend: there the layer was the bottom, here it is the
    // top, whose shape limits the picture below it.
    mask->SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, input, "");
    mask->SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, output, "");
    mask->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0);
    mask->DoBlit(rfi, nrfi, t, 0, ext);

    // Sharpened pixel cells into the output.
    const std::shared_ptr<ETEffect> pixelate = PixelateEffect();
    pixelate->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, "");
    pixelate->SetupDoubleValue(F::S_Number, F::P_Number, number);
    pixelate->SetupIntegerValue(F::S_Mode, F::P_Mode, 1);
    pixelate->DoBlit(rfi, nrfi, output, 0, ext);

    // A hard unsharp mask into T.
    const std::shared_ptr<ETEffect_4_2_3_aeUnsharpenMask> sharpen = SharpenEffect();
    sharpen->SetupIntegerValue(F::S_Radius, F::P_Radius, radius);
    sharpen->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
    // The amount is fixed at 295, so the radius is the one part of the sharpening that the look's
    // parameters control.
    sharpen->SetupIntegerValue(F::S_Amount, F::P_Amount, 295);
    sharpen->DoBlit(rfi, nrfi, t, 0, ext);

    // Posterised into the output.
    const std::shared_ptr<ETEffect> posterise = PosteriseEffect();
    posterise->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, "");
    posterise->SetupDoubleValue(F::S_Level, F::P_Level, 0.9);
    posterise->DoBlit(rfi, nrfi, output, 0, ext);

    // Released only now because the posterisation has just read T as its input.
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_9_0_0_8Bit);

}  // namespace ET
