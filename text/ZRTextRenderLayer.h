#pragma once
// ZRTextRenderLayer: the render layer of a text entity (type 6).
//
// The layer owns one text of the text engine (a ZR_TextRenderer made by the text factory from the
// provider's stored values). Every frame PreRender writes the frame's text keys into the
// renderer's input parameters (ZRTextRenderLayerKeys.cpp: one table of key conversions) and lets
// the text core rebuild what changed; Render draws the text with the layer's transform and skew
// into a pool texture (plain, or through the text's motion-blur pass when the layer has a shutter
// angle in 2D), runs the child effects over it and composites the picture as a full frame.
//
// Child effects with a motion tile take the motion-tile paths of the vector layer base: a scaled-up
// text with one motion tile and no shutter angle is drawn once per visible tile by the text's
// motion-tile pass (DrawTextMotionTile); otherwise the text is drawn unplaced and the motion-tile
// child tiles it (ZRTextRenderLayer_MotionTile.cpp).
//
// Every pool texture taken in a render step goes back to the pool within that step. Main thread
// only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "project/parameters/OrvikParameterWire.h"
#include "render/layers/ZRLayerCapabilities.h"
#include "render/layers/ZRVectorRenderLayerBase.h"

namespace orvik::gpu {
class Texture2D;
}
namespace ZR_Text {
class ZR_TextRenderer;
struct TextParameters;
}  // namespace ZR_Text
class ZROrvikParameterProvider;

class ZRTextRenderLayer : public ZRVectorRenderLayerBase, public IZRLayerResourceRecyclingReceiver {
public:
    // The JSON record of a text: {"parameters":[OrvikParameter wire forms]}.
    struct ZRTextRenderLayerData {
        std::vector<OrvikParameterWire> parameters;
        // Throws std::invalid_argument for text that is not such a record.
        static ZRTextRenderLayerData FromJsonText(std::string_view text);
    };

    // ---- Keys ---------------------------------------------------------------------------------
    static constexpr const char* ZRText_Content = "TextContent";
    static constexpr const char* ZRText_LoadFontSize = "TextLoadFontSize";
    static constexpr const char* ZRText_RenderFontSize = "TextRenderFontSize";
    static constexpr const char* ZRText_FontPath = "TextFontPath";
    static constexpr const char* ZRText_FallbackFontPath = "TextFallbackFontPath";
    static constexpr const char* ZRText_EmojiFontPath = "TextEmojiFontPath";
    static constexpr const char* ZRText_SizePadding = "TextSizePadding";
    static constexpr const char* ZRText_TRSReset = "TextTRSReset";
    static constexpr const char* ZRText_Position = "TextPosition";
    static constexpr const char* ZRText_Rotation = "TextRotation";
    static constexpr const char* ZRText_Scale = "TextScale";
    static constexpr const char* ZRText_Layout = "TextLayout";
    static constexpr const char* ZRText_Alignment = "TextAlignment";
    static constexpr const char* ZRText_WordSpacing = "TextWordSpacing";
    static constexpr const char* ZRText_LineSpacing = "TextLineSpacing";
    static constexpr const char* ZRText_AutoSizeSwitch = "TextAutoSizeSwitch";
    static constexpr const char* ZRText_LimitedSize = "TextLimitedSize";
    static constexpr const char* ZRText_BgSwitch = "TextBgSwitch";
    static constexpr const char* ZRText_BgColor = "TextBgColor";
    static constexpr const char* ZRText_BgGradientColor = "TextBgGradientColor";
    static constexpr const char* ZRText_BgFilletedCornerStrength = "TextBgFilletedCornerStrength";
    static constexpr const char* ZRText_UnderlineSwitch = "TextUnderlineSwitch";
    static constexpr const char* ZRText_UnderlineColor = "TextUnderlineColor";
    static constexpr const char* ZRText_UnderlineGradientColor = "TextUnderlineGradientColor";
    static constexpr const char* ZRText_StrikethroughSwitch = "TextStrikethroughSwitch";
    static constexpr const char* ZRText_StrikethroughColor = "TextStrikethroughColor";
    static constexpr const char* ZRText_StrikethroughGradientColor = "TextStrikethroughGradientColor";
    static constexpr const char* ZRText_CharacterColor = "CharacterColor";
    static constexpr const char* ZRText_CharacterGradientColor = "CharacterGradientColor";
    static constexpr const char* ZRText_CharacterFacTexture = "CharacterFacTexture";
    static constexpr const char* ZRText_CharacterFaceTiling = "CharacterFaceTiling";
    static constexpr const char* ZRText_CharacterFaceOffset = "CharacterFaceOffset";
    static constexpr const char* ZRText_CharacterBoldSwitch = "CharacterBoldSwitch";
    static constexpr const char* ZRText_CharacterItalicSwitch = "CharacterItalicSwitch";
    static constexpr const char* ZRText_CharacterLightSwitch = "CharacterLightSwitch";
    static constexpr const char* ZRText_CharacterBevel = "CharacterBevel";
    static constexpr const char* ZRText_CharacterBevelOffset = "CharacterBevelOffset";
    static constexpr const char* ZRText_CharacterBevelWidth = "CharacterBevelWidth";
    static constexpr const char* ZRText_CharacterBevelClamp = "CharacterBevelClamp";
    static constexpr const char* ZRText_CharacterBevelRoundness = "CharacterBevelRoundness";
    static constexpr const char* ZRText_CharacterLightAngle = "CharacterLightAngle";
    static constexpr const char* ZRText_CharacterSpecularColor = "CharacterSpecularColor";
    static constexpr const char* ZRText_CharacterSpecularPower = "CharacterSpecularPower";
    static constexpr const char* ZRText_CharacterReflectivity = "CharacterReflectivity";
    static constexpr const char* ZRText_CharacterDiffuseShadow = "CharacterDiffuseShadow";
    static constexpr const char* ZRText_CharacterAmbientShadow = "CharacterAmbientShadow";
    static constexpr const char* ZRText_CharacterOutlineSwitch = "CharacterOutlineSwitch";
    static constexpr const char* ZRText_CharacterOutlineDilate = "CharacterOutlineDilate";
    static constexpr const char* ZRText_CharacterOutlineSoftness = "CharacterOutlineSoftness";
    static constexpr const char* ZRText_CharacterOutlineColor = "CharacterOutlineColor";
    static constexpr const char* ZRText_CharacterShadowSwitch = "CharacterShadowSwitch";
    static constexpr const char* ZRText_CharacterShadowDilate = "CharacterShadowDilate";
    static constexpr const char* ZRText_CharacterShadowColor = "CharacterShadowColor";
    static constexpr const char* ZRText_CharacterShadowSoftness = "CharacterShadowSoftness";
    static constexpr const char* ZRText_CharacterShadowOffset = "CharacterShadowOffset";
    static constexpr const char* ZRText_NVPlanTextDefaultSize = "NVPlanTextDefaultSize";
    static constexpr const char* ZRText_NVPlanTextDefaultPadding = "NVPlanTextDefaultPadding";

    // The error of a gradient array with fewer than four colours (the key is {0}); the missing
    // corners repeat the array's last colour.
    static constexpr const char* kShortGradientError = "[ZR_Text]  [Error]  渐变色数量不足4个,缺少的角使用最后一个颜色:{0}";
    // Pool textures of the drawing paths.
    static constexpr const char* kNormalCanvasName = "text_temp1";
    static constexpr const char* kMotionTileCanvasName = "文字currentTexture";
    static constexpr const char* kSkewCanvasName = "text_skew";
    // Debug dump of the vector tiles.
    static constexpr const char* kMotionTileDumpName = "text-layer-normal-draw.png";
    // Debug dump of the prepared picture.
    static constexpr const char* kPreparedDumpName = "text-layer-prepared.png";

    ZRTextRenderLayer();
    ~ZRTextRenderLayer() override;

    // ---- Virtual operations ---------------------------------------------------------------------
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Text; }
    bool PerformRendering() const override { return true; }
    // Sets vector mode, then the base Prepare; the JSON itself is not read.
    orvik::Task<bool> Prepare(std::string layerJsonData) override;
    // Builds the text on the first call; every call keeps the provider for LayerResourceRestore.
    orvik::Task<void> OnParameterResourceChanged(std::shared_ptr<ZROrvikParameterProvider> parameterProvider) override;
    // UpdateTextParameters, UpdateText, then the child-effect host's PreRender.
    orvik::Task<void> PreRender() override;
    // Draws the text (PrepareSourceTexture) and composites it over src into target as a full
    // frame without skew.
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                             std::shared_ptr<orvik::gpu::RenderTexture> target) override;
    // Deletes the text in the factory, destroys the face texture, then the base clean-up.
    orvik::Task<void> Cleanup() override;
    // The drawing paths: the text into a pool texture, through the child effects, handed to
    // `completed` with the scale (1, 1); every pool texture is released before this returns.
    orvik::Task<void> PrepareSourceTexture(PreparedCallback completed, std::shared_ptr<orvik::gpu::Texture> layerInput,
                                           std::shared_ptr<orvik::gpu::Texture> renderInput,
                                           orvik::Vector2 fullFrameSize) override;

    // ---- Resource recycling ---------------------------------------------------------------------
    orvik::Task<void> LayerResourceRecyclingAfterRender() override { co_return; }
    // Deletes the text (fonts, characters, layout); colours and the face texture stay.
    orvik::Task<void> LayerResourceRecyclingBeforeRender() override;
    // Builds the text again from the kept provider when it has none.
    orvik::Task<void> LayerResourceRestore() override;

    // ---- Text -----------------------------------------------------------------------------------
    // Builds the text from the provider's stored values of the six text parameters (and the two
    // optional default-box parameters). Throws std::invalid_argument naming a parameter that is
    // missing or of another type; no text is made then.
    void InitText(const std::shared_ptr<ZROrvikParameterProvider>& parameterProvider);
    // The same from the parameters of a text's JSON record.
    void InitText(const std::vector<OrvikParameterWire>& parameters);
    // Writes every text key the frame carries into the renderer's parameters (one table, in the
    // frame's order); the face texture is loaded in the walk. Throws when a key's value cannot be
    // converted ("TextLayout" or "TextAlignment" of another type, a gradient that is not a JSON
    // colour array).
    orvik::Task<void> UpdateTextParameters();
    // The renderer's UpdateText.
    void UpdateText();

    // ---- Drawing --------------------------------------------------------------------------------
    // The text with the layer's placement: through the motion-blur pass into the layer motion
    // blur's half-float canvas when the blur is on, else plainly into "text_temp1". The caller
    // releases the answer.
    orvik::Task<std::shared_ptr<ZRTempRenderTexture>> DrawNormalTextOrMotionBlur(orvik::Vector2 fullFrameSize);
    void RenderNormalText(const std::shared_ptr<orvik::gpu::RenderTexture>& target, const orvik::Matrix4x4& modelMatrix,
                          const orvik::Matrix4x4& viewMatrix, const orvik::Matrix4x4& projMatrix,
                          orvik::Vector2 fullFrameSize);
    void RenderMotionBlurText(const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                              const orvik::Matrix4x4& viewMatrix, const orvik::Matrix4x4& projMatrix,
                              orvik::Vector2 fullFrameSize, float motionTileExpandRatio);

    // ---- Motion tiles (ZRTextRenderLayer_MotionTile.cpp) ------------------------------------------
    // The three paths of a chain with motion tiles (see ZRVectorRenderLayerBase).
    orvik::Task<ChainResult> DrawOnlyOneTextMotionTile(std::shared_ptr<ZRTempRenderTexture> currentTexture,
                                                       IOrvikMotionTileChild& motionTileLayer, orvik::Vector2 fullFrameSize,
                                                       orvik::Vector2 renderSize, const MotionTileSplitItem& renderPair);
    orvik::Task<ChainResult> DrawOnlyOneTextMotionTileOrMotionBlur(std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                                   std::shared_ptr<ZRTempRenderTexture> currentTexture,
                                                                   IOrvikMotionTileChild& motionTileLayer,
                                                                   orvik::Vector2 fullFrameSize, orvik::Vector2 renderSize,
                                                                   const MotionTileSplitItem& renderPair);
    orvik::Task<ChainResult> DrawMutlipleTextMotionTileOrMotionBlur(std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                                    std::shared_ptr<ZRTempRenderTexture> currentTexture,
                                                                    orvik::Vector2 fullFrameSize, orvik::Vector2 renderSize);
    // The text once per visible tile of the motion-tile layer (a ZRMotionTileRenderLayer) through
    // the text's motion-tile pass into target; with no visible tile target stays as it was.
    // Throws std::invalid_argument for a motion-tile child of another class.
    virtual orvik::Task<void> DrawTextMotionTile(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                 std::shared_ptr<orvik::gpu::Texture> skewMotionTileResultWithUV,
                                                 orvik::Vector2 fullFrameSize, IOrvikMotionTileChild& motionTileLayer,
                                                 float motionTileExpandSize);
    // Hooks of the base: the unskewed text at its own size (renderer skew (0, 0)), the renderer's
    // skew, DrawTextMotionTile.
    orvik::Task<void> DrawUnplacedContent(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                          orvik::Vector2 fullFrameSize) override;
    void SetVectorTileSkew(float skew, float skewAxis, orvik::Vector2 fullFrameSize) override;
    orvik::Task<void> DrawVectorMotionTiles(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                            std::shared_ptr<orvik::gpu::Texture> skewTileTexture,
                                            orvik::Vector2 fullFrameSize, IOrvikMotionTileChild& motionTileLayer,
                                            float motionTileExpandSize) override;

    // ---- State ----------------------------------------------------------------------------------
    std::shared_ptr<orvik::gpu::Texture2D> characterFacTexture;
    orvik::Color textBgColor{0, 0, 0, 0};
    std::vector<orvik::Color> textBgGradientColor;
    orvik::Color textBgColor1{0, 0, 0, 0}, textBgColor2{0, 0, 0, 0}, textBgColor3{0, 0, 0, 0}, textBgColor4{0, 0, 0, 0};
    orvik::Color textUnderlineColor{0, 0, 0, 0};
    std::vector<orvik::Color> textUnderlineGradientColor;
    orvik::Color textUnderlineColor1{0, 0, 0, 0}, textUnderlineColor2{0, 0, 0, 0}, textUnderlineColor3{0, 0, 0, 0},
        textUnderlineColor4{0, 0, 0, 0};
    orvik::Color textStrikethroughColor{0, 0, 0, 0};
    std::vector<orvik::Color> textStrikethroughGradientColor;
    orvik::Color textStrikethroughColor1{0, 0, 0, 0}, textStrikethroughColor2{0, 0, 0, 0},
        textStrikethroughColor3{0, 0, 0, 0}, textStrikethroughColor4{0, 0, 0, 0};
    orvik::Color characterColor{0, 0, 0, 0};
    std::vector<orvik::Color> characterGradientColor;
    orvik::Color characterColor1{0, 0, 0, 0}, characterColor2{0, 0, 0, 0}, characterColor3{0, 0, 0, 0},
        characterColor4{0, 0, 0, 0};
    std::shared_ptr<ZR_Text::ZR_TextRenderer> ZRTextRenderer;
    std::shared_ptr<ZROrvikParameterProvider> m_ParameterProvider;

    // The face texture path a key conversion asked to load during the current walk (none: no load).
    std::optional<std::string> pendingFaceTexturePath;

    // Registers the layer class for entity type 6 with the layer factory (engine boot).
    static void RegisterLayerClass();

    // A load point size brought down to what one glyph atlas page holds; a size above it logs
    // one error (once per refused value, not once per frame).
    int LoadFontSizeInRange(int size);

private:
    int m_ReportedLoadFontSize = 0;  // the last refused load point size that was reported
    void MakeText(const std::string& content, std::string fontPath, const std::string& fallback,
                  const std::string& emoji, int renderFontSize, int loadFontSize, orvik::Vector2 defaultSize,
                  orvik::Vector4 defaultPadding);
    // Loads the face texture of the path (or destroys the held one for an empty path).
    orvik::Task<void> ApplyFaceTexture(ZR_Text::TextParameters& record, std::string path);
    // Destroys the held face texture and clears it from the renderer's record.
    void DestroyFaceTexture(ZR_Text::TextParameters* record);
};
