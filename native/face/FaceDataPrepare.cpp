#include "native/face/FaceDataPrepare.h"

#include <stdexcept>
#include <vector>

#include "native/face/FaceDetectedModel.h"
#include "native/face/FaceTables.h"
#include "platform/runtime/Runtime.h"

namespace ZRCoreRender::Face {

void FaceDataPrepare::Start() {
    if (!allFaceMesh) throw std::logic_error("FaceDataPrepare: allFaceMesh is not set");
    if (!eyePartMesh) throw std::logic_error("FaceDataPrepare: eyePartMesh is not set");
    if (!allFaceMesh->sharedMesh()) throw std::logic_error("FaceDataPrepare: allFaceMesh holds no mesh");
    std::vector<int> eyeMap(kEyeVertexMap.begin(), kEyeVertexMap.end());
    std::vector<int> allFaceMap(kAllFaceVertexMap.begin(), kAllFaceVertexMap.end());
    FaceDetectedModel::SetBaseMesh(allFaceMesh->sharedMesh(), eyePartMesh->sharedMesh(), std::move(allFaceMap),
                                   std::move(eyeMap));
    if (orvik::Application::platform() == orvik::RuntimePlatform::DesktopEditor && !isStickerTest) {
        FaceDetectedModel& model = FaceDetectedModel::Instance();
        model.DetectedFaceData(model.TestData());
    }
}

}  // namespace ZRCoreRender::Face
