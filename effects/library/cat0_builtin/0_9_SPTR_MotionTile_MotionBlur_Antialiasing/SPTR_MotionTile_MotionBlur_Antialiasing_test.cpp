// The clip-transform shader stages (0_9_0, 0_9_1, 0_9_2) that parent effects and host layers drive through typed setters.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/library/cat0_builtin/testing/Cat0TestSupport.h"
#include "effects/framework/motiontile/IMdMotionTileSptrEffect.h"
#include "effects/library/cat0_builtin/0_9_SPTR_MotionTile_MotionBlur_Antialiasing/ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing.h"
#include "effects/library/cat0_builtin/0_9_SPTR_MotionTile_MotionBlur_Antialiasing/ETEffect_0_9_1_SPTR_MotionTile.h"
#include "effects/library/cat0_builtin/0_9_SPTR_MotionTile_MotionBlur_Antialiasing/ETEffect_0_9_2_SPTR_MotionTile.h"
#include "platform/math/Matrix4x4.h"

namespace sptr_motion_tile_motion_blur_antialiasing_test {
namespace {

using namespace cat0test;
using orvik::Matrix4x4;
using orvik::Vector3;
using orvik::Vector4;
using F = ET::ETShaderFactory;
using Record = Modrel::MdPlanClipTransformEntity;
using ET::ETParamType;

// Builds the record the stage tests share. Matrix i moves by 8 + i along x and its inverse moves
// back by the same amount, so blurCount 5 gives shifts of 8 to 12. The two lists always have equal
// length.
std::shared_ptr<Record> MovedRecord(int blurCount, int mode) {
    auto r = std::make_shared<Record>();
    r->BlurCount = blurCount;
    r->MotionTileMode = mode;
    r->renderSize = ET::ETSizeEntity(kW, kH);
    // Kept apart from renderSize so a test can tell which of the two sizes a stage hands to the
    // shader. A test that compares 0_9_1 pixels replaces it first.
    r->oriRenderSize = ET::ETSizeEntity(12, 10);
    r->cameraZ = -480.0f;
    r->Amount = 0.25;
    r->SkewAngle = 0.0;
    r->SkewAxis = 30.0;
    r->MotionTileOffset = 0.5;
    r->MotionTileOffsetDirection = 1;
    r->MotionTileClipRange = Vector4(-1000, -1000, 1000, 1000);
    r->MotionTileClipRangeCenter = Vector4(0.5f, 0.5f, 0, 0);
    // At least one matrix pair is always pushed, so a blurCount of 0 still gives front() and
    // back() something to return.
    const int n = blurCount > 1 ? blurCount : 1;
    for (int i = 0; i < n; ++i) {
        r->TransformMatrixs.push_back(Matrix4x4::Translate(Vector3(8.0f + i, 0, 0)));
        r->TransformMatrixsInverse.push_back(Matrix4x4::Translate(Vector3(-8.0f - i, 0, 0)));
    }
    return r;
}

// ---- clip-transform stages -------------------------------------------------------------------------

struct PassCase {
    // One input pair with the pass it must select. The cases follow pass = (blurCount > 1 ? 2 : 0)
    // + (mode != 0 ? 1 : 0), so blurCount 5 with mode 2 gives 3.
    int blurCount, mode, pass;
};

class Cat0SptrPassTest : public ::testing::TestWithParam<PassCase> {};

// The schema, description and version of every member.
std::vector<SchemaCase> SchemaCases() {
    // The empty last field means ExpectSchema demands that the effect declares no parameters at
    // all; its values arrive through typed setters.
    return {
        {"0_9_0", &ET::ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing::GetEffectDescription, 20220928, {}},
        {"0_9_1", &ET::ETEffect_0_9_1_SPTR_MotionTile::GetEffectDescription, 20230202, {}},
        {"0_9_2", &ET::ETEffect_0_9_2_SPTR_MotionTile::GetEffectDescription, 20220928, {}},
    };
}

class Cat0SPTRMotionTileMotionBlurAntialiasing_9Schema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(Cat0SPTRMotionTileMotionBlurAntialiasing_9Schema, KeyCreatesTheClassWithItsSchema) { ExpectSchema(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat0SPTRMotionTileMotionBlurAntialiasing_9Schema, ::testing::ValuesIn(SchemaCases()), SchemaCaseName);

// ExpectSchema only compares the "<key>[" prefix of a description, so the full text of 0_9_2 is
// pinned here.
TEST(Cat0SPTRMotionTileMotionBlurAntialiasing_9, DescriptionsAreTheEngineTexts) {
    EXPECT_EQ(ET::ETEffect_0_9_2_SPTR_MotionTile::GetEffectDescription(), "<0_9_2>[SPTR+动态拼贴+运动模糊+抗锯齿]");
}

// Code that finds motion-tile effects by casting to the interface must match 0_9_1 and 0_9_2 but
// skip 0_9_0.
TEST(Cat0SPTRMotionTileMotionBlurAntialiasing_9, CapabilityMarkers) {
    EXPECT_EQ(std::dynamic_pointer_cast<ET::IMdMotionTileSptrEffect>(MakeLoaded("0_9_0")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ET::IMdMotionTileSptrEffect>(MakeLoaded("0_9_1")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ET::IMdMotionTileSptrEffect>(MakeLoaded("0_9_2")), nullptr);
}

// Feeds one record to 0_9_0 and 0_9_2 and checks that both end up with the same material values.
// They differ in where the output size comes from: the preview size for 0_9_0, a SetupValues
// argument for 0_9_2.
TEST_P(Cat0SptrPassTest, SetupChoosesThePassAndTheMatrixForm) {
    const PassCase c = GetParam();
    // The static rule is checked on its own first, so a wrong pass further down points at
    // SetupValues and not at the rule.
    EXPECT_EQ(ET::ETCat0SptrStage::GetPassIndex(c.blurCount > 1, c.mode != 0), c.pass);
    auto record = MovedRecord(c.blurCount, c.mode);
    auto in = AsRenderTexture(Fixture(0));

    auto v0 = MakeChildAs<ET::ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing>("0_9_0");
    // The preview is set before SetupValues, which turns it into P_Size. It differs from the 30 x
    // 40 given to 0_9_2, so a size taken from the wrong source shows up.
    SetPreview(*v0, 20, 24);
    v0->SetupValues(record, in);
    auto v2 = MakeChildAs<ET::ETEffect_0_9_2_SPTR_MotionTile>("0_9_2");
    v2->SetupValues(record, in, orvik::Vector2(30, 40));
    EXPECT_EQ(v0->PassIndex(), c.pass);
    EXPECT_EQ(v2->PassIndex(), c.pass);
    EXPECT_EQ(v0->GetMatVector(F::P_Size), Vector4(20, 24, 0, 0));
    EXPECT_EQ(v2->GetMatVector(F::P_Size), Vector4(30, 40, 0, 0));
    for (ET::ETCat0SptrStage* e : {static_cast<ET::ETCat0SptrStage*>(v0.get()), static_cast<ET::ETCat0SptrStage*>(v2.get())}) {
        SCOPED_TRACE(e->EffectName());
        EXPECT_EQ(e->TransformEntity(), record);
        // Compares pointers: the stage must bind the caller's texture itself, not a copy.
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), in);
        EXPECT_EQ(e->GetMatVector(F::P_InputTexSize), Vector4(kW, kH, 0, 0));
        EXPECT_EQ(e->GetMatVector(F::P_OrgTexSize), Vector4(12, 10, 0, 0));
        EXPECT_EQ(e->GetMatVector(F::P_CameraPos), Vector4(0, 0, -480, 0));
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Amount), 0.25f);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_SkewAxis), 30.0f);
        // The motion-tile values only when tiling is on.
        EXPECT_EQ(e->GetMatInteger(F::P_MotionTileMode), c.mode);
        // The record always holds 0.5, so a 0 here shows that mode 0 left the offset unset.
        EXPECT_EQ(e->GetMatVector(F::P_MotionTileOffset).x, c.mode != 0 ? 0.5f : 0.0f);
        if (c.blurCount > 1) {
            EXPECT_EQ(e->GetMatInteger(F::P_Iterations), c.blurCount);
            const auto inverses = e->GetMatMatrixArray(F::P_TransformMatrixInverse150);
            // The material's array may be longer than the blur count, hence "at least". ASSERT
            // stops the test before the index below could run past the end.
            ASSERT_GE(inverses.size(), size_t(c.blurCount));
            // Checking the last used entry shows the whole list arrived: with blurCount 5 it is
            // index 4, a move by -12.
            EXPECT_EQ(inverses[size_t(c.blurCount - 1)], record->TransformMatrixsInverse.back());
        } else {
            EXPECT_EQ(e->GetMatInteger(F::P_Iterations), 1);  // the shader's default: untouched
            // Without blur the first matrix pair goes to the two single-matrix properties instead
            // of the array.
            EXPECT_EQ(e->GetMatMatrix(F::P_TransformMatrixInverse), record->TransformMatrixsInverse.front());
            EXPECT_EQ(e->GetMatMatrix(F::P_TransformMatrix), record->TransformMatrixs.front());
        }
    }
}

// With blurCount 1 and mode 0 both stages must draw the layer moved right by 8, and DoBlit must
// ignore the pass index it is given.
TEST(Cat0Sptr, PlainPassDrawsTheMovedLayerWhateverPassTheCallerAsks) {
    for (int order = 0; order < 2; ++order) {
        const Pixels px = Fixture(order);
        // Output column x shows source column x - 8, so column 10 shows column 2, and columns 0 to
        // 7 have no source and stay empty.
        const Pixels want = Expected([&](int x, int y) { return x < 8 ? RGBA{} : At(px, x - 8, y); });
        auto record = MovedRecord(1, 0);
        auto v0 = MakeChildAs<ET::ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing>("0_9_0");
        SetPreview(*v0, kW, kH);
        v0->SetupValues(record, AsRenderTexture(px));
        auto v2 = MakeChildAs<ET::ETEffect_0_9_2_SPTR_MotionTile>("0_9_2");
        v2->SetupValues(record, AsRenderTexture(px), orvik::Vector2(kW, kH));
        for (ET::ETEffect* e : {static_cast<ET::ETEffect*>(v0.get()), static_cast<ET::ETEffect*>(v2.get())}) {
            ExpectImage(RenderOnce(*e), want, e->EffectName() + " render");
            ExpectInputsBlack(*e, {"_InputTex"});
        }
        // A caller asking for the blur pass still gets the stored plain pass.
        auto v0b = MakeChildAs<ET::ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing>("0_9_0");
        // v0b is a new instance because rendering v0 left its input black. It needs its own
        // preview size before SetupValues.
        SetPreview(*v0b, kW, kH);
        v0b->SetupValues(record, AsRenderTexture(px));
        auto out = MakeTarget();
        // Calls DoBlit directly, without Render, to control the pass argument. Pass 2 is the one
        // chosen for blur without tiling, while this record selects pass 0.
        EXPECT_EQ(v0b->DoBlit(0, 0, out, 2), ET::ETRenderStatus::Rendered);
        ExpectImage(orvik::gpu::ReadPixelsBlocking(*out), want, "DoBlit with caller pass 2");
    }
}

TEST(Cat0Sptr, BlurStageAveragesItsMatrices) {
    const Pixels px = Fixture(1);
    auto record = MovedRecord(2, 0);  // inverses move by -8 and -9
    auto v2 = MakeChildAs<ET::ETEffect_0_9_2_SPTR_MotionTile>("0_9_2");
    v2->SetupValues(record, AsRenderTexture(px), orvik::Vector2(kW, kH));
    const Pixels want = Expected([&](int x, int y) {
        // A sample that falls off the left edge counts as empty but still takes its share of the
        // divisor 2. Column 8 is therefore half of source column 0, and alpha is averaged the same
        // way.
        const RGBA a = x >= 8 ? At(px, x - 8, y) : RGBA{}, b = x >= 9 ? At(px, x - 9, y) : RGBA{};
        return RGBA{(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, (a.a + b.a) / 2};
    });
    ExpectImage(RenderOnce(*v2), want, "two-matrix blur");
}

TEST(Cat0Sptr, MotionTileVersionUsesTheScaleMatrixAndAlwaysSetsTheTileValues) {
    for (int order = 0; order < 2; ++order) {
        const Pixels px = Fixture(order);
        auto record = MovedRecord(1, 0);
        auto v1 = MakeChildAs<ET::ETEffect_0_9_1_SPTR_MotionTile>("0_9_1");
        // 0_9_1 takes its transform from this property, which is set before SetupValues so that
        // P_TransformMatrix can pick it up.
        v1->MotionTileScaleMatrix(Matrix4x4::Translate(Vector3(8, 0, 0)));
        v1->SetupValues(record, AsRenderTexture(px), orvik::Vector2(kW, kH));
        EXPECT_EQ(v1->GetMatInteger(F::P_MotionTileMode), 0);
        // The mode is 0, yet the offset arrives; 0_9_0 and 0_9_2 leave it at 0 in that case.
        EXPECT_EQ(v1->GetMatVector(F::P_MotionTileOffset).x, 0.5f);
        EXPECT_EQ(v1->GetMatVector(F::P_MotionTileOffsetDirection).x, 1.0f);
        EXPECT_EQ(v1->GetMatVector(F::P_MotionTileClipRangeCenter), Vector4(0.5f, 0.5f, 0, 0));
        // This stage fills P_InputTexSize from oriRenderSize, where the other two use renderSize.
        EXPECT_EQ(v1->GetMatVector(F::P_InputTexSize), Vector4(12, 10, 0, 0));
        EXPECT_EQ(v1->GetMatMatrix(F::P_TransformMatrix), Matrix4x4::Translate(Vector3(8, 0, 0)));
        // No blur, skew or camera values reach it.
        EXPECT_EQ(v1->GetMatVector(F::P_CameraPos), Vector4(0, 0, 0, 0));
        // Pass 0 with the layer's own size: moved right by 8.
        record->oriRenderSize = ET::ETSizeEntity(kW, kH);
        // The record was changed in place, so SetupValues runs again to carry the new size to the
        // material before rendering.
        v1->SetupValues(record, AsRenderTexture(px), orvik::Vector2(kW, kH));
        ExpectImage(RenderOnce(*v1), Expected([&](int x, int y) { return x < 8 ? RGBA{} : At(px, x - 8, y); }),
                    "0_9_1 moved");
    }
}

// A null record must raise the assertion in all three stages before the input texture is bound, so
// a failed setup leaves no half-fed effect.
TEST(Cat0Sptr, SetupWithoutRecordFailsTheAssertionAndSetsNothing) {
    auto in = AsRenderTexture(Fixture(0));
    auto v0 = MakeChildAs<ET::ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing>("0_9_0");
    auto v1 = MakeChildAs<ET::ETEffect_0_9_1_SPTR_MotionTile>("0_9_1");
    auto v2 = MakeChildAs<ET::ETEffect_0_9_2_SPTR_MotionTile>("0_9_2");
    // Fails when the call returns normally. Only ETAssertError is caught, so another exception
    // type escapes and fails the test as well.
    const auto expectAssert = [](auto&& call) {
        try {
            call();
            ADD_FAILURE() << "no assertion";
        } catch (const ET::ETAssertError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr("transformEntity 不应该为空"));
        }
    };
    expectAssert([&] { v0->SetupValues(nullptr, in); });
    expectAssert([&] { v1->SetupValues(nullptr, in, orvik::Vector2(kW, kH)); });
    expectAssert([&] { v2->SetupValues(nullptr, in, orvik::Vector2(kW, kH)); });
    for (ET::ETEffect* e : {static_cast<ET::ETEffect*>(v0.get()), static_cast<ET::ETEffect*>(v1.get()), static_cast<ET::ETEffect*>(v2.get())})
        EXPECT_NE(e->GetMatTexture(F::P_InputTex), in) << e->EffectName();
    // A record without matrices is refused before anything is set.
    auto empty = std::make_shared<Record>();
    // A record that exists but has no matrices raises a different type, std::invalid_argument, so
    // callers can tell it from a missing record.
    EXPECT_THROW(v0->SetupValues(empty, in), std::invalid_argument);
    EXPECT_NE(v0->GetMatTexture(F::P_InputTex), in);
}

// The stage only observes its record. Whoever calls SetupValues must keep the record alive for as
// long as TransformEntity is to return it.
TEST(Cat0Sptr, DroppedRecordIsNotKeptAlive) {
    auto v2 = MakeChildAs<ET::ETEffect_0_9_2_SPTR_MotionTile>("0_9_2");
    {
        // The inner scope holds the only lasting owner, so leaving it destroys the record.
        auto record = MovedRecord(1, 0);
        v2->SetupValues(record, AsRenderTexture(Fixture(0)), orvik::Vector2(kW, kH));
        EXPECT_EQ(v2->TransformEntity(), record);
    }
    EXPECT_EQ(v2->TransformEntity(), nullptr);
}

// The four cases cover each combination of blur and tiling. Two of them use a blurCount of 0 and
// 1, which both count as no blur.
INSTANTIATE_TEST_SUITE_P(Cases, Cat0SptrPassTest,
                         ::testing::Values(PassCase{1, 0, 0}, PassCase{0, 2, 1}, PassCase{5, 0, 2}, PassCase{5, 2, 3}));

}  // namespace
}  // namespace sptr_motion_tile_motion_blur_antialiasing_test
