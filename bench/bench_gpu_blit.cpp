// Cost of a 1080x1920 full-screen blit through the GPU layer against the same draw issued as
// raw GL calls (same program, quad buffers and target framebuffer). glFinish per iteration so
// the GPU work is part of the measurement.
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"

#include <GLES3/gl32.h>

#include <memory>
#include <vector>

#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"

namespace {

using namespace orvik::gpu;

// Two timed loops draw the same textures through one shared fixture, which is built on first use
// and warmed up with one blit. One loop goes through the layer's blit; the other takes the
// program, texture, framebuffer and vertex array from the layer's objects, then sets all state
// itself. Setup runs before each loop, so only drawing and waiting are timed.
constexpr int kW = 1080, kH = 1920;

struct Fixture {
    std::shared_ptr<Texture2D> src;
    std::shared_ptr<RenderTexture> dst;
    std::shared_ptr<Material> material;

    // Built inside whichever benchmark runs first, so a filter that selects just one still works,
    // and later repetitions reuse it.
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
        material = std::make_shared<Material>(Shader::Find("Test/TwoPassKeyword"));
        Graphics::Blit(src, dst, *material, 0);  // compile and upload before timing
        // Drains the warm-up work so it can't spill into the first timed iteration.
        glFinish();
    }
};

void BM_LayerBlit(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    for (auto _ : state) {
        Graphics::Blit(f.src, f.dst, *f.material, 0);
        glFinish();
    }
    // Items are pixels: one iteration counts 1080 x 1920 = 2,073,600.
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void BM_RawGlBlit(benchmark::State& state) {
    Fixture& f = Fixture::Get();
    ShaderProgram& prog = f.material->shader()->GetProgram(0, {}, false);
    const GLuint program = prog.program;
    const GLuint tex = static_cast<GLuint>(f.src->GetNativeTexturePtr());
    const GLuint fbo = f.dst->BindAsTarget();
    auto quad = Mesh::FullScreenQuad();
    quad->BindForDraw();
    const GLuint vao = quad->vertexArray();
    // A name the program lacks gives -1, which glUniform calls silently ignore, so a renamed
    // uniform raises no error.
    const GLint locMain = glGetUniformLocation(program, "_MainTex");
    const GLint locTexel = glGetUniformLocation(program, "_MainTex_TexelSize");
    const GLint locGain = glGetUniformLocation(program, "_Gain");
    const GLint locM = glGetUniformLocation(program, "_ObjectToWorld");
    const GLint locVP = glGetUniformLocation(program, "_MatrixVP");
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (auto _ : state) {
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        // The sampler takes the unit index, 0 for GL_TEXTURE0, not the texture name.
        glUniform1i(locMain, 0);
        glUniform4f(locTexel, 1.0f / kW, 1.0f / kH, kW, kH);
        glUniform1f(locGain, 0.5f);
        glUniformMatrix4fv(locM, 1, GL_FALSE, identity);
        glUniformMatrix4fv(locVP, 1, GL_FALSE, identity);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, kW, kH);
        // Leftover blend, depth or cull state could otherwise mix or drop pixels.
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glBindVertexArray(vao);
        // Six indices make two triangles; nullptr is offset 0 in the index buffer recorded by the
        // vertex array.
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        glFinish();
    }
    GL::InvalidateState();  // raw calls bypassed the layer's state cache
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

// Wall time counts the wait in glFinish, which CPU time can miss.
BENCHMARK(BM_LayerBlit)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawGlBlit)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
