/*
 * Measures the levels of the input picture on the CPU and hands them to the shader as a minimum
 * and a maximum vector, with which the base class draws. CalculateLevelRange copies the input to a
 * temporary target and reads it back, and LevelRangeOfPixels turns the bytes into levels. DoBlit
 * repeats this for each draw and must set both vectors before the base draw. Levels stay integers
 * in 0..255 until they are read as colours.
 */
#include "effects/library/cat3_colour/3_2207_ZR_Adjust_level/ETEffect_3_2207_0_ZR_Adjust_level.h"

#include <algorithm>
#include <stdexcept>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/ETLevelRangeMeasure.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Readback.h"

namespace ET {

namespace {

orvik::Color Over255(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    return {static_cast<float>(a) / 255.0f, static_cast<float>(b) / 255.0f, static_cast<float>(c) / 255.0f,
            static_cast<float>(d) / 255.0f};
}

// Maps lo..lo + span onto 0..255; span must be at least 1. The division drops the fraction: level
// 120 with lo 20 and span 200 gives 25500 / 200 = 127.
std::int32_t FixedLevel(std::int32_t level, std::int32_t lo, std::int32_t span) {
    return std::clamp((level - lo) * 255 / span, 0, 255);
}

}  // namespace

std::string ETEffect_3_2207_0_ZR_Adjust_level::GetEffectDescription() { return "<3_2207_0>[层次]"; }
std::int32_t ETEffect_3_2207_0_ZR_Adjust_level::GetVersion() { return 20220726; }

ETEffectParamList ETEffect_3_2207_0_ZR_Adjust_level::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "程度", CreateSliderStyle(-1, 1));
    return list;
}

orvik::Color ETEffect_3_2207_0_ZR_Adjust_level::LevelRange::MinRGBA() const { return Over255(MinR, MinG, MinB, MinA); }
orvik::Color ETEffect_3_2207_0_ZR_Adjust_level::LevelRange::MaxRGBA() const { return Over255(MaxR, MaxG, MaxB, MaxA); }
orvik::Color ETEffect_3_2207_0_ZR_Adjust_level::LevelRange::FixMinRGBA() const {
    return Over255(FixMinR, FixMinG, FixMinB, FixMinA);
}
orvik::Color ETEffect_3_2207_0_ZR_Adjust_level::LevelRange::FixMaxRGBA() const {
    return Over255(FixMaxR, FixMaxG, FixMaxB, FixMaxA);
}

ETEffect_3_2207_0_ZR_Adjust_level::LevelRange
ETEffect_3_2207_0_ZR_Adjust_level::LevelRangeOfPixels(const std::vector<std::uint8_t>& rgba) {
    const level_range::MeasuredLevels m = level_range::MeasureLevels(rgba);
    LevelRange r;
    r.MinR = m.MinR;
    r.MaxR = m.MaxR;
    r.MinG = m.MinG;
    r.MaxG = m.MaxG;
    r.MinB = m.MinB;
    r.MaxB = m.MaxB;
    r.MinA = m.MinA;
    r.MaxA = m.MaxA;
    // The three colour channels share one range, so their levels keep their relative positions;
    // alpha takes no part. With R 20..220, G 50..150 and B 60..120, lo is 20 and span 200, and G
    // becomes 38..165.
    const std::int32_t lo = std::min({r.MinR, r.MinG, r.MinB});
    const std::int32_t span = std::max({r.MaxR, r.MaxG, r.MaxB}) - lo;
    // A picture of one flat grey has a span of 0, which FixedLevel would divide by, so the full
    // range is used.
    if (span < 1) {
        r.FixMinR = r.FixMinG = r.FixMinB = 0;
        r.FixMaxR = r.FixMaxG = r.FixMaxB = 255;
        return r;
    }
    r.FixMinR = FixedLevel(r.MinR, lo, span);
    r.FixMaxR = FixedLevel(r.MaxR, lo, span);
    r.FixMinG = FixedLevel(r.MinG, lo, span);
    r.FixMaxG = FixedLevel(r.MaxG, lo, span);
    r.FixMinB = FixedLevel(r.MinB, lo, span);
    r.FixMaxB = FixedLevel(r.MaxB, lo, span);
    return r;
}

std::shared_ptr<orvik::gpu::Texture2D> ETEffect_3_2207_0_ZR_Adjust_level::ToTexture2D(const RenderTexturePtr& rt) {
    if (!rt) throw std::invalid_argument("ToTexture2D: the render texture is null");
    auto cpu = COMTextureHelper::CreateTexture2D(rt->width(), rt->height(), orvik::gpu::TextureFormat::RGBA32, false);
    // The read waits for the GPU, so the pixels are complete when they are loaded. The caller
    // releases the returned texture.
    cpu->LoadRawTextureData(orvik::gpu::ReadPixelsBlocking(*rt, orvik::RectInt(0, 0, rt->width(), rt->height())));
    cpu->Apply();
    return cpu;
}

ETEffect_3_2207_0_ZR_Adjust_level::LevelRange
ETEffect_3_2207_0_ZR_Adjust_level::CalculateLevelRange(const TexturePtr& origTexture, std::int32_t maxTextureWH) {
    if (!origTexture) throw std::invalid_argument("CalculateLevelRange: origTexture is null");
    const auto [w, h] = level_range::AnalysisSize(origTexture->width(), origTexture->height(), maxTextureWH);
    std::vector<std::uint8_t> pixels;
    auto temp = orvik::gpu::RenderTexture::GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default, 1);
    try {
        orvik::gpu::Graphics::Blit(origTexture, temp);
        auto cpu = ToTexture2D(temp);
        orvik::gpu::RenderTexture::ReleaseTemporary(temp);
        // Clearing the pointer marks the target as returned; otherwise an exception from the lines
        // below would make the handler release it twice.
        temp.reset();
        pixels = cpu->GetRawTextureData();
        COMTextureHelper::ReleaseTexture2D(cpu);
    } catch (...) {
        if (temp) orvik::gpu::RenderTexture::ReleaseTemporary(temp);
        throw;
    }
    return LevelRangeOfPixels(pixels);
}

void ETEffect_3_2207_0_ZR_Adjust_level::SetupVector4Value(const std::string& key, std::int32_t shaderID,
                                                          const orvik::Vector4& /*value*/) {
    // The passed value is ignored and the levels come from the input, so the input has to be set
    // before this vector.
    const LevelRange r = CalculateLevelRange(level_range::RequireInput(*this), 300);
    const orvik::Color v = shaderID == ETShaderFactory::P_LevelRangeMax ? r.FixMaxRGBA() : r.FixMinRGBA();
    ETEffect::SetupVector4Value(key, shaderID, v.ToVector4());
}

ETRenderStatus ETEffect_3_2207_0_ZR_Adjust_level::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                         const ExtProducer& ext) {
    using F = ETShaderFactory;
    const LevelRange r = CalculateLevelRange(level_range::RequireInput(*this), 300);
    // The base setter is named explicitly: this class's own override would discard the vector and
    // measure the picture again.
    ETEffect::SetupVector4Value(F::S_LevelRangeMin, F::P_LevelRangeMin, r.FixMinRGBA().ToVector4());
    ETEffect::SetupVector4Value(F::S_LevelRangeMax, F::P_LevelRangeMax, r.FixMaxRGBA().ToVector4());
    // The draw uses pass 0 whatever index the caller asked for.
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_3_2207_0_ZR_Adjust_level);

}  // namespace ET
