/*
 * Describes the film burn and registers its class. No draw method is overridden, so drawing is
 * left to the base class.
 */
#include "effects/library/cat5_key/5_52_burnFilm/ETEffect_5_52_0_burnFilm.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_5_52_0_burnFilm::GetEffectDescription() { return "<5_52_0>[胶片灼烧]"; }
std::int32_t ETEffect_5_52_0_burnFilm::GetVersion() { return 20231106; }

ETEffectParamList ETEffect_5_52_0_burnFilm::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    // The text names the picture the host hands over; a texture parameter takes no value from it.
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    AddParamDesc(list, "_Color", ETParamType::Color, "0.0,0.0,0,1.0", "颜色");
    // By the formula in the tests 0 burns nothing and 1 burns everything: with "_Smooth" 0.3 the
    // share is (1.3 - g) / 0.3 with g at most 1, so at least 1 before the clamp.
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "位置");
    AddParamDesc(list, "_Seed", ETParamType::Int, "17", "种子", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "透明", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "1.32", "缩放", CreateSliderStyle(0.01, 10));
    // The range starts at 0.01, the floor the tests' formula puts under this divisor.
    AddParamDesc(list, "_Smooth", ETParamType::Double, "0.3", "过渡", CreateSliderStyle(0.01, 1));
    return list;
}

ET_REGISTER_EFFECT(ETEffect_5_52_0_burnFilm);

}  // namespace ET
