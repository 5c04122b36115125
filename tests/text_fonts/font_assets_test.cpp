// Font assets, their factory, the glyph packer and the text utilities, on DejaVu Sans (found in
// the fonts package's install folder at run time) and on tiny emoji pictures written here.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/PackageFonts.h"
#include "platform/fonts/FontEngine.h"
#include "platform/fonts/GlyphPacker.h"
#include "platform/resources/Image.h"
#include "support/ErrorLogCapture.h"
#include "support/ScratchFolder.h"
#include "text/ZR_CharacterFontAsset.h"
#include "text/ZR_SpriteFontAsset.h"
#include "text/ZR_TextFontFactory.h"
#include "text/ZR_TextUtilities.h"

namespace font_assets_test {
namespace {

namespace fs = std::filesystem;
using namespace ZR_Text;
using orvik::fonts::GlyphRect;
using orvik::testing_support::ErrorLogCapture;
using orvik::testing_support::ScratchFolder;

// The path is empty when the font is not installed. FontTest::SetUp checks for that, so test
// bodies can use the path without checking it again.
const std::string& DejaVuSans() { return orvik::testing_support::PackageFont("DejaVuSans.ttf"); }

// Fixture for the tests that need a real font. The font cache and the loaded face are static state
// shared by the whole process, so each test has to leave them empty for the next one.
class FontTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so a machine without the font
    // reports one clear message instead of a string of load errors.
    void SetUp() override {
        if (DejaVuSans().empty()) GTEST_FAIL() << "DejaVuSans.ttf not found under /usr/share/fonts (fonts-dejavu-core)";
    }
    // Clear drops the cached assets and their reference counts and also releases the loaded face,
    // so a test that stops early at an ASSERT leaves nothing behind.
    void TearDown() override { ZR_TextFontFactory::Clear(); }
};

// ---- utilities ---------------------------------------------------------------------------

TEST(TextUtilities, FontNames) {
    // A font's name is whatever follows the last slash, so "/x/y/" gives an empty name. An emoji
    // folder's name is the component before the last slash: "a/emoji/" gives "emoji", but without
    // the trailing slash "a/emoji" gives "a". Callers must therefore pass emoji folders with the
    // slash.
    struct Case {
        const char* path;
        bool emoji;
        const char* name;
    } cases[] = {
        {"", false, ""},          {"", true, ""},
        {"a/b/f.ttf", false, "f.ttf"}, {"f.ttf", false, "f.ttf"},
        {"a/emoji/", true, "emoji"},   {"a/emoji", true, "a"},
        {"/x/y/", false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ZR_TextUtilities::GetFontName(c.path, c.emoji), c.name) << c.path;
}

TEST(TextUtilities, CharacterTables) {
    // The rows sit on the edges of the accepted ranges. Digits of other scripts count
    // (Arabic-Indic 0x0663 and 0x0669, Devanagari 0x0966, fullwidth 0xFF19), while the code points
    // right after a range (0x066A, 0xFF1A) do not. Accented letters such as 0x00E9 are not
    // accepted.
    struct Case {
        char16_t c;
        bool letterOrDigit;
    } cases[] = {{u'A', true},   {u'z', true},    {u'0', true},    {u'9', true},     {u'_', false},
                 {u'@', false},  {0x00E9, false}, {0x0663, true},  {0x0669, true},   {0x066A, false},
                 {0xFF19, true}, {0xFF1A, false}, {0x0966, true},  {u' ', false}};
    for (const Case& c : cases) EXPECT_EQ(ZR_TextUtilities::IsUpperOrLowerOrDigitLtter(c.c), c.letterOrDigit) << int(c.c);
    // The two predicates overlap: '5' is a letter or digit above and is non-alphabetic here, so
    // neither can be used as the negation of the other.
    EXPECT_FALSE(ZR_TextUtilities::IsAsciiNonAlphabetic(u'q'));
    EXPECT_TRUE(ZR_TextUtilities::IsAsciiNonAlphabetic(u'5'));

    const std::vector<uint32_t> all = ZR_TextUtilities::GetAllDigitLtter();
    // The list holds letters only, despite the function's name: 26 capitals at indices 0 to 25,
    // then 26 small letters from 26 to 51.
    ASSERT_EQ(all.size(), 52u);
    EXPECT_EQ(all.front(), uint32_t('A'));
    EXPECT_EQ(all[25], uint32_t('Z'));
    EXPECT_EQ(all[26], uint32_t('a'));
    EXPECT_EQ(all.back(), uint32_t('z'));

    // Only alignments 0 and 2 have a pivot of their own, both at y = 1. Every other row, including
    // the out-of-range -1, falls back to the centre (0.5, 0.5).
    struct Pivot {
        int alignment;
        float x, y;
    } pivots[] = {{0, 0, 1}, {1, 0.5f, 0.5f}, {2, 1, 1}, {3, 0.5f, 0.5f}, {-1, 0.5f, 0.5f}};
    for (const Pivot& p : pivots) {
        const orvik::Vector2 v = ZR_TextUtilities::GetPivotWithAlignmentType(p.alignment);
        EXPECT_EQ(v.x, p.x) << p.alignment;
        EXPECT_EQ(v.y, p.y) << p.alignment;
    }
}

TEST(TextUtilities, OnlyErrorsReachTheHostWithTheirPrefix) {
    ErrorLogCapture errors;
    ZR_TextUtilities::TextLog("plain");
    ZR_TextUtilities::TextLogWarning("warn");
    ZR_TextUtilities::TextLogError("boom");
    // Comparing the whole list also proves that the plain and warning messages left no line
    // behind.
    EXPECT_EQ(errors.lines, std::vector<std::string>{"[ZR_Text]  [Error]  boom"});
}

// ---- packer ------------------------------------------------------------------------------

TEST(GlyphPacker, BestShortSideFitSplitsAndChooses) {
    // The free rectangles are maximal and may overlap. Both lists are updated in place by each
    // successful call, so the later steps of this test depend on the earlier ones.
    std::vector<GlyphRect> freeRects{{0, 0, 100, 100}}, used;
    GlyphRect placed;
    ASSERT_TRUE(orvik::fonts::PackRectangle(30, 40, orvik::fonts::GlyphPackingMode::BestShortSideFit, freeRects, used, placed));
    EXPECT_EQ(placed, (GlyphRect{0, 0, 30, 40}));
    // The free area around it: right of it full height, above it full width.
    EXPECT_EQ(freeRects, (std::vector<GlyphRect>{{30, 0, 70, 100}, {0, 40, 100, 60}}));

    // 70 x 50: the right part leaves (0, 50), the top part (30, 10): shorter leftover 0 wins.
    ASSERT_TRUE(orvik::fonts::PackRectangle(70, 50, orvik::fonts::GlyphPackingMode::BestShortSideFit, freeRects, used, placed));
    EXPECT_EQ(placed, (GlyphRect{30, 0, 70, 50}));
    // Placing (30, 0, 70, 50) cuts both free areas. The right one keeps (30, 50, 70, 50); the
    // upper one splits into (0, 40, 30, 60) on the left and (0, 50, 100, 50) above. The first of
    // these lies wholly inside the last, so it is dropped and two remain.
    EXPECT_EQ(freeRects, (std::vector<GlyphRect>{{0, 40, 30, 60}, {0, 50, 100, 50}}));
    EXPECT_EQ(used, (std::vector<GlyphRect>{{0, 0, 30, 40}, {30, 0, 70, 50}}));

    // 101 is wider than any free area (30 and 100), so the call must fail. A refused rectangle may
    // not disturb either list, because the caller can go on placing smaller glyphs with them.
    const auto before = freeRects;
    EXPECT_FALSE(orvik::fonts::PackRectangle(101, 1, orvik::fonts::GlyphPackingMode::BestShortSideFit, freeRects, used, placed));
    EXPECT_EQ(freeRects, before);
    EXPECT_EQ(used.size(), 2u);
}

// ---- glyph font --------------------------------------------------------------------------

TEST_F(FontTest, MinimumCellCountFollowsThePointSize) {
    // The rows fit floor(1024 / (size + 36)) squared. For 250 that is 1024 / 286, rounded down to
    // 3, giving 9 cells; for 100 it is 7, giving 49. At 988 the quotient is exactly 1, and at 989
    // it drops below 1, so the minimum becomes 0.
    struct Case {
        int size;
        int cells;
    } cases[] = {{250, 9}, {100, 49}, {988, 1}, {989, 0}, {20, 324}};
    for (const Case& c : cases) {
        // The asset is constructed directly, since the factory would return the asset of the first
        // size for every later size of the same file.
        ZR_CharacterFontAsset font(DejaVuSans(), c.size);
        EXPECT_EQ(font.m_MinAtlasCellCount, c.cells) << c.size;
        EXPECT_EQ(font.faceInfo.pointSize, c.size);
        ASSERT_EQ(font.unicodeAtlasLookup.size(), 1u);
        EXPECT_EQ(font.m_CurAtlasTex->width(), 1024);
        EXPECT_EQ(font.m_CurAtlasTex->name(), "DejaVuSans.ttf-0");
        // A fresh page offers 1023 x 1023 to the packer, one pixel less each way than the 1024
        // pixel texture.
        EXPECT_EQ(font.m_freeGlyphRects, (std::vector<GlyphRect>{{0, 0, 1023, 1023}}));
    }
}

TEST_F(FontTest, FailedPlacementOpensAPageOnlyOnceThePageHoldsTheMinimum) {
    ZR_CharacterFontAsset font(DejaVuSans(), 250);
    font.fontName = "DejaVuSans.ttf";
    // At 250 points the minimum is 9 glyphs, so eight leave the page exactly one short of being
    // allowed a successor.
    for (char c = 'A'; c < 'A' + 8; ++c) ASSERT_TRUE(font.GetCharacter(uint32_t(c)).first) << c;
    ASSERT_EQ(font.m_CacheUnicode->size(), 8u);

    // Page full at 8 glyphs: the glyph is missing and no page opens.
    const auto freeRects = font.m_freeGlyphRects;
    // Emptying the free list makes the next placement fail without having to fill the page for
    // real. The number of glyphs on the page stays as it was, and that number decides whether a
    // new page opens.
    font.m_freeGlyphRects.clear();
    const auto [found8, glyph8] = font.GetCharacter('I');
    EXPECT_FALSE(found8);
    EXPECT_EQ(glyph8.metrics, orvik::fonts::GlyphMetrics{});
    EXPECT_EQ(font.unicodeAtlasLookup.size(), 1u);
    // The failed glyph is not remembered, so the same character can be asked for again and succeed
    // once there is room, as happens next.
    EXPECT_EQ(font.m_GlyphLookUp.count('I'), 0u);

    font.m_freeGlyphRects = freeRects;
    ASSERT_TRUE(font.GetCharacter('I').first);
    ASSERT_EQ(font.m_CacheUnicode->size(), 9u);

    // Full at 9: page "-2" opens and takes the glyph.
    font.m_freeGlyphRects.clear();
    // The entry is copied rather than held by reference, so it stays valid when the new page adds
    // a second entry to unicodeAtlasLookup.
    const auto first = font.unicodeAtlasLookup.front();
    const auto [found9, glyph9] = font.GetCharacter('J');
    EXPECT_TRUE(found9);
    ASSERT_EQ(font.unicodeAtlasLookup.size(), 2u);
    // The suffix is the number of pages including the new one, while the first page carries "-0".
    // There is no page "-1".
    EXPECT_EQ(font.unicodeAtlasLookup[1].second->name(), "DejaVuSans.ttf-2");
    EXPECT_EQ(font.m_CurAtlasTex, font.unicodeAtlasLookup[1].second);
    // m_CacheUnicode now refers to the list of the new page. It must be a separate list: clearing
    // the old one for reuse would lose the nine characters of the first page.
    EXPECT_EQ(*font.m_CacheUnicode, std::vector<uint32_t>{'J'});
    EXPECT_EQ(first.first->size(), 9u);  // the first page's list is still live and complete
    // The packer's state belongs to the current page alone, so the used list starts over and
    // counts just 'J'.
    EXPECT_EQ(font.m_usedGlyphRects.size(), 1u);
    EXPECT_EQ(glyph9.glyphRect.x, 9);  // first cell of a fresh page, inside its padding
    EXPECT_EQ(glyph9.glyphRect.y, 9);
}

TEST_F(FontTest, AtVeryLargeSizesTheFirstFailureOpensAPage) {
    // At 989 points the minimum is 0, which an empty page already meets, so there is no stage at
    // which a glyph is refused for want of enough neighbours.
    ZR_CharacterFontAsset font(DejaVuSans(), 989);
    font.m_freeGlyphRects.clear();
    EXPECT_TRUE(font.GetCharacter('i').first);
    ASSERT_EQ(font.unicodeAtlasLookup.size(), 2u);
    EXPECT_EQ(font.unicodeAtlasLookup[1].second->name(), "DejaVuSans.ttf-2");
    // The first page stays in the lookup although it never received a glyph.
    EXPECT_TRUE(font.unicodeAtlasLookup[0].first->empty());
}

TEST_F(FontTest, GlyphsNoPageCanHoldAreMissingWithoutOpeningPages) {
    // DejaVu Sans at 2000 points: "W" is 1493 of 2048 units per em high, 1458 pixels, more than
    // the 1023 - 2 x 9 pixels a page leaves for a glyph; "." is a small fraction of that.
    ZR_CharacterFontAsset font(DejaVuSans(), 2000);
    ASSERT_EQ(font.m_MinAtlasCellCount, 0);  // a failed placement would open a page at once
    // Asking three times shows that repeated requests for an impossible glyph do not pile up
    // pages.
    for (int i = 0; i < 3; ++i) {
        const auto [found, glyph] = font.GetCharacter('W');
        EXPECT_FALSE(found);
        EXPECT_EQ(glyph.metrics, orvik::fonts::GlyphMetrics{});
    }
    // With a minimum of 0, a glyph that reached the packer and failed would have opened a page.
    // One page after three requests means the size is checked before that point.
    EXPECT_EQ(font.unicodeAtlasLookup.size(), 1u);
    EXPECT_TRUE(font.m_usedGlyphRects.empty());
    EXPECT_TRUE(font.m_GlyphLookUp.empty());

    // The refusals leave the page usable: a glyph that does fit goes on the original page.
    const auto [found, dot] = font.GetCharacter('.');
    EXPECT_TRUE(found);
    EXPECT_EQ(font.unicodeAtlasLookup.size(), 1u);
    EXPECT_EQ(*font.m_CacheUnicode, std::vector<uint32_t>{'.'});
}

TEST_F(FontTest, OneFontOpensAtMost16PagesThenRendersNoNewGlyph) {
    ErrorLogCapture errors;
    ZR_CharacterFontAsset font(DejaVuSans(), 100);
    font.fontName = "DejaVuSans.ttf";
    // Every placement that fails opens a page, so each glyph below takes a page of its own.
    font.m_MinAtlasCellCount = 0;
    // 'A' takes the first page without a forced failure, and the 15 glyphs from 'B' to 'P' bring
    // the total to 16.
    ASSERT_TRUE(font.GetCharacter('A').first);
    for (uint32_t c = 'B'; c <= 'P'; ++c) {  // 15 glyphs more: pages "-2" ... "-16"
        font.m_freeGlyphRects.clear();
        EXPECT_TRUE(font.GetCharacter(c).first) << c;
    }
    ASSERT_EQ(font.unicodeAtlasLookup.size(), 16u);
    EXPECT_EQ(font.m_CurAtlasTex->name(), "DejaVuSans.ttf-16");
    // Opening pages up to the limit is normal use and logs nothing.
    EXPECT_TRUE(errors.lines.empty());

    // A 17th page is not opened: the glyph is missing, and the font says so once.
    font.m_freeGlyphRects.clear();
    const auto [found, glyph] = font.GetCharacter('a');
    EXPECT_FALSE(found);
    EXPECT_EQ(glyph.metrics, orvik::fonts::GlyphMetrics{});
    EXPECT_EQ(font.unicodeAtlasLookup.size(), 16u);

    // From then on a glyph with pixels that is not on a page yet is missing even where the page
    // has room: it is not rendered nor placed.
    font.m_freeGlyphRects = {GlyphRect{0, 0, 1023, 1023}};
    // With the whole page offered as free and the used list emptied, an empty used list after the
    // next request can only mean that nothing was placed.
    font.m_usedGlyphRects.clear();
    EXPECT_FALSE(font.GetCharacter('b').first);
    EXPECT_TRUE(font.m_usedGlyphRects.empty());
    EXPECT_EQ(font.m_GlyphLookUp.count('b'), 0u);

    // Glyphs on a page stay found; a space keeps its advance (651 of 2048 units per em).
    EXPECT_TRUE(font.GetCharacter('A').first);
    // 'A' sits on the first page and 'P' on the last, so lookups must still reach pages other than
    // the current one.
    EXPECT_TRUE(font.GetCharacter('P').first);
    EXPECT_NEAR(font.GetCharacter(' ').second.metrics.horizontalAdvance, 651.0 * 100 / 2048, 1.0 / 64);
    // 'b' was refused as well, yet there is a single line. It names 'a', the glyph that first hit
    // the limit.
    EXPECT_EQ(errors.lines, std::vector<std::string>{"[ZR_Text]  [Error]  the glyph atlas of the font 'DejaVuSans.ttf' "
                                                     "is full: 16 pages of 1024 x 1024 are the most one font holds; "
                                                     "'a' and the other glyphs not yet on a page are not drawn"});
}

TEST_F(FontTest, AFaceIsKeptOnlyForTheSameFileAndPointSize) {
    namespace fe = orvik::fonts::FontEngine;
    const std::string sans = DejaVuSans();
    const std::string serif = (fs::path(sans).parent_path() / "DejaVuSerif.ttf").string();
    // The serif face only serves as a second file, so its absence skips this test instead of
    // failing it.
    if (!fs::exists(serif)) GTEST_SKIP() << "DejaVuSerif.ttf not installed next to DejaVuSans.ttf";
    struct Load {
        std::string path;
        int pointSize;
        std::string family;  // of the face loaded afterwards
        int faceSize;
    } loads[] = {
        {sans, 100, "DejaVu Sans", 100}, {sans, 100, "DejaVu Sans", 100}, {sans, 200, "DejaVu Sans", 200},
        {serif, 200, "DejaVu Serif", 200}, {sans, 200, "DejaVu Sans", 200},
    };
    // The order of the rows matters, as each load meets the face left by the one before. Row 2
    // repeats file and size, row 3 changes only the size, row 4 only the file, and row 5 goes back
    // to a file loaded earlier.
    for (const Load& l : loads) {
        SCOPED_TRACE(l.path + " at " + std::to_string(l.pointSize));
        ASSERT_EQ(fe::LoadFontFace(l.path, l.pointSize), fe::kSuccess);
        EXPECT_EQ(fe::GetFaceInfo().familyName, l.family);
        EXPECT_EQ(fe::GetFaceInfo().pointSize, l.faceSize);
    }
    // An invalid size drops the face even right after the same file was loaded.
    EXPECT_EQ(fe::LoadFontFace(sans, 0), fe::kInvalidPointSize);
    EXPECT_FALSE(fe::HasLoadedFace());
    // This is the same file and size as the last successful load. If the remembered path and size
    // outlived the dropped face, the call would report success with no face behind it.
    ASSERT_EQ(fe::LoadFontFace(sans, 200), fe::kSuccess);
    fe::DestroyFontEngine();
    EXPECT_FALSE(fe::HasLoadedFace());
    // The same check after a full shutdown: loading has to start the engine again by itself.
    ASSERT_EQ(fe::LoadFontFace(sans, 200), fe::kSuccess);
    EXPECT_EQ(fe::GetFaceInfo().familyName, "DejaVu Sans");
}

TEST_F(FontTest, GlyphsAreDistanceFieldsStoredBottomUpAndCachedOnce) {
    ZR_CharacterFontAsset font(DejaVuSans(), 100);
    const auto [found, glyph] = font.GetCharacter('L');
    ASSERT_TRUE(found);
    const GlyphRect r = glyph.glyphRect;
    // The rectangle is the glyph's whole-pixel box: at least its size, less than two pixels more
    // (the outline's edges rounded outwards).
    EXPECT_GE(r.width, glyph.metrics.width);
    EXPECT_LT(r.width, glyph.metrics.width + 2);
    EXPECT_GE(r.height, glyph.metrics.height);
    EXPECT_LT(r.height, glyph.metrics.height + 2);
    const auto& px = font.m_CurAtlasTex->GetRawTextureData();
    // The page has one byte per pixel and 1024 bytes per row, with row 0 at the bottom.
    auto at = [&](int x, int y) { return int(px[size_t(y) * 1024 + size_t(x)]); };
    // "L": the foot runs along the bottom, the top right is empty. Rows count from the bottom.
    EXPECT_GT(at(r.x + r.width - 3, r.y + 3), 128);
    // Same column as the check above but near the top of the box, beside the stem. If the rows
    // were stored top-down, the two results would be swapped.
    EXPECT_LT(at(r.x + r.width - 3, r.y + r.height - 3), 128);
    // The field falls to 0 at the padded cell's corner, `padding` pixels off the box.
    EXPECT_LT(at(r.x - 9, r.y - 9), 16);
    // Far from any glyph the page is clear.
    EXPECT_EQ(at(1000, 1000), 0);

    // The second request must be answered from the lookup. A repeated placement would show up as
    // another used rectangle or a second 'L' in the page's list.
    const size_t used = font.m_usedGlyphRects.size();
    const auto again = font.GetCharacter('L');
    EXPECT_TRUE(again.first);
    EXPECT_EQ(again.second.glyphRect, r);
    EXPECT_EQ(font.m_usedGlyphRects.size(), used);
    EXPECT_EQ(*font.m_CacheUnicode, std::vector<uint32_t>{'L'});
}

TEST_F(FontTest, SpaceAndMissingCharactersAreNotCached) {
    ZR_CharacterFontAsset font(DejaVuSans(), 250);
    const auto [foundSpace, space] = font.GetCharacter(' ');
    // A space reports false although its metrics are valid. The flag says whether there is a glyph
    // on a page, so layout code has to read the advance whatever the flag says.
    EXPECT_FALSE(foundSpace);
    // DejaVu Sans: space advance 651 of 2048 units per em.
    EXPECT_NEAR(space.metrics.horizontalAdvance, 651.0 * 250 / 2048, 1.0 / 64);
    EXPECT_EQ(space.glyphRect, GlyphRect{});
    EXPECT_TRUE(font.m_GlyphLookUp.empty());
    EXPECT_TRUE(font.m_CacheUnicode->empty());

    const auto [foundMissing, missing] = font.GetCharacter(0xE000);  // private use: no glyph
    EXPECT_FALSE(foundMissing);
    // Both results are false for a space and for a missing character; only the empty metrics tell
    // the missing one apart.
    EXPECT_EQ(missing.metrics, orvik::fonts::GlyphMetrics{});

    // Metrics without rasterising: one entry per input, empty where the face has no glyph.
    const auto glyphs = font.GetCharacterGlyphs({'A', 0xE000, ' '});
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_GT(glyphs[0].metrics.width, 0);
    EXPECT_EQ(glyphs[1].metrics, orvik::fonts::GlyphMetrics{});
    EXPECT_NEAR(glyphs[2].metrics.horizontalAdvance, 651.0 * 250 / 2048, 1.0 / 64);
    // Measuring text this way uses no atlas space, not even for 'A', which does have pixels.
    EXPECT_TRUE(font.m_usedGlyphRects.empty());
}

// ---- emoji font --------------------------------------------------------------------------

void WritePicture(const fs::path& path, int w, int h, uint8_t topLeftRed) {
    // Four channels, all opaque. Only the red value of the top-left pixel differs from the rest,
    // which lets a test detect a flipped picture.
    orvik::Image image(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.at(x, y);
            p[0] = (x == 0 && y == 0) ? topLeftRed : 10;
            p[1] = 20;
            p[2] = 30;
            p[3] = 255;
        }
    orvik::WritePNG(path, image);
}

TEST(EmojiFont, LoadsThePicturesOfItsFolder) {
    ScratchFolder dir("emoji");
    const fs::path folder = dir.path() / "emoji";
    fs::create_directories(folder);
    WritePicture(folder / "a.png", 4, 2, 200);
    WritePicture(folder / (std::string("\xF0\x9F\x98\x80") + ".png"), 3, 3, 1);  // U+1F600: two code units
    WritePicture(folder / "b.png", 1, 1, 1);
    std::ofstream(folder / "bad.png") << "not a picture";  // three units, does not decode
    std::ofstream(folder / "c.txt") << "ignored";

    ZR_SpriteFontAsset emoji(folder.string(), 250);
    // These are the distinct name lengths in UTF-16 units, in ascending order. "a" and "b" share
    // length 1, and length 3 comes from "bad" alone, so a picture that fails to decode still
    // contributes its length but no cached file.
    EXPECT_EQ(emoji.emojiCharLens, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(emoji.m_CacheEmojiFiles.size(), 3u);
    EXPECT_EQ(emoji.GetEmojiTexture(u"bad"), nullptr);
    EXPECT_EQ(emoji.GetEmojiTexture(u"c"), nullptr);

    const auto [found, glyph] = emoji.GetCharacter(0, u"a");
    ASSERT_TRUE(found);
    // The picture's own 4 x 2 pixels come through unscaled, although the asset was made for size
    // 250.
    EXPECT_EQ(glyph.metrics, (orvik::fonts::GlyphMetrics{4, 2, 0.4f, 0, 14}));
    EXPECT_TRUE(emoji.GetCharacter(0, u"\U0001F600").first);
    // The string decides the lookup, not the code point: 'a' has a picture, but "z" does not.
    EXPECT_FALSE(emoji.GetCharacter('a', u"z").first);

    const auto texture = emoji.GetEmojiTexture(u"a");
    EXPECT_EQ(texture->name(), "emoji-a");
    // The picture's top-left pixel lands in the texture's last row (rows are bottom-up).
    const auto& px = texture->GetRawTextureData();
    // The picture is 4 wide and 2 high with 4 bytes per pixel, so row 1, column 0 starts at byte
    // 16. Byte 0 belongs to the bottom-left pixel, whose red is 10.
    EXPECT_EQ(px[(1 * 4 + 0) * 4], 200);
    EXPECT_EQ(px[0], 10);

    emoji.Clear();
    EXPECT_TRUE(emoji.m_CacheEmojiFiles.empty());
}

TEST(EmojiFont, PicturesTooLargeOrOutsideTheFolderAreSkippedWithAnErrorNamingTheFile) {
    ScratchFolder dir("emoji-bounds");
    const fs::path folder = dir.path() / "emoji";
    fs::create_directories(folder / "sub");
    WritePicture(folder / "a.png", 4, 2, 200);
    WritePicture(folder / "side.png", 1024, 1, 1);   // at the limit
    WritePicture(folder / "wide.png", 1025, 1, 1);   // one pixel over
    WritePicture(folder / "tall.png", 1, 1025, 1);
    // The scan does not descend into subfolders. This picture is loaded only through the link
    // deep.png, which is why four pictures are kept below and not five.
    WritePicture(folder / "sub" / "x.png", 2, 2, 1);
    WritePicture(dir.path() / "outside.png", 2, 2, 1);
    fs::create_symlink(dir.path() / "outside.png", folder / "out.png");
    // What counts is where a link leads, not that it is one: this link and the next resolve inside
    // the folder and are kept, while out.png is refused.
    fs::create_symlink(folder / "a.png", folder / "in.png");          // a link within the folder
    fs::create_symlink(folder / "sub" / "x.png", folder / "deep.png");  // into a folder inside it
    { std::ofstream(folder / "huge.png") << "x"; }
    // One byte over the limit. The content is not a picture either, yet the expected error speaks
    // of the size, so the size is checked before decoding.
    fs::resize_file(folder / "huge.png", (std::uintmax_t(16) << 20) + 1);  // sparse: costs no disk

    ErrorLogCapture errors;
    // The third argument is the layer name that the error lines quote.
    ZR_SpriteFontAsset emoji(folder.string(), 250, "text-emoji");
    for (const char16_t* kept : {u"a", u"side", u"in", u"deep"}) EXPECT_NE(emoji.GetEmojiTexture(kept), nullptr);
    EXPECT_EQ(emoji.m_CacheEmojiFiles.size(), 4u);
    // Length 3 comes only from "out", which is skipped, so a listed length does not promise a
    // picture of that length.
    EXPECT_EQ(emoji.emojiCharLens, (std::vector<int>{1, 2, 3, 4}));
    // Links are resolved before the comparison, so the error quotes the resolved folder, which can
    // differ from the path given when the scratch folder itself lies behind a link.
    const std::string real = fs::canonical(folder).string();
    // Appending an empty component adds the trailing separator, so the file name can follow
    // directly.
    const std::string e = "[ZR_Text]  [Error]  text layer 'text-emoji': the emoji picture '" + (folder / "").string();
    EXPECT_EQ(errors.lines,
              (std::vector<std::string>{
                  e + "huge.png' is 16777217 bytes, more than the limit of 16777216 bytes for an emoji picture; it is skipped",
                  e + "out.png' leads to '" + fs::canonical(dir.path() / "outside.png").string() +
                      "', outside the emoji folder '" + real + "'; it is skipped",
                  e + "tall.png' is 1x1025, more than the limit of 1024 x 1024 for an emoji picture; it is skipped",
                  e + "wide.png' is 1025x1, more than the limit of 1024 x 1024 for an emoji picture; it is skipped",
              }));
}

// ---- factory -----------------------------------------------------------------------------

TEST_F(FontTest, OneFileAtTwoSizesSharesTheFirstAsset) {
    auto a = ZR_TextFontFactory::Get(DejaVuSans(), 100, false, "【主字体包】");
    auto b = ZR_TextFontFactory::Get(DejaVuSans(), 300, false, "【主字体包】");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    // The second request asked for 300 points and got the asset made at 100. Callers must take the
    // size from the asset, not from their own request.
    EXPECT_EQ(a->fontPointSize, 100);
    EXPECT_EQ(a->fontName, "DejaVuSans.ttf");
    EXPECT_EQ(ZR_TextFontFactory::m_CacheFonts.size(), 1u);
    EXPECT_EQ(ZR_TextFontFactory::m_ReferenceCount.begin()->second, 2);

    // Each Get needs one matching Delete. The first only lowers the count from 2 to 1, and the
    // last one removes the entry and clears the asset.
    ZR_TextFontFactory::Delete(a);
    EXPECT_EQ(ZR_TextFontFactory::m_CacheFonts.size(), 1u);
    EXPECT_EQ(ZR_TextFontFactory::m_ReferenceCount.begin()->second, 1);
    ZR_TextFontFactory::Delete(b);
    EXPECT_TRUE(ZR_TextFontFactory::m_CacheFonts.empty());
    EXPECT_TRUE(ZR_TextFontFactory::m_ReferenceCount.empty());
    // The test's own pointers keep the object alive, but its pages are gone: after the last Delete
    // an asset still held elsewhere is empty. The cast is valid because the asset was requested as
    // a character font.
    EXPECT_TRUE(static_cast<ZR_CharacterFontAsset&>(*a).unicodeAtlasLookup.empty());  // cleared
}

TEST_F(FontTest, AssetsAreKeyedByKindAndFullPath) {
    ScratchFolder dir("fontkeys");
    fs::create_directories(dir.path() / "one");
    fs::create_directories(dir.path() / "two");
    fs::copy_file(DejaVuSans(), dir.path() / "one" / "Font.ttf");
    fs::copy_file(DejaVuSans(), dir.path() / "two" / "Font.ttf");
    // An emoji folder named like the font file.
    fs::create_directories(dir.path() / "pics" / "Font.ttf");
    WritePicture(dir.path() / "pics" / "Font.ttf" / "x.png", 2, 2, 1);

    auto one = ZR_TextFontFactory::Get(dir / "one/Font.ttf", 250, false, "【主字体包】");
    auto two = ZR_TextFontFactory::Get(dir / "two/Font.ttf", 250, false, "【补充字体包0】");
    auto pics = ZR_TextFontFactory::Get(dir / "pics/Font.ttf/", 250, true, "【表情资源包】");
    // The path is normalised before it becomes a key, so the "./" leads to the same asset as the
    // first request.
    auto oneAgain = ZR_TextFontFactory::Get(dir / "one/./Font.ttf", 250, false, "【主字体包】");
    ASSERT_TRUE(one && two && pics);
    EXPECT_NE(one, two);
    EXPECT_NE(one, pics);
    EXPECT_EQ(one, oneAgain);
    EXPECT_TRUE(pics->IsEmoji());
    EXPECT_FALSE(one->IsEmoji());
    EXPECT_EQ(pics->fontName, "Font.ttf");
    // Four requests, three entries: the two files with equal names and contents stay apart because
    // their folders differ, and the repeated one adds only a reference.
    EXPECT_EQ(ZR_TextFontFactory::m_CacheFonts.size(), 3u);

    ZR_TextFontFactory::Delete(two);
    EXPECT_EQ(ZR_TextFontFactory::m_CacheFonts.size(), 2u);
    // Deleting one asset must not touch its namesake in the other folder.
    EXPECT_EQ(ZR_TextFontFactory::m_CacheFonts.count(ZR_TextFontFactory::CacheKey(dir / "one/Font.ttf", false)), 1u);
}

TEST_F(FontTest, LoadFailuresAreLoggedAndGiveNoAsset) {
    ScratchFolder dir("fontfail");
    std::ofstream(dir.path() / "text.ttf") << "not a font";
    struct Case {
        std::string path;
        bool emoji;
        std::string title;
        std::string message;  // the error line, or its start when it ends in an error code
        bool exact;
    } cases[] = {
        {"", false, "【主字体包】", "[ZR_Text]  [Error]  【主字体包】加载字体包失败，资源路径为空", true},
        {"", true, "【表情资源包】", "[ZR_Text]  [Error]  【表情资源包】加载字体包失败，资源路径为空", true},
        {dir / "none.ttf", false, "【补充字体包1】",
         "[ZR_Text]  [Error]  【补充字体包1】加载字体包失败，请检查资源路径:" + (dir / "none.ttf"), true},
        {dir / "text.ttf", false, "【主字体包】", "[ZR_Text]  [Error]  【主字体包】加载字体包失败，错误代码:", false},
        {dir / "nofolder", true, "【表情资源包】",
         "[ZR_Text]  [Error]  【表情资源包】加载表情资源失败，请检查表情文件根目录:" + (dir / "nofolder"), true},
    };
    for (const Case& c : cases) {
        // A new capture for each row starts the count at zero, so exactly one line per failure can
        // be required.
        ErrorLogCapture errors;
        EXPECT_EQ(ZR_TextFontFactory::Get(c.path, 250, c.emoji, c.title), nullptr) << c.path;
        ASSERT_EQ(errors.lines.size(), 1u) << c.path;
        // For a file that is not a font only the start of the line is compared, so the test does
        // not depend on the rasteriser's error code.
        if (c.exact)
            EXPECT_EQ(errors.lines[0], c.message);
        else
            EXPECT_EQ(errors.lines[0].rfind(c.message, 0), 0u) << errors.lines[0];
    }
    // Failures leave no entry, so a later request for the same path tries the load again.
    EXPECT_TRUE(ZR_TextFontFactory::m_CacheFonts.empty());
}

TEST_F(FontTest, ClearEmptiesTheCacheAndReleasesTheFace) {
    auto font = ZR_TextFontFactory::Get(DejaVuSans(), 250, false, "【主字体包】");
    ASSERT_TRUE(font);
    EXPECT_TRUE(orvik::fonts::FontEngine::HasLoadedFace());
    // Clear ignores the reference counts: the entry goes although the test still holds the asset
    // and never called Delete.
    ZR_TextFontFactory::Clear();
    EXPECT_FALSE(orvik::fonts::FontEngine::HasLoadedFace());
    EXPECT_TRUE(ZR_TextFontFactory::m_CacheFonts.empty());
    EXPECT_TRUE(ZR_TextFontFactory::m_ReferenceCount.empty());
    // Index 0 means that there is no glyph. Without a face the query returns it instead of
    // failing, and the check at the end shows a real index once a face is loaded again.
    EXPECT_EQ(orvik::fonts::FontEngine::GetGlyphIndex('A'), 0u);
    // The rasteriser starts again on the next use.
    auto again = ZR_TextFontFactory::Get(DejaVuSans(), 250, false, "【主字体包】");
    ASSERT_TRUE(again);
    EXPECT_NE(orvik::fonts::FontEngine::GetGlyphIndex('A'), 0u);
}

}  // namespace
}  // namespace font_assets_test
