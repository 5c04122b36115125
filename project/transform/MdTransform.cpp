/*
 * Stores a layer's local values and computes its matrices from them at each call. The derived
 * state it keeps is the rotation quaternion, the pivot offset and the parent matrix: the
 * quaternion follows the angles through setLocalEulerAngles, the offset is taken from size and
 * scale when the pivot is set, and the parent matrix is a snapshot made by SetParent. Size and
 * scale are therefore written before the pivot, and the pivot before the position. World matrices
 * ignore the snapshot and walk the live parent chain.
 */
#include "project/transform/MdTransform.h"

#include <cmath>
#include <stdexcept>
#include <string>

using orvik::Matrix4x4;
using orvik::Quaternion;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

namespace {

// The pivot term divides by the scale; a zero scale component gives no term instead of an
// infinity that would turn every matrix of the chain into NaN.
float DivideByScale(float value, float scale) { return scale == 0.0f ? 0.0f : value / scale; }

}  // namespace

const std::shared_ptr<MdTransform>& MdTransform::identity() {
    static const std::shared_ptr<MdTransform> instance = std::make_shared<MdTransform>();
    return instance;
}

MdTransform::MdTransform()
    : additionalScale_(Vector3::one), m_ParentLocalToWorldMatrix(Matrix4x4::identity) {
    Reset();
}

void MdTransform::setLocalEulerAngles(const Vector3& value) {
    localEulerAngles_ = value;
    // std::fmod keeps the sign, so -370 rotates as -10 while localEulerAngles_ still reads -370.
    m_LocalRotation = Quaternion::Euler(std::fmod(value.x, 360.0f), std::fmod(value.y, 360.0f),
                                        std::fmod(value.z, 360.0f));
}

void MdTransform::setLocalPivot(const Vector2& pivot) {
    // The offset leads from the pivot to the layer's centre, scaled but not yet rotated. Its y
    // term is reversed because the pivot counts down from the top edge while space has y up: size
    // (200, 100), scale 1 and pivot (0, 0) give (100, -50).
    const Vector2 offset((DEFAULTPIVOT.x - pivot.x) * localSize_.x * localScale_.x,
                         (pivot.y - DEFAULTPIVOT.y) * localSize_.y * localScale_.y);
    // This has to run before m_PivotOffsetInverse is overwritten, since currentTransformMatrix
    // must still use the old offset.
    if (pivot != m_LocalPivot) {
        // Where the new pivot point sits now: every point of the layer stays in place.
        const Vector3 pivotPoint(-DivideByScale(offset.x, localScale_.x), -DivideByScale(offset.y, localScale_.y),
                                 0.0f);
        localPosition_ = currentTransformMatrix().MultiplyPoint3x4(pivotPoint);
    }
    m_PivotOffsetInverse = offset;
    m_LocalPivot = pivot;
}

Matrix4x4 MdTransform::localTransformMatrix() const {
    return Matrix4x4::TRS(localPosition_, m_LocalRotation, localScale_);
}

// The offset already contains the scale and the TRS applies it once more, so it is divided first:
// offset 100 at scale 2 becomes 50 and ends up 100 long again.
Matrix4x4 MdTransform::currentTransformMatrix() const {
    return localTransformMatrix() *
           Matrix4x4::Translate({DivideByScale(m_PivotOffsetInverse.x, localScale_.x),
                                 DivideByScale(m_PivotOffsetInverse.y, localScale_.y), 0.0f});
}

Matrix4x4 MdTransform::localToWorldMatrix() const {
    // Iterative walk up the chain: parent chains can be long and must not grow the stack.
    Matrix4x4 result = currentTransformMatrix();
    for (const MdTransform* p = m_Parent.get(); p != nullptr; p = p->m_Parent.get()) {
        result = p->currentTransformMatrix() * result;
    }
    return result;
}

Matrix4x4 MdTransform::localToWorldMatrixWithSize() const {
    return localToWorldMatrix() * Matrix4x4::Scale({localSize_.x, localSize_.y, 1.0f});
}

Matrix4x4 MdTransform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

Vector3 MdTransform::runtimeSize() const {
    return {localSize_.x * localScale_.x, localSize_.y * localScale_.y, 1.0f};
}

void MdTransform::Reset() {
    localSize_ = Vector2(1.0f, 1.0f);
    localScale_ = Vector3::one;
    setLocalEulerAngles(Vector3::zero);
    m_ParentLocalToWorldMatrix = Matrix4x4::identity;
    // Assigning the pivot first makes setLocalPivot see no change, so it only recomputes the
    // offset, here (0, 0).
    m_LocalPivot = DEFAULTPIVOT;
    setLocalPivot(DEFAULTPIVOT);
    m_Parent.reset();
    localPosition_ = Vector3::zero;
    additionalPosition_ = Vector3::zero;
    additionalEulerAngles_ = Vector3::zero;
    additionalScale_ = Vector3::one;
}

void MdTransform::SetLocalSpaceValue(const Vector3& position, const Vector3& eulerAngles, const Vector3& scale,
                                     const Vector2& size, const Vector2& pivot, bool isInit) {
    localScale_ = scale;
    localSize_ = size;
    setLocalEulerAngles(isInit ? -eulerAngles : eulerAngles);
    // Stored ahead of the call so that setLocalPivot skips its position shift, which would work
    // from the old offset.
    m_LocalPivot = pivot;
    setLocalPivot(pivot);
    localPosition_ = Vector3(position.x, isInit ? -position.y : position.y, position.z);
}

void MdTransform::RequireNoCycle(const std::shared_ptr<MdTransform>& parent, const char* operation) const {
    for (const MdTransform* p = parent.get(); p != nullptr; p = p->m_Parent.get()) {
        if (p == this) {
            throw std::invalid_argument(std::string("MdTransform::") + operation +
                                        ": the parent is this transform or one of its descendants (a cycle)");
        }
    }
}

void MdTransform::SetParent(const std::shared_ptr<MdTransform>& parent, bool changeWorldMatrix) {
    if (parent == m_Parent) return;
    RequireNoCycle(parent, "SetParent");
    if (parent) {
        if (changeWorldMatrix) {
            m_Parent = parent;
            m_ParentLocalToWorldMatrix = parent->localToWorldMatrix();
            return;
        }
        m_Parent = parent;
        // Back to world values with the matrix cached at the last link, then under the new parent.
        SetLocalValuesFromMatrix(m_ParentLocalToWorldMatrix * localTransformMatrix());
        // The old snapshot has been folded in by now and may be replaced; refreshing it earlier
        // would lose the world placement.
        m_ParentLocalToWorldMatrix = parent->localToWorldMatrix();
        // localTransformMatrix holds world values at this point. It leaves the pivot term out, so
        // the offset is not folded into the position.
        SetLocalValuesFromMatrix(m_ParentLocalToWorldMatrix.inverse() * localTransformMatrix());
        return;
    }
    if (!changeWorldMatrix && m_Parent) {
        SetLocalValuesFromMatrix(m_ParentLocalToWorldMatrix * localTransformMatrix());
    }
    m_Parent.reset();
    m_ParentLocalToWorldMatrix = Matrix4x4::identity;
}

void MdTransform::UpdateParentExternally(const std::shared_ptr<MdTransform>& parent) {
    RequireNoCycle(parent, "UpdateParentExternally");
    m_Parent = parent;
}

std::shared_ptr<MdTransform> MdTransform::GetCopy() const {
    auto copy = std::make_shared<MdTransform>();
    // Linking with true leaves the local values alone and takes a fresh snapshot of the parent's
    // matrix instead of copying this transform's.
    copy->SetParent(m_Parent, true);
    copy->SetLocalSpaceValue(localPosition_, localEulerAngles_, localScale_, localSize_, m_LocalPivot, false);
    copy->skew_ = skew_;
    copy->skewAxis_ = skewAxis_;
    copy->additionalScale_ = additionalScale_;
    copy->additionalPosition_ = additionalPosition_;
    copy->additionalEulerAngles_ = additionalEulerAngles_;
    return copy;
}

std::shared_ptr<MdTransform> MdTransform::CreateByMatrix(const Matrix4x4& matrix) {
    auto transform = std::make_shared<MdTransform>();
    const Vector4 up = matrix.GetColumn(1);
    const Quaternion rotation = up == Vector4::zero
                                    ? Quaternion::identity
                                    : Quaternion::LookRotation(matrix.GetColumn(2).xyz(), up.xyz());
    // The extent goes into the size while the scale is 1, so localToWorldMatrixWithSize gives it
    // back and localToWorldMatrix does not. The z scale is dropped.
    const Vector3 scale = matrix.lossyScale();
    transform->SetLocalSpaceValue(matrix.GetColumn(3).xyz(), rotation.eulerAngles(), Vector3::one,
                                  Vector2(scale.x, scale.y), DEFAULTPIVOT, false);
    return transform;
}

// Position, angles and scale cannot express shear, so a matrix that carries it, as from a rotated
// child under an unevenly scaled parent, is only approximated.
void MdTransform::SetLocalValuesFromMatrix(const Matrix4x4& matrix) {
    localPosition_ = matrix.GetColumn(3).xyz();
    setLocalEulerAngles(matrix.rotation().eulerAngles());
    localScale_ = matrix.lossyScale();
}
