#pragma once
// The text render passes. A text is drawn by one pass behind IZRTextRender; the text renderer
// keeps one pass per text and replaces it when the kind of drawing changes.
//
//  * ZR_TextRenderBase: the render context (matrices, camera, sizes), the distance-field shader
//    properties derived from the text parameters and the anti-aliasing softness. Its Render
//    forms only prepare the properties; the concrete passes override the forms they serve.
//  * ZR_TextCommandBuffer: the command list of a pass plus the buffers of an instanced
//    indirect draw.
//  * ZR_TextRenderNormal: draws a text once (glyphs into a working texture, post step into the
//    target tinted by the first corner colour, then the emoji untinted).
//  * ZR_TextRenderMotionBlur (+ _CombineMeshes): one copy per blur matrix, each weighed 1 / n.
//  * ZR_TextRenderMotionTile: one copy per tile matrix, optional clip per tile, skew and 3D.
//
// Materials come from TextShaderFactory ("TextShaders/<name>"), one shared material per shader:
// every pass sets the properties it needs before each draw. Main thread only.
//
// Overloads: each Render form is one virtual slot; a class overriding one of them brings the
// others back into scope with `using ...::Render;`.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "effects/framework/motiontile/ZR_MotionTileParameterStruct.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Compute.h"
#include "platform/gpu/Material.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "text/ZR_CharacterGroups.h"
#include "text/ZR_TextCore.h"
#include "text/ZR_TextInfo.h"
#include "text/ZR_TextMesh.h"
#include "text/ZR_TextParameterInfo.h"
#include "text/ZR_TextRenderInfo.h"

namespace ZR_Text {

using RenderTargetPtr = std::shared_ptr<orvik::gpu::RenderTexture>;
using MaterialPtr = std::shared_ptr<orvik::gpu::Material>;

// The values of one motion-tile draw (copied when passed).
struct ZR_TextMotionTileData {
    orvik::Matrix4x4 layerSourceModelMatrix = orvik::Matrix4x4::identity;  // shader preparation, 3D clip transform
    std::vector<orvik::Matrix4x4> modelMatrices;                            // one per tile
    std::vector<orvik::Matrix4x4> modelMatricesOnlySPTR;                    // one clip transform per tile
    bool needClip = false;
    bool is3D = false;
    bool isSkew = false;
    RenderTargetPtr skewMotionTileResultRTWithUV;  // "_SkewMotionTileResultTex" of the skew step
    orvik::Vector2 motionTileMaxSizeWith3D{0, 0};  // carried along; the 3D step computes its own
};

// The interface the text renderer draws through. Slot order:
// GetRenderMaterials, SetRenderInfo, Render (matrix), Render (matrices), Render (tile data), Clear.
class IZRTextRender {
public:
    virtual ~IZRTextRender() = default;

    // The materials whose properties the renderer may set (skew).
    virtual std::vector<MaterialPtr> GetRenderMaterials() = 0;
    virtual void SetRenderInfo(const orvik::Matrix4x4& viewMatrix, const orvik::Matrix4x4& projMatrix,
                               const orvik::Vector3& cameraPos, const orvik::Vector2& textModelSize,
                               const orvik::Vector2& canvasSize) = 0;
    virtual void Render(const RenderTargetPtr& target, ZR_TextCore& core, const orvik::Matrix4x4& modelMatrix,
                        bool clearRenderTarget, bool clearDepth, bool clearColor,
                        const orvik::Color& backgroundColor) = 0;
    // `modelMatrices` may be changed in place (the motion-blur pass multiplies them by the
    // core's font-size matrix).
    virtual void Render(const RenderTargetPtr& target, ZR_TextCore& core, std::vector<orvik::Matrix4x4>& modelMatrices,
                        bool clearRenderTarget, bool clearDepth, bool clearColor,
                        const orvik::Color& backgroundColor) = 0;
    virtual void Render(const RenderTargetPtr& target, ZR_TextCore& core, ZR_TextMotionTileData data,
                        bool clearRenderTarget, bool clearDepth, bool clearColor,
                        const orvik::Color& backgroundColor) = 0;
    virtual void Clear() = 0;
};

// The command list of a pass and the buffers of its instanced indirect draw.
class ZR_TextCommandBuffer {
public:
    explicit ZR_TextCommandBuffer(const std::string& name);
    ~ZR_TextCommandBuffer();
    ZR_TextCommandBuffer(const ZR_TextCommandBuffer&) = delete;
    ZR_TextCommandBuffer& operator=(const ZR_TextCommandBuffer&) = delete;

    std::shared_ptr<orvik::gpu::CommandBuffer> m_CB;
    std::shared_ptr<orvik::gpu::ComputeBuffer> m_TransformBuffer;     // 64 bytes per model matrix
    std::shared_ptr<orvik::gpu::ComputeBuffer> m_InstanceArgsBuffer;  // one element of 20 bytes
    std::array<uint32_t, 5> m_InstanceArgs{};

    // Empties the list, records the matrices and the target and, with clearRenderTarget, a clear
    // of depth (clearDepth) and colour (clearColor) to the background colour.
    void SetupRenderTarget(const RenderTargetPtr& target, const orvik::Matrix4x4& projMatrix,
                           const orvik::Matrix4x4& viewMatrix, bool clearRenderTarget, bool clearDepth,
                           bool clearColor, const orvik::Color& backgroundColor);
    // One draw of sub-mesh 0 with that pass; the block's values are captured now.
    void SetupDrawMeshContent(const std::shared_ptr<orvik::gpu::Mesh>& mesh, const orvik::Matrix4x4& modelMatrix,
                              const MaterialPtr& material, const orvik::gpu::MaterialPropertyBlock& propertyBlock,
                              int pass);
    // One indirect instanced draw of sub-mesh 0, one instance per matrix: the matrices go to
    // the transform buffer ("_TransformBuffer"), "_MotionBlurIntensity" = 1 / n is written
    // into the block.
    void SetupDrawMeshInstancedIndirectContent(const std::shared_ptr<orvik::gpu::Mesh>& mesh,
                                               const std::vector<orvik::Matrix4x4>& modelMatrices,
                                               const MaterialPtr& material,
                                               orvik::gpu::MaterialPropertyBlock& propertyBlock);
    // Runs the recorded list at once, then empties it.
    void Submit();
    // Drops the list and both buffers; nothing can be recorded afterwards.
    void Clear();
};

// The common base: render context and shader properties.
class ZR_TextRenderBase : public IZRTextRender {
public:
    ZR_TextRenderBase();
    ~ZR_TextRenderBase() override = default;

    std::shared_ptr<ZR_TextCommandBuffer> textCB;  // made by the concrete pass
    orvik::gpu::MaterialPropertyBlock propertyBlock;
    orvik::Matrix4x4 projMatrix = orvik::Matrix4x4::identity;
    orvik::Matrix4x4 viewMatrix = orvik::Matrix4x4::identity;
    orvik::Vector3 cameraPos{0, 0, 0};
    orvik::Vector2 textModelSize{0, 0};
    orvik::Vector2 canvasSize{0, 0};
    ZR_MotionTileParameterStruct motionTileParameters;  // only SetMotionTileParameter writes it
    std::vector<MaterialPtr> renderTextMaterials;       // receive the shader properties

    // ---- the interface ------------------------------------------------------------------
    std::vector<MaterialPtr> GetRenderMaterials() override { return renderTextMaterials; }
    void SetRenderInfo(const orvik::Matrix4x4& viewMatrix, const orvik::Matrix4x4& projMatrix,
                       const orvik::Vector3& cameraPos, const orvik::Vector2& textModelSize,
                       const orvik::Vector2& canvasSize) override;
    // The base forms prepare the shader properties only (with the matrix, the last matrix,
    // the layer's source matrix) and draw nothing.
    void Render(const RenderTargetPtr& target, ZR_TextCore& core, const orvik::Matrix4x4& modelMatrix,
                bool clearRenderTarget, bool clearDepth, bool clearColor,
                const orvik::Color& backgroundColor) override;
    void Render(const RenderTargetPtr& target, ZR_TextCore& core, std::vector<orvik::Matrix4x4>& modelMatrices,
                bool clearRenderTarget, bool clearDepth, bool clearColor,
                const orvik::Color& backgroundColor) override;
    void Render(const RenderTargetPtr& target, ZR_TextCore& core, ZR_TextMotionTileData data,
                bool clearRenderTarget, bool clearDepth, bool clearColor,
                const orvik::Color& backgroundColor) override;
    // Clears the command-list wrapper and the property block.
    void Clear() override;

    // ---- the base's own virtual operations, after the interface's ---------------------
    virtual bool IsVaildRenderContext() const { return textCB != nullptr; }
    // Prepares with the last of the model matrices; draws nothing.
    virtual void Render(const RenderTargetPtr& target, ZR_TextCore& core,
                        std::vector<orvik::Matrix4x4>& modelMatrices,
                        const std::vector<orvik::Matrix4x4>& modelMatricesOnlySPTR,
                        const std::vector<orvik::Matrix4x4>& transformMatrices, bool clearRenderTarget,
                        bool clearDepth);

    // ---- helpers --------------------------------------------------------------------------
    void SetMotionTileParameter(const ZR_MotionTileParameterStruct& parameters) { motionTileParameters = parameters; }
    // SetupShaderProperty with renderTextMaterials, the core's parameter info and the x and y
    // of the matrix's lossy scale.
    void RenderPrepare(ZR_TextCore& core, const orvik::Matrix4x4& modelMatrix);
    // Writes the distance-field properties into every existing material; stores the softness
    // into the current copy's characterSoftness.
    static void SetupShaderProperty(const std::vector<MaterialPtr>& materials, ZR_TextParameterInfo& info,
                                    float scaleX, float scaleY);
    // (1 / max(sx, sy)) x (300 / renderFontSize x 0.1), clamped to [0.0075, 0.3]; infinity -> 0.3.
    static float CalculateAntiAliasing(float scaleX, float scaleY, float renderFontSize);

    // The error line of a text whose main font failed to load.
    static void LogMainFontFailed(const ZR_TextCore& core);
    // The laid-out text a pass draws into the target, or null when there is nothing to draw: a
    // core whose main font failed to load (its error line is logged), no target or no layout.
    static std::shared_ptr<ZR_TextInfo> TextInfoToDraw(const RenderTargetPtr& target, ZR_TextCore& core) {
        if (!core.isVaild) {
            LogMainFontFailed(core);
            return nullptr;
        }
        if (!target || !core.textLayout) return nullptr;
        return core.textLayout->GetTextInfo();
    }
};

// Draws a text once.
class ZR_TextRenderNormal : public ZR_TextRenderBase {
public:
    ZR_TextRenderNormal();
    ~ZR_TextRenderNormal() override = default;

    MaterialPtr m_textBackgroundRenderMaterial;  // "TextBG": only needed for a valid context
    MaterialPtr characterRenderMaterial;         // "Text_Standard"
    MaterialPtr emojiRenderMaterial;             // "Text_Emoji"
    MaterialPtr textPostEffect;                  // "Text_PostEffect"
    std::shared_ptr<ZR_TextMesh> _mZrTextBgMesh;  // never created
    std::shared_ptr<ZR_TextMesh> m_UnderLineMesh;  // never created

    using ZR_TextRenderBase::Render;
    void Render(const RenderTargetPtr& target, ZR_TextCore& core, const orvik::Matrix4x4& modelMatrix,
                bool clearRenderTarget, bool clearDepth, bool clearColor,
                const orvik::Color& backgroundColor) override;
    bool IsVaildRenderContext() const override;

    // Main group, then the fallback groups.
    void RenderText(ZR_TextInfo& textInfo, ZR_TextParameterInfo& parameterInfo, const orvik::Matrix4x4& renderMatrix);
    void RenderCharacter(const std::shared_ptr<IText>& group, const orvik::Matrix4x4& renderMatrix);
    void RenderFallbackCharacter(const std::vector<std::shared_ptr<IText>>& groups,
                                 const orvik::Matrix4x4& renderMatrix);
    void RenderEmoji(const std::shared_ptr<IText>& emojiGroup, const orvik::Matrix4x4& renderMatrix);

    // ---- after the base's slots ---------------------------------------------------------
    // Records every mesh of every page with the page's atlas.
    virtual void DoRenderCharacter(const std::vector<std::shared_ptr<ZR_TextRenderInfo>>& pages,
                                   const orvik::Matrix4x4& renderMatrix);
};

// One copy of the text per blur matrix, each weighed 1 / n.
class ZR_TextRenderMotionBlur : public ZR_TextRenderBase {
public:
    // Base, command list "textRenderMotionBlur", motionBlurAlphaBlend, textPostEffect, then
    // InitializeRenderMaterials (a derived class that replaces it calls its own again).
    ZR_TextRenderMotionBlur();
    ~ZR_TextRenderMotionBlur() override = default;

    MaterialPtr characterMotionBlurRenderMaterial;  // "Text_Standard_MotionBlur_GPUInstance"
    MaterialPtr emojiMotionBlurRenderMaterial;      // "Text_Emoji_MotionBlur_Iteration"
    MaterialPtr textPostEffect;                     // "Text_PostEffect"
    MaterialPtr motionBlurAlphaBlend;               // "Text_MotionBlurAlphaBlendAndroid"

    using ZR_TextRenderBase::Render;
    void Render(const RenderTargetPtr& target, ZR_TextCore& core, std::vector<orvik::Matrix4x4>& modelMatrices,
                bool clearRenderTarget, bool clearDepth, bool clearColor,
                const orvik::Color& backgroundColor) override;
    bool IsVaildRenderContext() const override;

    void RenderChracter(const RenderTargetPtr& target, ZR_TextInfo& textInfo,
                        const std::vector<orvik::Matrix4x4>& matrices);
    void RenderCharacterByMotionBlur(const RenderTargetPtr& target, const std::shared_ptr<IText>& group,
                                     const std::vector<orvik::Matrix4x4>& matrices);
    void RenderFallbackCharacterByMotionBlur(const RenderTargetPtr& target,
                                             const std::vector<std::shared_ptr<IText>>& groups,
                                             const std::vector<orvik::Matrix4x4>& matrices);
    void RenderEmojiByMotionBlur(const std::shared_ptr<IText>& emojiGroup, const RenderTargetPtr& target,
                                 const std::vector<orvik::Matrix4x4>& matrices);

    // ---- after the base's slots ---------------------------------------------------------
    virtual void InitializeRenderMaterials();
    virtual void RenderMotionBlur(const RenderTargetPtr& target, ZR_TextCore& core,
                                  std::vector<orvik::Matrix4x4>& modelMatrices, bool clearRenderTarget,
                                  bool clearDepth, bool clearColor, const orvik::Color& backgroundColor);
    virtual void DoRenderCharacter(const RenderTargetPtr& target,
                                   const std::vector<std::shared_ptr<ZR_TextRenderInfo>>& pages,
                                   const std::vector<orvik::Matrix4x4>& matrices);
    // Instanced indirect draw of the mesh, one instance per matrix.
    virtual void SetMotionBlurRenderContent(const std::shared_ptr<orvik::gpu::Mesh>& mesh,
                                            const std::vector<orvik::Matrix4x4>& matrices,
                                            const MaterialPtr& material,
                                            orvik::gpu::MaterialPropertyBlock& propertyBlock);
};

// Motion blur by one merged mesh of n transformed copies (what the renderer creates).
class ZR_TextRenderMotionBlur_CombineMeshes : public ZR_TextRenderMotionBlur {
public:
    ZR_TextRenderMotionBlur_CombineMeshes();
    ~ZR_TextRenderMotionBlur_CombineMeshes() override = default;

    // "Text_Standard_MotionBlur_Iteration" and "Text_Emoji_MotionBlur_Iteration".
    void InitializeRenderMaterials() override;
    void SetMotionBlurRenderContent(const std::shared_ptr<orvik::gpu::Mesh>& mesh,
                                    const std::vector<orvik::Matrix4x4>& matrices, const MaterialPtr& material,
                                    orvik::gpu::MaterialPropertyBlock& propertyBlock) override;
};

// One copy per tile matrix, optionally clipped per tile, skewed and mapped into 3D.
class ZR_TextRenderMotionTile : public ZR_TextRenderNormal {
public:
    // The plain-pass constructor, then the post-processor and the skew material;
    // renderTextMaterials = [characterRenderMaterial, m_MotionTileSkew].
    ZR_TextRenderMotionTile();
    ~ZR_TextRenderMotionTile() override = default;

    orvik::Vector2 m_TextCenter{0, 0};   // unused
    orvik::Vector4 m_TextRange{0, 0, 0, 0};  // unused
    MaterialPtr m_MotionTilePostMaterial;  // "Text_MotionTilePostprocessor"
    MaterialPtr m_MotionTileSkew;          // "Text_MotionTileSkew" (self-named "Hidden/Text_MotionTileSkew")

    using ZR_TextRenderNormal::Render;
    // Logs "!!!文字动态拼贴不应该走到这里面来!!!" and draws nothing.
    void Render(const RenderTargetPtr& target, ZR_TextCore& core, const orvik::Matrix4x4& modelMatrix,
                bool clearRenderTarget, bool clearDepth, bool clearColor,
                const orvik::Color& backgroundColor) override;
    void Render(const RenderTargetPtr& target, ZR_TextCore& core, ZR_TextMotionTileData data,
                bool clearRenderTarget, bool clearDepth, bool clearColor,
                const orvik::Color& backgroundColor) override;

    // accumulation may be null (no clip).
    void RenderTileAndClip(const RenderTargetPtr& working, const RenderTargetPtr& result,
                           const RenderTargetPtr& accumulation, ZR_TextInfo& textInfo,
                           ZR_TextParameterInfo& parameterInfo, ZR_TextCore& core, const ZR_TextMotionTileData& data,
                           const orvik::Color& backgroundColor, bool clearDepth, bool clearColor);
    void RenderTileSkew(const RenderTargetPtr& input, const RenderTargetPtr& output, const ZR_TextMotionTileData& data);
    void RenderTile3D(const RenderTargetPtr& input, const RenderTargetPtr& output, const ZR_TextMotionTileData& data);
};

}  // namespace ZR_Text
