#pragma once
// Potrace: feeds an image to the outline tracer and turns its paths into curve arrays for vector
// shapes. An image channel is thresholded into a boolean grid with a one-cell border, the grid can
// be shown as a black-and-white texture, and a traced path list becomes, per group (an outer path
// with its holes), one array of line and Bezier curves per path, straight pieces merged.
//
// Nothing in the engine calls these yet; they prepare an image-to-outline path for shapes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry/PotraceTracing.h"
#include "platform/math/Color.h"
#include "platform/math/Vector.h"

namespace orvik::gpu {
class Texture2D;
}

namespace ZRCoreRender::Algorithm {

// The pixel channel compared with the threshold.
enum class PotraceTresholdCalculateChannel { R = 0, G = 1, B = 2, A = 3 };

// A two-dimensional array of booleans indexed [x, y], all false when made.
class BinaryGrid {
public:
    BinaryGrid() = default;
    BinaryGrid(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Throws std::out_of_range outside the grid.
    bool Get(int x, int y) const { return cells_[Index(x, y)] != 0; }
    void Set(int x, int y, bool value) { cells_[Index(x, y)] = value ? 1 : 0; }
    // Cell [x, y] at x + width * y, 1 for true.
    const std::vector<std::uint8_t>& cells() const { return cells_; }

private:
    size_t Index(int x, int y) const;

    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> cells_;
};

class Potrace {
public:
    using Point = orvik::geometry::TracePoint;
    // The tracer's output: groups of paths, each path's curve with a tag per segment (1 a corner)
    // and three control points per segment, the third its end.
    using PathList = orvik::geometry::TracePathList;

    enum class CurveKind { Line = 0, Bezier = 1 };

    struct Curve {
        CurveKind Kind = CurveKind::Line;
        Point A;
        Point ControlPointA;
        Point ControlPointB;
        Point B;
        bool operator==(const Curve&) const = default;
    };

    // Per group, one array of curves per path.
    using ListOfCurveArrays = std::vector<std::vector<std::vector<Curve>>>;

    // The (w + 2) x (h + 2) grid of a w x h image (pixel (x, y) at x + w * y): cell [x + 1, y + 1]
    // is true when the channel byte is below the threshold (a channel code outside 0 ... 3 leaves
    // every inner cell false), and the one-cell border is true. Throws std::invalid_argument when
    // the size is negative or the pixels are fewer than w * h.
    static BinaryGrid TextureDataToBinary(const std::vector<orvik::Color32>& pixels, orvik::Vector2Int size,
                                          int threshold, PotraceTresholdCalculateChannel channel);

    // A new RGBA 8-bit texture of the grid (less the border when ignoreBorder): pixel (x, y) is
    // opaque white where the cell is true, opaque black elsewhere; written and uploaded. Needs the
    // GPU device. Throws std::invalid_argument when nothing would be left of the grid.
    static std::shared_ptr<orvik::gpu::Texture2D> BinaryToBitmap(const BinaryGrid& grid, bool ignoreBorder);

    // Traces the grid's true cells with the tracer's default parameters and appends the curves
    // of the resulting path list to the output (see PathList_to_ListOfCurveArrays).
    static void potrace_trace(const BinaryGrid& grid, ListOfCurveArrays& output);

    // Appends to the output one list per group, holding one array of curves per path: corners
    // become two straight pieces, other segments a Bezier; straight pieces in a row are merged, and
    // a closing line that runs on into the first line is merged into it.
    static void PathList_to_ListOfCurveArrays(const PathList& plist, ListOfCurveArrays& output);

    // Appends one segment from a to b. A straight piece (both control points within 0.01 of the
    // chord, as cross products) that continues the previous line forwards extends that line
    // instead.
    static void AddCurve(std::vector<Curve>& curves, Point a, Point controlA, Point controlB, Point b);
};

}  // namespace ZRCoreRender::Algorithm
