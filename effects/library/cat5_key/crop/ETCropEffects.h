#pragma once
// The crops of category 5: four edge fractions (5_10_0, 5_10_1), an aspect-ratio window about a
// centre with a zoom (5_11_0), the simple cut on a doubled canvas (5_45_0), the photo crop by a
// rectangle (5_50_0, 5_50_1) and the crop masks that cut an input by a mask texture (5_51_0 to
// 5_51_3; the colour and luma keys draw them as their mask child).
//
// None of the classes holds fields: every value lives in the material. A class without a DoBlit
// of its own draws pass 0 of its shader over the whole output.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

// Crop by four edge fractions: "_Left", "_Top", "_Right", "_Bottom" of the width and height are
// removed at each side of "_InputTex" (transparent there). Always pass 0.
class ETEffect_5_10_0_cut final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // Sets "_InputTex" (texture name "", cleared after the render), then "_Left", "_Top",
    // "_Right" and "_Bottom", in this order.
    void SetupParams(const TexturePtr& texture, double _Left, double _Top, double _Right, double _Bottom);
};

// The same crop; into an R8 target it draws its single-channel pass 1, else pass 0.
class ETEffect_5_10_1_cut final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    void SetupParams(const TexturePtr& texture, double _Left, double _Top, double _Right, double _Bottom);

    // Pass 1 when output is an R8 render texture, else pass 0, whatever passIndex is. A null
    // output fails the assertion "裁剪 <key> 的输出 output 不是 RenderTexture".
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// Crop to the shape "_RatioHtoW" (x : y) about "_Center", zoomed by "_Scale".
class ETEffect_5_11_0_cutScale final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Ratio" = x / y of "_RatioHtoW" (single precision, widened), "_RatioWtoH" = output
    // width / height (double); pass 0 when "_Ratio" is above the output's width-to-height ratio
    // (a shape wider than the output), else pass 1 (also for a ratio that is not a number).
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// The simple cut: slices of the input along "_Angle", "_Amount" per shorter side, pushed apart
// by "_Strength", on a canvas twice the layer's render size.
class ETEffect_5_45_0_simpleCut final : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }
    // (ceil(2 w), ceil(2 h)) of oriRenderSize, whatever the frame and the parameters.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

// Photo crop: the rectangle "_Rect" (x, y, width, height, texture coordinates) of "_InputTex"
// fills the output.
class ETEffect_5_50_0_cut final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

// As 5_50_0; the parts of the rectangle outside the picture are transparent.
class ETEffect_5_50_1_cut final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

// Crop masks: "_InputTex" with its alpha multiplied by the mask read from "_InputTexMask"
// ("_Type" 1: the mask's alpha; 0: its luma).
class ETEffect_5_51_0_cutMask final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

// No "_Type" in the schema: the shader's default (the luma) holds unless a parent sets it.
class ETEffect_5_51_1_cutMask final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

// Adds "_Invert" (1 inverts the mask) and reads the integer "_Fade" that colour keys forward
// (1 thins the mask's soft fringe).
class ETEffect_5_51_2_cutMask final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

// As 5_51_2; with "_Type" 0 the mask is the red channel of "_InputTexMask" (an R8 matte).
class ETEffect_5_51_3_cutMask final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

}  // namespace ET
