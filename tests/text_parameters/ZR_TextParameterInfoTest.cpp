#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "text/ZR_TextParameterInfo.h"

namespace zr_text_parameter_info_test {

using orvik::Color;
using orvik::Vector2;
using ZR_Text::TextAlignmentType;
using ZR_Text::TextLayoutType;
using ZR_Text::TextParameters;
using ZR_Text::ZR_TextParameterInfo;

namespace {

struct Flags {
    bool font, text, character, layout, layoutMode;
};

Flags FlagsOf(const ZR_TextParameterInfo& info) {
    return {info.isChangeFont, info.isChangeText, info.isChangeCharacter, info.isChangeLayout, info.isChangeLayoutMode};
}

void ExpectFlags(const ZR_TextParameterInfo& info, const Flags& want, const std::string& what) {
    const Flags got = FlagsOf(info);
    EXPECT_EQ(got.font, want.font) << what << ": isChangeFont";
    EXPECT_EQ(got.text, want.text) << what << ": isChangeText";
    EXPECT_EQ(got.character, want.character) << what << ": isChangeCharacter";
    EXPECT_EQ(got.layout, want.layout) << what << ": isChangeLayout";
    EXPECT_EQ(got.layoutMode, want.layoutMode) << what << ": isChangeLayoutMode";
}

// A writer's record as the text layer fills it on its first frame.
TextParameters Written() {
    TextParameters p;
    p.baseParameters.textContent = "Hello";
    p.baseParameters.textFontPath = "/fonts/Main.ttf";
    return p;
}

}  // namespace

TEST(TextParameters, FreshRecordHoldsTheDefaults) {
    const TextParameters p;
    EXPECT_EQ(p.baseParameters.textLoadFontSize, 250);
    EXPECT_EQ(p.baseParameters.textRenderFontSize, 250);
    ASSERT_TRUE(p.baseParameters.characterColor);
    ASSERT_EQ(p.baseParameters.characterColor->size(), 4u);
    for (const Color& c : *p.baseParameters.characterColor) EXPECT_TRUE(c.Equals(Color(1, 1, 1, 1)));
    EXPECT_EQ(p.layoutParameters.textLayout, TextLayoutType::Horizontal);
    EXPECT_EQ(p.layoutParameters.textAlignment, TextAlignmentType::Center);
    EXPECT_TRUE(p.trasnformParameters.textScale.Equals({1, 1, 1}));
    EXPECT_EQ(p.trasnformParameters.textRenderFontScale, 1.0f);
    EXPECT_FALSE(p.baseParameters.textContent.has_value());
    EXPECT_FALSE(p.baseParameters.textFontPath.has_value());
    EXPECT_FALSE(p.baseParameters.characterFaceTexture);
    EXPECT_FALSE(p.backgroundParameters.textBgColor);
    EXPECT_FALSE(p.outlineParameters.characterOutlineSwitch);
    EXPECT_EQ(p.outlineParameters.characterOutlineDilate, 0.0f);
    EXPECT_TRUE(p.shadowParameters.characterShadowOffset.Equals({0, 0}));
    EXPECT_EQ(p.lightParameters.characterBevelClamp, 0.0f);
    // Two records never share their colour array.
    EXPECT_NE(TextParameters().baseParameters.characterColor, p.baseParameters.characterColor);
}

TEST(TextParameters, CopyToSharesReferencesAndKeepsTheTargetsRenderScale) {
    TextParameters source = Written();
    source.trasnformParameters.textRenderFontScale = 3;
    source.trasnformParameters.textScale = {2, 3, 4};
    source.shadowParameters.characterShadowOffset = {5, -6};
    source.backgroundParameters.textBgColor = std::make_shared<std::vector<Color>>(1, Color(0.5f, 0, 0, 1));
    TextParameters target;
    target.trasnformParameters.textRenderFontScale = 7;
    source.CopyTo(target);
    EXPECT_EQ(target.baseParameters.characterColor, source.baseParameters.characterColor);
    EXPECT_EQ(target.backgroundParameters.textBgColor, source.backgroundParameters.textBgColor);
    EXPECT_EQ(target.baseParameters.textContent, "Hello");
    EXPECT_TRUE(target.trasnformParameters.textScale.Equals({2, 3, 4}));
    EXPECT_TRUE(target.shadowParameters.characterShadowOffset.Equals({5, -6}));
    EXPECT_EQ(target.trasnformParameters.textRenderFontScale, 7.0f);
}

TEST(ZR_TextParameterInfo, SameInputTwiceSetsNoFlag) {
    ZR_TextParameterInfo info;
    const TextParameters input = Written();
    info.Update(input);
    ExpectFlags(info, {true, true, true, false, false}, "first update");
    info.Update(input);
    ExpectFlags(info, {false, false, false, false, false}, "second update");
}

// Each row changes the writer's record after a first update with Written() and names the flags
// the second update must raise.
TEST(ZR_TextParameterInfo, FlagsOfOneChange) {
    struct Case {
        const char* name;
        std::function<void(TextParameters&)> change;
        Flags want;
    };
    const Flags layoutOnly{false, false, false, true, false};
    const std::vector<Case> cases = {
        {"new colour array, same colours",
         [](TextParameters& p) { p.baseParameters.characterColor = std::make_shared<std::vector<Color>>(4, Color(1, 1, 1, 1)); },
         {false, false, true, false, false}},
        {"colours changed inside the same array",
         [](TextParameters& p) { (*p.baseParameters.characterColor)[2] = Color(1, 0, 0, 1); },
         {false, false, false, false, false}},
        {"auto-size switch", [](TextParameters& p) { p.layoutParameters.textAutoSizeSwitch = true; },
         {false, true, false, true, true}},
        {"font path", [](TextParameters& p) { p.baseParameters.textFontPath = "/fonts/Other.ttf"; },
         {true, true, false, false, false}},
        {"font path written empty", [](TextParameters& p) { p.baseParameters.textFontPath = std::string(); },
         {true, true, false, false, false}},
        {"layout kind", [](TextParameters& p) { p.layoutParameters.textLayout = TextLayoutType::Circle; },
         {false, true, false, true, true}},
        {"text content", [](TextParameters& p) { p.baseParameters.textContent = "Hellp"; },
         {false, true, false, false, false}},
        {"size padding by 1e-6", [](TextParameters& p) { p.backgroundParameters.textSizePadding = {1e-6f, 0}; },
         {false, false, false, false, false}},
        {"size padding by 1e-4", [](TextParameters& p) { p.backgroundParameters.textSizePadding = {0, 1e-4f}; }, layoutOnly},
        {"shadow offset by 1e-6", [](TextParameters& p) { p.shadowParameters.characterShadowOffset = {0, 1e-6f}; },
         {false, false, false, false, false}},
        {"shadow offset by 1e-4", [](TextParameters& p) { p.shadowParameters.characterShadowOffset = {1e-4f, 0}; }, layoutOnly},
        {"alignment", [](TextParameters& p) { p.layoutParameters.textAlignment = TextAlignmentType::Right; }, layoutOnly},
        {"word spacing", [](TextParameters& p) { p.layoutParameters.textWordSpacing = 1e-7f; }, layoutOnly},
        {"line spacing", [](TextParameters& p) { p.layoutParameters.textLineSpacing = -2; }, layoutOnly},
        {"limited size", [](TextParameters& p) { p.layoutParameters.textLimitedSize = 1000; }, layoutOnly},
        {"bold", [](TextParameters& p) { p.baseParameters.characterBoldSwitch = true; }, layoutOnly},
        {"italic", [](TextParameters& p) { p.baseParameters.characterItalicSwitch = true; }, layoutOnly},
        {"outline switch", [](TextParameters& p) { p.outlineParameters.characterOutlineSwitch = true; }, layoutOnly},
        {"outline dilate", [](TextParameters& p) { p.outlineParameters.characterOutlineDilate = 0.1f; }, layoutOnly},
        {"outline softness", [](TextParameters& p) { p.outlineParameters.characterOutlineSoftness = 0.1f; }, layoutOnly},
        {"shadow switch", [](TextParameters& p) { p.shadowParameters.characterShadowSwitch = true; }, layoutOnly},
        {"shadow dilate", [](TextParameters& p) { p.shadowParameters.characterShadowDilate = 0.1f; }, layoutOnly},
        {"shadow softness", [](TextParameters& p) { p.shadowParameters.characterShadowSoftness = 0.1f; }, layoutOnly},
        // Values that only the passes read are no layout change.
        {"outline colour", [](TextParameters& p) { p.outlineParameters.characterOutlineColor = Color(1, 0, 0, 1); },
         {false, false, false, false, false}},
        {"render size", [](TextParameters& p) { p.baseParameters.textRenderFontSize = 500; },
         {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        ZR_TextParameterInfo info;
        TextParameters input = Written();
        info.Update(input);
        c.change(input);
        info.Update(input);
        ExpectFlags(info, c.want, c.name);
    }
}

TEST(ZR_TextParameterInfo, ResetStateClearsTheFlags) {
    ZR_TextParameterInfo info;
    TextParameters input = Written();
    input.layoutParameters.textAutoSizeSwitch = true;
    info.Update(input);
    ExpectFlags(info, {true, true, true, true, true}, "first update");
    info.ResetState();
    ExpectFlags(info, {false, false, false, false, false}, "after ResetState");
}

TEST(ZR_TextParameterInfo, UpdateStoresOneMinusBevelClampAndTheFaceDilate) {
    ZR_TextParameterInfo info;
    TextParameters input = Written();
    input.lightParameters.characterBevelClamp = 0.25f;
    input.outlineParameters.characterOutlineDilate = 0.4f;
    for (int round = 0; round < 2; ++round) {
        info.Update(input);
        EXPECT_FLOAT_EQ(info.currentTextParameters.lightParameters.characterBevelClamp, 0.75f) << "update " << round;
        EXPECT_FLOAT_EQ(info.characterFaceDilate, 0.4f) << "update " << round;
    }
    EXPECT_FLOAT_EQ(input.lightParameters.characterBevelClamp, 0.25f);
}

// Expected values worked by hand from A = 9 / (10 max(1, Df + 0.1875 + Do + So)),
// C = max(0, 9 - 9 (Df + 0.1875)) / (10 max(1, max|o| + Ds + Ss)) and the side extents.
TEST(ZR_TextParameterInfo, GetPaddingAndScaleRatios) {
    struct Case {
        const char* name;
        std::function<void(TextParameters&)> set;
        float a, c, padding;
    };
    const std::vector<Case> cases = {
        {"all zero", [](TextParameters&) {}, 0.9f, 0.73125f, 1.25f},
        // right = min(2 x 0.365625, 1) x 10 = 7.3125; the shadow is read although it is off.
        {"outline off, shadow offset (2, 0)",
         [](TextParameters& p) { p.shadowParameters.characterShadowOffset = {2, 0}; }, 0.9f, 0.365625f, 8.5625f},
        // The outline dilate is ignored while the outline is off.
        {"outline off with a dilate", [](TextParameters& p) { p.outlineParameters.characterOutlineDilate = 0.5f; },
         0.9f, 0.73125f, 1.25f},
        // Df = Do = 0.2: A = 0.9, C = (9 - 3.4875) / 10; f = 0.18, m = 0.36 -> 3.6 + 1.25.
        {"outline on, dilate 0.2",
         [](TextParameters& p) {
             p.outlineParameters.characterOutlineSwitch = true;
             p.outlineParameters.characterOutlineDilate = 0.2f;
         },
         0.9f, 0.55125f, 4.85f},
        // Df = Do = So = 1: A = 9 / 31.875, C = 0; m = 3 A = 0.847059 -> 8.47059 + 1.25.
        {"outline on, dilate 1, softness 1",
         [](TextParameters& p) {
             p.outlineParameters.characterOutlineSwitch = true;
             p.outlineParameters.characterOutlineDilate = 1;
             p.outlineParameters.characterOutlineSoftness = 1;
         },
         9.0f / 31.875f, 0.0f, 27.0f / 31.875f * 10.0f + 1.25f},
        // C = 7.3125 / 40; s = C; bottom = s + 3 C = 0.73125 -> 7.3125 + 1.25.
        {"shadow dilate 0.5, softness 0.5, offset (0, -3)",
         [](TextParameters& p) {
             p.shadowParameters.characterShadowDilate = 0.5f;
             p.shadowParameters.characterShadowSoftness = 0.5f;
             p.shadowParameters.characterShadowOffset = {0, -3};
         },
         0.9f, 0.1828125f, 8.5625f},
    };
    for (const Case& c : cases) {
        ZR_TextParameterInfo info;
        TextParameters input;
        c.set(input);
        info.Update(input);
        const float padding = info.GetPadding();
        EXPECT_NEAR(info.outlineDilateScale, c.a, 1e-6f) << c.name;
        EXPECT_NEAR(info.shadowDilateScale, c.c, 1e-6f) << c.name;
        EXPECT_NEAR(padding, c.padding, 1e-5f) << c.name;
    }
}

}  // namespace zr_text_parameter_info_test
