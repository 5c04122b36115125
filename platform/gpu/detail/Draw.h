#pragma once
// Internal: the draw core shared by Graphics, CommandBuffer and ComputeShader.
#include <GLES3/gl32.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gpu/ShaderProperties.h"
#include "platform/math/Matrix4x4.h"

namespace orvik::gpu {
class Texture;
class RenderTexture;
class Texture2DArray;
class Mesh;
class Material;
class ComputeBuffer;
struct ShaderProgram;
}  // namespace orvik::gpu

namespace orvik::gpu::detail {

// Where draws go and with which camera: what a command list (or a blit) works on.
struct RenderState {
    std::shared_ptr<RenderTexture> rt;
    std::shared_ptr<Texture2DArray> array;
    int slice = 0;
    std::shared_ptr<RenderTexture> second;  // colour attachment 1 beside the array slice
    // A framebuffer the caller made and owns (drawing into a texture known only by its GL name),
    // with its size and a description for messages.
    GLuint externalFbo = 0;
    int externalWidth = 0, externalHeight = 0;
    std::string externalDescription;
    GLuint pairFbo = 0;                     // the framebuffer of the two, made on first use
    uint64_t pairGeneration = 0;
    Matrix4x4 view = Matrix4x4::identity;
    Matrix4x4 proj = Matrix4x4::identity;
    int viewport[4] = {0, 0, 0, 0};

    RenderState() = default;
    RenderState(const RenderState&) = delete;
    RenderState& operator=(const RenderState&) = delete;
    ~RenderState() { ReleasePairFramebuffer(); }

    bool hasTarget() const { return rt || array || externalFbo; }
    int targetWidth() const;
    int targetHeight() const;
    std::string DescribeTarget() const;
    // Sets the target and resets the viewport to all of it.
    void SetTarget(std::shared_ptr<RenderTexture> t);
    void SetTarget(std::shared_ptr<Texture2DArray> a, int slice);
    // Two colour targets of one size: the array slice (location 0) and `second` (location 1).
    void SetTargets(std::shared_ptr<Texture2DArray> a, int slice, std::shared_ptr<RenderTexture> second);
    // The caller's framebuffer `fbo` of width x height (it stays the caller's to delete).
    void SetExternalTarget(GLuint fbo, int width, int height, std::string description);
    void ReleasePairFramebuffer() noexcept;
    // Binds the target's framebuffer (after all textures were bound: a resolve rebinds FBOs).
    GLuint BindTarget();
};

struct InstanceData {
    const float* matrices = nullptr;  // column-major, 16 floats each
    int count = 0;
    ComputeBuffer* argsBuffer = nullptr;  // indirect draws
    size_t argsOffset = 0;
};

// One draw of a mesh's sub-mesh with one pass of a material. Property lookup order: the
// override sheet, the property block, the material, the global properties.
void DrawMesh(RenderState& rs, Mesh& mesh, int submesh, Material& material, int pass, const Matrix4x4& model,
              const PropertySheet* block, const PropertySheet* overrides, const InstanceData* instances);

// Blit `src` into the render state's target: every pass (pass < 0) or one pass of the
// material (nullptr: a plain copy), drawn with the full-screen quad and "_MainTex" = src.
void Blit(RenderState& rs, const std::shared_ptr<Texture>& src, Material* material, int pass,
          const PropertySheet* block);

// Uploads uniform values and binds textures, images and storage buffers of a program,
// looking values up in `sheets` in order (nullptr entries skipped). `what` names the draw.
void ApplyProperties(ShaderProgram& prog, const PropertySheet* const* sheets, int sheetCount, const std::string& what);

}  // namespace orvik::gpu::detail
