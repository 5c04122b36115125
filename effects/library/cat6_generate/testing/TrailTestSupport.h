#pragma once
// Helpers of the trail, dot and meteor generator tests (trail/): fixtures, a render at a frame of
// a clip with keyframed "_Speed", the phase a render wrote (read from the recorded draws), and a
// CPU source-over of two straight-alpha pictures.
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Shader.h"
#include "platform/math/Vector.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/EffectParamSetters.h"

namespace cat6trail {
using namespace efftest;
using orvik::gpu::DrawRecorder;

constexpr std::int32_t kFps = 30;

// Two fixtures of different sizes and content: a colour gradient with varying alpha (64 x 48)
// and an opaque dark picture with a bright square (48 x 64).
inline std::vector<Image> TwoFixtures() {
    return {MakeImage(64, 48,
                      [](int x, int y) -> std::array<int, 4> {
                          return {x * 4, y * 5, 128 + ((x / 8 + y / 8) % 2) * 60, 255 - (x % 5) * 20};
                      }),
            MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
                const bool in = x >= 20 && x < 28 && y >= 28 && y < 36;
                return {in ? 250 : 20, in ? 240 : 30, in ? 230 : 40, 255};
            })};
}

// speed(k) = a + b k at the frames 0 .. frames - 1.
inline KeyFrames LinearSpeed(double a, double b, std::int64_t frames = 64) {
    auto m = std::make_shared<std::map<std::int64_t, double>>();
    for (std::int64_t k = 0; k < frames; ++k) (*m)[k] = a + b * static_cast<double>(k);
    return m;
}

// The effect of the key at `frame` of a clip at kFps whose "_Speed" keyframes are `speed`.
inline std::shared_ptr<ET::ETEffect> MakeAtFrame(const std::string& key, std::int64_t frame, KeyFrames speed) {
    auto e = MakeLoaded(key);
    SetFrameWithKeyFrames(*e, kFps, frame, "_Speed", std::move(speed));
    return e;
}

inline void AtFrame(ET::ETEffect& e, std::int64_t frame, KeyFrames speed) {
    SetFrameWithKeyFrames(e, kFps, frame, "_Speed", std::move(speed));
}

// The "_Progress" every draw of the effect's own shader saw in one render (all must agree).
inline float ProgressOfRender(ET::ETEffect& e, const Image& input) {
    DrawRecorder rec;
    RenderRoot(e, input);
    const auto own = rec.DrawsOf(e.ShaderName());
    if (own.empty()) throw std::runtime_error("no draw of " + e.ShaderName());
    const float p = own.front().Float("_Progress");
    for (const auto& d : own) EXPECT_EQ(d.Float("_Progress"), p);
    return p;
}

// Source-over of straight-alpha top over bottom, bytes (the normal blend with alpha).
inline Image SourceOver(const Image& top, const Image& bottom) {
    Image out = bottom;
    for (size_t i = 0; i < top.px.size(); i += 4) {
        const double as = top.px[i + 3] / 255.0, ab = bottom.px[i + 3] / 255.0;
        const double ao = as + ab * (1.0 - as);
        for (int c = 0; c < 3; ++c) {
            const double co = as * top.px[i + c] / 255.0 + (1.0 - as) * ab * bottom.px[i + c] / 255.0;
            out.px[i + c] = Byte(static_cast<int>(std::lround(ao > 0 ? co / ao * 255.0 : 0.0)));
        }
        out.px[i + 3] = Byte(static_cast<int>(std::lround(ao * 255.0)));
    }
    return out;
}

// How many pixels have an alpha above `min`.
inline int CoveredPixels(const Image& img, int min = 8) {
    int n = 0;
    for (size_t i = 3; i < img.px.size(); i += 4) n += img.px[i] > min ? 1 : 0;
    return n;
}

// The alpha of pixel (x, y) (rows bottom-up).
inline int AlphaAt(const Image& img, int x, int y) { return img.px[(static_cast<size_t>(y) * img.w + x) * 4 + 3]; }

// The largest channel difference over the pixels where `where` is true.
template <class F>
int MaxDifferenceWhere(const Image& a, const Image& b, F where) {
    int worst = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            if (!where(x, y)) continue;
            for (int c = 0; c < 4; ++c) {
                const size_t i = (static_cast<size_t>(y) * a.w + x) * 4 + c;
                worst = std::max(worst, std::abs(int(a.px[i]) - int(b.px[i])));
            }
        }
    return worst;
}

// The float, integer or vector value last written to a material property of the effect.
inline float MatFloat(ET::ETEffect& e, const std::string& key) {
    return e.GetMatFloat(orvik::gpu::Shader::PropertyToID(key));
}
inline orvik::Vector4 MatVector(ET::ETEffect& e, const std::string& key) {
    return e.GetMatVector(orvik::gpu::Shader::PropertyToID(key));
}

}  // namespace cat6trail

namespace cat6trail {

// The blend-mode list of the trail generators (title, value), `transparent` the value of "透明"
// and `screen` whether "滤色" 22 is offered.
inline std::vector<std::pair<std::string, std::string>> TrailModeList(const char* transparent, bool screen = true) {
    std::vector<std::pair<std::string, std::string>> items{{"正常", "0"}, {"透明", transparent}, {"相加", "20"}};
    if (screen) items.push_back({"滤色", "22"});
    for (const auto& it : std::vector<std::pair<std::string, std::string>>{
             {"叠加", "30"}, {"正片叠底", "11"}, {"柔光", "31"}, {"强光", "32"}, {"亮光", "34"}, {"颜色加深", "13"}})
        items.push_back(it);
    return items;
}

// On both fixtures: the picture at the transparent mode is a picture of its own (neither the
// input nor empty), and the picture at the normal mode 0 is that picture laid over the input by
// source-over. `setup` gives the effect its values before the mode is set.
template <class Setup>
void ExpectNormalModeLaysTheTransparentPictureOverTheInput(const std::string& key, std::int32_t transparent,
                                                           Setup setup) {
    for (const Image& input : TwoFixtures()) {
        SCOPED_TRACE(key + " on " + std::to_string(input.w) + "x" + std::to_string(input.h));
        auto alone = MakeAtFrame(key, 3, LinearSpeed(1, 0));
        setup(*alone);
        SetInt(*alone, "_BlendMode", transparent);
        const Image top = RenderRoot(*alone, input);
        EXPECT_GT(CoveredPixels(top), 0);
        EXPECT_LT(CoveredPixels(top, 250), input.w * input.h);
        EXPECT_GT(MaxDifference(top, input), 40);

        auto normal = MakeAtFrame(key, 3, LinearSpeed(1, 0));
        setup(*normal);
        SetInt(*normal, "_BlendMode", 0);
        const Image over = RenderRoot(*normal, input);
        EXPECT_LE(MaxDifference(over, SourceOver(top, input)), 3);
        EXPECT_GT(MaxDifference(over, input), 20);
    }
}

// The phase: equal phases (reached by the offset at frame 0, or by the integrated speed at a
// later frame) give equal pictures, a different phase another picture.
template <class Setup>
void ExpectThePictureFollowsThePhase(const std::string& key, const std::string& offsetKey, Setup setup) {
    const Image input = TwoFixtures()[0];
    // One second at speed 1: v = 30 x (1 / 30) = 1 at frame 30.
    auto byOffset = MakeAtFrame(key, 0, LinearSpeed(1, 0));
    setup(*byOffset);
    SetDouble(*byOffset, offsetKey, 1.0);
    const Image a = RenderRoot(*byOffset, input);
    const Image again = RenderRoot(*byOffset, input);
    EXPECT_EQ(a, again);

    auto bySpeed = MakeAtFrame(key, 30, LinearSpeed(1, 0));
    setup(*bySpeed);
    SetDouble(*bySpeed, offsetKey, 0.0);
    EXPECT_LE(MaxDifference(RenderRoot(*bySpeed, input), a), 1);

    auto other = MakeAtFrame(key, 0, LinearSpeed(1, 0));
    setup(*other);
    SetDouble(*other, offsetKey, 3.0);
    EXPECT_GT(MaxDifference(RenderRoot(*other, input), a), 40);
}

// The phase written at frame 7 with speed(k) = 1 + 0.5 k at 30 frames a second and the offset
// 0.25: v = (7 + 0.5 (0 + 1 + ... + 6)) / 30 = 17.5 / 30; at frame 0 only the offset.
inline void ExpectThePhaseIsTheIntegratedSpeedPlusTheOffset(const std::string& key, const std::string& offsetKey) {
    const Image input = TwoFixtures()[1];
    auto e = MakeAtFrame(key, 7, LinearSpeed(1, 0.5));
    SetDouble(*e, offsetKey, 0.25);
    EXPECT_NEAR(ProgressOfRender(*e, input), 17.5 / 30.0 + 0.25, 1e-5);
    AtFrame(*e, 0, LinearSpeed(1, 0.5));
    EXPECT_NEAR(ProgressOfRender(*e, input), 0.25, 1e-6);
    // The speed changed at frame 3 onward: the frames before keep their part of the sum.
    auto changed = LinearSpeed(1, 0.5);
    for (std::int64_t k = 3; k < 64; ++k) (*changed)[k] = 4.0;
    AtFrame(*e, 7, changed);
    EXPECT_NEAR(ProgressOfRender(*e, input), (1 + 1.5 + 2 + 4 * 4) / 30.0 + 0.25, 1e-5);
}

}  // namespace cat6trail

namespace cat6trail {

// A blend mode with no blend effect ends the render with the registry's error, every temporary
// back in the pool; afterwards the effect renders again with a good mode.
inline void ExpectAModeWithoutBlendFailsAndHoldsNothing(const std::string& key, std::int32_t mode,
                                                        std::int32_t goodMode) {
    SCOPED_TRACE(key + " mode " + std::to_string(mode));
    const Image input = TwoFixtures()[1];
    auto e = MakeAtFrame(key, 2, LinearSpeed(1, 0));
    SetInt(*e, "_BlendMode", mode);
    SetTexture(*e, "_InputTex", MakeTexture(input));
    auto out = MakeTarget(input.w, input.h);
    std::string message;
    try {
        AwaitRender(e->Render(nullptr, out));
    } catch (const std::exception& ex) {
        message = ex.what();
    }
    EXPECT_NE(message.find("没得这种效果 key=2_" + std::to_string(mode) + "_"), std::string::npos) << message;
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    SetInt(*e, "_BlendMode", goodMode);
    RenderInto(*e, out);
    EXPECT_GT(MaxDifference(ReadBack(*out), input), 20);
}

}  // namespace cat6trail
