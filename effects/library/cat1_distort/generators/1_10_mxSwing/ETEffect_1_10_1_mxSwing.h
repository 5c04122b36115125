#pragma once
// ETEffect_1_10_1_mxSwing: a layer-transform generator that swings its layer back and forth along
// a direction ("_Mode" 0), breathes its scale (1), or both a quarter period apart (2), over a sine
// or triangle wave of "_Frequency" cycles per second and "_Intensity" hundredths of the project.
// It draws nothing. Values are kept per frame: Reload(n) computes frame n into the records of
// cachePosition and cacheScale, GetSptr(type, n) hands them out; "_Rotation" is never served.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/core/ETEffectEntities.h"
#include "effects/framework/layers/IMdSptrEffect.h"
#include "effects/library/cat1_distort/ETSptrGeneratorSupport.h"

namespace ET {

class ETEffect_1_10_1_mxSwing final : public ETEffect, public Modrel::IMdSptrEffect {
public:
    using Record = Modrel::MdPackageEffectParameterKeyframeValueEntity;
    using RecordPtr = std::shared_ptr<Record>;

    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The record of frame nrfi for "_Position" and "_Scale", null for any other type. A frame
    // that was never reloaded throws std::out_of_range naming the effect, the type and the
    // frame; nothing is inserted.
    RecordPtr GetSptr(const std::string& type, std::int32_t nrfi) override;
    // Computes frame nrfi and copies position x, y, z and scale x, y into that frame's records
    // (created neutral on first use). When the computation throws, the caches are unchanged.
    void Reload(std::int32_t nrfi, const std::string& tokenGuid) override;

    // The values of frame n, by type text ("_Position", "_Scale", "_Rotation"). Throws
    // std::runtime_error "没有实现这种类型!" when a swing part is active and "_Loop" is neither
    // 0 nor 1.
    std::map<std::string, ETPackageParameterKeyframeValueEntity> ComputeOneFrame(std::int32_t n);

    // ---- wave building blocks (frame n, frequency f, phase p in seconds, shift s in periods) ----

    // The phase angle in [0, 2 pi) (negative for a negative first operand of fmod):
    // fmod(p x fps + n + b x s, b) / b x 2 pi with the period b = fps / f frames.
    static float GetGama(std::int32_t fps, std::int32_t n, float f, float p, double s);
    static float GetSin(std::int32_t fps, std::int32_t n, float f, float p, double s);
    static float GetLinear(std::int32_t fps, std::int32_t n, float f, float p, double s);
    // The triangle of an angle: 0 -> 1 over [0, pi/2), 1 -> -1 over [pi/2, 3 pi/2), and the
    // rising line from -1 at 3 pi/2 to 0 at 2 pi for every other angle.
    static float Mathf_Triangle(float gama);

    sptr::FrameRecords cachePosition;
    sptr::FrameRecords cacheScale;

    // The angle swing of frame n: the wave w (unshifted) along the direction of degree d,
    // (cos d x w x 0.01 x I, sin d x ratio x w x 0.01 x I, 0, 0), ratio = width / height.
    ETVector4Entity Setup摆动_角(std::int32_t n, float intensity, float ratio, float f, double degree, std::int32_t loop,
                              float p) const;
    // The depth swing of frame n: the wave shifted by a quarter period, w x 0.01 x I + 1.
    float Setup摆动_深度(std::int32_t n, float intensity, float f, std::int32_t loop, float p) const;

private:
    // The wave of "_Loop" at shift s (0 sine, 1 triangle); throws for another loop.
    static float Wave(std::int32_t loop, std::int32_t fps, std::int32_t n, float f, float p, double s);
};

}  // namespace ET
