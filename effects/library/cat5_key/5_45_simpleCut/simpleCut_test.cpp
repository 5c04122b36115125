// Simple cut 5_45_0: schema, the doubled canvas it asks for, and the slices against a CPU
// reference.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_45_simpleCut/ETSimpleCutEffect.h"
#include "effects/library/cat5_key/testing/CropTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace simple_cut_test {
namespace {

using namespace efftest;
using namespace croptest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

class SimpleCutKeySchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(SimpleCutKeySchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    SimpleCut, SimpleCutKeySchema,
    ::testing::Values(
        KeySpec{"5_45_0", &ET::ETEffect_5_45_0_simpleCut::GetEffectDescription, "<5_45_0>[简单裁剪]", 20240905,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Strength", ETParamType::Double, "0", "强度", Style::Slider, 0, 1},
                 {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                 {"_Amount", ETParamType::Double, "2", "频率", Style::Slider, 1, 100}}}),
    KeySpecName);

TEST(SimpleCut, DefaultsKeepThePictureOnBothFixtures) { ExpectDefaultsKeepThePictureOnBothFixtures({"5_45_0"}); }

TEST(SimpleCut, ExpandsItsCanvas) {
    auto cut = MakeLoaded("5_45_0");
    EXPECT_NE(dynamic_cast<Modrel::IMdExpandSizeEffect*>(cut.get()), nullptr);
}

// ---- simple cut ------------------------------------------------------------------------------------

TEST(SimpleCut, ExpandDoublesTheLayersOwnRenderSizeAtEveryFrame) {
    struct Case {
        orvik::Vector2Int own, sofar;
        double strength;
        std::int64_t frame;
        orvik::Vector2Int result;
    };
    const Case cases[] = {
        {{1080, 1920}, {1080, 1920}, 0, 0, {2160, 3840}},
        {{1080, 1920}, {1080, 1920}, 0, 250, {2160, 3840}},
        {{1080, 1920}, {1080, 1920}, 1, 7, {2160, 3840}},
        {{1080, 1920}, {3000, 3000}, 0.5, 3, {2160, 3840}},  // an earlier effect's growth does not count
        {{5, 7}, {5, 7}, 0, 0, {10, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.own.x) + "x" + std::to_string(c.own.y) + " frame " + std::to_string(c.frame));
        auto e = MakeLoadedAs<ET::ETEffect_5_45_0_simpleCut>("5_45_0");
        SetDouble(*e, "_Strength", c.strength);
        Modrel::MdExpandSizeEntity size;
        size.oriRenderSize = c.own;
        size.renderSize = size.expandedSize = size.privExpandedSize = c.sofar;
        const orvik::Vector2Int got = e->Expand(c.frame, size);
        EXPECT_EQ(got.x, c.result.x);
        EXPECT_EQ(got.y, c.result.y);
    }
}

// CPU reference of the cut: the input centred at its own size; a canvas point q (about the centre,
// in shorter sides of the input) lies in slice floor(q . across x amount); even slices read from
// q + s/2 along, odd ones from q - s/2 along; transparent outside the input.
Image SimpleCutReference(const Image& in, int w, int h, double strength, double angle, double amount) {
    const double unit = std::min(in.w, in.h);
    const double a = angle * 0.017453292;
    const double ax = std::cos(a), ay = std::sin(a);
    return MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
        const double qx = (x + 0.5 - w / 2.0) / unit, qy = (y + 0.5 - h / 2.0) / unit;
        const double slice = std::floor((-ay * qx + ax * qy) * amount);
        const double side = std::fmod(std::abs(slice), 2.0) < 0.5 ? -1.0 : 1.0;
        const double sx = qx - side * 0.5 * strength * ax, sy = qy - side * 0.5 * strength * ay;
        const double u = sx * unit / in.w + 0.5, v = sy * unit / in.h + 0.5;
        if (u < 0 || v < 0 || u > 1 || v > 1) return {0, 0, 0, 0};
        const auto s = SampleBilinearClamped(in, u, v);
        return {static_cast<int>(std::lround(s[0] * 255)), static_cast<int>(std::lround(s[1] * 255)),
                static_cast<int>(std::lround(s[2] * 255)), static_cast<int>(std::lround(s[3] * 255))};
    });
}

TEST(SimpleCut, SlicesSlideApartAlongTheAngleOnTheDoubledCanvas) {
    struct Case {
        double strength, angle, amount;
    };
    const Image in = GradientFixture();  // 16 x 16 on a 32 x 32 canvas
    for (const Case& c : {Case{0, 0, 2}, Case{0.5, 0, 2}, Case{0.5, 90, 2}, Case{0.25, 0, 4}, Case{1, 30, 3},
                          Case{0.3, -120, 1}}) {
        SCOPED_TRACE(std::to_string(c.strength) + " " + std::to_string(c.angle) + " " + std::to_string(c.amount));
        auto e = MakeLoaded("5_45_0");
        SetDouble(*e, "_Strength", c.strength);
        SetDouble(*e, "_Angle", c.angle);
        SetDouble(*e, "_Amount", c.amount);
        const Image got = RenderRoot(*e, in, 32, 32);
        // Pixels next to a slice border may fall either side of it in single precision.
        const Image want = SimpleCutReference(in, 32, 32, c.strength, c.angle, c.amount);
        int misses = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                bool same = true;
                for (int k = 0; k < 4; ++k) same = same && std::abs(got.at(x, y, k) - want.at(x, y, k)) <= 1;
                if (!same) ++misses;
            }
        EXPECT_LE(misses, c.angle == 0 || c.angle == 90 ? 0 : 4);
    }
    // By hand, strength 0.5, angle 0, two slices: the lower half of the picture slides 4 pixels
    // right, the upper half 4 pixels left.
    auto e = MakeLoaded("5_45_0");
    SetDouble(*e, "_Strength", 0.5);
    const Image got = RenderRoot(*e, in, 32, 32);
    for (int x = 0; x < 32; ++x) {
        const int lowSource = x - 12, highSource = x - 4;
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(got.at(x, 10, k), lowSource >= 0 && lowSource < 16 ? in.at(lowSource, 2, k) : 0) << x;
            EXPECT_EQ(got.at(x, 20, k), highSource >= 0 && highSource < 16 ? in.at(highSource, 12, k) : 0) << x;
        }
    }
}

}  // namespace
}  // namespace simple_cut_test
