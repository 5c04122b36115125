#pragma once
// FaceItem: the base of scene components that follow the face model's faces. While the component is
// enabled on an active object, its OnFaceDataChanged receives every face list that the model behind
// FaceDetectedModel::Instance() announces (the subscription is made in OnEnable and removed in
// OnDisable, from the model it was made on).
#include <memory>
#include <optional>

#include "native/face/FaceDetectedModel.h"
#include "platform/runtime/Component.h"

namespace ZRCoreRender::Face {

class FaceItem : public orvik::Component {
public:
    // Called with the model's face list after each landmark intake; empty here.
    virtual void OnFaceDataChanged(const std::shared_ptr<FaceList>& faces);

protected:
    FaceItem() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    FaceDetectedModel* model_ = nullptr;
    std::optional<FaceEvent<const std::shared_ptr<FaceList>&>::Token> token_;
};

}  // namespace ZRCoreRender::Face
