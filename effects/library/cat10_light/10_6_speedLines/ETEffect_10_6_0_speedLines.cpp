/*
 * Draws a set of streaks whose random pattern holds still for a slot of time and then jumps to
 * another. TimeSlot turns the frame into a slot number, PrepareEffectZone turns slot and seed into
 * one random number per line and uploads a record for each, and DoBlit lays the drawn lines into
 * the output with pass 2. The random numbers come from GetrValue, which keeps them in rValues, so
 * a given key yields the same number on every frame.
 */
#include "effects/library/cat10_light/10_6_speedLines/ETEffect_10_6_0_speedLines.h"

#include <algorithm>
#include <cmath>

#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

namespace {
using F = ETShaderFactory;
using LineItems = std::vector<std::pair<std::string, std::string>>;
// The noise table repeats every 65535 bytes (readRandom11 reads byte x mod 65535).
constexpr std::int64_t kNoisePeriod = 65535;
}  // namespace

std::string ETEffect_10_6_0_speedLines::GetEffectDescription() { return "<10_6_0>[速度线]"; }

std::int32_t ETEffect_10_6_0_speedLines::GetVersion() { return 20230817; }

// The list starts empty instead of extending the light base's, so each setting this effect offers
// has its own row here.
ETEffectParamList ETEffect_10_6_0_speedLines::GetParameters() {
    ETEffectParamList list;
    AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入");
    AddParamDesc(list, "_Color", ETParamType::Color, "0.0, 0.0, 0.0, 1.0", "颜色");
    // The slider ends at 200, but PrepareEffectZone still passes the value through StreakCount
    // with kMaxLines before using it as a loop bound.
    AddParamDesc(list, "_Amount", ETParamType::Int, "50", "数量", CreateSliderStyle(1, 200));
    AddParamDesc(list, "_Frequency", ETParamType::Double, "0.5", "频率", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Scale", ETParamType::Double, "3", "大小", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Offset", ETParamType::Vector4, "0.0,0.0,0.0,0.0", "偏移");
    AddParamDesc(list, "_Offset_A", ETParamType::Double, "0.1", "扩散", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomOffset", ETParamType::Double, "0.5", "扩散", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Mode", ETParamType::Int, "0", "混合模式",
                 CreateListStyle(LineItems{{"正常", "0"}, {"相加", "20"}, {"滤色", "22"}}));
    AddParamDesc(list, "_Opacity1", ETParamType::Double, "1", "混合程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Thickness", ETParamType::Double, "2", "厚度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Width", ETParamType::Double, "2", "长度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Space", ETParamType::Double, "100", "空间", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Angle", ETParamType::Double, "0", "旋转", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Length", ETParamType::Double, "0", "距离", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Anchor", ETParamType::Vector4, "0.5,0.5,0.0,0.0", "中心点");
    AddParamDesc(list, "_Brightness", ETParamType::Double, "1", "亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_GlowColors", ETParamType::Color, "1.0, 1.0, 1.0, 1.0", "颜色");
    AddParamDesc(list, "_Brightness0", ETParamType::Double, "1", "亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Type", ETParamType::Int, "0", "颜色模式", CreateListStyle(LineItems{{"单色", "0"}, {"光谱", "1"}}));
    AddParamDesc(list, "_Density", ETParamType::Double, "2.0", "光谱密度", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Phase", ETParamType::Double, "0.0", "光谱相位", CreateSliderStyle(-100, 100));
    AddParamDesc(list, "_Stretch", ETParamType::Vector4, "1,1,0.0,0.0", "拉伸");
    AddParamDesc(list, "_Rotation", ETParamType::Double, "0.0", "角度", CreateSliderStyle(0, 360));
    AddParamDesc(list, "_Distance", ETParamType::Double, "0.0", "距离", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Opacity", ETParamType::Double, "1.0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Intensity", ETParamType::Double, "0", "程度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Feather", ETParamType::Double, "0", "羽化", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Rotation1", ETParamType::Double, "0", "旋转", CreateSliderStyle(-360, 360));
    AddParamDesc(list, "_Options", ETParamType::Int, "0", "渐变类型", CreateListStyle(LineItems{{"边缘", "0"}, {"中心", "1"}}));
    AddParamDesc(list, "_Brightness3", ETParamType::Double, "0", "亮度", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Scale3", ETParamType::Double, "0", "大小", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Stretch3", ETParamType::Vector4, "0.0,0.0,0.0,0.0", "拉伸");
    AddParamDesc(list, "_Rotation3", ETParamType::Double, "0", "旋转", CreateSliderStyle(-1, 1));
    AddParamDesc(list, "_Range", ETParamType::Double, "0.5", "范围", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_ShowPoint", ETParamType::Int, "1", "显示锚点", CreateListStyle(LineItems{{"显示", "1"}, {"隐藏", "0"}}));
    AddParamDesc(list, "_Style", ETParamType::Int, "0", "类型", CreateListStyle(LineItems{{"放射状", "0"}, {"针状", "1"}}));
    AddParamDesc(list, "_OpacityS", ETParamType::Double, "1", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Random", ETParamType::Double, "1", "随机度", CreateSliderStyle(0, 1));
    // An integer here, unlike the hoop's and ring's seed, as it is added to the whole-number key
    // that GetrValue looks up.
    AddParamDesc(list, "_Seed", ETParamType::Int, "0", "随机种子", CreateSliderStyle(0, 1000));
    AddParamDesc(list, "_RandomBightness", ETParamType::Double, "0", "亮度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomLength", ETParamType::Double, "1", "长度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomThickness", ETParamType::Double, "1", "厚度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomSpace", ETParamType::Double, "1", "空间", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_RandomOpacity", ETParamType::Double, "0", "不透明度", CreateSliderStyle(0, 1));
    AddParamDesc(list, "_Offset_R", ETParamType::Double, "4", "起点偏移", CreateSliderStyle(0, 10));
    AddParamDesc(list, "_Fade", ETParamType::Int, "10", "渐变梯度", CreateSliderStyle(1, 20));
    AddParamDesc(list, "_OpacityH", ETParamType::Double, "0.5", "过度程度", CreateSliderStyle(0, 1));
    return list;
}

void ETEffect_10_6_0_speedLines::InitEffect() {
    // TimeSlot takes its elapsed time from this helper, so it gets its value during
    // initialisation, before any frame asks for a slot.
    _speedHelperNormalize.SetupValue(1.0);
    ETLightStreakEffect::InitEffect();
}

double ETEffect_10_6_0_speedLines::GetrValue(std::int64_t i, std::int64_t seed) {
    const std::int64_t key = i + seed;
    const auto hit = rValues.find(key);
    if (hit != rValues.end()) return hit->second;
    // key x 255 reduced to the table's period, kept non-negative: the byte the read of the full
    // product would give, without overflowing the 32-bit index.
    std::int64_t index = (key % kNoisePeriod) * 255 % kNoisePeriod;
    // The C++ remainder takes the sign of the dividend: key -1 gives -255, which becomes 65280.
    if (index < 0) index += kNoisePeriod;
    const double value = ETMath::readRandom11(static_cast<int>(index));
    rValues.emplace(key, value);
    return value;
}

std::int64_t ETEffect_10_6_0_speedLines::TimeSlot(std::int64_t nrfi) {
    const double elapsed = _speedHelperNormalize.GetParam(nrfi, tpf());
    // A higher frequency shortens the slot: 0.5 gives a length of 0.5, so an elapsed 1.2 falls in
    // slot 2. The floor of 0.001 keeps the division below valid when the frequency reaches 1.
    const double slotLength = std::max(1.0 - static_cast<double>(GetMatFloat(F::P_Frequency)), 0.001);
    const double slot = elapsed / slotLength;
    // Without a frame rate the elapsed time is not a number (0 x infinity): the first slot.
    if (!std::isfinite(slot)) return 0;
    // The cast drops the fraction. It has to follow the finite check, since converting a NaN or an
    // infinity to an integer is undefined.
    return static_cast<std::int64_t>(slot);
}

void ETEffect_10_6_0_speedLines::PrepareEffectZone(std::int64_t nrfi) {
    const std::int32_t n = StreakCount(GetMatInteger(F::P_Amount), kMaxLines);
    const orvik::Vector4 lightPoint = GetMatVector(F::P_Anchor1);
    const float startOffset = GetMatFloat(F::P_Offset_R);

    const std::int64_t slot = TimeSlot(nrfi);
    const double base = GetrValue(0, slot);
    // The slot's own random number picks where the run of keys starts. In slot 3 with a base of
    // 0.5, c is 15 and line i reads key 15 + _seed + i; in slot 0, c is 0 and the seed alone
    // decides. Frames within one slot get the same c, which keeps the pattern still.
    const auto c = static_cast<std::int64_t>(base * static_cast<double>(slot * 10));

    // Shared by all lines; a _ratioBright of 0.5 leaves _brightness0 unchanged.
    const float value = _brightness0 * (_ratioBright * 2.0f);
    for (std::int32_t i = 0; i < n; ++i) {
        const float h = static_cast<float>(GetrValue(i, c + _seed));
        StreakInput in;
        in.index = i;
        in.count = n;
        in.random = h;
        in.value = value;
        // Scatters the offset around _offseto in proportion to it, so a zero offset stays zero.
        // With _offseto 0.1, _randOffset 0.5, _rand 1 and h 0.75 the result is 0.1 + 0.5 x (0.5 x
        // 0.1) = 0.125; h 0.5 gives exactly 0.1.
        in.offset = _offseto + _randOffset * (_rand * ((2.0f * h - 1.0f) * _offseto));
        in.lightPoint = lightPoint;
        in.startOffset = startOffset;
        in.saturation = 0.0f;
        in.thickness = _think;
        _configs[static_cast<std::size_t>(i)] = BuildStreakRecord(in);
    }
    // The loop fills records 0 to n - 1 only, while _configs is handed over whole.
    SetupMatrixArrayValue(F::S_ParamData, F::P_ParamData, _configs);
}

ETRenderStatus ETEffect_10_6_0_speedLines::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                                  std::int32_t /*passIndex*/, const ExtProducer& /*ext*/) {
    const StreakFrame frame = DrawStreaks(rfi, nrfi, kMaxLines);

    SetupUrlInputValue(F::S_InputTex1, F::P_InputTex1, frame.lines, "");
    // The qualified call runs the base version; an unqualified one would come back into this
    // override and recurse. The lines must be bound first, as this pass combines them with the
    // layer.
    ETEffect::DoBlit(rfi, nrfi, output, 2);

    // Handles need both the host's dots and the effect's own _ShowPoint setting. They come after
    // pass 2 so that it does not paint over them.
    if (ShowUIDots() && GetMatInteger(F::P_ShowPoint) == 1) {
        DrawHandles(rfi, nrfi, output, frame.lines, frame.center, frame.farEnd, false, frame.layer);
    }

    // Released last because both pass 2 and DrawHandles use the lines texture. There is no earlier
    // return, so the release happens whether or not handles were drawn.
    ReleaseTemporary(frame.lines);
    return ETRenderStatus::Rendered;
}

ET_REGISTER_EFFECT(ETEffect_10_6_0_speedLines);

}  // namespace ET
