#pragma once
// ZR_TextRenderer: the handle of one text. Its writers fill `textParameters`; UpdateText lets
// the text core rebuild what the changes require. The layer hands it the skew of the frame and
// calls one of the three draw operations; the renderer keeps one render pass, made on the first
// draw and replaced whenever a draw of another kind comes, and writes the skew into the pass's
// materials before every draw. Main thread only; every draw is done when the call returns.
#include <memory>
#include <vector>

#include "effects/framework/motiontile/ZR_MotionTileParameterStruct.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "text/TextParameters.h"
#include "text/ZR_TextCore.h"
#include "text/ZR_TextRenderPasses.h"

namespace ZR_Text {

enum class TextRenderType { Normal = 0, MotionBlur = 1, MotionTile = 2, MotionTileMotionBlur = 3 };

class ZR_TextRenderer {
public:
    // Holds the core, fresh default parameters, type Normal, no pass.
    explicit ZR_TextRenderer(std::shared_ptr<ZR_TextCore> core);

    TextParameters textParameters;
    std::shared_ptr<ZR_TextCore> TextCore;
    orvik::Vector3 cameraPos{0, 0, 0};        // handed to the pass; set by the layer
    orvik::Vector2 modelRenderSize{0, 0};     // the pass's text model size; set by the layer
    std::shared_ptr<IZRTextRender> m_TextRenderer;  // none until the first draw
    TextRenderType m_TextRenderType = TextRenderType::Normal;
    float m_Skew = 0.0f;
    float m_SkewAxis = 0.0f;  // degrees
    orvik::Vector2 m_FullFrameSize{0, 0};

    // The core's SetValues with textParameters.
    void UpdateText();
    // Stores the skew for the next draws.
    void SetSkewData(float skew, float skewAxis, orvik::Vector2 fullFrameSize);
    // Clears the current pass, if there is one. The renderer is not drawn afterwards.
    void Clear();

    // The text once, placed by the model matrix.
    void RenderNormal(const RenderTargetPtr& targetTexture, const orvik::Matrix4x4& modelMatrix,
                      const orvik::Matrix4x4& projMatrix, const orvik::Matrix4x4& viewMatrix,
                      orvik::Vector2 canvasSize, bool clearRenderTarget, bool clearDepth, bool clearColor,
                      orvik::Color backgroundColor);
    // One copy per model matrix through the motion-blur pass; the skew's translation comes from
    // the current matrix. The motion-blur pass multiplies the caller's matrices in place by the
    // core's font-size matrix.
    void RenderByMotionBlur(const RenderTargetPtr& targetTexture, const orvik::Matrix4x4& currentMatrix,
                            std::vector<orvik::Matrix4x4>& modelMatrices, const orvik::Matrix4x4& projMatrix,
                            const orvik::Matrix4x4& viewMatrix, bool clearRenderTarget, bool clearDepth,
                            orvik::Vector2 canvasSize, orvik::Color backgroundColor, bool clearColor);
    // One copy per tile of the parameter struct through the motion-tile pass; the skew step
    // runs when the stored skew or axis is not 0.
    void RenderByMotionTile(const RenderTargetPtr& targetTexture, const RenderTargetPtr& skewResultTexture,
                            const ZR_MotionTileParameterStruct& parameterStruct,
                            const orvik::Matrix4x4& modelMatrix, const orvik::Matrix4x4& projMatrix,
                            const orvik::Matrix4x4& viewMatrix, bool needClip, orvik::Vector2 canvasSize,
                            orvik::Color backgroundColor, bool is3D, bool clearRenderTarget, bool clearDepth,
                            bool clearColor);

    // The pass switch and the skew: keeps the pass when it is of the requested type, else clears
    // it and makes one of that type; then writes the skew (translation from the matrix) into
    // every material of the pass.
    void UpdateTextRenderer(TextRenderType renderType, const orvik::Matrix4x4& currentRenderMatrix);

private:
    void PrepareDraw(TextRenderType renderType, const orvik::Matrix4x4& currentRenderMatrix,
                     const orvik::Matrix4x4& viewMatrix, const orvik::Matrix4x4& projMatrix,
                     orvik::Vector2 canvasSize);
};

}  // namespace ZR_Text
