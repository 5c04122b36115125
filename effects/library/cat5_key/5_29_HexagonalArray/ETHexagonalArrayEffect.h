#pragma once
// The hexagonal array 5_29_0: a rotated and shifted grid of hexagonal cells, animated by an
// integrated speed, with per-cell random size, colour, speed and start value from a noise
// texture; drawn alone (a negative blend mode) or composed over the layer in a second pass.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectParamSumHelper.h"

namespace ET {

class ETEffect_5_29_0_HexagonalArray : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Binds m_speedHelper to the keyframes of "_Speed" and m_randomSpeedHelper to those of
    // "_RandomSpeed", after the base behaviour.
    void InitEffect() override;

    // "_TileSize", the four matrices, "_Frequency" and the integrated "_Offset" and
    // "_RandomOffset"; then pass 0 into the output for a negative "_BlendMode", else pass 0 into
    // a temporary handed as "_InputTex1" to pass 1 into the output. The pass index is ignored;
    // returns the status of the last pass.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Every value through the virtual setter of its key, in this order; the two integrators
    // replace m_speedHelper (between "_Length" and "_Offset") and m_randomSpeedHelper (between
    // "_RandomColor" and "_RandomOffset"). A null integrator keeps the current one.
    void SetupParams(const TexturePtr& _InputTex, const orvik::Color& _Color, std::int32_t _Type, double _Size,
                     double _Radius, double _Feather, std::int32_t _BlendMode, double _Scale, double _Rotation,
                     const orvik::Vector4& _Position, double _Opacity, std::int32_t _Style, std::int32_t _Mode,
                     double _Intensity, double _Smooth, double _Length,
                     const std::shared_ptr<ETEffectParamSumHelper>& _Speed, double _Offset,
                     const TexturePtr& _InputTexNoise, double _RandomSize, double _RandomColor,
                     const std::shared_ptr<ETEffectParamSumHelper>& _RandomSpeed, double _RandomOffset);

    // The tile size 1.002 / (3 / 480 + scale), in single precision.
    static float TileSize(double scale);

    std::shared_ptr<ETEffectParamSumHelper> m_speedHelper = std::make_shared<ETEffectParamSumHelper>();
    std::shared_ptr<ETEffectParamSumHelper> m_randomSpeedHelper = std::make_shared<ETEffectParamSumHelper>();
};

}  // namespace ET
