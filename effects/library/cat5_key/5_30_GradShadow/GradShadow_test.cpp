// The gradient shadow 5_30_0: schema, the angle setter (radians by its own factor and the rotation
// vector), the band ends and the pass by blend mode, and the band's pixels in the blend modes and
// as a mask, against a CPU reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_30_GradShadow/ETEffect_5_30_0_GradShadow.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace grad_shadow_test {
namespace {

using namespace efftest;
using cat5test::SetColor;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// The name a recorded draw must carry; it is the effect's class name, not its key "5_30_0".
const char* const kShader = "ETEffect_5_30_0_GradShadow";

TEST(GradShadow, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"5_30_0",
                          &ET::ETEffect_5_30_0_GradShadow::GetEffectDescription,
                          "<5_30_0>[渐变阴影]",
                          20240104,
                          {{"_InputTex", ETParamType::RetainInput, "null", ""},
                           {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 1)", "颜色"},
                           DoubleSlider("_Width", "0.95", "宽度", 0, 2),
                           DoubleSlider("_Offset", "1.5", "偏移", -2, 2),
                           DoubleSlider("_Angle", "0", "角度", 0, 360),
                           DoubleSlider("_Feather", "1", "羽化", 0, 1),
                           DoubleSlider("_Brightness", "1", "亮度", 1, 3),
                           DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
                           {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
                            {{"遮罩", "60"},
                             {"反转遮罩", "61"},
                             {"正常", "0"},
                             {"相加", "20"},
                             {"叠加", "30"},
                             {"正片叠底", "11"},
                             {"柔光", "31"},
                             {"强光", "32"},
                             {"亮光", "34"},
                             {"颜色加深", "13"}}},
                           DoubleSlider("_Degree", "1", "混合强度", 0, 1)}});
}

// Both fixtures render with one draw of the shader and no temporary left; a black band across the
// middle changes them.
TEST(GradShadow, RendersBothFixtures) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("5_30_0");
        // With offset 0 and width 0.6 the band runs from 0.2 to 0.8, inside the picture. The
        // schema defaults (0.95 and 1.5) would put it at 1.525 to 2.475, past the picture's right
        // edge at angle 0, and the check for a change would fail.
        SetDouble(*e, "_Offset", 0);
        SetDouble(*e, "_Width", 0.6);
        SetColor(*e, "_Color", {0, 0, 0, 1});
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, fixture);  // checks that no temporary is held
        // The recorder counts draws from its construction on, so it is created just before the
        // render and the count covers this one render.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_GT(MaxDifference(out, fixture), 100);
    }
}

// ---- the angle setter -------------------------------------------------------------------------------

TEST(GradShadow, AngleBecomesRadiansAndTheRotationVector) {
    // 90 x 0.0174533 = 1.570797, a little above pi / 2: the vector is not exactly (0, -1).
    for (const double degrees : {90.0, 0.0, 45.0, 180.0, 359.0}) {
        SCOPED_TRACE(degrees);
        auto e = MakeLoaded("5_30_0");
        e->SetupDoubleValue("_Angle", F::P_Angle, degrees);
        // Uses the setter's own factor rather than pi / 180; the two differ slightly, and the
        // exact comparisons of the rotation below would notice.
        const double radians = degrees * 0.0174533;
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Angle), static_cast<float>(radians));
        const orvik::Vector4 rot = e->GetMatVector(F::P_Rotation);
        // Compared exactly, unlike the radians: cosine and sine are expected from the unrounded
        // double product, with only the result narrowed to float. Rounding the radians to float
        // first can change the value near 90 degrees, where the cosine is only about -6.7e-7.
        EXPECT_EQ(rot.x, static_cast<float>(std::cos(radians)));
        EXPECT_EQ(rot.y, static_cast<float>(-std::sin(radians)));
        EXPECT_EQ(rot.z, 0.0f);
        EXPECT_EQ(rot.w, 0.0f);
    }
    auto e = MakeLoaded("5_30_0");
    e->SetupDoubleValue("_Angle", F::P_Angle, 90);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Angle), 1.570797f);
    EXPECT_NE(e->GetMatVector(F::P_Rotation).x, 0.0f);
    // Other keys are stored as they come, and leave the rotation alone.
    e->SetupDoubleValue("_Width", F::P_Width, 90);
    // The value 90 is used again on purpose: if the conversion also hit "_Width", 1.570797 would
    // be stored here.
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Width), 90.0f);
    EXPECT_EQ(e->GetMatVector(F::P_Rotation).x, static_cast<float>(std::cos(1.570797)));
}

// ---- band ends and pass -------------------------------------------------------------------------------

TEST(GradShadow, BandEndsComeFromWidthAndOffset) {
    struct Case {
        double width, offset, p1, p2;
    };
    // For the first row, 0.5 - 0.475 + 1.5 = 1.525 and 0.475 + 0.5 + 1.5 = 2.475. A zero width
    // puts both ends on 0.5, and the third row shows that negative ends are passed on without
    // clamping.
    const Case cases[] = {{0.95, 1.5, 1.525, 2.475}, {0, 0, 0.5, 0.5}, {2, -2, -2.5, -0.5}, {0.5, 0.1, 0.35, 0.85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.offset));
        auto e = MakeLoaded("5_30_0");
        SetDouble(*e, "_Width", c.width);
        SetDouble(*e, "_Offset", c.offset);
        orvik::gpu::DrawRecorder rec;
        // The ends are worked out in DoBlit from the stored width and offset, so they can be read
        // from the draw but not after the setters alone.
        RenderRoot(*e, GradientFixture());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_FLOAT_EQ(rec[0].Float("_Position1"), static_cast<float>(c.p1));
        EXPECT_FLOAT_EQ(rec[0].Float("_Position2"), static_cast<float>(c.p2));
    }
}

TEST(GradShadow, MaskModesDrawPassOneEveryOtherModePassZero) {
    struct Case {
        int mode, pass;
    };
    // The unlisted modes 59 and 62 border the two mask modes and -1 lies below zero; they would
    // expose a test such as "60 or more" in place of the exact two values.
    const Case cases[] = {{60, 1}, {61, 1}, {0, 0}, {20, 0}, {30, 0}, {11, 0}, {13, 0}, {62, 0}, {59, 0}, {-1, 0}};
    for (const Case& c : cases)
        for (const int asked : {0, 1}) {
            // Asking for both passes shows that the caller's index has no influence: mode 0 asked
            // for pass 1 still draws pass 0, and mode 60 asked for pass 0 draws pass 1.
            SCOPED_TRACE(std::to_string(c.mode) + " asked " + std::to_string(asked));
            auto e = MakeLoaded("5_30_0");
            e->SetupIntegerValue("_BlendMode", F::P_BlendMode, c.mode);
            // DoBlit is called directly here, without RenderRoot, so the test has to supply the
            // input texture itself.
            e->SetupUrlInputValue("_InputTex", F::P_InputTex, MakeTexture(GradientFixture()), "");
            auto out = MakeTarget(16, 16);
            orvik::gpu::DrawRecorder rec;
            EXPECT_EQ(e->DoBlit(0, 0, out, asked), ET::ETRenderStatus::Rendered);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, kShader);
            EXPECT_EQ(rec[0].pass, c.pass);
        }
}

// ---- pixels ------------------------------------------------------------------------------------------

// A 32 x 32 opaque picture of colour gradients with a half-transparent lower half.
Image ColourFixture() {
    return MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        // The values stay within 0 to 255 for a 32 x 32 picture: red ends at 248, green at 7, and
        // the blue sum peaks at 155 + 93 = 248. The two alpha levels let the mask modes scale a
        // partial alpha as well as a full one.
        return {x * 8, 255 - y * 8, (x * 5 + y * 3) % 256, y < 16 ? 128 : 255};
    });
}

// Needs e0 and e1 to differ, since it divides by their distance; BandRef returns before calling it
// when the rim has no width. A quarter of the way along gives 0.0625 x 2.5 = 0.15625.
double SmoothStepRef(double e0, double e1, double x) {
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// One parameter set in the effect's own units, with the angle in degrees. The width and offset
// differ from the schema defaults so that the band's ends, 0.35 and 0.85, fall inside the picture.
// HardBandByHand depends on these two numbers, so changing them moves its columns.
struct Look {
    double width = 0.5, offset = 0.1, angle = 0, feather = 1, brightness = 1, opacity = 1, degree = 1;
    int mode = 0;
    std::array<double, 4> color{0, 0, 0, 1};
};

// The band at the pixel centre (x, y): s = dot(uv - 0.5, (cos, -sin)) + 0.5 between the ends, soft
// over feather x half the width at either end.
double BandRef(const Look& l, int x, int y) {
    const double r = l.angle * 0.0174533;
    // Narrowed to float because the effect hands the rotation over as a float vector; the model
    // then starts from the same numbers.
    const double cx = static_cast<float>(std::cos(r)), cy = static_cast<float>(-std::sin(r));
    // The divisor is fixed at 32, so the model fits 32 x 32 pictures only. At angle 0 this is (x +
    // 0.5) / 32; at 90 degrees it is practically 1 - (y + 0.5) / 32, so the band runs against y.
    const double s = ((x + 0.5) / 32 - 0.5) * cx + ((y + 0.5) / 32 - 0.5) * cy + 0.5;
    const double p1 = 0.5 - l.width / 2 + l.offset, p2 = l.width / 2 + 0.5 + l.offset;
    // Each rim takes up to half the band. With ends 0.35 and 0.85 and feather 1 it is 0.25 wide,
    // so the two rims meet at 0.6 and only that line has full strength.
    const double f = l.feather * (p2 - p1) / 2;
    // A zero feather or a zero width gives a hard band with both ends included, and avoids
    // dividing by zero in SmoothStepRef.
    if (f <= 0) return s >= p1 && s <= p2 ? 1 : 0;
    return SmoothStepRef(p1, p1 + f, s) * (1 - SmoothStepRef(p2 - f, p2, s));
}

// Here b is the layer's channel and s the shade, both from 0 to 1. Only multiply, add and overlay
// have formulas; any other mode counts as normal. A case with mode 13, 31, 32 or 34 would
// therefore be compared with normal blending and needs its own formula first.
double BlendRef(int mode, double b, double s) {
    switch (mode) {
        case 11: return b * s;
        case 20: return std::min(b + s, 1.0);
        // Overlay switches on the layer, not the shade: b 0.25 with s 0.8 gives 0.4, and b 0.75
        // with s 0.2 gives 1 - 2 x 0.25 x 0.8 = 0.6.
        case 30: return b <= 0.5 ? 2 * b * s : 1 - 2 * (1 - b) * (1 - s);
        default: return s;
    }
}

// Mask modes change only alpha and return early; the blend modes change only the three colours and
// keep the layer's alpha.
Image Reference(const Image& in, const Look& l) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        const double band = BandRef(l, x, y);
        std::array<int, 4> px{in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2), in.at(x, y, 3)};
        if (l.mode == 60 || l.mode == 61) {
            const double keep = l.mode == 61 ? 1 - band : band;
            // Strength fades the mask towards no effect. With degree 0.5 and opacity 0.8, k is
            // 0.4, so an alpha of 255 where nothing is kept falls to 153, not 0. The colour's
            // alpha plays no part in the mask modes.
            const double k = l.degree * l.opacity;
            px[3] = static_cast<int>(std::lround(in.at(x, y, 3) * ((1 - k) + k * keep)));
            return px;
        }
        // All four factors multiply: a colour alpha of 0.5 and an opacity of 0.6 leave at most 0.3
        // of the shade where the band is full.
        const double k = band * l.color[3] * l.opacity * l.degree;
        for (int c = 0; c < 3; ++c) {
            const double b = in.at(x, y, c) / 255.0;
            // Brightness is applied before blending and capped at 1: the add case's 0.2, 0.3 and
            // 0.1 at 2.5 become 0.5, 0.75 and 0.25.
            const double shade = std::min(l.color[static_cast<size_t>(c)] * l.brightness, 1.0);
            px[static_cast<size_t>(c)] = static_cast<int>(std::lround((b + (BlendRef(l.mode, b, shade) - b) * k) * 255));
        }
        return px;
    });
}

// Sets every field of the look, so the result does not lean on the schema defaults. The angle goes
// in as degrees because the effect's setter does the conversion.
void Apply(ET::ETEffect& e, const Look& l) {
    SetDouble(e, "_Width", l.width);
    SetDouble(e, "_Offset", l.offset);
    SetDouble(e, "_Angle", l.angle);
    SetDouble(e, "_Feather", l.feather);
    SetDouble(e, "_Brightness", l.brightness);
    SetDouble(e, "_Opacity", l.opacity);
    SetDouble(e, "_Degree", l.degree);
    SetInt(e, "_BlendMode", l.mode);
    SetColor(e, "_Color", {static_cast<float>(l.color[0]), static_cast<float>(l.color[1]),
                           static_cast<float>(l.color[2]), static_cast<float>(l.color[3])});
}

TEST(GradShadow, BandIsBlendedWithTheLayerOrMasksIt) {
    std::vector<std::pair<std::string, Look>> cases;
    // Each case starts from a fresh default Look, so its lambda names only what differs and no
    // change carries over to the next case.
    auto add = [&](const std::string& name, auto change) {
        Look l;
        change(l);
        cases.emplace_back(name, l);
    };
    add("normal black, hard edges", [](Look& l) { l.feather = 0; });
    add("normal, soft", [](Look&) {});
    add("normal, half feather, turned 30", [](Look& l) { l.feather = 0.5; l.angle = 30; });
    add("normal, turned 90", [](Look& l) { l.angle = 90; l.feather = 0.5; });
    add("multiply orange", [](Look& l) { l.mode = 11; l.color = {1, 0.5, 0.2, 1}; });
    add("add, bright", [](Look& l) { l.mode = 20; l.color = {0.2, 0.3, 0.1, 1}; l.brightness = 2.5; });
    add("overlay, half strength", [](Look& l) { l.mode = 30; l.color = {0.8, 0.2, 0.5, 1}; l.degree = 0.5; });
    add("normal, colour alpha and opacity", [](Look& l) { l.color = {0, 0, 1, 0.5}; l.opacity = 0.6; });
    add("unknown mode is normal", [](Look& l) { l.mode = 62; l.color = {0, 1, 0, 1}; });
    // The band begins at 1.525, while the last column reaches only 31.5 / 32, so the expected
    // picture equals the input.
    add("defaults beyond the picture", [](Look& l) { l.width = 0.95; l.offset = 1.5; });
    // The ends are -0.5 and 1.5, which still enclose the whole picture at 200 degrees; every pixel
    // lies on one of the two soft rims.
    add("wide band across", [](Look& l) { l.width = 2; l.offset = 0; l.angle = 200; });
    add("mask", [](Look& l) { l.mode = 60; });
    add("mask, hard, turned", [](Look& l) { l.mode = 60; l.feather = 0; l.angle = 90; });
    add("inverted mask", [](Look& l) { l.mode = 61; });
    add("inverted mask, weaker", [](Look& l) { l.mode = 61; l.degree = 0.5; l.opacity = 0.8; });
    const Image in = ColourFixture();
    for (const auto& [name, look] : cases) {
        SCOPED_TRACE(name);
        auto e = MakeLoaded("5_30_0");
        Apply(*e, look);
        const Image out = RenderRoot(*e, in);
        // Allows two levels of 255 for rounding and float arithmetic in the shader.
        EXPECT_LE(MaxDifference(out, Reference(in, look)), 2);
    }
}

// By hand: a hard black band from x 11.2 to 27.2 px (ends 0.35 and 0.85 of 32 px) blackens the
// columns 11..26 and leaves the rest.
TEST(GradShadow, HardBandByHand) {
    auto e = MakeLoaded("5_30_0");
    // Expected values are written out below rather than taken from Reference, so this test does
    // not share the model's arithmetic.
    Look l;
    l.feather = 0;
    Apply(*e, l);
    const Image in = Flat(32, 32, {200, 100, 50, 255});
    const Image out = RenderRoot(*e, in);
    // Pixel centres decide: column 10 has its centre at 10.5, before 11.2, and column 27 at 27.5,
    // after 27.2. One row is enough because the band does not vary with y at angle 0.
    for (int x : {0, 10, 27, 31}) EXPECT_EQ(out.at(x, 20, 0), 200) << x;
    // The outermost covered columns have their centres at 11.5 and 26.5, just inside the ends.
    for (int x : {11, 18, 26}) {
        EXPECT_EQ(out.at(x, 20, 0), 0) << x;
        EXPECT_EQ(out.at(x, 20, 3), 255) << x;
    }
}

}  // namespace
}  // namespace grad_shadow_test
