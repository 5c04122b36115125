// The text core on DejaVu Sans (found in the fonts package's install folder at run time) with a
// tiny emoji folder written here: what each kind of change rebuilds, the layout object per
// layout mode, a main font that goes missing, and the font references the core holds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ErrorLogCapture.h"
#include "support/ScratchFolder.h"
#include "support/TextTestFonts.h"
#include "text/ZR_TextCore.h"
#include "text/ZR_TextFontFactory.h"

namespace text_core_flow_test {
namespace {

namespace fs = std::filesystem;
using namespace ZR_Text;
using orvik::Color;
using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::testing_support::ErrorLogCapture;
using orvik::testing_support::ScratchFolder;

using orvik::testing_support::DejaVuSans;
using orvik::testing_support::DejaVuSansFound;
using orvik::testing_support::WriteEmojiFolder;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TextCoreFlow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(DejaVuSansFound());
        WriteEmojiFolder(emojiFolder(), {200, 20, 30, 255});
        input.baseParameters.textContent = "\\u0048\\u0069";  // "Hi", escaped as the writers send it
        input.baseParameters.textFontPath = DejaVuSans();
        input.baseParameters.textEmojiFontPath = emojiFolder().string() + "/";
    }
    void TearDown() override { ZR_TextFontFactory::Clear(); }

    fs::path emojiFolder() const { return scratch.path() / "emoji"; }
    static int References(const std::string& path, bool emoji) {
        auto it = ZR_TextFontFactory::m_ReferenceCount.find(ZR_TextFontFactory::CacheKey(path, emoji));
        return it == ZR_TextFontFactory::m_ReferenceCount.end() ? 0 : it->second;
    }
    bool Flags(bool layoutMode, bool font, bool text, bool character, bool layout) const {
        const ZR_TextParameterInfo& i = core.textParameterInfo;
        return i.isChangeLayoutMode == layoutMode && i.isChangeFont == font && i.isChangeText == text &&
               i.isChangeCharacter == character && i.isChangeLayout == layout;
    }

    ScratchFolder scratch{"text-core"};
    TextParameters input;
    ZR_TextCore core;
};

TEST_F(TextCoreFlow, FirstValuesLoadTranslateLayOutAndPlace) {
    input.baseParameters.textRenderFontSize = 500;  // load 250: twice the size
    core.SetValues(input);

    EXPECT_TRUE(core.isVaild);
    ASSERT_NE(core.mainFont(), nullptr);
    EXPECT_NE(core.m_EmojiFont, nullptr);
    EXPECT_FALSE(core.m_FallbackFonts.has_value());
    EXPECT_EQ(References(DejaVuSans(), false), 1);
    EXPECT_EQ(References(emojiFolder().string(), true), 1);
    ASSERT_EQ(core.m_CacheCharacterInfo.size(), 2u);
    EXPECT_EQ(core.GetCharacter(std::size_t{0})->charCode, u'H');
    EXPECT_EQ(core.GetCharacter(std::size_t{1})->charCode, u'i');
    EXPECT_NE(dynamic_cast<ZR_TextHorizontalLayout*>(core.textLayout.get()), nullptr);
    EXPECT_EQ(dynamic_cast<ZR_TextCircleLayout*>(core.textLayout.get()), nullptr);

    // Line metrics of the main face; tall letters only ever raise the line height.
    const ZR_FaceInfo& face = core.mainFont()->faceInfo;
    const ZR_TextParameterInfo& info = core.textParameterInfo;
    EXPECT_GE(info.lineHeight, face.lineHeight);
    EXPECT_FLOAT_EQ(info.underLineBaseLine, face.baseline + face.underlineOffset);
    EXPECT_FLOAT_EQ(info.strikethroughBaseLine, face.baseline + face.strikethroughOffset);
    EXPECT_FLOAT_EQ(info.underLineThickness, face.underlineThickness);

    // The laid-out box is centred on the origin and then scaled by render / load = 2.
    const ZR_TextInfo& text = *core.textLayout->GetTextInfo();
    ASSERT_TRUE(std::isfinite(text.TextMin.x) && std::isfinite(text.TextMax.x));
    EXPECT_GT(text.TextMax.x - text.TextMin.x, 0.0f);
    const Vector3 centre{(text.TextMin.x + text.TextMax.x) / 2, (text.TextMin.y + text.TextMax.y) / 2, 0};
    const Vector3 corner{text.TextMax.x, text.TextMax.y, 1};
    const Vector3 halfSize{(text.TextMax.x - text.TextMin.x) / 2, (text.TextMax.y - text.TextMin.y) / 2, 1};
    ExpectNear(core.loadFontSizeTransformMatrix.MultiplyPoint(centre), {0, 0, 0});
    ExpectNear(core.loadFontSizeTransformMatrix.MultiplyPoint(corner), halfSize);
    ExpectNear(core.renderFontSizeTransformMatrix.MultiplyPoint(corner), halfSize * 2);
    EXPECT_EQ(info.currentTextParameters.trasnformParameters.textRenderFontScale, 2.0f);
    EXPECT_EQ(core.GetSize(false), (Vector2{halfSize.x * 2, halfSize.y * 2}));
}

TEST_F(TextCoreFlow, EachChangeRebuildsOnlyWhatItNeeds) {
    core.SetValues(input);
    const auto h = core.GetCharacter(std::size_t{0});
    ZR_TextInfo& text = *core.textLayout->GetTextInfo();
    const float width = text.TextMax.x - text.TextMin.x;

    // The same record again: nothing changes, the matrices are recomputed from the same box.
    const Matrix4x4 placed = core.loadFontSizeTransformMatrix;
    core.SetValues(input);
    EXPECT_TRUE(Flags(false, false, false, false, false));
    EXPECT_EQ(core.GetCharacter(std::size_t{0}), h);
    EXPECT_EQ(core.loadFontSizeTransformMatrix, placed);

    // A new colour array: the colours are refreshed, no translation and no layout (the marked
    // box minimum would be recomputed by a layout).
    const Vector2 marked{-12345, -12345};
    text.TextMin = marked;
    const Color red{1, 0, 0, 1};
    input.baseParameters.characterColor = std::make_shared<std::vector<Color>>(4, red);
    core.SetValues(input);
    EXPECT_TRUE(Flags(false, false, false, true, false));
    EXPECT_EQ(core.GetCharacter(std::size_t{0}), h);
    EXPECT_EQ(text.TextMin, marked);
    for (const Color& c : h->verticesInfo->colors()) EXPECT_EQ(c, red);

    // The word spacing: laid out again over the same characters; each of the two advances grows.
    input.layoutParameters.textWordSpacing = 30;
    core.SetValues(input);
    EXPECT_TRUE(Flags(false, false, false, false, true));
    EXPECT_EQ(core.GetCharacter(std::size_t{0}), h);
    EXPECT_NE(text.TextMin, marked);
    EXPECT_NEAR(text.TextMax.x - text.TextMin.x, width + 30, 1e-3f);
}

TEST_F(TextCoreFlow, LayoutModeChooseTheLayoutObject) {
    using Check = std::function<bool(TextLayoutBase*)>;
    struct Case {
        const char* what;
        TextLayoutType layout;
        bool autoSize;
        Check isExpected;
        float angle;
    } cases[] = {
        {"vertical", TextLayoutType::Vertical, false,
         [](TextLayoutBase* l) { return dynamic_cast<ZR_TextVerticalLayout*>(l) != nullptr; }, 270},
        {"circle before auto size", TextLayoutType::Circle, true,
         [](TextLayoutBase* l) { return dynamic_cast<ZR_TextCircleLayout*>(l) != nullptr; }, 0},
        {"auto size", TextLayoutType::Vertical, true,
         [](TextLayoutBase* l) { return dynamic_cast<ZR_TextAutoSizeLayout*>(l) != nullptr; }, 270},
        {"back to horizontal", TextLayoutType::Horizontal, false,
         [](TextLayoutBase* l) {
             return dynamic_cast<ZR_TextHorizontalLayout*>(l) != nullptr && dynamic_cast<ZR_TextCircleLayout*>(l) == nullptr;
         },
         0},
    };
    core.SetValues(input);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLayoutBase* before = core.textLayout.get();
        const auto h = core.GetCharacter(std::size_t{0});
        input.layoutParameters.textLayout = c.layout;
        input.layoutParameters.textAutoSizeSwitch = c.autoSize;
        core.SetValues(input);
        EXPECT_TRUE(core.textParameterInfo.isChangeLayoutMode);
        EXPECT_TRUE(core.textParameterInfo.isChangeText);
        EXPECT_NE(core.textLayout.get(), before);
        EXPECT_TRUE(c.isExpected(core.textLayout.get()));
        EXPECT_NE(core.GetCharacter(std::size_t{0}), h);  // translated again
        EXPECT_NEAR(core.m_TextTransform->localEulerAngles().z, c.angle, 1e-3f);
    }
}

TEST_F(TextCoreFlow, MissingMainFontKeepsFallbackAndEmojiAndCountsStayExact) {
    input.baseParameters.textFallbackFontPath = DejaVuSans() + "|" + (scratch / "absent.ttf");
    {
        ErrorLogCapture errors;
        core.SetValues(input);
        EXPECT_EQ(errors.lines, std::vector<std::string>{"[ZR_Text]  [Error]  【补充字体包1】加载字体包失败，请检查资源路径:" +
                                                         (scratch / "absent.ttf")});
    }
    ASSERT_TRUE(core.m_FallbackFonts.has_value());
    ASSERT_EQ(core.m_FallbackFonts->size(), 2u);
    EXPECT_NE((*core.m_FallbackFonts)[0], nullptr);
    EXPECT_EQ((*core.m_FallbackFonts)[1], nullptr);
    EXPECT_EQ(References(DejaVuSans(), false), 2);  // main and fallback 0 share the asset
    const Matrix4x4 placed = core.renderFontSizeTransformMatrix;

    const std::string missing = scratch / "missing.ttf";
    input.baseParameters.textFontPath = missing;
    {
        ErrorLogCapture errors;
        core.SetValues(input);
        EXPECT_EQ(errors.lines, std::vector<std::string>{"[ZR_Text]  [Error]  【主字体包】加载字体包失败，请检查资源路径:" + missing});
        EXPECT_FALSE(core.isVaild);
        EXPECT_EQ(core.mainFont(), nullptr);
        EXPECT_NE((*core.m_FallbackFonts)[0], nullptr);
        EXPECT_NE(core.m_EmojiFont, nullptr);
        EXPECT_EQ(References(DejaVuSans(), false), 1);
        EXPECT_EQ(core.renderFontSizeTransformMatrix, placed);

        // The same path again is no font change: still invalid, nothing tried, nothing logged.
        core.SetValues(input);
        EXPECT_FALSE(core.isVaild);
        EXPECT_EQ(errors.lines.size(), 1u);
    }

    // A good path again loads every font anew; the earlier fallback and emoji references are
    // given back first, so each count is what the core holds now.
    input.baseParameters.textFontPath = DejaVuSans();
    core.SetValues(input);
    EXPECT_TRUE(core.isVaild);
    EXPECT_EQ(References(DejaVuSans(), false), 2);
    EXPECT_EQ(References(emojiFolder().string(), true), 1);

    core.Clear();
    EXPECT_TRUE(ZR_TextFontFactory::m_CacheFonts.empty());
    EXPECT_TRUE(ZR_TextFontFactory::m_ReferenceCount.empty());
    EXPECT_EQ(core.mainFont(), nullptr);
    EXPECT_EQ(core.m_EmojiFont, nullptr);
    EXPECT_FALSE(core.m_FallbackFonts.has_value());
    EXPECT_TRUE(core.m_CacheCharacterInfo.empty());
}

}  // namespace
}  // namespace text_core_flow_test
