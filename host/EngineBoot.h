#pragma once
// Starting and stopping the engine inside the current process.
//
// A host installs its callbacks (orvik::host::HostEnvironment) first, then calls OrvikEngineBoot() on
// the thread that becomes the main thread. Boot binds that thread as the main thread, creates the GPU
// context and the runtime scene object that carries the engine facade; the facade registers the
// message entry with the host (OnZRMessageHandlerInitialized) a frame later, so the host must keep
// running frames (orvik::FrameLoop) for messages to be processed.
#include <string>

namespace orvik {

struct EngineBootOptions {
    std::string resourceRoot{};       // empty: the bundled resources/
    std::string persistentDataPath{}; // empty: a per-user temporary folder
    int screenWidth = 1080;
    int screenHeight = 1920;
};

// Throws std::runtime_error with a clear message when the engine cannot start (no EGL display, ...).
void OrvikEngineBoot(const EngineBootOptions& options = {});
// Destroys the engine's scene objects and the GPU context. Safe to call when not booted.
void OrvikEngineShutdown();
bool OrvikEngineIsBooted();

}  // namespace orvik
