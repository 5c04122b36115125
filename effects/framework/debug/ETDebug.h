#pragma once
// ETDebug: the effect framework's static debug switches and the assertion helpers effects use
// for their preconditions.
//
// Every switch is off at start; only the host's effect capture turns texture saving on, for the
// one frame it renders. Main thread only (plain static fields).
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace ET {

// The engine's exception kind for failed effect preconditions.
class ETAssertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ETDebug {
public:
    ETDebug() = delete;

    enum class ETSaveLayerType : std::int32_t { None = 0, SaveBlit = 1 };
    enum class ETSaveJsonType : std::int32_t { None = 0, SaveTranslationEndJson = 1, SaveBlitShaderParams = 2 };
    enum class ETDebugType : std::int32_t { Disable = 0, Enable = 1 };
    enum class ETPerformanceTesting : std::int32_t { No = 0, Testing = 1 };

    // Not read by the engine.
    static inline std::int32_t enableEngineLog = 0;
    // Bit set of ETSaveLayerType: texture dumps of the blits.
    static inline std::int32_t enableSaveTexture = 0;
    // Bit set of ETSaveJsonType: JSON dumps (nothing sets it).
    static inline std::int32_t enableSaveJson = 0;
    // Not read by the engine.
    static inline std::int32_t enableTestParam = 0;
    static inline ETDebugType enableShaderDebug = ETDebugType::Disable;
    // Traces of texture creation and release in COMTextureHelper.
    static inline ETDebugType enableRTLog = ETDebugType::Disable;
    static inline ETDebugType enableGroupOrAEffectExpand = ETDebugType::Enable;
    // Performance statistics of effects (nothing switches it on).
    static inline ETPerformanceTesting enablePerformanceTesting = ETPerformanceTesting::No;

    // The tag every assertion message starts with.
    static const std::string& AssertTag();

    // Raises ETAssertError with AssertTag() + msg(); msg is only called here.
    template <class Producer>
    [[noreturn]] static void Exception(Producer&& msg) {
        throw ETAssertError(AssertTag() + std::string(std::forward<Producer>(msg)()));
    }
    // Nothing when condition holds, else Exception(msg); msg is produced only on failure.
    template <class Producer>
    static void Assert(bool condition, Producer&& msg) {
        if (!condition) Exception(std::forward<Producer>(msg));
    }

    // (level & enableSaveTexture) > 0, and the same for JSON dumps with enableSaveJson.
    static bool CanSave(ETSaveLayerType level) {
        return (static_cast<std::int32_t>(level) & enableSaveTexture) > 0;
    }
    static bool CanSave(ETSaveJsonType level) { return (static_cast<std::int32_t>(level) & enableSaveJson) > 0; }
    static bool CanPerformanceTesting() { return enablePerformanceTesting == ETPerformanceTesting::Testing; }

    // Every switch back to its value at start (for tests and engine shutdown).
    static void ResetSwitches();
};

}  // namespace ET
