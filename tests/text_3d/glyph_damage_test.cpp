// Damaged and hostile glyph data: byte flips in the "glyf" and "loca" tables of a small font
// fail the one glyph with a message naming the font and the table while the rest of the font
// reads on; per-glyph point, contour and component bounds; a format-4 map whose segments cover
// more codes than exist; flattening that would need more points than any mesh can hold; and the
// one-pass thinning of straight runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ErrorLogCapture.h"
#include "support/TestTrueTypeFont.h"
#include "support/TextTestFonts.h"
#include "text/GlyphData.h"
#include "text/TTFFontInfo.h"

namespace glyph_damage_test {
namespace {

using namespace ZR_Text;
using orvik::Vector2;
using orvik::testing_support::DejaVuSans;
using orvik::testing_support::DejaVuSansFound;
using orvik::testing_support::ErrorLogCapture;
using orvik::testing_support::TestFontBuilder;
using orvik::testing_support::TestGlyph;
using orvik::testing_support::TestGlyphComponent;

const std::string kFontName = " of font \"Orvik Test\"";

// Offset of a table in a built font, from its directory.
std::size_t TableOffset(const std::vector<std::uint8_t>& b, const std::string& tag) {
    const int count = b[4] << 8 | b[5];
    for (int i = 0; i < count; ++i) {
        const std::size_t r = 12 + 16 * static_cast<std::size_t>(i);
        if (std::string(b.begin() + static_cast<std::ptrdiff_t>(r), b.begin() + static_cast<std::ptrdiff_t>(r) + 4) ==
            tag)
            return std::size_t(b[r + 8]) << 24 | std::size_t(b[r + 9]) << 16 | std::size_t(b[r + 10]) << 8 | b[r + 11];
    }
    ADD_FAILURE() << "no table " << tag;
    return 0;
}

// 'A' → glyph 4: a square with a square hole, 2 contours of 4 points; 'B' → glyph 5: a square.
// Glyph 0 (4 points) takes 34 bytes and glyphs 1 to 3 none, so glyph 4 starts at 34 in "glyf":
// contour count, box (8 bytes), end indices at +10 and +12 (3, 7), instruction length at +14,
// 8 flag bytes at +16, x deltas at +24, y deltas at +40; 56 bytes, glyph 5 starts at 90.
// "loca" holds 32-bit entries: glyph 4's at +16, glyph 5's at +20.
std::vector<std::uint8_t> TwoGlyphFont() {
    TestFontBuilder font;
    TestGlyph ring = TestFontBuilder::Square(0, 0, 400);
    ring.contours.push_back({{100, 100}, {300, 100}, {300, 300}, {100, 300}});  // counter-clockwise: a hole
    font.Add(ring);
    font.Add(TestFontBuilder::Square(0, 0, 300));
    font.UnicodeMap({{'A', 'B', 4 - 'A'}});
    return font.Build();
}

TEST(DamagedGlyphs, FlippedBytesFailTheGlyphNamingFontAndTableAndTheFontReadsOn) {
    const std::vector<std::uint8_t> intact = TwoGlyphFont();
    const std::size_t glyf = TableOffset(intact, "glyf"), loca = TableOffset(intact, "loca");
    const std::size_t glyph4 = glyf + 34;
    {
        // The layout described above, so that the flips below hit what they mean to.
        TTFFontInfo reader(intact);
        ASSERT_TRUE(reader.isAvailable());
        ASSERT_EQ(reader.locationIndexArray()[4], 34u);
        ASSERT_EQ(reader.locationIndexArray()[5], 90u);
        ASSERT_EQ(intact[glyph4 + 13], 7);
        ASSERT_TRUE(reader.SetGlyphData(u'A'));
        ASSERT_EQ(reader.GetGlyph(u'A')->contourList().size(), 2u);
    }
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        std::string message;  // a part of the logged failure
    } cases[] = {
        // One more point: the ninth flag is the first x byte (0: a 16-bit delta), and the x deltas
        // read one byte late: 0x0000, 0x0001, 0x9000, 0x00FE, 0xD400 sum to −39681 at point 4.
        {"last end index 7 → 8", glyph4 + 13, 8,
         "glyph 4: the x coordinate of point 4 (-39681) leaves the 16-bit range in the \"glyf\" table"},
        {"last end index 7 → 0xFF07", glyph4 + 12, 0xFF, "glyph 4 runs past its own bytes in the \"glyf\" table"},
        // 256 bytes of instructions in a 56-byte glyph.
        {"instruction length 0 → 256", glyph4 + 14, 1, "glyph 4 runs past its own bytes in the \"glyf\" table"},
        // The first contour ending after the second: end indices 3, 7 → 9, 7.
        {"first end index 3 → 9", glyph4 + 11, 9, "contour 1 of glyph 4 in the \"glyf\" table ends out of order"},
        // Glyph 4's location moved past the glyf table (34 → 34 + 2^24).
        {"glyph 4 location", loca + 16, 1, "glyph 4 starts at 16777250, beyond the"},
        // Glyph 5's location (glyph 4's end) moved before glyph 4's start (90 → 0).
        {"glyph 5 location before glyph 4", loca + 23, 0, "glyph 4 ends at 0, outside 34"},
        // Glyph 5's location moved past the glyf table (90 → 90 + 2^16).
        {"glyph 5 location past the table", loca + 21, 1, "glyph 4 ends at 65626, outside 34"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes = intact;
        bytes[c.at] = c.value;
        TTFFontInfo reader(bytes);
        ASSERT_TRUE(reader.isAvailable()) << c.what;
        ErrorLogCapture log;
        EXPECT_FALSE(reader.SetGlyphData(u'A')) << c.what;
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_EQ(log.lines[0].rfind("charCode: 65 (A), ", 0), 0u) << c.what << ": " << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.message), std::string::npos) << c.what << ": " << log.lines[0];
        EXPECT_NE(log.lines[0].find(kFontName), std::string::npos) << c.what << ": " << log.lines[0];
        EXPECT_EQ(reader.GetGlyph(u'A'), nullptr) << c.what;
        // The next glyph reads and builds as ever (unless its own location was the one moved).
        if (c.at != loca + 21 && c.at != loca + 23) {
            log.lines.clear();
            ASSERT_TRUE(reader.SetGlyphData(u'B')) << c.what;
            const auto glyph = reader.GetGlyph(u'B');
            EXPECT_TRUE(glyph->isVisibleChar()) << c.what;
            EXPECT_TRUE(glyph->SetMeshData(2)) << c.what;
            EXPECT_TRUE(log.lines.empty()) << c.what;
        }
    }
}

TEST(DamagedGlyphs, DejaVuWithTheLastEndIndexOfOFlippedFailsOnlyThatGlyph) {
    // The O of DejaVu Sans has two contours; the high byte of its second end index set to 0xFF
    // asks for more than 65000 points from a glyph of a few hundred bytes. Read on, those points
    // took the next glyphs' bytes as coordinates and their flattening seconds of work.
    ASSERT_TRUE(DejaVuSansFound());
    std::ifstream in(DejaVuSans(), std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t o = 0;
    {
        TTFFontInfo intact(bytes);
        ASSERT_TRUE(intact.isAvailable());
        const int glyph = intact.charCodeDictionary().at('O');
        o = static_cast<std::size_t>(intact.glyphDataOffset()) + intact.locationIndexArray()[glyph];
        ASSERT_EQ(bytes[o] << 8 | bytes[o + 1], 2);  // two contours
    }
    bytes[o + 12] = 0xFF;
    TTFFontInfo reader(bytes);
    ASSERT_TRUE(reader.isAvailable());
    ErrorLogCapture log;
    EXPECT_FALSE(reader.SetGlyphData(u'O'));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("runs past its own bytes in the \"glyf\" table of font \"DejaVu Sans\""),
              std::string::npos)
        << log.lines[0];
    log.lines.clear();
    for (char16_t c : std::u16string(u"QDI")) {
        ASSERT_TRUE(reader.SetGlyphData(c)) << char(c);
        EXPECT_TRUE(reader.GetGlyph(c)->SetMeshData(4)) << char(c);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(DamagedGlyphs, ChangedCoordinateByteGivesABoundedOutline) {
    // The first x delta 0 → 0x0100 (byte +24 of glyph 4): the outer square's first point moves to
    // x = 256 and, the deltas accumulating, every later point by 256 too; still 8 points.
    std::vector<std::uint8_t> bytes = TwoGlyphFont();
    bytes[TableOffset(bytes, "glyf") + 34 + 24] = 1;
    TTFFontInfo reader(bytes);
    ASSERT_TRUE(reader.SetGlyphData(u'A'));
    const auto glyph = reader.GetGlyph(u'A');
    std::size_t points = 0;
    float maxX = -1;
    for (const ContourData& c : glyph->contourList()) {
        points += c.points.size();
        for (const Vector2& p : c.points) maxX = std::max(maxX, p.x);
    }
    EXPECT_EQ(points, 8u);
    EXPECT_EQ(maxX, 656.0f);
    EXPECT_TRUE(glyph->SetMeshData(3));
}

// One contour of 4000 points (four rows of 1000).
TestGlyph DenseGlyph() {
    TestGlyph dense;
    dense.contours.emplace_back();
    for (int i = 0; i < 4000; ++i) dense.contours.back().push_back({i % 1000, i / 1000});
    return dense;
}

TEST(DamagedGlyphs, PerGlyphBoundsOnCoordinatesPointsContoursAndComponents) {
    // A coordinate run leaving 16 bits: x deltas of 30000, 30000 reach 60000.
    TestGlyph wide;
    wide.contours.push_back({{0, 0}, {30000, 0}, {60000, 100}});
    // 4097 one-point contours.
    TestGlyph dust;
    for (int i = 0; i < TTFFontInfo::kMaxGlyphContours + 1; ++i) dust.contours.push_back({{i % 100, i / 100}});
    TestFontBuilder font;
    const int wideGlyph = font.Add(wide);
    const int dustGlyph = font.Add(dust);
    // 4000 points, used 17 times by a composite: 68000 points.
    const int denseGlyph = font.Add(DenseGlyph());
    TestGlyph many;
    for (int i = 0; i < 17; ++i) many.components.push_back({denseGlyph, 0, 0});
    const int manyGlyph = font.Add(many);
    // Seven levels of 64 components each over an empty glyph: 64^7 records if walked in full.
    int level = font.Add(TestGlyph{});
    for (int depth = 0; depth < 7; ++depth) {
        TestGlyph fan;
        fan.components.assign(64, TestGlyphComponent{level, 0, 0});
        level = font.Add(fan);
    }
    const int fanGlyph = level;
    const int square = font.Add(TestFontBuilder::Square(0, 0, 200));
    font.UnicodeMap({{'a', 'a', wideGlyph - 'a'},
                     {'b', 'b', dustGlyph - 'b'},
                     {'c', 'c', manyGlyph - 'c'},
                     {'d', 'd', fanGlyph - 'd'},
                     {'e', 'e', square - 'e'}});
    TTFFontInfo reader(font.Build());
    ASSERT_TRUE(reader.isAvailable());
    struct Case {
        char16_t c;
        std::string message;
    } cases[] = {
        {u'a', "glyph " + std::to_string(wideGlyph) +
                   ": the x coordinate of point 2 (60000) leaves the 16-bit range in the \"glyf\" table"},
        {u'b', "glyph " + std::to_string(dustGlyph) + " has more than 4096 contours in the \"glyf\" table"},
        {u'c', "glyph " + std::to_string(denseGlyph) + " has more than 65535 points in the \"glyf\" table"},
        {u'd', "has more than 4096 component records in the \"glyf\" table"},
    };
    for (const Case& c : cases) {
        ErrorLogCapture log;
        EXPECT_FALSE(reader.SetGlyphData(c.c)) << char(c.c);
        ASSERT_EQ(log.lines.size(), 1u) << char(c.c);
        EXPECT_NE(log.lines[0].find(c.message + kFontName), std::string::npos) << log.lines[0];
    }
    // The font reads on.
    ASSERT_TRUE(reader.SetGlyphData(u'e'));
    EXPECT_TRUE(reader.GetGlyph(u'e')->SetMeshData(1));
}

TEST(DamagedGlyphs, SixteenUsesOfADenseGlyphStayWithinThePointBound) {
    TestFontBuilder font;
    const int denseGlyph = font.Add(DenseGlyph());
    TestGlyph many;
    for (int i = 0; i < 16; ++i) many.components.push_back({denseGlyph, 0, 0});
    const int manyGlyph = font.Add(many);
    font.UnicodeMap({{'c', 'c', manyGlyph - 'c'}});
    TTFFontInfo reader(font.Build());
    ASSERT_TRUE(reader.SetGlyphData(u'c'));
    EXPECT_EQ(reader.GetGlyph(u'c')->contourList().size(), 16u);
}

TEST(DamagedGlyphs, Format4SegmentsCoveringMoreCodesThanExistLeaveTheFontUnavailable) {
    TestFontBuilder font;
    font.Add(TestFontBuilder::Square(0, 0, 300));
    // Two segments over 0 … 0xFFFE: 131070 codes to walk.
    font.UnicodeMap({{0, 0xFFFE, 0}, {0, 0xFFFE, 4}});
    ErrorLogCapture log;
    TTFFontInfo reader(font.Build());
    EXPECT_FALSE(reader.isAvailable());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "[Text3D] 字体包解析出错，建议使用其他字体包。 the format-4 map of the \"cmap\" table" + kFontName +
                                " has segments covering 131070 codes, more than the 65536 a 16-bit map can hold");

    // Overlapping segments that stay within the bound still read, the later one winning.
    TestFontBuilder small;
    small.Add(TestFontBuilder::Square(0, 0, 300));
    small.UnicodeMap({{'A', 'C', 4 - 'A'}, {'B', 'B', 2 - 'B'}});
    TTFFontInfo smallReader(small.Build());
    ASSERT_TRUE(smallReader.isAvailable());
    EXPECT_EQ(smallReader.charCodeDictionary().at('A'), 4);
    EXPECT_EQ(smallReader.charCodeDictionary().at('B'), 2);
}

// ---- flattening bounds ----------------------------------------------------------------------

// A glyph of quadratic arches (on, off, on), side by side 1000 units apart.
GlyphData Arches(int count, float width, float height, int unitsPerEm) {
    std::vector<std::vector<Vector2>> points;
    std::vector<std::vector<bool>> on;
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i) * (width + 1000);
        points.push_back({{x, 0}, {x + width / 2, height}, {x + width, 0}});
        on.push_back({true, false, true});
    }
    return GlyphData(points, on, 0, 0, 1000, 1000, unitsPerEm, 7);
}

std::string Refused(int resolution) {
    return "[Text3D] glyph 7: flattening at resolution " + std::to_string(resolution) +
           " needs more than 65536 outline points; the glyph is not built";
}

TEST(GlyphFlattening, CurvesNeedingMorePointsThanTheBoundAreRefusedNotWalked) {
    // Units per em u, resolution r: step = (u / 2 as an integer) / (r + 2); an arch of chord w
    // gives floor(w / step) + 1 curve points and its closing on-curve point. With u = 2, r = 2
    // the step is exactly 1/4.
    struct Case {
        const char* what;
        GlyphData glyph;
        int resolution;
        std::string error;  // "" when it builds
    } cases[] = {
        // u = 1: the step is 0, so every curve would need endless points.
        {"zero step", Arches(1, 900, 900, 1), 2, Refused(2)},
        // 30000 · 4 = 120000 points for one arch.
        {"one long arch", Arches(1, 30000, 60000, 2), 2, Refused(2)},
        // 48002 points each (none thinned, as for the arch within bounds below): one arch is within
        // the flattening bound (and then too big for a mesh), two together are not.
        {"one arch of 48002", Arches(1, 12000, 6000, 2), 2, "[Text3D] Mesh顶点过多。。。建议使用更简单的字符或降低Mesh精度"},
        {"two arches of 48002", Arches(2, 12000, 6000, 2), 2, Refused(2)},
        // Resolution INT_MAX: the step is 500 / 2^31, a 900 chord would need 3.9e9 points.
        {"largest resolution", Arches(1, 900, 900, 1000), INT_MAX, Refused(INT_MAX)},
        // 900 · 4 + 1 = 3601 curve points and the closing point, none thinned (neighbours on the
        // arch are closer than 4 steps; the two ends lie 0.35 from the lines past them): builds.
        {"arch within bounds", Arches(1, 900, 450, 2), 2, ""},
    };
    for (Case& c : cases) {
        ErrorLogCapture log;
        const bool built = c.glyph.SetMeshData(c.resolution);
        EXPECT_EQ(built, c.error.empty()) << c.what;
        if (c.error.empty()) {
            EXPECT_TRUE(log.lines.empty()) << c.what;
            EXPECT_EQ(c.glyph.GetVertexCount(true), 3602) << c.what;
        } else {
            EXPECT_EQ(log.lines, std::vector<std::string>{c.error}) << c.what;
        }
    }
    // Straight outlines need no flattening: a square builds at the largest resolution.
    std::vector<std::vector<Vector2>> square{{{0, 0}, {0, 500}, {500, 500}, {500, 0}}};
    GlyphData straight(square, {{true, true, true, true}}, 0, 0, 500, 500, 1000, 8);
    EXPECT_TRUE(straight.SetMeshData(INT_MAX));
    EXPECT_EQ(straight.resolution(), INT_MAX);
    EXPECT_EQ(straight.GetVertexCount(true), 4);
    // The direct flattening of a contour that needs too many points is empty.
    ContourData arch;
    arch.points = {{0, 0}, {15000, 30000}, {30000, 0}};
    arch.onCurves = {true, false, true};
    GlyphData fine = Arches(1, 10, 10, 2);
    EXPECT_TRUE(fine.RenderContourPoints(arch, 1, false).empty());
    EXPECT_EQ(fine.RenderContourPoints(arch, 1, true).size(), 3u);  // sorting mode: 2 per curve + the end
}

TEST(GlyphFlattening, ThinningDropsStraightRunPointsAroundTheWrap) {
    // Units per em 1000, resolution 1: step 500 / 3, a point goes when its neighbours are more
    // than 666.7 apart and it lies on the line between them; never below 3 points.
    std::vector<Vector2> ladder{{0, 0}};
    for (int i = 1; i <= 10000; ++i) ladder.push_back({0, 400.0f * static_cast<float>(i)});
    ladder.push_back({4000000, 4000000});
    ladder.push_back({4000000, 0});
    struct Case {
        const char* what;
        std::vector<Vector2> points;
        std::vector<Vector2> expected;
    } cases[] = {
        {"first point between the last and the second",
         {{0, 500}, {0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}},
         {{0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}}},
        // The first point goes; the last one is then tested against the new first point (1000
        // from it, so it goes too), not against the dropped one (600, which would keep it).
        {"both ends of a side split at the wrap",
         {{0, 600}, {0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}, {0, 300}},
         {{0, 1000}, {1000, 1000}, {1000, 0}, {0, 0}}},
        {"last point between the one before and the first",
         {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}, {500, 0}},
         {{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}}},
        {"stops at three points",
         {{0, 0}, {0, 1000}, {0, 2000}, {1000, 1000}},
         {{0, 0}, {0, 2000}, {1000, 1000}}},
        // Neighbours 800 apart: each point of the run goes, and the next one is tested against
        // the kept start: the whole run of 9999 points goes.
        {"a run of 10001 points 400 apart", ladder, {{0, 0}, {0, 4000000}, {4000000, 4000000}, {4000000, 0}}},
    };
    GlyphData glyph = Arches(1, 10, 10, 1000);
    for (const Case& c : cases) {
        ContourData contour;
        contour.points = c.points;
        contour.onCurves.assign(c.points.size(), true);
        EXPECT_EQ(glyph.RenderContourPoints(contour, 1, false), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace glyph_damage_test
