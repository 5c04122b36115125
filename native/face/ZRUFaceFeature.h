#pragma once
// One detected face of the face model: identifier, validity, landmarks, eye openness, head angles,
// expression flags and the face-mask point lists built from the landmarks.
//
// Landmarks: 106 points, used by index only. 0..32 face contour (0 to 32 is the head width),
// 33..42 and 64..71 eyebrows, 43..51 and 78..83 nose, 52..63 and 72..77 eyes, 84..95 outer lip
// line, 96..103 inner lip line, 104 and 105 pupils.
//
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "platform/gpu/Mesh.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace ZRCoreRender::Face {

using PointList = std::vector<orvik::Vector2>;

// Head angles and attributes; all 0 after construction.
class ZRUFaceState {
public:
    float headPitch = 0.0f;
    float headYaw = 0.0f;
    float headRoll = 0.0f;
    float toScreenDistance = 0.0f;
    float femaleRate = 0.0f;
    float maleRate = 0.0f;
    float age = 0.0f;
};

// Expression flags; both eyes open after construction, nothing else sets them.
class ZRUFaceAction {
public:
    bool IsLeftEyeOpen = true;
    bool IsRightEyeOpen = true;
    bool IsLeftEyeBlink = false;
    bool IsRightEyeBlink = false;
    bool IsMouseOpen = false;
    bool IsMousePout = false;
    bool IsSmile = false;
    bool IsEyebrowUp = false;
    bool IsHeadShake = false;
    bool IsHeadNod = false;
};

class ZRUFaceFeature {
public:
    ZRUFaceFeature();

    bool isValid = false;
    std::string faceId = "0";
    orvik::Vector2 EyeOpenFactor{0.0f, 0.0f};
    orvik::Rect faceRect{};
    std::shared_ptr<ZRUFaceState> FaceState;
    std::shared_ptr<ZRUFaceAction> FaceAction;
    PointList OrgPoints;                 // the 106 landmarks as taken in
    PointList SmoothPoints;              // the landmarks used for measures (the intake sets them equal)
    PointList ExtentionFaceMaskPoints;   // earlier full-face mask, 202 points
    PointList ExtentionFaceMaskPoints1;  // full-face mask, 612 points
    PointList ExtentionEyepartPoints;    // eye-region mask, 205 points
    PointList ExtentionLipPoints;        // lip mask, 112 points
    float HeadWidthRatio = 0.0f;         // |L0 - L32| in working-space units
    std::shared_ptr<orvik::gpu::Mesh> FaceMesh;  // nothing sets it
    PointList allPoints;                 // the landmarks as the frame capability's face query sets them
    PointList extensionPoints;           // nothing fills it

    float confidence() const { return _confidence; }
    // Stores the value; isValid becomes (value > 0.75).
    void setConfidence(float value);

    // Back to an empty record: faceId "0", confidence 0, zero rectangle, new state and action, and
    // every point list but ExtentionFaceMaskPoints1 emptied in place (its builder empties it).
    void ClearAll();

private:
    float _confidence = 0.0f;
};

}  // namespace ZRCoreRender::Face
