/*
 * Shades a picture with a light over a relief taken from a height map. DoBlit picks the map and
 * the final pass, writes the sizes, and draws in three steps: pass 0 places the map in the output,
 * the blur child copies it smoothed into a temporary, and the final pass lights the input with it,
 * replacing the prepared map in the output. The property _InputTexTransform carries the raw map
 * for pass 0 and the smoothed one for the final pass, so the order of writes and draws matters.
 * The static helpers hold the arithmetic and touch no state.
 */
#include "effects/library/cat6_generate/bump/6_29_bumpMap/ETEffect_6_29_0.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"

namespace ET {

namespace {
using BumpF = ETShaderFactory;
// Kept off the output's size, and off the fitted map's size, on each axis.
constexpr float kBumpMargin = 1.5f;
// The angle constant of the light's elevation and direction (not the nearest float of pi).
constexpr float kBumpPi = 3.1415925f;
// Final passes for the two maps outside the preset table; the presets use passes 3 to 5.
constexpr std::int32_t kBumpCustomPass = 1;
constexpr std::int32_t kBumpInputPass = 2;
}  // namespace

std::string ETEffect_6_29_0_MX凹凸贴图::GetEffectDescription() { return "<6_29_0>[MX][凹凸贴图]"; }
std::int32_t ETEffect_6_29_0_MX凹凸贴图::GetVersion() { return 20240829; }

ETEffectParamList ETEffect_6_29_0_MX凹凸贴图::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexA", ETParamType::UrlInput, "ET_bumpmap_a.png", "bumpmap_a");
    AddParamDesc(list, "_InputTexB", ETParamType::UrlInput, "ET_bumpmap_b.png", "bumpmap_b");
    AddParamDesc(list, "_InputTex1", ETParamType::UrlInput, "FX_Nuvrel_Grunge1.png", "FX_Nuvrel_Grunge1");
    AddParamDesc(list, "_InputTex2", ETParamType::UrlInput, "FX_Nuvrel_Grunge2.png", "FX_Nuvrel_Grunge2");
    AddParamDesc(list, "_InputTex3", ETParamType::UrlInput, "FX_Nuvrel_Grunge3.png", "FX_Nuvrel_Grunge3");
    AddParamDesc(list, "_InputTex4", ETParamType::UrlInput, "FX_Nuvrel_Grunge4.png", "FX_Nuvrel_Grunge4");
    // No slider limits this number, so a value without a map can arrive and is rejected in DoBlit.
    AddParamDesc(list, "_Number", ETParamType::Int, "0", "预设");
    AddParamDesc(list, "_Custom", ETParamType::Int, "0", "自定义", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(0.001, 10));
    AddParamDesc(list, "_ScaleAndOffset", ETParamType::Vector4, "1,1,0,0", "拉伸");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_MotionTileCount", ETParamType::Int, "2", "拼贴方式",
                 CreateListStyle(Items{{"平铺", "1"}, {"镜像", "2"}, {"无", "3"}}));
    AddParamDesc(list, "_ColorLine", ETParamType::Color, "1,1,1,1", "颜色");
    AddParamDesc(list, "_Color_s", ETParamType::Color, "1,1,1,1", "高光色");
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "强度", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Shine", ETParamType::Double, "0.8", "反射", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Spec", ETParamType::Double, "150", "镜面反射", CreateSliderStyle(1, 150));
    AddParamDesc(list, "_Ambient", ETParamType::Double, "0.6", "环境", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_LightDirection", ETParamType::Double, "0", "灯光角度", CreateSliderStyle(-90, 90));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "旋转", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Smooth", ETParamType::Double, "0", "平滑", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Type", ETParamType::Int, "1", "灯光类型", CreateListStyle(Items{{"点光源", "1"}, {"平行光", "2"}}));
    AddParamDesc(list, "_Depth", ETParamType::Double, "600", "高度", CreateSliderStyle(0, 1000));
    AddParamDesc(list, "_Height", ETParamType::Double, "0.1", "扭曲强度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_MapDetail", ETParamType::Double, "3", "细节", CreateSliderStyle(0, 20));
    AddParamDesc(list, "_Detail", ETParamType::Double, "3", "细节", CreateSliderStyle(0, 20));
    return list;
}

// Number 11 gives index 10 / 3 = 3, which is _InputTex2, and pass 3 + 10 % 3 = 4. When the result
// is false, both out parameters keep their old values.
bool ETEffect_6_29_0_MX凹凸贴图::PresetMap(std::int32_t number, std::int32_t& propertyId, std::int32_t& finalPass) {
    using F = BumpF;
    if (number == 0) {
        propertyId = F::P_InputTex;
        finalPass = kBumpInputPass;
        return true;
    }
    // Guards the table below: 19 would index entry 6 of 6, and -1 would be truncated to entry 0
    // with pass 1.
    if (number < 1 || number > 18) return false;
    const std::int32_t maps[6] = {F::P_InputTexA, F::P_InputTexB, F::P_InputTex1,
                                  F::P_InputTex2, F::P_InputTex3, F::P_InputTex4};
    propertyId = maps[(number - 1) / 3];
    finalPass = 3 + (number - 1) % 3;
    return true;
}

orvik::Vector2 ETEffect_6_29_0_MX凹凸贴图::FitInto(float w, float h, const orvik::Vector2& box) {
    if (w / h > box.x / box.y) return {box.x, box.x * h / w};
    return {box.y * w / h, box.y};
}

orvik::Vector4 ETEffect_6_29_0_MX凹凸贴图::LightDirection(float elevation, float depth, float rotation) {
    // At 90 degrees the slightly small kBumpPi keeps the angle below a right angle, so the tangent
    // is huge but finite and positive; a constant rounded above pi would flip its sign. A negative
    // elevation makes d negative and puts the light on the opposite side: -45 with depth 200 and
    // rotation 180 gives x = +200.
    const float d = elevation == 0.0f ? 0.0f : depth * std::tan(elevation / 180.0f * kBumpPi);
    const float t = rotation / 180.0f * kBumpPi;
    return {std::cos(t) * d, std::sin(t) * d, 0.0f, 0.0f};
}

void ETEffect_6_29_0_MX凹凸贴图::SetupTexSize6(const orvik::Vector2& oriSize, const orvik::Vector2& aSize,
                                           const TexturePtr& inputTex) {
    using F = BumpF;
    // Without a texture there is no aspect to keep, so the whole of oriSize counts as the fitted
    // size.
    const orvik::Vector2 f =
        inputTex ? FitInto(static_cast<float>(inputTex->width()), static_cast<float>(inputTex->height()), oriSize) : oriSize;
    // DoBlit has already taken the margin off oriSize, so a fitted map loses it a second time
    // here. For a 32 x 16 output and a 64 x 16 map, the fit into 30.5 x 14.5 is 30.5 x 7.625,
    // stored as 29 and 6.125.
    SetupFloatArrayValue(F::S_Size, F::P_Size,
                         {oriSize.x, oriSize.y, aSize.x, aSize.y, f.x - kBumpMargin, f.y - kBumpMargin});
    SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, inputTex, "");
}

// The cast gives null when the cached child is of another type; DoBlit checks for that before it
// takes a temporary.
std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> ETEffect_6_29_0_MX凹凸贴图::BlurEffect() {
    return std::dynamic_pointer_cast<ETEffect_4_6_8_dualKawaseBlur>(GetOrCreateCacheEffect("4_6_8"));
}

ETRenderStatus ETEffect_6_29_0_MX凹凸贴图::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                              std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = BumpF;
    const std::int32_t custom = GetMatInteger(F::P_Custom);
    const std::int32_t number = GetMatInteger(F::P_Number);
    const float smooth = GetMatFloat(F::P_Smooth);
    const float elevation = GetMatFloat(F::P_LightDirection);
    const float rotation = GetMatFloat(F::P_Rotation);
    const float depth = GetMatFloat(F::P_Depth);

    // Required for the preset maps too, although only _Custom 1 reads the texture.
    const TexturePtr layerInput = GetLayerInputTexture();
    if (!layerInput) throw std::runtime_error("置换图 GetLayerInputTexture 获取到 null");

    std::int32_t mapId = F::P_InputTex;
    std::int32_t finalPass = kBumpCustomPass;
    // With _Custom 1 the number is not looked at, so even 99 renders; mapId then stays unused and
    // the final pass keeps its starting value.
    if (custom != 1 && !PresetMap(number, mapId, finalPass))
        throw std::runtime_error("错误：_Number=" + std::to_string(number));

    const auto w = output->width(), h = output->height();
    const orvik::Vector2 a(static_cast<float>(w), static_cast<float>(h));
    const orvik::Vector2 o(a.x - kBumpMargin, a.y - kBumpMargin);
    if (custom == 1) {
        SetupTexSize6(o, a, layerInput);
    } else if (number == 0) {
        // The input as its own map is not fitted and loses the margin only once, so it keeps the
        // same extent as the picture area.
        SetupFloatArrayValue(F::S_Size, F::P_Size, {o.x, o.y, a.x, a.y, o.x, o.y});
        SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, GetMatTexture(F::P_InputTex), "");
    } else {
        SetupTexSize6(o, a, GetMatTexture(mapId));
    }

    const std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> blur = BlurEffect();
    if (!blur) throw std::runtime_error("<6_29_0> 凹凸贴图：子效果 4_6_8 类型不对");
    // Taken after the checks above, so their exceptions leave no temporary behind. It matches the
    // output's size because it receives a copy of the prepared map.
    const RenderTexturePtr smoothed =
        GetTemporary(w, h, 0, orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1, false);
    try {
        ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
        SetupVector4Value(F::S_Direction, F::P_Direction, LightDirection(elevation, depth, rotation));
        // Runs even for a smoothness of 0: the final pass writes the output and so needs the map
        // in another texture.
        blur->SetupParams(output, static_cast<double>(smooth), 0);
        blur->DoBlit(rfi, nrfi, smoothed, 0, ext);
        SetupIntegerValue(F::S_ShowPoint, F::P_ShowPoint, ShowUIDots() ? 1 : 0);
        // Must follow pass 0, which still needed the raw map under this property. _InputTex is
        // left alone throughout, so the final pass finds the original picture there.
        SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, smoothed, "");
        ETEffect::DoBlit(rfi, nrfi, output, finalPass, ext);
    } catch (...) {
        ReleaseTemporary(smoothed);
        throw;
    }
    ReleaseTemporary(smoothed);
    return ETRenderStatus::Rendered;
}

std::optional<orvik::Color> ETEffect_6_29_0_MX凹凸贴图::WillOverWriteEngineLayerInput() {
    // Asks for the parameter at the current frame instead of the material value that DoBlit reads,
    // so the answer does not depend on an earlier render. The comparison with 1 must stay the same
    // as in DoBlit, or the layer's input could be blanked while a preset map is in use.
    if (FindParam<std::int32_t>(BumpF::S_Custom, CurrentFrame()) == 1) return orvik::Color(0.0f, 0.0f, 0.0f, 0.0f);
    return std::nullopt;
}

ET_REGISTER_EFFECT(ETEffect_6_29_0_MX凹凸贴图);

}  // namespace ET
