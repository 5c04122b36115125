#pragma once
// ETEffect_1_46_0_TVDamage: the TV ripple look: bands of rows pushed sideways, driven by a noise
// picture and by a phase that integrates the keyframed "_Speed" over the frames 0 to n (the current
// frame included).
#include <cstdint>
#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETFrameSpeedTable.h"

namespace ET {

class ETEffect_1_46_0_TVDamage final : public ETEffect {
public:
    using FrameTable = std::map<std::int64_t, double>;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Evolution" = -(ComputeOneFrameDisplacement(nrfi) + "_Phase"), then pass 0 into the output,
    // whatever passIndex says.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The sum of speed x tpf over the frames 0 to nrfi. The table of every frame's sum is built
    // whole (frames 0 to TotalFrame - 1) and kept; it is rebuilt when the speed table differs from
    // the one it was built from or lacks nrfi. A frame outside the clip, or one missing from the
    // speed table, fails the lookup with std::out_of_range.
    double ComputeOneFrameDisplacement(std::int64_t nrfi);
    // cacheSpeed when set, else every frame's "_Speed" from the frame context (asked on every call).
    FrameTable GetValue() const;

    // The speed table of the last build and the sums built from it (cacheOneFrameSpeed and
    // cacheOneFrameDisplacement of the table).
    const ETFrameSpeedTable& OffsetTable() const { return offsets_; }
    // Never filled: the speeds always come from the frame context.
    FrameTable cacheSpeed;

private:
    ETFrameSpeedTable offsets_;
};

}  // namespace ET
