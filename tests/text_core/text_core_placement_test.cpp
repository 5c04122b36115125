// The text core's placement of a laid-out box (centre on the origin, -90 degrees for vertical
// text, scaled to the render size or fitted into the default box), its size and its character
// look-ups, on boxes and records made by hand. Figures are worked from the definitions: the
// offset is minus the box centre; the render scale is render / load size; the fitted scale is
// min((w - left - right) / width, (h - top - bottom) / height).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "text/ZR_TextCore.h"

namespace text_core_placement_test {
namespace {

using namespace ZR_Text;
using orvik::Color;
using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

// An inverted box, minimum at +infinity and maximum at -infinity, is the usual start for growing a
// box with min and max, so it plays a box that no glyph has widened. Its width is -infinity and
// its centre NaN, which must not leak into sizes or matrices.
constexpr float kInf = std::numeric_limits<float>::infinity();
const Vector2 kEmptyMin{kInf, kInf}, kEmptyMax{-kInf, -kInf};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Infinity and NaN both fail std::isfinite, and the streamed index tells which of the sixteen
// elements went wrong.
void ExpectFinite(const Matrix4x4& m) {
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(std::isfinite(m[i])) << "element " << i;
}

// FitNewSize has two results: the scale vector it returns and textRenderFontScale, which it writes
// through its second argument. The row with load size 0 pins the division by zero case: the scale
// falls back to 1.
TEST(TextCoreFit, RenderScaleAndFittedScale) {
    struct NewCase {
        int load, render;
        float scale;
    } newCases[] = {{250, 500, 2.0f}, {250, 250, 1.0f}, {100, 25, 0.25f}, {0, 500, 1.0f}};
    for (const NewCase& c : newCases) {
        TextBaseParameters base;
        base.textLoadFontSize = c.load;
        base.textRenderFontSize = c.render;
        TextTransformParameters transform;
        // 9 is the expected scale of no row, so a call that left the field untouched would fail.
        transform.textRenderFontScale = 9;
        ExpectNear(ZR_TextCore::FitNewSize(base, transform), {c.scale, c.scale, c.scale}, 1e-6f);
        // Exact comparison works here because 2, 1 and 0.25 have exact binary forms.
        EXPECT_EQ(transform.textRenderFontScale, c.scale) << c.load << " -> " << c.render;
    }

    // The first two margin components are taken off the width and the last two off the height:
    // 1000 - 10 - 10 = 980 and 500 - 20 - 20 = 460. The first row then gives min(0.49, 0.92) =
    // 0.49.
    struct OldCase {
        Vector3 self;
        Vector2 target;
        Vector4 margin;
        float scale;
    } oldCases[] = {
        {{2000, 500, 0}, {1000, 500}, {10, 10, 20, 20}, 0.49f},  // min(980 / 2000, 460 / 500)
        {{100, 100, 0}, {1000, 500}, {0, 0, 0, 0}, 5.0f},        // min(10, 5)
        {{0, 100, 0}, {1000, 500}, {0, 0, 0, 0}, 5.0f},          // a zero width does not constrain
        {{0, 0, 0}, {1000, 500}, {10, 10, 20, 20}, 1.0f},        // nothing constrains
    };
    // Unlike the render scale, the fitted scale leaves z at 1.
    for (const OldCase& c : oldCases) ExpectNear(ZR_TextCore::FitOldSize(c.self, c.target, c.margin), {c.scale, c.scale, 1});
}

TEST(TextCorePlacement, LayoutBoxToBothMatrices) {
    // A point in layout space and the place where a matrix should put it.
    struct Probe {
        Vector3 point, mapped;
    };
    // A zero default size selects the render / load scale, a non-zero one the fit. In the first
    // row the box centre is (150, 50), so (310, 150) moves to (160, 100) and then doubles to (320,
    // 200). The vertical row turns (160, 100) into (100, -160).
    struct Case {
        const char* what;
        Vector2 boxMin, boxMax;
        TextLayoutType layout;
        Vector2 sizePadding, defaultSize;
        Vector4 defaultPadding;
        int load, render;
        float renderFontScale;  // after the refresh (7 before it)
        Vector2 transformSize;
        float angle;  // z of the transform's Euler angles
        // load_ holds probes for the matrix without the final scale, render_ for the one with it.
        // In the padding row the size is 120 x 50, so the fit is min(1000 / 120, 500 / 50) = 8.33,
        // while the centre stays at (50, 20).
        std::vector<Probe> load_, render_;
    } cases[] = {
        {"render size twice the load size", {-10, -50}, {310, 150}, TextLayoutType::Horizontal, {0, 0}, {0, 0},
         {0, 0, 0, 0}, 250, 500, 2, {320, 200}, 0,
         {{{-10, -50, 0}, {-160, -100, 0}}, {{310, 150, 0}, {160, 100, 0}}, {{150, 50, 0}, {0, 0, 0}}},
         {{{310, 150, 0}, {320, 200, 0}}, {{150, 50, 1}, {0, 0, 2}}}},
        {"vertical text turns by -90 degrees", {-10, -50}, {310, 150}, TextLayoutType::Vertical, {0, 0}, {0, 0},
         {0, 0, 0, 0}, 250, 250, 1, {320, 200}, 270,
         {{{310, 150, 0}, {100, -160, 0}}, {{150, 50, 0}, {0, 0, 0}}},
         {{{310, 150, 0}, {100, -160, 0}}}},
        {"fitted into the default box", {0, 0}, {2000, 500}, TextLayoutType::Horizontal, {0, 0}, {1000, 500},
         {10, 10, 20, 20}, 250, 500, 7, {2000, 500}, 0,
         {{{2000, 500, 0}, {1000, 250, 0}}},
         {{{2000, 500, 1}, {490, 122.5f, 1}}}},
        {"padding enters the fit, not the offset", {0, 0}, {100, 40}, TextLayoutType::Horizontal, {20, 10},
         {1000, 500}, {0, 0, 0, 0}, 250, 250, 7, {120, 50}, 0,
         {{{100, 40, 0}, {50, 20, 0}}},
         {{{100, 40, 0}, {50 * 1000.0f / 120, 20 * 1000.0f / 120, 0}}}},
        {"empty box: padding size, no move", kEmptyMin, kEmptyMax, TextLayoutType::Horizontal, {4, 6}, {0, 0},
         {0, 0, 0, 0}, 250, 250, 1, {4, 6}, 0,
         {{{3, 5, 1}, {3, 5, 1}}},
         {{{3, 5, 1}, {3, 5, 1}}}},
        {"empty box in a default box", kEmptyMin, kEmptyMax, TextLayoutType::Horizontal, {0, 0}, {1000, 500},
         {10, 10, 20, 20}, 250, 250, 7, {0, 0}, 0,
         {{{3, 5, 1}, {3, 5, 1}}},
         {{{3, 5, 1}, {3, 5, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new core per row keeps the transform and matrices of one row out of the next.
        ZR_TextCore core;
        TextParameters& p = core.textParameterInfo.currentTextParameters;
        p.layoutParameters.textLayout = c.layout;
        p.backgroundParameters.textSizePadding = c.sizePadding;
        p.baseParameters.NVPlanTextDefaultSize = c.defaultSize;
        p.baseParameters.NVPlanTextDefaultPadding = c.defaultPadding;
        p.baseParameters.textLoadFontSize = c.load;
        p.baseParameters.textRenderFontSize = c.render;
        // 7 is a marker: rows that take the render / load scale overwrite it, rows that fit into a
        // default box must leave it alone.
        p.trasnformParameters.textRenderFontScale = 7;
        // The box is written straight into a local layout, so no font or glyph is needed and the
        // corners are exact.
        ZR_TextHorizontalLayout layout;
        layout.m_TextInfo->TextMin = c.boxMin;
        layout.m_TextInfo->TextMax = c.boxMax;

        // p refers to the record inside this second argument, so the scale written by the refresh
        // can be read back through p.
        core.RefreshTextLayoutTransform(layout, core.textParameterInfo);

        EXPECT_EQ(p.trasnformParameters.textRenderFontScale, c.renderFontScale);
        ASSERT_NE(core.m_TextTransform, nullptr);
        // The size includes the padding and is the one before rotation: the vertical row still
        // expects 320 x 200.
        EXPECT_EQ(core.m_TextTransform->localSize, c.transformSize);
        // Euler angles are read back as positive values, so the turn by -90 degrees shows as 270.
        EXPECT_NEAR(core.m_TextTransform->localEulerAngles().z, c.angle, 1e-3f);
        for (const Probe& probe : c.load_) ExpectNear(core.loadFontSizeTransformMatrix.MultiplyPoint(probe.point), probe.mapped);
        for (const Probe& probe : c.render_)
            ExpectNear(core.renderFontSizeTransformMatrix.MultiplyPoint(probe.point), probe.mapped);
        // This matters most for the empty boxes, where subtracting or averaging infinite corners
        // would put infinity or NaN into a matrix.
        ExpectFinite(core.loadFontSizeTransformMatrix);
        ExpectFinite(core.renderFontSizeTransformMatrix);
    }
}

// The plain size is box plus padding; the scaled one is multiplied by textScale and the render
// scale per axis. First row: 320 + 10 = 330 and 200 + 20 = 220, then 330 x 2 x 2 = 1320 and 220 x
// 0.5 x 2 = 220. The empty box counts as zero, leaving the padding.
TEST(TextCorePlacement, SizeWithAndWithoutTheTransformScale) {
    struct Case {
        Vector2 boxMin, boxMax, sizePadding;
        Vector3 textScale;
        float renderFontScale;
        Vector2 plain, scaled;
    } cases[] = {
        {{-10, -50}, {310, 150}, {10, 20}, {2, 0.5f, 1}, 2, {330, 220}, {1320, 220}},
        {kEmptyMin, kEmptyMax, {4, 6}, {1, 1, 1}, 3, {4, 6}, {12, 18}},
    };
    for (const Case& c : cases) {
        ZR_TextCore core;
        TextParameters& p = core.textParameterInfo.currentTextParameters;
        p.backgroundParameters.textSizePadding = c.sizePadding;
        p.trasnformParameters.textScale = c.textScale;
        p.trasnformParameters.textRenderFontScale = c.renderFontScale;
        // GetSize takes no layout, so the box goes into the core's own one, which exists right
        // after construction.
        core.textLayout->m_TextInfo->TextMin = c.boxMin;
        core.textLayout->m_TextInfo->TextMax = c.boxMax;
        EXPECT_EQ(core.GetSize(false), c.plain);
        EXPECT_EQ(core.GetSize(true), c.scaled);
    }
}

// ---- records made by hand ------------------------------------------------------------------

ZR_CharacterInfo Record(uint32_t code) {
    ZR_CharacterInfo info;
    // A default glyph is enough, since these tests look at codes, colours and meshes.
    info.character = std::make_shared<ZR_NormalCharacter>(code, ZR_Glyph{});
    return info;
}

TEST(TextCoreCharacters, LookUpByIndexAndByCode) {
    ZR_TextCore core;
    // 'A' appears twice to show which record wins, and the last code does not fit in 16 bits.
    core.m_CacheCharacterInfo = {Record('A'), Record('B'), Record('A'), Record(0x1F600)};
    const auto& records = core.m_CacheCharacterInfo;

    // The argument type picks the look-up: std::size_t means a position, char32_t a character
    // code.
    EXPECT_EQ(core.GetCharacter(std::size_t{1}), records[1].character);
    // The index equal to the record count is the first one out of range and gives null.
    EXPECT_EQ(core.GetCharacter(std::size_t{4}), nullptr);
    EXPECT_EQ(core.GetCharacter(U'A'), records[0].character);  // the first of two
    EXPECT_EQ(core.GetCharacter(U'B'), records[1].character);
    EXPECT_EQ(core.GetCharacter(U'C'), nullptr);
    // The record keeps the low 16 bits as its code: a full code above 65535 never matches.
    EXPECT_EQ(core.GetCharacter(char32_t{0x1F600}), nullptr);
    // 0x1F600 cut to its low 16 bits is 0xF600, so the record is found under that code.
    EXPECT_EQ(core.GetCharacter(char32_t{0xF600}), records[3].character);
}

TEST(TextCoreCharacters, FaceColoursAndClearing) {
    ZR_TextCore core;
    core.m_CacheCharacterInfo = {Record('A'), Record('B')};
    ZR_CharacterInfo empty;  // a record without a character is skipped
    core.m_CacheCharacterInfo.push_back(empty);
    // Four different colours, so that corners in a wrong order would show.
    const std::vector<Color> corners{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 0.5f}};
    core.textParameterInfo.currentTextParameters.baseParameters.characterColor =
        std::make_shared<std::vector<Color>>(corners);

    // The colours are read from the core's current parameters, which is why the test can set them
    // there without SetValues.
    core.RefreshCharacterFace();
    // Two records, not three: the last one has no character to read colours from.
    for (size_t i = 0; i < 2; ++i) {
        const auto& colors = core.m_CacheCharacterInfo[i].character->verticesInfo->colors();
        ASSERT_EQ(colors.size(), 4u);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(colors[k], corners[k]) << i << " corner " << k;
    }

    core.textParameterInfo.currentTextParameters.baseParameters.characterColor =
        std::make_shared<std::vector<Color>>(std::vector<Color>{{1, 1, 1, 1}});
    // A colour array with one entry instead of one per corner is refused with an exception.
    EXPECT_THROW(core.RefreshCharacterFace(), std::invalid_argument);

    // This copy of the shared pointer keeps the character alive after the records are gone, so its
    // mesh can still be inspected.
    const auto first = core.m_CacheCharacterInfo[0].character;
    // Without a mesh at this point the null check after CharactersClear would prove nothing.
    ASSERT_NE(first->m_TextMesh, nullptr);
    core.CharactersClear();
    EXPECT_TRUE(core.m_CacheCharacterInfo.empty());
    EXPECT_EQ(first->m_TextMesh, nullptr);
}

}  // namespace
}  // namespace text_core_placement_test
