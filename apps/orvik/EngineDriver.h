#pragma once
// How the command-line host starts the engine and runs its frames. The real driver boots the
// engine in this process; tests drive the commands with a stand-in.
#include <memory>
#include <string>

#include "host/EngineBoot.h"

namespace orvik::cli {

class EngineDriver {
public:
    virtual ~EngineDriver() = default;
    // Boots the engine on the calling thread, which becomes its main thread. Throws with a clear
    // message when the engine cannot start.
    virtual void Boot(const EngineBootOptions& options) = 0;
    // Runs one frame of the engine's frame loop (posted tasks, updates, end-of-frame work).
    virtual void RunOneFrame() = 0;
    virtual void Shutdown() = 0;
    // The OpenGL extension names of the engine's context, separated by single spaces.
    virtual std::string GLExtensions() { return std::string(); }
};

// The driver over OrvikEngineBoot() and the runtime's frame loop.
std::unique_ptr<EngineDriver> MakeEngineDriver();

}  // namespace orvik::cli
