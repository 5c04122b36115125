// The real engine driver: boots the engine in this process and runs the runtime's frame loop.
#include "apps/orvik/EngineDriver.h"

#include <GLES3/gl3.h>

#include <stdexcept>

#include "host/EngineBoot.h"
#include "platform/runtime/FrameLoop.h"

namespace orvik::cli {
namespace {

class InProcessEngineDriver final : public EngineDriver {
public:
    void Boot(const EngineBootOptions& options) override { OrvikEngineBoot(options); }

    void RunOneFrame() override { FrameLoop::RunOneFrame(); }

    void Shutdown() override { OrvikEngineShutdown(); }

    std::string GLExtensions() override {
        // Called on the main thread, where the engine's context is current.
        const GLubyte* text = glGetString(GL_EXTENSIONS);
        return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
    }
};

}  // namespace

std::unique_ptr<EngineDriver> MakeEngineDriver() { return std::make_unique<InProcessEngineDriver>(); }

}  // namespace orvik::cli
