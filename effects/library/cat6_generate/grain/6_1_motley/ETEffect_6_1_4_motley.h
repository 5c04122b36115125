#pragma once
// ETEffect_6_1_4_motley: film grain drawn into a 512 x 512 point-sampled grain texture and
// composited over the layer at no more than the layer's size, then blended over the layer with
// "_BlendMode" and "_Opacity" through the blend child 2_999_0. An R8 layer with "_Mode" 0 is
// worked single-channel (R8 temporaries, passes 0 and 3) where the device renders R8, otherwise
// in 8-bit RGBA (passes "_Mode" + 1 and 4); the composite of an R8 layer is copied, not blended.
//
// "_Type" 1 moves the grain by the integrated speed ("_Intensity" = the displacement of the frame:
// the speeds of frames 0 to n, frame n included, times seconds per frame); "_Type" 0 keeps it at
// phase 0. The speed table is the one handed to SetupParams, else the keyframes of "_Speed".
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETFrameSpeedTable.h"

namespace ET {

class ETEffect_2_999_0_blend;

class ETEffect_6_1_4_motley final : public ETEffect {
public:
    using SpeedMap = std::map<std::int64_t, double>;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The blend child cached under "2_999_0", or none when that child is of another class.
    std::shared_ptr<ETEffect_2_999_0_blend> Blend();

    // The speed table: the one of SetupParams when set, else every keyframe value of "_Speed".
    SpeedMap GetValue() const;

    // The displacement of frame nrfi (above), from a table rebuilt only when the speed table
    // changes. A frame of the clip missing from the speed table, or nrfi outside the clip,
    // throws std::out_of_range naming the key and the frame.
    double ComputeOneFrameDisplacement(std::int64_t nrfi);

    // In this order: "_InputTex" (empty name), "_Opacity", "_Scale", "_Offset", "_Mode", "_Type",
    // "_BlendMode"; then keeps `speed` as the speed table. The caller then calls DoBlit.
    void SetupParams(const TexturePtr& _InputTex, double _Opacity, double _Scale, const orvik::Vector4& _Offset,
                     std::int32_t _Mode, std::int32_t _Type, std::int32_t _BlendMode, const SpeedMap& speed);

    // Throws std::invalid_argument when "_InputTex" holds no render texture.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    const ETFrameSpeedTable& SpeedTable() const { return speedTable_; }

private:
    std::optional<SpeedMap> cacheSpeed;
    ETFrameSpeedTable speedTable_;
};

}  // namespace ET
