#pragma once
// What the two cross-blur keys share: their schema, the pulse factor k of a frame (a triangle
// wave of period 2 in t driven by the keyframed _Speed, the phase and the animation mode) and
// ETCrossBlurBase, the slots and state both keys read before their own DoBlit.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectVariant.h"

namespace ET::cross_blur {

using SpeedTable = std::map<std::int64_t, double>;

// The thirteen parameters of both keys, in order.
ETEffectParamList Parameters();

// The speed-integration state of one effect: the speed table the displacements were built from
// and the displacement per frame index (entry i = entry i - 1 + speed[i - 1] tpf, entry 0 = 0).
struct PulseCache {
    SpeedTable speed;
    SpeedTable displacement;
    std::int32_t rebuilds = 0;  // how often the displacement table was built
};

// The pulse factor of frame nrfi (double precision, f and g single):
//   speeds summing to 0: t = 4 phase, wrapped by fmod(t, 2) when modeLoop != 0 (no clamp), else
//   clamped; otherwise t = 2 phase + D(nrfi) (clamped exactly when modeLoop == 0), the table being
//   rebuilt only when the speed table differs from the cached one or lacks nrfi;
//   clamp and t > 1: 1 inverted (type 1), else 0;
//   r = trunc(1000 t) % 2000 (sign of r); r <= 999: f = r / 1000, k = type 1 ? f : 1 - f;
//   r >= 1000: g = (r - 1000) / 1000, k = type 1 ? 1 - g : g.
// A frame outside 0..totalFrames (with speeds), or a speed table lacking one of the frames
// 0..totalFrames - 1, throws an error naming effectKey and the frame.
float PulseFactor(const std::string& effectKey, double phase, const SpeedTable& speeds, std::int32_t modeLoop,
                  std::int32_t type, std::int64_t nrfi, std::int64_t totalFrames, double tpf, PulseCache& cache);

// W x H of the work size: each side times ratio (single precision, truncated), at least 1 pixel.
std::int32_t ScaledSide(float ratio, std::int32_t side);

}  // namespace ET::cross_blur

namespace ET {

// The base of both cross-blur keys: the schema, the slots that keep _ModeA, _Type, _Ratio and
// _Feather on the effect, and the pulse factor with its cached displacement table. Each key states
// its description, version and DoBlit.
class ETCrossBlurBase : public ETEffect {
public:
    static ETEffectParamList GetParameters() { return cross_blur::Parameters(); }

    // _ModeA into _modeLoop and _Type into _type (not to the material); other keys as the base.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // _Ratio into _ratio and _Feather into _feather (single precision, not to the material);
    // other keys as the base.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // The pulse factor k of frame nrfi (errors name the effect's key).
    float ComputeOneFrame(std::int64_t nrfi);
    // The value of _Speed at every keyframed frame.
    cross_blur::SpeedTable GetValue() const;
    // How often the displacement table has been built (diagnostics and tests).
    std::int32_t DisplacementRebuildCount() const { return _pulse.rebuilds; }

protected:

    // What a render starts from: the material's _InputTex, the two strengths and k of the frame.
    struct FrameStart {
        TexturePtr input;
        float h = 0.0f;
        float v = 0.0f;
        float k = 0.0f;
    };
    // Fails naming the key without an input texture or an output; then reads the strengths and k.
    FrameStart BeginFrame(std::int64_t nrfi, const RenderTexturePtr& output);
    // Gives back spare, copies current into the output and gives back current.
    ETRenderStatus FinishFrame(const RenderTexturePtr& current, const RenderTexturePtr& spare,
                               const RenderTexturePtr& output);

    std::int32_t _modeLoop = 0;
    std::int32_t _type = 0;
    float _ratio = 1.0f;
    float _feather = 0.0f;

private:
    cross_blur::PulseCache _pulse;  // cacheOneFrameSpeed and cacheOneFrameDisplacement
};

// The two keys of the family; each draws its own way (its source holds its DoBlit).
// 4_14_0: the glow of the bright parts comes from the glow effect 3_75_2 and is added onto the
// source; then the cross smear (pass 0) and a Dual Kawase softening, all on a copy of _Ratio times
// the smaller of input and output.
ET_EFFECT_DRAWING_VARIANT(ETEffect_4_14_0_crossBlur, ETCrossBlurBase);
// 4_14_1: the glow from passes 3 and 4 around a Dual Kawase blur, the cross smear in two stages
// (passes 1 and 2) and a Dual Kawase softening, all at _Ratio times the output's size; a plain
// copy when neither direction has a strength.
ET_EFFECT_DRAWING_VARIANT(ETEffect_4_14_1_crossBlur, ETCrossBlurBase);

}  // namespace ET
