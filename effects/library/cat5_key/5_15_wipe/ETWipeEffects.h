#pragma once
// The directional wipes 5_15_0, 5_15_1 and 5_15_2: a band between a start and an end position
// turned by an angle about an anchor; 5_15_1 and 5_15_2 shift it by an offset and may run it
// reversed.
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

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

}  // namespace ET
