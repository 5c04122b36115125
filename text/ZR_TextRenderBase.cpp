// The common part of the text passes: the render context, the distance-field shader properties
// and the command-list wrapper.
#include <algorithm>
#include <cmath>

#include "platform/gpu/Graphics.h"
#include "text/TextShaderFactory.h"
#include "text/ZR_TextRenderPasses.h"
#include "text/ZR_TextUtilities.h"

namespace ZR_Text {

using orvik::Color;
using orvik::Matrix4x4;
using orvik::Vector4;
using orvik::gpu::ComputeBuffer;
using orvik::gpu::ComputeBufferType;
using orvik::gpu::MaterialPropertyBlock;
using orvik::gpu::Mesh;
using P = TextShaderProperty;

// ---- ZR_TextCommandBuffer -----------------------------------------------------------------

ZR_TextCommandBuffer::ZR_TextCommandBuffer(const std::string& name)
    : m_CB(std::make_shared<orvik::gpu::CommandBuffer>(name)) {}

ZR_TextCommandBuffer::~ZR_TextCommandBuffer() = default;

// Starts a new recording: commands recorded earlier are dropped, so this comes before the draw
// calls. The projection comes first in this parameter list, but the view comes first in the call
// below.
void ZR_TextCommandBuffer::SetupRenderTarget(const RenderTargetPtr& target, const Matrix4x4& projMatrix,
                                             const Matrix4x4& viewMatrix, bool clearRenderTarget, bool clearDepth,
                                             bool clearColor, const Color& backgroundColor) {
    if (!m_CB) return;
    m_CB->Clear();
    m_CB->SetViewProjectionMatrices(viewMatrix, projMatrix);
    m_CB->SetRenderTarget(target);
    if (clearRenderTarget) m_CB->ClearRenderTarget(clearDepth, clearColor, backgroundColor);
}

void ZR_TextCommandBuffer::SetupDrawMeshContent(const std::shared_ptr<Mesh>& mesh, const Matrix4x4& modelMatrix,
                                                const MaterialPtr& material, const MaterialPropertyBlock& propertyBlock,
                                                int pass) {
    if (!m_CB) return;
    m_CB->DrawMesh(mesh, modelMatrix, material, 0, pass, &propertyBlock);
}

void ZR_TextCommandBuffer::SetupDrawMeshInstancedIndirectContent(const std::shared_ptr<Mesh>& mesh,
                                                                 const std::vector<Matrix4x4>& modelMatrices,
                                                                 const MaterialPtr& material,
                                                                 MaterialPropertyBlock& propertyBlock) {
    // An empty list has to stop here: the buffer size and the 1 / n below need at least one
    // matrix.
    if (!m_CB || !mesh || modelMatrices.empty()) return;
    const int n = static_cast<int>(modelMatrices.size());
    // Guards the stride of 64 bytes given to the buffer below and the raw copy of the matrices.
    static_assert(sizeof(Matrix4x4) == 64, "one matrix is 16 floats");

    // The old buffer is let go before its replacement is created, so this object does not hold
    // both at once.
    m_TransformBuffer.reset();
    m_TransformBuffer = ComputeBuffer::Create(n, 64, ComputeBufferType::Default, "textTransformBuffer");
    m_TransformBuffer->SetData(modelMatrices.data(), modelMatrices.size() * sizeof(Matrix4x4));

    m_InstanceArgsBuffer.reset();
    m_InstanceArgsBuffer = ComputeBuffer::Create(1, 5 * 4, ComputeBufferType::IndirectArguments, "textInstanceArgs");
    GLsizei first = 0, count = 0;
    mesh->SubMeshRange(0, first, count);
    // The order is fixed by OpenGL's indexed indirect draw: index count, instance count, first
    // index, base vertex, base instance. Ten quads drawn with 8 matrices give 60 and 8 in the
    // first two places.
    m_InstanceArgs = {static_cast<uint32_t>(count), static_cast<uint32_t>(n), static_cast<uint32_t>(first), 0u, 0u};
    m_InstanceArgsBuffer->SetData(m_InstanceArgs.data(), sizeof(m_InstanceArgs));

    // The buffer is also held in a member, so it outlives this call and is still there when Submit
    // runs the list.
    propertyBlock.SetBuffer(P::s_TransformBuffer, m_TransformBuffer);
    // Each instance gets an equal share, so the shares add up to 1: 8 matrices give 0.125.
    propertyBlock.SetFloat(P::s_MotionBlurIntensity, 1.0f / static_cast<float>(n));
    m_CB->DrawMeshInstancedIndirect(mesh, 0, material, 0, m_InstanceArgsBuffer, 0, &propertyBlock);
}

void ZR_TextCommandBuffer::Submit() {
    if (!m_CB) return;
    orvik::gpu::Graphics::ExecuteCommandBuffer(*m_CB);
    // Emptied after running, so a second Submit does not draw the same commands again.
    m_CB->Clear();
}

void ZR_TextCommandBuffer::Clear() {
    if (m_CB) m_CB->Clear();
    // Ends the use of this wrapper: without a command list the setup methods and Submit return at
    // once.
    m_CB.reset();
    m_TransformBuffer.reset();
    m_InstanceArgsBuffer.reset();
}

// ---- ZR_TextRenderBase --------------------------------------------------------------------

ZR_TextRenderBase::ZR_TextRenderBase() = default;

void ZR_TextRenderBase::SetRenderInfo(const Matrix4x4& view, const Matrix4x4& proj, const orvik::Vector3& camera,
                                      const orvik::Vector2& modelSize, const orvik::Vector2& canvas) {
    viewMatrix = view;
    projMatrix = proj;
    cameraPos = camera;
    textModelSize = modelSize;
    canvasSize = canvas;
}

// The base version draws nothing and ignores the target and the clear flags; it only brings the
// materials up to date for this model matrix.
void ZR_TextRenderBase::Render(const RenderTargetPtr&, ZR_TextCore& core, const Matrix4x4& modelMatrix, bool, bool,
                               bool, const Color&) {
    RenderPrepare(core, modelMatrix);
}

void ZR_TextRenderBase::Render(const RenderTargetPtr&, ZR_TextCore& core, std::vector<Matrix4x4>& modelMatrices, bool,
                               bool, bool, const Color&) {
    // The materials hold one softness for all the copies, and the last matrix supplies the scale
    // for it. An empty list leaves the materials as they were.
    if (!modelMatrices.empty()) RenderPrepare(core, modelMatrices.back());
}

void ZR_TextRenderBase::Render(const RenderTargetPtr&, ZR_TextCore& core, ZR_TextMotionTileData data, bool, bool, bool,
                               const Color&) {
    RenderPrepare(core, data.layerSourceModelMatrix);
}

void ZR_TextRenderBase::Render(const RenderTargetPtr&, ZR_TextCore& core, std::vector<Matrix4x4>& modelMatrices,
                               const std::vector<Matrix4x4>&, const std::vector<Matrix4x4>&, bool, bool) {
    if (!modelMatrices.empty()) RenderPrepare(core, modelMatrices.back());
}

// The wrapper object stays but loses its command list, so recording through it does nothing until
// textCB is replaced.
void ZR_TextRenderBase::Clear() {
    if (textCB) textCB->Clear();
    propertyBlock.Clear();
}

void ZR_TextRenderBase::RenderPrepare(ZR_TextCore& core, const Matrix4x4& modelMatrix) {
    // Only the x and y scale matter, because they set how soft the glyph edges are made.
    const orvik::Vector3 scale = modelMatrix.lossyScale();
    SetupShaderProperty(renderTextMaterials, core.textParameterInfo, scale.x, scale.y);
}

// The softness shrinks as the text is drawn larger, by model scale or by font size. Scale 1 at
// font size 300 gives 0.1, and scale 2 gives 0.05; scale 10 at size 600 gives 0.005, which is
// raised to 0.0075.
float ZR_TextRenderBase::CalculateAntiAliasing(float scaleX, float scaleY, float renderFontSize) {
    constexpr float kMin = 0.0075f, kMax = 0.3f;
    const float softness = (1.0f / std::max(scaleX, scaleY)) * (300.0f / renderFontSize * 0.1f);
    // A scale or font size of zero makes the quotient infinite; the text then gets the largest
    // softness.
    if (std::isinf(softness)) return kMax;
    return std::clamp(softness, kMin, kMax);
}

// Reads the two dilate scales from the info, so GetPadding must have run for the current
// parameters. It copies the settings into each material, with neutral values for effects that are
// switched off, so that nothing from an earlier call stays behind in these properties.
void ZR_TextRenderBase::SetupShaderProperty(const std::vector<MaterialPtr>& materials, ZR_TextParameterInfo& info,
                                            float scaleX, float scaleY) {
    TextParameters& p = info.currentTextParameters;
    const TextBaseParameters& base = p.baseParameters;
    const float aa = CalculateAntiAliasing(scaleX, scaleY, static_cast<float>(base.textRenderFontSize));
    // Written back into the current parameters, which is why the info is not const.
    p.baseParameters.characterSoftness = aa;

    const TextOutlineParameters& outline = p.outlineParameters;
    float faceDilate = 0, outlineWidth = 0, outlineSoftness = 0;
    Color outlineColor;
    if (outline.characterOutlineSwitch) {
        faceDilate = info.characterFaceDilate;
        outlineWidth = outline.characterOutlineDilate;
        outlineSoftness = outline.characterOutlineSoftness;
        outlineColor = outline.characterOutlineColor;
    } else {
        // With the outline off, its width is 0 and its colour is the first character colour, or
        // white if there is none, so the soft edge does not take on a foreign tint.
        outlineColor = base.characterColor && !base.characterColor->empty() ? (*base.characterColor)[0] : Color(1, 1, 1, 1);
    }

    const TextLightParameters& light = p.lightParameters;
    TextLightParameters lit;  // every term 0
    Color specular(1, 1, 1, 1);
    if (light.characterLightSwitch) {
        // Only a switched-on light replaces the zero terms, so the loop below needs no test of its
        // own.
        lit = light;
        specular = light.characterSpecularColor;
    }

    const TextShadowParameters& shadow = p.shadowParameters;
    const bool shadowOn = shadow.characterShadowSwitch;
    const std::shared_ptr<orvik::gpu::Texture> face =
        base.characterFaceTexture ? base.characterFaceTexture : orvik::gpu::Texture2D::whiteTexture();

    for (const MaterialPtr& m : materials) {
        if (!m) continue;
        m->SetTexture(P::s_FaceTex, face);
        m->SetVector(P::s_FaceTillingOffset, Vector4(base.characterFaceTiling.x, base.characterFaceTiling.y,
                                                     base.characterFaceOffset.x, base.characterFaceOffset.y));
        m->SetFloat(P::s_ScaleRatioA, info.outlineDilateScale);
        m->SetFloat(P::s_ScaleRatioC, info.shadowDilateScale);
        m->SetFloat(P::s_FaceDilate, faceDilate);
        m->SetColor(P::s_OutlineColor, outlineColor);
        m->SetFloat(P::s_OutlineWidth, outlineWidth);
        // The anti-aliasing softness is the lower bound: an outline softness of 0 with an aa of
        // 0.05 gives 0.05, while 0.2 stays 0.2.
        m->SetFloat(P::s_OutlineSoftness, std::max(outlineSoftness, aa));
        // A shadow that is off gets a fully transparent colour as well as zero offset, dilate and
        // softness.
        m->SetColor(P::s_UnderlayColor, shadowOn ? shadow.characterShadowColor : Color(0, 0, 0, 0));
        m->SetFloat(P::s_UnderlayOffsetX, shadowOn ? shadow.characterShadowOffset.x : 0.0f);
        m->SetFloat(P::s_UnderlayOffsetY, shadowOn ? shadow.characterShadowOffset.y : 0.0f);
        m->SetFloat(P::s_UnderlayDilate, shadowOn ? shadow.characterShadowDilate : 0.0f);
        m->SetFloat(P::s_UnderlaySoftness, shadowOn ? shadow.characterShadowSoftness : 0.0f);
        m->SetFloat(P::s_Bevel, lit.characterBevel);
        m->SetFloat(P::s_BevelOffset, lit.characterBevelOffset);
        m->SetFloat(P::s_BevelWidth, lit.characterBevelWidth);
        // Taken from the stored parameters whether or not the light is on; Update has already
        // turned it into 1 minus the input.
        m->SetFloat(P::s_BevelClamp, light.characterBevelClamp);
        m->SetFloat(P::s_BevelRoundness, lit.characterBevelRoundness);
        // Converts degrees to radians: 90 becomes about 1.5708.
        m->SetFloat(P::s_LightAngle, lit.characterLightAngle * 0.017453292f);
        m->SetFloat(P::s_SpecularPower, lit.characterSpecularPower);
        m->SetColor(P::s_SpecularColor, specular);
        m->SetFloat(P::s_Reflectivity, lit.characterReflectivity);
        m->SetFloat(P::s_Diffuse, lit.characterDiffuseShadow);
        m->SetFloat(P::s_Ambient, lit.characterAmbientShadow);
        // This and the tile scale do not come from the parameters. Each call puts them back to
        // fixed values, so a pass that needs others must set them afterwards.
        m->SetFloat(P::s_Radian, 0.0f);
        m->SetVector(P::s_TileScale, Vector4(1, 1, 0, 0));
    }
}

// Tests nothing itself: the message names a failed load of the main font as the cause, so the
// caller must have established that. A text without content is logged as an empty string.
void ZR_TextRenderBase::LogMainFontFailed(const ZR_TextCore& core) {
    const OptionalText& content = core.textParameterInfo.currentTextParameters.baseParameters.textContent;
    ZR_TextUtilities::TextLogError("这个文本:【" + content.value_or(std::string()) + "】,渲染失败,一定是主字体包加载失败");
}

}  // namespace ZR_Text
