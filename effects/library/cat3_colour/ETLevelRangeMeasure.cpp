/*
 * Turns RGBA bytes into a dark and a bright level for red, green, blue and luma. MeasureLevels
 * fills four histograms in one pass, walks each from both ends until the clip count is reached,
 * and widens ranges that came out too narrow. Levels start at 0 and 255, so an empty image, or one
 * under 10 pixels, keeps the full range.
 */
#include "effects/library/cat3_colour/ETLevelRangeMeasure.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET::level_range {

namespace {

using Histogram = std::array<std::int64_t, 256>;

// One walk's running count and value-weighted sum; Take adds a bin and reports whether the count
// has reached the clip count.
struct Walk {
    // done serves the channel walks, which share a loop; the luma walks simply break.
    std::int64_t count = 0, sum = 0;
    bool done = false;
    // Bins are taken whole, so count may pass clip.
    bool Take(const Histogram& h, int bin, std::int64_t clip) {
        count += h[static_cast<size_t>(bin)];
        sum += h[static_cast<size_t>(bin)] * bin;
        return count >= clip;
    }
    // ceil(sum / count), the division in floats.
    std::int32_t Level() const {
        // Needs a nonzero count, which holds after a successful Take because the clip count is at
        // least 10. With clip 10, 6 pixels in bin 10 and 5 in bin 12 give 120 / 11 = 10.9, hence
        // 11.
        return static_cast<std::int32_t>(std::ceil(static_cast<float>(sum) / static_cast<float>(count)));
    }
};

// 100..109 becomes 0..255, while 100..110 stays.
void ResetNarrow(std::int32_t& mn, std::int32_t& mx) {
    if (mx - mn <= 9) {
        mn = 0;
        mx = 255;
    }
}

}  // namespace

std::pair<int, int> AnalysisSize(int width, int height, int maxTextureWH) {
    float w = static_cast<float>(width);
    float h = static_cast<float>(height);
    const float m = static_cast<float>(maxTextureWH);
    if (w > h && w > m) {
        // The short side is scaled first because it needs the old w: 4000 x 2000 with a limit of
        // 1000 gives 1000 x 500.
        h = m * h / w;
        w = m;
    } else if (w <= h && h > m) {
        w = m * w / h;
        h = m;
    }
    const int iw = static_cast<int>(w), ih = static_cast<int>(h);
    return {iw < 1 ? 1 : iw, ih < 1 ? 1 : ih};
}

std::int32_t ClipCount(std::size_t pixelCount) {
    const auto t = static_cast<std::int32_t>(static_cast<float>(pixelCount) / 100.0f);
    return t < 10 ? 10 : t;
}

std::int32_t Luma(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The weights add up to 65536, so white gives exactly 255 and the result always fits a 256-bin
    // histogram.
    return (13933 * static_cast<std::int32_t>(r) + 46871 * static_cast<std::int32_t>(g) +
            4732 * static_cast<std::int32_t>(b)) >> 16;
}

MeasuredLevels MeasureLevels(const std::vector<std::uint8_t>& rgba) {
    if (rgba.size() % 4 != 0)
        throw std::invalid_argument("MeasureLevels: " + std::to_string(rgba.size()) + " bytes are not whole RGBA pixels");
    std::array<Histogram, 3> channel{};
    Histogram luma{};
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) ++channel[c][rgba[i + c]];
        ++luma[static_cast<size_t>(Luma(rgba[i], rgba[i + 1], rgba[i + 2]))];
    }
    const std::int64_t clip = ClipCount(rgba.size() / 4);
    MeasuredLevels r;

    Walk darkLuma;
    // A picture whose luma is all 128 reaches neither walk's clip count and keeps 0..255.
    for (int i = 0; i <= 127; ++i)
        if (darkLuma.Take(luma, i, clip)) {
            r.MinA = darkLuma.Level();
            break;
        }
    Walk brightLuma;
    for (int i = 255; i >= 129; --i)
        if (brightLuma.Take(luma, i, clip)) {
            r.MaxA = brightLuma.Level();
            break;
        }

    std::array<std::int32_t*, 3> mins{&r.MinR, &r.MinG, &r.MinB};
    std::array<std::int32_t*, 3> maxs{&r.MaxR, &r.MaxG, &r.MaxB};
    std::array<Walk, 3> dark{}, bright{};
    for (int k = 0; k <= 254; ++k) {
        bool all = true;
        for (size_t c = 0; c < 3; ++c) {
            // A finished channel must take no more bins while the others continue, or its count
            // and sum would go on growing.
            if (dark[c].done) continue;
            if (dark[c].Take(channel[c], k, clip)) {
                *mins[c] = dark[c].Level();
                dark[c].done = true;
            } else {
                all = false;
            }
        }
        // all stays true only when every channel has finished, in this step or earlier.
        if (all) break;
    }
    // Bin 0 is left out, so a channel that is 0 everywhere keeps its bright level of 255.
    for (int k = 255; k >= 1; --k) {
        bool all = true;
        for (size_t c = 0; c < 3; ++c) {
            if (bright[c].done) continue;
            if (bright[c].Take(channel[c], k, clip)) {
                *maxs[c] = bright[c].Level();
                bright[c].done = true;
            } else {
                all = false;
            }
        }
        if (all) break;
    }

    ResetNarrow(r.MinR, r.MaxR);
    ResetNarrow(r.MinG, r.MaxG);
    ResetNarrow(r.MinB, r.MaxB);
    ResetNarrow(r.MinA, r.MaxA);
    return r;
}

std::string MissingInputMessage(const std::string& effectKey) {
    return "效果 key=" + effectKey + " 没有输入纹理 _InputTex";
}

std::shared_ptr<orvik::gpu::Texture> RequireInput(const ETEffect& effect) {
    using F = ETShaderFactory;
    auto input = effect.GetMatTexture(F::P_InputTex);
    const bool boundThisFrame = effect.BoundInputIDs().count(F::P_InputTex) != 0;
    // Compares the texture object, not its content; the bound IDs tell a deliberately bound black
    // texture from the default.
    const bool present = input != nullptr && (input != orvik::gpu::Texture2D::blackTexture() || boundThisFrame);
    ETDebug::Assert(present, [&effect] { return MissingInputMessage(effect.EffectName()); });
    return input;
}

}  // namespace ET::level_range
