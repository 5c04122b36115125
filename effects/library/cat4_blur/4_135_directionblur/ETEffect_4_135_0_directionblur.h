#pragma once
// ETEffect_4_135_0_directionblur: the picture turned by a 1_1_0 child, blurred horizontally by the 4_0_1 Gaussian wrapper and turned back (ETRotationDirectionBlur.h);
// the children are fetched from the child cache on every use.
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat4_blur/4_135_directionblur/ETRotationDirectionBlur.h"

namespace ET {

class ETEffect_4_135_0_directionblur final : public ETRotationDirectionBlurVector {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The transform child ("1_1_0") and the Gaussian wrapper ("4_0_1"), created on first use.
    std::shared_ptr<ETEffect> rotEffect();
    std::shared_ptr<ETEffect> blurEffect();

protected:
    std::shared_ptr<ETEffect> RotationChild() override { return rotEffect(); }
    std::shared_ptr<ETEffect> BlurChild() override { return blurEffect(); }
};

}  // namespace ET
