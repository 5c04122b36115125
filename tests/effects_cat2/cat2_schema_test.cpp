// Every category-2 key is created by key through the factory as the class of its name, with the
// schema, description, version and retain answer of that class.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Cat2TestSupport.h"
#include "effects/framework/shaders/ETString.h"
#include "effects/library/cat2_blend/ETCat2SimpleBlends.h"
#include "effects/library/cat2_blend/ETEffect_2_22_0_blendScreen.h"
#include "effects/library/cat2_blend/ETEffect_2_2_0_blendAlphaOverlay.h"
#include "effects/library/cat2_blend/ETEffect_2_3_0_unMult.h"
#include "effects/library/cat2_blend/ETEffect_2_60_0_mask.h"
#include "effects/library/cat2_blend/ETEffect_2_7_0_fade_in_and_out.h"
#include "effects/library/cat2_blend/ETEffect_2_999_0_blend.h"

namespace {

using ET::ETParamType;
using Style = ET::ETEffectParamStyle::Type;

// Checks each category-2 effect against a hand-written row of expected values. Specs() builds the
// rows once, with A, AddColor and M supplying the schemas that several keys share and CAT2_ROW
// tying a key to its class. Cat2KeyTest then runs once per row: it loads the effect by key and
// compares identity, version and retain answer before walking the schema by index. Two plain tests
// complete this, one comparing the row keys with the factory's registration table and one checking
// the dispatcher's choice lists. Order counts throughout, both for the rows and for the parameters
// inside a row.
struct ParamSpec {
    const char* key;
    ETParamType type;
    const char* value;  // the value as ParamValueToString prints it
    const char* label;
    // None means that the effect must carry no style object at all, not a style object whose type
    // is None.
    Style style = Style::None;
    // Compared only when style is Slider; List rows leave both at 0 and the test ignores them.
    double min = 0, max = 0;  // slider
};

// Expected facts for one key. The class name serves twice, for the dynamic type of the created
// object and for its shader name.
struct KeySpec {
    const char* key;
    const char* className;
    // Kept as a function pointer, so building the table runs no effect code; the test calls it for
    // its own row.
    std::string (*description)();
    int version;
    bool retain;
    std::vector<ParamSpec> params;
};

// Schema of two textures and an opacity, the shape most blend keys share. Only the opacity label
// and its slider vary between those keys, so they are the arguments.
std::vector<ParamSpec> A(const char* label, bool slider = false) {
    std::vector<ParamSpec> p = {{"_InputTexTop", ETParamType::RetainInput, "null", "输入上层图"},
                                {"_InputTexBottom", ETParamType::RetainInput, "null", "输入下层图"},
                                {"_Opacity", ETParamType::Double, "1", label}};
    // Index 2 is the _Opacity entry built above. It is replaced whole, with the same key, type and
    // default, to add a slider from 0 to 1.
    if (slider) p[2] = {"_Opacity", ETParamType::Double, "1", label, Style::Slider, 0, 1};
    return p;
}
// Takes the list by value and returns the extended copy. The colour must stay last, because the
// test matches parameters by index.
std::vector<ParamSpec> AddColor(std::vector<ParamSpec> p) {
    p.push_back({"_Color", ETParamType::Color, "RGBA(0, 0, 0, 0)", "补偿"});
    return p;
}
// Schema of the mask keys. It differs from A in its labels and in having the slider in every case.
std::vector<ParamSpec> M() {
    return {{"_InputTexTop", ETParamType::RetainInput, "null", "输入纹理"},
            {"_InputTexBottom", ETParamType::RetainInput, "null", "输入纹理"},
            {"_Opacity", ETParamType::Double, "1", "程度 0 ～ 1 默认=1", Style::Slider, 0, 1}};
}

// The class name is used both as text and as a symbol, so a row naming an unknown class does not
// compile. The preprocessor splits arguments at commas that are not inside parentheses, and braces
// do not protect them; a brace-built params list therefore needs the extra parentheses seen in the
// rows below.
#define CAT2_ROW(key, Class, version, retain, params) \
    KeySpec { key, #Class, &ET::Class::GetEffectDescription, version, retain, params }

// Built on the first call and returned by reference, so the parameterised suite and the coverage
// test read the same rows. A new row must stand at the position its key has in the registration
// table.
const std::vector<KeySpec>& Specs() {
    static const std::vector<KeySpec> specs = {
        CAT2_ROW("2_0_0", ETEffect_2_0_0_normal, 20211021, false, A("上层程度(0～1)")),
        CAT2_ROW("2_0_1", ETEffect_2_0_1_normal, 20211021, false, A("上层程度(0～1)", true)),
        CAT2_ROW("2_1_0", ETEffect_2_1_0_colorPlus, 20211021, false,
                 (std::vector<ParamSpec>{{"_InputTex1", ETParamType::RetainInput, "null", "原图"},
                                         {"_InputTex2", ETParamType::RetainInput, "null", "加成图"},
                                         {"_Opacity", ETParamType::Int, "1", "加成系数"}})),
        CAT2_ROW("2_2_0", ETEffect_2_2_0_blendAlphaOverlay, 20211021, false, [] {
            // The lambda needs no extra parentheses as a macro argument, since its commas all lie
            // inside the push_back call.
            auto p = A("上层程度(0～1)");
            p.push_back({"_OpacityBottom", ETParamType::Double, "1", "下层程度(0～1)"});
            return p;
        }()),
        CAT2_ROW("2_3_0", ETEffect_2_3_0_unMult, 20220712, false,
                 (std::vector<ParamSpec>{{"_InputTex", ETParamType::RetainInput, "null", "输入图"}})),
        CAT2_ROW("2_4_0", ETEffect_2_4_0_lerp, 20211021, true,
                 (std::vector<ParamSpec>{{"_InputTexTop", ETParamType::RetainInput, "null", "输入Top"},
                                         {"_InputTexBottom", ETParamType::RetainInput, "null", "输入Bottom"},
                                         {"_Intensity", ETParamType::Double, "1", "程度(0～1)"}})),
        CAT2_ROW("2_5_0", ETEffect_2_5_0_blendDissolve, 20231127, false, A("程度(0～1)", true)),
        CAT2_ROW("2_6_0", ETEffect_2_6_0_opacity, 20211021, true,
                 (std::vector<ParamSpec>{{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                         {"_Opacity", ETParamType::Double, "1", "不透明度(0～1)", Style::Slider, 0, 1}})),
        CAT2_ROW("2_7_0", ETEffect_2_7_0_fade_in_and_out, 20221009, true,
                 (std::vector<ParamSpec>{{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                                         {"_FadeIn", ETParamType::Double, "0.5", "淡入", Style::Slider, 0, 10},
                                         {"_FadeOut", ETParamType::Double, "0.5", "淡出", Style::Slider, 0, 10}})),
        CAT2_ROW("2_10_0", ETEffect_2_10_0_blendDarken, 20211021, false, A("程度(0～1)")),
        CAT2_ROW("2_11_0", ETEffect_2_11_0_blendMultiply, 20211021, false, A("不透明度(0～1)")),
        CAT2_ROW("2_13_0", ETEffect_2_13_0_blendColorburn, 20211021, false, A("程度(0～1)")),
        CAT2_ROW("2_14_0", ETEffect_2_14_0_blendLinearburn, 20211021, false, A("程度(0～1)")),
        CAT2_ROW("2_20_0", ETEffect_2_20_0_blendAdd, 20211021, false, AddColor(A("程度(0～1)"))),
        CAT2_ROW("2_20_1", ETEffect_2_20_1_blendAdd, 20231128, false, AddColor(A("程度(0～1)"))),
        CAT2_ROW("2_21_0", ETEffect_2_21_0_blendLighten, 20211021, false, A("不透明度(0～1)")),
        CAT2_ROW("2_22_0", ETEffect_2_22_0_blendScreen, 20211021, false, A("不透明度(0～1)")),
        CAT2_ROW("2_24_0", ETEffect_2_24_0_blendColorDodge, 20211021, false, A("程度(0～1)")),
        CAT2_ROW("2_25_0", ETEffect_2_25_0_blendLinearDodge, 20211021, false, A("程度(0～1)")),
        CAT2_ROW("2_30_0", ETEffect_2_30_0_blendOverlay, 20211021, false, A("程度(0～1)")),
        CAT2_ROW("2_31_0", ETEffect_2_31_0_blendSoftLight, 20211021, false, A("程度(0～1)")),
        CAT2_ROW("2_32_0", ETEffect_2_32_0_blendHardlight, 20211021, false, A("程度(0～1)")),
        CAT2_ROW("2_33_0", ETEffect_2_33_0_blendLinearLight, 20211021, false, A("不透明度(0～1)")),
        CAT2_ROW("2_34_0", ETEffect_2_34_0_blendVividLight, 20211021, false, A("程度(0～1)")),
        CAT2_ROW("2_35_0", ETEffect_2_35_0_blendPinLight, 20211021, false, A("不透明度(0～1)")),
        CAT2_ROW("2_36_0", ETEffect_2_36_0_blendHardMix, 20211021, false, A("不透明度(0～1)")),
        CAT2_ROW("2_40_0", ETEffect_2_40_0_blendDifference, 20211021, false, A("不透明度(0～1)")),
        CAT2_ROW("2_42_0", ETEffect_2_42_0_blendExclusion, 20211021, false, A("不透明度(0～1)")),
        CAT2_ROW("2_43_0", ETEffect_2_43_0_blendSubtract, 20211021, false, A("不透明度(0～1)")),
        CAT2_ROW("2_60_0", ETEffect_2_60_0_mask, 20221222, false, M()),
        CAT2_ROW("2_61_0", ETEffect_2_61_0_reverseMask, 20211021, false, M()),
        CAT2_ROW("2_62_0", ETEffect_2_62_0_luminanceMask, 20221222, false, M()),
        CAT2_ROW("2_63_0", ETEffect_2_63_0_reverseLuminanceMask, 20221222, false, M()),
        CAT2_ROW("2_999_0", ETEffect_2_999_0_blend, 20211021, false,
                 (std::vector<ParamSpec>{{"_UseAlpha", ETParamType::Int, "1", "使用Alpha", Style::List},
                                         {"_Mode", ETParamType::Int, "0", "混合模式编号 0=正常(默认)", Style::List},
                                         {"_InputTexTop", ETParamType::RetainInput, "null", "输入纹理"},
                                         {"_InputTexBottom", ETParamType::RetainInput, "null", "输入纹理"},
                                         {"_Opacity", ETParamType::Double, "1", "程度 0 ～ 1 默认=1", Style::Slider, 0, 1}})),
    };
    return specs;
}

class Cat2KeyTest : public ::testing::TestWithParam<KeySpec> {};

// A mismatch in the first checks does not stop the test, so one run reports every wrong fact about
// the key.
TEST_P(Cat2KeyTest, IsCreatedByKeyWithItsClassSchemaAndVersion) {
    const KeySpec& s = GetParam();
    auto effect = cat2test::MakeLoaded(s.key);
    // typeid on the dereferenced pointer gives the dynamic type, so this proves which derived
    // class the factory built.
    EXPECT_EQ(ET::ETString::SimpleClassName(typeid(*effect)), s.className);
    EXPECT_EQ(effect->ShaderName(), s.className);
    EXPECT_EQ(effect->EffectName(), s.key);
    EXPECT_EQ(effect->GetVersion(), s.version);
    EXPECT_EQ(effect->NeedRetain(), s.retain);
    const std::string description = s.description();
    // rfind with position 0 can match only at the start, which makes it a prefix test: for 2_0_0
    // the text must begin with "<2_0_0>[", and what follows is free.
    EXPECT_EQ(description.rfind(std::string("<") + s.key + ">[", 0), 0u) << description;

    const auto& schema = effect->OrgParameters();
    // Fatal on purpose: the loop indexes s.params with the schema's index and would run past its
    // end if the sizes differed.
    ASSERT_EQ(schema.size(), s.params.size());
    for (size_t i = 0; i < schema.size(); ++i) {
        const auto& got = *schema[i];
        const ParamSpec& want = s.params[i];
        SCOPED_TRACE(std::string(s.key) + " " + want.key);
        EXPECT_EQ(got.paramKey, want.key);
        EXPECT_EQ(got.paramType, want.type);
        // Comparing the printed form lets one text field cover every value kind: "null" for an
        // unset texture, "1" for a number, "RGBA(0, 0, 0, 0)" for a colour.
        EXPECT_EQ(ET::ParamValueToString(got.paramValue), want.value);
        EXPECT_EQ(got.paramDesc, want.label);
        // The id is looked up again from the key instead of being written into the table, so the
        // row does not depend on any particular number.
        EXPECT_EQ(got.shaderPropertyID, orvik::gpu::Shader::PropertyToID(want.key));
        // Leaves the iteration here, since there is no style to dereference below.
        if (want.style == Style::None) {
            EXPECT_FALSE(got.paramStyle);
            continue;
        }
        ASSERT_TRUE(got.paramStyle);
        EXPECT_EQ(got.paramStyle->type, want.style);
        // List entries get only the type check here; their titles and values are checked in the
        // dispatcher test.
        if (want.style == Style::Slider) {
            EXPECT_EQ(got.paramStyle->slider_min, want.min);
            EXPECT_EQ(got.paramStyle->slider_max, want.max);
        }
    }
}

// Names the instances after their keys, such as k2_0_0. GoogleTest demands unique names, so a key
// entered twice in Specs() stops the run at registration.
INSTANTIATE_TEST_SUITE_P(Category2, Cat2KeyTest, ::testing::ValuesIn(Specs()),
                         [](const ::testing::TestParamInfo<KeySpec>& info) { return std::string("k") + info.param.key; });

TEST(Cat2Keys, TheTableCoversEveryRegisteredCategory2Row) {
    std::vector<std::string> rows, specs;
    // The underscore in the prefix matters: "2_" picks 2_10_0 but not a key such as 20_1_0.
    for (const auto& row : ET::ETEffectFactory::RegistrationTable())
        if (std::string(row.key).rfind("2_", 0) == 0) rows.emplace_back(row.key);
    for (const auto& s : Specs()) specs.emplace_back(s.key);
    // Whole-vector equality catches a missing row, an extra one, a duplicate and a different
    // order.
    EXPECT_EQ(rows, specs);
}

TEST(Cat2Keys, DispatcherListsTheUseAlphaChoicesAndTheBlendModes) {
    const auto schema = ET::ETEffect_2_999_0_blend::GetParameters();
    // Fatal, because the entries are indexed right below.
    ASSERT_EQ(schema.size(), 5u);
    ASSERT_TRUE(schema[0]->paramStyle);
    EXPECT_EQ(schema[0]->paramStyle->List_Titles(), (std::vector<std::string>{"透明度混合", "无透明度混合"}));
    // Runs parallel to the titles above: the first title belongs to "1", which is also the default
    // of _UseAlpha in the table.
    EXPECT_EQ(schema[0]->paramStyle->List_Types(), (std::vector<std::string>{"1", "0"}));
    ASSERT_TRUE(schema[1]->paramStyle);
    // The order is part of the check and is not purely numeric: 34 comes before 33. Each entry
    // equals the middle number of a key in the table, as "10" does for 2_10_0.
    const std::vector<std::string> modes = {"0",  "10", "11", "13", "14", "21", "22", "24", "25", "30",
                                            "31", "32", "34", "33", "35", "36", "40", "42", "43"};
    EXPECT_EQ(schema[1]->paramStyle->List_Types(), modes);
}

}  // namespace
