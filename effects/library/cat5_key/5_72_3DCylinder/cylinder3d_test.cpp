// The 3D cylinder 5_72_0 and 5_72_1: schemas and the anti-aliasing draws.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_72_3DCylinder/ET3DCylinderEffects.h"
#include "effects/library/cat5_key/testing/Curved3DTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace cylinder3d_test {
namespace {

using namespace efftest;
using namespace curvedtest;
using ET::ETParamType;

// The expected rows are spelled out here instead of being taken from the effect's own table, so a
// change to a default, label, range or position there fails the schema test until it is repeated
// here.
std::vector<ParamSpec> CylinderRows() {
    return Reordered(SphereRows(),
                     {"_InputTex", "_Anchor", "_Scale", "_Height", "_ScaleNext", "_Rotation", "_ColorA", "_Scale1",
                      "_Clip", "_Offset", "_Opacity", "_Type", "_ColorB", "_ColorC", "_Rotation2", "_Length",
                      "_Strength", "_Mode", "_Mirror", "_Intensity", "_Position"},
                     {{"_Scale", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                      {"_Height", ETParamType::Double, "1", "长度", Style::Slider, 0.03, 10},
                      {"_Scale1", ETParamType::Vector4, "(1, 1, 1, 0)", "贴图缩放"}});
}

// An empty fixture: what varies between the cases is carried by the KeySpec parameter.
class Cylinder3DSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(Cylinder3DSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The 5_72_1 rows are layered over CylinderRows(), as the effect layers its own, so an edit to
// CylinderRows() changes what both keys are expected to have.
INSTANTIATE_TEST_SUITE_P(
    Cylinder3D, Cylinder3DSchema,
    ::testing::Values(
        KeySpec{"5_72_0", &ET::ETEffect_5_72_0_3DCylinder::GetEffectDescription, "<5_72_0>[3D 圆柱体]", 20230417,
                CylinderRows()},
        KeySpec{"5_72_1", &ET::ETEffect_5_72_1_3DCylinder::GetEffectDescription, "<5_72_1>[3D 圆柱体][性能优化]",
                20230417,
                Reordered(CylinderRows(),
                          {"_InputTex", "_Anchor", "_Scale", "_Height", "_ScaleNext", "_Rotation", "_Smooth",
                           "_ColorA", "_Opacity", "_Scale1", "_Clip", "_Offset", "_Repeat", "_Type", "_ColorB",
                           "_ColorC", "_Rotation2", "_Length", "_Strength", "_Mode", "_Ratio", "_Mirror",
                           "_Intensity", "_Position"},
                          {{"_Smooth", ETParamType::Double, "0.01", "平滑化", Style::Slider, 0.001, 1}, kRepeatRow,
                           {"_Mode", ETParamType::Int, "2", "抗锯齿", Style::List, 0, 0, kOnOffSsaa},
                           {"_Ratio", ETParamType::Double, "1.25", "抗锯齿", Style::Slider, 1, 2}, kMirror1,
                           kIntensity0})}),
    KeySpecName);

// The torus tests use the same suite name, so the shape's name in the test name is what tells the
// two apart in filters and reports.
TEST(Curved3D, CylinderDrawsItsPassesIntoItsTargets) {
    // A row holds the key, "_Mode", a scale that does not matter here, "_Ratio", the output size
    // and the expected draws as pass, width, height and whether the target is the output. A ratio
    // of -1 leaves the default 1.25, and pass -1 is the final copy. A ratio of 1.0 still goes
    // through a temporary. Sizes are truncated: 0.5 x 101 = 50.5 gives 50 and 0.5 x 75 = 37.5
    // gives 37.
    ExpectDrawsItsPassesIntoItsTargets({
        // pass switch
        {"5_72_0", 0, -1, -1, 20, 12, {{0, 20, 12, true}}},
        {"5_72_0", 1, -1, -1, 20, 12, {{3, 20, 12, true}}},
        // ratio supersampling: 1.25 x 1080 = 1350, 1.25 x 1920 = 2400
        {"5_72_1", 1, -1, -1, 1080, 1920, {{0, 1080, 1920, true}}},
        {"5_72_1", 0, -1, -1, 1080, 1920, {{0, 1080, 1920, true}}},
        {"5_72_1", 2, -1, -1, 1080, 1920, {{0, 1350, 2400, false}, {-1, 1080, 1920, true}}},
        {"5_72_1", 2, -1, 1.0, 1080, 1920, {{0, 1080, 1920, false}, {-1, 1080, 1920, true}}},
        {"5_72_1", 2, -1, 0.5, 101, 75, {{0, 50, 37, false}, {-1, 101, 75, true}}},
    });
}

TEST(Curved3D, CylinderRendersA128Fixture) {
    for (const char* key : {"5_72_0", "5_72_1"}) ExpectRendersA128Fixture(key, true);
}

}  // namespace
}  // namespace cylinder3d_test
