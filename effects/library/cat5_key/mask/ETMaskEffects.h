#pragma once
// The layer masks.
//
//   5_5_0  mask ("蒙版"), 5_5_1 two-level mask ("二值蒙版"), 5_6_0 inverted mask ("反转蒙版"):
//          "_InputTexTop" cut by the mask value of "_InputTexBottom" at the amount "_Opacity";
//          pass 0 of the own shader over the whole output, as the base draws.
//   5_38_0 mirror mask ("镜面蒙版") and 5_39_0 shape mask ("形状蒙版"): "_InputTex" cut by a
//          band or a shape drawn in the shader; DoBlit first sets "_RatioWtoH" (output width /
//          height), then draws pass 0 whatever pass is asked.
//   5_42_0 mask blur ("遮罩模糊"): the shape mask child's cut, sharp, over a Gaussian-blurred copy
//          of the input through the blend dispatcher ("_Mode" 1), or the cut alone ("_Mode" 0).
//
// 5_38_0 and 5_39_0 are not final: tests derive setter loggers from them.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ETIgnoredStatusNote.h"
#include "platform/math/Vector.h"

namespace ET {

class ETEffect_4_0_3_guassBlur;
class ETEffect_2_999_0_blend;

class ETEffect_5_5_0_mask final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

class ETEffect_5_5_1_mask final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

class ETEffect_5_6_0_reverseMask final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
};

class ETEffect_5_38_0_镜面蒙版 : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_39_0_形状蒙版 : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Sets "_InputTex" (texture name "", so it is cleared after the render), "_Count", "_Radius",
    // "_IntensityBlur", "_Size", "_Scale", "_Feather", "_Angle", "_Offset" and "_Invert" through
    // the virtual setters, in this order.
    void SetupParams(const TexturePtr& inputTex, std::int32_t count, double radius, double intensityBlur, double size,
                     const orvik::Vector4& scale, double feather, double angle, const orvik::Vector4& offset,
                     std::int32_t invert);
};

class ETEffect_5_42_0_MaskBlur final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // Two temporaries A and B of the output's size: the shape mask cuts "_InputTex" into A (its
    // status is the result); with "_Mode" not 0 the input blurred ("_Intensity", both directions)
    // into B and A blended normally (with alpha, opacity 1) over B into the output (the blend's
    // status is the result; the blur's is logged once when it fails); with "_Mode" 0 A is copied
    // into the output. A missing child (a cached child of another class) fails the frame.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The children by effect key; none when the cached child is of another class.
    std::shared_ptr<ETEffect_5_39_0_形状蒙版> m_shapeMaskEffect();
    std::shared_ptr<ETEffect_4_0_3_guassBlur> m_gaussBlurEffect();
    std::shared_ptr<ETEffect_2_999_0_blend> m_blendEffect();

private:
    ETIgnoredStatusNote statusNote_;
};

}  // namespace ET
