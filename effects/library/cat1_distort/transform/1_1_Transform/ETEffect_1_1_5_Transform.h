#pragma once
// ETEffect_1_1_5_Transform: a layer-transform generator that draws nothing and turns its host by
// the three Euler angles of its parameters, frame by frame as their keyframes give them. It
// answers "_Rotation" only; the host keeps its own position and scale.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

class ETEffect_1_1_5_Transform final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Rotation": the record of frame nrfi; any other type: null. Throws std::out_of_range for a
    // frame never reloaded.
    std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> GetSptr(const std::string& type,
                                                                                 std::int32_t nrfi) override;
    // Writes the current "_RotationX", "_RotationY", "_RotationZ" into x, y, z of the rotation
    // record of frame nrfi (w stays 0). The token is not used.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

private:
    sptr::FrameRecords cacheRotation;
};

}  // namespace ET
