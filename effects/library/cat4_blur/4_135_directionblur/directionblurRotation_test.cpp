// The directional blurs by turning 4_135_0 to 4_135_3: a transform child turns the picture so that
// the blur direction is horizontal, a Gaussian wrapper blurs horizontally, the transform turns it
// back. Checked: schemas, the values the children receive (recorded draws), the pass-through at
// radius 0, stripes along and across the direction, and 4_135_3's canvas growth.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat4_blur/testing/Cat4TestSupport.h"
#include "effects/library/cat4_blur/4_135_directionblur/ETEffect_4_135_0_directionblur.h"
#include "effects/library/cat4_blur/4_135_directionblur/ETRotationDirectionBlur.h"
#include "effects/library/cat4_blur/4_135_directionblur/ETEffect_4_135_3_directionblur.h"
#include "effects/library/cat1_distort/transform/1_1_Transform/ETEffect_1_1_1_Transform.h"

namespace directionblur_rotation_test {
namespace {

using namespace cat4test;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;

const char* const kKeys[] = {"4_135_0", "4_135_1", "4_135_2", "4_135_3"};

// ---- schema, description, version ------------------------------------------------------------

std::vector<ParamSpec> Params(bool iterations, bool sliders) {
    std::vector<ParamSpec> p = {{"_InputTex", ETParamType::RetainInput, "null", "输入"}};
    if (sliders) {
        p.push_back({"_Rotation", ETParamType::Double, "0", "模糊方向0～360", Style::Slider, 0, 360});
        p.push_back({"_Radius", ETParamType::Double, "8", "模糊半径", Style::Slider, 0, 200});
    } else {
        p.push_back({"_Rotation", ETParamType::Double, "0", "模糊方向0～360"});
        p.push_back({"_Radius", ETParamType::Double, "8", "模糊半径"});
    }
    if (iterations) p.push_back({"_Iterations", ETParamType::Int, "1", "模糊Blit次数"});
    return p;
}

class DirectionBlurRotationSchema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(DirectionBlurRotationSchema, SchemaDescriptionVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Keys, DirectionBlurRotationSchema,
    ::testing::Values(
        KeySpec{"4_135_0", &ET::ETEffect_4_135_0_directionblur::GetEffectDescription, "<4_135_0>[方向模糊]", 20211021,
                Params(true, false)},
        KeySpec{"4_135_1", &ET::ETEffect_4_135_1_directionblur::GetEffectDescription, "<4_135_1>[方向模糊]", 20211021,
                Params(true, false)},
        KeySpec{"4_135_2", &ET::ETEffect_4_135_2_directionblur::GetEffectDescription, "<4_135_2>[方向模糊-不黑]",
                20220615, Params(false, false)},
        KeySpec{"4_135_3", &ET::ETEffect_4_135_3_directionblur::GetEffectDescription, "<4_135_3>[方向模糊-撑大]",
                20220615, Params(false, true)}),
    KeySpecName);

// ---- fixtures ---------------------------------------------------------------------------------

// Stripes 8 pixels wide, white and dark, opaque: across x (vertical stripes) or across y.
Image Stripes(int w, int h, bool vertical) {
    return MakeImage(w, h, [vertical](int x, int y) {
        const bool on = ((vertical ? x : y) / 8) % 2 == 0;
        return on ? std::array<int, 4>{240, 240, 240, 255} : std::array<int, 4>{20, 20, 20, 255};
    });
}

// Mean absolute difference of the red channel over the inner half of the picture (the borders,
// where the turned picture meets the transparent surround, are left out).
double InnerDifference(const Image& a, const Image& b) {
    double sum = 0;
    int n = 0;
    for (int y = a.h / 4; y < a.h * 3 / 4; ++y)
        for (int x = a.w / 4; x < a.w * 3 / 4; ++x) {
            const size_t i = (static_cast<size_t>(y) * a.w + x) * 4;
            sum += std::abs(static_cast<int>(a.px[i]) - static_cast<int>(b.px[i]));
            ++n;
        }
    return sum / n;
}

// ---- radius 0: the input unchanged -------------------------------------------------------------

TEST(DirectionBlurRotation, RadiusNotAboveZeroCopiesTheInputForEveryKey) {
    const Image checker = MakeImage(64, 48, [](int x, int y) {
        const bool on = ((x / 4) + (y / 4)) % 2 == 0;
        return on ? std::array<int, 4>{250, 30, 60, 255} : std::array<int, 4>{10, 200, 90, 128};
    });
    for (const double radius : {0.0, -5.0})
    for (const char* key : kKeys) {
        SCOPED_TRACE(std::string(key) + " radius " + std::to_string(radius));
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Radius", radius);
        SetDouble(*e, "_Rotation", 30);
        DrawRecorder rec;
        const Image got = RenderRoot(*e, checker);
        EXPECT_EQ(got.px, checker.px);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
    }
}

// ---- what the children receive -----------------------------------------------------------------

struct ChildCase {
    const char* key;
    const char* engine;   // the Gaussian engine under the wrapper child
    bool ratiosOnTransform;  // the 1_1_0 child sees the ratio and loop values itself
};

class DirectionBlurRotationChildren : public ::testing::TestWithParam<ChildCase> {};

// _Rotation 45 on 1080 x 1920: turns of -135 and 135 degrees at scales 0.5 and 2 about the centre;
// _Radius 8 reaches the engine as 5 iterations at 0.16 (the wrapper's slider mapping), horizontal only.
TEST_P(DirectionBlurRotationChildren, Rotation45OnPortraitOutput) {
    const ChildCase c = GetParam();
    auto e = MakeLoaded(c.key);
    SetDouble(*e, "_Rotation", 45);
    SetDouble(*e, "_Radius", 8);
    DrawRecorder rec;
    const Image got = RenderRoot(*e, Stripes(64, 48, true), 1080, 1920);
    const std::vector<RecordedDraw> turns = rec.DrawsOf("ETEffect_1_1_0_Transform");
    ASSERT_EQ(turns.size(), 2u);
    const RecordedDraw first = turns[0];
    const RecordedDraw second = turns[1];
    EXPECT_FLOAT_EQ(first.Vector("_Rotation").z, -135.0f);
    EXPECT_FLOAT_EQ(second.Vector("_Rotation").z, 135.0f);
    EXPECT_FLOAT_EQ(first.Vector("_Scale").x, 0.5f);
    EXPECT_FLOAT_EQ(first.Vector("_Scale").y, 0.5f);
    EXPECT_FLOAT_EQ(second.Vector("_Scale").x, 2.0f);
    EXPECT_FLOAT_EQ(second.Vector("_Scale").y, 2.0f);
    // The depth scale stays 1 in both turns (a zero one would make the transform singular).
    EXPECT_FLOAT_EQ(first.Vector("_Scale").z, 1.0f);
    EXPECT_FLOAT_EQ(second.Vector("_Scale").z, 1.0f);
    EXPECT_FLOAT_EQ(first.Vector("_Anchor").x, 0.5f);
    EXPECT_FLOAT_EQ(first.Vector("_Anchor").y, 0.5f);
    EXPECT_FLOAT_EQ(first.Vector("_Position").x, 0.0f);
    EXPECT_FLOAT_EQ(first.Vector("_Position").y, 0.0f);
    if (c.ratiosOnTransform) {
        for (const RecordedDraw& d : {first, second}) {
            EXPECT_FLOAT_EQ(d.Float("_RatioHtoW"), 0.5625f);
            EXPECT_FLOAT_EQ(d.Float("_RatioWtoH"), 1920.0f / 1080.0f);
            EXPECT_EQ(d.Int("_Loop"), 1);
            EXPECT_EQ(d.Int("_LoopTransparent"), 0);
        }
    }
    const std::vector<RecordedDraw> blurs = rec.DrawsOf(std::string("ETEffect_") + c.engine + "_guassBlur");
    ASSERT_FALSE(blurs.empty());
    for (const RecordedDraw& d : blurs) {
        EXPECT_EQ(d.Int("_Iterations"), 5);
        EXPECT_NEAR(d.Float("_Intensity"), 0.16f, 1e-6);
        EXPECT_EQ(d.Int("_Mode"), 0);
    }
    // The turned picture is drawn: the middle of the frame is not transparent.
    const size_t mid = (static_cast<size_t>(960) * 1080 + 540) * 4;
    EXPECT_GT(got.px[mid + 3], 200);
}

INSTANTIATE_TEST_SUITE_P(Keys, DirectionBlurRotationChildren,
                         ::testing::Values(ChildCase{"4_135_0", "4_0_0", true}, ChildCase{"4_135_1", "4_0_0", false},
                                           ChildCase{"4_135_2", "4_0_2", false},
                                           ChildCase{"4_135_3", "4_0_2", false}),
                         [](const auto& info) { return std::string("k") + info.param.key; });

// The 1_1_1 versions hand the turn back its ratios: the transform child keeps what was written last.
TEST(DirectionBlurRotation, TurnBackRatiosReachTheTransformChild) {
    auto e = MakeLoadedAs<ET::ETEffect_4_135_1_directionblur>("4_135_1");
    ASSERT_TRUE(e->rotEffect);
    ASSERT_TRUE(e->blurEffect);
    SetDouble(*e, "_Rotation", 45);
    SetDouble(*e, "_Radius", 8);
    (void)RenderRoot(*e, Stripes(64, 48, true), 1080, 1920);
    auto* rot = dynamic_cast<ET::ETEffect_1_1_1_Transform*>(e->rotEffect.get());
    ASSERT_NE(rot, nullptr);
    EXPECT_FLOAT_EQ(rot->rotation.z, 135.0f);
    EXPECT_FLOAT_EQ(rot->scale.x, 2.0f);
    EXPECT_FLOAT_EQ(rot->scale.y, 2.0f);
}

// ---- stripes along and across the direction ------------------------------------------------------

// _Rotation 0 turns by -90, blurs the turned rows and turns back: the blur runs along y. _Rotation 90
// turns by -180: the blur runs along x. Stripes that vary along the blur lose their contrast; stripes
// that are constant along it keep it (up to the resampling of the two turns).
class DirectionBlurRotationStripes : public ::testing::TestWithParam<const char*> {};

TEST_P(DirectionBlurRotationStripes, AlongStaysSharpAcrossBlurs) {
    const char* key = GetParam();
    struct Case {
        double rotation;
        bool sharpStripesVertical;  // the stripes that run along the blur
    };
    for (const Case c : {Case{0, true}, Case{90, false}}) {
        SCOPED_TRACE(c.rotation);
        const Image along = Stripes(64, 64, c.sharpStripesVertical);
        const Image across = Stripes(64, 64, !c.sharpStripesVertical);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Rotation", c.rotation);
        SetDouble(*e, "_Radius", 120);
        const Image a = RenderRoot(*e, along);
        const Image b = RenderRoot(*e, across);
        const double sharp = InnerDifference(a, along);
        const double blurred = InnerDifference(b, across);
        EXPECT_LT(sharp, 25.0);
        EXPECT_GT(blurred, 50.0);
        EXPECT_GT(blurred, 3 * sharp);
        // Not an empty frame: the inner picture is opaque.
        const size_t mid = (static_cast<size_t>(32) * 64 + 32) * 4;
        EXPECT_GT(a.px[mid + 3], 200);
        EXPECT_GT(b.px[mid + 3], 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, DirectionBlurRotationStripes, ::testing::ValuesIn(kKeys),
                         [](const auto& info) { return std::string("k") + info.param; });

// ---- canvas growth of 4_135_3 ----------------------------------------------------------------------

TEST(DirectionBlurRotation, ExpandGrowsByTheRadius) {
    struct Case {
        double radius;
        orvik::Vector2Int expanded, want;
    };
    // ratio = float(R / 200) x 3.5 + 1: R 100 gives 2.75, R 8 gives 1.14, R 200 gives 4.5, R 0 gives 1.
    const Case cases[] = {
        {100, {1080, 1920}, {2970, 5280}},
        {8, {100, 100}, {114, 114}},
        {8, {1080, 1920}, {1232, 2189}},
        {200, {1080, 1920}, {4860, 8640}},
        {0, {1080, 1920}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        auto e = MakeLoadedAs<ET::ETEffect_4_135_3_directionblur>("4_135_3");
        SetDouble(*e, "_Radius", c.radius);
        Modrel::MdExpandSizeEntity s;
        s.oriRenderSize = {1080, 1920};
        s.renderSize = {1080, 1920};
        s.privExpandedSize = c.expanded;
        s.expandedSize = c.expanded;
        const orvik::Vector2Int got = e->Expand(0, s);
        EXPECT_EQ(got.x, c.want.x);
        EXPECT_EQ(got.y, c.want.y);
    }
}

// The layer lays the picture into the enlarged canvas before 4_135_3 draws (the content shrinks into
// the centre of a texture that keeps its size) and hands the effect the canvas record. The turns then
// work on that texture as it is: a centred opaque band keeps its width across the blur (the blur runs
// along y at _Rotation 0), whatever the record says. Read as canvas and input sizes by the transform
// child, the record would shrink the band by privExpandedSize / expandedSize in each turn (1 / 1.14^2
// at _Radius 8: 48 -> 37 pixels).
TEST(DirectionBlurRotation, CanvasGrowthKeepsThePictureScale) {
    const int n = 160, bandW = 48, bandH = 140;
    const Image band = MakeImage(n, n, [&](int x, int y) {
        const bool in = std::abs(2 * x + 1 - n) < bandW && std::abs(2 * y + 1 - n) < bandH;
        return in ? std::array<int, 4>{200, 120, 40, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
    for (const double radius : {8.0, 50.0, 100.0}) {
        SCOPED_TRACE(radius);
        auto e = MakeLoadedAs<ET::ETEffect_4_135_3_directionblur>("4_135_3");
        SetDouble(*e, "_Radius", radius);
        auto record = std::make_shared<Modrel::MdExpandSizeEntity>();
        record->oriRenderSize = record->renderSize = record->privExpandedSize = record->expandedSize = {600, 600};
        record->expandedSize = e->Expand(0, *record);
        ASSERT_GT(record->expandedSize.x, 600);
        e->ExpandSize(record);
        const Image got = RenderRoot(*e, band);
        // The record is the effect's again afterwards.
        EXPECT_EQ(e->ExpandSize(), record);
        int opaque = 0;
        for (int x = 0; x < n; ++x) opaque += got.at(x, n / 2, 3) >= 128 ? 1 : 0;
        EXPECT_NEAR(opaque, bandW, 2);
        // Centred: as many opaque pixels left of the middle as right of it.
        int left = 0;
        for (int x = 0; x < n / 2; ++x) left += got.at(x, n / 2, 3) >= 128 ? 1 : 0;
        EXPECT_NEAR(left, opaque - left, 1);
    }
}

}  // namespace
}  // namespace directionblur_rotation_test
