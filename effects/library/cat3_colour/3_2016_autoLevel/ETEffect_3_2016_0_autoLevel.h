#pragma once
// Auto levels: on every render the input is read back at a reduced size (longer side at most 300),
// the dark and bright levels of red, green, blue and luma are measured from its histograms
// (../ETLevelRangeMeasure.h), and the shader stretches the range between them onto the full range,
// mixed with the input by "_Intensity".
#include <cstdint>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"

namespace ET {

class ETEffect_3_2016_0_autoLevel final : public ETEffect {
public:
    // Measured levels on the 0..255 scale; MinA and MaxA hold the luma levels.
    class ETEffect_2016_LevelRange {
    public:
        std::int32_t MinR = 0, MaxR = 255;
        std::int32_t MinG = 0, MaxG = 255;
        std::int32_t MinB = 0, MaxB = 255;
        std::int32_t MinA = 0, MaxA = 255;
        // (MinR, MinG, MinB, MinA) / 255 and (MaxR, MaxG, MaxB, MaxA) / 255, in floats.
        orvik::Color MinRGBA() const;
        orvik::Color MaxRGBA() const;
    };

    class ETEffect_2016_LevelRange_Plus {
    public:
        // The levels of origTexture analysed at AnalysisSize(width, height, maxTextureWH): a CPU
        // texture of exactly that size is read directly; anything else is copied, scaled, into a new
        // RGBA32 CPU texture of that size (COMTextureHelper::Blit, a synchronous read-back), which is
        // read and destroyed again, also when the copy fails. eft is the effect the copy is made for.
        static ETEffect_2016_LevelRange CalculateLevelRange(ETEffect& eft, const TexturePtr& origTexture,
                                                            std::int32_t maxTextureWH = 300);
        // The levels of RGBA bytes (4 per pixel) already at the analysis size; no GPU involved.
        static ETEffect_2016_LevelRange LevelRangeOfPixels(const std::vector<std::uint8_t>& rgba);
    };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Measures the levels of "_InputTex", writes "_LevelRangeMin" and "_LevelRangeMax" through
    // SetupVector4Value and draws pass 0. Without an input it fails with an error naming the effect
    // key before anything is read back, drawn or taken from a pool.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
