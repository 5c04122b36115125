#pragma once
// The curved 3D shapes: sphere, cylinder, torus and hollow cylinder. Each draws its textured, lit
// model in its shader; the class supplies the schema, "_Size" where it has one and its way of
// anti-aliasing (see ET3DShapeModel.h). No state beyond the material.
//
//   5_71_0  the sphere; the post passes
//   5_71_1  the sphere; "_Size" from "_ScaleNext" and the Vector4 "_Scale", fixed supersampling
//   5_72_0  the cylinder of length "_Height"; the pass switch
//   5_72_1  the cylinder; the ratio supersampling
//   5_73_0  the torus of width "_Radius"; the post passes
//   5_73_1  the torus; fixed supersampling (every "_Mode" other than 0 is on)
//   5_85_0  the hollow cylinder; "_Size" in the height form, fixed supersampling
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ET3DShapeModel.h"

namespace ET {

class ETEffect_5_71_0_3DSphere : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_71_1_3DSphere : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_72_0_3DCylinder : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_72_1_3DCylinder : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_73_0_3DTorus : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_73_1_3DTorus : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_85_0_3DHollowCylinder : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
