#pragma once
// PreloadFrameRenderDataIdentifier: the cache key of a resolved frame.
//
// A value type set by its constructor only. The hash value combines, in this order, time,
// frameRate, renderSize, projectSize and the hashes of the working entity's and the expected
// entity's guids (0 for none); inverseFrameRate and the nodes' types take no part. Equality
// compares the same fields by value (nodes by guid), never by hash alone.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/math/Vector.h"
#include "project/entity/OrvikEntity.h"

class PreloadFrameRenderDataIdentifier {
public:
    PreloadFrameRenderDataIdentifier(double time, double frameRate, orvik::Vector2 renderSize, orvik::Vector2 projectSize,
                                     OrvikEntityPtr workingEntity, OrvikEntityPtr expectedLoadedEntity);

    double time() const noexcept { return time_; }
    double frameRate() const noexcept { return frameRate_; }
    // 1 / frameRate when frameRate > 0, otherwise NaN.
    double inverseFrameRate() const noexcept { return inverseFrameRate_; }
    orvik::Vector2 renderSize() const noexcept { return renderSize_; }
    orvik::Vector2 projectSize() const noexcept { return projectSize_; }
    const OrvikEntityPtr& workingEntity() const noexcept { return workingEntity_; }
    // None: the whole frame is resolved; a node: only what that node's placement depends on.
    const OrvikEntityPtr& expectedLoadedEntity() const noexcept { return expectedLoadedEntity_; }

    std::int32_t GetHashCode() const noexcept { return hash_; }
    bool Equals(const PreloadFrameRenderDataIdentifier& other) const noexcept;
    friend bool operator==(const PreloadFrameRenderDataIdentifier& a, const PreloadFrameRenderDataIdentifier& b) noexcept {
        return a.Equals(b);
    }

    std::string ToString() const;

private:
    double time_;
    double frameRate_;
    double inverseFrameRate_;
    orvik::Vector2 renderSize_;
    orvik::Vector2 projectSize_;
    OrvikEntityPtr workingEntity_;
    OrvikEntityPtr expectedLoadedEntity_;
    std::int32_t hash_;
};

template <>
struct std::hash<PreloadFrameRenderDataIdentifier> {
    std::size_t operator()(const PreloadFrameRenderDataIdentifier& id) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(id.GetHashCode()));
    }
};
