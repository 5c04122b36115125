/*
 * Stores two points, two colours, an opacity and an input texture as shader parameters, then has
 * the base class draw with them. SetupParams fills the whole set in one call for a parent effect,
 * and DoBlit adds what depends on the output: the aspect ratio and, on an enlarged canvas, the
 * remapped points. DoBlit reads the points back from the stored parameters, so they must be set
 * before it runs.
 */
#include "effects/library/cat3_colour/3_6_aeGradientRamp/ETEffect_3_6_0_aeGradientRamp.h"

#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_3_6_0_aeGradientRamp::GetEffectDescription() { return "<3_6_0>[AE][梯度渐变]"; }
std::int32_t ETEffect_3_6_0_aeGradientRamp::GetVersion() { return 20220129; }

ETEffectParamList ETEffect_3_6_0_aeGradientRamp::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Position", ETParamType::Vector4, "0,0,0,0", "渐变起点", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_Color", ETParamType::Color, "0,0,0,0", "起始颜色");
    AddParamDesc(list, "_Position2", ETParamType::Vector4, "1,1,1,1", "渐变终点", CreatePostionStyle(0, 1));
    AddParamDesc(list, "_ColorTo", ETParamType::Color, "1,1,1,1", "结束颜色");
    AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "与原始图像混合", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_3_6_0_aeGradientRamp::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Position,
                                                const orvik::Vector4& _Color, const orvik::Vector4& _Position2,
                                                const orvik::Vector4& _ColorTo, double _Opacity) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupVector4Value(F::S_Position, F::P_Position, _Position);
    // Both colours go through the Vector4 setter, so a parent can hand on what it read with
    // GetMatVector without converting it to Color.
    SetupVector4Value(F::S_Color, F::P_Color, _Color);
    SetupVector4Value(F::S_Position2, F::P_Position2, _Position2);
    SetupVector4Value(F::S_ColorTo, F::P_ColorTo, _ColorTo);
    SetupDoubleValue(F::S_Opacity, F::P_Opacity, _Opacity);
}

ETRenderStatus ETEffect_3_6_0_aeGradientRamp::DoBlit(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, std::int32_t passIndex,
                                                     const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Casting before the division keeps the fraction: 1920 by 1080 gives about 1.78.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                     static_cast<double>(output->width()) / static_cast<double>(output->height()));
    // As a child this sees its root's record: the points a parent set just before are the
    // layer's own, and move into the enlarged canvas here.
    if (const auto record = ExpandSize()) {
        for (const auto& [name, id] : {std::pair{F::S_Position, F::P_Position}, std::pair{F::S_Position2, F::P_Position2}}) {
            const orvik::Vector4 p = GetMatVector(id);
            const orvik::Vector2 mapped = Modrel::MdExpandSizeEntity::算法_计算点位_左上为0_右下为1(
                {p.x, p.y}, record->expandedSize, record->oriRenderSize);
            // The mapped point replaces the stored one under the same id, so the next draw has to
            // be given points in the layer's own coordinates again.
            SetupVector4Value(name, id, {mapped.x, mapped.y, p.z, p.w});
        }
    }
    // The base call comes last because it draws with the ratio and points written above.
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

ET_REGISTER_EFFECT(ETEffect_3_6_0_aeGradientRamp);

}  // namespace ET
