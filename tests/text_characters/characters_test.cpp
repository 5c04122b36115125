// Characters' quads (glyph and emoji) and the character groups, on a font record set by hand:
// point size 250, a 1024 x 1024 atlas, pages whose code lists the tests choose.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "project_transform/TestMath.h"
#include "platform/gpu/Texture.h"
#include "text/ZR_CharacterBase.h"
#include "text/ZR_CharacterGroups.h"

namespace characters_test {
namespace {

using namespace ZR_Text;
using orvik::Vector2;
using orvik::Vector3;

// A glyph font whose face metrics, atlas size and pages the test writes itself.
class HandFont : public ZR_FontAssetBase {
public:
    explicit HandFont(float baseline = 0) {
        atlasSize = {1024, 1024};
        fontPointSize = 250;
        faceInfo.pointSize = 250;
        faceInfo.baseline = baseline;
    }
    void AddPage(std::vector<uint32_t> codes) {
        auto texture = orvik::gpu::Texture2D::Create(1, 1, orvik::gpu::TextureFormat::R8,
                                                     "page" + std::to_string(unicodeAtlasLookup.size()));
        unicodeAtlasLookup.emplace_back(std::make_shared<ZR_PageUnicodes>(std::move(codes)), texture);
    }
    void LoadFont() override {}
    std::pair<bool, ZR_Glyph> GetCharacter(uint32_t, const std::u16string&) override { return {false, {}}; }
    void Clear() override {}
    bool IsEmoji() const override { return false; }
};

ZR_Glyph MakeGlyph(float bx, float by, float w, float h, float advance, orvik::fonts::GlyphRect rect = {}) {
    ZR_Glyph g;
    g.metrics = {w, h, bx, by, advance};
    g.glyphRect = rect;
    return g;
}

// The geometry tests' tolerant comparisons, at this file's tolerances.
::testing::AssertionResult Near(const Vector3& got, const Vector3& want, float tol = 1e-4f) {
    return testmath::Near(got, want, tol);
}
::testing::AssertionResult Near(const Vector2& got, const Vector2& want, float tol = 1e-6f) {
    return testmath::Near(got, want, tol);
}

// ---- glyph quads ---------------------------------------------------------------------------

// The glyph of most cases: bearing (4, 55), 50 x 60, advance 58, at (100, 200) on the page.
const ZR_Glyph kGlyph = MakeGlyph(4, 55, 50, 60, 58, {100, 200, 50, 60});

// Worked by hand: bold style padding s = dilate x 1.875, p cut to 10 - s when p + s > 10;
// UVs grow the rectangle by p + s; left = bx + x - p - s, right = left + w + 2 (p + s),
// top = B + y + by + p, bottom = top - 2p - h; scale channel +-0.1 x point size.
TEST(NormalCharacter, QuadFromPaddingBoldAndAdvance) {
    struct Case {
        const char* name;
        uint32_t code;
        ZR_Glyph glyph;
        float x, y, padding, dilate, baseline;
        bool bold, italic;
        float uv[4];  // uLeft, uRight, vBottom, vTop in texels
        float boldScale;
        Vector3 corners[4];
    };
    const ZR_Glyph small = MakeGlyph(2, 10, 6, 10, 7, {0, 0, 6, 10});
    const ZR_Glyph space = MakeGlyph(4, 55, 50, 60, 80, {100, 200, 50, 60});  // a space borrows A's box
    const std::vector<Case> cases = {
        // s = 1.6875, p = 8.3125, p + s = 10.
        {"bold, dilate 0.9, padding 9.5", 'A', kGlyph, 0, 0, 9.5f, 0.9f, 0, true, false, {90, 160, 190, 270}, -25,
         {{-6, -13.3125f, 0}, {-6, 63.3125f, 0}, {64, 63.3125f, 0}, {64, -13.3125f, 0}}},
        {"regular keeps the padding", 'A', kGlyph, 0, 0, 9.5f, 0.9f, 0, false, false, {90.5f, 159.5f, 190.5f, 269.5f},
         25, {{-5.5f, -14.5f, 0}, {-5.5f, 64.5f, 0}, {63.5f, 64.5f, 0}, {63.5f, -14.5f, 0}}},
        // s = 0.9375, p + s = 5.9375 <= 10: p stays 5.
        {"bold within reach keeps the padding", 'A', kGlyph, 0, 0, 5, 0.5f, 0, true, false,
         {94.0625f, 155.9375f, 194.0625f, 265.9375f}, -25,
         {{-1.9375f, -10, 0}, {-1.9375f, 60, 0}, {59.9375f, 60, 0}, {59.9375f, -10, 0}}},
        {"advance and face baseline", 'A', kGlyph, 100, -300, 9.5f, 0, 3, false, false,
         {90.5f, 159.5f, 190.5f, 269.5f}, 25,
         {{94.5f, -311.5f, 0}, {94.5f, -232.5f, 0}, {163.5f, -232.5f, 0}, {163.5f, -311.5f, 0}}},
        // Italic: t = 3.85, b = -0.35, a = 2.1.
        {"italic", 'i', small, 0, 0, 1, 0, 0, false, true, {-1, 7, -1, 11}, 25,
         {{-1.45f, -1, 0}, {2.75f, 11, 0}, {10.75f, 11, 0}, {6.55f, -1, 0}}},
        // A space spans its own advance from the pen position.
        {"space spans its advance", ' ', space, 10, 0, 9.5f, 0, 0, false, false, {90.5f, 159.5f, 190.5f, 269.5f}, 25,
         {{10, -14.5f, 0}, {10, 64.5f, 0}, {90, 64.5f, 0}, {90, -14.5f, 0}}},
    };
    for (const Case& c : cases) {
        HandFont withBaseline(c.baseline);
        ZR_NormalCharacter character(c.code, c.glyph);
        character.Calculate(c.x, c.y, c.padding, &withBaseline, c.dilate, c.bold, c.italic);
        const CharacterVerticesInfo& info = *character.verticesInfo;
        const float uL = c.uv[0] / 1024, uR = c.uv[1] / 1024, vB = c.uv[2] / 1024, vT = c.uv[3] / 1024;
        const Vector2 uvs[4] = {{uL, vB}, {uL, vT}, {uR, vT}, {uR, vB}};
        const Vector2 scale[4] = {{0, c.boldScale}, {0, c.boldScale}, {1, c.boldScale}, {1, c.boldScale}};
        const auto runtime = info.runtimeVertices();
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(Near(info.uvs0()[i], uvs[i])) << c.name << " uv corner " << i;
            EXPECT_TRUE(Near(info.uvs2()[i], scale[i])) << c.name << " scale corner " << i;
            EXPECT_TRUE(Near(info.originalVertices()[i], c.corners[i])) << c.name << " corner " << i;
            EXPECT_TRUE(Near(runtime[i], c.corners[i])) << c.name << " runtime corner " << i;
        }
    }
}

TEST(NormalCharacter, ScaledFormAndFlatWhiteSpace) {
    HandFont font;
    // Scaled form: bold scale +-0.1 whatever the point size, every coordinate x 2, no space case.
    struct Case {
        uint32_t code;
        bool bold;
        float boldScale;
        Vector3 corners[4];
    } cases[] = {
        // Regular, p 9.5: left -5.5, right 63.5, top 64.5, bottom -14.5, doubled.
        {'A', false, 0.1f, {{-11, -29, 0}, {-11, 129, 0}, {127, 129, 0}, {127, -29, 0}}},
        // Bold, dilate 0.9: left -6, right 64, top 63.3125, bottom -13.3125, doubled.
        {'A', true, -0.1f, {{-12, -26.625f, 0}, {-12, 126.625f, 0}, {128, 126.625f, 0}, {128, -26.625f, 0}}},
        // A space in the scaled form is a glyph box like any other.
        {' ', false, 0.1f, {{-11, -29, 0}, {-11, 129, 0}, {127, 129, 0}, {127, -29, 0}}},
    };
    for (const Case& c : cases) {
        ZR_NormalCharacter character(c.code, kGlyph);
        character.Calculate(0, 0, 2, 9.5f, &font, 0.9f, c.bold, false);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(Near(character.verticesInfo->originalVertices()[i], c.corners[i])) << c.code << " corner " << i;
            EXPECT_TRUE(Near(character.verticesInfo->uvs2()[i], {i < 2 ? 0.0f : 1.0f, c.boldScale})) << c.code;
        }
    }

    ZR_NormalCharacter space(' ', kGlyph);
    space.CalculateWhiteSpace(10, 5);
    const Vector3 flat[4] = {{10, 5, 0}, {10, 5, 0}, {68, 5, 0}, {68, 5, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(space.verticesInfo->runtimeVertices()[i], flat[i])) << i;
}

// ---- emoji quads ---------------------------------------------------------------------------

// left = bx + x - p, right = left + w + 2p, top = by + y + p, bottom = top - (2p + h).
TEST(EmojiCharacter, QuadCoversThePictureWithPadding) {
    struct Case {
        float x, y, scale;
        bool scaledForm;
        float left, bottom, right, top;
    } cases[] = {
        {0, 0, 1, false, 16, -59, 284, 209},
        {10, 20, 1, false, 26, -39, 294, 229},
        {0, 0, 0.5f, true, 8, -29.5f, 142, 104.5f},
    };
    const ZR_Glyph picture = MakeGlyph(25, 200, 250, 250, 260);
    HandFont font;
    for (const Case& c : cases) {
        ZR_EmojiCharacter emoji(0, u"\U0001F600", picture);
        EXPECT_EQ(emoji.emojiChar, u"\U0001F600");
        // Bold, italic and the font play no part.
        if (c.scaledForm)
            emoji.Calculate(c.x, c.y, c.scale, 9, &font, 0.9f, true, true);
        else
            emoji.Calculate(c.x, c.y, 9, nullptr, 0.9f, true, true);
        const Vector3 corners[4] = {
            {c.left, c.bottom, 0}, {c.left, c.top, 0}, {c.right, c.top, 0}, {c.right, c.bottom, 0}};
        const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(Near(emoji.verticesInfo->originalVertices()[i], corners[i])) << c.x << " corner " << i;
            EXPECT_TRUE(Near(emoji.verticesInfo->runtimeVertices()[i], corners[i])) << c.x << " runtime " << i;
            EXPECT_TRUE(Near(emoji.verticesInfo->uvs0()[i], uvs[i])) << i;
            EXPECT_TRUE(Near(emoji.verticesInfo->uvs2()[i], {0, 0})) << "scale channel left as it was";
        }
    }
}

// ---- the character's own mesh and its code --------------------------------------------------

TEST(CharacterBase, CodeWhiteSpaceAndOwnMesh) {
    struct Case {
        uint32_t code;
        char16_t unit;
        bool whiteSpace;
    } cases[] = {
        {' ', u' ', true},        {'\n', u'\n', true},     {'\t', u'\t', true},   {0x3000, 0x3000, true},
        {0x00A0, 0x00A0, true},   {0x2028, 0x2028, true},  {'A', u'A', false},    {0x200B, 0x200B, false},
        {0x25A1, 0x25A1, false},  {0x1F600, 0xF600, false},  // low 16 bits of a code beyond the BMP
        {0x10020, 0x0020, true},
    };
    for (const Case& c : cases) {
        ZR_NormalCharacter character(c.code, ZR_Glyph{});
        EXPECT_EQ(character.charCodeDecimal, c.code);
        EXPECT_EQ(character.charCode, c.unit) << c.code;
        EXPECT_EQ(character.isWhiteSpace(), c.whiteSpace) << c.code;
    }

    HandFont font;
    ZR_NormalCharacter character('A', kGlyph);
    character.Calculate(0, 0, 9.5f, &font, 0, false, false);
    character.verticesInfo->vertexOffset = {100, 0, 0};
    ASSERT_EQ(character.m_TextMesh->quadCount(), 1);
    ASSERT_TRUE(character.mesh());
    // Quad 0 holds the corners moved by the offset: left -5.5 + 100, top 64.5.
    EXPECT_TRUE(Near(character.m_TextMesh->m_Vertices[0], {94.5f, -14.5f, 0}));
    EXPECT_TRUE(Near(character.m_TextMesh->m_Vertices[2], {163.5f, 64.5f, 0}));
    EXPECT_TRUE(Near(character.m_TextMesh->m_UVs2[3], {1, 25}));
    character.Clear();
    EXPECT_EQ(character.m_TextMesh, nullptr);
    EXPECT_EQ(character.mesh(), nullptr);
}

// ---- character groups ----------------------------------------------------------------------

std::shared_ptr<ZR_CharacterBase> Char(uint32_t code) { return std::make_shared<ZR_NormalCharacter>(code, kGlyph); }

TEST(CharacterText, RenderInfosFollowTheAtlasPages) {
    auto font = std::make_shared<HandFont>();
    font->AddPage({'A', 'B', ' '});  // a page list that names the space: spaces are still left out
    font->AddPage({'C', 'D'});
    const auto a = Char('A'), b = Char('B'), c = Char('C'), d = Char('D'), sp = Char(' '), lf = Char('\n');

    struct Case {
        const char* name;
        std::vector<std::shared_ptr<ZR_CharacterBase>> characters;
        std::vector<int> pages;  // the pages of the render infos returned, in order
        std::vector<std::vector<std::shared_ptr<ZR_CharacterBase>>> perPage;
    };
    const std::vector<Case> cases = {
        {"only white space", {sp, lf, sp}, {}, {}},
        {"both pages", {c, sp, a, d, b}, {0, 1}, {{a, b}, {c, d}}},
        {"second page only", {d, sp, c}, {1}, {{d, c}}},
    };
    for (const Case& k : cases) {
        ZR_CharacterText group(font);
        ASSERT_EQ(group.m_RenderInfos.size(), 2u);
        for (const auto& ch : k.characters) group.SetCharacter(ch);
        EXPECT_EQ(group.m_CharacterCount, static_cast<int>(k.characters.size())) << k.name;
        // Asked twice: the lists are rebuilt, not appended to.
        group.GetTextRenderInfos();
        const auto infos = group.GetTextRenderInfos();
        ASSERT_EQ(infos.size(), k.pages.size()) << k.name;
        for (size_t i = 0; i < infos.size(); ++i) {
            EXPECT_EQ(infos[i]->atlasTex, font->unicodeAtlasLookup[k.pages[i]].second) << k.name;
            EXPECT_EQ(infos[i]->characters, k.perPage[i]) << k.name << " page " << k.pages[i];
        }
        EXPECT_EQ(group.GetFont(), font);
    }

    // A code placed on a page after the group was made counts: the page lists are live.
    ZR_CharacterText group(font);
    const auto e = Char('E');
    group.SetCharacter(e);
    EXPECT_TRUE(group.GetTextRenderInfos().empty());
    font->unicodeAtlasLookup[1].first->push_back('E');
    const auto infos = group.GetTextRenderInfos();
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0]->atlasTex, font->unicodeAtlasLookup[1].second);

    group.Clear();
    EXPECT_TRUE(group.m_RenderInfos.empty());
    EXPECT_TRUE(group.m_Characters.empty());
    EXPECT_EQ(group.m_CharacterCount, 0);
    EXPECT_EQ(group.m_WhiteSpaceCount, 0);
    EXPECT_EQ(group.m_TextMesh, nullptr);
}

TEST(CharacterText, GroupMeshHoldsTheDrawnCharacters) {
    auto font = std::make_shared<HandFont>();
    font->AddPage({'A'});
    ZR_CharacterText group(font);
    EXPECT_EQ(group.GetTextMesh(), nullptr);
    const auto sp = Char(' ');
    group.SetCharacter(sp);
    EXPECT_EQ(group.GetTextMesh(), nullptr) << "white space only";
    EXPECT_EQ(group.m_WhiteSpaceCount, 1);

    const auto a = Char('A'), b = Char('B');
    a->verticesInfo->SetVertices({1, 2, 0}, {1, 3, 0}, {4, 3, 0}, {4, 2, 0});
    b->verticesInfo->SetVertices({5, 2, 0}, {5, 3, 0}, {8, 3, 0}, {8, 2, 0});
    group.SetCharacter(a);
    group.SetCharacter(b);
    ASSERT_TRUE(group.GetTextMesh());
    ASSERT_EQ(group.m_TextMesh->quadCount(), 2);
    EXPECT_TRUE(Near(group.m_TextMesh->m_Vertices[0], {1, 2, 0}));
    EXPECT_TRUE(Near(group.m_TextMesh->m_Vertices[4], {5, 2, 0}));
    EXPECT_TRUE(Near(group.m_TextMesh->m_Vertices[6], {8, 3, 0}));
}

TEST(EmojiText, HoldsItsEmojiAndHasNoRenderInfos) {
    auto font = std::make_shared<HandFont>();
    ZR_EmojiText group(font);
    auto emoji = std::make_shared<ZR_EmojiCharacter>(0, u"x", ZR_Glyph{});
    group.SetCharacter(emoji);
    group.Clear();  // does nothing
    EXPECT_EQ(group.GetCharacters(), (std::vector<std::shared_ptr<ZR_CharacterBase>>{emoji}));
    EXPECT_EQ(group.GetFont(), font);
    EXPECT_THROW(group.GetTextRenderInfos(), std::logic_error);
    EXPECT_EQ(group.GetTextMesh(), nullptr);
}

}  // namespace
}  // namespace characters_test
