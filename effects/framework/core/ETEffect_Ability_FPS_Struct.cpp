/*
 * Keeps one lazily created render session for the whole process, held in a function-local static
 * that _rs exposes by reference, so assigning through it replaces the session.
 */
#include "effects/framework/core/ETEffect_Ability_FPS_Struct.h"

namespace ET {

ETRenderSession::ETRenderSession() : cb_render(std::make_shared<orvik::gpu::CommandBuffer>("ETRenderSession")) {}

std::shared_ptr<ETRenderSession>& ETRenderSession::_rs() {
    static std::shared_ptr<ETRenderSession> session;
    return session;
}

std::shared_ptr<ETRenderSession> ETRenderSession::Default() {
    auto& session = _rs();
    if (!session) session = std::make_shared<ETRenderSession>();
    return session;
}

void ETRenderSession::Clear() { cb_render.reset(); }

}  // namespace ET
