#pragma once
// ETEffect_4_133_1_channelblur: each channel blurred by its own radius through the Gaussian child 4_0_1
// (ETChannelBlurShared.h).
#include <cstdint>
#include <memory>
#include <string>

#include "effects/library/cat4_blur/4_133_channelblur/ETChannelBlurShared.h"

namespace ET {

class ETEffect_4_133_1_channelblur final : public ETChannelBlurByChild {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

    // The Gaussian child ("4_0_1"), created on first use.
    std::shared_ptr<ETEffect> GetEffect_4_0_1();

protected:
    std::shared_ptr<ETEffect> BlurChild() override { return GetEffect_4_0_1(); }
    bool IntegerRadii() const override { return false; }
    bool RaiseRadiiToOne() const override { return false; }
};

}  // namespace ET
