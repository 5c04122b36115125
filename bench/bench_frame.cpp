// Cost of whole frames at 1080x1920.
//
// BM_EngineRenderFrame: the engine's "RenderFrame" road (frame times, pre-render, the layer
// renderer with its pool textures, the composite of every layer through its blend shader, the
// final pass over the background) for one group of 8 full-screen photo layers in the blend modes
// Normal, Multiply, Screen, Overlay (twice each).
// BM_RawGlComposite: the same composite as raw GL calls with no copies: per layer one textured
// quad drawn into the one target that holds the composite, its blend reading the pixel below
// through GL_EXT_shader_framebuffer_fetch, then the final pass into the output. Target: the
// engine within 1.2 times this figure.
// BM_RawGlCompositeWithCopies: the older raw form, for reference: per layer a copy of the
// composite into the other target and one quad that blends the layer over it (reading the
// composite from a texture).
// BM_NewModeExport300: 300 frames exported in the newer mode (read back into the reused buffer
// and handed to the host), reporting frames per second and the peak resident memory before and
// after, which must not grow with the frame count.
// glFinish per frame so the GPU work is part of every measurement.
#include <benchmark/benchmark.h>

#include <GLES3/gl32.h>
#include <sys/resource.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchFrameSupport.h"
#include "host/OrvikRenderEngine.h"
#include "host/ZR_OrvikAE_Engine.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Shader.h"
#include "platform/host/RecordingHost.h"
#include "platform/resources/Image.h"
#include "project/parameters/IOrvikParameter.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/CameraMatrices.h"
#include "render/layers/ZRPhotoRenderLayer.h"
#include "render/layers/ZRRootRenderLayer.h"

namespace {

using orvik::bench::Await;
using orvik::bench::LinkRawProgram;
using orvik::bench::RawTarget;
using orvik::bench::kRawOutputFragment;

constexpr int kW = 1080, kH = 1920;
constexpr int kLayers = 8;
const int kModes[kLayers] = {0, 2, 1, 3, 0, 2, 1, 3};  // Normal, Multiply, Screen, Overlay

template <class T>
void SetValue(ZRLayerParameters& p, const std::string& name, T value) {
    p.Set(name, std::make_shared<ZROrvikParameterValue<T>>(std::move(value)));
}

std::filesystem::path WriteImages() {
    const auto dir = std::filesystem::temp_directory_path() / "orvik-bench-frame";
    std::filesystem::create_directories(dir);
    for (int k = 0; k < 2; ++k) {
        orvik::Image image(kW, kH, 4);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                std::uint8_t* p = image.at(x, y);
                p[0] = static_cast<std::uint8_t>(x * 255 / kW);
                p[1] = static_cast<std::uint8_t>(y * 255 / kH);
                p[2] = static_cast<std::uint8_t>(k ? 200 : 60);
                p[3] = static_cast<std::uint8_t>(k ? 200 : 255);
            }
        orvik::WritePNG(dir / ("layer" + std::to_string(k) + ".png"), image);
    }
    return dir;
}

// The render engine of the benchmarks: its resolved frame is one group of 8 photo layers.
class BenchEngine : public OrvikRenderEngine {
public:
    bool HasEntityResolver() const override { return true; }

protected:
    orvik::Task<ZRPreloadedFrameRenderDataPtr> PreloadFrameForRender(double, std::optional<double>,
                                                                     std::optional<double>) override {
        const orvik::Vector2 size(kW, kH);
        if (!root_) {
            const auto dir = WriteImages();
            root_ = std::make_shared<ZRRootRenderLayer>();
            (void)co_await root_->Prepare("{}");
            for (int i = 0; i < kLayers; ++i) {
                auto photo = std::make_shared<ZRPhotoRenderLayer>();
                const auto path = dir / ("layer" + std::to_string(i % 2) + ".png");
                (void)co_await photo->Prepare("{\"imagePath\":\"" + path.string() + "\"}");
                photos_.push_back(photo);
            }
        }
        auto frame = std::make_shared<ZRPreloadedFrameRenderData>(16);
        frame->rootLayer = root_;
        auto rootParameters = MakeSet(size);
        SetValue(*rootParameters, "Size", orvik::Vector2(1.0f, 1.0f));
        SetValue(*rootParameters, "Anchor", orvik::Vector2(0.0f, 0.0f));
        SetValue(*rootParameters, "Scale", orvik::Vector3(size.x, size.y, 1.0f));
        root_->currentFrameParameters(rootParameters);
        frame->SetParameter(root_, rootParameters);
        ZRRenderJob job;
        for (int i = 0; i < kLayers; ++i) {
            auto p = MakeSet(size);
            SetValue(*p, "Size", size);
            SetValue(*p, "BlendMode", static_cast<std::int32_t>(kModes[i]));
            photos_[i]->currentFrameParameters(p);
            photos_[i]->IncrementalUpdateCurrentLayerTransformIfNeeded();
            frame->SetParameter(photos_[i], p);
            job.layerQueue.push_back(photos_[i]);
        }
        job.output = root_;
        frame->PushRenderJob(std::move(job));
        co_return frame;
    }

private:
    static std::shared_ptr<ZRLayerParameters> MakeSet(orvik::Vector2 size) {
        auto p = std::make_shared<ZRLayerParameters>();
        p->setProjectSize(size);
        p->setRenderSize(size);
        p->setRenderFrameRate(30.0);
        p->setCameraMatrices(CameraMatrices::default2DMatrices);
        return p;
    }
    std::shared_ptr<ZRRootRenderLayer> root_;
    std::vector<std::shared_ptr<ZRPhotoRenderLayer>> photos_;
};

struct EngineFixture {
    std::shared_ptr<orvik::host::RecordingHost> host;
    ZR_OrvikAE_Engine* engine = nullptr;

    static EngineFixture& Get() {
        static EngineFixture f;
        return f;
    }

private:
    EngineFixture() {
        host = orvik::bench::MakeBenchHost();
        engine = orvik::bench::BootEngine(host);
        engine->ReplaceRenderEngine(std::make_unique<BenchEngine>());
        if (!Await(engine->renderEngine().UpdateProjectSizeAndRenderSize({kW, kH}, {kW, kH})))
            throw std::runtime_error("bench: no output texture");
        (void)Await(engine->RenderFrame(0.0, std::nullopt, std::nullopt, false, false));  // load and compile
        glFinish();
    }
};

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_EngineRenderFrame(benchmark::State& state) {
    EngineFixture& f = EngineFixture::Get();
    double t = 0.0;
    for (auto _ : state) {
        const std::string ok = Await(f.engine->RenderFrame(t, std::nullopt, std::nullopt, false, false));
        glFinish();
        if (ok != "true") state.SkipWithError("RenderFrame answered false");
        t += 1.0 / 30.0;
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- The same passes as raw GL ------------------------------------------------------------------

// The blend of the layer s over the pixel below b (straight alpha), shared by both forms.
#define ORVIK_BENCH_BLEND_BODY                                                                         \
    "float overlay(float b, float s) { return b < 0.5 ? 2.0 * b * s : 1.0 - 2.0 * (1.0 - b) * (1.0 - s); }\n" \
    "vec4 blend(vec4 s, vec4 b) {\n"                                                                 \
    "    s.a *= _EffectIntensity;\n"                                                                 \
    "    vec3 f = s.rgb;\n"                                                                          \
    "    if (_Mode == 2) f = b.rgb * s.rgb;\n"                                                       \
    "    else if (_Mode == 1) f = 1.0 - (1.0 - b.rgb) * (1.0 - s.rgb);\n"                            \
    "    else if (_Mode == 3) f = vec3(overlay(b.r, s.r), overlay(b.g, s.g), overlay(b.b, s.b));\n"   \
    "    vec3 cs = (1.0 - b.a) * s.rgb + b.a * f;\n"                                                 \
    "    float ao = s.a + b.a * (1.0 - s.a);\n"                                                      \
    "    vec3 co = ao > 0.0 ? (s.a * cs + (1.0 - s.a) * b.a * b.rgb) / ao : vec3(0.0);\n"            \
    "    return vec4(co, ao);\n"                                                                     \
    "}\n"

// The pixel below read from a copy of the composite.
const char* kBlendFragment =
    "#version 300 es\n"
    "precision highp float;\n"
    "in vec2 v_uv;\n"
    "uniform sampler2D _MainTex;\n"
    "uniform sampler2D _BackTex;\n"
    "uniform int _Mode;\n"
    "uniform float _EffectIntensity;\n"
    "out vec4 fragColor;\n" ORVIK_BENCH_BLEND_BODY
    "void main() { fragColor = blend(texture(_MainTex, v_uv), texture(_BackTex, v_uv)); }\n";

// The pixel below read from the target instead of a texture.
const char* kFetchBlendFragment =
    "#version 300 es\n"
    "#extension GL_EXT_shader_framebuffer_fetch : require\n"
    "precision highp float;\n"
    "in vec2 v_uv;\n"
    "uniform sampler2D _MainTex;\n"
    "uniform int _Mode;\n"
    "uniform float _EffectIntensity;\n"
    "layout(location = 0) inout vec4 fragColor;\n" ORVIK_BENCH_BLEND_BODY
    "void main() { fragColor = blend(texture(_MainTex, v_uv), fragColor); }\n";

// The layer images, targets, programs and quad of the raw benchmarks.
struct RawScene {
    std::array<GLuint, 2> layerTex{};
    RawTarget a{kW, kH}, b{kW, kH}, out{kW, kH};
    GLuint blend = 0, fetchBlend = 0, output = 0, vao = 0;
    GLint locOutMain = -1, locBg = -1;
    std::shared_ptr<orvik::gpu::Mesh> quad;

    RawScene() {
        const auto dir = std::filesystem::temp_directory_path() / "orvik-bench-frame";
        for (int k = 0; k < 2; ++k) {
            orvik::Image image = orvik::DecodeImageFile(dir / ("layer" + std::to_string(k) + ".png"));
            glGenTextures(1, &layerTex[k]);
            glBindTexture(GL_TEXTURE_2D, layerTex[k]);
            glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, kW, kH);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        }
        blend = LinkRawProgram(kBlendFragment);
        fetchBlend = LinkRawProgram(kFetchBlendFragment);
        output = LinkRawProgram(kRawOutputFragment);
        locOutMain = glGetUniformLocation(output, "_MainTex");
        locBg = glGetUniformLocation(output, "_BackgroundColor");
        quad = orvik::gpu::Mesh::FullScreenQuad();
        quad->BindForDraw();
        vao = quad->vertexArray();
    }
    ~RawScene() {
        glDeleteTextures(2, layerTex.data());
        glDeleteProgram(blend);
        glDeleteProgram(fetchBlend);
        glDeleteProgram(output);
        orvik::gpu::GL::InvalidateState();  // raw calls bypassed the state cache
    }

    void BeginFrame(RawTarget& first) const {
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glViewport(0, 0, kW, kH);
        glBindFramebuffer(GL_FRAMEBUFFER, first.fbo);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindVertexArray(vao);
    }
    // The final pass of the composite into the output.
    void FinalPass(const RawTarget& composite) {
        glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(output);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, composite.tex);
        glUniform1i(locOutMain, 0);
        glUniform4f(locBg, 0, 0, 0, 0);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        glFinish();
    }
};

void BM_RawGlComposite(benchmark::State& state) {
    EngineFixture::Get();  // same device, same images decoded the same way
    if (!orvik::gpu::GpuDevice::Instance().HasExtension("GL_EXT_shader_framebuffer_fetch")) {
        state.SkipWithError("the context has no GL_EXT_shader_framebuffer_fetch");
        return;
    }
    RawScene scene;
    const GLuint program = scene.fetchBlend;
    const GLint locMain = glGetUniformLocation(program, "_MainTex");
    const GLint locMode = glGetUniformLocation(program, "_Mode"), locI = glGetUniformLocation(program, "_EffectIntensity");
    for (auto _ : state) {
        scene.BeginFrame(scene.a);
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glUniform1i(locMain, 0);
        glUniform1f(locI, 1.0f);
        for (int i = 0; i < kLayers; ++i) {
            // The layer blended over the composite in place.
            glBindTexture(GL_TEXTURE_2D, scene.layerTex[i % 2]);
            glUniform1i(locMode, kModes[i]);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        }
        scene.FinalPass(scene.a);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RawGlCompositeWithCopies(benchmark::State& state) {
    EngineFixture::Get();
    RawScene scene;
    const GLuint blend = scene.blend;
    const GLint locMain = glGetUniformLocation(blend, "_MainTex"), locBack = glGetUniformLocation(blend, "_BackTex");
    const GLint locMode = glGetUniformLocation(blend, "_Mode"), locI = glGetUniformLocation(blend, "_EffectIntensity");
    for (auto _ : state) {
        RawTarget* input = &scene.b;
        RawTarget* target = &scene.a;
        scene.BeginFrame(*target);
        for (int i = 0; i < kLayers; ++i) {
            std::swap(input, target);
            // The composite so far into the target, then the layer blended over it.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, input->fbo);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->fbo);
            glBlitFramebuffer(0, 0, kW, kH, 0, 0, kW, kH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, target->fbo);
            glUseProgram(blend);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, scene.layerTex[i % 2]);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, input->tex);
            glUniform1i(locMain, 0);
            glUniform1i(locBack, 1);
            glUniform1i(locMode, kModes[i]);
            glUniform1f(locI, 1.0f);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        }
        scene.FinalPass(*target);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_NewModeExport300(benchmark::State& state) {
    EngineFixture& f = EngineFixture::Get();
    for (auto _ : state) {
        const long before = PeakRssKb();
        int frames = 0;
        for (int i = 0; i < 300; ++i) {
            const std::string ok = Await(f.engine->RenderFrame(i / 30.0, std::nullopt, std::nullopt, true, true));
            if (ok != "true") {
                state.SkipWithError("an export frame answered false");
                break;
            }
            ++frames;
            if (i == 29) state.counters["peak_rss_after_30_MB"] = PeakRssKb() / 1024.0;
        }
        (void)Await(f.engine->RenderFrame(0.0, std::nullopt, std::nullopt, false, false));  // leave the export
        state.counters["frames"] = frames;
        state.counters["peak_rss_before_MB"] = before / 1024.0;
        state.counters["peak_rss_after_300_MB"] = PeakRssKb() / 1024.0;
        state.counters["exported_callbacks"] = static_cast<double>(f.host->CountOf("OnFrameBufferAvailable"));
        f.host->ClearEvents();
    }
    state.counters["fps"] = benchmark::Counter(300.0 * state.iterations(), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_EngineRenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RawGlComposite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_RawGlCompositeWithCopies)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_NewModeExport300)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
