/*
 * Connects the shared gesture registry to a list of receivers. Initialisation builds the
 * recognisers, whose state callbacks come back through a weak handle into OnGestureStateChanged;
 * that method checks the lock, then the duplicate filter, then calls the receivers. The lock and
 * the registry switch change together in SetGestureRecognizersEnabled, driven by whether the
 * receiver list is empty. Cleanup unregisters and drops the recognisers, after which
 * initialisation can build a new set.
 */
#include "host/view/FingersManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

using orvik::gestures::GestureRecognizer;
using orvik::gestures::GestureRegistry;
using orvik::gestures::PanGestureRecognizer;
using orvik::gestures::ScaleGestureRecognizer;

void FingersManager::Init() { InitializeGestureRecognizer(); }

void FingersManager::InitializeGestureRecognizer() {
    // A filled list means the recognisers are already registered, so a repeated call adds nothing.
    // GestureRecognizerCleanup empties the list, which lets a later call build them again.
    if (!intializedGestureRecognizerList.empty()) return;
    // The handlers hold the manager weakly: a recogniser outliving it notifies nobody.
    const std::weak_ptr<orvik::Component> self = weak_from_this();
    const auto forward = [self](GestureType type) {
        return [self, type](GestureRecognizer& r) {
            const auto held = self.lock();
            if (held && !held->IsDestroyed()) static_cast<FingersManager*>(held.get())->OnGestureStateChanged(r, type);
        };
    };
    auto pan1 = PanGestureRecognizer::Create();
    pan1->MinimumNumberOfTouchesToTrack = 1;
    pan1->MaximumNumberOfTouchesToTrack = 1;
    pan1->ThresholdUnits = 0.0f;
    pan1->SetStateUpdated(forward(GestureType::Pan));

    auto pan2 = PanGestureRecognizer::Create();
    pan2->MinimumNumberOfTouchesToTrack = 2;
    pan2->MaximumNumberOfTouchesToTrack = 2;
    pan2->SetStateUpdated(forward(GestureType::Pan));

    auto pinch = ScaleGestureRecognizer::Create();
    pinch->MinimumNumberOfTouchesToTrack = 2;
    pinch->MaximumNumberOfTouchesToTrack = 2;
    pinch->SetStateUpdated(forward(GestureType::Scale));

    for (const std::shared_ptr<GestureRecognizer>& r : std::initializer_list<std::shared_ptr<GestureRecognizer>>{pan1, pan2, pinch}) {
        intializedGestureRecognizerList.push_back(r);
        GestureRegistry::Instance().AddGesture(r);
    }
    pan1->AllowSimultaneousExecution(pinch);
    pan2->AllowSimultaneousExecution(pinch);
}

void FingersManager::AddGustrueRecognizerComponent(IFingerRecognizerComponents* receiver) {
    if (!receiver) return;
    // A receiver is listed once, so it gets one call per notification and a single removal is
    // enough.
    if (std::find(recognizerComponents.begin(), recognizerComponents.end(), receiver) == recognizerComponents.end())
        recognizerComponents.push_back(receiver);
    if (!recognizerComponents.empty()) SetGestureRecognizersEnabled(true);
}

void FingersManager::RemoveGustrueRecognizerComponent(IFingerRecognizerComponents* receiver) {
    recognizerComponents.erase(std::remove(recognizerComponents.begin(), recognizerComponents.end(), receiver),
                               recognizerComponents.end());
    if (recognizerComponents.empty()) SetGestureRecognizersEnabled(false);
}

void FingersManager::SetGestureRecognizersEnabled(bool flag) {
    GestureRegistry::Instance().SetEnabled(flag);
    _isGestureLocked = !flag;
}

bool FingersManager::GestureIsValid(const GestureRecognizer& recognizer) {
    const auto count = static_cast<std::int32_t>(recognizer.CurrentTrackedTouches().size());
    const auto state = recognizer.State();
    // Eight times the smallest subnormal float is about 1.1e-44, so practically any nonzero delta
    // counts as movement and only a zero delta does not.
    const float minMove = 8.0f * std::numeric_limits<float>::denorm_min();
    const bool valid = count != lastGestureTouchCount || state != lastGestureRecognizerState ||
                       std::fabs(recognizer.DeltaX()) >= minMove || std::fabs(recognizer.DeltaY()) >= minMove;
    // These values are shared by all the recognisers: a two-finger pinch that follows a two-finger
    // pan in the same state with zero deltas is dropped as a repeat.
    lastGestureTouchCount = count;
    lastGestureRecognizerState = state;
    return valid;
}

void FingersManager::OnGestureStateChanged(GestureRecognizer& recognizer, GestureType type) {
    // The lock is tested before the filter, so notifications arriving while locked leave the
    // remembered count and state as they were.
    if (type == GestureType::None || _isGestureLocked) return;
    if (!GestureIsValid(recognizer)) return;
    const auto receivers = recognizerComponents;  // a receiver may remove itself
    // The loop runs over the copy but looks each receiver up in the live list, because an earlier
    // receiver may have removed a later one that no longer exists.
    for (IFingerRecognizerComponents* r : receivers)
        if (std::find(recognizerComponents.begin(), recognizerComponents.end(), r) != recognizerComponents.end())
            r->OnGestureStateChanged(recognizer);
}

void FingersManager::GestureRecognizerCleanup() {
    waitingGestureStart = true;
    isGestureStarted = false;
    _isGestureLocked = false;
    for (const auto& r : intializedGestureRecognizerList) {
        GestureRegistry::Instance().RemoveGesture(r);
        r->Dispose();
    }
    lastGestureTouchCount = 0;
    intializedGestureRecognizerList.clear();
}
