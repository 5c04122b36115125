/*
 * Offers curve sampling, merging, point conversion and bounce generation as services that answer
 * JSON text, and exposes them to C callers. A native call enters through a ZRCurve_ function, runs
 * its service inside NativeCall and returns a malloc()ed copy of the answer. The services leave
 * the curve work to ZRAnimationCurveHelper and ZRAnimationCurve and write the result as host
 * keyframes. Failures have two layers: an error caught within a service is logged and answers an
 * empty text, while an exception that leaves the service, or a failed allocation, gives a null
 * pointer.
 */
#include "curves/ZRAnimationNativeHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "common/CallNative.h"
#include "common/NumberText.h"
#include "common/ZRLogger.h"
#include "curves/ValueJson.h"

using ZRCoreRender::Curve::ZRAnimationCurve;
using ZRCoreRender::Curve::ZRAnimationCurveHelper;
using ZRCoreRender::Curve::ZRIndexError;

namespace {

constexpr float kHandleOffset = 0.001f;
constexpr float kPi = 3.1415927f;
constexpr float kE = 2.7182817f;
// At this bound BounceToCurve builds 300000 points, three per key.
constexpr int kMaxBounceKeys = 100000;

void LogServiceError(const char* service, const std::exception& e) {
    ZRLogger::LogError(std::string(service) + " 计算发生错误" + e.what());
}

void LogServiceError(const char* service) {
    ZRLogger::LogError(std::string(service) + " 计算发生错误" + "unknown error");
}

// Runs one service body; failures are logged with the service's name and answer "".
template <class Body>
std::string RunService(const char* service, Body&& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        LogServiceError(service, e);
    } catch (...) {
        // A thrown object that is not a std::exception has no what(), so it is logged with a fixed
        // text.
        LogServiceError(service);
    }
    return std::string();
}

template <class T>
std::string ValueAtTime(std::string_view curveJson, float time) {
    auto keys = std::make_shared<const ZRCoreRender::Curve::ZRKeyFrameArray<T>>(
        ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<T>(curveJson));
    ZRAnimationCurve<T> curve(orvik::WrapMode::Once, orvik::WrapMode::Once);
    curve.UpdateKeyFrames(keys);
    // Must come before front() and back(), which are undefined on an empty array.
    if (keys->empty()) throw ZRIndexError("CalCurveValueByTime: the curve has no keys");
    const float firstTime = keys->front().time;
    const float lastTime = keys->back().time;

    const T v = curve.Evaluate(time);
    // The sample times are held inside the key range, but the handles below keep their full 0.001
    // offset. At time 0 of a curve starting at 0, the in-handle lies at x -0.001 with the value at
    // 0, so it is flat.
    const T before = curve.Evaluate(std::max(firstTime, time - kHandleOffset));
    const T after = curve.Evaluate(std::min(lastTime, time + kHandleOffset));

    constexpr int n = ZRCoreRender::Curve::CurveComponentCount<T>();
    ZRCoreRender::Curve::LocalControlKeyFrame reply;
    reply.time = time;
    for (int c = 0; c < n; ++c) {
        reply.value.push_back(ZRCoreRender::Curve::CurveComponent(v, c));
        reply.inControlPoint.emplace_back(time - kHandleOffset, ZRCoreRender::Curve::CurveComponent(before, c));
        reply.outControlPoint.emplace_back(time + kHandleOffset, ZRCoreRender::Curve::CurveComponent(after, c));
    }
    std::string out;
    ZRCoreRender::Curve::AppendLocalControlKeyFrame(out, reply);
    return out;
}

// Building a string_view from a null pointer is undefined, so null is mapped to an empty view
// first.
std::string_view TextOrEmpty(const char* text) { return text != nullptr ? std::string_view(text) : std::string_view(); }

// A malloc()ed NUL-terminated copy; nullptr only when memory runs out.
char* CopyToNative(const std::string& text) noexcept {
    // The extra byte holds the terminator, so an empty answer is still a non-null one-byte buffer
    // that the caller must release.
    auto* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out == nullptr) return nullptr;
    std::memcpy(out, text.data(), text.size());
    out[text.size()] = '\0';
    return out;
}

// A native entry never lets an exception escape into C code.
template <class Body>
char* NativeCall(Body&& body) noexcept {
    try {
        return CopyToNative(body());
    } catch (...) {
        return nullptr;
    }
}

} // namespace

std::string ZRAnimationNativeHelper::CalCurveValueByTime(std::string_view curveJson, std::string_view valueType, float time) {
    return RunService("CalCurveValueByTime", [&]() -> std::string {
        // Parsed inside the service body so that an exception from a malformed type is logged like
        // any other failure.
        const std::int32_t type = valueType.empty() ? 0 : orvik::NumberText::ParseInt32(valueType);
        switch (type) {
        case 0: return ValueAtTime<float>(curveJson, time);
        case 100: return ValueAtTime<orvik::Vector2>(curveJson, time);
        case 101: return ValueAtTime<orvik::Vector3>(curveJson, time);
        case 102: return ValueAtTime<orvik::Vector4>(curveJson, time);
        default: return std::string();
        }
    });
}

std::string ZRAnimationNativeHelper::CombineCurve(std::string_view curveListJson) {
    return RunService("CombineCurve", [&]() -> std::string {
        const nlohmann::json list = ZRCoreRender::Curve::ParseJsonText(curveListJson, "curve list");
        if (!list.is_array()) {
            throw std::invalid_argument(std::string("curve list: expected a JSON array of curves, found JSON ") +
                                        list.type_name());
        }
        std::vector<KeyFrameArray<float>> curves;
        curves.reserve(list.size());
        for (const auto& entry : list) {
            // A string entry holds a curve as nested JSON text and is parsed a second time; other
            // entries are converted directly. List order decides the component: entry 0 becomes x.
            const auto local = entry.is_string()
                                   ? ZRCoreRender::Curve::ParseLocalControlKeyFrames(entry.get_ref<const std::string&>())
                                   : ZRCoreRender::Curve::LocalControlKeyFramesFromJson(entry);
            curves.push_back(ConvertLocalCurveToZRAnimationCurve<float>(local));
        }
        const auto combined = ZRAnimationCurveHelper::CombineCurves(curves);
        // The variant's active type selects the matching conversion, so the number of host
        // components follows the number of joined curves.
        return std::visit([](const auto& keys) { return ConvertZRAnimationCurveToLocalCurve(keys); }, combined);
    });
}

std::string ZRAnimationNativeHelper::ConvertPointsToCurve(std::string_view pointListJson) {
    std::vector<orvik::Vector2> points;
    // Parsing runs before the other overload enters RunService, so its errors are logged here
    // under the same service name.
    try {
        points = ZRCoreRender::Curve::ParsePointList(pointListJson);
    } catch (const std::exception& e) {
        LogServiceError("ConvertPointsToCurve", e);
        return std::string();
    }
    return ConvertPointsToCurve(points);
}

std::string ZRAnimationNativeHelper::ConvertPointsToCurve(const std::vector<orvik::Vector2>& points) {
    return RunService("ConvertPointsToCurve", [&]() -> std::string {
        const auto curve = ZRAnimationCurveHelper::BezierToAnimationCurve(points);
        return ConvertZRAnimationCurveToLocalCurve(*curve->AllKeyFrames);
    });
}

std::string ZRAnimationNativeHelper::CreateBounceCurveToString(std::string_view mode, float startX, float startY,
                                                               float endX, float endY, float a, float b, float smooth,
                                                               bool clamp) {
    return RunService("CreateBounceCurveToString", [&]() -> std::string {
        const auto curve = BounceToCurve(mode, orvik::Vector2(startX, startY), orvik::Vector3(endX, endY, 0.0f), a, b,
                                         smooth, clamp);
        return ConvertZRAnimationCurveToLocalCurve(*curve->AllKeyFrames);
    });
}

std::shared_ptr<ZRAnimationCurve<float>> ZRAnimationNativeHelper::BounceToCurve(std::string_view mode,
                                                                                orvik::Vector2 start,
                                                                                orvik::Vector3 end, float a, float b,
                                                                                float smooth, bool isClamp) {
    const float ceiling = std::ceil(smooth);
    // Has to precede the cast below, since converting NaN or an out-of-range float to int is
    // undefined. The bound also keeps 3 * n far from overflow.
    if (!std::isfinite(ceiling) || std::fabs(ceiling) > static_cast<float>(kMaxBounceKeys)) {
        throw std::invalid_argument("BounceToCurve: smooth " + orvik::NumberText::FormatShortest(smooth) +
                                    " must be a finite number of at most " + std::to_string(kMaxBounceKeys) + " keys");
    }
    const int n = static_cast<int>(ceiling);
    // The steps + 1 samples plus two padding points make 3n points, hence n keys. For smooth 4
    // that is 9 steps, 10 samples and 12 points, with anchors at samples 0, 3, 6 and 9. The
    // minimum of 1 avoids dividing by zero when n is 1.
    const int steps = std::max(3 * n - 3, 1);
    // The range is stretched by n / smooth, so a fractional smooth runs past end.x: from 0 to 1
    // with smooth 3.5, n is 4 and the last sample lies near 1.143.
    const float dx = (start.x + (end.x - start.x) * (static_cast<float>(n) / smooth) - start.x) / static_cast<float>(steps);

    std::vector<orvik::Vector2> points;
    points.reserve(static_cast<std::size_t>(steps) + 3);
    for (int g = 0; g <= steps; ++g) {
        const float x = start.x + dx * static_cast<float>(g);
        // Linear decay shared by bounce and cyclic. It uses x itself, not the progress from start
        // to end, so moving start.x also shifts the phase and decay of the shape.
        const float h = 1.0f - x * a;
        // Stays 0 for an unrecognised mode, which yields a flat curve instead of an error.
        float y = 0.0f;
        if (mode == "bounce") {
            // The absolute cosine makes the arcs, and once h has decayed to 0 the curve rests at
            // end.y. With a = 1 and b = 1, y is 0 at x = 0 and reaches 1 at x = 0.25, where the
            // cosine is zero.
            y = h > 0.0f ? 1.0f - std::fabs(h * std::cos(2.0f * b * kPi * x)) : end.y;
            if (isClamp) y = std::clamp(y, 0.0f, 1.0f);
        } else if (mode == "elastic") {
            // Simplifies to 1 - cos(15bx) * (1 - x) * e^(-15ax): 0 at x = 0 and 1 at x = 1. It can
            // swing above 1 in between, so the clamp allows values up to 2.
            y = 2.0f * (0.5f - 0.5f * std::cos(15.0f * b * x) * (1.0f - x) * std::pow(kE, -15.0f * a * x));
            if (isClamp) y = std::clamp(y, 0.0f, 2.0f);
        } else if (mode == "cyclic") {
            y = 1.0f - 0.5f * h * (std::cos(2.0f * kPi * b * x) + 1.0f);
            if (isClamp) y = std::clamp(y, 0.0f, 1.0f);
        }
        points.emplace_back(x, y);
    }
    // Doubling the first sample supplies the missing in-handle, which shifts sample 0 into the
    // anchor position of its triple; the doubled last sample completes the final triple. Without
    // the front copy every anchor would be off by one.
    points.insert(points.begin(), points.front());
    points.push_back(points.back());
    return ZRAnimationCurveHelper::BezierToAnimationCurve(points);
}

void ZRAnimationNativeHelper::Initialize() {
    // Argument order matters: the second and third callbacks have the same signature, so swapping
    // them would still compile.
    CallNative::ZRAnimationNativeHelperFunc(&ZRCurve_CalCurveValueByTime, &ZRCurve_CombineCurve,
                                            &ZRCurve_ConvertPointsToCurve, &ZRCurve_CreateBounceCurve);
}

void RegisterCurveNativeCallbacks() { ZRAnimationNativeHelper::Initialize(); }

extern "C" {

char* ZRCurve_CalCurveValueByTime(const char* curve, const char* valueType, float time) {
    return NativeCall([&] { return ZRAnimationNativeHelper::CalCurveValueByTime(TextOrEmpty(curve), TextOrEmpty(valueType), time); });
}

char* ZRCurve_CombineCurve(const char* curveListJson) {
    return NativeCall([&] { return ZRAnimationNativeHelper::CombineCurve(TextOrEmpty(curveListJson)); });
}

char* ZRCurve_ConvertPointsToCurve(const char* curveListJson) {
    return NativeCall([&] { return ZRAnimationNativeHelper::ConvertPointsToCurve(TextOrEmpty(curveListJson)); });
}

char* ZRCurve_CreateBounceCurve(const char* mode, float startX, float startY, float endX, float endY, float a, float b,
                                float smooth, std::int32_t clamp) {
    return NativeCall([&] {
        return ZRAnimationNativeHelper::CreateBounceCurveToString(TextOrEmpty(mode), startX, startY, endX, endY, a, b,
                                                                  smooth, clamp != 0);
    });
}

// Matches the malloc() in CopyToNative. A null pointer is accepted, since free() ignores it.
void ZRCurve_FreeText(char* text) { std::free(text); }

} // extern "C"
