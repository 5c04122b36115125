// The amount-driven vignettes 5_32_0 and 5_32_1: schemas, the pass 5_32_1 picks from the roundness
// and the input's aspect, the roundness and feather its setter keeps, SetupParams as a composite
// calls it, and the pixels of every pass against a CPU model.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_32_vignette/ETVignetteEffects.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace vignette_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

const char* const kVignetteKeys[] = {"5_32_0", "5_32_1"};
std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_vignette"; }

std::vector<ParamSpec> VignetteRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入素材"},
            DoubleSlider("_Amount", "-3", "暗角颜色", -5, 5),
            DoubleSlider("_MidPoint", "0", "中距半径", 0, 100),
            DoubleSlider("_Roundness", "0", "圆度", -100, 100),
            DoubleSlider("_Feather", "0.2", "羽化", 0, 100)};
}

class VignetteSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(VignetteSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Vignette, VignetteSchema,
    ::testing::Values(KeySpec{"5_32_0", &ET::ETEffect_5_32_0_vignette::GetEffectDescription, "<5_32_0>[AE晕影-暗角]",
                              20211021, VignetteRows()},
                      KeySpec{"5_32_1", &ET::ETEffect_5_32_1_vignette::GetEffectDescription,
                              "<5_32_1>[AE晕影-暗角优化]", 20211021, VignetteRows()}),
    KeySpecName);

TEST(Vignette, EveryKeyRendersBothFixturesWithOneDrawAndAsksForNoRetainedTexture) {
    for (const char* key : kVignetteKeys)
        for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            EXPECT_FALSE(e->NeedRetain());
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);  // checks that no temporary is left
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, ShaderOf(key));
            // Defaults, roundness 0: 5_32_0 has one pass, 5_32_1 draws its non-negative shape.
            EXPECT_EQ(rec[0].pass, std::string(key) == "5_32_0" ? 0 : 2);
            EXPECT_EQ(out.w, fixture.w);
        }
}

// ---- the pass of 5_32_1 --------------------------------------------------------------------------

TEST(Vignette, OptimisedVersionPicksThePassFromRoundnessAndElongation) {
    struct Case {
        int w, h;
        std::optional<double> roundness;  // none: never set
        int pass;
    };
    // d = |w - h| / max(w, h); pass 2 for a roundness >= 0, else pass 1 when d > -roundness / 100.
    const Case cases[] = {
        {1920, 1080, -50, 0},  // d = 840 / 1920 = 0.4375 <= 0.5
        {1920, 1080, -40, 1},  // 0.4375 > 0.4
        {1920, 1080, -43.75, 0},  // equal: not more
        {1920, 1080, -43, 1},
        {1920, 1080, 0, 2},
        {1920, 1080, 35, 2},
        {1920, 1080, 100, 2},
        {1920, 1080, std::nullopt, 2},
        {1080, 1920, -40, 1},  // tall: the same elongation
        {1080, 1920, -100, 0},
        {16, 16, -1, 0},  // square: d = 0
        {16, 16, -100, 0},
        {16, 16, 20, 2},
        {32, 16, -49, 1},  // d = 0.5
        {32, 16, -50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " roundness " +
                     (c.roundness ? std::to_string(*c.roundness) : "unset"));
        auto e = MakeLoadedAs<ET::ETEffect_5_32_1_vignette>("5_32_1");
        if (c.roundness) SetDouble(*e, "_Roundness", *c.roundness);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(c.w, c.h, {90, 120, 200, 255})));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(8, 8));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].shader, "ETEffect_5_32_1_vignette");
        EXPECT_EQ(rec[0].pass, c.pass);
        EXPECT_DOUBLE_EQ(e->Roundness(), c.roundness ? *c.roundness * 0.01 : 0.0);
    }
}

TEST(Vignette, PlainVersionAlwaysDrawsPassZero) {
    for (double roundness : {-100.0, -40.0, 0.0, 60.0}) {
        SCOPED_TRACE(roundness);
        auto e = MakeLoaded("5_32_0");
        SetDouble(*e, "_Roundness", roundness);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(48, 27, {90, 120, 200, 255})));
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(48, 27));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
    }
}

// ---- the values 5_32_1's setter stores -----------------------------------------------------------

TEST(Vignette, OptimisedVersionKeepsTheFeatherAboveItsMinimumAndTheRoundnessAsGiven) {
    struct Case {
        const char* key;
        double value, stored;
    };
    const Case cases[] = {{"_Feather", 0, 0.05},     {"_Feather", 0.01, 0.05}, {"_Feather", -3, 0.05},
                          {"_Feather", 0.05, 0.05},  {"_Feather", 0.2, 0.2},   {"_Feather", 50, 50},
                          {"_Roundness", -50, -50},  {"_Roundness", 70, 70},   {"_Amount", -4, -4},
                          {"_MidPoint", 0.01, 0.01}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value));
        auto e = MakeLoaded("5_32_1");
        SetDouble(*e, c.key, c.value);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, GradientFixture());
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_FLOAT_EQ(rec[0].Float(c.key), static_cast<float>(c.stored));
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::GetShaderPropertyID(c.key)), static_cast<float>(c.stored));
    }
    // The plain version stores the feather as given.
    auto plain = MakeLoaded("5_32_0");
    plain->SetupDoubleValue("_Feather", F::P_Feather, 0);
    EXPECT_EQ(plain->GetMatFloat(F::P_Feather), 0.0f);
}

// ---- SetupParams ---------------------------------------------------------------------------------

class ETEffect_5_32_1_vignette final : public cat5test::SetterLog<ET::ETEffect_5_32_1_vignette> {};

TEST(Vignette, SetupParamsSetsTheInputThenEveryDoubleThroughTheOwnSetter) {
    struct Case {
        double amount, midPoint, roundness, feather;
        float storedFeather;
    };
    // The composite's call (-4, 0, 0, 50), and one with a zero feather and a negative roundness.
    const Case cases[] = {{-4, 0, 0, 50, 50.0f}, {2.5, 30, -60, 0, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roundness);
        auto tex = MakeTexture(GradientFixture());
        auto e = ET::ETEffect::New<ETEffect_5_32_1_vignette>();
        e->SetupParams(tex, c.amount, c.midPoint, c.roundness, c.feather);
        using Log = cat5test::SetterLog<ET::ETEffect>;
        const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"", "Double _Amount " + Log::Number(c.amount),
                                               "Double _MidPoint " + Log::Number(c.midPoint),
                                               "Double _Roundness " + Log::Number(c.roundness),
                                               "Double _Feather " + Log::Number(c.feather)};
        EXPECT_EQ(e->calls, want);
        ASSERT_EQ(e->textures.size(), 1u);
        EXPECT_EQ(e->textures[0], tex);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
        EXPECT_EQ(e->GetMatFloat(F::P_Amount), static_cast<float>(c.amount));
        EXPECT_EQ(e->GetMatFloat(F::P_MidPoint), static_cast<float>(c.midPoint));
        EXPECT_EQ(e->GetMatFloat(F::P_Roundness), static_cast<float>(c.roundness));
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Feather), c.storedFeather);
        EXPECT_DOUBLE_EQ(e->Roundness(), c.roundness * 0.01);
    }
}

// ---- pixels --------------------------------------------------------------------------------------

// A light layer, alpha varied in places.
Image LightLayer(int w, int h) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> {
        return {150 + (x * 7) % 60, 120 + (y * 13) % 80, 90 + (x + 2 * y) % 50, 255 - ((2 * x + y) % 4) * 30};
    });
}

// The CPU model. p = ((x + 0.5) / w - 0.5, (y + 0.5) / h - 0.5) * 2, P = (w, h) / min(w, h);
//   ellipse (pass 2, and 5_32_0 for r >= 0): |p * (1 + (P - 1) r)| / sqrt 2;
//   superellipse of s = -r with n = 2 / max(1 - s, 1/32), on |p| * (1 + (P - 1) g):
//     ((qx^n + qy^n) / 2)^(1/n), g = 0 (pass 0, 5_32_0), g = 1 - s / e (pass 1, e the elongation);
// t = smoothstep(m, m + f, distance), m = midpoint / 100, f = feather / 100; colour x 2^(amount t).
struct Look {
    double amount, midPoint, roundness, feather;
};

double Distance(int pass, const Look& k, int w, int h, int x, int y) {
    const double px = ((x + 0.5) / w - 0.5) * 2, py = ((y + 0.5) / h - 0.5) * 2;
    const double mn = std::min(w, h);
    const double Px = w / mn, Py = h / mn;
    const double r = k.roundness / 100;
    if (pass == 2) return std::hypot(px * (1 + (Px - 1) * r), py * (1 + (Py - 1) * r)) / std::sqrt(2.0);
    const double s = -r;
    const double e = std::abs(w - h) / static_cast<double>(std::max(w, h));
    const double g = pass == 1 ? 1 - s / e : 0.0;
    const double qx = std::abs(px) * (1 + (Px - 1) * g), qy = std::abs(py) * (1 + (Py - 1) * g);
    const double n = 2 / std::max(1 - s, 1.0 / 32);
    return std::pow((std::pow(qx, n) + std::pow(qy, n)) / 2, 1 / n);
}

// The layer's colour under the target pixel: the bilinear read at its centre (the texel itself
// where the layer has the target's size).
std::array<double, 4> Expected(int pass, const Look& k, int w, int h, int x, int y, const Image& in) {
    const double m = k.midPoint / 100, f = std::max(k.feather / 100, 1e-4);
    double t = std::clamp((Distance(pass, k, w, h, x, y) - m) / f, 0.0, 1.0);
    t = t * t * (3 - 2 * t);
    const double gain = std::exp2(k.amount * t);
    const std::array<double, 4> src = SampleBilinearClamped(in, (x + 0.5) / w, (y + 0.5) / h);
    std::array<double, 4> out{};
    for (size_t c = 0; c < 3; ++c) out[c] = std::clamp(src[c] * gain, 0.0, 1.0);
    out[3] = src[3];
    return out;
}

// The layer is inScale times the target's size on each side.
void ExpectModel(const char* key, int pass, const Look& k, int w, int h, int inScale) {
    const Image in = LightLayer(w * inScale, h * inScale);
    auto e = MakeLoaded(key);
    SetDouble(*e, "_Amount", k.amount);
    SetDouble(*e, "_MidPoint", k.midPoint);
    SetDouble(*e, "_Roundness", k.roundness);
    SetDouble(*e, "_Feather", k.feather);
    orvik::gpu::DrawRecorder rec;
    const Image out = RenderRoot(*e, in, w, h);
    ASSERT_EQ(rec.size(), 1u);
    ASSERT_EQ(rec[0].pass, std::string(key) == "5_32_0" ? 0 : pass);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto want = Expected(pass, k, w, h, x, y, in);
            for (int c = 0; c < 4; ++c)
                ASSERT_NEAR(out.at(x, y, c), want[static_cast<size_t>(c)] * 255, 2.5) << x << "," << y << " channel " << c;
        }
}

TEST(Vignette, PixelsOfEveryPassFollowTheModel) {
    struct Case {
        const char* key;
        int pass;  // the shape the model draws
        int w, h;
        Look look;
        int inScale = 1;  // the layer's size over the target's
    };
    // 30 x 18: elongation 0.4. A layer of twice the target's size is read filtered.
    const Case cases[] = {
        {"5_32_1", 2, 30, 18, {-3, 20, 0, 50}},     {"5_32_1", 2, 30, 18, {-5, 40, 100, 30}},
        {"5_32_1", 2, 18, 30, {2, 10, 45, 60}},     {"5_32_1", 0, 30, 18, {-3, 25, -60, 40}},
        {"5_32_1", 0, 30, 18, {-2, 50, -100, 20}},  {"5_32_1", 1, 30, 18, {-4, 20, -20, 50}},
        {"5_32_1", 1, 18, 30, {-3, 0, -5, 80}},     {"5_32_1", 0, 20, 20, {-3, 30, -30, 50}},
        {"5_32_0", 2, 30, 18, {-3, 20, 60, 50}},    {"5_32_0", 0, 30, 18, {-4, 30, -20, 40}},
        {"5_32_1", 2, 30, 18, {-3, 20, 40, 50}, 2}, {"5_32_1", 1, 30, 18, {-4, 20, -20, 50}, 2},
        {"5_32_0", 0, 18, 30, {-3, 10, -50, 60}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " pass " + std::to_string(c.pass) + " " + std::to_string(c.w) + "x" +
                     std::to_string(c.h) + " roundness " + std::to_string(c.look.roundness) + " layer x" +
                     std::to_string(c.inScale));
        ExpectModel(c.key, c.pass, c.look, c.w, c.h, c.inScale);
    }
}

TEST(Vignette, DarkensTheCornersAndKeepsTheCentre) {
    // amount -3, midpoint 30, feather 40, roundness 0: inside 0.3 the layer is kept; the corners
    // (distance about 0.93, past 0.7) are at one eighth.
    for (const char* key : kVignetteKeys) {
        SCOPED_TRACE(key);
        const Image in = Flat(40, 24, {200, 160, 120, 255});
        auto e = MakeLoaded(key);
        SetDouble(*e, "_MidPoint", 30);
        SetDouble(*e, "_Feather", 40);
        const Image out = RenderRoot(*e, in);
        for (int c = 0; c < 4; ++c) EXPECT_EQ(out.at(20, 12, c), in.at(20, 12, c));
        for (int y : {0, in.h - 1})
            for (int x : {0, in.w - 1}) {
                EXPECT_NEAR(out.at(x, y, 0), 25, 1);
                EXPECT_NEAR(out.at(x, y, 1), 20, 1);
                EXPECT_NEAR(out.at(x, y, 2), 15, 1);
                EXPECT_EQ(out.at(x, y, 3), 255);
            }
    }
}

}  // namespace
}  // namespace vignette_test
