#pragma once
// The light-ray effects of id 5_9.
//
//   5_9_0  the radial shadow ("径向阴影"): the layer's content cast as rays from "_Position",
//          inward (pass 0) or outward (pass 1) by "_Type", in one pass.
//   5_9_1  the shine: bright parts, radial rays and their gradient colouring at a reduced working
//          size, composed over the input; its colouring pass adds a shimmer.
//   5_9_2  the shine without the shimmer; works at the output's size when that is smaller.
//   5_9_3  the shine that works in R8 where the device supports it, can stop after the coloured
//          light, and takes its values in one call (SetupParams) when another effect drives it.
//
// Every version stores "_Solid" as its cube (double precision), whichever setter path it takes.
#include <cstdint>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace ET {

// What every key of the id shares: "_Solid" arrives cubed.
class ETSolidCubedEffect : public ETEffect {
public:
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
};

class ETEffect_5_9_0_mxRadialShadow final : public ETSolidCubedEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Copies "_InputTex" when the strength "_Iterations" is 0 or "_Opacity" and "_Fill" are both
    // 0; otherwise "_RatioWtoH" = output width / height and the pass "_Type" (0 inward, 1
    // outward; any other value is refused before anything is drawn).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// The working size of the shine versions: s = ((1 - it / 3) * 0.5 + 0.5) * q in single precision
// (it = "_Iterations", q = "_Quality" of the material), and the size (trunc(s W), trunc(s H)),
// each side at least 1.
struct ETShineWorkingSize {
    float scale = 1.0f;
    float width = 0.0f, height = 0.0f;  // s W and s H, unrounded
    std::int32_t w = 0, h = 0;          // the working texture's size
};

class ETShineEffect : public ETSolidCubedEffect {
protected:
    // `scaleAlways` false keeps s = q when it is not above 0 (5_9_1); `output` given, the size of
    // the output is used when it has fewer pixels than the input (5_9_2, 5_9_3).
    ETShineWorkingSize WorkingSize(const TexturePtr& input, const RenderTexturePtr& output, bool scaleAlways) const;
    // A working texture of that size: a temporary of the tree (depth 0, default colour space,
    // anti-aliasing 1, not cleared).
    RenderTexturePtr ShineTemporary(const ETShineWorkingSize& size, orvik::gpu::RenderTextureFormat format);
};

ET_EFFECT_DRAWING_VARIANT(ETEffect_5_9_1_shine, ETShineEffect);
ET_EFFECT_DRAWING_VARIANT(ETEffect_5_9_2_shine, ETShineEffect);

class ETEffect_5_9_3_shine : public ETShineEffect {
public:
    // What DoBlit produces: the whole chain, or only the coloured light of the bright parts.
    enum RenderTasks : std::int32_t { All = 0, ColoredLight = 1 };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The input must be a render texture (its format is read): any other input fails naming the
    // key. Copies it when "_Amount" or "_Iterations" is 0; otherwise bright parts into an R8 (or,
    // without R8, a colour) working texture, then the coloured light (ColoredLight) or the rays
    // and the composition (All).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The values of a driving effect, in this order; only the first colour and the first stop
    // are sent.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Position,
                     const std::vector<orvik::Color>& _Gradients, const std::vector<double>& _Positions,
                     RenderTasks _RenderTask, double _Quality, double _Iterations, std::int32_t _Amount, double _Mode,
                     double _Exposure, double _Radius, double _Solid, double _Fade, double _Threshold,
                     std::int32_t _Number, double _Intensity, double _Fill, double _Opacity);

    RenderTasks renderTask = All;
};

}  // namespace ET
