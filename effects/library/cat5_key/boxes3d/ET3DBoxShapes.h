#pragma once
// The box-built 3D shapes. Each draws its textured, lit model in its shader; the class supplies
// the schema, "_Size" in the three-axis form and the fixed supersampling (see ET3DShapeModel.h).
//
//   5_79_0  the hollow box: six faces, each with its own style, progress, stretch and bulge; the
//           render's face bulges are the stored ones times "_Distance", the face stretches have
//           their depth (z) times "_Thickness".
//   5_80_0  the triaxial cross: "_Number" arms (1 to 3) of length "_Height".
//   5_86_0  the box tunnel: pillars moving by "_Evolution", the integrated "_Speed" plus
//           "_Phase"; drawn by pass 1.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ET3DShapeModel.h"

namespace ET {

class ETEffect_5_79_0_3DHollowBox : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_80_0_3DTriaxialCross : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;
};

class ETEffect_5_86_0_3DBoxTunnel : public ETEffect {
    friend struct ET3DShapeSteps;

public:
    ETEffect_5_86_0_3DBoxTunnel() : _speedHelper(std::make_shared<ETEffectParamSumHelper>()) {}
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;
    ETRenderStatus DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output, std::int32_t passIndex,
                          const ExtProducer& ext = {}) override;

protected:
    void InitEffect() override;

private:
    // Integrates the keyframed "_Speed" over the clip's frames.
    std::shared_ptr<ETEffectParamSumHelper> _speedHelper;
};

}  // namespace ET
