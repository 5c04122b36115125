// The face model's instances, tables, mask-mesh set-up and working-space sizes.
#include "native/face/FaceDetectedModel.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "common/ZRPlainLog.h"
#include "native/face/FaceTables.h"

namespace ZRCoreRender::Face {

using orvik::Vector2;

const std::array<int, 106> FaceDetectedModel::mirrorReflection = {
    32, 31, 30, 29, 28, 27, 26, 25, 24, 23,   // 0..9
    22, 21, 20, 19, 18, 17, 16, 15, 14, 13,   // 10..19
    12, 11, 10, 9, 8, 7, 6, 5, 4, 3,          // 20..29
    2, 1, 0, 42, 41, 40, 39, 38, 37, 36,      // 30..39
    35, 34, 33, 43, 44, 45, 46, 51, 50, 49,   // 40..49
    48, 47, 61, 60, 59, 58, 63, 62, 55, 54,   // 50..59
    53, 52, 57, 56, 71, 70, 69, 68, 67, 66,   // 60..69
    65, 64, 75, 76, 77, 72, 73, 74, 79, 78,   // 70..79
    81, 80, 83, 82, 90, 89, 88, 87, 86, 85,   // 80..89
    84, 95, 94, 93, 92, 91, 100, 99, 98, 97,  // 90..99
    96, 103, 102, 101, 105, 104,              // 100..105
};

namespace {

// The two process-wide models, created together on first use: the camera model first, then the
// edit model (IsCamera is constant-initialised to true before either exists).
struct ModelInstances {
    FaceDetectedModel camera;
    FaceDetectedModel edit;
};

ModelInstances& Instances() {
    static ModelInstances instances;
    return instances;
}

constexpr float kWorkingWidth = 960.0f;

// A working-space height snapped onto the two common portrait heights: within 10 of 1280 it becomes
// 1280, then within 10 of 1706 it becomes 1706.
float SnapHeight(float h) {
    if (std::fabs(h - 1280.0f) < 10.0f) h = 1280.0f;
    if (std::fabs(h - 1706.0f) < 10.0f) h = 1706.0f;
    return h;
}

// (960, ceiling(height x 960 / width)) computed in floats, snapped.
Vector2 WorkingSize(int width, int height) {
    const float h = std::ceil(static_cast<float>(height) * kWorkingWidth / static_cast<float>(width));
    return {kWorkingWidth, SnapHeight(h)};
}

std::string VectorText(Vector2 v) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
    return text;
}

}  // namespace

FaceDetectedModel::FaceDetectedModel() {
    face3DUvs.reserve(kFace3DUvs.size() / 2);
    for (std::size_t i = 0; i + 1 < kFace3DUvs.size(); i += 2) face3DUvs.push_back({kFace3DUvs[i], kFace3DUvs[i + 1]});
    face3DTriangles.assign(kFace3DTriangles.begin(), kFace3DTriangles.end());
    newAllFace1.assign(kAllFaceVertexMap.begin(), kAllFaceVertexMap.end());
}

FaceDetectedModel& FaceDetectedModel::cameraInstance() { return Instances().camera; }
FaceDetectedModel& FaceDetectedModel::editInstance() { return Instances().edit; }

FaceDetectedModel& FaceDetectedModel::Instance() {
    if (IsCamera) return cameraInstance();
    FaceDetectedModel& edit = editInstance();
    edit.pointMirror = false;
    return edit;
}

void FaceDetectedModel::SetBaseMesh(const std::shared_ptr<orvik::gpu::Mesh>& faceMesh,
                                    const std::shared_ptr<orvik::gpu::Mesh>& /*eyeMesh: not used*/,
                                    std::vector<int> allFaceDicV, std::vector<int> eyeDicV) {
    if (!faceMesh) throw std::invalid_argument("FaceDetectedModel::SetBaseMesh: the base face mesh is missing");
    std::vector<std::shared_ptr<orvik::gpu::Mesh>> copies;
    copies.reserve(6);
    for (int slot = 0; slot < 6; ++slot) copies.push_back(faceMesh->Copy());
    AllFaceMesh = std::move(copies);
    EyeMesh.assign(5, nullptr);
    allFaceDic = std::move(allFaceDicV);
    eyeDic = std::move(eyeDicV);
}

void FaceDetectedModel::UpdateRenderSize(const HDCameraSessionResult& result) {
    IsFront = result.CameraPressent == 1;
    IsMirror = result.MirrorState == 1 || result.MirrorState == 2;
    pointMirror = result.MirrorState > 0;
    FullTextureSize = {static_cast<float>(result.TextureWidth), static_cast<float>(result.TextureHeight)};
    OutputSize = {static_cast<float>(result.OutputWidth), static_cast<float>(result.OutputHeight)};
    ScreenInputSize = WorkingSize(result.TextureWidth, result.TextureHeight);
    ScreenOutputSize = WorkingSize(result.OutputWidth, result.OutputHeight);
    if (ScreenInputSize.y < ScreenOutputSize.y - 10.0f)
        ScreenOutputSize = {ScreenInputSize.y * kWorkingWidth / ScreenOutputSize.y, ScreenInputSize.y};
    ZRPlainLog::Log("更新信息：screenInput:" + VectorText(ScreenInputSize) + ",screenOutput:" +
                    VectorText(ScreenOutputSize) + ",full:" + VectorText(FullTextureSize));
}

void FaceDetectedModel::NotificationRenderSizeChanged() {
    if (OnTextureSizeChanged.HasListener()) OnTextureSizeChanged.Invoke(FullTextureSize);
}

void FaceDetectedModel::ResetData() { FacesData->clear(); }

}  // namespace ZRCoreRender::Face
