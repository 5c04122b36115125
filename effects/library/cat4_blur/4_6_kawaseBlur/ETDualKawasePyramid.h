#pragma once
// The dual Kawase pyramid run shared by the dual Kawase blurs 4_6_1 to 4_6_8: a chain of down
// passes into levels each half the size of the one above, then a chain of up passes back to the
// output. What differs between the keys is data (DualKawaseRunSettings): where the pass count comes
// from, the precision of the pass blur size, whether the down-sampling factor is an integer or a
// real number, the format of the levels and who may feed them. Each key keeps a class of its own
// (the factory binds each by name); every class derives from ETDualKawasePyramid.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

// One level of the pyramid; both textures empty until the run fills them.
struct SampleLevel {
    std::shared_ptr<orvik::gpu::RenderTexture> down;
    std::shared_ptr<orvik::gpu::RenderTexture> up;
};

namespace dual_kawase {

// The pass count and blur size after the small-size rule.
struct AdjustedSize {
    std::int32_t passes = 0;
    double blurSize = 0.0;
};

// The small-size rule for 0 < b < 1 (smooth keyframed sizes below one): m = max(ceil(b n), 1),
// the product and the rounding in single precision; if m < n, q = (m - 1) / n,
// k = (0.5 ln m + 1 - q) / (m / n - q), o = q (1 - k), else k = 1 and o = 0 (double precision);
// the result is (m, o + sqrt(b) k). Any other b gives (n, b) unchanged.
AdjustedSize AdjustSmallSize(float b, std::int32_t n);

// How the pass blur size s follows from b and the input's shorter side m.
enum class BlurSizeRule {
    None,    // no s: the shader reads the material's _BlurSize as it is
    Single,  // s = b (m / 480), single precision
    Double,  // s = b (m / 480.0), double precision
};

// The format and depth of the levels.
enum class LevelFormat {
    Default,      // Default, no depth buffer
    R8ForR8Input, // R8 for an input whose graphics format is R8_UNorm, else Default; no depth
    LikeInput,    // the input render texture's format and depth bits
};

// What the input must be.
// The shared black texture, which stands for an input never bound (the property's default), is
// no input.
enum class InputRule {
    Present,        // any texture
    RenderTexture,  // a render texture
};

struct DualKawaseRunSettings {
    bool smallSizeRule = false;  // the pass count and b go through AdjustSmallSize
    BlurSizeRule blurSize = BlurSizeRule::None;
    bool integerFactor = false;  // level 0 = W / f in integers, else trunc(W / f) in reals
    LevelFormat levelFormat = LevelFormat::Default;
    InputRule input = InputRule::Present;
};

// The schemas shared by several keys. The channel-mask schema of 4_6_0 and 4_6_1: _InputTex,
// _BlurSize (default 4, 0..8), _Iterations (the given default, 1..10), _Scale (integer, default 12,
// 1..8) and _Channel (default 8, 0..15).
ETEffectParamList ChannelMaskParameters(const std::string& iterationsDefault);
// The size-and-count schema of 4_6_3, 4_6_4 and 4_6_7: _InputTex (default ""), _BlurSize
// (default 4, 0..8) and _Iterations (default 1, 1..4).
ETEffectParamList SizeAndCountParameters();

// The failure text of a missing or unsuitable input.
inline constexpr const char* kInputNotRenderTexture =
    "GetMatTexture(ETShaderFactory.P_InputTex) 获取出来不是 RenderTexture， 请检查";

}  // namespace dual_kawase

class ETDualKawasePyramid : public ETEffect {
public:
    static constexpr std::int32_t k_maxPyramidSize = 16;
    using Pyramid = std::array<SampleLevel, k_maxPyramidSize>;

    // The levels of the current run; empty outside a run, except where a parent keeps them
    // (4_6_1 with autoCleanPyramid off).
    std::unique_ptr<Pyramid> m_pyramid;
    Pyramid* getPyramid() { return m_pyramid.get(); }

    // Creates the 16 empty levels when there are none; otherwise nothing.
    void setupEffectTemporaryData();
    // Returns every level's down and then up texture to the pool and drops the levels.
    void clearEffectTemporaryData();

    // The run (the pass index is ignored):
    //  1. n = the material's _Iterations, b = its _BlurSize; b not above 0 copies _InputTex into
    //     output and returns Rendered (no temporary is taken);
    //  2. setupEffectTemporaryData;
    //  3. the small-size rule where the settings ask for it; a pass count outside 1..16 then fails,
    //     naming the key and the count, before any draw or temporary;
    //  4. the input must satisfy the input rule of the settings (ETDebug::Assert with kInputNotRenderTexture);
    //  5. s from b and the input's shorter side; level 0 = input size / factor (at least 1 x 1),
    //     each further level half the one above (at least 1 x 1);
    //  6. down passes into each level's `down` (both textures of a level taken from the pool), up
    //     passes back through the levels' `up` and the last one into output, _BlurSize = s before
    //     each pass where there is an s;
    //  7. clearEffectTemporaryData unless KeepPyramid().
    // Passes: 2 (down) and 3 (up) for R8 levels, else 0 and 1. The caller's _InputTex is bound
    // again afterwards; the material keeps the last _BlurSize (s).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    virtual dual_kawase::DualKawaseRunSettings RunSettings() const = 0;
    // The down-sampling factor, widened to a double; must be 1 or more.
    virtual double DownSampleFactor() const = 0;
    virtual bool KeepPyramid() const { return false; }
};

}  // namespace ET
