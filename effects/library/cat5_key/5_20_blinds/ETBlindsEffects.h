#pragma once
// The venetian blinds 5_20_0 and 5_20_1: slats that close with the transition, their width eased
// by a Bezier curve and their edges feathered by the dual Kawase blur 4_6_2; 5_20_1 lays the slats
// over the picture in soft light.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "curves/colour/COMBezierHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "platform/math/Vector.h"

namespace ET {
// What both blinds share: the eased width, the feather kept in a field and the blur child.
class ETBlindsBase : public ETEffect {
public:
    ETBlindsBase();

    // "_Feather" is kept in blurSize and never reaches the material; "_Width" is eased (plus
    // widthOffset() in single precision) before it is stored; other keys go to the material.
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

    // The blur child: cache key "4_6_2", effect key "4_6_2", created on first use.
    std::shared_ptr<ETEffect> blurEffect();
    // Sets on the blur child "_InputTex" = inputTex, "_BlurSize", "_Iterations" and "_Scale" = 1
    // in this order, then draws it (rfi and nrfi -1, pass 0) into outputTex.
    ETRenderStatus blurRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex, std::int32_t iterations,
                              double blurSize);

    double blurSize = 0.0;
    float step = 0.001f;
    // The easing curve: x = 1 - (1 - t)^3, y = 0.3 t - 0.3 t^2 + t^3 (slow at first, steep near 1).
    std::vector<orvik::Vector2> points;
    // The sampled curve: empty until the first "_Width" arrives, then kept.
    std::shared_ptr<const COMBezierHelper::Samples> bezierPoints;
    COMBezierHelper bezier;

protected:
    virtual float widthOffset() const { return 0.0f; }
};

class ETEffect_5_20_0_blinds : public ETBlindsBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // "_RatioWtoH" = width / height; pass 0 (the slat mask) into a temporary, blurred by 4_6_2
    // with the feather-to-blur mapping of blurSize into a second one, then pass 1 (the picture
    // cut by the blurred slats in "_InputTex1") into the output; both temporaries released.
    // Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

    // Sets "_InputTex", then "_Transition", "_Direction", "_Width", "_Feather" and
    // "_SmoothIntensity" in this order through the virtual setters (so the width is eased and the
    // feather kept as for keyframed values).
    void SetupParams(const TexturePtr& input, double transition, double direction, double width, double feather,
                     double smoothIntensity);

protected:
    float widthOffset() const override { return 0.01f; }
};

class ETEffect_5_20_1_blinds : public ETBlindsBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // With a non-zero "_Transition": an eased width of 0 copies "_InputTex" and draws nothing
    // else; otherwise the width is raised to at least 0.005, "_SmoothIntensity" s becomes
    // s + (1 - w) s and pass 1 (the slats) is drawn into the output. With "_Transition" 0 pass 0
    // (no slats) is. The output blurred by 4_6_2 into a temporary, then pass 2 (the slats laid
    // over the picture in soft light) into the output. Returns Rendered.
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

}  // namespace ET
