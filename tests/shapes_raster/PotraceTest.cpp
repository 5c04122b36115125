// Raster outline tools: image channel to boolean grid, grid to texture, traced paths to curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/gpu/Texture.h"
#include "shapes/Potrace.h"
#include "support/PixelReadback.h"

namespace potrace_test {

using orvik::Color32;
using orvik::Vector2Int;
using ZRCoreRender::Algorithm::BinaryGrid;
using ZRCoreRender::Algorithm::Potrace;
using ZRCoreRender::Algorithm::PotraceTresholdCalculateChannel;
using Channel = PotraceTresholdCalculateChannel;
using Curve = Potrace::Curve;
using Kind = Potrace::CurveKind;
using Point = Potrace::Point;

namespace {

// The grid as rows of '#' (true) and '.' (false), top row = highest y, for readable failures.
std::string Picture(const BinaryGrid& grid) {
    std::string out;
    for (int y = grid.height() - 1; y >= 0; --y) {
        for (int x = 0; x < grid.width(); ++x) out += grid.Get(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

// Each rectangle flips its cells instead of setting them, so a later one nested in an earlier one
// cuts a hole and a third inside that hole sets cells again. With {1, 1, 41, 41}, {9, 9, 33, 33}
// and {19, 19, 23, 23}, cell (5, 5) is flipped once and ends true, (10, 10) twice and ends false,
// (20, 20) three times and ends true. The order of the list does not matter. This relies on a new
// grid being all false, and nothing is clipped, so the rectangles have to lie within w x h.
BinaryGrid GridWithRects(int w, int h, const std::vector<std::array<int, 4>>& rects /* x0, y0, x1, y1 (excl.) */) {
    BinaryGrid grid(w, h);
    for (const auto& r : rects)
        for (int y = r[1]; y < r[3]; ++y)
            for (int x = r[0]; x < r[2]; ++x) grid.Set(x, y, !grid.Get(x, y));
    return grid;
}

// Both helpers pass the points by position in the order of travel: start, control point near the
// start, control point near the end, end. They depend on Curve taking its values in that same
// order; a change there would swap points without a compile error, as all four have one type.
Curve Line(Point a, Point ca, Point cb, Point b) { return {Kind::Line, a, ca, cb, b}; }
Curve Bezier(Point a, Point ca, Point cb, Point b) { return {Kind::Bezier, a, ca, cb, b}; }

std::string Describe(const std::vector<Curve>& curves) {
    std::string out;
    for (const Curve& c : curves) {
        out += c.Kind == Kind::Line ? "L " : "B ";
        // std::to_string prints six decimals, so two curves that differ by less than that look the
        // same in a failure message although the comparison told them apart.
        for (const Point& p : {c.A, c.ControlPointA, c.ControlPointB, c.B})
            out += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") ";
        out += "\n";
    }
    return out;
}

// The tolerance holds for each axis by itself, so the accepted area is a square around b. A NaN
// coordinate makes the comparison false, which fails the check that called this.
bool Near(const Point& a, const Point& b, double eps = 1e-6) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

// The curves are all lines, form a closed chain, and their ends visit the corners in order (in
// either direction, from any start).
void ExpectClosedPolygon(const std::vector<Curve>& curves, const std::vector<Point>& corners) {
    // A fatal assertion here leaves only this helper; the calling test runs on. The equal sizes
    // are what lets the search below use one index for both lists. Two empty lists pass this line
    // but fail at the end, because no start is tried and found stays false.
    ASSERT_EQ(curves.size(), corners.size()) << Describe(curves);
    for (size_t i = 0; i < curves.size(); ++i) {
        EXPECT_EQ(curves[i].Kind, Kind::Line) << "curve " << i << "\n" << Describe(curves);
        // Adding the size before taking 1 away keeps the unsigned index from wrapping at i = 0,
        // where it picks the last curve. That first step is the one that proves the chain is
        // closed.
        EXPECT_TRUE(Near(curves[i].A, curves[(i + curves.size() - 1) % curves.size()].B))
            << "curve " << i << " does not start where the previous one ends\n" << Describe(curves);
    }
    const size_t n = corners.size();
    bool found = false;
    // The tracer is free to choose its first corner and its direction, so every rotation of the
    // expected corners is tried both forwards and backwards.
    for (size_t start = 0; start < n && !found; ++start) {
        for (int dir : {1, -1}) {
            bool all = true;
            // Adding n keeps the index from going below zero when walking backwards. With n = 4,
            // start = 1 and dir = -1, the steps i = 0 to 3 give 5, 4, 3, 2, which are corners 1,
            // 0, 3, 2. Only the end B is compared, as the chain check above already ties each
            // start to the end before it.
            for (size_t i = 0; i < n && all; ++i)
                all = Near(curves[i].B, corners[(start + n + dir * static_cast<long>(i)) % n]);
            // The earlier result is kept, because the backward pass runs even after the forward
            // one has matched and would otherwise overwrite it.
            found = found || all;
        }
    }
    EXPECT_TRUE(found) << "ends do not visit the corners in order\n" << Describe(curves);
}

}  // namespace

// ---- TextureDataToBinary ----

TEST(PotraceTextureDataToBinary, OnePixelImageGivesThreeByThreeGridWithOnlyTheCentreComputed) {
    struct Case {
        Color32 pixel;
        int threshold;
        Channel channel;
        bool centre;
    };
    // In the rows with thresholds 100 and 128, at least one other channel would give the opposite
    // answer, so reading the wrong channel shows up. The two rows with unknown codes use an
    // all-zero pixel with threshold 256: each real channel would give true there, so false can
    // only come from the code being rejected.
    const Case cases[] = {
        {{10, 200, 200, 200}, 128, Channel::R, true},     // 10 < 128
        {{128, 0, 0, 0}, 128, Channel::R, false},         // not below: equal
        {{127, 255, 255, 255}, 128, Channel::R, true},
        {{200, 50, 200, 200}, 100, Channel::G, true},
        {{200, 50, 200, 200}, 100, Channel::B, false},
        {{200, 200, 50, 200}, 100, Channel::B, true},
        {{50, 50, 50, 200}, 100, Channel::A, false},
        {{200, 200, 200, 50}, 100, Channel::A, true},
        {{0, 0, 0, 0}, 0, Channel::R, false},             // threshold 0: nothing is below
        {{255, 255, 255, 255}, 256, Channel::A, true},    // threshold 256: everything is below
        {{0, 0, 0, 0}, 256, static_cast<Channel>(4), false},   // unknown channel code
        {{0, 0, 0, 0}, 256, static_cast<Channel>(-1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pixel " + std::to_string(c.pixel.r) + "," + std::to_string(c.pixel.g) + "," +
                     std::to_string(c.pixel.b) + "," + std::to_string(c.pixel.a) + " threshold " +
                     std::to_string(c.threshold) + " channel " + std::to_string(static_cast<int>(c.channel)));
        const BinaryGrid grid = Potrace::TextureDataToBinary({c.pixel}, {1, 1}, c.threshold, c.channel);
        ASSERT_EQ(grid.width(), 3);
        ASSERT_EQ(grid.height(), 3);
        // The eight outer cells are expected to be true in every case, also for bright pixels and
        // unknown channel codes, which shows that the threshold test does not reach the border.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(grid.Get(x, y), (x == 1 && y == 1) ? c.centre : true) << x << "," << y << "\n" << Picture(grid);
    }
}

TEST(PotraceTextureDataToBinary, PixelXYLandsInCellXPlusOneYPlusOne) {
    // A 3 x 2 image (pixel (x, y) at x + 3y), dark where marked: (2, 0) and (0, 1).
    const Color32 dark{0, 0, 0, 255}, light{255, 255, 255, 255};
    const std::vector<Color32> pixels = {light, light, dark,   // y = 0
                                         dark, light, light};  // y = 1
    // These are the lowest and highest thresholds that still separate 0 from 255. At 0 the dark
    // pixels would no longer be below it, and at 256 the light ones would be.
    for (int threshold : {1, 255}) {
        const BinaryGrid grid = Potrace::TextureDataToBinary(pixels, {3, 2}, threshold, Channel::G);
        ASSERT_EQ(grid.width(), 5);
        ASSERT_EQ(grid.height(), 4);
        // Picture prints the highest y first, so the image rows appear upside down compared with
        // the pixel list. The second line is cell row 2, which is pixel row 1 with its dark pixel
        // in cell (1, 2); the third is pixel row 0 with its dark pixel in cell (3, 1).
        const std::string expected =
            "#####\n"
            "##..#\n"
            "#..##\n"
            "#####\n";
        EXPECT_EQ(Picture(grid), expected) << "threshold " << threshold;
    }
}

TEST(PotraceTextureDataToBinary, TooFewPixelsIsAnError) {
    // A 3 x 2 image needs six pixels and gets five.
    EXPECT_THROW(Potrace::TextureDataToBinary(std::vector<Color32>(5), {3, 2}, 128, Channel::R), std::invalid_argument);
    // The product of -1 and 2 is -2, which an empty list would satisfy if only the pixel count
    // were compared in signed numbers; a negative side has to be refused as well.
    EXPECT_THROW(Potrace::TextureDataToBinary({}, {-1, 2}, 128, Channel::R), std::invalid_argument);
}

// ---- BinaryToBitmap ----

TEST(PotraceBinaryToBitmap, TextureShowsTheGridWithOrWithoutItsBorder) {
    // A 5 x 4 grid: the border true, inner cells [1,1] and [3,2] true too, the rest false.
    BinaryGrid grid = Potrace::TextureDataToBinary(
        {{0, 0, 0, 0}, {255, 0, 0, 0}, {255, 0, 0, 0}, {255, 0, 0, 0}, {255, 0, 0, 0}, {0, 0, 0, 0}}, {3, 2}, 128,
        Channel::R);
    // This pins the input down first, so that a fault in the conversion to a grid is not reported
    // as a fault in the texture.
    ASSERT_EQ(Picture(grid), "#####\n#..##\n##..#\n#####\n");
    const Color32 white{255, 255, 255, 255}, black{0, 0, 0, 255};
    for (bool ignoreBorder : {true, false}) {
        SCOPED_TRACE(ignoreBorder ? "border ignored" : "border kept");
        // The offset from a texture pixel to its grid cell: without the border, pixel (0, 0) shows
        // cell (1, 1); with it, cell (0, 0).
        const int b = ignoreBorder ? 1 : 0;
        auto texture = Potrace::BinaryToBitmap(grid, ignoreBorder);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width(), ignoreBorder ? 3 : 5);
        EXPECT_EQ(texture->height(), ignoreBorder ? 2 : 4);
        EXPECT_EQ(texture->format(), orvik::gpu::TextureFormat::RGBA32);
        // The pixels are read back from the GPU as well as from the CPU copy, since either one
        // could be right while the other is stale or was never uploaded.
        const auto gpu = orvik::testing_support::ReadBack(texture);
        ASSERT_EQ(gpu.width, texture->width());
        ASSERT_EQ(gpu.height, texture->height());
        const auto& cpu = texture->GetRawTextureData();
        for (int y = 0; y < texture->height(); ++y) {
            for (int x = 0; x < texture->width(); ++x) {
                const Color32 want = grid.Get(x + b, y + b) ? white : black;
                // Rows are stored one after another from y = 0, with four bytes per pixel. In the
                // 3 x 2 texture pixel (2, 1) starts at byte (2 + 3 * 1) * 4 = 20 and ends the
                // 24-byte array. The same index serves both arrays, so the read-back has to use
                // the same row order; the size checks above keep it within range.
                const size_t i = (static_cast<size_t>(x) + static_cast<size_t>(texture->width()) * y) * 4;
                for (size_t k = 0; k < 4; ++k) {
                    const int expected = k == 0 ? want.r : k == 1 ? want.g : k == 2 ? want.b : want.a;
                    EXPECT_EQ(cpu[i + k], expected) << "CPU pixel " << x << "," << y << " channel " << k;
                    EXPECT_EQ(gpu.data[i + k], expected) << "GPU pixel " << x << "," << y << " channel " << k;
                }
            }
        }
    }
}

TEST(PotraceBinaryToBitmap, OnePixelImageWithoutItsBorderIsOneByOne) {
    // The dark pixel comes out white: its red value 0 is below 128, so the centre cell is true,
    // and true cells are drawn white.
    const BinaryGrid grid = Potrace::TextureDataToBinary({{0, 0, 0, 255}}, {1, 1}, 128, Channel::R);
    auto texture = Potrace::BinaryToBitmap(grid, true);
    ASSERT_EQ(texture->width(), 1);
    ASSERT_EQ(texture->height(), 1);
    const auto gpu = orvik::testing_support::ReadBack(texture);
    EXPECT_EQ(gpu.AtTop(0, 0), (std::array<int, 4>{255, 255, 255, 255}));
    // An empty image leaves nothing once the border is ignored.
    EXPECT_THROW(Potrace::BinaryToBitmap(Potrace::TextureDataToBinary({}, {0, 0}, 128, Channel::R), true),
                 std::invalid_argument);
}

// ---- AddCurve ----

TEST(PotraceAddCurve, StraightPiecesMergeOnlyWhenTheyRunOnForwards) {
    struct Piece {
        Point a, ca, cb, b;
    };
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        std::vector<Curve> expected;
    };
    // The control points in the expected lines show whether a merge took place. A line that was
    // never merged keeps the ones it was given, while a merged line has both set to its start. In
    // the first case the start stays at (0, 0) while the end moves from (1, 0) to (2, 0) and then
    // (3, 0).
    const Case cases[] = {
        {"three collinear pieces in a row collapse into one line",
         {{{0, 0}, {0, 0}, {1, 0}, {1, 0}}, {{1, 0}, {1, 0}, {2, 0}, {2, 0}}, {{2, 0}, {2, 0}, {3, 0}, {3, 0}}},
         {Line({0, 0}, {0, 0}, {0, 0}, {3, 0})}},
        {"diagonal pieces in a row collapse too",
         {{{0, 0}, {0, 0}, {1, 1}, {1, 1}}, {{1, 1}, {1, 1}, {3, 3}, {3, 3}}},
         {Line({0, 0}, {0, 0}, {0, 0}, {3, 3})}},
        {"a right-angle turn keeps two lines",
         {{{0, 0}, {0, 0}, {2, 0}, {2, 0}}, {{2, 0}, {2, 0}, {2, 2}, {2, 2}}},
         {Line({0, 0}, {0, 0}, {2, 0}, {2, 0}), Line({2, 0}, {2, 0}, {2, 2}, {2, 2})}},
        {"turning back along the same line keeps two lines",
         {{{0, 0}, {0, 0}, {2, 0}, {2, 0}}, {{2, 0}, {2, 0}, {1, 0}, {1, 0}}},
         {Line({0, 0}, {0, 0}, {2, 0}, {2, 0}), Line({2, 0}, {2, 0}, {1, 0}, {1, 0})}},
        {"a first straight piece keeps its control points (within 0.01 of the chord)",
         {{{0, 0}, {0.3, 0.005}, {0.7, -0.005}, {1, 0}}},
         {Line({0, 0}, {0.3, 0.005}, {0.7, -0.005}, {1, 0})}},
        {"a control point 0.02 off the chord makes a Bezier",
         {{{0, 0}, {0.3, 0.02}, {0.7, 0}, {1, 0}}},
         {Bezier({0, 0}, {0.3, 0.02}, {0.7, 0}, {1, 0})}},
        {"the second control point is measured from the end",
         {{{0, 0}, {0.3, 0}, {0.7, 0.5}, {1, 0}}},
         {Bezier({0, 0}, {0.3, 0}, {0.7, 0.5}, {1, 0})}},
        {"a straight piece after a Bezier is a line of its own, even in line with the one before",
         {{{0, 0}, {0, 0}, {1, 0}, {1, 0}}, {{1, 0}, {1.5, 1}, {2, 1}, {2, 0}}, {{2, 0}, {2, 0}, {3, 0}, {3, 0}}},
         {Line({0, 0}, {0, 0}, {1, 0}, {1, 0}), Bezier({1, 0}, {1.5, 1}, {2, 1}, {2, 0}),
          Line({2, 0}, {2, 0}, {3, 0}, {3, 0})}},
        {"a line merges with a nearly parallel continuation",
         {{{0, 0}, {0, 0}, {10, 0}, {10, 0}}, {{10, 0}, {10, 0}, {11, 0.0005}, {11, 0.0005}}},
         {Line({0, 0}, {0, 0}, {0, 0}, {11, 0.0005})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Curve> curves;
        // The pieces have to be added in path order, because a call may lengthen the last curve of
        // the list instead of appending one. The list can therefore end up shorter than the number
        // of pieces.
        for (const Piece& p : c.pieces) Potrace::AddCurve(curves, p.a, p.ca, p.cb, p.b);
        EXPECT_EQ(curves, c.expected) << "got\n" << Describe(curves) << "want\n" << Describe(c.expected);
    }
}

// ---- PathList_to_ListOfCurveArrays ----

namespace {

// Builds a traced path from (tag, three points) pairs, keeping n equal to the length of both
// arrays. A segment does not store its start: it begins at the third point of the segment before
// it, and the first begins at the third point of the last. For a corner the second point is the
// corner itself and the first plays no part in the outline, so the tests can put any value there.
// An empty list gives n = 0.
orvik::geometry::TracePath PathOf(std::vector<std::pair<int, std::array<Point, 3>>> segments) {
    orvik::geometry::TracePath path;
    path.curve.n = static_cast<int>(segments.size());
    for (const auto& [tag, c] : segments) {
        path.curve.tag.push_back(tag);
        path.curve.c.push_back(c);
    }
    return path;
}

constexpr int kCorner = orvik::geometry::kTraceTagCorner;
constexpr int kCurve = orvik::geometry::kTraceTagCurveTo;

}  // namespace

TEST(PotracePathListToCurves, CornerSquareBecomesFourLinesStartingWithTheMergedClosingLine) {
    // A square traced as four corner segments, each from one edge's midpoint through a corner to
    // the next edge's midpoint; the walk starts at the last segment's end (2, 0).
    const auto square = PathOf({{kCorner, {Point{9, 9}, Point{4, 0}, Point{4, 2}}},
                                {kCorner, {Point{9, 9}, Point{4, 4}, Point{2, 4}}},
                                {kCorner, {Point{9, 9}, Point{0, 4}, Point{0, 2}}},
                                {kCorner, {Point{9, 9}, Point{0, 0}, Point{2, 0}}}});
    Potrace::ListOfCurveArrays out;
    Potrace::PathList_to_ListOfCurveArrays({{square}}, out);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), 1u);
    // Pieces: (2,0)->(4,0), (4,0)->(4,2) | (4,2)->(4,4) merges: (4,0)->(4,4), (4,4)->(2,4) |
    // (2,4)->(0,4) merges: (4,4)->(0,4), (0,4)->(0,2) | (0,2)->(0,0) merges: (0,4)->(0,0),
    // (0,0)->(2,0). The last line (0,0)->(2,0) runs on into the first (2,0)->(4,0): the first
    // becomes (0,0)->(4,0) and the last goes.
    const std::vector<Curve> expected = {Line({0, 0}, {0, 0}, {0, 0}, {4, 0}), Line({4, 0}, {4, 0}, {4, 0}, {4, 4}),
                                         Line({4, 4}, {4, 4}, {4, 4}, {0, 4}), Line({0, 4}, {0, 4}, {0, 4}, {0, 0})};
    // The four corners give eight straight pieces. Three merges along the way leave five lines,
    // and joining the last to the first leaves four. The unused point (9, 9) lies outside the
    // square, so it would be visible here if it were read.
    EXPECT_EQ(out[0][0], expected) << Describe(out[0][0]);
}

TEST(PotracePathListToCurves, CurveSegmentsAndGroupsKeepTheirShape) {
    // Group 1: a path of two Bezier segments and a hole of three corners (a triangle whose
    // closing line does not run on into the first); group 2: an empty path. Output is appended.
    const auto lens = PathOf({{kCurve, {Point{1, 2}, Point{3, 2}, Point{4, 0}}},
                              {kCurve, {Point{3, -2}, Point{1, -2}, Point{0, 0}}}});
    const auto triangle = PathOf({{kCorner, {Point{0, 0}, Point{6, 0}, Point{6, 0.5}}},
                                  {kCorner, {Point{0, 0}, Point{6, 6}, Point{5.5, 5.5}}},
                                  {kCorner, {Point{0, 0}, Point{0, 0}, Point{0.5, 0}}}});
    // The list starts with one empty group, so the two new groups have to land at indices 1 and 2.
    Potrace::ListOfCurveArrays out(1);
    Potrace::PathList_to_ListOfCurveArrays({{lens, triangle}, {PathOf({})}}, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(out[0].empty()) << "the existing entry is kept";
    ASSERT_EQ(out[1].size(), 2u);
    ASSERT_EQ(out[2].size(), 1u);
    // An empty path still yields an empty curve list, which keeps the output positions in step
    // with the input. Closing such a path has no first or last curve to join.
    EXPECT_TRUE(out[2][0].empty());

    const std::vector<Curve> lensCurves = {Bezier({0, 0}, {1, 2}, {3, 2}, {4, 0}),
                                           Bezier({4, 0}, {3, -2}, {1, -2}, {0, 0})};
    EXPECT_EQ(out[1][0], lensCurves) << Describe(out[1][0]);
    // Starting at (0.5, 0): (0.5,0)->(6,0), (6,0)->(6,0.5) | (6,0.5)->(6,6) merges: (6,0)->(6,6),
    // (6,6)->(5.5,5.5) | (5.5,5.5)->(0,0) merges: (6,6)->(0,0), (0,0)->(0.5,0). The last line
    // (0,0)->(0.5,0) runs on into the first (0.5,0)->(6,0): merged to (0,0)->(6,0).
    const std::vector<Curve> triangleCurves = {Line({0, 0}, {0, 0}, {0, 0}, {6, 0}),
                                               Line({6, 0}, {6, 0}, {6, 0}, {6, 6}),
                                               Line({6, 6}, {6, 6}, {6, 6}, {0, 0})};
    EXPECT_EQ(out[1][1], triangleCurves) << Describe(out[1][1]);
}

TEST(PotracePathListToCurves, StraightCurveSegmentsKeepTheirControlPointsAndATurningCloseStays) {
    // A triangle (0,0), (4,0), (4,4) of curve segments whose control points lie on their chords:
    // three lines that keep their control points; the closing line (4,4)->(0,0) meets the first
    // (0,0)->(4,0) at 45 degrees, so nothing is merged.
    const auto path = PathOf({{kCurve, {Point{1, 0}, Point{3, 0}, Point{4, 0}}},
                              {kCurve, {Point{4, 1}, Point{4, 3}, Point{4, 4}}},
                              {kCurve, {Point{3, 3}, Point{1, 1}, Point{0, 0}}}});
    Potrace::ListOfCurveArrays out;
    Potrace::PathList_to_ListOfCurveArrays({{path}}, out);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), 1u);
    const std::vector<Curve> expected = {Line({0, 0}, {1, 0}, {3, 0}, {4, 0}), Line({4, 0}, {4, 1}, {4, 3}, {4, 4}),
                                         Line({4, 4}, {3, 3}, {1, 1}, {0, 0})};
    // Had the closing line been merged, the first line would start at (4, 4) and the third would
    // be gone.
    EXPECT_EQ(out[0][0], expected) << Describe(out[0][0]);
}

TEST(PotracePathListToCurves, ThreeCollinearSegmentsInARowCollapseIntoOneLine) {
    // A 3 x 2 rectangle starting at (0, 0) whose bottom edge comes as three straight curve
    // segments, then corners at (3, 2) and (0, 2), and a straight curve segment down to (0, 0).
    const auto path = PathOf({{kCurve, {Point{0.25, 0}, Point{0.75, 0}, Point{1, 0}}},
                              {kCurve, {Point{1.25, 0}, Point{1.75, 0}, Point{2, 0}}},
                              {kCurve, {Point{2.25, 0}, Point{2.75, 0}, Point{3, 0}}},
                              {kCorner, {Point{0, 0}, Point{3, 2}, Point{1.5, 2}}},
                              {kCorner, {Point{0, 0}, Point{0, 2}, Point{0, 1}}},
                              {kCurve, {Point{0, 0.75}, Point{0, 0.25}, Point{0, 0}}}});
    Potrace::ListOfCurveArrays out;
    Potrace::PathList_to_ListOfCurveArrays({{path}}, out);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), 1u);
    // The closing line (0,2)->(0,0) meets the first at a right angle: not merged.
    const std::vector<Curve> expected = {Line({0, 0}, {0, 0}, {0, 0}, {3, 0}), Line({3, 0}, {3, 0}, {3, 2}, {3, 2}),
                                         Line({3, 2}, {3, 2}, {3, 2}, {0, 2}), Line({0, 2}, {0, 2}, {0, 2}, {0, 0})};
    // Only the right-hand edge is a single unmerged piece. It shows the control points that a half
    // of a corner segment is given, namely its own two ends: (3, 0), (3, 0), (3, 2), (3, 2). The
    // other three lines each came from at least one merge and carry their start twice.
    EXPECT_EQ(out[0][0], expected) << Describe(out[0][0]);
}

// ---- Tracing ----

TEST(PotraceTrace, FilledRectangleTracesToItsFourCorners) {
    // A 32 x 16 block of cells at x 2..33, y 2..17 in a 40 x 20 grid: one group, one path of four
    // lines through the block's corners (a block this size keeps sharp corners with the default
    // corner threshold; small ones are rounded).
    const BinaryGrid grid = GridWithRects(40, 20, {{2, 2, 34, 18}});
    Potrace::ListOfCurveArrays out;
    Potrace::potrace_trace(grid, out);
    ASSERT_EQ(out.size(), 1u) << Picture(grid);
    ASSERT_EQ(out[0].size(), 1u);
    // Outline coordinates are cell edges, not cell centres: the last filled column is 33 and its
    // right edge lies at x = 34.
    ExpectClosedPolygon(out[0][0], {{2, 2}, {34, 2}, {34, 18}, {2, 18}});
}

TEST(PotraceTrace, EveryOuterPathIsAGroupWithItsHoles) {
    // A 40 x 40 ring (hole 24 x 24) with a 4 x 4 island inside the hole, and a separate block.
    const BinaryGrid grid = GridWithRects(80, 44, {{1, 1, 41, 41}, {9, 9, 33, 33}, {19, 19, 23, 23}, {50, 2, 74, 30}});
    Potrace::ListOfCurveArrays out;
    Potrace::potrace_trace(grid, out);
    ASSERT_EQ(out.size(), 3u) << Picture(grid);

    // The box starts inside out, so the first point sets all four sides. Only the ends of the
    // curves are counted; a control point may lie outside the box.
    auto bounds = [](const std::vector<Curve>& curves) {
        std::array<double, 4> b{1e9, 1e9, -1e9, -1e9};
        for (const Curve& c : curves)
            for (const Point& p : {c.A, c.B}) {
                b[0] = std::min(b[0], p.x), b[1] = std::min(b[1], p.y);
                b[2] = std::max(b[2], p.x), b[3] = std::max(b[3], p.y);
            }
        return b;
    };
    int rings = 0, islands = 0, blocks = 0;
    for (const auto& group : out) {
        ASSERT_FALSE(group.empty());
        const auto b = bounds(group[0]);
        // The groups may come in any order, so each is recognised by its shape. The hole count has
        // to be tested first: the ring starts at x = 1 and would otherwise be taken for the
        // island. Within a group the outer path comes first and the hole second.
        if (group.size() == 2) {
            ++rings;
            ExpectClosedPolygon(group[0], {{1, 1}, {41, 1}, {41, 41}, {1, 41}});
            ExpectClosedPolygon(group[1], {{9, 9}, {33, 9}, {33, 33}, {9, 33}});
        } else if (b[0] >= 50 - 1e-6) {
            ++blocks;
            EXPECT_EQ(group.size(), 1u);
            ExpectClosedPolygon(group[0], {{50, 2}, {74, 2}, {74, 30}, {50, 30}});
        } else {
            ++islands;
            EXPECT_EQ(group.size(), 1u);
            // The island is only four cells wide, so its corners may be rounded and only its
            // extent is checked, with no exact corners.
            EXPECT_GE(b[0], 19 - 1e-6);
            EXPECT_GE(b[1], 19 - 1e-6);
            EXPECT_LE(b[2], 23 + 1e-6);
            EXPECT_LE(b[3], 23 + 1e-6);
        }
    }
    // The counts are needed because each group passes through just one branch: two blocks and no
    // island would still satisfy all the checks inside the loop.
    EXPECT_EQ(rings, 1);
    EXPECT_EQ(islands, 1);
    EXPECT_EQ(blocks, 1);
}

TEST(PotraceTrace, RoundShapeTracesToBeziers) {
    // A disc of radius 8 cells: smooth, so the tracer gives curve segments, not corners.
    BinaryGrid grid(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // The distance is taken from the cell's centre to (12, 12), which is a grid corner, so
            // the disc is symmetric. In row 12, column 4 gives 7.5² + 0.5² = 56.5 and is filled,
            // while column 3 gives 72.5 and is not; the filled columns are 4 to 19.
            const double dx = x + 0.5 - 12, dy = y + 0.5 - 12;
            grid.Set(x, y, dx * dx + dy * dy < 64);
        }
    Potrace::ListOfCurveArrays out;
    Potrace::potrace_trace(grid, out);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].size(), 1u);
    const auto& curves = out[0][0];
    // Without this an empty list would pass, as the loop below would check nothing.
    ASSERT_GE(curves.size(), 4u);
    for (size_t i = 0; i < curves.size(); ++i) {
        EXPECT_EQ(curves[i].Kind, Kind::Bezier) << "curve " << i << "\n" << Describe(curves);
        EXPECT_TRUE(Near(curves[i].A, curves[(i + curves.size() - 1) % curves.size()].B));
        // The traced border is a staircase of cell edges, so the curve ends lie only near the true
        // circle; 0.6 of a cell leaves room for that.
        const double r = std::hypot(curves[i].B.x - 12, curves[i].B.y - 12);
        EXPECT_NEAR(r, 8.0, 0.6) << "curve " << i;
    }
}

TEST(PotraceTrace, BrightImageTracesAsItsBorderFrameAroundAHole) {
    // A bright 40 x 30 image: every inner cell false, so the 42 x 32 grid's border is a frame
    // whose hole is the image.
    const std::vector<Color32> pixels(40 * 30, Color32{255, 255, 255, 255});
    const BinaryGrid grid = Potrace::TextureDataToBinary(pixels, {40, 30}, 128, Channel::R);
    Potrace::ListOfCurveArrays out;
    Potrace::potrace_trace(grid, out);
    ASSERT_EQ(out.size(), 1u) << Picture(grid);
    ASSERT_EQ(out[0].size(), 2u);
    ExpectClosedPolygon(out[0][0], {{0, 0}, {42, 0}, {42, 32}, {0, 32}});
    // The one-cell border moves the image by one: its 40 columns are cells 1 to 40, with edges at
    // x = 1 and 41, and its 30 rows have edges at y = 1 and 31.
    ExpectClosedPolygon(out[0][1], {{1, 1}, {41, 1}, {41, 31}, {1, 31}});
}

TEST(PotraceTrace, EmptyGridTracesToNothing) {
    Potrace::ListOfCurveArrays out;
    Potrace::potrace_trace(BinaryGrid(8, 8), out);
    EXPECT_TRUE(out.empty());
    // A grid with no cells at all has to be accepted like an all-false one, without an exception
    // and without adding a group.
    Potrace::potrace_trace(BinaryGrid(0, 0), out);
    EXPECT_TRUE(out.empty());
}

}  // namespace potrace_test
