// The colour-loop maps (3_19_0 to 3_19_3): schemas; the colour loop at the pixel's luma plus the
// offset, mixed with the input, against a CPU reference on a tiny ramp; the overlay pass of
// 3_19_3; the running offset of 3_19_1 to 3_19_3 (the speed of frame k included, the table rebuilt
// only when the speeds change, the wrapped value written into the material), the speeds a parent
// hands in, the failure on a frame without a speed, and the pass 3_19_3 draws.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_19_spctralMap/ETEffect_3_19_0_spctralMap.h"
#include "effects/library/cat3_colour/3_19_spctralMap/ETEffect_3_19_3_spctralMap.h"
#include "effects/library/cat3_colour/3_19_spctralMap/ETSpctralMapShared.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/math/Color.h"

namespace spctral_map_test {
namespace {

using cat3test::Image;
using cat3test::Rgba;
using ET::ETParamType;
using Style = cat3test::Style;
using SpeedBase = ET::ETSpctralMapSpeedBase;

// ---- CPU reference -------------------------------------------------------------------------------

struct Colours {
    // Loop positions 0, 1/3 and 2/3 in that order. Loop reads r, g and b of each and leaves the
    // alpha out.
    orvik::Color g0, g2, g4;
};
// The same red, green and blue that Schema lists as defaults, so the Defaults case below must hold
// whether or not the colours are written into the effect.
const Colours kDefaultColours{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
// Unequal channels make swapped channels or swapped colours show up as a difference. The alpha of
// 0.5 in the second colour must leave no trace in the picture, because the reference takes alpha
// from the pixel.
const Colours kOtherColours{{0.9f, 0.2f, 0.1f, 1}, {0.1f, 0.6f, 0.8f, 0.5f}, {1.0f, 1.0f, 0.3f, 1}};

// The loop g0 (0) -> g2 (1/3) -> g4 (2/3) -> g0 (1) at t wrapped into [0, 1), linear in between.
std::array<double, 3> Loop(double t, const Colours& c) {
    // Floor, not truncation, keeps p in [0, 3) for negative t too: t = -0.25 has floor -1, wraps
    // to 0.75 and gives p = 2.25, a quarter of the way from g4 back to g0.
    const double p = (t - std::floor(t)) * 3.0;
    const auto lerp = [](const orvik::Color& a, const orvik::Color& b, double w) {
        return std::array<double, 3>{a.r + (b.r - a.r) * w, a.g + (b.g - a.g) * w, a.b + (b.b - a.b) * w};
    };
    // Half-open segments: p = 1.0 falls through to the next line with weight 0 and yields exactly
    // g2, so neighbouring segments agree where they meet.
    if (p < 1.0) return lerp(c.g0, c.g2, p);
    if (p < 2.0) return lerp(c.g2, c.g4, p - 1.0);
    // The last segment leads back to g0, so the colour does not jump where t wraps from just below
    // 1 to 0.
    return lerp(c.g4, c.g0, p - 2.0);
}

// Reference for one pixel of the plain map. An intensity of 0 gives the pure loop colour and 1
// gives the input back; alpha is the input's in both cases and takes no part in the mix.
Rgba SpctralMap(const Rgba& p, const Colours& c, double offset, double intensity) {
    // The offset is added before Loop wraps, so just the fraction of the sum counts: luma 0.8 with
    // offset -1.3 is -0.5, wraps to 0.5, and lands halfway between g2 and g4.
    const auto g = Loop(cat3test::Luma601(p[0], p[1], p[2]) + offset, c);
    Rgba out{};
    for (size_t k = 0; k < 3; ++k) out[k] = g[k] + (p[k] - g[k]) * intensity;
    out[3] = p[3];
    return out;
}

// The map m laid over the pixel b in Overlay, mixed in by opacity.
Rgba OverlaidMap(const Rgba& b, const Colours& c, double offset, double intensity, double opacity) {
    // The map is taken from the same pixel it is laid over, and it already contains the intensity
    // mix; the overlay comes after that mix, not before it.
    const Rgba m = SpctralMap(b, c, offset, intensity);
    Rgba out{};
    for (size_t k = 0; k < 3; ++k) {
        // The base b, not the map, picks the branch. For m = 0.8, b = 0.25 gives 2 * 0.25 * 0.8 =
        // 0.4 and b = 0.75 gives 1 - 2 * 0.25 * 0.2 = 0.9. At b = 0.5 both branches give m, so the
        // switch is continuous.
        const double o = b[k] <= 0.5 ? 2 * b[k] * m[k] : 1 - 2 * (1 - b[k]) * (1 - m[k]);
        // Opacity fades from the map to the overlay, not from the input: 0 would leave m
        // unchanged, which is what the plain map draws.
        out[k] = m[k] + (o - m[k]) * opacity;
    }
    out[3] = b[3];
    return out;
}

// 16 x 2: a grey ramp 0, 17, ..., 255 under a row of colours with varying alpha.
Image Ramp() {
    // Column 5 of the lower row, for example, is (9, 13, 180, 210). Alpha there falls from 255 to
    // 120 and never reaches 0, so each pixel has an alpha worth comparing.
    return cat3test::MakeImage(16, 2, [](int x, int y) -> std::array<int, 4> {
        if (y == 0) return {x * 17, x * 17, x * 17, 255};
        return {(x * 53) % 256, (x * 97 + 40) % 256, 255 - x * 15, 255 - x * 9};
    });
}

// ---- frame context --------------------------------------------------------------------------------

// A clip of `total` frames at `fps`, standing at `frame`, whose "_Speed" keyframes are read from
// `speeds` on every call.
void SetClip(ET::ETEffect& e, int fps, std::int64_t total, std::int64_t frame, const cat3test::KeyFrames& speeds) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    // The context is filled completely and handed over at the end, so calling SetClip again on the
    // same effect replaces the whole clip, as the shortened-clip test does.
    Frames ctx;
    ctx.FPS = fps;
    ctx.TotalFrame = total;
    ctx.ClipEndIndex = total;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    // The lambda keeps its own copy of the shared pointer, not of the map. The keyframes therefore
    // outlive the caller's variable, while a test that edits or erases an entry afterwards changes
    // what the next call returns.
    ctx.GetAllKeyFramesByParam = [speeds](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        // A request for another parameter gets an empty map, meaning no keyframes, so `speeds` can
        // drive nothing but "_Speed".
        if (asked == "_Speed")
            for (const auto& [i, v] : *speeds) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

// For tests that set parameters one by one; those that go through SetupParams pass the colours
// there instead.
void SetColours(ET::ETEffect& e, const Colours& c) {
    cat3test::SetColor(e, "_Gradient0", c.g0);
    cat3test::SetColor(e, "_Gradient2", c.g2);
    cat3test::SetColor(e, "_Gradient4", c.g4);
}

// Renders a root effect once, expecting it to fail with the map's missing-key text for `frame`
// and to draw nothing.
void ExpectMissingFrame(ET::ETEffect& e, std::int64_t frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    auto out = cat3test::MakeTarget(16, 2);
    // Declared outside the try block so that the number of draws can still be read after the
    // exception has unwound it.
    orvik::gpu::DrawRecorder rec;
    try {
        // Both calls stand inside the try, so the failure is caught whether Render throws it
        // itself or it surfaces when the result is fetched.
        e.Render(nullptr, out).GetResult();
        // Not fatal: the draw count below is still checked. An exception of another type is not
        // caught here and fails the test through the framework.
        ADD_FAILURE() << "no failure";
    } catch (const std::out_of_range& err) {
        // The full text is compared because it carries the frame number, which tells a missing
        // speed (the first frame without one) from a missing displacement (the frame asked for).
        EXPECT_EQ(std::string(err.what()),
                  "The given key '" + std::to_string(frame) + "' was not present in the dictionary.");
    }
    EXPECT_EQ(rec.size(), 0u) << "nothing is drawn";
}

// The keys with a running offset. 3_19_0 is left out: it has no _Speed parameter and its offset
// stays as set.
constexpr const char* kSpeedKeys[] = {"3_19_1", "3_19_2", "3_19_3"};

// Also the name a recorded draw is expected to carry as its shader, as in
// "ETEffect_3_19_1_spctralMap" for "3_19_1".
std::string ClassOf(const std::string& key) { return "ETEffect_" + key + "_spctralMap"; }

// ---- schemas ---------------------------------------------------------------------------------------

std::vector<cat3test::ParamSpec> Schema(const char* offsetLabel, bool speed, bool opacity) {
    // The label of _Offset is an argument because the fixed map calls it an offset while the
    // running maps call it a start value; range and default are the same for both.
    std::vector<cat3test::ParamSpec> p{{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                       {"_Gradient0", ETParamType::Color, "RGBA(1, 0, 0, 1)", "起点颜色"},
                                       {"_Gradient2", ETParamType::Color, "RGBA(0, 1, 0, 1)", "颜色2"},
                                       {"_Gradient4", ETParamType::Color, "RGBA(0, 0, 1, 1)", "颜色3"},
                                       {"_Offset", ETParamType::Double, "0", offsetLabel, Style::Slider, -5, 5}};
    // Inserted before _Intensity, with _Opacity after it, matching the order documented for
    // spctral_map::Parameters.
    if (speed) p.push_back({"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 10});
    p.push_back({"_Intensity", ETParamType::Double, "0", "与原图混合", Style::Slider, 0, 1});
    if (opacity) p.push_back({"_Opacity", ETParamType::Double, "0", "与原图叠加", Style::Slider, 0, 1});
    return p;
}

class SpctralMapSchema : public ::testing::TestWithParam<cat3test::KeySpec> {};
TEST_P(SpctralMapSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { cat3test::ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Keys, SpctralMapSchema,
    ::testing::Values(
        cat3test::KeySpec{"3_19_0", &ET::ETEffect_3_19_0_spctralMap::GetEffectDescription, "<3_19_0>[镜面贴图][色光]",
                          20220129, Schema("偏移量", false, false)},
        cat3test::KeySpec{"3_19_1", &ET::ETEffect_3_19_1_spctralMap::GetEffectDescription,
                          "<3_19_1>[镜面贴图][色光][速度]", 20230516, Schema("初始值", true, false)},
        cat3test::KeySpec{"3_19_2", &ET::ETEffect_3_19_2_spctralMap::GetEffectDescription,
                          "<3_19_2>[针对<9_9_2>深度优化]", 20240422, Schema("初始值", true, false)},
        cat3test::KeySpec{"3_19_3", &ET::ETEffect_3_19_3_spctralMap::GetEffectDescription, "<3_19_3>[镜面贴图][色光]",
                          20230516, Schema("初始值", true, true)}),
    cat3test::KeySpecName);

// ---- pixels ----------------------------------------------------------------------------------------

TEST(SpctralMapPixels, GreysAtThirdsOfTheLoopTakeTheThreeColours) {
    // Greys 0, 85, 170 and 255 have luma 0, 1/3, 2/3 and 1 (wrapped to 0): red, green, blue, red.
    auto e = cat3test::MakeLoaded("3_19_0");
    // Grey 85 is luma 1/3, so p is 1.0 and the pixel sits exactly on the second colour. Rounding
    // to either side of a third moves the result by far less than one level, since the loop is
    // continuous there. The alpha of 200 shows that alpha passes through instead of coming from
    // the opaque gradient colours.
    const Image in = cat3test::MakeImage(4, 1, [](int x, int) -> std::array<int, 4> {
        const int v = std::array<int, 4>{0, 85, 170, 255}[static_cast<size_t>(x)];
        return {v, v, v, 200};
    });
    const Image out = cat3test::RenderRoot(*e, in);
    const std::array<std::array<int, 4>, 4> want{{{255, 0, 0, 200}, {0, 255, 0, 200}, {0, 0, 255, 200}, {255, 0, 0, 200}}};
    for (int x = 0; x < 4; ++x)
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(out.at(x, 0, k), want[static_cast<size_t>(x)][static_cast<size_t>(k)], 1) << "x " << x << " c " << k;
}

struct PixelCase {
    const char* name;
    Colours colours;
    double offset, intensity;
};
// The plain tests above use the same suite name. These instances are registered as
// "Cases/SpctralMapPixels", so the two groups remain separate suites.
class SpctralMapPixels : public ::testing::TestWithParam<PixelCase> {};

TEST_P(SpctralMapPixels, FixedOffsetMatchesTheCpuLoop) {
    const PixelCase& c = GetParam();
    auto e = cat3test::MakeLoaded("3_19_0");
    SetColours(*e, c.colours);
    cat3test::SetDouble(*e, "_Offset", c.offset);
    cat3test::SetDouble(*e, "_Intensity", c.intensity);
    const Image in = Ramp();
    // The reference works in double precision and the effect ends in 8-bit channels, hence the
    // allowed difference of one level.
    const Image want = cat3test::MapPixels(in, [&](const Rgba& p) { return SpctralMap(p, c.colours, c.offset, c.intensity); });
    EXPECT_LE(cat3test::MaxDifference(cat3test::RenderRoot(*e, in), want), 1);
}

// The offsets reach both ends of the wrap: -1.3 acts like 0.7 and 3.55 like 0.55. For a black
// pixel, -1.3 gives p = 2.1, a tenth of the way from the third colour to the first; a wrap by
// truncation would give -0.3 instead. With intensity 1 the loop colour cancels out and the input
// must come back.
INSTANTIATE_TEST_SUITE_P(Cases, SpctralMapPixels,
                         ::testing::Values(PixelCase{"Defaults", kDefaultColours, 0.0, 0.0},
                                           PixelCase{"OffsetAndMix", kOtherColours, 0.4, 0.3},
                                           PixelCase{"NegativeOffsetWraps", kOtherColours, -1.3, 0.0},
                                           PixelCase{"OffsetAboveOneWraps", kDefaultColours, 3.55, 0.6},
                                           PixelCase{"FullMixIsTheInput", kOtherColours, 0.7, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpctralMapPixels, SetupParamsOfTheFixedMapBindsTheInputAndSetsEveryValue) {
    // The typed helper is needed because SetupParams belongs to the concrete class, not to
    // ETEffect.
    auto e = cat3test::MakeLoadedAs<ET::ETEffect_3_19_0_spctralMap>("3_19_0");
    const Image in = Ramp();
    // Offset, intensity and colours all differ from their defaults, so a setting that was dropped
    // or passed in the wrong position changes the picture.
    e->SetupParams(cat3test::MakeTexture(in), kOtherColours.g0, kOtherColours.g2, kOtherColours.g4, -0.35, 0.25);
    auto out = cat3test::MakeTarget(in.w, in.h);
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    const Image want = cat3test::MapPixels(in, [](const Rgba& p) { return SpctralMap(p, kOtherColours, -0.35, 0.25); });
    EXPECT_LE(cat3test::MaxDifference(cat3test::ReadBack(*out), want), 1);
}

// A parent's use: SetupParams with a speed map, then a draw at a frame; the picture is the map
// at the start value plus the displacement of that frame.
class SpctralMapRunningPixels : public ::testing::TestWithParam<const char*> {};

TEST_P(SpctralMapRunningPixels, SetupParamsWithSpeedsDrawsTheMapAtTheRunningOffset) {
    const std::string key = GetParam();
    auto e = cat3test::MakeLoadedAs<SpeedBase>(key);
    // Speed 7 would give D(9) = 70 / 30 and a wrapped offset of about 0.433, against about 0.267
    // for the speeds handed in below, so using the wrong source is visible.
    SetClip(*e, 30, 30, 9, cat3test::ConstantKeyFrames(7.0, 30));  // own keyframes: not used
    const Image in = Ramp();
    e->SetupParams(cat3test::MakeTexture(in), kOtherColours.g0, kOtherColours.g2, kOtherColours.g4, 0.1, 0.2,
                   *cat3test::ConstantKeyFrames(0.5, 30));
    auto out = cat3test::MakeTarget(in.w, in.h);
    EXPECT_EQ(e->DoBlit(9, 9, out, 0), ET::ETRenderStatus::Rendered);
    const double offset = 0.1 + 0.5 * 10.0 / 30.0;  // D(9) = 10 frames of 0.5 / 30
    // One reference serves all three keys: 3_19_3 is left at its default _Opacity of 0, where it
    // draws the plain map without the overlay.
    const Image want = cat3test::MapPixels(in, [&](const Rgba& p) { return SpctralMap(p, kOtherColours, offset, 0.2); });
    EXPECT_LE(cat3test::MaxDifference(cat3test::ReadBack(*out), want), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, SpctralMapRunningPixels, ::testing::ValuesIn(kSpeedKeys));

TEST(SpctralMapPixels, OverlayPassLaysTheMapOverTheInputByOpacity) {
    for (double opacity : {0.6, 1.0}) {
        SCOPED_TRACE(opacity);
        auto e = cat3test::MakeLoaded("3_19_3");
        // Speed 0 keeps each displacement at 0, so _Offset stays 0.3 as in the reference. The
        // keyframes must still exist, because a clip frame without a speed makes the render fail.
        SetClip(*e, 30, 30, 0, cat3test::ConstantKeyFrames(0.0, 30));
        SetColours(*e, kOtherColours);
        cat3test::SetDouble(*e, "_Offset", 0.3);
        cat3test::SetDouble(*e, "_Intensity", 0.1);
        // A value above 0 is what makes this version draw its overlay pass; 1.0 additionally shows
        // the overlay without any of the plain map mixed in.
        cat3test::SetDouble(*e, "_Opacity", opacity);
        const Image in = Ramp();
        const Image want =
            cat3test::MapPixels(in, [&](const Rgba& p) { return OverlaidMap(p, kOtherColours, 0.3, 0.1, opacity); });
        EXPECT_LE(cat3test::MaxDifference(cat3test::RenderRoot(*e, in), want), 1);
    }
}

// ---- running offset ----------------------------------------------------------------------------------

struct OffsetCase {
    const char* name;
    int fps;
    std::int64_t frames, frame;
    // The speed applies to every frame of the clip; the offset is the raw _Offset before wrapping,
    // so it may be negative or above 1.
    double speed, offset;
    double written;  // frac(frac(offset) + frac(speed (frame + 1) / fps)), by hand
};
// Gives failure messages the case name; without it the test framework prints the struct as raw
// bytes.
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }
// Pairs each key with each offset case, which gives 3 * 6 = 18 tests, so the three effects must
// agree on the same arithmetic.
class SpctralMapOffset : public ::testing::TestWithParam<std::tuple<const char*, OffsetCase>> {};

TEST_P(SpctralMapOffset, WrittenOffsetIsTheWrappedStartPlusTheSpeedUpToAndWithTheFrame) {
    const std::string key = std::get<0>(GetParam());
    const OffsetCase& c = std::get<1>(GetParam());
    auto e = cat3test::MakeLoaded(key);
    SetClip(*e, c.fps, c.frames, c.frame, cat3test::ConstantKeyFrames(c.speed, c.frames));
    cat3test::SetDouble(*e, "_Offset", c.offset);
    cat3test::SetTexture(*e, "_InputTex", cat3test::MakeTexture(Ramp()));
    auto out = cat3test::MakeTarget(16, 2);
    orvik::gpu::DrawRecorder rec;
    cat3test::RenderInto(*e, out);
    const auto draws = rec.DrawsOf(ClassOf(key));
    // Fatal on purpose: the next line indexes the first draw.
    ASSERT_EQ(draws.size(), 1u);
    // Looks at the value the draw itself used, so the offset must be in place before the draw is
    // issued. The tolerance allows for the single-precision sum.
    EXPECT_NEAR(draws[0].Float("_Offset"), c.written, 1e-6);
    EXPECT_NEAR(e->GetMatFloat(ET::ETShaderFactory::P_Offset), c.written, 1e-6) << "the material keeps it";
}

// Worked cases: 25 fps at frame 37 gives 38 * 1.5 / 25 = 2.28, fraction 0.28, and frac(-3.9) =
// 0.1, together 0.38. On the last frame of a second D is 1 up to rounding; if the sum ends a hair
// below 1, its fraction narrows to 1.0 and the second wrap still turns 1.25 into 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpctralMapOffset,
    ::testing::Combine(
        ::testing::ValuesIn(kSpeedKeys),
        ::testing::Values(OffsetCase{"LastFrameOfASecondAddsOne", 30, 30, 29, 1.0, 0.25, 0.25},
                          OffsetCase{"FirstFrameAddsItsOwnSpeed", 30, 30, 0, 1.0, 0.0, 1.0 / 30.0},
                          OffsetCase{"NegativeStartWithoutDisplacement", 30, 30, 5, 0.0, -0.25, 0.75},
                          OffsetCase{"StartAboveOne", 30, 30, 14, 2.0, 1.75, 0.75},
                          OffsetCase{"HalfSpeed", 30, 30, 9, 0.5, 0.1, 0.1 + 1.0 / 6.0},
                          OffsetCase{"At25FpsFromANegativeStart", 25, 50, 37, 1.5, -3.9, 0.38})),
    [](const auto& info) { return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name; });

TEST(SpctralMapOffsetTable, DisplacementOfFrameKIncludesTheSpeedOfFrameK) {
    auto e = cat3test::MakeLoadedAs<SpeedBase>("3_19_1");
    auto speeds = std::make_shared<std::map<std::int64_t, double>>();
    // Rising speeds expose a shift by one frame: D(3) is 0.6 / 10 = 0.06, while leaving out frame
    // 3 would give 0.03 and adding frame 4 would give 0.1.
    for (std::int64_t i = 0; i < 10; ++i) (*speeds)[i] = 0.1 * static_cast<double>(i);
    SetClip(*e, 10, 10, 0, speeds);
    EXPECT_NEAR(e->ComputeOffset(0), 0.0, 1e-12);
    EXPECT_NEAR(e->ComputeOffset(3), (0.0 + 0.1 + 0.2 + 0.3) / 10.0, 1e-12);
    EXPECT_NEAR(e->ComputeOffset(9), 4.5 / 10.0, 1e-12);
}

TEST(SpctralMapOffsetTable, RebuiltForTheWholeClipOnlyWhenASpeedChanges) {
    for (const char* key : kSpeedKeys) {
        SCOPED_TRACE(key);
        auto e = cat3test::MakeLoadedAs<SpeedBase>(key);
        auto speeds = cat3test::ConstantKeyFrames(1.0, 30);
        SetClip(*e, 30, 30, 5, speeds);
        cat3test::SetTexture(*e, "_InputTex", cat3test::MakeTexture(Ramp()));
        auto out = cat3test::MakeTarget(16, 2);
        cat3test::RenderInto(*e, out);
        cat3test::RenderInto(*e, out);  // the same frame again
        // Frame 20 was never rendered, yet it is answered from the table built while rendering
        // frame 5.
        EXPECT_NEAR(e->ComputeOffset(20), 21.0 / 30.0, 1e-12);
        // SetClip's callback makes a fresh map for each call, so the table can be reused only if
        // the speeds are compared by content.
        EXPECT_EQ(e->DisplacementRebuildCount(), 1) << "unchanged speeds use the table";

        (*speeds)[12] = 4.0;  // one keyframe: frame 12 now adds 4 / 30 instead of 1 / 30
        cat3test::RenderInto(*e, out);
        EXPECT_EQ(e->DisplacementRebuildCount(), 2);
        EXPECT_NEAR(e->ComputeOffset(5), 6.0 / 30.0, 1e-12) << "earlier frames keep their value";
        // Twelve frames at 1 and one at 4 make 16 / 30. The changed speed counts from its own
        // frame on.
        EXPECT_NEAR(e->ComputeOffset(12), 16.0 / 30.0, 1e-12);
        // 29 + 4 = 33 thirtieths, which is 1.1: ComputeOffset returns the running sum unwrapped,
        // and the wrap comes later, when _Offset is written.
        EXPECT_NEAR(e->ComputeOffset(29), 33.0 / 30.0, 1e-12);
        EXPECT_EQ(e->DisplacementRebuildCount(), 2) << "every frame was recomputed by the one rebuild";
    }
}

TEST(SpctralMapOffsetTable, SpeedsHandedInReplaceTheKeyframesUntilNoneIsHandedIn) {
    auto e = cat3test::MakeLoadedAs<SpeedBase>("3_19_1");
    SetClip(*e, 10, 10, 0, cat3test::ConstantKeyFrames(1.0, 10));
    const auto tex = cat3test::MakeTexture(Ramp());
    e->SetupParams(tex, kDefaultColours.g0, kDefaultColours.g2, kDefaultColours.g4, 0, 0, *cat3test::ConstantKeyFrames(3.0, 10));
    // GetValue reports the handed-in speeds without building the table, so it does not add to the
    // count checked at the end.
    EXPECT_EQ(e->GetValue(), *cat3test::ConstantKeyFrames(3.0, 10));
    EXPECT_NEAR(e->ComputeOffset(4), 15.0 / 10.0, 1e-12);
    // The omitted last argument is an empty optional. It clears the speeds of the previous call,
    // so the keyframes from SetClip count again.
    e->SetupParams(tex, kDefaultColours.g0, kDefaultColours.g2, kDefaultColours.g4);
    EXPECT_EQ(e->GetValue(), *cat3test::ConstantKeyFrames(1.0, 10));
    EXPECT_NEAR(e->ComputeOffset(4), 5.0 / 10.0, 1e-12);
    // One build for speed 3 and one for speed 1, each caused by the ComputeOffset call that first
    // met the new speeds.
    EXPECT_EQ(e->DisplacementRebuildCount(), 2);
}

// ---- failures ----------------------------------------------------------------------------------------

TEST(SpctralMapFailures, FrameOfTheClipWithoutASpeedFailsEveryRender) {
    for (const char* key : kSpeedKeys) {
        SCOPED_TRACE(key);
        auto e = cat3test::MakeLoaded(key);
        // The rendered frame 3 does have a speed. It fails all the same because the table is built
        // for the whole clip, and the sum stops at frame 10, the first without a speed.
        SetClip(*e, 30, 30, 3, cat3test::ConstantKeyFrames(1.0, 10));  // speeds of frames 0..9 only
        cat3test::SetTexture(*e, "_InputTex", cat3test::MakeTexture(Ramp()));
        ExpectMissingFrame(*e, 10);
        ExpectMissingFrame(*e, 10);  // again: nothing half-built answers the second time
    }
}

TEST(SpctralMapFailures, SpeedLostAfterAGoodRenderFailsInsteadOfReusingOldValues) {
    auto e = cat3test::MakeLoaded("3_19_1");
    auto speeds = cat3test::ConstantKeyFrames(1.0, 30);
    SetClip(*e, 30, 30, 25, speeds);
    cat3test::SetTexture(*e, "_InputTex", cat3test::MakeTexture(Ramp()));
    cat3test::RenderInto(*e, cat3test::MakeTarget(16, 2));
    // Erased through the pointer shared with SetClip's callback, so the effect sees the gap on its
    // next render although its table was complete a moment ago.
    speeds->erase(12);
    // The message names the frame that lost its speed, not frame 25, which is the one being
    // rendered.
    ExpectMissingFrame(*e, 12);
    ExpectMissingFrame(*e, 12);
    (*speeds)[12] = 1.0;  // restored: renders again
    cat3test::RenderInto(*e, cat3test::MakeTarget(16, 2));
}

TEST(SpctralMapFailures, FrameOutsideTheClipHasNoDisplacement) {
    // The first frame past the end and the last one before the start.
    for (std::int64_t frame : {std::int64_t{30}, std::int64_t{-1}}) {
        auto e = cat3test::MakeLoaded("3_19_2");
        // Forty keyframes for thirty frames: frame 30 has a speed, so its failure comes from the
        // clip's length, which alone decides which frames get a displacement.
        SetClip(*e, 30, 30, frame, cat3test::ConstantKeyFrames(1.0, 40));
        cat3test::SetTexture(*e, "_InputTex", cat3test::MakeTexture(Ramp()));
        ExpectMissingFrame(*e, frame);
    }
}

TEST(SpctralMapFailures, FrameBeyondAShortenedClipDoesNotAnswerFromOtherSpeeds) {
    auto e = cat3test::MakeLoaded("3_19_3");
    SetClip(*e, 30, 40, 35, cat3test::ConstantKeyFrames(1.0, 40));
    cat3test::SetTexture(*e, "_InputTex", cat3test::MakeTexture(Ramp()));
    cat3test::RenderInto(*e, cat3test::MakeTarget(16, 2));  // frame 35 of 40 has a displacement
    // Speeds and length change together, which forces a rebuild. The entry for frame 35 from the
    // 40-frame table must not survive it, or the render would quietly use the old sum of 36 / 30.
    SetClip(*e, 30, 30, 35, cat3test::ConstantKeyFrames(2.0, 30));
    ExpectMissingFrame(*e, 35);
}

// ---- passes ------------------------------------------------------------------------------------------

struct PassCase {
    const char* key;
    double opacity;  // set only on 3_19_3
    int pass;
};
class SpctralMapPass : public ::testing::TestWithParam<PassCase> {};

TEST_P(SpctralMapPass, DrawsOnePassIntoTheOutput) {
    const PassCase& c = GetParam();
    auto e = cat3test::MakeLoaded(c.key);
    SetClip(*e, 30, 30, 2, cat3test::ConstantKeyFrames(1.0, 30));
    // The other two keys have no _Opacity in their schema, so the opacity of their cases is not
    // applied.
    if (std::string(c.key) == "3_19_3") cat3test::SetDouble(*e, "_Opacity", c.opacity);
    cat3test::SetTexture(*e, "_InputTex", cat3test::MakeTexture(Ramp()));
    auto out = cat3test::MakeTarget(16, 2);
    orvik::gpu::DrawRecorder rec;
    cat3test::RenderInto(*e, out);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, ClassOf(c.key));
    EXPECT_EQ(rec[0].pass, c.pass);
    // The draw must go straight into the caller's target, not into an intermediate one.
    EXPECT_EQ(rec[0].target.id, out.get());
}

// Opacity 0.01 shows that a barely visible overlay already selects pass 1; the switch is at 0, not
// at some higher threshold.
INSTANTIATE_TEST_SUITE_P(Cases, SpctralMapPass,
                         ::testing::Values(PassCase{"3_19_3", 0.01, 1}, PassCase{"3_19_3", 0.0, 0}, PassCase{"3_19_3", 1.0, 1},
                                           PassCase{"3_19_1", 0.0, 0}, PassCase{"3_19_2", 0.0, 0}),
                         [](const auto& info) {
                             // Test names must be unique, and 3_19_3 with pass 1 occurs twice, so
                             // the index is appended: "k3_19_3_pass1_0" and "k3_19_3_pass1_2".
                             return std::string("k") + info.param.key + "_pass" + std::to_string(info.param.pass) + "_" +
                                    std::to_string(info.index);
                         });

TEST(SpctralMapPass, OverlayVersionChoosesByOpacityWhateverPassItIsAskedFor) {
    auto e = cat3test::MakeLoadedAs<ET::ETEffect_3_19_3_spctralMap>("3_19_3");
    SetClip(*e, 30, 30, 0, cat3test::ConstantKeyFrames(1.0, 30));
    const auto tex = cat3test::MakeTexture(Ramp());
    auto out = cat3test::MakeTarget(16, 2);
    // The pass asked for is the opposite of the one expected in both rows, so passing the argument
    // through would fail. The effect object is shared, so the second row also shows that the
    // earlier opacity of 0.5 has no lasting effect.
    for (const auto& [opacity, asked, drawn] : {std::tuple{0.5, 0, 1}, std::tuple{0.0, 1, 0}}) {
        e->SetupParams(tex, kDefaultColours.g0, kDefaultColours.g2, kDefaultColours.g4, 0, 0,
                       *cat3test::ConstantKeyFrames(1.0, 30));
        // Set separately because the SetupParams call above carries no opacity.
        e->SetupDoubleValue("_Opacity", ET::ETShaderFactory::P_Opacity, opacity);
        // Created anew in each round, so the count of one applies to this draw alone.
        orvik::gpu::DrawRecorder rec;
        e->DoBlit(0, 0, out, asked);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, drawn) << "opacity " << opacity;
    }
}

}  // namespace
}  // namespace spctral_map_test
