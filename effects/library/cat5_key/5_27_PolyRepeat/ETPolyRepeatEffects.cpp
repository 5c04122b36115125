/*
 * Turns the parameters of a repeated polygon effect into the values its shader draws from, for
 * each blit. DoBlit stores preview size and rotation, has PrepareParams rebuild the corner, side
 * and ring tables, and then calls the base DoBlit, which must come last because it draws with
 * those values. The Setup overrides check or remap parameters on their way in, so PrepareParams
 * reads values that are already mapped. PacksVisibleRings() picks between a table holding just the
 * visible rings and one where ring i keeps slot i. Both registered effects share one parameter
 * schema.
 */
#include "effects/library/cat5_key/5_27_PolyRepeat/ETPolyRepeatEffects.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/ZRLogger.h"
#include "effects/framework/debug/ETDebug.h"
#include "effects/framework/factory/ETEffectRegistration.h"
#include "effects/framework/shaders/ETShaderFactory.h"
#include "effects/framework/support/ETColorHelper.h"
#include "effects/framework/support/ETEffectRVAdapter.h"
#include "effects/framework/support/ETMath.h"

namespace ET {

using PolyF = ETShaderFactory;

namespace {

constexpr float kPolyPi = 3.1415927f;

// The slider ranges are not the limits enforced on incoming values: _Repeat slides to 10, for
// instance, while SetupIntegerValue accepts up to 100.
ETEffectParamList PolyRepeatSchema() {
    ETEffectParamList list;
    auto slider = [](double lo, double hi) { return ETEffect::CreateSliderStyle(lo, hi); };
    ETEffect::AddParamDesc(list, "_InputTex", ETParamType::RetainInput, "", "输入素材");
    ETEffect::AddParamDesc(list, "_Color", ETParamType::Color, "0,0,1,1", "颜色");
    ETEffect::AddParamDesc(list, "_Amount", ETParamType::Int, "3", "边数", slider(3, 20));
    ETEffect::AddParamDesc(list, "_Thickness", ETParamType::Double, "0.1", "粗细", slider(0, 1));
    ETEffect::AddParamDesc(list, "_Offset", ETParamType::Double, "0.5", "切角", slider(0, 1));
    ETEffect::AddParamDesc(list, "_Radius", ETParamType::Double, "0.3", "圆角", slider(0, 0.8));
    ETEffect::AddParamDesc(list, "_Feather", ETParamType::Double, "0.1", "羽化", slider(0, 1));
    ETEffect::AddParamDesc(list, "_Repeat", ETParamType::Int, "5", "密度", slider(0, 10));
    ETEffect::AddParamDesc(list, "_Opacity", ETParamType::Double, "0", "混合程度", slider(0, 1));
    ETEffect::AddParamDesc(list, "_Center", ETParamType::Vector4, "0,0,0,0", "中心点");
    ETEffect::AddParamDesc(list, "_Angle", ETParamType::Double, "0", "角度", slider(-3600, 3600));
    ETEffect::AddParamDesc(list, "_Offset_A", ETParamType::Vector4, "0,0,0,0", "偏移");
    ETEffect::AddParamDesc(list, "_Angle1", ETParamType::Double, "0", "旋转", slider(-3600, 3600));
    ETEffect::AddParamDesc(list, "_XMax", ETParamType::Double, "1", "寿命", slider(0, 2));
    ETEffect::AddParamDesc(list, "_Space", ETParamType::Double, "2", "扩展", slider(0, 10));
    ETEffect::AddParamDesc(list, "_Opacity1", ETParamType::Double, "0.2", "淡出", slider(0, 1));
    ETEffect::AddParamDesc(list, "_Opacity2", ETParamType::Double, "0", "淡入", slider(0, 1));
    ETEffect::AddParamDesc(list, "_Stretch1", ETParamType::Double, "1", "开始宽度", slider(1, 100));
    ETEffect::AddParamDesc(list, "_Stretch2", ETParamType::Double, "1", "结束宽度", slider(1, 100));
    ETEffect::AddParamDesc(list, "_Speed", ETParamType::Double, "1", "速度", slider(0, 10));
    ETEffect::AddParamDesc(list, "_Phase", ETParamType::Double, "0", "初始值", slider(0, 10));
    ETEffect::AddParamDesc(list, "_Intensity1", ETParamType::Double, "0", "发光时长", slider(0, 1));
    ETEffect::AddParamDesc(list, "_Size", ETParamType::Int, "1", "发光数量", slider(0, 10));
    ETEffect::AddParamDesc(list, "_Spread", ETParamType::Double, "0", "发光间隔", slider(0, 5));
    ETEffect::AddParamDesc(list, "_ModeA", ETParamType::Int, "0", "启用发光间隔");
    ETEffect::AddParamDesc(list, "_Frequency", ETParamType::Double, "1", "光效间隔", slider(0, 10));
    ETEffect::AddParamDesc(list, "_Brightness", ETParamType::Double, "0.5", "光效亮度", slider(-1, 1));
    ETEffect::AddParamDesc(list, "_Offset_G", ETParamType::Double, "0", "光效初始值", slider(0, 10));
    ETEffect::AddParamDesc(list, "_WaveSpeed", ETParamType::Double, "1", "光效速度", slider(0, 10));
    ETEffect::AddParamDesc(list, "_Intensity2", ETParamType::Double, "49.5", "梯度", slider(1, 100));
    return list;
}

// The shortest text that reads back as v ("0.81").
std::string PolyNumberText(double v) {
    // The shortest form of a double fits easily in 64 characters, so the conversion cannot run out
    // of room. to_chars writes no terminating zero, hence the string built from a pointer range.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof(buf), v);
    return std::string(buf, res.ptr);
}

std::string PolyLimitMessage(const std::string& key, const char* limit, const std::string& value) {
    return "[外部设置参数错误] " + key + " 不能大于" + limit + "，现在它的值是：" + value;
}

// A glow pulse: lit for `duration` after each of its starts, one every duration + period.
struct PolyPulse {
    // start is the offset of the first start. All three are in the time unit of a ring's age,
    // since they are compared with tg in PrepareParams.
    float duration, start, period;
};

// Rejects rings whose arithmetic broke down, such as a division by a zero scale, and rings past
// the end of their travel, whose opacity comes out negative. It depends on the row order
// PrepareParams uses, so change both together.
bool PolyRingIsDrawable(const orvik::Matrix4x4& m) {
    for (float v : m.m)
        if (!std::isfinite(v)) return false;
    // width, feather, opacity and scale
    return m(1, 0) >= 0.0f && m(1, 1) >= 0.0f && m(1, 2) >= 0.0f && m(1, 3) >= 0.0f;
}

}  // namespace

// The lambdas capture this, so the helpers must not outlive the effect. PrepareParams later asks
// both helpers for the travel at the current frame.
void ETPolyRepeatEffect::InitEffect() {
    _speedHelperOff.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_Speed"); });
    _speedHelperRay.SetupAllKeyFrameValues([this] { return FindParamAllKeyFrameValues<double>("_WaveSpeed"); });
    ETEffect::InitEffect();
}

// Dispatches on the shader ID. The radius is checked but passed on unchanged, while the two
// stretch values are stored already mapped, so readers must not map them again.
void ETPolyRepeatEffect::SetupDoubleValue(const std::string& key, std::int32_t shaderID, double value) {
    if (shaderID == PolyF::P_Radius) {
        // The margin above 0.8 admits a value that went through float, where 0.8 becomes about
        // 0.80000001. The message is built in a lambda, so its text is made just when Assert asks
        // for it.
        ETDebug::Assert(value <= 0.801, [&] { return PolyLimitMessage(key, "0.8", PolyNumberText(value)); });
    } else if (shaderID == PolyF::P_Stretch1 || shaderID == PolyF::P_Stretch2) {
        value = ETMath::MapValue10TimesLinear(value);
    }
    ETEffect::SetupDoubleValue(key, shaderID, value);
}

void ETPolyRepeatEffect::SetupIntegerValue(const std::string& key, std::int32_t shaderID, std::int32_t value) {
    const std::string text = std::to_string(value);
    if (shaderID == PolyF::P_Amount) {
        // Fewer than three sides would break the corner geometry: 0 divides by zero, and 1 or 2
        // give a half angle of 180 or 90 degrees, where the tangent is about zero or huge.
        value = std::max(value, 3);
    } else if (shaderID == PolyF::P_Repeat) {
        ETDebug::Assert(value <= 100, [&] { return PolyLimitMessage(key, "100", text); });
    } else if (shaderID == PolyF::P_XMax) {
        ETDebug::Assert(value <= 2, [&] { return PolyLimitMessage(key, "2", text); });
    } else if (shaderID == PolyF::P_Size) {
        ETDebug::Assert(value <= 10, [&] { return PolyLimitMessage(key, "10", text); });
    }
    ETEffect::SetupIntegerValue(key, shaderID, value);
}

ETRenderStatus ETPolyRepeatEffect::DoBlit(std::int64_t rfi, std::int64_t nrfi, const RenderTexturePtr& output,
                                          std::int32_t /*passIndex*/, const ExtProducer& ext) {
    const ETSizeEntity preview = PreviewSize();
    SetupVector4Value(PolyF::S_PreviewSize, PolyF::P_PreviewSize,
                      orvik::Vector4(0, 0, static_cast<float>(preview.width), static_cast<float>(preview.height)));
    float angle = GetMatFloat(PolyF::P_Angle);
    // Truncation drops the fraction towards zero, so 12.9 becomes 12 and -12.9 becomes -12. In
    // this mode a slowly animated angle therefore moves in whole steps.
    if (PacksVisibleRings()) angle = std::trunc(angle);
    SetupVector4Value(PolyF::S_Rotation, PolyF::P_Rotation, ETEffectRVAdapter::BuildRotateInfo(angle, 0, true));
    PrepareParams(GetMatTexture(PolyF::P_InputTex), nrfi);
    ETEffect::DoBlit(rfi, nrfi, output, 0, ext);
    return ETRenderStatus::Rendered;
}

// Describes the rounded corner as a quadratic Bezier curve, in coordinates where the polygon's
// vertex is the origin. P0 is (0, -l), P2 is the cut point (x, y) on the side, and C is the
// control point. The products stored in the matrix are the parts of the nearest-point cubic that
// do not depend on the pixel.
void ETPolyRepeatEffect::ComputeBezierPoints(const orvik::Vector2& uvInterect, float k, float b, float radian, float co,
                                             float si, float radiusCorner) {
    const float x = uvInterect.x;
    const float y = uvInterect.y - 1.0f;
    // The weight reduces to radiusCorner - 1, which is minus _Radius, so this relies on Lerp
    // extrapolating below 0. With three sides, _Offset 0.5 and _Radius 0.3, y is -0.375 and l is
    // 0.1125.
    const float l = static_cast<float>(ETMath::Lerp(0.0, y, -((1.0f - 2.0f * radiusCorner) * 0.5f + 0.5f)));
    // The control point: the side line (through (x/2, y/2) and (x, y)) meets y = -l.
    const float d = (y / 2 + l) / (y / 2 - y);
    const float cx = x / 2 - (x / 2 - x) * d;
    const float cy = y / 2 - (y / 2 - y) * d;
    const orvik::Vector2 a(x - 2 * cx, y - l - 2 * cy);  // P0 - 2C + P2
    const orvik::Vector2 bb(cx, cy + l);                 // C - P0
    // False when y is 0, which happens when _Offset is 0. The division for d is then 0/0 and the
    // values built from it are NaN, so the flag is computed from l and y alone.
    const bool flag = std::abs(static_cast<double>(-l) - static_cast<double>(y / 2)) * 0.001 <
                      std::abs(static_cast<double>(y));
    orvik::Matrix4x4 m;
    const float rows[4][4] = {{0.0f, -l, cx, cy},
                              {x, y, 3 * (bb.x * a.x + bb.y * a.y), 2 * (bb.x * bb.x + bb.y * bb.y)},
                              {a.x * a.x + a.y * a.y, flag ? 1.0f : 0.0f, k, b},
                              {co, si, radian, 0.0f}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m(r, c) = rows[r][c];
    SetupMatrixValue(PolyF::S_RelatedParameters0, PolyF::P_RelatedParameters0, m);
}

// Works in stages: corner and side tables, ring timing, glow pulses, then one matrix per ring.
// Both tables are reset to full capacity first, so nothing from an earlier frame remains in them.
void ETPolyRepeatEffect::PrepareParams(const TexturePtr& /*input*/, std::int64_t nrfi) {
    const bool packed = PacksVisibleRings();
    // Corner geometry and side rotations.
    int n = GetMatInteger(PolyF::P_Amount);
    // The clamp comes before theta is computed, so the polygon still closes with the reduced side
    // count. The flag limits the log to one entry per effect object.
    if (n > kSideCapacity) {
        if (!sidesNoted_)
            ZRLogger::LogError("多边形边数超出上限 Effect=" + EffectName() + "; _Amount=" + std::to_string(n) +
                               "; drawn=" + std::to_string(kSideCapacity));
        sidesNoted_ = true;
        n = kSideCapacity;
    }
    // Half the angle one side spans: 45 degrees for a square.
    const float theta = kPolyPi / static_cast<float>(n);
    const float s = static_cast<float>(std::sin(static_cast<double>(theta)));
    const float c = static_cast<float>(std::cos(static_cast<double>(theta)));
    const float k = 1.0f / static_cast<float>(std::tan(static_cast<double>(theta)));
    const float o = GetMatFloat(PolyF::P_Offset);
    // A point on the side, sliding from the vertex (0, 1) at o = 0 to the middle of the side at o
    // = 1. For a square, o = 0.5 gives (0.25, 0.75) and o = 1 gives (0.5, 0.5).
    const orvik::Vector2 q(s * c * o, 1.0f - s * s * o);
    // k and b describe the line through q at right angles to the side. For a square with o = 0.5
    // that is y = x + 0.5.
    const float b = q.y - q.x * k;
    ComputeBezierPoints(q, k, b, theta, c, s, 1.0f - GetMatFloat(PolyF::P_Radius));
    sides_.assign(kSideCapacity, orvik::Vector4(0, 0, 0, 0));
    const float sideDegrees = 180.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // The angle is stored negative in radians and positive in degrees. For a square, side 1
        // gets cosine 0, sine -1, -pi/2 and 90.
        const float a = -2.0f * theta * static_cast<float>(i);
        sides_[static_cast<size_t>(i)] =
            orvik::Vector4(std::cos(a), std::sin(a), a, (sideDegrees + sideDegrees) * static_cast<float>(i));
    }
    SetupVectorArrayValue(PolyF::S_RelatedParameters1, PolyF::P_RelatedParameters1, sides_);

    // Ring timing.
    const float xMax = GetMatFloat(PolyF::P_XMax);
    // Can be fractional: a lifetime of 0.5 with 5 repeats gives 2.5, and the ring loop then visits
    // indices 0 to 2.
    const float slots = xMax * static_cast<float>(GetMatInteger(PolyF::P_Repeat));
    if (!packed) SetupDoubleValue(PolyF::S_Number, PolyF::P_Number, slots);
    rings_.assign(kRingCapacity, orvik::Matrix4x4());
    const float t = xMax * GetMatFloat(PolyF::P_Phase) + static_cast<float>(_speedHelperOff.GetParam(nrfi, tpf()));
    // Time between two ring launches, 0.2 for 5 repeats. With slots at 0 this and unit become
    // infinite or NaN, and the slots test before the loop keeps them out of the table.
    const float spacing = xMax / slots;
    const float u = t / spacing;
    const float frac = u - std::floor(u);
    // Progress of the newest ring through its interval. On an exact launch time the loop's strict
    // comparison leaves the new ring out, so the newest one counts as 1 rather than 0. With
    // spacing 0.2, t = 0.5 gives ring ages of 0.5, 1.5 and 2.5 intervals, and t = 0.4 gives 1 and
    // 2.
    const float pf = frac == 0.0f && u > 0.0f ? 1.0f : frac;

    // Glow pulses.
    const float duration = GetMatFloat(PolyF::P_Intensity1);
    const int pulses = GetMatInteger(PolyF::P_Size);
    // With _ModeA at 0 the pulses follow one another without a gap; otherwise _Spread separates
    // their starts.
    const float step = GetMatInteger(PolyF::P_ModeA) == 0 ? duration : GetMatFloat(PolyF::P_Spread);
    // Makes _Frequency the dark gap after the last pulse. Three back-to-back pulses of 0.2 with
    // _Frequency 1 give a period of 1.4, so the cycle is 1.6 long and lit for the first 0.6.
    const float period = step * static_cast<float>(pulses - 1) + GetMatFloat(PolyF::P_Frequency);
    std::vector<PolyPulse> pulseList;
    for (int i = 0; i < pulses; ++i) pulseList.push_back({duration, step * static_cast<float>(i), period});
    const double gamma = ETMath::MapValue10TimesLinear(GetMatFloat(PolyF::P_Intensity2));
    const orvik::Color color = GetMatColor(PolyF::P_Color);
    const orvik::Vector3 hsl = ETColorHelper::CGRGB_to_HSL(orvik::Vector4(color.r, color.g, color.b, color.a));
    const float brightness = GetMatFloat(PolyF::P_Brightness);
    const float glowBase = duration * GetMatFloat(PolyF::P_Offset_G) +
                           static_cast<float>(_speedHelperRay.GetParam(nrfi, tpf()));

    // Ring constants.
    const float kUnit = packed ? 0.00092593f : 0.0009259259f;
    const float total = GetMatFloat(PolyF::P_Space) * 1000.0f * kUnit;
    const float unit = total / slots;
    const float widthBase = GetMatFloat(PolyF::P_Thickness) * 200.0f * kUnit;
    const float featherBase = GetMatFloat(PolyF::P_Feather) * 0.37037036f * 0.2f;
    const float fadeInLen = total * GetMatFloat(PolyF::P_Opacity2);
    const float fadeOutLen = total * GetMatFloat(PolyF::P_Opacity1);
    const double stretch1 = GetMatFloat(PolyF::P_Stretch1), stretch2 = GetMatFloat(PolyF::P_Stretch2);
    const float turnPerRing = GetMatFloat(PolyF::P_Angle1);
    const orvik::Vector4 offsetA = GetMatVector(PolyF::P_Offset_A);

    int written = 0;
    if (slots > 0.0f) {
        // Ring 0 is the newest and smallest, and a ring moves up one index at each launch. The
        // second condition leaves out rings that have not been launched yet.
        for (int i = 0; static_cast<float>(i) < slots && t > spacing * static_cast<float>(i); ++i) {
            // More rings than the table holds: the table is drawn full (noted once per effect).
            auto tableFull = [&] {
                if (!ringsNoted_)
                    ZRLogger::LogError("多边形重复环数超出上限 Effect=" + EffectName() + "; slots=" +
                                       PolyNumberText(slots) + "; drawn=" + std::to_string(kRingCapacity));
                ringsNoted_ = true;
            };
            // Here the index is the slot, so it must stay below the capacity. The packed layout
            // counts written rings instead, because skipped rings take no room.
            if (!packed && i >= kRingCapacity) {
                tableFull();
                break;
            }
            // Age in launch intervals. It stays continuous when a ring moves to the next index, so
            // rotation, scale and width do not jump.
            const float fp = pf + static_cast<float>(i);
            const orvik::Vector4 turn = ETEffectRVAdapter::BuildRotateInfo(turnPerRing * fp * 0.25f, 0, true);
            const float p = unit * fp;
            // Width is relative to the ring's own scale: w * p equals widthBase times the stretch
            // factor, so a growing ring does not thicken by itself.
            const float w = widthBase * (1.0f / p) *
                            static_cast<float>(ETMath::MapValue(0, total, p, stretch1, stretch2));
            // Below a width of 0.001 the feather shrinks in proportion, so a width of 0.0005
            // halves it.
            const float tf = w < 0.001f ? (packed ? w * 1000.0f : w / 0.001f) : 1.0f;
            const float f = featherBase * (1.0f / p) * tf;
            float alpha = p < fadeInLen ? p / fadeInLen : 1.0f;
            // The lower of the two fades wins. Past total the result is negative, or minus
            // infinity without a fade-out length, and both layouts drop such a ring.
            if (p > total - fadeOutLen) alpha = std::min((total - p) / fadeOutLen, alpha);

            // Glow time minus the ring's age, so the glow starts at the newest ring and travels
            // outwards. The small addition lights a ring exactly at the front, because the
            // comparisons below are strict.
            const float tg = glowBase - (spacing * pf + spacing * static_cast<float>(i)) + 0.0001f;
            float g = 0.0f;
            if (duration > 0.0f && brightness > 0.0f && tg > 0.0f) {
                for (const PolyPulse& pulse : pulseList) {
                    // A pulse that never advances (no length and no period) never reaches tg.
                    if (!(pulse.duration + pulse.period > 0.0f)) continue;
                    // Advances to the first start at or after tg; one period before it is the end
                    // of the previous pulse. With duration 0.2, period 1.4 and tg 1.7, start goes
                    // from 0 to 3.2, leaving 0.1 of the pulse, a ratio of 0.5. The ratio falls
                    // from 1 to 0 over a pulse before the power is applied.
                    float start = pulse.start;
                    while (start < tg) start = start + pulse.duration + pulse.period;
                    if (start - pulse.period - tg >= 0.0f)
                        g = std::max(static_cast<float>(std::pow(
                                         static_cast<double>((start - pulse.period - tg) / pulse.duration), gamma)),
                                     g);
                }
            }
            orvik::Vector3 rgb(color.r, color.g, color.b);
            if (g > 0.0f) {
                g = brightness * g;
                // Moves lightness towards white by the fraction g: lightness 0.5 with g 0.25 gives
                // 0.625. Hue and saturation stay the same.
                rgb = ETColorHelper::CGHSL_to_RGB(orvik::Vector3(hsl.x, hsl.y, hsl.z + (1.0f - hsl.z) * g));
            }

            orvik::Matrix4x4 m;
            const float rows[4][4] = {{turn.x, turn.y, turn.z, turn.w},
                                      {w, f, alpha, p},
                                      {offsetA.x, offsetA.y, g, packed ? 1.0f / p : 0.0f},
                                      {rgb.x, rgb.y, rgb.z, color.a}};
            for (int r = 0; r < 4; ++r)
                for (int col = 0; col < 4; ++col) m(r, col) = rows[r][col];
            if (packed) {
                // NaN fails these comparisons, so broken rings are dropped here without a separate
                // finite check.
                if (w > 0.0009f && p > 0.0009f && alpha > 0.001f) {
                    // Tested just before a write, so a table filled exactly to capacity is not
                    // reported. The lambda cannot leave the loop itself, hence the break after it.
                    if (written >= kRingCapacity) {
                        tableFull();
                        break;
                    }
                    rings_[static_cast<size_t>(written++)] = m;
                }
            } else if (PolyRingIsDrawable(m)) {
                // Skipped rings leave a hole instead of moving later ones down, which matches the
                // slot count uploaded earlier.
                rings_[static_cast<size_t>(i)] = m;
            }  // else the slot stays empty (all zero), which the shader skips
        }
    }
    // Runs even when the loop was skipped, so the count goes back to 0 and no ring from an earlier
    // frame is still counted.
    if (packed) SetupIntegerValue(PolyF::S_Number, PolyF::P_Number, written);
    SetupMatrixArrayValue(PolyF::S_ParamData, PolyF::P_ParamData, rings_);
}

// ---- the keys ------------------------------------------------------------------------------------

std::string ETEffect_5_27_0_PolyRepeat::GetEffectDescription() { return "<5_27_0>[多边形重复]"; }
std::int32_t ETEffect_5_27_0_PolyRepeat::GetVersion() { return 20231125; }
// Both effects return the same schema, so a changed default or range there affects both.
ETEffectParamList ETEffect_5_27_0_PolyRepeat::GetParameters() { return PolyRepeatSchema(); }

std::string ETEffect_5_27_1_PolyRepeat::GetEffectDescription() { return "<5_27_1>[多边形重复]"; }
std::int32_t ETEffect_5_27_1_PolyRepeat::GetVersion() { return 20240409; }
ETEffectParamList ETEffect_5_27_1_PolyRepeat::GetParameters() { return PolyRepeatSchema(); }

ET_REGISTER_EFFECT(ETEffect_5_27_0_PolyRepeat);
ET_REGISTER_EFFECT(ETEffect_5_27_1_PolyRepeat);

}  // namespace ET
