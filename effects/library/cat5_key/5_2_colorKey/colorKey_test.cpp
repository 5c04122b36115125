// The colour keys 5_2_0 … 5_2_5: schemas, the setters that reach the children, the refinement
// chain (with recording child stand-ins, so the order of every child call and every own draw is
// compared in full), the failure texts, and the matte pixels against a CPU reference of the key.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/library/cat5_key/5_2_colorKey/ETColorKeyEffects.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Shader.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/ErrorLogCapture.h"

namespace color_key_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using ET::ETRenderStatus;
using orvik::gpu::DrawRecorder;
using orvik::gpu::Texture;

// The setters compare this id with constants such as F::P_EdgeFeather, so a test must pass the id
// of the same name it passes as the key.
int Id(const std::string& name) { return orvik::gpu::Shader::PropertyToID(name); }

// ---- recording child stand-ins -----------------------------------------------------------------

// One call a parent made on a child, or one draw of the parent's own material / plain copy
// (child calls note how many draws the recorder held when they came, so both merge in order).
struct ChildCall {
    std::string text;             // "1_7_0 int _Intensity -10", "4_0_1 draw", ...
    // Stays null for creation and for number setters, and Sequence then appends no texture name.
    const Texture* tex = nullptr;  // texture argument or draw target
    // This count is what places a call among the draws. A call with the value 1 came after the
    // first recorded draw and before the second.
    size_t drawsBefore = 0;
};

// One log serves all the children of a test, so calls to different children keep their common
// order.
struct StandInLog {
    std::vector<ChildCall> calls;
    std::map<std::string, ETRenderStatus> status;  // by child key; Rendered when absent
};
StandInLog* g_log = nullptr;

// Twelve significant digits hide rounding noise in products: -10 * 0.0105 prints as "-0.105" and
// 30.0 as "30". The longest such text, with sign and exponent, fits the buffer easily.
std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.12g", v);
    return buf;
}

// A child that logs every setter and draw and answers its configured status without drawing.
class ColorKeyChildStandIn final : public ET::ETEffect {
public:
    // The base class is initialised before key_, so it builds its name from key before key is
    // moved away. The log line comes last because Log reads key_.
    explicit ColorKeyChildStandIn(std::string key) : ETEffect("ETEffect_" + key + "_standIn"), key_(std::move(key)) {
        Log("create", nullptr);
    }
    // The schema is empty because the parent under test calls the setters directly.
    static ET::ETEffectParamList GetParameters() { return {}; }

    // The base setter is not called in any of these overrides, so a value ends in the log. The
    // property id is dropped and the name alone is recorded.
    void SetupIntegerValue(const std::string& key, std::int32_t, std::int32_t value) override {
        Log("int " + key + " " + std::to_string(value), nullptr);
    }
    void SetupDoubleValue(const std::string& key, std::int32_t, double value) override {
        Log("double " + key + " " + Number(value), nullptr);
    }
    void SetupUrlInputValue(const std::string& key, std::int32_t, const TexturePtr& value, const std::string&) override {
        Log("tex " + key, value.get());
    }
    // The status is looked up at each draw, so a test can make a child fail after it was created
    // and configured. Nothing is drawn into output, which also means the recorder holds no draws
    // from children.
    ET::ETRenderStatus DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr& output, std::int32_t passIndex,
                              const ExtProducer&) override {
        Log("draw pass " + std::to_string(passIndex), output.get());
        if (!g_log) return ETRenderStatus::Rendered;
        const auto it = g_log->status.find(key_);
        return it == g_log->status.end() ? ETRenderStatus::Rendered : it->second;
    }

protected:
    void InitEffect() override {}  // no material: nothing of a stand-in reaches a shader

private:
    void Log(const std::string& what, const Texture* tex) {
        if (!g_log) return;
        // Without an active recorder the count is 0, which sorts the call ahead of any draw
        // recorded later.
        const DrawRecorder* rec = DrawRecorder::Active();
        g_log->calls.push_back({key_ + " " + what, tex, rec ? rec->size() : 0});
    }
    std::string key_;
};

// Every child key of the colour keys bound to a stand-in while the fixture lives.
class ColorKeyChain : public ::testing::Test {
protected:
    // The log pointer is set before the registrations, so a child made at effect creation, as
    // 5_2_4 does, is recorded too.
    ColorKeyChain() {
        g_log = &log_;
        for (const char* key : {"1_7_0", "1_7_5", "4_0_1", "4_0_3", "4_6_5", "5_51_0", "5_51_2"})
            bindings_.push_back(std::make_unique<ET::ETEffectFactory::ScopedTestRegistration>(
                key, [k = std::string(key)] { return ET::ETEffect::New<ColorKeyChildStandIn>(k); }));
    }
    // A destructor's body runs before the members are destroyed, so the pointer is cleared while
    // log_ still exists.
    ~ColorKeyChain() override { g_log = nullptr; }

    // The child calls and the recorded own draws and copies, merged in order, textures named
    // "out" (the output), "in" (the layer input) and T1, T2, … in order of first appearance.
    std::vector<std::string> Sequence(const DrawRecorder* rec, const Texture* out, const Texture* in) const {
        // The two known textures come first in the map. With two entries present, the first
        // unknown texture is named T1, the next T2.
        std::map<const Texture*, std::string> names{{out, "out"}, {in, "in"}};
        auto name = [&](const Texture* t) {
            auto it = names.find(t);
            if (it != names.end()) return it->second;
            // The number comes from the size before insertion: 2 entries give T1, 3 give T2. Names
            // follow first appearance, so the expected lists do not depend on addresses or on
            // which temporary the pool hands out.
            const std::string n = "T" + std::to_string(names.size() - 1);
            names[t] = n;
            return n;
        };
        std::vector<std::string> seq;
        size_t drawn = 0;
        // Emits the recorded draws up to the given count and remembers how far it got, so no draw
        // is listed twice. A null recorder yields nothing.
        auto flushDraws = [&](size_t upTo) {
            for (; rec && drawn < upTo && drawn < rec->size(); ++drawn) {
                const auto& d = (*rec)[drawn];
                seq.push_back(d.isCopy() ? "copy " + name(d.source.id) + " -> " + name(d.target.id)
                                         : "own pass " + std::to_string(d.pass) + " -> " + name(d.target.id));
            }
        };
        for (const ChildCall& c : log_.calls) {
            // Draws made before this call are written out first. In the chain of 5_2_0 the own
            // pass is draw 1 and the following texture call carries drawsBefore 1, so "own pass 0
            // -> T1" precedes it.
            flushDraws(c.drawsBefore);
            seq.push_back(c.tex ? c.text + " " + name(c.tex) : c.text);
        }
        // Draws after the last child call would be lost without this final flush. It is also what
        // lists the single pass of an unrefined render.
        flushDraws(rec ? rec->size() : 0);
        return seq;
    }

    StandInLog log_;
    std::vector<std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration>> bindings_;
};

// ---- schemas ------------------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::string>> kOffOn{{"关", "0"}, {"开", "1"}};

// The rows are written out again here and not taken from the effect's own schema, so a change to a
// name, default, range or order shows as a difference. Defaults appear in their parsed form:
// "0,0,1,0" becomes "RGBA(0, 0, 1, 0)".
std::vector<ParamSpec> RefinedRows(ETParamType number, bool switches) {
    std::vector<ParamSpec> rows{
        {"_InputTex", ETParamType::RetainInput, "null", ""},
        {"_KeyColor", ETParamType::Color, "RGBA(0, 0, 1, 0)", "主键颜色"},
        {"_ColorTolerance", number, "0", "颜色容差", Style::Slider, 0, 255},
        {"_EdgeThin", ETParamType::Int, "0", "薄化边缘", Style::Slider, -5, 5},
        {"_EdgeFeather", number, "0", "羽化边缘", Style::Slider, 0, 100},
    };
    if (switches) {
        rows.push_back({"_Fade", ETParamType::Int, "0", "去边", Style::List, 0, 0, kOffOn});
        rows.push_back({"_Invert", ETParamType::Int, "0", "反转", Style::List, 0, 0, kOffOn});
    }
    return rows;
}

class ColorKeySchema : public ColorKeyChain, public ::testing::WithParamInterface<KeySpec> {};

TEST_P(ColorKeySchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    ColorKeys, ColorKeySchema,
    ::testing::Values(
        KeySpec{"5_2_0", &ET::ETEffect_5_2_0_colorKey::GetEffectDescription, "<5_2_0>[颜色键]", 20220105,
                RefinedRows(ETParamType::Int, false)},
        KeySpec{"5_2_1", &ET::ETEffect_5_2_1_colorKey::GetEffectDescription, "<5_2_1>[颜色键]", 20220525,
                RefinedRows(ETParamType::Int, true)},
        KeySpec{"5_2_2", &ET::ETEffect_5_2_2_colorKey::GetEffectDescription, "<5_2_2>[颜色键]", 20220615,
                RefinedRows(ETParamType::Double, true)},
        KeySpec{"5_2_3", &ET::ETEffect_5_2_3_colorKey::GetEffectDescription, "<5_2_3>[颜色键]", 20220615,
                RefinedRows(ETParamType::Double, true)},
        KeySpec{"5_2_4", &ET::ETEffect_5_2_4_colorKey::GetEffectDescription,
                "<5_2_4>[颜色键][基于5_2_3优化，用双重模糊替换高斯模糊]", 20220615, RefinedRows(ETParamType::Double, true)},
        KeySpec{"5_2_5",
                &ET::ETEffect_5_2_5_colorKey::GetEffectDescription,
                "<5_2_5>[颜色键]",
                20240227,
                {{"_InputTex", ETParamType::RetainInput, "null", ""},
                 {"_KeyColor", ETParamType::Color, "RGBA(0, 1, 0, 0)", "颜色"},
                 {"_Threshold", ETParamType::Double, "0.1", "强度", Style::Slider, 0, 1},
                 {"_Feather", ETParamType::Double, "0.05", "羽化", Style::Slider, 0.01, 0.75},
                 {"_Invert", ETParamType::Int, "0", "反相", Style::List, 0, 0, kOffOn},
                 {"_Fade", ETParamType::Int, "0", "去边", Style::List, 0, 0, kOffOn}}}),
    KeySpecName);

// ---- setters: what reaches the children, in order ---------------------------------------------------

struct SetterOp {
    // The kind selects the setter, and with it the route through the effect: "_EdgeFeather" as Int
    // and as Double lead to different results in the same version.
    enum Kind { Int, Double, Tex } kind;
    const char* key;
    // Ignored for Tex, where the test passes its own input texture.
    double value = 0;
};

struct SetterCase {
    const char* name;
    const char* key;
    std::vector<SetterOp> ops;
    std::vector<std::string> calls;  // child calls, creation included, in order
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure in
// place of the raw bytes of the struct.
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class ColorKeySetters : public ColorKeyChain, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(ColorKeySetters, ChildrenReceiveExactlyTheseCallsInOrder) {
    const SetterCase& c = GetParam();
    // The log is not cleared after loading, so calls made at creation count. That is why the 5_2_4
    // cases begin with the making of three children, while an idle 5_2_0 has an empty list.
    auto effect = MakeLoaded(c.key);
    auto input = MakeTexture(Flat(4, 4, {0, 0, 255, 255}));
    for (const SetterOp& op : c.ops) {
        // The cast is exact for the whole numbers used in the Int cases; a double carries both
        // kinds of value in the table.
        if (op.kind == SetterOp::Int) effect->SetupIntegerValue(op.key, Id(op.key), static_cast<std::int32_t>(op.value));
        if (op.kind == SetterOp::Double) effect->SetupDoubleValue(op.key, Id(op.key), op.value);
        if (op.kind == SetterOp::Tex) effect->SetupUrlInputValue(op.key, Id(op.key), input, "");
    }
    // Nothing is drawn here, so there is no recorder and no output. Just the input texture needs a
    // name.
    EXPECT_EQ(Sequence(nullptr, nullptr, input.get()), c.calls);
}

using Op = SetterOp;
// Expected numbers follow from thin = -2 × value. For 5_2_0 a value of 5 gives the integer -10;
// for 5_2_4 it gives -10 × 0.0105 = -0.105. A value of 0 adds no line in either, which the cases
// ending in 0 show. Where a child is created lazily, its "create" line stands directly before the
// first call it receives.
INSTANTIATE_TEST_SUITE_P(
    ColorKeys, ColorKeySetters,
    ::testing::Values(
        // 5_2_0 … 5_2_3 make no child before it is asked for; the first texture makes the crop mask.
        SetterCase{"Key520InputGoesToTheCropMask", "5_2_0", {{Op::Tex, "_InputTex"}},
                   {"5_51_0 create", "5_51_0 tex _InputTex in"}},
        SetterCase{"Key520FeatherConfiguresTheGaussianBlur", "5_2_0", {{Op::Int, "_EdgeFeather", 30}},
                   {"4_0_1 create", "4_0_1 int _Mode 2", "4_0_1 double _Intensity 30", "4_0_1 int _BlurImageSize 1"}},
        SetterCase{"Key520FeatherZeroLeavesTheBlurAlone", "5_2_0", {{Op::Int, "_EdgeFeather", 0}}, {}},
        SetterCase{"Key520ThinFiveErodesByTen", "5_2_0", {{Op::Int, "_EdgeThin", 5}},
                   {"1_7_0 create", "1_7_0 int _Intensity -10"}},
        SetterCase{"Key520ThinMinusFiveDilatesByTen", "5_2_0", {{Op::Int, "_EdgeThin", -5}},
                   {"1_7_0 create", "1_7_0 int _Intensity 10"}},
        SetterCase{"Key520ThinZeroLeavesTheLastValue", "5_2_0", {{Op::Int, "_EdgeThin", 2}, {Op::Int, "_EdgeThin", 0}},
                   {"1_7_0 create", "1_7_0 int _Intensity -4"}},
        SetterCase{"Key520KeepsItsSwitchesToItself", "5_2_0", {{Op::Int, "_Fade", 1}, {Op::Int, "_Invert", 1}}, {}},
        SetterCase{"Key521ForwardsSwitchesToItsCropMask", "5_2_1", {{Op::Int, "_Fade", 1}, {Op::Int, "_Invert", 1}},
                   {"5_51_2 create", "5_51_2 int _Fade 1", "5_51_2 int _Invert 1"}},
        SetterCase{"Key522DoubleFeatherConfiguresItsBlur", "5_2_2", {{Op::Double, "_EdgeFeather", 2.5}},
                   {"4_0_3 create", "4_0_3 int _Mode 2", "4_0_3 double _Intensity 2.5", "4_0_3 int _BlurImageSize 1"}},
        SetterCase{"Key522IntegerFeatherOnlyReachesTheMaterial", "5_2_2", {{Op::Int, "_EdgeFeather", 30}}, {}},
        SetterCase{"Key523AsKey522", "5_2_3",
                   {{Op::Double, "_EdgeFeather", 30}, {Op::Int, "_EdgeThin", -1}, {Op::Int, "_Invert", 1}},
                   {"4_0_3 create", "4_0_3 int _Mode 2", "4_0_3 double _Intensity 30", "4_0_3 int _BlurImageSize 1",
                    "1_7_0 create", "1_7_0 int _Intensity 2", "5_51_2 create", "5_51_2 int _Invert 1"}},
        // 5_2_4 makes its three children at creation, the dilation with a fixed kernel.
        SetterCase{"Key524MakesItsChildrenAtCreation", "5_2_4", {},
                   {"1_7_5 create", "1_7_5 int _Radius 2", "1_7_5 int _Iterations 4", "5_51_2 create", "4_6_5 create"}},
        SetterCase{"Key524ThinScalesByTheFixedStep", "5_2_4",
                   {{Op::Int, "_EdgeThin", 5}, {Op::Int, "_EdgeThin", -5}, {Op::Int, "_EdgeThin", 0}},
                   {"1_7_5 create", "1_7_5 int _Radius 2", "1_7_5 int _Iterations 4", "5_51_2 create", "4_6_5 create",
                    "1_7_5 double _Intensity -0.105", "1_7_5 double _Intensity 0.105"}},
        SetterCase{"Key524FeatherSetsTheModeBeforeTheIntensity", "5_2_4",
                   {{Op::Double, "_EdgeFeather", 20}, {Op::Double, "_EdgeFeather", 0}},
                   {"1_7_5 create", "1_7_5 int _Radius 2", "1_7_5 int _Iterations 4", "5_51_2 create", "4_6_5 create",
                    "4_6_5 int _Mode 0", "4_6_5 double _Intensity 20"}},
        SetterCase{"Key524SwitchesAndInputReachTheCropMask", "5_2_4",
                   {{Op::Int, "_Invert", 1}, {Op::Int, "_Fade", 0}, {Op::Tex, "_InputTex"}},
                   {"1_7_5 create", "1_7_5 int _Radius 2", "1_7_5 int _Iterations 4", "5_51_2 create", "4_6_5 create",
                    "5_51_2 int _Invert 1", "5_51_2 int _Fade 0", "5_51_2 tex _InputTex in"}}),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

// Which values land on the effect's own material: read back from the snapshot of its own draw.
TEST_F(ColorKeyChain, OwnMaterialTakesWhatEachVersionKeeps) {
    // Each case names what the own draw must hold and what must be missing. A name in neither list
    // is not checked, apart from the feather of 5_2_0 below.
    struct Case {
        const char* key;
        std::vector<std::pair<const char*, int>> intsWanted;  // (name, value) the own draw must hold
        std::vector<const char*> absent;                        // names it must not hold
    };
    // 5_2_0 keeps its switches and its thin value although children may use the latter too. 5_2_2
    // returns early for a double feather, and 5_2_4 returns early for all four names, so there
    // they must be absent.
    const Case cases[] = {
        {"5_2_0", {{"_EdgeThin", 0}, {"_Fade", 1}}, {}},
        {"5_2_1", {{"_Fade", 1}, {"_Invert", 1}}, {}},
        {"5_2_2", {{"_Fade", 1}, {"_Invert", 1}}, {"_EdgeFeather"}},
        {"5_2_4", {}, {"_Fade", "_Invert", "_EdgeThin", "_EdgeFeather"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto effect = MakeLoaded(c.key);
        auto input = MakeTexture(Flat(4, 4, {0, 0, 255, 255}));
        effect->SetupUrlInputValue("_InputTex", Id("_InputTex"), input, "");
        effect->SetupIntegerValue("_Fade", Id("_Fade"), 1);
        effect->SetupIntegerValue("_Invert", Id("_Invert"), 1);
        // Both edge values are set to 0 so that DoBlit takes the one-pass way. The recorder then
        // holds exactly one draw, whose snapshot shows the own material.
        effect->SetupIntegerValue("_EdgeThin", Id("_EdgeThin"), 0);
        // The feather is sent as an integer to 5_2_0 and as a double to the others. The snapshot
        // thus also covers the double route of 5_2_2 and 5_2_4.
        if (std::string(c.key) == "5_2_0") effect->SetupIntegerValue("_EdgeFeather", Id("_EdgeFeather"), 0);
        else effect->SetupDoubleValue("_EdgeFeather", Id("_EdgeFeather"), 0.0);
        auto out = MakeTarget(4, 4);
        DrawRecorder rec;
        EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 1u);
        for (const auto& [name, value] : c.intsWanted) EXPECT_EQ(rec[0].Int(name), value) << name;
        if (std::string(c.key) == "5_2_0") { EXPECT_EQ(rec[0].Int("_EdgeFeather"), 0); }
        for (const char* name : c.absent) {
            // Both maps are searched, because a value that slipped through could have been stored
            // as an integer or as a float.
            EXPECT_EQ(rec[0].ints.count(name), 0u) << name;
            EXPECT_EQ(rec[0].floats.count(name), 0u) << name;
        }
    }
}

// ---- the refinement chain --------------------------------------------------------------------------

struct ChainCase {
    // Cases describe one render: two edge values, at most one failing child, the calls expected
    // and the error text expected. Even a case that throws lists the calls made before the throw.
    const char* name;
    const char* key;
    int edgeThin;
    double edgeFeather;
    // The status is given to the child key, so it applies to that child's draw alone; its setters
    // still log as usual.
    const char* failing;  // child key answering RenderingError, or ""
    std::vector<std::string> sequence;  // from the start of DoBlit
    const char* error;                 // "" when it returns Rendered
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class ColorKeyRefinement : public ColorKeyChain, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ColorKeyRefinement, DrawsAndChildCallsInOrderAndNoTemporaryLeft) {
    const ChainCase& c = GetParam();
    auto effect = MakeLoaded(c.key);
    auto input = MakeTexture(Flat(8, 8, {0, 0, 255, 255}));
    effect->SetupUrlInputValue("_InputTex", Id("_InputTex"), input, "");
    effect->SetupIntegerValue("_EdgeThin", Id("_EdgeThin"), c.edgeThin);
    const std::string key = c.key;
    // The feather has to arrive through the setter that the version listens to. Sent the other way
    // it would reach the material but not the member that DoBlit reads.
    if (key == "5_2_0" || key == "5_2_1")
        effect->SetupIntegerValue("_EdgeFeather", Id("_EdgeFeather"), static_cast<std::int32_t>(c.edgeFeather));
    else
        effect->SetupDoubleValue("_EdgeFeather", Id("_EdgeFeather"), c.edgeFeather);
    // The empty string means that no child fails. The entry is made after setup, which is early
    // enough because statuses are read at draw time.
    if (*c.failing) log_.status[c.failing] = ETRenderStatus::RenderingError;
    // Setup calls are dropped here, so the expected sequences start with the first action of
    // DoBlit.
    log_.calls.clear();

    auto out = MakeTarget(8, 8);
    std::string error;
    DrawRecorder rec;
    try {
        // Pass 3 is asked for on purpose. The sequences expect "own pass 0", which shows that the
        // effects ignore the caller's pass index.
        EXPECT_EQ(effect->DoBlit(0, 0, out, 3), ETRenderStatus::Rendered);
    } catch (const std::exception& ex) {
        error = ex.what();
    }
    // A render without an error leaves the string empty, so this one comparison covers both
    // outcomes.
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(Sequence(&rec, out.get(), input.get()), c.sequence);
    // The own draws must have the output's size, whether they go to a temporary or to the output.
    // Copies are left out of this check.
    for (const auto& d : rec.Draws())
        if (!d.isCopy()) {
            EXPECT_EQ(d.target.width, 8);
            EXPECT_EQ(d.target.height, 8);
        }
    // This is reached after a throw as well, and so proves that the temporaries were returned on
    // the failing routes too.
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
}

// T1 is the keyed matte and T2 the dilated one. The type is set on the mask before the dilation is
// drawn, and the matte is handed over afterwards, just before the cut.
const std::vector<std::string> kMaskAfterDilation520{
    "own pass 0 -> T1", "1_7_0 tex _InputTex T1", "5_51_0 int _Type 1", "1_7_0 draw pass 0 T2",
    "5_51_0 tex _InputTexMask T2", "5_51_0 draw pass 0 out"};
// With no dilation the blur reads T1 and writes T2. Here the type comes after the mask texture,
// unlike in the dilation lists.
const std::vector<std::string> kBlurThenMask522{
    "own pass 0 -> T1", "4_0_3 tex _InputTex T1", "4_0_3 draw pass 0 T2", "5_51_2 tex _InputTexMask T2",
    "5_51_2 int _Type 1", "5_51_2 draw pass 0 out"};
// T1 appears twice in different roles: first as the keyed matte, then, once the dilation has read
// it, as the target of the blur. The cut therefore reads T1 and not T2.
const std::vector<std::string> kDilateBlurMask521{
    "own pass 0 -> T1", "1_7_0 tex _InputTex T1", "5_51_2 int _Type 1", "1_7_0 draw pass 0 T2",
    "4_0_1 tex _InputTex T2", "4_0_1 draw pass 0 T1", "5_51_2 tex _InputTexMask T1", "5_51_2 draw pass 0 out"};
// 5_2_4 manages with a single temporary. The blur goes from T1 back into the output, and the copy
// returns its result to T1, so that the cut does not read the texture it writes.
const std::vector<std::string> kDilateBlurMask524{
    "own pass 0 -> out", "1_7_5 tex _InputTex out", "1_7_5 draw pass 0 T1", "4_6_5 tex _InputTex T1",
    "4_6_5 draw pass 0 out", "copy out -> T1", "5_51_2 tex _InputTexMask T1", "5_51_2 int _Type 1",
    "5_51_2 draw pass 0 out"};
// Without a feather the dilated matte already lies in T1, so blur and copy both drop out.
const std::vector<std::string> kDilateMask524{
    "own pass 0 -> out", "1_7_5 tex _InputTex out", "1_7_5 draw pass 0 T1", "5_51_2 tex _InputTexMask T1",
    "5_51_2 int _Type 1", "5_51_2 draw pass 0 out"};

// The failing cases show when each chain stops. A failed dilation in 5_2_0 without a feather still
// lists the cut before the error, with a feather in 5_2_1 the list ends at the dilation, and a
// failed blur in 5_2_2 appears after the cut. The numbers in the messages are thin and not the
// slider value: 5 becomes -10 and 1 becomes -2. The feather is printed as "30" or "2.5" according
// to its value.
INSTANTIATE_TEST_SUITE_P(
    ColorKeys, ColorKeyRefinement,
    ::testing::Values(
        ChainCase{"Key520NothingRefinedIsOnePass", "5_2_0", 0, 0, "", {"own pass 0 -> out"}, ""},
        ChainCase{"Key520ThinOnly", "5_2_0", 1, 0, "", kMaskAfterDilation520, ""},
        ChainCase{"Key522FeatherOnly", "5_2_2", 0, 30, "", kBlurThenMask522, ""},
        ChainCase{"Key521ThinAndFeather", "5_2_1", -1, 30, "", kDilateBlurMask521, ""},
        ChainCase{"Key520FailingDilationStillCutsWithoutFeather", "5_2_0", 5, 0, "1_7_0", kMaskAfterDilation520,
                  "膨胀时渲染效果发生异常 Effect=5_2_0; _Thin=-10"},
        ChainCase{"Key521FailingDilationWithFeatherDrawsNothingMore", "5_2_1", 5, 30, "1_7_0",
                  {"own pass 0 -> T1", "1_7_0 tex _InputTex T1", "5_51_2 int _Type 1", "1_7_0 draw pass 0 T2"},
                  "膨胀时渲染效果发生异常 Effect=5_2_1; _Thin=-10"},
        ChainCase{"Key522FailingBlurAfterTheCut", "5_2_2", 0, 30, "4_0_3", kBlurThenMask522,
                  "模糊渲染效果发生异常 Effect=5_2_2; _Intensity=30"},
        ChainCase{"Key523FailingBlurNamesTheDoubleFeather", "5_2_3", 0, 2.5, "4_0_3",
                  {"own pass 0 -> T1", "4_0_3 tex _InputTex T1", "4_0_3 draw pass 0 T2", "5_51_2 tex _InputTexMask T2",
                   "5_51_2 int _Type 1", "5_51_2 draw pass 0 out"},
                  "模糊渲染效果发生异常 Effect=5_2_3; _Intensity=2.5"},
        ChainCase{"Key521FailingBlurAfterDilation", "5_2_1", -1, 30, "4_0_1", kDilateBlurMask521,
                  "模糊渲染效果发生异常 Effect=5_2_1; _Intensity=30"},
        ChainCase{"Key520CropMaskStatusIsNotExamined", "5_2_0", 1, 0, "5_51_0", kMaskAfterDilation520, ""},
        ChainCase{"Key524NothingRefinedIsOnePass", "5_2_4", 0, 0, "", {"own pass 0 -> out"}, ""},
        ChainCase{"Key524ThinOnly", "5_2_4", 5, 0, "", kDilateMask524, ""},
        ChainCase{"Key524ThinAndFeather", "5_2_4", 5, 20, "", kDilateBlurMask524, ""},
        ChainCase{"Key524FeatherOnly", "5_2_4", 0, 20, "",
                  {"own pass 0 -> out", "4_6_5 tex _InputTex out", "4_6_5 draw pass 0 T1", "5_51_2 tex _InputTexMask T1",
                   "5_51_2 int _Type 1", "5_51_2 draw pass 0 out"},
                  ""},
        ChainCase{"Key524FailingDilation", "5_2_4", 5, 20, "1_7_5",
                  {"own pass 0 -> out", "1_7_5 tex _InputTex out", "1_7_5 draw pass 0 T1"},
                  "膨胀时渲染效果发生异常 Effect=5_2_4; _Thin=-10"},
        ChainCase{"Key524FailingCropMask", "5_2_4", 1, 0, "5_51_2",
                  {"own pass 0 -> out", "1_7_5 tex _InputTex out", "1_7_5 draw pass 0 T1", "5_51_2 tex _InputTexMask T1",
                   "5_51_2 int _Type 1", "5_51_2 draw pass 0 out"},
                  "根据蒙版抠图时渲染效果发生异常 Effect=5_2_4; _Thin=-2"},
        ChainCase{"Key524BlurStatusIsNotExamined", "5_2_4", 5, 20, "4_6_5", kDilateBlurMask524, ""}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// The crop mask's status is not returned: a failing mask is logged once per effect, naming the key,
// and every render still reports Rendered.
TEST_F(ColorKeyChain, AFailingCropMaskIsLoggedOnceWithTheKey) {
    auto effect = MakeLoaded("5_2_1");
    auto input = MakeTexture(Flat(8, 8, {0, 0, 255, 255}));
    effect->SetupUrlInputValue("_InputTex", Id("_InputTex"), input, "");
    // A thin value other than 0 is needed, or the crop mask would not be drawn and could not fail.
    effect->SetupIntegerValue("_EdgeThin", Id("_EdgeThin"), 1);
    log_.status["5_51_2"] = ETRenderStatus::RenderingError;
    orvik::testing_support::ErrorLogCapture errors;
    // Two renders with the same effect are the point of the test: the second failure must add no
    // further log line, while both still return Rendered.
    for (int i = 0; i < 2; ++i) {
        auto out = MakeTarget(8, 8);
        EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ETRenderStatus::Rendered);
    }
    int mentions = 0;
    for (const auto& line : errors.lines)
        mentions += line.find("Effect=5_2_1") != std::string::npos && line.find("crop mask") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    EXPECT_EQ(effect->HeldTemporaryCount(), 0u);
}

// A feather set back to 0 leaves the blur's intensity alone, and the effect is one pass again.
TEST_F(ColorKeyChain, FeatherBackToZeroIsOnePassAgain) {
    auto effect = MakeLoaded("5_2_2");
    auto input = MakeTexture(Flat(8, 8, {0, 0, 255, 255}));
    effect->SetupUrlInputValue("_InputTex", Id("_InputTex"), input, "");
    // The first value creates and configures the blur; the second must add no call to it, as the
    // expected list confirms.
    effect->SetupDoubleValue("_EdgeFeather", Id("_EdgeFeather"), 30);
    effect->SetupDoubleValue("_EdgeFeather", Id("_EdgeFeather"), 0);
    auto out = MakeTarget(8, 8);
    DrawRecorder rec;
    EXPECT_EQ(effect->DoBlit(0, 0, out, 0), ETRenderStatus::Rendered);
    // The log is not cleared, so the setup calls are part of the list. They were made without an
    // active recorder, carry a draw count of 0 and therefore stand before the own pass.
    EXPECT_EQ(Sequence(&rec, out.get(), input.get()),
              (std::vector<std::string>{"5_51_2 create", "5_51_2 tex _InputTex in", "4_0_3 create", "4_0_3 int _Mode 2",
                                        "4_0_3 double _Intensity 30", "4_0_3 int _BlurImageSize 1", "own pass 0 -> out"}));
}

// ---- matte pixels ------------------------------------------------------------------------------------

// The key as the shaders define it (straight colours in 0..1): distance of the colour from the
// key, the matte, fringe removal and inversion. `feather` < 0: the tolerance matte of 5_2_0 …
// 5_2_4 (distance in 8-bit levels, keyed within tol + 0.5; soft with fade: (d - tol) / (tol + 1));
// otherwise the threshold / feather ramp of 5_2_5 on the distance in 0..1.
struct KeyModel {
    // The two measures can disagree. A difference of 60 levels in one channel counts as 60 by the
    // largest difference, but as 60 / √3 ≈ 34.6 by the root mean square. With a tolerance of 35
    // the first keeps the pixel and the second keys it out.
    bool rms;              // root mean square channel difference, else the largest difference
    std::array<double, 3> key;
    double tolerance;      // levels, or 5_2_5's threshold
    // A negative value selects the tolerance matte, so 0 or more selects the ramp of 5_2_5.
    double feather = -1;   // 5_2_5 only
    bool fade = false, invert = false;
};

// The expected pixel, or nothing when the distance sits within `slack` of a hard matte's edge.
bool KeyedReference(const KeyModel& k, const Image& in, int x, int y, std::array<double, 4>& want) {
    // Input levels become 0 … 1 here, the scale in which the key is also given.
    double c[4];
    for (int i = 0; i < 4; ++i) c[i] = in.at(x, y, i) / 255.0;
    double sq = 0, mx = 0;
    for (int i = 0; i < 3; ++i) {
        sq += (c[i] - k.key[i]) * (c[i] - k.key[i]);
        mx = std::max(mx, std::abs(c[i] - k.key[i]));
    }
    double m;
    if (k.feather >= 0) {
        // With the defaults 0.1 and 0.05 a distance of 0.125 gives (0.125 - 0.1) / 0.05 = 0.5.
        // Anything up to 0.1 is fully keyed and anything from 0.15 on is kept whole.
        m = std::clamp((std::sqrt(sq / 3) - k.tolerance) / k.feather, 0.0, 1.0);
    } else {
        const double d = (k.rms ? std::sqrt(sq / 3) : mx) * 255.0;
        if (k.fade) {
            // A tolerance of 30 and a distance of 45.5 give 15.5 / 31 = 0.5. The + 1 also keeps
            // the divisor above 0 when the tolerance is 0.
            m = std::clamp((d - k.tolerance) / (k.tolerance + 1), 0.0, 1.0);
        } else {
            // On a hard edge a tiny rounding difference flips the pixel between 0 and 1, so such a
            // pixel has no dependable expectation. For a tolerance of 40.3 the edge lies at 40.8.
            if (std::abs(d - (k.tolerance + 0.5)) < 0.02) return false;
            // Whole levels up to the tolerance are keyed out: at 40 a distance of 40 gives 0, and
            // 41 gives 1.
            m = d < k.tolerance + 0.5 ? 0.0 : 1.0;
        }
    }
    for (int i = 0; i < 3; ++i) {
        want[i] = c[i];
        // Undoes the mixing c = m × colour + (1 - m) × key. With m = 0.5, a key channel of 1 and c
        // = 0.6 the result is (0.6 - 0.5) / 0.5 = 0.2. The bounds on m also rule out a division by
        // 0, and an inverted key leaves the colour as it was.
        if (k.fade && !k.invert && m > 0 && m < 1) want[i] = std::clamp((c[i] - (1 - m) * k.key[i]) / m, 0.0, 1.0);
    }
    // The inversion follows the fringe removal, which needs the matte as it was before being
    // turned round.
    if (k.invert) m = 1 - m;
    // The matte scales the input's own alpha, so a pixel that was half transparent and is kept
    // stays half transparent.
    want[3] = c[3] * m;
    return true;
}

// Colours spread about a key colour: channel distances 0 … ~100 levels, alphas below 1 too.
Image SpreadAbout(std::array<int, 3> key) {
    return MakeImage(16, 16, [key](int x, int y) -> std::array<int, 4> {
        // Red moves by up to 90 levels, green by up to 75 and blue by up to 63. The steps differ
        // between channels, so the largest difference and the root mean square give clearly
        // different values over the image.
        const int dr = x * 6, dg = y * 5, db = ((x + y) % 8) * 9;
        // Each channel moves away from the nearer end of its range, so it cannot leave 0 … 255:
        // 255 goes down to 165 at most, and 0 goes up to 90.
        auto toward = [](int k, int d) { return k >= 128 ? k - d : k + d; };
        return {toward(key[0], dr), toward(key[1], dg), toward(key[2], db), 255 - (x % 4) * 30};
    });
}

// Alpha, and colour premultiplied by alpha, within 1 level of the reference (where a pixel is
// all but transparent its straight colour carries no information); pixels on a hard edge are
// left out (few).
void ExpectKeyed(const Image& got, const Image& in, const KeyModel& k) {
    int skipped = 0, misses = 0, transparent = 0, opaque = 0;
    for (int y = 0; y < in.h; ++y)
        for (int x = 0; x < in.w; ++x) {
            std::array<double, 4> want{};
            if (!KeyedReference(k, in, x, y, want)) {
                ++skipped;
                continue;
            }
            // Counts pixels that are keyed out altogether. The comparison with 0 is exact because
            // the reference clamps its matte.
            transparent += want[3] == 0;
            // "Opaque" here means that the pixel keeps the alpha it came with, even if that alpha
            // is below 255. The equality is exact, since a matte of 1 leaves the same quotient
            // unchanged.
            opaque += want[3] == in.at(x, y, 3) / 255.0 && want[3] > 0;
            for (int c = 0; c < 4; ++c) {
                // Colour is weighted by alpha on both sides before comparing. A rounding error in
                // a nearly invisible pixel then counts as little as it can be seen.
                const double gotValue = c == 3 ? got.at(x, y, 3) : got.at(x, y, c) * (got.at(x, y, 3) / 255.0);
                const double wantValue = (c == 3 ? want[3] : want[c] * want[3]) * 255.0;
                // The difference is tested first, so misses rises for real misses alone. Five are
                // described in full and the rest just counted, which keeps the output readable.
                if (std::abs(gotValue - wantValue) > 1.0 && ++misses <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << c << ": got " << gotValue
                                  << ", want " << wantValue << " (premultiplied)";
            }
        }
    EXPECT_EQ(misses, 0);
    // Too many skipped pixels would empty the comparison of meaning, so their number is limited as
    // well.
    EXPECT_LE(skipped, 4);
    // The fixture must show both sides of the key, or the comparison proves little.
    EXPECT_GT(transparent, 0);
    EXPECT_GT(opaque, 0);
}

struct PixelCase {
    const char* name;
    const char* key;
    std::array<int, 3> keyColor;
    double tolerance;  // "_ColorTolerance" or "_Threshold"
    // The -1 is copied in spirit by the model's default, where a negative feather selects the
    // tolerance formula.
    double feather;    // "_Feather" (5_2_5); -1 for the tolerance keys
    // Leaving a switch unset lets the schema's default apply, which a separate value of 0 would
    // not exercise.
    int fade, invert;  // -1: not set
    // The key inside the model is left blank in the table, and the test fills it from keyColor, so
    // the colour is written once per case.
    KeyModel model;
};
void PrintTo(const PixelCase& c, std::ostream* os) { *os << c.name; }

class ColorKeyPixels : public ColorKeyChain, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(ColorKeyPixels, MatteMatchesTheKeyReference) {
    const PixelCase& c = GetParam();
    auto effect = MakeLoaded(c.key);
    // The colour's alpha is 0, as in the schema's defaults; the comparison in the reference uses
    // the three colour channels.
    const orvik::Color keyColor(c.keyColor[0] / 255.0f, c.keyColor[1] / 255.0f, c.keyColor[2] / 255.0f, 0.0f);
    effect->UpdateEffectParameterAsync(Param("_KeyColor", ETParamType::Color, keyColor));
    const std::string key = c.key;
    // Decides the type of the tolerance, which is an integer parameter in these two versions.
    const bool integers = key == "5_2_0" || key == "5_2_1";
    if (key == "5_2_5") {
        SetDouble(*effect, "_Threshold", c.tolerance);
        SetDouble(*effect, "_Feather", c.feather);
    } else if (integers) {
        SetInt(*effect, "_ColorTolerance", static_cast<std::int32_t>(c.tolerance));
    } else {
        SetDouble(*effect, "_ColorTolerance", c.tolerance);
    }
    if (c.fade >= 0) SetInt(*effect, "_Fade", c.fade);
    if (c.invert >= 0) SetInt(*effect, "_Invert", c.invert);
    // The picture is built round the case's own key colour, so each case has pixels on both sides
    // of its tolerance.
    const Image in = SpreadAbout(c.keyColor);
    DrawRecorder rec;
    const Image got = RenderRoot(*effect, in);
    // No edge value was set, so both stay 0 and no child is drawn. The pixels compared come from
    // the own shader alone.
    EXPECT_EQ(rec.size(), 1u);  // one pass, nothing refined
    KeyModel model = c.model;
    for (int i = 0; i < 3; ++i) model.key[i] = c.keyColor[i] / 255.0;
    ExpectKeyed(got, in, model);
}

// The first model field tells the measure: the 5_2_0, 5_2_1 and 5_2_2 rows use the largest
// difference, the other rows the root mean square. The 5_2_4 row switches fade and invert on in
// the effect but not in the model, since they do not reach its own pass.
INSTANTIATE_TEST_SUITE_P(
    ColorKeys, ColorKeyPixels,
    ::testing::Values(
        PixelCase{"Key520LargestDifference", "5_2_0", {0, 0, 255}, 40, -1, -1, -1, {false, {}, 40}},
        PixelCase{"Key521Fade", "5_2_1", {0, 0, 255}, 30, -1, 1, 0, {false, {}, 30, -1, true, false}},
        PixelCase{"Key521Invert", "5_2_1", {0, 0, 255}, 40, -1, 0, 1, {false, {}, 40, -1, false, true}},
        PixelCase{"Key522FractionalTolerance", "5_2_2", {0, 255, 0}, 40.3, -1, 0, 0, {false, {}, 40.3}},
        PixelCase{"Key522FadeInverted", "5_2_2", {0, 255, 0}, 20, -1, 1, 1, {false, {}, 20, -1, true, true}},
        PixelCase{"Key523RootMeanSquare", "5_2_3", {0, 0, 255}, 35, -1, 0, 0, {true, {}, 35}},
        // 5_2_4's switches belong to its crop mask, which is not drawn: pass 0 alone.
        PixelCase{"Key524SwitchesDoNotTouchThePass", "5_2_4", {0, 255, 0}, 35, -1, 1, 1, {true, {}, 35}},
        PixelCase{"Key525Defaults", "5_2_5", {0, 255, 0}, 0.1, 0.05, -1, -1, {true, {}, 0.1, 0.05}},
        PixelCase{"Key525WideFeatherFade", "5_2_5", {0, 0, 255}, 0.05, 0.2, 1, 0, {true, {}, 0.05, 0.2, true, false}},
        PixelCase{"Key525Invert", "5_2_5", {0, 255, 0}, 0.1, 0.1, 0, 1, {true, {}, 0.1, 0.1, false, true}}),
    [](const ::testing::TestParamInfo<PixelCase>& info) { return std::string(info.param.name); });

// The single-pass key at its defaults clears a green backdrop and keeps a red square as it is.
TEST(ColorKeySinglePass, ClearsGreenBackdropKeepsRedSquare) {
    // No parameter is set, so this covers the schema defaults: key green, threshold 0.1, feather
    // 0.05. Red lies √(2/3) ≈ 0.82 away and is kept whole; green lies at 0 and vanishes.
    auto effect = MakeLoaded("5_2_5");
    const Image in = MakeImage(16, 16, [](int x, int y) -> std::array<int, 4> {
        const bool square = x >= 5 && x < 11 && y >= 5 && y < 11;
        return square ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 255, 0, 255};
    });
    const Image got = RenderRoot(*effect, in);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool square = x >= 5 && x < 11 && y >= 5 && y < 11;
            ASSERT_EQ(got.at(x, y, 3), square ? 255 : 0) << x << ", " << y;
            // The colour is compared where the pixel is visible. Under an alpha of 0 it is left
            // open.
            if (square) {
                ASSERT_EQ(got.at(x, y, 0), 255);
                ASSERT_EQ(got.at(x, y, 1), 0);
            }
        }
}

}  // namespace

// ---- the refined matte with the real children ---------------------------------------------------------

namespace {

// A red square [lo, hi) x [lo, hi) on the key colour blue, opaque.
Image RedSquareOnBlue(int size, int lo, int hi) {
    // The backdrop is the default key colour of the refined versions, which is why the tests using
    // this picture do not set "_KeyColor". The upper bound hi lies outside the square.
    return MakeImage(size, size, [=](int x, int y) -> std::array<int, 4> {
        const bool in = x >= lo && x < hi && y >= lo && y < hi;
        return in ? std::array<int, 4>{255, 0, 0, 255} : std::array<int, 4>{0, 0, 255, 255};
    });
}

std::shared_ptr<ET::ETEffect> RefinedKey(const std::string& key, int edgeThin, double edgeFeather) {
    auto effect = MakeLoaded(key);
    // Tolerance and feather go through the integer parameters for these two versions and through
    // the double ones for the rest, matching their schemas. With a tolerance of 10 the blue
    // backdrop is at distance 0 and the red square far beyond it, so the unrefined matte is a
    // clean square.
    if (key == "5_2_0" || key == "5_2_1") {
        SetInt(*effect, "_ColorTolerance", 10);
        SetInt(*effect, "_EdgeFeather", static_cast<std::int32_t>(edgeFeather));
    } else {
        SetDouble(*effect, "_ColorTolerance", 10);
        SetDouble(*effect, "_EdgeFeather", edgeFeather);
    }
    SetInt(*effect, "_EdgeThin", edgeThin);
    return effect;
}

}  // namespace

// 1_7_0 takes thin = -2 x "_EdgeThin" pixels: the matte's square shrinks or grows by that much on
// every side and the crop mask cuts the unkeyed input by it (the grown ring shows the backdrop).
TEST(ColorKeyRefinedPixels, EdgeThinShrinksOrGrowsTheMatteByTwicePixels) {
    struct Case {
        const char* key;
        int edgeThin;
        int lo, hi;  // the opaque square after refinement
    };
    // The square starts as [8, 16). An edge value of 1 takes 2 pixels off each side and leaves
    // [10, 14), -1 adds 2 and gives [6, 18), and -2 adds 4 and gives [4, 20). A value of 2 takes 4
    // from each side and leaves [12, 12), an empty range, so the whole image must be transparent.
    const Case cases[] = {{"5_2_0", 1, 10, 14}, {"5_2_0", -1, 6, 18}, {"5_2_2", 2, 12, 12}, {"5_2_1", -2, 4, 20}};
    // The 24 pixel image leaves room for the largest growth, 4 pixels on each side, without
    // touching the border.
    const Image in = RedSquareOnBlue(24, 8, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " _EdgeThin " + std::to_string(c.edgeThin));
        auto effect = RefinedKey(c.key, c.edgeThin, 0);
        const Image got = RenderRoot(*effect, in);
        int misses = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                const bool kept = x >= c.lo && x < c.hi && y >= c.lo && y < c.hi;
                bool ok = got.at(x, y, 3) == (kept ? 255 : 0);
                // Kept pixels must show the input's colour unchanged. In a grown ring that is the
                // blue backdrop, because the mask cuts the unkeyed input.
                for (int ch = 0; kept && ch < 3; ++ch) ok = ok && got.at(x, y, ch) == in.at(x, y, ch);
                if (!ok && ++misses <= 3) ADD_FAILURE() << "pixel " << x << ", " << y << " alpha " << int(got.at(x, y, 3));
            }
        EXPECT_EQ(misses, 0);
    }
}

// A feathered edge: the matte's alpha falls from the solid centre to the keyed-out corner through
// intermediate values, steadily and the same on both sides; the colour stays the input's.
TEST(ColorKeyRefinedPixels, EdgeFeatherSoftensTheMatteSymmetrically) {
    struct Case {
        const char* key;
        int edgeThin;
        double edgeFeather;
    };
    // The cases cover a blur alone and a blur after dilation or erosion, in both kinds of chain.
    // -2 grows the matte before it is blurred, and 1 thins it.
    const Case cases[] = {{"5_2_2", 0, 30}, {"5_2_0", 0, 30}, {"5_2_4", 0, 20}, {"5_2_4", -2, 20}, {"5_2_3", 1, 40}};
    // The square is 160 pixels wide with 160 pixels of backdrop on each side. That leaves the
    // centre solid and the corner fully keyed out even after the blur.
    constexpr int kSize = 480, kLo = 160, kHi = 320;
    const Image in = RedSquareOnBlue(kSize, kLo, kHi);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " _EdgeThin " + std::to_string(c.edgeThin) + " _EdgeFeather " +
                     std::to_string(c.edgeFeather));
        auto effect = RefinedKey(c.key, c.edgeThin, c.edgeFeather);
        const Image got = RenderRoot(*effect, in);
        const int mid = kSize / 2;
        // The centre must stay fully opaque and red, and the corner fully transparent, before the
        // edge between them is looked at.
        EXPECT_EQ(got.at(mid, mid, 3), 255);
        EXPECT_EQ(got.at(mid, mid, 0), 255);
        EXPECT_EQ(got.at(2, 2, 3), 0);
        int soft = 0;
        // Walks along the middle row from the left border to the centre, so it crosses the
        // square's left edge once.
        for (int x = 1; x <= mid; ++x) {
            const int a = got.at(x, mid, 3);
            soft += a > 0 && a < 255;
            // Alpha must not drop on the way to the centre; one level is allowed for rounding.
            EXPECT_GE(a + 1, got.at(x - 1, mid, 3)) << "alpha falls towards the centre at x = " << x;
            // Column x is compared with its mirror image, 479 - x. Two levels of difference are
            // tolerated, so a blur that shifts the matte sideways would fail.
            EXPECT_NEAR(a, got.at(kSize - 1 - x, mid, 3), 2) << "left and right differ at x = " << x;
            if (a > 0) {
                // Wherever it shows, the colour is the input's: red inside, the backdrop outside.
                EXPECT_EQ(got.at(x, mid, 0), in.at(x, mid, 0)) << x;
                EXPECT_EQ(got.at(x, mid, 2), in.at(x, mid, 2)) << x;
            }
        }
        // A hard edge has no intermediate values in this row. Asking for at least three shows that
        // the blur really reached the result.
        EXPECT_GE(soft, 3) << "the edge is not feathered";
    }
}

}  // namespace color_key_test
