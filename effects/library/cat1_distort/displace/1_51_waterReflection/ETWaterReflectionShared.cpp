/*
 * Draws a rippling water reflection over the bottom of a picture and supplies the parameter
 * schemas of its three versions. The setters divert the values meant for child effects into fields
 * and leave the rest to the base class, so a frame takes its inputs from both places. DoBlit picks
 * a working size, turns _Offset into a whole number of strip rows, and passes the strip through
 * its own three passes and four cached child effects. Four temporaries carry the intermediate
 * pictures, two of them written twice, so the order of the steps matters. The scroll comes from
 * the offset table, which integrates the _Speed keyframes.
 */
#include "effects/library/cat1_distort/displace/1_51_waterReflection/ETWaterReflectionShared.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/cornerpin/1_34_CCPowerPin/ETEffect_1_34_0_CCPowerPin.h"
#include "effects/library/cat1_distort/displace/1_20_displaceMap/ETEffect_1_20_2_displaceMap.h"
#include "effects/library/cat1_distort/displace/1_41_turbulentDisplace/ETTurbulentDisplaceShared.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_4_fractalNoiseBase.h"

namespace ET {

using F = ETShaderFactory;

namespace {

// The strip's share of the working height, for the own passes.
std::int32_t StripRatioId() {
    // Looked up on the first call rather than at program start, then kept for every later frame.
    static const std::int32_t id = F::GetShaderPropertyID("_StripRatio");
    return id;
}

using RowAdder = std::function<void(ETEffectParamList&)>;

// Holds one row per key for all versions, so a default or slider range changed here changes in
// each schema that lists the key.
void AddWaterRow(ETEffectParamList& list, const std::string& key) {
    using E = ETEffect;
    if (key == "_InputTex") E::AddParamDesc(list, key, ETParamType::RetainInput, "", "输入原图");
    else if (key == "_Offset") E::AddParamDesc(list, key, ETParamType::Double, "0.2", "垂直位移", E::CreateSliderStyle(0, 1));
    else if (key == "_Iterations") E::AddParamDesc(list, key, ETParamType::Double, "4.0", "复杂度", E::CreateSliderStyle(1, 10));
    else if (key == "_Speed") E::AddParamDesc(list, key, ETParamType::Double, "0.01", "速度", E::CreateSliderStyle(-1, 1));
    else if (key == "_Offset_B") E::AddParamDesc(list, key, ETParamType::Double, "0.0", "初始值", E::CreateSliderStyle(-1, 1));
    else if (key == "_Scale1") E::AddParamDesc(list, key, ETParamType::Vector4, "2.5, 0.1, 1.0, 1.0", "拉伸");
    else if (key == "_Contrast") E::AddParamDesc(list, key, ETParamType::Double, "0.1", "对比度", E::CreateSliderStyle(0, 4));
    else if (key == "_InputTex3") E::AddParamDesc(list, key, ETParamType::UrlInput, "ET_Noise_S4d.png", "噪声图");
    else if (key == "_Stretch") E::AddParamDesc(list, key, ETParamType::Double, "0.0", "透视", E::CreateSliderStyle(-1, 1));
    else if (key == "_Scale") E::AddParamDesc(list, key, ETParamType::Double, "0", "湍流大小", E::CreateSliderStyle(0.2, 100));
    else if (key == "_Fade") E::AddParamDesc(list, key, ETParamType::Double, "0.3", "大小", E::CreateSliderStyle(0, 0.5));
    else if (key == "_Intensity1") E::AddParamDesc(list, key, ETParamType::Double, "0.2", "置换图程度", E::CreateSliderStyle(0, 1));
    else if (key == "_Opacity1") E::AddParamDesc(list, key, ETParamType::Double, "1", "不透明度", E::CreateSliderStyle(0, 1));
    else if (key == "_Opacity2") E::AddParamDesc(list, key, ETParamType::Double, "1", "混合程度", E::CreateSliderStyle(0, 1));
    else if (key == "_Style")
        E::AddParamDesc(list, key, ETParamType::Int, "0", "拼贴方式",
                        E::CreateListStyle(std::vector<std::pair<std::string, std::string>>{
                            {"镜像", "0"}, {"平铺", "1"}, {"无拼贴", "2"}}));
    else if (key == "_Mode")
        E::AddParamDesc(list, key, ETParamType::Int, "1", "湍流置换",
                        E::CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"正常", "0"}, {"优化", "1"}}));
    else throw std::logic_error("water reflection: no schema row " + key);
}

// The order of the keys is the order of the schema rows. A key without a branch in AddWaterRow
// throws as soon as the list is built.
ETEffectParamList WaterRows(const std::vector<std::string>& keys) {
    ETEffectParamList list;
    for (const std::string& key : keys) AddWaterRow(list, key);
    return list;
}

ETEffectParamList Parameters0And1() {
    return WaterRows({"_InputTex", "_Offset", "_Iterations", "_Speed", "_Offset_B", "_Scale1", "_Contrast", "_InputTex3",
                      "_Stretch", "_Scale", "_Fade", "_Intensity1", "_Style", "_Mode"});
}

// The fourteen rows of Parameters0And1 plus _Opacity1 and _Opacity2, in an order of its own.
ETEffectParamList Parameters2() {
    return WaterRows({"_InputTex", "_Offset", "_Intensity1", "_Scale1", "_Stretch", "_Speed", "_Offset_B", "_Opacity1",
                      "_Opacity2", "_Iterations", "_Contrast", "_InputTex3", "_Scale", "_Fade", "_Style", "_Mode"});
}

}  // namespace

// ---- values --------------------------------------------------------------------------------------

ETWaterReflectionEffect::Corners ETWaterReflectionEffect::StretchCorners(float s) {
    // Either sign leaves the bottom edge wider than the top. s = 0.25 puts the bottom corners at x
    // = 1.25 and -0.25, outside the unit square, while the top keeps its full width.
    if (s > 0) return {orvik::Vector4(0, 0, 0, 0), orvik::Vector4(1, 0, 0, 0), orvik::Vector4(1 + s, 1, 0, 0),
                       orvik::Vector4(-s, 1, 0, 0)};
    // s is negative here, so -s moves the left corner inwards and 1 + s the right one: s = -0.25
    // gives a top edge from 0.25 to 0.75.
    if (s < 0) return {orvik::Vector4(-s, 0, 0, 0), orvik::Vector4(1 + s, 0, 0, 0), orvik::Vector4(1, 1, 0, 0),
                       orvik::Vector4(0, 1, 0, 0)};
    return {orvik::Vector4(0, 0, 0, 0), orvik::Vector4(1, 0, 0, 0), orvik::Vector4(1, 1, 0, 0),
            orvik::Vector4(0, 1, 0, 0)};
}

std::int32_t ETWaterReflectionEffect::StripHeight(StripRule rule, float offset, std::int32_t H) {
    // The cast drops the fraction, so an offset worth less than one row gives 0.
    if (rule == StripRule::Exact) return static_cast<std::int32_t>(static_cast<float>(H) * offset);
    const float tenths = std::ceil(10.0f * offset);
    // 0.1f widened to double lies slightly above a tenth, so the cast does not lose a row on whole
    // results: 3 tenths of 480 come to just over 144 and give 144.
    return static_cast<std::int32_t>(static_cast<double>(tenths) * static_cast<double>(0.1f) * H);
}

void ETWaterReflectionEffect::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // A value caught here never reaches the material, so GetMatFloat does not see it. _Offset is
    // not in the list because DoBlit reads it back from the material.
    if (shaderID == F::P_Iterations) _iterations = value;
    else if (shaderID == F::P_Offset_B) _offset_b = value;
    else if (shaderID == F::P_Contrast) _contrast = value;
    else if (shaderID == F::P_Stretch) _stretch = static_cast<float>(value);
    else if (shaderID == F::P_Scale) _scale = value;
    else if (shaderID == F::P_Intensity1) _intensity1 = value;
    else ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETWaterReflectionEffect::SetupVector4Value(const std::string& key, std::int32_t shaderID,
                                                const orvik::Vector4& value) {
    if (shaderID == F::P_Scale1) _scaleFrac = value;
    else ETEffect::SetupVector4Value(key, shaderID, value);
}

void ETWaterReflectionEffect::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                                                 const std::string& name) {
    if (shaderID == F::P_InputTex3) _noise = value;
    else ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

void ETWaterReflectionEffect::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    // Any value other than 1 selects 1_41_2; there is no range check.
    if (shaderID == F::P_Mode) _isOptTur = value == 1;
    else if (shaderID == F::P_Style) _style = value;
    else ETEffect::SetupIntegerValue(key, shaderID, value);
}

ETWaterReflectionEffect::SpeedMap ETWaterReflectionEffect::GetSpeedValue() const {
    return GetAllKeyFramesByParam<double>(F::S_Speed);
}

const ETWaterReflectionEffect::SpeedMap& ETWaterReflectionEffect::GetSpeedZeros() {
    // The keys run from 0 without gaps, so comparing the size with the frame count is enough to
    // tell whether the table still fits.
    if (static_cast<std::int64_t>(_speedZeros.size()) != TotalFrame()) {
        _speedZeros.clear();
        for (std::int64_t f = 0; f < TotalFrame(); ++f) _speedZeros[f] = 0.0;
    }
    return _speedZeros;
}

double ETWaterReflectionEffect::ComputeOffsetVertical(std::int64_t nrfi) {
    // The current keyframes are handed over on every call, which lets the table notice an edit. At
    // a constant speed of 0.3 and 25 fps, frame 4 gives 0.3 x 5 / 25 = 0.06.
    return offsets_.ComputeOneFrameDisplacement(GetSpeedValue(), nrfi, TotalFrame(), tpf(), EffectName());
}

orvik::Vector2Int ETWaterReflectionEffect::renderSize(const RenderTexturePtr& output) const {
    const TexturePtr picture = GetMatTexture(F::P_InputTex);
    // Widened before multiplying, so the area of a large picture does not overflow 32 bits. The
    // picture must be set; DoBlit checks that before it calls this.
    const long long pictureArea = static_cast<long long>(picture->width()) * picture->height();
    const long long outputArea = static_cast<long long>(output->width()) * output->height();
    if (outputArea < pictureArea) return {output->width(), output->height()};
    return {picture->width(), picture->height()};
}

orvik::Vector2Int ETWaterReflectionEffect::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return sizeEntity.privExpandedSize;
}

// ---- the chain -----------------------------------------------------------------------------------

ETRenderStatus ETWaterReflectionEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                               std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr picture = GetMatTexture(F::P_InputTex);
    if (!picture) throw std::invalid_argument("效果 key=" + EffectName() + " DoBlit: there is no _InputTex");
    const orvik::Vector2Int size = renderSize(output);
    const float offset = GetMatFloat(F::P_Offset);
    // The test on the offset comes first, so zero, negative and NaN offsets give no strip without
    // reaching the rounding.
    const std::int32_t h = offset > 0 ? StripHeight(rule_, offset, size.y) : 0;
    if (h <= 0) {
        // Leaves before any temporary is taken, so there is nothing to give back.
        Blit(picture, output);
        return ETRenderStatus::Rendered;
    }
    const std::int32_t w = size.x;
    // Uses the truncated row count, not _Offset, so the passes work with the strip's real share:
    // offset 0.21 at height 960 under the Exact rule is 201 / 960 = 0.209375. A positive h also
    // means size.y is not zero.
    ETEffect::SetupDoubleValue("_StripRatio", StripRatioId(), static_cast<double>(h) / size.y);
    const SpeedMap& zeros = GetSpeedZeros();

    // 1. the strip
    const RenderTexturePtr a = GetTemporary(w, h);
    // The qualified call draws a single pass through the base class. A plain DoBlit would dispatch
    // back to this override and start the chain again.
    ETEffect::DoBlit(rfi, nrfi, a, 0, ext);

    // 2. the noise cloud, scrolled by the integrated offset
    const RenderTexturePtr b = GetTemporary(w, h);
    const auto cloud = std::dynamic_pointer_cast<ETEffect_6_5_4_fractalNoiseBase>(GetOrCreateCacheEffect("6_5_4"));
    const orvik::Vector4 anchor(static_cast<float>(_offset_b), static_cast<float>(ComputeOffsetVertical(nrfi)), 0, 0);
    cloud->SetupParams(a, 0, 2, 0, _contrast, 0, 0, 1, _scaleFrac, anchor, 0, _iterations, 0, zeros);
    cloud->DoBlit(rfi, nrfi, b, 0);

    // 3. the ripple map
    const RenderTexturePtr c = GetTemporary(w, h);
    // Pass 1 reads the noise from _InputTex1; step 7 uses the same slot for the finished strip.
    ETEffect::SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, b, "");
    ETEffect::DoBlit(rfi, nrfi, c, 1, ext);

    // 4. the map through the turbulence
    const RenderTexturePtr d = GetTemporary(w, h);
    const orvik::Vector4 centre(0.5f, 0.5f, 0, 0);
    // Both turbulences are used through one base class, so the same SetupParams call serves either
    // mode.
    const auto turbulence = std::dynamic_pointer_cast<ETTurbulentDisplaceSpeedEffect>(
        GetOrCreateCacheEffect(_isOptTur ? "1_41_1" : "1_41_2"));
    turbulence->SetupParams(c, _noise, 0.1, _scale, 0, zeros, centre, 1);
    turbulence->DoBlit(rfi, nrfi, d, 0);
    // The map now lives on in d, so c is finished, while a must last until step 5 has moved it.
    ReleaseTemporary(c);

    // 5. the strip moved by the map; the child is fetched once so that its vector adaptation
    // stays off until it draws
    const auto map = std::dynamic_pointer_cast<ETEffect_1_20_2_displaceMap>(GetOrCreateCacheEffect("1_20_2"));
    map->adaptVector = false;
    map->SetupParams(a, d, _intensity1, _style);
    // Drawing over b is possible because pass 1 was the last reader of the noise.
    map->DoBlit(rfi, nrfi, b, 0);
    ReleaseTemporary(a);

    // 6. the perspective
    const Corners corners = StretchCorners(_stretch);
    const auto pin = std::dynamic_pointer_cast<ETEffect_1_34_0_CCPowerPin>(GetOrCreateCacheEffect("1_34_0"));
    pin->SetupParams(b, corners[0], corners[1], corners[2], corners[3], false);
    // d can be overwritten for the same reason: the displacement in step 5 has already consumed
    // the map, and the strip is now in b.
    pin->DoBlit(rfi, nrfi, d, 0);
    ReleaseTemporary(b);

    // 7. the picture with the strip
    ETEffect::SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, d, "");
    ETEffect::DoBlit(rfi, nrfi, output, 2, ext);
    ReleaseTemporary(d);
    return ETRenderStatus::Rendered;
}

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_51_0_waterReflection, "<1_51_0>[水面倒影]", 20230615, Parameters0And1());
// Shares its schema with 1_51_0; the difference in strip height comes from the base class each
// variant is declared with.
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_51_1_waterReflection, "<1_51_1>[水面倒影]", 20240417, Parameters0And1());
ET_EFFECT_SHADER_VARIANT(ETEffect_1_51_1_waterReflection, "ETEffect_1_51_0_waterReflection");
ET_EFFECT_VARIANT_DEFINE(ETEffect_1_51_2_waterReflection, "<1_51_2>[水面倒影]", 20240909, Parameters2());
// Builds on the program of 1_51_0 as well, with a define added for the two opacities, so an edit
// to that shader affects all three versions.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_51_2_waterReflection, "ETEffect_1_51_0_waterReflection",
                         {"ORVIK_WATER_OPACITY", "1"});

}  // namespace ET
