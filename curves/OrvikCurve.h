#pragma once
// The animation curve of one keyframed parameter, built from the host curve JSON of the
// parameter's wire form. It remembers the text it was built from and rebuilds only when given a
// different text.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "common/ZRLogger.h"
#include "curves/ZRAnimationCurve.h"
#include "curves/ZRAnimationNativeHelper.h"

template <class T>
class OrvikCurve {
public:
    using KeyFrameArray = ZRCoreRender::Curve::ZRKeyFrameArray<T>;

    // A new curve built from the text. Throws what the conversion throws for a bad text.
    static std::shared_ptr<OrvikCurve<T>> CreateFromJson(std::string_view curveJson) {
        auto curve = std::make_shared<OrvikCurve<T>>();
        curve->UpdateIfNeeded(curveJson);
        return curve;
    }

    // Rebuilds the curve when the text differs from the last one. A text that does not convert
    // throws; the text is remembered by then and the previous curve stays in place.
    void UpdateIfNeeded(std::string_view curveJson) {
        if (curveJson == _currentCurveJson) {
            ZRLogger::Log("发现曲线一样，跳过重建");
            return;
        }
        _currentCurveJson = std::string(curveJson);
        auto keys = std::make_shared<const KeyFrameArray>(
            ZRAnimationNativeHelper::ConvertLocalCurveToZRAnimationCurve<T>(curveJson));
        auto curve = std::make_shared<ZRCoreRender::Curve::ZRAnimationCurve<T>>(orvik::WrapMode::Once, orvik::WrapMode::Once);
        curve->UpdateKeyFrames(std::move(keys));
        _animationCurve = std::move(curve);
        ZRLogger::Log("重新建立曲线");
    }

    // The keyframes of the built curve (shared, not copied). Throws std::logic_error before the
    // first successful build.
    [[nodiscard]] const std::shared_ptr<const KeyFrameArray>& KeyFrame() const {
        if (!_animationCurve) throw std::logic_error("OrvikCurve::KeyFrame: the curve has not been built");
        return _animationCurve->AllKeyFrames;
    }

    // The value at the time (narrowed to single precision); the zero value before any build.
    // The duration is not used.
    [[nodiscard]] T Interpolation(double time, double duration) const {
        (void)duration;
        if (!_animationCurve) return T{};
        return _animationCurve->Evaluate(static_cast<float>(time));
    }

    [[nodiscard]] const std::string& CurrentCurveJson() const noexcept { return _currentCurveJson; }

private:
    std::shared_ptr<ZRCoreRender::Curve::ZRAnimationCurve<T>> _animationCurve;
    std::string _currentCurveJson;
};
