#pragma once
// The touch-gesture recogniser of a headless run: pan and pinch recognisers fed with touches.
//
// A host (or a test) reports the touches of one frame to GestureRegistry::ProcessTouches; every
// registered recogniser, in registration order, looks at the touches that are down and changes its
// state. Every state change, and every movement while a gesture executes, is notified through the
// recogniser's state-updated handler with the recogniser itself.
//
// Coordinates are device pixels with y counted from the bottom of the screen. The focus is the
// centroid of the tracked touches; DeltaX/DeltaY are its movement since the previous notification.
//
// States: Possible (waiting, or tracking touches below the threshold), Began (first notification of
// a gesture), Executing (later movements), Ended (the touches were lifted or their number left the
// tracked range), EndPending (reserved for gestures that wait on another; no recogniser here uses
// it), Failed (a tracked touch was canceled, or processing was switched off mid-gesture). After
// Ended and Failed the recogniser returns to Possible without a notification.
//
// A gesture begins only when every other recogniser that is executing allows simultaneous execution
// with it; otherwise it stays Possible until the other one ends.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvik::gestures {

enum class GestureRecognizerState : std::int32_t { Possible, Began, Executing, Ended, EndPending, Failed };
enum class GestureTouchPhase : std::int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct GestureTouch {
    int id = 0;
    float x = 0.0f;  // device pixels from the left
    float y = 0.0f;  // device pixels from the bottom
    GestureTouchPhase phase = GestureTouchPhase::Began;
};

class GestureRegistry;

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    using StateUpdatedHandler = std::function<void(GestureRecognizer&)>;

    virtual ~GestureRecognizer() = default;
    GestureRecognizer(const GestureRecognizer&) = delete;
    GestureRecognizer& operator=(const GestureRecognizer&) = delete;

    // Tracked touch range; a gesture runs only while the number of touches down lies within it.
    int MinimumNumberOfTouchesToTrack = 1;
    int MaximumNumberOfTouchesToTrack = 1;

    GestureRecognizerState State() const noexcept { return state_; }
    float FocusX() const noexcept { return focusX_; }
    float FocusY() const noexcept { return focusY_; }
    float DeltaX() const noexcept { return deltaX_; }
    float DeltaY() const noexcept { return deltaY_; }
    const std::vector<GestureTouch>& CurrentTrackedTouches() const noexcept { return tracked_; }

    void SetStateUpdated(StateUpdatedHandler handler) { stateUpdated_ = std::move(handler); }
    // Lets this recogniser and `other` execute at the same time (both ways).
    void AllowSimultaneousExecution(const std::shared_ptr<GestureRecognizer>& other);
    bool CanExecuteSimultaneously(const GestureRecognizer& other) const;
    // Drops the handler and the simultaneity links; the recogniser notifies nothing any more.
    void Dispose();
    bool IsDisposed() const noexcept { return disposed_; }

    // One frame of touches (those still down and those that ended or were canceled this frame).
    void ProcessTouches(const std::vector<GestureTouch>& touches, const GestureRegistry& registry);
    // Back to Possible without a notification (processing switched off, removal).
    void ResetSilently();

protected:
    GestureRecognizer() = default;

    // Whether the tracked touches have gone far enough from where they began to start the gesture.
    virtual bool ThresholdReached() const = 0;
    // Whether an executing gesture changed beyond its focus movement (a pinch's distance).
    virtual bool ExecutingChange() const { return false; }
    // Called when tracking starts and on every tracked frame before the notification.
    virtual void OnTrackingStarted() {}
    virtual void OnTrackedFrame() {}

    float startFocusX_ = 0.0f, startFocusY_ = 0.0f;

private:
    void Notify(GestureRecognizerState state);
    void UpdateFocus();

    GestureRecognizerState state_ = GestureRecognizerState::Possible;
    bool tracking_ = false;
    float focusX_ = 0.0f, focusY_ = 0.0f;
    float lastFocusX_ = 0.0f, lastFocusY_ = 0.0f;
    float deltaX_ = 0.0f, deltaY_ = 0.0f;
    std::vector<GestureTouch> tracked_;
    std::vector<std::weak_ptr<GestureRecognizer>> simultaneous_;
    StateUpdatedHandler stateUpdated_;
    bool disposed_ = false;
};

class PanGestureRecognizer final : public GestureRecognizer {
public:
    static std::shared_ptr<PanGestureRecognizer> Create() {
        return std::shared_ptr<PanGestureRecognizer>(new PanGestureRecognizer());
    }
    // Distance in pixels the focus must move from where the touches went down before the pan
    // begins; at 0 the first movement begins it.
    float ThresholdUnits = 2.0f;

protected:
    bool ThresholdReached() const override;

private:
    PanGestureRecognizer() = default;
};

class ScaleGestureRecognizer final : public GestureRecognizer {
public:
    static std::shared_ptr<ScaleGestureRecognizer> Create() {
        return std::shared_ptr<ScaleGestureRecognizer>(new ScaleGestureRecognizer());
    }
    // Change of the distance between the two touches, in pixels, that begins the pinch.
    float ThresholdUnits = 2.0f;
    // Distance now over the distance at the previous notification (1 at the start).
    float ScaleMultiplier() const noexcept { return scaleMultiplier_; }
    // Distance now over the distance when the touches went down.
    float TotalScale() const noexcept { return totalScale_; }

protected:
    bool ThresholdReached() const override;
    bool ExecutingChange() const override { return scaleMultiplier_ != 1.0f; }
    void OnTrackingStarted() override;
    void OnTrackedFrame() override;

private:
    ScaleGestureRecognizer() {
        MinimumNumberOfTouchesToTrack = 2;
        MaximumNumberOfTouchesToTrack = 2;
    }
    float Distance() const;

    float startDistance_ = 0.0f;
    float lastDistance_ = 0.0f;
    float scaleMultiplier_ = 1.0f;
    float totalScale_ = 1.0f;
};

// The recognisers that take part in touch processing, with the switch that enables all of it.
class GestureRegistry {
public:
    static GestureRegistry& Instance();

    // Adds a recogniser (once); throws std::invalid_argument for null.
    void AddGesture(const std::shared_ptr<GestureRecognizer>& gesture);
    // Removes it (resetting it silently); false when it was not registered.
    bool RemoveGesture(const std::shared_ptr<GestureRecognizer>& gesture);
    bool Contains(const GestureRecognizer& gesture) const;
    std::size_t Count() const noexcept { return gestures_.size(); }

    // Switching off fails every executing gesture (with its notification) and ignores touches
    // until switched on again.
    void SetEnabled(bool enabled);
    bool IsEnabled() const noexcept { return enabled_; }

    // One frame of touches, handed to every registered recogniser in order; nothing while disabled.
    void ProcessTouches(const std::vector<GestureTouch>& touches);

    // Whether a recogniser other than `gesture` executes and does not allow `gesture` with it.
    bool IsBlocked(const GestureRecognizer& gesture) const;

    // Removes every recogniser and switches processing on (tests, shutdown).
    void Reset();

private:
    GestureRegistry() = default;
    std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
    bool enabled_ = true;
};

}  // namespace orvik::gestures
