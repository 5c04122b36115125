// Fuzz target: the engine's message entry, driven as a host drives it.
//
// The engine boots once (a recording host, a 64x64 screen, a scratch persistent-data folder). An
// input is one message:
//   - an input that starts with '{' is the envelope text itself;
//   - any other input names a message by its first byte (an index into the engine's message table)
//     and carries that message's argument text in the rest, so every message's argument record is
//     reached without the fuzzer having to spell the method.
// The text goes through the exported C entry, frames run until the message completes, and the
// target aborts when a message that the entry accepts is not answered exactly once.
//
// "CaptureEffectsTemp" is left out: it creates the folder its argument names, anywhere.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "host/EngineBoot.h"
#include "host/HostJson.h"
#include "host/ZRMessageHandler.h"
#include "host/ZR_OrvikAE_Engine.h"
#include "host/orvik_engine_c_api.h"
#include "platform/host/HostEnvironment.h"
#include "platform/host/RecordingHost.h"
#include "platform/runtime/FrameLoop.h"
#include "platform/tasks/Task.h"

namespace {

// More frames than any message of a small project needs (a render of a few layers completes
// within a handful).
constexpr int kMaxFramesPerMessage = 400;

std::shared_ptr<orvik::host::RecordingHost> g_host;

[[noreturn]] void Fail(const std::string& what, std::string_view text) {
    std::fprintf(stderr, "fuzz_message_entry: %s\n  message: %.*s\n", what.c_str(), static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

// The method an envelope names, if it reads as one.
std::optional<std::string> MethodOf(std::string_view text) {
    try {
        return ZRMessage::Parse(text).method;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_host = std::make_shared<orvik::host::RecordingHost>();
    g_host->SetKeepFrameBytes(false);
    orvik::host::HostEnvironment::InstallAll(g_host);
    const auto persistent = std::filesystem::temp_directory_path() / ("orvik-fuzz-" + std::to_string(::getpid()));
    orvik::OrvikEngineBoot({.persistentDataPath = persistent.string(), .screenWidth = 64, .screenHeight = 64});
    // A failure of a task nobody awaits is an engine fault: a message's failure must reach its
    // completion instead.
    orvik::SetUnobservedExceptionHandler([](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Fail(std::string("unobserved task failure: ") + e.what(), "");
        } catch (...) {
            Fail("unobserved task failure of a non-standard exception", "");
        }
    });
    for (int i = 0; i < 5 && !g_host->MessageEntry(); ++i) orvik::FrameLoop::RunOneFrame();
    if (!g_host->MessageEntry()) Fail("the engine did not register its message entry", "");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::string text;
    if (data[0] == '{') {
        text.assign(reinterpret_cast<const char*>(data), size);
    } else {
        const auto messages = ZR_OrvikAE_Engine::KnownMessages();
        const auto& info = messages[data[0] % messages.size()];
        nlohmann::json envelope = {{"method", info.name}, {"completed", "fuzz"}};
        // Arguments that are not UTF-8 cannot travel in a JSON text: they are replaced as the
        // engine replaces them on the way out.
        envelope["args"] = ZRHostJson::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
        text = envelope.dump();
    }
    // The entry takes a C text: it ends at the first NUL byte.
    text.resize(std::string_view(text.c_str()).size());
    if (MethodOf(text) == std::optional<std::string>("CaptureEffectsTemp")) return 0;

    g_host->ClearEvents();
    OnOrvikEngineMessageReceived(text.c_str());
    // The entry drops only empty texts; every other text is answered once.
    const std::size_t expected = text.empty() ? 0 : 1;
    for (int frame = 0; frame < kMaxFramesPerMessage && g_host->CountOf("onMethodCompleted") < expected; ++frame)
        orvik::FrameLoop::RunOneFrame();
    // A few frames more: a second completion, or a late failure of the message, shows here.
    for (int frame = 0; frame < 2; ++frame) orvik::FrameLoop::RunOneFrame();
    const std::size_t completions = g_host->CountOf("onMethodCompleted");
    if (completions != expected)
        Fail("expected " + std::to_string(expected) + " completion(s), got " + std::to_string(completions), text);
    return 0;
}
