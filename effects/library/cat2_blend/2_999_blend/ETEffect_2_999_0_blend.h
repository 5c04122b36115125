#pragma once
// The blend-mode dispatcher: a mode number m selects the category-2 member with key "2_m_0"
// (modes 0 and 20 select variant 1 when alpha blending is asked for: "2_0_1", "2_20_1"). The
// member is a child effect, created by key on first use and kept with its values when the mode
// changes. The dispatcher never draws its own shader: the child of the current mode renders
// pass 0 into the output.
//
// Values reach the child of the mode that is current when they are set, so "_Mode" and
// "_UseAlpha" are set first (the schema lists them first). "_InputTexTop", "_InputTexBottom" and
// "_Opacity" are forwarded under the keys the member reads:
//   mode 1 (colour addition):  bottom -> "_InputTex1" (base), top -> "_InputTex2" (added),
//                              opacity -> integer "_Opacity" (rounded half to even);
//   mode 3 (unmultiply):       top -> "_InputTex"; the bottom and the opacity are not used;
//   mode 4 (lerp):             top, bottom as they are, opacity -> "_Intensity";
//   mode 6 (opacity):          top -> "_InputTex", opacity -> "_Opacity"; no bottom;
//   mode 7 (fade in and out):  top -> "_InputTex"; the member computes its own opacity;
//   every other mode:          the three keys as they are.
// A mode without a registered member (none set yet, 8, 12, 50 ...) fails, when a value is
// forwarded or at render, with the factory's "没得这种效果 key=" + key.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

class ETEffect_2_999_0_blend final : public ETEffect {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_Mode" and "_UseAlpha" are the dispatcher's own state; other integers go to its material.
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    // "_Opacity" goes to the child of the current mode; other doubles to the material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;
    // "_InputTexTop" and "_InputTexBottom" go to the child of the current mode; other textures
    // to the material.
    void SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                            const std::string& name) override;
    // The child of the current mode renders pass 0 into output, whatever passIndex says.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Sets, in this order, "_Mode", "_UseAlpha", "_InputTexTop", "_InputTexBottom", "_Opacity".
    void SetupParams(std::int32_t mode, std::int32_t useAlpha, const TexturePtr& top, const TexturePtr& bottom,
                     double opacity);

    // The child for the pair (created on first request), and the child of the current pair.
    std::shared_ptr<ETEffect> GetEffect(std::int32_t mode, std::int32_t useAlpha);
    std::shared_ptr<ETEffect> GetEffect();

    // The child key of the pair: "2_" + mode + "_" + useAlpha for modes 0 and 20, else
    // "2_" + mode + "_0".
    static std::string ChildKey(std::int32_t mode, std::int32_t useAlpha);

    std::int32_t CacheMode() const { return cacheMode; }
    std::int32_t UseAlpha() const { return useAlpha; }

private:
    std::int32_t cacheMode = -1;
    std::int32_t useAlpha = 0;
};

}  // namespace ET
