/*
 * Renders a picture as cross stitch: a lookup picture recolours it, the result is pixelated into
 * cells and lightly blurred, style pictures are tiled over the cells, and the input masks the
 * outcome. Lookup and style pictures go to their children when set, while the cell size is kept in
 * a field until RenderChain knows the output width. RenderChain alternates between two targets
 * supplied by its caller. The template parameter picks the pixelating child here, and the two
 * registered effects share one parameter list.
 */
#include "effects/library/cat9_composite/mosaic/9_15_magicEffectCrossStitch/ETCrossStitchLook.h"

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETChildCast.h"
#include "platform/gpu/Texture.h"

namespace ET {

namespace {

using F = ETShaderFactory;

// The name the cross stitch gives the pictures it hands on.
const char* const kStitchInputName = "<3_2100_0>";

}  // namespace

ETEffectParamList cross_stitch::Parameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    // A relative size from 0 to 1, not pixels; RenderChain converts it with the output width.
    ETEffect::AddParamDesc(list, "_BlurSize", ETParamType::Double, "0.24", "_BlurSize", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_InputTexLut", ETParamType::UrlInput, "ET_R505_Mosaic_SZX_lut.png", "_InputTexLut");
    ETEffect::AddParamDesc(list, "_ExtrenalTex1", ETParamType::UrlInput, "ET_R505_Mosaic_SZX_tex1.jpg", "样式图1");
    ETEffect::AddParamDesc(list, "_ExtrenalTex2", ETParamType::UrlInput, "ET_R505_Mosaic_SZX_tex2.jpg", "样式图2");
    return list;
}

template <int V>
void ETCrossStitchLook<V>::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // Matched by key and not by shader ID. The value goes neither to the base nor to a child,
    // since the pixel size depends on the width of the target being rendered.
    if (key == F::S_BlurSize)
        _BlurSize = mosaic_look::CellSizeField(value);
    else
        ETEffect::SetupDoubleValue(key, shaderID, value);
}

template <int V>
void ETCrossStitchLook<V>::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                              const std::string& name) {
    // Forwarded at once, so setting one of these pictures is enough to create its child.
    // RenderChain does not set them again and relies on the children keeping them.
    if (key == F::S_InputTexLut)
        Effect3_2101_1()->SetupUrlInputValue(key, shaderID, value, name);
    else if (key == F::S_ExtrenalTex1 || key == F::S_ExtrenalTex2)
        Effect3_2108_1()->SetupUrlInputValue(key, shaderID, value, name);
    else
        ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

template <int V>
std::shared_ptr<ETEffect> ETCrossStitchLook<V>::Effect3_2101_1() { return GetOrCreateCacheEffect("3_2101_1"); }
template <int V>
std::shared_ptr<ETEffect> ETCrossStitchLook<V>::Effect3_2106_1() {
    // V = 1 asks for "3_2106_1" and V = 2 for "3_2106_2", although the method's name ends in 1 for
    // both.
    return GetOrCreateCacheEffect("3_2106_" + std::to_string(V));
}
template <int V>
std::shared_ptr<ETEffect> ETCrossStitchLook<V>::Effect3_2108_1() { return GetOrCreateCacheEffect("3_2108_1"); }
template <int V>
std::shared_ptr<ETEffect> ETCrossStitchLook<V>::Get4_6_2() { return GetOrCreateCacheEffect("4_6_2"); }
template <int V>
std::shared_ptr<ETEffect_2_999_0_blend> ETCrossStitchLook<V>::Effect2_999_0() {
    // Returned as the concrete blend type because RenderChain calls its SetupParams.
    return ETCachedChildAs<ETEffect_2_999_0_blend>(*this, "2_999_0");
}

// The five steps write output, work, output, work, output, each reading what the step before it
// wrote. Work and output must be different textures, and adding or removing a single step would
// leave the result in work. The input must be separate from both, as the last blend reads it after
// they have been overwritten.
template <int V>
void ETCrossStitchLook<V>::RenderChain(std::int64_t rfi, std::int64_t nrfi, const TexturePtr& input,
                                       const RenderTexturePtr& work, const RenderTexturePtr& output,
                                       const ExtProducer& ext) {
    const int w = output->width(), h = output->height();
    // Computed once and given to both the pixelating step and the tile, so that the stitches use
    // the same cell as the colour blocks.
    const double cell = mosaic_look::CellPixels(_BlurSize, w);
    const orvik::Vector4 imageSize = mosaic_look::ImageSize(w, h);

    const std::shared_ptr<ETEffect> lut = Effect3_2101_1();
    lut->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, kStitchInputName);
    lut->DoBlit(rfi, nrfi, output, 0, ext);

    const std::shared_ptr<ETEffect> pixelate = Effect3_2106_1();
    pixelate->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, kStitchInputName);
    pixelate->SetupVector4Value(F::S_ImageSize, F::P_ImageSize, imageSize);
    pixelate->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, cell);
    pixelate->DoBlit(rfi, nrfi, work, 0, ext);

    const std::shared_ptr<ETEffect> blur = Get4_6_2();
    blur->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, work, "");
    // The same key has another meaning for this child: a fixed blur size of 2, independent of the
    // user's cell size.
    blur->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, 2.0);
    blur->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 1);
    blur->SetupDoubleValue(F::S_Scale, F::P_Scale, 1.0);
    blur->DoBlit(rfi, nrfi, output, 0, ext);

    // Multiply for the first style picture and Normal for the second: the tile's pass 1.
    const std::shared_ptr<ETEffect> tile = Effect3_2108_1();
    tile->SetupVector4Value(F::S_ImageSize, F::P_ImageSize, imageSize);
    tile->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, cell);
    tile->SetupDoubleValue(F::S_ExternalTexOpacity, F::P_ExternalTexOpacity, 0.95);
    // These numbers are the tile's own and not those of the blend effect: multiply is 2 here but
    // 11 in 2_999_0.
    tile->SetupIntegerValue(F::S_ExtrenalTex1BlendMode, F::P_ExtrenalTex1BlendMode, 2);
    tile->SetupIntegerValue(F::S_ExtrenalTex2BlendMode, F::P_ExtrenalTex2BlendMode, 0);
    tile->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, kStitchInputName);
    tile->DoBlit(rfi, nrfi, work, 0, ext);

    // Mode 60: the mask blend, the input limiting the stitches.
    const std::shared_ptr<ETEffect_2_999_0_blend> blend = Effect2_999_0();
    // Work holds the tiled stitches; the blurred picture in output has already been used by the
    // tile and may be overwritten.
    blend->SetupParams(60, 1, input, work, 1.0);
    blend->DoBlit(rfi, nrfi, output, 0, ext);
}

// The member templates are defined in this source file, so other files can link only against the
// values of V instantiated here. A further variant needs its own line, and a pixelating effect
// registered under the matching "3_2106_" key.
template class ETCrossStitchLook<1>;
template class ETCrossStitchLook<2>;

ET_EFFECT_VARIANT_DEFINE(ETEffect_9_15_0_magicEffectCrossStitch, "<9_15_0>[R505][十字绣]", 20220501,
                         cross_stitch::Parameters());
ET_EFFECT_VARIANT_DEFINE(ETEffect_9_15_1_magicEffectCrossStitch, "<9_15_1>[R505][十字绣][适配新引擎]", 20220501,
                         cross_stitch::Parameters());
ET_EFFECT_SHADER_VARIANT(ETEffect_9_15_1_magicEffectCrossStitch, "ETEffect_9_15_0_magicEffectCrossStitch");

}  // namespace ET
