/*
 * Shared arithmetic and parameter hand-over for the composite displacement map. The three wrap
 * choices fold into one pass number, the output and map dimensions into a six-float table, and the
 * material's values into a struct. A caller takes that struct with Read and can write it to
 * another effect with ETAeDisplaceMapCompositeSetup. Nothing is kept between calls, so each result
 * depends on the arguments and on what the material holds at that moment.
 */
#include "effects/library/cat1_distort/displace/1_22_aeDisplaceMap/ETAeDisplaceMapComposite.h"

#include <stdexcept>
#include <string>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "platform/gpu/Texture.h"

namespace ET {

namespace {
// Maps a list value to a base-3 digit. 0 and 1 both give 2, so an untouched material at its
// default 0 wraps the same way as an explicit 1.
std::int32_t CompositeWrap(std::int32_t v) { return v == 3 ? 0 : (v == 2 ? 1 : 2); }
}  // namespace

std::int32_t ETAeDisplaceMapCompositePass(std::int32_t numPixels, std::int32_t motionTileCount,
                                          std::int32_t motionTileMode) {
    // The digits are weighted 1, 3 and 9, so no two combinations share a pass. For numPixels 2,
    // motionTileCount 3 and motionTileMode 1 the digits are 1, 0 and 2, giving 1 + 1 + 0 + 18 =
    // 20. The leading 1 keeps pass 0 out of the range.
    return 1 + CompositeWrap(numPixels) + 3 * CompositeWrap(motionTileCount) + 9 * CompositeWrap(motionTileMode);
}

std::vector<float> ETAeDisplaceMapCompositeSizes(std::int32_t W, std::int32_t H, float s, std::int32_t mapW,
                                                 std::int32_t mapH) {
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    const float bw = w / s - 1.5f, bh = h / s - 1.5f;
    const float mw = static_cast<float>(mapW), mh = static_cast<float>(mapH);
    float fw = 0, fh = 0;
    // Cross-proportion test: a map relatively wider than the canvas is limited by width, any other
    // by height, and equal proportions take the else branch. W 200, H 100, s 1 and a 100 x 100 map
    // give bw 198.5 and bh 98.5; 1 is not above 2.02, so fw = fh = 98.5 and the table ends in 97,
    // 97.
    if (mw / mh > bw / bh) {
        fw = bw;
        fh = bw * mh / mw;
    } else {
        fh = bh;
        fw = bh * mw / mh;
    }
    return {bw, bh, w, h, fw - 1.5f, fh - 1.5f};
}

std::vector<float> ETAeDisplaceMapCompositeWholeSizes(std::int32_t W, std::int32_t H) {
    const float w = static_cast<float>(W), h = static_cast<float>(H);
    // Three width and height pairs, like the other table, but with no map fitting: 100 x 50 gives
    // 97, 47, 98.5, 48.5, 95.5, 45.5.
    return {w - 3.0f, h - 3.0f, w - 1.5f, h - 1.5f, w - 4.5f, h - 4.5f};
}

ETAeDisplaceMapCompositeValues ETAeDisplaceMapCompositeValues::Read(const ETEffect& e) {
    using F = ETShaderFactory;
    // Every field is overwritten below, so the struct's own defaults do not survive a Read. A
    // field added to the struct needs a line here and one in the setup function, or it will not
    // travel between effects.
    ETAeDisplaceMapCompositeValues v;
    v.input = e.GetMatTexture(F::P_InputTex);
    v.intensity = e.GetMatVector(F::P_Intensity);
    v.modeX = e.GetMatInteger(F::P_ModeX);
    v.modeY = e.GetMatInteger(F::P_ModeY);
    v.numPixels = e.GetMatInteger(F::P_NumPixels);
    v.motionTileMode = e.GetMatInteger(F::P_MotionTileMode);
    v.showTexture = e.GetMatInteger(F::P_ShowTexture);
    v.scale = e.GetMatFloat(F::P_Scale);
    v.scaleAndOffset = e.GetMatVector(F::P_ScaleAndOffset);
    v.angle = e.GetMatFloat(F::P_Angle);
    v.position = e.GetMatVector(F::P_Position);
    v.motionTileCount = e.GetMatInteger(F::P_MotionTileCount);
    v.blendMode = e.GetMatInteger(F::P_BlendMode);
    return v;
}

void ETAeDisplaceMapCompositeSetup(ETEffect& e, const ETAeDisplaceMapCompositeValues& v) {
    using F = ETShaderFactory;
    e.SetupUrlInputValue(F::S_InputTex, F::P_InputTex, v.input, "");
    e.SetupVector4Value(F::S_Intensity, F::P_Intensity, v.intensity);
    e.SetupIntegerValue(F::S_ModeX, F::P_ModeX, v.modeX);
    e.SetupIntegerValue(F::S_ModeY, F::P_ModeY, v.modeY);
    e.SetupIntegerValue(F::S_NumPixels, F::P_NumPixels, v.numPixels);
    e.SetupIntegerValue(F::S_MotionTileMode, F::P_MotionTileMode, v.motionTileMode);
    e.SetupIntegerValue(F::S_ShowTexture, F::P_ShowTexture, v.showTexture);
    e.SetupDoubleValue(F::S_Scale, F::P_Scale, v.scale);
    e.SetupVector4Value(F::S_ScaleAndOffset, F::P_ScaleAndOffset, v.scaleAndOffset);
    e.SetupDoubleValue(F::S_Angle, F::P_Angle, v.angle);
    e.SetupVector4Value(F::S_Position, F::P_Position, v.position);
    e.SetupIntegerValue(F::S_MotionTileCount, F::P_MotionTileCount, v.motionTileCount);
    e.SetupIntegerValue(F::S_BlendMode, F::P_BlendMode, v.blendMode);
}

orvik::Vector2Int ETAeDisplaceMapCompositeMapSize(const ETEffect& effect, const ETEffect::TexturePtr& map) {
    // The pointer is tested before it is dereferenced, so an absent map ends in an exception that
    // names the effect.
    if (!map)
        throw std::invalid_argument("效果 key=" + effect.EffectName() +
                                    " DoBlit: no map (_InputTexTransform); SetupParam gives it");
    return {map->width(), map->height()};
}

}  // namespace ET
