#pragma once
// Helpers of the light and space generator tests (light/, test_effects_cat6_generate): a
// generator made by key and fed like a host layer (input, texture channels, a clip frame with
// "_Speed" keyframes), its frame rendered and read back, the draws of one render, the phase its
// own pass received, and the checks every generator of the kind shares (two fixtures, the phase
// repeating and changing the picture, the keyframed speed integrated into the phase).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace cat6light {
using namespace efftest;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

constexpr int kFps = 10;

// A 32 x 32 picture of smooth blobs and fine grain in every channel, opaque: stands in for the
// texture channels a host hands to the generators.
inline Image ChannelPicture() {
    return MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        const double v = 0.5 + 0.25 * std::sin(x * 0.7) * std::cos(y * 0.45) + 0.25 * std::sin((x * 7 + y * 13) % 11);
        const int b = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
        return {b, 255 - b, (b * 3) % 256, 255};
    });
}

// The generator of `key` with `input` as "_InputTex", every texture channel in `channels` holding
// ChannelPicture(), at frame 0 of a clip whose "_Speed" is 1 on every frame.
inline std::shared_ptr<ET::ETEffect> MakeGenerator(const std::string& key, const Image& input,
                                                   const std::vector<std::string>& channels) {
    auto e = MakeLoaded(key);
    SetTexture(*e, "_InputTex", MakeTexture(input));
    for (const std::string& c : channels)
        e->UpdateEffectParameterAsync(
            Param(c, ET::ETParamType::UrlInput, ET::ETTexturePtr(MakeTexture(ChannelPicture()))));
    SetFrameWithKeyFrames(*e, kFps, 0, "_Speed", ConstantKeyFrames(1.0, 64));
    return e;
}

// One frame rendered into a new w x h target and read back (status Rendered, no temporary held).
inline Image Frame(ET::ETEffect& e, int w, int h) {
    auto out = MakeTarget(w, h);
    RenderInto(e, out);
    return ReadBack(*out);
}

// The draws of one render into `out`.
inline std::vector<RecordedDraw> DrawsOfRender(ET::ETEffect& e, const std::shared_ptr<orvik::gpu::RenderTexture>& out) {
    DrawRecorder rec;
    RenderInto(e, out);
    return rec.Draws();
}

// The float `property` of the one draw of the effect's own shader in a render.
inline float OwnPassFloat(ET::ETEffect& e, const std::string& property, int w = 8, int h = 8) {
    auto out = MakeTarget(w, h);
    DrawRecorder rec;
    RenderInto(e, out);
    const auto own = rec.DrawsOf(e.ShaderName());
    if (own.size() != 1) throw std::runtime_error("expected one draw of " + e.ShaderName());
    EXPECT_EQ(own[0].pass, 0);
    return own[0].Float(property);
}

inline bool AllTransparentBlack(const Image& img) { return img == Flat(img.w, img.h, {0, 0, 0, 0}); }

// Source-over of straight colours (channels 0..255 as bytes): top at its alpha over bottom.
inline std::array<double, 4> SourceOver(const Image& top, const Image& bottom, int x, int y) {
    const double as = top.at(x, y, 3) / 255.0, ab = bottom.at(x, y, 3) / 255.0;
    const double ao = as + ab * (1 - as);
    std::array<double, 4> r{};
    for (int c = 0; c < 3; ++c)
        r[c] = ao > 0 ? (as * top.at(x, y, c) / 255.0 + (1 - as) * ab * bottom.at(x, y, c) / 255.0) / ao : 0.0;
    r[3] = ao;
    return r;
}

// `blended` is `top` composited source-over onto `bottom` (within `tolerance` levels; the colour is
// compared only where the result is visibly covered, since a straight colour of a nearly
// transparent pixel carries its rounding magnified).
inline void ExpectSourceOver(const Image& blended, const Image& top, const Image& bottom, int tolerance = 3) {
    ASSERT_EQ(blended.w, top.w);
    ASSERT_EQ(blended.w, bottom.w);
    for (int y = 0; y < blended.h; ++y)
        for (int x = 0; x < blended.w; ++x) {
            const auto want = SourceOver(top, bottom, x, y);
            EXPECT_NEAR(blended.at(x, y, 3), want[3] * 255.0, tolerance) << x << "," << y;
            if (want[3] < 0.1) continue;
            for (int c = 0; c < 3; ++c) EXPECT_NEAR(blended.at(x, y, c), want[c] * 255.0, tolerance) << x << "," << y << " c" << c;
        }
}

// The shared checks of a generator: on two fixtures it renders, drawing neither its input nor
// nothing; two renders at one phase are identical, another phase differs (the phase set through
// `offsetKey` at frame 0, where the integrated speed is 0).
inline void ExpectRendersAndRepeatsByPhase(const std::string& key, const std::vector<std::string>& channels,
                                           const std::string& offsetKey) {
    for (const Image& input : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(key + " on a " + std::to_string(input.w) + "x" + std::to_string(input.h) + " fixture");
        auto e = MakeGenerator(key, input, channels);
        const Image got = RenderRoot(*e, input);
        EXPECT_GT(MaxDifference(got, input), 8);
        EXPECT_FALSE(AllTransparentBlack(got));
        EXPECT_GT(got.Sum(0) + got.Sum(1) + got.Sum(2), 0);
    }
    auto e = MakeGenerator(key, GradientFixture(), channels);
    SetDouble(*e, offsetKey, 2.0);
    const Image a = Frame(*e, 32, 32);
    const Image again = Frame(*e, 32, 32);
    auto other = MakeGenerator(key, GradientFixture(), channels);
    SetDouble(*other, offsetKey, 2.0);
    const Image fresh = Frame(*other, 32, 32);
    SetDouble(*e, offsetKey, 4.5);
    const Image later = Frame(*e, 32, 32);
    EXPECT_TRUE(a == again);
    EXPECT_TRUE(a == fresh);
    EXPECT_GT(MaxDifference(a, later), 8);
}

// The phase written at frames 0 … 6 for a speed keyframed 1, 1, 0, 0, 2, 2, 2 at 10 frames a
// second with the offset 3: the distance up to the start of the frame (hand-summed) + 3 + `extra`.
inline void ExpectKeyframedSpeedPhase(const std::string& key, const std::vector<std::string>& channels,
                                      const std::string& phaseKey, double extra) {
    auto e = MakeGenerator(key, GradientFixture(), channels);
    SetDouble(*e, "_CamProgress", 3.0);
    auto speed = std::make_shared<std::map<std::int64_t, double>>(
        std::map<std::int64_t, double>{{0, 1}, {1, 1}, {2, 0}, {3, 0}, {4, 2}, {5, 2}, {6, 2}});
    const double travelled[] = {0.0, 0.1, 0.2, 0.2, 0.2, 0.4, 0.6};
    for (std::int64_t f = 0; f <= 6; ++f) {
        SCOPED_TRACE(key + " frame " + std::to_string(f));
        SetFrameWithKeyFrames(*e, kFps, f, "_Speed", speed);
        EXPECT_NEAR(OwnPassFloat(*e, phaseKey), travelled[f] + 3.0 + extra, 1e-4);
    }
    // Out of order and a speed table missing the frame asked for.
    SetFrameWithKeyFrames(*e, kFps, 2, "_Speed", speed);
    EXPECT_NEAR(OwnPassFloat(*e, phaseKey), 0.2 + 3.0 + extra, 1e-4);
    SetFrameWithKeyFrames(*e, kFps, 9, "_Speed", speed);
    auto out = MakeTarget(8, 8);
    EXPECT_THROW(AwaitRender(e->Render(nullptr, out)), std::exception);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

// With its default "透明" mode the generator is one pass of its own shader straight into the
// output; with mode 0 it is that pass into a temporary, then the normal blend with the temporary on
// top, the result the source-over of the generator's own picture on the input.
inline void ExpectTransparentIsOnePassAndNormalBlendsOverTheInput(const std::string& key,
                                                                  const std::vector<std::string>& channels) {
    {
        auto e = MakeGenerator(key, GradientFixture(), channels);
        auto out = MakeTarget(16, 16);
        const auto draws = DrawsOfRender(*e, out);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].shader, e->ShaderName());
        EXPECT_EQ(draws[0].target.id, out.get());
    }
    const Image input = GradientFixture();
    auto alone = MakeGenerator(key, input, channels);
    const Image picture = Frame(*alone, 16, 16);
    auto e = MakeGenerator(key, input, channels);
    SetInt(*e, "_BlendMode", 0);
    auto out = MakeTarget(16, 16);
    const auto draws = DrawsOfRender(*e, out);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_NE(draws[0].target.id, out.get());
    EXPECT_EQ(draws[1].shader, "ETEffect_2_0_1_normal");
    EXPECT_EQ(draws[1].Texture("_InputTexTop").id, draws[0].target.id);
    ExpectSourceOver(ReadBack(*out), picture, input);
}

// The blend-mode list of the generators offering the transparent choice (with screen).
inline std::vector<std::pair<std::string, std::string>> TransparentModeItems() {
    return {{"正常", "0"}, {"透明", "999"}, {"相加", "20"}, {"滤色", "22"}, {"叠加", "30"},
            {"正片叠底", "11"}, {"柔光", "31"}, {"强光", "32"}, {"亮光", "34"}, {"颜色加深", "13"}};
}

inline ParamSpec IntRow(const char* key, const char* value, const char* label) {
    return {key, ET::ETParamType::Int, value, label};
}
inline ParamSpec IntSlider(const char* key, const char* value, const char* label, double min, double max) {
    return {key, ET::ETParamType::Int, value, label, Style::Slider, min, max};
}
inline ParamSpec ColorRow(const char* key, const char* value, const char* label) {
    return {key, ET::ETParamType::Color, value, label};
}
inline ParamSpec VectorRow(const char* key, const char* value, const char* label, bool position = false) {
    ParamSpec p{key, ET::ETParamType::Vector4, value, label};
    if (position) p.style = Style::Position;
    return p;
}
inline ParamSpec ModeList(const char* value, std::vector<std::pair<std::string, std::string>> items) {
    return {"_BlendMode", ET::ETParamType::Int, value, "混合模式", Style::List, 0, 0, std::move(items)};
}

}  // namespace cat6light
