// Sparkle-dot outline 9_18_0, 9_18_1, 9_18_2: schema, the twinkle seed from the clip's frames and
// its way into the block dissolve, each version's chain of child renders in order with the values
// handed to each child (read from the draws of the real children), a child of the wrong class, and
// renders of two fixtures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "effects/library/cat3_colour/3_27_deepGlow/ETDeepGlowBases.h"
#include "effects/library/cat3_colour/3_27_deepGlow/ETEffect_3_27_10_deepGlow.h"
#include "effects/library/cat9_composite/glow/9_18_sparkleDotOutline/ETEffect_9_18_0.h"
#include "effects/library/cat9_composite/glow/9_18_sparkleDotOutline/ETEffect_9_18_1.h"
#include "effects/library/cat9_composite/glow/9_18_sparkleDotOutline/ETEffect_9_18_2.h"
#include "effects/library/cat9_composite/glow/9_18_sparkleDotOutline/ETSparkleDotOutlineShared.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"

namespace sparkle_dot_outline_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using orvik::gpu::DrawRecorder;
using orvik::gpu::RecordedDraw;
using orvik::gpu::Texture;

constexpr double kPi = 3.14159265358979323846;

std::vector<ParamSpec> SchemaRows() {
    return {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
            DoubleSlider("_IntensityBlur", "4.14", "平滑化", 0, 10),
            {"_Highlight", ETParamType::Color, "RGBA(1, 1, 1, 1)", "高光"},
            {"_Midtone", ETParamType::Color, "RGBA(1, 1, 1, 1)", "中间调"},
            {"_Shadow", ETParamType::Color, "RGBA(0, 0, 0, 1)", "阴影"},
            {"_Size", ETParamType::Int, "9", "大小", Style::Slider, 1, 500},
            {"_Offset", ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
            {"_Angle", ETParamType::Int, "0", "角度", Style::Slider, -360, 360},
            {"_EdgeShape", ETParamType::Int, "4", "形状", Style::List, 0, 0,
             {{"四边形", "0"}, {"正方形", "1"}, {"六边形", "2"}, {"三角形", "3"}, {"圆形", "4"}}},
            DoubleSlider("_BlurSize", "0.39", "半径", 0, 3),
            DoubleSlider("_Strength", "1.5", "强度", 0, 10),
            DoubleSlider("_OpacityBottom", "1", "不透明度", 0, 1),
            DoubleSlider("_Speed", "12", "种子速度", 0, 30),
            DoubleSlider("_Opacity", "1", "第二层透明度", 0, 1)};
}

TEST(SparkleDotOutline, KeysCreateTheirClassesWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"9_18_0", &ET::ETEffect_9_18_0_闪点描边::GetEffectDescription, "<9_18_0>[组合][闪点描边]",
                          20230608, SchemaRows()});
    ExpectKeySpec(KeySpec{"9_18_1", &ET::ETEffect_9_18_1_闪点描边::GetEffectDescription, "<9_18_1>[组合][闪点描边]",
                          20230608, SchemaRows()});
    ExpectKeySpec(KeySpec{"9_18_2", &ET::ETEffect_9_18_2_闪点描边::GetEffectDescription,
                          "<9_18_2>[组合][闪点描边][Android优化]", 20240423, SchemaRows()});
}

// ---- the twinkle seed ---------------------------------------------------------------------------

// The seed by its formula: L = ValueLerp(n, 0, N, 0, D) with D = speed x (N / fps) in single
// precision, truncated toward zero.
double SeedByFormula(std::int64_t n, std::int64_t N, int fps, double speed) {
    if (N == 0) return 0;
    const float d = static_cast<float>(speed) * (static_cast<float>(N) / static_cast<float>(fps));
    const double l = (static_cast<double>(n) - 0.0) / (static_cast<double>(N) - 0.0) * (static_cast<double>(d) - 0.0);
    return std::trunc(l);
}

TEST(SparkleDotOutline, TwinkleSeedFollowsTheFramesAtTheSpeed) {
    using ET::sparkle_dot_outline::TwinkleSeed;
    // 12 seeds a second at 30 frames a second: a new seed every 2.5 frames.
    const double firstSix[] = {0, 0, 0, 1, 1, 2};
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(TwinkleSeed(n, 300, 30, 12), firstSix[n]) << n;
        EXPECT_EQ(SeedByFormula(n, 300, 30, 12), firstSix[n]) << n;
    }
    struct Case {
        std::int64_t N;
        int fps;
        double speed;
    };
    const Case cases[] = {{300, 30, 12}, {90, 24, 7.3}, {1000, 60, 30}, {37, 25, 0.5}};
    for (const Case& c : cases)
        for (std::int64_t n = 0; n <= c.N; n += 1) {
            SCOPED_TRACE(std::to_string(c.N) + " " + std::to_string(n));
            ASSERT_EQ(TwinkleSeed(n, c.N, c.fps, c.speed), SeedByFormula(n, c.N, c.fps, c.speed));
        }
    // No speed keeps the seed at 0; so does a clip of no frames.
    for (std::int64_t n : {0, 1, 7, 299}) {
        EXPECT_EQ(TwinkleSeed(n, 300, 30, 0), 0.0);
        EXPECT_EQ(TwinkleSeed(n, 0, 30, 12), 0.0);
    }
    // A frame before the clip's start truncates toward zero: -0.4 and -1.2 give 0 and -1.
    EXPECT_EQ(TwinkleSeed(-1, 300, 30, 12), 0.0);
    EXPECT_EQ(TwinkleSeed(-3, 300, 30, 12), -1.0);
}

TEST(SparkleDotOutline, TwinkleSeedOutsideTheIntegerRangeFails) {
    using ET::sparkle_dot_outline::TwinkleSeed;
    EXPECT_THROW(TwinkleSeed(300, 300, 30, 1e30), orvik::NumberOverflowError);
    EXPECT_THROW(TwinkleSeed(300, 300, 30, -1e30), orvik::NumberOverflowError);
    EXPECT_THROW(TwinkleSeed(3, 300, 0, 12), orvik::NumberOverflowError);  // no frame rate
}

// ---- chains ---------------------------------------------------------------------------------------

// Frame n of a clip of N frames at fps.
void SetClipFrame(ET::ETEffect& e, int fps, std::int64_t n, std::int64_t N) {
    ET::ETEffect_Ability_FPS_Struct ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = n;
    ctx.RFI = n;
    ctx.TotalFrame = N;
    e.SetFPSParameter(ctx);
}

// One child render as the draws show it: its role, its first draw (the values it was given) and
// its last draw (into the target the look chose). Draws of shaders no role names (a child's own
// children, its copies) belong to the step they fall in.
struct Step {
    std::string role;
    RecordedDraw first, last;
};

std::vector<Step> Steps(const DrawRecorder& rec, const std::map<std::string, std::string>& roles) {
    std::vector<Step> steps;
    for (const RecordedDraw& d : rec.Draws()) {
        const auto it = d.isCopy() ? roles.end() : roles.find(d.shader);
        if (it == roles.end()) continue;
        if (steps.empty() || steps.back().role != it->second) {
            steps.push_back({it->second, d, d});
        } else {
            steps.back().last = d;
        }
    }
    return steps;
}

// The shaders of each version's children, by role.
std::map<std::string, std::string> Roles(const std::string& key) {
    std::map<std::string, std::string> roles{{"ETEffect_4_74_7_lookupEdge", "edges"},
                                             {"ETEffect_2_3_0_unMult", "unmult"},
                                             {"ETEffect_2_0_1_normal", "blend"},
                                             {"ETEffect_3_11_0_aeTritone", "tritone"},
                                             {"ETEffect_" + key + "_闪点描边", "own"}};
    if (key == "9_18_0") {
        roles["ETEffect_1_25_1_mxPixelate"] = "pixelate";
        roles["ETEffect_5_23_1_blockDissolve"] = "dissolve";
        roles["ETEffect_3_27_4_deepGlow"] = "glow";
    } else if (key == "9_18_1") {
        roles["ETEffect_1_25_1_mxPixelate"] = "pixelate";
        roles["ETEffect_5_23_3_块溶解"] = "dissolve";
        roles["ETEffect_3_27_4_deepGlow"] = "glow";
    } else {
        roles["ETEffect_1_25_2_mxPixelate"] = "pixelate";
        roles["ETEffect_5_23_4_blockDissolve"] = "dissolve";
        roles["ETEffect_3_27_10_deepGlow"] = "glow";
    }
    return roles;
}

// The steps as text: "role input->target", or "role top/bottom->target" for the blends. A
// texture is "in" (the layer), "out" (the output), or the letter the table gives it where it
// first appears; a letter met again must name the same texture ("?" otherwise).
std::vector<std::string> StepText(const std::vector<Step>& steps, const Texture* in, const Texture* out,
                                  const std::vector<std::string>& want, std::map<std::string, const Texture*>& bound) {
    bound = {{"in", in}, {"out", out}};
    std::vector<std::string> got;
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        std::vector<const Texture*> textures;
        if (s.role == "blend" || s.role == "own") {
            textures = {s.first.Texture("_InputTexTop").id, s.first.Texture("_InputTexBottom").id};
        } else {
            textures = {s.first.Texture("_InputTex").id};
        }
        textures.push_back(s.last.target.id);
        // The letters of the table's line at this place.
        std::vector<std::string> letters;
        if (i < want.size()) {
            const std::string& w = want[i];
            const std::string body = w.substr(w.find(' ') + 1);
            std::string cur;
            for (char ch : body) {
                if (ch == '/' || ch == '-' || ch == '>') {
                    if (!cur.empty()) letters.push_back(cur);
                    cur.clear();
                } else {
                    cur += ch;
                }
            }
            if (!cur.empty()) letters.push_back(cur);
        }
        std::vector<std::string> names;
        for (size_t k = 0; k < textures.size(); ++k) {
            std::string name = "?";
            if (k < letters.size()) {
                const auto it = bound.find(letters[k]);
                if (it == bound.end()) {
                    bound.emplace(letters[k], textures[k]);
                    name = letters[k];
                } else if (it->second == textures[k]) {
                    name = letters[k];
                }
            }
            names.push_back(name);
        }
        std::string text = s.role + " " + names[0];
        if (names.size() == 3) text += "/" + names[1];
        text += "->" + names.back();
        got.push_back(text);
    }
    return got;
}

// The tables written from each version's render chain.
std::vector<std::string> ChainTable(const std::string& key) {
    if (key == "9_18_0")
        return {"edges in->A",  "unmult A->C",       "pixelate C->A",  "edges in->B", "unmult B->C",
                "dissolve C->B", "blend B/A->out",   "tritone out->C", "glow C->B",   "own B/in->out"};
    if (key == "9_18_1")
        return {"edges in->C",    "pixelate C->A",  "edges in->C", "dissolve C->B",
                "blend B/A->out", "tritone out->C", "glow C->B",   "own B/in->out"};
    return {"edges in->out",   "pixelate out->A", "dissolve out->B", "blend B/A->out",
            "tritone out->A",  "glow A->B",       "own B/in->out"};
}

struct Look {
    double intensityBlur = 2.5;
    int size = 7;
    orvik::Vector4 offset{0.25f, -0.5f, 0, 0};
    int angle = 30;
    int shape = 2;
    orvik::Color highlight{0.9f, 0.8f, 0.2f, 1}, midtone{0.2f, 0.6f, 0.4f, 1}, shadow{0.1f, 0, 0.3f, 1};
    double blurSize = 0.4, strength = 2.25, opacityBottom = 0.75, speed = 12, opacity = 0.6;
};

void Apply(ET::ETEffect& e, const Look& v) {
    SetDouble(e, "_IntensityBlur", v.intensityBlur);
    SetInt(e, "_Size", v.size);
    e.UpdateEffectParameterAsync(Param("_Offset", ETParamType::Vector4, v.offset));
    SetInt(e, "_Angle", v.angle);
    SetInt(e, "_EdgeShape", v.shape);
    e.UpdateEffectParameterAsync(Param("_Highlight", ETParamType::Color, v.highlight));
    e.UpdateEffectParameterAsync(Param("_Midtone", ETParamType::Color, v.midtone));
    e.UpdateEffectParameterAsync(Param("_Shadow", ETParamType::Color, v.shadow));
    SetDouble(e, "_BlurSize", v.blurSize);
    SetDouble(e, "_Strength", v.strength);
    SetDouble(e, "_OpacityBottom", v.opacityBottom);
    SetDouble(e, "_Speed", v.speed);
    SetDouble(e, "_Opacity", v.opacity);
}

void ExpectVector(const orvik::Vector4& got, const orvik::Vector4& want, const std::string& what) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what;
    EXPECT_FLOAT_EQ(got.y, want.y) << what;
    EXPECT_FLOAT_EQ(got.z, want.z) << what;
    EXPECT_FLOAT_EQ(got.w, want.w) << what;
}
void ExpectColour(const orvik::Vector4& got, const orvik::Color& want, const std::string& what) {
    ExpectVector(got, orvik::Vector4(want.r, want.g, want.b, want.a), what);
}

// The find edges: smoothing as given, threshold 1, inverted, not desaturated, no mix.
void ExpectEdges(const RecordedDraw& d, double intensityBlur) {
    EXPECT_FLOAT_EQ(d.Float("_IntensityBlur"), static_cast<float>(intensityBlur));
    EXPECT_FLOAT_EQ(d.Float("_Threshold"), 1.0f);
    EXPECT_EQ(d.Int("_Type"), 1);
    EXPECT_EQ(d.Int("_Mode"), 0);
    EXPECT_FLOAT_EQ(d.Float("_Opacity"), 0.0f);
}

// The pixelate child keeps "_Size" x 0.001, hands the stretch on scaled by it, and turns "_Angle"
// clockwise into radians; its pass is the cell shape.
void ExpectPixelate(const RecordedDraw& d, const Look& v) {
    const float s = static_cast<float>(v.size) * 0.001f;
    EXPECT_FLOAT_EQ(d.Float("_Size"), s);
    ExpectVector(d.Vector("_Stretch"), orvik::Vector4(s * 1, s * 1, 0, 0), "_Stretch");
    ExpectVector(d.Vector("_Offset"), v.offset, "_Offset");
    EXPECT_NEAR(d.Float("_Angle"), -v.angle / 180.0 * kPi, 1e-6);
    EXPECT_FLOAT_EQ(d.Float("_Pattern"), 1.0f);
    EXPECT_EQ(d.Int("_EdgeShape"), v.shape);
    EXPECT_EQ(d.pass, v.shape);
}

void ExpectDissolve(const RecordedDraw& d, double seed, bool sizeAsGiven) {
    EXPECT_FLOAT_EQ(d.Float("_Strength"), 0.7f);
    if (sizeAsGiven) {
        EXPECT_FLOAT_EQ(d.Float("_Size"), 0.18f);
    }
    ExpectVector(d.Vector("_Stretch"), orvik::Vector4(19.8f, 19.8f, 0, 0), "_Stretch");
    EXPECT_EQ(d.Float("_Seed"), static_cast<float>(seed));
    EXPECT_FLOAT_EQ(d.Float("_Fade"), 0.0f);
    ExpectVector(d.Vector("_Offset"), orvik::Vector4(0, 0, 0, 0), "_Offset");
    EXPECT_FLOAT_EQ(d.Float("_Feather"), 0.03f);
}

void ExpectTritone(const RecordedDraw& d, const Look& v) {
    ExpectColour(d.Vector("_Highlight"), v.highlight, "_Highlight");
    ExpectColour(d.Vector("_Midtone"), v.midtone, "_Midtone");
    ExpectColour(d.Vector("_Shadow"), v.shadow, "_Shadow");
    EXPECT_FLOAT_EQ(d.Float("_Opacity"), 0.0f);
}

// The glow values that the glow keeps as given (its composition pass).
void ExpectGlow(const RecordedDraw& d, const std::string& key, const Look& v) {
    const bool light = key == "9_18_2";
    EXPECT_FLOAT_EQ(d.Float("_Threshold"), light ? 0.1f : 0.01f);
    EXPECT_FLOAT_EQ(d.Float("_ThresholdSmooth"), light ? 0.25f : 0.2f);
    EXPECT_EQ(d.Int("_Iterations"), light ? 4 : 8);
    EXPECT_FLOAT_EQ(d.Float("_Intensity"), 1.0f);
    EXPECT_EQ(d.Int("_X1"), light ? 3 : 6);
    EXPECT_FLOAT_EQ(d.Float("_Y1"), 1.0f);
    EXPECT_FLOAT_EQ(d.Float("_Intensity1"), 1.0f);
    EXPECT_EQ(d.Int("_X2"), light ? 3 : 6);
    EXPECT_FLOAT_EQ(d.Float("_Y2"), light ? 0.0f : 1.0f);
    EXPECT_FLOAT_EQ(d.Float("_Intensity2"), 1.0f);
    EXPECT_EQ(d.Int("_X3"), light ? 1 : 3);
    EXPECT_FLOAT_EQ(d.Float("_Y3"), 1.0f);
    EXPECT_FLOAT_EQ(d.Float("_Intensity3"), 1.0f);
    EXPECT_FLOAT_EQ(d.Float("_Ratio"), 1.0f);
    EXPECT_FLOAT_EQ(d.Float("_AspectAngle"), 0.0f);
    EXPECT_FLOAT_EQ(d.Float("_Strength"), static_cast<float>(v.strength));
    EXPECT_EQ(d.Int("_SetGlowCol"), 1);
    ExpectColour(d.Vector("_Color"), orvik::Color(1, 1, 1, 1), "_Color");
    EXPECT_FLOAT_EQ(d.Float("_OpacityColor"), light ? 1.0f : 0.0f);
    if (!light) {
        EXPECT_EQ(d.Int("_Requied4Alpha"), 0);
        EXPECT_FLOAT_EQ(d.Float("_Opacity"), 1.0f);
        ExpectColour(d.Vector("_BgColor"), orvik::Color(1, 1, 1, 1), "_BgColor");
    }
}

class EveryVersion : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryVersion, RendersItsChainInOrderWithTheChildSettings) {
    const std::string key = GetParam();
    const Look v;
    auto e = MakeLoaded(key);
    Apply(*e, v);
    const int fps = 30;
    const std::int64_t n = 5, N = 300;
    SetClipFrame(*e, fps, n, N);
    auto in = TargetHolding(GradientFixture());
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(16, 16);
    DrawRecorder rec;
    RenderInto(*e, out);  // Rendered, nothing held afterwards

    const auto steps = Steps(rec, Roles(key));
    const auto want = ChainTable(key);
    std::map<std::string, const Texture*> bound;
    ASSERT_EQ(StepText(steps, in.get(), out.get(), want, bound), want);
    // The temporaries are distinct textures, neither the layer nor the output.
    std::set<const Texture*> distinct;
    for (const auto& [letter, t] : bound) distinct.insert(t);
    EXPECT_EQ(distinct.size(), bound.size());
    for (const auto& [letter, t] : bound) {
        if (letter == "in" || letter == "out") continue;
        SCOPED_TRACE(letter);
        auto it = std::find_if(rec.Draws().begin(), rec.Draws().end(),
                               [t = t](const RecordedDraw& d) { return d.target.id == t; });
        ASSERT_NE(it, rec.Draws().end());
        EXPECT_EQ(it->target.width, 16);
        EXPECT_EQ(it->target.height, 16);
    }

    const double seed = std::trunc(static_cast<double>(n) / N * (12.0f * (static_cast<float>(N) / fps)));
    EXPECT_EQ(seed, 2.0);
    bool thin = true;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.role);
        if (s.role == "edges") {
            ExpectEdges(s.first, thin ? v.intensityBlur : 5.5);
            thin = false;
        } else if (s.role == "pixelate") {
            ExpectPixelate(s.first, v);
        } else if (s.role == "dissolve") {
            ExpectDissolve(s.first, seed, key != "9_18_1");
        } else if (s.role == "blend") {
            EXPECT_FLOAT_EQ(s.first.Float("_Opacity"), static_cast<float>(v.opacity));
        } else if (s.role == "tritone") {
            ExpectTritone(s.first, v);
        } else if (s.role == "glow") {
            ExpectGlow(s.last, key, v);
        } else if (s.role == "own") {
            EXPECT_EQ(s.first.pass, 0);
            EXPECT_FLOAT_EQ(s.first.Float("_OpacityBottom"), static_cast<float>(v.opacityBottom));
        }
    }
}

// The glow radius reaches the glow as the look's value (9_18_0, 9_18_1) or 1.5 times it (9_18_2):
// the glow's composition pass holds what the same glow, rendered alone with that radius on the
// same picture, holds.
TEST_P(EveryVersion, GlowRadiusIsTheLooksOrOneAndAHalfTimesIt) {
    const std::string key = GetParam();
    const bool light = key == "9_18_2";
    const std::string glowKey = light ? "3_27_10" : "3_27_4";
    const std::string glowShader = "ETEffect_" + glowKey + "_deepGlow";
    for (double radius : {0.4, 1.2}) {
        SCOPED_TRACE(radius);
        auto e = MakeLoaded(key);
        SetDouble(*e, "_BlurSize", radius);
        SetTexture(*e, "_InputTex", TargetHolding(GradientFixture()));
        DrawRecorder rec;
        RenderInto(*e, MakeTarget(16, 16));
        const auto glowDraws = rec.DrawsOf(glowShader);
        ASSERT_FALSE(glowDraws.empty());
        const float got = glowDraws.back().Float("_BlurSize");
        rec.Clear();

        // The same glow with the look's settings, the radius as the table says, drawn alone.
        auto picture = TargetHolding(GradientFixture());
        auto target = MakeTarget(16, 16);
        const orvik::Color white(1, 1, 1, 1);
        if (light) {
            auto alone = MakeLoadedAs<ET::ETEffect_3_27_10_deepGlow>(glowKey);
            alone->SetupParams(picture, 0.1, 0.25, 4, radius * 1.5, 1, 3, 1, 1, 3, 0, 1, 1, 1, 1, 1, 0, 1.5, 1, white, 1);
            EXPECT_EQ(alone->DoBlit(0, 0, target, 0, {}), ET::ETRenderStatus::Rendered);
        } else {
            auto alone = MakeLoadedAs<ET::ETEffect_3_27_4_deepGlow>(glowKey);
            alone->SetupParams(picture, 0.01, 0.2, 8, radius, 1, 6, 1, 1, 6, 1, 1, 3, 1, 1, 1, 0, 1.5, 1, white, 0, 0, 1,
                               white);
            EXPECT_EQ(alone->DoBlit(0, 0, target, 0, {}), ET::ETRenderStatus::Rendered);
        }
        const auto aloneDraws = rec.DrawsOf(glowShader);
        ASSERT_FALSE(aloneDraws.empty());
        EXPECT_FLOAT_EQ(got, aloneDraws.back().Float("_BlurSize"));
    }
}

// Frames 0 to 5 of a 300-frame clip at 30 frames a second: the dissolve's "_Seed" follows the
// formula; with no speed, or in a clip of no frames, it stays 0.
TEST_P(EveryVersion, TwinkleSeedReachesTheDissolve) {
    const std::string key = GetParam();
    std::string dissolveShader;
    for (const auto& [shader, role] : Roles(key))
        if (role == "dissolve") dissolveShader = shader;
    struct Case {
        double speed;
        std::int64_t N;
    };
    for (const Case c : {Case{12, 300}, Case{0, 300}, Case{12, 0}}) {
        SCOPED_TRACE(std::to_string(c.speed) + " " + std::to_string(c.N));
        auto e = MakeLoaded(key);
        SetDouble(*e, "_Speed", c.speed);
        SetTexture(*e, "_InputTex", TargetHolding(GradientFixture()));
        std::vector<float> seeds;
        for (std::int64_t n = 0; n < 6; ++n) {
            SetClipFrame(*e, 30, n, c.N);
            DrawRecorder rec;
            RenderInto(*e, MakeTarget(16, 16));
            const auto draws = rec.DrawsOf(dissolveShader);
            ASSERT_FALSE(draws.empty());
            for (const auto& d : draws) EXPECT_EQ(d.Float("_Seed"), draws.front().Float("_Seed"));
            seeds.push_back(draws.front().Float("_Seed"));
        }
        std::vector<float> want;
        for (std::int64_t n = 0; n < 6; ++n) want.push_back(static_cast<float>(SeedByFormula(n, c.N, 30, c.speed)));
        EXPECT_EQ(seeds, want);
        if (c.speed == 12 && c.N == 300) {
            EXPECT_EQ(seeds, (std::vector<float>{0, 0, 0, 1, 1, 2}));
        }
    }
}

// Created by key as its class and rendered like a host layer renders it, on two fixtures: a
// picture that is not empty, the same for the same frame rendered twice; another frame of the
// clip re-seeds the twinkle. The default angle "0.0" is read as the integer 0.
TEST_P(EveryVersion, RendersTwoFixtures) {
    const std::string key = GetParam();
    for (const Image& fixture : {GradientFixture(), BrightPixelFixture()}) {
        SCOPED_TRACE(fixture.w);
        std::shared_ptr<ET::ETEffect> e;
        if (key == "9_18_0") e = MakeLoadedAs<ET::ETEffect_9_18_0_闪点描边>(key);
        if (key == "9_18_1") e = MakeLoadedAs<ET::ETEffect_9_18_1_闪点描边>(key);
        if (key == "9_18_2") e = MakeLoadedAs<ET::ETEffect_9_18_2_闪点描边>(key);
        ASSERT_TRUE(e);
        SetTexture(*e, "_InputTex", TargetHolding(fixture));
        SetClipFrame(*e, 30, 2, 300);
        auto out = MakeTarget(fixture.w, fixture.h);
        DrawRecorder rec;
        RenderInto(*e, out);
        const Image got = ReadBack(*out);
        EXPECT_FALSE(got == Flat(fixture.w, fixture.h, {0, 0, 0, 0}));
        const auto pixelate = rec.DrawsOf(key == "9_18_2" ? "ETEffect_1_25_2_mxPixelate" : "ETEffect_1_25_1_mxPixelate");
        ASSERT_EQ(pixelate.size(), 1u);
        EXPECT_EQ(pixelate[0].Float("_Angle"), 0.0f);

        auto again = MakeTarget(fixture.w, fixture.h);
        RenderInto(*e, again);
        EXPECT_EQ(ReadBack(*again), got);
    }
}

// 64 x 64 opaque black with an opaque white square on columns and rows 24..39.
Image WhiteSquare() {
    return MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> {
        const int v = (x >= 24 && x <= 39 && y >= 24 && y <= 39) ? 255 : 0;
        return {v, v, v, 255};
    });
}

// The outline of a shape, alone ("_OpacityBottom" 0, so the layer adds nothing): the thin edges
// (threshold 1, smoothed over the default 4.14 texels) keep a full step where the smoothed values
// S = 0, 0.028, 0.4, 0.4 | 0.6, 0.6, 0.972, 1 give gradients 4 (S(x + 1) - S(x - 1)) of 1.6 and
// 1.49 (two columns on each side of the step; the two beside it have 0.8 and drop). That white line
// stays white through the tritone (highlight white) and glows. Far from the square (16 pixels and
// more outside it) the layer is flat black: no edge, the shadow colour black, no glow, so every
// colour channel is 0. Near each side's middle something bright is drawn.
TEST_P(EveryVersion, DrawsAlongAShapesOutlineAndNothingFarFromIt) {
    const std::string key = GetParam();
    auto e = MakeLoaded(key);
    SetDouble(*e, "_OpacityBottom", 0);
    SetTexture(*e, "_InputTex", TargetHolding(WhiteSquare()));
    SetClipFrame(*e, 30, 2, 300);
    auto out = MakeTarget(64, 64);
    RenderInto(*e, out);
    const Image got = ReadBack(*out);
    auto brightest = [&](int x0, int x1, int y0, int y1) {
        int m = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                for (int k = 0; k < 3; ++k) m = std::max(m, int(got.at(x, y, k)));
        return m;
    };
    // Bands 4 pixels either side of each side, along its middle (rows or columns 28..35).
    EXPECT_GE(brightest(20, 27, 28, 35), 128) << "left side";
    EXPECT_GE(brightest(36, 43, 28, 35), 128) << "right side";
    EXPECT_GE(brightest(28, 35, 20, 27), 128) << "top side";
    EXPECT_GE(brightest(28, 35, 36, 43), 128) << "bottom side";
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (x > 7 && x < 56 && y > 7 && y < 56) continue;
            for (int k = 0; k < 3; ++k) ASSERT_EQ(got.at(x, y, k), 0) << x << ", " << y << " " << k;
        }
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

// The layer under the glow is weighted by "_OpacityBottom": without it the layer no longer shows.
TEST_P(EveryVersion, OpacityBottomWeighsTheLayer) {
    const std::string key = GetParam();
    auto e = MakeLoaded(key);
    SetTexture(*e, "_InputTex", TargetHolding(GradientFixture()));
    auto withLayer = MakeTarget(16, 16);
    RenderInto(*e, withLayer);
    SetDouble(*e, "_OpacityBottom", 0);
    auto without = MakeTarget(16, 16);
    RenderInto(*e, without);
    EXPECT_GT(MaxDifference(ReadBack(*withLayer), ReadBack(*without)), 20);
}

// A cell shape the pixelate has no pass for is refused with the pixelate's message before the look
// draws anything; the output keeps what it held. The shapes 0 and 4 at the ends of the list draw.
TEST_P(EveryVersion, ShapeOutsideTheListFailsBeforeAnyDraw) {
    const std::string key = GetParam();
    const std::string pixelateKey = key == "9_18_2" ? "1_25_2" : "1_25_1";
    const Image before = GradientFixture();
    for (int shape : {-1, 5, 0, 4}) {
        SCOPED_TRACE(shape);
        auto e = MakeLoaded(key);
        SetInt(*e, "_EdgeShape", shape);
        SetTexture(*e, "_InputTex", TargetHolding(BrightPixelFixture(16, 16, 8, 8)));
        auto out = TargetHolding(before);
        DrawRecorder rec;
        if (shape < 0 || shape > 4) {
            try {
                AwaitRender(e->Render(nullptr, out));
                ADD_FAILURE() << "rendered";
            } catch (const std::out_of_range& ex) {
                EXPECT_EQ(std::string(ex.what()), "效果 key=" + pixelateKey + " DoBlit: _EdgeShape " +
                                                      std::to_string(shape) + " is outside 0..4");
            }
            EXPECT_EQ(rec.size(), 0u);
            EXPECT_EQ(ReadBack(*out), before);
            EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        } else {
            RenderInto(*e, out);
            const auto pixelate = rec.DrawsOf("ETEffect_" + pixelateKey + "_mxPixelate");
            ASSERT_EQ(pixelate.size(), 1u);
            EXPECT_EQ(pixelate[0].pass, shape);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, EveryVersion, ::testing::Values("9_18_0", "9_18_1", "9_18_2"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string("k") + info.param;
                         });

// The own final pass alone (the base draw of pass 0 after SetupParams): the glow, weighted by its
// alpha, screened over the layer weighted by "_OpacityBottom"; coverage top + bottom x (1 - top).
TEST(SparkleDotOutline, FinalPassScreensTheGlowOverTheWeightedLayer) {
    const std::array<int, 4> top{200, 100, 0, 128}, bottom{50, 150, 250, 255};
    for (double opacityBottom : {1.0, 0.5, 0.0}) {
        SCOPED_TRACE(opacityBottom);
        auto e = MakeLoadedAs<ET::ETEffect_9_18_0_闪点描边>("9_18_0");
        e->SetupParams(MakeTexture(Flat(4, 4, top)), MakeTexture(Flat(4, 4, bottom)), opacityBottom);
        auto out = MakeTarget(4, 4);
        e->ETEffect::DoBlit(0, 0, out, 0, {});
        const Image got = ReadBack(*out);
        const double ta = top[3] / 255.0;
        for (int c = 0; c < 3; ++c) {
            const double g = top[c] / 255.0 * ta, b = bottom[c] / 255.0 * opacityBottom;
            EXPECT_NEAR(got.at(1, 2, c), (b + g - b * g) * 255.0, 1.0) << c;
        }
        EXPECT_NEAR(got.at(1, 2, 3), (ta + opacityBottom * (1 - ta)) * 255.0, 1.0);
    }
}

// A child of another class under a child's key fails the render; nothing stays held.
TEST(SparkleDotOutline, ChildOfAnotherClassFailsTheRender) {
    struct Case {
        const char* look;
        const char* child;
    };
    for (const Case c : {Case{"9_18_0", "2_3_0"}, Case{"9_18_1", "5_23_3"}, Case{"9_18_2", "3_27_10"}}) {
        SCOPED_TRACE(std::string(c.look) + " " + c.child);
        auto log = std::make_shared<childstandin::CallLog>();
        auto binding = childstandin::BindStandIn(c.child, "other", log, ET::ETRenderStatus::Rendered);
        auto e = MakeLoaded(c.look);
        SetTexture(*e, "_InputTex", TargetHolding(GradientFixture()));
        EXPECT_THROW(AwaitRender(e->Render(nullptr, MakeTarget(16, 16))), std::bad_cast);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

}  // namespace
}  // namespace sparkle_dot_outline_test
