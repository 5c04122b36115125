#pragma once
// The colour keys ("颜色键"): pixels of the layer input whose colour lies close to a key colour
// become transparent.
//
// 5_2_0 … 5_2_4 key the input with pass 0 of their own shader (the keyed input, whose alpha is the
// matte). When the edge is thinned or thickened ("_EdgeThin") or feathered ("_EdgeFeather") the
// matte is refined by a dilate/erode child and a blur child, and a crop-mask child cuts the layer
// input by the refined matte's alpha ("_Type" 1). With both edge values 0 the effect is one pass,
// no temporary, no child drawn.
//   5_2_0  integer tolerance and feather; children 1_7_0, 4_0_1, 5_51_0 (looked up on every use).
//   5_2_1  adds "_Fade" and "_Invert", also forwarded to its crop mask 5_51_2.
//   5_2_2  double tolerance and feather; blur child 4_0_3.
//   5_2_3  the same as 5_2_2 on this side; its shader measures the colour distance differently.
//   5_2_4  children 1_7_5 (kernel radius 2, 4 iterations), 4_6_5 and 5_51_2 made once at
//          initialisation; the matte is drawn straight into the output; one temporary.
// 5_2_5 is one pass of its own shader: threshold, feather, invert and fringe removal.
//
// Failures of the refinement throw the engine's messages naming the key ("膨胀时…", "模糊…",
// "根据蒙版抠图时…"); temporaries are given back before the throw. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

// The refinement chain shared by 5_2_0 … 5_2_3: which children they use and how their setters
// treat "_EdgeFeather", "_Fade" and "_Invert". Not an effect of its own (no key, no shader).
class ETColorKeyRefinedChain : public ETEffect {
public:
    // The children, looked up in the child cache (and created on first use) at every call.
    std::shared_ptr<ETEffect> GetDilateEffect();
    std::shared_ptr<ETEffect> GetMaskEffect();
    std::shared_ptr<ETEffect> GetBlurEffect();

    // 5_2_0, 5_2_1: "_EdgeFeather" configures the blur. All versions: "_EdgeThin" sets thin = −2 ×
    // value and, when not 0, the integer "_Intensity" = thin on the dilate/erode child; 5_2_1 … 5_2_3
    // forward "_Fade" and "_Invert" to the crop mask. Every key then reaches the own material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // 5_2_2, 5_2_3: "_EdgeFeather" configures the blur and stays off the own material; any other
    // key (and every key of 5_2_0, 5_2_1) goes to the own material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // The same call on the crop mask first (it receives the layer input), then the own material.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // Pass 0 alone when nothing is refined; else pass 0 into a temporary, dilation and/or blur of
    // its matte through two temporaries of the output's size, and the crop mask into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t Thin() const { return thin; }
    double Feather() const { return feather; }

protected:
    struct Layout {
        const char* dilateKey;
        const char* blurKey;
        const char* maskKey;
        bool integerFeather;    // "_EdgeFeather" is an integer (5_2_0, 5_2_1)
        bool forwardsSwitches;  // "_Fade" and "_Invert" reach the crop mask (5_2_1 … 5_2_3)
    };
    explicit ETColorKeyRefinedChain(const Layout& layout) : layout_(layout) {}

    std::int32_t thin = 0;
    // An integer value in 5_2_0 and 5_2_1 (held exactly), a double in 5_2_2 and 5_2_3.
    double feather = 0.0;

private:
    ETIgnoredStatusNote statusNote_;  // the crop mask's status, which the chain does not return
    // feather = value; when above 0 the blur gets "_Mode" 2, "_Intensity" = feather and
    // "_BlurImageSize" 1, in this order.
    void TakeFeather(double value);
    std::string FeatherText() const;

    Layout layout_;
};

class ETEffect_5_2_0_colorKey final : public ETColorKeyRefinedChain {
public:
    ETEffect_5_2_0_colorKey();
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

class ETEffect_5_2_1_colorKey final : public ETColorKeyRefinedChain {
public:
    ETEffect_5_2_1_colorKey();
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

class ETEffect_5_2_2_colorKey final : public ETColorKeyRefinedChain {
public:
    ETEffect_5_2_2_colorKey();
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

class ETEffect_5_2_3_colorKey final : public ETColorKeyRefinedChain {
public:
    ETEffect_5_2_3_colorKey();
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

class ETEffect_5_2_4_colorKey final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_EdgeFeather": feather = value; above 0 the blur gets the integer "_Mode" 0, then the double
    // "_Intensity" = feather. Not set on the own material. Any other key: the own material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_EdgeThin": thin = −2 × value; when not 0 the dilate/erode child gets the double "_Intensity"
    // = thin × 0.0105. "_Fade", "_Invert": the crop mask only. Any other key: the own material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // Pass 0 into output; when refined, one temporary T: dilation of output into T (then, with a
    // feather, blur of T into output copied back into T), or blur of output into T; the crop mask
    // cuts the layer input by T into output.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t Thin() const { return thin; }
    double Feather() const { return feather; }

protected:
    // The base initialisation, then the dilate/erode child ("_Radius" 2, "_Iterations" 4), the
    // crop mask and the blur child, in this order.
    void InitEffect() override;

private:
    std::int32_t thin = 0;
    double feather = 0.0;
    std::shared_ptr<ETEffect> dilateEffect;
    std::shared_ptr<ETEffect> maskEffect;
    std::shared_ptr<ETEffect> blurEffect;
};

// One pass: "_Threshold" and "_Feather" turn the colour distance to "_KeyColor" into the matte.
class ETEffect_5_2_5_colorKey final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
