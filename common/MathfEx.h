#pragma once
// MathfEx: splits a 4x4 transform matrix (column vectors, translation in the fourth column) into
// its translation, rotation and scale. Stateless; callable from any thread.
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace QRVD_RenderEngineBase {

class MathfEx {
public:
    MathfEx() = delete;

    // The translation: the first three components of the fourth column.
    static orvik::Vector3 GetT(const orvik::Matrix4x4& matrix);
    // The scale: the lengths of the first three columns, each over all four rows. Never
    // negative, so a mirrored axis shows as a positive scale.
    static orvik::Vector3 GetS(const orvik::Matrix4x4& matrix);
    // The rotation: the look rotation whose forward axis is the third column and whose up
    // direction is the second column.
    static orvik::Quaternion GetR(const orvik::Matrix4x4& matrix);
};

}  // namespace QRVD_RenderEngineBase
