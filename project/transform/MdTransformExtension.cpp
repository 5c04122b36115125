/*
 * Copies a transform's local values into a list of named vectors, with signs flipped for the host
 * unless internalData is set, and looks them up by name.
 */
#include "project/transform/MdTransformExtension.h"

using orvik::Vector3;

MdTransformExtension::SPTRInfo MdTransformExtension::ExtractSPTRInfo(const MdTransform* transform,
                                                                     bool internalData) {
    SPTRInfo info;
    if (transform == nullptr) return info;
    info.reserve(4);
    const orvik::Vector2& pivot = transform->localPivot();
    info.emplace_back("Anchor", Vector3(pivot.x, pivot.y, 0.0f));
    info.emplace_back("Scale", transform->localScale());
    info.emplace_back("Rotation", internalData ? transform->localEulerAngles() : -transform->localEulerAngles());
    const Vector3& p = transform->localPosition();
    info.emplace_back("Translate", Vector3(p.x, internalData ? p.y : -p.y, p.z));
    return info;
}

// The result points into info and stays valid only while that list is alive and unchanged; with
// duplicate keys the first one wins.
const Vector3* MdTransformExtension::Find(const SPTRInfo& info, std::string_view key) {
    for (const auto& [name, value] : info) {
        if (name == key) return &value;
    }
    return nullptr;
}
