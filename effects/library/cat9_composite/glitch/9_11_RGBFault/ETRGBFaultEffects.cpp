/*
 * Draws an RGB glitch look by chaining three child effects: a fractal noise map, a displacement of
 * the input by that map, and a channel split of the displaced picture into the output. The
 * variants share one base class and differ in the child keys, the noise shape switch and the
 * intensity scale they hand to it. Values reach the children by two ways: the setters push some
 * straight into the displacement or split child, while DoBlit reads the rest back from the look's
 * own material on each render. The setters therefore have to run before DoBlit, and the children
 * have to keep what they were given.
 */
#include "effects/library/cat9_composite/glitch/9_11_RGBFault/ETRGBFaultEffects.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "common/effects/COMTextureHelper.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETChildCast.h"
#include "effects/library/cat6_generate/fractal/6_5_fractalNoise/ETEffect_6_5_5_fractalNoiseBase.h"
#include "platform/gpu/Texture.h"

namespace ET {

namespace {
using F = ETShaderFactory;
using orvik::gpu::RenderTextureFormat;
using Items = std::vector<std::pair<std::string, std::string>>;

// The displacement's edge tiling for the look's "_Style" item ("镜像" 0, "正常" 1, "无拼贴" 2).
std::int32_t DisplaceStyleOf(std::int32_t style) {
    // List item 0 becomes 2, 2 becomes 3, and 1 or any other number passes unchanged. The mapping
    // must be applied exactly once: a second pass would turn item 0 into 2 and then into 3.
    if (style == 0) return 2;
    if (style == 2) return 3;
    return style;
}
}  // namespace

ETEffectParamList ETRGBFaultBase::FaultParameters(bool withNoiseShape) {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "ET_Noise_V4d.png", "噪声图");
    AddParamDesc(list, "_Intensity", ETParamType::Vector4, "5.0,5.0,0,0", "强度");
    AddParamDesc(list, "_Iterations", ETParamType::Double, "6.0", "复杂度", CreateSliderStyle(0, 6));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0.0", "角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "拼贴方式",
                 CreateListStyle(Items{{"镜像", "0"}, {"正常", "1"}, {"无拼贴", "2"}}));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0.12", "RGB分离", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.1711711883544922", "大小", CreateSliderStyle(0.2, 10));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "2.1521522998809814,0.7787787914276123,0.0,0.0", "拉伸1");
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.01", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.129", "初始值", CreateSliderStyle(0, 100));
    // These rows are appended after the shared ones, so the shared order is the same in every
    // variant. The flag has to agree with the variant's shapedNoise, because DoBlit reads
    // _Contrast and _Brightness from the material only when that is true.
    if (withNoiseShape) {
        AddParamDesc(list, "_Mode", ETParamType::Int, "0", "模式",
                     CreateListStyle(Items{{"R", "0"}, {"G", "1"}, {"B", "2"}, {"正常", "3"}}));
        AddParamDesc(list, "_Threshold", ETParamType::Double, "0.5", "阈值", CreateSliderStyle(0, 1));
        AddParamDesc(list, "_Brightness", ETParamType::Double, "-0.3", "亮度", CreateSliderStyle(-1, 1));
        AddParamDesc(list, "_Contrast", ETParamType::Double, "1.0", "对比度", CreateSliderStyle(-1, 1));
    }
    return list;
}

// Returned as its own class rather than as a plain ETEffect because DoBlit calls that class's
// SetupParams.
std::shared_ptr<ETEffect_6_5_5_fractalNoiseBase> ETRGBFaultBase::NoiseEffect() {
    return ETCachedChildAs<ETEffect_6_5_5_fractalNoiseBase>(*this, "6_5_5");
}
// The setters and DoBlit must get the same instance here and in SplitEffect: _Style, _Mode,
// _Strength and _Threshold are written to the child when they are set, and DoBlit does not repeat
// them.
std::shared_ptr<ETEffect> ETRGBFaultBase::DisplaceEffect() { return GetOrCreateCacheEffect(version_.displaceKey); }
std::shared_ptr<ETEffect> ETRGBFaultBase::SplitEffect() { return GetOrCreateCacheEffect(version_.splitKey); }

// The split child gets _Strength in every variant and _Threshold only with shaped noise. Every
// value is also stored on the look, which is where DoBlit finds _Angle, _Scale, _Phase,
// _Iterations, _Contrast and _Brightness.
void ETRGBFaultBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == F::S_Strength || (version_.shapedNoise && key == F::S_Threshold))
        SplitEffect()->SetupDoubleValue(key, shaderID, value);
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETRGBFaultBase::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == F::S_Style) {
        // The mapped number replaces the argument, so the look's own material also holds it: after
        // setting item 0, both the child and the look have 2. A value read back from the look must
        // not be passed in here again.
        value = DisplaceStyleOf(value);
        DisplaceEffect()->SetupIntegerValue(key, shaderID, value);
    } else if (version_.shapedNoise && key == F::S_Mode) {
        // The look's _Mode belongs to the displacement; the split child's own _Mode is a separate
        // value that DoBlit fixes at 0.
        DisplaceEffect()->SetupIntegerValue(key, shaderID, value);
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

// A map given through SetupParams wins; without one the key frames of the look's _Speed parameter
// are used.
ETRGBFaultBase::SpeedMap ETRGBFaultBase::GetSpeedValue() const {
    if (_Speed) return *_Speed;
    return FindParamAllKeyFrameValues<double>(F::S_Speed);
}

// Lets a parent effect set the look in one call. _Style takes the list item (0 to 2), not the
// mapped number, since SetupIntegerValue does the mapping.
void ETRGBFaultBase::SetupParams(const TexturePtr& _InputTex, const TexturePtr& noiseTex,
                                 const orvik::Vector4& _Intensity, double _Iterations, double _Angle,
                                 std::int32_t _Style, double _Strength, double _Scale, const orvik::Vector4& _Stretch,
                                 double _Phase, std::optional<SpeedMap> speed) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, noiseTex, "");
    ETEffect::SetupVector4Value(F::S_Intensity, F::P_Intensity, _Intensity);
    SetupDoubleValue(F::S_Iterations, F::P_Iterations, _Iterations);
    SetupDoubleValue(F::S_Angle, F::P_Angle, _Angle);
    SetupIntegerValue(F::S_Style, F::P_Style, _Style);
    SetupDoubleValue(F::S_Strength, F::P_Strength, _Strength);
    SetupDoubleValue(F::S_Scale, F::P_Scale, _Scale);
    ETEffect::SetupVector4Value(F::S_Stretch, F::P_Stretch, _Stretch);
    SetupDoubleValue(F::S_Phase, F::P_Phase, _Phase);
    // Passing no map clears an earlier one, so GetSpeedValue goes back to the parameter's key
    // frames.
    _Speed = std::move(speed);
}

// The order is fixed: noise, displacement, split, each reading the target of the step before. Only
// the status of the split is returned; those of the other two children are dropped.
ETRenderStatus ETRGBFaultBase::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                      std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    const std::int32_t w = output->width(), h = output->height();
    const bool r8 = COMTextureHelper::SupportsR8Texture();

    // The noise map's target and the noise child's own input.
    RenderTexturePtr dummy, noise;
    TexturePtr noiseInput;
    if (version_.shapedNoise) {
        // Shaped noise needs a target of its own even without R8 support, because the split reads
        // it as a mask while drawing into the output.
        noise = GetTemporary(w, h, 0, r8 ? RenderTextureFormat::R8 : RenderTextureFormat::ARGB32);
        noiseInput = input;
    } else if (r8) {
        // The plain noise does not get the picture as its input; a 1 x 1 texture stands in and is
        // released as soon as the noise is drawn.
        dummy = GetTemporary(1, 1, 0, RenderTextureFormat::R8);
        noise = GetTemporary(w, h, 0, RenderTextureFormat::R8);
        noiseInput = dummy;
    } else {
        // Without R8 the output itself serves as scratch space for the noise. That works because
        // the displacement reads it into another texture before the split overwrites it, but the
        // look's input must then not be the output, as the displacement reads the input after the
        // noise is drawn.
        noise = output;
        // The cast gives null when the input is not a render texture.
        noiseInput = std::dynamic_pointer_cast<orvik::gpu::RenderTexture>(input);
    }
    // Guards the release below: the output belongs to the caller and must not be handed back as a
    // temporary.
    const bool noiseIsTemporary = noise != output;

    const SpeedMap speed = GetSpeedValue();
    const double contrast = version_.shapedNoise ? static_cast<double>(GetMatFloat(F::P_Contrast)) : 2.0;
    const double brightness0 = version_.shapedNoise ? static_cast<double>(GetMatFloat(F::P_Brightness)) : -0.3;
    const std::shared_ptr<ETEffect_6_5_5_fractalNoiseBase> noiseChild = NoiseEffect();
    noiseChild->SetupParams(noiseInput, GetMatTexture(F::P_InputTex1), 0, 0, 0, contrast, 0.0, brightness0,
                            static_cast<double>(GetMatFloat(F::P_Angle)), static_cast<double>(GetMatFloat(F::P_Scale)),
                            GetMatVector(F::P_Stretch), orvik::Vector4(1.0f, 0.5f, 0.0f, 0.0f), 1,
                            static_cast<double>(GetMatFloat(F::P_Iterations)),
                            static_cast<double>(GetMatFloat(F::P_Phase)), speed);
    noiseChild->DoBlit(rfi, nrfi, noise, 0, ext);
    if (dummy) ReleaseTemporary(dummy);

    const RenderTexturePtr moved = GetTemporary(w, h, 0, RenderTextureFormat::Default);
    const double side = static_cast<double>(std::min(w, h));
    // Scales the intensity with the shorter side, so the shift keeps its proportion to the
    // picture. With the 1080 divisor, a 1920 x 1080 target gives 1 and the default intensity 5
    // stays 5; a 960 x 540 target gives 0.5 and 2.5.
    const double perIntensity = version_.strengthPerPixel > 0.0 ? side * version_.strengthPerPixel : side / 1080.0;
    const orvik::Vector4 intensity = GetMatVector(F::P_Intensity);
    const std::shared_ptr<ETEffect> displace = DisplaceEffect();
    displace->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    displace->SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, noise, "");
    displace->SetupDoubleValue(F::S_IntensityHorizontal, F::P_IntensityHorizontal,
                               perIntensity * static_cast<double>(intensity.x));
    displace->SetupDoubleValue(F::S_IntensityVertical, F::P_IntensityVertical,
                               perIntensity * static_cast<double>(intensity.y));
    displace->DoBlit(rfi, nrfi, moved, 0, ext);
    // Plain noise is finished with here; shaped noise has to live until the split has read it as
    // its mask.
    if (!version_.shapedNoise && noiseIsTemporary) ReleaseTemporary(noise);

    const std::shared_ptr<ETEffect> split = SplitEffect();
    split->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, moved, "");
    split->SetupIntegerValue(F::S_Type, F::P_Type, 1);
    split->SetupIntegerValue(F::S_Mode, F::P_Mode, 0);
    // The look's _Angle turns the noise only. The split's angle is written directly on the child,
    // so the look's stored value stays as set.
    split->SetupDoubleValue(F::S_Angle, F::P_Angle, 0.0);
    if (version_.shapedNoise) split->SetupUrlInputValue(F::S_InputTexMask, F::P_InputTexMask, noise, "");
    const ETRenderStatus status = split->DoBlit(rfi, nrfi, output, 0, ext);

    if (version_.shapedNoise) ReleaseTemporary(noise);
    ReleaseTemporary(moved);
    return status;
}

// The 0.0 selects the division by 1080 in DoBlit, and false fixes the noise contrast at 2.0 and
// brightness at -0.3.
ETEffect_9_11_0_RGBFault::ETEffect_9_11_0_RGBFault() : ETRGBFaultBase({"1_22_1", "3_40_0", false, 0.0}) {}
ETEffectParamList ETEffect_9_11_0_RGBFault::GetParameters() { return FaultParameters(false); }
std::string ETEffect_9_11_0_RGBFault::GetEffectDescription() { return "<9_11_0>[RGB故障]"; }
std::int32_t ETEffect_9_11_0_RGBFault::GetVersion() { return 20210413; }

ETEffect_9_11_1_RGBFault::ETEffect_9_11_1_RGBFault() : ETRGBFaultBase({"1_22_2", "3_40_2", true, 0.0}) {}
ETEffectParamList ETEffect_9_11_1_RGBFault::GetParameters() { return FaultParameters(true); }
std::string ETEffect_9_11_1_RGBFault::GetEffectDescription() { return "<9_11_1>[RGB故障2.0]"; }
std::int32_t ETEffect_9_11_1_RGBFault::GetVersion() { return 20230723; }

ETEffect_9_11_2_RGBFault::ETEffect_9_11_2_RGBFault() : ETRGBFaultBase({"1_22_2", "3_40_4", true, 0.00092593}) {}
ETEffectParamList ETEffect_9_11_2_RGBFault::GetParameters() { return FaultParameters(true); }
std::string ETEffect_9_11_2_RGBFault::GetEffectDescription() {
    return "<9_11_2>[RGB故障2.0][使用优化后的RGB分离算法]";
}
std::int32_t ETEffect_9_11_2_RGBFault::GetVersion() { return 20230723; }

void ETEffect_9_11_2_RGBFault::SetupParams(const TexturePtr& _InputTex, const TexturePtr& noiseTex,
                                           const orvik::Vector4& _Intensity, double _Iterations, double _Angle,
                                           std::int32_t _Style, double _Strength, double _Scale,
                                           const orvik::Vector4& _Stretch, double _Phase,
                                           std::optional<SpeedMap> speed, std::int32_t _Mode, double _Threshold,
                                           double _Brightness, double _Contrast) {
    ETRGBFaultBase::SetupParams(_InputTex, noiseTex, _Intensity, _Iterations, _Angle, _Style, _Strength, _Scale,
                                _Stretch, _Phase, std::move(speed));
    // Of the four shape values, _Mode goes on to the displacement child and _Threshold to the
    // split child, while _Brightness and _Contrast stay on the look until DoBlit hands them to the
    // noise.
    SetupIntegerValue(F::S_Mode, F::P_Mode, _Mode);
    SetupDoubleValue(F::S_Threshold, F::P_Threshold, _Threshold);
    SetupDoubleValue(F::S_Brightness, F::P_Brightness, _Brightness);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, _Contrast);
}

ET_REGISTER_EFFECT(ETEffect_9_11_0_RGBFault);
ET_REGISTER_EFFECT(ETEffect_9_11_1_RGBFault);
ET_REGISTER_EFFECT(ETEffect_9_11_2_RGBFault);
// The later versions have no pass of their own either: the same trivial program.
ET_EFFECT_SHADER_VARIANT(ETEffect_9_11_1_RGBFault, "ETEffect_9_11_0_RGBFault");
ET_EFFECT_SHADER_VARIANT(ETEffect_9_11_2_RGBFault, "ETEffect_9_11_0_RGBFault");

}  // namespace ET
