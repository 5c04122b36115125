// Radial gradients 5_26_0 and 5_26_1: schemas, the rotation and softness values the setters store,
// SetupParams as a parent calls it, and the pixels against a CPU model of the gradient.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_26_RadialGradient/ETRadialGradientEffects.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "support/EffectFamilyTestSupport.h"

namespace radial_gradient_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

const char* const kGradientKeys[] = {"5_26_0", "5_26_1"};
std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_RadialGradient"; }

// Both keys are held against this one list, as they share one schema. Colours are given in printed
// form, so "(1, 1, 1, 1)" from the schema is expected as "RGBA(1, 1, 1, 1)".
std::vector<ParamSpec> GradientRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入素材"},
            {"_ColorA", ETParamType::Color, "RGBA(1, 1, 1, 1)", "起始颜色"},
            {"_ColorB", ETParamType::Color, "RGBA(0, 0, 0, 1)", "结束颜色"},
            DoubleSlider("_Angle", "0", "角度", -3600, 3600),
            DoubleSlider("_Size", "1", "大小", 0, 10),
            {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
            {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
            DoubleSlider("_Opacity", "1", "不透明度", 0, 1),
            DoubleSlider("_Gradient", "1", "柔和度", -10, 10),
            {"_Reverse", ETParamType::Int, "0", "反相"},
            {"_BlendMode", ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
             {{"正常", "0"}, {"正片叠底", "11"}, {"颜色加深", "13"}, {"叠加", "30"}, {"柔光", "31"}, {"强光", "32"},
              {"亮光", "34"}, {"相加", "20"}}}};
}

class RadialGradientSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(RadialGradientSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    RadialGradient, RadialGradientSchema,
    ::testing::Values(KeySpec{"5_26_0", &ET::ETEffect_5_26_0_RadialGradient::GetEffectDescription,
                              "<5_26_0>[径向渐变]", 20231125, GradientRows()},
                      KeySpec{"5_26_1", &ET::ETEffect_5_26_1_RadialGradient::GetEffectDescription,
                              "<5_26_1>[径向渐变]", 20240911, GradientRows()}),
    KeySpecName);

// An opaque-to-half-transparent layer of varied colours, w x h.
Image LayerFixture(int w, int h) {
    // Alpha steps through 255, 225, 195, 165 and 135, and blue stays between 51 and 200, so
    // blending is tested over partial coverage but not over an empty layer. Neighbouring pixels
    // differ, which would show up a shifted or flipped read.
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> {
        return {(x * 37 + y * 11) % 256, (x * 5 + y * 29) % 256, 200 - (x * 3 + y * 7) % 150, 255 - ((x + 2 * y) % 5) * 30};
    });
}

void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}
void SetColor(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}

// ---- every key, both fixtures ------------------------------------------------------------------

TEST(RadialGradient, EveryKeyRendersBothFixturesWithOneDrawOfItsShader) {
    for (const char* key : kGradientKeys)
        for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);  // checks that no temporary is left
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, ShaderOf(key));
            EXPECT_EQ(rec[0].pass, 0);
            // The default gradient (white centre, black rim, normal mode) covers the layer.
            EXPECT_GT(MaxDifference(out, fixture), 100);
        }
}

// ---- values the setters store ------------------------------------------------------------------

TEST(RadialGradient, AngleYieldsTheRotationAndKeepsItsDegrees) {
    // 450 and 90 share a rotation because whole turns are removed first, and -3600 comes out as no
    // turn at all.
    struct Case {
        double angle;
        float x, y, z;
    };
    // (cos t, sin(-t), -t, angle), t = fmod(angle, 360) in radians.
    const Case cases[] = {{90, 0, -1, -1.5707964f},        {0, 1, 0, 0},
                          {450, 0, -1, -1.5707964f},       {-90, 0, 1, 1.5707964f},
                          {30, 0.8660254f, -0.5f, -0.5235988f}, {-3600, 1, 0, 0}};
    for (const char* key : kGradientKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " angle " + std::to_string(c.angle));
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Angle", c.angle);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, GradientFixture());
            ASSERT_EQ(rec.size(), 1u);
            const orvik::Vector4 r = rec[0].Vector("_Rotation");
            // Compared with a tolerance because the cosine of a quarter turn held as a float is
            // not exactly 0. The angle itself passes through unchanged, so its two checks below
            // are exact.
            EXPECT_NEAR(r.x, c.x, 2e-6);
            EXPECT_NEAR(r.y, c.y, 2e-6);
            EXPECT_NEAR(r.z, c.z, 2e-6);
            EXPECT_EQ(r.w, static_cast<float>(c.angle));
            EXPECT_EQ(rec[0].Float("_Angle"), static_cast<float>(c.angle));
        }
}

TEST(RadialGradient, SoftnessSliderIsStoredTransformed) {
    // The rows cover the slider's ends and both sides of 0, where the two slopes meet: -0.5 gives
    // 1 - 0.0495 = 0.9505, and 1 gives 1.9.
    struct Case {
        double slider, stored;
    };
    // v * 0.099 + 1 below 0, else v * 0.9 + 1.
    const Case cases[] = {{-10, 0.01}, {-5, 0.505}, {0, 1}, {1, 1.9}, {10, 10}, {-0.5, 0.9505}};
    for (const char* key : kGradientKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " gradient " + std::to_string(c.slider));
            auto e = MakeLoaded(key);
            SetDouble(*e, "_Gradient", c.slider);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, GradientFixture());
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_FLOAT_EQ(rec[0].Float("_Gradient"), static_cast<float>(c.stored));
            EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Gradient), static_cast<float>(c.stored));
        }
}

TEST(RadialGradient, OtherDoublesAreStoredAsGiven) {
    auto e = MakeLoaded("5_26_1");
    // -2.5 lies outside the size slider's range of 0 to 10, which shows that the setter does not
    // clamp.
    e->SetupDoubleValue("_Size", F::P_Size, -2.5);
    e->SetupDoubleValue("_Opacity", F::P_Opacity, 0.25);
    EXPECT_EQ(e->GetMatFloat(F::P_Size), -2.5f);
    EXPECT_EQ(e->GetMatFloat(F::P_Opacity), 0.25f);
}

// ---- SetupParams -------------------------------------------------------------------------------

class ETEffect_5_26_0_RadialGradient final : public cat5test::SetterLog<ET::ETEffect_5_26_0_RadialGradient> {};
// Carries the unqualified name of the class it logs, but in the test's own namespace; the base is
// written with ET:: so that it means the effect itself.
class ETEffect_5_26_1_RadialGradient final : public cat5test::SetterLog<ET::ETEffect_5_26_1_RadialGradient> {};

template <class Logged>
void ExpectSetupParamsOrder() {
    auto tex = MakeTexture(GradientFixture());
    auto e = ET::ETEffect::New<Logged>();
    e->SetupParams(tex, orvik::Color(1, 0.5f, 0.25f, 1), orvik::Color(0, 0, 1, 0.5f), 90, 2,
                   orvik::Vector4(2, 0.5f, 0, 0), orvik::Vector4(0.25f, -0.125f, 0, 0), 0.75, 1, 1, 11);
    // The cosine of the float nearest to π / 2 is a tiny non-zero number, and the log is compared
    // as text, so the expected digits are computed and printed with the log's own Number instead
    // of being written out.
    const std::string half_pi = cat5test::SetterLog<ET::ETEffect>::Number(std::cos(1.5707963705062866f));
    // The rotation directly follows the angle because the angle's setter calls the vector setter
    // from inside. The log sits outside the effect's override and so notes the softness as the
    // given 1, before it is transformed.
    const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"",
                                           "Color _ColorA 1,0.5,0.25,1",
                                           "Color _ColorB 0,0,1,0.5",
                                           "Double _Angle 90",
                                           "Vector4 _Rotation " + half_pi + ",-1,-1.5707963705062866,90",
                                           "Double _Size 2",
                                           "Vector4 _Stretch 2,0.5,0,0",
                                           "Vector4 _Offset 0.25,-0.125,0,0",
                                           "Double _Opacity 0.75",
                                           "Double _Gradient 1",
                                           "Integer _Reverse 1",
                                           "Integer _BlendMode 11"};
    EXPECT_EQ(e->calls, want);
    // The log's text says only that a texture was set, so the pointers are compared to show that
    // it is the same one.
    ASSERT_EQ(e->textures.size(), 1u);
    EXPECT_EQ(e->textures[0], tex);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
    // The softness 1 is stored transformed, not as given.
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Gradient), 1.9f);
    EXPECT_EQ(e->GetMatFloat(F::P_Angle), 90.0f);
    EXPECT_EQ(e->GetMatInteger(F::P_Reverse), 1);
    EXPECT_EQ(e->GetMatInteger(F::P_BlendMode), 11);
}

TEST(RadialGradient, SetupParamsSetsEveryPropertyInItsOrder) {
    ExpectSetupParamsOrder<ETEffect_5_26_0_RadialGradient>();
    ExpectSetupParamsOrder<ETEffect_5_26_1_RadialGradient>();
}

// ---- pixels --------------------------------------------------------------------------------------

// The parameters of one look, as the schema's values (the softness as its slider value).
struct Look {
    const char* name;
    std::array<double, 4> a = {1, 1, 1, 1}, b = {0, 0, 0, 1};
    double angle = 0, size = 1;
    std::array<double, 2> stretch = {1, 1}, offset = {0, 0};
    // The softness starts at slider value 0, which is the exponent 1, and not at the schema's
    // default of 1. A look that leaves it alone therefore runs linearly from colour to colour.
    double opacity = 1, gradient = 0;
    int reverse = 0, mode = 0;
};

// The CPU model of one pixel: the centre of pixel (x, y) of a w x h target about 0.5 + offset,
// x times w / h when `round`, turned by (cos t, sin(-t)), divided by the stretch; r = distance /
// (0.5 size); the share of colour b = clamp(r, 0, 1)^softness, inverted by reverse; that colour
// at coverage alpha x opacity blended over the straight layer colour by the mode, then
// source-over.
std::array<double, 4> ExpectedPixel(const Look& k, bool round, int w, int h, int x, int y,
                                    const std::array<double, 4>& layer) {
    // The 0.5 added to x takes the pixel's centre: pixel 8 of 17 falls at exactly half the width.
    double px = (x + 0.5) / w - 0.5 - k.offset[0];
    const double py = (y + 0.5) / h - 0.5 - k.offset[1];
    // One unit becomes the target's height in both directions: on 32 x 16, px doubles, and a rim
    // of 0.5 lies a quarter of the width from the centre.
    if (round) px *= static_cast<double>(w) / h;
    const double t = std::fmod(k.angle, 360.0) * 3.14159265358979323846 / 180.0;
    const double c = std::cos(t), s = std::sin(-t);
    // The point is turned before it is divided, so the stretch acts along the turned axes; the
    // other order would give a different ellipse. The lower bound avoids dividing by a stretch of
    // 0, and the sign of a stretch has no effect.
    const double qx = (c * px - s * py) / std::max(std::abs(k.stretch[0]), 1e-4);
    const double qy = (s * px + c * py) / std::max(std::abs(k.stretch[1]), 1e-4);
    const double rim = 0.5 * k.size;
    // A size of 0 leaves no rim to divide by, so each point counts as lying on it: r = 1, and the
    // whole layer takes colour b, or colour a when reversed.
    const double r = rim > 0 ? std::hypot(qx, qy) / rim : 1.0;
    const double softness = k.gradient < 0 ? k.gradient * 0.099 + 1 : k.gradient * 0.9 + 1;
    // Exponents below 1 raise the share quickly and those above 1 hold it back: at r = 0.5, the
    // slider at -10 gives 0.5^0.01 = 0.993 and at 10 gives 0.5^10 = 0.001.
    double share = std::pow(std::clamp(r, 0.0, 1.0), softness);
    if (k.reverse != 0) share = 1 - share;
    std::array<double, 4> g{};
    // Alpha is mixed along with the colour, straight and not premultiplied, so a transparent b
    // still lends its colour to the run.
    for (int i = 0; i < 4; ++i) g[static_cast<size_t>(i)] = k.a[static_cast<size_t>(i)] + (k.b[static_cast<size_t>(i)] - k.a[static_cast<size_t>(i)]) * share;
    const double as = g[3] * std::clamp(k.opacity, 0.0, 1.0);
    const double ab = layer[3];
    std::array<double, 4> out{};
    const double ao = as + ab * (1 - as);
    for (size_t i = 0; i < 3; ++i) {
        const double bc = layer[i], sc = g[i];
        double blended = sc;
        if (k.mode == 11) blended = bc * sc;
        if (k.mode == 20) blended = std::min(bc + sc, 1.0);
        // The blend mode counts only as far as the layer is opaque: at ab = 0.6 the source is 0.4
        // of the plain gradient colour plus 0.6 of the blended one.
        const double src = (1 - ab) * sc + ab * std::clamp(blended, 0.0, 1.0);
        // The sum has coverage multiplied in, so dividing by ao brings back a straight colour; ao
        // is 0 only when gradient and layer are both empty.
        out[i] = ao > 0 ? std::clamp((as * src + (1 - as) * ab * bc) / ao, 0.0, 1.0) : 0.0;
    }
    out[3] = ao;
    return out;
}

TEST(RadialGradient, PixelsFollowTheGradientModel) {
    // Each look starts from the struct's defaults and changes a few fields, so a failure points to
    // the feature in its name.
    std::vector<Look> looks(13);
    looks[0].name = "defaults";
    looks[1].name = "colours";
    looks[1].a = {1, 0, 0, 1};
    looks[1].b = {0, 0.5, 1, 0.5};
    looks[2].name = "size and offset";
    looks[2].size = 0.6;
    looks[2].offset = {0.1, -0.05};
    looks[3].name = "stretched and turned";
    looks[3].stretch = {2, 0.5};
    looks[3].angle = 30;
    looks[4].name = "turned past a full turn";
    looks[4].stretch = {1, 0.4};
    // 450 counts as 90, so the 0.4 given for y squeezes the ring along x.
    looks[4].angle = 450;
    looks[5].name = "hardest softness";
    looks[5].gradient = -10;
    looks[6].name = "softest softness";
    looks[6].gradient = 10;
    looks[7].name = "half softness, large";
    looks[7].gradient = -5;
    looks[7].size = 2;
    looks[8].name = "reversed";
    looks[8].reverse = 1;
    looks[9].name = "opacity";
    looks[9].opacity = 0.4;
    looks[10].name = "multiply";
    looks[10].a = {1, 0.5, 0.2, 1};
    looks[10].mode = 11;
    looks[11].name = "add";
    looks[11].a = {0.5, 0.25, 0, 1};
    looks[11].b = {0, 0, 0.5, 1};
    looks[11].mode = 20;
    looks[12].name = "no size";
    looks[12].size = 0;
    looks[12].b = {0.2, 0.4, 0.6, 1};

    // A target twice as wide as high keeps the two versions apart: on a square one their results
    // would be equal and the round flag would go untested.
    constexpr int kW = 32, kH = 16;
    const Image layer = LayerFixture(kW, kH);
    for (const char* key : kGradientKeys)
        for (const Look& k : looks) {
            SCOPED_TRACE(std::string(key) + " " + k.name);
            const bool round = std::string(key) == "5_26_1";
            auto e = MakeLoaded(key);
            SetColor(*e, "_ColorA", orvik::Color(float(k.a[0]), float(k.a[1]), float(k.a[2]), float(k.a[3])));
            SetColor(*e, "_ColorB", orvik::Color(float(k.b[0]), float(k.b[1]), float(k.b[2]), float(k.b[3])));
            SetDouble(*e, "_Angle", k.angle);
            SetDouble(*e, "_Size", k.size);
            SetVector(*e, "_Stretch", orvik::Vector4(float(k.stretch[0]), float(k.stretch[1]), 0, 0));
            SetVector(*e, "_Offset", orvik::Vector4(float(k.offset[0]), float(k.offset[1]), 0, 0));
            SetDouble(*e, "_Opacity", k.opacity);
            // Both sides start from the slider value: the effect's setter and the model each
            // transform it, so it must not be converted here.
            SetDouble(*e, "_Gradient", k.gradient);
            SetInt(*e, "_Reverse", k.reverse);
            SetInt(*e, "_BlendMode", k.mode);
            const Image out = RenderRoot(*e, layer);
            // Keeps the place of the largest difference, so that a look gives one message and not
            // one for each channel of each pixel.
            int worst = 0, wx = 0, wy = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    std::array<double, 4> l{};
                    for (int c = 0; c < 4; ++c) l[static_cast<size_t>(c)] = layer.at(x, y, c) / 255.0;
                    const auto want = ExpectedPixel(k, round, kW, kH, x, y, l);
                    for (int c = 0; c < 4; ++c) {
                        const int d = std::abs(out.at(x, y, c) - static_cast<int>(std::lround(want[static_cast<size_t>(c)] * 255.0)));
                        if (d > worst) {
                            worst = d;
                            wx = x;
                            wy = y;
                        }
                    }
                }
            // Two levels leave room for float arithmetic in the shader against doubles in the
            // model, and for rounding to 8 bits.
            EXPECT_LE(worst, 2) << "worst pixel (" << wx << ", " << wy << ")";
        }
}

// By hand, defaults (white centre, black rim at half the height) with the softness slider at 0
// (linear; the default 1 is the exponent 1.9), over opaque black:
// a pixel whose centre lies d from the centre along x shows 255 (1 - d / 0.5). On a 17 x 17 target
// pixel 8 is the centre and pixel 12 lies 4 / 17 away (135); 5_26_0 measures in texture units,
// 5_26_1 in heights, so on a 51 x 17 target pixel 29 lies 4 / 51 (215) or 4 / 17 (135) away and
// pixel 37 lies 12 / 51 (135) or 12 / 17, beyond the rim (0).
TEST(RadialGradient, RunsFromColourAAtTheCentreToColourBAtTheRim) {
    struct Case {
        const char* key;
        int w, h, x, y;
        int value, reversed;
    };
    // Pixel (0, 0) lies 8 / 17 x √2 = 0.67 away and so beyond the rim. Each reversed value is 255
    // less the plain one, as black and white change places. Pixel (25, 4) of the wide target lies
    // 4 / 17 away vertically, a direction the aspect scaling leaves alone.
    const Case cases[] = {{"5_26_0", 17, 17, 8, 8, 255, 0},   {"5_26_0", 17, 17, 12, 8, 135, 120},
                          {"5_26_0", 17, 17, 8, 4, 135, 120}, {"5_26_0", 17, 17, 0, 0, 0, 255},
                          {"5_26_1", 17, 17, 12, 8, 135, 120}, {"5_26_0", 51, 17, 25, 8, 255, 0},
                          {"5_26_0", 51, 17, 29, 8, 215, 40}, {"5_26_1", 51, 17, 29, 8, 135, 120},
                          {"5_26_0", 51, 17, 37, 8, 135, 120}, {"5_26_1", 51, 17, 37, 8, 0, 255},
                          {"5_26_1", 51, 17, 25, 4, 135, 120}};
    for (const Case& c : cases)
        for (int reverse : {0, 1}) {
            SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.w) + "x" + std::to_string(c.h) + " pixel " +
                         std::to_string(c.x) + "," + std::to_string(c.y) + " reverse " + std::to_string(reverse));
            auto e = MakeLoaded(c.key);
            SetInt(*e, "_Reverse", reverse);
            // Needed for the linear values in the table; the schema's default would raise the
            // share to the power 1.9.
            SetDouble(*e, "_Gradient", 0);
            const Image out = RenderRoot(*e, Flat(c.w, c.h, {0, 0, 0, 255}));
            const int want = reverse ? c.reversed : c.value;
            for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(out.at(c.x, c.y, ch), want, 1) << "channel " << ch;
            EXPECT_EQ(out.at(c.x, c.y, 3), 255);
        }
    // The default softness: the share 8 / 17 raised to 1.9 is 0.2388, so 255 x 0.7612 = 194.
    auto e = MakeLoaded("5_26_0");
    const Image out = RenderRoot(*e, Flat(17, 17, {0, 0, 0, 255}));
    EXPECT_NEAR(out.at(12, 8, 0), 194, 1);
}

// As the two-pass long shadow uses it: created by key, set through SetupParams, drawn with DoBlit
// into a target of the parent's choosing.
TEST(RadialGradient, ChildSetThroughSetupParamsDraws) {
    // The effect is made by key, and the cast to the shared base gives access to SetupParams. A
    // failed cast yields null, hence the ASSERT, which ends the test before the pointer is used.
    auto e = std::dynamic_pointer_cast<ET::ETRadialGradientEffect>(MakeLoaded("5_26_1"));
    ASSERT_NE(e, nullptr);
    const Image layer = Flat(17, 17, {0, 0, 0, 255});
    // Red centre to a transparent rim, softness slider 0 (linear), normal mode.
    e->SetupParams(MakeTexture(layer), orvik::Color(1, 0, 0, 1), orvik::Color(1, 0, 0, 0), 0, 1,
                   orvik::Vector4(1, 1, 0, 0), orvik::Vector4(0, 0, 0, 0), 1, 0, 0, 0);
    auto out = MakeTarget(17, 17);
    orvik::gpu::DrawRecorder rec;
    // Called directly and not through Render, as a parent would do it, with both frame numbers 0
    // and pass 0.
    EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].shader, "ETEffect_5_26_1_RadialGradient");
    const Image got = ReadBack(*out);
    // Pixel 12: share 8 / 17 of the transparent rim, so red at coverage 9 / 17 over black.
    EXPECT_NEAR(got.at(8, 8, 0), 255, 1);
    EXPECT_NEAR(got.at(12, 8, 0), 135, 1);
    EXPECT_EQ(got.at(12, 8, 1), 0);
    EXPECT_EQ(got.at(12, 8, 3), 255);
    // Past the rim the share is 1 and colour b has alpha 0, so the corner keeps the layer's black
    // although b's red is 1.
    EXPECT_EQ(got.at(0, 0, 0), 0);
}

}  // namespace
}  // namespace radial_gradient_test
