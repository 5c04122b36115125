// Advanced shadow 5_33_0: schema, the three layer paths (texture, vector / text, adjustment),
// the working size and the shadow textures' sizes, the mapped values sent to the shader, the
// children it runs, the canvas growth, and the shadow's placement and composition against a CPU
// reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"
#include "effects/library/cat5_key/5_33_advancedShadow/ETEffect_5_33_0_advancedShadow.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace advanced_shadow_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using Shadow = ET::ETEffect_5_33_0_advancedShadow;
const char* const kShader = "ETEffect_5_33_0_advancedShadow";

// 0.1 x 100^((v - 1) / 99), the geometric map of 1..100 onto 0.1..10.
double Map10(double v) { return 0.1 * std::pow(100.0, (v - 1.0) / 99.0); }

void SetColor(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}
void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

void SetLayer(ET::ETEffect& e, ET::ETClipType kind, orvik::Vector2Int preview = {32, 32},
              orvik::Vector2 bottomLeft = {-16, -16}, orvik::Vector2 topRight = {16, 16}) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.PreviewSize = preview;
    ctx.LayerType = kind;
    ctx.SPTR.rectangleUiPoint.bottom_left = {bottomLeft.x, bottomLeft.y};
    ctx.SPTR.rectangleUiPoint.top_right = {topRight.x, topRight.y};
    e.SetFPSParameter(ctx);
}

// Neither blur nor feather: the shadow textures are plain copies and the edge stays empty.
void PlainCopies(ET::ETEffect& e) {
    SetDouble(e, "_Strength", 0);
    SetDouble(e, "_Feather", 0);
}

const orvik::gpu::RecordedDraw& ComposeDraw(const orvik::gpu::DrawRecorder& rec) {
    const orvik::gpu::RecordedDraw* found = nullptr;
    for (const auto& d : rec.Draws())
        if (!d.isCopy() && d.shader == kShader && d.pass == 0) found = &d;
    if (!found) throw std::runtime_error("no compose pass was drawn");
    return *found;
}

std::vector<orvik::gpu::RecordedDraw> PassDraws(const orvik::gpu::DrawRecorder& rec, int pass) {
    std::vector<orvik::gpu::RecordedDraw> out;
    for (const auto& d : rec.Draws())
        if (!d.isCopy() && d.shader == kShader && d.pass == pass) out.push_back(d);
    return out;
}

// ---- schema ------------------------------------------------------------------------------------

TEST(AdvancedShadow, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec({"5_33_0", &Shadow::GetEffectDescription, "<5_33_0>[高级投影-MX-FillBehind]", 20231225,
                   {{"_InputTex", ETParamType::RetainInput, "null", "输入素材"},
                    DoubleSlider("_Scale2", "25", "大小", 1, 100),
                    {"_Offset_B", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                    {"_Color2", ETParamType::Color, "RGBA(0, 0, 0, 1)", "边缘颜色"},
                    DoubleSlider("_TextBgCornerStrength", "0", "边缘强度", 0, 1),
                    DoubleSlider("_Feather", "0.35", "边缘羽化", 0, 1),
                    DoubleSlider("_OpacityTop", "1", "不透明度", 0, 1),
                    {"_Color1", ETParamType::Color, "RGBA(1, 0.3333, 0.4, 1)", "颜色"},
                    DoubleSlider("_CenterStrength", "0", "着色", 0, 1),
                    DoubleSlider("_Strength", "0.35", "模糊程度", 0, 1),
                    DoubleSlider("_Scale1", "75", "大小", 1, 100),
                    {"_Offset_A", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                    DoubleSlider("_Brightness", "0", "亮度", -1, 1),
                    DoubleSlider("_OpacityBottom", "1", "不透明度", 0, 1),
                    {"_Amount", ETParamType::Int, "20", "数量", Style::Slider, 1, 500},
                    DoubleSlider("_Intensity", "0", "不透明度", 0, 1),
                    DoubleSlider("_GammaCorrection", "1", "伽马", 1, 100),
                    DoubleSlider("_Saturation", "0", "饱和度", -1, 1)}});
}

// ---- fixtures ------------------------------------------------------------------------------------

// 32 x 32, transparent, with an opaque green block at x 8..15, y 10..17 and a half-covered yellow
// block beside it at x 16..19.
Image BlockFixture() {
    return MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        if (y < 10 || y > 17) return {0, 0, 0, 0};
        if (x >= 8 && x <= 15) return {40, 200, 90, 255};
        if (x >= 16 && x <= 19) return {250, 240, 20, 128};
        return {0, 0, 0, 0};
    });
}

// ---- every layer kind ------------------------------------------------------------------------------

TEST(AdvancedShadow, EveryLayerKindRendersBothFixturesAndReleasesItsTemporaries) {
    const ET::ETClipType kinds[] = {ET::ETClipType::ResourceLayer, ET::ETClipType::AdjustmentLayer,
                                    ET::ETClipType::GroupLayer,    ET::ETClipType::VectorLayer,
                                    ET::ETClipType::TextLayer,     ET::ETClipType::EmptyLayer};
    for (ET::ETClipType kind : kinds)
        for (const Image& fixture : {BlockFixture(), GradientFixture()}) {
            SCOPED_TRACE("layer kind " + std::to_string(static_cast<int>(kind)) + ", fixture " +
                         std::to_string(fixture.w));
            auto e = MakeLoaded("5_33_0");
            SetLayer(*e, kind, {fixture.w, fixture.h}, {-fixture.w / 4.0f, -fixture.h / 4.0f},
                     {fixture.w / 4.0f, fixture.h / 4.0f});
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);  // also checks that no temporary is held
            EXPECT_EQ(ComposeDraw(rec).target.width, fixture.w);
            // The default pink shadow shows on the transparent parts around the layer.
            EXPECT_GT(MaxDifference(out, fixture), 30);
        }
}

// ---- defaults, working size, shadow texture sizes ------------------------------------------------

TEST(AdvancedShadow, DefaultsMapScalesAndGammaAndSizeTheShadowTextures) {
    auto e = MakeLoaded("5_33_0");
    SetLayer(*e, ET::ETClipType::ResourceLayer, {400, 300});
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, Flat(400, 300, {90, 30, 200, 160}));
    const auto& d = ComposeDraw(rec);
    EXPECT_NEAR(d.Float("_Scale1"), 3.1257, 1e-4);
    EXPECT_NEAR(d.Float("_Scale2"), 0.30539, 1e-5);
    EXPECT_FLOAT_EQ(d.Float("_GammaCorrection"), 0.1f);
    // s1 above 1: the bottom layer has the full working size; 400 x 0.30539 = 122.2, 300 x 0.30539 = 91.6.
    EXPECT_EQ(d.Texture("_InputTex1").width, 400);
    EXPECT_EQ(d.Texture("_InputTex1").height, 300);
    EXPECT_EQ(d.Texture("_InputTex2").width, 122);
    EXPECT_EQ(d.Texture("_InputTex2").height, 91);
    EXPECT_EQ(d.Texture("_InputTex3").width, 122);
    EXPECT_EQ(d.Texture("_InputTex3").height, 91);
    // The default blur amount reaches the blur child as 100 x 0.35.
    auto blur = std::dynamic_pointer_cast<ET::ETEffect_4_6_8_dualKawaseBlur>(e->GetCacheEffect("4_6_8"));
    ASSERT_TRUE(blur);
    EXPECT_NEAR(blur->GetMatFloat(ET::ETShaderFactory::P_Intensity), 35.0, 1e-4);
    EXPECT_TRUE(e->GetCacheEffect("4_10_3"));
}

TEST(AdvancedShadow, WorksAtTheSmallerOfInputAndOutput) {
    struct Case {
        int inW, inH, outW, outH, workW, workH;
    };
    const Case cases[] = {{200, 100, 100, 200, 200, 100},  // equal counts take the input
                          {200, 200, 100, 100, 100, 100},
                          {60, 40, 120, 90, 60, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inW) + "x" + std::to_string(c.inH) + " into " + std::to_string(c.outW) + "x" +
                     std::to_string(c.outH));
        auto e = MakeLoaded("5_33_0");
        SetDouble(*e, "_Scale2", 100);  // s2 = 10: both shadow layers at the full working size
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(c.inW, c.inH, {200, 100, 50, 255}), c.outW, c.outH);
        const auto& d = ComposeDraw(rec);
        for (const char* name : {"_InputTex1", "_InputTex2", "_InputTex3"}) {
            EXPECT_EQ(d.Texture(name).width, c.workW) << name;
            EXPECT_EQ(d.Texture(name).height, c.workH) << name;
        }
    }
}

// ---- blur and feather or copies ----------------------------------------------------------------------

TEST(AdvancedShadow, BlurAndFeatherRunOnlyWhenTheirLayerShows) {
    struct Case {
        double strength, opacityBottom, feather, opacityTop;
        bool blurred, feathered;
    };
    const Case cases[] = {{0.35, 1, 0.35, 1, true, true}, {0, 1, 0.35, 1, false, true},
                          {0.7, 0, 0.35, 1, false, true}, {0.35, 1, 0, 1, true, false},
                          {0.35, 1, 0.5, 0, true, false}, {0, 0, 0, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("strength " + std::to_string(c.strength) + " bottom " + std::to_string(c.opacityBottom) +
                     " feather " + std::to_string(c.feather) + " top " + std::to_string(c.opacityTop));
        auto e = MakeLoaded("5_33_0");
        SetDouble(*e, "_Strength", c.strength);
        SetDouble(*e, "_OpacityBottom", c.opacityBottom);
        SetDouble(*e, "_Feather", c.feather);
        SetDouble(*e, "_OpacityTop", c.opacityTop);
        SetDouble(*e, "_Scale1", 25);  // s1 = 0.30539: P1 is a reduced texture, 9 x 9 of 32 x 32
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, BlockFixture());
        const auto& d = ComposeDraw(rec);
        EXPECT_EQ(d.Texture("_InputTex1").width, 9);
        EXPECT_EQ(e->GetCacheEffect("4_6_8") != nullptr, c.blurred);
        EXPECT_EQ(e->GetCacheEffect("4_10_3") != nullptr, c.feathered);
        EXPECT_EQ(PassDraws(rec, 2).size(), c.feathered ? 1u : 0u);
        // Without the blur, P1 is one plain copy of the input, scaled down.
        const auto* p1 = d.Texture("_InputTex1").id;
        const auto* p2 = d.Texture("_InputTex2").id;
        const auto* p3 = d.Texture("_InputTex3").id;
        size_t copiesIntoP1 = 0, copiesIntoP2 = 0;
        for (const auto& r : rec.Draws()) {
            if (r.isCopy() && r.target.id == p1) ++copiesIntoP1;
            if (r.isCopy() && r.target.id == p2) ++copiesIntoP2;
        }
        EXPECT_EQ(copiesIntoP1, c.blurred ? 0u : 1u);
        EXPECT_EQ(copiesIntoP2, c.feathered ? 0u : 1u);
        // Without the feather, nothing is drawn into the edge texture once it exists (after P1 is
        // filled; the pool may have lent the same texture to the blur before): it stays transparent.
        size_t lastIntoP1 = 0, intoP3 = 0;
        for (size_t i = 0; i < rec.size(); ++i)
            if (rec[i].target.id == p1) lastIntoP1 = i;
        for (size_t i = lastIntoP1 + 1; i < rec.size(); ++i)
            if (rec[i].target.id == p3) ++intoP3;
        if (!c.feathered) EXPECT_EQ(intoP3, 0u);
        else EXPECT_GT(intoP3, 0u);
        if (c.blurred) {
            auto blur = std::dynamic_pointer_cast<ET::ETEffect_4_6_8_dualKawaseBlur>(e->GetCacheEffect("4_6_8"));
            ASSERT_TRUE(blur);
            EXPECT_NEAR(blur->GetMatFloat(ET::ETShaderFactory::P_Intensity), 100 * c.strength, 1e-4);
        }
    }
}

// ---- canvas growth -------------------------------------------------------------------------------------

TEST(AdvancedShadow, CanvasGrowsByHalfRoundedUpWhateverTheParameters) {
    struct Case {
        orvik::Vector2Int size, want;
    };
    const Case cases[] = {{{101, 60}, {152, 90}}, {{1080, 1920}, {1620, 2880}}, {{7, 3}, {11, 5}}};
    for (const Case& c : cases) {
        auto e = MakeLoadedAs<Shadow>("5_33_0");
        SetDouble(*e, "_Scale1", 100);
        SetDouble(*e, "_Scale2", 1);
        Modrel::MdExpandSizeEntity size;
        size.privExpandedSize = c.size;
        size.oriRenderSize = {1, 1};
        const orvik::Vector2Int got = e->Expand(0, size);
        EXPECT_EQ(got.x, c.want.x) << c.size.x;
        EXPECT_EQ(got.y, c.want.y) << c.size.y;
    }
}

// ---- vector and text layers ------------------------------------------------------------------------------

TEST(AdvancedShadow, VectorAndTextLayersWorkOnTheGrownZone) {
    struct Case {
        ET::ETClipType kind;
        orvik::Vector2 bottomLeft, topRight;  // the layer's rectangle about the preview's centre
        std::array<float, 4> grown;           // the zone grown by half about its centre
        float dx, dy;                         // the centre's displacement in zone units
    };
    // Zone (0.25, 0.25, 0.75, 0.75): extent 0.5, grown 0.75 from 0.125; the centre (0.5, 0.5) adds
    // nothing. Zone (0, 0, 0.5, 0.5): grown from -0.125 to 0.625, centre (0.25, 0.25): -0.25 / 0.75.
    const Case cases[] = {
        {ET::ETClipType::VectorLayer, {-8, -8}, {8, 8}, {0.125f, 0.125f, 0.875f, 0.875f}, 0, 0},
        {ET::ETClipType::TextLayer, {-8, -8}, {8, 8}, {0.125f, 0.125f, 0.875f, 0.875f}, 0, 0},
        {ET::ETClipType::TextLayer, {-16, -16}, {0, 0}, {-0.125f, -0.125f, 0.625f, 0.625f}, -1.0f / 3, -1.0f / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(static_cast<int>(c.kind)) + " corner " + std::to_string(c.bottomLeft.x));
        auto e = MakeLoaded("5_33_0");
        SetLayer(*e, c.kind, {32, 32}, c.bottomLeft, c.topRight);
        SetVector(*e, "_Offset_A", {0.1f, 0.2f, 0.3f, 0.4f});
        SetVector(*e, "_Offset_B", {-0.2f, 0.05f, 0, 0});
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, BlockFixture());
        const auto zonePass = PassDraws(rec, 1);
        ASSERT_EQ(zonePass.size(), 1u);
        EXPECT_EQ(zonePass[0].target.width, 24);  // 32 x 0.75
        EXPECT_EQ(zonePass[0].target.height, 24);
        const auto& d = ComposeDraw(rec);
        const orvik::Vector4 zone = d.Vector("_VREffectZone");
        EXPECT_FLOAT_EQ(zone.x, c.grown[0]);
        EXPECT_FLOAT_EQ(zone.y, c.grown[1]);
        EXPECT_FLOAT_EQ(zone.z, c.grown[2]);
        EXPECT_FLOAT_EQ(zone.w, c.grown[3]);
        const double s1 = Map10(75), s2 = Map10(25);
        EXPECT_NEAR(d.Float("_Scale1"), s1, 1e-5);
        EXPECT_NEAR(d.Float("_Scale2"), s2, 1e-5);
        const orvik::Vector4 a = d.Vector("_Offset_A"), b = d.Vector("_Offset_B");
        EXPECT_NEAR(a.x, (0.1 + c.dx) / s1, 1e-5);
        EXPECT_NEAR(a.y, (0.2 + c.dy) / s1, 1e-5);
        EXPECT_NEAR(a.z, 0.3 / s1, 1e-5);
        EXPECT_NEAR(a.w, 0.4 / s1, 1e-5);
        EXPECT_NEAR(b.x, (-0.2 + c.dx) / s2, 1e-5);
        EXPECT_NEAR(b.y, (0.05 + c.dy) / s2, 1e-5);
        // The shadow textures are sized from the zone texture: 24 x 0.30539 = 7.3.
        EXPECT_EQ(d.Texture("_InputTex1").width, 24);
        EXPECT_EQ(d.Texture("_InputTex2").width, 7);
        EXPECT_EQ(d.Texture("_InputTex3").height, 7);
        // The compose reads the layer itself.
        EXPECT_EQ(d.Texture("_InputTex").width, 32);
    }
}

// ---- adjustment layers ---------------------------------------------------------------------------------------

TEST(AdvancedShadow, AdjustmentLayersShrinkIntoTheMiddleTwoThirdsAndScaleByHalfMore) {
    auto e = MakeLoaded("5_33_0");
    SetLayer(*e, ET::ETClipType::AdjustmentLayer, {400, 300});
    SetVector(*e, "_Offset_A", {0.3f, -0.6f, 0, 0});
    orvik::gpu::DrawRecorder rec;
    RenderRoot(*e, Flat(400, 300, {90, 30, 200, 160}));
    const auto zonePass = PassDraws(rec, 3);
    ASSERT_EQ(zonePass.size(), 1u);
    EXPECT_EQ(zonePass[0].target.width, 400);
    EXPECT_EQ(zonePass[0].target.height, 300);
    const orvik::Vector4 zone = zonePass[0].Vector("_VREffectZone");
    EXPECT_FLOAT_EQ(zone.x, 1.0f / 6.0f);
    EXPECT_FLOAT_EQ(zone.w, 5.0f / 6.0f);
    const auto& d = ComposeDraw(rec);
    EXPECT_NEAR(d.Float("_Scale1"), 4.6886, 1e-4);
    EXPECT_NEAR(d.Float("_Scale2"), 0.45808, 1e-5);
    EXPECT_NEAR(d.Vector("_Offset_A").x, 0.3 / (1.5 * Map10(75)), 1e-5);
    EXPECT_NEAR(d.Vector("_Offset_A").y, -0.6 / (1.5 * Map10(75)), 1e-5);
    EXPECT_EQ(d.Int("_VRVectorLayer"), 0);
    // 400 x 0.45808 = 183.2, 300 x 0.45808 = 137.4.
    EXPECT_EQ(d.Texture("_InputTex2").width, 183);
    EXPECT_EQ(d.Texture("_InputTex2").height, 137);
    EXPECT_EQ(d.Texture("_InputTex1").width, 400);
    EXPECT_EQ(d.Texture("_InputTex").width, 400);
}

// ---- pixels against a CPU reference --------------------------------------------------------------------------

struct Look {
    double scale1 = 50.5, scale2 = 50.5;  // the sliders; 50.5 maps to 1
    orvik::Vector4 offsetA{0, 0, 0, 0}, offsetB{0, 0, 0, 0};
    orvik::Color color1{1, 0.3333f, 0.4f, 1};
    double tint = 0, brightness = 0, saturation = 0, intensity = 0, gamma = 1;
    std::int32_t amount = 20;
    double opacityBottom = 1, opacityTop = 1;
};

void Apply(ET::ETEffect& e, const Look& k) {
    PlainCopies(e);
    SetDouble(e, "_Scale1", k.scale1);
    SetDouble(e, "_Scale2", k.scale2);
    SetVector(e, "_Offset_A", k.offsetA);
    SetVector(e, "_Offset_B", k.offsetB);
    SetColor(e, "_Color1", k.color1);
    SetDouble(e, "_CenterStrength", k.tint);
    SetDouble(e, "_Brightness", k.brightness);
    SetDouble(e, "_Saturation", k.saturation);
    SetDouble(e, "_Intensity", k.intensity);
    SetDouble(e, "_GammaCorrection", k.gamma);
    SetInt(e, "_Amount", k.amount);
    SetDouble(e, "_OpacityBottom", k.opacityBottom);
    SetDouble(e, "_OpacityTop", k.opacityTop);
}

using Rgba = std::array<double, 4>;

// Straight source-over: s at as over b at ab.
Rgba Over(const Rgba& s, const Rgba& b) {
    const double ao = s[3] + b[3] * (1 - s[3]);
    Rgba r{0, 0, 0, ao};
    if (ao <= 0) return {0, 0, 0, 0};
    for (int c = 0; c < 3; ++c) r[c] = std::clamp((s[3] * s[c] + (1 - s[3]) * b[3] * b[c]) / ao, 0.0, 1.0);
    return r;
}

// The bottom layer's colour from its own colour: towards the layer's colour by the tint,
// brightened, saturated about the Rec. 601 luma, and mixed by the intensity with the gamma-toned
// colour posterised to `amount` levels.
std::array<double, 3> BottomColour(const Look& k, const Rgba& own) {
    const double c1[3] = {k.color1.r, k.color1.g, k.color1.b};
    std::array<double, 3> c{};
    for (int i = 0; i < 3; ++i) c[i] = std::clamp(c1[i] + (own[i] - c1[i]) * k.tint + k.brightness, 0.0, 1.0);
    const double luma = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
    for (double& v : c) v = std::clamp(luma + (v - luma) * (1 + k.saturation), 0.0, 1.0);
    const double g = Map10(k.gamma), levels = std::max(k.amount, 1);
    for (double& v : c) {
        const double toned = std::clamp(std::floor(std::pow(v, g) * levels + 0.5) / levels, 0.0, 1.0);
        v = v + (toned - v) * k.intensity;
    }
    return c;
}

// The texture of a shadow layer read at the layer point p (from the layer's centre), with the
// shadow scaled by s and moved by o: nothing outside the texture.
Rgba ShadowAt(const Image& tex, double px, double py, double s, double ox, double oy) {
    const double u = px / s - ox / s + 0.5, v = py / s - oy / s + 0.5;
    if (u < 0 || u > 1 || v < 0 || v > 1) return {0, 0, 0, 0};
    return SampleBilinearClamped(tex, u, v);
}

// The composite of the layer over its top and bottom shadow layers (the edge empty), where the
// shadow textures are copies of the layer or of its zone texture and `pointOf` turns an output
// position into the layer point.
Image Reference(const Image& layer, const Image& bottomSource, const Image& topSource, const Look& k,
                const std::function<std::array<double, 2>(double, double)>& pointOf, double scaleFactor = 1) {
    const double s1 = scaleFactor * Map10(k.scale1), s2 = scaleFactor * Map10(k.scale2);
    Image out{layer.w, layer.h, std::vector<std::uint8_t>(layer.px.size())};
    for (int y = 0; y < layer.h; ++y)
        for (int x = 0; x < layer.w; ++x) {
            const double u = (x + 0.5) / layer.w, v = (y + 0.5) / layer.h;
            const auto p = pointOf(u, v);
            const Rgba b = ShadowAt(bottomSource, p[0], p[1], s1, k.offsetA.x, k.offsetA.y);
            const Rgba t = ShadowAt(topSource, p[0], p[1], s2, k.offsetB.x, k.offsetB.y);
            const auto bc = BottomColour(k, b);
            const Rgba bottom{bc[0], bc[1], bc[2], b[3] * k.color1.a * k.opacityBottom};
            const Rgba top{t[0], t[1], t[2], t[3] * k.opacityTop};
            const Rgba l{layer.at(x, y, 0) / 255.0, layer.at(x, y, 1) / 255.0, layer.at(x, y, 2) / 255.0,
                         layer.at(x, y, 3) / 255.0};
            const Rgba r = Over(l, Over(top, bottom));
            for (int c = 0; c < 4; ++c) out.at(x, y, c) = Byte(static_cast<int>(std::lround(r[c] * 255)));
        }
    return out;
}

// The largest difference of the premultiplied channels and alpha (0..255) of two images of one size.
int PremultipliedDifference(const Image& a, const Image& b) {
    if (a.w != b.w || a.h != b.h) return 255;
    int worst = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            for (int c = 0; c < 4; ++c) {
                const double pa = c == 3 ? a.at(x, y, 3) : a.at(x, y, c) * a.at(x, y, 3) / 255.0;
                const double pb = c == 3 ? b.at(x, y, 3) : b.at(x, y, c) * b.at(x, y, 3) / 255.0;
                worst = std::max(worst, static_cast<int>(std::lround(std::abs(pa - pb))));
            }
    return worst;
}

std::array<double, 2> Centred(double u, double v) { return {u - 0.5, v - 0.5}; }

struct LookCase {
    const char* name;
    Look look;
};

std::vector<LookCase> LookCases() {
    std::vector<LookCase> cases;
    Look a;  // the bottom layer alone, a quarter of the width to the right
    a.offsetA = {0.25f, 0, 0, 0};
    a.opacityTop = 0;
    cases.push_back({"bottom right", a});
    Look b;  // both layers: bottom down in blue half tinted and brightened, top up-right at half opacity
    b.offsetA = {0, -0.125f, 0, 0};
    b.offsetB = {0.25f, 0.25f, 0, 0};
    b.color1 = {0, 0, 1, 1};
    b.tint = 0.5;
    b.brightness = 0.2;
    b.opacityTop = 0.5;
    cases.push_back({"both", b});
    Look c;  // grey, posterised bottom layer, left, at 0.6 opacity behind a transparent colour
    c.offsetA = {-0.1875f, 0.0625f, 0, 0};
    c.color1 = {0.8f, 0.5f, 0.2f, 0.75f};
    c.saturation = -1;
    c.intensity = 1;
    c.amount = 4;
    c.gamma = 75;
    c.opacityBottom = 0.6;
    c.opacityTop = 0;
    cases.push_back({"posterised", c});
    Look d;  // a bottom layer twice the size, moved up; the top layer half the size, moved left
    d.scale1 = 65.5;   // 0.1 x 100^(64.5 / 99) = 2.0029
    d.scale2 = 35.5;   // 0.4993: P2 is 15 x 15
    d.offsetA = {0, 0.25f, 0, 0};
    d.offsetB = {-0.25f, 0, 0, 0};
    d.tint = 1;
    d.saturation = 0.5;
    cases.push_back({"scaled", d});
    return cases;
}

// A reduced copy of img as a linear-filtered copy into a w x h target samples it.
Image ReducedCopy(const Image& img, int w, int h) {
    return MakeImage(w, h, [&](int x, int y) -> std::array<int, 4> {
        const Rgba r = SampleBilinearClamped(img, (x + 0.5) / w, (y + 0.5) / h);
        return {static_cast<int>(std::lround(r[0] * 255)), static_cast<int>(std::lround(r[1] * 255)),
                static_cast<int>(std::lround(r[2] * 255)), static_cast<int>(std::lround(r[3] * 255))};
    });
}

TEST(AdvancedShadow, TextureLayerPlacesAndComposesTheShadowsAsTheReference) {
    for (const LookCase& c : LookCases()) {
        SCOPED_TRACE(c.name);
        auto e = MakeLoaded("5_33_0");
        Apply(*e, c.look);
        const Image in = BlockFixture();
        const Image got = RenderRoot(*e, in);
        // Below a scale of 1 the shadow layer is a copy of the cut size W x min(s, 1).
        const auto copyAt = [&](double s) {
            if (s >= 1) return in;
            const int n = static_cast<int>(32.0f * static_cast<float>(s));
            return ReducedCopy(in, n, n);
        };
        const Image ref = Reference(in, copyAt(Map10(c.look.scale1)), copyAt(Map10(c.look.scale2)), c.look, Centred);
        EXPECT_LE(MaxDifference(got, ref), 3);
    }
}

TEST(AdvancedShadow, OffsetMovesTheShadowRightAndUp) {
    // By hand: the bottom layer alone at (0.25, 0.125) moves the green block 8 px right and 4 px up;
    // the pink colour shows where the layer is transparent.
    auto e = MakeLoaded("5_33_0");
    Look k;
    k.offsetA = {0.25f, 0.125f, 0, 0};
    k.opacityTop = 0;
    k.color1 = {1, 0, 1, 1};
    Apply(*e, k);
    const Image out = RenderRoot(*e, BlockFixture());
    // (21, 15): its source (13, 11) is green, opaque: full magenta shadow.
    EXPECT_EQ(out.at(21, 15, 0), 255);
    EXPECT_EQ(out.at(21, 15, 1), 0);
    EXPECT_EQ(out.at(21, 15, 2), 255);
    EXPECT_EQ(out.at(21, 15, 3), 255);
    // (3, 15) and (21, 12): sources (-5, 11) and (13, 8) lie outside the block: transparent.
    EXPECT_EQ(out.at(3, 15, 3), 0);
    EXPECT_EQ(out.at(21, 12, 3), 0);
    // (12, 12) is the layer itself, opaque over its shadow.
    EXPECT_EQ(out.at(12, 12, 1), 200);
}

TEST(AdvancedShadow, VectorLayerPlacesTheShadowInZoneUnits) {
    // Zone (0.25, 0.25, 0.75, 0.75), grown to (0.125, 0.125, 0.875, 0.875): the zone texture Z is
    // the layer's 24 x 24 crop from (4, 4); an offset of 0.25 zone moves the shadow 6 px.
    auto e = MakeLoaded("5_33_0");
    SetLayer(*e, ET::ETClipType::VectorLayer, {32, 32}, {-8, -8}, {8, 8});
    Look k;
    k.offsetA = {0.25f, -0.25f, 0, 0};
    k.offsetB = {-0.125f, 0.125f, 0, 0};
    k.opacityTop = 0.7;
    Apply(*e, k);
    const Image in = BlockFixture();
    const Image got = RenderRoot(*e, in);
    const Image zone = MakeImage(24, 24, [&](int x, int y) -> std::array<int, 4> {
        return {in.at(x + 4, y + 4, 0), in.at(x + 4, y + 4, 1), in.at(x + 4, y + 4, 2), in.at(x + 4, y + 4, 3)};
    });
    const auto pointOf = [](double u, double v) -> std::array<double, 2> {
        return {(u - 0.5) / 0.75, (v - 0.5) / 0.75};
    };
    EXPECT_LE(MaxDifference(got, Reference(in, zone, zone, k, pointOf)), 2);
}

TEST(AdvancedShadow, TurnedTextLayerMovesTheShadowAlongItsOwnAxes) {
    // A text layer turned by 90 degrees about (16, 16): upright 16 x 8 (corners (-8, -4), (8, 4)),
    // on screen 8 wide and 16 high. Its upright zone (0.25, 0.375, 0.75, 0.625) grows to the
    // origin (0.125, 0.3125) and extent (0.75, 0.375); Z is 24 x 12. The layer's own x axis points
    // down on screen, so an offset of 0.25 zone along it moves the shadow 0.25 x 0.75 x 32 = 6 px
    // down.
    auto e = MakeLoaded("5_33_0");
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.PreviewSize = {32, 32};
    ctx.LayerType = ET::ETClipType::TextLayer;
    ctx.SPTR.rectangleUiPoint.bottom_left = {-4, 8};
    ctx.SPTR.rectangleUiPoint.top_right = {4, -8};
    ctx.SPTR.currentRotation.pkgValue_Vector4 = ET::ETVector4Entity(0, 0, 90, 0);
    e->SetFPSParameter(ctx);
    Look k;
    k.offsetA = {0.25f, 0, 0, 0};
    k.opacityTop = 0;
    k.color1 = {1, 0, 1, 1};
    Apply(*e, k);
    // An opaque block in the upper half of the turned rectangle (x 12..19, y 16..23).
    const Image in = MakeImage(32, 32, [](int x, int y) -> std::array<int, 4> {
        const bool block = x >= 12 && x <= 19 && y >= 16 && y <= 23;
        return block ? std::array<int, 4>{30, 60, 220, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
    orvik::gpu::DrawRecorder rec;
    const Image got = RenderRoot(*e, in);
    EXPECT_EQ(PassDraws(rec, 1).at(0).target.width, 24);
    EXPECT_EQ(PassDraws(rec, 1).at(0).target.height, 12);
    // By hand: (15, 12) shows the block's (15, 18) as the magenta shadow; (15, 8) would show
    // (15, 14), outside the block: nothing; (15, 20) is the block itself.
    EXPECT_EQ(got.at(15, 12, 0), 255);
    EXPECT_EQ(got.at(15, 12, 1), 0);
    EXPECT_EQ(got.at(15, 12, 3), 255);
    EXPECT_EQ(got.at(15, 8, 3), 0);
    EXPECT_EQ(got.at(15, 20, 2), 220);
    // The whole picture: Z holds the upright zone read from the turned layer ((dx, dy) -> (dy, -dx)
    // about the centre), and each output pixel is turned back ((dx, dy) -> (-dy, dx)) into it.
    const double mx = 0.125, my = 0.3125, ex = 0.75, ey = 0.375;
    const Image zone = MakeImage(24, 12, [&](int x, int y) -> std::array<int, 4> {
        const double ux = mx + (x + 0.5) / 24 * ex, uy = my + (y + 0.5) / 12 * ey;
        const double dx = (ux - 0.5) * 32, dy = (uy - 0.5) * 32;
        const double tx = 0.5 + dy / 32, ty = 0.5 - dx / 32;
        if (tx < 0 || tx > 1 || ty < 0 || ty > 1) return {0, 0, 0, 0};
        const Rgba r = SampleBilinearClamped(in, tx, ty);
        return {static_cast<int>(std::lround(r[0] * 255)), static_cast<int>(std::lround(r[1] * 255)),
                static_cast<int>(std::lround(r[2] * 255)), static_cast<int>(std::lround(r[3] * 255))};
    });
    const auto pointOf = [&](double u, double v) -> std::array<double, 2> {
        const double dx = u - 0.5, dy = v - 0.5;
        return {-dy / ex, dx / ey};
    };
    // Compared premultiplied: at the zone's rim the reference keeps a colour under an alpha that
    // rounds to 0, where the 8-bit zone texture has none.
    EXPECT_LE(PremultipliedDifference(got, Reference(in, zone, zone, k, pointOf)), 3);
}

TEST(AdvancedShadow, AdjustmentLayerShadowIsTheContentAtTheSliderScale) {
    // Z holds the content shrunk into the middle two thirds; scaled by 1.5 x Map10 it shows the
    // content at Map10 of its size: at 1, moved by the offset only.
    auto e = MakeLoaded("5_33_0");
    SetLayer(*e, ET::ETClipType::AdjustmentLayer, {32, 32});
    Look k;
    k.offsetA = {-0.25f, 0.125f, 0, 0};
    k.offsetB = {0.125f, -0.25f, 0, 0};
    k.opacityTop = 0.5;
    Apply(*e, k);
    const Image in = BlockFixture();
    const Image got = RenderRoot(*e, in);
    const Image zone = MakeImage(32, 32, [&](int x, int y) -> std::array<int, 4> {
        const double u = ((x + 0.5) / 32 - 1.0 / 6) * 1.5, v = ((y + 0.5) / 32 - 1.0 / 6) * 1.5;
        if (u < 0 || u > 1 || v < 0 || v > 1) return {0, 0, 0, 0};
        const Rgba r = SampleBilinearClamped(in, u, v);
        return {static_cast<int>(std::lround(r[0] * 255)), static_cast<int>(std::lround(r[1] * 255)),
                static_cast<int>(std::lround(r[2] * 255)), static_cast<int>(std::lround(r[3] * 255))};
    });
    EXPECT_LE(MaxDifference(got, Reference(in, zone, zone, k, Centred, 1.5)), 3);
}

}  // namespace
}  // namespace advanced_shadow_test
