// The 8-bit look 9_0_0 with its defaults over a 1080x1920 RGBA frame (bench/BlurBenchSupport.h)
// into an 8-bit target, rendered as a host renders a root effect, against its chain drawn
// directly: the same seven children (6_1_3, 1_1_2, 2_999_0, 2_60_0, 5_40_4, 4_2_3, 3_4_1) made by
// key, given the same values and drawn into the same targets (the output and one working texture
// of its size, made once), without the look's parameter application, temporary pool and checks.
// Frame 3 of a 30-frame clip at 30 fps, preview 1080x1920 (the grain scales itself by 1080 / 480).
// Every iteration ends with glFinish; the repetitions run interleaved in random order. The tool
// prints the draws of one render of each and, from the medians of one run, the look over the
// direct chain (target at most 1.15).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchLookOverDirect.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"

#include <GLES3/gl32.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Vector.h"

namespace {

using namespace orvik::bench::blur;
using Frames = ET::ETEffect_Ability_FPS_Struct;

constexpr std::int64_t kFrame = 3, kTotal = 30;

Frames ClipContext() {
    Frames ctx;
    ctx.FPS = 30;
    ctx.CurrentFrame = ctx.RFI = kFrame;
    ctx.TotalFrame = ctx.ClipEndIndex = kTotal;
    ctx.PreviewSize = orvik::Vector2Int(kW, kH);
    return ctx;
}

std::shared_ptr<ET::ETEffect> MakeLook(const std::shared_ptr<orvik::gpu::Texture>& input) {
    auto effect = MakeEffect("9_0_0", input, {});
    effect->SetFPSParameter(ClipContext());
    return effect;
}

EffectFixture& LookFixture() {
    static EffectFixture f(MakeLook);
    return f;
}

std::shared_ptr<ET::ETEffect> Child(const std::string& key) {
    auto effect = ET::ETEffectFactory::GetEffect(key);
    if (!effect || !effect->LoadEffectAsync("").GetResult()) throw std::runtime_error("bench: " + key + " did not load");
    effect->SetFPSParameter(ClipContext());
    return effect;
}

int Id(const char* name) { return orvik::gpu::Shader::PropertyToID(name); }

// The look's chain at its defaults (_Type 0, _Mode 31, _Number 0.004 as the material holds it,
// _Radius 3) drawn by the bench.
struct DirectChain {
    std::shared_ptr<orvik::gpu::Texture2D> frame;
    std::shared_ptr<orvik::gpu::RenderTexture> out, t;
    std::shared_ptr<ET::ETEffect> grain, transform, blend, mask, pixelate, sharpen, posterise;

    DirectChain() {
        frame = orvik::bench::UploadedFrame(kW, kH, FrameBytes());
        out = orvik::bench::CreatedTarget(kW, kH, "bench out");
        t = orvik::bench::CreatedTarget(kW, kH, "bench working");
        grain = Child("6_1_3");
        transform = Child("1_1_2");
        blend = Child("2_999_0");
        mask = Child("2_60_0");
        pixelate = Child("5_40_4");
        sharpen = Child("4_2_3");
        posterise = Child("3_4_1");
        Run();
        glFinish();
    }

    void Run() {
        grain->SetupUrlInputValue("_InputTex", Id("_InputTex"), frame, "");
        grain->SetupIntegerValue("_Type", Id("_Type"), 0);
        grain->SetupIntegerValue("_Mode", Id("_Mode"), 0);
        grain->DoBlit(kFrame, kFrame, out, 0);

        transform->SetupUrlInputValue("_InputTex", Id("_InputTex"), out, "");
        transform->SetupVector4Value("_Anchor", Id("_Anchor"), orvik::Vector4(0.5f, 0.5f, 0.0f, 0.0f));
        transform->SetupVector4Value("_Position", Id("_Position"), orvik::Vector4(0.0f, 0.0f, 0.0f, 0.0f));
        transform->SetupVector4Value("_Scale", Id("_Scale"), orvik::Vector4(1.16f, 1.16f, 1.16f, 1.0f));
        transform->SetupDoubleValue("_Rotation", Id("_Rotation"), 0.0);
        transform->DoBlit(kFrame, kFrame, t, 0);

        blend->SetupIntegerValue("_Mode", Id("_Mode"), 31);
        blend->SetupIntegerValue("_UseAlpha", Id("_UseAlpha"), 1);
        blend->SetupUrlInputValue("_InputTexTop", Id("_InputTexTop"), t, "");
        blend->SetupUrlInputValue("_InputTexBottom", Id("_InputTexBottom"), frame, "");
        blend->SetupDoubleValue("_Opacity", Id("_Opacity"), 0.1);
        blend->DoBlit(kFrame, kFrame, out, 0);

        mask->SetupUrlInputValue("_InputTexTop", Id("_InputTexTop"), frame, "");
        mask->SetupUrlInputValue("_InputTexBottom", Id("_InputTexBottom"), out, "");
        mask->SetupDoubleValue("_Opacity", Id("_Opacity"), 1.0);
        mask->DoBlit(kFrame, kFrame, t, 0);

        pixelate->SetupUrlInputValue("_InputTex", Id("_InputTex"), t, "");
        pixelate->SetupDoubleValue("_Number", Id("_Number"), static_cast<double>(0.004f));
        pixelate->SetupIntegerValue("_Mode", Id("_Mode"), 1);
        pixelate->DoBlit(kFrame, kFrame, out, 0);

        sharpen->SetupIntegerValue("_Radius", Id("_Radius"), 3);
        sharpen->SetupUrlInputValue("_InputTex", Id("_InputTex"), out, "");
        sharpen->SetupIntegerValue("_Amount", Id("_Amount"), 295);
        sharpen->DoBlit(kFrame, kFrame, t, 0);

        posterise->SetupUrlInputValue("_InputTex", Id("_InputTex"), t, "");
        posterise->SetupDoubleValue("_Level", Id("_Level"), 0.9);
        posterise->DoBlit(kFrame, kFrame, out, 0);
    }
};

DirectChain& Direct() {
    static DirectChain d;
    return d;
}

void PrintDraws() {
    LookFixture();  // made (and drawn once) before the recording
    orvik::bench::PrintDrawsOf("9_0_0 defaults", kW, kH, [] { LookFixture().RenderOnce(); });
    Direct();
    orvik::bench::PrintDrawsOf("direct chain", kW, kH, [] { Direct().Run(); });
}

void BM_EightBit9_0_0(benchmark::State& state) {
    orvik::bench::TimeDraws(state, [] { LookFixture().RenderOnce(); }, std::int64_t{kW} * kH);
}

void BM_EightBitDirectChain(benchmark::State& state) {
    orvik::bench::TimeDraws(state, [] { Direct().Run(); }, std::int64_t{kW} * kH);
}

void Timed(benchmark::internal::Benchmark* b) { orvik::bench::TimedRepetitions(b, 15); }

BENCHMARK(BM_EightBit9_0_0)->Apply(Timed);
BENCHMARK(BM_EightBitDirectChain)->Apply(Timed);

int Run(int argc, char** argv) {
    return orvik::bench::RunLookOverDirect(argc, argv, PrintDraws, "9_0_0 over its direct chain", "BM_EightBit9_0_0",
                                           "BM_EightBitDirectChain", 1.15);
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_8bit_chain", Run, argc, argv); }
