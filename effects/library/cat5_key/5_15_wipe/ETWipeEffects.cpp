/*
 * Prepares the aspect ratio, rotation matrix and band limits for the wipe shader, then lets
 * ETEffect::DoBlit draw a single pass. 5_15_0 sends its limits as they were set and draws the pass
 * it is asked for. The other two go through DrawShiftedWipe, which moves both limits by _offset
 * and picks the pass from _isRevert. Those fields are filled by the overridden setters, so offset
 * and direction must be set before the draw. 5_15_2 differs from 5_15_1 in drawing only by when,
 * and in what precision, the aspect ratio is computed.
 */
#include "effects/library/cat5_key/5_15_wipe/ETWipeEffects.h"

#include <cmath>
#include <string>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/factory/ETEffectVariant.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/library/cat5_key/ETOutputAspect.h"
#include "platform/math/Matrix4x4.h"

namespace ET {

namespace {

using F = ETShaderFactory;

// The rotation about Z by `degrees` (single-precision radians): (x, y, z, 1) goes to
// (x cos r - y sin r, x sin r + y cos r, z, 1).
orvik::Matrix4x4 WipeRotationZ(float degrees) {
    // The factor turns degrees into radians. At 90 degrees c is about 0 and s is 1, so the point
    // (1, 0) goes to (0, 1).
    const float r = degrees * 0.017453292f;
    const float c = std::cos(r), s = std::sin(r);
    // Starting from the identity leaves z and w untouched and the translation at zero; only the
    // upper left 2 x 2 block is replaced.
    orvik::Matrix4x4 m = orvik::Matrix4x4::identity;
    m(0, 0) = c;
    m(0, 1) = -s;
    m(1, 0) = s;
    m(1, 1) = c;
    return m;
}

// Parameter rows common to the three wipes. The two optional rows sit between "_Right" and
// "_Angle"; DirectionalRows in the test lists the same order, so the two have to be changed
// together.
void AddDirectionalWipeRows(ETEffectParamList& list, double leftMin, double leftMax, bool withOffset) {
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    ETEffect::AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0,0", "锚点");
    ETEffect::AddParamDesc(list, "_Left", ETParamType::Double, "0", "开始", ETEffect::CreateSliderStyle(leftMin, leftMax));
    ETEffect::AddParamDesc(list, "_Right", ETParamType::Double, "1", "结束", ETEffect::CreateSliderStyle(0, 2));
    if (withOffset) {
        ETEffect::AddParamDesc(list, "_Offset", ETParamType::Double, "0", "偏移", ETEffect::CreateSliderStyle(-2, 2));
        // Has no slider style; SetupIntegerValue reduces the value to a flag.
        ETEffect::AddParamDesc(list, "_RevertY", ETParamType::Int, "0", "反向");
    }
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", ETEffect::CreateSliderStyle(-360, 360));
    ETEffect::AddParamDesc(list, "_IntensityBlur", ETParamType::Double, "0", "羽化", ETEffect::CreateSliderStyle(0, 1));
}

}  // namespace

// ---- 5_15_0 directional wipe ----------------------------------------------------------------------

std::string ETEffect_5_15_0_擦除::GetEffectDescription() { return "<5_15_0>[擦除]"; }
std::int32_t ETEffect_5_15_0_擦除::GetVersion() { return 20230606; }

ETEffectParamList ETEffect_5_15_0_擦除::GetParameters() {
    ETEffectParamList list;
    // Without an offset row the start slider itself reaches 2; the other two wipes stop it at 1
    // and have "_Offset" to move the band further.
    AddDirectionalWipeRows(list, -1, 2, false);
    return list;
}

ETRenderStatus ETEffect_5_15_0_擦除::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t passIndex, const ExtProducer& ext) {
    // The ratio is that of the output, not of the input texture: a 48 x 18 target gives 2.667 even
    // for a 24 x 10 picture.
    SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ETOutputAspectRatio(output));
    // Rebuilt from the material's "_Angle" at each draw, so a new angle needs no other update.
    // Like the ratio, it must be set before the base DoBlit draws.
    SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, WipeRotationZ(GetMatFloat(F::P_Angle)));
    return ETEffect::DoBlit(rfi, nrfi, output, passIndex, ext);
}

// The ratio and the matrix are not set here: DoBlit derives them, the ratio from an output known
// only at draw time.
void ETEffect_5_15_0_擦除::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, double _Left,
                                     double _Right, double _Angle, double _IntensityBlur) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupDoubleValue(F::S_Left, F::P_Left, _Left);
    SetupDoubleValue(F::S_Right, F::P_Right, _Right);
    SetupDoubleValue(F::S_Angle, F::P_Angle, _Angle);
    SetupDoubleValue(F::S_IntensityBlur, F::P_IntensityBlur, _IntensityBlur);
}

// ---- 5_15_1 and 5_15_2 ----------------------------------------------------------------------------

void ETWipeWithOffsetBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    // The shader ID alone decides, whatever the key text. Returning early keeps the value off the
    // material, so code that needs the offset must read _offset and not GetMatFloat.
    if (shaderID == F::P_Offset) {
        _offset = static_cast<float>(value);
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETWipeWithOffsetBase::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    if (shaderID == F::P_RevertY) {
        // Only exactly 1 reverses; 2 and -1 clear the flag just as 0 does.
        _isRevert = value == 1;
        return;
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

// revert comes before _Offset in the signature although it is set after it. Both are numbers that
// convert to each other implicitly, so swapped arguments would still compile.
void ETWipeWithOffsetBase::SetupParams(const TexturePtr& _InputTex, const orvik::Vector4& _Anchor, double _Left,
                                       double _Right, double _Angle, double _IntensityBlur, std::int32_t revert,
                                       double _Offset) {
    SetupUrlInputValue(F::S_InputTex, F::P_InputTex, _InputTex, "");
    SetupVector4Value(F::S_Anchor, F::P_Anchor, _Anchor);
    SetupDoubleValue(F::S_Left, F::P_Left, _Left);
    SetupDoubleValue(F::S_Right, F::P_Right, _Right);
    SetupDoubleValue(F::S_Angle, F::P_Angle, _Angle);
    SetupDoubleValue(F::S_IntensityBlur, F::P_IntensityBlur, _IntensityBlur);
    SetupDoubleValue(F::S_Offset, F::P_Offset, _Offset);
    SetupIntegerValue(F::S_RevertY, F::P_RevertY, revert);
}

// ratioAfterMatrixInSingle chooses one of two places to set the ratio, so it is set once per draw
// in either case: 5_15_1 passes false, 5_15_2 passes true.
ETRenderStatus ETWipeWithOffsetBase::DrawShiftedWipe(std::int64_t rfi, std::int64_t nrfi,
                                                     const RenderTexturePtr& output, const ExtProducer& ext,
                                                     bool ratioAfterMatrixInSingle) {
    if (!ratioAfterMatrixInSingle) SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH, ETOutputAspectRatio(output));
    // The limits are read and shifted in single precision. Both move by the same amount, which
    // keeps the band's width: 0.2 to 0.8 with offset 0.5 becomes 0.7 to 1.3.
    const float left = GetMatFloat(F::P_Left);
    const float right = GetMatFloat(F::P_Right);
    SetupDoubleValue(F::S_Left, F::P_Left, left + _offset);
    SetupDoubleValue(F::S_Right, F::P_Right, right + _offset);
    SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, WipeRotationZ(GetMatFloat(F::P_Angle)));
    if (ratioAfterMatrixInSingle)
        SetupDoubleValue(F::S_RatioWtoH, F::P_RatioWtoH,
                         static_cast<float>(output->width()) / static_cast<float>(output->height()));
    // The pass depends on _isRevert alone, which is why both callers leave their passIndex unused.
    // In pass 1 the band runs from the opposite side: limits 0 to 0.25 at angle 0 keep the right
    // quarter of the picture.
    return ETEffect::DoBlit(rfi, nrfi, output, _isRevert ? 1 : 0, ext);
}

std::string ETEffect_5_15_1_擦除::GetEffectDescription() { return "<5_15_1>[擦除]"; }
std::int32_t ETEffect_5_15_1_擦除::GetVersion() { return 20230726; }
ETEffectParamList ETEffect_5_15_1_擦除::GetParameters() {
    ETEffectParamList list;
    AddDirectionalWipeRows(list, -1, 1, true);
    return list;
}
ETRenderStatus ETEffect_5_15_1_擦除::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawShiftedWipe(rfi, nrfi, output, ext, false);
}

std::string ETEffect_5_15_2_擦除::GetEffectDescription() { return "<5_15_2>[擦除]"; }
std::int32_t ETEffect_5_15_2_擦除::GetVersion() { return 20231117; }
ETEffectParamList ETEffect_5_15_2_擦除::GetParameters() {
    ETEffectParamList list;
    AddDirectionalWipeRows(list, -1, 1, true);
    return list;
}
ETRenderStatus ETEffect_5_15_2_擦除::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    return DrawShiftedWipe(rfi, nrfi, output, ext, true);
}

ET_REGISTER_EFFECT(ETEffect_5_15_0_擦除);
ET_REGISTER_EFFECT(ETEffect_5_15_1_擦除);
ET_REGISTER_EFFECT(ETEffect_5_15_2_擦除);
// ETEffect_5_15_2_擦除 draws with the program of ETEffect_5_15_1_擦除.
ET_EFFECT_SHADER_VARIANT(ETEffect_5_15_2_擦除, "ETEffect_5_15_1_擦除");

}  // namespace ET
