#pragma once
// ETEffect_1_1_8_transform: a layer-transform generator that draws nothing and scales its host in
// x and y by "_Scale", frame by frame as its keyframes give it. Position and rotation are one
// shared zero record, answered for every frame, also before any Reload.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

class ETEffect_1_1_8_transform final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Scale": the record of frame nrfi (throws std::out_of_range for a frame never reloaded);
    // "_Position" and "_Rotation": the shared zero record; any other type: null.
    std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> GetSptr(const std::string& type,
                                                                                 std::int32_t nrfi) override;
    // Frame nrfi: scale = (s, s, 1, 1) with s = "_Scale". The token is not used.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

private:
    sptr::SptrRecordPtr cachePosAndRot = sptr::MakeRecord(ETVector4Entity(0.0, 0.0, 0.0, 0.0));
    sptr::FrameRecords cacheScale;
};

}  // namespace ET
