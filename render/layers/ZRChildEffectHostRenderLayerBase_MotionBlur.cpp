// Layer motion blur of ZRChildEffectHostRenderLayerBase: the three transforms of a frame, the
// sample count, the sample matrices and the blur of a layer drawn from its own quad.
//
// The samples follow the layer's transform from the previous frame through the current one
// towards the next: with a motion offset of -360 the first sample sits at the previous frame and
// the samples advance by ShotAngle / 360 of a 30 fps frame interval, spread over MotionSample
// steps. Pass 0 of "MotionBlur/Normal_2Pass" adds every sample at 1/n into a half-float target;
// pass 1 turns the sum back into a straight-alpha layer image for the texture-layer composite.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <exception>
#include <utility>
#include <vector>

#include "common/CommandBufferExtension.h"
#include "common/MathfEx.h"
#include "common/debug/IOExtension.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Compute.h"
#include "platform/gpu/Mesh.h"
#include "platform/gpu/Shader.h"
#include "platform/gpu/Texture.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "render/ZRLayerCommonUtils.h"
#include "render/ZRTempRenderTexture.h"
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"
#include "render/loaders/ZRResourcesShaderARCCLoader.h"

using orvik::Matrix4x4;
using orvik::Quaternion;
using orvik::Vector2;
using orvik::Vector3;
using orvik::Vector4;
using QRVD_RenderEngineBase::MathfEx;
using orvik::gpu::RenderTextureFormat;

namespace zr_motion_blur {

// Member initialisers look the shader property ids up while the struct is constructed, so building
// one instance resolves the whole set.
struct PropertyIds {
    int mainTex = orvik::gpu::Shader::PropertyToID("_MainTex");
    int bgTex = orvik::gpu::Shader::PropertyToID("_BGTex");
    int motionSample = orvik::gpu::Shader::PropertyToID("_motionSample");
    int effectIntensity = orvik::gpu::Shader::PropertyToID("_EffectIntensity");
    int transformBuffer = orvik::gpu::Shader::PropertyToID("_TransformBuffer");
};
// The ids are resolved on the first call and then reused. A function-local static puts the lookup
// at first use instead of program start-up, and C++ guarantees a single initialisation even when
// threads race.
const PropertyIds& Ids() {
    static const PropertyIds ids;
    return ids;
}

// Blur targets are smaller than the layer's render size to save fill work: 1920 x 1080 becomes
// 1536 x 864. The projection still spans the full frame, so sample positions need no rescaling.
constexpr float kBlurScale = 0.8f;
// Depth range of the orthographic projection set up in BeginSamplePass; a sample whose depth
// leaves it is clipped.
constexpr float kOrthoNear = -10.0f;
constexpr float kOrthoFar = 100.0f;
// Stride of one matrix in the transform buffers: 16 floats of 4 bytes. It has to match the element
// type passed to SetData.
constexpr int kMatrixBytes = 64;
// Number of 32-bit words in one indexed indirect draw command: index count, instance count, first
// index, base vertex and first instance.
constexpr int kIndirectArgsCount = 5;

// Euler angles of a rotation, each in 0..360.
Vector3 PositiveAngles(const Matrix4x4& m) { return MathfEx::GetR(m).eulerAngles(); }

// Reduces a movement to its strongest axis, so the sample count follows the fastest component and
// not the sum: (3, -40, 5) gives 40.
float LargestAbs(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// A transform mirrored through `current` away from `other`: 2 * current - other in position,
// angles and scale (scale bounded below), with the current size and the centre pivot, under the
// current transform's parent without changing its world placement.
std::shared_ptr<MdTransform> Mirrored(const MdTransform& current, const MdTransform& other, float minScaleXY,
                                      float minScaleZ) {
    const Matrix4x4 cur = current.localToWorldMatrix();
    const Matrix4x4 oth = other.localToWorldMatrix();
    const Vector3 position = MathfEx::GetT(cur) * 2.0f - MathfEx::GetT(oth);
    // Extrapolates one frame on the far side of the current one. With the current angle at 10 and
    // the other at 350 the result is -330, which is the same orientation as 30, so the turn of 20
    // degrees per frame continues.
    const Vector3 angles = PositiveAngles(cur) * 2.0f - PositiveAngles(oth);
    Vector3 scale = MathfEx::GetS(cur) * 2.0f - MathfEx::GetS(oth);
    // Extrapolating a shrinking layer can pass zero: 0.2 now and 0.5 in the other frame give -0.1.
    // The lower bound keeps such a scale positive, so the mirrored transform neither flips nor
    // collapses to zero.
    scale.x = std::max(scale.x, minScaleXY);
    scale.y = std::max(scale.y, minScaleXY);
    scale.z = std::max(scale.z, minScaleZ);
    auto mirrored = std::make_shared<MdTransform>();
    mirrored->SetLocalSpaceValue(position, angles, scale, current.localSize(), MdTransform::DEFAULTPIVOT, false);
    if (current.parent()) mirrored->SetParent(current.parent(), false);
    return mirrored;
}

// Every vertex of `source` once per matrix, transformed by it; one sub-mesh.
std::shared_ptr<orvik::gpu::Mesh> CombineSamples(const orvik::gpu::Mesh& source, const std::vector<Matrix4x4>& samples) {
    // Bakes the sample transforms into vertices on the CPU, so one ordinary draw covers every
    // sample. Copies are appended in sample order, which is also the order their triangles are
    // drawn in.
    const auto& vertices = source.vertices();
    const auto& uv = source.uv();
    const auto& normals = source.normals();
    std::vector<std::uint32_t> sourceIndices;
    // The triangles of all sub-meshes are merged into one list, because the caller issues a single
    // draw of sub-mesh 0.
    for (int s = 0; s < source.subMeshCount(); ++s) {
        const auto& t = source.GetTriangles(s);
        sourceIndices.insert(sourceIndices.end(), t.begin(), t.end());
    }
    std::vector<Vector3> outVertices, outNormals;
    std::vector<Vector2> outUV;
    std::vector<std::uint32_t> outIndices;
    outVertices.reserve(vertices.size() * samples.size());
    outUV.reserve(uv.size() * samples.size());
    outIndices.reserve(sourceIndices.size() * samples.size());
    for (const Matrix4x4& m : samples) {
        // Index offset of this copy. It must be read before the copy's vertices are appended. For
        // a quad of 4 vertices and 3 samples the offsets are 0, 4 and 8, so index 2 of the last
        // copy becomes 10.
        const auto base = static_cast<std::uint32_t>(outVertices.size());
        for (const Vector3& v : vertices) outVertices.push_back(m.MultiplyPoint3x4(v));
        outUV.insert(outUV.end(), uv.begin(), uv.end());
        // Normals are directions, so they are transformed as vectors, without the translation that
        // the vertices receive.
        for (const Vector3& n : normals) outNormals.push_back(m.MultiplyVector(n));
        for (std::uint32_t i : sourceIndices) outIndices.push_back(base + i);
    }
    auto mesh = orvik::gpu::Mesh::Create("MotionBlur_CombinedSamples");
    mesh->SetVertices(std::move(outVertices));
    // A source without texture coordinates or normals leaves that attribute unset on the combined
    // mesh instead of receiving an empty array.
    if (!uv.empty()) mesh->SetUVs(std::move(outUV));
    if (!normals.empty()) mesh->SetNormals(std::move(outNormals));
    mesh->SetTriangles(std::move(outIndices));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace zr_motion_blur

// ---- Transforms and samples -------------------------------------------------------------------

void ZRChildEffectHostRenderLayerBase::MotionSample(int value) {
    // An unchanged count returns early, which keeps the GPU buffers across frames.
    // SetBeforeAndAfterLayerParameters calls this for each frame it prepares, so without the test
    // the buffers would be recreated every time.
    if (value == motionSample_) return;
    motionSample_ = value;
    UpdateBuffer();
}

// Prepares the motion transforms and the sample count before the base class renders. Later blur
// calls read that state and throw when the transforms were never set.
orvik::Task<void> ZRChildEffectHostRenderLayerBase::PreRender() {
    const auto& current = currentFrameParameters();
    // Layers with 3D enabled are left out here, and so is a shutter angle of zero. In both cases
    // motionMatrix_ and the sample count keep what they held before. Missing current parameters
    // count as a 2D layer.
    if (ShotAngle() > 0 && (!current || !current->enable3D()))
        SetBeforeAndAfterLayerParameters(previousFrameParameters(), nextFrameParameters());
    co_await ZRTextureRenderLayerBase::PreRender();
}

// Fills the previous, current and next transforms, inventing a missing neighbour by mirroring the
// known one through the current transform, then picks the sample count from how far the layer
// moves between the two neighbours.
void ZRChildEffectHostRenderLayerBase::SetBeforeAndAfterLayerParameters(
    const std::shared_ptr<ZRLayerParameters>& previousFrameParameters,
    const std::shared_ptr<ZRLayerParameters>& nextFrameParameters) {
    using namespace zr_motion_blur;
    const MdTransform& current = currentLayerTransform();
    // The current transform is set first because Mirrored reads it from motionMatrix_ when one
    // neighbour is absent.
    motionMatrix_.CurrentTrans = current.GetCopy();
    const auto previousTransform = previousFrameParameters ? previousFrameParameters->currentCompoundTransform() : nullptr;
    const auto nextTransform = nextFrameParameters ? nextFrameParameters->currentCompoundTransform() : nullptr;
    if (!previousTransform && !nextTransform) {
        // No neighbour: the layer stands still; the sample count keeps its value.
        motionMatrix_.PreviousTrans = current.GetCopy();
        // With three equal transforms every sample lands in the same place, so any sample count
        // gives a still image.
        motionMatrix_.NextTrans = current.GetCopy();
        return;
    }
    if (previousTransform && nextTransform) {
        motionMatrix_.PreviousTrans = previousTransform->GetCopy();
        motionMatrix_.NextTrans = nextTransform->GetCopy();
    } else if (previousTransform) {
        // On the last frame there is no next transform, so the motion is assumed to go on
        // unchanged: a position of 90 before and 100 now puts the next one at 110.
        motionMatrix_.PreviousTrans = previousTransform->GetCopy();
        motionMatrix_.NextTrans = Mirrored(*motionMatrix_.CurrentTrans, *previousTransform, 1e-6f, 1e-7f);
    } else {
        // On the first frame the same mirroring runs backwards: 100 now and 110 next put the
        // previous position at 90.
        motionMatrix_.NextTrans = nextTransform->GetCopy();
        motionMatrix_.PreviousTrans = Mirrored(*motionMatrix_.CurrentTrans, *nextTransform, 1e-6f, 1e-6f);
    }

    const Matrix4x4 previous = motionMatrix_.PreviousTrans->localToWorldMatrix();
    const Matrix4x4 next = motionMatrix_.NextTrans->localToWorldMatrix();
    // These differences run from the previous to the next transform, so they span two frame steps,
    // not one.
    const float dp = LargestAbs(MathfEx::GetT(next) - MathfEx::GetT(previous));
    const float da = LargestAbs(PositiveAngles(next) - PositiveAngles(previous));
    const float ds = LargestAbs(MathfEx::GetS(next) - MathfEx::GetS(previous));
    // Small shutter angles need fewer samples, but the reduction stops at one half: 360 gives 1.0,
    // 270 gives 0.75, and 180 or less gives 0.5.
    const float angleFactor = std::max(0.5f, std::min(1.0f, static_cast<float>(ShotAngle()) / 360.0f));
    // The strongest of the three movements decides. 30 position units, 10 degrees or 0.1 of scale
    // each ask for the full default count at a shutter angle of 360. A move of 15 units at 180
    // asks for 0.5 * 0.5, a quarter of it.
    const float n = std::max({dp / 30.0f, da / 10.0f, ds / 0.1f}) * static_cast<float>(DEFAULT_MOTION_SAMPLE) *
                    angleFactor;
    // Rounded half to even (the default rounding mode), then bounded; a NaN movement gives 1.
    const float rounded = std::nearbyint(n);
    // The upper bound is applied while the value is still a float, because converting a float
    // beyond the int range is undefined behaviour. The result is always at least 1.
    const int samples = rounded >= 1.0f ? static_cast<int>(std::min(rounded, static_cast<float>(DEFAULT_MOTION_SAMPLE))) : 1;
    // Goes through the setter so that existing buffers, indirect arguments and per-sample
    // intensities follow the new count.
    MotionSample(samples);
}

// Splits the three transforms into position, rotation and scale, since these are interpolated
// separately. The order previous, current, next is fixed: FillSamples addresses the entries by
// index.
std::array<ZRChildEffectHostRenderLayerBase::MotionTRS, 3> ZRChildEffectHostRenderLayerBase::DecomposedMotionTransforms(
    bool withSize) const {
    const auto& mm = motionMatrix_;
    // The blur needs all three transforms; stopping here gives a clear error instead of a null
    // dereference in the loop below.
    if (!mm.PreviousTrans || !mm.CurrentTrans || !mm.NextTrans)
        throw std::logic_error(
            "ZRChildEffectHostRenderLayerBase: the motion-blur transforms are not prepared (PreRender with a shutter "
            "angle did not run for this frame)");
    std::array<MotionTRS, 3> out;
    const MdTransform* transforms[3] = {mm.PreviousTrans.get(), mm.CurrentTrans.get(), mm.NextTrans.get()};
    for (int i = 0; i < 3; ++i) {
        // The quad path takes the matrix that includes the layer size, the tiled path the one
        // without it.
        const Matrix4x4 m = withSize ? transforms[i]->localToWorldMatrixWithSize() : transforms[i]->localToWorldMatrix();
        out[i] = MotionTRS{MathfEx::GetT(m), MathfEx::GetR(m), MathfEx::GetS(m)};
    }
    return out;
}

namespace zr_motion_blur {

// The sample times: base + step * i; t <= 0.5 runs from the previous to the current transform,
// beyond it from the current to the next one.
template <class Lerp>
void FillSamples(std::vector<Matrix4x4>& result, int motionOffset, int shotAngle, double frameRate,
                 const std::array<ZRChildEffectHostRenderLayerBase::MotionTRS, 3>& trs, Lerp lerp) {
    // The count comes from the vector's size and divides the step below, so the vector must not be
    // empty; both callers return early in that case.
    const int n = static_cast<int>(result.size());
    // Turns the offset into a start time on the 0..1 scale where 0 is the previous frame, 0.5 the
    // current and 1 the next. An offset of -360 gives (-1 + 1) * 0.5 = 0. An offset of zero is
    // handled apart to avoid dividing by it.
    const float base = motionOffset != 0 ? (360.0f / static_cast<float>(motionOffset) + 1.0f) * 0.5f : 0.0f;
    // A frame rate that is zero, negative or not a number fails the comparison and falls back to
    // 30.
    const float fps = static_cast<float>(frameRate) > 0.0f ? static_cast<float>(frameRate) : 30.0f;
    // Scaling by 30 / fps keeps the blur length constant in time: at 60 fps the step is half as
    // long, as each frame covers half the time. With 180 degrees, 30 fps and 4 samples the step is
    // 0.125 and the times are 0, 0.125, 0.25 and 0.375.
    const float step = static_cast<float>(shotAngle) / 360.0f * (30.0f / fps / static_cast<float>(n));
    for (int i = 0; i < n; ++i) {
        const float t = base + step * static_cast<float>(i);
        // Each half of the time range is stretched to 0..1 for its own pair: t = 0.25 is halfway
        // from previous to current, t = 0.75 halfway from current to next. Times outside 0..1 are
        // held at the end transforms by the clamp in Matrix4X4LerpValue.
        result[i] = t <= 0.5f ? lerp(trs[0], trs[1], 2.0f * t) : lerp(trs[1], trs[2], 2.0f * (t - 0.5f));
    }
}

}  // namespace zr_motion_blur

// Takes the vector by value so that callers can move their list in and get the same storage back,
// which avoids an allocation per frame.
std::vector<Matrix4x4> ZRChildEffectHostRenderLayerBase::Matrix4X4Interpolation(std::vector<Matrix4x4> targetMatrix) const {
    std::vector<Matrix4x4> result = std::move(targetMatrix);
    // The list is resized when it does not match the sample count, for example after an earlier
    // call moved it out and threw. The identity entries are placeholders that FillSamples
    // overwrites.
    if (static_cast<int>(result.size()) != motionSample_) result.assign(static_cast<std::size_t>(std::max(0, motionSample_)), Matrix4x4::identity);
    // Returning before the transforms are read means a count of zero does not require them to be
    // prepared.
    if (result.empty()) return result;
    const auto trs = DecomposedMotionTransforms(true);
    const double fps = currentFrameParameters() ? currentFrameParameters()->renderFrameRate() : 30.0;
    zr_motion_blur::FillSamples(result, MotionOffset, ShotAngle(), fps, trs,
                                [this](const MotionTRS& a, const MotionTRS& b, float d) { return Matrix4X4LerpValue(a, b, d); });
    return result;
}

// Variant for tiled layers: the matrices carry no layer or canvas size, and the x and y scale is
// divided by the expansion ratio.
std::vector<Matrix4x4> ZRChildEffectHostRenderLayerBase::Matrix4X4InterpolationWithoutSize(float motionTileExpandRatio) const {
    std::vector<Matrix4x4> result(static_cast<std::size_t>(std::max(0, motionSample_)), Matrix4x4::identity);
    if (result.empty()) return result;
    const auto trs = DecomposedMotionTransforms(false);
    const double fps = currentFrameParameters() ? currentFrameParameters()->renderFrameRate() : 30.0;
    zr_motion_blur::FillSamples(result, MotionOffset, ShotAngle(), fps, trs,
                                [motionTileExpandRatio](const MotionTRS& a, const MotionTRS& b, float d) {
                                    return Matrix4X4LerpValue(a, b, d, motionTileExpandRatio);
                                });
    return result;
}

Matrix4x4 ZRChildEffectHostRenderLayerBase::Matrix4X4LerpValue(const MotionTRS& fromTrans, const MotionTRS& toTrans,
                                                               float delta) const {
    // Clamping holds samples beyond the last transform at that transform instead of extrapolating
    // past it.
    const float u = std::clamp(delta, 0.0f, 1.0f);
    const Vector3 position = fromTrans.position + (toTrans.position - fromTrans.position) * u;
    const Vector3 scale = fromTrans.scale + (toTrans.scale - fromTrans.scale) * u;
    const Quaternion rotation = Quaternion::Lerp(fromTrans.rotation, toTrans.rotation, u);
    const Vector2& canvas = currentEffectWillExpandSize();
    // The canvas size is applied first, stretching the mesh before it is scaled, rotated and
    // placed. Its zero z factor flattens the mesh into its own plane and also makes the matrix
    // singular, so these matrices cannot be inverted; the tiled path, which needs inverses, uses
    // the other overload.
    return Matrix4x4::TRS(position, rotation, scale) * Matrix4x4::Scale(Vector3(canvas.x, canvas.y, 0.0f));
}

// Needs no layer state, as the size is left out, so it works without an instance.
Matrix4x4 ZRChildEffectHostRenderLayerBase::Matrix4X4LerpValue(const MotionTRS& fromTrans, const MotionTRS& toTrans,
                                                               float delta, float motionTileExpandRatio) {
    const float u = std::clamp(delta, 0.0f, 1.0f);
    const Vector3 position = fromTrans.position + (toTrans.position - fromTrans.position) * u;
    const Vector3 scale = fromTrans.scale + (toTrans.scale - fromTrans.scale) * u;
    const Quaternion rotation = Quaternion::Lerp(fromTrans.rotation, toTrans.rotation, u);
    // A ratio of zero means no expansion and is replaced by 1 to avoid dividing by it. A ratio of
    // 2 turns a scale of 1 into 0.5, while position and z scale stay as they are.
    const float ratio = motionTileExpandRatio != 0.0f ? motionTileExpandRatio : 1.0f;
    return Matrix4x4::TRS(position, rotation, Vector3(scale.x / ratio, scale.y / ratio, scale.z));
}

// ---- Materials and buffers --------------------------------------------------------------------

const std::shared_ptr<orvik::gpu::Mesh>& ZRChildEffectHostRenderLayerBase::DrawMeshOrDefault() {
    // Falls back to the default quad when no mesh was set and remembers it, so UpdateBuffer and
    // the draw calls work with the same mesh and index range.
    if (!drawMesh_) drawMesh_ = CommandBufferExtension::GetDefaultRenderQuad();
    return drawMesh_;
}

// Loads the shaders and brings the material bindings up to date. It has to finish before either
// ApplyTextureRenderLayerEffectWithMotionBlur method, as both throw without their materials.
orvik::Task<void> ZRChildEffectHostRenderLayerBase::PrepareMaterial() {
    auto& loader = *ZRResourcesShaderARCCLoader::Instance();
    // The closure is itself a coroutine that captures the loader by reference. Each call is
    // awaited at once inside this function, so the closure and the reference outlive every
    // suspension.
    auto load = [&loader](const char* path) -> orvik::Task<std::shared_ptr<orvik::gpu::Material>> {
        auto material = co_await loader.LoadShaderAsMaterial(path);
        if (!material)
            throw std::runtime_error(std::string("ZRChildEffectHostRenderLayerBase: the motion-blur shader \"") + path +
                                     "\" was not found");
        co_return material;
    };
    // The shared material lives in the shader loader; asking again returns the same one and
    // survives a cleanup of the loader.
    s_normalMat = co_await load(kMotionBlurNormalShader);
    // Runs on first use and again after ReleaseMotionBlurResources. Both shaders are loaded before
    // a member is assigned, so a failed load leaves instanceMat_ null and the next call tries
    // again.
    if (!instanceMat_) {
        auto instance = co_await load(kMotionBlurInstanceShader);
        auto quad = co_await load(kMotionBlurInstanceQuadShader);
        // Per-layer copies: their buffers and intensities belong to this layer.
        instanceMat_ = std::make_shared<orvik::gpu::Material>(*instance);
        instanceQuadTypeMat_ = std::make_shared<orvik::gpu::Material>(*quad);
        // Calls to MotionSample made before the materials existed only stored the count; this
        // creates the buffers for it. Both materials must be set by now because UpdateBuffer
        // writes to each of them.
        UpdateBuffer();
    }
    isUseInstance_ = false;
    const auto& ids = zr_motion_blur::Ids();
    // Bound again on every call because the tiled path can replace transBuffer_ without telling
    // these materials.
    instanceMat_->SetBuffer(ids.transformBuffer, transBuffer_);
    instanceQuadTypeMat_->SetBuffer(ids.transformBuffer, transBuffer_);
    const MdTransform& transform = currentLayerTransform();
    const Vector3 t = MathfEx::GetT(transform.localToWorldMatrixWithSize());
    const Vector2 projectSize = currentFrameParameters() ? currentFrameParameters()->projectSize() : Vector2(1.0f, 1.0f);
    ZRLayersCommonUtils::SetPropMaterialSkew(*instanceMat_, transform.skew(), transform.skewAxis(), projectSize, false,
                                             Vector4(t.x, t.y, t.z, 0.0f));
}

// Rebuilds what depends on the sample count or mesh: the matrix list, the transform buffer, the
// indirect arguments and the per-sample intensity. They change together so that the instance count
// never exceeds the matrices in the buffer.
void ZRChildEffectHostRenderLayerBase::UpdateBuffer() {
    using namespace zr_motion_blur;
    // Without the materials there is nothing to bind; PrepareMaterial calls this again once they
    // exist.
    if (!instanceMat_) return;
    // At least one element, since neither an empty buffer nor the division by n below would work.
    const int n = std::max(1, motionSample_);
    interpolationSPTRList_.assign(static_cast<std::size_t>(n), Matrix4x4::identity);
    transBuffer_.reset();
    argsBuffer_.reset();
    transBuffer_ = orvik::gpu::ComputeBuffer::Create(n, kMatrixBytes, orvik::gpu::ComputeBufferType::Default,
                                                     "MotionBlur_TransformBuffer");
    transBuffer_->SetData(interpolationSPTRList_);
    const auto& mesh = DrawMeshOrDefault();
    GLsizei first = 0, count = 0;
    mesh->SubMeshRange(0, first, count);
    // One indexed indirect command: a quad of 6 indices starting at 0 with 8 samples gives {6, 8,
    // 0, 0, 0}. The index range comes from the mesh that will be drawn, so a different mesh needs
    // new arguments.
    const std::uint32_t args[kIndirectArgsCount] = {static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(n),
                                                    static_cast<std::uint32_t>(first), 0u, 0u};
    argsBuffer_ = orvik::gpu::ComputeBuffer::Create(1, kIndirectArgsCount * 4, orvik::gpu::ComputeBufferType::IndirectArguments,
                                                    "MotionBlur_Args");
    argsBuffer_->SetData(args, sizeof(args));
    const auto& ids = Ids();
    for (auto* material : {instanceMat_.get(), instanceQuadTypeMat_.get()}) {
        material->SetBuffer(ids.transformBuffer, transBuffer_);
        // Samples are added together, so each contributes 1 / n and a pixel covered by all of them
        // returns to full strength.
        material->SetFloat(ids.effectIntensity, 1.0f / static_cast<float>(n));
    }
}

// Dropping instanceMat_ makes the next PrepareMaterial rebuild the materials and buffers. The
// shared s_normalMat, the sample count and the motion transforms are kept.
void ZRChildEffectHostRenderLayerBase::ReleaseMotionBlurResources() {
    transBuffer_.reset();
    tranfBufferInv_.reset();
    argsBuffer_.reset();
    instanceQuadTypeMat_.reset();
    instanceMat_.reset();
    interpolationSPTRList_.clear();
}

// ---- The blur ---------------------------------------------------------------------------------

std::shared_ptr<ZRTempRenderTexture> ZRChildEffectHostRenderLayerBase::ApplyMotionBlurRenderRT() {
    const auto& params = RequireCurrentParameters("ZRChildEffectHostRenderLayerBase::ApplyMotionBlurRenderRT");
    // Only sets the offset and allocates the target, without drawing into it. The caller receives
    // the temporary texture and has to release it.
    MotionOffset = DEFAULT_MOTION_OFFSET;
    const Vector2 size = params.renderSize() * zr_motion_blur::kBlurScale;
    // Truncation could turn a tiny layer into size zero, for example 1 * 0.8, so each side is at
    // least one pixel.
    return ZRTempRenderTexture::ZRGetTemporary(std::max(1, static_cast<int>(size.x)), std::max(1, static_cast<int>(size.y)),
                                               "motionBlur_temp1", 0, 1, RenderTextureFormat::ARGBHalf);
}

// The textures arrive as shared pointers by value, so the coroutine keeps them alive while it is
// suspended. On success the caller owns the returned temporary and has to release it.
orvik::Task<std::shared_ptr<ZRTempRenderTexture>> ZRChildEffectHostRenderLayerBase::ApplyMotionBlurWithSPTR(
    std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<orvik::gpu::Texture> currentTexture,
    Vector2 fullFrameSize) {
    const auto& params = RequireCurrentParameters("ZRChildEffectHostRenderLayerBase::ApplyMotionBlurWithSPTR");
    // The full frame size becomes the extent of the orthographic projection, which is undefined
    // for a zero width or height.
    if (fullFrameSize.x <= 0.0f || fullFrameSize.y <= 0.0f)
        throw std::invalid_argument("ZRChildEffectHostRenderLayerBase::ApplyMotionBlurWithSPTR: invalid full frame size");
    MotionOffset = DEFAULT_MOTION_OFFSET;
    const Vector2 size = params.renderSize() * zr_motion_blur::kBlurScale;
    const int w = std::max(1, static_cast<int>(size.x)), h = std::max(1, static_cast<int>(size.y));
    auto out = ZRTempRenderTexture::ZRGetTemporary(w, h, "motionBlur_temp1", 0, 1, RenderTextureFormat::ARGBHalf);
    // Scratch texture of the same size as the result, needed because pass 1 cannot read and write
    // one texture at once.
    auto cache = ZRTempRenderTexture::ZRGetTemporary(w, h, "host_motionBlur_cache2", 0, 1);
    try {
        co_await PrepareMaterial();
        if (isUseInstance_)
            ApplyTextureRenderLayerEffectWithMotionBlurV5(layerInput, out->texture(), currentTexture, cache->texture(),
                                                          fullFrameSize);
        else
            ApplyTextureRenderLayerEffectWithMotionBlurV4(layerInput, out->texture(), currentTexture, cache->texture(),
                                                          fullFrameSize);
    } catch (...) {
        // On failure nothing is returned to the caller, so both temporaries go back here before
        // the exception continues.
        ZRTempRenderTexture::ZRReleaseTemporary(cache);
        ZRTempRenderTexture::ZRReleaseTemporary(out);
        throw;
    }
    ZRTempRenderTexture::ZRReleaseTemporary(cache);
    co_return out;
}

namespace zr_motion_blur {

void BeginSamplePass(orvik::gpu::CommandBuffer& cmd, const std::shared_ptr<orvik::gpu::RenderTexture>& target,
                     Vector2 fullFrameSize) {
    // Drops commands left in the shared list, then clears the target to transparent black. The
    // samples are added onto the target, so old contents would end up in the sum.
    cmd.Clear();
    cmd.SetRenderTarget(target);
    cmd.ClearRenderTarget(true, true, orvik::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The projection covers the full frame although the target is smaller, so sample matrices stay
    // in full-frame units.
    CommandBufferExtension::SetOrthoRenderMatrices(&cmd, fullFrameSize, kOrthoNear, kOrthoFar);
}

// Pass 1 into the cache, then the cache back into the target; runs the list.
void FinishSum(orvik::gpu::CommandBuffer& cmd, const std::shared_ptr<orvik::gpu::Material>& material,
               const std::shared_ptr<orvik::gpu::Texture>& layerInput, int motionSample,
               const std::shared_ptr<orvik::gpu::RenderTexture>& target,
               const std::shared_ptr<orvik::gpu::RenderTexture>& cache) {
    const auto& ids = Ids();
    // The shader gets a black texture when the layer has no input, so the slot never keeps the
    // texture of an earlier blur.
    material->SetTexture(ids.bgTex, layerInput ? layerInput : orvik::gpu::Texture2D::blackTexture());
    material->SetFloat(ids.motionSample, static_cast<float>(motionSample));
    // Pass 1 reads the sum from the target and writes to the cache; the plain copy that follows
    // brings the result back, because callers expect it in the target.
    cmd.Blit(target, cache, material, 1);
    cmd.Blit(cache, target);
    CommandBufferExtension::ExecuteAndClear(&cmd);
}

}  // namespace zr_motion_blur

// Draws all samples as one combined mesh with the shared material, then finishes the sum. The
// matrix list is moved out for the work and put back on success and on failure, so its storage is
// reused.
void ZRChildEffectHostRenderLayerBase::ApplyTextureRenderLayerEffectWithMotionBlurV4(
    const std::shared_ptr<orvik::gpu::Texture>& layerInput, const std::shared_ptr<orvik::gpu::RenderTexture>& target,
    const std::shared_ptr<orvik::gpu::Texture>& currentTexture, const std::shared_ptr<orvik::gpu::RenderTexture>& cache,
    Vector2 fullFrameSize) {
    using namespace zr_motion_blur;
    if (!currentTexture) return;
    if (!target || !cache)
        throw std::invalid_argument("ZRChildEffectHostRenderLayerBase::ApplyTextureRenderLayerEffectWithMotionBlurV4: "
                                    "the target or the cache texture is missing");
    if (!s_normalMat)
        throw std::logic_error("ZRChildEffectHostRenderLayerBase::ApplyTextureRenderLayerEffectWithMotionBlurV4: "
                               "PrepareMaterial did not run");
    auto& cmd = RequireCommandBuffer("ZRChildEffectHostRenderLayerBase: motion blur");
    const auto& ids = Ids();
    // The material is shared between layers, so each blur sets the properties it depends on. The
    // local pointer keeps it alive for the whole call.
    const auto material = s_normalMat;
    material->SetTexture(ids.mainTex, currentTexture);
    std::vector<Matrix4x4> samples = Matrix4X4Interpolation(std::move(interpolationSPTRList_));
    if (samples.empty()) return;
    IOExtension::SaveToDocument(currentTexture, "motion-blur-in.png");
    try {
        BeginSamplePass(cmd, target, fullFrameSize);
        auto combined = CombineSamples(*DrawMeshOrDefault(), samples);
        const MdTransform& transform = currentLayerTransform();
        const Vector3 t = MathfEx::GetT(transform.localToWorldMatrixWithSize());
        const Vector2 projectSize = currentFrameParameters()->projectSize();
        ZRLayersCommonUtils::SetPropMaterialSkew(*material, -transform.skew(), -transform.skewAxis(), projectSize, false,
                                                 Vector4(t.x, t.y, t.z, 0.0f));
        material->SetFloat(ids.effectIntensity, 1.0f / static_cast<float>(samples.size()));
        // The vertices already contain their sample transforms, hence the identity matrix; any
        // other would be applied on top of every sample.
        cmd.DrawMesh(combined, Matrix4x4::identity, material, 0, 0);
        FinishSum(cmd, material, layerInput, motionSample_, target, cache);
    } catch (...) {
        // Removes the partly recorded commands so that the next user of this list does not run
        // them.
        cmd.Clear();
        interpolationSPTRList_ = std::move(samples);
        throw;
    }
    // Recorded after the commands have run, so a failed blur leaves the previous count in place.
    lastMotionBlurSampleCount_ = static_cast<int>(samples.size());
    interpolationSPTRList_ = std::move(samples);
    IOExtension::SaveToDocument(target, "motion-blur-out.png");
}

// Reaches the blur with one instanced draw: the matrices go into a buffer and the instance count
// comes from argsBuffer_, so no combined mesh is built on the CPU.
void ZRChildEffectHostRenderLayerBase::ApplyTextureRenderLayerEffectWithMotionBlurV5(
    const std::shared_ptr<orvik::gpu::Texture>& layerInput, const std::shared_ptr<orvik::gpu::RenderTexture>& target,
    const std::shared_ptr<orvik::gpu::Texture>& currentTexture, const std::shared_ptr<orvik::gpu::RenderTexture>& cache,
    Vector2 fullFrameSize) {
    using namespace zr_motion_blur;
    if (!currentTexture) return;
    if (!target || !cache)
        throw std::invalid_argument("ZRChildEffectHostRenderLayerBase::ApplyTextureRenderLayerEffectWithMotionBlurV5: "
                                    "the target or the cache texture is missing");
    if (!instanceMat_ || !s_normalMat)
        throw std::logic_error("ZRChildEffectHostRenderLayerBase::ApplyTextureRenderLayerEffectWithMotionBlurV5: "
                               "PrepareMaterial did not run");
    auto& cmd = RequireCommandBuffer("ZRChildEffectHostRenderLayerBase: motion blur");
    const auto& ids = Ids();
    instanceMat_->SetTexture(ids.mainTex, currentTexture);
    std::vector<Matrix4x4> samples = Matrix4X4Interpolation(std::move(interpolationSPTRList_));
    if (samples.empty()) return;
    // The buffers follow MotionSample (UpdateBuffer); the sample array has the same length.
    if (!transBuffer_ || transBuffer_->count() != static_cast<int>(samples.size())) {
        // UpdateBuffer refills the list with identity matrices, so the samples have to be
        // interpolated again afterwards. This also restores buffers that another path dropped or
        // resized.
        interpolationSPTRList_ = std::move(samples);
        UpdateBuffer();
        samples = Matrix4X4Interpolation(std::move(interpolationSPTRList_));
    }
    IOExtension::SaveToDocument(currentTexture, "motion-blur-in.png");
    try {
        transBuffer_->SetData(samples);
        instanceMat_->SetBuffer(ids.transformBuffer, transBuffer_);
        instanceMat_->SetFloat(ids.effectIntensity, 1.0f / static_cast<float>(samples.size()));
        BeginSamplePass(cmd, target, fullFrameSize);
        cmd.DrawMeshInstancedIndirect(DrawMeshOrDefault(), 0, instanceMat_, 0, argsBuffer_);
        // The instance material draws the samples; pass 1 belongs to the shared normal material,
        // which is why both are required.
        FinishSum(cmd, s_normalMat, layerInput, motionSample_, target, cache);
    } catch (...) {
        cmd.Clear();
        interpolationSPTRList_ = std::move(samples);
        throw;
    }
    lastMotionBlurSampleCount_ = static_cast<int>(samples.size());
    interpolationSPTRList_ = std::move(samples);
    IOExtension::SaveToDocument(target, "motion-blur-out.png");
}

// ---- Motion blur of a tiled layer ------------------------------------------------------------

namespace zr_motion_blur {

// Keeps the order, so entry i is the inverse of matrix i and one sample index fits both buffers.
std::vector<Matrix4x4> Inverses(const std::vector<Matrix4x4>& matrices) {
    std::vector<Matrix4x4> inv;
    inv.reserve(matrices.size());
    for (const Matrix4x4& m : matrices) inv.push_back(m.inverse());
    return inv;
}

// Never asks for an empty buffer: a count of zero still yields room for one matrix.
std::shared_ptr<orvik::gpu::ComputeBuffer> MatrixBuffer(int count, const char* name) {
    return orvik::gpu::ComputeBuffer::Create(std::max(1, count), kMatrixBytes, orvik::gpu::ComputeBufferType::Default, name);
}

// Keeps a buffer that already holds count matrices (the frame's data overwrites it); else a new one.
void EnsureMatrixBuffer(std::shared_ptr<orvik::gpu::ComputeBuffer>& buffer, int count, const char* name) {
    // The comparison uses the same lower bound as MatrixBuffer; otherwise a count of zero would
    // never match its one-element buffer and would recreate it each frame.
    if (buffer && buffer->count() == std::max(1, count) && buffer->stride() == kMatrixBytes) return;
    buffer = MatrixBuffer(count, name);
}

}  // namespace zr_motion_blur

// Recreates the buffers for an instanced draw of a tiled layer and returns the quad whose index
// range went into the arguments. The caller must draw that mesh and fill both matrix buffers
// first.
std::shared_ptr<orvik::gpu::Mesh> ZRChildEffectHostRenderLayerBase::UpdateMotionBlurBufferV1() {
    using namespace zr_motion_blur;
    transBuffer_.reset();
    tranfBufferInv_.reset();
    argsBuffer_.reset();
    transBuffer_ = MatrixBuffer(motionSample_, "MotionTileBlur_TransformBuffer");
    tranfBufferInv_ = MatrixBuffer(motionSample_, "MotionTileBlur_TransformBufferInv");
    const auto quad = CommandBufferExtension::DefaultQuad();
    GLsizei first = 0, count = 0;
    quad->SubMeshRange(0, first, count);
    const std::uint32_t args[kIndirectArgsCount] = {static_cast<std::uint32_t>(count),
                                                    static_cast<std::uint32_t>(std::max(1, motionSample_)),
                                                    static_cast<std::uint32_t>(first), 0u, 0u};
    argsBuffer_ = orvik::gpu::ComputeBuffer::Create(1, kIndirectArgsCount * 4, orvik::gpu::ComputeBufferType::IndirectArguments,
                                                    "MotionTileBlur_Args");
    argsBuffer_->SetData(args, sizeof(args));
    return quad;
}

// Blurs a tiled layer in its own space: it computes the sample matrices and their inverses,
// uploads both and lets the tile layer draw into an expanded target. The caller has to release the
// returned texture.
orvik::Task<std::shared_ptr<ZRTempRenderTexture>> ZRChildEffectHostRenderLayerBase::ApplyMotionBlurWithMotionTile(
    std::shared_ptr<orvik::gpu::Texture> layerInput, std::shared_ptr<orvik::gpu::Texture> currentLayerResult, Vector2,
    IOrvikMotionTileChild& tileRenderLayer) {
    using namespace zr_motion_blur;
    if (!currentLayerResult)
        throw std::invalid_argument("ZRChildEffectHostRenderLayerBase::ApplyMotionBlurWithMotionTile: the layer image is null");
    MotionOffset = DEFAULT_MOTION_OFFSET;
    const ZRLayerParameters& params = RequireCurrentParameters("ZRChildEffectHostRenderLayerBase::ApplyMotionBlurWithMotionTile");
    std::shared_ptr<ZRTempRenderTexture> out = CheckTextureNeedExpandByMotionTile(
        nullptr, params.renderSize(), tileRenderLayer.motionTileHostSettings().motiontileExpandRatio, RenderTextureFormat::Default);
    std::exception_ptr failure;
    try {
        // A ratio of 1 leaves the sample scale untouched; the expansion ratio is used for the size
        // of the target above.
        const std::vector<Matrix4x4> m = Matrix4X4InterpolationWithoutSize(1.0f);
        if (m.empty())
            throw std::logic_error("ZRChildEffectHostRenderLayerBase::ApplyMotionBlurWithMotionTile: the layer has no blur samples");
        // The buffers live across frames; only a new sample count replaces them.
        EnsureMatrixBuffer(transBuffer_, motionSample_, "MotionTileBlur_TransformBuffer");
        EnsureMatrixBuffer(tranfBufferInv_, motionSample_, "MotionTileBlur_TransformBufferInv");
        transBuffer_->SetData(m);
        // Uploaded in the same step as the matrices, so the two buffers never describe different
        // frames during the draw.
        tranfBufferInv_->SetData(Inverses(m));
        const std::shared_ptr<orvik::gpu::RenderTexture> target = out->texture();
        co_await tileRenderLayer.RenderMotionTileMotionBlurByShaderIteration(
            layerInput, currentLayerResult, target, CommandBufferExtension::DefaultQuad(), transBuffer_, tranfBufferInv_);
        lastMotionBlurSampleCount_ = static_cast<int>(m.size());
    } catch (...) {
        // The exception is kept and rethrown after the handler, so the target is released first
        // and the original error still reaches the caller.
        failure = std::current_exception();
    }
    if (failure) {
        ZRTempRenderTexture::ZRReleaseTemporary(out);
        std::rethrow_exception(failure);
    }
    co_return out;
}

orvik::Task<void> ZRChildEffectHostRenderLayerBase::RenderMotionTileMotionBlurByGPUInstance(
    std::shared_ptr<orvik::gpu::RenderTexture> motionBlurResultRT, std::shared_ptr<orvik::gpu::Texture> currentLayerResult,
    IOrvikMotionTileChild& motionTileLayer, std::vector<Matrix4x4> motionBlurTransformMatrices,
    std::vector<Matrix4x4> motionBlurTransformMatricesInv) {
    // UpdateMotionBlurBufferV1 sizes the buffers and the instance count from motionSample_, with a
    // minimum of 1. Lists of another length would overrun them or leave instances without a
    // matrix, so they are rejected before any buffer is touched.
    if (motionBlurTransformMatrices.size() != static_cast<std::size_t>(std::max(1, motionSample_)) ||
        motionBlurTransformMatricesInv.size() != motionBlurTransformMatrices.size())
        throw std::invalid_argument(
            "ZRChildEffectHostRenderLayerBase::RenderMotionTileMotionBlurByGPUInstance: " +
            std::to_string(motionBlurTransformMatrices.size()) + " matrices and " +
            std::to_string(motionBlurTransformMatricesInv.size()) + " inverses for " + std::to_string(motionSample_) +
            " samples");
    // Must come before the uploads, because it replaces both buffers with new ones.
    const std::shared_ptr<orvik::gpu::Mesh> quad = UpdateMotionBlurBufferV1();
    transBuffer_->SetData(motionBlurTransformMatrices);
    tranfBufferInv_->SetData(motionBlurTransformMatricesInv);
    co_await motionTileLayer.RenderMotionTileMotionBlurByGPUInstance(currentLayerResult, motionBlurResultRT, quad, transBuffer_,
                                                                     tranfBufferInv_, argsBuffer_);
}

orvik::Task<void> ZRChildEffectHostRenderLayerBase::RenderMotionTileMotionBlurByIteration(
    std::shared_ptr<orvik::gpu::RenderTexture> motionBlurResultRT, std::shared_ptr<orvik::gpu::Texture> currentLayerResult,
    IOrvikMotionTileChild& motionTileLayer, std::vector<Matrix4x4> motionBlurTransformMatrices,
    std::vector<Matrix4x4> motionBlurTransformMatricesInv) {
    // The lists are handed over directly, so this path neither reads nor changes the layer's GPU
    // buffers.
    co_await motionTileLayer.RenderMotionTileMotionBlurByIteration(currentLayerResult, motionBlurResultRT,
                                                                   std::move(motionBlurTransformMatrices),
                                                                   std::move(motionBlurTransformMatricesInv));
}
