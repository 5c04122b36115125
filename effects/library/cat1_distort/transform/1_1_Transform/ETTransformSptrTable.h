#pragma once
// The frame tables of the transform generators (1_1_5 to 1_1_8 and the motion tile 1_15_3): frame
// index -> the record that GetSptr hands out for that frame. Reload fills the entry of a frame
// (created with the neutral vector of its kind on first use and written again on every reload of
// that frame); GetSptr answers the stored record itself. A frame that was never reloaded is a
// caller error: the lookup throws instead of inserting a record.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "effects/library/cat1_distort/generators/ETSptrGeneratorSupport.h"

namespace ET::transform {

using SptrFrameTable = std::map<std::int32_t, sptr::SptrRecordPtr>;

// The record of frame nrfi, stored with the vector `neutral` when the frame has none yet.
inline const sptr::SptrRecordPtr& SptrEntryFor(SptrFrameTable& table, std::int32_t nrfi,
                                               const ETVector4Entity& neutral) {
    auto it = table.find(nrfi);
    if (it == table.end()) it = table.emplace(nrfi, sptr::MakeRecord(neutral)).first;
    return it->second;
}

// The record of frame nrfi. Throws std::out_of_range naming the effect key, the type and the
// frame when that frame was never reloaded; the table is left unchanged.
inline sptr::SptrRecordPtr SptrReloadedEntry(const SptrFrameTable& table, std::int32_t nrfi,
                                             const std::string& effectKey, const std::string& type) {
    const auto it = table.find(nrfi);
    if (it == table.end())
        throw std::out_of_range("<" + effectKey + "> GetSptr 没有这一帧的值（未 Reload）type=" + type +
                                " nrfi=" + std::to_string(nrfi));
    return it->second;
}

}  // namespace ET::transform
