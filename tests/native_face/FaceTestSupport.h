#pragma once
// Shared fixture pieces of the face-model tests: a clean model state, a stand-in face-mask mesh and
// native face records built from the model's test faces.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "native/face/FaceDetectedModel.h"
#include "native/face/FaceTables.h"
#include "platform_tasks/TaskTestSupport.h"

namespace ZRCoreRender::Face::testing {

// A face-mask mesh of 612 vertices (a strip of triangles over them) with texture coordinates.
inline std::shared_ptr<orvik::gpu::Mesh> MakeMaskMesh() {
    auto mesh = orvik::gpu::Mesh::Create("face mask");
    std::vector<orvik::Vector3> vertices;
    std::vector<orvik::Vector2> uvs;
    for (int i = 0; i < 612; ++i) {
        vertices.push_back({static_cast<float>(i % 2), static_cast<float>(i / 2), 0.0f});
        uvs.push_back({static_cast<float>(i % 2), static_cast<float>(i) / 611.0f});
    }
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i + 2 < 612; ++i) triangles.insert(triangles.end(), {i, i + 1, i + 2});
    mesh->SetVertices(vertices);
    mesh->SetUVs(uvs);
    mesh->SetTriangles(triangles);
    mesh->RecalculateBounds();
    return mesh;
}

inline void ResetStatics() {
    FaceDetectedModel::AllFaceMesh.clear();
    FaceDetectedModel::EyeMesh.clear();
    FaceDetectedModel::allFaceDic.clear();
    FaceDetectedModel::eyeDic.clear();
    FaceDetectedModel::IsCamera = true;
}

inline void SetBaseMeshFromTables() {
    FaceDetectedModel::SetBaseMesh(MakeMaskMesh(), nullptr,
                                   std::vector<int>(kAllFaceVertexMap.begin(), kAllFaceVertexMap.end()),
                                   std::vector<int>(kEyeVertexMap.begin(), kEyeVertexMap.end()));
}

// A camera session of the given texture and output sizes.
inline HDCameraSessionResult CameraSession(int textureW, int textureH, int outputW, int outputH, int mirrorState = 0,
                                           int cameraPresent = 1) {
    HDCameraSessionResult r{};
    r.CameraPressent = cameraPresent;
    r.MirrorState = mirrorState;
    r.TextureWidth = textureW;
    r.TextureHeight = textureH;
    r.OutputWidth = outputW;
    r.OutputHeight = outputH;
    return r;
}

inline NativeFaceDataItem& ItemSlot(NativeFacesDataCopy& d, int i) {
    NativeFaceDataItem* slots[] = {&d.face1, &d.face2, &d.face3, &d.face4, &d.face5, &d.face6};
    return *slots[i];
}

// `count` faces: face i takes the landmarks of test face (i % 2), shifted right by 0.01 x (i / 2);
// items carry yaw 10 + i, pitch 20 + i, roll 30 + i and faceID 100 + i.
inline NativeFacesDataCopy TestFaces(int count) {
    NativeFacesDataCopy d;
    d.faceCount = count;
    for (int i = 0; i < count; ++i) {
        const float* face = kTestFacePoints.data() + (i % 2) * kFloatsPerFace;
        for (int k = 0; k < kFloatsPerFace; ++k)
            d.points.push_back(face[k] + (k % 2 == 0 ? 0.01f * static_cast<float>(i / 2) : 0.0f));
        if (i < 6) ItemSlot(d, i) = NativeFaceDataItem{10.0f + i, 20.0f + i, 30.0f + i, 100 + i};
    }
    return d;
}

// The main thread is bound and the runtime reset around each test; the model statics start clean.
class FaceModelTest : public orvik::testing::MainThreadTest {
protected:
    void SetUp() override {
        MainThreadTest::SetUp();
        ResetStatics();
    }
    void TearDown() override {
        ResetStatics();
        MainThreadTest::TearDown();
    }
};

}  // namespace ZRCoreRender::Face::testing
