#pragma once
// ZRVectorsRenderLayer: the render layer of a vector-shape entity (type 3).
//
// The layer draws the content of one shape file (SVG subset or JSON) as one filled mesh in one
// colour. Every frame PreRender picks up the shape keys ("ShapePath", "ShapeColor",
// "DistanceThreshold", "BezierPartCount") and takes the mesh from the process-wide cache keyed by
// the path, or reads and triangulates the file once and caches it (ZRVectorsRenderLayer.cpp).
// Render draws the mesh as white coverage into a 2x multisampled, supersampled pool texture and
// brings it into the layer's canvas in the layer colour through one smoothing pass, with layer
// motion blur when the layer has a shutter angle in 2D, runs the child effects and composites the
// picture as a full frame (ZRVectorsRenderLayer_Draw.cpp). A motion-tile child effect tiles the
// shape; a scaled-up layer with one tile and no shutter draws its mesh once per visible tile
// (ZRVectorsRenderLayer_MotionTile.cpp).
//
// A shape that cannot be built (missing or unreadable file, no drawable item, a threshold or part
// count that is no number, no path) logs one error naming the path and the cause; the layer then
// has no mesh and draws nothing, and the frame still renders. The texts of a failed build are
// remembered: later frames with the same texts do not try again, a changed text does.
//
// All vector-shape layers share the material "ZR_Shape/ZR_ShapeFinal" and set what a pass reads
// right before they draw. Every pool texture taken in a render step goes back to the pool within
// that step. Main thread only.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "render/layers/ZRVectorRenderLayerBase.h"
#include "shapes/ZR_Shape.h"

namespace orvik::gpu {
class ComputeBuffer;
class Material;
class MaterialPropertyBlock;
class Mesh;
class RenderTexture;
class Texture;
}  // namespace orvik::gpu
struct ZR_MotionTileParameterStruct;

class ZRVectorsRenderLayer : public ZRVectorRenderLayerBase {
public:
    using MeshData = ZRCoreRender::Shape::MeshData;
    using ZR_Shape = ZRCoreRender::Shape::ZR_Shape;
    // A record with one text field; nothing reads or writes it.
    struct ZRVectorsRenderLayerData {
        std::string dataType;
    };

    // ---- Keys and names -------------------------------------------------------------------------
    static constexpr const char* ZRShape_Path = "ShapePath";
    static constexpr const char* ZRShape_Color = "ShapeColor";
    static constexpr const char* ZRShape_DistanceThreshold = "DistanceThreshold";
    static constexpr const char* ZRShape_BezierPartCount = "BezierPartCount";
    static constexpr const char* kDefaultDistanceThreshold = "0.5";
    static constexpr const char* kDefaultBezierPartCount = "50";
    static constexpr const char* kShapeMaterial = "ZR_Shape/ZR_ShapeFinal";
    // Passes of the shape material.
    static constexpr int kPassMesh = 0;
    static constexpr int kPassInstanced = 1;
    static constexpr int kPassColour = 2;
    static constexpr int kPassClip = 3;
    static constexpr int kPassSkew = 4;
    // Pool textures.
    static constexpr const char* kNormalCanvasName = "vector_normal";
    static constexpr const char* kChainCanvasName = "vector_MotionBlur6";
    static constexpr const char* kTempTextureName = "vecotr_tempTexture";
    static constexpr const char* kMotionTileCanvasName = "矢量形状currentTexture";
    static constexpr const char* kSkewCanvasName = "vector_skew";
    static constexpr const char* kTileTextureA = "vecotr_motionBlur4";
    static constexpr const char* kTileTextureB = "vecotr_motionBlur5";
    static constexpr const char* kTileTextureC = "vecotr_motionBlur6";
    // Debug dumps.
    static constexpr const char* kPreparedDumpName = "vector-layer-prepared.png";
    static constexpr const char* kFinalDumpName = "vector-layer-final-out.png";
    static constexpr const char* kTileDumpName = "vector-layer-normal-draw.png";

    ZRVectorsRenderLayer();
    ~ZRVectorsRenderLayer() override;

    // ---- Virtual operations ---------------------------------------------------------------------
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::Vectors; }
    bool PerformRendering() const override { return true; }
    // Vector mode, default threshold and part count, the mesh builder, the mesh cache (once per
    // process), the property block and the shared material; then the base Prepare.
    orvik::Task<bool> Prepare(std::string layerJsonData) override;
    // UpdateShape, then the child-effect host's PreRender.
    orvik::Task<void> PreRender() override;
    // Draws the shape (PrepareSourceTexture) and composites it over src into target.
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                             std::shared_ptr<orvik::gpu::RenderTexture> target) override;
    // Releases the instanced-draw buffers, then the base clean-up. The shared material, the mesh
    // builder and the cached meshes stay.
    orvik::Task<void> Cleanup() override;
    // The drawing paths: the shape into a pool texture, through the child effects (or the
    // motion-tile drawing), handed to `completed` with the scale (1, 1); every pool texture is
    // released before this returns.
    orvik::Task<void> PrepareSourceTexture(PreparedCallback completed, std::shared_ptr<orvik::gpu::Texture> layerInput,
                                           std::shared_ptr<orvik::gpu::Texture> renderInput,
                                           orvik::Vector2 fullFrameSize) override;

    // ---- Shape ----------------------------------------------------------------------------------
    // Picks up the frame's shape keys and, when the path, threshold or part count text changed,
    // takes the mesh from the cache or builds and caches it. Never suspends. A failed build is
    // logged (one error) and leaves the layer without a mesh; it does not throw.
    orvik::Task<void> UpdateShape();
    // Whether the layer has a mesh to draw.
    bool HasMesh() const noexcept { return _meshData.Mesh != nullptr; }

    // Records an instanced indirect draw of mesh (submesh 0) once per matrix into the layer's
    // command list with material, pass 1 and block. Throws std::invalid_argument without matrices.
    void SetupDrawMeshInstanceContent(const std::shared_ptr<orvik::gpu::Mesh>& mesh,
                                      const std::vector<orvik::Matrix4x4>& targetMatrix,
                                      const std::shared_ptr<orvik::gpu::Material>& material,
                                      orvik::gpu::MaterialPropertyBlock& block);

    // ---- Drawing (ZRVectorsRenderLayer_Draw.cpp) ------------------------------------------------
    // tempRenderSize and "_BlurSize" for a longer render side and the sizes they derive from.
    struct TempRenderChoice {
        orvik::Vector2 tempRenderSize;
        float blurSize = 0.0f;
    };
    static TempRenderChoice ChooseTempRenderSize(float longerSide, orvik::Vector2 fullFrameSize,
                                                 orvik::Vector2 targetSize);
    // Child effects without a motion tile: the placed shape, then the whole chain. The caller
    // releases the answer.
    orvik::Task<ChainResult> DrawNomrmalVectorOrMotionBlur(std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                           std::shared_ptr<orvik::gpu::Texture> renderInput,
                                                           orvik::Vector2 fullFrameSize);
    // The mesh with modelMatrix (sheared by the layer skew when `skewed`) into the supersampled
    // temporary and through the colour pass into target; with motionBLur the target already holds
    // the blurred coverage and is only coloured. Without a mesh the target is cleared.
    virtual orvik::Task<void> RenderVectorMeshOrMotionBlur(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                           orvik::Vector2 fullFrameSize, orvik::Matrix4x4 modelMatrix,
                                                           bool skewed, bool motionBLur);

    // ---- Motion tiles (ZRVectorsRenderLayer_MotionTile.cpp) -------------------------------------
    // The motion-tile branch of PrepareSourceTexture is the vector layer base's
    // PrepareMotionTileSourceTexture on the canvas "矢量形状currentTexture" with the skew canvas
    // "vector_skew"; the three paths it picks, under this layer's names:
    orvik::Task<ChainResult> DrawOnlyOneVectorMotionTile(std::shared_ptr<ZRTempRenderTexture> currentTexture,
                                                         IOrvikMotionTileChild& motionTileLayer,
                                                         orvik::Vector2 fullFrameSize, orvik::Vector2 renderSize,
                                                         const MotionTileSplitItem& renderPair);
    orvik::Task<ChainResult> DrawOnlyOneVectorMotionTileOrMotionBlur(std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                                     std::shared_ptr<ZRTempRenderTexture> currentTexture,
                                                                     IOrvikMotionTileChild& motionTileLayer,
                                                                     orvik::Vector2 fullFrameSize,
                                                                     orvik::Vector2 renderSize,
                                                                     const MotionTileSplitItem& renderPair);
    orvik::Task<ChainResult> DrawMutlipleVectorMotionTileOrMotionBlur(std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                                      std::shared_ptr<ZRTempRenderTexture> currentTexture,
                                                                      orvik::Vector2 fullFrameSize,
                                                                      orvik::Vector2 renderSize);
    // The hooks of the shared paths: the shape at the layer size without placement or skew
    // (skew and skewAxis 0); the skew of the vector tiles; RenderVectorMotionTileOrMotionBlur.
    orvik::Task<void> DrawUnplacedContent(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                          orvik::Vector2 fullFrameSize) override;
    void SetVectorTileSkew(float skew, float skewAxis, orvik::Vector2 fullFrameSize) override;
    orvik::Task<void> DrawVectorMotionTiles(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                            std::shared_ptr<orvik::gpu::Texture> skewTileTexture,
                                            orvik::Vector2 fullFrameSize, IOrvikMotionTileChild& motionTileLayer,
                                            float motionTileExpandSize) override;
    // The mesh drawn once per visible tile of motionTileLayer, clipped, skewed and placed in 3D
    // by the material's passes, into target.
    virtual orvik::Task<void> RenderVectorMotionTileOrMotionBlur(std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                                 std::shared_ptr<orvik::gpu::Texture> skewMotionTileResultWithUV,
                                                                 orvik::Vector2 fullFrameSize,
                                                                 IOrvikMotionTileChild& motionTileLayer,
                                                                 float motionTileExpandSize);
    void RenderTileAndClip(const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                           const std::shared_ptr<orvik::gpu::RenderTexture>& tempRT1,
                           const std::shared_ptr<orvik::gpu::RenderTexture>& tempRT2,
                           const ZR_MotionTileParameterStruct& motionTileStruct, bool motionTileNeedClip,
                           orvik::Vector2 canvasSize);
    void RenderTileSkew(const std::shared_ptr<orvik::gpu::RenderTexture>& inputRT,
                        const std::shared_ptr<orvik::gpu::RenderTexture>& outputRT,
                        const std::shared_ptr<orvik::gpu::Texture>& skewMotionTileResultWithUV);
    void RenderTile3D(const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                      const std::shared_ptr<orvik::gpu::RenderTexture>& tempRT1, orvik::Vector2 canvasSize);
    // Whether the tiles of the record are clipped: a clip range other than (1, 1), a tile scale
    // other than 1 or a rotation other than 0.
    static bool MotionTileNeedClip(const ZR_MotionTileParameterStruct& record);
    // One step after the tiles: the pass that runs and the textures (A, B, C) it reads and writes.
    enum class TileStep { Skew, ThreeD, Copy };
    struct TileStepItem {
        TileStep step;
        char from;
        char to;
    };
    // The steps after the tiles and the texture holding the final source, by clip, skew and 3D.
    struct TileSteps {
        std::vector<TileStepItem> steps;
        char finalSource;
    };
    static TileSteps TileStepsFor(bool clipping, bool skewed, bool is3D);

    // ---- Inspection -----------------------------------------------------------------------------
    // How often this layer read a shape file (cache misses that reached the reader).
    int shapeFileReads() const noexcept { return shapeFileReads_; }
    // Pass indices of the shape material drawn by the last motion-tile draw after the tiles, in
    // order (test hook).
    const std::vector<int>& lastTilePasses() const noexcept { return lastTilePasses_; }

    // ---- State ----------------------------------------------------------------------------------
    std::optional<std::string> shapePath;
    orvik::Color shapeColor{0, 0, 0, 0};
    std::optional<std::string> distanceThreshold;
    std::optional<std::string> bezierPartCount;
    std::shared_ptr<ZR_Shape> _zrShape;
    MeshData _meshData;
    orvik::Matrix4x4 projMatrix = orvik::Matrix4x4::zero;
    float skew = 0.0f;
    float skewAxis = 0.0f;
    std::shared_ptr<orvik::gpu::MaterialPropertyBlock> m_PropertyBlock;
    std::shared_ptr<orvik::gpu::ComputeBuffer> m_TransformBuffer;
    std::shared_ptr<orvik::gpu::ComputeBuffer> m_InstanceArgsBuffer;
    std::vector<std::uint32_t> m_InstanceArgs;
    std::shared_ptr<orvik::gpu::Material> m;
    orvik::Vector3 cameraPos{0, 0, 0};
    orvik::Vector2 modelRenderSize{0, 0};
    orvik::Vector2 tempRenderSize{0, 0};

    // Registers the layer class for entity type 3 with the layer factory (engine boot).
    static void RegisterLayerClass();

private:
    // The shape keys of a failed build: the same texts are not tried again.
    struct ShapeTexts {
        std::optional<std::string> path, threshold, count;
        bool operator==(const ShapeTexts&) const = default;
    };
    // Reads and builds the mesh of the texts (cache first); throws on any failure.
    MeshData TakeOrBuildMesh(const ShapeTexts& texts);
    std::optional<ShapeTexts> failedTexts_;
    // Whether the split of the current render step found a motion tile.
    bool stepHasMotionTile_ = false;
    int shapeFileReads_ = 0;
    std::vector<int> lastTilePasses_;
};
