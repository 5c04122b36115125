// The layer transform 1_1_0 on a 1080x1920 RGBA frame on the engine's GLES context, rotated 30
// degrees and scaled 1.2 about the centre, against FFmpeg's rotate filter through libavfilter on
// the same frame in CPU memory. The target ratio engine / FFmpeg is at most 1.
//
// The same work on both sides. The engine draws the rotation and the scale in one bilinear pass
// (its inverse layer matrix maps every output pixel to one input point). FFmpeg's rotate does not
// scale, so its chain is "scale=1296:2304:flags=bilinear,rotate=a=-PI/6:ow=1080:oh=1920:
// bilinear=1:c=none": the frame enlarged 1.2 times with bilinear filtering, then turned 30 degrees
// with bilinear interpolation into an output of the frame's size centred on it, i.e. the same
// picture (a uniform scale and a rotation about the centre commute), the outside transparent as
// the engine leaves it. The source and the sink are RGBA, so libavfilter puts no conversion in
// (the tool prints the configured graph). rotate takes the buffer's first row as the top, the
// engine as the bottom, so the same turn in the buffer is rotate's angle negated: -PI/6 (the cost
// does not depend on the sign; the tool prints how far the two pictures lie apart, counters
// "diff_mean" and "diff_max"). Printed for information: FFmpeg's rotate alone (no scale stage) and
// the engine's plain copy of the frame (the floor of a one-pass effect on this GPU).
//
// What is timed on each side. The engine: the frame is uploaded once, outside the timing, and
// every iteration renders the effect as a root effect (as a host layer renders it) into an 8-bit
// target and ends with glFinish, so the GPU work is inside the timing; nothing is read back.
// FFmpeg: the frame sits in an AVFrame made once, outside the timing, and every iteration pushes
// it into the configured graph and takes the output frame from the sink; nothing is copied out.
// libavfilter runs at its default thread count (the tool prints the CPU count).
#include <benchmark/benchmark.h>

#include "bench/BenchGpuFixture.h"
#include "bench/BenchPictureDiff.h"
#include "bench/BenchRatioReporter.h"
#include "bench/BlurBenchSupport.h"
#include "bench/peers/ColoristPeers.h"

#include <GLES3/gl32.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectParamEntity.h"
#include "effects/framework/factory/ETEffectFactory.h"
#include "platform/gpu/DrawRecorder.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Texture.h"

namespace {

using namespace orvik::gpu;
using orvik::bench::peers::FilterChain;
using namespace orvik::bench::blur;

constexpr const char* kRotateScaleChain = "scale=1296:2304:flags=bilinear,rotate=a=-PI/6:ow=1080:oh=1920:bilinear=1:c=none";
constexpr const char* kRotateOnlyChain = "rotate=a=-PI/6:ow=1080:oh=1920:bilinear=1:c=none";

std::shared_ptr<ET::ETEffect> MakeTransform(const std::shared_ptr<Texture>& input) {
    return MakeEffect("1_1_0", input,
                      {Param("_Rotation", ET::ETParamType::Vector4, orvik::Vector4(0.0f, 0.0f, 30.0f, 0.0f)),
                       Param("_Scale", ET::ETParamType::Vector4, orvik::Vector4(1.2f, 1.2f, 1.0f, 1.0f))});
}

EffectFixture& Transform() {
    static EffectFixture f(MakeTransform);
    return f;
}

void BM_Engine1_1_0Rotate30Scale12(benchmark::State& state) {
    auto& f = Transform();
    for (auto _ : state) {
        f.RenderOnce();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

FilterChain& ScaleRotate() {
    static FilterChain chain(kW, kH, kRotateScaleChain, FrameBytes());
    return chain;
}

FilterChain& RotateOnly() {
    static FilterChain chain(kW, kH, kRotateOnlyChain, FrameBytes());
    return chain;
}

// Each chain's picture of the timed frame against the transform's, R, G, B and A. The rotation
// alone leaves the scale out, so its picture is not the engine's: its figure is for information.
orvik::bench::PictureDifference g_scaleRotateDiff, g_rotateOnlyDiff;

void ReportDifferences() {
    const std::vector<std::uint8_t> engine = Transform().Picture();
    g_scaleRotateDiff = orvik::bench::ComparePictures(engine, ScaleRotate().RunToRgba());
    g_rotateOnlyDiff = orvik::bench::ComparePictures(engine, RotateOnly().RunToRgba());
    std::printf("picture difference to 1_1_0 (levels): FFmpeg scale,rotate mean %.3f max %d; rotate alone (information) "
                "mean %.3f max %d\n",
                g_scaleRotateDiff.mean, g_scaleRotateDiff.max, g_rotateOnlyDiff.mean, g_rotateOnlyDiff.max);
}

void BM_FfmpegScaleRotate(benchmark::State& state) {
    FilterChain& chain = ScaleRotate();
    chain.Run();  // first frame outside the timing
    for (auto _ : state) chain.Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_scaleRotateDiff);
}

void BM_FfmpegRotateOnly(benchmark::State& state) {
    FilterChain& chain = RotateOnly();
    chain.Run();
    for (auto _ : state) chain.Run();
    state.SetItemsProcessed(state.iterations() * kW * kH);
    orvik::bench::ReportPictureDifference(state, g_rotateOnlyDiff);
}

void BM_EngineCopyFloor(benchmark::State& state) {
    auto& f = Transform();
    Graphics::Blit(f.frame, f.out);
    glFinish();
    for (auto _ : state) {
        Graphics::Blit(f.frame, f.out);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kW * kH);
}

void Register(const char* name, void (*fn)(benchmark::State&)) {
    benchmark::RegisterBenchmark(name, fn)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

// One render under a recorder: the transform draws one pass of its own shader.
void ReportDraws() {
    auto& f = Transform();
    DrawRecorder recorder;
    f.RenderOnce();
    glFinish();
    std::printf("1_1_0 rotate 30 scale 1.2: %zu draw(s)", recorder.Draws().size());
    for (const auto& d : recorder.Draws()) std::printf(", %s pass %d", d.isCopy() ? "(copy)" : d.shader.c_str(), d.pass);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    orvik::bench::InitializeGpuWithBundledShaders();
    if (!orvik::bench::InitializeInterleaved(argc, argv)) return 1;

    int rc = 0;
    try {
        ReportDraws();
        ReportDifferences();
        {
            FilterChain both(kW, kH, kRotateScaleChain, FrameBytes());
            const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            std::printf("engine GL renderer: %s\n", renderer ? renderer : "(unknown)");
            std::printf("FFmpeg threads: libavfilter default, %d CPUs counted\n", FilterChain::CpuCount());
            std::printf("scale+rotate chain (%d conversions put in): %s\n", both.InsertedConversions(),
                        both.Describe().c_str());
        }
        Register("BM_Engine1_1_0Rotate30Scale12", BM_Engine1_1_0Rotate30Scale12);
        Register("BM_FfmpegScaleRotate", BM_FfmpegScaleRotate);
        Register("BM_FfmpegRotateOnly", BM_FfmpegRotateOnly);
        Register("BM_EngineCopyFloor", BM_EngineCopyFloor);
        {
            orvik::bench::RatioReporter reporter;
            benchmark::RunSpecifiedBenchmarks(&reporter);
            reporter.PrintRatio("1_1_0 rotate 30 scale 1.2 / FFmpeg scale,rotate (bilinear)",
                                "BM_Engine1_1_0Rotate30Scale12", "BM_FfmpegScaleRotate", 1.0);
            reporter.PrintRatio("1_1_0 rotate 30 scale 1.2 / FFmpeg rotate alone (information)",
                                "BM_Engine1_1_0Rotate30Scale12", "BM_FfmpegRotateOnly", 1.0);
            reporter.PrintRatio("engine copy of the frame / FFmpeg scale,rotate (information: the one-pass floor)",
                                "BM_EngineCopyFloor", "BM_FfmpegScaleRotate", 1.0);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_transform_vs_ffmpeg: %s\n", e.what());
        rc = 1;
    }
    benchmark::Shutdown();
    return rc;
}
