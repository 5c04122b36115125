// The parameter model: schema loading, taking values, applying them by kind, and the failures.
#include <gtest/gtest.h>

#include <limits>

#include <stdexcept>
#include <string>

#include "core_test_effects.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/Shader.h"
#include "support/ErrorLogCapture.h"

namespace param_model_test {
namespace {

using core_test::ETEffect_9_900_0_coreTestMix;
using ET::ETEffect;
using ET::ETEffectParamEntity;
using ET::ETParamType;

// Follows a parameter from its schema entry to the material. LoadEffectAsync builds a list of
// entities, UpdateEffectParameterAsync puts a new value and kind into the matching entity, and the
// render checks that kind and value agree before applying them. Updates therefore need a loaded
// schema, and a mismatch shows up only when the effect renders. The remaining tests cover parsing
// of default texts, the small size and vector records, and the key frames an effect reads through
// its frame context.
ET::ETEffectParamEntityPtr Param(const std::string& key, ETParamType type, ET::ETParamValue value) {
    return std::make_shared<ETEffectParamEntity>(key, type, std::move(value), orvik::gpu::Shader::PropertyToID(key));
}

// Turns a render failure into its message, so a test can compare text; an empty result means that
// nothing was thrown. Only GetResult is inside the try block, so an exception thrown directly by
// Render would escape to the test.
std::string RenderError(ETEffect& effect) {
    auto output = orvik::gpu::RenderTexture::Make(2, 2);
    auto task = effect.Render(nullptr, output);
    try {
        task.GetResult();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

// Each test gets a new effect whose schema is not loaded yet, so a test has to call
// LoadEffectAsync before it updates parameters.
class ParamModel : public ::testing::Test {
protected:
    ET::ETEffectFactory::ScopedTestRegistration scale_{
        core_test::kScaleKey, [] { return ETEffect::New<core_test::ETEffect_9_901_0_coreTestScale>(); }};
    std::shared_ptr<ETEffect_9_900_0_coreTestMix> effect_ = ETEffect::New<ETEffect_9_900_0_coreTestMix>();
    void TearDown() override { effect_->Cleanup().GetResult(); }
};

TEST_F(ParamModel, CreationNamesShaderAndKey) {
    EXPECT_EQ(effect_->ShaderName(), "Test/ETEffect_9_900_0_coreTestMix");
    EXPECT_EQ(effect_->EffectName(), "9_900_0");
    ASSERT_TRUE(effect_->GetMaterial());
    ASSERT_TRUE(effect_->GetPropertyBlock());
    EXPECT_THROW(ETEffect::New<ETEffect>("Test/ETEffect_9_901_0_coreTestScale")->GetVersion(), std::runtime_error);
}

TEST_F(ParamModel, LoadBuildsTheSchemaInOrderAndShareEntities) {
    ASSERT_TRUE(effect_->LoadEffectAsync("").GetResult());
    // A reference to the effect's own list, so the update further down can be read through
    // schema[1] without fetching the list again.
    const auto& schema = effect_->OrgParameters();
    ASSERT_EQ(schema.size(), 5u);
    EXPECT_EQ(schema[0]->paramKey, "_InputTex");
    EXPECT_EQ(schema[0]->paramType, ETParamType::RetainInput);
    // An image input has no default value: it holds monostate until an update supplies a texture.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(schema[0]->paramValue));
    EXPECT_EQ(schema[1]->shaderPropertyID, orvik::gpu::Shader::PropertyToID("_Amount"));
    EXPECT_EQ(std::get<double>(schema[1]->paramValue), 0.25);
    EXPECT_EQ(schema[1]->paramStyle->type, ET::ETEffectParamStyle::Type::Slider);
    EXPECT_EQ(std::get<std::int32_t>(schema[2]->paramValue), 1);
    EXPECT_EQ(schema[4]->paramStyle->position_Y_index, 1);

    // An update changes the schema's own entity; an unknown key changes nothing.
    effect_->UpdateEffectParameterAsync(Param("_Amount", ETParamType::Double, 0.75));
    effect_->UpdateEffectParameterAsync(Param("_Nope", ETParamType::Double, 1.0));
    EXPECT_EQ(std::get<double>(schema[1]->paramValue), 0.75);
    // No key frames were given to this effect, so asking for frame 3 returns the loaded value.
    EXPECT_EQ(effect_->FindParam<double>("_Amount", std::int64_t{3}), 0.75);
    EXPECT_EQ(effect_->LoadedParameter("_Nope"), nullptr);
    // An unknown key is reported differently by the two lookups: LoadedParameter returns null,
    // FindParam throws.
    EXPECT_THROW(effect_->FindParam<double>("_Nope", 0), std::out_of_range);
    try {
        // The requested type must match the stored one exactly. A double of 0.75 is not rounded to
        // an integer; the call throws and names the key, the kind and the value.
        effect_->FindParam<std::int32_t>("_Amount", 0);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "FindParam 参数类型和值类型不匹配 paramName=9_900_0 paramKey=_Amount paramType=Double paramValue=0.75");
    }
}

TEST_F(ParamModel, ValuesReachTheMaterialAtRenderByTheirLatestKind) {
    ASSERT_TRUE(effect_->LoadEffectAsync("").GetResult());
    const int amount = orvik::gpu::Shader::PropertyToID("_Amount");
    const int steps = orvik::gpu::Shader::PropertyToID("_Steps");
    const int tint = orvik::gpu::Shader::PropertyToID("_Tint");
    effect_->UpdateEffectParameterAsync(Param("_Amount", ETParamType::Double, 0.5));
    EXPECT_FLOAT_EQ(effect_->GetMatFloat(amount), 0.0f);  // nothing written before the render
    // A related parameter the host resolved to Int is applied as Int.
    effect_->UpdateEffectParameterAsync(Param("_Steps", ETParamType::Int, std::int32_t{5}));
    effect_->UpdateEffectParameterAsync(Param("_Tint", ETParamType::Color, orvik::Color(0.25f, 0.5f, 0.75f, 1.0f)));
    // The schema declares _InputTex as RetainInput, but the update brings MainInput. The kind in
    // the update is the one that counts at render.
    effect_->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::MainInput,
                                              ET::ETTexturePtr(orvik::gpu::Texture2D::whiteTexture())));
    EXPECT_EQ(RenderError(*effect_), "");
    EXPECT_FLOAT_EQ(effect_->GetMatFloat(amount), 0.5f);
    EXPECT_EQ(effect_->GetMatInteger(steps), 5);
    EXPECT_FLOAT_EQ(effect_->GetMatColor(tint).b, 0.75f);
    EXPECT_FLOAT_EQ(effect_->GetPropertyBlock()->GetFloat(amount), 0.5f);  // mirrored per draw
    // Values stay in force for later frames.
    EXPECT_EQ(RenderError(*effect_), "");
    EXPECT_EQ(effect_->GetMatInteger(steps), 5);
}

TEST_F(ParamModel, MismatchedValuesFailWithTheCheckMessage) {
    ASSERT_TRUE(effect_->LoadEffectAsync("").GetResult());
    // Gives the image input a usable texture first, so that _Amount is the only mismatch in the
    // first render and the message is sure to name it.
    effect_->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::MainInput,
                                              ET::ETTexturePtr(orvik::gpu::Texture2D::whiteTexture())));
    // An int32 under the kind Double is not converted. The update accepts the pair and the render
    // rejects it.
    effect_->UpdateEffectParameterAsync(Param("_Amount", ETParamType::Double, std::int32_t{1}));
    EXPECT_EQ(RenderError(*effect_),
              "CheckParam 参数类型和值类型不匹配 EffectName=9_900_0 paramKey=_Amount paramType=Double paramValue=1");
    // Repairs _Amount before breaking _InputTex, because the update replaces the stored value and
    // the old mismatch would otherwise still be there at the next render.
    effect_->UpdateEffectParameterAsync(Param("_Amount", ETParamType::Double, 0.5));
    effect_->UpdateEffectParameterAsync(Param("_InputTex", ETParamType::MainInput, ET::ETTexturePtr()));
    EXPECT_EQ(RenderError(*effect_),
              "CheckParam 参数类型和值类型不匹配 EffectName=9_900_0 paramKey=_InputTex paramType=MainInput paramValue=null");
    // A number outside the named kinds can be stored through the cast. The render has no case for
    // it and reports the raw number 42, since there is no name to print.
    effect_->UpdateEffectParameterAsync(Param("_InputTex", static_cast<ETParamType>(42), std::string("x")));
    EXPECT_EQ(RenderError(*effect_), "没有实现这种参数 pkgParamType=42 paramKey=_InputTex");
}

TEST(ParamModelLoading, FailuresNameTheEffect) {
    auto bare = ETEffect::New<core_test::ETEffect_9_902_0_coreTestNoSchema>();
    try {
        // Without a loaded schema the update throws straight from the call, unlike a render
        // failure, which waits in the task.
        bare->UpdateEffectParameterAsync(Param("_Gain", ETParamType::Double, 1.0));
        FAIL();
    } catch (const std::runtime_error& e) {
        // The expected key is 9_901_0 although the class is ETEffect_9_902_0_coreTestNoSchema, so
        // the key in these messages does not come from the C++ class name.
        EXPECT_STREQ(e.what(), "效果 key=9_901_0 _parameters 没有初始化，需要调用 LoadEffectAsync 方法");
    }
    // A failed load does not throw here. It returns a faulted task, and the exception comes out
    // only when GetResult is called.
    auto load = bare->LoadEffectAsync("");
    ASSERT_TRUE(load.IsFaulted());
    try {
        load.GetResult();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "效果 key=9_901_0 没有找到 GetParameters 方法");
    }
    // An effect not made through New refuses to load.
    core_test::ETEffect_9_901_0_coreTestScale direct;
    EXPECT_THROW(direct.LoadEffectAsync("").GetResult(), std::logic_error);
    bare->Cleanup().GetResult();
}

// The kind decides how the default text is parsed and which type the entity's value then holds, so
// each check below reads the value with the type that belongs to its kind.
TEST(ParamModelSchema, AddParamDescParsesDefaultsByKind) {
    ET::ETEffectParamList list;
    // Integer defaults are parsed as reals and rounded half to even: 2.5 becomes 2 and 3.5 becomes
    // 4.
    ETEffect::AddParamDesc(list, "_I1", ETParamType::Int, "2.5");
    ETEffect::AddParamDesc(list, "_I2", ETParamType::Int, "3.5");
    // Components are not limited to 1, and a missing one becomes 0. With three numbers given,
    // alpha is therefore 0, not opaque.
    ETEffect::AddParamDesc(list, "_C", ETParamType::Color, "1, 2, 3");
    ETEffect::AddParamDesc(list, "_V", ETParamType::Vector4, "(0.5, 0.5, 0, 1)");
    ETEffect::AddParamDesc(list, "_E", ETParamType::Color, "");
    ETEffect::AddParamDesc(list, "_S", ETParamType::UrlData, "a/b.png");
    // Text that is no number gives 0.0 instead of an exception.
    ETEffect::AddParamDesc(list, "_D", ETParamType::Double, "abc");
    // The default text is dropped for an input kind, and the value stays monostate.
    ETEffect::AddParamDesc(list, "_A", ETParamType::AutoCreateInput, "ignored");
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(std::get<std::int32_t>(list[0]->paramValue), 2);
    EXPECT_EQ(std::get<std::int32_t>(list[1]->paramValue), 4);
    const auto c = std::get<orvik::Color>(list[2]->paramValue);
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.b, 3.0f);
    EXPECT_EQ(c.a, 0.0f);
    EXPECT_EQ(std::get<orvik::Vector4>(list[3]->paramValue).w, 1.0f);
    EXPECT_EQ(std::get<orvik::Color>(list[4]->paramValue).r, 0.0f);
    EXPECT_EQ(std::get<std::string>(list[5]->paramValue), "a/b.png");
    EXPECT_EQ(std::get<double>(list[6]->paramValue), 0.0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(list[7]->paramValue));
    // The kind may also be passed as a plain integer and is checked against its range. Both 14 and
    // -1 are rejected before anything is appended, so the list still has 8 entries afterwards.
    EXPECT_THROW(ETEffect::AddParamDesc(list, "_X", 14, "0"), std::out_of_range);
    EXPECT_THROW(ETEffect::AddParamDesc(list, "_X", -1, "0"), std::out_of_range);
    EXPECT_EQ(list.size(), 8u);

    const auto modes = ETEffect::CreateModeListStyle();
    ASSERT_EQ(modes->list_items.size(), 19u);
    // Titles and types are parallel lists, and a position is not a type number: entry 12 has type
    // 34 and entry 13 has type 33. Sorting one list or using the index as the type would pick the
    // wrong mode.
    EXPECT_EQ(modes->List_Titles()[12], "亮光");
    EXPECT_EQ(modes->List_Types()[12], "34");
    EXPECT_EQ(modes->List_Types()[13], "33");
    EXPECT_EQ(modes->List_Types().back(), "43");

    // Clone shares value and style.
    auto clone = list[2]->Clone();
    // The clone is a separate entity that carries the same key and shader property ID.
    EXPECT_NE(clone, list[2]);
    EXPECT_EQ(clone->paramKey, "_C");
    EXPECT_EQ(clone->shaderPropertyID, list[2]->shaderPropertyID);
}

TEST(ParamModelRecords, SizesVectorsAndExpandMapping) {
    // 10 / 4 = 2.5 rounds to the even 2, and a zero divisor gives 0 for that side instead of a
    // division error.
    const ET::ETSizeEntity q = ET::ETSizeEntity(10, 7) / ET::ETSizeEntity(4, 0);
    EXPECT_EQ(q, ET::ETSizeEntity(2, 0));
    EXPECT_EQ((ET::ETSizeEntity(14, 9) / ET::ETSizeEntity(4, 2)), ET::ETSizeEntity(4, 4));  // 3.5 -> 4, 4.5 -> 4
    // Conversion from a float vector cuts toward zero, unlike the division above: 3.9 becomes 3,
    // and -2.7 becomes -2, not -3.
    EXPECT_EQ(ET::ETSizeEntity(orvik::Vector2(3.9f, -2.7f)), ET::ETSizeEntity(3, -2));
    EXPECT_EQ(ET::ETSizeEntity(10, 7).ToString(), "(10 x 7)");
    EXPECT_EQ(ET::ETVector4Entity(1, 2.5, 0, -1).ToString(), "(1, 2.5, 0, -1)");
    // Real-valued division keeps the fraction, 3 / 2 = 1.5, and here too a zero divisor gives 0,
    // not infinity.
    const auto d = ET::ETVector2Entity(3, 4) / ET::ETVector2Entity(2, 0);
    EXPECT_EQ(d.x, 1.5);
    EXPECT_EQ(d.y, 0.0);

    using Modrel::MdExpandSizeEntity;
    // The expanded size comes first, the original second, and the original sits centred in the
    // expanded area. Because the margins are equal on both sides, the bottom-left and top-left
    // variants must agree exactly.
    for (const orvik::Vector2 pos : {orvik::Vector2(0, 0), orvik::Vector2(0.5f, 0.5f), orvik::Vector2(0.9f, 0.2f)}) {
        const auto a = MdExpandSizeEntity::算法_计算点位_左下为0_右上为1(pos, {200, 100}, {100, 100});
        const auto b = MdExpandSizeEntity::算法_计算点位_左上为0_右下为1(pos, {200, 100}, {100, 100});
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_FLOAT_EQ(a.y, pos.y);  // no enlargement on y
    }
    // The original 100 takes up 50 to 150 of the 200 wide area, so its left edge lies at 50 / 200
    // = 0.25. The centre stays at 0.5 for any enlargement.
    EXPECT_FLOAT_EQ(MdExpandSizeEntity::算法_计算点位_左下为0_右上为1({0, 0}, {200, 100}, {100, 100}).x, 0.25f);
    EXPECT_FLOAT_EQ(MdExpandSizeEntity::算法_计算点位_左下为0_右上为1({0.5f, 0.5f}, {300, 300}, {100, 100}).x, 0.5f);

    std::map<std::string, Modrel::DictionaryExcetions::Inner> conditions;
    conditions["4_6_8"][7] = 2.5;
    // The two lookups treat a missing key differently: this one returns null for an unknown outer
    // key, while the typed one on the inner map throws out_of_range.
    const auto* inner = Modrel::DictionaryExcetions::Get(conditions, "4_6_8");
    ASSERT_TRUE(inner);
    EXPECT_EQ(Modrel::DictionaryExcetions::Get(conditions, "x"), nullptr);
    EXPECT_EQ(Modrel::DictionaryExcetions::Get<double>(*inner, 7), 2.5);
    try {
        // The value was stored as a double and is not narrowed on request: the caller has to ask
        // for the stored type.
        Modrel::DictionaryExcetions::Get<float>(*inner, 7);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "参数类型不匹配：7，目标类型：Double");
    }
    try {
        Modrel::DictionaryExcetions::Get<double>(*inner, 8);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "参数未找到：8");
    }

    // The gap between the enumerators shows that an item's value is the enumerator's number
    // written as text, \"5\" for B, and not its position in the list.
    enum class Two { A = 0, B = 5 };
    const auto items = ET::ETEffectParamStyle::ListItem::GetEnumItems<Two>({{"A", Two::A}, {"B", Two::B}});
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].title, "B");
    EXPECT_EQ(items[1].value, "5");
}

TEST_F(ParamModel, AllKeyFramesUnwrapsValuesAndLogsOthers) {
    ET::ETEffect_Ability_FPS_Struct fps;
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    std::string askedKey;
    // Captures askedKey by reference, so the callback may only be called while this test body is
    // running.
    fps.GetAllKeyFramesByParam = [&](const ETEffect&, const std::string& key) {
        askedKey = key;
        Frames::KeyFrameMap m;
        m[0] = std::make_shared<Frames::AllKeyFramesStruct<double>>(0.5);
        m[1] = std::make_shared<Frames::AllKeyFramesStruct<std::int32_t>>(3);
        m[2] = std::make_shared<Frames::AllKeyFramesStruct<double>>(1.5);
        // The host's real-valued parameters arrive in single precision.
        m[3] = std::make_shared<Frames::AllKeyFramesStruct<float>>(0.25f);
        return m;
    };
    effect_->SetFPSParameter(fps);
    // The capture has to exist before the call, or the logged line would be missed.
    orvik::testing_support::ErrorLogCapture log;
    const auto values = effect_->GetAllKeyFramesByParam<double>("_Amount");
    EXPECT_EQ(askedKey, "_Amount");
    // Entries keep their original frame numbers: dropping the integer at frame 1 leaves frames 0,
    // 2 and 3, not a renumbered 0 to 2.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values.at(0), 0.5);
    EXPECT_EQ(values.at(2), 1.5);
    // 0.25 has an exact single-precision form, so widening it changes nothing and exact comparison
    // works.
    EXPECT_EQ(values.at(3), 0.25);  // widened to a double
    ASSERT_EQ(log.lines.size(), 1u);  // only the integer is another type
    EXPECT_NE(log.lines[0].find("key对应的T为 Double"), std::string::npos);
    // Asked as floats, the doubles are not narrowed: three entries of another type.
    orvik::testing_support::ErrorLogCapture floatLog;
    const auto floats = effect_->GetAllKeyFramesByParam<float>("_Amount");
    // Only frame 3 holds a float. The doubles at frames 0 and 2 and the integer at frame 1 are
    // each left out with one log line.
    ASSERT_EQ(floats.size(), 1u);
    EXPECT_EQ(floats.at(3), 0.25f);
    EXPECT_EQ(floatLog.lines.size(), 3u);
}

TEST_F(ParamModel, AllKeyFramesLeaveOutValuesThatAreNotFiniteAndHoldTheRestToTheLimit) {
    ET::ETEffect_Ability_FPS_Struct fps;
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    fps.GetAllKeyFramesByParam = [](const ETEffect&, const std::string&) {
        Frames::KeyFrameMap m;
        m[0] = std::make_shared<Frames::AllKeyFramesStruct<double>>(2.0);
        m[1] = std::make_shared<Frames::AllKeyFramesStruct<double>>(std::numeric_limits<double>::quiet_NaN());
        // A finite value beyond the limit is kept and cut to it: 1e30 becomes 1e6, and the float
        // -3e10 at frame 4 becomes -1e6.
        m[2] = std::make_shared<Frames::AllKeyFramesStruct<double>>(1e30);
        // Infinity is left out rather than cut to the limit, in single precision as well as in
        // double.
        m[3] = std::make_shared<Frames::AllKeyFramesStruct<float>>(-std::numeric_limits<float>::infinity());
        m[4] = std::make_shared<Frames::AllKeyFramesStruct<float>>(-3e10f);
        return m;
    };
    effect_->SetFPSParameter(fps);
    orvik::testing_support::ErrorLogCapture log;
    const auto values = effect_->GetAllKeyFramesByParam<double>("_Speed");
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values.at(0), 2.0);
    EXPECT_EQ(values.at(2), 1e6);
    EXPECT_EQ(values.at(4), -1e6);
    // Only the two values left out, at frames 1 and 3, are logged; the two cut to the limit pass
    // silently.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("paramKey=_Speed paramValue=NaN at frame 1: the value is not a finite number; "
                                "the keyframe is left out"),
              std::string::npos)
        << log.lines[0];
    EXPECT_NE(log.lines[1].find("at frame 3: the value is not a finite number"), std::string::npos) << log.lines[1];
}

}  // namespace
}  // namespace param_model_test
