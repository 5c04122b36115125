// The members that parent effects and host layers drive through typed setters: the clip-transform
// shader stages, the anchor-point overlays and the font-text holder.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

#include "Cat0TestSupport.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/library/cat0_builtin/ETEffect_0_100_0_showPoints.h"
#include "effects/library/cat0_builtin/ETEffect_0_100_1_showPoints.h"
#include "effects/library/cat0_builtin/ETEffect_0_6_0_KVLText.h"
#include "effects/library/cat0_builtin/ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing.h"
#include "effects/library/cat0_builtin/ETEffect_0_9_1_SPTR_MotionTile.h"
#include "effects/library/cat0_builtin/ETEffect_0_9_2_SPTR_MotionTile.h"
#include "platform/gpu/Graphics.h"
#include "platform/math/Matrix4x4.h"

namespace {

using namespace cat0test;
using orvik::Matrix4x4;
using orvik::Vector3;
using orvik::Vector4;
using F = ET::ETShaderFactory;
using Record = Modrel::MdPlanClipTransformEntity;

// Makes a new texture on each call, so a test that later compares the input by pointer has to keep
// the returned one. Point filtering lets a shift by whole pixels read exact texels instead of a
// blend of neighbours. px must hold w * h pixels for the size passed in.
std::shared_ptr<orvik::gpu::RenderTexture> AsRenderTexture(const Pixels& px, int w = kW, int h = kH) {
    auto rt = MakeTarget(w, h);
    rt->setFilterMode(orvik::gpu::FilterMode::Point);
    orvik::gpu::Graphics::Blit(MakeTexture(px, w, h), rt);
    return rt;
}

// 0_9_0 has no size argument in SetupValues and takes P_Size from this preview size, whereas 0_9_1
// and 0_9_2 are given a size as third argument. The other context fields keep their defaults.
void SetPreview(ET::ETEffect& effect, int w, int h) {
    ET::ETEffect_Ability_FPS_Struct context;
    context.PreviewSize = orvik::Vector2Int(w, h);
    effect.SetFPSParameter(context);
}

// Fills the tile values even for mode 0, so a zero in the material means "not copied" and not
// "nothing to copy". renderSize (kW by kH) and oriRenderSize (12 by 10) are set apart to show
// which of them lands in which property. The caller has to hold the result, as the stage does not
// keep it alive.
std::shared_ptr<Record> MovedRecord(int blurCount, int mode) {
    auto r = std::make_shared<Record>();
    r->BlurCount = blurCount;
    r->MotionTileMode = mode;
    r->renderSize = ET::ETSizeEntity(kW, kH);
    r->oriRenderSize = ET::ETSizeEntity(12, 10);
    r->cameraZ = -480.0f;
    r->Amount = 0.25;
    r->SkewAngle = 0.0;
    r->SkewAxis = 30.0;
    r->MotionTileOffset = 0.5;
    r->MotionTileOffsetDirection = 1;
    r->MotionTileClipRange = Vector4(-1000, -1000, 1000, 1000);
    r->MotionTileClipRangeCenter = Vector4(0.5f, 0.5f, 0, 0);
    // Counts 0 and 1 both give one matrix, because setup refuses a record that has none. A count
    // of 5 gives moves of 8, 9, 10, 11 and 12 with inverses of -8 to -12; entry i of one list
    // undoes entry i of the other.
    const int n = blurCount > 1 ? blurCount : 1;
    for (int i = 0; i < n; ++i) {
        r->TransformMatrixs.push_back(Matrix4x4::Translate(Vector3(8.0f + i, 0, 0)));
        r->TransformMatrixsInverse.push_back(Matrix4x4::Translate(Vector3(-8.0f - i, 0, 0)));
    }
    return r;
}

// ---- clip-transform stages -------------------------------------------------------------------------

struct PassCase {
    int blurCount, mode, pass;
};

class Cat0SptrPassTest : public ::testing::TestWithParam<PassCase> {};

TEST_P(Cat0SptrPassTest, SetupChoosesThePassAndTheMatrixForm) {
    const PassCase c = GetParam();
    // Checks the static choice by itself first; the effects below must then store the same pass.
    // Blur starts at a count of 2, and any mode other than 0 turns tiling on.
    EXPECT_EQ(ET::ETCat0SptrStage::GetPassIndex(c.blurCount > 1, c.mode != 0), c.pass);
    auto record = MovedRecord(c.blurCount, c.mode);
    auto in = AsRenderTexture(Fixture(0));

    auto v0 = MakeChildAs<ET::ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing>("0_9_0");
    // The two effects get different sizes, 20 by 24 through the preview context and 30 by 40 as an
    // argument, so the P_Size checks prove where each one reads it from.
    SetPreview(*v0, 20, 24);
    v0->SetupValues(record, in);
    auto v2 = MakeChildAs<ET::ETEffect_0_9_2_SPTR_MotionTile>("0_9_2");
    v2->SetupValues(record, in, orvik::Vector2(30, 40));
    EXPECT_EQ(v0->PassIndex(), c.pass);
    EXPECT_EQ(v2->PassIndex(), c.pass);
    EXPECT_EQ(v0->GetMatVector(F::P_Size), Vector4(20, 24, 0, 0));
    EXPECT_EQ(v2->GetMatVector(F::P_Size), Vector4(30, 40, 0, 0));
    // ETCat0SptrStage is a base of both classes, which lets one loop check them alike. The raw
    // pointers borrow from v0 and v2, which outlive the loop.
    for (ET::ETCat0SptrStage* e : {static_cast<ET::ETCat0SptrStage*>(v0.get()), static_cast<ET::ETCat0SptrStage*>(v2.get())}) {
        SCOPED_TRACE(e->EffectName());
        EXPECT_EQ(e->TransformEntity(), record);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), in);
        // Here renderSize becomes P_InputTexSize and oriRenderSize becomes P_OrgTexSize. 0_9_1
        // differs: its P_InputTexSize comes from oriRenderSize.
        EXPECT_EQ(e->GetMatVector(F::P_InputTexSize), Vector4(kW, kH, 0, 0));
        EXPECT_EQ(e->GetMatVector(F::P_OrgTexSize), Vector4(12, 10, 0, 0));
        EXPECT_EQ(e->GetMatVector(F::P_CameraPos), Vector4(0, 0, -480, 0));
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Amount), 0.25f);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_SkewAxis), 30.0f);
        // The motion-tile values only when tiling is on.
        EXPECT_EQ(e->GetMatInteger(F::P_MotionTileMode), c.mode);
        // The record holds 0.5 in either mode, so the 0 expected for mode 0 shows that setup
        // skipped the value.
        EXPECT_EQ(e->GetMatVector(F::P_MotionTileOffset).x, c.mode != 0 ? 0.5f : 0.0f);
        if (c.blurCount > 1) {
            EXPECT_EQ(e->GetMatInteger(F::P_Iterations), c.blurCount);
            const auto inverses = e->GetMatMatrixArray(F::P_TransformMatrixInverse150);
            // The array read back may be longer than the blur count, hence GE. With a count of 5
            // the last entry in use is index 4, the move by -12.
            ASSERT_GE(inverses.size(), size_t(c.blurCount));
            EXPECT_EQ(inverses[size_t(c.blurCount - 1)], record->TransformMatrixsInverse.back());
        } else {
            EXPECT_EQ(e->GetMatInteger(F::P_Iterations), 1);  // the shader's default: untouched
            EXPECT_EQ(e->GetMatMatrix(F::P_TransformMatrixInverse), record->TransformMatrixsInverse.front());
            EXPECT_EQ(e->GetMatMatrix(F::P_TransformMatrix), record->TransformMatrixs.front());
        }
    }
}

// The four rows cover both switches: neither gives pass 0, tiling adds 1, blur adds 2, both give
// 3. Counts 1 and 0 both stand for "no blur".
INSTANTIATE_TEST_SUITE_P(Cases, Cat0SptrPassTest,
                         ::testing::Values(PassCase{1, 0, 0}, PassCase{0, 2, 1}, PassCase{5, 0, 2}, PassCase{5, 2, 3}));

TEST(Cat0Sptr, PlainPassDrawsTheMovedLayerWhateverPassTheCallerAsks) {
    for (int order = 0; order < 2; ++order) {
        const Pixels px = Fixture(order);
        // The expected picture is the input moved right by 8: column 8 shows input column 0, and
        // columns 0 to 7 have no source and stay empty.
        const Pixels want = Expected([&](int x, int y) { return x < 8 ? RGBA{} : At(px, x - 8, y); });
        // Held in a local for as long as the effects are used, because they don't own the record.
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
        SetPreview(*v0b, kW, kH);
        v0b->SetupValues(record, AsRenderTexture(px));
        auto out = MakeTarget();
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
        // The mean of two shifted copies, alpha included. Column 8 gets half of input column 0, as
        // the second copy has nothing there yet; column 9 gets the mean of input columns 1 and 0;
        // columns 0 to 7 stay empty.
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
        // The matrix comes in through its own setter, ahead of SetupValues; afterwards
        // P_TransformMatrix must equal it.
        v1->MotionTileScaleMatrix(Matrix4x4::Translate(Vector3(8, 0, 0)));
        v1->SetupValues(record, AsRenderTexture(px), orvik::Vector2(kW, kH));
        EXPECT_EQ(v1->GetMatInteger(F::P_MotionTileMode), 0);
        // The mode is 0 and the offset is set all the same. 0_9_0 and 0_9_2 leave it at 0 in that
        // case.
        EXPECT_EQ(v1->GetMatVector(F::P_MotionTileOffset).x, 0.5f);
        // The record's integer direction 1 travels as the x component of a vector, hence the
        // comparison with 1.0f.
        EXPECT_EQ(v1->GetMatVector(F::P_MotionTileOffsetDirection).x, 1.0f);
        EXPECT_EQ(v1->GetMatVector(F::P_MotionTileClipRangeCenter), Vector4(0.5f, 0.5f, 0, 0));
        EXPECT_EQ(v1->GetMatVector(F::P_InputTexSize), Vector4(12, 10, 0, 0));
        EXPECT_EQ(v1->GetMatMatrix(F::P_TransformMatrix), Matrix4x4::Translate(Vector3(8, 0, 0)));
        // No blur, skew or camera values reach it.
        EXPECT_EQ(v1->GetMatVector(F::P_CameraPos), Vector4(0, 0, 0, 0));
        // Pass 0 with the layer's own size: moved right by 8.
        record->oriRenderSize = ET::ETSizeEntity(kW, kH);
        // The changed size reaches the material through another SetupValues call. With 12 by 10
        // the declared layer size would not match the kW by kH picture that is expected next.
        v1->SetupValues(record, AsRenderTexture(px), orvik::Vector2(kW, kH));
        ExpectImage(RenderOnce(*v1), Expected([&](int x, int y) { return x < 8 ? RGBA{} : At(px, x - 8, y); }),
                    "0_9_1 moved");
    }
}

TEST(Cat0Sptr, SetupWithoutRecordFailsTheAssertionAndSetsNothing) {
    auto in = AsRenderTexture(Fixture(0));
    auto v0 = MakeChildAs<ET::ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing>("0_9_0");
    auto v1 = MakeChildAs<ET::ETEffect_0_9_1_SPTR_MotionTile>("0_9_1");
    auto v2 = MakeChildAs<ET::ETEffect_0_9_2_SPTR_MotionTile>("0_9_2");
    // Runs one call that has to throw ETAssertError with the given text. A call that returns
    // normally is reported by ADD_FAILURE; an exception of another type is not caught here and
    // fails the whole test.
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
    // The input must not have been stored, which means the record is checked before the texture is
    // set.
    for (ET::ETEffect* e : {static_cast<ET::ETEffect*>(v0.get()), static_cast<ET::ETEffect*>(v1.get()), static_cast<ET::ETEffect*>(v2.get())})
        EXPECT_NE(e->GetMatTexture(F::P_InputTex), in) << e->EffectName();
    // A record without matrices is refused before anything is set.
    auto empty = std::make_shared<Record>();
    // A record that exists but has no matrices is a separate case: std::invalid_argument is
    // expected here, whereas a null record raises ETAssertError.
    EXPECT_THROW(v0->SetupValues(empty, in), std::invalid_argument);
    EXPECT_NE(v0->GetMatTexture(F::P_InputTex), in);
}

// The stage refers to the record without owning it. Once the inner scope drops the last owner,
// TransformEntity() gives null, so callers that need it later must hold the record themselves.
TEST(Cat0Sptr, DroppedRecordIsNotKeptAlive) {
    auto v2 = MakeChildAs<ET::ETEffect_0_9_2_SPTR_MotionTile>("0_9_2");
    {
        auto record = MovedRecord(1, 0);
        v2->SetupValues(record, AsRenderTexture(Fixture(0)), orvik::Vector2(kW, kH));
        EXPECT_EQ(v2->TransformEntity(), record);
    }
    EXPECT_EQ(v2->TransformEntity(), nullptr);
}

// ---- anchor-point overlays -------------------------------------------------------------------------

constexpr int kS = 64;

// Makes row-major RGBA bytes, four per pixel, with a different gradient per order, so a swapped
// axis or a flipped image can't pass both. Blue stays at 90, far from the white expected at a
// drawn point.
Pixels BigFixture(int order) {
    Pixels px(static_cast<size_t>(kS * kS * 4));
    for (int y = 0; y < kS; ++y)
        for (int x = 0; x < kS; ++x) {
            const size_t i = static_cast<size_t>((y * kS + x) * 4);
            // With x and y up to 63 the values fit a byte: x * 4 ends at 252, 255 - y * 4 goes
            // down to 3, and x * 3 ends at 189.
            px[i] = effectshadertest::Byte(order == 0 ? x * 4 : 255 - y * 4);
            px[i + 1] = effectshadertest::Byte(order == 0 ? y * 4 : x * 3);
            px[i + 2] = 90;
            px[i + 3] = 255;
        }
    return px;
}

// The points as pixel centres, at least 6 pixels apart and 4 from the edges.
const std::vector<std::pair<int, int>> kPoints = {{10, 12}, {40, 20}, {25, 50}};

// True inside a 7 by 7 square around a point: for (10, 12) that is x 7 to 13 and y 9 to 15. The
// drawing tests leave these pixels out when they compare the background with the input.
bool NearAPoint(int x, int y, const std::vector<std::pair<int, int>>& points, int scale = 1) {
    for (auto [px, py] : points)
        if (std::abs(x * scale - px) <= 3 && std::abs(y * scale - py) <= 3) return true;
    return false;
}

TEST(Cat0ShowPoints, NoPointsCopiesTheInput) {
    for (int order = 0; order < 2; ++order) {
        const Pixels px = BigFixture(order);
        auto e0 = MakeChildAs<ET::ETEffect_0_100_0_showPoints>("0_100_0");
        // Passes an empty dictionary, not a null one. The output must then match the input byte
        // for byte.
        e0->SetupParams(AsRenderTexture(px, kS, kS), std::make_shared<ET::ETEffect_0_100_0_showPoints::PointsDict>());
        EXPECT_EQ(RenderOnce(*e0, kS, kS), px);
        ExpectInputsBlack(*e0, {"_InputTex"});
    }
}

TEST(Cat0ShowPoints, ThreePointsAreAllDrawnOverTheInput) {
    for (int order = 0; order < 2; ++order) {
        const Pixels px = BigFixture(order);
        auto points = std::make_shared<ET::ETEffect_0_100_0_showPoints::PointsDict>();
        // Adding 0.5 puts the position on the pixel's centre: pixel (10, 12) is passed as (10.5,
        // 12.5). Keys p0, p1 and p2 keep the entries apart.
        for (size_t i = 0; i < kPoints.size(); ++i)
            points->Add("p" + std::to_string(i),
                        Vector4(kPoints[i].first + 0.5f, kPoints[i].second + 0.5f, 0, 0));
        auto e0 = MakeChildAs<ET::ETEffect_0_100_0_showPoints>("0_100_0");
        SetPreview(*e0, kS, kS);
        e0->SetupParams(AsRenderTexture(px, kS, kS), points);
        EXPECT_EQ(e0->Points(), points);  // the caller's dictionary itself
        const Pixels got = RenderOnce(*e0, kS, kS);
        for (auto [x, y] : kPoints) {
            const RGBA c = At(got, x, y, kS);
            // Near 1 in red, green and blue means white. The background can't reach that, as its
            // blue is 90 / 255, about 0.35.
            EXPECT_GT(c.r, 0.95) << x << "," << y;
            EXPECT_GT(c.g, 0.95) << x << "," << y;
            EXPECT_GT(c.b, 0.95) << x << "," << y;
        }
        for (int y = 0; y < kS; ++y)
            for (int x = 0; x < kS; ++x)
                if (!NearAPoint(x, y, kPoints)) {
                    // Byte offset of the pixel: (1, 2) gives (2 * 64 + 1) * 4 = 516.
                    const size_t i = static_cast<size_t>((y * kS + x) * 4);
                    // ASSERT ends the test at the first wrong pixel, where EXPECT could print
                    // thousands of messages for one shifted image.
                    ASSERT_EQ(std::vector<uint8_t>(got.begin() + long(i), got.begin() + long(i) + 4),
                              std::vector<uint8_t>(px.begin() + long(i), px.begin() + long(i) + 4))
                        << x << "," << y;
                }
        ExpectInputsBlack(*e0, {"_InputTex"});
    }
}

TEST(Cat0ShowPoints, SecondVersionDrawsAtItsOwnSize) {
    for (int order = 0; order < 2; ++order) {
        const Pixels px = BigFixture(order);
        auto points = std::make_shared<ET::ETEffect_0_100_1_showPoints::PointsDict>();
        // Half-size canvas: positions in its pixels.
        const std::vector<std::pair<int, int>> half = {{5, 6}, {20, 10}, {12, 25}};
        for (size_t i = 0; i < half.size(); ++i)
            points->Add("p" + std::to_string(i), Vector4(half[i].first + 0.5f, half[i].second + 0.5f, 0, 0));
        auto e1 = MakeChildAs<ET::ETEffect_0_100_1_showPoints>("0_100_1");
        SetPreview(*e1, kS / 2, kS / 2);
        // The canvas size sits in z and w. Its fractions, 32.7 and 32.2, must not disturb the
        // result: points and background are checked as on a 32 by 32 canvas.
        e1->SetupParams(AsRenderTexture(px, kS, kS), points, Vector4(0, 0, kS / 2 + 0.7f, kS / 2 + 0.2f));
        const int h = kS / 2;
        const Pixels got = RenderOnce(*e1, h, h);
        for (auto [x, y] : half) EXPECT_GT(At(got, x, y, h).r, 0.95) << x << "," << y;
        // Away from the points: the input scaled to half size (point sampling).
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < h; ++x)
                if (!NearAPoint(x, y, half)) {
                    // The centre of output pixel x lies at (x + 0.5) * 2 = 2x + 1 in the input, on
                    // the edge between two texels, and the upper one is expected. Output pixel 3
                    // thus reads input pixel 7.
                    const RGBA g = At(got, x, y, h), w = At(px, 2 * x + 1, 2 * y + 1, kS);
                    // Lets a rounding error of one byte step pass, but not a wrong texel:
                    // neighbours differ by at least 3 steps in the channel that follows the axis.
                    ASSERT_NEAR(g.r, w.r, 1.5 / 255) << x << "," << y;
                    ASSERT_NEAR(g.g, w.g, 1.5 / 255) << x << "," << y;
                }
    }
}

TEST(Cat0ShowPoints, SecondVersionWithoutASizeFailsClearly) {
    auto points = std::make_shared<ET::ETEffect_0_100_1_showPoints::PointsDict>();
    points->Add("p", Vector4(1, 1, 0, 0));
    auto e1 = MakeChildAs<ET::ETEffect_0_100_1_showPoints>("0_100_1");
    e1->SetupParams(AsRenderTexture(Fixture(0)), points, Vector4(0, 0, 0, 0));
    auto out = MakeTarget();
    // SetupParams accepts the zero size; the error is expected when the effect is rendered and its
    // result is fetched.
    EXPECT_THROW(e1->Render(nullptr, out).GetResult(), std::invalid_argument);
    // A failed render must still give back its temporary textures, both by the effect's own count
    // and by the pool's.
    EXPECT_EQ(e1->HeldTemporaryCount(), 0u);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
}

// ---- font-text holder ----------------------------------------------------------------------------

TEST(Cat0KvlText, TextParametersLandInTheirFieldsAndOthersReachTheMaterial) {
    // Text values go into public fields of the effect, and unknown keys go on to the material. The
    // checks read both places, since a value that landed in the wrong one would otherwise go
    // unnoticed.
    auto text = MakeLoadedAs<ET::ETEffect_0_6_0_KVLText>("0_6_0");
    text->UpdateEffectParameterAsync(Param("_TextContent", ET::ETParamType::String, std::string("你好")));
    text->UpdateEffectParameterAsync(Int("_TextAlignmentOptions", 2));
    text->UpdateEffectParameterAsync(Dbl("_TextLineSpcae", 1.5));
    text->UpdateEffectParameterAsync(Col("_TextCharacterShadowColor", orvik::Color(0.5f, 0, 0, 1)));
    RenderOnce(*text);
    EXPECT_EQ(text->_TextContent, "你好");
    EXPECT_EQ(text->_TextAlignmentOptions, 2);
    EXPECT_DOUBLE_EQ(text->_TextLineSpcae, 1.5);
    EXPECT_EQ(text->_TextCharacterShadowColor, orvik::Color(0.5f, 0, 0, 1));
    // Nothing of them reaches the material.
    EXPECT_EQ(text->GetMatInteger(F::P_TextAlignmentOptions), 0);
    // A key it does not know goes to the material.
    text->SetupIntegerValue("_Level", F::P_Level, 7);
    EXPECT_EQ(text->GetMatInteger(F::P_Level), 7);
    // The double arrives in the material as a float; 0.25 has an exact form in both types.
    text->SetupDoubleValue("_Opacity", F::P_Opacity, 0.25);
    EXPECT_FLOAT_EQ(text->GetMatFloat(F::P_Opacity), 0.25f);
}

// The key is a plain join without separators, so the field order and the number format are part of
// it. Changing either changes the keys for the same text.
TEST(Cat0KvlText, CacheKeyJoinsTheFieldsInOrder) {
    auto text = MakeChildAs<ET::ETEffect_0_6_0_KVLText>("0_6_0");
    text->_TextPath = "a.ttf";
    text->_TextContent = "xy";
    text->_TextWordSpacing = 2.5;
    // Default colours in the key's own format with three decimals: w1 is opaque white, w0 the same
    // with alpha 0.
    const std::string w1 = "RGBA(1.000, 1.000, 1.000, 1.000)", w0 = "RGBA(1.000, 1.000, 1.000, 0.000)";
    // Read from the left: path, content, the word spacing 2.5, six zeros for the other doubles,
    // five colours, then nine ints, of which the second is the alignment default 1.
    EXPECT_EQ(text->GetRenderCacheHashKey(), "a.ttfxy2.5000000" + w1 + w1 + w0 + w0 + w0 + "010000000");
    // With a texture present its width and height are appended, so 8 by 6 adds "86" and the key
    // differs from the one without a texture.
    text->cacheTexture = MakeTarget(8, 6);
    EXPECT_EQ(text->GetRenderCacheHashKey(), "a.ttfxy2.5000000" + w1 + w1 + w0 + w0 + w0 + "01000000086");
    // Same size: kept; another size: dropped, nothing created.
    EXPECT_NE(text->GetOrCreateCacheTexture(8, 6), nullptr);
    // Despite its name the call gives null on a size mismatch and also clears the field, so a
    // caller has to be ready for null and assign a new texture itself.
    EXPECT_EQ(text->GetOrCreateCacheTexture(9, 6), nullptr);
    EXPECT_EQ(text->cacheTexture, nullptr);
    text->cacheTexture = MakeTarget(8, 6);
    // Clearing must let go of the cached texture as well, which is why one is assigned again just
    // before.
    text->DoClear();
    EXPECT_EQ(text->cacheTexture, nullptr);
}

}  // namespace
