/*
 * Draws line grids, either directly, through a cached child, or blended over a layer. The wrappers
 * forward the values they are given to a 5_1_0 child and at draw time choose between that child
 * and a flat fill, so the child's material holds the state that decides the result. The blended
 * grid draws with its own material into temporaries and leaves the final composition to a blend
 * child. Grid passes depend on the output's aspect ratio, which has to be set before each draw.
 */
#include "effects/library/cat5_key/5_1_grids/ETGridEffects.h"

#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"
#include "effects/library/cat5_key/ETBlendChildValues.h"
#include "effects/library/cat5_key/ETOutputAspect.h"

namespace ET {

namespace {

using F = ETShaderFactory;

// The rows of 5_1_0 after the anchor, with the density sliders running 0..densityMax.
void AddGridLineRows(ETEffectParamList& list, double densityMax) {
    // These rows are appended after whatever the caller has already put in the list. Callers pass
    // 1 for the grids that draw themselves and 5 for the wrappers; the defaults are the same for
    // both.
    ETEffect::AddParamDesc(list, "_ColorLine", ETParamType::Color, "1,1,1,1", "线填充颜色");
    ETEffect::AddParamDesc(list, "_ColorGrid", ETParamType::Color, "0,0,0,0", "格子填充颜色");
    ETEffect::AddParamDesc(list, "_IntensityHorizontal", ETParamType::Double, "0.25", "横向 格子密度",
                           ETEffect::CreateSliderStyle(0, densityMax));
    ETEffect::AddParamDesc(list, "_IntensityVertical", ETParamType::Double, "0.25", "竖向 格子密度",
                           ETEffect::CreateSliderStyle(0, densityMax));
    // The width and feathering sliders end at 0.5 whatever densityMax is.
    ETEffect::AddParamDesc(list, "_WidthLine", ETParamType::Double, "0.01", "线宽", ETEffect::CreateSliderStyle(0, 0.5));
    ETEffect::AddParamDesc(list, "_IntensityBlur", ETParamType::Double, "0", "羽化 0 ～ 0.5",
                           ETEffect::CreateSliderStyle(0, 0.5));
}

}  // namespace

// ---- 5_1_0 ----------------------------------------------------------------------------------------

std::string ETEffect_5_1_0_grids::GetEffectDescription() { return "<5_1_0>[网格]"; }
std::int32_t ETEffect_5_1_0_grids::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_5_1_0_grids::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddGridLineRows(list, 1);
    return list;
}

ETRenderStatus ETEffect_5_1_0_grids::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t passIndex, const ExtProducer& ext) {
    // Set at every draw, since the same effect may be given outputs of different shapes; a 40 x 20
    // target gives 2. It has to precede the base draw, which uses the material as it stands.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ETOutputAspectRatio(output));
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

// ---- 5_1_1 and 5_1_2 ------------------------------------------------------------------------------

std::shared_ptr<ETEffect> ETGridWrapperBase::OwnEffect() { return GetOrCreateCacheEffect("5_1_0", "5_1_0"); }
std::shared_ptr<ETEffect> ETGridWrapperBase::ColorEffect() { return GetOrCreateCacheEffect("3_0_0", "3_0_0"); }

// Asks the child, which answers true, and creates it if it is not cached yet.
bool ETGridWrapperBase::NeedRetain() { return OwnEffect()->NeedRetain(); }

// Colours are not stored on the wrapper's own material, so code that needs one back must read it
// from OwnEffect, as DrawGridOrFill does.
void ETGridWrapperBase::SetupColorValue(const std::string& key, std::int32_t shaderID, const orvik::Color& value) {
    OwnEffect()->SetupColorValue(key, shaderID, value);
}

void ETGridWrapperBase::SetupAutoCreateInputValue(const std::string& key, std::int32_t shaderID) {
    OwnEffect()->SetupAutoCreateInputValue(key, shaderID);
}

ETRenderStatus ETGridWrapperBase::DrawGridOrFill(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                 const ExtProducer& ext, bool withAnchor) {
    const std::shared_ptr<ETEffect> grid = OwnEffect();
    // Only 5_1_1 keeps its anchor on the wrapper's material. For 5_1_2 the anchor has already
    // reached the child through SetupVector4Value, and these zeros stay unused.
    const float anchorX = withAnchor ? GetMatFloat(F::P_AnchorX) : 0.0f;
    const float anchorY = withAnchor ? GetMatFloat(F::P_AnchorY) : 0.0f;
    const orvik::Color line = grid->GetMatColor(F::P_ColorLine);
    const float horizontal = grid->GetMatFloat(F::P_IntensityHorizontal);
    const float vertical = grid->GetMatFloat(F::P_IntensityVertical);
    // The densities act as spacings between lines, so at 0 the lines cover everything and a flat
    // fill gives that picture. The comparison is exact: 0.001 still draws the grid. One zero is
    // enough, even if the other direction is 0.25.
    if (horizontal == 0.0f || vertical == 0.0f) {
        const std::shared_ptr<ETEffect> fill = ColorEffect();
        // The colour is copied at each fill, because the fill child does not see changes made to
        // the grid child.
        fill->SetupColorValue(F::S_Color, F::P_Color, line);
        return fill->DoBlit(rfi, nrfi, output, 0, ext);
    }
    // Joins the two scalars into the vector the child expects: 0.3 and 0.6 become (0.3, 0.6, 0,
    // 0). Without withAnchor the child's vector must be left alone, or zeros would replace the
    // value set by the host.
    if (withAnchor) grid->SetupVector4Value(F::S_Anchor, F::P_Anchor, orvik::Vector4(anchorX, anchorY, 0, 0));
    // The child's own DoBlit sets the aspect ratio before drawing, so the wrapper does not have
    // to.
    return grid->DoBlit(rfi, nrfi, output, 0, ext);
}

std::string ETEffect_5_1_1_grids::GetEffectDescription() { return "<5_1_1>[网格]"; }
std::int32_t ETEffect_5_1_1_grids::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_5_1_1_grids::GetParameters() {
    ETEffectParamList list;
    // Two separate doubles here, where 5_1_0 and 5_1_2 take one vector; DrawGridOrFill joins them.
    AddParamDesc(list, "_AnchorX", ETParamType::Double, "0.5", "锚点 X");
    AddParamDesc(list, "_AnchorY", ETParamType::Double, "0.5", "锚点 Y");
    AddGridLineRows(list, 5);
    return list;
}

void ETEffect_5_1_1_grids::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The choice is made by shader ID, not by key. Sending the anchors to the child would leave
    // DrawGridOrFill reading values from this material that were never updated.
    if (shaderID == F::P_AnchorX || shaderID == F::P_AnchorY) {
        ETEffect::SetupDoubleValue(key, shaderID, value);
        return;
    }
    OwnEffect()->SetupDoubleValue(key, shaderID, value);
}

ETRenderStatus ETEffect_5_1_1_grids::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawGridOrFill(rfi, nrfi, output, ext, true);
}

std::string ETEffect_5_1_2_grids::GetEffectDescription() { return "<5_1_2>[网格][合XY]"; }
std::int32_t ETEffect_5_1_2_grids::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_5_1_2_grids::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5, 0.5, 0, 0", "锚点");
    AddGridLineRows(list, 5);
    return list;
}

void ETEffect_5_1_2_grids::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    OwnEffect()->SetupDoubleValue(key, shaderID, value);
}

// Forwards the anchor as soon as it is set, which is why DoBlit below passes false for withAnchor.
void ETEffect_5_1_2_grids::SetupVector4Value(const std::string& key, std::int32_t shaderID,
                                             const orvik::Vector4& value) {
    OwnEffect()->SetupVector4Value(key, shaderID, value);
}

ETRenderStatus ETEffect_5_1_2_grids::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawGridOrFill(rfi, nrfi, output, ext, false);
}

// ---- 5_1_3 ----------------------------------------------------------------------------------------

std::string ETEffect_5_1_3_grids::GetEffectDescription() { return "<5_1_3>[网格][2023改]"; }
std::int32_t ETEffect_5_1_3_grids::GetVersion() { return 20230511; }

ETEffectParamList ETEffect_5_1_3_grids::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    AddGridLineRows(list, 1);
    AddParamDesc(list, "_OpacityBottom", ETParamType::Double, "1", "原图Alpha 0 ～ 1", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "混合模式", CreateModeListStyle());
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "程度 0 ～ 1 默认=1", CreateSliderStyle(0, 1));
    return list;
}

std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_5_1_3_grids::Effect_2_999_0_混合模式() {
    // Gives null when the cached child is of another class. DoBlit does not go through this
    // method; it uses the child by its base type.
    return std::dynamic_pointer_cast<ETEffect_2_999_0_blend>(GetOrCreateCacheEffect("2_999_0", "2_999_0"));
}

ETRenderStatus ETEffect_5_1_3_grids::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr layer = GetMatTexture(F::P_InputTex);
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    const double opacity = GetMatFloat(F::P_Opacity);
    const float opacityBottom = GetMatFloat(F::P_OpacityBottom);
    // The ratio is that of the output, and it suits pass 0 because the grid temporary has the same
    // size.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ETOutputAspectRatio(output));

    const RenderTexturePtr grid = GetTemporary(output->width(), output->height(), 0);
    // The base version is named explicitly, since the virtual call would come back to this method.
    ETEffect::DoBlit(rfi, nrfi, grid, 0, ext);
    RenderTexturePtr faded;
    TexturePtr bottom = layer;
    // At opacity 1 the layer can serve as the bottom unchanged, which saves a pass and a
    // temporary. Without a layer there is no size to allocate, so the null bottom goes on to the
    // blend.
    if (opacityBottom < 1.0f && layer) {
        // Takes the layer's size rather than the output's, as it stands in for the layer: a 24 x
        // 10 layer stays 24 x 10 under a 30 x 12 output.
        faded = GetTemporary(layer->width(), layer->height(), 0);
        ETEffect::DoBlit(rfi, nrfi, faded, 1, ext);
        bottom = faded;
    }
    const std::shared_ptr<ETEffect> blend = GetOrCreateCacheEffect("2_999_0", "2_999_0");
    // "_Mode" is passed on as it is, without a mapping, so the list values have to be numbers the
    // blend child understands.
    ETSetBlendChildValues(*blend, mode, grid, bottom, opacity);
    blend->DoBlit(rfi, nrfi, output, 0, ext);
    // Both temporaries are inputs of the blend, so neither may be released before it has drawn.
    ReleaseTemporary(grid);
    if (faded) ReleaseTemporary(faded);
    return ETRenderStatus::Rendered;
}

// The concrete grids are registered; ETGridWrapperBase is only their shared base and declares no
// parameters.
ET_REGISTER_EFFECT(ETEffect_5_1_0_grids);
ET_REGISTER_EFFECT(ETEffect_5_1_1_grids);
ET_REGISTER_EFFECT(ETEffect_5_1_2_grids);
// ETEffect_5_1_2_grids draws with the program of ETEffect_5_1_1_grids.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_1_2_grids, "ETEffect_5_1_1_grids");
ET_REGISTER_EFFECT(ETEffect_5_1_3_grids);

}  // namespace ET
