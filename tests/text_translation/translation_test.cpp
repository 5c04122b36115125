// The text translation: unescaping, right-to-left order, line-feed padding, emoji sequences and
// the font chain (main, fallbacks, the square font, the space), on the DejaVu fonts of the fonts
// package (found at run time) and tiny emoji pictures written here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/PackageFonts.h"
#include "platform/fonts/FontEngine.h"
#include "platform/resources/Image.h"
#include "support/ErrorLogCapture.h"
#include "support/ScratchFolder.h"
#include "text/ZR_CharacterFontAsset.h"
#include "text/ZR_SpriteFontAsset.h"
#include "text/ZR_TextFontFactory.h"
#include "text/ZR_TextTranslator.h"
#include "text/ZR_TextUtilities.h"

namespace translation_test {
namespace {

namespace fs = std::filesystem;
using namespace ZR_Text;
using orvik::testing_support::ScratchFolder;
namespace fe = orvik::fonts::FontEngine;

const fs::path DejaVuFolder() {
    return fs::path(orvik::testing_support::PackageFont("DejaVuSans.ttf")).parent_path();
}
std::string DejaVu(const std::string& file) { return (DejaVuFolder() / file).string(); }

// "\uXXXX" escapes of every code unit, as the content arrives.
std::string Escape(const std::u16string& text) {
    std::string out;
    char buf[8];
    for (char16_t c : text) {
        std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

std::vector<uint32_t> Codes(const std::vector<ZR_CharacterInfo>& records) {
    std::vector<uint32_t> out;
    for (const auto& r : records) out.push_back(r.character ? r.character->charCodeDecimal : 0xFFFFFFFFu);
    return out;
}

// Collects the text engine's warning lines while it lives.
class WarningCapture {
public:
    WarningCapture() : id_(ZR_TextUtilities::OnWarning.Add([this](const std::string& t) { lines.push_back(t); })) {}
    ~WarningCapture() { ZR_TextUtilities::OnWarning.Remove(id_); }
    std::vector<std::string> lines;

private:
    ZRLogger::ErrorAction::HandlerId id_;
};

std::string MissingWarning(const std::string& character) {
    return "[ZR_Text]  [Warning]  发现从主字体包和补充字体包以及□都无法加载:【" + character + "】,已使用空格替换";
}

class TranslationTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (DejaVuFolder().empty()) GTEST_FAIL() << "DejaVuSans.ttf not found under /usr/share/fonts (fonts-dejavu-core)";
        mainFont = ZR_TextFontFactory::Get(DejaVu("DejaVuSans.ttf"), 250, false, "【主字体包】");
        ASSERT_TRUE(mainFont);
    }
    void TearDown() override { ZR_TextFontFactory::Clear(); }

    std::shared_ptr<ZR_FontAssetBase> Font(const std::string& path) {
        auto font = ZR_TextFontFactory::Get(path, 250, false, "【补充字体包0】");
        EXPECT_TRUE(font) << path;
        return font;
    }
    // A copy of a DejaVu file under the square font's name in a folder of its own.
    std::shared_ptr<ZR_FontAssetBase> SquareFont(const std::string& file, const std::string& folder) {
        fs::create_directories(scratch.path() / folder);
        const fs::path target = scratch.path() / folder / ZR_TextTranslator::squareFontName;
        fs::copy_file(DejaVu(file), target, fs::copy_options::overwrite_existing);
        return Font(target.string());
    }

    std::shared_ptr<ZR_FontAssetBase> mainFont;
    ScratchFolder scratch{"translation"};
};

// ---- unescaping and the direction ----------------------------------------------------------

TEST(TextUnescape, PiecesAreHexCodeUnits) {
    struct Case {
        std::optional<std::string> escaped;
        std::u16string text;
    } cases[] = {
        {std::nullopt, u""},
        {"", u""},
        {"hello", u""},  // no "u": nothing
        {"\\u0041\\u000a", u"A\n"},
        {"\\u0041 \\u 42 ", u"AB"},                   // blanks around a number
        {"u41u42", u"AB"},                            // the backslashes only go away
        {"\\ud83d\\ude00", u"\U0001F600"},             // a surrogate pair as two escapes
        {"\\u10041\\uFFFFFFFF", u"A\uFFFF"},           // the low 16 bits
        {"\\u0000000000630", u"\u0630"},              // leading zeros
    };
    for (const Case& c : cases) EXPECT_EQ(ZR_TextUtilities::UnicodeToString(c.escaped), c.text) << c.escaped.value_or("<none>");

    for (const char* bad : {"\\u00G1", "\\uu0041", "\\u0041\\u", "\\u0x41", "x\\u12 34", "\\u100000000"})
        EXPECT_THROW(ZR_TextUtilities::UnicodeToString(std::string(bad)), std::invalid_argument) << bad;
}

TEST(TextUnescape, ArabicBlockMeansRightToLeft) {
    struct Case {
        std::u16string text;
        bool rtl;
    } cases[] = {{u"", false},         {u"abc", false},       {u"\u0600", true}, {u"ab\u06FF", true},
                 {u"\u05FF\u0700", false}, {u"\u05D0\u05D1", false} /* Hebrew */, {u"x\u0628y", true}};
    for (const Case& c : cases) EXPECT_EQ(ZR_TextUtilities::IsRTL(c.text), c.rtl);
}

TEST(TextUnescape, DigitAndBracketRunsOfTwoOrMoreAreReversed) {
    struct Case {
        std::u16string in, out;
    } cases[] = {
        {u"12", u"21"},
        {u"a12b345", u"a21b543"},
        {u"1", u"1"},
        {u"(1)", u"(1)"},                            // single digit, single brackets: unmoved
        {u"([", u"[("},
        {u"(12)", u"(21)"},
        {u"12)(", u"21()"},                          // a digit run and a bracket run side by side
        {u"\u0662\u0660\u0662\u0664", u"\u0664\u0662\u0660\u0662"},  // Arabic-Indic digits
        {u"1\u0662", u"\u06621"},                    // any decimal digits form one run
        {u"\uFF10\uFF11", u"\uFF11\uFF10"},          // full-width digits
        {u"\u300C\u300D", u"\u300D\u300C"},          // CJK corner brackets
        {u"1a2", u"1a2"},
        {u"\u00B2\u00B3", u"\u00B2\u00B3"},          // superscripts are not decimal digits
    };
    for (const Case& c : cases) EXPECT_EQ(ZR_TextTranslator::HandleArabicCharacterWithLTR(c.in), c.out);
}

// ---- line feeds and order ------------------------------------------------------------------

TEST_F(TranslationTest, RecordsInPlacementOrderWithSpacesAroundLineFeeds) {
    const uint32_t SP = ' ', LF = '\n', BA = 0x0628, JIM = 0x062C;
    struct Case {
        const char* name;
        std::u16string text;
        bool rtl;
        std::vector<uint32_t> codes;
    };
    const std::vector<Case> cases = {
        {"A LF", u"A\n", false, {'A', LF, SP}},
        {"LF", u"\n", false, {SP, LF}},
        {"LF LF", u"\n\n", false, {SP, LF, SP, LF, SP}},
        {"LF A", u"\nA", false, {SP, LF, 'A'}},
        {"A LF B", u"A\nB", false, {'A', LF, 'B'}},
        {"A LF LF B", u"A\n\nB", false, {'A', LF, SP, LF, 'B'}},
        {"empty", u"", false, {}},
        // Right to left: last character first, a number keeps its reading order.
        {"Arabic with 2024", u"\u0628 2024", true, {'2', '0', '2', '4', SP, BA}},
        {"single digit", u"\u06281", true, {'1', BA}},
        {"single brackets", u"\u0628[1]", true, {']', '1', '[', BA}},
        {"bracket pair", u"\u0628()", true, {'(', ')', BA}},
        {"Arabic-Indic number", u"\u0628\u0661\u0662", true, {0x0661, 0x0662, BA}},
        {"RTL LF inside", u"\u0628\n\u062C", true, {JIM, LF, BA}},
        {"RTL LF first", u"\n\u0628", true, {BA, LF, SP}},
        {"RTL LF last", u"\u0628\n", true, {SP, LF, BA}},
    };
    for (const Case& c : cases) {
        const auto [records, rtl] = ZR_TextTranslator::Translator(Escape(c.text), mainFont, std::nullopt, nullptr);
        EXPECT_EQ(rtl, c.rtl) << c.name;
        EXPECT_EQ(Codes(records), c.codes) << c.name;
        for (const auto& r : records) {
            EXPECT_EQ(r.characterType, CharacterType::Normal) << c.name;
            EXPECT_EQ(r.characterFont, mainFont) << c.name;
            EXPECT_EQ(r.fallbackFontIndex, 0) << c.name;
        }
        EXPECT_FALSE(fe::HasLoadedFace()) << c.name << ": a face stayed loaded";
    }

    // Content that is not escaped and holds no "u" gives nothing; a piece that is not hex throws.
    EXPECT_TRUE(ZR_TextTranslator::Translator(std::string("hello"), mainFont, std::nullopt, nullptr).first.empty());
    EXPECT_TRUE(ZR_TextTranslator::Translator(std::nullopt, mainFont, std::nullopt, nullptr).first.empty());
    EXPECT_THROW(ZR_TextTranslator::Translator(std::string("\\u0041\\uzz"), mainFont, std::nullopt, nullptr),
                 std::invalid_argument);
}

TEST_F(TranslationTest, ContentWithoutEscapesSaysWhyItDrawsNothing) {
    const std::string prefix = "[ZR_Text]  [Error]  text layer 'text-title': the text content \"";
    const std::string suffix = " holds no \"\\u\" escapes of UTF-16 code units, so the text draws nothing";
    const std::string x39(39, 'x'), x40(40, 'x');
    struct Case {
        const char* name;
        std::optional<std::string> content;
        std::string error;  // "" for none
    } cases[] = {
        {"plain text", std::string("hello"), prefix + "hello\" (5 bytes)" + suffix},
        {"control characters shown as ?", std::string("a\nb\tc"), prefix + "a?b?c\" (5 bytes)" + suffix},
        {"long text cut at 40 bytes", x40 + "0123456789", prefix + x40 + "...\" (50 bytes)" + suffix},
        // The 40th byte is the second byte of "\u00e9": the cut keeps whole characters.
        {"cut before a whole character", x39 + "\xC3\xA9yy", prefix + x39 + "...\" (43 bytes)" + suffix},
        {"only backslashes", std::string("\\\\"), prefix + "\\\\\" (2 bytes)" + suffix},
        {"empty", std::string(), ""},
        {"absent", std::nullopt, ""},
        {"escaped", Escape(u"A"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvik::testing_support::ErrorLogCapture errors;
        const auto [records, rtl] =
            ZR_TextTranslator::Translator(c.content, mainFont, std::nullopt, nullptr, "text-title");
        if (c.error.empty()) {
            EXPECT_TRUE(errors.lines.empty());
        } else {
            EXPECT_TRUE(records.empty());
            EXPECT_EQ(errors.lines, std::vector<std::string>{c.error});
        }
    }
}

TEST_F(TranslationTest, ContentBeyondTheLimitIsCutWithOneError) {
    const std::string head = "[ZR_Text]  [Error]  text layer 'text-title': \"TextContent\" holds ";
    struct Case {
        const char* name;
        std::u16string text;
        size_t records;
        std::string error;  // "" for none
    } cases[] = {
        {"at the limit", std::u16string(65536, u'A'), 65536, ""},
        {"one unit more", std::u16string(65537, u'A'), 65536,
         head + "65537 UTF-16 code units, more than the limit of 65536 for one text; only the first 65536 are laid out"},
        // Units 65535 and 65536 (counting from 0) are one emoji: the cut would split it, so its
        // first half goes too.
        {"a surrogate pair across the limit", std::u16string(65535, u'A') + u"\U0001F600", 65535,
         head + "65537 UTF-16 code units, more than the limit of 65536 for one text; only the first 65535 are laid out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvik::testing_support::ErrorLogCapture errors;
        const auto [records, rtl] =
            ZR_TextTranslator::Translator(Escape(c.text), mainFont, std::nullopt, nullptr, "text-title");
        EXPECT_EQ(records.size(), c.records);
        EXPECT_EQ(records.back().character->charCode, u'A');
        if (c.error.empty())
            EXPECT_TRUE(errors.lines.empty());
        else
            EXPECT_EQ(errors.lines, std::vector<std::string>{c.error});
    }
}

TEST_F(TranslationTest, SpaceTakesTheBoxOfAAndKeepsItsAdvance) {
    const auto [records, rtl] = ZR_TextTranslator::Translator(Escape(u"A "), mainFont, std::nullopt, nullptr);
    ASSERT_EQ(Codes(records), (std::vector<uint32_t>{'A', ' '}));
    const ZR_Glyph& a = records[0].character->glyph;
    const ZR_Glyph& space = records[1].character->glyph;
    EXPECT_GT(a.metrics.width, 0);
    EXPECT_EQ(space.metrics.width, a.metrics.width);
    EXPECT_EQ(space.metrics.height, a.metrics.height);
    EXPECT_EQ(space.metrics.horizontalBearingX, a.metrics.horizontalBearingX);
    EXPECT_EQ(space.metrics.horizontalBearingY, a.metrics.horizontalBearingY);
    EXPECT_EQ(space.glyphRect, a.glyphRect);
    // DejaVu Sans: space advance 651 of 2048 units per em.
    EXPECT_NEAR(space.metrics.horizontalAdvance, 651.0 * 250 / 2048, 1.0 / 64);
    // The line feed needs no glyph.
    EXPECT_EQ(ZR_TextTranslator::LoadCharacter('\n', nullptr)->glyph.metrics, orvik::fonts::GlyphMetrics{});
}

// ---- the font chain ------------------------------------------------------------------------

TEST_F(TranslationTest, MissingCharactersFallBackThenSquareThenSpace) {
    const std::string privateUse = "\xEE\x80\x80";  // U+E000: no DejaVu font has it
    struct Case {
        const char* name;
        char16_t character;
        std::vector<std::string> fallbacks;  // "" absent; "square:<file>" a copy named as the square font
        uint32_t code;
        CharacterType type;
        int fontIndex;  // -1 main font, else the fallback's index
        bool warned;
    };
    const std::vector<Case> cases = {
        {"no fallbacks", 0xE000, {}, ' ', CharacterType::Normal, -1, true},
        {"found in the main font", u'A', {"DejaVuSansMono.ttf"}, 'A', CharacterType::Normal, -1, false},
        // Hebrew: neither the serif nor the light face has it; an absent entry is skipped.
        {"found in a later fallback", 0x05D0, {"", "DejaVuSans-ExtraLight.ttf", "DejaVuSans.ttf"}, 0x05D0,
         CharacterType::Fallback, 2, false},
        {"square of the square font", 0xE000, {"", "square:DejaVuSans.ttf", "DejaVuSansMono.ttf"}, 0x25A1,
         CharacterType::Fallback, 1, false},
        // The light face has no U+25A1: the space, and the warning.
        {"square font without a square", 0xE000, {"square:DejaVuSans-ExtraLight.ttf"}, ' ', CharacterType::Normal, -1,
         true},
    };
    for (const Case& c : cases) {
        auto main = Font(DejaVu("DejaVuSerif.ttf"));
        std::vector<std::shared_ptr<ZR_FontAssetBase>> list;
        int k = 0;
        for (const std::string& f : c.fallbacks) {
            if (f.empty())
                list.push_back(nullptr);
            else if (f.rfind("square:", 0) == 0)
                list.push_back(SquareFont(f.substr(7), "sq" + std::to_string(k)));
            else
                list.push_back(Font(DejaVu(f)));
            ++k;
        }
        const ZR_FallbackFonts fallbacks = c.fallbacks.empty() ? ZR_FallbackFonts{} : ZR_FallbackFonts{list};

        WarningCapture warnings;
        const auto [records, rtl] =
            ZR_TextTranslator::Translator(Escape(std::u16string(1, c.character)), main, fallbacks, nullptr);
        ASSERT_EQ(records.size(), 1u) << c.name;
        EXPECT_EQ(records[0].character->charCodeDecimal, c.code) << c.name;
        EXPECT_EQ(records[0].characterType, c.type) << c.name;
        EXPECT_EQ(records[0].characterFont, c.fontIndex < 0 ? main : list[c.fontIndex]) << c.name;
        EXPECT_EQ(records[0].fallbackFontIndex, c.fontIndex < 0 ? 0 : c.fontIndex) << c.name;
        if (c.warned)
            EXPECT_EQ(warnings.lines, std::vector<std::string>{MissingWarning(privateUse)}) << c.name;
        else
            EXPECT_TRUE(warnings.lines.empty()) << c.name;
        EXPECT_FALSE(fe::HasLoadedFace()) << c.name;
        ZR_TextFontFactory::Clear();
    }
}

// The space that replaces a missing character comes from the main font's own face, not from the
// face of the fallback tried last (DejaVu Sans Mono's space is 1233 units wide, not 651).
TEST_F(TranslationTest, ReplacementSpaceUsesTheMainFontsFace) {
    auto mono = Font(DejaVu("DejaVuSansMono.ttf"));
    const ZR_FallbackFonts fallbacks{{mono}};
    WarningCapture warnings;
    const auto [records, rtl] = ZR_TextTranslator::Translator(Escape(u"\uE000"), mainFont, fallbacks, nullptr);
    ASSERT_EQ(Codes(records), std::vector<uint32_t>{' '});
    EXPECT_EQ(records[0].characterFont, mainFont);
    EXPECT_NEAR(records[0].character->glyph.metrics.horizontalAdvance, 651.0 * 250 / 2048, 1.0 / 64);
    // The box it borrows is DejaVu Sans's A (an independent asset of the same face gives it).
    fs::create_directories(scratch.path() / "ref");
    fs::copy_file(DejaVu("DejaVuSans.ttf"), scratch.path() / "ref" / "Reference.ttf");
    auto reference = Font((scratch.path() / "ref" / "Reference.ttf").string());
    ASSERT_TRUE(reference && reference->LoadFontFace());
    const auto [foundA, a] = reference->GetCharacter('A', u"");
    ASSERT_TRUE(foundA);
    EXPECT_EQ(records[0].character->glyph.metrics.width, a.metrics.width);
    EXPECT_EQ(records[0].character->glyph.metrics.horizontalBearingX, a.metrics.horizontalBearingX);
    EXPECT_EQ(records[0].character->glyph.metrics.horizontalBearingY, a.metrics.horizontalBearingY);
    EXPECT_EQ(warnings.lines.size(), 1u);
}

// ---- emoji -----------------------------------------------------------------------------------

void WritePicture(const fs::path& path, int w, int h) {
    orvik::Image image(w, h, 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.at(x, y);
            p[0] = 200;
            p[1] = 100;
            p[2] = 50;
            p[3] = 255;
        }
    orvik::WritePNG(path, image);
}

TEST_F(TranslationTest, EmojiSequencesAreOneRecordFittedToTheMainFont) {
    const fs::path folder = scratch.path() / "emoji";
    fs::create_directories(folder);
    WritePicture(folder / "\xE2\x98\xBA.png", 2, 2);              // U+263A, one code unit
    WritePicture(folder / "\xF0\x9F\x98\x80.png", 4, 2);          // U+1F600, two code units
    WritePicture(folder / "\xE2\x98\xBA\xE2\x98\xBA.png", 6, 3);  // two U+263A: the longer match wins
    auto emoji = ZR_TextFontFactory::Get(folder.string() + "/", 250, true, "【表情资源包】");
    ASSERT_TRUE(emoji);
    ASSERT_EQ(std::static_pointer_cast<ZR_SpriteFontAsset>(emoji)->emojiCharLens, (std::vector<int>{1, 2}));

    struct Case {
        const char* name;
        std::u16string text;
        std::vector<std::u16string> records;  // emoji texts, or one unit of a glyph record
    };
    const std::vector<Case> cases = {
        {"two-unit emoji between letters", u"A\U0001F600B", {u"A", u"\U0001F600", u"B"}},
        {"longest first", u"\u263A\u263A\u263A", {u"\u263A\u263A", u"\u263A"}},
        {"right to left keeps the emoji whole", u"\u0628\U0001F600", {u"\U0001F600", u"\u0628"}},
        {"LF after an emoji", u"\u263A\n", {u"\u263A", u"\n", u" "}},
    };
    const ZR_FaceInfo face = mainFont->faceInfo;
    for (const Case& c : cases) {
        const auto [records, rtl] = ZR_TextTranslator::Translator(Escape(c.text), mainFont, std::nullopt, emoji);
        ASSERT_EQ(records.size(), c.records.size()) << c.name;
        for (size_t i = 0; i < records.size(); ++i) {
            const ZR_CharacterBase& ch = *records[i].character;
            const bool isEmoji = c.records[i].size() > 1 || c.records[i] == u"\u263A";
            if (!isEmoji) {
                EXPECT_EQ(ch.charCode, c.records[i][0]) << c.name << " record " << i;
                EXPECT_EQ(records[i].characterFont, mainFont) << c.name;
                continue;
            }
            EXPECT_EQ(records[i].characterType, CharacterType::Emoji) << c.name << " record " << i;
            EXPECT_EQ(records[i].characterFont, emoji) << c.name;
            EXPECT_EQ(records[i].fallbackFontIndex, 0);
            EXPECT_EQ(ch.charCodeDecimal, 0u);
            EXPECT_EQ(ch.emojiChar, c.records[i]) << c.name << " record " << i;
            EXPECT_NE(dynamic_cast<const ZR_EmojiCharacter*>(&ch), nullptr);
        }
        EXPECT_FALSE(fe::HasLoadedFace()) << c.name;
    }

    // Metrics of the 4 x 2 picture: one main-font em (250) high, width kept in proportion,
    // bearing x a tenth of the width, advance height + 10, centred on the main font's line.
    const auto [records, rtl] = ZR_TextTranslator::Translator(Escape(u"\U0001F600"), mainFont, std::nullopt, emoji);
    ASSERT_EQ(records.size(), 1u);
    const auto& m = records[0].character->glyph.metrics;
    EXPECT_FLOAT_EQ(m.height, 250);
    EXPECT_FLOAT_EQ(m.width, 500);
    EXPECT_FLOAT_EQ(m.horizontalBearingX, 50);
    EXPECT_FLOAT_EQ(m.horizontalAdvance, 260);
    EXPECT_FLOAT_EQ(m.horizontalBearingY, face.ascentLine - (face.lineHeight - 250) * 0.5f);
    EXPECT_GT(face.lineHeight, 0);

    // A picture the emoji font does not have is the main font's space.
    const ZR_CharacterInfo none = ZR_TextTranslator::LoadEmoji(u"zz", emoji, mainFont);
    EXPECT_EQ(none.characterType, CharacterType::Normal);
    EXPECT_EQ(none.character->charCodeDecimal, uint32_t(' '));
    EXPECT_EQ(none.characterFont, mainFont);
    EXPECT_EQ(ZR_TextTranslator::LoadEmoji(u"\U0001F600", nullptr, mainFont).character->charCodeDecimal, uint32_t(' '));
}

}  // namespace
}  // namespace translation_test
