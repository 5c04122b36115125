// The 3D torus 5_73_0 and 5_73_1: schemas, the anti-aliasing draws, and the silhouette against a
// CPU ray-torus reference.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_73_3DTorus/ET3DTorusEffects.h"
#include "effects/library/cat5_key/testing/Curved3DTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace torus3d_test {
namespace {

using namespace efftest;
using namespace curvedtest;
using ET::ETParamType;

// Holds the 5_73_0 schema as expected values, written independently of the effect's table so that
// the two can disagree. The 5_73_1 case below also starts from it.
std::vector<ParamSpec> TorusRows() {
    return Reordered(SphereRows(),
                     {"_InputTex", "_Anchor", "_Scale", "_Radius", "_ScaleNext", "_Rotation", "_ColorA", "_Scale1",
                      "_Clip", "_Offset", "_Opacity", "_Type", "_ColorB", "_ColorC", "_Rotation2", "_Length",
                      "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                     {{"_Scale", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                      {"_Radius", ETParamType::Double, "0.4", "宽度", Style::Slider, 0.01, 10}});
}

class Torus3DSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(Torus3DSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The second case names just the rows that differ from TorusRows(); its "_Radius" is expected
// unchanged, which checks that the effect carries its first version's overrides along.
INSTANTIATE_TEST_SUITE_P(
    Torus3D, Torus3DSchema,
    ::testing::Values(
        KeySpec{"5_73_0", &ET::ETEffect_5_73_0_3DTorus::GetEffectDescription, "<5_73_0>[3D 圆环]", 20230419,
                TorusRows()},
        KeySpec{"5_73_1", &ET::ETEffect_5_73_1_3DTorus::GetEffectDescription, "<5_73_1>[3D 圆环]", 20240814,
                Reordered(TorusRows(),
                          {"_InputTex", "_Anchor", "_Scale", "_Radius", "_ScaleNext", "_Rotation", "_ColorA",
                           "_Opacity", "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB", "_ColorC",
                           "_Rotation2", "_Length", "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                          {{"_Scale", ETParamType::Vector4, "(1, 1, 1, 0)", "拉伸"}, kRepeatRow,
                           {"_Mode", ETParamType::Int, "2", "抗锯齿", Style::List, 0, 0, kOnOff}})}),
    KeySpecName);

TEST(Curved3D, TorusDrawsItsPassesIntoItsTargets) {
    // The third column is the smoothing scale and the fourth the ratio, with -1 where the case
    // sets none. At scale 0.0 a "_Mode" of 1 still yields the single pass 0. The odd size 101 x 75
    // tells truncation from rounding: 93.75 must give 93, where rounding would give 94. The second
    // supersampling row shows that "_Mode" 0 needs no temporary and no copy.
    ExpectDrawsItsPassesIntoItsTargets({
        // post passes: pass 0, then 1 into a same-size temporary and 2 back, unless off or scale 0
        {"5_73_0", 1, 0.0, -1, 20, 12, {{0, 20, 12, true}}},
        {"5_73_0", 3, 0.5, -1, 20, 12, {{0, 20, 12, true}, {1, 20, 12, false}, {2, 20, 12, true}}},
        // fixed supersampling: 1.25 x 101 = 126.25, 1.25 x 75 = 93.75
        {"5_73_1", 2, -1, -1, 101, 75, {{0, 126, 93, false}, {-1, 101, 75, true}}},
        {"5_73_1", 0, -1, -1, 101, 75, {{0, 101, 75, true}}},
    });
}

// Compares the outline of 5_73_1 with a torus computed on the CPU, so a wrong shape is caught even
// when the draws have the right passes and sizes.
TEST(Curved3D, TorusSilhouetteMatchesTheCpuShape) { ExpectSilhouetteMatchesTheCpuShape("5_73_1", true); }

// Renders both keys, so the first version's shader is exercised here although the outline check
// above leaves it out.
TEST(Curved3D, TorusRendersA128Fixture) {
    for (const char* key : {"5_73_0", "5_73_1"}) ExpectRendersA128Fixture(key, false);
}

}  // namespace
}  // namespace torus3d_test
