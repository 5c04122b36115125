// Mirror mask 5_38_0: schema, the band against a CPU reference of its geometry, the feathered edge,
// and the aspect ratio sent on wide and tall outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_38_mirrorMask/ETMirrorMaskEffect.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "effects/library/cat5_key/testing/MaskTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace mirror_mask_test {
namespace {

using namespace efftest;
using namespace masktest;
using ET::ETParamType;

class MirrorMaskKeySchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MirrorMaskKeySchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    MirrorMaskKey, MirrorMaskKeySchema,
    ::testing::Values(
        KeySpec{"5_38_0", &ET::ETEffect_5_38_0_镜面蒙版::GetEffectDescription, "<5_38_0>[镜面蒙版]", 20240731,
                {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                 {"_Distance", ETParamType::Double, "0", "强度", Style::Slider, -1, 1},
                 {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -720, 720},
                 {"_Feather", ETParamType::Double, "0", "羽化", Style::Slider, 0, 1},
                 {"_Offset", ETParamType::Double, "0", "偏移", Style::Slider, 0, 1},
                 {"_Invert", ETParamType::Int, "0", "反向", Style::Slider, 0, 1}}}),
    KeySpecName);

// ---- mirror mask -------------------------------------------------------------------------------

struct MirrorCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the list and hold
    // only letters, digits or underscores.
    const char* name;
    // Distance lies in -1..1 and sets the band's width, the angle is in degrees, and the offset is
    // a fraction of half the frame's diagonal.
    double distance, angle, offset;
    int invert;
};
class MirrorMask : public ::testing::TestWithParam<MirrorCase> {};
TEST_P(MirrorMask, KeepsTheBandAboutTheTurnedCentreLine) {
    const auto c = GetParam();
    const int w = 128, h = 72;
    const Image input = PatternInput(w, h);
    auto e = MakeLoaded("5_38_0");
    SetDouble(*e, "_Distance", c.distance);
    SetDouble(*e, "_Angle", c.angle);
    SetDouble(*e, "_Offset", c.offset);
    SetInt(*e, "_Invert", c.invert);
    const Image got = RenderRoot(*e, input);
    // Half the frame's diagonal in units of its height: for 128 x 72 it is 0.5 * sqrt(3.16 + 1),
    // about 1.02.
    const double halfDiagonal = 0.5 * std::sqrt(double(w) * w / (double(h) * h) + 1.0);
    // Maps the distance -1..1 linearly onto a half-width of 0..halfDiagonal. For "level", -0.6
    // gives 0.2 * 1.02, about 0.204 of the height, or 14.7 pixels on each side of the line.
    const double halfWidth = (c.distance + 1.0) * 0.5 * halfDiagonal;
    const double a = c.angle * kPi / 180.0;
    ExpectCut(input, got, [&](int x, int y) {
        const auto p = PixelInFrame(x, y, w, h);
        // Signed distance from the centre line, which runs along (cos a, sin a). At 0 degrees it
        // depends on y alone, a level band; at 90 on x alone, an upright one. The offset shifts
        // the line along its normal.
        const double across = -std::sin(a) * p.x + std::cos(a) * p.y - c.offset * halfDiagonal;
        // Positive inside the band, zero on its edge and negative outside.
        return halfWidth - std::abs(across);
    }, c.invert == 1);
}
INSTANTIATE_TEST_SUITE_P(Mask, MirrorMask,
                         ::testing::Values(MirrorCase{"level", -0.6, 0, 0, 0}, MirrorCase{"upright", -0.7, 90, 0, 0},
                                           MirrorCase{"slanted", -0.5, 30, 0, 0},
                                           MirrorCase{"moved", -0.7, 0, 0.2, 0},
                                           MirrorCase{"reversed", -0.6, -45, 0.1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// No point lies further from the centre than half the diagonal, so with offset 0 a distance of 1
// covers the corners at any angle, while -1 leaves a band of no width.
TEST(Mask, MirrorDistanceEndsKeepNothingAndEverything) {
    const Image input = PatternInput(32, 18);
    for (const auto& [distance, keepsAll] : {std::pair{-1.0, false}, std::pair{1.0, true}}) {
        auto e = MakeLoaded("5_38_0");
        SetDouble(*e, "_Distance", distance);
        SetDouble(*e, "_Angle", 20);
        const Image got = RenderRoot(*e, input);
        EXPECT_EQ(MaxDifference(got, keepsAll ? input : Flat(32, 18, {0, 0, 0, 0})), 0) << distance;
    }
}

TEST(Mask, MirrorFeatherGivesAPartialEdge) {
    auto mirror = MakeLoaded("5_38_0");
    SetDouble(*mirror, "_Distance", -0.6);
    SetDouble(*mirror, "_Feather", 0.1);
    ExpectPartialEdge(*mirror);
}

// Inside this namespace the plain name means the logger; the effect itself needs the ET:: prefix.
class ETEffect_5_38_0_镜面蒙版 final : public cat5test::SetterLog<ET::ETEffect_5_38_0_镜面蒙版> {};

TEST(Mask, MirrorMaskSendsTheOutputsWidthToHeight) {
    // The expected text pins a division in double: integer division would send 1 here and 0 for
    // the tall output.
    ExpectRatioSent<ETEffect_5_38_0_镜面蒙版>(1920, 1080, "1.7777777777777777");
    ExpectRatioSent<ETEffect_5_38_0_镜面蒙版>(1080, 1920, "0.5625");
}

TEST(Mask, MirrorMaskDrawsPassZeroWhateverPassIsAsked) { ExpectDrawsPassZeroWhateverPassIsAsked("5_38_0"); }

}  // namespace
}  // namespace mirror_mask_test
