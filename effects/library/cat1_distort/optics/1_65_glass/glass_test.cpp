// The glass 1_65_0: schema, the canvas it asks for, the smoothing radius, the glass picture by
// layer kind, the working frame, the temporaries' format (RG16, or RGBA8 where the device has no
// RG16), the two field paths, the placement of the glass, and the pixels on two fixtures against a
// CPU reference of the passes as the shader documents them (with the blur at 0, which copies).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/library/cat1_distort/optics/1_65_glass/ETEffect_1_65_0_glass.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/EffectFamilyTestSupport.h"

namespace glass_test {
namespace {

using namespace efftest;
using ET::ETClipType;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::GraphicsFormat;
using orvik::gpu::RecordedDraw;
using Glass = ET::ETEffect_1_65_0_glass;

// Draws are filtered by this name, which keeps the blur child's own draws out of the pass lists
// checked below.
const char* const kShader = "ETEffect_1_65_0_glass";

// Forces the RG16 answer for one scope. The destructor puts the device's own answer back even when
// an assertion leaves the test early, so later tests are not affected.
class RG16Override {
public:
    explicit RG16Override(std::optional<bool> v) { COMTextureHelper::OverrideSupportsRG16TextureForTesting(v); }
    ~RG16Override() { COMTextureHelper::OverrideSupportsRG16TextureForTesting(std::nullopt); }
};

// ---- fixtures and context -------------------------------------------------------------------------

// 64 x 48 background: colour ramps with a checker, opaque.
Image Background() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        const int k = ((x / 4 + y / 4) % 2) * 70;
        return {30 + x * 3, 40 + y * 4 + k, 180 - k, 255};
    });
}

// 96 x 72 gradient with a patterned alpha (a glass picture of its own coverage).
Image AlphaGradient() {
    // Alpha runs from 140 to 255, so the picture is covered everywhere but unevenly, which gives
    // the smoothing passes something to change.
    return MakeImage(96, 72, [](int x, int y) -> std::array<int, 4> {
        return {x * 2, y * 3, 200 - x, 140 + (x * 3 + y * 5) % 116};
    });
}

// The layer kind and layer input of the frame context. The host also hands the schema's second
// picture ("_InputTexTransform", which the effect replaces by the glass picture): a placeholder.
void SetLayer(ET::ETEffect& e, ETClipType type, std::shared_ptr<orvik::gpu::Texture> layerInput) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.LayerType = type;
    // With no layer input the callback stays unset, which is how the tests stage a missing
    // picture. The lambda holds a shared pointer, so the texture lives as long as the context
    // does.
    if (layerInput) ctx.GetLayerInputTexture = [layerInput] { return layerInput; };
    e.SetFPSParameter(ctx);
    SetTexture(e, "_InputTexTransform", MakeTexture(Flat(2, 2, {9, 9, 9, 9})));
}

// ow x oh is the layer's original size and pw x ph the canvas it has reached. Expand reads only
// the first, while DoBlit takes its working frame from privExpandedSize.
std::shared_ptr<Modrel::MdExpandSizeEntity> Record(int ow, int oh, int pw, int ph) {
    auto r = std::make_shared<Modrel::MdExpandSizeEntity>();
    r->oriRenderSize = {ow, oh};
    r->renderSize = {pw, ph};
    r->privExpandedSize = {pw, ph};
    r->expandedSize = {pw, ph};
    return r;
}

void SetColor(ET::ETEffect& e, const std::string& key, orvik::Color c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}
void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// Values as a parent hands them, straight into the effect's value operations (for DoBlit without
// the framework's render).
void Direct(ET::ETEffect& e, const std::string& key, double v) {
    e.SetupDoubleValue(key, orvik::gpu::Shader::PropertyToID(key), v);
}
void Direct(ET::ETEffect& e, const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& t) {
    e.SetupUrlInputValue(key, orvik::gpu::Shader::PropertyToID(key), t, "");
}

std::vector<RecordedDraw> GlassPasses(const DrawRecorder& rec) { return rec.DrawsOf(kShader); }
// Lists the glass shader's passes in draw order, so one comparison shows both which route ran and
// that its order held.
std::vector<int> PassOrder(const DrawRecorder& rec) {
    std::vector<int> out;
    for (const auto& d : GlassPasses(rec)) out.push_back(d.pass);
    return out;
}

// ---- schema, canvas, radius --------------------------------------------------------------------------

TEST(GlassSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"1_65_0", &Glass::GetEffectDescription, "<1_65_0>[玻璃]", 20240820,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"},
                           {"_InputTexTransform", ETParamType::RetainInput, "null", "纹理"},
                           {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.1, 10},
                           {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                           {"_Rotation", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
                           {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           {"_Radius", ETParamType::Double, "0.2", "半径", Style::Slider, 0.01, 1},
                           {"_BlurSize", ETParamType::Double, "20", "模糊", Style::Slider, 0, 200},
                           {"_Smooth", ETParamType::Double, "1", "扭曲", Style::Slider, 0, 1},
                           {"_SampleRange", ETParamType::Int, "2", "平滑采样", Style::Slider, 1, 20},
                           {"_Reflect", ETParamType::Double, "0.2", "折射", Style::Slider, 0, 1},
                           {"_Opacity", ETParamType::Double, "0.2", "不透明度", Style::Slider, 0, 1},
                           {"_Mirror", ETParamType::Double, "0.25", "反射", Style::Slider, 0, 10},
                           {"_Color", ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
                           {"_ColorA", ETParamType::Color, "RGBA(1, 1, 1, 1)", "高光色"},
                           {"_Intensity", ETParamType::Double, "1", "强度", Style::Slider, 0, 1},
                           {"_Angle", ETParamType::Double, "45", "角度", Style::Slider, 0, 90},
                           {"_Angle1", ETParamType::Double, "45", "角度1", Style::Slider, -360, 360}}});
}

TEST(GlassCanvas, ExpandDoublesTheLayersOwnSizeWhateverTheCanvasReached) {
    auto e = MakeLoadedAs<Glass>("1_65_0");
    struct Case {
        int ow, oh, reachedW, reachedH, w, h;
    };
    // Odd sizes, a canvas already larger than the target, and a single pixel. The second case
    // would give 600 x 600 if Expand started from the size reached.
    for (const Case& c : {Case{1079, 1921, 1079, 1921, 2158, 3842}, Case{100, 50, 300, 300, 200, 100},
                          Case{1, 1, 7, 9, 2, 2}}) {
        const auto r = Record(c.ow, c.oh, c.reachedW, c.reachedH);
        const orvik::Vector2Int got = e->Expand(0, *r);
        EXPECT_EQ(got.x, c.w) << c.ow;
        EXPECT_EQ(got.y, c.h) << c.oh;
    }
    const std::optional<orvik::Color> over = e->WillOverWriteEngineLayerInput();
    // The optional must hold a value before it is dereferenced below, hence ASSERT rather than
    // EXPECT.
    ASSERT_TRUE(over.has_value());
    EXPECT_EQ(over->r, 0.0f);
    EXPECT_EQ(over->g, 0.0f);
    EXPECT_EQ(over->b, 0.0f);
    EXPECT_EQ(over->a, 0.0f);
}

TEST(GlassRadius, SmoothingRadiusWholePixelsAndSteps) {
    struct Case {
        float radius;
        int w, h;
        float r, n, k;
    };
    // r = radius x 100 x max(w, h) / 960; n = floor(r); k = n / 50, at most 5, 1 below 2.
    const Case cases[] = {{0.2f, 2160, 3840, 80, 80, 1},   {0.01f, 480, 480, 0.5f, 0, 1},
                          {0.01f, 960, 960, 1, 1, 1},      {1, 1920, 1080, 200, 200, 4},
                          {1, 3840, 2160, 400, 400, 5},    {0.5f, 960, 540, 50, 50, 1},
                          {0.75f, 1280, 720, 100, 100, 2}, {0.3f, 1000, 1000, 31.25f, 31, 1}};
    // r is compared with float tolerance because it goes through a division, while n and k are
    // small whole numbers and compare exactly. Portrait 2160 x 3840 at 0.2 gives 20 x 3840 / 960 =
    // 80.
    for (const Case& c : cases) {
        const orvik::Vector4 v = Glass::SmoothingIterations(c.radius, c.w, c.h);
        EXPECT_FLOAT_EQ(v.x, c.r) << c.radius << " " << c.w;
        EXPECT_EQ(v.y, c.n) << c.radius << " " << c.w;
        EXPECT_EQ(v.z, c.k) << c.radius << " " << c.w;
        EXPECT_EQ(v.w, 0.0f);
    }
}

// ---- the glass picture ------------------------------------------------------------------------------

TEST(GlassPicture, WithoutAGlassPictureTheFrameFailsBeforeAnyTemporary) {
    auto tex = MakeTexture(Background());
    struct Case {
        ETClipType type;
        bool input;  // "_InputTex" set
    };
    // The text layer case lacks "_InputTex" as well, which pins the order of the checks: the
    // missing layer input is reported first.
    for (const Case& c : {Case{ETClipType::ResourceLayer, true}, Case{ETClipType::GroupLayer, true},
                          Case{ETClipType::TextLayer, false}}) {
        auto e = MakeLoaded("1_65_0");
        SetLayer(*e, c.type, nullptr);
        if (c.input) Direct(*e, "_InputTex", tex);
        auto out = MakeTarget(64, 48);
        DrawRecorder rec;
        try {
            e->DoBlit(0, 0, out, 0);
            // Reached only when DoBlit returns normally, so a silent success counts as a failure
            // too.
            ADD_FAILURE() << "no failure for layer kind " << static_cast<int>(c.type);
        } catch (const std::runtime_error& err) {
            EXPECT_STREQ(err.what(), "GetLayerInputTexture 获取到 null");
        }
        // Nothing drawn and nothing held shows that the exception left before the first temporary
        // was taken.
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

TEST(GlassPicture, OnAnAdjustmentLayerTheGlassIsTheInputItselfOtherwiseTheLayerInput) {
    auto in = MakeTexture(Background());
    // A size unlike the background's and plain white, so the two candidate pictures are different
    // texture objects and can be told apart by address.
    auto layer = MakeTexture(Flat(20, 10, {255, 255, 255, 255}));
    for (const ETClipType type : {ETClipType::AdjustmentLayer, ETClipType::ResourceLayer, ETClipType::TextLayer}) {
        auto e = MakeLoaded("1_65_0");
        SetLayer(*e, type, layer);
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(64, 48);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto passes = GlassPasses(rec);
        // The checks below index the first and last draw, which would be undefined on an empty
        // list.
        ASSERT_FALSE(passes.empty());
        EXPECT_EQ(passes[0].pass, 0);
        const orvik::gpu::Texture* glass = type == ETClipType::AdjustmentLayer
                                               ? static_cast<const orvik::gpu::Texture*>(in.get())
                                               : layer.get();
        // Compares identity rather than content. It also proves that the 2 x 2 placeholder set by
        // SetLayer has been replaced.
        EXPECT_EQ(passes[0].Texture("_InputTexTransform").id, glass);
        // The last pass draws over "_InputTex" again.
        EXPECT_EQ(passes.back().pass, 3);
        EXPECT_EQ(passes.back().Texture("_InputTex").id, in.get());
        EXPECT_EQ(passes.back().target.id, out.get());
    }
}

// ---- working frame, paths, formats -------------------------------------------------------------------

TEST(GlassFrame, AnExpandedResourceLayerWorksAtThePreviousCanvasAndSmoothsOverEightyPixels) {
    auto e = MakeLoaded("1_65_0");
    const auto record = Record(1080, 1920, 2160, 3840);  // the effect holds it weakly
    e->ExpandSize(record);
    // The layer picture, the input and the output all differ in size from the record, so a target
    // of 2160 x 3840 can only come from privExpandedSize.
    SetLayer(*e, ETClipType::ResourceLayer, MakeTexture(Flat(10, 20, {255, 255, 255, 255})));
    Direct(*e, "_InputTex", MakeTexture(Background()));
    // On the longer side of 3840 this gives r = 0.2 x 100 x 3840 / 960 = 80. 80 / 50 cuts to 1, so
    // k is 1.
    Direct(*e, "_Radius", 0.2);
    Direct(*e, "_BlurSize", 0);
    auto out = MakeTarget(54, 96);
    DrawRecorder rec;
    ASSERT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    EXPECT_EQ(PassOrder(rec), (std::vector<int>{0, 1, 2, 3}));
    const auto passes = GlassPasses(rec);
    EXPECT_EQ(passes[0].target.width, 2160);
    EXPECT_EQ(passes[0].target.height, 3840);
    const orvik::Vector4 it = passes[1].Vector("_Iterations");
    EXPECT_FLOAT_EQ(it.x, 80.0f);
    EXPECT_FLOAT_EQ(it.y, 80.0f);
    EXPECT_FLOAT_EQ(it.z, 1.0f);
    EXPECT_FLOAT_EQ(it.w, 0.0f);
    // Pass 1 smooths the field into a second temporary, which pass 2 combines into the first.
    EXPECT_EQ(passes[1].Texture("_InputTex1").id, passes[0].target.id);
    EXPECT_EQ(passes[2].target.id, passes[0].target.id);
    EXPECT_EQ(passes[2].Texture("_InputTex1").id, passes[1].target.id);
    EXPECT_EQ(passes[3].Texture("_InputTex1").id, passes[0].target.id);
}

TEST(GlassFrame, WithoutAWholePixelOfRadiusThePassFourPathRuns) {
    // 0.01 on 480 x 480: r = 0.5, n = 0 (pass 4); on 960 x 960: r = 1 (passes 1 and 2).
    for (const int side : {480, 960}) {
        auto e = MakeLoaded("1_65_0");
        SetLayer(*e, ETClipType::GroupLayer, MakeTexture(Flat(8, 8, {255, 255, 255, 255})));
        Direct(*e, "_InputTex", MakeTexture(Flat(side, side, {50, 60, 70, 255})));
        // In single precision 0.01 x 100 comes to exactly 1, so at 960 pixels n is 1 rather than
        // 0. That makes 960 the smallest side that takes the smoothing route at this radius.
        Direct(*e, "_Radius", 0.01);
        Direct(*e, "_BlurSize", 0);
        auto out = MakeTarget(32, 32);
        DrawRecorder rec;
        ASSERT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        const auto passes = GlassPasses(rec);
        if (side == 480) {
            ASSERT_EQ(PassOrder(rec), (std::vector<int>{0, 4, 3}));
            // The blur child copies the field (blur 0) into the second temporary; pass 4 combines
            // the field and that copy into a third, which pass 3 reads.
            EXPECT_EQ(passes[1].Texture("_InputTexTransform").id, passes[0].target.id);
            // The blurred copy must be a texture of its own, since pass 4 reads it next to the
            // field.
            EXPECT_NE(passes[1].Texture("_InputTex1").id, passes[0].target.id);
            EXPECT_EQ(passes[2].Texture("_InputTex1").id, passes[1].target.id);
        } else {
            EXPECT_EQ(PassOrder(rec), (std::vector<int>{0, 1, 2, 3}));
        }
        // A group layer without a record works at the input's size, not at that of the 8 x 8 glass
        // or the 32 x 32 target.
        EXPECT_EQ(passes[0].target.width, side);
    }
}

TEST(GlassFrame, TheFieldIsTwoChannelWhereTheDeviceRendersRG16ElseFourChannel) {
    for (const bool rg16 : {true, false}) {
        // Created inside the loop so that each turn starts from its own forced answer, and set
        // before the render that asks for the format.
        RG16Override override(rg16);
        auto e = MakeLoaded("1_65_0");
        SetLayer(*e, ETClipType::GroupLayer, MakeTexture(Flat(8, 8, {255, 255, 255, 255})));
        // 960 pixels with radius 0.01 gives n = 1, so passes 0, 1 and 2 all draw into temporaries
        // whose format can be checked.
        SetTexture(*e, "_InputTex", MakeTexture(Flat(960, 960, {50, 60, 70, 255})));
        SetDouble(*e, "_Radius", 0.01);
        auto out = MakeTarget(32, 32);
        DrawRecorder rec;
        RenderInto(*e, out);
        const GraphicsFormat want = rg16 ? GraphicsFormat::R8G8_UNorm : GraphicsFormat::R8G8B8A8_UNorm;
        std::set<const orvik::gpu::Texture*> temps;
        for (const auto& d : GlassPasses(rec)) {
            if (d.pass == 3) continue;  // the output
            EXPECT_EQ(d.target.format, want) << "pass " << d.pass;
            temps.insert(d.target.id);
        }
        // Three field passes but two targets: pass 2 writes back into the texture of pass 0. The
        // third temporary is drawn by the blur child, so it does not appear in this list.
        EXPECT_EQ(temps.size(), 2u);
    }
}

// ---- placement -------------------------------------------------------------------------------------------

TEST(GlassPlacement, TheFieldIsFittedAndTheGlassPlacedByTheUsersValues) {
    struct Case {
        const char* name;
        ETClipType type;
        int inW, inH, srcW, srcH;
        float fitX, fitY, t;
    };
    // f = 64 / 48 = 1.3333; src 20 x 10: g = 2 (f <= g: (0.8, 0.8 f / g)); src 10 x 20: g = 0.5
    // (f > g: (0.8 g / f, 0.8)). Scale 1.5: t = 1.875, halved on a resource layer.
    const Case cases[] = {
        {"wideGlass", ETClipType::GroupLayer, 64, 48, 20, 10, 0.8f, 0.8f * (64.0f / 48.0f) / 2.0f, 1.875f},
        {"tallGlass", ETClipType::TextLayer, 64, 48, 10, 20, 0.8f * 0.5f / (64.0f / 48.0f), 0.8f, 1.875f},
        {"resourceHalved", ETClipType::ResourceLayer, 64, 48, 20, 10, 0.8f, 0.8f * (64.0f / 48.0f) / 2.0f, 0.9375f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("1_65_0");
        SetLayer(*e, c.type, MakeTexture(Flat(c.srcW, c.srcH, {255, 255, 255, 255})));
        SetTexture(*e, "_InputTex", MakeTexture(Flat(c.inW, c.inH, {50, 60, 70, 255})));
        SetDouble(*e, "_Scale", 1.5);
        SetVector(*e, "_Stretch", {1.2f, 0.8f, 0, 0});
        SetVector(*e, "_Offset", {0.1f, -0.2f, 0, 0});
        SetDouble(*e, "_Rotation", 30);
        auto out = MakeTarget(c.inW, c.inH);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto passes = GlassPasses(rec);
        // Even the shorter route has three glass passes (0, 4, 3), so the first and last draws are
        // distinct.
        ASSERT_GE(passes.size(), 3u);
        // Worked out in float like the effect itself, so the ratios agree within the tolerance of
        // EXPECT_FLOAT_EQ.
        const float f = static_cast<float>(c.inW) / c.inH, g = static_cast<float>(c.srcW) / c.srcH;
        const orvik::Vector4 fit = passes[0].Vector("_Stretch");
        EXPECT_FLOAT_EQ(fit.x, c.fitX);
        EXPECT_FLOAT_EQ(fit.y, c.fitY);
        EXPECT_FLOAT_EQ(fit.z, f);
        EXPECT_FLOAT_EQ(fit.w, g);
        EXPECT_EQ(passes[0].Vector("_Offset").x, 0.0f);
        EXPECT_EQ(passes[0].Vector("_Offset").y, 0.0f);
        EXPECT_EQ(passes[0].Float("_Rotation"), 0.0f);
        // The first pass must show the neutral placement and the last one the user's. Together
        // they prove that the values overwritten for the field were saved and restored.
        const RecordedDraw& last = passes.back();
        const orvik::Vector4 placed = last.Vector("_Stretch");
        EXPECT_FLOAT_EQ(placed.x, c.t * 1.2f);
        EXPECT_FLOAT_EQ(placed.y, c.t * 0.8f);
        EXPECT_FLOAT_EQ(placed.z, f);
        EXPECT_FLOAT_EQ(placed.w, g);
        EXPECT_FLOAT_EQ(last.Vector("_Offset").x, 0.1f);
        EXPECT_FLOAT_EQ(last.Vector("_Offset").y, -0.2f);
        EXPECT_FLOAT_EQ(last.Float("_Rotation"), 30.0f);
    }
}

TEST(GlassPlacement, ScaleOneOnAResourceLayerIsFiveEighthsOfTheStretchElsewhereFiveQuarters) {
    for (const ETClipType type : {ETClipType::ResourceLayer, ETClipType::GroupLayer, ETClipType::AdjustmentLayer}) {
        auto e = MakeLoaded("1_65_0");
        auto layer = MakeTexture(Flat(20, 10, {255, 255, 255, 255}));
        SetLayer(*e, type, layer);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(64, 48, {50, 60, 70, 255})));
        SetVector(*e, "_Stretch", {2.0f, 0.4f, 0, 0});
        auto out = MakeTarget(64, 48);
        DrawRecorder rec;
        RenderInto(*e, out);
        const orvik::Vector4 placed = GlassPasses(rec).back().Vector("_Stretch");
        // With the stretch (2, 0.4) the resource layer gets (1.25, 0.25) and the other kinds (2.5,
        // 0.5).
        const float t = type == ETClipType::ResourceLayer ? 0.625f : 1.25f;
        EXPECT_FLOAT_EQ(placed.x, t * 2.0f) << static_cast<int>(type);
        EXPECT_FLOAT_EQ(placed.y, t * 0.4f) << static_cast<int>(type);
    }
}

// ---- pixels ------------------------------------------------------------------------------------------------

// Straight RGBA in 0..1 of a w x h field or picture, read bilinearly with clamped edges.
struct Plane {
    int w = 0, h = 0;
    std::vector<std::array<double, 4>> px;
    // Clamping repeats the edge pixel outside the plane: at(-1, y) returns at(0, y).
    std::array<double, 4> at(int x, int y) const {
        return px[static_cast<size_t>(std::clamp(y, 0, h - 1) * w + std::clamp(x, 0, w - 1))];
    }
    std::array<double, 4> sample(double u, double v) const {
        // Pixel centres sit at half steps, hence the -0.5. In a plane 64 wide, u = 0.5 gives x =
        // 31.5, an even mix of columns 31 and 32, while u = 31.5 / 64 returns column 31 alone.
        const double x = u * w - 0.5, y = v * h - 0.5;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        std::array<double, 4> r{};
        for (int c = 0; c < 4; ++c)
            r[c] = (at(x0, y0)[c] * (1 - fx) + at(x0 + 1, y0)[c] * fx) * (1 - fy) +
                   (at(x0, y0 + 1)[c] * (1 - fx) + at(x0 + 1, y0 + 1)[c] * fx) * fy;
        return r;
    }
};

// Pushes the rows from top to bottom, the layout that Plane::at indexes, and scales bytes to 0..1.
Plane ToPlane(const Image& img) {
    Plane p{img.w, img.h, {}};
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            p.px.push_back({img.at(x, y, 0) / 255.0, img.at(x, y, 1) / 255.0, img.at(x, y, 2) / 255.0,
                            img.at(x, y, 3) / 255.0});
    return p;
}

// Imitates storing a value in an 8-bit channel between passes: 0.5 becomes 127.5, rounds to 128
// and comes back as 128 / 255. Without it the reference would carry more precision than the
// textures do.
double Quantise(double v) { return std::round(std::clamp(v, 0.0, 1.0) * 255) / 255; }

// f is the aspect ratio of the frame, sx and sy the size of the glass as a share of it, ox and oy
// its shift from the centre, and rot its turn in degrees.
struct Placement {
    double f, sx, sy, ox, oy, rot;
};

// Maps a frame position to a position on the glass by undoing shift, turn and size in that order.
// x is multiplied by f for the turn and divided by it afterwards, so the turn keeps its shape on a
// wide frame. With sx = 0.8 and no shift or turn, u = 0.1 gives -0.4 / 0.8 + 0.5 = 0, the glass's
// left edge.
std::array<double, 2> GlassUv(double u, double v, const Placement& p) {
    const double a = -p.rot * M_PI / 180;
    double x = (u - 0.5 - p.ox) * p.f, y = v - 0.5 - p.oy;
    const double rx = std::cos(a) * x - std::sin(a) * y, ry = std::sin(a) * x + std::cos(a) * y;
    return {rx / p.f / p.sx + 0.5, ry / p.sy + 0.5};
}
// Both edges count as inside, so positions of exactly 0 and 1 still belong to the glass.
bool Inside(const std::array<double, 2>& uv) { return uv[0] >= 0 && uv[1] >= 0 && uv[0] <= 1 && uv[1] <= 1; }

// The defaults match the schema's, so a test needs to set only the fields that it wants to differ.
struct Shading {
    double smooth = 1, reflect = 0.2, opacity = 0.2, mirror = 0.25, intensity = 1, angle = 45, angle1 = 45;
    int sampleRange = 2;
    orvik::Color color{1, 1, 1, 1}, colorA{1, 1, 1, 1};
};

// The picture of the passes with the blur at 0 (a copy): field, optional smoothing (n whole
// pixels, k steps), combination 0.5 (s + b), and the glass over the background.
Image ReferenceGlass(const Image& in, const Image& glass, const Placement& fit, const Placement& placed, int n, int k,
                     const Shading& s) {
    const Plane bg = ToPlane(in), src = ToPlane(glass);
    const int w = in.w, h = in.h;
    Plane field{w, h, {}};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto gu = GlassUv((x + 0.5) / w, (y + 0.5) / h, fit);
            // Only the glass picture's alpha enters the field; its colours play no part. Positions
            // off the glass count as 0, not as a repeated edge.
            const double a = Inside(gu) ? Quantise(src.sample(gu[0], gu[1])[3]) : 0;
            field.px.push_back({a, a, 0, 1});
        }
    // For n = 0 the field is already the answer: the blur at 0 is a copy, and the mean of two
    // equal values is that value.
    Plane combined = field;
    if (n >= 1) {
        // The taps lie step pixels apart and reach k steps to each side. With n = 10 and k = 1
        // that is 3 x 3 taps at -10, 0 and 10.
        const int step = n / k;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double m = 0;
                for (int j = -k; j <= k; ++j)
                    for (int i = -k; i <= k; ++i) m += field.at(x + i * step, y + j * step)[0];
                // The mean over (2k + 1) squared taps, 9 for k = 1, is rounded as the smoothing
                // target would store it.
                m = Quantise(m / ((2 * k + 1) * (2 * k + 1)));
                // With the blur at 0 the blurred copy equals the unsmoothed field, so it is read
                // straight from there.
                const double b = field.at(x, y)[0];
                combined.px[static_cast<size_t>(y * w + x)] = {Quantise(0.5 * (m + b)), b, 0, 1};
            }
    }
    // Returns 0 off the field instead of repeating its edge. That drop is what gives the finite
    // differences below a slope at the border.
    auto fieldAt = [&](double u, double v) { return Inside({u, v}) ? combined.sample(u, v)[0] : 0.0; };
    // Offsets of sampleRange pixels, written as a share of the frame: 2 pixels in a width of 64
    // are 0.03125.
    const double ex = s.sampleRange / static_cast<double>(w), ey = s.sampleRange / static_cast<double>(h);
    return MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
        const double u = (x + 0.5) / w, v = (y + 0.5) / h;
        const auto fu = GlassUv(u, v, placed);
        const double c = fieldAt(fu[0], fu[1]);
        // Half the difference across the pixel, so a step from 0 to 1 gives 0.5, the largest slope
        // possible. Flat coverage gives 0 and thus neither shift nor shading.
        const double dx = 0.5 * (fieldAt(fu[0] + ex, fu[1]) - fieldAt(fu[0] - ex, fu[1]));
        const double dy = 0.5 * (fieldAt(fu[0], fu[1] + ey) - fieldAt(fu[0], fu[1] - ey));
        // The slope shifts the background read by at most 0.1 x 0.5 = 0.05 of the frame when
        // smooth is 1, which is 3.2 pixels at a width of 64.
        const auto b = bg.sample(u - 0.1 * s.smooth * dx, v - 0.1 * s.smooth * dy);
        // angle1 turns the light within the picture plane and angle lowers its effect through the
        // cosine: full at 0, gone at 90.
        const double a1 = s.angle1 * M_PI / 180, el = std::cos(s.angle * M_PI / 180);
        const double shade = std::clamp(10 * (dx * std::cos(a1) * el + dy * std::sin(a1) * el), -1.0, 1.0);
        // The sign of shade decides between light and dark. One of the two maxima is always 0, so
        // a pixel is never brightened and darkened at once.
        const double highlight = std::max(shade, 0.0) * s.mirror * s.intensity;
        const double dark = std::max(-shade, 0.0) * s.reflect;
        const double tint[3] = {s.color.r, s.color.g, s.color.b}, hi[3] = {s.colorA.r, s.colorA.g, s.colorA.b};
        std::array<int, 4> out{};
        for (int ch = 0; ch < 3; ++ch) {
            // Opacity moves the colour towards the tint: at 0 the background stays, at 1 the tint
            // replaces it.
            const double t = b[ch] + (tint[ch] - b[ch]) * s.opacity;
            const double g = std::clamp(t * (1 - dark) + hi[ch] * highlight, 0.0, 1.0);
            // The coverage c blends the shaded glass over the background read. At c = 0 the
            // shading vanishes, though a slope next to the border may still have shifted that
            // read.
            out[ch] = static_cast<int>(std::lround((b[ch] + (g - b[ch]) * c) * 255));
        }
        // Alpha can only rise, by c x opacity of what is missing, so an opaque background stays at
        // 255.
        out[3] = static_cast<int>(std::lround((b[3] + (1 - b[3]) * c * s.opacity) * 255));
        return out;
    });
}

// Sends everything that ReferenceGlass takes from Shading, so both sides work from the same
// values. Placement, radius and blur are left for the caller to set.
void SetShading(ET::ETEffect& e, const Shading& s) {
    SetDouble(e, "_Smooth", s.smooth);
    SetDouble(e, "_Reflect", s.reflect);
    SetDouble(e, "_Opacity", s.opacity);
    SetDouble(e, "_Mirror", s.mirror);
    SetDouble(e, "_Intensity", s.intensity);
    SetDouble(e, "_Angle", s.angle);
    SetDouble(e, "_Angle1", s.angle1);
    SetInt(e, "_SampleRange", s.sampleRange);
    SetColor(e, "_Color", s.color);
    SetColor(e, "_ColorA", s.colorA);
}

TEST(GlassPixels, AnOpaquePaneOnAResourceLayerMatchesTheCpuPasses) {
    // 64 x 48 background, glass picture 20 x 10 (g = 2), radius 0.01: r = 0.0667, n = 0 (pass 4);
    // on the resource layer scale 1 gives 0.625 x the stretch (1.1, 0.9).
    const Image in = Background(), glass = Flat(20, 10, {255, 255, 255, 255});
    Shading s;
    // Stronger than the defaults on purpose: the strong tint, highlight and darkening stand well
    // clear of the tolerance of 3 levels.
    s.opacity = 0.5;
    s.color = {0.2f, 0.9f, 0.5f, 1};
    s.colorA = {1, 0.8f, 0.2f, 1};
    s.mirror = 2;
    s.reflect = 0.6;
    auto e = MakeLoaded("1_65_0");
    SetLayer(*e, ETClipType::ResourceLayer, MakeTexture(glass));
    SetDouble(*e, "_Radius", 0.01);
    SetDouble(*e, "_BlurSize", 0);
    SetVector(*e, "_Stretch", {1.1f, 0.9f, 0, 0});
    // Moves the centre of the pane to (0.55 x 64, 0.6 x 48) = (35.2, 28.8), so pixel (34, 28)
    // checked below lies close to its middle.
    SetVector(*e, "_Offset", {0.05f, 0.1f, 0, 0});
    SetDouble(*e, "_Rotation", 20);
    SetShading(*e, s);
    const Image got = RenderRoot(*e, in);
    const double f = 64.0 / 48.0;
    // The fit follows the f <= g case, (0.8, 0.8 x 1.3333 / 2) = (0.8, 0.5333). The trailing 0 and
    // 1 are n and k for this radius.
    const Image want = ReferenceGlass(in, glass, {f, 0.8, 0.8 * f / 2, 0, 0, 0},
                                      {f, 0.625 * 1.1, 0.625 * 0.9, 0.05, 0.1, 20}, 0, 1, s);
    EXPECT_LE(MaxDifference(got, want), 3);
    // The pane is there: the middle is tinted, a corner is the background.
    EXPECT_NE(got.at(34, 28, 1), in.at(34, 28, 1));
    EXPECT_EQ(got.at(1, 1, 0), in.at(1, 1, 0));
}

TEST(GlassPixels, ASmoothedPaneOfTheInputOnAnAdjustmentLayerMatchesTheCpuPasses) {
    // 96 x 72, the glass is the input (its own alpha as coverage), radius 1: r = 10, n = 10, k = 1
    // (passes 1 and 2: 3 x 3 taps 10 pixels apart); scale 0.6 -> t = 0.75.
    const Image in = AlphaGradient();
    Shading s;
    s.opacity = 0.7;
    s.color = {0.9f, 0.1f, 0.3f, 1};
    s.sampleRange = 3;
    s.angle1 = -120;
    s.angle = 30;
    s.smooth = 0.5;
    auto e = MakeLoaded("1_65_0");
    // No layer input is given, so the render succeeds only if the adjustment layer really takes
    // the input as its glass.
    SetLayer(*e, ETClipType::AdjustmentLayer, nullptr);
    SetDouble(*e, "_Radius", 1);
    SetDouble(*e, "_BlurSize", 0);
    SetDouble(*e, "_Scale", 0.6);
    SetShading(*e, s);
    const Image got = RenderRoot(*e, in);
    const double f = 96.0 / 72.0;
    // Glass and frame share one aspect ratio, so the fit is 0.8 on both axes. The arguments 10 and
    // 1 are n and k: 100 x 96 / 960 = 10, and 10 / 50 cuts to 0, which is lifted to 1.
    const Image want =
        ReferenceGlass(in, in, {f, 0.8, 0.8, 0, 0, 0}, {f, 0.75, 0.75, 0, 0, 0}, 10, 1, s);
    EXPECT_LE(MaxDifference(got, want), 3);
    // Guards against both sides agreeing on an untouched picture.
    EXPECT_NE(got, in);
}

}  // namespace
}  // namespace glass_test
