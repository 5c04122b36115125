// The TrueType reader on files built by the test-font helper (each error path with its message)
// and on DejaVu Sans, whose outlines are checked point for point against FreeType's unscaled
// outline of the same glyphs.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "support/ErrorLogCapture.h"
#include "support/TestTrueTypeFont.h"
#include "support/TextTestFonts.h"
#include "text/TTFFontInfo.h"

namespace ttf_reader_test {
namespace {

using namespace ZR_Text;
using orvik::Vector2;
using orvik::testing_support::DejaVuSans;
using orvik::testing_support::DejaVuSansFound;
using orvik::testing_support::ErrorLogCapture;
using orvik::testing_support::TestFontBuilder;
using orvik::testing_support::TestFontBytes;
using orvik::testing_support::TestGlyph;

// Prefix shared by the parse errors checked below. The tests append the specific cause to it, or
// match it alone where the cause varies, so its trailing space is part of the expected text.
const std::string kParseFailed = "[Text3D] 字体包解析出错，建议使用其他字体包。 ";

// Binary mode keeps the bytes unchanged on platforms that translate line ends. A file that cannot
// be opened gives an empty vector, not an error, so the caller has to check the size.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A font mapping 'A' → glyph 4 (a square) through a Unicode format-4 map.
TestFontBuilder SquareFont() {
    TestFontBuilder font;
    // A fresh builder already holds glyphs 0 to 3, so this square becomes glyph 4. Every index
    // written in the tests relies on that.
    font.Add(TestFontBuilder::Square(100, 0, 400));
    // A segment is first code, last code and delta, and the glyph is code + delta: for 'A' the
    // delta is 4 − 65 = −61, and 65 − 61 gives 4.
    font.UnicodeMap({{'A', 'A', 4 - 'A'}});
    return font;
}

// Takes the bytes by value, so the caller's copy stays whole for the next length. A length above
// the current size would pad with zeros instead of cutting, so callers keep it below.
std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> bytes, std::size_t length) {
    bytes.resize(length);
    return bytes;
}

TEST(TTFFontInfoFailures, EachBrokenFileIsUnavailableWithItsMessage) {
    std::vector<std::uint8_t> otto = SquareFont().Build();
    // These four bytes spell "OTTO", the signature of OpenType fonts with CFF outlines. The rest
    // of the file stays a complete font, so only the signature can cause the rejection.
    otto[0] = 0x4F, otto[1] = 0x54, otto[2] = 0x54, otto[3] = 0x4F;
    // Builds a new font on each call, so exactly one table is missing per case and the message can
    // be tied to that tag.
    auto without = [](const char* tag) {
        TestFontBuilder f = SquareFont();
        f.leaveOut.push_back(tag);
        return f.Build();
    };
    TestFontBuilder noCmapFont = SquareFont();
    // Replaces the Unicode map with one under platform 1. The same segments are readable as a
    // Unicode map, so the case shows that the format is judged together with the platform.
    noCmapFont.cmaps = {{1, 0, TestFontBytes::Format4({{'A', 'A', 4 - 'A'}})}};  // Macintosh, format 4
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"9 bytes", std::vector<std::uint8_t>(9, 0), "[Text3D] 字体包中没有数据"},
        {"empty", {}, "[Text3D] 字体包中没有数据"},
        {"OTTO header", otto, "[Text3D] 字体包解析出错，请使用ttf文件。"},
        {"no loca", without("loca"), "[Text3D] 字体包解析出错，找不到loca tag"},
        {"no name", without("name"), "[Text3D] 字体包解析出错，找不到name tag"},
        {"no maxp", without("maxp"), "[Text3D] 字体包解析出错，找不到maxp tag"},
        {"no cmap", without("cmap"), "[Text3D] 字体包解析出错，找不到cmap tag"},
        {"no head", without("head"), "[Text3D] 字体包解析出错，找不到head tag"},
        {"no glyf", without("glyf"), "[Text3D] 字体包解析出错，找不到glyf tag"},
        {"no hhea", without("hhea"), "[Text3D] 字体包解析出错，找不到hhea tag"},
        {"no hmtx", without("hmtx"), "[Text3D] 字体包解析出错，找不到hmtx tag"},
        {"Macintosh map of format 4", noCmapFont.Build(), "[Text3D] 字体包解析出错，找不到cmap索引数组"},
    };
    for (const Case& c : cases) {
        // The capture has to exist before the reader, because parsing, and so the error, happens
        // in the constructor.
        ErrorLogCapture log;
        TTFFontInfo reader(c.bytes);
        EXPECT_FALSE(reader.isAvailable()) << c.what;
        // This stops the test on a wrong count, which also keeps the index into the lines below
        // within range.
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_EQ(log.lines[0], kParseFailed + c.message) << c.what;
        // Drops the parse error so that the last check sees just what SetGlyphData logs. On an
        // unavailable font it must return false with a message of its own.
        log.lines.clear();
        EXPECT_FALSE(reader.SetGlyphData(u'A')) << c.what;
        EXPECT_EQ(log.lines, std::vector<std::string>{"[Text3D]  字体信息不可用"}) << c.what;
    }
}

TEST(TTFFontInfoFailures, PrcOnlyMapIsLoggedAndUnavailable) {
    TestFontBuilder font = SquareFont();
    font.cmaps = {{3, 3, TestFontBytes::Format4({{'A', 'A', 4 - 'A'}})}};
    ErrorLogCapture log;
    TTFFontInfo reader(font.Build());
    EXPECT_FALSE(reader.isAvailable());
    // Two lines are expected in this order: the rejected map is reported when it is met, and the
    // failed search is reported once no other map is left.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0], "[Text3D]  不支持PRC编码。请使用Unicode编码的字体");
    EXPECT_EQ(log.lines[1], kParseFailed + "[Text3D] 字体包解析出错，找不到cmap索引数组");

    // With a Macintosh map beside it the search goes on to that map.
    font.cmaps.push_back({1, 0, TestFontBytes::Format0(std::vector<int>(256, 0))});
    // The second reader logs to the same capture. It should repeat the PRC line and add no parse
    // error, although every entry of the Macintosh map is 0: the font is usable even when its map
    // leads to no real glyph.
    log.lines.clear();
    TTFFontInfo withMac(font.Build());
    EXPECT_TRUE(withMac.isAvailable());
    EXPECT_EQ(withMac.cmapFormat(), 0);
    EXPECT_EQ(log.lines, std::vector<std::string>{"[Text3D]  不支持PRC编码。请使用Unicode编码的字体"});
}

TEST(TTFFontInfoTables, HeaderMetricsAndName) {
    TestFontBuilder font = SquareFont();
    // Four built-in glyphs, the square and these seven make 12. The count has to exceed ten here,
    // since with fewer than eleven metrics the reader does not keep separate advances and
    // bearings.
    for (int i = 0; i < 7; ++i) font.Add(TestFontBuilder::Square(0, 0, 10 + i));  // 12 glyphs
    font.unitsPerEm = 2000;
    TTFFontInfo reader(font.Build());
    ASSERT_TRUE(reader.isAvailable());
    EXPECT_EQ(reader.name(), "Orvik Test");
    EXPECT_EQ(reader.unitsPerEm(), 2000);
    EXPECT_EQ(reader.glyphCount(), 12);
    EXPECT_EQ(reader.ascent(), 800);
    EXPECT_EQ(reader.descent(), -200);
    EXPECT_EQ(reader.lineHeight(), 1000);  // 800 + 200 + gap 0
    // The helper writes advance 600 + i and side bearing −10 − i for metric entry i.
    EXPECT_EQ(reader.advanceArray(), (std::vector<int>{600, 601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611}));
    EXPECT_EQ(reader.lsbArray(), (std::vector<int>{-10, -11, -12, -13, -14, -15, -16, -17, -18, -19, -20, -21}));
    EXPECT_EQ(TTFFontInfo::GetFontName(font.Build()), "Orvik Test");
    std::vector<std::uint8_t> otto = font.Build();
    // Changing the first byte alone is enough. GetFontName reports the unsupported file through
    // its return value, so callers cannot tell a failure from a name except by this text.
    otto[0] = 'O';
    EXPECT_EQ(TTFFontInfo::GetFontName(otto), "Not a supported TTF file");
}

TEST(TTFFontInfoTables, FewerThanElevenMetricsGiveTheFirstAdvanceToEveryGlyph) {
    TestFontBuilder font = SquareFont();
    for (int i = 0; i < 8; ++i) font.Add(TestFontBuilder::Square(0, 0, 100 + i));  // 13 glyphs
    // Metric count written to the font, then the expected sizes of both arrays and the last
    // advance. With 10 metrics all 13 glyphs get 600 and no bearings are kept; with 11 the arrays
    // follow the metric count, not the glyph count, and end at 600 + 10 = 610.
    struct Case {
        int metrics;
        std::size_t advances, bearings;
        int lastAdvance;
    } cases[] = {{10, 13, 0, 600}, {1, 13, 0, 600}, {11, 11, 11, 610}, {13, 13, 13, 612}};
    for (const Case& c : cases) {
        font.metricCount = c.metrics;
        TTFFontInfo reader(font.Build());
        ASSERT_TRUE(reader.isAvailable()) << c.metrics;
        EXPECT_EQ(reader.advanceArray().size(), c.advances) << c.metrics;
        EXPECT_EQ(reader.lsbArray().size(), c.bearings) << c.metrics;
        EXPECT_EQ(reader.advanceArray().back(), c.lastAdvance) << c.metrics;
        // Below the limit the advances after the first are ignored: the 10-metric font stores 600
        // to 609, yet 600 is expected throughout.
        if (c.metrics < 11) {
            for (int a : reader.advanceArray()) EXPECT_EQ(a, 600);
        }
    }
}

TEST(TTFFontInfoCharacterMap, Format4SegmentsDeltasAndRangeOffsets) {
    TestFontBuilder font;
    for (int i = 0; i < 6; ++i) font.Add(TestFontBuilder::Square(0, 0, 100 * (i + 1)));  // glyphs 4..9
    // The optional fourth member of a segment is a glyph array, read in place of the plain code +
    // delta. For 0x100 the delta is −249, so 256 − 249 = 7. For 0x200 the sum is −3, which wraps
    // modulo 65536 to 65533.
    font.UnicodeMap({
        {'A', 'C', 4 - 'A'},           // A B C → 4 5 6
        {'a', 'b', 0, {9, 0}},         // a → 9 through the glyph array; b's 0 leaves it unmapped
        {0x100, 0x101, -0x100 + 7},    // negative delta: (delta + code) = 7, 8
        {0x200, 0x200, -0x200 - 3},    // (delta + code) = −3 → 65533
    });
    TTFFontInfo reader(font.Build());
    ASSERT_TRUE(reader.isAvailable());
    EXPECT_EQ(reader.cmapFormat(), 4);
    const auto& map = reader.charCodeDictionary();
    struct Case {
        int code, glyph;
    } mapped[] = {{'A', 4}, {'B', 5}, {'C', 6}, {'a', 9}, {0x100, 7}, {0x101, 8}, {0x200, 65533}};
    for (const Case& c : mapped) {
        ASSERT_TRUE(map.count(c.code)) << c.code;
        EXPECT_EQ(map.at(c.code), c.glyph) << c.code;
    }
    EXPECT_FALSE(map.count('b'));
    // Format 4 closes with a segment at 0xFFFF, which must not appear in the dictionary as a
    // character.
    EXPECT_FALSE(map.count(0xFFFF));
    // Equal sizes rule out extra entries that the lookups above would not notice.
    EXPECT_EQ(map.size(), std::size(mapped));

    // A character outside every segment is the invisible glyph 1.
    ErrorLogCapture log;
    // A missing character is no failure: SetGlyphData returns true and stores a placeholder. With
    // a format-4 map this happens silently, which the empty log at the end confirms; formats 0 and
    // 6 log a line instead.
    ASSERT_TRUE(reader.SetGlyphData(u'Z'));
    EXPECT_EQ(reader.GetGlyph(u'Z')->glyphIndex(), 1);
    EXPECT_FALSE(reader.GetGlyph(u'Z')->isVisibleChar());
    EXPECT_EQ(reader.GetGlyph(u'Z')->resolution(), -1);
    ASSERT_TRUE(reader.SetGlyphData(u'C'));
    EXPECT_TRUE(reader.GetGlyph(u'C')->isVisibleChar());
    EXPECT_EQ(reader.GetGlyph(u'C')->glyphIndex(), 6);
    EXPECT_TRUE(log.lines.empty());
}

TEST(TTFFontInfoCharacterMap, MacintoshFormats0And6) {
    TestFontBuilder font;
    font.Add(TestFontBuilder::Square(0, 0, 300));  // glyph 4
    std::vector<int> bytes(256, 0);
    // Format 0 is a plain table of 256 glyph indices addressed by character code, so only 'A'
    // leads to a glyph other than 0.
    bytes['A'] = 4;
    font.cmaps = {{1, 0, TestFontBytes::Format0(bytes)}};
    {
        TTFFontInfo reader(font.Build());
        ASSERT_TRUE(reader.isAvailable());
        EXPECT_EQ(reader.cmapFormat(), 0);
        ASSERT_TRUE(reader.SetGlyphData(u'A'));
        EXPECT_EQ(reader.GetGlyph(u'A')->glyphIndex(), 4);
        ErrorLogCapture log;
        ASSERT_TRUE(reader.SetGlyphData(u'\u4E00'));  // above 255: not in the table
        EXPECT_FALSE(reader.GetGlyph(u'\u4E00')->isVisibleChar());
        // The message gives the code in decimal, 0x4E00 = 19968, followed by the character itself
        // in UTF-8.
        EXPECT_EQ(log.lines, std::vector<std::string>{"Character code 19968 (\xE4\xB8\x80) not found in font"});
    }
    // Format 6 stores a first code and a dense list: 'a' → 4, 'b' → 0, 'c' → 4. That makes 'c' the
    // last valid entry and 'd' the first code outside, so both sides of the upper bound are
    // tested.
    font.cmaps = {{1, 0, TestFontBytes::Format6('a', {4, 0, 4})}};
    TTFFontInfo reader(font.Build());
    ASSERT_TRUE(reader.isAvailable());
    EXPECT_EQ(reader.cmapFormat(), 6);
    ASSERT_TRUE(reader.SetGlyphData(u'c'));
    EXPECT_EQ(reader.GetGlyph(u'c')->glyphIndex(), 4);
    ErrorLogCapture log;
    ASSERT_TRUE(reader.SetGlyphData(u'd'));  // one past the table
    EXPECT_FALSE(reader.GetGlyph(u'd')->isVisibleChar());
    EXPECT_EQ(log.lines, std::vector<std::string>{"Character code 100 (d) not found in font"});
}

TEST(TTFFontInfoGlyphs, CompositeOfTwoOffsetComponentsMovesEachContour) {
    TestFontBuilder font;
    const int a = font.Add(TestFontBuilder::Square(0, 0, 100));
    TestGlyph tri;
    tri.contours.push_back({{0, 0}, {50, 80}, {100, 0}});
    tri.xMax = 100, tri.yMax = 80;
    const int b = font.Add(tri);
    TestGlyph composite;
    // Each component is a glyph index and an x, y offset. The square moves by (10, 20) and the
    // triangle by (−300, 500); different offsets show that each one is applied to its own contour
    // only.
    composite.components = {{a, 10, 20}, {b, -300, 500}};
    // The box is entered by hand. The left edge −300 comes from the moved triangle, the right edge
    // is 10 + 100 = 110 from the square, and the top is 500 + 80 = 580.
    composite.xMin = -300, composite.yMin = 0, composite.xMax = 110, composite.yMax = 580;
    const int c = font.Add(composite);
    font.UnicodeMap({{'X', 'X', c - 'X'}});
    TTFFontInfo reader(font.Build());
    ASSERT_TRUE(reader.isAvailable());
    ASSERT_TRUE(reader.SetGlyphData(u'X'));
    const GlyphData& glyph = *reader.GetGlyph(u'X');
    EXPECT_TRUE(glyph.isVisibleChar());
    EXPECT_EQ(glyph.xMin(), -300);
    EXPECT_EQ(glyph.yMax(), 580);
    // Both contours, sorted smallest first: the moved triangle (area of its box 8000) then the
    // moved square (10000); both are clockwise, so both are outer contours.
    ASSERT_EQ(glyph.contourList().size(), 2u);
    // The comparison covers point order and starting point too, so moving a component must not
    // rotate or reverse its contour.
    const std::vector<Vector2> triangle{{-300, 500}, {-250, 580}, {-200, 500}};
    const std::vector<Vector2> square{{10, 20}, {10, 120}, {110, 120}, {110, 20}};
    EXPECT_EQ(glyph.contourList()[0].points, triangle);
    EXPECT_EQ(glyph.contourList()[1].points, square);
    EXPECT_EQ(glyph.contourList()[0].side, Side::Out);
    EXPECT_EQ(glyph.contourList()[1].side, Side::Out);
}

TEST(TTFFontInfoGlyphs, BlankAndEmptyGlyphsAreInvisible) {
    TestFontBuilder font;
    const int empty = font.Add(TestGlyph{});
    // Deltas lead ' ' to glyph 3 and 'n' to 110 − 110 = glyph 0. A 0 reached by delta stays mapped
    // to glyph 0, unlike a 0 found in a segment's glyph array, which leaves the character
    // unmapped.
    font.UnicodeMap({{' ', ' ', 3 - ' '}, {'e', 'e', empty - 'e'}, {'n', 'n', -'n'}});
    TTFFontInfo reader(font.Build());
    ASSERT_TRUE(reader.isAvailable());
    struct Case {
        char16_t c;
        int glyph;
        bool visible;
    } cases[] = {{u' ', 3, false}, {u'e', empty, false}, {u'n', 0, true}};  // glyph 0 is read like any other
    for (const Case& c : cases) {
        ASSERT_TRUE(reader.SetGlyphData(c.c));
        EXPECT_EQ(reader.GetGlyph(c.c)->glyphIndex(), c.glyph);
        EXPECT_EQ(reader.GetGlyph(c.c)->isVisibleChar(), c.visible) << char(c.c);
    }
}

TEST(TTFFontInfoGlyphs, GlyphBeyondTheFileFailsNamingTheTable) {
    TestFontBuilder font = SquareFont();
    std::vector<std::uint8_t> loca;
    // Glyph i occupies the bytes from entry i to entry i + 1, so five glyphs need six entries.
    // Glyph 4 gets a length of 16 bytes: with two equal entries it would count as empty and never
    // be read.
    for (std::uint32_t at : {0u, 0u, 0u, 0u, 0x7FFFFF00u, 0x7FFFFF10u}) TestFontBytes::Put32(loca, at);  // glyph 4 far away
    font.extra["loca"] = loca;
    TTFFontInfo reader(font.Build());
    // The font still opens, because outlines are read per character in SetGlyphData and not in the
    // constructor. The bad offset therefore shows only when 'A' is asked for.
    ASSERT_TRUE(reader.isAvailable());
    ErrorLogCapture log;
    EXPECT_FALSE(reader.SetGlyphData(u'A'));
    ASSERT_EQ(log.lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(log.lines[0].rfind("charCode: 65 (A), ", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find("\"glyf\""), std::string::npos) << log.lines[0];
}

// A format-0 kerning subtable of the 16-bit (legacy) layout, or of the 32-bit one for "true" fonts.
std::vector<std::uint8_t> KernTable(bool versionTrue, int coverageFlags, const std::vector<std::array<int, 3>>& pairs) {
    using B = TestFontBytes;
    std::vector<std::uint8_t> b;
    // Subtable header, 8 bytes for the pair count and three search fields, then 6 bytes per pair.
    // Two pairs give 6 + 8 + 12 = 26 bytes in the legacy layout and 28 in the other.
    const int subtableLength = (versionTrue ? 8 : 6) + 8 + 6 * static_cast<int>(pairs.size());
    if (versionTrue) {
        B::Put32(b, 0x00010000), B::Put32(b, 1);
        B::Put32(b, subtableLength);
        // The two layouts order these bytes differently: here the flags come before the format, in
        // the legacy branch the format comes first. Swapping them would turn the flags into a
        // format number.
        b.push_back(static_cast<std::uint8_t>(coverageFlags)), b.push_back(0);  // coverage, format 0
        B::Put16(b, 0);
    } else {
        B::Put16(b, 0), B::Put16(b, 1);
        B::Put16(b, 0), B::Put16(b, subtableLength);
        b.push_back(0), b.push_back(static_cast<std::uint8_t>(coverageFlags));  // format 0, flags
    }
    B::Put16(b, static_cast<int>(pairs.size()));
    // The binary-search fields stay zero, so the pairs have to be found through their count alone.
    B::Put16(b, 0), B::Put16(b, 0), B::Put16(b, 0);
    // The mask stores a negative value as 16-bit two's complement: −40 becomes 0xFFD8, which the
    // reader must sign-extend again.
    for (const auto& p : pairs) B::Put16(b, p[0]), B::Put16(b, p[1]), B::Put16(b, p[2] & 0xFFFF);
    return b;
}

TEST(TTFFontInfoTables, KerningTables) {
    // Coverage bits mean different things per layout: legacy 0x01 is horizontal and 0x02 marks
    // minimum values, while 0x80 in the other layout is vertical. Unwanted subtables are skipped
    // and the font stays usable, but a repeated pair makes the whole font unavailable.
    struct Case {
        const char* what;
        bool versionTrue;
        int coverage;
        std::vector<std::array<int, 3>> pairs;
        bool available, kerning;
    } cases[] = {
        {"legacy horizontal", false, 0x01, {{4, 5, -40}, {5, 4, 12}}, true, true},
        {"legacy minimum values", false, 0x03, {{4, 5, -40}}, true, false},
        {"true-version horizontal", true, 0x00, {{4, 5, -40}, {5, 4, 12}}, true, true},
        {"true-version vertical", true, 0x80, {{4, 5, -40}}, true, false},
        {"duplicate pair", false, 0x01, {{4, 5, -40}, {4, 5, 3}}, false, false},
    };
    for (const Case& c : cases) {
        TestFontBuilder font = SquareFont();
        // The bytes spell "true", the signature that goes with the 32-bit kerning layout.
        if (c.versionTrue) font.version = 0x74727565;
        font.extra["kern"] = KernTable(c.versionTrue, c.coverage, c.pairs);
        ErrorLogCapture log;
        TTFFontInfo reader(font.Build());
        EXPECT_EQ(reader.isAvailable(), c.available) << c.what;
        EXPECT_EQ(reader.hasKerning(), c.kerning) << c.what;
        if (c.kerning) {
            EXPECT_EQ(reader.kernDictionary().size(), 2u) << c.what;
            EXPECT_EQ(reader.kernDictionary().at(KernPair{4, 5}), -40) << c.what;
            EXPECT_EQ(reader.kernDictionary().at(KernPair{5, 4}), 12) << c.what;
        }
        // A skipped subtable leaves no message; just the duplicate pair logs one.
        EXPECT_EQ(log.lines.size(), c.available ? 0u : 1u) << c.what;
    }
}

// ---- DejaVu Sans ----------------------------------------------------------------------------

class DejaVuReader : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can index the
        // font bytes without checking them again.
        ASSERT_TRUE(DejaVuSansFound());
        bytes = ReadBytes(DejaVuSans());
        ASSERT_GT(bytes.size(), 1000u);
    }
    std::vector<std::uint8_t> bytes;
};

TEST_F(DejaVuReader, OutlinesMatchFreeTypeUnscaledPoints) {
    TTFFontInfo reader(bytes);
    ASSERT_TRUE(reader.isAvailable());
    EXPECT_EQ(reader.name(), "DejaVu Sans");
    EXPECT_TRUE(reader.hasKerning());

    FT_Library library;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face;
    // FreeType reads from this buffer without copying it, so the bytes must stay alive and
    // unchanged until the face is released.
    ASSERT_EQ(FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face), 0);
    EXPECT_EQ(reader.unitsPerEm(), face->units_per_EM);
    // Letters with holes, dots and curves; Ä, é and ǅ are composites in this font.
    for (char16_t c : std::u16string(u"AOBgi&%@\u00C4\u00E9\u01C5")) {
        ASSERT_TRUE(reader.SetGlyphData(c)) << int(c);
        const GlyphData& glyph = *reader.GetGlyph(c);
        ASSERT_TRUE(glyph.isVisibleChar()) << int(c);
        // Unscaled loading returns the points in font units, the same units the reader uses, and
        // needs no size to be set first. Composites arrive already merged into one outline.
        ASSERT_EQ(FT_Load_Char(face, c, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
        // The outline belongs to the face's single glyph slot and is overwritten by the next load,
        // so its points are copied within this pass.
        const FT_Outline& outline = face->glyph->outline;
        EXPECT_EQ(glyph.glyphIndex(), static_cast<int>(FT_Get_Char_Index(face, c))) << int(c);
        // The reader's contours are re-ordered; compare them as a set of point sequences.
        std::multiset<std::vector<std::array<float, 3>>> expected, actual;
        int first = 0;
        // Each contour entry is the index of its last point, inclusive. Ends of 3 and 7 mean
        // points 0 to 3 and 4 to 7, which is why the next contour starts one past the end. Bit 0
        // of a tag marks a point on the curve.
        for (int k = 0; k < outline.n_contours; ++k) {
            std::vector<std::array<float, 3>> contour;
            for (int p = first; p <= outline.contours[k]; ++p)
                contour.push_back({static_cast<float>(outline.points[p].x), static_cast<float>(outline.points[p].y),
                                   static_cast<float>(outline.tags[p] & 1)});
            expected.insert(contour);
            first = outline.contours[k] + 1;
        }
        // Points are rebuilt in the same form: x, y and 1 or 0 for on or off the curve. Only the
        // order of contours may differ; a multiset also counts identical contours separately.
        for (const ContourData& contour : glyph.contourList()) {
            std::vector<std::array<float, 3>> points;
            for (std::size_t p = 0; p < contour.points.size(); ++p)
                points.push_back({contour.points[p].x, contour.points[p].y, contour.onCurves[p] ? 1.0f : 0.0f});
            actual.insert(points);
        }
        EXPECT_EQ(actual, expected) << "character " << int(c);
    }
    // Blanks are invisible.
    ASSERT_TRUE(reader.SetGlyphData(u' '));
    EXPECT_FALSE(reader.GetGlyph(u' ')->isVisibleChar());
    // The face goes before the library that created it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}

TEST_F(DejaVuReader, TruncatedAnywhereNeverCrashes) {
    // Every prefix of the table directory, every table's edges, and a dense stride through the rest.
    std::set<std::size_t> lengths;
    // The directory takes 12 bytes plus 16 per table, so 400 covers up to 24 tables (12 + 16 × 24
    // = 396).
    for (std::size_t n = 0; n <= 400; ++n) lengths.insert(n);
    for (std::size_t n = 0; n < bytes.size(); n += 211) lengths.insert(n);
    // The table count is the big-endian 16-bit number at byte 4. Each 16-byte record holds its
    // table's offset at byte 8 and its length at byte 12.
    for (int i = 0; i < (bytes[4] << 8 | bytes[5]); ++i) {
        const std::size_t r = 12 + 16 * static_cast<std::size_t>(i);
        // Each byte is widened before the shift, so a high top byte cannot reach the sign bit of
        // an int.
        const std::size_t offset = std::size_t(bytes[r + 8]) << 24 | std::size_t(bytes[r + 9]) << 16 |
                                   std::size_t(bytes[r + 10]) << 8 | bytes[r + 11];
        const std::size_t length = std::size_t(bytes[r + 12]) << 24 | std::size_t(bytes[r + 13]) << 16 |
                                   std::size_t(bytes[r + 14]) << 8 | bytes[r + 15];
        for (std::size_t edge : {offset, offset + length})
            for (std::size_t d = 0; d < 80; ++d) lengths.insert(edge + d - 40);
    }
    int available = 0;
    for (std::size_t n : lengths) {
        // The full length would not be a truncation, and a longer one would be padded with zeros.
        if (n >= bytes.size()) continue;
        ErrorLogCapture log;
        TTFFontInfo reader(Truncated(bytes, n));
        if (reader.isAvailable()) {
            ++available;
            // The results are ignored on purpose: a cut font may or may not still hold these
            // glyphs, and either answer is fine as long as the call returns. Ä also takes the
            // composite path.
            for (char16_t c : std::u16string(u"Ag\u00C4")) reader.SetGlyphData(c);
            continue;
        }
        // Wherever the cut falls, an unavailable font must log exactly one line, and it must be a
        // parse error.
        ASSERT_EQ(log.lines.size(), 1u) << n;
        ASSERT_EQ(log.lines[0].rfind(kParseFailed, 0), 0u) << n;
        // A short read names the table it was reading.
        if (log.lines[0].find("read past the end") != std::string::npos) {
            bool named = false;
            for (const char* table : {"table directory", "header", "name", "maxp", "cmap", "head", "loca", "hhea",
                                      "OS/2", "hmtx", "kern"})
                named = named || log.lines[0].find(std::string("\"") + table + "\" table") != std::string::npos;
            EXPECT_TRUE(named) << log.lines[0];
        }
    }
    // The last tables (post, prep) are optional: prefixes that keep the required ones read fine.
    EXPECT_GT(available, 0);
}

}  // namespace
}  // namespace ttf_reader_test
