#pragma once
// ETEffect_4_135_2_directionblur: the picture turned by a 1_1_1 child, blurred horizontally by the 4_0_3 Gaussian wrapper and turned back (ETRotationDirectionBlur.h);
// the children are held in fields filled when the effect is initialised.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat4_blur/4_135_directionblur/ETRotationDirectionBlur.h"

namespace ET {

class ETEffect_4_135_2_directionblur final : public ETRotationDirectionBlurDouble {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The transform child ("1_1_1") and the Gaussian wrapper ("4_0_3"), set by InitEffect.
    std::shared_ptr<ETEffect> rotEffect;
    std::shared_ptr<ETEffect> blurEffect;

protected:
    void InitEffect() override;
    std::shared_ptr<ETEffect> RotationChild() override { return rotEffect; }
    std::shared_ptr<ETEffect> BlurChild() override { return blurEffect; }
};

}  // namespace ET
