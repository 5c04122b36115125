/*
 * Paints border bars over a picture in a single draw, with the geometry prepared on the CPU.
 * GetParameters declares what the user can set. For each draw, DoBlit reads width, offset,
 * strength and the invert flag from the material, writes the derived "_StartA", "_EndA" and
 * "_Start1" back to it, and only then calls the base DoBlit, which would otherwise draw with
 * values from an earlier call.
 */
#include "effects/library/cat5_key/5_35_autoBlackBorders/ETEffect_5_35_0.h"

#include "common/effects/COMMath.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

namespace {
using BlackBordersF = ETShaderFactory;
}  // namespace

std::string ETEffect_5_35_0_MX自动黑边::GetEffectDescription() { return "<5_35_0>[MX][自动黑边]"; }
std::int32_t ETEffect_5_35_0_MX自动黑边::GetVersion() { return 20240618; }

ETEffectParamList ETEffect_5_35_0_MX自动黑边::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Start", ETParamType::Double, "20", "强度", CreateSliderStyle(-20, 100));
    AddParamDesc(list, "_Angle", ETParamType::Double, "90", "角度", CreateSliderStyle(-720, 720));
    AddParamDesc(list, "_BackgroundColor", ETParamType::Color, "0,0,0,0", "颜色");
    AddParamDesc(list, "_Width", ETParamType::Double, "1", "宽度", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "偏移", CreateSliderStyle(-2, 2));
    AddParamDesc(list, "_AngleA", ETParamType::Double, "0", "角度", CreateSliderStyle(0, 3600));
    AddParamDesc(list, "_FeatherA", ETParamType::Double, "0", "羽化", CreateSliderStyle(0, 100));
    AddParamDesc(list, "_Alpha", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反向", CreateSliderStyle(0, 1));
    return list;
}

ETRenderStatus ETEffect_5_35_0_MX自动黑边::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                   std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = BlackBordersF;
    const double w = GetMatFloat(F::P_Width);
    const double o = GetMatFloat(F::P_Offset);
    const std::int32_t invert = GetMatInteger(F::P_Invert);
    const float s = static_cast<float>(GetMatFloat(F::P_Start));

    // Width 0.5 with offset 0.25 gives the ends 0.5 and 1.0. A negative width puts them in reverse
    // order: -1 with offset 0.5 gives 1.5 and 0.5.
    const double half = static_cast<double>(static_cast<float>(w) * 0.5f);
    SetupDoubleValue(F::S_StartA, F::P_StartA, 0.5 - half + o);
    SetupDoubleValue(F::S_EndA, F::P_EndA, half + 0.5 + o);

    // Both segments meet at strength 0, at 20 or, inverted, at 120. Strength 50 gives 45.5 or
    // 94.5.
    const float start1 = invert == 0 ? COMMath::ValueLerp(s, -20.0f, 0.0f, -1.0f, 20.0f, 0.0f, 100.0f, 20.0f, 71.0f)
                                     : COMMath::ValueLerp(s, -20.0f, 0.0f, 141.0f, 120.0f, 0.0f, 100.0f, 120.0f, 69.0f);
    SetupDoubleValue(F::S_Start1, F::P_Start1, static_cast<double>(start1));
    // The pass is picked by the same test against 0 as the curve above, so 2 or -1 also gets the
    // inverted curve together with pass 1.
    return ETEffect::DoBlit(rfi, nrfi, output, invert != 0 ? 1 : 0, ext);
}

ET_REGISTER_EFFECT(ETEffect_5_35_0_MX自动黑边);

}  // namespace ET
