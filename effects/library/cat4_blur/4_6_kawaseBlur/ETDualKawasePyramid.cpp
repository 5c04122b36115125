/*
 * Blurs by shrinking the input through a chain of half-size textures and drawing it back up into
 * the output. DoBlit takes the pass count and blur size from the material and the remaining
 * choices from the subclass, and checks them before it takes textures from the pool. The draws
 * hand data on through the material: a draw's result is bound as the input of the next. The setup
 * and clear methods manage the level array around the run, and the free helpers work out pass
 * counts, sizes and the parameter lists.
 */
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETDualKawasePyramid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/GpuTypes.h"

namespace ET {

namespace dual_kawase {

// Trades passes for size so that a small b fades smoothly. For b = 0.5 and n = 4, m is 2, q is
// 0.25, k is about 4.386 and o about -0.847, which gives 2 passes of size about 2.255.
AdjustedSize AdjustSmallSize(float b, std::int32_t n) {
    // Written as a negated range test so that NaN also takes the unchanged path.
    if (!(b > 0.0f && b < 1.0f)) return {n, static_cast<double>(b)};
    const float product = b * static_cast<float>(n);
    // The floor of 1 keeps log(m) defined and at least one pass; an n of 0 or less therefore comes
    // out as 1.
    const auto m = static_cast<std::int32_t>(std::max(std::ceil(product), 1.0f));
    double k = 1.0;
    double o = 0.0;
    // When rounding up reaches n, no pass is dropped and the size is plain sqrt(b): b = 0.9 with n
    // = 4 gives 4 passes of about 0.949.
    if (m < n) {
        const double dm = m;
        const double dn = n;
        const double q = (dm - 1.0) / dn;
        // The divisor equals 1 / n, so it cannot be zero here, where n is at least 2.
        k = (0.5 * std::log(dm) + 1.0 - q) / (dm / dn - q);
        o = q * (1.0 - k);
    }
    return {m, o + std::sqrt(static_cast<double>(b)) * k};
}

ETEffectParamList ChannelMaskParameters(const std::string& iterationsDefault) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, "4", "Kawase模糊半径", ETEffect::CreateSliderStyle(0, 8));
    ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Int, iterationsDefault, "迭代次数",
                           ETEffect::CreateSliderStyle(1, 10));
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Int, "12", "下采样比例", ETEffect::CreateSliderStyle(1, 8));
    ETEffect::AddParamDesc(list, "_Channel", ETParamType::Int, "8", "通道(1:R; 2:G; 4:B; 8:A)",
                           ETEffect::CreateSliderStyle(0, 15));
    return list;
}

ETEffectParamList SizeAndCountParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, "4", "Kawase模糊半径", ETEffect::CreateSliderStyle(0, 8));
    ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Int, "1", "迭代次数不要超过4", ETEffect::CreateSliderStyle(1, 4));
    return list;
}

}  // namespace dual_kawase

namespace {

using orvik::gpu::GraphicsFormat;
using orvik::gpu::RenderTextureFormat;

// Halving that never goes below one pixel.
std::int32_t HalfLevel(std::int32_t v) { return std::max(v / 2, 1); }

// Needs a factor of 1 or more, which DoBlit checks first; in integer mode a smaller one would
// truncate to 0 and divide by zero. The integer path truncates the factor before dividing, the
// real path truncates the quotient: 101 / 1.5 gives 67.
std::int32_t LevelZero(std::int32_t side, double factor, bool integerFactor) {
    const std::int32_t v = integerFactor ? side / static_cast<std::int32_t>(factor)
                                         : static_cast<std::int32_t>(std::trunc(static_cast<double>(side) / factor));
    return std::max(v, 1);
}

}  // namespace

void ETDualKawasePyramid::setupEffectTemporaryData() {
    if (!m_pyramid) m_pyramid = std::make_unique<Pyramid>();
}

void ETDualKawasePyramid::clearEffectTemporaryData() {
    if (!m_pyramid) return;
    // Walks the whole array whatever the pass count was; levels the run did not reach hold null
    // pointers and are skipped.
    for (SampleLevel& level : *m_pyramid) {
        if (level.down) ReleaseTemporary(level.down);
        level.down.reset();
        if (level.up) ReleaseTemporary(level.up);
        level.up.reset();
    }
    m_pyramid.reset();
}

ETRenderStatus ETDualKawasePyramid::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    using namespace dual_kawase;
    const DualKawaseRunSettings settings = RunSettings();

    std::int32_t n = GetMatInteger(F::P_Iterations);
    const float b = GetMatFloat(F::P_BlurSize);
    // The negation catches NaN along with zero and negative sizes, and leaves before the level
    // array is created.
    if (!(b > 0.0f)) return DoBlitByShaderID(F::P_InputTex, output, ext);

    setupEffectTemporaryData();

    double adjustedB = b;
    // Must come before the range check, which judges the adjusted count: 20 iterations at b = 0.5
    // become 10 passes and are accepted.
    if (settings.smallSizeRule) {
        const AdjustedSize adjusted = AdjustSmallSize(b, n);
        n = adjusted.passes;
        adjustedB = adjusted.blurSize;
    }
    // The count indexes a fixed array of 16 levels, so anything outside this range would read past
    // it.
    if (n < 1 || n > k_maxPyramidSize) {
        throw std::out_of_range("效果 key=" + EffectName() + " 迭代次数 " + std::to_string(n) +
                                " 超出金字塔层数 1..." + std::to_string(k_maxPyramidSize));
    }
    const double factor = DownSampleFactor();
    // Also rejects NaN, which a plain test for factor < 1.0 would let through.
    if (!(factor >= 1.0)) {
        throw std::out_of_range("效果 key=" + EffectName() + " 下采样比例 " + std::to_string(factor) + " 小于 1");
    }

    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const auto inputRT = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(input);
    // Nothing bound shows as the property's default, the shared black texture (also what the end
    // of a frame binds in place of every input): that is no input. The black texture bound as the
    // input this frame (a parent's "no mask" picture, say) is an input like any other.
    const bool boundThisFrame = BoundInputIDs().count(F::P_InputTex) != 0;
    const bool present =
        input != nullptr && (input != orvik::gpu::Texture2D::blackTexture() || boundThisFrame);
    const bool acceptable = settings.input == InputRule::RenderTexture ? inputRT != nullptr : present;
    ETDebug::Assert(acceptable, [] { return std::string(kInputNotRenderTexture); });

    const std::int32_t W = input->width();
    const std::int32_t H = input->height();
    const std::int32_t shorter = std::min(W, H);
    bool hasS = true;
    double s = 0.0;
    // Ties the offset to the picture size, with 480 as the neutral side: b = 4 stays 4 at 480 and
    // becomes 9 when the shorter side is 1080.
    switch (settings.blurSize) {
        case BlurSizeRule::None: hasS = false; break;
        case BlurSizeRule::Single:
            s = static_cast<float>(adjustedB) * (static_cast<float>(shorter) / 480.0f);
            break;
        case BlurSizeRule::Double: s = adjustedB * (static_cast<double>(shorter) / 480.0); break;
    }

    RenderTextureFormat format = RenderTextureFormat::Default;
    std::int32_t depth = 0;
    bool singleChannel = false;
    switch (settings.levelFormat) {
        case LevelFormat::Default: break;
        case LevelFormat::R8ForR8Input:
            singleChannel = input->graphicsFormat() == GraphicsFormat::R8_UNorm;
            if (singleChannel) format = RenderTextureFormat::R8;
            break;
        case LevelFormat::LikeInput:
            // Dereferences inputRT, which is null for an input that is not a render texture, so
            // LikeInput has to be paired with InputRule::RenderTexture.
            format = inputRT->format();
            depth = inputRT->depth();
            singleChannel = format == RenderTextureFormat::R8;
            break;
    }
    const std::int32_t downPass = singleChannel ? 2 : 0;
    const std::int32_t upPass = singleChannel ? 3 : 1;

    // Overwrites the property that b was read from, which is why b and s are worked out once,
    // ahead of the passes.
    const auto setSize = [&] {
        if (hasS) SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, s);
    };
    const auto setInput = [&](const TexturePtr& t) { SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, ""); };

    Pyramid& pyramid = *m_pyramid;
    std::int32_t w = LevelZero(W, factor, settings.integerFactor);
    std::int32_t h = LevelZero(H, factor, settings.integerFactor);
    TexturePtr source = input;
    // For a 1920 x 1080 input, factor 1.5 and n = 3, the levels are 1280 x 720, 640 x 360 and 320
    // x 180.
    for (std::int32_t i = 0; i < n; ++i) {
        SampleLevel& level = pyramid[static_cast<size_t>(i)];
        level.down = GetTemporary(w, h, depth, format);
        level.up = GetTemporary(w, h, depth, format);
        setInput(source);
        setSize();
        // The qualified call reaches the base draw; an unqualified one would dispatch back into
        // this override and recurse.
        ETEffect::DoBlit(rfi, nrfi, level.down, downPass, ext);
        source = level.down;
        w = HalfLevel(w);
        h = HalfLevel(h);
    }
    setInput(pyramid[static_cast<size_t>(n - 1)].down);
    // Starts one level above the smallest, whose down texture is already bound as input. With n =
    // 3 this draws up[1] and up[0]; with n = 1 it draws nothing and the final pass reads down[0].
    // The index must be signed, since the loop ends at -1.
    for (std::int32_t j = n - 2; j >= 0; --j) {
        SampleLevel& level = pyramid[static_cast<size_t>(j)];
        setSize();
        ETEffect::DoBlit(rfi, nrfi, level.up, upPass, ext);
        setInput(level.up);
    }
    setSize();
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, upPass, ext);

    // The caller's input stays bound, never a level that goes back to the pool.
    SetMatTexture(F::P_InputTex, input);
    // Has to follow the final draw, which still reads a level 0 texture (or the single down
    // texture when n is 1).
    if (!KeepPyramid()) clearEffectTemporaryData();
    return status;
}

}  // namespace ET
