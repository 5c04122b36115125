#pragma once
// ETEffect_1_12_1_mxPulse: a layer-transform generator that pulses its layer's scale between
// "_LevelRangeMin" and "_LevelRangeMax" (sine) or between the minimum and the middle of the range
// (triangle), "_Frequency" times per second from "_Phase" of a period. It draws nothing. Reload(n)
// replaces the one-frame dictionary by frame n's "_Scale"; GetSptr answers from it whatever frame
// it is asked for.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/layers/IMdSptrEffect.h"

namespace ET {

class ETEffect_1_12_1_mxPulse final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    using Record = Modrel::MdPackageEffectParameterKeyframeValueEntity;
    using RecordPtr = std::shared_ptr<Record>;
    using OneFrameValues = std::map<std::string, RecordPtr>;

    // A wave value and whether it lies in the wave's upper half.
    struct WaveValue {
        double value = 0.0;
        bool flag = false;
    };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The record of type from the last Reload (nrfi is not used); null for a type it does not
    // hold or before the first Reload.
    RecordPtr GetSptr(const std::string& type, std::int32_t nrfi) override;
    // Replaces the one-frame dictionary by ComputeOneFrame(nrfi); when that throws, the previous
    // dictionary stays.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

    // "_Scale" = (s, s, s, 1) of frame n. Throws std::runtime_error "不支持的模式 mode=<M>" for a
    // "_Mode" other than 0 and 1 when the frequency is above 1e-15.
    OneFrameValues ComputeOneFrame(std::int32_t n);

    // sin(fmod(phase x period + time, period) / period x 2 pi); flag: the value is above 0.
    static WaveValue Sine(double phase, double period, double time);
    // The triangle 0 -> 1 -> 0 -> -1 -> 0 over one period from phase x period + time, by quarter
    // periods; flag: the first two quarters.
    static WaveValue Triangle(double phase, double period, double time);

    // Null until the first Reload.
    std::shared_ptr<OneFrameValues> cacheOneFrameValue;
};

}  // namespace ET
