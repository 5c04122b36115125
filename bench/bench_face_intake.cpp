// Landmark intake of six faces (placement, mirror, camera corrections, the 612-point full-face mask
// and the mask-mesh update of each face) as a share of one 30 fps frame (33.33 ms). Target <= 2%.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/BenchRatioReporter.h"
#include "native/face/FaceBaseMesh.h"
#include "native/face/FaceDetectedModel.h"
#include "native/face/FaceTables.h"

namespace {

using ZRCoreRender::NativeFacesData;
using ZRCoreRender::NativeFaceDataItem;
using ZRCoreRender::Face::FaceDetectedModel;

constexpr double kFrameMs = 1000.0 / 30.0;

// Six faces: the two test faces, each repeated three times with a small shift.
std::vector<float> SixFaces() {
    // The result holds 6 * 212 = 1272 floats, face after face, which matches the faceCount of 6
    // that the benchmark puts in its record.
    std::vector<float> points;
    // i % 2 picks the test face and the integer division i / 2 picks the shift, added to the
    // even-indexed values alone. Face 5 thus copies the second test face from index 212 on, with
    // 0.02 added to values 0, 2, 4 and so on.
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 212; ++k)
            points.push_back(ZRCoreRender::Face::kTestFacePoints[(i % 2) * 212 + k] + (k % 2 == 0 ? 0.01f * (i / 2) : 0.0f));
    return points;
}

void BM_DetectedFaceDataSixFaces(benchmark::State& state) {
    // This sets state on the class and not on one model, so it outlasts the local model; the clear
    // of AllFaceMesh after the loop is its counterpart.
    FaceDetectedModel::SetBaseMesh(
        ZRCoreRender::Face::MakeBaseFaceMaskMesh(), nullptr,
        std::vector<int>(ZRCoreRender::Face::kAllFaceVertexMap.begin(), ZRCoreRender::Face::kAllFaceVertexMap.end()),
        std::vector<int>(ZRCoreRender::Face::kEyeVertexMap.begin(), ZRCoreRender::Face::kEyeVertexMap.end()));
    FaceDetectedModel model;
    ZRCoreRender::HDCameraSessionResult session{};
    session.CameraPressent = 1;
    session.MirrorState = 1;
    session.TextureWidth = session.OutputWidth = 1080;
    session.TextureHeight = session.OutputHeight = 1440;
    model.UpdateRenderSize(session);

    // The record keeps a raw pointer into this vector, so it must stay alive and unresized until
    // the loop has ended.
    const std::vector<float> points = SixFaces();
    NativeFacesData record{};
    NativeFaceDataItem* items[] = {&record.face1, &record.face2, &record.face3,
                                   &record.face4, &record.face5, &record.face6};
    for (int i = 0; i < 6; ++i) *items[i] = NativeFaceDataItem{1.0f * i, 2.0f, 3.0f, i};
    record.points = points.data();
    record.faceCount = 6;
    for (auto _ : state) {
        model.DetectedFaceData(record);
        benchmark::DoNotOptimize(model.FacesData->back()->ExtentionFaceMaskPoints1.data());
    }
    FaceDetectedModel::AllFaceMesh.clear();
}
// The unit is tied to main, which divides the median by 1000 to get milliseconds; change both
// together.
BENCHMARK(BM_DetectedFaceDataSixFaces)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    orvik::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto it = reporter.medians.find("BM_DetectedFaceDataSixFaces");
    // A benchmark filter can leave this run out, and then no line is printed. A median of 333
    // microseconds would print as 0.333 ms and 1.00%.
    if (it != reporter.medians.end()) {
        const double ms = it->second / 1000.0;  // reported in microseconds
        std::printf("six-face intake: median %.3f ms, %.2f%% of a 30 fps frame (%.2f ms; target <= 2%%)\n", ms,
                    100.0 * ms / kFrameMs, kFrameMs);
    }
    benchmark::Shutdown();
    return 0;
}
