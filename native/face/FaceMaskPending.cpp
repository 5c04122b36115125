// TEMPORARY: stand-ins for the face-mask builders and mesh updates, which another branch implements.
// Every one of them throws, so the engine links while those members are not merged yet. This file
// goes away in the merge that brings the real builders.
#include <stdexcept>

#include "native/face/FaceDetectedModel.h"

namespace ZRCoreRender::Face {

using orvik::Vector2;

namespace {
[[noreturn]] void NotMerged() { throw std::logic_error("face-mask builders not merged yet"); }
}  // namespace

Vector2 FaceDetectedModel::mirroPoint(Vector2, Vector2, float) const { NotMerged(); }
Vector2 FaceDetectedModel::CalPointToLine(Vector2, Vector2, Vector2, Vector2) const { NotMerged(); }
Vector2 FaceDetectedModel::rotatePoint(Vector2) const { NotMerged(); }
void FaceDetectedModel::CreatMaskPoint1(ZRUFaceFeature&) { NotMerged(); }
void FaceDetectedModel::CreatDeltaPoint(PointList&, Vector2, Vector2, float, int, std::optional<bool>,
                                        std::optional<Vector2>) {
    NotMerged();
}
Vector2 FaceDetectedModel::ComputeEyeOpenFactor(const PointList&) const { NotMerged(); }
void FaceDetectedModel::CheckIsMouthClosed(PointList&) const { NotMerged(); }
void FaceDetectedModel::CheckIsEyeClosed(PointList&) const { NotMerged(); }
void FaceDetectedModel::UpdateMesh(const PointList&, const std::vector<int>&, orvik::gpu::Mesh&) { NotMerged(); }
void FaceDetectedModel::UpdateMesh(const std::vector<orvik::Vector3>&, const std::vector<int>&, orvik::gpu::Mesh&) {
    NotMerged();
}
void FaceDetectedModel::UpdataFaceMask(int) { NotMerged(); }
void FaceDetectedModel::UpdataEyeMask(int) { NotMerged(); }
void FaceDetectedModel::UpdadteFaceMesh(int) { NotMerged(); }
void FaceDetectedModel::ExtendPoints(ZRUFaceFeature&, int) { NotMerged(); }
void FaceDetectedModel::CalEyepartPoint(ZRUFaceFeature&) { NotMerged(); }
void FaceDetectedModel::CreatExtendMouth(ZRUFaceFeature&) { NotMerged(); }
void FaceDetectedModel::CreatMaskPoint(ZRUFaceFeature&) { NotMerged(); }

}  // namespace ZRCoreRender::Face
