/*
 * Builds the parameter schemas of the emboss family and drives its strobe versions. For a strobe
 * frame, DoBlit asks the derived class for a seed and a child key; RenderStrobe expands the seed
 * into a height and an angle, writes them to the child with the parent's own inputs, and lets the
 * child draw. The seed comes from the frame context alone, so the flicker is repeatable.
 */
#include "effects/library/cat4_blur/4_116_embossColor/ETEmbossColorShared.h"

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/runtime/Random.h"

namespace ET {

namespace emboss {

void AddColorEmbossRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Height", ETParamType::Double, "3", "高度", ETEffect::CreateSliderStyle(-15, 15));
    ETEffect::AddParamDesc(list, "_Contrast", ETParamType::Double, "1", "对比度调节", ETEffect::CreateSliderStyle(0, 2));
    ETEffect::AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(0, 360));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "与原图混合", ETEffect::CreateSliderStyle(0, 1));
}

// Height and angle have no rows here because RenderStrobe draws them from the seed.
void AddStrobeRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Contrast", ETParamType::Double, "1", "对比度调节");
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "与原图混合");
}

std::int32_t SeedFromValue(double s) {
    if (!std::isfinite(s)) return 0;
    const double t = std::trunc(s);
    // The bound lies just under 2^63 (about 9.22e18), so the cast to int64 below stays in range; a
    // larger double would make it undefined.
    if (!(std::fabs(t) < 9.2e18)) return 0;
    // Going through unsigned types keeps the low 32 bits: 4294967310 (2^32 + 14) gives 14, and -1
    // stays -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(t))));
}

// The generator is local and freshly seeded, so the pair depends on the seed alone. Each draw
// advances it, so swapping the two calls would change the values of every seed.
StrobeDraw DrawStrobe(std::int32_t seed) {
    orvik::Random random(seed);
    StrobeDraw d;
    d.height = random.RangeInclusive(0.0f, 110.0f);
    // The upper bound is exclusive, so 179 is the largest angle.
    d.rotation = random.RangeInt(-180, 180);
    return d;
}

ETRenderStatus RenderStrobe(ETEffect& parent, const std::string& childKey, std::int32_t seed, std::int64_t rfi,
                            std::int64_t nrfi, const ETEffect::RenderTexturePtr& output, const ETEffect::ExtProducer& ext) {
    using F = ETShaderFactory;
    const ETEffect::TexturePtr input = parent.GetMatTexture(F::P_InputTex);
    const double contrast = parent.GetMatFloat(F::P_Contrast);
    const double intensity = parent.GetMatFloat(F::P_Intensity);
    const StrobeDraw d = DrawStrobe(seed);

    // The child is reused between frames and draws with the values it holds, so all five are
    // written before its DoBlit. The height can reach 110, well past the child's slider limit of
    // 15.
    const auto child = parent.GetOrCreateCacheEffect(childKey);
    child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    child->SetupDoubleValue(F::S_Contrast, F::P_Contrast, contrast);
    child->SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    child->SetupDoubleValue(F::S_Height, F::P_Height, static_cast<double>(d.height));
    child->SetupDoubleValue(F::S_Rotation, F::P_Rotation, static_cast<double>(d.rotation));
    return child->DoBlit(rfi, nrfi, output, 0, ext);
}

ETEffectParamList ColorParameters() {
    ETEffectParamList list;
    AddColorEmbossRows(list);
    return list;
}

ETEffectParamList StrobeParameters() {
    ETEffectParamList list;
    AddStrobeRows(list);
    return list;
}

}  // namespace emboss

ETRenderStatus ETEmbossStrobe::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return emboss::RenderStrobe(*this, ChildKey(), StrobeSeed(), rfi, nrfi, output, ext);
}

std::int32_t ETEffect_4_116_1_embossColor2::StrobeSeed() const {
    const std::int64_t fps = FPS();
    // Without a frame rate the time per frame is infinite and the division undefined.
    if (fps < 1) return 0;
    const double tpf = 1.0 / static_cast<double>(fps);
    // Real division makes the seed follow time since the clip start in 1/30 s steps. At 64 fps
    // with a clip from 0 to 64, RFI 32 gives (1 + 0.5) x 30 = 45, RFI 34 gives 45.9, truncated to
    // 45, and RFI 35 gives 46.
    const double s = (std::fabs(tpf * static_cast<double>(ClipEndIndex() - ClipStartIndex())) +
                      (static_cast<double>(RFI()) / static_cast<double>(fps) - tpf * static_cast<double>(ClipStartIndex()))) *
                     30.0;
    return emboss::SeedFromValue(s);
}

std::int32_t ETEffect_4_116_3_embossColor2::StrobeSeed() const {
    const std::int64_t fps = FPS();
    // Without a frame rate the time per frame is infinite and the division undefined.
    if (fps < 1) return 0;
    const double tpf = 1.0 / static_cast<double>(fps);
    // TotalFrame only offsets the seed, while CurrentFrame raises it by 30 at each full second: at
    // 16 fps with TotalFrame 32, frames 0 to 15 give 60 and frame 16 gives 90.
    const double s = (std::fabs(tpf * static_cast<double>(TotalFrame())) + static_cast<double>(CurrentFrame() / fps)) * 30.0;
    return emboss::SeedFromValue(s);
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_4_116_0_embossColor, "<4_116_0>[彩色浮雕]", 20211021, emboss::ColorParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_116_2_embossColor, "<4_116_2>[彩色浮雕]", 20211021, emboss::ColorParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_116_4_embossColor, "<4_116_4>[彩色浮雕][预乘Alpha]", 20231010,
                         emboss::ColorParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_116_1_embossColor2, "<4_116_1>[彩色浮雕(爆炸频闪)]", 20211021,
                         emboss::StrobeParameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_4_116_3_embossColor2, "<4_116_3>[彩色浮雕(爆炸频闪)]", 20220615,
                         emboss::StrobeParameters());

ET_EFFECT_SHADER_VARIANT(ETEffect_4_116_2_embossColor, "ETEffect_4_116_0_embossColor");
ET_EFFECT_SHADER_VARIANT(ETEffect_4_116_4_embossColor, "ETEffect_4_116_0_embossColor",
                         {"ORVIK_EMBOSS_PREMULTIPLIED", "true"});
ET_EFFECT_SHADER_VARIANT(ETEffect_4_116_3_embossColor2, "ETEffect_4_116_1_embossColor2");

}  // namespace ET
