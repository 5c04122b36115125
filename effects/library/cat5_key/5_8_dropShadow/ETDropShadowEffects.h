#pragma once
// The drop shadows ("投影"): a copy of the layer's shape in one colour, moved along an angle by a
// distance and laid behind the layer.
//
//   5_8_0  one pass; the canvas keeps its size.
//   5_8_1  5_8_0 on a canvas enlarged by the distance on every side; the distance sent to the
//          shader is converted to the enlarged texture.
//   5_8_2  adapts to the layer's rotation and to vector layers: the shadow shape (pass 0) into a
//          temporary, softened by a Gaussian blur child, then composed behind the layer (pass 1);
//          the canvas grows by the blur's spread and the distance.
//   5_8_3  5_8_2 with the angle measured from a start of -90 degrees and a distance in units of
//          the texture instead of the layer's zone.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/framework/support/IMdExpandSizeEffect.h"

namespace ET {

class ETEffect_5_8_0_dropShadow : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_RatioWtoH" = output width / height (double division), then pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_8_1_dropShadow : public ETEffect, public Modrel::IMdExpandSizeEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    std::shared_ptr<Modrel::MdExpandSizeEntity> ExpandSize() const override { return ETEffect::ExpandSize(); }
    void ExpandSize(const std::shared_ptr<Modrel::MdExpandSizeEntity>& value) override { ETEffect::ExpandSize(value); }

    // "_RatioWtoH" as 5_8_0; "_Offset" = the parameter's value times oriRenderSize.x /
    // expandedSize.x (single precision) when the tree has a size record, else the value itself;
    // then pass passIndex. The parameter is read, not the material, so renders never compound.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // "_Offset" (the parameter) 0: expandedSize unchanged; otherwise expandedSize times the
    // single-precision factor 2 offset + 1, rounded half to even.
    orvik::Vector2Int Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;
};

// What 5_8_2 and 5_8_3 share; they differ in the direction vector only (ShadowRotation).
class ETDropShadowBlurredBase : public ETEffectRVAdapter {
public:
    // "_Intensity" and "_Radius" go to the blur child (not to this material); the rest as usual.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_Iterations" and "_BlurImageSize" go to the blur child (not to this material).
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;

    // Zone and rotations of the frame, "_Rotation", the shadow shape (pass 0) into a temporary,
    // blurred by the child with 5 iterations when the distance is not 0, then pass 1 (the layer
    // over the shadow "_InputTex1") into output. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    using ETEffectRVAdapter::Expand;
    using ETEffectRVAdapter::ExpandResourceLayer;
    // The blur's spread factor (1 + 0.02 radius)^iteration in single precision (built by
    // iteration multiplications); 1 when iteration is below 1.
    float Expand(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity, std::int32_t iteration,
                 float radius) const;
    // expandedSize times g + 2 d (single precision, rounded half to even): g the spread of the
    // parameters "_Iterations" and "_Radius", d the parameter "_Offset".
    orvik::Vector2Int ExpandResourceLayer(std::int64_t nrfi, const Modrel::MdExpandSizeEntity& sizeEntity) override;

protected:
    // "_Rotation" from the angle "_Degree" and the distance d (the material's "_Offset").
    virtual orvik::Vector4 ShadowRotation(float degree, float distance) const = 0;

private:
    std::shared_ptr<ETEffect> Blur();
};

class ETEffect_5_8_2_dropShadow : public ETDropShadowBlurredBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    // rot = buildRotateInfo(degree): (rot.x d / |x1 - x0|, rot.y d / |y1 - y0|, rot.z, rot.w) of
    // the effect zone (x0, y0, x1, y1).
    orvik::Vector4 ShadowRotation(float degree, float distance) const override;
};

class ETEffect_5_8_3_dropShadow : public ETDropShadowBlurredBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    // rot = buildRotateInfo(degree, -90): (rot.x d, rot.y d, rot.z, rot.w).
    orvik::Vector4 ShadowRotation(float degree, float distance) const override;
};

}  // namespace ET
