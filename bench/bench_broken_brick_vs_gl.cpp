// The broken brick 8_3_0 with 100 x 100 bricks on a 1080x1920 output, in one run:
//   - the engine's frame: the effect rendered as a host layer renders a root effect (10,000 draws
//     of the brick mesh recorded on the render session's command list, each with its own model
//     matrix and "_Position" in the property block, then the list run);
//   - a raw GL loop drawing the same 10,000 quads with the same linked program: the camera once,
//     then per brick glUniformMatrix4fv of the model matrix, glUniform4f of "_Position" and
//     glDrawElements;
// target ratio <= 1.3. Both end with glFinish, so the GPU work is inside the timing. The bricks
// are mid-flight (0.5 s of the 1 s fly-in), so every quad has its own place and size. Medians over
// interleaved repetitions; the ratio is of the reported medians. Before the timing the raw loop's
// picture is checked against the engine's.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchMeshRegistration.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"

#include <GLES3/gl32.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "effects/library/cat8_mesh/8_3_BrokenBrick/ETEffect_8_3_0_BrokenBrick.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Readback.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Quaternion.h"

namespace {

using namespace orvik::gpu;
using Effect = ET::ETEffect_8_3_0_BrokenBrick;
using orvik::Matrix4x4;

constexpr int kW = 1080, kH = 1920, kGrid = 100;
constexpr int kFps = 30, kFrame = 15;  // 0.5 s: mid-flight

ET::ETEffectParamEntityPtr Param(const std::string& key, ET::ETParamType type, ET::ETParamValue value) {
    return std::make_shared<ET::ETEffectParamEntity>(key, type, std::move(value), Shader::PropertyToID(key));
}

struct BrickFixture {
    std::shared_ptr<Effect> effect;
    std::shared_ptr<Texture2D> input;
    std::shared_ptr<RenderTexture> out, rawOut;

    static BrickFixture& Get() {
        static BrickFixture f;
        return f;
    }
    void Render() {
        if (effect->Render(nullptr, out).GetResult() != ET::ETRenderStatus::Rendered)
            throw std::runtime_error("bench_broken_brick_vs_gl: 8_3_0 did not render");
    }

private:
    BrickFixture() {
        effect = std::dynamic_pointer_cast<Effect>(ET::ETEffectFactory::GetEffect("8_3_0"));
        if (!effect || !effect->LoadEffectAsync("").GetResult())
            throw std::runtime_error("bench_broken_brick_vs_gl: 8_3_0 did not load");
        ET::ETEffect_Ability_FPS_Struct ctx;
        ctx.FPS = kFps;
        ctx.CurrentFrame = ctx.RFI = kFrame;
        effect->SetFPSParameter(ctx);
        input = orvik::bench::MakeCountingTexture(kW, kH, "bench broken brick input");
        out = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench broken brick out");
        out->Create();
        rawOut = RenderTexture::Make(kW, kH, 0, RenderTextureFormat::Default, 1, "bench broken brick raw out");
        rawOut->Create();
        effect->UpdateEffectParameterAsync(Param("_InputTex", ET::ETParamType::RetainInput, ET::ETTexturePtr(input)));
        effect->UpdateEffectParameterAsync(Param("_Row", ET::ETParamType::Int, std::int32_t{kGrid}));
        effect->UpdateEffectParameterAsync(Param("_Col", ET::ETParamType::Int, std::int32_t{kGrid}));
        Render();  // compiles the pass and builds the brick mesh before any timing
        glFinish();
    }
};

// The same quads as raw GL: the program of pass 0 of the effect's material, the brick mesh's
// vertex array, the model matrices and "_Position" values the engine's draws carried.
struct RawBricks {
    GLuint program = 0, vao = 0, fbo = 0, inputTex = 0;
    GLint locObjectToWorld = -1, locMatrixVP = -1, locMatrixV = -1, locMatrixP = -1, locPosition = -1, locRow = -1,
          locCol = -1;
    int inputUnit = 0;
    GLsizei first = 0, count = 0;
    Matrix4x4 view, projection;
    std::vector<Matrix4x4> models;
    std::vector<orvik::Vector4> positions;
    std::shared_ptr<Mesh> mesh;
    std::vector<std::uint8_t> enginePicture;  // of the render whose draws are replayed

    explicit RawBricks(BrickFixture& f) {
        {
            DrawRecorder recorder;
            f.Render();
            for (const RecordedDraw& d : recorder.MeshDrawsOf("ETEffect_8_3_0_BrokenBrick")) {
                models.push_back(d.model);
                positions.push_back(d.Vector("_Position"));
                view = d.view;
                projection = d.projection;
            }
        }
        enginePicture = ReadPixelsBlocking(*f.out);
        if (models.size() != static_cast<size_t>(kGrid) * kGrid)
            throw std::runtime_error("bench_broken_brick_vs_gl: the engine drew " + std::to_string(models.size()) +
                                     " bricks");
        Material& material = *f.effect->GetMaterial();
        ShaderProgram& p = material.shader()->GetProgram(0, material.ActiveVariant());
        program = p.program;
        const int inputId = Shader::PropertyToID("_InputTex");
        for (const auto& u : p.uniforms)
            if (u.kind == ShaderProgram::SlotKind::Sampler && u.id == inputId) inputUnit = u.unit;
        locObjectToWorld = glGetUniformLocation(program, "_ObjectToWorld");
        locMatrixVP = glGetUniformLocation(program, "_MatrixVP");
        locMatrixV = glGetUniformLocation(program, "_MatrixV");
        locMatrixP = glGetUniformLocation(program, "_MatrixP");
        locPosition = glGetUniformLocation(program, "_Position");
        locRow = glGetUniformLocation(program, "_Row");
        locCol = glGetUniformLocation(program, "_Col");
        if (locObjectToWorld < 0 || locMatrixVP < 0 || locPosition < 0)
            throw std::runtime_error("bench_broken_brick_vs_gl: the brick program lacks a uniform");
        // The engine's brick mesh (the one its draws used), bound as a vertex array.
        mesh = Effect::Build({{-0.5f * kW / kGrid, -0.5f * kH / kGrid},
                              {0.5f * kW / kGrid, -0.5f * kH / kGrid},
                              {-0.5f * kW / kGrid, 0.5f * kH / kGrid},
                              {0.5f * kW / kGrid, 0.5f * kH / kGrid}},
                             2, 2);
        mesh->BindForDraw();
        vao = mesh->vertexArray();
        mesh->SubMeshRange(0, first, count);
        fbo = f.rawOut->BindAsTarget();
        inputTex = f.input->PrepareForSampling();
    }
    ~RawBricks() { GL::InvalidateState(); }  // raw calls bypassed the state cache

    void Frame() {
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kW, kH);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0 + inputUnit);
        glBindTexture(GL_TEXTURE_2D, inputTex);
        const Matrix4x4 vp = projection * view;
        glUniformMatrix4fv(locMatrixVP, 1, GL_FALSE, vp.m);
        if (locMatrixV >= 0) glUniformMatrix4fv(locMatrixV, 1, GL_FALSE, view.m);
        if (locMatrixP >= 0) glUniformMatrix4fv(locMatrixP, 1, GL_FALSE, projection.m);
        if (locRow >= 0) glUniform1i(locRow, kGrid);
        if (locCol >= 0) glUniform1i(locCol, kGrid);
        glBindVertexArray(vao);
        const void* offset = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(GLuint));
        for (size_t k = 0; k < models.size(); ++k) {
            glUniformMatrix4fv(locObjectToWorld, 1, GL_FALSE, models[k].m);
            glUniform4f(locPosition, positions[k].x, positions[k].y, positions[k].z, positions[k].w);
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
        }
        glFinish();
    }
};

std::unique_ptr<RawBricks> g_raw;

void BM_EngineBrokenBrick(benchmark::State& state) {
    auto& f = BrickFixture::Get();
    for (auto _ : state) {
        f.Render();
        glFinish();
    }
    state.counters["bricks"] = static_cast<double>(kGrid * kGrid);
}

void BM_RawGlBricks(benchmark::State& state) {
    for (auto _ : state) g_raw->Frame();
    GL::InvalidateState();
    state.counters["bricks"] = static_cast<double>(g_raw->models.size());
}

int Run(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;
    auto& f = BrickFixture::Get();
    g_raw = std::make_unique<RawBricks>(f);
    // The raw loop draws the engine's picture.
    g_raw->Frame();
    GL::InvalidateState();
    const auto diff = orvik::bench::ComparePictures(g_raw->enginePicture, ReadPixelsBlocking(*f.rawOut));
    orvik::bench::PrintGlRenderer();
    std::printf("output %dx%d, %d x %d bricks; raw loop against the engine's picture: mean %.4f, max %d levels\n", kW,
                kH, kGrid, kGrid, diff.mean, diff.max);
    if (diff.max > 2) throw std::runtime_error("the raw loop does not draw the engine's picture");
    orvik::bench::RegisterRepeated("BM_EngineBrokenBrick", BM_EngineBrokenBrick);
    orvik::bench::RegisterRepeated("BM_RawGlBricks", BM_RawGlBricks);
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("8_3_0 with 100 x 100 bricks / raw GL loop of the same quads", "BM_EngineBrokenBrick",
                        "BM_RawGlBricks", 1.3);
    g_raw.reset();
    benchmark::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return orvik::bench::RunOrReport("bench_broken_brick_vs_gl", Run, argc, argv); }
