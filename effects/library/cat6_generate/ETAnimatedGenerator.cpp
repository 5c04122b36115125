/*
 * Draws a generator's own picture, blends it over the layer, and turns a keyframed speed into the
 * phase that animates the picture. The speed passes from the helper through IntegratedSpeed and
 * WritePhase into the material, which has to happen before the pass that reads the phase. The
 * picture is then drawn into a pooled temporary, and the cached blend child combines that with the
 * input into the output.
 */
#include "effects/library/cat6_generate/ETAnimatedGenerator.h"

#include "effects/framework/support/ETChildCast.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "platform/gpu/Shader.h"

namespace ET {

namespace {
std::int32_t PropertyId(const std::string& key) { return orvik::gpu::Shader::PropertyToID(key); }
}  // namespace

// Each pair holds the label and the mode number as text. A single enum value picks at most one
// transparent entry, so None with Without gives 8 items, and Value999 or ValueMinus1 with With
// gives 10.
std::vector<std::pair<std::string, std::string>> GeneratorBlendModeItems(GeneratorTransparentItem transparent,
                                                                         GeneratorScreenItem screen) {
    std::vector<std::pair<std::string, std::string>> items{{"正常", "0"}};
    if (transparent == GeneratorTransparentItem::Value999) items.emplace_back("透明", "999");
    if (transparent == GeneratorTransparentItem::ValueMinus1) items.emplace_back("透明", "-1");
    items.emplace_back("相加", "20");
    if (screen == GeneratorScreenItem::With) items.emplace_back("滤色", "22");
    items.insert(items.end(), {{"叠加", "30"},
                               {"正片叠底", "11"},
                               {"柔光", "31"},
                               {"强光", "32"},
                               {"亮光", "34"},
                               {"颜色加深", "13"}});
    return items;
}

std::shared_ptr<ETEffectParamStyle> CreateGeneratorBlendModeStyle(GeneratorTransparentItem transparent,
                                                                  GeneratorScreenItem screen) {
    return ETEffect::CreateListStyle(GeneratorBlendModeItems(transparent, screen));
}

std::shared_ptr<ETEffect_2_999_0_blend> ETGeneratorEffect::EffectBlend() {
    return ETCachedChildAs<ETEffect_2_999_0_blend>(*this, "2_999_0");
}

ETEffect::RenderTexturePtr ETGeneratorEffect::OutputSizedTemporary(const RenderTexturePtr& output) {
    return GetTemporary(output->width(), output->height(), 0, orvik::gpu::RenderTextureFormat::Default,
                        RenderTextureReadWrite::Default, 1, false);
}

void ETGeneratorEffect::BlendInto(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                  const ExtProducer& ext, std::int32_t blendMode, const TexturePtr& top,
                                  const TexturePtr& bottom) {
    const std::shared_ptr<ETEffect_2_999_0_blend> blend = EffectBlend();
    // The child is a cached instance reused between calls, so mode and textures are set right
    // before each blit; without this it would be left with those of the previous call.
    blend->SetupParams(blendMode, 1, top, bottom, 1.0);
    blend->DoBlit(rfi, nrfi, output, 0, ext);
}

ETRenderStatus ETGeneratorEffect::BlendOverInput(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(PropertyId("_InputTex"));
    const std::int32_t mode = GetMatInteger(PropertyId("_BlendMode"));
    return BlendOverInput(rfi, nrfi, output, ext, input, mode);
}

ETRenderStatus ETGeneratorEffect::BlendOverInput(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 const ExtProducer& ext, const TexturePtr& input,
                                                 std::int32_t blendMode) {
    // Taken before the try, because if this throws there is nothing to give back yet.
    const RenderTexturePtr t = OutputSizedTemporary(output);
    try {
        // The qualified call bypasses virtual dispatch, so a derived DoBlit that calls
        // BlendOverInput is not entered again from here.
        ETEffect::DoBlit(rfi, nrfi, t, 0, ext);
        BlendInto(rfi, nrfi, output, ext, blendMode, t, input);
    } catch (...) {
        ReleaseTemporary(t);
        throw;
    }
    ReleaseTemporary(t);
    return ETRenderStatus::Rendered;
}

void ETSpeedGeneratorEffect::InitEffect() {
    // A derived InitEffect has to call this version, otherwise the helper is not given its
    // keyframe source here.
    _speedHelper->SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETGeneratorEffect::InitEffect();
}

double ETSpeedGeneratorEffect::IntegratedSpeed(std::int64_t nrfi) { return _speedHelper->GetParam(nrfi, tpf()); }

double ETSpeedGeneratorEffect::WritePhaseValue(const std::string& phaseKey, double v, float offset) {
    // The offset is widened before the sum, so a large v keeps its double precision; v = 2.5 with
    // offset 0.25 gives 2.75.
    const double phase = v + static_cast<double>(offset);
    SetupDoubleValue(phaseKey, PropertyId(phaseKey), phase);
    return phase;
}

double ETSpeedGeneratorEffect::WritePhase(const std::string& phaseKey, const std::string& offsetKey,
                                          std::int64_t nrfi) {
    const double v = IntegratedSpeed(nrfi);
    return WritePhaseValue(phaseKey, v, GetMatFloat(PropertyId(offsetKey)));
}

}  // namespace ET
