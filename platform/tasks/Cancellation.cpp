#include "platform/tasks/Cancellation.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace orvik {
namespace detail {

class CancellationState {
public:
    bool IsCanceled() const { return canceled_.load(std::memory_order_acquire); }

    // Returns 0 when the callback was run at once because cancellation was already requested.
    std::uint64_t Add(std::function<void()>& callback) {
        {
            std::lock_guard lock(mutex_);
            if (!canceled_.load(std::memory_order_relaxed)) {
                const std::uint64_t id = ++lastId_;
                callbacks_.emplace(id, std::move(callback));
                return id;
            }
        }
        callback();
        return 0;
    }

    void Remove(std::uint64_t id) {
        std::unique_lock lock(mutex_);
        if (callbacks_.erase(id) != 0) return;
        // Already taken by Cancel(): wait until it has returned, unless it is this thread that runs it
        // (a callback that ends up destroying its own registration).
        const auto self = std::this_thread::get_id();
        idle_.wait(lock, [&] { return runningId_ != id || runningThread_ == self; });
    }

    void Cancel() {
        std::unique_lock lock(mutex_);
        if (canceled_.load(std::memory_order_relaxed)) return;
        canceled_.store(true, std::memory_order_release);
        runningThread_ = std::this_thread::get_id();
        // Callbacks stay in the map until they run, so Remove() can still withdraw one that has not
        // started yet; no new ones are added once canceled_ is set.
        std::exception_ptr firstError;
        while (!callbacks_.empty()) {
            auto node = callbacks_.extract(callbacks_.begin());
            runningId_ = node.key();
            lock.unlock();
            try {
                node.mapped()();
            } catch (...) {
                if (!firstError) firstError = std::current_exception();
            }
            node = {};  // release what the callback captured before reporting it done
            lock.lock();
            runningId_ = 0;
            idle_.notify_all();
        }
        runningThread_ = std::thread::id();
        lock.unlock();
        if (firstError) std::rethrow_exception(firstError);
    }

private:
    std::atomic<bool> canceled_{false};
    std::mutex mutex_;
    std::condition_variable idle_;
    std::map<std::uint64_t, std::function<void()>> callbacks_;
    std::uint64_t lastId_ = 0;
    std::uint64_t runningId_ = 0;
    std::thread::id runningThread_;
};

}  // namespace detail

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        Unregister();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() { Unregister(); }

void CancellationRegistration::Unregister() {
    if (state_ && id_ != 0) state_->Remove(id_);
    state_.reset();
    id_ = 0;
}

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->IsCanceled(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!callback) throw std::invalid_argument("CancellationToken::Register: empty callback");
    if (!state_) return {};
    const std::uint64_t id = state_->Add(callback);
    if (id == 0) return {};
    return CancellationRegistration(state_, id);
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

void CancellationTokenSource::Cancel() {
    if (!state_) throw std::logic_error("CancellationTokenSource::Cancel: the source was moved from");
    auto keepAlive = state_;  // a callback may destroy this source
    keepAlive->Cancel();
}

bool CancellationTokenSource::IsCancellationRequested() const { return state_ && state_->IsCanceled(); }

CancellationToken CancellationTokenSource::Token() const {
    if (!state_) throw std::logic_error("CancellationTokenSource::Token: the source was moved from");
    return CancellationToken(state_);
}

}  // namespace orvik
