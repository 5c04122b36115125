#pragma once
// A receiver of the touch-gesture manager's forwarded state changes.
namespace orvik::gestures {
class GestureRecognizer;
}

class IFingerRecognizerComponents {
public:
    virtual ~IFingerRecognizerComponents() = default;
    virtual void OnGestureStateChanged(orvik::gestures::GestureRecognizer& recognizer) = 0;
};
