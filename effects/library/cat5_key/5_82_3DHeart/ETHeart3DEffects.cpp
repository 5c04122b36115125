/*
 * Registers three heart effects that share one key order, one set of rows and one drawing routine.
 * Each class's DoBlit goes straight to DrawHeart3D, which sends "_Size" and then runs the fixed
 * supersampling. In this code the classes differ in their description and in the extra
 * "_Iterations" key of 5_82_1, so a change to a shared helper reaches all three.
 */
#include "effects/library/cat5_key/5_82_3DHeart/ETHeart3DEffects.h"

#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

namespace {

// Returned by value, so a caller can extend its own list without changing that of the other
// hearts. "_Iterations" is left out because only 5_82_1 lists it.
std::vector<std::string> HeartKeyOrder() {
    return {"_InputTex", "_Anchor",   "_Stretch",  "_Scale",    "_Rotation", "_Transition", "_Thickness", "_ColorA",
            "_Opacity",  "_Stretch1", "_Scale1",   "_Offset",   "_Repeat",   "_Type",       "_ColorB",    "_ColorC",
            "_Rotation2", "_Length",  "_Strength", "_Mirror",   "_Intensity", "_Position",  "_Mode",      "_Loop"};
}

std::vector<ET3DShapeRow> HeartRows() {
    using S = ET3DShapeRow::Style;
    using T = ETParamType;
    // "_Transition" and "_Thickness" default to 1, the top of their sliders, so from the default
    // they can only be lowered; neither range reaches 0. "_Iterations" starts at 6 in a range of 1
    // to 20, and its row is passed for every heart, even those whose key order doesn't name it.
    return {{"_Rotation", T::Vector4, "30, 30, 10, 0", "旋转"},
            {"_Transition", T::Double, "1", "变形", S::Slider, 0.01, 1},
            {"_Thickness", T::Double, "1", "厚度", S::Slider, 0.1, 1},
            {"_Iterations", T::Int, "6", "精度", S::Slider, 1, 20}};
}

// Every heart: "_Size" in the three-axis form, then the fixed supersampling with pass 0.
template <class Heart>
ETRenderStatus DrawHeart3D(Heart& heart, std::int64_t rfi, std::int64_t nrfi, const ETEffect::RenderTexturePtr& output,
                           const ETEffect::ExtProducer& ext) {
    // Sent before the supersampling so that its draws find the size set. Thickness and transition
    // play no part in it: only scale and stretch are read.
    ET3DShapeSteps::SendSize(heart, Shape3D::ThreeAxisSize(heart.GetMatFloat(ETShaderFactory::P_Scale),
                                                            heart.GetMatVector(ETShaderFactory::P_Stretch)));
    // The 0 is the shader pass, the same for all hearts; the passIndex given to DoBlit is not
    // used.
    return ET3DShapeSteps::FixedSupersample(heart, 0, rfi, nrfi, output, ext);
}

}  // namespace

ETEffectParamList ETEffect_5_82_0_3DHeart::GetParameters() { return Shape3D::BuildSchema(HeartKeyOrder(), HeartRows()); }
std::string ETEffect_5_82_0_3DHeart::GetEffectDescription() { return "<5_82_0>[3D 心体]"; }
std::int32_t ETEffect_5_82_0_3DHeart::GetVersion() { return 20240813; }
ETRenderStatus ETEffect_5_82_0_3DHeart::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawHeart3D(*this, rfi, nrfi, output, ext);
}
ET_REGISTER_EFFECT(ETEffect_5_82_0_3DHeart);

ETEffectParamList ETEffect_5_82_1_3DHeart::GetParameters() {
    auto order = HeartKeyOrder();
    // Appended last, so "_Iterations" comes after "_Loop" and the shared keys keep the same
    // positions as in the other two hearts.
    order.push_back("_Iterations");
    return Shape3D::BuildSchema(order, HeartRows());
}
std::string ETEffect_5_82_1_3DHeart::GetEffectDescription() { return "<5_82_1>[3D 心体]"; }
std::int32_t ETEffect_5_82_1_3DHeart::GetVersion() { return 20240813; }
ETRenderStatus ETEffect_5_82_1_3DHeart::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawHeart3D(*this, rfi, nrfi, output, ext);
}
ET_REGISTER_EFFECT(ETEffect_5_82_1_3DHeart);

// Same key order as 5_82_0, so this heart has no "_Iterations" key either.
ETEffectParamList ETEffect_5_82_2_3DHeart::GetParameters() { return Shape3D::BuildSchema(HeartKeyOrder(), HeartRows()); }
std::string ETEffect_5_82_2_3DHeart::GetEffectDescription() { return "<5_82_2>[3D 心体]"; }
std::int32_t ETEffect_5_82_2_3DHeart::GetVersion() { return 20240813; }
ETRenderStatus ETEffect_5_82_2_3DHeart::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawHeart3D(*this, rfi, nrfi, output, ext);
}
ET_REGISTER_EFFECT(ETEffect_5_82_2_3DHeart);

}  // namespace ET
