// Roughened edges 5_60_0 .. 5_60_4: schemas, the order of passes and children and what each child
// is told, the sizes and formats of the intermediate images (the working scale, the R8 paths), the
// kept values of the first versions, the speed map, the final pass against a CPU reference, the
// rule that only pixels near the layer's outline change, and the children's statuses.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_7_dualKawaseBlur.h"
#include "effects/library/cat5_key/5_60_roughenEdges/ETRoughenEdgesEffects.h"
#include "support/ChildStandIn.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_3_fractalNoiseBase.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_4_fractalNoiseBase.h"
#include "platform/gpu/Graphics.h"
#include "platform/resources/Image.h"
#include "platform/resources/Resources.h"
#include "support/EffectFamilyTestSupport.h"
#include "support/TextureFormatOverride.h"
#include "support/ErrorLogCapture.h"

namespace roughen_edges_test {
namespace {

using namespace efftest;
using ET::ETRenderStatus;
using orvik::gpu::DrawRecorder;
using orvik::gpu::GraphicsFormat;
using F = ET::ETShaderFactory;

const char* const kKeys[] = {"5_60_0", "5_60_1", "5_60_2", "5_60_3", "5_60_4"};

std::string ShaderOf(const std::string& key) { return "ETEffect_" + key + "_roughenEdges"; }
bool Evolving(const std::string& key) { return key == "5_60_3" || key == "5_60_4"; }

// Makes SupportsR8Texture answer `supported` while it lives.
using R8Answer = efftest::ScopedTextureFormatSupport;

// The vector noise picture of the resource root, as the host hands it to 5_60_3.
std::shared_ptr<orvik::gpu::Texture2D> NoisePicture() {
    orvik::Image img = orvik::DecodeImage(orvik::Resources::LoadBytes("ET_Noise_V4d", "png"),
                                          orvik::Resources::ResolvePath("ET_Noise_V4d", "png").string());
    orvik::FlipRows(img);
    auto t = orvik::gpu::Texture2D::Create(img.width, img.height);
    t->LoadRawTextureData(img.pixels);
    t->Apply();
    return t;
}

// A layer of w x h: an opaque square [lo, hi) x [lo, hi) of varying colours on transparent black.
Image SquareLayer(int w, int lo, int hi) {
    return MakeImage(w, w, [=](int x, int y) -> std::array<int, 4> {
        const bool in = x >= lo && x < hi && y >= lo && y < hi;
        return in ? std::array<int, 4>{40 + x, 200 - y, 90 + (x + y) % 50, 255} : std::array<int, 4>{0, 0, 0, 0};
    });
}

ET::ETEffect::TexturePtr Tex(const std::shared_ptr<orvik::gpu::Texture2D>& t) { return t; }

// The host's pictures for the input slots the effect fills itself ("_InputTex1", "_InputTex2" of
// 5_60_0 and 5_60_1): a texture parameter needs a value, which the effect replaces at its draw.
void FeedInputSlots(ET::ETEffect& e, const std::string& key) {
    if (key != "5_60_0" && key != "5_60_1") return;
    for (const char* slot : {"_InputTex1", "_InputTex2"})
        e.UpdateEffectParameterAsync(Param(slot, ET::ETParamType::RetainInput, Tex(MakeTexture(Flat(2, 2, {9, 9, 9, 9})))));
}

// A new effect of the key made by key, with its input slots fed.
std::shared_ptr<ET::ETEffect> MakeFed(const std::string& key) {
    auto e = MakeLoaded(key);
    FeedInputSlots(*e, key);
    return e;
}

// Frame `frame` of a clip of `total` frames at `fps` whose "_Speed" keyframes are `speeds`
// (read at each call, so a changed map is a changed curve).
void SetClipWithSpeeds(ET::ETEffect& e, std::int32_t fps, std::int64_t frame, std::int64_t total, KeyFrames speeds) {
    using Frames = ET::ETEffect_Ability_FPS_Struct;
    Frames ctx;
    ctx.FPS = fps;
    ctx.CurrentFrame = frame;
    ctx.RFI = frame;
    ctx.TotalFrame = total;
    ctx.GetAllKeyFramesByParam = [speeds](const ET::ETEffect&, const std::string& asked) {
        Frames::KeyFrameMap m;
        if (asked == "_Speed")
            for (const auto& [i, v] : *speeds) m[i] = std::make_shared<Frames::AllKeyFramesStruct<double>>(v);
        return m;
    };
    e.SetFPSParameter(ctx);
}

// A new effect of the key fed like a host layer: the look's values, the noise picture for 5_60_3.
std::shared_ptr<ET::ETEffect> MakeLook(const std::string& key, double blur, double sharpen, double opacity,
                                       double evolution) {
    auto e = MakeFed(key);
    SetDouble(*e, "_BlurSize", blur);
    SetDouble(*e, "_Sharpen", sharpen);
    SetDouble(*e, "_Opacity", opacity);
    SetDouble(*e, Evolving(key) ? "_Phase" : "_Evolution", evolution);
    if (Evolving(key)) SetClipWithSpeeds(*e, 30, 0, 1, ConstantKeyFrames(0.0, 1));
    if (key == "5_60_3") e->UpdateEffectParameterAsync(Param("_InputTex1", ET::ETParamType::RetainInput, Tex(NoisePicture())));
    return e;
}

TEST(RoughenEdges, EveryKeyHasItsSchemaDescriptionAndDate) {
    const ParamSpec input{"_InputTex", ET::ETParamType::RetainInput, "null", ""};
    const ParamSpec blurred{"_InputTex1", ET::ETParamType::RetainInput, "null", "模糊"};
    const ParamSpec noise{"_InputTex2", ET::ETParamType::RetainInput, "null", "杂色"};
    const ParamSpec picture{"_InputTex1", ET::ETParamType::RetainInput, "null", "ET_Noise_V4d.png"};  // no value from the text
    const std::vector<ParamSpec> looks = {
        DoubleSlider("_BlurSize", "1", "边界", 0, 8),
        DoubleSlider("_Sharpen", "1.5", "边界锐度", 1, 10),
        DoubleSlider("_Opacity", "1", "分形影响", 0, 1),
        DoubleSlider("_Scale", "0.2", "比例", 0.01, 3),
        DoubleSlider("_Ratio", "0", "伸缩宽度或高度", -1, 1),
        {"_Anchor", ET::ETParamType::Vector4, "(0, 0, 0, 0)", "偏移"},
        DoubleSlider("_Iterations", "2", "复杂度", 1, 10),
    };
    const ParamSpec evolution = DoubleSlider("_Evolution", "0", "演化", -3600, 3600);
    const ParamSpec phase = DoubleSlider("_Phase", "0", "相位", 0, 720);
    const ParamSpec speed = DoubleSlider("_Speed", "0", "速度", 0, 10);
    auto rows = [&](std::vector<ParamSpec> head, std::vector<ParamSpec> tail) {
        head.insert(head.end(), looks.begin(), looks.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const KeySpec specs[] = {
        {"5_60_0", &ET::ETEffect_5_60_0_roughenEdges::GetEffectDescription, "<5_60_0>[毛边]", 20220919,
         rows({input, blurred, noise}, {evolution})},
        {"5_60_1", &ET::ETEffect_5_60_1_roughenEdges::GetEffectDescription, "<5_60_1>[毛边][多特效不撑大]", 20221107,
         rows({input, blurred, noise}, {evolution})},
        {"5_60_2", &ET::ETEffect_5_60_2_roughenEdges::GetEffectDescription, "<5_60_2>[毛边][优化性能]", 20230222,
         rows({input}, {evolution})},
        {"5_60_3", &ET::ETEffect_5_60_3_roughenEdges::GetEffectDescription, "<5_60_3>[毛边][优化性能]", 20230516,
         rows({input, picture}, {phase, speed})},
        {"5_60_4", &ET::ETEffect_5_60_4_roughenEdges::GetEffectDescription, "<5_60_4>[毛边][iOS增加参数]", 20230704,
         rows({input}, {phase, speed})},
    };
    for (const auto& s : specs) ExpectKeySpec(s);
}

// ---- intermediate images ----------------------------------------------------------------------------

struct SizeCase {
    const char* key;
    std::optional<bool> r8;
    int layerW, layerH, outW, outH;
    int tempW, tempH;
    bool single;  // R8 temporaries
};

// The preparation pass (or, in 5_60_0, the blur) writes B/A at the size of the intermediates; the
// final pass reads A and B of that size and format. 5_60_3 also tells its shader w / h.
TEST(RoughenEdges, TheIntermediatesTakeTheSizeAndFormatOfTheirVersion) {
    const SizeCase cases[] = {
        {"5_60_0", std::nullopt, 40, 30, 64, 64, 40, 30, false},
        {"5_60_1", std::nullopt, 40, 30, 64, 64, 40, 30, false},
        {"5_60_2", std::nullopt, 32, 32, 960, 540, 480, 270, true},
        {"5_60_2", std::nullopt, 32, 32, 480, 270, 480, 270, true},
        {"5_60_2", std::nullopt, 32, 32, 481, 270, 240, 135, true},
        {"5_60_4", std::nullopt, 32, 32, 960, 540, 480, 270, true},
        {"5_60_4", std::nullopt, 32, 32, 480, 270, 480, 270, true},
        {"5_60_4", std::nullopt, 32, 32, 481, 270, 240, 135, true},
        {"5_60_4", false, 32, 32, 481, 270, 240, 135, true},  // R8 whatever the device says
        // min(layer, output) per axis, then the working scale on its larger side
        {"5_60_3", true, 1000, 600, 960, 540, 480, 270, true},
        {"5_60_3", true, 400, 300, 960, 540, 400, 300, true},
        {"5_60_3", true, 1000, 200, 480, 270, 480, 200, true},
        {"5_60_3", false, 1000, 600, 960, 540, 480, 270, false},
        {"5_60_3", false, 481, 100, 960, 540, 240, 50, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " layer " + std::to_string(c.layerW) + "x" + std::to_string(c.layerH) +
                     " out " + std::to_string(c.outW) + "x" + std::to_string(c.outH));
        R8Answer r8(c.r8);
        auto e = MakeLook(c.key, 1, 1.5, 1, 0);
        SetTexture(*e, "_InputTex", MakeTexture(Flat(c.layerW, c.layerH, {90, 20, 200, 255})));
        auto out = MakeTarget(c.outW, c.outH);
        DrawRecorder rec;
        RenderInto(*e, out);
        const auto own = rec.DrawsOf(ShaderOf(c.key));
        ASSERT_FALSE(own.empty());
        const auto& last = own.back();
        EXPECT_EQ(last.target.id, out.get());
        for (const char* name : {"_InputTex1", "_InputTex2"}) {
            const auto& t = last.Texture(name);
            EXPECT_EQ(t.width, c.tempW) << name;
            EXPECT_EQ(t.height, c.tempH) << name;
            EXPECT_EQ(t.format == GraphicsFormat::R8_UNorm, c.single) << name;
        }
        EXPECT_NE(last.Texture("_InputTex1").id, last.Texture("_InputTex2").id);
        if (std::string(c.key) == "5_60_3") {
            const double w = std::min(c.layerW, c.outW), h = std::min(c.layerH, c.outH);
            EXPECT_FLOAT_EQ(last.Float("_RatioWtoH"), static_cast<float>(w / h));
        }
    }
}

// Own passes and children in order: "own pass N->T", the children's setters and draws (stand-ins),
// textures named in, out, T1, T2 in order of appearance. The blur gets the blur size, 4 iterations;
// the noise its fixed values and the look's scale, complexity and evolution.
TEST(RoughenEdges, TheFirstVersionsTellTheirChildrenInOrder) {
    struct OrderCase {
        const char* key;
        const char* blurKey;
        std::vector<std::string> sequence;
    };
    const std::vector<std::string> noise = {"noise.Tex _InputTex=in", "noise.Int _Invert=0", "noise.Double _Contrast=1",
                                            "noise.Double _Brightness=0", "noise.Double _Rotation=0",
                                            "noise.Double _Scale=0.75", "noise.Int _Mode=0", "noise.Double _Iterations=3.5",
                                            "noise.Double _Evolution=12"};
    auto join = [&](std::vector<std::string> head, const char* noiseTarget, const char* tail) {
        head.insert(head.end(), noise.begin(), noise.end());
        head.push_back(std::string("noise.Draw pass 0=") + noiseTarget);
        head.push_back(tail);
        return head;
    };
    const OrderCase cases[] = {
        {"5_60_0", "4_6_3",
         join({"blur.Tex _InputTex=in", "blur.Double _BlurSize=2.5", "blur.Int _Iterations=4", "blur.Draw pass 0=T1"}, "T2",
              "own pass 0->out")},
        {"5_60_1", "4_6_3",
         join({"own pass 1->T1", "blur.Tex _InputTex=T1", "blur.Double _BlurSize=2.5", "blur.Int _Iterations=4",
               "blur.Draw pass 0=T2"},
              "T1", "own pass 0->out")},
        {"5_60_2", "4_6_4",
         join({"own pass 1->T1", "blur.Tex _InputTex=T1", "blur.Double _BlurSize=2.5", "blur.Int _Iterations=4",
               "blur.Draw pass 0=T2"},
              "T1", "own pass 0->out")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto log = std::make_shared<childstandin::CallLog>();
        auto blurReg = childstandin::BindStandIn(c.blurKey, "blur", log, ETRenderStatus::Rendered);
        auto noiseReg = childstandin::BindStandIn("6_5_0", "noise", log, ETRenderStatus::Rendered);
        auto e = MakeFed(c.key);
        SetDouble(*e, "_BlurSize", 2.5);
        SetDouble(*e, "_Scale", 0.75);
        SetDouble(*e, "_Iterations", 3.5);
        SetDouble(*e, "_Evolution", 12);
        auto in = MakeTexture(SquareLayer(32, 8, 24));
        SetTexture(*e, "_InputTex", in);
        auto out = MakeTarget(32, 32);
        DrawRecorder rec;
        RenderInto(*e, out);
        EXPECT_EQ(childstandin::Sequence(*log, rec, in.get(), out.get()), c.sequence);
        // The final pass reads the layer, the blur's target as A and the noise's as B.
        const auto& last = rec[rec.size() - 1];
        EXPECT_EQ(last.Texture("_InputTex").id, in.get());
        const orvik::gpu::Texture *blurTarget = nullptr, *noiseTarget = nullptr;
        for (const auto& entry : log->entries) {
            if (entry.text == "blur.Draw pass 0") blurTarget = entry.texture;
            if (entry.text == "noise.Draw pass 0") noiseTarget = entry.texture;
        }
        EXPECT_EQ(last.Texture("_InputTex1").id, blurTarget);
        EXPECT_EQ(last.Texture("_InputTex2").id, noiseTarget);
    }
}

// 5_60_0 and 5_60_1 blur and noise with what SetupDoubleValue last received, even when the material
// was written past it; 5_60_2 reads the material. "_Anchor" comes from the material in each.
TEST(RoughenEdges, TheFirstVersionsUseTheValuesLastReceivedAndTheLaterTheMaterial) {
    for (const char* key : {"5_60_0", "5_60_1", "5_60_2"}) {
        SCOPED_TRACE(key);
        auto log = std::make_shared<childstandin::CallLog>();
        auto blurReg = childstandin::BindStandIn(std::string(key) == "5_60_2" ? "4_6_4" : "4_6_3", "blur", log,
                                                ETRenderStatus::Rendered);
        auto noiseReg = childstandin::BindStandIn("6_5_0", "noise", log, ETRenderStatus::Rendered);
        auto e = MakeLoaded(key);
        e->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, MakeTexture(SquareLayer(16, 4, 12)), "");
        const std::pair<const char*, std::array<double, 2>> values[] = {
            {"_BlurSize", {2.5, 6}}, {"_Scale", {0.5, 2}}, {"_Iterations", {3, 9}}, {"_Evolution", {40, -80}}};
        for (const auto& [name, v] : values) {
            e->SetupDoubleValue(name, ET::ETShaderFactory::GetShaderPropertyID(name), v[0]);
            e->ETEffect::SetupDoubleValue(name, ET::ETShaderFactory::GetShaderPropertyID(name), v[1]);  // material only
        }
        e->SetupVector4Value(F::S_Anchor, F::P_Anchor, orvik::Vector4{0.25f, -0.5f, 0, 0});
        auto out = MakeTarget(16, 16);
        EXPECT_EQ(e->DoBlit(-1, -1, out, 0), ETRenderStatus::Rendered);
        const bool kept = std::string(key) != "5_60_2";
        std::map<std::string, std::string> told;
        for (const auto& entry : log->entries) {
            const auto eq = entry.text.find('=');
            if (eq != std::string::npos) told[entry.text.substr(0, eq)] = entry.text.substr(eq + 1);
        }
        EXPECT_EQ(told["blur.Double _BlurSize"], kept ? "2.5" : "6");
        EXPECT_EQ(told["noise.Double _Scale"], kept ? "0.5" : "2");
        EXPECT_EQ(told["noise.Double _Iterations"], kept ? "3" : "9");
        EXPECT_EQ(told["noise.Double _Evolution"], kept ? "40" : "-80");
        EXPECT_EQ(e->GetOrCreateCacheEffect("6_5_0")->GetMatVector(F::P_Anchor), (orvik::Vector4{0.25f, -0.5f, 0, 0}));
        if (kept) {
            auto& k = dynamic_cast<ET::ETRoughenEdgesKeptValues&>(*e);
            EXPECT_EQ(k.blurSize, 2.5);
            EXPECT_EQ(k.scale, 0.5);
            EXPECT_EQ(k.complex, 3);
            EXPECT_EQ(k.evolution, 40);
        }
    }
}

// 5_60_3 and 5_60_4 tell their typed children the values of their version: 5_60_3 blurs B into A
// with 4_6_7 and draws the noise from A with the noise picture; 5_60_4 draws the noise from the
// layer. The speed map is SetupParams' in 5_60_3, else the current "_Speed" keyframes.
// Whether a draw of the shader holds the texture among its inputs.
bool ChildDrawReads(const DrawRecorder& rec, const std::string& shader, const orvik::gpu::Texture* t) {
    for (const auto& d : rec.Draws())
        if (d.shader == shader)
            for (const auto& [name, tex] : d.textures)
                if (tex.id == t) return true;
    return false;
}

TEST(RoughenEdges, TheEvolvingVersionsSetTheirTypedChildren) {
    auto in = MakeTexture(SquareLayer(48, 12, 36));
    auto picture = NoisePicture();
    const orvik::Vector4 anchor{0.1f, 0.2f, 0, 0};
    for (bool r8 : {true, false}) {
        SCOPED_TRACE(r8 ? "R8" : "RGBA");
        R8Answer answer(r8);
        auto e = MakeLoadedAs<ET::ETEffect_5_60_3_roughenEdges>("5_60_3");
        SetClipWithSpeeds(*e, 30, 2, 3, ConstantKeyFrames(9.0, 3));  // keyframes the given map overrides
        const std::map<std::int64_t, double> speeds{{0, 1.5}, {1, 2.0}, {2, 0.5}};
        e->SetupParams(in, picture, 1.25, 2, 0.8, 0.4, 0.3, anchor, 3, 90, speeds);
        EXPECT_EQ(e->GetMatTexture(F::P_InputTex).get(), in.get());
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Sharpen), 2.0f);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Opacity), 0.8f);
        EXPECT_FLOAT_EQ(e->GetMatFloat(F::P_Ratio), 0.3f);
        EXPECT_EQ(e->GetValue(), speeds);
        auto out = MakeTarget(48, 48);
        DrawRecorder rec;
        EXPECT_EQ(e->DoBlit(2, 2, out, 0), ETRenderStatus::Rendered);
        EXPECT_EQ(e->HeldTemporaryCount(), 0u);
        const auto own = rec.DrawsOf(ShaderOf("5_60_3"));
        ASSERT_EQ(own.size(), 2u);
        EXPECT_EQ(own[0].pass, 0);
        EXPECT_EQ(own[1].pass, 2);
        const auto* b = own[0].target.id;
        const auto* a = own[1].Texture("_InputTex1").id;
        EXPECT_EQ(own[1].Texture("_InputTex2").id, b);
        EXPECT_EQ(own[1].Texture("_InputTex").id, in.get());
        auto blur = e->blurEffect();
        EXPECT_EQ(blur->GetMatTexture(F::P_InputTex).get(), b);
        // The blur leaves its radius in "_BlurSize": 1.25 x the shorter side of B (48) / 480.
        EXPECT_FLOAT_EQ(blur->GetMatFloat(F::P_BlurSize), 1.25f * 48 / 480);
        EXPECT_EQ(blur->GetMatInteger(F::P_Iterations), 4);
        auto noise = e->noiseEffect();
        // The noise reads the blurred A and the picture (its own draws replace its inputs afterwards).
        EXPECT_TRUE(ChildDrawReads(rec, "ETEffect_6_5_3_fractalNoiseBase", a));
        EXPECT_TRUE(ChildDrawReads(rec, "ETEffect_6_5_3_fractalNoiseBase", picture.get()));
        EXPECT_EQ(noise->GetMatInteger(F::P_Fade), 2);
        EXPECT_FLOAT_EQ(noise->GetMatFloat(F::P_Phase), 90.0f);
        EXPECT_EQ(noise->GetMatVector(F::P_ScaleNext), (orvik::Vector4{1, 1, 1, 1}));
        EXPECT_EQ(noise->GetMatVector(F::P_Anchor), anchor);
        ASSERT_TRUE(noise->CacheSpeed().has_value());
        EXPECT_EQ(*noise->CacheSpeed(), speeds);
    }
    // 5_60_4: its speed is the clip's "_Speed" keyframes as they are at each draw.
    auto e = MakeLoadedAs<ET::ETEffect_5_60_4_roughenEdges>("5_60_4");
    SetDouble(*e, "_Phase", 30);
    SetDouble(*e, "_Scale", 0.6);
    e->UpdateEffectParameterAsync(Param("_Anchor", ET::ETParamType::Vector4, anchor));
    auto frames = ConstantKeyFrames(2.0, 5);
    SetClipWithSpeeds(*e, 30, 3, 5, frames);
    SetTexture(*e, "_InputTex", in);
    auto noise = e->noiseEffect();
    {
        DrawRecorder rec;
        RenderInto(*e, MakeTarget(48, 48));
        EXPECT_TRUE(ChildDrawReads(rec, "ETEffect_6_5_4_fractalNoiseBase", in.get()));
    }
    EXPECT_EQ(noise->GetMatInteger(F::P_Type), 0);
    EXPECT_EQ(noise->GetMatInteger(F::P_Fade), 2);
    EXPECT_FLOAT_EQ(noise->GetMatFloat(F::P_Phase), 30.0f);
    EXPECT_EQ(noise->GetMatVector(F::P_ScaleNext), (orvik::Vector4{1, 1, 0, 0}));
    EXPECT_EQ(noise->GetMatVector(F::P_Anchor), anchor);
    ASSERT_TRUE(noise->CacheSpeed().has_value());
    EXPECT_EQ(*noise->CacheSpeed(), *frames);
    (*frames)[1] = 7.0;  // a changed curve reaches the next draw
    RenderInto(*e, MakeTarget(48, 48));
    EXPECT_EQ(noise->CacheSpeed()->at(1), 7.0);
    EXPECT_FALSE(e->speed.has_value());
}

// ---- pixels ------------------------------------------------------------------------------------------

// A child that paints a fixed picture into its target and answers Rendered.
class Painter final : public ET::ETEffect {
public:
    explicit Painter(std::shared_ptr<orvik::gpu::Texture2D> picture)
        : ET::ETEffect("Test/Solid"), picture_(std::move(picture)) {}
    static ET::ETEffectParamList GetParameters() { return {}; }
    ETRenderStatus DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr& output, std::int32_t,
                          const ExtProducer&) override {
        orvik::gpu::Graphics::Blit(picture_, output);
        return ETRenderStatus::Rendered;
    }

private:
    std::shared_ptr<orvik::gpu::Texture2D> picture_;
};

std::unique_ptr<ET::ETEffectFactory::ScopedTestRegistration> BindPainter(const std::string& key, const Image& img) {
    auto tex = MakeTexture(img);
    return std::make_unique<ET::ETEffectFactory::ScopedTestRegistration>(
        key, [tex] { return ET::ETEffect::New<Painter>(tex); });
}

// The roughened alpha by hand: the threshold 0.5 + (n - 0.5) x influence x (1 - 1 / s) and the ramp
// of slope s about it, applied to the layer's alpha; the colours stay.
double RoughenedAlpha(double layerA, double blurred, double noise, double sharpen, double influence) {
    const double s = std::max(sharpen, 1.0);
    const double t = 0.5 + (noise - 0.5) * influence * (1.0 - 1.0 / s);
    return layerA * std::clamp((blurred - t) * s + 0.5, 0.0, 1.0);
}

// With painted intermediates (blurred coverage ramping along x in red and alpha, noise ramping along
// y in red) the final pass gives the hand-computed alpha; a stretch reads the noise about the centre.
TEST(RoughenEdges, TheFinalPassCutsTheAlphaByTheNoisyThreshold) {
    const int n = 32;
    const Image layer = MakeImage(n, n, [](int x, int y) -> std::array<int, 4> { return {x * 8, 255 - y * 8, 77, 100 + x * 4}; });
    const Image blurred = MakeImage(n, n, [](int x, int) -> std::array<int, 4> { return {x * 8, 0, 0, x * 8}; });
    const Image noise = MakeImage(n, n, [](int, int y) -> std::array<int, 4> { return {y * 8, y * 8, y * 8, 255}; });
    struct LookCase {
        double sharpen, influence, ratio;
    };
    const LookCase looks[] = {{1.5, 1, 0}, {4, 0.5, 0}, {10, 1, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, -1}, {3, 1, 0.5}};
    for (const char* key : {"5_60_0", "5_60_1", "5_60_2"}) {
        auto blurReg = BindPainter(std::string(key) == "5_60_2" ? "4_6_4" : "4_6_3", blurred);
        auto noiseReg = BindPainter("6_5_0", noise);
        for (const auto& l : looks) {
            SCOPED_TRACE(std::string(key) + " sharpen " + std::to_string(l.sharpen) + " influence " +
                         std::to_string(l.influence) + " ratio " + std::to_string(l.ratio));
            auto e = MakeFed(key);
            SetDouble(*e, "_Sharpen", l.sharpen);
            SetDouble(*e, "_Opacity", l.influence);
            SetDouble(*e, "_Ratio", l.ratio);
            const Image got = RenderRoot(*e, layer);
            int worst = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const double u = (x + 0.5) / n, v = (y + 0.5) / n;
                    const double su = 0.5 + (u - 0.5) / (1 + std::max(l.ratio, 0.0));
                    const double sv = 0.5 + (v - 0.5) / (1 + std::max(-l.ratio, 0.0));
                    const double nz = SampleBilinearClamped(noise, su, sv)[0];
                    const double a = RoughenedAlpha(layer.at(x, y, 3) / 255.0, blurred.at(x, y, 0) / 255.0, nz,
                                                    l.sharpen, l.influence);
                    worst = std::max(worst, std::abs(got.at(x, y, 3) - static_cast<int>(std::lround(a * 255))));
                    for (int c = 0; c < 3; ++c) ASSERT_EQ(got.at(x, y, c), layer.at(x, y, c)) << x << "," << y;
                }
            EXPECT_LE(worst, 1);
        }
    }
}

// The live children on a square layer: pixels farther than the blur reaches from the outline keep
// their value exactly (inside the layer and outside it), pixels near it lose some alpha, never gain,
// and keep their colour; the noise (influence, evolution or phase) moves where the cut falls.
TEST(RoughenEdges, ARoughenedEdgeChangesOnlyPixelsNearTheOutline) {
    const int n = 192, lo = 48, hi = 144, reach = 24;
    const Image layer = SquareLayer(n, lo, hi);
    auto distance = [&](int x, int y) {  // Chebyshev distance of the pixel to the square's outline
        const int dx = std::max({lo - x, x - (hi - 1), 0}), dy = std::max({lo - y, y - (hi - 1), 0});
        if (dx > 0 || dy > 0) return std::max(dx, dy);
        return std::min({x - lo, hi - 1 - x, y - lo, hi - 1 - y});
    };
    struct PathCase {
        const char* key;
        std::optional<bool> r8;
    };
    const PathCase paths[] = {{"5_60_0", {}},    {"5_60_1", {}},     {"5_60_2", {}}, {"5_60_3", true},
                              {"5_60_3", false}, {"5_60_4", true}};
    for (const auto& p : paths) {
        SCOPED_TRACE(std::string(p.key) + (p.r8 ? (*p.r8 ? " R8" : " RGBA") : ""));
        R8Answer answer(p.r8);
        auto renderWith = [&](double opacity, double evolution) {
            auto e = MakeLook(p.key, 0.5, 1.5, opacity, evolution);
            return RenderRoot(*e, layer);
        };
        const Image rough = renderWith(1, 0);
        int nearChanged = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                for (int c = 0; c < 3; ++c)
                    if (layer.at(x, y, 3) > 0) {
                        ASSERT_EQ(rough.at(x, y, c), layer.at(x, y, c)) << x << "," << y;
                    }
                ASSERT_LE(rough.at(x, y, 3), layer.at(x, y, 3)) << x << "," << y;
                if (distance(x, y) > reach) {
                    ASSERT_EQ(rough.at(x, y, 3), layer.at(x, y, 3)) << "far from the outline at " << x << "," << y;
                } else if (rough.at(x, y, 3) != layer.at(x, y, 3)) {
                    ++nearChanged;
                }
            }
        EXPECT_GT(nearChanged, 4 * (hi - lo));  // at least a pixel-wide band round the square
        // The noise decides where: without influence, or at another evolution, the cut moves.
        EXPECT_GT(MaxDifference(renderWith(0, 0), rough), 8);
        EXPECT_GT(MaxDifference(renderWith(1, 201.5), rough), 8);
    }
}

// "_BlurSize" 0 makes the blur copy its input: the final pass gets the unblurred coverage, which
// on a hard-edged layer is 0 or 1 everywhere, so the layer comes back unchanged. Every key also
// renders the gradient fixture (alpha varying everywhere) without holding a temporary, keeping the
// colours and never raising the alpha.
TEST(RoughenEdges, AZeroBlurKeepsAHardOutlineAndEveryKeyRendersBothFixtures) {
    const Image square = SquareLayer(64, 20, 44), gradient = GradientFixture();
    const std::pair<const char*, std::optional<bool>> paths[] = {
        {"5_60_0", {}}, {"5_60_1", {}}, {"5_60_2", {}}, {"5_60_3", true}, {"5_60_3", false}, {"5_60_4", {}}};
    for (const auto& [key, r8] : paths) {
        SCOPED_TRACE(std::string(key) + (r8 ? (*r8 ? " R8" : " RGBA") : ""));
        R8Answer answer(r8);
        auto hard = MakeLook(key, 0, 1.5, 1, 0);
        EXPECT_EQ(MaxDifference(RenderRoot(*hard, square), square), 0);
        auto e = MakeLook(key, 1, 1.5, 1, 0);
        const Image got = RenderRoot(*e, gradient);
        for (int y = 0; y < gradient.h; ++y)
            for (int x = 0; x < gradient.w; ++x) {
                for (int c = 0; c < 3; ++c) ASSERT_EQ(got.at(x, y, c), gradient.at(x, y, c)) << x << "," << y;
                ASSERT_LE(got.at(x, y, 3), gradient.at(x, y, 3)) << x << "," << y;
            }
    }
}

// ---- statuses -------------------------------------------------------------------------------------------

// A child that fails to draw is logged once per effect, naming the key; the effect still reports
// Rendered and returns its temporaries.
TEST(RoughenEdges, AFailingChildIsLoggedOnceAndTheEffectStillRenders) {
    struct FailCase {
        const char* key;
        const char* child;
    };
    const FailCase cases[] = {{"5_60_0", "4_6_3"}, {"5_60_1", "6_5_0"}, {"5_60_2", "4_6_4"}, {"5_60_4", "4_6_4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.child);
        auto log = std::make_shared<childstandin::CallLog>();
        auto reg = childstandin::BindStandIn(c.child, "child", log, ETRenderStatus::RenderingError);
        auto e = MakeLook(c.key, 1, 1.5, 1, 0);
        SetTexture(*e, "_InputTex", MakeTexture(SquareLayer(32, 8, 24)));
        orvik::testing_support::ErrorLogCapture errors;
        for (int i = 0; i < 2; ++i) RenderInto(*e, MakeTarget(32, 32));  // Rendered, nothing held
        int mentions = 0;
        for (const auto& line : errors.lines) mentions += line.find(std::string("Effect=") + c.key) != std::string::npos;
        EXPECT_EQ(mentions, 1);
    }
}

}  // namespace
}  // namespace roughen_edges_test
