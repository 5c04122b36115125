/*
 * Repeats a layer's image as a plane of tiles and draws the result into a render target, with
 * three further entry points that draw the same tiles motion-blurred. Values come from the
 * current-frame parameters by name, fall back to per-property defaults, and are written to a
 * material together with the placement held in settings_, which is only read here and so must be
 * filled in before a draw. RenderAsChildEffect then draws one quad per visible tile or, where
 * VisibleTileCells declines, a full-screen pass. Skew, tile parameters and, for blur, the sample
 * parameters must all be on the material before its draw is issued. The paths that record commands
 * need the command list that Prepare sets up.
 */
#include "effects/framework/layers/ZRMotionTileRenderLayer.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "common/CommandBufferExtension.h"
#include "common/MathfEx.h"
#include "common/debug/IOExtension.h"
#include "effects/framework/motiontile/ZRMotionTileUtils.h"
#include "effects/framework/support/MdCommandBufferHelper.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Graphics.h"
#include "platform/gpu/Mesh.h"
#include "platform/math/Quaternion.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRLayerFactory.h"
#include "render/ZRTempRenderTexture.h"
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"

using orvik::Matrix4x4;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;

namespace Ovrik_AE::MdEffects {

// Each property pairs the bare parameter name, without the ":guid" suffix that frame keys carry,
// with the value used when the frame has no such parameter. The type argument must be one for
// which GetMotionTileParameter is instantiated below.
const ZRMotionTileRenderLayer::MotionTileProperty<std::int32_t> ZRMotionTileRenderLayer::PROPERTY_MODE{"_MotionTileMode", 1};
const ZRMotionTileRenderLayer::MotionTileProperty<double> ZRMotionTileRenderLayer::PROPERTY_SIZE{"_MotionTileSize", 1.0};
const ZRMotionTileRenderLayer::MotionTileProperty<double> ZRMotionTileRenderLayer::PROPERTY_SCALE{"_MotionTileScale", 1.0};
const ZRMotionTileRenderLayer::MotionTileProperty<std::int32_t> ZRMotionTileRenderLayer::PROPERTY_DIRECTION{
    "_MotionTileOffsetDirection", 0};
const ZRMotionTileRenderLayer::MotionTileProperty<Vector4> ZRMotionTileRenderLayer::PROPERTY_CLIP_RANGE{
    "_MotionTileClipRange", Vector4(1.0f, 1.0f, 0.0f, 0.0f)};
const ZRMotionTileRenderLayer::MotionTileProperty<double> ZRMotionTileRenderLayer::PROPERTY_OFFSET{"_MotionTileOffset", 0.0};
// A centre of 0.5, 0.5 means no shift, because VisibleTileCells subtracts 0.5 before scaling by
// the tile: with a tile 200 wide, 0.75 moves the grid by (0.75 - 0.5) * 200 = 50.
const ZRMotionTileRenderLayer::MotionTileProperty<Vector4> ZRMotionTileRenderLayer::PROPERTY_CENTER{
    "_MotionTileCenter", Vector4(0.5f, 0.5f, 0.0f, 0.0f)};
const ZRMotionTileRenderLayer::MotionTileProperty<double> ZRMotionTileRenderLayer::PROPERTY_OPACITY{
    "_MotionTileMotionOpacity", 1.0};
const ZRMotionTileRenderLayer::MotionTileProperty<double> ZRMotionTileRenderLayer::PROPERTY_ROTATION{
    "_MotionTileRotation", 1.0};
const ZRMotionTileRenderLayer::MotionTileProperty<Vector4> ZRMotionTileRenderLayer::PROPERTY_OPUTSCALE{
    "_MotionTileOutputScale", Vector4(1.0f, 1.0f, 0.0f, 0.0f)};

namespace zr_motiontile_layer {
template <class T>
T MtValueOr(const ZRMotionTileRenderLayer& layer, const ZRMotionTileRenderLayer::MotionTileProperty<T>& p) {
    // The default covers a layer without current parameters as well as a frame that lacks the
    // name, so the readers built on this never fail for an absent value.
    return layer.GetMotionTileParameter<T>(p.propertyName).value_or(p.defaultValue);
}
}  // namespace zr_motiontile_layer
using zr_motiontile_layer::MtValueOr;

void ZRMotionTileRenderLayer::RegisterLayerClass() {
    // The factory calls the lambda for each layer it makes, so layers share no state. This has to
    // run before a layer of this type is requested from the factory.
    ZRLayerFactory::RegisterLayerClass(ZRRenderLayerType::MotionTileEffect,
                                       [] { return std::make_shared<ZRMotionTileRenderLayer>(); });
}

orvik::Task<bool> ZRMotionTileRenderLayer::Prepare(std::string json) {
    (void)co_await ZRRenderLayerBase::Prepare(std::move(json));
    // The base result is dropped on purpose of the return value: preparation reports true unless
    // the base throws, even for an empty json.
    co_return true;
}

orvik::Task<void> ZRMotionTileRenderLayer::Render(std::shared_ptr<orvik::gpu::Texture>,
                                                  std::shared_ptr<orvik::gpu::RenderTexture>) {
    // Drawing as a stand-alone layer does nothing and leaves the target as it was; pixels come
    // only from RenderAsChildEffect and the motion blur methods.
    co_return;
}

// Looks a value up by bare name although frame keys have the form name:guid. A cached map takes
// "_MotionTileSize" to, say, "_MotionTileSize:e1", so the usual call needs no scan. The map is
// filled from the first frame that has suitable keys and repaired one name at a time when a later
// frame no longer fits it. The method is const, yet it changes that cache.
template <class T>
std::optional<T> ZRMotionTileRenderLayer::GetMotionTileParameter(const std::string& name) const {
    const auto& params = currentFrameParameters();
    if (!params) return std::nullopt;
    // Only an empty map triggers the full build. While a frame has no key with a colon the map
    // stays empty, and the scan is repeated on the next call.
    if (oldKeyToNewKey_.empty())
        for (const auto& [key, value] : *params) {
            // A colon at position 0 would give an empty name, so such keys are skipped, as are
            // keys without a colon. When two keys share a name, the assignment lets the later one
            // in the parameter order win.
            const auto colon = key.find(':');
            if (colon != std::string::npos && colon >= 1) oldKeyToNewKey_[key.substr(0, colon)] = key;
        }
    auto it = oldKeyToNewKey_.find(name);
    // Both tests are needed: the name may be unknown, or its cached key may belong to an effect
    // guid that this frame does not contain. As long as the cached key still exists it is kept,
    // even if another key of the same name has appeared since.
    if (it == oldKeyToNewKey_.end() || !params->ContainsKey(it->second)) {
        // A name whose key appeared after the map was built, or whose mapped key this frame no
        // longer has: it follows this frame's key of that name (the later one in the order).
        std::optional<std::string> latest;
        for (const auto& [key, value] : *params) {
            const auto colon = key.find(':');
            // Comparing the colon position with the name's length demands an exact name. Without
            // it, a prefix such as "_MotionTileOffset" would also match
            // "_MotionTileOffsetDirection:e1".
            if (colon != std::string::npos && colon == name.size() && colon >= 1 && key.compare(0, colon, name) == 0)
                latest = key;
        }
        // Returning before the insertion leaves an outdated entry in the map, which does no harm:
        // the ContainsKey test rejects it again on the next call.
        if (!latest) return std::nullopt;
        it = oldKeyToNewKey_.insert_or_assign(name, *latest).first;
    }
    // The stored key is passed on, not the bare name. If the set yields no value of type T for it,
    // the caller sees the same empty result as for an absent parameter.
    if (auto v = params->GetValue<T>(it->second)) return v->value;
    return std::nullopt;
}

// The template body lives in this source file, so other translation units can link only against
// the types instantiated here. A property of a new value type needs its own line.
template std::optional<std::int32_t> ZRMotionTileRenderLayer::GetMotionTileParameter<std::int32_t>(const std::string&) const;
template std::optional<double> ZRMotionTileRenderLayer::GetMotionTileParameter<double>(const std::string&) const;
template std::optional<Vector4> ZRMotionTileRenderLayer::GetMotionTileParameter<Vector4>(const std::string&) const;

int ZRMotionTileRenderLayer::motionTileMode() const { return MtValueOr(*this, PROPERTY_MODE); }
float ZRMotionTileRenderLayer::motionTileScale() const { return static_cast<float>(MtValueOr(*this, PROPERTY_SCALE)); }
float ZRMotionTileRenderLayer::motionTileSize() const { return static_cast<float>(MtValueOr(*this, PROPERTY_SIZE)); }

void ZRMotionTileRenderLayer::AddTransformDeltaAsChildEffect(Vector3&, Vector3&, Vector3& scale) {
    const float s = motionTileSize();
    scale = Vector3(scale.x * s, scale.y * s, scale.z * s);
}

// The shader pass depends on the place in a chain of motion tiles: any tile but the first uses
// pass 2, whatever the source is. Only the first one distinguishes text or vector input (1) from
// other input (0). The blur shaders are drawn with the same numbers, so their pass order has to
// agree.
int ZRMotionTileRenderLayer::GetMotionTileRenderPass() const {
    if (!settings_.isFirst) return 2;
    return settings_.isTextOrVector ? 1 : 0;
}

// Takes a snapshot of the frame's values, so that the material and the tile cells are computed
// from the same conversions.
ZR_MotionTileParameterStruct ZRMotionTileRenderLayer::GetMotionTileLayerParameter() const {
    ZR_MotionTileParameterStruct s;
    s._MotionTileMode = MtValueOr(*this, PROPERTY_MODE);
    s._MotionTileSize = MtValueOr(*this, PROPERTY_SIZE);
    s._MotionTileScale = MtValueOr(*this, PROPERTY_SCALE);
    s._MotionTileOffsetDirection = MtValueOr(*this, PROPERTY_DIRECTION);
    s._MotionTileClipRange = MtValueOr(*this, PROPERTY_CLIP_RANGE);
    // The offset is rescaled here and nowhere else. Both the shader value and the row or column
    // shift in VisibleTileCells use the divided number, so neither may divide again.
    s._MotionTileOffset = MtValueOr(*this, PROPERTY_OFFSET) / OLD_OFFSET_RANGE_MAP;
    s._MotionTileCenter = MtValueOr(*this, PROPERTY_CENTER);
    s._MotionTileMotionOpacity = MtValueOr(*this, PROPERTY_OPACITY);
    s._MotionTileRotation = MtValueOr(*this, PROPERTY_ROTATION);
    s._MotionTileOutputScale = Vector4(0.0f, 0.0f, 0.0f, 0.0f);
    // The 3D size in this struct stays zero; the one that reaches the shader as _Mask3DSize is
    // read from settings_.
    s.motionTileMaxSizeWith3D = Vector2(0.0f, 0.0f);
    return s;
}

// Gives M, the matrix that places the tile plane. An intermediate tile is only scaled to suit the
// tile after it, a final one on an adjustment layer is scaled by the combined size, and a final
// one on an ordinary host follows the host's transform as seen from the camera. Only the last case
// needs a host transform, so only it throws without one.
Matrix4x4 ZRMotionTileRenderLayer::MotionTileTransformMatrix() const {
    if (!settings_.isFinal) {
        const float k = settings_.scaleWithNextMotionTile;
        // z keeps a factor of 1, so the matrix stays invertible for any k other than 0; its
        // inverse is needed by the shader and by the search for visible cells.
        return Matrix4x4::Scale(Vector3(k, k, 1.0f));
    }
    if (settings_.isAdjustLayer) {
        const float k = settings_.sizeWithAllMotionTile;
        return Matrix4x4::Scale(Vector3(k, k, 1.0f));
    }
    if (!settings_.parentMdTransform)
        throw std::logic_error("ZRMotionTileRenderLayer: the final motion tile has no host transform");
    // The matrix to the right applies first: tile space goes to the world and then into the
    // camera-relative frame.
    return settings_.relativeCameraTransformMatrix * settings_.parentMdTransform->localToWorldMatrix();
}

// True when the plane is turned so far about x or y that it is seen almost edge-on. Angles are
// first wrapped into 0 to 360, so -90 becomes 270 and is caught. The tolerance is tighter about x
// than about y: 89.5 degrees is 0.5 away from 90, which counts as extreme for y (below 0.7) but
// not for x (below 0.1).
bool ZRMotionTileRenderLayer::IsExtremeAngle(const Matrix4x4& m) {
    Vector3 e = m.rotation().eulerAngles();
    auto positive = [](float a) {
        // fmod keeps the sign of its argument, so a negative angle stays negative and needs the
        // extra 360.
        a = std::fmod(a, 360.0f);
        return a < 0.0f ? a + 360.0f : a;
    };
    e = Vector3(positive(e.x), positive(e.y), positive(e.z));
    return (e.x > 0.0f && std::abs(e.x - 90.0f) < 0.1f) || std::abs(e.x - 270.0f) < 0.1f ||
           (e.y > 0.0f && std::abs(e.y - 90.0f) < 0.7f) || std::abs(e.y - 270.0f) < 0.7f;
}

// Writes all tile uniforms for one draw. inputRT supplies the image and its size, while outputRT
// is used for its size alone and is not bound here. The blur methods share this, so a uniform
// added here reaches their shaders too. MotionTileTransformMatrix may throw midway, which leaves
// the material partly set.
void ZRMotionTileRenderLayer::SetMotionTileMaterialParameters(orvik::gpu::Material& material,
                                                              const std::shared_ptr<orvik::gpu::Texture>& inputRT,
                                                              const std::shared_ptr<orvik::gpu::Texture>& outputRT,
                                                              Vector2 fullFrameSize) const {
    if (!inputRT || !outputRT)
        throw std::invalid_argument("ZRMotionTileRenderLayer::SetMotionTileMaterialParameters: the input or output is null");
    const ZR_MotionTileParameterStruct s = GetMotionTileLayerParameter();
    material.SetTexture(orvik::gpu::Shader::PropertyToID("_MainTex"), inputRT);
    material.SetInt("_MotionTileMode", s._MotionTileMode);
    material.SetVector("_MotionTileClipRange", Vector4(s._MotionTileClipRange.x, s._MotionTileClipRange.y, 0.0f, 0.0f));
    material.SetVector("_MotionTileCenter", Vector4(s._MotionTileCenter.x, s._MotionTileCenter.y, 0.0f, 0.0f));
    material.SetFloat("_MotionTileOffset", static_cast<float>(s._MotionTileOffset));
    material.SetInt("_MotionTileOffsetDirection", s._MotionTileOffsetDirection);
    const float size = static_cast<float>(s._MotionTileSize);
    material.SetVector("_MotionTileSize", Vector4(size, size, 1.0f, 0.0f));
    material.SetFloat("_MotionTileScale", static_cast<float>(s._MotionTileScale));
    // The parameter is in degrees and the shader gets radians, so 90 becomes about 1.5708.
    // VisibleTileCells uses the same factor, and the two must stay equal for the quads to enclose
    // the rotated tiles.
    material.SetFloat("_MotionTileRotation", static_cast<float>(s._MotionTileRotation) * 0.017453292f);
    material.SetInt("_ClampMode", settings_.isTextOrVector ? 0 : 1);
    const Matrix4x4 M = MotionTileTransformMatrix();
    material.SetMatrix("_IdentityMatrix", Matrix4x4::identity);
    material.SetMatrix("_TransformMatrix", M);
    // The inverse is computed once here, so the shader can map a pixel back to tile space without
    // inverting a matrix per pixel.
    material.SetMatrix("_TransformMatrixInverse", M.inverse());
    material.SetVector("_CameraPos", Vector4(settings_.cameraPos.x, settings_.cameraPos.y, settings_.cameraPos.z, 0.0f));
    const Vector4 inputSize(static_cast<float>(inputRT->width()), static_cast<float>(inputRT->height()), 0.0f, 0.0f);
    material.SetVector("_InputTexSize", inputSize);
    material.SetVector("_SourceTexSize", settings_.isAdjustLayer ? inputSize : settings_.sourceTexSize);
    // Without a host transform the input's pixel size stands in. TileGridFor repeats this choice
    // and the vector reduction below, so a change to one belongs in the other as well.
    Vector2 layerSize = settings_.parentMdTransform ? settings_.parentMdTransform->localSize() : Vector2(inputSize.x, inputSize.y);
    if (settings_.isVector) layerSize = Vector2(layerSize.x - 3.0f, layerSize.y - 3.0f);
    material.SetVector("_LayerSize", Vector4(layerSize.x, layerSize.y, 0.0f, 0.0f));
    // The canvas is the project size enlarged by the expand ratio: a ratio of 1.5 on 1920 x 1080
    // gives 2880 x 1620. The shader also receives the plain project size separately.
    const Vector2 canvas(settings_.motiontileExpandRatio * fullFrameSize.x, settings_.motiontileExpandRatio * fullFrameSize.y);
    material.SetVector("_CanvasSize", Vector4(canvas.x, canvas.y, 0.0f, 0.0f));
    material.SetVector("_ProjectSize", Vector4(fullFrameSize.x, fullFrameSize.y, 0.0f, 0.0f));
    material.SetFloat("_NearPlane", 0.01f);
    material.SetFloat("_FarPlane", 10000.0f);
    material.SetVector("_Mask3DSize",
                       Vector4(settings_.motionTileMaxSizeWith3D.x, settings_.motionTileMaxSizeWith3D.y, 0.0f, 0.0f));
    material.SetInt("_Mask3DMode", settings_.is3D ? 1 : 0);
    // The flag is inverted: 0 marks an extreme angle and 1 an ordinary one.
    material.SetInt("_ExtremeAngle", IsExtremeAngle(M) ? 0 : 1);
    // The width is five output pixels measured in project units: a 1920 wide project drawn to a
    // 960 wide target gives 1920 / 960 * 5 = 10. Text and vector sources get 0. Both axes use the
    // horizontal ratio.
    const float aa = settings_.isTextOrVector ? 0.0f : fullFrameSize.x / static_cast<float>(outputRT->width()) * 5.0f;
    material.SetVector("_AntialiasingSize", Vector4(aa, aa, 0.0f, 0.0f));

    const TileGrid grid = TileGridFor(inputRT, outputRT, canvas);
    material.SetVector("_MotionTileQuadSize", Vector4(grid.tile.x, grid.tile.y, 0.0f, 0.0f));
    // Rows come first, so x holds the vertical count and y the horizontal one.
    material.SetVector("_MotionTileGrid", Vector4(static_cast<float>(grid.rows), static_cast<float>(grid.cols), 0.0f, 0.0f));
}

// Shared by the material set-up and VisibleTileCells, so that the shader and the quads work with
// the same tile size and grid limits.
ZRMotionTileRenderLayer::TileGrid ZRMotionTileRenderLayer::TileGridFor(const std::shared_ptr<orvik::gpu::Texture>& inputRT,
                                                                     const std::shared_ptr<orvik::gpu::Texture>& outputRT,
                                                                     Vector2 canvas) const {
    // The size of one tile in the tile space of M, and the grid the plane is limited to: the
    // final tile of a layer host repeats the host's own extent; every other run repeats the image
    // it receives (one input pixel per canvas pixel).
    const bool layerSpace = settings_.isFinal && !settings_.isAdjustLayer;
    Vector2 layerSize = settings_.parentMdTransform ? settings_.parentMdTransform->localSize()
                                                    : Vector2(static_cast<float>(inputRT->width()), static_cast<float>(inputRT->height()));
    if (settings_.isVector) layerSize = Vector2(layerSize.x - 3.0f, layerSize.y - 3.0f);
    TileGrid g;
    // Outside layer space the input's pixels are converted to canvas units through the output's
    // resolution: a 540 wide input, a 1080 wide output and a 1920 wide canvas give a tile of 540 *
    // 1920 / 1080 = 960.
    g.tile = layerSpace ? layerSize
                        : Vector2(static_cast<float>(inputRT->width()) * canvas.x / static_cast<float>(outputRT->width()),
                                  static_cast<float>(inputRT->height()) * canvas.y / static_cast<float>(outputRT->height()));
    // A 3D plane is limited by a fixed maximum count, since its visible extent does not follow
    // from the canvas size; a 2D plane gets its count from the canvas and the tile.
    const auto [rows, cols] = settings_.is3D
                                  ? ZRMotionTileUtils::GetMotionTileRowColWithMaxCount(ZRMotionTileUtils::maxMotionTileCount3D, g.tile)
                                  : ZRMotionTileUtils::GetMotionTileCountWithMaxOffset(canvas, g.tile);
    g.rows = rows;
    g.cols = cols;
    return g;
}

namespace zr_motiontile_layer {

// Cells drawn one by one are capped; a plane of more (tiny tiles) goes through the full-screen pass.
constexpr long kMaxTileCells = 1L << 16;

// In C++ -3 % 2 is -1, so the sign is removed first. Rows and columns run from negative to
// positive, and without this the negative odd ones would be neither shifted nor mirrored.
bool Odd(int i) { return (i < 0 ? -i : i) % 2 == 1; }

// Where the plane point q (tile space) lands in clip space: the transform places it, and the
// target sees it along z for a 2D host or from the camera at cam for a 3D one (the same formula
// as the vertex stage of the tile shader).
Vector4 PlaneToClip(const Matrix4x4& M, bool perspective, const Vector3& cam, Vector2 canvas, Vector2 q) {
    // For a 2D host a canvas 1000 wide sends x = 500 to clip x = 1, the right edge. For a 3D host
    // the result is where the line from the camera through the point meets the plane z = 0, with
    // the division left to w. A point level with the camera or behind it gets w <= 0, which
    // OutsideView relies on.
    const Vector4 w = M * Vector4(q.x, q.y, 0.0f, 1.0f);
    if (!perspective) return Vector4(w.x * 2.0f / canvas.x, w.y * 2.0f / canvas.y, 0.0f, w.w);
    return Vector4((w.x * cam.z - cam.x * w.z) * 2.0f / canvas.x, (w.y * cam.z - cam.y * w.z) * 2.0f / canvas.y, 0.0f,
                   cam.z * w.w - w.z);
}

// True when the quad with these clip-space corners cannot cover a pixel of the target: all four
// lie beyond one side of the view (a small tolerance keeps quads that end right at an edge).
bool OutsideView(const Vector4 (&c)[4]) {
    // The four corners must fail the same test. A quad whose corners lie beyond different sides
    // may still cross the view, so it is kept; the worst outcome is a quad drawn without effect.
    auto all = [&](auto pred) { return pred(c[0]) && pred(c[1]) && pred(c[2]) && pred(c[3]); };
    constexpr float e = 1e-3f;
    return all([](const Vector4& v) { return v.w <= 0.0f; }) ||
           all([&](const Vector4& v) { return v.x > v.w + e * std::abs(v.w); }) ||
           all([&](const Vector4& v) { return v.x < -v.w - e * std::abs(v.w); }) ||
           all([&](const Vector4& v) { return v.y > v.w + e * std::abs(v.w); }) ||
           all([&](const Vector4& v) { return v.y < -v.w - e * std::abs(v.w); });
}

}  // namespace zr_motiontile_layer

// Collects the tile quads that can reach the target. True means that cells is the full answer, and
// an empty list then stands for a blank result. False means that quads cannot be used and the
// caller must run the full-screen pass, whatever cells holds. Confusing the two would either lose
// the picture or draw one where nothing is visible.
bool ZRMotionTileRenderLayer::VisibleTileCells(const std::shared_ptr<orvik::gpu::Texture>& inputRT,
                                               const std::shared_ptr<orvik::gpu::Texture>& outputRT, Vector2 fullFrameSize,
                                               std::vector<Matrix4x4>& cells) const {
    using namespace zr_motiontile_layer;
    cells.clear();
    // PlaneToClip places points with M alone and knows nothing of shear, so a sheared final host
    // goes to the full-screen pass.
    if (settings_.isFinal && settings_.parentMdTransform && settings_.parentMdTransform->skew() != 0.0f) return false;
    const bool perspective = settings_.is3D;
    const Vector3 cam = settings_.cameraPos;
    // The projection assumes a camera at positive z. Writing the test as a negation also turns
    // away NaN.
    if (perspective && !(cam.z > 0.0f)) return false;
    const ZR_MotionTileParameterStruct s = GetMotionTileLayerParameter();
    const Matrix4x4 M = MotionTileTransformMatrix();
    if (IsExtremeAngle(M)) return true;  // an edge-on plane shows nothing
    const Vector2 canvas(settings_.motiontileExpandRatio * fullFrameSize.x, settings_.motiontileExpandRatio * fullFrameSize.y);
    const TileGrid grid = TileGridFor(inputRT, outputRT, canvas);
    // The shader's own clamps of the tile size and scale.
    const Vector2 tile(std::max(grid.tile.x, 1e-4f), std::max(grid.tile.y, 1e-4f));
    // The clip range sets the distance between tile centres, not the tile's size. For a 200 wide
    // tile, 0.5 puts centres 100 apart so that cells crop the tiles, and 2 puts them 400 apart and
    // leaves gaps.
    const Vector2 spacing(tile.x * s._MotionTileClipRange.x, tile.y * s._MotionTileClipRange.y);
    const float offset = static_cast<float>(s._MotionTileOffset);
    const float scale = std::max(static_cast<float>(s._MotionTileScale), 1e-6f);
    const float rotation = static_cast<float>(s._MotionTileRotation) * 0.017453292f;
    const int mode = s._MotionTileMode, direction = s._MotionTileOffsetDirection;
    const Vector2 centre((s._MotionTileCenter.x - 0.5f) * tile.x, (s._MotionTileCenter.y - 0.5f) * tile.y);
    // These values become divisors and loop bounds below, so zero, negative or non-finite ones are
    // left to the full-screen pass. The negated comparison catches a NaN spacing too.
    if (!(spacing.x > 0.0f && spacing.y > 0.0f) || !std::isfinite(spacing.x) || !std::isfinite(spacing.y) ||
        !std::isfinite(offset) || !std::isfinite(rotation) || !std::isfinite(scale))
        return false;
    // The tile's footprint about its centre (rotated and scaled), widened a little so that the
    // quad never cuts a pixel the shader's inside test keeps.
    const float cr = std::abs(std::cos(rotation)), sr = std::abs(std::sin(rotation));
    // Half the bounding box of the rotated tile. A 200 x 100 tile at 90 degrees and scale 1
    // reaches about 50.07 in x and 100.11 in y: the sides swap, and the small widening is added.
    const Vector2 reach(scale * (cr * tile.x + sr * tile.y) * 0.5f * 1.001f + 1e-4f * tile.x,
                        scale * (sr * tile.x + cr * tile.y) * 0.5f * 1.001f + 1e-4f * tile.y);

    // Grid space is tile space less the centre offset; a point of grid space g is drawn at
    // PlaneToClip(g + centre).
    auto toClip = [&](float gx, float gy) { return PlaneToClip(M, perspective, cam, canvas, Vector2(gx + centre.x, gy + centre.y)); };
    // Adds one quad unless it is empty or out of view. The matrix is only a carrier for
    // per-instance data, not a transform: column 0 holds the rectangle, and column 1 the tile
    // centre and the mirror signs. This layout has to match what the shader's instanced stage
    // reads.
    auto add = [&](float x0, float y0, float x1, float y1, float cx, float cy, float mx, float my) {
        if (!(x0 < x1 && y0 < y1)) return;
        const Vector4 corners[4] = {toClip(x0, y0), toClip(x1, y0), toClip(x1, y1), toClip(x0, y1)};
        if (OutsideView(corners)) return;
        Matrix4x4 m = Matrix4x4::identity;
        m.SetColumn(0, Vector4(x0, y0, x1, y1));
        m.SetColumn(1, Vector4(cx, cy, mx, my));
        cells.push_back(m);
    };
    // Mode 3 ignores grid, spacing and offset: the rectangle is the whole footprint around the
    // grid origin.
    if (mode == 3) {  // one tile, unbounded by cells
        add(-reach.x, -reach.y, reach.x, reach.y, 0.0f, 0.0f, 1.0f, 1.0f);
        return true;
    }

    // The rows and columns worth visiting: all of a 3D plane's (small) grid; for a 2D plane the
    // cells under the canvas, found through the inverse placement of its corners.
    const int halfRows = grid.rows / 2, halfCols = grid.cols / 2;
    // Integer halves make the range symmetric about 0, so 5 rows give -2 to 2, and 4 rows give -2
    // to 2 as well.
    int r0 = -halfRows, r1 = halfRows, c0 = -halfCols, c1 = halfCols;
    if (!perspective) {
        const Matrix4x4 inv = M.inverse();
        // d is the viewing direction carried into tile space; its w of 0 keeps translation out. If
        // d has no z part, the line of sight runs within the tile plane and never crosses it, and
        // the division by d.z below would fail.
        const Vector4 d = inv * Vector4(0.0f, 0.0f, 1.0f, 0.0f);
        if (d.z == 0.0f || !std::isfinite(d.z)) return true;  // the plane is seen edge-on
        float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (const float px : {-0.5f * canvas.x, 0.5f * canvas.x})
            for (const float py : {-0.5f * canvas.y, 0.5f * canvas.y}) {
                const Vector4 o = inv * Vector4(px, py, 0.0f, 1.0f);
                // Each canvas corner becomes a line o + t * d in tile space, and this t is where
                // its z reaches 0, the tile plane. The four hits, less the centre offset, bound
                // the visible area even when the host is rotated or tilted.
                const float t = -(o.z / o.w) / d.z;
                const float gx = o.x / o.w + t * d.x - centre.x, gy = o.y / o.w + t * d.y - centre.y;
                minX = std::min(minX, gx), maxX = std::max(maxX, gx);
                minY = std::min(minY, gy), maxY = std::max(maxY, gy);
            }
        if (!std::isfinite(minX) || !std::isfinite(minY) || !std::isfinite(maxX) || !std::isfinite(maxY)) return false;
        // One cell of slack on every side, and the odd rows' or columns' shift.
        const float slack = 1.0f + std::ceil(std::abs(offset));
        // Adding 0.5 before floor picks the nearest centre. With y from -540 to 540, a spacing of
        // 200 and no offset, -2.2 and 3.2 floor to -3 and 3, and one cell of slack makes the range
        // -4 to 4.
        const float rowLo = std::floor(minY / spacing.y + 0.5f) - slack, rowHi = std::floor(maxY / spacing.y + 0.5f) + slack;
        const float colLo = std::floor(minX / spacing.x + 0.5f) - slack, colHi = std::floor(maxX / spacing.x + 0.5f) + slack;
        // The window is cut to the grid, so cells beyond the allowed count are not drawn even if
        // the canvas would show them. If window and grid do not meet, the low bound ends up above
        // the high one.
        r0 = static_cast<int>(std::max(rowLo, static_cast<float>(-halfRows)));
        r1 = static_cast<int>(std::min(rowHi, static_cast<float>(halfRows)));
        c0 = static_cast<int>(std::max(colLo, static_cast<float>(-halfCols)));
        c1 = static_cast<int>(std::min(colHi, static_cast<float>(halfCols)));
    }
    // No cell in range is a valid blank result, not a reason for the full-screen pass, which would
    // come to the same picture at more cost.
    if (r1 < r0 || c1 < c0) return true;
    // The cap is 65536 cells, tested before anything is allocated: 256 x 256 passes, while 257 x
    // 257 = 66049 is refused.
    if (static_cast<long>(r1 - r0 + 1) * static_cast<long>(c1 - c0 + 1) > kMaxTileCells) return false;
    cells.reserve(static_cast<size_t>(r1 - r0 + 1) * static_cast<size_t>(c1 - c0 + 1));
    for (int row = r0; row <= r1; ++row)
        for (int col = c0; col <= c1; ++col) {
            // The cell the shader assigns to a point: nearest centre, odd rows (direction 0) or
            // odd columns (direction 1) shifted first. Edges are computed the same way for
            // neighbours, so the quads share them exactly.
            float sx = 0.0f, sy = 0.0f;
            // With an offset of 0.5 and a spacing of 200, row 1 has its centres at 100, 300 and so
            // on, while row 0 keeps 0 and 200. Only one axis shifts, as direction holds a single
            // value; any value other than 0 or 1 shifts nothing.
            if (direction == 0 && Odd(row)) sx = spacing.x * offset;
            if (direction == 1 && Odd(col)) sy = spacing.y * offset;
            const float cx = static_cast<float>(col) * spacing.x + sx, cy = static_cast<float>(row) * spacing.y + sy;
            // Each side is the tighter of cell border and tile footprint. For a 200 wide unrotated
            // tile at scale 1, a spacing of 100 gives column 0 the cell -50 to 50, and the cell
            // decides; a spacing of 400 gives -200 to 200, and the footprint of about 100.12
            // decides, leaving the gap clear.
            const float x0 = std::max((static_cast<float>(col) - 0.5f) * spacing.x + sx, cx - reach.x);
            const float x1 = std::min((static_cast<float>(col) + 0.5f) * spacing.x + sx, cx + reach.x);
            const float y0 = std::max((static_cast<float>(row) - 0.5f) * spacing.y + sy, cy - reach.y);
            const float y1 = std::min((static_cast<float>(row) + 0.5f) * spacing.y + sy, cy + reach.y);
            const bool mirror = mode == 2;
            // In mode 2 the signs flip alternate tiles so that neighbours meet as mirror images:
            // column 1, row 2 gets -1 in x and 1 in y.
            add(x0, y0, x1, y1, cx, cy, mirror && Odd(col) ? -1.0f : 1.0f, mirror && Odd(row) ? -1.0f : 1.0f);
        }
    return true;
}

// Draws the tiles of src into target without blur. The two size arguments are unused, since sizes
// come from the textures, settings_ and the project size. Arguments and parameters are checked
// before the shader is requested, so a bad call fails without loading anything.
orvik::Task<std::pair<Vector2, bool>> ZRMotionTileRenderLayer::RenderAsChildEffect(
    std::shared_ptr<orvik::gpu::Texture> src, std::shared_ptr<orvik::gpu::RenderTexture> target, Vector2, Vector2) {
    if (!src || !target) throw std::invalid_argument("ZRMotionTileRenderLayer::RenderAsChildEffect: the source or target is null");
    const auto params = currentFrameParameters();
    if (!params) throw std::logic_error("ZRMotionTileRenderLayer::RenderAsChildEffect: the layer has no current-frame parameters");
    auto material = co_await ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(kShaderPath);
    if (!material)
        throw std::runtime_error(std::string("ZRMotionTileRenderLayer::RenderAsChildEffect: the shader \"") + kShaderPath +
                                 "\" cannot be loaded");
    IOExtension::SaveToDocument(src, "动态拼贴特效-in.png");
    // Both setters run before the drawing method is chosen, because quads and full-screen pass use
    // the same material and pass number.
    SetMotionTileSkew(*material, params->projectSize());
    SetMotionTileMaterialParameters(*material, src, target, params->projectSize());
    std::vector<Matrix4x4> cells;
    if (VisibleTileCells(src, target, params->projectSize(), cells)) {
        // One quad per tile cell that reaches the target; the rest of the target stays clear.
        orvik::gpu::CommandBuffer* cmd = commandBuffer();
        // The command list is demanded only on this branch; the full-screen pass draws without it.
        if (!cmd) throw std::logic_error("ZRMotionTileRenderLayer::RenderAsChildEffect: the layer needs the command list of Prepare");
        cmd->SetRenderTarget(target);
        // Quads cover just the tiles, so gaps between them would show old content without this
        // clear. It also runs for an empty list, which is how a plane out of view becomes a
        // transparent target.
        cmd->ClearRenderTarget(false, true, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f));
        if (!cells.empty())
            cmd->DrawMeshInstanced(orvik::gpu::Mesh::FullScreenQuad(), 0, material, GetMotionTileRenderPass(), cells.data(),
                                   static_cast<int>(cells.size()));
        Modrel::MdCommandBufferHelper::MdExecuteCommandBuffer(*cmd);  // cleared also on failure
    } else {
        // The full-screen pass maps every target pixel back into tile space, so the target
        // needs no clear of its own.
        orvik::gpu::Graphics::Blit(src, target, *material, GetMotionTileRenderPass());
    }
    IOExtension::SaveToDocument(target, "动态拼贴特效-out.png");
    co_return std::pair<Vector2, bool>(Vector2(1.0f, 1.0f), true);
}

// ---- Motion blur of the tiles --------------------------------------------------------------

namespace zr_motiontile_layer {

void RequireTextures(const char* what, const std::shared_ptr<orvik::gpu::Texture>& input,
                     const std::shared_ptr<orvik::gpu::RenderTexture>& output) {
    if (!input || !output) throw std::invalid_argument(std::string("ZRMotionTileRenderLayer::") + what + ": the input or output is null");
}

void RequireBuffers(const char* what, const std::shared_ptr<orvik::gpu::ComputeBuffer>& transforms,
                    const std::shared_ptr<orvik::gpu::ComputeBuffer>& inverses) {
    // The null tests stand first because the counts are read through the pointers. At least one
    // sample is required since the callers divide by the count, and each transform is paired with
    // the inverse at the same index.
    if (!transforms || !inverses || transforms->count() < 1 || inverses->count() != transforms->count())
        throw std::invalid_argument(std::string("ZRMotionTileRenderLayer::") + what +
                                    ": the blur needs a transform and an inverse buffer of the same, non-zero length");
}

}  // namespace zr_motiontile_layer

// The path is read again after the suspension to build the error text, so the pointer must stay
// valid until the load ends; the callers here pass class constants.
orvik::Task<std::shared_ptr<orvik::gpu::Material>> ZRMotionTileRenderLayer::LoadMaterial(const char* path) const {
    auto material = co_await ZRResourcesShaderARCCLoader::Instance()->LoadShaderAsMaterial(path);
    if (!material)
        throw std::runtime_error(std::string("ZRMotionTileRenderLayer: the shader \"") + path + "\" cannot be loaded");
    co_return material;
}

// Tells the blur shader whether the samples move the tiles. When they do not, the flag is 0 and
// both matrices stay identity. The material must receive all three either way, so that no value
// from another draw remains.
void ZRMotionTileRenderLayer::SetMotionBlurSampleParameters(orvik::gpu::Material& material) const {
    // Only the final tile of a layer host is placed by the host's transform; the samples move it.
    const bool follow = settings_.isFinal && !settings_.isAdjustLayer && settings_.parentMdTransform;
    Matrix4x4 viewInverse = Matrix4x4::identity, sampleToTile = Matrix4x4::identity;
    if (follow) {
        viewInverse = settings_.relativeCameraTransformMatrix.inverse();
        // The samples interpolate the host's own transforms; the tiles are placed by the host's
        // compound transform (with the transform children's deltas). A sample's placement is
        // taken relative to the current transform, so a still host draws its tiles unchanged.
        const Matrix4x4 placed = settings_.parentMdTransform->localToWorldMatrix();
        Matrix4x4 current = placed;
        // Without a host or a current transform, current stays equal to placed, and the product
        // below reduces to the identity apart from rounding.
        if (host_ && host_->motionMatrix().CurrentTrans) current = host_->motionMatrix().CurrentTrans->localToWorldMatrix();
        sampleToTile = placed.inverse() * current;
    }
    material.SetInt("_MotionBlurFollowSamples", follow ? 1 : 0);
    material.SetMatrix("_MotionBlurViewInverse", viewInverse);
    material.SetMatrix("_MotionBlurSampleToTile", sampleToTile);
}

// Hands the host's shear to the material and picks the shader variants. Values stay zero unless
// this is the final tile with a host transform, so a shear is applied once at the end of a chain
// and not at every tile. Each keyword is switched on or off explicitly, so the result does not
// depend on the state in which the material arrives.
void ZRMotionTileRenderLayer::SetMotionTileSkew(orvik::gpu::Material& material, Vector2 fullFrameSize) const {
    float skew = 0.0f, skewAxis = 0.0f;
    Vector4 translate(0.0f, 0.0f, 0.0f, 0.0f);
    if (settings_.isFinal && settings_.parentMdTransform) {
        skew = settings_.parentMdTransform->skew();
        skewAxis = settings_.parentMdTransform->skewAxis();
        const Vector3 t = QRVD_RenderEngineBase::MathfEx::GetT(settings_.parentMdTransform->localToWorldMatrixWithSize());
        translate = Vector4(t.x, t.y, t.z, 0.0f);
    }
    ZRLayersCommonUtils::SetPropMaterialSkew(material, skew, skewAxis, fullFrameSize, true, translate);
    // The shader variants: the shear undone per pixel only for a sheared host, the view rays
    // from the camera only for a 3D one.
    if (skew != 0.0f) material.EnableKeyword("MOTIONTILE_SKEW");
    else material.DisableKeyword("MOTIONTILE_SKEW");
    if (settings_.is3D) material.EnableKeyword("MOTIONTILE_PERSPECTIVE");
    else material.DisableKeyword("MOTIONTILE_PERSPECTIVE");
}

// Blurs in two full-screen passes: the first gets all sample matrices as buffers and draws into a
// temporary texture, the second combines that with the background into outputRT. The mesh argument
// is unused. No command list is needed here, unlike in the other two blur methods.
orvik::Task<void> ZRMotionTileRenderLayer::RenderMotionTileMotionBlurByShaderIteration(
    std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<orvik::gpu::Texture> inputRT,
    std::shared_ptr<orvik::gpu::RenderTexture> outputRT, std::shared_ptr<orvik::gpu::Mesh>,
    std::shared_ptr<orvik::gpu::ComputeBuffer> transforms, std::shared_ptr<orvik::gpu::ComputeBuffer> inverses) {
    using namespace zr_motiontile_layer;
    RequireTextures("RenderMotionTileMotionBlurByShaderIteration", inputRT, outputRT);
    RequireBuffers("RenderMotionTileMotionBlurByShaderIteration", transforms, inverses);
    const auto params = currentFrameParameters();
    if (!params) throw std::logic_error("ZRMotionTileRenderLayer: the blur has no current-frame parameters");
    auto blur = co_await LoadMaterial(kBlurShaderPath);
    // Both shaders are loaded before the temporary texture is taken, so nothing suspends while it
    // is held and a failed load has nothing to release.
    auto finish = co_await LoadMaterial(kBlurFinishShaderPath);
    const int n = transforms->count();
    blur->SetBuffer("_MotionBlurTransformMatricesBuffer", transforms);
    blur->SetBuffer("_MotionBlurTransformMatricesBufferInv", inverses);
    // Each sample has an equal share: 8 samples give 0.125 each.
    blur->SetFloat("_PerMotionBlurOpacity", 1.0f / static_cast<float>(n));
    blur->SetInt("_BlurCount", n);
    SetMotionTileSkew(*blur, params->projectSize());
    SetMotionTileMaterialParameters(*blur, inputRT, outputRT, params->projectSize());
    SetMotionBlurSampleParameters(*blur);
    // The temporary has the size of outputRT, which is what keeps the tile size and edge width
    // computed above from outputRT right for a draw into this texture.
    auto temp = ZRTempRenderTexture::ZRGetTemporary(outputRT->width(), outputRT->height(), "MotionTileMotionBlur-temp", 0, 1,
                                                    orvik::gpu::RenderTextureFormat::Default);
    try {
        orvik::gpu::Graphics::Blit(inputRT, temp->texture(), *blur, GetMotionTileRenderPass());
        finish->SetTexture(orvik::gpu::Shader::PropertyToID("_MainTex"), temp->texture());
        // A missing layer input is replaced by the black texture, so the finishing pass has a
        // background bound in every case.
        finish->SetTexture(orvik::gpu::Shader::PropertyToID("_BGTex"), layerInput ? layerInput : orvik::gpu::Texture2D::blackTexture());
        finish->SetInt("_BlurCount", n);
        orvik::gpu::Graphics::Blit(temp->texture(), outputRT, *finish, 0);
    } catch (...) {
        // The temporary goes back on the failure path too, and the exception then continues to the
        // caller unchanged.
        ZRTempRenderTexture::ZRReleaseTemporary(temp);
        throw;
    }
    ZRTempRenderTexture::ZRReleaseTemporary(temp);
}

// Draws all samples with a single indirect instanced call. The number of instances comes from the
// args buffer, while the opacity comes from the length of transforms; the caller has to keep the
// two equal, or the shares no longer add up to 1.
orvik::Task<void> ZRMotionTileRenderLayer::RenderMotionTileMotionBlurByGPUInstance(
    std::shared_ptr<orvik::gpu::Texture> inputRT, std::shared_ptr<orvik::gpu::RenderTexture> outputRT,
    std::shared_ptr<orvik::gpu::Mesh> quad, std::shared_ptr<orvik::gpu::ComputeBuffer> transforms,
    std::shared_ptr<orvik::gpu::ComputeBuffer> inverses, std::shared_ptr<orvik::gpu::ComputeBuffer> args) {
    using namespace zr_motiontile_layer;
    RequireTextures("RenderMotionTileMotionBlurByGPUInstance", inputRT, outputRT);
    RequireBuffers("RenderMotionTileMotionBlurByGPUInstance", transforms, inverses);
    if (!quad || !args)
        throw std::invalid_argument("ZRMotionTileRenderLayer::RenderMotionTileMotionBlurByGPUInstance: the quad or the argument buffer is null");
    const auto params = currentFrameParameters();
    if (!params) throw std::logic_error("ZRMotionTileRenderLayer: the blur has no current-frame parameters");
    // This raw pointer is fetched before the load suspends and used after it, so the layer's
    // command list must outlive the wait.
    orvik::gpu::CommandBuffer* cmd = commandBuffer();
    if (!cmd) throw std::logic_error("ZRMotionTileRenderLayer: the blur needs the command list of Prepare");
    IOExtension::SaveToDocument(inputRT, "动态拼贴特效-Blur-GPUInstance-in.png");
    auto material = co_await LoadMaterial(kBlurInstanceShaderPath);
    SetMotionTileSkew(*material, params->projectSize());
    material->SetBuffer("_MotionBlurTransformMatricesBuffer", transforms);
    material->SetBuffer("_MotionBlurTransformMatricesBufferInv", inverses);
    material->SetFloat("_PerMotionBlurOpacity", 1.0f / static_cast<float>(transforms->count()));
    SetMotionTileMaterialParameters(*material, inputRT, outputRT, params->projectSize());
    SetMotionBlurSampleParameters(*material);
    cmd->SetViewProjectionMatrices(settings_.parentCameraMatrices.view, settings_.parentCameraMatrices.projection);
    cmd->SetRenderTarget(outputRT);
    // Each instance carries only a fraction of the opacity, so the target must start out
    // transparent; earlier content would otherwise mix into the blur. Depth is cleared as well.
    cmd->ClearRenderTarget(true, true, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f));
    cmd->DrawMeshInstancedIndirect(quad, 0, material, GetMotionTileRenderPass(), args, 0);
    Modrel::MdCommandBufferHelper::MdExecuteCommandBuffer(*cmd);  // cleared also on failure
    IOExtension::SaveToDocument(outputRT, "动态拼贴特效-Blur-GPUInstance-out.png");
}

// Draws one quad per sample with matrices from plain vectors, so it needs no compute buffers. The
// vectors are taken by value because the coroutine suspends during the shader load and the
// caller's own may be gone by then.
orvik::Task<void> ZRMotionTileRenderLayer::RenderMotionTileMotionBlurByIteration(
    std::shared_ptr<orvik::gpu::Texture> inputRT, std::shared_ptr<orvik::gpu::RenderTexture> outputRT,
    std::vector<Matrix4x4> matrices, std::vector<Matrix4x4> inverses) {
    using namespace zr_motiontile_layer;
    RequireTextures("RenderMotionTileMotionBlurByIteration", inputRT, outputRT);
    // The loop indexes both vectors with the same i, and the opacity divides by the count, hence
    // equal and non-zero lengths.
    if (matrices.empty() || inverses.size() != matrices.size())
        throw std::invalid_argument("ZRMotionTileRenderLayer::RenderMotionTileMotionBlurByIteration: " +
                                    std::to_string(matrices.size()) + " matrices and " + std::to_string(inverses.size()) +
                                    " inverses");
    const auto params = currentFrameParameters();
    if (!params) throw std::logic_error("ZRMotionTileRenderLayer: the blur has no current-frame parameters");
    orvik::gpu::CommandBuffer* cmd = commandBuffer();
    if (!cmd) throw std::logic_error("ZRMotionTileRenderLayer: the blur needs the command list of Prepare");
    IOExtension::SaveToDocument(inputRT, "动态拼贴特效-Blur-BlurIteration-in.png");
    auto material = co_await LoadMaterial(kBlurIterationShaderPath);
    const Vector2 fullFrameSize = params->projectSize();
    SetMotionTileSkew(*material, fullFrameSize);
    SetMotionTileMaterialParameters(*material, inputRT, outputRT, fullFrameSize);
    SetMotionBlurSampleParameters(*material);
    orvik::gpu::MaterialPropertyBlock block;
    // The share is the same for every sample, so it is set once; the loop replaces only the two
    // matrices.
    block.SetFloat("_PerMotionBlurOpacity", 1.0f / static_cast<float>(matrices.size()));
    cmd->SetViewProjectionMatrices(settings_.parentCameraMatrices.view, settings_.parentCameraMatrices.projection);
    cmd->SetRenderTarget(outputRT);
    cmd->ClearRenderTarget(true, true, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f));
    const Matrix4x4 scale = Matrix4x4::Scale(Vector3(fullFrameSize.x, fullFrameSize.y, 0.0f));
    const int pass = GetMotionTileRenderPass();
    // The draws are recorded here and run together at the execute call below, while one block is
    // reused for all of them. The blur therefore depends on each DrawMesh capturing the block's
    // values when it is recorded.
    for (std::size_t i = 0; i < matrices.size(); ++i) {
        block.SetMatrix("_MotionBlurTransformMatrix", matrices[i]);
        block.SetMatrix("_MotionBlurTransformMatrixInv", inverses[i]);
        cmd->DrawMesh(CommandBufferExtension::DefaultQuad(), scale, material, 0, pass, &block);
    }
    Modrel::MdCommandBufferHelper::MdExecuteCommandBuffer(*cmd);  // cleared also on failure
    IOExtension::SaveToDocument(outputRT, "动态拼贴特效-Blur-BlurIteration-out.png");
}

}  // namespace Ovrik_AE::MdEffects
