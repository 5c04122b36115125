// Ripples 1_30_0 … 1_30_4: schemas, the eased wave width, the travel of the waves (speed times
// frame, or the speed integrated over the clip with its cache), SetupParams, the ripple behind a
// motion tile, the copy-through at radius 0, the pixels against a CPU reference of the ripple
// of ripple.glsl, the waves at their phase without a frame rate, and the travelling ripples on an
// effect-package layer that leaves their speed at its default.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/warp/1_30_ripple/ETEffect_1_30_0_ripple.h"
#include "effects/library/cat1_distort/warp/1_30_ripple/ETEffect_1_30_1_ripple.h"
#include "effects/library/cat1_distort/warp/1_30_ripple/ETEffect_1_30_2_ripple.h"
#include "effects/library/cat1_distort/warp/1_30_ripple/ETEffect_1_30_3_ripple.h"
#include "support/PackageLayerTestSupport.h"
#include "effects/library/cat1_distort/warp/1_30_ripple/ETEffect_1_30_4_ripple.h"
#include "project/params/ZROrvikParameterProvider.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/ErrorLogCapture.h"
#include "support/PoolTextures.h"
#include "support/TaskAwait.h"

namespace ripple_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using Speeds = std::map<std::int64_t, double>;

constexpr double kPi = 3.141592653589793;

const char* const kRippleKeys[] = {"1_30_0", "1_30_1", "1_30_2", "1_30_3", "1_30_4"};
const char* const kWarpKeys[] = {"1_30_2", "1_30_3", "1_30_4"};

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_ripple"; }

// ---- schemas ---------------------------------------------------------------------------------------

std::vector<ParamSpec> RippleParams(int version) {
    std::vector<ParamSpec> p = {{"_InputTex", ETParamType::RetainInput, "null", "输入原图"}};
    if (version == 4) p.push_back({"_RadiusA", ETParamType::Double, "0.5", "内径", Style::Slider, 0, 1});
    p.push_back({"_Radius", ETParamType::Double, "0.5", "半径", Style::Slider, 0, 1});
    p.push_back({"_Anchor", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "中心"});
    p.push_back({"_Type", ETParamType::Int, "0", "类型", Style::Slider, 0, 1});
    if (version == 0)
        p.push_back({"_WaveSpeed", ETParamType::Double, "1", "波形速度", Style::Slider, -100, 100});
    else
        p.push_back({"_WaveSpeed", ETParamType::Double, "1", "波形速度", Style::Slider, 0, 10});
    p.push_back({"_WaveWidth", ETParamType::Double, "0.1", "波形宽度", Style::Slider, 0.01, 50});
    p.push_back({"_WaveHeight", ETParamType::Double, "0.1", "波形高度", Style::Slider, 0, 0.5});
    p.push_back({"_Phase", ETParamType::Double, "0", "相位", Style::Slider, 0, 720});
    p.push_back({"_Feather", ETParamType::Double, "0.001", "羽化", Style::Slider, 0.001, 1});
    if (version == 0) p.push_back({"_RatioWtoH", ETParamType::Double, "0", "宽比高"});
    if (version >= 3) {
        p.push_back({"_Opacity", ETParamType::Double, "1", "亮度", Style::Slider, 0, version == 4 ? 5.0 : 1.6});
        p.push_back({"_Angle", ETParamType::Double, "90", "角度", Style::Slider, 0, 360});
    }
    return p;
}

class RippleSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(RippleSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    Ripple, RippleSchema,
    ::testing::Values(KeySpec{"1_30_0", &ET::ETEffect_1_30_0_ripple::GetEffectDescription, "<1_30_0>[圆形波纹]", 20220822,
                              RippleParams(0)},
                      KeySpec{"1_30_1", &ET::ETEffect_1_30_1_ripple::GetEffectDescription,
                              "<1_30_1>[圆形波纹][修改参数]", 20230515, RippleParams(1)},
                      KeySpec{"1_30_2", &ET::ETEffect_1_30_2_ripple::GetEffectDescription, "<1_30_2>[波纹][动态拼贴]",
                              20230718, RippleParams(2)},
                      KeySpec{"1_30_3", &ET::ETEffect_1_30_3_ripple::GetEffectDescription,
                              "<1_30_3>[波纹][动态拼贴][高光]", 20231117, RippleParams(3)},
                      KeySpec{"1_30_4", &ET::ETEffect_1_30_4_ripple::GetEffectDescription,
                              "<1_30_4>[波纹][动态拼贴][高光][内半径]", 20231218, RippleParams(4)}),
    KeySpecName);

TEST(Ripple, VersionsFrom1_30_2OnAreWarpEffects) {
    for (const char* key : kRippleKeys) {
        SCOPED_TRACE(key);
        const bool warp = std::string(key) >= "1_30_2";
        EXPECT_EQ(dynamic_cast<ET::IMdWarpEffect*>(MakeLoaded(key).get()) != nullptr, warp);
    }
}

// ---- frame context -----------------------------------------------------------------------------------

struct Frame {
    std::int32_t fps = 30;
    std::int64_t frame = 0;
    std::int64_t total = 30;
    std::shared_ptr<Speeds> speeds{};  // keyframes of "_WaveSpeed"; none: no callback answer
    bool afterMotionTile = false;
    orvik::Vector2 scale{0, 0};  // the clip's current scale (the zero vector: none)
};

std::shared_ptr<Speeds> ConstantSpeeds(double v, std::int64_t frames) {
    auto m = std::make_shared<Speeds>();
    for (std::int64_t i = 0; i < frames; ++i) (*m)[i] = v;
    return m;
}

void SetFrame(ET::ETEffect& e, const Frame& f) {
    using Ctx = ET::ETEffect_Ability_FPS_Struct;
    Ctx ctx;
    ctx.FPS = f.fps;
    ctx.CurrentFrame = f.frame;
    ctx.RFI = f.frame;
    ctx.TotalFrame = f.total;
    ctx.ClipEndIndex = f.total;
    ctx.AfterTheMotionTile = f.afterMotionTile;
    ctx.SPTR.currentScale.pkgValue_Vector4 = ET::ETVector4Entity(f.scale.x, f.scale.y, 0.0, 0.0);
    const auto speeds = f.speeds;
    ctx.GetAllKeyFramesByParam = [speeds](const ET::ETEffect&, const std::string& key) {
        Ctx::KeyFrameMap m;
        if (key == "_WaveSpeed" && speeds)
            for (const auto& [i, v] : *speeds) m[i] = std::make_shared<Ctx::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

void SetVector(ET::ETEffect& e, const std::string& key, orvik::Vector4 v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// ---- fixtures ----------------------------------------------------------------------------------------

// 64x48, smooth in every channel (so a read between pixels is close to the bilinear mix of a
// smooth function) with alpha.
Image SmoothFixture() {
    return MakeImage(64, 48, [](int x, int y) -> std::array<int, 4> {
        return {20 + x * 3, 30 + y * 4, 230 - x * 2 - y, 255 - y * 2};
    });
}
// 40x56 checker of 5-pixel squares, a second colour per square.
Image CheckerFixture() {
    return MakeImage(40, 56, [](int x, int y) -> std::array<int, 4> {
        const bool a = ((x / 5) + (y / 5)) % 2 == 0;
        return a ? std::array<int, 4>{230, 40 + y, 90, 255} : std::array<int, 4>{20 + x, 200, 160, 200};
    });
}

// Every key, rendered by key on both fixtures with a visible ripple: one draw of its own shader
// into the output, status Rendered, no temporary left (RenderRoot checks both), the picture
// changed.
TEST(Ripple, EveryKeyRendersBothFixturesAndLeavesNoTemporary) {
    for (const char* key : kRippleKeys) {
        for (const Image& fixture : {SmoothFixture(), CheckerFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w) + "x" + std::to_string(fixture.h));
            auto e = MakeLoaded(key);
            SetFrame(*e, {30, 4, 30, ConstantSpeeds(1, 30)});
            SetDouble(*e, "_WaveWidth", 0.9);
            SetDouble(*e, "_WaveHeight", 0.5);
            if (std::string(key) == "1_30_4") SetDouble(*e, "_RadiusA", 0.1);
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, fixture);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_FALSE(rec[0].isCopy());
            EXPECT_EQ(rec[0].shader, ShaderOf(key));
            EXPECT_EQ(rec[0].pass, 0);
            EXPECT_GT(MaxDifference(out, fixture), 6);  // a copy would give 0
        }
    }
}

// ---- radius 0 --------------------------------------------------------------------------------------

// A radius of exactly 0 copies the input bit for bit with a plain copy, sets nothing (the phase
// stays as given) and builds no displacement table.
TEST(Ripple, RadiusZeroCopiesTheInputExactly) {
    for (const char* key : kRippleKeys) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetFrame(*e, {30, 5, 30, ConstantSpeeds(2, 30), true, {1, 2}});
        SetDouble(*e, "_Radius", 0);
        SetDouble(*e, "_Phase", 12);
        const Image in = CheckerFixture();
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(RenderRoot(*e, in), in);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Phase), 12.0f);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Radius), 0.0f);
        if (auto* travel = dynamic_cast<ET::ETRippleTravelBase*>(e.get())) {
            EXPECT_TRUE(travel->cacheOneFrameDisplacement.empty());
        }
    }
}

// ---- the eased wave width -----------------------------------------------------------------------------

struct EaseCase {
    double value, eased;
};
// The Part's eased values (to four places), the slider's minimum 0.01 -> about 0.0118, and values
// at and above 1 all 1.01 (1 itself reads 0.99997 + 0.01).
const EaseCase kEaseCases[] = {{0, 0.01},   {0.1, 0.0276}, {0.5, 0.0962}, {0.9, 0.4135}, {1, 1.01},
                               {2, 1.01},   {50, 1.01},    {0.01, 0.0118}, {-1, 0.01}};

// 1_30_0 and 1_30_1 ease the width as it is set; the later versions keep the slider value and
// send the eased one with the draw.
TEST(Ripple, WaveWidthIsEasedThroughTheCurve) {
    for (const EaseCase& c : kEaseCases) {
        for (const char* key : {"1_30_0", "1_30_1"}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(c.value));
            auto e = MakeLoaded(key);
            e->SetupDoubleValue("_WaveWidth", F::P_WaveWidth, c.value);
            EXPECT_NEAR(e->GetMatFloat(F::P_WaveWidth), c.eased, 5e-5);
        }
        for (const char* key : kWarpKeys) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(c.value));
            auto e = MakeLoaded(key);
            e->SetupDoubleValue("_WaveWidth", F::P_WaveWidth, c.value);
            EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_WaveWidth), static_cast<float>(c.value));
            SetFrame(*e, {30, 0, 30, ConstantSpeeds(1, 30)});
            SetDouble(*e, "_WaveWidth", c.value);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}));
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_NEAR(rec[0].Float("_WaveWidth"), c.eased, 5e-5);
        }
    }
}

TEST(Ripple, EasingCurveIsSampledOncePerInstance) {
    auto e = MakeLoadedAs<ET::ETEffect_1_30_1_ripple>("1_30_1");
    EXPECT_FALSE(e->bezierPoints);  // nothing sampled before the first width
    e->SetupDoubleValue("_WaveWidth", F::P_WaveWidth, 0.5);
    ASSERT_TRUE(e->bezierPoints);
    const auto* first = e->bezierPoints.get();
    EXPECT_EQ(e->bezierPoints->size(), 1002u);  // t = 0, 0.001, … below 1, then the end point
    e->SetupDoubleValue("_WaveWidth", F::P_WaveWidth, 0.9);
    EXPECT_EQ(e->bezierPoints.get(), first);

    auto warp = MakeLoadedAs<ET::ETEffect_1_30_3_ripple>("1_30_3");
    EXPECT_NEAR(warp->MappintValue(0.1), 0.0276, 5e-5);
    const auto* samples = warp->bezierPoints.get();
    ASSERT_NE(samples, nullptr);
    EXPECT_NEAR(warp->MappintValue(0.5), 0.0962, 5e-5);
    EXPECT_EQ(warp->bezierPoints.get(), samples);
}

// ---- travel of the waves -----------------------------------------------------------------------------

// 1_30_0: "_WaveSpeed" = speed x frame index; frame 0 sends 0 whatever the speed.
TEST(Ripple, FirstVersionSendsSpeedTimesFrame) {
    struct Case {
        double speed;
        std::int64_t frame;
        float sent;
    };
    const Case cases[] = {{7, 0, 0}, {-50, 0, 0}, {2.5, 12, 30}, {-3, 7, -21}, {0.1f, 3, 0.1f * 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " at " + std::to_string(c.frame));
        auto e = MakeLoaded("1_30_0");
        SetFrame(*e, {30, c.frame});
        SetDouble(*e, "_WaveSpeed", c.speed);
        SetDouble(*e, "_Phase", 45);
        orvik::gpu::DrawRecorder rec;
        RenderRoot(*e, Flat(12, 8, {10, 20, 30, 255}));
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_FLOAT_EQ(rec[0].Float("_WaveSpeed"), c.sent);
        EXPECT_FLOAT_EQ(rec[0].Float("_Phase"), 45.0f);  // the phase as given
        EXPECT_FLOAT_EQ(rec[0].Float("_RatioWtoH"), 1.5f);
        EXPECT_EQ(rec[0].Int("_MotionTileMode"), 0);
        EXPECT_EQ(rec[0].Int("_MotionTileOffsetDirection"), 0);
        EXPECT_EQ(rec[0].Float("_MotionTileOffset"), 0.0f);
    }
}

// From 1_30_1 on: "_Phase" = phase + the running sum over frames 0 … n of speed x tpf x 1000.
TEST(Ripple, PhaseAddsTheSpeedIntegratedOverTheFrames) {
    struct Case {
        std::int32_t fps;
        std::int64_t frame, total;
        Speeds speeds;
        double phase, sent;
    };
    Speeds ramp{{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    const Case cases[] = {
        {30, 0, 30, *ConstantSpeeds(2, 30), 0, 66.6667},   // 2 / 30 * 1000
        {30, 9, 30, *ConstantSpeeds(2, 30), 0, 666.667},   // ten frames of 66.67
        {30, 9, 30, *ConstantSpeeds(2, 30), 100, 766.667},
        {10, 2, 4, ramp, 5, 605},                          // (1 + 2 + 3) * 100 + 5
        {10, 3, 4, ramp, 0, 1000},
        {25, 4, 10, *ConstantSpeeds(0, 10), 30, 30},       // no speed: the phase alone
    };
    for (const char* key : {"1_30_1", "1_30_2", "1_30_3", "1_30_4"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " frame " + std::to_string(c.frame) + " phase " + std::to_string(c.phase));
            auto e = MakeLoaded(key);
            SetFrame(*e, {c.fps, c.frame, c.total, std::make_shared<Speeds>(c.speeds)});
            SetDouble(*e, "_Phase", c.phase);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}));
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_NEAR(rec[0].Float("_Phase"), c.sent, 2e-3);
        }
    }
}

// The table is rebuilt when any speed changes and reused while none does: a value planted in the
// table is read back as long as the speeds stay, and gone once one keyframe changes; entries of
// an earlier, longer clip stay.
TEST(Ripple, DisplacementTableIsRebuiltOnlyWhenTheSpeedsChange) {
    auto e = MakeLoadedAs<ET::ETEffect_1_30_2_ripple>("1_30_2");
    auto speeds = ConstantSpeeds(3, 40);  // 100 per frame at 30 fps
    SetFrame(*e, {30, 4, 40, speeds});
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(4), 500.0, 1e-9);
    EXPECT_EQ(e->cacheOneFrameDisplacement.size(), 40u);
    EXPECT_NEAR(e->cacheOneFrameDisplacement.at(39), 4000.0, 1e-9);

    e->cacheOneFrameDisplacement[4] = -1.0;  // planted: the same speeds must read it back
    EXPECT_EQ(e->ComputeOneFrameDisplacement(4), -1.0);

    (*speeds)[1] = 6;  // one keyframe changes: frames from 1 on gain 100
    SetFrame(*e, {30, 4, 20, speeds});  // and the clip is now 20 frames long
    EXPECT_NEAR(e->ComputeOneFrameDisplacement(4), 600.0, 1e-9);
    EXPECT_NEAR(e->cacheOneFrameDisplacement.at(19), 2100.0, 1e-9);
    EXPECT_NEAR(e->cacheOneFrameDisplacement.at(39), 4000.0, 1e-9);  // from the longer clip
    EXPECT_EQ(e->cacheOneFrameSpeed, *speeds);
}

// A frame the speeds lack, or a frame the table does not cover, ends the render with the
// dictionary's error.
TEST(Ripple, MissingFrameEndsTheRender) {
    struct Case {
        std::int64_t frame, total, speedFrames;
        const char* missing;
    };
    const Case cases[] = {{2, 6, 4, "4"}, {7, 5, 5, "7"}, {0, 3, 0, "0"}};
    for (const Case& c : cases) {
        for (const char* key : {"1_30_1", "1_30_4"}) {
            SCOPED_TRACE(std::string(key) + " frame " + std::to_string(c.frame));
            auto e = MakeLoaded(key);
            SetFrame(*e, {30, c.frame, c.total, ConstantSpeeds(1, c.speedFrames)});
            SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {1, 2, 3, 4})));
            auto out = MakeTarget(8, 8);
            std::string message = "<no exception>";
            try {
                e->Render(nullptr, out).GetResult();
            } catch (const std::out_of_range& ex) {
                message = ex.what();
            }
            EXPECT_EQ(message, std::string("The given key '") + c.missing + "' was not present in the dictionary.");
        }
    }
}

// ---- SetupParams ------------------------------------------------------------------------------------

// SetupParams stores what the parameter path stores (1_30_1 eases the width at once, the later
// versions keep the slider value), and its speed table replaces the keyframes for good; 1_30_4
// leaves "_RadiusA" alone.
TEST(Ripple, SetupParamsStoresTheValuesAndItsSpeedTableReplacesTheKeyframes) {
    auto tex = MakeTexture(Flat(10, 8, {1, 2, 3, 4}));
    const orvik::Vector4 anchor{0.3f, 0.7f, 0.0f, 0.0f};
    const Speeds table{{0, 1.5}, {1, 3}, {2, 3}};  // at 30 fps: 50, 150, 250
    for (const char* key : {"1_30_1", "1_30_2", "1_30_3", "1_30_4"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetFrame(*e, {30, 2, 3, ConstantSpeeds(90, 3)});  // keyframes that must not be used
        e->SetupDoubleValue("_RadiusA", F::P_RadiusA, 0.125);
        auto* travel = dynamic_cast<ET::ETRippleTravelBase*>(e.get());
        ASSERT_NE(travel, nullptr);
        EXPECT_FALSE(travel->cacheSpeed);
        if (auto* p1 = dynamic_cast<ET::ETEffect_1_30_1_ripple*>(e.get()))
            p1->SetupParams(tex, anchor, 0.4, 1, 0.5, 0.3, 0.2, 10, table);
        else if (auto* p2 = dynamic_cast<ET::ETEffect_1_30_2_ripple*>(e.get()))
            p2->SetupParams(tex, anchor, 0.4, 1, 0.5, 0.3, 0.2, 10, table);
        else if (auto* p3 = dynamic_cast<ET::ETEffect_1_30_3_ripple*>(e.get()))
            p3->SetupParams(tex, anchor, 0.4, 1, 0.5, 0.3, 0.2, 10, table, 0.75, 30);
        else if (auto* p4 = dynamic_cast<ET::ETEffect_1_30_4_ripple*>(e.get()))
            p4->SetupParams(tex, anchor, 0.4, 1, 0.5, 0.3, 0.2, 10, table, 0.75, 30);

        EXPECT_EQ(e->GetMatTexture(F::P_InputTex), tex);
        EXPECT_EQ(e->GetMatVector(F::P_Anchor).x, anchor.x);
        EXPECT_EQ(e->GetMatVector(F::P_Anchor).y, anchor.y);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Radius), 0.4f);
        EXPECT_EQ(e->GetMatInteger(F::P_Type), 1);
        const bool easedAtOnce = std::string(key) == "1_30_1";
        EXPECT_NEAR(e->GetMatFloat(F::P_WaveWidth), easedAtOnce ? 0.0962 : 0.5, 5e-5);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_WaveHeight), 0.3f);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Feather), 0.2f);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Phase), 10.0f);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_RadiusA), 0.125f);
        ASSERT_TRUE(travel->cacheSpeed);
        EXPECT_EQ(*travel->cacheSpeed, table);
        EXPECT_EQ(travel->GetValue(), table);
        if (std::string(key) >= "1_30_3") {
            EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Opacity), 0.75f);
            EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Angle), 30.0f);
        }

        // A parent draws the child itself: the travel of frame 2 comes from the table, 50 + 100 + 100.
        auto out = MakeTarget(10, 8);
        orvik::gpu::DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(2, 2, out, 0), ET::ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_NEAR(rec[0].Float("_Phase"), 260.0, 1e-3);
        EXPECT_EQ(rec[0].textures.at("_InputTex").id, tex.get());
    }
}

// ---- behind a motion tile --------------------------------------------------------------------------

struct TileCase {
    const char* what;
    bool afterMotionTile;
    std::vector<orvik::Vector2> centres;  // TransformTextureCenterCoord calls before the render
    orvik::Vector2 scale;
    orvik::Vector4 anchor;
    double radius, radiusA, width, height;
    // expected
    orvik::Vector4 sentAnchor;
    double k;           // the factor on every size
    double ratioTimes;  // "_RatioWtoH" / (W / H)
    int mode;
};

// W x H = 40 x 20. Width slider 0.9 eases to 0.4135.
const TileCase kTileCases[] = {
    {"not behind a motion tile", false, {}, {1, 2}, {0.6f, 0.3f, 0.1f, 0.2f}, 0.4, 0.1, 0.9, 0.2,
     {0.6f, 0.3f, 0.1f, 0.2f}, 1, 1, 0},
    {"centre given but not behind a motion tile", false, {{0.7f, 0.7f}}, {1, 2}, {0.6f, 0.3f, 0, 0}, 0.4, 0.1, 0.9,
     0.2, {0.6f, 0.3f, 0, 0}, 1, 1, 0},
    {"no centre yet, scale (1, 2), anchor (0.6, 0.5)", true, {}, {1, 2}, {0.6f, 0.5f, 0, 0}, 0.4, 0.1, 0.9, 0.2,
     {0.6f, 0.5f, 0, 0}, 2, 2, 1},
    {"no centre yet, scale (1, 2), anchor (0.5, 0.7)", true, {}, {1, 2}, {0.5f, 0.7f, 0, 0}, 0.4, 0.1, 0.9, 0.2,
     {0.5f, 0.9f, 0, 0}, 2, 2, 1},
    {"centre (0.5, 0.5), scale (1, 1): halved, halfway to the middle", true, {{0.5f, 0.5f}}, {1, 1},
     {0.7f, 0.3f, 0.25f, 0.5f}, 0.4, 0.1, 0.9, 0.2, {0.6f, 0.4f, 0.25f, 0.5f}, 0.5, 1, 1},
    {"a later centre moves the offset only", true, {{0.6f, 0.4f}, {0.3f, 0.6f}}, {2, 1}, {0.6f, 0.5f, 0, 0}, 0.4,
     0.1, 0.9, 0.2, {0.4f, 0.6f, 0, 0}, 0.5, 0.5, 1},
    {"no current scale counts as (1, 1)", true, {}, {0, 0}, {0.6f, 0.3f, 0, 0}, 0.4, 0.1, 0.9, 0.2,
     {0.6f, 0.3f, 0, 0}, 1, 1, 1},
};

TEST(Ripple, BehindAMotionTileTheRippleFollowsTheLayer) {
    constexpr int W = 40, H = 20;
    for (const char* key : kWarpKeys) {
        for (const TileCase& c : kTileCases) {
            SCOPED_TRACE(std::string(key) + ": " + c.what);
            auto e = MakeLoaded(key);
            auto* warp = dynamic_cast<ET::IMdWarpEffect*>(e.get());
            ASSERT_NE(warp, nullptr);
            for (const auto& centre : c.centres) warp->TransformTextureCenterCoord(centre);
            SetFrame(*e, {30, 0, 30, ConstantSpeeds(0, 30), c.afterMotionTile, c.scale});
            SetVector(*e, "_Anchor", c.anchor);
            SetDouble(*e, "_Radius", c.radius);
            SetDouble(*e, "_RadiusA", c.radiusA);
            SetDouble(*e, "_WaveWidth", c.width);
            SetDouble(*e, "_WaveHeight", c.height);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, Flat(W, H, {10, 20, 30, 255}));
            ASSERT_EQ(rec.size(), 1u);
            const auto& d = rec[0];
            const orvik::Vector4 a = d.Vector("_Anchor");
            EXPECT_NEAR(a.x, c.sentAnchor.x, 1e-6);
            EXPECT_NEAR(a.y, c.sentAnchor.y, 1e-6);
            EXPECT_NEAR(a.z, c.sentAnchor.z, 1e-7);
            EXPECT_NEAR(a.w, c.sentAnchor.w, 1e-7);
            EXPECT_NEAR(d.Float("_Radius"), c.radius * c.k, 1e-6);
            EXPECT_NEAR(d.Float("_WaveWidth"), 0.4135 * c.k, 5e-5 * c.k);
            EXPECT_NEAR(d.Float("_WaveHeight"), c.height * c.k, 1e-6);
            if (std::string(key) == "1_30_4") { EXPECT_NEAR(d.Float("_RadiusA"), c.radiusA * c.k, 1e-6); }
            EXPECT_NEAR(d.Float("_RatioWtoH"), c.ratioTimes * W / H, 1e-6);
            EXPECT_EQ(d.Int("_Mode"), c.mode);
            EXPECT_EQ(d.Int("_MotionTileMode"), 0);
            EXPECT_EQ(d.Int("_MotionTileOffsetDirection"), 0);
            EXPECT_EQ(d.Float("_MotionTileOffset"), 0.0f);
        }
    }
}

TEST(Ripple, FirstCentreHalvesTheRatioForGood) {
    auto e = MakeLoadedAs<ET::ETEffect_1_30_3_ripple>("1_30_3");
    EXPECT_EQ(e->ratioAfterTheMotionTile, 1.0f);
    EXPECT_EQ(e->centerOffset.x, 0.0f);
    e->TransformTextureCenterCoord({0.8f, 0.25f});
    EXPECT_EQ(e->ratioAfterTheMotionTile, 0.5f);
    EXPECT_NEAR(e->centerOffset.x, 0.3f, 1e-7);
    EXPECT_NEAR(e->centerOffset.y, -0.25f, 1e-7);
    e->TransformTextureCenterCoord({0.5f, 0.5f});
    EXPECT_EQ(e->ratioAfterTheMotionTile, 0.5f);
    EXPECT_EQ(e->centerOffset.x, 0.0f);
    EXPECT_EQ(e->centerOffset.y, 0.0f);
}

// "_Rotation" = (90 - angle) degrees in radians, in single precision.
TEST(Ripple, HighlightAngleIsSentAsARotationInRadians) {
    struct Case {
        double angle;
        float rotation;
    };
    const Case cases[] = {{90, 0.0f}, {0, 1.5707964f}, {270, static_cast<float>(-kPi)}, {45, static_cast<float>(kPi / 4)}};
    for (const char* key : {"1_30_3", "1_30_4"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(c.angle));
            auto e = MakeLoaded(key);
            SetFrame(*e, {30, 0, 30, ConstantSpeeds(0, 30)});
            SetDouble(*e, "_Angle", c.angle);
            SetDouble(*e, "_Opacity", 1.25);
            orvik::gpu::DrawRecorder rec;
            RenderRoot(*e, Flat(8, 8, {10, 20, 30, 255}));
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_FLOAT_EQ(rec[0].Float("_Rotation"), c.rotation);
            EXPECT_FLOAT_EQ(rec[0].Float("_Opacity"), 1.25f);
        }
    }
}

// ---- pixels ---------------------------------------------------------------------------------------------

// The ripple in shader units: centre, ratio, radii, type, wavelength, wave height, travel in
// degrees, feather, read mode, highlight brightness and light direction.
struct RippleUnits {
    double ax, ay, ratio, inner, outer;
    int type;
    double width, height, degrees, feather;
    int mode;
    double opacity, rotation;
};

using Rgba = std::array<double, 4>;

// Bilinear read at texture point (u, v), texels clamped at the edges; transparent outside the
// picture when `transparentOutside`.
Rgba Read(const Image& img, double u, double v, bool transparentOutside) {
    if (transparentOutside && (u < 0 || v < 0 || u > 1 || v > 1)) return {0, 0, 0, 0};
    u = std::clamp(u, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    const double tx = u * img.w - 0.5, ty = v * img.h - 0.5;
    const int x0 = static_cast<int>(std::floor(tx)), y0 = static_cast<int>(std::floor(ty));
    const double fx = tx - x0, fy = ty - y0;
    auto at = [&](int x, int y, int c) {
        return img.at(std::clamp(x, 0, img.w - 1), std::clamp(y, 0, img.h - 1), c) / 255.0;
    };
    Rgba r{};
    for (int c = 0; c < 4; ++c)
        r[static_cast<size_t>(c)] = (1 - fy) * ((1 - fx) * at(x0, y0, c) + fx * at(x0 + 1, y0, c)) +
                                    fy * ((1 - fx) * at(x0, y0 + 1, c) + fx * at(x0 + 1, y0 + 1, c));
    return r;
}

double Smooth(double e0, double e1, double x) {
    if (e1 <= e0) return x < e1 ? 0.0 : 1.0;
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The documented ripple: inside the ring (inner, outer), softened over feather x outer inside its
// edges, the point at distance d (x scaled by the ratio) reads from d moved by
// 0.1 height zone sin(2 pi d / width - degrees) along the radius (type 0) or across it (type 1);
// the highlight adds clamp(slope . light, 0, 1) opacity to the colour. Also answers the zone and
// the point read.
struct RippleSample {
    Rgba colour;
    double zone, u, v;
};

RippleSample RippleAt(const Image& in, double u, double v, const RippleUnits& k) {
    const double px = (u - k.ax) * k.ratio, py = v - k.ay;
    const double d = std::hypot(px, py);
    const double band = std::clamp(k.feather, 0.0, 1.0) * k.outer;
    double zone = 0;
    if (d > k.inner && d < k.outer)
        zone = (1 - Smooth(k.outer - band, k.outer, d)) * Smooth(k.inner, k.inner + band, d);
    if (zone <= 0) return {Read(in, u, v, k.mode == 1), 0, u, v};
    const double dx = px / d, dy = py / d;
    const double theta = 2 * kPi * d / k.width - k.degrees * kPi / 180;
    const double amp = 0.1 * k.height * zone;
    const double ax = k.type == 1 ? -dy : dx, ay = k.type == 1 ? dx : dy;
    const double s = amp * std::sin(theta);
    const double su = k.ax + (px + ax * s) / k.ratio, sv = k.ay + py + ay * s;
    Rgba c = Read(in, su, sv, k.mode == 1);
    if (k.opacity > 0) {
        const double slope = amp * 2 * kPi / k.width * std::cos(theta);
        const double lit =
            std::clamp(slope * (dx * std::cos(k.rotation) + dy * std::sin(k.rotation)), 0.0, 1.0) * k.opacity;
        for (int ch = 0; ch < 3; ++ch) c[static_cast<size_t>(ch)] = std::min(c[static_cast<size_t>(ch)] + lit, 1.0);
    }
    return {c, zone, su, sv};
}

// Compares every pixel with the reference within 3 levels, leaving out those near the ring's
// edges and, where reads outside the picture are transparent, those that read within 0.01 pixel
// of its border (inside or outside is then a matter of rounding).
void ExpectRippleMatches(const Image& in, const Image& out, const RippleUnits& k) {
    ASSERT_EQ(out.w, in.w);
    ASSERT_EQ(out.h, in.h);
    int worst = 0, compared = 0, moved = 0, transparent = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
            const double d = std::hypot((u - k.ax) * k.ratio, v - k.ay);
            const double edge = 1.0 / in.h;
            if (std::abs(d - k.outer) < edge || (k.inner > 0 && std::abs(d - k.inner) < edge)) continue;
            const RippleSample want = RippleAt(in, u, v, k);
            const double mu = 0.01 / in.w, mv = 0.01 / in.h;
            if (k.mode == 1 && (std::abs(want.u) < mu || std::abs(want.u - 1) < mu || std::abs(want.v) < mv ||
                                std::abs(want.v - 1) < mv))
                continue;
            int change = 0;
            for (int c = 0; c < 4; ++c) {
                const int got = out.at(x, y, c);
                const int diff = std::abs(got - int(std::lround(want.colour[static_cast<size_t>(c)] * 255)));
                change = std::max(change, std::abs(got - int(in.at(x, y, c))));
                if (diff > worst) {
                    worst = diff;
                    if (diff > 3) ADD_FAILURE() << "pixel " << x << "," << y << " channel " << c << " off by " << diff;
                }
            }
            if (want.zone > 0 && change > 2) ++moved;
            if (want.colour[3] == 0) ++transparent;
            ++compared;
        }
    EXPECT_LE(worst, 3);
    EXPECT_GT(compared, in.w * in.h * 8 / 10);
    EXPECT_GT(moved, in.w * in.h / 10);  // the ripple is really there
    if (k.mode == 1) { EXPECT_GT(transparent, 0); }  // and reads beyond the picture are transparent
}

struct PixelCase {
    const char* key;
    Frame frame;
    double phase, speed;  // "_Phase"; "_WaveSpeed" of 1_30_0 (the keyframes of the others are in `frame`)
    std::vector<orvik::Vector2> centres;
    orvik::Vector4 anchor;
    double radiusA, radius;
    int type;
    double widthSlider, height, feather, opacity, angle;
    RippleUnits units;  // the same ripple in shader units, by hand
};

// 64 x 48: ratio 4/3. Width slider 0.9 eases to 0.4135.
//  1_30_0: travel 2 x 15 = 30 degrees + phase 30.
//  1_30_1: 0.1 / 30 * 1000 = 3.3333 a frame, frames 0 … 5: 20 degrees + phase 40.
//  1_30_2: behind a motion tile at centre (0.8, 0.5), scale (1, 1): anchor (0.5, 0.5) -> (0.8, 0.5),
//          radius 0.8 -> 0.4 (reaching beyond the right edge, where the canvas is transparent),
//          width and height halved.
//  1_30_3: highlight 1.2 from 45 degrees: rotation 45 degrees = pi / 4.
//  1_30_4: ring 0.15 … 0.45, highlight 0.8 at angle 200: rotation -110 degrees.
std::vector<PixelCase> PixelCases() {
    return {
        {"1_30_0", {30, 15}, 30, 2, {}, {0.45f, 0.55f, 0, 0}, 0, 0.45, 0, 0.9, 0.5, 0.001, 0, 90,
         {0.45, 0.55, 4.0 / 3, 0, 0.45, 0, 0.4135, 0.5, 60, 0.001, 0, 0, 0}},
        {"1_30_1", {30, 5, 30, ConstantSpeeds(0.1, 30)}, 40, 0, {}, {0.5f, 0.5f, 0, 0}, 0, 0.4, 1, 0.9, 0.4, 0.001, 0, 90,
         {0.5, 0.5, 4.0 / 3, 0, 0.4, 1, 0.4135, 0.4, 60, 0.001, 0, 0, 0}},
        {"1_30_2", {30, 0, 30, ConstantSpeeds(0, 30), true, {1, 1}}, 90, 0, {{0.8f, 0.5f}}, {0.5f, 0.5f, 0, 0}, 0, 0.8,
         0, 0.9, 0.5, 0.25, 0, 90, {0.8, 0.5, 4.0 / 3, 0, 0.4, 0, 0.4135 / 2, 0.25, 90, 0.25, 1, 0, 0}},
        {"1_30_3", {30, 0, 30, ConstantSpeeds(0, 30)}, 0, 0, {}, {0.5f, 0.45f, 0, 0}, 0, 0.45, 0, 0.9, 0.5, 0.001, 1.2,
         45, {0.5, 0.45, 4.0 / 3, 0, 0.45, 0, 0.4135, 0.5, 0, 0.001, 0, 1.2, kPi / 4}},
        {"1_30_4", {30, 0, 30, ConstantSpeeds(0, 30)}, 180, 0, {}, {0.55f, 0.5f, 0, 0}, 0.15, 0.45, 1, 0.9, 0.5, 0.1,
         0.8, 200, {0.55, 0.5, 4.0 / 3, 0.15, 0.45, 1, 0.4135, 0.5, 180, 0.1, 0, 0.8, -110 * kPi / 180}},
    };
}

TEST(Ripple, PixelsFollowTheRipple) {
    for (const PixelCase& c : PixelCases()) {
        SCOPED_TRACE(c.key);
        auto e = MakeLoaded(c.key);
        if (auto* warp = dynamic_cast<ET::IMdWarpEffect*>(e.get()))
            for (const auto& centre : c.centres) warp->TransformTextureCenterCoord(centre);
        SetFrame(*e, c.frame);
        SetDouble(*e, "_Phase", c.phase);
        SetDouble(*e, "_WaveSpeed", c.speed);
        SetVector(*e, "_Anchor", c.anchor);
        SetDouble(*e, "_RadiusA", c.radiusA);
        SetDouble(*e, "_Radius", c.radius);
        SetInt(*e, "_Type", c.type);
        SetDouble(*e, "_WaveWidth", c.widthSlider);
        SetDouble(*e, "_WaveHeight", c.height);
        SetDouble(*e, "_Feather", c.feather);
        SetDouble(*e, "_Opacity", c.opacity);
        SetDouble(*e, "_Angle", c.angle);
        const Image in = SmoothFixture();
        ExpectRippleMatches(in, RenderRoot(*e, in), c.units);
    }
}

// Nothing outside the outer radius (and, in 1_30_4, inside the inner one) moves: those pixels
// are the input's bit for bit, on both fixtures.
TEST(Ripple, OnlyPixelsInsideTheRingChange) {
    const double radius = 0.3, inner = 0.12;
    for (const char* key : kRippleKeys) {
        for (const Image& in : {SmoothFixture(), CheckerFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(in.w));
            auto e = MakeLoaded(key);
            SetFrame(*e, {30, 3, 30, ConstantSpeeds(0.5, 30)});
            SetVector(*e, "_Anchor", {0.4f, 0.6f, 0, 0});
            SetDouble(*e, "_Radius", radius);
            SetDouble(*e, "_RadiusA", inner);
            SetDouble(*e, "_WaveWidth", 0.9);
            SetDouble(*e, "_WaveHeight", 0.5);
            SetDouble(*e, "_Feather", 0.3);
            const Image out = RenderRoot(*e, in);
            const bool ring = std::string(key) == "1_30_4";
            int outside = 0, changedInside = 0;
            for (int y = 0; y < in.h; ++y)
                for (int x = 0; x < in.w; ++x) {
                    const double u = (x + 0.5) / in.w, v = (y + 0.5) / in.h;
                    const double d = std::hypot((u - 0.4) * in.w / in.h, v - 0.6);
                    bool same = true;
                    for (int c = 0; c < 4; ++c) same = same && out.at(x, y, c) == in.at(x, y, c);
                    if (d > radius + 1e-4 || (ring && d < inner - 1e-4)) {
                        ++outside;
                        EXPECT_TRUE(same) << "pixel " << x << "," << y << " at distance " << d;
                    } else if (!same) {
                        ++changedInside;
                    }
                }
            EXPECT_GT(outside, in.w * in.h / 3);
            EXPECT_GT(changedInside, 20);
        }
    }
}

// Without a frame rate (FPS 0) no time passes between frames: the waves do not travel and the
// phase is drawn as given, whatever the speeds, instead of an infinite or NaN phase.
TEST(Ripple, AFrameRateOfZeroLeavesTheWavesAtTheirPhase) {
    for (const char* key : {"1_30_1", "1_30_2", "1_30_3", "1_30_4"}) {
        for (const std::int64_t frame : {std::int64_t{0}, std::int64_t{7}}) {
            SCOPED_TRACE(std::string(key) + " frame " + std::to_string(frame));
            auto e = MakeLoaded(key);
            SetFrame(*e, {0, frame, 30, ConstantSpeeds(2, 30)});
            SetDouble(*e, "_Phase", 25);
            SetDouble(*e, "_RadiusA", 0);
            SetDouble(*e, "_Radius", 0.45);
            SetDouble(*e, "_WaveWidth", 0.9);
            SetDouble(*e, "_WaveHeight", 0.5);
            SetDouble(*e, "_Opacity", 0);
            const Image in = SmoothFixture();
            orvik::gpu::DrawRecorder rec;
            const Image out = RenderRoot(*e, in);
            ASSERT_EQ(rec.size(), 1u);
            EXPECT_EQ(rec[0].Float("_Phase"), 25.0f);
            ExpectRippleMatches(in, out, {0.5, 0.5, 4.0 / 3, 0, 0.45, 0, 0.4135, 0.5, 25, 0.001, 0, 0, 0});
        }
    }
}

// ---- on an effect-package layer --------------------------------------------------------------------

// A package of one ripple on the chain's picture with the given parameters besides "_InputTex".
std::string RipplePackage(const std::string& key, const std::string& params) {
    return R"({"pkgTracks": [{"pkgTrackGuid": "t0", "pkgClips": [{"pkgClipGuid": "c0", "pkgEffects": [)"
           R"({"pkgEffectName": ")" + key + R"(", "pkgEffectGuid": "rp", "pkgParameters": [)"
           R"({"pkgParamKey": "_InputTex", "pkgParamType": 9, "pkgParamValue": ""})" + params +
           R"(], "pkgAfterParameteres": []}]}]}]})";
}

class RippleInPackageLayer : public packagelayertest::PackageLayerTest {
protected:
    RippleInPackageLayer() : PackageLayerTest({64.0f, 48.0f}) {}

    // Loads the package as a project loads a layer (with the layer's parameter provider, which
    // holds nothing for the ripple) and renders one frame of it as the child of a layer.
    void RenderPackage(const std::string& json) {
        layer_ = std::make_shared<ZRModrelEffectRenderLayer>();
        ASSERT_TRUE(orvik::testing_support::Await(layer_->Prepare(json)));
        auto provider = std::make_shared<ZROrvikParameterProvider>();
        orvik::testing_support::Await(provider->UpdateParameters(std::nullopt));
        orvik::testing_support::Await(layer_->OnParameterResourceChanged(provider));
        layer_->currentFrameParameters(LayerFrame(64, 48, 0.2));  // frame 5
        ZRExpandSizeEntity sizes;
        sizes.oriRenderSizeInProject = sizes.renderSizeInProject = sizes.expandedSizeInProject =
            sizes.privExpandedSizeInProject = {64, 48};
        layer_->RenderExpandSize(sizes.Copy());
        layer_->CalCurrentExpandSize(sizes);
        auto src = TargetHolding(SmoothFixture());
        auto target = orvik::gpu::RenderTexture::Make(64, 48);
        wrote_ = orvik::testing_support::Await(
                     layer_->RenderAsChildEffect(src, target, orvik::Vector2(1.0f, 1.0f), orvik::Vector2(64.0f, 48.0f)))
                     .second;
    }

    bool wrote_ = false;
};

// The travel of the package's ripple comes from the speed of every frame: with the speed left at
// its default 1 (or set to 2.5), frames 0 … 5 at 25 fps travel 6 x 40 (or 6 x 100) degrees.
TEST_F(RippleInPackageLayer, EveryTravellingRippleRendersWithItsDefaultsAndWithASpeedSet) {
    struct Case {
        const char* params;
        float phase;
    };
    const Case cases[] = {{"", 240.0f},
                          {R"(, {"pkgParamKey": "_WaveSpeed", "pkgParamType": 0, "pkgParamValue": "2.5"})", 600.0f}};
    for (const char* key : {"1_30_1", "1_30_2", "1_30_3", "1_30_4"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + (*c.params ? " with a speed" : " with its defaults"));
            orvik::testing_support::ErrorLogCapture errors;
            orvik::gpu::DrawRecorder rec;
            RenderPackage(RipplePackage(key, c.params));
            EXPECT_TRUE(wrote_);
            for (const std::string& line : errors.lines) ADD_FAILURE() << line;
            const auto draws = rec.DrawsOf(ShaderOf(key));
            EXPECT_EQ(draws.size(), 1u);
            if (!draws.empty()) { EXPECT_NEAR(draws[0].Float("_Phase"), c.phase, 1e-3); }
            rec.Clear();
            orvik::testing_support::Await(layer_->Cleanup());
            layer_.reset();
            EXPECT_EQ(orvik::testing_support::PoolTexturesInUse(), 0);
        }
    }
}

}  // namespace
}  // namespace ripple_test
