#pragma once
// ZRTextureRenderLayerBase: the abstract base of every layer drawn from an image.
//
// The concrete layer supplies its image for the frame (GetLayerSourceTexture); this base
// composites the finished layer image onto the composite of the layers below with the layer's
// blend mode, opacity and skew, as a track matte, or (with the 3D flag) as a 3D layer of a 3D
// group. The blend materials come from the shared shader loader: every draw sets every property
// it relies on just before drawing and executes at once.
//
// A layer that draws nothing for a frame (no image, or a 3D layer beyond the five mask arrays)
// passes the composite below through to its output, so the target never keeps stale pixels.
//
// Main thread only; every asynchronous step resumes there.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/gpu/Material.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "project/transform/CameraMatrices.h"
#include "render/blend/ZRBlendModeEnum.h"
#include "render/layers/ZRRenderLayerBase.h"

class ZRTempRenderTexture;

class ZRTextureRenderLayerBase : public ZRRenderLayerBase {
public:
    using ZRBlendModeEnum = ZRCoreRender::ZRBlendModeEnum;

    // Parameter keys.
    static constexpr const char* P_BLENDMODE = "BlendMode";
    static constexpr const char* P_OPACITY = "Opacity";
    static constexpr const char* P_SHUTANGLE = "ShotAngle";
    // Graphics extensions that select the blend shader family.
    static constexpr const char* ARM_FRAMEBUFFER_FETCH = "gl_arm_shader_framebuffer_fetch";
    static constexpr const char* EXT_FRAMEBUFFER_FETCH = "gl_ext_shader_framebuffer_fetch";
    // Keyword of the blend shaders that skips the two masks: set for a draw whose masks are both
    // the built-in black texture (which subtracts nothing), cleared otherwise.
    static constexpr const char* kNoMasksKeyword = "_BLEND_NO_MASKS";
    // Masks per mask array and the number of arrays: a 3D layer index at or beyond their product
    // (200) is not drawn.
    static constexpr std::int32_t kMasksPerAlphaArray = 40;
    static constexpr std::int32_t kMaxAlphaArrays = 5;

    ZRTextureRenderLayerBase() = default;
    ~ZRTextureRenderLayerBase() override;

    // ---- Virtual operations ----------------------------------------------------------------
    // True: texture layers are drawn.
    bool PerformRendering() const override { return true; }
    // Reads "BlendMode" (0 when absent), loads its material when the mode changed, then runs the
    // base PreRender. Throws std::runtime_error naming the shader path when the blend shader is
    // missing.
    orvik::Task<void> PreRender() override;
    // Draws the layer from its source texture over src into target (ApplyTextureRenderLayerEffect
    // with the current transform, its skew and the project size).
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                             std::shared_ptr<orvik::gpu::RenderTexture> target) override;
    // The layer's image for this frame; layerInputTex is the composite of the layers below. A
    // null result means the layer draws nothing this frame.
    virtual orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerSourceTexture(
        std::shared_ptr<orvik::gpu::Texture> layerInputTex) = 0;
    // The two blend masks: the runtime's built-in black texture.
    virtual orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerMask1Texture();
    virtual orvik::Task<std::shared_ptr<orvik::gpu::Texture>> GetLayerMask2Texture();

    // ---- Frame values ------------------------------------------------------------------------
    // "Opacity" of the current set clamped to 0..1; 1 without a current set or parameter.
    float Opacity() const;
    // "ShotAngle" (shutter angle of the layer motion blur); 0 when absent.
    std::int32_t ShotAngle() const;
    // The current set's enable3D; false without a current set.
    bool Enable3D() const;
    // The current set's camera; the default 2D matrices without a current set.
    CameraMatrices viewProMatrix() const;

    // ---- Blend state -------------------------------------------------------------------------
    const std::optional<ZRBlendModeEnum>& layerBlendMode() const noexcept { return layerBlendMode_; }
    const std::shared_ptr<orvik::gpu::Material>& layerBlendModeMaterial() const noexcept {
        return layerBlendModeMaterial_;
    }
    // Set in Prepare by the adjustment, text and vector-shape layers: composites without skew and,
    // in 2D, with the default 2D camera.
    bool IsVectorMode = false;

    // The shared material of a blend mode's shader (family chosen by framebuffer-fetch support).
    // Throws std::runtime_error naming the shader path when it cannot be loaded.
    static orvik::Task<std::shared_ptr<orvik::gpu::Material>> GetBlendModeMaterial(ZRBlendModeEnum blendMode);
    // The resource path of a mode's blend shader on this device.
    static std::string BlendShaderPath(ZRBlendModeEnum blendMode);

    // ---- Composite ---------------------------------------------------------------------------
    // Composites the finished layer image currentTexture over layerInput into layerOutput.
    // worldMatrix places the unit quad of the image; fullFrameSize is the project size;
    // afterMotionTile says a motion-tile effect already placed the image; expandSize is the
    // factor by which the effects enlarged the layer canvas ((1, 1) when none). Without an image
    // layerInput is copied into layerOutput.
    orvik::Task<void> ApplyTextureRenderLayerEffect(std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                    std::shared_ptr<orvik::gpu::RenderTexture> layerOutput,
                                                    std::shared_ptr<orvik::gpu::Texture> currentTexture,
                                                    orvik::Matrix4x4 worldMatrix, float skew, float skewAxis,
                                                    orvik::Vector2 fullFrameSize, bool afterMotionTile,
                                                    orvik::Vector2 expandSize);
    // The matte image for a track-matte mode (DrawNormalImageWithMatrix), else none.
    orvik::Task<std::shared_ptr<ZRTempRenderTexture>> DrawAlphaMaskByRenderMode(
        std::shared_ptr<orvik::gpu::Texture> resultTex, orvik::Matrix4x4 matrix, orvik::Vector2 fullFrameSize,
        float skew, float skewAxis);
    // The layer drawn plainly (Normal blend) into a pool texture "TextureBase_Normal" of the
    // render size, cleared to opaque black for the light mattes and to transparent black
    // otherwise. The caller releases it to the pool.
    orvik::Task<std::shared_ptr<ZRTempRenderTexture>> DrawNormalImageWithMatrix(
        std::shared_ptr<orvik::gpu::Texture> resultTex, orvik::Matrix4x4 matrix, orvik::Vector2 fullFrameSize,
        float skew, float skewAxis);

protected:
    // The 3D path of ApplyTextureRenderLayerEffect (ZRRenderLayer3D.cpp): records the layer's model
    // matrix (camera-relative, lowered 0.1 in z per group index against z-fighting), its inverse,
    // size and blend mode in the current 3D parameters, then runs Render3D. expansion is the
    // canvas-expansion scale already applied to the world matrix.
    orvik::Task<void> ApplyTextureRenderLayerEffect3D(std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                      std::shared_ptr<orvik::gpu::RenderTexture> layerOutput,
                                                      std::shared_ptr<orvik::gpu::Texture> currentTexture,
                                                      orvik::Matrix4x4 expansion, orvik::Vector2 fullFrameSize,
                                                      bool afterMotionTile, orvik::Vector2 expandSize);
    // The intensity DrawNormalImageWithMatrix draws the layer image with: Opacity. A layer that
    // applies its opacity later (the adjustment layer) answers 1.
    virtual float NormalImageIntensity() const { return Opacity(); }
    // Copies layerInput into layerOutput: the output of a layer that draws nothing this frame.
    void PassThrough(const std::shared_ptr<orvik::gpu::Texture>& layerInput,
                     const std::shared_ptr<orvik::gpu::RenderTexture>& layerOutput);

    // The layer's command list; throws std::logic_error naming `what` when the layer was not
    // prepared.
    orvik::gpu::CommandBuffer& RequireCommandBuffer(const char* what);

private:

    std::optional<ZRBlendModeEnum> layerBlendMode_;
    std::shared_ptr<orvik::gpu::Material> layerBlendModeMaterial_;
};
