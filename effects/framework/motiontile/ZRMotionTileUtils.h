#pragma once
// ZRMotionTileUtils: motion-tile arithmetic shared by the motion-tile layer and the layers that
// draw their tiles themselves (text, vector shapes).
//
// Tile grids are centred and have odd row and column counts: rows run from -(rowCount / 2) to
// rowCount / 2 (truncated), columns likewise; tile (0, 0) lies at the layer's own position; a
// row or column is odd when its index is odd in absolute value.
//
// A 2D plane covers the canvas plus ten tiles on every side; a 3D plane is limited by the tile
// budget maxMotionTileCount3D and laid out about square in world units. Rounding the 3D counts up
// to odd numbers may exceed the budget (7.6 rows -> 9 x 7 = 63 tiles).
//
// Main thread only (maxMotionTileCount3D is a plain static).
#include <cstdint>
#include <utility>
#include <vector>

#include "effects/framework/motiontile/ZR_MotionTileParameterStruct.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

class ZRMotionTileUtils {
public:
    ZRMotionTileUtils() = delete;

    static constexpr std::int32_t MAXCOLNUM = 26;
    static constexpr std::int32_t MAXROWNUM = 26;
    // The tile budget of a 3D plane; the render engine sets it to 50 before every frame.
    static inline std::int32_t maxMotionTileCount3D = 50;

    // (columns, rows) = (min(2 ceil(full w / display w), 26), min(2 ceil(full h / display h), 26)).
    static std::pair<std::int32_t, std::int32_t> ComputeQuadNum(orvik::Vector3 disPlaySize, orvik::Vector2 fullFrameSize);
    // Extent of the tile plane: (tile w x colCount, tile h x rowCount).
    static orvik::Vector2 GetMotionTileMaxSize(bool is3D, orvik::Vector2 canvasSize, orvik::Vector2 tileSize);
    // (rowCount, colCount) of a 2D plane. A tile size that is not positive and finite throws
    // std::invalid_argument.
    static std::pair<std::int32_t, std::int32_t> GetMotionTileCountWithMaxOffset(orvik::Vector2 canvasSize,
                                                                                 orvik::Vector2 tileSize);
    // (rowCount, colCount) of a 3D plane with a budget of maxTileCount tiles (both odd). A budget
    // below 1 or a tile size that is not positive and finite throws std::invalid_argument.
    static std::pair<std::int32_t, std::int32_t> GetMotionTileRowColWithMaxCount(std::int32_t maxTileCount,
                                                                                 orvik::Vector2 tileSize);

    // The matrices of the visible tiles (all of them first, transform-only second). When
    // expandScale > 1 modelMatrix is replaced by the same TRS with its translation divided by
    // expandScale. Mode 3 gives the single tile ([model x P], [model]).
    static std::pair<std::vector<orvik::Matrix4x4>, std::vector<orvik::Matrix4x4>> CalcluateTileFor(
        orvik::Vector2 tileSize, orvik::Vector2 canvasSize, const orvik::Matrix4x4& relativeCameraTransformMatrix,
        orvik::Matrix4x4& modelMatrix, const orvik::Matrix4x4& viewMatrix, const orvik::Matrix4x4& projMatrix,
        const ZR_MotionTileParameterStruct& motionTileParameterStruct, float expandScale, bool is3D);

    // Appends the visible tiles of the centred rowCount x colCount grid, row by row, columns ascending.
    static void CullWithCount(std::vector<orvik::Matrix4x4>& allMatrices, std::vector<orvik::Matrix4x4>& onlyTransform,
                              std::int32_t rowCount, std::int32_t colCount, orvik::Vector2 tileSize,
                              const ZR_MotionTileParameterStruct& motionTileParameterStruct,
                              const orvik::Matrix4x4& modelMatrix, const orvik::Matrix4x4& viewMatrix,
                              const orvik::Matrix4x4& projMatrix, const orvik::Matrix4x4& relativeCameraTransformMatrix,
                              const orvik::Matrix4x4& motionTileParameterMatrix, orvik::Vector2 canvasSize);
    // Appends tile (row, col) when its projected (untransformed-tile) rectangle overlaps the canvas.
    static void CullWithRowCol(std::vector<orvik::Matrix4x4>& allMatrices, std::vector<orvik::Matrix4x4>& onlyTransform,
                               std::int32_t row, std::int32_t col, orvik::Vector2 tileSize,
                               const ZR_MotionTileParameterStruct& motionTileParameterStruct,
                               const orvik::Matrix4x4& modelMatrix, const orvik::Matrix4x4& viewMatrix,
                               const orvik::Matrix4x4& projMatrix, const orvik::Matrix4x4& relativeCameraTransformMatrix,
                               const orvik::Matrix4x4& motionTileParameterMatrix, orvik::Vector2 canvasSize);
    // Screen point of p through mvp on the canvas and whether it lies inside (edges included);
    // ((-inf, -inf), false) when the projected w is 0.
    static std::pair<orvik::Vector2, bool> WorldToScreenFor(orvik::Vector4 p, const orvik::Matrix4x4& mvp,
                                                            orvik::Vector2 canvasSize);

    // Whether the segment crosses the rectangle (rect = left-top x, left-top y, right-bottom x, right-bottom y).
    static bool IsLineIntersectRectangle(orvik::Vector2 lineStart, orvik::Vector2 lineEnd, orvik::Vector4 rect);
    static bool IsLineIntersectRectangle(float linePointX1, float linePointY1, float linePointX2, float linePointY2,
                                         float rectangleLeftTopX, float rectangleLeftTopY, float rectangleRightBottomX,
                                         float rectangleRightBottomY);
};
