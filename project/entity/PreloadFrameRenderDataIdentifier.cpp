/*
 * Hashes the fields once, in the constructor, and keeps the result, so that comparing two keys or
 * looking one up does not hash again. The Hash and Same helpers must agree on what counts as
 * equal: two keys that Equals accepts must carry one hash, or a hash container would miss an entry
 * it holds. The entities are held by pointer and hashed by guid, so a guid must not change while a
 * key naming that entity is in use.
 */
#include "project/entity/PreloadFrameRenderDataIdentifier.h"

#include <bit>
#include <cmath>
#include <limits>
#include <string>

namespace {

// One mixing step (stable within the process).
std::uint32_t Mix(std::uint32_t seed, std::uint32_t value) noexcept {
    std::uint32_t h = value * 0xCC9E2D51u;
    // 15 and 17 add up to 32, so this is a rotation and loses no bits. The multiplications wrap,
    // which is defined for unsigned values.
    h = (h << 15) | (h >> 17);
    h *= 0x1B873593u;
    seed ^= h;
    // Rotating the seed between steps makes the order of the values count: a size of 1920 by 1080
    // does not simply cancel out against 1080 by 1920.
    seed = (seed << 13) | (seed >> 19);
    return seed * 5u + 0xE6546B64u;
}

std::uint32_t HashDouble(double v) noexcept {
    if (v == 0.0) v = 0.0;                                         // +0 and -0 are one value
    if (std::isnan(v)) v = std::numeric_limits<double>::quiet_NaN();  // every NaN is one value
    const auto bits = std::bit_cast<std::uint64_t>(v);
    // Both halves are needed: 1.0 is 0x3FF0000000000000, so its low half is 0, as is that of 2.0.
    // Folded, they give 0x3FF00000 and 0x40000000.
    return static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32);
}

std::uint32_t HashFloat(float v) noexcept {
    if (v == 0.0f) v = 0.0f;
    if (std::isnan(v)) v = std::numeric_limits<float>::quiet_NaN();
    return std::bit_cast<std::uint32_t>(v);
}

std::uint32_t HashGuid(const OrvikEntityPtr& e) noexcept {
    // A null pointer and an entity without a guid both give 0, because SameNode treats the two as
    // the same "no node".
    if (!e || e->guid.empty()) return 0;
    return static_cast<std::uint32_t>(OrvikEntity::TextHash(e->guid));
}

// NaN != NaN, so without the second half a key with a NaN time would not even equal itself.
bool SameDouble(double a, double b) noexcept { return a == b || (std::isnan(a) && std::isnan(b)); }
bool SameFloat(float a, float b) noexcept { return a == b || (std::isnan(a) && std::isnan(b)); }
bool SameVector(const orvik::Vector2& a, const orvik::Vector2& b) noexcept {
    return SameFloat(a.x, b.x) && SameFloat(a.y, b.y);
}
bool SameNode(const OrvikEntityPtr& a, const OrvikEntityPtr& b) noexcept {
    const bool aHas = a && !a->guid.empty();
    const bool bHas = b && !b->guid.empty();
    if (aHas != bHas) return false;
    return !aHas || a->guid == b->guid;
}

}  // namespace

PreloadFrameRenderDataIdentifier::PreloadFrameRenderDataIdentifier(double time, double frameRate,
                                                                   orvik::Vector2 renderSize,
                                                                   orvik::Vector2 projectSize,
                                                                   OrvikEntityPtr workingEntity,
                                                                   OrvikEntityPtr expectedLoadedEntity)
    : time_(time),
      frameRate_(frameRate),
      inverseFrameRate_(frameRate > 0.0 ? 1.0 / frameRate : std::numeric_limits<double>::quiet_NaN()),
      renderSize_(renderSize),
      projectSize_(projectSize),
      workingEntity_(std::move(workingEntity)),
      expectedLoadedEntity_(std::move(expectedLoadedEntity)) {
    std::uint32_t h = 0x9747B28Cu;
    h = Mix(h, HashDouble(time_));
    h = Mix(h, HashDouble(frameRate_));
    h = Mix(h, HashFloat(renderSize_.x));
    h = Mix(h, HashFloat(renderSize_.y));
    h = Mix(h, HashFloat(projectSize_.x));
    h = Mix(h, HashFloat(projectSize_.y));
    // Read from the members: the constructor's parameters were moved from above and are empty by
    // now.
    h = Mix(h, HashGuid(workingEntity_));
    h = Mix(h, HashGuid(expectedLoadedEntity_));
    hash_ = static_cast<std::int32_t>(h);
}

bool PreloadFrameRenderDataIdentifier::Equals(const PreloadFrameRenderDataIdentifier& o) const noexcept {
    // Comparing the stored hashes first rejects most unequal keys cheaply; the fields still
    // decide, since different keys can share a hash.
    return hash_ == o.hash_ && SameDouble(time_, o.time_) && SameDouble(frameRate_, o.frameRate_) &&
           SameVector(renderSize_, o.renderSize_) && SameVector(projectSize_, o.projectSize_) &&
           SameNode(workingEntity_, o.workingEntity_) && SameNode(expectedLoadedEntity_, o.expectedLoadedEntity_);
}

std::string PreloadFrameRenderDataIdentifier::ToString() const {
    // The sizes are not printed, so two unequal keys can give the same text.
    return "PreloadFrameRenderDataIdentifier[time:" + std::to_string(time_) + " frameRate:" + std::to_string(frameRate_) +
           " working:" + (workingEntity_ ? workingEntity_->guid : std::string()) +
           " expected:" + (expectedLoadedEntity_ ? expectedLoadedEntity_->guid : std::string()) + "]";
}
