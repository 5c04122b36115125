// Effects whose shader pass comes from a parameter value refuse a value that names no pass, and
// draw nothing then. ETEffect::DoBlit reads a negative pass index as "every pass" and has no pass
// at or past the shader's pass count, so an unchecked value would draw every pass of the shader
// (and report Rendered) or ask for a pass that does not exist.
//
// The first table lists every registered key whose DoBlit takes its pass from a parameter, with
// the parameter's valid range as the effect's own description fixes it (the list of the
// parameter, or the passes of the shader where every value is used directly as a pass number).
// The keys were found by rendering every registered key with each integer parameter set to -1,
// -3, 33 and 1000 (one at a time, and together with every other parameter at a second value)
// and recording the passes drawn, then by reading every DoBlit whose pass is not a constant.
// The sweep below repeats the first half of that search on every registered key, so a new effect
// that draws a pass chosen by a parameter without checking it, or a guarded key missing from the
// table, makes it fail.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <tuple>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "support/RegisteredKeySweep.h"
#include "support/EffectFamilyTestSupport.h"

namespace pass_choice_guard_test {
namespace {

using namespace efftest;
using ET::ETParamType;

constexpr int kSize = 32;

// What the output holds before a render: a refused value must leave exactly this.
Image OutputBefore() {
    return MakeImage(kSize, kSize, [](int x, int y) -> std::array<int, 4> { return {17 + x * 5, 230 - y * 3, 90, 255}; });
}

std::shared_ptr<orvik::gpu::RenderTexture> InputTexture() {
    auto input = MakeTarget(kSize, kSize);
    orvik::gpu::Graphics::Blit(
        MakeTexture(MakeImage(kSize, kSize, [](int x, int y) -> std::array<int, 4> {
            return {x * 8, y * 8, ((x / 4 + y / 4) % 2) * 200 + 30, 200};
        })),
        input);
    return input;
}

// The effect of the key, loaded, in a frame, with the input on every texture parameter.
std::shared_ptr<ET::ETEffect> Prepared(const std::string& key, const std::shared_ptr<orvik::gpu::Texture>& input) {
    return registered_key_sweep::Prepared(key, input, kSize);
}

void SetValue(ET::ETEffect& e, const std::string& key, const std::variant<std::int32_t, double>& v) {
    if (const auto* i = std::get_if<std::int32_t>(&v)) SetInt(e, key, *i);
    else SetDouble(e, key, std::get<double>(v));
}

struct Outcome {
    bool threw = false;
    std::string message;
    ET::ETRenderStatus status = ET::ETRenderStatus::UnRender;
    std::size_t draws = 0;
    Image output;
};

Outcome RenderOnce(ET::ETEffect& e) {
    auto out = TargetHolding(OutputBefore());
    Outcome r;
    orvik::gpu::DrawRecorder recorder;
    try {
        r.status = AwaitRender(e.Render(nullptr, out));
    } catch (const std::exception& ex) {
        r.threw = true;
        r.message = ex.what();
    }
    r.draws = recorder.size();
    r.output = ReadBack(*out);
    return r;
}

std::string Outside(const std::string& key, const std::string& param, int v, int first, int last) {
    return "效果 key=" + key + " DoBlit: " + param + " " + std::to_string(v) + " is outside " + std::to_string(first) +
           ".." + std::to_string(last);
}

// The extract-colour keys keep the message they have always given.
std::string NoPass(const std::string& key, const std::string& param, int v, int first, int last) {
    return "效果 key=" + key + " DoBlit: " + param + " " + std::to_string(v) + " has no pass (" + std::to_string(first) +
           ".." + std::to_string(last) + ")";
}

// 1_22_4 checks its mode and tiling style together (both default 0).
std::string NotBoth(const std::string& key, const std::string& param, int v, int, int) {
    const int mode = param == "_Mode" ? v : 0, style = param == "_Style" ? v : 0;
    return "效果 key=" + key + " DoBlit: _Mode " + std::to_string(mode) + " and _Style " + std::to_string(style) +
           " are not both in 0..3";
}

using Message = std::string (*)(const std::string&, const std::string&, int, int, int);

struct Row {
    const char* key;
    const char* param;
    int first, last;                // the valid values
    const char* messageKey = nullptr;  // the key the message names, when a child does the check
    std::vector<std::pair<const char*, std::variant<std::int32_t, double>>> setup = {};  // to reach the draw
    Message message = Outside;
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.key << " " << r.param; }

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        // input stage: 0 straight, 1 premultiplied input
        {"0_0_0", "_Premultiplied", 0, 1},
        {"0_0_2", "_Premultiplied", 0, 1},
        {"1_22_3", "_Mode", 0, 3},
        {"1_22_4", "_Mode", 0, 3, nullptr, {}, NotBoth},
        {"1_22_4", "_Style", 0, 3, nullptr, {}, NotBoth},
        {"1_25_0", "_EdgeShape", 0, 4},
        {"1_25_1", "_EdgeShape", 0, 4},
        {"1_25_2", "_EdgeShape", 0, 4},
        // ground glass: four styles
        {"1_26_0", "_Style", 0, 3},
        {"1_26_1", "_Style", 0, 3},
        // polygon cells: squares, hexagons, triangles (and rhombi in 1_37_0)
        {"1_36_0", "_EdgeShape", 0, 2},
        {"1_37_0", "_EdgeShape", 0, 3},
        // light sweep: shapes Linear, Smooth, Sharp and receptions Add, Composite, Cutout
        {"3_7_1", "_Type", 0, 2},
        {"3_7_1", "_Fusion", 0, 2},
        {"3_7_2", "_Type", 0, 2},
        {"3_7_2", "_Fusion", 0, 2},
        {"3_8_0", "_Mode", 0, 5, nullptr, {}, NoPass},
        {"3_8_1", "_Mode", 0, 6, nullptr, {}, NoPass},
        // RGB split: the mode is the pass number; 1..3 the looks, 4..6 the normal look's passes,
        // 7 (3_40_5) and 8 (3_40_4) their one-pass normal look
        {"3_40_0", "_Mode", 0, 6},
        {"3_40_1", "_Mode", 0, 6},
        {"3_40_2", "_Mode", 0, 6},
        {"3_40_3", "_Mode", 0, 3},
        {"3_40_4", "_Mode", 0, 8},
        {"3_40_5", "_Mode", 0, 7},
        {"3_40_6", "_Mode", 0, 6},
        // glow scan: the final pass 1 (screen) or 2 (add)
        {"3_41_1", "_Type", 0, 1},
        // radial blur: 0 rotation, 1 zoom; 4_1_1 and 4_1_3 hand the mode to their child
        {"4_1_0", "_Mode", 0, 1, nullptr, {{"_Amount", std::int32_t{5}}}},
        {"4_1_1", "_Mode", 0, 1, "4_1_0", {{"_Amount", std::int32_t{5}}}},
        {"4_1_2", "_Mode", 0, 1, nullptr, {{"_Amount", 10.0}}},
        {"4_1_3", "_Mode", 0, 1, "4_1_2", {{"_Amount", 10.0}}},
        // fast radial blur: standard, lighten, darken
        {"4_15_0", "_Mode", 0, 2},
        // find edges: input and output format, 0 RGBA, 1 R8
        {"4_74_9", "_Mode", 0, 1},
        {"4_74_9", "_ModeA", 0, 1},
        // luma key: brighter, darker, similar, dissimilar
        {"5_3_0", "_Type", 0, 3},
        {"5_3_1", "_Type", 0, 3},
        {"5_3_2", "_Type", 0, 3},
        // spill cleaner: YCbCr, HSL (passes 2 and 3)
        {"5_34_0", "_Mode", 0, 1},
        // radial shadow: 0 inward, 1 outward
        {"5_9_0", "_Type", 0, 1},
        // grain: black and white, colour
        {"6_1_3", "_Mode", 0, 1},
        {"6_1_4", "_Mode", 0, 1},
        // fractal noise lattice: block, linear, soft linear, spline
        {"6_5_3", "_Fade", 0, 3},
        {"6_5_5", "_Fade", 0, 3},
        {"6_5_6", "_Fade", 0, 3},
        // turbulence: three perspective passes
        {"6_6_0", "_Mode", 0, 2},
        // glare water: one pass per noise-layer count 1..20 (and pass 0)
        {"6_8_31", "_Density", 0, 20},
    };
    return rows;
}

// One render of the row's key with its setup values and the parameter at v.
Outcome RenderRowAt(ET::ETEffect& e, const Row& row, int v) {
    for (const auto& [key, value] : row.setup) SetValue(e, key, value);
    SetInt(e, row.param, v);
    return RenderOnce(e);
}

class PassChoiceGuard : public ::testing::TestWithParam<Row> {};

TEST_P(PassChoiceGuard, AValueOutsideThePassesFailsNamingItAndDrawsNothing) {
    const Row& row = GetParam();
    const std::string messageKey = row.messageKey ? row.messageKey : row.key;
    const auto input = InputTexture();
    for (const int v : {row.first - 1, row.last + 1}) {
        SCOPED_TRACE(std::string(row.param) + " = " + std::to_string(v));
        const auto e = Prepared(row.key, input);
        const Outcome r = RenderRowAt(*e, row, v);
        ASSERT_TRUE(r.threw) << "rendered with status " << static_cast<int>(r.status) << " after " << r.draws << " draws";
        EXPECT_EQ(r.message, row.message(messageKey, row.param, v, row.first, row.last));
        EXPECT_EQ(r.draws, 0u);
        EXPECT_EQ(r.output, OutputBefore());
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

TEST_P(PassChoiceGuard, TheEdgesOfTheRangeRender) {
    const Row& row = GetParam();
    const auto input = InputTexture();
    for (const int v : {row.first, row.last}) {
        SCOPED_TRACE(std::string(row.param) + " = " + std::to_string(v));
        const auto e = Prepared(row.key, input);
        const Outcome r = RenderRowAt(*e, row, v);
        ASSERT_FALSE(r.threw) << r.message;
        EXPECT_EQ(r.status, ET::ETRenderStatus::Rendered);
        EXPECT_GT(r.draws, 0u);
        EXPECT_NE(r.output, OutputBefore());
    }
}

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return std::string("k") + info.param.key + info.param.param;
}

INSTANTIATE_TEST_SUITE_P(Keys, PassChoiceGuard, ::testing::ValuesIn(Rows()), RowName);

// The base draw itself: a pass at or past the shader's pass count (ground glass has passes 0 to
// 3) is refused naming the key, the pass and the count; nothing is drawn.
TEST(EffectDoBlit, APassTheShaderDoesNotHaveFailsAndDrawsNothing) {
    const auto input = InputTexture();
    const auto e = Prepared("1_26_0", input);
    e->SetupUrlInputValue("_InputTex", orvik::gpu::Shader::PropertyToID("_InputTex"), input, "");
    for (const int pass : {4, 9}) {
        auto out = TargetHolding(OutputBefore());
        orvik::gpu::DrawRecorder recorder;
        try {
            e->ET::ETEffect::DoBlit(0, 0, out, pass);
            ADD_FAILURE() << "pass " << pass << " drawn";
        } catch (const std::out_of_range& ex) {
            EXPECT_EQ(std::string(ex.what()), "效果 key=1_26_0 DoBlit: pass " + std::to_string(pass) +
                                                  " does not exist (ETEffect_1_26_0_groundGlass has 4 passes)");
        }
        EXPECT_EQ(recorder.size(), 0u);
        EXPECT_EQ(ReadBack(*out), OutputBefore());
    }
    auto out = TargetHolding(OutputBefore());
    EXPECT_EQ(e->ET::ETEffect::DoBlit(0, 0, out, 3), ET::ETRenderStatus::Rendered);
    EXPECT_NE(ReadBack(*out), OutputBefore());
}

// ---- every registered key -----------------------------------------------------------------------

using registered_key_sweep::RegisteredKeys;

bool InTable(const std::string& key, const std::string& param) {
    for (const Row& r : Rows())
        if (key == r.key && param == r.param) return true;
    return false;
}

// The sweep of a category runs in this many parts (every part takes every kSweepParts-th key),
// so that no single test runs long in the slower trees.
constexpr int kSweepParts = 4;

class EveryIntegerParameter : public ::testing::TestWithParam<std::tuple<const char*, int>> {};

// Each integer parameter of every registered key of the category at -1 and at 1000, one at a
// time: no draw asks for every pass, no render asks for a pass the shader lacks, and a refusal in
// the form of the table's message comes only from a key and parameter of the table.
TEST_P(EveryIntegerParameter, NeverChoosesEveryPassOrAMissingPass) {
    const auto input = InputTexture();
    const auto [category, part] = GetParam();
    const std::size_t loaded = registered_key_sweep::ForEachPreparedKey(
        category, part, kSweepParts, input, kSize, [](const std::string& key, const std::shared_ptr<ET::ETEffect>& e) {
            std::vector<std::pair<std::string, ET::ETParamValue>> ints;
            for (const auto& p : e->OrgParameters())
                if (p->paramType == ETParamType::Int) ints.emplace_back(p->paramKey, p->paramValue);
            for (const auto& [param, original] : ints) {
                for (const int v : {-1, 1000}) {
                    SCOPED_TRACE(key + " " + param + " = " + std::to_string(v));
                    SetInt(*e, param, v);
                    auto out = MakeTarget(kSize, kSize);
                    orvik::gpu::DrawRecorder recorder;
                    std::string message;
                    try {
                        AwaitRender(e->Render(nullptr, out));
                    } catch (const std::exception& ex) {
                        message = ex.what();
                    }
                    for (const auto& d : recorder.Draws())
                        EXPECT_FALSE(d.kind == orvik::gpu::RecordedDraw::Kind::Pass && d.pass < 0)
                            << "every pass of " << d.shader << " drawn";
                    EXPECT_EQ(message.find(" DoBlit: pass "), std::string::npos) << message;
                    if (message.find(" DoBlit: " + param + " " + std::to_string(v) + " is outside ") != std::string::npos) {
                        EXPECT_TRUE(InTable(key, param)) << "a guarded pass choice missing from the table: " << message;
                    }
                }
                e->UpdateEffectParameterAsync(Param(param, ETParamType::Int, original));
            }
        });
    // Every part that holds a built key visits it (a category with fewer built keys than parts
    // leaves the last parts empty).
    EXPECT_EQ(loaded > 0, registered_key_sweep::PartHoldsABuiltKey(category, part, kSweepParts)) << loaded;
}

INSTANTIATE_TEST_SUITE_P(Categories, EveryIntegerParameter,
                         ::testing::Combine(::testing::ValuesIn(registered_key_sweep::kSweptCategories),
                                            ::testing::Range(0, kSweepParts)),
                         registered_key_sweep::SweepPartName);

// A category whose first effect gets built joins the sweep above.
TEST(EveryIntegerParameterSweep, CoversEveryCategoryWithABuiltEffect) {
    const std::set<std::string> swept(registered_key_sweep::kSweptCategories.begin(),
                                      registered_key_sweep::kSweptCategories.end());
    const auto input = InputTexture();
    // Every category of the table may be swept already; the table itself is never empty.
    const auto keys = RegisteredKeys("");
    ASSERT_FALSE(keys.empty());
    std::set<std::string> others;
    for (const std::string& key : keys)
        if (!swept.count(key.substr(0, key.find('_')))) others.insert(key.substr(0, key.find('_')));
    for (const std::string& category : others) {
        for (const std::string& key : RegisteredKeys(category)) {
            bool built = true;
            try {
                Prepared(key, input);
            } catch (const std::exception&) {
                built = false;
            }
            EXPECT_FALSE(built) << "category " << category << " has the built effect " << key
                                << ": add it to kSweptCategories";
            if (built) break;
        }
    }
}

}  // namespace
}  // namespace pass_choice_guard_test
