#pragma once
// Levels of the ZR_Adjust series: the dark and bright levels of red, green, blue and luma are
// measured on the CPU from a copy of the input whose longer side is at most 300
// (../ETLevelRangeMeasure.h); red, green and blue then get their ranges within one common range
// (the "fixed" levels), which the shader stretches onto the full range by "_Intensity".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/core/ETEffect.h"
#include "platform/math/Color.h"

namespace ET {

class ETEffect_3_2207_0_ZR_Adjust_level final : public ETEffect {
public:
    // Levels on the 0..255 scale. MinA / MaxA are the luma levels; FixMinA / FixMaxA are never
    // computed and stay 0 and 255.
    class LevelRange {
    public:
        std::int32_t MinR = 0, MaxR = 255;
        std::int32_t MinG = 0, MaxG = 255;
        std::int32_t MinB = 0, MaxB = 255;
        std::int32_t MinA = 0, MaxA = 255;
        std::int32_t FixMinR = 0, FixMaxR = 255;
        std::int32_t FixMinG = 0, FixMaxG = 255;
        std::int32_t FixMinB = 0, FixMaxB = 255;
        std::int32_t FixMinA = 0, FixMaxA = 255;
        // The four fields of each group divided by 255 in floats.
        orvik::Color MinRGBA() const;
        orvik::Color MaxRGBA() const;
        orvik::Color FixMinRGBA() const;
        orvik::Color FixMaxRGBA() const;
    };

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The value is not used: measures the range of "_InputTex" and writes FixMaxRGBA when shaderID
    // is "_LevelRangeMax", FixMinRGBA for any other ID. Without an input it fails with an error
    // naming the effect key and writes nothing.
    void SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value) override;

    // Measures the range of "_InputTex" for this frame, writes "_LevelRangeMin" = FixMinRGBA and
    // "_LevelRangeMax" = FixMaxRGBA and draws pass 0. Without an input it fails with an error naming
    // the effect key before anything is read back, drawn or taken from a pool.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The range of origTexture: copied with a plain scaling blit into a temporary render texture of
    // the GPU layer's pool at AnalysisSize(width, height, maxTextureWH), read back through
    // ToTexture2D, then measured (LevelRangeOfPixels). The temporary and the CPU texture are given
    // back before returning, also when a step fails. Throws std::invalid_argument for no texture.
    static LevelRange CalculateLevelRange(const TexturePtr& origTexture, std::int32_t maxTextureWH = 300);
    // The range of RGBA bytes (4 per pixel) already at the analysis size: the measured levels, then
    // the common range lo = min(MinR, MinG, MinB), span = max(MaxR, MaxG, MaxB) - lo; with span < 1
    // every fixed pair is 0..255, otherwise Fix = (level - lo) * 255 / span in integers (quotient
    // truncated), clamped to 0..255. No GPU involved.
    static LevelRange LevelRangeOfPixels(const std::vector<std::uint8_t>& rgba);
    // A new RGBA32 CPU texture of rt's size holding its pixels (rectangle (0, 0, width, height)
    // read at (0, 0)), uploaded. Throws std::invalid_argument for no render texture.
    static std::shared_ptr<orvik::gpu::Texture2D> ToTexture2D(const RenderTexturePtr& rt);
};

}  // namespace ET
