// Cost of a 1080x1920 frame of one vector-shape layer (a star path, 25 x 25 at scale 2) under a
// motion-tile child, drawn as vector tiles: the shape mesh once per visible tile.
//
//  * BM_EngineShapeTiles: the layer's render step as the layer renderer calls it (PreRender, then
//    Render): the split, the motion-tile path choice, the tile matrices, one mesh draw per tile
//    into the 2x multisampled work texture, the copy into the second work texture, the colour
//    pass into the canvas and the layer composite into the target.
//  * BM_RawGlShapeTiles: the same drawing as raw GL calls: the same tile matrices (computed once
//    with the layer's inputs), the same linked programs of "ZR_Shape/ZR_ShapeFinal" (passes 0 and
//    2; their other uniforms keep the values the engine's last draw gave them), the same kinds of
//    targets, the multisample resolve and a copy quad, the colour pass, and one textured quad that
//    composites the canvas over the target.
//
// glFinish per frame so the GPU work is part of every measurement. Each runs five repetitions of
// at least a second; the run ends with the ratio of the medians (target: the engine within 1.2
// times raw GL).
#include <benchmark/benchmark.h>

#include <GLES3/gl32.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/BenchFrameSupport.h"
#include "bench/BenchGpuFixture.h"
#include "bench/BenchRatioReporter.h"
#include "effects/framework/layers/ZRMotionTileRenderLayer.h"
#include "effects/framework/motiontile/ZRMotionTileUtils.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/runtime/FrameLoop.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/CameraMatrices.h"
#include "render/ZRTempRTManager.h"
#include "shapes/ZRVectorsRenderLayer.h"

namespace {

namespace fs = std::filesystem;
using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::bench::LinkRawProgram;
using orvik::bench::RawTarget;
using Ovrik_AE::MdEffects::ZRMotionTileRenderLayer;

constexpr int kW = 1080, kH = 1920;
constexpr float kLayerSide = 25.0f, kScale = 2.0f;

template <class T>
T AwaitBench(orvik::Task<T> task) {
    for (int i = 0; i < 100 && !task.IsCompleted(); ++i) orvik::FrameLoop::RunOneFrame();
    if (!task.IsCompleted()) throw std::runtime_error("bench_shape_tiles: a task did not complete");
    return task.GetResult();
}

template <class T>
void Set(ZRLayerParameters& p, const std::string& name, T value) {
    p.Set(name, std::make_shared<ZROrvikParameterValue<T>>(std::move(value)));
}

// A five-pointed star as one path.
const char* kStarSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\"><path d=\"M 50 2 L 61.756 33.82 "
    "L 95.651 35.167 L 69.021 56.18 L 78.213 88.833 L 50 70 L 21.786 88.833 L 30.979 56.18 L 4.349 35.167 "
    "L 38.244 33.82 Z\" fill=\"#ffcc33\"/></svg>";

struct ShapeTilesFixture {
    std::shared_ptr<orvik::host::RecordingHost> host = orvik::bench::MakeBenchHost();
    std::shared_ptr<orvik::gpu::RenderTexture> src, target;
    std::shared_ptr<ZRVectorsRenderLayer> layer;
    std::shared_ptr<ZRMotionTileRenderLayer> tile;
    std::shared_ptr<ZRLayerParameters> frame;

    static ShapeTilesFixture& Get() {
        static ShapeTilesFixture f;
        return f;
    }

private:
    ShapeTilesFixture() {
        orvik::bench::InitializeGpuWithBundledShaders();
        // The layers reach the host's method callback (the layer JSON of their children).
        orvik::host::HostEnvironment::InstallAll(host);
        CameraMatrices::UpdateDefaultMatrices(Vector2(kW, kH));
        const fs::path svg = fs::temp_directory_path() / "orvik-bench-shape-tiles.svg";
        std::ofstream(svg) << kStarSvg;

        src = orvik::gpu::RenderTexture::Make(kW, kH, 0, orvik::gpu::RenderTextureFormat::ARGB32, 1, "bench shape src");
        target = orvik::gpu::RenderTexture::Make(kW, kH, 0, orvik::gpu::RenderTextureFormat::ARGB32, 1, "bench shape dst");
        src->Create();
        target->Create();

        tile = std::make_shared<ZRMotionTileRenderLayer>();
        AwaitBench(tile->Prepare("{}"));
        auto tileParams = std::make_shared<ZRLayerParameters>();
        tileParams->setProjectSize(Vector2(kW, kH));
        tileParams->setRenderSize(Vector2(kW, kH));
        Set(*tileParams, "_MotionTileMode:bench", std::int32_t(1));
        Set(*tileParams, "_MotionTileRotation:bench", 0.0);
        tile->currentFrameParameters(tileParams);

        layer = std::make_shared<ZRVectorsRenderLayer>();
        AwaitBench(layer->Prepare("{}"));
        frame = std::make_shared<ZRLayerParameters>();
        frame->setProjectSize(Vector2(kW, kH));
        frame->setRenderSize(Vector2(kW, kH));
        frame->setRenderFrameRate(30.0);
        frame->setCameraMatrices(CameraMatrices::default2DMatrices);
        Set(*frame, "Size", Vector2(kLayerSide, kLayerSide));
        Set(*frame, "Scale", Vector3(kScale, kScale, 1.0f));
        Set(*frame, "ShapePath", svg.string());
        Set(*frame, "ShapeColor", orvik::Color(1.0f, 0.8f, 0.2f, 1.0f));
        layer->currentFrameParameters(frame);
        layer->UpdateChildEffects(ZRChildEffectHostRenderLayerBase::ChildEffectList{tile});
        layer->IncrementalUpdateCurrentLayerTransformIfNeeded();
        Frame();  // read the shape, compile the passes
        if (!layer->HasMesh()) throw std::runtime_error("bench_shape_tiles: the shape was not built");
        if (layer->lastTilePasses().empty()) throw std::runtime_error("bench_shape_tiles: no vector tiles were drawn");
        glFinish();
    }

public:
    void Frame() {
        AwaitBench(layer->PreRender());
        AwaitBench(layer->Render(src, target));
    }
};

void BM_EngineShapeTiles(benchmark::State& state) {
    ShapeTilesFixture& f = ShapeTilesFixture::Get();
    for (auto _ : state) {
        f.Frame();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- The same drawing as raw GL -------------------------------------------------------------------

const char* kCopyFragment = R"(#version 300 es
precision highp float;
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv); })";

// A linked program of a pass of the shape material and the texture unit of its "_MainTex".
struct PassProgram {
    GLuint program = 0;
    int mainTexUnit = -1;
    GLint objectToWorld = -1;
    PassProgram(orvik::gpu::Material& material, int pass) {
        orvik::gpu::ShaderProgram& p = material.shader()->GetProgram(pass, material.ActiveVariant());
        program = p.program;
        const int mainTex = orvik::gpu::Shader::PropertyToID("_MainTex");
        for (const auto& u : p.uniforms)
            if (u.kind == orvik::gpu::ShaderProgram::SlotKind::Sampler && u.id == mainTex) mainTexUnit = u.unit;
        objectToWorld = glGetUniformLocation(program, "_ObjectToWorld");
    }
};

struct RawShapeScene {
    GLuint msaaFbo = 0, msaaColour = 0;
    RawTarget resolved{kW, kH}, work{kW, kH}, canvas{kW, kH};
    GLuint targetFbo = 0;
    PassProgram mesh, colour;
    GLuint copy = 0, meshVao = 0, quadVao = 0;
    GLsizei meshFirst = 0, meshCount = 0;
    GLint locCopyMain = -1;
    std::vector<Matrix4x4> tiles;  // with the layer size
    std::shared_ptr<orvik::gpu::Mesh> quad;

    explicit RawShapeScene(ShapeTilesFixture& f) : mesh(*f.layer->m, 0), colour(*f.layer->m, 2) {
        // The tile matrices the layer draws, from the same inputs.
        ZR_MotionTileParameterStruct record = f.tile->GetMotionTileParameterStructWithText();
        const MdTransform& transform = f.layer->currentLayerTransform();
        Matrix4x4 model = transform.localToWorldMatrix();
        const CameraMatrices& camera = f.frame->cameraMatrices();
        auto computed = ZRMotionTileUtils::CalcluateTileFor(transform.localSize(), Vector2(kW, kH),
                                                            camera.relativeCameraTransformMatrix, model, camera.defalutView,
                                                            camera.projection, record,
                                                            f.tile->motionTileHostSettings().motiontileExpandRatio, false);
        const Matrix4x4 size = Matrix4x4::Scale(Vector3(transform.localSize().x, transform.localSize().y, 1.0f));
        for (const Matrix4x4& m : computed.first) tiles.push_back(m * size);
        if (tiles.empty()) throw std::runtime_error("bench_shape_tiles: no visible tile");

        glGenRenderbuffers(1, &msaaColour);
        glBindRenderbuffer(GL_RENDERBUFFER, msaaColour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, 2, GL_RGBA8, kW, kH);
        glGenFramebuffers(1, &msaaFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColour);
        targetFbo = f.target->BindAsTarget();

        const auto& shapeMesh = f.layer->_meshData.Mesh;
        shapeMesh->BindForDraw();
        meshVao = shapeMesh->vertexArray();
        shapeMesh->SubMeshRange(0, meshFirst, meshCount);
        quad = orvik::gpu::Mesh::FullScreenQuad();
        quad->BindForDraw();
        quadVao = quad->vertexArray();
        copy = LinkRawProgram(kCopyFragment);
        locCopyMain = glGetUniformLocation(copy, "_MainTex");
    }
    ~RawShapeScene() {
        glDeleteFramebuffers(1, &msaaFbo);
        glDeleteRenderbuffers(1, &msaaColour);
        glDeleteProgram(copy);
        orvik::gpu::GL::InvalidateState();  // raw calls bypassed the state cache
    }

    static void Bind(int unit, GLuint tex) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, tex);
    }
    void Quad() {
        glBindVertexArray(quadVao);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    }

    void Frame() {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glViewport(0, 0, kW, kH);
        // One mesh draw per tile into the multisampled work texture.
        glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(mesh.program);
        glBindVertexArray(meshVao);
        for (const Matrix4x4& m : tiles) {
            glUniformMatrix4fv(mesh.objectToWorld, 1, GL_FALSE, m.m);
            glDrawElements(GL_TRIANGLES, meshCount, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<std::uintptr_t>(meshFirst) * sizeof(GLuint)));
        }
        // Resolve, then the copy into the second work texture.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved.fbo);
        glBlitFramebuffer(0, 0, kW, kH, 0, 0, kW, kH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, work.fbo);
        glUseProgram(copy);
        Bind(0, resolved.tex);
        glUniform1i(locCopyMain, 0);
        Quad();
        // The colour pass into the canvas.
        glBindFramebuffer(GL_FRAMEBUFFER, canvas.fbo);
        glUseProgram(colour.program);
        Bind(colour.mainTexUnit, work.tex);
        Quad();
        // The canvas composited over the target.
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(copy);
        Bind(0, canvas.tex);
        glUniform1i(locCopyMain, 0);
        Quad();
        glDisable(GL_BLEND);
        glFinish();
    }
};

void BM_RawGlShapeTiles(benchmark::State& state) {
    ShapeTilesFixture& f = ShapeTilesFixture::Get();
    RawShapeScene scene(f);
    // The raw road must draw the tiles: some of the canvas is covered after one frame.
    scene.Frame();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kW) * kH * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, scene.canvas.fbo);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::size_t covered = 0;
    for (std::size_t i = 3; i < pixels.size(); i += 4) covered += pixels[i] > 0;
    if (covered == 0) {
        state.SkipWithError("the raw road drew no tile");
        return;
    }
    for (auto _ : state) scene.Frame();
    state.counters["tiles"] = static_cast<double>(scene.tiles.size());
    state.counters["covered_pixels"] = static_cast<double>(covered);
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_EngineShapeTiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawGlShapeTiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("engine shape tiles / raw GL", "BM_EngineShapeTiles", "BM_RawGlShapeTiles", 1.2);
    benchmark::Shutdown();
    return 0;
}
