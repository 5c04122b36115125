#pragma once
// The pixelations ("马赛克"): the layer image "_InputTex" drawn as a grid of uniform cells, plain
// ("_Mode" 0) or sharpened ("_Mode" 1).
//
//   version  cells                                            draws
//   5_40_0   "_NumPixelsH" x "_NumPixelsV"                   pass 0 (base DoBlit)
//   5_40_1   "_Number" across, square by "_RatioWtoH"        pass 0 whatever the caller asks
//   5_40_2   size 0..1 -> child 5_40_1 "_Number" = size x reference side x 0.25; size 1 copies
//   5_40_3   size 0..1, "_Number" sent as 1 / (3 size) cells across; size 0 copies; pass 0
//   5_40_4   as 5_40_3, pass "_Mode" (0 plain, 1 sharpened; any other mode plain)
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_5_40_0_pixelation final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

class ETEffect_5_40_1_pixelation final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_40_2_pixelation final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The child under "5_40_1" (created from "5_40_1" on first use).
    std::shared_ptr<ETEffect> ETEffect_5_40_1();

    // To the child, then to this effect's own material (for the copy at size 1).
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // To the child only.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_Number" is kept in inputNum and sent nowhere; every other double goes to the child only.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    float inputNum = 0.0f;  // the last size received
};

class ETEffect_5_40_3_pixelation final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_40_4_pixelation final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
