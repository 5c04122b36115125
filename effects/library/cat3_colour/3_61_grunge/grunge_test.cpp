// Grunge 3_61_0: schema; the grunge texture it takes (a preset by style, the layer's own image, the
// failure without one), the pattern size, the displace-map answer; the pattern's placement, matte,
// blend and shadow on small fixtures against values worked out by hand or by the formulas; the
// four grunge pictures of the resources.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_61_grunge/ETEffect_3_61_0_grunge.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"

namespace grunge_test {
namespace {

using namespace cat3test;
using ET::ETClipType;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using TexturePtr = std::shared_ptr<orvik::gpu::Texture>;

TEST(Grunge, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{
        "3_61_0",
        &ET::ETEffect_3_61_0_grunge::GetEffectDescription,
        "<3_61_0>[污渍]",
        20240826,
        {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
         {"_InputTexTransform", ETParamType::RetainInput, "null", "纹理"},
         // texture inputs keep no default: the picture names are the host's
         {"_InputTex1", ETParamType::UrlInput, "null", "纹理1"},
         {"_InputTex2", ETParamType::UrlInput, "null", "纹理2"},
         {"_InputTex3", ETParamType::UrlInput, "null", "纹理2"},
         {"_InputTex4", ETParamType::UrlInput, "null", "纹理2"},
         {"_Strength", ETParamType::Double, "0.1", "边缘", Style::Slider, 0, 1},
         {"_Feather", ETParamType::Double, "0.1", "羽化", Style::Slider, 0, 1},
         {"_Invert", ETParamType::Int, "0", "反转", Style::Slider, 0, 1},
         {"_Color", ETParamType::Color, "RGBA(1, 0, 0, 1)", "颜色"},
         {"_Brightness", ETParamType::Double, "0", "亮度", Style::Slider, -1, 1},
         {"_Contrast", ETParamType::Double, "0", "对比度", Style::Slider, -1, 1},
         {"_GammaCorrection", ETParamType::Double, "1", "伽马", Style::Slider, 0.1, 10},
         {"_Opacity", ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
         {"_Shadow", ETParamType::Double, "0", "阴影", Style::Slider, -360, 360},
         {"_BlendMode", ETParamType::Int, "0", "模式", Style::List, 0, 0,
          {{"正常", "0"},
           {"相加", "20"},
           {"叠加", "30"},
           {"正片叠底", "11"},
           {"柔光", "31"},
           {"强光", "32"},
           {"亮光", "34"},
           {"颜色加深", "13"}}},
         {"_Style", ETParamType::Int, "0", "纹理预设", Style::Slider, 1, 16},
         {"_Type", ETParamType::Int, "0", "自定义", Style::Slider, 0, 1},
         {"_Scale", ETParamType::Double, "1", "大小", Style::Slider, 0.1, 10},
         {"_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
         {"_Angle", ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
         {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
         {"_MotionTileMode", ETParamType::Int, "0", "拼贴方式", Style::List, 0, 0,
          {{"平铺", "0"}, {"镜像", "1"}, {"无", "2"}}}}});
}

// ---- helpers -----------------------------------------------------------------------------------

void SetUrl(ET::ETEffect& e, const std::string& key, const TexturePtr& t) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::UrlInput, ET::ETTexturePtr(t)));
}

// The effect by key with the texture inputs a host layer binds before it sets anything else: the
// retained "_InputTexTransform" and, for the preset pictures it has not got, the shared black
// texture.
std::shared_ptr<ET::ETEffect> HostGrunge() {
    auto e = MakeLoaded("3_61_0");
    const TexturePtr black = orvik::gpu::Texture2D::blackTexture();
    SetTexture(*e, "_InputTexTransform", MakeTexture(Flat(2, 2, {9, 9, 9, 255})));
    for (int i = 1; i <= 4; ++i) SetUrl(*e, "_InputTex" + std::to_string(i), black);
    return e;
}

// The layer kind and the layer-input callback of the frame context (no callback for none).
void SetLayer(ET::ETEffect& e, ETClipType type, const TexturePtr& layerInput, bool withCallback = true) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    ctx.LayerType = type;
    if (withCallback) ctx.GetLayerInputTexture = [layerInput] { return layerInput; };
    e.SetFPSParameter(ctx);
}

// Renders with `input` as "_InputTex" into an input-sized target; returns the draws of the grunge
// shader.
std::vector<orvik::gpu::RecordedDraw> RecordedRender(ET::ETEffect& e, const TexturePtr& input) {
    SetTexture(e, "_InputTex", input);
    orvik::gpu::DrawRecorder rec;
    auto out = MakeTarget(input->width(), input->height());
    RenderInto(e, out);
    return rec.DrawsOf("ETEffect_3_61_0_grunge");
}

// An opaque n x n input with every channel varying.
Image OpaqueInput(int n) {
    return MakeImage(n, n, [](int x, int y) -> std::array<int, 4> { return {20 + x * 13, 230 - y * 12, (x * y * 7) % 256, 255}; });
}
// w x h, white left of column w / 2, black from it on (opaque).
Image LeftWhite(int w, int h) {
    return MakeImage(w, h, [w](int x, int) -> std::array<int, 4> {
        const int v = x < w / 2 ? 255 : 0;
        return {v, v, v, 255};
    });
}

// A grunge on preset 1 (style 1, its red channel) with a hard edge at one half, drawn in blue.
std::shared_ptr<ET::ETEffect> HardEdgeGrunge(const Image& grunge) {
    auto e = HostGrunge();
    SetUrl(*e, "_InputTex1", MakeTexture(grunge));
    SetInt(*e, "_Style", 1);
    SetDouble(*e, "_Strength", 0.5);
    SetDouble(*e, "_Feather", 0.0);
    SetColor(*e, "_Color", orvik::Color(0.0f, 0.0f, 1.0f, 1.0f));
    return e;
}

// The input with the covered pixels replaced by `colour`.
Image Covering(const Image& in, const std::function<bool(int, int)>& covered, std::array<int, 4> colour) {
    return MakeImage(in.w, in.h, [&](int x, int y) -> std::array<int, 4> {
        if (covered(x, y)) return colour;
        return {in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2), in.at(x, y, 3)};
    });
}

// ---- the grunge texture ------------------------------------------------------------------------

TEST(Grunge, StylePicksThePresetPicture) {
    const struct {
        int style, preset;
    } cases[] = {{-2, 1}, {1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}, {10, 4}, {16, 4}, {20, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style));
        auto e = HostGrunge();
        std::vector<TexturePtr> presets;
        for (int i = 1; i <= 4; ++i) {
            presets.push_back(MakeTexture(Flat(4 * i, 4, {60 * i, 0, 0, 255})));
            SetUrl(*e, "_InputTex" + std::to_string(i), presets.back());
        }
        SetInt(*e, "_Style", c.style);
        const auto draws = RecordedRender(*e, MakeTexture(OpaqueInput(8)));
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].pass, 1);
        EXPECT_EQ(draws[0].Texture("_InputTexB").id, presets[size_t(c.preset - 1)].get());
        EXPECT_EQ(draws[0].Int("_Style"), c.style);  // a preset keeps its style
        EXPECT_EQ(ET::ETEffect_3_61_0_grunge::PresetForStyle(c.style), c.preset);
    }
}

// "_Type" 1: the layer's own image, or on an adjustment layer "_InputTex" itself; "_Style" 0.
TEST(Grunge, CustomTypeTakesTheLayersOwnImage) {
    for (const ETClipType type : {ETClipType::ResourceLayer, ETClipType::TextLayer, ETClipType::AdjustmentLayer}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto e = HostGrunge();
        SetUrl(*e, "_InputTex1", MakeTexture(Flat(4, 4, {255, 0, 0, 255})));
        const TexturePtr layerImage = MakeTexture(Flat(6, 6, {1, 2, 3, 255}));
        const TexturePtr input = MakeTexture(OpaqueInput(8));
        SetLayer(*e, type, layerImage);
        SetInt(*e, "_Type", 1);
        SetInt(*e, "_Style", 5);
        const auto draws = RecordedRender(*e, input);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].Texture("_InputTexB").id, type == ETClipType::AdjustmentLayer ? input.get() : layerImage.get());
        EXPECT_EQ(draws[0].Int("_Style"), 0);
    }
}

TEST(Grunge, WithoutAGrungeTextureTheRenderFails) {
    const struct {
        const char* name;
        int type;
        ETClipType layer;
        bool presetBound, blackPreset, callback, callbackGivesImage, inputBound;
    } cases[] = {
        {"preset not given (a host binds black)", 0, ETClipType::ResourceLayer, false, false, true, true, true},
        {"preset bound as the shared black texture", 0, ETClipType::ResourceLayer, true, true, true, true, true},
        {"custom without a layer-input callback", 1, ETClipType::ResourceLayer, true, false, false, false, true},
        {"custom, the callback gives none", 1, ETClipType::ResourceLayer, true, false, true, false, true},
        {"custom on an adjustment layer without an input", 1, ETClipType::AdjustmentLayer, true, false, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = HostGrunge();
        if (c.presetBound)
            SetUrl(*e, "_InputTex1", c.blackPreset ? TexturePtr(orvik::gpu::Texture2D::blackTexture())
                                                   : MakeTexture(Flat(4, 4, {255, 0, 0, 255})));
        SetLayer(*e, c.layer, c.callbackGivesImage ? MakeTexture(Flat(4, 4, {9, 9, 9, 255})) : nullptr, c.callback);
        SetInt(*e, "_Type", c.type);
        SetTexture(*e, "_InputTex", c.inputBound ? TexturePtr(MakeTexture(OpaqueInput(8)))
                                                 : TexturePtr(orvik::gpu::Texture2D::blackTexture()));
        orvik::gpu::DrawRecorder rec;
        auto out = MakeTarget(8, 8);
        try {
            e->Render(nullptr, out).GetResult();
            ADD_FAILURE() << "expected a failure";
        } catch (const std::runtime_error& err) {
            EXPECT_STREQ(err.what(), "GetLayerInputTexture 获取到 null");
        }
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
    // A parent drawing it without ever binding a preset.
    auto e = MakeLoaded("3_61_0");
    orvik::gpu::DrawRecorder rec;
    auto out = MakeTarget(8, 8);
    try {
        e->DoBlit(0, 0, out, 0);
        ADD_FAILURE() << "expected a failure";
    } catch (const std::runtime_error& err) {
        EXPECT_STREQ(err.what(), "GetLayerInputTexture 获取到 null");
    }
    EXPECT_EQ(rec.size(), 0u);
}

// "_Size" = (k sx f, k sy h, r, g): the texture fitted into the input, proportions kept.
TEST(Grunge, PatternSizeFitsTheTextureIntoTheInput) {
    const float r = 32.0f / 18.0f;  // a 16:9 input, as 1920 x 1080
    const struct {
        const char* name;
        int inW, inH, texW, texH;
        float scale, sx, sy;
        orvik::Vector4 want;  // by hand
    } cases[] = {
        {"square texture: x 0.5625", 32, 18, 8, 8, 1.0f, 1.0f, 1.0f, {0.5625f, 1.0f, r, 1.0f}},
        {"square texture, scale 2, stretch (1.5, 0.5)", 32, 18, 8, 8, 2.0f, 1.5f, 0.5f, {1.6875f, 1.0f, r, 1.0f}},
        {"wider texture (g 4): y r / g", 32, 18, 16, 4, 2.0f, 1.5f, 0.5f, {3.0f, 0.44444445f, r, 4.0f}},
        {"same proportions", 16, 16, 8, 8, 0.5f, 1.0f, 1.0f, {0.5f, 0.5f, 1.0f, 1.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = HostGrunge();
        SetUrl(*e, "_InputTex1", MakeTexture(Flat(c.texW, c.texH, {255, 255, 255, 255})));
        SetDouble(*e, "_Scale", c.scale);
        SetVector(*e, "_Stretch", orvik::Vector4(c.sx, c.sy, 0.0f, 0.0f));
        const auto draws = RecordedRender(*e, MakeTexture(Flat(c.inW, c.inH, {0, 0, 0, 255})));
        ASSERT_EQ(draws.size(), 1u);
        const orvik::Vector4 got = draws[0].Vector("_Size");
        EXPECT_FLOAT_EQ(got.x, c.want.x);
        EXPECT_FLOAT_EQ(got.y, c.want.y);
        EXPECT_FLOAT_EQ(got.z, c.want.z);
        EXPECT_FLOAT_EQ(got.w, c.want.w);
    }
}

TEST(Grunge, DisplaceMapAnswerFollowsTheType) {
    auto e = MakeLoadedAs<ET::ETEffect_3_61_0_grunge>("3_61_0");
    EXPECT_FALSE(e->WillOverWriteEngineLayerInput().has_value());  // the shader's "_Type" 0
    for (const int type : {0, 1, 2}) {
        SCOPED_TRACE(type);
        e->SetupIntegerValue(F::S_Type, F::P_Type, type);
        const std::optional<orvik::Color> over = e->WillOverWriteEngineLayerInput();
        ASSERT_EQ(over.has_value(), type >= 1);
        if (!over) continue;
        EXPECT_EQ(over->r, 0.0f);
        EXPECT_EQ(over->g, 0.0f);
        EXPECT_EQ(over->b, 0.0f);
        EXPECT_EQ(over->a, 0.0f);
    }
}

// ---- pixels --------------------------------------------------------------------------------------

// Where the hard-edged pattern lies on a 16 x 16 input. Scale 1 reads the 16 x 16 picture at its
// texel centres (t = uv); scale 0.5 reads an 8 x 8 picture at its texel centres too: column x
// reads texel x - 4 of the tile, so the modes differ (texels 0 … 3 white).
TEST(Grunge, PatternPlacementByTileModeOffsetAngleAndInvert) {
    struct Case {
        const char* name;
        int pictureSize, tileMode, invert;
        float scale, angle, offsetX;
        std::function<bool(int, int)> covered;
    };
    const std::vector<Case> cases = {
        {"plain", 16, 0, 0, 1.0f, 0.0f, 0.0f, [](int x, int) { return x < 8; }},
        {"inverted", 16, 0, 1, 1.0f, 0.0f, 0.0f, [](int x, int) { return x >= 8; }},
        {"turned 180", 16, 0, 0, 1.0f, 180.0f, 0.0f, [](int x, int) { return x >= 8; }},
        // clockwise: the picture's left half comes to the top (rows counted from the bottom)
        {"turned 90 clockwise", 16, 0, 0, 1.0f, 90.0f, 0.0f, [](int, int y) { return y >= 8; }},
        {"turned -90", 16, 0, 0, 1.0f, -90.0f, 0.0f, [](int, int y) { return y < 8; }},
        // moved right by a quarter: t = uv - 1/4, wrapping
        {"offset 0.25", 16, 0, 0, 1.0f, 0.0f, 0.25f, [](int x, int) { return x >= 4 && x < 12; }},
        {"tiled, scale 0.5", 8, 0, 0, 0.5f, 0.0f, 0.0f, [](int x, int) { return (x >= 4 && x < 8) || x >= 12; }},
        {"mirrored, scale 0.5", 8, 1, 0, 0.5f, 0.0f, 0.0f, [](int x, int) { return x < 8; }},
        // the single tile covers columns and rows 4 … 11
        {"single tile, scale 0.5", 8, 2, 0, 0.5f, 0.0f, 0.0f,
         [](int x, int y) { return x >= 4 && x < 8 && y >= 4 && y < 12; }},
        {"single tile inverted: nothing outside it", 8, 2, 1, 0.5f, 0.0f, 0.0f,
         [](int x, int y) { return x >= 8 && x < 12 && y >= 4 && y < 12; }},
    };
    const Image in = OpaqueInput(16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto e = HardEdgeGrunge(LeftWhite(c.pictureSize, c.pictureSize));
        SetInt(*e, "_MotionTileMode", c.tileMode);
        SetInt(*e, "_Invert", c.invert);
        SetDouble(*e, "_Scale", c.scale);
        SetDouble(*e, "_Angle", c.angle);
        SetVector(*e, "_Offset", orvik::Vector4(c.offsetX, 0.0f, 0.0f, 0.0f));
        EXPECT_EQ(MaxDifference(RenderRoot(*e, in), Covering(in, c.covered, {0, 0, 255, 255})), 0);
    }
}

// The matte against its formula: grey g by style (red, green or blue channel; style 0 the
// Rec. 601 luma times alpha), levels (contrast about 0.5, brightness, held to 0..1, gamma), then
// the edge s with feather f: clamp((v - (s - f/2)) / f, 0, 1); colour c at coverage
// matte x opacity over the opaque input: c m + b (1 - m).
TEST(Grunge, MatteFollowsStyleLevelsEdgeAndFeather) {
    // Red along x, green along y, blue in a checker, alpha varying: each style reads its own.
    const Image picture = MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        return {x * 17, y * 17, ((x / 2 + y / 2) % 2) * 200 + 30, 255 - x * 8};
    });
    struct Case {
        int style;
        double strength, feather, contrast, brightness, gamma, opacity;
        int invert;
    };
    const Case cases[] = {
        {1, 0.5, 0.4, 0, 0, 1, 1, 0},        {2, 0.5, 0.4, 0, 0, 1, 1, 0},     {3, 0.3, 0.2, 0, 0, 1, 0.7, 0},
        {1, 0.4, 0.6, 0.5, -0.1, 2.0, 0.8, 0}, {2, 0.6, 0.3, -0.4, 0.2, 0.5, 1, 1}, {0, 0.3, 0.5, 0, 0, 1, 1, 0},
        {13, 0.5, 0.5, 0, 0, 1, 1, 0},       {16, 0.4, 0.5, 0.2, 0, 1.5, 0.6, 0},
    };
    const Image in = OpaqueInput(16);
    const orvik::Color colour(1.0f, 0.5f, 0.0f, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.style) + " edge " + std::to_string(c.strength) + " feather " +
                     std::to_string(c.feather) + " contrast " + std::to_string(c.contrast));
        auto e = HostGrunge();
        SetUrl(*e, c.style <= 9 ? "_InputTex1" : "_InputTex4", MakeTexture(picture));
        SetInt(*e, "_Style", c.style);
        SetDouble(*e, "_Strength", c.strength);
        SetDouble(*e, "_Feather", c.feather);
        SetDouble(*e, "_Contrast", c.contrast);
        SetDouble(*e, "_Brightness", c.brightness);
        SetDouble(*e, "_GammaCorrection", c.gamma);
        SetDouble(*e, "_Opacity", c.opacity);
        SetInt(*e, "_Invert", c.invert);
        SetColor(*e, "_Color", colour);
        const Image want = MakeImage(16, 16, [&](int x, int y) -> std::array<int, 4> {
            const double r = picture.at(x, y, 0) / 255.0, g = picture.at(x, y, 1) / 255.0, b = picture.at(x, y, 2) / 255.0,
                         a = picture.at(x, y, 3) / 255.0;
            double v = 0;
            switch (c.style) {
                case 0: v = Luma601(r, g, b) * a; break;
                case 1: v = r; break;
                case 2: v = g; break;
                case 3: v = b; break;
                case 13: v = (r + g) / 2; break;   // the fourth picture's fourth style
                case 16: v = (r + g + b) / 3; break;
            }
            if (c.invert) v = 1 - v;
            v = std::clamp((v - 0.5) * (1 + c.contrast) + 0.5 + c.brightness, 0.0, 1.0);
            v = std::pow(v, 1 / c.gamma);
            const double m = std::clamp((v - (c.strength - c.feather / 2)) / c.feather, 0.0, 1.0) * c.opacity;
            std::array<int, 4> p{};
            const double cc[3] = {colour.r, colour.g, colour.b};
            for (int k = 0; k < 3; ++k) p[size_t(k)] = int(std::lround((cc[k] * m + in.at(x, y, k) / 255.0 * (1 - m)) * 255));
            p[3] = 255;
            return p;
        });
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
    }
}

// Full coverage (a white picture, edge 0.5) in each listed mode: the input becomes the mode's
// B(b, s) of the input b and the colour s.
TEST(Grunge, BlendModesOfTheList) {
    const double s[3] = {0.2, 0.6, 1.0};
    const auto overlay = [](double b, double c) { return b <= 0.5 ? 2 * b * c : 1 - 2 * (1 - b) * (1 - c); };
    const auto hardLight = [](double b, double c) { return c <= 0.5 ? 2 * b * c : 1 - 2 * (1 - b) * (1 - c); };
    const auto burn = [](double b, double c) { return b >= 1 ? 1.0 : (c <= 0 ? 0.0 : 1 - std::min(1.0, (1 - b) / c)); };
    const struct {
        int mode;
        std::function<double(double, double)> blend;
    } cases[] = {
        {0, [](double, double c) { return c; }},
        {20, [](double b, double c) { return std::min(b + c, 1.0); }},
        {30, overlay},
        {11, [](double b, double c) { return b * c; }},
        {32, hardLight},
        {13, burn},
    };
    const Image in = OpaqueInput(16);
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        auto e = HardEdgeGrunge(Flat(8, 8, {255, 255, 255, 255}));
        SetInt(*e, "_BlendMode", c.mode);
        SetColor(*e, "_Color", orvik::Color(float(s[0]), float(s[1]), float(s[2]), 1.0f));
        const Image want = MapPixels(in, [&](const Rgba& p) {
            return Rgba{c.blend(p[0], float(s[0])), c.blend(p[1], float(s[1])), c.blend(p[2], float(s[2])), 1.0};
        });
        EXPECT_LE(MaxDifference(RenderRoot(*e, in), want), 1);
    }
}

// The shadow on a 64 x 64 input with the picture's left half white (scale 1): _Shadow 360 casts
// it 0.02 x 64 = 1.28 pixels to the right, so column 32 (seeing column 30.72 of the picture,
// white) turns black while column 33 (31.72, less than half white) stays; -360 casts it to the
// left, so only column 63 (seeing the picture's wrapped column 0.28) turns black. At 0 the
// uncovered half is the input.
TEST(Grunge, ShadowFallsBesideTheGrunge) {
    const Image in = OpaqueInput(64);
    const struct {
        double shadow;
        std::function<bool(int)> black;  // columns of the uncovered half that turn black
    } cases[] = {{0.0, [](int) { return false; }}, {360.0, [](int x) { return x == 32; }}, {-360.0, [](int x) { return x == 63; }}};
    for (const auto& c : cases) {
        SCOPED_TRACE("shadow " + std::to_string(c.shadow));
        auto e = HardEdgeGrunge(LeftWhite(64, 64));
        SetDouble(*e, "_Shadow", c.shadow);
        const Image got = RenderRoot(*e, in);
        const Image want = MakeImage(64, 64, [&](int x, int y) -> std::array<int, 4> {
            if (x < 32) return {0, 0, 255, 255};
            if (c.black(x)) return {0, 0, 0, 255};
            return {in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2), 255};
        });
        EXPECT_EQ(MaxDifference(got, want), 0);
    }
}

// With the layer's own image as the grunge a host replaces the input by transparent black: the
// grunge then stands alone, the colour at its coverage.
TEST(Grunge, OverTransparentBlackTheGrungeStandsAlone) {
    auto e = HardEdgeGrunge(Flat(4, 4, {0, 0, 0, 255}));
    const Image layerImage = LeftWhite(16, 16);
    SetLayer(*e, ETClipType::ResourceLayer, MakeTexture(layerImage));
    SetInt(*e, "_Type", 1);
    SetDouble(*e, "_Opacity", 0.6);
    const Image got = RenderRoot(*e, Flat(16, 16, {0, 0, 0, 0}));
    // style 0: luma x alpha, 1 on the left, 0 on the right
    EXPECT_LE(MaxDifference(got, Covering(Flat(16, 16, {0, 0, 0, 0}), [](int x, int) { return x < 8; }, {0, 0, 255, 153})), 1);
}

// Pass 0 is the grunge alone: the colour at the matte's coverage on transparent black.
TEST(Grunge, PassZeroDrawsTheGrungeAlone) {
    auto e = MakeLoaded("3_61_0");
    e->SetupUrlInputValue(F::S_InputTexB, F::P_InputTexB, MakeTexture(LeftWhite(16, 16)), "");
    e->SetupIntegerValue(F::S_Style, F::P_Style, 1);
    e->SetupDoubleValue(F::S_Strength, F::P_Strength, 0.5);
    e->SetupDoubleValue(F::S_Feather, F::P_Feather, 0.0);
    e->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 0.5);
    e->SetupColorValue(F::S_Color, F::P_Color, orvik::Color(0.0f, 1.0f, 0.0f, 1.0f));
    auto out = MakeTarget(16, 16);
    EXPECT_EQ(e->ET::ETEffect::DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
    const Image want = MakeImage(16, 16, [](int x, int) -> std::array<int, 4> {
        return x < 8 ? std::array<int, 4>{0, 255, 0, 128} : std::array<int, 4>{0, 255, 0, 0};
    });
    EXPECT_LE(MaxDifference(ReadBack(*out), want), 1);
}

// ---- the grunge pictures -------------------------------------------------------------------------

// The picture as the engine decodes it from the resource root, rows bottom-up.
Image LoadPicture(const std::string& name) {
    orvik::Image img = orvik::DecodeImage(orvik::Resources::LoadBytes(name), orvik::Resources::ResolvePath(name).string());
    orvik::FlipRows(img);
    if (img.channels != 4) throw std::runtime_error(name + " is not RGBA");
    return Image{img.width, img.height, img.pixels};
}

// Each picture: 256 x 256, opaque, three patterns that reach from black to white and differ from
// one another, and tileable: the seam across the wrap (last column against the first, last row
// against the first) differs by no more than 1.5 times the most two neighbouring columns (rows)
// inside the picture differ (a picture that does not tile shows a seam far above that).
TEST(Grunge, GrungePicturesHoldThreeTileablePatterns) {
    for (int i = 1; i <= 4; ++i) {
        const std::string name = "FX_Nuvrel_Grunge" + std::to_string(i) + ".png";
        SCOPED_TRACE(name);
        const Image p = LoadPicture(name);
        ASSERT_EQ(p.w, 256);
        ASSERT_EQ(p.h, 256);
        int alphaMin = 255;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) alphaMin = std::min(alphaMin, int(p.at(x, y, 3)));
        EXPECT_EQ(alphaMin, 255);
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE("channel " + std::to_string(c));
            const auto v = [&](int x, int y) { return int(p.at(x % 256, y % 256, c)); };
            int lo = 255, hi = 0;
            long columnsMax = 0, rowsMax = 0, columnSeam = 0, rowSeam = 0;
            for (int k = 0; k < 256; ++k) {
                long column = 0, row = 0;
                for (int j = 0; j < 256; ++j) {
                    lo = std::min(lo, v(k, j));
                    hi = std::max(hi, v(k, j));
                    column += std::abs(v(k, j) - v(k + 1, j));
                    row += std::abs(v(j, k) - v(j, k + 1));
                }
                if (k == 255) {
                    columnSeam = column;
                    rowSeam = row;
                } else {
                    columnsMax = std::max(columnsMax, column);
                    rowsMax = std::max(rowsMax, row);
                }
            }
            EXPECT_LE(lo, 10);
            EXPECT_GE(hi, 190);
            EXPECT_LE(double(columnSeam), 1.5 * double(columnsMax));
            EXPECT_LE(double(rowSeam), 1.5 * double(rowsMax));
            const int other = (c + 1) % 3;
            long differing = 0;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x) differing += std::abs(v(x, y) - int(p.at(x, y, other))) > 32;
            EXPECT_GT(differing, 256 * 256 / 50);
        }
    }
}

// The effect with a picture from the resources, as a host loads it: part of the input gets the
// grunge, part stays as it was.
TEST(Grunge, RendersWithAResourcePicture) {
    for (int style : {1, 5, 8, 14}) {
        SCOPED_TRACE(style);
        auto e = HostGrunge();
        const int preset = ET::ETEffect_3_61_0_grunge::PresetForStyle(style);
        SetUrl(*e, "_InputTex" + std::to_string(preset),
               MakeTexture(LoadPicture("FX_Nuvrel_Grunge" + std::to_string(preset) + ".png")));
        SetInt(*e, "_Style", style);
        SetDouble(*e, "_Strength", 0.4);
        SetDouble(*e, "_Scale", 2.0);
        const Image in = OpaqueInput(32);
        const Image got = RenderRoot(*e, in);
        int same = 0, changed = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                bool eq = true;
                for (int k = 0; k < 4; ++k) eq = eq && got.at(x, y, k) == in.at(x, y, k);
                (eq ? same : changed)++;
            }
        EXPECT_GT(same, 0);
        EXPECT_GT(changed, 0);
    }
}

}  // namespace
}  // namespace grunge_test
