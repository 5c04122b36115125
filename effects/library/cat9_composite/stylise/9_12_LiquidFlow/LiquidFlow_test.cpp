// The liquid-flow looks 9_12_0 and 9_12_1: the schema, the glow values the setters forward, the
// child chain of each version against a table written from its render steps (the displacement and
// the colour-light map are the real children, seen through their draws; the glow and the blend are
// stand-ins), the speed tables handed on, and pictures with the real children.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/displace/1_41_turbulentDisplace/ETTurbulentDisplaceShared.h"
#include "effects/library/cat3_colour/3_19_spctralMap/ETSpctralMapShared.h"
#include "effects/library/cat9_composite/stylise/9_12_LiquidFlow/ETLiquidFlowEffects.h"
#include "platform/gpu/DrawRecorder.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace liquid_flow_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;
using SpeedMap = std::map<std::int64_t, double>;

// One list serves both versions, so a parameter, default or range changed in only one of them
// fails KeySpecs for that version. A DoubleSlider row holds key, default, label, lower and upper
// bound; the other rows hold key, type, default and label.
std::vector<ParamSpec> Schema() {
    return {
        {"_InputTex", ETParamType::RetainInput, "null", "输入"},
        {"_InputTex1", ETParamType::UrlInput, "null", "噪声图"},
        DoubleSlider("_Scale", "0.32", "大小", 0.2, 7),
        DoubleSlider("_Intensity", "10", "强度", 0, 10),
        {"_Offset", ETParamType::Vector4, "(0.5, 0.5, 0, 0)", "偏移"},
        DoubleSlider("_Speed", "3", "速度", 0, 10),
        DoubleSlider("_Phase", "0", "初始值", 0, 720),
        {"_Gradient0", ETParamType::Color, "RGBA(1, 1, 1, 1)", "高光"},
        {"_Gradient2", ETParamType::Color, "RGBA(0, 0.95, 0.62, 1)", "中间调"},
        {"_Gradient4", ETParamType::Color, "RGBA(0, 0, 1, 1)", "阴影"},
        DoubleSlider("_WaveSpeed", "0.5", "速度", 0, 10),
        {"_Seed", ETParamType::Double, "0", "速度0"},
        DoubleSlider("_Opacity", "0", "混合程度", 0, 1),
        DoubleSlider("_Strength", "0.6", "亮度", 0.001, 10),
        DoubleSlider("_BlurSize", "0.53", "范围", 0.1, 3),
    };
}

TEST(LiquidFlow, KeySpecs) {
    ExpectKeySpec(KeySpec{"9_12_0", &ET::ETEffect_9_12_0_LiquidFlow::GetEffectDescription, "<9_12_0>[液态流动]",
                          20210413, Schema()});
    ExpectKeySpec(KeySpec{"9_12_1", &ET::ETEffect_9_12_1_LiquidFlow::GetEffectDescription, "<9_12_1>[液态流动]",
                          20210413, Schema()});
}

// ---- a clip with keyframed speeds ------------------------------------------------------------------

constexpr int kFps = 10;
// In the middle of the clip on purpose: "_WaveSpeed" summed up to here is 1 + 2 + 3 = 6, which
// differs from its value on this frame (3) and from the sum of the whole clip (15), so the light
// map's offset tells which of them was used.
constexpr std::int64_t kFrame = 2;
constexpr std::int64_t kFrames = 5;

// "_Speed" 2 everywhere, "_WaveSpeed" 1, 2, 3, 4, 5, "_Seed" 0.5 everywhere.
const std::map<std::string, SpeedMap>& Tables() {
    // Static, so the returned reference and the lookups made by the SetClip callback stay valid
    // after any single test object is gone.
    static const std::map<std::string, SpeedMap> tables{
        {"_Speed", {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"_WaveSpeed", {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
        {"_Seed", {{0, 0.5}, {1, 0.5}, {2, 0.5}, {3, 0.5}, {4, 0.5}}},
    };
    return tables;
}

// Gives the effect its place in a clip of five frames at 10 frames a second. CurrentFrame and RFI
// are set to the same frame, and ClipEndIndex is the last valid index, 4, not the count.
void SetClip(ET::ETEffect& e, std::int64_t frame = kFrame) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = kFps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = kFrames;
    ctx.ClipEndIndex = kFrames - 1;
    // Captures nothing, so the effect may keep the callback and call it during a later render. It
    // answers by parameter name from Tables().
    ctx.GetAllKeyFramesByParam = [](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        const auto it = Tables().find(asked);
        // A name without a table gets an empty map, not a failure; just "_Speed", "_WaveSpeed" and
        // "_Seed" have per-frame values here.
        if (it != Tables().end())
            for (const auto& [i, v] : it->second) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

// Unlike the schema's default colours, so a light draw that used the defaults in place of the
// look's own values would fail ExpectLightDraws.
const orvik::Color kHigh(0.9f, 0.3f, 0.1f, 1), kMid(0.2f, 0.8f, 0.4f, 1), kLow(0.1f, 0.2f, 0.7f, 1);

// The common starting point of the chain and picture tests: a loaded look with the clip, the three
// colours, a noise image and values for opacity, strength and blur size. The expected numbers
// further down come from here, such as 0.4 for the light's _Intensity and 1.5 x 0.88 = 1.32 for
// the second version's glow. A test that needs other values sets them afterwards.
std::shared_ptr<ET::ETEffect> MakeLook(const std::string& key) {
    auto e = MakeLoaded(key);
    SetClip(*e);
    SetDouble(*e, "_Opacity", 0.4);
    SetDouble(*e, "_Strength", 1.5);
    SetDouble(*e, "_BlurSize", 0.7);
    e->UpdateEffectParameterAsync(Param("_Gradient0", ETParamType::Color, kHigh));
    e->UpdateEffectParameterAsync(Param("_Gradient2", ETParamType::Color, kMid));
    e->UpdateEffectParameterAsync(Param("_Gradient4", ETParamType::Color, kLow));
    // The noise image, as the host loads it by name.
    SetTexture(*e, "_InputTex1", MakeTexture(BrightPixelFixture(16, 16, 5, 9)));
    return e;
}

// ---- the glow values the looks forward ----------------------------------------------------------------

TEST(LiquidFlow, StrengthAndBlurSizeReachTheGlowAsEachVersionSends) {
    // One row is one look with its glow child and the values sent in; blurSize is expected to
    // arrive unscaled in both versions.
    struct Case {
        const char* key;
        const char* glow;
        double strength, blurSize;  // given to the look
        float glowStrength;         // what the glow gets: 9_12_1 sends 0.88 of it
    };
    // The second 9_12_1 row shows that 0.88 is a factor and not a fixed value: 2.5 x 0.88 = 2.2.
    const Case cases[] = {{"9_12_0", "3_27_4", 1.0, 0.7, 1.0f}, {"9_12_1", "3_27_10", 1.0, 0.7, 0.88f},
                          {"9_12_1", "3_27_10", 2.5, 1.2, 2.2f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.key) + " strength " + std::to_string(k.strength));
        auto e = MakeLoaded(k.key);
        // Nothing is rendered in this test, so the glow can only have these values because the
        // setters themselves pass them on.
        e->SetupDoubleValue(F::S_Strength, F::P_Strength, k.strength);
        e->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, k.blurSize);
        e->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 0.3);
        const auto glow = e->GetCacheEffect(k.glow);
        // Stops here if the look holds no glow under this key, since the checks below read through
        // the pointer.
        ASSERT_TRUE(glow);
        EXPECT_FLOAT_EQ(glow->GetMatFloat(F::P_Strength), k.glowStrength);
        EXPECT_FLOAT_EQ(glow->GetMatFloat(F::P_BlurSize), static_cast<float>(k.blurSize));
        EXPECT_NE(glow->GetMatFloat(F::P_Opacity), 0.3f);  // other keys stay with the look
        // The look keeps what it was given.
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Strength), static_cast<float>(k.strength));
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_BlurSize), static_cast<float>(k.blurSize));
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Opacity), 0.3f);
    }
}

// ---- the chains ---------------------------------------------------------------------------------

// The stand-ins' calls merged with the draws of the displacement map (the displacement's last
// draw) and of the light map, and plain copies; textures named in / out / T1, T2 ... in order of
// first appearance.
std::vector<std::string> ChainSequence(const childstandin::CallLog& log, const orvik::gpu::DrawRecorder& rec,
                                       const std::string& lightShader, const orvik::gpu::Texture* in,
                                       const orvik::gpu::Texture* out) {
    // The filter decides which recorded draws become text. Copies are tested first, then the two
    // real children by shader name. The pass number is written out for the light map because the
    // first version uses pass 0 and the second pass 1.
    return childstandin::Sequence(
        log, rec, in, out,
        [&lightShader](const orvik::gpu::RecordedDraw& d,
                       const childstandin::TextureNamer& name) -> std::optional<std::string> {
            if (d.isCopy()) return "copy " + name(d.source.id) + "->" + name(d.target.id);
            if (d.shader == "ETEffect_1_20_0_displaceMap") return "displace=" + name(d.target.id);
            if (d.shader == lightShader) return "light pass " + std::to_string(d.pass) + "=" + name(d.target.id);
            // Other draws, such as the displacement's earlier ones, are left out, so a change
            // inside that child does not disturb the expected chain.
            return std::nullopt;
        });
}

// The settings the look writes to its glow before drawing it, in the order of the calls. The
// versions differ just in the iteration count and the three _X values, hence the arguments; the
// rest is the same fixed text. Since the sequences are compared as a whole, swapping two setters
// in the look fails the test too.
std::vector<std::string> GlowValues(const std::string& input, int iterations, int x1, int x2, int x3) {
    return {"glow.Tex _InputTex=" + input,
            "glow.Double _ThresholdSmooth=0.2",
            "glow.Double _Threshold=0.9",
            "glow.Int _Iterations=" + std::to_string(iterations),
            "glow.Double _Intensity=1",
            "glow.Int _X1=" + std::to_string(x1),
            "glow.Double _Y1=1",
            "glow.Double _Intensity1=1",
            "glow.Int _X2=" + std::to_string(x2),
            "glow.Double _Y2=1",
            "glow.Double _Intensity2=1",
            "glow.Int _X3=" + std::to_string(x3),
            "glow.Double _Y3=1",
            "glow.Double _Intensity3=1",
            "glow.Int _SetGlowCol=1",
            "glow.Double _OpacityColor=1",
            "glow.Color _Color=1,1,1,1",
            "glow.Double _Ratio=1",
            "glow.Double _AspectAngle=0"};
}

// Flattens the parts in the order given, so an expected chain can be written as literal steps with
// GlowValues in the middle.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The recorded draw gives a colour back as a vector, so x, y, z and w are matched with r, g, b and
// a, with a small tolerance for float rounding.
void ExpectColour(const orvik::Vector4& got, const orvik::Color& want) {
    EXPECT_NEAR(got.x, want.r, 1e-6);
    EXPECT_NEAR(got.y, want.g, 1e-6);
    EXPECT_NEAR(got.z, want.b, 1e-6);
    EXPECT_NEAR(got.w, want.a, 1e-6);
}

// The light map's two draws: the fixed palette with offset frac(0.16 + 0.1 x (1 + 2 + 3)) = 0.76
// ("_WaveSpeed" summed up to frame 2), then the look's colours with offset frac(0 + 0.1 x 1.5) =
// 0.15 ("_Seed"); both mixed with the input by the look's _Opacity.
void ExpectLightDraws(const std::vector<orvik::gpu::RecordedDraw>& light) {
    // Guards the indexing below. An ASSERT leaves only this helper, so the calling test carries on
    // with its own checks.
    ASSERT_EQ(light.size(), 2u);
    ExpectColour(light[0].Vector("_Gradient0"), orvik::Color(0.6f, 0.706f, 0, 1));
    ExpectColour(light[0].Vector("_Gradient2"), orvik::Color(0.97f, 0.86f, 0, 1));
    ExpectColour(light[0].Vector("_Gradient4"), orvik::Color(0.66f, 0.004f, 0.16f, 1));
    EXPECT_NEAR(light[0].Float("_Offset"), 0.76, 1e-5);
    // The look's _Opacity of 0.4 arrives under another name, _Intensity; both draws must carry it.
    EXPECT_NEAR(light[0].Float("_Intensity"), 0.4, 1e-6);
    ExpectColour(light[1].Vector("_Gradient0"), kHigh);
    ExpectColour(light[1].Vector("_Gradient2"), kMid);
    ExpectColour(light[1].Vector("_Gradient4"), kLow);
    // "_Seed" is 0.5 on each of the frames 0, 1 and 2, which sums to 1.5 and gives 0.15. No whole
    // part has to be dropped.
    EXPECT_NEAR(light[1].Float("_Offset"), 0.15, 1e-5);
    EXPECT_NEAR(light[1].Float("_Intensity"), 0.4, 1e-6);
}

// What a finished render leaves for the tests to check. The light draws are held by value because
// the recorder they come from is local to RenderChain.
struct ChainRun {
    std::vector<std::string> sequence;
    std::vector<orvik::gpu::RecordedDraw> light;
    ETRenderStatus status;
    std::shared_ptr<ET::ETEffect> look;
};

ChainRun RenderChain(const std::string& key, const std::string& glowKey, const std::string& lightShader,
                     ETRenderStatus lastStatus) {
    using childstandin::BindStandIn;
    using childstandin::Setters;
    auto log = std::make_shared<childstandin::CallLog>();
    const auto glow = BindStandIn(glowKey, "glow", log, ETRenderStatus::Rendered, Setters::All);
    const auto blend = BindStandIn("2_999_0", "blend", log, lastStatus, Setters::All);
    auto e = MakeLook(key);
    const auto in = TargetHolding(GradientFixture());
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(16, 16);
    // Created only after the look and its textures are ready, so draws made while setting them up
    // cannot enter the sequence.
    orvik::gpu::DrawRecorder rec;
    const ETRenderStatus status = AwaitRender(e->Render(nullptr, out));
    // The look must have handed back its temporaries by the time the render is done.
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    return {ChainSequence(*log, rec, lightShader, in.get(), out.get()), rec.DrawsOf(lightShader), status, e};
}

TEST(LiquidFlow, FirstVersionChainFollowsItsSteps) {
    const ChainRun r = RenderChain("9_12_0", "3_27_4", "ETEffect_3_19_1_spctralMap", ETRenderStatus::UnRender);
    // The host's writes of _Strength and _BlurSize reach the glow unchanged before the chain.
    const auto want = Join({{"glow.Double _Strength=1.5", "glow.Double _BlurSize=0.7", "displace=out", "light pass 0=T1",
                             "blend.Int _Mode=60", "blend.Int _UseAlpha=1", "blend.Double _Opacity=1",
                             "blend.Tex _InputTexTop=out", "blend.Tex _InputTexBottom=T1", "blend.Draw pass 0=T2"},
                            GlowValues("T2", 8, 6, 6, 3),
                            {"glow.Int _Requied4Alpha=0", "glow.Double _Opacity=1", "glow.Color _BgColor=1,1,1,1",
                             "glow.Draw pass 0=out", "light pass 0=T2", "blend.Tex _InputTexTop=out",
                             "blend.Tex _InputTexBottom=T2", "blend.Draw pass 0=T1", "copy T1->out"}});
    EXPECT_EQ(r.sequence, want);
    ExpectLightDraws(r.light);
    // The second blend's status is the look's.
    EXPECT_EQ(r.status, ETRenderStatus::UnRender);
}

TEST(LiquidFlow, SecondVersionChainFollowsItsSteps) {
    // The expected steps need a single temporary: displacement into T1, light into "out", glow
    // back into T1, light into "out" again. The last draw already lands in the output, so no copy
    // follows.
    const ChainRun r = RenderChain("9_12_1", "3_27_10", "ETEffect_3_19_3_spctralMap", ETRenderStatus::UnRender);
    // _Strength 1.5 reaches the glow as 1.5 x 0.88; no blend at all; the light's overlay pass.
    const auto want = Join({{"glow.Double _Strength=1.32", "glow.Double _BlurSize=0.7", "displace=T1",
                             "light pass 1=out"},
                            GlowValues("out", 5, 3, 3, 1),
                            {"glow.Draw pass 0=T1", "light pass 1=out"}});
    EXPECT_EQ(r.sequence, want);
    ExpectLightDraws(r.light);
    // In this version the light draws also carry an _Opacity, which stays 1; the look's own
    // opacity travels in _Intensity, as ExpectLightDraws checks.
    for (const auto& d : r.light) EXPECT_EQ(d.Float("_Opacity"), 1.0f);
    // The light's status is the look's (a blend stand-in that answers otherwise is never asked).
    EXPECT_EQ(r.status, ETRenderStatus::Rendered);
}

TEST(LiquidFlow, TheDisplacementGetsTheLooksValuesAndSpeedTable) {
    for (const char* key : {"9_12_0", "9_12_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLook(key);
        // These values differ from the schema's defaults (10, 0.32, 0 and an offset of 0.5, 0.5),
        // so a match below means that they were forwarded and not that the child had them anyway.
        SetDouble(*e, "_Intensity", 6.5);
        SetDouble(*e, "_Scale", 1.25);
        SetDouble(*e, "_Phase", 90);
        e->UpdateEffectParameterAsync(Param("_Offset", ETParamType::Vector4, orvik::Vector4(0.2f, 0.7f, 0, 0)));
        SetTexture(*e, "_InputTex", TargetHolding(GradientFixture()));
        RenderInto(*e, MakeTarget(16, 16));
        // Read after the render, when the look has driven the child. The cast gives null if the
        // child is of another class, and the ASSERT then stops the test before it is used.
        const auto displace = std::dynamic_pointer_cast<ET::ETTurbulentDisplaceSpeedEffect>(e->GetCacheEffect("1_41_2"));
        ASSERT_TRUE(displace);
        ASSERT_TRUE(displace->CacheSpeed().has_value());
        EXPECT_EQ(*displace->CacheSpeed(), Tables().at("_Speed"));
        EXPECT_FLOAT_EQ(displace->GetMatFloat(F::P_Intensity), 6.5f);
        EXPECT_FLOAT_EQ(displace->GetMatFloat(F::P_Scale), 1.25f);
        EXPECT_FLOAT_EQ(displace->GetMatFloat(F::P_Phase), 90.0f);
        // No parameter of the look is called _Iterations; the value 1 comes from the look itself.
        EXPECT_FLOAT_EQ(displace->GetMatFloat(F::P_Iterations), 1.0f);
        const orvik::Vector4 offset = displace->GetMatVector(F::P_Offset);
        EXPECT_FLOAT_EQ(offset.x, 0.2f);
        EXPECT_FLOAT_EQ(offset.y, 0.7f);
        // The light map was last given the "_Seed" table.
        const auto light = std::dynamic_pointer_cast<ET::ETSpctralMapSpeedBase>(
            e->GetCacheEffect(std::string(key) == "9_12_0" ? "3_19_1" : "3_19_3"));
        ASSERT_TRUE(light);
        EXPECT_EQ(light->GetValue(), Tables().at("_Seed"));
    }
}

TEST(LiquidFlow, ADisplacementOrLightChildOfAnotherClassFailsTheRender) {
    struct Case {
        const char* key;
        const char* child;
    };
    const Case cases[] = {{"9_12_0", "1_41_2"}, {"9_12_0", "3_19_1"}, {"9_12_1", "1_41_2"}, {"9_12_1", "3_19_3"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.key) + " with a stand-in for " + k.child);
        auto log = std::make_shared<childstandin::CallLog>();
        const auto other = childstandin::BindStandIn(k.child, "other", log, ETRenderStatus::Rendered);
        auto e = MakeLook(k.key);
        SetTexture(*e, "_InputTex", TargetHolding(GradientFixture()));
        auto out = MakeTarget(16, 16);
        EXPECT_THROW(AwaitRender(e->Render(nullptr, out)), std::bad_cast);
        // The temporaries have to be returned on the way out of the exception as well.
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        // The log must be empty: the class is checked before the child is given values or drawn,
        // and each logged call is reported as its own failure.
        for (const auto& entry : log->entries) ADD_FAILURE() << "the stand-in was driven: " << entry.text;
    }
}

// ---- pictures with the real children -------------------------------------------------------------

Image RenderLook(const std::string& key, const Image& input, std::int64_t frame = kFrame,
                 const Image* noise = nullptr) {
    auto e = MakeLook(key);
    // Replaces the clip position that MakeLook set, so the same look can be drawn at different
    // frames.
    SetClip(*e, frame);
    SetTexture(*e, "_InputTex", TargetHolding(input));
    // Without an argument the noise image from MakeLook stays in place.
    if (noise) SetTexture(*e, "_InputTex1", MakeTexture(*noise));
    auto out = MakeTarget(input.w, input.h);
    RenderInto(*e, out);
    return ReadBack(*out);
}

TEST(LiquidFlow, BothVersionsDrawTheSamePictureOnEveryRender) {
    const Image fixtures[] = {GradientFixture(), BrightPixelFixture(16, 16, 8, 8)};
    for (const char* key : {"9_12_0", "9_12_1"})
        for (const Image& input : fixtures) {
            SCOPED_TRACE(key);
            // Each call builds a new look, so equal pictures mean that the result depends on the
            // inputs alone and not on leftovers or chance. The comparison is exact, without
            // tolerance.
            const Image a = RenderLook(key, input);
            const Image b = RenderLook(key, input);
            EXPECT_TRUE(a == b);
            // Two empty or two untouched pictures would also be equal, so the result must neither
            // be fully transparent nor stay close to the input.
            EXPECT_FALSE(a == Flat(input.w, input.h, {0, 0, 0, 0}));
            EXPECT_GT(MaxDifference(a, input), 8);
        }
}

TEST(LiquidFlow, TheLightRunsWithTheFramesAndTheNoiseImageChangesNothing) {
    for (const char* key : {"9_12_0", "9_12_1"}) {
        SCOPED_TRACE(key);
        const Image input = GradientFixture();
        // At frame 1 "_WaveSpeed" sums to 3, an offset of 0.16 + 0.3 = 0.46; at frame 3 it sums to
        // 10, and 0.16 + 1 leaves 0.16. "_Seed" gives 0.1 and 0.2. The offsets differ, so the
        // pictures must too.
        EXPECT_GT(MaxDifference(RenderLook(key, input, 1), RenderLook(key, input, 3)), 0);
        const Image noiseA = Flat(16, 16, {255, 255, 255, 255});
        const Image noiseB = BrightPixelFixture(16, 16, 2, 2);
        // A plain white image and one with a bright pixel would show a difference if the noise
        // were sampled, so exact equality is asked for.
        EXPECT_TRUE(RenderLook(key, input, kFrame, &noiseA) == RenderLook(key, input, kFrame, &noiseB));
    }
}

}  // namespace
}  // namespace liquid_flow_test
