#pragma once
// ZR_MotionTileParameterStruct: the motion-tile parameters of one frame, as the motion-tile layer
// reads them (ZRMotionTileRenderLayer::GetMotionTileLayerParameter). The three matrix arrays and
// the output scale / 3D extent are left empty by the layer and filled by the readers.
#include <cstdint>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"

struct ZR_MotionTileParameterStruct {
    std::vector<orvik::Matrix4x4> modelMatrices;          // one full matrix per visible tile
    std::vector<orvik::Matrix4x4> modelMatricesOnlySPTR;  // the same without mirroring, rotation, scale
    std::vector<orvik::Matrix4x4> modelTransformMatrices; // motion-blur transforms of the frame
    std::int32_t _MotionTileMode = 1;
    double _MotionTileSize = 1.0;
    double _MotionTileScale = 1.0;
    std::int32_t _MotionTileOffsetDirection = 0;  // 0: odd rows shift in x; 1: odd columns shift in y
    orvik::Vector4 _MotionTileClipRange{1.0f, 1.0f, 0.0f, 0.0f};  // x, y: spacing as a fraction of the tile
    double _MotionTileOffset = 0.0;                // shift of odd rows/columns as a fraction of the spacing
    orvik::Vector4 _MotionTileCenter{0.5f, 0.5f, 0.0f, 0.0f};
    double _MotionTileMotionOpacity = 1.0;
    double _MotionTileRotation = 1.0;              // degrees
    orvik::Vector4 _MotionTileOutputScale{0.0f, 0.0f, 0.0f, 0.0f};
    orvik::Vector2 motionTileMaxSizeWith3D{0.0f, 0.0f};
};
