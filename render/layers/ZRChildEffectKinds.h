#pragma once
// What a child-effect host asks of the two drawing kinds of child effect.
//
// The effect-package layer and the motion-tile layer live in the effect framework, above the
// render layers; the host chain recognises them through these interfaces (dynamic_cast on the
// IOrvikChildEffect it holds) and configures them for the frame while it splits its chain.
// A transform child implements neither: it only adds its transform deltas and draws nothing.
#include <memory>
#include <vector>

#include "platform/gpu/Compute.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Texture.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector.h"
#include "project/params/ZRLayer3DParameters.h"
#include "platform/tasks/Task.h"
#include "project/transform/CameraMatrices.h"

class MdTransform;

// An effect-package child (layer type MdEffect): may enlarge the canvas of the host's image.
class IOrvikEffectPackageChild {
public:
    virtual ~IOrvikEffectPackageChild() = default;
    // -1, 1 or the motion-tile canvas factor, depending on where the child stands relative to the
    // host's motion tiles; set by the host's split.
    virtual float AfterMotionTileNeedExpandRatio() const = 0;
    virtual void AfterMotionTileNeedExpandRatio(float value) = 0;
    // The mode of the motion tile before this child, 0 when none; set by the host's split.
    virtual int AfterMotionMode() const = 0;
    virtual void AfterMotionMode(int value) = 0;
    // Whether the child's effects may enlarge the canvas; set by the host's split.
    virtual bool IsEnableExpandSize() const = 0;
    virtual void IsEnableExpandSize(bool value) = 0;
    // The canvas sizes the host hands over for the render (a copy owned by the child).
    virtual const std::shared_ptr<ZRExpandSizeEntity>& RenderExpandSize() const = 0;
    virtual void RenderExpandSize(std::shared_ptr<ZRExpandSizeEntity> value) = 0;
    // The canvas size after this child's effects, starting from inputSize.
    virtual orvik::Vector2Int CalCurrentExpandSize(ZRExpandSizeEntity& inputSize) = 0;
    // Whether one of the child's effects is a warp effect.
    virtual bool GetHasIMdWarpEffect() const = 0;
};

// The fields a host writes into a motion-tile child while it prepares and runs its chain.
struct ZRMotionTileHostSettings {
    bool isFirst = false;  // the tile ends the first run of the host's chain
    bool isFinal = false;  // the tile ends the last run
    orvik::Matrix4x4 relativeCameraTransformMatrix;
    orvik::Matrix4x4 viewMatrix;
    orvik::Matrix4x4 projMatrix;
    orvik::Vector3 cameraPos;      // (0, 0, look-at distance of the host's camera)
    orvik::Vector4 sourceTexSize;  // the host's source image size in x and y
    bool is3D = false;
    bool isAdjustLayer = false;
    bool isTextOrVector = false;
    bool isVector = false;
    orvik::Vector2 motionTileMaxSizeWith3D;
    float scaleWithNextMotionTile = 1.0f;  // "_MotionTileScale" of the next tile of the chain
    float sizeWithAllMotionTile = 1.0f;    // on the last tile: product of all tile sizes
    float motiontileExpandRatio = 1.0f;    // how much larger than the render size the tile canvas is
    std::shared_ptr<MdTransform> parentMdTransform;
    CameraMatrices parentCameraMatrices;
};

// A motion-tile child (layer type MotionTileEffect): repeats the image produced so far.
class IOrvikMotionTileChild {
public:
    virtual ~IOrvikMotionTileChild() = default;
    // "_MotionTileMode", "_MotionTileScale" and "_MotionTileSize" of the current frame.
    virtual int motionTileMode() const = 0;
    virtual float motionTileScale() const = 0;
    virtual float motionTileSize() const = 0;
    // The host-written configuration.
    virtual ZRMotionTileHostSettings& motionTileHostSettings() = 0;
    virtual const ZRMotionTileHostSettings& motionTileHostSettings() const = 0;

    // The motion blur of a tiled layer: the tiles of inputRT drawn once per blur sample, each
    // sample placing the host by one matrix (and its inverse) of the buffers or arrays, every
    // copy at 1 / (number of samples) of the intensity, into outputRT.
    // In the shader: all samples summed in one full-frame pass, then finished with layerInput
    // (the composite below) where the sum is empty.
    virtual orvik::Task<void> RenderMotionTileMotionBlurByShaderIteration(
        std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<orvik::gpu::Texture> inputRT,
        std::shared_ptr<orvik::gpu::RenderTexture> outputRT, std::shared_ptr<orvik::gpu::Mesh> quad,
        std::shared_ptr<orvik::gpu::ComputeBuffer> transforms, std::shared_ptr<orvik::gpu::ComputeBuffer> inverses) = 0;
    // One instanced-indirect draw of the quad, one instance per sample (args: the indirect arguments).
    virtual orvik::Task<void> RenderMotionTileMotionBlurByGPUInstance(
        std::shared_ptr<orvik::gpu::Texture> inputRT, std::shared_ptr<orvik::gpu::RenderTexture> outputRT,
        std::shared_ptr<orvik::gpu::Mesh> quad, std::shared_ptr<orvik::gpu::ComputeBuffer> transforms,
        std::shared_ptr<orvik::gpu::ComputeBuffer> inverses, std::shared_ptr<orvik::gpu::ComputeBuffer> args) = 0;
    // One draw of the quad per sample, in the order of the arrays.
    virtual orvik::Task<void> RenderMotionTileMotionBlurByIteration(std::shared_ptr<orvik::gpu::Texture> inputRT,
                                                                    std::shared_ptr<orvik::gpu::RenderTexture> outputRT,
                                                                    std::vector<orvik::Matrix4x4> matrices,
                                                                    std::vector<orvik::Matrix4x4> inverses) = 0;
};
