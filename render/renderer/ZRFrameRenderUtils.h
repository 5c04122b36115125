#pragma once
// ZRFrameRenderUtils: coordinate conversions between the spaces the editor works in.
//
//  canvas space    pixels of the project frame, origin at the centre, y up;
//  texture space   the same pixels after the layer's projection (and skew);
//  screen space    normalised 0..1 over the device screen, y down, with the canvas shown centred
//                  at canvasSizeInScreen on a screen of screenSize.
//
// Matrices act on column vectors. Stateless; any thread.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

class MdTransform;

enum class CameraProjectionMode : std::int32_t { Orthographic = 0, Perspective = 1 };
enum class CameraMode : std::int32_t { Top = 0, Front = 1, Right = 2 };

class ZRFrameRenderUtils {
public:
    ZRFrameRenderUtils() = delete;

    // ((S.x - C.x) / 2 + C.x (p.x + F.x / 2) / F.x) / S.x, ((S.y - C.y) / 2 + C.y (F.y / 2 - p.y) / F.y) / S.y.
    static orvik::Vector2 Convert2DCanvasSpaceToScreenSpace(orvik::Vector2 targetVertex, orvik::Vector2 fullFrameSize,
                                                            orvik::Vector2 canvasSizeInScreen, orvik::Vector2 screenSize);
    static std::vector<orvik::Vector2> Convert2DCanvasSpaceToScreenSpace(const std::vector<orvik::Vector2>& targetVertices,
                                                                         orvik::Vector2 fullFrameSize,
                                                                         orvik::Vector2 canvasSizeInScreen,
                                                                         orvik::Vector2 screenSize);
    // Projects every point through wordMatrix into frame pixels ((0, 0) where w is exactly 0), then
    // skews the whole set about the translation of modelMatrix. Converts in place; returns points.
    static std::vector<orvik::Vector2>& ConvertPoints2TextureSpace(std::vector<orvik::Vector2>& points,
                                                                   orvik::Vector2 fullFrameSize,
                                                                   const orvik::Matrix4x4& wordMatrix, float skew,
                                                                   float skewAxis, const orvik::Matrix4x4& modelMatrix);
    // The same for one point, except that |w| < 0.0001 gives (0, 0).
    static orvik::Vector2 ConvertPoint2TextureSpace(orvik::Vector2 point, orvik::Vector2 fullFrameSize,
                                                    const orvik::Matrix4x4& wordMatrix, float skew, float skewAxis,
                                                    const orvik::Matrix4x4& modelMatrix);
    // The translation keeping the layer in place when its pivot moves to `pivot`.
    static orvik::Vector3 GetPivotNewTranslate(const MdTransform& oldTransform, orvik::Vector2 pivot);
    // Projects the vertices (overwritten with the projected x, y, z, no division by w) and maps
    // them to screen space; Top turns them 90 degrees about y first.
    static std::vector<orvik::Vector2> Convert3DTextureSpaceToScreenSpace(std::vector<orvik::Vector3>& targetVertices,
                                                                          orvik::Vector2 fullFrameSize,
                                                                          orvik::Vector2 canvasSizeInScreen,
                                                                          orvik::Vector2 screenSize, CameraMode mode,
                                                                          const orvik::Matrix4x4& projectionMatrix);
    // The eight world corners of a camera's view volume.
    static std::array<orvik::Vector3, 8> SpawnCamera3DFrustumVertices(const orvik::Matrix4x4& cameraProjectionMatrix,
                                                                      const orvik::Matrix4x4& cameraLocalToWorldMatrix);
};
