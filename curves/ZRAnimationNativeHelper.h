#pragma once
// The host's curve JSON <-> typed keyframes, and the four curve services the host calls.
//
// Host keyframes carry absolute Bezier handles; typed keyframes carry slopes and weights. A handle
// (hx, hy) beside a key (t, v) is the slope (hy - v) / (hx - t) and the weight
// (hx - t) / |t_neighbour - t|. The services take text and answer text; any failure is logged
// through ZRLogger::LogError as "<service> 计算发生错误" followed by the failure's text, and the
// answer is the empty text.
//
// The services also exist as C functions for the host's native code (ZRCurve_* below), which
// RegisterCurveNativeCallbacks() hands to the host's EngineNativeBridge.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "curves/LocalControlKeyFrame.h"
#include "curves/ZRAnimationCurve.h"
#include "curves/ZRAnimationCurveHelper.h"
#include "platform/math/Vector.h"

class ZRAnimationNativeHelper {
public:
    ZRAnimationNativeHelper() = delete;

    template <class T>
    using KeyFrameArray = ZRCoreRender::Curve::ZRKeyFrameArray<T>;
    using LocalControlKeyFrame = ZRCoreRender::Curve::LocalControlKeyFrame;

    // ---- Host curve JSON -> typed keyframes (Vector4, Vector3, Vector2, Color, double, float, int)

    template <class T>
    static KeyFrameArray<T> ConvertLocalCurveToZRAnimationCurve(std::string_view curveJson) {
        return ConvertLocalCurveToZRAnimationCurve<T>(ZRCoreRender::Curve::ParseLocalControlKeyFrames(curveJson));
    }

    template <class T>
    static KeyFrameArray<T> ConvertLocalCurveToZRAnimationCurve(const std::vector<LocalControlKeyFrame>& list) {
        const int n = HostComponentsIn<T>();
        KeyFrameArray<T> result(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto& k = result[i];
            k.time = list[i].time;
            const auto& values = list[i].value;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                k.value = ZRCoreRender::Curve::CheckedFloatToInt(
                    std::floor(ZRCoreRender::Curve::ElementAt(values, 0, "value", i)), "host curve value");
            } else if constexpr (std::is_same_v<T, double>) {
                k.value = static_cast<double>(ZRCoreRender::Curve::ElementAt(values, 0, "value", i));
            } else {
                for (int c = 0; c < n; ++c) {
                    ZRCoreRender::Curve::SetCurveComponent(
                        k.value, c, ZRCoreRender::Curve::ElementAt(values, static_cast<std::size_t>(c), "value", i));
                }
            }
            FillKeyFrameSlopAndWeight(n, i, list, k);
        }
        return result;
    }

    // Slopes and weights of keyframe `index` from its handles: weights 0.33 where there is no
    // neighbour, 0.01 where the neighbour shares the key's time.
    template <class T>
    static void FillKeyFrameSlopAndWeight(int componentCount, std::size_t index,
                                          const std::vector<LocalControlKeyFrame>& list,
                                          ZRCoreRender::Curve::ZRAnimationCurveKeyFrame<T>& k) {
        using ZRCoreRender::Curve::ElementAt;
        const auto& key = list[index];
        const bool hasPrev = index > 0;
        const bool hasNext = index + 1 < list.size();
        for (int c = 0; c < componentCount; ++c) {
            const auto cc = static_cast<std::size_t>(c);
            const orvik::Vector2 point(key.time, ElementAt(key.value, cc, "value", index));
            const orvik::Vector2 in = ElementAt(key.inControlPoint, cc, "inControlPoint", index);
            const orvik::Vector2 out = ElementAt(key.outControlPoint, cc, "outControlPoint", index);
            float inWeight = 0.33f;
            float outWeight = 0.33f;
            if (hasPrev) {
                (void)ElementAt(list[index - 1].value, cc, "value", index - 1);
                inWeight = Weight(in, point, list[index - 1].time - key.time);
            }
            if (hasNext) {
                (void)ElementAt(list[index + 1].value, cc, "value", index + 1);
                outWeight = Weight(point, out, list[index + 1].time - key.time);
            }
            const float inSlope = Tangent(in, point);
            const float outSlope = Tangent(point, out);
            if constexpr (std::is_same_v<T, std::int32_t>) {
                if (c == 0) k.int_inS_ouS_inW_outW = orvik::Vector4(inWeight, outWeight, inSlope, outSlope);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                if (c == 0) {
                    k.inWeight = inWeight;
                    k.outWeight = outWeight;
                    k.inSlope = inSlope;
                    k.outSlope = outSlope;
                }
            } else {
                ZRCoreRender::Curve::SetCurveComponent(k.inWeight, c, inWeight);
                ZRCoreRender::Curve::SetCurveComponent(k.outWeight, c, outWeight);
                ZRCoreRender::Curve::SetCurveComponent(k.inSlope, c, inSlope);
                ZRCoreRender::Curve::SetCurveComponent(k.outSlope, c, outSlope);
            }
        }
    }

    // ---- Typed keyframes -> host curve JSON (Vector4, Color, Vector3, Vector2, float) -------------

    template <class T>
    static std::vector<LocalControlKeyFrame> ConvertZRAnimationCurveToLocal(const KeyFrameArray<T>& keys) {
        (void)HostComponentsOut<T>();
        std::vector<LocalControlKeyFrame> result(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) CreateControlPointByKeyFrame(i, keys, result[i]);
        return result;
    }

    template <class T>
    static std::string ConvertZRAnimationCurveToLocalCurve(const KeyFrameArray<T>& keys) {
        return ZRCoreRender::Curve::WriteLocalControlKeyFrames(ConvertZRAnimationCurveToLocal(keys));
    }

    // The host keyframe of keys[index]: handles at the weighted fraction (limited to [0, 1]) of
    // the span to each neighbour, along the key's slope; (0, 0) where there is no neighbour.
    template <class T>
    static void CreateControlPointByKeyFrame(std::size_t index, const KeyFrameArray<T>& keys, LocalControlKeyFrame& out) {
        const int n = HostComponentsOut<T>();
        const auto& k = keys[index];
        out.time = k.time;
        out.value.assign(static_cast<std::size_t>(n), 0.0f);
        out.inControlPoint.assign(static_cast<std::size_t>(n), orvik::Vector2());
        out.outControlPoint.assign(static_cast<std::size_t>(n), orvik::Vector2());
        for (int c = 0; c < n; ++c) {
            const auto cc = static_cast<std::size_t>(c);
            const float v = ZRCoreRender::Curve::CurveComponent(k.value, c);
            out.value[cc] = v;
            if (index + 1 < keys.size()) {
                const float x = k.time + Clamp01(ZRCoreRender::Curve::CurveComponent(k.outWeight, c)) *
                                             (keys[index + 1].time - k.time);
                out.outControlPoint[cc] = {x, v + ZRCoreRender::Curve::CurveComponent(k.outSlope, c) * (x - k.time)};
            }
            if (index > 0) {
                const float x = k.time + Clamp01(ZRCoreRender::Curve::CurveComponent(k.inWeight, c)) *
                                             (keys[index - 1].time - k.time);
                out.inControlPoint[cc] = {x, v - ZRCoreRender::Curve::CurveComponent(k.inSlope, c) * (k.time - x)};
            }
        }
    }

    static float Tangent(orvik::Vector2 from, orvik::Vector2 to) noexcept {
        return ZRCoreRender::Curve::ZRAnimationCurveHelper::Tangent(from, to);
    }
    static float Weight(orvik::Vector2 from, orvik::Vector2 to, float length) noexcept {
        return ZRCoreRender::Curve::ZRAnimationCurveHelper::Weight(from, to, length);
    }

    // ---- Services -----------------------------------------------------------------------------

    // The value and local handles (time -/+ 0.001) of a curve at a time, as one host keyframe
    // object. valueType: "" or 0 float, 100 Vector2, 101 Vector3, 102 Vector4; any other integer
    // answers "" without a log line.
    static std::string CalCurveValueByTime(std::string_view curveJson, std::string_view valueType, float time);
    // A JSON array of one-component host curves joined into one Vector2/3/4 curve (float for any
    // other count). Each entry may be the curve's array itself or a text carrying it.
    static std::string CombineCurve(std::string_view curveListJson);
    // A JSON array of points read as (in-handle, anchor, out-handle) triples, as a host curve.
    static std::string ConvertPointsToCurve(std::string_view pointListJson);
    static std::string ConvertPointsToCurve(const std::vector<orvik::Vector2>& points);
    // A generated "bounce", "elastic" or "cyclic" curve as host curve JSON.
    static std::string CreateBounceCurveToString(std::string_view mode, float startX, float startY, float endX,
                                                 float endY, float a, float b, float smooth, bool clamp);
    // The generated curve: ceil(smooth) keys sampled from the mode's formula. Throws
    // std::invalid_argument for a smooth that is not finite or asks for more than 100000 keys.
    static std::shared_ptr<ZRCoreRender::Curve::ZRAnimationCurve<float>> BounceToCurve(
        std::string_view mode, orvik::Vector2 start, orvik::Vector3 end, float a, float b, float smooth, bool isClamp);

    // Hands the four native callbacks, in service order, to the host's
    // EngineNativeBridge::ZRAnimationNativeHelperFunc. Throws HostError when no bridge is installed.
    static void Initialize();

private:
    static float Clamp01(float v) noexcept {
        if (v < 0.0f) return 0.0f;
        if (v > 1.0f) return 1.0f;
        return v;
    }

    template <class T>
    static int HostComponentsIn() {
        if constexpr (std::is_same_v<T, orvik::Vector4> || std::is_same_v<T, orvik::Color>) return 4;
        else if constexpr (std::is_same_v<T, orvik::Vector3>) return 3;
        else if constexpr (std::is_same_v<T, orvik::Vector2>) return 2;
        else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float> || std::is_same_v<T, std::int32_t>) return 1;
        else ZRCoreRender::Curve::ThrowInvalidCast("ConvertLocalCurveToZRAnimationCurve", ZRCoreRender::Curve::CurveTypeName<T>());
    }

    template <class T>
    static int HostComponentsOut() {
        if constexpr (std::is_same_v<T, orvik::Vector4> || std::is_same_v<T, orvik::Color>) return 4;
        else if constexpr (std::is_same_v<T, orvik::Vector3>) return 3;
        else if constexpr (std::is_same_v<T, orvik::Vector2>) return 2;
        else if constexpr (std::is_same_v<T, float>) return 1;
        else ZRCoreRender::Curve::ThrowInvalidCast("ConvertZRAnimationCurveToLocal", ZRCoreRender::Curve::CurveTypeName<T>());
    }
};

// Registers the curve services with the host (ZRAnimationNativeHelper::Initialize).
void RegisterCurveNativeCallbacks();

// The services for native callers. Texts are NUL-terminated UTF-8 (a null text reads as "");
// every returned text is a new malloc()ed copy owned by the caller, to be released with
// ZRCurve_FreeText (or free()). `clamp` is nonzero for true. They never throw.
extern "C" {
char* ZRCurve_CalCurveValueByTime(const char* curve, const char* valueType, float time);
char* ZRCurve_CombineCurve(const char* curveListJson);
char* ZRCurve_ConvertPointsToCurve(const char* curveListJson);
char* ZRCurve_CreateBounceCurve(const char* mode, float startX, float startY, float endX, float endY, float a,
                                float b, float smooth, std::int32_t clamp);
void ZRCurve_FreeText(char* text);
}
