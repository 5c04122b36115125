/*
 * Gives the bead look its schema and names the parameter that holds its cell size. The defaults
 * carry the look with modes 16 and 2, but _BlurSize starts at 0, where the input is copied. The
 * mode list comes from the tile effect, so a change there also changes what is offered here.
 */
#include "effects/library/cat3_colour/3_2105_magicEffectPd/ETEffect_3_2105_0_magicEffectPd.h"

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat3_colour/3_2108_magicEffectMosaicTile/ETMosaicTiles.h"

namespace ET {

using F = ETShaderFactory;

std::string ETEffect_3_2105_0_magicEffectPd::GetEffectDescription() { return "<3_2105_0>[R505][马赛克-拼豆]"; }
std::int32_t ETEffect_3_2105_0_magicEffectPd::GetVersion() { return 20220501; }

ETEffectParamList ETEffect_3_2105_0_magicEffectPd::GetParameters() {
    using Tile = ETEffect_3_2108_0_magicEffectMosaicTile;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_InputTexLut", ETParamType::RetainInput, "", "_InputTexLut");
    // A share, not pixels: 0.5 is stored as 0.5 * 0.95 + 0.05 = 0.525, which makes cells of 52.5
    // pixels at an output width of 1000.
    AddParamDesc(list, "_BlurSize", ETParamType::Double, "0", "格子大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ExtrenalTex1", ETParamType::RetainInput, "", "样式图1");
    // Called anew for each mode row, so the two rows hold separate style objects; the test checks
    // this.
    AddParamDesc(list, "_ExtrenalTex1BlendMode", ETParamType::Int, "16", "混合模式", Tile::CreateModeSytle());
    AddParamDesc(list, "_ExtrenalTex2", ETParamType::RetainInput, "", "样式图2");
    AddParamDesc(list, "_ExtrenalTex2BlendMode", ETParamType::Int, "2", "混合模式", Tile::CreateModeSytle());
    AddParamDesc(list, "_ExternalTexOpacity", ETParamType::Double, "0.7", "混合程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0.9", "滤镜程度", CreateSliderStyle(0, 1));
    return list;
}

// The key here and the ID below name the same parameter and must be changed together.
const char* ETEffect_3_2105_0_magicEffectPd::CellSizeKey() const { return F::S_BlurSize; }
std::int32_t ETEffect_3_2105_0_magicEffectPd::CellSizeID() const { return F::P_BlurSize; }

ET_REGISTER_EFFECT(ETEffect_3_2105_0_magicEffectPd);

}  // namespace ET
