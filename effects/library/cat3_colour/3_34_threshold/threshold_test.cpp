// Glow thresholds 3_34_0 (hard cut) and 3_34_1 (ramp): schemas, what is kept above the threshold
// in RGB and alpha mode, and the three colourings against a CPU reference.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_34_threshold/ETGlowThreshold.h"
#include "effects/library/cat3_colour/testing/GlowTestSupport.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace threshold_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;
using orvik::Color;

std::vector<ParamSpec> ThresholdSchema() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Threshold", ETParamType::Double, "0.6", "发光阈值", Style::Slider, 0, 1},
            {"_Mode", ETParamType::Int, "0", "阈值模式 0-RGB通道 1-透明通道", Style::List, 0, 0, {{"RGB通道", "0"}, {"透明通道", "1"}}},
            {"_GlowColors", ETParamType::Int, "0", "发光模式 0-原图颜色 1-A&B颜色 2-ArbitraryMap", Style::List, 0, 0,
             {{"原图颜色", "0"}, {"A&B颜色", "1"}, {"ArbitraryMap", "2"}}},
            {"_MidPoint", ETParamType::Double, "0.5", "A&B中点"},
            {"_ColorA", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色A"},
            {"_ColorB", ETParamType::Color, "RGBA(0, 0, 0, 1)", "颜色B"}};
}

class ThresholdSchemaTest : public ::testing::TestWithParam<KeySpec> {};
TEST_P(ThresholdSchemaTest, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    GlowThreshold, ThresholdSchemaTest,
    ::testing::Values(KeySpec{"3_34_0", &ET::ETEffect_3_34_0_threshold::GetEffectDescription, "<3_34_0>[发光阈值]", 20211021,
                              ThresholdSchema()},
                      KeySpec{"3_34_1", &ET::ETEffect_3_34_1_threshold::GetEffectDescription, "<3_34_1>[发光阈值]", 20220615,
                              ThresholdSchema()}),
    KeySpecName);

// A 48x64 colour gradient with alpha falling from the top row down (no measure value sits on the
// thresholds below), and a 64x48 checkerboard of a bright and a dark colour.
Image GradientWithAlpha() {
    return MakeImage(48, 64, [](int x, int y) -> std::array<int, 4> { return {x * 5 + 10, y * 4, 255 - x * 3, 255 - y * 3}; });
}
Image Checkerboard() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        return ((x / 4 + y / 4) % 2) ? std::array<int, 4>{230, 210, 180, 120} : std::array<int, 4>{40, 90, 60, 250};
    });
}

// Hand-computed pixels: what lies above the threshold is kept (whole, or by the ramp), the rest is
// transparent black.
TEST(GlowThreshold, KeepsOnlyWhatLiesAboveTheThreshold) {
    struct Case {
        const char* key;
        int mode;
        double threshold;
        std::array<int, 4> in, out;
    };
    const Case cases[] = {
        {"3_34_0", 0, 0.5, {200, 200, 200, 255}, {200, 200, 200, 255}},  // luma 0.784 > 0.5
        {"3_34_0", 0, 0.5, {100, 100, 100, 255}, {0, 0, 0, 0}},          // luma 0.392
        {"3_34_0", 0, 0.5, {0, 255, 0, 255}, {0, 255, 0, 255}},          // luma 0.587
        {"3_34_0", 0, 0.5, {0, 0, 255, 255}, {0, 0, 0, 0}},              // luma 0.114
        {"3_34_0", 1, 0.5, {50, 60, 70, 200}, {50, 60, 70, 200}},        // alpha 0.784: dark but kept
        {"3_34_0", 1, 0.5, {250, 250, 250, 100}, {0, 0, 0, 0}},          // alpha 0.392: bright but dropped
        {"3_34_1", 0, 0.6, {204, 204, 204, 255}, {102, 102, 102, 128}},  // (0.8 - 0.6) / 0.4 = half kept
        {"3_34_1", 0, 0.6, {255, 255, 255, 255}, {255, 255, 255, 255}},  // all of it at the top
        {"3_34_1", 0, 0.6, {140, 140, 140, 255}, {0, 0, 0, 0}},          // below
        {"3_34_1", 1, 0.2, {90, 30, 240, 153}, {45, 15, 120, 77}},       // alpha 0.6: (0.6 - 0.2) / 0.8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " mode " + std::to_string(c.mode) + " in " + std::to_string(c.in[0]));
        auto e = MakeLoaded(c.key);
        ThresholdValues v;
        v.mode = c.mode;
        v.threshold = c.threshold;
        Apply(*e, v);
        const Image out = RenderRoot(*e, Flat(8, 8, c.in));
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(out.at(3, 3, k), c.out[static_cast<size_t>(k)], 1) << "channel " << k;
    }
}

struct ColouringCase {
    const char* name;
    ThresholdValues v;
};

TEST(GlowThreshold, ModesAndColouringsMatchTheReference) {
    const ColouringCase cases[] = {
        {"rgb original", {0.45, 0, 0, 0.5}},
        {"alpha original", {0.45, 1, 0, 0.5}},
        {"rgb A&B", {0.3, 0, 1, 0.3, Color(1.0f, 0.8f, 0.2f, 1.0f), Color(0.6f, 0.0f, 0.4f, 0.5f)}},
        {"alpha A&B, negative mid point", {0.2, 1, 1, -0.4, Color(0.2f, 0.9f, 1.0f, 1.0f), Color(1.0f, 0.1f, 0.0f, 1.0f)}},
        {"rgb arbitrary map", {0.25, 0, 2, 0.5, Color(1.0f, 0.9f, 0.1f, 1.0f), Color(0.1f, 0.0f, 0.5f, 1.0f)}},
        {"alpha arbitrary map", {0.55, 1, 2, 0.5, Color(0.0f, 1.0f, 1.0f, 1.0f), Color(0.3f, 0.3f, 0.0f, 1.0f)}},
    };
    for (const char* key : {"3_34_0", "3_34_1"}) {
        const bool ramp = std::string(key) == "3_34_1";
        for (const ColouringCase& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + c.name);
            auto e = MakeLoaded(key);
            Apply(*e, c.v);
            for (const Image& in : {GradientWithAlpha(), Checkerboard(), GradientFixture()}) {
                const Image want = MapPixels(in, [&](const Rgba& p) { return ThresholdReference(p, ramp, c.v); });
                EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
            }
        }
    }
}

// The defaults as a host loads them (threshold 0.6, RGB, original colours): a flat image just below
// stays transparent black, one above is kept.
TEST(GlowThreshold, HostDefaultsCutAtPointSix) {
    for (const char* key : {"3_34_0", "3_34_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        EXPECT_EQ(RenderRoot(*e, Flat(8, 8, {150, 150, 150, 255})), Flat(8, 8, {0, 0, 0, 0}));
        const Image above = RenderRoot(*e, Flat(8, 8, {255, 255, 255, 255}));
        EXPECT_EQ(above, Flat(8, 8, {255, 255, 255, 255}));
    }
}

}  // namespace
}  // namespace threshold_test
