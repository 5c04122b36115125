#pragma once
// What the animated generators of this category share: the keyframed "_Speed" integrated over the
// frames into a phase, and the blend of the generated picture over the layer.
//
// ETGeneratorEffect: a generator that puts its pass 0 on the layer through the blend dispatcher
// (2_999_0, cached under its key). ETSpeedGeneratorEffect adds the speed integration: the
// integrator is fed with the host's "_Speed" keyframes when the effect is initialised, and at frame
// n it gives the distance travelled up to the start of frame n (0 at frame 0), so a changing speed
// never makes the animation jump. The phase a generator writes is that distance plus its offset
// parameter, the offset read back from the material in single precision and added in double.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_2_999_0_blend;

// The "_BlendMode" list the generators show: "正常" 0, then "透明" (999 or -1, in those that have
// it), "相加" 20, "滤色" 22 (in those that have it), "叠加" 30, "正片叠底" 11, "柔光" 31, "强光" 32,
// "亮光" 34 and "颜色加深" 13, in that order.
enum class GeneratorTransparentItem { None, Value999, ValueMinus1 };
enum class GeneratorScreenItem { Without, With };
std::vector<std::pair<std::string, std::string>> GeneratorBlendModeItems(GeneratorTransparentItem transparent,
                                                                         GeneratorScreenItem screen);
// The same items as a List style.
std::shared_ptr<ETEffectParamStyle> CreateGeneratorBlendModeStyle(GeneratorTransparentItem transparent,
                                                                  GeneratorScreenItem screen);

class ETGeneratorEffect : public ETEffect {
public:
    using ETEffect::ETEffect;

    // The blend dispatcher child, cached under "2_999_0".
    std::shared_ptr<ETEffect_2_999_0_blend> EffectBlend();

protected:
    // Pass 0 of the own shader into a temporary of the output's size, then the blend child with
    // mode `_BlendMode`, use-alpha 1, top the temporary, bottom the input `_InputTex`, opacity 1,
    // into output. The input and the mode are read before anything is written. Returns Rendered
    // whatever the passes return; the temporary goes back to the pool, also on failure.
    ETRenderStatus BlendOverInput(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                  const ExtProducer& ext);
    // The same with the input and mode the caller read earlier.
    ETRenderStatus BlendOverInput(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                  const ExtProducer& ext, const TexturePtr& input, std::int32_t blendMode);
    // The blend child with mode, use-alpha 1, top, bottom and opacity 1, rendered into output.
    void BlendInto(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, const ExtProducer& ext,
                   std::int32_t blendMode, const TexturePtr& top, const TexturePtr& bottom);
    // An output-sized temporary of the generators (depth 0, Default format, anti-aliasing 1, not
    // cleared).
    RenderTexturePtr OutputSizedTemporary(const RenderTexturePtr& output);
};

class ETSpeedGeneratorEffect : public ETGeneratorEffect {
public:
    using ETGeneratorEffect::ETGeneratorEffect;

    const std::shared_ptr<ETEffectParamSumHelper>& SpeedHelper() const { return _speedHelper; }

protected:
    // Feeds the integrator with the "_Speed" keyframes of the host, then the base.
    void InitEffect() override;
    // The integrated speed v of frame nrfi (seconds per frame from the frame context).
    double IntegratedSpeed(std::int64_t nrfi);
    // Writes phaseKey = v + the material's offsetKey (read as a float, added in double) through
    // SetupDoubleValue, and returns the value written.
    double WritePhase(const std::string& phaseKey, const std::string& offsetKey, std::int64_t nrfi);
    // Writes phaseKey = v + offset through SetupDoubleValue and returns it.
    double WritePhaseValue(const std::string& phaseKey, double v, float offset);

private:
    std::shared_ptr<ETEffectParamSumHelper> _speedHelper = std::make_shared<ETEffectParamSumHelper>();
};

}  // namespace ET
