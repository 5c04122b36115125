#pragma once
// Grids: the line grid 5_1_0 (horizontal and vertical lines of a width, colour and feathering over
// cells of another colour, densities per direction about an anchor), its wrappers 5_1_1 and 5_1_2
// (a cached 5_1_0 child, or a flat fill in the line colour when a density is 0) and 5_1_3 (its own
// grid blended over the layer by a blend mode).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"


namespace ET {

class ETEffect_2_999_0_blend;

class ETEffect_5_1_0_grids : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // The grid is drawn without the layer; the host composites it over the retained layer.
    bool NeedRetain() override { return true; }
    // "_RatioWtoH" = width / height, then pass passIndex.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

// 5_1_1 and 5_1_2: the grid values live in the cached 5_1_0 child.
class ETGridWrapperBase : public ETEffect {
public:
    bool NeedRetain() override;
    void SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) override;
    void SetupAutoCreateInputValue(const std::string& key, std::int32_t shaderID) override;

    // The grid child: cache key "5_1_0", effect key "5_1_0".
    std::shared_ptr<ETEffect> OwnEffect();
    // The flat fill child: cache key "3_0_0", effect key "3_0_0".
    std::shared_ptr<ETEffect> ColorEffect();

protected:
    // A density of the child exactly 0: the fill child in the child's line colour, pass 0;
    // otherwise the grid child, pass 0. The drawn child's status.
    ETRenderStatus DrawGridOrFill(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                  const ExtProducer& ext, bool withAnchor);
};

class ETEffect_5_1_1_grids : public ETGridWrapperBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // "_AnchorX" and "_AnchorY" stay on this material; every other double goes to OwnEffect.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // Sets "_Anchor" of OwnEffect to (anchor X, anchor Y, 0, 0) before drawing it.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_1_2_grids : public ETGridWrapperBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    void SetupVector4Value(const std::string& key, std::int32_t shaderID, const orvik::Vector4& value) override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_1_3_grids : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    // Grid (pass 0) into a temporary; below "_OpacityBottom" 1 the layer under that opacity
    // (pass 1) into a second one; both blended by "_Mode" through the blend child. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
    // The blend child: cache key "2_999_0", effect key "2_999_0".
    std::shared_ptr<ETEffect_2_999_0_blend> Effect_2_999_0_混合模式();
};

}  // namespace ET
