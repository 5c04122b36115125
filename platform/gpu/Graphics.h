#pragma once
// Immediate drawing: blits and command-list execution.
#include <memory>

#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"

namespace orvik::gpu {

class Graphics {
public:
    // Copies src into dst (scaled with src's filter mode when the sizes differ).
    static void Blit(const std::shared_ptr<Texture>& src, const std::shared_ptr<RenderTexture>& dst);
    // Draws the full-screen quad into dst with "_MainTex" = src: every pass of the material
    // in order (pass = -1) or one pass. dst must not be src. There is no default framebuffer
    // in this headless context, so a null dst is an error.
    static void Blit(const std::shared_ptr<Texture>& src, const std::shared_ptr<RenderTexture>& dst,
                     Material& material, int pass = -1);
    static void Blit(const std::shared_ptr<Texture>& src, const std::shared_ptr<RenderTexture>& dst,
                     const std::shared_ptr<Material>& material, int pass = -1);
    // Runs a recorded command list now (same as cmd.Execute()).
    static void ExecuteCommandBuffer(CommandBuffer& cmd);
};

}  // namespace orvik::gpu
