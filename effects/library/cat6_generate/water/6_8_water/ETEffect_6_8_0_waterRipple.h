#pragma once
// ETEffect_6_8_0_waterRipple: the base of the water patterns (not registered: the members are).
// It holds the schema every member starts with and the evolution of the series: the keyframed
// "_Speed" integrated over the frames of the clip up to and including the current one, plus
// "_Phase". A member draws one pass of its own shader with "_Evolution" set, some at a reduced size
// copied up to the output.
#include <cstdint>
#include <map>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat6_generate/ETFrameSpeedTable.h"

namespace ET {

class ETEffect_6_8_0_waterRipple : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Removes the last entry of the list whose key is `key`; no list, or no such entry, changes
    // nothing.
    static void RemoveParameter(ETEffectParamList* entities, const std::string& key);

    // The "_Speed" keyframes by frame index.
    std::map<std::int64_t, double> GetValue() const;
    // (speed[0] + ... + speed[nrfi]) / FPS + "_Phase" of the material; the sums over the frames
    // 0 .. TotalFrame - 1 are rebuilt (from empty) whenever the keyframes change. A speed table
    // without a frame of the clip, or a frame outside it, throws std::out_of_range naming the
    // effect key and the frame.
    double ComputeOneFrameDisplacement(std::int64_t nrfi);

    // The base form: pass passIndex of the shader into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    const ETFrameSpeedTable& SpeedTable() const { return _speedTable; }

protected:
    // Writes "_Evolution" of frame nrfi.
    void SetupEvolution(std::int64_t nrfi);
    // "_Evolution", then pass 0 into the output.
    ETRenderStatus DrawFullSize(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                const ExtProducer& ext);
    // "_Evolution", then pass `pass` into a w x h temporary (each side at least 1 pixel) copied up
    // to the output. Rendered.
    ETRenderStatus DrawReduced(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t w,
                               std::int32_t h, std::int32_t pass, const ExtProducer& ext);

private:
    ETFrameSpeedTable _speedTable{ETFrameSpeedTable::Rebuild::EmptyFirst};
};

}  // namespace ET
