/*
 * Turns frames of touches into pan and pinch gestures through a state machine in the common base
 * class. The registry passes each frame to its recognisers one after another; each keeps the
 * touches that are down, recomputes their centroid, and starts tracking, begins, continues or
 * finishes. Subclasses supply the threshold and any change beyond the centroid through virtual
 * hooks. A gesture about to begin asks the registry whether an executing one blocks it, so
 * registration order decides between two that are ready in the same frame. Handlers run in the
 * midst of this processing and may alter the registry.
 */
#include "platform/gestures/GestureRecognizer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace orvik::gestures {
namespace {

// Stationary touches count as down; otherwise a finger held still would leave the count and end
// the gesture.
bool IsDown(const GestureTouch& t) {
    return t.phase != GestureTouchPhase::Ended && t.phase != GestureTouchPhase::Canceled;
}

// Began counts too: the state stays there from the first notification until the next change.
bool IsExecuting(GestureRecognizerState s) {
    return s == GestureRecognizerState::Began || s == GestureRecognizerState::Executing;
}

}  // namespace

// ---- GestureRecognizer -------------------------------------------------------------------------

void GestureRecognizer::AllowSimultaneousExecution(const std::shared_ptr<GestureRecognizer>& other) {
    if (!other) throw std::invalid_argument("GestureRecognizer::AllowSimultaneousExecution: the other recogniser is null");
    if (other.get() == this) return;
    // Links are weak so that two recognisers do not keep each other alive. Each direction is
    // tested separately, so repeated calls add no duplicates and a side cleared by Dispose can be
    // linked again.
    if (!CanExecuteSimultaneously(*other)) simultaneous_.push_back(other);
    if (!other->CanExecuteSimultaneously(*this)) other->simultaneous_.push_back(weak_from_this());
}

bool GestureRecognizer::CanExecuteSimultaneously(const GestureRecognizer& other) const {
    // An expired link locks to null, which cannot equal the address of a live recogniser.
    for (const auto& w : simultaneous_)
        if (const auto s = w.lock(); s.get() == &other) return true;
    return false;
}

// The registry entry stays; ProcessTouches returns early for it, and the Possible state keeps it
// from blocking others.
void GestureRecognizer::Dispose() {
    stateUpdated_ = nullptr;
    simultaneous_.clear();
    tracked_.clear();
    tracking_ = false;
    state_ = GestureRecognizerState::Possible;
    disposed_ = true;
}

void GestureRecognizer::ResetSilently() {
    tracked_.clear();
    tracking_ = false;
    deltaX_ = deltaY_ = 0.0f;
    state_ = GestureRecognizerState::Possible;
}

void GestureRecognizer::Notify(GestureRecognizerState state) {
    // Set before the handler runs, so that State() already gives the new value there.
    state_ = state;
    if (stateUpdated_) {
        // A handler may dispose of the recogniser: keep it alive and the handler intact meanwhile.
        const auto keep = shared_from_this();
        const StateUpdatedHandler handler = stateUpdated_;
        handler(*this);
    }
}

void GestureRecognizer::UpdateFocus() {
    float sx = 0.0f, sy = 0.0f;
    for (const auto& t : tracked_) {
        sx += t.x;
        sy += t.y;
    }
    // The lower bound of 1 avoids dividing by zero when nothing is tracked. Touches at (10, 20)
    // and (30, 40) give the focus (20, 30).
    const float n = static_cast<float>(std::max<std::size_t>(tracked_.size(), 1));
    focusX_ = sx / n;
    focusY_ = sy / n;
}

void GestureRecognizer::ProcessTouches(const std::vector<GestureTouch>& touches, const GestureRegistry& registry) {
    if (disposed_) return;
    std::vector<GestureTouch> down;
    bool canceled = false;
    for (const auto& t : touches) {
        if (IsDown(t)) down.push_back(t);
        else if (t.phase == GestureTouchPhase::Canceled) canceled = true;
    }
    const int count = static_cast<int>(down.size());
    const bool inRange = count >= MinimumNumberOfTouchesToTrack && count <= MaximumNumberOfTouchesToTrack;

    if (IsExecuting(state_)) {
        // Checked before the count, so a canceled touch gives Failed even where the count would
        // also have left the range.
        if (canceled) {
            deltaX_ = deltaY_ = 0.0f;
            Notify(GestureRecognizerState::Failed);
            ResetSilently();
            return;
        }
        if (!inRange) {
            // During this handler the tracked touches and the focus are still those of the
            // previous frame, and the movement is zero. The reset afterwards makes Ended visible
            // to the handler but not to later callers of State().
            deltaX_ = deltaY_ = 0.0f;
            Notify(GestureRecognizerState::Ended);
            ResetSilently();
            // Touches that remain may start a new gesture on a later frame.
            return;
        }
        tracked_ = std::move(down);
        UpdateFocus();
        deltaX_ = focusX_ - lastFocusX_;
        deltaY_ = focusY_ - lastFocusY_;
        // Must precede ExecutingChange, which for a pinch reads the multiplier computed here.
        OnTrackedFrame();
        if (deltaX_ != 0.0f || deltaY_ != 0.0f || ExecutingChange()) {
            lastFocusX_ = focusX_;
            lastFocusY_ = focusY_;
            Notify(GestureRecognizerState::Executing);
        }
        return;
    }

    // Possible: track the touches that are down while their number lies in the range.
    if (!inRange || canceled) {
        // Clearing the tracking flag makes the next frame in range measure from a new start. A
        // second finger laid down during an undecided one-finger pan restarts it in this way.
        ResetSilently();
        return;
    }
    tracked_ = std::move(down);
    UpdateFocus();
    // The first frame in range just records the origin, so a gesture begins on the second one at
    // the earliest.
    if (!tracking_) {
        tracking_ = true;
        startFocusX_ = lastFocusX_ = focusX_;
        startFocusY_ = lastFocusY_ = focusY_;
        OnTrackingStarted();
        return;
    }
    OnTrackedFrame();
    // A blocked gesture keeps tracking and leaves the last focus at the start. From 100 to 103 the
    // first notification therefore reports a DeltaX of 3, the whole movement so far.
    if (ThresholdReached() && !registry.IsBlocked(*this)) {
        deltaX_ = focusX_ - lastFocusX_;
        deltaY_ = focusY_ - lastFocusY_;
        lastFocusX_ = focusX_;
        lastFocusY_ = focusY_;
        Notify(GestureRecognizerState::Began);
    }
}

// ---- Pan -----------------------------------------------------------------------------------------

bool PanGestureRecognizer::ThresholdReached() const {
    const float dx = FocusX() - startFocusX_;
    const float dy = FocusY() - startFocusY_;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // A pan needs movement: with threshold 0 any movement from the start begins it.
    return distance > 0.0f && distance >= ThresholdUnits;
}

// ---- Pinch ---------------------------------------------------------------------------------------

float ScaleGestureRecognizer::Distance() const {
    const auto& t = CurrentTrackedTouches();
    if (t.size() < 2) return 0.0f;
    const float dx = t[1].x - t[0].x;
    const float dy = t[1].y - t[0].y;
    return std::sqrt(dx * dx + dy * dy);
}

void ScaleGestureRecognizer::OnTrackingStarted() {
    startDistance_ = lastDistance_ = Distance();
    scaleMultiplier_ = 1.0f;
    totalScale_ = 1.0f;
}

void ScaleGestureRecognizer::OnTrackedFrame() {
    const float d = Distance();
    scaleMultiplier_ = lastDistance_ > 0.0f ? d / lastDistance_ : 1.0f;
    totalScale_ = startDistance_ > 0.0f ? d / startDistance_ : 1.0f;
    // Below the threshold the reference stays at the start. With distances 100, 101, 104, 130 and
    // a threshold of 2, the pinch begins at 104 with multiplier 1.04; at 130 it is 130 / 104 =
    // 1.25 and the total is 1.3.
    if (State() != GestureRecognizerState::Possible || ThresholdReached()) lastDistance_ = d;
}

bool ScaleGestureRecognizer::ThresholdReached() const {
    // Spreading and closing both count. The small minimum keeps a threshold of 0 from being met by
    // an unchanged distance.
    return std::fabs(Distance() - startDistance_) >= std::max(ThresholdUnits, 1e-6f);
}

// ---- Registry ------------------------------------------------------------------------------------

GestureRegistry& GestureRegistry::Instance() {
    static GestureRegistry registry;
    return registry;
}

void GestureRegistry::AddGesture(const std::shared_ptr<GestureRecognizer>& gesture) {
    if (!gesture) throw std::invalid_argument("GestureRegistry::AddGesture: the recogniser is null");
    if (!Contains(*gesture)) gestures_.push_back(gesture);
}

bool GestureRegistry::RemoveGesture(const std::shared_ptr<GestureRecognizer>& gesture) {
    if (!gesture) return false;
    const auto it = std::find(gestures_.begin(), gestures_.end(), gesture);
    if (it == gestures_.end()) return false;
    // A caller may keep the recogniser and add it again, so it must not leave here in an executing
    // state.
    gesture->ResetSilently();
    gestures_.erase(it);
    return true;
}

bool GestureRegistry::Contains(const GestureRecognizer& gesture) const {
    return std::any_of(gestures_.begin(), gestures_.end(), [&](const auto& g) { return g.get() == &gesture; });
}

void GestureRegistry::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Changed before handlers are called, so that touches reported from inside one are already
    // ignored.
    enabled_ = enabled;
    if (!enabled) {
        const auto list = gestures_;
        for (const auto& g : list) {
            // A made-up canceled touch sends the recogniser through its own Failed branch. Its id
            // and position are not read.
            if (IsExecuting(g->State())) g->ProcessTouches({GestureTouch{0, 0, 0, GestureTouchPhase::Canceled}}, *this);
            g->ResetSilently();
        }
    }
}

void GestureRegistry::ProcessTouches(const std::vector<GestureTouch>& touches) {
    if (!enabled_) return;
    const auto list = gestures_;  // a handler may add or remove recognisers
    for (const auto& g : list) {
        // An earlier handler may have switched processing off in this same frame.
        if (!enabled_) return;
        // Skips a recogniser that an earlier handler removed; one added meanwhile is not in the
        // copy and waits for the next frame.
        if (Contains(*g)) g->ProcessTouches(touches, *this);
    }
}

bool GestureRegistry::IsBlocked(const GestureRecognizer& gesture) const {
    for (const auto& g : gestures_) {
        if (g.get() == &gesture || !IsExecuting(g->State())) continue;
        if (!g->CanExecuteSimultaneously(gesture)) return true;
    }
    return false;
}

void GestureRegistry::Reset() {
    for (const auto& g : gestures_) g->ResetSilently();
    gestures_.clear();
    enabled_ = true;
}

}  // namespace orvik::gestures
