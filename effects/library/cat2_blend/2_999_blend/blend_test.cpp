// The blend-mode dispatcher 2_999_0: every mode of its table renders through its member with
// the inputs under the keys the member reads; use-alpha variants, mode switches, the caller's
// pass index and modes without a member.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "effects/library/cat2_blend/testing/Cat2TestSupport.h"
#include "effects/framework/shaders/ETString.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace blend_test {
namespace {

using namespace cat2test;
using effectshadertest::BottomFixture;
using effectshadertest::Compare;
using effectshadertest::MakeTexture;
using effectshadertest::TopFixture;
using ET::ETEffect_2_999_0_blend;

// Largest difference allowed between a drawn image and its reference.
constexpr int kTolerance = 2;

// What the member of a mode computes from the dispatcher's top, bottom and opacity.
enum class Feed {
    AsIs,          // top, bottom, opacity under the member's reference inputs
    ColorPlus,     // bottom is the base, top is added, the opacity rounded to an integer
    SingleTop,     // the top alone
    FadeFrame2,    // the top alone, at the fade's own opacity of frame 2 (0.6)
};

// One mode to render: childKey and childClass name the member that must have been created, opacity
// is what the dispatcher is given, and feed selects how the expected image is computed from the
// same inputs.
struct ModeCase {
    int mode;
    int useAlpha;
    const char* childKey;
    const char* childClass;
    double opacity;
    Feed feed;
};

// GoogleTest finds this overload by the argument's namespace and uses it to print the parameter,
// so it has to stay in the same namespace as ModeCase.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode " << c.mode << " alpha " << c.useAlpha; }

// Modes 0 and 20 appear with both alpha values because the flag changes their key; 10 and 22
// appear with both to show that it does not change theirs. Mode 1 gets 1.6 so that rounding to an
// integer makes a visible difference.
const std::vector<ModeCase>& ModeCases() {
    static const std::vector<ModeCase> cases = {
        {0, 1, "2_0_1", "ETEffect_2_0_1_normal", 0.6, Feed::AsIs},
        {0, 0, "2_0_0", "ETEffect_2_0_0_normal", 0.6, Feed::AsIs},
        {1, 1, "2_1_0", "ETEffect_2_1_0_colorPlus", 1.6, Feed::ColorPlus},
        {2, 1, "2_2_0", "ETEffect_2_2_0_blendAlphaOverlay", 0.6, Feed::AsIs},
        {3, 1, "2_3_0", "ETEffect_2_3_0_unMult", 0.6, Feed::SingleTop},
        {4, 1, "2_4_0", "ETEffect_2_4_0_lerp", 0.35, Feed::AsIs},
        {5, 1, "2_5_0", "ETEffect_2_5_0_blendDissolve", 0.6, Feed::AsIs},
        {6, 1, "2_6_0", "ETEffect_2_6_0_opacity", 0.35, Feed::SingleTop},
        {7, 1, "2_7_0", "ETEffect_2_7_0_fade_in_and_out", 0.35, Feed::FadeFrame2},
        {10, 1, "2_10_0", "ETEffect_2_10_0_blendDarken", 0.6, Feed::AsIs},
        {10, 0, "2_10_0", "ETEffect_2_10_0_blendDarken", 0.6, Feed::AsIs},
        {11, 1, "2_11_0", "ETEffect_2_11_0_blendMultiply", 0.6, Feed::AsIs},
        {13, 1, "2_13_0", "ETEffect_2_13_0_blendColorburn", 0.6, Feed::AsIs},
        {14, 1, "2_14_0", "ETEffect_2_14_0_blendLinearburn", 0.6, Feed::AsIs},
        {20, 1, "2_20_1", "ETEffect_2_20_1_blendAdd", 0.6, Feed::AsIs},
        {20, 0, "2_20_0", "ETEffect_2_20_0_blendAdd", 0.6, Feed::AsIs},
        {21, 1, "2_21_0", "ETEffect_2_21_0_blendLighten", 0.6, Feed::AsIs},
        {22, 1, "2_22_0", "ETEffect_2_22_0_blendScreen", 0.6, Feed::AsIs},
        {22, 0, "2_22_0", "ETEffect_2_22_0_blendScreen", 0.6, Feed::AsIs},
        {24, 1, "2_24_0", "ETEffect_2_24_0_blendColorDodge", 0.6, Feed::AsIs},
        {25, 1, "2_25_0", "ETEffect_2_25_0_blendLinearDodge", 0.6, Feed::AsIs},
        {30, 1, "2_30_0", "ETEffect_2_30_0_blendOverlay", 0.6, Feed::AsIs},
        {31, 1, "2_31_0", "ETEffect_2_31_0_blendSoftLight", 0.6, Feed::AsIs},
        {32, 1, "2_32_0", "ETEffect_2_32_0_blendHardlight", 0.6, Feed::AsIs},
        {33, 1, "2_33_0", "ETEffect_2_33_0_blendLinearLight", 0.6, Feed::AsIs},
        {34, 1, "2_34_0", "ETEffect_2_34_0_blendVividLight", 0.6, Feed::AsIs},
        {35, 1, "2_35_0", "ETEffect_2_35_0_blendPinLight", 0.6, Feed::AsIs},
        {36, 1, "2_36_0", "ETEffect_2_36_0_blendHardMix", 0.6, Feed::AsIs},
        {40, 1, "2_40_0", "ETEffect_2_40_0_blendDifference", 0.6, Feed::AsIs},
        {42, 1, "2_42_0", "ETEffect_2_42_0_blendExclusion", 0.6, Feed::AsIs},
        {43, 1, "2_43_0", "ETEffect_2_43_0_blendSubtract", 0.6, Feed::AsIs},
        {60, 1, "2_60_0", "ETEffect_2_60_0_mask", 0.6, Feed::AsIs},
        {61, 1, "2_61_0", "ETEffect_2_61_0_reverseMask", 0.6, Feed::AsIs},
        {62, 1, "2_62_0", "ETEffect_2_62_0_luminanceMask", 0.6, Feed::AsIs},
        {63, 1, "2_63_0", "ETEffect_2_63_0_reverseLuminanceMask", 0.6, Feed::AsIs},
    };
    return cases;
}

// A frame context in which the fade member (default fades 0.5 s at 10 fps: 5 frames) is at
// frame 2 of its clip 0..100.
ET::ETEffect_Ability_FPS_Struct FrameTwoOfClip() {
    ET::ETEffect_Ability_FPS_Struct fps;
    fps.FPS = 10;
    // Frame 2 is the third step of the five-frame fade-in, so the expected opacity is (2 + 1) / 5
    // = 0.6.
    fps.CurrentFrame = fps.RFI = 2;
    fps.TotalFrame = 100;
    fps.ClipStartIndex = 0;
    fps.ClipEndIndex = 100;
    return fps;
}

// Throws instead of asserting, because GoogleTest's fatal assertions cannot be used in a function
// that returns a value. Callers can therefore use the result without a null check.
std::shared_ptr<ETEffect_2_999_0_blend> MakeDispatcher() {
    auto d = std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(MakeLoaded("2_999_0"));
    if (!d) throw std::runtime_error("2_999_0 is not the dispatcher class");
    return d;
}

class DispatcherModeTest : public ::testing::TestWithParam<ModeCase> {};

// Feeds the dispatcher through its public parameter updates, renders, then checks two things: that
// the expected child was created, and that the image matches what that child's own reference gives
// for the rerouted inputs.
TEST_P(DispatcherModeTest, RendersThroughTheMemberOfTheMode) {
    const ModeCase& c = GetParam();
    const Pixels topPx = TopFixture(), bottomPx = BottomFixture();
    auto top = MakeTexture(topPx), bottom = MakeTexture(bottomPx);

    auto d = MakeDispatcher();
    // Set on the dispatcher, not on a child. The fade case gets its expected 0.6 only if this
    // frame context reaches the member.
    d->SetFPSParameter(FrameTwoOfClip());
    d->UpdateEffectParameterAsync(Int("_UseAlpha", c.useAlpha));
    // The flag and the mode precede the inputs, since each input goes to the child of the pair
    // stored at that moment.
    d->UpdateEffectParameterAsync(Int("_Mode", c.mode));
    d->UpdateEffectParameterAsync(Texture("_InputTexTop", top));
    d->UpdateEffectParameterAsync(Texture("_InputTexBottom", bottom));
    d->UpdateEffectParameterAsync(Double("_Opacity", c.opacity));
    const Pixels got = RenderOnce(*d);

    // This lookup does not create a child, so a hit proves that the updates or the render made it.
    auto child = d->GetCacheEffect(c.childKey);
    ASSERT_TRUE(child) << "no child under " << c.childKey;
    // Dereferencing makes typeid report the dynamic class and not ETEffect. The assertion above
    // guards the dereference.
    EXPECT_EQ(ET::ETString::SimpleClassName(typeid(*child)), c.childClass);
    // Asking again for the same pair must return the cached instance, not a new one.
    EXPECT_EQ(d->GetEffect(c.mode, c.useAlpha), child);

    auto reference = CaseOf(c.childKey).reference;
    // A case without a reference image cannot be compared pixel by pixel, so it is judged by the
    // tally and the test ends here.
    if (!reference) {  // the dissolve: a tally of its pixels (ref::TallyDissolve)
        const ref::DissolveTally t = ref::TallyDissolve(got, topPx, bottomPx, c.opacity, kTolerance);
        EXPECT_EQ(t.wrong, 0) << "first at pixel " << t.firstWrong;
        EXPECT_TRUE(t.CountWithin(4.0)) << t.top << " of " << t.pixels << ", expected " << t.expected;
        return;
    }
    Pixels want;
    switch (c.feed) {
        case Feed::AsIs: want = ReferenceImage(reference, topPx, bottomPx, c.opacity); break;
        // The images are swapped against the AsIs case because the member takes the bottom as its
        // first texture.
        case Feed::ColorPlus: want = ReferenceImage(reference, bottomPx, topPx, 2.0); break;  // 1.6 rounds to 2
        // The bottom is not forwarded in these modes, so the top stands in both places.
        case Feed::SingleTop: want = ReferenceImage(reference, topPx, topPx, c.opacity); break;
        // The dispatcher was given 0.35 for this mode. Expecting 0.6 shows that the forwarded
        // value was dropped and the fade's own opacity used.
        case Feed::FadeFrame2: want = ReferenceImage(reference, topPx, topPx, 0.6); break;
    }
    const auto diff = Compare(got, want);
    EXPECT_LE(diff.max, kTolerance) << diff.where;
}

// The alpha value is part of the name because modes 0, 10, 20 and 22 occur twice and test names in
// a suite must be unique.
INSTANTIATE_TEST_SUITE_P(Modes, DispatcherModeTest, ::testing::ValuesIn(ModeCases()),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return "mode" + std::to_string(info.param.mode) + "_alpha" +
                                    std::to_string(info.param.useAlpha);
                         });

// ChildKey only builds a string, so the rows may include modes with no member. "2_-1_0" is the key
// reported when no mode has been set, and "2_999_0" is the dispatcher's own.
TEST(Dispatcher, ChildKeysOfModeAndUseAlpha) {
    struct Row {
        int mode, alpha;
        const char* key;
    };
    const Row rows[] = {{0, 1, "2_0_1"},   {0, 0, "2_0_0"},   {20, 1, "2_20_1"}, {20, 0, "2_20_0"},
                        {22, 1, "2_22_0"}, {22, 0, "2_22_0"}, {10, 1, "2_10_0"}, {63, 1, "2_63_0"},
                        {999, 1, "2_999_0"}, {-1, 0, "2_-1_0"}};
    for (const Row& r : rows) EXPECT_EQ(ETEffect_2_999_0_blend::ChildKey(r.mode, r.alpha), r.key) << r.mode;
}

// A value other than 1 has to clear the flag, not leave it as it was, so each 2 is checked from a
// different starting state: first from the initial 0, later from 1.
TEST(Dispatcher, UseAlphaOtherThanOneIsTreatedAsZero) {
    auto d = MakeDispatcher();
    EXPECT_EQ(d->CacheMode(), -1);
    EXPECT_EQ(d->UseAlpha(), 0);
    d->SetupIntegerValue("_UseAlpha", ET::ETShaderFactory::P_UseAlpha, 2);
    EXPECT_EQ(d->UseAlpha(), 0);
    d->SetupIntegerValue("_UseAlpha", ET::ETShaderFactory::P_UseAlpha, 1);
    EXPECT_EQ(d->UseAlpha(), 1);
    d->SetupIntegerValue("_Mode", ET::ETShaderFactory::P_Mode, 0);
    // The flag is 1 at this point. If the 2 were ignored, the child below would be the "2_0_1"
    // variant.
    d->SetupIntegerValue("_UseAlpha", ET::ETShaderFactory::P_UseAlpha, 2);
    EXPECT_EQ(ET::ETString::SimpleClassName(typeid(*d->GetEffect())), "ETEffect_2_0_0_normal");
}

// Calls the dispatcher's DoBlit directly instead of going through Render, which lets a test choose
// the pass index and look at one draw at a time.
class DispatcherDrawTest : public ::testing::Test {
protected:
    Pixels topPx = TopFixture(), bottomPx = BottomFixture();
    // The textures are built from the pixel members declared above, so the declaration order
    // matters.
    std::shared_ptr<orvik::gpu::Texture2D> top = MakeTexture(topPx), bottom = MakeTexture(bottomPx);
    std::shared_ptr<ETEffect_2_999_0_blend> d = MakeDispatcher();

    Pixels Draw(int passIndex = 0) {
        auto out = effectshadertest::MakeTarget();
        Marker(out);
        // A non-fatal check, so the pixels are still read back and compared when the status is
        // wrong.
        EXPECT_EQ(d->DoBlit(0, 0, out, passIndex), ET::ETRenderStatus::Rendered);
        return orvik::gpu::ReadPixelsBlocking(*out);
    }
    // Suits only members that take top, bottom and opacity as they are, since it passes the images
    // in that order.
    void ExpectReference(const Pixels& got, const char* key, double opacity) {
        const auto diff = Compare(got, ReferenceImage(CaseOf(key).reference, topPx, bottomPx, opacity));
        EXPECT_LE(diff.max, kTolerance) << key << ": " << diff.where;
    }
};

// Each child keeps the values it was given. Switching from 11 to 22 and back must therefore change
// the picture and then restore it, with no input set a second time.
TEST_F(DispatcherDrawTest, InputsStayWithTheMemberOfTheModeTheyWereSetFor) {
    d->SetupParams(11, 1, top, bottom, 0.7);
    ExpectReference(Draw(), "2_11_0", 0.7);

    // Only the mode changes here; the textures and the 0.7 stay on the child of mode 11.
    d->SetupIntegerValue("_Mode", ET::ETShaderFactory::P_Mode, 22);
    const Pixels screen = Draw();
    // The screen member got nothing: it blends its default inputs (opaque black) at strength 1.
    EXPECT_TRUE(d->GetCacheEffect("2_22_0")->BoundInputIDs().empty());
    Pixels black(screen.size(), 0);
    // Pixels are four bytes with alpha last, so every fourth byte from index 3 is set to 255 to
    // make the black opaque.
    for (size_t i = 3; i < black.size(); i += 4) black[i] = 255;
    EXPECT_EQ(screen, black);

    d->SetupIntegerValue("_Mode", ET::ETShaderFactory::P_Mode, 11);
    // No input was set since the switch back, so a match means that the first child was kept with
    // its values.
    ExpectReference(Draw(), "2_11_0", 0.7);
}

TEST_F(DispatcherDrawTest, TheMemberDrawsPassZeroWhateverPassTheCallerGives) {
    d->SetupParams(30, 1, top, bottom, 0.8);
    // The caller passes 3 and the image must still be the member's pass 0.
    ExpectReference(Draw(3), "2_30_0", 0.8);
}

TEST_F(DispatcherDrawTest, TypedSetterSetsModeAndAlphaBeforeTheInputs) {
    d->SetupParams(20, 1, top, bottom, 0.5);
    EXPECT_EQ(d->CacheMode(), 20);
    EXPECT_EQ(d->UseAlpha(), 1);
    ExpectReference(Draw(), "2_20_1", 0.5);
    // The flag starts at 0, so an input forwarded before it was set to 1 would have created this
    // child. Its absence shows that the order inside SetupParams holds.
    EXPECT_FALSE(d->GetCacheEffect("2_20_0"));
}

// Modes without a member fail with the factory's message when a value is forwarded or at
// render, and draw nothing.
TEST(Dispatcher, ModesWithoutAMemberFailAndDrawNothing) {
    auto top = MakeTexture(TopFixture());
    for (int mode : {8, 12, 50}) {
        const std::string message = "没得这种效果 key=2_" + std::to_string(mode) + "_0";
        auto d = MakeDispatcher();
        // Storing a mode without a member does not fail by itself. The failure comes with the
        // first lookup of the child, in the call below.
        d->SetupIntegerValue("_Mode", ET::ETShaderFactory::P_Mode, mode);
        try {
            d->SetupDoubleValue("_Opacity", ET::ETShaderFactory::P_Opacity, 0.5);
            // Reached only when nothing was thrown. It records a failure without throwing, so the
            // loop goes on to the remaining modes.
            ADD_FAILURE() << "mode " << mode << " forwarded a value";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }

        // A fresh dispatcher takes the other path, through parameter updates and Render. The
        // updates stand outside the try block, so the exception has to come from the render or its
        // GetResult.
        auto host = MakeDispatcher();
        host->UpdateEffectParameterAsync(Int("_Mode", mode));
        host->UpdateEffectParameterAsync(Texture("_InputTexTop", top));
        auto out = effectshadertest::MakeTarget();
        Marker(out);
        // Read after Marker and before the render, so the later comparison would show any pixel
        // the failed render had changed.
        const Pixels before = orvik::gpu::ReadPixelsBlocking(*out);
        try {
            host->Render(nullptr, out).GetResult();
            ADD_FAILURE() << "mode " << mode << " rendered";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*out), before);
        // The exception must not leave a temporary texture checked out of the pool.
        EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
    }
}

// With cacheMode still -1 the key is "2_-1_0". Forwarding fails on it first, and drawing fails on
// it as well.
TEST(Dispatcher, WithoutAModeForwardingFails) {
    auto d = MakeDispatcher();
    auto top = MakeTexture(TopFixture());
    try {
        d->SetupUrlInputValue("_InputTexTop", ET::ETShaderFactory::P_InputTexTop, top, "");
        ADD_FAILURE() << "forwarded without a mode";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "没得这种效果 key=2_-1_0");
    }
    auto out = effectshadertest::MakeTarget();
    EXPECT_THROW(d->DoBlit(0, 0, out, 0), std::runtime_error);
}

// The dispatcher is registered under "2_999_0", so mode 999 selects another instance of the same
// class. The opacity is forwarded to that child, whose own mode is still -1, so the message names
// "2_-1_0" and not the outer key.
TEST(Dispatcher, Mode999MakesASecondDispatcherWithoutAMode) {
    auto d = MakeDispatcher();
    d->SetupIntegerValue("_Mode", ET::ETShaderFactory::P_Mode, 999);
    try {
        d->SetupDoubleValue("_Opacity", ET::ETShaderFactory::P_Opacity, 0.5);
        ADD_FAILURE() << "the inner dispatcher accepted a value";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "没得这种效果 key=2_-1_0");
    }
    // The child was created and cached before the forwarding threw, so it can still be found
    // afterwards.
    auto inner = std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(d->GetCacheEffect("2_999_0"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->CacheMode(), -1);
}

// Values that are not the forwarded ones stay on the dispatcher's own material.
TEST(Dispatcher, OtherValuesGoToItsOwnMaterial) {
    // No mode is set, and none of these calls may throw: values with other property ids go to the
    // base class without looking up a child.
    auto d = MakeDispatcher();
    const int gain = orvik::gpu::Shader::PropertyToID("_Gain");
    const int steps = orvik::gpu::Shader::PropertyToID("_Steps");
    d->SetupDoubleValue("_Gain", gain, 0.25);
    d->SetupIntegerValue("_Steps", steps, 3);
    EXPECT_FLOAT_EQ(d->GetMatFloat(gain), 0.25f);
    EXPECT_EQ(d->GetMatInteger(steps), 3);
    // The integer 3 must not have been taken for a mode.
    EXPECT_EQ(d->CacheMode(), -1);
}

// ---- schema ----------------------------------------------------------------------------------------

using cat2test::ExpectKeySpec;
using cat2test::KeySpec;
using cat2test::KeySpecName;
using cat2test::ParamSpec;
using cat2test::Style;
using ET::ETParamType;

// The schema, description, version and retain answer of every member.
const std::vector<KeySpec>& Specs() {
    // A function-local static, so the reference handed out stays valid for the suite built from
    // it.
    static const std::vector<KeySpec> specs = {
        {"2_999_0", &ET::ETEffect_2_999_0_blend::GetEffectDescription, 20211021, false,
                 (std::vector<ParamSpec>{{"_UseAlpha", ETParamType::Int, "1", "使用Alpha", Style::List},
                                         {"_Mode", ETParamType::Int, "0", "混合模式编号 0=正常(默认)", Style::List},
                                         {"_InputTexTop", ETParamType::RetainInput, "null", "输入纹理"},
                                         {"_InputTexBottom", ETParamType::RetainInput, "null", "输入纹理"},
                                         {"_Opacity", ETParamType::Double, "1", "程度 0 ～ 1 默认=1", Style::Slider, 0, 1}})},
    };
    return specs;
}

class Cat2Blend_999Schema : public ::testing::TestWithParam<KeySpec> {};

TEST_P(Cat2Blend_999Schema, IsCreatedByKeyWithItsClassSchemaAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat2Blend_999Schema, ::testing::ValuesIn(Specs()), KeySpecName);

TEST(Cat2Dispatcher_999, DispatcherListsTheUseAlphaChoicesAndTheBlendModes) {
    const auto schema = ET::ETEffect_2_999_0_blend::GetParameters();
    // Fatal, because the checks below index the list. They also fix its order: the alpha choice at
    // 0, the mode at 1.
    ASSERT_EQ(schema.size(), 5u);
    ASSERT_TRUE(schema[0]->paramStyle);
    // Titles and types run in parallel: the first title belongs to the value "1" and the second to
    // "0".
    EXPECT_EQ(schema[0]->paramStyle->List_Titles(), (std::vector<std::string>{"透明度混合", "无透明度混合"}));
    EXPECT_EQ(schema[0]->paramStyle->List_Types(), (std::vector<std::string>{"1", "0"}));
    ASSERT_TRUE(schema[1]->paramStyle);
    // The comparison includes the order, so 34 stands before 33 here as it does in the list. The
    // list is narrower than what the dispatcher accepts: modes 1 to 7, 20 and 60 to 63 are
    // rendered in the tests above but not offered as choices.
    const std::vector<std::string> modes = {"0",  "10", "11", "13", "14", "21", "22", "24", "25", "30",
                                            "31", "32", "34", "33", "35", "36", "40", "42", "43"};
    EXPECT_EQ(schema[1]->paramStyle->List_Types(), modes);
}

}  // namespace
}  // namespace blend_test
