/*
 * Measures the input's tonal range on the CPU and passes it to the shader on each render. DoBlit
 * fetches the input, CalculateLevelRange brings it to the analysis size as RGBA bytes, and
 * LevelRangeOfPixels turns those bytes into levels through MeasureLevels. The levels then go out
 * as two vectors scaled to 0..1, and the base class draws. Nothing is cached between renders, so
 * each one pays for the measurement again.
 */
#include "effects/library/cat3_colour/3_2016_autoLevel/ETEffect_3_2016_0_autoLevel.h"

#include <memory>
#include <stdexcept>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETLevelRangeMeasure.h"

namespace ET {

std::string ETEffect_3_2016_0_autoLevel::GetEffectDescription() { return "<3_2016_0>[自动色阶]"; }
std::int32_t ETEffect_3_2016_0_autoLevel::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2016_0_autoLevel::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "0 ～ 1.0");
    return list;
}

orvik::Color ETEffect_3_2016_0_autoLevel::ETEffect_2016_LevelRange::MinRGBA() const {
    return {static_cast<float>(MinR) / 255.0f, static_cast<float>(MinG) / 255.0f, static_cast<float>(MinB) / 255.0f,
            static_cast<float>(MinA) / 255.0f};
}

orvik::Color ETEffect_3_2016_0_autoLevel::ETEffect_2016_LevelRange::MaxRGBA() const {
    return {static_cast<float>(MaxR) / 255.0f, static_cast<float>(MaxG) / 255.0f, static_cast<float>(MaxB) / 255.0f,
            static_cast<float>(MaxA) / 255.0f};
}

ETEffect_3_2016_0_autoLevel::ETEffect_2016_LevelRange
ETEffect_3_2016_0_autoLevel::ETEffect_2016_LevelRange_Plus::LevelRangeOfPixels(const std::vector<std::uint8_t>& rgba) {
    const level_range::MeasuredLevels m = level_range::MeasureLevels(rgba);
    ETEffect_2016_LevelRange r;
    r.MinR = m.MinR;
    r.MaxR = m.MaxR;
    r.MinG = m.MinG;
    r.MaxG = m.MaxG;
    r.MinB = m.MinB;
    r.MaxB = m.MaxB;
    r.MinA = m.MinA;
    r.MaxA = m.MaxA;
    return r;
}

ETEffect_3_2016_0_autoLevel::ETEffect_2016_LevelRange
ETEffect_3_2016_0_autoLevel::ETEffect_2016_LevelRange_Plus::CalculateLevelRange(ETEffect& /*eft*/,
                                                                                const TexturePtr& origTexture,
                                                                                std::int32_t maxTextureWH) {
    if (!origTexture) throw std::invalid_argument("CalculateLevelRange: origTexture is null");
    // Keeps the aspect and does not enlarge: with a limit of 300, 1000 x 500 becomes 300 x 150,
    // while 200 x 100 stays as it is.
    const auto [w, h] = level_range::AnalysisSize(origTexture->width(), origTexture->height(), maxTextureWH);
    std::vector<std::uint8_t> pixels;
    // The cast gives null for a render texture, which therefore takes the copy below even when its
    // size already matches.
    auto cpu = std::dynamic_pointer_cast<orvik::gpu::Texture2D>(origTexture);
    if (cpu && cpu->width() == w && cpu->height() == h) {
        pixels = COMTextureHelper::GetRawTextureData(cpu, orvik::gpu::TextureFormat::RGBA32);
    } else {
        auto reduced = COMTextureHelper::CreateTexture2D(w, h, orvik::gpu::TextureFormat::RGBA32, false);
        // The temporary texture is released by hand, so a failing copy or read must free it here
        // before the error travels on.
        try {
            COMTextureHelper::Blit(origTexture, reduced);
            pixels = reduced->GetRawTextureData();
        } catch (...) {
            COMTextureHelper::ReleaseTexture2D(reduced);
            throw;
        }
        COMTextureHelper::ReleaseTexture2D(reduced);
    }
    return LevelRangeOfPixels(pixels);
}

ETRenderStatus ETEffect_3_2016_0_autoLevel::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    const TexturePtr input = level_range::RequireInput(*this);
    const ETEffect_2016_LevelRange r = ETEffect_2016_LevelRange_Plus::CalculateLevelRange(*this, input, 300);
    // Both vectors must be set before the base DoBlit draws with them. The luma level travels in
    // w: a uniform grey of 40 gives a minimum of (0, 0, 0, 40 / 255) and a maximum of all ones.
    SetupVector4Value(F::S_LevelRangeMin, F::P_LevelRangeMin, r.MinRGBA().ToVector4());
    SetupVector4Value(F::S_LevelRangeMax, F::P_LevelRangeMax, r.MaxRGBA().ToVector4());
    // Pass 0 is drawn whatever passIndex the caller gave.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_2016_0_autoLevel);

}  // namespace ET
