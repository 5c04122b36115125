#include "effects/library/cat3_colour/3_2105_magicEffectPd/ETEffect_3_2105_0_magicEffectPd.h"

#include <algorithm>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2108_magicEffectMosaicTile/ETEffect_3_2108_0_magicEffectMosaicTile.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_2105_0_magicEffectPd::GetEffectDescription() { return "<3_2105_0>[R505][马赛克-拼豆]"; }
std::int32_t ETEffect_3_2105_0_magicEffectPd::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_3_2105_0_magicEffectPd::GetParameters() {
    using Tile = ETEffect_3_2108_0_magicEffectMosaicTile;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexLut", ETParamType::RetainInput, "", "_InputTexLut");
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "0", "格子大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ExtrenalTex1", ETParamType::RetainInput, "", "样式图1");
    AddParamDesc(list, "_ExtrenalTex1BlendMode", ETParamType::Int, "16", "混合模式", Tile::CreateModeSytle());
    AddParamDesc(list, "_ExtrenalTex2", ETParamType::RetainInput, "", "样式图2");
    AddParamDesc(list, "_ExtrenalTex2BlendMode", ETParamType::Int, "2", "混合模式", Tile::CreateModeSytle());
    AddParamDesc(list, "_ExternalTexOpacity", ETParamType::Double, "0.7", "混合程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.9", "滤镜程度", CreateSliderStyle(0, 1));
    return list;
}

std::shared_ptr<ETEffect> ETEffect_3_2105_0_magicEffectPd::LutEffect() { return GetOrCreateCacheEffect("3_2101_0"); }
std::shared_ptr<ETEffect> ETEffect_3_2105_0_magicEffectPd::mosaicEffect() { return GetOrCreateCacheEffect("3_2104_0"); }

void ETEffect_3_2105_0_magicEffectPd::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (key == F::S_ExternalTexOpacity)
        mosaicEffect()->SetupDoubleValue(key, shaderID, value);
    else if (key == F::S_Intensity)
        _Intensity = value;
    else if (key == F::S_BlurSize)
        _BlurSize = std::clamp(value, 0.0, 1.0) * 0.95 + 0.05;
    else
        ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETEffect_3_2105_0_magicEffectPd::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (key == F::S_ExtrenalTex1BlendMode || key == F::S_ExtrenalTex2BlendMode)
        mosaicEffect()->SetupIntegerValue(key, shaderID, value);
    else
        ETEffect::SetupIntegerValue(key, shaderID, value);
}

void ETEffect_3_2105_0_magicEffectPd::SetupUrlInputValue(const std::string& key, std::int32_t shaderID, const TexturePtr& value,
                              const std::string& name) {
    if (key == F::S_InputTexLut)
        LutEffect()->SetupUrlInputValue(key, shaderID, value, name);
    else if (key == F::S_ExtrenalTex1 || key == F::S_ExtrenalTex2)
        mosaicEffect()->SetupUrlInputValue(key, shaderID, value, name);
    else
        ETEffect::SetupUrlInputValue(key, shaderID, value, name);
}

ETRenderStatus ETEffect_3_2105_0_magicEffectPd::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                            std::int32_t /*passIndex*/, const ExtProducer& ext) {
    if (_BlurSize <= _bss) return DoBlitByShaderID(F::P_InputTex, output, ext);

    const RenderTexturePtr t = GetTemporary(output->width(), output->height());
    const TexturePtr input = GetMatTexture(F::P_InputTex);

    // Lookup grading: the 64-level 8x8-tile layout of a 512x512 texture, at the look's intensity.
    const std::shared_ptr<ETEffect> lut = LutEffect();
    lut->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    lut->SetupVector4Value(F::S_ScaleAndOffset, F::P_ScaleAndOffset, orvik::Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    lut->SetupVector4Value(F::S_LutDataParam, F::P_LutDataParam, orvik::Vector4(63.0f, 0.125f, 8.0f, 0.001953125f));
    lut->SetupVector4Value(F::S_LutControlParam, F::P_LutControlParam,
                           orvik::Vector4(1.0f, 0.0f, 0.0f, static_cast<float>(_Intensity)));
    lut->SetupDoubleValue(F::S_IsWideLutParam, F::P_IsWideLutParam, 0.0);
    lut->SetupDoubleValue(F::S_RevertY, F::P_RevertY, 1.0);
    ETRenderStatus status = lut->DoBlit(rfi, nrfi, t, 0, ext);

    const double w = t->width();
    const double h = t->height();
    const std::shared_ptr<ETEffect> cells = mosaicEffect();
    cells->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, t, "");
    cells->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, _BlurSize * (w / 1000.0 * 100.0));
    cells->SetupVector4Value(F::S_ImageSize, F::P_ImageSize,
                             orvik::Vector4(static_cast<float>(1.0 / w), static_cast<float>(1.0 / h),
                                            static_cast<float>(w), static_cast<float>(h)));
    const ETRenderStatus cellStatus = cells->DoBlit(rfi, nrfi, output, 0, ext);
    if (status == ETRenderStatus::Rendered) status = cellStatus;

    ReleaseTemporary(t);
    return status;
}

ET_REGISTER_EFFECT(ETEffect_3_2105_0_magicEffectPd);

}  // namespace ET
