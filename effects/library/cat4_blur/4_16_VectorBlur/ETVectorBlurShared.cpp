/*
 * Runs the checked entry, the map stage and the final pass of the vector blurs. DoBlit takes the
 * layer from the material and hands it to Draw, whose route ends in ETEffect::DoBlit with _Type as
 * the pass index. In the map versions Draw makes the softened map at the working size, and
 * DrawGuide carries it on through SoftenGuide and DrawFinal. Passes read their textures from the
 * material, so a texture must be bound before the blit that reads it.
 */
#include "effects/library/cat4_blur/4_16_VectorBlur/ETVectorBlurShared.h"

#include <string>
#include <utility>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_7_dualKawaseBlur.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"

namespace ET {
namespace vector_blur {

using Items = std::vector<std::pair<std::string, std::string>>;

// The _Type values double as pass indices and must agree with IsListedType. The _Feather default
// of 4 is also the slider's low end, which FeatherAboveMin turns into 0, so the map versions start
// with no softening.
ETEffectParamList Parameters(double smoothMin) {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Type", ETParamType::Int, "0", "类型",
                           ETEffect::CreateListStyle(Items{{"自然", "0"}, {"线性", "1"}}));
    ETEffect::AddParamDesc(list, "_Amount", ETParamType::Double, "0.0", "模糊程度",
                           ETEffect::CreateSliderStyle(-100, 100));
    ETEffect::AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "角度", ETEffect::CreateSliderStyle(0, 360));
    ETEffect::AddParamDesc(list, "_SmoothIntensity", ETParamType::Double, "1.0", "平滑度",
                           ETEffect::CreateSliderStyle(smoothMin, 10));
    ETEffect::AddParamDesc(
        list, "_Channel", ETParamType::Int, "0", "通道",
        ETEffect::CreateListStyle(
            Items{{"亮度", "0"}, {"色相", "1"}, {"饱和度", "2"}, {"R", "3"}, {"G", "4"}, {"B", "5"}, {"A", "6"}}));
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "4.0", "羽化", ETEffect::CreateSliderStyle(4, 100));
    return list;
}

orvik::Vector2Int WorkingSize(std::int32_t w, std::int32_t h) {
    if (w >= h) {
        // Truncation drops the fraction: 1000 x 333 gives 333 * 960 / 1000 = 319.68, hence 960 x
        // 319. Small layers are scaled up, so 500 x 500 becomes 960 x 960.
        return {static_cast<std::int32_t>(kWorkingSide), static_cast<std::int32_t>(h * kWorkingSide / w)};
    }
    return {static_cast<std::int32_t>(w * kWorkingSide / h), static_cast<std::int32_t>(kWorkingSide)};
}

orvik::gpu::RenderTextureFormat MapFormat() {
    return COMTextureHelper::SupportsR8Texture() ? orvik::gpu::RenderTextureFormat::R8
                                                 : orvik::gpu::RenderTextureFormat::ARGB32;
}

}  // namespace vector_blur

using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;

ETRenderStatus ETVectorBlurBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                        std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The layer is fetched once and passed down, because the map versions rebind _InputTex during
    // their passes.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    ETDebug::Assert(input != nullptr, [this] { return "<" + key_ + "> 矢量模糊：没有输入纹理 _InputTex"; });
    ETDebug::Assert(output != nullptr, [this] { return "<" + key_ + "> 矢量模糊：没有输出纹理"; });
    return Draw(rfi, nrfi, input, output, ext);
}

std::shared_ptr<ETEffect> ETVectorBlurBase::m_dualKawaseEffect() { return GetOrCreateCacheEffect("4_6_8"); }

ETRenderStatus ETVectorBlurBase::dualKawaseRender(const TexturePtr& inputTex, const RenderTexturePtr& outputTex,
                                                  double blurIntensity) {
    auto blur = std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
    if (!blur) return ETRenderStatus::RenderingError;
    // An intensity of 0, which the map versions pass at _Feather 4, makes the child copy inputTex,
    // so outputTex is still filled.
    blur->SetupParams(inputTex, blurIntensity, 0);
    return blur->DoBlit(-1, -1, outputTex, 0);
}

ETRenderStatus ETVectorBlurBase::DrawWithMask(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& mask,
                                              const RenderTexturePtr& output, const ExtProducer& ext) {
    // Only the mask is bound here; _InputTex must still hold the layer.
    SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, mask, "");
    const std::int32_t type = GetMatInteger(F::P_Type);
    // A type outside the two listed ones has no pass: nothing is drawn.
    if (!IsListedType(type)) return ETRenderStatus::RenderingError;
    // The call is qualified because a plain DoBlit would dispatch to the override above and come
    // back here through Draw without end.
    ETEffect::DoBlit(rfi, nrfi, output, type, ext);
    return ETRenderStatus::Rendered;
}

std::shared_ptr<ETEffect_4_6_7_dualKawaseBlur> ETVectorBlurMapBase::blurEffect() {
    return std::dynamic_pointer_cast<ETEffect_4_6_7_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_7"));
}

// This only writes the material and checks nothing: a type of 2 is accepted here and refused later
// by Draw.
void ETVectorBlurMapBase::SetupParams(const TexturePtr& _InputTex, std::int32_t _Type, double _Amount,
                                      double _Rotation, double _SmoothIntensity, std::int32_t _Channel,
                                      double _Feather) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupIntegerValue(F::S_Type, F::P_Type, _Type);
    SetupIntegerValue(F::S_Channel, F::P_Channel, _Channel);
    SetupDoubleValue(F::S_Amount, F::P_Amount, _Amount);
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, _Rotation);
    SetupDoubleValue(F::S_SmoothIntensity, F::P_SmoothIntensity, _SmoothIntensity);
    SetupDoubleValue(F::S_Feather, F::P_Feather, _Feather);
}

ETRenderStatus ETVectorBlurMapBase::Draw(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                         const RenderTexturePtr& output, const ExtProducer& ext) {
    const float amount = GetMatFloat(F::P_Amount);
    // This test comes before the type check, so amount 0 copies the layer even with an unlisted
    // type.
    if (amount == 0.0f) {
        Blit(input, output);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t type = GetMatInteger(F::P_Type);
    // A type outside the two listed ones has no final pass: nothing is drawn.
    if (!IsListedType(type)) return ETRenderStatus::RenderingError;
    const orvik::Vector2Int wk = vector_blur::WorkingSize(input->width(), input->height());
    const RenderTextureFormat mapFormat = vector_blur::MapFormat();
    const float featherValue = GetMatFloat(F::P_Feather);
    // _Feather 54 gives 50 here, so 4_6_8 gets 40 and 4_6_7 gets 0.5.
    const double feather = vector_blur::FeatherAboveMin(featherValue);
    auto A = GetTemporary(wk.x, wk.y, 0, mapFormat, RenderTextureReadWrite::Default, 1, false);
    auto B = GetTemporary(wk.x, wk.y, 0, mapFormat, RenderTextureReadWrite::Default, 1, false);
    ETEffect::DoBlit(rfi, nrfi, A, 2, ext);
    dualKawaseRender(A, B, feather * 0.8);
    // The blur has read A, so it goes back before DrawGuide takes its own temporaries.
    ReleaseTemporary(A);
    // MapStage refers to input, output and ext by reference, so it must not outlive this call.
    // Releasing B passes to DrawGuide, which has to do so once on every route.
    DrawGuide(MapStage{rfi, nrfi, input, output, ext, wk, amount, type, featherValue, feather, B});
    return ETRenderStatus::Rendered;
}

ETEffect::RenderTexturePtr ETVectorBlurMapBase::WorkingTemporary(const MapStage& s) {
    return GetTemporary(s.wk.x, s.wk.y, 0, RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
}

void ETVectorBlurMapBase::SoftenGuide(const MapStage& s, const TexturePtr& guide, const RenderTexturePtr& target) {
    if (auto blur = blurEffect()) {
        blur->SetupParams(guide, s.feather * 0.01, 4);
        blur->DoBlit(s.rfi, s.nrfi, target, 0, s.ext);
    } else {
        Blit(guide, target);  // a foreign child under "4_6_7": the guide goes on unsoftened
    }
}

void ETVectorBlurMapBase::DrawFinal(const MapStage& s, const TexturePtr& mask) {
    // The guide passes left _InputTex on the map or a guide, so the layer is bound again from the
    // stage. This also leaves the layer in the material, where the next DoBlit looks for its
    // input.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, s.input, "");
    SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, mask, "");
    // Draw has already checked the type, so the pass index is 0 or 1.
    ETEffect::DoBlit(s.rfi, s.nrfi, s.output, s.type, s.ext);
}

}  // namespace ET
