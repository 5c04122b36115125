/*
 * Computes a displacement field from pairs of control points and moves points by it.
 * Transform_mesh runs the whole sequence: it stores both point lists, fits the displacement at the
 * lattice samples, then reads the field once per mesh point. DeformEditing builds a mesh of its
 * own from the first origin control point and goes through the same sequence. The fit leaves its
 * result in delta_x_ and delta_y_, which WarpCoord only reads, so the control points and the size
 * must be set before the fit, and the fit run again after either changes.
 */
#include "effects/library/cat1_distort/geometry/1_49_meshDeformation/ETEffectDeformationHelper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "common/NumberText.h"

namespace ET {
namespace deformation_detail {

// Added to each squared distance, so a sample exactly on a control point gets the large but finite
// weight 1e8 instead of 1 / 0.
constexpr float kEpsilon = 1e-8f;

// Four samples at a time (the compiler's vector extension; plain IEEE lane arithmetic).
typedef float V4f __attribute__((vector_size(16)));
// Four doubles, one for each lane of V4f, so converting between the two types keeps the lanes in
// place.
typedef double V4d __attribute__((vector_size(32)));

// The copy needs no alignment, and a std::vector<float> promises none for 16-byte groups.
V4f Load4f(const float* p) {
    V4f v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
// Into an out parameter: a 32-byte vector is returned in AVX registers only when AVX is
// enabled, so returning one by value would tie the function's ABI to the target flags.
void Load4d(V4d& v, const double* p) { std::memcpy(&v, p, sizeof v); }
void Store4f(float* p, const V4f& v) { std::memcpy(p, &v, sizeof v); }

std::string PointText(const orvik::Vector2& p) {
    return "(" + orvik::NumberText::FormatSingleGeneral(p.x) + ", " + orvik::NumberText::FormatSingleGeneral(p.y) + ")";
}

// True when every point lies exactly where the first one does (no spread to fit a similarity to).
bool AllCoincide(const ETEffectDeformationHelper::Points& points) {
    // The comparison is exact, and front() is only reached inside the loop, so an empty list
    // returns true without touching it. A NaN coordinate compares unequal and gives false.
    for (const orvik::Vector2& p : points)
        if (p.x != points.front().x || p.y != points.front().y) return false;
    return true;
}

}  // namespace deformation_detail

using namespace deformation_detail;

ETEffectDeformationHelper::Points ETEffectDeformationHelper::Transform_mesh(const Points& meshPoints,
                                                                            const Points& srcPoints,
                                                                            const Points& dstPoints,
                                                                            const orvik::Vector2Int& size) {
    // The size is kept in the object, so later calls of the three-argument form go on using it.
    dst_width_ = size.x;
    dst_height_ = size.y;
    return Transform_mesh(meshPoints, srcPoints, dstPoints);
}

ETEffectDeformationHelper::Points ETEffectDeformationHelper::Transform_mesh(const Points& meshPoints,
                                                                            const Points& srcPoints,
                                                                            const Points& dstPoints) {
    // Checked before anything is stored, so a mismatch leaves the earlier control points and
    // displacements in place.
    if (srcPoints.size() != dstPoints.size())
        throw std::invalid_argument("ETEffectDeformationHelper::Transform_mesh: " + std::to_string(srcPoints.size()) +
                                    " src points against " + std::to_string(dstPoints.size()) + " dst points");
    SetSrcPoints(srcPoints);
    SetDstPoints(dstPoints);
    CalculateSimilarityDelta();
    return GenerateMesh(meshPoints);
}

ETEffectDeformationHelper::Points ETEffectDeformationHelper::Transform_getGrids(const orvik::Vector2Int& size,
                                                                                std::int32_t mesh_w,
                                                                                std::int32_t mesh_h) {
    return GridPoints(size, mesh_w, mesh_h);
}

ETEffectDeformationHelper::Points ETEffectDeformationHelper::GridPoints(const orvik::Vector2Int& size, std::int32_t col,
                                                                        std::int32_t row) {
    // With one column or row the divisor col - 1 or row - 1 below would be 0.
    if (col < 2 || row < 2)
        throw std::invalid_argument("ETEffectDeformationHelper::GridPoints: a lattice needs at least 2 columns and 2 rows, got " +
                                    std::to_string(col) + " x " + std::to_string(row));
    // For size 100 x 50 with 3 columns and 2 rows, x takes -50, 0, 50 and y takes -25, 25.
    // WarpCoord rejects points that truncate below 0, so this centred lattice has to be shifted
    // before it can go through GenerateMesh.
    const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
    Points grid;
    grid.reserve(static_cast<std::size_t>(col) * static_cast<std::size_t>(row));
    for (std::int32_t i = 0; i < row; ++i)
        for (std::int32_t j = 0; j < col; ++j)
            grid.emplace_back(static_cast<float>(j) / static_cast<float>(col - 1) * w - w / 2.0f,
                              static_cast<float>(i) / static_cast<float>(row - 1) * h - h / 2.0f);
    return grid;
}

void ETEffectDeformationHelper::SetSrcPoints(const Points& points) {
    // Both setters write the count, so the later call decides it; CalculateSimilarityDelta
    // compares the two lists before it relies on it.
    num_points_ = static_cast<std::int32_t>(points.size());
    new_points_ = points;
}

void ETEffectDeformationHelper::SetDstPoints(const Points& points) {
    num_points_ = static_cast<std::int32_t>(points.size());
    old_points_ = points;
}

void ETEffectDeformationHelper::CalculateSimilarityDelta() {
    // Below two points the identity branch is taken and neither list is indexed, so their lengths
    // matter only from two on.
    if (num_points_ >= 2 && old_points_.size() != new_points_.size())
        throw std::invalid_argument("ETEffectDeformationHelper::CalculateSimilarityDelta: " +
                                    std::to_string(new_points_.size()) + " src points against " +
                                    std::to_string(old_points_.size()) + " dst points");
    // A negative size counts as 0. The arrays are then empty and WarpCoord throws for every point.
    const std::int32_t W = std::max(dst_width_, 0), H = std::max(dst_height_, 0);
    // Only lattice samples are ever written, and each call writes every one of them, so cells
    // between samples stay 0 in arrays of the same size: those are reused instead of cleared.
    const std::size_t cells = static_cast<std::size_t>(W) * static_cast<std::size_t>(H);
    if (delta_x_.width != W || delta_x_.height != H || delta_x_.values.size() != cells) {
        delta_x_.width = delta_y_.width = W;
        delta_x_.height = delta_y_.height = H;
        delta_x_.values.assign(cells, 0.0f);
        delta_y_.values.assign(cells, 0.0f);
    }
    const std::int32_t c = chip_size_;
    std::vector<std::int32_t>& xs = sampleColumns_;
    std::vector<std::int32_t> ys;
    xs.clear();
    // The loop stops short of W - 1, which is then appended once, so no column appears twice. With
    // W = 12 and a spacing of 5 the columns are 0, 5, 10, 11; with W = 11 they are 0, 5, 10; with
    // W = 1 just 0. WarpCoord relies on the same spacing to find its corners.
    for (std::int32_t x = 0; x < W - 1; x += c) xs.push_back(x);
    if (W > 0) xs.push_back(W - 1);
    for (std::int32_t y = 0; y < H - 1; y += c) ys.push_back(y);
    if (H > 0) ys.push_back(H - 1);

    bool identity = num_points_ < 2;
    // All fixed points in one place leave nothing to fit: the identity, not 0 / 0.
    if (!identity && AllCoincide(old_points_)) identity = true;
    // The zeros have to be written out, because reused arrays may still hold the displacements of
    // an earlier call.
    if (identity) {
        for (const std::int32_t y : ys)
            for (const std::int32_t x : xs) delta_x_.at(y, x) = delta_y_.at(y, x) = 0.0f;
        return;
    }
    truncated_old_.clear();
    for (const orvik::Vector2& o : old_points_) truncated_old_.emplace_back(std::trunc(o.x), std::trunc(o.y));
    // Needs sampleColumns_ and old_points_ in their final state, and must precede the rows, which
    // read its tables. The rows themselves do not depend on one another.
    PrepareColumns();
    for (const std::int32_t y : ys) SimilarityRow(y);
}

void ETEffectDeformationHelper::PrepareColumns() {
    // The sample columns padded to whole groups of four (the padding repeats the last column and
    // is never stored), and (x - o.x)^2 per control point and column, which every row shares.
    const std::vector<std::int32_t>& xs = sampleColumns_;
    // mp rounds m up to a multiple of four: 6 columns give 8 entries, the last two repeating
    // column 5 of the list. With m = 0, mp is 0 too, and the m - 1 below is never evaluated.
    const std::size_t n = static_cast<std::size_t>(num_points_), m = xs.size(), mp = (m + 3) / 4 * 4;
    row_.x.resize(mp);
    for (std::size_t i = 0; i < mp; ++i) row_.x[i] = static_cast<float>(xs[std::min(i, m - 1)]);
    row_.dx2.resize(n * mp);
    for (std::size_t k = 0; k < n; ++k)
        for (std::size_t i = 0; i < mp; ++i) {
            const float dx = row_.x[i] - old_points_[k].x;
            row_.dx2[k * mp + i] = static_cast<double>(dx) * dx;
        }
}

// Two passes over the control points per group: the first finds the weights and both weighted
// centroids, and the next ones need the centroid to measure offsets from it. Samples that lie on a
// control point are fitted as well, but their result is replaced when the row is stored.
void ETEffectDeformationHelper::SimilarityRow(std::int32_t y) {
    // The fit of every sample of row y, four samples at a time. Each sample's sums run over the
    // control points in order with the same single and double roundings as the fit of one sample:
    // the groups only let independent samples share instructions.
    const std::size_t n = static_cast<std::size_t>(num_points_);
    const std::vector<std::int32_t>& xs = sampleColumns_;
    const std::size_t m = xs.size(), mp = row_.x.size();
    const float fy = static_cast<float>(y);
    RowScratch& r = row_;
    // Reset for each row, since the array still holds the hits of the row before.
    r.hit.assign(m, -1);
    for (std::size_t k = 0; k < n; ++k) {
        // An old point (10.7, 5.2) truncates to (10, 5) and hits the sample there. One that
        // truncates to (7, 5) hits nothing unless column 7 happens to be the last, and then acts
        // through its weight alone.
        if (truncated_old_[k].y != fy) continue;
        const float tx = truncated_old_[k].x;
        for (std::size_t i = 0; i < m; ++i)
            if (static_cast<float>(xs[i]) == tx && r.hit[i] < 0) r.hit[i] = static_cast<std::int32_t>(k);
    }
    r.w.resize(n * mp);
    r.rx.resize(mp);
    r.ry.resize(mp);
    r.mu.resize(mp);
    const V4d eps = V4d{} + static_cast<double>(kEpsilon);
    for (std::size_t b = 0; b < mp; b += 4) {
        V4f sumW{}, sumWox{}, sumWoy{}, sumWqx{}, sumWqy{};
        for (std::size_t k = 0; k < n; ++k) {
            const orvik::Vector2 o = old_points_[k], q = new_points_[k];
            const float dy = fy - o.y;
            V4d dx2;
            Load4d(dx2, &r.dx2[k * mp + b]);
            // The sum is kept in double: in single precision 1e-8 would vanish beside a distance
            // such as 25. At distance 5 the weight is about 1 / 25 = 0.04, rounded to single only
            // after the division.
            const V4d d2 = dx2 + static_cast<double>(dy) * dy + eps;
            const V4f w = __builtin_convertvector(1.0 / d2, V4f);
            Store4f(&r.w[k * mp + b], w);
            sumW += w;
            sumWox += w * o.x;
            sumWoy += w * o.y;
            sumWqx += w * q.x;
            sumWqy += w * q.y;
        }
        const V4f pStarX = sumWox / sumW, pStarY = sumWoy / sumW;
        // mu is the weighted sum of squared distances of the old points from their centroid, the
        // divisor that normalises the rotation and scale below.
        V4f mu{};
        for (std::size_t k = 0; k < n; ++k) {
            const V4f w = Load4f(&r.w[k * mp + b]);
            const V4f px = old_points_[k].x - pStarX, py = old_points_[k].y - pStarY;
            mu += w * (px * px + py * py);
        }
        const V4f vx = Load4f(&r.x[b]) - pStarX, vy = fy - pStarY;
        // The result starts at the weighted centroid of the new points; the loop adds the rotated
        // and scaled offset of the sample from pStar.
        V4f rx = sumWqx / sumW, ry = sumWqy / sumW;
        for (std::size_t k = 0; k < n; ++k) {
            const orvik::Vector2 o = old_points_[k], q = new_points_[k];
            const V4f w = Load4f(&r.w[k * mp + b]);
            const V4f px = o.x - pStarX, py = o.y - pStarY;
            // A is the dot product and B the cross product of the two offsets. The raw q can be
            // used without subtracting its centroid, because the weighted offsets px, py sum to
            // zero up to rounding. Example: old points (0, 0), (2, 0), new points (0, 0), (4, 0),
            // sample (1, 1). The weights are equal, pStar is (1, 0), B is -1 and 1, s is 1/2, and
            // the result is (2, 2), a scale by 2.
            const V4f A = px * vx + py * vy;
            const V4f B = px * vy - py * vx;
            // Lanes cannot branch, so a lane whose mu is 0 still divides; the storing loop tests
            // mu and ignores that lane's rx and ry.
            const V4f s = w / mu;
            rx += s * (A * q.x - B * q.y);
            ry += s * (A * q.y + B * q.x);
        }
        Store4f(&r.rx[b], rx);
        Store4f(&r.ry[b], ry);
        Store4f(&r.mu[b], mu);
    }
    // Runs to m, not mp, which drops the padding lanes.
    for (std::size_t i = 0; i < m; ++i) {
        const std::int32_t x = xs[i];
        float dx = 0.0f, dy = 0.0f;
        if (r.hit[i] >= 0) {
            // An old point (10.7, 5.2) with partner (20, 8) gives sample (10, 5) the displacement
            // (10, 3).
            const orvik::Vector2& q = new_points_[static_cast<std::size_t>(r.hit[i])];
            dx = q.x - static_cast<float>(x);
            dy = q.y - fy;
        } else if (r.mu[i] != 0.0f) {
            dx = r.rx[i] - static_cast<float>(x);
            dy = r.ry[i] - fy;
        }
        // A fit that still ends up undefined (weights underflowing) leaves the sample in place.
        if (!std::isfinite(dx) || !std::isfinite(dy)) dx = dy = 0.0f;
        delta_x_.at(y, x) = dx;
        delta_y_.at(y, x) = dy;
    }
}

orvik::Vector2 ETEffectDeformationHelper::WarpCoord(const orvik::Vector2& point) const {
    // The domain comes from the arrays, not from dst_width_ and dst_height_, so it matches the
    // last fit even if the size has been set since.
    const std::int32_t W = delta_x_.width, H = delta_x_.height;
    // Truncation goes toward zero, so x = -0.5 counts as column 0 and is accepted, while x = -1 is
    // rejected.
    const double tx = std::trunc(static_cast<double>(point.x)), ty = std::trunc(static_cast<double>(point.y));
    // NaN fails these comparisons as well.
    if (delta_x_.empty() || !(tx >= 0.0 && tx <= W - 1.0 && ty >= 0.0 && ty <= H - 1.0))
        throw std::out_of_range("ETEffectDeformationHelper::WarpCoord: the point " + PointText(point) +
                                " lies outside the deformation domain 0..W-1 x 0..H-1 of " + std::to_string(W) +
                                " x " + std::to_string(H));
    // The conversion to integer is defined only because the range test has already passed.
    const std::int32_t xi = static_cast<std::int32_t>(tx), yi = static_cast<std::int32_t>(ty);
    const std::int32_t c = chip_size_;
    const std::int32_t rx = xi % c, ry = yi % c;
    // The sample at or before the point: xi = 12 with a spacing of 5 gives rx = 2 and x0 = 10.
    const std::int32_t x0 = xi - rx, y0 = yi - ry;
    std::int32_t x1, y1, cellW, cellH;
    if (x0 + c < W) {
        x1 = x0 + c;
        cellW = c;
    } else {
        // No full cell is left, so the far corner is the last column, which is always sampled. If
        // x0 is that column itself, as for W = 11 and xi = 10, both corners coincide and cellW is
        // 1, which keeps the division below defined.
        x1 = W - 1;
        cellW = W - x0;
    }
    if (y0 + c < H) {
        y1 = y0 + c;
        cellH = c;
    } else {
        y1 = H - 1;
        cellH = H - y0;
    }
    const double fx = static_cast<double>(rx) / cellW, fy = static_cast<double>(ry) / cellH;
    const auto blend = [&](const DeltaArray& D) {
        // Interpolate takes the lower left corner second and the upper right one third; swapping
        // them would exchange the roles of fx and fy.
        return static_cast<float>(Interpolate(fx, fy, D.at(y0, x0), D.at(y1, x0), D.at(y0, x1), D.at(y1, x1)));
    };
    return {static_cast<float>(xi) + blend(delta_x_), static_cast<float>(yi) + blend(delta_y_)};
}

// One point outside the domain throws out of the loop, so the caller gets no partial mesh.
ETEffectDeformationHelper::Points ETEffectDeformationHelper::GenerateMesh(const Points& points) const {
    Points out;
    out.reserve(points.size());
    for (const orvik::Vector2& p : points) out.push_back(WarpCoord(p));
    return out;
}

double ETEffectDeformationHelper::Interpolate(double x, double y, double v11, double v12, double v21, double v22) {
    // At x = 0.4, y = 0 with v11 = 1 and v21 = 6 the blend is 0.6 * 1 + 0.4 * 6 = 3.
    return (1 - x) * ((1 - y) * v11 + y * v12) + x * ((1 - y) * v21 + y * v22);
}

std::vector<double> ETEffectDeformationHelper::DeformEditing(std::int32_t img_w, std::int32_t img_h, std::int32_t dst_w,
                                                             std::int32_t dst_h, std::int32_t mesh_w, std::int32_t mesh_h,
                                                             const std::vector<double>& orgCtrlPoints,
                                                             const std::vector<double>& movedCtrlPoints) {
    // Both lists are converted before the other overload starts, so an odd length throws before
    // any member changes. Coordinates are rounded to single precision here.
    return VectorToDoubleList(DeformEditing({img_w, img_h}, {dst_w, dst_h}, mesh_w, mesh_h,
                                            DoubleToVectorList(orgCtrlPoints), DoubleToVectorList(movedCtrlPoints)));
}

ETEffectDeformationHelper::Points ETEffectDeformationHelper::DeformEditing(const orvik::Vector2Int& img,
                                                                           const orvik::Vector2Int& dst,
                                                                           std::int32_t mesh_w, std::int32_t mesh_h,
                                                                           const Points& orgCtrlPoints,
                                                                           const Points& movedCtrlPoints) {
    dst_width_ = dst.x;
    dst_height_ = dst.y;
    origin_ctrl_points = orgCtrlPoints;
    moved_ctrl_points = movedCtrlPoints;
    if (origin_ctrl_points.empty())
        throw std::out_of_range("ETEffectDeformationHelper::DeformEditing: no origin control point to place the lattice at");
    if (mesh_w < 2 || mesh_h < 2)
        throw std::invalid_argument("ETEffectDeformationHelper::DeformEditing: a lattice needs at least 2 columns and 2 rows, got " +
                                    std::to_string(mesh_w) + " x " + std::to_string(mesh_h));
    // With first.x = 20, img.x = 100 and mesh_w = 3 the columns lie at 20, 70 and 120. Each vertex
    // must fall inside the dst domain, or WarpCoord throws.
    const orvik::Vector2 first = origin_ctrl_points.front();
    origin_vertices_.clear();
    origin_vertices_.reserve(static_cast<std::size_t>(mesh_w) * static_cast<std::size_t>(mesh_h));
    for (std::int32_t i = 0; i < mesh_h; ++i)
        for (std::int32_t j = 0; j < mesh_w; ++j)
            origin_vertices_.emplace_back(
                static_cast<float>(j) / static_cast<float>(mesh_w - 1) * static_cast<float>(img.x) + first.x,
                static_cast<float>(i) / static_cast<float>(mesh_h - 1) * static_cast<float>(img.y) + first.y);
    // The origin points go in as src and the moved ones as dst, so a vertex near a moved point is
    // carried back toward its origin point.
    return Transform_mesh(origin_vertices_, origin_ctrl_points, moved_ctrl_points);
}

ETEffectDeformationHelper::Points ETEffectDeformationHelper::DoubleToVectorList(const std::vector<double>& values) {
    // The loop below reads values[i + 1], which exists for every i only when the length is even.
    if (values.size() % 2 != 0)
        throw std::out_of_range("ETEffectDeformationHelper::DoubleToVectorList: " + std::to_string(values.size()) +
                                " values do not make (x, y) pairs");
    Points points;
    points.reserve(values.size() / 2);
    for (std::size_t i = 0; i < values.size(); i += 2)
        points.emplace_back(static_cast<float>(values[i]), static_cast<float>(values[i + 1]));
    return points;
}

std::vector<double> ETEffectDeformationHelper::VectorToDoubleList(const Points& points) {
    std::vector<double> values;
    values.reserve(points.size() * 2);
    for (const orvik::Vector2& p : points) {
        values.push_back(p.x);
        values.push_back(p.y);
    }
    return values;
}

}  // namespace ET
