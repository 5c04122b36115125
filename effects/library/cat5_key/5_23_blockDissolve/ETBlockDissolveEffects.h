#pragma once
// The block dissolves ("块溶解"): a matte of rectangular blocks of "_Size", stretched by "_Stretch"
// and shifted by "_Offset", of which those dissolved at "_Strength" for "_Seed" are 0, is feathered
// by a dual Kawase blur child ("_Feather" as its blur size, 4 iterations) and dissolves the layer
// image "_InputTex" in a final pass that reads the feathered matte as "_InputTex1". The random
// order of the blocks is the shaders' (block_dissolve.glsl); nothing random is computed here.
//
//   version  matte pass -> target   blur child, iterations   final pass -> output
//   5_23_0   0 -> t1                4_6_3 into t2, 4         1
//   5_23_1   as 5_23_0
//   5_23_2   as 5_23_0, t1 returned before the final pass; blocks drawn from "_InputTexNoise"
//   5_23_3   R8: 1 -> t1 (R8)       4_6_7 into t2 (R8), 4    2 when "_Fade" is 0, else 3
//            no R8: 0 -> output     4_6_7 into t, 4          2 when "_Fade" is 0, else 3
//   5_23_4   0 -> t1                4_6_3 into t2, 4         2 when "_Fade" is 0, else 1
//
// Temporaries have the output's size. Every version returns Rendered; the first status of a pass
// or of the blur child that is not Rendered is logged as an error naming the key.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_6_7_dualKawaseBlur;
struct ETBlockDissolveSteps;

class ETEffect_5_23_0_blockDissolve final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // In this order: "_InputTex" (SetupUrlInputValue), "_Strength", "_Size" (SetupDoubleValue),
    // "_Stretch" (SetupVector4Value), "_Seed", "_Fade" (SetupDoubleValue), "_Offset"
    // (SetupVector4Value), "_Feather" (SetupDoubleValue).
    void SetupParams(const TexturePtr& inputTex, double strength, double size, const orvik::Vector4& stretch,
                     double seed, double fade, const orvik::Vector4& offset, double feather);
    // The blur child under "4_6_3" (created from "4_6_3" on first use).
    std::shared_ptr<ETEffect> blurEffect();
    // "_InputTex", "_BlurSize", "_Iterations" and "_Scale" 1 on the child, then its pass 0 into
    // outputTex (frame indices -1).
    ETRenderStatus blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t iterations,
                              double blurSize);
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    friend struct ETBlockDissolveSteps;
    ETIgnoredStatusNote statusNote_;
};

class ETEffect_5_23_1_blockDissolve final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    void SetupParams(const TexturePtr& inputTex, double strength, double size, const orvik::Vector4& stretch,
                     double seed, double fade, const orvik::Vector4& offset, double feather);
    std::shared_ptr<ETEffect> blurEffect();
    ETRenderStatus blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t iterations,
                              double blurSize);
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    friend struct ETBlockDissolveSteps;
    ETIgnoredStatusNote statusNote_;
};

class ETEffect_5_23_2_blockDissolve final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // As 5_23_0's, with "_InputTexNoise" (SetupUrlInputValue) right after "_InputTex".
    void SetupParams(const TexturePtr& inputTex, const TexturePtr& inputTexNoise, double strength, double size,
                     const orvik::Vector4& stretch, double seed, double fade, const orvik::Vector4& offset,
                     double feather);
    std::shared_ptr<ETEffect> blurEffect();
    ETRenderStatus blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t iterations,
                              double blurSize);
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    friend struct ETBlockDissolveSteps;
    ETIgnoredStatusNote statusNote_;
};

class ETEffect_5_23_3_块溶解 final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    void SetupParams(const TexturePtr& inputTex, double strength, double size, const orvik::Vector4& stretch,
                     double seed, double fade, const orvik::Vector4& offset, double feather);
    // The child under "4_6_7" as that class; none when the cached child is of another class.
    std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> blurEffect();
    // The child's SetupParams (inputTex, blurSize, iterations), then its pass 0 into outputTex with
    // these frame indices and ext. A child of another class under "4_6_7" fails naming the key.
    ETRenderStatus blurRender(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& inputTex,
                              const RenderTexturePtr& outputTex, double blurSize, std::int32_t iterations,
                              const ExtProducer& ext);
    // DoBlit_R8 where the device renders R8; else the matte straight into the output, blurred into
    // one temporary, and the final pass into the output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // The single-channel path: matte (pass 1) and its blur in two R8 temporaries. passIndex is not used.
    ETRenderStatus DoBlit_R8(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                             const ExtProducer& ext = {});

private:
    friend struct ETBlockDissolveSteps;
    // "_Size" raised to 1 where the output's shorter side is below 1080 and size x that side / 1080
    // is below 1 (single precision); "_InputTex1" = the image. Returns "_Fade".
    float PrepareSizeAndImage(const RenderTexturePtr& output);
    // blurEffect(), or the failure naming the key when the child is of another class.
    std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> RequireBlur();
    ETIgnoredStatusNote statusNote_;
};

class ETEffect_5_23_4_blockDissolve final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    void SetupParams(const TexturePtr& inputTex, double strength, double size, const orvik::Vector4& stretch,
                     double seed, double fade, const orvik::Vector4& offset, double feather);
    std::shared_ptr<ETEffect> blurEffect();
    ETRenderStatus blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t iterations,
                              double blurSize);
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    friend struct ETBlockDissolveSteps;
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
