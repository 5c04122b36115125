// The anchor-point overlays (0_100_0, 0_100_1).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/library/cat0_builtin/testing/Cat0TestSupport.h"
#include "effects/library/cat0_builtin/0_100_showPoints/ETEffect_0_100_0_showPoints.h"
#include "effects/library/cat0_builtin/0_100_showPoints/ETEffect_0_100_1_showPoints.h"
#include "platform/math/Matrix4x4.h"

namespace show_points_test {
namespace {

using namespace cat0test;
using orvik::Matrix4x4;
using orvik::Vector3;
using orvik::Vector4;
using F = ET::ETShaderFactory;
using Record = Modrel::MdPlanClipTransformEntity;
using ET::ETParamType;

constexpr int kS = 64;

// Builds one of two gradients, so the tests cannot pass on a single lucky picture. Pixel (10, 12)
// is (40, 48, 90, 255) for order 0 and (207, 30, 90, 255) for order 1. The largest product is 63 *
// 4 = 252, which still fits a byte.
Pixels BigFixture(int order) {
    Pixels px(static_cast<size_t>(kS * kS * 4));
    for (int y = 0; y < kS; ++y)
        for (int x = 0; x < kS; ++x) {
            const size_t i = static_cast<size_t>((y * kS + x) * 4);
            px[i] = effectshadertest::Byte(order == 0 ? x * 4 : 255 - y * 4);
            px[i + 1] = effectshadertest::Byte(order == 0 ? y * 4 : x * 3);
            px[i + 2] = 90;
            px[i + 3] = 255;
        }
    return px;
}

// The points at pixel centres, at least 6 pixels apart and 4 from the edges (handed to the
// effect as fractions of the picture's size).
const std::vector<std::pair<int, int>> kPoints = {{10, 12}, {40, 20}, {25, 50}};

// Masks a square of 3 pixels to each side of a point: with scale 1, point (10, 12) covers x 7 to
// 13 and y 9 to 15. A larger scale first multiplies x and y up to the pixel grid the points are
// given in.
bool NearAPoint(int x, int y, const std::vector<std::pair<int, int>>& points, int scale = 1) {
    for (auto [px, py] : points)
        if (std::abs(x * scale - px) <= 3 && std::abs(y * scale - py) <= 3) return true;
    return false;
}

// The schema, description and version of every member.
std::vector<SchemaCase> SchemaCases() {
    return {
        {"0_100_0", &ET::ETEffect_0_100_0_showPoints::GetEffectDescription, 20230921,
         {{"_InputTex", ETParamType::RetainInput, "null", ""}}},
        {"0_100_1", &ET::ETEffect_0_100_1_showPoints::GetEffectDescription, 20240409,
         {{"_InputTex", ETParamType::RetainInput, "null", ""}}},
    };
}

class Cat0ShowPoints_100Schema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(Cat0ShowPoints_100Schema, KeyCreatesTheClassWithItsSchema) { ExpectSchema(GetParam()); }

// Runs the TEST_P above once for each row of SchemaCases, so a further variant needs only a row
// there.
INSTANTIATE_TEST_SUITE_P(Members, Cat0ShowPoints_100Schema, ::testing::ValuesIn(SchemaCases()), SchemaCaseName);

TEST(Cat0ShowPoints_100, DescriptionsAreTheEngineTexts) {
    // The schema rows hold a pointer to the description function and not its text, so the literal
    // is pinned here.
    EXPECT_EQ(ET::ETEffect_0_100_1_showPoints::GetEffectDescription(), "<0_100_1>[绘制UI点]");
}

// The table is empty but not null. No preview size is set, because DoBlit returns through the
// plain blit before it asks for one.
TEST(Cat0ShowPoints, NoPointsCopiesTheInput) {
    for (int order = 0; order < 2; ++order) {
        const Pixels px = BigFixture(order);
        auto e0 = MakeChildAs<ET::ETEffect_0_100_0_showPoints>("0_100_0");
        e0->SetupParams(AsRenderTexture(px, kS, kS), std::make_shared<ET::ETEffect_0_100_0_showPoints::PointsDict>());
        EXPECT_EQ(RenderOnce(*e0, kS, kS), px);
        ExpectInputsBlack(*e0, {"_InputTex"});
    }
}

TEST(Cat0ShowPoints, ThreePointsAreAllDrawnOverTheInput) {
    for (int order = 0; order < 2; ++order) {
        const Pixels px = BigFixture(order);
        auto points = std::make_shared<ET::ETEffect_0_100_0_showPoints::PointsDict>();
        // The half pixel aims at the pixel centre: (10, 12) becomes (10.5 / 64, 12.5 / 64), about
        // (0.164, 0.195).
        for (size_t i = 0; i < kPoints.size(); ++i)
            points->Add("p" + std::to_string(i),
                        Vector4((kPoints[i].first + 0.5f) / kS, (kPoints[i].second + 0.5f) / kS, 0, 0));
        auto e0 = MakeChildAs<ET::ETEffect_0_100_0_showPoints>("0_100_0");
        SetPreview(*e0, kS, kS);
        e0->SetupParams(AsRenderTexture(px, kS, kS), points);
        // Comparing shared pointers compares addresses, so an equal copy of the table would fail
        // here.
        EXPECT_EQ(e0->Points(), points);  // the caller's dictionary itself
        const Pixels got = RenderOnce(*e0, kS, kS);
        for (auto [x, y] : kPoints) {
            // The fixture's blue is 90 at every pixel, about 0.35, so a blue above 0.95 has to
            // come from a marker. Checking all three points also shows that later passes keep the
            // earlier markers.
            const RGBA c = At(got, x, y, kS);
            EXPECT_GT(c.r, 0.95) << x << "," << y;
            EXPECT_GT(c.g, 0.95) << x << "," << y;
            EXPECT_GT(c.b, 0.95) << x << "," << y;
        }
        for (int y = 0; y < kS; ++y)
            for (int x = 0; x < kS; ++x)
                if (!NearAPoint(x, y, kPoints)) {
                    // The canvas has the input's size, so the copies between temporaries must
                    // leave these four bytes exactly as they were; no tolerance is allowed.
                    const size_t i = static_cast<size_t>((y * kS + x) * 4);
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
        // Half-size canvas: the points at these pixel centres of it, as fractions of its size.
        const std::vector<std::pair<int, int>> half = {{5, 6}, {20, 10}, {12, 25}};
        // Fractions are taken of the 32-pixel canvas, not of the 64-pixel input: (5, 6) becomes
        // (5.5 / 32, 6.5 / 32).
        for (size_t i = 0; i < half.size(); ++i)
            points->Add("p" + std::to_string(i), Vector4((half[i].first + 0.5f) / (kS / 2),
                                                         (half[i].second + 0.5f) / (kS / 2), 0, 0));
        auto e1 = MakeChildAs<ET::ETEffect_0_100_1_showPoints>("0_100_1");
        SetPreview(*e1, kS / 2, kS / 2);
        // The fractions check truncation: 32.7 has to give a width of 32, where rounding would
        // give 33.
        e1->SetupParams(AsRenderTexture(px, kS, kS), points, Vector4(0, 0, kS / 2 + 0.7f, kS / 2 + 0.2f));
        const int h = kS / 2;
        const Pixels got = RenderOnce(*e1, h, h);
        for (auto [x, y] : half) EXPECT_GT(At(got, x, y, h).r, 0.95) << x << "," << y;
        // Away from the points: the input scaled to half size (point sampling).
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < h; ++x)
                if (!NearAPoint(x, y, half)) {
                    // The centre of output pixel x lies at (x + 0.5) * 2 = 2x + 1 in the input, on
                    // the edge between two pixels, and the test expects the upper one: output (3,
                    // 4) is compared with input (7, 9). The tolerance of 1.5 / 255 allows a
                    // difference of one byte step.
                    const RGBA g = At(got, x, y, h), w = At(px, 2 * x + 1, 2 * y + 1, kS);
                    ASSERT_NEAR(g.r, w.r, 1.5 / 255) << x << "," << y;
                    ASSERT_NEAR(g.g, w.g, 1.5 / 255) << x << "," << y;
                }
    }
}

TEST(Cat0ShowPoints, SecondVersionWithoutASizeFailsClearly) {
    auto points = std::make_shared<ET::ETEffect_0_100_1_showPoints::PointsDict>();
    // One point is enough to get past the empty-table branch; without it DoBlit would never call
    // CanvasSize and nothing would throw.
    points->Add("p", Vector4(1, 1, 0, 0));
    auto e1 = MakeChildAs<ET::ETEffect_0_100_1_showPoints>("0_100_1");
    e1->SetupParams(AsRenderTexture(Fixture(0)), points, Vector4(0, 0, 0, 0));
    auto out = MakeTarget();
    EXPECT_THROW(e1->Render(nullptr, out).GetResult(), std::invalid_argument);
    // The size is rejected before the two temporaries are taken, so both the effect and the pool
    // must count none held.
    EXPECT_EQ(e1->HeldTemporaryCount(), 0u);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
}

}  // namespace
}  // namespace show_points_test
