/*
 * Declares the blur's schema and registers the class; rendering is not overridden here, so
 * ETEffect does the drawing.
 */
#include "effects/library/cat3_colour/3_2015_gauss/ETEffect_3_2015_0_gauss.h"

#include "effects/framework/factory/ETEffectRegistration.h"

namespace ET {

std::string ETEffect_3_2015_0_gauss::GetEffectDescription() { return "<3_2015_0>[横竖高斯模糊]"; }
std::int32_t ETEffect_3_2015_0_gauss::GetVersion() { return 20211021; }

ETEffectParamList ETEffect_3_2015_0_gauss::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_BlurSigma", ETParamType::Double, "7.00", "sigma");
    // Below 1 the radius comes from sigma: ceil(3 * 7) = 21, so 43 taps. Otherwise it is floor((n
    // - 1) / 2), so 4 gives 3 taps.
    AddParamDesc(list, "_MatrixSize", ETParamType::Double, "0", "矩阵大小比如7 = 7x7");
    AddParamDesc(list, "_BlurImageSize", ETParamType::Vector4, "(1, 1, 1, 1)", "图片大小比值");
    AddParamDesc(list, "_EnableHorizontal", ETParamType::Int, "0", "0=使用竖  1=使用横");
    return list;
}

ET_REGISTER_EFFECT(ETEffect_3_2015_0_gauss);

}  // namespace ET
