// Every drawing member of category 0, created by key and fed like a host layer or a parent
// effect feeds it, renders its CPU expectation on both fixture orders; after each render no
// temporary is held and every bound input reads black.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Cat0TestSupport.h"
#include "effects/library/cat0_builtin/ETEffect_0_0_0_input.h"
#include "effects/library/cat0_builtin/ETEffect_0_10_0_FeatchColor.h"
#include "effects/library/cat0_builtin/ETEffect_0_1_0_blend.h"
#include "effects/library/cat0_builtin/ETEffect_0_1_1_blend.h"
#include "effects/library/cat0_builtin/ETEffect_0_5_1_blendAlphaOverlay.h"
#include "effects/library/cat2_blend/ETEffect_2_999_0_blend.h"
#include "platform/gpu/Graphics.h"
#include "platform/math/Matrix4x4.h"

namespace {

using namespace cat0test;
using orvik::Matrix4x4;
using orvik::Vector3;
using orvik::Vector4;
using TexPtr = std::shared_ptr<orvik::gpu::Texture2D>;
using RTPtr = std::shared_ptr<orvik::gpu::RenderTexture>;

// Half-transparent, so that an overlay test also checks how the result's alpha is mixed; an opaque
// background would give alpha 1 everywhere.
const RGBA kColour{0.9, 0.1, 0.3, 0.5};

// Copies a texture into a render texture of the same size, the form in which many of the typed
// setter calls below pass their inputs. Source and target sizes match, so each texel lands on one
// pixel.
RTPtr ToRenderTexture(const TexPtr& tex) {
    auto rt = MakeTarget(tex->width(), tex->height());
    // The expectations index whole texels. With a smoothing filter, an effect that samples this
    // copy off a texel centre would mix neighbours and miss them.
    rt->setFilterMode(orvik::gpu::FilterMode::Point);
    orvik::gpu::Graphics::Blit(tex, rt);
    return rt;
}

// Premultiplied copy of a fixture.
Pixels Premultiply(Pixels px) {
    // Works on the by-value copy, four bytes per pixel. Alpha, at i + 3, is read for the three
    // colours and is never changed itself. Example: colour 200 at alpha 128 gives 200/255 *
    // 128/255 = 0.394, which Quantize turns back into a byte.
    for (size_t i = 0; i < px.size(); i += 4)
        for (int k = 0; k < 3; ++k) px[i + k] = effectshadertest::Quantize(px[i + k] / 255.0 * px[i + 3] / 255.0);
    return px;
}

// Runs one CPU reference blend for a single pixel. Fields of PixelInputs other than these three
// keep their defaults, so a blend that needs more inputs cannot go through this helper.
RGBA Blend(ref::RGBA (*f)(const ref::PixelInputs&), const RGBA& top, const RGBA& bottom, double opacity) {
    ref::PixelInputs in;
    in.top = top;
    in.bottom = bottom;
    in.opacity = opacity;
    return f(in);
}

// The same two images in two forms: feed hands the textures to the effect, while want reads the
// pixels to work out the expectation. Both forms must come from the same fixture or the comparison
// means nothing.
struct Inputs {
    Pixels a, b;  // the first and the second fixture of this order
    TexPtr ta, tb;
};

// One row of the table test. The rows in Cases() are brace-initialised by position, so adding or
// reordering a field here shifts the meaning of every row; new fields belong at the end with a
// default.
struct RenderCase {
    std::string name;
    std::string key;
    // Called once on the freshly loaded effect, before the render. It returns before the effect
    // draws, so anything the effect does not own must be kept alive by other means.
    std::function<void(ET::ETEffect&, const Inputs&)> feed;
    // Called for each output pixel after the render. It must compute from the CPU pixels only,
    // never from the effect's own result.
    std::function<RGBA(const Inputs&, int x, int y)> want;
    // Empty where the inputs go in through a typed setter or where there is no texture; for a
    // blend with a dispatcher child, the test looks at that child instead.
    std::vector<const char*> inputs;  // texture properties that must read black afterwards
    int tolerance = kTolerance;
    // Compares the whole buffer with the first fixture, alpha included, in addition to the
    // comparison with tolerance. Only rows whose want is the unchanged first input can set it.
    bool exact = false;  // the output must equal the first fixture byte for byte
};

// Builds the table. The literal 15 in the expectations is the last row or column of the 16x16
// fixtures, so these formulas must change if kW or kH do.
std::vector<RenderCase> Cases() {
    std::vector<RenderCase> c;
    // A full turn must end as a plain copy, hence tolerance 0 and the byte comparison; a drawn
    // pass could already differ by rounding.
    c.push_back({"input_rotation360_copies", "0_0_0",
                 [](ET::ETEffect& e, const Inputs& in) {
                     e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                     e.UpdateEffectParameterAsync(Dbl("_Rotation", 360));
                 },
                 [](const Inputs& in, int x, int y) { return At(in.a, x, y); }, {"_InputTex"}, 0, true});
    // Output pixel (x, y) reads source (y, 15 - x). Example: output (15, 0) reads source (0, 0),
    // and output (0, 0) reads source (0, 15), which fixes the direction of the turn as well as its
    // size.
    c.push_back({"input_rotation90", "0_0_0",
                 [](ET::ETEffect& e, const Inputs& in) {
                     e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                     e.UpdateEffectParameterAsync(Dbl("_Rotation", 90));
                 },
                 [](const Inputs& in, int x, int y) { return At(in.a, y, 15 - x); }, {"_InputTex"}});
    c.push_back({"input_flip_horizontal", "0_0_0",
                 [](ET::ETEffect& e, const Inputs& in) {
                     e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                     e.UpdateEffectParameterAsync(Int("_FlipHorizontal", 1));
                 },
                 [](const Inputs& in, int x, int y) { return At(in.a, 15 - x, y); }, {"_InputTex"}});
    c.push_back({"input_premultiplied", "0_0_0",
                 [](ET::ETEffect& e, const Inputs& in) {
                     e.UpdateEffectParameterAsync(Tex("_InputTex", MakeTexture(Premultiply(in.a))));
                     e.UpdateEffectParameterAsync(Int("_Premultiplied", 1));
                 },
                 [](const Inputs& in, int x, int y) {
                     // Divides the quantised copy, not the original, because the byte step loses
                     // detail that the effect cannot restore. Example: colour 100 at alpha 10
                     // premultiplies to 3.92; stored as 4, it divides back to 102, not 100. Zero
                     // alpha has no colour to recover and must give transparent black instead of a
                     // division by zero.
                     const RGBA p = At(Premultiply(in.a), x, y);
                     return p.a > 0 ? RGBA{std::min(1.0, p.r / p.a), std::min(1.0, p.g / p.a), std::min(1.0, p.b / p.a), p.a}
                                    : RGBA{};
                 },
                 {"_InputTex"}});
    c.push_back({"input_recolour_flip_vertical", "0_0_1",
                 [](ET::ETEffect& e, const Inputs& in) {
                     e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                     e.UpdateEffectParameterAsync(Int("_FlipVertical", 1));
                     // The colour is opaque, so the result is opaque too. The flip moves only the
                     // input, which the uniform colour behind it cannot show.
                     e.UpdateEffectParameterAsync(Col("_Color", orvik::Color(0.2f, 0.4f, 0.6f, 1.0f)));
                 },
                 [](const Inputs& in, int x, int y) { return Over(At(in.a, x, 15 - y), RGBA{0.2, 0.4, 0.6, 1.0}); },
                 {"_InputTex"}});
    c.push_back({"input_mask", "0_0_2",
                 [](ET::ETEffect& e, const Inputs& in) {
                     e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                     e.UpdateEffectParameterAsync(Tex("_InputTexMask", in.tb));
                     e.UpdateEffectParameterAsync(Int("_FlipHorizontal", 1));
                 },
                 [](const Inputs& in, int x, int y) {
                     RGBA p = At(in.a, 15 - x, y);
                     const RGBA k = At(in.b, 15 - x, y);
                     // The mask is read at the same flipped position as the input, and only alpha
                     // is scaled; the colours stay as they are. Example: input alpha 0.8 under a
                     // mask with red 0.5 and alpha 0.5 gives 0.8 * 0.25 = 0.2.
                     p.a *= k.r * k.a;
                     return p;
                 },
                 {"_InputTex", "_InputTexMask"}});
    c.push_back({"retain_merge", "0_4_0",
                 [](ET::ETEffect& e, const Inputs& in) {
                     // These two go in as UrlInput, so Param is called directly; Tex would send
                     // them as RetainInput.
                     e.UpdateEffectParameterAsync(Param("_InputTexTop", ET::ETParamType::UrlInput, ET::ETTexturePtr(in.ta)));
                     e.UpdateEffectParameterAsync(Param("_InputTexBottom", ET::ETParamType::UrlInput, ET::ETTexturePtr(in.tb)));
                 },
                 [](const Inputs& in, int x, int y) { return Over(At(in.a, x, y), At(in.b, x, y)); },
                 {"_InputTexTop", "_InputTexBottom"}});
    // Both versions of the overlay must give the same image from the same parameters, so they
    // share one expectation. Here 0_5_1 is loaded and fed by name; its typed setters have tests of
    // their own below.
    for (const char* key : {"0_5_0", "0_5_1"})
        c.push_back({std::string("overlay_on_colour_") + key, key,
                     [](ET::ETEffect& e, const Inputs& in) {
                         e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta));
                         e.UpdateEffectParameterAsync(Col("_Color", ToColor(kColour)));
                         e.UpdateEffectParameterAsync(Int("_FlipVertical", 1));
                     },
                     [](const Inputs& in, int x, int y) { return Over(At(in.a, x, 15 - y), kColour); }, {"_InputTex"}});
    // Expects transparent black rather than the marker that RenderOnce fills in first, so an
    // effect that merely skips drawing fails.
    c.push_back({"text_holder_clears", "0_6_0",
                 [](ET::ETEffect& e, const Inputs&) {
                     e.UpdateEffectParameterAsync(Param("_TextContent", ET::ETParamType::String, std::string("abc")));
                 },
                 [](const Inputs&, int, int) { return RGBA{}; }, {}});
    c.push_back({"three_d_passes_through", "0_7_0",
                 [](ET::ETEffect& e, const Inputs& in) { e.UpdateEffectParameterAsync(Tex("_InputTex", in.ta)); },
                 [](const Inputs& in, int x, int y) { return At(in.a, x, y); }, {"_InputTex"}, 0, true});
    c.push_back({"float_alpha_divides_by_count", "0_8_0",
                 [](ET::ETEffect& e, const Inputs& in) {
                     // The accumulated values go up to 4, which an 8-bit texture would clamp to 1
                     // before the division could happen.
                     auto acc = orvik::gpu::Texture2D::Create(kW, kH, orvik::gpu::TextureFormat::RGBAFloat);
                     acc->setFilterMode(orvik::gpu::FilterMode::Point);
                     std::vector<orvik::Color> sum;
                     // Filled row by row with x running fastest, the order in which the pixels are
                     // read back for comparison.
                     for (int y = 0; y < kH; ++y)
                         for (int x = 0; x < kW; ++x) {
                             const RGBA p = At(in.a, x, y);
                             // A sum of four equal frames, alpha included. Example: 0.5 is stored
                             // as 2.0, and dividing by the count of 4 fed below returns 0.5.
                             sum.emplace_back(float(4 * p.r), float(4 * p.g), float(4 * p.b), float(4 * p.a));
                         }
                     acc->SetPixels(sum);
                     acc->Apply();
                     e.UpdateEffectParameterAsync(Tex("_InputTex", acc));
                     e.UpdateEffectParameterAsync(Dbl("_IntensityBlur", 4));
                 },
                 [](const Inputs& in, int x, int y) { return At(in.a, x, y); }, {"_InputTex"}});
    // Blend with area crop, without a clip transform: the dispatcher child gets the top directly.
    c.push_back({"crop_blend_identity_normal", "0_1_0",
                 [](ET::ETEffect& e, const Inputs& in) {
                     // The cast to a reference throws std::bad_cast if the factory returns another
                     // class, so a wrong registration fails loudly. Mode 0 is compared with
                     // NormalNoAlpha here, while the 0_1_1 rows use NormalAlpha for the same mode.
                     dynamic_cast<ET::ETEffect_0_1_0_blend&>(e).SetupValues(0, 0.6, nullptr, ToRenderTexture(in.ta),
                                                                            ToRenderTexture(in.tb));
                 },
                 [](const Inputs& in, int x, int y) { return Blend(&ref::NormalNoAlpha, At(in.a, x, y), At(in.b, x, y), 0.6); },
                 {}});
    c.push_back({"crop_blend_identity_multiply", "0_1_0",
                 [](ET::ETEffect& e, const Inputs& in) {
                     auto clip = std::make_shared<Modrel::MdPlanClipTransformEntity>();
                     clip->TransformMatrixs = {Matrix4x4::identity};
                     clip->TransformMatrixsInverse = {Matrix4x4::identity};
                     // The effect holds the record weakly: the test keeps it alive through the render.
                     static std::shared_ptr<Modrel::MdPlanClipTransformEntity> keep;
                     // Each run replaces the record of the run before, which is harmless because
                     // that run has already rendered.
                     keep = clip;
                     // The mode passed here and the template argument of SeparableOf in the
                     // expectation must be the same number.
                     dynamic_cast<ET::ETEffect_0_1_0_blend&>(e).SetupValues(11, 0.7, clip, ToRenderTexture(in.ta),
                                                                            ToRenderTexture(in.tb));
                 },
                 [](const Inputs& in, int x, int y) {
                     return Blend(&ref::SeparableOf<11>, At(in.a, x, y), At(in.b, x, y), 0.7);
                 },
                 {}});
    c.push_back({"alpha_blend_normal", "0_1_1",
                 [](ET::ETEffect& e, const Inputs& in) {
                     dynamic_cast<ET::ETEffect_0_1_1_blend&>(e).SetupValues(0, 0.6, in.ta, in.tb, "");
                 },
                 [](const Inputs& in, int x, int y) { return Blend(&ref::NormalAlpha, At(in.a, x, y), At(in.b, x, y), 0.6); },
                 {}});
    c.push_back({"alpha_blend_from_keyframes", "0_1_1",
                 [](ET::ETEffect& e, const Inputs& in) {
                     std::map<std::string, ET::ETPackageParameterKeyframeValueEntity> param;
                     // Each entry carries its value in the field of its own type: the mode as an
                     // integer, the opacity as a double. Both entries are required;
                     // KeyframeFormNamesTheMissingEntry covers a map without the opacity.
                     param["_Mode"].pkgValue_Int = 22;
                     param["_Opacity"].pkgValue_Double = 0.5;
                     dynamic_cast<ET::ETEffect_0_1_1_blend&>(e).SetupValues(param, in.ta, in.tb, "");
                 },
                 [](const Inputs& in, int x, int y) {
                     return Blend(&ref::SeparableOf<22>, At(in.a, x, y), At(in.b, x, y), 0.5);
                 },
                 {}});
    return c;
}

// Points into the static table in Params() and owns nothing, which keeps the parameter cheap to
// copy for gtest.
struct Param_ {
    const RenderCase* c;
    bool swapped;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Param_.
// Without it, failures would print the raw bytes of the struct, pointer included.
void PrintTo(const Param_& p, std::ostream* os) { *os << p.c->name << (p.swapped ? " swapped" : ""); }

std::vector<Param_> Params() {
    // Static because the returned parameters hold pointers to these elements for the whole run.
    // The vector must not grow after this point, since a reallocation would leave them dangling.
    static const std::vector<RenderCase> cases = Cases();
    std::vector<Param_> out;
    // Bound by reference so that &c is the address of the table element, not of a loop copy. The
    // 16 rows become 32 tests.
    for (const auto& c : cases)
        for (bool s : {false, true}) out.push_back({&c, s});
    return out;
}

class Cat0RenderTest : public ::testing::TestWithParam<Param_> {};

TEST_P(Cat0RenderTest, MatchesTheCpuExpectation) {
    const RenderCase& c = *GetParam().c;
    Inputs in;
    // Swapping the fixtures gives each one a turn as first input, so an effect that confuses its
    // two inputs, or suits just one image, is caught.
    in.a = Fixture(GetParam().swapped ? 1 : 0);
    in.b = Fixture(GetParam().swapped ? 0 : 1);
    in.ta = MakeTexture(in.a);
    in.tb = MakeTexture(in.b);
    auto effect = MakeLoaded(c.key);
    c.feed(*effect, in);
    const Pixels got = RenderOnce(*effect);
    if (c.exact) EXPECT_EQ(got, in.a) << "not a byte-exact copy";
    ExpectImage(got, Expected([&](int x, int y) { return c.want(in, x, y); }), c.name, kW, c.tolerance);
    ExpectInputsBlack(*effect, {});
    // Checked after the render: an input that no longer reads black shows that the effect still
    // has the caller's texture bound.
    for (const char* key : c.inputs) ExpectInputsBlack(*effect, {key});
    // A parent effect's dispatcher child forgets its inputs too.
    if (auto child = effect->GetCacheEffect("2_999_0")) {
        auto* dispatcher = dynamic_cast<ET::ETEffect_2_999_0_blend*>(child.get());
        // A fatal assertion, because the next line dereferences the pointer. GetEffect is the
        // blend the dispatcher handed the drawing to, where the two textures were bound.
        ASSERT_NE(dispatcher, nullptr);
        ExpectInputsBlack(*dispatcher->GetEffect(), {"_InputTexTop", "_InputTexBottom"});
    }
}

// gtest accepts only letters, digits and underscores in these names and needs them unique, so
// every case name must keep to that; hence "_swapped" here, but a space in PrintTo.
INSTANTIATE_TEST_SUITE_P(Category0, Cat0RenderTest, ::testing::ValuesIn(Params()),
                         [](const ::testing::TestParamInfo<Param_>& info) {
                             return info.param.c->name + (info.param.swapped ? "_swapped" : "");
                         });

// ---- input stage ---------------------------------------------------------------------------------

TEST(Cat0InputStage, PremultipliedStaysInTheEffectAndOtherIntegersReachTheMaterial) {
    for (const char* key : {"0_0_0", "0_0_2"}) {
        auto effect = MakeLoaded(key);
        const int id = ET::ETShaderFactory::P_Premultiplied;
        effect->SetupIntegerValue("_Premultiplied", id, 1);
        effect->SetupIntegerValue("_FlipVertical", ET::ETShaderFactory::P_FlipVertical, 1);
        // The material must stay at 0 because the effect keeps this flag for itself. The flip, set
        // through the same call, is the counter-check that other integers do get through.
        EXPECT_EQ(effect->GetMatInteger(id), 0) << key;
        EXPECT_EQ(effect->GetMatInteger(ET::ETShaderFactory::P_FlipVertical), 1) << key;
    }
    // The typed class is needed to read the kept value; the material cannot show where it went.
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
    // Half a turn mirrors both axes: output (0, 0) reads source (15, 15). An effect that treated
    // 180 like 360 and copied would fail here.
    ExpectImage(RenderOnce(*effect), Expected([&](int x, int y) { return At(px, 15 - x, 15 - y); }), "180");
}

// ---- blends through the dispatcher ---------------------------------------------------------------

TEST(Cat0CropBlend, WithoutTransformTakesNoTemporaryAndAsksForNoAlpha) {
    auto effect = MakeLoadedAs<ET::ETEffect_0_1_0_blend>("0_1_0");
    auto top = ToRenderTexture(MakeTexture(Fixture(0))), bottom = ToRenderTexture(MakeTexture(Fixture(1)));
    effect->SetupValues(21, 1.0, nullptr, top, bottom);
    // The image is not compared; the call is made for the checks inside RenderOnce on the status
    // and on held temporaries.
    RenderOnce(*effect);
    auto dispatcher = std::dynamic_pointer_cast<ET::ETEffect_2_999_0_blend>(effect->GetCacheEffect("2_999_0"));
    ASSERT_NE(dispatcher, nullptr);
    // The mode must arrive unchanged at the child, and the 0 for alpha below is what separates
    // this blend from an alpha-keeping one.
    EXPECT_EQ(dispatcher->CacheMode(), 21);
    EXPECT_EQ(dispatcher->UseAlpha(), 0);
    EXPECT_EQ(effect->EffectMode(), 21);
    EXPECT_DOUBLE_EQ(effect->EffectOpacity(), 1.0);
}

TEST(Cat0CropBlend, MovedLayerIsCroppedThroughItsInverseTransformFirst) {
    for (int order = 0; order < 2; ++order) {
        const Pixels topPx = Fixture(order), bottomPx = Fixture(1 - order);
        auto effect = MakeLoadedAs<ET::ETEffect_0_1_0_blend>("0_1_0");
        ET::ETEffect_Ability_FPS_Struct context;
        // Preview size and the clip's render size are both the size of the target, so a
        // translation by 8 moves the layer by exactly 8 pixels, half the width.
        context.PreviewSize = orvik::Vector2Int(kW, kH);
        effect->SetFPSParameter(context);
        auto clip = std::make_shared<Modrel::MdPlanClipTransformEntity>();
        clip->renderSize = ET::ETSizeEntity(kW, kH);
        // Both directions must be given and must agree, as the effect does not get one from the
        // other here. Example: output x = 10 reads source x = 10 - 8 = 2, while x = 3 would read
        // -5, outside the layer, and stays empty.
        clip->TransformMatrixs = {Matrix4x4::Translate(Vector3(8, 0, 0))};
        clip->TransformMatrixsInverse = {Matrix4x4::Translate(Vector3(-8, 0, 0))};
        // The local clip lives until the end of the loop body and so outlasts the render, which
        // the weak reference depends on.
        effect->SetupValues(0, 1.0, clip, ToRenderTexture(MakeTexture(topPx)), ToRenderTexture(MakeTexture(bottomPx)));
        const Pixels got = RenderOnce(*effect);
        // Mode 0 without alpha at full strength: the cropped top replaces the bottom.
        ExpectImage(got, Expected([&](int x, int y) { return x < 8 ? RGBA{} : At(topPx, x - 8, y); }),
                    "order " + std::to_string(order));
        ExpectInputsBlack(*effect, {"_InputTexTop", "_InputTexBottom"});
    }
}

TEST(Cat0CropBlend, DroppedClipTransformCountsAsIdentity) {
    auto effect = MakeLoadedAs<ET::ETEffect_0_1_0_blend>("0_1_0");
    const Pixels topPx = Fixture(0), bottomPx = Fixture(1);
    {
        auto clip = std::make_shared<Modrel::MdPlanClipTransformEntity>();
        clip->TransformMatrixs = {Matrix4x4::Translate(Vector3(8, 0, 0))};
        clip->TransformMatrixsInverse = {Matrix4x4::Translate(Vector3(-8, 0, 0))};
        effect->SetupValues(0, 1.0, clip, ToRenderTexture(MakeTexture(topPx)), ToRenderTexture(MakeTexture(bottomPx)));
    }  // the caller drops the record
    // By now the weak reference has expired. Had the translation survived, the left 8 columns
    // would be empty instead of showing the top.
    ExpectImage(RenderOnce(*effect), topPx, "unmoved top");
}

TEST(Cat0AlphaBlend, RenderBeforeSetupFailsWithTheDispatchersMissingModeAndHoldsNothing) {
    auto effect = MakeLoaded("0_1_1");
    auto out = MakeTarget();
    try {
        // Called directly rather than through RenderOnce, because GetResult throws and RenderOnce
        // would never reach its checks for held temporaries.
        effect->Render(nullptr, out).GetResult();
        FAIL() << "rendering without a mode succeeded";
    } catch (const std::runtime_error& e) {
        // The key contains the mode, which is -1 until SetupValues is called. The text is matched
        // literally, so a change to the message has to be made here too.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("没得这种效果 key=2_-1_0"));
    }
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
    EXPECT_EQ(HeldEffectTemporariesInPool(), 0);
}

TEST(Cat0AlphaBlend, KeyframeFormNamesTheMissingEntry) {
    auto effect = MakeLoadedAs<ET::ETEffect_0_1_1_blend>("0_1_1");
    std::map<std::string, ET::ETPackageParameterKeyframeValueEntity> param;
    param["_Mode"].pkgValue_Int = 0;
    EXPECT_THROW(
        {
            try {
                // The textures are null on purpose: the missing entry must be reported whatever
                // the other arguments are.
                effect->SetupValues(param, nullptr, nullptr, "");
            } catch (const std::invalid_argument& e) {
                EXPECT_THAT(e.what(), ::testing::HasSubstr("_Opacity"));
                // Rethrown so that the surrounding EXPECT_THROW still sees the exception; the
                // inner handler exists only to look at its message.
                throw;
            }
        },
        std::invalid_argument);
}

// ---- alpha overlay, second version -----------------------------------------------------------------

TEST(Cat0AlphaOverlay2, ModeOneDrawsTheInputAloneAtItsRenderSizeInTheCentre) {
    for (int order = 0; order < 2; ++order) {
        const Pixels px = Fixture(order);
        auto effect = MakeChildAs<ET::ETEffect_0_5_1_blendAlphaOverlay>("0_5_1");
        effect->SetupValuesMode1(0, ToRenderTexture(MakeTexture(px)), ET::ETSizeEntity(8, 8));
        EXPECT_EQ(effect->Mode(), 1);
        const Pixels got = RenderOnce(*effect);
        // The 16x16 input squeezed into the centre 8x8 quad; the rest cleared.
        ExpectImage(got, Expected([&](int x, int y) {
                        // The 8x8 quad in a 16x16 target starts at (16 - 8) / 2 = 4 and ends
                        // before 12. The target began as marker colour, so an uncleared border
                        // would show.
                        if (x < 4 || x >= 12 || y < 4 || y >= 12) return RGBA{};
                        // The centre of output pixel 4 falls at 0.5 / 8 * 16 = 1.0 in the source,
                        // on the edge between texels 0 and 1, and point sampling takes texel 1.
                        // Pixel 11 likewise reads texel 15.
                        return At(px, 2 * (x - 4) + 1, 2 * (y - 4) + 1);
                    }),
                    "order " + std::to_string(order));
        ExpectInputsBlack(*effect, {"_InputTex"});
    }
}

TEST(Cat0AlphaOverlay2, ModeOneWithoutSizeTakesTheInputsSizeAndModeZeroClearsIt) {
    const Pixels px = Fixture(1);
    auto effect = MakeChildAs<ET::ETEffect_0_5_1_blendAlphaOverlay>("0_5_1");
    // The first argument is the vertical flip, as the expectation with 15 - y shows. Leaving out
    // the size makes the setter use the input's own.
    effect->SetupValuesMode1(1, ToRenderTexture(MakeTexture(px)));
    EXPECT_EQ(effect->RenderSize(), ET::ETSizeEntity(kW, kH));
    ExpectImage(RenderOnce(*effect), Expected([&](int x, int y) { return At(px, x, 15 - y); }), "flipped copy");

    // Reuses the same effect on purpose: switching to mode 0 must drop the size and the flip left
    // over from mode 1.
    effect->SetupValuesMode0(0, ToRenderTexture(MakeTexture(px)), ToColor(kColour));
    EXPECT_EQ(effect->Mode(), 0);
    EXPECT_TRUE(effect->RenderSize().IsAnyZero());
    ExpectImage(RenderOnce(*effect), Expected([&](int x, int y) { return Over(At(px, x, y), kColour); }), "over colour");
}

// ---- colour sampler ------------------------------------------------------------------------------

TEST(Cat0FetchColour, EveryPixelGetsTheMeanOfTheRange) {
    // Left half red, right half blue; and the same mirrored.
    for (int order = 0; order < 2; ++order) {
        // Value-initialised to zero, so green, which the loop never writes, stays 0.
        Pixels px(static_cast<size_t>(kW * kH * 4));
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const size_t i = static_cast<size_t>((y * kW + x) * 4);
                // The second comparison inverts the first when order is 1. Example: x = 3 is red
                // in order 0 and blue in order 1.
                const bool red = (x < 8) != (order == 1);
                px[i] = red ? 255 : 0;
                px[i + 2] = red ? 0 : 255;
                px[i + 3] = 255;
            }
        auto effect = MakeLoadedAs<ET::ETEffect_0_10_0_FeatchColor>("0_10_0");
        effect->SetupValues(ToRenderTexture(MakeTexture(px)), Vector4(4, 8, 14, 2), 0.0f, 3);
        EXPECT_EQ(effect->GetMatInteger(ET::ETShaderFactory::P_Level), 3);
        EXPECT_EQ(effect->GetMatVector(ET::ETShaderFactory::P_InputTexSize), Vector4(kW, kH, 0, 0));
        // Mirroring the input swaps the shares of red and blue, so the sampled range cannot be
        // symmetric about the middle.
        const RGBA want = order == 0 ? RGBA{0.75, 0, 0.25, 1} : RGBA{0.25, 0, 0.75, 1};
        // The target is smaller than the input because each pixel should hold the same colour. The
        // last 4 is the image width for Compare, not the tolerance.
        ExpectImage(RenderOnce(*effect, 4, 4), Expected([&](int, int) { return want; }, 4, 4), "order", 4);
        ExpectInputsBlack(*effect, {"_InputTex"});
    }
}

// ---- related-parameter carriers --------------------------------------------------------------------

TEST(Cat0RelatedCarriers, ReportUnRenderAndLeaveTheOutputUntouched) {
    for (const char* key : {"0_159_0", "0_159_1"}) {
        for (int order = 0; order < 2; ++order) {
            auto effect = MakeLoaded(key);
            effect->UpdateEffectParameterAsync(Param("_RelatedParameters0", ET::ETParamType::RelatedParameters, 0.5));
            auto out = MakeTarget();
            // Filled with a real image instead of the marker; the exact comparison below then
            // shows that the effect neither cleared nor drew. RenderOnce would overwrite this
            // content.
            orvik::gpu::Graphics::Blit(MakeTexture(Fixture(order)), out);
            EXPECT_EQ(effect->Render(nullptr, out).GetResult(), ET::ETRenderStatus::UnRender) << key;
            EXPECT_EQ(orvik::gpu::ReadPixelsBlocking(*out), Fixture(order)) << key;
            EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
        }
    }
}

}  // namespace
