#pragma once
// What the vector blurs (4_16_x) share: the schema, the working size of the map passes, the map
// format, and two bases. ETVectorBlurBase (all four versions) checks the input and output, owns
// the dual Kawase (4_6_8) render and draws the final pass of a listed type. ETVectorBlurMapBase
// (versions 2 and 3) adds the typed setters, the 4_6_7 child and the map built at the working size;
// each version then states only its guide passes.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "platform/gpu/GpuTypes.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_6_7_dualKawaseBlur;

namespace vector_blur {

// The longer side of the working resolution of versions 2 and 3.
inline constexpr double kWorkingSide = 960.0;

// The seven rows; the smoothness slider starts at smoothMin (0 for versions 0 and 1, 0.01 after).
ETEffectParamList Parameters(double smoothMin);

// The longer side becomes 960, the other scaled by the same ratio (double precision, truncated).
orvik::Vector2Int WorkingSize(std::int32_t w, std::int32_t h);

// R8 when the device supports R8 render textures, else 8-bit RGBA.
orvik::gpu::RenderTextureFormat MapFormat();

// (_Feather - 4) formed in single precision, widened for the double-precision products.
inline double FeatherAboveMin(float feather) { return static_cast<double>(feather - 4.0f); }

}  // namespace vector_blur

class ETVectorBlurBase : public ETEffect {
public:
    // Asserts an input ("<key> 矢量模糊：没有输入纹理 _InputTex") and an output ("<key> 矢量模糊：
    // 没有输出纹理"), then draws the version's route (Draw). passIndex takes no part.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The child "4_6_8": SetupParams (inputTex, blurIntensity, mode 0), its DoBlit (-1, -1,
    // outputTex, pass 0). RenderingError without drawing when that child is of another class.
    ETRenderStatus dualKawaseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                    double blurIntensity);
    std::shared_ptr<ETEffect> m_dualKawaseEffect();

protected:
    // key: the version's key as the error texts name it ("4_16_0" ...).
    explicit ETVectorBlurBase(const char* key) : key_(key) {}

    // The version's route, after the checks; input and output are not null.
    virtual ETRenderStatus Draw(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                const RenderTexturePtr& output, const ExtProducer& ext) = 0;

    // Whether a pass of the final look exists for the type (0 natural, 1 linear).
    static bool IsListedType(std::int32_t type) { return type >= 0 && type <= 1; }
    // _InputTexMask := mask, then the material's _Type as the pass into the output; a type outside
    // the list draws nothing and gives RenderingError.
    ETRenderStatus DrawWithMask(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& mask,
                                const RenderTexturePtr& output, const ExtProducer& ext);

private:
    std::string key_;
};

class ETVectorBlurMapBase : public ETVectorBlurBase {
public:
    // Sets, in this order, _InputTex (name ""), _Type, _Channel, _Amount, _Rotation,
    // _SmoothIntensity and _Feather.
    void SetupParams(const TexturePtr& _InputTex, std::int32_t _Type, double _Amount, double _Rotation,
                     double _SmoothIntensity, std::int32_t _Channel, double _Feather);
    // The child "4_6_7", or none when the cached child is of another class.
    std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> blurEffect();
    static constexpr double W = vector_blur::kWorkingSide;

protected:
    using ETVectorBlurBase::ETVectorBlurBase;

    // What the guide passes work from.
    struct MapStage {
        std::int64_t rfi;
        std::int64_t nrfi;
        const TexturePtr& input;
        const RenderTexturePtr& output;
        const ExtProducer& ext;
        orvik::Vector2Int wk;     // the working size
        float amount;             // _Amount, not 0
        std::int32_t type;        // _Type, a listed one
        float featherValue;       // _Feather
        double feather;           // vector_blur::FeatherAboveMin(featherValue)
        RenderTexturePtr map;     // pass 2 softened by 4_6_8 at feather x 0.8; the version releases it
    };

    // Amount 0: a plain copy of the layer (Rendered). A type outside the list: RenderingError
    // without drawing. Else pass 2 into A at the working size (map format), 4_6_8 at feather x 0.8
    // from A into B (map format), A released, then DrawGuide with B.
    ETRenderStatus Draw(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input, const RenderTexturePtr& output,
                        const ExtProducer& ext) final;
    // The version's passes from the map to the final pass; returns Rendered.
    virtual void DrawGuide(const MapStage& s) = 0;

    // A working-size temporary of the default format.
    RenderTexturePtr WorkingTemporary(const MapStage& s);
    // 4_6_7 (guide, feather x 0.01, 4 iterations) into target; a foreign child under "4_6_7"
    // copies the guide unsoftened.
    void SoftenGuide(const MapStage& s, const TexturePtr& guide, const RenderTexturePtr& target);
    // _InputTex := the layer, _InputTexMask := mask, the type's pass into the output.
    void DrawFinal(const MapStage& s, const TexturePtr& mask);
};

}  // namespace ET
