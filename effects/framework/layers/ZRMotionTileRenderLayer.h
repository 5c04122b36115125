#pragma once
// ZRMotionTileRenderLayer: the layer of a MotionTileEffect entity. It only works as a child effect
// of a host layer (ZRChildEffectHostRenderLayerBase): the host splits its chain at every motion
// tile and has this layer redraw the image produced so far as a plane of repeated tiles (spacing,
// offset of every other row or column, mirroring, rotation and scale) into the host's next target.
//
// The settings are the entity's parameters, found in the current-frame parameters under keys
// "<name>:<suffix>" by the part before the colon; a missing parameter (or one holding another
// value type) takes its default. The host writes the configuration (motionTileHostSettings)
// before every run of its chain.
//
// Main thread only. The tile material is shared per shader path, so every drawing sets all its
// properties before it draws.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "effects/framework/layers/ZREffectRenderBase.h"
#include "effects/framework/motiontile/ZR_MotionTileParameterStruct.h"
#include "platform/gpu/Material.h"
#include "platform/math/Vector.h"
#include "platform/tasks/Task.h"
#include "render/layers/ZRChildEffectKinds.h"
#include "render/layers/ZRLayerCapabilities.h"

namespace Ovrik_AE::MdEffects {

class ZRMotionTileRenderLayer : public ZREffectRenderBase, public IOrvikChildEffect, public IOrvikMotionTileChild {
public:
    template <class T>
    struct MotionTileProperty {
        const char* propertyName;
        T defaultValue;
    };
    static const MotionTileProperty<std::int32_t> PROPERTY_MODE;
    static const MotionTileProperty<double> PROPERTY_SIZE;
    static const MotionTileProperty<double> PROPERTY_SCALE;
    static const MotionTileProperty<std::int32_t> PROPERTY_DIRECTION;
    static const MotionTileProperty<orvik::Vector4> PROPERTY_CLIP_RANGE;
    static const MotionTileProperty<double> PROPERTY_OFFSET;
    static const MotionTileProperty<orvik::Vector4> PROPERTY_CENTER;
    static const MotionTileProperty<double> PROPERTY_OPACITY;
    static const MotionTileProperty<double> PROPERTY_ROTATION;
    static const MotionTileProperty<orvik::Vector4> PROPERTY_OPUTSCALE;
    // The offset parameter is divided by this wherever it is used.
    static constexpr float OLD_OFFSET_RANGE_MAP = 360.0f;
    static constexpr const char* kShaderPath = "MotionTileEffect/MotionTileRenderCore";
    static constexpr const char* kBlurShaderPath = "MotionTileEffect/MotionTileMotionBlur";
    static constexpr const char* kBlurFinishShaderPath = "MotionTileEffect/MotionTileMotionBlurBlackOptimize";
    static constexpr const char* kBlurInstanceShaderPath = "MotionTileEffect/GPUIntance_MotionTileMotionBlur";
    static constexpr const char* kBlurIterationShaderPath = "MotionTileEffect/Iteration_MotionTileMotionBlur";

    ZRMotionTileRenderLayer() = default;

    // Makes ZRLayerFactory create this class for MotionTileEffect (idempotent). Engine boot calls it.
    static void RegisterLayerClass();

    // ---- Render layer -------------------------------------------------------------------------
    ZRRenderLayerType LayerType() const override { return ZRRenderLayerType::MotionTileEffect; }
    bool PerformRendering() const override { return true; }
    // The base's Prepare (command list and property block); true whatever it answered.
    orvik::Task<bool> Prepare(std::string json) override;
    // Draws nothing as a layer of its own.
    orvik::Task<void> Render(std::shared_ptr<orvik::gpu::Texture> src,
                             std::shared_ptr<orvik::gpu::RenderTexture> target) override;
    orvik::Task<void> Cleanup() override { return ZRRenderLayerBase::Cleanup(); }

    // ---- IOrvikChildEffect --------------------------------------------------------------------
    bool LayerNeedRender() const override { return true; }
    ZRChildEffectHostRenderLayerBase* HostRenderLayer() const override { return host_; }
    void HostRenderLayer(ZRChildEffectHostRenderLayerBase* host) override { host_ = host; }
    // Multiplies every component of scale by motionTileSize(); position and rotation stay.
    void AddTransformDeltaAsChildEffect(orvik::Vector3& position, orvik::Vector3& eulerAngles,
                                        orvik::Vector3& scale) override;
    // Draws the tiles of src into target; ((1, 1), true). Throws std::logic_error without
    // current-frame parameters and std::runtime_error when the tile shader cannot be loaded.
    orvik::Task<std::pair<orvik::Vector2, bool>> RenderAsChildEffect(std::shared_ptr<orvik::gpu::Texture> src,
                                                                     std::shared_ptr<orvik::gpu::RenderTexture> target,
                                                                     orvik::Vector2 currentScale,
                                                                     orvik::Vector2 asChildRenderSize) override;

    // ---- IOrvikMotionTileChild ----------------------------------------------------------------
    int motionTileMode() const override;
    float motionTileScale() const override;
    float motionTileSize() const override;
    ZRMotionTileHostSettings& motionTileHostSettings() override { return settings_; }
    const ZRMotionTileHostSettings& motionTileHostSettings() const override { return settings_; }
    // The three blur drawings (see IOrvikMotionTileChild). Each throws std::logic_error without
    // current-frame parameters, std::invalid_argument for missing textures, buffers or matrices,
    // and std::runtime_error naming a shader that cannot be loaded; nothing is drawn then.
    orvik::Task<void> RenderMotionTileMotionBlurByShaderIteration(
        std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<orvik::gpu::Texture> inputRT,
        std::shared_ptr<orvik::gpu::RenderTexture> outputRT, std::shared_ptr<orvik::gpu::Mesh> quad,
        std::shared_ptr<orvik::gpu::ComputeBuffer> transforms, std::shared_ptr<orvik::gpu::ComputeBuffer> inverses) override;
    orvik::Task<void> RenderMotionTileMotionBlurByGPUInstance(
        std::shared_ptr<orvik::gpu::Texture> inputRT, std::shared_ptr<orvik::gpu::RenderTexture> outputRT,
        std::shared_ptr<orvik::gpu::Mesh> quad, std::shared_ptr<orvik::gpu::ComputeBuffer> transforms,
        std::shared_ptr<orvik::gpu::ComputeBuffer> inverses, std::shared_ptr<orvik::gpu::ComputeBuffer> args) override;
    orvik::Task<void> RenderMotionTileMotionBlurByIteration(std::shared_ptr<orvik::gpu::Texture> inputRT,
                                                            std::shared_ptr<orvik::gpu::RenderTexture> outputRT,
                                                            std::vector<orvik::Matrix4x4> matrices,
                                                            std::vector<orvik::Matrix4x4> inverses) override;

    // ---- Motion-tile parameters ---------------------------------------------------------------
    // The current-frame value of a parameter name; none when absent or of another type.
    template <class T>
    std::optional<T> GetMotionTileParameter(const std::string& name) const;
    // 2 unless isFirst; with isFirst 1 for a text or vector host, else 0.
    int GetMotionTileRenderPass() const;
    // The frame record: matrix arrays empty, output scale and 3D extent zero, offset / 360.
    ZR_MotionTileParameterStruct GetMotionTileLayerParameter() const;
    ZR_MotionTileParameterStruct GetMotionTileParameterStructWithText() const { return GetMotionTileLayerParameter(); }
    // Writes the frame's tile properties into a material.
    void SetMotionTileMaterialParameters(orvik::gpu::Material& material, const std::shared_ptr<orvik::gpu::Texture>& inputRT,
                                         const std::shared_ptr<orvik::gpu::Texture>& outputRT,
                                         orvik::Vector2 fullFrameSize) const;
    // The transform matrix the tiles are drawn with (see SetMotionTileMaterialParameters).
    orvik::Matrix4x4 MotionTileTransformMatrix() const;
    // Whether a transform's rotation is edge-on to the viewer (x or y about 90 or 270 degrees).
    static bool IsExtremeAngle(const orvik::Matrix4x4& m);
    // The parameter-name-to-key map: built from the first frame that had any keyed names; a name
    // met later, or whose mapped key a frame no longer has, is mapped to that frame's key.
    const std::unordered_map<std::string, std::string>& oldKeyToNewKey() const { return oldKeyToNewKey_; }

private:
    // The tile plane of one drawing: the tile size in tile space and the grid it is limited to.
    struct TileGrid {
        orvik::Vector2 tile;
        int rows = 0, cols = 0;
    };
    TileGrid TileGridFor(const std::shared_ptr<orvik::gpu::Texture>& inputRT,
                         const std::shared_ptr<orvik::gpu::Texture>& outputRT, orvik::Vector2 canvas) const;
    // The tile cells whose quads reach the target, one instance matrix each (see
    // "MotionTileEffect/MotionTileRenderCore"); none when the plane is not seen. False when the
    // plane cannot be drawn cell by cell (a sheared host, too many cells), so the full-screen
    // pass draws it.
    bool VisibleTileCells(const std::shared_ptr<orvik::gpu::Texture>& inputRT,
                          const std::shared_ptr<orvik::gpu::Texture>& outputRT, orvik::Vector2 fullFrameSize,
                          std::vector<orvik::Matrix4x4>& cells) const;
    // The blur-sample properties: whether the samples move this run's tiles, the inverse of the
    // camera-relative transform and the map from a sample's placement into current tile space.
    void SetMotionBlurSampleParameters(orvik::gpu::Material& material) const;
    // The host's shear, undone per pixel: its skew and skew axis on the final tile, none
    // otherwise; also chooses the shader variant (keywords MOTIONTILE_SKEW, MOTIONTILE_PERSPECTIVE).
    void SetMotionTileSkew(orvik::gpu::Material& material, orvik::Vector2 fullFrameSize) const;
    orvik::Task<std::shared_ptr<orvik::gpu::Material>> LoadMaterial(const char* path) const;

    ZRChildEffectHostRenderLayerBase* host_ = nullptr;
    ZRMotionTileHostSettings settings_;
    mutable std::unordered_map<std::string, std::string> oldKeyToNewKey_;
};

}  // namespace Ovrik_AE::MdEffects
