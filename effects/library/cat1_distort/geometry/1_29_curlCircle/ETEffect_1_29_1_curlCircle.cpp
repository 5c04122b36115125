/*
 * Plugs the shared circle drawing into a version that also sends the preview size and a ring
 * switch, set in the hook that DoBlit calls before it computes anything.
 */
#include "effects/library/cat1_distort/geometry/1_29_curlCircle/ETEffect_1_29_1_curlCircle.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_29_1_curlCircle::GetEffectDescription() { return "<1_29_1>[卷曲][MX][显示圆环]"; }
std::int32_t ETEffect_1_29_1_curlCircle::GetVersion() { return 20221117; }
ETEffectParamList ETEffect_1_29_1_curlCircle::GetParameters() { return CurlCircleParameters(); }

bool ETEffect_1_29_1_curlCircle::FollowsRotation(std::int64_t nrfi) const {
    return IsVectorLayer() && GetSPTR(nrfi).MotionTileMode == 0;
}

void ETEffect_1_29_1_curlCircle::BeforeDoBlit(std::int64_t /*nrfi*/) {
    using F = ETShaderFactory;
    const ETSizeEntity preview = PreviewSize();
    SetupVector4Value(F::S_PreviewSize, F::P_PreviewSize,
                      orvik::Vector4(0, 0, static_cast<float>(preview.width), static_cast<float>(preview.height)));
    // Only the value 1 asks for the ring; with 0 the editor's dots alone decide, so 0 with dots
    // shown sends 1.
    const bool ring = GetMatInteger(F::P_Anchor1) == 1 || ShowUIDots();
    SetupIntegerValue(F::S_Anchor1, F::P_Anchor1, ring ? 1 : 0);
}

ET_REGISTER_EFFECT(ETEffect_1_29_1_curlCircle);

}  // namespace ET
