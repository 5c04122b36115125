#pragma once
// FaceDataPrepare: the scene component that prepares the face model. Its start-up step (Start(),
// the first frame in which it is enabled on an active object, so the scene sets its fields after
// adding it) hands the base face mesh and the two built-in vertex maps to
// FaceDetectedModel::SetBaseMesh; on the desktop editor platform, unless isStickerTest is set, it
// then feeds the model's test faces through the landmark intake of FaceDetectedModel::Instance().
//
// allFaceMesh supplies the base face mesh; eyePartMesh must be present (its mesh is not used);
// lipPartMesh is not read. A missing allFaceMesh, eyePartMesh or base mesh fails the start-up step
// (std::logic_error naming it) before the model changes.
#include "platform/runtime/Component.h"
#include "platform/runtime/SpriteMesh2D.h"

namespace ZRCoreRender::Face {

class FaceDataPrepare : public orvik::Component {
public:
    bool isStickerTest = false;
    orvik::SpriteMesh2D* allFaceMesh = nullptr;
    orvik::SpriteMesh2D* eyePartMesh = nullptr;
    orvik::SpriteMesh2D* lipPartMesh = nullptr;

protected:
    void Start() override;
};

}  // namespace ZRCoreRender::Face
