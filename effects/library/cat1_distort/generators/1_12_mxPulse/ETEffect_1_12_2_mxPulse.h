#pragma once
// ETEffect_1_12_2_mxPulse: the scale pulse of 1_12_1 driven by a keyframed frequency. The cycles
// run up as a running sum of frequency x tpf over the frames (cacheOneFrameDisplacement): playing
// forward follows every change of "_Frequency", a seek restarts the sum from the current
// frequency. The triangle starts at its top. It draws nothing; Reload(n) replaces the one-frame
// dictionary by frame n's "_Scale" and GetSptr answers from it whatever frame it is asked for.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/generators/1_12_mxPulse/ETEffect_1_12_1_mxPulse.h"

namespace ET {

class ETEffect_1_12_2_mxPulse final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    using Record = Modrel::MdPackageEffectParameterKeyframeValueEntity;
    using RecordPtr = std::shared_ptr<Record>;
    using OneFrameValues = ETEffect_1_12_1_mxPulse::OneFrameValues;
    using WaveValue = ETEffect_1_12_1_mxPulse::WaveValue;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The record of type from the last Reload (nrfi is not used); null for a type it does not
    // hold or before the first Reload.
    RecordPtr GetSptr(const std::string& type, std::int32_t nrfi) override;
    // Replaces the one-frame dictionary by ComputeOneFrame(nrfi); when that throws, the previous
    // dictionary stays (the frame's cycle sum is already stored).
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

    // "_Scale" = (s, s, s, 1) of frame n. Throws std::runtime_error "不支持的模式 mode=<M>" for a
    // "_Mode" other than 0 and 1.
    OneFrameValues ComputeOneFrame(std::int32_t n);

    // The wave operations of 1_12_1 (this effect computes its own waves from the cycle sum).
    static WaveValue Sine(double phase, double period, double time) {
        return ETEffect_1_12_1_mxPulse::Sine(phase, period, time);
    }
    static WaveValue Triangle(double phase, double period, double time) {
        return ETEffect_1_12_1_mxPulse::Triangle(phase, period, time);
    }

    // Frame index -> cycles run up to and including that frame.
    std::map<std::int64_t, double> cacheOneFrameDisplacement;
    // Null until the first Reload.
    std::shared_ptr<OneFrameValues> cacheOneFrameValue;
};

}  // namespace ET
