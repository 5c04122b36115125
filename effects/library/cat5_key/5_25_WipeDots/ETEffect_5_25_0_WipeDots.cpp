/*
 * Draws a grid of shapes in a single shader pass; the work here is turning user parameters into
 * the values that pass reads. Angles and the period are converted as they arrive, in
 * SetupDoubleValue, while DoBlit derives the grid density and two running offsets just before
 * drawing. Those offsets come from two keyed speeds, each integrated in its own table. DoBlit
 * reads the start offsets from the material and writes the sums back to the same properties, so
 * the plain parameters must be set again before the next draw.
 */
#include "effects/library/cat5_key/5_25_WipeDots/ETEffect_5_25_0_WipeDots.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETEffectRVAdapter.h"

namespace ET {

namespace {
using DotsF = ETShaderFactory;
using DotsItems = std::vector<std::pair<std::string, std::string>>;
}  // namespace

std::string ETEffect_5_25_0_WipeDots::GetEffectDescription() { return "<5_25_0>[阵列]"; }

std::int32_t ETEffect_5_25_0_WipeDots::GetVersion() { return 20231107; }

ETEffectParamList ETEffect_5_25_0_WipeDots::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    AddParamDesc(list, "_Color", ETParamType::Color, "(1, 1, 1, 1)", "颜色");
    AddParamDesc(list, "_BackgroundColor", ETParamType::Color, "(0, 0, 1, 1)", "填充颜色");
    AddParamDesc(list, "_Type", ETParamType::Int, "2", "类型",
                 CreateListStyle(DotsItems{{"圆形", "0"}, {"三角形", "1"}, {"正方形", "2"}, {"五边形", "3"},
                                           {"六边形", "4"}, {"心型", "5"}}));
    AddParamDesc(list, "_Size", ETParamType::Double, "0.5", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0", "相位", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0.2", "羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Reverse", ETParamType::Int, "0", "反转");
    // The values are codes rather than list positions, so reordering the entries must not renumber
    // them.
    AddParamDesc(list, "_BlendMode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(DotsItems{{"正常", "0"}, {"叠加", "30"}, {"正片叠底", "11"}, {"柔光", "31"},
                                           {"相加", "20"}}));
    AddParamDesc(list, "_Stretch1", ETParamType::Double, "0.05", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Angle1", ETParamType::Double, "0", "角度", CreateSliderStyle(-3600, 3600));
    AddParamDesc(list, "_Position1", ETParamType::Vector4, "(0, 0, 0, 0)", "位置");
    AddParamDesc(list, "_Opacity1", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "类型", CreateListStyle(DotsItems{{"径向", "0"}, {"梯度", "1"}}));
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "运动样式",
                 CreateListStyle(DotsItems{{"正弦", "0"}, {"线性递增", "1"}, {"线性递减", "2"}, {"三角", "3"}}));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "1", "程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Smooth", ETParamType::Double, "0.05", "渐变", CreateSliderStyle(0.05, 0.5));
    // The minimum of 0.01 satisfies the check for a positive value in SetupDoubleValue.
    AddParamDesc(list, "_Length", ETParamType::Double, "1", "周期大小", CreateSliderStyle(0.01, 1));
    AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", CreateSliderStyle(-10, 10));
    AddParamDesc(list, "_Offset", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_InputTexNoise", ETParamType::UrlInput, "ET_Noise256.png", "随机纹理");
    AddParamDesc(list, "_RandomSize", ETParamType::Double, "0", "大小", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomAngle", ETParamType::Double, "0", "角度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomColor", ETParamType::Double, "0", "颜色", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomSpread", ETParamType::Double, "0", "速度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomOffset", ETParamType::Double, "0", "初始值", CreateSliderStyle(0, 1));
    return list;
}

// Picks out by ID the parameters whose shader form differs from the user's; the offsets DoBlit
// writes also pass through here and reach the base unchanged.
void ETEffect_5_25_0_WipeDots::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    using F = DotsF;
    if (shaderID == F::P_Angle1) {
        // Only _Rotation1 is written; the early return leaves the raw angle unstored.
        SetupVector4Value(F::S_Rotation1, F::P_Rotation1,
                          ETEffectRVAdapter::BuildRotateInfo(static_cast<float>(value), 0.0f, true));
        return;
    }
    if (shaderID == F::P_Angle) {
        // Degrees become turns with the sign flipped. fmod drops whole turns and keeps the sign,
        // so 450 gives 90 and then -0.25, while -90 gives 0.25.
        ETEffect::SetupDoubleValue(key, shaderID, std::fmod(value, 360.0) / -360.0);
        return;
    }
    if (shaderID == F::P_Length) {
        ETDebug::Assert(value > 0, [] { return std::string("必须大于0"); });
        // The period is passed on as a frequency: 0.25 becomes 4.
        ETEffect::SetupDoubleValue(key, shaderID, 1.0 / value);
        return;
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

ETFrameSpeedTable::SpeedMap ETEffect_5_25_0_WipeDots::GetValue() const { return FindParamAllKeyFrameValues<double>("_Speed"); }

ETFrameSpeedTable::SpeedMap ETEffect_5_25_0_WipeDots::GetValueRandom() const {
    return FindParamAllKeyFrameValues<double>("_RandomSpread");
}

double ETEffect_5_25_0_WipeDots::ComputeOneFrameDisplacement(std::int64_t nrfi) {
    return ETClipFrameDisplacement(speedTable, GetValue(), nrfi, TotalFrame(), tpf(), EffectName() + " _Speed");
}

double ETEffect_5_25_0_WipeDots::ComputeOneFrameDisplacementRandom(std::int64_t nrfi) {
    // This speed has its own table because a table is built from one speed map; the label tells
    // the two apart in errors.
    return ETClipFrameDisplacement(speedTableRandom, GetValueRandom(), nrfi, TotalFrame(), tpf(),
                                   EffectName() + " _RandomSpread");
}

ETRenderStatus ETEffect_5_25_0_WipeDots::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                std::int32_t /*passIndex*/, const ExtProducer& ext) {
    using F = DotsF;
    const TexturePtr input = GetMatTexture(F::P_InputTex);
    if (!input) throw std::runtime_error("dot array 5_25_0: no \"_InputTex\" to size the grid by");
    // Areas are compared in 64 bits so that large sizes do not overflow. Both sides then come from
    // the same texture, which keeps w / h a real aspect ratio; on equal areas the input is used.
    const bool outputSmaller = static_cast<std::int64_t>(output->width()) * output->height() <
                               static_cast<std::int64_t>(input->width()) * input->height();
    const float w = static_cast<float>(outputSmaller ? output->width() : input->width());
    const float h = static_cast<float>(outputSmaller ? output->height() : input->height());

    const float s = GetMatFloat(F::P_Stretch1);
    // w cancels out, leaving 3 / 480 = 0.00625 plus s, so s = 0 still gives a finite n of 160. The
    // default 0.05 gives 17.78; at 1920 x 1080 the second value is 10, and 1920 / 17.78 = 1080 /
    // 10 = 108 pixels, the same step both ways.
    const float n = 1.0f / ((w / 480.0f * 3.0f) / w + s);
    SetupVector4Value(F::S_TileSize, F::P_TileSize, orvik::Vector4(n, n / (w / h), 0.0f, 0.0f));

    const float r0 = GetMatFloat(F::P_RandomOffset);
    const float random = static_cast<float>(ComputeOneFrameDisplacementRandom(nrfi));
    SetupDoubleValue(F::S_RandomOffset, F::P_RandomOffset, r0 + random);

    // The direction follows the current _Speed; zero counts as negative.
    const float sign = GetMatFloat(F::P_Speed) > 0.0f ? 1.0f : -1.0f;
    const float o = GetMatFloat(F::P_Offset);
    const float d = static_cast<float>(ComputeOneFrameDisplacement(nrfi));
    // This equals sign * o + d: d already carries its sign, and the start offset is mirrored with
    // the direction. With o = 0.25 after 15 frames at 30 fps, speed 2 gives 1.25 and speed -2
    // gives -1.25.
    SetupDoubleValue(F::S_Offset, F::P_Offset, sign * (o + sign * d));

    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_5_25_0_WipeDots);

}  // namespace ET
