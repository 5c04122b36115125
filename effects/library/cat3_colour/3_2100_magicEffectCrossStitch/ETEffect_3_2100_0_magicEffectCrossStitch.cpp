/*
 * Renders the look as seven child draws that pass the picture back and forth between two
 * temporaries, the last one writing to the output. The setters sort incoming values three ways:
 * into fields that are read at draw time, on to the lookup or tile child, or to the base class.
 * Textures for the children therefore have to be set before DoBlit, which fills in the inputs,
 * sizes and amounts itself. A failing child does not stop the chain; its status is kept and
 * returned at the end.
 */
#include "effects/library/cat3_colour/3_2100_magicEffectCrossStitch/ETEffect_3_2100_0_magicEffectCrossStitch.h"

#include <algorithm>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"
#include "effects/library/cat3_colour/3_2108_magicEffectMosaicTile/ETMosaicTiles.h"

namespace ET {

using F = ETShaderFactory;

namespace {
// Name of every texture the cross stitch hands to a child (labels the debug dumps).
const std::string kCrossStitchTexName = "<3_2100_0>";

// Keeps the first status that is not Rendered.
void KeepFirstFailure(ETRenderStatus& first, ETRenderStatus next) {
    // A later Rendered cannot hide an earlier failure, and a second failure does not replace the
    // first.
    if (first == ETRenderStatus::Rendered) first = next;
}
}  // namespace

std::string ETEffect_3_2100_0_magicEffectCrossStitch::GetEffectDescription() { return "<3_2100_0>[R505][十字绣]"; }
std::int32_t ETEffect_3_2100_0_magicEffectCrossStitch::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_3_2100_0_magicEffectCrossStitch::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.9", "程度", CreateSliderStyle(0, 1));
    // This is the size of the cells, while "_BlurImageSize" below is the strength of the blur. The
    // default 0.24 is stored as 0.278.
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "0.24", "_BlurSize", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_BlurImageSize", ETParamType::Double, "0.2", "_GaussBlurSize", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0.95", "_TexOpacity", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_InputTexLut", ETParamType::RetainInput, "", "_InputTexLut");
    // The defaults 2 and 0 of the two modes equal the pair that DoBlit sets on the tile child.
    AddParamDesc(list, "_ExtrenalTex1BlendMode", ETParamType::Int, "2", "混合模式",
                 ETEffect_3_2108_0_magicEffectMosaicTile::CreateModeSytle());
    AddParamDesc(list, "_ExtrenalTex2BlendMode", ETParamType::Int, "0", "混合模式",
                 ETEffect_3_2108_0_magicEffectMosaicTile::CreateModeSytle());
    AddParamDesc(list, "_ExtrenalTex1", ETParamType::RetainInput, "", "样式图1");
    AddParamDesc(list, "_ExtrenalTex2", ETParamType::RetainInput, "", "样式图2");
    return list;
}

// The setters and DoBlit reach a child through the same accessor and key, so a texture forwarded
// earlier is on the instance that is drawn later.
std::shared_ptr<ETEffect> ETEffect_3_2100_0_magicEffectCrossStitch::Effect2101() { return GetOrCreateCacheEffect("3_2101_0"); }
std::shared_ptr<ETEffect> ETEffect_3_2100_0_magicEffectCrossStitch::Effect2106() { return GetOrCreateCacheEffect("3_2106_0"); }
std::shared_ptr<ETEffect> ETEffect_3_2100_0_magicEffectCrossStitch::Effect2107() { return GetOrCreateCacheEffect("3_2107_0"); }
std::shared_ptr<ETEffect> ETEffect_3_2100_0_magicEffectCrossStitch::Effect2108() { return GetOrCreateCacheEffect("3_2108_0"); }

void ETEffect_3_2100_0_magicEffectCrossStitch::SetupDoubleValue(const std::string& key, std::int32_t shaderID,
                                                                double value) {
    // The four keys handled here return without calling the base, so their values take effect only
    // through the fields that DoBlit reads.
    if (key == F::S_Intensity) {
        _Intensity = value;
    } else if (key == F::S_BlurSize) {
        // Maps 0..1 onto 0.05..1. The clamp keeps the result from falling below _bss, so a value
        // of 0 or less lands exactly on it and selects the plain copy.
        _BlurSize = std::clamp(value, 0.0, 1.0) * 0.95 + 0.05;
    } else if (key == F::S_BlurImageSize) {
        // Stored without a clamp, like the intensity and the opacity; the slider range is the only
        // limit given here.
        _GaussBlurSize = value;
    } else if (key == F::S_Opacity) {
        _TexOpacity = value;
    } else {
        ETEffect::SetupDoubleValue(key, shaderID, value);
    }
}

void ETEffect_3_2100_0_magicEffectCrossStitch::SetupIntegerValue(const std::string& key, std::int32_t shaderID,
                                                                 std::int32_t value) {
    if (key == F::S_ExtrenalTex1BlendMode || key == F::S_ExtrenalTex2BlendMode)
        Effect2108()->SetupIntegerValue(key, shaderID, value);
    else
        ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_3_2100_0_magicEffectCrossStitch::SetupUrlInputValue(const std::string& key, std::int32_t shaderID,
                                                                  const TexturePtr& value, const std::string& name) {
    // "_InputTex" matches neither branch and goes to the base; DoBlit reads it back from the
    // material.
    if (key == F::S_InputTexLut)
        Effect2101()->SetupUrlInputValue(key, shaderID, value, name);
    else if (key == F::S_ExtrenalTex1 || key == F::S_ExtrenalTex2)
        Effect2108()->SetupUrlInputValue(key, shaderID, value, name);
    else
        ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

// passIndex is ignored, as the look has a single entry. rfi, nrfi and ext are handed unchanged to
// each child.
ETRenderStatus ETEffect_3_2100_0_magicEffectCrossStitch::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                                const RenderTexturePtr& output,
                                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    // The temporaries take the input's size, so there is nothing to render without one. Unbound,
    // the material holds the built-in black texture (its declared default, and what the reset
    // after each render binds).
    const bool missing = input == nullptr || input == orvik::gpu::Texture2D::blackTexture();
    // Checked ahead of the copy branch, so a missing input is reported at the smallest cell size
    // too.
    ETDebug::Assert(!missing, [this] { return "效果 key=" + EffectName() + ": 没有输入纹理 _InputTex"; });
    // Leaves before any temporary is taken, so this return has nothing to release.
    if (_BlurSize <= _bss) return DoBlitByShaderID(F::P_InputTex, output, ext);

    // Two are needed because the draws alternate: one is read while the other is written.
    const RenderTexturePtr a = GetTemporary(input->width(), input->height());
    const RenderTexturePtr b = GetTemporary(input->width(), input->height());
    // The sizes come from the output, although the temporaries have the input's size. When the two
    // differ, cells and blur follow the output's width.
    const double w = output->width();
    const double h = output->height();
    const orvik::Vector4 imageSize(static_cast<float>(1.0 / w), static_cast<float>(1.0 / h), static_cast<float>(w),
                                   static_cast<float>(h));
    // At the stored size 1 a cell is a tenth of the output's width. With 0.278 it is 27.8 on a
    // width of 1000 and 13.9 on 500.
    const double cellSize = _BlurSize * (w / 1000.0 * 100.0);
    ETRenderStatus status = ETRenderStatus::Rendered;

    // Lookup grading: the 64-level 8x8-tile layout of a 512x512 texture, at the look's intensity.
    const std::shared_ptr<ETEffect> lut = Effect2101();
    lut->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, kCrossStitchTexName);
    // 63 is the highest of the 64 levels, 0.125 is one tile of eight and 0.001953125 is 1/512, one
    // texel. A lookup texture of another layout needs other numbers.
    lut->SetupVector4Value(F::S_LutDataParam, F::P_LutDataParam, orvik::Vector4(63.0f, 0.125f, 8.0f, 0.001953125f));
    lut->SetupVector4Value(F::S_LutControlParam, F::P_LutControlParam,
                           orvik::Vector4(1.0f, 0.0f, 0.0f, static_cast<float>(_Intensity)));
    KeepFirstFailure(status, lut->DoBlit(rfi, nrfi, a, 0, ext));

    const std::shared_ptr<ETEffect> pixelate = Effect2106();
    // The source is a, which the lookup has just filled; the cells go to b.
    pixelate->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, kCrossStitchTexName);
    pixelate->SetupVector4Value(F::S_ImageSize, F::P_ImageSize, imageSize);
    pixelate->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, cellSize);
    KeepFirstFailure(status, pixelate->DoBlit(rfi, nrfi, b, 0, ext));

    // Two rounds of the blur's pass 1 then pass 0, B -> A -> B each round.
    const std::shared_ptr<ETEffect> blur = Effect2107();
    blur->SetupVector4Value(F::S_ImageSize, F::P_ImageSize, imageSize);
    // Width 1000 with the default 0.2 gives 4, and 0 gives 0. It is set once and holds for both
    // rounds; only the input changes between draws.
    blur->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, w / 1000.0 * 20.0 * _GaussBlurSize);
    // Each round starts from b and ends in b, where the tile step expects the softened cells. The
    // input is bound again before each draw because source and target swap.
    for (int round = 0; round < 2; ++round) {
        blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, kCrossStitchTexName);
        KeepFirstFailure(status, blur->DoBlit(rfi, nrfi, a, 1, ext));
        blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, a, kCrossStitchTexName);
        KeepFirstFailure(status, blur->DoBlit(rfi, nrfi, b, 0, ext));
    }

    // Tiles always with Multiply and Normal, whatever the blend-mode parameters forwarded.
    const std::shared_ptr<ETEffect> tile = Effect2108();
    tile->SetupVector4Value(F::S_ImageSize, F::P_ImageSize, imageSize);
    // Has to be the cell size given to the pixelation, so that the tiles coincide with the cells.
    tile->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, cellSize);
    // The look's "_Opacity" reaches the child under another key, "_ExternalTexOpacity".
    tile->SetupDoubleValue(F::S_ExternalTexOpacity, F::P_ExternalTexOpacity, _TexOpacity);
    tile->SetupIntegerValue(F::S_ExtrenalTex1BlendMode, F::P_ExtrenalTex1BlendMode, 2);
    tile->SetupIntegerValue(F::S_ExtrenalTex2BlendMode, F::P_ExtrenalTex2BlendMode, 0);
    tile->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, b, kCrossStitchTexName);
    KeepFirstFailure(status, tile->DoBlit(rfi, nrfi, output, 0, ext));

    // b is read by the tile draw, so the release comes after it. Nothing returns between
    // GetTemporary and here; a new early return would have to release both.
    ReleaseTemporary(a);
    ReleaseTemporary(b);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_3_2100_0_magicEffectCrossStitch);

}  // namespace ET
