// Directional wipes 5_15_0..5_15_2: schemas, the values sent (shifted band, rotation, aspect), the
// pass chosen, SetupParams, and the pixels against a CPU reference of the documented band.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/5_15_wipe/ETWipeEffects.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "effects/library/cat5_key/testing/WipeTestSupport.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace wipe_test {
namespace {

using namespace efftest;
using namespace wipetest;
using ET::ETParamType;
using F = ET::ETShaderFactory;

// Expected counterpart of AddDirectionalWipeRows. Defaults are in parsed form, so the anchor
// declared as "0.5,0.5,0,0" reads "(0.5, 0.5, 0, 0)".
std::vector<ParamSpec> DirectionalRows(double leftMin, double leftMax, bool withOffset) {
    std::vector<ParamSpec> rows = {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                   {"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "锚点"},
                                   {"_Left", ETParamType::Double, "0", "开始", Style::Slider, leftMin, leftMax},
                                   {"_Right", ETParamType::Double, "1", "结束", Style::Slider, 0, 2}};
    if (withOffset) {
        rows.push_back({"_Offset", ETParamType::Double, "0", "偏移", Style::Slider, -2, 2});
        rows.push_back({"_RevertY", ETParamType::Int, "0", "反向"});
    }
    rows.push_back({"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360});
    rows.push_back({"_IntensityBlur", ETParamType::Double, "0", "羽化", Style::Slider, 0, 1});
    return rows;
}

class DirectionalWipeSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(DirectionalWipeSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
// The start slider ends at 2 for 5_15_0 and at 1 for the two keys with an offset.
INSTANTIATE_TEST_SUITE_P(
    DirectionalWipe, DirectionalWipeSchema,
    ::testing::Values(
        KeySpec{"5_15_0", &ET::ETEffect_5_15_0_擦除::GetEffectDescription, "<5_15_0>[擦除]", 20230606,
                DirectionalRows(-1, 2, false)},
        KeySpec{"5_15_1", &ET::ETEffect_5_15_1_擦除::GetEffectDescription, "<5_15_1>[擦除]", 20230726,
                DirectionalRows(-1, 1, true)},
        KeySpec{"5_15_2", &ET::ETEffect_5_15_2_擦除::GetEffectDescription, "<5_15_2>[擦除]", 20231117,
                DirectionalRows(-1, 1, true)}),
    KeySpecName);

TEST(DirectionalWipe, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    ExpectEveryKeyRendersBothFixtures({"5_15_0", "5_15_1", "5_15_2"});
}

// ---- directional wipes ------------------------------------------------------------------------------

TEST(DirectionalWipe, SendsTheRotationAndTheAspect) {
    for (const char* key : {"5_15_0", "5_15_1", "5_15_2"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Angle", 30);
        orvik::gpu::DrawRecorder rec;
        // The input is 24 x 10 (ratio 2.4) and the target 48 x 18 (ratio 2.667), so the check
        // below fails if the ratio is taken from the picture instead of the output.
        SetTexture(*e, "_InputTex", MakeTexture(OpaqueGradient(24, 10)));
        RenderInto(*e, MakeTarget(48, 18));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_EQ(rec[0].pass, 0);
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), static_cast<float>(48.0 / 18.0));
        const orvik::Matrix4x4 m = e->GetMatMatrix(F::P_TransformMatrix);
        // Uses the same single-precision factor as WipeRotationZ, so the two sides differ by
        // rounding at most.
        const float c = std::cos(30 * 0.017453292f), s = std::sin(30 * 0.017453292f);
        EXPECT_NEAR(m(0, 0), c, 1e-6);
        EXPECT_NEAR(m(0, 1), -s, 1e-6);
        EXPECT_NEAR(m(1, 0), s, 1e-6);
        EXPECT_NEAR(m(1, 1), c, 1e-6);
        // The remaining checks sample the entries that must stay as in the identity: no scaling of
        // z or w and no translation. The anchor is sent separately and is not folded into this
        // matrix.
        EXPECT_EQ(m(2, 2), 1.0f);
        EXPECT_EQ(m(3, 3), 1.0f);
        EXPECT_EQ(m(0, 3), 0.0f);
        EXPECT_EQ(m(2, 0), 0.0f);
    }
}

TEST(DirectionalWipe, OffsetShiftsTheBandAndOnlyRevertOneReverses) {
    struct Case {
        std::int32_t revert;
        int pass;
    };
    // Values next to 0 and 1 show that the flag is a comparison with 1 and not a test for nonzero.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 0}, {-1, 0}};
    for (const char* key : {"5_15_1", "5_15_2"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " revert " + std::to_string(c.revert));
            // Both keys are handled through their common base, where _offset and _isRevert are
            // declared.
            auto e = MakeLoadedAs<ET::ETWipeWithOffsetBase>(key);
            SetDouble(*e, "_Left", 0.2);
            SetDouble(*e, "_Right", 0.8);
            SetDouble(*e, "_Offset", 0.5);
            SetInt(*e, "_RevertY", c.revert);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, OpaqueGradient(16, 8));
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].pass, c.pass);
            // The sums are written in float because DrawShiftedWipe adds in single precision. The
            // band ends at 1.3, so a limit beyond the picture must be sent as it is, not clamped
            // to 1.
            EXPECT_FLOAT_EQ(rec[0].Float("_Left"), 0.2f + 0.5f);
            EXPECT_FLOAT_EQ(rec[0].Float("_Right"), 0.8f + 0.5f);
            EXPECT_EQ(e->_offset, 0.5f);
            EXPECT_EQ(e->_isRevert, c.revert == 1);
            // Neither value reaches the material.
            EXPECT_EQ(e->GetMatFloat(F::P_Offset), 0.0f);
            EXPECT_EQ(e->GetMatInteger(F::P_RevertY), 0);
        }
}

// These wrappers log setter calls in `calls`, which works because SetupParams goes through virtual
// setters. They share the names of the classes they wrap, so the real ones are written with ET::
// in this file.
class ETEffect_5_15_0_擦除 final : public cat5test::SetterLog<ET::ETEffect_5_15_0_擦除> {};
class ETEffect_5_15_2_擦除 final : public cat5test::SetterLog<ET::ETEffect_5_15_2_擦除> {};

TEST(DirectionalWipe, SetupParamsSetsEveryPropertyInItsOrder) {
    auto tex = MakeTexture(OpaqueGradient(16, 8));
    // The whole list is compared, so a missing, extra or reordered call fails. The numbers are
    // exact in binary, which keeps their logged text free of rounding digits.
    const std::vector<std::string> six = {"UrlInput _InputTex texture \"\"", "Vector4 _Anchor 0.25,0.75,0,0",
                                          "Double _Left -0.5",             "Double _Right 1.5",
                                          "Double _Angle 45",              "Double _IntensityBlur 0.25"};
    auto plain = ET::ETEffect::New<ETEffect_5_15_0_擦除>();
    plain->SetupParams(tex, orvik::Vector4(0.25f, 0.75f, 0, 0), -0.5, 1.5, 45, 0.25);
    EXPECT_EQ(plain->calls, six);
    EXPECT_EQ(plain->GetMatTexture(F::P_InputTex), tex);

    auto shifted = ET::ETEffect::New<ETEffect_5_15_2_擦除>();
    // The last two arguments are revert = 1 and then the offset -0.75, while the log expects the
    // offset first.
    shifted->SetupParams(tex, orvik::Vector4(0.25f, 0.75f, 0, 0), -0.5, 1.5, 45, 0.25, 1, -0.75);
    std::vector<std::string> eight = six;
    eight.push_back("Double _Offset -0.75");
    eight.push_back("Integer _RevertY 1");
    EXPECT_EQ(shifted->calls, eight);
    // Beyond being logged, the calls must take effect: offset and direction land in the fields,
    // and "_Left" still reads -0.5 because the shift is applied only when drawing.
    EXPECT_EQ(shifted->_offset, -0.75f);
    EXPECT_TRUE(shifted->_isRevert);
    EXPECT_FLOAT_EQ(shifted->GetMatFloat(F::P_Left), -0.5f);
}

// The kept share at the position s across the wipe: 1 within [left, right], edges softened over
// feather / 2 either side by smoothstep.
double BandRef(double s, double left, double right, double feather) {
    const double w = feather * 0.5;
    // A hard edge needs its own branch: with w = 0 both smoothstep bounds coincide and the
    // division by b - a would be by zero.
    if (w <= 0) return (s >= left && s <= right) ? 1.0 : 0.0;
    auto smooth = [](double a, double b, double x) {
        const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
        return t * t * (3 - 2 * t);
    };
    // One factor rises at the left edge and the other falls at the right. For 0.3 to 0.7 with
    // feather 0.4, w is 0.2: s = 0.3 is halfway up the left ramp and gives 0.5, and s = 0.5 gives
    // 1.
    return smooth(left - w, left + w, s) * (1 - smooth(right - w, right + w, s));
}

TEST(DirectionalWipe, KeepsThePictureBetweenStartAndEnd) {
    struct Case {
        const char* key;
        double angle, left, right, offset;
        std::int32_t revert;
        double feather;
        int axis;       // 0: s runs along x, 1: along y
        bool reversed;  // s = 1 - position
    };
    // On a 16 x 16 picture about the centre: angle 0 gives s = u, 180 gives 1 - u, 90 gives 1 - v.
    const Case cases[] = {
        {"5_15_0", 0, 0.25, 0.75, 0, 0, 0, 0, false},   {"5_15_0", 180, 0.0, 0.4, 0, 0, 0, 0, true},
        {"5_15_0", 90, 0.5, 1.0, 0, 0, 0, 1, true},     {"5_15_1", 0, 0.0, 0.25, 0, 1, 0, 0, true},
        {"5_15_1", 0, 0.0, 0.25, 0.25, 0, 0, 0, false}, {"5_15_2", 180, 0.0, 0.25, 0, 0, 0, 0, true},
        {"5_15_0", 0, 0.3, 0.7, 0, 0, 0.4, 0, false},   {"5_15_2", 0, 0.1, 0.6, 0, 1, 0.2, 0, true},
    };
    // For example, 5_15_1 with limits 0 to 0.25 keeps columns 12 to 15 when reversed, and columns
    // 4 to 7 when run forward with offset 0.25.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " angle " + std::to_string(c.angle) + " left " + std::to_string(c.left) +
                     " revert " + std::to_string(c.revert) + " feather " + std::to_string(c.feather));
        auto e = MakeLoaded(c.key);
        SetDouble(*e, "_Angle", c.angle);
        SetDouble(*e, "_Left", c.left);
        SetDouble(*e, "_Right", c.right);
        SetDouble(*e, "_IntensityBlur", c.feather);
        // 5_15_0 declares neither parameter, so its cases leave offset and revert at 0.
        if (std::string(c.key) != "5_15_0") {
            SetDouble(*e, "_Offset", c.offset);
            SetInt(*e, "_RevertY", c.revert);
        }
        // An opaque input makes the output alpha equal to the kept share alone, and a square one
        // makes the aspect ratio 1, so the reference needs no aspect term.
        const Image in = OpaqueGradient(16, 16);
        const Image out = RenderRoot(*e, in);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // Positions are taken at pixel centres: x = 4 gives 4.5 / 16 = 0.28125. No centre
                // falls exactly on a limit in the cases without feather, so whether the edge
                // itself counts as inside does not matter.
                const double pos = ((c.axis == 0 ? x : y) + 0.5) / 16.0;
                const double s = c.reversed ? 1 - pos : pos;
                const double keep = BandRef(s, c.left + c.offset, c.right + c.offset, c.feather);
                // The tolerance in 8-bit levels covers rounding and the shader's lower precision
                // on feathered edges.
                ASSERT_NEAR(out.at(x, y, 3), keep * 255, 1.5) << x << ", " << y;
                // Colour is compared only where something is kept; with alpha 0 the test sets no
                // expectation for it.
                if (out.at(x, y, 3) > 0) { ASSERT_EQ(out.at(x, y, 0), in.at(x, y, 0)); }
            }
    }
}

}  // namespace
}  // namespace wipe_test
