#pragma once
// ZRBlendShaderLibrary: the blend shaders of the texture layers, generated from one template.
//
// Every blend mode has a shader resource path in two families:
//   framebuffer fetch through GL_ARM_shader_framebuffer_fetch (the 28 blend modes):
//     "ZRSticker/NAndroid/ik_staticSticker_blendmode_multi_framebuffer_arm_<Mode>"
//   the general family (all 32 values, the track mattes included):
//     "ZRSticker/iOS/ik_staticSticker_blendmode_multi_framebuffer_<Mode>"
// where <Mode> is the ZRBlendModeEnum name. No file exists per path: the shader is built from the
// template "Blend/LayerBlend" (resources/shaders/Blend/LayerBlend.shader) with the mode number and
// the family written into its two #define lines, so the 60 shaders share one source of formulas.
//
// Main thread only (shaders are GPU-layer objects).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gpu/Shader.h"
#include "render/blend/ZRBlendModeEnum.h"

namespace ZRCoreRender {

enum class ZRBlendShaderFamily {
    ArmFramebufferFetch,  // reads the target through GL_ARM_shader_framebuffer_fetch
    General,              // GL_EXT_shader_framebuffer_fetch where offered, else the two-texture form
};

class ZRBlendShaderLibrary {
public:
    ZRBlendShaderLibrary() = delete;

    // The shader name of the template.
    static constexpr const char* kTemplateName = "Blend/LayerBlend";
    // Keyword that makes a blend shader read the composite below from "_BackTex" even where
    // framebuffer fetch is available.
    static constexpr const char* kTwoTextureKeyword = "_BLEND_TWO_TEXTURE";

    // The resource path of a mode in a family. Throws std::invalid_argument for a track matte in
    // the ARM family, which has none.
    static std::string ShaderPath(ZRBlendShaderFamily family, ZRBlendModeEnum mode);
    struct Entry {
        ZRBlendShaderFamily family;
        ZRBlendModeEnum mode;
    };
    // The family and mode a path names; none for any other path.
    static std::optional<Entry> ParsePath(std::string_view path);
    // The shader text of a mode in a family. Throws std::runtime_error naming the template file
    // when it cannot be read or lacks one of the lines the generator fills in.
    static std::string GenerateSource(ZRBlendShaderFamily family, ZRBlendModeEnum mode);
    // The shader of a family path, generated on first use and cached per path (name = path);
    // nullptr for a path outside the two families.
    static std::shared_ptr<orvik::gpu::Shader> Find(const std::string& path);
    // Drops the cached shaders (the template is read again on next use).
    static void ClearCache();
};

}  // namespace ZRCoreRender
