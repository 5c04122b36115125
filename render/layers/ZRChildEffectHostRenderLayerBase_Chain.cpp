// The child-effect chain of ZRChildEffectHostRenderLayerBase: combining the transform deltas,
// cutting the chain into runs at motion-tile children, sizing every drawing child's target and
// rendering the runs between pool textures.
//
// Pool-texture discipline: every function that takes pool textures gives back all of them on
// every path, failures included; a texture handed to a callee that may replace it is handed over
// (moved), and the callee releases it when it fails.
#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/CommandBufferExtension.h"
#include "common/VectorExtension.h"
#include "common/debug/IOExtension.h"
#include "platform/gpu/CommandBuffer.h"
#include "platform/gpu/Texture.h"
#include "project/params/ZRLayerParameters.h"
#include "project/transform/MdTransform.h"
#include "render/ZRTempRenderTexture.h"
#include "render/layers/ZRChildEffectHostRenderLayerBase.h"

using orvik::Vector2;
using orvik::Vector2Int;
using orvik::Vector3;
using orvik::Vector4;

namespace zr_child_chain {

Vector2Int RoundSize(const Vector2& v) { return VectorExtension::ToVectorInt(v, true); }
Vector2Int EvenRound(const Vector2& v) { return VectorExtension::AdapterForEven(RoundSize(v)); }
// The casts drop the fraction, so 1079.9 becomes 1079. Sizes cut this way can come out one pixel
// below what RoundSize gives for the same value.
Vector2Int Truncate(const Vector2& v) { return {static_cast<int>(v.x), static_cast<int>(v.y)}; }
Vector2 ToFloat(const Vector2Int& v) { return VectorExtension::ToVectorFloat(v); }

// All five sizes start out equal. FreshSplitByMotionTile then moves them apart as the children of
// a run grow the image.
std::shared_ptr<ZRExpandSizeEntity> SizeEntityOf(const Vector2Int& s) {
    auto e = std::make_shared<ZRExpandSizeEntity>();
    e->oriRenderSizeInProject = e->renderSizeInProject = e->expandedSizeInProject = e->privExpandedSizeInProject =
        e->textureRenderSize = s;
    return e;
}

// a / b per component; a component with nothing to divide by does not change the size.
float GrowthOf(int a, int b) { return b != 0 ? static_cast<float>(a) / static_cast<float>(b) : 1.0f; }
// Same rule as GrowthOf for plain floats: going from scale 2 to 3 gives 1.5, and a base scale of 0
// gives 1 instead of infinity or NaN.
float RatioOf(float a, float b) { return b != 0.0f ? a / b : 1.0f; }

// Clears the caller's own pointer, so a second call on the same variable does nothing. Other
// copies of the pointer still refer to the returned texture and must not be released again.
void Release(std::shared_ptr<ZRTempRenderTexture>& rt) {
    if (rt) ZRTempRenderTexture::ZRReleaseTemporary(rt);
    rt.reset();
}

// Releases each distinct texture of the set once.
void ReleaseDistinct(std::shared_ptr<ZRTempRenderTexture> a, std::shared_ptr<ZRTempRenderTexture> b,
                     std::shared_ptr<ZRTempRenderTexture> c = nullptr) {
    // The chain variables often name the same texture, and giving it back twice would break the
    // pool's bookkeeping. A repeated pointer is cleared here first, and Release ignores the empty
    // ones.
    if (b == a) b.reset();
    if (c == a || c == b) c.reset();
    Release(a);
    Release(b);
    Release(c);
}

// Gives the chain an image of its own, of the source's size. The loops swap input and output after
// each draw, so without the copy a later child would draw over the caller's texture.
std::shared_ptr<ZRTempRenderTexture> CopyIntoPoolTexture(const std::shared_ptr<orvik::gpu::Texture>& source,
                                                         const char* name) {
    auto rt = ZRTempRenderTexture::ZRGetTemporary(source->width(), source->height(), name, 0, 1);
    try {
        orvik::gpu::CommandBuffer cmd("host_effect_copy");
        cmd.Blit(source, rt->texture());
        cmd.Execute();
    } catch (...) {
        // The caller never gets to see rt when the blit fails, so it has to go back to the pool
        // here.
        Release(rt);
        throw;
    }
    return rt;
}

// The GPU texture of a pool texture of the chain (a clean must not have destroyed it meanwhile).
std::shared_ptr<orvik::gpu::RenderTexture> TargetOf(const std::shared_ptr<ZRTempRenderTexture>& rt, const char* what) {
    // The result is never null, so callers can use it at once. The name of the calling function
    // goes into the message because many places share this check.
    if (!rt || !rt->texture())
        throw std::logic_error(std::string("ZRChildEffectHostRenderLayerBase::") + what +
                               ": a pool texture of the chain was destroyed while in use");
    return rt->texture();
}
std::shared_ptr<orvik::gpu::Texture> TextureOf(const std::shared_ptr<ZRTempRenderTexture>& rt, const char* what) {
    return TargetOf(rt, what);
}

}  // namespace zr_child_chain

// ---- Transform -------------------------------------------------------------------------------

void ZRChildEffectHostRenderLayerBase::CombineChildSPTR(MdTransform& baseTrans, int startIndex, int endIndex) {
    // These are the neutral values, zero for the sums and one for the factors. Each child adds its
    // own delta to the same three variables, so with no children the base transform keeps its
    // values.
    Vector3 position(0.0f, 0.0f, 0.0f), angles(0.0f, 0.0f, 0.0f), scale(1.0f, 1.0f, 1.0f);
    if (childEffects_) {
        const int count = static_cast<int>(childEffects_->size());
        // Clamping makes any range acceptable: with 4 children, -1 to 10 becomes 0 to 4. A range
        // whose end lies before its start runs no iteration.
        const int begin = std::clamp(startIndex, 0, count), end = std::clamp(endIndex, 0, count);
        for (int i = begin; i < end; ++i)
            if (const auto& child = (*childEffects_)[static_cast<std::size_t>(i)])
                child->AddTransformDeltaAsChildEffect(position, angles, scale);
    }
    // Position and angles are added but scale is multiplied per axis, so a base scale of 2 and a
    // chain scale of 1.5 give 3. Size and pivot are written back as they were.
    const Vector3 s = baseTrans.localScale();
    baseTrans.SetLocalSpaceValue(baseTrans.localPosition() + position, baseTrans.localEulerAngles() + angles,
                                 Vector3(s.x * scale.x, s.y * scale.y, s.z * scale.z), baseTrans.localSize(),
                                 baseTrans.localPivot(), false);
}

// Rebuilds the run list through FreshSplitByMotionTile and folds the chain's combined transform
// into the layer's own, recording the difference in the additional values.
void ZRChildEffectHostRenderLayerBase::IncrementalUpdateCurrentLayerTransformIfNeeded() {
    if (IsVectorMode && childEffects_)
        for (const auto& child : *childEffects_)
            if (auto* package = dynamic_cast<IOrvikEffectPackageChild*>(child.get())) package->IsEnableExpandSize(false);
    const std::shared_ptr<MdTransform> t = FreshSplitByMotionTile();
    MdTransform& c = currentLayerTransform();
    // FreshSplitByMotionTile returns the transform itself when there are no child effects and a
    // changed copy otherwise, so comparing addresses tells the two cases apart.
    if (t.get() == &c) {
        // Without a chain nothing moves: the additional values record no change.
        c.setAdditionalPosition(Vector3(0.0f, 0.0f, 0.0f));
        c.setAdditionalEulerAngles(Vector3(0.0f, 0.0f, 0.0f));
        c.setAdditionalScale(Vector3(1.0f, 1.0f, 1.0f));
        return;
    }
    // The differences have to be taken before SetLocalSpaceValue below. Once c holds the new
    // values both sides are equal, and the additional values would record no change.
    const Vector3 cs = c.localScale(), ts = t->localScale();
    c.setAdditionalPosition(t->localPosition() - c.localPosition());
    c.setAdditionalEulerAngles(t->localEulerAngles() - c.localEulerAngles());
    c.setAdditionalScale(Vector3(zr_child_chain::RatioOf(ts.x, cs.x), zr_child_chain::RatioOf(ts.y, cs.y),
                                 zr_child_chain::RatioOf(ts.z, cs.z)));
    c.SetLocalSpaceValue(t->localPosition(), t->localEulerAngles(), ts, t->localSize(), t->localPivot(), false);
}

// ---- Split -----------------------------------------------------------------------------------

std::shared_ptr<MdTransform> ZRChildEffectHostRenderLayerBase::FreshSplitByMotionTile() {
    using namespace zr_child_chain;
    // The old results go first, so an exception further down leaves empty lists and no sizes from
    // an earlier frame.
    renderSizeCalCache_.clear();
    splitByMotionTileList_.clear();
    hasMotionTileInChildEffect_ = false;
    currentEffectWillExpandSize_ = Vector2(1.0f, 1.0f);

    const ZRLayerParameters& params = RequireCurrentParameters("ZRChildEffectHostRenderLayerBase::FreshSplitByMotionTile");
    std::shared_ptr<MdTransform> current = currentFrameParameters()->currentCompoundTransform();
    if (!current)
        throw std::logic_error("ZRChildEffectHostRenderLayerBase::FreshSplitByMotionTile: the parameter set has no transform");
    // Here the caller gets the live transform, not a copy, and the run list stays empty. Code that
    // reads the first or last run must check HasChildEffects first, as PrepareSourceTexture does.
    if (!HasChildEffects()) return current;

    const ChildEffectList& chain = *childEffects_;
    const int count = static_cast<int>(chain.size());
    // The whole chain is checked before anything is built, because childAt and the two casts built
    // on it dereference the pointer without asking.
    for (int i = 0; i < count; ++i)
        if (!chain[static_cast<std::size_t>(i)])
            throw std::invalid_argument("ZRChildEffectHostRenderLayerBase::FreshSplitByMotionTile: child effect " +
                                        std::to_string(i) + " of the chain is empty");
    auto childAt = [&](int i) -> IOrvikChildEffect& { return *chain[static_cast<std::size_t>(i)]; };
    auto tileAt = [&](int i) { return dynamic_cast<IOrvikMotionTileChild*>(&childAt(i)); };
    auto packageAt = [&](int i) { return dynamic_cast<IOrvikEffectPackageChild*>(&childAt(i)); };

    const Vector2 renderSize = params.renderSize();
    const Vector2 projectSize = params.projectSize();
    // Both components are divisors in the size calculation that follows.
    if (projectSize.x <= 0.0f || projectSize.y <= 0.0f)
        throw std::invalid_argument("ZRChildEffectHostRenderLayerBase::FreshSplitByMotionTile: the project size " +
                                    std::to_string(projectSize.x) + "x" + std::to_string(projectSize.y) +
                                    " is not positive");
    const Vector2 localSize = current->localSize();
    // Converts the layer's size from project units to render pixels. A 960x540 layer in a
    // 1920x1080 project rendered at 1280x720 becomes 640x360.
    const Vector2Int s0 = RoundSize(Vector2(localSize.x * renderSize.x / projectSize.x,
                                            localSize.y * renderSize.y / projectSize.y));
    std::shared_ptr<ZRExpandSizeEntity> E = SizeEntityOf(s0);
    // Only the texture size starts from the source image; the other four sizes keep the layer's
    // size in render pixels. The two are scaled separately below, so they may differ throughout.
    E->textureRenderSize = CurrentLayerSourceSize();

    // The deltas of the whole chain go into a copy. The frame's own transform stays as it was,
    // which lets the caller work out the difference.
    std::shared_ptr<MdTransform> result = current->GetCopy();
    CombineChildSPTR(*result, 0, count);

    // Runs, each ending at a motion tile (but the last).
    int mode = 0;
    // Starts as true so that child 0 opens the first run. A run is opened only when a child for it
    // exists, so a chain ending in a tile has no empty run after it.
    bool open = true;
    for (int i = 0; i < count; ++i) {
        if (open) {
            splitByMotionTileList_.emplace_back();
            splitByMotionTileList_.back().StartIndex = i;
        }
        MotionTileSplitItem& run = splitByMotionTileList_.back();
        // EndIndex is exclusive, and a tile closes its run, so the tile is found at EndIndex - 1.
        // A chain of effect, tile, effect, effect gives the runs 0 to 2 and 2 to 4.
        run.EndIndex = i + 1;
        childAt(i).HostRenderLayer(this);
        if (auto* tile = tileAt(i)) {
            run.EndWithMotionTile = true;
            // The mode holds until the next tile, so a package child receives the mode of the
            // nearest tile before it, or 0 when there is none.
            mode = tile->motionTileMode();
            open = true;
        } else {
            open = false;
        }
        if (auto* package = packageAt(i)) {
            package->AfterMotionTileNeedExpandRatio(-1.0f);
            package->AfterMotionMode(mode);
        }
    }

    // Warp expansion: the first drawing warp child behind a motion tile opens an enlarged canvas
    // for its run and the run before.
    bool found = false;
    // Starts at the second run because the children of the first have no tile before them. They
    // keep the ratio of -1 given above.
    for (std::size_t q = 1; q < splitByMotionTileList_.size(); ++q) {
        MotionTileSplitItem& p = splitByMotionTileList_[q - 1];
        MotionTileSplitItem& run = splitByMotionTileList_[q];
        for (int j = run.StartIndex; j < run.EndIndex; ++j) {
            auto* package = packageAt(j);
            if (!package) continue;
            package->AfterMotionTileNeedExpandRatio(found ? 1.0f : -1.0f);
            // Only the first match in the whole chain counts. Package children before it keep -1,
            // the match itself gets the canvas ratio, and those after it get 1.
            if (!found && package->GetHasIMdWarpEffect() && childAt(j).LayerNeedRender()) {
                // The run before is marked as well, since its tile draws the image that the warp
                // child reads and has to fill the enlarged canvas.
                p.MotionTileExpandSize = run.MotionTileExpandSize = MOTIONTILE_CANVAS_EXPANDRATIO;
                // Only this run gets the index. That tells the two apart later: the run before
                // enlarges its tile's target, while this one is cropped back after child j.
                run.MotionTileEndExpandIndex = j;
                package->AfterMotionTileNeedExpandRatio(MOTIONTILE_CANVAS_EXPANDRATIO);
                found = true;
            }
        }
    }

    // Sizes of every drawing child.
    const Vector2 maxBox = renderSize * MAX_EFFECTEXPAND;
    // While this is true a child's growth enlarges the texture. It goes false at the first tile,
    // because a tile's output has a size of its own, and it is false from the start in vector
    // mode.
    bool d = !IsVectorMode;
    for (std::size_t k = 0; k < splitByMotionTileList_.size(); ++k) {
        MotionTileSplitItem& p = splitByMotionTileList_[k];
        for (int i = p.StartIndex; i < p.EndIndex; ++i) {
            childAt(i).HostRenderLayer(this);
            if (auto* tile = tileAt(i)) {
                if (k + 1 < splitByMotionTileList_.size() && splitByMotionTileList_[k + 1].EndWithMotionTile)
                    if (auto* next = tileAt(splitByMotionTileList_[k + 1].EndIndex - 1))
                        tile->motionTileHostSettings().scaleWithNextMotionTile = next->motionTileScale();
                // Records the sizes reaching the tile, before E is replaced below. Once d is false
                // the run gets no sizes, and PrepareSourceTexture then goes on with the size it
                // already has.
                p.ExpandSize = d ? E->Copy() : nullptr;
                hasMotionTileInChildEffect_ = true;
                // Growth gathered before the tile no longer applies to its output, so the product
                // starts again at 1.
                currentEffectWillExpandSize_ = Vector2(1.0f, 1.0f);
                Vector2Int r = EvenRound(renderSize);
                // Holds for the tile directly before the warp run. With a ratio of 2, a 1000x500
                // render size would give a 2000x1000 target, and the following children inherit it
                // through E.
                if (p.MotionTileEndExpandIndex == -1 && p.MotionTileExpandSize > 0.0f)
                    r = Truncate(ToFloat(r) * p.MotionTileExpandSize);
                // From here the sizes no longer depend on the layer's source: the children after
                // the tile start from the tile's output size.
                E = SizeEntityOf(r);
                renderSizeCalCache_[i] = E->Copy();
                d = false;
            } else if (auto* package = packageAt(i)) {
                package->IsEnableExpandSize(d && !IsVectorMode);
                // The size before this child must be saved before the new one is stored, because
                // the growth factor is the new size divided by the old one.
                E->privExpandedSizeInProject = E->expandedSizeInProject;
                package->RenderExpandSize(E->Copy());
                const Vector2Int e = package->CalCurrentExpandSize(*E);
                E->renderSizeInProject = E->expandedSizeInProject = e;
                // A child that grows the project size from 1000 to 1500 gives 1.5, so a texture
                // 800 wide becomes 1200 wide. When d is false the texture keeps its scale whatever
                // size the child reports.
                const Vector2 f = d ? Vector2(GrowthOf(e.x, E->privExpandedSizeInProject.x),
                                              GrowthOf(e.y, E->privExpandedSizeInProject.y))
                                    : Vector2(1.0f, 1.0f);
                currentEffectWillExpandSize_ = VectorExtension::MultipliedBy(currentEffectWillExpandSize_, f);
                Vector2 t = ToFloat(Truncate(VectorExtension::MultipliedBy(ToFloat(E->textureRenderSize), f)));
                // Growth multiplies along the chain, so the texture is fitted first to a multiple
                // of the render size and then to the fixed length limit. Rounding comes last,
                // since fitting can leave fractions.
                t = VectorExtension::maxFitTo(t, maxBox);
                t = VectorExtension::maxFitTo(t, static_cast<float>(MAX_EFFECTLENGTH));
                E->textureRenderSize = EvenRound(t);
                // Stored as a copy because E goes on changing for later children. Package children
                // that do not draw this frame get an entry as well.
                renderSizeCalCache_[i] = E->Copy();
                // The enlarged canvas ends with this child. CombineChildEffect crops its image
                // back to the render size, so the sizes of the children behind it start again from
                // there.
                if (i == p.MotionTileEndExpandIndex) E = SizeEntityOf(EvenRound(renderSize));
            }
            // A transform child never draws and needs no entry.
        }
        // The last run has no tile to record its sizes, so it takes the final ones here. For a
        // chain without any tile this is the entry PrepareSourceTexture relies on.
        if (!p.EndWithMotionTile) p.ExpandSize = E->Copy();
    }

    // Motion-tile configuration.
    const CameraMatrices camera = viewProMatrix();
    const ZRRenderLayerType type = LayerType();
    const std::size_t runs = splitByMotionTileList_.size();
    const bool lastEndsWithTile = splitByMotionTileList_.back().EndWithMotionTile;
    float product = 1.0f;
    IOrvikMotionTileChild* lastTile = nullptr;
    for (std::size_t k = 0; k < runs; ++k) {
        MotionTileSplitItem& run = splitByMotionTileList_[k];
        // The final tile closes the last run when the chain ends in a tile, and otherwise the run
        // before it. For a tile followed by one effect, run 0 is the final one; a single run
        // without a tile is not marked.
        run.isFinalMotionTile = (k + 1 == runs && lastEndsWithTile) || (k + 2 == runs && !lastEndsWithTile);
        run.isFirstMotionTile = k == 0 && run.EndWithMotionTile;
        for (int i = run.StartIndex; i < run.EndIndex; ++i) {
            auto* tile = tileAt(i);
            if (!tile) continue;
            ZRMotionTileHostSettings& s = tile->motionTileHostSettings();
            s.isFirst = run.isFirstMotionTile;
            s.isFinal = run.isFinalMotionTile;
            s.relativeCameraTransformMatrix = camera.relativeCameraTransformMatrix;
            s.viewMatrix = camera.view;
            s.projMatrix = camera.projection;
            s.is3D = params.enable3D();
            s.isAdjustLayer = type == ZRRenderLayerType::Adjust;
            s.isTextOrVector = type == ZRRenderLayerType::Text || type == ZRRenderLayerType::Vectors;
            s.isVector = type == ZRRenderLayerType::Vectors;
            s.cameraPos = Vector3(0.0f, 0.0f, camera.lookAtDistance);
            // A starting value. The render paths replace it with the size of the image the tile
            // really reads before they draw the tile.
            s.sourceTexSize = Vector4(static_cast<float>(s0.x), static_cast<float>(s0.y), 0.0f, 0.0f);
            // A run with a warp child is cropped back before its own tile draws, so that tile
            // works at the plain size. Other runs pass their ratio on.
            s.motiontileExpandRatio = run.MotionTileEndExpandIndex < 0 ? run.MotionTileExpandSize : 1.0f;
            product *= tile->motionTileSize();
            lastTile = tile;
        }
    }
    // Only the last tile receives the combined size of all tiles: sizes of 2 and 3 give 6.
    if (lastTile) lastTile->motionTileHostSettings().sizeWithAllMotionTile = product;
    return result;
}

// ---- Targets ---------------------------------------------------------------------------------

std::shared_ptr<ZRTempRenderTexture> ZRChildEffectHostRenderLayerBase::CheckRenderTextureSize(
    std::shared_ptr<ZRTempRenderTexture> output, int effectIndex) {
    // The output was handed over by the caller, so every failure in here, the missing size entry
    // included, must give it back.
    try {
        const auto it = renderSizeCalCache_.find(effectIndex);
        if (it == renderSizeCalCache_.end() || !it->second)
            throw std::runtime_error("ZRChildEffectHostRenderLayerBase::CheckRenderTextureSize: child effect " +
                                     std::to_string(effectIndex) +
                                     " draws but has no size entry (only effect-package and motion-tile children "
                                     "may draw in a chain)");
        const Vector2Int size = it->second->textureRenderSize;
        if (!output) return ZRTempRenderTexture::GetZRTemporary(size, "host-特效输出结果纹理1", 0, 1);
        // The texture is kept only when its size matches exactly. Otherwise the child would draw
        // into a target that differs from the size worked out for it.
        if (output->texture() && output->texture()->width() == size.x && output->texture()->height() == size.y)
            return output;
        // Release also empties the pointer, so the catch block does not return the texture a
        // second time if getting the new one throws.
        zr_child_chain::Release(output);
        return ZRTempRenderTexture::GetZRTemporary(size, "host-特效输出结果纹理2", 0, 1);
    } catch (...) {
        zr_child_chain::Release(output);
        throw;
    }
}

std::shared_ptr<ZRTempRenderTexture> ZRChildEffectHostRenderLayerBase::CheckTextureNeedExpandByMotionTile(
    std::shared_ptr<ZRTempRenderTexture> output, Vector2 renderSize, float motionTileExpandRatio,
    orvik::gpu::RenderTextureFormat format) {
    try {
        // Only a fifth of the extra ratio goes into the target: a ratio of 2 gives 1.2, so a
        // render width of 1000 becomes 1200. A ratio of 1 leaves the render size unchanged.
        const float r = (motionTileExpandRatio - 1.0f) * 0.2f + 1.0f;
        const Vector2Int size = zr_child_chain::Truncate(
            VectorExtension::maxFitTo(renderSize * r, static_cast<float>(MAX_EFFECTLENGTH)));
        if (!output) return ZRTempRenderTexture::GetZRTemporary(size, "MotionTile-Temp1", 0, 1, format);
        // An output of the right size is reused as it is, with its old contents still in it.
        if (output->texture() && output->texture()->width() == size.x && output->texture()->height() == size.y)
            return output;
        zr_child_chain::Release(output);
        auto fresh = ZRTempRenderTexture::GetZRTemporary(size, "MotionTile-Temp2", 0, 1, format);
        if (fresh->texture()) fresh->texture()->setName("MotionTile-Temp2");
        return fresh;
    } catch (...) {
        zr_child_chain::Release(output);
        throw;
    }
}

orvik::Task<std::shared_ptr<ZRTempRenderTexture>> ZRChildEffectHostRenderLayerBase::RenderMotionTileEffect(
    std::shared_ptr<IOrvikChildEffect> child, std::shared_ptr<orvik::gpu::Texture> input,
    std::shared_ptr<ZRTempRenderTexture> output, bool firstMotionTileEffect, bool finalMotionTileEffect,
    float motionTileExpandRatio) {
    if (!child) {
        zr_child_chain::Release(output);
        throw std::invalid_argument("ZRChildEffectHostRenderLayerBase::RenderMotionTileEffect: no motion-tile child");
    }
    const ZRLayerParameters& params = RequireCurrentParameters("ZRChildEffectHostRenderLayerBase::RenderMotionTileEffect");
    // The call may return a different texture from the one passed in, so the result must replace
    // output. On failure the callee has already released the old one.
    output = CheckTextureNeedExpandByMotionTile(std::move(output), params.renderSize(), motionTileExpandRatio,
                                                orvik::gpu::RenderTextureFormat::Default);
    std::exception_ptr failure;
    try {
        // The child's result is not read. Callers take the returned texture as the new image with
        // a scale of 1, whatever the tile reports.
        co_await child->RenderAsChildEffect(std::move(input), output->texture(), Vector2(1.0f, 1.0f),
                                            currentLayerTransform().localSize());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        zr_child_chain::Release(output);
        std::rethrow_exception(failure);
    }
    co_return output;
}

void ZRChildEffectHostRenderLayerBase::MotionTileRecordDeltaTRS(const MotionTileSplitItem& item,
                                                                IOrvikMotionTileChild& layer) {
    Vector3 position(0.0f, 0.0f, 0.0f), angles(0.0f, 0.0f, 0.0f), scale(1.0f, 1.0f, 1.0f);
    if (childEffects_) {
        const int count = static_cast<int>(childEffects_->size());
        for (int i = std::max(0, item.StartIndex); i < std::min(item.EndIndex, count); ++i)
            if (const auto& child = (*childEffects_)[static_cast<std::size_t>(i)])
                child->AddTransformDeltaAsChildEffect(position, angles, scale);
    }
    const ZRLayerParameters& params = RequireCurrentParameters("ZRChildEffectHostRenderLayerBase::MotionTileRecordDeltaTRS");
    // PrepareSourceTexture makes this call before the run renders, so the tile finds this frame's
    // transform and cameras when it draws.
    layer.motionTileHostSettings().parentMdTransform = currentFrameParameters()->currentCompoundTransform();
    layer.motionTileHostSettings().parentCameraMatrices = params.cameraMatrices();
}

// ---- Runs ------------------------------------------------------------------------------------

orvik::Task<ZRChildEffectHostRenderLayerBase::ChainResult> ZRChildEffectHostRenderLayerBase::CombineChildEffect(
    int startIndex, int endIndex, std::shared_ptr<orvik::gpu::Texture> renderInput, Vector2Int renderSize,
    Vector2 motionTileInputSize, bool firstMotionTileEffect, bool finalMotionTileEffect, float motionTileExpandRatio,
    int motionTileClipIndex) {
    using namespace zr_child_chain;
    static constexpr const char* kWhat = "CombineChildEffect";
    // Checked before any pool texture is taken, so there is nothing to give back on this path.
    if (!renderInput) throw std::invalid_argument("ZRChildEffectHostRenderLayerBase::CombineChildEffect: no input image");
    const int count = childEffects_ ? static_cast<int>(childEffects_->size()) : 0;
    startIndex = std::clamp(startIndex, 0, count);
    // Keeps the end from falling before the start. An empty range then returns a copy of the input
    // with a scale of 1.
    endIndex = std::clamp(endIndex, startIndex, count);
    // Returns a shared pointer by value, so a child stays alive while its rendering is suspended.
    auto childAt = [&](int i) { return (*childEffects_)[static_cast<std::size_t>(i)]; };
    auto draws = [&](int i) { return childAt(i) && childAt(i)->LayerNeedRender(); };

    Vector2 scale(1.0f, 1.0f);
    // Two textures take turns: a child reads one and draws into the other. final_ names the newest
    // image and is often the same texture as input, which matters whenever something is released.
    std::shared_ptr<ZRTempRenderTexture> input, output, final_;
    std::exception_ptr failure;
    try {
        // An index of -1 means that this range has no warp child on an enlarged canvas, so nothing
        // needs cropping.
        if (motionTileClipIndex == -1) {
            input = CopyIntoPoolTexture(renderInput, "host_effect_临时纹理");
            final_ = input;
            for (int i = startIndex; i < endIndex; ++i) {
                if (!draws(i)) continue;
                // The exchange empties output before the call. If the callee throws it has already
                // released the texture, and the cleanup at the end must not find it again.
                output = CheckRenderTextureSize(std::exchange(output, nullptr), i);
                const auto child = childAt(i);
                if (auto* tile = dynamic_cast<IOrvikMotionTileChild*>(child.get())) {
                        const auto in = TextureOf(input, kWhat);
                    // Dividing by the scale gives the tile the size of the image without the
                    // growth of earlier effects: 1200 pixels at a scale of 1.5 count as 800.
                    tile->motionTileHostSettings().sourceTexSize =
                        Vector4(in->width() / scale.x, in->height() / scale.y, 0.0f, 0.0f);
                    output = co_await RenderMotionTileEffect(child, TextureOf(input, kWhat), std::exchange(output, nullptr),
                                                             false, false, motionTileExpandRatio);
                    // The tile's image becomes the input of anything after it.
                    std::swap(input, output);
                    final_ = input;
                    scale = Vector2(1.0f, 1.0f);
                } else {
                    // The second result tells whether the child drew into output. If not, the
                    // image stays where it is and output serves the next child, but the returned
                    // scale is used either way.
                    const auto [s, wrote] = co_await child->RenderAsChildEffect(TextureOf(input, kWhat),
                                                                                TargetOf(output, kWhat),
                                                                                scale, motionTileInputSize);
                    scale = s;
                    if (wrote) {
                        final_ = output;
                        std::swap(input, output);
                    }
                }
            }
            // After a swap the newest image is in input, so output is the spare one. The returned
            // texture then belongs to the caller, who must release it.
            if (final_ == input) Release(output);
            else Release(input);
            co_return ChainResult(final_, scale);
        }

        // Enlarged canvas up to and including the warp child at the clip index.
        input = CopyIntoPoolTexture(renderInput, "host_effect_裁剪");
        final_ = input;
        // The clip index is inclusive, so an index of 3 in a range ending at 5 gives 4, and
        // children up to 3 draw enlarged. The limit keeps this within the range.
        const int clipEnd = std::min(motionTileClipIndex + 1, endIndex);
        // No tile check is needed in this loop: a tile can only be the last child of its run, and
        // the warp child comes before it.
        for (int i = startIndex; i < clipEnd; ++i) {
            if (!draws(i)) continue;
            output = CheckRenderTextureSize(std::exchange(output, nullptr), i);
            const auto [s, wrote] = co_await childAt(i)->RenderAsChildEffect(TextureOf(final_, kWhat),
                                                                              TargetOf(output, kWhat),
                                                                              scale, motionTileInputSize);
            scale = s;
            if (wrote) {
                // The image just drawn becomes final_ and the old one the next target. input must
                // follow at once, because the crop reads it and the cleanup compares the two.
                std::swap(final_, output);
                input = final_;
            }
        }
        // Crop the centre of the enlarged image back to the render size.
        {
            const Vector2Int cropSize = Truncate(
                RequireCurrentParameters("ZRChildEffectHostRenderLayerBase::CombineChildEffect").renderSize());
            // Until the crop has succeeded, c is unknown to the outer variables, so the inner
            // catch block has to release it.
            auto c = ZRTempRenderTexture::GetZRTemporary(cropSize, "host_effect_临时纹理3", 0, 1);
            try {
                // A ratio of 2 gives a factor of 0.5 and an offset of 0.25, which takes the middle
                // half from 0.25 to 0.75 on each axis. A ratio of 0 takes the whole image.
                const float f = motionTileExpandRatio != 0.0f ? 1.0f / motionTileExpandRatio : 1.0f;
                IOExtension::SaveToDocument(TextureOf(input, kWhat), "特效扭曲-裁剪图像-in.png");
                orvik::gpu::CommandBuffer cmd("host_effect_crop");
                CommandBufferExtension::Blit(&cmd, TextureOf(input, kWhat), c->texture(), Vector2(f, f),
                                             Vector2((1.0f - f) * 0.5f, (1.0f - f) * 0.5f));
                cmd.Execute();
                IOExtension::SaveToDocument(c->texture(), "特效扭曲-裁剪图像-out.png");
            } catch (...) {
                Release(c);
                throw;
            }
            // input and final_ are the same texture here, so one release is enough. Both are then
            // pointed at the cropped image, so neither keeps the returned one.
            Release(final_);
            input = final_ = c;
        }
        // This spare texture still has the size of the enlarged canvas, so it goes back before the
        // children behind the crop start.
        Release(output);
        if (clipEnd == endIndex) co_return ChainResult(input, scale);

        output = ZRTempRenderTexture::GetZRTemporary(renderSize, "output-temp2", 0, 1);
        for (int i = clipEnd; i < endIndex; ++i) {
            if (!draws(i)) continue;
            // The texture taken above is only a first candidate; it is replaced here when the
            // child's size entry asks for another size.
            output = CheckRenderTextureSize(std::exchange(output, nullptr), i);
            const auto child = childAt(i);
            if (dynamic_cast<IOrvikMotionTileChild*>(child.get())) {
                // The canvas has been cropped by now, so the tile is drawn with a ratio of 1.
                auto drawn = co_await RenderMotionTileEffect(child, TextureOf(final_, kWhat),
                                                             std::exchange(output, nullptr), false, false, 1.0f);
                // The tile's image becomes final_ and the image it read becomes the spare target,
                // the same exchange as the swap for other children.
                output = std::exchange(final_, drawn);
                input = final_;
                scale = Vector2(1.0f, 1.0f);
            } else {
                const auto [s, wrote] = co_await child->RenderAsChildEffect(TextureOf(final_, kWhat),
                                                                            TargetOf(output, kWhat),
                                                                            scale, motionTileInputSize);
                scale = s;
                if (wrote) {
                    std::swap(final_, output);
                    input = final_;
                }
            }
        }
        Release(output);
        co_return ChainResult(input, scale);
    } catch (...) {
        failure = std::current_exception();
    }
    // Two of the three may be the same texture, and one handed to a failing callee is already null
    // here. Plain releases in a row could return one twice.
    ReleaseDistinct(input, output, final_);
    std::rethrow_exception(failure);
}

orvik::Task<ZRChildEffectHostRenderLayerBase::ChainResult>
ZRChildEffectHostRenderLayerBase::CombineChildEffectWithOutMotionTile(int startIndex, int endIndex,
                                                                      std::shared_ptr<orvik::gpu::Texture> renderInput,
                                                                      Vector2Int renderSize, Vector2 fullFrameSize) {
    // The plain form of the chain: ratio 1 and clip index -1 select the path without an enlarged
    // canvas.
    co_return co_await CombineChildEffect(startIndex, endIndex, std::move(renderInput), renderSize, fullFrameSize,
                                          false, false, 1.0f, -1);
}

// ---- Source preparation ----------------------------------------------------------------------

orvik::Task<void> ZRChildEffectHostRenderLayerBase::PrepareSourceTexture(PreparedCallback completed,
                                                                         std::shared_ptr<orvik::gpu::Texture> layerInput,
                                                                         std::shared_ptr<orvik::gpu::Texture> renderInput,
                                                                         Vector2 fullFrameSize) {
    using namespace zr_child_chain;
    if (!completed) throw std::invalid_argument("ZRChildEffectHostRenderLayerBase::PrepareSourceTexture: no completion step");
    // Read once, so that all steps of this call agree on whether the blur is on, even if the
    // setting changes while a render is suspended.
    const bool blur = IsMotionBlurEnable();

    // Hands image to the completion step (through the layer motion blur when on), then gives
    // the pool textures back whatever happens.
    auto finish = [this, &completed, &layerInput, blur, fullFrameSize](
                      std::shared_ptr<ZRTempRenderTexture> owned, std::shared_ptr<orvik::gpu::Texture> image,
                      Vector2 scale, bool blurHere) -> orvik::Task<void> {
        // The lambda refers to locals of this function, so it must be awaited before the function
        // returns, as all its callers here do.
        std::shared_ptr<ZRTempRenderTexture> blurred;
        std::exception_ptr failure;
        try {
            // A layer without an image this frame has nothing to blur: it hands on no image
            // (the blur's pool target would hold whatever it held before).
            if (blur && blurHere && image) {
                blurred = co_await ApplyMotionBlurWithSPTR(layerInput, image, fullFrameSize);
                std::shared_ptr<orvik::gpu::Texture> blurredImage;
                if (blurred) blurredImage = blurred->texture();
                // The scale is 1 because the blurred image is a new one and the chain's scale no
                // longer describes it.
                co_await completed(std::move(blurredImage), Vector2(1.0f, 1.0f));
            } else {
                co_await completed(std::move(image), scale);
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // The textures go back as soon as the completion step has finished, so that step must not
        // go on using the image afterwards. A failure is rethrown only once both are released.
        Release(blurred);
        Release(owned);
        if (failure) std::rethrow_exception(failure);
    };

    // No chain, or no image to run it over.
    if (!HasChildEffects() || !renderInput) {
        // No pool texture is owned here, so the first argument is null. A missing input still
        // reaches the completion step, as a null image.
        co_await finish(nullptr, std::move(renderInput), Vector2(1.0f, 1.0f), true);
        co_return;
    }

    // Only the run list and the size entries are needed here, so the returned transform is
    // dropped. Everything below depends on this call having rebuilt them for the current frame.
    FreshSplitByMotionTile();
    if (!hasMotionTileInChildEffect_) {
        // Without a tile the whole chain is a single run, so the first entry covers every child.
        const auto& first = splitByMotionTileList_.front();
        if (!first.ExpandSize)
            throw std::logic_error("ZRChildEffectHostRenderLayerBase::PrepareSourceTexture: the run has no sizes");
        ChainResult t = co_await CombineChildEffectWithOutMotionTile(
            0, static_cast<int>(childEffects_->size()), renderInput, first.ExpandSize->textureRenderSize, fullFrameSize);
        // The chain's own scale is not passed on here.
        std::shared_ptr<orvik::gpu::Texture> image = t.first ? t.first->texture() : nullptr;
        co_await finish(t.first, std::move(image), Vector2(1.0f, 1.0f), true);
        co_return;
    }

    // Holds the newest run's image and is the one owner of it in this loop. result may name the
    // same texture and is not released separately.
    std::shared_ptr<ZRTempRenderTexture> prev;
    ChainResult result(nullptr, Vector2(1.0f, 1.0f));
    std::exception_ptr failure;
    try {
        const ZRLayerParameters& params = RequireCurrentParameters("ZRChildEffectHostRenderLayerBase::PrepareSourceTexture");
        Vector2 targetSize(static_cast<float>(renderInput->width()), static_cast<float>(renderInput->height()));
        // Works on a copy because rendering can suspend, and a call to FreshSplitByMotionTile in
        // the meantime would clear the member list during the loop.
        const std::vector<MotionTileSplitItem> runs = splitByMotionTileList_;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const MotionTileSplitItem& w = runs[i];
            // Runs without recorded sizes keep the value left by the previous run, which is the
            // size of the image it produced.
            if (w.ExpandSize) targetSize = ToFloat(w.ExpandSize->renderSizeInProject);
            IOrvikMotionTileChild* tile = nullptr;
            std::shared_ptr<IOrvikChildEffect> tileChild;
            if (w.EndWithMotionTile) {
                // The shared pointer keeps the tile alive across the awaits below, where it is
                // used through the raw pointer.
                tileChild = (*childEffects_)[static_cast<std::size_t>(w.EndIndex - 1)];
                tile = dynamic_cast<IOrvikMotionTileChild*>(tileChild.get());
            }
            if (tile) {
                MotionTileRecordDeltaTRS(w, *tile);
                tile->motionTileHostSettings().isFirst = i == 0;
            }
            // The first run reads the layer's image, and each later run reads what the run before
            // it drew.
            std::shared_ptr<orvik::gpu::Texture> runInput = prev ? TextureOf(prev, "PrepareSourceTexture") : renderInput;
            // With motion blur on, the final tile is drawn by the blur step itself. Its run is
            // therefore rendered without the tile, and finish must not blur again at the end.
            if (blur && w.isFinalMotionTile && tile) {
                tile->motionTileHostSettings().sourceTexSize =
                    Vector4(static_cast<float>(renderInput->width()), static_cast<float>(renderInput->height()), 0.0f, 0.0f);
                std::shared_ptr<ZRTempRenderTexture> b;
                // A run holding nothing but the tile has no effects to draw first, so the blur
                // reads the run's input directly.
                if (w.EndIndex - w.StartIndex == 1) {
                    targetSize = params.renderSize();
                    b = co_await ApplyMotionBlurWithMotionTile(layerInput, runInput, targetSize, *tile);
                } else {
                    // EndIndex - 1 leaves the tile out: for a run from 2 to 5 this draws children
                    // 2 and 3, and the blur step draws the tile at 4.
                    ChainResult t = co_await CombineChildEffect(w.StartIndex, w.EndIndex - 1, runInput,
                                                                RoundSize(targetSize), fullFrameSize, w.isFirstMotionTile,
                                                                w.isFirstMotionTile, w.MotionTileExpandSize,
                                                                w.MotionTileEndExpandIndex);
                    std::exception_ptr blurFailure;
                    try {
                        const auto tt = TextureOf(t.first, "PrepareSourceTexture");
                        targetSize = Vector2(static_cast<float>(tt->width()), static_cast<float>(tt->height()));
                        // Set again with the size of the image the tile now reads, divided by the
                        // scale that the effects before it returned.
                        tile->motionTileHostSettings().sourceTexSize =
                            Vector4(tt->width() / t.second.x, tt->height() / t.second.y, 0.0f, 0.0f);
                        b = co_await ApplyMotionBlurWithMotionTile(layerInput, tt, targetSize, *tile);
                    } catch (...) {
                        blurFailure = std::current_exception();
                    }
                    // The blur has finished reading the intermediate image, so it goes back
                    // whether the blur succeeded or not. The outer cleanup knows only prev and
                    // would miss it.
                    Release(t.first);
                    if (blurFailure) std::rethrow_exception(blurFailure);
                }
                // The old image can go back only now, because it was the run's input while the
                // blur was drawing.
                Release(prev);
                prev = b;
                result = ChainResult(b, Vector2(1.0f, 1.0f));
            } else {
                ChainResult t = co_await CombineChildEffect(w.StartIndex, w.EndIndex, runInput, RoundSize(targetSize),
                                                            fullFrameSize, w.isFirstMotionTile, w.isFinalMotionTile,
                                                            w.MotionTileExpandSize, w.MotionTileEndExpandIndex);
                result = t;
                if (t.first && t.first->texture())
                    targetSize = Vector2(static_cast<float>(t.first->texture()->width()),
                                         static_cast<float>(t.first->texture()->height()));
                // CombineChildEffect works on its own copy of the input, so its result is never
                // the texture in prev, and releasing the old one cannot hit the new one.
                Release(prev);
                prev = t.first;
            }
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // result can refer to this same texture, so prev alone is released.
        Release(prev);
        std::rethrow_exception(failure);
    }
    std::shared_ptr<orvik::gpu::Texture> image = result.first ? result.first->texture() : nullptr;
    // Ownership passes to finish, which releases the last image, so prev is not released here. The
    // blur is switched off because the final tile already had it, and this path does pass on the
    // scale.
    co_await finish(result.first, std::move(image), result.second, false);
}
