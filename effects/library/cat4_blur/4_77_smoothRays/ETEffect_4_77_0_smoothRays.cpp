/*
 * Declares the effect's parameters, their defaults and slider ranges, and the size of its canvas,
 * then registers the class with the effect factory. No drawing code stands here: the inherited
 * base runs the pass with the values set under these parameter names. The names and defaults are
 * thus a contract with the shader and the schema test.
 */
#include "effects/library/cat4_blur/4_77_smoothRays/ETEffect_4_77_0_smoothRays.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_4_77_0_smoothRays::GetEffectDescription() { return "<4_77_0>[光滑射线]"; }
std::int32_t ETEffect_4_77_0_smoothRays::GetVersion() { return 20240815; }

ETEffectParamList ETEffect_4_77_0_smoothRays::GetParameters() {
    ETEffectParamList l;
    AddParamDesc(l, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(l, "_Color", ETParamType::Color, "1, 1, 1, 1", "颜色");
    AddParamDesc(l, "_Brightness", ETParamType::Double, "0.2", "亮度", CreateSliderStyle(0, 2));
    AddParamDesc(l, "_Opacity", ETParamType::Double, "0.5", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(l, "_Fade", ETParamType::Double, "0.5", "渐隐", CreateSliderStyle(0, 1));
    AddParamDesc(l, "_Angle", ETParamType::Double, "0", "方向", CreateSliderStyle(-360, 360));
    AddParamDesc(l, "_Length", ETParamType::Double, "1", "长度", CreateSliderStyle(0, 5));
    AddParamDesc(l, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(1, 2));
    AddParamDesc(l, "_Iterations", ETParamType::Int, "50", "迭代次数", CreateSliderStyle(10, 200));
    return l;
}

// Scales oriRenderSize and not expandedSize, so a canvas that is already enlarged doesn't grow
// again: 1080 x 1920 gives 2160 x 3840 whatever expandedSize holds.
orvik::Vector2Int ETEffect_4_77_0_smoothRays::Expand(std::int64_t /*nrfi*/,
                                                     const Modrel::MdExpandSizeEntity& sizeEntity) {
    return ETMath::CeilVector2Int(sizeEntity.oriRenderSize, 2.0f);
}

ET_REGISTER_EFFECT(ETEffect_4_77_0_smoothRays);

}  // namespace ET
