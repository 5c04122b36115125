/*
 * Works out how many copies of a tile a canvas needs and builds the matrix of each visible copy.
 * CalcluateTileFor picks an odd row and column count, by canvas size in 2D or by tile budget in
 * 3D, then walks the grid around the centre tile. Each cell is projected to canvas pixels and
 * dropped when its bounding box misses the canvas. The functions keep no state of their own, but
 * CalcluateTileFor may rewrite the model matrix passed to it. Unusable tile sizes and counts throw
 * std::invalid_argument.
 */
#include "effects/framework/motiontile/ZRMotionTileUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "common/ZRLogger.h"
#include "platform/math/Quaternion.h"

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

namespace zr_motiontile_utils {

// Callers divide by both components, so zero, negative, infinite and NaN sizes are stopped here;
// `who` names the calling method in the message.
void RequireTileSize(Vector2 tileSize, const char* who) {
    if (!(std::isfinite(tileSize.x) && std::isfinite(tileSize.y) && tileSize.x > 0.0f && tileSize.y > 0.0f))
        throw std::invalid_argument(std::string("ZRMotionTileUtils::") + who + ": the tile size (" +
                                    std::to_string(tileSize.x) + ", " + std::to_string(tileSize.y) +
                                    ") must be positive and finite");
}

// The range test must precede the cast, because converting an out-of-range double to int32 is
// undefined. It also bounds the grid loops.
std::int32_t CheckedCount(double v, const char* who) {
    if (!std::isfinite(v) || v > 1.0e6 || v < -1.0e6)
        throw std::invalid_argument(std::string("ZRMotionTileUtils::") + who + ": the tile count " + std::to_string(v) +
                                    " is out of range");
    return static_cast<std::int32_t>(v);
}

// The sign is removed first because -3 % 2 is -1 in C++, which would make odd rows left of or
// below the centre look even.
bool IsOdd(std::int32_t i) { return (i < 0 ? -i : i) % 2 == 1; }

}  // namespace zr_motiontile_utils

// Returns (columns, rows), the reverse of the (rows, columns) order of the two GetMotionTile count
// methods. A 1920 wide frame with 500 wide tiles gives 2 * ceil(3.84) = 8 columns before the cap.
std::pair<std::int32_t, std::int32_t> ZRMotionTileUtils::ComputeQuadNum(Vector3 disPlaySize, Vector2 fullFrameSize) {
    zr_motiontile_utils::RequireTileSize(Vector2(disPlaySize.x, disPlaySize.y), "ComputeQuadNum");
    const auto cols = zr_motiontile_utils::CheckedCount(2.0 * std::ceil(fullFrameSize.x / disPlaySize.x), "ComputeQuadNum");
    const auto rows = zr_motiontile_utils::CheckedCount(2.0 * std::ceil(fullFrameSize.y / disPlaySize.y), "ComputeQuadNum");
    return {std::min(cols, MAXCOLNUM), std::min(rows, MAXROWNUM)};
}

std::pair<std::int32_t, std::int32_t> ZRMotionTileUtils::GetMotionTileCountWithMaxOffset(Vector2 canvasSize,
                                                                                      Vector2 tileSize) {
    zr_motiontile_utils::RequireTileSize(tileSize, "GetMotionTileCountWithMaxOffset");
    // Whole tiles needed to cover the canvas on one side of the centre tile: canvas 1920 and tile
    // 480 give ceil(1.5) = 2, hence 2 * 2 + 21 = 25 columns. Twice a whole number plus 21 is odd,
    // as CullWithCount needs.
    const float rh = std::ceil((canvasSize.y - tileSize.y) * 0.5f / tileSize.y);
    const float cw = std::ceil((canvasSize.x - tileSize.x) * 0.5f / tileSize.x);
    const auto rows = zr_motiontile_utils::CheckedCount(2.0 * rh + 21.0, "GetMotionTileCountWithMaxOffset");
    const auto cols = zr_motiontile_utils::CheckedCount(2.0 * cw + 21.0, "GetMotionTileCountWithMaxOffset");
    // A canvas much smaller than a tile would give fewer than one row: keep at least the centre.
    return {std::max(rows, 1), std::max(cols, 1)};
}

std::pair<std::int32_t, std::int32_t> ZRMotionTileUtils::GetMotionTileRowColWithMaxCount(std::int32_t maxTileCount,
                                                                                      Vector2 tileSize) {
    zr_motiontile_utils::RequireTileSize(tileSize, "GetMotionTileRowColWithMaxCount");
    if (maxTileCount < 1)
        throw std::invalid_argument("ZRMotionTileUtils::GetMotionTileRowColWithMaxCount: the tile budget " +
                                    std::to_string(maxTileCount) + " must be at least 1");
    // Solves rows * cols = budget with rows * height = cols * width, so the grid comes out roughly
    // square. For a 200 x 100 tile and a budget of 100, r is about 14.14, giving 14 rows and 7
    // columns.
    const float r = std::sqrt(tileSize.x * static_cast<float>(maxTileCount) / tileSize.y);
    // nearbyint rounds ties to even under the default rounding mode.
    auto rows = zr_motiontile_utils::CheckedCount(std::nearbyint(static_cast<double>(r)), "GetMotionTileRowColWithMaxCount");
    auto cols = zr_motiontile_utils::CheckedCount(std::nearbyint(static_cast<double>(maxTileCount) / r),
                                                  "GetMotionTileRowColWithMaxCount");
    // An odd count leaves a centre tile with equal numbers on both sides. Rounding up can exceed
    // the budget: 14 x 7 becomes 15 x 7 = 105. It also turns a count of 0 into 1.
    if (rows % 2 == 0) ++rows;
    if (cols % 2 == 0) ++cols;
    return {rows, cols};
}

Vector2 ZRMotionTileUtils::GetMotionTileMaxSize(bool is3D, Vector2 canvasSize, Vector2 tileSize) {
    // Must choose the counts as CalcluateTileFor does, or the size would describe a different
    // grid. Clip range and row or column offset are not included.
    const auto [rows, cols] = is3D ? GetMotionTileRowColWithMaxCount(maxMotionTileCount3D, tileSize)
                                   : GetMotionTileCountWithMaxOffset(canvasSize, tileSize);
    return {tileSize.x * static_cast<float>(cols), tileSize.y * static_cast<float>(rows)};
}

// Returns two parallel lists: the first holds full tile matrices, the second the same tiles
// without mirroring and without the tile rotation and scale.
std::pair<std::vector<Matrix4x4>, std::vector<Matrix4x4>> ZRMotionTileUtils::CalcluateTileFor(
    Vector2 tileSize, Vector2 canvasSize, const Matrix4x4& relCam, Matrix4x4& model, const Matrix4x4& view,
    const Matrix4x4& proj, const ZR_MotionTileParameterStruct& s, float expandScale, bool is3D) {
    const float rot = static_cast<float>(s._MotionTileRotation) * 0.017453292f;
    const float sc = static_cast<float>(s._MotionTileScale);
    // P rotates and scales a tile about its own centre, as it is applied before the tile is moved
    // to its cell. Euler takes degrees, so the radians are converted back.
    const Matrix4x4 P = Matrix4x4::TRS(Vector3(0.0f, 0.0f, 0.0f), orvik::Quaternion::Euler(0.0f, 0.0f, rot / 0.017453292f),
                                       Vector3(sc, sc, sc));
    // Only the translation shrinks; rotation and scale are rebuilt unchanged. The result is
    // written to the caller's matrix, so passing the same matrix again divides its translation
    // again.
    if (expandScale > 1.0f) {
        const Vector4 t = model.GetColumn(3);
        model = Matrix4x4::TRS(Vector3(t.x / expandScale, t.y / expandScale, t.z / expandScale), model.rotation(),
                               model.lossyScale());
    }
    // Mode 3 yields a single copy with no grid, no culling and no relCam factor.
    if (s._MotionTileMode == 3) return {{model * P}, {model}};
    const auto [rows, cols] = is3D ? GetMotionTileRowColWithMaxCount(maxMotionTileCount3D, tileSize)
                                   : GetMotionTileCountWithMaxOffset(canvasSize, tileSize);
    std::vector<Matrix4x4> all, only;
    CullWithCount(all, only, rows, cols, tileSize, s, model, view, proj, relCam, P, canvasSize);
    ZRLogger::Log("🍓   拼格子的可见数量为:" + std::to_string(all.size()) + " ");
    return {std::move(all), std::move(only)};
}

void ZRMotionTileUtils::CullWithCount(std::vector<Matrix4x4>& all, std::vector<Matrix4x4>& only, std::int32_t rowCount,
                                      std::int32_t colCount, Vector2 tileSize, const ZR_MotionTileParameterStruct& s,
                                      const Matrix4x4& model, const Matrix4x4& view, const Matrix4x4& proj,
                                      const Matrix4x4& relCam, const Matrix4x4& P, Vector2 canvasSize) {
    // Symmetric around 0, so 5 rows run from -2 to 2. An even count would visit one extra row,
    // which is why the counts are made odd beforehand.
    for (std::int32_t row = -(rowCount / 2); row <= rowCount / 2; ++row)
        for (std::int32_t col = -(colCount / 2); col <= colCount / 2; ++col)
            CullWithRowCol(all, only, row, col, tileSize, s, model, view, proj, relCam, P, canvasSize);
}

void ZRMotionTileUtils::CullWithRowCol(std::vector<Matrix4x4>& all, std::vector<Matrix4x4>& only, std::int32_t row,
                                       std::int32_t col, Vector2 tileSize, const ZR_MotionTileParameterStruct& s,
                                       const Matrix4x4& model, const Matrix4x4& view, const Matrix4x4& proj,
                                       const Matrix4x4& relCam, const Matrix4x4& P, Vector2 canvasSize) {
    const Vector4 clip = s._MotionTileClipRange;
    const float offset = static_cast<float>(s._MotionTileOffset);
    // The clip range scales the spacing: width 200, column 3 and clip.x 0.5 give 300.
    float dx = col == 0 ? 0.0f : tileSize.x * static_cast<float>(col) * clip.x;
    float dy = row == 0 ? 0.0f : tileSize.y * static_cast<float>(row) * clip.y;
    const bool oddRow = zr_motiontile_utils::IsOdd(row), oddCol = zr_motiontile_utils::IsOdd(col);
    // Brick pattern: direction 0 shifts odd rows sideways, direction 1 shifts odd columns
    // vertically, by a fraction of the clipped tile size. Other directions shift nothing.
    if (s._MotionTileOffsetDirection == 0 && oddRow) dx += tileSize.x * clip.x * offset;
    if (s._MotionTileOffsetDirection == 1 && oddCol) dy += tileSize.y * clip.y * offset;
    Matrix4x4 T = Matrix4x4::Translate(Vector3(dx, dy, 0.0f));
    // Taken before mirroring, so S holds only the cell placement; both the culling below and the
    // second list rely on it.
    const Matrix4x4 S = relCam * model * T;
    // Mode 2 mirrors neighbours about their own centres so that adjoining edges match; a tile odd
    // in both row and column is flipped on both axes.
    if (s._MotionTileMode == 2) {
        if (oddRow) T = T * Matrix4x4::Scale(Vector3(1.0f, -1.0f, 0.0f));
        if (oddCol) T = T * Matrix4x4::Scale(Vector3(-1.0f, 1.0f, 0.0f));
    }
    const Matrix4x4 F = relCam * model * T * P;
    const Matrix4x4 mvp = proj * view * S;
    const float hw = tileSize.x * 0.5f, hh = tileSize.y * 0.5f;
    const Vector4 corners[4] = {{-hw, -hh, 0.0f, 1.0f}, {hw, hh, 0.0f, 1.0f}, {-hw, hh, 0.0f, 1.0f}, {hw, -hh, 0.0f, 1.0f}};
    constexpr float inf = std::numeric_limits<float>::infinity();
    float minX = inf, minY = inf, maxX = -inf, maxY = -inf;
    // The inside flag is ignored, since a tile can cover the canvas with all four corners outside
    // it. The box may keep a rotated tile that only comes near the canvas.
    for (const Vector4& c : corners) {
        const Vector2 p = WorldToScreenFor(c, mvp, canvasSize).first;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    // Strict comparisons drop a tile that merely touches the canvas edge.
    if (maxY > 0.0f && minY < canvasSize.y && minX < canvasSize.x && maxX > 0.0f) {
        // Both lists grow together, so equal indexes always refer to the same tile.
        only.push_back(S);
        all.push_back(F);
    }
}

std::pair<Vector2, bool> ZRMotionTileUtils::WorldToScreenFor(Vector4 p, const Matrix4x4& mvp, Vector2 canvasSize) {
    const Vector4 v = mvp * p;
    constexpr float inf = std::numeric_limits<float>::infinity();
    // A point with w of 0 has no projection; negative infinity avoids the division and can never
    // raise a maximum in the culling box.
    if (v.w == 0.0f) return {Vector2(-inf, -inf), false};
    // Maps -1..1 to 0..canvas: x / w of 0.5 on a 1920 wide canvas gives 1440.
    const float x = canvasSize.x * (v.x / v.w * 0.5f + 0.5f);
    const float y = canvasSize.y * (v.y / v.w * 0.5f + 0.5f);
    return {Vector2(x, y), x >= 0.0f && x <= canvasSize.x && y >= 0.0f && y <= canvasSize.y};
}

// The rectangle is passed as two opposite corners, (x, y) and (z, w), not as a position and a
// size.
bool ZRMotionTileUtils::IsLineIntersectRectangle(Vector2 a, Vector2 b, Vector4 rect) {
    return IsLineIntersectRectangle(a.x, a.y, b.x, b.y, rect.x, rect.y, rect.z, rect.w);
}

bool ZRMotionTileUtils::IsLineIntersectRectangle(float x1, float y1, float x2, float y2, float ltx, float lty, float rbx,
                                                 float rby) {
    const float a = x1 * y2 - y1 * x2;
    // f is zero on the infinite line through both points and has opposite signs on its two sides.
    auto f = [&](float X, float Y) { return a + (y1 - y2) * X + (x2 - x1) * Y; };
    auto opposite = [](float u, float v) { return (u >= 0.0f && v <= 0.0f) || (u <= 0.0f && v >= 0.0f); };
    // A line that meets the rectangle must cross one of its diagonals. Zero counts as opposite, so
    // touching a corner is a hit.
    if (!opposite(f(ltx, lty), f(rbx, rby)) && !opposite(f(ltx, rby), f(rbx, lty))) return false;
    const float minX = std::min(ltx, rbx), maxX = std::max(ltx, rbx);
    const float minY = std::min(lty, rby), maxY = std::max(lty, rby);
    // Limits the line to the segment: for the rectangle (0,0)-(10,10), the segment (20,5)-(30,5)
    // passes the diagonal test but lies wholly right of it. Equal end points reduce this to a
    // point-in-rectangle test.
    if ((x1 < minX && x2 < minX) || (x1 > maxX && x2 > maxX) || (y1 > maxY && y2 > maxY) || (y1 < minY && y2 < minY))
        return false;
    return true;
}
