// Fisheye warps 1_16_0 … 1_16_4: schemas, the strength mappings of 1_16_1 and 1_16_2, which
// versions send the width-to-height ratio, and the pixels against a CPU reference of the fisheye of
// fisheye.glsl (the whole picture, and 1_16_4's disc).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/warp/1_16_warpFishEye/ETFishEyeShared.h"
#include "support/EffectFamilyTestSupport.h"

namespace warp_fish_eye_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// The loops over all versions below walk this list; the schema, mapping and pixel tables name
// their keys themselves, so a new key has to be entered in those as well.
const char* const kFishEyeKeys[] = {"1_16_0", "1_16_1", "1_16_2", "1_16_3", "1_16_4"};

std::string ShaderOf(const std::string& key) {
    // The shader name the draw recorder has to report for a key. Only 1_16_3 has the longer
    // suffix.
    return "ETEffect_" + key + (key == "1_16_3" ? "_warpFishEyeTest" : "_warpFishEye");
}

// ---- schemas ---------------------------------------------------------------------------------------

std::vector<ParamSpec> StrengthParams(ETParamType type) {
    // The type goes to "_Radius" alone; the default and the range -1 to 1 are the same for the
    // Double and the Int strength.
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Radius", type, "0", "程度 -1 ~ 1", Style::Slider, -1, 1}};
}

class FishEyeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(FishEyeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The expected texts, versions and parameters are written out as literals, so a deliberate change
// to a schema has to be made here too.
INSTANTIATE_TEST_SUITE_P(
    FishEye, FishEyeSchema,
    ::testing::Values(
        KeySpec{"1_16_0", &ET::ETEffect_1_16_0_warpFishEye::GetEffectDescription, "<1_16_0>[鱼眼]", 20220129,
                StrengthParams(ETParamType::Double)},
        KeySpec{"1_16_1", &ET::ETEffect_1_16_1_warpFishEye::GetEffectDescription, "<1_16_1>[鱼眼]", 20220129,
                StrengthParams(ETParamType::Double)},
        KeySpec{"1_16_2", &ET::ETEffect_1_16_2_warpFishEye::GetEffectDescription,
                "<1_16_2>[鱼眼][统一收缩和突出效果的算法，使两者在切换时完全自然无停顿感，效果更贴近AE白点][未上线使用]",
                20220129, StrengthParams(ETParamType::Double)},
        KeySpec{"1_16_3", &ET::ETEffect_1_16_3_warpFishEyeTest::GetEffectDescription, "<1_16_3>[鱼眼-测试特效升级]",
                20231114, StrengthParams(ETParamType::Int)},
        KeySpec{"1_16_4", &ET::ETEffect_1_16_4_warpFishEye::GetEffectDescription, "<1_16_4>[鱼眼-移植MX]", 20231114,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Center", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心"},
                 {"_Strength", ETParamType::Double, "0", "强度", Style::Slider, -1, 1},
                 {"_Radius", ETParamType::Double, "0", "半径", Style::Slider, 0, 1}}}),
    KeySpecName);

// ---- fixtures ----------------------------------------------------------------------------------------

// 64x48, smooth in every channel, with alpha.
Image SmoothFixture() {
    // No channel leaves 0 to 255 at this size: at x = 63, y = 47 the formulas give 209, 218, 57
    // and 161. A larger fixture would need other factors. Neighbouring pixels differ by at most 4
    // levels, which keeps small coordinate errors small in the pixel comparison.
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        return {20 + x * 3, 30 + y * 4, 230 - x * 2 - y, 255 - y * 2};
    });
}
// 40x56 checker of 5-pixel squares.
Image CheckerFixture() {
    // Integer division numbers the squares, and the parity of the sum picks the colour: pixel (5,
    // 0) gives 1 + 0, odd, so it is (25, 200, 160, 200). The squares differ in alpha too.
    return MakeImage(40, 56, [](int x, int y) -> std::array<int, 4> {
        const bool a = ((x / 5) + (y / 5)) % 2 == 0;
        return a ? std::array<int, 4>{230, 40 + y, 90, 255} : std::array<int, 4>{20 + x, 200, 160, 200};
    });
}

// Sends one strength to whichever parameter carries it in that version, so the loops can treat all
// the keys alike.
void SetStrength(ET::ETEffect& e, const std::string& key, double v) {
    // The cast drops the fraction, so this version can only be given whole strengths: 0.5 would
    // arrive as 0.
    if (key == "1_16_3") return SetInt(e, "_Radius", static_cast<std::int32_t>(v));
    // Here "_Radius" is the size of the disc and not the strength. It has to be above 0, or no
    // strength would move a pixel.
    if (key == "1_16_4") {
        SetDouble(e, "_Strength", v);
        SetDouble(e, "_Radius", 0.45);
        return;
    }
    SetDouble(e, "_Radius", v);
}

TEST(FishEye, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    for (const char* key : kFishEyeKeys) {
        for (const Image& fixture : {SmoothFixture(), CheckerFixture()}) {
            for (double strength : {1.0, -1.0}) {
                SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w) + " strength " + std::to_string(strength));
                // A new effect for each combination, so that no parameter of the previous round
                // stays set.
                auto e = MakeLoaded(key);
                SetStrength(*e, key, strength);
                orvik::gpu::DrawRecorder rec;
                const Image out = RenderRoot(*e, fixture);
                // ASSERT and not EXPECT: with no draw recorded, the rec[0] reads below would have
                // nothing to read.
                ASSERT_EQ(rec.size(), 1u);
                EXPECT_EQ(rec[0].shader, ShaderOf(key));
                EXPECT_EQ(rec[0].pass, 0);
                EXPECT_GT(MaxDifference(out, fixture), 8);  // a copy would give 0
            }
        }
    }
}

// ---- strength mapping and the width-to-height ratio --------------------------------------------------------------

struct MappingCase {
    // "value" goes in as the slider value, "sent" is what the shader has to receive. The absolute
    // tolerance covers the digits cut from "sent": for 1_16_1, -0.5 gives (1 - 2 / 1.5) * 0.8 =
    // -0.266667 against the written -0.26667, hence 5e-6. A tolerance of 0 asks for exact
    // equality.
    const char* key;
    double value, sent, tolerance;
};

// The Part's examples (1_16_1: 1.1011, 0.847, 0, -0.26667, -0.8; 1_16_2: 1.3333, 0, -4) and the
// versions that send the value unchanged.
const MappingCase kMappingCases[] = {
    {"1_16_1", 1, 1.1011, 5e-5},      {"1_16_1", 0.5, 0.847, 5e-5},    {"1_16_1", 0, 0, 0},
    {"1_16_1", -0.5, -0.26667, 5e-6}, {"1_16_1", -1, -0.8, 1e-7},      {"1_16_1", 0.25, 0.5472557, 1e-6},
    {"1_16_2", 1, 1.33333, 5e-6},     {"1_16_2", 0, 0, 0},             {"1_16_2", -1, -4, 1e-6},
    {"1_16_2", 0.5, 0.8, 1e-6},       {"1_16_0", 0.7, 0.7, 1e-7},      {"1_16_0", -0.35, -0.35, 1e-7},
};

TEST(FishEye, StrengthIsMappedByVersion) {
    for (const MappingCase& c : kMappingCases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Radius", c.value);
        orvik::gpu::DrawRecorder rec;
        // Only the recorded uniform matters here, so a small flat picture is enough.
        RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}));
        ASSERT_EQ(rec.size(), 1u);
        // An example off the round numbers: 1_16_1 at 0.25 has 0.09^0.25 = 0.54772, and (1 -
        // 0.54772) * 1.21 = 0.54726.
        EXPECT_NEAR(rec[0].Float("_Radius"), c.sent, c.tolerance);
    }
}

// 1_16_0, 1_16_3 and 1_16_4 send "_RatioWtoH" = W / H with their values unchanged (1_16_3 its
// integer strength); 1_16_1 and 1_16_2 send none.
TEST(FishEye, WidthToHeightRatioIsSentByTheVersionsThatUseIt) {
    for (const char* key : kFishEyeKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        if (std::string(key) == "1_16_3") SetInt(*e, "_Radius", -1);
        if (std::string(key) == "1_16_4") {
            // Strength, radius and both centre coordinates differ from one another and from their
            // defaults, so a swapped or dropped value shows.
            SetDouble(*e, "_Strength", 0.3);
            SetDouble(*e, "_Radius", 0.4);
            e->UpdateEffectParameterAsync(Param("_Center", ETParamType::Vector4, orvik::Vector4{0.25f, 0.75f, 0, 0}));
        }
        orvik::gpu::DrawRecorder rec;
        // A portrait picture: 48 / 64 = 0.75, while a ratio taken the wrong way round would give
        // 1.333.
        RenderRoot(*e, Flat(48, 64, {10, 20, 30, 255}));
        ASSERT_EQ(rec.size(), 1u);
        const bool sends = std::string(key) != "1_16_1" && std::string(key) != "1_16_2";
        // Counts the name among the recorded floats, so a version without the ratio must not send
        // it at all, not even as 0.
        EXPECT_EQ(rec[0].floats.count("_RatioWtoH"), sends ? 1u : 0u);
        if (sends) { EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 0.75f); }
        if (std::string(key) == "1_16_3") { EXPECT_EQ(rec[0].Int("_Radius"), -1); }
        if (std::string(key) == "1_16_4") {
            EXPECT_FLOAT_EQ(rec[0].Float("_Strength"), 0.3f);
            EXPECT_FLOAT_EQ(rec[0].Float("_Radius"), 0.4f);
            EXPECT_FLOAT_EQ(rec[0].Vector("_Center").x, 0.25f);
            EXPECT_FLOAT_EQ(rec[0].Vector("_Center").y, 0.75f);
        }
    }
}

// ---- pixels --------------------------------------------------------------------------------------------

using Rgba = std::array<double, 4>;

// Bilinear read at texture point (u, v), texels clamped at the edges, transparent outside.
Rgba Read(const Image& img, double u, double v) {
    // The borders 0 and 1 themselves still count as inside; one step beyond them the result jumps
    // to transparent.
    if (u < 0 || v < 0 || u > 1 || v > 1) return {0, 0, 0, 0};
    // Texel centres lie at (i + 0.5) / size, so a pixel's own centre gives a whole number and
    // returns that pixel unblended.
    const double tx = u * img.w - 0.5, ty = v * img.h - 0.5;
    // floor and not a bare cast: u = 0 gives tx = -0.5, which must become texel -1 with fx = 0.5;
    // a cast would give 0 and a negative weight.
    const int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
    const double fx = tx - x0, fy = ty - y0;
    // x0 can be -1 and x0 + 1 can equal the width, so the indices are clamped before the read.
    auto at = [&](int x, int y, int c) {
        return img.at(std::clamp(x, 0, img.w - 1), std::clamp(y, 0, img.h - 1), c) / 255.0;
    };
    Rgba r{};
    for (int c = 0; c < 4; ++c)
        r[static_cast<size_t>(c)] = (1 - fy) * ((1 - fx) * at(x0, y0, c) + fx * at(x0 + 1, y0, c)) +
                                    fy * ((1 - fx) * at(x0, y0 + 1, c) + fx * at(x0 + 1, y0 + 1, c));
    return r;
}

// The centre is in texture coordinates. The radius is measured after x has been multiplied by the
// ratio, so with ratio = W / H it is in picture heights, and with ratio 1 plainly in texture
// coordinates.
struct Disc {
    double cx, cy, ratio, strength, radius;
};

// The documented fisheye: inside the disc (x scaled by the ratio) the point at r = d / radius
// reads from r^exp(s / 2) along the same ray; outside it reads itself.
void SourceOf(const Disc& k, double u, double v, double* su, double* sv) {
    const double px = (u - k.cx) * k.ratio, py = v - k.cy;
    const double d = std::hypot(px, py);
    *su = u;
    *sv = v;
    // The centre has to leave here as well, since r = 0 would divide by zero below.
    if (k.radius <= 0 || d <= 0 || d >= k.radius) return;
    const double r = d / k.radius;
    // f stretches the offset from the centre. Strength 1 at r = 0.5: 0.5^1.6487 = 0.319, so f =
    // 0.638 and the read lies nearer the centre, which magnifies. A negative strength gives f > 1.
    // Strength 0 gives f = 1, and at the rim f tends to 1, so the disc joins the rest without a
    // step.
    const double f = std::pow(r, std::exp(0.5 * k.strength)) / r;
    *su = k.cx + px * f / k.ratio;
    *sv = k.cy + py * f;
}

// Every pixel against the reference within 3 levels (reads within 0.01 pixel of the border left
// out); answers how many pixels the warp moved by more than 2 levels.
int ExpectFishEyeMatches(const Image& in, const Image& out, const Disc& k) {
    int worst = 0, moved = 0, compared = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
            double su = 0, sv = 0;
            SourceOf(k, u, v, &su, &sv);
            const double mu = 0.01 / in.w, mv = 0.01 / in.h;
            // At the border the reference jumps from colour to transparent, so a rounding
            // difference in the shader could land on the other side and fail a correct pixel.
            if (std::abs(su) < mu || std::abs(su - 1) < mu || std::abs(sv) < mv || std::abs(sv - 1) < mv) continue;
            const Rgba want = Read(in, su, sv);
            int change = 0;
            for (int c = 0; c < 4; ++c) {
                const int got = out.at(x, y, c);
                const int diff = std::abs(got - int(std::lround(want[static_cast<size_t>(c)] * 255)));
                // Measured against the input and not the reference: it tells whether the warp did
                // anything to this pixel.
                change = std::max(change, std::abs(got - int(in.at(x, y, c))));
                // Only a new maximum is reported, which keeps a wrong warp from printing a failure
                // for every pixel.
                if (diff > worst) {
                    worst = diff;
                    if (diff > 3) ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << " off by " << diff;
                }
            }
            if (change > 2) ++moved;
            ++compared;
        }
    EXPECT_LE(worst, 3);
    // Keeps the border exclusion from emptying the comparison: of 64 x 48 = 3072 pixels more than
    // 2764 must have been compared.
    EXPECT_GT(compared, in.w * in.h * 9 / 10);
    return moved;
}

// Each case is held twice, as the values set on the effect and as the disc of the reference. The
// disc is written out and not computed with the mapping functions, so an error in a mapping cannot
// cancel itself out.
struct PixelCase {
    const char* key;
    double strength;  // the slider value (1_16_4: "_Strength")
    double cx, cy, radius;  // 1_16_4 only
    Disc disc;        // the same warp in shader units, by hand
};

// 64 x 48 (ratio 4/3): the whole-picture disc has the half diagonal 0.5 sqrt(a^2 + 1) = 0.8333
// with the ratio, 0.5 sqrt(2) = 0.7071 in texture coordinates (1_16_1, 1_16_2).
//  1_16_1: 0.5 -> 0.847, -1 -> -0.8.  1_16_2: -0.5 -> (1 - 2 / 1.5) 4 = -1.3333.
const PixelCase kPixelCases[] = {
    {"1_16_0", 1, 0, 0, 0, {0.5, 0.5, 4.0 / 3, 1, 5.0 / 6}},
    {"1_16_0", -0.6, 0, 0, 0, {0.5, 0.5, 4.0 / 3, -0.6, 5.0 / 6}},
    {"1_16_1", 0.5, 0, 0, 0, {0.5, 0.5, 1, 0.847, 0.7071067811865476}},
    {"1_16_1", -1, 0, 0, 0, {0.5, 0.5, 1, -0.8, 0.7071067811865476}},
    {"1_16_2", -0.5, 0, 0, 0, {0.5, 0.5, 1, -4.0 / 3, 0.7071067811865476}},
    {"1_16_3", 1, 0, 0, 0, {0.5, 0.5, 4.0 / 3, 1, 5.0 / 6}},
    {"1_16_3", -1, 0, 0, 0, {0.5, 0.5, 4.0 / 3, -1, 5.0 / 6}},
    {"1_16_4", 0.8, 0.35, 0.6, 0.3, {0.35, 0.6, 4.0 / 3, 0.8, 0.3}},
    {"1_16_4", -1, 0.6, 0.4, 0.25, {0.6, 0.4, 4.0 / 3, -1, 0.25}},
};

TEST(FishEye, PixelsFollowTheFishEye) {
    for (const PixelCase& c : kPixelCases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.strength));
        auto e = MakeLoaded(c.key);
        // SetStrength would fix the radius at 0.45, so this version sets its own strength, radius
        // and centre.
        if (std::string(c.key) == "1_16_4") {
            SetDouble(*e, "_Strength", c.strength);
            SetDouble(*e, "_Radius", c.radius);
            e->UpdateEffectParameterAsync(
                Param("_Center", ETParamType::Vector4, orvik::Vector4{static_cast<float>(c.cx), static_cast<float>(c.cy), 0, 0}));
        } else {
            SetStrength(*e, c.key, c.strength);
        }
        // The checker is not used here: at its hard edges a tiny coordinate difference would
        // exceed the 3 levels allowed.
        const Image in = SmoothFixture();
        // The whole-picture versions move most pixels, 1_16_4 those of its disc.
        const int minMoved = std::string(c.key) == "1_16_4" ? in.w * in.h / 16 : in.w * in.h / 4;
        EXPECT_GT(ExpectFishEyeMatches(in, RenderRoot(*e, in), c.disc), minMoved);
    }
}

// Strength 0 (and 1_16_4's radius 0) leaves the picture as it is.
TEST(FishEye, ZeroStrengthLeavesThePicture) {
    for (const char* key : kFishEyeKeys) {
        for (const Image& in : {SmoothFixture(), CheckerFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(in.w));
            auto e = MakeLoaded(key);
            SetStrength(*e, key, 0);
            // One level is allowed for rounding, as the picture may still be resampled at its own
            // coordinates.
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), in), 1);
            if (std::string(key) == "1_16_4") {
                // Full strength with radius 0, on an effect of its own, so that only the radius
                // can be what stops the warp. This case must match exactly.
                auto flat = MakeLoaded(key);
                SetDouble(*flat, "_Strength", 1);
                SetDouble(*flat, "_Radius", 0);
                EXPECT_EQ(RenderRoot(*flat, in), in);
            }
        }
    }
}

// 1_16_4 moves nothing outside its disc: those pixels are the input's bit for bit.
TEST(FishEye, DiscVersionChangesOnlyPixelsInsideItsRadius) {
    for (const Image& in : {SmoothFixture(), CheckerFixture()}) {
        for (double strength : {1.0, -1.0}) {
            SCOPED_TRACE(std::to_string(in.w) + " " + std::to_string(strength));
            auto e = MakeLoaded("1_16_4");
            SetDouble(*e, "_Strength", strength);
            SetDouble(*e, "_Radius", 0.3);
            e->UpdateEffectParameterAsync(Param("_Center", ETParamType::Vector4, orvik::Vector4{0.4f, 0.55f, 0, 0}));
            const Image out = RenderRoot(*e, in);
            int outside = 0, changedInside = 0;
            for (int y = 0; y < in.h; ++y)
                for (int x = 0; x < in.w; ++x) {
                    const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
                    // The same distance as in SourceOf, x scaled by W / H; without the scaling the
                    // disc would be an ellipse on these pictures.
                    const double d = std::hypot((u - 0.4) * in.w / in.h, v - 0.55);
                    bool same = true;
                    for (int c = 0; c < 4; ++c) same = same && out.at(x, y, c) == in.at(x, y, c);
                    // The margin keeps pixels on the rim, where rounding decides the side, out of
                    // the exact check. They fall to the other branch, which only counts changes.
                    if (d > 0.3 + 1e-4) {
                        ++outside;
                        EXPECT_TRUE(same) << "pixel " << x << "," << y;
                    } else if (!same) {
                        ++changedInside;
                    }
                }
            // The two counts keep the test from passing on nothing: enough pixels must lie outside
            // the disc, and the warp must have changed some inside it.
            EXPECT_GT(outside, in.w * in.h / 3);
            EXPECT_GT(changedInside, 30);
        }
    }
}

}  // namespace
}  // namespace warp_fish_eye_test
