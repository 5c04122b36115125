// Per-frame cost of an effect with a 20-parameter schema rendering one pass at 1080x1920 through
// the effect base (frame context, 20 parameter updates, application by kind, render with the
// temporary check and input reset) against the same pass drawn directly through the GPU layer
// (the same 20 properties set on a Material, then Graphics::Blit). glFinish per iteration so the
// GPU work is part of both measurements; the tool prints the ratio of the medians (target: effect
// <= 1.1x direct).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"

#include <GLES3/gl32.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Shader.h"

namespace {

using namespace orvik::gpu;

// Compares two ways of setting 20 values and drawing one pass with the same shader into the same
// target. A small effect class declares the parameters, and a Fixture shared by both benchmarks
// holds one list of values. The effect benchmark sends that list as parameter entities, while the
// direct one unpacks the same entities into a Material by position. The order in which the fixture
// adds the values is therefore a contract with the direct benchmark's index ranges.
constexpr int kW = 1080, kH = 1920;
// Used by the effect and by the direct Material, so both sides draw with the same shader.
constexpr const char* kShader = "Test/ETEffect_9_903_0_coreBenchTwenty";

// Declares 1 texture, 10 doubles, 3 ints, 3 colours and 3 vectors, which makes the 20 parameters.
// The fixture must send values under these same names.
class ETEffect_9_903_0_coreBenchTwenty : public ET::ETEffect {
public:
    ETEffect_9_903_0_coreBenchTwenty() : ET::ETEffect(kShader) {}
    static ET::ETEffectParamList GetParameters() {
        ET::ETEffectParamList list;
        AddParamDesc(list, "_InputTex", ET::ETParamType::RetainInput);
        for (int i = 0; i < 10; ++i) AddParamDesc(list, "_F" + std::to_string(i), ET::ETParamType::Double, "0");
        for (int i = 0; i < 3; ++i) AddParamDesc(list, "_I" + std::to_string(i), ET::ETParamType::Int, "0");
        for (int i = 0; i < 3; ++i) AddParamDesc(list, "_C" + std::to_string(i), ET::ETParamType::Color, "0,0,0,0");
        for (int i = 0; i < 3; ++i) AddParamDesc(list, "_V" + std::to_string(i), ET::ETParamType::Vector4, "0,0,0,0");
        return list;
    }
    std::int32_t GetVersion() override { return 20240101; }
};

// The values of one frame, as a host would send them.
struct FrameValues {
    // Index 0 is the texture, 1 to 10 the doubles, 11 to 13 the ints, 14 to 16 the colours and 17
    // to 19 the vectors.
    std::vector<ET::ETEffectParamEntityPtr> params;
    // ids[i] is the shader property id of params[i]; add() appends to both together to keep them
    // in step.
    std::vector<int> ids;
};

struct Fixture {
    std::shared_ptr<Texture2D> src;
    std::shared_ptr<RenderTexture> dst;
    std::shared_ptr<ET::ETEffect> effect;
    std::shared_ptr<Material> material;
    FrameValues values;

    // Built on the first call, before that benchmark's loop begins, and shared by both benchmarks
    // from then on.
    static Fixture& Get() {
        static Fixture f;
        return f;
    }

private:
    Fixture() {
        orvik::bench::InitializeGpuWithBundledShaders();
        src = orvik::bench::MakeCountingTexture(kW, kH, "bench src");
        dst = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::ARGB32, 1, "bench dst");
        dst->Create();

        auto add = [&](const std::string& key, ET::ETParamType type, ET::ETParamValue v) {
            // Resolving the id here keeps name lookups out of the direct benchmark's loop; the
            // entity carries the same id.
            const int id = Shader::PropertyToID(key);
            values.params.push_back(std::make_shared<ET::ETEffectParamEntity>(key, type, std::move(v), id));
            values.ids.push_back(id);
        };
        // The cast picks the texture alternative of the value; the direct benchmark reads it with
        // std::get, which throws if another type is held.
        add("_InputTex", ET::ETParamType::MainInput, ET::ETTexturePtr(src));
        // `_F0` is 0.5 and the others are 0.05 i, so `_F1` is 0.05 and `_F9` is 0.45.
        for (int i = 0; i < 10; ++i) add("_F" + std::to_string(i), ET::ETParamType::Double, 0.05 * i + (i == 0 ? 0.5 : 0.0));
        for (int i = 0; i < 3; ++i) add("_I" + std::to_string(i), ET::ETParamType::Int, std::int32_t{i});
        for (int i = 0; i < 3; ++i)
            add("_C" + std::to_string(i), ET::ETParamType::Color, orvik::Color(1.0f - 0.2f * i, 0.5f, 0.25f * i, 1.0f));
        for (int i = 0; i < 3; ++i)
            add("_V" + std::to_string(i), ET::ETParamType::Vector4, orvik::Vector4(0.1f * i, 0.0f, 0.05f, 1.0f));

        effect = ET::ETEffect::New<ETEffect_9_903_0_coreBenchTwenty>();
        effect->LoadEffectAsync("").GetResult();
        material = std::make_shared<Material>(Shader::Find(kShader));
        // Compile and upload before timing.
        Graphics::Blit(src, dst, *material, 0);
        // Waits for the warm-up draw, so that its GPU work does not run into the first timed
        // iteration.
        glFinish();
    }
};

void BM_EffectRender20Params(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    ET::ETEffect_Ability_FPS_Struct fps;
    fps.FPS = 30;
    fps.PreviewSize = {kW, kH};
    std::int64_t frame = 0;
    for (auto _ : state) {
        // Both fields take the same number, 0, 1, 2 and so on, so every iteration is a new frame
        // to the effect.
        fps.CurrentFrame = fps.RFI = frame++;
        f.effect->SetFPSParameter(fps);
        // All 20 values are sent again each frame although they stay the same, matching the direct
        // side, which sets all of its properties each time.
        for (const auto& p : f.values.params) f.effect->UpdateEffectParameterAsync(p);
        // The source is null because the picture comes in through the `_InputTex` parameter.
        // DoNotOptimize keeps the returned status from being discarded as unused.
        benchmark::DoNotOptimize(f.effect->Render(nullptr, f.dst).GetResult());
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

// Reads the values out of the same entities as the effect benchmark, so the two sides cannot
// differ in their data.
void BM_DirectMaterialBlit20Params(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    Material& m = *f.material;
    const auto& p = f.values.params;
    const auto& id = f.values.ids;
    for (auto _ : state) {
        m.SetTexture(id[0], std::get<ET::ETTexturePtr>(p[0]->paramValue));
        // The bounds of this loop and the three below follow the order of the add() calls; a value
        // inserted there shifts them, and std::get then throws on the wrong type.
        for (size_t i = 1; i <= 10; ++i) m.SetFloat(id[i], static_cast<float>(std::get<double>(p[i]->paramValue)));
        for (size_t i = 11; i <= 13; ++i) m.SetInt(id[i], std::get<std::int32_t>(p[i]->paramValue));
        for (size_t i = 14; i <= 16; ++i) m.SetColor(id[i], std::get<orvik::Color>(p[i]->paramValue));
        for (size_t i = 17; i <= 19; ++i) m.SetVector(id[i], std::get<orvik::Vector4>(p[i]->paramValue));
        Graphics::Blit(Texture2D::blackTexture(), f.dst, m, 0);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

}  // namespace

// Same settings as the benchmark below, so the two medians are comparable; wall time includes the
// wait in glFinish.
BENCHMARK(BM_EffectRender20Params)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_DirectMaterialBlit20Params)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The reporter has results only after the run above, and it finds them by these function
    // names.
    reporter.PrintRatio("effect with 20 parameters / direct material blit", "BM_EffectRender20Params", "BM_DirectMaterialBlit20Params", 1.1);
    benchmark::Shutdown();
    return 0;
}
