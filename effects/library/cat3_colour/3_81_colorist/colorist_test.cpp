// Colorist 3_81_0: schema, its typed setup, the fixed stage order with the two alternating
// temporaries (recorded draws), the copy when nothing is active, and the pixels of its own pass
// and of chains against CPU references.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_81_colorist/ETEffect_3_81_0_colorist.h"
#include "effects/library/cat3_colour/testing/Cat3TestSupport.h"

namespace colorist_test {
namespace {

using namespace cat3test;
using ET::ETParamType;
using ET::ETShaderFactory;
using orvik::gpu::DrawRecorder;

// Shader name expected for draws of the effect's own pass.
const char* const kShader = "ETEffect_3_81_0_colorist";

// The twelve values in schema order.
const std::vector<std::string> kValueKeys = {"_Exposure",   "_Brightness",       "_Contrast",   "_Highlight",
                                             "_Shadow",     "_Tonal",            "_ColorTemperature",
                                             "_Saturation", "_Vividness",        "_Sharpen",    "_DarkCorner",
                                             "_CenterLight"};
// The children, in stage order.
const std::vector<std::string> kChildKeys = {"3_2002_0", "3_2004_0", "3_2005_0", "3_2006_0", "3_2007_0",
                                             "3_2009_0", "3_2011_0", "3_2012_0", "3_2013_0"};

TEST(Colorist, KeyCreatesItsClassWithSchemaDescriptionAndVersion) {
    ExpectKeySpec(KeySpec{"3_81_0", &ET::ETEffect_3_81_0_colorist::GetEffectDescription, "<3_81_0>[调色]", 20211021,
                          {{"_InputTex", ETParamType::RetainInput, "null", "输入"},
                           {"_Exposure", ETParamType::Double, "0", "[曝光] -1 ~ 1", Style::Slider, -1, 1},
                           {"_Brightness", ETParamType::Double, "0", "[亮度] -1 ~ 1", Style::Slider, -1, 1},
                           {"_Contrast", ETParamType::Double, "0", "[对比度] -1 ~ 1", Style::Slider, -1, 1},
                           {"_Highlight", ETParamType::Double, "0", "[高光] -1 ~ 1", Style::Slider, -1, 1},
                           {"_Shadow", ETParamType::Double, "0", "[阴影] -1 ~ 1", Style::Slider, -1, 1},
                           {"_Tonal", ETParamType::Double, "0", "[色调] -1 ~ 1", Style::Slider, -1, 1},
                           {"_ColorTemperature", ETParamType::Double, "0", "[色温] -1 ~ 1", Style::Slider, -1, 1},
                           {"_Saturation", ETParamType::Double, "0", "[饱和度] -1 ~ 1", Style::Slider, -1, 1},
                           {"_Vividness", ETParamType::Double, "0", "[鲜艳度] -1 ~ 1", Style::Slider, -1, 1},
                           {"_Sharpen", ETParamType::Double, "0", "[清晰度] 0 ~ 1"},
                           {"_DarkCorner", ETParamType::Double, "0", "[暗角] 0 ~ 1", Style::Slider, 0, 1},
                           {"_CenterLight", ETParamType::Double, "0", "[中心亮度] 0 ~ 1", Style::Slider, 0, 1}}});
}

TEST(Colorist, SetupParamsBindsTheInputAndSetsTheTwelveValuesInOrder) {
    auto e = MakeLoadedAs<ET::ETEffect_3_81_0_colorist>("3_81_0");
    auto input = MakeTexture(Flat(4, 4, {10, 20, 30, 255}));
    // All twelve differ, so two arguments swapped on their way through SetupParams would fail the
    // loop below.
    const std::vector<double> values = {0.1, -0.2, 0.3, -0.4, 0.5, -0.6, 0.7, -0.8, 0.9, 0.25, 0.75, 0.125};
    e->SetupParams(input, values[0], values[1], values[2], values[3], values[4], values[5], values[6], values[7],
                   values[8], values[9], values[10], values[11]);
    EXPECT_EQ(e->GetMatTexture(ETShaderFactory::P_InputTex).get(), input.get());
    for (size_t k = 0; k < kValueKeys.size(); ++k) {
        SCOPED_TRACE(kValueKeys[k]);
        // The id is looked up from the schema key rather than taken from the factory constants,
        // which ties each key to the property SetupParams wrote. Values are read back as float, so
        // the expected double is narrowed first.
        EXPECT_FLOAT_EQ(e->GetMatFloat(orvik::gpu::Shader::PropertyToID(kValueKeys[k])), static_cast<float>(values[k]));
    }
}

Image Fixture8() {
    // Each channel varies over the image without leaving the byte range: red runs 10 to 234, green
    // 250 down to 40, blue 0 to 140 and alpha 255 down to 192. The modulo therefore never wraps at
    // this size, and varying alpha shows up a stage that fails to keep it.
    return MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
        return {x * 32 + 10, 250 - y * 30, (x * 7 + y * 13) % 256, 255 - x * 9};
    });
}

// ---- nothing active ------------------------------------------------------------------------------

TEST(Colorist, AllValuesZeroCopiesTheInputAndCreatesNoChild) {
    for (const Image& img : {GradientFixture(), Fixture8()}) {
        SCOPED_TRACE(img.w);
        auto e = MakeLoaded("3_81_0");
        // Must exist before the render, as it is what records the draws.
        DrawRecorder rec;
        const Image got = RenderRoot(*e, img);
        EXPECT_EQ(got, img);
        ASSERT_EQ(rec.size(), 1u);
        EXPECT_TRUE(rec[0].isCopy());
        // The lookup gives null for a child that was not created, so this loop shows that an
        // inactive stage costs no child effect.
        for (const std::string& key : kChildKeys) EXPECT_EQ(e->GetCacheEffect(key), nullptr) << key;
    }
}

// ---- stage order and targets ---------------------------------------------------------------------

struct StageCase {
    const char* name;
    // A std::map hands its keys out sorted, so values are set in alphabetical order however a case
    // lists them. In the case about setting order, _CenterLight is set first, yet its draw comes
    // last.
    std::map<std::string, double> values;
    // The lookup children share one shader, so the same name may appear several times in a row.
    std::vector<std::string> shaders;  // the draws, in order
};

// Each draw reads the previous draw's target (the first reads the input); intermediate results
// alternate between two temporaries of the output's size; the last draw writes the output.
void ExpectChain(const StageCase& c) {
    // Puts the case name into every failure message below, since all cases share these checks.
    SCOPED_TRACE(c.name);
    const Image img = GradientFixture();
    auto input = MakeTexture(img);
    auto e = MakeLoaded("3_81_0");
    SetTexture(*e, "_InputTex", input);
    for (const auto& [key, v] : c.values) SetDouble(*e, key, v);
    auto out = MakeTarget(img.w, img.h);
    // A first render lets the children make their persistent textures; the recorded one draws only.
    RenderInto(*e, out);
    // The input has to be bound again because the first render's end reset the bindings. The
    // double values are not set again, so this also relies on them lasting from one frame to the
    // next.
    SetTexture(*e, "_InputTex", input);
    DrawRecorder rec;
    RenderInto(*e, out);
    // Stops the case on a count mismatch, which keeps the index into c.shaders within range in the
    // loop.
    ASSERT_EQ(rec.size(), c.shaders.size());
    std::vector<const orvik::gpu::Texture*> intermediates;
    for (size_t i = 0; i < rec.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rec[i].shader, c.shaders[i]);
        EXPECT_EQ(rec[i].pass, 0);
        const orvik::gpu::Texture* read = rec[i].Texture("_InputTex").id;
        // The cast gives both branches of the conditional the same pointer type. Draw 0 must read
        // the caller's input, and draw i the target of draw i - 1, which proves that no stage is
        // skipped or fed the original image again.
        EXPECT_EQ(read, i == 0 ? static_cast<const orvik::gpu::Texture*>(input.get()) : rec[i - 1].target.id);
        const bool last = i + 1 == rec.size();
        if (last) {
            EXPECT_EQ(rec[i].target.id, out.get());
        } else {
            EXPECT_NE(rec[i].target.id, out.get());
            EXPECT_EQ(rec[i].target.width, img.w);
            EXPECT_EQ(rec[i].target.height, img.h);
            intermediates.push_back(rec[i].target.id);
        }
    }
    // Together the two loops pin the pattern A, B, A, B: neighbours differ and every second target
    // is the same. The case with all stages has ten draws and so nine intermediates. With none or
    // one, neither loop runs, so short chains pass without a special case.
    for (size_t i = 1; i < intermediates.size(); ++i) EXPECT_NE(intermediates[i], intermediates[i - 1]);
    for (size_t i = 2; i < intermediates.size(); ++i) EXPECT_EQ(intermediates[i], intermediates[i - 2]);
}

// kLut stands for four stages: highlight, shadow, tonal and colour temperature. The recorded names
// alone can't tell these apart, so a mix-up among them is caught by the single-child test, which
// compares pixels.
const std::string kViv = "ETEffect_3_2009_0_vividness", kSharp = "ETEffect_3_2011_0_sharpen",
                  kDark = "ETEffect_3_2012_0_darkCorner", kCenter = "ETEffect_3_2013_0_centerLight",
                  kBright = "ETEffect_3_2002_0_brightness", kLut = "ETEffect_3_2000_0_lut";

TEST(Colorist, ActiveStagesRunInTheirFixedOrder) {
    // The cases cover a lone child, each trigger of the own pass, chains with and without it, and
    // the full chain. Three own-pass values still make a single draw: the last case sets all
    // twelve values and expects ten shaders.
    const std::vector<StageCase> cases = {
        {"vividness only: the child draws straight into the output", {{"_Vividness", 0.5}}, {kViv}},
        {"exposure and centre light", {{"_Exposure", 0.4}, {"_CenterLight", 0.6}}, {kShader, kCenter}},
        {"contrast alone is the own pass", {{"_Contrast", -0.3}}, {kShader}},
        {"saturation alone is the own pass", {{"_Saturation", 0.2}}, {kShader}},
        {"order follows the table, not the setting order",
         {{"_CenterLight", 0.3}, {"_DarkCorner", 0.7}, {"_Sharpen", 0.5}, {"_Vividness", -0.4}, {"_Saturation", 0.3}},
         {kShader, kViv, kSharp, kDark, kCenter}},
        {"children without the own pass", {{"_Sharpen", 1.0}, {"_DarkCorner", 0.2}, {"_Vividness", 1.0}},
         {kViv, kSharp, kDark}},
        {"brightness and the lookup stages", {{"_ColorTemperature", 0.5}, {"_Brightness", -0.5}, {"_Shadow", 0.3}},
         {kBright, kLut, kLut}},
        {"every stage",
         {{"_Exposure", 0.2}, {"_Brightness", 0.3}, {"_Contrast", 0.1}, {"_Highlight", -0.3}, {"_Shadow", 0.4},
          {"_Tonal", -0.2}, {"_ColorTemperature", 0.6}, {"_Saturation", -0.1}, {"_Vividness", 0.5},
          {"_Sharpen", 0.5}, {"_DarkCorner", 0.5}, {"_CenterLight", 0.5}},
         {kShader, kBright, kLut, kLut, kLut, kLut, kViv, kSharp, kDark, kCenter}},
    };
    for (const StageCase& c : cases) ExpectChain(c);
}

TEST(Colorist, OnlyVividnessCreatesOnlyItsChildAndGivesItTheValue) {
    auto e = MakeLoaded("3_81_0");
    SetDouble(*e, "_Vividness", 0.5);
    DrawRecorder rec;
    RenderRoot(*e, Fixture8());
    // Compares two booleans, so it fails both when the wanted child is absent and when another one
    // was created.
    for (const std::string& key : kChildKeys)
        EXPECT_EQ(e->GetCacheEffect(key) != nullptr, key == "3_2009_0") << key;
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_FLOAT_EQ(rec[0].Float("_IntensityTransformation"), 0.45f);  // 0.9 x 0.5 in the child
    // The two temporaries are returned although nothing was drawn into them.
    EXPECT_EQ(e->HeldTemporaryCount(), 0u);
}

TEST(Colorist, ChildrenReceiveTheirValuesAsIntensity) {
    auto e = MakeLoaded("3_81_0");
    // Maps a child key to the parent value that feeds it. The three numbers differ, so a value
    // handed to the wrong child is noticed.
    const std::map<std::string, std::pair<std::string, double>> byChild = {
        {"3_2011_0", {"_Sharpen", 0.35}}, {"3_2012_0", {"_DarkCorner", 0.65}}, {"3_2013_0", {"_CenterLight", 0.8}}};
    for (const auto& [child, kv] : byChild) SetDouble(*e, kv.first, kv.second);
    RenderRoot(*e, Fixture8());
    for (const auto& [child, kv] : byChild) {
        // The child stays cached after the render, which is what allows its stored intensity to be
        // read here.
        auto c = e->GetCacheEffect(child);
        ASSERT_NE(c, nullptr) << child;
        EXPECT_FLOAT_EQ(c->GetMatFloat(ETShaderFactory::P_Intensity), static_cast<float>(kv.second)) << child;
    }
}

// A single active child draws straight into the output: the result is the child's own, as the
// child renders the input alone.
TEST(Colorist, SingleChildStageGivesTheChildsOwnResult) {
    // Pairs each parent value with its child key. It has to match the effect's table, and a new
    // child stage needs an entry here to be covered.
    const std::vector<std::pair<std::string, std::string>> stages = {
        {"_Brightness", "3_2002_0"}, {"_Highlight", "3_2004_0"}, {"_Shadow", "3_2005_0"},
        {"_Tonal", "3_2006_0"},      {"_ColorTemperature", "3_2007_0"}, {"_Vividness", "3_2009_0"}, {"_Sharpen", "3_2011_0"}, {"_DarkCorner", "3_2012_0"}, {"_CenterLight", "3_2013_0"}};
    const Image img = Fixture8();
    for (const auto& [key, child] : stages) {
        // Six of the stages run with all three values and the other three skip the negative one,
        // which makes 24 comparisons.
        for (double v : {-0.6, 0.4, 1.0}) {
            if (v < 0 && (key == "_Sharpen" || key == "_DarkCorner" || key == "_CenterLight")) continue;  // 0..1
            SCOPED_TRACE(::testing::Message() << key << " " << v);
            // A separate effect made from the child's key, not the copy cached inside the
            // colorist, so the expected image doesn't depend on the code under test.
            auto alone = MakeLoaded(child);
            SetDouble(*alone, "_Intensity", v);
            const Image want = RenderRoot(*alone, img);
            auto e = MakeLoaded("3_81_0");
            SetDouble(*e, key, v);
            // Exact equality is possible because both sides make the same draw from the same
            // input, with no intermediate texture to round the result.
            EXPECT_EQ(RenderRoot(*e, img), want);
            EXPECT_NE(want, img);  // the stage changes the fixture, so the comparison means something
        }
    }
}

// The children's curve and lookup textures are bound again before every draw, also after the
// framework reset every binding at the end of the previous frame.
TEST(Colorist, CurveAndLookupTexturesAreBoundOnEveryFrame) {
    auto e = MakeLoaded("3_81_0");
    SetDouble(*e, "_Brightness", 0.4);
    SetDouble(*e, "_Highlight", 0.5);
    const Image img = Fixture8();
    // This unrecorded frame creates the children and ends once, so the recorded one below starts
    // from cached children whose bindings were reset.
    RenderRoot(*e, img);
    DrawRecorder rec;
    RenderRoot(*e, img);
    // Brightness comes before highlight in the stage order, so rec[0] is the curve draw and rec[1]
    // the lookup draw.
    ASSERT_EQ(rec.size(), 2u);
    const auto& minCurve = rec[0].Texture("_InputTexCurveMin");
    const auto& maxCurve = rec[0].Texture("_InputTexCurveMax");
    EXPECT_EQ(minCurve.width, 256);
    EXPECT_EQ(minCurve.height, 1);
    EXPECT_EQ(maxCurve.width, 256);
    // Guards against both curve names resolving to one shared texture, which the size checks alone
    // would accept.
    EXPECT_NE(minCurve.id, maxCurve.id);
    EXPECT_EQ(rec[1].Texture("_InputTexLut").width, 512);
    EXPECT_EQ(rec[1].Texture("_InputTexLut").height, 512);
    // The highlight value 0.5 reached the lookup through the child's own intensity mapping.
    const orvik::Vector4 control = rec[1].Vector("_ParamControl");
    EXPECT_FLOAT_EQ(control.x, 0.5f);
    EXPECT_FLOAT_EQ(control.y, 0.5f);
    EXPECT_FLOAT_EQ(control.z, 0.0f);
    EXPECT_FLOAT_EQ(control.w, 0.5f);
}

// ---- pixels -------------------------------------------------------------------------------------

struct OwnValues {
    // The test tables fill these by position, so {0.3, -0.4, 0.6} means exposure 0.3, contrast
    // -0.4 and saturation 0.6. Reordering the fields would silently change every case.
    double exposure, contrast, saturation;
};

// Exposure 2^E, contrast about 0.5 by (1 + C), saturation away from the Rec. 601 luma by (1 + S),
// each clamped to 0..1; alpha kept.
Rgba OwnPassReference(const Rgba& p, const OwnValues& v) {
    // Starting from a copy carries alpha over, as the loops touch only the first three channels.
    Rgba r = p;
    // The clamp after each step affects the result. A channel of 0.75 with exposure 1 becomes 1.5
    // and is cut to 1; contrast -0.5 then gives 0.75, whereas the uncut 1.5 would give 1.
    for (size_t c = 0; c < 3; ++c) r[c] = std::clamp(p[c] * std::pow(2.0, v.exposure), 0.0, 1.0);
    for (size_t c = 0; c < 3; ++c) r[c] = std::clamp((r[c] - 0.5) * (1 + v.contrast) + 0.5, 0.0, 1.0);
    // Luma is taken from the colour after exposure and contrast, not from the input. At saturation
    // -1 all three channels become this value, which gives grey.
    const double l = Luma601(r[0], r[1], r[2]);
    for (size_t c = 0; c < 3; ++c) r[c] = std::clamp(l + (r[c] - l) * (1 + v.saturation), 0.0, 1.0);
    return r;
}

// Writes all three values, zeros included, so a case leaves none of them to the defaults.
void SetOwn(ET::ETEffect& e, const OwnValues& v) {
    SetDouble(e, "_Exposure", v.exposure);
    SetDouble(e, "_Contrast", v.contrast);
    SetDouble(e, "_Saturation", v.saturation);
}

TEST(Colorist, OwnPassMatchesTheReference) {
    // Each value is tried alone at both ends of its range, then all three are mixed. The final
    // 0.001 is not 0, so the own pass runs, although it raises a channel by less than 0.2 of an
    // 8-bit level.
    const std::vector<OwnValues> cases = {{1, 0, 0},     {-1, 0, 0},   {0, 1, 0},       {0, -1, 0},
                                          {0, 0, 1},     {0, 0, -1},   {0.3, -0.4, 0.6}, {-0.5, 0.7, -0.35},
                                          {0.001, 0, 0}};
    for (const Image& img : {GradientFixture(), Fixture8()}) {
        for (const OwnValues& v : cases) {
            SCOPED_TRACE(::testing::Message() << img.w << " E " << v.exposure << " C " << v.contrast << " S "
                                              << v.saturation);
            // A new effect per case keeps values and cached children of one case out of the next.
            auto e = MakeLoaded("3_81_0");
            SetOwn(*e, v);
            const Image got = RenderRoot(*e, img);
            // A difference of 1 is allowed because the reference is worked out in double precision
            // on the CPU, so rounding may differ.
            EXPECT_LE(MaxDifference(got, MapPixels(img, [&](const Rgba& p) { return OwnPassReference(p, v); })), 1);
        }
    }
}

// Vibrance of the vividness child, t = 0.9 v for v > 0 and v otherwise: the colour moves from its
// luma by 1 + t (1 - chroma).
Rgba VividnessReference(const Rgba& p, double v) {
    const double t = v > 0 ? 0.9 * v : v;
    const double l = Luma601(p[0], p[1], p[2]);
    // Chroma is 0 for grey and 1 for a fully saturated colour, so strong colours move least. For
    // (0.8, 0.5, 0.4) it is 0.4; with v = 0.5, t is 0.45 and the distance from luma grows by 1 +
    // 0.45 x 0.6 = 1.27.
    const double chroma = std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
    Rgba r = p;
    for (size_t c = 0; c < 3; ++c) r[c] = std::clamp(l + (p[c] - l) * (1 + t * (1 - chroma)), 0.0, 1.0);
    return r;
}

TEST(Colorist, OwnPassThenVividnessMatchesTheChainedReference) {
    struct ChainCase {
        OwnValues own;
        double vividness;
    };
    // In the third case the own pass is inactive and the child draws alone. The same reference
    // still holds, because OwnPassReference with three zeros returns the colour it was given.
    const std::vector<ChainCase> cases = {{{0.5, 0, 0}, 0.6}, {{0, 0.4, -0.3}, -0.8}, {{0, 0, 0}, 1.0}};
    for (const Image& img : {GradientFixture(), Fixture8()}) {
        for (const ChainCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << img.w << " vividness " << c.vividness);
            // The pool may hand a temporary of the other fixture's size (less than 10 pixels off).
            ZRTempRTManager::Instance().Clean(TempReleaseMode::JustReleaseMarked);
            auto e = MakeLoaded("3_81_0");
            SetOwn(*e, c.own);
            SetDouble(*e, "_Vividness", c.vividness);
            const Image got = RenderRoot(*e, img);
            // The intermediate result is held in an 8-bit temporary.
            const Image mid = MapPixels(img, [&](const Rgba& p) { return OwnPassReference(p, c.own); });
            // Works from mid instead of the input, so the child's luma and chroma come from the
            // adjusted colour, as they do in the real chain.
            const Image want = MapPixels(mid, [&](const Rgba& p) { return VividnessReference(p, c.vividness); });
            EXPECT_LE(MaxDifference(got, want), 1);
        }
    }
}

}  // namespace
}  // namespace colorist_test
