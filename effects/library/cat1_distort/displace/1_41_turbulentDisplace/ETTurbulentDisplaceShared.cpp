/*
 * Displaces a picture by turbulence noise, in four variants that share one course. DoBlit fetches
 * the picture, takes a temporary target, has a cached child effect draw noise into it, and passes
 * picture and noise to DisplaceRender, which draws the output through a second child. The target
 * is released only after that draw, because the noise is its displacement map. The variants differ
 * in the noise child, the size and format of the target, the frame numbers handed on and the
 * source of the noise texture. Strength is computed in one place from _Scale and _Intensity, and
 * Expand repeats that formula.
 */
#include "effects/library/cat1_distort/displace/1_41_turbulentDisplace/ETTurbulentDisplaceShared.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat1_distort/displace/1_20_displaceMap/ETEffect_1_20_0_displaceMap.h"
#include "effects/library/cat1_distort/displace/1_20_displaceMap/ETEffect_1_20_1_displaceMap.h"
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETEffect_6_6_1_fractalNoiseTurbulence.h"
#include "effects/library/cat6_generate/fractal/6_6_fractalNoiseTurbulence/ETEffect_6_6_2_fractalNoiseTurbulence.h"
#include "platform/resources/Resources.h"

namespace ET {

using F = ETShaderFactory;

namespace turbulent_displace {

float NoiseRotation(std::int32_t w, std::int32_t h) {
    // Integer division on purpose of the types: 1920 x 1080 gives 1, 2560 x 1080 gives 2, and a
    // picture taller than wide gives 0 and so a rotation of 0. Height 0 is treated as 0 instead of
    // dividing.
    const std::int32_t q = h != 0 ? w / h : 0;
    return static_cast<float>(std::atan(static_cast<double>(q)) * std::numbers::pi / 180.0);
}

// Works out to scale x 0.05 x intensity. The defaults 2.0 and 0.5 give 2 / 0.1 = 20, x 0.005 =
// 0.1, x 0.5 = 0.05. Expand of 1_41_1 writes the same product in its short form, so a change here
// has to be made there too.
float DisplaceStrength(float scale, float intensity) { return scale / 0.1f * 0.005f * intensity; }

}  // namespace turbulent_displace

namespace {

void AddTurbulencePictureRow(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入原图");
}
// The rows come in small groups because the variants list the same parameters in different orders;
// a change to a default or range here reaches the four schemas at once.
void AddTurbulenceStrengthRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_Intensity", ETParamType::Double, "0.5", "数量/强度", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Double, "2.0", "大小", ETEffect::CreateSliderStyle(0.2, 100));
}
void AddTurbulencePlaceRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Vector4, "0.5, 0.5, 0, 0", "偏移");
    ETEffect::AddParamDesc(list, "_Iterations", ETParamType::Double, "2.0", "复杂度", ETEffect::CreateSliderStyle(1, 10));
}
void AddTurbulenceMotionRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "相位", ETEffect::CreateSliderStyle(0, 720));
    ETEffect::AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", ETEffect::CreateSliderStyle(0, 10));
}

// 1_41_0 has a single _Evolution row in place of _Phase and _Speed, so its noise is driven by one
// value and not by speed key frames.
ETEffectParamList Parameters0() {
    ETEffectParamList list;
    AddTurbulencePictureRow(list);
    AddTurbulenceStrengthRows(list);
    ETEffect::AddParamDesc(list, "_Evolution", ETParamType::Double, "0.0", "演化", ETEffect::CreateSliderStyle(0, 720));
    AddTurbulencePlaceRows(list);
    return list;
}

ETEffectParamList Parameters1() {
    ETEffectParamList list;
    AddTurbulencePictureRow(list);
    AddTurbulenceStrengthRows(list);
    // Motion comes before place here, while ParametersWithoutNoise has them the other way round.
    // Merging the two lists would change the row order of a schema.
    AddTurbulenceMotionRows(list);
    AddTurbulencePlaceRows(list);
    // Only this schema exposes the noise picture. 1_41_3 also reads _InputTex1 but has no row for
    // it, and falls back to its own default.
    ETEffect::AddParamDesc(list, "_InputTex1", ETParamType::RetainInput, "ET_Noise_S4d.png", "ET_Noise_S4d.png");
    return list;
}

// 1_41_2 and 1_41_3: no noise-picture row.
ETEffectParamList ParametersWithoutNoise() {
    ETEffectParamList list;
    AddTurbulencePictureRow(list);
    AddTurbulenceStrengthRows(list);
    AddTurbulencePlaceRows(list);
    AddTurbulenceMotionRows(list);
    return list;
}

}  // namespace

// ---- shared ------------------------------------------------------------------------------------

ETEffect::TexturePtr ETTurbulentDisplaceBase::Picture() const {
    // The DoBlit variants call this first and then read the size of the result, so a missing
    // picture has to stop here. Throwing at this point also means that no temporary target has
    // been taken yet.
    TexturePtr picture = GetMatTexture(F::P_InputTex);
    if (!picture) throw std::invalid_argument("效果 key=" + EffectName() + " DoBlit: there is no _InputTex");
    return picture;
}

// Reads the current material values, so the parameters must be set before DisplaceRender runs.
float ETTurbulentDisplaceBase::Strength() const {
    return turbulent_displace::DisplaceStrength(GetMatFloat(F::P_Scale), GetMatFloat(F::P_Intensity));
}

void ETTurbulentDisplaceBase::DisplaceRender(const std::string& key, const TexturePtr& picture, const TexturePtr& map,
                                             const RenderTexturePtr& output, std::int64_t rfi, std::int64_t nrfi) {
    // The child comes from the effect cache by key and is configured anew on each call, since
    // picture, map and strength can change between draws.
    const std::shared_ptr<ETEffect> child = GetOrCreateCacheEffect(key);
    // SetupParams is called on the concrete class, hence the two casts. A null child or one of
    // another class fails both and ends in the logic_error. A further displacement key would need
    // its own branch here.
    if (auto* plain = dynamic_cast<ETEffect_1_20_0_displaceMap*>(child.get()))
        plain->SetupParams(picture, map, Strength());
    else if (auto* adapted = dynamic_cast<ETEffect_1_20_1_displaceMap*>(child.get()))
        adapted->SetupParams(picture, map, Strength());
    else
        throw std::logic_error("效果 key=" + EffectName() + ": the displacement child " + key + " is of another class");
    // The displacement child writes the final output. Callers choose the frame numbers: -1 for
    // both with 1_20_0, the real ones with 1_20_1.
    child->DoBlit(rfi, nrfi, output, 0);
}

void ETTurbulentDisplaceSpeedEffect::SetupParams(const TexturePtr& inputTex, const TexturePtr& noiseTex,
                                                 double intensity, double scale, double phase, const SpeedMap& speed,
                                                 const orvik::Vector4& offset, double iterations) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, inputTex, "");
    // A variant that takes no noise texture ignores the noiseTex argument, so a parent can use the
    // same call for the whole family.
    if (takesNoiseTexture_) SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, noiseTex, "");
    SetupDoubleValue(F::S_Intensity, F::P_Intensity, intensity);
    SetupDoubleValue(F::S_Scale, F::P_Scale, scale);
    SetupDoubleValue(F::S_Phase, F::P_Phase, phase);
    SetupVector4Value(F::S_Offset, F::P_Offset, offset);
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, iterations);
    // Speed is kept as a whole map of key frames and not written to the _Speed property. From here
    // on GetValue returns this map.
    cacheSpeed = speed;
}

ETTurbulentDisplaceSpeedEffect::SpeedMap ETTurbulentDisplaceSpeedEffect::GetValue() const {
    // A map given by a parent through SetupParams wins over the key frames of the effect's own
    // _Speed parameter, which are read only when no parent has supplied one.
    if (cacheSpeed) return *cacheSpeed;
    return GetAllKeyFramesByParam<double>(F::S_Speed);
}

// ---- 1_41_0 ------------------------------------------------------------------------------------

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_41_0_turbulentDisplace, "<1_41_0>[湍流置换]", 20221116, Parameters0());

// This variant ignores the frame numbers it is given and passes -1 to both children. Its noise
// depends on _Evolution instead.
ETRenderStatus ETEffect_1_41_0_turbulentDisplace::DoBlit(std::int64_t /*rfi*/, std::int64_t /*nrfi*/,
                                                         const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                         const ExtProducer& /*ext*/) {
    const TexturePtr picture = Picture();
    const RenderTexturePtr noise = GetTemporary(picture->width(), picture->height());

    // turbulentRender
    const std::shared_ptr<ETEffect> turbulence = GetOrCreateCacheEffect("6_5_1");
    // The noise child is set through the general setters by name and id, without a cast to its
    // class. They must run before its DoBlit so that the noise uses the values of this draw.
    turbulence->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, picture, "");
    turbulence->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    turbulence->SetupIntegerValue(F::S_Invert, F::P_Invert, 0);
    turbulence->SetupDoubleValue(F::S_Contrast, F::P_Contrast, 2);
    turbulence->SetupDoubleValue(F::S_Brightness, F::P_Brightness, 0.5);
    turbulence->SetupDoubleValue(F::S_Rotation, F::P_Rotation,
                                 turbulent_displace::NoiseRotation(picture->width(), picture->height()));
    turbulence->SetupDoubleValue(F::S_Scale, F::P_Scale, GetMatFloat(F::P_Scale));
    // The offset of this effect becomes the anchor of the noise child.
    turbulence->SetupVector4Value(F::S_Anchor, F::P_Anchor, GetMatVector(F::P_Offset));
    turbulence->SetupDoubleValue(F::S_Iterations, F::P_Iterations, GetMatFloat(F::P_Iterations));
    // The evolution is shifted by 3, so the default 0 draws the noise at 3. 1_41_2 and 1_41_3 add
    // the same amount to their phase; 1_41_1 does not.
    turbulence->SetupDoubleValue(F::S_Evolution, F::P_Evolution, GetMatFloat(F::P_Evolution) + 3.0f);
    turbulence->DoBlit(-1, -1, noise, 0);

    DisplaceRender("1_20_0", picture, noise, output, -1, -1);
    // The displacement draw reads the noise, so the target may go back only after DisplaceRender
    // returns.
    ReleaseTemporary(noise);
    return ETRenderStatus::Rendered;
}

// ---- 1_41_1 ------------------------------------------------------------------------------------

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_41_1_turbulentDisplace, "<1_41_1>[湍流置换][性能优化][适配RV]", 20230505,
                         Parameters1());
// This class, like 1_41_2 and 1_41_3 below, is registered with the shader name of 1_41_0 and not
// one of its own.
ET_EFFECT_SHADER_VARIANT(ETEffect_1_41_1_turbulentDisplace, "ETEffect_1_41_0_turbulentDisplace");

ETRenderStatus ETEffect_1_41_1_turbulentDisplace::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                         const ExtProducer& ext) {
    using Format = orvik::gpu::RenderTextureFormat;
    const TexturePtr picture = Picture();
    // The noise is no larger than the output on either axis: a 1920 x 1080 picture drawn to 1280 x
    // 720 gets 1280 x 720 noise. The axes are limited separately, so the proportions can change,
    // and NoiseRotation below is given this reduced size. The output must exist, because its size
    // is read.
    const std::int32_t w = std::min(picture->width(), output->width());
    const std::int32_t h = std::min(picture->height(), output->height());
    // One channel is enough for this noise, so R8 is used where the device supports it and the
    // default format elsewhere.
    const RenderTexturePtr noise =
        GetTemporary(w, h, 0, COMTextureHelper::SupportsR8Texture() ? Format::R8 : Format::Default);

    const auto turbulence =
        std::dynamic_pointer_cast<ETEffect_6_6_2_fractalNoiseTurbulence>(GetOrCreateCacheEffect("6_6_2"));
    // The phase goes in as it is, without the + 3 of the later variants, so equal parameters do
    // not give the same noise phase across variants.
    turbulence->SetupParams(picture, GetMatTexture(F::P_InputTex1), 0, 2, 0.5, turbulent_displace::NoiseRotation(w, h),
                            GetMatFloat(F::P_Scale), GetMatVector(F::P_Offset), 0, GetMatFloat(F::P_Iterations),
                            GetMatFloat(F::P_Phase), GetValue());
    turbulence->DoBlit(rfi, nrfi, noise, 0, ext);

    // Here the displacement child receives the real frame numbers, as the noise child does. The
    // extra producer goes to the noise child only.
    DisplaceRender("1_20_1", picture, noise, output, rfi, nrfi);
    ReleaseTemporary(noise);
    return ETRenderStatus::Rendered;
}

orvik::Vector2Int ETEffect_1_41_1_turbulentDisplace::Expand(std::int64_t nrfi,
                                                            const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Works on a copy because the incoming entity is const and the child needs one more entry.
    Modrel::MdExpandSizeEntity handed = sizeEntity;
    // The size conditions are keyed by effect. If there are values for this effect, they are
    // translated into the strength the child expects: intensity 0.5 and scale 2 become 0.05, as in
    // DisplaceStrength. Without such an entry the conditions go on unchanged.
    if (const auto* entry = Modrel::DictionaryExcetions::Get(sizeEntity.conditions, EffectName())) {
        const double intensity = Modrel::DictionaryExcetions::Get<double>(*entry, F::P_Intensity);
        const double scale = Modrel::DictionaryExcetions::Get<double>(*entry, F::P_Scale);
        // Overwrites an _Intensity already listed for the child, since the child's strength is
        // derived from this effect.
        handed.conditions["1_20_1"][F::P_Intensity] = intensity * scale * 0.05;
    }
    // Expansion is asked of the same child that draws the displacement, through its interface. The
    // raw pointer relies on the effect cache continuing to own the child during the call.
    auto* map = dynamic_cast<Modrel::IMdExpandSizeEffect*>(GetOrCreateCacheEffect("1_20_1").get());
    if (!map) throw std::logic_error("效果 key=" + EffectName() + ": the displacement child 1_20_1 does not expand");
    return map->Expand(nrfi, handed);
}

// ---- 1_41_2 ------------------------------------------------------------------------------------

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_41_2_turbulentDisplace, "<1_41_2>[湍流置换][iOS]", 20221116,
                         ParametersWithoutNoise());
ET_EFFECT_SHADER_VARIANT(ETEffect_1_41_2_turbulentDisplace, "ETEffect_1_41_0_turbulentDisplace");

ETRenderStatus ETEffect_1_41_2_turbulentDisplace::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                         const ExtProducer& ext) {
    const TexturePtr picture = Picture();
    // Picture size and default format, unlike 1_41_1, which limits the noise to the output size.
    const RenderTexturePtr noise = GetTemporary(picture->width(), picture->height());
    const auto turbulence =
        std::dynamic_pointer_cast<ETEffect_6_6_1_fractalNoiseTurbulence>(GetOrCreateCacheEffect("6_6_1"));
    // The 6_6_1 child takes no noise texture, so the argument list starts with the picture and
    // goes straight on to the fixed settings.
    turbulence->SetupParams(picture, 0, 2, 0.5, turbulent_displace::NoiseRotation(picture->width(), picture->height()),
                            GetMatFloat(F::P_Scale), GetMatVector(F::P_Offset), 0, GetMatFloat(F::P_Iterations),
                            GetMatFloat(F::P_Phase) + 3.0f, GetValue());
    // Only the noise follows the frame numbers; the 1_20_0 draw after it gets -1 for both.
    turbulence->DoBlit(rfi, nrfi, noise, 0, ext);
    DisplaceRender("1_20_0", picture, noise, output, -1, -1);
    ReleaseTemporary(noise);
    return ETRenderStatus::Rendered;
}

// ---- 1_41_3 ------------------------------------------------------------------------------------

ET_EFFECT_VARIANT_DEFINE(ETEffect_1_41_3_turbulentDisplace, "<1_41_3>[湍流置换][Android性能优化]", 20240424,
                         ParametersWithoutNoise());
ET_EFFECT_SHADER_VARIANT(ETEffect_1_41_3_turbulentDisplace, "ETEffect_1_41_0_turbulentDisplace");

ETEffect::TexturePtr ETEffect_1_41_3_turbulentDisplace::NoisePicture() {
    const TexturePtr given = GetMatTexture(F::P_InputTex1);
    // The shared black texture counts as not set. It is recognised by pointer, so another texture
    // that happens to be black is still used as given.
    if (given && given != orvik::gpu::Texture2D::blackTexture()) return given;
    // Loaded on first need and kept in the member, so later draws reuse it. A load that yields
    // null is tried again on the next call.
    if (!defaultNoise_) defaultNoise_ = COMTextureHelper::LoadTexture2D(orvik::Resources::LoadBytes("ET_Noise_S4d", "png"));
    return defaultNoise_;
}

ETRenderStatus ETEffect_1_41_3_turbulentDisplace::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                         const RenderTexturePtr& output, std::int32_t /*passIndex*/,
                                                         const ExtProducer& ext) {
    const TexturePtr picture = Picture();
    const RenderTexturePtr noise = GetTemporary(picture->width(), picture->height());
    const auto turbulence =
        std::dynamic_pointer_cast<ETEffect_6_6_2_fractalNoiseTurbulence>(GetOrCreateCacheEffect("6_6_2"));
    // The same noise child as 1_41_1, but with the texture from NoisePicture, the + 3 on the phase
    // and the full picture size for the rotation.
    turbulence->SetupParams(picture, NoisePicture(), 0, 2, 0.5,
                            turbulent_displace::NoiseRotation(picture->width(), picture->height()),
                            GetMatFloat(F::P_Scale), GetMatVector(F::P_Offset), 0, GetMatFloat(F::P_Iterations),
                            GetMatFloat(F::P_Phase) + 3.0f, GetValue());
    turbulence->DoBlit(rfi, nrfi, noise, 0, ext);
    // The displacement uses 1_20_0 as in 1_41_0 and 1_41_2, so this variant combines the noise
    // child of 1_41_1 with the displacement child of the others.
    DisplaceRender("1_20_0", picture, noise, output, -1, -1);
    ReleaseTemporary(noise);
    return ETRenderStatus::Rendered;
}

}  // namespace ET
