// RGB glitch 9_11_0 / 9_11_1 / 9_11_2: schemas, the setters that translate and forward to the
// displacement and split children, SetupParams in argument order, the speed table against the own
// keyframes, the child chain with its targets (with and without R8 render textures), the
// displacement strengths by output size, and the picture moved and split by the real children.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_5_fractalNoiseBase.h"
#include "effects/library/cat9_composite/glitch/9_11_RGBFault/ETRGBFaultEffects.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/math/Vector.h"
#include "support/ChildStandIn.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/TextureFormatOverride.h"

namespace rgb_fault_test {
namespace {

using namespace efftest;
using ET::ETParamType;
using F = ET::ETShaderFactory;
using SpeedMap = ET::ETRGBFaultBase::SpeedMap;
using orvik::gpu::GraphicsFormat;

std::vector<ParamSpec> FaultRows(bool later) {
    std::vector<ParamSpec> rows = {
        {"_InputTex", ETParamType::RetainInput, "null", "输入"},
        {"_InputTex1", ETParamType::UrlInput, "null", "噪声图"},
        {"_Intensity", ETParamType::Vector4, "(5, 5, 0, 0)", "强度"},
        DoubleSlider("_Iterations", "6", "复杂度", 0, 6),
        DoubleSlider("_Angle", "0", "角度", 0, 360),
        {"_Style", ETParamType::Int, "0", "拼贴方式", Style::List, 0, 0, {{"镜像", "0"}, {"正常", "1"}, {"无拼贴", "2"}}},
        DoubleSlider("_Strength", "0.12", "RGB分离", -1, 1),
        DoubleSlider("_Scale", "1.1711711883544922", "大小", 0.2, 10),
        {"_Stretch", ETParamType::Vector4, "(2.1521523, 0.7787788, 0, 0)", "拉伸1"},
        DoubleSlider("_Speed", "0.01", "速度", 0, 10),
        DoubleSlider("_Phase", "0.129", "初始值", 0, 100)};
    if (later) {
        rows.push_back({"_Mode", ETParamType::Int, "0", "模式", Style::List, 0, 0,
                        {{"R", "0"}, {"G", "1"}, {"B", "2"}, {"正常", "3"}}});
        rows.push_back(DoubleSlider("_Threshold", "0.5", "阈值", 0, 1));
        rows.push_back(DoubleSlider("_Brightness", "-0.3", "亮度", -1, 1));
        rows.push_back(DoubleSlider("_Contrast", "1", "对比度", -1, 1));
    }
    return rows;
}

class RGBFaultSchema : public ::testing::TestWithParam<KeySpec> {};
TEST_P(RGBFaultSchema, KeyCreatesItsClassWithSchemaDescriptionAndVersion) { ExpectKeySpec(GetParam()); }
INSTANTIATE_TEST_SUITE_P(
    RGBFault, RGBFaultSchema,
    ::testing::Values(KeySpec{"9_11_0", &ET::ETEffect_9_11_0_RGBFault::GetEffectDescription, "<9_11_0>[RGB故障]",
                              20210413, FaultRows(false)},
                      KeySpec{"9_11_1", &ET::ETEffect_9_11_1_RGBFault::GetEffectDescription, "<9_11_1>[RGB故障2.0]",
                              20230723, FaultRows(true)},
                      KeySpec{"9_11_2", &ET::ETEffect_9_11_2_RGBFault::GetEffectDescription,
                              "<9_11_2>[RGB故障2.0][使用优化后的RGB分离算法]", 20230723, FaultRows(true)}),
    KeySpecName);

// The displacement and split children of each version.
struct Children {
    const char* displace;
    const char* split;
};
Children ChildrenOf(const std::string& key) {
    if (key == "9_11_0") return {"1_22_1", "3_40_0"};
    if (key == "9_11_1") return {"1_22_2", "3_40_2"};
    return {"1_22_2", "3_40_4"};
}

// Stand-ins for the displacement ("disp") and the split ("split") of a version, logging into one
// log, while the value lives. The noise stays the real one (the look drives it through its class).
struct StandIns {
    std::shared_ptr<childstandin::CallLog> log = std::make_shared<childstandin::CallLog>();
    std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration> disp, split;
    explicit StandIns(const std::string& key, ET::ETRenderStatus splitStatus = ET::ETRenderStatus::Rendered) {
        const Children c = ChildrenOf(key);
        disp = childstandin::BindStandIn(c.displace, "disp", log, ET::ETRenderStatus::Rendered);
        split = childstandin::BindStandIn(c.split, "split", log, splitStatus);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& e : log->entries) t.push_back(e.text);
        return t;
    }
};

void SetVector(ET::ETEffect& e, const std::string& key, const orvik::Vector4& v) {
    e.UpdateEffectParameterAsync(Param(key, ETParamType::Vector4, v));
}

// Frame `frame` of a 30 fps clip of `total` frames in which the look's "_Speed" has the keyframes
// `speed` (read on every call, so changing the map changes the keyframes).
void SetClipFrame(ET::ETEffect& e, std::int64_t frame, std::int64_t total, KeyFrames speed) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = 30;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = total;
    ctx.GetAllKeyFramesByParam = [speed](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        if (asked == "_Speed")
            for (const auto& [i, v] : *speed) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

// A look of the key as a host layer holds it: frame 2 of a 10-frame clip with a constant speed
// keyframed, and a noise picture given for "_InputTex1".
std::shared_ptr<ET::ETRGBFaultBase> MakeFault(const std::string& key) {
    auto e = std::dynamic_pointer_cast<ET::ETRGBFaultBase>(MakeLoaded(key));
    if (!e) throw std::runtime_error(key + " is not an RGB glitch");
    SetClipFrame(*e, 2, 10, ConstantKeyFrames(0.01, 10));
    SetTexture(*e, "_InputTex1", MakeTexture(MakeImage(8, 8, [](int x, int y) -> std::array<int, 4> {
                   const int v = (x * 37 + y * 91) % 256;
                   return {v, v, v, 255};
               })));
    return e;
}

// ---- setters ---------------------------------------------------------------------------------

// "_Style" is translated (0 -> 2, 2 -> 3, others unchanged) for the displacement and kept so;
// "_Mode" goes to the displacement unchanged in 9_11_1/2 only; "_Strength" goes to the split,
// "_Threshold" too in 9_11_1/2; everything else stays with the look.
TEST(RGBFault, SettersTranslateAndForwardToTheirChildren) {
    struct Case {
        const char* key;
        bool integer;
        const char* param;
        double value;
        std::vector<std::string> forwarded;
        double stored;
    };
    const Case cases[] = {
        {"9_11_0", true, "_Style", 0, {"disp.Int _Style=2"}, 2},
        {"9_11_1", true, "_Style", 1, {"disp.Int _Style=1"}, 1},
        {"9_11_2", true, "_Style", 2, {"disp.Int _Style=3"}, 3},
        {"9_11_0", true, "_Style", 3, {"disp.Int _Style=3"}, 3},
        {"9_11_1", true, "_Style", -1, {"disp.Int _Style=-1"}, -1},
        {"9_11_1", true, "_Mode", 2, {"disp.Int _Mode=2"}, 2},
        {"9_11_2", true, "_Mode", 3, {"disp.Int _Mode=3"}, 3},
        {"9_11_0", true, "_Mode", 2, {}, 2},
        {"9_11_0", false, "_Strength", 0.25, {"split.Double _Strength=0.25"}, 0.25},
        {"9_11_2", false, "_Strength", -0.5, {"split.Double _Strength=-0.5"}, -0.5},
        {"9_11_1", false, "_Threshold", 0.7, {"split.Double _Threshold=0.7"}, 0.7},
        {"9_11_2", false, "_Threshold", 0.2, {"split.Double _Threshold=0.2"}, 0.2},
        {"9_11_0", false, "_Threshold", 0.7, {}, 0.7},
        {"9_11_1", false, "_Scale", 3, {}, 3},
        {"9_11_2", false, "_Brightness", 0.4, {}, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.param + " " + std::to_string(c.value));
        StandIns kids(c.key);
        auto e = MakeFault(c.key);
        const int id = orvik::gpu::Shader::PropertyToID(c.param);
        if (c.integer) {
            e->SetupIntegerValue(c.param, id, static_cast<std::int32_t>(c.value));
            EXPECT_EQ(e->GetMatInteger(id), static_cast<std::int32_t>(c.stored));
        } else {
            e->SetupDoubleValue(c.param, id, c.value);
            EXPECT_FLOAT_EQ(e->GetMatFloat(id), static_cast<float>(c.stored));
        }
        EXPECT_EQ(kids.Texts(), c.forwarded);
        // Forwarded under the same id: the child's material holds the value.
        if (!c.forwarded.empty()) {
            auto child = c.forwarded[0].rfind("disp", 0) == 0 ? e->DisplaceEffect() : e->SplitEffect();
            if (c.integer) EXPECT_EQ(child->GetMatInteger(id), static_cast<std::int32_t>(c.stored));
            else EXPECT_FLOAT_EQ(child->GetMatFloat(id), static_cast<float>(c.stored));
        }
    }
}

// ---- SetupParams -------------------------------------------------------------------------------

// The look's own setters as they are called, in order. The vectors go to ETEffect's own setter
// directly, past these overrides, so no "Vector4" line may appear.
template <class Base>
class SetterLog : public Base {
public:
    std::vector<std::string> calls;
    void SetupDoubleValue(const std::string& key, std::int32_t id, double value) override {
        calls.push_back("Double " + key + "=" + childstandin::Num(value));
        Base::SetupDoubleValue(key, id, value);
    }
    void SetupIntegerValue(const std::string& key, std::int32_t id, std::int32_t value) override {
        calls.push_back("Int " + key + "=" + std::to_string(value));
        Base::SetupIntegerValue(key, id, value);
    }
    void SetupVector4Value(const std::string& key, std::int32_t id, const orvik::Vector4& value) override {
        calls.push_back("Vector4 " + key);
        Base::SetupVector4Value(key, id, value);
    }
    void SetupUrlInputValue(const std::string& key, std::int32_t id, const ET::ETEffect::TexturePtr& value,
                            const std::string& name) override {
        calls.push_back("Url " + key);
        Base::SetupUrlInputValue(key, id, value, name);
    }
};

// Named as the classes they log, so their shader and key are the real ones.
class ETEffect_9_11_0_RGBFault final : public SetterLog<ET::ETEffect_9_11_0_RGBFault> {};
class ETEffect_9_11_1_RGBFault final : public SetterLog<ET::ETEffect_9_11_1_RGBFault> {};
class ETEffect_9_11_2_RGBFault final : public SetterLog<ET::ETEffect_9_11_2_RGBFault> {};

const std::vector<std::string> kElevenCalls = {"Url _InputTex",        "Url _InputTex1",      "Double _Iterations=3",
                                               "Double _Angle=30",     "Int _Style=0",        "Double _Strength=0.2",
                                               "Double _Scale=2.5",    "Double _Phase=7"};
const std::vector<std::string> kElevenForwarded = {"disp.Int _Style=2", "split.Double _Strength=0.2"};

template <class Logged>
void ExpectElevenStored(Logged& e, const ET::ETEffect::TexturePtr& in, const ET::ETEffect::TexturePtr& noise) {
    EXPECT_EQ(e.GetMatTexture(F::P_InputTex), in);
    EXPECT_EQ(e.GetMatTexture(F::P_InputTex1), noise);
    const orvik::Vector4 i = e.GetMatVector(F::P_Intensity), s = e.GetMatVector(F::P_Stretch);
    EXPECT_FLOAT_EQ(i.x, 4);
    EXPECT_FLOAT_EQ(i.y, -6);
    EXPECT_FLOAT_EQ(s.x, 1.5f);
    EXPECT_FLOAT_EQ(s.y, 0.25f);
    EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Iterations), 3);
    EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Angle), 30);
    EXPECT_EQ(e.GetMatInteger(F::P_Style), 2);
    EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Strength), 0.2f);
    EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Scale), 2.5f);
    EXPECT_FLOAT_EQ(e.GetMatFloat(F::P_Phase), 7);
}

TEST(RGBFault, ElevenArgumentSetupParamsSetsInArgumentOrderAndKeepsTheTable) {
    auto in = MakeTexture(Flat(4, 4, {10, 20, 30, 255}));
    auto noise = MakeTexture(Flat(4, 4, {90, 90, 90, 255}));
    const SpeedMap table{{0, 0.5}, {1, 0.75}, {2, 2.0}};
    auto check = [&](auto e, const char* key) {
        SCOPED_TRACE(key);
        e->SetupParams(in, noise, {4, -6, 0, 0}, 3, 30, 0, 0.2, 2.5, {1.5f, 0.25f, 0, 0}, 7, table);
        EXPECT_EQ(e->calls, kElevenCalls);
        ExpectElevenStored(*e, in, noise);
        ASSERT_TRUE(e->SpeedTable());
        EXPECT_EQ(*e->SpeedTable(), table);
        // A call without a table drops the kept one.
        e->SetupParams(in, noise, {4, -6, 0, 0}, 3, 30, 0, 0.2, 2.5, {1.5f, 0.25f, 0, 0}, 7, std::nullopt);
        EXPECT_FALSE(e->SpeedTable());
    };
    {
        StandIns kids("9_11_0");
        check(ET::ETEffect::New<ETEffect_9_11_0_RGBFault>(), "9_11_0");
        std::vector<std::string> twice = kElevenForwarded;
        twice.insert(twice.end(), kElevenForwarded.begin(), kElevenForwarded.end());
        EXPECT_EQ(kids.Texts(), twice);
    }
    {
        StandIns kids("9_11_1");
        check(ET::ETEffect::New<ETEffect_9_11_1_RGBFault>(), "9_11_1");
    }
}

TEST(RGBFault, FifteenArgumentSetupParamsAddsModeThresholdBrightnessAndContrastAfterTheTable) {
    StandIns kids("9_11_2");
    auto e = ET::ETEffect::New<ETEffect_9_11_2_RGBFault>();
    auto in = MakeTexture(Flat(4, 4, {10, 20, 30, 255}));
    auto noise = MakeTexture(Flat(4, 4, {90, 90, 90, 255}));
    const SpeedMap table{{0, 1.0}, {1, 3.0}};
    e->SetupParams(in, noise, {4, -6, 0, 0}, 3, 30, 0, 0.2, 2.5, {1.5f, 0.25f, 0, 0}, 7, table, 2, 0.4, -0.1, 0.6);
    std::vector<std::string> want = kElevenCalls;
    for (const char* s : {"Int _Mode=2", "Double _Threshold=0.4", "Double _Brightness=-0.1", "Double _Contrast=0.6"})
        want.push_back(s);
    EXPECT_EQ(e->calls, want);
    EXPECT_EQ(kids.Texts(), (std::vector<std::string>{"disp.Int _Style=2", "split.Double _Strength=0.2",
                                                      "disp.Int _Mode=2", "split.Double _Threshold=0.4"}));
    ExpectElevenStored(*e, in, noise);
    EXPECT_EQ(e->GetMatInteger(F::P_Mode), 2);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Threshold), 0.4f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Brightness), -0.1f);
    EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Contrast), 0.6f);
    ASSERT_TRUE(e->SpeedTable());
    EXPECT_EQ(*e->SpeedTable(), table);
}

// ---- the chain -----------------------------------------------------------------------------------

// An opaque picture in a render texture (the noise child draws over its input as a render texture).
std::shared_ptr<orvik::gpu::RenderTexture> LayerTexture(const Image& img) { return TargetHolding(img); }

Image Stripes(int w, int h) {
    return MakeImage(w, h, [](int x, int y) -> std::array<int, 4> {
        return {(x / 4) % 2 ? 230 : 20, 40 + y * 5, ((x + y) / 3) % 2 ? 200 : 60, 255};
    });
}

// One host render of the look at w x h with stand-ins for the displacement and the split, the
// noise real; the log, the draws, and the textures by role.
struct ChainRun {
    std::vector<std::string> seq;  // the children's calls, textures named in / out / T1, T2 ...
    std::map<std::string, orvik::gpu::RecordedTexture> named;  // T1, T2 ... as first drawn into or bound
    const orvik::gpu::Texture* noiseTarget = nullptr;          // the target of the noise's last draw
    const orvik::gpu::Texture* noiseInput = nullptr;           // the noise's _InputTex at that draw
    orvik::gpu::RecordedTexture noiseTargetInfo, noiseInputInfo;
    size_t noiseDrawsAfterDisplacement = 0;
};

ChainRun RunChain(const std::string& key, int w, int h, const orvik::Vector4& intensity, double iterations = 1) {
    StandIns kids(key);
    auto e = MakeFault(key);
    SetVector(*e, "_Intensity", intensity);
    SetDouble(*e, "_Iterations", iterations);
    auto in = LayerTexture(Stripes(w, h));
    SetTexture(*e, "_InputTex", in);
    auto out = MakeTarget(w, h);
    orvik::gpu::DrawRecorder rec;
    RenderInto(*e, out);  // Rendered (the split's answer), no temporary held

    ChainRun run;
    std::map<const orvik::gpu::Texture*, std::string> names{{in.get(), "in"}, {out.get(), "out"}};
    size_t firstDisp = rec.size();
    for (const auto& entry : kids.log->entries) {
        std::string text = entry.text;
        if (text.rfind("disp.Tex", 0) == 0 && firstDisp == rec.size()) firstDisp = entry.drawsBefore;
        if (entry.texture) {
            auto it = names.find(entry.texture);
            if (it == names.end()) it = names.emplace(entry.texture, "T" + std::to_string(names.size() - 1)).first;
            text += "=" + it->second;
        }
        run.seq.push_back(text);
    }
    const std::string noiseShader = e->NoiseEffect()->ShaderName();
    for (size_t i = 0; i < rec.size(); ++i) {
        const auto& d = rec[i];
        if (d.shader != noiseShader) continue;
        if (i < firstDisp) {
            run.noiseTarget = d.target.id;
            run.noiseTargetInfo = d.target;
        } else {
            ++run.noiseDrawsAfterDisplacement;
        }
    }
    // The noise child's input as its first pass saw it (the render unbinds inputs afterwards).
    for (size_t i = 0; i < firstDisp; ++i)
        if (rec[i].shader == noiseShader) {
            run.noiseInputInfo = rec[i].Texture("_InputTex");
            run.noiseInput = run.noiseInputInfo.id;
            break;
        }
    run.named["in"] = {in.get(), w, h, GraphicsFormat::None};
    run.named["out"] = {out.get(), w, h, GraphicsFormat::None};
    return run;
}

// The full sequence of what the displacement and split are told, from the step lists: the host's
// parameter write first ("_Style" translated and "_Strength" forwarded, then "_Mode" and
// "_Threshold" in 9_11_1/2), then the render.
std::vector<std::string> ExpectedChain(const std::string& key, const std::string& noise, const std::string& temp,
                                       const std::string& k) {
    const bool later = key != "9_11_0";
    std::vector<std::string> seq = {"disp.Int _Style=2", "split.Double _Strength=0.12"};
    if (later) {
        seq.push_back("disp.Int _Mode=0");
        seq.push_back("split.Double _Threshold=0.5");
    }
    for (const std::string& s : std::vector<std::string>{"disp.Tex _InputTex=in", "disp.Tex _InputTexTransform=" + noise,
                                 "disp.Double _IntensityHorizontal=" + k, "disp.Double _IntensityVertical=" + k,
                                 "disp.Draw pass 0=" + temp, "split.Tex _InputTex=" + temp, "split.Int _Type=1",
                                 "split.Int _Mode=0", "split.Double _Angle=0"})
        seq.push_back(s);
    if (later) seq.push_back("split.Tex _InputTexMask=" + noise);
    seq.push_back("split.Draw pass 0=out");
    return seq;
}

TEST(RGBFault, ChildChainInOrderWithItsTargetsWithAndWithoutR8) {
    struct Case {
        const char* key;
        bool r8;
        const char* noise;       // the noise map's name in the sequence
        const char* temp;        // the displaced picture's
        GraphicsFormat noiseFormat;
        bool dummyInput;         // the noise drawn over a 1 x 1 R8 temporary (else over the layer)
    };
    const Case cases[] = {
        {"9_11_0", true, "T1", "T2", GraphicsFormat::R8_UNorm, true},
        {"9_11_0", false, "out", "T1", GraphicsFormat::R8G8B8A8_UNorm, false},
        {"9_11_1", true, "T1", "T2", GraphicsFormat::R8_UNorm, false},
        {"9_11_1", false, "T1", "T2", GraphicsFormat::R8G8B8A8_UNorm, false},
        {"9_11_2", true, "T1", "T2", GraphicsFormat::R8_UNorm, false},
        {"9_11_2", false, "T1", "T2", GraphicsFormat::R8G8B8A8_UNorm, false},
    };
    const int W = 48, H = 36;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.r8 ? " R8" : " no R8"));
        ScopedTextureFormatSupport formats(c.r8);
        // 36 / 1080 x 30 = 1 (9_11_0/1); 36 x 0.00092593 x 30 = 1.0000044 (9_11_2).
        const ChainRun run = RunChain(c.key, W, H, {30, 30, 0, 0});
        const std::string k = std::string(c.key) == "9_11_2" ? "1.0000044" : "1";
        EXPECT_EQ(run.seq, ExpectedChain(c.key, c.noise, c.temp, k));
        // The noise is drawn before the displacement, last into the map the displacement reads.
        ASSERT_NE(run.noiseTarget, nullptr);
        EXPECT_EQ(run.noiseDrawsAfterDisplacement, 0u);
        EXPECT_EQ(run.noiseTargetInfo.width, W);
        EXPECT_EQ(run.noiseTargetInfo.height, H);
        EXPECT_EQ(run.noiseTargetInfo.format, c.noiseFormat);
        if (std::string(c.noise) == "out") EXPECT_EQ(run.noiseTarget, run.named.at("out").id);
        else EXPECT_NE(run.noiseTarget, run.named.at("out").id);
        if (c.dummyInput) {
            EXPECT_EQ(run.noiseInputInfo.width, 1);
            EXPECT_EQ(run.noiseInputInfo.height, 1);
            EXPECT_NE(run.noiseInput, run.named.at("in").id);
        } else {
            EXPECT_EQ(run.noiseInput, run.named.at("in").id);
        }
    }
}

// What the noise child is given: 9_11_0 fixes contrast 2 and brightness -0.3; 9_11_1/2 pass the
// look's contrast and brightness; the rest from the look's values and the fixed anchor and mode.
TEST(RGBFault, NoiseIsSetUpFromTheLooksValues) {
    struct Case {
        const char* key;
        float contrast, brightness0;
    };
    const Case cases[] = {{"9_11_0", 2.0f, -0.3f}, {"9_11_1", 0.7f, 0.45f}, {"9_11_2", -0.2f, -0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto e = MakeFault(c.key);
        SetDouble(*e, "_Angle", 40);
        SetDouble(*e, "_Scale", 2.5);
        SetVector(*e, "_Stretch", {1.5f, 0.5f, 0, 0});
        SetDouble(*e, "_Phase", 9);
        SetDouble(*e, "_Iterations", 2);
        if (std::string(c.key) != "9_11_0") {
            SetDouble(*e, "_Contrast", c.contrast);
            SetDouble(*e, "_Brightness", c.brightness0);
        } else {
            SetDouble(*e, "_Brightness", 0.9);  // 9_11_0 has no such row: not read
        }
        auto in = LayerTexture(Stripes(16, 12));
        SetTexture(*e, "_InputTex", in);
        auto noisePicture = MakeTexture(Stripes(8, 8));
        SetTexture(*e, "_InputTex1", noisePicture);
        auto out = MakeTarget(16, 12);
        orvik::gpu::DrawRecorder rec;
        RenderInto(*e, out);
        const auto draws = rec.DrawsOf(e->NoiseEffect()->ShaderName());
        ASSERT_FALSE(draws.empty());
        const auto& d = draws.front();
        EXPECT_EQ(d.Texture("_InputTex1").id, noisePicture.get());
        EXPECT_EQ(d.Int("_Fade"), 0);
        EXPECT_EQ(d.Int("_Invert"), 0);
        EXPECT_EQ(d.Int("_UseAlpha"), 0);
        EXPECT_FLOAT_EQ(d.Float("_Contrast"), c.contrast);
        EXPECT_FLOAT_EQ(d.Float("_Brightness"), 0.0f);
        EXPECT_FLOAT_EQ(d.Float("_Brightness0"), c.brightness0);
        EXPECT_FLOAT_EQ(d.Float("_Rotation"), 40.0f);
        EXPECT_FLOAT_EQ(d.Float("_Scale"), 2.5f);
        const orvik::Vector4 next = d.Vector("_ScaleNext"), anchor = d.Vector("_Anchor");
        EXPECT_FLOAT_EQ(next.x, 1.5f);
        EXPECT_FLOAT_EQ(next.y, 0.5f);
        EXPECT_FLOAT_EQ(anchor.x, 1.0f);
        EXPECT_FLOAT_EQ(anchor.y, 0.5f);
        EXPECT_FLOAT_EQ(anchor.z, 0.0f);
        EXPECT_FLOAT_EQ(anchor.w, 0.0f);
        EXPECT_EQ(d.Int("_Mode"), 1);
        EXPECT_FLOAT_EQ(d.Float("_Phase"), 9.0f);
    }
}

// Strengths = shorter side / 1080 x _Intensity (9_11_0/1), shorter side x 0.00092593 x _Intensity
// (9_11_2); hand computed.
TEST(RGBFault, DisplacementStrengthsFollowTheShorterSide) {
    struct Case {
        const char* key;
        int w, h;
        orvik::Vector4 intensity;
        const char* horizontal;
        const char* vertical;
    };
    const Case cases[] = {
        {"9_11_0", 1920, 1080, {5, 5, 0, 0}, "5", "5"},
        {"9_11_1", 720, 1280, {5, 5, 0, 0}, "3.333333333", "3.333333333"},
        {"9_11_0", 1080, 1920, {2, -10, 0, 0}, "2", "-10"},
        {"9_11_2", 1920, 1080, {5, 5, 0, 0}, "5.000022", "5.000022"},
        {"9_11_2", 720, 1280, {5, -2, 0, 0}, "3.333348", "-1.3333392"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.w) + "x" + std::to_string(c.h));
        const ChainRun run = RunChain(c.key, c.w, c.h, c.intensity, 0.5);
        auto has = [&](const std::string& s) {
            for (const auto& t : run.seq)
                if (t == s) return true;
            return false;
        };
        EXPECT_TRUE(has(std::string("disp.Double _IntensityHorizontal=") + c.horizontal));
        EXPECT_TRUE(has(std::string("disp.Double _IntensityVertical=") + c.vertical));
    }
}

// ---- the speed table ---------------------------------------------------------------------------

TEST(RGBFault, SpeedFromTheOwnKeyframesUntilSetupParamsGivesATable) {
    for (const char* key : {"9_11_0", "9_11_1"}) {
        SCOPED_TRACE(key);
        auto keyed = std::make_shared<std::map<std::int64_t, double>>(
            std::map<std::int64_t, double>{{0, 1.0}, {1, 2.0}, {2, 4.0}, {3, 8.0}});
        auto fault = MakeFault(key);
        auto e = std::dynamic_pointer_cast<ET::ETEffect_9_11_0_RGBFault>(fault);
        auto e1 = std::dynamic_pointer_cast<ET::ETEffect_9_11_1_RGBFault>(fault);
        SetClipFrame(*fault, 3, 4, keyed);
        EXPECT_EQ(fault->GetSpeedValue(), *keyed);

        auto in = LayerTexture(Stripes(16, 12));
        auto noisePicture = MakeTexture(Stripes(8, 8));
        const SpeedMap table{{0, 0.5}, {1, 0.5}, {2, 0.5}, {3, 0.5}};
        auto setup = [&](std::optional<SpeedMap> t) {
            if (e) e->SetupParams(in, noisePicture, {5, 5, 0, 0}, 2, 0, 0, 0.1, 1, {1, 1, 0, 0}, 0, t);
            if (e1) e1->SetupParams(in, noisePicture, {5, 5, 0, 0}, 2, 0, 0, 0.1, 1, {1, 1, 0, 0}, 0, t);
        };
        setup(table);
        (*keyed)[1] = 100.0;  // keyframing the look's "_Speed" now changes nothing
        EXPECT_EQ(fault->GetSpeedValue(), table);
        auto out = MakeTarget(16, 12);
        fault->DoBlit(3, 3, out, 0);
        ASSERT_TRUE(fault->NoiseEffect()->CacheSpeed());
        EXPECT_EQ(*fault->NoiseEffect()->CacheSpeed(), table);

        setup(std::nullopt);  // no table: the keyframes again
        EXPECT_EQ(fault->GetSpeedValue(), *keyed);
        fault->DoBlit(3, 3, out, 0);
        EXPECT_EQ(*fault->NoiseEffect()->CacheSpeed(), *keyed);
        EXPECT_EQ(fault->HeldTemporaryCount(), 0u);
    }
}

// ---- pictures with the real children --------------------------------------------------------------

// A look as a host layer holds it, with the layer, the displacement strengths and the split
// strength; 9_11_1/2 with the split's mask threshold at 0 (the split shows over the whole map).
std::shared_ptr<ET::ETRGBFaultBase> HostLook(const std::string& key, const Image& layer,
                                             const orvik::Vector4& intensity, double strength) {
    auto e = MakeFault(key);
    SetVector(*e, "_Intensity", intensity);
    SetDouble(*e, "_Strength", strength);
    if (key != "9_11_0") SetDouble(*e, "_Threshold", 0.0);
    SetTexture(*e, "_InputTex", LayerTexture(layer));
    return e;
}

Image Rendered(ET::ETEffect& e, const Image& layer) {
    auto out = MakeTarget(layer.w, layer.h);
    RenderInto(e, out);  // Rendered, no temporary held
    return ReadBack(*out);
}

TEST(RGBFault, EveryKeyMovesAndSplitsThePictureTheSameWayOnEveryRender) {
    const Image fixtures[] = {Stripes(48, 32), GradientFixture()};
    for (bool r8 : {true, false})
        for (const char* key : {"9_11_0", "9_11_1", "9_11_2"})
            for (const Image& layer : fixtures) {
                SCOPED_TRACE(std::string(key) + (r8 ? " R8 " : " no R8 ") + std::to_string(layer.w));
                ScopedTextureFormatSupport formats(r8);
                // Strengths wide enough to move whole pixels at this size.
                auto movingLook = HostLook(key, layer, {900, 900, 0, 0}, 0.0);
                const Image moved = Rendered(*movingLook, layer);
                const Image still = Rendered(*HostLook(key, layer, {0, 0, 0, 0}, 0.0), layer);
                const Image split = Rendered(*HostLook(key, layer, {0, 0, 0, 0}, 0.3), layer);
                EXPECT_GT(MaxDifference(moved, still), 20) << "the noise map moves the picture";
                EXPECT_GT(MaxDifference(split, still), 20) << "the channels are split apart";
                EXPECT_GT(MaxDifference(moved, layer), 20);
                EXPECT_GT(MaxDifference(moved, Flat(layer.w, layer.h, {0, 0, 0, 0})), 100) << "a picture, not empty";
                // One frame rendered again by the same instance and by another gives one picture.
                EXPECT_EQ(MaxDifference(Rendered(*movingLook, layer), moved), 0);
                EXPECT_EQ(MaxDifference(Rendered(*HostLook(key, layer, {900, 900, 0, 0}, 0.0), layer), moved), 0);
            }
}

// At the default threshold 0.5 the split shows where the noise map reaches 0.5 and keeps the
// unsplit picture elsewhere, on a device that renders R8 (the map an R8 temporary, measured by its
// red channel) as on one that does not (an RGBA8 grey map, measured by luma x alpha). Each pixel is
// either the whole split's (threshold 0) or the unsplit one's, both kinds occur, and the two
// devices choose the same pixels.
TEST(RGBFault, DefaultThresholdShowsTheSplitWhereTheMapReachesItAlsoWithAnR8Map) {
    const Image layer = GradientFixture();
    for (const char* key : {"9_11_1", "9_11_2"}) {
        std::vector<bool> choseSplit[2];  // per pixel, by device (0: R8, 1: RGBA8)
        for (const bool r8 : {true, false}) {
            SCOPED_TRACE(std::string(key) + (r8 ? " R8" : " no R8"));
            ScopedTextureFormatSupport formats(r8);
            auto look = MakeFault(key);
            SetVector(*look, "_Intensity", {0, 0, 0, 0});
            SetDouble(*look, "_Strength", 0.3);
            SetTexture(*look, "_InputTex", LayerTexture(layer));
            ASSERT_FLOAT_EQ(look->SplitEffect()->GetMatFloat(F::P_Threshold), 0.5f);  // the default, untouched
            const Image atDefault = Rendered(*look, layer);
            const Image whole = Rendered(*HostLook(key, layer, {0, 0, 0, 0}, 0.3), layer);
            const Image still = Rendered(*HostLook(key, layer, {0, 0, 0, 0}, 0.0), layer);
            ASSERT_GT(MaxDifference(whole, still), 20) << "the split changes the picture";
            // The largest channel difference of two pictures at one pixel.
            const auto at = [](const Image& a, const Image& b, int x, int y) {
                int d = 0;
                for (int k = 0; k < 4; ++k) d = std::max(d, std::abs(int(a.at(x, y, k)) - int(b.at(x, y, k))));
                return d;
            };
            // Within 1: the normal look of 9_11_1 keeps 8-bit premultiplied intermediates, so its
            // unsplit picture at strength 0 may differ by one from the kept pixels.
            size_t split = 0, kept = 0, neither = 0;
            std::vector<bool>& chose = choseSplit[r8 ? 0 : 1];
            for (int y = 0; y < layer.h; ++y)
                for (int x = 0; x < layer.w; ++x) {
                    const bool isWhole = at(atDefault, whole, x, y) <= 1, isStill = at(atDefault, still, x, y) <= 1;
                    const bool differs = at(whole, still, x, y) > 2;
                    if (!isWhole && !isStill) ++neither;
                    else if (differs && isWhole) ++split;
                    else if (differs) ++kept;
                    chose.push_back(differs && isWhole);
                }
            EXPECT_EQ(neither, 0u);
            EXPECT_GT(split, 0u) << "the split shows nowhere at the default threshold";
            EXPECT_GT(kept, 0u) << "the map is not below the threshold anywhere";
        }
        ASSERT_EQ(choseSplit[0].size(), choseSplit[1].size());
        size_t disagree = 0;
        for (size_t i = 0; i < choseSplit[0].size(); ++i)
            disagree += choseSplit[0][i] != choseSplit[1][i] ? 1 : 0;
        EXPECT_EQ(disagree, 0u) << key;
    }
}

// The split's answer is the look's (a stand-in answering an error).
TEST(RGBFault, StatusIsTheSplits) {
    for (const char* key : {"9_11_0", "9_11_2"}) {
        SCOPED_TRACE(key);
        StandIns kids(key, ET::ETRenderStatus::RenderingError);
        auto e = MakeFault(key);
        auto in = LayerTexture(Stripes(16, 12));
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, in, "");
        auto out = MakeTarget(16, 12);
        EXPECT_EQ(e->DoBlit(0, 0, out, 0), ET::ETRenderStatus::RenderingError);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
    }
}

}  // namespace
}  // namespace rgb_fault_test
