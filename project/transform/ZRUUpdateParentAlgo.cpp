/*
 * Re-parents a transform by turning both parent chains into lists of matrices, re-expressing the
 * child's matrix under the new parent when its placement must stay, and writing the decomposed
 * values back before linking. Both lists are built before the child is touched, so its old
 * placement is still readable. The cycle check precedes everything, so a refused link leaves the
 * child as it was.
 */
#include "project/transform/ZRUUpdateParentAlgo.h"

#include <stdexcept>

#include "common/ZRLogger.h"
#include "platform/math/Quaternion.h"

using orvik::Matrix4x4;
using orvik::Quaternion;
using orvik::Vector2;
using orvik::Vector3;

Matrix4x4 ZRUUpdateParentAlgo::GenerateNewUTransform(const MdTransform& transform) {
    const Vector3 position = transform.currentTransformMatrix().GetColumn(3).xyz();
    return Matrix4x4::TRS(position, Quaternion::Euler(transform.localEulerAngles()), transform.localScale());
}

std::optional<std::vector<ZRUUpdateParentAlgo::Mirror>> ZRUUpdateParentAlgo::BuildUTransformHierarchy(
    const MdTransform* transform) {
    if (transform == nullptr) return std::nullopt;
    std::vector<Mirror> list;
    list.reserve(10);
    for (const MdTransform* t = transform; t != nullptr; t = t->parent().get()) {
        if (static_cast<int>(list.size()) >= MaxHierarchyIterations) {
            ZRLogger::LogError("BuildUTransformHierarchy 超过最大迭代次数！");
            return std::nullopt;
        }
        list.push_back({GenerateNewUTransform(*t), Matrix4x4::identity});
    }
    // Link the mirrors from the top of the chain down, each keeping its local values.
    list.back().world = list.back().local;
    // The test runs before the decrement, so the unsigned index ends at 0 without entering the
    // body wrapped; with one element the body does not run.
    for (std::size_t i = list.size() - 1; i-- > 0;) {
        list[i].world = list[i + 1].world * list[i].local;
    }
    return list;
}

void ZRUUpdateParentAlgo::UpdateParentAndUpdateSelfData(const std::shared_ptr<MdTransform>& child,
                                                        const std::shared_ptr<MdTransform>& newParent,
                                                        bool staysWorldPosition) {
    for (const MdTransform* p = newParent.get(); child && p != nullptr; p = p->parent().get()) {
        if (p == child.get()) {
            throw std::invalid_argument(
                "ZRUUpdateParentAlgo::UpdateParentAndUpdateSelfData: the new parent is the child or one of its "
                "descendants (a cycle)");
        }
    }
    const auto childList = BuildUTransformHierarchy(child.get());
    const auto parentList = BuildUTransformHierarchy(newParent.get());
    if (!childList || childList->empty()) {
        ZRLogger::LogError("未获取到父级uTrans!");
        return;
    }
    const Mirror& c = childList->front();
    // The child's mirror under the new parent's mirror (or the scene root).
    Matrix4x4 local = c.local;
    if (staysWorldPosition) {
        local = (parentList && !parentList->empty()) ? parentList->front().world.inverse() * c.world : c.world;
    }

    const Vector2 pivot = child->localPivot();
    // The matrix places the layer's centre, so it is written under the centre pivot, where the
    // offset is zero. setLocalPivot then moves the position to the real pivot: centre (0, 0), no
    // rotation, scale 1, size (200, 100) and pivot (0, 0) give position (-100, 50) and offset
    // (100, -50).
    child->SetLocalSpaceValue(local.GetColumn(3).xyz(), local.rotation().eulerAngles(), local.lossyScale(),
                              child->localSize(), MdTransform::DEFAULTPIVOT, false);
    child->setLocalPivot(pivot);
    // Passing true keeps the local values just written; false would convert them a second time.
    child->SetParent(newParent, true);
}
