#pragma once
// Cooperative cancellation: a CancellationTokenSource owns the request, CancellationTokens observe it.
//
// Cancel() may be called from any thread. Callbacks registered on a token run synchronously on the
// cancelling thread, in registration order; a callback registered after cancellation runs at once on
// the registering thread. Destroying a CancellationRegistration unregisters its callback; if the
// callback is running on another thread at that moment, the destructor waits for it to return.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace orvik {

// Thrown by canceled operations and by CancellationToken::ThrowIfCancellationRequested().
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : std::runtime_error(message) {}
};

namespace detail {
class CancellationState;
}

// Move-only handle of one registered callback; unregisters on destruction.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    // Removes the callback (no effect when it already ran or was removed).
    void Unregister();

private:
    friend class CancellationToken;
    CancellationRegistration(std::shared_ptr<detail::CancellationState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}

    std::shared_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

// Cheap copyable view of a cancellation request. A default-constructed token never cancels.
class CancellationToken {
public:
    CancellationToken() = default;

    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const;
    // False for None(): such a token never cancels, so there is nothing to register.
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Throws OperationCanceledException when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Registers a callback run when cancellation is requested (at once if it already was).
    // With None() the callback is never run and an empty registration is returned.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> state_;
};

// Owner of a cancellation request. Move-only; tokens stay valid after the source is gone.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource() = default;

    // Requests cancellation and runs the registered callbacks (only the first call does anything).
    // Every callback runs even if one throws; the first exception is rethrown afterwards.
    void Cancel();
    bool IsCancellationRequested() const;
    CancellationToken Token() const;

private:
    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace orvik
