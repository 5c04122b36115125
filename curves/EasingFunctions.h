/*
 * Declares a stateless set of easing functions that share one signature, so any of them can be
 * stored and called through the same pointer type. A caller either names a function directly or
 * goes from a kind number through a lookup, which must be checked for null before use. The kind
 * numbers double as table indexes, which ties the enum order to the tables in the implementation.
 * The frame duration is the one piece of shared state, and it affects only StepD.
 */
#pragma once
// The easing table: 33 easing kinds, each a pure single-precision function of
// (start, end, value) returning the eased number between start and end, a derivative
// companion for each kind (named with a trailing D), and lookups from a kind number to a
// function pointer. Only Linear, Spring and SpringD clamp the value; every other kind
// extrapolates outside [0, 1].
#include <cstdint>

namespace ZRCoreRender::Curve {

class EasingFunctions {
public:
    // The values run without gaps from 0 to 32 and are used directly as array indexes, so
    // inserting or reordering a kind shifts every later number and has to be repeated in all three
    // lookup tables.
    enum class Ease : std::int32_t {
        EaseInQuad = 0, EaseOutQuad, EaseInOutQuad,
        EaseInCubic, EaseOutCubic, EaseInOutCubic,
        EaseInQuart, EaseOutQuart, EaseInOutQuart,
        EaseInQuint, EaseOutQuint, EaseInOutQuint,
        EaseInSine, EaseOutSine, EaseInOutSine,
        EaseInExpo, EaseOutExpo, EaseInOutExpo,
        EaseInCirc, EaseOutCirc, EaseInOutCirc,
        // These two have no In, Out and InOut variants, so the groups of three stop here: Linear
        // is 21, Spring 22, and the bounce group starts at 23.
        Linear, Spring,
        EaseInBounce, EaseOutBounce, EaseInOutBounce,
        EaseInBack, EaseOutBack, EaseInOutBack,
        EaseInElastic, EaseOutElastic, EaseInOutElastic,
        Step,
    };
    // Sizes the lookup tables and bounds the range check, so it must equal the last enumerator
    // plus one: Step is 32.
    static constexpr int kEaseCount = 33;

    using Function = float (*)(float start, float end, float value);

    // The factor that differentiating 2^x brings out; the exponential slopes use its multiples by
    // 10 and 5.
    static constexpr float NATURAL_LOG_OF_2 = 0.6931472f;

    EasingFunctions() = delete;

    // The function of the kind; nullptr for a number outside 0..32.
    static Function GetEasingFunction(Ease ease) noexcept;
    // Shares the index and range check of GetEasingFunction, so a kind has either both pointers or
    // neither.
    static Function GetEasingFunctionDerivative(Ease ease) noexcept;
    // The kind's name ("EaseInQuad" ... "Step"); nullptr for a number outside 0..32.
    static const char* EaseName(Ease ease) noexcept;

    // StepD divides by the duration of the last rendered frame. The frame loop reports it here
    // (seconds); until it does, 1/30 s is assumed.
    static void SetLastFrameDuration(float seconds) noexcept;
    // Read on every StepD call at 0.5, so the same arguments can give another slope after a new
    // duration has been set.
    static float LastFrameDuration() noexcept;

    static float EaseInQuad(float start, float end, float value);
    static float EaseOutQuad(float start, float end, float value);
    static float EaseInOutQuad(float start, float end, float value);
    static float EaseInCubic(float start, float end, float value);
    static float EaseOutCubic(float start, float end, float value);
    static float EaseInOutCubic(float start, float end, float value);
    static float EaseInQuart(float start, float end, float value);
    static float EaseOutQuart(float start, float end, float value);
    static float EaseInOutQuart(float start, float end, float value);
    static float EaseInQuint(float start, float end, float value);
    static float EaseOutQuint(float start, float end, float value);
    static float EaseInOutQuint(float start, float end, float value);
    static float EaseInSine(float start, float end, float value);
    static float EaseOutSine(float start, float end, float value);
    static float EaseInOutSine(float start, float end, float value);
    // The exponential kinds approach their flat end without reaching it: EaseInExpo(0, 1, 0)
    // returns about 0.00098, not 0.
    static float EaseInExpo(float start, float end, float value);
    static float EaseOutExpo(float start, float end, float value);
    static float EaseInOutExpo(float start, float end, float value);
    // The circular kinds take a square root and give NaN once the value is far enough outside [0,
    // 1]; EaseInCirc and EaseOutCirc do so just past the steep end.
    static float EaseInCirc(float start, float end, float value);
    static float EaseOutCirc(float start, float end, float value);
    static float EaseInOutCirc(float start, float end, float value);
    static float Linear(float start, float end, float value);
    // Overshoots the end before settling, by about 8 percent of the range.
    static float Spring(float start, float end, float value);
    static float EaseInBounce(float start, float end, float value);
    // The base of its group: the In and InOut forms and their slopes are computed from this
    // function and its companion.
    static float EaseOutBounce(float start, float end, float value);
    static float EaseInOutBounce(float start, float end, float value);
    // The back kinds leave the start to end range on purpose of their formula, by about 10 percent
    // for the In and Out forms.
    static float EaseInBack(float start, float end, float value);
    static float EaseOutBack(float start, float end, float value);
    static float EaseInOutBack(float start, float end, float value);
    // The In and Out elastic forms return start at or below 0 and end at or above 1, so they do
    // not extrapolate.
    static float EaseInElastic(float start, float end, float value);
    static float EaseOutElastic(float start, float end, float value);
    static float EaseInOutElastic(float start, float end, float value);
    // Has only the two results start and end, with end from 0.5 upward.
    static float Step(float start, float end, float value);

    // The companions take the same three arguments so that they fit the same pointer type, but
    // they use start and end only through their difference.
    static float EaseInQuadD(float start, float end, float value);
    static float EaseOutQuadD(float start, float end, float value);
    static float EaseInOutQuadD(float start, float end, float value);
    static float EaseInCubicD(float start, float end, float value);
    static float EaseOutCubicD(float start, float end, float value);
    static float EaseInOutCubicD(float start, float end, float value);
    static float EaseInQuartD(float start, float end, float value);
    static float EaseOutQuartD(float start, float end, float value);
    static float EaseInOutQuartD(float start, float end, float value);
    static float EaseInQuintD(float start, float end, float value);
    static float EaseOutQuintD(float start, float end, float value);
    static float EaseInOutQuintD(float start, float end, float value);
    static float EaseInSineD(float start, float end, float value);
    static float EaseOutSineD(float start, float end, float value);
    static float EaseInOutSineD(float start, float end, float value);
    static float EaseInExpoD(float start, float end, float value);
    static float EaseOutExpoD(float start, float end, float value);
    static float EaseInOutExpoD(float start, float end, float value);
    // Infinite at value 1 for a nonzero range, and EaseOutCircD likewise at 0, so code that
    // multiplies or stores these slopes must cope with infinity at an end.
    static float EaseInCircD(float start, float end, float value);
    static float EaseOutCircD(float start, float end, float value);
    static float EaseInOutCircD(float start, float end, float value);
    static float LinearD(float start, float end, float value);
    static float SpringD(float start, float end, float value);
    static float EaseInBounceD(float start, float end, float value);
    static float EaseOutBounceD(float start, float end, float value);
    // Bounce slopes jump at every impact, where the arcs meet in a corner.
    static float EaseInOutBounceD(float start, float end, float value);
    static float EaseInBackD(float start, float end, float value);
    static float EaseOutBackD(float start, float end, float value);
    static float EaseInOutBackD(float start, float end, float value);
    static float EaseInElasticD(float start, float end, float value);
    static float EaseOutElasticD(float start, float end, float value);
    static float EaseInOutElasticD(float start, float end, float value);
    // Nonzero only when value is exactly 0.5.
    static float StepD(float start, float end, float value);
};

} // namespace ZRCoreRender::Curve
