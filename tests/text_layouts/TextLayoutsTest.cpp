#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "project_transform/TestMath.h"
#include "text/ZR_CharacterBase.h"
#include "text/ZR_CharacterGroups.h"
#include "text/ZR_TextInfo.h"
#include "text/ZR_TextLayouts.h"
#include "text/ZR_TextParameterInfo.h"

namespace text_layouts_test {

using orvik::Vector2;
using orvik::Vector3;
using ZR_Text::CharacterType;
using ZR_Text::TextAlignmentType;
using ZR_Text::TextLayoutBase;
using ZR_Text::TextLayoutType;
using ZR_Text::TextParameters;
using ZR_Text::ZR_CharacterBase;
using ZR_Text::ZR_CharacterInfo;
using ZR_Text::ZR_FontAssetBase;
using ZR_Text::ZR_TextInfo;
using ZR_Text::ZR_TextParameterInfo;

namespace {

// The geometry tests' tolerant comparisons, at this file's tolerances.
::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float tol = 1e-3f) {
    return testmath::Near(got, want, tol);
}
::testing::AssertionResult Near(const Vector2& got, const Vector2& want, float tol = 1e-3f) {
    return testmath::Near(got, want, tol);
}

// A font with no pages; only its identity matters to the groups.
class StubFont : public ZR_FontAssetBase {
public:
    explicit StubFont(bool emoji = false) : emoji_(emoji) {}
    void LoadFont() override {}
    std::pair<bool, ZR_Text::ZR_Glyph> GetCharacter(uint32_t, const std::u16string&) override { return {false, {}}; }
    void Clear() override {}
    bool IsEmoji() const override { return emoji_; }

private:
    bool emoji_;
};

// What a character is laid out with: bearing, size and advance of its glyph.
struct Metrics {
    float bearingX = 0, bearingY = 100, width = 100, height = 100, advance = 100;
};

// A character whose quad is the bare glyph box at the advance: left = x + bearing x,
// right = left + width, top = y + bearing y, bottom = top - height. It keeps the arguments of
// its last Calculate.
class BoxCharacter : public ZR_CharacterBase {
public:
    BoxCharacter(uint32_t code, const Metrics& m) : ZR_CharacterBase(code, GlyphOf(m)) {}

    void Calculate(float x, float y, float padding, const ZR_FontAssetBase* font, float faceDilateScale, bool isBold,
                   bool isItalic) override {
        const auto& m = glyph.metrics;
        const float left = x + m.horizontalBearingX, right = left + m.width;
        const float top = y + m.horizontalBearingY, bottom = top - m.height;
        verticesInfo->SetVertices({left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0});
        lastPadding = padding;
        lastFont = font;
        lastDilateScale = faceDilateScale;
        lastBold = isBold;
        lastItalic = isItalic;
        ++calls;
    }
    void Calculate(float, float, float, float, const ZR_FontAssetBase*, float, bool, bool) override {
        ADD_FAILURE() << "the layouts use the unscaled Calculate";
    }

    float lastPadding = -1, lastDilateScale = -1;
    const ZR_FontAssetBase* lastFont = nullptr;
    bool lastBold = false, lastItalic = false;
    int calls = 0;

private:
    static ZR_Text::ZR_Glyph GlyphOf(const Metrics& m) {
        ZR_Text::ZR_Glyph g;
        g.metrics.horizontalBearingX = m.bearingX;
        g.metrics.horizontalBearingY = m.bearingY;
        g.metrics.width = m.width;
        g.metrics.height = m.height;
        g.metrics.horizontalAdvance = m.advance;
        return g;
    }
};

const auto kMainFont = std::make_shared<StubFont>();

ZR_CharacterInfo Record(uint32_t code, const Metrics& m = {}, CharacterType type = CharacterType::Normal,
                        std::shared_ptr<ZR_FontAssetBase> font = kMainFont, int fallbackIndex = 0) {
    ZR_CharacterInfo r;
    r.characterType = type;
    r.character = std::make_shared<BoxCharacter>(code, m);
    r.characterFont = std::move(font);
    r.fallbackFontIndex = fallbackIndex;
    return r;
}
ZR_CharacterInfo LineFeed() { return Record('\n', {0, 0, 0, 0, 0}); }

// The records of a text of several lines: line k holds `counts[k]` letters of advance 100 and
// width 100 with bearing x `bearings[k]` (0 when not given); lines are separated by line feeds.
std::vector<ZR_CharacterInfo> Lines(const std::vector<int>& counts, const std::vector<float>& bearings = {}) {
    std::vector<ZR_CharacterInfo> records;
    for (size_t k = 0; k < counts.size(); ++k) {
        if (k > 0) records.push_back(LineFeed());
        for (int i = 0; i < counts[k]; ++i) {
            Metrics m;
            if (k < bearings.size()) m.bearingX = bearings[k];
            records.push_back(Record('a' + i, m));
        }
    }
    return records;
}

// A parameter info as the text core holds it after one Update: line height 120 as written by
// the core when the fonts change.
struct Params {
    TextParameters input;
    ZR_TextParameterInfo info;
    Params() { info.lineHeight = 120; }
    ZR_TextParameterInfo& Updated() {
        info.Update(input);
        return info;
    }
};

Vector3 Corner(const ZR_CharacterInfo& r, int i) { return r.character->verticesInfo->runtimeVertices()[i]; }
Vector3 Offset(const ZR_CharacterInfo& r) { return r.character->verticesInfo->vertexOffset; }

}  // namespace

// Every layout numbers the characters, resets their offsets and computes each quad with the
// padding of GetPadding, the outline dilate scale GetPadding refreshes, and the text's bold and
// italic switches.
TEST(TextLayouts, PlacementUsesPaddingDilateScaleAndSwitches) {
    struct Case {
        const char* name;
        bool outline, bold, italic;
        float wantPadding, wantDilateScale;
    };
    // Defaults: A = 0.9, C = 0.73125, padding 1.25. Outline dilate 0.5, softness 0.1 (face
    // dilate 0.5): A = 0.9 / 1.2875 = 0.699029; f = 0.349515, m = f + 0.6 A = 0.768932;
    // padding = 7.68932 + 1.25.
    const std::vector<Case> cases = {
        {"defaults", false, false, false, 1.25f, 0.9f},
        {"outline, bold, italic", true, true, true, 8.93932f, 0.699029f},
    };
    for (const Case& c : cases) {
        for (int kind = 0; kind < 4; ++kind) {
            Params s;
            s.input.outlineParameters.characterOutlineSwitch = c.outline;
            s.input.outlineParameters.characterOutlineDilate = 0.5f;
            s.input.outlineParameters.characterOutlineSoftness = 0.1f;
            s.input.baseParameters.characterBoldSwitch = c.bold;
            s.input.baseParameters.characterItalicSwitch = c.italic;
            s.input.layoutParameters.textLimitedSize = 10000;
            ZR_TextParameterInfo& info = s.Updated();
            info.outlineDilateScale = 0;  // the layout must refresh it through GetPadding

            std::unique_ptr<TextLayoutBase> layout;
            switch (kind) {
                case 0: layout = std::make_unique<ZR_Text::ZR_TextHorizontalLayout>(); break;
                case 1: layout = std::make_unique<ZR_Text::ZR_TextVerticalLayout>(); break;
                case 2: layout = std::make_unique<ZR_Text::ZR_TextAutoSizeLayout>(); break;
                default: layout = std::make_unique<ZR_Text::ZR_TextCircleLayout>(); break;
            }
            auto records = Lines({3});
            for (auto& r : records) r.character->verticesInfo->vertexOffset = {7, 7, 0};
            layout->Layout(records, info);

            for (size_t i = 0; i < records.size(); ++i) {
                const auto& ch = static_cast<const BoxCharacter&>(*records[i].character);
                const std::string where = std::string(c.name) + ", layout " + std::to_string(kind) + ", char " +
                                          std::to_string(i);
                EXPECT_NEAR(ch.lastPadding, c.wantPadding, 1e-4f) << where;
                EXPECT_NEAR(ch.lastDilateScale, c.wantDilateScale, 1e-5f) << where;
                EXPECT_EQ(ch.lastBold, c.bold) << where;
                EXPECT_EQ(ch.lastItalic, c.italic) << where;
                EXPECT_EQ(ch.lastFont, kMainFont.get()) << where;
                EXPECT_EQ(ch.index, static_cast<int>(i)) << where;
                EXPECT_TRUE(Near(Offset(records[i]), {0, 0, 0})) << where;
            }
            EXPECT_EQ(layout->GetTextInfo(), layout->m_TextInfo);
        }
    }
}

// The word spacing follows every character: the k-th quad starts at k x (advance + spacing).
TEST(TextLayouts, WordSpacingFollowsEveryCharacter) {
    struct Case {
        float spacing;
        float wantLeft[4];
    };
    const std::vector<Case> cases = {{0, {0, 300, 600, 900}}, {10, {0, 310, 620, 930}}};
    for (const Case& c : cases) {
        Params s;
        s.input.layoutParameters.textWordSpacing = c.spacing;
        std::vector<ZR_CharacterInfo> records;
        for (int i = 0; i < 4; ++i) records.push_back(Record('a' + i, {0, 100, 300, 100, 300}));
        ZR_Text::ZR_TextHorizontalLayout layout;
        layout.Layout(records, s.Updated());
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(Corner(records[i], 0), {c.wantLeft[i], 0, 0})) << "spacing " << c.spacing << " char " << i;
        EXPECT_TRUE(Near(layout.m_TextInfo->TextMax, {c.wantLeft[3] + 300, 100}));
    }
}

// Lines are aligned to the widest one, the first of equally wide lines winning; the reference
// line keeps zero offsets.
TEST(TextLayouts, HorizontalLineAlignment) {
    struct Case {
        const char* name;
        TextAlignmentType alignment;
        std::vector<int> counts;      // letters of width 100 per line
        std::vector<float> bearings;  // bearing x of each line's letters
        std::vector<float> wantDx;    // offset of every character of each line
    };
    const std::vector<Case> cases = {
        {"right, 0-300 over 0-200", TextAlignmentType::Right, {3, 2}, {}, {0, 100}},
        {"center, 0-300 over 0-200", TextAlignmentType::Center, {3, 2}, {}, {0, 50}},
        {"left, 0-300 over 0-200", TextAlignmentType::Left, {3, 2}, {}, {0, 0}},
        {"center, equal widths: line 0 is the reference", TextAlignmentType::Center, {2, 2}, {0, 50}, {0, -50}},
        {"right, widest in the middle", TextAlignmentType::Right, {1, 3, 2}, {}, {200, 0, 100}},
    };
    for (const Case& c : cases) {
        Params s;
        s.input.layoutParameters.textAlignment = c.alignment;
        auto records = Lines(c.counts, c.bearings);
        ZR_Text::ZR_TextHorizontalLayout layout;
        layout.Layout(records, s.Updated());
        const ZR_TextInfo& text = *layout.m_TextInfo;

        ASSERT_EQ(text.textLineInfos.size(), c.counts.size()) << c.name;
        size_t r = 0;
        float wantTextMax = 0;
        for (size_t k = 0; k < c.counts.size(); ++k) {
            const auto line = text.GetLineInfo(static_cast<int>(k));
            ASSERT_TRUE(line) << c.name;
            EXPECT_EQ(line->characters.size(), static_cast<size_t>(c.counts[k])) << c.name;
            const float placedMin = k < c.bearings.size() ? c.bearings[k] : 0;
            const float placedMax = placedMin + 100.0f * static_cast<float>(c.counts[k]);
            wantTextMax = std::max(wantTextMax, placedMax);
            EXPECT_NEAR(line->lineMin.x, placedMin + c.wantDx[k], 1e-4f) << c.name << " line " << k;
            EXPECT_NEAR(line->lineMax.x, placedMax + c.wantDx[k], 1e-4f) << c.name << " line " << k;
            EXPECT_NEAR(line->m_OriginalLineMax.x, placedMax, 1e-4f) << c.name << " line " << k;
            if (k > 0) ++r;  // the line feed
            for (int i = 0; i < c.counts[k]; ++i, ++r) {
                EXPECT_TRUE(Near(Offset(records[r]), {c.wantDx[k], 0, 0})) << c.name << " line " << k;
                // Drawn corners carry the offset; the bounds ignore it.
                const float left = placedMin + 100.0f * static_cast<float>(i) + c.wantDx[k];
                EXPECT_NEAR(Corner(records[r], 0).x, left, 1e-4f) << c.name << " line " << k << " char " << i;
            }
        }
        // The text's box is the placed box, before alignment.
        EXPECT_NEAR(text.TextMax.x, wantTextMax, 1e-4f) << c.name;
    }
}

// A line feed starts the next line lineHeight + line spacing lower, or higher for a
// right-to-left horizontal text; the vertical layout always goes down. The line feed itself
// is not placed and the x advance restarts at 0.
TEST(TextLayouts, LineFeedsStepByLineHeightAndSpacing) {
    struct Case {
        const char* name;
        bool vertical, rtl;
        float wantLine1Y;
    };
    const std::vector<Case> cases = {
        {"horizontal", false, false, -150},
        {"horizontal, right to left builds upwards", false, true, 150},
        {"vertical always goes down", true, true, -150},
    };
    for (const Case& c : cases) {
        Params s;
        s.input.layoutParameters.textLineSpacing = 30;
        s.input.layoutParameters.textAlignment = TextAlignmentType::Left;
        ZR_TextParameterInfo& info = s.Updated();
        info.isCharacterOrderRTL = c.rtl;
        auto records = Lines({2, 2});
        std::unique_ptr<TextLayoutBase> layout;
        if (c.vertical)
            layout = std::make_unique<ZR_Text::ZR_TextVerticalLayout>();
        else
            layout = std::make_unique<ZR_Text::ZR_TextHorizontalLayout>();
        layout->Layout(records, info);
        const ZR_TextInfo& text = *layout->m_TextInfo;

        EXPECT_EQ(text.allCharacters.size(), 4u) << c.name;
        EXPECT_EQ(static_cast<const BoxCharacter&>(*records[2].character).calls, 0) << c.name << ": line feed placed";
        EXPECT_FLOAT_EQ(text.GetLineInfo(0)->yAdvance, 0) << c.name;
        EXPECT_FLOAT_EQ(text.GetLineInfo(1)->yAdvance, c.wantLine1Y) << c.name;
        EXPECT_TRUE(Near(Corner(records[3], 0), {0, c.wantLine1Y, 0})) << c.name;
        EXPECT_TRUE(Near(Corner(records[4], 0), {100, c.wantLine1Y, 0})) << c.name;
        EXPECT_EQ(records[3].character->index, 2) << c.name;
    }
}

TEST(TextLayouts, LineRecordsAreFoundByIndexAcrossLinesWithoutRecords) {
    // Lines 0, 2 and 3 receive characters; 1 and 4 have no record.
    ZR_TextInfo text;
    const auto font = std::make_shared<StubFont>();
    for (int line : {0, 2, 2, 3}) {
        auto character = std::make_shared<BoxCharacter>('A', Metrics{});
        character->Calculate(0, 0, 0, font.get(), 1, false, false);
        text.AddCharacter(line, CharacterType::Normal, character, font, 0);
    }
    ASSERT_EQ(text.textLineInfos.size(), 3u);
    EXPECT_EQ(text.GetLineInfo(0), text.textLineInfos[0].second);
    EXPECT_EQ(text.GetLineInfo(1), nullptr);
    EXPECT_EQ(text.GetLineInfo(2), text.textLineInfos[1].second);
    EXPECT_EQ(text.GetLineInfo(2)->characters.size(), 2u);
    EXPECT_EQ(text.GetLineInfo(3), text.textLineInfos[2].second);
    EXPECT_EQ(text.GetLineInfo(4), nullptr);
    EXPECT_EQ(text.GetLineInfo(-1), nullptr);
}

// Vertical: every character but Latin letters and digits turns by 90 degrees about its own
// centre, and the boxes are measured again before the lines are aligned. The auto-size layout
// of a vertical text aligns the same way.
TEST(TextLayouts, VerticalTurnsIdeographsOnly) {
    // Glyphs 60 wide, 100 high, advance 100. Line 0: U+4E2D, 'A', '1' at x 0, 100, 200;
    // line 1 only U+4E2D, placed x 0..60, turned x -20..80.
    const Metrics m{0, 100, 60, 100, 100};
    for (int kind = 0; kind < 2; ++kind) {
        Params s;
        s.input.layoutParameters.textAlignment = TextAlignmentType::Right;
        s.input.layoutParameters.textLayout = TextLayoutType::Vertical;
        s.input.layoutParameters.textLimitedSize = 10000;
        std::vector<ZR_CharacterInfo> records = {Record(0x4E2D, m), Record('A', m), Record('1', m)};
        std::unique_ptr<TextLayoutBase> layout;
        if (kind == 0) {
            records.push_back(LineFeed());
            records.push_back(Record(0x4E2D, m));
            layout = std::make_unique<ZR_Text::ZR_TextVerticalLayout>();
        } else {
            layout = std::make_unique<ZR_Text::ZR_TextAutoSizeLayout>();
        }
        layout->Layout(records, s.Updated());
        const ZR_TextInfo& text = *layout->m_TextInfo;
        const std::string name = kind == 0 ? "vertical" : "auto size, vertical";

        // 90 degrees about the centre (30, 50), (dx, dy) -> (-dy, dx): bottom-left (0, 0) ->
        // (80, 20), top-left (0, 100) -> (-20, 20), top-right (60, 100) -> (-20, 80),
        // bottom-right (60, 0) -> (80, 80).
        EXPECT_TRUE(Near(Corner(records[0], 0), {80, 20, 0})) << name;
        EXPECT_TRUE(Near(Corner(records[0], 1), {-20, 20, 0})) << name;
        EXPECT_TRUE(Near(Corner(records[0], 2), {-20, 80, 0})) << name;
        EXPECT_TRUE(Near(Corner(records[0], 3), {80, 80, 0})) << name;
        // The base quad stays as computed.
        EXPECT_TRUE(Near(records[0].character->verticesInfo->originalVertices()[0], {0, 0, 0})) << name;
        EXPECT_TRUE(Near(Corner(records[1], 0), {100, 0, 0})) << name;
        EXPECT_TRUE(Near(Corner(records[1], 2), {160, 100, 0})) << name;
        EXPECT_TRUE(Near(Corner(records[2], 0), {200, 0, 0})) << name;
        EXPECT_TRUE(Near(Corner(records[2], 2), {260, 100, 0})) << name;

        const auto line0 = text.GetLineInfo(0);
        EXPECT_TRUE(Near(line0->m_OriginalLineMin, {-20, 0})) << name;
        EXPECT_TRUE(Near(line0->m_OriginalLineMax, {260, 100})) << name;
        if (kind == 0) {
            // Line 1 at y -120 (line height 120): placed 0..60 x -120..-20, turned about
            // (30, -70) to -20..80 x -100..-40; right alignment moves it by 260 - 80.
            EXPECT_TRUE(Near(Offset(records[4]), {180, 0, 0})) << name;
            EXPECT_TRUE(Near(text.GetLineInfo(1)->lineMin, {160, -100})) << name;
            EXPECT_TRUE(Near(text.GetLineInfo(1)->lineMax, {260, -40})) << name;
            EXPECT_TRUE(Near(text.TextMin, {-20, -100})) << name;
        } else {
            EXPECT_TRUE(Near(text.TextMin, {-20, 0})) << name;
        }
        EXPECT_TRUE(Near(text.TextMax, {260, 100})) << name;
    }

    // A horizontal text keeps the ideograph as placed.
    Params s;
    std::vector<ZR_CharacterInfo> records = {Record(0x4E2D, m)};
    ZR_Text::ZR_TextHorizontalLayout layout;
    layout.Layout(records, s.Updated());
    EXPECT_TRUE(Near(Corner(records[0], 0), {0, 0, 0}));
}

// Auto size: a quad passing the limit moves to x 0 of the next line; the limit never falls
// below the widest quad so far; line feeds break nothing.
TEST(TextLayouts, AutoSizeBreaksAtTheLimit) {
    struct Placed {
        int line;
        float left, bottom;
    };
    struct Case {
        const char* name;
        float limit;
        std::vector<ZR_CharacterInfo> records;
        TextAlignmentType alignment;
        std::vector<Placed> want;  // per record that is not a line feed
        std::vector<float> wantDx;
    };
    const Metrics wide{0, 100, 300, 100, 300};
    const Metrics shifted{10, 100, 300, 100, 300};
    const Metrics narrow{10, 100, 100, 100, 100};
    std::vector<Case> cases;
    // 0-300, 300-600, 600-900; the fourth would end at 1200 > 1000.
    cases.push_back({"limit 1000, advances 300",
                     1000,
                     {Record('a', wide), Record('b', wide), Record('c', wide), Record('d', wide), Record('e', wide)},
                     TextAlignmentType::Left,
                     {{0, 0, 0}, {0, 300, 0}, {0, 600, 0}, {1, 0, -150}, {1, 300, -150}},
                     {0, 0, 0, 0, 0}});
    cases.push_back({"a line feed breaks nothing",
                     10000,
                     {Record('a', wide), Record('b', wide), LineFeed(), Record('c', wide)},
                     TextAlignmentType::Left,
                     {{0, 0, 0}, {0, 300, 0}, {0, 600, 0}},
                     {0, 0, 0}});
    // Limit 100 widens to 300 with the first quad, which therefore stays on line 0.
    cases.push_back({"the limit widens to the widest quad",
                     100,
                     {Record('a', wide), Record('b', wide)},
                     TextAlignmentType::Right,
                     {{0, 0, 0}, {1, 0, -150}},
                     {0, 0}});
    // The first quad (10..310) passes the widened limit 300 already at x 0: line 0 stays
    // empty and line 1 is the reference; the next quad (310..410) passes too and starts line 2
    // at 10..110, right-aligned to 310.
    cases.push_back({"empty line 0 is no reference",
                     0,
                     {Record('a', shifted), Record('b', narrow)},
                     TextAlignmentType::Right,
                     {{1, 10, -150}, {2, 10, -300}},
                     {0, 200}});
    for (Case& c : cases) {
        Params s;
        s.input.layoutParameters.textLimitedSize = c.limit;
        s.input.layoutParameters.textLineSpacing = 30;
        s.input.layoutParameters.textAlignment = c.alignment;
        ZR_Text::ZR_TextAutoSizeLayout layout;
        layout.Layout(c.records, s.Updated());
        const ZR_TextInfo& text = *layout.m_TextInfo;
        size_t k = 0;
        for (const auto& r : c.records) {
            if (r.character->charCodeDecimal == '\n') continue;
            ASSERT_LT(k, c.want.size()) << c.name;
            const auto line = text.GetLineInfo(c.want[k].line);
            ASSERT_TRUE(line) << c.name << " char " << k;
            EXPECT_NE(std::find(line->characters.begin(), line->characters.end(), r.character), line->characters.end())
                << c.name << " char " << k << " not on line " << c.want[k].line;
            EXPECT_FLOAT_EQ(line->yAdvance, c.want[k].bottom) << c.name << " char " << k;
            EXPECT_TRUE(Near(r.character->verticesInfo->originalVertices()[0], {c.want[k].left, c.want[k].bottom, 0}))
                << c.name << " char " << k;
            EXPECT_TRUE(Near(Offset(r), {c.wantDx[k], 0, 0})) << c.name << " char " << k;
            ++k;
        }
        EXPECT_EQ(k, c.want.size()) << c.name;
        // One record per line that received characters, the first being the first character's.
        ASSERT_FALSE(text.textLineInfos.empty()) << c.name;
        EXPECT_EQ(text.textLineInfos.front().first, c.want.front().line) << c.name;
        EXPECT_EQ(text.textLineInfos.size(), static_cast<size_t>(c.want.back().line - c.want.front().line + 1))
            << c.name;
        EXPECT_TRUE(std::isfinite(text.TextSize().x) && std::isfinite(text.TextSize().y)) << c.name;
    }
}

// Circle: every character but line feeds and white space at (r cos a, r sin a), a = 360 / n x i
// degrees, turned by a; r is a quarter of the summed quad widths (60 + 100 + 140 + 100 = 400).
TEST(TextLayouts, CircleOfFour) {
    Params s;
    s.input.layoutParameters.textWordSpacing = 50;  // no effect on the ring
    std::vector<ZR_CharacterInfo> records = {Record('a', {0, 40, 60, 40, 60}), Record(' ', {0, 40, 500, 40, 500}),
                                             Record('b', {0, 40, 100, 40, 100}), LineFeed(),
                                             Record('c', {0, 40, 140, 40, 140}), Record('d', {0, 40, 100, 40, 100})};
    ZR_Text::ZR_TextCircleLayout layout;
    layout.Layout(records, s.Updated());
    const ZR_TextInfo& text = *layout.m_TextInfo;

    ASSERT_EQ(text.allCharacters.size(), 4u);
    struct Want {
        size_t record;
        Vector3 center, bottomLeft;
    };
    // Bottom-left relative to the centre is (-w/2, -20), turned by the angle.
    const std::vector<Want> want = {
        {0, {100, 0, 0}, {70, -20, 0}},     // 0 degrees
        {2, {0, 100, 0}, {20, 50, 0}},      // 90: (-50, -20) -> (20, -50)
        {4, {-100, 0, 0}, {-30, 20, 0}},    // 180: (-70, -20) -> (70, 20)
        {5, {0, -100, 0}, {-20, -50, 0}},   // 270: (-50, -20) -> (-20, 50)
    };
    for (size_t i = 0; i < want.size(); ++i) {
        const auto& ch = *records[want[i].record].character;
        EXPECT_EQ(text.allCharacters[i], records[want[i].record].character) << i;
        EXPECT_EQ(ch.index, static_cast<int>(i));
        EXPECT_TRUE(Near(ch.verticesInfo->vertexCenter(), want[i].center)) << "char " << i;
        EXPECT_TRUE(Near(Corner(records[want[i].record], 0), want[i].bottomLeft)) << "char " << i;
    }
    // The space and the line feed are not placed.
    EXPECT_EQ(static_cast<const BoxCharacter&>(*records[1].character).calls, 0);
    EXPECT_EQ(text.characterTextInfo->GetCharacters().size(), 4u);
    // The text's box holds the ring; line 0 keeps the boxes of the quads at the origin.
    EXPECT_TRUE(Near(text.TextMin, {-170, -150}));
    EXPECT_TRUE(Near(text.TextMax, {130, 150}));
    const auto line0 = text.GetLineInfo(0);
    ASSERT_EQ(text.textLineInfos.size(), 1u);
    EXPECT_TRUE(Near(line0->m_OriginalLineMin, {0, 0}));
    EXPECT_TRUE(Near(line0->m_OriginalLineMax, {140, 40}));

    // Two quads of widths 100 and 300: r = 400 / 4 = 100 (not the mean width), at 0 and 180.
    std::vector<ZR_CharacterInfo> pair = {Record('a', {0, 40, 100, 40, 100}), Record('b', {0, 40, 300, 40, 300})};
    layout.Layout(pair, s.Updated());
    EXPECT_TRUE(Near(pair[0].character->verticesInfo->vertexCenter(), {100, 0, 0}));
    EXPECT_TRUE(Near(pair[1].character->verticesInfo->vertexCenter(), {-100, 0, 0}));
    EXPECT_EQ(layout.m_TextInfo->allCharacters.size(), 2u);

    EXPECT_TRUE(Near(ZR_Text::ZR_TextCircleLayout::CalCirclePos({1, 2, 3}, 10, 3.14159265f / 2), {1, 12}));
}

// The groups: main-font characters, one group per fallback index in the order the indices
// first appear, and the emoji; memoji in none. White space enters lines, boxes and groups but
// not allCharacters. A second pass rebuilds everything from nothing.
TEST(TextLayouts, CharactersSortIntoGroupsByFont) {
    const auto fallback0 = std::make_shared<StubFont>();
    const auto fallback2 = std::make_shared<StubFont>();
    const auto emoji = std::make_shared<StubFont>(true);
    std::vector<ZR_CharacterInfo> records = {
        Record('a'),
        Record('b', {}, CharacterType::Fallback, fallback2, 2),
        Record(0, {}, CharacterType::Emoji, emoji),
        Record('c', {}, CharacterType::Fallback, fallback0, 0),
        Record('d', {}, CharacterType::Fallback, fallback2, 2),
        Record('e', {}, CharacterType::Memoji, emoji),
        Record(' ', {0, 100, 150, 100, 150}),  // x 600..750
    };
    Params s;
    s.input.layoutParameters.textAlignment = TextAlignmentType::Left;
    ZR_Text::ZR_TextHorizontalLayout layout;
    for (int pass = 0; pass < 2; ++pass) {
        layout.Layout(records, s.Updated());
        const ZR_TextInfo& text = *layout.m_TextInfo;
        const auto chars = [&](std::initializer_list<size_t> idx) {
            std::vector<std::shared_ptr<ZR_CharacterBase>> v;
            for (size_t i : idx) v.push_back(records[i].character);
            return v;
        };
        ASSERT_TRUE(text.characterTextInfo);
        EXPECT_EQ(text.characterTextInfo->GetFont(), kMainFont);
        EXPECT_EQ(text.characterTextInfo->GetCharacters(), chars({0, 6})) << "pass " << pass;

        const auto fallbacks = text.fallbackCharacterTextInfos();
        ASSERT_EQ(fallbacks.size(), 2u) << "pass " << pass;
        EXPECT_EQ(text.m_CacheFallbackTexts[0].first, 2);
        EXPECT_EQ(text.m_CacheFallbackTexts[1].first, 0);
        EXPECT_EQ(fallbacks[0]->GetFont(), fallback2);
        EXPECT_EQ(fallbacks[0]->GetCharacters(), chars({1, 4}));
        EXPECT_EQ(fallbacks[1]->GetFont(), fallback0);
        EXPECT_EQ(fallbacks[1]->GetCharacters(), chars({3}));

        ASSERT_TRUE(text.emojiTextInfo);
        EXPECT_NE(dynamic_cast<ZR_Text::ZR_EmojiText*>(text.emojiTextInfo.get()), nullptr);
        EXPECT_EQ(text.emojiTextInfo->GetFont(), emoji);
        EXPECT_EQ(text.emojiTextInfo->GetCharacters(), chars({2}));

        EXPECT_EQ(text.allCharacters, chars({0, 1, 2, 3, 4, 5})) << "pass " << pass;
        EXPECT_EQ(text.GetLineInfo(0)->characters.size(), 7u) << "pass " << pass;
        // The space widens the boxes: quads 0..750 x 0..100, centres 50..675 x 50.
        EXPECT_TRUE(Near(text.TextMin, {0, 0}));
        EXPECT_TRUE(Near(text.TextMax, {750, 100}));
        EXPECT_TRUE(Near(text.TextMinCenter, {50, 50}));
        EXPECT_TRUE(Near(text.TextMaxCenter, {675, 50}));
        EXPECT_TRUE(Near(text.TextSize(), {750, 100}));
        EXPECT_TRUE(Near(text.TextCenter(), {375, 50}));
    }

    // Clear drops groups and lines but keeps the boxes; Reset empties the boxes too.
    ZR_TextInfo& text = *layout.m_TextInfo;
    text.Clear();
    EXPECT_FALSE(text.characterTextInfo);
    EXPECT_FALSE(text.emojiTextInfo);
    EXPECT_TRUE(text.m_CacheFallbackTexts.empty());
    EXPECT_TRUE(text.textLineInfos.empty());
    EXPECT_TRUE(text.allCharacters.empty());
    EXPECT_TRUE(Near(text.TextMax, {750, 100}));
    text.Reset();
    EXPECT_TRUE(std::isinf(text.TextMin.x) && text.TextMin.x > 0);
    EXPECT_TRUE(std::isinf(text.TextMax.y) && text.TextMax.y < 0);
}

// Nothing to align: no records leave the boxes empty; white space only fills the boxes but no
// alignment runs (a vertical text's spaces stay unturned).
TEST(TextLayouts, EmptyAndWhiteSpaceOnlyTexts) {
    struct Case {
        const char* name;
        std::vector<ZR_CharacterInfo> records;
        bool wantEmptyBox;
    };
    std::vector<Case> cases;
    cases.push_back({"no records", {}, true});
    cases.push_back({"two spaces", {Record(' ', {0, 100, 60, 100, 100}), Record(' ', {0, 100, 60, 100, 100})}, false});
    for (Case& c : cases) {
        Params s;
        s.input.layoutParameters.textAlignment = TextAlignmentType::Right;
        ZR_Text::ZR_TextVerticalLayout layout;
        layout.Layout(c.records, s.Updated());
        const ZR_TextInfo& text = *layout.m_TextInfo;
        EXPECT_TRUE(text.allCharacters.empty()) << c.name;
        if (c.wantEmptyBox) {
            EXPECT_TRUE(std::isinf(text.TextMin.x) && text.TextMin.x > 0) << c.name;
            EXPECT_TRUE(std::isinf(text.TextMax.x) && text.TextMax.x < 0) << c.name;
            EXPECT_FALSE(text.characterTextInfo) << c.name;
        } else {
            EXPECT_TRUE(Near(text.TextMin, {0, 0})) << c.name;
            EXPECT_TRUE(Near(text.TextMax, {160, 100})) << c.name;
            EXPECT_TRUE(Near(Corner(c.records[0], 0), {0, 0, 0})) << c.name;
            EXPECT_EQ(text.characterTextInfo->GetCharacters().size(), 2u) << c.name;
            EXPECT_TRUE(text.characterTextInfo->GetTextRenderInfos().empty()) << c.name;
        }
    }
}

}  // namespace text_layouts_test
