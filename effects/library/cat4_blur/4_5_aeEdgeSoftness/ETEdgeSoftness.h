#pragma once
// What the edge softness effects share: the layer stays sharp inside a circle around _Center and
// blends into a blurred copy (_InputTexGauss, made by a child blur) over the transition distance
// outside it (edge_soft.glsl).
#include <cstdint>
#include <string>

#include "effects/framework/core/ETEffect.h"

namespace ET {

namespace edge_soft {

// The schema of 4_5_0, 4_5_2 and 4_5_3 (anchors = false) or of 4_5_1 (_Center replaced by _AnchorX
// and _AnchorY in its place).
ETEffectParamList Parameters(bool anchors);

// The stored transition: 1 - clamp(value, 0, 1).
double StoredTransition(double value);

}  // namespace edge_soft

// The part of 4_5_0, 4_5_2 and 4_5_3 that does not depend on the child blur: the request to create
// _InputTexGauss and pass 0 (the blend) with _RatioWtoH = output width / output height.
class ETEdgeSoftnessBase : public ETEffect {
public:
    // For _InputTexGauss sets isAutoCreate (kept for the effect's lifetime); other keys go to the base.
    void SetupAutoCreateInputValue(const std::string& key, std::int32_t shaderID) override;
    bool IsAutoCreate() const { return isAutoCreate; }

protected:
    // Sets _RatioWtoH through the own double setter, draws pass 0 into output, releases blurred (when
    // taken) and returns the status of the pass.
    ETRenderStatus BlendInto(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                             const RenderTexturePtr& blurred, const ExtProducer& ext);
    // A temporary of the output's size (default format, depth 0, one sample, not cleared).
    RenderTexturePtr TakeBlurTarget(const RenderTexturePtr& output);

    bool isAutoCreate = false;
};

// 4_5_0 and 4_5_2: the Gaussian child of key childKey gets _Mode, _Iterations, _BlurImageSize and
// _Intensity only; the child is drawn with frame indices 0 and 0 and pass 0.
class ETEdgeSoftnessGaussBase : public ETEdgeSoftnessBase {
public:
    void SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) override;
    void SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) override;

protected:
    explicit ETEdgeSoftnessGaussBase(const char* childKey, bool forwardExt) : childKey_(childKey), forwardExt_(forwardExt) {}
    ETRenderStatus RenderGauss(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, const ExtProducer& ext);
    std::shared_ptr<ETEffect> Child();

private:
    const char* childKey_;
    bool forwardExt_;  // 4_5_0 passes the caller's ext to its child, 4_5_2 none
};

}  // namespace ET
