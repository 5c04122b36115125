/*
 * Draws a layer image onto the composite of the layers below. PreRender settles the blend mode and
 * its material, Render collects the placement and the source image, and
 * ApplyTextureRenderLayerEffect picks one of four ways: pass-through, 3D, track matte or plain
 * blend. A track matte first has the layer drawn into a pool texture, which then masks the
 * composite. The materials are shared with other layers and the command list is reused by each
 * step, so a step sets its properties, records, and executes before the next one begins.
 */
#include "render/layers/ZRTextureRenderLayerBase.h"

#include <algorithm>
#include <stdexcept>

#include "common/CommandBufferExtension.h"
#include "common/TextureExtension.h"
#include "common/ZRLogger.h"
#include "common/CallNative.h"
#include "platform/gpu/Shader.h"
#include "project/transform/MdTransform.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRTempRenderTexture.h"
#include "render/blend/ZRBlendShaderLibrary.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"

namespace {

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using ZRCoreRender::ZRBlendShaderFamily;
using ZRCoreRender::ZRBlendShaderLibrary;

// Shader property names resolved to integer ids, so that a draw need not look up strings.
struct BlendPropertyIds {
    int mainTex = orvik::gpu::Shader::PropertyToID("_MainTex");
    int maskTex1 = orvik::gpu::Shader::PropertyToID("_MaskTex1");
    int maskTex2 = orvik::gpu::Shader::PropertyToID("_MaskTex2");
    int backTex = orvik::gpu::Shader::PropertyToID("_BackTex");
    int effectIntensity = orvik::gpu::Shader::PropertyToID("_EffectIntensity");
    int skew = orvik::gpu::Shader::PropertyToID("_Skew");
    int skewAxis = orvik::gpu::Shader::PropertyToID("_SkewAxis");
    int x2y = orvik::gpu::Shader::PropertyToID("_X2Y");
    int renderTranslate = orvik::gpu::Shader::PropertyToID("_renderTranslate");
};
// The static is built on the first call and not at program start, so no shader lookup runs during
// static initialisation.
const BlendPropertyIds& Ids() {
    static const BlendPropertyIds ids;
    return ids;
}

constexpr float kOrthoNear = 0.0f;
constexpr float kOrthoFar = 10000.0f;

Matrix4x4 Multiply(const Matrix4x4& a, const Matrix4x4& b) { return a * b; }

// Column 3 holds the translation. A layer moved to (100, 50, 0) gives (100, 50, 0, 0).
Vector4 TranslationOf(const Matrix4x4& m) {
    const Vector4 c = m.GetColumn(3);
    return Vector4(c.x, c.y, c.z, 0.0f);
}

}  // namespace

ZRTextureRenderLayerBase::~ZRTextureRenderLayerBase() = default;

// ---- Frame values ------------------------------------------------------------------------------

float ZRTextureRenderLayerBase::Opacity() const {
    const auto& params = currentFrameParameters();
    if (!params) return 1.0f;
    const auto value = params->GetValue<float>(P_OPACITY);
    if (!value) return 1.0f;
    // A NaN opacity draws nothing rather than poisoning the blend.
    if (!(value->value == value->value)) return 0.0f;
    // 1.7 becomes 1 and -0.2 becomes 0. NaN has to be handled before this line, because both
    // comparisons of the clamp are false for it and it would come back unchanged.
    return std::clamp(value->value, 0.0f, 1.0f);
}

// Any value other than 0 also turns off the canvas expansion in ApplyTextureRenderLayerEffect.
std::int32_t ZRTextureRenderLayerBase::ShotAngle() const {
    const auto& params = currentFrameParameters();
    if (!params) return 0;
    const auto value = params->GetValue<std::int32_t>(P_SHUTANGLE);
    return value ? value->value : 0;
}

bool ZRTextureRenderLayerBase::Enable3D() const {
    const auto& params = currentFrameParameters();
    return params && params->enable3D();
}

CameraMatrices ZRTextureRenderLayerBase::viewProMatrix() const {
    const auto& params = currentFrameParameters();
    return params ? params->cameraMatrices() : CameraMatrices::default2DMatrices;
}

// ---- Blend materials ---------------------------------------------------------------------------

std::string ZRTextureRenderLayerBase::BlendShaderPath(ZRBlendModeEnum blendMode) {
    // Track mattes take the General family without asking for extensions: their draw samples the
    // composite as its main texture into a cleared output and does not blend with the target.
    if (!ZRCoreRender::ZRIsTrackMatte(blendMode)) {
        if (CallNative::CheckIfSupportGLExtension(ARM_FRAMEBUFFER_FETCH))
            return ZRBlendShaderLibrary::ShaderPath(ZRBlendShaderFamily::ArmFramebufferFetch, blendMode);
        // This check decides only whether a warning is logged; the General path is returned either
        // way.
        if (!CallNative::CheckIfSupportGLExtension(EXT_FRAMEBUFFER_FETCH)) ZRLogger::LogWarning("叠加模式shader适配失败！");
    }
    return ZRBlendShaderLibrary::ShaderPath(ZRBlendShaderFamily::General, blendMode);
}

orvik::Task<std::shared_ptr<orvik::gpu::Material>> ZRTextureRenderLayerBase::GetBlendModeMaterial(
    ZRBlendModeEnum blendMode) {
    std::string path;
    try {
        // An unsupported mode surfaces as std::invalid_argument and is turned into the same
        // exception type as a missing shader. The load below is outside the try, so the loader's
        // own exceptions pass unchanged.
        path = BlendShaderPath(blendMode);
    } catch (const std::invalid_argument& e) {
        throw std::runtime_error(std::string("ZRTextureRenderLayerBase: no blend shader: ") + e.what());
    }
    auto material = co_await ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(path);
    if (!material) throw std::runtime_error("ZRTextureRenderLayerBase: the blend shader \"" + path + "\" was not found");
    co_return material;
}

orvik::Task<void> ZRTextureRenderLayerBase::PreRender() {
    // Stays 0 without a parameter set or without the parameter, so such a layer still gets a
    // material.
    std::int32_t value = 0;
    if (const auto& params = currentFrameParameters()) {
        if (const auto mode = params->GetValue<std::int32_t>(P_BLENDMODE)) value = mode->value;
    }
    const auto mode = static_cast<ZRBlendModeEnum>(value);
    // Loads on the first frame, on a change of mode, or when the material is missing. A mode that
    // stays the same for 100 frames is loaded once.
    if (!layerBlendMode_ || *layerBlendMode_ != mode || !layerBlendModeMaterial_) {
        // Loaded before the mode is recorded, so a failed load is retried next frame.
        layerBlendModeMaterial_ = co_await GetBlendModeMaterial(mode);
        layerBlendMode_ = mode;
    }
    co_await ZRRenderLayerBase::PreRender();
}

// Returns an already finished task. The masks are asked for only when no track matte is drawn, and
// a null from an override is replaced by black there.
orvik::Task<std::shared_ptr<orvik::gpu::Texture>> ZRTextureRenderLayerBase::GetLayerMask1Texture() {
    return orvik::Task<std::shared_ptr<orvik::gpu::Texture>>::FromResult(orvik::gpu::Texture2D::blackTexture());
}

orvik::Task<std::shared_ptr<orvik::gpu::Texture>> ZRTextureRenderLayerBase::GetLayerMask2Texture() {
    return orvik::Task<std::shared_ptr<orvik::gpu::Texture>>::FromResult(orvik::gpu::Texture2D::blackTexture());
}

// ---- Render ------------------------------------------------------------------------------------

orvik::Task<void> ZRTextureRenderLayerBase::Render(std::shared_ptr<orvik::gpu::Texture> src,
                                                   std::shared_ptr<orvik::gpu::RenderTexture> target) {
    const ZRLayerParameters& params = RequireCurrentParameters("ZRTextureRenderLayerBase::Render");
    MdTransform& transform = currentLayerTransform();
    // Matrix, sizes and skew are copied before the first await, so neither reference is used after
    // the coroutine may have been suspended.
    const Matrix4x4 world = transform.localToWorldMatrixWithSize();
    const Vector2 fullFrameSize = params.projectSize();
    const float skew = transform.skew(), skewAxis = transform.skewAxis();
    // src is copied here and not moved, because the composite step below still needs it.
    auto sourceTexture = co_await GetLayerSourceTexture(src);
    co_await ApplyTextureRenderLayerEffect(std::move(src), std::move(target), std::move(sourceTexture), world, skew,
                                           skewAxis, fullFrameSize, false, Vector2(1.0f, 1.0f));
}

orvik::gpu::CommandBuffer& ZRTextureRenderLayerBase::RequireCommandBuffer(const char* what) {
    orvik::gpu::CommandBuffer* cmd = commandBuffer();
    if (!cmd)
        throw std::logic_error(std::string(what) + ": the " + ZRRenderLayerTypeText(LayerType()) +
                               " layer was not prepared (no command list)");
    return *cmd;
}

void ZRTextureRenderLayerBase::PassThrough(const std::shared_ptr<orvik::gpu::Texture>& layerInput,
                                           const std::shared_ptr<orvik::gpu::RenderTexture>& layerOutput) {
    // With the same texture on both sides the output already holds the composite, so there is
    // nothing to copy.
    if (!layerInput || !layerOutput || layerInput == layerOutput) return;
    auto& cmd = RequireCommandBuffer("ZRTextureRenderLayerBase::PassThrough");
    // Drops commands left from an earlier step, which would otherwise run together with the copy.
    cmd.Clear();
    PassCompositeThrough(cmd, layerInput, layerOutput);
}

orvik::Task<void> ZRTextureRenderLayerBase::ApplyTextureRenderLayerEffect(
    std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<orvik::gpu::RenderTexture> layerOutput,
    std::shared_ptr<orvik::gpu::Texture> currentTexture, Matrix4x4 worldMatrix, float skew, float skewAxis,
    Vector2 fullFrameSize, bool afterMotionTile, Vector2 expandSize) {
    // Both textures are required even when the layer has no image, because the pass-through needs
    // them too.
    if (!layerInput || !layerOutput)
        throw std::invalid_argument(std::string("ZRTextureRenderLayerBase::ApplyTextureRenderLayerEffect: the ") +
                                    (layerInput ? "output" : "input") + " texture is missing");
    // A layer without an image this frame leaves the composite below unchanged in its output.
    if (!currentTexture) {
        PassThrough(layerInput, layerOutput);
        co_return;
    }
    // The scale is applied on the right of the world matrix, so it enlarges the quad along its own
    // axes before rotation and translation. An expandSize of (1.5, 1.5) draws a layer 100 wide at
    // 150; with a shutter angle set the scale is left out.
    const Matrix4x4 expansion =
        ShotAngle() != 0 ? Matrix4x4::identity : Matrix4x4::Scale(Vector3(expandSize.x, expandSize.y, 1.0f));
    // A new local rather than an update of the parameter: GCC 12 miscompiles "param = param * m"
    // inside a coroutine (the product comes out zero).
    const Matrix4x4 world = Multiply(worldMatrix, expansion);

    if (Enable3D()) {
        // Enable3D is true only with a current parameter set, so there is one to read here.
        const std::int32_t index = currentFrameParameters()->layer3DParameters.layerIndexWith3D;
        // Index 199 gives 199 / 40 = 4 and is drawn; 200 gives 5 and is not. Negative values need
        // their own test, since -1 / 40 is 0 in integer division and would pass the second one.
        if (index < 0 || index / kMasksPerAlphaArray >= kMaxAlphaArrays) {
            // Beyond the five mask arrays: the layer is not drawn, the composite passes through.
            PassThrough(layerInput, layerOutput);
            co_return;
        }
        // Receives the expansion alone and not the finished world matrix, because the 3D path
        // builds its own model matrix.
        co_await ApplyTextureRenderLayerEffect3D(std::move(layerInput), std::move(layerOutput),
                                                 std::move(currentTexture), expansion, fullFrameSize, afterMotionTile,
                                                 expandSize);
        co_return;
    }

    // Must precede the matte step, which reads the recorded blend mode to decide whether a matte
    // is needed.
    if (!layerBlendModeMaterial_) co_await PreRender();
    // The height is a divisor in the aspect ratio set further down, so zero has to be refused
    // first.
    if (fullFrameSize.x <= 0.0f || fullFrameSize.y <= 0.0f)
        throw std::invalid_argument("ZRTextureRenderLayerBase::ApplyTextureRenderLayerEffect: invalid full frame size");
    const CameraMatrices camera = IsVectorMode ? CameraMatrices::default2DMatrices : viewProMatrix();
    const float opacity = Opacity();
    const auto& ids = Ids();

    // Records and executes on this layer's command list, so it has to finish before the list is
    // cleared for the composite. A null result selects the plain blend.
    std::shared_ptr<ZRTempRenderTexture> matte =
        co_await DrawAlphaMaskByRenderMode(currentTexture, world, fullFrameSize, skew, skewAxis);
    std::shared_ptr<orvik::gpu::Texture> mask1, mask2;
    if (!matte) {
        mask1 = co_await GetLayerMask1Texture();
        mask2 = co_await GetLayerMask2Texture();
    }
    // From here until the commands have run there is no await. On the single main thread no other
    // layer can therefore change the shared material between setting its properties and drawing.
    auto& cmd = RequireCommandBuffer("ZRTextureRenderLayerBase::ApplyTextureRenderLayerEffect");
    cmd.Clear();
    orvik::gpu::Material& material = *layerBlendModeMaterial_;
    CompositeTarget composite;
    try {
        if (matte) {
            // Track matte: the composite below drawn through the matte into a cleared output.
            ZRLayersCommonUtils::SetPropMaterialSkew(material, 0.0f, 0.0f, fullFrameSize, false,
                                                     TranslationOf(world));
            // Both mask slots get the same matte, and the main texture is the composite below: the
            // layer's own image shows only through the matte.
            material.SetTexture(ids.maskTex1, matte->texture());
            material.SetTexture(ids.maskTex2, matte->texture());
            material.SetTexture(ids.mainTex, layerInput);
            material.SetFloat(ids.effectIntensity, opacity);
            // Uses a flat projection of the project size and not the layer's camera. The quad
            // below is scaled to the same size, for example 1920 by 1080, so it covers the whole
            // frame wherever the layer itself lies.
            CommandBufferExtension::SetOrthoRenderMatrices(&cmd, fullFrameSize, kOrthoNear, kOrthoFar);
            cmd.SetRenderTarget(layerOutput);
            cmd.ClearRenderTarget(true, true, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f));
            CommandBufferExtension::DrawQuad(&cmd, Matrix4x4::Scale(Vector3(fullFrameSize.x, fullFrameSize.y, 0.0f)),
                                             layerBlendModeMaterial_);
        } else {
            // Blend: the blend shader combines the layer with the composite already in the target
            // (or with _BackTex, the same composite). The target is the composite itself where the
            // shader reads the target, else a copy of it in the output.
            if (!mask1) mask1 = orvik::gpu::Texture2D::blackTexture();
            // Besides filling the slot, the substitute lets the comparison with the built-in black
            // texture below succeed.
            if (!mask2) mask2 = orvik::gpu::Texture2D::blackTexture();
            // The pixels the quad covers, where the vertex stage does not shear it.
            std::optional<orvik::RectInt> drawnPixels;
            // A skew moves the corners in the shader, where this matrix product cannot follow, so
            // the bounds then stay unset. Vector mode sends a skew of 0 to the shader, so its
            // bounds hold whatever skew was passed in.
            if (IsVectorMode || skew == 0.0f)
                drawnPixels = ProjectedPixelBounds(camera.projection * camera.view * world, layerOutput->width(),
                                                   layerOutput->height());
            // Comes before the property and target calls, because it decides both the texture
            // bound as _BackTex and the target drawn into.
            composite = AcquireCompositeTarget(
                cmd, layerInput, layerOutput,
                !material.IsKeywordEnabled(ZRBlendShaderLibrary::kTwoTextureKeyword),
                {currentTexture.get(), mask1.get(), mask2.get()}, /*fetchWhereContextOffersIt=*/false, drawnPixels);
            material.SetTexture(ids.maskTex1, mask1);
            material.SetTexture(ids.maskTex2, mask2);
            const auto black = orvik::gpu::Texture2D::blackTexture();
            // Compares texture objects and not pixels: another texture that happens to be all
            // black still takes the path with masks. Both masks must be the built-in one, since
            // the keyword skips the two together.
            if (mask1 == black && mask2 == black) material.EnableKeyword(kNoMasksKeyword);
            else material.DisableKeyword(kNoMasksKeyword);
            material.SetTexture(ids.mainTex, currentTexture);
            material.SetTexture(ids.backTex, composite.below);
            material.SetFloat(ids.effectIntensity, opacity);
            material.SetFloat(ids.skew, IsVectorMode ? 0.0f : skew);
            material.SetFloat(ids.skewAxis, IsVectorMode ? 0.0f : skewAxis);
            // Width over height, for example 1920 / 1080 = 1.78.
            material.SetFloat(ids.x2y, fullFrameSize.x / fullFrameSize.y);
            material.SetVector(ids.renderTranslate, TranslationOf(world));
            cmd.SetViewProjectionMatrices(camera.view, camera.projection);
            cmd.SetRenderTarget(composite.target);
            CommandBufferExtension::DrawQuad(&cmd, world, layerBlendModeMaterial_);
        }
        // The draw has to run while the keyword and the textures are still set, and before the
        // composite is finished.
        CommandBufferExtension::ExecuteAndClear(&cmd);
        // The material is shared: other draws with it sample their masks.
        material.DisableKeyword(kNoMasksKeyword);
        FinishCompositeTarget(composite, layerInput, layerOutput);
    } catch (...) {
        // Undoes what a failed draw could leave behind: the keyword on the shared material,
        // half-recorded commands, and the borrowed matte. The exception then goes on to the
        // caller.
        material.DisableKeyword(kNoMasksKeyword);
        cmd.Clear();
        if (matte) ZRTempRenderTexture::ZRReleaseTemporary(matte);
        throw;
    }
    // Released only after the commands have run, because the draw samples it and the pool may hand
    // it to another user.
    if (matte) ZRTempRenderTexture::ZRReleaseTemporary(matte);
}

orvik::Task<std::shared_ptr<ZRTempRenderTexture>> ZRTextureRenderLayerBase::DrawAlphaMaskByRenderMode(
    std::shared_ptr<orvik::gpu::Texture> resultTex, Matrix4x4 matrix, Vector2 fullFrameSize, float skew,
    float skewAxis) {
    // Without a recorded mode no matte is drawn and the caller falls back to the plain blend.
    if (layerBlendMode_ && ZRCoreRender::ZRIsTrackMatte(*layerBlendMode_))
        co_return co_await DrawNormalImageWithMatrix(std::move(resultTex), matrix, fullFrameSize, skew, skewAxis);
    co_return nullptr;
}

orvik::Task<std::shared_ptr<ZRTempRenderTexture>> ZRTextureRenderLayerBase::DrawNormalImageWithMatrix(
    std::shared_ptr<orvik::gpu::Texture> resultTex, Matrix4x4 matrix, Vector2 fullFrameSize, float skew,
    float skewAxis) {
    const ZRLayerParameters& params = RequireCurrentParameters("ZRTextureRenderLayerBase::DrawNormalImageWithMatrix");
    if (!resultTex) throw std::invalid_argument("ZRTextureRenderLayerBase::DrawNormalImageWithMatrix: no layer image");
    if (fullFrameSize.x <= 0.0f || fullFrameSize.y <= 0.0f)
        throw std::invalid_argument("ZRTextureRenderLayerBase::DrawNormalImageWithMatrix: invalid full frame size");
    // Loaded before the pool texture is taken, so a failed load has no texture to give back.
    auto material = co_await GetBlendModeMaterial(ZRBlendModeEnum::Normal);
    const Vector2 renderSize = params.renderSize();
    // The casts cut off fractions: a render width of 959.9 gives a texture 959 wide.
    auto target = ZRTempRenderTexture::ZRGetTemporary(static_cast<int>(renderSize.x), static_cast<int>(renderSize.y),
                                                      "TextureBase_Normal", 0, 1);
    const bool lightMatte = layerBlendMode_ && (*layerBlendMode_ == ZRBlendModeEnum::LightMask ||
                                                *layerBlendMode_ == ZRBlendModeEnum::LightInverseMask);
    // Both colours are black and differ only in alpha. Pixels the layer does not cover keep this
    // value, and the matte draw later samples it there.
    const orvik::Color clearColor = lightMatte ? orvik::Color(0.0f, 0.0f, 0.0f, 1.0f) : orvik::Color(0.0f, 0.0f, 0.0f, 0.0f);
    const auto& ids = Ids();
    auto& cmd = RequireCommandBuffer("ZRTextureRenderLayerBase::DrawNormalImageWithMatrix");
    cmd.Clear();
    try {
        // All properties are set again, masks included, because the shared Normal material may
        // still carry those of another layer's draw.
        material->SetTexture(ids.mainTex, resultTex);
        material->SetTexture(ids.maskTex1, orvik::gpu::Texture2D::blackTexture());
        material->SetTexture(ids.maskTex2, orvik::gpu::Texture2D::blackTexture());
        // Where the blend reads the target from a texture, it reads the same clear colour.
        material->SetTexture(ids.backTex, lightMatte ? std::shared_ptr<orvik::gpu::Texture>(TextureExtension::blackTexture())
                                                     : TextureExtension::transparentTexture());
        material->SetFloat(ids.effectIntensity, NormalImageIntensity());
        material->SetFloat(ids.skew, IsVectorMode ? 0.0f : skew);
        material->SetFloat(ids.skewAxis, IsVectorMode ? 0.0f : skewAxis);
        material->SetFloat(ids.x2y, fullFrameSize.x / fullFrameSize.y);
        material->SetVector(ids.renderTranslate, TranslationOf(matrix));
        // The view spans the project size while the target has the render size, so the same world
        // matrix works at any render resolution. With a 1920 wide project rendered at 960, a layer
        // 200 wide covers 100 pixels.
        CommandBufferExtension::SetOrthoRenderMatrices(&cmd, fullFrameSize, kOrthoNear, kOrthoFar);
        cmd.SetRenderTarget(target->texture());
        cmd.ClearRenderTarget(true, true, clearColor);
        CommandBufferExtension::DrawQuad(&cmd, matrix, material);
        // Has to run before returning: the caller clears the same command list next, which would
        // discard this draw and leave the matte unfilled.
        CommandBufferExtension::ExecuteAndClear(&cmd);
    } catch (...) {
        cmd.Clear();
        // The caller never receives the texture when this throws, so it is returned to the pool
        // here.
        ZRTempRenderTexture::ZRReleaseTemporary(target);
        throw;
    }
    co_return target;
}
