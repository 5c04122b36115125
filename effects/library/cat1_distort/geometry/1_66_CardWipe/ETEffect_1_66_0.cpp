/*
 * Flips a grid of cards from the input picture to the layer input in one shader pass, seen through
 * a perspective camera. DoBlit binds the back texture and packs the output size with the camera
 * distance before the base class draws. The static camera helpers keep no state and work purely on
 * their arguments, following the same convention of a camera on the negative z side.
 */
#include "effects/library/cat1_distort/geometry/1_66_CardWipe/ETEffect_1_66_0.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"

namespace ET {

std::string ETEffect_1_66_0_CardWipe梯度翻转::GetEffectDescription() { return "<1_66_0>[AE][梯度翻转]"; }
std::int32_t ETEffect_1_66_0_CardWipe梯度翻转::GetVersion() { return 20240913; }

ETEffectParamList ETEffect_1_66_0_CardWipe梯度翻转::GetParameters() {
    using Items = std::vector<std::pair<std::string, std::string>>;
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Progress", ETParamType::Double, "0", "过渡", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ProgressA", ETParamType::Double, "0", "过渡宽度", CreateSliderStyle(0, 1));
    // x counts columns and y rows: (4, 2) on a 16x16 output makes cards 4 pixels wide and 8 high.
    AddParamDesc(list, "_Amount", ETParamType::Vector4, "1,1,0,0", "数量");
    AddParamDesc(list, "_Scale", ETParamType::Double, "1", "卡片大小", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_RotationX", ETParamType::Int, "0", "翻转轴", CreateListStyle(Items{{"X", "0"}, {"Y", "1"}, {"随机", "2"}}));
    AddParamDesc(list, "_Invert", ETParamType::Int, "0", "反转", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Random", ETParamType::Double, "0", "随机", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Seed", ETParamType::Double, "0", "种子", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_StepSize", ETParamType::Double, "1", "大小", CreateSliderStyle(0, 2));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0,0", "拉伸");
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-360, 360));
    // In fractions of the picture: x = 0.25 on a 16 pixel wide output shifts the cards 4 pixels to
    // the right.
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0,0,0,0", "偏移");
    AddParamDesc(list, "_MotionTileCount", ETParamType::Int, "0", "纹理拼贴",
                 CreateListStyle(Items{{"平铺", "1"}, {"镜像", "2"}, {"无", "3"}}));
    return list;
}

ETRenderStatus ETEffect_1_66_0_CardWipe梯度翻转::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                       std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = ETShaderFactory;
    // Fetched and checked on each draw, before any property is set, so a missing back picture
    // fails without touching the output.
    const TexturePtr layerInput = GetLayerInputTexture();
    if (!layerInput) throw std::runtime_error("置换图 GetLayerInputTexture 获取到 null");
    SetupUrlInputValue(F::S_InputTexTransform, F::P_InputTexTransform, layerInput, "");
    const float w = static_cast<float>(output->width()), h = static_cast<float>(output->height());
    // z is the distance at which a 30 degree vertical field of view spans the output height: h /
    // (2 tan 15°), with 0.2679492 = tan 15°. The two minus signs cancel, so 1080 gives 540 /
    // 0.2679492 = 2015.305. Width has no influence.
    SetupVector4Value(F::S_Size, F::P_Size, orvik::Vector4(w, h, (h * -0.5f) / -0.2679492f, 0));
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

// fov is the full vertical angle in degrees; 0.017453292 is pi / 180. The result is a negative z
// position, not a length: 90 degrees and height 50 give -25. fov must not be 0, where the tangent
// vanishes.
float ETEffect_1_66_0_CardWipe梯度翻转::GetLookAtDistance(float fov, const orvik::Vector2& viewportSize) {
    return -0.5f * viewportSize.y / std::tan(fov * 0.5f * 0.017453292f);
}

orvik::Matrix4x4 ETEffect_1_66_0_CardWipe梯度翻转::CalculateViewMatrix(const orvik::Vector3& cameraPosition,
                                                                       const orvik::Quaternion& cameraRotation) {
    // The translation applies first, then the inverse turn. For a camera at (0, 0, -10) turned 90
    // degrees about y, the origin becomes (0, 0, 10) and then (-10, 0, 0). Swapping the factors
    // would leave it at (0, 0, 10).
    return orvik::Matrix4x4::Rotate(orvik::Quaternion::Inverse(cameraRotation)) *
           orvik::Matrix4x4::Translate(orvik::Vector3(-cameraPosition.x, -cameraPosition.y, -cameraPosition.z));
}

orvik::Vector2 ETEffect_1_66_0_CardWipe梯度翻转::WorldToScreenPoint(const orvik::Vector3& point, const orvik::Matrix4x4& mvp,
                                                                    const orvik::Vector2& outputSize) {
    const orvik::Vector4 c = mvp * orvik::Vector4(point.x, point.y, point.z, 1);
    // Dividing by w gives -1..1, and y is flipped because pixel rows count downwards. With c = (1,
    // 1, 0, 2) and 100x50 the result is (75, 12.5). c.w must not be 0.
    return {outputSize.x * (c.x / c.w + 1) * 0.5f, outputSize.y * (1 - c.y / c.w) * 0.5f};
}

orvik::Vector3 ETEffect_1_66_0_CardWipe梯度翻转::ScreenToWorldPoint(const orvik::Vector2& screenPoint,
                                                                    const orvik::Matrix4x4& mvp,
                                                                    const orvik::Matrix4x4& model,
                                                                    const orvik::Vector2& outputSize) {
    // Undoes the pixel mapping above, with depth fixed at 0, so a point that was projected from
    // another depth does not come back.
    const orvik::Vector4 n(2 * screenPoint.x / outputSize.x - 1, 1 - 2 * screenPoint.y / outputSize.y, 0, 1);
    // Multiplying by the inverse model strips it from mvp, leaving view and projection to invert;
    // both matrices must be invertible. The last step then moves the point into the model's own
    // space: the screen centre with mvp and model both a shift by (5, 0, 0) gives (-5, 0, 0).
    const orvik::Vector4 v = (mvp * model.inverse()).inverse() * n;
    return model.inverse().MultiplyPoint(orvik::Vector3(v.x / v.w, v.y / v.w, v.z / v.w));
}

ET_REGISTER_EFFECT(ETEffect_1_66_0_CardWipe梯度翻转);

}  // namespace ET
