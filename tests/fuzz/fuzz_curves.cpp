// Fuzz target: host curve JSON and the four curve services the host's native code calls.
//
// The first byte picks what is driven; the rest is split by FuzzedDataProvider:
//   0  ZRCurve_CalCurveValueByTime (curve text, value type, time)
//   1  ZRCurve_CombineCurve (curve list text)
//   2  ZRCurve_ConvertPointsToCurve (point list text)
//   3  ZRCurve_CreateBounceCurve (mode, eight numbers, clamp)
//   4  host curve JSON -> typed keyframes of every type, and typed keyframes -> host JSON
// The C services must never throw and must answer a text (possibly empty).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "curves/ZRAnimationNativeHelper.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_curves: %s\n", what);
    std::abort();
}

void Take(char* answer) {
    if (!answer) Fail("a curve service answered a null text");
    ZRCurve_FreeText(answer);
}

const char* const kValueTypes[] = {"", "0", "100", "101", "102", "1", "-1", "abc"};
const char* const kModes[] = {"bounce", "elastic", "cyclic", "", "other"};

template <class T>
void TypedRoundTrip(const std::string& curve) {
    ZRAnimationNativeHelper::KeyFrameArray<T> keys;
    try {
        keys = ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<T>(curve);
    } catch (const std::exception&) {
        return;  // refused with a reason
    }
    if constexpr (!std::is_same_v<T, double> && !std::is_same_v<T, std::int32_t>) {
        (void)ZRAnimationNativeHelper::ConvertZRAnimationCurveToLocalCurve(keys);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    switch (in.ConsumeIntegralInRange<int>(0, 4)) {
        case 0: {
            const std::string valueType = in.PickValueInArray(kValueTypes);
            const float time = in.ConsumeFloatingPoint<float>();
            const std::string curve = in.ConsumeRemainingBytesAsString();
            Take(ZRCurve_CalCurveValueByTime(curve.c_str(), valueType.c_str(), time));
            break;
        }
        case 1:
            Take(ZRCurve_CombineCurve(in.ConsumeRemainingBytesAsString().c_str()));
            break;
        case 2:
            Take(ZRCurve_ConvertPointsToCurve(in.ConsumeRemainingBytesAsString().c_str()));
            break;
        case 3: {
            const std::string mode = in.PickValueInArray(kModes);
            float v[8];
            for (float& x : v) x = in.ConsumeFloatingPoint<float>();
            const bool clamp = in.ConsumeBool();
            Take(ZRCurve_CreateBounceCurve(mode.c_str(), v[0], v[1], v[2], v[3], v[4], v[5], v[6], clamp ? 1 : 0));
            break;
        }
        default: {
            const std::string curve = in.ConsumeRemainingBytesAsString();
            TypedRoundTrip<float>(curve);
            TypedRoundTrip<double>(curve);
            TypedRoundTrip<std::int32_t>(curve);
            TypedRoundTrip<orvik::Vector2>(curve);
            TypedRoundTrip<orvik::Vector3>(curve);
            TypedRoundTrip<orvik::Vector4>(curve);
            TypedRoundTrip<orvik::Color>(curve);
            break;
        }
    }
    return 0;
}
