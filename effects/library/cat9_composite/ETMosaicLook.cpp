/*
 * Draws a mosaic look either as a plain copy, when the cell size sits at its minimum, or as a
 * chain of child effects that alternates between the output and one temporary. The setters keep
 * the cell size here and pass pictures, blend modes and blend amount straight to the children, and
 * the draw then adds the textures and sizes. The chain must leave its result in the output,
 * because the temporary is released right after it.
 */
#include "effects/library/cat9_composite/ETMosaicLook.h"

#include <algorithm>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2108_magicEffectMosaicTile/ETMosaicTiles.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"

namespace ET {

namespace mosaic_look {

// Clamping comes first, so the result stays within 0.05 to 1: 0.3 gives 0.335, and 0 or less gives
// 0.05, which DoBlit treats as a plain copy.
double CellSizeField(double v) { return std::clamp(v, 0.0, 1.0) * 0.95 + 0.05; }

// Only the widths decide, and both dimensions come from one texture. A null input or equal widths
// yield the output's size; an 800x600 input with a 1920x1080 output yields 800x600.
orvik::Vector2Int WorkingSize(const orvik::gpu::Texture* input, const orvik::gpu::Texture& output) {
    if (input && input->width() < output.width()) return {input->width(), input->height()};
    return {output.width(), output.height()};
}

// The casts precede the division because 1 / w in integers would be 0 for any width above 1; w and
// h must be non-zero.
orvik::Vector4 ImageSize(int w, int h) {
    return {1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h), static_cast<float>(w), static_cast<float>(h)};
}

// A field of 1 is a tenth of the width, so 0.335 at 800 pixels gives 26.8.
double CellPixels(double field, int w) { return field * (static_cast<double>(w) / 1000.0 * 100.0); }

ETEffectParamList CellLookParameters(const std::string& cellKey, const std::string& pictures, const char* tile2Mode,
                                     const char* opacity, const char* intensity) {
    using Tiles = ETEffect_3_2108_0_magicEffectMosaicTile;
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_InputTexLut", ETParamType::UrlInput, pictures + "_lut.png", "_InputTexLut");
    ETEffect::AddParamDesc(list, cellKey, ETParamType::Double, "0.3", "格子大小", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_ExtrenalTex1", ETParamType::UrlInput, pictures + "_tex1.jpg", "样式图1");
    ETEffect::AddParamDesc(list, "_ExtrenalTex1BlendMode", ETParamType::Int, "16", "混合模式", Tiles::CreateModeSytle());
    ETEffect::AddParamDesc(list, "_ExtrenalTex2", ETParamType::UrlInput, pictures + "_tex2.jpg", "样式图2");
    ETEffect::AddParamDesc(list, "_ExtrenalTex2BlendMode", ETParamType::Int, tile2Mode, "混合模式", Tiles::CreateModeSytle());
    ETEffect::AddParamDesc(list, "_ExternalTexOpacity", ETParamType::Double, opacity, "混合程度",
                           ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, intensity, "滤镜程度", ETEffect::CreateSliderStyle(0, 1));
    return list;
}

}  // namespace mosaic_look

namespace {
using F = ETShaderFactory;
}  // namespace

ETRenderStatus ETMosaicLook::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                    std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The unqualified name is the virtual member, already on the 0.05 to 1 scale, not the free
    // function that converts a user value. This exit precedes GetTemporary, so it has nothing to
    // release.
    if (CellSizeField() <= _bss) return DoBlitByShaderID(F::P_InputTex, output, ext);
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const orvik::Vector2Int size = mosaic_look::WorkingSize(input.get(), *output);
    const RenderTexturePtr work = GetTemporary(size.x, size.y, 0);
    RenderChain(rfi, nrfi, input, work, output, ext);
    ReleaseTemporary(work);
    return ETRenderStatus::Rendered;
}

void ETMosaicCellLook::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == CellSizeKey()) {
        KeepCellSizeField(mosaic_look::CellSizeField(value));
    } else if (key == F::S_Intensity) {
        _Intensity = value;
    } else if (key == F::S_ExternalTexOpacity) {
        // RenderChain does not write this value, so it reaches the draw only if CellChild()
        // returns the same object then.
        CellChild()->SetupDoubleValue(key, shaderID, value);
    } else {
        ETEffect::SetupDoubleValue(key, shaderID, value);
    }
}

void ETMosaicCellLook::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == F::S_ExtrenalTex1BlendMode || key == F::S_ExtrenalTex2BlendMode)
        CellChild()->SetupIntegerValue(key, shaderID, value);
    else
        ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETMosaicCellLook::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                          const std::string& name) {
    if (key == F::S_InputTexLut)
        LutChild()->SetupUrlInputValue(key, shaderID, value, name);
    else if (key == F::S_ExtrenalTex1 || key == F::S_ExtrenalTex2)
        CellChild()->SetupUrlInputValue(key, shaderID, value, name);
    else
        ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

std::shared_ptr<ETEffect> ETMosaicCellLook::MaskChild() { return GetOrCreateCacheEffect("2_60_0"); }

// The lookup goes from input to output, the cells from output to work, the mask from input and
// work to output. With input and output distinct, no stage reads the texture it writes, and each
// needs the one before it finished.
void ETMosaicCellLook::RenderChain(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                   const RenderTexturePtr& work, const RenderTexturePtr& output, const ExtProducer& ext) {
    const std::shared_ptr<ETEffect> lut = LutChild();
    lut->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    PrepareLut(*lut);
    lut->DoBlit(rfi, nrfi, output, 0, ext);

    const std::shared_ptr<ETEffect> cells = CellChild();
    const int tw = work->width(), th = work->height();
    cells->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
    // The child takes pixels under the same key that carries 0..1 on the look. The id is looked up
    // because the key varies by subclass.
    cells->SetupDoubleValue(CellSizeKey(), orvik::gpu::Shader::PropertyToID(CellSizeKey()),
                            mosaic_look::CellPixels(CellSizeField(), tw));
    cells->SetupVector4Value(F::S_ImageSize, F::P_ImageSize, mosaic_look::ImageSize(tw, th));
    cells->DoBlit(rfi, nrfi, work, 0, ext);

    const std::shared_ptr<ETEffect> mask = MaskChild();
    mask->SetupUrlInputValue(F::S_InputTexTop, F::P_InputTexTop, input, "");
    mask->SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, work, "");
    mask->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0);
    mask->DoBlit(rfi, nrfi, output, 0, ext);
}

}  // namespace ET
