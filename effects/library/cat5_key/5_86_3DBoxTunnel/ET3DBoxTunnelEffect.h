#pragma once
// The 3D box tunnel. It
// draws its textured, lit model in its shader; the class supplies the schema, "_Size" in the
// three-axis form and the fixed supersampling (see ET3DShapeModel.h).
//
//   5_86_0  the box tunnel: pillars moving by "_Evolution", the integrated "_Speed" plus
//           "_Phase"; drawn by pass 1.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/framework/support/ETEffectParamSumHelper.h"
#include "effects/framework/core/ETEffect.h"
#include "effects/library/cat5_key/ET3DShapeModel.h"

namespace ET {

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
