// Every category-0 key is created through the factory as its own class, with its description,
// version and parameter schema (key, kind, default, label, style) in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cat0TestSupport.h"
#include "effects/library/cat0_builtin/ETEffect_0_0_0_input.h"
#include "effects/library/cat0_builtin/ETEffect_0_0_1_input.h"
#include "effects/library/cat0_builtin/ETEffect_0_0_2_input.h"
#include "effects/library/cat0_builtin/ETEffect_0_100_0_showPoints.h"
#include "effects/library/cat0_builtin/ETEffect_0_100_1_showPoints.h"
#include "effects/library/cat0_builtin/ETEffect_0_10_0_FeatchColor.h"
#include "effects/library/cat0_builtin/ETEffect_0_159_0_relatedParameter.h"
#include "effects/library/cat0_builtin/ETEffect_0_159_1_relatedParameter.h"
#include "effects/library/cat0_builtin/ETEffect_0_1_0_blend.h"
#include "effects/library/cat0_builtin/ETEffect_0_1_1_blend.h"
#include "effects/library/cat0_builtin/ETEffect_0_4_0_blendmode.h"
#include "effects/library/cat0_builtin/ETEffect_0_5_0_blendAlphaOverlay.h"
#include "effects/library/cat0_builtin/ETEffect_0_5_1_blendAlphaOverlay.h"
#include "effects/library/cat0_builtin/ETEffect_0_6_0_KVLText.h"
#include "effects/library/cat0_builtin/ETEffect_0_7_0_3D.h"
#include "effects/library/cat0_builtin/ETEffect_0_8_0_ARGBFloat_Alpha.h"
#include "effects/library/cat0_builtin/ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing.h"
#include "effects/library/cat0_builtin/ETEffect_0_9_1_SPTR_MotionTile.h"
#include "effects/library/cat0_builtin/ETEffect_0_9_2_SPTR_MotionTile.h"
#include "effects/library/cat0_builtin/IMdMotionTileSptrEffect.h"

namespace {

using namespace cat0test;
using ET::ETParamType;
using Style = ET::ETEffectParamStyle::Type;

// One expected parameter. As an aggregate it may be written without its last two fields: style
// then stays None and items empty, which the schema test reads as "no list style". The default is
// held as text, so one column serves ints, doubles, colours and null textures alike.
struct P {
    std::string key;
    ETParamType type;
    std::string value;  // ParamValueToString of the default
    std::string desc;
    Style style = Style::None;
    std::vector<std::string> items;  // "title=value" of a list style
};

// Ties two routes to the same class together: key reaches it through the factory at run time,
// while description is a pointer to its static function, bound at compile time. The order of
// params matters, because row i is compared with parameter i of the effect.
struct SchemaCase {
    std::string key;
    std::string className;
    std::string (*description)();
    int version;
    std::vector<P> params;
};

// Entries have the form the schema test builds from a style's list_items: title, "=", value.
// Title, value and item order are therefore all checked; "是=1" means that the title 是 stands for
// the value 1.
const std::vector<std::string> kNoYes = {"否=0", "是=1"};
const std::vector<std::string> kRot = {"0=0", "90=90", "180=180", "270=270", "360=360"};

P FlipV() { return {"_FlipVertical", ETParamType::Int, "0", "是否上下镜像", Style::List, kNoYes}; }
P FlipH() { return {"_FlipHorizontal", ETParamType::Int, "0", "是否左右镜像", Style::List, kNoYes}; }
// The parameter is a Double, yet its default reads "0": ParamValueToString is expected to print a
// whole double without a decimal part.
P Rot() { return {"_Rotation", ETParamType::Double, "0", "0-360旋转", Style::List, kRot}; }
P Premul() { return {"_Premultiplied", ETParamType::Int, "0", "是否已经预乘 1=是", Style::List, kNoYes}; }

// Builds the 23 rows of 0_6_0 in schema order: 2 strings, 7 doubles (index 2 to 8), 5 colours (9
// to 13) and 9 ints (14 to 22). The comparison goes by index, so a row added in the middle shifts
// those after it. Keys such as _TextLineSpcae are matched letter for letter, which makes their
// spelling part of the contract.
std::vector<P> TextParams() {
    std::vector<P> p = {{"_TextPath", ETParamType::String, "", "输入字体的路径"}, {"_TextContent", ETParamType::String, "", "内容"}};
    const std::pair<const char*, const char*> dbl[] = {
        {"_TextWordSpacing", "字间距"},       {"_TextLineSpcae", "行间距"},       {"_TextOutlineThickness", "描边程度"},
        {"_TextUnderlaySoftness", "阴影硬度"}, {"_TextBgCornerStrength", "背景圆角程度"}, {"_TextBGExtensionWidth", "背景宽度"},
        {"_TextBGExtensionHeight", "背景高度"}};
    for (auto [k, d] : dbl) p.push_back({k, ETParamType::Double, "0", d});
    // The two vertex colours default to opaque white, the three character colours below to white
    // with alpha 0. The cache-key test in cat0_setup_test.cpp expects the same five defaults,
    // there printed with three decimals.
    p.push_back({"_TextVerticesColor", ETParamType::Color, "RGBA(1, 1, 1, 1)", "字体颜色"});
    p.push_back({"_TextVerticesColor2", ETParamType::Color, "RGBA(1, 1, 1, 1)", "字体渐变颜色"});
    p.push_back({"_TextCharacterBgColor", ETParamType::Color, "RGBA(1, 1, 1, 0)", "背景颜色"});
    p.push_back({"_TextCharacterOutlineColor", ETParamType::Color, "RGBA(1, 1, 1, 0)", "描边颜色"});
    p.push_back({"_TextCharacterShadowColor", ETParamType::Color, "RGBA(1, 1, 1, 0)", "阴影颜色"});
    const std::tuple<const char*, const char*, const char*> ints[] = {
        {"_TextSortingOrder", "0", "横纵向"},  {"_TextAlignmentOptions", "1", "布局方式"},
        {"_TextEnableCharterBg", "0", "背景"}, {"_TextEnableCharactesrDeleteline", "0", "删除线"},
        {"_TextEnableCharactesrUnderline", "0", "下划线"}, {"_TextEnableOutline", "0", "描边"},
        {"_TextEnableShadow", "0", "阴影"},    {"_TextEnableBold", "0", "粗体"},
        {"_TextEnableItalic", "0", "斜体"}};
    // The default comes from the table here because _TextAlignmentOptions starts at 1 while the
    // other eight start at 0.
    for (auto [k, v, d] : ints) p.push_back({k, ETParamType::Int, v, d});
    return p;
}

std::vector<SchemaCase> Cases() {
    using namespace ET;
    const P inTex{"_InputTex", ETParamType::RetainInput, "null", "输入纹理"};
    // Differs from inTex in the description alone. Descriptions are compared too, so the two rows
    // can't be merged.
    const P upper{"_InputTex", ETParamType::RetainInput, "null", "输入上层图"};
    // FlipV() does not fit here: this _FlipVertical spells out its choices in the description and
    // has no list style. 0_5_0 and 0_5_1 share the list.
    const std::vector<P> overlay = {upper, {"_Color", ETParamType::Color, "RGBA(0, 0, 0, 1)", "下层颜色"},
                                    {"_FlipVertical", ETParamType::Int, "0", "上下翻转：0=否，1=是"}};
    const std::string sptrTitle = "[SPTR+动态拼贴+运动模糊+抗锯齿]";
    // An empty last column is a real check: 0_1_0, 0_1_1, 0_9_0, 0_9_1, 0_9_2 and 0_10_0 must
    // expose zero parameters, since the list sizes are compared. A new key needs a row here before
    // the schema test covers it.
    return {
        {"0_0_0", "ETEffect_0_0_0_input", &ETEffect_0_0_0_input::GetEffectDescription, 20211021,
         {inTex, FlipV(), FlipH(), Rot(), Premul()}},
        {"0_0_1", "ETEffect_0_0_1_input", &ETEffect_0_0_1_input::GetEffectDescription, 20220516,
         {inTex, FlipV(), Rot(), {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 0)", "透明区域颜色"}}},
        {"0_0_2", "ETEffect_0_0_2_input", &ETEffect_0_0_2_input::GetEffectDescription, 20211021,
         {inTex, {"_InputTexMask", ETParamType::RetainInput, "null", "输入纹理蒙版"}, FlipV(), FlipH(), Rot(), Premul()}},
        {"0_1_0", "ETEffect_0_1_0_blend", &ETEffect_0_1_0_blend::GetEffectDescription, 20221021, {}},
        {"0_1_1", "ETEffect_0_1_1_blend", &ETEffect_0_1_1_blend::GetEffectDescription, 20211021, {}},
        {"0_4_0", "ETEffect_0_4_0_blendmode", &ETEffect_0_4_0_blendmode::GetEffectDescription, 20211021,
         {{"_InputTexTop", ETParamType::UrlInput, "null", "输入纹理 (上)"},
          {"_InputTexBottom", ETParamType::UrlInput, "null", "输入纹理 (下)"}}},
        {"0_5_0", "ETEffect_0_5_0_blendAlphaOverlay", &ETEffect_0_5_0_blendAlphaOverlay::GetEffectDescription, 20220129, overlay},
        {"0_5_1", "ETEffect_0_5_1_blendAlphaOverlay", &ETEffect_0_5_1_blendAlphaOverlay::GetEffectDescription, 20220928, overlay},
        {"0_6_0", "ETEffect_0_6_0_KVLText", &ETEffect_0_6_0_KVLText::GetEffectDescription, 20220330, TextParams()},
        {"0_7_0", "ETEffect_0_7_0_3D", &ETEffect_0_7_0_3D::GetEffectDescription, 20230101, {upper}},
        {"0_8_0", "ETEffect_0_8_0_ARGBFloat_Alpha", &ETEffect_0_8_0_ARGBFloat_Alpha::GetEffectDescription, 20230101,
         {upper, {"_IntensityBlur", ETParamType::Double, "1", "个数"}}},
        {"0_9_0", "ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing",
         &ETEffect_0_9_0_SPTR_MotionTile_MotionBlur_Antialiasing::GetEffectDescription, 20220928, {}},
        {"0_9_1", "ETEffect_0_9_1_SPTR_MotionTile", &ETEffect_0_9_1_SPTR_MotionTile::GetEffectDescription, 20230202, {}},
        {"0_9_2", "ETEffect_0_9_2_SPTR_MotionTile", &ETEffect_0_9_2_SPTR_MotionTile::GetEffectDescription, 20220928, {}},
        {"0_10_0", "ETEffect_0_10_0_FeatchColor", &ETEffect_0_10_0_FeatchColor::GetEffectDescription, 20230202, {}},
        {"0_100_0", "ETEffect_0_100_0_showPoints", &ETEffect_0_100_0_showPoints::GetEffectDescription, 20230921,
         {{"_InputTex", ETParamType::RetainInput, "null", ""}}},
        {"0_100_1", "ETEffect_0_100_1_showPoints", &ETEffect_0_100_1_showPoints::GetEffectDescription, 20240409,
         {{"_InputTex", ETParamType::RetainInput, "null", ""}}},
        {"0_159_0", "ETEffect_0_159_0_relatedParameter", &ETEffect_0_159_0_relatedParameter::GetEffectDescription, 20211021,
         {{"_RelatedParameters0", ETParamType::RelatedParameters, "null", "关联参数0"}}},
        {"0_159_1", "ETEffect_0_159_1_relatedParameter", &ETEffect_0_159_1_relatedParameter::GetEffectDescription, 20211021,
         {{"_RelatedParameters0", ETParamType::RelatedParameters, "null", "关联参数1"},
          {"_RelatedParameters1", ETParamType::RelatedParameters, "null", "关联参数2"}}},
    };
}

class Cat0SchemaTest : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(Cat0SchemaTest, KeyCreatesTheClassWithItsSchema) {
    const SchemaCase& c = GetParam();
    const auto effect = MakeLoaded(c.key);
    // Class name and key are separate identities: for one row ShaderName gives
    // "ETEffect_0_9_1_SPTR_MotionTile" and EffectName gives "0_9_1". A factory entry that maps a
    // key to the wrong class shows up here.
    EXPECT_EQ(effect->ShaderName(), c.className);
    EXPECT_EQ(effect->EffectName(), c.key);
    EXPECT_EQ(effect->GetVersion(), c.version);
    const std::string description = c.description();
    // rfind with start position 0 can match at index 0 alone, so this is a prefix test that yields
    // 0 or npos. For key 0_1_0 the prefix is "<0_1_0>["; the words inside the brackets are left to
    // Cat0Descriptions.
    EXPECT_EQ(description.rfind("<" + c.key + ">[", 0), 0u) << description;

    const ET::ETEffectParamList& params = effect->OrgParameters();
    // Must be an ASSERT: the loop uses one index for both lists, and with fewer expected rows than
    // parameters it would read past the end of c.params.
    ASSERT_EQ(params.size(), c.params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        const ET::ETEffectParamEntity& got = *params[i];
        const P& want = c.params[i];
        // Names the effect and the parameter in any failure of this round, since keys such as
        // _InputTex occur in several effects.
        SCOPED_TRACE(c.key + " " + want.key);
        EXPECT_EQ(got.paramKey, want.key);
        EXPECT_EQ(got.paramType, want.type);
        EXPECT_EQ(ET::ParamValueToString(got.paramValue), want.value);
        EXPECT_EQ(got.paramDesc, want.desc);
        // Recomputes the ID from the expected key, so an entry with the right key text but an ID
        // taken from another name fails.
        EXPECT_EQ(got.shaderPropertyID, orvik::gpu::Shader::PropertyToID(want.key));
        // "No style" may be a null paramStyle or a style object of type None, and both pass. The
        // null check stands first so that the second half doesn't dereference a null pointer.
        if (want.style == Style::None) {
            EXPECT_TRUE(!got.paramStyle || got.paramStyle->type == Style::None);
        } else {
            // Stops the test before the lines below dereference a null paramStyle.
            ASSERT_TRUE(got.paramStyle);
            EXPECT_EQ(got.paramStyle->type, want.style);
            std::vector<std::string> items;
            for (const auto& item : got.paramStyle->list_items) items.push_back(item.title + "=" + item.value);
            EXPECT_EQ(items, want.items);
        }
    }
}

// Gives names such as "k0_9_1". Googletest accepts letters, digits and underscores in these names
// and wants them unique, so two rows with the same key would abort the run.
INSTANTIATE_TEST_SUITE_P(Category0, Cat0SchemaTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SchemaCase>& info) { return "k" + info.param.key; });

// Compares the full text for twelve keys, where the schema test looks at the "<key>[" prefix. The
// functions are static, so no effect is created.
TEST(Cat0Descriptions, AreTheEngineTexts) {
    EXPECT_EQ(ET::ETEffect_0_0_0_input::GetEffectDescription(), "<0_0_0>[内置输入]");
    EXPECT_EQ(ET::ETEffect_0_0_1_input::GetEffectDescription(), "<0_0_1>[内置输入, 修改透明区域颜色]");
    EXPECT_EQ(ET::ETEffect_0_1_0_blend::GetEffectDescription(), "<0_1_0>[混合模式, 不做Alpha混合, 带区域裁剪]");
    EXPECT_EQ(ET::ETEffect_0_1_1_blend::GetEffectDescription(), "<0_1_1>[混合模式, 做Alpha混合]");
    EXPECT_EQ(ET::ETEffect_0_4_0_blendmode::GetEffectDescription(), "<0_4_0>[内置Retain]");
    EXPECT_EQ(ET::ETEffect_0_5_1_blendAlphaOverlay::GetEffectDescription(), "<0_5_1>[透明度叠加]");
    EXPECT_EQ(ET::ETEffect_0_6_0_KVLText::GetEffectDescription(), "<0_6_0>[KVL字体]");
    EXPECT_EQ(ET::ETEffect_0_8_0_ARGBFloat_Alpha::GetEffectDescription(), "<0_8_0>[ARGBFloat-Alpha]");
    EXPECT_EQ(ET::ETEffect_0_9_2_SPTR_MotionTile::GetEffectDescription(), "<0_9_2>[SPTR+动态拼贴+运动模糊+抗锯齿]");
    EXPECT_EQ(ET::ETEffect_0_10_0_FeatchColor::GetEffectDescription(), "<0_10_0>[输入矩形范围 获取纹理对应区域的像素颜色]");
    EXPECT_EQ(ET::ETEffect_0_100_1_showPoints::GetEffectDescription(), "<0_100_1>[绘制UI点]");
    EXPECT_EQ(ET::ETEffect_0_159_1_relatedParameter::GetEffectDescription(), "<0_159_1>[关联参数2个参数]");
}

// A dynamic_pointer_cast gives null when the object's class does not derive from the interface.
// The null expectations for 0_9_0 and 0_7_0 matter as much as the others: they show that the
// marker is not simply inherited from a base common to these effects.
TEST(Cat0Capabilities, MotionTileVersionsAndRelatedCarriersCarryTheirMarkers) {
    EXPECT_EQ(std::dynamic_pointer_cast<ET::IMdMotionTileSptrEffect>(MakeLoaded("0_9_0")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ET::IMdMotionTileSptrEffect>(MakeLoaded("0_9_1")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ET::IMdMotionTileSptrEffect>(MakeLoaded("0_9_2")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Modrel::IMdRelatedEffect>(MakeLoaded("0_159_0")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Modrel::IMdRelatedEffect>(MakeLoaded("0_159_1")), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Modrel::IMdRelatedEffect>(MakeLoaded("0_7_0")), nullptr);
}

}  // namespace
