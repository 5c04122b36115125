// Bump map 6_29_0: schema, the height map and final pass by _Number and _Custom, the failures
// (no layer input, a number without a map), the fitted size, the light's offset, the input
// replacement answer, and the lighting of flat and sloped maps by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/framework/layers/ZRModrelEffectRenderLayerCapabilities.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat6_generate/bump/6_29_bumpMap/ETEffect_6_29_0.h"
#include "platform/math/Color.h"
#include "support/EffectFamilyTestSupport.h"

namespace bump_map_test {
namespace {

using namespace efftest;
using Bump = ET::ETEffect_6_29_0_MX凹凸贴图;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;

const char* const kShader = "ETEffect_6_29_0_MX凹凸贴图";

TEST(BumpMap, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    const char* const white = "RGBA(1, 1, 1, 1)";
    ExpectKeySpec(KeySpec{"6_29_0",
                          &Bump::GetEffectDescription,
                          "<6_29_0>[MX][凹凸贴图]",
                          20240829,
                          // The preset pictures reach the effect as values: their named defaults
                          // hold no texture until the host hands one over.
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_InputTexA", ETParamType::UrlInput, "null", "bumpmap_a"},
                           {"_InputTexB", ETParamType::UrlInput, "null", "bumpmap_b"},
                           {"_InputTex1", ETParamType::UrlInput, "null", "FX_Nuvrel_Grunge1"},
                           {"_InputTex2", ETParamType::UrlInput, "null", "FX_Nuvrel_Grunge2"},
                           {"_InputTex3", ETParamType::UrlInput, "null", "FX_Nuvrel_Grunge3"},
                           {"_InputTex4", ETParamType::UrlInput, "null", "FX_Nuvrel_Grunge4"},
                           {"_Number", ETParamType::Int, "0", "预设"},
                           {"_Custom", ETParamType::Int, "0", "自定义", Style::Slider, 0, 1},
                           DoubleSlider("_Scale", "1", "大小", 0.001, 10),
                           {"_ScaleAndOffset", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
                           DoubleSlider("_Angle", "0", "角度", -360, 360),
                           {"_Position", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
                           {"_MotionTileCount", ETParamType::Int, "2", "拼贴方式", Style::List, 0, 0,
                            {{"平铺", "1"}, {"镜像", "2"}, {"无", "3"}}},
                           {"_ColorLine", ETParamType::Color, white, "颜色"},
                           {"_Color_s", ETParamType::Color, white, "高光色"},
                           DoubleSlider("_Intensity", "1", "强度", 0, 2),
                           DoubleSlider("_Shine", "0.8", "反射", 0, 1),
                           DoubleSlider("_Spec", "150", "镜面反射", 1, 150),
                           DoubleSlider("_Ambient", "0.6", "环境", 0, 1),
                           DoubleSlider("_LightDirection", "0", "灯光角度", -90, 90),
                           DoubleSlider("_Rotation", "0", "旋转", -360, 360),
                           DoubleSlider("_Smooth", "0", "平滑", 0, 100),
                           {"_Type", ETParamType::Int, "1", "灯光类型", Style::List, 0, 0, {{"点光源", "1"}, {"平行光", "2"}}},
                           DoubleSlider("_Depth", "600", "高度", 0, 1000),
                           DoubleSlider("_Height", "0.1", "扭曲强度", -1, 1),
                           DoubleSlider("_MapDetail", "3", "细节", 0, 20),
                           DoubleSlider("_Detail", "3", "细节", 0, 20)}});
}

// A bump map whose frame context hands out `layer` as the layer input (none for null) and shows
// the editor's dots when `dots` is set; each preset picture a small grey texture.
std::shared_ptr<Bump> BumpWithLayer(const std::shared_ptr<orvik::gpu::Texture>& layer, bool dots = false) {
    auto e = MakeLoadedAs<Bump>("6_29_0");
    for (const char* k : {"_InputTexA", "_InputTexB", "_InputTex1", "_InputTex2", "_InputTex3", "_InputTex4"})
        SetTexture(*e, k, MakeTexture(Flat(4, 4, {128, 128, 128, 255})));
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.ShowUIDots = dots;
    if (layer) ctx.GetLayerInputTexture = [layer] { return layer; };
    e->SetFPSParameter(ctx);
    return e;
}

std::string ThrownText(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& err) {
        return err.what();
    }
    return "(nothing thrown)";
}

// The six preset textures, each its own picture, set on the effect; [0] A, [1] B, [2..5] 1..4.
std::vector<std::shared_ptr<orvik::gpu::Texture2D>> SetPresets(ET::ETEffect& e) {
    const char* const keys[] = {"_InputTexA", "_InputTexB", "_InputTex1", "_InputTex2", "_InputTex3", "_InputTex4"};
    std::vector<std::shared_ptr<orvik::gpu::Texture2D>> maps;
    for (int i = 0; i < 6; ++i) {
        maps.push_back(MakeTexture(Flat(8 + i, 8, {40 * i, 255 - 30 * i, 100, 255})));
        SetTexture(e, keys[i], maps.back());
    }
    return maps;
}

// The map read by pass 0 and the final pass, for every group of the preset table: 0 the input
// with pass 2; 1..18 in groups of three per texture (A, B, 1, 2, 3, 4) with passes 3, 4, 5.
TEST(BumpMap, NumberChoosesTheMapAndTheFinalPass) {
    struct Case {
        int number;
        int map;  // index into the presets, -1 the input
        int pass;
    };
    const Case cases[] = {{0, -1, 2}, {1, 0, 3}, {2, 0, 4}, {3, 0, 5},  {4, 1, 3},  {5, 1, 4},  {6, 1, 5},
                          {7, 2, 3},  {9, 2, 5}, {10, 3, 3}, {11, 3, 4}, {13, 4, 3}, {15, 4, 5}, {16, 5, 3},
                          {17, 5, 4}, {18, 5, 5}};
    auto layer = MakeTexture(Flat(8, 8, {9, 9, 9, 255}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto e = BumpWithLayer(layer);
        const auto maps = SetPresets(*e);
        auto input = MakeTexture(GradientFixture());
        SetTexture(*e, "_InputTex", input);
        SetInt(*e, "_Number", c.number);
        DrawRecorder rec;
        auto out = MakeTarget(16, 16);
        RenderInto(*e, out);
        const auto own = rec.DrawsOf(kShader);
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0].pass, 0);
        EXPECT_EQ(own[0].target.id, out.get());
        const orvik::gpu::Texture* want = c.map < 0 ? static_cast<const orvik::gpu::Texture*>(input.get()) : maps[c.map].get();
        EXPECT_EQ(own[0].Texture("_InputTexTransform").id, want);
        EXPECT_EQ(own[1].pass, c.pass);
        EXPECT_EQ(own[1].target.id, out.get());
        // The final pass reads the smoothed map, the blur's target, not the prepared one.
        EXPECT_NE(own[1].Texture("_InputTexTransform").id, out.get());
        EXPECT_NE(own[1].Texture("_InputTexTransform").id, want);
        EXPECT_EQ(own[1].Texture("_InputTex").id, input.get());
        EXPECT_FALSE(rec.DrawsOf("ETEffect_4_6_8_dualKawaseBlur").empty() && rec.size() == 2u);
    }
}

TEST(BumpMap, CustomMapIsTheLayerInputWhateverTheNumber) {
    auto layer = MakeTexture(Flat(8, 8, {9, 9, 9, 255}));
    for (const int number : {0, 5, 99, -1}) {
        SCOPED_TRACE(number);
        auto e = BumpWithLayer(layer);
        SetPresets(*e);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        SetInt(*e, "_Custom", 1);
        SetInt(*e, "_Number", number);
        DrawRecorder rec;
        RenderInto(*e, MakeTarget(16, 16));
        const auto own = rec.DrawsOf(kShader);
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0].Texture("_InputTexTransform").id, layer.get());
        EXPECT_EQ(own[1].pass, 1);
    }
}

TEST(BumpMap, NumberWithoutAMapFailsBeforeAnythingIsDrawn) {
    auto layer = MakeTexture(Flat(8, 8, {9, 9, 9, 255}));
    for (const int number : {19, -1, 1000}) {
        SCOPED_TRACE(number);
        auto e = BumpWithLayer(layer);
        SetPresets(*e);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        SetInt(*e, "_Number", number);
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        EXPECT_EQ(ThrownText([&] { e->Render(nullptr, out).GetResult(); }), "错误：_Number=" + std::to_string(number));
        EXPECT_EQ(rec.CountDrawsInto(out.get()), 0u);
        EXPECT_TRUE(rec.DrawsOf(kShader).empty());
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

TEST(BumpMap, WithoutALayerInputTheRenderFailsWhateverCustomIs) {
    for (const int custom : {0, 1}) {
        SCOPED_TRACE(custom);
        auto e = BumpWithLayer(nullptr);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        SetInt(*e, "_Custom", custom);
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        EXPECT_EQ(ThrownText([&] { e->Render(nullptr, out).GetResult(); }), "置换图 GetLayerInputTexture 获取到 null");
        EXPECT_EQ(rec.size(), 0u);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

// A = the output, O = A - 1.5; a map w x h fitted into O: (O.x, O.x h / w) when w / h > O.x / O.y,
// else (O.y w / h, O.y); the last two entries 1.5 less. The input as map is not fitted: O again.
TEST(BumpMap, SizeCarriesTheOutputAndTheFittedMap) {
    struct Case {
        int outW, outH, mapW, mapH, custom, number;
        std::array<float, 6> size;
    };
    const Case cases[] = {
        {1000, 500, 512, 512, 0, 1, {998.5f, 498.5f, 1000, 500, 497, 497}},
        {1000, 500, 512, 512, 0, 17, {998.5f, 498.5f, 1000, 500, 497, 497}},
        // 300 x 600 into 98.5 x 48.5: 0.5 < 2.03, so (48.5 x 0.5, 48.5) = (24.25, 48.5).
        {100, 50, 300, 600, 1, 0, {98.5f, 48.5f, 100, 50, 22.75f, 47}},
        // 64 x 16 into 30.5 x 14.5: 4 > 2.1, so (30.5, 30.5 / 4) = (30.5, 7.625).
        {32, 16, 64, 16, 0, 4, {30.5f, 14.5f, 32, 16, 29, 6.125f}},
        {32, 16, 64, 16, 0, 0, {30.5f, 14.5f, 32, 16, 30.5f, 14.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH) + " number " + std::to_string(c.number));
        auto map = MakeTexture(Flat(c.mapW, c.mapH, {128, 128, 128, 255}));
        auto e = BumpWithLayer(c.custom == 1 ? map : MakeTexture(Flat(4, 4, {0, 0, 0, 255})));
        const char* const keys[] = {"_InputTexA", "_InputTexB", "_InputTex1", "_InputTex2", "_InputTex3", "_InputTex4"};
        for (const char* k : keys) SetTexture(*e, k, map);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {0, 255, 0, 255})));
        SetInt(*e, "_Custom", c.custom);
        SetInt(*e, "_Number", c.number);
        RenderInto(*e, MakeTarget(c.outW, c.outH));
        const std::vector<float> got = e->GetMatFloatArray(F::P_Size);
        ASSERT_EQ(got.size(), 6u);
        for (size_t i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(got[i], c.size[i]) << i;
    }
}

TEST(BumpMap, SetupTexSize6FitsTheTextureIntoTheGivenSize) {
    auto e = MakeLoadedAs<Bump>("6_29_0");
    auto map = MakeTexture(Flat(40, 10, {1, 2, 3, 255}));
    e->SetupTexSize6(orvik::Vector2(100.0f, 50.0f), orvik::Vector2(7.0f, 9.0f), map);
    // 4 > 2: (100, 100 / 4) = (100, 25), less 1.5.
    const std::vector<float> want = {100.0f, 50.0f, 7.0f, 9.0f, 98.5f, 23.5f};
    EXPECT_EQ(e->GetMatFloatArray(F::P_Size), want);
    EXPECT_EQ(e->GetMatTexture(F::P_InputTexTransform).get(), map.get());
}

// D = _Depth tan(_LightDirection / 180 x 3.1415925), t = _Rotation / 180 x 3.1415925, in single
// precision; "_Direction" = (cos t D, sin t D, 0, 0). Elevation 0 gives 0 whatever the rest.
TEST(BumpMap, DirectionIsTheLightsOffsetOverTheImage) {
    struct Case {
        float elevation, depth, rotation;
        double x, y;
    };
    const Case cases[] = {
        {0, 600, 90, 0, 0},       {0, 1000, 33, 0, 0},
        {45, 600, 90, 0, 600},    {30, 100, 0, 57.735027, 0},
        {-45, 200, 180, 200, 0},  {60, 10, 45, 12.247449, 12.247449},
    };
    auto layer = MakeTexture(Flat(8, 8, {9, 9, 9, 255}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.elevation) + " " + std::to_string(c.depth) + " " + std::to_string(c.rotation));
        auto e = BumpWithLayer(layer);
        SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
        SetDouble(*e, "_LightDirection", c.elevation);
        SetDouble(*e, "_Depth", c.depth);
        SetDouble(*e, "_Rotation", c.rotation);
        DrawRecorder rec;
        RenderInto(*e, MakeTarget(16, 16));
        const auto own = rec.DrawsOf(kShader);
        ASSERT_EQ(own.size(), 2u);
        const orvik::Vector4 d = own[1].Vector("_Direction");
        EXPECT_NEAR(d.x, c.x, 2e-3);
        EXPECT_NEAR(d.y, c.y, 2e-3);
        EXPECT_EQ(d.z, 0.0f);
        EXPECT_EQ(d.w, 0.0f);
        if (c.elevation == 0) {
            EXPECT_EQ(d.x, 0.0f);
            EXPECT_EQ(d.y, 0.0f);
        }
    }
    // The constant 3.1415925 puts 90 degrees just short of a right angle, so the cosine stays
    // positive (the nearest float of pi, 3.1415927, would pass it and turn it negative).
    const orvik::Vector4 right = Bump::LightDirection(45.0f, 600.0f, 90.0f);
    EXPECT_GT(right.x, 0.0f);
    EXPECT_LT(right.x, 1e-3f);
}

TEST(BumpMap, ReplacesTheLayerInputOnlyWhileTheMapIsCustom) {
    auto e = MakeLoadedAs<Bump>("6_29_0");
    Modrel::IMdDisplaceMapEffect& displace = *e;
    EXPECT_FALSE(displace.WillOverWriteEngineLayerInput().has_value());
    SetInt(*e, "_Custom", 1);
    const std::optional<orvik::Color> colour = displace.WillOverWriteEngineLayerInput();
    ASSERT_TRUE(colour.has_value());
    EXPECT_EQ(colour->r, 0.0f);
    EXPECT_EQ(colour->g, 0.0f);
    EXPECT_EQ(colour->b, 0.0f);
    EXPECT_EQ(colour->a, 0.0f);
    SetInt(*e, "_Custom", 0);
    EXPECT_FALSE(displace.WillOverWriteEngineLayerInput().has_value());
}

// A flat map has the normal (0, 0, 1): a parallel light at elevation e gives N.L = cos e, so a
// grey g is lit to g (ambient + (1 - ambient) cos e) with the highlight off (_Shine 0).
TEST(BumpMap, FlatMapIsLitByTheCosineOfTheElevation) {
    struct Case {
        float elevation;
        double ambient;
        int want;
    };
    // 200 (0.6 + 0.4 x 1) = 200; 200 (0.6 + 0.4 x 0.5) = 160; 200 (0.2 + 0.8 x 0.5) = 120;
    // 200 (0.6 + 0.4 cos 80) = 133.9.
    const Case cases[] = {{0, 0.6, 200}, {60, 0.6, 160}, {-60, 0.2, 120}, {80, 0.6, 134}};
    auto layer = MakeTexture(Flat(24, 24, {90, 90, 90, 255}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elevation);
        auto e = BumpWithLayer(layer);
        SetInt(*e, "_Custom", 1);
        SetInt(*e, "_Type", 2);
        SetDouble(*e, "_Shine", 0.0);
        SetDouble(*e, "_Ambient", c.ambient);
        SetDouble(*e, "_LightDirection", c.elevation);
        SetDouble(*e, "_Rotation", 30.0);
        const Image got = RenderRoot(*e, Flat(24, 24, {200, 200, 200, 255}));
        EXPECT_LE(MaxDifference(got, Flat(24, 24, {c.want, c.want, c.want, 255})), 2);
    }
}

// A map rising to the right faces its slopes to the left: a parallel light from the left
// (_Rotation 180) lights it more than one from the right (_Rotation 0); from above (elevation 0)
// it lies between them. Equal settings give equal pictures.
TEST(BumpMap, SlopesFacingTheLightAreBrighter) {
    const Image ramp = MakeImage(32, 32, [](int x, int) -> std::array<int, 4> {
        const int v = x * 8;
        return {v, v, v, 255};
    });
    auto layer = MakeTexture(ramp);
    auto render = [&](double rotation, double elevation) {
        auto e = BumpWithLayer(layer);
        SetInt(*e, "_Custom", 1);
        SetInt(*e, "_Type", 2);
        SetDouble(*e, "_Shine", 0.0);
        SetDouble(*e, "_Height", 0.0);
        SetDouble(*e, "_LightDirection", elevation);
        SetDouble(*e, "_Rotation", rotation);
        return RenderRoot(*e, Flat(32, 32, {200, 200, 200, 255}));
    };
    const Image fromRight = render(0, 45), fromLeft = render(180, 45), above = render(0, 0);
    const int x = 16, y = 16;
    EXPECT_GT(int(fromLeft.at(x, y, 0)), int(fromRight.at(x, y, 0)) + 20);
    EXPECT_GT(int(above.at(x, y, 0)), int(fromRight.at(x, y, 0)));
    EXPECT_LE(int(above.at(x, y, 0)), int(fromLeft.at(x, y, 0)));
    EXPECT_EQ(render(180, 45), fromLeft);
}

// With the editor's dots shown, a ring of 8 pixels marks the light: at elevation 0 it stands over
// the centre; without dots the flat map keeps the lit grey there.
TEST(BumpMap, ShowsTheLightsMarkerWithTheEditorsDots) {
    auto layer = MakeTexture(Flat(48, 48, {90, 90, 90, 255}));
    for (const bool dots : {true, false}) {
        SCOPED_TRACE(dots);
        auto e = BumpWithLayer(layer, dots);
        SetInt(*e, "_Custom", 1);
        SetInt(*e, "_Type", 2);
        SetDouble(*e, "_Shine", 0.0);
        DrawRecorder rec;
        const Image got = RenderRoot(*e, Flat(48, 48, {200, 200, 200, 255}));
        EXPECT_EQ(rec.DrawsOf(kShader).back().Int("_ShowPoint"), dots ? 1 : 0);
        // Pixel (31, 23) has its centre 8 px right of the centre (24, 24) at 7.5 px off in x and
        // 0.5 in y: distance 7.52, on the ring.
        EXPECT_EQ(int(got.at(31, 23, 0)), dots ? 255 : 200);
        EXPECT_NEAR(int(got.at(24, 24, 0)), 200, 2);  // the centre, inside the ring
    }
}

// Pass 0 places the map about the output's centre at the size _Size[4..5] + 1.5 (here 8 x 8 of a
// 16 x 16 output, pixels 4 to 12): a map red on its left half, green on its right. Pixel column 1
// lies at -0.8125 map widths from the centre (u = -0.3125): tiled it wraps to 0.6875 (green),
// mirrored it folds to 0.3125 (red), with "无" it is transparent. Column 5 is at u = 0.1875 (red),
// column 10 at 0.8125 (green); turned by 180 degrees column 5 reads u = 0.8125 (green).
TEST(BumpMap, PassZeroPlacesAndRepeatsTheMap) {
    const Image map = MakeImage(4, 4, [](int x, int) -> std::array<int, 4> {
        return x < 2 ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 255, 0, 255};
    });
    const std::array<int, 4> red{255, 0, 0, 255}, green{0, 255, 0, 255}, none{0, 0, 0, 0};
    struct Case {
        int tiling;
        double angle;
        std::array<int, 4> at1, at5, at10;
    };
    const Case cases[] = {{1, 0, green, red, green}, {2, 0, red, red, green}, {3, 0, none, red, green},
                          {3, 180, none, green, red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tiling) + " " + std::to_string(c.angle));
        auto e = MakeLoadedAs<Bump>("6_29_0");
        e->SetupFloatArrayValue(F::S_Size, F::P_Size, {14.5f, 14.5f, 16.0f, 16.0f, 6.5f, 6.5f});
        e->SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, MakeTexture(map), "");
        e->SetupIntegerValue(F::S_MotionTileCount, F::P_MotionTileCount, c.tiling);
        e->SetupDoubleValue(F::S_Angle, F::P_Angle, c.angle);
        auto out = MakeTarget(16, 16);
        EXPECT_EQ(e->ET::ETEffect::DoBlit(0, 0, out, 0), ET::ETRenderStatus::Rendered);
        const Image got = ReadBack(*out);
        for (const auto& [x, want] : {std::pair{1, c.at1}, std::pair{5, c.at5}, std::pair{10, c.at10}})
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(int(got.at(x, 8, k)), want[k], 2) << "column " << x << " channel " << k;
    }
}

// Rendered like a host layer renders it on two fixtures, with the layer input in the context:
// Rendered, not the input, not empty, no temporary left.
TEST(BumpMap, RendersOnTwoFixturesWithALayerInput) {
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        auto e = BumpWithLayer(MakeTexture(fixture));
        SetDouble(*e, "_LightDirection", 40.0);
        SetDouble(*e, "_Rotation", 120.0);
        const Image got = RenderRoot(*e, fixture);
        EXPECT_GT(MaxDifference(got, fixture), 10);
        EXPECT_GT(got.Sum(0) + got.Sum(1) + got.Sum(2), 0);
        EXPECT_EQ(RenderRoot(*e, fixture), got);
    }
}

}  // namespace
}  // namespace bump_map_test
