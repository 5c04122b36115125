// The touch-gesture recogniser stand-in and the touch-gesture manager on top of it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HostViewSupport.h"
#include "host/view/FingersManager.h"
#include "platform/gestures/GestureRecognizer.h"

namespace hostview::gesture_test {
namespace {

using orvik::gestures::GestureRecognizer;
using orvik::gestures::GestureRecognizerState;
using orvik::gestures::GestureRegistry;
using orvik::gestures::GestureTouch;
using orvik::gestures::GestureTouchPhase;
using orvik::gestures::PanGestureRecognizer;
using orvik::gestures::ScaleGestureRecognizer;
using State = GestureRecognizerState;

// The phase defaults to Moved, so a call without one is a movement: T(1, 110, 200) says finger 1
// moved to (110, 200).
GestureTouch T(int id, float x, float y, GestureTouchPhase phase = GestureTouchPhase::Moved) { return {id, x, y, phase}; }

// A copy of the recogniser's values taken during the callback. The recogniser changes afterwards,
// as after a lift, where the log keeps Ended while the pan itself is back at Possible.
struct Notification {
    State state;
    float fx, fy, dx, dy;
    std::size_t touches;
};

// Records every notification of a recogniser.
std::vector<Notification>& Watch(GestureRecognizer& r, std::vector<Notification>& log) {
    // The callback holds log by reference, so the vector has to stay alive for as long as the
    // recogniser can still notify.
    r.SetStateUpdated([&log](GestureRecognizer& g) {
        log.push_back({g.State(), g.FocusX(), g.FocusY(), g.DeltaX(), g.DeltaY(), g.CurrentTrackedTouches().size()});
    });
    return log;
}

class GestureRegistryTest : public ::testing::Test {
protected:
    // The registry is one instance shared by the whole process. It is emptied on both sides of a
    // test so that recognisers, touches or a switched-off state do not reach the next one.
    void SetUp() override { GestureRegistry::Instance().Reset(); }
    void TearDown() override { GestureRegistry::Instance().Reset(); }
    GestureRegistry& registry = GestureRegistry::Instance();
};

// Six touch updates give three notifications: putting the finger down and resting are silent.
// Deltas count from the previous notified position, not from the start, so the moves 100 to 110 to
// 130 report 10 and then 20, and 200 to 195 reports -5.
TEST_F(GestureRegistryTest, APanBeginsOnTheFirstMovementPastItsThresholdAndEndsWhenLifted) {
    auto pan = PanGestureRecognizer::Create();
    pan->ThresholdUnits = 0.0f;
    std::vector<Notification> log;
    Watch(*pan, log);
    registry.AddGesture(pan);

    registry.ProcessTouches({T(1, 100, 200, GestureTouchPhase::Began)});
    EXPECT_TRUE(log.empty());
    registry.ProcessTouches({T(1, 100, 200, GestureTouchPhase::Stationary)});
    EXPECT_TRUE(log.empty());
    registry.ProcessTouches({T(1, 110, 200)});
    registry.ProcessTouches({T(1, 130, 195)});
    registry.ProcessTouches({T(1, 130, 195, GestureTouchPhase::Stationary)});  // no movement: nothing
    // The lift comes at an unchanged position, which shows that the end is notified for the phase
    // and needs no movement.
    registry.ProcessTouches({T(1, 130, 195, GestureTouchPhase::Ended)});
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].state, State::Began);
    EXPECT_FLOAT_EQ(log[0].fx, 110.0f);
    EXPECT_FLOAT_EQ(log[0].dx, 10.0f);
    EXPECT_EQ(log[1].state, State::Executing);
    EXPECT_FLOAT_EQ(log[1].dx, 20.0f);
    EXPECT_FLOAT_EQ(log[1].dy, -5.0f);
    EXPECT_EQ(log[2].state, State::Ended);
    // Ended is a passing state seen inside the callback. Once the update returns the pan is
    // Possible again and can start on the next touch.
    EXPECT_EQ(pan->State(), State::Possible);
}

TEST_F(GestureRegistryTest, ThresholdAndTouchCountsGateTheStart) {
    auto pan = PanGestureRecognizer::Create();
    pan->ThresholdUnits = 20.0f;
    std::vector<Notification> log;
    Watch(*pan, log);
    registry.AddGesture(pan);
    // Two fingers are outside the one-finger range: nothing is tracked.
    registry.ProcessTouches({T(1, 0, 0, GestureTouchPhase::Began), T(2, 50, 0, GestureTouchPhase::Began)});
    // Both fingers move 40 units, twice the threshold, so the touch count alone is what keeps the
    // pan silent.
    registry.ProcessTouches({T(1, 40, 0), T(2, 90, 0)});
    EXPECT_TRUE(log.empty());
    // Both fingers are lifted so that the next sequence starts with a single touch inside the
    // pan's range.
    registry.ProcessTouches({T(1, 40, 0, GestureTouchPhase::Ended), T(2, 90, 0, GestureTouchPhase::Ended)});

    registry.ProcessTouches({T(1, 0, 0, GestureTouchPhase::Began)});
    registry.ProcessTouches({T(1, 12, 0)});
    EXPECT_TRUE(log.empty());  // 12 < 20
    // The distance is the straight line from the first touch, and reaching the threshold is
    // enough: sqrt(16*16 + 12*12) = 20. The last step alone, from (12, 0), is about 12.6 and would
    // not start the pan.
    registry.ProcessTouches({T(1, 16, 12)});
    ASSERT_EQ(log.size(), 1u);  // 20 from the start
    EXPECT_EQ(log[0].state, State::Began);
    // A second finger leaves the range: the pan ends.
    registry.ProcessTouches({T(1, 16, 12), T(2, 80, 80, GestureTouchPhase::Began)});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].state, State::Ended);
}

// The multiplier compares the finger gap with the one at the previous notification, and the total
// is their product. The gap goes 100, 200, 300, which gives 2.0, then 1.5, and 3.0 in total. The
// focus is the midpoint, (50 + 250) / 2 = 150.
TEST_F(GestureRegistryTest, APinchReportsItsScaleAndFocusAndACancelFailsIt) {
    auto pinch = ScaleGestureRecognizer::Create();
    std::vector<Notification> log;
    Watch(*pinch, log);
    registry.AddGesture(pinch);
    registry.ProcessTouches({T(1, 100, 100, GestureTouchPhase::Began), T(2, 200, 100, GestureTouchPhase::Began)});
    registry.ProcessTouches({T(1, 50, 100), T(2, 250, 100)});
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].state, State::Began);
    EXPECT_FLOAT_EQ(pinch->ScaleMultiplier(), 2.0f);
    EXPECT_FLOAT_EQ(log[0].fx, 150.0f);
    EXPECT_EQ(log[0].touches, 2u);
    registry.ProcessTouches({T(1, 0, 100), T(2, 300, 100)});
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].state, State::Executing);
    EXPECT_FLOAT_EQ(pinch->ScaleMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(pinch->TotalScale(), 3.0f);
    // One cancelled finger is enough to fail the pinch, although the other is still moving.
    registry.ProcessTouches({T(1, 0, 100, GestureTouchPhase::Canceled), T(2, 300, 100)});
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].state, State::Failed);
}

TEST_F(GestureRegistryTest, OnlyRecognisersAllowedTogetherExecuteAtTheSameTime) {
    for (const bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "allowed" : "not allowed");
        // The second pass needs an empty registry, or the pan of the first pass would still
        // compete for the same touches.
        registry.Reset();
        auto pan = PanGestureRecognizer::Create();
        // The pan is set to two fingers so that it tracks the same touches as the pinch. The
        // single update below moves their midpoint from 150 to 180 and widens the gap from 100 to
        // 160, which gives both recognisers a reason to start at once.
        pan->MinimumNumberOfTouchesToTrack = pan->MaximumNumberOfTouchesToTrack = 2;
        auto pinch = ScaleGestureRecognizer::Create();
        if (allowed) pan->AllowSimultaneousExecution(pinch);
        std::vector<Notification> panLog, pinchLog;
        Watch(*pan, panLog);
        Watch(*pinch, pinchLog);
        registry.AddGesture(pan);
        registry.AddGesture(pinch);
        registry.ProcessTouches({T(1, 100, 100, GestureTouchPhase::Began), T(2, 200, 100, GestureTouchPhase::Began)});
        // Both fingers move right and apart: the pan begins first, the pinch only when allowed.
        registry.ProcessTouches({T(1, 100, 100), T(2, 260, 100)});
        EXPECT_EQ(pan->State(), State::Began);
        EXPECT_EQ(pinch->State(), allowed ? State::Began : State::Possible);
        EXPECT_EQ(pinchLog.size(), allowed ? 1u : 0u);
    }
}

TEST_F(GestureRegistryTest, SwitchingProcessingOffFailsRunningGesturesAndIgnoresTouches) {
    auto pan = PanGestureRecognizer::Create();
    pan->ThresholdUnits = 0.0f;
    std::vector<Notification> log;
    Watch(*pan, log);
    registry.AddGesture(pan);
    registry.ProcessTouches({T(1, 0, 0, GestureTouchPhase::Began)});
    registry.ProcessTouches({T(1, 5, 0)});
    ASSERT_EQ(log.size(), 1u);
    // The running pan is failed inside this call, without waiting for another touch update, so its
    // callback must be ready to run here.
    registry.SetEnabled(false);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].state, State::Failed);
    registry.ProcessTouches({T(1, 0, 0, GestureTouchPhase::Began)});
    registry.ProcessTouches({T(1, 50, 0)});
    EXPECT_EQ(log.size(), 2u);
    registry.SetEnabled(true);
    registry.ProcessTouches({T(1, 0, 0, GestureTouchPhase::Began)});
    registry.ProcessTouches({T(1, 50, 0)});
    // One more entry than before: the two updates sent while processing was off left nothing
    // behind, and after switching on the pan starts afresh from (0, 0).
    EXPECT_EQ(log.size(), 3u);
    // A disposed recogniser notifies nobody.
    pan->Dispose();
    // The pan was still running when it was disposed. Neither its end nor this movement reaches
    // the callback.
    registry.ProcessTouches({T(1, 80, 0)});
    EXPECT_EQ(log.size(), 3u);
}

// ---- The manager over the preview view --------------------------------------------------------------

struct CountingReceiver : IFingerRecognizerComponents {
    void OnGestureStateChanged(GestureRecognizer& r) override { states.push_back(r.State()); }
    std::vector<State> states;
};

class FingersManagerTest : public ViewEngineTest {
protected:
    void SetUp() override {
        // The registry is emptied before the boot, because the manager puts its recognisers into
        // it. A reset after Instance() would take them out again and the drags would reach nobody.
        GestureRegistry::Instance().Reset();
        ViewEngineTest::SetUp();
        fingers = FingersManager::Instance();
        ASSERT_NE(fingers, nullptr);
    }
    void TearDown() override {
        ViewEngineTest::TearDown();
        GestureRegistry::Instance().Reset();
    }
    // A one-finger drag in device pixels (y from the bottom), ended.
    static void Drag(float x0, float x1, float y) {
        auto& r = GestureRegistry::Instance();
        r.ProcessTouches({T(1, x0, y, GestureTouchPhase::Began)});
        // The pan's threshold is 0, so this first 10 pixel step already starts it. What the
        // preview follows is the rest, from x0 + 10 to x1.
        r.ProcessTouches({T(1, x0 + 10.0f, y)});
        // The finger is still down after this step. A test that needs the end of the drag sends
        // the Ended touch itself.
        r.ProcessTouches({T(1, x1, y)});
    }
    FingersManager* fingers = nullptr;
};

// The order in the list matters to this test: one-finger pan, two-finger pan, pinch. Each pan may
// run beside the pinch, but the two pans exclude each other.
TEST_F(FingersManagerTest, SetsUpAOneFingerPanATwoFingerPanAndAPinch) {
    const auto& list = fingers->recognizers();
    ASSERT_EQ(list.size(), 3u);
    auto* pan1 = dynamic_cast<PanGestureRecognizer*>(list[0].get());
    auto* pan2 = dynamic_cast<PanGestureRecognizer*>(list[1].get());
    auto* pinch = dynamic_cast<ScaleGestureRecognizer*>(list[2].get());
    ASSERT_TRUE(pan1 && pan2 && pinch);
    EXPECT_EQ(pan1->MaximumNumberOfTouchesToTrack, 1);
    EXPECT_FLOAT_EQ(pan1->ThresholdUnits, 0.0f);
    EXPECT_EQ(pan2->MinimumNumberOfTouchesToTrack, 2);
    EXPECT_EQ(pinch->MinimumNumberOfTouchesToTrack, 2);
    EXPECT_TRUE(pan1->CanExecuteSimultaneously(*pinch));
    EXPECT_TRUE(pan2->CanExecuteSimultaneously(*pinch));
    EXPECT_FALSE(pan1->CanExecuteSimultaneously(*pan2));
    for (const auto& r : list) EXPECT_TRUE(GestureRegistry::Instance().Contains(*r));
}

TEST_F(FingersManagerTest, AOneFingerPanMovesThePreviewExceptInTheTopFifthOfTheScreen) {
    ASSERT_FALSE(Failed(Resize(1920, 1080, 1080, 1920)));
    // One frame lets the placement requested by the resize settle, so the drags start from offset
    // 0.
    Step(1);
    fingers->AddGustrueRecognizerComponent(view);
    // In the top fifth (y from the bottom above 0.8 of 1920): ignored.
    Drag(540, 648, 1700);
    EXPECT_FLOAT_EQ(view->currentTrans().x, 0.0f);
    // The ignored finger is lifted first, so that the next drag counts as a new touch with its own
    // start position.
    GestureRegistry::Instance().ProcessTouches({T(1, 648, 1700, GestureTouchPhase::Ended)});
    // Lower down: the pan's 108 pixels after its start are 0.1 of the screen, 72 canvas units.
    Drag(540, 658, 900);
    // The pan starts at 550, so 658 - 550 = 108 pixels of 1080 make 0.1, and 0.1 * 720 = 72. The
    // height 900 lies below the limit of 0.8 * 1920 = 1536.
    EXPECT_FLOAT_EQ(view->currentTrans().x, 72.0f);
    EXPECT_TRUE(view->isGestureIn());
    GestureRegistry::Instance().ProcessTouches({T(1, 658, 900, GestureTouchPhase::Ended)});
    EXPECT_FALSE(view->isGestureIn());
    EXPECT_EQ(view->previewQuadOutOfRange(), CheckPreviewOutOfRangeMode::ToEdge);
    fingers->RemoveGustrueRecognizerComponent(view);
}

TEST_F(FingersManagerTest, UnchangedNotificationsAreNotForwarded) {
    CountingReceiver receiver;
    fingers->AddGustrueRecognizerComponent(&receiver);
    auto pan = PanGestureRecognizer::Create();  // not registered: driven by hand
    fingers->OnGestureStateChanged(*pan, FingersManager::GestureType::Pan);  // Possible differs from the initial Failed
    fingers->OnGestureStateChanged(*pan, FingersManager::GestureType::Pan);  // nothing changed
    fingers->OnGestureStateChanged(*pan, FingersManager::GestureType::None);
    // Three calls by hand, one forwarded. The repeated one carries the same values as the first,
    // and the one of type None adds nothing either.
    EXPECT_EQ(receiver.states.size(), 1u);
    // A real pan: its start and every movement are forwarded.
    Drag(100, 200, 300);
    ASSERT_EQ(receiver.states.size(), 3u);
    EXPECT_EQ(receiver.states[1], State::Began);
    EXPECT_EQ(receiver.states[2], State::Executing);
    // The receiver lives on the stack and is registered by address, so it has to be taken out
    // before it goes out of scope.
    fingers->RemoveGustrueRecognizerComponent(&receiver);
}

TEST_F(FingersManagerTest, TheLastReceiverSwitchesGesturesOffAndTheFirstOneOn) {
    CountingReceiver a, b;
    fingers->AddGustrueRecognizerComponent(&a);
    fingers->AddGustrueRecognizerComponent(&a);  // once only
    fingers->AddGustrueRecognizerComponent(&b);
    // Adding a twice counts once, so a single removal below takes it out completely and leaves b
    // as the last receiver.
    EXPECT_EQ(fingers->receiverCount(), 2u);
    fingers->RemoveGustrueRecognizerComponent(&a);
    EXPECT_FALSE(fingers->isGestureLocked());
    fingers->RemoveGustrueRecognizerComponent(&b);
    EXPECT_TRUE(fingers->isGestureLocked());
    // The lock reaches down to the registry, so touches are dropped before a recogniser sees them.
    EXPECT_FALSE(GestureRegistry::Instance().IsEnabled());
    Drag(100, 200, 300);
    EXPECT_TRUE(a.states.empty());
    fingers->AddGustrueRecognizerComponent(&a);
    EXPECT_FALSE(fingers->isGestureLocked());
    EXPECT_TRUE(GestureRegistry::Instance().IsEnabled());
    Drag(100, 200, 300);
    // The drag gives Began and Executing. Nothing from the drag made while locked is delivered
    // late.
    EXPECT_EQ(a.states.size(), 2u);
    fingers->RemoveGustrueRecognizerComponent(&a);
}

}  // namespace
}  // namespace hostview::gesture_test
