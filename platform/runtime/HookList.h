#pragma once
// A thread-safe list of callbacks registered by other layers, run in registration order on a snapshot
// (so a hook may add or remove hooks while it runs).
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace orvik::detail {

class HookList {
public:
    using Id = std::uint64_t;

    Id Add(std::function<void()> hook, const char* what) {
        if (!hook) throw std::invalid_argument(std::string(what) + ": empty hook");
        std::lock_guard lock(mutex_);
        const Id id = ++lastId_;
        hooks_.emplace(id, std::move(hook));
        return id;
    }

    bool Remove(Id id) {
        std::lock_guard lock(mutex_);
        return hooks_.erase(id) != 0;
    }

    // Runs every hook; returns the first exception thrown (the remaining hooks still run).
    std::exception_ptr Run() const {
        std::vector<std::function<void()>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot.reserve(hooks_.size());
            for (const auto& [id, hook] : hooks_) snapshot.push_back(hook);
        }
        std::exception_ptr first;
        for (const auto& hook : snapshot) {
            try {
                hook();
            } catch (...) {
                if (!first) first = std::current_exception();
            }
        }
        return first;
    }

private:
    mutable std::mutex mutex_;
    std::map<Id, std::function<void()>> hooks_;
    Id lastId_ = 0;
};

}  // namespace orvik::detail
