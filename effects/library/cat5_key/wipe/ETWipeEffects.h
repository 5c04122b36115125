#pragma once
// Flicker and wipes: the flicker 5_14_0 (an opacity oscillating with time), the directional wipes
// 5_15_0, 5_15_1 and 5_15_2 (a band between a start and an end position turned by an angle about
// an anchor; 5_15_1 and 5_15_2 shift it by an offset and may run it reversed), the radial wipe
// 5_21_0 (a sweep about a centre whose edge is feathered by the dual Kawase blur 4_6_2) and the
// grid wipe 5_22_0 (a wipe through a grid of cells).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

class ETEffect_5_14_0_flicker : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Opacity" = RandomFlicker(n, x, "_Seed") × "_Range" + "_Strength", with n = 3 for a
    // "_Type" other than 0 (else 1) and x = nrfi × tpf × 2π "_Frequency" (double precision; the
    // time is 0 without a frame rate); then pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // (sin(2^0 x + y) + sin(2^1 x + y) + … + sin(2^n x + y)) / (n + 1); 0 for a negative n.
    double RandomFlicker(int n, double x, double y);
};

class ETEffect_5_15_0_擦除 : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_RatioWtoH" = width / height (double precision), "_TransformMatrix" = the rotation about Z
    // by "_Angle" degrees, then pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Sets "_InputTex", "_Anchor", "_Left", "_Right", "_Angle" and "_IntensityBlur", in this
    // order, through the virtual setters.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, double _Left, double _Right,
                     double _Angle, double _IntensityBlur);
};

// 5_15_1 and 5_15_2: "_Offset" and "_RevertY" are kept in fields and never reach the material.
class ETWipeWithOffsetBase : public ETEffect {
public:
    // "_Offset" is kept in _offset (single precision); every other key goes to the material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_RevertY" sets _isRevert to (value == 1); every other key goes to the material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // Sets "_InputTex", "_Anchor", "_Left", "_Right", "_Angle", "_IntensityBlur", "_Offset" and
    // last "_RevertY" = revert, in this order, through the virtual setters.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, double _Left, double _Right,
                     double _Angle, double _IntensityBlur, std::int32_t revert, double _Offset);

    float _offset = 0.0f;
    bool _isRevert = false;

protected:
    // "_Left" and "_Right" of the material shifted by _offset (written back), "_TransformMatrix",
    // "_RatioWtoH" (before the matrix as width / height in double precision, or after it as the
    // quotient of single-precision sizes), then pass 1 when reversed, else pass 0.
    ETRenderStatus DrawShiftedWipe(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                   const ExtProducer& ext, bool ratioAfterMatrixInSingle);
};

class ETEffect_5_15_1_擦除 : public ETWipeWithOffsetBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_15_2_擦除 : public ETWipeWithOffsetBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_21_0_radialWipe : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Feather" is kept in blurSize and never reaches the material; other keys go to it.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Pass 0 (the hard-edged sweep) into a temporary, the sweep blurred by 4_6_2 with the
    // feather-to-blur mapping of blurSize into a second one, then pass 1 (the picture cut by the
    // blurred sweep in "_InputTex1") into the output; both temporaries released. Returns Rendered;
    // a step that reports another status is logged once per instance with the key.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The blur child: cache key "4_6_2", effect key "4_6_2", created on first use.
    std::shared_ptr<ETEffect> blurEffect();
    // Sets on the blur child "_InputTex" = inputTex, "_BlurSize", "_Iterations" and "_Scale" = 1
    // in this order, then draws it (rfi and nrfi -1, pass 0) into outputTex.
    ETRenderStatus blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t iterations,
                              double blurSize);

    double blurSize = 0.0;

private:
    ETIgnoredStatusNote statusNote_;
};

class ETEffect_5_22_0_gridWipe : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_RatioWtoH" = width / height (over whatever the schema's value was), then pass 0. Returns
    // Rendered; a draw that reports another status is logged once per instance with the key.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
