// The built-in blends through the mode dispatcher (0_1_0 with area crop, 0_1_1 with alpha).
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/library/cat0_builtin/testing/Cat0TestSupport.h"
#include "effects/library/cat0_builtin/0_1_blend/ETEffect_0_1_0_blend.h"
#include "effects/library/cat0_builtin/0_1_blend/ETEffect_0_1_1_blend.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "platform/math/Matrix4x4.h"

namespace blend_test {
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
    // The empty lists state that neither effect publishes parameters: they are configured through
    // their typed SetupValues instead.
    return {
        {"0_1_0", &ET::ETEffect_0_1_0_blend::GetEffectDescription, 20221021, {}},
        {"0_1_1", &ET::ETEffect_0_1_1_blend::GetEffectDescription, 20211021, {}},
    };
}

class Cat0Blend_1Schema : public ::testing::TestWithParam<SchemaCase> {};

TEST_P(Cat0Blend_1Schema, KeyCreatesTheClassWithItsSchema) { ExpectSchema(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Members, Cat0Blend_1Schema, ::testing::ValuesIn(SchemaCases()), SchemaCaseName);

TEST(Cat0Blend_1, DescriptionsAreTheEngineTexts) {
    EXPECT_EQ(ET::ETEffect_0_1_0_blend::GetEffectDescription(), "<0_1_0>[混合模式, 不做Alpha混合, 带区域裁剪]");
    EXPECT_EQ(ET::ETEffect_0_1_1_blend::GetEffectDescription(), "<0_1_1>[混合模式, 做Alpha混合]");
}

// Rendered on both fixture orders against the CPU expectation.
const std::vector<RenderCase>& RenderCases() {
    // The list is built once, on the first call, by a lambda run in place. Being static, it
    // outlives the call, so the returned reference stays valid.
    static const std::vector<RenderCase> c = [] {
        std::vector<RenderCase> c;
        // Blend with area crop, without a clip transform: the dispatcher child gets the top directly.
        c.push_back({"crop_blend_identity_normal", "0_1_0",
                     [](ET::ETEffect& e, const Inputs& in) {
                         // The case receives the base class, so a cast is needed to reach the
                         // typed SetupValues. A cast to a reference throws std::bad_cast if the
                         // key created another class, which ends the case instead of rendering the
                         // wrong effect.
                         dynamic_cast<ET::ETEffect_0_1_0_blend&>(e).SetupValues(0, 0.6, nullptr, ToRenderTexture(in.ta),
                                                                                ToRenderTexture(in.tb));
                     },
                     [](const Inputs& in, int x, int y) { return Blend(&ref::NormalNoAlpha, At(in.a, x, y), At(in.b, x, y), 0.6); },
                     {}});
        // The same effect with a clip record whose matrices are identity. The expected pixel is
        // read at the same x and y in both inputs, so a record that moves nothing must not shift
        // or crop the top.
        c.push_back({"crop_blend_identity_multiply", "0_1_0",
                     [](ET::ETEffect& e, const Inputs& in) {
                         auto clip = std::make_shared<Modrel::MdPlanClipTransformEntity>();
                         clip->TransformMatrixs = {Matrix4x4::identity};
                         clip->TransformMatrixsInverse = {Matrix4x4::identity};
                         // The effect holds the record weakly: the test keeps it alive through the render.
                         static std::shared_ptr<Modrel::MdPlanClipTransformEntity> keep;
                         // Static, because the local pointer ends with this lambda while the
                         // render comes later. Each run replaces the record of the run before.
                         keep = clip;
                         dynamic_cast<ET::ETEffect_0_1_0_blend&>(e).SetupValues(11, 0.7, clip, ToRenderTexture(in.ta),
                                                                                ToRenderTexture(in.tb));
                     },
                     [](const Inputs& in, int x, int y) {
                         return Blend(&ref::SeparableOf<11>, At(in.a, x, y), At(in.b, x, y), 0.7);
                     },
                     {}});
        // Same mode and opacity as the first case, but the expectation is the normal blend with
        // alpha, which is where 0_1_1 differs from 0_1_0.
        c.push_back({"alpha_blend_normal", "0_1_1",
                     [](ET::ETEffect& e, const Inputs& in) {
                         dynamic_cast<ET::ETEffect_0_1_1_blend&>(e).SetupValues(0, 0.6, in.ta, in.tb, "");
                     },
                     [](const Inputs& in, int x, int y) { return Blend(&ref::NormalAlpha, At(in.a, x, y), At(in.b, x, y), 0.6); },
                     {}});
        // Goes through the map overload, which reads just the integer of one entry and the double
        // of the other, so no other field is filled. Mode 22 and opacity 0.5 must arrive at the
        // child as if they had been passed directly.
        c.push_back({"alpha_blend_from_keyframes", "0_1_1",
                     [](ET::ETEffect& e, const Inputs& in) {
                         std::map<std::string, ET::ETPackageParameterKeyframeValueEntity> param;
                         param["_Mode"].pkgValue_Int = 22;
                         param["_Opacity"].pkgValue_Double = 0.5;
                         dynamic_cast<ET::ETEffect_0_1_1_blend&>(e).SetupValues(param, in.ta, in.tb, "");
                     },
                     [](const Inputs& in, int x, int y) {
                         return Blend(&ref::SeparableOf<22>, At(in.a, x, y), At(in.b, x, y), 0.5);
                     },
                     {}});

        return c;
    }();
    return c;
}

class Cat0Blend_1Render : public ::testing::TestWithParam<RenderParam> {};

TEST_P(Cat0Blend_1Render, MatchesTheCpuExpectation) { RunRenderCase(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, Cat0Blend_1Render, ::testing::ValuesIn(RenderParams(RenderCases())), RenderParamName);

// A null clip record means no transform. The test looks at the state behind the picture: the mode
// has to reach both the effect and its dispatcher child, and the alpha flag has to be 0, where
// 0_1_1 sets 1.
TEST(Cat0CropBlend, WithoutTransformTakesNoTemporaryAndAsksForNoAlpha) {
    auto effect = MakeLoadedAs<ET::ETEffect_0_1_0_blend>("0_1_0");
    auto top = ToRenderTexture(MakeTexture(Fixture(0))), bottom = ToRenderTexture(MakeTexture(Fixture(1)));
    effect->SetupValues(21, 1.0, nullptr, top, bottom);
    RenderOnce(*effect);
    auto dispatcher = std::dynamic_pointer_cast<ET::ETEffect_2_999_0_blend>(effect->GetCacheEffect("2_999_0"));
    // A failed lookup or cast gives null, and the fatal assertion stops the test before the
    // pointer is used below.
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_EQ(dispatcher->CacheMode(), 21);
    EXPECT_EQ(dispatcher->UseAlpha(), 0);
    EXPECT_EQ(effect->EffectMode(), 21);
    EXPECT_DOUBLE_EQ(effect->EffectOpacity(), 1.0);
}

// The layer moves 8 pixels along x. An output pixel finds its source through the inverse, so
// column 10 shows column 2 of the top, and columns 0 to 7 map to negative positions outside the
// layer and come out transparent.
TEST(Cat0CropBlend, MovedLayerIsCroppedThroughItsInverseTransformFirst) {
    for (int order = 0; order < 2; ++order) {
        // The second round swaps the two fixtures, so the result cannot depend on which image is
        // on top.
        const Pixels topPx = Fixture(order), bottomPx = Fixture(1 - order);
        auto effect = MakeLoadedAs<ET::ETEffect_0_1_0_blend>("0_1_0");
        ET::ETEffect_Ability_FPS_Struct context;
        // The preview size and the clip's render size below are equal, and the expectation counts
        // the 8 units of the translation as 8 pixels.
        context.PreviewSize = orvik::Vector2Int(kW, kH);
        effect->SetFPSParameter(context);
        // This pointer lives to the end of the loop body and so covers the render; the next test
        // shows what happens when it does not.
        auto clip = std::make_shared<Modrel::MdPlanClipTransformEntity>();
        clip->renderSize = ET::ETSizeEntity(kW, kH);
        clip->TransformMatrixs = {Matrix4x4::Translate(Vector3(8, 0, 0))};
        clip->TransformMatrixsInverse = {Matrix4x4::Translate(Vector3(-8, 0, 0))};
        effect->SetupValues(0, 1.0, clip, ToRenderTexture(MakeTexture(topPx)), ToRenderTexture(MakeTexture(bottomPx)));
        const Pixels got = RenderOnce(*effect);
        // Mode 0 without alpha at full strength: the cropped top replaces the bottom.
        ExpectImage(got, Expected([&](int x, int y) { return x < 8 ? RGBA{} : At(topPx, x - 8, y); }),
                    "order " + std::to_string(order));
        ExpectInputsBlack(*effect, {"_InputTexTop", "_InputTexBottom"});
    }
}

// Uses the same translation by 8 as the test above, but the record is gone before the render. The
// effect's weak reference has then expired, and the top is expected in its original place rather
// than shifted or refused.
TEST(Cat0CropBlend, DroppedClipTransformCountsAsIdentity) {
    auto effect = MakeLoadedAs<ET::ETEffect_0_1_0_blend>("0_1_0");
    const Pixels topPx = Fixture(0), bottomPx = Fixture(1);
    {
        // The only owning pointer in the test lives in this inner scope, so closing it destroys
        // the record between setup and render.
        auto clip = std::make_shared<Modrel::MdPlanClipTransformEntity>();
        clip->TransformMatrixs = {Matrix4x4::Translate(Vector3(8, 0, 0))};
        clip->TransformMatrixsInverse = {Matrix4x4::Translate(Vector3(-8, 0, 0))};
        effect->SetupValues(0, 1.0, clip, ToRenderTexture(MakeTexture(topPx)), ToRenderTexture(MakeTexture(bottomPx)));
    }  // the caller drops the record
    // Mode 0 without alpha at opacity 1 replaces the bottom, so the plain top image is the whole
    // expectation.
    ExpectImage(RenderOnce(*effect), topPx, "unmoved top");
}

// Without SetupValues the dispatcher has no mode, which shows as -1 in the middle of the key it
// reports. The failure also has to leave no temporary texture behind, in the effect or in the
// pool.
TEST(Cat0AlphaBlend, RenderBeforeSetupFailsWithTheDispatchersMissingModeAndHoldsNothing) {
    auto effect = MakeLoaded("0_1_1");
    auto out = MakeTarget();
    try {
        // Both the render and the reading of its result are inside the try, so the error is caught
        // whichever of the two throws it.
        effect->Render(nullptr, out).GetResult();
        FAIL() << "rendering without a mode succeeded";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("没得这种效果 key=2_-1_0"));
    }
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
}

// Only _Mode is present, so the message has to name _Opacity. The null textures do not matter,
// because the overload throws before it passes them on.
TEST(Cat0AlphaBlend, KeyframeFormNamesTheMissingEntry) {
    auto effect = MakeLoadedAs<ET::ETEffect_0_1_1_blend>("0_1_1");
    std::map<std::string, ET::ETPackageParameterKeyframeValueEntity> param;
    param["_Mode"].pkgValue_Int = 0;
    EXPECT_THROW(
        {
            try {
                effect->SetupValues(param, nullptr, nullptr, "");
            } catch (const std::invalid_argument& e) {
                EXPECT_THAT(e.what(), ::testing::HasSubstr("_Opacity"));
                // Thrown again after the text is checked; otherwise the outer EXPECT_THROW would
                // see no exception and fail.
                throw;
            }
        },
        std::invalid_argument);
}

}  // namespace
}  // namespace blend_test
