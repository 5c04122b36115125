/*
 * Exercises the static logger mainly through OnErrorAction: LogError turns any value into text and
 * hands it to the connected handlers in the order they were added, while Log, LogWarning and
 * ClearConsole must leave them alone. The handler list and the performance stopwatch are shared by
 * the whole process, so each test disconnects what it connects, either through RecordingHandler or
 * by hand. Other tests cover the shape of the timestamp, the log switch, the start and stop rules
 * of the stopwatch, and connecting handlers while another thread is logging.
 */
#include "common/ZRLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace zr_logger_test {
namespace {

// Connects a handler for the lifetime of the object and records every text it receives.
class RecordingHandler {
public:
    RecordingHandler() {
        // The handler captures this, so the object must stay at its address until the handler is
        // removed. It runs on whichever thread logs, hence the lock.
        id_ = ZRLogger::OnErrorAction.Add([this](const std::string& text) {
            std::lock_guard lock(mutex_);
            texts_.push_back(text);
        });
    }
    // The destructor body runs before the members are destroyed, so the handler is disconnected
    // while mutex_ and texts_ still exist.
    ~RecordingHandler() { ZRLogger::OnErrorAction.Remove(id_); }
    // A copy would share the id and remove the handler a second time, while the handler kept
    // writing to the original.
    RecordingHandler(const RecordingHandler&) = delete;
    RecordingHandler& operator=(const RecordingHandler&) = delete;

    // Returns a copy made under the lock, so the caller can inspect it while logging goes on.
    std::vector<std::string> texts() const {
        std::lock_guard lock(mutex_);
        return texts_;
    }

private:
    ZRLogger::ErrorAction::HandlerId id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
};

// Offers only ToString, while Streamable below offers only operator<<, so each tests a different
// route from value to text.
struct WithToString {
    std::string ToString() const { return "custom text"; }
};

struct Streamable {
    double value;
    friend std::ostream& operator<<(std::ostream& os, const Streamable& s) { return os << "S(" << s.value << ")"; }
};

TEST(ZRLogger, ErrorWithoutHandlerDoesNothing) {
    // Depends on every earlier test having removed its handlers; otherwise the calls below would
    // not test the case without one.
    ASSERT_EQ(ZRLogger::OnErrorAction.Count(), 0u);
    EXPECT_NO_THROW(ZRLogger::LogError("nobody listens"));
    EXPECT_NO_THROW(ZRLogger::LogError(std::runtime_error("still nobody")));
}

TEST(ZRLogger, AbsentValuesGiveTheEmptyText) {
    RecordingHandler rec;
    ZRLogger::LogError(nullptr);
    ZRLogger::LogError(static_cast<const char*>(nullptr));
    ZRLogger::LogError(std::optional<int>{});
    ZRLogger::LogError(std::shared_ptr<std::string>{});
    ZRLogger::LogError(static_cast<int*>(nullptr));
    ZRLogger::LogError(std::exception_ptr{});
    // Six calls give six entries: an absent value still reaches the handlers as empty text and is
    // not dropped.
    EXPECT_THAT(rec.texts(), ::testing::ElementsAre("", "", "", "", "", ""));
}

TEST(ZRLogger, HandlersReceiveTheSameTextInConnectionOrder) {
    std::vector<std::string> calls;
    const auto first = ZRLogger::OnErrorAction.Add([&](const std::string& t) { calls.push_back("first:" + t); });
    const auto second = ZRLogger::OnErrorAction.Add([&](const std::string& t) { calls.push_back("second:" + t); });
    ZRLogger::LogError("图层渲染失败");
    // Removed between two log calls, so the second text must reach only the second handler. Both
    // capture a local by reference and must be gone before the test returns.
    ZRLogger::OnErrorAction.Remove(first);
    ZRLogger::LogError("after removal");
    ZRLogger::OnErrorAction.Remove(second);
    EXPECT_THAT(calls, ::testing::ElementsAre("first:图层渲染失败", "second:图层渲染失败", "second:after removal"));
    EXPECT_FALSE(ZRLogger::OnErrorAction.Remove(first)) << "a second removal must report the unknown handler";
}

TEST(ZRLogger, ThrowingHandlerDoesNotStopLaterHandlers) {
    // Connected before rec so that it runs first; in the other order rec would get the text
    // whether or not the exception was contained.
    const auto thrower = ZRLogger::OnErrorAction.Add([](const std::string&) { throw std::runtime_error("handler broke"); });
    RecordingHandler rec;
    EXPECT_NO_THROW(ZRLogger::LogError("text"));
    ZRLogger::OnErrorAction.Remove(thrower);
    EXPECT_THAT(rec.texts(), ::testing::ElementsAre("text"));
}

TEST(ZRLogger, ValuesAreWrittenInTheirTextForm) {
    RecordingHandler rec;
    ZRLogger::LogError(std::string("plain"));
    ZRLogger::LogError(std::string_view("view"));
    ZRLogger::LogError(42);
    ZRLogger::LogError(-7LL);
    ZRLogger::LogError(2.5);
    ZRLogger::LogError(1.0f / 3.0f);
    ZRLogger::LogError(true);
    ZRLogger::LogError(WithToString{});
    ZRLogger::LogError(Streamable{0.5});
    // Optionals and shared pointers are unwrapped, so the text is that of the value they hold.
    ZRLogger::LogError(std::optional<int>(3));
    auto owned = std::make_shared<std::string>("shared");
    ZRLogger::LogError(owned);
    EXPECT_THAT(rec.texts(), ::testing::ElementsAre("plain", "view", "42", "-7", "2.5", "0.3333333", "True", "custom text",
                                                    "S(0.5)", "3", "shared"));
}

TEST(ZRLogger, ExceptionTextHasTypeMessageAndStack) {
    RecordingHandler rec;
    // This exception is never thrown, yet its text must have a stack part too; the one below
    // arrives as an exception_ptr and must still yield its type name.
    ZRLogger::LogError(std::out_of_range("索引超出范围"));
    try {
        throw std::invalid_argument("bad argument");
    } catch (...) {
        ZRLogger::LogError(std::current_exception());
    }
    const auto texts = rec.texts();
    ASSERT_EQ(texts.size(), 2u);
    // rfind with position 0 can match only at the start, which makes this a prefix test. The stack
    // frames after "at" vary and are not compared.
    EXPECT_EQ(texts[0].rfind("std::out_of_range: 索引超出范围\n   at ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1].rfind("std::invalid_argument: bad argument\n   at ", 0), 0u) << texts[1];
}

TEST(ZRLogger, PlainWarningAndClearNeverReachTheErrorAction) {
    RecordingHandler rec;
    ZRLogger::Log("plain");
    // The method called decides, not the type of the value: an exception given to Log does not
    // reach the error action.
    ZRLogger::Log(std::runtime_error("exception as a plain log"));
    ZRLogger::Log(nullptr);
    ZRLogger::LogWarning("warning");
    ZRLogger::LogWarning(3.5);
    ZRLogger::LogWarning(std::optional<int>{});
    ZRLogger::ClearConsole();
    EXPECT_TRUE(rec.texts().empty());
}

TEST(ZRLogger, LogSwitchStaysOn) {
    EXPECT_TRUE(ZRLogger::LogEnabled());
    // Called with an argument, the same name is the setter; passing false has no effect on what
    // the getter reports.
    ZRLogger::LogEnabled(false);
    EXPECT_TRUE(ZRLogger::LogEnabled());
}

TEST(ZRLogger, TimestampFormat) {
    EXPECT_EQ(ZRLogger::format, "yyyy-MM-dd HH:mm:ss.fff");
    const std::string ts = ZRLogger::timestamp();
    // A 'd' stands for any digit, and each other character must match exactly.
    const std::string shape = "dddd-dd-dd dd:dd:dd.ddd";
    // Fatal on purpose, because the loop indexes ts by the length of shape.
    ASSERT_EQ(ts.size(), shape.size()) << ts;
    for (size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd')
            EXPECT_TRUE(ts[i] >= '0' && ts[i] <= '9') << ts;
        else
            EXPECT_EQ(ts[i], shape[i]) << ts;
    }
}

TEST(ZRLoggerDeathTest, EndPerformanceBeforeAnyStartIsZero) {
    // A re-executed child has fresh process state, whatever the other tests did to the stopwatch.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The check runs in the child process, so its outcome comes back as the exit code: 0 when the
    // result is exactly zero, otherwise 1.
    EXPECT_EXIT(std::exit(ZRLogger::EndPerformance() == 0.0f ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST(ZRLogger, SecondStartRestartsTheTimingAndStoppedWatchKeepsItsLength) {
    using namespace std::chrono_literals;
    ZRLogger::StartPerformance();
    // Had the second start been ignored, the measurement would include this sleep and reach at
    // least 300 ms.
    std::this_thread::sleep_for(300ms);
    ZRLogger::StartPerformance();
    const float measured = ZRLogger::EndPerformance();
    EXPECT_GE(measured, 0.0f);
    EXPECT_LT(measured, 300.0f) << "the timing must start at the second StartPerformance";
    std::this_thread::sleep_for(20ms);
    // Exact float equality is right here, since both calls report the same stopped length.
    EXPECT_EQ(ZRLogger::EndPerformance(), measured) << "a stopped stopwatch keeps its length";

    ZRLogger::StartPerformance();
    std::this_thread::sleep_for(30ms);
    // The sleep lasts at least 30 ms; the bound leaves 1 ms for differences between clocks.
    EXPECT_GE(ZRLogger::EndPerformance(), 29.0f);
}

TEST(ZRLogger, HandlersAddedWhileAnotherThreadLogs) {
    std::atomic<int> calls{0};
    std::vector<ZRLogger::ErrorAction::HandlerId> ids;
    std::atomic<bool> stop{false};
    std::thread logger([&] {
        while (!stop.load()) ZRLogger::LogError("concurrent");
    });
    constexpr int kHandlers = 64;
    for (int i = 0; i < kHandlers; ++i) {
        ids.push_back(ZRLogger::OnErrorAction.Add([&](const std::string& t) {
            // Comparing the text shows that it arrives intact while handlers are being added.
            if (t == "concurrent" || t == "final") calls.fetch_add(1);
        }));
        std::this_thread::yield();
    }
    // The thread is stopped and joined before the counter is cleared; a late "concurrent" would
    // otherwise be added to the count for "final".
    stop = true;
    logger.join();
    calls = 0;
    ZRLogger::LogError("final");
    // One call with 64 connected handlers must give exactly 64 calls, so no handler added during
    // the logging was lost or connected twice.
    EXPECT_EQ(calls.load(), kHandlers);
    EXPECT_EQ(ZRLogger::OnErrorAction.Count(), static_cast<size_t>(kHandlers));
    // The handlers refer to the local calls counter, so they all have to be removed before the
    // test returns.
    for (auto id : ids) EXPECT_TRUE(ZRLogger::OnErrorAction.Remove(id));
    EXPECT_EQ(ZRLogger::OnErrorAction.Count(), 0u);
}

}  // namespace
}  // namespace zr_logger_test
