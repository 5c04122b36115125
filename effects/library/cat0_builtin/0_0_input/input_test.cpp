// The built-in input stage (0_0_0, 0_0_1, 0_0_2): rotation, flips, premultiplied input, recolouring and the mask variant.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/library/cat0_builtin/testing/Cat0TestSupport.h"
#include "effects/library/cat0_builtin/0_0_input/ETEffect_0_0_0_input.h"
#include "effects/library/cat0_builtin/0_0_input/ETEffect_0_0_1_input.h"
#include "effects/library/cat0_builtin/0_0_input/ETEffect_0_0_2_input.h"
#include "platform/math/Matrix4x4.h"

namespace input_test {
namespace {

using namespace cat0test;
using orvik::Matrix4x4;
using orvik::Vector3;
using orvik::Vector4;
using F = ET::ETShaderFactory;
using Record = Modrel::MdPlanClipTransformEntity;
using ET::ETParamType;

// The schema, description and version of every member.
std::vector<SchemaCase> SchemaCases() {
    // Each row gives the key, the description function, the version and the parameters in the
    // order GetParameters adds them. Defaults appear in printed form: the schema text "1, 1, 1, 0"
    // is expected as "RGBA(1, 1, 1, 0)" and the mask's empty default as "null". Versions are
    // literals, so a change to GetVersion needs a matching change here.
    return {
        {"0_0_0", &ET::ETEffect_0_0_0_input::GetEffectDescription, 20211021,
         {InTex(), FlipV(), FlipH(), Rot(), Premul()}},
        {"0_0_1", &ET::ETEffect_0_0_1_input::GetEffectDescription, 20220516,
         {InTex(), FlipV(), Rot(), {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 0)", "透明区域颜色"}}},
        {"0_0_2", &ET::ETEffect_0_0_2_input::GetEffectDescription, 20211021,
         {InTex(), {"_InputTexMask", ETParamType::RetainInput, "null", "输入纹理蒙版"}, FlipV(), FlipH(), Rot(), Premul()}},
    };
}

class Cat0Input_0Schema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(Cat0Input_0Schema, KeyCreatesTheClassWithItsSchema) { ExpectSchema(GetParam()); }

// ValuesIn copies the rows, so the temporary vector from SchemaCases may end with this statement.
INSTANTIATE_TEST_SUITE_P(Members, Cat0Input_0Schema, ::testing::ValuesIn(SchemaCases()), SchemaCaseName);

// The schema rows take the description from the class itself; the literals here pin the actual
// text.
TEST(Cat0Input_0, DescriptionsAreTheEngineTexts) {
    EXPECT_EQ(ET::ETEffect_0_0_0_input::GetEffectDescription(), "<0_0_0>[内置输入]");
    EXPECT_EQ(ET::ETEffect_0_0_1_input::GetEffectDescription(), "<0_0_1>[内置输入, 修改透明区域颜色]");
}

// Rendered on both fixture orders against the CPU expectation.
const std::vector<RenderCase>& RenderCases() {
    // Built once by a lambda called on the spot; the static lifetime keeps the returned reference
    // valid. Each case names an effect key, a function that sets the parameters, and one that
    // gives the expected pixel at (x, y).
    static const std::vector<RenderCase> c = [] {
        std::vector<RenderCase> c;
        // A full turn takes the copy path of DoBlit, so each pixel is expected at its own place.
        c.push_back({"input_rotation360_copies", "0_0_0",
                     [](ET::ETEffect& e, const Inputs& in) {
                         e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                         e.UpdateEffectParameterAsync(Dbl("_Rotation", 360));
                     },
                     [](const Inputs& in, int x, int y) { return At(in.a, x, y); }, {"_InputTex"}, 0, true});
        // Fixes the direction of the turn: output (0, 0) reads input (0, 15), and input (0, 0)
        // lands at output (15, 0). A turn the other way would read (15 - y, x).
        c.push_back({"input_rotation90", "0_0_0",
                     [](ET::ETEffect& e, const Inputs& in) {
                         e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                         e.UpdateEffectParameterAsync(Dbl("_Rotation", 90));
                     },
                     [](const Inputs& in, int x, int y) { return At(in.a, y, 15 - x); }, {"_InputTex"}});
        // The 15 is the last index of a 16-pixel row: output column 3 reads column 12.
        c.push_back({"input_flip_horizontal", "0_0_0",
                     [](ET::ETEffect& e, const Inputs& in) {
                         e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                         e.UpdateEffectParameterAsync(Int("_FlipHorizontal", 1));
                     },
                     [](const Inputs& in, int x, int y) { return At(in.a, 15 - x, y); }, {"_InputTex"}});
        // Uploads a premultiplied copy of the fixture and expects the pass to divide the alpha out
        // again.
        c.push_back({"input_premultiplied", "0_0_0",
                     [](ET::ETEffect& e, const Inputs& in) {
                         e.UpdateEffectParameterAsync(Tex("_InputTex", MakeTexture(Premultiply(in.a))));
                         e.UpdateEffectParameterAsync(Int("_Premultiplied", 1));
                     },
                     [](const Inputs& in, int x, int y) {
                         // Starts from the same premultiplied pixels as the upload, not from in.a,
                         // so whatever Premultiply does to the values is on both sides of the
                         // comparison.
                         const RGBA p = At(Premultiply(in.a), x, y);
                         // Red 0.3 at alpha 0.5 gives 0.6, and a quotient above 1 is capped at 1.
                         // Alpha 0 has no quotient, so such a pixel is expected to be all zero.
                         return p.a > 0 ? RGBA{std::min(1.0, p.r / p.a), std::min(1.0, p.g / p.a), std::min(1.0, p.b / p.a), p.a}
                                        : RGBA{};
                     },
                     {"_InputTex"}});
        // The flip makes output row 0 read input row 15. All four components of "_Color" differ
        // from the schema default, so the case does not rest on that default.
        c.push_back({"input_recolour_flip_vertical", "0_0_1",
                     [](ET::ETEffect& e, const Inputs& in) {
                         e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                         e.UpdateEffectParameterAsync(Int("_FlipVertical", 1));
                         e.UpdateEffectParameterAsync(Col("_Color", orvik::Color(0.2f, 0.4f, 0.6f, 1.0f)));
                     },
                     [](const Inputs& in, int x, int y) { return Over(At(in.a, x, 15 - y), RGBA{0.2, 0.4, 0.6, 1.0}); },
                     {"_InputTex"}});
        // Uses both textures with a horizontal flip, to show that the mask is mirrored together
        // with the image.
        c.push_back({"input_mask", "0_0_2",
                     [](ET::ETEffect& e, const Inputs& in) {
                         e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                         e.UpdateEffectParameterAsync(Tex("_InputTexMask", in.tb));
                         e.UpdateEffectParameterAsync(Int("_FlipHorizontal", 1));
                     },
                     [](const Inputs& in, int x, int y) {
                         RGBA p = At(in.a, 15 - x, y);
                         // The mask is read at the same mirrored position as the input; reading it
                         // at (x, y) would describe a mask that stays put.
                         const RGBA k = At(in.b, 15 - x, y);
                         // Only the alpha changes: 0.8 with mask red 0.5 and mask alpha 0.5
                         // becomes 0.2, while the colours stay straight.
                         p.a *= k.r * k.a;
                         return p;
                     },
                     {"_InputTex", "_InputTexMask"}});
        return c;
    }();
    return c;
}

class Cat0Input_0Render : public ::testing::TestWithParam<RenderParam> {};

TEST_P(Cat0Input_0Render, MatchesTheCpuExpectation) { RunRenderCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, Cat0Input_0Render, ::testing::ValuesIn(RenderParams(RenderCases())), RenderParamName);

TEST(Cat0InputStage, PremultipliedStaysInTheEffectAndOtherIntegersReachTheMaterial) {
    for (const char* key : {"0_0_0", "0_0_2"}) {
        auto effect = MakeLoaded(key);
        const int id = ET::ETShaderFactory::P_Premultiplied;
        // Goes through the base-class pointer, so the override of each effect is what receives the
        // call.
        effect->SetupIntegerValue("_Premultiplied", id, 1);
        effect->SetupIntegerValue("_FlipVertical", ET::ETShaderFactory::P_FlipVertical, 1);
        // The material still reports 0 after 1 was set, which shows that the value was diverted;
        // the flip on the next line shows that other integers pass through.
        EXPECT_EQ(effect->GetMatInteger(id), 0) << key;
        EXPECT_EQ(effect->GetMatInteger(ET::ETShaderFactory::P_FlipVertical), 1) << key;
    }
    // Premultiplied() is declared on the concrete class, hence the typed loader; this completes
    // the check by showing that the diverted value was stored.
    auto input = MakeLoadedAs<ET::ETEffect_0_0_0_input>("0_0_0");
    input->SetupIntegerValue("_Premultiplied", ET::ETShaderFactory::P_Premultiplied, 1);
    EXPECT_EQ(input->Premultiplied(), 1);
}

TEST(Cat0InputStage, AnyAngleOtherThanZeroOrFullTurnIsDrawn) {
    // 180 degrees: the pass runs (a copy would keep the orientation).
    const Pixels px = Fixture(0);
    auto effect = MakeLoaded("0_0_0");
    effect->UpdateEffectParameterAsync(Tex("_InputTex", MakeTexture(px)));
    effect->UpdateEffectParameterAsync(Dbl("_Rotation", 180));
    // A half turn mirrors both axes, so output (0, 0) reads (15, 15). It looks the same in either
    // direction, which is why the 90 degree case is the one that settles the sense of rotation.
    ExpectImage(RenderOnce(*effect), Expected([&](int x, int y) { return At(px, 15 - x, 15 - y); }), "180");
}

}  // namespace
}  // namespace input_test
