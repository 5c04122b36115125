// Three-colour gradient 5_37_0: schema, the radians and direction stored for "_Angle", the stops
// placed at each draw, and the pixels against a CPU model of the ramp in RGB and HSV.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_37_3ColorGrad/ETEffect_5_37_0_3ColorGrad.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace effect_3_color_grad_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

constexpr const char* kShader = "ETEffect_5_37_0_3ColorGrad";

TEST(ThreeColourGradient, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    // The defaults stand here in another notation than in GetParameters: "RGBA(1, 1, 0, 1)"
    // against "1,1,0,1", "0" against "0.0", "null" against an empty text. A changed default
    // therefore needs an edit in both places, each in its own form.
    ExpectKeySpec(KeySpec{
        "5_37_0",
        &ET::ETEffect_5_37_0_3ColorGrad::GetEffectDescription,
        "<5_37_0>[3色渐变]",
        20240619,
        {{"_InputTex", ETParamType::RetainInput, "null", ""},
         {"_Color1", ETParamType::Color, "RGBA(1, 1, 0, 1)", "开始色"},
         {"_Color2", ETParamType::Color, "RGBA(0, 0, 0, 1)", "中间色"},
         {"_Color3", ETParamType::Color, "RGBA(1, 0, 1, 1)", "结束色"},
         DoubleSlider("_Offset_R", "0.5", "开始色", 0, 1),
         DoubleSlider("_Offset_G", "0.5", "中间色", 0, 1),
         DoubleSlider("_Offset_B", "0.5", "结束色", 0, 1),
         DoubleSlider("_Angle", "0", "角度", 0, 360),
         DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
         DoubleSlider("_Offset", "0", "渐变", -2, 2),
         {"_Mode", ETParamType::Int, "0", "模式", Style::List, 0, 0, {{"RGB", "0"}, {"HSV", "1"}}},
         {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
          {{"正常", "0"}, {"相加", "20"}, {"叠加", "30"}, {"正片叠底", "11"}, {"柔光", "31"}, {"强光", "32"},
           {"亮光", "34"}, {"颜色加深", "13"}}}}});
}

void SetColor(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}

TEST(ThreeColourGradient, RendersBothFixturesWithOneDrawOfPassZero) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        auto e = MakeLoaded("5_37_0");
        orvik::gpu::DrawRecorder rec;
        const Image out = RenderRoot(*e, fixture);  // checks that no temporary is left
        // An ASSERT, because rec[0] is read next and would not exist without a draw.
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, kShader);
        EXPECT_EQ(rec[0].pass, 0);
        // At full opacity the gradient replaces the picture, so some channel must differ by more
        // than 100 levels; a draw that merely copied its input would fail here.
        EXPECT_GT(MaxDifference(out, fixture), 100);
    }
}

// ---- values the setters store ------------------------------------------------------------------

TEST(ThreeColourGradient, AngleIsStoredInRadiansWithItsDirection) {
    // r = v x 0.0174533; "_Rotation" = (cos r, -sin r, 0, 0).
    for (double degrees : {90.0, 0.0, 180.0, 45.0, 360.0, 270.0}) {
        SCOPED_TRACE(degrees);
        auto e = MakeLoaded("5_37_0");
        SetDouble(*e, "_Angle", degrees);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        ASSERT_EQ(rec.size(), 1u);
        // The factor is the setter's own rounded one, not pi / 180: 360 degrees give 6.283188 and
        // not 6.283185. An exact pi here would make the model differ slightly from the stored
        // value.
        const double r = degrees * 0.0174533;
        EXPECT_FLOAT_EQ(rec[0].Float("_Angle"), static_cast<float>(r));
        const orvik::Vector4 d = rec[0].Vector("_Rotation");
        EXPECT_NEAR(d.x, std::cos(r), 1e-6);
        EXPECT_NEAR(d.y, -std::sin(r), 1e-6);
        EXPECT_EQ(d.z, 0.0f);
        EXPECT_EQ(d.w, 0.0f);
    }
    // By hand: 90 degrees are 1.570797 radians, pointing down the picture.
    auto e = MakeLoaded("5_37_0");
    // Calls the setter directly and reads the material back, so this part needs no render.
    e->SetupDoubleValue("_Angle", F::P_Angle, 90);
    EXPECT_NEAR(e->GetMatFloat(F::P_Angle), 1.570797f, 1e-6);
    const orvik::Vector4 d = e->GetMatVector(F::P_Rotation);
    // The rounded factor makes the cosine about -7e-7 instead of 0, hence a near comparison.
    EXPECT_NEAR(d.x, 0.0f, 1e-5);
    EXPECT_NEAR(d.y, -1.0f, 1e-6);
    // Another key passes unchanged.
    e->SetupDoubleValue("_Opacity", F::P_Opacity, 0.375);
    // 0.375 is exact in single precision, so plain equality holds after the narrowing from double.
    EXPECT_EQ(e->GetMatFloat(F::P_Opacity), 0.375f);
}

// One row of inputs and the stops they must give. The inputs run shift, G, R, B, not R, G, B. Row
// {0.2, 0.6, 0.5, 0.5}: start 0.2 + 0.6 x 0.5 = 0.5, middle 0.2 + 0.6 = 0.8, end 0.4 x 0.5 + 0.6 +
// 0.2 = 1.0. Stops may fall outside 0..1, as in the rows shifted by -0.5 and 1.5, and are expected
// unclamped.
struct StopCase {
    double o, g, r, b;  // "_Offset", "_Offset_G", "_Offset_R", "_Offset_B"
    float start, middle, end;
};
// start = o + G R, middle = o + G, end = (1 - G) B + G + o.
const StopCase kStopCases[] = {{0, 0.5, 0.5, 0.5, 0.25f, 0.5f, 0.75f},  {0.2, 0.6, 0.5, 0.5, 0.5f, 0.8f, 1.0f},
                               {-0.5, 0.4, 0.25, 1, -0.4f, -0.1f, 0.5f}, {0, 1, 0, 0, 0.0f, 1.0f, 1.0f},
                               {1.5, 0, 0.3, 0.7, 1.5f, 1.5f, 2.2f},    {0.1, 0.25, 1, 0, 0.35f, 0.35f, 0.35f}};

TEST(ThreeColourGradient, StopsArePlacedAtEachDraw) {
    for (const StopCase& c : kStopCases) {
        SCOPED_TRACE("offset " + std::to_string(c.o) + " G " + std::to_string(c.g) + " R " + std::to_string(c.r) +
                     " B " + std::to_string(c.b));
        auto e = MakeLoaded("5_37_0");
        SetDouble(*e, "_Offset", c.o);
        SetDouble(*e, "_Offset_G", c.g);
        SetDouble(*e, "_Offset_R", c.r);
        SetDouble(*e, "_Offset_B", c.b);
        // Twice: the host layer stores the relative offsets again before the second draw.
        for (int draw = 0; draw < 2; ++draw) {
            // A new recorder for each draw keeps the count at one and rec[0] the current draw.
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, GradientFixture());
            ASSERT_EQ(rec.size(), 1u);
            // If the second draw took the first one's stops for relative offsets, the first row
            // would give 0.5 x 0.25 = 0.125 here instead of 0.25.
            EXPECT_NEAR(rec[0].Float("_Offset_R"), c.start, 1e-6) << "draw " << draw;
            EXPECT_NEAR(rec[0].Float("_Offset_G"), c.middle, 1e-6) << "draw " << draw;
            EXPECT_NEAR(rec[0].Float("_Offset_B"), c.end, 1e-6) << "draw " << draw;
        }
    }
}

// Logs the setter calls in "calls". It shares its simple name with the effect it derives from, so
// the unqualified name in this namespace means the logging class and ET:: is needed for the real
// one.
class ETEffect_5_37_0_3ColorGrad final : public cat5test::SetterLog<ET::ETEffect_5_37_0_3ColorGrad> {};

// A parent's draw: the stops go through the effect's own setter, start, end, middle; pass 0 is
// drawn whatever pass is asked for.
TEST(ThreeColourGradient, DrawSetsTheStopsInOrderAndDrawsPassZero) {
    for (int asked : {0, 1, 3}) {
        SCOPED_TRACE(asked);
        auto e = ET::ETEffect::New<ETEffect_5_37_0_3ColorGrad>();
        // DoBlit is called directly below, so the texture and the relative offsets have to be put
        // into the material by hand.
        e->SetupUrlInputValue("_InputTex", F::P_InputTex, MakeTexture(GradientFixture()), "");
        e->SetupDoubleValue("_Offset", F::P_Offset, 0.25);
        e->SetupDoubleValue("_Offset_G", F::P_Offset_G, 0.5);
        e->SetupDoubleValue("_Offset_R", F::P_Offset_R, 0.5);
        e->SetupDoubleValue("_Offset_B", F::P_Offset_B, 0.5);
        // Drops the entries of the set-up calls above; what remains afterwards comes from DoBlit
        // alone.
        e->calls.clear();
        auto out = MakeTarget(16, 16);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(0, 0, out, asked), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        // From shift 0.25 and three halves: 0.25 + 0.5 x 0.5 = 0.5, then 0.5 x 0.5 + 0.5 + 0.25 =
        // 1, then 0.25 + 0.5 = 0.75. These are exact in binary, so the logged text carries no
        // rounding digits. The comparison also fails on any additional logged setter call.
        const std::vector<std::string> want = {"Double _Offset_R 0.5", "Double _Offset_B 1", "Double _Offset_G 0.75"};
        EXPECT_EQ(e->calls, want);
    }
}

// ---- pixels --------------------------------------------------------------------------------------

using Rgba = std::array<double, 4>;

// Parameters of one rendering, used both to set the effect and to feed the model. The initialisers
// repeat the schema defaults, so a look states only what it changes; "name" has no default and
// must be set.
struct Look {
    const char* name;
    Rgba c1 = {1, 1, 0, 1}, c2 = {0, 0, 0, 1}, c3 = {1, 0, 1, 1};
    double r = 0.5, g = 0.5, b = 0.5, angle = 0, opacity = 1, offset = 0;
    int mode = 0, blend = 0;
};

// Returns hue in turns (0 to below 1), saturation and value; alpha is ignored. Grey gets hue 0 and
// saturation 0, and black avoids the division by x.
std::array<double, 3> RgbToHsv(const Rgba& c) {
    const double x = std::max({c[0], c[1], c[2]}), n = std::min({c[0], c[1], c[2]}), d = x - n;
    double h = 0;
    if (d > 0) {
        // Exact equality works because x is a copy of one of the channels. On a tie the earlier
        // channel wins: yellow takes the red branch with (1 - 0) / 1 = 1, a hue of 1/6.
        if (x == c[0]) h = (c[1] - c[2]) / d;
        else if (x == c[1]) h = 2 + (c[2] - c[0]) / d;
        else h = 4 + (c[0] - c[1]) / d;
        // Wraps negative hues: (1, 0.1, 0.6) gives -0.5 / 0.9 / 6 = -0.093, which becomes 0.907.
        h = h / 6 - std::floor(h / 6);
    }
    return {h, x > 0 ? d / x : 0, x};
}

std::array<double, 3> HsvToRgb(double h, double s, double v) {
    // The standard hexcone: the channel k of the hue, then scaled towards white by 1 - s.
    std::array<double, 3> out{};
    // Turns the hue so that each channel peaks at f = 0. For hue 0, red has f = 0 and k = 1, while
    // green (f = 2/3) and blue (f = 1/3) have k = 0: pure red.
    const double shifts[3] = {0, 2.0 / 3.0, 1.0 / 3.0};
    for (int i = 0; i < 3; ++i) {
        double f = h + shifts[i];
        f -= std::floor(f);
        const double k = std::clamp(std::abs(f * 6 - 3) - 1, 0.0, 1.0);
        out[static_cast<size_t>(i)] = v * (1 + (k - 1) * s);
    }
    return out;
}

// Blends from a (t = 0) to b (t = 1). Only mode 1 goes through HSV; every other value mixes the
// channels straight. Alpha is linear in both.
Rgba Mix(const Rgba& a, const Rgba& b, double t, int mode) {
    Rgba out{};
    if (mode != 1) {
        for (size_t i = 0; i < 4; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
        return out;
    }
    const auto ha = RgbToHsv(a), hb = RgbToHsv(b);
    // From hue 0.907 to 0.093 the plain difference is -0.815; adding 0.5, taking the fraction and
    // subtracting 0.5 gives +0.185, so the mix crosses red instead of running through green and
    // blue. Hues exactly half a turn apart go backwards, by -0.5.
    double dh = hb[0] - ha[0] + 0.5;
    dh = dh - std::floor(dh) - 0.5;  // the short way round
    double h = ha[0] + dh * t;
    // The path may pass 1: 0.907 + 0.185 x 0.75 = 1.046 wraps to 0.046.
    h -= std::floor(h);
    const auto rgb = HsvToRgb(h, ha[1] + (hb[1] - ha[1]) * t, ha[2] + (hb[2] - ha[2]) * t);
    return {rgb[0], rgb[1], rgb[2], a[3] + (b[3] - a[3]) * t};
}

// The CPU model of pixel (x, y) of a w x h target: s = 0.5 + (u - 0.5, v - 0.5) . (cos r, -sin r);
// the stops o + G R, o + G, (1 - G) B + G + o; the ramp between them; that colour at coverage
// alpha x opacity blended over the straight layer colour (normal, multiply, add), source-over.
Rgba ExpectedPixel(const Look& k, int w, int h, int x, int y, const Rgba& layer) {
    const double rad = k.angle * 0.0174533;
    // Adding 0.5 samples at the pixel centre. The turn is about the middle of the picture in u and
    // v, so the aspect ratio plays no part.
    const double s = 0.5 + ((x + 0.5) / w - 0.5) * std::cos(rad) - ((y + 0.5) / h - 0.5) * std::sin(rad);
    const double start = k.offset + k.g * k.r, middle = k.offset + k.g, end = (1 - k.g) * k.b + k.g + k.offset;
    Rgba c{};
    // The order of the tests settles coinciding stops: if start equals middle, the second branch
    // can't be reached and the colour jumps from c1 to the second ramp. The 1e-6 floor keeps the
    // divisors above zero.
    if (s <= start) c = k.c1;
    else if (s <= middle) c = Mix(k.c1, k.c2, (s - start) / std::max(middle - start, 1e-6), k.mode);
    else if (s <= end) c = Mix(k.c2, k.c3, (s - middle) / std::max(end - middle, 1e-6), k.mode);
    else c = k.c3;
    const double as = c[3] * std::clamp(k.opacity, 0.0, 1.0), ab = layer[3];
    const double ao = as + ab * (1 - as);
    Rgba out{};
    for (size_t i = 0; i < 3; ++i) {
        // Blend values other than 11 and 20 are modelled as normal, so a look using another mode
        // would need its formula added here.
        double blended = c[i];
        if (k.blend == 11) blended = layer[i] * c[i];
        if (k.blend == 20) blended = std::min(layer[i] + c[i], 1.0);
        // The blended colour counts only as far as the layer covers the pixel. With c 0.5, layer
        // 0.8 and layer alpha 0.6, multiply gives 0.4 x 0.5 + 0.6 x 0.4 = 0.44.
        const double src = (1 - ab) * c[i] + ab * std::clamp(blended, 0.0, 1.0);
        // Dividing by ao turns the premultiplied sum back into straight colour; a wholly
        // transparent result is set to 0.
        out[i] = ao > 0 ? std::clamp((as * src + (1 - as) * ab * layer[i]) / ao, 0.0, 1.0) : 0.0;
    }
    out[3] = ao;
    return out;
}

// Each channel varies at its own rate in x and y, so swapped axes or channels show up. Alpha steps
// through 255, 215, 175 and 135, which exercises the partly covered layer.
Image LayerFixture(int w, int h) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> {
        return {(x * 23 + y * 13) % 256, (x * 7 + y * 31) % 256, 220 - (x * 5 + y * 3) % 160, 255 - ((2 * x + y) % 4) * 40};
    });
}

TEST(ThreeColourGradient, PixelsFollowTheRampModel) {
    std::vector<Look> looks(10);
    looks[0].name = "defaults";
    looks[1].name = "turned 90";
    looks[1].angle = 90;
    looks[2].name = "turned 30, shifted";
    looks[2].angle = 30;
    looks[2].offset = -0.2;
    looks[3].name = "uneven stops";
    looks[3].g = 0.3;
    looks[3].r = 0.2;
    looks[3].b = 0.9;
    looks[4].name = "hsv";
    looks[4].mode = 1;
    looks[4].c1 = {1, 0.2, 0.2, 1};
    looks[4].c2 = {0.2, 0.3, 1, 1};
    // Alpha 0.5 on one end makes the second ramp interpolate alpha as well as colour.
    looks[4].c3 = {0.3, 0.9, 0.3, 0.5};
    looks[5].name = "hsv across red";
    looks[5].mode = 1;
    // This and the next colour have hues 0.907 and 0.093, on either side of the wrap.
    looks[5].c1 = {1, 0.1, 0.6, 1};
    looks[5].c2 = {1, 0.6, 0.1, 1};
    looks[5].c3 = {0.4, 0.4, 0.4, 1};
    looks[5].angle = 200;
    looks[6].name = "opacity";
    looks[6].opacity = 0.35;
    looks[7].name = "multiply";
    looks[7].blend = 11;
    // The default black would turn every product to 0 at the middle stop.
    looks[7].c2 = {0.5, 0.75, 1, 1};
    looks[8].name = "add";
    looks[8].blend = 20;
    // Yellow would saturate red and green in each sum; a dim colour keeps the layer's share
    // visible.
    looks[8].c1 = {0.3, 0.1, 0, 1};
    looks[9].name = "all stops at one place";
    // With shift 0.6, start and middle are both 0.6 and end is 0.5 + 0.6 = 1.1, past the right
    // edge.
    looks[9].g = 0;
    looks[9].offset = 0.6;

    constexpr int kW = 40, kH = 24;
    const Image layer = LayerFixture(kW, kH);
    for (const Look& k : looks) {
        SCOPED_TRACE(k.name);
        auto e = MakeLoaded("5_37_0");
        SetColor(*e, "_Color1", orvik::Color(float(k.c1[0]), float(k.c1[1]), float(k.c1[2]), float(k.c1[3])));
        SetColor(*e, "_Color2", orvik::Color(float(k.c2[0]), float(k.c2[1]), float(k.c2[2]), float(k.c2[3])));
        SetColor(*e, "_Color3", orvik::Color(float(k.c3[0]), float(k.c3[1]), float(k.c3[2]), float(k.c3[3])));
        SetDouble(*e, "_Offset_R", k.r);
        SetDouble(*e, "_Offset_G", k.g);
        SetDouble(*e, "_Offset_B", k.b);
        SetDouble(*e, "_Angle", k.angle);
        SetDouble(*e, "_Opacity", k.opacity);
        SetDouble(*e, "_Offset", k.offset);
        SetInt(*e, "_Mode", k.mode);
        SetInt(*e, "_BlendMode", k.blend);
        const Image out = RenderRoot(*e, layer);
        // Keeps the largest difference and its place, so a failing look gives one message instead
        // of one per channel.
        int worst = 0, wx = 0, wy = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                Rgba l{};
                for (int c = 0; c < 4; ++c) l[static_cast<size_t>(c)] = layer.at(x, y, c) / 255.0;
                const Rgba want = ExpectedPixel(k, kW, kH, x, y, l);
                for (int c = 0; c < 4; ++c) {
                    const int d =
                        std::abs(out.at(x, y, c) - static_cast<int>(std::lround(want[static_cast<size_t>(c)] * 255.0)));
                    if (d > worst) {
                        worst = d;
                        wx = x;
                        wy = y;
                    }
                }
            }
        // Two levels of 255 are left for rounding and for single-precision shader arithmetic.
        EXPECT_LE(worst, 2) << "worst pixel (" << wx << ", " << wy << ")";
    }
}

// By hand, defaults (yellow, black, magenta with stops 0.25, 0.5, 0.75, left to right) over opaque
// grey on a 40-pixel-wide target: pixel x sits at s = (x + 0.5) / 40.
TEST(ThreeColourGradient, DefaultStopsByHand) {
    struct Case {
        int x;
        std::array<int, 3> rgb;
    };
    // x 5: s 0.1375, yellow; x 19: s 0.4875, 95 % of the way to black (255 x 0.05 = 12.75);
    // x 29: s 0.7375, 95 % of the way to magenta (242.25); x 35: magenta.
    const Case cases[] = {{5, {255, 255, 0}}, {19, {13, 13, 0}}, {29, {242, 0, 242}}, {35, {255, 0, 255}}};
    auto e = MakeLoaded("5_37_0");
    // Opacity and colour alpha are 1 and blending is normal, so the grey has no share in the
    // result. At angle 0 the row does not matter either.
    const Image out = RenderRoot(*e, Flat(40, 4, {128, 128, 128, 255}));
    for (const Case& c : cases)
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(out.at(c.x, 2, ch), c.rgb[static_cast<size_t>(ch)], 1) << "x " << c.x << " channel " << ch;
}

}  // namespace
}  // namespace effect_3_color_grad_test
