// Tile-grid arithmetic: grid counts of 2D and 3D planes, the culling of the visible tiles with
// their shifts, mirrors and the projection edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "effects/framework/motiontile/ZRMotionTileUtils.h"
#include "platform/math/Matrix4x4.h"

namespace motion_tile_utils_test {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

namespace {

struct GridCase {
    const char* name;
    Vector2 canvas;
    Vector2 tile;
    int rows;
    int cols;
};

TEST(MotionTileUtils, TwoDimensionalGridCoversTheCanvasPlusTenTilesEachSide) {
    const GridCase cases[] = {
        {"full-frame tiles", {1920, 1080}, {1920, 1080}, 21, 21},
        {"quarter tiles", {1920, 1080}, {480, 270}, 25, 25},
        {"narrow tiles", {1920, 1080}, {100, 1080}, 21, 2 * 10 + 21},  // ceil(9.1) = 10
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [rows, cols] = ZRMotionTileUtils::GetMotionTileCountWithMaxOffset(c.canvas, c.tile);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(cols, c.cols);
        const Vector2 extent = ZRMotionTileUtils::GetMotionTileMaxSize(false, c.canvas, c.tile);
        EXPECT_FLOAT_EQ(extent.x, c.tile.x * c.cols);
        EXPECT_FLOAT_EQ(extent.y, c.tile.y * c.rows);
    }
}

TEST(MotionTileUtils, ThreeDimensionalGridFollowsTheBudgetWithOddCounts) {
    ZRMotionTileUtils::maxMotionTileCount3D = 50;
    // Square tiles: r = 7.07 -> 7 x 7, extent 700 x 700.
    EXPECT_EQ(ZRMotionTileUtils::GetMotionTileRowColWithMaxCount(50, {100, 100}), std::make_pair(7, 7));
    const Vector2 extent = ZRMotionTileUtils::GetMotionTileMaxSize(true, {1920, 1080}, {100, 100});
    EXPECT_FLOAT_EQ(extent.x, 700.0f);
    EXPECT_FLOAT_EQ(extent.y, 700.0f);
    // r = sqrt(1.1552 * 50) = 7.6: 8 rows made odd -> 9, 50 / 7.6 = 6.58 -> 7 columns: 63 tiles.
    EXPECT_EQ(ZRMotionTileUtils::GetMotionTileRowColWithMaxCount(50, {115.52f, 100}), std::make_pair(9, 7));
    // The budget is read when the plane is sized.
    ZRMotionTileUtils::maxMotionTileCount3D = 9;
    EXPECT_FLOAT_EQ(ZRMotionTileUtils::GetMotionTileMaxSize(true, {1920, 1080}, {100, 100}).x, 300.0f);
    ZRMotionTileUtils::maxMotionTileCount3D = 50;
}

TEST(MotionTileUtils, InvalidSizesAndBudgetsAreRejected) {
    EXPECT_THROW(ZRMotionTileUtils::GetMotionTileCountWithMaxOffset({100, 100}, {0, 10}), std::invalid_argument);
    EXPECT_THROW(ZRMotionTileUtils::GetMotionTileRowColWithMaxCount(50, {10, std::nanf("")}), std::invalid_argument);
    EXPECT_THROW(ZRMotionTileUtils::GetMotionTileRowColWithMaxCount(0, {10, 10}), std::invalid_argument);
}

// An orthographic camera that shows world (0..W, 0..H) on a W x H canvas.
struct Ortho {
    Matrix4x4 view = Matrix4x4::identity;
    Matrix4x4 proj;
    explicit Ortho(Vector2 canvas) : proj(Matrix4x4::Ortho(0, canvas.x, 0, canvas.y, -1, 1)) {}
};

TEST(MotionTileUtils, CullingKeepsTheTilesThatOverlapTheCanvasRowByRow) {
    // Powers of two keep the projection exact, so touching edges stay touching.
    const Vector2 canvas(128, 128), tile(16, 16);
    Ortho cam(canvas);
    ZR_MotionTileParameterStruct s;
    s._MotionTileRotation = 0.0;
    // Layer at (72, 72): tile k spans [64 + 16 k, 80 + 16 k]. k = -5 ends exactly at 0 and k = 4
    // starts exactly at 128: both only touch the canvas and are culled, leaving k = -4..3.
    Matrix4x4 model = Matrix4x4::Translate(Vector3(72, 72, 0));
    auto [all, only] = ZRMotionTileUtils::CalcluateTileFor(tile, canvas, Matrix4x4::identity, model, cam.view, cam.proj, s,
                                                          1.0f, false);
    ASSERT_EQ(all.size(), 64u);
    ASSERT_EQ(only.size(), all.size());
    // First tile: lowest row, lowest column; columns ascending within a row.
    EXPECT_FLOAT_EQ(only.front().GetColumn(3).x, 8.0f);
    EXPECT_FLOAT_EQ(only.front().GetColumn(3).y, 8.0f);
    EXPECT_FLOAT_EQ(only[1].GetColumn(3).x, 24.0f);
    EXPECT_FLOAT_EQ(only[8].GetColumn(3).y, 24.0f);
    EXPECT_FLOAT_EQ(only.back().GetColumn(3).x, 120.0f);
}

// The tile of the list whose transform-only matrix is at (x, y), or -1.
int FindTile(const std::vector<Matrix4x4>& only, float x, float y) {
    for (std::size_t i = 0; i < only.size(); ++i)
        if (std::abs(only[i].GetColumn(3).x - x) < 1e-3f && std::abs(only[i].GetColumn(3).y - y) < 1e-3f)
            return static_cast<int>(i);
    return -1;
}

TEST(MotionTileUtils, OddRowsShiftByTheOffsetAndMirroringFlipsOnlyTheFullMatrix) {
    const Vector2 canvas(1024, 1024), tile(16, 16);
    Ortho cam(canvas);
    ZR_MotionTileParameterStruct s;
    s._MotionTileRotation = 0.0;
    s._MotionTileOffset = 0.5;
    s._MotionTileClipRange = Vector4(2, 1, 0, 0);
    s._MotionTileMode = 2;
    Matrix4x4 model = Matrix4x4::Translate(Vector3(512, 512, 0));
    auto [all, only] = ZRMotionTileUtils::CalcluateTileFor(tile, canvas, Matrix4x4::identity, model, cam.view, cam.proj, s,
                                                          1.0f, false);
    // Column 1 of rows -2..2: spacing 32 px, odd rows shifted by 16 px; rows 0 and +-2 are not.
    for (int row : {-2, -1, 0, 1, 2}) {
        const float shift = (row % 2 != 0) ? 16.0f : 0.0f;
        EXPECT_GE(FindTile(only, 512 + 32 + shift, 512 + 16.0f * row), 0) << row;
        EXPECT_EQ(FindTile(only, 512 + 32 + (16.0f - shift), 512 + 16.0f * row), -1) << row;
    }
    // Mode 2: odd row mirrors y, odd column mirrors x; the transform-only matrices never mirror.
    const int r1c0 = FindTile(only, 512 + 16, 512 + 16), r0c1 = FindTile(only, 512 + 32, 512);
    const int r1c1 = FindTile(only, 512 + 48, 512 + 16);
    ASSERT_GE(r1c0, 0);
    ASSERT_GE(r0c1, 0);
    ASSERT_GE(r1c1, 0);
    EXPECT_FLOAT_EQ(all[r1c0](1, 1), -1.0f);
    EXPECT_FLOAT_EQ(all[r1c0](0, 0), 1.0f);
    EXPECT_FLOAT_EQ(all[r0c1](0, 0), -1.0f);
    EXPECT_FLOAT_EQ(all[r0c1](1, 1), 1.0f);
    EXPECT_FLOAT_EQ(all[r1c1](0, 0), -1.0f);
    EXPECT_FLOAT_EQ(all[r1c1](1, 1), -1.0f);
    EXPECT_FLOAT_EQ(only[r1c1](0, 0), 1.0f);
    EXPECT_FLOAT_EQ(only[r1c1](1, 1), 1.0f);
}

TEST(MotionTileUtils, SingleTileModeAndExpandedCanvas) {
    const Vector2 canvas(100, 100), tile(10, 10);
    Ortho cam(canvas);
    ZR_MotionTileParameterStruct s;
    s._MotionTileMode = 3;
    s._MotionTileScale = 2.0;
    s._MotionTileRotation = 0.0;
    Matrix4x4 model = Matrix4x4::Translate(Vector3(40, 60, 8));
    auto [all, only] = ZRMotionTileUtils::CalcluateTileFor(tile, canvas, Matrix4x4::Translate(Vector3(1000, 0, 0)), model,
                                                          cam.view, cam.proj, s, 2.0f, false);
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(only.size(), 1u);
    // Model translation divided by the expand scale; the relative camera is not applied.
    EXPECT_EQ(model.GetColumn(3), Vector4(20, 30, 4, 1));
    EXPECT_EQ(only[0].GetColumn(3), Vector4(20, 30, 4, 1));
    EXPECT_FLOAT_EQ(all[0](0, 0), 2.0f);
}

TEST(MotionTileUtils, ProjectionWithZeroWIsMinusInfinityAndOutside) {
    Matrix4x4 m = Matrix4x4::identity;
    m(3, 3) = 0.0f;
    const auto [p, inside] = ZRMotionTileUtils::WorldToScreenFor(Vector4(1, 1, 0, 1), m, {100, 100});
    EXPECT_FALSE(inside);
    EXPECT_EQ(p.x, -std::numeric_limits<float>::infinity());
    const auto [q, in2] = ZRMotionTileUtils::WorldToScreenFor(Vector4(1, -1, 0, 1), Matrix4x4::identity, {100, 50});
    EXPECT_TRUE(in2);
    EXPECT_FLOAT_EQ(q.x, 100.0f);
    EXPECT_FLOAT_EQ(q.y, 0.0f);
}

TEST(MotionTileUtils, LineRectangleIntersection) {
    const Vector4 rect(0, 0, 10, 10);
    EXPECT_TRUE(ZRMotionTileUtils::IsLineIntersectRectangle({-5, 5}, {15, 5}, rect));
    EXPECT_FALSE(ZRMotionTileUtils::IsLineIntersectRectangle({-5, 20}, {15, 20}, rect));
    EXPECT_FALSE(ZRMotionTileUtils::IsLineIntersectRectangle({-5, -3}, {-1, 1}, rect));  // line crosses, segment left
    EXPECT_EQ(ZRMotionTileUtils::ComputeQuadNum({100, 100, 1}, {1920, 1080}), std::make_pair(26, 22));
}

}  // namespace
}  // namespace motion_tile_utils_test
