/*
 * Builds parameter schemas for masks and runs the draw that procedural masks have in common. One
 * schema function returns a complete list, the other appends to a list its caller owns, so further
 * rows can stand before or after. The draw keeps no state here: it writes to the effect passed in.
 */
#include "effects/library/cat5_key/ETLayerMasks.h"

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ETOutputAspect.h"

namespace ET {

ETEffectParamList ETTwoInputMaskParameters() {
    ETEffectParamList list;
    ETEffect::AddParamDesc(list, "_InputTexTop", ETParamType::RetainInput, "", "输入纹理");
    ETEffect::AddParamDesc(list, "_InputTexBottom", ETParamType::RetainInput, "", "输入纹理");
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "1", "程度 0 ～ 1 默认=1",
                           ETEffect::CreateSliderStyle(0, 1));
    return list;
}

void ETAddShapeMaskRows(ETEffectParamList& list) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Count", ETParamType::Int, "3", "边数", ETEffect::CreateSliderStyle(3, 50));
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "1", "内径", ETEffect::CreateSliderStyle(0, 2));
    ETEffect::AddParamDesc(list, "_IntensityBlur", ETParamType::Double, "0", "平滑化", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Double, "0.2", "大小", ETEffect::CreateSliderStyle(0, 0.5));
    ETEffect::AddParamDesc(list, "_Scale", ETParamType::Vector4, "1,1,1,1", "拉伸", ETEffect::CreatePostionStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", ETEffect::CreateSliderStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(-720, 720));
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Vector4, "0,0,0,0", "偏移", ETEffect::CreatePostionStyle(0, 1));
    ETEffect::AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反向", ETEffect::CreateSliderStyle(0, 1));
}

ETRenderStatus ETDrawProceduralMask(ETEffect& self, std::int64_t rfi, std::int64_t nrfi,
                                    const ETEffect::RenderTexturePtr& output, const ETEffect::ExtProducer& ext) {
    // Set on each draw, ahead of the pass, since the output's size can differ between draws; a
    // 1920 x 1080 output gives about 1.778. The output must not be null.
    self.SetupDoubleValue(ETShaderFactory::S_RatioWtoH, ETShaderFactory::P_RatioWtoH, ETOutputAspectRatio(output));
    // Naming the base class skips an override in self, so an override of DoBlit can call this
    // function without endless recursion. The base's status is passed on.
    return self.ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
}

}  // namespace ET
