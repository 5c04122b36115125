/*
 * Subscribes a component's callback on enable and removes it on disable; the listener captures a
 * bare this pointer, so OnDisable must run before the component is destroyed.
 */
#include "native/face/FaceItem.h"

namespace ZRCoreRender::Face {

void FaceItem::OnFaceDataChanged(const std::shared_ptr<FaceList>& /*faces*/) {}

void FaceItem::OnEnable() {
    model_ = &FaceDetectedModel::Instance();
    token_ = model_->OnFaceDataChanged.Subscribe([this](const std::shared_ptr<FaceList>& faces) { OnFaceDataChanged(faces); });
}

void FaceItem::OnDisable() {
    if (model_ && token_) model_->OnFaceDataChanged.Unsubscribe(*token_);
    model_ = nullptr;
    token_.reset();
}

}  // namespace ZRCoreRender::Face
