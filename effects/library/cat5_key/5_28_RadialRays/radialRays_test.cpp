// Radial rays 5_28_0 and 5_28_1: schemas, the stored angle and stretch, the draw plans of both
// versions and the pass that 5_28_1 selects, the per-ray values (hand-computed for a regular fan,
// a CPU reference of the formulas for a random one, the same fan in both versions), the integrated
// speeds, the fan's pixels and its composition over the input, and the amounts 0 and above 100.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "support/ChildStandIn.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat5_key/5_28_RadialRays/ETRadialRaysEffects.h"
#include "effects/library/cat5_key/testing/Cat5ParamTestSupport.h"
#include "platform/gpu/Texture.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/ErrorLogCapture.h"

namespace radial_rays_test {
namespace {

using namespace efftest;
using ET::ETRenderStatus;
using F = ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;
using orvik::gpu::Texture;

// Loads the two ray effects by key, sets their parameters, and checks what they store, draw and
// output. Most tests render into small targets and then read recorded draws, the matrix array of
// 5_28_1, or pixels. RaysShader and RaysPlan turn a recording into short strings that can be
// compared with an expected plan. RefRayOf recomputes the per-ray formulas independently, so both
// versions are measured against one reference. Matrices are only read after a render, because
// drawing is what fills them.
const double kPi = 3.14159265358979323846;
// The expected values use this single-precision constant where the stored angle and the reference
// formulas need it, widened to double. It differs from kPi by about 9e-8, which stays well inside
// the tolerances below.
const float kPiF = 3.1415927f;

// "5_28_0" becomes "ETEffect_5_28_0_RadialRays". This name is what separates an effect's own
// passes from the blend child's draws, so it has to match the recorded shader name exactly.
std::string RaysShader(const std::string& key) { return "ETEffect_" + key + "_RadialRays"; }

using cat5test::SetColor;
using cat5test::SetSpeeds;
using cat5test::SetVector;

TEST(RadialRays, BothKeysHaveTheSchemaDescriptionAndDate) {
    // One table serves both keys, so a parameter changed in one version must change in the other
    // too. Several labels occur twice, for example "速度" for "_Speed" and "_WaveSpeed", so only the
    // key identifies a row.
    const std::vector<ParamSpec> rows = {
        {"_InputTex", ET::ETParamType::RetainInput, "null", "输入素材"},
        {"_Color", ET::ETParamType::Color, "RGBA(1, 1, 1, 1)", "颜色"},
        {"_Offset", ET::ETParamType::Vector4, "(0, 0, 0, 0)", "位置"},
        {"_Size", ET::ETParamType::Double, "1", "大小", Style::Slider, 0, 10},
        {"_Stretch", ET::ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸"},
        {"_Angle", ET::ETParamType::Double, "0", "角度", Style::Slider, -360, 360},
        {"_Opacity", ET::ETParamType::Double, "1", "不透明度", Style::Slider, 0, 1},
        {"_Mode", ET::ETParamType::Int, "0", "混合模式", Style::List, 0, 0,
         {{"正常", "0"}, {"透明", "-1"}, {"相加", "20"}, {"叠加", "30"}, {"正片叠底", "11"}, {"柔光", "31"}}},
        {"_Amount", ET::ETParamType::Int, "3", "数量", Style::Slider, 3, 100},
        {"_Intensity", ET::ETParamType::Double, "1", "扇形化", Style::Slider, -1, 1},
        {"_Transition", ET::ETParamType::Double, "0", "内半径", Style::Slider, 0, 1},
        {"_Thickness", ET::ETParamType::Double, "1", "厚度", Style::Slider, 0, 1},
        {"_Feather", ET::ETParamType::Vector4, "(0, 0, 0, 0)", "羽化"},
        {"_Random", ET::ETParamType::Double, "0", "随机度", Style::Slider, 0, 1},
        {"_Seed", ET::ETParamType::Int, "0", "种子", Style::Slider, 0, 100},
        {"_RandomColor", ET::ETParamType::Double, "1", "颜色", Style::Slider, 0, 1},
        {"_RandomLength", ET::ETParamType::Double, "1", "长度", Style::Slider, 0, 1},
        {"_RandomThickness", ET::ETParamType::Double, "1", "厚度", Style::Slider, 0, 1},
        {"_RandomSpace", ET::ETParamType::Double, "1", "空间", Style::Slider, 0, 1},
        {"_Speed", ET::ETParamType::Double, "0", "速度", Style::Slider, 0, 10},
        {"_Phase", ET::ETParamType::Double, "0", "初始值", Style::Slider, 0, 10},
        {"_Amplitude", ET::ETParamType::Double, "0.01", "振幅", Style::Slider, 0, 1},
        {"_Frequency", ET::ETParamType::Double, "0.9", "频率", Style::Slider, 0, 1},
        {"_WaveSpeed", ET::ETParamType::Double, "0", "速度", Style::Slider, 0, 10},
        {"_Evolution", ET::ETParamType::Double, "0", "初始值", Style::Slider, 0, 10},
    };
    ExpectKeySpec({"5_28_0", &ET::ETEffect_5_28_0_RadialRays::GetEffectDescription, "<5_28_0>[径向射线]", 20231207, rows});
    ExpectKeySpec({"5_28_1", &ET::ETEffect_5_28_1_RadialRays::GetEffectDescription, "<5_28_1>[径向射线]", 20240506, rows});
}

// "_Angle" in radians, negated; a "_Stretch" x or y of 0 becomes 0.001; other values unchanged.
TEST(RadialRays, AngleAndStretchAreStoredInTheirDrawnForm) {
    struct AngleCase {
        double degrees;
        float stored;
    };
    // The factor is -pi / 180: 90 gives -1.5708 and -180 gives +pi, so the sign flips in both
    // directions.
    const AngleCase angles[] = {{90, -1.5707963f}, {-180, kPiF}, {0, 0.0f}, {45, -0.78539816f}};
    struct StretchCase {
        orvik::Vector4 given, stored;
    };
    // Only an exact 0 in x or y is replaced. The negative -1.5 stays as it is, and zeros in z and
    // w remain 0.
    const StretchCase stretches[] = {{{0, 0, 3, 4}, {0.001f, 0.001f, 3, 4}},
                                     {{2, 0, 0, 0}, {2, 0.001f, 0, 0}},
                                     {{0, -1.5f, 0, 7}, {0.001f, -1.5f, 0, 7}},
                                     {{1.5f, 2.5f, 0, 0}, {1.5f, 2.5f, 0, 0}}};
    // One effect takes the cases in turn, so each setup call also has to overwrite the value left
    // by the previous case.
    for (const char* key : {"5_28_0", "5_28_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        for (const auto& c : angles) {
            e->SetupDoubleValue("_Angle", F::P_Angle, c.degrees);
            EXPECT_NEAR(e->GetMatFloat(F::P_Angle), c.stored, 1e-6) << c.degrees;
        }
        // "_Size" goes through the same method as "_Angle" with a value that would visibly change
        // if converted, which shows that the conversion depends on the key. The zero "_Offset"
        // below does the same for the stretch replacement.
        e->SetupDoubleValue("_Size", F::P_Size, 90);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Size), 90.0f);
        for (const auto& c : stretches) {
            e->SetupVector4Value("_Stretch", F::P_Stretch, c.given);
            const orvik::Vector4 got = e->GetMatVector(F::P_Stretch);
            EXPECT_FLOAT_EQ(got.x, c.stored.x);
            EXPECT_FLOAT_EQ(got.y, c.stored.y);
            EXPECT_FLOAT_EQ(got.z, c.stored.z);
            EXPECT_FLOAT_EQ(got.w, c.stored.w);
        }
        e->SetupVector4Value("_Offset", F::P_Offset, {0, 0, 0, 0});
        EXPECT_FLOAT_EQ(e->GetMatVector(F::P_Offset).x, 0.0f);
    }
}

// The draws in order: own passes "pass N->target", copies "copy source->target", each run of the
// blend child's draws "blend->target" (its last target); textures "in", "out", "black", else
// T1, T2, ... in order of first appearance.
std::vector<std::string> RaysPlan(const DrawRecorder& rec, const std::string& shader, const Texture* in,
                                  const Texture* out) {
    // The three fixed names must belong to three different textures. The numbering depends on it:
    // with three entries present, the first unknown texture gets 3 - 2 = T1. Names follow the
    // pointer, so a temporary that is used again shows up under its old name, which makes the
    // ping-pong visible in the plan.
    std::map<const Texture*, std::string> names{
        {in, "in"}, {out, "out"}, {orvik::gpu::Texture2D::blackTexture().get(), "black"}};
    auto name = [&](const Texture* t) {
        auto it = names.find(t);
        if (it != names.end()) return it->second;
        const std::string n = "T" + std::to_string(names.size() - 2);
        names.emplace(t, n);
        return n;
    };
    std::vector<std::string> plan;
    for (size_t i = 0; i < rec.size(); ++i) {
        if (rec[i].isCopy()) {
            // The source is named in its own statement so that it gets the lower number. With both
            // name calls in one expression the order of evaluation would be unspecified, and T1
            // and T2 could swap.
            const std::string s = name(rec[i].source.id);
            plan.push_back("copy " + s + "->" + name(rec[i].target.id));
        } else if (rec[i].shader == shader) {
            plan.push_back("pass " + std::to_string(rec[i].pass) + "->" + name(rec[i].target.id));
        } else {
            // Extends j to the end of a run of draws that are neither copies nor ray passes. Only
            // the last target is passed to name, so intermediate targets inside the child use up
            // no T number, and the plan does not depend on how many draws the child makes. Setting
            // i to j lets the loop continue after the run.
            size_t j = i;
            while (j + 1 < rec.size() && !rec[j + 1].isCopy() && rec[j + 1].shader != shader) ++j;
            plan.push_back("blend->" + name(rec[j].target.id));
            i = j;
        }
    }
    return plan;
}

// One row of the plan test, filled by position, so the order of the fields matters. The numbers
// are parameter values, and plan is the expected result of RaysPlan.
struct PlanCase {
    const char* key;
    int amount, mode;
    double size, random, randomSpace, amplitude, intensity;
    std::vector<std::string> plan;
};

TEST(RadialRays, EachVersionDrawsItsPlan) {
    // In 5_28_0 a ray too small to draw (size 0.0005) becomes a copy, so the two temporaries still
    // alternate and the final pass reads the right one. Amounts of 0 and below leave just the
    // black start. In 5_28_1 pass 2 needs a tiny amplitude, intensity 1 and practically no angular
    // drift: random 0.5 with space 1 expects pass 3, but with space 0.002, a product of 0.001, it
    // expects pass 2 again. Amount 0 still runs pass 2 and the later steps.
    const PlanCase cases[] = {
        {"5_28_0", 3, -1, 1, 0, 1, 0.01, 1,
         {"copy black->T1", "pass 0->T2", "pass 0->T1", "pass 0->T2", "pass 1->out"}},
        {"5_28_0", 3, 0, 1, 0, 1, 0.01, 1,
         {"copy black->T1", "pass 0->T2", "pass 0->T1", "pass 0->T2", "pass 1->T1", "blend->out"}},
        {"5_28_0", 2, -1, 0.0005, 0, 1, 0.01, 1, {"copy black->T1", "copy T1->T2", "copy T2->T1", "pass 1->out"}},
        {"5_28_0", 0, -1, 1, 0, 1, 0.01, 1, {"copy black->T1", "pass 1->out"}},
        {"5_28_0", -2, 0, 1, 0, 1, 0.01, 1, {"copy black->T1", "pass 1->T2", "blend->out"}},
        {"5_28_1", 5, -1, 1, 0, 1, 0.0005, 1, {"pass 2->T1", "pass 1->out"}},
        {"5_28_1", 5, 0, 1, 0, 1, 0.0005, 1, {"pass 2->T1", "pass 1->T2", "blend->out"}},
        {"5_28_1", 5, -1, 1, 0, 1, 0.01, 1, {"pass 3->T1", "pass 1->out"}},
        {"5_28_1", 5, -1, 1, 0, 1, 0.0005, 0.99, {"pass 3->T1", "pass 1->out"}},
        {"5_28_1", 5, -1, 1, 0.5, 1, 0.0005, 1, {"pass 3->T1", "pass 1->out"}},
        {"5_28_1", 5, -1, 1, 0.5, 0.002, 0.0005, 1, {"pass 2->T1", "pass 1->out"}},
        {"5_28_1", 0, 11, 1, 0, 1, 0.0005, 1, {"pass 2->T1", "pass 1->T2", "blend->out"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " amount " + std::to_string(c.amount) + " mode " + std::to_string(c.mode) +
                     " random " + std::to_string(c.random) + " amplitude " + std::to_string(c.amplitude));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Amount", c.amount);
        SetInt(*e, "_Mode", c.mode);
        SetDouble(*e, "_Size", c.size);
        SetDouble(*e, "_RandomLength", 0);  // the size alone decides whether a ray is drawn
        SetDouble(*e, "_Random", c.random);
        SetDouble(*e, "_RandomSpace", c.randomSpace);
        SetDouble(*e, "_Amplitude", c.amplitude);
        SetDouble(*e, "_Intensity", c.intensity);
        auto in = MakeTexture(Flat(16, 16, {20, 40, 60, 255}));
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(16, 16);
        DrawRecorder rec;
        RenderInto(*e, out);
        const std::string shader = RaysShader(c.key);
        EXPECT_EQ(RaysPlan(rec, shader, in.get(), out.get()), c.plan);
        // The final pass reads the rays of the draw before it and the layer input.
        const auto finals = rec.DrawsOf(shader);
        // Stops before back() is called on an empty list, which would be undefined. The last check
        // below matters for the ping-pong: the final pass must not sample the texture it is
        // writing to.
        ASSERT_FALSE(finals.empty());
        const auto& last = finals.back();
        ASSERT_EQ(last.pass, 1);
        EXPECT_EQ(last.Texture("_InputTexBottom").id, in.get());
        EXPECT_NE(last.Texture("_InputTex").id, in.get());
        EXPECT_NE(last.Texture("_InputTex").id, last.target.id);
    }
}

// The per-ray values from the formulas: o from the noise table, its direction, length factor,
// drift, thickness and hue shift (space = R x "_RandomSpace" or R x rAngle).
struct RefRay {
    double o, dir, lambda, spin, tau, c;
};
// mirror is a smooth wave with period 2 that stays in 0..1: a sum of 0 gives 0, 0.5 gives 0.5, 1
// gives 1 and 2 gives 0 again. wrap keeps the fractional part, so -0.25 becomes 0.75. Length and
// thickness therefore only shrink: with R 0.6 and RL 0.8, lambda lies between 0.52 and 1.
RefRay RefRayOf(int seed, int i, double R, double RL, double RT, double space, double thickness, double disp,
                double phase) {
    auto mirror = [](double v, double d) {
        const double pi = static_cast<double>(kPiF);
        return std::sin((v + d) * pi - pi / 2) * 0.5 + 0.5;
    };
    auto wrap = [](double v, double d) { return (v + d) - std::floor(v + d); };
    RefRay r{};
    r.o = ET::ETMath::readRandom11(seed + i);
    // The direction is -1 only when o x 100 is exactly an even number: o = 0.5 gives 50 and -1, o
    // = 0.25 gives 25 and +1. The comparison is exact, so rearranging the arithmetic could change
    // the direction of a ray.
    r.dir = std::fmod(r.o * 100, 2) == 0 ? -1 : 1;
    r.lambda = 1 - mirror(r.o, disp + phase) * (R * RL);
    const double a = r.o * space;
    // With space 0 the drift is 0, which gives the regular fan. For o 0.5, space 0.54, phase 0.3
    // and disp 1, a is 0.27 and the second argument is 0.8 x 0.54 + 0.27 = 0.702, so the spin is
    // 0.972 of a turn.
    r.spin = wrap(a, (r.o + phase) * space + a * disp);
    // Thickness moves 1.5 times as fast as length, and the hue shift below half as fast. The
    // factors scale the integrated speed alone; the phase enters all of them unscaled.
    r.tau = (1 - mirror(r.o, disp * 1.5 + phase) * (R * RT)) * thickness;
    r.c = wrap(r.o, disp * 0.5 + phase);
    return r;
}

// A regular fan by hand: 4 rays, size 2, stretch (1, 0.5), angle 90, thickness 0.5, red.
TEST(RadialRays, ARegularFanHasTheHandComputedMatrices) {
    auto e = MakeLoadedAs<ET::ETEffect_5_28_1_RadialRays>("5_28_1");
    SetInt(*e, "_Amount", 4);
    SetDouble(*e, "_Size", 2);
    SetVector(*e, "_Stretch", {1, 0.5f, 0, 0});
    SetDouble(*e, "_Angle", 90);
    SetDouble(*e, "_Thickness", 0.5);
    SetColor(*e, "_Color", orvik::Color(1, 0, 0, 0.75f));
    // The default amplitude of 0.01 would select pass 3, so it is set to 0 to get the regular pass
    // asserted below. "_Random" keeps its default of 0, which cancels the separate random
    // strengths even though those default to 1.
    SetDouble(*e, "_Amplitude", 0);
    SetInt(*e, "_Mode", -1);
    SetTexture(*e, "_InputTex", MakeTexture(Flat(16, 16, {9, 9, 9, 255})));
    auto out = MakeTarget(16, 16);
    DrawRecorder rec;
    RenderInto(*e, out);
    ASSERT_EQ(rec.DrawsOf(RaysShader("5_28_1"))[0].pass, 2);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const float* m = e->Matrices()[static_cast<size_t>(i)].data();
        // Size 2 times stretch (1, 0.5) gives 2 and 1, and the length is sy x λ = 1. Four rays
        // make Δ a quarter turn, pi / 2, so φ steps by that amount and the last value of the
        // second group is pi / 2 - pi / 4.
        const std::array<float, 16> want = {2, 1, 1, 1,                                             // sx, sy, λ, length
                                            static_cast<float>(i * kPi / 2), static_cast<float>(-kPi / 2),
                                            static_cast<float>(kPi / 2), static_cast<float>(kPi / 4),  // φ, angle, Δ, π/2 - Δ/2
                                            1, 0, 0, 0.75f,                                          // colour
                                            0.5f, 0, 0, 0};                                          // τ
        for (int k = 0; k < 16; ++k) EXPECT_NEAR(m[k], want[static_cast<size_t>(k)], 2e-6) << "element " << k;
    }
}

// A random fan: both versions compute the same rays from the formulas (with the integrated speed,
// 2 per second over 15 frames at 30 fps = 1.0), 5_28_1 with the hue-shifted colours.
TEST(RadialRays, BothVersionsDrawTheSameRandomFan) {
    const int n = 6, seed = 7;
    // The strengths all differ, so mixing up two of them would change the expected values. disp is
    // 15 x 2 / 30 = 1.
    const double R = 0.6, RL = 0.8, RT = 0.5, RS = 0.9, RC = 0.7, thickness = 0.8, phase = 0.3, size = 1.5;
    const double angleDeg = 30, disp = 15 * 2.0 / 30.0;
    const orvik::Color color(0.2f, 0.6f, 0.9f, 1.0f);
    auto setUp = [&](ET::ETEffect& e) {
        SetInt(e, "_Amount", n);
        SetInt(e, "_Seed", seed);
        SetInt(e, "_Mode", -1);
        SetDouble(e, "_Random", R);
        SetDouble(e, "_RandomLength", RL);
        SetDouble(e, "_RandomThickness", RT);
        SetDouble(e, "_RandomSpace", RS);
        SetDouble(e, "_RandomColor", RC);
        SetDouble(e, "_Thickness", thickness);
        SetDouble(e, "_Phase", phase);
        SetDouble(e, "_Size", size);
        SetDouble(e, "_Angle", angleDeg);
        SetVector(e, "_Stretch", {1.2f, 0.8f, 0, 0});
        SetColor(e, "_Color", color);
        SetSpeeds(e, 30, 15, 2.0, 0.0);
        SetTexture(e, "_InputTex", MakeTexture(Flat(16, 16, {9, 9, 9, 255})));
    };
    // Rounded to float because the effect keeps the angle as a float; 30 degrees become about
    // -0.5236.
    const double angle = static_cast<float>(angleDeg * (-static_cast<double>(kPiF) / 180.0));
    const double delta = 6.2831855f / n;

    auto e0 = MakeLoaded("5_28_0");
    setUp(*e0);
    auto out = MakeTarget(16, 16);
    std::vector<orvik::gpu::RecordedDraw> rays0;
    {
        DrawRecorder rec0;
        RenderInto(*e0, out);
        rays0 = rec0.DrawsOf(RaysShader("5_28_0"));
    }
    // Six ray draws plus the final pass. This also proves that no ray was skipped as too small, so
    // index i in the list really is ray i in the loop below.
    ASSERT_EQ(rays0.size(), static_cast<size_t>(n + 1));

    auto e1 = MakeLoadedAs<ET::ETEffect_5_28_1_RadialRays>("5_28_1");
    setUp(*e1);
    {
        DrawRecorder rec1;
        RenderInto(*e1, out);
        ASSERT_EQ(rec1.DrawsOf(RaysShader("5_28_1"))[0].pass, 3);
    }

    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const RefRay r = RefRayOf(seed, i, R, RL, RT, R * RS, thickness, disp, phase);
        // The sum is not reduced to one turn, so both versions are held to the same unwrapped
        // angle and not merely to the same direction.
        const double rotation = r.spin * 2 * kPi * r.dir + angle + delta * i;
        EXPECT_NEAR(rays0[i].Float("_Size"), r.lambda * size, 1e-5);
        EXPECT_NEAR(rays0[i].Float("_Rotation"), rotation, 1e-4);
        EXPECT_NEAR(rays0[i].Float("_Thickness"), r.tau, 1e-5);
        const orvik::Vector4 cb = rays0[i].Vector("_ColorB");
        // 5_28_0 hands its draw the signed hue shift and the mixing weight, here 0.6 x 0.7 = 0.42.
        // 5_28_1 stores the finished colour in elements 8 to 10, so its result has to be computed
        // in full further down.
        EXPECT_NEAR(cb.x, r.dir * r.c, 1e-5);
        EXPECT_NEAR(cb.w, R * RC, 1e-5);

        const float* m = e1->Matrices()[static_cast<size_t>(i)].data();
        EXPECT_NEAR(m[0], 1.2 * size, 1e-5);
        EXPECT_NEAR(m[1], 0.8 * size, 1e-5);
        EXPECT_NEAR(m[2], r.lambda, 1e-5);
        EXPECT_NEAR(m[3], 0.8 * size * r.lambda, 1e-5);
        EXPECT_NEAR(m[4] + m[5], rotation, 1e-4);  // the same direction as 5_28_0's ray
        EXPECT_NEAR(m[6], delta, 1e-6);
        EXPECT_NEAR(m[12], r.tau, 1e-5);
        // The hue of (0.2, 0.6, 0.9) is (4 + (0.2 - 0.6) / 0.7) / 6 by hand; shifted, mixed by R x RC.
        const double h0 = (4.0 + (0.2 - 0.6) / 0.7) / 6.0;
        // Subtracting the floor also brings negative sums back into 0..1: with dir -1 and c 0.8
        // the sum is -0.2286 and the hue 0.7714.
        const double hue = h0 + r.dir * r.c - std::floor(h0 + r.dir * r.c);
        // Gives one channel of the fully saturated, full-brightness colour of a hue; 0.5714 yields
        // about (0, 0.571, 1). The original saturation is not kept, so the mix alters the colour
        // even without a shift: red would go from 0.2 to 0.2 - 0.42 x 0.2 = 0.116.
        auto channel = [](double h, double k) {
            return std::clamp(k == 0   ? std::abs(6 * h - 3) - 1
                              : k == 1 ? 2 - std::abs(6 * h - 2)
                                       : 2 - std::abs(6 * h - 4),
                              0.0, 1.0);
        };
        const double rgb[3] = {0.2, 0.6, 0.9};
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(m[8 + k], rgb[k] + R * RC * (channel(hue, k) - rgb[k]), 2e-5) << "channel " << k;
        EXPECT_FLOAT_EQ(m[11], 1.0f);
    }
}

// "_Evolution" = integrated "_WaveSpeed" + the current "_Evolution": 3 per second at 30 fps at
// frame 30 adds 3.
TEST(RadialRays, TheWavePhaseAdvancesWithTheIntegratedWaveSpeed) {
    for (const char* key : {"5_28_0", "5_28_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        SetInt(*e, "_Mode", -1);
        // A non-zero start value tells a sum apart from a replacement: 3 x 30 / 30 + 0.5 = 3.5.
        // The result is read from the draw, since that is where the integrated part has been
        // added.
        SetDouble(*e, "_Evolution", 0.5);
        SetSpeeds(*e, 30, 30, 0.0, 3.0);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {9, 9, 9, 255})));
        auto out = MakeTarget(8, 8);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto draws = rec.DrawsOf(RaysShader(key));
        ASSERT_FALSE(draws.empty());
        EXPECT_NEAR(draws[0].Float("_Evolution"), 3.5, 1e-5);
    }
}

// The pixels of a regular fan on 64 x 64: 4 rays of size 1.6 (length 0.8 of the height from the
// centre), thickness 0.5 (each a wedge of +-22.5 degrees about 0, 90, 180, 270 degrees), orange;
// transparent elsewhere in mode -1, the input elsewhere in mode 0 ("正常"). Pixels within a small
// margin of an edge are not compared.
TEST(RadialRays, ARegularFanShowsItsWedges) {
    struct FanCase {
        const char* key;
        double intensity;  // 0.999 makes 5_28_1 take its general pass
        int mode;
        double opacity;
    };
    const FanCase cases[] = {{"5_28_0", 1, -1, 1},     {"5_28_1", 1, -1, 1}, {"5_28_1", 0.999, -1, 1},
                             {"5_28_0", 1, -1, 0.5},   {"5_28_1", 1, 0, 1},  {"5_28_0", 1, 0, 1}};
    // Red and green follow x and y, so a flipped or shifted input would show in mode 0. The
    // largest value is 63 x 3 = 189, which fits a byte.
    const Image input = MakeImage(64, 64, [](int x, int y) -> std::array<int, 4> { return {x * 3, y * 3, 90, 255}; });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " intensity " + std::to_string(c.intensity) + " mode " + std::to_string(c.mode));
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Amount", 4);
        SetInt(*e, "_Mode", c.mode);
        SetDouble(*e, "_Size", 1.6);
        SetDouble(*e, "_Thickness", 0.5);
        SetDouble(*e, "_Amplitude", 0);
        SetDouble(*e, "_Intensity", c.intensity);
        SetDouble(*e, "_Opacity", c.opacity);
        SetColor(*e, "_Color", orvik::Color(1, 0.5f, 0, 1));
        const Image got = RenderRoot(*e, input);
        int compared = 0, inRays = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                const double px = (x + 0.5) / 64 - 0.5, py = (y + 0.5) / 64 - 0.5;
                const double t = std::hypot(px, py) / 0.8;
                double a = std::atan2(py, px);
                // remainder folds the angle to the nearest multiple of 90 degrees: 100 degrees
                // gives 10 and is lit, 60 gives -30, beyond the half width of 22.5, and is not.
                // The half width is pi / 8 because thickness 0.5 fills half of a 90 degree slot.
                const double d = std::abs(std::remainder(a, kPi / 2));  // to the nearest ray
                // Leaves out about 3.4 degrees on both sides of a wedge edge, where smoothing and
                // rounding decide the value, and the few pixels round the centre where the wedges
                // meet.
                if (std::abs(d - kPi / 8) < 0.06 || std::abs(t - 1) < 0.03 || t < 0.03) continue;
                const bool lit = d < kPi / 8 && t < 1;
                // Opacity scales alpha alone. At 0.5 the expected pixel is (255, 128, 0, 128), so
                // the colour is not multiplied by alpha.
                std::array<int, 4> want = lit ? std::array<int, 4>{255, 128, 0, static_cast<int>(std::lround(255 * c.opacity))}
                                              : std::array<int, 4>{0, 0, 0, 0};
                if (c.mode == 0 && !lit) want = {x * 3, y * 3, 90, 255};
                const size_t i = (static_cast<size_t>(y) * 64 + x) * 4;
                for (int k = 0; k < 4; ++k) EXPECT_NEAR(got.px[i + k], want[k], 2) << x << "," << y << " ch " << k;
                ++compared;
                inRays += lit;
            }
        }
        // Makes sure the skipped margins have not emptied either group, in which case the pixel
        // checks would pass without testing anything.
        EXPECT_GT(inRays, 300);
        EXPECT_GT(compared - inRays, 300);
    }
}

// "_Amount" above the 100 matrices: 100 rays fill the whole array, the frame renders and the cut
// is logged once. "_Amount" 0 writes no matrix (the last ones stay) and draws nothing.
TEST(RadialRays, AmountsBeyondTheArrayAndZeroAreHandled) {
    auto e = MakeLoadedAs<ET::ETEffect_5_28_1_RadialRays>("5_28_1");
    SetInt(*e, "_Mode", -1);
    SetInt(*e, "_Amount", 150);
    SetDouble(*e, "_Size", 2);
    SetTexture(*e, "_InputTex", MakeTexture(Flat(32, 32, {9, 9, 9, 255})));
    orvik::testing_support::ErrorLogCapture errors;
    auto out = MakeTarget(32, 32);
    RenderInto(*e, out);
    // The second render is there to show that the message is not repeated for an amount that is
    // still too large.
    RenderInto(*e, out);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("5_28_1"), std::string::npos);
    EXPECT_NE(errors.lines[0].find("150"), std::string::npos);
    for (size_t i : {size_t{0}, size_t{57}, size_t{99}}) {
        // The spacing follows the cut amount and not the requested one: ray 57 lies at 57 x 2 pi /
        // 100 = 3.581, where 150 rays would put it at 2.388. For index 0 the angle is 0 either
        // way, so there only the spacing check tells the two apart.
        EXPECT_NEAR(e->Matrices()[i].data()[4], static_cast<float>(i) * (6.2831855f / 100), 1e-4) << i;
        EXPECT_NEAR(e->Matrices()[i].data()[6], 6.2831855f / 100, 1e-6) << i;
    }
    // 100 thin wedges with thickness 1 fill the disc: the centre region is lit.
    const Image lit = ReadBack(*out);
    EXPECT_GT(lit.px[(static_cast<size_t>(20) * 32 + 20) * 4 + 3], 200);

    // Taken while the 100-ray layout is in place, so it is about 0.188 and not 0. The comparison
    // after the render with amount 0 can then tell kept entries from cleared ones.
    const float before = e->Matrices()[3].data()[4];
    SetInt(*e, "_Amount", 0);
    for (const char* key : {"5_28_1", "5_28_0"}) {
        SCOPED_TRACE(key);
        auto zero = MakeLoaded(key);
        SetInt(*zero, "_Mode", -1);
        SetInt(*zero, "_Amount", 0);
        // The input is opaque, so an exact match with transparent black shows that neither rays
        // nor input reach the output in mode -1.
        EXPECT_EQ(MaxDifference(RenderRoot(*zero, Flat(16, 16, {200, 100, 50, 255})), Flat(16, 16, {0, 0, 0, 0})), 0);
    }
    RenderInto(*e, out);
    EXPECT_FLOAT_EQ(e->Matrices()[3].data()[4], before);
    EXPECT_EQ(errors.lines.size(), 1u);
}

// Seeds one apart read the noise table one position apart: ray i of seed 8 has the length factor,
// thickness and colour of ray i + 1 of seed 7 (its direction in the fan differs).
TEST(RadialRays, SeedsOneApartShiftTheRaysByOne) {
    auto matricesOf = [](int seed) {
        auto e = MakeLoadedAs<ET::ETEffect_5_28_1_RadialRays>("5_28_1");
        SetInt(*e, "_Amount", 8);
        SetInt(*e, "_Seed", seed);
        SetInt(*e, "_Mode", -1);
        SetDouble(*e, "_Random", 0.7);
        SetColor(*e, "_Color", orvik::Color(0.9f, 0.3f, 0.1f, 1));
        SetTexture(*e, "_InputTex", MakeTexture(Flat(8, 8, {9, 9, 9, 255})));
        auto out = MakeTarget(8, 8);
        RenderInto(*e, out);
        // The lambda's deduced return type drops the reference, so the array is copied out before
        // the effect is destroyed at the end of the call.
        return e->Matrices();
    };
    const auto a = matricesOf(7), b = matricesOf(8);
    bool someDiffer = false;
    for (size_t i = 0; i + 1 < 8; ++i) {
        SCOPED_TRACE(i);
        // Ray i of seed 8 and ray i + 1 of seed 7 both read noise entry 8 + i. Elements 4 and 5
        // are left out because the base angle depends on the ray's place in the fan. The loop ends
        // at i = 6, since the last ray of seed 8 reads entry 15, which seed 7 does not reach.
        for (int k : {2, 3, 8, 9, 10, 12}) EXPECT_FLOAT_EQ(b[i].data()[k], a[i + 1].data()[k]) << "element " << k;
        someDiffer = someDiffer || a[i].data()[2] != a[i + 1].data()[2];
    }
    EXPECT_TRUE(someDiffer);  // the rays do differ from one another
}

// A child of another class under "2_999_0" fails the draw naming the key, before any temporary.
TEST(RadialRays, AForeignBlendChildFailsNamingTheKey) {
    auto log = std::make_shared<childstandin::CallLog>();
    const auto binding = childstandin::BindStandIn("2_999_0", "blend", log, ETRenderStatus::Rendered);
    for (const char* key : {"5_28_0", "5_28_1"}) {
        SCOPED_TRACE(key);
        auto e = MakeLoaded(key);
        // Mode 0 makes the effect need its blend child; in mode -1 the image goes straight to the
        // output.
        e->SetupIntegerValue("_Mode", F::P_Mode, 0);
        auto out = MakeTarget(8, 8);
        // Stays empty when nothing is thrown, so the search for the key then fails the test.
        std::string error;
        try {
            e->DoBlit(0, 0, out, 0);
        } catch (const std::exception& ex) {
            error = ex.what();
        }
        EXPECT_NE(error.find(std::string("Effect=") + key), std::string::npos) << error;
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        EXPECT_TRUE(log->entries.empty());
    }
}

}  // namespace
}  // namespace radial_rays_test
