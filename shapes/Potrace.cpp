/*
 * Turns pixels into a bordered binary grid, has the geometry library trace it, and converts the
 * traced paths into lists of lines and Bezier curves. Each traced segment goes through AddCurve,
 * which recognises straight pieces and joins those that continue each other. BinaryToBitmap leads
 * from a grid back to a texture. No state is kept between calls, and traced results are appended
 * to the caller's list.
 */
#include "shapes/Potrace.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/gpu/Texture.h"

namespace ZRCoreRender::Algorithm {

namespace {

using Point = Potrace::Point;

Point Sub(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }
double Dot(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y; }
double Cross(const Point& a, const Point& b) { return a.x * b.y - a.y * b.x; }

// Limit for cross products, not for a distance or an angle, so it tightens with length: against a
// chord 10 long, a control point may lie less than 0.001 off the line.
constexpr double kStraight = 0.01;

// Joined lines get both control points on their start point.
Potrace::Curve LineCurve(const Point& a, const Point& b) {
    return {Potrace::CurveKind::Line, a, a, a, b};
}

}  // namespace

BinaryGrid::BinaryGrid(int width, int height) {
    // Checked before the cast below, where a negative side would turn into a huge cell count.
    if (width < 0 || height < 0)
        throw std::invalid_argument("BinaryGrid: negative size " + std::to_string(width) + "x" + std::to_string(height));
    width_ = width;
    height_ = height;
    cells_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
}

size_t BinaryGrid::Index(int x, int y) const {
    // Each coordinate is checked by itself because the row-major index alone would hide an error:
    // in a grid 3 wide, [3, 0] would land on cell [0, 1].
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        throw std::out_of_range("BinaryGrid: cell [" + std::to_string(x) + ", " + std::to_string(y) +
                                "] outside the " + std::to_string(width_) + "x" + std::to_string(height_) + " grid");
    return static_cast<size_t>(x) + static_cast<size_t>(width_) * static_cast<size_t>(y);
}

BinaryGrid Potrace::TextureDataToBinary(const std::vector<orvik::Color32>& pixels, orvik::Vector2Int size,
                                        int threshold, PotraceTresholdCalculateChannel channel) {
    const int w = size.x, h = size.y;
    if (w < 0 || h < 0)
        throw std::invalid_argument("TextureDataToBinary: negative image size " + std::to_string(w) + "x" +
                                    std::to_string(h));
    if (pixels.size() < static_cast<size_t>(w) * static_cast<size_t>(h))
        throw std::invalid_argument("TextureDataToBinary: " + std::to_string(pixels.size()) + " pixels for a " +
                                    std::to_string(w) + "x" + std::to_string(h) + " image");
    // One extra cell on every side: a 4x3 image gives a 6x5 grid, with pixel (0, 0) in cell (1,
    // 1).
    BinaryGrid grid(w + 2, h + 2);
    const int code = static_cast<int>(channel);
    // With any other channel code the interior stays 0 and just the border is set.
    if (code >= 0 && code <= 3) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const orvik::Color32& p = pixels[static_cast<size_t>(x) + static_cast<size_t>(w) * static_cast<size_t>(y)];
                const int value = code == 0 ? p.r : code == 1 ? p.g : code == 2 ? p.b : p.a;
                // The comparison is strict: with threshold 128, a value of 127 sets the cell and
                // 128 does not.
                grid.Set(x + 1, y + 1, value < threshold);
            }
        }
    }
    for (int y = 0; y < h + 2; ++y) {
        grid.Set(0, y, true);
        grid.Set(w + 1, y, true);
    }
    for (int x = 0; x < w + 2; ++x) {
        grid.Set(x, 0, true);
        grid.Set(x, h + 1, true);
    }
    return grid;
}

std::shared_ptr<orvik::gpu::Texture2D> Potrace::BinaryToBitmap(const BinaryGrid& grid, bool ignoreBorder) {
    const int b = ignoreBorder ? 1 : 0;
    // Without its border a 6x5 grid gives a 4x3 texture, and a grid 2 wide has nothing left and
    // throws.
    const int width = grid.width() - 2 * b, height = grid.height() - 2 * b;
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("BinaryToBitmap: nothing left of a " + std::to_string(grid.width()) + "x" +
                                    std::to_string(grid.height()) + " grid" +
                                    (ignoreBorder ? " without its border" : ""));
    auto texture = orvik::gpu::Texture2D::Create(width, height, orvik::gpu::TextureFormat::RGBA32, "PotraceBitmap");
    std::vector<orvik::Color32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    const orvik::Color32 white{255, 255, 255, 255}, black{0, 0, 0, 255};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(x) + static_cast<size_t>(width) * static_cast<size_t>(y)] =
                grid.Get(x + b, y + b) ? white : black;
    texture->SetPixels32(pixels);
    texture->Apply();
    return texture;
}

void Potrace::potrace_trace(const BinaryGrid& grid, ListOfCurveArrays& output) {
    const PathList plist = orvik::geometry::TraceWithPotrace(grid.width(), grid.height(), grid.cells());
    PathList_to_ListOfCurveArrays(plist, output);
}

void Potrace::PathList_to_ListOfCurveArrays(const PathList& plist, ListOfCurveArrays& output) {
    for (const auto& group : plist) {
        std::vector<std::vector<Curve>> arrays;
        arrays.reserve(group.size());
        for (const auto& path : group) {
            const auto& curve = path.curve;
            // The smallest of the three counts bounds the loop, so a short tag or point array is
            // not read past its end; a negative n counts as 0.
            const size_t n = std::min({static_cast<size_t>(std::max(curve.n, 0)), curve.tag.size(), curve.c.size()});
            std::vector<Curve> curves;
            if (n > 0) {
                // The path is closed, so its first segment starts where the last one ends.
                Point a = curve.c[n - 1][2];
                for (size_t i = 0; i < n; ++i) {
                    const auto& c = curve.c[i];
                    // A corner is two straight pieces meeting at c[1]; c[0] is not used. Control
                    // points placed on the ends make both cross products in AddCurve zero, so each
                    // piece is taken as a line.
                    if (curve.tag[i] == orvik::geometry::kTraceTagCorner) {
                        AddCurve(curves, a, a, c[1], c[1]);
                        AddCurve(curves, c[1], c[1], c[2], c[2]);
                    } else {
                        AddCurve(curves, a, c[0], c[1], c[2]);
                    }
                    a = c[2];
                }
            }
            // AddCurve joins neighbours in list order only, so a line split by the path's starting
            // point is joined here. Last (0,0) to (4,0) and first (4,0) to (9,0) give a dot
            // product of -20 and a cross product of 0, and become (0,0) to (9,0). For a lone line
            // the dot product is 0, so it is not removed.
            if (!curves.empty() && curves.front().Kind == CurveKind::Line && curves.back().Kind == CurveKind::Line) {
                const Curve first = curves.front(), last = curves.back();
                if (Dot(Sub(last.A, last.B), Sub(first.B, last.B)) < 0 &&
                    std::fabs(Cross(Sub(first.B, first.A), Sub(last.B, last.A))) < kStraight) {
                    curves.front() = LineCurve(last.A, first.B);
                    curves.pop_back();
                }
            }
            // A path without segments still adds an empty list, which keeps the positions within
            // the group in step with the traced paths.
            arrays.push_back(std::move(curves));
        }
        output.push_back(std::move(arrays));
    }
}

void Potrace::AddCurve(std::vector<Curve>& curves, Point a, Point controlA, Point controlB, Point b) {
    const Point chord = Sub(b, a);
    // Only the sideways offset of the control points from the chord counts, not where they lie
    // along it.
    const bool straight = std::fabs(Cross(Sub(controlA, a), chord)) < kStraight &&
                          std::fabs(Cross(Sub(controlB, b), chord)) < kStraight;
    if (!straight) {
        curves.push_back({CurveKind::Bezier, a, controlA, controlB, b});
        return;
    }
    if (!curves.empty() && curves.back().Kind == CurveKind::Line) {
        const Point p = curves.back().A, q = curves.back().B;
        // Expects the new piece to start at q, as the caller arranges. The negative dot product
        // means b lies onward from q: with p = (0,0) and q = (4,0), b = (9,0) gives -20 and
        // extends the line, while b = (2,0) gives 8 and stays a separate line running back.
        if (std::fabs(Cross(Sub(q, p), chord)) < kStraight && Dot(Sub(p, q), Sub(b, q)) < 0) {
            curves.back() = LineCurve(p, b);
            return;
        }
    }
    // A line that is not joined keeps the control points it was given.
    curves.push_back({CurveKind::Line, a, controlA, controlB, b});
}

}  // namespace ZRCoreRender::Algorithm
