// Luma keys 5_3_0, 5_3_1, 5_3_2: schemas, the key passes against a CPU reference of the key rules,
// the pass chosen by the key type, the setters forwarded to the children and the whole refinement
// sequence (checked with recording child stand-ins), the failure texts, and the refined matte
// drawn by the real children.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effects/library/cat5_key/5_3_lumaKey/ETLumaKeyEffects.h"
#include "platform/gpu/Graphics.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/ErrorLogCapture.h"
#include "support/ChildStandIn.h"

namespace luma_key_test {
namespace {

using namespace efftest;
using orvik::gpu::DrawRecorder;
using orvik::gpu::Texture;
using ET::ETRenderStatus;
using childstandin::CallLog;
using childstandin::ChildStandIn;
using childstandin::Num;
using childstandin::Sequence;

const char* const kLumaKeys[] = {"5_3_0", "5_3_1", "5_3_2"};

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_lumaKey"; }

// ---- schema ------------------------------------------------------------------------------------

std::vector<ParamSpec> LumaKeyRows(ET::ETParamType number, bool invert) {
    std::vector<ParamSpec> rows = {
        {"_Type", ET::ETParamType::Int, "1", "主键类型", Style::List, 0, 0,
         {{"更亮", "0"}, {"更暗", "1"}, {"相似", "2"}, {"不相似", "3"}}},
        {"_Threshold", number, "0", "亮度阈值", Style::Slider, 0, 255},
        {"_Tolerance", number, "0", "容差", Style::Slider, 0, 255},
        {"_EdgeThin", ET::ETParamType::Int, "0", "薄化边缘", Style::Slider, -5, 5},
        {"_EdgeFeather", number, "0", "羽化边缘", Style::Slider, 0, 100},
    };
    if (invert) rows.push_back({"_Invert", ET::ETParamType::Int, "0", "反向", Style::Slider, 0, 1});
    rows.push_back({"_InputTex", ET::ETParamType::RetainInput, "null", ""});
    return rows;
}

// Stand-ins for the three children of one version, registered while the object lives.
struct StandIns {
    std::shared_ptr<CallLog> log = std::make_shared<CallLog>();
    std::vector<std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration>> regs;

    StandIns(const std::string& version, ETRenderStatus dilate = ETRenderStatus::Rendered,
             ETRenderStatus blur = ETRenderStatus::Rendered, ETRenderStatus mask = ETRenderStatus::Rendered) {
        const bool v0 = version == "5_3_0", v2 = version == "5_3_2";
        Bind(v2 ? "1_7_5" : "1_7_0", "dilate", dilate);
        Bind(v0 ? "4_0_1" : v2 ? "4_6_5" : "4_0_3", "blur", blur);
        Bind(v0 ? "5_51_0" : "5_51_3", "mask", mask);
    }
    void Bind(const std::string& key, const std::string& label, ETRenderStatus status) {
        regs.push_back(childstandin::BindStandIn(key, label, log, status));
    }
};

// A grey ramp: x -> grey 4x (0..252), rows alternating alpha 255 and 200.
Image GreyRamp() {
    return MakeImage(64, 4, [](int x, int y) -> std::array<int, 4> {
        return {4 * x, 4 * x, 4 * x, y % 2 ? 200 : 255};
    });
}

void SetNumber(ET::ETEffect& e, const std::string& key, const std::string& param, double v) {
    if (key == "5_3_0") SetInt(e, param, static_cast<std::int32_t>(v));
    else SetDouble(e, param, v);
}

TEST(LumaKey, EveryKeyHasItsSchemaDescriptionAndDate) {
    StandIns children("5_3_1");  // the children need not exist for the schema
    const KeySpec specs[] = {
        {"5_3_0", &ET::ETEffect_5_3_0_lumaKey::GetEffectDescription, "<5_3_0>[亮度键]", 20220105,
         LumaKeyRows(ET::ETParamType::Int, false)},
        {"5_3_1", &ET::ETEffect_5_3_1_lumaKey::GetEffectDescription, "<5_3_1>[亮度键][int转double]", 20220615,
         LumaKeyRows(ET::ETParamType::Double, false)},
    };
    for (const auto& s : specs) ExpectKeySpec(s);
    StandIns children2("5_3_2");
    ExpectKeySpec({"5_3_2", &ET::ETEffect_5_3_2_lumaKey::GetEffectDescription,
                   "<5_3_2>[亮度键][int转double][基于5_3_1优化，用双重模糊替换高斯模糊]", 20220615,
                   LumaKeyRows(ET::ETParamType::Double, true)});
}

// ---- the key passes ----------------------------------------------------------------------------

struct KeyCase {
    int type;
    double threshold, tolerance;
    int invert;  // 5_3_2 only
};

// The kept share by the key rules: 0 keys out luma > T, 1 luma < T, 2 |luma - T| < tol / 2, 3 the rest.
bool Kept(int type, double luma, double t, double tol) {
    const bool inBand = std::abs(luma - t) < tol / 2;
    switch (type) {
        case 0: return !(luma > t);
        case 1: return !(luma < t);
        case 2: return !inBand;
        default: return inBand;
    }
}

TEST(LumaKey, EachTypeKeysTheGreyRampOnItsSideOrInItsBand) {
    // Thresholds between ramp steps (multiples of 4), so no grey sits on an edge.
    const KeyCase cases[] = {{0, 102, 0, 0}, {1, 102, 0, 0}, {2, 130, 40, 0}, {3, 130, 40, 0},
                             {2, 130, 0, 0}, {3, 201, 92, 0}, {0, 6, 0, 1},   {2, 130, 40, 1}};
    const Image ramp = GreyRamp();
    for (const char* key : kLumaKeys) {
        StandIns children(key);
        for (const KeyCase& c : cases) {
            if (c.invert && std::string(key) != "5_3_2") continue;
            SCOPED_TRACE(std::string(key) + " type " + std::to_string(c.type) + " T " + Num(c.threshold) + " tol " +
                         Num(c.tolerance) + " invert " + std::to_string(c.invert));
            auto e = MakeLoaded(key);
            SetInt(*e, "_Type", c.type);
            SetNumber(*e, key, "_Threshold", c.threshold);
            SetNumber(*e, key, "_Tolerance", c.tolerance);
            if (c.invert) SetInt(*e, "_Invert", 1);
            DrawRecorder rec;
            const Image out = RenderRoot(*e, ramp);
            ASSERT_EQ(rec.size(), 1u);  // no refinement: one pass, no child drawn
            EXPECT_EQ(rec[0].pass, c.type);
            for (const auto& entry : children.log->entries) EXPECT_EQ(entry.text.find(".Draw"), std::string::npos);
            int keyedOut = 0;
            for (int y = 0; y < ramp.h; ++y)
                for (int x = 0; x < ramp.w; ++x) {
                    const bool kept = Kept(c.type, 4.0 * x, c.threshold, c.tolerance) != (c.invert != 0);
                    keyedOut += kept ? 0 : 1;
                    // Kept: the input pixel; keyed out: transparent black.
                    for (int ch = 0; ch < 3; ++ch)
                        ASSERT_EQ(out.at(x, y, ch), kept ? ramp.at(x, y, ch) : 0) << x << "," << y;
                    ASSERT_EQ(out.at(x, y, 3), kept ? ramp.at(x, y, 3) : 0) << "pixel " << x << "," << y;
                }
            if (c.type >= 2 && c.tolerance == 0) {
                EXPECT_EQ(keyedOut, c.type == 2 ? 0 : ramp.w * ramp.h);  // an empty band
            } else {
                EXPECT_GT(keyedOut, 0);
                EXPECT_LT(keyedOut, ramp.w * ramp.h);
            }
        }
    }
}

// A pixel the key leaves with alpha 0 has no colour to keep: it reads (0, 0, 0, 0), whatever its
// colour was; a kept pixel keeps its colour and alpha, a half-transparent one included. "_Type" 0
// at threshold 100 keys out luma above 100 (luma = 0.299 r + 0.587 g + 0.114 b on 0..255);
// 5_3_2 with "_Invert" 1 keys out the others instead.
TEST(LumaKey, AKeyedOutPixelIsTransparentBlack) {
    struct PixelCase {
        std::array<int, 4> in, out, outInverted;
    };
    const PixelCase cases[] = {
        // luma 255
        {{255, 255, 255, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}},
        // luma 105.9
        {{200, 30, 250, 255}, {0, 0, 0, 0}, {200, 30, 250, 255}},
        // luma 122.9, half transparent
        {{250, 80, 10, 128}, {0, 0, 0, 0}, {250, 80, 10, 128}},
        // luma 98.2
        {{90, 100, 110, 255}, {90, 100, 110, 255}, {0, 0, 0, 0}},
        // luma 68.6, half transparent
        {{20, 60, 240, 128}, {20, 60, 240, 128}, {0, 0, 0, 0}},
        // luma 18.2, already transparent: alpha 0 kept is alpha 0, no colour either way
        {{10, 20, 30, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    const int n = static_cast<int>(std::size(cases));
    const Image in = MakeImage(n, 1, [&](int x, int) { return cases[x].in; });
    const Image want = MakeImage(n, 1, [&](int x, int) { return cases[x].out; });
    const Image wantInverted = MakeImage(n, 1, [&](int x, int) { return cases[x].outInverted; });
    for (const char* key : kLumaKeys) {
        for (int invert : {0, 1}) {
            if (invert && std::string(key) != "5_3_2") continue;
            SCOPED_TRACE(std::string(key) + " invert " + std::to_string(invert));
            auto e = MakeLoaded(key);
            SetInt(*e, "_Type", 0);
            SetNumber(*e, key, "_Threshold", 100);
            if (invert) SetInt(*e, "_Invert", 1);
            const Image got = RenderRoot(*e, in);
            for (int x = 0; x < n; ++x)
                for (int ch = 0; ch < 4; ++ch)
                    EXPECT_EQ(got.at(x, 0, ch), (invert ? wantInverted : want).at(x, 0, ch)) << "pixel " << x << " ch " << ch;
        }
    }
}

// A parent draws pass 0; the key draws pass `type`, 1 (darker) before any type arrives.
TEST(LumaKey, ThePassDrawnIsTheKeyTypeWhateverPassIsAskedFor) {
    for (const char* key : kLumaKeys) {
        SCOPED_TRACE(key);
        StandIns children(key);
        auto e = MakeLoaded(key);
        e->SetupUrlInputValue("_InputTex", orvik::gpu::Shader::PropertyToID("_InputTex"), MakeTexture(GreyRamp()), "");
        auto out = MakeTarget(64, 4);
        DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(-1, -1, out, 0), ETRenderStatus::Rendered);
        e->SetupIntegerValue("_Type", orvik::gpu::Shader::PropertyToID("_Type"), 3);
        EXPECT_EQ(e->DoBlit(-1, -1, out, 0), ETRenderStatus::Rendered);
        e->SetupIntegerValue("_Type", orvik::gpu::Shader::PropertyToID("_Type"), 0);
        EXPECT_EQ(e->DoBlit(-1, -1, out, 2), ETRenderStatus::Rendered);
        ASSERT_EQ(rec.size(), 3u);
        EXPECT_EQ(rec[0].pass, 1);
        EXPECT_EQ(rec[1].pass, 3);
        EXPECT_EQ(rec[2].pass, 0);
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(rec[i].shader, ShaderOf(key));
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        // Only 5_3_0's own material receives the keys the children take.
        const bool own = std::string(key) == "5_3_0";
        EXPECT_EQ(rec[2].ints.count("_Type"), own ? 1u : 0u);
    }
}

// ---- setters forwarded to the children -----------------------------------------------------------

struct ForwardCase {
    const char* key;
    std::function<void(ET::ETEffect&)> set;
    std::vector<std::string> calls;  // what the children receive, in order
    const char* ownInt;              // a key the own material must (or, prefixed "!", must not) hold
};

std::int32_t Id(const char* name) { return orvik::gpu::Shader::PropertyToID(name); }

TEST(LumaKey, EdgeSettersReachTheChildrenAsWritten) {
    auto thin = [](int v) { return [v](ET::ETEffect& e) { e.SetupIntegerValue("_EdgeThin", Id("_EdgeThin"), v); }; };
    auto featherInt = [](int v) {
        return [v](ET::ETEffect& e) { e.SetupIntegerValue("_EdgeFeather", Id("_EdgeFeather"), v); };
    };
    auto featherDouble = [](double v) {
        return [v](ET::ETEffect& e) { e.SetupDoubleValue("_EdgeFeather", Id("_EdgeFeather"), v); };
    };
    const ForwardCase cases[] = {
        {"5_3_0", thin(5), {"dilate.Int _Intensity=-10"}, "_EdgeThin"},
        {"5_3_0", thin(-5), {"dilate.Int _Intensity=10"}, "_EdgeThin"},
        {"5_3_0", thin(0), {}, "_EdgeThin"},
        {"5_3_0", featherInt(30), {"blur.Int _Mode=2", "blur.Double _Intensity=30", "blur.Int _BlurImageSize=1"},
         "_EdgeFeather"},
        {"5_3_0", featherInt(0), {}, "_EdgeFeather"},
        {"5_3_1", thin(5), {"dilate.Int _Intensity=-10"}, "!_EdgeThin"},
        {"5_3_1", featherDouble(12.5),
         {"blur.Int _Mode=2", "blur.Double _Intensity=12.5", "blur.Int _BlurImageSize=1"}, nullptr},
        {"5_3_1", featherDouble(0), {}, nullptr},
        {"5_3_2", thin(5), {"dilate.Double _Intensity=-0.15"}, "!_EdgeThin"},
        {"5_3_2", thin(-5), {"dilate.Double _Intensity=0.15"}, "!_EdgeThin"},
        {"5_3_2", thin(1), {"dilate.Double _Intensity=-0.03"}, "!_EdgeThin"},
        {"5_3_2", featherDouble(20), {"blur.Int _Mode=0", "blur.Double _Intensity=20"}, nullptr},
        {"5_3_2", [](ET::ETEffect& e) { e.SetupIntegerValue("_Invert", Id("_Invert"), 1); }, {}, "_Invert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " case " + std::to_string(&c - cases));
        StandIns children(c.key);
        auto e = MakeLoaded(c.key);
        if (std::string(c.key) == "5_3_2") {
            // InitEffect gave the dilate/erode child its fixed kernel, before anything else.
            std::vector<std::string> init;
            for (const auto& entry : children.log->entries) init.push_back(entry.text);
            EXPECT_EQ(init, (std::vector<std::string>{"dilate.Int _Radius=2", "dilate.Int _Iterations=4"}));
        }
        children.log->entries.clear();
        c.set(*e);
        std::vector<std::string> got;
        for (const auto& entry : children.log->entries) got.push_back(entry.text);
        EXPECT_EQ(got, c.calls);
        if (c.ownInt) {
            e->SetupUrlInputValue("_InputTex", Id("_InputTex"), MakeTexture(GreyRamp()), "");
            DrawRecorder rec;
            auto out = MakeTarget(64, 4);
            e->DoBlit(-1, -1, out, 0);  // the first draw is the own pass
            ASSERT_GE(rec.size(), 1u);
            const bool mustHold = c.ownInt[0] != '!';
            EXPECT_EQ(rec[0].ints.count(mustHold ? c.ownInt : c.ownInt + 1), mustHold ? 1u : 0u);
        }
    }
}

// The layer input goes to the crop mask, to the dilate/erode child only while thinning, then to the
// own material.
TEST(LumaKey, TheLayerInputIsForwardedToTheCropMaskAndTheThinningChild) {
    for (const char* key : kLumaKeys) {
        SCOPED_TRACE(key);
        StandIns children(key);
        auto e = MakeLoaded(key);
        children.log->entries.clear();
        auto in = MakeTexture(GreyRamp());
        e->SetupUrlInputValue("_InputTex", Id("_InputTex"), in, "");
        e->SetupIntegerValue("_EdgeThin", Id("_EdgeThin"), 2);
        e->SetupUrlInputValue("_InputTex", Id("_InputTex"), in, "");
        std::vector<std::string> got;
        for (const auto& entry : children.log->entries)
            got.push_back(entry.texture == in.get() ? entry.text + "=in" : entry.text);
        const std::string thinCall = std::string(key) == "5_3_2" ? "dilate.Double _Intensity=-0.06" : "dilate.Int _Intensity=-4";
        EXPECT_EQ(got, (std::vector<std::string>{"mask.Tex _InputTex=in", thinCall, "mask.Tex _InputTex=in",
                                                 "dilate.Tex _InputTex=in"}));
        EXPECT_EQ(e->GetMatTexture(Id("_InputTex")).get(), in.get());
    }
}

// ---- the refinement sequence ---------------------------------------------------------------------

struct RefineCase {
    const char* key;
    int thin;         // "_EdgeThin"
    double feather;   // "_EdgeFeather"
    std::vector<std::string> sequence;
};

void SetEdge(ET::ETEffect& e, const std::string& key, int thin, double feather) {
    SetInt(e, "_EdgeThin", thin);
    SetNumber(e, key, "_EdgeFeather", feather);
}

TEST(LumaKey, RefinementDrawsTheChildrenInTheirOrder) {
    const RefineCase cases[] = {
        // Two temporaries: blur only.
        {"5_3_1", 0, 30,
         {"own pass 1->T1", "blur.Tex _InputTex=T1", "blur.Draw pass 0=T2", "mask.Tex _InputTexMask=T2",
          "mask.Int _Type=1", "mask.Draw pass 0=out"}},
        // Thin only.
        {"5_3_0", 1, 0,
         {"own pass 1->T1", "dilate.Tex _InputTex=T1", "mask.Int _Type=1", "dilate.Draw pass 0=T2",
          "mask.Tex _InputTexMask=T2", "mask.Draw pass 0=out"}},
        // Thin and feather.
        {"5_3_1", -2, 8,
         {"own pass 1->T1", "dilate.Tex _InputTex=T1", "mask.Int _Type=1", "dilate.Draw pass 0=T2",
          "blur.Tex _InputTex=T2", "blur.Draw pass 0=T1", "mask.Tex _InputTexMask=T1", "mask.Draw pass 0=out"}},
        // One temporary: the matte drawn straight into the output.
        {"5_3_2", 0, 30,
         {"own pass 1->out", "blur.Tex _InputTex=out", "blur.Draw pass 0=T1", "mask.Tex _InputTexMask=T1",
          "mask.Int _Type=1", "mask.Draw pass 0=out"}},
        {"5_3_2", 3, 0,
         {"own pass 1->out", "dilate.Tex _InputTex=out", "dilate.Draw pass 0=T1", "mask.Tex _InputTexMask=T1",
          "mask.Int _Type=1", "mask.Draw pass 0=out"}},
        {"5_3_2", 3, 10,
         {"own pass 1->out", "dilate.Tex _InputTex=out", "dilate.Draw pass 0=T1", "blur.Tex _InputTex=T1",
          "blur.Draw pass 0=out", "copy out->T1", "mask.Tex _InputTexMask=T1", "mask.Int _Type=1",
          "mask.Draw pass 0=out"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " thin " + std::to_string(c.thin) + " feather " + Num(c.feather));
        StandIns children(c.key);
        auto e = MakeLoaded(c.key);
        auto in = MakeTexture(GreyRamp());
        SetTexture(*e, "_InputTex", in);
        SetEdge(*e, c.key, c.thin, c.feather);
        auto out = MakeTarget(64, 4);
        DrawRecorder rec;
        children.log->entries.clear();
        EXPECT_EQ(e->Render(nullptr, out).GetResult(), ETRenderStatus::Rendered);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        // Render applies the parameters first; only what happens from the first own draw on counts.
        CallLog during;
        for (const auto& entry : children.log->entries)
            if (entry.drawsBefore > 0 || entry.text.find(".Draw") != std::string::npos) during.entries.push_back(entry);
        EXPECT_EQ(Sequence(during, rec, in.get(), out.get()), c.sequence);
    }
}

// Failing children: the texts name the key and the value; temporaries are returned first.
TEST(LumaKey, FailingChildrenThrowTheirTexts) {
    struct FailCase {
        const char* key;
        int thin;
        double feather;
        ETRenderStatus dilate, blur, mask;
        const char* message;
        bool outputCutByMask;  // the crop mask still drew into the output
    };
    const auto R = ETRenderStatus::Rendered, E = ETRenderStatus::RenderingError;
    const FailCase cases[] = {
        {"5_3_0", 5, 0, E, R, R, "膨胀时渲染效果发生异常 Effect=5_3_0; _Thin=-10", true},
        {"5_3_1", 5, 20, E, R, R, "膨胀时渲染效果发生异常 Effect=5_3_1; _Thin=-10", false},
        {"5_3_0", 0, 30, R, E, R, "模糊渲染效果发生异常 Effect=5_3_0; _Intensity=30", true},
        {"5_3_1", 0, 2.5, R, E, R, "模糊渲染效果发生异常 Effect=5_3_1; _Intensity=2.5", true},
        {"5_3_2", 1, 0, E, R, R, "膨胀时渲染效果发生异常 Effect=5_3_2; _Thin=-2", false},
        {"5_3_2", 1, 0, R, R, E, "根据蒙版抠图时渲染效果发生异常 Effect=5_3_2; _Thin=-2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        StandIns children(c.key, c.dilate, c.blur, c.mask);
        auto e = MakeLoaded(c.key);
        SetTexture(*e, "_InputTex", MakeTexture(GreyRamp()));
        SetEdge(*e, c.key, c.thin, c.feather);
        auto out = MakeTarget(64, 4);
        children.log->entries.clear();
        std::string message = "<no exception>";
        try {
            e->Render(nullptr, out).GetResult();
        } catch (const std::exception& ex) {
            message = ex.what();
        }
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        bool maskDrew = false;
        for (const auto& entry : children.log->entries) maskDrew = maskDrew || entry.text == "mask.Draw pass 0";
        EXPECT_EQ(maskDrew, c.outputCutByMask);
    }
}

// A crop mask (5_3_0, 5_3_1) or blur (5_3_2) that fails does not fail the key: logged once.
TEST(LumaKey, IgnoredChildStatusesAreLoggedOnceWithTheKey) {
    const auto R = ETRenderStatus::Rendered, E = ETRenderStatus::RenderingError;
    struct LogCase {
        const char* key;
        int thin;
        double feather;
        ETRenderStatus blur, mask;
    };
    for (const LogCase& c : {LogCase{"5_3_0", 1, 0, R, E}, LogCase{"5_3_1", 0, 5, R, E}, LogCase{"5_3_2", 0, 5, E, R}}) {
        SCOPED_TRACE(c.key);
        StandIns children(c.key, R, c.blur, c.mask);
        auto e = MakeLoaded(c.key);
        SetTexture(*e, "_InputTex", MakeTexture(GreyRamp()));
        SetEdge(*e, c.key, c.thin, c.feather);
        orvik::testing_support::ErrorLogCapture errors;
        for (int i = 0; i < 2; ++i) {
            auto out = MakeTarget(64, 4);
            EXPECT_EQ(e->Render(nullptr, out).GetResult(), ETRenderStatus::Rendered);
        }
        int mentions = 0;
        for (const auto& line : errors.lines) mentions += line.find(std::string("Effect=") + c.key) != std::string::npos;
        EXPECT_EQ(mentions, 1);
    }
}

// The light glow 3_39_0 drives its 5_3_1 with type 1, its threshold, tolerance 0, no edge, its input,
// and draws pass 0 into a temporary of its own: one pass, no temporary, the darker side keyed.
TEST(LumaKey, TheLightGlowsCallsGiveTheDarkerKeyInOnePass) {
    StandIns masks("5_3_1");
    auto key = MakeLoadedAs<ET::ETEffect_5_3_1_lumaKey>("5_3_1");
    key->SetupIntegerValue("_Type", Id("_Type"), 1);
    key->SetupDoubleValue("_Threshold", Id("_Threshold"), 150);
    key->SetupDoubleValue("_Tolerance", Id("_Tolerance"), 0);
    key->SetupIntegerValue("_EdgeThin", Id("_EdgeThin"), 0);
    key->SetupDoubleValue("_EdgeFeather", Id("_EdgeFeather"), 0);
    const Image ramp = GreyRamp();
    key->SetupUrlInputValue("_InputTex", Id("_InputTex"), MakeTexture(ramp), "");
    auto out = MakeTarget(64, 4);
    DrawRecorder rec;
    EXPECT_EQ(key->DoBlit(3, 3, out, 0), ETRenderStatus::Rendered);
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].pass, 1);
    EXPECT_EQ(rec[0].target.id, out.get());
    for (const auto& entry : masks.log->entries) EXPECT_EQ(entry.text.find(".Draw"), std::string::npos);
    EXPECT_EQ(key->HeldTemporaryCount(), 0u);
    const Image got = ReadBack(*out);
    for (int x = 0; x < ramp.w; ++x) EXPECT_EQ(got.at(x, 0, 3), 4 * x < 150 ? 0 : 255) << x;
}


// ---- the refined matte, drawn by the real children ---------------------------------------------

// An opaque grey ramp, w x h: x -> grey x * 256 / w.
Image OpaqueRamp(int w = 64, int h = 4) {
    return MakeImage(w, h, [w](int x, int) -> std::array<int, 4> {
        const int g = x * 256 / w;
        return {g, g, g, 255};
    });
}

// The first column whose alpha is above half, scanning from the left (64 when none).
int FirstKeptColumn(const Image& img) {
    for (int x = 0; x < img.w; ++x)
        if (img.at(x, 1, 3) > 127) return x;
    return img.w;
}

// "_Type" 1 (darker) at threshold 102 keeps the columns x >= 26 of the ramp. Thinning erodes that
// matte, thickening dilates it (1_7_0: by 2 x |_EdgeThin| pixels exactly; 1_7_5 reaches a share
// of the larger side, a few pixels on a 512-wide ramp whose edge is at x = 206), and
// the crop mask cuts the unkeyed layer input by it: colour unchanged, alpha 0 or 255 per column.
// Unrefined ("_EdgeThin" 0) the keyed picture is the output: keyed-out columns transparent black.
TEST(LumaKey, ThinningMovesTheKeyedEdgeAndTheCropMaskCutsTheInput) {
    struct ThinCase {
        const char* key;
        int edgeThin;
        int firstKept;  // -1: only the direction is known (further right when thinning)
        int width;
    };
    const ThinCase cases[] = {{"5_3_0", 0, 26, 64},  {"5_3_0", 1, 28, 64},  {"5_3_0", -1, 24, 64},
                              {"5_3_1", 2, 30, 64},  {"5_3_1", -2, 22, 64}, {"5_3_2", 0, 206, 512},
                              {"5_3_2", 5, -1, 512}, {"5_3_2", -5, -1, 512}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " _EdgeThin " + std::to_string(c.edgeThin));
        const Image ramp = OpaqueRamp(c.width, 4);
        auto e = MakeLoaded(c.key);
        SetInt(*e, "_Type", 1);
        SetNumber(*e, c.key, "_Threshold", c.width == 64 ? 102 : 103);
        SetEdge(*e, c.key, c.edgeThin, 0);
        const Image out = RenderRoot(*e, ramp);
        const int first = FirstKeptColumn(out);
        if (c.firstKept >= 0) EXPECT_EQ(first, c.firstKept);
        else if (c.edgeThin > 0) EXPECT_GT(first, 206 + 2);
        else EXPECT_LT(first, 206 - 2);
        for (int y = 0; y < out.h; ++y)
            for (int x = 0; x < out.w; ++x) {
                const bool cleared = c.edgeThin == 0 && x < c.firstKept;
                for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(out.at(x, y, ch), cleared ? 0 : ramp.at(x, y, ch)) << x;
                if (c.firstKept >= 0) { ASSERT_EQ(out.at(x, y, 3), x >= c.firstKept ? 255 : 0) << x; }
            }
    }
}

// Feathering blurs the matte: the alpha rises monotonically across the keyed edge through values
// between 0 and 255, the colour is the input's.
TEST(LumaKey, FeatheringSoftensTheMatteAcrossTheEdge) {
    const Image ramp = OpaqueRamp(128, 128);  // the edge at x = 52 (grey 104 against 103)
    for (const char* key : kLumaKeys) {
        for (int edgeThin : {0, 1}) {
            SCOPED_TRACE(std::string(key) + " _EdgeThin " + std::to_string(edgeThin));
            auto e = MakeLoaded(key);
            SetInt(*e, "_Type", 1);
            SetNumber(*e, key, "_Threshold", 103);
            SetEdge(*e, key, edgeThin, 30);
            const Image out = RenderRoot(*e, ramp);
            int between = 0;
            for (int x = 0; x < out.w; ++x) {
                between += out.at(x, 1, 3) > 5 && out.at(x, 1, 3) < 250;
                if (x > 0) { EXPECT_GE(out.at(x, 1, 3) + 1, out.at(x - 1, 1, 3)) << x; }
                for (int ch = 0; ch < 3; ++ch) ASSERT_EQ(out.at(x, 1, ch), ramp.at(x, 1, ch));
            }
            EXPECT_GE(between, 2);
            EXPECT_LT(out.at(8, 1, 3), 60);
            EXPECT_GT(out.at(120, 1, 3), 195);
        }
    }
}

}  // namespace
}  // namespace luma_key_test
