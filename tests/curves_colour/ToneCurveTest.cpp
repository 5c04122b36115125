/*
 * Checks the 256-level tables of ETCurve and the texture built from them. Append with MakeCurve
 * and AppendPS with MakeCurvePS are two separate ways to fill the same Table: the first keeps
 * points in fixed slots, the second fits a natural spline through a sorted list.
 * COMCurveTextureHelper takes over the result: SetChannelCurve copies the Table into one channel
 * of FData, and CommitCurve writes FData to a texture. A change reaches the texture only in that
 * order: points, make, set channel, commit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "curves/colour/COMCurveTextureHelper.h"
#include "curves/colour/ETCurve.h"
#include "platform/gpu/Readback.h"

namespace tone_curve_test {
namespace {

using orvik::gpu::RenderTexture;
using orvik::gpu::TextureFormat;

// Equal neighbours are allowed, because flat stretches are normal in a rounded table.
void ExpectNonDecreasing(const ETCurve& c) {
    for (int i = 1; i < 256; ++i) EXPECT_GE(c.Table[i], c.Table[i - 1]) << "level " << i;
}

TEST(ToneCurve, ResetGivesTheIdentity) {
    ETCurve c;
    // Bends the curve first, so that Reset has something to undo.
    c.Append(128, 10);
    c.MakeCurve();
    c.Reset();
    c.MakeCurve();
    for (int i = 0; i < 256; ++i) ASSERT_EQ(c.Table[i], i) << "level " << i;
}

TEST(ToneCurve, BrightnessPointsHitTheirLevels) {
    ETCurve c;
    // The list includes both ends, which replace the points a fresh curve already has at levels 0
    // and 255.
    for (auto [x, y] : {std::pair{0, 0}, {70, 8}, {127, 37}, {201, 123}, {255, 255}}) c.Append(x, y);
    c.MakeCurve();
    struct Level {
        int x, y;
    };
    // The steep segment after (201, 123) raises that level by one.
    for (const Level& l : {Level{0, 0}, {70, 8}, {127, 37}, {201, 124}, {255, 255}})
        EXPECT_EQ(c.Table[l.x], l.y) << "level " << l.x;
    ExpectNonDecreasing(c);
    // Between the points the curve bends below the chord of the shadows and rises steeply later.
    EXPECT_LT(c.Table[35], 8);
    EXPECT_GT(c.Table[230], 123);
}

TEST(ToneCurve, PointsGoToSlotsByLevel) {
    struct Case {
        int x, y, slot, storedX, storedY;
    };
    // Values are clamped to 0 to 255 first, and every case then fits slot = (x + 8) / 16 in whole
    // numbers: 7 gives 0, 8 gives 1, 247 gives 15 and 248 gives 16.
    const Case cases[] = {{0, 9, 0, 0, 9},       {7, 9, 0, 7, 9},       {8, 9, 1, 8, 9},   {70, 8, 4, 70, 8},
                          {127, 37, 8, 127, 37}, {201, 123, 13, 201, 123}, {247, 1, 15, 247, 1},
                          {248, 1, 16, 248, 1},  {300, -5, 16, 255, 0},  {-20, 400, 0, 0, 255}};
    for (const Case& k : cases) {
        ETCurve c;
        c.Append(k.x, k.y);
        EXPECT_EQ(c.cd.points[0][k.slot][0], k.storedX) << k.x;
        EXPECT_EQ(c.cd.points[0][k.slot][1], k.storedY) << k.x;
        int used = 0;
        // An x of -1 marks an empty slot. Slots 0 and 16 are filled from the start, so a point
        // landing there replaces an end and leaves two in use; any other slot makes three.
        for (int s = 0; s < 17; ++s) used += c.cd.points[0][s][0] != -1.0 ? 1 : 0;
        EXPECT_EQ(used, (k.slot == 0 || k.slot == 16) ? 2 : 3) << k.x;
    }
}

TEST(ToneCurve, OnePointBetweenTheEnds) {
    ETCurve c;
    // The ends (0, 0) and (255, 255) are not appended; the fresh curve supplies them.
    c.Append(128, 200);
    c.MakeCurve();
    // The steep first segment may lift level 0 by one, as at (201, 123) above.
    EXPECT_LE(c.Table[0], 1);
    EXPECT_EQ(c.Table[128], 200);
    EXPECT_EQ(c.Table[255], 255);
    EXPECT_GT(c.Table[64], 64);   // below 128 the curve follows the segment from (0, 0)
    EXPECT_LT(c.Table[64], 200);
    EXPECT_GT(c.Table[192], 200);  // above it the segment to (255, 255)
    ExpectNonDecreasing(c);
}

TEST(ToneCurve, EndPointsAreReplacedAndFillTheirSide) {
    ETCurve c;
    // Level 5 belongs to slot 0, so the point takes the place of (0, 0), and the levels before it
    // get its value.
    c.Append(5, 50);
    c.MakeCurve();
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(c.Table[i], 50) << "level " << i;
    EXPECT_EQ(c.Table[255], 255);

    ETCurve d;
    // The right end is given before the inner point: the slots order the points, whatever the
    // order of the calls. The curve may also fall.
    d.Append(300, -5);  // (255, 0) into slot 16
    d.Append(240, 30);  // slot 15
    d.MakeCurve();
    EXPECT_EQ(d.Table[255], 0);
    EXPECT_EQ(d.Table[240], 30);
}

TEST(ToneCurve, NaturalSplineThroughThreePoints) {
    ETCurve c;
    c.AppendPS(0, 0);
    c.AppendPS(200, 0);
    c.AppendPS(100, 50);
    c.MakeCurvePS();
    ASSERT_EQ(c.m_vPoints.size(), 3u);
    EXPECT_EQ(c.m_vPoints[1].x, 100);  // sorted by x
    // Second derivative at the middle: -1 / (200 / 3); at level 50 the value is
    // 25 + 100 * 100 / 6 * (0.125 - 0.5) * -0.015 = 34.375.
    EXPECT_EQ(c.Table[50], 34);
    // The points are symmetric about level 100, so 150 mirrors 50.
    EXPECT_EQ(c.Table[150], 34);
    EXPECT_EQ(c.Table[100], 50);
    EXPECT_EQ(c.Table[0], 0);
    for (int i = 200; i < 256; ++i) EXPECT_EQ(c.Table[i], 0) << "right fill at " << i;
}

TEST(ToneCurve, NaturalSplineFillsBothSidesAndKeepsOnePointPerLevel) {
    ETCurve c;
    c.AppendPS(20, 40);
    c.AppendPS(128, 64);
    // Two points on one level would make an interval of width zero, by which the spline would have
    // to divide.
    c.AppendPS(128, 200);  // same level: counts once, the first one stays
    c.AppendPS(230, 220);
    c.MakeCurvePS();
    EXPECT_EQ(c.m_vPoints.size(), 3u);
    EXPECT_EQ(c.Table[128], 64);
    for (int i = 0; i <= 20; ++i) EXPECT_EQ(c.Table[i], 40) << i;
    for (int i = 230; i < 256; ++i) EXPECT_EQ(c.Table[i], 220) << i;
}

TEST(ToneCurve, NaturalSplineNeedsTwoPoints) {
    ETCurve c;
    c.Append(64, 128);
    // Starts from a table that is not the identity, so a reset to the identity would be noticed as
    // well as a new curve.
    c.MakeCurve();
    const auto before = c.Table;
    c.AppendPS(10, 250);
    c.MakeCurvePS();
    EXPECT_EQ(c.Table, before);
}

TEST(ToneCurve, HelpersRoundAndClamp) {
    EXPECT_EQ(ETCurve::SROUND(2.5f), 3);
    // Halves are rounded away from zero on both sides.
    EXPECT_EQ(ETCurve::SROUND(-2.5f), -3);
    EXPECT_EQ(ETCurve::SROUND(2.49f), 2);
    // Converting a float beyond the int range is undefined in C++, so the value has to be limited
    // first.
    EXPECT_EQ(ETCurve::SROUND(1e20f), INT32_MAX);
    EXPECT_EQ(ETCurve::CLAMP0255(-1), 0);
    EXPECT_EQ(ETCurve::CLAMP0255(256), 255);
    EXPECT_EQ(ETCurve::SIGN(-0.1f), -1.0f);
    EXPECT_EQ(ETCurve::SIGN(0.0f), 0.0f);
}

TEST(CurveTexture, IdentityCommitWritesLevelsOver256) {
    COMCurveTextureHelper helper;
    auto tex = helper.CommitCurve();
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), helper.GetTextureWidth());
    EXPECT_EQ(tex->height(), helper.GetTextureHeight());
    EXPECT_EQ(tex->filterMode(), orvik::gpu::FilterMode::Point);
    const auto colours = COMTextureHelper::GetPixels(tex, TextureFormat::RGBA32);
    ASSERT_EQ(colours.size(), 256u);
    // Levels are divided by 256, so 128 is exactly 0.5. The texture stores steps of 1 / 255, which
    // allows an error of half a step. Alpha carries the same ramp as the colours.
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 4; ++c)
            ASSERT_NEAR(colours[static_cast<size_t>(i)][c], i / 256.0f, 0.5f / 255.0f + 1e-6f) << "texel " << i;
    EXPECT_EQ(tex->GetRawTextureData()[255 * 4], 254);  // 255 / 256 is below 255 / 255
    helper.Release();
}

TEST(CurveTexture, OneChannelCurveIntoAnOutputTexture) {
    COMCurveTextureHelper helper;
    helper.curveMaker.Reset();
    for (auto [x, y] : {std::pair{0, 0}, {70, 8}, {127, 37}, {201, 123}, {255, 255}}) helper.curveMaker.Append(x, y);
    helper.curveMaker.MakeCurve();
    helper.SetChannelCurve(3);
    for (int i = 0; i < 256; ++i) {
        // FData is interleaved, four values per level, and the last of them is channel 3.
        EXPECT_EQ(helper.FData[4 * i + 3], helper.curveMaker.Table[i]);
        EXPECT_EQ(helper.FData[4 * i + 0], i);  // other channels stay identity
    }
    auto output = RenderTexture::Make(256, 1);
    auto tex = helper.CommitCurve(output);
    // The curve must reach the given output and the returned texture with the same bytes.
    EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*output), tex->GetRawTextureData());
    EXPECT_THROW(helper.SetChannelCurve(4), std::out_of_range);
    EXPECT_THROW(helper.SetChannelCurve(-1), std::out_of_range);

    helper.Release();
    EXPECT_EQ(helper.CurveTexture, nullptr);
    helper.Release();  // nothing to release
    // Release drops the texture but keeps FData, so a new commit gives the same bytes without
    // setting the channel again.
    auto again = helper.CommitCurve();
    EXPECT_TRUE(again);
    EXPECT_EQ(again->GetRawTextureData(), tex->GetRawTextureData());
}

}  // namespace
}  // namespace tone_curve_test
