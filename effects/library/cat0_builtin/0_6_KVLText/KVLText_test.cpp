// The font-text holder (0_6_0).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/library/cat0_builtin/testing/Cat0TestSupport.h"
#include "effects/library/cat0_builtin/0_6_KVLText/ETEffect_0_6_0_KVLText.h"
#include "platform/math/Matrix4x4.h"

namespace kvl_text_test {
namespace {

using namespace cat0test;
using orvik::Matrix4x4;
using orvik::Vector3;
using orvik::Vector4;
using F = ET::ETShaderFactory;
using Record = Modrel::MdPlanClipTransformEntity;
using ET::ETParamType;

// Builds the 24 expected entries: 2 strings, 7 doubles, 5 colours and 9 integers make the 23 text
// parameters, and the image closes the list. Each entry holds key, type, default as text and
// description, so a change to any of these in the effect has to be repeated here.
std::vector<P> TextParams() {
    std::vector<P> p = {{"_TextPath", ET::ETParamType::String, "", "输入字体的路径"}, {"_TextContent", ET::ETParamType::String, "", "内容"}};
    // The keys are spelled exactly as the fields of the effect, because parameters are matched by
    // their text.
    const std::pair<const char*, const char*> dbl[] = {
        {"_TextWordSpacing", "字间距"},       {"_TextLineSpcae", "行间距"},       {"_TextOutlineThickness", "描边程度"},
        {"_TextUnderlaySoftness", "阴影硬度"}, {"_TextBgCornerStrength", "背景圆角程度"}, {"_TextBGExtensionWidth", "背景宽度"},
        {"_TextBGExtensionHeight", "背景高度"}};
    for (auto [k, d] : dbl) p.push_back({k, ET::ETParamType::Double, "0", d});
    // The vertex colours start opaque; the background, outline and shadow colours below start with
    // alpha 0 and so are invisible until set. The default text uses plain integers, unlike the
    // three decimals that the cache key prints for the same colours.
    p.push_back({"_TextVerticesColor", ET::ETParamType::Color, "RGBA(1, 1, 1, 1)", "字体颜色"});
    p.push_back({"_TextVerticesColor2", ET::ETParamType::Color, "RGBA(1, 1, 1, 1)", "字体渐变颜色"});
    p.push_back({"_TextCharacterBgColor", ET::ETParamType::Color, "RGBA(1, 1, 1, 0)", "背景颜色"});
    p.push_back({"_TextCharacterOutlineColor", ET::ETParamType::Color, "RGBA(1, 1, 1, 0)", "描边颜色"});
    p.push_back({"_TextCharacterShadowColor", ET::ETParamType::Color, "RGBA(1, 1, 1, 0)", "阴影颜色"});
    // Only the alignment defaults to 1. With the sorting order before it and the seven switches
    // after it, the nine defaults read 010000000, which is the integer part of the cache key
    // tested below.
    const std::tuple<const char*, const char*, const char*> ints[] = {
        {"_TextSortingOrder", "0", "横纵向"},  {"_TextAlignmentOptions", "1", "布局方式"},
        {"_TextEnableCharterBg", "0", "背景"}, {"_TextEnableCharactesrDeleteline", "0", "删除线"},
        {"_TextEnableCharactesrUnderline", "0", "下划线"}, {"_TextEnableOutline", "0", "描边"},
        {"_TextEnableShadow", "0", "阴影"},    {"_TextEnableBold", "0", "粗体"},
        {"_TextEnableItalic", "0", "斜体"}};
    for (auto [k, v, d] : ints) p.push_back({k, ET::ETParamType::Int, v, d});
    // The layer image after the text parameters.
    p.push_back(UpperTex());
    return p;
}

// The schema, description and version of every member.
std::vector<SchemaCase> SchemaCases() {
    return {
        {"0_6_0", &ET::ETEffect_0_6_0_KVLText::GetEffectDescription, 20220330, TextParams()},
    };
}

class Cat0KVLText_6Schema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(Cat0KVLText_6Schema, KeyCreatesTheClassWithItsSchema) { ExpectSchema(GetParam()); }

// ValuesIn copies the cases, so the vector that SchemaCases returns by value may end with this
// statement.
INSTANTIATE_TEST_SUITE_P(Members, Cat0KVLText_6Schema, ::testing::ValuesIn(SchemaCases()), SchemaCaseName);

TEST(Cat0KVLText_6, DescriptionsAreTheEngineTexts) {
    EXPECT_EQ(ET::ETEffect_0_6_0_KVLText::GetEffectDescription(), "<0_6_0>[KVL字体]");
}

// Rendered on both fixture orders against the CPU expectation.
const std::vector<RenderCase>& RenderCases() {
    // Built once on the first call and returned by reference, so the cases keep their addresses
    // for the whole run.
    static const std::vector<RenderCase> c = [] {
        std::vector<RenderCase> c;
        // The text parameters change nothing of the image: a byte-exact copy of the input.
        c.push_back({"text_holder_draws_its_input_unchanged", "0_6_0",
                     [](ET::ETEffect& e, const Inputs& in) {
                         // One string and one integer leave their defaults here, so the comparison
                         // fails if either of them alters a pixel.
                         e.UpdateEffectParameterAsync(Param("_TextContent", ET::ETParamType::String, std::string("abc")));
                         e.UpdateEffectParameterAsync(Int("_TextEnableOutline", 1));
                         e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                     },
                     [](const Inputs& in, int x, int y) { return At(in.a, x, y); }, {"_InputTex"}, 0, true});
        return c;
    }();
    return c;
}

class Cat0KVLText_6Render : public ::testing::TestWithParam<RenderParam> {};

TEST_P(Cat0KVLText_6Render, MatchesTheCpuExpectation) { RunRenderCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, Cat0KVLText_6Render, ::testing::ValuesIn(RenderParams(RenderCases())), RenderParamName);

TEST(Cat0KvlText, TextParametersLandInTheirFieldsAndOthersReachTheMaterial) {
    auto text = MakeLoadedAs<ET::ETEffect_0_6_0_KVLText>("0_6_0");
    text->UpdateEffectParameterAsync(Param("_TextContent", ET::ETParamType::String, std::string("你好")));
    text->UpdateEffectParameterAsync(Int("_TextAlignmentOptions", 2));
    text->UpdateEffectParameterAsync(Dbl("_TextLineSpcae", 1.5));
    text->UpdateEffectParameterAsync(Col("_TextCharacterShadowColor", orvik::Color(0.5f, 0, 0, 1)));
    text->UpdateEffectParameterAsync(Tex("_InputTex", MakeTarget(kW, kH)));
    // The fields are read after a render, since the values above went in through the asynchronous
    // entry point and not through the setters.
    RenderOnce(*text);
    EXPECT_EQ(text->_TextContent, "你好");
    EXPECT_EQ(text->_TextAlignmentOptions, 2);
    EXPECT_DOUBLE_EQ(text->_TextLineSpcae, 1.5);
    EXPECT_EQ(text->_TextCharacterShadowColor, orvik::Color(0.5f, 0, 0, 1));
    // Nothing of them reaches the material.
    EXPECT_EQ(text->GetMatInteger(F::P_TextAlignmentOptions), 0);
    // A key it does not know goes to the material.
    text->SetupIntegerValue("_Level", F::P_Level, 7);
    // The setter is called directly here, so the value can be read back without another render.
    EXPECT_EQ(text->GetMatInteger(F::P_Level), 7);
    text->SetupDoubleValue("_Opacity", F::P_Opacity, 0.25);
    // The material holds a float while the setter takes a double; 0.25 is exact in both, so no
    // rounding enters the check.
    EXPECT_FLOAT_EQ(text->GetMatFloat(F::P_Opacity), 0.25f);
}

// Writes the fields directly, without going through the parameter path, so that only the joining
// of the key and the handling of the cache texture are tested.
TEST(Cat0KvlText, CacheKeyJoinsTheFieldsInOrder) {
    auto text = MakeChildAs<ET::ETEffect_0_6_0_KVLText>("0_6_0");
    text->_TextPath = "a.ttf";
    text->_TextContent = "xy";
    text->_TextWordSpacing = 2.5;
    // The text of opaque white and of white with alpha 0, the two defaults among the five colours.
    const std::string w1 = "RGBA(1.000, 1.000, 1.000, 1.000)", w0 = "RGBA(1.000, 1.000, 1.000, 0.000)";
    // There are no separators: "a.ttf", "xy", then 2.5 followed by a 0 for each of the other six
    // doubles, which reads as 2.5000000. Two opaque colours, three transparent ones and the nine
    // integers come after them.
    EXPECT_EQ(text->GetRenderCacheHashKey(), "a.ttfxy2.5000000" + w1 + w1 + w0 + w0 + w0 + "010000000");
    // The test supplies the texture itself, as the effect only keeps or drops one. Its width 8 and
    // height 6 then end the key as "86".
    text->cacheTexture = MakeTarget(8, 6);
    EXPECT_EQ(text->GetRenderCacheHashKey(), "a.ttfxy2.5000000" + w1 + w1 + w0 + w0 + w0 + "01000000086");
    // Same size: kept; another size: dropped, nothing created.
    EXPECT_NE(text->GetOrCreateCacheTexture(8, 6), nullptr);
    // Width 9 differs from the stored 8, so the result is null and a caller has to create the
    // texture and store it in cacheTexture itself.
    EXPECT_EQ(text->GetOrCreateCacheTexture(9, 6), nullptr);
    EXPECT_EQ(text->cacheTexture, nullptr);
    // A new texture is needed because the size mismatch has just dropped the old one; without it
    // the check after DoClear would pass with nothing to clear.
    text->cacheTexture = MakeTarget(8, 6);
    text->DoClear();
    EXPECT_EQ(text->cacheTexture, nullptr);
}

}  // namespace
}  // namespace kvl_text_test
