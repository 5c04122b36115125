#pragma once
// FingersManager: turns touches into pan and pinch gestures for the view engine.
//
// A scene singleton that sets up three recognisers of the touch-gesture recogniser (a one-finger
// pan with threshold 0, a two-finger pan and a two-finger pinch, both pans allowed to run with the
// pinch), filters their state changes (a notification whose touch count, state and focus are all
// unchanged since the previous one is dropped) and forwards the rest to its receivers in
// registration order. Adding the first receiver switches gesture processing on; removing the last
// switches it off and locks forwarding.
//
// Receivers are not owned; a receiver removes itself before it goes away.
//
// Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "common/SceneSingleton.h"
#include "host/view/IFingerRecognizerComponents.h"
#include "platform/gestures/GestureRecognizer.h"
#include "platform/math/Vector.h"

class FingersManager : public SceneSingleton<FingersManager> {
public:
    enum class GestureType : std::int32_t { None = 0, Pan = 1, Scale = 2 };

    FingersManager() = default;

    void InitializeGestureRecognizer();
    void AddGustrueRecognizerComponent(IFingerRecognizerComponents* receiver);
    void RemoveGustrueRecognizerComponent(IFingerRecognizerComponents* receiver);
    void SetGestureRecognizersEnabled(bool flag);
    bool GestureIsValid(const orvik::gestures::GestureRecognizer& recognizer);
    void OnGestureStateChanged(orvik::gestures::GestureRecognizer& recognizer, GestureType type);
    void GestureRecognizerCleanup();

    const std::vector<std::shared_ptr<orvik::gestures::GestureRecognizer>>& recognizers() const noexcept {
        return intializedGestureRecognizerList;
    }
    bool isGestureLocked() const noexcept { return _isGestureLocked; }
    std::size_t receiverCount() const noexcept { return recognizerComponents.size(); }

protected:
    void Init() override;
    void Dispose() override { GestureRecognizerCleanup(); }
    void OnDestroy() override { GestureRecognizerCleanup(); }

private:
    // Fields, in declaration order.
    std::vector<std::shared_ptr<orvik::gestures::GestureRecognizer>> intializedGestureRecognizerList;
    orvik::Vector2 pinchFocusPoint{};
    bool waitingGestureStart = true;
    std::int32_t lastGestureTouchCount = 0;
    orvik::gestures::GestureRecognizerState lastGestureRecognizerState = orvik::gestures::GestureRecognizerState::Failed;
    bool isGestureStarted = false;
    bool _isGestureLocked = false;
    std::vector<IFingerRecognizerComponents*> recognizerComponents;
};
