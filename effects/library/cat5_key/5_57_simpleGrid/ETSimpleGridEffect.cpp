/*
 * Draws a moving grid in a single pass. InitEffect gives the sum helper a way to read the _Speed
 * keyframes, and DoBlit asks that helper for the total at the current frame, so InitEffect has to
 * run before the first draw. The total and _Phase become _Evolution, the one material value DoBlit
 * writes itself.
 */
#include "effects/library/cat5_key/5_57_simpleGrid/ETSimpleGridEffect.h"

#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"


namespace ET {

namespace {

using F = ETShaderFactory;

}  // namespace

// ---- 5_57_0 simple grid ---------------------------------------------------------------------------

std::string ETEffect_5_57_0_simpleGrid::GetEffectDescription() { return "<5_57_0>[简单网格]"; }
std::int32_t ETEffect_5_57_0_simpleGrid::GetVersion() { return 20240704; }

ETEffectParamList ETEffect_5_57_0_simpleGrid::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color1", ETParamType::Color, "1, 1, 1, 1", "网格色");
    AddParamDesc(list, "_Color2", ETParamType::Color, "0, 0, 0, 1", "背景色");
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0, 0, 0, 0", "偏移");
    // A cell is _Scale × 0.1 of the picture height at the default _Height, so 10 gives cells as
    // tall as the picture. The slider starts at 0.01 so that it cannot pick a cell size of zero.
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "大小", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Height", ETParamType::Double, "1", "高度", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1, 1, 0, 0", "拉伸");
    AddParamDesc(list, "_Space", ETParamType::Double, "1", "粗细", CreateSliderStyle(0.01, 10));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0", "旋转", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Fade", ETParamType::Double, "0", "雾", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "0.0", "速度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "初始值", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Mirror", ETParamType::Int, "0", "镜像", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    // The second string of a pair is the blend number that gets stored, not the position in the
    // list: picking the second entry stores 99. The default "0" has to stay one of these numbers.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(std::vector<std::pair<std::string, std::string>>{{"正常", "0"},
                                                                                  {"透明", "99"},
                                                                                  {"相加", "20"},
                                                                                  {"正片叠底", "11"},
                                                                                  {"叠加", "30"},
                                                                                  {"柔光", "31"},
                                                                                  {"滤色", "22"}}));
    return list;
}

void ETEffect_5_57_0_simpleGrid::InitEffect() {
    // The lambda captures this, which stays valid for the helper because the helper is a member of
    // the same object.
    _speedHelper.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    ETEffect::InitEffect();
}

ETRenderStatus ETEffect_5_57_0_simpleGrid::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& ext) {
    // Adding up the speed frame by frame keeps the motion continuous when keyframes change it;
    // multiplying the current speed by the time would make the grid jump. A constant speed of 3 at
    // 30 fps has added up to 3 by frame 30.
    const double e = _speedHelper.GetParam(nrfi, tpf());
    // Has to come before the draw, which reads the value. With a sum of 3 and a _Phase of 0.5 the
    // grid is drawn at 3.5.
    SetupDoubleValue(F::S_Evolution, F::P_Evolution, e + GetMatFloat(F::P_Phase));
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_57_0_simpleGrid);

}  // namespace ET
