// Cell pattern 6_7_0, 6_7_1, 6_7_2: schemas, the pass of each style (the tube style through a
// temporary and the dual Kawase child), unsupported styles, the cell size on a grown canvas and
// its missing record, the canvas answer, the integrated evolution, SetupParams of a parent, and
// the pixels (variance, evolution, repeatability, inversion, contrast).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"
#include "effects/library/cat6_generate/cell/6_7_cellPattern/ETCellPatternEffect.h"
#include "support/EffectFamilyTestSupport.h"

namespace cell_pattern_test {
namespace {

using namespace efftest;
using ET::ETClipType;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using F = ET::ETShaderFactory;

// The tests that loop over this list hold for every version; behaviour that differs between
// versions is tested with the keys written out.
const char* const kKeys[] = {"6_7_0", "6_7_1", "6_7_2"};
// Turns "6_7_1" into "ETEffect_6_7_1_cellPattern", the name under which the draw recorder is
// expected to report the pattern's shader.
std::string ClassOf(const std::string& key) { return "ETEffect_" + key + "_cellPattern"; }

// ---- schema ---------------------------------------------------------------------------------------

std::vector<ParamSpec> CellParams(bool stretch) {
    // The defaults are in the form the check compares, not as the schema spells them: "1.0" there
    // is "1" here, and "0,0,0,0" is "(0, 0, 0, 0)".
    std::vector<ParamSpec> p = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入"},
        {"_InputTexNoise", ETParamType::UrlInput, "null", "随机纹理"},
        {"_Style", ETParamType::Int, "0", "样式", Style::List, 0, 0,
         {{"0-气泡", "0"}, {"1-晶体", "1"}, {"2-印板", "2"}, {"3-晶格化", "3"}, {"4-管状", "4"}}},
        {"_Contrast", ETParamType::Double, "1", "对比度", Style::Slider, 0, 2},
        {"_Diffusion", ETParamType::Double, "1", "分散", Style::Slider, 0, 1},
        {"_Size", ETParamType::Double, "0.03", "大小", Style::Slider, 0, 2},
        {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
        {"_Reverse", ETParamType::Int, "0", "反转", Style::List, 0, 0, {{"否", "0"}, {"是", "1"}}},
        {"_Speed", ETParamType::Double, "1", "速度", Style::Slider, 0, 5},
        {"_Phase", ETParamType::Double, "0", "初始值", Style::Slider, 0, 10},
    };
    // Indices 0 to 5 run from "_InputTex" to "_Size", so index 6 puts the stretch right before
    // "_Offset", as the real schema does.
    if (stretch) p.insert(p.begin() + 6, ParamSpec{"_Stretch", ETParamType::Vector4, "(1, 1, 1, 1)", "拉伸"});
    return p;
}

TEST(CellPattern, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"6_7_0", &ET::ETEffect_6_7_0_cellPattern::GetEffectDescription, "<6_7_0>[单元格图案]", 20231127,
                   CellParams(false)});
    ExpectKeySpec({"6_7_1", &ET::ETEffect_6_7_1_cellPattern::GetEffectDescription, "<6_7_1>[单元格图案]", 20231127,
                   CellParams(false)});
    ExpectKeySpec({"6_7_2", &ET::ETEffect_6_7_2_cellPattern::GetEffectDescription, "<6_7_2>[单元格图案][支持拉伸]",
                   20240304, CellParams(true)});
    // Only the two later versions take part in the canvas protocol.
    auto e0 = MakeLoaded("6_7_0");
    auto e1 = MakeLoaded("6_7_1");
    auto e2 = MakeLoaded("6_7_2");
    // A dynamic_cast gives null when the object's class does not implement the interface, so these
    // three lines test the inheritance itself.
    EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect*>(e0.get()), nullptr);
    EXPECT_NE(dynamic_cast<Modrel::IMdExpandSizeEffect*>(e1.get()), nullptr);
    EXPECT_NE(dynamic_cast<Modrel::IMdExpandSizeEffect*>(e2.get()), nullptr);
}

// ---- helpers ---------------------------------------------------------------------------------------

// The random picture as the host binds it (the engine's noise table, 256 x 256).
std::shared_ptr<orvik::gpu::Texture2D> NoisePicture() {
    // Each call builds a new texture from the same table, so two effects can have equal noise
    // without sharing a texture object.
    const auto& table = ET::ETMath::ImageData256x256();
    auto t = orvik::gpu::Texture2D::Create(256, 256);
    t->LoadRawTextureData(std::vector<std::uint8_t>(table.begin(), table.end()));
    t->Apply();
    return t;
}

// A frame context at `frame` of a 30 fps clip on a layer of `kind`, with "_Speed" keyframes.
void SetFrame(ET::ETEffect& e, std::int64_t frame, ETClipType kind, KeyFrames speed) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    // At 30 frames per second the 90 frames last three seconds, and with speed 1 the evolution at
    // frame 15 is 0.5.
    ctx.FPS = 30;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = 90;
    ctx.LayerType = kind;
    // The callback keeps the shared pointer, not a copy of the keyframes, so later edits to the
    // map are seen through it. Any name other than "_Speed" gets an empty map.
    ctx.GetAllKeyFramesByParam = [speed](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        if (asked == "_Speed")
            for (const auto& [i, v] : *speed) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

std::shared_ptr<Modrel::MdExpandSizeEntity> Record(int ori, int priv) {
    auto r = std::make_shared<Modrel::MdExpandSizeEntity>();
    // Integer arithmetic gives 1920 for 1080 but cuts 1000 down to 1777. This does no harm, as the
    // size correction reads only the x values.
    r->oriRenderSize = {ori, ori * 16 / 9};
    r->renderSize = {priv, priv * 16 / 9};
    r->privExpandedSize = {priv, priv * 16 / 9};
    r->expandedSize = {priv, priv * 16 / 9};
    return r;
}

// A root effect of the key fed like a host layer: input, noise picture, style, frame context on a
// text layer (no canvas record needed) at frame 0 with speed 1.
std::shared_ptr<ET::ETEffect> MakeCell(const std::string& key, int style, const Image& input = GradientFixture()) {
    // "_Size" is not set here, so it stays at the schema's 0.03, the number from which the
    // expected sizes and blur intensities below are worked out.
    auto e = MakeLoaded(key);
    SetTexture(*e, "_InputTex", MakeTexture(input));
    e->UpdateEffectParameterAsync(Param("_InputTexNoise", ETParamType::UrlInput, ET::ETTexturePtr(NoisePicture())));
    SetInt(*e, "_Style", style);
    SetFrame(*e, 0, ETClipType::TextLayer, ConstantKeyFrames(1.0, 90));
    return e;
}

std::string RenderError(ET::ETEffect& e, int w = 16, int h = 16) {
    auto out = MakeTarget(w, h);
    try {
        // Starting the render and fetching its result both happen inside the try, so an exception
        // from either becomes the returned text. An empty string means that the render went
        // through.
        e.Render(nullptr, out).GetResult();
    } catch (const std::exception& err) {
        return err.what();
    }
    return "";
}

Image RenderCell(ET::ETEffect& e, int w = 64, int h = 64) {
    auto out = MakeTarget(w, h);
    RenderInto(e, out);
    return ReadBack(*out);
}

double Variance(const Image& img, int c = 0) {
    // This is the population variance of one channel, divided by n. A flat picture gives 0, and
    // one that is half 0 and half 20 gives 100.
    const double n = img.w * img.h, mean = img.Sum(c) / n;
    double s = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) s += (img.at(x, y, c) - mean) * (img.at(x, y, c) - mean);
    return s / n;
}

// ---- passes --------------------------------------------------------------------------------------

// Styles 0 to 3 are one pass of their number into the output, whatever pass the caller asks for.
TEST(CellPattern, StylesZeroToThreeDrawThePassOfTheirNumberIntoTheOutput) {
    for (const char* key : kKeys)
        for (int style = 0; style <= 3; ++style) {
            SCOPED_TRACE(std::string(key) + " style " + std::to_string(style));
            auto e = MakeCell(key, style);
            // A target that is not square makes the ratio check meaningful: 24 / 16 is 1.5, which
            // neither a swapped nor an integer division would give.
            auto out = MakeTarget(24, 16);
            DrawRecorder rec;
            RenderInto(*e, out);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].shader, ClassOf(key));
            EXPECT_EQ(rec[0].pass, style);
            EXPECT_EQ(rec[0].target.id, out.get());
            EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 1.5f);
            // The blur child is created on demand, so it must not exist after a style that has no
            // use for it.
            EXPECT_EQ(e->GetCacheEffect("4_6_6"), nullptr);
        }
}

// Style 4: pass 4 into an output-sized temporary, then the dual Kawase child blurs that temporary
// into the output with the intensity 0.03 x 40 = 1.2 (one level of blur size 0.12).
TEST(CellPattern, TubeStyleDrawsPassFourIntoATemporaryAndBlursItIntoTheOutput) {
    for (const char* key : kKeys) {
        SCOPED_TRACE(key);
        auto e = MakeCell(key, 4);
        auto out = MakeTarget(32, 16);
        DrawRecorder rec;
        RenderInto(*e, out);
        // The blur may take several draws of its own, so the test asks for at least two and leaves
        // the exact number open.
        ASSERT_GE(rec.size(), 2u);
        EXPECT_EQ(rec[0].shader, ClassOf(key));
        EXPECT_EQ(rec[0].pass, 4);
        // The pattern must not land in the output directly, yet its target has to match the
        // output's size.
        EXPECT_NE(rec[0].target.id, out.get());
        EXPECT_EQ(rec[0].target.width, 32);
        EXPECT_EQ(rec[0].target.height, 16);
        const auto blurDraws = rec.DrawsOf("ETEffect_4_6_6_dualKawaseBlur");
        // Every draw after the first belongs to the blur. Together with the two checks below this
        // proves the chain: pattern to temporary, temporary to blur, and the last blur draw to the
        // output.
        ASSERT_EQ(blurDraws.size(), rec.size() - 1);
        EXPECT_EQ(blurDraws.front().Texture("_InputTex").id, rec[0].target.id);
        EXPECT_EQ(rec.Draws().back().target.id, out.get());
        auto blur = e->GetCacheEffect("4_6_6");
        ASSERT_NE(blur, nullptr);
        EXPECT_NEAR(blur->GetMatFloat(F::P_Intensity), 1.2f, 1e-6);
        EXPECT_EQ(blur->GetMatInteger(F::P_Iterations), 1);
        // Its blur size 1.2 / 10 = 0.12, drawn scaled by min(32, 16) / 480.
        EXPECT_NEAR(blur->GetMatFloat(F::P_BlurSize), 0.12 * 16 / 480, 1e-6);
    }
}

TEST(CellPattern, UnsupportedStylesFailAndDrawNothing) {
    for (const char* key : kKeys)
        for (int style : {5, -1, 100}) {
            SCOPED_TRACE(std::string(key) + " style " + std::to_string(style));
            auto e = MakeCell(key, style);
            DrawRecorder rec;
            EXPECT_EQ(RenderError(*e), "没有支持这种类型渲染");
            // The exception has to come before any drawing; a check made after the first pass
            // would leave a draw in the recorder.
            EXPECT_EQ(rec.size(), 0u);
        }
}

// ---- cell size on a grown canvas -------------------------------------------------------------------

// On a resource layer the later versions send _Size / (privExpandedSize.x / oriRenderSize.x);
// 6_7_0 and other layer kinds send it unchanged. The tube blur follows the corrected size.
TEST(CellPattern, LaterVersionsShrinkTheCellSizeByTheCanvasGrowthOnResourceLayers) {
    struct Case {
        const char* key;
        ETClipType kind;
        int ori, priv, style;
        double sent;  // _Size of the pattern pass
    };
    // The growth is 1620 / 1080 = 1.5 in most rows, so 0.03 becomes 0.02. Equal widths give 1 and
    // no change, and 4000 / 1000 = 4 gives 0.0075. The text and vector rows have a grown canvas
    // too, but must ignore it.
    const Case cases[] = {
        {"6_7_0", ETClipType::ResourceLayer, 1080, 1620, 0, 0.03},
        {"6_7_1", ETClipType::ResourceLayer, 1080, 1620, 0, 0.02},
        {"6_7_2", ETClipType::ResourceLayer, 1080, 1620, 2, 0.02},
        {"6_7_1", ETClipType::ResourceLayer, 1080, 1080, 1, 0.03},
        {"6_7_2", ETClipType::ResourceLayer, 1000, 4000, 3, 0.0075},
        {"6_7_1", ETClipType::TextLayer, 1080, 1620, 0, 0.03},
        {"6_7_2", ETClipType::VectorLayer, 1080, 1620, 0, 0.03},
        {"6_7_1", ETClipType::ResourceLayer, 1080, 1620, 4, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " kind " + std::to_string(int(c.kind)) + " style " + std::to_string(c.style));
        auto e = MakeCell(c.key, c.style);
        // This replaces the text layer context from MakeCell, under which the correction would
        // never run.
        SetFrame(*e, 0, c.kind, ConstantKeyFrames(1.0, 90));
        const auto record = Record(c.ori, c.priv);
        // The record is set for 6_7_0 as well, so its unchanged size shows that it ignores the
        // growth, not that it lacked the data.
        e->ExpandSize(record);
        // Twice: the corrected size is not divided again, the host writes _Size anew each frame.
        for (int round = 0; round < 2; ++round) {
            auto out = MakeTarget(16, 16);
            DrawRecorder rec;
            RenderInto(*e, out);
            ASSERT_GE(rec.size(), 1u);
            EXPECT_NEAR(rec[0].Float("_Size"), c.sent, 1e-7);
            // The blur takes the corrected size, so the expected intensity is 0.02 x 40 = 0.8 and
            // not 1.2.
            if (c.style == 4) { EXPECT_NEAR(e->GetCacheEffect("4_6_6")->GetMatFloat(F::P_Intensity), c.sent * 40, 1e-5); }
        }
    }
}

TEST(CellPattern, LaterVersionsOnAResourceLayerWithoutACanvasRecordFail) {
    for (const char* key : {"6_7_1", "6_7_2"}) {
        SCOPED_TRACE(key);
        auto e = MakeCell(key, 0);
        // No record is set after the switch to a resource layer, which is the one combination that
        // these two versions refuse.
        SetFrame(*e, 0, ETClipType::ResourceLayer, ConstantKeyFrames(1.0, 90));
        DrawRecorder rec;
        EXPECT_EQ(RenderError(*e), ET::ETDebug::AssertTag() + "LayerType=ResourceLayer 时ExpandSize 不能为空");
        EXPECT_EQ(rec.size(), 0u);
    }
    // Without the correction there is nothing to check.
    auto first = MakeCell("6_7_0", 0);
    // The same layer without a record renders here, because 6_7_0 never asks for the correction.
    SetFrame(*first, 0, ETClipType::ResourceLayer, ConstantKeyFrames(1.0, 90));
    EXPECT_EQ(RenderError(*first), "");
    // The layer kind is tested before the record is fetched, so a text layer renders without one
    // even in a version that corrects the size.
    auto text = MakeCell("6_7_1", 0);
    EXPECT_EQ(RenderError(*text), "");
}

TEST(CellPattern, ExpandLeavesTheCanvasAsTheEffectsBeforeLeftIt) {
    Modrel::MdExpandSizeEntity size;
    // All four sizes differ, so an answer taken from the wrong field of the record cannot pass.
    size.oriRenderSize = {1080, 1920};
    size.renderSize = {1200, 2000};
    size.privExpandedSize = {1620, 2880};
    size.expandedSize = {2000, 3000};
    auto e1 = MakeLoadedAs<ET::ETEffect_6_7_1_cellPattern>("6_7_1");
    auto e2 = MakeLoadedAs<ET::ETEffect_6_7_2_cellPattern>("6_7_2");
    // Each cast picks the interface part of an object that has two bases. The pointers own
    // nothing; e1 and e2 keep the effects alive during the loop.
    for (Modrel::IMdExpandSizeEffect* e : {static_cast<Modrel::IMdExpandSizeEffect*>(e1.get()),
                                           static_cast<Modrel::IMdExpandSizeEffect*>(e2.get())}) {
        const orvik::Vector2Int got = e->Expand(7, size);
        EXPECT_EQ(got.x, 1620);
        EXPECT_EQ(got.y, 2880);
    }
}

// ---- evolution ----------------------------------------------------------------------------------

// The keyframed speed summed over the frames before the current one, times 1/30 s; _Phase reaches
// the shader as itself, not added here.
TEST(CellPattern, EvolutionIsTheSpeedIntegratedOverTheFramesBefore) {
    auto stepped = std::make_shared<std::map<std::int64_t, double>>();
    // Frames 0 to 9 run at speed 2 and the remaining 80 at 0.5, so a sum that is off by one frame
    // at the step shows up.
    for (int i = 0; i < 90; ++i) (*stepped)[i] = i < 10 ? 2.0 : 0.5;
    struct Case {
        KeyFrames speed;
        std::int64_t frame;
        double evolution;
    };
    // Frame 0 has no frames before it and gives 0. Frame 20 gives (20 + 5) / 30, about 0.833.
    // Frame 10 gives 20 / 30, which shows that the 0.5 of the current frame is not counted.
    const Case cases[] = {
        {ConstantKeyFrames(1.0, 90), 0, 0.0},
        {ConstantKeyFrames(1.0, 90), 30, 1.0},
        {ConstantKeyFrames(1.0, 90), 15, 0.5},
        {stepped, 20, (10 * 2.0 + 10 * 0.5) / 30.0},
        {stepped, 10, 20.0 / 30.0},
    };
    for (const char* key : kKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " frame " + std::to_string(c.frame));
            auto e = MakeCell(key, 0);
            // A phase other than zero would shift the expected evolution by 2.5 if the effect
            // added it on the CPU side.
            SetDouble(*e, "_Phase", 2.5);
            SetFrame(*e, c.frame, ETClipType::TextLayer, c.speed);
            auto out = MakeTarget(8, 8);
            DrawRecorder rec;
            RenderInto(*e, out);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_NEAR(rec[0].Float("_Evolution"), c.evolution, 1e-6);
            EXPECT_FLOAT_EQ(rec[0].Float("_Phase"), 2.5f);
        }
}

// Changed keyframes are taken up on the next frame: the sums are rebuilt.
TEST(CellPattern, ChangedSpeedKeyframesRebuildTheEvolution) {
    auto speed = ConstantKeyFrames(1.0, 90);
    auto e = MakeCell("6_7_0", 1);
    // The same effect and the same keyframe map serve every call, so anything the integrator has
    // cached from an earlier call is still there when the next one starts.
    auto evolutionAt = [&](std::int64_t frame) {
        SetFrame(*e, frame, ETClipType::TextLayer, speed);
        auto out = MakeTarget(8, 8);
        DrawRecorder rec;
        RenderInto(*e, out);
        return rec[0].Float("_Evolution");
    };
    EXPECT_NEAR(evolutionAt(20), 20.0 / 30.0, 1e-6);
    // The values change in place while the map and its keys stay the same, so comparing pointers
    // or entry counts would miss the edit.
    for (auto& [i, v] : *speed) v = 3.0;
    // Twenty frames at speed 3 make 60 / 30 = 2; a stale sum would still give 0.667.
    EXPECT_NEAR(evolutionAt(20), 2.0, 1e-6);
    // Going back to frame 5 gives 15 / 30 = 0.5, so the result depends on the frame asked for and
    // not on the order of the draws.
    EXPECT_NEAR(evolutionAt(5), 0.5, 1e-6);
}

// ---- SetupParams of a parent --------------------------------------------------------------------

TEST(CellPattern, SetupParamsWritesEachArgumentToItsKeyAndTakesTheParentsIntegrator) {
    const auto input = MakeTexture(GradientFixture());
    const auto noise = NoisePicture();
    auto helper = std::make_shared<ET::ETEffectParamSumHelper>();
    helper->SetupValue(2.0);  // constant speed: 2 x nrfi / 30

    auto e1 = MakeLoadedAs<ET::ETEffect_6_7_1_cellPattern>("6_7_1");
    auto e2 = MakeLoadedAs<ET::ETEffect_6_7_2_cellPattern>("6_7_2");
    // The numbers differ from each other and from the defaults, so two swapped arguments or an
    // unwritten key would show in the recorded draw.
    e1->SetupParams(input, noise, 3, 1.25, 0.75, 0.05, {0.1f, 0.2f, 0.3f, 0.4f}, 1, 0.6, helper);
    e2->SetupParams(input, noise, 2, 1.5, 0.25, 0.04, {2.0f, 0.5f, 1.0f, 1.0f}, {-0.1f, 0.3f, 0, 0}, 0, 1.75, helper);
    for (ET::ETEffect* e : {static_cast<ET::ETEffect*>(e1.get()), static_cast<ET::ETEffect*>(e2.get())})
        SetFrame(*e, 15, ETClipType::TextLayer, ConstantKeyFrames(9.0, 90));  // its own keyframes are not read

    auto out = MakeTarget(16, 8);
    DrawRecorder rec;
    // DoBlit is called directly, as a parent does with a child. The pass argument 0 must lose to
    // the styles 3 and 2.
    EXPECT_EQ(e1->DoBlit(15, 15, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(e2->DoBlit(15, 15, out, 0), ET::ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 2u);

    const auto& d1 = rec[0];
    EXPECT_EQ(d1.pass, 3);
    EXPECT_EQ(d1.Texture("_InputTex").id, input.get());
    EXPECT_EQ(d1.Texture("_InputTexNoise").id, noise.get());
    EXPECT_EQ(d1.Int("_Style"), 3);
    EXPECT_FLOAT_EQ(d1.Float("_Contrast"), 1.25f);
    EXPECT_FLOAT_EQ(d1.Float("_Diffusion"), 0.75f);
    EXPECT_FLOAT_EQ(d1.Float("_Size"), 0.05f);
    EXPECT_EQ(d1.Vector("_Offset"), orvik::Vector4(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(d1.Int("_Reverse"), 1);
    EXPECT_FLOAT_EQ(d1.Float("_Phase"), 0.6f);
    EXPECT_NEAR(d1.Float("_Evolution"), 1.0, 1e-6);

    const auto& d2 = rec[1];
    EXPECT_EQ(d2.pass, 2);
    EXPECT_EQ(d2.Int("_Style"), 2);
    EXPECT_FLOAT_EQ(d2.Float("_Contrast"), 1.5f);
    EXPECT_FLOAT_EQ(d2.Float("_Diffusion"), 0.25f);
    EXPECT_FLOAT_EQ(d2.Float("_Size"), 0.04f);
    EXPECT_EQ(d2.Vector("_Stretch"), orvik::Vector4(2.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(d2.Vector("_Offset"), orvik::Vector4(-0.1f, 0.3f, 0, 0));
    EXPECT_EQ(d2.Int("_Reverse"), 0);
    EXPECT_FLOAT_EQ(d2.Float("_Phase"), 1.75f);
    EXPECT_NEAR(d2.Float("_Evolution"), 1.0, 1e-6);
    // Both effects hold the very same helper object, so one parent integrator can drive several
    // children.
    EXPECT_EQ(e1->SpeedHelper(), helper);
    EXPECT_EQ(e2->SpeedHelper(), helper);
}

// ---- pixels ---------------------------------------------------------------------------------------

// Every key and style at 64 x 64: a pattern with variance, the input not read (two fixtures give
// the same picture), equal frames give equal pictures and the evolution moves it.
TEST(CellPattern, PatternsVaryMoveWithTheEvolutionAndRepeat) {
    for (const char* key : kKeys)
        for (int style = 0; style <= 4; ++style) {
            SCOPED_TRACE(std::string(key) + " style " + std::to_string(style));
            // The two effects differ only in their input picture, so equal results prove that the
            // pattern does not depend on it.
            auto a = MakeCell(key, style, GradientFixture());
            auto b = MakeCell(key, style, BrightPixelFixture(16, 16, 3, 5));
            // Larger cells than the default 0.03 are used for the pixel checks at 64 x 64; in the
            // tube style the blur intensity rises with them to 0.2 x 40 = 8.
            for (auto* e : {a.get(), b.get()}) SetDouble(*e, "_Size", 0.2);
            const Image first = RenderCell(*a);
            // A variance of 100 is a standard deviation of 10 grey levels, which a flat or nearly
            // flat picture does not reach.
            EXPECT_GT(Variance(first), 100.0);
            EXPECT_EQ(RenderCell(*b), first);
            EXPECT_EQ(RenderCell(*a), first);
            // Frame 45 at speed 1 means an evolution of 1.5; nothing else about the effect
            // changes.
            SetFrame(*a, 45, ETClipType::TextLayer, ConstantKeyFrames(1.0, 90));
            EXPECT_GT(MaxDifference(RenderCell(*a), first), 40);
            SetFrame(*a, 0, ETClipType::TextLayer, ConstantKeyFrames(1.0, 90));
            // After the detour over frame 45 the first picture must come back exactly, so no state
            // from the later frame may leak into this one.
            EXPECT_EQ(RenderCell(*a), first);
        }
}

// _Reverse turns v into 1 - v; _Contrast c maps v to (v - 0.5) c + 0.5, so 0 leaves flat mid-grey.
TEST(CellPattern, ReverseAndContrastActOnTheGreyValue) {
    auto e = MakeCell("6_7_2", 1);
    SetDouble(*e, "_Size", 0.2);
    const Image plain = RenderCell(*e);
    SetInt(*e, "_Reverse", 1);
    const Image reversed = RenderCell(*e);
    // Parameters stay set between renders, so the inversion has to be switched off before the
    // contrast is measured on its own.
    SetInt(*e, "_Reverse", 0);
    SetDouble(*e, "_Contrast", 2.0);
    const Image strong = RenderCell(*e);
    SetDouble(*e, "_Contrast", 0.0);
    const Image flat = RenderCell(*e);
    int worstReverse = 0, worstContrast = 0, worstFlat = 0;
    for (int y = 0; y < plain.h; ++y)
        for (int x = 0; x < plain.w; ++x) {
            const double v = plain.at(x, y, 0) / 255.0;
            worstReverse = std::max(worstReverse, std::abs(reversed.at(x, y, 0) - (255 - plain.at(x, y, 0))));
            // A grey value of 0.7 gives 0.2 x 2 + 0.5 = 0.9, or 229.5 of 255. The clamp is needed
            // because values below 0.25 or above 0.75 leave the range that the picture can store.
            const double want = std::clamp((v - 0.5) * 2.0 + 0.5, 0.0, 1.0) * 255.0;
            worstContrast = std::max(worstContrast, int(std::lround(std::abs(strong.at(x, y, 0) - want))));
            // Mid-grey is 0.5 x 255 = 127.5, which can be stored as 127 or 128; the limit of 1
            // below accepts both.
            worstFlat = std::max(worstFlat, std::abs(flat.at(x, y, 0) - 128));
            EXPECT_EQ(plain.at(x, y, 3), 255);
        }
    EXPECT_LE(worstReverse, 1);
    // The expected value starts from a picture already rounded to whole levels. That error of up
    // to half a level doubles under contrast 2, and the second rounding adds to it, hence a limit
    // of 2 here and 1 for the others.
    EXPECT_LE(worstContrast, 2);
    EXPECT_LE(worstFlat, 1);
}

}  // namespace
}  // namespace cell_pattern_test
