#include "common/MathfEx.h"

namespace QRVD_RenderEngineBase {

orvik::Vector3 MathfEx::GetT(const orvik::Matrix4x4& matrix) { return matrix.GetColumn(3).xyz(); }

orvik::Vector3 MathfEx::GetS(const orvik::Matrix4x4& matrix) {
    return {matrix.GetColumn(0).magnitude(), matrix.GetColumn(1).magnitude(), matrix.GetColumn(2).magnitude()};
}

orvik::Quaternion MathfEx::GetR(const orvik::Matrix4x4& matrix) {
    return orvik::Quaternion::LookRotation(matrix.GetColumn(2).xyz(), matrix.GetColumn(1).xyz());
}

}  // namespace QRVD_RenderEngineBase
