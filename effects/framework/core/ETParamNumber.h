#pragma once
// The one conversion of effect parameter numbers.
//
// Every number an effect parameter takes (a value given to an effect, a package's value text, a
// real-valued keyframe the host reports) passes through here before an effect computes with it:
//   - a value that is not finite (NaN, ±infinity; any component of a colour or 4-vector) is
//     refused: the effect's next render fails naming the effect key, the parameter and the value
//     (a keyframe that is not finite is left out of the keyframes the effect reads, and logged);
//   - a finite value is held to ±kParamNumberLimit (each component of a colour or 4-vector too).
// The limit lies far beyond every slider of the library (the widest reaches 7200), so values an
// editor can give are unchanged, while integer arithmetic on one parameter (a radius times a few,
// a count plus a margin, a float taken to an int) stays inside 32 bits. A product of two
// parameters can still leave it: an effect that multiplies them bounds the product itself.
#include <cstdint>
#include <optional>
#include <string>

#include "effects/framework/core/ETEffectParamEntity.h"

namespace ET {

inline constexpr double kParamNumberLimit = 1000000.0;

// v held to ±kParamNumberLimit; none when v is not finite.
std::optional<double> BoundedParamNumber(double v);

// The Int value of a real number: held to the limit, then rounded half to even; none when v
// is not finite.
std::optional<std::int32_t> BoundedParamInt(double v);

// Holds the numbers of value to the limit in place. False (value unchanged) when a number of it
// is not finite; texts, textures and none are left as they are.
bool BoundParamValue(ETParamValue& value);

// Loop counts. A parameter whose key names one (_Iterations, _Quality, _SampleRange, _Count,
// _NumberDrips, and an Int _Amount, a number of copies; radii are not held, since several effects
// scale theirs with the output size) and whose schema gives a slider is held to kLoopCapFactor
// times the slider's maximum (when that maximum is above zero): the work of such an effect grows
// with the value, and ten times what an editor can set keeps every value a package means while one
// frame stays short.
inline constexpr double kLoopCapFactor = 10.0;
bool IsLoopCountKey(const std::string& key, bool isInt);
double HeldLoopCount(const std::string& key, const ETEffectParamStyle* style, double v);
std::int32_t HeldLoopCount(const std::string& key, const ETEffectParamStyle* style, std::int32_t v);

// The refusal of a value that is not finite:
// "效果 key=<effect> paramKey=<param> paramValue=<value>: the value is not a finite number".
std::string NonFiniteParamMessage(const std::string& effectKey, const std::string& paramKey, const ETParamValue& value);
// The same for a keyframe: "... paramValue=<value> at frame <index>: the value is not a finite
// number; the keyframe is left out".
std::string NonFiniteKeyFrameMessage(const std::string& effectKey, const std::string& paramKey, double value,
                                     std::int64_t frame);

}  // namespace ET
