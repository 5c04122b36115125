#pragma once
// Louver projection 5_17_0 and 5_17_1: the strips of a venetian blind drawn through a 3D
// transform, bent by the layer image (displacement map 1_22_2), split into colour channels (RGB
// split 3_40_2), blurred (dual Kawase blur 4_6_8) and cast onto the layer. The two versions differ
// only in the sign of the rotation sent to the shader.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_3_40_2_RGBSplit;

class ETLouverProjectionBase : public ETEffect {
public:
    // "_Rotation" (degrees) is stored in radians divided by rotationDivisor(); other keys unchanged.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // "_TransformMatrix" = translation ("_Position" x and y as fractions of the output, z as is)
    // times the rotation by minus the "_Direction" angles (z, then x, then y, about fixed axes),
    // "_TransformMatrixInverse" its inverse; pass 0 (the strips) into the output, displaced by the
    // layer into a temporary, split back into the output, blurred into the temporary; then pass 1
    // (the layer lit by the processed strips in "_InputTex1"). Returns the status of pass 1.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // The children, created on first use: "4_6_8" (cache and effect key), "1_22_2" and "3_40_2";
    // rgbSplitEffect() is null when the cached "3_40_2" child is of another class.
    std::shared_ptr<ETEffect> blurEffect();
    std::shared_ptr<ETEffect> displaceMapEffect();
    std::shared_ptr<ETEffect_3_40_2_RGBSplit> rgbSplitEffect();

    // "_InputTex", "_Intensity" = blurSize, "_Mode" 0 on the blur child; drawn into outputTex.
    ETRenderStatus BlurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double blurSize);
    // "_InputTex", "_InputTexTransform" = displaceTexture, both intensities = min side / 1080 x
    // intensity, "_Mode" and "_Style" on the displacement child; drawn into outputTex.
    ETRenderStatus DisplaceMapRender(const TexturePtr& inputTex, const TexturePtr& displaceTexture,
                                     const RenderTexturePtr& outputTex, double intensity, std::int32_t mode,
                                     std::int32_t style);
    // The split child's SetupParams, then its "_Style" = 1; drawn into outputTex. Without a split
    // child of its own class nothing is drawn and RenderingError is returned.
    ETRenderStatus RGBSplitRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, double strength,
                                  double angle, std::int32_t mode, std::int32_t type);

protected:
    static ETEffectParamList LouverParameters();
    virtual double rotationDivisor() const = 0;
};

class ETEffect_5_17_0_LouverProjection : public ETLouverProjectionBase {
public:
    static ETEffectParamList GetParameters() { return LouverParameters(); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    double rotationDivisor() const override { return -57.29577951308232; }
};

class ETEffect_5_17_1_LouverProjection : public ETLouverProjectionBase {
public:
    static ETEffectParamList GetParameters() { return LouverParameters(); }
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    double rotationDivisor() const override { return 57.29577951308232; }
};

}  // namespace ET
