/*
 * Draws an input image either over a solid colour or alone, as a quad of a chosen size. The two
 * setup methods choose the mode and the size and pass the remaining values to the base class;
 * DoBlit then uses the mode as the shader pass and draws into the output. An effect configured
 * only through generic parameter updates keeps the initial mode 0 and empty size, so it draws over
 * the colour across the whole output.
 */
#include "effects/library/cat0_builtin/0_5_blendAlphaOverlay/ETEffect_0_5_1_blendAlphaOverlay.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include <stdexcept>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/MdCommandBufferHelper.h"
#include "platform/gpu/CommandBuffer.h"

namespace ET {

std::string ETEffect_0_5_1_blendAlphaOverlay::GetEffectDescription() { return "<0_5_1>[透明度叠加]"; }
std::int32_t ETEffect_0_5_1_blendAlphaOverlay::GetVersion() { return 20220928; }

ETEffectParamList ETEffect_0_5_1_blendAlphaOverlay::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入上层图");
    AddParamDesc(list, "_Color", ETParamType::Color, "0, 0, 0, 1", "下层颜色");
    AddParamDesc(list, "_FlipVertical", ETParamType::Int, "0", "上下翻转：0=否，1=是");
    return list;
}

void ETEffect_0_5_1_blendAlphaOverlay::SetupValuesMode0(std::int32_t flipVertical, const RenderTexturePtr& inputTex,
                                                        const orvik::Color& color) {
    _mode = 0;
    // Empties the size that an earlier mode 1 setup may have left, so DoBlit falls back to the
    // output's size.
    _renderSize = ETSizeEntity();
    SetupIntegerValue(ETShaderFactory::S_FlipVertical, ETShaderFactory::P_FlipVertical, flipVertical);
    SetupUrlInputValue(ETShaderFactory::S_InputTex, ETShaderFactory::P_InputTex, inputTex, "");
    SetupColorValue(ETShaderFactory::S_Color, ETShaderFactory::P_Color, color);
}

void ETEffect_0_5_1_blendAlphaOverlay::SetupValuesMode1(std::int32_t flipVertical, const RenderTexturePtr& inputTex,
                                                        const std::optional<ETSizeEntity>& renderSize) {
    // Checked before any member changes, so a throw keeps the previous setup. A null input is
    // accepted when a size is given, since the texture is read only to derive the size.
    if (!renderSize && !inputTex)
        throw std::invalid_argument("效果 key=" + EffectName() + " SetupValuesMode1: 没有输入纹理也没有渲染尺寸");
    _mode = 1;
    // With a 16x16 input and no size the quad is 16x16; with a given size of 8x8 it is 8x8,
    // whatever the input measures.
    _renderSize = renderSize ? *renderSize : ETSizeEntity(inputTex->width(), inputTex->height());
    SetupIntegerValue(ETShaderFactory::S_FlipVertical, ETShaderFactory::P_FlipVertical, flipVertical);
    SetupUrlInputValue(ETShaderFactory::S_InputTex, ETShaderFactory::P_InputTex, inputTex, "");
}

ETRenderStatus ETEffect_0_5_1_blendAlphaOverlay::DoBlit(std::int64_t, std::int64_t, const RenderTexturePtr& output,
                                                        std::int32_t /*passIndex*/, const ExtProducer& ext) {
    if (!output) throw std::invalid_argument("效果 key=" + EffectName() + " DoBlit: the output is null");
    const MaterialPtr material = GetMaterial();
    if (!material) throw std::runtime_error("效果 key=" + EffectName() + " DoBlit: the effect has no material (released?)");
    // Resolved at each draw, so an empty size follows the output even when a later output has
    // other dimensions.
    const ETSizeEntity size = _renderSize.IsAnyZero() ? ETSizeEntity(output->width(), output->height()) : _renderSize;
    // The session's command list when there is one, else a list of this draw alone.
    const std::shared_ptr<ETRenderSession> session = RenderSession();
    std::shared_ptr<orvik::gpu::CommandBuffer> cb = session ? session->cb_render : nullptr;
    if (!cb) cb = std::make_shared<orvik::gpu::CommandBuffer>("ETEffect_0_5_1");
    // The mode doubles as the pass index, so the order of the shader's passes has to match the
    // mode numbers.
    Modrel::MdCommandBufferHelper::MdBlitByDrawMesh(*cb, size, output, material, _mode, GetPropertyBlock().get());
    DebugSaveToTempForDoBlit(output, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_0_5_1_blendAlphaOverlay);

}  // namespace ET
