#pragma once
// ETEffect_1_18_1_mxRandomJitter: a layer-transform generator that makes the layer jump to a new
// random offset along the direction "_Angle" at the start of every cycle ("_Frequency" cycles per
// second) and hold it until the next one. Every computation rebuilds the cycle points and the
// random value of every frame of the layer (-1 .. TotalFrame) from the seed "_RandomLevel"; a
// change of seed restarts the sequence. Answers "_Position" from a per-frame cache (frame index ->
// record), null for every other type. Never draws.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

class ETEffect_1_18_1_mxRandomJitter final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    using Record = Modrel::MdPackageEffectParameterKeyframeValueEntity;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The record of frame nrfi for "_Position"; null for every other type. A frame that was never
    // reloaded throws std::out_of_range naming the effect, the type and the frame.
    std::shared_ptr<Record> GetSptr(const std::string& type, std::int32_t nrfi) override;
    // Computes frame nrfi and copies x, y and z of its position into the frame's cached record
    // (created at (0, 0, 0, 0) on first use). The token is not read. A frame outside
    // -1 .. TotalFrame throws std::out_of_range (no record is created).
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

    // Position, scale and rotation of frame n, after rebuilding both tables.
    std::map<std::string, ETPackageParameterKeyframeValueEntity> ComputeOneFrame(std::int32_t n);

    // Rebuilds cycleInfos: the cycle points among the frames -1 .. TotalFrame - 1, ascending.
    void GenerateCycleInfo();
    // Rebuilds randValues for the frames -1 .. TotalFrame from cycleInfos.
    void GenerateRandom();
    // Whether a new cycle starts at frameIndex: frame 0 always; otherwise with b = fps / freq
    // frames per cycle, fmod(i, b) <= fmod(i - 1, b) for i >= 1 and >= for i < 1.
    static bool IsCyclePoint(std::int64_t frameIndex, double freq, double fps);

    const std::vector<std::int64_t>& CycleInfos() const { return cycleInfos; }
    const std::map<std::int64_t, double>& RandValues() const { return randValues; }

private:
    sptr::FrameRecords cachePosition;
    std::vector<std::int64_t> cycleInfos;
    std::map<std::int64_t, double> randValues;
};

}  // namespace ET
