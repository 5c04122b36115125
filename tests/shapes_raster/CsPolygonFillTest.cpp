// Scanline polygon fill: rows sampled at their exact height, half-open spans, even-odd pairs.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "shapes/CsPolygonFill.h"

namespace cs_polygon_fill_test {

using orvik::Color32;
using orvik::Vector2;
using orvik::Vector2Int;
using ZRCoreRender::Algorithm::CsPolygonFill;

namespace {

const Color32 kBackground{1, 2, 3, 4};
const Color32 kFill{255, 0, 0, 255};

// The pixels as one text line per row, row y = 0 FIRST: '#' the fill colour, '.' the untouched
// background, '?' anything else.
std::string Picture(const std::vector<Color32>& pixels, Vector2Int size) {
    std::string out;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Color32 p = pixels[static_cast<size_t>(y * size.x + x)];
            out += p == kFill ? '#' : p == kBackground ? '.' : '?';
        }
        out += '\n';
    }
    return out;
}

// The expected picture of a size.x x size.y image where filled(x, y) holds.
template <class F>
std::string Expected(Vector2Int size, F filled) {
    std::string out;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) out += filled(x, y) ? '#' : '.';
        out += '\n';
    }
    return out;
}

const std::vector<Vector2> kTriangle = {{1, 1}, {9, 1}, {1, 9}};
// Rows y = 2 ... 8 (row 1 only touches the bottom edge; row 9 only the top corner); the
// hypotenuse crosses row y at x = 10 - y, and pixels 1 <= x < 10 - y are filled.
bool InTriangle(int x, int y) { return y >= 2 && y <= 8 && x >= 1 && x < 10 - y; }

}  // namespace

TEST(CsPolygonFill, FillsBetweenCrossingPairsAtEachRowsExactHeight) {
    struct Case {
        const char* name;
        Vector2Int size;
        std::vector<Vector2> points;
        int nb;
        std::string expected;
    };
    const Vector2Int s54{5, 4}, s12{12, 12};
    const Case cases[] = {
        {"a polygon beyond every side fills neither the last row nor the last column", s54,
         {{-1, -1}, {6, -1}, {6, 5}, {-1, 5}}, 4,
         "####.\n"
         "####.\n"
         "####.\n"
         ".....\n"},
        {"a polygon on the image's own bounds also leaves row 0 (no edge lies below it)", s54,
         {{0, 0}, {5, 0}, {5, 4}, {0, 4}}, 4,
         ".....\n"
         "####.\n"
         "####.\n"
         ".....\n"},
        {"crossings are truncated: x 0.5 ... 3.7 fills 0 <= x < 3", s54,
         {{0.5f, 0.5f}, {3.7f, 0.5f}, {3.7f, 2.5f}, {0.5f, 2.5f}}, 4,
         ".....\n"
         "###..\n"
         "###..\n"
         ".....\n"},
        {"a right triangle", s12, kTriangle, 3, Expected(s12, InTriangle)},
        {"only the first nb points count", s12, {{1, 1}, {9, 1}, {1, 9}, {11, 11}, {11, 0}}, 3,
         Expected(s12, InTriangle)},
        {"nb beyond the points is the point count", s12, kTriangle, 7, Expected(s12, InTriangle)},
        {"a U: two spans per row where the notch cuts in", s12,
         {{1, 1}, {9, 1}, {9, 9}, {6, 9}, {6, 4}, {4, 4}, {4, 9}, {1, 9}}, 8,
         // Rows 2 ... 4 span 1 <= x < 9 (the notch's sides start strictly above row 4); rows
         // 5 ... 9 keep 1 <= x < 4 and 6 <= x < 9.
         Expected(s12, [](int x, int y) {
             if (y >= 2 && y <= 4) return x >= 1 && x < 9;
             if (y >= 5 && y <= 9) return (x >= 1 && x < 4) || (x >= 6 && x < 9);
             return false;
         })},
        {"even-odd: a square wound twice around its centre leaves the centre empty", s12,
         {{1, 1}, {9, 1}, {9, 9}, {1, 9}, {1, 1}, {3, 3}, {7, 3}, {7, 7}, {3, 7}, {3, 3}}, 10,
         // Outer square rows 2 ... 9 span 1 <= x < 9; the inner square (same direction) crosses
         // rows 4 ... 7 at x = 3 and 7, which pair up as a gap.
         Expected(s12, [](int x, int y) {
             if (y < 2 || y > 9 || x < 1 || x >= 9) return false;
             return !(y >= 4 && y <= 7 && x >= 3 && x < 7);
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Color32> pixels(static_cast<size_t>(c.size.x * c.size.y), kBackground);
        CsPolygonFill::FillPolygon(pixels, c.size, c.points, c.nb, kFill);
        EXPECT_EQ(Picture(pixels, c.size), c.expected);
    }
}

TEST(CsPolygonFill, FewPointsOrAPolygonOutsideTheImageWriteNothing) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        int nb;
    };
    const Case cases[] = {
        {"no points", {}, 0},
        {"two points", {{0, 0}, {8, 8}}, 2},
        {"nb 2 of a triangle", kTriangle, 2},
        {"right of the image", {{20, 1}, {30, 1}, {30, 6}, {20, 6}}, 4},
        {"left of the image", {{-10, 1}, {-5, 1}, {-5, 6}, {-10, 6}}, 4},
        {"above the image", {{1, 20}, {6, 20}, {6, 30}, {1, 30}}, 4},
        {"below the image", {{1, -9}, {6, -9}, {6, -2}, {1, -2}}, 4},
    };
    const Vector2Int size{8, 8};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Color32> pixels(64, kBackground);
        CsPolygonFill::FillPolygon(pixels, size, c.points, c.nb, kFill);
        EXPECT_EQ(Picture(pixels, size), Expected(size, [](int, int) { return false; }));
    }
}

TEST(CsPolygonFill, HugeAndNaNCoordinatesFillAsTheImageEdgesDo) {
    // A band from far left to far right between heights 1 and 3: row 1 only touches its lower
    // edge, so row 2 alone is sampled inside it, and its span runs from the left edge to the last
    // column but one (x < width - 1), as for the same band at x = -10 ... 10.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector2Int size{4, 4};
    const auto band = [](int x, int y) { return y == 2 && x < 3; };
    const auto none = [](int, int) { return false; };
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        std::string expected;
    };
    const Case cases[] = {
        {"in range", {{-10, 1}, {10, 1}, {10, 3}, {-10, 3}}, Expected(size, band)},
        {"1e30", {{-1e30f, 1}, {1e30f, 1}, {1e30f, 3}, {-1e30f, 3}}, Expected(size, band)},
        // Rows from 0 to the last but one, each filled from x = 1 to the last column but one.
        {"very tall", {{1, -1e30f}, {9, -1e30f}, {9, 1e30f}, {1, 1e30f}}, Expected(size, [](int x, int y) {
             return y < 3 && x >= 1 && x < 3;
         })},
        {"every point NaN", {{nan, nan}, {nan, nan}, {nan, nan}}, Expected(size, none)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Color32> pixels(16, kBackground);
        CsPolygonFill::FillPolygon(pixels, size, c.points, static_cast<int>(c.points.size()), kFill);
        EXPECT_EQ(Picture(pixels, size), c.expected);
    }
}

TEST(CsPolygonFill, PixelArraySmallerThanTheImageIsAnError) {
    std::vector<Color32> pixels(10, kBackground);
    EXPECT_THROW(CsPolygonFill::FillPolygon(pixels, {4, 4}, kTriangle, 3, kFill), std::invalid_argument);
    for (const Color32& p : pixels) EXPECT_EQ(p, kBackground);
}

}  // namespace cs_polygon_fill_test
