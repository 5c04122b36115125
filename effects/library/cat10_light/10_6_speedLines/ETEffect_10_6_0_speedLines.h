#pragma once
// ETEffect_10_6_0_speedLines: speed lines, a fan of streaks around the light point that jumps to a
// new random arrangement at a fixed interval: a new time slot every max(1 - _Frequency, 0.001)
// seconds of clip time, each slot with its own random values.
//
// Each render refills up to 200 streak records (ETLightStreaks.h), draws them with pass 1 into a
// cleared texture of the layer's size and lays that over the layer with pass 2 by _Mode (0 normal,
// 20 add, 22 screen) and _Opacity1; then the handle points.
#include <cstdint>
#include <string>
#include <vector>

#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/library/cat10_light/ETLightStreaks.h"
#include "platform/math/Matrix4x4.h"

namespace ET {

class ETEffect_10_6_0_speedLines final : public ETLightStreakEffect {
public:
    // The size of the record array; an _Amount above it draws this many lines.
    static constexpr std::int32_t kMaxLines = 200;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The cached random value of key i + seed: the noise table at key x 255. The key and its
    // product are formed in 64 bits and the product reduced to the table's period (65535) before
    // the read, so the keys of long clips stay valid.
    double GetrValue(std::int64_t i, std::int64_t seed);
    // The time slot of frame nrfi: the elapsed time divided by max(1 - _Frequency, 0.001),
    // truncated; 0 when the frame context has no frame rate.
    std::int64_t TimeSlot(std::int64_t nrfi);
    // Refills the records of the _Amount lines of the current time slot and writes all 200 as
    // "_ParamData".
    void PrepareEffectZone(std::int64_t nrfi) override;

    // Always Rendered; passIndex is not used.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Elapsed clip time: the constant speed 1 integrated over the frames.
    ETEffectParamSumHelper _speedHelperNormalize;
    // The records, made once and refilled by every render (lines beyond _Amount keep theirs).
    std::vector<orvik::Matrix4x4> _configs = std::vector<orvik::Matrix4x4>(kMaxLines, orvik::Matrix4x4::zero);

protected:
    void InitEffect() override;
};

}  // namespace ET
