/*
 * Draws an effect in up to two passes: a cached child effect renders the input into a temporary
 * target, then this effect's own blit runs with that result bound as a second texture. Parameter
 * setters split the values between the two, sending some to the child and keeping the rest here. A
 * request to auto-create the blurred input sets a flag, and rendering reads that flag to decide
 * whether the child pass runs.
 */
#include "effects/library/cat4_blur/4_5_aeEdgeSoftness/ETEdgeSoftness.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

using F = ETShaderFactory;

namespace edge_soft {

ETEffectParamList Parameters(bool anchors) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_InputTexGauss", ETParamType::AutoCreateInput, "", "输入模糊图");
    // The centre is exposed either as two sliders from -3 to 3 or as one position vector; both
    // forms default to 0.5, 0.5.
    if (anchors) {
        ETEffect::AddParamDesc(list, "_AnchorX", ETParamType::Double, "0.5", "锚点X", ETEffect::CreateSliderStyle(-3, 3));
        ETEffect::AddParamDesc(list, "_AnchorY", ETParamType::Double, "0.5", "锚点Y", ETEffect::CreateSliderStyle(-3, 3));
    } else {
        ETEffect::AddParamDesc(list, "_Center", ETParamType::Vector4, "0.5, 0.5, 0, 0", "中心位置",
                               ETEffect::CreatePostionStyle(0, 1));
    }
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "0.5", "开始模糊半径", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Transition", ETParamType::Double, "0.5", "过渡距离", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Mode", ETParamType::Int, "2", "类型 0=横 1=竖 2=横竖",
                           ETEffect::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"横", "0"}, {"竖", "1"}, {"横竖", "2"}}));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "模糊强度 0 ～ 1", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Int, "1", "模糊Blit次数", ETEffect::CreateSliderStyle(0, 15));
    ETEffect::AddParamDesc(list, "_BlurImageSize", ETParamType::Int, "1", "缩小倍数");
    return list;
}

// Clamps to 0..1, then inverts: 0.3 becomes 0.7, and 1.4 is clamped to 1 and becomes 0.
double StoredTransition(double value) { return 1.0 - std::clamp(value, 0.0, 1.0); }

}  // namespace edge_soft

void ETEdgeSoftnessBase::SetupAutoCreateInputValue(const std::string& key, std::int32_t shaderID) {
    // Only records the request; the texture itself is taken and bound in RenderGauss at draw time.
    if (key == F::S_InputTexGauss) {
        isAutoCreate = true;
        return;
    }
    ETEffect::SetupAutoCreateInputValue(key, shaderID);
}

ETEdgeSoftnessBase::RenderTexturePtr ETEdgeSoftnessBase::TakeBlurTarget(const RenderTexturePtr& output) {
    return GetTemporary(output->width(), output->height());
}

ETRenderStatus ETEdgeSoftnessBase::BlendInto(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             const RenderTexturePtr& blurred, const ExtProducer& ext) {
    // Must be set before the blit. The casts avoid integer division: 1920x1080 gives about 1.78
    // instead of 1.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    const ETRenderStatus status = ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    // Released only after the blit that uses it; the pointer is null when the child pass was
    // skipped.
    if (blurred) ReleaseTemporary(blurred);
    return status;
}

void ETEdgeSoftnessGaussBase::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // These keys go to the child alone; the early return keeps them off this effect.
    if (key == F::S_Mode || key == F::S_Iterations || key == F::S_BlurImageSize) {
        Child()->SetupIntegerValue(key, shaderID, value);
        return;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEdgeSoftnessGaussBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == F::S_Intensity) {
        Child()->SetupDoubleValue(key, shaderID, value);
        return;
    }
    // What is stored is the inverted value, so feeding a stored value back through this setter
    // would invert it again.
    if (key == F::S_Transition) value = edge_soft::StoredTransition(value);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

std::shared_ptr<ETEffect> ETEdgeSoftnessGaussBase::Child() { return GetOrCreateCacheEffect(childKey_, childKey_); }

ETRenderStatus ETEdgeSoftnessGaussBase::RenderGauss(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                    const ExtProducer& ext) {
    RenderTexturePtr blurred;
    if (isAutoCreate) {
        blurred = TakeBlurTarget(output);
        const std::shared_ptr<ETEffect> child = Child();
        // The child's input is rebound on each render, so it follows the texture currently set on
        // this effect.
        child->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, GetMatTexture(F::P_InputTex), "");
        child->DoBlit(0, 0, blurred, 0, forwardExt_ ? ext : ExtProducer{});
        // Has to precede BlendInto, which draws with this texture and then releases it.
        SetupUrlInputValue(F::S_InputTexGauss, F::P_InputTexGauss, blurred, "");
    }
    return BlendInto(rfi, nrfi, output, blurred, ext);
}

}  // namespace ET
