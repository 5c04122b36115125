// Brightness 3_2002_0 and 3_2002_1: schemas, the two alpha-channel curve textures (built on the
// first request, both at once, shared under one root, freed on release), the pixels against a
// CPU reference of the curves, and the pass 3_2002_1 picks by the input's format.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "curves/colour/ETCurve.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2002_brightness/ETEffect_3_2002_0_brightness.h"
#include "effects/library/cat3_colour/3_2002_brightness/ETEffect_3_2002_1_brightness.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"

namespace brightness_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;

// Both versions declare these labels for their curves, so a label edited in one GetParameters has
// to be edited in the other and here.
constexpr const char* kMinLabel = "使用A通道曲线纹理，默认(0,0),(70,8),(127,37),(201,123),(255,255)";
constexpr const char* kMaxLabel = "使用A通道曲线纹理，默认(0,0),(43,112),(127,217),(188,247),(255,255)";

class BrightnessSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(BrightnessSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The expected defaults are values and not the declared text: 3_2002_1 declares its strength
// default as "0.0", and its row still expects "0".
INSTANTIATE_TEST_SUITE_P(
    Brightness, BrightnessSchema,
    ::testing::Values(KeySpec{"3_2002_0", &ET::ETEffect_3_2002_0_brightness::GetEffectDescription, "<3_2002_0>[亮度]",
                              20211021,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Intensity", ETParamType::Double, "0", "程度 -1 - 1 默认0"},
                               {"_InputTexCurveMin", ETParamType::AutoCreateInput, "null", kMinLabel},
                               {"_InputTexCurveMax", ETParamType::AutoCreateInput, "null", kMaxLabel}}},
                      KeySpec{"3_2002_1", &ET::ETEffect_3_2002_1_brightness::GetEffectDescription,
                              "<3_2002_1>[亮度][支持 R8]", 20230509,
                              {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                               {"_Intensity", ETParamType::Double, "0", "程度 -1 - 1 默认0"},
                               {"_InputTexCurveMin", ETParamType::AutoCreateInput, "null", kMinLabel},
                               {"_InputTexCurveMax", ETParamType::AutoCreateInput, "null", kMaxLabel}}}),
    KeySpecName);

// The curve through the control points (Catmull-Rom, plotted by the curve module).
std::array<int, 256> CurveTable(const std::vector<std::pair<int, int>>& points) {
    // The points go in between Reset and MakeCurve, and Table is read only after MakeCurve has
    // plotted them.
    ETCurve c;
    c.Reset();
    for (const auto& [x, y] : points) c.Append(x, y);
    c.MakeCurve();
    std::array<int, 256> t{};
    // The index is the input level and the entry the output level, so entry 70 of the darkening
    // table is 8, give or take one.
    for (size_t i = 0; i < 256; ++i) t[i] = c.Table[i];
    // The plotted curve passes within one level of each control point.
    for (const auto& [x, y] : points) EXPECT_NEAR(t[static_cast<size_t>(x)], y, 1) << "curve misses (" << x << ", " << y << ")";
    return t;
}
const std::array<int, 256>& DarkenTable() {
    // Built on the first call and kept, because CurveRef asks for a table once per colour channel
    // of each pixel.
    static const auto t = CurveTable({{0, 0}, {70, 8}, {127, 37}, {201, 123}, {255, 255}});
    return t;
}
const std::array<int, 256>& BrightenTable() {
    static const auto t = CurveTable({{0, 0}, {43, 112}, {127, 217}, {188, 247}, {255, 255}});
    return t;
}

// The byte a curve level is stored as (level / 256 in an 8-bit channel).
int StoredByte(int level) { return int(std::lround(level / 256.0 * 255.0)); }

// curve(c) = stored byte / 255 * 256 / 255 at texel round(255 c); out = mix(c, curve(c), |s|).
double CurveRef(const std::array<int, 256>& t, double c) {
    // For c = 70/255 this gives texel 70, level 8 and stored byte 8 (7.97 rounded), so the result
    // is 8/255 * 256/255 = 0.0315. Level 255 is stored as 254 and comes back as 254 * 256 / 65025,
    // just under 1.
    const int i = int(std::lround(std::clamp(c, 0.0, 1.0) * 255.0));
    return std::min(1.0, StoredByte(t[static_cast<size_t>(i)]) / 255.0 * 256.0 / 255.0);
}
double BrightnessRef(double c, double s) {
    // Strength 0 selects the brightening table, but k = 0 then returns c itself. For c = 127/255
    // and s = -0.5 the target is about 37/255, and the result lies halfway, at about 82/255.
    const double k = std::min(1.0, std::abs(s));
    const double target = CurveRef(s < 0 ? DarkenTable() : BrightenTable(), c);
    return c + (target - c) * k;
}

TEST(Brightness, PixelsFollowTheTwoCurves) {
    const std::vector<double> strengths = {-1.0, -0.5, 0.0, 0.3, 1.0};
    // The flat image puts one darkening control point in each colour channel (70, 127, 201), and
    // its alpha of 200 is expected to pass through.
    const std::vector<Image> inputs = {GradientFixture(), Flat(8, 8, {70, 127, 201, 200})};
    for (const char* key : {"3_2002_0", "3_2002_1"})
        for (double s : strengths)
            for (const Image& in : inputs) {
                SCOPED_TRACE(testing::Message() << key << " s=" << s << " on " << in.w);
                // A new effect for each case, so that no strength or texture is carried over from
                // the one before.
                auto e = MakeLoaded(key);
                SetDouble(*e, "_Intensity", s);
                // 3_2002_1 takes a render texture as its input.
                SetTexture(*e, "_InputTex", TargetHolding(in));
                auto out = MakeTarget(in.w, in.h);
                RenderInto(*e, out);
                const Image want = MapPixels(in, [&](const Rgba& p) {
                    return Rgba{BrightnessRef(p[0], s), BrightnessRef(p[1], s), BrightnessRef(p[2], s), p[3]};
                });
                // One level of difference is allowed for the rounding of 8-bit values on the way
                // through the curve texture and the target.
                EXPECT_LE(MaxDifference(ReadBack(*out), want), 1);
            }
}

// Hand values at the control points: full darkening takes 70 to 8, full brightening 43 to 112.
TEST(Brightness, ControlPointsAtFullStrength) {
    // Here in and out are byte levels; in goes into all three colour channels, so each of them
    // follows the same curve.
    struct Case {
        double s;
        int in, out;
    };
    for (const Case& c : {Case{-1, 70, 8}, Case{-1, 127, 37}, Case{1, 43, 112}, Case{1, 188, 247}, Case{1, 255, 255}}) {
        SCOPED_TRACE(c.in);
        auto e = MakeLoaded("3_2002_0");
        SetDouble(*e, "_Intensity", c.s);
        const Image out = RenderRoot(*e, Flat(4, 4, {c.in, c.in, c.in, 255}));
        // Red at one pixel and blue at another are read, since a flat grey input has to give the
        // same value at each place and in each colour channel.
        EXPECT_NEAR(out.at(1, 1, 0), c.out, 1);
        EXPECT_NEAR(out.at(2, 3, 2), c.out, 1);
    }
}

// Calls the setup directly, without a render, so that the fields and the bindings show the effect
// of one request alone.
TEST(Brightness, MaxCurveRequestAloneCreatesAndBindsBothCurves) {
    auto e = MakeLoadedAs<ET::ETBrightnessCurveBase>("3_2002_0");
    EXPECT_FALSE(e->_texMin);
    EXPECT_FALSE(e->_texMax);
    e->SetupAutoCreateInputValue("_InputTexCurveMax", ETShaderFactory::P_InputTexCurveMax);
    ASSERT_TRUE(e->_texMin && e->_texMax);
    EXPECT_EQ(e->minKey, "3_2002_0_curveMinLightTex");
    EXPECT_EQ(e->maxKey, "3_2002_0_curveMaxLightTex");
    for (const auto& t : {e->_texMin, e->_texMax}) {
        EXPECT_EQ(t->width(), 256);
        EXPECT_EQ(t->height(), 1);
    }
    EXPECT_EQ(e->GetMatTexture(ETShaderFactory::P_InputTexCurveMin), e->_texMin);
    EXPECT_EQ(e->GetMatTexture(ETShaderFactory::P_InputTexCurveMax), e->_texMax);
    EXPECT_EQ(e->BoundInputIDs().count(ETShaderFactory::P_InputTexCurveMin), 1u);
    EXPECT_EQ(e->BoundInputIDs().count(ETShaderFactory::P_InputTexCurveMax), 1u);
    // The curves sit in alpha; the colour channels hold the identity.
    const Image minCurve = ReadBack(*e->_texMin), maxCurve = ReadBack(*e->_texMax);
    // The samples are the control points of both curves. Alpha can be compared exactly because
    // StoredByte applies the same level / 256 storing. The identity goes through it too, so red at
    // x = 201 is expected to be 200 (200.2 rounded).
    for (int x : {0, 43, 70, 127, 188, 201, 255}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(minCurve.at(x, 0, 3), StoredByte(DarkenTable()[static_cast<size_t>(x)]));
        EXPECT_EQ(maxCurve.at(x, 0, 3), StoredByte(BrightenTable()[static_cast<size_t>(x)]));
        EXPECT_EQ(minCurve.at(x, 0, 0), StoredByte(x));
    }
    // A second request keeps the textures.
    const auto min = e->_texMin, max = e->_texMax;
    // This request names the other curve, so the two pointer checks show that neither key rebuilds
    // a texture that is still alive.
    e->SetupAutoCreateInputValue("_InputTexCurveMin", ETShaderFactory::P_InputTexCurveMin);
    EXPECT_EQ(e->_texMin, min);
    EXPECT_EQ(e->_texMax, max);
    // Other properties go to the base and bind nothing.
    auto other = MakeLoadedAs<ET::ETBrightnessCurveBase>("3_2002_1");
    // A separate instance that has had no curve request, so an empty set of bound inputs shows
    // that this call added nothing.
    other->SetupAutoCreateInputValue("_InputTex", ETShaderFactory::P_InputTex);
    EXPECT_FALSE(other->_texMin);
    EXPECT_TRUE(other->BoundInputIDs().empty());
}

TEST(Brightness, InstancesUnderOneRootShareTheCurvesUntilRelease) {
    auto root = MakeLoaded("3_2002_0");
    // One child of each version hangs under the same root, so the sharing is tested across the two
    // classes and not just within one.
    auto a = std::dynamic_pointer_cast<ET::ETBrightnessCurveBase>(root->GetOrCreateCacheEffect("a", "3_2002_0"));
    auto b = std::dynamic_pointer_cast<ET::ETBrightnessCurveBase>(root->GetOrCreateCacheEffect("b", "3_2002_1"));
    ASSERT_TRUE(a && b);
    a->SetupAutoCreateInputValue("_InputTexCurveMin", ETShaderFactory::P_InputTexCurveMin);
    b->SetupAutoCreateInputValue("_InputTexCurveMax", ETShaderFactory::P_InputTexCurveMax);
    // Each child asked for a different curve, yet both fields can be compared, because one request
    // fills the pair.
    EXPECT_EQ(a->_texMin, b->_texMin);
    EXPECT_EQ(a->_texMax, b->_texMax);

    // These copies keep the texture objects reachable after DoRelease has cleared the fields of a,
    // so that IsCreated can still be asked.
    const auto min = a->_texMin, max = a->_texMax;
    // After this, b still holds pointers that are not null but whose textures are freed. The setup
    // therefore has to test whether a texture is alive; a null check alone would leave b bound to
    // dead ones.
    a->DoRelease();
    EXPECT_FALSE(a->_texMin);
    EXPECT_FALSE(a->_texMax);
    EXPECT_FALSE(min->IsCreated());
    EXPECT_FALSE(max->IsCreated());
    // The other instance finds its textures gone and builds them again.
    b->SetupAutoCreateInputValue("_InputTexCurveMin", ETShaderFactory::P_InputTexCurveMin);
    // Only the darkening curve was requested, but the brightening one was freed as well and has to
    // be back too.
    ASSERT_TRUE(b->_texMin && b->_texMin->IsCreated() && b->_texMax->IsCreated());
    EXPECT_EQ(ReadBack(*b->_texMin).at(70, 0, 3), StoredByte(8));
}

TEST(Brightness, SingleChannelVersionPicksThePassByTheInputFormat) {
    struct Case {
        orvik::gpu::RenderTextureFormat format;
        int pass;
    };
    for (const Case& c : {Case{orvik::gpu::RenderTextureFormat::R8, 0}, Case{orvik::gpu::RenderTextureFormat::ARGB32, 1},
                          Case{orvik::gpu::RenderTextureFormat::Default, 1}}) {
        auto e = MakeLoaded("3_2002_1");
        auto in = orvik::gpu::RenderTexture::Make(8, 8, 0, c.format);
        in->Create();
        // The same colour is drawn into each format. The R8 target keeps only the red value 127
        // and loses the green 60 and blue 30, which is why pass 0 is expected to give grey 37.
        orvik::gpu::Graphics::Blit(MakeTexture(Flat(8, 8, {127, 60, 30, 255})), in);
        SetDouble(*e, "_Intensity", -1.0);
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(8, 8);
        // The recorder starts after the blit that fills the input, and DrawsOf narrows the record
        // to the draws of this effect.
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        const auto draws = rec.DrawsOf("ETEffect_3_2002_1_brightness");
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].pass, c.pass);
        const Image got = ReadBack(*out);
        if (c.pass == 0) {
            // The one channel (127) through the darkening curve, written as grey.
            for (int k = 0; k < 3; ++k) EXPECT_NEAR(got.at(3, 3, k), 37, 1);
            EXPECT_EQ(got.at(3, 3, 3), 255);
        } else {
            EXPECT_NEAR(got.at(3, 3, 0), 37, 1);
            // Green is 60, which is no control point of the darkening curve, so its expected value
            // comes from the CPU reference instead of a hand value.
            EXPECT_NEAR(got.at(3, 3, 1), std::lround(BrightnessRef(60 / 255.0, -1) * 255), 1);
        }
    }
}

TEST(Brightness, SingleChannelVersionRejectsAnInputThatIsNoRenderTexture) {
    auto e = MakeLoaded("3_2002_1");
    SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {127, 127, 127, 255})));
    // GetResult is inside the checked expression, so a failure counts whether Render itself throws
    // or the result object raises it later.
    EXPECT_THROW(e->Render(nullptr, MakeTarget(8, 8)).GetResult(), std::exception);
    // 3_2002_0 takes any texture.
    auto plain = MakeLoaded("3_2002_0");
    EXPECT_NO_THROW(RenderRoot(*plain, Flat(8, 8, {127, 127, 127, 255})));
}

}  // namespace
}  // namespace brightness_test
