// The light bridge effect base: names, loading into a material, parameter application, the
// setters' text forms, rendering at once or into a command list, and clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/bridge/ETEffect_BridgeBase.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/GpuError.h"
#include "platform/gpu/Texture.h"
#include "tests/effects_kit/KitTestSupport.h"


namespace bridge_base_test {
namespace {

using Modrel::ETEffect_BridgeBase;
using ET::ETParamType;

// A derived effect built with the parameterless constructor: its shader name is its class name.
class ETEffect_9_950_3_bridgeProbe : public ETEffect_BridgeBase {};

// The blend shader with a float "_Intensity" and the pass-through of "_InputTex".
constexpr const char* kLerpShader = "ETEffect_2_4_0_lerp";
// Its pass draws "_InputTex" and not the source handed to Render, which lets the render test tell
// by colour which of the two was used.
constexpr const char* kCopyShader = "ETEffect_0_7_0_3D";

using kittest::Pixel0;
using kittest::Solid;

// Reads the stored text of a parameter. at() throws for an unknown key, so a parameter that was
// not added cannot pass for one with an empty text.
std::string TextOf(const ETEffect_BridgeBase& effect, const std::string& key) {
    return std::get<std::string>(effect.Parameters().at(key)->paramValue);
}

TEST(BridgeBase, NamesComeFromTheGivenShaderOrTheClass) {
    ETEffect_BridgeBase given(kLerpShader);
    EXPECT_EQ(given.ShaderName(), kLerpShader);
    // The effect name is the run of three numbers inside the shader name: "ETEffect_2_4_0_lerp"
    // gives "2_4_0". A name without such a run gives an empty string, not an error.
    EXPECT_EQ(given.EffectName(), "2_4_0");
    ETEffect_BridgeBase none("NoKeyHere");
    EXPECT_EQ(none.EffectName(), "");

    ETEffect_9_950_3_bridgeProbe probe;
    // The name carries no namespace prefix, although the probe class sits inside two namespaces.
    EXPECT_EQ(probe.ShaderName(), "ETEffect_9_950_3_bridgeProbe");
    EXPECT_EQ(probe.EffectName(), "9_950_3");
    EXPECT_EQ(probe.GetVersion(), 20230130);
    EXPECT_EQ(ETEffect_BridgeBase::FPS, 30);
    // Two runs would fit here, 12_3_45 and 1_2_3; the first from the left wins.
    EXPECT_EQ(ETEffect_BridgeBase::MatchEffectName("x_12_3_45_y_1_2_3"), "12_3_45");
}

TEST(BridgeBase, LoadAppliesEveryParameterByTypeAndAddsIntensity) {
    ETEffect_BridgeBase effect(kLerpShader);
    // Parameters are declared as text before the load; the load then parses each text by its
    // declared type and writes the result to the material.
    effect.AddParamDesc("_Opacity", ETParamType::Double, "0.75");
    effect.AddParamDesc("_Mode", ETParamType::Int, "3");
    effect.AddParamDesc("_Tint", ETParamType::Color, "RGBA(0.1, 0.2, 0.3, 0.4)");
    effect.AddParamDesc("_Offset", ETParamType::Vector4, "(1, 2, 3, 4)");
    // A string has no check on the material side below. It is declared to show that such a type
    // does not make the load fail.
    effect.AddParamDesc("_Label", ETParamType::String, "ignored");
    ASSERT_FALSE(effect.IsLoaded());
    ASSERT_TRUE(effect.LoadEffectAsync("").GetResult());
    ASSERT_TRUE(effect.IsLoaded());
    ASSERT_TRUE(effect.RenderMat());

    // Nothing above declared "_Intensity". The load adds it because the shader has that property,
    // with the text "1" and the matching material value.
    ASSERT_TRUE(effect.Parameters().count("_Intensity"));
    const auto& intensity = *effect.Parameters().at("_Intensity");
    EXPECT_EQ(intensity.paramType, ETParamType::Double);
    EXPECT_EQ(std::get<std::string>(intensity.paramValue), "1");
    EXPECT_EQ(intensity.paramDesc, "默认程度");
    EXPECT_FLOAT_EQ(effect.GetMatFloat("_Intensity"), 1.0f);

    EXPECT_FLOAT_EQ(effect.GetMatFloat("_Opacity"), 0.75f);
    EXPECT_EQ(effect.GetMatInteger("_Mode"), 3);
    const orvik::Color tint = effect.GetMatColor("_Tint");
    // Checking a middle and the last component catches swapped channels as well as a text that was
    // cut short.
    EXPECT_FLOAT_EQ(tint.g, 0.2f);
    EXPECT_FLOAT_EQ(tint.a, 0.4f);
    const orvik::Vector4 offset = effect.GetMatVector("_Offset");
    EXPECT_FLOAT_EQ(offset.x, 1.0f);
    EXPECT_FLOAT_EQ(offset.w, 4.0f);
    (void)effect.Cleanup().GetResult();
}

TEST(BridgeBase, ShaderWithoutIntensityGetsNoIntensityParameter) {
    // The counterpart of the load test: "_Intensity" depends on the shader's own properties, so
    // this shader must not gain one.
    ETEffect_BridgeBase effect(kCopyShader);
    ASSERT_TRUE(effect.LoadEffectAsync("").GetResult());
    EXPECT_EQ(effect.Parameters().count("_Intensity"), 0u);
    (void)effect.Cleanup().GetResult();
}

TEST(BridgeBase, FailuresNameWhatFailed) {
    ETEffect_BridgeBase missing("ETEffect_9_950_9_noSuchShader");
    // The call itself does not throw. The failure is kept in the task and comes out of
    // GetResult(), so callers have to look at the task.
    auto load = missing.LoadEffectAsync("");
    EXPECT_TRUE(load.IsFaulted());
    try {
        (void)load.GetResult();
        // FAIL() records a failure and returns from the test; it throws nothing by default, so the
        // handler below does not swallow it.
        FAIL() << "loading a missing shader succeeded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("ETEffect_9_950_9_noSuchShader"), std::string::npos) << e.what();
    }
    ETEffect_BridgeBase unloaded(kCopyShader);
    // Before a load there is no material, and calls that need one throw instead of quietly doing
    // nothing.
    EXPECT_THROW(unloaded.SetupDoubleValue("_Opacity", 1.0), std::logic_error);
    EXPECT_THROW((void)unloaded.GetMatFloat("_Opacity"), std::logic_error);
    // std::invalid_argument derives from std::logic_error, so this check would also accept an
    // error about the null argument; it does not pin down which of the two is raised.
    EXPECT_THROW(unloaded.UpdateEffectParameterAfterAsync(nullptr), std::logic_error);
    EXPECT_THROW((void)unloaded.GetAllKeyFramesByParam<double>("_Opacity"), std::logic_error);
}

TEST(BridgeBase, SettersWriteTheMaterialAndTheParameterText) {
    ETEffect_BridgeBase effect(kLerpShader);
    effect.AddParamDesc("_Opacity", ETParamType::Double, "0");
    effect.AddParamDesc("_Mode", ETParamType::Int, "0");
    // An empty text is a legal start value: the load below must still succeed for a colour and a
    // vector declared this way.
    effect.AddParamDesc("_Tint", ETParamType::Color, "");
    effect.AddParamDesc("_Offset", ETParamType::Vector4, "");
    ASSERT_TRUE(effect.LoadEffectAsync("").GetResult());

    effect.SetupDoubleValue("_Opacity", 0.5);
    effect.SetupIntegerValue("_Mode", 7);
    effect.SetupColorValue("_Tint", orvik::Color(1.0f, 0.0f, 0.5f, 1.0f));
    effect.SetupVector4Value("_Offset", orvik::Vector4(1.5f, -2.0f, 0.0f, 4.0f));
    effect.SetupVector4Value("_NotDeclared", orvik::Vector4(9.0f, 9.0f, 9.0f, 9.0f));

    EXPECT_FLOAT_EQ(effect.GetMatFloat("_Opacity"), 0.5f);
    // The text is the short form without trailing zeros, so comparing it exactly is possible.
    EXPECT_EQ(TextOf(effect, "_Opacity"), "0.5");
    EXPECT_EQ(effect.GetMatInteger("_Mode"), 7);
    EXPECT_EQ(TextOf(effect, "_Mode"), "7");
    // Colours are written as eight hex digits in the order red, green, blue, alpha. 0.5 * 255 =
    // 127.5 is rounded up to 128, which is 80 in hex.
    EXPECT_EQ(TextOf(effect, "_Tint"), "FF0080FF");
    // The material keeps the exact 0.5 and not the rounded 128/255 (about 0.502) that the text
    // stands for.
    EXPECT_FLOAT_EQ(effect.GetMatColor("_Tint").b, 0.5f);
    EXPECT_FLOAT_EQ(effect.GetMatVector("_Offset").y, -2.0f);
    // Just one component is looked for, so the exact layout of a vector's text stays free to
    // change.
    EXPECT_NE(TextOf(effect, "_Offset").find("1.5"), std::string::npos) << TextOf(effect, "_Offset");
    // A key without a description still reaches the material but adds no parameter.
    EXPECT_FLOAT_EQ(effect.GetMatVector("_NotDeclared").x, 9.0f);
    EXPECT_EQ(effect.Parameters().count("_NotDeclared"), 0u);
    (void)effect.Cleanup().GetResult();
}

TEST(BridgeBase, UpdateParameterAppliesTheTextByType) {
    ETEffect_BridgeBase effect(kLerpShader);
    ASSERT_TRUE(effect.LoadEffectAsync("").GetResult());
    using Entity = ET::ETEffectParamEntity;
    // The type in the entity decides how its text is parsed. "_Mode" and "_Offset" were not
    // declared on this effect, yet their values still reach the material.
    effect.UpdateEffectParameterAsync(std::make_shared<Entity>("_Intensity", ETParamType::Double, std::string("0.25")));
    effect.UpdateEffectParameterAsync(std::make_shared<Entity>("_Mode", ETParamType::Int, std::string("4")));
    effect.UpdateEffectParameterAsync(std::make_shared<Entity>("_Offset", ETParamType::Vector4, std::string("(0, 0, 5, 0)")));
    // An unknown type is only logged.
    effect.UpdateEffectParameterAsync(std::make_shared<Entity>("_Name", ETParamType::String, std::string("x")));
    EXPECT_FLOAT_EQ(effect.GetMatFloat("_Intensity"), 0.25f);
    EXPECT_EQ(effect.GetMatInteger("_Mode"), 4);
    EXPECT_FLOAT_EQ(effect.GetMatVector("_Offset").z, 5.0f);
    // The effect is loaded here, so this error is about the null entity and not about a missing
    // material.
    EXPECT_THROW(effect.UpdateEffectParameterAsync(nullptr), std::invalid_argument);
    (void)effect.Cleanup().GetResult();
}

TEST(BridgeBase, RendersAtOnceOrIntoACommandList) {
    ETEffect_BridgeBase effect(kCopyShader);
    ASSERT_TRUE(effect.LoadEffectAsync("").GetResult());
    // Red comes in as the source argument and green as "_InputTex", so the pixel in the target
    // shows which one was drawn.
    auto red = Solid(4, 4, orvik::Color(1.0f, 0.0f, 0.0f, 1.0f));
    auto green = Solid(4, 4, orvik::Color(0.0f, 1.0f, 0.0f, 1.0f));
    auto out = orvik::gpu::RenderTexture::Make(4, 4);

    // The asynchronous render draws nothing.
    effect.SetupUrlInputValue("_InputTex", green);
    Modrel::ETEffect_BridgeBase::RenderTexturePtr none;
    orvik::gpu::Graphics::Blit(red, out);
    // The status is Rendered even though the target is left alone. Had the material been drawn,
    // the pixel would have turned green.
    EXPECT_EQ(effect.Render(red, out).GetResult(), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(Pixel0(*out), (std::vector<int>{255, 0, 0, 255}));

    // At once: the material's pass draws its "_InputTex".
    EXPECT_EQ(effect.Render(nullptr, red, out, 0, 0, 1), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(Pixel0(*out), (std::vector<int>{0, 255, 0, 255}));

    // Recorded: nothing changes until the list runs.
    orvik::gpu::Graphics::Blit(red, out);
    orvik::gpu::CommandBuffer cmd;
    // With a command buffer the same call records its draw. The target was filled with red again
    // beforehand, so a draw made too early would show as green.
    effect.Render(&cmd, red, out, 0, 0, 1);
    EXPECT_EQ(Pixel0(*out), (std::vector<int>{255, 0, 0, 255}));
    cmd.Execute();
    EXPECT_EQ(Pixel0(*out), (std::vector<int>{0, 255, 0, 255}));

    // Without a material: a plain copy of the input.
    effect.RenderWithDefault(nullptr, red, out);
    // Red proves that the source argument was copied: the material still holds green in
    // "_InputTex".
    EXPECT_EQ(Pixel0(*out), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_THROW(effect.RenderWithDefault(nullptr, red, none), std::invalid_argument);

    (void)effect.Cleanup().GetResult();
    EXPECT_FALSE(effect.RenderMat());
}

TEST(BridgeBase, CleanupUnsetsTheInputAndDropsTheMaterial) {
    ETEffect_BridgeBase effect(kCopyShader);
    ASSERT_TRUE(effect.LoadEffectAsync("").GetResult());
    auto input = Solid(2, 2, orvik::Color(1.0f, 1.0f, 1.0f, 1.0f));
    effect.SetupUrlInputValue("_InputTex", input);
    // This extra reference keeps the material alive after the clean-up, so its texture slot can
    // still be read.
    const std::shared_ptr<orvik::gpu::Material> material = effect.RenderMat();
    ASSERT_EQ(material->GetTexture("_InputTex"), input);
    EXPECT_TRUE(effect.Cleanup().IsCompleted());
    // Emptying the slot matters when someone else still holds the material: otherwise that holder
    // would keep the input texture alive too.
    EXPECT_EQ(material->GetTexture("_InputTex"), nullptr);
    EXPECT_FALSE(effect.RenderMat());
    // After the clean-up the effect behaves as it does before a load: material reads throw.
    EXPECT_THROW((void)effect.GetMatTexture("_InputTex"), std::logic_error);
}

TEST(BridgeBase, StylesCarryTheirKind) {
    auto slider = ETEffect_BridgeBase::CreateSliderStyle(-1.0, 2.0);
    EXPECT_EQ(slider->type, ET::ETEffectParamStyle::Type::Slider);
    EXPECT_DOUBLE_EQ(slider->slider_min, -1.0);
    EXPECT_DOUBLE_EQ(slider->slider_max, 2.0);
    auto list = ETEffect_BridgeBase::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"A", "0"}, {"B", "1"}});
    EXPECT_EQ(list->type, ET::ETEffectParamStyle::Type::List);
    // Each pair is a label and a value. List_Types() returns the values in the order given, not
    // the labels "A" and "B".
    EXPECT_EQ(list->List_Types(), (std::vector<std::string>{"0", "1"}));
    auto pos = ETEffect_BridgeBase::CreatePostionStyle(2, 3);
    EXPECT_EQ(pos->type, ET::ETEffectParamStyle::Type::Position);
    EXPECT_EQ(pos->position_Y_index, 3);

    ETEffect_BridgeBase effect(kCopyShader);
    effect.AddParamDesc("_A", ETParamType::Double, "1", "first", slider);
    // The second declaration replaces the whole entry. The text "1" and the slider style are gone,
    // not carried over into the new one.
    effect.AddParamDesc("_A", ETParamType::Int);  // replaces
    EXPECT_EQ(effect.Parameters().at("_A")->paramType, ETParamType::Int);
    EXPECT_EQ(TextOf(effect, "_A"), "");
    EXPECT_EQ(effect.Parameters().at("_A")->paramStyle, nullptr);
}

}  // namespace
}  // namespace bridge_base_test
