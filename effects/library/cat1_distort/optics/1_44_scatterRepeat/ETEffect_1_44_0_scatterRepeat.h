#pragma once
// ETEffect_1_44_0_scatterRepeat: repeats the layer's picture as "_Amount" copies: the first at the
// base position "_Position", the others on a circle of radius "_Radius" around it at random
// angles; every copy wobbles along a random direction with an amplitude that swings with the
// keyframed "_Speed" integrated over the clip, and the copies step (or jump at random, "_Type" 1)
// in offset, stretch, angle, opacity and tint. One pass per copy lays it over the picture of the
// previous ones, ping-ponged between two temporaries. Doubles the canvas when the layer lets it
// expand; positions, offsets and the radius then keep their size on the doubled canvas.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_1_44_0_scatterRepeat final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // Sets the ratio to 2 and returns privExpandedSize x 2, rounded up.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

    // disp(n) = (speed(0) + ... + speed(n)) x tpf, frame n included, over the speed table of the
    // layer. The table is integrated once over the clip (frames 0 to max(TotalFrame, n + 1) - 1)
    // and reused until it changes. A frame the table lacks takes the current "_Speed"; a negative
    // frame has moved nothing yet (0); without a frame rate nothing moves (0).
    double ComputeOneFrameDisplacement(std::int64_t nrfi);
    // Frame index -> "_Speed" for every frame of the layer (the keyframe callback of the context).
    std::map<std::int64_t, double> GetSpeedValue() const;
    // r(i) = RandomHash11(float(i + seed) + 33.33f) and c(i) the same with 77.77f, each hashed once
    // per index and seed; seed is the "_Seed" of the current render.
    double GetrValue(std::int32_t i);
    double GetrCycle(std::int32_t i);

    // See the class comment; "_Amount" 0 draws pass 2 alone over the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // 1 until the first Expand, 2 from then on.
    float Ratio() const { return ratio; }

private:
    double Cached(std::map<std::int32_t, double>& cache, std::int32_t i, float add);

    float ratio = 1.0f;
    std::int32_t seed = 0;
    std::int32_t cachedSeed = 0;
    std::map<std::int32_t, double> rValues;
    std::map<std::int32_t, double> rCycles;
    std::map<std::int64_t, double> cacheOneFrameSpeed;
    double cacheFallbackSpeed = 0;
    std::map<std::int64_t, double> cacheOneFrameDisplacement;
};

}  // namespace ET
