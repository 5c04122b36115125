/*
 * Computes the light axis, a strength that varies with position, and the final compositing for the
 * effects derived from this base. The material is the shared state: the setters convert angles on
 * the way in, and the later steps read the converted numbers back. A derived effect's DoBlit gets
 * its end points from calculateLightSource, may modulate its element through the triggering
 * methods, and closes with OutputByMode. That last step picks a child effect by _Mode, draws into
 * output, and then lays the handles over the finished picture, so nothing may be composited after
 * it.
 */
#include "effects/library/cat10_light/10_0_lightBase/ETEffect_10_0_1_lightBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETChildCast.h"
#include "effects/library/cat0_builtin/0_100_showPoints/ETEffect_0_100_0_showPoints.h"
#include "effects/library/cat0_builtin/0_100_showPoints/ETEffect_0_100_1_showPoints.h"
#include "effects/library/cat10_light/10_0_lightBase/ETLightAxis.h"
#include "effects/library/cat2_blend/2_3_unMult/ETEffect_2_3_0_unMult.h"
#include "effects/library/cat2_blend/2_60_mask/ETEffect_2_60_0_mask.h"
#include "effects/library/cat2_blend/2_999_blend/ETEffect_2_999_0_blend.h"

namespace ET {

namespace {
using F = ETShaderFactory;
using Items = std::vector<std::pair<std::string, std::string>>;

// The single-precision pi and pi/2 of the triggered rotations.
constexpr float kPiF = 3.1415927f;
constexpr float kHalfPiF = 1.5707964f;
}  // namespace

std::string ETEffect_10_0_1_lightBase::GetEffectDescription() { return "<10_0_1>[lightBase][基类]"; }

std::int32_t ETEffect_10_0_1_lightBase::GetVersion() { return 20230906; }

ETEffectParamList ETEffect_10_0_1_lightBase::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Angle", ETParamType::Double, "-45", "旋转", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Length", ETParamType::Double, "0.5", "距离", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0.0,0.0", "中心点");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "0.5", "亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_GlowColors", ETParamType::Color, "1.0, 1.0, 1.0, 1.0", "颜色");
    // OutputByMode branches on 0 and 99, and every value except 99 is also passed unchanged to the
    // blend child. A new entry here therefore has to be a mode that child understands.
    AddParamDesc(list, "_Mode", ETParamType::Int, "22", "渲染模式",
                 CreateListStyle(Items{{"正常/滤色", "22"}, {"黑底", "0"}, {"透明", "99"}, {"相加", "20"}}));
    AddParamDesc(list, "_Brightness0", ETParamType::Double, "0.5", "亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "颜色模式", CreateListStyle(Items{{"单色", "0"}, {"光谱", "1"}}));
    AddParamDesc(list, "_Color", ETParamType::Color, "0.49, 0.57, 0.70, 1.0", "颜色");
    AddParamDesc(list, "_Density", ETParamType::Double, "2.0", "光谱密度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "光谱相位", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Scale", ETParamType::Double, "3.07", "大小", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "0.1891891891891892,0.1891891891891892,0.0,0.0", "拉伸");
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0.0,0.0,0.0,0.0", "偏移");
    AddParamDesc(list, "_Distance", ETParamType::Double, "0.0", "距离", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Rotation1", ETParamType::Double, "0", "旋转", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Options", ETParamType::Int, "0", "渐变类型", CreateListStyle(Items{{"边缘", "0"}, {"中心", "1"}}));
    AddParamDesc(list, "_Brightness3", ETParamType::Double, "0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Scale3", ETParamType::Double, "0", "大小", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Stretch3", ETParamType::Vector4, "0.0,0.0,0.0,0.0", "拉伸");
    // Counted in full turns, not degrees: the triggering code multiplies it by 360, so 0.25 at
    // full strength adds 90 degrees.
    AddParamDesc(list, "_Rotation3", ETParamType::Double, "0", "旋转", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Range", ETParamType::Double, "0.5", "范围", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ShowPoint", ETParamType::Int, "1", "显示锚点", CreateListStyle(Items{{"显示", "1"}, {"隐藏", "0"}}));
    return list;
}

// The branch is taken on shaderID, not on key. Callers pass plain degrees for the two converted
// parameters; handing back a number read from the material would convert it a second time.
void ETEffect_10_0_1_lightBase::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == F::P_Angle) {
        ETEffectRVAdapter::SetupDoubleValue(key, shaderID, light_axis::ConvertedAngle(value));
    } else if (shaderID == F::P_Rotation1) {
        ETEffectRVAdapter::SetupDoubleValue(key, shaderID, value * std::numbers::pi / -180.0);
    } else {
        ETEffectRVAdapter::SetupDoubleValue(key, shaderID, value);
    }
}

// _Angle is already in radians here, as the setter stored it, so it goes straight into the cosine
// and sine. _Angle, _Length, _Distance and _Offset must be set before the call, since both end
// points are worked out from their current values.
orvik::Vector4 ETEffect_10_0_1_lightBase::calculateLightSource(const orvik::Vector4& center) {
    const light_axis::AxisPoints p = light_axis::Compute(center, GetMatFloat(F::P_Length), GetMatFloat(F::P_Angle),
                                                         GetMatFloat(F::P_Distance), GetMatVector(F::P_Offset));
    SetupVector4Value(F::S_Anchor2, F::P_Anchor2, p.farEnd);
    SetupVector4Value(F::S_Anchor1, F::P_Anchor1, p.lightPoint);
    return p.lightPoint;
}

orvik::Vector2Int ETEffect_10_0_1_lightBase::ExpandResourceLayer(std::int64_t nrfi,
                                                                 const Modrel::MdExpandSizeEntity& sizeEntity) {
    // The final true asks for filling instead of fitting: a 100 x 50 canvas under a 300 x 100
    // preview has ratios 3 and 2, and the larger one gives 300 x 150.
    return ETEffectRVAdapter::ExpandResourceLayer(nrfi, sizeEntity, true);
}

float ETEffect_10_0_1_lightBase::dynamicTriggering(const orvik::Vector4& point) const {
    const std::int32_t o = GetMatInteger(F::P_Options);
    const float r = GetMatFloat(F::P_Range);
    const float m = o != 0 ? r : 1.0f - r;
    float c;
    // The two ends are settled without the tangent: at m = 0 the radius is zero and the centre
    // point would give 0 / 0, and at m = 1 the tangent has its pole.
    if (m == 0.0f) {
        c = 1.0f;
    } else if (m == 1.0f) {
        c = 0.0f;
    } else {
        const float dx = point.x - 0.5f, dy = point.y - 0.5f;
        const float q = std::sqrt(dx * dx + dy * dy) / (std::tan(m * kHalfPiF) * 0.5f);
        // A _Range outside 0 to 1 can make the tangent negative; the lower clamp then yields 0,
        // which keeps the result within 0 to 1.
        c = q < 0.0f ? 0.0f : std::min(q, 1.0f);
    }
    return o == 0 ? c : 1.0f - c;
}

// Reads its start values from the same parameters it overwrites. They must be set afresh before
// another call, or the changes accumulate and _Rotation, by then in radians, would be taken for
// degrees.
void ETEffect_10_0_1_lightBase::calculateDynamicTriggering(const orvik::Vector4& point) {
    const float t = dynamicTriggering(point);
    SetupDoubleValue(F::S_Brightness0, F::P_Brightness0, GetMatFloat(F::P_Brightness0) + t * GetMatFloat(F::P_Brightness3));
    SetupDoubleValue(F::S_Scale, F::P_Scale, GetMatFloat(F::P_Scale) * (t * GetMatFloat(F::P_Scale3) + 1.0f));
    const float a = GetMatFloat(F::P_Rotation) + t * (GetMatFloat(F::P_Rotation3) * 360.0f);
    SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, light_axis::RotationZ(a));
    // The matrix needs the plain degrees, so the angle is converted only for this store. The
    // override passes _Rotation through unchanged, hence the conversion by hand: 84 degrees is
    // stored as about 0.105.
    SetupDoubleValue(F::S_Rotation, F::P_Rotation, a * -kPiF / 180.0f + kHalfPiF);
    const orvik::Vector4 s = GetMatVector(F::P_Stretch), d = GetMatVector(F::P_Stretch3);
    SetupVector4Value(F::S_Stretch, F::P_Stretch,
                      orvik::Vector4(s.x * (t * d.x + 1.0f), s.y * (t * d.y + 1.0f), s.z, s.w));
}

// Takes the start value as an argument, so repeated calls do not build on each other. The rule is
// chosen by outKey while outID addresses the parameter, so the two must name the same one. With
// strength 0.6 and amount 0.25, a rotation of 30 becomes 30 + 0.15 x 360 = 84 degrees.
void ETEffect_10_0_1_lightBase::calculateDynamicTriggeringDouble(const orvik::Vector4& point, double value,
                                                                 std::int32_t detlaID, const std::string& outKey,
                                                                 std::int32_t outID) {
    const float t = dynamicTriggering(point) * GetMatFloat(detlaID);
    double result;
    if (outKey == F::S_Rotation || outKey == F::S_Rotation2) {
        const double a = static_cast<double>(t) * 360.0 + value;
        SetupMatrixValue(F::S_TransformMatrix, F::P_TransformMatrix, light_axis::RotationZ(static_cast<float>(a)));
        result = a * -static_cast<double>(kPiF) / 180.0 + static_cast<double>(kHalfPiF);
    } else if (outKey == F::S_Scale2) {
        result = (static_cast<double>(t) + 1.0) * value;
    } else {
        result = static_cast<double>(t) + value;
    }
    SetupDoubleValue(outKey, outID, result);
}

// Adds the amount, unlike the stretch in calculateDynamicTriggering, which is multiplied by 1 plus
// the amount.
void ETEffect_10_0_1_lightBase::calculateDynamicTriggeringVector(const orvik::Vector4& point,
                                                                 const orvik::Vector4& value, std::int32_t detlaID,
                                                                 const std::string& outKey, std::int32_t outID) {
    const float t = dynamicTriggering(point);
    const orvik::Vector4 d = GetMatVector(detlaID);
    SetupVector4Value(outKey, outID, orvik::Vector4(value.x + t * d.x, value.y + t * d.y, value.z, value.w));
}

void ETEffect_10_0_1_lightBase::calculateUIpoints(const orvik::Vector4& center, const orvik::Vector4& lightSource) {
    UIpointsDict->Set("center", light_axis::IntoZone(effectZone, center));
    UIpointsDict->Set("lightSource", light_axis::IntoZone(effectZone, lightSource));
}

// Each of these five accessors looks its child up by key in this effect's cache. The children are
// reused, so the output steps call SetupParams before each DoBlit.
std::shared_ptr<ETEffect_2_999_0_blend> ETEffect_10_0_1_lightBase::EffectBlend() {
    return ETCachedChildAs<ETEffect_2_999_0_blend>(*this, "2_999_0");
}
std::shared_ptr<ETEffect_2_60_0_mask> ETEffect_10_0_1_lightBase::EffectMask() {
    return ETCachedChildAs<ETEffect_2_60_0_mask>(*this, "2_60_0");
}
std::shared_ptr<ETEffect_2_3_0_unMult> ETEffect_10_0_1_lightBase::EffectUnMult() {
    return ETCachedChildAs<ETEffect_2_3_0_unMult>(*this, "2_3_0");
}
std::shared_ptr<ETEffect_0_100_0_showPoints> ETEffect_10_0_1_lightBase::EffectShowPoints() {
    return ETCachedChildAs<ETEffect_0_100_0_showPoints>(*this, "0_100_0");
}
std::shared_ptr<ETEffect_0_100_1_showPoints> ETEffect_10_0_1_lightBase::EffectShowPoints1() {
    return ETCachedChildAs<ETEffect_0_100_1_showPoints>(*this, "0_100_1");
}

// Needs a layer for mode 0 and for sized handles, where its size is read. A temporary supplied by
// the caller in onBlack stays the caller's to release.
void ETEffect_10_0_1_lightBase::OutputByMode(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                             const LightOutput& steps) {
    const std::int32_t mode = GetMatInteger(F::P_Mode);
    TexturePtr bottom = steps.layer;
    RenderTexturePtr ownOnBlack;
    if (mode == 0) {
        // The layer on black goes into a temporary that becomes the blend's bottom; the layer's
        // own texture (which may be the host's input) is left as it is.
        RenderTexturePtr target = steps.onBlack;
        if (!target) {
            ownOnBlack = GetTemporary(steps.layer->width(), steps.layer->height(), 0,
                                      orvik::gpu::RenderTextureFormat::Default, RenderTextureReadWrite::Default, 1,
                                      false);
            target = ownOnBlack;
        }
        SetupUrlInputValue(F::S_InputTex, F::P_InputTex, steps.layer, "");
        // The qualified call draws pass 0 of the shader directly. An unqualified DoBlit would
        // enter the derived effect's override, which itself ends in OutputByMode, and recurse.
        ETEffect::DoBlit(rfi, nrfi, target, 0);
        bottom = target;
    }
    if (mode == 99) {
        const auto unMult = EffectUnMult();
        unMult->SetupParams(steps.light);
        unMult->DoBlit(rfi, nrfi, output, 0);
    } else {
        const auto blend = EffectBlend();
        blend->SetupParams(mode, 1, steps.light, bottom, GetMatFloat(F::P_Opacity));
        blend->DoBlit(rfi, nrfi, output, 0);
    }
    // Released only after the blend has drawn, because until then it is the blend's bottom
    // texture.
    if (ownOnBlack) ReleaseTemporary(ownOnBlack);

    if (ShowUIDots() && GetMatInteger(F::P_ShowPoint) == 1) {
        DrawHandles(rfi, nrfi, output, steps.handleCopy, steps.center, steps.farEnd, steps.sizedHandles, steps.layer);
    }
}

void ETEffect_10_0_1_lightBase::DrawHandles(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                            const RenderTexturePtr& copy, const orvik::Vector4& center,
                                            const orvik::Vector4& farEnd, bool sized, const TexturePtr& layer) {
    // The points pass reads the picture and writes output, and a texture cannot serve as source
    // and target of one draw, so it reads this copy.
    Blit(output, copy);
    // The second point is the far end of the axis, although the table keeps it under
    // "lightSource". The table must be filled before the child is given it.
    calculateUIpoints(center, farEnd);
    if (sized) {
        const auto points = EffectShowPoints1();
        points->SetupParams(copy, UIpointsDict,
                            orvik::Vector4(0, 0, static_cast<float>(layer->width()), static_cast<float>(layer->height())));
        points->DoBlit(rfi, nrfi, output, 0);
    } else {
        const auto points = EffectShowPoints();
        points->SetupParams(copy, UIpointsDict);
        points->DoBlit(rfi, nrfi, output, 0);
    }
}

}  // namespace ET
