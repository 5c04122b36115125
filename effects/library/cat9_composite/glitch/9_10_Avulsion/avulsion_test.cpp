// Tear looks 9_10_0 and 9_10_1: schema, the routing of the values into the children, the child
// chain of each key against its step list, the shared glow rendered twice (values that carry over,
// the angle of its first render), the result status, and the pictures with the real children.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat9_composite/glitch/9_10_Avulsion/ETEffect_9_10_0_Avulsion.h"
#include "effects/library/cat9_composite/glitch/9_10_Avulsion/ETEffect_9_10_1_Avulsion.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Shader.h"
#include "platform/math/Color.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/TextureFormatOverride.h"

namespace avulsion_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;
using childstandin::BindStandIn;
using childstandin::CallLog;
using childstandin::Setters;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using Registration = std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration>;

// ---- schema ---------------------------------------------------------------------------------------

std::vector<ParamSpec> SchemaRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            {"_Type", ETParamType::Int, "1", "形状", Style::List, 0, 0,
             {{"正弦", "0"}, {"杂色", "1"}, {"平滑杂色", "2"}, {"正方形", "3"}, {"圆形", "4"}, {"半圆形", "5"},
              {"非圆形", "6"}, {"三角形", "7"}, {"锯齿", "8"}}},
            DoubleSlider("_WaveHeight", "0", "撕裂强度", 0, 500),
            {"_Color", ETParamType::Color, "RGBA(0.16, 1, 0, 1)", "颜色"},
            DoubleSlider("_Size", "0.7384", "数量", 0.1, 40),
            DoubleSlider("_Direction", "0", "角度", 0, 360),
            DoubleSlider("_Strength", "0.70093", "亮度", 0.01, 10),
            DoubleSlider("_BlurSize", "0.129", "范围", 0.1, 3)};
}

class AvulsionSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(AvulsionSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Avulsion, AvulsionSchema,
                         ::testing::Values(KeySpec{"9_10_0", &ET::ETEffect_9_10_0_Avulsion::GetEffectDescription,
                                                   "<9_10_0>[撕裂]", 20210413, SchemaRows()},
                                           KeySpec{"9_10_1", &ET::ETEffect_9_10_1_Avulsion::GetEffectDescription,
                                                   "<9_10_1>[撕裂][基于9_10_0优化，使用优化后的辉光算法(3_27_5)]",
                                                   20210413, SchemaRows()}),
                         KeySpecName);

// ---- helpers ----------------------------------------------------------------------------------------

void SetColor(ET::ETEffect& e, const std::string& key, const orvik::Color& c) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Color, c));
}

// The values of the chain tests: every one differs from its default, and each is exact in single
// precision so that the logged values read as written.
void SetLookValues(ET::ETEffect& e) {
    SetInt(e, "_Type", 3);
    SetDouble(e, "_WaveHeight", 40);
    SetColor(e, "_Color", orvik::Color(0.5f, 0.25f, 1.0f, 1.0f));
    SetDouble(e, "_Size", 8);
    SetDouble(e, "_Direction", 90);
    SetDouble(e, "_Strength", 2);
    SetDouble(e, "_BlurSize", 1);
}

// A frame context at 30 fps, frame 0, for looks driven through DoBlit as a parent drives them.
void SetFrame30(ET::ETEffect& e) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = 30;
    e.SetFPSParameter(ctx);
}

// Stand-ins for every child of 9_10_0 (all setters logged).
std::vector<Registration> BindFirstChildren(const std::shared_ptr<CallLog>& log, ETRenderStatus glowStatus) {
    std::vector<Registration> r;
    r.push_back(BindStandIn("3_8_0", "extract", log, ETRenderStatus::Rendered, Setters::All));
    r.push_back(BindStandIn("4_74_5", "edges", log, ETRenderStatus::Rendered, Setters::All));
    r.push_back(BindStandIn("2_3_0", "unmult", log, ETRenderStatus::Rendered, Setters::All));
    r.push_back(BindStandIn("3_0_1", "fill", log, ETRenderStatus::Rendered, Setters::All));
    r.push_back(BindStandIn("5_23_1", "dissolve", log, ETRenderStatus::Rendered, Setters::All));
    r.push_back(BindStandIn("1_6_4", "wave", log, ETRenderStatus::Rendered, Setters::All));
    r.push_back(BindStandIn("3_27_4", "glow", log, glowStatus, Setters::All));
    return r;
}

// Stand-ins for the children of 9_10_1 that it drives by key; the edge finder stays the real one
// (the look takes it as its class).
std::vector<Registration> BindSecondChildren(const std::shared_ptr<CallLog>& log, ETRenderStatus glowStatus) {
    std::vector<Registration> r;
    r.push_back(BindStandIn("5_23_1", "dissolve", log, ETRenderStatus::Rendered, Setters::All));
    r.push_back(BindStandIn("1_6_7", "wave", log, ETRenderStatus::Rendered, Setters::All));
    r.push_back(BindStandIn("3_27_5", "glow", log, glowStatus, Setters::All));
    return r;
}

// What the host writes before each render (schema order), routed into the children.
std::vector<std::string> FirstRouting() {
    return {"wave.Int _Type=3",        "wave.Double _WaveHeight=40",      "fill.Color _Color=0.5,0.25,1,1",
            "dissolve.Double _Size=8", "glow.Double _AspectAngle=90",     "wave.Double _Direction=90"};
}
std::vector<std::string> SecondRouting() {
    return {"wave.Int _Type=3",
            "wave.Double _WaveHeight=40",
            "wave.Color _Shadow=0.5,0.25,1,1",
            "wave.Color _Midtone=0.5,0.25,1,1",
            "wave.Color _Highlight=0.5,0.25,1,1",
            "dissolve.Double _Size=8",
            "glow.Double _AspectAngle=90",
            "wave.Double _Direction=90"};
}

// The block dissolve's fixed values, the same in both chains.
std::vector<std::string> DissolveLines(const std::string& input, const std::string& target) {
    return {"dissolve.Tex _InputTex=" + input,  "dissolve.Double _Strength=0.75", "dissolve.Vector4 _Stretch=20,20,0,0",
            "dissolve.Double _Seed=0",          "dissolve.Double _Fade=0",        "dissolve.Double _Feather=0",
            "dissolve.Vector4 _Offset=0,0,0,0", "dissolve.Draw pass 0=" + target};
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The chain of 9_10_0 with the values of SetLookValues: A (R8) is T1, B is T2.
std::vector<std::string> FirstChain() {
    return Join({FirstRouting(),
                 {"extract.Tex _InputTex=in", "extract.Int _Mode=4", "extract.Draw pass 0=T1",
                  "edges.Tex _InputTex=T1", "edges.Double _IntensityBlur=1.009", "edges.Double _Threshold=0.4",
                  "edges.Int _Type=1", "edges.Int _Mode=1", "edges.Double _Opacity=0", "edges.Draw pass 0=out",
                  "extract.Tex _InputTex=out", "extract.Int _Mode=5", "extract.Draw pass 0=T2",
                  "unmult.Tex _InputTex=T2", "unmult.Draw pass 0=out",
                  "fill.Tex _InputTex=out", "fill.Int _Mode=0", "fill.Double _Opacity=1", "fill.Draw pass 0=T2"},
                 DissolveLines("T2", "out"),
                 {"wave.Tex _InputTex=out", "wave.Double _WaveWidth=0", "wave.Double _WaveSpeed=0",
                  "wave.Double _Phase=0", "wave.Int _Pinning=0", "wave.Draw pass 0=T2",
                  // first glow render
                  "glow.Double _ThresholdSmooth=0.2", "glow.Double _Intensity=1", "glow.Int _Iterations=8",
                  "glow.Int _X1=6", "glow.Double _Y1=1", "glow.Double _Intensity1=1", "glow.Int _X2=6",
                  "glow.Double _Y2=1", "glow.Double _Intensity2=1", "glow.Int _X3=3", "glow.Double _Y3=1",
                  "glow.Double _Intensity3=1", "glow.Int _SetGlowCol=1", "glow.Double _OpacityColor=1",
                  "glow.Int _Requied4Alpha=0", "glow.Double _Opacity=1", "glow.Color _BgColor=1,1,1,1",
                  "glow.Double _Threshold=0.01", "glow.Tex _InputTex=T2", "glow.Color _Color=1,1,1,1",
                  "glow.Double _BlurSize=0.129", "glow.Double _Strength=5", "glow.Double _Ratio=0",
                  "glow.Draw pass 0=out",
                  // second glow render
                  "glow.Tex _InputTex=out", "glow.Double _Threshold=0.746", "glow.Color _Color=0.5,0.25,1,1",
                  "glow.Double _BlurSize=1", "glow.Double _Strength=2", "glow.Double _Ratio=1",
                  "glow.Double _AspectAngle=0", "glow.Draw pass 0=T2",
                  "copy T2->out"}});
}

// The chain of 9_10_1 after the real edge finder drew into the output: T is T1.
std::vector<std::string> SecondChain() {
    return Join({SecondRouting(), DissolveLines("out", "T1"),
                 {"wave.Tex _InputTex=T1", "wave.Double _WaveWidth=0", "wave.Double _WaveSpeed=0",
                  "wave.Double _Phase=0", "wave.Int _Pinning=0", "wave.Double _Opacity=0", "wave.Draw pass 0=out",
                  // first glow render
                  "glow.Double _ThresholdSmooth=0.2", "glow.Double _Intensity=1", "glow.Int _Iterations=5",
                  "glow.Int _X1=3", "glow.Double _Y1=1", "glow.Double _Intensity1=1", "glow.Int _X2=3",
                  "glow.Double _Y2=0", "glow.Double _Intensity2=1", "glow.Int _X3=1", "glow.Double _Y3=1",
                  "glow.Double _Intensity3=1", "glow.Int _SetGlowCol=1", "glow.Double _OpacityColor=1",
                  "glow.Double _Threshold=0.01", "glow.Tex _InputTex=out", "glow.Color _Color=1,1,1,1",
                  "glow.Double _BlurSize=0.1548", "glow.Double _Strength=5", "glow.Double _Ratio=0",
                  "glow.Draw pass 0=T1",
                  // second glow render: the radius is 1.3 times the look's
                  "glow.Tex _InputTex=T1", "glow.Double _Threshold=0.746", "glow.Color _Color=0.5,0.25,1,1",
                  "glow.Double _BlurSize=1.3", "glow.Double _Strength=2", "glow.Double _Ratio=1",
                  "glow.Double _AspectAngle=0", "glow.Draw pass 0=out"}});
}

// ---- the chains ---------------------------------------------------------------------------------------

TEST(Avulsion, FirstVersionRunsItsChainAsTheStepListSays) {
    efftest::ScopedTextureFormatSupport r8(true);
    auto log = std::make_shared<CallLog>();
    const auto bound = BindFirstChildren(log, ETRenderStatus::Rendered);
    auto e = MakeLoaded("9_10_0");
    SetLookValues(*e);
    auto in = MakeTexture(GradientFixture());
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(24, 16);
    DrawRecorder rec;
    RenderInto(*e, out);
    EXPECT_EQ(childstandin::Sequence(*log, rec, in.get(), out.get()), FirstChain());
    // The look's one draw is the copy of B into the output.
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_TRUE(rec[0].isCopy());
    EXPECT_EQ(rec[0].source.width, 24);
    EXPECT_EQ(rec[0].source.height, 16);
}

TEST(Avulsion, SecondVersionRunsItsChainAsTheStepListSays) {
    auto log = std::make_shared<CallLog>();
    const auto bound = BindSecondChildren(log, ETRenderStatus::Rendered);
    auto e = MakeLoaded("9_10_1");
    SetLookValues(*e);
    auto in = MakeTexture(GradientFixture());
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(24, 16);
    // No recorder here: the edge finder's own draws are checked below.
    RenderInto(*e, out);
    DrawRecorder none;
    EXPECT_EQ(childstandin::Sequence(*log, none, in.get(), out.get()), SecondChain());
}

// What reached the real edge finder of 9_10_1: its SetupParams values, the look's input, its
// drawing into the output, before anything else of the chain.
TEST(Avulsion, SecondVersionSetsUpTheEdgeFinderAndDrawsItIntoTheOutput) {
    auto log = std::make_shared<CallLog>();
    const auto bound = BindSecondChildren(log, ETRenderStatus::Rendered);
    auto e = MakeLoaded("9_10_1");
    auto in = MakeTexture(GradientFixture());
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(24, 16);
    DrawRecorder rec;
    RenderInto(*e, out);
    const auto edges = rec.DrawsOf("ETEffect_4_74_9_lookupEdge");
    ASSERT_FALSE(edges.empty());
    for (const RecordedDraw& d : edges) {
        EXPECT_NEAR(d.Float("_IntensityBlur"), 1.009, 1e-6);
        EXPECT_NEAR(d.Float("_Threshold"), 0.4, 1e-6);
        EXPECT_EQ(d.Int("_Type"), 1);
        EXPECT_EQ(d.Float("_Opacity"), 0.0f);
        EXPECT_EQ(d.Int("_Style"), 1);  // black removed
        EXPECT_EQ(d.Int("_Mode"), 1);   // read as one channel
        EXPECT_EQ(d.Int("_ModeA"), 0);  // written as RGBA
    }
    // Every draw of the render is the edge finder's, and the output is among its targets, all of
    // it before the first stand-in was told anything by the chain.
    bool drewOutput = false;
    for (size_t i = 0; i < rec.size(); ++i) {
        EXPECT_TRUE(rec[i].isCopy() || rec[i].shader == "ETEffect_4_74_9_lookupEdge") << rec[i].shader;
        drewOutput = drewOutput || rec[i].target.id == out.get();
    }
    EXPECT_TRUE(drewOutput);
    const auto firstDissolve = std::find_if(log->entries.begin(), log->entries.end(),
                                            [](const CallLog::Entry& x) { return x.text == "dissolve.Tex _InputTex"; });
    ASSERT_NE(firstDissolve, log->entries.end());
    EXPECT_EQ(firstDissolve->drawsBefore, rec.size());
}

// A child under "4_74_9" of another class fails the render of 9_10_1.
TEST(Avulsion, SecondVersionFailsWhenTheEdgeFinderIsAnotherClass) {
    auto log = std::make_shared<CallLog>();
    const auto bound = BindSecondChildren(log, ETRenderStatus::Rendered);
    auto other = BindStandIn("4_74_9", "edges", log, ETRenderStatus::Rendered);
    auto e = MakeLoaded("9_10_1");
    auto in = MakeTexture(GradientFixture());
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(16, 16);
    EXPECT_THROW(AwaitRender(e->Render(nullptr, out)), std::bad_cast);
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

// ---- setters -------------------------------------------------------------------------------------------

struct RouteCase {
    const char* key;      // the look
    const char* setter;   // which value
    std::vector<std::string> childCalls;
};

// Each value set on the look, alone, and what the children were told; the colour and the glow's
// brightness and radius stay on the look, the rest does not.
TEST(Avulsion, SettersRouteTheirValuesIntoTheChildren) {
    const orvik::Color c(0.5f, 0.25f, 1.0f, 1.0f);
    const RouteCase cases[] = {
        {"9_10_0", "_Type", {"wave.Int _Type=4"}},
        {"9_10_1", "_Type", {"wave.Int _Type=4"}},
        {"9_10_0", "_Size", {"dissolve.Double _Size=8"}},
        {"9_10_1", "_Size", {"dissolve.Double _Size=8"}},
        {"9_10_0", "_WaveHeight", {"wave.Double _WaveHeight=40"}},
        {"9_10_1", "_WaveHeight", {"wave.Double _WaveHeight=40"}},
        {"9_10_0", "_Direction", {"glow.Double _AspectAngle=90", "wave.Double _Direction=90"}},
        {"9_10_1", "_Direction", {"glow.Double _AspectAngle=90", "wave.Double _Direction=90"}},
        {"9_10_0", "_Color", {"fill.Color _Color=0.5,0.25,1,1"}},
        {"9_10_1", "_Color", {"wave.Color _Shadow=0.5,0.25,1,1", "wave.Color _Midtone=0.5,0.25,1,1",
                              "wave.Color _Highlight=0.5,0.25,1,1"}},
        {"9_10_0", "_Strength", {}},
        {"9_10_1", "_Strength", {}},
        {"9_10_0", "_BlurSize", {}},
        {"9_10_1", "_BlurSize", {}},
    };
    for (const RouteCase& rc : cases) {
        SCOPED_TRACE(std::string(rc.key) + " " + rc.setter);
        auto log = std::make_shared<CallLog>();
        const bool first = std::string(rc.key) == "9_10_0";
        const auto bound = first ? BindFirstChildren(log, ETRenderStatus::Rendered)
                                 : BindSecondChildren(log, ETRenderStatus::Rendered);
        auto e = MakeLoaded(rc.key);
        const std::string s = rc.setter;
        const int id = orvik::gpu::Shader::PropertyToID(s);
        if (s == "_Type") e->SetupIntegerValue(s, id, 4);
        if (s == "_Size") e->SetupDoubleValue(s, id, 8);
        if (s == "_WaveHeight") e->SetupDoubleValue(s, id, 40);
        if (s == "_Direction") e->SetupDoubleValue(s, id, 90);
        if (s == "_Color") e->SetupColorValue(s, id, c);
        if (s == "_Strength") e->SetupDoubleValue(s, id, 2);
        if (s == "_BlurSize") e->SetupDoubleValue(s, id, 1.5);
        DrawRecorder none;
        EXPECT_EQ(childstandin::Sequence(*log, none, nullptr, nullptr), rc.childCalls);
        // Kept on the look only where the look's render reads it back.
        if (s == "_Color") {
            const orvik::Color kept = e->GetMatColor(F::P_Color);
            EXPECT_EQ(kept.r, c.r);
            EXPECT_EQ(kept.g, c.g);
            EXPECT_EQ(kept.b, c.b);
        }
        if (s == "_Strength") {
            EXPECT_EQ(e->GetMatFloat(F::P_Strength), 2.0f);
        }
        if (s == "_BlurSize") {
            EXPECT_EQ(e->GetMatFloat(F::P_BlurSize), 1.5f);
        }
        if (s == "_Size") {
            EXPECT_NE(e->GetMatFloat(F::P_Size), 8.0f);
        }
        if (s == "_WaveHeight") {
            EXPECT_NE(e->GetMatFloat(F::P_WaveHeight), 40.0f);
        }
        if (s == "_Direction") {
            EXPECT_NE(e->GetMatFloat(F::P_Direction), 90.0f);
        }
        if (s == "_Type") {
            EXPECT_NE(e->GetMatInteger(F::P_Type), 4);
        }
    }
}

// ---- status ------------------------------------------------------------------------------------------

// A child that answers the statuses given, one per render, in turn.
class StatusInTurn final : public ET::ETEffect {
public:
    explicit StatusInTurn(std::vector<ETRenderStatus> statuses) : ET::ETEffect("Test/Solid"), statuses_(std::move(statuses)) {}
    static ET::ETEffectParamList GetParameters() { return {}; }
    ETRenderStatus DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr&, std::int32_t, const ExtProducer&) override {
        return statuses_[calls_++ % statuses_.size()];
    }

private:
    std::vector<ETRenderStatus> statuses_;
    size_t calls_ = 0;
};

// The look answers what its second glow render answered; the other children's answers do not
// count (they answer UnRender here).
TEST(Avulsion, ResultIsTheStatusOfTheSecondGlowRender) {
    using S = ETRenderStatus;
    struct Case {
        S firstGlow, secondGlow;
    };
    const Case cases[] = {{S::Rendered, S::UnRender}, {S::UnRender, S::RenderingError}, {S::RenderingError, S::Rendered}};
    for (const char* key : {"9_10_0", "9_10_1"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(int(c.secondGlow)));
            auto log = std::make_shared<CallLog>();
            std::vector<Registration> bound;
            for (const char* child : {"3_8_0", "4_74_5", "2_3_0", "3_0_1", "5_23_1", "1_6_4", "1_6_7"})
                bound.push_back(BindStandIn(child, child, log, S::UnRender));
            const std::string glowKey = std::string(key) == "9_10_0" ? "3_27_4" : "3_27_5";
            bound.push_back(std::make_unique<ET::ETEffectFactory::ScopedTestRegistration>(glowKey, [c] {
                return ET::ETEffect::New<StatusInTurn>(std::vector<S>{c.firstGlow, c.secondGlow});
            }));
            auto e = MakeLoaded(key);
            SetTexture(*e, "_InputTex", MakeTexture(GradientFixture()));
            auto out = MakeTarget(16, 16);
            EXPECT_EQ(AwaitRender(e->Render(nullptr, out)), c.secondGlow);
            EXPECT_EQ(AwaitRender(e->Render(nullptr, out)), c.secondGlow);  // and so on every frame
            EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        }
    }
}

// ---- the shared glow with the real children -----------------------------------------------------------

// A 64 x 64 opaque picture: a bright square on a dark ground, so that its outline gives strips.
Image SquareFixture() {
    return MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        const bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
        return inside ? std::array<int, 4>{240, 230, 220, 255} : std::array<int, 4>{10, 20, 30, 255};
    });
}

struct GlowVersion {
    const char* key;
    const char* shader;
    double angleScale;  // what the glow's own render makes of a degree at draw time
    int iterations, x1;
    double firstBlur, blurFactor;
};
const GlowVersion kGlowVersions[] = {
    {"9_10_0", "ETEffect_3_27_4_deepGlow", 1.0, 8, 6, 0.129, 1.0},
    {"9_10_1", "ETEffect_3_27_5_deepGlow", std::numbers::pi / 180.0, 5, 3, 0.1548, 1.3},
};

// The glow's draws of one look render split into its two renders: each ends with its composition
// pass (pass 3).
std::pair<std::vector<RecordedDraw>, std::vector<RecordedDraw>> GlowRenders(const DrawRecorder& rec,
                                                                             const std::string& shader) {
    const auto all = rec.DrawsOf(shader);
    const auto firstEnd = std::find_if(all.begin(), all.end(), [](const RecordedDraw& d) { return d.pass == 3; });
    if (firstEnd == all.end()) return {};
    return {std::vector<RecordedDraw>(all.begin(), firstEnd + 1), std::vector<RecordedDraw>(firstEnd + 1, all.end())};
}

// Driven as a parent drives it (no host rewriting the values before each render): the first glow
// render has the look's angle only when it was set since the previous render, else the 0 of the
// previous second render; the second render always has 0, and keeps what the first one set.
TEST(Avulsion, OneGlowRendersTwiceAndItsFirstAngleIsTheLastOneSet) {
    for (const GlowVersion& v : kGlowVersions) {
        SCOPED_TRACE(v.key);
        auto e = MakeLoaded(v.key);
        SetFrame30(*e);
        auto in = MakeTexture(SquareFixture());
        auto out = MakeTarget(64, 64);
        const int dir = orvik::gpu::Shader::PropertyToID("_Direction");
        e->SetupDoubleValue("_Strength", F::P_Strength, 2);
        e->SetupDoubleValue("_BlurSize", F::P_BlurSize, 1);
        e->SetupColorValue("_Color", F::P_Color, orvik::Color(0.5f, 0.25f, 1.0f, 1.0f));
        // angle set before the render (or not), the angle the first glow render sees
        const std::pair<std::optional<double>, double> renders[] = {{90.0, 90.0}, {std::nullopt, 0.0}, {45.0, 45.0}};
        for (const auto& [set, firstAngle] : renders) {
            SCOPED_TRACE(firstAngle);
            if (set) e->SetupDoubleValue("_Direction", dir, *set);
            e->SetupUrlInputValue("_InputTex", F::P_InputTex, in, "");
            DrawRecorder rec;
            EXPECT_EQ(e->DoBlit(0, 0, out, 0), ETRenderStatus::Rendered);
            EXPECT_EQ(e->HeldTemporaryCount(), 0u);
            const auto [one, two] = GlowRenders(rec, v.shader);
            ASSERT_FALSE(one.empty());
            ASSERT_FALSE(two.empty());
            // The angle and the counts hold for every pass of a render; the sizes, thresholds and
            // colours as set are what the first pass (pass 0) of each render sees (the blur steps
            // write their own sizes afterwards).
            for (const RecordedDraw& d : one) EXPECT_NEAR(d.Float("_AspectAngle"), firstAngle * v.angleScale, 1e-5);
            for (const RecordedDraw& d : two) {
                EXPECT_EQ(d.Float("_AspectAngle"), 0.0f);
                // set by the first render only
                EXPECT_EQ(d.Int("_Iterations"), v.iterations);
                EXPECT_EQ(d.Int("_X1"), v.x1);
                EXPECT_EQ(d.Int("_SetGlowCol"), 1);
                EXPECT_NEAR(d.Float("_ThresholdSmooth"), 0.2, 1e-6);
            }
            const RecordedDraw& a = one.front();
            EXPECT_EQ(a.pass, 0);
            EXPECT_NEAR(a.Float("_Threshold"), 0.01, 1e-6);
            EXPECT_NEAR(a.Float("_BlurSize"), v.firstBlur, 1e-6);
            EXPECT_EQ(a.Float("_Strength"), 5.0f);
            EXPECT_EQ(a.Float("_Ratio"), 0.0f);
            EXPECT_EQ(a.Vector("_Color").x, 1.0f);
            EXPECT_EQ(a.Vector("_Color").y, 1.0f);
            const RecordedDraw& b = two.front();
            EXPECT_EQ(b.pass, 0);
            EXPECT_NEAR(b.Float("_Threshold"), 0.746, 1e-6);
            EXPECT_NEAR(b.Float("_BlurSize"), 1.0 * v.blurFactor, 1e-6);
            EXPECT_EQ(b.Float("_Strength"), 2.0f);
            EXPECT_EQ(b.Float("_Ratio"), 1.0f);
            EXPECT_EQ(b.Vector("_Color").x, 0.5f);
            EXPECT_EQ(b.Vector("_Color").y, 0.25f);
        }
    }
}

// 9_10_0's luminance goes into an R8 temporary where the device renders R8 (the default format
// otherwise); its second extraction into B, of the default format, gives grey with alpha 1.
TEST(Avulsion, FirstVersionTakesTheLuminanceIntoAnR8TemporaryWhereTheDeviceHasIt) {
    for (bool r8 : {true, false}) {
        SCOPED_TRACE(r8);
        efftest::ScopedTextureFormatSupport support(r8);
        auto e = MakeLoaded("9_10_0");
        auto in = MakeTexture(SquareFixture());
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(40, 24);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto extract = rec.DrawsOf("ETEffect_3_8_0_extractColor");
        ASSERT_EQ(extract.size(), 2u);
        EXPECT_EQ(extract[0].pass, 4);
        EXPECT_EQ(extract[0].Texture("_InputTex").id, in.get());
        EXPECT_EQ(extract[0].target.width, 40);
        EXPECT_EQ(extract[0].target.height, 24);
        EXPECT_EQ(extract[0].target.format == orvik::gpu::GraphicsFormat::R8_UNorm, r8);
        EXPECT_EQ(extract[1].pass, 5);
        EXPECT_EQ(extract[1].Texture("_InputTex").id, out.get());
        EXPECT_NE(extract[1].target.format, orvik::gpu::GraphicsFormat::R8_UNorm);
        EXPECT_EQ(extract[1].target.width, 40);
        EXPECT_EQ(extract[1].target.height, 24);
    }
}

// ---- pictures -----------------------------------------------------------------------------------------

// Pixels where one channel is well above another: (channel a) > (channel b) + 8.
int Dominant(const Image& img, int a, int b) {
    int n = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) n += img.at(x, y, a) > img.at(x, y, b) + 8;
    return n;
}
int MaxAlpha(const Image& img) {
    int m = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) m = std::max(m, int(img.at(x, y, 3)));
    return m;
}

// A 48 x 32 opaque checker of 8-pixel cells, near white and near black: outlines all over, so that
// whichever blocks the dissolve keeps hold strips.
Image CheckerFixture() {
    return MakeImage(48, 32, [](int x, int y) -> std::array<int, 4> {
        const int v = (x / 8 + y / 8) % 2 ? 250 : 5;
        return {v, v, v, 255};
    });
}

// Every key created by key and rendered as its host layer renders it, on two fixtures: a picture
// that is not empty, the same on a second render of the frame, in the look's colour (the default
// green has no pixel more red than green; red none more green than red) and another picture for
// another colour. The strips carry the strength of the outline as their coverage: the luma step of
// the square is (232 - 18) / 255 = 0.839 and of the checker 245 / 255 = 0.961. Smoothed over 1.009
// texels (reads 0.5045 texels off), the smoothed values across a step are 0, 0.2018 | 0.7982, 1 of
// it, so the gradient 4 (S(x + 1) - S(x - 1)) of the two pixels beside the step is 3.19 times the
// step, saturated to full coverage for both pictures, and of the next pixels out 0.807 times it:
// 0.677 (173 of 255) and 0.776 (198), kept by the threshold 0.4.
TEST(Avulsion, EveryKeyRendersBothFixturesInTheLooksColour) {
    for (const char* key : {"9_10_0", "9_10_1"}) {
        for (const Image& fixture : {SquareFixture(), CheckerFixture()}) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(fixture.w));
            auto e = MakeLoaded(key);
            const Image green = RenderRoot(*e, fixture);
            EXPECT_GE(MaxAlpha(green), 240);
            EXPECT_EQ(MaxDifference(green, RenderRoot(*e, fixture)), 0);
            EXPECT_EQ(Dominant(green, 0, 1), 0);
            SetColor(*e, "_Color", orvik::Color(1, 0, 0, 1));
            const Image red = RenderRoot(*e, fixture);
            EXPECT_EQ(Dominant(red, 1, 0), 0);
            EXPECT_GT(Dominant(red, 0, 1), 0);
            EXPECT_GT(Dominant(green, 1, 0), 0);
            EXPECT_EQ(MaxDifference(red, RenderRoot(*e, fixture)), 0);
        }
    }
}

// The gradient fixture at full alpha.
Image OpaqueGradient() {
    Image img = GradientFixture();
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) img.at(x, y, 3) = 255;
    return img;
}

// The edge image decides what is kept: the strips lie along the outlines. A picture without an
// outline gives nothing: a flat one, and the gradient, whose luma rises by 3.6 / 255 a column and
// 7.0 / 255 a row, with steps of 10.4 / 255 between its checker cells: smoothed over 1.009 texels
// its strongest luma edge is 0.32, under the threshold 0.4. 9_10_0 measures the luma of the colour
// and takes the gradient as it is; 9_10_1 reads one channel, the luma times the alpha, in which the
// gradient's alpha pattern (steps of 40 and 100 of 255 from column to column) makes edges of up to
// 0.54, so it takes the gradient at full alpha (again 0.32 at most).
TEST(Avulsion, PicturesWithoutOutlinesGiveNoStrips) {
    for (const char* key : {"9_10_0", "9_10_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        EXPECT_EQ(MaxAlpha(RenderRoot(*e, Flat(64, 64, {10, 20, 30, 255}))), 0);
        EXPECT_EQ(MaxAlpha(RenderRoot(*e, OpaqueGradient())), 0);
        if (std::string(key) == "9_10_0") {
            EXPECT_EQ(MaxAlpha(RenderRoot(*e, GradientFixture())), 0);
        }
    }
}

// In 9_10_0 the square's outline (the pixels on either side of its sides, columns and rows 15, 16,
// 47 and 48) is kept as strips where a block of the dissolve covers it, at full coverage (see
// above; the next pixels out, 14, 17, 46 and 49, at 0.677); the square's inside and the ground
// beyond the five columns and rows about each side (13..17 and 46..50), where no edge is left,
// stay clear.
TEST(Avulsion, FirstVersionKeepsTheOutlineAsStrips) {
    auto e = MakeLoaded("9_10_0");
    const Image square = RenderRoot(*e, SquareFixture());
    int kept = 0;
    for (int y = 14; y < 50; ++y)
        for (int x = 14; x < 50; ++x) {
            const bool outline = ((x == 15 || x == 16 || x == 47 || x == 48) && y >= 15 && y <= 48) ||
                                 ((y == 15 || y == 16 || y == 47 || y == 48) && x >= 15 && x <= 48);
            kept += outline && square.at(x, y, 3) >= 240;
        }
    EXPECT_GT(kept, 0);  // some block covers the outline
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const int dx = std::min(std::abs(x - 15), std::abs(x - 48));
            const int dy = std::min(std::abs(y - 15), std::abs(y - 48));
            const bool near = (dx <= 2 && y >= 12 && y <= 51) || (dy <= 2 && x >= 12 && x <= 51);
            if (near) continue;
            ASSERT_LE(square.at(x, y, 3), 8) << x << "," << y;
        }
}

}  // namespace
}  // namespace avulsion_test
