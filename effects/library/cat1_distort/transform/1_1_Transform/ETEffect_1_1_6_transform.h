#pragma once
// ETEffect_1_1_6_transform: a layer-transform generator that draws nothing and hands its host the
// position, the x and y scale and the z turn of its parameters, frame by frame as their keyframes
// give them. "_Amount" is part of the schema only.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

class ETEffect_1_1_6_transform final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Position", "_Scale", "_Rotation": the record of frame nrfi from the matching table; any
    // other type: null. Throws std::out_of_range for a frame never reloaded.
    std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> GetSptr(const std::string& type,
                                                                                 std::int32_t nrfi) override;
    // Frame nrfi: position = "_Position" as it is (w included); scale = "_Scale" with z and w set
    // to 1; rotation = (0, 0, "_RotationZ"), w staying 0. The token is not used.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

private:
    sptr::FrameRecords cachePosition;
    sptr::FrameRecords cacheScale;
    sptr::FrameRecords cacheRotation;
};

}  // namespace ET
