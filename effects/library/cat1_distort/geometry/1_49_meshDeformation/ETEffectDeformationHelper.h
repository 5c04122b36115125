#pragma once
// ETEffectDeformationHelper: moves 2D points by the similarity moving-least-squares deformation
// that pairs of control points define (around every evaluation point, the weighted similarity
// transform that best carries the control points onto their partners).
//
// The deformation is evaluated only on a lattice of spacing chip_size_ (5) over the integer
// domain 0 <= x <= W - 1, 0 <= y <= H - 1 (the last row and column always included) and stored
// as displacement samples; every point is then moved by the bilinear blend of the four samples
// of its lattice cell, so the work over the control points does not grow with the number of
// points moved. A point's fractional part takes no part: it comes out as its truncated position
// plus the interpolated displacement.
//
// old_points_ (SetDstPoints) are where the picture is fixed, new_points_ (SetSrcPoints) where
// those positions go: a lattice sample that lies on an old point (truncated) takes its partner
// exactly, the first such pair winning.
//
// Degenerate input: with fewer than two pairs, or when every old point lies at the same place,
// the deformation is the identity (every displacement 0) instead of a division by zero. A
// point outside the domain fails with std::out_of_range naming the point and the domain.
//
// Plain CPU object; no GPU work, no framework dependency. Not thread-safe.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

namespace ET {

enum class E_MovingLeastSquareAlgorithm : std::int32_t { AFFINE = 0, SIMILARITY = 1, RIGID = 2 };

class ETEffectDeformationHelper {
public:
    using Points = std::vector<orvik::Vector2>;

    // H rows by W columns of floats, row y first: at(y, x).
    struct DeltaArray {
        std::int32_t width = 0, height = 0;
        std::vector<float> values;
        float at(std::int32_t y, std::int32_t x) const { return values[static_cast<std::size_t>(y) * width + x]; }
        float& at(std::int32_t y, std::int32_t x) { return values[static_cast<std::size_t>(y) * width + x]; }
        bool empty() const { return values.empty(); }
    };

    ETEffectDeformationHelper() = default;

    // W = size.x, H = size.y, then the three-argument form.
    Points Transform_mesh(const Points& meshPoints, const Points& srcPoints, const Points& dstPoints,
                          const orvik::Vector2Int& size);
    // SetSrcPoints(src), SetDstPoints(dst), CalculateSimilarityDelta, then GenerateMesh(mesh).
    // src and dst of different lengths fail with std::invalid_argument.
    Points Transform_mesh(const Points& meshPoints, const Points& srcPoints, const Points& dstPoints);
    // GridPoints(size, mesh_w, mesh_h).
    static Points Transform_getGrids(const orvik::Vector2Int& size, std::int32_t mesh_w, std::int32_t mesh_h);
    // col x row points, in rows: row i, column j is (j / (col - 1) * w - w / 2, i / (row - 1) * h - h / 2)
    // in single precision, a lattice centred on the origin spanning the whole size. Fewer than two
    // columns or rows fail with std::invalid_argument.
    static Points GridPoints(const orvik::Vector2Int& size, std::int32_t col, std::int32_t row);

    void SetSrcPoints(const Points& points);
    void SetDstPoints(const Points& points);
    // Sizes the delta arrays to H x W (zeros between the samples) and fills every lattice sample;
    // each call replaces all samples of the previous one.
    void CalculateSimilarityDelta();
    // The deformed position of one point; std::out_of_range when its truncated position lies
    // outside the domain (or before any deformation was computed).
    orvik::Vector2 WarpCoord(const orvik::Vector2& point) const;
    // WarpCoord of every point, in order.
    Points GenerateMesh(const Points& points) const;
    // (1 - x)((1 - y) v11 + y v12) + x((1 - y) v21 + y v22).
    static double Interpolate(double x, double y, double v11, double v12, double v21, double v22);

    // Editing on flat arrays x0, y0, x1, y1, ...: W = dst_w, H = dst_h; origin_vertices_ becomes
    // the mesh_w x mesh_h lattice (j / (mesh_w - 1) * img_w, i / (mesh_h - 1) * img_h) plus the
    // first origin control point; the answer is Transform_mesh(origin_vertices_, origin points as
    // src, moved points as dst), flattened. An empty origin list fails with std::out_of_range.
    std::vector<double> DeformEditing(std::int32_t img_w, std::int32_t img_h, std::int32_t dst_w, std::int32_t dst_h,
                                      std::int32_t mesh_w, std::int32_t mesh_h, const std::vector<double>& orgCtrlPoints,
                                      const std::vector<double>& movedCtrlPoints);
    Points DeformEditing(const orvik::Vector2Int& img, const orvik::Vector2Int& dst, std::int32_t mesh_w,
                         std::int32_t mesh_h, const Points& orgCtrlPoints, const Points& movedCtrlPoints);
    // Pairs (x, y) in order; an odd length fails with std::out_of_range.
    static Points DoubleToVectorList(const std::vector<double>& values);
    static std::vector<double> VectorToDoubleList(const Points& points);

    // ---- State (read access) ------------------------------------------------------------------

    std::int32_t dst_width() const { return dst_width_; }
    std::int32_t dst_height() const { return dst_height_; }
    std::int32_t num_points() const { return num_points_; }
    std::int32_t chip_size() const { return chip_size_; }
    E_MovingLeastSquareAlgorithm algorithm() const { return algorithm_; }
    const Points& old_points() const { return old_points_; }
    const Points& new_points() const { return new_points_; }
    const DeltaArray& delta_x() const { return delta_x_; }
    const DeltaArray& delta_y() const { return delta_y_; }
    const Points& origin_vertices() const { return origin_vertices_; }

private:
    // The column tables that every row of the lattice shares.
    void PrepareColumns();
    // The displacements of every sample of row y.
    void SimilarityRow(std::int32_t y);

    // Working arrays of the lattice fit, kept to spare allocations.
    struct RowScratch {
        std::vector<float> x;                // sample columns, padded to groups of four
        std::vector<double> dx2;             // (x - o.x)^2 per control point and column
        std::vector<std::int32_t> hit;       // the control point a sample lies on, or -1
        std::vector<float> w, mu, rx, ry;
    };

    std::int32_t dst_width_ = 0;
    std::int32_t dst_height_ = 0;
    std::int32_t num_points_ = 0;
    std::int32_t chip_size_ = 5;
    Points old_points_;
    Points new_points_;
    DeltaArray delta_x_;
    DeltaArray delta_y_;
    Points origin_ctrl_points;
    Points moved_ctrl_points;
    Points origin_vertices_;
    E_MovingLeastSquareAlgorithm algorithm_ = E_MovingLeastSquareAlgorithm::SIMILARITY;
    std::vector<std::int32_t> sampleColumns_;
    RowScratch row_;
    // old_points_ truncated toward zero, for the test of a sample lying on one.
    Points truncated_old_;
};

}  // namespace ET
