#pragma once
// ETEffect_1_17_4_mxRandomDisplacement: 1_17_3 with a switch that forbids continuing the running
// phase sum, and with the direction of each cycle read from the shared noise table
// (ETMath::readRandom11(cycle + 242)), so that a cycle's direction depends on its index alone,
// never on the frames computed before. It draws nothing and serves only "_Position" (one-frame
// dictionary).
//
// Two ways in: the transform-effect layer calls Reload(nrfi, token), which reads the effect's own
// "_Intensity" and "_Frequency" and continues the sum; composite effects call the second Reload
// with readers of their own parameters and the switch, then GetSptr("_Position", n), which
// answers with a record after every Reload. With the switch off every frame sums the frequency
// over all earlier frames, so its cost grows with the frame index. Every computation logs its
// warnings through COMDebug.
// Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/generators/1_17_mxRandomDisplacement/RandomDisplacementSupport.h"

namespace ET {

class ETEffect_1_17_4_mxRandomDisplacement final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    using FrameReader = random_displacement::FrameReader;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The record of type from the last Reload (the frame argument is not used); null for any
    // type but "_Position" and before the first Reload.
    std::shared_ptr<Modrel::MdPackageEffectParameterKeyframeValueEntity> GetSptr(const std::string& type,
                                                                                 std::int32_t nrfi) override;
    // Computes frame nrfi with the readers i -> FindParam("_Intensity", i) and
    // i -> FindParam("_Frequency", i), continuing the sum (isEqual true); the token is not used.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;
    // Computes frame nrfi (narrowed to 32 bits) with the given readers and switch and replaces the
    // one-frame dictionary; the token is not used. An empty reader throws std::invalid_argument
    // naming the effect, before anything changes.
    void Reload(std::int64_t nrfi, const std::string& tokenGuid, FrameReader _Intensity, FrameReader _Frequency,
                bool isEqual);

    // A fresh dictionary holding "_Position" of frame n. The sum continues from frame n - 1 only
    // when isEqual holds. A cycle index below -242 (a negative frequency or frame) fails in
    // ETMath::readRandom11 (std::out_of_range). Without a frame rate (FPS 0 or less) the position
    // is the rest position and the sum does not advance.
    random_displacement::OneFrameValues ComputeOneFrame(std::int32_t n, const FrameReader& _Intensity,
                                                        const FrameReader& _Frequency, bool isEqual);

private:
    random_displacement::OneFrameValues cacheOneFrameValue;
    std::map<std::int32_t, double> rvalues;                    // cycle index -> noise-table value
    std::map<std::int64_t, double> cacheOneFrameDisplacement;  // frame index -> running phase sum
};

}  // namespace ET
