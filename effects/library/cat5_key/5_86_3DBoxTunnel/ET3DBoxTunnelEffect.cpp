/*
 * Supplies the 3D box tunnel: its own complete parameter table and a draw step driven by time.
 * InitEffect gives the speed helper its source of keyframes, and DoBlit relies on that helper for
 * the speed summed up to the current frame. DoBlit then sends the evolution and the size to the
 * material before the shared supersampling step draws pass 1.
 */
#include "effects/library/cat5_key/5_86_3DBoxTunnel/ET3DBoxTunnelEffect.h"

#include <string>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {

using F = ETShaderFactory;
using S = ET3DShapeRow::Style;
using T = ETParamType;

}  // namespace

// ---- box tunnel ------------------------------------------------------------------------------------

std::string ETEffect_5_86_0_3DBoxTunnel::GetEffectDescription() { return "<5_86_0>[3D 柱子隧道]"; }
std::int32_t ETEffect_5_86_0_3DBoxTunnel::GetVersion() { return 20240903; }
ETEffectParamList ETEffect_5_86_0_3DBoxTunnel::GetParameters() {
    // Built once, on the first call, and shared by later calls.
    static const std::vector<ET3DShapeRow> rows = {
        {"_InputTex", T::RetainInput, "", ""},
        {"_ColorA", T::Color, "0.15, 0.56, 0.65, 1", "模型颜色"},
        {"_Strength", T::Double, "1.0", "亮度", S::Slider, 0, 2},
        {"_Anchor", T::Vector4, "0, 0, 0, 0", "偏移"},
        {"_Angle", T::Double, "0", "角度", S::Slider, -360, 360},
        {"_Width", T::Double, "0.05", "宽度", S::Slider, 0.01, 1},
        {"_Speed", T::Double, "1.0", "速度", S::Slider, 0, 10},
        {"_Phase", T::Double, "0.0", "初始值", S::Slider, 0, 1000},
        {"_Scale", T::Double, "1", "大小", S::Slider, 0.01, 10},
        {"_Opacity", T::Double, "1", "不透明度", S::Slider, 0, 1},
        {"_Angle1", T::Double, "180", "角度（隐藏）", S::Slider, -360, 360},
        {"_Fade", T::Double, "0.3", "雾", S::Slider, 0, 4},
        {"_Position", T::Vector4, "0, 0, -8, 0", "相机位置"},
        {"_Mode", T::Int, "1", "抗锯齿", S::List, 0, 0, Shape3D::ModeItems()},
    };
    // The order is read off the table, so moving a row moves its parameter. The table is passed as
    // the base rows, with no overrides.
    std::vector<std::string> order;
    for (const ET3DShapeRow& r : rows) order.push_back(r.key);
    return Shape3D::BuildSchema(order, {}, rows);
}

void ETEffect_5_86_0_3DBoxTunnel::InitEffect() {
    // The callback captures this, so the helper must not call it once the effect is gone, even if
    // its shared pointer lives on.
    _speedHelper->SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_5_86_0_3DBoxTunnel::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // The phase is added after the sum and shifts the whole motion: speed 1 at 30 fps with phase 5
    // gives 30 / 30 + 5 = 6 at frame 30.
    const double evolution = _speedHelper->GetParam(nrfi, tpf()) + GetMatFloat(F::P_Phase);
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, evolution);
    // There is no stretch parameter here, so a unit stretch is used and scale 0.5 sends 0.5 in all
    // four components.
    ET3DShapeSteps::SendSize(*this, Shape3D::ThreeAxisSize(GetMatFloat(F::P_Scale), orvik::Vector4(1, 1, 1, 0)));
    return ET3DShapeSteps::FixedSupersample(*this, 1, rfi, nrfi, output, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_86_0_3DBoxTunnel);

}  // namespace ET
