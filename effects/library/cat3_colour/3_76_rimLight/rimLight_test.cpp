// The rim light 3_76_0: schema, the passes against their formulas on a picture with alpha (no
// smoothing and no range, so the mask is the picture's alpha), the rim that an erosion lights, the
// sign "_Invert" gives the dilate-erode child, and the mask format with and without R8 support.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/library/cat3_colour/3_76_rimLight/ETEffect_3_76_0_rimLight.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/math/Color.h"

namespace rim_light_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::GraphicsFormat;
using orvik::gpu::RecordedDraw;

constexpr const char* kShader = "ETEffect_3_76_0_rimLight";

struct R8Override {
    explicit R8Override(std::optional<bool> r8) { COMTextureHelper::OverrideSupportsR8TextureForTesting(r8); }
    ~R8Override() { COMTextureHelper::OverrideSupportsR8TextureForTesting(std::nullopt); }
};

TEST(RimLightKeys, SchemaDescriptionAndVersion) {
    using T = ETParamType;
    ExpectKeySpec({"3_76_0", &ET::ETEffect_3_76_0_rimLight::GetEffectDescription, "<3_76_0>[轮廓光]", 20231127,
                   {{"_InputTex", T::RetainInput, "null", "输入"},
                    {"_Color", T::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                    {"_Mode", T::Int, "0", "混合模式编号 0=正常(默认)", Style::List, 0, 0,
                     {{"正常", "0"}, {"叠加", "30"}, {"相加", "20"}, {"滤色", "22"}, {"正片叠底", "11"},
                      {"变暗", "10"}, {"溶解", "5"}}},
                    {"_Opacity", T::Double, "1", "亮度", Style::Slider, 0, 1},
                    {"_Exposure", T::Double, "0", "阴影", Style::Slider, -2, 0},
                    {"_BlurSize", T::Double, "0", "平滑度", Style::Slider, 0, 100},
                    {"_Intensity", T::Double, "0", "范围", Style::Slider, -1, 1},
                    {"_Position", T::Vector4, "(0, 0, 0, 0)", "位置"},
                    {"_OpacityBottom", T::Double, "1", "混合程度", Style::Slider, 0, 1},
                    {"_Invert", T::Int, "0", "混合程度", Style::Slider, 0, 1}}});
}

// A 48 x 64 gradient whose alpha runs through many levels.
Image AlphaGradient() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> {
        return {x * 5, 250 - y * 3, (x * 7 + y * 11) % 256, 40 + (x * 4 + y * 3) % 216};
    });
}

// A value as a byte texture stores it.
double Byte01(double v) { return std::round(std::clamp(v, 0.0, 1.0) * 255.0) / 255.0; }

// B(b, s) of the blend numbers the rim light offers (dissolve aside).
double BlendByNumber(int mode, double b, double s) {
    switch (mode) {
        case 30: return b <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);  // overlay
        case 20: return std::min(b + s, 1.0);                             // add
        case 22: return b + s - b * s;                                    // screen
        case 11: return b * s;                                            // multiply
        case 10: return std::min(b, s);                                   // darken
        default: return s;                                                // normal
    }
}

struct RimCase {
    int mode;
    orvik::Color color;
    double opacity, exposure, opacityBottom;
    int shiftX;  // _Position.x as whole pixels of the 48-pixel width
};

// With no smoothing and no range the mask M is the picture's alpha (in bytes). Rim R = a (1 - M),
// shaded picture b = (rgb (1 - M (1 - 2^E)), a), both stored in bytes; the light C at coverage
// k = R(x - shift) opacity C.a blended over b at coverage b.a opacityBottom.
Image RimReference(const Image& in, const RimCase& c) {
    auto rim = [&](int x, int y) {
        if (x < 0) return 0.0;
        const double a = in.at(x, y, 3) / 255.0;
        return Byte01(a * (1 - a));
    };
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double a = in.at(x, y, 3) / 255.0;
        const double f = 1 - a * (1 - std::exp2(c.exposure));
        const double b[3] = {Byte01(in.at(x, y, 0) / 255.0 * f), Byte01(in.at(x, y, 1) / 255.0 * f),
                             Byte01(in.at(x, y, 2) / 255.0 * f)};
        const double ab = a * c.opacityBottom;
        const double k = rim(x - c.shiftX, y) * c.opacity * c.color.a;
        const double s[3] = {c.color.r, c.color.g, c.color.b};
        const double ao = k + ab * (1 - k);
        std::array<int, 4> o{};
        for (int i = 0; i < 3; ++i) {
            const double sp = (1 - ab) * s[i] + ab * std::clamp(BlendByNumber(c.mode, b[i], s[i]), 0.0, 1.0);
            const double co = ao > 0 ? (k * sp + (1 - k) * ab * b[i]) / ao : 0.0;
            o[static_cast<size_t>(i)] = static_cast<int>(std::lround(std::clamp(co, 0.0, 1.0) * 255));
        }
        o[3] = static_cast<int>(std::lround(ao * 255));
        return o;
    });
}

class RimLightPasses : public ::testing::TestWithParam<RimCase> {};

TEST_P(RimLightPasses, MatchTheirFormulas) {
    const RimCase& c = GetParam();
    auto e = MakeLoaded("3_76_0");
    SetInt(*e, "_Mode", c.mode);
    SetColor(*e, "_Color", c.color);
    SetDouble(*e, "_Opacity", c.opacity);
    SetDouble(*e, "_Exposure", c.exposure);
    SetDouble(*e, "_OpacityBottom", c.opacityBottom);
    SetVector(*e, "_Position", orvik::Vector4(static_cast<float>(c.shiftX / 48.0), 0, 0, 0));
    const Image in = AlphaGradient();
    const Image out = RenderRoot(*e, in);
    EXPECT_LE(MaxDifference(out, RimReference(in, c)), 2);
}
INSTANTIATE_TEST_SUITE_P(
    Modes, RimLightPasses,
    ::testing::Values(RimCase{0, orvik::Color(1, 0.2f, 0.1f, 1), 1, 0, 1, 0},
                      RimCase{22, orvik::Color(0.3f, 0.9f, 1, 1), 0.8, -1, 1, 0},
                      RimCase{11, orvik::Color(0.5f, 0.25f, 1, 1), 1, -2, 0.5, 0},
                      RimCase{10, orvik::Color(0.2f, 0.4f, 0.6f, 0.75f), 1, -0.5, 1, 0},
                      RimCase{20, orvik::Color(0.6f, 0.6f, 0.2f, 1), 0.5, 0, 0.75, 0},
                      RimCase{30, orvik::Color(0.9f, 0.1f, 0.5f, 1), 1, 0, 1, 0},
                      RimCase{0, orvik::Color(0, 1, 0, 1), 1, 0, 1, 2}));

// An opaque disc on transparent black, eroded by the range: the band just inside its edge takes
// the light's colour, its centre keeps the picture's own.
TEST(RimLightLook, AnErodedMaskLightsTheRim) {
    auto e = MakeLoaded("3_76_0");
    SetDouble(*e, "_Intensity", -0.5);
    SetColor(*e, "_Color", orvik::Color(1, 0, 0, 1));
    const Image in = MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        const double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
        return dx * dx + dy * dy <= 256.0 ? std::array<int, 4>{40, 60, 200, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
    const Image out = RenderRoot(*e, in);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out.at(32, 32, i), in.at(32, 32, i));
    const int rimPts[4][2] = {{47, 32}, {16, 32}, {32, 47}, {32, 16}};
    for (const auto& p : rimPts) {
        SCOPED_TRACE(p[0] * 100 + p[1]);
        EXPECT_GE(out.at(p[0], p[1], 0), 200);
        EXPECT_LE(out.at(p[0], p[1], 2), 60);
    }
}

// Dissolve (5) draws the light whole on a share of the rim's pixels and not at all on the rest:
// each pixel is either the normal blend at full coverage (the light colour, opaque) or the
// shaded picture alone, and both occur where the rim is partly covered.
TEST(RimLightDissolve, DrawsEachPixelWholeOrNotAtAll) {
    auto e = MakeLoaded("3_76_0");
    SetInt(*e, "_Mode", 5);
    SetColor(*e, "_Color", orvik::Color(0, 1, 0, 1));
    const Image in = AlphaGradient();
    const Image out = RenderRoot(*e, in);
    const Image none = RimReference(in, RimCase{0, orvik::Color(0, 1, 0, 1), 0, 0, 1, 0});
    int lit = 0, unlit = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const bool isLight = out.at(x, y, 0) <= 1 && out.at(x, y, 1) >= 254 && out.at(x, y, 2) <= 1 &&
                                 out.at(x, y, 3) >= 254;
            bool isPicture = true;
            for (int c = 0; c < 4; ++c) isPicture = isPicture && std::abs(out.at(x, y, c) - none.at(x, y, c)) <= 1;
            EXPECT_TRUE(isLight || isPicture) << x << "," << y;
            if (isLight && !isPicture) ++lit;
            if (isPicture && !isLight) ++unlit;
        }
    EXPECT_GT(lit, 0);
    EXPECT_GT(unlit, 0);
}

struct InvertCase {
    double intensity;
    int invert;
    bool erodes;
};
class RimLightInvert : public ::testing::TestWithParam<InvertCase> {};

// The dilate-erode child grows the mask for a positive intensity and shrinks it for a negative one
// (erosion passes 2 and 3, plus 4 for a single-channel mask): "_Invert" 1 hands it the negated range.
TEST_P(RimLightInvert, SetsTheSignOfTheDilateErode) {
    const InvertCase& c = GetParam();
    for (const bool r8 : {true, false}) {
        SCOPED_TRACE(r8 ? "R8" : "RGBA8");
        R8Override force(r8);
        auto e = MakeLoaded("3_76_0");
        SetDouble(*e, "_Intensity", c.intensity);
        SetInt(*e, "_Invert", c.invert);
        DrawRecorder rec;
        RenderRoot(*e, AlphaGradient());
        const std::vector<RecordedDraw> child = rec.DrawsOf("ETEffect_1_7_5_dilateErode");
        ASSERT_FALSE(child.empty());
        const int base = (r8 ? 4 : 0) + (c.erodes ? 2 : 0);
        std::set<int> passes;
        for (const RecordedDraw& d : child) passes.insert(d.pass);
        EXPECT_EQ(passes, (std::set<int>{base, base + 1}));
    }
}
INSTANTIATE_TEST_SUITE_P(Signs, RimLightInvert,
                         ::testing::Values(InvertCase{0.5, 0, false}, InvertCase{0.5, 1, true},
                                           InvertCase{-0.5, 0, true}, InvertCase{-0.5, 1, false}));

// The two mask temporaries are R8 where the device renders R8 and RGBA8 (BGRA32) otherwise; the
// picture is the same either way, up to the rounding of the blur's levels in each format.
TEST(RimLightMasks, AreR8WhenSupportedElseRgba8) {
    Image results[2];
    for (const bool r8 : {true, false}) {
        SCOPED_TRACE(r8 ? "R8" : "RGBA8");
        R8Override force(r8);
        auto e = MakeLoaded("3_76_0");
        SetDouble(*e, "_Intensity", 0.5);
        SetDouble(*e, "_BlurSize", 20);
        DrawRecorder rec;
        results[r8 ? 0 : 1] = RenderRoot(*e, AlphaGradient());
        const std::vector<RecordedDraw> own = rec.DrawsOf(kShader);
        ASSERT_EQ(own.size(), 4u);
        const GraphicsFormat want = r8 ? GraphicsFormat::R8_UNorm : GraphicsFormat::R8G8B8A8_UNorm;
        const RecordedDraw mask = own[0];
        EXPECT_EQ(mask.pass, 0);
        EXPECT_EQ(mask.target.format, want);
        EXPECT_EQ(mask.target.width, 48);
        EXPECT_EQ(mask.target.height, 64);
        const RecordedDraw rim = own[1];
        EXPECT_EQ(rim.pass, 1);
        EXPECT_EQ(rim.Texture("_InputTexBottom").format, want);
        EXPECT_EQ(rim.Texture("_InputTexBottom").id, mask.target.id);
        EXPECT_EQ(rim.target.format, GraphicsFormat::R8G8B8A8_UNorm);
        for (const RecordedDraw& d : rec.DrawsOf("ETEffect_1_7_5_dilateErode")) EXPECT_EQ(d.target.format, want);
        EXPECT_EQ(own[2].pass, 2);
        EXPECT_NE(own[2].target.id, mask.target.id);
        EXPECT_EQ(own[3].pass, 3);
    }
    EXPECT_LE(MaxDifference(results[0], results[1]), 4);
}

}  // namespace
}  // namespace rim_light_test
