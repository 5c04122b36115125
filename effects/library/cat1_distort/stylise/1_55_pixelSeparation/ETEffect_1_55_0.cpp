/*
 * Publishes the parameters of a band-shifting effect and chooses the canvas it draws on, while the
 * drawing itself is inherited from ETEffectRVAdapter. The only parameter read back here is
 * "_Offside", which decides the canvas size; the shader receives it too.
 */
#include "effects/library/cat1_distort/stylise/1_55_pixelSeparation/ETEffect_1_55_0.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

std::string ETEffect_1_55_0_像素分离::GetEffectDescription() { return "<1_55_0>[MX][像素分离]"; }
std::int32_t ETEffect_1_55_0_像素分离::GetVersion() { return 20240620; }

ETEffectParamList ETEffect_1_55_0_像素分离::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Threshold", ETParamType::Double, "1", "强度", CreateSliderStyle(1, 3));
    // The shift scales with the picture's width, by width / 400 pixels per unit: 40 on a picture
    // 1080 wide moves every band by 108 pixels along "_Angle".
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "偏移", CreateSliderStyle(-200, 200));
    AddParamDesc(list, "_Delta", ETParamType::Double, "1", "种子", CreateSliderStyle(0, 5));
    AddParamDesc(list, "_Pixel", ETParamType::Double, "0.025", "平滑化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "倾斜", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_XMax", ETParamType::Double, "80", "最大偏移", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Offside", ETParamType::Int, "0", "冲出");
    AddParamDesc(list, "_Feather", ETParamType::Double, "1", "羽化", CreateSliderStyle(0, 2));
    return list;
}

orvik::Vector2Int ETEffect_1_55_0_像素分离::ExpandResourceLayer(std::int64_t nrfi,
                                                                const Modrel::MdExpandSizeEntity& sizeEntity) {
    // Read for frame nrfi; any non-zero integer counts as on, so 3 doubles the canvas just as 1
    // does.
    const bool offside = FindParam<std::int32_t>(ETShaderFactory::S_Offside, nrfi) != 0;
    return ETMath::CeilVector2Int(sizeEntity.privExpandedSize, offside ? 2.0f : 1.0f);
}

ET_REGISTER_EFFECT(ETEffect_1_55_0_像素分离);

}  // namespace ET
