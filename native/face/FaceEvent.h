#pragma once
// FaceEvent<Args...>: a list of listeners called in subscription order. Subscribe returns a token
// for Unsubscribe; a listener may subscribe or unsubscribe others while the event runs (it runs on
// a snapshot). Main thread only.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ZRCoreRender::Face {

template <class... Args>
class FaceEvent {
public:
    using Listener = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Listener listener) {
        const Token token = ++last_;
        listeners_.emplace_back(token, std::move(listener));
        return token;
    }
    // True when the token was subscribed.
    bool Unsubscribe(Token token) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->first == token) {
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }
    bool HasListener() const { return !listeners_.empty(); }
    std::size_t ListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& [token, listener] : snapshot) listener(args...);
    }

private:
    std::vector<std::pair<Token, Listener>> listeners_;
    Token last_ = 0;
};

}  // namespace ZRCoreRender::Face
