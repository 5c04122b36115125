#pragma once
// ETEffect_1_29_1_curlCircle: the curl circle with its ring: the ring shows when "_Anchor1" asks for it
// and, when it does not, while the editor shows its handles. A vector layer's rotation is followed
// outside a motion tile only.
#include <cstdint>
#include <string>

#include "effects/library/cat1_distort/geometry/1_29_curlCircle/ETCurlCircleBase.h"

namespace ET {

class ETEffect_1_29_1_curlCircle final : public ETCurlCircleBase {
public:
    static ETEffectParamList GetParameters();
    static std::string GetEffectDescription();
    std::int32_t GetVersion() override;

protected:
    // On a vector layer outside a motion tile.
    bool FollowsRotation(std::int64_t nrfi) const override;
    // "_PreviewSize" = (0, 0, preview width, preview height); "_Anchor1" = 1 when the material's
    // "_Anchor1" is 1, else 1 while the frame context shows the editor's dots and 0 otherwise.
    void BeforeDoBlit(std::int64_t nrfi) override;
};

}  // namespace ET
