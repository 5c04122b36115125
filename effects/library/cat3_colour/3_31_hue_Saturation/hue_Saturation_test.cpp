// Hue/saturation 3_31_0: schema, the typed setup of a parent, the range weight inside, on the soft
// edge of and outside each hue range (hand-computed pixels), and the pixels of several shifts
// against a CPU reference of the formula in the shader's header.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_31_hue_Saturation/ETEffect_3_31_0_hue_Saturation.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace hue_saturation_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;

TEST(HueSaturation, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"3_31_0", &ET::ETEffect_3_31_0_hue_Saturation::GetEffectDescription, "<3_31_0>[色相/饱和度]", 20220706,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                    {"_Type", ETParamType::Int, "0", "通道类型", Style::List, 0, 0,
                     {{"RGB", "0"}, {"红色", "1"}, {"黄色", "2"}, {"绿色", "3"}, {"青色", "4"}, {"蓝色", "5"}, {"洋红", "6"}}},
                    {"_Hue", ETParamType::Double, "0", "色相", Style::Slider, -3600, 3600},
                    {"_Saturation", ETParamType::Double, "0", "饱和度", Style::Slider, -1, 1},
                    {"_Brightness", ETParamType::Double, "0", "亮度", Style::Slider, -1, 1}}});
}

// Hue is in degrees. Saturation and brightness are meant for -1..1 but may lie outside, as {1, 0,
// 2, -3} does below; the reference clamps them.
struct Shift {
    int type;
    double hue, saturation, brightness;
};

// Writes all four values each time, so nothing of an earlier shift or of the defaults remains in
// the effect.
void SetShift(ET::ETEffect& e, const Shift& s) {
    SetInt(e, "_Type", s.type);
    SetDouble(e, "_Hue", s.hue);
    SetDouble(e, "_Saturation", s.saturation);
    SetDouble(e, "_Brightness", s.brightness);
}

// The formula of the shader's header, in doubles.
Rgba HueSaturationReference(const Rgba& p, const Shift& s) {
    // Here hsv[0] is a fraction of a turn (0..1), not degrees, hence the divisions by 6 and 360
    // below.
    const auto hsv = RgbToHsv(p[0], p[1], p[2]);
    double w = 0;
    if (s.type == 0) {
        // Type 0 skips the factor hsv[1] that the ranges use, so greys also take the brightness
        // shift.
        w = 1;
    } else if (s.type >= 1 && s.type <= 6) {
        // Distance from the centre of the range: type 3 (green) sits at 2 / 6 of a turn, which is
        // 120 degrees.
        double d = std::abs(hsv[0] - (s.type - 1) / 6.0);
        // Takes the shorter way round the wheel. Hue 336 against red gives d = 0.933, then 1 - d =
        // 0.067, which is 24 degrees.
        d = std::min(d, 1 - d) * 360;
        // Full weight up to 15 degrees from the centre, none from 45 on; 24 degrees gives 21 / 30
        // = 0.7. Centres lie 60 degrees apart, so the falloffs of two neighbouring ranges add up
        // to 1 between them. The factor hsv[1] brings the weight of a grey, whose hue means
        // nothing, to 0.
        w = std::clamp((45 - d) / 30, 0.0, 1.0) * hsv[1];
    }
    const double sat = std::clamp(s.saturation, -1.0, 1.0), bri = std::clamp(s.brightness, -1.0, 1.0);
    double h = hsv[0] + s.hue / 360;
    // floor wraps negative hues too: red turned by -120 is -1/3, which becomes 2/3, blue.
    h -= std::floor(h);
    // Saturation is scaled, not added, so a grey stays grey. For (200, 150, 150) it is 0.25; a
    // shift of +1 makes it 0.5 and the low channels drop to 100. The value hsv[2] is kept, which
    // is why red at -1 turns white and not mid grey.
    auto t = HsvToRgb(h, std::clamp(hsv[1] * (1 + sat), 0.0, 1.0), hsv[2]);
    Rgba r = p;
    for (size_t k = 0; k < 3; ++k) {
        // Positive brightness moves the channel towards 1, negative towards 0: 0.4 becomes 0.7 at
        // +0.5 and 0.2 at -0.5.
        const double tk = bri >= 0 ? t[k] + (1 - t[k]) * bri : t[k] * (1 + bri);
        // The weight mixes the finished colours, not the shifts, so a half-weighted hue turn
        // blends the two colours in RGB. Alpha stays as copied from p.
        r[k] = p[k] + (tk - p[k]) * w;
    }
    return r;
}

// A hue wheel: hue along x (all 360 degrees), saturation and value along y, alpha varying.
Image HueWheel() {
    return MakeImage(72, 12, [](int x, int y) -> std::array<int, 4> {
        // Columns are 5 degrees apart, so some fall exactly on the falloff limits of 15 and 45
        // degrees. The 12 rows pair each of the saturations 1, 0.7, 0.4 and 0.1 with each of the
        // values 1, 0.75 and 0.5.
        const auto c = HsvToRgb(x / 72.0, 1.0 - (y % 4) * 0.3, 1.0 - (y / 4) * 0.25);
        return {int(std::lround(c[0] * 255)), int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255)), 255 - y * 10};
    });
}

// One pixel through the effect; every render is one draw of pass 0 and leaves no temporary.
std::array<int, 4> ShiftPixel(const Shift& s, std::array<int, 4> in) {
    auto e = MakeLoaded("3_31_0");
    SetShift(*e, s);
    // The recorder must exist before the render, or it would miss the draw.
    orvik::gpu::DrawRecorder rec;
    const Image out = RenderRoot(*e, Flat(4, 4, in));
    EXPECT_EQ(rec.size(), 1u);
    // EXPECT_EQ does not end the function, so this check keeps rec[0] from being read when nothing
    // was drawn.
    if (rec.size() == 1) {
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_EQ(rec[0].shader, "ETEffect_3_31_0_hue_Saturation");
    }
    return {out.at(1, 1, 0), out.at(1, 1, 1), out.at(1, 1, 2), out.at(1, 1, 3)};
}

struct RangePixel {
    const char* what;
    Shift shift;
    std::array<int, 4> in, out;
};

// Worked by hand: weight w = falloff(d) * s, then out = c + w (t - c). Brightness -0.5 halves the
// colour (t = c / 2), so out = c (1 - w / 2); -1 makes t black, +1 white.
TEST(HueSaturation, RangeWeightInsideOnTheEdgeAndOutside) {
    // A pixel (255, g, 0) has hue 60 * g / 255, so g = 51, 102, 153 and 204 give 12, 24, 36 and 48
    // degrees: one in the full part, two on the falloff and one outside.
    const RangePixel cases[] = {
        {"red in the reds: black", {1, 0, 0, -1}, {255, 0, 0, 255}, {0, 0, 0, 255}},
        {"hue 12 is inside the full part", {1, 0, 0, -1}, {255, 51, 0, 200}, {0, 0, 0, 200}},
        {"hue 24: falloff 0.7", {1, 0, 0, -0.5}, {255, 102, 0, 255}, {166, 66, 0, 255}},          // 0.65 c
        {"hue 36: falloff 0.3", {1, 0, 0, -0.5}, {255, 153, 0, 255}, {217, 130, 0, 255}},         // 0.85 c
        {"hue 336 wraps to 24 from red", {1, 0, 0, -0.5}, {255, 0, 102, 255}, {166, 0, 66, 255}},  // 0.65 c
        {"hue 48 is outside the reds", {1, 0, 0, -1}, {255, 204, 0, 255}, {255, 204, 0, 255}},
        {"green is outside the reds", {1, 180, 1, 1}, {0, 255, 0, 255}, {0, 255, 0, 255}},
        {"grey has no hue", {1, 90, 1, -1}, {128, 128, 128, 255}, {128, 128, 128, 255}},
        {"half-saturated red moves half", {1, 0, 0, -1}, {255, 128, 128, 255}, {128, 64, 64, 255}},  // w = 127/255
        {"red is outside the greens", {3, 0, 0, -1}, {255, 0, 0, 255}, {255, 0, 0, 255}},
        {"green in the greens: white", {3, 0, 0, 1}, {0, 255, 0, 255}, {255, 255, 255, 255}},
        {"yellow in the yellows", {2, 0, 0, -1}, {255, 255, 0, 255}, {0, 0, 0, 255}},
        {"cyan in the cyans", {4, 0, 0, -1}, {0, 255, 255, 255}, {0, 0, 0, 255}},
        {"blue in the blues", {5, 0, 0, -1}, {0, 0, 255, 255}, {0, 0, 0, 255}},
        {"magenta in the magentas", {6, 0, 0, -1}, {255, 0, 255, 255}, {0, 0, 0, 255}},
        {"blue is outside the magentas", {6, 0, 0, -1}, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {"RGB takes every colour", {0, 0, 0, -1}, {0, 0, 255, 255}, {0, 0, 0, 255}},
        {"RGB: red turned by 120 is green", {0, 120, 0, 0}, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"ten turns and 120 more", {0, 3720, 0, 0}, {255, 0, 0, 255}, {0, 255, 0, 255}},
        {"back by 120 is blue", {0, -120, 0, 0}, {255, 0, 0, 255}, {0, 0, 255, 255}},
        {"reds turned: red becomes blue", {1, 240, 0, 0}, {255, 0, 0, 128}, {0, 0, 255, 128}},
        {"saturation -1 leaves the value", {1, 0, -1, 0}, {255, 0, 0, 255}, {255, 255, 255, 255}},
        {"saturation +1 doubles it", {0, 0, 1, 0}, {200, 150, 150, 255}, {200, 100, 100, 255}},
        {"a type off the list changes nothing", {7, 120, 1, -1}, {255, 0, 0, 255}, {255, 0, 0, 255}},
    };
    for (const RangePixel& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = ShiftPixel(c.shift, c.in);
        // Runs to 4 so that alpha is compared too; the tolerance of 1 takes up byte rounding, as
        // in 0.85 * 255 = 216.75.
        for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.out[k], 1) << "channel " << k;
    }
}

TEST(HueSaturation, ShiftsMatchTheReference) {
    // Each type from 0 to 6 appears at least once, with hue shifts beyond a full turn (2000) and
    // below zero among them.
    const Shift shifts[] = {{0, 0, 0, 0},        {0, 75, 0.4, -0.3}, {0, -200, -0.6, 0.5}, {1, 40, 0.5, 0.2},
                            {2, -30, 1, -0.4},   {3, 2000, -1, 0},   {4, 90, 0.3, 0.6},    {5, -90, -0.5, -0.8},
                            {6, 180, 0.8, 0.1},  {1, 0, 2, -3}};  // the last: out of range, clamped
    for (const Shift& s : shifts) {
        SCOPED_TRACE(testing::Message() << s.type << " " << s.hue << " " << s.saturation << " " << s.brightness);
        auto e = MakeLoaded("3_31_0");
        SetShift(*e, s);
        for (const Image& in : {HueWheel(), GradientFixture()})
            EXPECT_LE(MaxDifference(RenderRoot(*e, in), MapPixels(in, [&](const Rgba& p) { return HueSaturationReference(p, s); })), 2);
    }
}

// A parent's setup writes every value by key; the draw then sees them (a child gets no defaults).
TEST(HueSaturation, SetupParamsWritesInputAndValues) {
    // The typed loader is needed because SetupParams belongs to this class and is not reached
    // through the base type.
    auto e = MakeLoadedAs<ET::ETEffect_3_31_0_hue_Saturation>("3_31_0");
    const Image in = HueWheel();
    const auto tex = MakeTexture(in);
    // These fractions are exact in binary, so storing the doubles as floats in the material loses
    // nothing.
    const Shift s{5, -45.5, 0.25, -0.125};
    e->SetupParams(tex, s.type, s.hue, s.saturation, s.brightness);
    EXPECT_EQ(e->GetMatTexture(ETShaderFactory::P_InputTex), tex);
    EXPECT_EQ(e->GetMatInteger(ETShaderFactory::P_Type), 5);
    EXPECT_FLOAT_EQ(e->GetMatFloat(ETShaderFactory::P_Hue), -45.5f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(ETShaderFactory::P_Saturation), 0.25f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(ETShaderFactory::P_Brightness), -0.125f);
    auto out = MakeTarget(in.w, in.h);
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    // With type 5 only hues less than 45 degrees from 240 may move; the rest of the wheel must
    // come back as it went in.
    EXPECT_LE(MaxDifference(ReadBack(*out), MapPixels(in, [&](const Rgba& p) { return HueSaturationReference(p, s); })), 2);
}

}  // namespace
}  // namespace hue_saturation_test
