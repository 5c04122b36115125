/*
 * Finds cached analysis texts and drops them together with the frame copy; pointers returned by
 * CachedResult dangle after Cleanup.
 */
#include "native/ZRFrameCapability.h"

#include "platform/gpu/Texture.h"

const std::string* ZRFrameCapability::CachedResult(const std::string& analysis) const {
    const auto it = results_.find(analysis);
    return it == results_.end() ? nullptr : &it->second;
}

orvik::Task<void> ZRFrameCapability::Cleanup() {
    sourceFrameCopy_.reset();
    results_.clear();
    return orvik::Task<void>::CompletedTask();
}
