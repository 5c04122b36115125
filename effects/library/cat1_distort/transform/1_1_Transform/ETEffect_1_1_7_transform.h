#pragma once
// ETEffect_1_1_7_transform: a layer-transform generator that draws nothing and hands its host the
// position, x and y scale and rotation of its nine number parameters, frame by frame as their
// keyframes give them. "_ScaleZ" is part of the schema only: the z scale answered stays 1.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

class ETEffect_1_1_7_transform final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Position", "_Scale", "_Rotation": the record of frame nrfi from the matching table; any
    // other type: null. Throws std::out_of_range for a frame never reloaded.
    std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> GetSptr(const std::string& type,
                                                                                 std::int32_t nrfi) override;
    // Frame nrfi: position x, y, z = "_PositionX/Y/Z"; scale x, y = "_ScaleX/Y" (z and w stay 1);
    // rotation x, y, z = "_RotationX/Y/Z". The token is not used.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

private:
    sptr::FrameRecords cachePosition;
    sptr::FrameRecords cacheScale;
    sptr::FrameRecords cacheRotation;
};

}  // namespace ET
