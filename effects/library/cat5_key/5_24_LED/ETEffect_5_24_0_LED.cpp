/*
 * Draws a layer as a grid of glowing lamps, using one temporary texture, rt, that trades places
 * with the output: what one step writes, the next reads. DoBlit first turns the size parameters
 * into grid properties, then interleaves its own shader passes with two cached child effects. Its
 * passes share one material, so texture slots and opacities must be set again right before the
 * pass that reads them. The blink position comes from speedTable, which integrates the keyed speed
 * up to the current frame.
 */
#include "effects/library/cat5_key/5_24_LED/ETEffect_5_24_0_LED.h"

#include <algorithm>
#include <stdexcept>
#include <typeinfo>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/shaders/ETString.h"
#include "effects/framework/support/ETMath.h"
#include "effects/library/cat4_blur/4_6_kawaseBlur/ETEffect_4_6_8_dualKawaseBlur.h"
#include "effects/framework/support/ETChildCast.h"

namespace ET {

namespace {
using LedF = ETShaderFactory;
constexpr const char* kLedGlowClass = "ETEffect_3_27_4_deepGlow";
}  // namespace

std::string ETEffect_5_24_0_LED::GetEffectDescription() { return "<5_24_0>[LED]"; }

std::int32_t ETEffect_5_24_0_LED::GetVersion() { return 20231102; }

// _TileSize, _ScaleNext and _Evolution are absent because DoBlit derives them for every draw.
ETEffectParamList ETEffect_5_24_0_LED::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    AddParamDesc(list, "_Fill", ETParamType::Int, "0", "填充颜色", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Color", ETParamType::Color, "(1, 0.2, 0, 1)", "颜色");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(1, 20));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "(1, 1, 0, 0)", "拉伸");
    AddParamDesc(list, "_Size", ETParamType::Vector4, "(0, 0, 0, 0)", "间距");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "形状",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"圆形", "0"}, {"方形", "1"}}));
    AddParamDesc(list, "_Opacity1", ETParamType::Double, "1", "边缘扩展", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity2", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Amount", ETParamType::Double, "0", "数量", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "0", "半径", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Strength", ETParamType::Double, "0", "强度", CreateSliderStyle(0, 2));
    return list;
}

orvik::Vector2Int ETEffect_5_24_0_LED::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Both sides round up, so 7 x 5 becomes 11 x 8.
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 1.5f);
}

std::shared_ptr<ETEffect_4_6_8_dualKawaseBlur> ETEffect_5_24_0_LED::BlurEffect() {
    return ETCachedChildAs<ETEffect_4_6_8_dualKawaseBlur>(*this, "4_6_8");
}

std::shared_ptr<ETEffect> ETEffect_5_24_0_LED::DeepGlowEffect() {
    const std::shared_ptr<ETEffect> glow = GetOrCreateCacheEffect("3_27_4");
    if (!glow) throw std::bad_cast();
    const ETEffect& made = *glow;
    // The glow is known here only as an ETEffect, so its class is checked by run-time name instead
    // of a cast; typeid on the reference yields the derived type. Renaming that class means
    // changing kLedGlowClass too.
    if (ETString::SimpleClassName(typeid(made)) != kLedGlowClass) throw std::bad_cast();
    return glow;
}

ETFrameSpeedTable::SpeedMap ETEffect_5_24_0_LED::GetValue() const { return FindParamAllKeyFrameValues<double>("_Speed"); }

double ETEffect_5_24_0_LED::ComputeOneFrameDisplacement(std::int64_t nrfi) {
    // Frame nrfi itself is included, so frame 0 is already one step in: speed 1 at 30 fps gives
    // 1/30.
    return ETClipFrameDisplacement(speedTable, GetValue(), nrfi, TotalFrame(), tpf(), EffectName() + " _Speed");
}

ETRenderStatus ETEffect_5_24_0_LED::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                           std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = LedF;
    // Held in a local because _InputTex is pointed at rt for pass 2, and the final mix still needs
    // the layer.
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    if (!input) throw std::runtime_error("LED 5_24_0: no \"_InputTex\" to size the lamps by");
    const float w = static_cast<float>(input->width());
    const float h = static_cast<float>(input->height());
    const RenderTexturePtr rt = GetTemporary(input->width(), input->height(), 0,
                                             orvik::gpu::RenderTextureFormat::Default,
                                             RenderTextureReadWrite::Default, 1, false);

    // The cell: the lamp (size times stretch) and the spacing after it, in units of min(w, h) / 160.
    const float s = GetMatFloat(F::P_Scale);
    const orvik::Vector4 st = GetMatVector(F::P_Stretch);
    const orvik::Vector4 gap = GetMatVector(F::P_Size);
    // Lamp and gap shares of a cell add up to 1 on each axis: scale 2, stretch 1 and spacing 1
    // give a cell of 3, with shares 2/3 and 1/3.
    const float c = s * st.x + gap.x;
    const float d = s * st.y + gap.y;
    SetupVector4Value(F::S_TileSize, F::P_TileSize, orvik::Vector4(s * st.x / c, s * st.y / d, gap.x / c, gap.y / d));
    const float e = GetMatFloat(F::P_Opacity1);
    // Pixels per unit, taken from the shorter side for both axes so that an unstretched lamp stays
    // square: 1920 x 1080 gives 6.75, and a one-unit cell is 6.75 / 1920 by 6.75 / 1080 of the
    // texture.
    const float k = std::min(w, h) / 160.0f;
    // The third value grows with the same e * 70 that the blur gets as its intensity, so change
    // both together; e = 1 gives 1.175.
    SetupVector4Value(F::S_ScaleNext, F::P_ScaleNext,
                      orvik::Vector4(k * c / w, k * d / h, e * 70.0f * 0.25f * 0.01f + 1.0f, 0.0f));
    // The call names the base class because a plain DoBlit would enter this override again.
    ETEffect::DoBlit(rfi, nrfi, rt, 0, ext);

    // The output serves as scratch here: it holds the blurred lamps until pass 2 overwrites it.
    const auto blur = BlurEffect();
    blur->SetupParams(rt, e * 70.0f, 0);
    blur->DoBlit(rfi, nrfi, output, 0, ext);

    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, output, "");
    SetupDoubleValue(F::S_OpacityBottom, F::P_OpacityBottom, e);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0);
    ETEffect::DoBlit(rfi, nrfi, rt, 1, ext);

    const double phase = GetMatFloat(F::P_Phase);
    // Phase is added after the integration and so does not touch the table: frame 9 at 30 fps with
    // speed 2.5 and phase 3 gives 2.5 * 10 / 30 + 3 = 3.83.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, ComputeOneFrameDisplacement(nrfi) + phase);
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, rt, "");
    ETEffect::DoBlit(rfi, nrfi, output, 2, ext);

    // The glow, set in the order of its SetupParams.
    const auto glow = DeepGlowEffect();
    const orvik::Color white(1, 1, 1, 1);
    // Of the numbers below, only _BlurSize and _Strength come from this effect's parameters; the
    // others are fixed.
    glow->SetupUrlInputValue(F::S_InputTex, F::P_InputTex, output, "");
    glow->SetupDoubleValue(F::S_Threshold, F::P_Threshold, 0.01);
    glow->SetupDoubleValue(F::S_ThresholdSmooth, F::P_ThresholdSmooth, 0.2);
    glow->SetupIntegerValue(F::S_Iterations, F::P_Iterations, 8);
    glow->SetupDoubleValue(F::S_BlurSize, F::P_BlurSize, GetMatFloat(F::P_BlurSize));
    glow->SetupDoubleValue(F::S_Intensity, F::P_Intensity, 1.0);
    glow->SetupIntegerValue(F::S_X1, F::P_X1, 6);
    glow->SetupDoubleValue(F::S_Y1, F::P_Y1, 1.0);
    glow->SetupDoubleValue(F::S_Intensity1, F::P_Intensity1, 1.0);
    glow->SetupIntegerValue(F::S_X2, F::P_X2, 6);
    glow->SetupDoubleValue(F::S_Y2, F::P_Y2, 1.0);
    glow->SetupDoubleValue(F::S_Intensity2, F::P_Intensity2, 1.0);
    glow->SetupIntegerValue(F::S_X3, F::P_X3, 3);
    glow->SetupDoubleValue(F::S_Y3, F::P_Y3, 1.0);
    glow->SetupDoubleValue(F::S_Intensity3, F::P_Intensity3, 1.0);
    glow->SetupDoubleValue(F::S_Ratio, F::P_Ratio, 1.0);
    glow->SetupDoubleValue(F::S_AspectAngle, F::P_AspectAngle, 0.0);
    glow->SetupDoubleValue(F::S_Strength, F::P_Strength, GetMatFloat(F::P_Strength));
    glow->SetupIntegerValue(F::S_SetGlowCol, F::P_SetGlowCol, 1);
    glow->SetupColorValue(F::S_Color, F::P_Color, white);
    glow->SetupDoubleValue(F::S_OpacityColor, F::P_OpacityColor, 1.0);
    glow->SetupIntegerValue(F::S_Requied4Alpha, F::P_Requied4Alpha, 0);
    glow->SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0);
    glow->SetupColorValue(F::S_BgColor, F::P_BgColor, white);
    glow->DoBlit(rfi, nrfi, rt, 0, ext);

    const double opacity2 = GetMatFloat(F::P_Opacity2);
    // _InputTex still points at rt, which now holds the glow, so the layer has to be bound again.
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, input, "");
    SetupUrlInputValue(F::S_InputTexBottom, F::P_InputTexBottom, rt, "");
    // The two weights sum to 1: an _Opacity2 of 0.3 mixes 0.7 of the layer with 0.3 of the glow.
    SetupDoubleValue(F::S_OpacityBottom, F::P_OpacityBottom, opacity2);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, 1.0 - opacity2);
    ETEffect::DoBlit(rfi, nrfi, output, 1, ext);

    // The final mix reads rt, so it is given back only after that draw.
    ReleaseTemporary(rt);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_24_0_LED);

}  // namespace ET
