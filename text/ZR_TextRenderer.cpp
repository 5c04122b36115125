/*
 * Owns the drawing pass of one text and feeds it from the text core. Each public render call goes
 * through PrepareDraw, which picks or replaces the pass, writes the skew into its materials and
 * hands over the matrices, and then calls the Render overload belonging to that kind. Skew, camera
 * position and model size are stored state read at that moment, so they must be set before the
 * render call. UpdateText is separate: the render calls do not push the text parameters into the
 * core.
 */
#include "text/ZR_TextRenderer.h"

#include <utility>

#include "render/ZRLayerCommonUtils.h"

namespace ZR_Text {

namespace {

// The default branch covers Normal and any other value, so the result is never null.
std::shared_ptr<IZRTextRender> MakePass(TextRenderType type) {
    switch (type) {
        case TextRenderType::MotionBlur:
            return std::make_shared<ZR_TextRenderMotionBlur_CombineMeshes>();
        case TextRenderType::MotionTile:
            return std::make_shared<ZR_TextRenderMotionTile>();
        default:
            return std::make_shared<ZR_TextRenderNormal>();
    }
}

}  // namespace

// The core must not be null: UpdateText and the render calls dereference it without a test.
ZR_TextRenderer::ZR_TextRenderer(std::shared_ptr<ZR_TextCore> core) : TextCore(std::move(core)) {}

void ZR_TextRenderer::UpdateText() { TextCore->SetValues(textParameters); }

// Only stores the values; they reach the materials in the next UpdateTextRenderer.
void ZR_TextRenderer::SetSkewData(float skew, float skewAxis, orvik::Vector2 fullFrameSize) {
    m_Skew = skew;
    m_SkewAxis = skewAxis;
    m_FullFrameSize = fullFrameSize;
}

void ZR_TextRenderer::Clear() {
    if (m_TextRenderer) m_TextRenderer->Clear();
}

void ZR_TextRenderer::UpdateTextRenderer(TextRenderType renderType, const orvik::Matrix4x4& currentRenderMatrix) {
    // A pass of the same kind is kept, so its materials and command list are built only on the
    // first draw or a change of kind. The old pass is cleared first to drop its buffers.
    if (!m_TextRenderer || m_TextRenderType != renderType) {
        if (m_TextRenderer) m_TextRenderer->Clear();
        m_TextRenderer = MakePass(renderType);
    }
    const bool tile = renderType == TextRenderType::MotionTile;
    // The glyph passes shear with the mirrored axis; the tile pass's skew step uses it as it is.
    const float axis = tile ? m_SkewAxis : 360.0f - m_SkewAxis;
    // Column 3 holds the translation; w is zeroed, so a matrix that moves by (5, 7, 2) gives (5,
    // 7, 2, 0).
    const orvik::Vector4 column = currentRenderMatrix.GetColumn(3);
    const orvik::Vector4 translate(column.x, column.y, column.z, 0.0f);
    // The tile pass's skew material is known by identity: the shared glyph materials never are it.
    MaterialPtr tileSkew;
    // The cast gives null for the other kinds, and every material then takes the else branch.
    if (auto* tilePass = dynamic_cast<ZR_TextRenderMotionTile*>(m_TextRenderer.get())) tileSkew = tilePass->m_MotionTileSkew;
    // Repeated on every draw, even with a kept pass, because the materials are shared per shader
    // and another text may have written its own skew since.
    for (const MaterialPtr& material : m_TextRenderer->GetRenderMaterials()) {
        if (!material) continue;
        if (tileSkew && material == tileSkew) {
            ZRLayersCommonUtils::SetPropMaterialSkew(*material, m_Skew, axis, m_FullFrameSize, true, translate);
            const orvik::Vector2 size = TextCore->GetSize(true);
            material->SetVector("_LayerSize", orvik::Vector4(size.x, size.y, 0.0f, 0.0f));
        } else {
            // With skew 10 and axis 30, a plain or blur pass passes -10 and -(360 - 30) = -330. In
            // a tile pass the skew material gets 10 and 30, the glyph material -10 and -30.
            ZRLayersCommonUtils::SetPropMaterialSkew(*material, -m_Skew, -axis, m_FullFrameSize, true, translate);
        }
    }
    m_TextRenderType = renderType;
}

// The pass must be settled first: a newly made one starts with identity matrices and zero sizes
// until SetRenderInfo fills them.
void ZR_TextRenderer::PrepareDraw(TextRenderType renderType, const orvik::Matrix4x4& currentRenderMatrix,
                                  const orvik::Matrix4x4& viewMatrix, const orvik::Matrix4x4& projMatrix,
                                  orvik::Vector2 canvasSize) {
    UpdateTextRenderer(renderType, currentRenderMatrix);
    m_TextRenderer->SetRenderInfo(viewMatrix, projMatrix, cameraPos, modelRenderSize, canvasSize);
}

void ZR_TextRenderer::RenderNormal(const RenderTargetPtr& targetTexture, const orvik::Matrix4x4& modelMatrix,
                                   const orvik::Matrix4x4& projMatrix, const orvik::Matrix4x4& viewMatrix,
                                   orvik::Vector2 canvasSize, bool clearRenderTarget, bool clearDepth,
                                   bool clearColor, orvik::Color backgroundColor) {
    // The kind must match the overload called next. The matrix form draws only in the plain pass;
    // the blur pass inherits one that just prepares properties.
    PrepareDraw(TextRenderType::Normal, modelMatrix, viewMatrix, projMatrix, canvasSize);
    m_TextRenderer->Render(targetTexture, *TextCore, modelMatrix, clearRenderTarget, clearDepth, clearColor,
                           backgroundColor);
}

// currentMatrix only supplies the skew translation here. Rebuild modelMatrices for each call,
// since the pass multiplies the font-size matrix into the caller's list and a reused list would
// carry it twice.
void ZR_TextRenderer::RenderByMotionBlur(const RenderTargetPtr& targetTexture, const orvik::Matrix4x4& currentMatrix,
                                         std::vector<orvik::Matrix4x4>& modelMatrices,
                                         const orvik::Matrix4x4& projMatrix, const orvik::Matrix4x4& viewMatrix,
                                         bool clearRenderTarget, bool clearDepth, orvik::Vector2 canvasSize,
                                         orvik::Color backgroundColor, bool clearColor) {
    PrepareDraw(TextRenderType::MotionBlur, currentMatrix, viewMatrix, projMatrix, canvasSize);
    m_TextRenderer->Render(targetTexture, *TextCore, modelMatrices, clearRenderTarget, clearDepth, clearColor,
                           backgroundColor);
}

void ZR_TextRenderer::RenderByMotionTile(const RenderTargetPtr& targetTexture, const RenderTargetPtr& skewResultTexture,
                                         const ZR_MotionTileParameterStruct& parameterStruct,
                                         const orvik::Matrix4x4& modelMatrix, const orvik::Matrix4x4& projMatrix,
                                         const orvik::Matrix4x4& viewMatrix, bool needClip, orvik::Vector2 canvasSize,
                                         orvik::Color backgroundColor, bool is3D, bool clearRenderTarget,
                                         bool clearDepth, bool clearColor) {
    PrepareDraw(TextRenderType::MotionTile, modelMatrix, viewMatrix, projMatrix, canvasSize);
    ZR_TextMotionTileData data;
    data.layerSourceModelMatrix = modelMatrix;
    // Copied, so the caller's parameter struct stays unchanged; the copies are later moved into
    // the pass.
    data.modelMatrices = parameterStruct.modelMatrices;
    data.modelMatricesOnlySPTR = parameterStruct.modelMatricesOnlySPTR;
    data.needClip = needClip;
    data.is3D = is3D;
    // Either value alone turns the skew step on: skew 0 with axis 45 still counts, and only both
    // at exactly 0 leave it off.
    data.isSkew = m_Skew != 0.0f || m_SkewAxis != 0.0f;
    data.skewMotionTileResultRTWithUV = skewResultTexture;
    data.motionTileMaxSizeWith3D = parameterStruct.motionTileMaxSizeWith3D;
    m_TextRenderer->Render(targetTexture, *TextCore, std::move(data), clearRenderTarget, clearDepth, clearColor,
                           backgroundColor);
}

}  // namespace ZR_Text
