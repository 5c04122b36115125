/*
 * Sets up and empties the record of one detected face, passing confidence through one setter so
 * that the validity flag cannot lag behind it.
 */
#include "native/face/ZRUFaceFeature.h"

namespace ZRCoreRender::Face {

ZRUFaceFeature::ZRUFaceFeature() {
    ExtentionFaceMaskPoints.reserve(202);
    ExtentionEyepartPoints.reserve(205);
    ExtentionLipPoints.reserve(112);
    allPoints.reserve(106);
    extensionPoints.reserve(113);
    faceId = "0";
    setConfidence(0.0f);
    faceRect = orvik::Rect{};
    FaceState = std::make_shared<ZRUFaceState>();
    FaceAction = std::make_shared<ZRUFaceAction>();
}

void ZRUFaceFeature::setConfidence(float value) {
    _confidence = value;
    isValid = value > 0.75f;
}

void ZRUFaceFeature::ClearAll() {
    faceId = "0";
    setConfidence(0.0f);
    faceRect = orvik::Rect{};
    // New objects instead of a reset: whoever still holds the old pointers keeps the old values.
    FaceState = std::make_shared<ZRUFaceState>();
    FaceAction = std::make_shared<ZRUFaceAction>();
    // Clearing keeps the vectors' capacity for the next face.
    SmoothPoints.clear();
    OrgPoints.clear();
    ExtentionEyepartPoints.clear();
    ExtentionFaceMaskPoints.clear();
    ExtentionLipPoints.clear();
    allPoints.clear();
    extensionPoints.clear();
}

}  // namespace ZRCoreRender::Face
