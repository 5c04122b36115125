/*
 * Describes and registers the cell pattern that follows the layer's content, and lets a parent
 * effect set it up directly. SetupParams stores the values that the inherited DoBlit later reads,
 * so a parent calls it before drawing.
 */
#include "effects/library/cat6_generate/cell/6_7_cellPattern/ETEffect_6_7_1_cellPattern.h"

#include <utility>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_6_7_1_cellPattern::GetEffectDescription() { return "<6_7_1>[单元格图案]"; }
std::int32_t ETEffect_6_7_1_cellPattern::GetVersion() { return 20231127; }
ETEffectParamList ETEffect_6_7_1_cellPattern::GetParameters() { return CellSchema(false); }

void ETEffect_6_7_1_cellPattern::SetupParams(const TexturePtr& _InputTex, const TexturePtr& _InputTexNoise,
                                               std::int32_t _Style, double _Contrast, double _Diffusion, double _Size,
                                               const orvik::Vector4& _Offset, std::int32_t _Reverse,
                                               double _Phase, std::shared_ptr<ETEffectParamSumHelper> _Speed) {
    using F = ETShaderFactory;
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupUrlInputValue(F::S_InputTexNoise, F::P_InputTexNoise, _InputTexNoise, "");
    SetupIntegerValue(F::S_Style, F::P_Style, _Style);
    SetupDoubleValue(F::S_Contrast, F::P_Contrast, _Contrast);
    SetupDoubleValue(F::S_Diffusion, F::P_Diffusion, _Diffusion);
    SetupDoubleValue(F::S_Size, F::P_Size, _Size);
    SetupVector4Value(F::S_Offset, F::P_Offset, _Offset);
    SetupIntegerValue(F::S_Reverse, F::P_Reverse, _Reverse);
    SetupDoubleValue(F::S_Phase, F::P_Phase, _Phase);
    // This comes last and throws on a null helper, by which time the values above have already
    // been written.
    ReplaceSpeedHelper(std::move(_Speed));
}

// The answer depends on the record alone, not on the frame: a canvas that arrives as 1620 by 2880
// leaves with the same size.
orvik::Vector2Int ETEffect_6_7_1_cellPattern::Expand(std::int64_t /*nrfi*/, const Modrel::MdExpandSizeEntity& sizeEntity) {
    return sizeEntity.privExpandedSize;
}

ET_REGISTER_EFFECT(ETEffect_6_7_1_cellPattern);

}  // namespace ET
