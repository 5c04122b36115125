#pragma once
// Singleton<T>: the one shared instance of a plain service object.
//
//   class ZRImageARCCLoader : public Singleton<ZRImageARCCLoader> {
//   public:
//       orvik::Task<void> Init() override;     // optional; started by the first Instance()
//       orvik::Task<void> Cleanup() override;  // required; frees what the service holds
//   };
//
// Instance() creates the object on first use (with T's parameterless constructor) and starts
// its Init() without waiting: a caller may use the instance before Init has finished, and a
// failure inside Init is not reported to the caller (it reaches the task layer's handler of
// unobserved failures). Release() awaits Cleanup() of the current instance and then forgets it,
// so the next Instance() creates a fresh object; when Cleanup fails, Release fails the same way
// and the instance stays. Instances are held by shared_ptr, so a holder keeps a released object
// alive until it lets go.
//
// Main thread only; no lock.
#include <memory>

#include "platform/tasks/Task.h"

template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    // The shared instance, created (and its Init started) on first use.
    static std::shared_ptr<T> Instance() {
        if (!m_instance) {
            // Through new rather than make_shared, so T may keep its constructor private and
            // befriend Singleton<T>.
            std::shared_ptr<T> created(new T());
            m_instance = created;
            static_cast<Singleton<T>&>(*created).Init().Forget();
        }
        return m_instance;
    }

    // Awaits Cleanup of the current instance, then forgets it; completes at once without one.
    static orvik::Task<void> Release() {
        std::shared_ptr<T> current = m_instance;
        if (!current) co_return;
        co_await static_cast<Singleton<T>&>(*current).Cleanup();
        // Forget it only when nobody replaced it meanwhile.
        if (m_instance == current) m_instance.reset();
    }

    // Whether an instance exists (without creating one).
    static bool HasInstance() noexcept { return m_instance != nullptr; }

    // Initialisation, started by Instance(); the base completes at once.
    virtual orvik::Task<void> Init() { return orvik::Task<void>::CompletedTask(); }
    // Frees the instance's resources; awaited by Release().
    virtual orvik::Task<void> Cleanup() = 0;

protected:
    Singleton() = default;

private:
    static inline std::shared_ptr<T> m_instance;
};
