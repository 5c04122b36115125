#pragma once
// The luma keys ("亮度键"): the layer input becomes transparent by its brightness (brighter or
// darker than "_Threshold", or within / outside "_Tolerance" of it). Pass `type` of the own
// shader keys the input (passes 0..3: brighter, darker, similar, dissimilar; the keyed picture's
// alpha is the matte). A thinner or thicker edge ("_EdgeThin") and a feathered edge
// ("_EdgeFeather") refine that matte with a dilate/erode child and a blur child, and a crop-mask
// child cuts the layer input by the refined matte's alpha.
//
//   5_3_0  integer threshold, tolerance, edge thin and feather; children 1_7_0, 4_0_1, 5_51_0,
//          looked up (and created on first use) by the accessors at every call; every key also
//          reaches the own material.
//   5_3_1  threshold, tolerance and feather are doubles; children 1_7_0, 5_51_3, 4_0_3 created in
//          InitEffect; "_EdgeThin", "_Type" and "_EdgeFeather" stay off the own material.
//   5_3_2  as 5_3_1 with 1_7_5 (radius 2, 4 iterations) and 4_6_5; the matte is drawn straight into
//          the output and refined through one temporary; "_Invert" inverts the own passes' matte.
//
// Parents (the light glow 3_39_0 on 5_3_1; composites on 5_3_2) drive them through the typed
// setters and DoBlit with pass 0, which draws pass `type`.
//
// Statuses the refinement does not act on (the crop mask's in 5_3_0 / 5_3_1, the blur's in 5_3_2)
// are not returned; the first one that is not Rendered is logged as an error naming the key.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"

namespace ET {

struct ETLumaKeyRefinement;

class ETEffect_5_3_0_lumaKey final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_EdgeFeather": feather = value; above 0 the blur child gets "_Mode" 2, "_Intensity" feather
    // and "_BlurImageSize" 1. "_EdgeThin": thin = -2 value; when not 0 the dilate/erode child gets
    // "_Intensity" thin. "_Type": type = value. Then every key goes to the own material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // To the crop mask, to the dilate/erode child while thin is not 0, then the own material.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // Pass `type` alone without refinement; else through two temporaries of the output's size
    // (see the source). Throws the dilation's or the blur's failure text.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::shared_ptr<ETEffect> GetDilateEffect() { return GetOrCreateCacheEffect("1_7_0"); }
    std::shared_ptr<ETEffect> GetMaskEffect() { return GetOrCreateCacheEffect("5_51_0"); }
    std::shared_ptr<ETEffect> GetBlurEffect() { return GetOrCreateCacheEffect("4_0_1"); }

    std::int32_t thin = 0;
    std::int32_t feather = 0;
    std::int32_t type = 1;

private:
    friend struct ETLumaKeyRefinement;
    ETIgnoredStatusNote statusNote_;
};

class ETEffect_5_3_1_lumaKey final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_EdgeFeather": feather = value; above 0 the blur child gets "_Mode" 2, "_Intensity" value and
    // "_BlurImageSize" 1; not set on the own material. Other keys: the own material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_EdgeThin": thin = -2 value, "_Intensity" thin on the dilate/erode child when not 0;
    // "_Type": type = value; neither reaches the own material. Other keys: the own material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t thin = 0;
    double feather = 0.0;
    std::int32_t type = 1;
    std::shared_ptr<ETEffect> dilateEffect;
    std::shared_ptr<ETEffect> maskEffect;
    std::shared_ptr<ETEffect> blurEffect;

protected:
    // Base, then the children 1_7_0, 5_51_3 and 4_0_3 in this order.
    void InitEffect() override;

private:
    friend struct ETLumaKeyRefinement;
    ETIgnoredStatusNote statusNote_;
};

class ETEffect_5_3_2_lumaKey final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_EdgeFeather": feather = value; above 0 the blur child gets "_Mode" 0 and then "_Intensity"
    // value (the blur converts the intensity by the mode it holds); not on the own material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_EdgeThin": thin = -2 value, the double "_Intensity" thin x 0.015 on the dilate/erode child
    // when not 0; "_Type": type = value; neither on the own material. Others ("_Invert" too): base.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // Pass `type` into the output; with refinement one temporary T: dilate/erode the output into T
    // (then, feathered, blur T into the output and copy it back into T), or blur the output into T;
    // the crop mask cuts the layer input by T's alpha into the output. Throws the dilation's or the
    // crop mask's failure text.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    std::int32_t thin = 0;
    double feather = 0.0;
    std::int32_t type = 1;
    std::shared_ptr<ETEffect> dilateEffect;
    std::shared_ptr<ETEffect> maskEffect;
    std::shared_ptr<ETEffect> blurEffect;

protected:
    // Base, then 1_7_5 (given "_Radius" 2 and "_Iterations" 4), 5_51_3 and 4_6_5 in this order.
    void InitEffect() override;

private:
    friend struct ETLumaKeyRefinement;
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
