#pragma once
// ETEffect_1_31_0_Swing: a layer-transform generator that turns the layer back and forth between
// the angles "_Angle" and "_Angle1" (degrees) along a sine ("_Wave" 0) or a triangle ("_Wave" 1)
// wave: one full swing, middle -> "_Angle1" -> middle -> "_Angle" -> middle, takes 2 / "_Frequency"
// seconds, shifted by "_Phase" half swings. Answers "_Rotation" = (0, 0, angle, 0) from the
// dictionary of the last Reload (the frame argument is ignored), null for every other type or
// before the first Reload. Stateless apart from that dictionary; never draws.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/layers/IMdSptrEffect.h"

namespace ET {

class ETEffect_1_31_0_Swing final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    using Record = Modrel::MdPackageEffectParameterKeyframeValueEntity;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<Record> GetSptr(const std::string& type, std::int32_t nrfi) override;
    // Replaces the dictionary by the one of frame nrfi; the token is not read.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

    // The angle of frame nrfi in degrees: 0 for a "_Wave" other than 0 and 1 and for the
    // triangle before its start (a negative position in the wave). Without a frame rate (FPS 0
    // or less) every frame is at time 0: the angle of the phase alone.
    double calculateSinglFrameAngle(std::int32_t nrfi);

private:
    std::map<std::string, std::shared_ptr<Record>> cacheOneFrameValue;
};

}  // namespace ET
