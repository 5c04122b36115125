#pragma once
// The roughened edges ("毛边"): the layer image "_InputTex" is blurred by a dual Kawase child
// (image A) and a fractal noise child draws noise (image B); the final pass of the effect's own
// shader cuts the layer's outline where the blurred coverage crosses a threshold the noise moves
// (roughen_edges.glsl), under "_BlurSize", "_Sharpen", "_Opacity" and "_Ratio".
//
//   version  temporaries A, B               prep pass -> B  blur (child)     noise (child)          final
//   5_60_0   layer size, Default            none            layer -> A 4_6_3 layer -> B 6_5_0        0
//   5_60_1   layer size, Default            1               B -> A 4_6_3     layer -> B 6_5_0        0
//   5_60_2   output x f, R8                 1               B -> A 4_6_4     layer -> B 6_5_0        0
//   5_60_3   min(layer, output) x f,        0               B -> A 4_6_7     A + noise picture      2
//            R8 where the device has it                                      -> B 6_5_3
//   5_60_4   output x f, R8                 1               B -> A 4_6_4     layer -> B 6_5_4        0
//
// f is 1 while the larger side is at most 480, else 0.5. Every version returns Rendered; the first
// status of a pass or child that is not Rendered is logged naming the key.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_6_7_dualKawaseBlur;
class ETEffect_6_5_3_fractalNoiseBase;
class ETEffect_6_5_4_fractalNoiseBase;
struct ETRoughenEdgesSteps;

using RoughenSpeedMap = std::map<std::int64_t, double>;

// 5_60_0 and 5_60_1 keep the blur size and the noise's scale, complexity and evolution as the
// values last given through SetupDoubleValue.
class ETRoughenEdgesKeptValues : public ETEffect {
public:

    // Keeps "_BlurSize", "_Scale", "_Iterations" and "_Evolution" in their fields, and sets every
    // double on the material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // The blur child (4_6_3) and the fractal noise child (6_5_0).
    std::shared_ptr<ETEffect> blurEffect();
    std::shared_ptr<ETEffect> noiseEffect();
    // "_InputTex", "_BlurSize", "_Iterations" 4 on the blur child, then its pass 0 into outputTex.
    ETRenderStatus blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize);
    // The noise child's values in their order (see the source), then its pass 0 into outputTex.
    ETRenderStatus noiseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double scale,
                               const orvik::Vector4& anchor, double complex, double evolution);

    double blurSize = 0, scale = 0, complex = 0, evolution = 0;

protected:
    friend struct ETRoughenEdgesSteps;
    ETIgnoredStatusNote statusNote_;
};

class ETEffect_5_60_0_roughenEdges final : public ETRoughenEdgesKeptValues {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_60_1_roughenEdges final : public ETRoughenEdgesKeptValues {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_60_2_roughenEdges final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The blur child (4_6_4) and the fractal noise child (6_5_0).
    std::shared_ptr<ETEffect> blurEffect();
    std::shared_ptr<ETEffect> noiseEffect();
    ETRenderStatus blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize);
    ETRenderStatus noiseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double scale,
                               const orvik::Vector4& anchor, double complex, double evolution);
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

private:
    friend struct ETRoughenEdgesSteps;
    ETIgnoredStatusNote statusNote_;
};

class ETEffect_5_60_3_roughenEdges final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets the properties of the same names in this order (the textures as inputs without a name)
    // and keeps _Speed as the speed map of every later draw.
    void SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTex1, double _BlurSize, double _Sharpen,
                     double _Opacity, double _Scale, double _Ratio, const orvik::Vector4& _Anchor, double _Iterations,
                     double _Phase, const RoughenSpeedMap& _Speed);
    // The blur child under "4_6_7" and the noise child under "6_5_3" as their classes; a child of
    // another class under the key is a std::bad_cast.
    std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> blurEffect();
    std::shared_ptr<ETEffect_6_5_3_fractalNoiseBase> noiseEffect();
    // The speed map given to SetupParams, else the keyframes of this effect's own "_Speed".
    RoughenSpeedMap GetValue() const;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::optional<RoughenSpeedMap> speed;

private:
    ETIgnoredStatusNote statusNote_;
};

class ETEffect_5_60_4_roughenEdges final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The blur child (4_6_4) and the noise child under "6_5_4" as its class (std::bad_cast for
    // another class).
    std::shared_ptr<ETEffect> blurEffect();
    std::shared_ptr<ETEffect_6_5_4_fractalNoiseBase> noiseEffect();
    ETRenderStatus blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize);
    // The keyframes of this effect's own "_Speed" (nothing sets `speed` in this version).
    RoughenSpeedMap GetValue() const;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::optional<RoughenSpeedMap> speed;

private:
    friend struct ETRoughenEdgesSteps;
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
