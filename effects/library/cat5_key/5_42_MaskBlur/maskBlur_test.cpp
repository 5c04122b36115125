// Mask blur 5_42_0: schema, the setter sequence to its shape child, its draw sequence per mode and
// its pixels (sharp cut over the blurred input).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_0_guassBlur/ETEffect_4_0_3_guassBlur.h"
#include "effects/library/cat5_key/5_39_shapeMask/ETShapeMaskEffect.h"
#include "effects/library/cat5_key/5_42_MaskBlur/ETMaskBlurEffect.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "effects/library/cat5_key/testing/Cat5SetterLogTestSupport.h"
#include "support/ChildStandIn.h"
#include "platform/gpu/DrawRecorder.h"
#include "effects/library/cat5_key/testing/MaskTestSupport.h"
#include "support/EffectFamilyTestSupport.h"

namespace mask_blur_test {
namespace {

using namespace efftest;
using namespace masktest;
using ET::ETParamType;
using cat5test::SetVector;
using orvik::gpu::DrawRecorder;

// Appends the two rows in the order GetParameters adds them, after the rows of the shared shape
// schema.
std::vector<ParamSpec> MaskBlurSchema() {
    auto s = ShapeSchema();
    s.push_back({"_Intensity", ETParamType::Double, "100", "模糊强度 0 ～ 200", Style::Slider, 0, 200});
    s.push_back({"_Mode", ETParamType::Int, "1", "形状", Style::Slider, 0, 1});
    return s;
}

class MaskBlurKeySchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(MaskBlurKeySchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    MaskBlurKey, MaskBlurKeySchema,
    ::testing::Values(
        KeySpec{"5_42_0", &ET::ETEffect_5_42_0_MaskBlur::GetEffectDescription, "<5_42_0>[遮罩模糊]", 20240830,
                MaskBlurSchema()}),
    KeySpecName);

TEST(Mask, MaskBlurPositionHandlesDriveComponentsZeroAndOne) { ExpectPositionHandlesDriveComponentsZeroAndOne("5_42_0"); }

// Within this namespace the unqualified name means this logger, while the ET:: name means the
// production class. The logger still passes the effect's cast to the production class, so DoBlit
// drives it like the real child.
class ETEffect_5_39_0_形状蒙版 final : public cat5test::SetterLog<ET::ETEffect_5_39_0_形状蒙版> {};

// ---- mask blur ---------------------------------------------------------------------------------

TEST(Mask, MaskBlurSetsTheShapeChildFromItsMaterialEveryFrame) {
    // Has to be in place before the effect first asks for "5_39_0", because the child it creates
    // then is cached and reused. It stays bound until the end of the test.
    ET::ETEffectFactory::ScopedTestRegistration logged("5_39_0",
                                                       [] { return ET::ETEffect::New<ETEffect_5_39_0_形状蒙版>(); });
    auto e = MakeLoadedAs<ET::ETEffect_5_42_0_MaskBlur>("5_42_0");
    const auto input = MakeTexture(PatternInput(16, 16));
    SetTexture(*e, "_InputTex", input);
    auto frame = [&](int count, double radius, double smooth, double size, orvik::Vector4 scale, double feather,
                     double angle, orvik::Vector4 offset, int invert) {
        SetInt(*e, "_Count", count);
        SetDouble(*e, "_Radius", radius);
        SetDouble(*e, "_IntensityBlur", smooth);
        SetDouble(*e, "_Size", size);
        SetVector(*e, "_Scale", scale);
        SetDouble(*e, "_Feather", feather);
        SetDouble(*e, "_Angle", angle);
        SetVector(*e, "_Offset", offset);
        SetInt(*e, "_Invert", invert);
        SetInt(*e, "_Mode", 0);
        // Fetching the child here creates or finds the same cached object that DoBlit will
        // configure during the render below.
        auto child = std::dynamic_pointer_cast<ETEffect_5_39_0_形状蒙版>(e->m_shapeMaskEffect());
        if (!child) throw std::runtime_error("the shape child is not the logger");
        // Drops what was logged by earlier frames, so the returned lists hold the calls of this
        // frame alone.
        child->calls.clear();
        child->textures.clear();
        RenderInto(*e, MakeTarget(16, 16));
        return std::pair{child->calls, child->textures};
    };
    {
        // The fractions are exact in binary, so they print the same after passing through float.
        // The scalar values differ from one another, so two swapped arguments would show up in the
        // log.
        const auto [calls, textures] = frame(6, 0.5, 0.25, 0.375, {1.5f, 0.75f, 1, 1}, 0.125, -30, {0.25f, -0.5f, 0, 0}, 1);
        // The list fixes the order of the setters as well as their values. The mask blur passes no
        // ratio, so the closing "_RatioWtoH" entry comes from the child's side.
        const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"", "Integer _Count 6",
                                               "Double _Radius 0.5",          "Double _IntensityBlur 0.25",
                                               "Double _Size 0.375",          "Vector4 _Scale 1.5,0.75,1,1",
                                               "Double _Feather 0.125",       "Double _Angle -30",
                                               "Vector4 _Offset 0.25,-0.5,0,0", "Integer _Invert 1",
                                               "Double _RatioWtoH 1"};
        EXPECT_EQ(calls, want);
        ASSERT_EQ(textures.size(), 1u);
        // The child must receive the very texture set on the parent, not some other one of the
        // same size.
        EXPECT_EQ(textures[0], input);
    }
    {
        // The next frame's values (a keyframe's) reach the child; floats are widened as stored.
        const auto [calls, textures] = frame(4, 1.5, 0, 0.1, {1, 1, 1, 1}, 0, 90, {0, 0, 0, 0}, 0);
        // 0.1 has no exact binary form: read with GetFloat and widened again, it becomes about
        // 0.10000000149. The expected text is therefore built from 0.1f, as plain "0.1" would not
        // match.
        const std::vector<std::string> want = {"UrlInput _InputTex texture \"\"", "Integer _Count 4",
                                               "Double _Radius 1.5",          "Double _IntensityBlur 0",
                                               "Double _Size " + cat5test::SetterLog<ET::ETEffect>::Number(double(0.1f)),
                                               "Vector4 _Scale 1,1,1,1",      "Double _Feather 0",
                                               "Double _Angle 90",            "Vector4 _Offset 0,0,0,0",
                                               "Integer _Invert 0",           "Double _RatioWtoH 1"};
        EXPECT_EQ(calls, want);
    }
}

TEST(Mask, MaskBlurModeZeroCopiesTheCutWithoutBlurOrBlend) {
    auto e = MakeLoaded("5_42_0");
    SetTexture(*e, "_InputTex", MakeTexture(PatternInput(16, 16)));
    SetInt(*e, "_Mode", 0);
    DrawRecorder rec;
    auto out = MakeTarget(16, 16);
    RenderInto(*e, out);
    // One draw for the cut and one for the copy; a blur or blend pass run by mistake would raise
    // the count.
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].shader, "ETEffect_5_39_0_形状蒙版");
    // The cut must land in a temporary, and the copy below must read that same temporary.
    EXPECT_NE(rec[0].target.id, out.get());
    EXPECT_TRUE(rec[1].isCopy());
    EXPECT_EQ(rec[1].source.id, rec[0].target.id);
    EXPECT_EQ(rec[1].target.id, out.get());
}

// "_Intensity" 0 still blurs into B and blends the cut A over B into the output.
TEST(Mask, MaskBlurModeOneBlendsTheCutOverTheBlurEvenAtIntensityZero) {
    // "_Mode" is not set here, so the loop relies on its default of 1. Intensity 0 is included to
    // show that no shortcut skips the blur pass.
    for (double intensity : {0.0, 40.0}) {
        SCOPED_TRACE(intensity);
        auto e = MakeLoaded("5_42_0");
        SetTexture(*e, "_InputTex", MakeTexture(PatternInput(16, 16)));
        SetDouble(*e, "_Intensity", intensity);
        DrawRecorder rec;
        auto out = MakeTarget(16, 16);
        RenderInto(*e, out);
        // The cut, at least one blur draw and the blend. The number of blur passes is left open,
        // since it belongs to the Gaussian child.
        ASSERT_GE(rec.size(), 3u);
        EXPECT_EQ(rec[0].shader, "ETEffect_5_39_0_形状蒙版");
        const auto* a = rec[0].target.id;
        const auto& last = rec[rec.size() - 1];
        EXPECT_EQ(last.target.id, out.get());
        ASSERT_FALSE(last.isCopy());
        // The texture slots of the blend draw show which layer lies on top: the cut, with the
        // blurred copy in the bottom slot.
        EXPECT_EQ(last.Texture("_InputTexTop").id, a);
        const auto* b = last.Texture("_InputTexBottom").id;
        EXPECT_NE(b, a);
        EXPECT_NE(b, out.get());
        // Between them only the blur's draws, the last of which fills B.
        bool bFilled = false;
        // Skips the first draw (the cut) and the last (the blend): with five draws, i runs over 1,
        // 2 and 3.
        for (size_t i = 1; i + 1 < rec.size(); ++i) {
            EXPECT_NE(rec[i].target.id, out.get());
            EXPECT_NE(rec[i].target.id, a);
            // Overwritten on each turn, so it ends true only if the draw just before the blend
            // wrote B. Earlier blur passes may use other targets.
            bFilled = rec[i].target.id == b;
        }
        EXPECT_TRUE(bFilled);
    }
}

// The cut is sharp over the blurred input: inside the hexagon the input, outside the Gaussian
// child's own result for the same input and intensity.
TEST(Mask, MaskBlurShowsTheSharpShapeOverTheBlurredInput) {
    const int w = 48, h = 32;
    // A checkerboard of 3 by 3 pixel cells: red alternates between 20 and 230 and green between
    // 235 and 25, so a blur changes the pixels strongly. Alpha is opaque throughout.
    const Image input = MakeImage(w, h, [](int x, int y) {
        const int v = ((x / 3 + y / 3) % 2) ? 230 : 20;
        return std::array<int, 4>{v, 255 - v, 90, 255};
    });
    auto blur = MakeLoadedAs<ET::ETEffect_4_0_3_guassBlur>("4_0_3");
    // The same intensity and direction argument that DoBlit hands its own blur child, so this
    // result can serve as the reference outside the shape.
    blur->SetupParams(MakeTexture(input), 60, 2);
    auto blurredOut = MakeTarget(w, h);
    ASSERT_EQ(blur->DoBlit(0, 0, blurredOut, 0, {}), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(blur->HeldTemporaryCount(), 0u);
    const Image blurred = ReadBack(*blurredOut);
    // Guards the test itself: if the blur barely changed the input, the inside and outside checks
    // below could not tell the two images apart.
    ASSERT_GT(MaxDifference(blurred, input), 50);

    auto e = MakeLoaded("5_42_0");
    SetInt(*e, "_Count", 6);
    SetDouble(*e, "_Size", 0.35);
    SetDouble(*e, "_Intensity", 60);
    const Image got = RenderRoot(*e, input);
    // Distance from the centre to an edge of a hexagon whose corners lie 0.35 out: 0.35 * cos(30°)
    // is about 0.303.
    const double apothem = 0.35 * std::cos(kPi / 6);
    int inside = 0, outside = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto p = PixelInFrame(x, y, w, h);
            double margin = 1e9;
            for (int k = 0; k < 6; ++k) {
                // The edge normals point at 30°, 90°, 150° and so on, which puts the corners at
                // 0°, 60°, 120° and onwards.
                const double n = (2 * k + 1) * kPi / 6;
                // The smallest distance to the six edge lines, positive only when the point is
                // inside all of them. The centre gives 0.303; the corner (0.35, 0) projects to
                // 0.303 on the 30° normal and gives 0.
                margin = std::min(margin, apothem - (std::cos(n) * p.x + std::sin(n) * p.y));
            }
            // Leaves out a thin band on both sides of the edge (1.5 / 32, about 0.047), where a
            // pixel may mix cut and blur and match neither image.
            if (std::abs(margin) < 1.5 / h) continue;
            const auto& want = margin > 0 ? input : blurred;
            (margin > 0 ? inside : outside)++;
            for (int ch = 0; ch < 4; ++ch) EXPECT_NEAR(Px(got, x, y)[ch], Px(want, x, y)[ch], 1) << x << "," << y;
        }
    // Both regions must really have been sampled; with no pixels on one side, the loop above would
    // pass without checking it.
    EXPECT_GT(inside, 100);
    EXPECT_GT(outside, 100);
}

TEST(Mask, MaskBlurFailsTheFrameWhenTheShapeChildIsOfAnotherClass) {
    auto log = std::make_shared<childstandin::CallLog>();
    const auto standIn = childstandin::BindStandIn("5_39_0", "shape", log, ET::ETRenderStatus::Rendered);
    auto e = MakeLoadedAs<ET::ETEffect_5_42_0_MaskBlur>("5_42_0");
    EXPECT_EQ(e->m_shapeMaskEffect(), nullptr);
    SetTexture(*e, "_InputTex", MakeTexture(PatternInput(8, 8)));
    EXPECT_EQ(e->Render(nullptr, MakeTarget(8, 8)).GetResult(), ET::ETRenderStatus::RenderingError);
    // The child check comes before GetTemporary, so a refused frame holds no textures.
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    EXPECT_TRUE(log->entries.empty());
}

}  // namespace
}  // namespace mask_blur_test
