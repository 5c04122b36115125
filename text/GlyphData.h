#pragma once
// GlyphData: one TrueType glyph's outline and the extruded solid built from it.
//
// The quadratic contours are flattened at a resolution, outer contours and holes are told apart
// (outer contours run clockwise) and paired, holes are bridged into their outer contour and the
// rings are ear-clipped (Triangulate). The solid: front vertices 0 … N − 1 at z = 0, their back
// copies N … 2N − 1, then the side walls as front/back pairs from 2N on (a corner sharper than
// 130° gets two pairs: a hard edge). Triangles: front, back (reversed), side quads.
// The output arrays (_vertices, _triangles) are a scaled copy that the 3D-text builder fills.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/math/Vector.h"

namespace ZR_Text {

enum class Side { In = 0, Out = 1 };

struct ContourData {
    std::vector<orvik::Vector2> points;  // font units, as read
    std::vector<bool> onCurves;
    std::vector<orvik::Vector2> renderedPoints;
    orvik::Vector2 maxPoint{0, 0};
    orvik::Vector2 minPoint{0, 0};
    Side side = Side::Out;
};

struct InsideData {
    std::vector<orvik::Vector2> points;
    orvik::Vector2 xMaxPoint{0, 0};
    int xMaxVertex = 0;
};

class Triangulate {
public:
    // Ear-clips every outer outline together with the holes that follow it. `outlines` are
    // the flattened outlines in list order with their sides, `vertexStart` the index of each
    // outline's first vertex in `points` (the front vertices), `holeXMaxIndex` each hole's
    // rightmost vertex (within the hole). Appends triangles to `triangles`; false (after the
    // error "[Text3D]  计算出错，可能是点位问题") when a ring has no ear.
    static bool Compute(const std::vector<std::vector<orvik::Vector2>>& outlines, const std::vector<Side>& sides,
                        const std::vector<int>& vertexStart, const std::vector<int>& holeXMaxIndex,
                        const std::vector<orvik::Vector2>& points, std::vector<int>& triangles);
    static bool PointInsideTriangle(const orvik::Vector2& p, const orvik::Vector2& a, const orvik::Vector2& b,
                                    const orvik::Vector2& c);
    // Whether the turn previous → current → next goes against a clockwise ring.
    static bool IsReflex(const orvik::Vector2& previous, const orvik::Vector2& current, const orvik::Vector2& next);
};

class GlyphData {
public:
    // Flattening bound: one build (all contours of the glyph, before thinning) or one direct
    // RenderContourPoints call emits at most this many points. A mesh holds at most 10,922
    // outline points (6 vertices each below 65535), so no glyph that can be built comes near it;
    // beyond it the build fails and is logged instead of running for minutes.
    static constexpr std::size_t kMaxFlattenedPoints = 65536;

    // An invisible glyph (no outline).
    explicit GlyphData(int glyphIndex);
    // A glyph with an outline: one point array and one on-curve array per contour.
    GlyphData(std::vector<std::vector<orvik::Vector2>> points, std::vector<std::vector<bool>> onCurves, int xMin,
              int yMin, int xMax, int yMax, int unitsPerEm, int glyphIndex);

    // Builds the solid at the resolution (≥ 1); false when it has too many vertices or a ring
    // cannot be triangulated (both logged).
    bool SetMeshData(int resolution);
    // Output = the whole solid as one part (unscaled, no depth yet).
    void SetTriData();
    // Output = the front face only.
    void SetFrontTriData();
    // Output = the front face and the side walls (side indices lowered by N); with `useSubmesh`
    // the side walls are the second part.
    void SetFrontAndEdgeTriData(bool useSubmesh);
    // x and y of every output vertex = the base vertex's times the scale.
    void ScaleVertices(float scale);
    // z = depth for the back vertices and the back member of every side pair.
    void SetExtrudeDepth(float depth);
    // Front-only or full vertex count of the built solid.
    int GetVertexCount(bool frontOnly) const;
    // Output vertices [start, start + count) = base vertices times the scale (x and y).
    void CopyAndScale(float scale, int start, int count);

    int glyphIndex() const { return _glyphIndex; }
    bool isVisibleChar() const { return _isVisibleChar; }
    int resolution() const { return _resolution; }
    float scaleFactor() const { return _scaleFactor; }
    float extrudeDepth() const { return _extrudeDepth; }
    int vertexCount() const { return _vertexCount; }
    int triCount() const { return _triCount; }
    int triCount2() const { return _triCount2; }
    const std::vector<orvik::Vector3>& vertices() const { return _vertices; }
    const std::vector<int>& triangles() const { return _triangles; }
    const std::vector<int>& triangles2() const { return _triangles2; }
    const std::vector<orvik::Vector3>& baseVertices() const { return _baseVertices; }
    const std::vector<int>& baseTriangles() const { return _baseTriangles; }
    bool useSubmesh() const { return _useSubmesh; }
    bool useBack() const { return _useBack; }
    bool triDataComputed() const { return _triDataComputed; }
    int frontTriIndex() const { return _frontTriIndex; }
    int frontVertIndex() const { return _frontVertIndex; }
    int xMin() const { return _xMin; }
    int yMin() const { return _yMin; }
    int xMax() const { return _xMax; }
    int yMax() const { return _yMax; }
    int unitsPerEm() const { return _unitsPerEm; }
    bool reverse() const { return _reverse; }
    const std::vector<ContourData>& contourList() const { return _contourList; }

    // ---- supporting operations -----------------------------------------------------------
    static bool IsClockwise(const std::vector<orvik::Vector2>& points);
    static bool PolyContainsPoint(float x, float y, const std::vector<orvik::Vector2>& points);
    static float LineToPointSqrDistance(const orvik::Vector2& a, const orvik::Vector2& b, const orvik::Vector2& p);
    // The flattened outline of a contour (see the class comment); stores the resolution. Empty
    // when the curves would need more than kMaxFlattenedPoints points.
    std::vector<orvik::Vector2> RenderContourPoints(const ContourData& contour, int resolution, bool sortingMode);
    // The step length of a resolution: (units per em / 2, as an integer) / (resolution + 2).
    float StepLength(int resolution) const;

private:
    // As above, emitting at most `budget` points (lowered by what was emitted); false, with
    // nothing emitted, when the contour needs more.
    bool RenderContourPoints(const ContourData& contour, int resolution, bool sortingMode, std::size_t& budget,
                             std::vector<orvik::Vector2>& out);
    void SortPointsList(std::vector<std::vector<orvik::Vector2>>& points, std::vector<std::vector<bool>>& onCurves);
    static void AddTriangle(std::vector<int>& triangles, int v);
    static void AddQuad(std::vector<int>& triangles, int frontA, int backA, int frontB, int backB);

    int _glyphIndex = 0;
    bool _isVisibleChar = false;
    int _resolution = -1;
    float _scaleFactor = -1;
    float _extrudeDepth = -1;
    int _vertexCount = 0, _triCount = 0, _triCount2 = 0;
    std::vector<orvik::Vector3> _baseVertices;
    std::vector<orvik::Vector3> _vertices;
    std::vector<int> _baseTriangles;
    std::vector<int> _triangles, _triangles2;
    bool _useSubmesh = false;
    bool _useBack = false;
    bool _triDataComputed = false;
    int _frontTriIndex = 0;
    int _frontVertIndex = 0;
    int _xMin = 0, _yMin = 0, _xMax = 0, _yMax = 0;
    int _unitsPerEm = 0;
    bool _reverse = false;
    std::vector<ContourData> _contourList;
};

}  // namespace ZR_Text
