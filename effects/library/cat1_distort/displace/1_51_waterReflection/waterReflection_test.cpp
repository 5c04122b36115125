// Water reflections 1_51_0 … 1_51_2: schemas, the fields the setters divert, the strip height of
// each version at the working size, the copy without a strip, the choice of turbulence, the
// corners of the perspective, the integrated scroll of the noise, the map child's vector
// adaptation, the temporaries, and the reflected strip on two fixtures.
//
// Hand values, working height H = 960: 1_51_0 (int)(960 x 0.2f) = 192, (int)(960 x 0.21f) =
// (int)201.6 = 201, (int)(960 x 0.23f) = 220; 1_51_1 and 1_51_2 ceil(10 x 0.2f) = 2 -> 2 x
// 0.10000000149 x 960 = 192.0000029 -> 192, ceil(2.1) = 3 -> 288, ceil(2.3) = 3 -> 288.
// Integrated scroll at a constant speed v and fps: v x (n + 1) / fps at frame n.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/displace/1_41_turbulentDisplace/ETTurbulentDisplaceShared.h"
#include "effects/library/cat1_distort/displace/1_51_waterReflection/ETWaterReflectionShared.h"
#include "effects/library/cat1_distort/testing/DisplaceTestSupport.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/resources/Resources.h"

namespace water_reflection_test {
namespace {

using namespace displacetest;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using Frames = ET::ETEffect_Ability_FPS_Struct;
using Water = ET::ETWaterReflectionEffect;

const std::vector<std::string> kKeys = {"1_51_0", "1_51_1", "1_51_2"};
const char* kOwnShader(const std::string& key) {
    // 1_51_1 and 1_51_2 draw 1_51_0's program under their own names.
    static const std::map<std::string, const char*> names = {{"1_51_0", "ETEffect_1_51_0_waterReflection"},
                                                             {"1_51_1", "ETEffect_1_51_1_waterReflection"},
                                                             {"1_51_2", "ETEffect_1_51_2_waterReflection"}};
    return names.at(key);
}

// Frame `frame` of a clip of `total` frames at `fps`, "_Speed" = speeds[f] (read at every call).
void SetClip(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, std::int64_t total,
             std::shared_ptr<std::map<std::int64_t, double>> speeds,
             ET::ETClipType layer = ET::ETClipType::ResourceLayer) {
    Frames ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = total;
    ctx.ClipEndIndex = total - 1;
    ctx.LayerType = layer;
    ctx.GetAllKeyFramesByParam = [speeds](const ET::ETEffect&, const std::string& key) {
        Frames::KeyFrameMap m;
        if (key == "_Speed")
            for (const auto& [f, v] : *speeds) m[f] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

std::shared_ptr<orvik::gpu::Texture2D> NamedNoise() {
    return COMTextureHelper::LoadTexture2D(orvik::Resources::LoadBytes("ET_Noise_S4d", "png"));
}

// The key loaded at frame 0 of a 30-frame clip at 30 fps (speed 0.01), with the picture and the
// noise picture the host loads for "_InputTex3".
std::shared_ptr<ET::ETEffect> Prepared(const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& picture) {
    auto e = MakeLoaded(key);
    SetClip(*e, 30, 0, 30, ConstantKeyFrames(0.01, 30));
    SetTexture(*e, "_InputTex", picture);
    SetTexture(*e, "_InputTex3", NamedNoise());
    return e;
}

// ---- schemas -------------------------------------------------------------------------------------

std::vector<ParamSpec> Rows(bool opacities) {
    const std::map<std::string, ParamSpec> row = {
        {"_InputTex", {"_InputTex", ETParamType::RetainInput, "null", "输入原图"}},
        {"_Offset", DoubleSlider("_Offset", "0.2", "垂直位移", 0, 1)},
        {"_Iterations", DoubleSlider("_Iterations", "4", "复杂度", 1, 10)},
        {"_Speed", DoubleSlider("_Speed", "0.01", "速度", -1, 1)},
        {"_Offset_B", DoubleSlider("_Offset_B", "0", "初始值", -1, 1)},
        {"_Scale1", {"_Scale1", ETParamType::Vector4, "(2.5, 0.1, 1, 1)", "拉伸"}},
        {"_Contrast", DoubleSlider("_Contrast", "0.1", "对比度", 0, 4)},
        {"_InputTex3", {"_InputTex3", ETParamType::UrlInput, "null", "噪声图"}},
        {"_Stretch", DoubleSlider("_Stretch", "0", "透视", -1, 1)},
        {"_Scale", DoubleSlider("_Scale", "0", "湍流大小", 0.2, 100)},
        {"_Fade", DoubleSlider("_Fade", "0.3", "大小", 0, 0.5)},
        {"_Intensity1", DoubleSlider("_Intensity1", "0.2", "置换图程度", 0, 1)},
        {"_Opacity1", DoubleSlider("_Opacity1", "1", "不透明度", 0, 1)},
        {"_Opacity2", DoubleSlider("_Opacity2", "1", "混合程度", 0, 1)},
        {"_Style",
         {"_Style", ETParamType::Int, "0", "拼贴方式", Style::List, 0, 0, {{"镜像", "0"}, {"平铺", "1"}, {"无拼贴", "2"}}}},
        {"_Mode", {"_Mode", ETParamType::Int, "1", "湍流置换", Style::List, 0, 0, {{"正常", "0"}, {"优化", "1"}}}},
    };
    const std::vector<std::string> order =
        opacities ? std::vector<std::string>{"_InputTex", "_Offset", "_Intensity1", "_Scale1", "_Stretch", "_Speed",
                                             "_Offset_B", "_Opacity1", "_Opacity2", "_Iterations", "_Contrast",
                                             "_InputTex3", "_Scale", "_Fade", "_Style", "_Mode"}
                  : std::vector<std::string>{"_InputTex", "_Offset", "_Iterations", "_Speed", "_Offset_B",
                                             "_Scale1", "_Contrast", "_InputTex3", "_Stretch", "_Scale", "_Fade",
                                             "_Intensity1", "_Style", "_Mode"};
    std::vector<ParamSpec> p;
    for (const std::string& k : order) p.push_back(row.at(k));
    return p;
}

class WaterReflectionSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(WaterReflectionSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(WaterReflection, WaterReflectionSchema,
                         ::testing::Values(KeySpec{"1_51_0", &ET::ETEffect_1_51_0_waterReflection::GetEffectDescription,
                                                   "<1_51_0>[水面倒影]", 20230615, Rows(false)},
                                           KeySpec{"1_51_1", &ET::ETEffect_1_51_1_waterReflection::GetEffectDescription,
                                                   "<1_51_1>[水面倒影]", 20240417, Rows(false)},
                                           KeySpec{"1_51_2", &ET::ETEffect_1_51_2_waterReflection::GetEffectDescription,
                                                   "<1_51_2>[水面倒影]", 20240909, Rows(true)}),
                         KeySpecName);

// The setters keep the chain's values out of the material; the canvas stays as it was.
TEST(WaterReflection, ChainValuesStayOutOfTheMaterialAndTheCanvasStays) {
    for (const std::string& key : kKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoadedAs<Water>(key);
        e->SetupDoubleValue(F::S_Scale, F::P_Scale, 7.0);
        e->SetupDoubleValue(F::S_Contrast, F::P_Contrast, 3.0);
        e->SetupDoubleValue(F::S_Fade, F::P_Fade, 0.25);  // a material value
        EXPECT_EQ(e->GetMatFloat(F::P_Scale), 0.0f);
        EXPECT_EQ(e->GetMatFloat(F::P_Contrast), 0.0f);
        EXPECT_EQ(e->GetMatFloat(F::P_Fade), 0.25f);
        for (const auto& [v, optimised] : std::vector<std::pair<int, bool>>{{1, true}, {0, false}, {2, false}}) {
            e->SetupIntegerValue(F::S_Mode, F::P_Mode, v);
            EXPECT_EQ(e->UsesOptimisedTurbulence(), optimised) << v;
        }
        Modrel::MdExpandSizeEntity s;
        s.oriRenderSize = {100, 200};
        s.privExpandedSize = {130, 260};
        s.expandedSize = {150, 300};
        EXPECT_EQ(dynamic_cast<Modrel::IMdExpandSizeEffect&>(*e).Expand(0, s), orvik::Vector2Int(130, 260));
    }
}

// ---- the strip -----------------------------------------------------------------------------------

TEST(WaterReflection, TheStripHeightFollowsEachVersionsRuleAtTheWorkingSize) {
    struct Case {
        const char* key;
        double offset;
        int pw, ph, ow, oh;  // picture and output
        int w, h;            // the strip
    };
    const std::vector<Case> cases = {
        {"1_51_0", 0.2, 1080, 1920, 540, 960, 540, 192},  {"1_51_1", 0.2, 1080, 1920, 540, 960, 540, 192},
        {"1_51_2", 0.2, 1080, 1920, 540, 960, 540, 192},  {"1_51_0", 0.21, 1080, 1920, 540, 960, 540, 201},
        {"1_51_1", 0.21, 1080, 1920, 540, 960, 540, 288}, {"1_51_2", 0.21, 1080, 1920, 540, 960, 540, 288},
        {"1_51_0", 0.23, 1080, 1920, 540, 960, 540, 220}, {"1_51_1", 0.23, 1080, 1920, 540, 960, 540, 288},
        // a picture smaller than the output: its own size is the working size (48 x 0.5 = 24)
        {"1_51_0", 0.5, 64, 48, 128, 96, 64, 24},         {"1_51_2", 0.45, 64, 48, 128, 96, 64, 24},
        // equal areas: the picture's size (64 x 0.25 = 16)
        {"1_51_0", 0.25, 48, 64, 64, 48, 48, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " offset " + std::to_string(c.offset) + " " + std::to_string(c.pw) + "x" +
                     std::to_string(c.ph) + " into " + std::to_string(c.ow) + "x" + std::to_string(c.oh));
        auto e = Prepared(c.key, TargetHolding(Flat(c.pw, c.ph, {90, 120, 200, 255})));
        SetDouble(*e, "_Offset", c.offset);
        orvik::gpu::DrawRecorder rec;
        auto out = MakeTarget(c.ow, c.oh);
        RenderInto(*e, out);
        const auto own = rec.DrawsOf(kOwnShader(c.key));
        ASSERT_EQ(own.size(), 3u);
        for (int pass = 0; pass < 3; ++pass) EXPECT_EQ(own[pass].pass, pass);
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(own[pass].target.width, c.w);
            EXPECT_EQ(own[pass].target.height, c.h);
        }
        EXPECT_EQ(own[2].target.id, out.get());
        EXPECT_NEAR(own[2].Float("_StripRatio"), static_cast<double>(c.h) / (c.w == c.ow ? c.oh : c.ph), 1e-6);
        // Every temporary of the chain has the strip's size.
        for (const auto* t : rec.Targets(out.get()))
            for (const auto& d : rec.Draws())
                if (d.target.id == t && d.shader.find("6_6_2") == std::string::npos &&
                    d.shader.find("6_6_1") == std::string::npos) {
                    EXPECT_EQ(d.target.width, c.w) << d.shader;
                    EXPECT_EQ(d.target.height, c.h) << d.shader;
                }
    }
}

// No strip (an offset of 0 or below, or one too small for a pixel): the picture copied.
TEST(WaterReflection, WithoutAStripThePictureIsCopied) {
    const Image board = Checkerboard();
    for (const std::string& key : kKeys)
        for (const double offset : {0.0, -0.3, 0.01}) {
            // 0.01: 1_51_0 gives (int)(48 x 0.01) = 0; the tenth versions give a tenth (4 rows).
            const bool copies = offset <= 0 || key == "1_51_0";
            SCOPED_TRACE(key + " offset " + std::to_string(offset));
            auto e = Prepared(key, TargetHolding(board));
            SetDouble(*e, "_Offset", offset);
            orvik::gpu::DrawRecorder rec;
            auto out = MakeTarget(board.w, board.h);
            RenderInto(*e, out);
            EXPECT_EQ(rec.DrawsOf(kOwnShader(key)).size(), copies ? 0u : 3u);
            if (copies) {
                EXPECT_EQ(ReadBack(*out), board);
                EXPECT_EQ(rec.size(), 1u);
            }
        }
}

// ---- the chain -----------------------------------------------------------------------------------

TEST(WaterReflection, ModeOneUsesTheOptimisedTurbulenceAndOtherValuesTheOther) {
    for (const std::string& key : kKeys)
        for (const int mode : {1, 0, 2}) {
            SCOPED_TRACE(key + " mode " + std::to_string(mode));
            auto e = Prepared(key, TargetHolding(Checkerboard()));
            SetInt(*e, "_Mode", mode);
            orvik::gpu::DrawRecorder rec;
            RenderInto(*e, MakeTarget(64, 48));
            EXPECT_EQ(rec.DrawsOf("ETEffect_1_20_1_displaceMap").size(), mode == 1 ? 1u : 0u);
            EXPECT_EQ(rec.DrawsOf("ETEffect_6_6_2_fractalNoiseTurbulence").empty(), mode != 1);
            EXPECT_EQ(rec.DrawsOf("ETEffect_6_6_1_fractalNoiseTurbulence").empty(), mode == 1);
            EXPECT_EQ(rec.DrawsOf("ETEffect_1_20_0_displaceMap").size(), mode == 1 ? 0u : 1u);
            // The chosen turbulence displaces the ripple map at 0.05 x _Scale x 0.1 (here _Scale 0).
            const auto& map = mode == 1 ? rec.DrawsOf("ETEffect_1_20_1_displaceMap") : rec.DrawsOf("ETEffect_1_20_0_displaceMap");
            ASSERT_EQ(map.size(), 1u);
            EXPECT_EQ(map[0].Float("_Intensity"), 0.0f);
            EXPECT_EQ(rec.DrawsOf("ETEffect_1_20_2_displaceMap").size(), 1u);
            EXPECT_EQ(rec.DrawsOf("ETEffect_1_34_0_CCPowerPin").size(), 1u);
        }
}

TEST(WaterReflection, StretchHandsTheCornerPinItsCorners) {
    using V = orvik::Vector4;
    struct Case {
        float s;
        Water::Corners corners;  // leftTop, rightTop, rightBottom, leftBottom
    };
    const std::vector<Case> cases = {
        {0.3f, {V(0, 0, 0, 0), V(1, 0, 0, 0), V(1.3f, 1, 0, 0), V(-0.3f, 1, 0, 0)}},
        {-0.3f, {V(0.3f, 0, 0, 0), V(0.7f, 0, 0, 0), V(1, 1, 0, 0), V(0, 1, 0, 0)}},
        {0.0f, {V(0, 0, 0, 0), V(1, 0, 0, 0), V(1, 1, 0, 0), V(0, 1, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        const Water::Corners got = Water::StretchCorners(c.s);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(got[i].x, c.corners[i].x, 1e-6) << i;
            EXPECT_NEAR(got[i].y, c.corners[i].y, 1e-6) << i;
            EXPECT_EQ(got[i].z, 0.0f);
            EXPECT_EQ(got[i].w, 0.0f);
        }
    }
}

// A render hands the corner pin those corners from the layer's _Stretch (kept in single precision).
TEST(WaterReflection, ARenderPinsTheStripToTheStretchCorners) {
    using V = orvik::Vector4;
    struct Case {
        double s;
        std::array<V, 4> corners;
    };
    const std::vector<Case> cases = {
        {0.3, {V(0, 0, 0, 0), V(1, 0, 0, 0), V(1.3f, 1, 0, 0), V(-0.3f, 1, 0, 0)}},
        {-0.3, {V(0.3f, 0, 0, 0), V(0.7f, 0, 0, 0), V(1, 1, 0, 0), V(0, 1, 0, 0)}},
    };
    const std::array<std::int32_t, 4> ids = {F::P_LeftTop, F::P_RightTop, F::P_RightBottom, F::P_LeftBottom};
    for (const std::string& key : kKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(key + " stretch " + std::to_string(c.s));
            auto e = Prepared(key, TargetHolding(Checkerboard()));
            SetDouble(*e, "_Stretch", c.s);
            RenderInto(*e, MakeTarget(64, 48));
            const auto pin = e->GetCacheEffect("1_34_0");
            ASSERT_NE(pin, nullptr);
            for (int i = 0; i < 4; ++i) {
                const V got = pin->GetMatVector(ids[i]);
                EXPECT_NEAR(got.x, c.corners[i].x, 1e-6) << i;
                EXPECT_NEAR(got.y, c.corners[i].y, 1e-6) << i;
            }
        }
}

// The noise scrolls by the integrated speed: anchor (_Offset_B, v x (n + 1) / fps); every child
// gets speed 0 on every frame.
TEST(WaterReflection, TheNoiseAnchorIsTheIntegratedOffsetAndTheChildrenStandStill) {
    struct Case {
        double speed;
        int fps;
        std::int64_t frame, total;
        double offsetB;
        double y;  // by hand
    };
    const std::vector<Case> cases = {{0.01, 30, 0, 30, 0.0, 0.01 / 30},
                                     {0.01, 30, 29, 30, 0.0, 0.01},
                                     {0.3, 25, 4, 10, -0.5, 0.3 * 5 / 25},
                                     {0.0, 30, 7, 10, 0.25, 0.0}};
    for (const std::string& key : kKeys)
        for (const Case& c : cases) {
            SCOPED_TRACE(key + " speed " + std::to_string(c.speed) + " frame " + std::to_string(c.frame));
            auto e = MakeLoaded(key);
            SetClip(*e, c.fps, c.frame, c.total, ConstantKeyFrames(c.speed, c.total));
            SetTexture(*e, "_InputTex", TargetHolding(Checkerboard()));
            SetTexture(*e, "_InputTex3", NamedNoise());
            SetDouble(*e, "_Offset_B", c.offsetB);
            orvik::gpu::DrawRecorder rec;
            RenderInto(*e, MakeTarget(64, 48));
            const auto cloud = rec.DrawsOf("ETEffect_6_5_4_fractalNoiseBase");
            ASSERT_FALSE(cloud.empty());
            const orvik::Vector4 anchor = cloud[0].Vector("_Anchor");
            EXPECT_NEAR(anchor.x, c.offsetB, 1e-6);
            EXPECT_NEAR(anchor.y, c.y, 1e-7);
            // The cloud's own evolution: a zero table and phase 0.
            EXPECT_NEAR(cloud[0].Float("_Evolution"), 0.0, 1e-9);
            auto turbulence = std::dynamic_pointer_cast<ET::ETTurbulentDisplaceSpeedEffect>(e->GetCacheEffect("1_41_1"));
            ASSERT_NE(turbulence, nullptr);
            ASSERT_TRUE(turbulence->CacheSpeed().has_value());
            EXPECT_EQ(turbulence->CacheSpeed()->size(), static_cast<size_t>(c.total));
            for (const auto& [f, v] : *turbulence->CacheSpeed()) EXPECT_EQ(v, 0.0) << f;
        }
}

TEST(WaterReflection, ASpeedKeyframeChangeRecomputesTheOffsetsAndAnUnchangedTableReusesThem) {
    auto e = MakeLoadedAs<Water>("1_51_0");
    auto speeds = ConstantKeyFrames(0.2, 10);
    SetClip(*e, 10, 3, 10, speeds);
    SetTexture(*e, "_InputTex", TargetHolding(Checkerboard()));
    SetTexture(*e, "_InputTex3", NamedNoise());
    EXPECT_NEAR(e->ComputeOffsetVertical(3), 0.2 * 4 / 10, 1e-12);
    const size_t builds = e->OffsetTable().BuildCount();
    RenderInto(*e, MakeTarget(64, 48));
    EXPECT_NEAR(e->ComputeOffsetVertical(9), 0.2, 1e-12);
    EXPECT_EQ(e->OffsetTable().BuildCount(), builds);
    (*speeds)[1] = 1.2;  // frames 1 … n now add 0.1 more
    EXPECT_NEAR(e->ComputeOffsetVertical(3), 0.2 * 4 / 10 + 0.1, 1e-12);
    EXPECT_NEAR(e->ComputeOffsetVertical(0), 0.02, 1e-12);
    EXPECT_EQ(e->OffsetTable().BuildCount(), builds + 1);
}

// The map child draws with its vector adaptation off even on a text layer whose strip has the
// preview's aspect (a 64 x 9 strip of 64 x 48 at _Offset 0.2, a 64 x 9 preview): its zone is the
// whole canvas, where the adaptation would make it the layer's rectangle (0.25, 1/6, 0.625, 5/6).
TEST(WaterReflection, TheMapChildDrawsWithoutVectorAdaptation) {
    for (const std::string& key : kKeys) {
        SCOPED_TRACE(key);
        auto e = Prepared(key, TargetHolding(Checkerboard()));
        Frames ctx = e->FrameContext();
        ctx.LayerType = ET::ETClipType::TextLayer;
        ctx.PreviewSize = orvik::Vector2Int(64, 9);
        ctx.SPTR.renderSize = ET::ETSizeEntity(orvik::Vector2Int(64, 9));
        ctx.SPTR.rectangleUiPoint.bottom_left = ET::ETVector2Entity(-16, -3);
        ctx.SPTR.rectangleUiPoint.bottom_right = ET::ETVector2Entity(8, -3);
        ctx.SPTR.rectangleUiPoint.top_left = ET::ETVector2Entity(-16, 3);
        ctx.SPTR.rectangleUiPoint.top_right = ET::ETVector2Entity(8, 3);
        e->SetFPSParameter(ctx);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, MakeTarget(64, 48));
        const auto map = rec.DrawsOf("ETEffect_1_20_2_displaceMap");
        ASSERT_EQ(map.size(), 1u);
        ASSERT_EQ(map[0].target.height, 9);
        EXPECT_EQ(map[0].Vector("_VREffectZone"), orvik::Vector4(0, 0, 1, 1));
        EXPECT_EQ(map[0].Vector("_VRRotateCenter").x, 0.5f);
        EXPECT_EQ(map[0].Vector("_VRRotateCenter").y, 0.5f);
    }
}

// ---- pixels --------------------------------------------------------------------------------------

// Above the strip the picture is untouched; in it the picture mirrored about the water line shows:
// on the gradient (green grows upwards) the strip is greener than the picture was there, and just
// below the line it is close to the row just above it.
TEST(WaterReflection, BothFixturesShowAReflectedStripBelowAnUntouchedPicture) {
    for (const Image& fixture : {Checkerboard(), GradientWithAlpha()})
        for (const std::string& key : kKeys) {
            SCOPED_TRACE(key + " " + std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
            auto e = Prepared(key, TargetHolding(fixture));
            SetDouble(*e, "_Offset", 0.25);  // 1_51_0: 0.25 H; the others ceil(2.5) tenths: 0.3 H
            auto out = MakeTarget(fixture.w, fixture.h);
            RenderInto(*e, out);
            const Image got = ReadBack(*out);
            const int strip = key == "1_51_0" ? fixture.h / 4 : static_cast<int>(3 * 0.1f * static_cast<double>(fixture.h));
            int aboveChanged = 0, inChanged = 0;
            for (int y = 0; y < fixture.h; ++y)
                for (int x = 0; x < fixture.w; ++x) {
                    bool differs = false;
                    for (int c = 0; c < 4; ++c) differs |= got.at(x, y, c) != fixture.at(x, y, c);
                    if (y >= strip + 1) aboveChanged += differs;
                    if (y < strip) inChanged += differs;
                }
            EXPECT_EQ(aboveChanged, 0);
            EXPECT_GT(inChanged, fixture.w * strip / 2);
            if (fixture.h == 64) {  // the gradient: green = 4 y
                long before = 0, after = 0;
                for (int y = 0; y < strip; ++y)
                    for (int x = 0; x < fixture.w; ++x) {
                        before += fixture.at(x, y, 1);
                        after += got.at(x, y, 1);
                    }
                EXPECT_GT(after, before + static_cast<long>(fixture.w) * strip * 8);
                // Just below the line the reflection of the row just above (green 4 strip), within
                // the ripple and the pin's edge.
                for (int x = 4; x < fixture.w - 4; ++x) EXPECT_NEAR(got.at(x, strip - 1, 1), 4 * strip, 12) << x;
            }
        }
}

}  // namespace
}  // namespace water_reflection_test
